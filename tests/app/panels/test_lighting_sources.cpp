// The lighting sources of the configuration tree: LED power rows with their sliders, projector
// pulse rows, and a slider's change sent to the test sensor and judged from its answer.
#include "OperatorSteps.h"
#include "SettingsPageTest.h"
#include "TestTranslations.h"
#include "WidgetSlider.h"

#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <QUrl>

#include <algorithm>

namespace {

using fybsim::Element;
using fybsim::Reply;

// Builds an led element with its id, then the given attributes in order; for example, led("1",
// {{"power", "50"}}).
Element led(const char *id, std::initializer_list<std::pair<const char *, const char *>> attributes)
{
    Element element("led");
    element.set("id", id);
    for (const auto &[key, value] : attributes)
        element.set(key, value);
    return element;
}

// Wraps the children in a lightings element with shutter synchronization set to outOfPhase, inside
// a config root. Every configuration built this way therefore shows the Shutter synchronization
// row.
Element lightings(std::initializer_list<Element> children)
{
    Element element("lightings");
    element.set("shutterSynchronization", "outOfPhase");
    for (const Element &child : children)
        element.add(child);
    return Element("config").add(element);
}

// LED 1 drives 10 to 200 mA; LED 2 says nothing of its range.
Element lightingInfos()
{
    // Camera 0 is IMX-1, which the projector's Synchronize with row shows as "[0] IMX-1". LED 1's
    // currentValues bound its slider to 10..200. LED 2 has no currentValues, so its slider gets
    // 0..0. Projector 3 is listed without details.
    return Element("infos")
        .add(Element("cameras").add(Element("camera").set("id", "0").set("cameraModel", "IMX-1")))
        .add(Element("lightings")
                 .add(Element("led").set("id", "1").add(Element("currentValues").set("min", "10").set("max", "200")))
                 .add(Element("led").set("id", "2"))
                 .add(Element("projector").set("id", "3")));
}

// LED 1 with bracketing on, a high power of 120 and a low one of 40. The tree shows Power high
// value and Power low value rows in place of Power.
const Element kBracketing =
    lightings({led("1", {{"bracketing", "1"}, {"power", "120"}, {"powerLowBracketing", "40"}})});

class LightingSourcesTest : public SettingsPageTest
{
protected:
    void SetUp() override
    {
        SettingsPageTest::SetUp();
        // The information is set after the base setup and before each test's start, so the model
        // connects with these ranges.
        server.setInfos(lightingInfos());
    }

    // Returns the row with this caption under the LED's section, or null. The section caption
    // carries the id, for example "[led=1] Internal LED board".
    QTreeWidgetItem *ledRow(const char *id, const QString &caption) const
    {
        return rowAt(tree(), {"Lighting sources", QString("[led=%1] Internal LED board").arg(id), caption});
    }
    // The slider is the widget in column 1 of the row. The result is null for a null row, and
    // qobject_cast gives null for a widget that is not a WidgetSlider.
    WidgetSlider *sliderOf(QTreeWidgetItem *row) const
    {
        return row != nullptr ? qobject_cast<WidgetSlider *>(tree().itemWidget(row, 1)) : nullptr;
    }
    WidgetSlider *ledSlider(const char *id, const QString &caption) const { return sliderOf(ledRow(id, caption)); }

    // The operator types the value into the slider's spin box.
    static void enter(WidgetSlider *slider, int value)
    {
        QSpinBox *spin = slider->findChild<QSpinBox *>("spinBox");
        spin->setFocus();
        // Selecting all first makes the typed digits replace the shown value instead of joining
        // it; Return then commits the entry.
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(value));
        QTest::keyClick(spin, Qt::Key_Return);
    }

    // The setConfig requests the sensor received since the mark.
    std::vector<Element> setConfigsSince(const fybsim::FybSensor::Mark &mark) const
    {
        // Scans the server's received log from the mark's index and keeps setConfig roots only, so
        // earlier requests and other kinds of message are left out.
        std::vector<Element> requests;
        const std::vector<fybsim::Received> received = server.received();
        for (std::size_t i = mark.received; i < received.size(); ++i) {
            if (received[i].rootName() == "setConfig")
                requests.push_back(*received[i].message.root);
        }
        return requests;
    }

    // The exact setConfig expected for one attribute of one LED: setConfig/config/lightings/led
    // carrying the id and that attribute only. Comparing whole elements also fails when extra
    // attributes are sent.
    static Element powerRequest(const char *id, const char *attribute, const char *value)
    {
        return Element("setConfig")
            .add(Element("config").add(Element("lightings").add(Element("led").set("id", id).set(attribute, value))));
    }
};

