// The security dialogs opened and left as they are: a Return sends nothing, the choosers start
// on what the sensor holds, and a Set that switches a protection off asks first.
#include "SecurityTestSupport.h"

#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace securitytest;
using fybsim::Element;

// For each of the four dialogs, a Return typed into one of its line edits must neither close nor
// accept the dialog, and no security request may reach the simulated sensor while it is open.
TEST_F(SecurityTest, AStrayReturnSendsNothing)
{
    // With no argument the sensor starts from the fixture's default security state; a fatal
    // failure inside startWith stops the whole test here, not just one dialog.
    ASSERT_NO_FATAL_FAILURE(startWith());
    // Each row pairs the tag that opens a dialog with the name of the line edit that gets the
    // focus and the Return key.
    const struct {
        const char *tag;
        const char *field;
    } dialogs[] = {
        {"security-certificates", "edtPassword"},
        {"security-8021X", "edtIdentity"},
        {"security-lock", "edtPasswordIndicator"},
        {"security-plate", "edtIndicator"},
    };
    for (const auto &d : dialogs) {
        SCOPED_TRACE(d.tag);
        // A new mark is taken for every dialog, so securityRequestsSince only counts what this
        // pass sent and not the dialogs before it.
        const fybsim::FybSensor::Mark mark = server.mark();
        run(d.tag, [&](QDialog &dialog) {
            // The dialog is shown so that the focus and the key event reach a visible widget, and
            // so that isVisible afterwards tells whether the Return closed it.
            dialog.show();
            QLineEdit *edit = field(dialog, d.field);
            edit->setFocus();
            // In a dialog a Return usually triggers the default button; here it must not, which
            // the next two checks prove.
            QTest::keyClick(edit, Qt::Key_Return);
            EXPECT_TRUE(dialog.isVisible());
            // 0 is both the result a dialog holds before done() is called and QDialog::Rejected,
            // so this holds only if nothing accepted the dialog.
            EXPECT_EQ(dialog.result(), 0);
            // Nothing closed the dialog, so it is hidden by hand before run returns.
            dialog.hide();
        });
        EXPECT_EQ(kinds().size(), 1);
        // Besides the dialog staying open, no security request may have reached the sensor since
        // the mark.
        EXPECT_TRUE(securityRequestsSince(mark).empty());
    }
}

// One row of the switch-off table: the sensor's starting security element, the dialog to open, the
// operator's edit, the answer given to the question, the question expected, and the request
// expected.
struct SwitchOffCase {
    const char *name;
    // Handed to startWith, so each row starts the sensor on its own state.
    std::optional<Element> security;
    const char *tag;
    // May be empty; the dialog is then left exactly as it opened.
    std::function<void(QDialog &)> edit;
    // Only pressed when question is not null.
    QMessageBox::StandardButton reply;
    const char *question; // null: none asked
    // nullopt means the dialog ends with result 0 and no security request goes out at all.
    std::optional<Element> sent;
};

