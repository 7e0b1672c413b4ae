// The sensor schema store: one Expat pass turns the schema into the node tree, and the
// lookups the rest of the program asks of it (capabilities, values, ranges, documentation).
#include "SchemaDoc.h"

#include <expat.h>

#include <cstring>
#include <string>

namespace {

// These node kinds and attribute names make up the stored tree described in the header.
const char kRoot[] = "root";
const char kElement[] = "element";
const char kAttribute[] = "attribute";
const char kEnum[] = "enum";
const char kAppinfo[] = "appinfo";
const char kName[] = "name";
const char kDoc[] = "doc";

// What the Expat handlers share while one schema is read.
struct ParseState {
    // Kept so that any handler can stop the parse when memory runs out.
    XML_Parser parser = nullptr;
    // The floor below which element never climbs.
    PXRMsgElement *root = nullptr;
    // The current xs:element node, starting at root; new elements, attributes and appinfo nodes
    // are appended under it.
    PXRMsgElement *element = nullptr;
    // Null outside xs:attribute; bounds and enumerations attach only while it is set.
    PXRMsgElement *attribute = nullptr;
    // While set, documentation goes to the enumeration rather than to its attribute or element.
    PXRMsgElement *enumeration = nullptr;
    // While set, any tag without a case of its own becomes an attribute of this node.
    PXRMsgElement *appinfo = nullptr;
    // A plain flag rather than a depth count: the end of any xs:documentation clears it.
    bool inDocumentation = false;
    // Also set by the final flush after XML_Parse returns, so load still fails on that late
    // shortage.
    bool outOfMemory = false;
    // Documentation is gathered here and written to its node once the node changes or the
    // documentation ends, so a long text is not copied again for every piece Expat hands over.
    PXRMsgElement *docNode = nullptr;
    std::string docText;
};

const char *tagAttribute(const XML_Char **attributes, const char *name)
{
    // Expat passes name/value pairs ending in a null name; the value of the first matching name is
    // returned.
    for (int i = 0; attributes[i]; i += 2) {
        if (std::strcmp(attributes[i], name) == 0)
            return attributes[i + 1];
    }
    return nullptr;
}

void stopOutOfMemory(ParseState &state)
{
    state.outOfMemory = true;
    // Stopping with XML_FALSE cannot be resumed; XML_Parse then returns an error status, so load
    // fails.
    XML_StopParser(state.parser, XML_FALSE);
}

// A new node of that kind appended to the parent, named when a name is given; null when
// memory ran out (the parse is then stopped).
PXRMsgElement *appendNode(ParseState &state, PXRMsgElement *parent, const char *kind, const char *name)
{
    PXRMsgElement *node = PXRMsgElementCreate(kind);
    // The node is created, named, then attached; a node that could not be named or attached is
    // destroyed here, and the parse stops.
    if (node && (!name || PXRMsgElementSetAttribute(node, kName, name)) && PXRMsgElementAddChild(parent, node))
        return node;
    if (node)
        PXRMsgElementDestroy(node);
    stopOutOfMemory(state);
    return nullptr;
}

void flushDocumentation(ParseState &state)
{
    // With no node or no gathered text, nothing is written and any existing doc stays.
    if (!state.docNode || state.docText.empty())
        return;
    const char *old = PXRMsgElementAttributeValue(state.docNode, kDoc);
    // Earlier documentation on the same node goes first, so the texts join: a node holding "A"
    // that gathers "B" ends with "AB".
    if (old)
        state.docText.insert(0, old);
    if (!PXRMsgElementSetAttribute(state.docNode, kDoc, state.docText.c_str()))
        stopOutOfMemory(state);
    // The buffer is cleared even when the write failed.
    state.docText.clear();
}

void appendDocumentation(ParseState &state, const char *text, size_t length)
{
    // The innermost open node wins: documentation inside an xs:enumeration goes to the enum node,
    // not its attribute; outside any element it goes to root.
    PXRMsgElement *node = state.enumeration ? state.enumeration : state.attribute ? state.attribute : state.element;
    if (node != state.docNode) {
        // Text gathered for the previous node is written before the switch.
        flushDocumentation(state);
        state.docNode = node;
    }
    state.docText.append(text, length);
}

// A restriction outside every attribute is not kept.
void setBound(ParseState &state, const char *bound, const char *value)
{
    // A bound without a value is not stored.
    if (state.attribute && value && !PXRMsgElementSetAttribute(state.attribute, bound, value))
        stopOutOfMemory(state);
}

// Markup inside an element's documentation is kept as text, without its attributes.
bool keepsMarkupAsText(const ParseState &state)
{
    // At top level, where element is still root, tags inside documentation are handled as schema
    // tags rather than as text.
    return state.inDocumentation && state.element != state.root;
}

void XMLCALL startTag(void *user, const XML_Char *tag, const XML_Char **attributes)
{
    auto &state = *static_cast<ParseState *>(user);
    if (keepsMarkupAsText(state)) {
        // Only the tag name survives, e.g. <b class="x"> becomes "<b>".
        const std::string text = std::string("<") + tag + ">";
        appendDocumentation(state, text.data(), text.size());
        return;
    }
    const char *name = tagAttribute(attributes, kName);
    if (std::strcmp(tag, "xs:element") == 0) {
        // If appending fails, element stays as it was, so later children attach to the parent.
        if (PXRMsgElement *node = appendNode(state, state.element, kElement, name))
            state.element = node;
    } else if (std::strcmp(tag, "xs:attribute") == 0) {
        // Null on failure, so the attribute's bounds and enumerations are then dropped.
        state.attribute = appendNode(state, state.element, kAttribute, name);
    } else if (std::strcmp(tag, "xs:minInclusive") == 0) {
        setBound(state, "min", tagAttribute(attributes, "value"));
    } else if (std::strcmp(tag, "xs:maxInclusive") == 0) {
        setBound(state, "max", tagAttribute(attributes, "value"));
    } else if (std::strcmp(tag, "xs:enumeration") == 0) {
        // An enumeration outside any attribute is ignored.
        if (state.attribute) {
            state.enumeration = appendNode(state, state.attribute, kEnum, nullptr);
            const char *value = tagAttribute(attributes, "value");
            // A missing value is stored as an empty string.
            if (state.enumeration && !PXRMsgElementSetAttribute(state.enumeration, "value", value ? value : ""))
                stopOutOfMemory(state);
        }
    } else if (std::strcmp(tag, "xs:documentation") == 0) {
        state.inDocumentation = true;
    } else if (std::strcmp(tag, "xs:appinfo") == 0) {
        state.appinfo = appendNode(state, state.element, kAppinfo, nullptr);
    } else if (state.appinfo) {
        const char *value = tagAttribute(attributes, "value");
        if (!PXRMsgElementSetAttribute(state.appinfo, tag, value ? value : "1"))
            stopOutOfMemory(state);
    }
}

void XMLCALL endTag(void *user, const XML_Char *tag)
{
    auto &state = *static_cast<ParseState *>(user);
    // This end is handled before the text test, so the closing documentation tag itself is never
    // kept as text, and the gathered text is written at once.
    if (std::strcmp(tag, "xs:documentation") == 0) {
        state.inDocumentation = false;
        flushDocumentation(state);
    }
    // Inside documentation, every other closing tag becomes text.
    if (keepsMarkupAsText(state)) {
        const std::string text = std::string("</") + tag + ">";
        appendDocumentation(state, text.data(), text.size());
        return;
    }
    // Markup kept as text inside documentation may close outside it ("<xs:element>" in one
    // documentation, its end after a nested documentation ended): never climb above the root.
    if (std::strcmp(tag, "xs:element") == 0 && state.element != state.root)
        state.element = PXRMsgElementParent(state.element);
    else if (std::strcmp(tag, "xs:attribute") == 0)
        state.attribute = nullptr;
    else if (std::strcmp(tag, "xs:enumeration") == 0)
        state.enumeration = nullptr;
    else if (std::strcmp(tag, "xs:appinfo") == 0)
        state.appinfo = nullptr;
}

// The documentation's text is text: escaped, so that only its own tags are markup.
std::string escapedCharacters(const XML_Char *text, int length)
{
    // For example, "a<b & c" becomes "a&lt;b &amp; c"; quotes are left as they are.
    std::string escaped;
    for (int i = 0; i < length; ++i) {
        switch (text[i]) {
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '&': escaped += "&amp;"; break;
        default: escaped += text[i];
        }
    }
    return escaped;
}

void XMLCALL characters(void *user, const XML_Char *text, int length)
{
    auto &state = *static_cast<ParseState *>(user);
    // Character data outside documentation, whitespace included, is dropped.
    if (state.inDocumentation && length > 0) {
        const std::string escaped = escapedCharacters(text, length);
        appendDocumentation(state, escaped.data(), escaped.size());
    }
}

QString textOf(PXRMsgElement *node, const char *attribute)
{
    return QString::fromUtf8(PXRMsgElementAttributeValue(node, attribute));
}

// The first child of that kind whose name equals the given one.
PXRMsgElement *namedChild(PXRMsgElement *parent, const char *kind, const QByteArray &name)
{
    // A linear scan: the first match wins, so a later child with the same name is never found.
    for (PXRMsgElement *child = PXRMsgElementFirstChild(parent, kind); child;
         child = PXRMsgElementNextChild(parent, child, kind)) {
        if (PXRMsgStringEqual(PXRMsgElementAttributeValue(child, kName), name.constData()))
            return child;
    }
    return nullptr;
}

bool hasChildren(PXRMsgElement *node)
{
    // Children of any kind count, so an attribute with enumerations is not a leaf.
    return PXRMsgElementChildCount(node, nullptr) > 0;
}

} // namespace

