// The test sensor: one listening thread, one thread per connection that sends the hello,
// records what arrives and answers as scripted.
#include "FybSensor.h"

#include <openssl/ssl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "Channel.h"
#include "Listener.h"

namespace fybsim {

// Shared between connections_ and the connection's own thread, so it outlives whichever of the two
// finishes first; the channel owns the accepted socket.
struct FybSensor::Connection {
    Connection(std::size_t number, int fd, SSL_CTX *tls) : id(number), channel(fd, tls) {}

    const std::size_t id;
    Channel channel;
    std::thread thread;
    // Guarded by the sensor's mutex.
    Role role = Role::Unknown;
    // Cleared by serve() just before the channel closes; openLocked() returns only open
    // connections, so pushes and open counts skip finished ones.
    bool open = true;
    // Set by dropConnections(), so pauseFor() and holdUntilReleased() stop waiting and the answer
    // is abandoned.
    bool dropped = false;
    // Answers sent on this connection, compared with closeAfterAnswers_; only counted while that
    // limit is non-zero.
    std::size_t answered = 0;
    // Taken from the latest setEnableStreams that carried configChanges; a subscription without
    // the attribute leaves it unchanged. It picks the targets of config pushes.
    bool configChanges = false;
};

namespace {

// An absent attribute (null) counts as off; only "1" or "true" in any case counts as on.
bool isOn(const std::string *value)
{
    return value && (*value == "1" || strcasecmp(value->c_str(), "true") == 0);
}

// A change is kept when the answer says "ok" or "warning".
bool accepted(const Reply &reply)
{
    // Never and Close replies send no answer, so they are never accepted; a Send reply whose bytes
    // do not parse, or whose root is not "answer", is not accepted either.
    if (reply.action != Reply::Action::Send)
        return false;
    const std::optional<WireMessage> answer = parseWire(reply.bytes);
    const std::string *status = answer && answer->root ? answer->root->attribute("status") : nullptr;
    return answer && answer->rootName() == "answer" && status && (*status == "ok" || *status == "warning");
}

// The kept child a pushed child goes into, or the end: the one of the same name and id, names and
// ids compared ASCII case aside; without an id, the first of its name, also without one, that this
// merge has not taken yet.
std::size_t keptMatch(const std::vector<Element> &kept, const Element &child, const std::vector<bool> &taken)
{
    // With kept children camera id "0", camera id "1" and an id-less camera, a pushed camera id
    // "1" returns 1, and a first id-less camera returns 2; a second id-less camera in the same
    // change finds index 2 taken and gets the end, so it is appended. Matches by id ignore taken.
    const std::string *id = child.attribute("id");
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const std::string *keptId = kept[i].attribute("id");
        if (!sameName(kept[i].name, child.name))
            continue;
        if (id != nullptr ? keptId != nullptr && sameName(*keptId, *id) : keptId == nullptr && !taken[i])
            return i;
    }
    return kept.size();
}

// Attributes of the change replace the kept ones (under the kept spelling, the kept id naming the
// element as it did); a child goes into its kept match, or is appended.
void merge(Element &kept, const Element &change)
{
    // The id is never copied from the change, so the kept element keeps the id it was matched by,
    // even when the two differ in case.
    for (const auto &[key, value] : change.attributes) {
        if (!sameName(key, "id"))
            kept.set(key, value);
    }
    // Empty content in the change leaves the kept content as it was, so a merge cannot clear
    // content.
    if (!change.content.empty())
        kept.content = change.content;
    // taken records which kept children this merge has used. Appended children are marked taken,
    // so a later id-less sibling of the same name is appended rather than folded into the one just
    // added.
    std::vector<bool> taken(kept.children.size(), false);
    for (const Element &child : change.children) {
        const std::size_t same = keptMatch(kept.children, child, taken);
        if (same == kept.children.size()) {
            kept.children.push_back(child);
            taken.push_back(true);
            continue;
        }
        taken[same] = true;
        merge(kept.children[same], child);
    }
}

// Only the first 32 bytes are shown, with every non-printable byte replaced by '.', so the error
// text stays one readable line even for binary input such as legacyBytes().
std::string printable(std::string_view bytes)
{
    std::string out;
    for (char ch : bytes.substr(0, 32))
        out += (ch >= 32 && ch < 127) ? ch : '.';
    return out;
}

} // namespace

Reply Reply::failed(std::string_view errorText)
{
    return message(Element("answer").set("status", "failed").set("errorText", errorText));
}

