// What the camera feature dialogs share: an untouched dialog sends back what it read, and a camera
// or feature the sensor lacks leaves nothing to send.
#include "SettingsTestSupport.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using namespace settingstest;
using fybsim::Element;

// Full plate reading settings. Each change overwrites the attribute of that name; for example
// {"reemitDecisionTimeout", "5"} replaces "1500".
Element plateReading(Attributes changes = {})
{
    Element anpr = element("anpr", {{"context", "F>OTHERS"},
                                    {"direction", "leaving"},
                                    {"platePosition", "front"},
                                    {"duplicateFilter", "0"},
                                    {"squarePlates", "1"},
                                    {"reemitDecision", "1"},
                                    {"reemitDecisionTimeout", "1500"},
                                    {"trailerPlates", "1"},
                                    {"multiPlate", "0"},
                                    {"counting", "1"},
                                    {"vehicleDetection", "0"},
                                    {"recognitionStorage", "0"}});
    for (const auto &[key, value] : changes)
        anpr.set(key, value);
    return anpr;
}

// Full panel reading settings, used unchanged.
Element panelReading()
{
    return element("dgpr", {{"direction", "both"},
                            {"installation", "overhead"},
                            {"emptyPlatesDetection", "1"},
                            {"emptyPlatesDetectionRatio", "medium"},
                            {"recognitionStorage", "0"}});
}

// The exact request expected: setConfig, config, cameras, then one camera carrying only this
// feature.
Element sentToCamera(const char *cameraId, const Element &feature)
{
    return Element("setConfig").add(Element("config").add(Element("cameras").add(camera(cameraId, {feature}))));
}

struct UntouchedCase {
    const char *name;
    const char *tag;
    Element feature;
};

TEST_F(SettingsTest, AnUntouchedDialogSendsBackExactlyWhatItRead)
{
    // The timeout rows read values that are out of range or carry a unit. The request must still
    // carry the very string read, so an untouched dialog cannot send back a value its control
    // reshaped.
    const UntouchedCase cases[] = {
        {"plates", "1:anpr", plateReading()},
        {"plates, timeout out of range", "1:anpr", plateReading({{"reemitDecisionTimeout", "5"}})},
        {"plates, timeout with a unit", "1:anpr", plateReading({{"reemitDecisionTimeout", "1500ms"}})},
        {"panels", "1:dgpr", panelReading()},
    };
    for (const UntouchedCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Camera "0" has no features and camera "1" has this feature; the tag prefix "1" makes the
        // dialog open for camera "1".
        ASSERT_NO_FATAL_FAILURE(start(configWithCameras({camera("0", {}), camera("1", {c.feature})})));
        const fybsim::FybSensor::Mark mark = server.mark();
        EXPECT_EQ(openAndOk(QString::fromLatin1(c.tag)), QDialog::Accepted);
        expectRequest(mark, sentToCamera("1", c.feature));
    }
}

// A camera absent from the configuration, or one without the feature: a note, every control and
// OK disabled, nothing sent.
TEST_F(SettingsTest, SettingsTheSensorLacksLeaveNothingToSend)
{
    // Camera "7" is absent from the configuration, and camera "0" has neither feature, so the four
    // tags cover both ways of lacking settings.
    ASSERT_NO_FATAL_FAILURE(start(configWithCameras({camera("0", {}), camera("1", {plateReading(), panelReading()})})));
    for (const char *tag : {"7:anpr", "0:anpr", "7:dgpr", "0:dgpr"}) {
        SCOPED_TRACE(tag);
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = openAndOk(QString::fromLatin1(tag), [](QDialog &dialog) {
            auto *note = child<QLabel>(dialog, "labelMissingSettings");
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->text(), "The sensor does not have these settings.");
            EXPECT_FALSE(okButton(dialog)->isEnabled());
            // Every control named check, combo or spin must be either unusable or hidden within
            // the dialog.
            for (QWidget *control : dialog.findChildren<QWidget *>()) {
                const QString name = control->objectName();
                if (name.startsWith("check") || name.startsWith("combo") || name.startsWith("spin")) {
                    EXPECT_FALSE(usable(control) && control->isVisibleTo(&dialog)) << name.toStdString();
                }
            }
        });
        // With OK disabled the dialog cannot be accepted, so it ends rejected.
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_TRUE(requestsSince(mark).empty());
    }
}

} // namespace
