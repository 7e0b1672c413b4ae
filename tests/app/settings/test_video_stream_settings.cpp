// The video stream dialog: what it sends for each configuration and change, the bit rate kept
// exactly until changed, the frame rate the sensor lacks kept off, and the formats a legacy
// sensor reading plates cannot stream.
#include "SettingsTestSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace settingstest;
using fybsim::Element;

// Every case starts from this stream. The bit rate is in bits per second, while the spin box shows
// kilobits, so 4000000 appears as 4000.
const Attributes kStream = {{"enabled", "1"},      {"codec", "h264"}, {"fps", "25"},
                            {"size", "1920x1080"}, {"quality", "80"}, {"bitrate", "4000000"}};

// Copies kStream, overwrites or adds each changed attribute, then drops every attribute whose name
// is listed in removed. Changes run before removals, so a key given in both ends up absent. For
// example, stream({{"codec", "vp9"}}) differs from the base only in its codec.
Element stream(Attributes changes = {}, std::initializer_list<const char *> removed = {})
{
    Element made = element("stream", kStream);
    for (const auto &[key, value] : changes)
        made.set(key, value);
    for (const char *name : removed)
        std::erase_if(made.attributes, [name](const auto &attribute) { return attribute.first == name; });
    return made;
}

// The expected request nests the single edited camera inside setConfig, config and cameras. Other
// cameras present in the configuration are not part of what the dialog is expected to send.
Element streamRequest(const char *cameraId, const Element &feature)
{
    return Element("setConfig").add(Element("config").add(Element("cameras").add(camera(cameraId, {feature}))));
}

// Collects the values stored as item data in the inner QComboBox, not the shown labels. The order
// is the combo's own, so comparisons also check the order of the offer.
QStringList items(WidgetComboDoc *combo)
{
    QStringList values;
    auto *inner = combo->findChild<QComboBox *>();
    for (int i = 0; i < inner->count(); ++i)
        values << inner->itemData(i).toString();
    return values;
}

// The configured element is placed on camera 1. edit runs inside the open dialog before OK, or is
// null for no edit. sent is the stream element expected inside the request.
struct StreamCase {
    const char *name;
    Element configured;
    std::function<void(QDialog &)> edit;
    Element sent;
};