TEST_F(LightingSourcesTest, SourcesShowTheirRowsAndLedsTheirSlidersOverTheirRange)
{
    Element projector("projector");
    projector.set("id", "3")
        .set("enabled", "1")
        .set("synchronizedWithCamera", "0")
        .set("bracketing", "1")
        .set("delay", "100")
        .set("delayLowBracketing", "40")
        .set("width", "20");
    // Projector 4 is disabled and the laser is not a kind the tree lists. In the expected dump,
    // projector 4 has only its Enabled row and there is no laser section.
    ASSERT_NO_FATAL_FAILURE(
        start(lightings({led("1", {{"ecoMode", "1"}, {"power", "50"}}), led("2", {{"power", "30"}}), projector,
                         Element("projector").set("id", "4").set("enabled", "0").set("delay", "5"),
                         Element("laser").set("id", "5").set("power", "9")})));
    // The Power rows have blank text; their value is read from the slider widgets further down.
    const QStringList expected = {
        "# Lighting sources {lightings} @config/lightings",
        "  Shutter synchronization = Out of phase @config/lightings:shutterSynchronization",
        "  # [led=1] Internal LED board {led=1:led} @config/lightings/led",
        "    Eco mode = On @config/lightings/led:ecoMode",
        "    Power =   @config/lightings/led:power",
        "  # [led=2] Internal LED board {led=2:led} @config/lightings/led",
        "    Power =   @config/lightings/led:power",
        "  # [projector=3] External projector {projector=3:projector} @config/lightings/projector",
        "    Enabled = Yes @config/lightings/projector:enabled",
        "    Synchronize with = [0] IMX-1 @config/lightings/projector:synchronizedWithCamera",
        "    Bracketing = On @config/lightings/projector:bracketing",
        QString::fromUtf8("    Pulse delay high value = 100 µs @config/lightings/projector:delay"),
        "    Pulse delay low value = 40 @config/lightings/projector:delayLowBracketing",
        QString::fromUtf8("    Pulse width = 20 µs @config/lightings/projector:width"),
        "  # [projector=4]  {projector=4:projector} @config/lightings/projector",
        "    Enabled = No @config/lightings/projector:enabled",
    };
    EXPECT_EQ(dump(tree()), expected) << dump(tree()).join('\n').toStdString();

    const struct {
        const char *id;
        int minimum, maximum, value;
    } sliders[] = {{"1", 10, 200, 50}, {"2", 0, 0, 0}};
    for (const auto &s : sliders) {
        SCOPED_TRACE(s.id);
        WidgetSlider *slider = ledSlider(s.id, "Power");
        ASSERT_NE(slider, nullptr);
        QSlider *handle = slider->findChild<QSlider *>("slider");
        EXPECT_EQ(handle->minimum(), s.minimum);
        EXPECT_EQ(handle->maximum(), s.maximum);
        EXPECT_EQ(handle->value(), s.value);
        EXPECT_FALSE(slider->isListMode());
        EXPECT_FALSE(slider->isEnabled()) << "not locked";
        QTreeWidgetItem *row = ledRow(s.id, "Power");
        // The row's data roles hold the lighting id, the attribute name and the element kind of
        // what it edits.
        EXPECT_EQ(row->data(0, WidgetGeneralSettings::LightingIdRole).toString(), QString(s.id));
        EXPECT_EQ(row->data(0, WidgetGeneralSettings::LightingAttributeRole).toString(), QString("power"));
        EXPECT_EQ(row->data(0, WidgetGeneralSettings::LightingElementRole).toString(), QString("led"));
    }
}

// Only the current sensors pulse a bracketing projector twice.
TEST_F(LightingSourcesTest, BracketingProjectorOfALegacySensorHasOnePulseDelay)
{
    // The legacy hello makes the sensor's protocol detection settle on KGV before any
    // configuration is fed.
    server.setHello(fybsim::FybSensor::legacyBytes());
    ASSERT_TRUE(sensor().connect("127.0.0.1", server.port(), QString(), false, false, false, {}, {}));
    ASSERT_TRUE(waitUntil([] { return sensor().detectedProtocol() == "KGV"; }));
    Element config = lightings({Element("projector").set("id", "3").set("bracketing", "1").set("delay", "100")});
    // The configuration is encoded to wire bytes, imported into a message (the import must return
    // 1) and emitted as if it had been received, so the model takes it through the same signal as
    // a real message.
    PXRMsg *message = PXRMsgCreate();
    const std::string bytes = fybsim::wireOf(config);
    ASSERT_EQ(PXRMsgImportFromBinaryArray(message, bytes.data(), uint32_t(bytes.size())), 1);
    emit sensor().signalMsgReceived(message);
    // A separate settings page is built and reloaded from that configuration. The projector's
    // section is found by the caption "[projector=3] ", which has nothing after the id.
    WidgetSettings settings;
    settings.reload();
    EXPECT_NE(rowAt(*settings.tree(), {"Lighting sources", "[projector=3] ", "Pulse delay"}), nullptr)
        << dump(*settings.tree()).join('\n').toStdString();
    // A legacy sensor gets the single Pulse delay row, without the high value of the pair.
    EXPECT_EQ(rowAt(*settings.tree(), {"Lighting sources", "[projector=3] ", "Pulse delay high value"}), nullptr);
}

