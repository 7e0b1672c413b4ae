// Loads a vehicle-classification file into one camera.
#include "DialogClassification.h"
#include "ui_DialogClassification.h"

#include "AppSettings.h"
#include "ZyDialogs.h"
#include "ZyFileReader.h"

#include <optional>

DialogClassification::DialogClassification(QWidget *parent, const QString &cameraId)
    : Dialog_Settings(parent, SettingsAddress::cameraFeature(cameraId, {"classification"}), tr("Configuration")),
      ui(setUpForm<Ui::DialogClassification>())
{
    // The "data" child is always made, and its binary content is the file bytes kept in m_file by
    // inputAccepted().
    binding.child("data", SettingsBinding::Made::Always).writes([this](const ConfigElement &data) {
        PXRMsgElementSetContentBinary(data.get(), m_file.constData(), uint32_t(m_file.size()));
    });
}

void DialogClassification::on_btnLoad_clicked()
{
    // Loading goes through the dialog's own acceptance path rather than a separate send.
    acceptSettings();
}

bool DialogClassification::inputAccepted()
{
    AppSettings settings;
    // Names without a dot are common on Linux: "*.*" would hide them.
    const QString path =
        ZyDialogs::getOpenFileName(this, tr("Select configuration file"), settings.classifFile(), tr("All files (*)"));
    // A cancelled file picker gives an empty path, and nothing is accepted.
    if (path.isEmpty())
        return false;
    // The chosen path is remembered for the next picker even if reading the file then fails.
    settings.setClassifFile(path);
    const std::optional<QByteArray> bytes = ZyFileReader::read(
        this, path, MaxFileSize, {tr("Error"), tr("Unable to open file!"), tr("Invalid file (too big)")});
    // The texts passed in are the messages for a file that cannot be opened and for one larger
    // than MaxFileSize.
    if (!bytes)
        return false;
    m_file = *bytes;
    return true;
}
