// The editor of one HTTP push server.
#include "WidgetHttpPushServerSettings.h"
#include "ui_WidgetHttpPushServerSettings.h"

#include "DecimalPrefix.h"
#include "DialogHttpPushFilter.h"
#include "UrlRules.h"
#include "ZyDialogs.h"
#include "ZyFileReader.h"
#include "ZyModalRunner.h"

#include <QLabel>

#include <algorithm>

namespace {

// The largest certificate the sensor takes.
constexpr qint64 kMaxCertificateBytes = 8192;

} // namespace

WidgetHttpPushServerSettings::WidgetHttpPushServerSettings(quint32 id, QWidget *parent)
    : QWidget(parent), ui(new Ui::WidgetHttpPushServerSettings), m_id(id)
{
    ui->setupUi(this);
    // The id is also the number that serverText puts before every message.
    ui->groupBox->setTitle(tr("Server #%1").arg(id));
}

WidgetHttpPushServerSettings::~WidgetHttpPushServerSettings() = default;

void WidgetHttpPushServerSettings::readConfig(PXRMsgElement *server)
{
    // Filled while checked: unchecking at the end greys out every field and lets checking bring
    // back those the sensor has.
    ui->groupBox->setChecked(true);
    // A missing id reads as an empty array, which makes writeConfig send m_id instead.
    m_idRead = PXRMsgElementAttributeValue(server, "id");
    if (const char *url = PXRMsgElementAttributeValue(server, "url")) {
        ui->lineEditURL->setEnabled(true);
        ui->lineEditURL->setText(QString::fromUtf8(url));
        // The shown text is taken back from the field, so later comparisons are against what the
        // operator actually saw.
        m_url = {url, ui->lineEditURL->text()};
        m_hasUrl = true;
    }
    PXRMsgElement *certificate = PXRMsgElementFirstChild(server, "certificate");
    // The certificate fields are enabled whether or not the server has one. m_hasCertificate alone
    // records its presence for writeConfig.
    showCertificate(QByteArray(static_cast<const char *>(PXRMsgElementContent(certificate)),
                               qsizetype(PXRMsgElementContentSize(certificate))));
    ui->plainTextEditCertificate->setEnabled(true);
    ui->toolButtonCertificate->setEnabled(true);
    m_hasCertificate = certificate != nullptr;
    if (const char *filter = PXRMsgElementAttributeValue(server, "filter")) {
        ui->lineEditFilter->setEnabled(true);
        ui->toolButtonFilter->setEnabled(true);
        ui->lineEditFilter->setText(QString::fromUtf8(filter));
        m_filter = {filter, ui->lineEditFilter->text()};
        m_hasFilter = true;
    }
    if (const char *timeout = PXRMsgElementAttributeValue(server, "timeout")) {
        ui->spinBoxTimeout->setEnabled(true);
        // The value is clamped into the box's range, or 0 when decimalPrefix cannot read it. While
        // the box stays as shown, the original bytes go back, out of range or not.
        ui->spinBoxTimeout->setValue(int(std::clamp<qint64>(
            decimalPrefix(timeout).value_or(0), ui->spinBoxTimeout->minimum(), ui->spinBoxTimeout->maximum())));
        m_timeout = {timeout, QString::number(ui->spinBoxTimeout->value())};
        m_hasTimeout = true;
    }
    const char *enable = PXRMsgElementAttributeValue(server, "enable");
    m_hasEnable = enable != nullptr;
    m_enableRead = enable;
    // A server without an enable attribute stays disabled and unchecked. m_enableShown records the
    // state the operator saw.
    ui->groupBox->setEnabled(m_hasEnable);
    ui->groupBox->setChecked(m_hasEnable && PXRMsgStrToBool(enable) != 0);
    m_enableShown = ui->groupBox->isChecked();
}

void WidgetHttpPushServerSettings::lockSharedId()
{
    m_idShared = true;
    ui->groupBox->setEnabled(false);
    // The group being disabled makes validate pass this server without any check.
    auto *note = new QLabel(
        tr("Several servers have this id: the sensor cannot tell them apart, so they cannot be changed here."), this);
    note->setObjectName(QStringLiteral("labelSharedId"));
    note->setWordWrap(true);
    ui->gridLayout_2->addWidget(note, 1, 0);
}

void WidgetHttpPushServerSettings::showCertificate(const QByteArray &pem)
{
    // The shown text is read back from the editor, which may rewrite line ends, so an untouched
    // certificate compares equal.
    ui->plainTextEditCertificate->setPlainText(QString::fromUtf8(pem));
    m_certificate = {pem, ui->plainTextEditCertificate->toPlainText()};
}

