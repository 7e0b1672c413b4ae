// The sensor schema store: lookups, values, ranges, documentation and properties read from
// hand-written schemas, and schemas it must refuse or survive.
#include "SchemaDoc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

namespace {

// config holds network and camera through xs:all; network holds interface through a
// sequence; messages carry their properties in xs:appinfo.
const char kSchema[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:annotation>
    <xs:documentation>Notes on the schema <b>itself</b>.</xs:documentation>
    <xs:appinfo><title>Test sensor</title></xs:appinfo>
  </xs:annotation>
  <xs:simpleType name="onOff">
    <xs:restriction base="xs:string"><xs:enumeration value="on"/><xs:enumeration value="off"/></xs:restriction>
  </xs:simpleType>
  <xs:element name="config">
    <xs:annotation>
      <xs:documentation>Sensor <b>settings</b>.<br/>See <a href="http://example.com" target="x">the manual</a>.</xs:documentation>
    </xs:annotation>
    <xs:complexType>
      <xs:all>
        <xs:element name="network">
          <xs:complexType>
            <xs:sequence>
              <xs:element name="interface">
                <xs:annotation><xs:documentation>First interface.</xs:documentation></xs:annotation>
                <xs:complexType>
                  <xs:attribute name="dhcp" type="xs:boolean">
                    <xs:annotation><xs:documentation>Use DHCP.</xs:documentation></xs:annotation>
                  </xs:attribute>
                </xs:complexType>
              </xs:element>
            </xs:sequence>
          </xs:complexType>
        </xs:element>
        <xs:element name="camera">
          <xs:complexType>
            <xs:attribute name="shutter">
              <xs:annotation><xs:documentation>Exposure time.</xs:documentation></xs:annotation>
              <xs:simpleType>
                <xs:restriction base="xs:int"><xs:minInclusive value="1"/><xs:maxInclusive value="60"/></xs:restriction>
              </xs:simpleType>
            </xs:attribute>
            <xs:attribute name="mode">
              <xs:simpleType>
                <xs:restriction base="xs:string">
                  <xs:enumeration value="auto">
                    <xs:annotation><xs:documentation>Chosen by the sensor.</xs:documentation></xs:annotation>
                  </xs:enumeration>
                  <xs:enumeration value="manual"/>
                </xs:restriction>
              </xs:simpleType>
            </xs:attribute>
            <xs:attribute name="flip" type="onOff"/>
            <xs:attribute name="gain">
              <xs:simpleType>
                <xs:restriction base="xs:int"><xs:minInclusive value="0"/><xs:maxInclusive value="0"/></xs:restriction>
              </xs:simpleType>
            </xs:attribute>
            <xs:attribute name="speed">
              <xs:simpleType><xs:restriction base="xs:int"><xs:maxInclusive value="200"/></xs:restriction></xs:simpleType>
            </xs:attribute>
          </xs:complexType>
        </xs:element>
      </xs:all>
    </xs:complexType>
  </xs:element>
  <xs:element name="getImage">
    <xs:annotation>
      <xs:appinfo><clientToServer/><synchronous><answer value="image"/></synchronous></xs:appinfo>
    </xs:annotation>
    <xs:complexType><xs:sequence><xs:element name="zone"/></xs:sequence></xs:complexType>
  </xs:element>
  <xs:element name="setEnableStreams">
    <xs:annotation><xs:appinfo><clientToServer/><asynchronous/></xs:appinfo></xs:annotation>
  </xs:element>
  <xs:element name="trace">
    <xs:annotation><xs:appinfo><serverToClient/><asynchronous/></xs:appinfo></xs:annotation>
  </xs:element>
  <xs:element name="video">
    <xs:annotation><xs:appinfo><serverToClient/><asynchronous/><nonWeb/></xs:appinfo></xs:annotation>
  </xs:element>
  <xs:element name="infos">
    <xs:annotation><xs:appinfo><serverToClient/><asynchronous value="0"/></xs:appinfo></xs:annotation>
  </xs:element>
  <xs:element name="plain"/>
  <xs:element name="réseau"/>
</xs:schema>
)";

// Readable names for the cases of the tables below.
std::ostream &operator<<(std::ostream &out, const QStringList &list)
{
    return out << list.join('/').toStdString();
}

// Fixture for the loaded-schema tests: each test gets its own SchemaDoc, and SetUp asserts that
// kSchema loads, so a failed load stops the test before any lookup runs against an empty store.
class SchemaDocTest : public ::testing::Test
{
protected:
    // sizeof(kSchema) - 1 leaves out the literal's terminating zero, so the size counts only the
    // document's characters.
    void SetUp() override { ASSERT_TRUE(schema.load(kSchema, int(sizeof(kSchema) - 1))); }

