// The sensor's digital inputs and outputs.
#include "DialogIOSettings.h"
#include "ui_DialogIOSettings.h"

#include "Model.h"

namespace {

// A group shown and usable exactly when the sensor has its element.
void showGroup(QWidget *group, PXRMsgElement *element)
{
    group->setVisible(element != nullptr);
    group->setEnabled(element != nullptr);
}

} // namespace

DialogIOSettings::DialogIOSettings(QWidget *parent)
    : Dialog_Settings(parent, SettingsAddress::section({"io"}), tr("Configuration")), ui(new Ui::DialogIOSettings)
{
    ui->setupUi(this);
    m_impulseBinding.setSchemaPath(docPath + QStringList{"defaultImpulse"});
    binding.choice(ui->comboIOMode, "mode", SettingsBinding::EnableAndShow);
    m_impulseBinding.choice(ui->comboPulseMode, "pulseMode").with(ui->labelPulseMode);
    m_impulseBinding.number(ui->spinPulseDuration, "duration_ms").with(ui->labelPulseDuration);
    m_inputBinding.number(ui->spinMinPulseDuration, "minDuration_ms").with(ui->labelMinPulseDuration);
    displayConfig();
}

DialogIOSettings::~DialogIOSettings() = default;

void DialogIOSettings::displayConfig()
{
    PXRMsgElement *io = element();
    PXRMsgElement *impulse = PXRMsgElementFirstChild(io, "defaultImpulse");
    PXRMsgElement *input = PXRMsgElementFirstChild(io, "input");
    showElement(io);
    m_impulseBinding.load(impulse);
    m_inputBinding.load(input);
    showGroup(ui->groupOutput, impulse);
    showGroup(ui->groupInput, input);
}

void DialogIOSettings::on_comboIOMode_currentIndexChanged(int)
{}

bool DialogIOSettings::writeSettings(const ConfigElement &io) const
{
    binding.write(io);
    m_impulseBinding.write(io.path({{"defaultImpulse"}}));
    if (ui->groupInput->isEnabled())
        m_inputBinding.write(io.path({{"input"}}));
    return true;
}
