// TLS client connections against a real loopback TLS server with certificates made at
// test time: every verification problem bit, the ignore mask, revocation over HTTP,
// host names, clean closes, stalled handshakes and client certificates.
#include "LoopbackServer.h"
#include "NetInternal.h"
#include "NetTestFixture.h"
#include "TestPki.h"
#include "TlsTestServer.h"

#include <openssl/pem.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <thread>

using testnet::TlsServerOptions;
using testnet::TlsTestServer;
using testpki::CertSpec;
using testpki::Identity;

namespace {

// Everything a test needs, made once per process: a trusted root, server certificates
// with every kind of problem, and revocation lists served over loopback HTTP.
struct Pki {
    // A temporary folder made by mkdtemp; the destructor removes it with everything in it.
    std::string folder;
    std::unique_ptr<testnet::HttpServer> http;
    Identity root, pathRoot, pathIntermediate, notCa, forger, client, expiredClient;
    std::vector<Identity> longChain;
    std::map<std::string, Identity> servers;

    ~Pki() { std::filesystem::remove_all(folder); }

    // Both schemes point at the same plain HTTP server. The https form exists only to check that
    // such URLs are never fetched.
    std::string CrlUrl(const char *scheme, const char *name) const
    {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(http->port()) + "/" + name;
    }

    Identity Leaf(long serial, const std::string &name, const Identity &issuer, CertSpec spec = {})
    {
        spec.serial = serial;
        spec.commonName = name;
        if (spec.ipAddresses.empty() && spec.dnsNames.empty()) {
            spec.ipAddresses = {"127.0.0.1"};
            spec.dnsNames = {"localhost"};
        }
        return testpki::MakeCert(spec, &issuer);
    }

    Pki()
    {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/bzk_tls_XXXXXX";
        folder = mkdtemp(pattern);
        http = std::make_unique<testnet::HttpServer>();
        CertSpec ca;
        ca.isCa = true;
        ca.commonName = "BZK Test Root";
        root = testpki::MakeCert(ca);
        ca.commonName = "BZK Path Root";
        // pathRoot alone carries pathLength 0. pathIntermediate, a CA below it, then makes any
        // leaf it signs break the path length rule.
        ca.pathLength = 0;
        pathRoot = testpki::MakeCert(ca);
        ca.commonName = "BZK Path Intermediate";
        // Set back to -1 for every CA made from here on.
        ca.pathLength = -1;
        pathIntermediate = testpki::MakeCert(ca, &pathRoot);
        CertSpec plain;
        plain.commonName = "BZK Not A CA";
        // A certificate that is not a CA, later used to issue the not-ca-issuer leaf.
        notCa = testpki::MakeCert(plain, &root);
        // A CA unrelated to root, whose key signs the forged leaf and the forged list under root's
        // name.
        forger = testpki::MakeCert(ca);
        // reserve(4) keeps all four elements at one address while issuer points into the vector.
        longChain.reserve(4);
        Identity *issuer = &root;
        for (int i = 0; i < 4; i++) {
            ca.commonName = "BZK Chain " + std::to_string(i);
            longChain.push_back(testpki::MakeCert(ca, issuer));
            issuer = &longChain.back();
        }
        MakeServers();
        client = Leaf(50, "client-store", root);
        CertSpec old;
        old.notBeforeOffsetSeconds = -172800;
        old.notAfterOffsetSeconds = -86400;
        expiredClient = Leaf(51, "client-expired", root, old);
        // Only root and pathRoot are trusted. The forger, notCa and the chain CAs are reached only
        // through what servers send.
        std::string trusted = testpki::ToPem(root.cert.get()) + testpki::ToPem(pathRoot.cert.get());
        testpki::WriteFile(folder + "/trusted.pem", trusted);
        // An empty folder for SSL_CERT_DIR, so no trust comes from a system folder.
        mkdir((folder + "/nodir").c_str(), 0700);
        // root.crl lists serial 12, the serial of the revoked server. forged.crl names root as
        // issuer but is signed with the forger's key.
        http->setBody("/root.crl", testpki::ToDer(testpki::MakeCrl(root, {12}).get()));
        http->setBody("/forged.crl", testpki::ToDer(testpki::MakeCrl(root, {}, forger.key.get()).get()));
    }

