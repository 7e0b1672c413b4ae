// The dangerous-goods panel reading settings of one camera.
#include "DialogDGPRSettings.h"
#include "ui_DialogDGPRSettings.h"

#include "Model.h"

DialogDGPRSettings::DialogDGPRSettings(QWidget *parent, const QString &cameraId)
    : Dialog_Settings(parent, SettingsAddress::cameraFeature(cameraId, {"dgpr"}), tr("Set configuration")),
      ui(new Ui::DialogDGPRSettings)
{
    ui->setupUi(this);
    // bind runs before displayConfig, so every control is already tied to its attribute when the
    // loaded values are shown.
    bind();
    displayConfig();
}

DialogDGPRSettings::~DialogDGPRSettings() = default;

// A setting the sensor lacks takes its row away.
void DialogDGPRSettings::bind()
{
    using Binding = SettingsBinding;
    binding.choice(ui->comboDirection, "direction", Binding::EnableAndShow).with(ui->labelDirection);
    binding.choice(ui->comboInstallation, "installation", Binding::EnableAndShow).with(ui->labelInstallation);
    // The check box named for a duplicate filter is bound to the empty-plates reading attribute;
    // its ratio combo is bound next, under its own label.
    binding.flag(ui->checkDuplicateFilter, "emptyPlatesDetection", Binding::EnableAndShow);
    binding.choice(ui->comboDetectionRatio, "emptyPlatesDetectionRatio", Binding::EnableAndShow)
        .with(ui->labelDetectionRatio);
    // Both check boxes carry their own text, so no label is tied to them.
    binding.flag(ui->checkRecognitionStorage, "recognitionStorage", Binding::EnableAndShow);
}
