// The editor of one HTTP push server: its switch, URL, public certificate, message filter and
// time-out, written back as the sensor reported them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <memory>

#include "PXR.h"

namespace Ui {
class WidgetHttpPushServerSettings;
}

class WidgetHttpPushServerSettings : public QWidget
{
    Q_OBJECT

public:
    WidgetHttpPushServerSettings(quint32 id, QWidget *parent);
    ~WidgetHttpPushServerSettings() override;

    quint32 id() const { return m_id; }

    // Shows the server and remembers which of its attributes the sensor has.
    void readConfig(PXRMsgElement *server);
    // Writes the id and the attributes read into an empty server element, and the certificate
    // when the server had one or the operator gave one.
    void writeConfig(PXRMsgElement *server) const;
    // Another server has this one's id: shown, but neither editable nor sent, since the sensor
    // would take it for the first of them.
    void lockSharedId();
    bool idShared() const { return m_idShared; }
    // Whether the form holds anything else than it showed when read, or a certificate loaded from a
    // file (which becomes what the form shows).
    bool touched() const;
    // True when the server may be sent: a switched-on server needs a valid URL, and an operator
    // who accepts a certificate over plain HTTP.
    bool validate();

private slots:
    void on_toolButtonCertificate_clicked();
    void on_toolButtonFilter_clicked();

private:
    QString serverText(const QString &text) const;

    std::unique_ptr<Ui::WidgetHttpPushServerSettings> ui;
    quint32 m_id;
    // The id as the sensor wrote it, sent back unchanged.
    QByteArray m_idRead;
    // A text as the sensor wrote it and as the form showed it: sent byte for byte while the
    // operator leaves it as shown (a form rewrites line ends and numbers).
    struct KeptText {
        QByteArray read;
        QString shown;
        QByteArray toSend(const QString &now) const { return now == shown ? read : now.toUtf8(); }
    };
    void showCertificate(const QByteArray &pem);

    bool m_idShared = false;
    bool m_hasEnable = false;
    bool m_hasUrl = false;
    bool m_hasCertificate = false;
    bool m_hasFilter = false;
    bool m_hasTimeout = false;
    bool m_certificateLoaded = false;
    QByteArray m_enableRead;
    bool m_enableShown = false;
    KeptText m_url;
    KeptText m_certificate;
    KeptText m_filter;
    KeptText m_timeout;
};
