// The test KGV sensor: one listener per port, one thread per connection that greets, cuts what
// arrives into packets, records them and answers as scripted.
#include "KgvSensor.h"

#include <unistd.h>

#include "Channel.h"

namespace kgvsim {

// One accepted socket and the thread that serves it. It is held by shared_ptr in both connections_
// and the thread's lambda, so it lives as long as either holder. id is the port's accepted count
// at accept time, and refused accepts also use up numbers: after one refused accept, the next
// served connection gets id 2.
struct KgvSensor::Connection {
    Connection(Port p, std::size_t number, int fd) : port(p), id(number), channel(fd, nullptr) {}

    const Port port;
    const std::size_t id;
    fybsim::Channel channel;
    std::thread thread;
    // Guarded by the sensor's mutex.
    bool open = true;
    // Set only by dropConnections. It makes waitWhileSilent and pauseFor return false, so the
    // serving thread leaves its loop.
    bool dropped = false;
    bool parked = false; // waiting out a silence, neither reading nor writing
};

// One per Port, stored in ports_ at the enum's value. The listener is created once in the
// constructor and is used without m_.
struct KgvSensor::PortState {
    std::unique_ptr<fybsim::Listener> listener;
    // Guarded by the sensor's mutex.
    std::string greeting;
    Responder responder;
    bool refuse = false;
    // Counts every accept, including refused ones and those after stop_. It is incremented before
    // a Connection takes it as its id.
    std::size_t accepted = 0;
};

namespace {

const char *portName(Port p)
{
    switch (p) {
    case Port::Stream: return "stream";
    case Port::Time: return "time";
    case Port::Command: return "command";
    }
    // Reached only for values outside the three enumerators.
    return "";
}

} // namespace

KgvSensor::KgvSensor()
{
    // Ports are visited in enum order, so each index matches static_cast of its port. Each
    // listener callback captures its port and passes the new descriptor to acceptOne.
    for (Port p : {Port::Stream, Port::Time, Port::Command}) {
        auto &s = ports_[static_cast<std::size_t>(p)];
        s = std::make_unique<PortState>();
        s->listener = std::make_unique<fybsim::Listener>([this, p](int fd) { acceptOne(p, fd); });
    }
}

// The order matters. stop_ is set under the lock and waiters are woken, so parked or pausing
// threads return. Listeners stop next, so no new connection is appended. Channels are then shut
// down, so threads busy in channel I/O can finish. Only after that are the threads joined.
KgvSensor::~KgvSensor()
{
    {
        std::lock_guard lock(m_);
        stop_ = true;
        changed_.notify_all();
    }
    for (auto &s : ports_)
        s->listener->stop();
    for (auto &c : connections_)
        c->channel.shutdown();
    for (auto &c : connections_)
        c->thread.join();
    connections_.clear();
}

KgvSensor::PortState &KgvSensor::state(Port p) const
{
    return *ports_[static_cast<std::size_t>(p)];
}

std::uint16_t KgvSensor::port(Port p) const
{
    return state(p).listener->port();
}

std::string KgvSensor::connectionText() const
{
    return "127.0.0.1:" + std::to_string(port(Port::Command)) + "," + std::to_string(port(Port::Stream)) + "," +
           std::to_string(port(Port::Time));
}

// Runs on the listener's thread. Refused accepts, and accepts after stop_, are closed with no byte
// sent. The notify wakes any waitUntil predicate.
void KgvSensor::acceptOne(Port p, int fd)
{
    std::lock_guard lock(m_);
    PortState &s = state(p);
    ++s.accepted;
    if (s.refuse || stop_) {
        ::close(fd);
    } else {
        auto c = std::make_shared<Connection>(p, s.accepted, fd);
        connections_.push_back(c);
        // The lambda copies the shared_ptr, which keeps the Connection alive for the thread. The
        // thread is stored under m_.
        c->thread = std::thread([this, c] { serve(c); });
    }
    changed_.notify_all();
}

// The greeting is copied under m_, so a later setGreeting cannot race with the write. A connection
// made while silent waits before it greets. An empty greeting is skipped, not written.
void KgvSensor::serve(const std::shared_ptr<Connection> &c)
{
    std::string greeting;
    {
        std::lock_guard lock(m_);
        greeting = state(c->port).greeting;
    }
    if (waitWhileSilent(c) && (greeting.empty() || c->channel.write(greeting)))
        readPackets(c);
    c->channel.shutdown();
    {
        std::lock_guard lock(m_);
        // open is cleared before close, so openLocked no longer hands this channel to send or
        // dropConnections once its descriptor is released. The notify wakes waitForOpenCount and
        // setSilent.
        c->open = false;
        changed_.notify_all();
    }
    c->channel.close();
}

// Until the connection ends or a reply closes it.
bool KgvSensor::readPackets(const std::shared_ptr<Connection> &c)
{
    // Bytes build up across reads, because a packet can arrive split or several can arrive in one
    // read.
    std::string buffer;
    std::vector<char> chunk(64 * 1024);
    while (waitWhileSilent(c)) {
        // The 50 ms limit brings the loop back to waitWhileSilent regularly, so silence, drops and
        // stop are noticed even with no traffic.
        int n = c->channel.readSome(chunk.data(), chunk.size(), 50);
        if (n < 0)
            return false;
        buffer.append(chunk.data(), static_cast<std::size_t>(n));
        // The header holds the payload length at offset 0 and the code at offset 4. For a length
        // of 10, kHeaderSize + 10 bytes must be buffered before the packet is taken; with fewer,
        // the loop breaks and reads more.
        while (buffer.size() >= kHeaderSize) {
            const std::uint32_t length = readU32(buffer, 0);
            // This is checked before waiting for the payload, so an oversized claim ends the
            // connection at once instead of buffering toward it. The error reads, for example,
            // "command connection 2: payload length … refused".
            if (length > kMaxPayload) {
                std::lock_guard lock(m_);
                errors_.push_back(std::string(portName(c->port)) + " connection " + std::to_string(c->id) +
                                  ": payload length " + std::to_string(length) + " refused");
                return false;
            }
            if (buffer.size() < kHeaderSize + length)
                break;
            Packet got{c->port, c->id, readU32(buffer, 4), buffer.substr(kHeaderSize, length),
                       std::chrono::steady_clock::now()};
            buffer.erase(0, kHeaderSize + length);
            {
                std::lock_guard lock(m_);
                received_.push_back(got);
                changed_.notify_all();
            }
            if (!answer(c, got))
                return false;
        }
    }
    return false;
}

// The responder is copied under m_ and called without it. With no responder, or a nullopt result,
// reading simply continues. The delay is cut short by a drop or stop. Empty bytes skip the write,
// so Reply::closing() writes nothing and returns false, which makes serve end the connection.
bool KgvSensor::answer(const std::shared_ptr<Connection> &c, const Packet &received)
{
    Responder responder;
    {
        std::lock_guard lock(m_);
        responder = state(c->port).responder;
    }
    // Outside the lock: the responder may call back into the sensor.
    std::optional<Reply> reply = responder ? responder(received) : std::nullopt;
    if (!reply)
        return true;
    if (!pauseFor(c, reply->delay))
        return false;
    if (!reply->bytes.empty() &&
        !c->channel.write(reply->bytes, reply->splitAt, static_cast<int>(reply->pause.count())))
        return false;
    return !reply->close;
}

// parked is set and announced so that a setSilent call waiting on this connection sees it as
// quiet. The result is false on stop or drop even when the sensor is not silent.
bool KgvSensor::waitWhileSilent(const std::shared_ptr<Connection> &c)
{
    std::unique_lock lock(m_);
    if (silent_ && !stop_ && !c->dropped) {
        c->parked = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return stop_ || c->dropped || !silent_; });
        c->parked = false;
    }
    return !stop_ && !c->dropped;
}

