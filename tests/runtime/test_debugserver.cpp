// The debug name service on loopback: "List", unknown names, over-long and split requests,
// silent clients, start through SA_Init and stop through SA_Release.
#include "LoopbackServer.h"
#include "SA.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Each test gets an unused loopback port and a runtime whose debug service listens on it. TearDown
// releases the runtime.
class DebugServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        port_ = testnet::UnusedPort();
        ASSERT_EQ(SA_Init(0, 0, port_), SA_OK);
    }
    void TearDown() override { SA_Release(); }

    // The service thread opens its port after SA_Init returns: retry until it listens.
    int Connect()
    {
        uint32_t start = SA_GetTickMs();
        int fd = -1;
        // Retries for up to 5000 ms and returns -1 if no connection succeeds in that time.
        while (fd < 0 && SA_ElapsedTime(start, SA_GetTickMs()) < 5000)
            fd = testnet::ConnectLoopback(port_);
        return fd;
    }

    // Sends the pieces and collects the whole answer until the service closes.
    std::string Ask(std::initializer_list<std::string> pieces)
    {
        // Each piece goes out in its own write. The answer is then gathered 64 bytes at a time.
        int fd = Connect();
        EXPECT_GE(fd, 0);
        for (const std::string &piece : pieces)
            testnet::SendAll(fd, piece.data(), piece.size());
        std::string answer;
        char buffer[64];
        pollfd p{fd, POLLIN, 0};
        // Reading stops when the service closes (recv returns 0), when recv fails, or after 5 s
        // with no data. An empty string therefore means no answer.
        while (poll(&p, 1, 5000) > 0) {
            ssize_t got = recv(fd, buffer, sizeof(buffer), 0);
            if (got <= 0)
                break;
            answer.append(buffer, static_cast<size_t>(got));
        }
        close(fd);
        return answer;
    }

    uint16_t port_ = 0;
};

TEST_F(DebugServerTest, ListInAnyLetterCaseIsAnsweredWithEmptyList)
{
    // Requests carry their terminating NUL, so "LIST" is sent as 5 bytes. With no channels
    // registered, the answer is a single zero byte.
    EXPECT_EQ(Ask({std::string("LIST", 5)}), std::string(1, '\0'));
    EXPECT_EQ(Ask({std::string("list", 5)}), std::string(1, '\0'));
}

TEST_F(DebugServerTest, UnknownChannelIsAnsweredWithMinusOne)
{
    // A name that matches no channel gets four 0xFF bytes.
    EXPECT_EQ(Ask({std::string("camera", 7)}), std::string(4, '\xFF'));
}

TEST_F(DebugServerTest, RequestSplitAcrossWritesIsCollected)
{
    // "Li" and "st\0" arrive in separate writes. The service gathers the pieces until the NUL
    // before it answers.
    EXPECT_EQ(Ask({"Li", std::string("st", 3)}), std::string(1, '\0'));
}

TEST_F(DebugServerTest, NameOfTwentyCharactersGetsNoAnswer)
{
    // 20 characters plus NUL make 21 bytes and get no answer. 19 characters plus NUL make 20 bytes
    // and are answered, so the 20-byte request is the longest that gets an answer.
    EXPECT_EQ(Ask({std::string("abcdefghijklmnopqrst", 21)}), "");
    EXPECT_EQ(Ask({std::string("abcdefghijklmnopqrs", 20)}), std::string(4, '\xFF'));
}

TEST_F(DebugServerTest, SilentClientIsDroppedAndServiceGoesOn)
{
    // A client that sends nothing is dropped with no answer, and the next client is still served.
    EXPECT_EQ(Ask({}), "");
    EXPECT_EQ(Ask({std::string("x", 2)}), std::string(4, '\xFF'));
}

TEST_F(DebugServerTest, ReleaseStopsTheService)
{
    ASSERT_EQ(Ask({std::string("List", 5)}).size(), 1u);
    SA_Release();
    EXPECT_LT(testnet::ConnectLoopback(port_), 0);
    // Restarts the runtime so the SA_Release in TearDown has a start to balance.
    ASSERT_EQ(SA_Init(0, 0, -1), SA_OK);
}

TEST(DebugChannelList, NamesCompareIgnoringAsciiCaseOnly)
{
    // CmpForEqual returns 1 when the names match. Case folding applies only to ASCII letters: two
    // bytes above 0x7F that differ by 0x20 still compare unequal.
    struct Case {
        const char *a, *b;
        int equal;
    } cases[] = {{"List", "LIST", 1}, {"abc", "abcd", 0},  {"", "", 1},
                 {"a-1", "A-1", 1},   {"\xE9", "\xC9", 0}, {"ab", "ac", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(CmpForEqual(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

TEST(DebugChannelList, ServiceWithoutChannelsLocatesNothing)
{
    ASSERT_EQ(SA_Init(0, 0, -1), SA_OK);
    SA_DebugData service = DebugConnectionServerInit(testnet::UnusedPort(), 1, 2);
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(LocateDebugChannel(service, "any"), nullptr);
    DebugConnectionServerRelease(&service);
    EXPECT_EQ(service, nullptr);
    // 70000 is above the largest port number, 65535, so no service is made.
    EXPECT_EQ(DebugConnectionServerInit(70000, 1, 2), nullptr);
    SA_Release();
}

} // namespace