TEST_F(LightingSourcesTest, BracketingSplitsThePowerIntoHighAndLowSlidersUntilItIsSwitchedOff)
{
    // Started locked, so the sliders here are enabled.
    ASSERT_NO_FATAL_FAILURE(start(kBracketing, true));
    WidgetSlider *high = ledSlider("1", "Power high value");
    WidgetSlider *low = ledSlider("1", "Power low value");
    ASSERT_NE(high, nullptr);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(high->findChild<QSlider *>("slider")->value(), 120);
    EXPECT_EQ(low->findChild<QSlider *>("slider")->value(), 40);
    EXPECT_EQ(ledRow("1", "Power low value")->data(0, WidgetGeneralSettings::LightingAttributeRole).toString(),
              QString("powerLowBracketing"));
    // With bracketing on, no plain Power row exists.
    EXPECT_EQ(ledRow("1", "Power"), nullptr);

    // Switching bracketing off without resending power leaves 120, the former high value, in the
    // single Power row.
    push(lightings({led("1", {{"bracketing", "0"}})}));
    EXPECT_EQ(ledRow("1", "Power low value"), nullptr);
    EXPECT_EQ(ledRow("1", "Power high value"), nullptr);
    WidgetSlider *power = ledSlider("1", "Power");
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->findChild<QSlider *>("slider")->value(), 120);
    EXPECT_TRUE(power->isEnabled());
}

TEST_F(LightingSourcesTest, SlidersAreEnabledOnlyWhileLockedAndAreKeptAsPictures)
{
    ASSERT_NO_FATAL_FAILURE(start(kBracketing));
    page->resize(520, 220);
    // The lock state is applied by rebuilding the page with clear and then reload after each
    // setLocked.
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        sensor().setLocked(locked);
        page->clear();
        page->reload();
        for (const QString &caption : {QString("Power high value"), QString("Power low value")}) {
            WidgetSlider *slider = ledSlider("1", caption);
            ASSERT_NE(slider, nullptr);
            EXPECT_EQ(slider->isEnabled(), locked);
        }
        page->show();
        // Events are processed so the shown page lays out before the column width is set and the
        // picture is taken.
        QCoreApplication::processEvents();
        tree().setColumnWidth(0, 230);
        keepPicture(*page, locked ? "lighting_sources_locked" : "lighting_sources_unlocked");
    }
}