// configPath and sourceLocation are emitted only when non-empty; text is always set, even when
// empty.
Reply Reply::warning(const std::vector<Warning> &warnings)
{
    Element answer("answer");
    answer.set("status", "warning");
    for (const auto &w : warnings) {
        Element child("warning");
        child.set("text", w.text);
        if (!w.configPath.empty())
            child.set("configPath", w.configPath);
        if (!w.sourceLocation.empty())
            child.set("sourceLocation", w.sourceLocation);
        answer.add(std::move(child));
    }
    return message(answer);
}

Element FybSensor::helloMessage(std::optional<unsigned> protocolVersion)
{
    Element hello("hello");
    if (protocolVersion)
        hello.set("protocolVersion", std::to_string(*protocolVersion));
    hello.set("serverType", "FybSim");
    Element camera("camera");
    camera.set("id", "0").add(Element("enabledAlgorithms").add(Element("anpr")));
    hello.add(Element("infos").add(Element("cameras").add(std::move(camera))));
    return hello;
}

// 8 header bytes plus a 16-byte payload, 24 bytes in all; the length field matches the payload.
std::string FybSensor::legacyBytes()
{
    // Payload length 16 and code 0x0101, little-endian, then the payload.
    std::string bytes = {16, 0, 0, 0, 1, 1, 0, 0};
    bytes += std::string(16, '\x5A');
    return bytes;
}

FybSensor::FybSensor()
{
    start();
}

FybSensor::FybSensor(const TlsIdentity &identity, bool requestClientCertificate)
{
    tls_ = makeServerContext(identity, requestClientCertificate);
    start();
}

// The defaults are set before the Listener exists, because its callback can hand over a connection
// as soon as it is built. The catch frees the TLS context, since the destructor does not run when
// a constructor throws.
void FybSensor::start()
{
    hello_ = wireOf(helloMessage());
    config_ = Element("config").add(Element("device").set("name", "fybsim"));
    infos_ = Element("infos").add(Element("device").set("serialNumber", "SIM-0001").set("version", "1.0.0"));
    try {
        listener_ = std::make_unique<Listener>([this](int fd) { acceptOne(fd); });
    } catch (...) {
        if (tls_)
            SSL_CTX_free(tls_);
        throw;
    }
    port_ = listener_->port();
}

// stop_ is set first, so pauses, holds and the restarter stop waiting; the listener stops next so
// no connection is appended while the loops below walk connections_; shutdown wakes each reader
// and join waits for it. The TLS context is freed last, after every connection thread has closed
// its channel.
FybSensor::~FybSensor()
{
    {
        std::lock_guard lock(m_);
        stop_ = true;
        changed_.notify_all();
    }
    listener_->stop();
    for (auto &c : connections_)
        c->channel.shutdown();
    for (auto &c : connections_)
        c->thread.join();
    if (restarter_.joinable())
        restarter_.join();
    connections_.clear();
    if (tls_)
        SSL_CTX_free(tls_);
}

// Refused connections are counted too, so connection ids follow accept order from 1. The thread
// starts while m_ is held, so it cannot touch the sensor's state until acceptOne returns.
void FybSensor::acceptOne(int fd)
{
    std::lock_guard lock(m_);
    ++accepted_;
    if (refuse_ || stop_) {
        ::close(fd);
    } else {
        auto c = std::make_shared<Connection>(accepted_, fd, tls_);
        connections_.push_back(c);
        c->thread = std::thread([this, c] { serve(c); });
    }
    changed_.notify_all();
}

void FybSensor::serve(const std::shared_ptr<Connection> &c)
{
    // Handshake failures during stop are not recorded, since the destructor's shutdown causes
    // them.
    if (!c->channel.handshake(stop_, 10000)) {
        std::lock_guard lock(m_);
        if (!stop_)
            errors_.push_back("connection " + std::to_string(c->id) + ": TLS handshake failed");
    } else {
        std::string pem = c->channel.peerCertificatePem();
        std::string hello;
        bool breakNow;
        {
            std::lock_guard lock(m_);
            if (!pem.empty())
                clientCertificates_.push_back(pem);
            hello = hello_;
            // The hello and break setting are read under m_, but the hello is written outside it
            // so a slow socket blocks no other thread. An empty hello sends nothing; AfterHello
            // still sends the hello and then ends without reading.
            breakNow = break_ == Break::AfterHello;
        }
        if ((hello.empty() || c->channel.write(hello)) && !breakNow)
            readMessages(c);
    }
    // The channel is shut down and marked closed before close(), so waits on open counts see the
    // end while the descriptor is still valid.
    c->channel.shutdown();
    {
        std::lock_guard lock(m_);
        c->open = false;
        changed_.notify_all();
    }
    c->channel.close();
}

