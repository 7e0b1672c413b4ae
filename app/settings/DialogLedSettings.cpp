// One LED lighting of the sensor: its bracketing and eco modes.
#include "DialogLedSettings.h"
#include "ui_DialogLedSettings.h"

#include "Model.h"

DialogLedSettings::DialogLedSettings(QWidget *parent, const QString &lightingKey)
    : Dialog_Settings(parent, SettingsAddress::lighting(lightingKey), tr("Configuration")),
      ui(new Ui::DialogLedSettings)
{
    ui->setupUi(this);
    binding.flag(ui->checkBracketing, "bracketing");
    binding.flag(ui->checkEcoMode, "ecoMode");
    displayConfig();
}

DialogLedSettings::~DialogLedSettings() = default;