TEST_F(LightingSourcesTest, FillingSendsNothingAndAMoveTo75SendsThatPower)
{
    // Started locked with a power of 50. The mark is taken before the reload and a push, to show
    // that filling alone sends nothing.
    ASSERT_NO_FATAL_FAILURE(start(lightings({led("1", {{"power", "50"}})}), true));
    const fybsim::FybSensor::Mark before = server.mark();
    page->reload();
    push(lightings({led("1", {{"power", "60"}})}));
    EXPECT_EQ(ledSlider("1", "Power")->findChild<QSlider *>("slider")->value(), 60);
    const fybsim::FybSensor::Mark moved = server.mark();
    EXPECT_TRUE(setConfigsSince(before).empty());

    // The spy catches the configuration the sensor pushes after accepting the change.
    QSignalSpy refreshed(model(), &Model::signalConfigReceived);
    BoxRecorder boxes;
    enter(ledSlider("1", "Power"), 75);
    ASSERT_TRUE(waitUntil([&] { return !setConfigsSince(moved).empty(); }));
    EXPECT_EQ(setConfigsSince(moved), std::vector<Element>({powerRequest("1", "power", "75")}));
    // The sensor's push of its changed configuration brings the tree to it; its refresh may
    // already have come while the request was awaited.
    ASSERT_TRUE(waitUntil([&] { return !refreshed.isEmpty(); }));
    EXPECT_EQ(ledSlider("1", "Power")->findChild<QSlider *>("slider")->value(), 75);
    // An accepted change raises no message box.
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

// The power of LED 1 as the sensor holds it now.
std::string heldPower(const fybsim::FybSensor &sensor, const char *attribute = "power")
{
    // Reads the attribute from the first led of the server's current configuration. The result is
    // empty when lightings, led or the attribute is missing, so a comparison with a number then
    // fails.
    const Element config = sensor.config();
    const Element *led = config.child("lightings") ? config.child("lightings")->child("led") : nullptr;
    const std::string *value = led ? led->attribute(attribute) : nullptr;
    return value ? *value : std::string();
}

// The power moved twice; the tree is refilled while the second move is pending, by the sensor's
// push of the first or by a stale push of the power before it. The slider keeps the second move
// and sends it; the sensor ends on it.
TEST_F(LightingSourcesTest, RefillWhileTheSecondMoveIsPendingKeepsAndSendsIt)
{
    using operatorsteps::Way;
    ASSERT_NO_FATAL_FAILURE(start(lightings({led("1", {{"power", "50"}})}), true));
    // from is the power pushed before each case, and first and second are the two moves. stale
    // chooses which push refills the tree during the second move, and way is how the operator
    // moves the slider.
    struct Case {
        const char *name;
        int from, first, second;
        bool stale;
        Way way;
    } cases[] = {
        {"step and back, push of the first", 50, 51, 50, false, Way::Arrow},
        {"two steps, push of the first", 50, 51, 52, false, Way::Typed},
        {"step and back, stale push", 50, 51, 50, true, Way::Key},
        {"two steps, stale push", 50, 51, 52, true, Way::Arrow},
    };
    const auto powerConfig = [](int power) {
        const std::string text = std::to_string(power);
        return lightings({led("1", {{"power", text.c_str()}})});
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts by pushing from, so the shown power does not carry over from the
        // previous case.
        ASSERT_NO_FATAL_FAILURE(push(powerConfig(c.from)));
        WidgetSlider *slider = ledSlider("1", "Power");
        ASSERT_NE(slider, nullptr);
        ASSERT_EQ(operatorsteps::shown(slider), c.from) << "an untouched slider shows the push";
        const fybsim::FybSensor::Mark mark = server.mark();

        // Without a stale push, the sensor holds back its push of the first move until it is
        // released. That push can then arrive while the second move is pending.
        if (!c.stale)
            server.queueReply(Reply::ok().pushHeldUntilReleased());
        QSignalSpy firstLoaded(model(), &Model::signalConfigReceived);
        operatorsteps::step(slider, c.way, c.first);
        // settleNow ends the first move at once so it is sent. One setConfig seen and no request
        // running means the first move is complete.
        operatorsteps::settleNow(slider);
        ASSERT_TRUE(waitUntil([&] { return setConfigsSince(mark).size() == 1; }));
        ASSERT_TRUE(waitUntil([] { return MsgManager::runningRequests() == 0; }));
        // In the stale case, the push of the first move has already loaded before the second move
        // begins.
        if (c.stale) {
            ASSERT_TRUE(waitUntil([&] { return !firstLoaded.isEmpty(); }));
        }

        operatorsteps::step(slider, c.way, c.second);
        if (c.stale) {
            // The stale push carries from, the power before both moves.
            ASSERT_NO_FATAL_FAILURE(push(powerConfig(c.from)));
        } else {
            QSignalSpy refilled(model(), &Model::signalConfigReceived);
            // Releasing the held push delivers the first move's value while the second move is
            // still pending.
            server.releaseHeld();
            ASSERT_TRUE(waitUntil([&] { return !refilled.isEmpty(); }));
        }
        // The refill must keep the same slider widget, with its pending move.
        ASSERT_EQ(ledSlider("1", "Power"), slider);
        EXPECT_EQ(operatorsteps::shown(slider), c.second) << "the refill took the value away";

        QSignalSpy secondLoaded(model(), &Model::signalConfigReceived);
        operatorsteps::settleNow(slider);
        // The second move must become a second setConfig, followed by the sensor's push of it.
        ASSERT_TRUE(waitUntil([&] { return setConfigsSince(mark).size() == 2; })) << "the second move was not sent";
        ASSERT_TRUE(waitUntil([&] { return !secondLoaded.isEmpty(); }));
        // For example, in "two steps" the moves are 51 and then 52, and the sensor and the slider
        // both end on 52.
        EXPECT_EQ(heldPower(server), std::to_string(c.second));
        EXPECT_EQ(operatorsteps::shown(ledSlider("1", "Power")), c.second);
    }
}

// Bracketing switched on while a power move is pending: the row becomes the high value and its
// slider, the same one, still sends the move.
TEST_F(LightingSourcesTest, PendingPowerMoveSurvivesTheRowTurningIntoTheHighValue)
{
    ASSERT_NO_FATAL_FAILURE(start(lightings({led("1", {{"power", "50"}})}), true));
    WidgetSlider *slider = ledSlider("1", "Power");
    ASSERT_NE(slider, nullptr);
    // A move to 57 is pending when the bracketing configuration, with a high of 120 and a low of
    // 40, is pushed.
    operatorsteps::step(slider, operatorsteps::Way::Arrow, 57);
    ASSERT_NO_FATAL_FAILURE(push(kBracketing));
    // The Power row turns into the high row and keeps the same slider, which shows 57 instead of
    // the pushed 120.
    ASSERT_EQ(ledSlider("1", "Power high value"), slider);
    EXPECT_EQ(ledSlider("1", "Power"), nullptr);
    EXPECT_EQ(operatorsteps::shown(slider), 57);
    EXPECT_EQ(operatorsteps::shown(ledSlider("1", "Power low value")), 40);

    const fybsim::FybSensor::Mark mark = server.mark();
    QSignalSpy loaded(model(), &Model::signalConfigReceived);
    operatorsteps::settleNow(slider);
    ASSERT_TRUE(waitUntil([&] { return !loaded.isEmpty(); }));
    // The request names power, the attribute of the high row, with the operator's 57.
    EXPECT_EQ(setConfigsSince(mark), std::vector<Element>({powerRequest("1", "power", "57")}));
    EXPECT_EQ(heldPower(server), "57");
    EXPECT_EQ(operatorsteps::shown(slider), 57);
}

// Bracketing switched off while a move of the low value is pending: its row goes, and the move
// is sent all the same, once the refill is over.
TEST_F(LightingSourcesTest, PendingLowValueMoveIsSentWhenItsRowGoes)
{
    ASSERT_NO_FATAL_FAILURE(start(kBracketing, true));
    WidgetSlider *slider = ledSlider("1", "Power low value");
    ASSERT_NE(slider, nullptr);
    // The low value moves from 40 to 41 before the push that removes its row.
    operatorsteps::step(slider, operatorsteps::Way::Arrow, 41);
    const fybsim::FybSensor::Mark mark = server.mark();
    // The push turns bracketing off but keeps both powers, so only the rows change.
    ASSERT_NO_FATAL_FAILURE(
        push(lightings({led("1", {{"bracketing", "0"}, {"power", "120"}, {"powerLowBracketing", "40"}})})));
    EXPECT_EQ(ledSlider("1", "Power low value"), nullptr);
    // The sensor answers, then takes the change and pushes it.
    QSignalSpy loaded(model(), &Model::signalConfigReceived);
    ASSERT_TRUE(waitUntil([&] { return !setConfigsSince(mark).empty(); })) << "the move went with its row";
    EXPECT_EQ(setConfigsSince(mark), std::vector<Element>({powerRequest("1", "powerLowBracketing", "41")}));
    ASSERT_TRUE(waitUntil([&] { return !loaded.isEmpty(); }));
    EXPECT_EQ(heldPower(server, "powerLowBracketing"), "41");
}

// Pairs a reply from the sensor with the box the operator should see. NoIcon means no box at all,
// and null details skips the details check.
struct AnswerCase {
    const char *name;
    Reply reply;
    QMessageBox::Icon icon; // NoIcon: no box
    const char *text;
    const char *details;
};

void PrintTo(const AnswerCase &c, std::ostream *out)
{
    *out << c.name;
}

class LightingAnswerTest : public LightingSourcesTest, public ::testing::WithParamInterface<AnswerCase>
{};

TEST_P(LightingAnswerTest, AnswerReachesTheOperatorAsTheCheckSays)
{
    const AnswerCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(kBracketing, true));
    server.setReply("setConfig", c.reply);
    // boxes is read after the request completes, for the message boxes recorded from this point
    // on.
    BoxRecorder boxes;
    const fybsim::FybSensor::Mark mark = server.mark();
    enter(ledSlider("1", "Power low value"), 30);
    ASSERT_TRUE(waitUntil([&] { return !setConfigsSince(mark).empty(); }));
    EXPECT_EQ(setConfigsSince(mark), std::vector<Element>({powerRequest("1", "powerLowBracketing", "30")}));
    // The boxes are checked only once no request is running, after the reply has been handled.
    ASSERT_TRUE(waitUntil([] { return MsgManager::runningRequests() == 0; }));
    if (c.icon == QMessageBox::NoIcon) {
        EXPECT_TRUE(boxes.boxes.isEmpty());
        return;
    }
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].icon, c.icon);
    EXPECT_EQ(boxes.boxes[0].title, QString("Configuration"));
    EXPECT_EQ(boxes.boxes[0].text, QString(c.text));
    if (c.details != nullptr) {
        EXPECT_EQ(boxes.boxes[0].details, QString(c.details));
    }
}

