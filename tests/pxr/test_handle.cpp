// The connection handle: creation, bind options and their errors, plain and TLS binds with
// the TLS-failure callback, client certificates, state reports and the legacy hand-over.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "ConnectionTestSupport.h"
#include "HostileFiles.h"
#include "TlsIdentity.h"

using fybsim::Element;
using fybsim::FybSensor;
using fybsim::Role;

namespace {

// Option string, the error it must cause, and, when it binds, the ports the handle must end with.
struct OptionCase {
    const char *pcszOptions;
    const char *pcszError; // null: the bind succeeds
    uint16_t u16CommandPort;
    uint16_t u16TimePort;
};

// Builds an item of exactly szLength characters: commandPort=, zeros, then 5, so 128 gives 12 +
// 115 + 1 characters and the value still parses as 5; szLength must be at least 13.
std::string longItem(size_t szLength)
{
    std::string item = "commandPort=";
    item += std::string(szLength - item.size() - 1, '0');
    return item + "5";
}

// 128 characters is refused as too long while 127 binds with port 5, placing the item limit at
// 127.
const std::string kItemTooLong = longItem(128);
const std::string kLongestItem = longItem(127);
// An unbind that looks at its stop flag returns in a fraction of this; one that waits for
// the sensor takes its 10 s or more. The room is for a loaded machine.
constexpr auto kPromptUnbind = 5000ms;

class BindOptions : public ConnectionTest, public ::testing::WithParamInterface<OptionCase>
{};

} // namespace

// Runs without a fixture, so PXRCreate is called with nothing set up before it.
TEST(HandleCreation, CreateBeforeTheLibraryStartsGivesNull)
{
    EXPECT_EQ(PXRCreate(), nullptr);
}

TEST_P(BindOptions, AreAppliedOrRefusedWithTheirReason)
{
    const OptionCase &c = GetParam();
    FybSensor sensor;
    int bBound = bindTo(sensor, c.pcszOptions);
    // On success only the parsed ports are checked.
    if (!c.pcszError) {
        ASSERT_EQ(bBound, 1) << PXRGetLastError(pxr);
        EXPECT_EQ(pxr->u16CommandPort, c.u16CommandPort);
        EXPECT_EQ(pxr->u16TimePort, c.u16TimePort);
        return;
    }
    EXPECT_EQ(bBound, 0);
    EXPECT_STREQ(PXRGetLastError(pxr), c.pcszError);
    // Nothing of the failed bind is left: the handle is unbound and binds again.
    EXPECT_EQ(PXRGetAddress(pxr), nullptr);
    EXPECT_EQ(pxr->psThreadAsynchronous, nullptr);
    EXPECT_EQ(pxr->psSendBufferPool, nullptr);
    EXPECT_EQ(bindTo(sensor), 1);
    EXPECT_TRUE(waitConnected());
}

