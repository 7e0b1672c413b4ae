// The periodic ping test of the sensor's modem link: address and interval.
#pragma once

#include "DialogSectionSettings.h"

namespace Ui {
class DialogTestPingSettings;
}

class DialogTestPingSettings : public DialogSectionSettings
{
    Q_OBJECT

public:
    explicit DialogTestPingSettings(QWidget *parent);

private:
    Ui::DialogTestPingSettings *const ui;
};