// The warning lists a message, a path and a place, and its details join them as "Clipped in
// config/lightings/led (led.c:12)". Reply::close() leads to the no-answer error, whose details are
// not checked.
INSTANTIATE_TEST_SUITE_P(
    Answers, LightingAnswerTest,
    ::testing::Values(
        AnswerCase{"Ok", Reply::ok(), QMessageBox::NoIcon, "", ""},
        AnswerCase{"Failed", Reply::failed("Current too high"), QMessageBox::Critical, "Error : action failed",
                   "Current too high"},
        AnswerCase{"Warning", Reply::warning({{"Clipped", "config/lightings/led", "led.c:12"}}), QMessageBox::Warning,
                   "Warning : some parts of the message have failed", "Clipped in config/lightings/led (led.c:12)"},
        AnswerCase{"NoAnswer", Reply::close(), QMessageBox::Critical, "Error : no answer from equipment", nullptr}),
    [](const ::testing::TestParamInfo<AnswerCase> &info) { return std::string(info.param.name); });

// The sensor pushes a change while the slider's own request waits: the tree is filled again
// under the slider whose signal is still running, which must survive it.
TEST_F(LightingSourcesTest, PushDuringTheRequestRefillsTheTreeUnderTheSlidersStillRunningSignal)
{
    ASSERT_NO_FATAL_FAILURE(start(kBracketing, true));
    // For setConfig only, the responder stores a changed configuration, pushes it and holds its
    // own reply. Other requests get nullopt from it.
    server.setResponder([this](const fybsim::WireMessage &request) -> std::optional<Reply> {
        if (request.rootName() != "setConfig")
            return std::nullopt;
        const Element changed =
            lightings({led("1", {{"bracketing", "1"}, {"power", "90"}, {"powerLowBracketing", "33"}})});
        server.setConfig(changed);
        server.push(changed);
        return Reply::ok().heldUntilReleased();
    });
    // The answer comes once the push has filled the tree again.
    QObject::connect(model(), &Model::signalConfigReceived, page.get(), [this] {
        // The held reply is released on a configuration load that comes while a request is still
        // running.
        if (MsgManager::runningRequests() > 0)
            server.releaseHeld();
    });
    // QPointer turns null if the slider is deleted, which shows whether the refill destroyed it.
    QPointer<WidgetSlider> low = ledSlider("1", "Power low value");
    QPointer<WidgetSlider> high = ledSlider("1", "Power high value");
    ASSERT_FALSE(low.isNull());
    const fybsim::FybSensor::Mark mark = server.mark();
    enter(low, 25);
    ASSERT_TRUE(waitUntil([&] { return !setConfigsSince(mark).empty(); }));
    ASSERT_TRUE(waitUntil([] { return MsgManager::runningRequests() == 0; }));
    EXPECT_GE(refillsDuringRequests, 1) << "the push came while the request waited";
    ASSERT_FALSE(low.isNull());
    EXPECT_EQ(ledSlider("1", "Power low value"), low.data());
    EXPECT_EQ(ledSlider("1", "Power high value"), high.data());
    // Then the sensor's push of the accepted change.
    ASSERT_TRUE(waitUntil([&] { return low->findChild<QSlider *>("slider")->value() == 25; }));
    EXPECT_EQ(high->findChild<QSlider *>("slider")->value(), 90);
    EXPECT_EQ(setConfigsSince(mark).size(), 1u);
}

