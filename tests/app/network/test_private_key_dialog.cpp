// The private key dialog: a key given to the window's plate decryptor, remembered for the next
// start when asked, refused without touching the key in force or the remembered one, erased; and
// a plate the sensor pushes encrypted, shown decrypted once the matching key is in force.
#include "SecurityTestSupport.h"

#include "AppSettings.h"
#include "PrivateKeyFile.h"
#include "RecognitionGroup.h"
#include "RecognitionTestSupport.h"
#include "TestPki.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

#include <openssl/pem.h>

#include <gtest/gtest.h>

namespace {

using namespace securitytest;
using fybsim::Element;

// An RSA key other than the test key, unencrypted.
QByteArray otherRsaKey()
{
    // The key is generated once, on the first call, and kept in the static. Every later call
    // returns the same PEM text, so a 2048-bit RSA generation is paid only once per run. The
    // EVP_PKEY is freed once its PEM text has been taken.
    static const QByteArray pem = [] {
        EVP_PKEY *key = EVP_RSA_gen(2048);
        const std::string text = testpki::ToPem(key);
        EVP_PKEY_free(key);
        return QByteArray::fromStdString(text);
    }();
    return pem;
}

// The public half of the test key.
QByteArray testPublicKey()
{
    // With a null pass phrase this is the unencrypted test key, so it can be read with no password
    // callback before only its public part is written out.
    const QByteArray pem = testRsaKey(QByteArray());
    BIO *in = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    EVP_PKEY *key = PEM_read_bio_PrivateKey(in, nullptr, nullptr, nullptr);
    BIO_free(in);
    BIO *out = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(out, key);
    char *data = nullptr;
    const long length = BIO_get_mem_data(out, &data);
    // BIO_get_mem_data only points into the BIO's own buffer, so the bytes are copied into a
    // QByteArray before BIO_free releases them.
    const QByteArray result(data, int(length));
    BIO_free(out);
    EVP_PKEY_free(key);
    return result;
}

// Each test drives a dialog through queued answers. pushedPlate is the probe that shows whether
// the test key is in force: the plate comes back decrypted only when it is.
class PrivateKeyDialogTest : public SecurityTest
{
protected:
    // Runs the dialog as the window's action does; its result.
    int runPrivateKey(const Operator &act)
    {
        // result stays -1 if the queued answer never runs. The answer writes into result through a
        // reference, so it must have run by the time runDialog returns.
        int result = -1;
        answers.push_back([&result, act](QDialog *dialog) {
            act(*dialog);
            result = dialog->result();
            return result;
        });
        // seen is emptied so that the boxes the test reads afterwards belong to this run of the
        // dialog only.
        seen.clear();
        dispatcher.runDialog(QStringLiteral("DialogRSAPrivateKey"));
        return result;
    }

    static QPushButton *ok(QDialog &dialog)
    {
        return child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok);
    }

    // The plate of a passage the sensor pushes, encrypted under the test key, as the recognition
    // list gets it.
    QString pushedPlate()
    {
        // The plate is encrypted once and kept, so every push in every test carries the same
        // ciphertext under the test key.
        static const recotest::CryptedPlate crypted = recotest::encryptWithTestKey("AB-123-CD");
        QString plate;
        // The handler reads the plate attribute of the decision child of the group's last
        // decision. The lambda holds plate by reference, so the connection is cut before the
        // function returns; a later group would otherwise write into a dead local.
        const QMetaObject::Connection connection =
            QObject::connect(&model()->masterRecognitions(), &RecognitionManager::recognitionGroupChanged,
                             [&plate](const RecognitionGroup &group) {
                                 plate = QString::fromUtf8(PXRMsgElementAttributeValue(
                                     PXRMsgElementFirstChild(PXRMsgChild(group.lastDecision()), "decision"), "plate"));
                             });
        // m_session counts up across calls within one test, so each push carries a session value
        // no earlier push used.
        const std::string session = std::to_string(++m_session);
        server.push(Element("anpr")
                        .set("session", session)
                        .set("date", std::to_string(QDateTime::currentMSecsSinceEpoch()))
                        .add(Element("decision").set("plateCrypted", crypted.crypted)));
        // If no group arrives before waitUntil gives up, the expectation fails and the empty plate
        // is returned, which also fails the caller's comparison.
        EXPECT_TRUE(waitUntil([&] { return !plate.isEmpty(); }));
        QObject::disconnect(connection);
        return plate;
    }

    static QByteArray rememberedKey()
    {
        QByteArray key;
        QString passPhrase;
        // AppSettings is built here without the window's decryptor, so this reads what is stored
        // for the next start, not the key in force. The pass phrase is read but dropped.
        AppSettings().loadPrivateKey(key, passPhrase);
        return key;
    }

private:
    int m_session = 0;
};

