// How all the sensor's lightings follow the camera shutter.
#pragma once

#include "Dialog_Settings.h"

namespace Ui {
class DialogLightingsSettings;
}

class DialogLightingsSettings : public Dialog_Settings
{
    Q_OBJECT

public:
    explicit DialogLightingsSettings(QWidget *parent);

private:
    Ui::DialogLightingsSettings *const ui;
};
