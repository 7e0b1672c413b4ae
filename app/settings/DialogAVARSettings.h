// The AVAR function of one camera's ANPR module: its switch and time-out, and the secondary
// sensor it works with.
#pragma once

#include "Dialog_Settings.h"

#include <memory>

namespace Ui {
class DialogAVARSettings;
}

class DialogAVARSettings : public Dialog_Settings
{
    Q_OBJECT

public:
    DialogAVARSettings(QWidget *parent, const QString &cameraId);
    ~DialogAVARSettings() override;

private:
    std::unique_ptr<Ui::DialogAVARSettings> ui;
};