// Every row clicks Set; a question appears only where the request would switch a protection off
// that the sensor reports as on, and a No stops the request.
TEST_F(SecurityTest, ASetThatSwitchesAProtectionOffAsksFirst)
{
    // Builds an edit that picks an authentication method in the combo; the method pointer is
    // captured by value and points to a string literal, so it stays valid for the whole test.
    const auto chooseMethod = [](const char *method) {
        return [method](QDialog &dialog) {
            EXPECT_TRUE(settingstest::choose(child<WidgetComboDoc>(dialog, "cboAuthentication"), method));
        };
    };
    // The request a switch-off of 802.1X must send: only the IEEE8021X child with authentication
    // "none".
    const Element offDot1x = Element("setSecurity").add(Element("IEEE8021X").set("authentication", "none"));
    // The plate request sends an empty rsaPublicKey child and an empty key password, both when the
    // operator confirms and when the sensor has no plate encryption.
    const Element noKey = Element("setSecurity").add(Element("rsaPublicKey")).set("rsaPublicKeyPassword", "");
    // The hint holds non-ASCII text, so the request must carry it through unchanged next to the
    // empty new lock password.
    const Element hintKept =
        Element("setSecurity").set("newLockPassword", "").set("lockPasswordHint", "Clé de l'été ✓");
    // These texts are compared exactly against what texts() records, so any change of wording in
    // the dialogs breaks the table.
    const char *dot1xOff = "This request switches off the 802.1X authentication on the sensor. Send it anyway?";
    const char *plateOff = "This request switches off the plate encryption on the sensor. Send it anyway?";
    const char *lockOff = "This request switches off the lock password on the sensor. Send it anyway?";
    // For example, "802.1X already off": the sensor reports "NONE" in capitals, no edit is made,
    // no question is expected, and the request still carries the lower-case "none" of offDot1x.
    const SwitchOffCase cases[] = {
        {"802.1X off, refused", securitytest::security(), "security-8021X", chooseMethod("none"), QMessageBox::No,
         dot1xOff, std::nullopt},
        {"802.1X off, confirmed", securitytest::security(), "security-8021X", chooseMethod("none"), QMessageBox::Yes,
         dot1xOff, offDot1x},
        {"802.1X already off",
         Element("security").add(Element("IEEE8021X").set("authentication", "NONE")),
         "security-8021X",
         {},
         QMessageBox::Yes,
         nullptr,
         offDot1x},
        {"802.1X without a method, untouched: none sent",
         Element("security").add(Element("IEEE8021X")),
         "security-8021X",
         {},
         QMessageBox::Yes,
         nullptr,
         Element("setSecurity").add(Element("IEEE8021X"))},
        {"plates untouched, refused",
         securitytest::security(),
         "security-plate",
         {},
         QMessageBox::No,
         plateOff,
         std::nullopt},
        {"plates untouched, confirmed",
         securitytest::security(),
         "security-plate",
         {},
         QMessageBox::Yes,
         plateOff,
         noKey},
        {"plates not encrypted", Element("security"), "security-plate", {}, QMessageBox::Yes, nullptr, noKey},
        {"lock untouched keeps the hint, refused",
         securitytest::security(),
         "security-lock",
         {},
         QMessageBox::No,
         lockOff,
         std::nullopt},
        {"lock untouched keeps the hint, confirmed",
         securitytest::security(),
         "security-lock",
         {},
         QMessageBox::Yes,
         lockOff,
         hintKept},
        {"no lock password",
         Element("security").set("lockPasswordHint", "h"),
         "security-lock",
         {},
         QMessageBox::Yes,
         nullptr,
         Element("setSecurity").set("newLockPassword", "").set("lockPasswordHint", "h")},
    };
    for (const SwitchOffCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The sensor restarts for every row, so no row sees what the row before it sent or
        // changed.
        ASSERT_NO_FATAL_FAILURE(startWith(c.security));
        // The mark is taken after the restart, so securityRequestsSince and expectSent only count
        // this row's requests.
        const fybsim::FybSensor::Mark mark = server.mark();
        // run returns the dialog's result once the lambda has run.
        const int result = run(c.tag, [&](QDialog &dialog) {
            if (c.edit)
                c.edit(dialog);
            // The answer is queued before Set is clicked, so the question box that the click opens
            // finds its reply waiting.
            if (c.question != nullptr)
                answers.push_back(press(c.reply));
            child<QPushButton>(dialog, "btnSet")->click();
        });
        // The first recorded text is dropped; what follows must be exactly the expected question,
        // or nothing when none is expected.
        EXPECT_EQ(texts().mid(1), c.question != nullptr ? QStringList{QString::fromUtf8(c.question)} : QStringList{});
        // A row that sends expects an accepted dialog and exactly its request after the mark.
        if (c.sent) {
            EXPECT_EQ(result, int(QDialog::Accepted));
            ASSERT_NO_FATAL_FAILURE(expectSent(mark, *c.sent));
        } else {
            // A refused question leaves the dialog with result 0 and sends nothing.
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(securityRequestsSince(mark).empty());
        }
    }
}

// One row: the sensor's security element, the dialog, the settings key that remembers the PFX path
// for that dialog, the operator's edit and the request expected.
struct UntouchedFileCase {
    const char *name;
    std::optional<Element> security;
    const char *tag;
    // The setting key of the remembered PFX path.
    const char *pfxKey;
    // The operator's part; the remembered PFX file is given to it.
    std::function<void(QDialog &, const QString &pfx)> edit;
    // Always sent; this table only holds rows that end in an accepted dialog.
    Element sent;
};

