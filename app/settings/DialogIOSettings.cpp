// The sensor's digital inputs and outputs.
#include "DialogIOSettings.h"
#include "ui_DialogIOSettings.h"

DialogIOSettings::DialogIOSettings(QWidget *parent)
    : Dialog_Settings(parent, SettingsAddress::section({"io"}), tr("Configuration")),
      ui(setUpForm<Ui::DialogIOSettings>())
{
    binding.choice(ui->comboIOMode, "mode", SettingsBinding::EnableAndShow);
    // The output's pulse and the input's hold each live in their own element, sent back when the
    // sensor has it (even empty): an element it lacks is not made.
    SettingsBinding &impulse = binding.child("defaultImpulse", SettingsBinding::Made::WhenRead).heldIn(ui->groupOutput);
    impulse.choice(ui->comboPulseMode, "pulseMode").with(ui->labelPulseMode);
    impulse.number(ui->spinPulseDuration, "duration_ms").with(ui->labelPulseDuration);
    binding.child("input", SettingsBinding::Made::WhenRead)
        .heldIn(ui->groupInput)
        .number(ui->spinMinPulseDuration, "minDuration_ms")
        .with(ui->labelMinPulseDuration);
    displayConfig();
}
