// One camera's installation geometry, from which the sensor measures speed. Sensors describe it
// in one of three ways, and the dialog shows the one the camera's configuration uses: a field of
// view alone; a gantry or lateral mounting with its own values; or height, angle and field of
// view, of which the operator chooses the pair to use.
#pragma once

#include "Dialog_Settings.h"

#include <memory>

class ConfigNode;

namespace Ui {
class DialogSpeedSettings;
}

class DialogSpeedSettings : public Dialog_Settings
{
    Q_OBJECT

public:
    DialogSpeedSettings(QWidget *parent, const QString &cameraId);
    ~DialogSpeedSettings() override;

private slots:
    void on_cboInstallationContext_currentIndexChanged(int index);
    void on_cboParameters_currentIndexChanged(int index);

private:
    bool inputAccepted() override;
    bool writeSettings(const ConfigElement &speed) const override;
    enum Parameters { HeightAndAngle, HeightAndFieldOfView, AngleAndFieldOfView, FieldOfViewOnly };

    void bindPairValue(QWidget *control, SettingsBinding::Entry &entry);
    void displayConfig();
    void showContext(const ConfigNode &speed);
    void showThreeValues();
    bool hasFieldOfView() const;
    Parameters parametersInUse() const;
    void showLayout(QWidget *shown);
    bool pairValid();

    std::unique_ptr<Ui::DialogSpeedSettings> ui;
    // One binding per layout; the installation context's has a child per mounting.
    SettingsBinding m_fieldOfViewBinding;
    SettingsBinding m_contextBinding;
    SettingsBinding m_threeValuesBinding;
    int m_parametersRead = -1;
};
