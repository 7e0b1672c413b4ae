// The wired network of the sensor and the change of its addresses or ports.
#include "DialogNetworkSettings.h"
#include "ui_DialogNetworkSettings.h"

#include "ConfigNode.h"
#include "ConfigRequest.h"
#include "DialogDNSServers.h"
#include "DialogNetworkAdvancedSettings.h"
#include "DialogNTPServers.h"
#include "DialogUnicastDiscoverClients.h"
#include "IpAddressCheck.h"
#include "Model.h"
#include "UnicastClient.h"
#include "WidgetComboDoc.h"
#include "ZyDialogs.h"
#include "ZyPlainText.h"

#include <QCheckBox>
#include <QSpinBox>

#include <cstdlib>

namespace {

// Style sheets for the summary labels: red when an empty list is a fault, black otherwise.
const char *const kBlack = "color: rgb(0, 0, 0)";
const char *const kRed = "color: rgb(255, 0, 0)";
// Used by the reset link and by readFyb when the sensor reports port 0.
constexpr int kDefaultFybPort = 10001;

// The attribute's leading decimal number; 0 when it does not start with one.
int leadingNumberRead(const SettingsBinding &binding, const char *attribute)
{
    // atoi reads only the leading digits: "8080x" gives 8080, and "" or a missing entry gives 0.
    const SettingsBinding::Entry *entry = binding.entry(attribute);
    return entry != nullptr ? std::atoi(entry->read().constData()) : 0;
}

// The entries that are set, or the text for none, in red when none is a fault.
void showSummary(QLabel *label, const QStringList &entries, const QString &none, bool noneIsFault)
{
    // removeAll(QString()) also drops empty strings, so {"a", "", "b"} shows "a, b", and an
    // all-empty list shows the none text.
    QStringList defined = entries;
    defined.removeAll(QString());
    ZyPlainText::show(label, defined.isEmpty() ? none : defined.join(QStringLiteral(", ")));
    // Without noneIsFault the style sheet is left alone, so the unicast label keeps the style it
    // already has.
    if (noneIsFault)
        label->setStyleSheet(QLatin1String(defined.isEmpty() ? kRed : kBlack));
}

} // namespace

DialogNetworkSettings::DialogNetworkSettings(QWidget *parent, std::function<void()> prepareForDisconnect)
    : Dialog_Settings(parent, SettingsAddress::section({"network"}), tr("Configuration")),
      ui(new Ui::DialogNetworkSettings), m_prepareForDisconnect(std::move(prepareForDisconnect))
{
    // The form must exist before any binding below, since each binding takes its widgets from ui.
    ui->setupUi(this);
    m_network.setSchemaPath(docPath);
    m_network.choice(ui->comboSecuriryProfile, "securityProfile");
    bindPorts();
    // The NTP list is always written when present, unlike the DNS list below.
    bindServerList("ntp", ui->groupNTP, &m_ntp, &DialogNetworkSettings::updateNTPLabel);
    // In DHCP mode the lease gives the DNS servers.
    bindServerList("dns", ui->groupDNS, &m_dns, &DialogNetworkSettings::updateDNSLabel).writtenWhen([this] {
        return !ui->btnDHCP->isChecked();
    });
    // The unicast element is written only when the operator changed the list, and through the
    // dialog's own read and write methods.
    m_network.child("unicastDiscover", SettingsBinding::Made::WhenRead)
        .heldIn(ui->groupUnicast)
        .writtenWhen([this] { return m_unicastEdited; })
        .loads([this](const ConfigNode &unicast) { readUnicastClients(unicast); })
        .writes([this](const ConfigElement &unicast) { writeUnicastClients(unicast); });
    // The interface is bound after every other child, which keeps it last in m_network.
    bindInterface();
    displayConfig();
    // The snapshot is taken after the load, so on_btnAdvanced compares only what the operator
    // changed.
    m_openingState = formState();
}

