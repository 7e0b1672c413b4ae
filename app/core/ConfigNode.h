// One element of a kept tree as read: children by name or path, cameras and lightings by their
// ids, attributes as text, flag or number. A missing element reads as empty at every step.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>

#include "PXR.h"

class ConfigNode
{
public:
    ConfigNode() = default;
    explicit ConfigNode(PXRMsgElement *element) : m_element(element) {}
    // The root element of the message; empty for no message.
    static ConfigNode root(PXRMsg *message);

    PXRMsgElement *get() const { return m_element; }
    explicit operator bool() const { return m_element != nullptr; }
    QByteArray name() const;

    // Names compare as the sensor library compares them, ASCII case aside; ids too unless exact.
    enum class Id { AnyCase, Exact };

    // The first child of that name, or the first child at all for null.
    ConfigNode child(const char *name) const;
    // The element at the end of the names, each the first child of that name.
    ConfigNode path(std::initializer_list<const char *> names) const;
    // The first child of that name (any for null) whose "id" is the one given.
    ConfigNode childWithId(const char *name, const QByteArray &id, Id match = Id::AnyCase) const;
    // Whether a sibling of the same name is one the library cannot tell from it: the same "id"
    // (ASCII case aside), or none like this one. The sensor takes whatever is sent for either as
    // the first one's.
    bool hasTwin() const;
    // How many children of that name carry each id, by idKey; in one pass, for long lists.
    std::unordered_map<std::string, int> idCounts(const char *name) const;
    // An id as the library compares it, ASCII case aside.
    static std::string idKey(const char *id);
    // From a configuration or information root: the camera of "cameras" with that id.
    ConfigNode camera(const QString &id) const;
    // From a configuration or information root: the lighting of a "kind=id" key.
    ConfigNode lighting(const QString &key) const;
    // The children of that name (every child for null), in order.
    QList<ConfigNode> children(const char *name = nullptr) const;

    bool has(const char *attribute) const { return raw(attribute) != nullptr; }
    // The attribute's name as the element spells it (the library finds it ASCII case aside); the
    // name given when absent. What is sent back goes under this name, for a sensor strict about case.
    QByteArray spelling(const char *attribute) const;
    // The attribute as stored, null when absent.
    const char *raw(const char *attribute) const;
    // UTF-8 text; empty when absent.
    QString text(const char *attribute) const;
    // True exactly for "true" and "1"; an absent attribute reads false.
    bool flag(const char *attribute) const;
    // A decimal integer; nothing when absent or not a number.
    std::optional<int> number(const char *attribute) const;

private:
    PXRMsgElement *m_element = nullptr;
};
