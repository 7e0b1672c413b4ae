// Typed access to the application's settings (the user's and the machine-wide store), the
// start-up password hash and the remembered plate-decryption key.
#include "AppSettings.h"

#include "AppSettingsNotifier.h"
#include "PXRPrivateToolBox.h"
#include "PrivateKeyFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QIODevice>

namespace {

// Only the password key lives in the machine-wide store; every other key here is read from and
// written to the user's store.
const char *const kPassword = "password";
const char *const kWindowGeometry = "GUI/windowGeometry";
const char *const kWindowState = "GUI/windowState";
const char *const kShowSettingsDock = "GUI/showSettingsDock";
const char *const kShowTracesDock = "GUI/showTracesDock";
const char *const kShowDialogDoc = "ShowDialogDoc";
const char *const kLastSensorAddress = "GUI/lastSensorAddress2";
const char *const kLastSensorPort = "GUI/lastSensorPort2";
const char *const kLastSensorPortSSL = "GUI/lastSensorPortSSL";
const char *const kLastSensorOptions = "GUI/lastSensorOptions";
const char *const kLastSensorSecured = "GUI/lastSensorSecured";
const char *const kSecuredConnection = "securedConnection";
const char *const kIgnoreSSLErrors = "ignoreSSLErrors";
const char *const kSplitterRecognitionGroupState = "GUI/splitterRecognitionGroupState";
const char *const kLastSaveRecoDir = "GUI/lastSaveRecoDir";
const char *const kLastVideoFileDir = "GUI/lastVideoFileDir";
const char *const kLastSaveInfosFilePath = "GUI/lastSaveInfosFilePath";
const char *const kClassifFile = "classif_file";
const char *const kExpandedItems = "GUI/expandedItems/";
const char *const kVideoBufferDurationMs = "videoBufferDurationMs";
const char *const kDisplayRecoDurationMs = "displayRecoDurationMs";
const char *const kDisplayVideo = "display/video";
const char *const kDisplayGrid = "display/grid";
const char *const kDisplayCoveringZone = "display/coveringZone";
const char *const kDisplaySlaveVideo = "display/slaveVideo";
const char *const kNoHardwareRendering = "noHardwareRendering";
const char *const kShowDetails = "ShowDetails";

// The keys the dialogs have always had: the class name with a small first letter.
QString dialogGeometryKey(const QString &dialogName)
{
    // Only the first letter is lowered, so "DialogX" gives "GUI/dialogXGeometry". front() needs a
    // non-empty name, which is why both callers return early on an empty one.
    return QStringLiteral("GUI/") + dialogName.front().toLower() + dialogName.mid(1) + QStringLiteral("Geometry");
}

// The constructor keeps the digest of the empty text as the no-password hash, so this one function
// must make both the stored hash and every hash it is checked against.
QByteArray sha1(const QString &text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1);
}

QSettings nativeSettings(QSettings::Scope scope)
{
    // QSettings can be neither copied nor moved; returning it by value works only because C++17
    // builds the returned object in place, in the member or local it initialises. The store is
    // chosen by the organization and application names in force at this call.
    return QSettings(QSettings::NativeFormat, scope, QCoreApplication::organizationName(),
                     QCoreApplication::applicationName());
}

// The native store on Linux keeps text: "true"/"false" and numbers come back as strings.
bool readBool(const QSettings &settings, const char *key, bool fallback)
{
    const QVariant value = settings.value(key);
    // A value already typed as a boolean is taken as it is. Anything else goes through the
    // spellings below: " TRUE " reads true, "yes" gives the fallback, and a missing key (an
    // invalid value, so empty text) gives the fallback too.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed().toLower();
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return fallback;
}

quint32 readUInt(const QSettings &settings, const char *key, quint32 fallback, quint32 largest)
{
    bool ok = false;
    // Every number is read through its text, whatever type the store gave back. Text that does not
    // parse, a missing key, or a value above largest gives the fallback: with largest 0xFFFF a
    // stored port "70000" makes lastSensorPort() read 10001. The cast below cannot truncate, since
    // number is at most largest.
    const qulonglong number = settings.value(key).toString().trimmed().toULongLong(&ok);
    return ok && number <= largest ? quint32(number) : fallback;
}

} // namespace

// Both stores are opened once and kept for the object's life; the decryptor pointer is only kept,
// and nothing here deletes it.
AppSettings::AppSettings(PXRPToolPlateDecryptor *plateDecryptor)
    : m_machine(nativeSettings(QSettings::SystemScope)), m_user(nativeSettings(QSettings::UserScope)),
      m_defaultPasswordHash(sha1(QString())), m_plateDecryptor(plateDecryptor)
{}

