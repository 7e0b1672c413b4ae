// The sensor's digital inputs and outputs: the I/O mode, the output's default pulse and how long
// an input must hold before a change counts.
#pragma once

#include "Dialog_Settings.h"

namespace Ui {
class DialogIOSettings;
}

class DialogIOSettings : public Dialog_Settings
{
    Q_OBJECT

public:
    explicit DialogIOSettings(QWidget *parent);

private:
    Ui::DialogIOSettings *const ui;
};
