// The wired network of the sensor: DHCP or static address, listening ports, HXDQ and RTSP, the
// security profile and the DNS, NTP and unicast discovery lists. A new address or port ends the
// connection: the dialog tells its opener through the change report and readies the window
// for the loss before it sends.
#pragma once

#include "Dialog_Settings.h"
#include "NetworkChangeReport.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class DialogNetworkSettings;
}

class ConfigNode;
class QGroupBox;
class QLineEdit;

class DialogNetworkSettings : public Dialog_Settings, public NetworkChangeReport
{
    Q_OBJECT

public:
    // prepareForDisconnect readies the window for the loss a sent change brings.
    explicit DialogNetworkSettings(QWidget *parent, std::function<void()> prepareForDisconnect = {});
    ~DialogNetworkSettings() override;

    bool networkChanged() const override { return m_changed; }
    bool disconnectPrepared() const override { return m_disconnectPrepared; }

private slots:
    void on_btnDHCP_clicked(bool checked);
    void on_btnStaticIP_clicked(bool checked);
    void on_labelResetFYBPort_linkActivated();
    void on_labelResetKGVPort_linkActivated();
    void on_labelResetHXDQPort_linkActivated();
    void on_labelDNSEdit_linkActivated();
    void on_labelNTPEdit_linkActivated();
    void on_labelUnicastDiscoverEdit_linkActivated();
    void on_btnAdvanced_clicked();

protected:
    // The checks, and whether the sending ends the connection.
    bool inputAccepted() override;
    bool writeSettings(const ConfigElement &network) const override;
    // A change that ends the connection readies the window for the loss first.
    bool readyToSend(const ConfigRequest &request) override;

private:
    // The addresses as OK sends them, once they passed the check.
    struct Addresses {
        QString address, mask, broadcast, gateway;
    };

    void bindPorts();
    void bindInterface();
    // A list of servers the sensor holds as attributes name0, name1... of the element of that name.
    SettingsBinding &bindServerList(const char *name, QGroupBox *group, QStringList *list,
                                    void (DialogNetworkSettings::*update)());
    void displayConfig();
    void readInterface(const ConfigNode &interface);
    void readFyb(const ConfigNode &fyb);
    void readUnicastClients(const ConfigNode &unicast);
    void setStaticMode(bool isStatic);
    void updateDNSLabel();
    void updateNTPLabel();
    void updateUnicastDiscoverLabel();
    // The operator's values, to tell whether anything was edited since the opening.
    QStringList formState() const;

    bool checkAddresses(Addresses *checked);
    bool checkUnicastPorts();
    bool computeChanged(const Addresses &addresses) const;
    bool portsChanged() const;
    void writeServerList(const ConfigElement &target, const char *name, const QStringList &list) const;
    void writeUnicastClients(const ConfigElement &target) const;
    bool clientAsRead(qsizetype index) const;
    ConfigNode keptNetworkChild(const char *name) const;
    // Readies the window for the loss of the connection, once per dialog.
    void prepareForDisconnect();

    std::unique_ptr<Ui::DialogNetworkSettings> ui;
    // The network element with its children; the interface last, as the sensor expects it.
    SettingsBinding m_network;
    const SettingsBinding *m_interface = nullptr;
    const SettingsBinding *m_fyb = nullptr;
    const SettingsBinding *m_kgv = nullptr;
    bool m_changed = false;
    bool m_disconnectPrepared = false;
    std::function<void()> m_prepareForDisconnect;
    bool m_dhcpRead = false;
    bool m_nonSecureRead = true;
    QStringList m_ntp;
    QStringList m_dns;
    QStringList m_clients;
    QStringList m_clientsRead;
    bool m_unicastEdited = false;
    QStringList m_openingState;
};
