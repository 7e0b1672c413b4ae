// The AVAR dialog: every value read goes back, switched on or off; a secondary sensor the
// configuration lacks sends nothing of its own; AVAR switched on needs an address that is not
// blank.
#include "SettingsTestSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace settingstest;
using fybsim::Element;

// The avar element's own attributes, which avar() starts from; a change such as {{"enabled", "0"}}
// overwrites one of them by name.
const Attributes kAvar = {{"enabled", "1"}, {"timeout_ms", "500"}};
// The attributes of sensor0, the secondary sensor; cases override them or drop some, as
// ignoreSSLErrors is dropped to stand for an attribute the sensor lacks.
const Attributes kSecondary = {{"address", "10.0.0.2"},
                               {"port", "8443"},
                               {"useSecuredConnection", "1"},
                               {"ignoreSSLErrors", "0"},
                               {"timeout_ms", "300"}};

// Builds the element from base, then applies changes, then erases the removed names, so a name
// both changed and removed ends up absent.
Element withChanges(const char *name, Attributes base, Attributes changes, std::initializer_list<const char *> removed)
{
    Element made = element(name, base);
    for (const auto &[key, value] : changes)
        made.set(key, value);
    for (const char *gone : removed)
        std::erase_if(made.attributes, [gone](const auto &attribute) { return attribute.first == gone; });
    return made;
}

// The anpr element holding avar and, unless left out, its secondary sensor.
Element avar(Attributes avarChanges = {}, Attributes secondaryChanges = {}, bool withSecondary = true,
             std::initializer_list<const char *> secondaryRemoved = {})
{
    // Only the secondary sensor can lose attributes here; the avar element keeps every name in
    // kAvar.
    Element made = withChanges("avar", kAvar, avarChanges, {});
    // With withSecondary false the whole sensors element is left out, which the dialog treats like
    // an address that is not set.
    if (withSecondary)
        made.add(Element("sensors").add(withChanges("sensor0", kSecondary, secondaryChanges, secondaryRemoved)));
    return Element("anpr").add(made);
}

// Camera 0 carries no anpr at all and camera 1 carries the one given, so the tag "1:anpravar"
// reaches it while "0:anpravar" finds nothing.
Element avarConfigWith(const Element &anpr)
{
    return configWithCameras({camera("0", {}), camera("1", {anpr})});
}

Element avarSent(const Element &anpr)
{
    // The expected request names camera 1 alone, so anything sent for camera 0 fails the
    // comparison.
    return Element("setConfig").add(Element("config").add(Element("cameras").add(camera("1", {anpr}))));
}

using AvarEdit = std::function<void(QDialog &dialog)>;

void switchAvar(QDialog &dialog, bool on)
{
    // Sets the group box's check state directly, which takes the same path as the operator ticking
    // its title.
    child<QGroupBox>(dialog, "groupAVAR")->setChecked(on);
}

void typeAddress(QDialog &dialog, const char *address)
{
    child<QLineEdit>(dialog, "edtAVARSecondSensorAddress")->setText(QString::fromUtf8(address));
}

// One send check: the anpr element the sensor holds, an optional edit made in the open dialog, and
// the anpr element the setConfig request must carry.
struct SendCase {
    const char *name;
    Element configured;
    AvarEdit edit;
    Element expected;
};

TEST_F(SettingsTest, AvarSendsEveryValueReadWhetherOnOrOff)
{
    // The out-of-range pair shows the rule: 12345678 ms and port 0 go back as read while
    // untouched, and only 2000 and 443 go once the spin boxes are set.
    const SendCase cases[] = {
        {"untouched", avar(), {}, avar()},
        {"address typed", avar(), [](QDialog &d) { typeAddress(d, "sensor-2.local"); },
         avar({}, {{"address", "sensor-2.local"}})},
        {"switched off: the values still go", avar(), [](QDialog &d) { switchAvar(d, false); },
         avar({{"enabled", "0"}})},
        {"off with an empty address",
         avar({{"enabled", "0"}}, {{"address", ""}}),
         {},
         avar({{"enabled", "0"}}, {{"address", ""}})},
        {"off without a secondary sensor",
         avar({{"enabled", "0"}}, {}, false),
         {},
         avar({{"enabled", "0"}}, {}, false)},
        {"an attribute the sensor lacks",
         avar({}, {}, true, {"ignoreSSLErrors"}),
         {},
         avar({}, {}, true, {"ignoreSSLErrors"})},
        // Shown within the controls' ranges, sent back as read until changed.
        {"out of range, untouched",
         avar({{"timeout_ms", "12345678"}}, {{"port", "0"}}),
         {},
         avar({{"timeout_ms", "12345678"}}, {{"port", "0"}})},
        {"out of range, then changed", avar({{"timeout_ms", "12345678"}}, {{"port", "0"}}),
         [](QDialog &d) {
             child<QSpinBox>(d, "spinAVARTimeout")->setValue(2000);
             child<QSpinBox>(d, "spinAVARSecondSensorPort")->setValue(443);
         },
         avar({{"timeout_ms", "2000"}}, {{"port", "443"}})},
    };
    // Each case restarts the sensor with its own configuration, and the mark is taken after start,
    // so only requests caused by this dialog are compared.
    for (const SendCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(avarConfigWith(c.configured)));
        const fybsim::FybSensor::Mark mark = server.mark();
        // The lambda runs inside the open dialog; an empty edit leaves everything as read.
        const int result = openAndOk("1:anpravar", [&](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), "AVAR");
            if (c.edit)
                c.edit(dialog);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        expectRequest(mark, avarSent(c.expected));
    }
}