DialogNetworkSettings::~DialogNetworkSettings() = default;

// Each group of ports shown and sent only when the sensor has its element.
void DialogNetworkSettings::bindPorts()
{
    SettingsBinding &fyb = m_network.child("fyb", SettingsBinding::Made::WhenRead)
                               .heldIn(ui->groupFYBPort)
                               .loads([this](const ConfigNode &element) { readFyb(element); });
    fyb.number(ui->spinFYBPort, "port");
    fyb.number(ui->spinFYBSecuredPort, "portSsl").with(ui->labelFYBSecuredPort);
    fyb.flag(ui->checkEnableNonSecure, "enableUnsecuredConnections");
    SettingsBinding &kgv = m_network.child("kgv", SettingsBinding::Made::WhenRead).heldIn(ui->groupKGVPort);
    kgv.number(ui->spinKGVCommandPort, "commandPort").with(ui->labelKGVCommandPort);
    kgv.number(ui->spinKGVStreamingPort, "port").with(ui->labelKGVStreamingPort);
    kgv.number(ui->spinKGVTimePort, "timePort").with(ui->labelKGVTimePort);
    SettingsBinding &hxdq = m_network.child("hxdq", SettingsBinding::Made::WhenRead).heldIn(ui->groupHXDQ);
    hxdq.flag(ui->checkEnableNonSecureHXDQ, "enableHttp");
    hxdq.number(ui->spinHTTPPort, "httpPort");
    hxdq.flag(ui->checkEnableSecureHXDQ, "enableHttps");
    hxdq.number(ui->spinHTTPSPort, "httpsPort");
    SettingsBinding &rtsp = m_network.child("rtsp", SettingsBinding::Made::WhenRead).heldIn(ui->groupRTSP);
    rtsp.flag(ui->checkRTSP, "enabled");
    rtsp.number(ui->spinRTSPPort, "port").with(ui->labelRTSPPort);
    // Kept for readFyb and portsChanged, which compare the values read with the spin boxes.
    m_fyb = &fyb;
    m_kgv = &kgv;
}

// A static set of addresses may be typed where the sensor in DHCP mode reports none; the
// broadcast address only where it has one. Addressed as read: an interface without id is the
// only one.
void DialogNetworkSettings::bindInterface()
{
    SettingsBinding &interface =
        m_network.child("interface", SettingsBinding::Made::Always).loads([this](const ConfigNode &element) {
            readInterface(element);
        });
    interface.flag(ui->btnDHCP, "dhcp").settableWhenAbsent();
    const struct {
        QLineEdit *edit;
        QLabel *label;
        const char *attribute;
    } rows[] = {{ui->txtIpAddress, ui->labelIpAddress, "ipAddress"},
                {ui->txtMask, ui->labelMask, "ipMask"},
                {ui->txtBroadcast, ui->labelBroadcast, "broadcast"},
                {ui->txtGateway, ui->labelGateway, "ipGateway"}};
    for (const auto &row : rows) {
        const bool broadcast = row.edit == ui->txtBroadcast;
        SettingsBinding::Entry &entry =
            interface.text(row.edit, row.attribute, broadcast ? SettingsBinding::Show : SettingsBinding::Enable)
                .with(row.label)
                .sends([edit = row.edit](const SettingsBinding::Entry &) { return addressToSend(edit); });
        if (!broadcast)
            entry.settableWhenAbsent();
    }
    m_interface = &interface;
}

SettingsBinding &DialogNetworkSettings::bindServerList(const char *name, QGroupBox *group, QStringList *list,
                                                       void (DialogNetworkSettings::*update)())
{
    return m_network.child(name, SettingsBinding::Made::WhenRead)
        .heldIn(group)
        .loads([this, name, list, update](const ConfigNode &element) {
            // A missing element leaves the list and its label as they were.
            if (!element)
                return;
            list->clear();
            // Exactly three slots are read: for "ntp" these are ntp0, ntp1 and ntp2.
            for (int i = 0; i < 3; ++i)
                list->append(element.text((name + QByteArray::number(i)).constData()));
            (this->*update)();
        })
        .writes([this, name, list](const ConfigElement &element) { writeServerList(element, name, *list); });
}

