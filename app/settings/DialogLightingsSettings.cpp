// How all the sensor's lightings follow the camera shutter.
#include "DialogLightingsSettings.h"
#include "ui_DialogLightingsSettings.h"

#include "ZyLumatrekTr.h"

DialogLightingsSettings::DialogLightingsSettings(QWidget *parent)
    : Dialog_Settings(parent, SettingsAddress::section({"lightings"}), tr("Configuration")),
      ui(setUpForm<Ui::DialogLightingsSettings>())
{
    binding.item(ui->cboMode, "shutterSynchronization", ZyLumatrekTr::phaseLabel).with(ui->labelMode);
    // The synchronisation is all this dialog edits.
    displayConfigNeeding("shutterSynchronization");
}