// Null options keep the defaults 11011 and 10000, a trailing or doubled semicolon adds no item,
// and booleans are accepted as 1 or true. Port values are checked whole against 1 to 65535, so
// 65535 binds while 65536, a 32-bit maximum, a sign, a letter, nothing and 0 are each refused
// quoting the text as written.
INSTANTIATE_TEST_SUITE_P(
    Handle, BindOptions,
    ::testing::Values(
        OptionCase{"commandPort=12000;timePort=12001", nullptr, 12000, 12001},
        OptionCase{"timePort=10000;", nullptr, 11011, 10000}, OptionCase{";;commandPortX=5", nullptr, 5, 10000},
        OptionCase{nullptr, nullptr, 11011, 10000},
        OptionCase{"commandPort", "Invalid option : can not found '=' in 'commandPort'", 0, 0},
        OptionCase{"timePort=1;foo=1", "Unknown option : 'foo=1'", 0, 0},
        OptionCase{"disableSynchronousConnection=1;disableAsynchronousConnection=true",
                   "The synchronous and asynchronous connections are both disabled : nothing will be done!", 0, 0},
        OptionCase{kItemTooLong.c_str(), "Option item is too long", 0, 0},
        OptionCase{kLongestItem.c_str(), nullptr, 5, 10000}, OptionCase{"timePort=65535", nullptr, 11011, 65535},
        // A port is never cut to 16 bits nor read from a number's first digits.
        OptionCase{"commandPort=4294967295",
                   "Invalid option : '4294967295' is not a port from 1 to 65535 for 'commandPort'", 0, 0},
        OptionCase{"timePort=65536", "Invalid option : '65536' is not a port from 1 to 65535 for 'timePort'", 0, 0},
        OptionCase{"commandPort=-1", "Invalid option : '-1' is not a port from 1 to 65535 for 'commandPort'", 0, 0},
        OptionCase{"commandPort=12x", "Invalid option : '12x' is not a port from 1 to 65535 for 'commandPort'", 0, 0},
        OptionCase{"timePort=", "Invalid option : '' is not a port from 1 to 65535 for 'timePort'", 0, 0},
        OptionCase{"timePort=0", "Invalid option : '0' is not a port from 1 to 65535 for 'timePort'", 0, 0}),
    // The case's number keeps apart the two long items, which begin alike.
    [](const auto &info) {
        // gtest names may hold only letters, digits and underscores, so other characters become _
        // and only the first 40 option characters are used.
        std::string name = std::to_string(info.index) + "_";
        const std::string options = info.param.pcszOptions ? info.param.pcszOptions : "NoOptions";
        for (char c : options.substr(0, 40))
            name += isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(ConnectionTest, OptionsAreTracedWithTheirValues)
{
    FybSensor sensor;
    ASSERT_EQ(bindTo(sensor, "commandPort=12000;disableSynchronousConnection=true"), 1);
    // Each option is traced at level 5 with its raw text; the bind trace is matched only by its
    // start.
    EXPECT_TRUE(traced("5 [PXR]Option 'commandPort' = '12000'"));
    EXPECT_TRUE(traced("5 [PXR]Option 'disableSynchronousConnection' = 'true'"));
    EXPECT_TRUE(traced("5 [PXR]Binds to server: 127.0.0.1:"));
}

TEST_F(ConnectionTest, BindConnectsBothConnectionsWithHelloModeAndSubscription)
{
    FybSensor sensor;
    // Marks taken before binding so the waits below look only at what this bind causes.
    const FybSensor::Mark since = sensor.mark();
    const Mark start = mark();
    ASSERT_EQ(bindTo(sensor), 1);
    EXPECT_STREQ(PXRGetAddress(pxr), "127.0.0.1");
    EXPECT_EQ(PXRGetPort(pxr), sensor.port());
    EXPECT_EQ(PXRGetSSL(pxr), 0);
    EXPECT_EQ(PXRWaitForConnection(pxr, 5000), 1);
    EXPECT_EQ(PXRGetConnectionState(pxr), 1);
    EXPECT_STREQ(PXRGetDetectedProtocol(pxr), "FYB");
    // The subscription is awaited on the asynchronous connection; its record gives the connection
    // to look up below.
    ASSERT_TRUE(sensor.waitForConnections(since, Role::Synchronous, 1, 5s));
    auto subscription = sensor.waitForRoot(since, "setEnableStreams", 5s, 0, Role::Asynchronous);
    ASSERT_TRUE(subscription);
    // The asynchronous connection gets its mode first, then the stored subscription.
    std::vector<fybsim::Received> seen = sensor.received();
    // The first message recorded on that connection must be the mode; break stops after it.
    for (const fybsim::Received &r : seen) {
        if (r.connection == subscription->connection) {
            EXPECT_EQ(r.rootName(), "setConnectionMode");
            EXPECT_EQ(*r.attribute("connection"), "asynchronous");
            break;
        }
    }
    ASSERT_TRUE(waitReports(start, 1));
    EXPECT_EQ(reports(start)[0].bConnected, 1);
    // Each trace starts with its level number; these come from both connections and the
    // asynchronous task.
    EXPECT_TRUE(traced("5 [PXR]Equipment protocol: 2"));
    EXPECT_TRUE(traced("5 [PXR]Equipment type: FybSim"));
    EXPECT_TRUE(traced("7 [taskAsynchronous]Algorithms on camera 0:"));
    EXPECT_TRUE(traced("7 [taskAsynchronous]    anpr"));
    EXPECT_TRUE(traced("5 [PXR]async: Socket connected"));
    EXPECT_TRUE(traced("6 [PXR]sync: PXR_connectToSocket finished"));
}

TEST_F(ConnectionTest, ProtocolIsUnknownUntilTheFirstBytesArrive)
{
    FybSensor sensor;
    // An empty hello leaves the connection open with nothing sent, so the protocol stays Unknown;
    // a null handle reports Unknown as well.
    sensor.setHello("");
    ASSERT_EQ(bindTo(sensor), 1);
    ASSERT_TRUE(sensor.waitForOpenCount(Role::Unknown, 1, 5s));
    EXPECT_STREQ(PXRGetDetectedProtocol(pxr), "Unknown");
    EXPECT_STREQ(PXRGetDetectedProtocol(nullptr), "Unknown");
    // Sending the hello later on that connection switches the protocol to FYB, polled since it
    // happens on another thread.
    sensor.push(fybsim::wireOf(FybSensor::helloMessage()), {}, Role::Unknown);
    EXPECT_TRUE(waitFor(5s, [&] { return std::string(PXRGetDetectedProtocol(pxr)) == "FYB"; }));
}

TEST_F(ConnectionTest, RebindingABoundHandleUnbindsItFirst)
{
    FybSensor first, second;
    const Mark bound = mark();
    ASSERT_EQ(bindTo(first), 1);
    ASSERT_TRUE(waitReports(bound, 1));
    const Mark rebind = mark();
    // Binding a bound handle reports a disconnection and then the new connection, and the first
    // sensor ends with no connection open.
    ASSERT_EQ(bindTo(second), 1);
    ASSERT_TRUE(waitReports(rebind, 2));
    std::vector<StateReport> seen = reports(rebind);
    EXPECT_EQ(seen[0].bConnected, 0);
    EXPECT_EQ(seen[1].bConnected, 1);
    EXPECT_TRUE(first.waitForOpenCount(Role::Unknown, 0, 5s));
    EXPECT_EQ(PXRGetPort(pxr), second.port());
}

TEST_F(ConnectionTest, StateFollowsTheOnlyEnabledConnection)
{
    FybSensor sensor;
    const Mark start = mark();
    // With the synchronous connection disabled the sensor sees none, and requests fail with the
    // mode error.
    ASSERT_EQ(bindTo(sensor, "disableSynchronousConnection=1"), 1);
    ASSERT_TRUE(waitReports(start, 1));
    EXPECT_EQ(sensor.connectionCount(Role::Synchronous), 0u);
    PXRMsg *psRequest = makeMessage("getXSD");
    EXPECT_EQ(PXRSendRequest(pxr, psRequest, 1000), nullptr);
    EXPECT_STREQ(PXRGetLastError(pxr), "Synchronous mode is not enabled");
    ASSERT_TRUE(sensor.waitForConnections({}, Role::Asynchronous, 1, 5s));
    const Mark drop = mark();
    // Dropping the only enabled connection reports it lost and then back, so the state follows
    // that connection alone.
    sensor.dropConnections(Role::Asynchronous);
    ASSERT_TRUE(waitReports(drop, 2));
    EXPECT_EQ(reports(drop)[0].bConnected, 0);
    EXPECT_EQ(reports(drop)[1].bConnected, 1);
    PXRMsgDestroy(psRequest);

    // The other way round: asynchronous sends are refused while the synchronous connection
    // connects.
    ASSERT_EQ(bindTo(sensor, "disableAsynchronousConnection=1"), 1);
    ASSERT_TRUE(waitConnected());
    PXRMsg *psStreams = makeMessage("setEnableStreams", {"traces", "1"});
    EXPECT_EQ(PXRSendAsynchronousMessage(pxr, psStreams), 0);
    EXPECT_STREQ(PXRGetLastError(pxr), "Asynchronous mode is not enabled");
    PXRMsgDestroy(psStreams);
}

TEST_F(ConnectionTest, UnbindReturnsPromptlyWhileThreadsWaitOnASilentSensor)
{
    PXR_resetTiming(); // the long waits of a real sensor
    FybSensor sensor;
    // The silent sensor keeps both threads waiting, with real timing restored.
    sensor.setHello("");
    ASSERT_EQ(bindTo(sensor), 1);
    ASSERT_TRUE(sensor.waitForOpenCount(Role::Unknown, 1, 5s));
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PXRUnbind(pxr), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kPromptUnbind);
    EXPECT_TRUE(traced("7 [PXR]ThreadAsynchronous finished"));
    EXPECT_TRUE(traced("5 [PXR]Unbind done"));
}

TEST_F(ConnectionTest, UnbindEndsARequestWaitingForAnAnswerThatNeverComes)
{
    PXR_resetTiming();
    FybSensor sensor;
    sensor.setDefaultReply(fybsim::Reply::never());
    ASSERT_EQ(bindTo(sensor), 1);
    ASSERT_TRUE(waitConnected());
    const FybSensor::Mark since = sensor.mark();
    // A non-null starting value, so the check after the join sees what the request returned.
    PXRMsg *psAnswer = reinterpret_cast<PXRMsg *>(1);
    std::thread requester([&] {
        PXRMsg *psRequest = makeMessage("getConfig");
        // The 300 s timeout is far beyond kPromptUnbind, so a prompt return can only come from the
        // unbind.
        psAnswer = PXRSendRequest(pxr, psRequest, 300000);
        PXRMsgDestroy(psRequest);
    });
    // Unbinding starts only once the sensor has the request, so the thread is by then waiting for
    // its answer.
    ASSERT_TRUE(sensor.waitForRoot(since, "getConfig", 5s));
    auto start = std::chrono::steady_clock::now();
    PXRUnbind(pxr);
    requester.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, kPromptUnbind);
    EXPECT_EQ(psAnswer, nullptr);
    EXPECT_STREQ(PXRGetLastError(pxr), "Not connected");
}