// As read: an entry the sensor added since was not shown and is not sent.
ConfigNode DialogNetworkSettings::keptNetworkChild(const char *name) const
{
    // The path is taken from readConfig(), not from model->config(), which displayConfig loads
    // from.
    return ConfigNode::root(readConfig()).path({"network", name});
}

void DialogNetworkSettings::displayConfig()
{
    const ConfigNode network = ConfigNode::root(model->config()).child("network");
    m_network.load(network.get());
    // Without the interface nothing of the form comes from the sensor: nothing can be sent.
    showElement(m_interface->found() ? network.get() : nullptr);
    // A fresh load clears the edit flag, so the unicast list is written only after a new edit.
    m_unicastEdited = false;
    // The advanced button is shown only when the sensor has routes or a VLAN interface to edit.
    ui->btnAdvanced->setVisible(network.child("routes") || network.child("interfaceVLAN1") ||
                                network.child("interfaceVLAN2"));
}

void DialogNetworkSettings::readInterface(const ConfigNode &interface)
{
    // Without an interface element the DHCP and static buttons keep their current state.
    if (!interface)
        return;
    // Kept for computeChanged: leaving DHCP mode, or entering it, counts as a change.
    m_dhcpRead = interface.flag("dhcp");
    ui->btnDHCP->setChecked(m_dhcpRead);
    ui->btnStaticIP->setChecked(!m_dhcpRead);
    // The addresses of a lease are not static ones: the operator gives those himself.
    if (m_dhcpRead)
        for (QLineEdit *edit : {ui->txtIpAddress, ui->txtMask, ui->txtBroadcast, ui->txtGateway})
            edit->clear();
    // This also refreshes the DNS label, which depends on the mode.
    setStaticMode(!m_dhcpRead);
}

void DialogNetworkSettings::readFyb(const ConfigNode &fyb)
{
    if (!fyb)
        return;
    // A port of 0 stands for the default one, which OK then sends.
    if (m_fyb->present("port") && leadingNumberRead(*m_fyb, "port") == 0)
        ui->spinFYBPort->setValue(kDefaultFybPort);
    // Older sensors write the switch as a number.
    if (m_fyb->present("enableUnsecuredConnections") && leadingNumberRead(*m_fyb, "enableUnsecuredConnections") != 0)
        ui->checkEnableNonSecure->setChecked(true);
    // Taken after the numeric correction above, so portsChanged compares with the corrected value.
    // It stays true when there is no fyb element.
    m_nonSecureRead = ui->checkEnableNonSecure->isChecked();
}

void DialogNetworkSettings::readUnicastClients(const ConfigNode &unicast)
{
    if (!unicast)
        return;
    m_clients.clear();
    // Four slots, client0 to client3; the copy in m_clientsRead serves both edit detection and
    // clientAsRead.
    for (int i = 0; i < 4; ++i)
        m_clients.append(UnicastClient::textOf(unicast.child("client" + QByteArray::number(i)).get()));
    m_clientsRead = m_clients;
    updateUnicastDiscoverLabel();
}

void DialogNetworkSettings::setStaticMode(bool isStatic)
{
    // The DNS group is disabled along with the addresses, because in DHCP mode the lease gives the
    // DNS servers.
    const QList<QWidget *> staticWidgets = {ui->labelIpAddress, ui->txtIpAddress,   ui->labelMask,
                                            ui->txtMask,        ui->labelBroadcast, ui->txtBroadcast,
                                            ui->labelGateway,   ui->txtGateway,     ui->groupDNS};
    for (QWidget *widget : staticWidgets)
        widget->setEnabled(isStatic);
    updateDNSLabel();
}

