// The routes a sensor counts, and a list of them kept in step with the sensor's changes.
#include "RouteList.h"

#include "ConfigNode.h"

#include <QHash>

#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

using Key = std::pair<QString, QString>;

Key keyOf(const RouteList::Route &route)
{
    return {route.destination, route.interface};
}

// The places of the routes of one key, namesakes taken in their order.
struct Places {
    QList<int> places;
    qsizetype next = 0;

    int take() { return next < places.size() ? places[next++] : -1; }
};

int takeFrom(QHash<Key, Places> &places, const Key &key)
{
    const auto found = places.find(key);
    return found != places.end() ? found->take() : -1;
}

QString shown(const ConfigNode &route, const char *attribute, const QString &missing)
{
    return route.has(attribute) ? route.text(attribute) : missing;
}

} // namespace

RouteList::Reading RouteList::read(const ConfigNode &routes, QList<Held> *held)
{
    held->clear();
    if (!routes)
        return Reading::Missing;
    const char *sizeText = routes.raw("size");
    const int size = sizeText != nullptr ? std::atoi(sizeText) : 0;
    const std::unordered_map<std::string, int> idCounts = routes.idCounts("route");
    bool shared = false;
    for (const ConfigNode &route : routes.children("route")) {
        const char *id = route.raw("id");
        if (id == nullptr || std::atoi(id) >= size)
            continue;
        shared = shared || idCounts.at(ConfigNode::idKey(id)) > 1;
        held->append({QByteArray(id),
                      {shown(route, "destination", QStringLiteral("??")),
                       shown(route, "interface", QStringLiteral("interface")), route.text("gateway")},
                      route.has("destination") && route.has("interface") && route.has("gateway")});
    }
    return shared ? Reading::SharedIds : Reading::Read;
}

RouteList::Followed RouteList::follow(const QList<Held> &before, const QList<Held> &now, const QList<Row> &rows)
{
    QHash<Key, Places> unpaired;
    for (int i = 0; i < int(before.size()); ++i)
        unpaired[keyOf(before[i].route)].places.append(i);
    // Each route of now paired with the one it was before; the others are new.
    QList<int> nowOf(before.size(), kGone);
    QList<bool> taken(now.size(), false);
    QHash<Key, Places> fresh;
    for (int i = 0; i < int(now.size()); ++i) {
        const Key key = keyOf(now[i].route);
        const int was = takeFrom(unpaired, key);
        if (was >= 0) {
            nowOf[was] = i;
            // Shown by its row, or deleted by the operator: not new either way.
            taken[i] = true;
        } else {
            fresh[key].places.append(i);
        }
    }
    Followed followed;
    followed.rows.reserve(rows.size());
    for (const Row &row : rows) {
        if (row.route != kAdded) {
            followed.rows.append(row.route >= 0 && row.route < nowOf.size() ? nowOf[row.route] : kGone);
            continue;
        }
        followed.rows.append(kAdded);
        // Both sides added it: it comes once, as the operator entered it.
        const int alike = takeFrom(fresh, keyOf(row.shown));
        if (alike >= 0)
            taken[alike] = true;
    }
    for (int i = 0; i < int(now.size()); ++i)
        if (!taken[i])
            followed.added.append(i);
    return followed;
}