    // Turns nodes into their "name" attribute values in the vector's order, so node lists can be
    // compared with plain string lists; reading as UTF-8 keeps non-ASCII names such as réseau
    // equal to the literals.
    static QStringList names(const std::vector<PXRMsgElement *> &nodes)
    {
        QStringList result;
        for (PXRMsgElement *node : nodes)
            result << QString::fromUtf8(PXRMsgElementAttributeValue(node, "name"));
        return result;
    }

    SchemaDoc schema;
};

// One lookup: the path runs from a top-level element downward, an empty attribute means the
// element itself is looked up, and found is the expected answer for both find and the matching
// has-query.
struct LookupCase {
    QStringList path;
    QString attribute;
    bool found;
};

// Gives gtest a readable case description, for example "config/network/interface @dhcp", through
// the list printer above.
void PrintTo(const LookupCase &c, std::ostream *out)
{
    *out << c.path << " @" << c.attribute.toStdString();
}

class SchemaLookupTest : public SchemaDocTest, public ::testing::WithParamInterface<LookupCase>
{};

TEST_P(SchemaLookupTest, FindsElementsAndAttributesFromTheTopLevelWhateverTheirCase)
{
    const LookupCase &c = GetParam();
    // find and the has-queries must agree: find returns a node exactly in the cases where the
    // element or attribute is expected.
    EXPECT_EQ(schema.find(c.path, c.attribute) != nullptr, c.found);
    // An empty attribute picks hasElement; otherwise the attribute is checked on the element the
    // path names.
    if (c.attribute.isEmpty())
        EXPECT_EQ(schema.hasElement(c.path), c.found);
    else
        EXPECT_EQ(schema.hasAttribute(c.path, c.attribute), c.found);
}

// The cases show that a path must start at a top-level element (network/interface fails although
// network is nested in config), that names match whatever their case, that an attribute is not a
// path step (config/camera/mode fails), that a named simple type such as onOff is no element, that
// an empty path fails even with an attribute, that elements in getImage's sequence are reached,
// and that a non-ASCII name is found.
INSTANTIATE_TEST_SUITE_P(
    Paths, SchemaLookupTest,
    ::testing::Values(LookupCase{{"config"}, "", true}, LookupCase{{"config", "network", "interface"}, "dhcp", true},
                      LookupCase{{"config", "network", "interface"}, "", true},
                      LookupCase{{"network", "interface"}, "dhcp", false}, LookupCase{{"interface"}, "", false},
                      LookupCase{{"Config", "NETWORK", "Interface"}, "DHCP", true},
                      LookupCase{{"config", "camera"}, "mode", true},
                      LookupCase{{"config", "camera"}, "unknown", false},
                      LookupCase{{"config", "camera", "mode"}, "", false}, LookupCase{{}, "", false},
                      LookupCase{{}, "dhcp", false}, LookupCase{{"onOff"}, "", false},
                      LookupCase{{"getImage", "zone"}, "", true}, LookupCase{{"réseau"}, "", true}));

// values is a flat list of pairs, each value followed by its documentation or an empty string; min
// and max are what range writes, and givenMin and givenMax are the bounds the schema states,
// nullopt where it states none.
struct ValuesCase {
    QStringList path;
    QString attribute;
    QStringList values;
    int min;
    int max;
    std::optional<int> givenMin = std::nullopt;
    std::optional<int> givenMax = std::nullopt;
};

void PrintTo(const ValuesCase &c, std::ostream *out)
{
    *out << c.path << " @" << c.attribute.toStdString();
}

class SchemaValuesTest : public SchemaDocTest, public ::testing::WithParamInterface<ValuesCase>
{};

TEST_P(SchemaValuesTest, GivesOnlyTheInlineEnumerationsAndBounds)
{
    const ValuesCase &c = GetParam();
    EXPECT_EQ(schema.enumValues(c.path, c.attribute), c.values);
    // Both start at -1 so the test sees that range writes each of them, 0 where the schema states
    // no bound.
    int min = -1;
    int max = -1;
    schema.range(c.path, c.attribute, &min, &max);
    EXPECT_EQ(min, c.min);
    EXPECT_EQ(max, c.max);
    // Only the bounds the schema gives, a given 0 among them.
    const SchemaDoc::Bounds bounds = schema.bounds(c.path, c.attribute);
    // bounds separates a stated 0 from a missing bound, which range cannot: gain states 0 to 0 and
    // gives 0 and 0 in both, while flip also gives 0 and 0 from range but nullopt in bounds.
    EXPECT_EQ(bounds.min, c.givenMin);
    EXPECT_EQ(bounds.max, c.givenMax);
}

// mode gives auto with its documentation and manual with an empty one; speed states only
// maxInclusive 200, so range gives 0 to 200 while bounds leaves min empty; an unknown attribute or
// a bare element gives no values and zeros.
INSTANTIATE_TEST_SUITE_P(
    Attributes, SchemaValuesTest,
    ::testing::Values(ValuesCase{{"config", "camera"}, "mode", {"auto", "Chosen by the sensor.", "manual", ""}, 0, 0},
                      ValuesCase{{"config", "camera"}, "shutter", {}, 1, 60, 1, 60},
                      // The referenced type's enumeration is not followed.
                      ValuesCase{{"config", "camera"}, "flip", {}, 0, 0},
                      ValuesCase{{"config", "camera"}, "gain", {}, 0, 0, 0, 0},
                      ValuesCase{{"config", "camera"}, "speed", {}, 0, 200, std::nullopt, 200},
                      ValuesCase{{"config", "camera"}, "unknown", {}, 0, 0}, ValuesCase{{"config"}, "", {}, 0, 0}));

// withValues adds the possible-values part after the documentation, withPath adds the italic
// location line at the end.
struct DocCase {
    QStringList path;
    QString attribute;
    bool withValues;
    bool withPath;
    QString html;
};

void PrintTo(const DocCase &c, std::ostream *out)
{
    *out << c.path << " @" << c.attribute.toStdString() << (c.withValues ? " values" : "")
         << (c.withPath ? " path" : "");
}

class SchemaDocumentationTest : public SchemaDocTest, public ::testing::WithParamInterface<DocCase>
{};

TEST_P(SchemaDocumentationTest, WritesDocumentationValuesAndPath)
{
    const DocCase &c = GetParam();
    // The whole HTML string is compared, so separators and their order are part of what is
    // checked.
    EXPECT_EQ(schema.documentationHtml(c.path, c.attribute, c.withValues, c.withPath), c.html);
}

// The parts are the documentation, then "<br/><b>Possible values:</b>" with a range as "<li>1 to
// 60</li>" or each enumeration as "  * value: doc", then the location as "attribute in path" or
// the bare path; gain's stated 0 to 0 gives no values part, so without the path it is empty, an
// unknown attribute still gets its location, and an unknown element or empty path gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Html, SchemaDocumentationTest,
    ::testing::Values(
        // Inner markup is kept as text without its attributes; an empty element gives both tags.
        DocCase{{"config"}, "", false, false, "Sensor <b>settings</b>.<br></br>See <a>the manual</a>."},
        DocCase{{"config"}, "", true, true, "Sensor <b>settings</b>.<br></br>See <a>the manual</a>.<br/><i>config</i>"},
        DocCase{{"config", "camera"},
                "shutter",
                true,
                false,
                "Exposure time.<br/><b>Possible values:</b> <li>1 to 60</li>"},
        DocCase{{"config", "camera"}, "shutter", false, false, "Exposure time."},
        DocCase{{"config", "camera"},
                "mode",
                true,
                true,
                "<br/><b>Possible values:</b><br/>  * auto: Chosen by the sensor.<br/>  * manual"
                "<br/><i>mode in config/camera</i>"},
        DocCase{{"config", "camera"}, "gain", true, false, ""},
        DocCase{{"config", "camera"}, "gain", true, true, "<i>gain in config/camera</i>"},
        DocCase{{"config", "camera"}, "unknown", true, true, "<i>unknown in config/camera</i>"},
        DocCase{{"nothing"}, "", true, false, ""}, DocCase{{}, "dhcp", true, true, ""}));

