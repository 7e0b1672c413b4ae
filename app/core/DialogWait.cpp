// The small dialog of both waits: for the sensor connection, where TLS problems may be accepted
// or the wait cancelled, and for a slow request, which it only shows.
#include "DialogWait.h"
#include "ui_DialogWait.h"

#include "Sensor.h"
#include "ZyModalRunner.h"
#include "ZyPlainText.h"

#include <QCloseEvent>

namespace {
// The interval of the poll that watches the connection state and TLS errors while the connecting
// wait runs.
const int kPollMs = 100;
// This mask covers the nine low bits, one for each line in sslErrorText. Any bit above it is
// folded into kOtherError.
const quint32 kKnownErrors = 0x1FF;
// This is the bit of the last line, which stands for every error outside the mask.
const quint32 kOtherError = 0x100;
} // namespace

DialogWait::DialogWait(QWidget *parent) : QDialog(parent), ui(new Ui::DialogWait)
{
    ui->setupUi(this);
    ui->labelMessage->clear();
    ui->btnIgnoreSSLErrors->hide();
    // A customised frame with only the title hint asks for no close button, and closeEvent refuses
    // closing anyway.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &DialogWait::onTimerTimeout);
}

DialogWait::~DialogWait()
{
    delete ui;
}

int DialogWait::execConnecting(Sensor *sensor)
{
    m_sensor = sensor;
    ZyPlainText::show(ui->labelMessage, tr("Connecting to sensor %1:%2.").arg(sensor->address()).arg(sensor->port()));
    if (parentWidget() != nullptr)
        setWindowTitle(parentWidget()->windowTitle());
    showWaitingLook(true);
    // When the sensor is already connected, the call returns 1 without running the dialog or its
    // timer.
    if (sensor->isConnected())
        return 1;
    m_timer.start();
    // The run ends through the poll's accept or reject, or through Cancel or Escape; only Accepted
    // maps to 1.
    const int result = ZyModalRunner::exec(this);
    // Escape ends the run without passing through Cancel.
    m_timer.stop();
    return result == QDialog::Accepted ? 1 : 0;
}

void DialogWait::showSendingRequest()
{
    // The dialog is shown without a modal run or the poll, so nothing in this class ends it.
    ui->labelMessage->setText(tr("Sending request, please wait..."));
    showWaitingLook(false);
    // Without its buttons the dialog needs no more height than its text and bar.
    resize(width(), sizeHint().height());
    show();
}

QString DialogWait::sslErrorText(quint32 errors)
{
    const QString lines[] = {
        tr("\n   Unable to get Certificate revocation list (CRL)"),
        tr("\n   Certificate is not yet valid"),
        tr("\n   Certificate has expired"),
        tr("\n   One certification in the certification chain is auto signed"),
        tr("\n   Certification chain is too long"),
        tr("\n   Certificate has been revoked"),
        tr("\n   Invalid Certificate Authority"),
        tr("\n   Certificate was not issued for this address"),
        tr("\n   Certificate could not be verified"),
    };
    // Example: errors 0x203 have bit 9 outside the mask, so 0x100 is added. Bits 0, 1 and 8 then
    // give the CRL, not-yet-valid and could-not-be-verified lines.
    if ((errors & ~kKnownErrors) != 0)
        errors |= kOtherError;
    QString text = tr("Unable to connect : SSL errors");
    for (int bit = 0; bit < int(std::size(lines)); ++bit) {
        if ((errors & (1u << bit)) != 0)
            text += lines[bit];
    }
    return text;
}

void DialogWait::onTimerTimeout()
{
    PXR *handle = m_sensor != nullptr ? m_sensor->handle() : nullptr;
    // A sensor disconnected under the wait can never connect: the wait ends as cancelled.
    if (m_sensor != nullptr && handle == nullptr) {
        m_timer.stop();
        reject();
        return;
    }
    if (handle != nullptr) {
        const quint32 errors = PXRGetSSLErrors(handle);
        // Once every error is ignored, nothing changes on screen. Otherwise the bar gives way to
        // the error text and the Ignore button, and the connection test below still runs on every
        // tick.
        if (errors != 0 && PXRGetIgnoreSSLErrors(handle) != PXR_SSL_ERROR_ALL) {
            ZyPlainText::show(ui->labelMessage, sslErrorText(errors));
            ui->labelPleaseWait->hide();
            ui->progressBar->hide();
            ui->btnIgnoreSSLErrors->show();
        }
    }
    if (m_sensor != nullptr && m_sensor->isConnected()) {
        m_timer.stop();
        // accept ends the run in execConnecting, which then returns 1.
        accept();
    }
}

void DialogWait::on_buttonBox_rejected()
{
    m_timer.stop();
    reject();
}

void DialogWait::setMessage(QString strMessage)
{
    ZyPlainText::show(ui->labelMessage, strMessage);
}

void DialogWait::on_btnIgnoreSSLErrors_clicked()
{
    if (m_sensor != nullptr && m_sensor->handle() != nullptr)
        PXRSetIgnoreSSLErrors(m_sensor->handle(), PXR_SSL_ERROR_ALL);
    showWaitingLook(true);
}

void DialogWait::closeEvent(QCloseEvent *event)
{
    // Every close request is refused, so the dialog ends only through accept or reject.
    event->ignore();
}

void DialogWait::showWaitingLook(bool withCancel)
{
    ui->labelPleaseWait->show();
    ui->progressBar->show();
    // showSendingRequest passes false, so a slow request offers no Cancel. Every call also hides
    // the Ignore button until the poll finds errors again.
    ui->lineBeforeButtonBox->setVisible(withCancel);
    ui->buttonBox->setVisible(withCancel);
    ui->btnIgnoreSSLErrors->hide();
}