void WidgetHttpPushServerSettings::writeConfig(PXRMsgElement *server) const
{
    // The id goes back as read, and only a server that had none gets the numeric id.
    if (m_idRead.isEmpty())
        PXRMsgElementSetAttributeUInt(server, "id", m_id);
    else
        PXRMsgElementSetAttribute(server, "id", m_idRead.constData());
    // The enable attribute goes back byte for byte while the box shows what it showed when read.
    // Otherwise it is written as a boolean, and it is never added when absent.
    if (m_hasEnable && ui->groupBox->isChecked() == m_enableShown)
        PXRMsgElementSetAttribute(server, "enable", m_enableRead.constData());
    else if (m_hasEnable)
        PXRMsgElementSetAttributeBool(server, "enable", ui->groupBox->isChecked() ? 1 : 0);
    // Each attribute the sensor had goes through KeptText::toSend: read bytes while unchanged,
    // else UTF-8 of the current text. The timeout compares as the decimal text of the box.
    const struct {
        bool has;
        const char *attribute;
        const KeptText &kept;
        QString now;
    } texts[] = {{m_hasUrl, "url", m_url, ui->lineEditURL->text()},
                 {m_hasFilter, "filter", m_filter, ui->lineEditFilter->text()},
                 {m_hasTimeout, "timeout", m_timeout, QString::number(ui->spinBoxTimeout->value())}};
    for (const auto &text : texts)
        if (text.has)
            PXRMsgElementSetAttribute(server, text.attribute, text.kept.toSend(text.now).constData());
    const QByteArray pem = m_certificate.toSend(ui->plainTextEditCertificate->toPlainText());
    // A server without one gets a certificate only once the operator gives it.
    if (!m_hasCertificate && pem.isEmpty())
        return;
    PXRMsgElement *certificate = PXRMsgElementCreate("certificate");
    if (certificate == nullptr)
        return;
    PXRMsgElementSetContentBinary(certificate, pem.constData(), uint32_t(pem.size()));
    // The element is destroyed here when the server did not take it as a child.
    if (!PXRMsgElementAddChild(server, certificate))
        PXRMsgElementDestroy(certificate);
}

bool WidgetHttpPushServerSettings::touched() const
{
    // A loaded certificate counts even when its text equals what was shown, since its bytes may
    // differ from those read.
    return ui->groupBox->isChecked() != m_enableShown || (m_hasUrl && ui->lineEditURL->text() != m_url.shown) ||
           (m_hasFilter && ui->lineEditFilter->text() != m_filter.shown) ||
           (m_hasTimeout && QString::number(ui->spinBoxTimeout->value()) != m_timeout.shown) ||
           ui->plainTextEditCertificate->toPlainText() != m_certificate.shown || m_certificateLoaded;
}

QString WidgetHttpPushServerSettings::serverText(const QString &text) const
{
    // Rich text: the line breaks separate the server number from the message.
    return tr("Server #%1<br/><br/>%2").arg(m_id).arg(text);
}

bool WidgetHttpPushServerSettings::validate()
{
    const QString scheme = UrlRules::urlScheme(ui->lineEditURL->text());
    // A switched-off or disabled server, locked shared ids included, passes without checks.
    if (!ui->groupBox->isEnabled() || !ui->groupBox->isChecked())
        return true;
    if (scheme.isEmpty()) {
        ZyDialogs::critical(this, QStringLiteral("HttpPush"), serverText(tr("URL is invalid")), QString(),
                            Qt::RichText);
        return false;
    }
    // A server passes when there is no certificate or the scheme is https. Otherwise only a Yes to
    // the question lets it pass.
    if (ui->plainTextEditCertificate->toPlainText().isEmpty() || scheme == QLatin1String("https"))
        return true;
    const QString question =
        tr("Server is not using an HTTPS connection despite a certificate is provided.<br/>Continue anyway?");
    return ZyDialogs::question(window(), QMessageBox::Question, serverText(question), Qt::RichText) == QMessageBox::Yes;
}

void WidgetHttpPushServerSettings::on_toolButtonCertificate_clicked()
{
    const QString path = ZyDialogs::getOpenFileName(this, tr("Open a public certificate"), QString(),
                                                    tr("Certificates (*.pem *.PEM *.crt *.CRT);;All files (*)"));
    if (path.isEmpty())
        return;
    // At most 8192 bytes. On failure the reader has already shown its boxes and the form stays as
    // it was.
    const std::optional<QByteArray> bytes = ZyFileReader::read(
        this, path, kMaxCertificateBytes, {tr("File error"), tr("Can't open file"), tr("File size limit exceeded")});
    if (!bytes)
        return;
    // The file bytes become both the read and the shown text, so they are sent unchanged unless
    // edited afterwards.
    showCertificate(*bytes);
    m_certificateLoaded = true;
}

void WidgetHttpPushServerSettings::on_toolButtonFilter_clicked()
{
    DialogHttpPushFilter dialog(this);
    dialog.setFilter(ui->lineEditFilter->text());
    // The filter changes only when the dialog is accepted; it starts from the field's current
    // text.
    if (ZyModalRunner::exec(&dialog) == QDialog::Accepted)
        ui->lineEditFilter->setText(dialog.getFilter());
}
