// Saving a security request as a message file: the file holds exactly the request, for its owner
// alone; the saved-file keys; failed writes; and the request log, which hides every password.
#include "SecurityTestSupport.h"

#include "PXRMessage.h"
#include "PXRQt.h"
#include "SaveWalk.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using namespace securitytest;
using fybsim::Element;

// One dialog whose request is saved. savedKey is the QSettings key that remembers the last saved
// file, edit fills the dialog, and expected is the element the saved file must parse to.
struct SavedRequestCase {
    const char *tag;
    const char *savedKey;
    std::function<void(QDialog &)> edit;
    Element expected;
};

// Emitting linkActivated stands in for clicking the label's link, since labelSave has no button to
// click.
void clickSave(QDialog &dialog)
{
    emit child<QLabel>(dialog, "labelSave")->linkActivated(QStringLiteral("save"));
}

// On Unix, QFile::permissions reports the User flags along with the Owner flags when the current
// user owns the file. A file readable and writable only by its owner therefore compares equal to
// this set.
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

// The lock case expects lockPasswordHint although none is typed: the dialog starts with the
// reported hint, which is the one the default state carries. Any file can serve as the plate key,
// so the PFX bytes are reused.
TEST_F(SecurityTest, SavedFileHoldsExactlyTheRequestForItsOwnerOnly)
{
    ASSERT_NO_FATAL_FAILURE(startWith());
    const QByteArray pfx("P12\0bytes", 9);
    const QString pfxPath = writeFile("gate.pfx", pfx);
    const SavedRequestCase cases[] = {
        {"security-certificates", "Security/LastSavedFile",
         [&](QDialog &dialog) {
             field(dialog, "edtPFX")->setText(pfxPath);
             field(dialog, "edtPassword")->setText("pfx pass");
         },
         Element("setSecurity")
             .add(Element("sslPFX").withContent(bytesOf(pfx)))
             .set("sslCertificatePassword", "pfx pass")},
        {"security-8021X", "Security/8021XLastSavedFile",
         [&](QDialog &dialog) {
             settingstest::choose(child<WidgetComboDoc>(dialog, "cboAuthentication"), "eap-tls");
             field(dialog, "edtPFX")->setText(pfxPath);
             field(dialog, "edtPassword")->setText("tls pass");
             field(dialog, "edtIdentity")->setText("gate");
         },
         Element("setSecurity")
             .add(Element("IEEE8021X")
                      .set("authentication", "eap-tls")
                      .add(Element("PFX").withContent(bytesOf(pfx)))
                      .set("certificatePassword", "tls pass")
                      .set("identity", "gate"))},
        {"security-lock", "Security/LastSavedFile",
         [](QDialog &dialog) {
             field(dialog, "edtCurrentPassword")->setText("old");
             field(dialog, "edtNewPassword1")->setText("n€w");
             field(dialog, "edtNewPassword2")->setText("n€w");
         },
         Element("setSecurity")
             .set("currentLockPassword", "old")
             .set("newLockPassword", "n€w")
             .set("lockPasswordHint", "Clé de l'été ✓")},
        {"security-plate", "Security/LastSavedFile",
         [&](QDialog &dialog) {
             field(dialog, "edtRSAFile")->setText(pfxPath);
             field(dialog, "edtPassword")->setText("rsa pass");
         },
         Element("setSecurity")
             .add(Element("rsaPublicKey").withContent(bytesOf(pfx)))
             .set("rsaPublicKeyPassword", "rsa pass")},
    };
    int round = 0;
    for (const SavedRequestCase &c : cases) {
        SCOPED_TRACE(c.tag);
        // previous is never written; it only needs to be what the chooser proposes on the first
        // save.
        const QString previous = files.filePath(QStringLiteral("previous-%1.pxrmsg").arg(round));
        QSettings().setValue(c.savedKey, previous);
        // Named without a suffix, and over a file others could read.
        const QString chosen = files.filePath(QStringLiteral("request-%1").arg(round++));
        // The chooser returns a name without a suffix, and the file must appear under that name
        // with .pxrmsg added.
        const QString path = chosen + ".pxrmsg";
        writeFile(QFileInfo(path).fileName(), "older");
        // The older file is left readable by group and others. Saving must both replace its
        // contents and narrow it to owner-only.
        QFile::setPermissions(path, kOwnerOnly | QFile::ReadOther | QFile::ReadGroup);
        const fybsim::FybSensor::Mark mark = server.mark();
        QByteArray first;
        const int result = run(c.tag, [&](QDialog &dialog) {
            c.edit(dialog);
            // Saving twice checks two things. The second save writes identical bytes, and the
            // chooser then starts at the path just saved, because the key was updated by the first
            // save.
            for (int i = 0; i < 2; ++i) {
                answers.push_back(choose(chosen));
                clickSave(dialog);
                EXPECT_EQ(seen.back().title, QString("Save"));
                EXPECT_EQ(chooserFilters, QStringList{"PXRMsg (*.pxrmsg)"});
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                const QByteArray bytes = file.readAll();
                if (i == 0) {
                    first = bytes;
                    EXPECT_EQ(chooserStart, previous) << "the chooser proposes the remembered file";
                } else {
                    EXPECT_EQ(bytes, first) << "saving twice writes the same request";
                    EXPECT_EQ(chooserStart, path);
                }
            }
        });
        EXPECT_EQ(result, int(QDialog::Rejected)) << "saving never closes the dialog";
        // kinds().value(0) accepts whatever dialog was shown first. After it come exactly two file
        // choosers and no message box.
        EXPECT_EQ(kinds(), (QStringList{kinds().value(0), "QFileDialog", "QFileDialog"}));
        EXPECT_TRUE(securityRequestsSince(mark).empty()) << "saving never sends";
        EXPECT_EQ(QSettings().value(c.savedKey).toString(), path);
        EXPECT_EQ(QFile::permissions(path), kOwnerOnly);
        // The file is checked twice: with the simulator's wire parser against the expected
        // element, and with PXRMessage, whose root child must be setSecurity.
        const std::optional<fybsim::WireMessage> parsed = fybsim::parseWire(first.toStdString());
        ASSERT_TRUE(parsed && parsed->root);
        EXPECT_TRUE(*parsed->root == c.expected)
            << "saved:    " << fybsim::xmlPartOf(*parsed->root) << "\nexpected: " << fybsim::xmlPartOf(c.expected);
        const PXRMessage readBack(pxrMsgFromByteArray(first));
        ASSERT_NE(readBack.get(), nullptr);
        EXPECT_STREQ(PXRMsgElementName(PXRMsgChild(readBack.get())), "setSecurity");
    }
}