// ---- TLS ----

namespace {

class BindTlsTest : public ConnectionTest
{
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        // A fresh self-signed identity for each test; the sensor presents it and nothing trusts it
        // unless a test writes it out.
        identity = fybsim::TlsIdentity::selfSigned();
        // Folder named by the process id inside gtest's temp dir; write puts test files there and
        // TearDown removes it.
        folder = ::testing::TempDir() + "pxrtls" + std::to_string(::getpid());
        std::string command = "mkdir -p " + folder;
        ASSERT_EQ(std::system(command.c_str()), 0);
        // No trust but what a test names.
        setenv("SSL_CERT_FILE", (folder + "/none.pem").c_str(), 1);
        setenv("SSL_CERT_DIR", (folder + "/nodir").c_str(), 1);
        setenv("XDG_DATA_HOME", (folder + "/nodata").c_str(), 1);
    }
    void TearDown() override
    {
        ConnectionTest::TearDown();
        std::string command = "rm -rf " + folder;
        std::system(command.c_str());
    }
    // Writes text byte for byte into the folder and returns the path; the stream closes at the end
    // of the statement.
    std::string write(const std::string &name, const std::string &text)
    {
        std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    fybsim::TlsIdentity identity;
    std::string folder;
};

} // namespace

TEST_F(BindTlsTest, RefusedHandshakeIsReportedAndRetriedAtOnceWhenTheMaskChanges)
{
    FybSensor sensor(identity);
    // On a failed report carrying SSL errors the callback ignores all of them, from inside the
    // report.
    onReport = [&](const StateReport &report) {
        if (!report.bConnected && report.u32SslErrors)
            PXRSetIgnoreSSLErrors(pxr, PXR_SSL_ERROR_ALL);
    };
    const Mark start = mark();
    // The third argument binds with TLS, as PXRGetSSL confirms.
    ASSERT_EQ(bindTo(sensor, nullptr, true), 1);
    EXPECT_EQ(PXRGetSSL(pxr), 1);
    ASSERT_TRUE(waitReports(start, 2));
    std::vector<StateReport> seen = reports(start);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].bConnected, 0);
    // The first report is the refusal, untrusted since no store holds the sensor's certificate;
    // the last is the connection made after the mask changed.
    EXPECT_TRUE(seen[0].u32SslErrors & PXR_SSL_ERROR_UNTRUSTED);
    EXPECT_EQ(seen.back().bConnected, 1);
    EXPECT_EQ(PXRGetIgnoreSSLErrors(pxr), PXR_SSL_ERROR_ALL);
    // Ignored errors are still recorded: UNTRUSTED stays in the handle's errors.
    EXPECT_TRUE(PXRGetSSLErrors(pxr) & PXR_SSL_ERROR_UNTRUSTED);
    EXPECT_TRUE(traced("[PXR]async: SSL connection failed : SSL errors=") ||
                traced("[PXR]sync: SSL connection failed : SSL errors="));
    // The mask changed during the callback: no pause before the next attempt.
    EXPECT_EQ(traceCount("SSL connection failed"), 1u);
}

