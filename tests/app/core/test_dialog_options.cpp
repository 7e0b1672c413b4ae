// The options dialog: language list from the translation files beside the program, buffer
// duration in seconds, hardware rendering, the relaunch warning and an empty language list.
#include "AppPaths.h"
#include "AppSettings.h"
#include "AppSettingsNotifier.h"
#include "CoreTestSupport.h"
#include "DialogCertificate.h"
#include "DialogChangePassword.h"
#include "DialogCheckPassword.h"
#include "DialogOptions.h"
#include "TestPictures.h"
#include "ZyLanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTranslator>

namespace {

class DialogOptionsTest : public CoreTest
{
protected:
    // Puts three empty translation files in a temporary folder and points the program folder at
    // it, so the language list comes only from these file names.
    void SetUp() override
    {
        CoreTest::SetUp();
        for (const char *code : {"en", "fr", "de"})
            QFile(programFolder.filePath(QString("bzk6_%1.qm").arg(code))).open(QIODevice::WriteOnly);
        AppPaths::setProgramFolder(programFolder.path());
    }
    void TearDown() override
    {
        // Points the program folder back to nothing before the base teardown, so no later test
        // reads the temporary folder.
        AppPaths::setProgramFolder(QString());
        CoreTest::TearDown();
    }

    static QComboBox *languages(QWidget &dialog) { return dialog.findChild<QComboBox *>("comboLanguage"); }
    static QSpinBox *duration(QWidget &dialog) { return dialog.findChild<QSpinBox *>("spinVideoBufferDuration"); }
    static QCheckBox *noHardware(QWidget &dialog) { return dialog.findChild<QCheckBox *>("checkNoHardwareRendering"); }
    // findData gives -1 for a code not in the list, and setCurrentIndex(-1) then leaves no
    // language selected.
    static void choose(QWidget &dialog, const QString &code)
    {
        languages(dialog)->setCurrentIndex(languages(dialog)->findData(code));
    }

