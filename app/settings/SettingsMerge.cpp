// What a settings dialog sends: the operator's changes over what the sensor holds now.
#include "SettingsMerge.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// Attributes and children that mean something only together, in whatever element holds them.
const std::initializer_list<std::initializer_list<const char *>> kTogether = {
    {"dhcp", "ipAddress", "ipMask", "broadcast", "ipGateway"},
    {"url", "certificate"},
    {"destination", "interface", "gateway"},
};

QByteArray contentOf(PXRMsgElement *element)
{
    const auto *data = static_cast<const char *>(PXRMsgElementContent(element));
    return data != nullptr ? QByteArray(data, qsizetype(PXRMsgElementContentSize(element))) : QByteArray();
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

// The child of the other tree the request's child stands for: the one of the same name and id,
// or without an id the one of as many namesakes without id before it, as the library takes it.
PXRMsgElement *counterpart(PXRMsgElement *other, PXRMsgElement *requestParent, PXRMsgElement *child)
{
    if (other == nullptr)
        return nullptr;
    const char *name = PXRMsgElementName(child);
    const char *id = PXRMsgElementAttributeValue(child, "id");
    int rank = 0;
    for (PXRMsgElement *each = PXRMsgElementFirstChild(requestParent, name); id == nullptr && each != child;
         each = PXRMsgElementNextChild(requestParent, each, name))
        rank += PXRMsgElementAttributeValue(each, "id") == nullptr ? 1 : 0;
    for (PXRMsgElement *each = PXRMsgElementFirstChild(other, name); each != nullptr;
         each = PXRMsgElementNextChild(other, each, name)) {
        const char *eachId = PXRMsgElementAttributeValue(each, "id");
        if (id != nullptr ? PXRMsgStringEqual(id, eachId) != 0 : eachId == nullptr && rank-- == 0)
            return each;
    }
    return nullptr;
}

// Whether the other tree holds everything the request's element holds, as it holds it.
bool holdsAsSent(PXRMsgElement *sent, PXRMsgElement *other)
{
    if (other == nullptr || contentOf(sent) != contentOf(other))
        return false;
    for (const QByteArray &name : attributeNames(sent))
        if (qstrcmp(PXRMsgElementAttributeValue(sent, name.constData()),
                    PXRMsgElementAttributeValue(other, name.constData())) != 0)
            return false;
    const QList<PXRMsgElement *> children = childrenOf(sent);
    return std::all_of(children.begin(), children.end(),
                       [&](PXRMsgElement *child) { return holdsAsSent(child, counterpart(other, sent, child)); });
}

// The names of the attributes and children the operator changed: held otherwise than read.
QList<QByteArray> changedNames(PXRMsgElement *request, PXRMsgElement *read)
{
    QList<QByteArray> changed;
    for (const QByteArray &name : attributeNames(request)) {
        const char *before = PXRMsgElementAttributeValue(read, name.constData());
        if (before == nullptr || qstrcmp(before, PXRMsgElementAttributeValue(request, name.constData())) != 0)
            changed.append(name);
    }
    for (PXRMsgElement *child : childrenOf(request))
        if (!holdsAsSent(child, counterpart(read, request, child)))
            changed.append(PXRMsgElementName(child));
    return changed;
}

bool sameName(const QByteArray &name, const char *other)
{
    return PXRMsgStringEqual(name.constData(), other) != 0;
}

bool isChanged(const QList<QByteArray> &changed, const char *name)
{
    return std::any_of(changed.begin(), changed.end(), [name](const QByteArray &each) { return sameName(each, name); });
}

// Going together with another one the operator changed: sent as the dialog shows it.
bool togetherWithChanged(const QList<QByteArray> &changed, const QByteArray &name)
{
    return std::any_of(kTogether.begin(), kTogether.end(), [&](std::initializer_list<const char *> group) {
        return std::any_of(group.begin(), group.end(), [&](const char *member) { return sameName(name, member); }) &&
               std::any_of(group.begin(), group.end(),
                           [&](const char *member) { return !sameName(name, member) && isChanged(changed, member); });
    });
}

bool holdsNothing(PXRMsgElement *element)
{
    const QList<QByteArray> names = attributeNames(element);
    return PXRMsgElementContentSize(element) == 0 && PXRMsgElementChildCount(element, nullptr) == 0 &&
           std::all_of(names.begin(), names.end(), [](const QByteArray &name) { return sameName(name, "id"); });
}

} // namespace

void SettingsMerge::rebase(PXRMsgElement *request, PXRMsgElement *read, PXRMsgElement *current)
{
    const QList<QByteArray> changed = changedNames(request, read);
    for (const QByteArray &name : attributeNames(request)) {
        if (sameName(name, "id") || isChanged(changed, name.constData()) || togetherWithChanged(changed, name))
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
    QList<std::pair<PXRMsgElement *, std::pair<PXRMsgElement *, PXRMsgElement *>>> children;
    for (PXRMsgElement *child : childrenOf(request))
        if (!togetherWithChanged(changed, PXRMsgElementName(child)))
            children.append({child, {counterpart(read, request, child), counterpart(current, request, child)}});
    for (const auto &[child, others] : children) {
        const bool heldSomething = !holdsNothing(child);
        rebase(child, others.first, others.second);
        // Sent empty, an element the sensor no longer has would come back.
        if (heldSomething && holdsNothing(child))
            PXRMsgElementDestroy(child);
    }
}
