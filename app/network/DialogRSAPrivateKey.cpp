// The private key dialog: a key file handed to the decryptor and, when asked, remembered.
#include "DialogRSAPrivateKey.h"

#include "AppSettings.h"
#include "Model.h"
#include "SecurityFile.h"
#include "ZyDialogs.h"
#include "ui_DialogRSAPrivateKey.h"

#include <QDir>
#include <QFileInfo>

using Path = AppSettings::SecurityPath;

DialogRSAPrivateKey::DialogRSAPrivateKey(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogRSAPrivateKey>())
{
    ui->setupUi(this);
    // The settings are tied to the window's plate decryptor; the erase link is shown only when a
    // key is configured.
    const AppSettings settings(Model::instance()->plateDecryptor());
    ui->labelConfiguredKey->setVisible(settings.hasPrivateKey());
    ui->edtRSAFile->setText(settings.securityPath(Path::LastRSAPrivateKeyPath));
    const QString folder = QFileInfo(settings.privateKeyFilePath()).absolutePath();
    // The text of label_2 carries a %1, filled with the folder of the key file in native
    // separators.
    ui->label_2->setText(ui->label_2->text().arg(QDir::toNativeSeparators(folder)));
}

DialogRSAPrivateKey::~DialogRSAPrivateKey() = default;

void DialogRSAPrivateKey::on_btnRSAFile_clicked()
{
    // The picker starts from the last path used and stores the path chosen under that same
    // setting.
    SecurityFile::pick(this, ui->edtRSAFile, Path::LastRSAPrivateKeyPath,
                       AppSettings().securityPath(Path::LastRSAPrivateKeyPath), SecurityFile::anyFileFilter());
}

void DialogRSAPrivateKey::on_labelConfiguredKey_linkActivated(const QString &)
{
    // Erasing the key also closes the dialog as accepted.
    AppSettings(Model::instance()->plateDecryptor()).erasePrivateKey();
    ui->labelConfiguredKey->hide();
    accept();
}

void DialogRSAPrivateKey::on_buttonBox_accepted()
{
    const std::optional<QByteArray> key =
        SecurityFile::read(this, ui->edtRSAFile->text(), tr("Unable to open RSA key file"));
    // If the file cannot be read, the dialog stays open so the operator can pick another file.
    if (!key)
        return;
    // setPrivateKey sets inForce when the key was loaded but could not be remembered.
    bool inForce = false;
    if (AppSettings(Model::instance()->plateDecryptor())
            .setPrivateKey(*key, ui->edtPassword->text(), ui->checkRemember->isChecked(), &inForce)) {
        accept();
        return;
    }
    // On either failure accept is not called, so the dialog stays open after the message.
    if (inForce)
        ZyDialogs::critical(this, tr("Error"),
                            tr("The private key is in use until the program ends, but it could not be remembered "
                               "for the next start."));
    else
        ZyDialogs::critical(this, tr("Error"), tr("Unable to load private key"));
}