    QTemporaryDir programFolder;
};

TEST_F(DialogOptionsTest, DefaultsShowSixtySecondsHardwareRenderingAndTheCurrentLanguage)
{
    // This test reads the translations built beside the real program instead of the empty files
    // from SetUp.
    AppPaths::setProgramFolder(QStringLiteral(BZK_PROGRAM_DIR));
    DialogOptions dialog;
    EXPECT_EQ(dialog.windowTitle(), QString("BZK - Options"));
    EXPECT_EQ(dialog.size(), QSize(448, 323));
    EXPECT_EQ(duration(dialog)->value(), 60);
    EXPECT_EQ(duration(dialog)->minimum(), 1);
    EXPECT_EQ(duration(dialog)->maximum(), 200);
    EXPECT_EQ(duration(dialog)->suffix(), QString(" s"));
    EXPECT_FALSE(noHardware(dialog)->isChecked());
    EXPECT_GE(languages(dialog)->minimumWidth(), 100);
    // Asserted because the two checks after it need English in the list.
    ASSERT_GE(languages(dialog)->findData("en"), 0) << "the program's own translations lie in its folder";
    EXPECT_EQ(languages(dialog)->currentData().toString(), QString("en"));
    EXPECT_EQ(languages(dialog)->currentText(), QString("English"));
    inFrenchThenEnglish([] {
        DialogOptions pictured;
        keepPicture(pictured, "DialogOptions");
    });
}

// Stored milliseconds show as whole seconds clamped to 1..200, and Ok stores the shown value times
// 1000. 1999 ms shows 1, so the division truncates; 500 gives 0, raised to 1 and stored as 1000;
// 201000 gives 201, lowered to 200 and stored as 200000.
TEST_F(DialogOptionsTest, StoredDurationShowsInWholeSecondsWithinTheRange)
{
    const struct {
        quint32 storedMs;
        int shown;
        quint32 storedOnOk;
    } cases[] = {
        {60000, 60, 60000}, {500, 1, 1000}, {1999, 1, 1000}, {201000, 200, 200000}, {4000000000u, 200, 200000}};
    for (const auto &c : cases) {
        QSettings().setValue("videoBufferDurationMs", c.storedMs);
        DialogOptions dialog;
        EXPECT_EQ(duration(dialog)->value(), c.shown) << c.storedMs;
        press(dialog, "btnOKCancel", QDialogButtonBox::Ok);
        EXPECT_EQ(AppSettings().videoBufferDurationMs(), c.storedOnOk) << c.storedMs;
    }
}

TEST_F(DialogOptionsTest, OkStoresTheValuesAndTellsThePlayer)
{
    // Watches the change signal the player listens to; Ok must emit it once with the new duration.
    QSignalSpy spy(AppSettingsNotifier::instance(), &AppSettingsNotifier::videoBufferDurationChanged);
    BoxRecorder recorder;
    DialogOptions dialog;
    dialog.show();
    duration(dialog)->setValue(25);
    noHardware(dialog)->setChecked(true);
    press(dialog, "btnOKCancel", QDialogButtonBox::Ok);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    // Ok shows no box here because the language stays the same.
    EXPECT_TRUE(recorder.boxes.isEmpty()) << "the language did not change";
    EXPECT_EQ(AppSettings().videoBufferDurationMs(), 25000u);
    EXPECT_TRUE(AppSettings().noHardwareRendering());
    ASSERT_EQ(spy.count(), 1);
    // The signal carries milliseconds: 25 s becomes 25000.
    EXPECT_EQ(spy.at(0).at(0).toUInt(), 25000u);
    EXPECT_EQ(QSettings().value("Language").toString(), QString("en")) << "the language in use is stored again";
}

TEST_F(DialogOptionsTest, AnotherLanguageWarnsOnceAndIsSelectedNextTime)
{
    BoxRecorder recorder;
    {
        // The scope closes the dialog before its box and its stored language are checked.
        DialogOptions dialog;
        dialog.show();
        choose(dialog, "fr");
        press(dialog, "btnOKCancel", QDialogButtonBox::Ok);
    }
    ASSERT_EQ(recorder.boxes.size(), 1);
    EXPECT_EQ(recorder.boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(recorder.boxes[0].title, QString("BZK - Options"));
    EXPECT_EQ(recorder.boxes[0].text, QString("You need to relaunch the application for the changes to take effect"));
    // The new language is reported as current at once, although only a relaunch applies it.
    EXPECT_EQ(ZyLanguage::currentLanguage(), QString("fr"));
    DialogOptions again;
    EXPECT_EQ(languages(again)->currentData().toString(), QString("fr"));
}

TEST_F(DialogOptionsTest, NoTranslationFilesKeepTheLanguageInUse)
{
    // This subfolder is never created, so no translation files are found and the list stays empty.
    AppPaths::setProgramFolder(programFolder.filePath("empty"));
    QSettings().setValue("Language", "de");
    BoxRecorder recorder;
    DialogOptions dialog;
    dialog.show();
    EXPECT_EQ(languages(dialog)->count(), 0);
    duration(dialog)->setValue(30);
    // With nothing in the list, Ok changes no language, shows no box and still stores the
    // duration.
    press(dialog, "btnOKCancel", QDialogButtonBox::Ok);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_TRUE(recorder.boxes.isEmpty());
    EXPECT_EQ(ZyLanguage::currentLanguage(), QString("de"));
    EXPECT_EQ(AppSettings().videoBufferDurationMs(), 30000u);
}

TEST_F(DialogOptionsTest, CancelStoresNothing)
{
    QSignalSpy spy(AppSettingsNotifier::instance(), &AppSettingsNotifier::videoBufferDurationChanged);
    DialogOptions dialog;
    dialog.show();
    choose(dialog, "de");
    duration(dialog)->setValue(10);
    noHardware(dialog)->setChecked(true);
    press(dialog, "btnOKCancel", QDialogButtonBox::Cancel);
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    EXPECT_EQ(spy.count(), 0);
    const QSettings settings;
    // Each key must be absent, not just unchanged, so Cancel writes none of the three.
    for (const char *key : {"Language", "videoBufferDurationMs", "noHardwareRendering"})
        EXPECT_FALSE(settings.contains(key)) << key;
}

TEST_F(DialogOptionsTest, FrenchTranslationsNameTheDialogs)
{
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(BZK_PROGRAM_DIR "/bzk6_fr.qm")));
    // Installed before the dialogs below are built, so their titles come out in French.
    QCoreApplication::installTranslator(&french);
    EXPECT_EQ(DialogCheckPassword().windowTitle(), QString("BZK - Saisir le mot de passe"));
    EXPECT_EQ(DialogChangePassword().windowTitle(), QString("Changer le mot de passe"));
    EXPECT_EQ(DialogCertificate().windowTitle(), QString("Certificat"));
    // Built before Qt's own translation is installed; its checkbox text is checked after that
    // translation is removed, so the French text comes from the program's translation.
    DialogOptions options;
    // Qt's own texts come from its translation beside the program.
    QTranslator qtFrench;
    ASSERT_TRUE(qtFrench.load(QStringLiteral(BZK_PROGRAM_DIR "/qtbase_fr.qm")));
    QCoreApplication::installTranslator(&qtFrench);
    DialogChangePassword change;
    EXPECT_EQ(change.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->text(), QString("Annuler"));
    // Both translators are removed before the test ends so later tests see English again.
    QCoreApplication::removeTranslator(&qtFrench);
    EXPECT_EQ(options.findChild<QCheckBox *>("checkNoHardwareRendering")->text(),
              QString("Désactiver le rendu matériel"));
    QCoreApplication::removeTranslator(&french);
}

} // namespace
