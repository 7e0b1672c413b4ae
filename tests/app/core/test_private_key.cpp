// The remembered plate-decryption key: its file's layout, restoring, refusing damaged files,
// its permissions, and the main window's decryptor.
#include "AppSettings.h"
#include "CoreTestSupport.h"
#include "HostileFiles.h"
#include "PrivateKeyFile.h"
#include "SaveWalk.h"
#include "SA.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

class PrivateKeyTest : public CoreTest
{
protected:
    static QByteArray randomBytes(qsizetype size)
    {
        QByteArray bytes(size, '\0');
        for (char &byte : bytes)
            byte = char(QRandomGenerator::global()->bounded(256));
        return bytes;
    }

    // Plain bytes enciphered as the key file holds them, padded with zeros to whole blocks.
    static QByteArray encipherRaw(QByteArray plain)
    {
        plain.resize(AES_RoundUpToBlock(uint32_t(plain.size())), '\0');
        AES_Handle handle = AES_CreateDefaultHandle();
        AES_EncryptBuffer(handle, plain.data(), plain.data(), uint32_t(plain.size()));
        AES_ReleaseHandle(&handle);
        return plain;
    }

    static QByteArray word(quint32 value)
    {
        QByteArray bytes(4, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    }

    static void writeFile(const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(PrivateKeyFile::path()).absolutePath());
        QFile file(PrivateKeyFile::path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
};

TEST_F(PrivateKeyTest, KeyFileLiesUnderTheApplicationDataFolder)
{
    EXPECT_EQ(AppSettings().privateKeyFilePath(), ZyAppData::folder() + "/BZK/pkey");
    EXPECT_TRUE(ZyAppData::folder().startsWith(qEnvironmentVariable("APPDATA")));
}

TEST_F(PrivateKeyTest, KeyFileIsWrittenWholeForItsOwnerOrNotAtAllWithoutWaiting)
{
    const QByteArray key = randomBytes(PrivateKeyFile::maxLength);
    const QFile::Permissions othersOrGroup =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    savetargets::walkEveryTarget({[&](const QString &path) {
                                      const bool saved = PrivateKeyFile::write(path, key, "phrase");
                                      EXPECT_TRUE(!saved || (QFile::permissions(path) & othersOrGroup) == 0);
                                      return saved;
                                  },
                                  {},
                                  PrivateKeyFile::encipher(key, "phrase"),
                                  {}});
}

TEST_F(PrivateKeyTest, RememberedKeyIsRestoredByteForByte)
{
    const struct {
        qsizetype keySize;
        QString passPhrase;
        qint64 fileSize;
    } cases[] = {
        {1675, "abcdefgh", 1696},
        {1675, "", 1696},
        {1672, "", 1680},
        {8, QString::fromUtf8("clé €"), 32},
        {0, "", 16},
        {10000, QString(10000, 'p'), 20016},
    };
    for (const auto &c : cases) {
        const QByteArray key = randomBytes(c.keySize);
        ASSERT_TRUE(PrivateKeyFile::write(PrivateKeyFile::path(), key, c.passPhrase.toUtf8()));
        EXPECT_EQ(QFileInfo(PrivateKeyFile::path()).size(), c.fileSize);
        QByteArray restored;
        QString passPhrase("untouched");
        ASSERT_TRUE(AppSettings().loadPrivateKey(restored, passPhrase)) << c.keySize;
        EXPECT_EQ(restored, key);
        EXPECT_EQ(passPhrase, c.passPhrase);
    }
}

TEST_F(PrivateKeyTest, FileHoldsOnlyTheCiphertextOfTheLayout)
{
    const QByteArray key("-----BEGIN RSA PRIVATE KEY-----");
    ASSERT_TRUE(PrivateKeyFile::write(PrivateKeyFile::path(), key, "pass"));
    QFile file(PrivateKeyFile::path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_FALSE(content.contains("BEGIN"));
    const QByteArray plain = word(quint32(key.size())) + key + word(4) + "pass";
    EXPECT_EQ(content.left(plain.size() / 16 * 16), encipherRaw(plain).left(plain.size() / 16 * 16));
}

TEST_F(PrivateKeyTest, KeyNotRememberedLeavesTheOldFile)
{
    FakeMainWindow window;
    const QByteArray old = testRsaKey("old");
    ASSERT_TRUE(AppSettings(window.decryptor).setPrivateKey(old, "old", true));
    EXPECT_TRUE(AppSettings(window.decryptor).setPrivateKey(testRsaKey("new"), "new", false));
    QByteArray key;
    QString passPhrase;
    ASSERT_TRUE(AppSettings(window.decryptor).loadPrivateKey(key, passPhrase));
    EXPECT_EQ(key, old);
    EXPECT_EQ(passPhrase, QString("old"));
}

TEST_F(PrivateKeyTest, DamagedOrShortFilesAreRefusedWithOutputsUntouched)
{
    const struct {
        const char *what;
        QByteArray content;
    } cases[] = {
        {"empty file", QByteArray()},
        {"shorter than a block", QByteArray(8, 'x')},
        {"not whole blocks", encipherRaw(word(1) + "k" + word(0)) + "tail"},
        {"key length above the limit", encipherRaw(word(10001) + QByteArray(10001, 'k') + word(0))},
        {"pass phrase length above the limit", encipherRaw(word(1) + "k" + word(10001))},
        {"key running past the end", encipherRaw(word(5000) + QByteArray(20, 'k'))},
        {"pass phrase running past the end", encipherRaw(word(2) + "kk" + word(9000) + "pp")},
        {"pass phrase length cut off", encipherRaw(word(10) + QByteArray(10, 'k')).left(16)},
        {"larger than any key file", encipherRaw(word(1) + "k" + word(1) + "p" + QByteArray(30000, '\0'))},
    };
    for (const auto &c : cases) {
        writeFile(c.content);
        QByteArray key("kept key");
        QString passPhrase("kept phrase");
        EXPECT_FALSE(AppSettings().loadPrivateKey(key, passPhrase)) << c.what;
        EXPECT_EQ(key, QByteArray("kept key")) << c.what;
        EXPECT_EQ(passPhrase, QString("kept phrase")) << c.what;
    }
}

// Read at start-up before any window shows: a pipe or a device in the file's place must not hold
// the program.
TEST_F(PrivateKeyTest, KeyFileThatIsNoFileIsRefusedWithoutWaiting)
{
    hostilefiles::Folder files(20016);
    QDir().mkpath(QFileInfo(PrivateKeyFile::path()).absolutePath());
    for (const hostilefiles::Entry &entry : files.refused()) {
        SCOPED_TRACE(entry.name);
        QFile::remove(PrivateKeyFile::path());
        ASSERT_TRUE(QFile::link(QString::fromStdString(entry.path), PrivateKeyFile::path()));
        QByteArray key("kept");
        QString passPhrase("kept");
        hostilefiles::Watchdog watchdog(std::chrono::seconds(20), entry.name);
        EXPECT_FALSE(AppSettings().loadPrivateKey(key, passPhrase));
        EXPECT_EQ(key, QByteArray("kept"));
    }
    QFile::remove(PrivateKeyFile::path());
}

TEST_F(PrivateKeyTest, MissingFileIsRefused)
{
    QByteArray key("kept");
    QString passPhrase("kept");
    EXPECT_FALSE(AppSettings().loadPrivateKey(key, passPhrase));
    EXPECT_EQ(key, QByteArray("kept"));
    EXPECT_EQ(passPhrase, QString("kept"));
}

TEST_F(PrivateKeyTest, KeyAndFolderAreForTheOwnerOnly)
{
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    FakeMainWindow window;
    ASSERT_TRUE(AppSettings(window.decryptor).setPrivateKey(testRsaKey("phrase"), "phrase", true));
    const QString folder = QFileInfo(PrivateKeyFile::path()).absolutePath();
    EXPECT_EQ(QFile::permissions(folder) & others, QFile::Permissions());
    EXPECT_TRUE(QFile::permissions(folder).testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_EQ(QFile::permissions(PrivateKeyFile::path()) & others, QFile::Permissions());

    // A file left readable by others is tightened when a key is remembered again.
    QFile::setPermissions(PrivateKeyFile::path(), QFile::permissions(PrivateKeyFile::path()) | QFile::ReadOther);
    ASSERT_TRUE(AppSettings(window.decryptor).setPrivateKey(testRsaKey("phrase"), "phrase", true));
    EXPECT_EQ(QFile::permissions(PrivateKeyFile::path()) & others, QFile::Permissions());
    EXPECT_TRUE(QFile::permissions(PrivateKeyFile::path()).testFlags(QFile::ReadOwner | QFile::WriteOwner));
}

TEST_F(PrivateKeyTest, UnwritableFolderFailsTheRememberedKey)
{
    QTemporaryDir scratch;
    QFile blocker(scratch.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const QByteArray previous = qgetenv("APPDATA");
    qputenv("APPDATA", scratch.filePath("blocker").toUtf8());
    FakeMainWindow window;
    const QByteArray key = testRsaKey("phrase");
    EXPECT_FALSE(AppSettings(window.decryptor).setPrivateKey(key, "phrase", true));
    EXPECT_TRUE(AppSettings(window.decryptor).setPrivateKey(key, "phrase", false));
    qputenv("APPDATA", previous);
}

TEST_F(PrivateKeyTest, OversizedKeyIsNotWrittenAsAFileThatCannotBeRead)
{
    FakeMainWindow window;
    const QByteArray old = testRsaKey("old");
    ASSERT_TRUE(AppSettings(window.decryptor).setPrivateKey(old, "old", true));
    // A key the decryptor takes, padded past what the file may state.
    EXPECT_FALSE(
        AppSettings(window.decryptor).setPrivateKey(testRsaKey(QByteArray()) + QByteArray(10000, '\n'), "", true));
    QByteArray key;
    QString passPhrase;
    ASSERT_TRUE(AppSettings(window.decryptor).loadPrivateKey(key, passPhrase));
    EXPECT_EQ(key, old);
}

TEST_F(PrivateKeyTest, WindowsDecryptorReceivesAndLosesTheKey)
{
    const QByteArray pem = testRsaKey("pass phrase");
    {
        // Without a decryptor nothing checks the key: it is refused and nothing is written.
        bool inForce = true;
        EXPECT_FALSE(AppSettings().setPrivateKey(pem, "pass phrase", true, &inForce));
        EXPECT_FALSE(inForce);
        EXPECT_FALSE(AppSettings().setPrivateKey("any bytes", "", true));
        EXPECT_FALSE(AppSettings().hasPrivateKey());
        EXPECT_FALSE(QFile::exists(PrivateKeyFile::path()));
    }
    FakeMainWindow window;
    EXPECT_FALSE(AppSettings(window.decryptor).hasPrivateKey());
    EXPECT_FALSE(AppSettings(window.decryptor).setPrivateKey(pem, "wrong phrase", false));
    EXPECT_FALSE(AppSettings(window.decryptor).hasPrivateKey()) << "a key that cannot be unlocked is not taken";
    EXPECT_TRUE(AppSettings(window.decryptor).setPrivateKey(pem, "pass phrase", true));
    EXPECT_TRUE(AppSettings(window.decryptor).hasPrivateKey());
    EXPECT_TRUE(QFile::exists(PrivateKeyFile::path()));

    AppSettings(window.decryptor).erasePrivateKey();
    EXPECT_FALSE(AppSettings(window.decryptor).hasPrivateKey());
    EXPECT_FALSE(QFile::exists(PrivateKeyFile::path()));
}

TEST_F(PrivateKeyTest, RefusedKeyIsToldFromAKeyInForceThatCouldNotBeRemembered)
{
    FakeMainWindow window;
    const QByteArray remembered = testRsaKey("kept phrase");
    ASSERT_TRUE(AppSettings(window.decryptor).setPrivateKey(remembered, "kept phrase", true));
    const struct {
        const char *what;
        QByteArray key;
        QString passPhrase;
        bool result;
        bool inForce;
        QByteArray fileKey;
    } cases[] = {
        {"wrong pass phrase", testRsaKey("pass phrase"), "wrong", false, false, remembered},
        {"not a key", "-----BEGIN PUBLIC KEY-----", "", false, false, remembered},
        {"pass phrase too long to remember", testRsaKey(QByteArray()), QString(10001, 'p'), false, true, remembered},
        {"key remembered", testRsaKey(QByteArray()), "", true, true, testRsaKey(QByteArray())},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A decryptor that already holds the remembered key shows whether a refusal kept it.
        ASSERT_EQ(PXRPToolPlateDecryptorSetKey(window.decryptor, remembered.constData(), uint32_t(remembered.size()),
                                               "kept phrase"),
                  1);
        bool inForce = !c.inForce;
        EXPECT_EQ(AppSettings(window.decryptor).setPrivateKey(c.key, c.passPhrase, true, &inForce), c.result);
        EXPECT_EQ(inForce, c.inForce);
        EXPECT_TRUE(AppSettings(window.decryptor).hasPrivateKey());
        QByteArray key;
        QString passPhrase;
        ASSERT_TRUE(AppSettings(window.decryptor).loadPrivateKey(key, passPhrase));
        EXPECT_EQ(key, c.fileKey);
    }
}

} // namespace