    void MakeServers()
    {
        CertSpec withCrl;
        withCrl.crlUris = {CrlUrl("http", "root.crl")};
        // Each leaf gets its own serial, so only the revoked server matches the serial listed in
        // root.crl.
        servers["good"] = Leaf(10, "good", root);
        servers["good-crl"] = Leaf(11, "good-crl", root, withCrl);
        servers["revoked"] = Leaf(12, "revoked", root, withCrl);
        CertSpec httpsOnly;
        httpsOnly.crlUris = {CrlUrl("https", "root.crl")};
        servers["https-crl"] = Leaf(13, "https-crl", root, httpsOnly);
        CertSpec forgedCrl;
        forgedCrl.crlUris = {CrlUrl("http", "forged.crl")};
        servers["forged-crl"] = Leaf(14, "forged-crl", root, forgedCrl);
        CertSpec missingCrl;
        missingCrl.crlUris = {CrlUrl("http", "missing.crl")};
        // missing.crl is never given a body on the HTTP server, so fetching it fails.
        servers["missing-crl"] = Leaf(22, "missing-crl", root, missingCrl);
        CertSpec expired;
        expired.notBeforeOffsetSeconds = -172800;
        expired.notAfterOffsetSeconds = -86400;
        servers["expired"] = Leaf(15, "expired", root, expired);
        CertSpec future;
        future.notBeforeOffsetSeconds = 86400;
        future.notAfterOffsetSeconds = 172800;
        servers["future"] = Leaf(16, "future", root, future);
        CertSpec elsewhere;
        elsewhere.dnsNames = {"sensor.example"};
        elsewhere.ipAddresses = {"10.1.2.3"};
        servers["wrong-host"] = Leaf(17, "wrong-host", root, elsewhere);
        CertSpec self;
        self.commonName = "self";
        self.ipAddresses = {"127.0.0.1"};
        servers["self-signed"] = testpki::MakeCert(self);
        // Issued under root's name but signed with the forger's key, so the signature does not
        // check out.
        servers["forged"] = testpki::MakeCert(CertSpec{"forged", 18, -3600, 86400, false, -1, {}, {"127.0.0.1"}, {}},
                                              &root, forger.key.get());
        servers["path-length"] = Leaf(19, "path-length", pathIntermediate);
        servers["not-ca-issuer"] = Leaf(20, "not-ca-issuer", notCa);
        servers["long-chain"] = Leaf(21, "long-chain", longChain.back());
    }
};

// Built on first use and kept until the process ends; its destructor then removes the folder.
Pki &SharedPki()
{
    static Pki pki;
    return pki;
}

class TlsTest : public NetTest
{
protected:
    // SSL_CERT_FILE and SSL_CERT_DIR steer OpenSSL's default trust paths to trusted.pem and an
    // empty folder. XDG_DATA_HOME, which UseStoreFiles changes, is reset each test to a folder
    // that does not exist.
    void SetUp() override
    {
        Pki &pki = SharedPki();
        setenv("SSL_CERT_FILE", (pki.folder + "/trusted.pem").c_str(), 1);
        setenv("SSL_CERT_DIR", (pki.folder + "/nodir").c_str(), 1);
        setenv("XDG_DATA_HOME", (pki.folder + "/nodata").c_str(), 1);
        NetTest::SetUp();
    }
    void TearDown() override
    {
        SA_CloseSocket(&socket_);
        NetTest::TearDown();
    }

    // Leaves below other CAs need the server to send those CAs. The long chain goes issuer first,
    // from longChain[3] down to longChain[0].
    TlsServerOptions ServerFor(const std::string &name)
    {
        TlsServerOptions options;
        options.identity = &SharedPki().servers.at(name);
        if (name == "path-length")
            options.chain = {SharedPki().pathIntermediate.cert.get()};
        if (name == "not-ca-issuer")
            options.chain = {SharedPki().notCa.cert.get()};
        if (name == "long-chain")
            for (auto it = SharedPki().longChain.rbegin(); it != SharedPki().longChain.rend(); ++it)
                options.chain.push_back(it->cert.get());
        return options;
    }

