// Tests of the test KGV sensor itself, driven with plain sockets and hand-written bytes.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "KgvDevice.h"
#include "KgvSensor.h"
#include "LoopbackServer.h"

using namespace kgvsim;
using namespace std::chrono_literals;

namespace {

// A blocking loopback client whose reads give up after five seconds.
class KgvClient
{
public:
    // connected() treats a negative descriptor from ConnectLoopback as a failed connect.
    explicit KgvClient(std::uint16_t port) : fd_(testnet::ConnectLoopback(port))
    {
        timeval limit{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    }
    ~KgvClient()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool connected() const { return fd_ >= 0; }

    bool send(std::string_view bytes)
    {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Exactly n bytes, or what came before the end of the stream or the time limit.
    std::string read(std::size_t n)
    {
        std::string out;
        char chunk[4096];
        while (out.size() < n) {
            // The request never asks for more than what remains of n. Bytes of the next packet
            // stay in the socket for the next call.
            ssize_t got = ::recv(fd_, chunk, std::min(sizeof chunk, n - out.size()), 0);
            if (got <= 0)
                break;
            out.append(chunk, static_cast<std::size_t>(got));
        }
        return out;
    }
    // True when the sensor closed the connection.
    bool closed()
    {
        char c;
        // recv returns 0 only on an orderly close. A byte of data gives false and is consumed, and
        // an error or the five-second limit also gives false.
        return ::recv(fd_, &c, 1, 0) == 0;
    }
    bool quietFor(int ms)
    {
        // poll returns 0 only when nothing became readable within ms. A close also counts as
        // readable.
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, ms) == 0;
    }

private:
    int fd_ = -1;
};

} // namespace

TEST(KgvBlocks, WritesLittleEndianFieldsAndCutsTextsToTheirWidth)
{
    Block b(12);
    // The fields are little-endian: u16 at offset 1 puts 02 before 03. The text is cut to its
    // 4-byte width, and byte 11, never written, stays zero. 1+2+4+4 written bytes plus that zero
    // make 12.
    b.u8(0, 0x01).u16(1, 0x0302).u32(3, 0x07060504).text(7, 4, "abcdef");
    EXPECT_EQ(b.bytes(), std::string("\x01\x02\x03\x04\x05\x06\x07"
                                     "abcd\0",
                                     12));
    EXPECT_EQ(readU32(b.bytes(), 3), 0x07060504u);
    // A u32 at offset 1 needs bytes 1 to 4 of a 4-byte block, one past the end, so it throws.
    EXPECT_THROW(Block(4).u32(1, 0), std::out_of_range);

    // The first character lands in the lowest byte: 'J' is 0x4A, and 'G' ends up on top.
    EXPECT_EQ(fourcc("JPEG"), 0x4745504Au);
    // A packet is a little-endian u32 payload length, then the u32 code, then the payload. The
    // fourcc code therefore shows as its own letters.
    EXPECT_EQ(packet(fourcc("GPIO"), "xy"), std::string("\x02\0\0\0GPIOxy", 10));
    EXPECT_EQ(header(0, 0xAAB2), std::string("\0\0\0\0\xB2\xAA\0\0", 8));
}

TEST(KgvBlocks, EveryBlockHasTheSizeTheSensorSends)
{
    const struct {
        const char *name;
        std::string bytes;
        std::size_t size;
    } kBlocks[] = {
        {"version", versionBlock({}), 16},
        {"anpr", anprBlock({}), 468},
        {"dgpr", dgprBlock({}), 136},
        {"signature", signatureBlock({}), 468},
        {"video", videoBlock({}), 112},
        {"board", boardBlock({}), 16},
        {"camera", cameraBlock({}), 48},
        {"ocr", ocrBlock({}), 48},
        {"measures", measuresBlock({}, 0), 12},
        {"late stack", lateStackBlock(1, 2, 3), 24},
        {"unicast", unicastBlock({{"a", 1}, {"b", 2}}), 56},
        {"database", databaseBlock(1, 1, 1, 1), 20},
        {"speed", speedBlock(1, 2, 3), 24},
        {"kept type", keptTypeBlock(0x2222, {}), 52},
        {"area", areaBlock({}), 44},
        {"led", ledBlock({}, 0, 0), 56},
        {"kept shorts", keptShortsBlock({}), 20},
        {"master addresses", masterAddressesBlock({}), 72},
        {"kept words", keptWordsBlock({}), 20},
        {"activation", activationBlock({}), 36},
        {"master parameters", masterParametersBlock({}), 40},
        {"slave parameters", slaveParametersBlock({}), 24},
        {"kept word", keptWordBlock(1), 28},
        {"remote enslave", remoteEnslaveBlock({}, 1), 20},
        {"signature picture", signaturePictureBlock(1, 2, "12345678"), 40},
        {"led trigger", ledTriggerBlock(1, 1, 1, 1, 1), 28},
        {"network ports", networkPortsBlock(1, 2, 3, 4), 16},
        {"description", descriptionBlock({}), 488},
    };
    // Every builder must give its block's full size, even when given default forms.
    for (const auto &b : kBlocks)
        EXPECT_EQ(b.bytes.size(), b.size) << b.name;

    // A few fields where the protocol puts them.
    AnprForm anpr;
    // 40 characters go into a 32-byte field, so the text is cut to 32 bytes and has no terminator.
    anpr.uniqueName = std::string(40, 'N');
    const std::string a = anprBlock(anpr);
    EXPECT_EQ(readU32(a, 456), anpr.cameraWord);
    EXPECT_EQ(a.substr(72, 32), std::string(32, 'N')) << "a full-width text has no terminator";
    EXPECT_EQ(std::uint8_t(a[104]), anpr.jpeg);
    EXPECT_EQ(readU32(dgprBlock({}), 124), DgprForm{}.cameraWord);
    EXPECT_EQ(readU32(videoBlock({}), 100), VideoForm{}.cameraWord);
    const std::string d = descriptionBlock({});
    EXPECT_EQ(readU32(d, 8), 0x2222u);
    EXPECT_EQ(readU16(d, 450), 0x01C2u);
    EXPECT_EQ(std::uint8_t(d[451]), Description{}.mac446[5]);
}

TEST(KgvSensor, ListensOnThreeLoopbackPortsNamedByTheConnectionText)
{
    KgvSensor sensor;
    const std::uint16_t command = sensor.port(Port::Command), stream = sensor.port(Port::Stream),
                        time = sensor.port(Port::Time);
    EXPECT_NE(command, stream);
    EXPECT_NE(stream, time);
    EXPECT_NE(command, time);
    // The text is the loopback address followed by the command, stream and time ports, in that
    // order, separated by commas.
    EXPECT_EQ(sensor.connectionText(),
              "127.0.0.1:" + std::to_string(command) + "," + std::to_string(stream) + "," + std::to_string(time));
}

TEST(KgvSensor, RecordsPacketsCutAnywhereWithTheirPortAndConnection)
{
    KgvSensor sensor;
    KgvClient first(sensor.port(Port::Time));
    ASSERT_TRUE(sensor.waitForConnections(Port::Time, 1, 5s));
    // Three packets, one with no payload and one of 3000 bytes, are sent one byte per send. The
    // sensor must join them across every cut.
    const std::string bytes = packet(0xAAB1) + packet(0x1111, "abc") + packet(0x1112, std::string(3000, 'z'));
    for (char byte : bytes)
        ASSERT_TRUE(first.send(std::string(1, byte)));
    ASSERT_TRUE(sensor.waitForPacketCount(Port::Time, 3, 5s));

    // Connections are numbered per port in accept order, so this one is 2.
    KgvClient second(sensor.port(Port::Time));
    const auto mark = std::chrono::steady_clock::now();
    ASSERT_TRUE(second.send(packet(0xAAB1)));
    auto later = sensor.waitForPacket(Port::Time, 0xAAB1, 5s, 1);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->connection, 2u);
    // The packet's time is taken on receipt, after the send, so it cannot be earlier than the
    // mark.
    EXPECT_GE(later->at, mark);