// m_msg is null if PXRMsgCreate fails; load then returns false.
SchemaDoc::SchemaDoc() : m_msg(PXRMsgCreate())
{}

SchemaDoc::~SchemaDoc()
{
    PXRMsgDestroy(m_msg);
}

bool SchemaDoc::load(const char *text, int length)
{
    // The store is cleared first, so any failure below leaves it empty or holding what was read
    // before the fault.
    if (!m_msg || !PXRMsgClear(m_msg))
        return false;
    // Each load starts from a fresh root.
    PXRMsgElement *root = PXRMsgElementCreate(kRoot);
    if (!root || !PXRMsgSetChild(m_msg, root)) {
        if (root)
            PXRMsgElementDestroy(root);
        return false;
    }
    // These checks come after the clear, so bad arguments leave an empty store.
    if (length < 0 || (length > 0 && !text))
        return false;
    // Sensors may count the text's terminating zeros in its size (the legacy bridge does).
    while (length > 0 && text[length - 1] == '\0')
        --length;
    // No encoding is forced; Expat takes it from the document or its default.
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        return false;
    ParseState state;
    state.parser = parser;
    state.root = state.element = root;
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, startTag, endTag);
    XML_SetCharacterDataHandler(parser, characters);
    // The whole text is the whole document: a schema cut short must fail here.
    const bool parsed = XML_Parse(parser, text, length, XML_TRUE) == XML_STATUS_OK;
    // The last documentation is written even when the parse failed, keeping the partial tree
    // consistent.
    flushDocumentation(state);
    XML_ParserFree(parser);
    return parsed && !state.outOfMemory;
}

