// Contexts chooser: the sentence follows the questions, and sentences the questions cannot show open as typed.
#include "DialogContext6.h"
#include "TestPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTranslator>

namespace {

// Before each test the fixture's dialog gets eight country codes; the helpers read their widgets
// from target.
class DialogContext6Test : public ToolboxTest
{
protected:
    void SetUp() override
    {
        ToolboxTest::SetUp();
        setContexts(dialog);
    }

    static void setContexts(DialogContext6 &chooser)
    {
        // The list is passed as a modifiable variable because setContexts reorders it by country
        // name, as CountriesAreListedByNameAndNoneIsSelected shows.
        QStringList codes = {"F", "D", "B", "I", "GB", "F/Corse", "CH", "L"};
        chooser.setContexts(codes);
    }

    // Finds the named child of target; a missing child fails the test without stopping it, and the
    // null pointer is returned.
    template <typename T>
    T *widget(const char *name)
    {
        T *found = target->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QComboBox *country() { return widget<QComboBox>("cboCountry"); }
    QComboBox *foreign() { return widget<QComboBox>("cboForeign"); }
    QRadioButton *yes() { return widget<QRadioButton>("radioYes"); }
    QRadioButton *no() { return widget<QRadioButton>("radioNo"); }
    QCheckBox *advanced() { return widget<QCheckBox>("checkAdvanced"); }
    QLineEdit *edit() { return widget<QLineEdit>("edtSentence"); }

    // The combo items hold the codes as data, so findData turns a code into its index.
    void chooseCountry(const QString &code) { country()->setCurrentIndex(country()->findData(code)); }
    void chooseForeign(const QString &code) { foreign()->setCurrentIndex(foreign()->findData(code)); }

    QStringList items(QComboBox *combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        return texts;
    }

    DialogContext6 dialog;
    // The picture test points this at another chooser and then restores it.
    DialogContext6 *target = &dialog; // the dialog the helpers work on
};

TEST_F(DialogContext6Test, CountriesAreListedByNameAndNoneIsSelected)
{
    QStringList codes = {"F", "D", "B", " X"};
    dialog.setContexts(codes);
    // The caller's list comes back in display order: Belgium, France, Germany, then the unknown "
    // X", which uses its code as its name.
    EXPECT_EQ(codes, QStringList({"B", "F", "D", " X"}));
    EXPECT_EQ(items(country()), QStringList({"Belgium (B)", "France (F)", "Germany (D)", " X ( X)"}));
    EXPECT_EQ(country()->currentIndex(), -1);
    EXPECT_TRUE(yes()->isHidden());
    EXPECT_TRUE(foreign()->isHidden());
    EXPECT_TRUE(edit()->text().isEmpty());
    EXPECT_FALSE(edit()->isEnabled());
}

// Choosing a country checks No and shows Yes; Yes adds ">OTHERS", and a chosen foreign plate goes
// in between. For "I" the foreign combo stays hidden even with Yes.
TEST_F(DialogContext6Test, QuestionsBuildTheSentence)
{
    chooseCountry("F");
    EXPECT_TRUE(no()->isChecked());
    EXPECT_FALSE(yes()->isHidden());
    EXPECT_EQ(dialog.sentence(), "F");
    yes()->setChecked(true);
    EXPECT_EQ(items(foreign()),
              QStringList({" None", "Belgium (B)", "Luxembourg (L)", "Switzerland (CH)", "United Kingdom (GB)"}));
    EXPECT_EQ(dialog.sentence(), "F>OTHERS");
    chooseForeign("GB");
    EXPECT_EQ(dialog.sentence(), "F>GB>OTHERS");
    no()->setChecked(true);
    EXPECT_EQ(dialog.sentence(), "F");
    EXPECT_TRUE(foreign()->isHidden());

    chooseCountry("I");
    yes()->setChecked(true);
    EXPECT_EQ(dialog.sentence(), "I>OTHERS");
    EXPECT_TRUE(foreign()->isHidden());
}

TEST_F(DialogContext6Test, SentenceTheQuestionsCanShowOpensInQuestionMode)
{
    dialog.setSentence("F>GB>OTHERS");
    EXPECT_EQ(country()->currentData().toString(), "F");
    EXPECT_TRUE(yes()->isChecked());
    EXPECT_EQ(foreign()->currentData().toString(), "GB");
    EXPECT_FALSE(edit()->isEnabled());
    EXPECT_FALSE(advanced()->isChecked());
    EXPECT_EQ(dialog.sentence(), "F>GB>OTHERS");
    dialog.setSentence("D");
    EXPECT_EQ(country()->currentData().toString(), "D");
    EXPECT_TRUE(no()->isChecked());
}

// Each sentence gets a fresh dialog so one sentence's mode cannot carry over to the next; even
// lower-case "f" is shown exactly as typed.
TEST_F(DialogContext6Test, OtherSentencesOpenInAdvancedModeUnchanged)
{
    for (const char *sentence : {"F>XX>OTHERS", "F|D", "F>GB>B>OTHERS", "F>GB", "ZZ>OTHERS", "f"}) {
        DialogContext6 fresh;
        QStringList codes = {"F", "D", "GB"};
        fresh.setContexts(codes);
        fresh.setSentence(sentence);
        EXPECT_TRUE(fresh.findChild<QCheckBox *>("checkAdvanced")->isChecked()) << sentence;
        EXPECT_TRUE(fresh.findChild<QLineEdit *>("edtSentence")->isEnabled()) << sentence;
        EXPECT_FALSE(fresh.findChild<QComboBox *>("cboCountry")->isEnabled()) << sentence;
        EXPECT_EQ(fresh.findChild<QLineEdit *>("edtSentence")->text(), sentence);
    }
}

// In advanced mode the text is upper-cased, but a code known in mixed case keeps its case:
// "f/corse>gb>others|d|xy" gives "F/Corse>GB>OTHERS|D|XY".
TEST_F(DialogContext6Test, MixedCaseCodesOfTheSensorSurviveTheUpperCasing)
{
    dialog.setSentence("F/Corse>OTHERS");
    EXPECT_EQ(country()->currentData().toString(), "F/Corse");
    EXPECT_EQ(dialog.sentence(), "F/Corse>OTHERS");
    advanced()->setChecked(true);
    edit()->setText("f/corse>gb>others|d|xy");
    EXPECT_EQ(dialog.sentence(), "F/Corse>GB>OTHERS|D|XY");
}

TEST_F(DialogContext6Test, AdvancedEditingKeepsTheTextAndLeavingItEmptiesTheSentence)
{
    chooseCountry("B");
    advanced()->setChecked(true);
    EXPECT_EQ(edit()->text(), "B");
    EXPECT_TRUE(edit()->isEnabled());
    EXPECT_FALSE(country()->isEnabled());
    EXPECT_EQ(country()->currentIndex(), -1);
    // Of 80 typed characters the field keeps 63.
    edit()->setText(QString(80, 'A'));
    EXPECT_EQ(edit()->text().size(), 63);
    advanced()->setChecked(false);
    EXPECT_TRUE(edit()->text().isEmpty());
    EXPECT_TRUE(country()->isEnabled());
    EXPECT_FALSE(edit()->isEnabled());
}

TEST_F(DialogContext6Test, EmptySentenceIsRefusedAndTheDialogStaysOpen)
{
    QStringList boxes;
    // The handler treats every dialog as a message box and records its title and text.
    ZyModalRunner::setHandler([&](QDialog *box) {
        boxes.append(box->windowTitle() + ": " + static_cast<QMessageBox *>(box)->text());
        return int(QMessageBox::Ok);
    });
    widget<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(boxes, QStringList({"Error: You can't set an empty sentence"}));
    // A result of 0 means the dialog has not been accepted: the error box came and the dialog
    // stayed open.
    EXPECT_EQ(dialog.result(), 0);
    chooseCountry("D");
    widget<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

TEST_F(DialogContext6Test, EditionWithoutForeignPlatesExplainsWhy)
{
    // With this edition a French sentence keeps No checked, both answers are disabled, and a note
    // explains why.
    dialog.setEdition("plenda");
    chooseCountry("F");
    EXPECT_FALSE(yes()->isEnabled());
    EXPECT_FALSE(no()->isEnabled());
    EXPECT_TRUE(no()->isChecked());
    QLabel *note = widget<QLabel>("labelSelectForeign");
    EXPECT_FALSE(note->isHidden());
    EXPECT_TRUE(note->text().startsWith("Note : with the 'plenda' version"));
}

TEST_F(DialogContext6Test, PictureOfTheChooser)
{
    // The chooser is built inside the scene because texts are read when a widget is built;
    // restoring target keeps the other helpers on the fixture's dialog.
    inFrenchThenEnglish([this] {
        DialogContext6 chooser;
        setContexts(chooser);
        target = &chooser;
        chooseCountry("F");
        yes()->setChecked(true);
        chooseForeign("GB");
        EXPECT_FALSE(keepPicture(chooser, "DialogContext6").isNull());
        target = &dialog;
    });
}

} // namespace

namespace {

TEST(DialogContext6Translation, FrenchFileTranslatesTheForm)
{
    QTranslator translator;
    // Loads the French file directly from the program folder, without TestTranslations.
    ASSERT_TRUE(translator.load(QStringLiteral(BZK_PROGRAM_DIR "/choosecontexts_fr.qm")));
    QCoreApplication::installTranslator(&translator);
    DialogContext6 dialog;
    EXPECT_EQ(dialog.windowTitle(), "Choisir les contextes");
    // The literal is split because a hex escape takes every hex digit that follows, and "d" and
    // "e" are hex digits.
    EXPECT_EQ(dialog.findChild<QCheckBox *>("checkAdvanced")->text(), QString::fromUtf8("\xc3\xa9"
                                                                                        "dition avanc\xc3\xa9"
                                                                                        "e"));
    // Removing the translator keeps later tests in English.
    QCoreApplication::removeTranslator(&translator);
}

} // namespace