QByteArray AppSettings::passwordHash() const
{
    const QVariant value = m_machine.value(kPassword);
    // With no stored hash the default one stands in, so hasPassword() is false and checkPassword()
    // accepts the empty text.
    return value.isValid() ? value.toByteArray() : m_defaultPasswordHash;
}

bool AppSettings::checkPassword(const QString &password) const
{
    return sha1(password) == passwordHash();
}

bool AppSettings::hasPassword() const
{
    // A stored hash equal to the default also counts as no password, so changing the password to
    // empty text turns the password off.
    return passwordHash() != m_defaultPasswordHash;
}

bool AppSettings::changePassword(const QString &oldPassword, const QString &newPassword)
{
    // The old password is checked against m_machine's view before anything is written.
    if (!checkPassword(oldPassword))
        return false;
    // A store of its own, so its status tells about this write alone.
    QSettings machine = nativeSettings(QSettings::SystemScope);
    // An unwritable store fails here with nothing changed.
    if (!machine.isWritable())
        return false;
    // Kept so that a failed write can be undone below.
    const QVariant previous = machine.value(kPassword);
    machine.setValue(kPassword, sha1(newPassword));
    // Flushed at once so that status() reports on this write.
    machine.sync();
    if (machine.status() == QSettings::NoError)
        return true;
    // The process shares one view of the store: put the old hash back so it matches the file.
    if (previous.isValid())
        machine.setValue(kPassword, previous);
    else
        machine.remove(kPassword);
    // The status of this second flush is not checked; the answer is false either way.
    machine.sync();
    return false;
}

bool AppSettings::isMachineWideWritable() const
{
    // Reports on the long-lived store; changePassword() asks its own store again.
    return m_machine.isWritable();
}

QByteArray AppSettings::windowGeometry() const
{
    return m_user.value(kWindowGeometry).toByteArray();
}

void AppSettings::setWindowGeometry(const QByteArray &geometry)
{
    m_user.setValue(kWindowGeometry, geometry);
}

QByteArray AppSettings::windowState() const
{
    return m_user.value(kWindowState).toByteArray();
}

void AppSettings::setWindowState(const QByteArray &state)
{
    m_user.setValue(kWindowState, state);
}

bool AppSettings::showSettingsDock() const
{
    return readBool(m_user, kShowSettingsDock, true);
}

void AppSettings::setShowSettingsDock(bool show)
{
    m_user.setValue(kShowSettingsDock, show);
}

bool AppSettings::showTracesDock() const
{
    return readBool(m_user, kShowTracesDock, false);
}

void AppSettings::setShowTracesDock(bool show)
{
    m_user.setValue(kShowTracesDock, show);
}

bool AppSettings::showDialogDoc() const
{
    return readBool(m_user, kShowDialogDoc, true);
}

void AppSettings::setShowDialogDoc(bool show)
{
    m_user.setValue(kShowDialogDoc, show);
}

QString AppSettings::lastSensorAddress() const
{
    return m_user.value(kLastSensorAddress).toString();
}

quint16 AppSettings::lastSensorPort() const
{
    // Unreadable text or a value above 65535 gives 10001.
    return quint16(readUInt(m_user, kLastSensorPort, 10001, 0xFFFF));
}

quint16 AppSettings::lastSensorPortSSL() const
{
    // Same rule as lastSensorPort(), with 12001 as the fallback.
    return quint16(readUInt(m_user, kLastSensorPortSSL, 12001, 0xFFFF));
}

QString AppSettings::lastSensorOptions() const
{
    return m_user.value(kLastSensorOptions).toString();
}

void AppSettings::setLastSensor(const QString &address, quint16 port, quint16 portSSL, const QString &options)
{
    m_user.setValue(kLastSensorAddress, address);
    m_user.setValue(kLastSensorPort, port);
    m_user.setValue(kLastSensorOptions, options);
    m_user.setValue(kLastSensorPortSSL, portSSL);
}

void AppSettings::setLastSensorSecured(bool secured)
{
    m_user.setValue(kLastSensorSecured, secured);
}

bool AppSettings::securedConnection() const
{
    return readBool(m_user, kSecuredConnection, false);
}

void AppSettings::setSecuredConnection(bool secured)
{
    m_user.setValue(kSecuredConnection, secured);
}

bool AppSettings::ignoreSSLErrors() const
{
    return readBool(m_user, kIgnoreSSLErrors, false);
}

void AppSettings::setIgnoreSSLErrors(bool ignore)
{
    m_user.setValue(kIgnoreSSLErrors, ignore);
}

