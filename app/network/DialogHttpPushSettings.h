// The HTTP servers the sensor pushes its messages to, one editor per server it reports.
#pragma once

#include "Dialog_Settings.h"

#include <QList>

namespace Ui {
class DialogHttpPushSettings;
}

class WidgetHttpPushServerSettings;

class DialogHttpPushSettings : public Dialog_Settings
{
    Q_OBJECT

public:
    explicit DialogHttpPushSettings(QWidget *parent);

    void displayConfig();

private:
    bool inputAccepted() override;
    bool writeSettings(const ConfigElement &httpPush) const override;
    void addEditor(quint32 id, PXRMsgElement *server);

    Ui::DialogHttpPushSettings *const ui;
    // In the configuration's order, which the request keeps.
    QList<WidgetHttpPushServerSettings *> editors;
};
