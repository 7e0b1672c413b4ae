// The plate reading settings dialog: the context as sent and its refusals, the refusals of
// counting in their order, repeated decisions, the contexts chooser, the counting rule and the
// settings a sensor lacks.
#include "SettingsTestSupport.h"

#include "DialogANPRSettings.h"
#include "DialogContext6.h"
#include "DialogDoc.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace settingstest;
using fybsim::Element;

// Drives the plate reading dialog of camera "0" through the settings fixture. Each case calls
// start() on a configuration built by reading() and anprConfigWith(), takes a sensor mark, and
// opens the dialog by its route tag with a callback that edits it before OK. The requests sent
// after the mark are then checked against sent() of the expected reading. For a refusal, the test
// checks that a message box was the second dialog seen and that nothing was sent. Every
// table-driven case runs under SCOPED_TRACE and calls start() again, so no case inherits another's
// edits.
const Attributes kReading = {
    {"context", "F>OTHERS"},
    {"direction", "approaching"},
    {"platePosition", "rear"},
    {"duplicateFilter", "1"},
    {"squarePlates", "0"},
    {"reemitDecision", "1"},
    {"reemitDecisionTimeout", "2000"},
    {"trailerPlates", "0"},
    {"multiPlate", "1"},
    {"counting", "0"},
    {"vehicleDetection", "0"},
    {"recognitionStorage", "1"},
};

// The reading of the base configuration with some values changed and some attributes taken out.
Element reading(Attributes changes = {}, std::initializer_list<const char *> removed = {})
{
    // Changes are applied with set before the removed names are erased by key, so a name given in
    // both lists ends up absent from the element.
    Element anpr = element("anpr", kReading);
    for (const auto &[key, value] : changes)
        anpr.set(key, value);
    for (const char *name : removed)
        std::erase_if(anpr.attributes, [name](const auto &attribute) { return attribute.first == name; });
    return anpr;
}

// Extra features such as an enslavement go on camera "0" beside the reading; camera "1" carries no
// features.
Element anprConfigWith(const Element &anpr, std::initializer_list<Element> more = {})
{
    Element first = camera("0", {anpr});
    for (const Element &feature : more)
        first.add(feature);
    return configWithCameras({first, camera("1", {})});
}

// The expected request names only camera "0" and its anpr element, nested as setConfig, config,
// cameras, camera.
Element sent(const Element &anpr)
{
    return Element("setConfig").add(Element("config").add(Element("cameras").add(camera("0", {anpr}))));
}

// Both texts are passed through untouched, so the counting cases can test spellings like "true"
// and "FREEFLOW" as well as "1".
Element freeFlow(const char *enabled, const char *mode)
{
    return element("enslavement", {{"enabled", enabled}, {"mode", mode}});
}

class AnprSettingsTest : public SettingsTest
{
protected:
    // Both helpers look widgets up by object name, so a renamed widget in the dialog breaks these
    // lookups.
    static QLineEdit *context(QDialog &dialog) { return child<QLineEdit>(dialog, "txtContext"); }
    static QCheckBox *check(QDialog &dialog, const char *name) { return child<QCheckBox>(dialog, name); }
};

struct ContextCase {
    const char *name;
    QString typed;
    // The refusal field holds the exact text the message box must show; only one of sent and
    // refusal is set in a case.
    QString sent; // empty when refused
    QString refusal;
};

TEST_F(AnprSettingsTest, ContextIsSentWithoutBlanksUpToSixtyThreeCharacters)
{
    // A worked case: " FR > OTHERS " goes out as "FR>OTHERS". Sixty-four F followed by two blanks
    // is still refused, because the length is judged after the blanks are removed.
    const ContextCase cases[] = {
        {"blanks around and inside", " FR > OTHERS ", "FR>OTHERS", {}},
        {"63 characters", QString(63, 'F'), QString(63, 'F'), {}},
        {"64 characters", QString(64, 'F'), {}, "This context is too long."},
        {"64 characters once blanks are gone", QString(64, 'F') + "  ", {}, "This context is too long."},
        {"blanks only", "   ", {}, "This context is invalid."},
    };
    for (const ContextCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(anprConfigWith(reading())));
        // The mark is taken after start(), so requests made while the sensor was being set up are
        // not counted against the dialog.
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = openAndOk("0:anpr", [&](QDialog &dialog) { context(dialog)->setText(c.typed); });
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(result, QDialog::Accepted);
            expectRequest(mark, sent(reading({{"context", c.sent.toUtf8().constData()}})));
            continue;
        }
        EXPECT_EQ(result, QDialog::Rejected);
        // The first dialog seen is the settings dialog itself, so index 1 is the refusal box that
        // blocked OK.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].kind, "QMessageBox");
        EXPECT_EQ(seen[1].title, "ANPR");
        EXPECT_EQ(seen[1].text, c.refusal);
        EXPECT_TRUE(requestsSince(mark).empty());
    }
}

