// The camera synchronisation, auto exposure, enslavement and AVAR dialogs together: opened from
// the camera panel's links for the panel's camera.
#include "SettingsTestSupport.h"

#include "WidgetCameraSettings.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using namespace settingstest;
using fybsim::Element;

// Builds the auto exposure feature that differs only in shutterPriority, so the two cameras'
// readings differ in one attribute and the request sent shows which camera's feature the dialog
// read.
Element exposureFeature(const char *on)
{
    return element("autoExposure", {{"shutterPriority", on}, {"switchType", "auto"}, {"reactionSpeed", "slow"}});
}

// Builds the enslavement feature that differs only in mode; the other attributes stay fixed for
// the same reason as above.
Element enslavementFeature(const char *mode)
{
    return element("enslavement", {{"enabled", "1"}, {"mode", mode}, {"switchType", "manual"}});
}

// The full information with a second camera.
Element infosWithTwoCameras()
{
    // Adds camera "1" to every section named "cameras"; if the full information has no such
    // section, it comes back without a second camera.
    Element infos = panelsfixture::fullInfos();
    for (Element &section : infos.children)
        if (section.name == "cameras")
            section.add(element("camera", {{"id", "1"}, {"cameraModel", "IMX-2"}}));
    return infos;
}

// One row: camera "0"'s feature and camera "1"'s feature, the class name of the dialog expected to
// open, and the exact request expected from it.
struct LinkCase {
    const char *name;
    Element first;  // camera "0"'s feature
    Element second; // camera "1"'s feature, whose link is followed
    const char *dialog;
    Element sent;
};

TEST_F(SettingsTest, CameraPanelLinksOpenTheDialogOfThePanelsCamera)
{
    // Each row gives the two cameras different values, freeFlow against queue or 0 against 1. The
    // expected request carries camera "1" and its values, so it matches only if the dialog read
    // the selected camera, not the first.
    const LinkCase cases[] = {
        {"enslavement", enslavementFeature("freeFlow"), enslavementFeature("queue"), "DialogEnslavementSettings",
         cameraRequest("1", "enslavement", {{"enabled", "1"}, {"mode", "queue"}, {"switchType", "manual"}})},
        {"auto exposure", exposureFeature("0"), exposureFeature("1"), "DialogAutoExposureSettings",
         cameraRequest("1", "autoExposure",
                       {{"shutterPriority", "1"}, {"switchType", "auto"}, {"reactionSpeed", "slow"}})},
    };
    for (const LinkCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(
            start(configWithCameras({camera("0", {c.first}), camera("1", {c.second})}), infosWithTwoCameras()));
        WidgetCameraSettings panel;
        // Routes the panel's dialog tag through the same dispatcher the other tests use to open
        // dialogs by tag.
        QObject::connect(&panel, &WidgetCameraSettings::openDialog, &panel,
                         [this](const QString &tag) { dispatcher.dispatch(tag); });
        // The combo is filled before camera "1" is selected by its item data. The config is loaded
        // after that, so the panel reads the selected camera's features.
        panel.fillCameras();
        auto *cameras = panel.findChild<QComboBox *>("cboCamera");
        cameras->setCurrentIndex(cameras->findData("1"));
        panel.loadConfig();
        // Both rows follow this one label. The row's dialog class name decides which dialog is
        // expected behind it.
        auto *link = panel.findChild<QLabel *>("labelEnslavementSettings");
        ASSERT_NE(link, nullptr);
        ASSERT_FALSE(link->isHidden());

        QString opened;
        // Handles the next dialog shown: it records the dialog's class, accepts it with OK and
        // returns its result.
        answers.push_back([&opened](QDialog *dialog) {
            opened = QString::fromLatin1(dialog->metaObject()->className());
            okButton(*dialog)->click();
            return dialog->result();
        });
        // The spy and the mark are taken before the link fires, so only the request and the config
        // push that follow it are counted.
        QSignalSpy pushed(model(), &Model::signalConfigReceived);
        const fybsim::FybSensor::Mark mark = server.mark();
        // Fires the label's signal as a click would, with the link target taken from the label's
        // text.
        emit link->linkActivated(linkParts(*link).first);
        EXPECT_EQ(opened, c.dialog);
        expectRequest(mark, c.sent);
        EXPECT_TRUE(waitUntil([&] { return pushed.count() > 0; }));
    }
}

} // namespace
