// The AVAR function of one camera's ANPR module.
#include "DialogAVARSettings.h"
#include "ui_DialogAVARSettings.h"

#include "ConfigNode.h"
#include "Model.h"
#include "ZyDialogs.h"

DialogAVARSettings::DialogAVARSettings(QWidget *parent, const QString &cameraId)
    : Dialog_Settings(parent, SettingsAddress::cameraFeature(cameraId, {"anpr", "avar"}), tr("Set configuration")),
      ui(new Ui::DialogAVARSettings)
{
    ui->setupUi(this);
    bind();
    displayConfig();
}

DialogAVARSettings::~DialogAVARSettings() = default;

// Switching AVAR off disables what the group holds, yet the values read still go to the sensor.
void DialogAVARSettings::bind()
{
    binding.flag(ui->groupAVAR, "enabled");
    binding.number(ui->spinAVARTimeout, "timeout_ms").with(ui->labelAVARTimeout).sentWhen(this);
    m_secondary.text(ui->edtAVARSecondSensorAddress, "address").with(ui->labelAVARSecondSensorAddress).sentWhen(this);
    m_secondary.number(ui->spinAVARSecondSensorPort, "port").with(ui->labelAVARSecondSensorPort).sentWhen(this);
    m_secondary.flag(ui->checkAVARSecondSensorSSL, "useSecuredConnection").sentWhen(this);
    m_secondary.flag(ui->checkAVARSecondSensorIgnoreSSLErrors, "ignoreSSLErrors").sentWhen(this);
    m_secondary.number(ui->spinAVARSecondSensorTimeout, "timeout_ms")
        .with(ui->labelAVARSecondSensorTimeout)
        .sentWhen(this);
}

void DialogAVARSettings::displayConfig()
{
    PXRMsgElement *avar = element();
    PXRMsgElement *secondary = ConfigNode(avar).path({"sensors", "sensor0"}).get();
    ui->groupAVAR->setVisible(avar != nullptr);
    showElement(avar);
    m_hasSecondary = secondary != nullptr;
    m_secondary.load(secondary);
    ui->groupAVARSecondSensor->setEnabled(m_hasSecondary);
}

// A blank is no address either.
bool DialogAVARSettings::inputAccepted()
{
    if (!ui->groupAVAR->isChecked() || !ui->edtAVARSecondSensorAddress->text().trimmed().isEmpty())
        return true;
    ZyDialogs::critical(this, windowTitle(), tr("AVAR is enabled but secondary sensor address is not set."));
    return false;
}

bool DialogAVARSettings::writeSettings(const ConfigElement &avar) const
{
    binding.write(avar);
    if (m_hasSecondary)
        m_secondary.write(avar.path({{"sensors"}, {"sensor0"}}));
    return true;
}
