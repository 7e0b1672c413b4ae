// What a settings dialog sends: the operator's changes over what the sensor holds now.
#include "SettingsMerge.h"

#include <QList>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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
    {"servers", "server"},
};

// Names and ids compare as the library compares them, ASCII case aside. A long list looks up
// every element: these neither copy nor allocate.
char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool sameName(std::string_view one, std::string_view other)
{
    return one.size() == other.size() && std::equal(one.begin(), one.end(), other.begin(),
                                                    [](char a, char b) { return asciiLower(a) == asciiLower(b); });
}

size_t hashOf(std::string_view text, size_t hash = 14695981039346656037ULL)
{
    for (char c : text)
        hash = (hash ^ uint8_t(asciiLower(c))) * 1099511628211ULL;
    return hash;
}

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return hashOf(name); }
};

struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view one, std::string_view other) const { return sameName(one, other); }
};

// Where the library finds a child: by name and id, or without id by its rank among its
// namesakes without id.
struct Place {
    std::string_view name;
    std::optional<std::string_view> id;
    int rank;
};

struct PlaceHash {
    size_t operator()(const Place &place) const
    {
        const size_t named = hashOf(place.name) * 31;
        return place.id ? hashOf(*place.id, named) : named ^ size_t(place.rank + 1);
    }
};

struct PlaceEqual {
    bool operator()(const Place &one, const Place &other) const
    {
        return one.rank == other.rank && one.id.has_value() == other.id.has_value() && sameName(one.name, other.name) &&
               (!one.id || sameName(*one.id, *other.id));
    }
};

std::optional<std::string_view> idOf(PXRMsgElement *element)
{
    const char *id = PXRMsgElementAttributeValue(element, "id");
    return id != nullptr ? std::optional<std::string_view>(id) : std::nullopt;
}

// Calls each(child, rank) for the children in order, rank counting the namesakes without id
// before a child without id (0 for a child with one).
template <typename Each>
void forChildren(PXRMsgElement *parent, Each each)
{
    std::unordered_map<std::string_view, int, NameHash, NameEqual> counts;
    for (PXRMsgElement *child = PXRMsgElementFirstChild(parent, nullptr); child != nullptr;
         child = PXRMsgElementNextChild(parent, child, nullptr))
        each(child, idOf(child) ? 0 : counts[PXRMsgElementName(child)]++);
}

// Compared in place: a long list compares every element.
bool sameContent(PXRMsgElement *one, PXRMsgElement *other)
{
    const uint32_t size = PXRMsgElementContentSize(one);
    return size == PXRMsgElementContentSize(other) &&
           (size == 0 || std::memcmp(PXRMsgElementContent(one), PXRMsgElementContent(other), size) == 0);
}

