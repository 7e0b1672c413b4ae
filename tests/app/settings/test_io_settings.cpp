// The I/O dialog: the mode row and the output and input groups follow what the sensor has, and
// the request carries the default pulse always and the input only when the sensor has one.
#include "ConfigSections.h"

#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using namespace settingstest;
using fybsim::Element;

// Builds the "defaultImpulse" child; a caller's map replaces both defaults rather than merging
// with them, so passing only pulseMode yields an impulse with no duration_ms, as the "no pulse
// duration" case needs.
Element impulse(Attributes attributes = {{"pulseMode", "normallyOpen"}, {"duration_ms", "500"}})
{
    return element("defaultImpulse", attributes);
}

Element input()
{
    return element("input", {{"minDuration_ms", "100"}});
}

// Children are added in the order given, and each case's expected tree is built the same way, so
// the request is compared child by child in that order.
Element io(Attributes attributes, std::initializer_list<Element> children)
{
    Element made = element("io", attributes);
    for (const Element &child : children)
        made.add(child);
    return made;
}

// One row of the table: the section the sensor holds, an optional edit run inside the open dialog,
// the object names of widgets that must be hidden or unusable, and the section the accepted dialog
// must send.
struct IoCase {
    const char *name;
    Element io;
    Edit edit;
    std::vector<const char *> hidden;
    std::vector<const char *> disabled;
    Element expected;
};

TEST_F(SettingsTest, IoRowsFollowTheSensorAndGoBackAsRead)
{
    const Attributes mode = {{"mode", "output"}};
    // Worked rows: a read duration of 9500 is shown as 9500 and sent back unchanged, and a mode of
    // "relay" is read but the expected request has no mode attribute at all.
    const IoCase cases[] = {
        {"untouched", io(mode, {impulse(), input()}), {}, {}, {}, io(mode, {impulse(), input()})},
        {"no input", io(mode, {impulse()}), {}, {"groupInput"}, {}, io(mode, {impulse()})},
        {"no pulse duration",
         io(mode, {impulse({{"pulseMode", "normallyOpen"}}), input()}),
         {},
         {},
         {"spinPulseDuration", "labelPulseDuration"},
         io(mode, {impulse({{"pulseMode", "normallyOpen"}}), input()})},
        {"no mode", io({}, {impulse(), input()}), {}, {"comboIOMode"}, {}, io({}, {impulse(), input()})},
        {"no default pulse", io(mode, {input()}), {}, {"groupOutput"}, {}, io(mode, {input()})},
        {"an input without its duration",
         io(mode, {impulse(), element("input", {})}),
         {},
         {},
         {"spinMinPulseDuration"},
         io(mode, {impulse(), element("input", {})})},
        {"a duration above 9000, untouched",
         io(mode, {impulse({{"pulseMode", "normallyOpen"}, {"duration_ms", "9500"}})}),
         [](QDialog &dialog) { EXPECT_EQ(child<QSpinBox>(dialog, "spinPulseDuration")->value(), 9500); },
         {},
         {},
         io(mode, {impulse({{"pulseMode", "normallyOpen"}, {"duration_ms", "9500"}})})},
        {"a mode the schema lacks", io({{"mode", "relay"}}, {impulse()}), {}, {}, {}, io({}, {impulse()})},
        {"edited",
         io(mode, {impulse(), input()}),
         [](QDialog &dialog) {
             // Each choose is checked, so a pick that fails stops the case here instead of showing
             // up only as a wrong request.
             EXPECT_TRUE(choose(child<WidgetComboDoc>(dialog, "comboIOMode"), "input"));
             EXPECT_TRUE(choose(child<WidgetComboDoc>(dialog, "comboPulseMode"), "normallyClosed"));
             child<QSpinBox>(dialog, "spinPulseDuration")->setValue(750);
             child<QSpinBox>(dialog, "spinMinPulseDuration")->setValue(40);
         },
         {},
         {},
         io({{"mode", "input"}}, {impulse({{"pulseMode", "normallyClosed"}, {"duration_ms", "750"}}),
                                  element("input", {{"minDuration_ms", "40"}})})},
    };
    for (const IoCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWith("io", c.io)));
        // The mark is taken after start, so only requests made from this dialog are compared
        // below.
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = openAndOk("io", [&](QDialog &dialog) {
            for (const char *name : c.hidden)
                EXPECT_FALSE(shown(child<QWidget>(dialog, name))) << name;
            for (const char *name : c.disabled)
                EXPECT_FALSE(usable(child<QWidget>(dialog, name))) << name;
            // The mode label is checked in every case, including "no mode", where only the combo
            // is expected to be hidden.
            EXPECT_TRUE(shown(child<QLabel>(dialog, "labelIOMode")));
            if (c.edit)
                c.edit(dialog);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        expectRequest(mark, sectionRequest(c.expected));
    }
}

TEST_F(SettingsTest, IoPictureWithTheOutputGroupOnly)
{
    ASSERT_NO_FATAL_FAILURE(start(configWith("io", io({{"mode", "output"}}, {impulse()}))));
    picture("io", "settings-io-output-only");
}

} // namespace