TEST_F(SchemaDocTest, ElementDocumentationListsItsLeafChildren)
{
    // A leaf child is listed as "<br/><br/><b>* name</b>", followed by "<b> :</b> doc" only when
    // the attribute has documentation, after the element's own documentation.
    EXPECT_EQ(schema.elementDocWithChildren({"config", "network", "interface"}),
              "First interface.<br/><br/><b>* dhcp</b><b> :</b> Use DHCP.");
    // mode has enumerations, so it is not a leaf.
    EXPECT_EQ(schema.elementDocWithChildren({"config", "camera"}),
              "<br/><br/><b>* shutter</b><b> :</b> Exposure time.<br/><br/><b>* flip</b><br/><br/><b>* gain</b>"
              "<br/><br/><b>* speed</b>");
    // config's children are elements, not attributes, so only config's own documentation is
    // returned.
    EXPECT_EQ(schema.elementDocWithChildren({"config"}), "Sensor <b>settings</b>.<br></br>See <a>the manual</a>.");
    // An unknown element below a known one, like an empty path, gives an empty string.
    EXPECT_EQ(schema.elementDocWithChildren({"config", "nothing"}), "");
    EXPECT_EQ(schema.elementDocWithChildren({}), "");
}

TEST_F(SchemaDocTest, ChildElementsKeepSchemaOrder)
{
    // childElements gives the direct child elements through xs:all in schema order; camera holds
    // only attributes, so it has none, and a null node gives an empty list.
    EXPECT_EQ(names(schema.childElements(schema.find({"config"}, ""))), QStringList({"network", "camera"}));
    EXPECT_TRUE(schema.childElements(schema.find({"config", "camera"}, "")).empty());
    EXPECT_TRUE(schema.childElements(nullptr).empty());
}

