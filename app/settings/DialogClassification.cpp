// Loads a vehicle-classification file into one camera.
#include "DialogClassification.h"
#include "ui_DialogClassification.h"

#include "AppSettings.h"
#include "ZyDialogs.h"
#include "ZyFileReader.h"

DialogClassification::DialogClassification(QWidget *parent, const QString &cameraId)
    : Dialog_Settings(parent, SettingsAddress::cameraFeature(cameraId, {"classification"}), tr("Configuration")),
      ui(new Ui::DialogClassification)
{
    ui->setupUi(this);
}

DialogClassification::~DialogClassification() = default;

void DialogClassification::on_btnLoad_clicked()
{
    acceptSettings();
}

bool DialogClassification::inputAccepted()
{
    AppSettings settings;
    // Names without a dot are common on Linux: "*.*" would hide them.
    const QString path =
        ZyDialogs::getOpenFileName(this, tr("Select configuration file"), settings.classifFile(), tr("All files (*)"));
    if (path.isEmpty())
        return false;
    settings.setClassifFile(path);
    const std::optional<QByteArray> bytes = readFile(path);
    if (!bytes)
        return false;
    m_file = *bytes;
    return true;
}

bool DialogClassification::writeSettings(const ConfigElement &classification) const
{
    const ConfigElement data = classification.path({{"data"}});
    PXRMsgElementSetContentBinary(data.get(), m_file.constData(), uint32_t(m_file.size()));
    return true;
}

std::optional<QByteArray> DialogClassification::readFile(const QString &path)
{
    return ZyFileReader::read(this, path, MaxFileSize,
                              {tr("Error"), tr("Unable to open file!"), tr("Invalid file (too big)")});
}
