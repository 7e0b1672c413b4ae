// How one recognition module of one camera exports its results on the serial output.
#include "DialogRS232Settings.h"
#include "ui_DialogRS232Settings.h"

#include "Model.h"

DialogRS232Settings::DialogRS232Settings(QWidget *parent, const QString &cameraId, const QString &module)
    : Dialog_Settings(parent, SettingsAddress::moduleFeature(cameraId, module, "serial"), tr("Configuration")),
      ui(new Ui::DialogRS232Settings)
{
    ui->setupUi(this);
    m_osdp.setSchemaPath(docPath + QStringList{"osdp"});
    m_wiegand.setSchemaPath(docPath + QStringList{"wiegand"});
    PXRMsgElement *serial = element();
    bind(serial);
    displayConfig(serial);
}

DialogRS232Settings::~DialogRS232Settings() = default;

// Older sensors name the mode rs232Export; without either name the mode combo stays empty.
void DialogRS232Settings::bind(PXRMsgElement *serial)
{
    const bool older = PXRMsgElementAttributeValue(serial, "rs232Export") != nullptr;
    m_exportAttribute = older ? "rs232Export" : "export";
    binding.choice(ui->cboMode, m_exportAttribute.constData()).with(ui->labelMode);
    if (PXRMsgElementAttributeValue(serial, m_exportAttribute.constData()) == nullptr)
        ui->cboMode->fill({}, QString());
    // A link the sensor lacks is set up once the operator switches to its mode and sets it.
    m_osdp.number(ui->spinOsdpAddress, "address").with(ui->labelOsdpAddress).settableWhenAbsent();
    m_wiegand.choice(ui->cboWiegandProtocol, "protocol").with(ui->labelWiegandProtocol).settableWhenAbsent();
    m_wiegand.choice(ui->cboWiegandTimeOnBus, "bitDuration_us").with(ui->labelWiegandTimeOnBus).settableWhenAbsent();
    m_wiegand.choice(ui->cboWiegandInactiveVoltage, "inactiveStateVoltage_V")
        .with(ui->labelWiegandInactiveVoltage)
        .settableWhenAbsent();
}

void DialogRS232Settings::displayConfig(PXRMsgElement *serial)
{
    showElement(serial);
    m_osdp.load(PXRMsgElementFirstChild(serial, "osdp"));
    m_wiegand.load(PXRMsgElementFirstChild(serial, "wiegand"));
    on_cboMode_currentIndexChanged(0);
}

bool DialogRS232Settings::writeSettings(const ConfigElement &serial) const
{
    binding.write(serial);
    if (!ui->groupBoxOSDP->isHidden())
        m_osdp.writeChild(serial, "osdp");
    else if (!ui->groupBoxWiegand->isHidden())
        m_wiegand.writeChild(serial, "wiegand");
    return true;
}

void DialogRS232Settings::on_cboMode_currentIndexChanged(int)
{
    const QByteArray mode = ui->cboMode->currentValue();
    ui->groupBoxOSDP->setVisible(mode == "osdp");
    ui->groupBoxWiegand->setVisible(mode == "wiegand");
}
