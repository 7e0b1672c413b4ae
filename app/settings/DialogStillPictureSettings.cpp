// The still picture one camera attaches to its recognitions.
#include "DialogStillPictureSettings.h"
#include "ui_DialogStillPictureSettings.h"

#include "Model.h"
#include "ZyDialogs.h"
#include "ZyLumatrekTr.h"

DialogStillPictureSettings::DialogStillPictureSettings(QWidget *parent, const QString &cameraId)
    : Dialog_Settings(parent, SettingsAddress::cameraFeature(cameraId, {"stillPicture"}), tr("Configuration")),
      ui(new Ui::DialogStillPictureSettings), m_cameraId(cameraId)
{
    ui->setupUi(this);
    fillPlateCropped();
    binding.flag(ui->groupStill, "enabled").plainWhenAbsent(tr("Still picture"));
    binding.choice(ui->cboSize, "size").with(ui->labelImageSize);
    binding.number(ui->spinQuality, "quality").with(ui->labelQuality).schemaRange();
    binding.item(ui->cboPlateCropped, "plateCropped").with(ui->labelPlateCropped);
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

DialogStillPictureSettings::~DialogStillPictureSettings() = default;

bool DialogStillPictureSettings::openingAllowed()
{
    if (!model->enabledAlgorithms(m_cameraId).contains(QLatin1String("plateFingerprint")))
        return true;
    ZyDialogs::warning(parentWidget(), tr("Still picture"),
                       tr("'Still picture' cannot be changed when the plateFingerprint algorithm is activated"));
    return false;
}

void DialogStillPictureSettings::fillPlateCropped()
{
    // Values and their documentation alternate.
    const QStringList pairs = model->schemaDoc().enumValues(docPath, "plateCropped");
    for (qsizetype i = 0; i < pairs.size(); i += 2)
        ui->cboPlateCropped->addItem(ZyLumatrekTr::imageSizeLabel(pairs[i].toUtf8().constData()), pairs[i]);
}
