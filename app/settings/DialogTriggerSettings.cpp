// How the trigger of one recognition module of one camera works.
#include "DialogTriggerSettings.h"
#include "ui_DialogTriggerSettings.h"

#include "Model.h"

DialogTriggerSettings::DialogTriggerSettings(QWidget *parent, const QString &cameraId, const QString &module)
    : Dialog_Settings(parent, SettingsAddress::moduleFeature(cameraId, module, "trigger"), tr("Configuration")),
      ui(new Ui::DialogTriggerSettings)
{
    ui->setupUi(this);
    bind();
    displayConfig();
}

DialogTriggerSettings::~DialogTriggerSettings() = default;

// The input's time-out and pulse mode sit in a container that the group disables while it is
// unchecked, so that enabling them for their presence never overrides the switch.
void DialogTriggerSettings::bind()
{
    binding.number(ui->spinRel, "reliabilityThreshold").with(ui->label).schemaRange();
    binding.number(ui->spinEndPlateTimeout, "endPlateTimeout_ms").with(ui->label_2).schemaRange();
    binding.flag(ui->groupIOActivated, "activateOnIOIn");
    binding.number(ui->spinIOTriggerTimeout, "triggerIOTimeout").settableWhenAbsent();
    binding.choice(ui->comboPulseMode, "triggerIOPulseMode");
}