void FybSensor::readMessages(const std::shared_ptr<Connection> &c)
{
    std::string buffer;
    std::vector<char> chunk(64 * 1024);
    // Each read waits at most 50 ms, so stop_ is seen within about that long; a 0 result appends
    // nothing.
    while (!stop_) {
        int n = c->channel.readSome(chunk.data(), chunk.size(), 50);
        if (n < 0)
            return;
        buffer.append(chunk.data(), static_cast<std::size_t>(n));
        // Every complete message in the buffer is handled before reading again; NeedMore leaves
        // the partial message for the next read. A scan error or a failed parse is recorded with
        // the unread bytes and ends the connection.
        while (!buffer.empty()) {
            ScanResult scan = scanWire(buffer);
            if (scan.status == ScanStatus::NeedMore)
                break;
            std::string why = scan.error;
            std::optional<WireMessage> m;
            if (scan.status == ScanStatus::Complete)
                m = parseWire(std::string_view(buffer).substr(0, scan.length), &why);
            if (!m) {
                std::lock_guard lock(m_);
                errors_.push_back("connection " + std::to_string(c->id) + ": " + why + " in \"" + printable(buffer) +
                                  "\"");
                return;
            }
            buffer.erase(0, scan.length);
            if (!handle(c, *m))
                return;
        }
    }
}

bool FybSensor::handle(const std::shared_ptr<Connection> &c, const WireMessage &m)
{
    const std::string root = m.rootName();
    Role role;
    bool silent;
    std::size_t index;
    {
        std::lock_guard lock(m_);
        // The role is updated before the message is recorded, so the setConnectionMode message
        // itself carries the new role; mode values other than the two known ones leave the role
        // unchanged.
        if (root == "setConnectionMode") {
            const std::string *mode = m.root->attribute("connection");
            if (mode && *mode == "asynchronous")
                c->role = Role::Asynchronous;
            if (mode && *mode == "synchronous")
                c->role = Role::Synchronous;
        }
        // index is this message's place in received_, which holdUntilReleased() compares with
        // releasedBefore_.
        index = received_.size();
        received_.push_back({c->id, c->role, m, std::chrono::steady_clock::now()});
        role = c->role;
        // A connection with no role yet follows the synchronous setting.
        silent = role == Role::Asynchronous ? silentAsync_ : silentSync_;
        changed_.notify_all();
    }
    // The mode message gets no reply: the client reads none.
    if (root == "setConnectionMode" || silent)
        return true;
    if (root == "keep-alive")
        return c->channel.write(wireOf(Element("keep-alive")));
    // A connection with no role is answered like a synchronous one; on the asynchronous connection
    // only setEnableStreams gets a response, and every other message is recorded only.
    if (role != Role::Asynchronous)
        return answer(c, m, index);
    return root != "setEnableStreams" || subscribe(c, *m.root);
}

// The pushes are written outside m_, and their results are ignored; with AfterFirstPush, false is
// returned after the pushes, so the connection ends.
bool FybSensor::subscribe(const std::shared_ptr<Connection> &c, const Element &subscription)
{
    std::string config, infos;
    bool breakNow;
    {
        std::lock_guard lock(m_);
        if (const std::string *changes = subscription.attribute("configChanges"))
            c->configChanges = isOn(changes);
        config = wireOf(config_);
        infos = wireOf(infos_);
        breakNow = break_ == Break::AfterFirstPush;
    }
    if (isOn(subscription.attribute("configChanges")))
        c->channel.write(config);
    if (isOn(subscription.attribute("infoChanges")))
        c->channel.write(infos);
    return !breakNow;
}

// Order: one-shot replies, the responder, a standing reply for the root, the getDate clock, then
// the default. With queueReply(A) and setReply("getX", B), the first getX gets A and later ones
// get B.
Reply FybSensor::nextReply(const WireMessage &request)
{
    Responder responder;
    {
        std::lock_guard lock(m_);
        if (!queued_.empty()) {
            Reply r = std::move(queued_.front());
            queued_.pop_front();
            return r;
        }
        responder = responder_;
    }
    // Outside the lock: the responder may call back into the sensor.
    if (responder) {
        if (std::optional<Reply> r = responder(request))
            return *r;
    }
    std::lock_guard lock(m_);
    auto it = standing_.find(request.rootName());
    if (it != standing_.end())
        return it->second;
    return request.rootName() == "getDate" ? clockAnswer() : default_;
}