TEST_F(BindTlsTest, RefusedHandshakeIsRetriedAfterItsPauseWhileTheMaskStays)
{
    FybSensor sensor(identity);
    const Mark start = mark();
    ASSERT_EQ(bindTo(sensor, nullptr, true), 1);
    // Three failures traced within 5 s, each after its pause, with the state still disconnected.
    ASSERT_TRUE(waitTrace(start, "SSL connection failed", 5s, 3));
    EXPECT_EQ(PXRGetConnectionState(pxr), 0);
    std::vector<StateReport> seen = reports(start);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].bConnected, 0);
}

TEST_F(BindTlsTest, TrustedCertificateConnectsWithOnlyTheMissingRevocationListIgnored)
{
    // Only the sensor's own certificate is trusted; the missing revocation list is then the only
    // error, it is ignored, and the handle reports exactly that error.
    setenv("SSL_CERT_FILE", write("trusted.pem", identity.certificatePem).c_str(), 1);
    FybSensor sensor(identity);
    PXRSetIgnoreSSLErrors(pxr, PXR_SSL_ERROR_NO_CRL);
    ASSERT_EQ(bindTo(sensor, nullptr, true), 1);
    ASSERT_TRUE(waitConnected());
    EXPECT_EQ(PXRGetSSLErrors(pxr), PXR_SSL_ERROR_NO_CRL);
    PXRMsg *psRequest = makeMessage("getConfig");
    PXRMsg *psAnswer = PXRSendRequest(pxr, psRequest, 5000);
    EXPECT_EQ(rootName(psAnswer), "answer");
    PXRMsgDestroy(psAnswer);
    PXRMsgDestroy(psRequest);
}

