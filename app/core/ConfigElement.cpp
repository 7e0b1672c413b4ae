// One element of a request being built.
#include "ConfigElement.h"

namespace {

// Names and ids as the library matches them, so that a level spelled as the sensor spells it is
// met again by a path written in the schema's spelling.
bool isStep(PXRMsgElement *element, const ConfigElement::Step &step)
{
    const char *id = PXRMsgElementAttributeValue(element, "id");
    // The names must match, and so must the presence of an id. A step without an id meets only an
    // element with no id attribute, and a step with one meets only an element whose id compares
    // equal.
    if (!PXRMsgStringEqual(PXRMsgElementName(element), step.name.constData()) || (id != nullptr) != step.id.has_value())
        return false;
    return !step.id || PXRMsgStringEqual(id, step.id->constData());
}

} // namespace

ConfigElement ConfigElement::path(const QList<Step> &steps) const
{
    PXRMsgElement *element = m_element;
    // Each step is looked up or made below the element that the steps before it reached, and the
    // settled set is carried on to the result.
    for (const Step &step : steps)
        element = ConfigElement(element, m_settled).child(step);
    return ConfigElement(element, m_settled);
}

PXRMsgElement *ConfigElement::child(const Step &step) const
{
    for (PXRMsgElement *child = PXRMsgElementFirstChild(m_element, nullptr); child != nullptr;
         child = PXRMsgElementNextChild(m_element, child, nullptr)) {
        if (isStep(child, step))
            return child;
    }
    // No child matched, so the level is made; path() therefore makes every missing level as long
    // as each add succeeds.
    return add(step).get();
}

ConfigElement ConfigElement::add(const Step &step) const
{
    PXRMsgElement *child = PXRMsgElementCreate(step.name.constData());
    if (child == nullptr || !PXRMsgElementAddChild(m_element, child)) {
        // A new element that the tree did not take is destroyed here, and an empty element comes
        // back.
        PXRMsgElementDestroy(child);
        return ConfigElement(nullptr, m_settled);
    }
    if (step.id)
        PXRMsgElementSetAttribute(child, "id", step.id->constData());
    return ConfigElement(child, m_settled);
}

const ConfigElement &ConfigElement::set(const char *name, const char *value) const
{
    PXRMsgElementSetAttribute(m_element, name, value);
    return *this;
}

const ConfigElement &ConfigElement::set(const char *name, const QString &value) const
{
    // The UTF-8 array lives until the end of this statement, so the pointer stays valid for the
    // call.
    return set(name, value.toUtf8().constData());
}

const ConfigElement &ConfigElement::set(const char *name, bool value) const
{
    PXRMsgElementSetAttributeBool(m_element, name, value ? 1 : 0);
    return *this;
}

const ConfigElement &ConfigElement::set(const char *name, int value) const
{
    PXRMsgElementSetAttributeInt(m_element, name, int32_t(value));
    return *this;
}

const ConfigElement &ConfigElement::set(const char *name, unsigned value) const
{
    PXRMsgElementSetAttributeUInt(m_element, name, uint32_t(value));
    return *this;
}

void ConfigElement::addCopy(PXRMsgElement *source) const
{
    PXRMsgElement *copy = source != nullptr ? PXRMsgElementCopy(source) : nullptr;
    // A copy that the tree did not take is destroyed, so it is not left loose.
    if (copy != nullptr && !PXRMsgElementAddChild(m_element, copy))
        PXRMsgElementDestroy(copy);
}

const ConfigElement &ConfigElement::settled() const
{
    // Only this element is recorded; what lies below it is covered by its place in the tree.
    // Without a set, or on an empty element, nothing is recorded.
    if (m_settled != nullptr && m_element != nullptr)
        m_settled->insert(m_element);
    return *this;
}
