// Tests of the test sensor itself, driven with plain sockets and hand-written bytes.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <stdexcept>

#include "Announcer.h"
#include "FybSensor.h"
#include "WireBytes.h"

using namespace fybsim;
using namespace std::chrono_literals;

namespace {

// A blocking loopback client, plain or TLS, whose reads give up after five seconds.
class Client
{
public:
    // Connects once, at construction. connected() reports whether the TCP connect and, when asked,
    // the TLS handshake succeeded; the tests check it before sending anything.
    explicit Client(std::uint16_t port, bool tls = false)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // With a five-second receive limit, recv and SSL_read fail rather than block forever. A
        // sensor that says nothing makes read() return null instead of hanging the test.
        timeval limit{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // On failure the object stays usable: the destructor still closes the descriptor, and the
        // listening test expects connected() to be false.
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr *>(&to), sizeof to) == 0;
        // The context sets no verification, so the handshake completes against the self-signed
        // identity that the TLS test gives the sensor.
        if (connected_ && tls) {
            ctx_ = SSL_CTX_new(TLS_client_method());
            ssl_ = SSL_new(ctx_);
            SSL_set_fd(ssl_, fd_);
            connected_ = SSL_connect(ssl_) == 1;
        }
    }
    // The SSL object is freed before its context. For a plain client both pointers stay null and
    // only the socket is closed.
    ~Client()
    {
        if (ssl_)
            SSL_free(ssl_);
        if (ctx_)
            SSL_CTX_free(ctx_);
        ::close(fd_);
    }
    bool connected() const { return connected_; }

    // True only when one call writes the whole buffer. MSG_NOSIGNAL turns a write to a peer that
    // already closed into a failed return instead of a SIGPIPE that would end the test process.
    bool send(const std::string &bytes)
    {
        if (ssl_)
            return SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    // The next whole message; null on the end of the stream, an error or the time limit.
    std::optional<WireMessage> read()
    {
        // The buffered bytes are scanned before any socket read. A message that arrived in the
        // same chunk as the previous one is then returned without waiting for more data.
        for (;;) {
            ScanResult scan = scanWire(buffer_);
            // Invalid bytes cannot become a message by waiting, so the call gives up instead of
            // reading on.
            if (scan.status == ScanStatus::Invalid)
                return std::nullopt;
            if (scan.status == ScanStatus::Complete) {
                // Only the first message is parsed and only its length is erased. For example, two
                // documents arriving in one chunk give the first on this call; the next call finds
                // the second Complete in the buffer without calling recv.
                auto m = parseWire(buffer_);
                buffer_.erase(0, scan.length);
                return m;
            }
            char chunk[4096];
            // n <= 0 covers the end of the stream (0) and an error or the five-second limit
            // (negative). All of these end the read with null.
            int n = ssl_ ? SSL_read(ssl_, chunk, sizeof chunk) : static_cast<int>(::recv(fd_, chunk, sizeof chunk, 0));
            if (n <= 0)
                return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
            // Counts the chunks received. The push test uses it to see that split messages really
            // came in more than one read.
            ++reads_;
        }
    }

    // True when nothing arrives within the wait.
    bool quietFor(int ms)
    {
        // Bytes already buffered, or decrypted TLS bytes held inside the SSL object, do not show
        // up in a poll of the socket. They therefore count as already arrived.
        if (!buffer_.empty() || (ssl_ && SSL_pending(ssl_) > 0))
            return false;
        pollfd p{fd_, POLLIN, 0};
        // poll returns 0 only when the wait ends with nothing readable. A close by the peer also
        // makes the socket readable, so it gives false.
        return ::poll(&p, 1, ms) == 0;
    }

    // The root of the next message, or an element without name when none came.
    Element readRoot()
    {
        // A missing message gives a default Element with an empty name. A comparison against the
        // expected tree then fails visibly instead of dereferencing null.
        auto m = read();
        return m && m->root ? *m->root : Element();
    }

    int reads() const { return reads_; }

private:
    int fd_ = -1;
    bool connected_ = false;
    SSL_CTX *ctx_ = nullptr;
    SSL *ssl_ = nullptr;
    std::string buffer_;
    int reads_ = 0;
};

// The connection attribute chooses the role the sensor gives this connection. The tests pass
// "synchronous" or "asynchronous".
std::string modeMessage(const char *connection)
{
    return wireOf(Element("setConnectionMode").set("connection", connection));
}

} // namespace

