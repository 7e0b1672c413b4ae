// Chooses the client certificate and private key that secured connections present.
#include "DialogCertificate.h"
#include "ui_DialogCertificate.h"

#include "ZyModalRunner.h"

#include <QFileDialog>

namespace {
// These keys are shared by the constructor, which fills the fields from them, and by the accept
// handler, which writes them back. A missing key reads as unticked with empty paths.
const char *const kUseCertificate = "GUI/useCertificateConnect";
const char *const kCertificate = "GUI/certificateConnect";
const char *const kKey = "GUI/keyConnect";
} // namespace

DialogCertificate::DialogCertificate(QWidget *parent) : QDialog(parent), ui(new Ui::DialogCertificate)
{
    ui->setupUi(this);
    ui->groupSetNew->setChecked(m_settings.value(kUseCertificate, false).toBool());
    ui->edtCert->setText(m_settings.value(kCertificate).toString());
    ui->edtPrivate->setText(m_settings.value(kKey).toString());
}

DialogCertificate::~DialogCertificate()
{
    delete ui;
}

void DialogCertificate::chooseFile(const QString &caption, QLineEdit *field)
{
    // Certificate and key files often carry no extension, so every file is offered.
    QFileDialog dialog(this, caption, field->text(), tr("All files (*)"));
    // Only a file that already exists can be picked, and the dialog opens at the field's current
    // path.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (ZyModalRunner::exec(&dialog) != QDialog::Accepted)
        return;
    // value(0) gives an empty string when no file came back, and the test below then leaves the
    // field unchanged.
    const QString chosen = dialog.selectedFiles().value(0);
    if (!chosen.isEmpty())
        field->setText(chosen);
}

void DialogCertificate::on_btnCert_clicked()
{
    chooseFile(tr("Certificate"), ui->edtCert);
}

void DialogCertificate::on_btnPrivate_clicked()
{
    chooseFile(tr("Private key"), ui->edtPrivate);
}

void DialogCertificate::on_buttonBox_accepted()
{
    // Nothing is stored before OK. All three values are written together here, so leaving the
    // dialog any other way keeps the settings as they were.
    m_settings.setValue(kUseCertificate, ui->groupSetNew->isChecked());
    m_settings.setValue(kCertificate, ui->edtCert->text());
    m_settings.setValue(kKey, ui->edtPrivate->text());
    accept();
}
