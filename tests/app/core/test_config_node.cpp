// Reading kept trees: every step through a missing element reads empty, attributes read as the
// sensor spelled them, numbers only when they are numbers, cameras and lightings by their ids.
#include "ConfigNode.h"
#include "PXRMessage.h"
#include "TreeText.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const char *const kConfig = "config{cameras{camera(id=0,size=1920x1080){optics(zoom=12,irCut=true,"
                            "flip=0,gain=-3,iris=F1.4,bad=12a,huge=99999999999,empty=)},"
                            "Camera(id=10){optics(zoom=4)},camera(id=Rear){optics(zoom=5)},camera{optics(zoom=7)}},"
                            "lightings{led(id=1,power=50),projector(id=1,power=80)},sensor(type=Fyb)}";

PXRMessage message(const char *tree)
{
    PXRMessage made(PXRMsgCreate());
    PXRMsgSetChild(made.get(), treetext::parse(tree));
    return made;
}

// What a query found, as one text: the element's name and the value asked for.
struct ReadCase {
    const char *name;
    std::function<QString(const ConfigNode &)> read;
    QString expected;
};

void PrintTo(const ReadCase &c, std::ostream *out)
{
    *out << c.name;
}

QString numberText(std::optional<int> value)
{
    return value ? QString::number(*value) : QStringLiteral("none");
}

QString nodeName(const ConfigNode &node)
{
    return node ? QString::fromUtf8(node.name()) : QStringLiteral("missing");
}

class ConfigNodeReadTest : public ::testing::TestWithParam<ReadCase>
{};

TEST_P(ConfigNodeReadTest, ReadsWhatTheTreeHolds)
{
    const PXRMessage config = message(kConfig);
    EXPECT_EQ(GetParam().read(ConfigNode::root(config.get())), GetParam().expected);
}

ConfigNode opticsOf(const ConfigNode &root, const char *id)
{
    return root.camera(id).child("optics");
}

INSTANTIATE_TEST_SUITE_P(
    Queries, ConfigNodeReadTest,
    ::testing::Values(
        ReadCase{"PathToAnElement", [](const ConfigNode &r) { return nodeName(r.path({"cameras", "camera", "optics"})); },
                 "optics"},
        ReadCase{"MissingChildOnTheWay",
                 [](const ConfigNode &r) { return nodeName(r.path({"network", "interface", "dns"})); }, "missing"},
        ReadCase{"AttributeOfAMissingElement",
                 [](const ConfigNode &r) { return r.path({"network", "dns"}).text("server") + "|"; }, "|"},
        ReadCase{"CameraById", [](const ConfigNode &r) { return opticsOf(r, "10").text("zoom"); }, "4"},
        // An id is matched whole: "1" is neither "10" nor a camera without id.
        ReadCase{"CameraIdNotFound", [](const ConfigNode &r) { return nodeName(r.camera("1")); }, "missing"},
        ReadCase{"EmptyCameraIdMatchesNoCameraWithoutId", [](const ConfigNode &r) { return nodeName(r.camera("")); },
                 "missing"},
        ReadCase{"CameraIdAndNameAsideFromCase", [](const ConfigNode &r) { return opticsOf(r, "rear").text("zoom"); },
                 "5"},
        ReadCase{"ExactIdIsMatchedByteForByte",
                 [](const ConfigNode &r) {
                     const ConfigNode cameras = r.child("cameras");
                     return nodeName(cameras.childWithId("camera", "rear", ConfigNode::Id::Exact))
                            + cameras.childWithId(nullptr, "Rear", ConfigNode::Id::Exact).child("optics").text("zoom");
                 },
                 "missing5"},
        ReadCase{"LightingByKey", [](const ConfigNode &r) { return r.lighting("projector=1").text("power"); }, "80"},
        ReadCase{"LightingOfAnotherKind", [](const ConfigNode &r) { return nodeName(r.lighting("laser=1")); },
                 "missing"},
        ReadCase{"LightingKeyWithoutKind", [](const ConfigNode &r) { return nodeName(r.lighting("=1")); }, "missing"},
        ReadCase{"LightingKeyWithoutEquals", [](const ConfigNode &r) { return nodeName(r.lighting("led")); },
                 "missing"},
        ReadCase{"FlagTrue", [](const ConfigNode &r) { return QString::number(opticsOf(r, "0").flag("irCut")); }, "1"},
        ReadCase{"FlagZero", [](const ConfigNode &r) { return QString::number(opticsOf(r, "0").flag("flip")); }, "0"},
        ReadCase{"FlagAbsent", [](const ConfigNode &r) { return QString::number(opticsOf(r, "0").flag("macro")); },
                 "0"},
        ReadCase{"FlagOtherWord", [](const ConfigNode &r) { return QString::number(opticsOf(r, "0").flag("iris")); },
                 "0"},
        ReadCase{"HasEmptyAttribute",
                 [](const ConfigNode &r) { return QString::number(opticsOf(r, "0").has("empty")); }, "1"},
        ReadCase{"NumberNegative", [](const ConfigNode &r) { return numberText(opticsOf(r, "0").number("gain")); },
                 "-3"},
        ReadCase{"NumberWithTrailingLetters",
                 [](const ConfigNode &r) { return numberText(opticsOf(r, "0").number("bad")); }, "none"},
        ReadCase{"NumberTooLarge", [](const ConfigNode &r) { return numberText(opticsOf(r, "0").number("huge")); },
                 "none"},
        ReadCase{"NumberEmpty", [](const ConfigNode &r) { return numberText(opticsOf(r, "0").number("empty")); },
                 "none"},
        ReadCase{"NumberAbsent", [](const ConfigNode &r) { return numberText(opticsOf(r, "9").number("zoom")); },
                 "none"},
        ReadCase{"NumberText", [](const ConfigNode &r) { return numberText(opticsOf(r, "0").number("iris")); },
                 "none"},
        ReadCase{"ChildrenInOrder",
                 [](const ConfigNode &r) {
                     QStringList zooms;
                     for (const ConfigNode &camera : r.child("cameras").children("camera"))
                         zooms << camera.child("optics").text("zoom");
                     return zooms.join(',');
                 },
                 "12,4,5,7"},
        ReadCase{"EveryChild",
                 [](const ConfigNode &r) {
                     QStringList names;
                     for (const ConfigNode &each : r.child("lightings").children())
                         names << QString::fromUtf8(each.name());
                     return names.join(',');
                 },
                 "led,projector"},
        ReadCase{"ChildrenOfAMissingElement",
                 [](const ConfigNode &r) { return QString::number(r.child("slaves").children().size()); }, "0"}),
    [](const ::testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

TEST(ConfigNode, NoMessageReadsEmpty)
{
    const ConfigNode root = ConfigNode::root(nullptr);
    EXPECT_FALSE(root);
    EXPECT_FALSE(root.camera("0"));
    EXPECT_FALSE(root.raw("id"));
    EXPECT_TRUE(root.name().isEmpty());
}

} // namespace
