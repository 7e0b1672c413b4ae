// How one recognition module of one camera exports its results on the serial output: the mode
// and the parameters of the two access-control links (OSDP, Wiegand).
#pragma once

#include "Dialog_Settings.h"

namespace Ui {
class DialogRS232Settings;
}

class DialogRS232Settings : public Dialog_Settings
{
    Q_OBJECT

public:
    DialogRS232Settings(QWidget *parent, const QString &cameraId, const QString &module);

private:
    Ui::DialogRS232Settings *const ui;
};
