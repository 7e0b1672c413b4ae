// The device and database dialogs: the trimmed name refused when blank, the distances and the
// database's controls sent only as the sensor gave them or the operator set them.
#include "ConfigSections.h"
#include "TestTranslations.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace settingstest;
using fybsim::Element;

// The device section as read. The three distances can each be removed to test their rows.
const Attributes kDevice = {{"name", "Gate 4"},
                            {"installationHeight_cm", "450"},
                            {"distanceToDetectionLoop_cm", "1200"},
                            {"distanceToBarrier_cm", "300"}};
// The database section as read: switched on, with openForAll and matchTolerance inside the switch.
const Attributes kDatabase = {{"enabled", "1"}, {"openForAll", "0"}, {"matchTolerance", "2"}};

// One row: the section read, an edit made in the dialog (empty for none), the widgets that must be
// disabled on opening, and the exact section expected in the request.
struct DialogCase {
    const char *name;
    Element section;
    Edit edit;
    std::vector<const char *> disabled;
    Element expected;
};

class SensorWideSettingsTest : public SettingsTest
{
protected:
    // Each row starts a sensor whose configuration holds only this section under its own name. The
    // row then opens the dialog, presses OK and demands exactly the expected section.
    void run(const char *tag, const DialogCase &c)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWith(c.section.name.c_str(), c.section)));
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = openAndOk(tag, [&](QDialog &dialog) {
            // The disabled widgets are checked before the edit, so what is checked is the state
            // the dialog loaded.
            for (const char *name : c.disabled)
                EXPECT_FALSE(child<QWidget>(dialog, name)->isEnabled()) << name;
            if (c.edit)
                c.edit(dialog);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        expectRequest(mark, sectionRequest(c.expected));
    }
};

TEST_F(SensorWideSettingsTest, DeviceSendsTheTrimmedNameAndOnlyTheDistancesItRead)
{
    const Element device = element("device", kDevice);
    // An attribute the sensor lacks stays out of the request even after another field is edited;
    // its spin box and label are disabled. A height of 12345678, above the spin box's 100000
    // maximum, must come back unchanged when untouched.
    const DialogCase cases[] = {
        {"untouched", device, {}, {}, device},
        {"renamed with spaces around",
         device,
         [](QDialog &dialog) { child<QLineEdit>(dialog, "txtName")->setText("  North gate  "); },
         {},
         Element(device).set("name", "North gate")},
        {"no distance to the barrier",
         without(device, {"distanceToBarrier_cm"}),
         [](QDialog &dialog) { child<QSpinBox>(dialog, "spinInstallationHeight")->setValue(500); },
         {"spinDistanceToBarrier", "labelDistanceToBarrier"},
         without(Element(device).set("installationHeight_cm", "500"), {"distanceToBarrier_cm"})},
        {"no distances",
         without(device, {"installationHeight_cm", "distanceToDetectionLoop_cm", "distanceToBarrier_cm"}),
         {},
         {"spinInstallationHeight", "spinDistanceToDetectionLoop", "spinDistanceToBarrier"},
         element("device", {{"name", "Gate 4"}})},
        {"a height beyond the box, untouched",
         Element(device).set("installationHeight_cm", "12345678"),
         {},
         {},
         Element(device).set("installationHeight_cm", "12345678")},
    };
    for (const DialogCase &c : cases)
        run("device", c);
}

// Both the empty name and the name of only spaces trim to nothing.
TEST_F(SensorWideSettingsTest, ABlankNameIsRefusedBeforeAnythingIsSent)
{
    ASSERT_NO_FATAL_FAILURE(start(configWith("device", element("device", kDevice))));
    for (const char *name : {"", "   "}) {
        SCOPED_TRACE(testing::Message() << '"' << name << '"');
        const fybsim::FybSensor::Mark mark = server.mark();
        bool stayedOpen = false;
        // After OK the result is still 0, so the dialog was not accepted and stays open. It is
        // then rejected to close it.
        const int result = open("device", [&](QDialog &dialog) {
            child<QLineEdit>(dialog, "txtName")->setText(name);
            okButton(dialog)->click();
            stayedOpen = dialog.result() == 0;
            dialog.reject();
        });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(result, QDialog::Rejected);
        // Two windows are seen, the dialog and one message box; no request is sent.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].kind, "QMessageBox");
        EXPECT_EQ(seen[1].title, "Error");
        EXPECT_EQ(seen[1].text, "Name cannot be empty");
        EXPECT_TRUE(requestsSince(mark).empty());
    }
}

