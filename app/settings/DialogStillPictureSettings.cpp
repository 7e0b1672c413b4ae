// The still picture one camera attaches to its recognitions.
#include "DialogStillPictureSettings.h"
#include "ui_DialogStillPictureSettings.h"

#include "Model.h"
#include "ZyLumatrekTr.h"

DialogStillPictureSettings::DialogStillPictureSettings(QWidget *parent, const QString &cameraId)
    : Dialog_Settings(parent, SettingsAddress::cameraFeature(cameraId, {"stillPicture"}), tr("Configuration")),
      ui(setUpForm<Ui::DialogStillPictureSettings>())
{
    // The fingerprint algorithm owns the still picture while it runs.
    refuseOpeningWhen(
        [this, cameraId] { return model->enabledAlgorithms(cameraId).contains(QLatin1String("plateFingerprint")); },
        QMessageBox::Warning, tr("Still picture"),
        tr("'Still picture' cannot be changed when the plateFingerprint algorithm is activated"));
    binding.flag(ui->groupStill, "enabled").plainWhenAbsent(tr("Still picture"));
    binding.choice(ui->cboSize, "size").with(ui->labelImageSize);
    binding.number(ui->spinQuality, "quality").with(ui->labelQuality).schemaRange();
    binding.item(ui->cboPlateCropped, "plateCropped", ZyLumatrekTr::imageSizeLabel).with(ui->labelPlateCropped);
    displayConfig();
    if (ui->cboSize->count() == 0)
        dropChoice(ui->cboSize, ui->labelImageSize);
    if (ui->cboPlateCropped->count() == 0)
        dropChoice(ui->cboPlateCropped, ui->labelPlateCropped);
}

// A schema without the list leaves nothing to choose from.
void DialogStillPictureSettings::dropChoice(QWidget *combo, QWidget *label)
{
    combo->setEnabled(false);
    combo->hide();
    label->hide();
}
