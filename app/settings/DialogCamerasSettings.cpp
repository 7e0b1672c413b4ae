// Whether the sensor synchronises its cameras.
#include "DialogCamerasSettings.h"
#include "ui_DialogCamerasSettings.h"

#include "Model.h"

DialogCamerasSettings::DialogCamerasSettings(QWidget *parent)
    : Dialog_Settings(parent, SettingsAddress::section({"cameras"}), tr("Configuration")),
      ui(new Ui::DialogCamerasSettings)
{
    ui->setupUi(this);
    binding.flag(ui->checkSynchro, "cameraSynchro", SettingsBinding::EnableAndShow);
    // The switch is all this dialog edits.
    displayConfigNeeding("cameraSynchro");
}

DialogCamerasSettings::~DialogCamerasSettings() = default;