TEST_F(BindTlsTest, ClientCertificateIsPresentedToTheSensor)
{
    fybsim::TlsIdentity client = fybsim::TlsIdentity::selfSigned("client");
    // Padded to the largest file accepted.
    std::string certificate = client.certificatePem;
    // Newlines fill the file to exactly PXR_CERTIFICATE_FILE_MAX bytes, which must still be
    // accepted.
    certificate += std::string(PXR_CERTIFICATE_FILE_MAX - certificate.size(), '\n');
    ASSERT_EQ(PXRUseClientCertificateFile(pxr, write("c.pem", certificate).c_str(),
                                          write("k.pem", client.privateKeyPem).c_str()),
              1)
        << PXRGetLastError(pxr);
    FybSensor sensor(identity, true);
    // The sensor's certificate is untrusted here, so every error is ignored to let the handshake
    // finish.
    PXRSetIgnoreSSLErrors(pxr, PXR_SSL_ERROR_ALL);
    ASSERT_EQ(bindTo(sensor, nullptr, true), 1);
    ASSERT_TRUE(waitConnected());
    std::vector<std::string> presented = sensor.clientCertificates();
    ASSERT_FALSE(presented.empty());
    // The first certificate the sensor saw must equal the client's PEM text without the padding.
    EXPECT_EQ(presented[0], client.certificatePem);
}

