// The security dialogs' shared state display, request sending and saving.
#include "DialogSecurityBase.h"

#include "AppToday.h"
#include "ConfigNode.h"
#include "Model.h"
#include "PXRQt.h"
#include "SecurityFile.h"
#include "ZyDialogs.h"
#include "ZyFileWriter.h"

#include <QAbstractButton>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A date of the information as the operator reads it; empty when it is not a date.
QDate showDate(QLabel *label, const char *text)
{
    // Only the yyyy-MM-dd form is parsed; any other text, or none, gives an invalid date and an
    // empty label. The display format goes through tr and can be translated.
    const QDate date =
        text != nullptr ? QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd")) : QDate();
    label->setTextFormat(Qt::PlainText);
    label->setText(date.isValid() ? date.toString(DialogSecurityBase::tr("dd/MM/yyyy")) : QString());
    // Clears the red of an earlier call; markRed only ever sets it, so a label shown again starts
    // uncoloured.
    label->setStyleSheet(QString());
    return date;
}

void markRed(QLabel *label, bool red)
{
    // Does nothing when false: the reset relies on showDate having cleared the style just before.
    if (red)
        label->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
}

} // namespace

DialogSecurityBase::DialogSecurityBase(QWidget *parent, const QStringList &schemaPath,
                                       AppSettings::SecurityPath savedFileKey)
    : Dialog_Settings(parent, schemaPath, tr("Security")), m_savedFileKey(savedFileKey)
{}

DialogSecurityBase::~DialogSecurityBase() = default;

QString DialogSecurityBase::protectionSwitchedOff(const ConfigRequest &) const
{
    // Nothing switched off by default, so readyToSend never asks for a dialog that does not
    // override this.
    return {};
}

void DialogSecurityBase::setUpButtons()
{
    connectButtons();
    // Runs after connectButtons and over every push button child, those of the form included.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

PXRMsgElement *DialogSecurityBase::securityInfo() const
{
    return ConfigNode::root(model->infos()).child("security").get();
}

void DialogSecurityBase::showPlainText(QLabel *label, const char *utf8)
{
    // Plain text so that markup in the sensor's values is shown as typed, not rendered.
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromUtf8(utf8));
}

void DialogSecurityBase::showCertificate(PXRMsgElement *certificate, const CertificateLabels &labels)
{
    if (certificate == nullptr)
        return;
    showPlainText(labels.commonName, PXRMsgElementAttributeValue(certificate, "commonName"));
    showPlainText(labels.organizationName, PXRMsgElementAttributeValue(certificate, "organizationName"));
    const QDate today = AppToday::date();
    const QDate from = showDate(labels.from, PXRMsgElementAttributeValue(certificate, "validityFrom"));
    // A start after today means not yet valid, an end before today means expired; a date equal to
    // today is not marked.
    markRed(labels.from, from.isValid() && from > today);
    const QDate to = showDate(labels.to, PXRMsgElementAttributeValue(certificate, "validityTo"));
    markRed(labels.to, to.isValid() && to < today);
}

std::optional<QByteArray> DialogSecurityBase::readField(const QLineEdit *field, const QString &error)
{
    return SecurityFile::read(this, field->text(), error);
}

void DialogSecurityBase::addContent(PXRMsgElement *parent, const char *child, const QByteArray &bytes)
{
    PXRMsgElement *element = PXRMsgElementCreate(child);
    // The bytes go in as binary content, their size cast to 32 bits.
    PXRMsgElementSetContentBinary(element, bytes.constData(), uint32_t(bytes.size()));
    PXRMsgElementAddChild(parent, element);
}

bool DialogSecurityBase::addFile(PXRMsgElement *parent, const char *child, const QLineEdit *field, const QString &error)
{
    const std::optional<QByteArray> bytes = readField(field, error);
    // On failure no child is added; the box was already shown by readField.
    if (bytes)
        addContent(parent, child, *bytes);
    return bytes.has_value();
}

void DialogSecurityBase::keepFileState(const QList<QLineEdit *> &fields, const QAbstractButton *choice)
{
    m_fileFields = fields;
    m_fileChoice = choice;
    // The snapshot is taken at this call, so callers must fill the fields first.
    m_fileStateAtOpening = fileState();
}

QStringList DialogSecurityBase::fileState() const
{
    QStringList state;
    for (const QLineEdit *field : m_fileFields)
        state << field->text();
    // The choice is appended as "0" or "1", so toggling the radio alone changes the state; five
    // fields and a checked choice give six entries, the last "1".
    if (m_fileChoice != nullptr)
        state << QString::number(int(m_fileChoice->isChecked()));
    return state;
}

bool DialogSecurityBase::filesGiven() const
{
    // A field changed and then changed back matches the snapshot again, but once a file was picked
    // the files count as given for the rest of the dialog.
    return m_filePicked || fileState() != m_fileStateAtOpening;
}

void DialogSecurityBase::pickFile(QLineEdit *field, AppSettings::SecurityPath key, const QString &filter)
{
    // Only a pick that SecurityFile reports as done sets the flag; a cancelled one leaves it.
    if (SecurityFile::pick(this, field, key, field->text(), filter))
        m_filePicked = true;
}

void DialogSecurityBase::on_btnSet_clicked()
{
    // Set goes through the base's accept path; readyToSend below adds the question before sending.
    acceptSettings();
}

bool DialogSecurityBase::readyToSend(const ConfigRequest &request)
{
    const QString goesOff = protectionSwitchedOff(request);
    // With nothing switched off no question is shown; otherwise only Yes lets the request go.
    return goesOff.isEmpty() ||
           ZyDialogs::question(this, QMessageBox::Warning,
                               tr("This request switches off %1 on the sensor. Send it anyway?").arg(goesOff)) ==
               QMessageBox::Yes;
}

void DialogSecurityBase::on_labelSave_linkActivated(const QString &)
{
    // The request is built first, so a file that cannot be read stops before any save dialog
    // appears.
    const std::optional<ConfigRequest> request = settingsRequest();
    if (!request)
        return;
    AppSettings settings;
    QString path = ZyDialogs::getSaveFileName(this, QStringLiteral("Security"), tr("Save"), tr("PXRMsg (*.pxrmsg)"),
                                              settings.securityPath(m_savedFileKey));
    if (path.isEmpty())
        return;
    // The suffix is added only when the name has none: "plan" becomes "plan.pxrmsg", while
    // "plan.txt" stays as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pxrmsg");
    // Remembered before the write, so that a name that then fails is offered again.
    settings.setSecurityPath(m_savedFileKey, path);
    saveRequest(*request, path);
}

bool DialogSecurityBase::saveRequest(const ConfigRequest &request, const QString &path)
{
    // The file holds passwords and keys: for its owner only, and whole or not at all.
    const QByteArray bytes = pxrMsgToByteArray(request.message());
    const ZyFileWriter::Messages messages{tr("Error"), tr("Unable to open file")};
    // An empty serialization is treated as a failure with the same box as a failed write.
    if (bytes.isEmpty()) {
        ZyDialogs::critical(this, messages.title, messages.text);
        return false;
    }
    return ZyFileWriter::write(this, path, bytes, messages, ZyFileWriter::Access::OwnerOnly);
}