    // The records of both connections are kept in arrival order on the time port. The command port
    // stays empty.
    const auto got = sensor.packets(Port::Time);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[1].code, 0x1111u);
    EXPECT_EQ(got[1].payload, "abc");
    EXPECT_EQ(got[2].payload.size(), 3000u);
    EXPECT_EQ(got[0].connection, 1u);
    EXPECT_TRUE(sensor.packets(Port::Command).empty());
}

TEST(KgvSensor, GreetsRepliesSplitLateOrByClosing)
{
    KgvSensor sensor;
    // The greeting is sent on accept, before any request: 8 header bytes and the 16-byte version
    // block.
    sensor.setGreeting(Port::Stream, packet(274, versionBlock({})));
    // Codes 1 to 3 get a split reply, a late reply and a close. Any other code gets no reply.
    sensor.setResponder(Port::Stream, [](const Packet &p) -> std::optional<kgvsim::Reply> {
        if (p.code == 1)
            return kgvsim::Reply::send(packet(0xAAAA, "reply")).split({1, 9, 10}, 30ms);
        if (p.code == 2)
            return kgvsim::Reply::send(packet(0xAAA9)).after(300ms);
        if (p.code == 3)
            return kgvsim::Reply::closing();
        return std::nullopt;
    });
    KgvClient client(sensor.port(Port::Stream));
    EXPECT_EQ(client.read(8 + 16), packet(274, versionBlock({})));
    ASSERT_TRUE(client.send(packet(9)));
    EXPECT_TRUE(client.quietFor(100)) << "no reply unless scripted";
    ASSERT_TRUE(client.send(packet(1)));
    // 13 bytes are the 8-byte header and "reply". The split reply arrives whole once read(13) has
    // gathered its pieces.
    EXPECT_EQ(client.read(13), packet(0xAAAA, "reply"));
    const auto mark = std::chrono::steady_clock::now();
    ASSERT_TRUE(client.send(packet(2)));
    EXPECT_EQ(client.read(8), packet(0xAAA9));
    EXPECT_GE(std::chrono::steady_clock::now() - mark, 300ms);
    ASSERT_TRUE(client.send(packet(3)));
    EXPECT_TRUE(client.closed());
    EXPECT_TRUE(sensor.waitForOpenCount(Port::Stream, 0, 5s));
}

