// The plate decryptor, with RSA keys generated at test time: plates restored from every PEM
// form of a key, the replacement text and error of each failure, and keys that stay in use.
#include "PXRPTool_Internal.h"
#include "ToolTestSupport.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

using tooltest::AttributeOf;
using tooltest::Message;
using tooltest::MsgPtr;

namespace {

// Plate text encrypted for most tests here and expected back after each successful decryption.
constexpr char PLATE[] = "AB-123-CD";
// Pass phrase for the protected PEM forms. It contains bytes above 127, and the same pointer goes
// to both the PEM writer and SetKey.
constexpr char PASS_PHRASE[] = "tr\xC3\xA8s secret";

// Lets unique_ptr free an OpenSSL key. KeyPtr holds the EC key of RefusedKeysLeaveTheKeyInUse,
// while the two shared RSA keys are freed by hand in TearDownTestSuite.
struct KeyDeleter {
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;
// Lets unique_ptr destroy a decryptor, so a decryptor that is swapped out, or still held when a
// test ends, is released.
struct DecryptorDeleter {
    void operator()(PXRPToolPlateDecryptor *decryptor) const { PXRPToolPlateDecryptorDestroy(decryptor); }
};
using DecryptorPtr = std::unique_ptr<PXRPToolPlateDecryptor, DecryptorDeleter>;

// Pkcs8 writes through PEM_write_bio_PrivateKey, Traditional through
// PEM_write_bio_PrivateKey_traditional.
enum class PemForm { Pkcs8, Traditional };

// Writes the private key as PEM into a memory BIO and copies the text into a std::string before
// freeing the BIO, because BIO_get_mem_data only points into the BIO's own buffer. With a pass
// phrase the key is encrypted under AES-256-CBC. Without one the cipher is null and the key is
// written in the clear.
std::string ToPem(EVP_PKEY *key, PemForm form, const char *passPhrase = nullptr)
{
    BIO *bio = BIO_new(BIO_s_mem());
    const EVP_CIPHER *cipher = passPhrase ? EVP_aes_256_cbc() : nullptr;
    // The OpenSSL writers take a non-const unsigned char pointer but only read the phrase. A null
    // phrase stays null and has length 0.
    auto *phrase = reinterpret_cast<unsigned char *>(const_cast<char *>(passPhrase));
    int length = passPhrase ? static_cast<int>(strlen(passPhrase)) : 0;
    int written = form == PemForm::Pkcs8
                      ? PEM_write_bio_PrivateKey(bio, key, cipher, phrase, length, nullptr, nullptr)
                      : PEM_write_bio_PrivateKey_traditional(bio, key, cipher, phrase, length, nullptr, nullptr);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // A failed write is recorded, and whatever the BIO holds is still returned.
    EXPECT_EQ(written, 1);
    char *data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<size_t>(size));
    BIO_free(bio);
    return pem;
}

// The plate as a sensor sends it: RSA with PKCS#1 v1.5 padding under the public key, in Base64.
std::string Encrypt(EVP_PKEY *key, const std::string &plate)
{
    EVP_PKEY_CTX *context = EVP_PKEY_CTX_new(key, nullptr);
    EXPECT_GT(EVP_PKEY_encrypt_init(context), 0);
    EXPECT_GT(EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING), 0);
    // An RSA cipher is as long as the modulus: 256 bytes under the 2048-bit key and 128 under the
    // 1024-bit one. EVP_PKEY_encrypt then sets length to the bytes actually written.
    std::vector<unsigned char> cipher(static_cast<size_t>(EVP_PKEY_get_size(key)));
    size_t length = cipher.size();
    EXPECT_GT(EVP_PKEY_encrypt(context, cipher.data(), &length, reinterpret_cast<const unsigned char *>(plate.data()),
                               plate.size()),
              0);
    EVP_PKEY_CTX_free(context);
    // Base64 needs four characters for every three bytes, rounded up, plus one for the zero that
    // EVP_EncodeBlock appends. For 256 bytes that is 4*86+1 = 345. The resize keeps the count
    // EVP_EncodeBlock returns, which leaves the zero out.
    std::string text(4 * ((length + 2) / 3) + 1, '\0');
    text.resize(static_cast<size_t>(
        EVP_EncodeBlock(reinterpret_cast<unsigned char *>(text.data()), cipher.data(), static_cast<int>(length))));
    return text;
}

