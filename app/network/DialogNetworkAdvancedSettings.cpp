// The Wi-Fi, VLAN and route settings of the sensor's network.
#include "DialogNetworkAdvancedSettings.h"
#include "ui_DialogNetworkAdvancedSettings.h"

#include "ConfigNode.h"
#include "ConfigRequest.h"
#include "DialogNetworkRoute.h"
#include "DialogNetworkScanWifi.h"
#include "IpAddressCheck.h"
#include "Model.h"
#include "MsgManager.h"
#include "PXRMessage.h"
#include "PXRPrivateToolBox.h"
#include "ZyADTreeWidgetItem.h"
#include "ZyDialogs.h"
#include "ZyModalRunner.h"

#include <QHash>
#include <QLabel>

#include <cstring>
#include <optional>
#include <utility>

namespace {

// The check state toggled there and back, so that the group sets its controls as it holds them.
void resyncSwitch(QGroupBox *group)
{
    const bool checked = group->isChecked();
    group->setChecked(!checked);
    group->setChecked(checked);
}

void showGroup(QWidget *group, bool shown)
{
    group->setVisible(shown);
    group->setEnabled(shown);
}

// Written while its group is usable: the sensor has that part.
std::function<bool()> whileEnabled(const QWidget *group)
{
    return [group] { return group->isEnabled(); };
}

// Usable as the operator meets it: enabled, and checked for a switch group.
bool switchedOn(const QGroupBox *group)
{
    return group->isEnabled() && group->isChecked();
}

// On a row of the sensor's list: the route's place in the list the rows stand on.
constexpr int kHeldRole = Qt::UserRole + 1;

// A route's texts are shown whole up to this width (the add row's in French among them).
constexpr int kWidestColumn = 250;

} // namespace

DialogNetworkAdvancedSettings::DialogNetworkAdvancedSettings(QWidget *parent,
                                                             std::function<void()> prepareForDisconnect)
    : Dialog_Settings(parent, SettingsAddress::section({"network"}), tr("Configuration")),
      ui(new Ui::DialogNetworkAdvancedSettings), m_prepareForDisconnect(std::move(prepareForDisconnect))
{
    ui->setupUi(this);
    connectButtons();
    ui->treeRoutes->initAD({tr("Destination"), tr("Interface"), tr("Gateway")}, true, tr("Add route..."));
    ui->treeRoutes->sortByColumn(0, Qt::AscendingOrder);
    connect(ui->treeRoutes, &ZyADTreeWidget::signalAdd, this, &DialogNetworkAdvancedSettings::onAddRoute);
    connect(ui->treeRoutes, &ZyADTreeWidget::signalDel, this, &DialogNetworkAdvancedSettings::onDelRoute);
    for (const Vlan &vlan : vlans())
        bindVlan(vlan);
    bindWifi();
    const ConfigNode network = ConfigNode::root(model->config()).child("network");
    loadRoutes(network.child("routes"));
    binding.load(network.get());
    if (!network)
        showElement(nullptr);
    connect(model, &Model::signalConfigReceived, this, &DialogNetworkAdvancedSettings::followRoutes);
}

DialogNetworkAdvancedSettings::~DialogNetworkAdvancedSettings() = default;

int DialogNetworkAdvancedSettings::exec(bool *changed)
{
    m_changed = changed;
    return Dialog_Settings::exec();
}

QList<DialogNetworkAdvancedSettings::Vlan> DialogNetworkAdvancedSettings::vlans() const
{
    return {{ui->groupVLAN1,
             ui->spinIdVLAN1,
             {ui->txtIpAddressVLAN1, ui->txtMaskVLAN1, ui->txtGatewayVLAN1, "VLAN1"},
             "interfaceVLAN1",
             0},
            {ui->groupVLAN2,
             ui->spinIdVLAN2,
             {ui->txtIpAddressVLAN2, ui->txtMaskVLAN2, ui->txtGatewayVLAN2, "VLAN2"},
             "interfaceVLAN2",
             1}};
}

void DialogNetworkAdvancedSettings::bindAddresses(SettingsBinding &binding, const AddressFields &fields)
{
    const struct {
        QLineEdit *edit;
        const char *attribute;
    } rows[] = {{fields.address, "ipAddress"}, {fields.mask, "ipMask"}, {fields.gateway, "ipGateway"}};
    for (const auto &row : rows)
        binding.text(row.edit, row.attribute).sends([edit = row.edit](const SettingsBinding::Entry &) {
            return addressToSend(edit);
        });
}

