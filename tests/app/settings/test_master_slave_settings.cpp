// The master/slave dialog: each slave's group follows the sensor's element, its MAC sent as typed
// while checked and as "no slave" otherwise; in the mode where slaves are set, at least one slave
// with a well-formed MAC is required.
#include "ConfigSections.h"
#include "SensorScenes.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using namespace settingstest;
using fybsim::Element;

const char kAnprMac[] = "00:11:22:33:44:55";
const char kContextMac[] = "00:1A:2B:3C:4D:5E";
// The dialog reads this value as an empty, unchecked slave and writes it for any slave left
// unchecked.
const char kNoSlave[] = "00:00:00:00:00:00";

// A caller's map replaces all three defaults; the "without its MAC" case passes only a position.
Element slaveAnpr(Attributes attributes = {{"macAddress", kAnprMac}, {"position", "left"}, {"coveringZone", "40"}})
{
    return element("slaveAnpr", attributes);
}

Element slaveContext(const char *mac = kContextMac)
{
    return element("slaveContext", {{"macAddress", mac}});
}

// A null mode leaves the section without a mode attribute, which the "no mode" case uses to make
// the mode combo unusable.
Element slaves(const char *mode, std::initializer_list<Element> children)
{
    Element made("slaves");
    if (mode != nullptr)
        made.set("mode", mode);
    for (const Element &child : children)
        made.add(child);
    return made;
}

// The sensor's section as the scene helper writes it for a configured ANPR slave.
Element sceneSlaves(const fybsim::SlaveSetup &setup)
{
    // Takes the slaves section out of the whole configuration the scene helper builds, or returns
    // an empty section when there is none.
    for (const Element &section : fybsim::configuration(setup, std::nullopt).children)
        if (section.name == "slaves")
            return section;
    return Element("slaves");
}

QGroupBox *anprGroup(QDialog &dialog)
{
    return child<QGroupBox>(dialog, "groupSlaveAnpr");
}

QGroupBox *contextGroup(QDialog &dialog)
{
    return child<QGroupBox>(dialog, "groupSlaveContext");
}

// One row: the section read, the edit run in the open dialog together with its checks, and the
// section Ok must send.
struct SlavesCase {
    const char *name;
    Element configured;
    Edit edit;
    Element expected;
};