PXRMsgElement *SchemaDoc::find(const QStringList &path, const QString &attribute) const
{
    // An empty path returns null, so root is never handed out.
    if (path.isEmpty())
        return nullptr;
    PXRMsgElement *node = PXRMsgChild(m_msg);
    for (const QString &component : path) {
        // Each component goes down one element level; stored names are UTF-8.
        node = namedChild(node, kElement, component.toUtf8());
        if (!node)
            return nullptr;
    }
    // The attribute must be a direct child of the last element.
    return attribute.isEmpty() ? node : namedChild(node, kAttribute, attribute.toUtf8());
}

bool SchemaDoc::hasElement(const QStringList &path) const
{
    return find(path, QString()) != nullptr;
}

bool SchemaDoc::hasAttribute(const QStringList &path, const QString &attribute) const
{
    return find(path, attribute) != nullptr;
}

QStringList SchemaDoc::enumValues(const QStringList &path, const QString &attribute) const
{
    QStringList values;
    PXRMsgElement *node = find(path, attribute);
    for (PXRMsgElement *value = PXRMsgElementFirstChild(node, kEnum); value;
         value = PXRMsgElementNextChild(node, value, kEnum))
        values << textOf(value, "value") << textOf(value, kDoc);
    return values;
}

void SchemaDoc::range(const QStringList &path, const QString &attribute, int *min, int *max) const
{
    *min = 0;
    *max = 0;
    PXRMsgElement *node = find(path, attribute);
    // A non-numeric bound reads as 0, just like a missing one.
    if (const char *value = PXRMsgElementAttributeValue(node, "min"))
        *min = QByteArray(value).toInt();
    if (const char *value = PXRMsgElementAttributeValue(node, "max"))
        *max = QByteArray(value).toInt();
}