void DialogNetworkSettings::on_btnDHCP_clicked(bool checked)
{
    setStaticMode(!checked);
}

void DialogNetworkSettings::on_btnStaticIP_clicked(bool checked)
{
    setStaticMode(checked);
}

void DialogNetworkSettings::updateDNSLabel()
{
    // In DHCP mode the label shows a fixed text in black, whatever the list holds.
    if (ui->btnDHCP->isChecked()) {
        ui->labelDNS->setStyleSheet(QLatin1String(kBlack));
        ui->labelDNS->setText(tr("DNS servers are set by the DHCP configuration"));
        return;
    }
    showSummary(ui->labelDNS, m_dns, tr("No DNS server defined, the sensor won't be able to access to named servers"),
                true);
}

void DialogNetworkSettings::updateNTPLabel()
{
    showSummary(ui->labelNTP, m_ntp, tr("No NTP server defined, the sensor's clock won't be on time"), true);
}

void DialogNetworkSettings::updateUnicastDiscoverLabel()
{
    showSummary(ui->labelUnicastDiscover, m_clients, tr("No unicast discover client defined"), false);
}

void DialogNetworkSettings::on_labelResetFYBPort_linkActivated()
{
    // The reset links only set the spin boxes; nothing is sent until OK, as with a typed value.
    ui->spinFYBPort->setValue(kDefaultFybPort);
    ui->spinFYBSecuredPort->setValue(12001);
}

void DialogNetworkSettings::on_labelResetKGVPort_linkActivated()
{
    ui->spinKGVCommandPort->setValue(11011);
    ui->spinKGVStreamingPort->setValue(10001);
    ui->spinKGVTimePort->setValue(10000);
}

void DialogNetworkSettings::on_labelResetHXDQPort_linkActivated()
{
    ui->spinHTTPPort->setValue(80);
    ui->spinHTTPSPort->setValue(443);
}

void DialogNetworkSettings::on_labelDNSEdit_linkActivated()
{
    DialogDNSServers editor(this);
    editor.exec(&m_dns);
    // The label is refreshed whatever the editor's result, so it always shows m_dns as it now
    // stands.
    updateDNSLabel();
}

void DialogNetworkSettings::on_labelNTPEdit_linkActivated()
{
    DialogNTPServers editor(this);
    editor.exec(&m_ntp);
    updateNTPLabel();
}

void DialogNetworkSettings::on_labelUnicastDiscoverEdit_linkActivated()
{
    DialogUnicastDiscoverClients editor(this);
    // A rejected editor leaves m_unicastEdited as it was.
    if (editor.exec(&m_clients) != QDialog::Accepted)
        return;
    // Accepted as read, or put back as read, the list asks nothing of the sensor.
    m_unicastEdited = m_clients != m_clientsRead;
    updateUnicastDiscoverLabel();
}

QStringList DialogNetworkSettings::formState() const
{
    // The form's own controls only: not those of the documentation panel.
    QStringList state;
    // Both snapshots are built in the same order: line edits, spin boxes, checkable buttons, the
    // combo, then the lists. This lets a plain list comparison spot any edit.
    for (const QLineEdit *edit : findChildren<QLineEdit *>())
        if (edit->window() == this)
            state << edit->text();
    for (const QSpinBox *spin : findChildren<QSpinBox *>())
        if (spin->window() == this)
            state << QString::number(spin->value());
    for (const QAbstractButton *button : findChildren<QAbstractButton *>())
        if (button->window() == this && button->isCheckable())
            state << QString::number(int(button->isChecked()));
    state << QString::fromUtf8(ui->comboSecuriryProfile->currentValue());
    // The three lists are appended, so an edit that only changed DNS, NTP or unicast entries still
    // counts.
    return state + m_ntp + m_dns + m_clients;
}