// Passes the PEM with an explicit length, so the text needs no terminating zero. The size is
// narrowed to uint32_t.
int SetKey(PXRPToolPlateDecryptor *decryptor, const std::string &pem, const char *passPhrase = nullptr)
{
    return PXRPToolPlateDecryptorSetKey(decryptor, pem.data(), static_cast<uint32_t>(pem.size()), passPhrase);
}

// Builds the recognition shape the decryptor reads: an anpr message with a decision part that
// carries plateCrypted and no plate attribute.
MsgPtr Recognition(const std::string &crypted)
{
    return Message("anpr", {{"date", "1700000000000"}}, "decision", {{"plateCrypted", crypted}, {"reliability", "90"}});
}

// Every test gets a fresh decryptor with no key from decryptor_'s initializer. The RSA keys are
// static and shared by every test of the suite.
class Decryptor : public ::testing::Test
{
protected:
    // Generating RSA keys is slow: one pair of keys serves every test of the program.
    static void SetUpTestSuite()
    {
        // key_ is the key plates are encrypted under. otherKey_ differs even in size, so its
        // ciphers and its PEM stand for a foreign key.
        key_ = EVP_RSA_gen(2048);
        otherKey_ = EVP_RSA_gen(1024);
    }
    // Runs once after the last test of the suite. EVP_PKEY_free accepts the null that a failed
    // generation would leave.
    static void TearDownTestSuite()
    {
        EVP_PKEY_free(key_);
        EVP_PKEY_free(otherKey_);
    }

    // Decrypts a recognition carrying the cipher and returns (result, plate).
    std::pair<int, std::string> Run(const std::string &crypted, const char *replacement = nullptr)
    {
        // Each call builds a new message, so the result depends only on the cipher, the
        // replacement and the decryptor's key.
        MsgPtr msg = Recognition(crypted);
        int result = PXRPToolPlateDecryptorDecrypt(decryptor_.get(), msg.get(), replacement);
        // The decryptor has to write plate into a message that arrives read-only. Whether it
        // succeeds or fails, the message must be read-only again afterwards.
        EXPECT_EQ(PXRMsgIsReadOnly(msg.get()), 1) << "the message is read-only again";
        // plateCrypted is never rewritten; only a plate attribute is added beside it.
        EXPECT_EQ(AttributeOf(msg.get(), "decision", "plateCrypted"), crypted);
        // A missing plate comes back as AttributeOf's placeholder text rather than as an empty
        // string.
        return {result, AttributeOf(msg.get(), "decision", "plate")};
    }

    // Copies the error text into a std::string. An empty text follows each success, as the tests
    // check.
    std::string LastError() { return PXRPToolPlateDecryptorLastError(decryptor_.get()); }

    static EVP_PKEY *key_;
    static EVP_PKEY *otherKey_;
    // Created per test instance, so no key or error text carries over from one test to the next.
    DecryptorPtr decryptor_{PXRPToolPlateDecryptorCreate()};
};

// Static members need one definition outside the class. They stay null until SetUpTestSuite runs.
EVP_PKEY *Decryptor::key_ = nullptr;
EVP_PKEY *Decryptor::otherKey_ = nullptr;

// ---- restoring plates ----

