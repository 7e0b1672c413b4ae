// The periodic ping test of the sensor's modem link.
#include "DialogTestPingSettings.h"
#include "ui_DialogTestPingSettings.h"

DialogTestPingSettings::DialogTestPingSettings(QWidget *parent)
    : DialogSectionSettings(parent, {"modem", "pingTest"}, tr("Configuration")),
      ui(setUpForm<Ui::DialogTestPingSettings>())
{
    binding.flag(ui->groupBoxEnable, "enabled");
    binding.text(ui->edtAddress, "address").with(ui->labelAddress);
    binding.number(ui->spinInterval, "interval_min").with(ui->labelInterval).schemaRange();
    // Blanks count as an address: the sensor is told exactly what was typed.
    refuseWhen([this] { return ui->edtAddress->isEnabled() && ui->edtAddress->text().isEmpty(); }, tr("Error"),
               tr("Address is empty"));
    displayConfig();
}
