// One camera's auto exposure.
#include "DialogAutoExposureSettings.h"
#include "ui_DialogAutoExposureSettings.h"

#include "Model.h"

DialogAutoExposureSettings::DialogAutoExposureSettings(QWidget *parent, const QString &cameraId)
    : Dialog_Settings(parent, SettingsAddress::cameraFeature(cameraId, {"autoExposure"}), tr("Configuration")),
      ui(new Ui::DialogAutoExposureSettings)
{
    ui->setupUi(this);
    // The combos sit in the group: switched off, they are not sent.
    binding.flag(ui->groupEnable, "shutterPriority");
    binding.choice(ui->cboSwitchMode, "switchType").with(ui->labelSwitchMode);
    binding.choice(ui->cboReactionSpeed, "reactionSpeed").with(ui->labelReactionSpeed);
    displayConfigNeeding("shutterPriority");
}

DialogAutoExposureSettings::~DialogAutoExposureSettings() = default;
