// The speed dialog: the layout follows what the camera's configuration has, the three-value
// layout picks the usable pair and sends the other values as 0, the mounting groups carry the
// sensor's own values whichever is shown, and angles go with a decimal point under any locale.
#include "ConfigSections.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using namespace settingstest;
using fybsim::Element;

// The three layout widgets of the dialog. Each layout case checks that exactly one of them is
// shown: the one its `layout` field names.
const char *const kLayouts[] = {"widgetKGV", "widgetFYB", "widgetV2"};

// Builds a "speed" element from its attributes and appends each child in order. The gantry and
// lateral mounting groups are passed as children this way.
Element speed(Attributes attributes, std::initializer_list<Element> children = {})
{
    Element made = element("speed", attributes);
    for (const Element &child : children)
        made.add(child);
    return made;
}

// Camera "0" holds the feature and camera "1" is empty, so the "0:speed" tag reaches the
// configured element and nothing else.
Element configWithSpeed(const Element &feature)
{
    return configWithCameras({camera("0", {feature}), camera("1", {})});
}

// The expected setConfig has a single camera "0" holding only the sent speed element. Any other
// attribute or camera in the request fails the comparison.
Element speedRequest(const Element &sent)
{
    return Element("setConfig").add(Element("config").add(Element("cameras").add(camera("0", {sent}))));
}

// One row of the layout test: the configuration read, the layout and combo item it must show, an
// optional edit, and the element OK must send.
struct LayoutCase {
    const char *name;
    Element configured;
    const char *layout;
    int parameters;                    // the three-value layout's item, -1 elsewhere
    std::vector<const char *> enabled; // of the three-value boxes
    // May be empty; it is only called when set.
    Edit edit;
    // Compared against the request sent after OK, attribute by attribute, as wrapped by
    // speedRequest.
    Element expected;
};