// When the chosen path cannot be written, a file chooser and then "Unable to open file" are shown,
// and the key already holds the chosen path. Cancelling, or a request that cannot be built, leaves
// the key at the remembered value.
TEST_F(SecurityTest, SaveThatCannotBeDoneIsReportedOrLeavesNothing)
{
    ASSERT_NO_FATAL_FAILURE(startWith());
    const QString remembered = files.filePath("remembered.pxrmsg");
    const struct {
        const char *name;
        QString chosen; // empty: the operator cancels
        std::function<void(QDialog &)> edit;
        QStringList seenAfterDialog;
        QString keyAfter;
    } cases[] = {
        {"a folder that does not exist",
         files.filePath("no/such/folder/r.pxrmsg"),
         {},
         {"QFileDialog", "QMessageBox"},
         files.filePath("no/such/folder/r.pxrmsg")},
        {"a folder in place of the file",
         files.path() + "/folder.pxrmsg",
         {},
         {"QFileDialog", "QMessageBox"},
         files.path() + "/folder.pxrmsg"},
        {"cancelled", {}, {}, {"QFileDialog"}, remembered},
        {"a request that cannot be built asks nothing",
         files.filePath("never.pxrmsg"),
         [](QDialog &dialog) { field(dialog, "edtNewPassword1")->setText("a"); },
         {"QMessageBox"},
         remembered},
    };
    // A folder named like a message file makes the second case's target a directory.
    QDir(files.path()).mkdir("folder.pxrmsg");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QSettings().setValue("Security/LastSavedFile", remembered);
        const int result = run("security-lock", [&](QDialog &dialog) {
            if (c.edit)
                c.edit(dialog);
            // An answer is queued only when a file chooser is expected, so the case that must not
            // ask for a file queues none.
            if (c.seenAfterDialog.front() == "QFileDialog")
                answers.push_back(choose(c.chosen));
            clickSave(dialog);
        });
        EXPECT_EQ(result, int(QDialog::Rejected));
        EXPECT_EQ(kinds().mid(1), c.seenAfterDialog);
        // The error text is checked only for the choose-then-fail cases.
        if (c.seenAfterDialog.endsWith("QMessageBox") && c.seenAfterDialog.size() == 2) {
            EXPECT_EQ(seen.back().text, QString("Unable to open file"));
            EXPECT_EQ(seen.back().title, QString("Error"));
        }
        EXPECT_EQ(QSettings().value("Security/LastSavedFile").toString(), c.keyAfter);
        // For the cancelled case chosen is empty, and QFileInfo of an empty path is never a file.
        EXPECT_FALSE(QFileInfo(c.chosen).isFile());
    }
}