// Called with m_ held.
Reply FybSensor::clockAnswer() const
{
    // The skew shifts the reported time: a skew of -5000 ms reports a clock 5 s behind the local
    // one.
    const auto now = std::chrono::system_clock::now().time_since_epoch() + clockSkew_;
    const auto ms = std::chrono::duration_cast<Millis>(now).count();
    return Reply::message(Element("date").set("date", std::to_string(ms)));
}

// One-shot: the trigger is cleared before the restart is scheduled. A previous restarter is joined
// outside m_, since it takes m_ itself and would otherwise deadlock.
void FybSensor::restartIfArmed(const std::string &root)
{
    std::thread previous;
    {
        std::lock_guard lock(m_);
        if (restartAfter_.empty() || root != restartAfter_ || stop_)
            return;
        restartAfter_.clear();
        previous = std::move(restarter_);
    }
    if (previous.joinable())
        previous.join();
    std::lock_guard lock(m_);
    restarter_ = std::thread([this, delay = restartDelay_] {
        {
            std::unique_lock wait(m_);
            // The wait returns early only on stop, which cancels the restart; otherwise every
            // connection is dropped once the delay is over.
            if (changed_.wait_for(wait, delay, [&] { return stop_.load(); }))
                return;
        }
        dropConnections();
    });
}

void FybSensor::setClockSkew(Millis skew)
{
    std::lock_guard lock(m_);
    clockSkew_ = skew;
}

void FybSensor::restartAfterAnswering(const std::string &requestRoot, Millis delay)
{
    std::lock_guard lock(m_);
    restartAfter_ = requestRoot;
    restartDelay_ = delay;
}

bool FybSensor::answer(const std::shared_ptr<Connection> &c, const WireMessage &request, std::size_t index)
{
    // Steps in order: pick the reply, wait its delay, wait for release if held, then act. Stop or
    // a drop during either wait abandons the request with false; Never keeps the connection
    // reading without answering, and Close ends it.
    const Reply r = nextReply(request);
    if (!pauseFor(c, r.delay) || (r.held && !holdUntilReleased(c, index)))
        return false;
    switch (r.action) {
    case Reply::Action::Never: return true;
    case Reply::Action::Close: return false;
    case Reply::Action::Send: break;
    }
    if (!c->channel.write(r.bytes))
        return false;
    // For setConfig the push delay and the push hold come after the answer has been written, and
    // the change is folded in only then, so the client sees the answer before the pushed config.
    if (request.rootName() == "setConfig") {
        Millis pushDelay;
        {
            std::lock_guard lock(m_);
            pushDelay = configPushDelay_;
        }
        if (!pauseFor(c, pushDelay) || (r.pushHeld && !holdUntilReleased(c, index)))
            return false;
        applyConfigChange(request, r);
    }
    restartIfArmed(request.rootName());
    return !closeAfterAnswer(c);
}

bool FybSensor::closeAfterAnswer(const std::shared_ptr<Connection> &c)
{
    {
        std::lock_guard lock(m_);
        // The scope releases m_ before dropConnections() takes it, since std::mutex is not
        // recursive. With a limit of 2, the first answer leaves answered at 1 and returns false;
        // the second drops every connection and returns true.
        if (closeAfterAnswers_ == 0 || ++c->answered < closeAfterAnswers_)
            return false;
    }
    dropConnections();
    return true;
}

void FybSensor::applyConfigChange(const WireMessage &request, const Reply &reply)
{
    const Element *change = request.root->child("config");
    if (change && accepted(reply))
        foldConfig(*change);
}

void FybSensor::endAutofocus(const std::string &cameraId)
{
    Element change("config");
    change.add(
        Element("cameras").add(Element("camera").set("id", cameraId).add(Element("optics").set("autofocus", "0"))));
    foldConfig(change);
}

// Merging and serializing under one lock gives each push a consistent snapshot; the writes happen
// outside m_, so a slow client delays no other thread.
void FybSensor::foldConfig(const Element &change)
{
    std::string config;
    std::vector<std::shared_ptr<Connection>> targets;
    {
        std::lock_guard lock(m_);
        merge(config_, change);
        config = configPushLocked(targets);
    }
    for (const auto &c : targets)
        c->channel.write(config);
}