// The lock lost while the slider's request waits: the main window empties the tree and fills it
// again, taking every slider away, the one whose report is still running included.
TEST_F(LightingSourcesTest, LockChangeDuringTheRequestTakesTheSliderAwayOnlyAfterItsReport)
{
    ASSERT_NO_FATAL_FAILURE(start(kBracketing, true));
    server.setResponder([this](const fybsim::WireMessage &request) -> std::optional<Reply> {
        if (request.rootName() != "setConfig")
            return std::nullopt;
        server.push(Element("infos"));
        return Reply::ok().heldUntilReleased();
    });
    // The information pushed while the request waits stands for the lock change.
    int rebuiltDuringRequest = 0;
    // Acts only while a request waits: it unlocks, clears and reloads the page, then releases the
    // held reply.
    QObject::connect(model(), &Model::signalInfosReceived, page.get(), [&] {
        if (MsgManager::runningRequests() == 0)
            return;
        ++rebuiltDuringRequest;
        sensor().setLocked(false);
        page->clear();
        page->reload();
        server.releaseHeld();
    });
    QPointer<WidgetSlider> low = ledSlider("1", "Power low value");
    int requestsWhenDestroyed = -1;
    // Records how many requests were running when the slider was destroyed; 0 means it outlived
    // its request.
    QObject::connect(low, &QObject::destroyed, [&] { requestsWhenDestroyed = MsgManager::runningRequests(); });
    const fybsim::FybSensor::Mark mark = server.mark();
    enter(low, 25);
    ASSERT_TRUE(waitUntil([&] { return !setConfigsSince(mark).empty(); }));
    ASSERT_TRUE(waitUntil([&] { return low.isNull(); }));
    EXPECT_EQ(rebuiltDuringRequest, 1);
    EXPECT_EQ(requestsWhenDestroyed, 0) << "taken away while its request was still waiting";
    WidgetSlider *rebuilt = ledSlider("1", "Power low value");
    ASSERT_NE(rebuilt, nullptr);
    // The rebuilt slider is disabled, since the sensor is now unlocked.
    EXPECT_FALSE(rebuilt->isEnabled());
}

// A long list of LED boards with bracketing, each driving 10 to 200 mA, on a shown page: the
// tree makes the links and sliders of the rows in view only.
class LongLedListTest : public LightingSourcesTest
{
protected:
    void startWith(int count, bool locked)
    {
        // The page is marked as shown before start. The information gives every board a range of
        // 10..200 mA.
        shownPage = true;
        Element infos("lightings");
        for (int id = 1; id <= count; ++id)
            infos.add(Element("led")
                          .set("id", std::to_string(id))
                          .add(Element("currentValues").set("min", "10").set("max", "200")));
        server.setInfos(Element("infos").add(infos));
        ASSERT_NO_FATAL_FAILURE(start(list(count, 100), locked));
        // Starting is over once board 1's high slider exists after scrolling to it.
        ASSERT_TRUE(waitUntil([&] { return shownSlider("1", "Power high value") != nullptr; }));
    }