TEST(KgvSensor, SendsScriptedBytesToOpenConnectionsOfOnePort)
{
    KgvSensor sensor;
    KgvClient command(sensor.port(Port::Command));
    KgvClient time(sensor.port(Port::Time));
    ASSERT_TRUE(sensor.waitForOpenCount(Port::Command, 1, 5s));
    const std::string bytes = packet(0xAAB2) + packet(7, "payload");
    // Only the command port's connection gets the bytes, so the count is 1 and the time client
    // stays quiet.
    EXPECT_EQ(sensor.send(Port::Command, bytes, {3, 4, 12}, 10ms), 1u);
    EXPECT_EQ(command.read(bytes.size()), bytes);
    EXPECT_TRUE(time.quietFor(100));
}

TEST(KgvSensor, DropsRefusesStopsListeningAndRejectsOversizedLengths)
{
    KgvSensor sensor;
    {
        KgvClient client(sensor.port(Port::Command));
        ASSERT_TRUE(sensor.waitForOpenCount(Port::Command, 1, 5s));
        sensor.dropConnections(Port::Command);
        EXPECT_TRUE(client.closed());
    }
    {
        KgvClient client(sensor.port(Port::Command));
        // The header alone announces a payload one byte over the limit. The sensor closes without
        // waiting for the payload and records one error naming the port and the connection number
        // 2.
        ASSERT_TRUE(client.send(header(KgvSensor::kMaxPayload + 1, 5)));
        EXPECT_TRUE(client.closed());
        ASSERT_EQ(sensor.errors().size(), 1u);
        EXPECT_NE(sensor.errors()[0].find("command connection 2"), std::string::npos);
    }
    sensor.setRefuseConnections(Port::Time, true);
    KgvClient refused(sensor.port(Port::Time));
    EXPECT_TRUE(refused.closed());
    // The refused connection was accepted and closed at once, so it counts as accepted but not as
    // a connection.
    EXPECT_EQ(sensor.acceptedCount(Port::Time), 1u);
    EXPECT_EQ(sensor.connectionCount(Port::Time), 0u);

    ASSERT_TRUE(sensor.setListening(Port::Stream, false));
    // While the stream port is not listening, a connect fails.
    EXPECT_FALSE(KgvClient(sensor.port(Port::Stream)).connected());
    ASSERT_TRUE(sensor.setListening(Port::Stream, true));
    EXPECT_TRUE(KgvClient(sensor.port(Port::Stream)).connected());
}