// Switched off, its controls are out of reach: the switch alone is sent.
void DialogNetworkAdvancedSettings::bindVlan(const Vlan &vlan)
{
    SettingsBinding &interface = binding.child(vlan.element, SettingsBinding::Made::Always)
                                     .heldIn(vlan.group)
                                     .writtenWhen(whileEnabled(vlan.group))
                                     .loads([group = vlan.group](const ConfigNode &element) {
                                         if (element)
                                             resyncSwitch(group);
                                     });
    interface.flag(vlan.group, "enable");
    interface.number(vlan.id, "idVLAN");
    bindAddresses(interface, vlan.fields);
    m_vlanBindings.at(std::size_t(vlan.index)) = &interface;
}

// The mode first: its change clears what the other attributes then fill. Switched off, the
// interface's own attributes alone are sent; on, those of its mode too.
void DialogNetworkAdvancedSettings::bindWifi()
{
    SettingsBinding &wifi = binding.child("interfaceWifi", SettingsBinding::Made::Always)
                                .heldIn(ui->groupWifi)
                                .writtenWhen(whileEnabled(ui->groupWifi))
                                .loads([this](const ConfigNode &element) { loadWifi(element); });
    wifi.flag(ui->groupWifi, "enable");
    wifi.choice(ui->comboMode, "mode").keepsUnlisted();
    wifi.text(ui->txtKeyphrase, "keyphrase");
    wifi.text(ui->txtSsid, "ssid");
    const auto inMode = [this](const char *mode) {
        return [this, mode] { return ui->groupWifi->isChecked() && wifiMode() == mode; };
    };
    SettingsBinding &accessPoint = wifi.child("accessPoint").writtenWhen(inMode("accessPoint"));
    accessPoint.choice(ui->comboZone, "zone").keepsUnlisted();
    accessPoint.number(ui->spinChannel, "channel");
    accessPoint.flag(ui->chkBroadcastSsid, "broadcastSsid");
    accessPoint.choice(ui->comboEncryption, "encryption").keepsUnlisted();
    SettingsBinding &client = wifi.child("client").writtenWhen(inMode("client"));
    client.flag(ui->checkDhcp, "dhcp");
    bindAddresses(client, wifiFields());
    m_wifiBinding = &wifi;
    m_clientBinding = &client;
}

DialogNetworkAdvancedSettings::AddressFields DialogNetworkAdvancedSettings::wifiFields() const
{
    return {ui->txtIpAddressWifi, ui->txtMaskWifi, ui->txtGatewayWifi, "Wifi"};
}

void DialogNetworkAdvancedSettings::loadRoutes(const ConfigNode &routes)
{
    const RouteList::Reading reading = RouteList::read(routes, &m_routesHeld);
    if (reading == RouteList::Reading::Missing) {
        ui->treeRoutes->setItemsEnabled(false);
        return;
    }
    QList<ZyADTreeWidgetItem *> rows;
    for (int i = 0; i < int(m_routesHeld.size()); ++i)
        rows.append(routeRow(m_routesHeld[i].route, i));
    ui->treeRoutes->addItems(rows);
    m_routesFollowed = true;
    if (reading == RouteList::Reading::SharedIds)
        lockRoutes();
}

// The sensor matches the routes sent by id: with an id repeated, what is sent for one route would
// land on another.
void DialogNetworkAdvancedSettings::lockRoutes()
{
    m_routesFollowed = false;
    ui->treeRoutes->setItemsEnabled(false);
    auto *note = new QLabel(
        tr("Several routes have the same id: the sensor cannot tell them apart, so the routes cannot be changed here."),
        ui->groupRoutes);
    note->setObjectName(QStringLiteral("labelSharedId"));
    note->setWordWrap(true);
    ui->routesLayout->addWidget(note);
}

void DialogNetworkAdvancedSettings::followRoutes()
{
    if (!m_routesFollowed)
        return;
    QList<RouteList::Held> now;
    const RouteList::Reading reading =
        RouteList::read(ConfigNode::root(model->config()).path({"network", "routes"}), &now);
    // Gone with the connection, the list stays as the operator has it.
    if (reading == RouteList::Reading::Missing || now == m_routesHeld)
        return;
    if (reading == RouteList::Reading::SharedIds) {
        lockRoutes();
        return;
    }
    showFollowed(now);
    m_routesHeld = std::move(now);
}

QList<RouteList::Row> DialogNetworkAdvancedSettings::routeRows(QList<ZyADTreeWidgetItem *> *items) const
{
    QList<RouteList::Row> rows;
    for (int i = 0; i < ui->treeRoutes->topLevelItemCount(); ++i) {
        auto *item = static_cast<ZyADTreeWidgetItem *>(ui->treeRoutes->topLevelItem(i));
        if (item->rowType() == ZyADTreeWidgetItem::AddRow)
            continue;
        const QVariant held = item->data(0, kHeldRole);
        items->append(item);
        rows.append({held.isValid() ? held.toInt() : RouteList::kAdded, {item->text(0), item->text(1), item->text(2)}});
    }
    return rows;
}

