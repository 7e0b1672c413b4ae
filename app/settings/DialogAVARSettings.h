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
    bool inputAccepted() override;
    bool writeSettings(const ConfigElement &avar) const override;
    void bind();
    void displayConfig();

    std::unique_ptr<Ui::DialogAVARSettings> ui;
    // The secondary sensor's element, beside the avar element of the base's binding.
    SettingsBinding m_secondary;
    bool m_hasSecondary = false;
};
