// Plain and TLS socket input and output of the test sensor, with bounded waits.
#include "Channel.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <thread>

namespace fybsim {

namespace {

// OpenSSL writes with write(), which raises SIGPIPE on a closed peer; the signal is held back
// for the call and swallowed when the call raised it, without touching the process's handler.
class SigpipeGuard
{
public:
    // Records whether SIGPIPE was already pending for the thread or process before blocking it, so
    // the destructor consumes only a SIGPIPE raised during the guarded call and leaves an earlier
    // one to be delivered.
    SigpipeGuard()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        // Blocking, rather than changing the disposition, leaves the process-wide handler alone;
        // the thread's previous mask is saved in old_ so the destructor can restore it exactly.
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~SigpipeGuard()
    {
        // Pending SIGPIPEs are drained with a zero timeout, which never sleeps; when one was
        // already pending beforehand, nothing is consumed and it is delivered once the old mask is
        // back.
        if (!wasPending_) {
            const timespec zero{0, 0};
            while (sigtimedwait(&pipe_, nullptr, &zero) == SIGPIPE) {
            }
        }
        // The mask is restored only after draining, so a SIGPIPE raised by the guarded call is
        // never delivered to the handler.
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }

private:
    sigset_t pipe_, old_;
    bool wasPending_ = false;
};

// EINTR counts as a transient condition as well, so the callers poll briefly and try again instead
// of failing the connection.
bool wouldBlock(int err)
{
    return err == EAGAIN || err == EWOULDBLOCK || err == EINTR;
}

// The result of poll is ignored: a timeout or error just leads to another attempt, because each
// caller re-checks its own state and deadline on every round.
void waitFor(int fd, short events, int ms)
{
    pollfd p{fd, events, 0};
    ::poll(&p, 1, ms);
}

} // namespace

// The socket is made non-blocking so that recv, send and the OpenSSL calls return at once and
// every wait happens in poll with a bounded timeout; TCP_NODELAY keeps Nagle's algorithm from
// holding small writes back.
Channel::Channel(int fd, SSL_CTX *tls) : fd_(fd)
{
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (tls) {
        ssl_ = SSL_new(tls);
        SSL_set_fd(ssl_, fd_);
        // Partial writes let SSL_write report progress the way send does, and writeAll resubmits
        // the remaining slice, whose address can differ from the first attempt's, which the
        // moving-buffer mode permits.
        SSL_set_mode(ssl_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    }
}

Channel::~Channel()
{
    close();
}

// A plain channel has nothing to negotiate. Otherwise SSL_accept is retried while it asks for more
// I/O, with at most 50 ms of polling between attempts, so the stop flag and the deadline are seen
// promptly: with limitMs 10000 an idle peer gives up after about 200 rounds.
bool Channel::handshake(const std::atomic<bool> &stop, int limitMs)
{
    if (!ssl_)
        return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        int err;
        {
            // io_ covers only the attempt, not the poll below, so shutdown() can take it and set
            // down_ while the handshake waits.
            std::lock_guard lock(io_);
            if (down_ || fd_ < 0)
                return false;
            SigpipeGuard guard;
            // SSL_get_error consults the thread's error queue, so a stale entry left by an earlier
            // call would turn a plain want-read into a failure.
            ERR_clear_error();
            int r = SSL_accept(ssl_);
            if (r == 1)
                return true;
            err = SSL_get_error(ssl_, r);
        }
        if (err != SSL_ERROR_WANT_READ && err != SSL_ERROR_WANT_WRITE)
            return false;
        if (stop || std::chrono::steady_clock::now() > deadline)
            return false;
        waitFor(fd_, err == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, 50);
    }
}

// Bytes OpenSSL has already decrypted do not show on the socket, so when SSL_pending reports some,
// the poll is skipped and SSL_read is called at once; the poll itself runs without io_ so writers
// are not blocked during the wait.
int Channel::readSome(char *buffer, std::size_t capacity, int waitMs)
{
    bool buffered = false;
    {
        std::lock_guard lock(io_);
        if (down_ || fd_ < 0)
            return -1;
        buffered = ssl_ && SSL_pending(ssl_) > 0;
    }
    if (!buffered) {
        pollfd p{fd_, POLLIN, 0};
        int r = ::poll(&p, 1, waitMs);
        // A poll timeout or an interrupted poll reports "nothing yet" (0); any other poll failure
        // ends the connection (-1).
        if (r <= 0)
            return r < 0 && errno != EINTR ? -1 : 0;
    }
    std::lock_guard lock(io_);
    if (down_ || fd_ < 0)
        return -1;
    if (!ssl_) {
        ssize_t n = ::recv(fd_, buffer, capacity, MSG_DONTWAIT);
        if (n > 0)
            return static_cast<int>(n);
        // recv returning 0 means the peer closed the stream, which is reported as -1; a
        // would-block error is reported as 0.
        return n < 0 && wouldBlock(errno) ? 0 : -1;
    }
    SigpipeGuard guard;
    ERR_clear_error();
    int n = SSL_read(ssl_, buffer, static_cast<int>(capacity));
    if (n > 0)
        return n;
    int err = SSL_get_error(ssl_, n);
    // Either want-condition means no application data is ready yet; the caller simply calls again
    // after its next wait.
    return err == SSL_ERROR_WANT_READ || err == SSL_ERROR_WANT_WRITE ? 0 : -1;
}

// Called with io_ held. Returns the bytes written when positive; otherwise retry says whether the
// failure is transient. MSG_NOSIGNAL already keeps send from raising SIGPIPE, so the guard is
// needed only on the TLS path.
int Channel::writeOnce(std::string_view bytes, bool &retry)
{
    retry = false;
    if (!ssl_) {
        ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0)
            retry = wouldBlock(errno);
        return static_cast<int>(n);
    }
    SigpipeGuard guard;
    ERR_clear_error();
    // SSL_write takes an int length, so the slice is capped at 2^30 bytes: a 3 GiB view goes out
    // at most 1 GiB per call, and writeAll's loop sends the rest.
    const std::size_t slice = bytes.size() < (1u << 30) ? bytes.size() : (1u << 30);
    int n = SSL_write(ssl_, bytes.data(), static_cast<int>(slice));
    if (n <= 0) {
        int err = SSL_get_error(ssl_, n);
        retry = err == SSL_ERROR_WANT_READ || err == SSL_ERROR_WANT_WRITE;
    }
    return n;
}