SchemaDoc::Bounds SchemaDoc::bounds(const QStringList &path, const QString &attribute) const
{
    Bounds bounds;
    PXRMsgElement *node = find(path, attribute);
    // ok is overwritten by each toInt call, so each bound is judged on its own.
    bool ok = false;
    // "abc" leaves min unset, while "0" gives a real bound of 0.
    if (const char *value = PXRMsgElementAttributeValue(node, "min")) {
        const int min = QByteArray(value).toInt(&ok);
        if (ok)
            bounds.min = min;
    }
    if (const char *value = PXRMsgElementAttributeValue(node, "max")) {
        const int max = QByteArray(value).toInt(&ok);
        if (ok)
            bounds.max = max;
    }
    return bounds;
}

QString SchemaDoc::documentationHtml(const QStringList &path, const QString &attribute, bool withValues,
                                     bool withPath) const
{
    // An empty path gives empty text even with withPath.
    if (path.isEmpty())
        return QString();
    // Names and values are the sensor's plain texts: escaped, they show as written.
    QString html;
    if (PXRMsgElement *node = find(path, attribute)) {
        // The stored doc is already HTML: escaped text plus the kept tags.
        html = textOf(node, kDoc);
        if (withValues) {
            const QStringList values = enumValues(path, attribute);
            if (!values.isEmpty())
                html += "<br/><b>" + tr("Possible values:") + "</b>";
            for (qsizetype i = 0; i + 1 < values.size(); i += 2) {
                html += "<br/>  * " + values[i].toHtmlEscaped();
                if (!values[i + 1].isEmpty())
                    html += ": " + values[i + 1];
            }
            int min = 0;
            int max = 0;
            range(path, attribute, &min, &max);
            // A range of 0 to 0 cannot be told from no range and is not shown; min 1, max 10 gives
            // "1 to 10".
            if (min != 0 || max != 0)
                html += "<br/>" + tr("<b>Possible values:</b> <li>%1 to %2</li>").arg(min).arg(max);
        }
    }
    // The path is added even when no node was found; attribute "gain" on path cam, ctl gives "gain
    // in cam/ctl" in italics.
    if (withPath) {
        if (!html.isEmpty())
            html += "<br/>";
        html += "<i>";
        if (!attribute.isEmpty())
            html += attribute.toHtmlEscaped() + tr(" in ");
        html += path.join('/').toHtmlEscaped() + "</i>";
    }
    return html;
}

QString SchemaDoc::elementDocWithChildren(const QStringList &path) const
{
    PXRMsgElement *element = find(path, QString());
    if (!element)
        return QString();
    QString html = textOf(element, kDoc);
    for (PXRMsgElement *child = PXRMsgElementFirstChild(element, nullptr); child;
         child = PXRMsgElementNextChild(element, child, nullptr)) {
        // Children with children of their own are skipped; an appinfo node has neither name nor
        // doc and so adds nothing.
        if (hasChildren(child))
            continue;
        if (const char *name = PXRMsgElementAttributeValue(child, kName))
            html += "<br/><br/><b>* " + QString::fromUtf8(name).toHtmlEscaped() + "</b>";
        if (const char *doc = PXRMsgElementAttributeValue(child, kDoc))
            html += "<b> :</b> " + QString::fromUtf8(doc);
    }
    return html;
}

std::vector<PXRMsgElement *> SchemaDoc::childElements(PXRMsgElement *node) const
{
    std::vector<PXRMsgElement *> children;
    for (PXRMsgElement *child = PXRMsgElementFirstChild(node, kElement); child;
         child = PXRMsgElementNextChild(node, child, kElement))
        children.push_back(child);
    return children;
}

std::vector<PXRMsgElement *> SchemaDoc::appInfo(const QStringList &required, const QStringList &excluded) const
{
    std::vector<PXRMsgElement *> kept;
    // Only top-level elements directly under root are considered.
    for (PXRMsgElement *element : childElements(PXRMsgChild(m_msg))) {
        // Only the first appinfo node of each element is consulted.
        PXRMsgElement *properties = PXRMsgElementFirstChild(element, kAppinfo);
        if (!properties)
            continue;
        bool keep = true;
        for (const QString &property : required)
            keep = keep && PXRMsgStrToBool(PXRMsgElementAttributeValue(properties, property.toUtf8().constData()));
        for (const QString &property : excluded)
            keep = keep && !PXRMsgElementAttributeValue(properties, property.toUtf8().constData());
        if (keep)
            kept.push_back(element);
    }
    return kept;
}