    // Every board with the same high power and half of it as the low one, board 1 at high1.
    static Element list(int count, int high, int high1 = -1)
    {
        Element lightings("lightings");
        for (int id = 1; id <= count; ++id) {
            // For example, list(300, 100, 50) puts board 1 at 50 and every other board at 100.
            // Every low value is 50, half of high and not of high1.
            const int power = id == 1 && high1 >= 0 ? high1 : high;
            lightings.add(Element("led")
                              .set("id", std::to_string(id))
                              .set("bracketing", "1")
                              .set("power", std::to_string(power))
                              .set("powerLowBracketing", std::to_string(high / 2)));
        }
        return Element("config").add(lightings);
    }

    // The row's slider once the operator has scrolled the row into view.
    WidgetSlider *shownSlider(const std::string &id, const QString &caption)
    {
        // Returns null when the row does not exist; otherwise the slider is read right after the
        // scroll.
        QTreeWidgetItem *row = ledRow(id.c_str(), caption);
        if (row == nullptr)
            return nullptr;
        tree().scrollToItem(row);
        return sliderOf(row);
    }

    int rowWidgets() const
    {
        int count = 0;
        // The iterator visits every item, scrolled away or not, so the count covers the whole
        // tree.
        for (QTreeWidgetItemIterator it(&tree()); *it != nullptr; ++it)
            count += tree().itemWidget(*it, 1) != nullptr ? 1 : 0;
        return count;
    }
    // Sliders shown in the view that no row holds: freed ones waiting for their deletion.
    int strayShownSliders() const
    {
        QSet<QWidget *> held;
        for (QTreeWidgetItemIterator it(&tree()); *it != nullptr; ++it)
            held.insert(tree().itemWidget(*it, 1));
        // Only direct children of the viewport are searched, which is where the view places item
        // widgets.
        const QList<WidgetSlider *> made = tree().viewport()->findChildren<WidgetSlider *>(Qt::FindDirectChildrenOnly);
        return int(std::count_if(made.begin(), made.end(),
                                 [&](WidgetSlider *slider) { return slider->isVisible() && !held.contains(slider); }));
    }
    // As many rows as the view shows, at the height of a row without a widget.
    int rowsInView() const
    {
        const int plainRow = tree().visualItemRect(ledRow("1", "Bracketing")).height();
        // For example, a 600 px viewport and 20 px rows give 31, one more for a row cut at the
        // edge. qMax keeps the division safe when a row has zero height.
        return tree().viewport()->height() / qMax(1, plainRow) + 1;
    }
};

