// One element of a request being built: the path below it made or found once, attributes set
// in the order given, copies of other trees added.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

#include "PXR.h"

// The elements a writer built over what the sensor holds now, the operator's changes already in:
// the merge at OK leaves them and what they hold as written.
using ConfigSettled = QSet<const PXRMsgElement *>;

class ConfigElement
{
public:
    // One level of a path: an element name and, when given, its "id" attribute.
    struct Step {
        Step(QByteArray stepName, std::optional<QByteArray> stepId = std::nullopt)
            : name(std::move(stepName)), id(std::move(stepId))
        {}

        QByteArray name;
        std::optional<QByteArray> id;
    };

    explicit ConfigElement(PXRMsgElement *element, ConfigSettled *settled = nullptr)
        : m_element(element), m_settled(settled)
    {}

    // The element at the end of the path below this one; a level already there with the same
    // name and id (ASCII case aside) is reused, so paths sharing a start build one tree.
    ConfigElement path(const QList<Step> &steps) const;
    // A new last child, even when one of that name and id is there already: for the entries of
    // a list known to differ, which are not looked for among those added before.
    ConfigElement add(const Step &step) const;

    // Texts go as UTF-8, booleans as "1" or "0", numbers in decimal.
    const ConfigElement &set(const char *name, const char *value) const;
    const ConfigElement &set(const char *name, const QString &value) const;
    const ConfigElement &set(const char *name, bool value) const;
    const ConfigElement &set(const char *name, int value) const;
    const ConfigElement &set(const char *name, unsigned value) const;
    // A value not given sets nothing, so the sensor keeps its own.
    template <typename T>
    const ConfigElement &set(const char *name, const std::optional<T> &value) const
    {
        return value ? set(name, *value) : *this;
    }

    // Appends a copy of the element and its subtree; null adds nothing.
    void addCopy(PXRMsgElement *source) const;
    // This element and everything below it are written over what the sensor holds now: the
    // merge at OK leaves them as they are. Kept by the request it was made in; nothing elsewhere.
    const ConfigElement &settled() const;

    PXRMsgElement *get() const { return m_element; }

private:
    PXRMsgElement *child(const Step &step) const;

    PXRMsgElement *m_element;
    ConfigSettled *m_settled;
};
