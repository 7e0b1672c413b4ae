// Language choice: the kept code and its fall-backs, translation files found and installed.
#include "ToolboxTestSupport.h"
#include "ZyLanguage.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTranslator>

#include <algorithm>

namespace {

class LanguageTest : public ToolboxTest
{
protected:
    void SetUp() override
    {
        ToolboxTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    void TearDown() override
    {
        // Translators installed by ZyLanguage are children of the application, so they are found
        // here, removed and deleted; otherwise a catalogue installed by one test would go on
        // translating in the next.
        const QList<QTranslator *> translators = QCoreApplication::instance()->findChildren<QTranslator *>();
        for (QTranslator *translator : translators) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        ToolboxTest::TearDown();
    }

    // Creates empty files: only their names are read when languages are listed.
    void touch(const QStringList &names) const
    {
        for (const QString &name : names) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    // Codes and names as pairs, sorted, since the folder's listing order is the platform's.
    static QStringList pairs(const QStringList &codes, const QStringList &names)
    {
        // names.value(i) gives an empty string past the end, so lists of unequal length show up as
        // a "code=" entry instead of an out-of-range read.
        QStringList result;
        for (qsizetype i = 0; i < codes.size(); ++i)
            result.append(codes.at(i) + "=" + names.value(i));
        std::sort(result.begin(), result.end());
        return result;
    }

    QTemporaryDir dir;
};

// Order of precedence: with nothing stored the language is "en"; a machine-scope "de" overrides
// that; a user-scope "fr" overrides the machine; an empty user value is returned as it is, not
// treated as absent.
TEST_F(LanguageTest, LanguageComesFromUserThenMachineScopeThenEnglish)
{
    EXPECT_EQ(ZyLanguage::currentLanguage(), QString("en"));
    machineSettings().setValue("Language", "de");
    EXPECT_EQ(ZyLanguage::currentLanguage(), QString("de"));
    QSettings().setValue("Language", "fr");
    EXPECT_EQ(ZyLanguage::currentLanguage(), QString("fr"));
    QSettings().setValue("Language", "");
    EXPECT_EQ(ZyLanguage::currentLanguage(), QString(""));
}

// The machine scope already gives "fr", so setting "fr" reports no change yet still writes it to
// the user scope, as the fallback-free read shows. "FR" counts as a change, so the comparison is
// case-sensitive.
TEST_F(LanguageTest, SettingTheLanguageTellsWhetherItChangedAndAlwaysStoresIt)
{
    machineSettings().setValue("Language", "fr");
    EXPECT_FALSE(ZyLanguage::setLanguage("fr"));
    QSettings user;
    user.setFallbacksEnabled(false);
    EXPECT_EQ(user.value("Language").toString(), QString("fr"));
    EXPECT_TRUE(ZyLanguage::setLanguage("FR"));
    EXPECT_TRUE(ZyLanguage::setLanguage("de"));
    EXPECT_EQ(ZyLanguage::currentLanguage(), QString("de"));
}

TEST_F(LanguageTest, AvailableLanguagesAreTheCodesBetweenThePatternsPrefixAndSuffix)
{
    // Only the text in place of %1 becomes a code: "other_de.qm" has another prefix and
    // "divers_de.ts" another suffix, so neither is listed, while "pt_BR" shows a code may itself
    // hold an underscore.
    touch({"divers_de.qm", "divers_en.qm", "divers_es.qm", "divers_fr.qm", "divers_it.qm", "divers_pt_BR.qm",
           "other_de.qm", "divers_de.ts"});
    const QStringList expected = {"de=German", "en=English", "es=Spanish",
                                  "fr=French", "it=Italian", "pt_BR=Portuguese"};
    // Stale entries must vanish: both lists are cleared before filling.
    QStringList codes{"stale"};
    QStringList names{"stale"};
    ZyLanguage::availableLanguages(dir.filePath("divers_%1.qm"), codes, names);
    EXPECT_EQ(pairs(codes, names), expected);

    // The same listing must come from a pattern with backslash separators and from one relative to
    // the current folder.
    const QString backslashed = QString(dir.filePath("divers_%1.qm")).replace('/', '\\');
    ZyLanguage::availableLanguages(backslashed, codes, names);
    EXPECT_EQ(pairs(codes, names), expected);

    const QString saved = QDir::currentPath();
    QDir::setCurrent(dir.path());
    ZyLanguage::availableLanguages("divers_%1.qm", codes, names);
    // The current folder is put back before the check, so a failure cannot leave later tests in
    // the temporary folder.
    QDir::setCurrent(saved);
    EXPECT_EQ(pairs(codes, names), expected);
}

TEST_F(LanguageTest, ComboListsTheLanguagesAndSelectsTheCurrentOne)
{
    touch({"bzk6_de.qm", "bzk6_en.qm", "bzk6_fr.qm"});
    QSettings().setValue("Language", "fr");
    QComboBox combo;
    combo.addItem("old");
    ZyLanguage::fillCombo(dir.filePath("bzk6_%1.qm"), &combo);
    // Three items and not four: the "old" item is cleared first. Each item holds the code as data
    // and the language name as text.
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentData().toString(), QString("fr"));
    EXPECT_EQ(combo.currentText(), QString("French"));

    // "FR" matches no code exactly, so the selection falls back to the first item.
    QSettings().setValue("Language", "FR");
    ZyLanguage::fillCombo(dir.filePath("bzk6_%1.qm"), &combo);
    EXPECT_EQ(combo.currentIndex(), 0);
}

TEST_F(LanguageTest, TranslatorOfTheChosenLanguageIsInstalled)
{
    QSettings().setValue("Language", "fr");
    ASSERT_TRUE(QFile::exists(BZK_PROGRAM_DIR "/divers_fr.qm"));
    EXPECT_TRUE(ZyLanguage::installTranslator(BZK_PROGRAM_DIR "/divers_%1.qm"));
    // Once French is installed, language names are translated too: "de" is named "Allemand".
    EXPECT_EQ(QCoreApplication::translate("ZyADTreeWidgetItem", "Add"), QString("Ajouter"));
    EXPECT_EQ(ZyLanguage::languageName("de"), QString("Allemand"));
}

TEST_F(LanguageTest, MissingTranslationFileInstallsNothing)
{
    QSettings().setValue("Language", "xx");
    EXPECT_FALSE(ZyLanguage::installTranslator(BZK_PROGRAM_DIR "/divers_%1.qm"));
    // A failed install leaves no translator behind, not even an empty one.
    EXPECT_TRUE(QCoreApplication::instance()->findChildren<QTranslator *>().isEmpty());
}

TEST_F(LanguageTest, QtsOwnCatalogueComesFromQtsFolderWhenNotBesideTheProgram)
{
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(qtFolder + "/qtbase_fr.qm"))
        GTEST_SKIP() << "Qt's French catalogue is not installed";
    QSettings().setValue("Language", "fr");
    // The temporary folder holds no qtbase catalogue, so a true result shows the file was taken
    // from Qt's own translations folder instead.
    EXPECT_TRUE(ZyLanguage::installTranslator(dir.filePath("qtbase_%1.qm")));
}

} // namespace
