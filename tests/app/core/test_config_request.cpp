// The request builder: paths of elements with their ids make one tree, attributes go in the
// form and order given and only when given, and the sensor's answer is judged under the title.
#include "ConfigRequest.h"
#include "MsgManager.h"
#include "SensorTestSupport.h"
#include "TreeText.h"

#include <functional>

namespace {

using fybsim::Element;
using fybsim::Reply;

// Prints the request's message child through treetext, so each expected tree below reads as
// name(attr=value,...){children} with siblings separated by commas.
std::string treeOf(const ConfigRequest &request)
{
    return treetext::print(PXRMsgChild(request.message()));
}

// One build case: the name gives the test its suffix, build fills the request, and tree is the
// exact text treeOf must return.
struct BuildCase {
    const char *name;
    std::function<void(ConfigRequest &)> build;
    const char *tree;
};

// Gives gtest a readable form of a case, which otherwise holds a std::function it cannot print, so
// failure messages show only the case name.
void PrintTo(const BuildCase &c, std::ostream *out)
{
    *out << c.name;
}

class ConfigRequestBuildTest : public ::testing::TestWithParam<BuildCase>
{};

TEST_P(ConfigRequestBuildTest, PathsAndAttributesMakeTheTree)
{
    // Each case starts from a new request whose name "setConfig" becomes the outermost element of
    // the printed tree.
    ConfigRequest request("setConfig");
    GetParam().build(request);
    EXPECT_EQ(treeOf(request), GetParam().tree);
}

// Prefix shared by two paths in PathsSharingAStartMakeOneTree; adding a QList to it gives the same
// steps as a brace list, and camera 1 must then appear only once.
const QList<ConfigElement::Step> kCameraOne = {{"config"}, {"cameras"}, {"camera", "1"}};

INSTANTIATE_TEST_SUITE_P(
    Trees, ConfigRequestBuildTest,
    ::testing::Values(
        BuildCase{"RootAlone", [](ConfigRequest &) {}, "setConfig"},
        BuildCase{"CameraOptics",
                  [](ConfigRequest &r) {
                      // set returns the element so calls chain; the bool true prints as 1 and
                      // attributes keep the order they were set in.
                      r.path({{"config"}, {"cameras"}, {"camera", "0"}, {"optics"}}).set("zoom", 12).set("irCut", true);
                  },
                  "setConfig{config{cameras{camera(id=0){optics(zoom=12,irCut=1)}}}}"},
        BuildCase{"LightingPower",
                  [](ConfigRequest &r) {
                      r.path({{"config"}, {"lightings"}, {"led", "2"}}).set("power", 75u);
                  },
                  "setConfig{config{lightings{led(id=2,power=75)}}}"},
        BuildCase{"EveryKindOfValue",
                  [](ConfigRequest &r) {
                      // One value of each kind, printed in call order: 4000000000 is above the
                      // signed 32-bit maximum of 2147483647 and must print unsigned and unwrapped,
                      // -5 keeps its sign, and false prints as 0.
                      r.path({{"config"}, {"device"}})
                          .set("label", QString::fromUtf8("Entr\xc3\xa9"
                                                          "e"))
                          .set("mode", "auto")
                          .set("offset", -5)
                          .set("limit", 4000000000u)
                          .set("enabled", false);
                  },
                  "setConfig{config{device(label=Entr\xc3\xa9"
                  "e,mode=auto,offset=-5,limit=4000000000,enabled=0)}}"},
        BuildCase{"ValuesNotGivenAreNotSet",
                  [](ConfigRequest &r) {
                      // Empty optionals add no attribute, while an engaged optional holding false
                      // still adds counting=0.
                      r.path({{"config"}, {"cameras"}, {"camera", "0"}, {"anpr"}})
                          .set("direction", std::optional<QString>())
                          .set("context", std::optional<QString>("FR"))
                          .set("timeout", std::optional<unsigned>())
                          .set("counting", std::optional<bool>(false));
                  },
                  "setConfig{config{cameras{camera(id=0){anpr(context=FR,counting=0)}}}}"},
        BuildCase{"PathsSharingAStartMakeOneTree",
                  [](ConfigRequest &r) {
                      // Creates config, cameras, camera(id=1) and anpr, then puts direction on
                      // anpr.
                      r.path(kCameraOne + QList<ConfigElement::Step>{{"anpr"}}).set("direction", "both");
                      // A path with no set still creates its elements, so dgpr appears bare under
                      // a second camera.
                      r.path({{"config"}, {"cameras"}, {"camera", "2"}, {"dgpr"}});
                      // Walks the existing camera 1 and anpr rather than adding twins, and hangs
                      // ocr beneath anpr.
                      r.path(kCameraOne + QList<ConfigElement::Step>{{"anpr"}, {"ocr"}}).set("minReliability", 80);
                  },
                  "setConfig{config{cameras{camera(id=1){anpr(direction=both){ocr(minReliability=80)}},"
                  "camera(id=2){dgpr}}}}"},
        BuildCase{"AnEmptyIdIsAnIdAndNoIdIsNone",
                  [](ConfigRequest &r) {
                      // An empty id is still an id: it prints as "id=" and matches again on the
                      // third path, so a and c share one element.
                      r.path({{"config"}, {"cameras"}, {"camera", ""}}).set("a", 1);
                      // A step with no id never matches the "id=" element, so b gets a camera of
                      // its own after it.
                      r.path({{"config"}, {"cameras"}, {"camera"}}).set("b", 2);
                      r.path({{"config"}, {"cameras"}, {"camera", ""}}).set("c", 3);
                  },
                  "setConfig{config{cameras{camera(id=,a=1,c=3),camera(b=2)}}}"},
        BuildCase{"CopiesGoWhole",
                  [](ConfigRequest &r) {
                      // The tree added below is parsed from text, so it is an independent element
                      // the test owns and must destroy.
                      PXRMsgElement *saved = treetext::parse("config(version=3){network(dhcp=1),lightings{led(id=1)}}");
                      // The expected tree still shows version=3 after the change below, so the
                      // request's tree does not follow later edits to saved.
                      r.root().addCopy(saved);
                      // A null element adds nothing; the expected tree has only one config child.
                      r.root().addCopy(nullptr);
                      PXRMsgElementSetAttribute(saved, "version", "4");
                      PXRMsgElementDestroy(saved);
                  },
                  "setConfig{config(version=3){network(dhcp=1),lightings{led(id=1)}}}"}),
    [](const ::testing::TestParamInfo<BuildCase> &info) { return std::string(info.param.name); });

// One sensor answer and what send must report and show for it.
struct AnswerCase {
    const char *name;
    Reply reply;
    bool accepted;
    const char *text;    // null: no box
    const char *details; // null: not looked at
};

void PrintTo(const AnswerCase &c, std::ostream *out)
{
    *out << c.name;
}

class ConfigRequestSendTest : public MasterSensorTest, public ::testing::WithParamInterface<AnswerCase>
{};

TEST_P(ConfigRequestSendTest, TheTreeReachesTheSensorAndItsAnswerIsJudgedUnderTheTitle)
{
    const AnswerCase &c = GetParam();
    // The reply is queued before sending so the simulated sensor answers this request with it.
    server.setReply("setConfig", c.reply);
    // Collects the message boxes raised during send; the checks below read them instead of a
    // window.
    BoxRecorder boxes;
    ConfigRequest request("setConfig");
    request.path({{"config"}, {"cameras"}, {"camera", "0"}, {"optics"}}).set("zoom", 40);

    // The mark is taken before sending so waitForRoot looks only at messages received after it.
    const fybsim::FybSensor::Mark mark = server.mark();
    // send must return true only for an accepted reply; the title given here becomes the error box
    // title.
    EXPECT_EQ(request.send(nullptr, "Configuration"), c.accepted);

    // All three cases wait up to 15 s, because even a refused or unanswered request must have
    // reached the sensor intact.
    const std::optional<fybsim::Received> got = server.waitForRoot(mark, "setConfig", 15s);
    ASSERT_TRUE(got.has_value());
    // The numeric zoom 40 arrives as the string attribute "40".
    EXPECT_EQ(*got->message.root, Element("setConfig")
                                      .add(Element("config").add(Element("cameras").add(
                                          Element("camera").set("id", "0").add(Element("optics").set("zoom", "40"))))));
    // A null text means no box at all, which is the accepted case.
    if (c.text == nullptr) {
        EXPECT_TRUE(boxes.boxes.isEmpty());
        return;
    }
    // A failure raises exactly one critical box titled with the title passed to send.
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.boxes[0].title, QString("Configuration"));
    EXPECT_EQ(boxes.boxes[0].text, QString(c.text));
    // Only the refused case names details; its failure message from the sensor must come through
    // as the box details.
    if (c.details != nullptr) {
        EXPECT_EQ(boxes.boxes[0].details, QString::fromUtf8(c.details));
    }
}

