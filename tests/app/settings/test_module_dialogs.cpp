// The dialogs of one recognition module of one camera (character-reading limits, trigger, serial
// output), opened by their tags as the window opens them, answered by the test, and the request
// the test sensor then received compared as a tree.
#include "SettingsTestSupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using fybsim::Element;
using AttributeList = std::vector<std::pair<std::string, std::string>>;
// What the operator does in a dialog the test opened.
using Action = std::function<void(QDialog &)>;
using settingstest::child;
using settingstest::okButton;

// Builds an element of the given name and sets each pair on it as an attribute, in list order. The
// limit and trigger lists below become their ocr, ocrDefault and trigger elements through this.
Element withAttributes(const std::string &name, const AttributeList &attributes)
{
    Element element(name);
    for (const auto &[key, value] : attributes)
        element.set(key, value);
    return element;
}

// Returns a copy of the list without any pair whose key is among the names, and keeps the rest in
// order. A name that is not present changes nothing. For example, kCamera1Anpr is the eleven
// defaults less maxPlateWidth, so it holds ten limits.
AttributeList attributesWithout(AttributeList attributes, const std::vector<std::string> &names)
{
    std::erase_if(attributes,
                  [&](const auto &a) { return std::find(names.begin(), names.end(), a.first) != names.end(); });
    return attributes;
}

// Returns a copy in which every pair with that key takes the new value and keeps its position.
// When no key matches, the copy equals the input. For example, kAnprDefaults is kLimits with
// maxPlateWidth 500 where camera 0 has 400.
AttributeList replaced(AttributeList attributes, const std::string &name, const std::string &value)
{
    for (auto &a : attributes)
        if (a.first == name)
            a.second = value;
    return attributes;
}

// The eleven limits as camera 0 has them in both modules, in the dialog's order.
const AttributeList kLimits = {
    {"maxPlateWidth", "400"},     {"maxPlateHeight", "100"},           {"minPlateWidth", "100"},
    {"minPlateHeight", "20"},     {"zoomPlateWidth", "200"},           {"minReliability", "70"},
    {"minCharWidthStatic", "12"}, {"minPlateWidthStatic8Char", "150"}, {"minRecognitionStatic", "3"},
    {"minRecognition", "2"},      {"maxNoPlateBeforeDecision", "5"},
};
// The factory defaults: each module differs from camera 0 in one limit.
const AttributeList kAnprDefaults = replaced(kLimits, "maxPlateWidth", "500");
// These lists are built from kLimits during static initialization. Within one file that runs in
// order of definition, so each list must stay below the lists it is derived from.
const AttributeList kDgprDefaults = replaced(kLimits, "minReliability", "80");
// Camera 1: its plate reading equals the defaults but lacks the max plate width; its panel
// reading lacks three limits and differs in one.
const AttributeList kCamera1Anpr = attributesWithout(kAnprDefaults, {"maxPlateWidth"});
// The first step removes three limits, leaving eight of the eleven. The second step sets
// minReliability to 75, while the panel default is 80.
const AttributeList kCamera1Dgpr =
    replaced(attributesWithout(kDgprDefaults, {"zoomPlateWidth", "minCharWidthStatic", "maxNoPlateBeforeDecision"}),
             "minReliability", "75");

// Camera 0's plate-reading trigger. Camera 0's panel module uses it without activateOnIOIn, and
// camera 1's panel module uses it with activateOnIOIn at 0.
const AttributeList kTrigger0 = {{"reliabilityThreshold", "60"},
                                 {"endPlateTimeout_ms", "2000"},
                                 {"activateOnIOIn", "1"},
                                 {"triggerIOTimeout", "500"},
                                 {"triggerIOPulseMode", "falling"}};

