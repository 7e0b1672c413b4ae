// What the device, database, I/O and lighting dialogs share: settings the sensor lacks leave
// nothing to send, and the Edit links of the settings tree open them on the right unit.
#include "ConfigSections.h"

#include "WidgetSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using namespace settingstest;
using fybsim::Element;

// Units with ids 1, 2 and 4: id 9 names no unit, id 2 is a projector rather than an LED, and only
// LED 4 has bracketing on.
Element lightingUnits()
{
    return element("lightings", {{"shutterSynchronization", "outOfPhase"}})
        .add(element("led", {{"id", "1"}, {"bracketing", "0"}}))
        .add(element("projector", {{"id", "2"}, {"enabled", "1"}, {"delay", "1600"}}))
        .add(element("led", {{"id", "4"}, {"bracketing", "1"}}));
}

// The configuration with every section these dialogs edit.
Element fullSet()
{
    return configWith("lightings", lightingUnits());
}

class SensorDialogsTest : public SettingsTest
{
protected:
    // The operator's part, once the dialog has loaded (the projector loads once shown).
    int openLoaded(const QString &tag, const Operator &act)
    {
        // The wait ends once the group box is absent or enabled, or the missing-settings note
        // exists, so that both loaded dialogs and lacking ones get past it.
        return open(tag, [act](QDialog &dialog) {
            dialog.show();
            EXPECT_TRUE(waitUntil([&] {
                auto *group = dialog.findChild<QGroupBox *>("groupBox");
                return group == nullptr || group->isEnabled() ||
                       dialog.findChild<QLabel *>("labelMissingSettings") != nullptr;
            }));
            act(dialog);
        });
    }
};

TEST_F(SensorDialogsTest, SettingsTheSensorLacksDisableTheDialogWithANote)
{
    struct Case {
        const char *name;
        const char *tag;
        Element config;
    };
    // Each case either drops a section or attribute, or names a unit that is absent or of another
    // kind.
    const Case cases[] = {
        {"no device", "device", configWith("device", std::nullopt)},
        {"no database", "database", configWith("database", std::nullopt)},
        {"no io", "io", configWith("io", std::nullopt)},
        {"no lightings", "lightings", configWith("lightings", std::nullopt)},
        {"no synchronisation", "lightings",
         configWith("lightings", without(lightingUnits(), {"shutterSynchronization"}))},
        {"no such LED", "led=9:led", fullSet()},
        {"a projector's id as an LED", "led=2:led", fullSet()},
        {"no such projector", "projector=9:projector", fullSet()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(c.config));
        // Requests after this mark are the ones this dialog sent.
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = openLoaded(c.tag, [](QDialog &dialog) {
            auto *note = dialog.findChild<QLabel *>("labelMissingSettings");
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->text(), "The sensor does not have these settings.");
            EXPECT_FALSE(okButton(dialog)->isEnabled());
            // A control is judged by its name prefix; each input must be either unusable or hidden
            // within the dialog.
            for (QWidget *control : dialog.findChildren<QWidget *>()) {
                const QString name = control->objectName();
                if (name.startsWith("check") || name.startsWith("combo") || name.startsWith("cbo") ||
                    name.startsWith("spin") || name.startsWith("txt") || name.startsWith("group")) {
                    EXPECT_FALSE(usable(control) && control->isVisibleTo(&dialog)) << name.toStdString();
                }
            }
            // A click on the disabled OK must send nothing, and the reject then closes the dialog.
            okButton(dialog)->click();
            dialog.reject();
        });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_TRUE(requestsSince(mark).empty());
    }
}

TEST_F(SensorDialogsTest, EditLinksOfTheSettingsTreeOpenTheDialogOnTheirUnit)
{
    ASSERT_NO_FATAL_FAILURE(start(fullSet()));
    sensor().setLocked(true);
    WidgetSettings page;
    page.reload();
    // The page's `openDialog` goes to the dispatcher, as the application routes it.
    QObject::connect(&page, &WidgetSettings::openDialog, [this](const QString &tag) { dispatcher.dispatch(tag); });
    struct Case {
        QStringList path;
        const char *dialog;
        const char *title;
    };
    // The labels are taken from the model, so the tree paths match whatever text the page shows
    // for these units.
    const QString led4 = model()->lightingLabel("led=4");
    const QString projector2 = model()->lightingLabel("projector=2");
    const Case cases[] = {
        {{"Device"}, "DialogDeviceSettings", "Device"},
        {{"Database"}, "DialogDatabaseSettings", "Database"},
        {{"IO"}, "DialogIOSettings", "IO"},
        {{"Lighting sources"}, "DialogLightingsSettings", "Lightings"},
        {{"Lighting sources", led4}, "DialogLedSettings", "LED Settings"},
        {{"Lighting sources", projector2}, "DialogProjectorSettings", "Projector"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dialog);
        QTreeWidgetItem *section = rowAt(*page.tree(), c.path);
        ASSERT_NE(section, nullptr) << dump(*page.tree()).join('\n').toStdString();
        QLabel *link = linkOf(*page.tree(), section);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(linkParts(*link).second, "Edit");
        QString opened;
        QString title;
        // The answer records which dialog opened and its title, then rejects it.
        answers.push_back([&](QDialog *dialog) {
            opened = QString::fromLatin1(dialog->metaObject()->className());
            title = dialog->windowTitle();
            // Only the fourth LED has its bracketing on.
            if (auto *bracketing = dialog->findChild<QCheckBox *>("checkBracketing"); opened == "DialogLedSettings") {
                EXPECT_TRUE(bracketing->isChecked());
            }
            return int(QDialog::Rejected);
        });
        // Activating the link with its target has the same effect as a click on "Edit".
        emit link->linkActivated(linkParts(*link).first);
        EXPECT_EQ(opened, c.dialog);
        EXPECT_EQ(title, c.title);
    }
    // The database's tag carries the last camera, which the dialog does not need.
    EXPECT_EQ(rowAt(*page.tree(), {"Database"})->data(0, WidgetGeneralSettings::TagRole).toString(), "1:database");
}

} // namespace
