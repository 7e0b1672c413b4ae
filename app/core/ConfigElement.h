// One element of a request being built: the path below it made or found once, attributes set
// in the order given, copies of other trees added.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

#include "PXR.h"

// Where a writer renumbers a list: for each element written, the id as read of the element it
// stands for, or none for one the operator added. The merge at OK pairs by it, not by the id
// written.
using ConfigOrigins = QHash<const PXRMsgElement *, std::optional<QByteArray>>;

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

    explicit ConfigElement(PXRMsgElement *element, ConfigOrigins *origins = nullptr)
        : m_element(element), m_origins(origins)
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
    // This element stands for the one of that id as read (none: for nothing read), whatever id
    // it is written under. Kept by the request it was made in; nothing elsewhere.
    const ConfigElement &standsFor(const std::optional<QByteArray> &readId) const;

    PXRMsgElement *get() const { return m_element; }

private:
    PXRMsgElement *child(const Step &step) const;

    PXRMsgElement *m_element;
    ConfigOrigins *m_origins;
};