TEST_F(LongLedListTest, RowWidgetsFollowTheViewAndARowScrolledIntoViewShowsThePush)
{
    const int count = 2000;
    ASSERT_NO_FATAL_FAILURE(startWith(count, true));
    const int bound = rowsInView();
    EXPECT_GT(rowWidgets(), 2);
    // With 2000 boards, the widgets stay within the rows in view instead of one per row.
    EXPECT_LE(rowWidgets(), bound) << "a widget per row of the list";
    EXPECT_NE(linkOf(tree(), rowAt(tree(), {"Lighting sources", "[led=1] Internal LED board"})), nullptr);

    const std::string last = std::to_string(count);
    // Pushing a high value of 150 gives every board a low value of 75.
    ASSERT_NO_FATAL_FAILURE(push(list(count, 150)));
    EXPECT_LE(rowWidgets(), bound);
    WidgetSlider *high = shownSlider(last, "Power high value");
    WidgetSlider *low = shownSlider(last, "Power low value");
    ASSERT_NE(high, nullptr);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(operatorsteps::shown(high), 150);
    EXPECT_EQ(operatorsteps::shown(low), 75);
    EXPECT_EQ(operatorsteps::handle(high)->maximum(), 200);
    EXPECT_TRUE(high->isEnabled());
    QLabel *link =
        linkOf(tree(), rowAt(tree(), {"Lighting sources", QString("[led=%1] Internal LED board").arg(count)}));
    ASSERT_NE(link, nullptr);
    // The link's target decodes to "led=2000:led", naming the section and its kind, and its text
    // is "Edit".
    EXPECT_EQ(QUrl::fromPercentEncoding(linkParts(*link).first.toLatin1()), QString("led=%1:led").arg(count));
    EXPECT_EQ(linkParts(*link).second, QString("Edit"));
    QSignalSpy opened(page.get(), &WidgetSettings::openDialog);
    // Activating the link emits the page's openDialog with that target.
    emit link->linkActivated(linkParts(*link).first);
    EXPECT_EQ(opened.value(0).value(0).toString(), QString("led=%1:led").arg(count));
    EXPECT_LE(rowWidgets(), bound) << "the rows scrolled away kept their widgets";
    EXPECT_EQ(strayShownSliders(), 0);

    // Pushed while the page is behind another tab: shown again, its rows in view have their sliders.
    QTabWidget tabs;
    tabs.resize(page->size());
    tabs.addTab(page.get(), "Settings");
    tabs.addTab(new QWidget, "Other");
    tabs.show();
    tree().scrollToBottom();
    ASSERT_TRUE(waitUntil([&] { return sliderOf(ledRow(last.c_str(), "Power low value")) != nullptr; }));
    // The page goes behind the Other tab before the push of 160. Its rows lose their sliders while
    // hidden and get them back once the page is shown.
    tabs.setCurrentIndex(1);
    ASSERT_NO_FATAL_FAILURE(push(list(count, 160)));
    ASSERT_TRUE(waitUntil([&] { return sliderOf(ledRow(last.c_str(), "Power low value")) == nullptr; }));
    tabs.setCurrentIndex(0);
    EXPECT_TRUE(waitUntil([&] { return sliderOf(ledRow(last.c_str(), "Power low value")) != nullptr; }));
    EXPECT_EQ(operatorsteps::shown(shownSlider(last, "Power high value")), 160);
    tabs.removeTab(0);
    // setParent(nullptr) takes the page out of the local tabs, so destroying them does not delete
    // it.
    page->setParent(nullptr);
    page->resize(520, 600);
    page->show();

    // The long-list picture is kept in French and then in English, each after a full rebuild.
    inFrenchThenEnglish([&] {
        page->clear();
        page->reload();
        tree().setColumnWidth(0, 230);
        tree().scrollToBottom();
        EXPECT_GT(rowWidgets(), 2);
        keepPicture(*page, "lighting_sources_long_list");
    });
}

// The operator moves board 1's high power to 57; before it settles, the row leaves the view and
// may meet a stale push or come back. The move is kept and sent once; the sensor ends on it.
TEST_F(LongLedListTest, OperatorsMoveOnARowScrolledAwayStillLands)
{
    using operatorsteps::Way;
    // stalePush sends the old list while the row is out of view, and settlesAway ends the move
    // before the row is scrolled back.
    const struct {
        const char *name;
        Way way;
        bool stalePush;
        bool settlesAway;
    } cases[] = {
        {"away and back", Way::Arrow, false, false},
        {"settles out of view", Way::Typed, false, true},
        {"stale push while away", Way::Key, true, false},
        {"handle held, stale push while away", Way::Drag, true, false},
    };
    ASSERT_NO_FATAL_FAILURE(startWith(300, true));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The shown tree and the server's configuration both return to board 1 at 50 before each
        // case.
        ASSERT_NO_FATAL_FAILURE(push(list(300, 100, 50)));
        server.setConfig(list(300, 100, 50));
        tree().scrollToTop();
        QPointer<WidgetSlider> slider = shownSlider("1", "Power high value");
        ASSERT_FALSE(slider.isNull());
        ASSERT_EQ(operatorsteps::shown(slider), 50);
        const fybsim::FybSensor::Mark mark = server.mark();
        operatorsteps::step(slider, c.way, 57);

        tree().scrollToBottom();
        const QRect away = tree().visualItemRect(ledRow("1", "Power high value"));
        // The row must lie wholly outside the viewport.
        ASSERT_FALSE(tree().viewport()->rect().intersects(away));
        QSignalSpy loaded(model(), &Model::signalConfigReceived);
        if (c.stalePush) {
            ASSERT_NO_FATAL_FAILURE(push(list(300, 100, 50)));
            // The spy is cleared so that only the load after the move counts.
            loaded.clear();
        }
        if (c.settlesAway) {
            operatorsteps::settleNow(slider);
            ASSERT_TRUE(waitUntil([&] { return !loaded.isEmpty(); }));
        }
        tree().scrollToTop();
        WidgetSlider *back = shownSlider("1", "Power high value");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(operatorsteps::shown(back), 57);
        // When the move was still pending, the row scrolled back into view must hold the same
        // slider.
        if (!c.settlesAway) {
            ASSERT_EQ(back, slider.data()) << "the pending move went with its slider";
            operatorsteps::settleNow(slider);
            ASSERT_TRUE(waitUntil([&] { return !loaded.isEmpty(); }));
        }
        // Whatever the path, exactly one request went out, carrying 57.
        EXPECT_EQ(setConfigsSince(mark), std::vector<Element>({powerRequest("1", "power", "57")}));
        EXPECT_EQ(heldPower(server), "57");
        EXPECT_EQ(operatorsteps::shown(shownSlider("1", "Power high value")), 57);
    }
}

} // namespace
