// How all the sensor's lightings follow the camera shutter.
#include "DialogLightingsSettings.h"
#include "ui_DialogLightingsSettings.h"

#include "Model.h"
#include "ZyLumatrekTr.h"

DialogLightingsSettings::DialogLightingsSettings(QWidget *parent)
    : Dialog_Settings(parent, SettingsAddress::section({"lightings"}), tr("Configuration")),
      ui(new Ui::DialogLightingsSettings)
{
    ui->setupUi(this);
    const QStringList values = model->schemaDoc().enumValues(docPath, "shutterSynchronization");
    for (qsizetype i = 0; i + 1 < values.size(); i += 2)
        ui->cboMode->addItem(ZyLumatrekTr::phaseLabel(values[i].toUtf8().constData()), values[i]);
    binding.item(ui->cboMode, "shutterSynchronization").with(ui->labelMode);
    // The synchronisation is all this dialog edits.
    displayConfigNeeding("shutterSynchronization");
}

DialogLightingsSettings::~DialogLightingsSettings() = default;