TEST_F(Decryptor, RestoresPlatesWithKeysInEveryPemForm)
{
    // The four ways a PEM can hold the same RSA key: PKCS#8 or traditional, each with or without a
    // pass phrase.
    struct Form {
        const char *label;
        PemForm form;
        const char *passPhrase;
    } forms[] = {{"plain PKCS#8", PemForm::Pkcs8, nullptr},
                 {"plain traditional", PemForm::Traditional, nullptr},
                 {"protected PKCS#8", PemForm::Pkcs8, PASS_PHRASE},
                 {"protected traditional", PemForm::Traditional, PASS_PHRASE}};
    // One cipher serves all four forms, since every form holds the same key_.
    const std::string crypted = Encrypt(key_, PLATE);
    for (const Form &f : forms) {
        SCOPED_TRACE(f.label);
        // Each form starts on a new decryptor, so a key set for an earlier form cannot let this
        // one pass. The previous decryptor is destroyed when fresh leaves the loop body.
        DecryptorPtr fresh(PXRPToolPlateDecryptorCreate());
        decryptor_.swap(fresh);
        EXPECT_EQ(PXRPToolPlateDecryptorHasKey(decryptor_.get()), 0);
        // ASSERT ends the whole test at the first form whose key is refused, and prints OpenSSL's
        // reason taken from LastError.
        ASSERT_EQ(SetKey(decryptor_.get(), ToPem(key_, f.form, f.passPhrase), f.passPhrase), 1) << LastError();
        EXPECT_EQ(PXRPToolPlateDecryptorHasKey(decryptor_.get()), 1);
        EXPECT_EQ(Run(crypted), std::make_pair(1, std::string(PLATE)));
        EXPECT_EQ(LastError(), "");
    }
}

// The plaintext has seven bytes with a zero after AB1, so the plate comes back as the three bytes
// before that zero.
TEST_F(Decryptor, PlateEndsAtTheFirstZeroByte)
{
    ASSERT_EQ(SetKey(decryptor_.get(), ToPem(key_, PemForm::Pkcs8)), 1);
    // The explicit length 7 is needed because the const char* constructor would stop at the zero
    // and encrypt only three bytes.
    EXPECT_EQ(Run(Encrypt(key_, std::string("AB1\0XYZ", 7))), std::make_pair(1, std::string("AB1")));
}

// Messages that either already have a plate or lack the decision part or plateCrypted are not
// errors. Decrypt returns 1 for them and changes nothing.
TEST_F(Decryptor, DecisionsWithNothingToDecryptAreLeftAlone)
{
    ASSERT_EQ(SetKey(decryptor_.get(), ToPem(key_, PemForm::Pkcs8)), 1);
    const std::string crypted = Encrypt(key_, PLATE);
    struct Case {
        const char *label;
        MsgPtr msg;
    } cases[] = {
        {"plate and plateCrypted", Message("anpr", {}, "decision", {{"plate", "XY-999"}, {"plateCrypted", crypted}})},
        {"no plateCrypted", Message("anpr", {}, "decision", {{"reliability", "80"}})},
        {"no decision", Message("anpr", {}, "vehicle", {{"plateCrypted", crypted}})},
        {"no root", MsgPtr(PXRMsgCreate())},
    };
    // Passing by reference is required here, since MsgPtr owns the message and the array cannot be
    // iterated by copy.
    for (Case &c : cases) {
        SCOPED_TRACE(c.label);
        // A copy taken before decryption is the reference: an existing plate must stay as it was,
        // and an absent one must stay absent.
        MsgPtr before(PXRMsgCopy(c.msg.get()));
        // Even an empty message with no root counts as success, and it leaves no error text.
        EXPECT_EQ(PXRPToolPlateDecryptorDecrypt(decryptor_.get(), c.msg.get(), nullptr), 1);
        EXPECT_EQ(AttributeOf(c.msg.get(), "decision", "plate"), AttributeOf(before.get(), "decision", "plate"));
        EXPECT_EQ(LastError(), "");
    }
}

// ---- failures: the plate becomes the replacement text ----

TEST_F(Decryptor, WithoutAKeyEveryPlateGetsTheReplacementText)
{
    // Without a key every cipher fails, the default replacement text is written into plate, and
    // the result is 0.
    EXPECT_EQ(Run(Encrypt(key_, PLATE)), std::make_pair(0, std::string("[CRYPTED]")));
    EXPECT_EQ(LastError(), "No key has been provided");
    // A replacement given by the caller is written exactly as given, bytes above 127 included.
    EXPECT_EQ(Run(Encrypt(key_, PLATE), "[Chiffr\xC3\xA9]"), std::make_pair(0, std::string("[Chiffr\xC3\xA9]")));
    EXPECT_EQ(LastError(), "No key has been provided");
}