// A name as long as the field takes, three bytes a character, makes a request larger than the
// connection carries: refused with its size before anything is sent, the connection kept, the
// dialog open with the operator's name; a name that fits is then sent on the same connection. The
// size is a plain number in a language and a locale that group thousands.
TEST_F(SensorWideSettingsTest, ARequestTooLargeForTheConnectionIsRefusedAndTheDialogKeepsTheEdit)
{
    // The regular expressions capture digits only, so a size printed with a group separator, such
    // as 123,456, fails to match.
    const struct {
        const char *name;
        QLocale locale;
        const char *language; // null: English, untranslated
        const char *refusal;
    } cases[] = {
        {"French", QLocale(QLocale::French, QLocale::France), "fr",
         "^Erreur : la requête est trop grande pour la connexion \\(([0-9]+) octets\\) ; elle n'a pas été "
         "envoyée\\.$"},
        {"English with grouping", QLocale(QLocale::English, QLocale::UnitedStates), nullptr,
         "^Error : the request is too large for the connection \\(([0-9]+) bytes\\); it was not sent\\.$"},
    };
    // The default locale for a row, the one before it again afterwards.
    struct DefaultLocale {
        // `before` is default-constructed before the body runs, so it holds the earlier default
        // locale. The destructor puts that locale back.
        explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
        ~DefaultLocale() { QLocale::setDefault(before); }
        QLocale before;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Makes sure the row's locale really groups a six-digit number; otherwise the row would
        // not test grouping.
        ASSERT_TRUE(c.locale.toString(123456).contains(c.locale.groupSeparator()));
        const DefaultLocale locale(c.locale);
        // Translations are loaded only for the French row and are dropped at the end of the
        // iteration.
        std::optional<TestTranslations> translations;
        if (c.language != nullptr)
            translations.emplace(c.language);
        ASSERT_NO_FATAL_FAILURE(start(configWith("device", element("device", kDevice))));
        // The number of synchronous connections is taken before the refusal. It is compared at the
        // end to show the refusal neither dropped nor replaced the connection.
        const std::size_t connections = server.connectionCount(fybsim::Role::Synchronous);
        const fybsim::FybSensor::Mark mark = server.mark();
        // A default QLineEdit takes 32767 characters, and U+20AC takes three bytes in UTF-8, so
        // the name alone is over 98000 bytes.
        const QString longest(QLineEdit().maxLength(), QChar(0x20AC));
        QString kept;
        // The first OK is refused and leaves the result at 0, so the text still in the field is
        // kept. The second OK, with a short name, is accepted and sent.
        const int result = open("device", [&](QDialog &dialog) {
            auto *name = child<QLineEdit>(dialog, "txtName");
            name->setText(longest);
            okButton(dialog)->click();
            kept = dialog.result() == 0 ? name->text() : QString();
            name->setText("Gate 5");
            okButton(dialog)->click();
        });
        EXPECT_EQ(kept, longest);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].kind, "QMessageBox");
        const QRegularExpressionMatch said = QRegularExpression(QString::fromUtf8(c.refusal)).match(seen[1].text);
        ASSERT_TRUE(said.hasMatch()) << seen[1].text.toStdString();
        // The size reported must exceed the UTF-8 bytes of the name alone.
        EXPECT_GT(said.captured(1).toLongLong(), 3 * longest.size());
        EXPECT_EQ(result, QDialog::Accepted);
        const std::vector<Element> sent = requestsSince(mark);
        ASSERT_EQ(sent.size(), 1u);
        // Only the short name reaches the sensor; the refused request never went out.
        EXPECT_EQ(*sent.front().child("config")->child("device")->attribute("name"), "Gate 5");
        EXPECT_EQ(server.connectionCount(fybsim::Role::Synchronous), connections);
    }
}

