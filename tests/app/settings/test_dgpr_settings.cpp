// The dangerous-goods panel reading settings dialog: the rows of settings the sensor lacks are
// hidden and left out, and a value the schema does not list is not sent.
#include "SettingsTestSupport.h"

#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using namespace settingstest;
using fybsim::Element;

// The panel reading settings as read, each attribute a candidate for removal in the rows.
const Attributes kDgprReading = {{"direction", "approaching"},
                                 {"installation", "left"},
                                 {"emptyPlatesDetection", "0"},
                                 {"emptyPlatesDetectionRatio", "high"},
                                 {"recognitionStorage", "1"}};

// Changes overwrite attributes by name, and each removed name erases every attribute with that
// name.
Element dgprReading(Attributes changes = {}, std::initializer_list<const char *> removed = {})
{
    Element dgpr = element("dgpr", kDgprReading);
    for (const auto &[key, value] : changes)
        dgpr.set(key, value);
    for (const char *name : removed)
        std::erase_if(dgpr.attributes, [name](const auto &attribute) { return attribute.first == name; });
    return dgpr;
}

// A single camera "0" carrying the panel settings; the tag "0:dgpr" opens the dialog for it.
Element dgprConfigWith(const Element &dgpr)
{
    return configWithCameras({camera("0", {dgpr})});
}

// The exact request expected: setConfig, config, cameras, then camera "0" carrying only the panel
// settings.
Element dgprSent(const Element &dgpr)
{
    return Element("setConfig").add(Element("config").add(Element("cameras").add(camera("0", {dgpr}))));
}

struct RowCase {
    const char *name;
    Element dgpr;
    std::vector<const char *> hidden;
    Element expected;
};

TEST_F(SettingsTest, PanelRowsTheSensorLacksAreHiddenAndNotSent)
{
    // The emptyPlatesDetection attribute backs the checkbox named checkDuplicateFilter, so
    // removing it hides that checkbox. The unknown installation row hides nothing, yet its
    // installation is left out of the request.
    const RowCase cases[] = {
        {"no ratio",
         dgprReading({}, {"emptyPlatesDetectionRatio"}),
         {"labelDetectionRatio", "comboDetectionRatio"},
         dgprReading({}, {"emptyPlatesDetectionRatio"})},
        {"no installation",
         dgprReading({}, {"installation"}),
         {"labelInstallation", "comboInstallation"},
         dgprReading({}, {"installation"})},
        {"no empty panels, no storage",
         dgprReading({}, {"emptyPlatesDetection", "recognitionStorage"}),
         {"checkDuplicateFilter", "checkRecognitionStorage"},
         dgprReading({}, {"emptyPlatesDetection", "recognitionStorage"})},
        {"installation unknown to the schema",
         dgprReading({{"installation", "underground"}}),
         {},
         dgprReading({}, {"installation"})},
    };
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(dgprConfigWith(c.dgpr)));
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = openAndOk("0:dgpr", [&](QDialog &dialog) {
            for (const char *name : c.hidden)
                EXPECT_FALSE(shown(child<QWidget>(dialog, name))) << name;
            // The direction row is shown in every row, so the hiding applies to rows, not to the
            // whole dialog.
            EXPECT_TRUE(shown(child<QWidget>(dialog, "comboDirection")));
        });
        EXPECT_EQ(result, QDialog::Accepted);
        expectRequest(mark, dgprSent(c.expected));
    }
}

TEST_F(SettingsTest, PanelEditsAreSentInTheirOrder)
{
    ASSERT_NO_FATAL_FAILURE(start(dgprConfigWith(dgprReading())));
    const fybsim::FybSensor::Mark mark = server.mark();
    // The checkbox is changed last, but the expected request is the reading with three values
    // changed, not the order the edits were made in.
    const int result = openAndOk("0:dgpr", [](QDialog &dialog) {
        EXPECT_TRUE(choose(child<WidgetComboDoc>(dialog, "comboInstallation"), "overhead"));
        EXPECT_TRUE(choose(child<WidgetComboDoc>(dialog, "comboDetectionRatio"), "low"));
        // Checking this box turns emptyPlatesDetection from "0" to "1".
        child<QCheckBox>(dialog, "checkDuplicateFilter")->setChecked(true);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    expectRequest(mark, dgprSent(dgprReading({{"installation", "overhead"},
                                              {"emptyPlatesDetection", "1"},
                                              {"emptyPlatesDetectionRatio", "low"}})));
}

TEST_F(SettingsTest, PanelPictureWithHiddenRows)
{
    // Both the installation and ratio rows are hidden in this picture.
    ASSERT_NO_FATAL_FAILURE(start(dgprConfigWith(dgprReading({}, {"installation", "emptyPlatesDetectionRatio"}))));
    picture("0:dgpr", "settings-dgpr-hidden-rows");
}

} // namespace