// One row of KeyCase: what the file and the fields hold, and what must follow. password is typed
// into edtPassword and remember sets checkRemember. unwritable points APPDATA at a plain file for
// that case. plate is what a pushed plate must show afterwards. remembered is the key the settings
// must then hold.
struct KeyCase {
    const char *name;
    QByteArray key; // written to the key file; null: no file
    QString password;
    bool remember;
    bool unwritable;
    QStringList boxes; // empty: accepted
    const char *plate;
    QByteArray remembered;
};

TEST_F(PrivateKeyDialogTest, KeyIsSetRememberedOrRefused)
{
    ASSERT_NO_FATAL_FAILURE(startWith());
    // Made with a null pass phrase, plain is stored unencrypted; locked is the same test key under
    // the pass phrase "phrase".
    const QByteArray plain = testRsaKey(QByteArray());
    const QByteArray locked = testRsaKey("phrase");
    const QString refused = "Unable to load private key";
    const QString notRemembered =
        "The private key is in use until the program ends, but it could not be remembered for the next start.";
    const QString unreadable = "Unable to open RSA key file";
    // Before every case the older key is put in force and remembered. A refused or unremembered
    // case can then be seen to leave it exactly as it was, and since it is not the test key, the
    // plate stays encrypted while it is in force.
    const QByteArray older = otherRsaKey();
    // The pass phrase of 10001 characters and the key padded with 10000 newlines still load, so
    // the plate is decrypted. Only remembering them fails, which brings the notRemembered box and
    // leaves the older key stored.
    const KeyCase cases[] = {
        {"plain key, not remembered: the older file stays", plain, "", false, false, {}, "AB-123-CD", older},
        {"locked key remembered", locked, "phrase", true, false, {}, "AB-123-CD", locked},
        {"wrong pass phrase", locked, "wrong", true, false, {refused}, "[Crypted]", older},
        {"a public key", testPublicKey(), "", true, false, {refused}, "[Crypted]", older},
        {"an EC key",
         QByteArray::fromStdString(testpki::ToPem(testpki::MakeKey().get())),
         "",
         true,
         false,
         {refused},
         "[Crypted]",
         older},
        {"no such file", QByteArray(), "", true, false, {unreadable}, "[Crypted]", older},
        {"a file over the limit", QByteArray(10000001, '-'), "", true, false, {"File is too big"}, "[Crypted]", older},
        {"pass phrase too long to remember",
         plain,
         QString(10001, 'p'),
         true,
         false,
         {notRemembered},
         "AB-123-CD",
         older},
        {"key too long to remember",
         plain + QByteArray(10000, '\n'),
         "",
         true,
         false,
         {notRemembered},
         "AB-123-CD",
         older},
        {"a folder that cannot be written", plain, "", true, true, {notRemembered}, "AB-123-CD", older},
        {"the same, not asked to remember", plain, "", false, true, {}, "AB-123-CD", older},
    };
    // blocker is an ordinary file. Pointing APPDATA at it makes the place where the key would be
    // remembered unusable as a folder.
    QFile blocker(files.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // The real APPDATA is saved so it can be put back after each case, before rememberedKey reads
    // the settings.
    const QByteArray appData = qgetenv("APPDATA");
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The older key goes in with remember set to true and no pass phrase, so it is both in
        // force and stored when the dialog opens.
        ASSERT_TRUE(AppSettings(window.decryptor).setPrivateKey(older, QString(), true));
        // A null key means no file is written, so the path names a file that does not exist.
        const QString path = c.key.isNull() ? files.filePath("missing.pem") : writeFile("key.pem", c.key);
        if (c.unwritable)
            qputenv("APPDATA", blocker.fileName().toUtf8());
        const int result = runPrivateKey([&](QDialog &dialog) {
            field(dialog, "edtRSAFile")->setText(path);
            field(dialog, "edtPassword")->setText(c.password);
            child<QCheckBox>(dialog, "checkRemember")->setChecked(c.remember);
            ok(dialog)->click();
            // The path stays in the field after OK, whether the key was taken or refused.
            EXPECT_EQ(field(dialog, "edtRSAFile")->text(), path);
        });
        qputenv("APPDATA", appData);
        // Any box counts against the dialog, even the note that the key is in use but not
        // remembered: the result is Accepted only when no box appeared.
        EXPECT_EQ(result, int(c.boxes.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
        // The texts after the first are compared, in order, with the boxes the case expects.
        EXPECT_EQ(texts().mid(1), c.boxes);
        if (!c.boxes.isEmpty()) {
            EXPECT_EQ(seen.back().title, QString("Error"));
        }
        // A refused key leaves the older key in force, which cannot decrypt a plate made under the
        // test key, so "[Crypted]" is shown.
        EXPECT_EQ(pushedPlate(), QString::fromLatin1(c.plate));
        EXPECT_EQ(rememberedKey(), c.remembered) << "what the next start restores";
    }
}

TEST_F(PrivateKeyDialogTest, EraseTakesTheKeyAwayAndItsLabelWithIt)
{
    ASSERT_NO_FATAL_FAILURE(startWith());
    // With no key held, the erase label must be hidden.
    runPrivateKey([](QDialog &dialog) {
        EXPECT_FALSE(settingstest::shown(child<QLabel>(dialog, "labelConfiguredKey"))) << "no key held";
    });
    ASSERT_TRUE(AppSettings(window.decryptor).setPrivateKey(testRsaKey(QByteArray()), QString(), true));
    // The decrypted plate proves the key is in force before it is erased, so the "[Crypted]" check
    // further down shows the erase took it away.
    ASSERT_EQ(pushedPlate(), QString("AB-123-CD"));
    const int result = runPrivateKey([](QDialog &dialog) {
        QLabel *erase = child<QLabel>(dialog, "labelConfiguredKey");
        EXPECT_TRUE(settingstest::shown(erase));
        // The link is triggered by emitting linkActivated with "erase", as a click on the link
        // would.
        emit erase->linkActivated(QStringLiteral("erase"));
    });
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_FALSE(AppSettings(window.decryptor).hasPrivateKey());
    // Erasing also removes the remembered key file, so the next start has no key to restore.
    EXPECT_FALSE(QFile::exists(PrivateKeyFile::path()));
    EXPECT_EQ(pushedPlate(), QString("[Crypted]"));
    runPrivateKey(
        [](QDialog &dialog) { EXPECT_FALSE(settingstest::shown(child<QLabel>(dialog, "labelConfiguredKey"))); });
}

TEST_F(PrivateKeyDialogTest, EraseFromThePlateDialogLeavesItOpenAndUnchanged)
{
    ASSERT_NO_FATAL_FAILURE(startWith());
    // The key is in force but was not remembered, yet erasing it must still take it away.
    ASSERT_TRUE(AppSettings(window.decryptor).setPrivateKey(testRsaKey(QByteArray()), QString(), false));
    const int result = run("security-plate", [&](QDialog &dialog) {
        field(dialog, "edtIndicator")->setText("typed");
        // This answer is for the private key dialog that the "here" link opens on top of the plate
        // dialog; it erases the key there.
        answers.push_back([](QDialog *privateKey) {
            emit privateKey->findChild<QLabel *>("labelConfiguredKey")->linkActivated(QStringLiteral("erase"));
            return privateKey->result();
        });
        emit child<QLabel>(dialog, "labelPrivateKey")->linkActivated(QStringLiteral("here"));
        // After the inner dialog closes, the typed text is still there and the plate dialog's
        // result is still 0, so it was neither closed nor reset.
        EXPECT_EQ(field(dialog, "edtIndicator")->text(), QString("typed"));
        EXPECT_EQ(dialog.result(), 0);
    });
    // 0 is the value of QDialog::Rejected.
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(AppSettings(window.decryptor).hasPrivateKey());
}

TEST_F(PrivateKeyDialogTest, KeyPathAndNoteComeFromTheSettings)
{
    ASSERT_NO_FATAL_FAILURE(startWith());
    const QString remembered = writeFile("old.pem", "old");
    const QString picked = writeFile("new.pem", "new");
    // The last path is stored under this settings key, and the dialog both opens with it and
    // writes the newly picked file back to it.
    QSettings().setValue("Security/LastRSAPrivateKeyPath", remembered);
    runPrivateKey([&](QDialog &dialog) {
        EXPECT_EQ(field(dialog, "edtRSAFile")->text(), remembered);
        const QString folder = QFileInfo(AppSettings().privateKeyFilePath()).absolutePath();
        // label_2 must name the folder of the real key file path taken from the settings.
        EXPECT_TRUE(child<QLabel>(dialog, "label_2")->text().contains(folder)) << "the note names the real folder";
        // Text typed into the field neither decides where the chooser starts nor survives a pick.
        field(dialog, "edtRSAFile")->setText("typed");
        answers.push_back(choose(picked));
        child<QToolButton>(dialog, "btnRSAFile")->click();
        // The chooser opens at the remembered path, not at the text just typed.
        EXPECT_EQ(chooserStart, remembered);
        EXPECT_EQ(chooserFilters, QStringList{"All files (*)"});
        EXPECT_EQ(field(dialog, "edtRSAFile")->text(), picked);
    });
    EXPECT_EQ(QSettings().value("Security/LastRSAPrivateKeyPath").toString(), picked);
}

TEST_F(PrivateKeyDialogTest, PrivateKeyDialogPicture)
{
    ASSERT_NO_FATAL_FAILURE(startWith());
    // A key in force makes the erase label visible in the picture.
    ASSERT_TRUE(AppSettings(window.decryptor).setPrivateKey(testRsaKey(QByteArray()), QString(), false));
    QSettings().setValue("Security/LastRSAPrivateKeyPath", files.filePath("plates.pem"));
    // The same picture is taken in French and then in English.
    inFrenchThenEnglish(
        [this] { runPrivateKey([](QDialog &dialog) { keepPicture(dialog, "security-private-key"); }); });
}

} // namespace
