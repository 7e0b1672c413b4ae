// Reading kept trees: every step through a missing element reads empty, attributes read as the
// sensor spelled them, numbers only when they are numbers, cameras and lightings by their ids.
#include "ConfigNode.h"
#include "PXRMessage.h"
#include "TreeText.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The tree mixes cases the queries rely on: element and id spellings that differ only in case, a
// camera with no id, values that are not whole numbers ("12a", "F1.4"), one too large for an int,
// an empty value, and two lightings of different kinds sharing id 1.
const char *const kKeptConfig = "config{cameras{camera(id=0,size=1920x1080){optics(zoom=12,irCut=true,"
                                "flip=0,gain=-3,iris=F1.4,bad=12a,huge=99999999999,empty=)},"
                                "Camera(id=10){optics(zoom=4)},camera(id=Rear){optics(zoom=5)},camera{optics(zoom=7)}},"
                                "lightings{led(id=1,power=50),projector(id=1,power=80)},sensor(type=Fyb)}";

// The parsed tree becomes a child of a new message, which the returned PXRMessage owns.
PXRMessage keptMessage(const char *tree)
{
    PXRMessage made(PXRMsgCreate());
    PXRMsgSetChild(made.get(), treetext::parse(tree));
    return made;
}

// What a query found, as one text: the element's name and the value asked for.
struct NodeReadCase {
    const char *name;
    std::function<QString(const ConfigNode &)> read;
    QString expected;
};

// Without this, gtest would print the case as raw bytes; the name is enough to find it.
void PrintTo(const NodeReadCase &c, std::ostream *out)
{
    *out << c.name;
}

// "none" keeps an absent number apart from a real 0.
QString readNumberText(std::optional<int> value)
{
    return value ? QString::number(*value) : QStringLiteral("none");
}

// A null node reads as "missing", so a query that finds nothing differs from one that finds an
// element.
QString readNodeName(const ConfigNode &node)
{
    return node ? QString::fromUtf8(node.name()) : QStringLiteral("missing");
}

class ConfigNodeReadTest : public ::testing::TestWithParam<NodeReadCase>
{};

TEST_P(ConfigNodeReadTest, ReadsWhatTheTreeHolds)
{
    // Each case parses its own message, so no case depends on another's reads.
    const PXRMessage config = keptMessage(kKeptConfig);
    EXPECT_EQ(GetParam().read(ConfigNode::root(config.get())), GetParam().expected);
}

// A missing camera gives a missing node whose children and attributes read empty, as the case with
// camera "9" shows.
ConfigNode readOptics(const ConfigNode &root, const char *id)
{
    return root.camera(id).child("optics");
}

