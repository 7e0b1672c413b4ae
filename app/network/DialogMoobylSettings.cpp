// The sensor's Moobyl client.
#include "DialogMoobylSettings.h"
#include "ui_DialogMoobylSettings.h"

// Binds the activation check box to the section's "enabled" attribute and the zone combo box to
// "zone", then shows the configuration through those bindings.
DialogMoobylSettings::DialogMoobylSettings(QWidget *parent)
    : DialogSectionSettings(parent, {"network", "protocols", "moobyl"}, tr("Configuration")),
      ui(new Ui::DialogMoobylSettings)
{
    ui->setupUi(this);
    binding.flag(ui->checkActivate, "enabled");
    binding.choice(ui->comboZone, "zone").with(ui->label);
    displayConfig();
}

DialogMoobylSettings::~DialogMoobylSettings() = default;