bool isMember(std::string_view member, std::string_view name)
{
    if (member.empty() || member.back() != '#')
        return sameName(name, member);
    const std::string_view start = member.substr(0, member.size() - 1);
    return name.size() > start.size() && sameName(name.substr(0, start.size()), start) &&
           std::all_of(name.begin() + qsizetype(start.size()), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool inGroup(std::initializer_list<const char *> group, std::string_view name)
{
    return std::any_of(group.begin(), group.end(), [&](const char *member) { return isMember(member, name); });
}

// The names of the attributes and children the operator changed, ASCII case aside, kept so that
// a long list of changed namesakes costs one look-up per name asked about.
class Changed
{
public:
    void add(std::string_view name)
    {
        if (!m_names.emplace(name).second)
            return;
        qsizetype index = 0;
        for (std::initializer_list<const char *> group : kTogether) {
            if (inGroup(group, name)) {
                m_inGroups.resize(kTogether.size());
                m_inGroups[size_t(index)].emplace_back(name);
            }
            ++index;
        }
    }

    bool contains(std::string_view name) const { return !m_names.empty() && m_names.find(name) != m_names.end(); }

    // Going together with another one the operator changed: sent as the dialog shows it.
    bool together(std::string_view name) const
    {
        if (m_inGroups.empty())
            return false;
        size_t index = 0;
        for (std::initializer_list<const char *> group : kTogether) {
            const std::vector<std::string> &changed = m_inGroups[index++];
            if (inGroup(group, name) && std::any_of(changed.begin(), changed.end(),
                                                    [&](const std::string &each) { return !sameName(each, name); }))
                return true;
        }
        return false;
    }

private:
    std::unordered_set<std::string, NameHash, NameEqual> m_names;
    std::vector<std::vector<std::string>> m_inGroups;
};

bool holdsNothing(PXRMsgElement *element)
{
    if (PXRMsgElementContentSize(element) != 0 || PXRMsgElementChildCount(element, nullptr) != 0)
        return false;
    for (uint32_t i = 0; i < PXRMsgElementAttributeCount(element); ++i)
        if (!sameName(PXRMsgElementAttributeName(element, i), "id"))
            return false;
    return true;
}

bool keptWhenLeftOut(PXRMsgElement *parent, PXRMsgElement *child)
{
    return idOf(child) && std::any_of(kKeptWhenLeftOut.begin(), kKeptWhenLeftOut.end(), [&](const auto &kept) {
               return sameName(PXRMsgElementName(parent), kept.first) &&
                      sameName(PXRMsgElementName(child), kept.second);
           });
}

// One rebase, with what the request's elements stand for.
class Merge
{
public:
    explicit Merge(const ConfigSettled &settled) : m_settled(settled) {}

    void rebase(PXRMsgElement *request, PXRMsgElement *read, PXRMsgElement *current);

private:
    using Children = std::unordered_map<Place, PXRMsgElement *, PlaceHash, PlaceEqual>;

    // The child of that name and id, ASCII case aside, or without an id the one of that rank
    // among its namesakes without id. The read and current trees stay as they are during a
    // merge: each element's children are indexed once, so that a long list costs no more per
    // element.
    PXRMsgElement *namesake(PXRMsgElement *other, const Place &place)
    {
        if (other == nullptr)
            return nullptr;
        const auto indexed = m_index.try_emplace(other);
        Children &children = indexed.first->second;
        if (indexed.second)
            forChildren(other, [&](PXRMsgElement *child, int rank) {
                children.try_emplace({PXRMsgElementName(child), idOf(child), rank}, child);
            });
        const auto found = children.find(place);
        return found != children.end() ? found->second : nullptr;
    }

    // The child of the other tree that the request's child lands on: the one of the same name and
    // id, or without an id the one of as many namesakes without id before it, as the library
    // takes it.
    PXRMsgElement *landsOn(PXRMsgElement *other, PXRMsgElement *child, int rank)
    {
        return namesake(other, {PXRMsgElementName(child), idOf(child), rank});
    }

    // Whether the other tree holds everything the request's element holds, as it holds it. Against
    // what was read, each level of the merge asks it of everything below: the answers are kept
    // in asRead until the element is rebased.
    bool holdsAsSent(PXRMsgElement *sent, PXRMsgElement *other,
                     std::unordered_map<PXRMsgElement *, bool> *asRead = nullptr)
    {
        if (asRead != nullptr)
            if (const auto known = asRead->find(sent); known != asRead->end())
                return known->second;
        bool holds = other != nullptr && sameContent(sent, other);
        for (uint32_t i = 0; holds && i < PXRMsgElementAttributeCount(sent); ++i) {
            const char *name = PXRMsgElementAttributeName(sent, i);
            holds = qstrcmp(PXRMsgElementAttributeValue(sent, name), PXRMsgElementAttributeValue(other, name)) == 0;
        }
        if (holds)
            forChildren(sent, [&](PXRMsgElement *child, int rank) {
                holds = holds && holdsAsSent(child, landsOn(other, child, rank), asRead);
            });
        if (asRead != nullptr)
            asRead->emplace(sent, holds);
        return holds;
    }

    // The names of the attributes and children the operator changed: held otherwise than read.
    Changed changedNames(PXRMsgElement *request, PXRMsgElement *read)
    {
        Changed changed;
        for (uint32_t i = 0; i < PXRMsgElementAttributeCount(request); ++i) {
            const char *name = PXRMsgElementAttributeName(request, i);
            const char *before = PXRMsgElementAttributeValue(read, name);
            if (before == nullptr || qstrcmp(before, PXRMsgElementAttributeValue(request, name)) != 0)
                changed.add(name);
        }
        forChildren(request, [&](PXRMsgElement *child, int rank) {
            if (!holdsAsSent(child, landsOn(read, child, rank), &m_asRead))
                changed.add(PXRMsgElementName(child));
        });
        return changed;
    }

    void rebaseAttributes(PXRMsgElement *request, PXRMsgElement *read, PXRMsgElement *current, const Changed &changed);

    const ConfigSettled &m_settled;
    std::unordered_map<PXRMsgElement *, Children> m_index;
    std::unordered_map<PXRMsgElement *, bool> m_asRead;
};

} // namespace

void Merge::rebaseAttributes(PXRMsgElement *request, PXRMsgElement *read, PXRMsgElement *current,
                             const Changed &changed)
{
    // Copied: an attribute left out goes while the others are visited.
    QVarLengthArray<std::string, 8> names;
    for (uint32_t i = 0; i < PXRMsgElementAttributeCount(request); ++i)
        names.append(PXRMsgElementAttributeName(request, i));
    for (const std::string &name : names) {
        if (sameName(name, "id") || changed.contains(name) || changed.together(name))
            continue;
        if (const char *now = PXRMsgElementAttributeValue(current, name.c_str()))
            PXRMsgElementSetAttribute(request, name.c_str(), now);
        else
            PXRMsgElementRemoveAttribute(request, name.c_str());
    }
    if (read != nullptr && sameContent(request, read)) {
        const uint32_t size = PXRMsgElementContentSize(current);
        PXRMsgElementSetContentBinary(request, size != 0 ? PXRMsgElementContent(current) : nullptr, size);
    }
}

void Merge::rebase(PXRMsgElement *request, PXRMsgElement *read, PXRMsgElement *current)
{
    if (m_settled.contains(request))
        return;
    const Changed changed = changedNames(request, read);
    m_asRead.erase(request);
    rebaseAttributes(request, read, current, changed);
    // Each child paired before any leaves: a child without id is found by its rank.
    struct Paired {
        PXRMsgElement *child, *read, *current;
        // In a list that keeps what is left out.
        bool kept;
    };
    QList<Paired> children;
    forChildren(request, [&](PXRMsgElement *child, int rank) {
        if (!changed.together(PXRMsgElementName(child)))
            children.append(
                {child, landsOn(read, child, rank), landsOn(current, child, rank), keptWhenLeftOut(request, child)});
    });
    for (const Paired &each : children) {
        const bool heldSomething = !holdsNothing(each.child);
        rebase(each.child, each.read, each.current);
        // Sent empty, an element the sensor no longer has would come back; sent as held, it
        // changes nothing.
        if ((heldSomething && holdsNothing(each.child)) || (each.kept && holdsAsSent(each.child, each.current)))
            PXRMsgElementDestroy(each.child);
    }
}

void SettingsMerge::rebase(PXRMsgElement *request, PXRMsgElement *read, PXRMsgElement *current,
                           const ConfigSettled &settled)
{
    Merge(settled).rebase(request, read, current);
}