TEST_F(SecurityTest, SavedRequestIsWrittenWholeForItsOwnerToEveryTargetOrToldWithoutWaiting)
{
    ASSERT_NO_FATAL_FAILURE(startWith());
    // The key file is three times savetargets::FullDisk::kBytes, so the saved request is larger
    // than that amount.
    const QString keyPath = writeFile("plate.key", QByteArray(3 * savetargets::FullDisk::kBytes, 'k'));
    const QFile::Permissions othersOrGroup =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    run("security-plate", [&](QDialog &dialog) {
        field(dialog, "edtRSAFile")->setText(keyPath);
        field(dialog, "edtPassword")->setText("rsa pass");
        // A first save to a plain file supplies the reference bytes that every other target is
        // checked against.
        const QString first = files.filePath("first.pxrmsg");
        answers.push_back(choose(first));
        clickSave(dialog);
        QFile written(first);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // taken is where the next box report starts in seen. Moving it forward on each report
        // means each message box is reported once.
        std::size_t taken = seen.size();
        const auto boxesSince = [this](std::size_t from) {
            QList<savetargets::Box> shown;
            for (std::size_t i = from; i < seen.size(); ++i)
                if (seen[i].kind == "QMessageBox")
                    shown.append({seen[i].text, seen[i].details});
            return shown;
        };
        savetargets::walkEveryTarget({[&](const QString &chosen) {
                                          const std::size_t before = seen.size();
                                          answers.push_back(choose(chosen));
                                          clickSave(dialog);
                                          // A save counts as done only if no message box appeared
                                          // during it, and a saved file may have no group or other
                                          // permission bits.
                                          const bool saved = boxesSince(before).isEmpty();
                                          EXPECT_TRUE(!saved || (QFile::permissions(chosen) & othersOrGroup) == 0);
                                          return saved;
                                      },
                                      [&] {
                                          const QList<savetargets::Box> shown = boxesSince(taken);
                                          taken = seen.size();
                                          return shown;
                                      },
                                      written.readAll(), "Unable to open file",
                                      // The dialog adds .pxrmsg to a name without a suffix (the device).
                                      [this](const QString &target) {
                                          if (!QFileInfo(target).suffix().isEmpty())
                                              return target;
                                          const QString link = files.filePath(QFileInfo(target).fileName() + ".pxrmsg");
                                          QFile::link(target, link);
                                          return link;
                                      }});
    });
}

TEST_F(SecurityTest, RequestLogHidesPasswordsAndFileContents)
{
    ASSERT_NO_FATAL_FAILURE(startWith());
    const QString pfxPath = writeFile("gate.pfx", "PFXCONTENTMARKER");
    // Only log text written after this point is examined.
    const QString before = appLog();
    run("security-certificates", [&](QDialog &dialog) {
        field(dialog, "edtPFX")->setText(pfxPath);
        field(dialog, "edtPassword")->setText("pfxSecret1");
        child<QPushButton>(dialog, "btnSet")->click();
    });
    run("security-8021X", [&](QDialog &dialog) {
        settingstest::choose(child<WidgetComboDoc>(dialog, "cboAuthentication"), "eap-tls");
        field(dialog, "edtPFX")->setText(pfxPath);
        field(dialog, "edtPassword")->setText("tlsSecret2");
        child<QPushButton>(dialog, "btnSet")->click();
    });
    run("security-lock", [&](QDialog &dialog) {
        field(dialog, "edtCurrentPassword")->setText("lockSecret3");
        field(dialog, "edtNewPassword1")->setText("lockSecret4");
        field(dialog, "edtNewPassword2")->setText("lockSecret4");
        child<QPushButton>(dialog, "btnSet")->click();
    });
    run("security-plate", [&](QDialog &dialog) {
        field(dialog, "edtRSAFile")->setText(pfxPath);
        field(dialog, "edtPassword")->setText("rsaSecret5");
        child<QPushButton>(dialog, "btnSet")->click();
    });
    const QString log = appLog().mid(before.size());
    EXPECT_EQ(log.count("Sending request:"), 4);
    // Five passwords are typed across the four requests, so at least five masks are expected. None
    // of the passwords, nor the PFX file's contents, may appear.
    EXPECT_GE(log.count("XXXXX"), 5);
    for (const char *secret :
         {"pfxSecret1", "tlsSecret2", "lockSecret3", "lockSecret4", "rsaSecret5", "PFXCONTENTMARKER"})
        EXPECT_FALSE(log.contains(QString::fromLatin1(secret))) << secret;
}

} // namespace
