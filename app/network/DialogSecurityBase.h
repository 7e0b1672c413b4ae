// What the four security dialogs share: the sensor's security state from the kept information,
// the certificate summary, one setSecurity request built by the dialog and then either sent
// ("Set", the base's OK, asking first when it switches a protection off) or saved as a message
// file ("Save as PXRMsg..."), and the reading of its files.
#pragma once

#include "AppSettings.h"
#include "ConfigRequest.h"
#include "Dialog_Settings.h"

#include <QStringList>

#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;

class DialogSecurityBase : public Dialog_Settings
{
    Q_OBJECT

public:
    // The request's schema path, and the key under which the dialog remembers its saved
    // message file.
    DialogSecurityBase(QWidget *parent, const QStringList &schemaPath, AppSettings::SecurityPath savedFileKey);
    ~DialogSecurityBase() override;

    // What the request switches off of a protection the sensor reports; empty when nothing.
    virtual QString protectionSwitchedOff(const ConfigRequest &request) const;

    // The certificate's summary labels, in the order name, organization, from, to.
    struct CertificateLabels {
        QLabel *commonName;
        QLabel *organizationName;
        QLabel *from;
        QLabel *to;
    };
    // Fills them from the element; nothing happens without one. A start date after today or an
    // end date before today is shown red.
    static void showCertificate(PXRMsgElement *certificate, const CertificateLabels &labels);

protected slots:
    void on_btnSet_clicked();
    void on_labelSave_linkActivated(const QString &link);

protected:
    // The request the operator's entries make; nothing after a box telling why.
    std::optional<ConfigRequest> settingsRequest() override = 0;
    // Asks before a request that switches a protection off.
    bool readyToSend(const ConfigRequest &request) override;
    // Close is the base's Cancel; no button answers Return: a stray one in a field must not
    // send the request.
    void setUpButtons();
    // The "security" element of the kept information, or null.
    PXRMsgElement *securityInfo() const;
    // Shows the sensor's text as it is: its markup is not ours to render.
    static void showPlainText(QLabel *label, const char *utf8);
    // The field's file; nothing after the error box.
    std::optional<QByteArray> readField(const QLineEdit *field, const QString &error);
    // A new child of the parent holding the bytes.
    static void addContent(PXRMsgElement *parent, const char *child, const QByteArray &bytes);
    // Reads the field's file into a new child of the parent; false after the error box.
    bool addFile(PXRMsgElement *parent, const char *child, const QLineEdit *field, const QString &error);
    // Writes the request as a message file for its owner alone; false after the error box.
    bool saveRequest(const ConfigRequest &request, const QString &path);

    // The fields of the files to send and the choice between them, as the opening shows them:
    // a path remembered from an earlier opening is no wish to send its file again.
    void keepFileState(const QList<QLineEdit *> &fields, const QAbstractButton *choice);
    // Whether the operator changed those fields or that choice, or picked a file, since then.
    bool filesGiven() const;
    // Asks for a file for the field, starting at its path, and remembers it under the key.
    void pickFile(QLineEdit *field, AppSettings::SecurityPath key, const QString &filter);

private:
    QStringList fileState() const;

    AppSettings::SecurityPath m_savedFileKey;
    QList<QLineEdit *> m_fileFields;
    const QAbstractButton *m_fileChoice = nullptr;
    QStringList m_fileStateAtOpening;
    bool m_filePicked = false;
};