TEST(WireBytes, BuildsTheLibraryWireFormByteForByte)
{
    // Exact sizes pin each header constant, so a change of even one byte in them fails here.
    EXPECT_EQ(kSinglePartHeader.size(), 53u);
    EXPECT_EQ(kMultipartHeader.size(), 133u);
    EXPECT_EQ(partHeader("A", 3).size(), 106u + 1 + 19 + 1 + 5);
    // A null tree still gives a whole single-part document, with an empty msg element.
    EXPECT_EQ(wireOf(nullptr), std::string(kSinglePartHeader) + "<msg></msg>");
    EXPECT_EQ(xmlPartOf(Element("getXSD")), "<msg><getXSD/></msg>");
    // Each of the five XML special characters is replaced by its entity inside an attribute value.
    EXPECT_EQ(xmlPartOf(Element("r").set("v", "a\"b&c'd<e>f")),
              "<msg><r v=\"a&quot;b&amp;c&apos;d&lt;e&gt;f\"/></msg>");

    Element outer("img");
    // An element with content gets an xop:Include ahead of its real children. Letters follow
    // document order: the outer content is A and the nested one B. The parts follow the XML in the
    // same order, and the closing boundary ends the document with no line break after it.
    outer.withContent("12345").add(Element("inner").withContent("xy")).add(Element("x"));
    EXPECT_EQ(wireOf(outer), std::string(kMultipartHeader) +
                                 "<msg><img><xop:Include href=\"A\"/><inner><xop:Include href=\"B\"/></inner><x/>"
                                 "</img></msg>" +
                                 partHeader("A", 5) + "12345" + partHeader("B", 2) + "xy--MIME_boundary--");
}

TEST(WireBytes, ReadsBackTreesAndWaitsForEveryMissingByte)
{
    Element root("answer");
    // The content holds a NUL, CRLF and the boundary text itself. The round trip therefore checks
    // that a part is not cut where its own bytes look like a boundary.
    root.set("status", "ok").add(Element("image").set("id", "3").withContent(std::string("\0\r\n--MIME_boundary", 18)));
    root.add(Element("xsd").withContent("<schema/>"));
    const std::string doc = wireOf(root);
    // Every strict prefix, the empty one included, must be NeedMore and never Invalid or Complete.
    // A reader fed byte by byte has to keep waiting.
    for (std::size_t cut = 0; cut < doc.size(); ++cut) {
        ASSERT_EQ(scanWire(doc.substr(0, cut)).status, ScanStatus::NeedMore) << "prefix of " << cut;
    }
    // A second document follows the first. The scan length must stop exactly at the end of the
    // first, and raw must hold only its bytes.
    const std::string twoDocs = doc + wireOf(Element("keep-alive"));
    EXPECT_EQ(scanWire(twoDocs).length, doc.size());
    auto m = parseWire(twoDocs);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->root, root);
    EXPECT_EQ(m->raw, doc);

    std::string why;
    // These four bytes are judged Invalid at once instead of waiting for more.
    EXPECT_EQ(scanWire("\xEE\xEE\x01\x02").status, ScanStatus::Invalid);
    // A binary part that no xop:Include names makes the whole document fail, with the reason
    // written to why.
    EXPECT_FALSE(parseWire(multipart("<msg><a/></msg>", {{"A", "zz"}}), &why));
    EXPECT_NE(why.find("not referenced"), std::string::npos);
}