TEST_F(Decryptor, UndecryptableTextsGetTheReplacementAndOpenSslsReason)
{
    ASSERT_EQ(SetKey(decryptor_.get(), ToPem(key_, PemForm::Pkcs8)), 1);
    const std::string good = Encrypt(key_, PLATE);
    // The first text drops the last character, or the last two when the text ends in '='. A
    // 2048-bit cipher gives 344 characters ending in "==", so 342 remain: 85 full groups and two
    // characters of a group with no padding.
    const std::string texts[] = {
        good.substr(0, good.size() - 1 - (good.back() == '=')), // cut mid-group, no "="
        "QUJDR",                                                // odd length without "="
        "\xC3\xA9" + good.substr(2),                            // a character above 127
        Encrypt(otherKey_, PLATE),                              // another key's cipher
        std::string(good.size(), 'A'),                          // zeros of the right size
        "",
    };
    for (const std::string &text : texts) {
        SCOPED_TRACE(text);
        // Every failure must give the default replacement and some error text that differs from
        // the no-key text. That shows the reason comes from decoding or from OpenSSL, not from the
        // key check.
        EXPECT_EQ(Run(text), std::make_pair(0, std::string("[CRYPTED]")));
        EXPECT_NE(LastError(), "");
        EXPECT_NE(LastError(), "No key has been provided");
    }
    // The key is still the one set, and the error text is cleared by the next success.
    EXPECT_EQ(Run(good), std::make_pair(1, std::string(PLATE)));
    EXPECT_EQ(LastError(), "");
}

TEST_F(Decryptor, SharedMessageIsNotWritten)
{
    // Every test that needs a key sets key_ in PKCS#8 form first. ASSERT stops the test if the key
    // is refused.
    ASSERT_EQ(SetKey(decryptor_.get(), ToPem(key_, PemForm::Pkcs8)), 1);
    MsgPtr msg = Recognition(Encrypt(key_, PLATE));
    // PXRMsgAddRef gives the message a second reference, which makes it shared. The decryptor must
    // then refuse to write: it returns 0 and leaves plate absent.
    ASSERT_EQ(PXRMsgAddRef(msg.get()), 1);
    EXPECT_EQ(PXRPToolPlateDecryptorDecrypt(decryptor_.get(), msg.get(), nullptr), 0);
    EXPECT_EQ(LastError(), "Unable to write in PXRMsg");
    EXPECT_EQ(AttributeOf(msg.get(), "decision", "plate"), "<absent>");
    // Drops the extra reference, so that msg's own release frees the message.
    PXRMsgDestroy(msg.get());
}

// The counterpart of the read-only check in Run: a message that arrives writable is written and
// left writable.
TEST_F(Decryptor, WritableMessageStaysWritable)
{
    ASSERT_EQ(SetKey(decryptor_.get(), ToPem(key_, PemForm::Pkcs8)), 1);
    MsgPtr msg = Recognition(Encrypt(key_, PLATE));
    // PXRMsgSetReadOnly with 0 makes the freshly built message writable before the decryption.
    ASSERT_EQ(PXRMsgSetReadOnly(msg.get(), 0), 1);
    EXPECT_EQ(PXRPToolPlateDecryptorDecrypt(decryptor_.get(), msg.get(), nullptr), 1);
    EXPECT_EQ(AttributeOf(msg.get(), "decision", "plate"), PLATE);
    EXPECT_EQ(PXRMsgIsReadOnly(msg.get()), 0);
}

// ---- setting and removing keys ----