// Out-of-range values appear unchanged, and a missing ignoreSSLErrors disables only its own check
// box, leaving the SSL box usable.
TEST_F(SettingsTest, AvarShowsWhatTheSensorHas)
{
    ASSERT_NO_FATAL_FAILURE(
        start(avarConfigWith(avar({{"timeout_ms", "12345678"}}, {{"port", "0"}}, true, {"ignoreSSLErrors"}))));
    open("1:anpravar", [](QDialog &dialog) {
        EXPECT_TRUE(child<QGroupBox>(dialog, "groupAVAR")->isChecked());
        // Values outside the ranges are shown as read.
        EXPECT_EQ(child<QSpinBox>(dialog, "spinAVARTimeout")->value(), 12345678);
        EXPECT_EQ(child<QSpinBox>(dialog, "spinAVARSecondSensorPort")->value(), 0);
        EXPECT_EQ(child<QLineEdit>(dialog, "edtAVARSecondSensorAddress")->text(), "10.0.0.2");
        EXPECT_TRUE(child<QCheckBox>(dialog, "checkAVARSecondSensorSSL")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(dialog, "checkAVARSecondSensorIgnoreSSLErrors")->isEnabled());
        EXPECT_TRUE(child<QCheckBox>(dialog, "checkAVARSecondSensorSSL")->isEnabled());
        dialog.reject();
    });
    // Without a secondary sensor its whole group is disabled and the address field stays empty.
    ASSERT_NO_FATAL_FAILURE(start(avarConfigWith(avar({{"enabled", "0"}}, {}, false))));
    open("1:anpravar", [](QDialog &dialog) {
        EXPECT_FALSE(child<QGroupBox>(dialog, "groupAVARSecondSensor")->isEnabled());
        EXPECT_TRUE(child<QLineEdit>(dialog, "edtAVARSecondSensorAddress")->text().isEmpty());
        dialog.reject();
    });
}

struct RefusalCase {
    const char *name;
    Element configured;
    AvarEdit edit;
};

// AVAR left on with an empty address, one of two spaces, or no secondary sensor at all ends
// Rejected with a warning and no request.
TEST_F(SettingsTest, AvarOnWithoutAnAddressIsRefusedAndSendsNothing)
{
    const RefusalCase cases[] = {
        {"address emptied", avar(), [](QDialog &d) { typeAddress(d, ""); }},
        {"a blank is no address", avar(), [](QDialog &d) { typeAddress(d, "  "); }},
        {"switched on with an empty address", avar({{"enabled", "0"}}, {{"address", ""}}),
         [](QDialog &d) { switchAvar(d, true); }},
        {"no secondary sensor", avar({}, {}, false), {}},
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(avarConfigWith(c.configured)));
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = openAndOk("1:anpravar", [&](QDialog &dialog) {
            if (c.edit)
                c.edit(dialog);
        });
        EXPECT_EQ(result, QDialog::Rejected);
        // The warning is the second dialog seen, after the AVAR dialog itself; a third entry would
        // mean another box appeared.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].kind, "QMessageBox");
        EXPECT_EQ(seen[1].title, "AVAR");
        EXPECT_EQ(seen[1].text, "AVAR is enabled but secondary sensor address is not set.");
        EXPECT_TRUE(requestsSince(mark).empty());
    }
}

// An ANPR module without AVAR, or no ANPR module: the note, OK disabled, nothing sent.
TEST_F(SettingsTest, AvarTheSensorLacksLeavesNothingToSend)
{
    // Camera 1 has an anpr element without avar and camera 0 has none; both tags are checked
    // against this one start.
    ASSERT_NO_FATAL_FAILURE(start(configWithCameras({camera("0", {}), camera("1", {Element("anpr")})})));
    for (const char *tag : {"1:anpravar", "0:anpravar"}) {
        SCOPED_TRACE(tag);
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = openAndOk(QString::fromLatin1(tag), [](QDialog &dialog) {
            EXPECT_FALSE(shown(child<QGroupBox>(dialog, "groupAVAR")));
            EXPECT_TRUE(shown(child<QLabel>(dialog, "labelMissingSettings")));
            EXPECT_FALSE(okButton(dialog)->isEnabled());
        });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_TRUE(requestsSince(mark).empty());
    }
}

TEST_F(SettingsTest, AvarPicture)
{
    ASSERT_NO_FATAL_FAILURE(start(avarConfigWith(avar())));
    // Renders the dialog, reading an untouched avar() configuration, under the name settings-avar.
    picture("1:anpravar", "settings-avar");
}

} // namespace