TEST(FybSensor, SendsHelloAndAnswersScriptedRequestsOnTheSynchronousConnection)
{
    FybSensor sensor;
    // The queued reply is used first and only once: the first getXSD gets "failed", and the second
    // falls back to the reply set for that root name. The responder answers getDate, which has no
    // script; for any other root its nullopt leaves the sensor's own handling, which echoes
    // keep-alive.
    sensor.setReply("getXSD", Reply::message(Element("xsd").withContent("<schema/>")));
    sensor.queueReply(Reply::failed("Busy"));
    sensor.setResponder([](const WireMessage &request) -> std::optional<Reply> {
        if (request.rootName() != "getDate")
            return std::nullopt;
        return Reply::message(Element("date").set("date", "1700000000000"));
    });
    Client client(sensor.port());
    ASSERT_TRUE(client.connected());

    // The sensor speaks first: its hello arrives on connect, before any request.
    auto hello = client.read();
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->root, FybSensor::helloMessage(2));
    // The mode message gets no reply of its own, so the next message read is the answer to getXSD.
    ASSERT_TRUE(client.send(modeMessage("synchronous")));
    ASSERT_TRUE(client.send(wireOf(Element("getXSD"))));
    EXPECT_EQ(client.readRoot(), Element("answer").set("status", "failed").set("errorText", "Busy"));
    ASSERT_TRUE(client.send(wireOf(Element("getXSD"))));
    EXPECT_EQ(client.readRoot().content, "<schema/>");
    ASSERT_TRUE(client.send(wireOf(Element("getDate"))));
    EXPECT_EQ(client.readRoot().name, "date");
    ASSERT_TRUE(client.send(wireOf(Element("keep-alive"))));
    EXPECT_EQ(client.readRoot().name, "keep-alive");

    // An empty Mark searches the requests from the first one recorded. Each record carries the
    // role its connection had when it was received.
    auto mode = sensor.waitForRoot({}, "setConnectionMode", 5s);
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->role, Role::Synchronous);
    EXPECT_EQ(sensor.connectionCount(Role::Synchronous), 1u);
    EXPECT_EQ(sensor.waitForRoot({}, "getXSD", 5s, 1)->role, Role::Synchronous);
    // The sensor recorded no error for any of the bytes this client sent.
    EXPECT_TRUE(sensor.errors().empty());
}

TEST(FybSensor, AnswersGetDateWithItsSkewedClockAndRestartsOnceAfterTheArmedAnswer)
{
    FybSensor sensor;
    // The skew shifts only the time the sensor reports. The armed restart fires once, after the
    // getDate answer has been sent.
    sensor.setClockSkew(-1h);
    sensor.restartAfterAnswering("getDate", 200ms);
    Client client(sensor.port());
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(client.read());
    ASSERT_TRUE(client.send(modeMessage("synchronous")));
    // The sensor's answer must fall between the two local readings minus one hour. For example, if
    // before is 1,000,000,000 ms, the lower bound is 996,400,000 ms.
    const auto before = std::chrono::system_clock::now().time_since_epoch();
    ASSERT_TRUE(client.send(wireOf(Element("getDate"))));
    const Element date = client.readRoot();
    const auto after = std::chrono::system_clock::now().time_since_epoch();
    ASSERT_EQ(date.name, "date");
    // The date attribute holds milliseconds since the epoch as decimal text.
    const long long sensorMs = std::stoll(*date.attribute("date"));
    EXPECT_GE(sensorMs, std::chrono::duration_cast<Millis>(before - 1h).count());
    EXPECT_LE(sensorMs, std::chrono::duration_cast<Millis>(after - 1h).count());
    // The restart closes the connection; a new one is served and not restarted again.
    EXPECT_FALSE(client.read());
    // The new connection gets a hello again, showing that the sensor listens after its restart.
    Client next(sensor.port());
    ASSERT_TRUE(next.read());
    ASSERT_TRUE(next.send(modeMessage("synchronous")));
    ASSERT_TRUE(next.send(wireOf(Element("getDate"))));
    EXPECT_EQ(next.readRoot().name, "date");
    // A second restart would bring the open synchronous count to zero. A false within 500 ms shows
    // the connection stayed up.
    EXPECT_FALSE(sensor.waitForOpenCount(Role::Synchronous, 0, 500ms)) << "one restart only";
}

