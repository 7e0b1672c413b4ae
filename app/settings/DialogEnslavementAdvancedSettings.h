// The tuning values of one camera's enslavement, opened from the enslavement dialog; sent in a
// request of their own.
#pragma once

#include "Dialog_Settings.h"

namespace Ui {
class DialogEnslavementAdvancedSettings;
}

class DialogEnslavementAdvancedSettings : public Dialog_Settings
{
    Q_OBJECT

public:
    DialogEnslavementAdvancedSettings(QWidget *parent, const QString &cameraId);

private:
    Ui::DialogEnslavementAdvancedSettings *const ui;
};