// The answers are used in the order the windows appear. The first fills the dialog and presses OK,
// and the second keeps a picture of the refusal box. Both are queued again for each language.
TEST_F(SensorWideSettingsTest, ARequestTooLargeForTheConnectionPicture)
{
    ASSERT_NO_FATAL_FAILURE(start(configWith("device", element("device", kDevice))));
    inFrenchThenEnglish([&] {
        answers.push_back([](QDialog *dialog) {
            child<QLineEdit>(*dialog, "txtName")->setText(QString(QLineEdit().maxLength(), QChar(0x20AC)));
            okButton(*dialog)->click();
            return int(QDialog::Rejected);
        });
        answers.push_back([](QDialog *box) {
            keepPicture(*box, "settings-request-too-large");
            return int(QMessageBox::Ok);
        });
        dispatcher.dispatch("device");
    });
}

TEST_F(SensorWideSettingsTest, DatabaseSendsItsSwitchAndWhatTheSwitchLeavesUsable)
{
    const Element database = element("database", kDatabase);
    // Switching off sends only enabled "0". A section read switched off disables the controls
    // inside it, and switching it on again sends the values read. A missing attribute disables its
    // control and stays out. With no switch, everything is disabled and an empty database element
    // is sent.
    const DialogCase cases[] = {
        {"untouched", database, {}, {}, database},
        {"edited",
         database,
         [](QDialog &dialog) {
             child<QCheckBox>(dialog, "checkOpenForAll")->setChecked(true);
             child<QSpinBox>(dialog, "spinTolerance")->setValue(5);
         },
         {},
         element("database", {{"enabled", "1"}, {"openForAll", "1"}, {"matchTolerance", "5"}})},
        {"switched off",
         database,
         [](QDialog &dialog) { child<QGroupBox>(dialog, "groupEnable")->setChecked(false); },
         {},
         element("database", {{"enabled", "0"}})},
        {"read switched off",
         Element(database).set("enabled", "0"),
         {},
         {"checkOpenForAll", "spinTolerance"},
         element("database", {{"enabled", "0"}})},
        {"switched on again",
         Element(database).set("enabled", "0"),
         [](QDialog &dialog) { child<QGroupBox>(dialog, "groupEnable")->setChecked(true); },
         {},
         database},
        {"no open for all",
         without(database, {"openForAll"}),
         {},
         {"checkOpenForAll"},
         without(database, {"openForAll"})},
        {"no switch",
         without(database, {"enabled"}),
         {},
         {"groupEnable", "checkOpenForAll", "spinTolerance"},
         element("database", {})},
        {"a tolerance above 6, untouched, shown as read",
         Element(database).set("matchTolerance", "9"),
         [](QDialog &dialog) { EXPECT_EQ(child<QSpinBox>(dialog, "spinTolerance")->value(), 9); },
         {},
         Element(database).set("matchTolerance", "9")},
    };
    for (const DialogCase &c : cases)
        run("database", c);
}

// The schema's bounds where it gives them, the form's elsewhere.
TEST_F(SensorWideSettingsTest, SpinBoxesTakeTheBoundsTheSchemaGives)
{
    struct Case {
        const char *tag;
        const char *spin;
        int min;
        int max;
    };
    const Case cases[] = {
        {"device", "spinInstallationHeight", 0, 100000},
        {"device", "spinDistanceToDetectionLoop", 0, 9999999},
        {"device", "spinDistanceToBarrier", 0, 9999999},
        {"database", "spinTolerance", 0, 6},
    };
    // The configuration holds only the database section, so the device dialog opens with no device
    // settings read.
    ASSERT_NO_FATAL_FAILURE(start(configWith("database", element("database", kDatabase))));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.spin);
        // Each dialog is rejected to close it before the next one is opened; its result is not
        // checked.
        open(c.tag, [&](QDialog &dialog) {
            EXPECT_EQ(child<QSpinBox>(dialog, c.spin)->minimum(), c.min);
            EXPECT_EQ(child<QSpinBox>(dialog, c.spin)->maximum(), c.max);
            dialog.reject();
        });
    }
}

TEST_F(SensorWideSettingsTest, DevicePicture)
{
    ASSERT_NO_FATAL_FAILURE(start(configWith("device", element("device", kDevice))));
    picture("device", "settings-device");
}

TEST_F(SensorWideSettingsTest, DatabasePicture)
{
    ASSERT_NO_FATAL_FAILURE(start(configWith("database", element("database", kDatabase))));
    picture("database", "settings-database");
}

} // namespace
