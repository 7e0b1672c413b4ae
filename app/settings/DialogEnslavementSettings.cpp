// One camera's enslavement.
#include "DialogEnslavementSettings.h"
#include "ui_DialogEnslavementSettings.h"

#include "DialogEnslavementAdvancedSettings.h"
#include "Model.h"

DialogEnslavementSettings::DialogEnslavementSettings(QWidget *parent, const QString &cameraId)
    : Dialog_Settings(parent, SettingsAddress::cameraFeature(cameraId, {"enslavement"}), tr("Configuration")),
      ui(new Ui::DialogEnslavementSettings), m_cameraId(cameraId)
{
    ui->setupUi(this);
    // The combos sit in the group: switched off, they are not sent.
    binding.flag(ui->groupEnslavement, "enabled");
    binding.choice(ui->comboType, "mode").with(ui->labelType);
    binding.choice(ui->comboSwitch, "switchType").with(ui->labelSwitch);
    displayConfigNeeding("enabled");
}

DialogEnslavementSettings::~DialogEnslavementSettings() = default;

// The tuning goes in its own request; this dialog stays open whatever happens to it.
void DialogEnslavementSettings::on_btnAdvanced_clicked()
{
    DialogEnslavementAdvancedSettings advanced(this, m_cameraId);
    advanced.exec();
}