TEST_F(SettingsTest, SpeedSendsTheLayoutTheSensorUses)
{
    // Shared by the gantry cases: the lateral group's 300 and 200 are what the combo must show
    // after switching to lateral, though gantry was configured.
    const Element gantry = element("gantry", {{"installationHeight_cm", "550"}, {"installationAngle_degrees", "15.5"}});
    const Element lateral = element("lateral", {{"fieldOfViewX_cm", "300"}, {"fieldOfViewY_cm", "200"}});
    // In the three-value rows, a value outside the shown pair is sent back as read, not as the 0
    // its box shows. A box edit goes with one decimal: 30.24 is sent as "30.2", while an untouched
    // 22.55 keeps its two. With both fields of view configured, the box takes fieldOfView_cm's
    // 1000, and both attributes are sent as 1000.
    const LayoutCase cases[] = {
        {"field of view only",
         speed({{"fieldOfView_cm", "1200"}}),
         "widgetKGV",
         -1,
         {},
         [](QDialog &dialog) { EXPECT_EQ(child<QSpinBox>(dialog, "spinFieldOfView")->value(), 1200); },
         speed({{"fieldOfView_cm", "1200"}})},
        {"field of view edited",
         speed({{"fieldOfView_cm", "1200"}}),
         "widgetKGV",
         -1,
         {},
         [](QDialog &dialog) { child<QSpinBox>(dialog, "spinFieldOfView")->setValue(1500); },
         speed({{"fieldOfView_cm", "1500"}})},
        {"height and angle",
         speed({{"installationHeight_cm", "600"}, {"installationAngle_degrees", "22.5"}, {"fieldOfViewY_cm", "900"}}),
         "widgetV2",
         0,
         {"spinHeightv2", "spinAnglev2"},
         [](QDialog &dialog) { EXPECT_EQ(child<QSpinBox>(dialog, "spinFieldOfViewv2")->value(), 0); },
         // The field of view outside the pair goes back as read.
         speed({{"installationHeight_cm", "600"}, {"installationAngle_degrees", "22.5"}, {"fieldOfViewY_cm", "900"}})},
        {"height and field of view",
         speed({{"installationHeight_cm", "600"}, {"installationAngle_degrees", "0"}, {"fieldOfViewY_cm", "900"}}),
         "widgetV2",
         1,
         {"spinHeightv2", "spinFieldOfViewv2"},
         {},
         speed({{"installationHeight_cm", "600"}, {"installationAngle_degrees", "0"}, {"fieldOfViewY_cm", "900"}})},
        {"angle and field of view",
         speed({{"installationHeight_cm", "0"}, {"installationAngle_degrees", "12.5"}, {"fieldOfView_cm", "800"}}),
         "widgetV2",
         2,
         {"spinAnglev2", "spinFieldOfViewv2"},
         {},
         speed({{"installationHeight_cm", "0"}, {"installationAngle_degrees", "12.5"}, {"fieldOfView_cm", "800"}})},
        {"field of view only, no angle",
         speed({{"installationHeight_cm", "0"}, {"fieldOfViewY_cm", "900"}}),
         "widgetV2",
         3,
         {"spinFieldOfViewv2"},
         {},
         speed({{"installationHeight_cm", "0"}, {"fieldOfViewY_cm", "900"}})},
        {"both fields of view: the box shows and sends the later",
         speed({{"installationHeight_cm", "600"}, {"fieldOfViewY_cm", "900"}, {"fieldOfView_cm", "1000"}}),
         "widgetV2",
         1,
         {"spinHeightv2", "spinFieldOfViewv2"},
         [](QDialog &dialog) { EXPECT_EQ(child<QSpinBox>(dialog, "spinFieldOfViewv2")->value(), 1000); },
         speed({{"installationHeight_cm", "600"}, {"fieldOfViewY_cm", "1000"}, {"fieldOfView_cm", "1000"}})},
        {"both fields of view unused go back as read",
         speed({{"installationHeight_cm", "600"},
                {"installationAngle_degrees", "20.0"},
                {"fieldOfViewY_cm", "900"},
                {"fieldOfView_cm", "1000"}}),
         "widgetV2",
         0,
         {"spinHeightv2", "spinAnglev2"},
         {},
         speed({{"installationHeight_cm", "600"},
                {"installationAngle_degrees", "20.0"},
                {"fieldOfViewY_cm", "900"},
                {"fieldOfView_cm", "1000"}})},
        {"another pair chosen",
         speed({{"installationHeight_cm", "600"}, {"installationAngle_degrees", "22.5"}, {"fieldOfViewY_cm", "900"}}),
         "widgetV2",
         0,
         {"spinHeightv2", "spinAnglev2"},
         [](QDialog &dialog) {
             // Item 2 is the angle and field of view pair. Once it is chosen, the height box is
             // disabled, and the height is sent as 0 while the read angle 22.5 goes out unchanged.
             child<QComboBox>(dialog, "cboParameters")->setCurrentIndex(2);
             EXPECT_FALSE(child<QSpinBox>(dialog, "spinHeightv2")->isEnabled());
             child<QSpinBox>(dialog, "spinFieldOfViewv2")->setValue(700);
         },
         speed({{"installationHeight_cm", "0"}, {"installationAngle_degrees", "22.5"}, {"fieldOfViewY_cm", "700"}})},
        {"height and field of view chosen: the angle goes as 0",
         speed({{"installationHeight_cm", "600"}, {"installationAngle_degrees", "22.5"}, {"fieldOfViewY_cm", "900"}}),
         "widgetV2",
         0,
         {"spinHeightv2", "spinAnglev2"},
         [](QDialog &dialog) {
             // Item 1 is the height and field of view pair. The angle box turns disabled, and the
             // angle that was read as 22.5 is sent as 0.
             child<QComboBox>(dialog, "cboParameters")->setCurrentIndex(1);
             EXPECT_FALSE(child<QDoubleSpinBox>(dialog, "spinAnglev2")->isEnabled());
             child<QSpinBox>(dialog, "spinFieldOfViewv2")->setValue(800);
         },
         speed({{"installationHeight_cm", "600"}, {"installationAngle_degrees", "0"}, {"fieldOfViewY_cm", "800"}})},
        {"an angle finer than the box, untouched",
         speed({{"installationHeight_cm", "600"}, {"installationAngle_degrees", "22.55"}}),
         "widgetV2",
         0,
         {"spinHeightv2", "spinAnglev2"},
         {},
         speed({{"installationHeight_cm", "600"}, {"installationAngle_degrees", "22.55"}})},
        {"an angle edited",
         speed({{"installationHeight_cm", "600"}, {"installationAngle_degrees", "22.55"}}),
         "widgetV2",
         0,
         {"spinHeightv2", "spinAnglev2"},
         [](QDialog &dialog) { child<QDoubleSpinBox>(dialog, "spinAnglev2")->setValue(30.24); },
         speed({{"installationHeight_cm", "600"}, {"installationAngle_degrees", "30.2"}})},
        {"gantry",
         speed({{"installationContext", "gantry"}}, {gantry, lateral}),
         "widgetFYB",
         -1,
         {},
         [](QDialog &dialog) {
             // With a gantry context only the gantry group shows, and OK sends only the gantry
             // child. The lateral child that was read is dropped from the request.
             EXPECT_TRUE(shown(child<QWidget>(dialog, "widgetGantry")));
             EXPECT_FALSE(shown(child<QWidget>(dialog, "widgetLateral")));
             EXPECT_EQ(child<QSpinBox>(dialog, "spinHeight")->value(), 550);
         },
         speed({{"installationContext", "gantry"}}, {gantry})},
        {"gantry switched to lateral shows and sends the sensor's lateral values",
         speed({{"installationContext", "gantry"}}, {gantry, lateral}),
         "widgetFYB",
         -1,
         {},
         [](QDialog &dialog) {
             // `choose` reports whether the value could be selected in the combo. Switching to
             // lateral must show the sensor's lateral values, not zeros.
             EXPECT_TRUE(choose(child<WidgetComboDoc>(dialog, "cboInstallationContext"), "lateral"));
             EXPECT_FALSE(shown(child<QWidget>(dialog, "widgetGantry")));
             EXPECT_TRUE(shown(child<QWidget>(dialog, "widgetLateral")));
             EXPECT_EQ(child<QSpinBox>(dialog, "spinFieldOfViewX")->value(), 300);
             EXPECT_EQ(child<QSpinBox>(dialog, "spinFieldOfViewY")->value(), 200);
         },
         speed({{"installationContext", "lateral"}}, {lateral})},
        {"lateral switched to gantry the sensor lacks",
         speed({{"installationContext", "lateral"}}, {lateral}),
         "widgetFYB",
         -1,
         {},
         // Offered, its values stay settable; untouched, none is sent.
         [](QDialog &dialog) {
             // The sensor has no gantry group, yet its boxes stay enabled. Untouched, they add no
             // child to the request, which carries the context alone.
             EXPECT_TRUE(choose(child<WidgetComboDoc>(dialog, "cboInstallationContext"), "gantry"));
             EXPECT_TRUE(child<QSpinBox>(dialog, "spinHeight")->isEnabled());
             EXPECT_TRUE(child<QDoubleSpinBox>(dialog, "spinAngle")->isEnabled());
         },
         speed({{"installationContext", "gantry"}})},
        {"lateral switched to gantry the sensor lacks, its height set",
         speed({{"installationContext", "lateral"}}, {lateral}),
         "widgetFYB",
         -1,
         {},
         [](QDialog &dialog) {
             // Setting only the height creates a gantry child with just that attribute. The
             // untouched angle is not sent.
             EXPECT_TRUE(choose(child<WidgetComboDoc>(dialog, "cboInstallationContext"), "gantry"));
             child<QSpinBox>(dialog, "spinHeight")->setValue(480);
         },
         speed({{"installationContext", "gantry"}}, {element("gantry", {{"installationHeight_cm", "480"}})})},
        {"gantry without its angle",
         speed({{"installationContext", "GANTRY"}}, {element("gantry", {{"installationHeight_cm", "550"}})}),
         "widgetFYB",
         -1,
         {},
         [](QDialog &dialog) {
             // The context was read as "GANTRY" in upper case and still selects the gantry group.
             // The angle box is enabled although the sensor gave no angle.
             EXPECT_TRUE(shown(child<QWidget>(dialog, "widgetGantry")));
             EXPECT_TRUE(child<QDoubleSpinBox>(dialog, "spinAngle")->isEnabled());
             child<QSpinBox>(dialog, "spinHeight")->setValue(560);
             // Choosing gantry again after the edit must keep the 560 typed in. The context then
             // goes out as "gantry" in lower case, and no angle is added.
             EXPECT_TRUE(choose(child<WidgetComboDoc>(dialog, "cboInstallationContext"), "gantry"));
         },
         speed({{"installationContext", "gantry"}}, {element("gantry", {{"installationHeight_cm", "560"}})})},
    };
    // Each case starts the fixture afresh with its own configuration, so no state carries from one
    // row to the next.
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithSpeed(c.configured)));
        // Only requests after this mark are compared, so the reads done by start are left out.
        const fybsim::FybSensor::Mark mark = server.mark();
        // The lambda runs while the "0:speed" dialog is open. The result is expected to be
        // Accepted, which shows the dialog was accepted after the edit.
        const int result = openAndOk("0:speed", [&](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Speed");
            for (const char *layout : kLayouts)
                EXPECT_EQ(shown(child<QWidget>(dialog, layout)), QByteArray(layout) == c.layout) << layout;
            // A `parameters` of -1 marks the two layouts without the combo, so the combo and box
            // checks are skipped for them.
            if (c.parameters >= 0) {
                EXPECT_EQ(child<QComboBox>(dialog, "cboParameters")->currentIndex(), c.parameters);
                // Each of the three boxes must be enabled exactly when the case lists it. For
                // example, item 3 enables only spinFieldOfViewv2.
                for (const char *box : {"spinHeightv2", "spinAnglev2", "spinFieldOfViewv2"})
                    EXPECT_EQ(child<QWidget>(dialog, box)->isEnabled(), std::find_if(c.enabled.begin(), c.enabled.end(),
                                                                                     [box](const char *name) {
                                                                                         // Compared as QByteArray so that the text is
                                                                                         // compared, not the addresses of the two C strings.
                                                                                         return QByteArray(name) == box;
                                                                                     }) != c.enabled.end())
                        << box;
            }
            if (c.edit)
                c.edit(dialog);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        // Fails on a missing request as well as on one whose content differs from
        // speedRequest(c.expected).
        expectRequest(mark, speedRequest(c.expected));
    }
}

