// Loads a vehicle-classification file into one camera.
#include "DialogClassification.h"
#include "ui_DialogClassification.h"

#include "AppSettings.h"
#include "ConfigRequest.h"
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
    AppSettings settings;
    // Names without a dot are common on Linux: "*.*" would hide them.
    const QString path = ZyDialogs::getOpenFileName(this, tr("Select configuration file"), settings.classifFile(),
                                                    tr("All files (*)"));
    if (path.isEmpty())
        return;
    settings.setClassifFile(path);
    const std::optional<QByteArray> bytes = readFile(path);
    if (!bytes)
        return;
    ConfigRequest request("setConfig");
    const ConfigElement data = addressIn(request).path({{"data"}});
    PXRMsgElementSetContentBinary(data.get(), bytes->constData(), uint32_t(bytes->size()));
    sendRequest(request, tr("Configuration"));
}

std::optional<QByteArray> DialogClassification::readFile(const QString &path)
{
    return ZyFileReader::read(this, path, MaxFileSize,
                              {tr("Error"), tr("Unable to open file!"), tr("Invalid file (too big)")});
}