QByteArray AppSettings::dialogGeometry(const QString &dialogName) const
{
    // Checked here because dialogGeometryKey() reads the first character, which an empty name does
    // not have; an empty array comes back.
    if (dialogName.isEmpty())
        return {};
    return m_user.value(dialogGeometryKey(dialogName)).toByteArray();
}

void AppSettings::setDialogGeometry(const QString &dialogName, const QByteArray &geometry)
{
    if (!dialogName.isEmpty())
        m_user.setValue(dialogGeometryKey(dialogName), geometry);
}

QByteArray AppSettings::splitterRecognitionGroupState() const
{
    return m_user.value(kSplitterRecognitionGroupState).toByteArray();
}

void AppSettings::setSplitterRecognitionGroupState(const QByteArray &state)
{
    m_user.setValue(kSplitterRecognitionGroupState, state);
}

QString AppSettings::lastSaveRecoDir() const
{
    return m_user.value(kLastSaveRecoDir).toString();
}

void AppSettings::setLastSaveRecoDir(const QString &dir)
{
    m_user.setValue(kLastSaveRecoDir, dir);
}

QString AppSettings::lastVideoFileDir() const
{
    return m_user.value(kLastVideoFileDir).toString();
}

void AppSettings::setLastVideoFileDir(const QString &dir)
{
    m_user.setValue(kLastVideoFileDir, dir);
}

void AppSettings::setLastSaveInfosFilePath(const QString &path)
{
    m_user.setValue(kLastSaveInfosFilePath, path);
}

QString AppSettings::classifFile() const
{
    return m_user.value(kClassifFile).toString();
}

void AppSettings::setClassifFile(const QString &path)
{
    m_user.setValue(kClassifFile, path);
}

QHash<QString, bool> AppSettings::expandedItems(const QString &treeName) const
{
    QHash<QString, bool> items;
    if (treeName.isEmpty())
        return items;
    // The hash is kept as QDataStream bytes under "GUI/expandedItems/" plus the tree name, so a
    // tree "settings" reads "GUI/expandedItems/settings". A missing key gives empty bytes, and
    // reading a hash from them fails.
    QDataStream stream(m_user.value(kExpandedItems + treeName).toByteArray());
    stream >> items;
    // A failed or partial read returns an empty hash, not the items read before the failure.
    if (stream.status() != QDataStream::Ok)
        items.clear();
    return items;
}

void AppSettings::setExpandedItems(const QString &treeName, const QHash<QString, bool> &items)
{
    if (treeName.isEmpty())
        return;
    QByteArray bytes;
    // Written with the stream's default version, the same one the reader above uses.
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << items;
    m_user.setValue(kExpandedItems + treeName, bytes);
}

quint32 AppSettings::videoBufferDurationMs() const
{
    // Any value that fits in 32 bits is taken; "5000000000", text that is not a number, or a
    // missing key gives 60000.
    return readUInt(m_user, kVideoBufferDurationMs, 60000, 0xFFFFFFFF);
}

void AppSettings::setVideoBufferDurationMs(quint32 durationMs)
{
    // The store is written before the signal goes out, so a receiver that reads the setting back
    // at once finds the new value.
    m_user.setValue(kVideoBufferDurationMs, durationMs);
    emit AppSettingsNotifier::instance()->videoBufferDurationChanged(durationMs);
}

quint32 AppSettings::displayRecoDurationMs() const
{
    // Same rule as videoBufferDurationMs(), with 30000 as the fallback.
    return readUInt(m_user, kDisplayRecoDurationMs, 30000, 0xFFFFFFFF);
}

bool AppSettings::displayVideo() const
{
    return readBool(m_user, kDisplayVideo, true);
}

void AppSettings::setDisplayVideo(bool display)
{
    m_user.setValue(kDisplayVideo, display);
    // As in setVideoBufferDurationMs(), the store is written before the notifier emits.
    emit AppSettingsNotifier::instance()->displayVideoChanged(display);
}

bool AppSettings::displayGrid() const
{
    return readBool(m_user, kDisplayGrid, false);
}

void AppSettings::setDisplayGrid(bool display)
{
    m_user.setValue(kDisplayGrid, display);
}

bool AppSettings::displayCoveringZone() const
{
    return readBool(m_user, kDisplayCoveringZone, false);
}

void AppSettings::setDisplayCoveringZone(bool display)
{
    m_user.setValue(kDisplayCoveringZone, display);
}

bool AppSettings::displaySlaveVideo() const
{
    return readBool(m_user, kDisplaySlaveVideo, true);
}