// The given config replaces the stored one instead of being merged into it.
void FybSensor::pushConfig(const Element &config)
{
    std::string bytes;
    std::vector<std::shared_ptr<Connection>> targets;
    {
        std::lock_guard lock(m_);
        config_ = config;
        bytes = configPushLocked(targets);
    }
    for (const auto &c : targets)
        c->channel.write(bytes);
}

std::string FybSensor::configPushLocked(std::vector<std::shared_ptr<Connection>> &targets) const
{
    // Only open asynchronous connections whose subscription turned configChanges on receive config
    // pushes.
    for (const auto &c : openLocked(Role::Asynchronous)) {
        if (c->configChanges)
            targets.push_back(c);
    }
    return wireOf(config_);
}

bool FybSensor::pauseFor(const std::shared_ptr<Connection> &c, Millis wait)
{
    std::unique_lock lock(m_);
    // A zero wait checks the predicate once and returns without sleeping; the result is false only
    // when stop or a drop ended the wait.
    changed_.wait_for(lock, wait, [&] { return stop_ || c->dropped; });
    return !stop_ && !c->dropped;
}

bool FybSensor::holdUntilReleased(const std::shared_ptr<Connection> &c, std::size_t index)
{
    std::unique_lock lock(m_);
    // No timeout: only a release, stop or drop ends the hold. If 3 messages had arrived when
    // releaseHeld() ran, releasedBefore_ is 3, so indices 0 to 2 go on and index 3 waits for the
    // next release.
    changed_.wait(lock, [&] { return stop_ || c->dropped || index < releasedBefore_; });
    return !stop_ && !c->dropped;
}

void FybSensor::releaseHeld()
{
    std::lock_guard lock(m_);
    releasedBefore_ = received_.size();
    changed_.notify_all();
}

void FybSensor::setHello(std::string bytes)
{
    std::lock_guard lock(m_);
    hello_ = std::move(bytes);
}

void FybSensor::queueReply(Reply reply)
{
    std::lock_guard lock(m_);
    queued_.push_back(std::move(reply));
}

void FybSensor::setResponder(Responder responder)
{
    std::lock_guard lock(m_);
    responder_ = std::move(responder);
}

void FybSensor::setReply(const std::string &requestRoot, Reply reply)
{
    std::lock_guard lock(m_);
    standing_[requestRoot] = std::move(reply);
}

void FybSensor::setDefaultReply(Reply reply)
{
    std::lock_guard lock(m_);
    default_ = std::move(reply);
}

void FybSensor::setConfigPushDelay(Millis delay)
{
    std::lock_guard lock(m_);
    configPushDelay_ = delay;
}

void FybSensor::setConfig(const Element &config)
{
    std::lock_guard lock(m_);
    config_ = config;
}

Element FybSensor::config() const
{
    std::lock_guard lock(m_);
    return config_;
}

void FybSensor::setInfos(const Element &infos)
{
    std::lock_guard lock(m_);
    infos_ = infos;
}

void FybSensor::setSilent(bool silent, Role role)
{
    std::lock_guard lock(m_);
    // Role Unknown sets both flags, because it differs from each specific role.
    if (role != Role::Synchronous)
        silentAsync_ = silent;
    if (role != Role::Asynchronous)
        silentSync_ = silent;
}

void FybSensor::setBreakConnections(Break when)
{
    std::lock_guard lock(m_);
    break_ = when;
}

void FybSensor::setCloseAfterAnswers(std::size_t count)
{
    std::lock_guard lock(m_);
    closeAfterAnswers_ = count;
}

void FybSensor::setRefuseConnections(bool refuse)
{
    std::lock_guard lock(m_);
    refuse_ = refuse;
}

bool FybSensor::setListening(bool listening)
{
    return listener_->setListening(listening);
}

void FybSensor::dropConnections(Role role)
{
    // Each channel's shutdown takes its io_ while m_ is held, so that lock order must hold
    // everywhere. The connection's own thread then sees its read fail and closes; dropped ends its
    // pauses and holds.
    std::lock_guard lock(m_);
    for (auto &c : openLocked(role)) {
        c->dropped = true;
        c->channel.shutdown();
    }
    changed_.notify_all();
}