// Counting refused with vehicle detection, then in free flow; the first refusal wins.
struct CountingCase {
    const char *name;
    const char *context;
    const char *vehicleDetection;
    Element enslavement;
    QString refusal; // empty when sent
    QString title;
};

TEST_F(AnprSettingsTest, RefusalsComeInTheirOrderAndSendNothing)
{
    // The first case has an empty context and is refused for the context, although vehicle
    // detection and free flow would also refuse counting. Free flow is matched whether enabled is
    // "true" or "1" and in any case of the mode. It does not apply when enabled is "0" or the mode
    // is another one.
    const CountingCase cases[] = {
        {"empty context first", "", "1", freeFlow("1", "freeFlow"), "This context is invalid.", "ANPR"},
        {"exclusion before free flow", "F", "1", freeFlow("1", "freeFlow"),
         "Counting and VehicleDetection cannot be enabled at the same time", "Error"},
        {"free flow, any case", "F", "0", freeFlow("true", "FREEFLOW"), "Counting cannot be enabled in Free flow",
         "Error"},
        {"free flow switched off", "F", "0", freeFlow("0", "freeFlow"), {}, {}},
        {"another enslavement mode", "F", "0", freeFlow("1", "queue"), {}, {}},
    };
    for (const CountingCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Element anpr = reading({{"context", c.context}, {"vehicleDetection", c.vehicleDetection}});
        ASSERT_NO_FATAL_FAILURE(start(anprConfigWith(anpr, {c.enslavement})));
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result =
            openAndOk("0:anpr", [](QDialog &dialog) { check(dialog, "checkCounting")->setChecked(true); });
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(result, QDialog::Accepted);
            // Accepted cases all have vehicleDetection "0", which matches kReading, so only the
            // context and counting differ from the base reading.
            expectRequest(mark, sent(reading({{"context", c.context}, {"counting", "1"}})));
            continue;
        }
        EXPECT_EQ(result, QDialog::Rejected);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].title, c.title);
        EXPECT_EQ(seen[1].text, c.refusal);
        EXPECT_TRUE(requestsSince(mark).empty());
    }
}