TEST(KgvDevice, AnswersReadsKeepsWritesAndFollowsItsScripts)
{
    KgvSensor sensor;
    DeviceSetup setup;
    setup.notSupported = {0xFFF7};
    KgvDevice device(sensor, setup);
    KgvClient client(sensor.port(Port::Command));
    ASSERT_TRUE(client.send(packet(0x112)));
    // A read is answered under its own code with the block from the setup.
    EXPECT_EQ(client.read(8 + 16), packet(0x112, versionBlock(setup.version)));
    ASSERT_TRUE(client.send(packet(0xAAAC)));
    // This read is answered with the 468-byte form under another code, 0xAAAE.
    EXPECT_EQ(client.read(8 + 468), header(468, 0xAAAE) + anprBlock(setup.anpr));
    ASSERT_TRUE(client.send(packet(0xFFF7)));
    // A code listed as not supported gets an empty answer with kNotSupported.
    EXPECT_EQ(client.read(8), header(0, kNotSupported));

    const std::string master = masterParametersBlock({});
    ASSERT_TRUE(client.send(packet(0x666E, master)));
    EXPECT_EQ(client.read(8), header(0, kAck));
    ASSERT_TRUE(client.send(packet(0x666F)));
    EXPECT_EQ(client.read(8 + 40), packet(0x666F, master)) << "a read returns what was written";
    // The plate field is 11 bytes: "AB1" followed by zeros, which plates() strips.
    ASSERT_TRUE(client.send(packet(0xAADB, Block(11).text(0, 11, "AB1").bytes())));
    EXPECT_EQ(client.read(8), header(0, kAck));
    EXPECT_EQ(device.plates(), std::vector<std::string>{"AB1"});

    // The scripted answer applies to one request only. It carries a 4-byte zero payload and is not
    // applied, while the next write of the same code is acknowledged and stored.
    device.script(0xAABA, Answer::reply(kBusy, 4), 1);
    ASSERT_TRUE(client.send(packet(0xAABA, Block(4).u32(0, 9).bytes())));
    EXPECT_EQ(client.read(12), header(4, kBusy) + std::string(4, '\0'));
    ASSERT_TRUE(client.send(packet(0xAABA, Block(4).u32(0, 9).bytes())));
    EXPECT_EQ(client.read(8), header(0, kAck)) << "the script was for one answer";
    EXPECT_EQ(device.camera()[0], 9u);

    ASSERT_TRUE(client.send(packet(kKeepAlive)));
    EXPECT_TRUE(client.quietFor(100)) << "keep-alives are never answered";
    EXPECT_EQ(device.keepAlives(), 1u);
    device.script(0xAAAB, Answer::drop(), 1);
    ASSERT_TRUE(client.send(packet(0xAAAB)));
    // The scripted drop closes the connection instead of answering.
    EXPECT_TRUE(client.closed());
}

