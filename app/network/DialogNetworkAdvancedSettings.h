// The parts of the sensor's network the main network dialog leaves out: the Wi-Fi interface as
// client or access point, two 802.1Q VLAN interfaces and the static routes. Its OK changes the
// network, so it sets the opener's changed flag and readies the window for the loss.
#pragma once

#include "Dialog_Settings.h"
#include "RouteList.h"
#include "SettingsBinding.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class DialogNetworkAdvancedSettings;
}

class ConfigNode;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class ZyADTreeWidgetItem;

class DialogNetworkAdvancedSettings : public Dialog_Settings
{
    Q_OBJECT

public:
    // prepareForDisconnect readies the window for the loss a sent change brings.
    explicit DialogNetworkAdvancedSettings(QWidget *parent, std::function<void()> prepareForDisconnect = {});
    ~DialogNetworkAdvancedSettings() override;

    using Dialog_Settings::exec;
    // Runs the dialog; an OK that sends sets the flag, which is never cleared here.
    int exec(bool *changed);

protected:
    void showEvent(QShowEvent *event) override;
    bool inputAccepted() override;
    // The routes follow what the sensor holds now before they are written.
    std::optional<ConfigRequest> settingsRequest() override;
    bool writeSettings(const ConfigElement &network) const override;
    // The sensor may drop the connection as soon as it takes the change.
    bool readyToSend(const ConfigRequest &request) override;

private slots:
    void on_btnScanWifi_clicked();
    void on_comboMode_currentIndexChanged(int index);
    void on_checkDhcp_toggled(bool checked);
    void onAddRoute(ZyADTreeWidgetItem *item);
    void onDelRoute(ZyADTreeWidgetItem *item);
    // The rows the operator left show the sensor's routes as they are now; the operator's adds
    // and deletes stay.
    void followRoutes();

private:
    // An interface's address fields with the start of their messages ("VLAN1", "Wifi").
    struct AddressFields {
        QLineEdit *address;
        QLineEdit *mask;
        QLineEdit *gateway;
        const char *prefix;
    };
    struct Vlan {
        QGroupBox *group;
        QSpinBox *id;
        AddressFields fields;
        const char *element;
        int index;
    };

    QList<Vlan> vlans() const;
    AddressFields wifiFields() const;
    void bindVlan(const Vlan &vlan);
    void bindWifi();
    // The address fields, each sent as the address check cleans it once changed.
    static void bindAddresses(SettingsBinding &binding, const AddressFields &fields);
    void loadRoutes(const ConfigNode &routes);
    void lockRoutes();
    // A row showing the route; one of the sensor's list knows its place there.
    static ZyADTreeWidgetItem *routeRow(const RouteList::Route &route, std::optional<int> held = std::nullopt);
    static void showRoute(ZyADTreeWidgetItem *item, const RouteList::Route &route, std::optional<int> held);
    // The rows as the list holds them, with their items.
    QList<RouteList::Row> routeRows(QList<ZyADTreeWidgetItem *> *items) const;
    // The rows over the sensor's routes as they are now.
    void showFollowed(const QList<RouteList::Held> &now);
    void loadWifi(const ConfigNode &wifi);
    void applyClientAddressRule();
    // The mode the request carries: the one chosen, or untouched the one read.
    QByteArray wifiMode() const;

    // Whether the operator changed anything since the opening.
    bool edited() const;
    bool checkFields(const AddressFields &fields);
    void writeRoutes(const ConfigElement &network) const;

    std::unique_ptr<Ui::DialogNetworkAdvancedSettings> ui;
    bool *m_changed = nullptr;
    std::function<void()> m_prepareForDisconnect;
    bool m_routesEdited = false;
    // The sensor's routes the rows stand on, while the list follows them.
    QList<RouteList::Held> m_routesHeld;
    bool m_routesFollowed = false;
    bool m_routesFitted = false;
    // Children of the base's binding of the network element.
    std::array<const SettingsBinding *, 2> m_vlanBindings{};
    const SettingsBinding *m_wifiBinding = nullptr;
    const SettingsBinding *m_clientBinding = nullptr;
};
