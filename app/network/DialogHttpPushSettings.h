// The HTTP servers the sensor pushes its messages to, one editor per server in view: a long list
// costs the editors the operator sees or changed, not one per server.
#pragma once

#include "Dialog_Settings.h"

#include <QHash>
#include <QList>

namespace Ui {
class DialogHttpPushSettings;
}

class QSpacerItem;
class WidgetHttpPushServerSettings;

class DialogHttpPushSettings : public Dialog_Settings
{
    Q_OBJECT

public:
    explicit DialogHttpPushSettings(QWidget *parent);

    void displayConfig();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool inputAccepted() override;
    bool writeSettings(const ConfigElement &httpPush) const override;

private:
    // A server as read, shown or not.
    struct Server {
        quint32 id;
        PXRMsgElement *element;
        bool shared;
        bool expanded;
    };

    void readServers(PXRMsgElement *httpPush);
    // Makes the editors of the rows in view and a few around them, and lets go of the others the
    // operator left as read; the rows above and below stand as spaces of their estimated height.
    void placeEditors();
    WidgetHttpPushServerSettings *editorOf(int row);
    int rowHeight(int row) const;
    // The rows to have editors for: those in view and kSpareRows on either side.
    std::pair<int, int> rowsToShow() const;

    Ui::DialogHttpPushSettings *const ui;
    // In id order, as shown; the request keeps that order.
    QList<Server> m_servers;
    // By row, the editors made: those in the layout and those the operator changed out of view.
    QHash<int, WidgetHttpPushServerSettings *> m_editors;
    QList<int> m_placed;
    // A height measured for each look of an editor (expanded, locked), for the rows not made.
    QHash<int, int> m_heights;
    QSpacerItem *m_above = nullptr;
    QSpacerItem *m_below = nullptr;
    bool m_placing = false;
};