TEST(FybSensor, RepliesLateNeverOrByClosingAndStaysQuietWhenSilent)
{
    FybSensor sensor;
    // Queued replies are used in request order: reboot is never answered, triggerOn is held,
    // getInfos is answered 300 ms late and triggerOff closes the connection.
    sensor.queueReply(Reply::never());
    sensor.queueReply(Reply::ok().heldUntilReleased());
    sensor.queueReply(Reply::ok().after(300ms));
    sensor.queueReply(Reply::close());
    Client client(sensor.port());
    ASSERT_TRUE(client.read());
    ASSERT_TRUE(client.send(modeMessage("synchronous")));
    ASSERT_TRUE(client.send(wireOf(Element("reboot"))));
    ASSERT_TRUE(client.send(wireOf(Element("triggerOn"))));
    // Nothing for the request never answered while the next one's reply is held back.
    ASSERT_TRUE(sensor.waitForRoot({}, "triggerOn", 5s));
    // Waiting until the sensor has recorded triggerOn makes this quiet check cover both pending
    // replies, not just a request still in flight.
    EXPECT_TRUE(client.quietFor(150));
    sensor.releaseHeld();
    // Only the held reply comes out on release; the one marked never stays unsent.
    EXPECT_EQ(client.readRoot(), Element("answer").set("status", "ok"));
    ASSERT_TRUE(client.send(wireOf(Element("getInfos"))));
    EXPECT_EQ(client.readRoot(), Element("answer").set("status", "ok"));
    auto late = sensor.waitForRoot({}, "getInfos", 5s);
    ASSERT_TRUE(late);
    // late->at is taken when the request is received, and the reply came only after its delay. By
    // the time it has been read, at least 300 ms have passed.
    EXPECT_GE(std::chrono::steady_clock::now() - late->at, 300ms);

    sensor.setSilent(true);
    // The mark is taken before sending, so the wait below can only match this keep-alive and not
    // the earlier requests.
    const FybSensor::Mark silent = sensor.mark();
    ASSERT_TRUE(client.send(wireOf(Element("keep-alive"))));
    // Read while silent: no reply can follow, however late the quiet is checked.
    ASSERT_TRUE(sensor.waitForRoot(silent, "keep-alive", 5s));
    // Outside silence a keep-alive is echoed, so this quiet shows the reply was suppressed.
    EXPECT_TRUE(client.quietFor(150));
    sensor.setSilent(false);
    ASSERT_TRUE(client.send(wireOf(Element("triggerOff"))));
    // triggerOff takes the last queued reply, the close, so read ends with null and the sensor's
    // synchronous count falls to zero.
    EXPECT_FALSE(client.read());
    EXPECT_TRUE(sensor.waitForOpenCount(Role::Synchronous, 0, 5s));
}

// A release lets go the replies to what was received before it, not to what comes after.
TEST(FybSensor, HeldRepliesWaitForTheReleaseThatFollowsTheirRequest)
{
    FybSensor sensor;
    // Every reboot is held, not only the first, and each round needs its own release.
    sensor.setReply("reboot", Reply::ok().heldUntilReleased());
    Client client(sensor.port());
    ASSERT_TRUE(client.read());
    ASSERT_TRUE(client.send(modeMessage("synchronous")));
    for (int round = 0; round < 2; ++round) {
        // Marking before each send keeps the wait from matching the previous round's reboot, which
        // has already been released.
        const FybSensor::Mark since = sensor.mark();
        ASSERT_TRUE(client.send(wireOf(Element("reboot"))));
        ASSERT_TRUE(sensor.waitForRoot(since, "reboot", 5s));
        // Quiet in round two shows that the release in round one did not let this later reply
        // through in advance.
        EXPECT_TRUE(client.quietFor(100)) << round;
        sensor.releaseHeld();
        EXPECT_EQ(client.readRoot(), Element("answer").set("status", "ok")) << round;
    }
}