std::size_t FybSensor::push(std::string_view bytes, const std::vector<std::size_t> &splitAt, Role role, Millis pause)
{
    // The targets are taken under m_ and written outside it; a connection that closes meanwhile
    // fails its write and is not counted.
    std::vector<std::shared_ptr<Connection>> targets;
    {
        std::lock_guard lock(m_);
        targets = openLocked(role);
    }
    std::size_t written = 0;
    for (auto &c : targets) {
        if (c->channel.write(bytes, splitAt, static_cast<int>(pause.count())))
            ++written;
    }
    return written;
}

template <typename Pred>
bool FybSensor::waitUntil(Millis timeout, Pred pred) const
{
    // Every change to the state the predicates read is followed by changed_.notify_all(), so the
    // predicate is re-checked under m_ after each change.
    std::unique_lock lock(m_);
    return changed_.wait_for(lock, timeout, pred);
}

bool FybSensor::matches(Role filter, Role role)
{
    return filter == Role::Unknown || filter == role;
}

std::vector<std::shared_ptr<FybSensor::Connection>> FybSensor::openLocked(Role role) const
{
    std::vector<std::shared_ptr<Connection>> open;
    for (const auto &c : connections_) {
        if (c->open && matches(role, c->role))
            open.push_back(c);
    }
    return open;
}

std::size_t FybSensor::countLocked(Role role, std::size_t from) const
{
    std::size_t n = 0;
    // Closed connections still count, and from skips those accepted before a mark; the
    // connections' role is read, so a filter other than Unknown counts only connections that
    // announced that role.
    for (std::size_t i = from; i < connections_.size(); ++i)
        n += matches(role, connections_[i]->role) ? 1 : 0;
    return n;
}

FybSensor::Mark FybSensor::mark() const
{
    std::lock_guard lock(m_);
    return {accepted_, connections_.size(), received_.size()};
}

std::size_t FybSensor::acceptedCount() const
{
    std::lock_guard lock(m_);
    return accepted_;
}

std::size_t FybSensor::connectionCount(Role role) const
{
    std::lock_guard lock(m_);
    return countLocked(role);
}

std::size_t FybSensor::openCount(Role role) const
{
    std::lock_guard lock(m_);
    return openLocked(role).size();
}

bool FybSensor::waitForConnections(const Mark &since, Role role, std::size_t count, Millis timeout) const
{
    return waitUntil(timeout, [&] { return countLocked(role, since.connections) >= count; });
}

bool FybSensor::waitForLink(const Mark &since, Millis timeout) const
{
    return waitUntil(timeout, [&] {
        // Both conditions must hold: a synchronous connection since the mark, and a
        // setEnableStreams recorded since the mark with the asynchronous role.
        if (countLocked(Role::Synchronous, since.connections) == 0)
            return false;
        for (std::size_t i = since.received; i < received_.size(); ++i) {
            if (received_[i].role == Role::Asynchronous && received_[i].rootName() == "setEnableStreams")
                return true;
        }
        return false;
    });
}

bool FybSensor::waitForOpenCount(Role role, std::size_t count, Millis timeout) const
{
    // Exact equality, so the wait also succeeds when connections close down to the count.
    return waitUntil(timeout, [&] { return openLocked(role).size() == count; });
}

std::vector<Received> FybSensor::received() const
{
    std::lock_guard lock(m_);
    return received_;
}

std::size_t FybSensor::receivedCount() const
{
    std::lock_guard lock(m_);
    return received_.size();
}

std::optional<Received> FybSensor::waitForMessage(std::size_t index, Millis timeout) const
{
    std::unique_lock lock(m_);
    // The index runs over every message ever received, regardless of marks.
    if (!changed_.wait_for(lock, timeout, [&] { return received_.size() > index; }))
        return std::nullopt;
    return received_[index];
}

std::optional<Received> FybSensor::waitForRoot(const Mark &since, std::string_view root, Millis timeout,
                                               std::size_t nth, Role role) const
{
    std::optional<Received> found;
    // Each wake rescans from the mark; seen++ == nth picks the nth match, so nth 1 returns the
    // second one. On timeout, found stays empty.
    waitUntil(timeout, [&] {
        std::size_t seen = 0;
        for (std::size_t i = since.received; i < received_.size(); ++i) {
            const Received &r = received_[i];
            if (r.rootName() == root && matches(role, r.role) && seen++ == nth) {
                found = r;
                return true;
            }
        }
        return false;
    });
    return found;
}

std::vector<std::string> FybSensor::errors() const
{
    std::lock_guard lock(m_);
    return errors_;
}

std::vector<std::string> FybSensor::clientCertificates() const
{
    std::lock_guard lock(m_);
    return clientCertificates_;
}

} // namespace fybsim