    int Connect(uint16_t port, uint32_t ignoreMask, uint32_t *flags, const char *host = "127.0.0.1",
                X509 *cert = nullptr, EVP_PKEY *key = nullptr, uint32_t timeoutMs = 5000)
    {
        // Closes any earlier connection, so a test may connect several times and socket_ holds the
        // newest one.
        SA_CloseSocket(&socket_);
        return SA_ConnectSocketTCPsTimeout(host, port, &socket_, nullptr, nullptr, timeoutMs, ignoreMask, flags, cert,
                                           key);
    }

    // The text must come back from the server unchanged, in one read of its exact length.
    void ExpectEcho(const std::string &text)
    {
        ASSERT_EQ(SA_WriteSocketLength(socket_, text.data(), static_cast<uint32_t>(text.size()), 5000), SA_OK);
        std::string back(text.size(), '\0');
        ASSERT_EQ(SA_ReadSocketLength(socket_, back.data(), static_cast<uint32_t>(back.size()), 5000), SA_OK);
        EXPECT_EQ(back, text);
    }

    SA_Socket socket_ = nullptr;
};

struct ProblemCase {
    const char *server;
    const char *host;
    uint32_t flags;
};

// Lets gtest print a case as its server, host and expected flags in failure messages.
void PrintTo(const ProblemCase &c, std::ostream *out)
{
    *out << c.server << " at " << c.host << " flags " << c.flags;
}

class TlsProblemTest : public TlsTest, public ::testing::WithParamInterface<ProblemCase>
{};

// Each server is refused while its problems are not all ignored, accepted once they are,
// and the problems are reported in both cases.
TEST_P(TlsProblemTest, ProblemsAreReportedAndRefusedUnlessIgnored)
{
    const ProblemCase &c = GetParam();
    TlsTestServer server(ServerFor(c.server));
    // Preset to 0xDEAD, so a connect that leaves flags untouched fails the check.
    uint32_t flags = 0xDEAD;
    int expectedRefusal = c.flags == 0 ? SA_OK : SA_ERROR;
    EXPECT_EQ(Connect(server.port(), 0, &flags, c.host), expectedRefusal);
    EXPECT_EQ(flags, c.flags);
    if (c.flags != 0) {
        // flags & (0u - flags) is the lowest set bit, and this mask ignores every problem but that
        // one. With flags 0b0110 the lowest bit is 0b0010 and the mask is 0b0100. A single problem
        // gives a mask of 0.
        EXPECT_EQ(Connect(server.port(), c.flags & ~(c.flags & (0u - c.flags)), &flags, c.host), SA_ERROR)
            << "one problem left unignored must still refuse";
        EXPECT_EQ(Connect(server.port(), c.flags, &flags, c.host), SA_OK);
        EXPECT_EQ(flags, c.flags);
    }
    // The echo runs over the last connect, which is the one expected to succeed.
    ExpectEcho("hello over TLS");
}

// Only servers whose list is served at a plain http URL can get a list, so most cases expect this
// flag.
const uint32_t kNoCrl = SA_SSL_ERROR_NO_CRL;

INSTANTIATE_TEST_SUITE_P(
    Servers, TlsProblemTest,
    ::testing::Values(ProblemCase{"good", "127.0.0.1", kNoCrl}, ProblemCase{"good", "localhost", kNoCrl},
                      ProblemCase{"good-crl", "127.0.0.1", 0},
                      ProblemCase{"revoked", "127.0.0.1", SA_SSL_ERROR_REVOKED},
                      ProblemCase{"https-crl", "127.0.0.1", kNoCrl}, ProblemCase{"missing-crl", "127.0.0.1", kNoCrl},
                      ProblemCase{"forged-crl", "127.0.0.1", SA_SSL_ERROR_OTHER},
                      ProblemCase{"expired", "127.0.0.1", kNoCrl | SA_SSL_ERROR_EXPIRED},
                      ProblemCase{"future", "127.0.0.1", kNoCrl | SA_SSL_ERROR_NOT_YET_VALID},
                      ProblemCase{"wrong-host", "127.0.0.1", kNoCrl | SA_SSL_ERROR_HOST_MISMATCH},
                      ProblemCase{"good", "127.0.0.1_127.0.0.1", kNoCrl},
                      ProblemCase{"self-signed", "127.0.0.1", kNoCrl | SA_SSL_ERROR_UNTRUSTED},
                      ProblemCase{"forged", "127.0.0.1", kNoCrl | SA_SSL_ERROR_OTHER},
                      ProblemCase{"path-length", "127.0.0.1", kNoCrl | SA_SSL_ERROR_PATH_LENGTH},
                      ProblemCase{"not-ca-issuer", "127.0.0.1", kNoCrl | SA_SSL_ERROR_NOT_TRUSTED | SA_SSL_ERROR_OTHER},
                      ProblemCase{"long-chain", "127.0.0.1", kNoCrl | SA_SSL_ERROR_UNTRUSTED}),
    [](const ::testing::TestParamInfo<ProblemCase> &info) {
        // gtest names may hold only letters, digits and underscores. The index keeps cases for one
        // server apart, such as good at three hosts.
        std::string name = std::string(info.param.server) + "_" + std::to_string(info.index);
        for (char &ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(TlsTest, RevocationListIsFetchedOverHttpOnlyForPlainHttp)
{
    int before = SharedPki().http->requests();
    TlsTestServer httpsOnly(ServerFor("https-crl"));
    uint32_t flags = 0;
    // Every problem is ignored, so the result does not matter; only the request count is checked.
    Connect(httpsOnly.port(), 0xFFFFFFFFu, &flags);
    EXPECT_EQ(SharedPki().http->requests(), before);
    TlsTestServer plain(ServerFor("good-crl"));
    EXPECT_EQ(Connect(plain.port(), 0, &flags), SA_OK);
    // The plain http URL costs exactly one request.
    EXPECT_EQ(SharedPki().http->requests(), before + 1);
}

TEST_F(TlsTest, RevocationDownloadsAreLogged)
{
    TlsTestServer served(ServerFor("good-crl"));
    TlsTestServer missing(ServerFor("missing-crl"));
    uint32_t flags = 0;
    ASSERT_EQ(Connect(served.port(), 0, &flags), SA_OK);
    ASSERT_EQ(Connect(missing.port(), kNoCrl, &flags), SA_OK);
    // Both downloads must be logged in order, the failed one as well, even though its connect
    // succeeds.
    std::vector<std::string> expected = {
        "Load CRL at " + SharedPki().CrlUrl("http", "root.crl"), "CRL download succeed",
        "Load CRL at " + SharedPki().CrlUrl("http", "missing.crl"), "CRL download failed"};
    EXPECT_EQ(LogLines(), expected);
}

TEST_F(TlsTest, LargeTransfersCrossManyRecords)
{
    TlsTestServer server(ServerFor("good"));
    uint32_t flags = 0;
    ASSERT_EQ(Connect(server.port(), kNoCrl, &flags), SA_OK);
    // A repeating alphabet of 200000 bytes, so a lost or reordered record shows up as a mismatch
    // in the echo.
    std::string text(200000, '\0');
    for (size_t i = 0; i < text.size(); i++)
        text[i] = static_cast<char>('a' + i % 26);
    ExpectEcho(text);
}

TEST_F(TlsTest, CleanCloseEndsDataWaitAtOnce)
{
    TlsServerOptions options = ServerFor("good");
    options.action = TlsServerOptions::SendThenClose;
    options.greeting = "bye";
    TlsTestServer server(options);
    uint32_t flags = 0;
    ASSERT_EQ(Connect(server.port(), kNoCrl, &flags), SA_OK);
    uint32_t count = 0;
    ASSERT_EQ(SA_WaitForDataOnSocket(socket_, &count, 5000), SA_OK);
    // All three bytes of "bye" are waiting when the first wait ends.
    EXPECT_EQ(count, 3u);
    char buffer[3];
    ASSERT_EQ(SA_ReadSocketLength(socket_, buffer, 3, 5000), SA_OK);
    uint32_t start = SA_GetTickMs();
    // Once the server has closed, the data wait must end with SA_ERROR and count 0 well before
    // 5000 ms of its 10000.
    EXPECT_EQ(SA_WaitForDataOnSocket(socket_, &count, 10000), SA_ERROR);
    EXPECT_EQ(count, 0u);
    EXPECT_LT(SA_ElapsedTime(start, SA_GetTickMs()), 5000u);
    EXPECT_EQ(SA_ReadSocketLength(socket_, buffer, 1, 5000), SA_ERROR);
}

TEST_F(TlsTest, StalledHandshakeTimesOutWithinTheConnectTimeout)
{
    testnet::LoopbackServer silent(testnet::HoldOpen);
    uint32_t flags = 0xDEAD;
    // A plain TCP peer that never answers, so the TLS handshake stalls after the TCP connect
    // succeeds.
    const uint32_t timeoutMs = 1500;
    uint32_t start = SA_GetTickMs();
    EXPECT_EQ(Connect(silent.port(), 0, &flags, "127.0.0.1", nullptr, nullptr, timeoutMs), SA_TIMEOUT);
    uint32_t elapsed = SA_ElapsedTime(start, SA_GetTickMs());
    EXPECT_GE(elapsed, timeoutMs);
    // Ended by the connect's time-out rather than a longer one; the margin is for a loaded machine.
    EXPECT_LT(elapsed, 4 * timeoutMs);
    // The flags are cleared even though no certificate was ever seen, and no socket is left.
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(socket_, nullptr);
}

// The cancel callback, given with the connect, is looked at while the handshake waits: its value
// ends the connect long before the time-out, and no socket is kept.
TEST_F(TlsTest, CancelValueEndsAStalledHandshake)
{
    testnet::LoopbackServer silent(testnet::HoldOpen);
    std::atomic<int> calls{0};
    // A lambda with no captures converts to the plain function pointer the connect takes.
    auto cancelAtThird = [](SA_Socket, void *argument) -> int32_t {
        return ++*static_cast<std::atomic<int> *>(argument) >= 3 ? 7 : 0;
    };
    EXPECT_EQ(SA_ConnectSocketTCPsTimeoutCancel("127.0.0.1", silent.port(), &socket_, nullptr, nullptr, 10000, 0,
                                                nullptr, nullptr, nullptr, 30000, cancelAtThird, &calls),
              7);
    // The third poll ends the connect, so exactly three polls are made.
    EXPECT_EQ(calls.load(), 3);
    EXPECT_EQ(socket_, nullptr);
}

TEST_F(TlsTest, RefusedConnectLeavesFlagsClear)
{
    testnet::RefusingPort refusing;
    uint32_t flags = 0xDEAD;
    EXPECT_EQ(Connect(refusing.port(), 0, &flags), SA_ERROR);
    // A refused connect clears flags from 0xDEAD to 0.
    EXPECT_EQ(flags, 0u);
    // A null flags pointer is accepted.
    EXPECT_EQ(Connect(refusing.port(), 0, nullptr), SA_ERROR);
}

class TlsClientCertTest : public TlsTest
{
protected:
    // The server asks for certificates issued by root; require decides whether a client without
    // one is refused.
    TlsServerOptions AskingServer(bool require)
    {
        TlsServerOptions options = ServerFor("good");
        options.clientCa = SharedPki().root.cert.get();
        options.requireClientCert = require;
        return options;
    }
    // A fresh per-user data folder with the given files in its certificate stores.
    void UseStoreFiles(const std::map<std::string, std::string> &files)
    {
        // Each call makes a new numbered folder, so files written by earlier calls cannot be
        // found.
        static int counter = 0;
        std::string data = SharedPki().folder + "/data" + std::to_string(++counter);
        // Parents are made before children, as mkdir makes one level at a time.
        for (const char *part : {"", "/BZK", "/BZK/certs", "/BZK/certs/MY", "/BZK/certs/CA"})
            mkdir((data + part).c_str(), 0700);
        for (const auto &[name, content] : files)
            testpki::WriteFile(data + "/BZK/certs/" + name, content);
        // Only the current test sees this folder, since SetUp resets XDG_DATA_HOME for the next.
        setenv("XDG_DATA_HOME", data.c_str(), 1);
    }
};

TEST_F(TlsClientCertTest, GivenPemCertificateAndKeyArePresented)
{
    Identity pemClient = SharedPki().Leaf(60, "client-pem", SharedPki().root);
    std::string certPem = testpki::ToPem(pemClient.cert.get());
    std::string keyPem = testpki::ToPem(pemClient.key.get());
    X509 *cert = nullptr;
    EVP_PKEY *key = nullptr;
    // Both PEM texts are read into OpenSSL objects that the caller frees.
    ASSERT_EQ(SA_PemToX509(certPem.data(), static_cast<uint32_t>(certPem.size()), &cert), SA_OK);
    ASSERT_EQ(SA_PemToPKEY(keyPem.data(), static_cast<uint32_t>(keyPem.size()), &key), SA_OK);
    TlsTestServer server(AskingServer(true));
    uint32_t flags = 0;
    EXPECT_EQ(Connect(server.port(), kNoCrl, &flags, "127.0.0.1", cert, key), SA_OK);
    ExpectEcho("with a client certificate");
    EXPECT_EQ(server.lastClientName(), "client-pem");
    SA_CloseSocket(&socket_);
    // The socket is closed first; SA_FreeX509 returns 1 and the key is freed with OpenSSL
    // directly.
    EXPECT_EQ(SA_FreeX509(cert), 1);
    EVP_PKEY_free(key);
}

TEST_F(TlsClientCertTest, MismatchedKeyStillHandshakesWithoutCertificate)
{
    Identity other = SharedPki().Leaf(61, "other", SharedPki().root);
    Identity pemClient = SharedPki().Leaf(62, "client-pem", SharedPki().root);
    TlsTestServer server(AskingServer(false));
    uint32_t flags = 0;
    // The certificate and key do not match, yet the connect succeeds because the server does not
    // require a certificate.
    EXPECT_EQ(Connect(server.port(), kNoCrl, &flags, "127.0.0.1", pemClient.cert.get(), other.key.get()), SA_OK);
    ExpectEcho("no usable client certificate");
    // An empty name means the server received no client certificate.
    EXPECT_EQ(server.lastClientName(), "");
    std::vector<std::string> expected = {"Using specified cert/key as client certificate",
                                         "WARNING private key is invalid"};
    EXPECT_EQ(LogLines(), expected);
}

TEST_F(TlsClientCertTest, StoreCertificateIssuedByRequestedCaIsPresented)
{
    struct Layout {
        const char *file;
        std::string content;
    };
    const Identity &client = SharedPki().client;
    // Two store layouts: a PKCS#12 file with no password in MY, and a PEM key and certificate in
    // CA.
    const Layout layouts[] = {
        {"MY/client.p12", testpki::ToPkcs12(client, nullptr)},
        {"CA/client.pem", testpki::ToPem(client.key.get()) + testpki::ToPem(client.cert.get())},
    };
    for (const Layout &layout : layouts) {
        // Each layout gets a store of its own, so only that one file can be presented.
        UseStoreFiles({{layout.file, layout.content}});
        TlsTestServer server(AskingServer(true));
        uint32_t flags = 0;
        ASSERT_EQ(Connect(server.port(), kNoCrl, &flags), SA_OK) << layout.file;
        ExpectEcho("from the store");
        EXPECT_EQ(server.lastClientName(), "client-store") << layout.file;
    }
}

TEST_F(TlsClientCertTest, WithoutValidStoreCertificateHandshakeGoesOnWithout)
{
    const Identity &expired = SharedPki().expiredClient;
    Identity keyless = SharedPki().Leaf(63, "client-keyless", SharedPki().root);
    // Neither file can serve: the certificate in MY has expired, and the one in CA has no key.
    UseStoreFiles(
        {{"MY/expired.p12", testpki::ToPkcs12(expired, "")}, {"CA/keyless.pem", testpki::ToPem(keyless.cert.get())}});
    uint32_t flags = 0;
    {
        TlsTestServer optional(AskingServer(false));
        EXPECT_EQ(Connect(optional.port(), kNoCrl, &flags), SA_OK);
        ExpectEcho("anonymous client");
        EXPECT_EQ(optional.lastClientName(), "");
    }
    // Under TLS 1.3 the client finishes first; the server's refusal ends the session after.
    TlsTestServer required(AskingServer(true));
    // The connect may succeed or fail; when it succeeds, the first read must fail.
    if (Connect(required.port(), kNoCrl, &flags) == SA_OK) {
        char byte;
        EXPECT_EQ(SA_ReadSocketLength(socket_, &byte, 1, 5000), SA_ERROR);
    }
    EXPECT_TRUE(required.waitServed(1, 5000));
    // The server served one connection but completed no handshake.
    EXPECT_EQ(required.handshakes(), 0);
}

TEST_F(TlsTest, PemReadersRejectBadInput)
{
    // Non-null markers, never dereferenced, so the check that a failed read resets them to null
    // means something.
    X509 *cert = reinterpret_cast<X509 *>(1);
    EVP_PKEY *key = reinterpret_cast<EVP_PKEY *>(1);
    const char garbage[] = "-----BEGIN CERTIFICATE-----\nnot base64\n-----END CERTIFICATE-----\n";
    EXPECT_EQ(SA_PemToX509(garbage, sizeof(garbage) - 1, &cert), SA_ERROR);
    EXPECT_EQ(cert, nullptr);
    EXPECT_EQ(SA_PemToPKEY(garbage, sizeof(garbage) - 1, &key), SA_ERROR);
    EXPECT_EQ(key, nullptr);
    // An enciphered key is refused rather than asking for a pass phrase on the terminal.
    BIO *bio = BIO_new(BIO_s_mem());
    // Writes the client key enciphered with AES-128-CBC under a passphrase.
    PEM_write_bio_PrivateKey(bio, SharedPki().client.key.get(), EVP_aes_128_cbc(), nullptr, 0, nullptr,
                             const_cast<char *>("secret"));
    char *data = nullptr;
    long length = BIO_get_mem_data(bio, &data);
    EXPECT_EQ(SA_PemToPKEY(data, static_cast<uint32_t>(length), &key), SA_ERROR);
    BIO_free(bio);
    // A null text with a length of 10 must fail and raise the asserts count.
    int before = asserts;
    EXPECT_EQ(SA_PemToX509(nullptr, 10, &cert), SA_ERROR);
    EXPECT_GT(asserts.load(), before);
    // Freeing null returns 1.
    EXPECT_EQ(SA_FreeX509(nullptr), 1);
}

} // namespace

namespace {

// The listening socket has no way to get a TLS context through the interface; the accept
// path that serves one is still exercised by handing it a server context directly.
TEST_F(TlsTest, ListenerWithContextRunsServerHandshakeOnAccept)
{
    SA_Socket listener = nullptr;
    ASSERT_EQ(SA_ServerInitializeConnectionTCP(0, &listener, nullptr, nullptr), SA_OK);
    const Identity &good = SharedPki().servers.at("good");
    // The context is set on the listener by hand and given the good server's certificate and key.
    listener->psSslCtx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(listener->psSslCtx, good.cert.get());
    SSL_CTX_use_PrivateKey(listener->psSslCtx, good.key.get());
    uint16_t port = testnet::LocalPort(listener->iSocket);
    std::atomic<int> clientResult{99};
    std::thread client([&] {
        SA_Socket socket = nullptr;
        uint32_t flags = 0;
        // The client ignores only the missing list, so every other check still applies.
        clientResult = SA_ConnectSocketTCPsTimeout("127.0.0.1", port, &socket, nullptr, nullptr, 5000, kNoCrl, &flags,
                                                   nullptr, nullptr);
        if (socket != nullptr)
            SA_WriteSocketLength(socket, "ping", 4, 5000);
        SA_CloseSocket(&socket);
    });
    SA_Socket accepted = nullptr;
    // The accept must also complete the server side of the handshake, or the client's connect
    // cannot return SA_OK.
    EXPECT_EQ(SA_WaitConnectionTCP(listener, 16, &accepted, nullptr, 5000), SA_OK);
    char buffer[4] = {};
    if (accepted != nullptr) {
        EXPECT_EQ(SA_ReadSocketLength(accepted, buffer, 4, 5000), SA_OK);
    }
    client.join();
    // The client thread has joined, so its result and the four bytes read are final.
    EXPECT_EQ(clientResult.load(), SA_OK);
    EXPECT_EQ(std::string(buffer, 4), "ping");
    SA_CloseSocket(&accepted);
    SA_CloseSocket(&listener);
}

} // namespace