TEST_F(SettingsTest, MasterSlaveSendsEachSlaveAsSet)
{
    // The expected trees show the rules. An unchecked slave is sent with the no-slave MAC but with
    // its position and zone as read. An ANPR slave read without a MAC is disabled and left out of
    // the request altogether.
    const SlavesCase cases[] = {
        {"configured, untouched", slaves("configured", {slaveAnpr(), slaveContext()}),
         [](QDialog &dialog) {
             EXPECT_EQ(dialog.windowTitle(), "Master / Slave");
             EXPECT_TRUE(anprGroup(dialog)->isChecked());
             EXPECT_EQ(child<QLineEdit>(dialog, "txtAnprMac")->text(), kAnprMac);
             EXPECT_EQ(child<QSpinBox>(dialog, "spinCoveringZone")->value(), 40);
             EXPECT_TRUE(shown(anprGroup(dialog)));
             EXPECT_TRUE(shown(contextGroup(dialog)));
         },
         slaves("configured", {slaveAnpr(), slaveContext()})},
        {"no slave written as zeros opens unchecked and empty",
         slaves("master", {slaveAnpr({{"macAddress", kNoSlave}, {"position", "right"}, {"coveringZone", "7"}}),
                           slaveContext(kNoSlave)}),
         [](QDialog &dialog) {
             // Zeros read as no slave: both groups open unchecked with empty MAC fields, and in
             // master mode neither group is shown.
             EXPECT_FALSE(anprGroup(dialog)->isChecked());
             EXPECT_FALSE(contextGroup(dialog)->isChecked());
             EXPECT_EQ(child<QLineEdit>(dialog, "txtAnprMac")->text(), "");
             EXPECT_EQ(child<QLineEdit>(dialog, "txtContextMac")->text(), "");
             EXPECT_FALSE(shown(anprGroup(dialog)));
             EXPECT_FALSE(shown(contextGroup(dialog)));
         },
         slaves("master", {slaveAnpr({{"macAddress", kNoSlave}, {"position", "right"}, {"coveringZone", "7"}}),
                           slaveContext(kNoSlave)})},
        {"slaves unchecked send no slave, the position and zone as read",
         slaves("configured", {slaveAnpr(), slaveContext()}),
         [](QDialog &dialog) {
             // Only the ANPR slave is unchecked; the context MAC typed here is sent exactly as
             // typed.
             anprGroup(dialog)->setChecked(false);
             child<QLineEdit>(dialog, "txtContextMac")->setText("00:11:22:33:44:66");
         },
         slaves("configured", {slaveAnpr({{"macAddress", kNoSlave}, {"position", "left"}, {"coveringZone", "40"}}),
                               slaveContext("00:11:22:33:44:66")})},
        {"another mode, none checked, sent without complaint", slaves("configured", {slaveAnpr(), slaveContext()}),
         [](QDialog &dialog) {
             // In the disabled mode the groups are hidden, and having none checked raises no
             // refusal, unlike in the configured mode.
             EXPECT_TRUE(choose(child<WidgetComboDoc>(dialog, "comboMode"), "disabled"));
             EXPECT_FALSE(shown(anprGroup(dialog)));
             anprGroup(dialog)->setChecked(false);
             contextGroup(dialog)->setChecked(false);
         },
         slaves("disabled", {slaveAnpr({{"macAddress", kNoSlave}, {"position", "left"}, {"coveringZone", "40"}}),
                             slaveContext(kNoSlave)})},
        {"slaves set by the operator",
         slaves("master", {slaveAnpr({{"macAddress", kNoSlave}, {"position", "left"}, {"coveringZone", "40"}}),
                           slaveContext(kNoSlave)}),
         [](QDialog &dialog) {
             // Switching to the configured mode shows the groups so the operator can fill one, and
             // the MAC goes back exactly as typed.
             EXPECT_TRUE(choose(child<WidgetComboDoc>(dialog, "comboMode"), "configured"));
             EXPECT_TRUE(shown(anprGroup(dialog)));
             anprGroup(dialog)->setChecked(true);
             child<QLineEdit>(dialog, "txtAnprMac")->setText("aa:bb:cc:dd:ee:ff");
             EXPECT_TRUE(choose(child<WidgetComboDoc>(dialog, "comboSlavePosition"), "right"));
             child<QSpinBox>(dialog, "spinCoveringZone")->setValue(120);
         },
         slaves("configured",
                {slaveAnpr({{"macAddress", "aa:bb:cc:dd:ee:ff"}, {"position", "right"}, {"coveringZone", "120"}}),
                 slaveContext(kNoSlave)})},
        {"no covering zone", sceneSlaves({"configured", "left", std::nullopt}),
         [](QDialog &dialog) {
             // Without a covering zone in the section the spin box is disabled and shows 0, and
             // the section goes back as the scene wrote it.
             auto *zone = child<QSpinBox>(dialog, "spinCoveringZone");
             EXPECT_FALSE(zone->isEnabled());
             EXPECT_EQ(zone->value(), 0);
         },
         sceneSlaves({"configured", "left", std::nullopt})},
        {"no position", sceneSlaves({"configured", std::nullopt, "64"}),
         [](QDialog &dialog) { EXPECT_FALSE(usable(child<WidgetComboDoc>(dialog, "comboSlavePosition"))); },
         sceneSlaves({"configured", std::nullopt, "64"})},
        {"no context slave", slaves("configured", {slaveAnpr()}),
         [](QDialog &dialog) { EXPECT_FALSE(contextGroup(dialog)->isEnabled()); }, slaves("configured", {slaveAnpr()})},
        {"no ANPR slave", slaves("configured", {slaveContext()}),
         [](QDialog &dialog) { EXPECT_FALSE(anprGroup(dialog)->isEnabled()); }, slaves("configured", {slaveContext()})},
        {"an ANPR slave without its MAC", slaves("configured", {slaveAnpr({{"position", "left"}}), slaveContext()}),
         [](QDialog &dialog) { EXPECT_FALSE(anprGroup(dialog)->isEnabled()); }, slaves("configured", {slaveContext()})},
        {"no mode", slaves(nullptr, {slaveAnpr(), slaveContext()}),
         [](QDialog &dialog) {
             // With no mode attribute the combo is unusable and the groups stay hidden.
             EXPECT_FALSE(usable(child<WidgetComboDoc>(dialog, "comboMode")));
             EXPECT_FALSE(shown(anprGroup(dialog)));
         },
         slaves(nullptr, {slaveAnpr(), slaveContext()})},
    };
    for (const SlavesCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWith("slaves", c.configured)));
        const fybsim::FybSensor::Mark mark = server.mark();
        // Each case's edit is passed straight to the dialog; the edits also hold that case's
        // checks.
        EXPECT_EQ(openAndOk("slaves", c.edit), QDialog::Accepted);
        expectRequest(mark, sectionRequest(c.expected));
    }
}