TEST_F(SettingsTest, VideoStreamSendsWhatWasReadOrChanged)
{
    // The bit rate keeps all its digits unless touched: 4000500 shows as 4000 but is sent back as
    // 4000500. Setting 2000 sends 2000000, that is thousands of bits per second. A codec value the
    // schema does not list, such as vp9, is dropped from what is sent.
    const StreamCase cases[] = {
        {"untouched", stream(), nullptr, stream()},
        {"another codec and size", stream(),
         [](QDialog &d) {
             EXPECT_TRUE(choose(child<WidgetComboDoc>(d, "cboCodec"), "mjpeg"));
             EXPECT_TRUE(choose(child<WidgetComboDoc>(d, "cboSize"), "704x576"));
         },
         stream({{"codec", "mjpeg"}, {"size", "704x576"}})},
        // The combos sit in the switch; quality and bit rate are kept by the sensor either way.
        {"switched off", stream(), [](QDialog &d) { child<QGroupBox>(d, "groupEnabled")->setChecked(false); },
         element("stream", {{"enabled", "0"}, {"quality", "80"}, {"bitrate", "4000000"}})},
        {"switched on", stream({{"enabled", "0"}}),
         [](QDialog &d) { child<QGroupBox>(d, "groupEnabled")->setChecked(true); }, stream()},
        {"bit rate below a thousand kept", stream({{"bitrate", "4000500"}}),
         [](QDialog &d) { EXPECT_EQ(child<QSpinBox>(d, "spinBitrate")->value(), 4000); },
         stream({{"bitrate", "4000500"}})},
        {"bit rate changed", stream({{"bitrate", "4000500"}}),
         [](QDialog &d) { child<QSpinBox>(d, "spinBitrate")->setValue(2000); }, stream({{"bitrate", "2000000"}})},
        {"values outside the ranges kept", stream({{"quality", "150"}, {"bitrate", "9000000"}}),
         [](QDialog &d) {
             // Both values lie above the ranges checked in VideoStreamRangesAndPicture (100 and
             // 8000), yet they are shown as read and sent unchanged.
             EXPECT_EQ(child<QSpinBox>(d, "spinQuality")->value(), 150);
             EXPECT_EQ(child<QSpinBox>(d, "spinBitrate")->value(), 9000);
         },
         stream({{"quality", "150"}, {"bitrate", "9000000"}})},
        {"no quality", stream({}, {"quality"}),
         [](QDialog &d) {
             // Without a quality attribute, the spin box and its label are hidden and no quality
             // is sent.
             EXPECT_FALSE(shown(child<QSpinBox>(d, "spinQuality")));
             EXPECT_FALSE(shown(child<QLabel>(d, "labelQuality")));
         },
         stream({}, {"quality"})},
        {"no bit rate", stream({}, {"bitrate"}),
         [](QDialog &d) {
             EXPECT_FALSE(shown(child<QSpinBox>(d, "spinBitrate")));
             EXPECT_FALSE(shown(child<QLabel>(d, "labelBitrate")));
         },
         stream({}, {"bitrate"})},
        {"no switch", stream({}, {"enabled"}),
         [](QDialog &d) {
             // Without an enabled attribute there is nothing to switch, so the group is a plain
             // titled box and its combos stay usable.
             auto *group = child<QGroupBox>(d, "groupEnabled");
             EXPECT_FALSE(group->isCheckable());
             EXPECT_EQ(group->title(), "Video stream");
             EXPECT_TRUE(usable(child<WidgetComboDoc>(d, "cboCodec")));
         },
         stream({}, {"enabled"})},
        // A size change does not bring back a rate the sensor does not have.
        {"no rate, size changed", stream({}, {"fps"}),
         [](QDialog &d) {
             // With no fps read, choosing a size must not enable the rate combo, and the request
             // still lacks fps.
             EXPECT_TRUE(choose(child<WidgetComboDoc>(d, "cboSize"), "352x288"));
             EXPECT_FALSE(usable(child<WidgetComboDoc>(d, "cboFPS")));
         },
         stream({{"size", "352x288"}}, {"fps"})},
        {"a codec the schema lacks", stream({{"codec", "vp9"}}), nullptr, stream({}, {"codec"})},
    };
    // Each case restarts the sensor with a fresh configuration: camera 0 without a stream and
    // camera 1 with the case's stream. The tag "1:stream" therefore targets camera 1.
    for (const StreamCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithCameras({camera("0", {}), camera("1", {c.configured})})));
        // Taking the mark before opening limits expectRequest to the requests this dialog causes.
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = openAndOk("1:stream", [&](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Video Stream");
            if (c.edit)
                c.edit(dialog);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        expectRequest(mark, streamRequest("1", c.sent));
    }
}