TEST(FybSensor, PushesSplitMessagesAndSubscribedTreesOnTheAsynchronousConnection)
{
    FybSensor sensor;
    Client client(sensor.port());
    ASSERT_TRUE(client.read());
    ASSERT_TRUE(client.send(modeMessage("asynchronous")));
    // Turning on configChanges makes the sensor push its current configuration at once.
    // infoChanges at 0 sends no infos.
    ASSERT_TRUE(client.send(wireOf(Element("setEnableStreams").set("configChanges", "1").set("infoChanges", "0"))));
    auto config = client.read();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->rootName(), "config");
    EXPECT_TRUE(client.quietFor(100)); // no infos, and no answer to the mode

    // A 3000-byte content makes this a multipart document larger than a small write.
    const Element frame = Element("image").set("id", "1").withContent(std::string(3000, 'J'));
    const std::string both = wireOf(frame) + wireOf(Element("recognition").set("plate", "AB-123"));
    const int readsBefore = client.reads();
    // The push runs on its own thread so the client can read while its pauses pass. The result is
    // 1 here, with one asynchronous connection open.
    auto pushed = std::async(std::launch::async, [&] {
        // The two documents are joined, then split by the list with a 50 ms pause. The client must
        // still take out each whole message and needs at least two reads for it.
        return sensor.push(both, {1, 140, 2000}, Role::Asynchronous, 50ms);
    });
    EXPECT_EQ(client.readRoot(), frame);
    EXPECT_EQ(client.readRoot(), Element("recognition").set("plate", "AB-123"));
    EXPECT_EQ(pushed.get(), 1u);
    EXPECT_GE(client.reads() - readsBefore, 2);
}