void DialogNetworkSettings::on_btnAdvanced_clicked()
{
    // The advanced dialog's OK closes this one without sending what was edited here.
    if (formState() != m_openingState &&
        ZyDialogs::question(this, QMessageBox::Question,
                            tr("The changes made in this dialog will not be sent if you open the advanced "
                               "parameters. Open them anyway?")) != QMessageBox::Yes)
        return;
    DialogNetworkAdvancedSettings advanced(this, m_prepareForDisconnect);
    // m_changed is handed over and overwritten by the advanced dialog, so networkChanged reports
    // its outcome.
    const int result = advanced.exec(&m_changed);
    // The advanced dialog readies the window whenever it sets the flag.
    m_disconnectPrepared = m_disconnectPrepared || m_changed;
    // Accepting here closes this dialog too, with m_changed as the advanced dialog left it.
    if (result == QDialog::Accepted)
        accept();
}

bool DialogNetworkSettings::checkAddresses(Addresses *checked)
{
    const struct {
        QLineEdit *edit;
        // A pointer to a member of Addresses: each row names the field its cleaned text goes into.
        QString Addresses::*cleaned;
        bool emptyAccepted;
        const char *message;
    } fields[] = {
        {ui->txtIpAddress, &Addresses::address, false, QT_TR_NOOP("Invalid IP address.")},
        {ui->txtMask, &Addresses::mask, false, QT_TR_NOOP("Invalid subnet mask.")},
        {ui->txtBroadcast, &Addresses::broadcast, false, QT_TR_NOOP("Invalid broadcast address.")},
        {ui->txtGateway, &Addresses::gateway, true, QT_TR_NOOP("Invalid gateway.")},
    };
    for (const auto &field : fields) {
        // A hidden field is neither checked nor filled, so its member in Addresses stays empty.
        if (field.edit->isHidden())
            continue;
        // The first failing field shows its message and stops the check, leaving later fields
        // unfilled. Only the gateway may be empty.
        if (!checkIpAddress(field.edit, &(checked->*field.cleaned), field.emptyAccepted)) {
            // QT_TR_NOOP only marks the text; tr translates it here at run time.
            ZyDialogs::information(this, tr(field.message));
            return false;
        }
    }
    return true;
}

bool DialogNetworkSettings::checkUnicastPorts()
{
    const ConfigNode kept = keptNetworkChild("unicastDiscover");
    // A hidden group or an unedited list asks for no check.
    if (ui->groupUnicast->isHidden() || !m_unicastEdited)
        return true;
    for (qsizetype i = 0; i < m_clients.size(); ++i) {
        // Only slots the sensor held and that the operator changed are checked;
        // writeUnicastClients sends nothing else.
        if (!kept.child(("client" + QByteArray::number(i)).constData()) || clientAsRead(i))
            continue;
        const std::optional<UnicastClient> client = UnicastClient::fromEntry(m_clients.at(i));
        // An empty entry passes; non-empty text that fromEntry cannot parse is refused.
        if (!client && !m_clients.at(i).isEmpty()) {
            ZyDialogs::information(
                this,
                tr("Unicast discover client %1 : an IPv6 address with a port is written [address]:port.").arg(i + 1));
            return false;
        }
        // A parsed client must also have a port from 1 to 65535, as the message says.
        if (client && !client->portValid()) {
            ZyDialogs::information(
                this, tr("Unicast discover client %1 : the port must be a number from 1 to 65535.").arg(i + 1));
            return false;
        }
    }
    return true;
}