// required lists properties an element must all have, excluded properties it must have none of;
// kept is the expected top-level names in schema order.
struct AppInfoCase {
    QStringList required;
    QStringList excluded;
    QStringList kept;
};

void PrintTo(const AppInfoCase &c, std::ostream *out)
{
    *out << "+" << c.required << " -" << c.excluded;
}

class SchemaAppInfoTest : public SchemaDocTest, public ::testing::WithParamInterface<AppInfoCase>
{};

TEST_P(SchemaAppInfoTest, KeepsTopLevelElementsByTheirProperties)
{
    const AppInfoCase &c = GetParam();
    EXPECT_EQ(names(schema.appInfo(c.required, c.excluded)), c.kept);
}

// infos has asynchronous with value 0, which does not satisfy a required asynchronous (the first
// case keeps only trace) yet still counts when excluded (the empty-required case drops infos);
// property names match whatever their case, and config, plain and réseau, which have no appinfo,
// never appear.
INSTANTIATE_TEST_SUITE_P(Filters, SchemaAppInfoTest,
                         ::testing::Values(AppInfoCase{{"asynchronous", "serverToClient"}, {"nonWeb"}, {"trace"}},
                                           AppInfoCase{{"serverToClient"}, {"nonWeb"}, {"trace", "infos"}},
                                           AppInfoCase{{"serverToClient"}, {}, {"trace", "video", "infos"}},
                                           // Elements without properties are never kept, even without any filter.
                                           AppInfoCase{
                                               {}, {}, {"getImage", "setEnableStreams", "trace", "video", "infos"}},
                                           AppInfoCase{{"clientToServer"}, {"asynchronous"}, {"getImage"}},
                                           // An excluded property counts whatever its value.
                                           AppInfoCase{{}, {"asynchronous"}, {"getImage"}},
                                           AppInfoCase{{"SERVERTOCLIENT"}, {"NONWEB"}, {"trace", "infos"}}));

TEST_F(SchemaDocTest, PropertiesAreTheTagsInsideAppinfoOnly)
{
    // The properties sit in an appinfo child of the found element, each tag stored as an attribute
    // of that node.
    PXRMsgElement *properties = PXRMsgElementFirstChild(schema.find({"getImage"}, ""), "appinfo");
    ASSERT_NE(properties, nullptr);
    // The nested answer tag is a property too; the complex type after the appinfo is not.
    ASSERT_EQ(PXRMsgElementAttributeCount(properties), 3u);
    EXPECT_STREQ(PXRMsgElementAttributeValue(properties, "clientToServer"), "1");
    EXPECT_STREQ(PXRMsgElementAttributeValue(properties, "synchronous"), "1");
    EXPECT_STREQ(PXRMsgElementAttributeValue(properties, "answer"), "image");
}