TEST_F(BindTlsTest, ClientCertificatePathThatIsNoFileIsRefusedWithoutWaiting)
{
    fybsim::TlsIdentity client = fybsim::TlsIdentity::selfSigned("client");
    const std::string cert = write("c.pem", client.certificatePem);
    const std::string key = write("k.pem", client.privateKeyPem);
    hostilefiles::Folder files(PXR_CERTIFICATE_FILE_MAX);
    // Each refused entry is tried as certificate with a good key and as key with a good
    // certificate, so each error names the bad file.
    for (const hostilefiles::Entry &entry : files.refused()) {
        SCOPED_TRACE(entry.name);
        hostilefiles::Watchdog watchdog(std::chrono::seconds(20), entry.name);
        EXPECT_EQ(PXRUseClientCertificateFile(pxr, entry.path.c_str(), key.c_str()), 0);
        EXPECT_STREQ(PXRGetLastError(pxr), "Unable to open Cert file");
        EXPECT_EQ(PXRUseClientCertificateFile(pxr, cert.c_str(), entry.path.c_str()), 0);
        EXPECT_STREQ(PXRGetLastError(pxr), "Unable to open Key file");
    }
    // No refused path leaves a certificate on the handle.
    EXPECT_EQ(pxr->psClientCert, nullptr);
}

TEST_F(BindTlsTest, ClientCertificateFailuresLeaveNoCertificate)
{
    fybsim::TlsIdentity client = fybsim::TlsIdentity::selfSigned("client");
    std::string cert = write("c.pem", client.certificatePem);
    std::string key = write("k.pem", client.privateKeyPem);
    // One byte over PXR_CERTIFICATE_FILE_MAX, refused as either file.
    std::string tooBig =
        write("big.pem",
              client.certificatePem + std::string(PXR_CERTIFICATE_FILE_MAX + 1 - client.certificatePem.size(), '\n'));
    // A key file given as certificate fails to load as a certificate, a certificate given as key
    // fails as a key, and a null key fails as a key.
    struct Case {
        const char *pcszCert;
        const char *pcszKey;
        const char *pcszError;
    } cases[] = {
        {tooBig.c_str(), key.c_str(), "Cert file is too big"},
        {cert.c_str(), tooBig.c_str(), "Key file is too big"},
        {"/nonexistent/c.pem", key.c_str(), "Unable to open Cert file"},
        {cert.c_str(), "/nonexistent/k.pem", "Unable to open Key file"},
        {key.c_str(), key.c_str(), "Unable to load Certificate"},
        {cert.c_str(), cert.c_str(), "Unable to load private Key"},
        {cert.c_str(), nullptr, "Unable to load private Key"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PXRUseClientCertificateFile(pxr, c.pcszCert, c.pcszKey), 0) << c.pcszError;
        EXPECT_STREQ(PXRGetLastError(pxr), c.pcszError);
    }
    // The in-memory form with no key fails the same way.
    EXPECT_EQ(
        PXRUseClientCertificate(pxr, client.certificatePem.c_str(), uint32_t(client.certificatePem.size()), nullptr, 0),
        0);
    EXPECT_STREQ(PXRGetLastError(pxr), "Unable to load private Key");
    // After every failure the handle holds neither certificate nor key.
    EXPECT_EQ(pxr->psClientCert, nullptr);
    EXPECT_EQ(pxr->psClientKey, nullptr);
    EXPECT_EQ(PXRUseClientCertificate(pxr, client.certificatePem.c_str(), uint32_t(client.certificatePem.size()),
                                      client.privateKeyPem.c_str(), uint32_t(client.privateKeyPem.size())),
              1);
    // A success clears the last error to empty text.
    EXPECT_STREQ(PXRGetLastError(pxr), "");
}

