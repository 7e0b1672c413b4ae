// The lock password and plate encryption dialogs: their requests, the sensor's state they show,
// and the plate dialog's note that opens the private key dialog.
#include "SecurityTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace securitytest;
using fybsim::Element;

// Each case types the four lock fields and presses Set; an accepted case must send exactly its
// setSecurity element, while a refused case must send nothing and show one error. The first case
// shows that with every field empty the request still carries empty newLockPassword and
// lockPasswordHint, but no currentLockPassword.
TEST_F(SecurityTest, LockRequestCarriesTheNewPasswordAndHint)
{
    ASSERT_NO_FATAL_FAILURE(startWith());
    const struct {
        const char *name;
        const char *current, *new1, *new2, *hint;
        // An empty optional marks a case the dialog must refuse: the two new passwords differ only
        // by letter case or a trailing space, so the comparison is exact.
        std::optional<Element> expected; // nothing: refused
    } cases[] = {
        {"all empty", "", "", "", "", Element("setSecurity").set("newLockPassword", "").set("lockPasswordHint", "")},
        {"a change", "old", "nëw", "nëw", "Clé ✓",
         Element("setSecurity")
             .set("currentLockPassword", "old")
             .set("newLockPassword", "nëw")
             .set("lockPasswordHint", "Clé ✓")},
        {"current password alone clears it", "old", "", "", "",
         Element("setSecurity")
             .set("currentLockPassword", "old")
             .set("newLockPassword", "")
             .set("lockPasswordHint", "")},
        {"new passwords differ in case", "", "Secret", "secret", "", std::nullopt},
        {"new passwords differ by a space", "", "secret", "secret ", "", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = run("security-lock", [&](QDialog &dialog) {
            field(dialog, "edtCurrentPassword")->setText(QString::fromUtf8(c.current));
            field(dialog, "edtNewPassword1")->setText(QString::fromUtf8(c.new1));
            field(dialog, "edtNewPassword2")->setText(QString::fromUtf8(c.new2));
            field(dialog, "edtPasswordIndicator")->setText(QString::fromUtf8(c.hint));
            child<QPushButton>(dialog, "btnSet")->click();
            // Whether Set is accepted or refused, the second new-password field keeps what was
            // typed.
            EXPECT_EQ(field(dialog, "edtNewPassword2")->text(), QString::fromUtf8(c.new2));
        });
        if (c.expected) {
            EXPECT_EQ(result, int(QDialog::Accepted));
            ASSERT_NO_FATAL_FAILURE(expectSent(mark, *c.expected));
        } else {
            EXPECT_EQ(result, int(QDialog::Rejected));
            // The first shown item is the dialog itself, so mid(1) leaves only what appeared after
            // Set, which must be exactly this one message.
            EXPECT_EQ(texts().mid(1), QStringList{"New passwords are not the same"});
            EXPECT_EQ(seen.back().title, QString("Error"));
            EXPECT_TRUE(securityRequestsSince(mark).empty());
        }
    }
}

// One sensor state for the lock and plate dialogs. security is the element given to startWith,
// with nullopt meaning the infos carry no security element at all; the four strings are the texts
// expected in each dialog's state and hint labels.
struct StateCase {
    const char *name;
    std::optional<Element> security;
    QString lockState, lockHint, plateState, plateHint;
};

// "true and markup" shows that rsaCrypted written as "TRUE" still reads as not encrypted, and that
// markup in a hint appears literally. "no security element" expects the labels to keep
// "TextLabel", so the dialogs write them only when the sensor reports a state.
TEST_F(SecurityTest, LockAndPlateDialogsShowTheSensorsState)
{
    const StateCase cases[] = {
        {"as reported", securitytest::security(), "A password is set", QString::fromUtf8("Clé de l'été ✓"),
         "Plates are encrypted", "key of 2026"},
        {"true and markup",
         Element("security")
             .set("lockPasswordNeeded", "true")
             .set("lockPasswordHint", "<b>bold</b>")
             .set("rsaCrypted", "TRUE")
             .set("rsaHint", "<i>it</i>"),
         "A password is set", "<b>bold</b>", "Plates are not encrypted", "<i>it</i>"},
        {"nothing set", Element("security"), "There is no password set", "", "Plates are not encrypted", ""},
        {"no security element", std::nullopt, "TextLabel", "TextLabel", "TextLabel", "TextLabel"},
    };
    for (const StateCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case restarts the sensor with its own state before opening both dialogs.
        ASSERT_NO_FATAL_FAILURE(startWith(c.security));
        for (const auto &[tag, state, hint] : {std::tuple{"security-lock", c.lockState, c.lockHint},
                                               std::tuple{"security-plate", c.plateState, c.plateHint}}) {
            // The names bound by the structured binding are copied in through init-captures, which
            // is the form a lambda capture may always take.
            run(tag, [&, tag = tag, state = state, hint = hint](QDialog &dialog) {
                EXPECT_EQ(child<QLabel>(dialog, "labelCurrentPassword")->text(), state) << tag;
                QLabel *hintLabel = child<QLabel>(dialog, "labelCurrentHint");
                EXPECT_EQ(hintLabel->text(), hint) << tag;
                // Plain text format is why "<b>bold</b>" must be shown as those characters and not
                // rendered.
                EXPECT_EQ(hintLabel->textFormat(), Qt::PlainText) << tag;
            });
        }
    }
}

// The hint is sent as UTF-8, since toStdString encodes to UTF-8. Pushing it back as the sensor's
// state and reopening the dialog must show the same QString, so both directions use one encoding.
TEST_F(SecurityTest, LockHintTravelsAsUtf8AndComesBackUnchanged)
{
    ASSERT_NO_FATAL_FAILURE(startWith());
    const QString hint = QString::fromUtf8("Ünïcödé ☂ 雨");
    const fybsim::FybSensor::Mark mark = server.mark();
    run("security-lock", [&](QDialog &dialog) {
        field(dialog, "edtPasswordIndicator")->setText(hint);
        child<QPushButton>(dialog, "btnSet")->click();
    });
    const std::vector<Element> sent = securityRequestsSince(mark);
    // Exactly one security request is expected from the single Set press.
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_NE(sent.front().attribute("lockPasswordHint"), nullptr);
    EXPECT_EQ(*sent.front().attribute("lockPasswordHint"), hint.toStdString());
    Element state = securitytest::security();
    state.set("lockPasswordHint", hint.toStdString());
    ASSERT_NO_FATAL_FAILURE(push(securitytest::infosWith(state)));
    run("security-lock", [&](QDialog &dialog) { EXPECT_EQ(child<QLabel>(dialog, "labelCurrentHint")->text(), hint); });
}

// The first case shows that without a key the request still holds an empty rsaPublicKey element.
// Comparing the first two cases, rsaHint is sent only when a hint is typed, while
// rsaPublicKeyPassword is sent even when empty.
TEST_F(SecurityTest, PlateRequestCarriesTheKeyFileOrAsksForNoEncryption)
{
    ASSERT_NO_FATAL_FAILURE(startWith());
    const QByteArray publicKey = "-----BEGIN PUBLIC KEY-----\nMIIB\n-----END PUBLIC KEY-----\n";
    const QString keyPath = writeFile("plates.pub", publicKey);
    const struct {
        const char *name;
        QString path;
        const char *password, *hint;
        std::optional<Element> expected;
        const char *error;
    } cases[] = {
        {"no key, nothing typed",
         {},
         "",
         "",
         Element("setSecurity").add(Element("rsaPublicKey")).set("rsaPublicKeyPassword", ""),
         nullptr},
        {"a key with password and hint", keyPath, "pw", "hïnt",
         Element("setSecurity")
             .add(Element("rsaPublicKey").withContent(bytesOf(publicKey)))
             .set("rsaPublicKeyPassword", "pw")
             .set("rsaHint", "hïnt"),
         nullptr},
        {"a missing key file", files.filePath("missing.pub"), "pw", "", std::nullopt, "Unable to open RSA key file"},
        {"a key file over the limit", writeFile("huge.pub", QByteArray(10000001, 'k')), "", "", std::nullopt,
         "File is too big"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = run("security-plate", [&](QDialog &dialog) {
            // The key field starts empty each time the dialog opens, even after an earlier case
            // filled it.
            EXPECT_EQ(field(dialog, "edtRSAFile")->text(), QString()) << "no key unless one is picked";
            field(dialog, "edtRSAFile")->setText(c.path);
            field(dialog, "edtPassword")->setText(QString::fromUtf8(c.password));
            field(dialog, "edtIndicator")->setText(QString::fromUtf8(c.hint));
            child<QPushButton>(dialog, "btnSet")->click();
            // A failed Set leaves the typed path in place so the operator can correct it.
            EXPECT_EQ(field(dialog, "edtRSAFile")->text(), c.path) << "the field is kept";
        });
        if (c.expected) {
            EXPECT_EQ(result, int(QDialog::Accepted));
            ASSERT_NO_FATAL_FAILURE(expectSent(mark, *c.expected));
        } else {
            EXPECT_EQ(result, int(QDialog::Rejected));
            EXPECT_EQ(texts().mid(1), QStringList{c.error});
            EXPECT_TRUE(securityRequestsSince(mark).empty());
        }
    }
}

// The picker must start at the path stored under Security/LastRSAKeyPath, not at whatever the key
// field holds. After the pick, both the field and that setting hold the new path.
TEST_F(SecurityTest, PlateKeyPickerStartsAtTheRememberedKey)
{
    ASSERT_NO_FATAL_FAILURE(startWith());
    const QString remembered = writeFile("old.pub", "old");
    const QString picked = writeFile("new.pub", "new");
    QSettings().setValue("Security/LastRSAKeyPath", remembered);
    run("security-plate", [&](QDialog &dialog) {
        field(dialog, "edtRSAFile")->setText(QStringLiteral("/somewhere/else"));
        answers.push_back(choose(picked));
        child<QToolButton>(dialog, "btnRSAFile")->click();
        EXPECT_EQ(chooserStart, remembered);
        EXPECT_EQ(chooserFilters, QStringList{"All files (*)"});
        EXPECT_EQ(field(dialog, "edtRSAFile")->text(), picked);
    });
    EXPECT_EQ(QSettings().value("Security/LastRSAKeyPath").toString(), picked);
}

// Activating the note's link must open only DialogRSAPrivateKey, parented to the plate dialog. The
// plate dialog stays open with its result still 0 and its typed hint untouched.
TEST_F(SecurityTest, PlateNoteOpensThePrivateKeyDialogOverThePlateDialog)
{
    ASSERT_NO_FATAL_FAILURE(startWith());
    run("security-plate", [&](QDialog &dialog) {
        field(dialog, "edtIndicator")->setText("kept");
        QWidget *parent = nullptr;
        // The queued answer records the parent of the private-key dialog and then dismisses it.
        answers.push_back([&parent](QDialog *privateKey) {
            parent = privateKey->parentWidget();
            return int(QDialog::Rejected);
        });
        QLabel *note = child<QLabel>(dialog, "labelPrivateKey");
        EXPECT_TRUE(note->text().contains("href="));
        emit note->linkActivated(QStringLiteral("here"));
        EXPECT_EQ(kinds().mid(1), QStringList{"DialogRSAPrivateKey"});
        EXPECT_EQ(parent, &dialog);
        EXPECT_EQ(field(dialog, "edtIndicator")->text(), QString("kept"));
        EXPECT_EQ(dialog.result(), 0);
    });
}

TEST_F(SecurityTest, LockAndPlateDialogPictures)
{
    ASSERT_NO_FATAL_FAILURE(startWith());
    // The same two dialogs are pictured once in each language.
    inFrenchThenEnglish([this] {
        run("security-lock", [](QDialog &dialog) { keepPicture(dialog, "security-lock"); });
        run("security-plate", [](QDialog &dialog) { keepPicture(dialog, "security-plate"); });
    });
}

} // namespace