// Each write is kept with what the sensor held at its place before and after; the form keeps the
// recognition settings written over it but its own list of possible contexts; and the stream's
// burst says what the command port holds.
TEST(KgvDevice, KeepsEachWriteWithWhatItHeldBeforeAndAfter)
{
    KgvSensor sensor;
    DeviceSetup setup;
    setup.notSupported = {0x555E};
    KgvDevice device(sensor, setup);
    KgvClient client(sensor.port(Port::Command));
    AnprForm turned = setup.anpr;
    // The read will return turned, the setup's form with direction changed. The written form's
    // possibleContexts "XX" is not kept.
    turned.direction = 1;
    AnprForm written = turned;
    written.possibleContexts = "XX";
    const std::string held = anprBlock(setup.anpr);
    const std::string kept = anprBlock(turned);
    const struct {
        std::uint32_t code;
        std::string payload;
        std::optional<std::string> before, after;
    } kWrites[] = {
        {0xAABA, Block(4).u32(0, 1000), Block(4).u32(0, 1000), Block(4).u32(0, 1000)},
        {0xAABA, Block(4).u32(0, 7), Block(4).u32(0, 1000), Block(4).u32(0, 7)},
        {0x5559, anprBlock(written).substr(72, 372), held.substr(72, 372), kept.substr(72, 372)},
        {0x4242, Block(4).u32(0, 1), std::nullopt, std::nullopt}, // a setting only acknowledged
    };
    for (const auto &write : kWrites) {
        ASSERT_TRUE(client.send(packet(write.code, write.payload)));
        EXPECT_EQ(client.read(8), header(0, kAck));
    }
    const std::vector<Write> writes = device.writes();
    // All four writes are recorded in order, including the one that is only acknowledged.
    ASSERT_EQ(writes.size(), std::size(kWrites));
    for (std::size_t i = 0; i < writes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(writes[i].code, kWrites[i].code);
        EXPECT_EQ(writes[i].payload, kWrites[i].payload);
        EXPECT_EQ(writes[i].before, kWrites[i].before);
        EXPECT_EQ(writes[i].after, kWrites[i].after);
    }
    ASSERT_TRUE(client.send(packet(0xAAAC)));
    EXPECT_EQ(client.read(8 + 468), header(468, 0xAAAE) + kept) << "a read returns the form as kept";
    const std::string burst = device.streamConfiguration();
    EXPECT_NE(burst.find(packet(0xAAAE, kept)), std::string::npos) << "the stream pushes the form as kept";
    // Only reads the device answers are pushed. The not-supported 0x555E is left out, and the end
    // mark comes last.
    EXPECT_NE(burst.find(packet(0xAAE2, device.stored(0xAAE2))), std::string::npos);
    EXPECT_EQ(burst.find(packet(0x555E, device.stored(0x555E))), std::string::npos)
        << "a read answered \"not supported\" is not pushed";
    EXPECT_EQ(burst.substr(burst.size() - 8), packet(0x5566)) << "the end mark last";
}

TEST(KgvClock, CountsFromItsStartAcrossTheWrapAndAnswersAsScripted)
{
    KgvSensor sensor;
    // The clock starts 16 counts before the 32-bit wrap.
    KgvClock clock(sensor, 0xFFFFFFF0u);
    KgvClient client(sensor.port(Port::Time));
    ASSERT_TRUE(client.send(packet(kTimeCode)));
    const std::string first = client.read(12);
    ASSERT_EQ(first.size(), 12u);
    // The answer is a 4-byte payload under kTimeCode.
    EXPECT_EQ(readU32(first, 0), 4u);
    EXPECT_EQ(readU32(first, 4), kTimeCode);
    const auto mark = std::chrono::steady_clock::now();
    // The loop waits for the count to wrap, bounded by five seconds.
    while (clock.now() >= 0xFFFFFFF0u)
        ASSERT_LT(std::chrono::steady_clock::now() - mark, 5s);
    EXPECT_LT(clock.now(), 1000u) << "wrapped";
    // Scripted answers are used in order: first a wrong length, then silence.
    clock.script({{KgvClock::Kind::WrongLength, 0ms, 3}, {KgvClock::Kind::Silence, 0ms, 3}});
    ASSERT_TRUE(client.send(packet(kTimeCode)));
    // The wrong-length answer announces 8 payload bytes, so read(16) takes header and payload.
    EXPECT_EQ(readU32(client.read(16), 0), 8u);
    ASSERT_TRUE(client.send(packet(kTimeCode)));
    EXPECT_TRUE(client.quietFor(100));
    ASSERT_TRUE(client.send(packet(kRebooting)));
    EXPECT_EQ(client.read(8), header(0, kRebooting));
    EXPECT_EQ(clock.reboots(), 1u);
    // The three time requests are counted. Both scripted answers went to connection 1.
    EXPECT_EQ(clock.requests(), 3u);
    EXPECT_EQ(clock.scriptedConnections(), (std::vector<std::size_t>{1, 1}));
}