// ---- legacy hand-over ----

namespace {

// State the bridge functions share with the test, read and written under mutex since the calls
// come from the handle's threads as well as the test's.
struct FakeBridge {
    std::mutex mutex;
    int iCreated = 0, iReleased = 0, iAsynchronous = 0, iRequests = 0;
    PXR *psCreatedFor = nullptr;
    // Set by fakeCreate: 1 when another thread could not take the protocol-test mutex at that
    // moment.
    int bProtocolLocked = 0;
};
// The bridge functions take no user data, so they reach the current FakeBridge through this
// pointer, set by the test for its duration.
FakeBridge *g_psFake = nullptr;
// Its address is stored as psBridge so the handle sees a non-null bridge record; the fake
// functions never read it.
int g_iFakeRecord = 0;

// Counts the creation, records the handle, probes the protocol lock, then publishes the bridge
// record and reports the connection up.
int fakeCreate(PXR *psPxr)
{
    std::lock_guard lock(g_psFake->mutex);
    g_psFake->iCreated++;
    g_psFake->psCreatedFor = psPxr;
    // Called under the protocol-test mutex: another thread cannot take it now.
    std::thread probe([&] {
        int bTaken = SA_LockMutexTimeout(psPxr->hMutexTestProtocol, 0) == SA_OK;
        if (bTaken)
            SA_UnlockMutex(psPxr->hMutexTestProtocol);
        g_psFake->bProtocolLocked = !bTaken;
    });
    // Joined before returning, so the lambda's references stay valid.
    probe.join();
    // Release store, so a thread reading psBridge with acquire also sees everything written before
    // it.
    __atomic_store_n(&psPxr->psBridge, reinterpret_cast<PXRLT *>(&g_iFakeRecord), __ATOMIC_RELEASE);
    PXR_setConnectionState(psPxr, 1, 1);
    return 1;
}
// Undoes fakeCreate: clears the bridge record and reports the connection down.
int fakeRelease(PXR *psPxr)
{
    std::lock_guard lock(g_psFake->mutex);
    g_psFake->iReleased++;
    psPxr->psBridge = nullptr;
    PXR_setConnectionState(psPxr, 0, 0);
    return 1;
}
// Returns the running count, so the first call returns 1, the value the test expects as success.
int fakeAsynchronous(PXR *, PXRMsg *)
{
    std::lock_guard lock(g_psFake->mutex);
    return ++g_psFake->iAsynchronous;
}
// Counts the request and hands back a fresh answer for the caller to destroy.
PXRMsg *fakeRequest(PXR *, PXRMsg *, uint32_t)
{
    std::lock_guard lock(g_psFake->mutex);
    g_psFake->iRequests++;
    return makeMessage("answer", {"status", "ok"});
}
// Functions in the order of PXR_LegacyBridge's members: create, release, asynchronous send,
// request.
const PXR_LegacyBridge kFakeBridge = {&fakeCreate, &fakeRelease, &fakeAsynchronous, &fakeRequest};

class LegacyTest : public ConnectionTest
{
protected:
    // Binds to a sensor whose first bytes are of the legacy family; both threads end.
    void bindToLegacySensor(FybSensor &sensor)
    {
        // The sensor opens with legacy bytes; both threads trace their end once the protocol is
        // taken as KGV.
        sensor.setHello(FybSensor::legacyBytes());
        const Mark start = mark();
        ASSERT_EQ(bindTo(sensor), 1);
        ASSERT_TRUE(waitTrace(start, "End of asynchronous thread"));
        ASSERT_TRUE(waitTrace(start, "End of synchronous thread"));
        EXPECT_STREQ(PXRGetDetectedProtocol(pxr), "KGV");
    }
};

} // namespace