struct SlavesRefusalCase {
    const char *name;
    Edit edit;
    const char *message;
};

TEST_F(SettingsTest, MasterSlaveRefusesMissingOrMalformedSlaves)
{
    // Builds an edit that types both MAC fields, keeping the context field well formed unless a
    // case targets it.
    const auto macs = [](const char *anpr, const char *context) {
        return [anpr, context](QDialog &dialog) {
            child<QLineEdit>(dialog, "txtAnprMac")->setText(QString::fromLatin1(anpr));
            child<QLineEdit>(dialog, "txtContextMac")->setText(QString::fromLatin1(context));
        };
    };
    // Only the first fault is reported: with both MACs wrong, the single message names the ANPR
    // address.
    const SlavesRefusalCase cases[] = {
        {"no slave checked",
         [](QDialog &dialog) {
             anprGroup(dialog)->setChecked(false);
             contextGroup(dialog)->setChecked(false);
         },
         "You must select at least one ANPR slave or one context slave"},
        {"16 characters", macs("00:11:22:33:44:5", kContextMac), "Invalid ANPR MAC address"},
        {"17 characters that are no MAC", macs("00:11:22:33:44:5x", kContextMac), "Invalid ANPR MAC address"},
        {"dashes", macs("00-11-22-33-44-55", kContextMac), "Invalid ANPR MAC address"},
        {"empty", macs("", kContextMac), "Invalid ANPR MAC address"},
        {"context", macs(kAnprMac, "0:11:22:33:44:55:"), "Invalid Context MAC address"},
        {"both wrong: the ANPR first", macs("x", "y"), "Invalid ANPR MAC address"},
    };
    // The sensor is started once, since no refused case sends anything and the section stays as
    // read for the next case.
    ASSERT_NO_FATAL_FAILURE(start(configWith("slaves", slaves("configured", {slaveAnpr(), slaveContext()}))));
    for (const SlavesRefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        const fybsim::FybSensor::Mark mark = server.mark();
        // The count of dialogs seen before Ok is kept, so only the message boxes raised by this
        // click are checked.
        std::size_t boxes = 0;
        std::vector<SeenDialog> refusals;
        const int result = open("slaves", [&](QDialog &dialog) {
            c.edit(dialog);
            boxes = seen.size();
            okButton(dialog)->click();
            refusals.assign(seen.begin() + qsizetype(boxes), seen.end());
            // A refusal leaves the dialog open and unaccepted, so it is rejected by hand to end
            // the case.
            EXPECT_FALSE(dialog.result() == QDialog::Accepted);
            dialog.reject();
        });
        EXPECT_EQ(result, QDialog::Rejected);
        // Each refusal raises exactly one error box, and no request reaches the sensor.
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_EQ(refusals[0].kind, "QMessageBox");
        EXPECT_EQ(refusals[0].title, "Error");
        EXPECT_EQ(refusals[0].text, c.message);
        EXPECT_TRUE(requestsSince(mark).empty());
    }
}

TEST_F(SettingsTest, MasterSlaveWithoutTheSectionLeavesNothingToSend)
{
    // With no slaves section at all, every control is unusable, the missing-settings label shows
    // and Ok cannot be pressed, so the dialog ends rejected.
    ASSERT_NO_FATAL_FAILURE(start(configWith("slaves", std::nullopt)));
    const fybsim::FybSensor::Mark mark = server.mark();
    const int result = openAndOk("slaves", [](QDialog &dialog) {
        EXPECT_FALSE(usable(child<WidgetComboDoc>(dialog, "comboMode")));
        EXPECT_FALSE(anprGroup(dialog)->isEnabled());
        EXPECT_FALSE(contextGroup(dialog)->isEnabled());
        EXPECT_TRUE(shown(child<QLabel>(dialog, "labelMissingSettings")));
        EXPECT_FALSE(okButton(dialog)->isEnabled());
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(requestsSince(mark).empty());
}

TEST_F(SettingsTest, MasterSlavePictureInTheConfiguredMode)
{
    // In the configured mode both slave groups are shown.
    ASSERT_NO_FATAL_FAILURE(start(configWith("slaves", slaves("configured", {slaveAnpr(), slaveContext()}))));
    picture("slaves", "settings-master-slave-configured");
}

} // namespace