TEST_F(Decryptor, RefusedKeysLeaveTheKeyInUse)
{
    ASSERT_EQ(SetKey(decryptor_.get(), ToPem(key_, PemForm::Pkcs8)), 1);
    // A P-256 EC key gives a well-formed PEM of the wrong algorithm. The check then has to come
    // from the RSA step rather than from the PEM parser.
    KeyPtr ecKey(EVP_EC_gen("P-256"));
    struct Case {
        const char *label;
        std::string pem;
        const char *passPhrase;
        const char *reason; // part of OpenSSL's text
    } cases[] = {
        {"wrong pass phrase", ToPem(otherKey_, PemForm::Pkcs8, PASS_PHRASE), "wrong", "error:"},
        {"wrong pass phrase, traditional", ToPem(otherKey_, PemForm::Traditional, PASS_PHRASE), "wrong", "error:"},
        {"no pass phrase for a protected key", ToPem(otherKey_, PemForm::Pkcs8, PASS_PHRASE), nullptr, "error:"},
        {"not an RSA key", ToPem(ecKey.get(), PemForm::Pkcs8), nullptr, "expecting an rsa key"},
        {"not PEM", "-----BEGIN NOTHING-----\nAAAA\n", nullptr, "error:"},
        {"empty", "", nullptr, "error:"},
    };
    // The cipher is made under key_, which must stay in use after every refused key.
    const std::string crypted = Encrypt(key_, PLATE);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Each refusal returns 0 and its error text contains the listed part. HasKey and a
        // successful decryption then show that a failed SetKey neither cleared nor replaced key_.
        EXPECT_EQ(SetKey(decryptor_.get(), c.pem, c.passPhrase), 0);
        EXPECT_NE(LastError().find(c.reason), std::string::npos) << LastError();
        EXPECT_EQ(PXRPToolPlateDecryptorHasKey(decryptor_.get()), 1);
        EXPECT_EQ(Run(crypted), std::make_pair(1, std::string(PLATE)));
    }
}

TEST_F(Decryptor, NoDataRemovesTheKey)
{
    ASSERT_EQ(SetKey(decryptor_.get(), ToPem(key_, PemForm::Pkcs8)), 1);
    // Null data with length 0 removes the key, and counts as success.
    EXPECT_EQ(PXRPToolPlateDecryptorSetKey(decryptor_.get(), nullptr, 0, nullptr), 1);
    EXPECT_EQ(PXRPToolPlateDecryptorHasKey(decryptor_.get()), 0);
    // With the key gone, decryption falls back to the default replacement and returns 0.
    EXPECT_EQ(Run(Encrypt(key_, PLATE)), std::make_pair(0, std::string("[CRYPTED]")));
}

TEST_F(Decryptor, NullDecryptorIsRefused)
{
    MsgPtr msg = Recognition(Encrypt(key_, PLATE));
    // Every entry point accepts a null decryptor. SetKey, HasKey and Decrypt return 0, LastError
    // gives an empty string, and Destroy returns without touching anything.
    EXPECT_EQ(PXRPToolPlateDecryptorSetKey(nullptr, nullptr, 0, nullptr), 0);
    EXPECT_EQ(PXRPToolPlateDecryptorHasKey(nullptr), 0);
    EXPECT_EQ(PXRPToolPlateDecryptorDecrypt(nullptr, msg.get(), nullptr), 0);
    EXPECT_STREQ(PXRPToolPlateDecryptorLastError(nullptr), "");
    PXRPToolPlateDecryptorDestroy(nullptr);
}

