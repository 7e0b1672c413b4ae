// The AVAR function of one camera's ANPR module: its switch and time-out, and the secondary
// sensor it works with.
#pragma once

#include "Dialog_Settings.h"

namespace Ui {
class DialogAVARSettings;
}

class DialogAVARSettings : public Dialog_Settings
{
    Q_OBJECT

public:
    DialogAVARSettings(QWidget *parent, const QString &cameraId);

private:
    Ui::DialogAVARSettings *const ui;
};
