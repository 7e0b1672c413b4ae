// What a settings dialog sends: the operator's changes over what the sensor holds now.
#include "SettingsMerge.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

// Attributes and children that mean something only together, in whatever element holds them. A
// name ending in '#' stands for that start followed by digits (point1, point2...).
const std::initializer_list<std::initializer_list<const char *>> kTogether = {
    {"dhcp", "ipAddress", "ipMask", "broadcast", "ipGateway"},
    {"url", "certificate"},
    {"destination", "interface", "gateway"},
    // A zone: its rectangle, its corners, each corner's coordinates.
    {"x", "y", "width", "height"},
    {"point#"},
};

// The lists, by the names of the list and of its elements, whose elements the sensor keeps as
// they are when a request leaves them out: it matches each element sent by its id.
const std::initializer_list<std::pair<const char *, const char *>> kKeptWhenLeftOut = {
    {"routes", "route"},
    {"servers", "server"},
};

QByteArray contentOf(PXRMsgElement *element)
{
    const auto *data = static_cast<const char *>(PXRMsgElementContent(element));
    return data != nullptr ? QByteArray(data, qsizetype(PXRMsgElementContentSize(element))) : QByteArray();
}

// Compared in place: a long list compares every element.
bool sameContent(PXRMsgElement *one, PXRMsgElement *other)
{
    const uint32_t size = PXRMsgElementContentSize(one);
    return size == PXRMsgElementContentSize(other) &&
           (size == 0 || std::memcmp(PXRMsgElementContent(one), PXRMsgElementContent(other), size) == 0);
}

QList<QByteArray> attributeNames(PXRMsgElement *element)
{
    QList<QByteArray> names;
    for (uint32_t i = 0; i < PXRMsgElementAttributeCount(element); ++i)
        names.append(PXRMsgElementAttributeName(element, i));
    return names;
}

QList<PXRMsgElement *> childrenOf(PXRMsgElement *element)
{
    QList<PXRMsgElement *> children;
    for (PXRMsgElement *child = PXRMsgElementFirstChild(element, nullptr); child != nullptr;
         child = PXRMsgElementNextChild(element, child, nullptr))
        children.append(child);
    return children;
}

bool sameName(const QByteArray &name, const char *other)
{
    return PXRMsgStringEqual(name.constData(), other) != 0;
}