// A configuration or edit for which OK must be refused, with the one error text expected.
struct ZeroCase {
    const char *name;
    Element configured;
    Edit edit;
    const char *message;
};

TEST_F(SettingsTest, SpeedRefusesAZeroInThePairInUse)
{
    // With every value at 0 the height is reported first. Choosing item 3 resets the field of view
    // to 0, so the 900 that was read no longer counts.
    const ZeroCase cases[] = {
        {"all zero: the height first",
         speed({{"installationHeight_cm", "0"}, {"installationAngle_degrees", "0"}, {"fieldOfViewY_cm", "0"}}),
         {},
         "Installation height cannot be set to 0"},
        {"height and angle chosen with the angle at 0",
         speed({{"installationHeight_cm", "600"}, {"installationAngle_degrees", "0"}, {"fieldOfViewY_cm", "900"}}),
         [](QDialog &dialog) { child<QComboBox>(dialog, "cboParameters")->setCurrentIndex(0); },
         "Installation angle cannot be set to 0"},
        {"field of view chosen after its reset",
         speed({{"installationHeight_cm", "600"}, {"installationAngle_degrees", "22.5"}, {"fieldOfViewY_cm", "900"}}),
         [](QDialog &dialog) { child<QComboBox>(dialog, "cboParameters")->setCurrentIndex(3); },
         "Field of view cannot be set to 0"},
        {"height edited to 0", speed({{"installationHeight_cm", "600"}, {"installationAngle_degrees", "22.5"}}),
         [](QDialog &dialog) { child<QSpinBox>(dialog, "spinHeightv2")->setValue(0); },
         "Installation height cannot be set to 0"},
    };
    for (const ZeroCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithSpeed(c.configured)));
        const fybsim::FybSensor::Mark mark = server.mark();
        std::vector<SeenDialog> boxes;
        // `open` is used rather than openAndOk because the lambda presses OK itself and must see
        // the dialog stay open.
        const int result = open("0:speed", [&](QDialog &dialog) {
            if (c.edit)
                c.edit(dialog);
            // `seen` collects every box the program shows. Only those added by this click are
            // kept, taken from this index on.
            const std::size_t before = seen.size();
            okButton(dialog)->click();
            boxes.assign(seen.begin() + qsizetype(before), seen.end());
            // A refused OK leaves the dialog open and not accepted. The reject that follows lets
            // `open` return.
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            dialog.reject();
        });
        EXPECT_EQ(result, QDialog::Rejected);
        // Exactly one error box: a second one would mean the check ran more than once, or a second
        // value was refused.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Error");
        EXPECT_EQ(boxes[0].text, c.message);
        // A refusal sends nothing to the sensor.
        EXPECT_TRUE(requestsSince(mark).empty());
    }
}