bool DialogNetworkSettings::portsChanged() const
{
    const struct {
        const QSpinBox *spin;
        const SettingsBinding &binding;
        const char *attribute;
    } ports[] = {
        {ui->spinFYBPort, *m_fyb, "port"},
        {ui->spinFYBSecuredPort, *m_fyb, "portSsl"},
        {ui->spinKGVCommandPort, *m_kgv, "commandPort"},
        {ui->spinKGVStreamingPort, *m_kgv, "port"},
        {ui->spinKGVTimePort, *m_kgv, "timePort"},
    };
    // An untouched port goes back as read, even one the spin box cannot show.
    for (const auto &port : ports)
        if (port.spin->isEnabled() && port.binding.entry(port.attribute)->touched() &&
            port.spin->value() != leadingNumberRead(port.binding, port.attribute))
            return true;
    // The non-secure switch is compared with the value noted by readFyb, and only while it is
    // enabled.
    return ui->checkEnableNonSecure->isEnabled() && ui->checkEnableNonSecure->isChecked() != m_nonSecureRead;
}

bool DialogNetworkSettings::computeChanged(const Addresses &addresses) const
{
    // In DHCP mode the addresses do not matter. If the sensor read DHCP and only NTP was edited,
    // the result is false.
    if (ui->btnDHCP->isChecked())
        return !m_dhcpRead || portsChanged();
    const auto read = [this](const char *attribute) {
        return QString::fromLatin1(m_interface->entry(attribute)->read());
    };
    return m_dhcpRead || addresses.address != read("ipAddress") || addresses.mask != read("ipMask") ||
           addresses.broadcast != read("broadcast") || addresses.gateway != read("ipGateway") || portsChanged();
}

void DialogNetworkSettings::prepareForDisconnect()
{
    // The callback is optional, but the flag is set either way.
    if (m_prepareForDisconnect)
        m_prepareForDisconnect();
    m_disconnectPrepared = true;
}

bool DialogNetworkSettings::inputAccepted()
{
    Addresses addresses;
    const bool isStatic = !ui->btnDHCP->isChecked();
    // m_changed is updated only when every check passes; a refused input leaves it as it was.
    if ((isStatic && !checkAddresses(&addresses)) || !checkUnicastPorts())
        return false;
    m_changed = computeChanged(addresses);
    return true;
}

bool DialogNetworkSettings::readyToSend(const ConfigRequest &)
{
    // Only a change that ends the connection readies the window; the send goes ahead either way.
    if (m_changed)
        prepareForDisconnect();
    return true;
}

bool DialogNetworkSettings::writeSettings(const ConfigElement &network) const
{
    // The bound children are written, including those with custom writers such as the server lists
    // and unicast clients.
    m_network.write(network);
    return true;
}

void DialogNetworkSettings::writeServerList(const ConfigElement &target, const char *name,
                                            const QStringList &list) const
{
    const ConfigNode kept = keptNetworkChild(name);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QByteArray attribute = name + QByteArray::number(i);
        // Only attributes the sensor held are written: if it held ntp0 and ntp1 only, the third
        // entry is dropped.
        if (kept.has(attribute.constData()))
            target.set(attribute.constData(), list.at(i));
    }
}

// An entry the operator left goes back as the sensor holds it, unchecked: a client without port
// or on a port the form would refuse too.
bool DialogNetworkSettings::clientAsRead(qsizetype index) const
{
    // An index beyond the read list is never as read; the read list holds four entries once the
    // element is read.
    return index < m_clientsRead.size() && m_clients.at(index) == m_clientsRead.at(index);
}

void DialogNetworkSettings::writeUnicastClients(const ConfigElement &target) const
{
    const ConfigNode kept = keptNetworkChild("unicastDiscover");
    for (qsizetype i = 0; i < m_clients.size(); ++i) {
        const QByteArray name = "client" + QByteArray::number(i);
        const ConfigNode read = kept.child(name.constData());
        // A slot the sensor did not hold is skipped, as in checkUnicastPorts.
        if (!read)
            continue;
        if (clientAsRead(i))
            target.addCopy(read.get());
        else if (const std::optional<UnicastClient> client = UnicastClient::fromEntry(m_clients.at(i)))
            client->writeTo(target, name.constData());
    }
}
