// How one recognition module of one camera exports its results on the serial output.
#include "DialogRS232Settings.h"
#include "ui_DialogRS232Settings.h"

DialogRS232Settings::DialogRS232Settings(QWidget *parent, const QString &cameraId, const QString &module)
    : Dialog_Settings(parent, SettingsAddress::moduleFeature(cameraId, module, "serial"), tr("Configuration")),
      ui(setUpForm<Ui::DialogRS232Settings>())
{
    // Older sensors name the mode rs232Export; without either name the mode combo stays empty.
    PXRMsgElement *serial = element();
    const char *exportAttribute = PXRMsgElementAttributeValue(serial, "rs232Export") ? "rs232Export" : "export";
    binding.choice(ui->cboMode, exportAttribute).with(ui->labelMode);
    if (PXRMsgElementAttributeValue(serial, exportAttribute) == nullptr)
        ui->cboMode->fill({}, QString());
    // A link the sensor lacks is set up once the operator switches to its mode and sets it; only
    // the link of the mode shown is sent.
    binding.shownWhen({ui->groupBoxOSDP}, ui->cboMode, "osdp").shownWhen({ui->groupBoxWiegand}, ui->cboMode, "wiegand");
    SettingsBinding &osdp = binding.child("osdp").writtenWhen([this] { return !ui->groupBoxOSDP->isHidden(); });
    osdp.number(ui->spinOsdpAddress, "address").with(ui->labelOsdpAddress).settableWhenAbsent();
    SettingsBinding &wiegand =
        binding.child("wiegand").writtenWhen([this] { return !ui->groupBoxWiegand->isHidden(); });
    wiegand.choice(ui->cboWiegandProtocol, "protocol").with(ui->labelWiegandProtocol).settableWhenAbsent();
    wiegand.choice(ui->cboWiegandTimeOnBus, "bitDuration_us").with(ui->labelWiegandTimeOnBus).settableWhenAbsent();
    wiegand.choice(ui->cboWiegandInactiveVoltage, "inactiveStateVoltage_V")
        .with(ui->labelWiegandInactiveVoltage)
        .settableWhenAbsent();
    displayConfig();
}