// setSilent(false) returns at once, because the predicate holds once silent_ is false. Under
// silence, a connection inside readSome or a reply's delay is not parked, so setSilent(true) waits
// until it comes back to waitWhileSilent. That takes up to the 50 ms read limit, or the rest of
// the delay.
void KgvSensor::setSilent(bool silent)
{
    std::unique_lock lock(m_);
    silent_ = silent;
    changed_.notify_all();
    // Silent once no connection is in the middle of a read or an answer.
    changed_.wait(lock, [&] {
        for (const auto &c : connections_)
            if (c->open && !c->parked && silent_ && !stop_)
                return false;
        return true;
    });
}

bool KgvSensor::pauseFor(const std::shared_ptr<Connection> &c, Millis wait)
{
    std::unique_lock lock(m_);
    // With a zero wait the predicate is checked once and the call returns immediately.
    changed_.wait_for(lock, wait, [&] { return stop_ || c->dropped; });
    return !stop_ && !c->dropped;
}

void KgvSensor::setGreeting(Port p, std::string bytes)
{
    std::lock_guard lock(m_);
    state(p).greeting = std::move(bytes);
}

void KgvSensor::setResponder(Port p, Responder responder)
{
    std::lock_guard lock(m_);
    state(p).responder = std::move(responder);
}