// The remembered PFX path is shown in the dialog, but the file goes into the request only when the
// operator picks it again, types its password, or switches 802.1X to EAP-TLS; left untouched, the
// certificate dialog sends a bare setSecurity.
TEST_F(SecurityTest, ARememberedFileGoesUpOnlyOnceTheOperatorGivesIt)
{
    // The sensor reports 802.1X with EAP-TLS and the identity "gate-4", which the untouched row
    // expects to see in edtIdentity.
    const Element reported =
        Element("security")
            .add(certificate("IEEE8021X", -1, 1).set("authentication", "eap-tls").set("identity", "gate-4"));
    // The same certificate with authentication "none", for the row that switches to EAP-TLS.
    const Element off = Element("security").add(certificate("IEEE8021X", -1, 1).set("authentication", "none"));
    // The length 7 is given so that the embedded NUL stays in the bytes; built from the literal
    // alone, the string would end at the NUL.
    const std::string pfxBytes("P12\0pfx", 7);
    const Element pfx = Element("sslPFX").withContent(pfxBytes);
    // A lambda, so each row gets a fresh element and a set or add on one row cannot change another
    // row's request.
    const auto tls = [] { return Element("IEEE8021X").set("authentication", "eap-tls"); };
    const auto request = [](const Element &child) { return Element("setSecurity").add(child); };
    const UntouchedFileCase cases[] = {
        {"certificate untouched", securitytest::security(), "security-certificates", "Security/LastPFXUsed",
         [](QDialog &, const QString &) {}, Element("setSecurity")},
        {"certificate picked again", securitytest::security(), "security-certificates", "Security/LastPFXUsed",
         [this](QDialog &dialog, const QString &path) {
             // The file chooser that btnPFX opens is answered with the same remembered path.
             answers.push_back(choose(path));
             child<QToolButton>(dialog, "btnPFX")->click();
         },
         request(pfx)},
        {"certificate with a password typed", securitytest::security(), "security-certificates", "Security/LastPFXUsed",
         [](QDialog &dialog, const QString &) { field(dialog, "edtPassword")->setText("pw"); },
         request(pfx).set("sslCertificatePassword", "pw")},
        {"802.1X untouched, the identity shown", reported, "security-8021X", "Security/8021XLastPFXUsed",
         [](QDialog &dialog, const QString &) { EXPECT_EQ(field(dialog, "edtIdentity")->text(), "gate-4"); },
         request(tls())},
        {"802.1X identity typed", reported, "security-8021X", "Security/8021XLastPFXUsed",
         [](QDialog &dialog, const QString &) { field(dialog, "edtIdentity")->setText("gate-5"); },
         request(tls().set("identity", "gate-5"))},
        {"802.1X identity emptied", reported, "security-8021X", "Security/8021XLastPFXUsed",
         [](QDialog &dialog, const QString &) { field(dialog, "edtIdentity")->clear(); },
         request(tls().set("identity", ""))},
        {"802.1X switched to EAP-TLS takes the remembered file", off, "security-8021X", "Security/8021XLastPFXUsed",
         [](QDialog &dialog, const QString &) {
             // Switching from "none" to EAP-TLS must bring the remembered file into the request;
             // the identity stays empty, as the sensor reported none.
             EXPECT_TRUE(settingstest::choose(child<WidgetComboDoc>(dialog, "cboAuthentication"), "eap-tls"));
             EXPECT_EQ(field(dialog, "edtIdentity")->text(), "");
         },
         request(tls().add(Element("PFX").withContent(pfxBytes)))},
    };
    for (const UntouchedFileCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startWith(c.security));
        // The file is written and its path stored under the row's key before the dialog opens, so
        // the dialog can only find it through the settings.
        const QString path = writeFile("remembered.p12", QByteArray::fromStdString(pfxBytes));
        QSettings().setValue(c.pfxKey, path);
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = run(c.tag, [&](QDialog &dialog) {
            // Every dialog must show the remembered path before the operator touches anything.
            EXPECT_EQ(field(dialog, "edtPFX")->text(), path);
            c.edit(dialog, path);
            child<QPushButton>(dialog, "btnSet")->click();
        });
        // Every row here ends accepted, whether the file is sent or not.
        EXPECT_EQ(result, int(QDialog::Accepted));
        ASSERT_NO_FATAL_FAILURE(expectSent(mark, c.sent));
    }
}

} // namespace