// OpenSSL's own fallback for a protected key without pass phrase asks for one on the
// controlling terminal, which blocks a program started from a shell. The key is loaded here in
// a child whose controlling terminal the test holds: nothing may be asked there.
TEST_F(Decryptor, ProtectedKeyWithoutPassPhraseIsNeverAskedForOnTheTerminal)
{
    // Protected under PASS_PHRASE, but the child passes no phrase, which is the case where OpenSSL
    // would fall back to prompting.
    const std::string pem = ToPem(otherKey_, PemForm::Pkcs8, PASS_PHRASE);
    int terminal = -1;
    // forkpty makes the child a new session whose controlling terminal is the slave side of a
    // pseudo-terminal. The parent reads and writes the child's terminal through the master
    // descriptor in terminal.
    pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_NE(child, -1);
    // The child uses only its own decryptor and leaves through _exit, so it skips gtest and the
    // parent's exit handlers. Status 0 means the key was refused and no key was set.
    if (child == 0) {
        PXRPToolPlateDecryptor *decryptor = PXRPToolPlateDecryptorCreate();
        int result = SetKey(decryptor, pem);
        _exit(result == 0 && !PXRPToolPlateDecryptorHasKey(decryptor) ? 0 : 1);
    }
    std::string shown;
    // Bounds the whole exchange at 30 seconds, so a child stuck at a prompt fails the test instead
    // of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool answered = false;
    for (;;) {
        // The remaining time is recomputed on each pass, so repeated reads cannot stretch the wait
        // past the deadline.
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
        pollfd fd{terminal, POLLIN, 0};
        // A poll timeout or error ends the reading, just as the end of the child does.
        if (left <= 0 || poll(&fd, 1, left) <= 0)
            break;
        char bytes[256];
        ssize_t count = read(terminal, bytes, sizeof(bytes));
        if (count <= 0)
            break; // the child has ended
        shown.append(bytes, static_cast<size_t>(count));
        // Any text containing "phrase" counts as a prompt. The answer is written only once.
        if (!answered && shown.find("phrase") != std::string::npos) {
            answered = true; // let a child that asks finish, so the test fails rather than hangs
            ASSERT_GT(write(terminal, "wrong\n", 6), 0);
        }
    }
    int status = 0;
    // WNOHANG only checks whether the child has already ended. A child still running after the
    // deadline is killed.
    if (waitpid(child, &status, WNOHANG) == 0)
        kill(child, SIGKILL);
    // Reaps the child and fills status. If the first waitpid already reaped it, this call fails
    // and status keeps the value the first call set.
    waitpid(child, &status, 0);
    close(terminal);
    EXPECT_EQ(shown.find("phrase"), std::string::npos) << "asked on the terminal: " << shown;
    // WIFEXITED is false for a killed child, so a child that hung also fails here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the key should have been refused";
}

// ---- Base64 ----

struct Base64Case {
    // text is decoded by its strlen. bytes is compared only when decodable is true.
    const char *text;
    bool decodable;
    std::string bytes;
};

// gtest prints a parameter with this when a case fails, showing the text between quotes.
void PrintTo(const Base64Case &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class PlateBase64 : public ::testing::TestWithParam<Base64Case>
{};

TEST_P(PlateBase64, DecodesStandardBase64UpToTheEnd)
{
    const Base64Case &c = GetParam();
    size_t length = strlen(c.text);
    // The output is sized by PXRPTool_base64MaxSize for the text's length, so each case also
    // checks that this bound is large enough.
    std::vector<uint8_t> out(PXRPTool_base64MaxSize(length));
    // Starting at 99 means the expected bytes match only when the decoder sets the length itself,
    // as for "" and "=", whose length must become 0.
    size_t outLength = 99;
    ASSERT_EQ(PXRPTool_base64Decode(c.text, length, out.data(), &outLength), c.decodable ? 1 : 0);
    if (c.decodable) {
        EXPECT_EQ(std::string(reinterpret_cast<char *>(out.data()), outLength), c.bytes);
    }
}

// Decoding stops at the first '=' and ignores what follows, so "TWFu=ignored" gives three bytes
// and "=" gives none. An unpadded group of two or three characters at the end is refused, and so
// are "T===" and a character above 127. Cases are named by index.
INSTANTIATE_TEST_SUITE_P(Texts, PlateBase64,
                         ::testing::Values(Base64Case{"TWFu", true, "Man"}, Base64Case{"TWE=", true, "Ma"},
                                           Base64Case{"TQ==", true, "M"}, Base64Case{"TWFuTWE=", true, "ManMa"},
                                           Base64Case{"TWFu=ignored", true, "Man"}, Base64Case{"", true, ""},
                                           Base64Case{"=", true, ""}, Base64Case{"+/+/", true, "\xFB\xFF\xBF"},
                                           Base64Case{"TWFuTQ", false, ""}, Base64Case{"TWF", false, ""},
                                           Base64Case{"T===", false, ""}, Base64Case{"TW\xC3\xA9", false, ""}),
                         [](const auto &info) { return "Case" + std::to_string(info.index); });

} // namespace
