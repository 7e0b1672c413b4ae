// The still picture one camera attaches to its recognitions: its switch, size, quality and how
// the plate image is cropped.
#pragma once

#include "Dialog_Settings.h"

namespace Ui {
class DialogStillPictureSettings;
}

class DialogStillPictureSettings : public Dialog_Settings
{
    Q_OBJECT

public:
    DialogStillPictureSettings(QWidget *parent, const QString &cameraId);

private:
    static void dropChoice(QWidget *combo, QWidget *label);

    Ui::DialogStillPictureSettings *const ui;
};