// After a second load only the new schema answers: config is gone, and since lock has no
// properties, appInfo returns nothing.
TEST_F(SchemaDocTest, EachLoadReplacesTheWholeStore)
{
    const char other[] = "<xs:schema><xs:element name=\"lock\"/></xs:schema>";
    ASSERT_TRUE(schema.load(other, int(sizeof(other) - 1)));
    EXPECT_TRUE(schema.hasElement({"lock"}));
    EXPECT_FALSE(schema.hasElement({"config"}));
    EXPECT_TRUE(schema.appInfo({}, {}).empty());
}

// A store that was never loaded answers every query empty or false, but documentationHtml still
// writes the location, which needs nothing from the schema.
TEST(SchemaDocLoad, AnEmptyStoreAnswersEveryLookup)
{
    SchemaDoc schema;
    EXPECT_FALSE(schema.hasElement({"config"}));
    EXPECT_FALSE(schema.hasAttribute({"config"}, "dhcp"));
    EXPECT_TRUE(schema.enumValues({"config"}, "mode").isEmpty());
    EXPECT_EQ(schema.documentationHtml({"config"}, "mode", true, true), "<i>mode in config</i>");
    EXPECT_EQ(schema.elementDocWithChildren({"config"}), "");
    EXPECT_TRUE(schema.appInfo({}, {}).empty());
}

TEST(SchemaDocLoad, EveryTruncatedSchemaIsRefused)
{
    const std::string text(kSchema);
    // The size runs to the end of the last closing tag, so the trailing newline after it is left
    // out of the loop.
    const size_t complete = text.rfind("</xs:schema>") + std::strlen("</xs:schema>");
    // Every prefix, from zero bytes up to one byte short of the closing tag, must be refused; a
    // new store per length keeps one attempt from affecting the next.
    for (size_t length = 0; length < complete; ++length) {
        SchemaDoc schema;
        ASSERT_FALSE(schema.load(text.data(), int(length))) << "cut after " << length << " bytes";
    }
    SchemaDoc schema;
    EXPECT_TRUE(schema.load(text.data(), int(complete)));
}

TEST(SchemaDocLoad, TerminatingZerosCountedInTheSizeAreNotPartOfTheDocument)
{
    // sizeof includes the literal's terminating zero, so this text is one byte longer than the
    // document.
    const std::string text(kSchema, sizeof(kSchema)); // with its terminating zero
    SchemaDoc schema;
    ASSERT_TRUE(schema.load(text.data(), int(text.size())));
    EXPECT_TRUE(schema.hasElement({"config"}));
    // The size covers the schema, one zero and the four characters of "<x/>", so the zero is
    // followed by more text.
    EXPECT_FALSE(schema.load((std::string(kSchema) + '\0' + "<x/>").c_str(), int(sizeof(kSchema) + 4)))
        << "a zero inside the text is no terminator";
}

TEST(SchemaDocLoad, WhatWasReadBeforeAFaultStays)
{
    const std::string text(kSchema);
    SchemaDoc schema;
    // The size ends just before the trace element, so the document is cut inside the schema
    // element and the load fails.
    ASSERT_FALSE(schema.load(text.data(), int(text.find("<xs:element name=\"trace\">"))));
    // Elements read before the cut, camera's shutter among them, stay in the store, and nothing
    // after the cut was added.
    EXPECT_TRUE(schema.hasAttribute({"config", "camera"}, "shutter"));
    EXPECT_FALSE(schema.hasElement({"trace"}));
}

TEST(SchemaDocLoad, TextThatIsNotASchemaDocumentIsRefused)
{
    SchemaDoc schema;
    const char notXml[] = "getXSD failed";
    // Text that is not XML, an empty text, a null pointer with a positive size and a negative size
    // are all refused.
    EXPECT_FALSE(schema.load(notXml, int(sizeof(notXml) - 1)));
    EXPECT_FALSE(schema.load("", 0));
    EXPECT_FALSE(schema.load(nullptr, 10));
    EXPECT_FALSE(schema.load(kSchema, -1));
}

