// The page shown while no sensor is connected: the sensors heard on the network, the address,
// port, options and secured choices, and the Connect button that hands them to the main window.
#include "WidgetConnect.h"
#include "ui_WidgetConnect.h"

#include "AppSettings.h"
#include "CommandLineSensor.h"
#include "ConfigNode.h"
#include "DialogCertificate.h"
#include "MainWindowResources.h"
#include "ZyDialogs.h"
#include "PXRDiscoverTreeWidget.h"
#include "PXRQt.h"
#include "ZyModalRunner.h"
#include "ZyStylesheet.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QSettings>

namespace {

// QSettings keys read for the client certificate: whether to use one, the certificate value and
// its key value.
const char *const kUseCertificateKey = "GUI/useCertificateConnect";
const char *const kCertificateKey = "GUI/certificateConnect";
const char *const kKeyKey = "GUI/keyConnect";
// Legacy sensors' own ports, which need no option when a sensor announces them.
constexpr uint kLegacyCommandPort = 11011;
// A discovered commandPort or timePort equal to these ports is left out of the options. Any other
// value is written as an option.
constexpr uint kLegacyTimePort = 10000;

// Parses discovery text as an unsigned decimal after trimming spaces. " 8080 " gives 8080; text
// that is not a number gives 0.
uint decimal(const char *text)
{
    return QByteArray(text).trimmed().toUInt();
}

} // namespace

// Pressing Return in the address field connects just like the button. The read-only connect button
// is hidden from the start.
WidgetConnect::WidgetConnect(QWidget *parent) : QWidget(parent), ui(new Ui::WidgetConnect)
{
    loadMainWindowResources();
    ui->setupUi(this);
    QObject::connect(ui->txtSensorAddress, &QLineEdit::returnPressed, this, &WidgetConnect::on_btnConnect_clicked);
    ui->spinPort->setStyleSheet(ZyStylesheet::spinBox());
    ui->btnConnectReadOnly->hide();

    AppSettings settings;
    ui->checkSecured->setChecked(settings.securedConnection());
    ui->checkIgnoreSSLErrors->setChecked(settings.ignoreSSLErrors());
    // The box may not have changed, so its slot may not have run.
    on_checkSecured_stateChanged(ui->checkSecured->checkState());
}

// The secured choice is saved when the page is destroyed. ui is owned here and deleted last.
WidgetConnect::~WidgetConnect()
{
    AppSettings().setLastSensorSecured(ui->checkSecured->isChecked());
    delete ui;
}

// The tree is emptied before it is bound to the new discover object.
void WidgetConnect::setDiscover(PXRDiscover *discover)
{
    ui->treeDiscover->clear();
    ui->treeDiscover->init(discover);
    ui->treeDiscover->setAlternatingRowColors(false);
    ui->treeDiscover->header()->setStretchLastSection(true);
}

// uPlainPort and uSecuredPort both stay remembered. The spin box shows the one matching the
// secured box, so toggling the box swaps the port without losing either.
void WidgetConnect::showPortOfMode()
{
    ui->spinPort->setValue(ui->checkSecured->isChecked() ? uSecuredPort : uPlainPort);
}

// The field shows the stored certificate only while use is enabled in the settings; otherwise it
// is emptied.
void WidgetConnect::refreshCertificateField()
{
    const QSettings settings;
    ui->txtCertificate->setText(
        settings.value(kUseCertificateKey, false).toBool() ? settings.value(kCertificateKey).toString() : QString());
}

void WidgetConnect::setLastSensor(const QString &address, quint16 port, quint16 portSSL, const QString &options)
{
    uPlainPort = port;
    uSecuredPort = portSSL;
    ui->txtSensorAddress->setText(address.trimmed());
    showPortOfMode();
    ui->txtOptions->setText(options.trimmed());
}