TEST_F(LegacyTest, SensorIsDetectedAndHandedToTheBridge)
{
    FakeBridge fake;
    // Set before the bridge is installed, since fakeCreate runs during the bind.
    g_psFake = &fake;
    PXR_setLegacyBridge(&kFakeBridge);
    FybSensor sensor;
    bindToLegacySensor(sensor);
    EXPECT_TRUE(traced("6 [PXR]async: Protocol KGV needs to be used, switching to LTDLL") ||
                traced("6 [PXR]sync: Protocol KGV needs to be used, switching to LTDLL"));
    // The hand-over must not pass through a disconnected state.
    EXPECT_EQ(traceCount("Disconnected"), 0u);
    {
        std::lock_guard lock(fake.mutex);
        EXPECT_EQ(fake.iCreated, 1);
        EXPECT_EQ(fake.psCreatedFor, pxr);
        EXPECT_TRUE(fake.bProtocolLocked);
    }
    PXRMsg *psRequest = makeMessage("getInfos");
    PXRMsg *psAnswer = PXRSendRequest(pxr, psRequest, 1000);
    ASSERT_NE(psAnswer, nullptr);
    // The bridge's answer comes back tied to this handle and read-only.
    EXPECT_EQ(PXRMsgGetPXR(psAnswer), pxr);
    EXPECT_NE(PXRMsgIsReadOnly(psAnswer), 0);
    EXPECT_EQ(PXRSendAsynchronousMessage(pxr, psRequest), 1);
    PXRMsgDestroy(psAnswer);
    PXRMsgDestroy(psRequest);
    // Unbinding releases through the bridge; the counts are read afterwards under the mutex.
    PXRUnbind(pxr);
    std::lock_guard lock(fake.mutex);
    EXPECT_EQ(fake.iRequests, 1);
    EXPECT_EQ(fake.iAsynchronous, 1);
    EXPECT_EQ(fake.iReleased, 1);
    // Cleared before fake goes out of scope.
    g_psFake = nullptr;
}

TEST_F(LegacyTest, SensorWithoutBridgeIsOnlyDetected)
{
    FybSensor sensor;
    bindToLegacySensor(sensor);
    PXRMsg *psRequest = makeMessage("getInfos");
    // With no bridge nothing carries requests, so they fail as not connected.
    EXPECT_EQ(PXRSendRequest(pxr, psRequest, 100), nullptr);
    EXPECT_STREQ(PXRGetLastError(pxr), "Not connected");
    PXRMsgDestroy(psRequest);
    // Protocol is kept until the next bind.
    PXRUnbind(pxr);
    EXPECT_STREQ(PXRGetDetectedProtocol(pxr), "KGV");
}

namespace {

// Bytes the handle's asynchronous socket holds unread, or -1 without a socket.
int64_t unreadAsynchronousBytes(PXR *psPxr)
{
    // Socket pointer and count are read under the asynchronous send mutex; -1 covers both a
    // missing socket and a failed count.
    SA_LockMutex(psPxr->hMutexAsynchronousSend);
    uint32_t u32Count = 0;
    int64_t i64Unread =
        psPxr->psAsynchronousSocket && SA_GetReadableBytesSocket(psPxr->psAsynchronousSocket, &u32Count) == SA_OK
            ? int64_t(u32Count)
            : -1;
    SA_UnlockMutex(psPxr->hMutexAsynchronousSend);
    return i64Unread;
}

} // namespace

TEST_F(ConnectionTest, UnbindEndsAReadStalledInsideAMessage)
{
    PXR_resetTiming();
    FybSensor sensor;
    connectTo(sensor);
    // Half the wire bytes of one message, so the reader stops inside it.
    std::string bytes = fybsim::wireOf(Element("anpr").set("plate", "HALF"));
    ASSERT_EQ(sensor.push(bytes.substr(0, bytes.size() / 2)), 1u);
    // Once the thread has taken the bytes it waits inside the message for the rest.
    ASSERT_TRUE(pollUntil([&] { return unreadAsynchronousBytes(pxr) == 0; }));
    auto start = std::chrono::steady_clock::now();
    PXRUnbind(pxr);
    // The reader's socket waits look at the stop flag between slices, not after the message's 10 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, kPromptUnbind);
    // The half message never reaches the queue.
    EXPECT_EQ(PXRGetQueueSize(pxr), 0u);
}