void DialogNetworkAdvancedSettings::showFollowed(const QList<RouteList::Held> &now)
{
    QList<ZyADTreeWidgetItem *> items;
    const RouteList::Followed followed = RouteList::follow(m_routesHeld, now, routeRows(&items));
    // Sorted once, when every row is in.
    ZyADTreeWidget *tree = ui->treeRoutes;
    const bool sorted = tree->isSortingEnabled();
    tree->setSortingEnabled(false);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const int route = followed.rows[i];
        if (route == RouteList::kGone)
            delete items[i];
        else if (route != RouteList::kAdded)
            showRoute(items[i], now[route].route, route);
    }
    QList<ZyADTreeWidgetItem *> added;
    for (const int route : followed.added)
        added.append(routeRow(now[route].route, route));
    tree->addItems(added);
    tree->setSortingEnabled(sorted);
}

ZyADTreeWidgetItem *DialogNetworkAdvancedSettings::routeRow(const RouteList::Route &route, std::optional<int> held)
{
    auto *item = new ZyADTreeWidgetItem(false, ZyADTreeWidgetItem::RemovableRow, route.destination);
    showRoute(item, route, held);
    return item;
}

void DialogNetworkAdvancedSettings::showRoute(ZyADTreeWidgetItem *item, const RouteList::Route &route,
                                              std::optional<int> held)
{
    item->setText(0, route.destination);
    item->setText(1, route.interface);
    item->setText(2, route.gateway);
    if (held)
        item->setData(0, kHeldRole, *held);
}

void DialogNetworkAdvancedSettings::loadWifi(const ConfigNode &wifi)
{
    if (!wifi)
        return;
    // Scanning needs a sensor already working as a client.
    if (const char *mode = wifi.raw("mode"))
        ui->btnScanWifi->setEnabled(std::strcmp(mode, "client") == 0);
    resyncSwitch(ui->groupWifi);
    applyClientAddressRule();
}

QByteArray DialogNetworkAdvancedSettings::wifiMode() const
{
    return m_wifiBinding->entry("mode")->controlValue().value_or(QByteArray());
}

void DialogNetworkAdvancedSettings::on_comboMode_currentIndexChanged(int)
{
    ui->txtSsid->clear();
    ui->txtKeyphrase->clear();
    ui->comboEncryption->setValue("none");
    // By the value, whatever its place in the sensor's list.
    const QByteArray mode = ui->comboMode->currentValue();
    showGroup(ui->groupWifiClient, mode == "client");
    showGroup(ui->groupWifiAccessPoint, mode == "accessPoint");
    applyClientAddressRule();
}

void DialogNetworkAdvancedSettings::on_checkDhcp_toggled(bool)
{
    applyClientAddressRule();
}

void DialogNetworkAdvancedSettings::applyClientAddressRule()
{
    const bool usable = !ui->checkDhcp->isChecked() && ui->groupWifiClient->isEnabled();
    const struct {
        QLineEdit *field;
        QLabel *label;
        const char *attribute;
    } rows[] = {{ui->txtIpAddressWifi, ui->labelIpAddressWifi, "ipAddress"},
                {ui->txtMaskWifi, ui->labelMaskWifi, "ipMask"},
                {ui->txtGatewayWifi, ui->labelGatewayWifi, "ipGateway"}};
    for (const auto &row : rows) {
        row.label->setEnabled(usable);
        // A field the sensor lacks stays out of reach whatever the mode.
        row.field->setEnabled(usable && m_clientBinding != nullptr && m_clientBinding->present(row.attribute));
    }
}

void DialogNetworkAdvancedSettings::onAddRoute(ZyADTreeWidgetItem *)
{
    DialogNetworkRoute route(this);
    if (ZyModalRunner::exec(&route) != QDialog::Accepted)
        return;
    ui->treeRoutes->addItem(routeRow({route.destination(), route.interfaceName(), route.gateway()}));
    m_routesEdited = true;
}

void DialogNetworkAdvancedSettings::onDelRoute(ZyADTreeWidgetItem *item)
{
    if (item == nullptr)
        return;
    delete item;
    m_routesEdited = true;
}

void DialogNetworkAdvancedSettings::on_btnScanWifi_clicked()
{
    const PXRMessage request = pxrMsgWithRoot("scanWifiNetworks");
    const PXRMessage answer(MsgManager::sendRequest(request.get()));
    if (answer == nullptr || PXRPToolIsAnswer(answer.get())) {
        MsgManager::checkAnswer(this, tr("Scan wifi"), answer.get());
        return;
    }
    QString ssid;
    DialogNetworkScanWifi list(this);
    if (list.exec(&ssid, answer.get()) == QDialog::Accepted)
        ui->txtSsid->setText(ssid);
}