TEST_F(AnprSettingsTest, ARefusalKeepsTheEditsAndTheCorrectedOkSends)
{
    ASSERT_NO_FATAL_FAILURE(start(anprConfigWith(reading())));
    const fybsim::FybSensor::Mark mark = server.mark();
    // open() is used instead of openAndOk() because the callback presses OK twice itself. The
    // first press is refused since counting and vehicle detection are both checked. The dialog
    // stays open with every edit kept, and the second press, after vehicle detection is unchecked,
    // is accepted.
    const int result = open("0:anpr", [&](QDialog &dialog) {
        context(dialog)->setText("D>OTHERS");
        check(dialog, "checkCounting")->setChecked(true);
        check(dialog, "checkVehicleDetection")->setChecked(true);
        check(dialog, "checkSquarePlates")->setChecked(true);
        okButton(dialog)->click();
        EXPECT_TRUE(requestsSince(mark).empty());
        EXPECT_EQ(context(dialog)->text(), "D>OTHERS");
        EXPECT_TRUE(check(dialog, "checkCounting")->isChecked());
        EXPECT_TRUE(check(dialog, "checkVehicleDetection")->isChecked());
        EXPECT_TRUE(check(dialog, "checkSquarePlates")->isChecked());
        check(dialog, "checkVehicleDetection")->setChecked(false);
        okButton(dialog)->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // Only one box appears across both presses: the refusal of the first OK.
    EXPECT_EQ(kinds(), QStringList({"DialogANPRSettings", "QMessageBox"}));
    // vehicleDetection is not listed because unchecking it returns it to kReading's "0".
    expectRequest(mark, sent(reading({{"context", "D>OTHERS"}, {"squarePlates", "1"}, {"counting", "1"}})));
}

// Repeated decisions: the timeout goes with the switch, 5000 while it is off, and only what the
// sensor has is shown and sent.
struct ReemitCase {
    const char *name;
    std::vector<const char *> removed;
    bool checked;
    bool switchShown;
    bool timeoutShown;
    Element expected;
};

TEST_F(AnprSettingsTest, RepeatedDecisionsSendTheTimeoutOnlyWithTheSwitch)
{
    // With the switch unchecked, the timeout sent is 5000 even though 750 was typed. With the
    // switch absent, both attributes are left out. With only the timeout absent, the spin box is
    // hidden and no timeout is sent.
    const ReemitCase cases[] = {
        {"checked", {}, true, true, true, reading({{"reemitDecisionTimeout", "750"}})},
        {"unchecked", {}, false, true, true, reading({{"reemitDecision", "0"}, {"reemitDecisionTimeout", "5000"}})},
        {"switch absent",
         {"reemitDecision"},
         true,
         false,
         false,
         reading({}, {"reemitDecision", "reemitDecisionTimeout"})},
        {"timeout absent", {"reemitDecisionTimeout"}, true, true, false, reading({}, {"reemitDecisionTimeout"})},
    };
    for (const ReemitCase &c : cases) {
        SCOPED_TRACE(c.name);
        Element anpr = reading();
        for (const char *name : c.removed)
            std::erase_if(anpr.attributes, [name](const auto &attribute) { return attribute.first == name; });
        ASSERT_NO_FATAL_FAILURE(start(anprConfigWith(anpr)));
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = openAndOk("0:anpr", [&](QDialog &dialog) {
            auto *spin = child<QSpinBox>(dialog, "spinReemit");
            EXPECT_EQ(shown(check(dialog, "checkReemit")), c.switchShown);
            EXPECT_EQ(shown(spin), c.timeoutShown);
            // The value is set before the switch is toggled, so the unchecked case shows that 750
            // is replaced by 5000 rather than merely ignored.
            spin->setValue(750);
            check(dialog, "checkReemit")->setChecked(c.checked);
            // The spin box is only enabled while the switch is checked.
            EXPECT_EQ(spin->isEnabled(), c.checked);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        expectRequest(mark, sent(c.expected));
    }
}

// Untouched, what the sensor holds goes back as read: a flag whose text is no boolean, and the
// timeout of repeated decisions that are off.
TEST_F(AnprSettingsTest, AnUntouchedOkSendsWhatWasRead)
{
    // None of these readings is touched. "30" and "-5" are not booleans, and a timeout of 5 or
    // 1500500 sits behind a switch that is off; each must return in the request exactly as the
    // sensor held it.
    const Element readings[] = {
        reading({{"duplicateFilter", "30"}}),
        reading({{"duplicateFilter", "-5"}}),
        reading({{"reemitDecision", "0"}, {"reemitDecisionTimeout", "5"}}),
        reading({{"reemitDecision", "false"}, {"reemitDecisionTimeout", "1500500"}}),
    };
    for (const Element &anpr : readings) {
        SCOPED_TRACE(fybsim::xmlPartOf(anpr));
        ASSERT_NO_FATAL_FAILURE(start(anprConfigWith(anpr)));
        const fybsim::FybSensor::Mark mark = server.mark();
        EXPECT_EQ(openAndOk("0:anpr"), QDialog::Accepted);
        expectRequest(mark, sent(anpr));
    }
}

TEST_F(AnprSettingsTest, ChooserAnsweredThroughTheSeamGivesItsSentence)
{
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "cancelled");
        ASSERT_NO_FATAL_FAILURE(start(anprConfigWith(reading())));
        const fybsim::FybSensor::Mark mark = server.mark();
        QString handed;
        QString chosen;
        const int result = openAndOk("0:anpr", [&](QDialog &dialog) {
            // The queued answer takes the place of the context chooser's modal loop, which
            // btnEditContext opens. It records the sentence handed in, sets a new one, and then
            // accepts or cancels according to the case.
            answers.push_back([&](QDialog *chooser) {
                auto *contexts = static_cast<DialogContext6 *>(chooser);
                handed = contexts->sentence();
                contexts->setSentence("d>others");
                chosen = contexts->sentence();
                return int(accepted ? QDialog::Accepted : QDialog::Rejected);
            });
            child<QToolButton>(dialog, "btnEditContext")->click();
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(kinds(), QStringList({"DialogANPRSettings", "DialogContext6"}));
        EXPECT_EQ(handed, "F>OTHERS");
        // The accepted case is compared with what the chooser reports after setSentence, not with
        // the literal "d>others", so no assumption is made about how the chooser stores the
        // sentence.
        const QString expected = accepted ? chosen : QStringLiteral("F>OTHERS");
        expectRequest(mark, sent(reading({{"context", expected.toUtf8().constData()}})));
    }
}

// Counting is left alone when camera "0" counts without reading, whatever camera is edited.
struct CountingRuleCase {
    const char *name;
    std::vector<const char *> algorithms;
    const char *cameraId;
    bool editable;
};

TEST_F(AnprSettingsTest, CountingIsNotEditedWhereTheMainCameraCountsWithoutReading)
{
    // Counting stays editable only when the infos list anpr among the algorithms. A sensor with
    // counting and no reading locks the checkbox even when camera "1" is the one being edited.
    const CountingRuleCase cases[] = {
        {"counting alone", {"counting"}, "0", false},
        {"counting alone, other camera", {"counting", "dgpr"}, "1", false},
        {"counting and reading", {"counting", "anpr"}, "0", true},
        {"reading alone", {"anpr"}, "0", true},
    };
    for (const CountingRuleCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Element config = configWithCameras({camera("0", {reading()}), camera("1", {reading()})});
        ASSERT_NO_FATAL_FAILURE(start(config, infosWithAlgorithms(c.algorithms)));
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = openAndOk(QString::fromLatin1(c.cameraId) + ":anpr", [&](QDialog &dialog) {
            EXPECT_EQ(check(dialog, "checkCounting")->isEnabled(), c.editable);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        // When counting cannot be edited it is left out of the request altogether, not sent back
        // as read.
        Element expected = c.editable ? reading() : reading({}, {"counting"});
        expectRequest(
            mark,
            Element("setConfig").add(Element("config").add(Element("cameras").add(camera(c.cameraId, {expected})))));
    }
}

// Settings the sensor lacks, or values its schema does not list, are neither shown as usable nor
// sent; the rest goes back as read.
struct LackingCase {
    const char *name;
    Element anpr;
    const char *hidden; // a widget that must be hidden, or null
    Element expected;
};

TEST_F(AnprSettingsTest, LackingSettingsAreNotSent)
{
    // A missing plate position hides its label and its combo. A direction the schema does not
    // list, "sideways", is dropped from the request. With no context there is nothing to validate,
    // and the dialog still accepts.
    const LackingCase cases[] = {
        {"plate position absent", reading({}, {"platePosition"}), "labelContextPosition",
         reading({}, {"platePosition"})},
        {"direction unknown to the schema", reading({{"direction", "sideways"}}), nullptr, reading({}, {"direction"})},
        {"no context: nothing to check", reading({}, {"context"}), nullptr, reading({}, {"context"})},
        {"no counting", reading({}, {"counting"}), nullptr, reading({}, {"counting"})},
    };
    for (const LackingCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(anprConfigWith(c.anpr)));
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = openAndOk("0:anpr", [&](QDialog &dialog) {
            if (c.hidden != nullptr) {
                // The combo is checked only in the case that names a hidden widget, since that
                // case is the one without a plate position.
                EXPECT_FALSE(shown(child<QWidget>(dialog, c.hidden)));
                EXPECT_FALSE(shown(child<QWidget>(dialog, "comboContextPosition")));
            }
        });
        EXPECT_EQ(result, QDialog::Accepted);
        expectRequest(mark, sent(c.expected));
    }
}

TEST_F(AnprSettingsTest, PictureWithItsDocumentation)
{
    ASSERT_NO_FATAL_FAILURE(start(anprConfigWith(reading())));
    // The documentation button on the direction combo is clicked only if it exists. A failing
    // ASSERT_NE returns from the lambda only, so the doc panel's picture is skipped while the test
    // goes on.
    picture("0:anpr", "settings-anpr", [](QDialog &dialog) {
        auto *direction = child<WidgetComboDoc>(dialog, "comboDirection");
        if (auto *help = direction->findChild<QToolButton *>("btnDoc"))
            help->click();
        DialogDoc *doc = static_cast<DialogANPRSettings &>(dialog).documentationPanel();
        ASSERT_NE(doc, nullptr);
        EXPECT_TRUE(doc->isVisible());
        keepPicture(*doc, "settings-anpr-documentation");
    });
}

} // namespace