// Tags are known by their literal names: another prefix for the same namespace gives no node.
TEST(SchemaDocLoad, AnotherNamespacePrefixLoadsWithoutElements)
{
    const char text[] = R"(<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema">
        <xsd:element name="config"><xsd:complexType><xsd:attribute name="dhcp"/></xsd:complexType></xsd:element>
        </xsd:schema>)";
    SchemaDoc schema;
    // The document loads, but the lookups below find nothing, since only the literal xs: tags make
    // nodes.
    ASSERT_TRUE(schema.load(text, int(sizeof(text) - 1)));
    EXPECT_FALSE(schema.hasElement({"config"}));
    EXPECT_FALSE(schema.hasAttribute({"config"}, "dhcp"));
}

// Element tags kept as text inside documentation can close after a nested documentation
// ended; the store then stays at the top instead of climbing above it.
TEST(SchemaDocLoad, DocumentationThatClosesElementsItNeverOpenedStaysAtTheTop)
{
    // Each of the three documentations holds an element tag with a nested documentation inside it,
    // so closing tags show up after a nested documentation has already ended.
    std::string text = "<xs:schema><xs:element name=\"a\"><xs:annotation>";
    for (int i = 0; i < 3; ++i)
        text += "<xs:documentation><xs:element><xs:documentation></xs:documentation></xs:element></xs:documentation>";
    text += "</xs:annotation></xs:element><xs:element name=\"b\"><xs:attribute name=\"x\"/></xs:element></xs:schema>";
    SchemaDoc schema;
    ASSERT_TRUE(schema.load(text.data(), int(text.size())));
    // Both a, before the odd documentation, and b with its attribute, after it, are found, so the
    // store stays at the top level.
    EXPECT_TRUE(schema.hasElement({"a"}));
    EXPECT_TRUE(schema.hasAttribute({"b"}, "x"));
}

TEST(SchemaDocLoad, LongDocumentationIsKeptWhole)
{
    // Two hundred thousand characters of documentation followed by markup must come back unchanged
    // and whole.
    const std::string words(200000, 'w');
    const std::string text = "<xs:schema><xs:element name=\"a\"><xs:annotation><xs:documentation>" + words +
                             "<b>end</b></xs:documentation></xs:annotation></xs:element></xs:schema>";
    SchemaDoc schema;
    ASSERT_TRUE(schema.load(text.data(), int(text.size())));
    EXPECT_EQ(schema.documentationHtml({"a"}, "", false, false), QString::fromStdString(words + "<b>end</b>"));
}

// Names, values and the documentation's text are the sensor's texts: only the documentation's
// own tags are markup.
TEST(SchemaDocLoad, SensorTextsInTheDocumentationAreEscaped)
{
    // The name a<b>, the enumeration value and the documentation's text are written with entities,
    // and the documentation also holds a real b tag.
    const std::string text =
        "<xs:schema><xs:element name=\"c\"><xs:annotation><xs:documentation>Use &lt;img src=x&gt; &amp; "
        "<b>bold</b>.</xs:documentation></xs:annotation><xs:complexType>"
        "<xs:attribute name=\"a&lt;b&gt;\"><xs:simpleType><xs:restriction base=\"xs:string\">"
        "<xs:enumeration value=\"&lt;img src=x&gt;\"/></xs:restriction></xs:simpleType></xs:attribute>"
        "<xs:attribute name=\"&lt;i&gt;n\"/></xs:complexType></xs:element></xs:schema>";
    SchemaDoc schema;
    ASSERT_TRUE(schema.load(text.data(), int(text.size())));
    // The lookup uses the decoded name a<b>, but the output escapes it and the enumeration value
    // again.
    EXPECT_EQ(schema.documentationHtml({"c"}, "a<b>", true, true),
              "<br/><b>Possible values:</b><br/>  * &lt;img src=x&gt;<br/><i>a&lt;b&gt; in c</i>");
    // Escaped text in the documentation stays escaped while its real b tag stays markup, and the
    // escaped attribute name is escaped in the leaf list.
    EXPECT_EQ(schema.elementDocWithChildren({"c"}),
              "Use &lt;img src=x&gt; &amp; <b>bold</b>.<br/><br/><b>* &lt;i&gt;n</b>");
}

} // namespace