bool DialogNetworkAdvancedSettings::checkFields(const AddressFields &fields)
{
    const struct {
        QLineEdit *edit;
        bool emptyAccepted;
        const char *message;
    } checks[] = {
        {fields.address, false, QT_TR_NOOP("%1 : Invalid IP address.")},
        {fields.mask, false, QT_TR_NOOP("%1 : Invalid IP mask.")},
        {fields.gateway, true, QT_TR_NOOP("%1 : Invalid gateway.")},
    };
    QString cleaned;
    for (const auto &check : checks) {
        // A field the sensor lacks is neither sent nor checked.
        if (check.edit->isEnabled() && !checkIpAddress(check.edit, &cleaned, check.emptyAccepted)) {
            ZyDialogs::information(this, tr(check.message).arg(QLatin1String(fields.prefix)));
            return false;
        }
    }
    return true;
}

bool DialogNetworkAdvancedSettings::inputAccepted()
{
    const QList<Vlan> all = vlans();
    for (const Vlan &vlan : all)
        if (switchedOn(vlan.group) && !checkFields(vlan.fields))
            return false;
    if (switchedOn(ui->groupWifi) && ui->comboMode->currentValue() == "client" && !ui->checkDhcp->isChecked() &&
        !checkFields(wifiFields()))
        return false;
    // The ids as they are sent: one the spin box cannot show goes as read.
    const auto idOf = [this](int index) {
        return m_vlanBindings.at(std::size_t(index))->entry("idVLAN")->controlValue();
    };
    if (switchedOn(all[0].group) && switchedOn(all[1].group) && idOf(0) == idOf(1)) {
        ZyDialogs::information(this, tr("The 2 VLANs can't have the same ID"));
        return false;
    }
    return true;
}

// Measured once shown: the view sizes its rows only then.
void DialogNetworkAdvancedSettings::showEvent(QShowEvent *event)
{
    Dialog_Settings::showEvent(event);
    if (!std::exchange(m_routesFitted, true))
        ui->treeRoutes->fitColumns(kWidestColumn);
}

std::optional<ConfigRequest> DialogNetworkAdvancedSettings::settingsRequest()
{
    followRoutes();
    return Dialog_Settings::settingsRequest();
}

bool DialogNetworkAdvancedSettings::writeSettings(const ConfigElement &network) const
{
    // Left as read, the switches too: nothing to ask of the sensor.
    if (!edited())
        return true;
    writeRoutes(network);
    binding.write(network);
    return true;
}

bool DialogNetworkAdvancedSettings::readyToSend(const ConfigRequest &)
{
    // What goes back as read changes nothing: the connection stays.
    if (!edited())
        return true;
    if (m_changed != nullptr)
        *m_changed = true;
    if (m_prepareForDisconnect)
        m_prepareForDisconnect();
    return true;
}

bool DialogNetworkAdvancedSettings::edited() const
{
    // A part the sensor lacks is out of reach and never sent.
    for (const Vlan &vlan : vlans())
        if (vlan.group->isEnabled() && m_vlanBindings.at(std::size_t(vlan.index))->anyTouched())
            return true;
    return (m_routesEdited && ui->treeRoutes->isEnabled()) ||
           (ui->groupWifi->isEnabled() && m_wifiBinding->anyTouched());
}

void DialogNetworkAdvancedSettings::writeRoutes(const ConfigElement &network) const
{
    // Untouched, the routes stay as the sensor holds them, ids and size included.
    if (!ui->treeRoutes->isEnabled() || !m_routesEdited)
        return;
    // The rows follow the sensor's list: the list goes as shown, numbered in the order shown.
    const ConfigElement routes = network.path({{"routes"}}).settled();
    routes.set("size", unsigned(ui->treeRoutes->topLevelItemCount() - 1));
    // The sensor keeps a route left out: one it holds under its number as shown need not go.
    QHash<QByteArray, const RouteList::Route *> held;
    for (const RouteList::Held &each : m_routesHeld)
        if (each.whole)
            held.insert(each.id, &each.route);
    unsigned id = 0;
    for (int row = 0; row < ui->treeRoutes->topLevelItemCount(); ++row) {
        const auto *item = static_cast<ZyADTreeWidgetItem *>(ui->treeRoutes->topLevelItem(row));
        if (item->rowType() == ZyADTreeWidgetItem::AddRow)
            continue;
        const QByteArray number = QByteArray::number(id++);
        const RouteList::Route shown{item->text(0), item->text(1), item->text(2)};
        const auto same = held.constFind(number);
        if (same != held.cend() && **same == shown)
            continue;
        // Numbers not yet written: each route is new to the request.
        routes.add({"route", number})
            .set("destination", shown.destination)
            .set("interface", shown.interface)
            .set("gateway", shown.gateway);
    }
}