// Ok is accepted silently; failed carries its message into the details; close leaves the request
// without an answer.
INSTANTIATE_TEST_SUITE_P(Answers, ConfigRequestSendTest,
                         ::testing::Values(AnswerCase{"Accepted", Reply::ok(), true, nullptr, nullptr},
                                           AnswerCase{"Refused", Reply::failed("Zoom out of range"), false,
                                                      "Error : action failed", "Zoom out of range"},
                                           AnswerCase{"NoAnswer", Reply::close(), false,
                                                      "Error : no answer from equipment", nullptr}),
                         [](const ::testing::TestParamInfo<AnswerCase> &info) { return std::string(info.param.name); });

// cameraStreams makes one camera per id in list order with enabled=1 only at the given index. For
// index 1 of {0,3,7} only camera 3 is enabled; -1 enables none; an empty list leaves a bare
// cameras element.
TEST(ConfigRequest, CameraStreamsSwitchOnTheChosenCameraOnly)
{
    const struct {
        QList<QByteArray> ids;
        qsizetype enabled;
        const char *tree;
    } cases[] = {
        {{"0"}, 0, "setEnableStreams{cameras{camera(id=0,enabled=1)}}"},
        {{"0", "3", "7"},
         1,
         "setEnableStreams{cameras{camera(id=0,enabled=0),camera(id=3,enabled=1),camera(id=7,enabled=0)}}"},
        {{"0", "1"}, -1, "setEnableStreams{cameras{camera(id=0,enabled=0),camera(id=1,enabled=0)}}"},
        {{}, -1, "setEnableStreams{cameras}"},
    };
    // Streaming the expected tree names the failing case among several in one test.
    for (const auto &c : cases)
        EXPECT_EQ(treeOf(ConfigRequest::cameraStreams(c.ids, c.enabled)), c.tree) << c.tree;
}

class ConfigRequestAsynchronousTest : public MasterSensorTest
{};

TEST_F(ConfigRequestAsynchronousTest, TheTreeReachesTheSensorUnawaited)
{
    const fybsim::FybSensor::Mark mark = server.mark();
    // sendAsynchronous returns as soon as the request is sent, without waiting for an answer.
    EXPECT_TRUE(ConfigRequest::cameraStreams({"0", "1"}, 1).sendAsynchronous(*sensor));

    // The message must arrive in the asynchronous role; waiting in the default role would not find
    // it.
    const std::optional<fybsim::Received> got =
        server.waitForRoot(mark, "setEnableStreams", 15s, 0, fybsim::Role::Asynchronous);
    ASSERT_TRUE(got.has_value());
    // Index 1 of {"0","1"} enables the second camera and disables the first.
    EXPECT_EQ(*got->message.root, Element("setEnableStreams")
                                      .add(Element("cameras")
                                               .add(Element("camera").set("id", "0").set("enabled", "0"))
                                               .add(Element("camera").set("id", "1").set("enabled", "1"))));
}

} // namespace
