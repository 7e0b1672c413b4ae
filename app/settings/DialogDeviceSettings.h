// The sensor's name and its installation distances.
#pragma once

#include "Dialog_Settings.h"

namespace Ui {
class DialogDeviceSettings;
}

class DialogDeviceSettings : public Dialog_Settings
{
    Q_OBJECT

public:
    explicit DialogDeviceSettings(QWidget *parent);

private:
    Ui::DialogDeviceSettings *const ui;
};
