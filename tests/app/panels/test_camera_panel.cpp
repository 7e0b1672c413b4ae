// The camera page built from what the test sensor pushes: the camera choice and the streamed
// camera, the controls each capability makes, and the loading of the configured optics.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "CameraPanelTest.h"

namespace {

using namespace camerapanel;

// Camera "0" has every capability, and camera "2" has a motorized filter, a zoom range of 0 to 60
// and two gain entries but no iris. Camera "2" is the second choice, so the tests reach it through
// index 1.
Element twoCameraInfos()
{
    Element second("camera");
    second.set("id", "2").set("cameraModel", "Lumacam B").set("filter", "Motorized");
    second.add(range("zoomValues", "0", "60")).add(list("gainValues", {"-3 dB", "3 dB"}));
    return infos({fullCapabilities("0", "Lumacam A"), second});
}

// Camera "0" gets the full optics plus an auto exposure with shutterPriority "0", which leaves
// shutter, iris and gain editable. Camera "2" gets zoom 12, IR-cut on and gain "3 dB", which the
// page shows as colour mode and "+3 dB".
Element twoCameraConfig()
{
    Element optics("optics");
    optics.set("zoom", "12").set("irCut", "1").set("gain", "3 dB");
    return config({configuredCamera("0", fullOptics()).add(Element("autoExposure").set("shutterPriority", "0")),
                   configuredCamera("2", optics)});
}

// A camera with only an id and a model and no capabilities, so only the choice's label "[id]
// model" depends on it.
Element namedCamera(const char *id, const char *model)
{
    return Element("camera").set("id", id).set("cameraModel", model);
}

TEST_F(CameraPanelTest, OneCameraHidesTheChoiceAndNoCameraTheWholePage)
{
    // With a single camera the combo still holds its entry, so the chosen id stays known while the
    // choice itself is hidden.
    ASSERT_NO_FATAL_FAILURE(start(infos({fullCapabilities("0", "Lumacam A")}), config({})));
    EXPECT_EQ(comboTexts(cameraCombo()), QStringList{"[0] Lumacam A"});
    EXPECT_TRUE(cameraCombo()->isHidden());
    EXPECT_FALSE(panel->isHidden());
    EXPECT_FALSE(child<QWidget>("widgetZoom")->isHidden()) << "the camera's controls are applied";

    // Restarting with an empty camera list leaves the combo empty and hides the whole page, not
    // just the choice.
    ASSERT_NO_FATAL_FAILURE(restart(infos({}), config({})));
    EXPECT_EQ(cameraCombo()->count(), 0);
    EXPECT_TRUE(panel->isHidden());
}

// The choice keeps each camera's id, so a reconnection that frees the kept trees leaves nothing
// stale behind: the page may be used in between, and a camera that vanished is dropped.
TEST_F(CameraPanelTest, CameraListFollowsTheInformation)
{
    ASSERT_NO_FATAL_FAILURE(
        start(infos({namedCamera("0", "A"), namedCamera("1", "B"), namedCamera("2", "C")}), config({})));
    EXPECT_EQ(comboTexts(cameraCombo()), (QStringList{"[0] A", "[1] B", "[2] C"}));
    EXPECT_FALSE(cameraCombo()->isHidden());

    // The pushed information names only camera "0", and refilling keeps "B" and "C". The
    // relabelled camera is removed and appended, so its index moves from 0 to 2.
    ASSERT_NO_FATAL_FAILURE(push(infos({namedCamera("0", "Z")})));
    panel->fillCameras();
    EXPECT_EQ(comboTexts(cameraCombo()), (QStringList{"[1] B", "[2] C", "[0] Z"})) << "relabelled: moved to the end";

    cameraCombo()->setCurrentIndex(0);
    // Clearing the model frees the kept trees. Every step from the mark on must then send nothing
    // and read none of the freed data, even though the page still lists cameras.
    model()->clear();
    const fybsim::FybSensor::Mark cleared = server.mark();
    cameraCombo()->setCurrentIndex(2);
    panel->loadConfig();
    panel->updateFocusSlider();
    // With no configuration kept, a send is refused: the call returns false and nothing reaches
    // the sensor.
    EXPECT_FALSE(panel->sendOpticsAttribute("zoom", "3"));
    EXPECT_TRUE(sentOptics(cleared).isEmpty());

    // A camera absent from the new information, here "0", is dropped on a full restart.
    ASSERT_NO_FATAL_FAILURE(restart(infos({namedCamera("1", "B"), namedCamera("2", "C")}), config({})));
    EXPECT_EQ(comboTexts(cameraCombo()), (QStringList{"[1] B", "[2] C"}));
}

TEST_F(CameraPanelTest, ChosenCameraIsStreamedAndPlayed)
{
    // The requests since the mark that name cameras (the connection's subscriptions name
    // none), each as "id:enabled" pairs, once count of them have come.
    const auto streamsSentSince = [this](const fybsim::FybSensor::Mark &since, std::size_t count) {
        std::vector<std::string> requests;
        // The index nth advances on every setEnableStreams request, including ones without
        // cameras. Each call therefore looks at the next request rather than the same one again.
        // The loop ends early if none comes within 5 seconds.
        for (std::size_t nth = 0; requests.size() < count; nth++) {
            const std::optional<fybsim::Received> sent = server.waitForRoot(since, "setEnableStreams", 5s, nth);
            if (!sent.has_value())
                break;
            const Element *cameras = sent->message.root->child("cameras");
            // Requests without a cameras element, such as the connection's subscriptions, are
            // skipped without being counted.
            if (cameras == nullptr)
                continue;
            std::string streams;
            // A request enabling camera 0 and disabling camera 2 gives "0:1 2:0".
            for (const Element &camera : cameras->children)
                streams += (streams.empty() ? "" : " ") + *camera.attribute("id") + ':' + *camera.attribute("enabled");
            requests.push_back(streams);
        }
        return requests;
    };
    // Filling the choice streams the first camera (once as its first item is added, then with
    // the whole list); those sends are not waited for, so they are awaited here before a
    // choice's own request is looked for.
    const fybsim::FybSensor::Mark beforeStart = server.mark();
    ASSERT_NO_FATAL_FAILURE(start(twoCameraInfos(), twoCameraConfig()));
    // Two requests are expected from start: "0:1" when the first item is added, then "0:1 2:0"
    // with the whole list.
    EXPECT_EQ(streamsSentSince(beforeStart, 2), (std::vector<std::string>{"0:1", "0:1 2:0"}));
    // Index 1 is camera "2", so choosing it disables "0", enables "2" and plays camera 2. Index 0
    // goes back again, which checks that the switch is not one-way.
    struct Case {
        int index;
        std::string streams;
        int playerCamera;
    } cases[] = {{1, "0:0 2:1", 2}, {0, "0:1 2:0", 0}};
    for (const Case &c : cases) {
        // Each round takes a fresh mark, so only the requests caused by this selection are looked
        // for.
        const fybsim::FybSensor::Mark since = server.mark();
        cameraCombo()->setCurrentIndex(c.index);
        EXPECT_EQ(streamsSentSince(since, 1), std::vector<std::string>{c.streams}) << c.index;
        // The player follows the chosen camera's numeric id, not its position in the combo.
        EXPECT_EQ(model()->masterPlayer().cameraId(), c.playerCamera);
    }
}

TEST_F(CameraPanelTest, CameraIdBeyondAnIntIsNeverPlayedAsAnotherCamera)
{
    // Twenty digits is far beyond any 64-bit integer, while 4294967297 (2^32 + 1) is beyond a
    // 32-bit int only.
    const char *huge = "99999999999999999999";
    ASSERT_NO_FATAL_FAILURE(start(
        infos({namedCamera("0", "A"), namedCamera("7", "B"), namedCamera("4294967297", "C"), namedCamera(huge, "D")}),
        config({})));
    const struct {
        const char *id;
        int playerCamera;
        bool traced;
    } cases[] = {{"4294967297", -1, true}, {"7", 7, false}, {huge, -1, true}, {"0", 0, false}};
    // Valid and overflowing ids alternate. Each overflowing one must yield -1 rather than keep the
    // camera played before it, and each valid one must play again afterwards.
    for (const auto &c : cases) {
        const QString trace = QStringLiteral("Camera id %1 is too large to follow its video").arg(c.id);
        // The log is counted before and after, so that only the line logged by this selection is
        // compared.
        const qsizetype before = appLog().count(trace);
        // The combo's item data is the camera id as a string, which is how an entry is found
        // whatever its label.
        const int index = cameraCombo()->findData(QString(c.id));
        ASSERT_GE(index, 0) << c.id;
        cameraCombo()->setCurrentIndex(index);
        EXPECT_EQ(model()->masterPlayer().cameraId(), c.playerCamera) << c.id;
        EXPECT_EQ(appLog().count(trace) - before, c.traced ? 1 : 0) << c.id;
    }
}

TEST_F(CameraPanelTest, ZoomTypeTellsOpticalFromDigital)
{
    ASSERT_NO_FATAL_FAILURE(start(twoCameraInfos(), twoCameraConfig()));
    // Zoom 40 and 41 on camera "0" show the two sides of its optical/digital split, as the
    // expected labels show. Camera "2" shows no type at any zoom.
    struct Case {
        int index;
        const char *id;
        const char *zoom;
        QString type; // empty: no type shown
    } cases[] = {{0, "0", "40", "(optical)"}, {0, "0", "41", "(digital)"}, {1, "2", "41", ""}};
    auto *type = child<QLabel>("labelZoomType");
    for (const Case &c : cases) {
        cameraCombo()->setCurrentIndex(c.index);
        // Each round pushes a zoom change for the chosen camera only. The slider must take the
        // pushed value before the label is checked.
        ASSERT_NO_FATAL_FAILURE(pushConfig(opticsChange(c.id, {{"zoom", c.zoom}})));
        EXPECT_EQ(shownValue(slider("sliderZoom")), std::stoi(c.zoom)) << c.zoom;
        EXPECT_EQ(type->isHidden(), c.type.isEmpty()) << c.zoom;
        if (!c.type.isEmpty()) {
            EXPECT_EQ(type->text(), c.type) << c.zoom;
        }
    }
}

TEST_F(CameraPanelTest, IrisAndGainMakeOneScale)
{
    Element irisAndGains("camera");
    irisAndGains.set("id", "0").add(list("irisValues", {"F2.0", "F1.4"})).add(list("gainValues", {"0 dB", "6 dB"}));
    Element irisOnly("camera");
    irisOnly.set("id", "1").add(list("irisValues", {"F2.0", "F1.4"}));
    Element gainsOnly("camera");
    gainsOnly.set("id", "2").add(list("gainValues", {"-3 dB", "3 dB"}));
    Element gainRange("camera");
    gainRange.set("id", "3").add(range("gainValues", "-6", "12"));
    ASSERT_NO_FATAL_FAILURE(
        start(infos({irisAndGains, irisOnly, gainsOnly, gainRange}),
              config({configuredCamera("0", Element("optics")), configuredCamera("1", Element("optics")),
                      configuredCamera("2", Element("optics")), configuredCamera("3", Element("optics"))})));
    // With iris and gains, the scale lists every iris but the last, then the last iris joined with
    // each gain ("F1.4+0 dB", "F1.4+6 dB"). Positive gains shown alone get a "+" sign. A gain
    // range gives a numeric scale instead of entries.
    struct Case {
        int index;
        const char *id;
        std::pair<const char *, const char *> iris, gain; // null name: not pushed
        QStringList entries;                              // empty: numeric scale
        QString shown;                                    // or the value shown
    } cases[] = {
        {0, "0", {"iris", "F1.4"}, {"gain", "6 dB"}, {"F2.0", "F1.4+0 dB", "F1.4+6 dB"}, "F1.4+6 dB"},
        {0, "0", {"iris", "F2.0"}, {}, {"F2.0", "F1.4+0 dB", "F1.4+6 dB"}, "F2.0"},
        {0, "0", {"iris", "F1.4"}, {"gain", "0 dB"}, {"F2.0", "F1.4+0 dB", "F1.4+6 dB"}, "F1.4+0 dB"},
        {1, "1", {"iris", "F1.4"}, {}, {"F2.0", "F1.4"}, "F1.4"},
        {2, "2", {}, {"gain", "3 dB"}, {"-3 dB", "+3 dB"}, "+3 dB"},
        {2, "2", {}, {"gain", "-3 dB"}, {"-3 dB", "+3 dB"}, "-3 dB"},
        {3, "3", {}, {"gain", "6"}, {}, "6"},
    };
    WidgetSlider *scale = slider("sliderIrisGain");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        cameraCombo()->setCurrentIndex(c.index);
        Element optics("optics");
        // Only named pairs become attributes, so a case can push iris alone, gain alone or both.
        for (const auto &[name, value] : {c.iris, c.gain}) {
            if (name != nullptr)
                optics.set(name, value);
        }
        // The pushed configuration holds only this camera, so each round replaces the optics
        // rather than adding to them.
        ASSERT_NO_FATAL_FAILURE(pushConfig(config({configuredCamera(c.id, optics)})));
        EXPECT_FALSE(scale->isHidden());
        // List mode is expected exactly when the case lists entries; the gain range case expects a
        // numeric slider.
        EXPECT_EQ(scale->isListMode(), !c.entries.isEmpty());
        if (c.entries.isEmpty()) {
            EXPECT_EQ(shownValue(scale), c.shown.toInt());
            continue;
        }
        EXPECT_EQ(entries(scale), c.entries);
        EXPECT_EQ(shownText(scale), c.shown);
    }
}