// writeMutex_ is held across every piece, so another write cannot slip between them. Cuts that do
// not advance or that reach the end are skipped: with 10 bytes and splitAt {4, 4, 12}, the data
// goes out as [0,4), a pause, then [4,10).
bool Channel::write(std::string_view bytes, const std::vector<std::size_t> &splitAt, int pauseMs)
{
    std::lock_guard whole(writeMutex_);
    std::size_t from = 0;
    for (std::size_t cut : splitAt) {
        if (cut <= from || cut >= bytes.size())
            continue;
        if (!writeAll(bytes.substr(from, cut - from)))
            return false;
        from = cut;
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
    return writeAll(bytes.substr(from));
}

// Called with writeMutex_ held.
bool Channel::writeAll(std::string_view bytes)
{
    // The 30-second deadline runs from the start of this piece and is checked only after an
    // attempt that wrote nothing, so a write that keeps making progress is never cut off.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::size_t done = 0;
    while (done < bytes.size()) {
        bool retry = false;
        int n;
        {
            // io_ is taken per attempt, so readers and shutdown() can run between attempts; down_
            // is re-checked each round, so a shutdown ends the loop with false.
            std::lock_guard lock(io_);
            if (down_ || fd_ < 0)
                return false;
            n = writeOnce(bytes.substr(done), retry);
        }
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (!retry || std::chrono::steady_clock::now() > deadline)
            return false;
        // POLLIN is watched too, because a TLS write can report SSL_ERROR_WANT_READ and then needs
        // incoming data before it can progress.
        waitFor(fd_, POLLOUT | POLLIN, 100);
    }
    return true;
}

// SHUT_RDWR sends the end of the stream and makes a reader's poll return at once, while the
// descriptor stays open until close(); down_ makes every later call fail even when fd_ is already
// gone.
void Channel::shutdown()
{
    std::lock_guard lock(io_);
    if (fd_ >= 0 && !down_)
        ::shutdown(fd_, SHUT_RDWR);
    down_ = true;
}

// writeMutex_ is taken before io_, in the same order as write() then writeAll(), so close waits
// for a write in progress to finish; afterwards fd_ is -1 and down_ is set, so every later call
// fails.
void Channel::close()
{
    std::lock_guard whole(writeMutex_);
    std::lock_guard lock(io_);
    if (ssl_)
        SSL_free(ssl_);
    ssl_ = nullptr;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    down_ = true;
}

// SSL_get1_peer_certificate returns its own reference, released with X509_free; the PEM text is
// copied out of the memory BIO before the BIO is freed. A plain channel or a peer without a
// certificate yields an empty string.
std::string Channel::peerCertificatePem() const
{
    std::lock_guard lock(io_);
    if (!ssl_)
        return {};
    X509 *cert = SSL_get1_peer_certificate(ssl_);
    if (!cert)
        return {};
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char *data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    X509_free(cert);
    return pem;
}

} // namespace fybsim
