// The sensor's digital inputs and outputs.
#include "DialogIOSettings.h"
#include "ui_DialogIOSettings.h"

DialogIOSettings::DialogIOSettings(QWidget *parent)
    : Dialog_Settings(parent, SettingsAddress::section({"io"}), tr("Configuration")),
      ui(setUpForm<Ui::DialogIOSettings>())
{
    binding.choice(ui->comboIOMode, "mode", SettingsBinding::EnableAndShow);
    // The output's pulse and the input's hold each live in their own element; the pulse is
    // always sent, the input only when the sensor has one.
    SettingsBinding &impulse = binding.child("defaultImpulse", SettingsBinding::Made::Always).heldIn(ui->groupOutput);
    impulse.choice(ui->comboPulseMode, "pulseMode").with(ui->labelPulseMode);
    impulse.number(ui->spinPulseDuration, "duration_ms").with(ui->labelPulseDuration);
    binding.child("input", SettingsBinding::Made::WhenRead)
        .heldIn(ui->groupInput)
        .number(ui->spinMinPulseDuration, "minDuration_ms")
        .with(ui->labelMinPulseDuration);
    displayConfig();
}