// While silent, nothing is sent and the result is 0. The open connections are snapshotted under m_
// and written to outside it, so slow split writes do not hold the lock. Only writes that succeed
// are counted.
std::size_t KgvSensor::send(Port p, std::string_view bytes, const std::vector<std::size_t> &splitAt, Millis pause)
{
    std::vector<std::shared_ptr<Connection>> targets;
    {
        std::lock_guard lock(m_);
        if (!silent_)
            targets = openLocked(p);
    }
    std::size_t written = 0;
    for (auto &c : targets) {
        if (c->channel.write(bytes, splitAt, static_cast<int>(pause.count())))
            ++written;
    }
    return written;
}

void KgvSensor::setRefuseConnections(Port p, bool refuse)
{
    std::lock_guard lock(m_);
    state(p).refuse = refuse;
}

bool KgvSensor::setListening(Port p, bool listening)
{
    return state(p).listener->setListening(listening);
}

// Only open connections of the port are affected. The notify wakes threads that are parked or
// pausing. serve then clears open, which is what waitForOpenCount(p, 0, …) observes.
void KgvSensor::dropConnections(Port p)
{
    std::lock_guard lock(m_);
    for (auto &c : openLocked(p)) {
        c->dropped = true;
        c->channel.shutdown();
    }
    changed_.notify_all();
}

// pred runs with m_ held, so it may use the Locked helpers and received_ directly. At timeout the
// result is pred's last value.
template <typename Pred>
bool KgvSensor::waitUntil(Millis timeout, Pred pred) const
{
    std::unique_lock lock(m_);
    return changed_.wait_for(lock, timeout, pred);
}

// connections_ is only cleared in the destructor, so closed connections stay in it and are
// filtered out here by open.
std::vector<std::shared_ptr<KgvSensor::Connection>> KgvSensor::openLocked(Port p) const
{
    std::vector<std::shared_ptr<Connection>> open;
    for (const auto &c : connections_) {
        if (c->open && c->port == p)
            open.push_back(c);
    }
    return open;
}

std::size_t KgvSensor::countPacketsLocked(Port p) const
{
    std::size_t n = 0;
    for (const auto &r : received_)
        n += r.port == p ? 1 : 0;
    return n;
}

std::size_t KgvSensor::acceptedCount(Port p) const
{
    std::lock_guard lock(m_);
    return state(p).accepted;
}

// Counts closed connections too: every served connection of the port.
std::size_t KgvSensor::countConnectionsLocked(Port p) const
{
    std::size_t n = 0;
    for (const auto &c : connections_)
        n += c->port == p ? 1 : 0;
    return n;
}

std::size_t KgvSensor::connectionCount(Port p) const
{
    std::lock_guard lock(m_);
    return countConnectionsLocked(p);
}

std::size_t KgvSensor::openCount(Port p) const
{
    std::lock_guard lock(m_);
    return openLocked(p).size();
}

bool KgvSensor::waitForConnections(Port p, std::size_t count, Millis timeout) const
{
    return waitUntil(timeout, [&] { return countConnectionsLocked(p) >= count; });
}

bool KgvSensor::waitForOpenCount(Port p, std::size_t count, Millis timeout) const
{
    // Requires exact equality, so a count that goes past the target and stays there never
    // satisfies the wait.
    return waitUntil(timeout, [&] { return openLocked(p).size() == count; });
}

std::vector<Packet> KgvSensor::packets(Port p) const
{
    std::lock_guard lock(m_);
    std::vector<Packet> out;
    for (const auto &r : received_) {
        if (r.port == p)
            out.push_back(r);
    }
    return out;
}

bool KgvSensor::waitForPacketCount(Port p, std::size_t count, Millis timeout) const
{
    return waitUntil(timeout, [&] { return countPacketsLocked(p) >= count; });
}

std::optional<Packet> KgvSensor::waitForPacket(Port p, std::uint32_t code, Millis timeout, std::size_t nth) const
{
    std::optional<Packet> found;
    waitUntil(timeout, [&] {
        std::size_t seen = 0;
        for (const auto &r : received_) {
            // seen++ runs only when port and code match, so nth 1 returns the second packet with
            // that code on that port.
            if (r.port == p && r.code == code && seen++ == nth) {
                found = r;
                return true;
            }
        }
        return false;
    });
    // On timeout found stays empty, because it is set only when the predicate succeeds.
    return found;
}

std::vector<std::string> KgvSensor::errors() const
{
    std::lock_guard lock(m_);
    return errors_;
}

} // namespace kgvsim
