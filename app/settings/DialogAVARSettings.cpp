// The AVAR function of one camera's ANPR module.
#include "DialogAVARSettings.h"
#include "ui_DialogAVARSettings.h"

DialogAVARSettings::DialogAVARSettings(QWidget *parent, const QString &cameraId)
    : Dialog_Settings(parent, SettingsAddress::cameraFeature(cameraId, {"anpr", "avar"}), tr("Set configuration")),
      ui(setUpForm<Ui::DialogAVARSettings>())
{
    // Switching AVAR off disables what the group holds, yet the values read still go to the sensor.
    binding.heldIn(ui->groupAVAR, SettingsBinding::Show);
    binding.flag(ui->groupAVAR, "enabled");
    binding.number(ui->spinAVARTimeout, "timeout_ms").with(ui->labelAVARTimeout).sentWhen(this);
    // The secondary sensor, usable and sent only when the sensor has it.
    SettingsBinding &secondary = binding.child("sensors")
                                     .child("sensor0", SettingsBinding::Made::WhenRead)
                                     .heldIn(ui->groupAVARSecondSensor, SettingsBinding::Enable);
    secondary.text(ui->edtAVARSecondSensorAddress, "address").with(ui->labelAVARSecondSensorAddress).sentWhen(this);
    secondary.number(ui->spinAVARSecondSensorPort, "port").with(ui->labelAVARSecondSensorPort).sentWhen(this);
    secondary.flag(ui->checkAVARSecondSensorSSL, "useSecuredConnection").sentWhen(this);
    secondary.flag(ui->checkAVARSecondSensorIgnoreSSLErrors, "ignoreSSLErrors").sentWhen(this);
    secondary.number(ui->spinAVARSecondSensorTimeout, "timeout_ms")
        .with(ui->labelAVARSecondSensorTimeout)
        .sentWhen(this);
    // A blank is no address either.
    refuseWhen(
        [this] { return ui->groupAVAR->isChecked() && ui->edtAVARSecondSensorAddress->text().trimmed().isEmpty(); },
        windowTitle(), tr("AVAR is enabled but secondary sensor address is not set."));
    displayConfig();
}