// Per the expected results: camera("10") finds "Camera(id=10)" despite the capital, a lighting key
// is "kind=id", flag gives 1 only for "true" among the values tried, and number needs the whole
// text to be an int that fits.
INSTANTIATE_TEST_SUITE_P(
    Queries, ConfigNodeReadTest,
    ::testing::Values(
        NodeReadCase{"PathToAnElement", [](const ConfigNode &r) { return readNodeName(r.path({"cameras", "camera", "optics"})); },
                 "optics"},
        NodeReadCase{"MissingChildOnTheWay",
                 [](const ConfigNode &r) { return readNodeName(r.path({"network", "interface", "dns"})); }, "missing"},
        NodeReadCase{"AttributeOfAMissingElement",
                 [](const ConfigNode &r) { return r.path({"network", "dns"}).text("server") + "|"; }, "|"},
        NodeReadCase{"CameraById", [](const ConfigNode &r) { return readOptics(r, "10").text("zoom"); }, "4"},
        // An id is matched whole: "1" is neither "10" nor a camera without id.
        NodeReadCase{"CameraIdNotFound", [](const ConfigNode &r) { return readNodeName(r.camera("1")); }, "missing"},
        NodeReadCase{"EmptyCameraIdMatchesNoCameraWithoutId", [](const ConfigNode &r) { return readNodeName(r.camera("")); },
                 "missing"},
        NodeReadCase{"CameraIdAndNameAsideFromCase", [](const ConfigNode &r) { return readOptics(r, "rear").text("zoom"); },
                 "5"},
        NodeReadCase{"ExactIdIsMatchedByteForByte",
                 [](const ConfigNode &r) {
                     const ConfigNode cameras = r.child("cameras");
                     // With Exact, "rear" does not match "Rear"; a null name still finds the
                     // element named camera, so the id alone decides, giving "missing" followed by
                     // zoom 5.
                     return readNodeName(cameras.childWithId("camera", "rear", ConfigNode::Id::Exact))
                            + cameras.childWithId(nullptr, "Rear", ConfigNode::Id::Exact).child("optics").text("zoom");
                 },
                 "missing5"},
        NodeReadCase{"LightingByKey", [](const ConfigNode &r) { return r.lighting("projector=1").text("power"); }, "80"},
        NodeReadCase{"LightingOfAnotherKind", [](const ConfigNode &r) { return readNodeName(r.lighting("laser=1")); },
                 "missing"},
        NodeReadCase{"LightingKeyWithoutKind", [](const ConfigNode &r) { return readNodeName(r.lighting("=1")); }, "missing"},
        NodeReadCase{"LightingKeyWithoutEquals", [](const ConfigNode &r) { return readNodeName(r.lighting("led")); },
                 "missing"},
        NodeReadCase{"FlagTrue", [](const ConfigNode &r) { return QString::number(readOptics(r, "0").flag("irCut")); }, "1"},
        NodeReadCase{"FlagZero", [](const ConfigNode &r) { return QString::number(readOptics(r, "0").flag("flip")); }, "0"},
        NodeReadCase{"FlagAbsent", [](const ConfigNode &r) { return QString::number(readOptics(r, "0").flag("macro")); },
                 "0"},
        NodeReadCase{"FlagOtherWord", [](const ConfigNode &r) { return QString::number(readOptics(r, "0").flag("iris")); },
                 "0"},
        NodeReadCase{"HasEmptyAttribute",
                 [](const ConfigNode &r) { return QString::number(readOptics(r, "0").has("empty")); }, "1"},
        NodeReadCase{"NumberNegative", [](const ConfigNode &r) { return readNumberText(readOptics(r, "0").number("gain")); },
                 "-3"},
        NodeReadCase{"NumberWithTrailingLetters",
                 [](const ConfigNode &r) { return readNumberText(readOptics(r, "0").number("bad")); }, "none"},
        NodeReadCase{"NumberTooLarge", [](const ConfigNode &r) { return readNumberText(readOptics(r, "0").number("huge")); },
                 "none"},
        NodeReadCase{"NumberEmpty", [](const ConfigNode &r) { return readNumberText(readOptics(r, "0").number("empty")); },
                 "none"},
        NodeReadCase{"NumberAbsent", [](const ConfigNode &r) { return readNumberText(readOptics(r, "9").number("zoom")); },
                 "none"},
        NodeReadCase{"NumberText", [](const ConfigNode &r) { return readNumberText(readOptics(r, "0").number("iris")); },
                 "none"},
        NodeReadCase{"ChildrenInOrder",
                 [](const ConfigNode &r) {
                     // Children come in tree order, and "Camera(id=10)" counts as a camera, which
                     // is why 4 is second.
                     QStringList zooms;
                     for (const ConfigNode &camera : r.child("cameras").children("camera"))
                         zooms << camera.child("optics").text("zoom");
                     return zooms.join(',');
                 },
                 "12,4,5,7"},
        NodeReadCase{"EveryChild",
                 [](const ConfigNode &r) {
                     // With no name given, children lists elements of every kind.
                     QStringList names;
                     for (const ConfigNode &each : r.child("lightings").children())
                         names << QString::fromUtf8(each.name());
                     return names.join(',');
                 },
                 "led,projector"},
        NodeReadCase{"ChildrenOfAMissingElement",
                 [](const ConfigNode &r) { return QString::number(r.child("slaves").children().size()); }, "0"}),
    [](const ::testing::TestParamInfo<NodeReadCase> &info) { return std::string(info.param.name); });

// Siblings of one name are twins as the library matches them: the same id, ASCII case aside, or
// none at all; an id spelled otherwise or another name makes none.
TEST(ConfigNode, TwinsAreSiblingsOfOneNameAndOneIdOrNone)
{
    // a1 and A1 differ only in case, so they are twins; 01 and 1 differ as text, so they are not;
    // the two cameras without id are twins of each other; led and projector share id 1 but not a
    // name.
    const PXRMessage config = keptMessage("config{cameras{camera(id=a1),Camera(id=A1),camera(id=01),camera(id=1),"
                                          "camera(x=1),camera(x=2)},lightings{led(id=1),projector(id=1)}}");
    const ConfigNode root = ConfigNode::root(config.get());
    QStringList shared;
    for (const ConfigNode &camera : root.child("cameras").children("camera"))
        shared << QString::number(camera.hasTwin());
    EXPECT_EQ(shared.join(','), "1,1,0,0,1,1");
    for (const ConfigNode &lighting : root.child("lightings").children())
        EXPECT_FALSE(lighting.hasTwin()) << lighting.name().constData();
    // An element with no sibling of its name, the root, and a default ConfigNode all report no
    // twin.
    EXPECT_FALSE(root.child("cameras").hasTwin());
    EXPECT_FALSE(root.hasTwin());
    EXPECT_FALSE(ConfigNode().hasTwin());
}

TEST(ConfigNode, NoMessageReadsEmpty)
{
    // With no message the root is a null node; every further step and read on it must return empty
    // rather than fail.
    const ConfigNode root = ConfigNode::root(nullptr);
    EXPECT_FALSE(root);
    EXPECT_FALSE(root.camera("0"));
    EXPECT_FALSE(root.raw("id"));
    EXPECT_TRUE(root.name().isEmpty());
}

} // namespace