// Sets up four cameras. Camera 0 has complete modules. Camera 1 has partial settings and its plate
// serial uses rs232Export. Camera 2 has a bare plate module with no features. Camera 3 has only a
// panel ocr. The tags in the tests address cameras by these ids, and "9" matches none.
Element config()
{
    // Wiegand link values kept under camera 0's plate serial while its mode is osdp.
    // SwitchedToWiegand expects these same values (kWiegand0) to go out once the mode becomes
    // wiegand.
    const Element wiegand0 =
        withAttributes("wiegand", {{"protocol", "w34"}, {"bitDuration_us", "100"}, {"inactiveStateVoltage_V", "12"}});
    const Element anpr0 =
        Element("anpr")
            .add(withAttributes("ocr", kLimits))
            .add(withAttributes("trigger", kTrigger0))
            .add(Element("serial").set("export", "osdp").add(Element("osdp").set("address", "5")).add(wiegand0));
    const Element dgpr0 = Element("dgpr")
                              .add(withAttributes("ocr", kLimits))
                              .add(withAttributes("trigger", attributesWithout(kTrigger0, {"activateOnIOIn"})))
                              .add(Element("serial").set("export", "osdp").add(Element("osdp").set("address", "5")));
    // Camera 1's plate module has only the switch and the pulse mode in its trigger, with no
    // timeout and no thresholds. Its serial names its mode through rs232Export and carries a
    // partial Wiegand link.
    const Element anpr1 = Element("anpr")
                              .add(withAttributes("ocr", kCamera1Anpr))
                              .add(Element("trigger").set("activateOnIOIn", "0").set("triggerIOPulseMode", "rising"))
                              .add(Element("serial")
                                       .set("rs232Export", "wiegand")
                                       .add(Element("wiegand").set("protocol", "w37").set("bitDuration_us", "200")));
    // Camera 1's panel trigger is switched off. Its OSDP address is 200, which
    // AddressAboveTheRangeAsRead expects to be sent back unchanged on an untouched OK.
    const Element dgpr1 = Element("dgpr")
                              .add(withAttributes("ocr", kCamera1Dgpr))
                              .add(withAttributes("trigger", replaced(kTrigger0, "activateOnIOIn", "0")))
                              .add(Element("serial").set("export", "osdp").add(Element("osdp").set("address", "200")));
    // A limit written otherwise than its default, which shows as the same number.
    const Element dgpr3 = Element("dgpr").add(withAttributes("ocr", replaced(kLimits, "minReliability", "080")));
    using settingstest::camera;
    // Camera 2's plate module has no ocr, trigger or serial element, and camera 2 has no panel
    // module at all. The Absent cases and AbsentSettingsDisableOkWithTheNote rely on this.
    return settingstest::configWithCameras({camera("0", {anpr0, dgpr0}), camera("1", {anpr1, dgpr1}),
                                            camera("2", {Element("anpr")}), camera("3", {dgpr3})});
}

// The full information with each module's factory defaults.
Element infos()
{
    // Starts from the fixture's full information and drops any anpr and dgpr elements. This leaves
    // the two ocrDefault elements added below as the only module elements here.
    Element infos = panelsfixture::fullInfos();
    std::erase_if(infos.children, [](const Element &e) { return e.name == "anpr" || e.name == "dgpr"; });
    // The plate defaults differ from camera 0 only in maxPlateWidth (500 against 400).
    infos.add(Element("anpr").add(withAttributes("ocrDefault", kAnprDefaults)));
    // The panel defaults differ from camera 0 only in minReliability (80 against 70).
    infos.add(Element("dgpr").add(withAttributes("ocrDefault", kDgprDefaults)));
    return infos;
}

// The setConfig tree that carries one feature of one module of one camera.
Element request(const std::string &cameraId, const std::string &module, Element feature)
{
    // Nests the feature under setConfig, config, cameras, camera (with the id) and then the
    // module. For example, request("0", "anpr", ocr) gives setConfig > config > cameras > camera
    // id=0 > anpr > ocr. expectRequest compares the request against this tree.
    return Element("setConfig")
        .add(Element("config").add(Element("cameras").add(
            Element("camera").set("id", cameraId).add(Element(module).add(std::move(feature))))));
}

// Serves both as an Action on its own (an untouched OK) and as the last step of the other actions.
void pressOk(QDialog &dialog)
{
    okButton(dialog)->click();
}

// The names of the widgets of that kind whose names start so and that the dialog shows (or hides).
template <typename T>
QStringList shownNames(QDialog &dialog, const QString &prefix, bool visible = true)
{
    QStringList names;
    // findChildren searches the dialog recursively. A widget is kept only when its name has the
    // prefix and settingstest::shown matches the requested visibility.
    for (T *widget : dialog.findChildren<T *>())
        if (widget->objectName().startsWith(prefix) && settingstest::shown(widget) == visible)
            names << widget->objectName();
    // Sorting makes each call's result independent of child order, so the expected lists are
    // written sorted within each kind.
    names.sort();
    return names;
}

class ModuleDialogTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // A fatal failure while starting ends SetUp, and gtest then does not run the test body.
        ASSERT_NO_FATAL_FAILURE(start(config(), infos()));
    }

    // The boxes shown since the dialog opened, as title and text.
    std::vector<std::pair<QString, QString>> boxes() const
    {
        std::vector<std::pair<QString, QString>> out;
        // Keeps only the message boxes among the recorded dialogs, in the order they were shown.
        for (const SeenDialog &d : seen)
            if (d.kind == "QMessageBox")
                out.emplace_back(d.title, d.text);
        return out;
    }
};

// One run of a dialog: the tag, what the operator does, and the feature element sent (none when
// nothing may be sent).
struct SentCase {
    // The test's parameter name and what PrintTo prints.
    const char *name;
    // Camera id, a colon, then the module and feature, as in "1:dgprtrigger".
    const char *tag;
    Action action;
    // When empty, the case expects no request at all and a dialog that is not accepted.
    std::optional<Element> sent;
};

// gtest finds this overload through argument-dependent lookup. Failure messages then show the case
// name instead of the raw bytes of a struct holding a std::function.
void PrintTo(const SentCase &c, std::ostream *out)
{
    *out << c.name;
}

class ModuleDialogSends : public ModuleDialogTest, public testing::WithParamInterface<SentCase>
{};

TEST_P(ModuleDialogSends, TheFeatureAsReadOrSetAndNothingRefused)
{
    const SentCase &c = GetParam();
    // The mark limits requestsSince to the requests this one dialog run produced.
    const fybsim::FybSensor::Mark mark = server.mark();
    const int result = open(QLatin1String(c.tag), c.action);
    const std::vector<Element> sent = requestsSince(mark);
    QString id;
    QString key;
    // Splits the tag at the colon, as used here: "0:dgprocr" gives id "0" and key "dgprocr".
    DialogDispatcher::splitTag(QLatin1String(c.tag), &id, &key);
    // The first four letters of the key name the module, anpr or dgpr, which request() nests the
    // feature under.
    const std::string module = key.left(4).toStdString();
    if (c.sent) {
        // Exactly one request: the feature is sent once, with nothing before or after it.
        EXPECT_EQ(sent.size(), 1u);
        expectRequest(mark, request(id.toStdString(), module, *c.sent));
        EXPECT_EQ(result, QDialog::Accepted);
        // No message box appeared, so nothing was refused either by the dialog's checks or by the
        // sensor.
        EXPECT_TRUE(boxes().empty());
    } else {
        EXPECT_TRUE(sent.empty());
        // Any result other than Accepted passes, whether the dialog was rejected or closed
        // otherwise.
        EXPECT_NE(result, QDialog::Accepted);
    }
}

Action setSpin(const char *name, int value)
{
    // Captures the name pointer and value by copy, because the action runs after setSpin has
    // returned. The names passed are string literals, which live for the whole program.
    return [=](QDialog &dialog) {
        child<QSpinBox>(dialog, name)->setValue(value);
        pressOk(dialog);
    };
}

Action chooseMode(const char *mode)
{
    return [=](QDialog &dialog) {
        // ASSERT_TRUE inside a void lambda returns from the lambda on failure, so OK is not
        // pressed when the mode is missing.
        ASSERT_TRUE(settingstest::choose(child<WidgetComboDoc>(dialog, "cboMode"), mode));
        pressOk(dialog);
    };
}

Action checkGroup(bool checked)
{
    return [=](QDialog &dialog) {
        // Checking or unchecking this group is how the operator switches the input trigger.
        child<QGroupBox>(dialog, "groupIOActivated")->setChecked(checked);
        pressOk(dialog);
    };
}

Action reset()
{
    // Clicks reset without OK. The reset cases expect this click alone to send the defaults and
    // accept the dialog.
    return [](QDialog &dialog) { child<QPushButton>(dialog, "btnReset")->click(); };
}