// A legacy sensor has the trees handed to the model as its pump hands them; requests are tested
// against the current sensor.
class LegacyStreamTest : public SettingsTest
{
protected:
    // Connects with the legacy hello and waits until the KGV protocol is detected. It then hands
    // the config and infos trees to the sensor as received messages instead of serving them. After
    // both trees reach the model, it parses infos and loads the dialogs schema from the simulator
    // data directory.
    void startLegacy(const Element &config, const Element &infos)
    {
        model()->clear();
        server.setHello(fybsim::FybSensor::legacyBytes());
        ASSERT_TRUE(sensor().connect("127.0.0.1", server.port(), QString(), false, false, false, {}, {}));
        ASSERT_TRUE(waitUntil([] { return sensor().detectedProtocol() == "KGV"; }));
        for (const Element &tree : {config, infos}) {
            PXRMsg *message = PXRMsgCreate();
            const std::string bytes = fybsim::wireOf(tree);
            // Each tree is turned into wire bytes and imported into a fresh message; an import
            // result of 1 is required before the message is emitted.
            ASSERT_EQ(PXRMsgImportFromBinaryArray(message, bytes.data(), uint32_t(bytes.size())), 1);
            emit sensor().signalMsgReceived(message);
        }
        // Polls until the model holds both trees, since parseInfos needs the infos tree to be
        // present.
        ASSERT_TRUE(waitUntil([] { return model()->config() != nullptr && model()->infos() != nullptr; }));
        model()->parseInfos();
        QFile file(QStringLiteral(BZK_SIM_DATA_DIR "/settings-dialogs.xsd"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray schema = file.readAll();
        ASSERT_TRUE(model()->schemaDoc().load(schema.constData(), int(schema.size())));
    }
    // Lets one case table cover both sensors. Only the current sensor goes through the base start
    // with the current hello.
    void startAs(bool legacy, const Element &config, const Element &infos)
    {
        if (legacy) {
            startLegacy(config, infos);
            return;
        }
        server.setHello(fybsim::FybSensor::helloMessage());
        start(config, infos);
    }
};

struct OfferCase {
    const char *name;
    bool legacy;
    std::vector<const char *> algorithms;
    bool restricted;
};

// Only a legacy sensor reading plates, panels or signatures on the camera loses the formats it
// cannot stream at once.
TEST_F(LegacyStreamTest, VideoStreamOffersWhatTheSensorCanStream)
{
    // The match on the algorithm name is exact, so "ANPR" in capitals restricts nothing. A current
    // sensor offers everything even with all three reading algorithms present.
    const OfferCase cases[] = {
        {"legacy reading plates", true, {"anpr"}, true},
        {"legacy reading panels", true, {"dgpr"}, true},
        {"legacy with signatures", true, {"signature"}, true},
        {"legacy without reading", true, {"counting"}, false},
        {"legacy, a name in other case", true, {"ANPR"}, false},
        {"current reading plates", false, {"anpr", "dgpr", "signature"}, false},
    };
    for (const OfferCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(
            startAs(c.legacy, configWithCameras({camera("0", {stream()})}), infosWithAlgorithms(c.algorithms)));
        // Guards the case itself: a current sensor must not be detected as KGV, and a legacy one
        // must be.
        ASSERT_EQ(sensor().detectedProtocol() == "KGV", c.legacy);
        const QStringList allCodecs{"h264", "mjpeg", "mpeg"};
        const QStringList allSizes{"1920x1080", "704x576", "720x288", "352x288"};
        open("0:stream", [&](QDialog &dialog) {
            const QStringList codecs = items(child<WidgetComboDoc>(dialog, "cboCodec"));
            const QStringList sizes = items(child<WidgetComboDoc>(dialog, "cboSize"));
            // When restricted, the mpeg codec and the 720x288 size are missing. The order of the
            // remaining items is unchanged.
            EXPECT_EQ(codecs, c.restricted ? QStringList({"h264", "mjpeg"}) : allCodecs);
            EXPECT_EQ(sizes, c.restricted ? QStringList({"1920x1080", "704x576", "352x288"}) : allSizes);
            // Rejecting closes the dialog without sending, since these cases only check what is
            // offered.
            dialog.reject();
        });
    }
}

struct RateCase {
    const char *name;
    bool legacy;
    const char *configuredRate;
    // Each size is chosen in the listed order through the combo, as a user would.
    std::vector<const char *> sizes; // chosen in turn
    QStringList rates;               // offered at the end
    const char *chosenRate;          // at the end, empty for none
};

// On a legacy sensor the smallest size cannot run at 50 pictures a second; a rate no longer
// offered is unselected, and so not sent.
TEST_F(LegacyStreamTest, VideoStreamRatesFollowTheSize)
{
    const QStringList all{"5", "12", "25", "50"};
    const QStringList noFifty{"5", "12", "25"};
    // With 50 read, choosing 352x288 removes 50 and leaves no rate selected. Returning to 704x576
    // offers 50 again but does not reselect it. A rate of 25 survives the small size, and the
    // current sensor keeps 50 at any size.
    const RateCase cases[] = {
        {"legacy, small size drops 50", true, "50", {"352x288"}, noFifty, ""},
        {"legacy, back to a larger size", true, "50", {"352x288", "704x576"}, all, ""},
        {"legacy, another rate stays", true, "25", {"352x288"}, noFifty, "25"},
        {"legacy, read at the small size", true, "25", {}, all, "25"},
        {"current, small size keeps 50", false, "50", {"352x288"}, all, "50"},
    };
    for (const RateCase &c : cases) {
        SCOPED_TRACE(c.name);
        // No algorithm, so every size is offered.
        ASSERT_NO_FATAL_FAILURE(startAs(c.legacy,
                                        configWithCameras({camera("0", {stream({{"fps", c.configuredRate}})})}),
                                        infosWithAlgorithms({})));
        open("0:stream", [&](QDialog &dialog) {
            auto *rates = child<WidgetComboDoc>(dialog, "cboFPS");
            for (const char *size : c.sizes)
                EXPECT_TRUE(choose(child<WidgetComboDoc>(dialog, "cboSize"), size));
            EXPECT_EQ(items(rates), c.rates);
            EXPECT_EQ(rates->currentValue(), QByteArray(c.chosenRate));
            // The rate combo stays usable even when its selection has been cleared, so a new rate
            // can still be picked.
            EXPECT_TRUE(usable(rates));
            dialog.reject();
        });
    }
}

// A rate left unselected is not sent at all, so the sensor keeps its own.
TEST_F(SettingsTest, VideoStreamSendsNoRateWhenNoneIsSelected)
{
    // The fps value is 30, which is not among the offered rates, so after a size change the combo
    // holds no value.
    ASSERT_NO_FATAL_FAILURE(start(configWithCameras({camera("0", {stream({{"fps", "30"}})})})));
    const fybsim::FybSensor::Mark mark = server.mark();
    openAndOk("0:stream", [](QDialog &dialog) {
        EXPECT_TRUE(choose(child<WidgetComboDoc>(dialog, "cboSize"), "352x288"));
        EXPECT_EQ(child<WidgetComboDoc>(dialog, "cboFPS")->currentValue(), QByteArray());
    });
    // The expected request carries the new size and no fps attribute at all.
    expectRequest(mark, streamRequest("0", stream({{"size", "352x288"}}, {"fps"})));
}

TEST_F(SettingsTest, VideoStreamWithoutItsElementLeavesNothingToSend)
{
    ASSERT_NO_FATAL_FAILURE(start(configWithCameras({camera("0", {}), camera("1", {stream()})})));
    // Camera 0 exists without a stream element, and camera 7 does not exist; both must end the
    // same way.
    for (const char *tag : {"0:stream", "7:stream"}) {
        SCOPED_TRACE(tag);
        const fybsim::FybSensor::Mark mark = server.mark();
        // With OK disabled, openAndOk cannot accept, so the dialog ends Rejected and nothing is
        // requested.
        const int result = openAndOk(QString::fromLatin1(tag), [](QDialog &dialog) {
            EXPECT_TRUE(shown(child<QLabel>(dialog, "labelMissingSettings")));
            EXPECT_FALSE(okButton(dialog)->isEnabled());
        });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_TRUE(requestsSince(mark).empty());
    }
}

TEST_F(SettingsTest, VideoStreamRangesAndPicture)
{
    ASSERT_NO_FATAL_FAILURE(start(configWithCameras({camera("1", {stream()})})));
    open("1:stream", [](QDialog &dialog) {
        auto *quality = child<QSpinBox>(dialog, "spinQuality");
        auto *bitrate = child<QSpinBox>(dialog, "spinBitrate");
        // The schema bounds the bit rate in bits per second; the quality it leaves to the form.
        EXPECT_EQ(std::make_pair(bitrate->minimum(), bitrate->maximum()), std::make_pair(64, 8000));
        EXPECT_EQ(std::make_pair(quality->minimum(), quality->maximum()), std::make_pair(0, 100));
        // The suffix matches the factor of a thousand between the shown value and the bits per
        // second sent.
        EXPECT_EQ(bitrate->suffix(), " Kb/s");
        EXPECT_EQ(quality->suffix(), " %");
        dialog.reject();
    });
    picture("1:stream", "settings-video-stream");
}

} // namespace
