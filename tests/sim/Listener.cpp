// The test sensors' listening socket: one thread opens, closes and polls it.
#include "Listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>

namespace fybsim {

// The thread starts last, so fd_, port_ and wake_ are all set before run() reads them; a throw
// before that point leaves no thread to join.
Listener::Listener(Accept onAccept, std::uint16_t port) : onAccept_(std::move(onAccept))
{
    fd_ = open(port);
    if (fd_ < 0)
        throw std::runtime_error(std::string("test sensor: cannot listen on loopback: ") + std::strerror(errno));
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr *>(&addr), &len);
    // The port is read back from the socket, so port 0 yields the one the kernel chose;
    // switchListening later binds this same number again.
    port_ = ntohs(addr.sin_port);
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0) {
        // errno is saved because close may overwrite it. The destructor does not run for a
        // throwing constructor, so the listening socket is closed here.
        const int err = errno;
        ::close(fd_);
        throw std::runtime_error(std::string("test sensor: cannot make its wake event: ") + std::strerror(err));
    }
    thread_ = std::thread([this] { run(); });
}

Listener::~Listener()
{
    stop();
}

void Listener::stop()
{
    // stop_ is set before the wake so run() sees it as soon as poll returns. A second call finds
    // no joinable thread and every descriptor at -1, so nothing is joined or closed twice.
    stop_ = true;
    if (thread_.joinable()) {
        wake();
        thread_.join();
    }
    // The descriptors are closed only after the join, so the thread never polls a closed one;
    // holder_ is open only while listening is off.
    for (int fd : {fd_, holder_, wake_})
        if (fd >= 0)
            ::close(fd);
    fd_ = holder_ = wake_ = -1;
}

void Listener::wake()
{
    // Adding 1 to the eventfd counter makes it readable, which ends the thread's poll.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
}

// A socket bound to 127.0.0.1:port (0: any free port), or -1.
static int bound(std::uint16_t port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // SO_REUSEADDR lets the port be bound again right after its previous socket was closed, as
    // switchListening does.
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        // errno is kept across close so that the caller's error text names the bind failure.
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

// A listening socket on 127.0.0.1:port (0: any free port), or -1.
int Listener::open(std::uint16_t port)
{
    int fd = bound(port);
    // A -1 from bound is passed on unchanged; the socket is returned once listen succeeds with a
    // backlog of 16.
    if (fd < 0 || ::listen(fd, 16) == 0)
        return fd;
    const int err = errno;
    ::close(fd);
    errno = err;
    return -1;
}

// Not listening, the port stays held by a socket bound without listening: connects are
// refused, and no server of a test running beside can take the port meanwhile.
void Listener::switchListening(bool want)
{
    // Switching off closes the listening socket first and then binds the holder to the same port;
    // holder_ is -1 if that bind fails.
    if (!want) {
        ::close(fd_);
        fd_ = -1;
        holder_ = bound(port_);
        return;
    }
    // The first open is tried while the holder still has the port. If it fails, the holder is
    // released and open is tried again. If both fail, fd_ stays -1 and listening_ is published as
    // false.
    fd_ = open(port_);
    if (fd_ < 0 && holder_ >= 0) {
        ::close(holder_);
        holder_ = -1;
        fd_ = open(port_);
    }
    if (fd_ >= 0 && holder_ >= 0) {
        ::close(holder_);
        holder_ = -1;
    }
}

// Waits at most 2 s for run() to publish the new state. Returns false when that did not happen,
// for example when the port could not be listened on again.
bool Listener::setListening(bool listening)
{
    std::unique_lock lock(m_);
    want_ = listening;
    wake();
    return changed_.wait_for(lock, std::chrono::milliseconds(2000), [&] { return listening_ == listening; });
}

void Listener::run()
{
    while (!stop_) {
        bool want;
        {
            std::lock_guard lock(m_);
            want = want_;
        }
        // The state is compared against fd_, which only this thread changes. The result is
        // published under m_ so that setListening's wait sees it.
        if (want != (fd_ >= 0)) {
            switchListening(want);
            std::lock_guard lock(m_);
            listening_ = fd_ >= 0;
            changed_.notify_all();
        }
        pollfd p[2] = {{wake_, POLLIN, 0}, {fd_, POLLIN, 0}};
        // An interrupted or failed poll goes round again and rechecks stop_.
        if (::poll(p, fd_ >= 0 ? 2 : 1, -1) <= 0)
            continue;
        // The wake event comes first. Reading it drains the counter so the next poll blocks again,
        // and the loop re-reads want_ and stop_ before any accept.
        if (p[0].revents != 0) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t read = ::read(wake_, &count, sizeof count);
            continue;
        }
        // A failed accept is dropped and the loop polls again. A successful one hands the
        // descriptor, and its ownership, to the callback.
        int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0)
            onAccept_(fd);
    }
}

} // namespace fybsim