bool isMember(const char *member, const QByteArray &name)
{
    const qsizetype length = qsizetype(qstrlen(member));
    if (length == 0 || member[length - 1] != '#')
        return sameName(name, member);
    const QByteArray start(member, length - 1);
    const QByteArray digits = name.mid(start.size());
    return sameName(name.left(start.size()), start.constData()) && !digits.isEmpty() &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool inGroup(std::initializer_list<const char *> group, const QByteArray &name)
{
    return std::any_of(group.begin(), group.end(), [&](const char *member) { return isMember(member, name); });
}

// The names of the attributes and children the operator changed, ASCII case aside, kept so that
// a long list of changed namesakes costs one look-up per name asked about.
class Changed
{
public:
    void add(const QByteArray &name)
    {
        const QByteArray lower = name.toLower();
        if (m_names.contains(lower))
            return;
        m_names.insert(lower);
        qsizetype index = 0;
        for (std::initializer_list<const char *> group : kTogether) {
            if (inGroup(group, lower))
                m_inGroups[index].append(lower);
            ++index;
        }
    }

    bool contains(const QByteArray &name) const { return m_names.contains(name.toLower()); }

    // Going together with another one the operator changed: sent as the dialog shows it.
    bool together(const QByteArray &name) const
    {
        const QByteArray lower = name.toLower();
        qsizetype index = 0;
        for (std::initializer_list<const char *> group : kTogether) {
            const QList<QByteArray> &changed = m_inGroups[index++];
            if (inGroup(group, lower) &&
                std::any_of(changed.begin(), changed.end(), [&](const QByteArray &each) { return each != lower; }))
                return true;
        }
        return false;
    }

private:
    QSet<QByteArray> m_names;
    QList<QList<QByteArray>> m_inGroups = QList<QList<QByteArray>>(qsizetype(kTogether.size()));
};

bool holdsNothing(PXRMsgElement *element)
{
    const QList<QByteArray> names = attributeNames(element);
    return PXRMsgElementContentSize(element) == 0 && PXRMsgElementChildCount(element, nullptr) == 0 &&
           std::all_of(names.begin(), names.end(), [](const QByteArray &name) { return sameName(name, "id"); });
}

bool keptWhenLeftOut(PXRMsgElement *parent, PXRMsgElement *child)
{
    const QByteArray list = PXRMsgElementName(parent);
    const QByteArray name = PXRMsgElementName(child);
    return PXRMsgElementAttributeValue(child, "id") != nullptr &&
           std::any_of(kKeptWhenLeftOut.begin(), kKeptWhenLeftOut.end(),
                       [&](const auto &kept) { return sameName(list, kept.first) && sameName(name, kept.second); });
}

// One rebase, with what the request's elements stand for.
class Merge
{
public:
    explicit Merge(const ConfigOrigins &origins) : m_origins(origins) {}

    void rebase(PXRMsgElement *request, PXRMsgElement *read, PXRMsgElement *current) const;

private:
    static QByteArray key(const char *name, const char *id)
    {
        return QByteArray(name).toLower() + (id != nullptr ? '\1' + QByteArray(id).toLower() : QByteArray("\2"));
    }

    // The child of that name and id, ASCII case aside, or without an id the one of that rank
    // among its namesakes without id. The read and current trees stay as they are during a
    // merge: each element's children are indexed once, so that a long list costs no more per
    // element.
    PXRMsgElement *namesake(PXRMsgElement *other, const char *name, const char *id, int rank) const
    {
        if (other == nullptr)
            return nullptr;
        auto index = m_index.find(other);
        if (index == m_index.end()) {
            index = m_index.insert(other, {});
            for (PXRMsgElement *child : childrenOf(other))
                (*index)[key(PXRMsgElementName(child), PXRMsgElementAttributeValue(child, "id"))].append(child);
        }
        return index->value(key(name, id)).value(id != nullptr ? 0 : rank);
    }

    // The child of the other tree that the request's child lands on: the one of the same name and
    // id, or without an id the one of as many namesakes without id before it, as the library
    // takes it.
    PXRMsgElement *landsOn(PXRMsgElement *other, PXRMsgElement *requestParent, PXRMsgElement *child) const
    {
        const char *name = PXRMsgElementName(child);
        const char *id = PXRMsgElementAttributeValue(child, "id");
        const int rank = id == nullptr ? rankOf(requestParent, child) : 0;
        return namesake(other, name, id, rank);
    }

    // The child's rank among its namesakes without id in the request; each parent's children are
    // counted once, and counted again once the merge has removed some of them.
    int rankOf(PXRMsgElement *requestParent, PXRMsgElement *child) const
    {
        auto ranks = m_ranks.find(requestParent);
        if (ranks == m_ranks.end()) {
            ranks = m_ranks.insert(requestParent, {});
            QHash<QByteArray, int> counts;
            for (PXRMsgElement *each : childrenOf(requestParent))
                if (PXRMsgElementAttributeValue(each, "id") == nullptr)
                    ranks->insert(each, counts[QByteArray(PXRMsgElementName(each)).toLower()]++);
        }
        return ranks->value(child);
    }

    // The child of the other tree the request's child stands for: the one of the id as read that
    // its writer gave, else the one it lands on.
    PXRMsgElement *counterpart(PXRMsgElement *other, PXRMsgElement *requestParent, PXRMsgElement *child) const
    {
        const auto origin = m_origins.constFind(child);
        if (origin == m_origins.cend())
            return landsOn(other, requestParent, child);
        return origin->has_value() ? namesake(other, PXRMsgElementName(child), (*origin)->constData(), 0) : nullptr;
    }

    // Whether the other tree holds everything the request's element holds, as it holds it.
    bool holdsAsSent(PXRMsgElement *sent, PXRMsgElement *other) const
    {
        if (other == nullptr || !sameContent(sent, other))
            return false;
        for (uint32_t i = 0; i < PXRMsgElementAttributeCount(sent); ++i) {
            const char *name = PXRMsgElementAttributeName(sent, i);
            if (qstrcmp(PXRMsgElementAttributeValue(sent, name), PXRMsgElementAttributeValue(other, name)) != 0)
                return false;
        }
        const QList<PXRMsgElement *> children = childrenOf(sent);
        return std::all_of(children.begin(), children.end(),
                           [&](PXRMsgElement *child) { return holdsAsSent(child, counterpart(other, sent, child)); });
    }

    // The names of the attributes and children the operator changed: held otherwise than read.
    Changed changedNames(PXRMsgElement *request, PXRMsgElement *read) const
    {
        Changed changed;
        for (const QByteArray &name : attributeNames(request)) {
            const char *before = PXRMsgElementAttributeValue(read, name.constData());
            if (before == nullptr || qstrcmp(before, PXRMsgElementAttributeValue(request, name.constData())) != 0)
                changed.add(name);
        }
        for (PXRMsgElement *child : childrenOf(request))
            if (!holdsAsSent(child, counterpart(read, request, child)))
                changed.add(PXRMsgElementName(child));
        return changed;
    }

    const ConfigOrigins &m_origins;
    mutable QHash<PXRMsgElement *, QHash<QByteArray, QList<PXRMsgElement *>>> m_index;
    mutable QHash<PXRMsgElement *, QHash<PXRMsgElement *, int>> m_ranks;
};

} // namespace