// Under a decimal comma the boxes show one, and the sensor still reads a point.
TEST_F(SettingsTest, SpeedSendsAnglesWithADecimalPointUnderAnyLocale)
{
    struct LocaleCase {
        const char *name;
        Element configured;
        const char *box;
        Element expected;
    };
    // Both cases read "10.5" and set 12.5. The request must carry "12.5", while the box text uses
    // a comma.
    const LocaleCase cases[] = {
        {"three values", speed({{"installationHeight_cm", "600"}, {"installationAngle_degrees", "10.5"}}),
         "spinAnglev2", speed({{"installationHeight_cm", "600"}, {"installationAngle_degrees", "12.5"}})},
        {"gantry",
         speed({{"installationContext", "gantry"}}, {element("gantry", {{"installationAngle_degrees", "10.5"}})}),
         "spinAngle",
         speed({{"installationContext", "gantry"}}, {element("gantry", {{"installationAngle_degrees", "12.5"}})})},
    };
    // The default locale on entry, set back once the loop ends.
    const QLocale previous;
    // French formats numbers with a decimal comma, which tests the parsing and the sending of
    // angles.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    for (const LocaleCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithSpeed(c.configured)));
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = openAndOk("0:speed", [&](QDialog &dialog) {
            auto *angle = child<QDoubleSpinBox>(dialog, c.box);
            // The configuration's "10.5" is still parsed as 10.5 under the French default.
            EXPECT_EQ(angle->value(), 10.5);
            angle->setValue(12.5);
            // The box shows the comma and a degree suffix. The request checked below still has
            // "12.5".
            EXPECT_EQ(angle->text(), "12,5 °");
        });
        EXPECT_EQ(result, QDialog::Accepted);
        expectRequest(mark, speedRequest(c.expected));
    }
    QLocale::setDefault(previous);
}

