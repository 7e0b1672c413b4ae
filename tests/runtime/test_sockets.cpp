// TCP and UDP sockets against real loopback peers: exact reads and writes, time-outs,
// cancel callbacks, closed peers, refused connects, keep-alive, accept and datagrams.
#include "LoopbackServer.h"
#include "NetInternal.h"
#include "NetTestFixture.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using testnet::LoopbackServer;

namespace {

class SocketTest : public NetTest
{
protected:
    // Connects to the loopback port with a 5 s default time-out. EXPECT rather than ASSERT lets a
    // failed connect return a null socket, and the test goes on with it.
    SA_Socket Connect(uint16_t port, uint32_t timeoutMs = 5000)
    {
        SA_Socket socket = nullptr;
        EXPECT_EQ(SA_ConnectSocketTCPTimeout("127.0.0.1", port, &socket, nullptr, nullptr, timeoutMs), SA_OK);
        return socket;
    }
    // Closes whatever the test left in socket_, null included, before the base fixture tears down.
    // Sockets kept in other variables are closed by their own tests.
    void TearDown() override
    {
        SA_CloseSocket(&socket_);
        NetTest::TearDown();
    }
    SA_Socket socket_ = nullptr;
};

// Counts cancel polls and picks what each poll answers. With the defaults every poll answers 0, so
// the wait goes on.
struct CancelCount {
    // Incremented on each poll. The test reads it once the wait has returned, to check how many
    // polls were made.
    std::atomic<int> calls{0};
    int32_t answer = 0;
    int answerFromCall = 1; // the calls before it say go on
};

// Returns answer from poll number answerFromCall on, and 0 before it. With answerFromCall 3 and
// answer 7, polls one and two give 0, and poll three and every later poll give 7.
int32_t CountingCancel(SA_Socket, void *argument)
{
    CancelCount *count = static_cast<CancelCount *>(argument);
    return ++count->calls >= count->answerFromCall ? count->answer : 0;
}

// Sends the bytes in two pieces, the second only once the first was taken, then closes or waits.
LoopbackServer::Handler SendPieces(std::string first, std::string second, bool closeAfterFirst)
{
    // The handler captures copies of both strings, as it runs on the server after SendPieces has
    // returned.
    return [=](int fd, const std::atomic<bool> &stopping) {
        testnet::SendAll(fd, first.data(), first.size());
        if (closeAfterFirst)
            return;
        // The second piece waits up to 5 s for one byte from the client, so it cannot exist before
        // the client has read the first piece. HoldOpen then keeps the connection up until the
        // server stops.
        char ack;
        if (testnet::WaitReadable(fd, stopping, 5000) && recv(fd, &ack, 1, 0) == 1)
            testnet::SendAll(fd, second.data(), second.size());
        testnet::HoldOpen(fd, stopping);
    };
}

TEST_F(SocketTest, ReadAssemblesPiecesIntoExactLength)
{
    // Reading exactly 4 bytes and only then writing the ack "k" proves the first read stops at its
    // length. The 6 later bytes can only arrive as a separate piece.
    LoopbackServer peer(SendPieces("abcd", "efghij", false));
    socket_ = Connect(peer.port());
    char first[4];
    ASSERT_EQ(SA_ReadSocketLength(socket_, first, 4, 2000), SA_OK);
    ASSERT_EQ(SA_WriteSocketLength(socket_, "k", 1, 2000), SA_OK);
    char rest[6];
    ASSERT_EQ(SA_ReadSocketLength(socket_, rest, 6, 2000), SA_OK);
    EXPECT_EQ(std::string(first, 4) + std::string(rest, 6), "abcdefghij");
}

TEST_F(SocketTest, ReadOfTenGetsTenWhenPeerSendsFourThenSix)
{
    // Both sends may reach the client together or apart; either way one read of 10 must return all
    // ten bytes in order.
    LoopbackServer peer([](int fd, const std::atomic<bool> &stopping) {
        testnet::SendAll(fd, "abcd", 4);
        testnet::SendAll(fd, "efghij", 6);
        testnet::HoldOpen(fd, stopping);
    });
    socket_ = Connect(peer.port());
    char buffer[10];
    ASSERT_EQ(SA_ReadSocketLength(socket_, buffer, 10, 2000), SA_OK);
    EXPECT_EQ(std::string(buffer, 10), "abcdefghij");
}

TEST_F(SocketTest, ReadFailsWhenPeerClosesBeforeLength)
{
    // The peer sends 4 bytes and is done, so a read of 10 can never be filled and must fail with
    // SA_ERROR.
    LoopbackServer peer(SendPieces("abcd", "", true));
    socket_ = Connect(peer.port());
    char buffer[10];
    EXPECT_EQ(SA_ReadSocketLength(socket_, buffer, 10, 5000), SA_ERROR);
}

TEST_F(SocketTest, ReadTimesOutOnSilentPeerPollingCancelBetweenWaitSlices)
{
    LoopbackServer peer(testnet::HoldOpen);
    socket_ = Connect(peer.port());
    char buffer[4];
    // Polled again and again while the read waits, a slice apart: the third poll ends it, long
    // before its time-out however slowly this thread is run.
    CancelCount cancelling;
    cancelling.answer = 7;
    cancelling.answerFromCall = 3;
    SA_SetCancelCallbackSocket(socket_, CountingCancel, &cancelling);
    uint32_t start = SA_GetTickMs();
    // The 10 s time-out plays no part: the read returns the callback's 7 at the third poll, after
    // exactly three polls.
    EXPECT_EQ(SA_ReadSocketLength(socket_, buffer, 4, 10000), 7);
    EXPECT_EQ(cancelling.calls.load(), 3);
    // 190 ms is the floor this check puts on the single slice waited between two polls.
    EXPECT_GE(SA_ElapsedTime(start, SA_GetTickMs()), 190u) << "a wait of a slice between two polls";

    // With the default answer of 0 every poll says go on. The 2500 ms read therefore ends on its
    // own time-out, no earlier, having polled at least once.
    CancelCount goingOn;
    SA_SetCancelCallbackSocket(socket_, CountingCancel, &goingOn);
    start = SA_GetTickMs();
    EXPECT_EQ(SA_ReadSocketLength(socket_, buffer, 4, 2500), SA_TIMEOUT);
    EXPECT_GE(SA_ElapsedTime(start, SA_GetTickMs()), 2500u);
    EXPECT_GE(goingOn.calls.load(), 1);
}

// Raised just after a poll that said go on: the latest a wait can see it.
struct RaisedCancel {
    // Counts polls only until the cancel is raised; after that the callback returns 7 without
    // counting.
    int calls = 0;
    int raiseAtCall = 2;
    // Empty until the raising poll, then the moment it happened, which the test measures the
    // wait's end against.
    std::optional<std::chrono::steady_clock::time_point> raised;
};

// At poll raiseAtCall it records the time yet still returns 0, then returns 7 from the next poll
// on. With raiseAtCall 2, poll 2 raises and poll 3 is the first that can report it, so the gap
// covers a whole slice.
int32_t RaiseAfterPoll(SA_Socket, void *argument)
{
    RaisedCancel *cancel = static_cast<RaisedCancel *>(argument);
    if (cancel->raised)
        return 7;
    if (++cancel->calls == cancel->raiseAtCall)
        cancel->raised = std::chrono::steady_clock::now();
    return 0;
}

// Whatever a socket waits for, a cancel is seen within 0.3 s of being raised.
TEST_F(SocketTest, ACancelIsSeenWithinAThirdOfASecondOfBeingRaised)
{
    LoopbackServer peer(testnet::HoldOpen);
    // The peer serves the read and data waits; the unanswered port gives the connect case a SYN
    // that nothing answers.
    testnet::UnansweredPort unanswered;
    ASSERT_TRUE(unanswered.ready());
    // Each wait with the cancel installed; its result.
    using Wait = std::function<int32_t(RaisedCancel *)>;
    // Turns a wait on a socket into a Wait: connect afresh, install the cancel, run the wait,
    // close. Closing here leaves socket_ null for the next case and for TearDown.
    const auto onPeer = [this, &peer](const std::function<int32_t(SA_Socket)> &wait) {
        return [this, &peer, wait](RaisedCancel *cancel) {
            socket_ = Connect(peer.port());
            SA_SetCancelCallbackSocket(socket_, RaiseAfterPoll, cancel);
            const int32_t result = wait(socket_);
            SA_CloseSocket(&socket_);
            return result;
        };
    };
    // The connect case takes the cancel as a connect argument, since there is no socket to attach
    // it to until the connect ends.
    const std::pair<const char *, Wait> waits[] = {
        {"read", onPeer([](SA_Socket socket) {
             char buffer[4];
             return SA_ReadSocketLength(socket, buffer, 4, 10000);
         })},
        {"wait for data", onPeer([](SA_Socket socket) {
             uint32_t count = 0;
             return SA_WaitForDataOnSocket(socket, &count, 10000);
         })},
        {"connect that no SYN answers",
         [&unanswered](RaisedCancel *cancel) {
             SA_Socket socket = nullptr;
             const int32_t result = SA_ConnectSocketTCPTimeoutCancel("127.0.0.1", unanswered.port(), &socket, nullptr,
                                                                     nullptr, 10000, RaiseAfterPoll, cancel);
             // Closed even though the connect is expected to leave it null, so a wrong success
             // does not leak a socket.
             SA_CloseSocket(&socket);
             return result;
         }},
    };
    for (const auto &[name, wait] : waits) {
        SCOPED_TRACE(name);
        RaisedCancel cancel;
        // Every wait has a 10 s limit, so a 7 means the cancel ended it. seen is read at once
        // after, so seen minus raised bounds the delay from raise to return.
        EXPECT_EQ(wait(&cancel), 7);
        const auto seen = std::chrono::steady_clock::now();
        ASSERT_TRUE(cancel.raised);
        EXPECT_LT(seen - *cancel.raised, std::chrono::milliseconds(300));
    }
}

TEST_F(SocketTest, CancelValueEndsReadAndWrite)
{
    LoopbackServer peer(testnet::HoldOpen);
    socket_ = Connect(peer.port());
    CancelCount cancel;
    // answerFromCall keeps its default of 1, so the very first poll returns 7. With SA_INFINITE
    // that is the only way the read can end.
    cancel.answer = 7;
    SA_SetCancelCallbackSocket(socket_, CountingCancel, &cancel);
    char buffer[4];
    EXPECT_EQ(SA_ReadSocketLength(socket_, buffer, 4, SA_INFINITE), 7);
    // A write is cancelled at its first wait: fill the send path until the peer's window closes.
    std::string block(1 << 20, 'x');
    int32_t result = SA_OK;
    // Up to 64 writes of 1 MiB. The peer never reads, so once the buffers on both ends are full a
    // write has to wait, its first poll returns 7 and the loop stops.
    for (int i = 0; i < 64 && result == SA_OK; i++)
        result = SA_WriteSocketLength(socket_, block.data(), static_cast<uint32_t>(block.size()), SA_INFINITE);
    EXPECT_EQ(result, 7);
}

TEST_F(SocketTest, CancelValueEndsTheWaitForData)
{
    LoopbackServer peer(testnet::HoldOpen);
    socket_ = Connect(peer.port());
    CancelCount cancel;
    SA_SetCancelCallbackSocket(socket_, CountingCancel, &cancel);
    uint32_t count = 0;
    // The default answer of 0 lets this wait poll at least twice in 1500 ms and end on its
    // time-out.
    EXPECT_EQ(SA_WaitForDataOnSocket(socket_, &count, 1500), SA_TIMEOUT);
    EXPECT_GE(cancel.calls.load(), 2);
    // calls already exceeds answerFromCall, so setting answer to 7 makes the very next poll end
    // the endless wait.
    cancel.answer = 7;
    EXPECT_EQ(SA_WaitForDataOnSocket(socket_, &count, SA_INFINITE), 7);
}

TEST_F(SocketTest, WriteTimesOutWhenPeerStopsReading)
{
    LoopbackServer peer(testnet::HoldOpen);
    socket_ = Connect(peer.port());
    std::string block(1 << 20, 'x');
    int32_t result = SA_OK;
    // The peer never reads: 1 MiB writes succeed until the socket and peer buffers are full. The
    // next write then waits 1200 ms and times out, and 64 writes cap the loop.
    for (int i = 0; i < 64 && result == SA_OK; i++)
        result = SA_WriteSocketLength(socket_, block.data(), static_cast<uint32_t>(block.size()), 1200);
    EXPECT_EQ(result, SA_TIMEOUT);
}

TEST_F(SocketTest, WriteToClosedPeerFailsWithoutKillingProcess)
{
    // The handler does nothing and returns; waitServed confirms the server has handled the
    // connection before any write is tried.
    LoopbackServer peer([](int, const std::atomic<bool> &) {});
    socket_ = Connect(peer.port());
    ASSERT_TRUE(peer.waitServed(1, 5000));
    // The send path must not rely on SIGPIPE being ignored by the runtime's start.
    struct sigaction restore {
    }, previous{};
    restore.sa_handler = SIG_DFL;
    // At its default action SIGPIPE would end the whole test process. The previous action is saved
    // here and put back after the loop, whatever the result.
    sigaction(SIGPIPE, &restore, &previous);
    int32_t result = SA_OK;
    // A write to a closed TCP peer can succeed once, since its data is only queued; the reset it
    // draws makes a later write fail, so up to 50 are tried.
    for (int i = 0; i < 50 && result == SA_OK; i++)
        result = SA_WriteSocketLength(socket_, "data", 4, 1000);
    sigaction(SIGPIPE, &previous, nullptr);
    EXPECT_EQ(result, SA_ERROR);
}

TEST_F(SocketTest, RefusedConnectFailsAtOnceInsteadOfTimingOut)
{
    testnet::RefusingPort refusing;
    uint32_t start = SA_GetTickMs();
    SA_Socket socket = nullptr;
    // A port that refuses answers the SYN at once, so the connect must fail well inside its 10 s
    // time-out and leave the variable null.
    EXPECT_EQ(SA_ConnectSocketTCPTimeout("127.0.0.1", refusing.port(), &socket, nullptr, nullptr, 10000), SA_ERROR);
    EXPECT_EQ(socket, nullptr);
    EXPECT_LT(SA_ElapsedTime(start, SA_GetTickMs()), 10000u);
}

TEST_F(SocketTest, ConnectTimesOutWhenPeerNeverAnswers)
{
    // A full accept queue makes the kernel drop further connection requests unanswered.
    LoopbackServer peer(testnet::HoldOpen, 0);
    peer.pauseAccepting();
    // This plain connection fills the accept queue of the paused server, so the next SYN to that
    // port is dropped.
    int queued = testnet::ConnectLoopback(peer.port());
    ASSERT_GE(queued, 0);
    SA_Socket socket = nullptr;
    // The 1 s time-out must end the connect with SA_TIMEOUT, and no socket is handed back.
    EXPECT_EQ(SA_ConnectSocketTCPTimeout("127.0.0.1", peer.port(), &socket, nullptr, nullptr, 1000), SA_TIMEOUT);
    EXPECT_EQ(socket, nullptr);
    close(queued);
}

// The cancel callback, given with the connect, is looked at while the unanswered SYN waits: its
// value ends the connect long before the time-out, and no socket is kept.
TEST_F(SocketTest, CancelValueEndsAConnectThatNoSynAnswers)
{
    LoopbackServer peer(testnet::HoldOpen, 0);
    peer.pauseAccepting();
    int queued = testnet::ConnectLoopback(peer.port());
    ASSERT_GE(queued, 0);
    CancelCount cancelling;
    cancelling.answer = 7;
    // Poll 2 returns 7, so the 10 s connect ends after exactly two polls with the callback's
    // value.
    cancelling.answerFromCall = 2;
    SA_Socket socket = nullptr;
    EXPECT_EQ(SA_ConnectSocketTCPTimeoutCancel("127.0.0.1", peer.port(), &socket, nullptr, nullptr, 10000,
                                               CountingCancel, &cancelling),
              7);
    EXPECT_EQ(cancelling.calls.load(), 2);
    EXPECT_EQ(socket, nullptr);
    close(queued);
}

TEST_F(SocketTest, BadAddressesFailWithoutWaiting)
{
    // Nothing here may reach past loopback: no broadcast, no name lookup.
    const char *addresses[] = {"", "0.0.0.0", "127.0.0.1_not-an-address", "127.0.0.300"};
    // Each address must fail with SA_ERROR and leave the variable null: an empty text, the
    // unspecified address, a local part that is no address, and an octet above 255.
    for (const char *address : addresses) {
        SA_Socket socket = nullptr;
        EXPECT_EQ(SA_ConnectSocketTCPTimeout(address, 80, &socket, nullptr, nullptr, 5000), SA_ERROR) << address;
        EXPECT_EQ(socket, nullptr);
    }
}

TEST_F(SocketTest, LocalAddressAfterUnderscoreIsBoundBeforeConnecting)
{
    std::string peerAddress;
    LoopbackServer peer([&](int fd, const std::atomic<bool> &stopping) {
        sockaddr_in from{};
        socklen_t length = sizeof(from);
        getpeername(fd, reinterpret_cast<sockaddr *>(&from), &length);
        char text[16];
        inet_ntop(AF_INET, &from.sin_addr, text, sizeof(text));
        peerAddress = text;
        testnet::SendAll(fd, "!", 1);
        testnet::HoldOpen(fd, stopping);
    });
    SA_Socket socket = nullptr;
    ASSERT_EQ(SA_ConnectSocketTCPTimeout("127.0.0.1_127.0.0.2", peer.port(), &socket, nullptr, nullptr, 5000), SA_OK);
    socket_ = socket;
    char mark;
    // The handler sends "!" only after recording peerAddress, so reading that byte orders the
    // check after the write.
    ASSERT_EQ(SA_ReadSocketLength(socket_, &mark, 1, 5000), SA_OK);
    EXPECT_EQ(peerAddress, "127.0.0.2");
}

// Returns -1 when getsockopt fails, since value keeps its start value; any check against a real
// setting then fails.
static int IntOption(int fd, int level, int name)
{
    int value = -1;
    socklen_t length = sizeof(value);
    getsockopt(fd, level, name, &value, &length);
    return value;
}

TEST_F(SocketTest, KeepAliveDetectsDeadPeerInAboutThirtySeconds)
{
    LoopbackServer peer(testnet::HoldOpen);
    uint32_t sizes = 65536;
    // Both buffer sizes point at the same 65536, so one variable serves the send and the receive
    // side.
    ASSERT_EQ(SA_ConnectSocketTCPTimeout("127.0.0.1", peer.port(), &socket_, &sizes, &sizes, 5000), SA_OK);
    // Options are read straight from the kernel socket through the descriptor the SA_Socket holds.
    int fd = socket_->iSocket;
    EXPECT_EQ(IntOption(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_EQ(IntOption(fd, IPPROTO_TCP, TCP_NODELAY), 1);
    int idle = IntOption(fd, IPPROTO_TCP, TCP_KEEPIDLE);
    int interval = IntOption(fd, IPPROTO_TCP, TCP_KEEPINTVL);
    int count = IntOption(fd, IPPROTO_TCP, TCP_KEEPCNT);
    EXPECT_EQ(idle, 10);
    EXPECT_EQ(interval, 2);
    // A dead peer is found after idle plus count probes spaced by interval. With idle 10 and
    // interval 2, a count of 10 gives 10 + 2 * 10 = 30, and counts of 9 to 11 stay within the
    // bound of 3.
    EXPECT_NEAR(idle + interval * count, 30, 3);
}

// What the kernel makes of a buffer size asked for (it doubles it, within its bounds).
static int KernelBufferSize(int name, uint32_t size)
{
    // A plain socket of the same type gives the expected value, so the test does not hard-code the
    // kernel's rule.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int value = int(size);
    setsockopt(fd, SOL_SOCKET, name, &value, sizeof(value));
    value = IntOption(fd, SOL_SOCKET, name);
    close(fd);
    return value;
}

// The cancellable connect sizes the buffers as the plain one does: a caller needs not choose.
TEST_F(SocketTest, BufferSizesReachTheSocketWithOrWithoutCancel)
{
    LoopbackServer peer(testnet::HoldOpen);
    const uint32_t send = 8192, receive = 12288;
    // Runs the same check through both connect functions, the cancellable one with a null callback
    // and argument.
    for (const bool bCancel : {false, true}) {
        SA_Socket socket = nullptr;
        ASSERT_EQ(bCancel ? SA_ConnectSocketTCPTimeoutCancel("127.0.0.1", peer.port(), &socket, &send, &receive, 5000,
                                                             nullptr, nullptr)
                          : SA_ConnectSocketTCPTimeout("127.0.0.1", peer.port(), &socket, &send, &receive, 5000),
                  SA_OK);
        EXPECT_EQ(IntOption(socket->iSocket, SOL_SOCKET, SO_SNDBUF), KernelBufferSize(SO_SNDBUF, send)) << bCancel;
        EXPECT_EQ(IntOption(socket->iSocket, SOL_SOCKET, SO_RCVBUF), KernelBufferSize(SO_RCVBUF, receive)) << bCancel;
        SA_CloseSocket(&socket);
    }
}

TEST_F(SocketTest, LingerAndBlockingModeReachTheSocket)
{
    LoopbackServer peer(testnet::HoldOpen);
    socket_ = Connect(peer.port());
    int fd = socket_->iSocket;
    // A connected socket comes non-blocking. The test switches it to blocking, checks, and
    // switches back before the linger check.
    EXPECT_NE(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(SA_SetBlockingSocket(socket_, 1), SA_OK);
    EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(SA_SetBlockingSocket(socket_, 0), SA_OK);
    EXPECT_EQ(SA_SetLingerSocket(socket_, 1, 5), SA_OK);
    linger value{};
    socklen_t length = sizeof(value);
    getsockopt(fd, SOL_SOCKET, SO_LINGER, &value, &length);
    EXPECT_EQ(value.l_onoff, 1);
    EXPECT_EQ(value.l_linger, 5);
}

TEST_F(SocketTest, ZeroLengthReadIsReportedAndReadsNothing)
{
    LoopbackServer peer(testnet::HoldOpen);
    socket_ = Connect(peer.port());
    char buffer[1];
    // Asking for 0 bytes returns SA_OK and reads nothing, but must raise the fixture's asserts
    // count.
    EXPECT_EQ(SA_ReadSocketLength(socket_, buffer, 0, 1000), SA_OK);
    EXPECT_GE(asserts.load(), 1);
}

TEST_F(SocketTest, KeepAliveBelowThirtySecondsFailsTheConnect)
{
    LoopbackServer peer(testnet::HoldOpen);
    SA_Socket socket = nullptr;
    // A last argument of 20000 ms fails the connect with SA_ERROR, and no socket is left in the
    // variable.
    EXPECT_EQ(SA_ConnectSocketTCPTimeoutEx("127.0.0.1", peer.port(), &socket, nullptr, nullptr, 5000, 20000), SA_ERROR);
    EXPECT_EQ(socket, nullptr);
}

TEST_F(SocketTest, DataWaitReportsCountTimeoutAndClose)
{
    // The handler waits for one byte before sending "12345", then for one more byte before
    // returning. The client thus decides when data comes and when the peer is done.
    LoopbackServer peer([](int fd, const std::atomic<bool> &stopping) {
        char go;
        if (!testnet::WaitReadable(fd, stopping, 5000) || recv(fd, &go, 1, 0) != 1)
            return;
        testnet::SendAll(fd, "12345", 5);
        if (testnet::WaitReadable(fd, stopping, 5000))
            recv(fd, &go, 1, 0);
    });
    socket_ = Connect(peer.port());
    uint32_t count = 99;
    // Nothing has been sent before "g", so the 200 ms wait times out and resets count from 99 to
    // 0.
    EXPECT_EQ(SA_WaitForDataOnSocket(socket_, &count, 200), SA_TIMEOUT);
    EXPECT_EQ(count, 0u);
    ASSERT_EQ(SA_WriteSocketLength(socket_, "g", 1, 1000), SA_OK);
    ASSERT_EQ(SA_WaitForDataOnSocket(socket_, &count, 5000), SA_OK);
    // At least 1 rather than 5, since the five bytes need not all have arrived when the wait ends.
    EXPECT_GE(count, 1u);
    char buffer[5];
    ASSERT_EQ(SA_ReadSocketLength(socket_, buffer, 5, 1000), SA_OK);
    ASSERT_EQ(SA_WriteSocketLength(socket_, "c", 1, 1000), SA_OK);
    // After "c" the handler returns, and the wait must report SA_ERROR with count 0 rather than
    // wait out its 5 s.
    EXPECT_EQ(SA_WaitForDataOnSocket(socket_, &count, 5000), SA_ERROR);
    EXPECT_EQ(count, 0u);
}

TEST_F(SocketTest, SelectWaitsForWritableAndTimesOutOnRead)
{
    LoopbackServer peer(testnet::HoldOpen);
    socket_ = Connect(peer.port());
    // A fresh connection is writable at once, while the silent peer makes a read-only select time
    // out after 100 ms. Asking for both is met at once by writability, even with an infinite
    // time-out.
    EXPECT_EQ(SA_SelectSocket(socket_, 1000, 0, 1), SA_OK);
    EXPECT_EQ(SA_SelectSocket(socket_, 100, 1, 0), SA_TIMEOUT);
    EXPECT_EQ(SA_SelectSocket(socket_, SA_INFINITE, 1, 1), SA_OK);
}

TEST_F(SocketTest, ListenerAcceptsWithPeerAddressAndTimesOutWithout)
{
    SA_Socket listener = nullptr;
    // Port 0 lets the kernel choose; LocalPort reads the chosen port back from the descriptor.
    ASSERT_EQ(SA_ServerInitializeConnectionTCP(0, &listener, nullptr, nullptr), SA_OK);
    uint16_t port = testnet::LocalPort(listener->iSocket);
    SA_Socket accepted = nullptr;
    // No client has connected yet, so the 100 ms wait must time out.
    EXPECT_EQ(SA_WaitConnectionTCP(listener, 16, &accepted, nullptr, 100), SA_TIMEOUT);
    int client = testnet::ConnectLoopback(port);
    ASSERT_GE(client, 0);
    char address[16] = "";
    uint16_t peerPort = 0;
    ASSERT_EQ(SA_WaitConnectionTCPEx(listener, 16, &accepted, address, &peerPort, 5000), SA_OK);
    EXPECT_STREQ(address, "127.0.0.1");
    // The reported peer port must be the client socket's own local port.
    EXPECT_EQ(peerPort, testnet::LocalPort(client));
    testnet::SendAll(client, "hi", 2);
    char buffer[2];
    EXPECT_EQ(SA_ReadSocketLength(accepted, buffer, 2, 5000), SA_OK);
    SA_CloseSocket(&accepted);
    // Closing sets the caller's variable to null.
    EXPECT_EQ(accepted, nullptr);
    close(client);
    SA_CloseSocket(&listener);
}

TEST_F(SocketTest, ListenerRefusesZeroBufferSize)
{
    uint32_t zero = 0;
    SA_Socket listener = nullptr;
    // A zero send buffer size refuses the listener, leaves the variable null and raises the
    // asserts count.
    EXPECT_EQ(SA_ServerInitializeConnectionTCP(0, &listener, &zero, nullptr), SA_ERROR);
    EXPECT_EQ(listener, nullptr);
    EXPECT_GE(asserts.load(), 1);
}

TEST_F(SocketTest, CloseAcceptsNullVariable)
{
    SA_Socket socket = nullptr;
    // Closing through a variable that holds null is not an error.
    EXPECT_EQ(SA_CloseSocket(&socket), SA_OK);
}

class UdpTest : public NetTest
{
protected:
    void TearDown() override
    {
        SA_CloseSocket(&first_);
        SA_CloseSocket(&second_);
        NetTest::TearDown();
    }
    // Sends from a throw-away socket. SO_BROADCAST lets the same helper reach the loopback
    // broadcast address, and the port is read after sendto, when the kernel has bound the socket.
    static void SendDatagram(uint16_t port, const std::string &data, const char *to = "127.0.0.1",
                             int *fromPort = nullptr)
    {
        int fd = socket(AF_INET, SOCK_DGRAM, 0);
        int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on));
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        inet_pton(AF_INET, to, &addr.sin_addr);
        sendto(fd, data.data(), data.size(), 0, reinterpret_cast<sockaddr *>(&addr), sizeof(addr));
        if (fromPort != nullptr)
            *fromPort = testnet::LocalPort(fd);
        close(fd);
    }
    // 65507 is the largest UDP payload over IPv4: 65535 less the 20-byte IP header and the 8-byte
    // UDP header. Returns the bound port, or 0 when no socket was made.
    uint16_t Open(SA_Socket *socket, uint16_t port = 0)
    {
        uint32_t largest = 0;
        EXPECT_EQ(SA_CreateUnconnectedSocketUDPReuseAddr(socket, port, nullptr, nullptr, &largest), SA_OK);
        EXPECT_EQ(largest, 65507u);
        return *socket != nullptr ? testnet::LocalPort((*socket)->iSocket) : 0;
    }
    SA_Socket first_ = nullptr;
    SA_Socket second_ = nullptr;
};

TEST_F(UdpTest, DatagramArrivesWithSenderAddressAndPort)
{
    uint16_t port = Open(&first_);
    int fromPort = 0;
    SendDatagram(port, "hello", "127.0.0.1", &fromPort);
    char buffer[64];
    uint32_t size = sizeof(buffer);
    char sender[16] = "";
    uint16_t senderPort = 0;
    // Besides the data and its size, the read fills in the sender's address as text and its port.
    ASSERT_EQ(SA_ReadUnconnectedSocketUDP(first_, buffer, &size, sender, &senderPort, 2000), SA_OK);
    EXPECT_EQ(std::string(buffer, size), "hello");
    EXPECT_STREQ(sender, "127.0.0.1");
    EXPECT_EQ(senderPort, fromPort);
}

TEST_F(UdpTest, OversizedDatagramIsReportedNotCut)
{
    uint16_t port = Open(&first_);
    SendDatagram(port, std::string(100, 'a'));
    SendDatagram(port, "fits");
    char buffer[16];
    uint32_t size = sizeof(buffer);
    EXPECT_EQ(SA_ReadUnconnectedSocketUDP(first_, buffer, &size, nullptr, nullptr, 2000), SA_ERROR);
    // The 100-byte datagram does not fit 16 bytes, so the read fails with size left at 16. The
    // datagram is used up, since the next read gets "fits".
    EXPECT_EQ(size, sizeof(buffer));
    ASSERT_EQ(SA_ReadUnconnectedSocketUDP(first_, buffer, &size, nullptr, nullptr, 2000), SA_OK);
    EXPECT_EQ(std::string(buffer, size), "fits");
}

TEST_F(UdpTest, EmptyDatagramIsAnErrorAndSilenceATimeout)
{
    uint16_t port = Open(&first_);
    char buffer[16];
    uint32_t size = sizeof(buffer);
    EXPECT_EQ(SA_ReadUnconnectedSocketUDP(first_, buffer, &size, nullptr, nullptr, 1000), SA_TIMEOUT);
    SendDatagram(port, "");
    // An empty datagram does arrive, yet the read reports SA_ERROR rather than a size of 0.
    EXPECT_EQ(SA_ReadUnconnectedSocketUDP(first_, buffer, &size, nullptr, nullptr, 2000), SA_ERROR);
}

TEST_F(UdpTest, TwoListenersShareAPortAndBothHearBroadcasts)
{
    uint16_t port = Open(&first_);
    // The second socket must bind the very port the first holds.
    ASSERT_EQ(Open(&second_, port), port);
    // The loopback broadcast address reaches every listener without leaving the machine.
    SendDatagram(port, "announce", "127.255.255.255");
    // A broadcast gives each listener its own copy, so both reads must see the whole datagram.
    for (SA_Socket socket : {first_, second_}) {
        char buffer[64];
        uint32_t size = sizeof(buffer);
        ASSERT_EQ(SA_ReadUnconnectedSocketUDP(socket, buffer, &size, nullptr, nullptr, 2000), SA_OK);
        EXPECT_EQ(std::string(buffer, size), "announce");
    }
}

// ---- interrupting a socket another thread waits on ----

// The wait is far longer than any test: a thread not woken by the interrupt fails on its result.
constexpr uint32_t kLongWaitMs = 60000;

TEST_F(UdpTest, InterruptWakesAReceiveAtOnceAndLaterReadsFail)
{
    Open(&first_);
    // Starts at SA_OK, so only a receive that ends with an error can make the check pass.
    std::atomic<int> result{SA_OK};
    std::atomic<bool> ended{false};
    std::thread receiver([&] {
        char buffer[16];
        uint32_t size = sizeof(buffer);
        result = SA_ReadUnconnectedSocketUDP(first_, buffer, &size, nullptr, nullptr, kLongWaitMs);
        ended = true;
    });
    // The receiver may or may not be waiting yet: the interrupt holds for reads that come later.
    EXPECT_EQ(SA_InterruptSocket(first_), SA_OK);
    receiver.join();
    EXPECT_TRUE(ended);
    EXPECT_EQ(result, SA_ERROR);
    // Interrupting a null socket is refused with SA_ERROR.
    EXPECT_EQ(SA_InterruptSocket(nullptr), SA_ERROR);
}

TEST_F(SocketTest, InterruptWakesAReadWaitingOnASilentPeer)
{
    LoopbackServer peer(testnet::HoldOpen);
    socket_ = Connect(peer.port());
    std::atomic<int32_t> result{SA_OK};
    // The read waits up to kLongWaitMs, so join returns early only if the interrupt woke it.
    std::thread reader([&] {
        char buffer[4];
        result = SA_ReadSocketLength(socket_, buffer, 4, kLongWaitMs);
    });
    EXPECT_EQ(SA_InterruptSocket(socket_), SA_OK);
    reader.join();
    EXPECT_EQ(result, SA_ERROR);
}

} // namespace