void AppSettings::setDisplaySlaveVideo(bool display)
{
    m_user.setValue(kDisplaySlaveVideo, display);
}

bool AppSettings::noHardwareRendering() const
{
    return readBool(m_user, kNoHardwareRendering, false);
}

void AppSettings::setNoHardwareRendering(bool disabled)
{
    m_user.setValue(kNoHardwareRendering, disabled);
}

void AppSettings::setShowDetails(bool show)
{
    m_user.setValue(kShowDetails, show);
}

QString AppSettings::privateKeyFilePath() const
{
    return PrivateKeyFile::path();
}

bool AppSettings::setPrivateKey(const QByteArray &key, const QString &passPhrase, bool remember, bool *keyInForce)
{
    // The pass phrase goes as UTF-8 both to the decryptor and into the file, and loadPrivateKey()
    // decodes it from UTF-8 again. A QByteArray's constData() ends with a NUL, so the decryptor
    // gets a C string for the phrase.
    const QByteArray phrase = passPhrase.toUtf8();
    // Without a decryptor nothing can tell a key from any bytes: such a key is not remembered,
    // or the next start would restore bytes that were never checked.
    const bool taken =
        m_plateDecryptor != nullptr &&
        PXRPToolPlateDecryptorSetKey(m_plateDecryptor, key.constData(), uint32_t(key.size()), phrase.constData()) == 1;
    // keyInForce is written before any early return, so the caller learns the outcome either way.
    if (keyInForce != nullptr)
        *keyInForce = taken;
    // A refused key must not replace the one the next start restores.
    if (!taken)
        return false;
    // Once the key is taken, a key not to be remembered succeeds at once; one to be remembered
    // succeeds only if the file was written.
    return !remember || PrivateKeyFile::write(privateKeyFilePath(), key, phrase);
}

bool AppSettings::loadPrivateKey(QByteArray &key, QString &passPhrase)
{
    // Only reads the file: the key is not handed to the decryptor here, and passPhrase is left as
    // it was when the read fails.
    QByteArray phrase;
    if (!PrivateKeyFile::read(privateKeyFilePath(), key, phrase))
        return false;
    passPhrase = QString::fromUtf8(phrase);
    return true;
}

void AppSettings::erasePrivateKey()
{
    // The decryptor is cleared with a null key of size zero. The file is removed even when there
    // is no decryptor, and a failed removal is not reported.
    if (m_plateDecryptor != nullptr)
        PXRPToolPlateDecryptorSetKey(m_plateDecryptor, nullptr, 0, nullptr);
    QFile::remove(privateKeyFilePath());
}

bool AppSettings::hasPrivateKey() const
{
    // Tells whether the decryptor holds a key now, not whether one is remembered in the file.
    return m_plateDecryptor != nullptr && PXRPToolPlateDecryptorHasKey(m_plateDecryptor) == 1;
}

namespace {

const char *securityKey(AppSettings::SecurityPath which)
{
    using P = AppSettings::SecurityPath;
    // Each member maps to its own fixed key; the Dot1x members use keys spelled with "8021X".
    switch (which) {
    case P::LastPFXUsed: return "Security/LastPFXUsed";
    case P::LastCertFileUsed: return "Security/LastCertFileUsed";
    case P::LastPrivateFileUsed: return "Security/LastPrivateFileUsed";
    case P::LastAuthorityFileUsed: return "Security/LastAuthorityFileUsed";
    case P::Dot1xLastPFXUsed: return "Security/8021XLastPFXUsed";
    case P::Dot1xLastCertFileUsed: return "Security/8021XLastCertFileUsed";
    case P::Dot1xLastPrivateFileUsed: return "Security/8021XLastPrivateFileUsed";
    case P::Dot1xLastAuthorityFileUsed: return "Security/8021XLastAuthorityFileUsed";
    case P::LastRSAKeyPath: return "Security/LastRSAKeyPath";
    case P::LastRSAPrivateKeyPath: return "Security/LastRSAPrivateKeyPath";
    case P::LastSavedFile: return "Security/LastSavedFile";
    case P::Dot1xLastSavedFile: return "Security/8021XLastSavedFile";
    }
    // Reached only by a value that names no member, such as one cast from an integer; all such
    // values share this key.
    return "Security/unknown";
}

} // namespace

QString AppSettings::securityPath(SecurityPath which) const
{
    // A path never saved reads as empty text.
    return m_user.value(securityKey(which)).toString();
}

void AppSettings::setSecurityPath(SecurityPath which, const QString &path)
{
    m_user.setValue(securityKey(which), path);
}