TEST_F(SettingsTest, SpeedWithoutItsElementLeavesNothingToSend)
{
    // The camera holds an enslavement element but no speed element, so the dialog has nothing to
    // edit.
    ASSERT_NO_FATAL_FAILURE(start(configWithSpeed(Element("enslavement"))));
    const fybsim::FybSensor::Mark mark = server.mark();
    const int result = openAndOk("0:speed", [](QDialog &dialog) {
        EXPECT_TRUE(shown(child<QLabel>(dialog, "labelMissingSettings")));
        EXPECT_FALSE(okButton(dialog)->isEnabled());
        EXPECT_FALSE(child<QSpinBox>(dialog, "spinFieldOfView")->isEnabled());
    });
    // OK is disabled, so the dialog ends rejected even though openAndOk is used.
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(requestsSince(mark).empty());
}

TEST_F(SettingsTest, SpeedPictureOfEachLayout)
{
    // One configuration for each of the three layouts, each paired with the picture's name.
    const std::pair<const char *, Element> layouts[] = {
        {"settings-speed-field-of-view", speed({{"fieldOfView_cm", "1200"}})},
        {"settings-speed-installation-context",
         speed({{"installationContext", "gantry"}},
               {element("gantry", {{"installationHeight_cm", "550"}, {"installationAngle_degrees", "15.5"}})})},
        {"settings-speed-three-values",
         speed({{"installationHeight_cm", "600"}, {"installationAngle_degrees", "22.5"}, {"fieldOfViewY_cm", "900"}})},
    };
    for (const auto &[name, configured] : layouts) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(start(configWithSpeed(configured)));
        // Called with the dialog's tag and the layout's picture name, once per layout, each after
        // a fresh start.
        picture("0:speed", name);
    }
}

} // namespace
