// One unicast discovery client of the sensor as the operator types it.
#include "UnicastClient.h"

#include "ConfigElement.h"

#include <algorithm>

namespace {

// The port given to an entry that has no port part at all.
constexpr const char *kDiscoveryPort = "22022";

} // namespace

QString UnicastClient::textOf(PXRMsgElement *client)
{
    const char *address = PXRMsgElementAttributeValue(client, "address");
    // Without an address the text is empty, even when the element has a port.
    if (address == nullptr)
        return QString();
    QString text = QString::fromLatin1(address);
    const char *port = PXRMsgElementAttributeValue(client, "port");
    // An empty port attribute counts as none: the bare address comes back.
    if (port == nullptr || *port == '\0')
        return text;
    // Without brackets the port would read as the last group of an IPv6 address.
    if (text.contains(QLatin1Char(':')))
        text = QLatin1Char('[') + text + QLatin1Char(']');
    // For example, address "fe80::1" and port "8080" give "[fe80::1]:8080".
    return text + QLatin1Char(':') + QString::fromLatin1(port);
}

std::optional<UnicastClient> UnicastClient::fromEntry(const QString &entry)
{
    if (entry.isEmpty())
        return std::nullopt;
    QString address = entry;
    std::optional<QString> port;
    // "[fe80::1]:8080" gives "fe80::1" and "8080". "[fe80::1]" has no port part and gets the
    // discovery port. "[fe80::1]x" and "[fe80::1" are refused.
    if (entry.startsWith(QLatin1Char('['))) {
        const qsizetype close = entry.indexOf(QLatin1Char(']'));
        const QString rest = close < 0 ? QString() : entry.mid(close + 1);
        if (close < 0 || (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':'))))
            return std::nullopt;
        address = entry.mid(1, close - 1);
        if (!rest.isEmpty())
            port = rest.mid(1);
    } else if (entry.count(QLatin1Char(':')) == 1) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        address = entry.left(colon);
        port = entry.mid(colon + 1);
    }
    UnicastClient client{address.toLatin1(), port.value_or(QString()).toLatin1()};
    // Only an entry with no port part gets the default. "host:" keeps an empty port, so none is
    // written, and ":80" gives an empty address with port 80.
    if (!port && !client.address.isEmpty())
        client.port = kDiscoveryPort;
    return client;
}

bool UnicastClient::portValid() const
{
    // An empty port is valid because writeTo then leaves the attribute out.
    if (port.isEmpty())
        return true;
    // Digits only: the sensor takes the text as it stands.
    if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    bool ok = false;
    // The digit check leaves toUInt only overflow to refuse. "0" fails the range, and "065535"
    // passes and is written as typed.
    const uint value = port.toUInt(&ok, 10);
    return ok && value >= 1 && value <= 65535;
}

void UnicastClient::writeTo(const ConfigElement &parent, const char *name) const
{
    const ConfigElement client = parent.path({{name}});
    // The address is written even when empty, so an entry such as ":80" still yields an element.
    client.set("address", address.constData());
    if (!port.isEmpty())
        client.set("port", port.constData());
}
