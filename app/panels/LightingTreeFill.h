// The configuration tree's lighting sources: LED boards with their live power sliders and
// external projectors with their pulse rows, and the sending of a slider's change.
#pragma once

#include "Model.h"
#include "TreeFill.h"

#include <QByteArray>
#include <QHash>
#include <QPoint>

class WidgetSlider;

class LightingTreeFill : public TreeFill
{
    Q_DECLARE_TR_FUNCTIONS(LightingTreeFill)

public:
    explicit LightingTreeFill(WidgetGeneralSettings &tree);

    // Never sends anything; the sliders are enabled only while the sensor is locked through us.
    // A power row keeps what its slider shows; in a long list, its slider is made in view only.
    void fill(PXRMsgElement *config);

    // The slider of a power row, made from what the row keeps and put in it.
    static WidgetSlider *makeSlider(WidgetGeneralSettings *tree, QTreeWidgetItem *row);

    // Sends the power the slider's row stands for, and says how the sensor took it.
    static void sendPower(WidgetGeneralSettings *tree, WidgetSlider *slider, int value);
    // The slider's row is going while the operator's change waits: the change is sent once the
    // refill removing it is over.
    static void handOverPending(WidgetGeneralSettings *tree, WidgetSlider *slider);

private:
    // Where a power row's value goes: the lighting element, its id and the attribute.
    struct Target {
        QByteArray element;
        QByteArray id;
        QByteArray attribute;
    };
    static Target targetOf(const WidgetSlider *slider);
    static void send(WidgetGeneralSettings *tree, const Target &target, int value);

    void led(QTreeWidgetItem *section, PXRMsgElement *led, bool bracketing);
    // The row keeping its slider's range, value and state, with its slider outside a long list; a
    // slider it has is updated, kept for the operator's change it may hold.
    void powerRow(QTreeWidgetItem *section, PXRMsgElement *led, const QString &caption, const char *attribute,
                  QPoint range);
    static void showRow(WidgetGeneralSettings *tree, WidgetSlider *slider, const QTreeWidgetItem *row);
    void projector(QTreeWidgetItem *section, PXRMsgElement *projector, bool bracketing);

    // Each LED's current range from the information, looked up once per fill.
    QHash<QByteArray, Model::LedRange> m_ranges;
};