void Merge::rebase(PXRMsgElement *request, PXRMsgElement *read, PXRMsgElement *current) const
{
    const Changed changed = changedNames(request, read);
    for (const QByteArray &name : attributeNames(request)) {
        if (sameName(name, "id") || changed.contains(name) || changed.together(name))
            continue;
        if (const char *now = PXRMsgElementAttributeValue(current, name.constData()))
            PXRMsgElementSetAttribute(request, name.constData(), now);
        else
            PXRMsgElementRemoveAttribute(request, name.constData());
    }
    if (read != nullptr && contentOf(request) == contentOf(read)) {
        const QByteArray now = contentOf(current);
        PXRMsgElementSetContentBinary(request, now.isEmpty() ? nullptr : now.constData(), uint32_t(now.size()));
    }
    // Each child paired before any leaves: a child without id is found by its rank.
    struct Paired {
        PXRMsgElement *child, *read, *current;
        // Where a list keeps what is left out: the element the sensor holds under the child's id.
        std::optional<PXRMsgElement *> held;
    };
    QList<Paired> children;
    for (PXRMsgElement *child : childrenOf(request))
        if (!changed.together(PXRMsgElementName(child)))
            children.append(
                {child, counterpart(read, request, child), counterpart(current, request, child),
                 keptWhenLeftOut(request, child) ? std::optional(landsOn(current, request, child)) : std::nullopt});
    for (const Paired &each : children) {
        const bool heldSomething = !holdsNothing(each.child);
        rebase(each.child, each.read, each.current);
        // Sent empty, an element the sensor no longer has would come back; sent as held, it
        // changes nothing.
        if ((heldSomething && holdsNothing(each.child)) || (each.held && holdsAsSent(each.child, *each.held))) {
            m_ranks.remove(each.child);
            PXRMsgElementDestroy(each.child);
        }
    }
    m_ranks.remove(request);
}

void SettingsMerge::rebase(PXRMsgElement *request, PXRMsgElement *read, PXRMsgElement *current,
                           const ConfigOrigins &origins)
{
    Merge(origins).rebase(request, read, current);
}
