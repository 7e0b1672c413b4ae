// One element of a kept tree as read.
#include "ConfigNode.h"

#include <algorithm>

ConfigNode ConfigNode::root(PXRMsg *message)
{
    // A null message gives an empty node. Every accessor of an empty node returns empty or null,
    // so chains of lookups need no checks between steps.
    return ConfigNode(message != nullptr ? PXRMsgChild(message) : nullptr);
}

QByteArray ConfigNode::name() const
{
    return m_element != nullptr ? QByteArray(PXRMsgElementName(m_element)) : QByteArray();
}

ConfigNode ConfigNode::child(const char *name) const
{
    return ConfigNode(m_element != nullptr ? PXRMsgElementFirstChild(m_element, name) : nullptr);
}

ConfigNode ConfigNode::path(std::initializer_list<const char *> names) const
{
    // Once a level is missing, the node stays empty to the end: "a", "b", "c" with no "b" gives an
    // empty node.
    ConfigNode node = *this;
    for (const char *name : names)
        node = node.child(name);
    return node;
}

ConfigNode ConfigNode::childWithId(const char *name, const QByteArray &id, Id match) const
{
    for (const ConfigNode &each : children(name)) {
        const char *eachId = each.raw("id");
        // Exact compares the id bytes as they are and never matches an element without an id;
        // otherwise the library's string comparison decides. The first match in document order
        // wins.
        if (match == Id::Exact ? eachId != nullptr && id == eachId : PXRMsgStringEqual(eachId, id.constData()) != 0)
            return each;
    }
    return ConfigNode();
}

bool ConfigNode::hasTwin() const
{
    if (m_element == nullptr)
        return false;
    const char *id = raw("id");
    const QList<ConfigNode> siblings = ConfigNode(PXRMsgElementParent(m_element)).children(name().constData());
    // The count includes this node itself, so more than one means a twin; siblings without an id
    // count as twins of each other.
    return std::count_if(siblings.begin(), siblings.end(), [id](const ConfigNode &sibling) {
               const char *other = sibling.raw("id");
               return id == nullptr ? other == nullptr : other != nullptr && PXRMsgStringEqual(other, id) != 0;
           }) > 1;
}

std::unordered_map<std::string, int> ConfigNode::idCounts(const char *name) const
{
    std::unordered_map<std::string, int> counts;
    for (const ConfigNode &each : children(name))
        if (const char *id = each.raw("id"))
            ++counts[idKey(id)];
    return counts;
}

std::string ConfigNode::idKey(const char *id)
{
    std::string key(id);
    // Adding 32 lowers only ASCII capitals, whatever the locale; other bytes, UTF-8 ones included,
    // stay as they are.
    std::transform(key.begin(), key.end(), key.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
    return key;
}

ConfigNode ConfigNode::camera(const QString &id) const
{
    return child("cameras").childWithId("camera", id.toUtf8());
}

ConfigNode ConfigNode::lighting(const QString &key) const
{
    // The key is the element name, "=", then the id, so "spot=2" finds a "spot" element with id
    // "2" under "lightings". A key without "=" (index -1) or with nothing before it (index 0)
    // finds nothing.
    const qsizetype equals = key.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return ConfigNode();
    const QByteArray kind = key.left(equals).toUtf8();
    return child("lightings").childWithId(kind.constData(), key.mid(equals + 1).toUtf8());
}

QList<ConfigNode> ConfigNode::children(const char *name) const
{
    QList<ConfigNode> found;
    if (m_element == nullptr)
        return found;
    for (PXRMsgElement *each = PXRMsgElementFirstChild(m_element, name); each != nullptr;
         each = PXRMsgElementNextChild(m_element, each, name))
        found.append(ConfigNode(each));
    return found;
}

QByteArray ConfigNode::spelling(const char *attribute) const
{
    const uint32_t count = m_element != nullptr ? PXRMsgElementAttributeCount(m_element) : 0;
    for (uint32_t i = 0; i < count; ++i) {
        const char *name = PXRMsgElementAttributeName(m_element, i);
        // Returns the attribute name as this element spells it when the library's comparison finds
        // it, and otherwise the spelling asked for.
        if (PXRMsgStringEqual(name, attribute) != 0)
            return QByteArray(name);
    }
    return QByteArray(attribute);
}

const char *ConfigNode::raw(const char *attribute) const
{
    return m_element != nullptr ? PXRMsgElementAttributeValue(m_element, attribute) : nullptr;
}

QString ConfigNode::text(const char *attribute) const
{
    return QString::fromUtf8(raw(attribute));
}

bool ConfigNode::flag(const char *attribute) const
{
    return PXRMsgStrToBool(raw(attribute)) != 0;
}

std::optional<int> ConfigNode::number(const char *attribute) const
{
    const char *value = raw(attribute);
    bool ok = false;
    // Decimal only: "12" gives 12, while a missing attribute, "abc", "0x10" or a value beyond int
    // gives no number.
    const int parsed = value != nullptr ? QByteArray(value).toInt(&ok) : 0;
    return ok ? std::optional<int>(parsed) : std::nullopt;
}