// setConfig is answered as scripted; an accepted change is folded into the configuration and
// pushed after the answer to the connection that follows configuration changes.
TEST(FybSensor, AcceptedSetConfigIsMergedAndPushedAfterTheAnswer)
{
    const Element camera0 = Element("camera").set("id", "0").add(Element("stream").set("fps", "25"));
    const Element base = Element("config").add(Element("cameras").add(camera0).add(Element("camera").set("id", "1")));
    const Element change =
        Element("config")
            .add(Element("cameras").add(Element("camera").set("id", "1").add(Element("stream").set("fps", "12"))))
            .add(Element("lightings").add(Element("led").set("id", "2").set("power", "75")));
    Element merged = base;
    // children[0] is cameras and its children[1] is the camera with id 1, which gains the stream.
    // lightings is appended because the base has none.
    merged.children[0].children[1].add(Element("stream").set("fps", "12"));
    merged.add(Element("lightings").add(Element("led").set("id", "2").set("power", "75")));

    struct Case {
        Reply reply;
        std::string status;
        bool pushed;
    };
    // ok and warning both accept the change, so the merged configuration is pushed. failed leaves
    // the kept configuration and pushes nothing.
    const Case cases[] = {
        {Reply::ok(), "ok", true},
        {Reply::warning({{"Partly", "config/lightings", "here"}}), "warning", true},
        {Reply::failed("Refused"), "failed", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        FybSensor sensor;
        sensor.setConfig(base);
        sensor.queueReply(c.reply);
        // events follows configuration changes on an asynchronous connection, while requests
        // carries setConfig on a synchronous one.
        Client events(sensor.port()), requests(sensor.port());
        ASSERT_TRUE(events.read() && requests.read());
        ASSERT_TRUE(events.send(modeMessage("asynchronous")));
        ASSERT_TRUE(events.send(wireOf(Element("setEnableStreams").set("configChanges", "1"))));
        // Enabling configChanges pushes the current configuration at once; it is read here so it
        // cannot be mistaken for the later push.
        ASSERT_EQ(events.readRoot(), base);
        ASSERT_TRUE(requests.send(modeMessage("synchronous")));
        ASSERT_TRUE(requests.send(wireOf(Element("setConfig").add(change))));
        EXPECT_EQ(*requests.readRoot().attribute("status"), c.status);
        if (c.pushed) {
            // The answer is read first on requests. The push on events comes after it and holds
            // the whole merged tree, not just the change.
            EXPECT_EQ(events.readRoot(), merged);
        }
        // Exactly one push follows an accepted change, and none follows a refused one.
        EXPECT_TRUE(events.quietFor(150));
        EXPECT_EQ(sensor.config(), c.pushed ? merged : base);
        ASSERT_TRUE(sensor.waitForRoot({}, "setConfig", 5s));
        // The recorded request keeps the change as it was sent, not as it was merged.
        EXPECT_EQ(*sensor.waitForRoot({}, "setConfig", 5s)->message.root->child("config"), change);
    }
}

// The kept configuration takes a change as the sensor library merges one: names, ids and
// attributes ASCII case aside (the kept spelling stays), siblings without an id in order.
TEST(FybSensor, SetConfigMergesNamesAndIdsAnyCaseAndSiblingsWithoutIdInOrder)
{
    const auto output = [](const char *level) { return Element("output").set("level", level); };
    // Wraps the outputs, none of which has an id, in io inside config, for the cases that merge by
    // position.
    const auto io = [](std::initializer_list<Element> outputs) {
        Element made("io");
        for (const Element &each : outputs)
            made.add(each);
        return Element("config").add(made);
    };
    const auto camera = [](const char *id, const char *fps) {
        return Element("camera").set("id", id).add(Element("stream").set("fps", fps));
    };
    struct Case {
        const char *name;
        Element base, change, merged;
    };
    // Each case gives the kept tree, the change and the expected result. Names, ids and attribute
    // keys match in any case, and the kept spelling stays. Siblings without an id pair up by
    // position, and extra ones are appended. An id matches its sibling wherever it stands.
    const Case cases[] = {
        {"an attribute in another case keeps the kept spelling",
         Element("config").add(Element("ocr").set("maxplateHeight", "120")),
         Element("config").add(Element("OCR").set("maxPlateHeight", "130")),
         Element("config").add(Element("ocr").set("maxplateHeight", "130"))},
        {"names and ids in another case",
         Element("config").add(Element("cameras").add(camera("A1", "25")).add(camera("b2", "25"))),
         Element("config").add(
             Element("Cameras").add(Element("CAMERA").set("ID", "a1").add(Element("Stream").set("FPS", "12")))),
         Element("config").add(Element("cameras").add(camera("A1", "12")).add(camera("b2", "25")))},
        {"siblings without id in order", io({output("1"), output("2")}), io({output("3"), output("4")}),
         io({output("3"), output("4")})},
        {"siblings beyond the kept ones appended", io({output("1")}), io({output("3"), output("4")}),
         io({output("3"), output("4")})},
        {"an id picks its own sibling",
         Element("config").add(Element("cameras").add(camera("0", "25")).add(camera("1", "25"))),
         Element("config").add(Element("cameras").add(camera("1", "12"))),
         Element("config").add(Element("cameras").add(camera("0", "25")).add(camera("1", "12")))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FybSensor sensor;
        sensor.setConfig(c.base);
        Client events(sensor.port()), requests(sensor.port());
        ASSERT_TRUE(events.read() && requests.read());
        ASSERT_TRUE(events.send(modeMessage("asynchronous")));
        ASSERT_TRUE(events.send(wireOf(Element("setEnableStreams").set("configChanges", "1"))));
        ASSERT_EQ(events.readRoot(), c.base);
        ASSERT_TRUE(requests.send(modeMessage("synchronous")));
        ASSERT_TRUE(requests.send(wireOf(Element("setConfig").add(c.change))));
        EXPECT_EQ(*requests.readRoot().attribute("status"), "ok");
        EXPECT_EQ(events.readRoot(), c.merged);
    }
}

// A pushed configuration replaces the kept one whole and reaches only the connection that
// follows configuration changes.
TEST(FybSensor, PushedConfigurationReplacesTheKeptOneAndGoesToFollowersOnly)
{
    // The pushed tree shares no element with the base, so any merge would leave device behind.
    const Element base = Element("config").add(Element("device").set("name", "before"));
    const Element pushed = Element("config").add(Element("network").add(Element("routes").set("size", "0")));
    FybSensor sensor;
    sensor.setConfig(base);
    Client follower(sensor.port()), other(sensor.port());
    ASSERT_TRUE(follower.read() && other.read());
    ASSERT_TRUE(follower.send(modeMessage("asynchronous")));
    ASSERT_TRUE(follower.send(wireOf(Element("setEnableStreams").set("configChanges", "1"))));
    ASSERT_EQ(follower.readRoot(), base);
    ASSERT_TRUE(other.send(modeMessage("asynchronous")));
    // Waiting for both asynchronous connections makes sure other is registered before the push, so
    // its quiet shows it was skipped rather than missed.
    ASSERT_TRUE(sensor.waitForOpenCount(Role::Asynchronous, 2, 5s));

    sensor.pushConfig(pushed);
    EXPECT_EQ(follower.readRoot(), pushed);
    EXPECT_TRUE(other.quietFor(150));
    EXPECT_EQ(sensor.config(), pushed);
}

TEST(FybSensor, TlsSensorSendsItsHelloAndDropsRefusesOrStopsListening)
{
    // The sensor serves TLS with a self-signed identity. Its hello is set to the version passed
    // in, and the client expects exactly that.
    FybSensor sensor(TlsIdentity::selfSigned());
    sensor.setHello(FybSensor::helloMessage(1));
    {
        Client client(sensor.port(), true);
        ASSERT_TRUE(client.connected());
        EXPECT_EQ(client.readRoot(), FybSensor::helloMessage(1));
        ASSERT_TRUE(client.send(modeMessage("asynchronous")));
        ASSERT_TRUE(sensor.waitForOpenCount(Role::Asynchronous, 1, 5s));
        // Dropping closes the sensor's side, so the client's read reaches the end of the stream.
        sensor.dropConnections();
        EXPECT_FALSE(client.read());
    }
    // The wait lasts until the closed connection is no longer counted as open.
    ASSERT_TRUE(sensor.waitForOpenCount(Role::Unknown, 0, 5s));
    sensor.setRefuseConnections(true);
    Client refused(sensor.port());
    EXPECT_FALSE(refused.read());
    // A refused connection is still accepted and then closed, so together with the TLS client the
    // count is two.
    EXPECT_EQ(sensor.acceptedCount(), 2u);
    EXPECT_EQ(sensor.connectionCount(Role::Unknown), 1u);

    ASSERT_TRUE(sensor.setListening(false));
    // While not listening, a connect to the port fails.
    EXPECT_FALSE(Client(sensor.port()).connected());
    // The port stays the sensor's: a server of another test cannot take it meanwhile.
    int other = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(sensor.port());
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The bind must fail, showing that the sensor still holds the port while it is not listening.
    EXPECT_NE(::bind(other, reinterpret_cast<sockaddr *>(&at), sizeof at), 0);
    ::close(other);
    // Listening again on the same port accepts new connections.
    ASSERT_TRUE(sensor.setListening(true));
    EXPECT_TRUE(Client(sensor.port()).connected());
}

TEST(Announcer, SendsOnlyToLoopbackAddresses)
{
    EXPECT_THROW(Announcer(22022, "127.0.0.1", "255.255.255.255"), std::runtime_error);
    EXPECT_THROW(Announcer(22022, "127.0.0.1", "192.0.2.1"), std::runtime_error);
    EXPECT_NO_THROW(Announcer(22022, "127.0.0.1", "127.255.255.255"));
}

TEST(Announcer, SendsEachAnnouncementAsOneDatagram)
{
    // Binding to port 0 lets the system choose a free port, which getsockname then reads back.
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof at;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&at), sizeof at), 0);
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr *>(&at), &len), 0);
    timeval limit{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    Announcer announcer(ntohs(at.sin_port), "127.0.0.2");

    LegacyCardInfo card;
    card.name = std::string(60, 'N'); // longer than its field: cut, no terminator
    const std::string datagrams[] = {wireOf(Announcer::announcement(10001, 12001)),
                                     Announcer::legacySensor(Mac{1, 2, 3, 4, 5, 6}, 0x2222),
                                     Announcer::legacySensor(LegacySensorInfo{}), Announcer::legacyCard(card)};
    // All datagrams are sent before any is received. Each recvfrom must then return one datagram's
    // exact bytes, in the order sent.
    for (const auto &d : datagrams)
        ASSERT_TRUE(announcer.send(d));
    char buffer[8192];
    for (const auto &d : datagrams) {
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        ssize_t n = ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&from), &fromLength);
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n > 0 ? n : 0)), d);
        EXPECT_EQ(ntohl(from.sin_addr.s_addr), 0x7F000002u);
    }
    EXPECT_EQ(datagrams[1].substr(0, 4), std::string("\xEE\xEE\x01\x02", 4));
    EXPECT_EQ(datagrams[3].size(), 445u);
    EXPECT_EQ(datagrams[3][47], 'N');
    ::close(fd);
}