// Equal to wiegand0 inside config(). Switching camera 0's plate serial to wiegand should send it
// as read.
const Element kWiegand0 =
    withAttributes("wiegand", {{"protocol", "w34"}, {"bitDuration_us", "100"}, {"inactiveStateVoltage_V", "12"}});

// The zoom must lie within camera 0's plate widths: 100 and 400 pass, while 99 and 401 send
// nothing. Camera 1 lacks maxPlateWidth, so 900 passes there. Reset sends only the limits the
// sensor holds, set to the module's defaults. For camera 3, it sends "80" even though "080"
// already shows as 80. The last argument names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    Ocr, ModuleDialogSends,
    testing::Values(SentCase{"UntouchedAsRead", "0:anprocr", pressOk, withAttributes("ocr", kLimits)},
                    SentCase{"ZoomEqualToTheMin", "0:anprocr", setSpin("spinZoomPlateWidth", 100),
                             withAttributes("ocr", replaced(kLimits, "zoomPlateWidth", "100"))},
                    SentCase{"ZoomEqualToTheMax", "0:dgprocr", setSpin("spinZoomPlateWidth", 400),
                             withAttributes("ocr", replaced(kLimits, "zoomPlateWidth", "400"))},
                    SentCase{"ZoomBelowTheMin", "0:anprocr", setSpin("spinZoomPlateWidth", 99), std::nullopt},
                    SentCase{"ZoomAboveTheMax", "0:anprocr", setSpin("spinZoomPlateWidth", 401), std::nullopt},
                    SentCase{"ZoomAboveAMaxTheSensorLacks", "1:anprocr", setSpin("spinZoomPlateWidth", 900),
                             withAttributes("ocr", replaced(kCamera1Anpr, "zoomPlateWidth", "900"))},
                    SentCase{"ResetToThePlateDefaults", "0:anprocr", reset(), withAttributes("ocr", kAnprDefaults)},
                    SentCase{"ResetToThePanelDefaults", "0:dgprocr", reset(), withAttributes("ocr", kDgprDefaults)},
                    SentCase{"ResetLeavesOutLimitsTheSensorLacks", "1:dgprocr", reset(),
                             withAttributes("ocr", replaced(kCamera1Dgpr, "minReliability", "80"))},
                    SentCase{"ResetSendsADefaultShownAsTheValueAlready", "3:dgprocr", reset(),
                             withAttributes("ocr", kDgprDefaults)},
                    SentCase{"AbsentCamera", "9:anprocr", pressOk, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// Unchecking the switch sends activateOnIOIn 0 and drops the timeout and pulse mode. Camera 0's
// panel trigger has no switch, so checking the group sends only the two thresholds. Camera 1's
// plate trigger has no timeout, so switching on sends the switch and the pulse mode. Once a
// timeout is set, it goes out as well.
INSTANTIATE_TEST_SUITE_P(
    Trigger, ModuleDialogSends,
    testing::Values(
        SentCase{"UntouchedAsRead", "0:anprtrigger", pressOk, withAttributes("trigger", kTrigger0)},
        SentCase{"InputSwitchedOffSendsTheSwitchAlone", "0:anprtrigger", checkGroup(false),
                 withAttributes("trigger", attributesWithout(kTrigger0, {"triggerIOTimeout", "triggerIOPulseMode"}))
                     .set("activateOnIOIn", "0")},
        SentCase{"WithoutTheSwitchNothingOfTheInput", "0:dgprtrigger", checkGroup(true),
                 withAttributes("trigger", {{"reliabilityThreshold", "60"}, {"endPlateTimeout_ms", "2000"}})},
        SentCase{"InputSwitchedOnWithoutATimeOut", "1:anprtrigger", checkGroup(true),
                 Element("trigger").set("activateOnIOIn", "1").set("triggerIOPulseMode", "rising")},
        SentCase{"InputOffAsReadSendsTheSwitchAlone", "1:dgprtrigger", pressOk,
                 withAttributes("trigger", attributesWithout(kTrigger0, {"triggerIOTimeout", "triggerIOPulseMode"}))
                     .set("activateOnIOIn", "0")},
        SentCase{"ATimeOutTheSensorLacksSentOnceSet", "1:anprtrigger",
                 [](QDialog &dialog) {
                     // Switches the input on first, since the timeout spin follows the switch (as
                     // TriggerInputSettingsFollowTheirSwitch checks).
                     child<QGroupBox>(dialog, "groupIOActivated")->setChecked(true);
                     // 800 is sent as triggerIOTimeout although camera 1 never held that
                     // attribute.
                     child<QSpinBox>(dialog, "spinIOTriggerTimeout")->setValue(800);
                     pressOk(dialog);
                 },
                 Element("trigger")
                     .set("activateOnIOIn", "1")
                     .set("triggerIOTimeout", "800")
                     .set("triggerIOPulseMode", "rising")},
        SentCase{"AbsentTrigger", "2:anprtrigger", pressOk, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// Each mode sends its own link element only: osdp sends its address, wiegand sends the values held
// under the serial, and text sends the mode alone. Camera 1 keeps writing rs232Export rather than
// export, and the address 200 goes back as read.
INSTANTIATE_TEST_SUITE_P(
    Serial, ModuleDialogSends,
    testing::Values(SentCase{"OsdpWithItsAddress", "0:anprserial", pressOk,
                             Element("serial").set("export", "osdp").add(Element("osdp").set("address", "5"))},
                    SentCase{"SwitchedToWiegand", "0:anprserial", chooseMode("wiegand"),
                             Element("serial").set("export", "wiegand").add(kWiegand0)},
                    SentCase{"AnyOtherModeAlone", "0:anprserial", chooseMode("text"),
                             Element("serial").set("export", "text")},
                    SentCase{"PanelReadingUnderItsModule", "0:dgprserial", pressOk,
                             Element("serial").set("export", "osdp").add(Element("osdp").set("address", "5"))},
                    SentCase{"OlderModeNameWithItsLink", "1:anprserial", pressOk,
                             Element("serial")
                                 .set("rs232Export", "wiegand")
                                 .add(Element("wiegand").set("protocol", "w37").set("bitDuration_us", "200"))},
                    SentCase{"AddressAboveTheRangeAsRead", "1:dgprserial", pressOk,
                             Element("serial").set("export", "osdp").add(Element("osdp").set("address", "200"))},
                    // A link the sensor lacks: untouched, only the mode goes; set, its values go too.
                    SentCase{"SwitchedToALinkTheSensorLacks", "1:anprserial", chooseMode("osdp"),
                             Element("serial").set("rs232Export", "osdp")},
                    SentCase{"OsdpSetOnASensorWithoutIt", "1:anprserial",
                             [](QDialog &dialog) {
                                 ASSERT_TRUE(settingstest::choose(child<WidgetComboDoc>(dialog, "cboMode"), "osdp"));
                                 // On a sensor without an OSDP link, the address spin must still
                                 // be usable once osdp is chosen, or the value 7 below would not
                                 // be taken.
                                 ASSERT_TRUE(child<QSpinBox>(dialog, "spinOsdpAddress")->isEnabled());
                                 child<QSpinBox>(dialog, "spinOsdpAddress")->setValue(7);
                                 pressOk(dialog);
                             },
                             Element("serial").set("rs232Export", "osdp").add(Element("osdp").set("address", "7"))},
                    SentCase{"WiegandSetOnASensorWithoutIt", "0:dgprserial",
                             [](QDialog &dialog) {
                                 // Camera 0's panel serial has no Wiegand element, so only the
                                 // protocol the operator picks (w37) is expected under it.
                                 ASSERT_TRUE(settingstest::choose(child<WidgetComboDoc>(dialog, "cboMode"), "wiegand"));
                                 ASSERT_TRUE(
                                     settingstest::choose(child<WidgetComboDoc>(dialog, "cboWiegandProtocol"), "w37"));
                                 pressOk(dialog);
                             },
                             Element("serial").set("export", "wiegand").add(Element("wiegand").set("protocol", "w37"))},
                    SentCase{"AbsentSerial", "2:anprserial", pressOk, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// A default label appears only for a limit whose default differs from the camera's value, and
// btnReset appears along with it. Camera 0 plate: maxPlateWidth is 400 against 500, giving
// "Default : 500". Camera 1 plate: every limit it holds equals the default, so neither a label nor
// the reset button is shown.
TEST_F(ModuleDialogTest, OcrShowsTheDefaultsOfItsOwnModuleThatDiffer)
{
    struct Case {
        const char *tag;
        QStringList labels;
        QString text;
    };
    const Case cases[] = {
        {"0:anprocr", {"labelDefaultMaxPlateWidth", "btnReset"}, "Default : 500"},
        {"0:dgprocr", {"labelDefaultMinReliability", "btnReset"}, "Default : 80"},
        {"1:anprocr", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        open(QLatin1String(c.tag), [&](QDialog &dialog) {
            const QStringList labels =
                shownNames<QLabel>(dialog, "labelDefault") + shownNames<QPushButton>(dialog, "btnReset");
            EXPECT_EQ(labels, c.labels);
            if (!c.labels.isEmpty()) {
                const QLabel *label = child<QLabel>(dialog, qPrintable(c.labels[0]));
                EXPECT_EQ(label->text(), c.text);
                // The label must show the text as plain characters and never interpret it as
                // markup.
                EXPECT_EQ(label->textFormat(), Qt::PlainText); // the sensor's text, never markup
            }
        });
    }
}

TEST_F(ModuleDialogTest, OcrHidesTheLimitsTheSensorLacks)
{
    // Camera 1's panel lacks three limits. Exactly their spins are hidden, and only minReliability
    // (75 against 80) gets a default label.
    open("1:dgprocr", [](QDialog &dialog) {
        // Kept in sorted order, so that once prefixed it matches the sorted result of shownNames.
        const QStringList lacked{"MaxNoPlateBeforeDecision", "MinCharWidthStatic", "ZoomPlateWidth"};
        // Prefixes each name with "spin": "ZoomPlateWidth" becomes "spinZoomPlateWidth".
        const QStringList spins = QStringList(lacked).replaceInStrings(QRegularExpression("^"), "spin");
        EXPECT_EQ(shownNames<QSpinBox>(dialog, "spin", false), spins);
        EXPECT_EQ(shownNames<QLabel>(dialog, "labelDefault"), QStringList{"labelDefaultMinReliability"});
        for (const QString &name : lacked) {
            EXPECT_FALSE(settingstest::shown(child<QLabel>(dialog, qPrintable("label" + name)))) << name.toStdString();
        }
    });
}

// 401 exceeds maxPlateWidth 400. The box is titled "OCR", as the dialog's own check before
// anything is sent, unlike the "Configuration" box shown on a refused request.
TEST_F(ModuleDialogTest, OcrRefusesAZoomOutsideThePlateWidthsBeforeSending)
{
    open("0:anprocr", setSpin("spinZoomPlateWidth", 401));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].first, "OCR");
    EXPECT_EQ(boxes()[0].second, "The zoom plate width must be between min plate width and max plate width.");
}

TEST_F(ModuleDialogTest, OcrSpinBoxesTakeTheBoundsTheSchemaGives)
{
    struct Case {
        const char *spin;
        int min;
        int max;
    };
    const Case cases[] = {
        {"spinMaxPlateWidth", 10, 2000},            // both bounds
        {"spinMinCharWidthStatic", 1, 10000},       // a minimum only
        {"spinMinPlateWidthStatic", 0, 3000},       // a maximum only
        {"spinMaxNoPlateBeforeDecision", 0, 10000}, // none
    };
    // All four spins are checked in a single opening of camera 0's plate dialog.
    open("0:anprocr", [&](QDialog &dialog) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.spin);
            const QSpinBox *spin = child<QSpinBox>(dialog, c.spin);
            EXPECT_EQ(spin->minimum(), c.min);
            EXPECT_EQ(spin->maximum(), c.max);
        }
    });
}

TEST_F(ModuleDialogTest, OcrRefusedResetStaysOpenWithTheDefaults)
{
    // Every setConfig from here on is answered as failed.
    server.setReply("setConfig", fybsim::Reply::failed("read only"));
    const fybsim::FybSensor::Mark mark = server.mark();
    const int result = open("0:anprocr", [](QDialog &dialog) {
        child<QPushButton>(dialog, "btnReset")->click();
        // After the refused reset, the spins already show the defaults: maxPlateWidth 500 instead
        // of the 400 read.
        EXPECT_EQ(child<QSpinBox>(dialog, "spinMaxPlateWidth")->value(), 500);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // Reset sent exactly one request, which the sensor refused.
    ASSERT_EQ(requestsSince(mark).size(), 1u);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].first, "Configuration");
}

TEST_F(ModuleDialogTest, TriggerInputSettingsFollowTheirSwitch)
{
    open("0:anprtrigger", [](QDialog &dialog) {
        auto *group = child<QGroupBox>(dialog, "groupIOActivated");
        auto *timeout = child<QSpinBox>(dialog, "spinIOTriggerTimeout");
        auto *pulse = child<WidgetComboDoc>(dialog, "comboPulseMode");
        EXPECT_TRUE(group->isChecked());
        EXPECT_EQ(timeout->value(), 500);
        EXPECT_EQ(pulse->currentValue(), "falling");
        EXPECT_TRUE(timeout->isEnabled());
        EXPECT_TRUE(pulse->isEnabled());
        // Unchecking the group disables both input settings at once.
        group->setChecked(false);
        EXPECT_FALSE(timeout->isEnabled());
        EXPECT_FALSE(pulse->isEnabled());
    });
    open("0:dgprtrigger", [](QDialog &dialog) {
        // Camera 0's panel trigger lacks activateOnIOIn, so its switch and timeout cannot be used.
        EXPECT_FALSE(child<QGroupBox>(dialog, "groupIOActivated")->isEnabled());
        EXPECT_FALSE(child<QSpinBox>(dialog, "spinIOTriggerTimeout")->isEnabled());
    });
}

TEST_F(ModuleDialogTest, SerialShowsTheGroupOfTheModeExactly)
{
    struct Case {
        const char *mode;
        QStringList groups;
    };
    // Each link mode shows exactly its own group, while text and none show no group.
    const Case cases[] = {{"osdp", {"groupBoxOSDP"}}, {"wiegand", {"groupBoxWiegand"}}, {"text", {}}, {"none", {}}};
    open("0:anprserial", [&](QDialog &dialog) {
        EXPECT_EQ(child<QSpinBox>(dialog, "spinOsdpAddress")->value(), 5);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.mode);
            ASSERT_TRUE(settingstest::choose(child<WidgetComboDoc>(dialog, "cboMode"), c.mode));
            EXPECT_EQ(shownNames<QGroupBox>(dialog, "groupBox"), c.groups);
        }
    });
    // The address 200 read from camera 1's panel shows unchanged in the spin.
    open("1:dgprserial", [](QDialog &dialog) { EXPECT_EQ(child<QSpinBox>(dialog, "spinOsdpAddress")->value(), 200); });
}

TEST_F(ModuleDialogTest, AbsentSettingsDisableOkWithTheNote)
{
    // Covers an absent camera (9), a module without its features (camera 2 plate) and an absent
    // module (camera 2 panel).
    for (const char *tag : {"9:anprocr", "2:anprocr", "2:dgprocr", "2:anprtrigger", "2:anprserial"}) {
        SCOPED_TRACE(tag);
        open(QLatin1String(tag), [](QDialog &dialog) {
            EXPECT_FALSE(child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->isEnabled());
            EXPECT_TRUE(settingstest::shown(child<QLabel>(dialog, "labelMissingSettings")));
        });
    }
}

TEST_F(ModuleDialogTest, Pictures)
{
    // Each entry opens a tag and keeps a picture under that name. The last entry switches the mode
    // to text before its picture, and does not check whether that choice succeeded.
    const std::pair<const char *, Action> pictures[] = {
        {"0:anprocr", [](QDialog &d) { keepPicture(d, "DialogOCRSettings-defaults"); }},
        {"0:anprtrigger", [](QDialog &d) { keepPicture(d, "DialogTriggerSettings"); }},
        {"0:anprserial", [](QDialog &d) { keepPicture(d, "DialogRS232Settings-osdp"); }},
        {"1:anprserial", [](QDialog &d) { keepPicture(d, "DialogRS232Settings-wiegand"); }},
        {"0:anprserial",
         [](QDialog &d) {
             settingstest::choose(child<WidgetComboDoc>(d, "cboMode"), "text");
             keepPicture(d, "DialogRS232Settings-text");
         }},
    };
    // Each picture is taken once per language, in French and then in English.
    inFrenchThenEnglish([&] {
        for (const auto &[tag, take] : pictures) {
            SCOPED_TRACE(tag);
            open(QLatin1String(tag), take);
        }
    });
}

} // namespace