// The secured and ignore choices are saved even when the address is empty and nothing is emitted.
// The spin box value replaces only the current mode's port: if secured with 443 shown, the plain
// port is kept and 443 is saved as the SSL port. Certificate settings are read anew on every call.
void WidgetConnect::connectToSensor()
{
    const QString address = ui->txtSensorAddress->text().trimmed();
    const QString options = ui->txtOptions->text().trimmed();
    const quint16 port = quint16(ui->spinPort->value());
    const bool secured = ui->checkSecured->isChecked();
    const bool ignore = ui->checkIgnoreSSLErrors->isChecked();
    const QSettings certificates;
    const bool useCertificate = certificates.value(kUseCertificateKey, false).toBool();
    const QString certificate = certificates.value(kCertificateKey).toString();
    const QString key = certificates.value(kKeyKey).toString();

    AppSettings settings;
    settings.setSecuredConnection(secured);
    settings.setIgnoreSSLErrors(ignore);
    if (address.isEmpty()) {
        ZyDialogs::information(this, tr("Please enter an IP address to connect to"));
        return;
    }
    if (secured)
        settings.setLastSensor(address, uPlainPort, port, options);
    else
        settings.setLastSensor(address, port, uSecuredPort, options);
    emit connect(address, port, options, secured, ignore, useCertificate, certificate, key);
}

void WidgetConnect::on_btnConnect_clicked()
{
    connectToSensor();
}

void WidgetConnect::on_btnConnectReadOnly_clicked()
{
    connectToSensor();
}

// Does nothing while the page is hidden. The fields and both ports are reset before reading the
// item, so an attribute the sensor lacks shows the default instead of the previous sensor's value.
// A port of 0 or unparsable text falls back to the default plain port. Options are joined by ';',
// e.g. commandPort=12000;timePort=10001.
void WidgetConnect::on_treeDiscover_itemClicked(QTreeWidgetItem *current, int)
{
    if (!isVisible())
        return;
    ui->txtSensorAddress->clear();
    ui->txtOptions->clear();
    uPlainPort = CommandLineSensor::kDefaultPort;
    uSecuredPort = CommandLineSensor::kDefaultSecuredPort;
    showPortOfMode();

    PXRMsg *message = PXRDiscoverTreeWidget::sensorMessage(current);
    if (message == nullptr)
        return;
    pxrMsgLog(message, nullptr);
    const ConfigNode root = ConfigNode::root(message);
    if (const char *address = root.raw("ipAddress"))
        ui->txtSensorAddress->setText(QString::fromUtf8(address));
    if (const char *port = root.raw("port"))
        uPlainPort = decimal(port) == 0 ? CommandLineSensor::kDefaultPort : quint16(decimal(port));
    if (const char *portSSL = root.raw("portSSL"))
        uSecuredPort = quint16(decimal(portSSL));
    QString options;
    if (const char *commandPort = root.raw("commandPort"); commandPort && decimal(commandPort) != kLegacyCommandPort)
        options += QStringLiteral("commandPort=") + QString::fromUtf8(commandPort);
    if (const char *timePort = root.raw("timePort"); timePort && decimal(timePort) != kLegacyTimePort)
        options += (options.isEmpty() ? QString() : QStringLiteral(";")) + QStringLiteral("timePort=") +
                   QString::fromUtf8(timePort);
    ui->txtOptions->setText(options);
    showPortOfMode();
}

// Connects with whatever the fields hold at that moment; the item is not read here.
void WidgetConnect::on_treeDiscover_itemDoubleClicked(QTreeWidgetItem *, int)
{
    connectToSensor();
}

void WidgetConnect::on_btnOptionHelp_clicked()
{
    QMessageBox box(QMessageBox::Information, tr("Options"),
                    tr("Enter here the connect options you need. You can for example set specific ports for KGV "
                       "sensors.\nExample:\ncommandPort=11011;timePort=10000"),
                    QMessageBox::Ok, this);
    ZyModalRunner::exec(&box);
}

// The SSL-error and certificate controls matter only when secured. Turning secured on re-reads the
// certificate from settings; turning it off clears the field.
void WidgetConnect::on_checkSecured_stateChanged(int)
{
    const bool secured = ui->checkSecured->isChecked();
    showPortOfMode();
    ui->checkIgnoreSSLErrors->setEnabled(secured);
    ui->txtCertificate->setEnabled(secured);
    ui->btnCertificate->setEnabled(secured);
    if (secured)
        refreshCertificateField();
    else
        ui->txtCertificate->clear();
}

// The field is refreshed from settings after the dialog closes, whatever the dialog returned.
void WidgetConnect::on_btnCertificate_clicked()
{
    DialogCertificate dialog(this);
    ZyModalRunner::exec(&dialog);
    refreshCertificateField();
}