TEST_F(CameraPanelTest, IrCutStateSetsTheColourModeAndFocus)
{
    ASSERT_NO_FATAL_FAILURE(start(infos({fullCapabilities("0", "A")}), config({})));
    // Both "1" and "ON" mean on. "auto" checks neither radio, disables both and swaps the focus
    // controls for the automatic note. An unrecognised value checks neither and disables both but
    // keeps focus visible.
    struct Case {
        std::pair<const char *, const char *> state;
        bool color, blackAndWhite, editable;
        QString status;
        bool focusShown;
    } cases[] = {
        {{"irCut", "1"}, true, false, true, "(IRCut is on)", true},
        {{"irCut", "0"}, false, true, true, "(IRCut is off)", true},
        {{"irCutFilter", "ON"}, true, false, true, "(IRCut is on)", true},
        {{"irCutFilter", "auto"}, false, false, false, "(IRCut is automatic)", false},
        {{"irCutFilter", "sometimes"}, false, false, false, "(IRCut is unknown)", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        Element optics("optics");
        optics.set(c.state.first, c.state.second).set("focusIRCutOn", "300").set("focusIRCutOff", "500");
        // Each state is loaded by a full restart, so nothing is carried over from the state tested
        // before.
        ASSERT_NO_FATAL_FAILURE(restart(infos({fullCapabilities("0", "A")}), config({configuredCamera("0", optics)})));
        EXPECT_FALSE(child<QWidget>("widgetColorMode")->isHidden());
        EXPECT_EQ(child<QRadioButton>("radioColor")->isChecked(), c.color);
        EXPECT_EQ(child<QRadioButton>("radioBlackAndWhite")->isChecked(), c.blackAndWhite);
        EXPECT_EQ(child<QRadioButton>("radioColor")->isEnabled(), c.editable);
        EXPECT_EQ(child<QRadioButton>("radioBlackAndWhite")->isEnabled(), c.editable);
        EXPECT_EQ(child<QLabel>("labelIRCutStatus")->text(), c.status);
        EXPECT_TRUE(child<QLabel>("labelIRCutAuto")->isHidden());
        EXPECT_EQ(slider("sliderFocus")->isHidden(), !c.focusShown);
        EXPECT_EQ(child<QPushButton>("btnAutofocus")->isHidden(), !c.focusShown);
        EXPECT_EQ(child<QLabel>("labelFocusIRCutAuto")->isHidden(), c.focusShown);
        if (c.focusShown) {
            // Colour shows focusIRCutOn (300), and every other shown state, including the unknown
            // one, shows focusIRCutOff (500).
            EXPECT_EQ(shownValue(slider("sliderFocus")), c.color ? 300 : 500) << "each IR-cut state has its focus";
        }
    }
}

TEST_F(CameraPanelTest, AutomaticExposureDecidesWhatTheOperatorMayChange)
{
    ASSERT_NO_FATAL_FAILURE(start(infos({fullCapabilities("0", "A")}), config({})));
    // An enabled enslavement locks shutter, iris and gain, and also the colour mode only when its
    // switchType is "infrared". Auto exposure with shutterPriority "1" locks colour, shutter, iris
    // and gain but unlocks exposure compensation. Exposure compensation is enabled only in that
    // case.
    struct Case {
        Element control; // no name: none
        bool colourEditable, shutterIrisGainEditable, expCompEditable;
        QString note; // empty: no note
    } cases[] = {
        {Element("enslavement").set("enabled", "1").set("switchType", "Manual"), true, false, false,
         "<a href='enslavement'>Enslavement</a> is enabled. Shutter, iris and gain are automatic."},
        {Element("enslavement").set("enabled", "1").set("switchType", "infrared"), false, false, false,
         "<a href='enslavement'>Enslavement</a> is enabled. Shutter, iris and gain are automatic."},
        {Element("enslavement").set("enabled", "0"), true, true, false,
         "<a href='enslavement'>Enslavement</a> is disabled."},
        {Element("autoExposure").set("shutterPriority", "1"), false, false, true,
         "<a href='autoExposure'>Auto exposure</a> is enabled. Shutter, iris and gain are automatic."},
        {Element("autoExposure").set("shutterPriority", "0"), true, true, false,
         "<a href='autoExposure'>Auto exposure</a> is disabled."},
        {Element(), true, true, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control.name + " " + c.note.toStdString());
        Element camera = configuredCamera("0", fullOptics());
        // Element() has an empty name, which marks the case with no control added.
        if (!c.control.name.empty())
            camera.add(c.control);
        ASSERT_NO_FATAL_FAILURE(restart(infos({fullCapabilities("0", "A")}), config({camera})));
        EXPECT_EQ(child<QRadioButton>("radioColor")->isEnabled(), c.colourEditable);
        // The IR-cut note shows exactly when the colour mode is locked, and its link names the
        // control that locks it.
        EXPECT_EQ(child<QLabel>("labelIRCutAuto")->isHidden(), c.colourEditable);
        if (!c.colourEditable) {
            EXPECT_EQ(linkParts(*child<QLabel>("labelIRCutAuto")).first, QString::fromStdString(c.control.name));
        }
        EXPECT_EQ(slider("sliderShutter")->isEnabled(), c.shutterIrisGainEditable);
        EXPECT_EQ(slider("sliderIrisGain")->isEnabled(), c.shutterIrisGainEditable);
        // Exposure compensation is always shown here because the full optics carry its value, even
        // when it is disabled.
        EXPECT_FALSE(slider("sliderExpComp")->isHidden());
        EXPECT_EQ(slider("sliderExpComp")->isEnabled(), c.expCompEditable);
        EXPECT_EQ(child<QLabel>("labelEnslavementSettings")->isHidden(), c.note.isEmpty());
        if (!c.note.isEmpty()) {
            EXPECT_EQ(child<QLabel>("labelEnslavementSettings")->text(), c.note);
        }
    }
}

TEST_F(CameraPanelTest, LoadingShowsTheConfiguredOptics)
{
    ASSERT_NO_FATAL_FAILURE(start(twoCameraInfos(), twoCameraConfig()));
    EXPECT_TRUE(child<QCheckBox>("checkFlip")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>("checkFlip")->isChecked());
    // Zoom 40 on camera "0" reads as optical, matching ZoomTypeTellsOpticalFromDigital.
    EXPECT_EQ(child<QLabel>("labelZoomType")->text(), "(optical)");
    EXPECT_TRUE(child<QRadioButton>("radioBlackAndWhite")->isChecked());
    // Black and white is checked, so the focus slider shows the IR-cut-off focus.
    EXPECT_EQ(shownValue(slider("sliderFocus")), 500);
    EXPECT_FALSE(child<QCheckBox>("checkMacroMode")->isHidden());
    EXPECT_TRUE(child<QCheckBox>("checkEnhancedContrast")->isChecked());
    EXPECT_TRUE(child<QLabel>("labelAutofocus")->isHidden());
    EXPECT_TRUE(child<QLabel>("labelFocusANPRAuto")->isHidden());
    const std::pair<const char *, QString> texts[] = {
        {"sliderShutter", "1/100"}, {"sliderIrisGain", "F1.4+6 dB"},    {"sliderISO", "200"},
        {"sliderExposure", "auto"}, {"sliderWhiteBalance", "daylight"}, {"sliderMetering", "spot"}};
    for (const auto &[name, text] : texts)
        EXPECT_EQ(shownText(slider(name)), text) << name;
    const std::pair<const char *, int> values[] = {{"sliderZoom", 40},       {"sliderExpComp", 0},
                                                   {"sliderBrightness", 50}, {"sliderSharpness", 5},
                                                   {"sliderContrast", 60},   {"sliderSaturation", 70}};
    for (const auto &[name, value] : values)
        EXPECT_EQ(shownValue(slider(name)), value) << name;
    keepPicture(*panel, "camera-panel");

    // The focus is the sensor's while its detection runs, or while the recognition sets it.
    ASSERT_NO_FATAL_FAILURE(pushConfig(opticsChange("0", {{"autofocus", "1"}})));
    // Optics with autofocus "1" show the running-detection note and disable the whole focus group.
    EXPECT_FALSE(child<QLabel>("labelAutofocus")->isHidden());
    EXPECT_FALSE(child<QGroupBox>("groupFocus")->isEnabled());
    keepPicture(*panel, "camera-panel-autofocus-active");
    // The configuration is replaced with empty optics and ANPR focusAuto "1". The slider is hidden
    // behind the ANPR note, the group is enabled again, and the autofocus note goes away because
    // autofocus is no longer "1".
    ASSERT_NO_FATAL_FAILURE(
        pushConfig(config({configuredCamera("0", Element("optics")).add(Element("anpr").set("focusAuto", "1"))})));
    EXPECT_FALSE(child<QLabel>("labelFocusANPRAuto")->isHidden());
    EXPECT_TRUE(slider("sliderFocus")->isHidden());
    EXPECT_TRUE(child<QGroupBox>("groupFocus")->isEnabled());
    EXPECT_TRUE(child<QLabel>("labelAutofocus")->isHidden());

    // The second camera: IR-cut filter by its kind, no focus, gains alone.
    cameraCombo()->setCurrentIndex(1);
    // Camera "2" has IR-cut "1", so colour is checked. It has no focus, flip or shutter
    // capability, so those controls are hidden.
    EXPECT_TRUE(child<QRadioButton>("radioColor")->isChecked());
    EXPECT_TRUE(child<QGroupBox>("groupFocus")->isHidden());
    EXPECT_TRUE(child<QCheckBox>("checkFlip")->isHidden());
    EXPECT_TRUE(slider("sliderShutter")->isHidden());
    // Gain "3 dB" on a gains-only scale is shown as "+3 dB".
    EXPECT_EQ(shownText(slider("sliderIrisGain")), "+3 dB");
    keepPicture(*panel, "camera-panel-second-camera");
}

// Most rows show by their capability alone; shutter also needs its value, and exposure
// compensation shows by its value alone.
TEST_F(CameraPanelTest, EachLuminosityRowShowsByItsCapabilityOrItsValue)
{
    Element bare("camera");
    bare.set("id", "0").set("cameraModel", "Lumacam C");
    const Element valuesOnly = fullOptics();
    // Comparing the first and fourth cases shows the shutter rule. A configured camera with no
    // shutter value hides the shutter row, while no configuration for the camera leaves it shown.
    // Exposure compensation appears only where the optics carry a value.
    const struct {
        Element infos;
        Element config;
        std::vector<const char *> shown;
    } cases[] = {
        {infos({fullCapabilities("0", "Lumacam A")}),
         config({configuredCamera("0", Element("optics"))}),
         {"sliderIrisGain", "sliderBrightness", "sliderSharpness", "sliderContrast", "sliderISO", "sliderSaturation",
          "sliderExposure", "sliderWhiteBalance", "sliderMetering"}},
        {infos({bare}), config({configuredCamera("0", valuesOnly)}), {"sliderShutter", "sliderExpComp"}},
        {infos({fullCapabilities("0", "Lumacam A")}),
         config({configuredCamera("0", valuesOnly)}),
         {"sliderExpComp", "sliderShutter", "sliderIrisGain", "sliderBrightness", "sliderSharpness", "sliderContrast",
          "sliderISO", "sliderSaturation", "sliderExposure", "sliderWhiteBalance", "sliderMetering"}},
        // Without the camera's configuration the capabilities alone decide.
        {infos({fullCapabilities("0", "Lumacam A")}),
         config({}),
         {"sliderShutter", "sliderIrisGain", "sliderBrightness", "sliderSharpness", "sliderContrast", "sliderISO",
          "sliderSaturation", "sliderExposure", "sliderWhiteBalance", "sliderMetering"}},
    };
    const char *const rows[] = {"sliderExpComp",   "sliderShutter",      "sliderIrisGain", "sliderBrightness",
                                "sliderSharpness", "sliderContrast",     "sliderISO",      "sliderSaturation",
                                "sliderExposure",  "sliderWhiteBalance", "sliderMetering"};
    // The first case starts the panel, because restart needs a started one. The loop then restarts
    // it for every case, the first included.
    ASSERT_NO_FATAL_FAILURE(start(cases[0].infos, cases[0].config));
    for (const auto &c : cases) {
        ASSERT_NO_FATAL_FAILURE(restart(c.infos, c.config));
        for (const char *row : rows) {
            // Comparing as string_view matches by text, not by pointer.
            const bool shown = std::find(c.shown.begin(), c.shown.end(), std::string_view(row)) != c.shown.end();
            EXPECT_EQ(slider(row)->isHidden(), !shown) << row << " with " << c.shown.size() << " rows shown";
        }
    }
}

TEST_F(CameraPanelTest, ControlsAreUsableOnlyWhileLocked)
{
    // The third argument false starts the page unlocked: the controls are disabled but the camera
    // choice stays usable.
    ASSERT_NO_FATAL_FAILURE(start(twoCameraInfos(), twoCameraConfig(), false));
    EXPECT_FALSE(child<QWidget>("widget")->isEnabled());
    EXPECT_FALSE(slider("sliderZoom")->isEnabled());
    EXPECT_TRUE(cameraCombo()->isEnabled());
    keepPicture(*panel, "camera-panel-unlocked");
    // Making the page editable enables the controls without a restart.
    panel->setEditable(true);
    EXPECT_TRUE(slider("sliderZoom")->isEnabled());
}

} // namespace
