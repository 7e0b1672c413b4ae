// The command and time ports of the test KGV sensor: what each code answers, what each write
// keeps, and the scripts that replace an answer.
#include "KgvDevice.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace kgvsim {

namespace {

std::string word(std::uint32_t value)
{
    // A single little-endian word. It is the payload of the one-value reads and the form in which
    // kept() reports single settings.
    return Block(4).u32(0, value);
}

// A write's bytes become what a read of the other code gives, cut or padded to its size; the bytes
// of the sensor's own (the projector's presence) stay.
struct Mirror {
    // The write code handled, and the read code whose stored payload that write replaces.
    std::uint32_t setCode, getCode;
    // Length the written payload is cut or zero-padded to before it is stored.
    std::size_t size;
    // Byte range of the held read that survives a write; a zero size keeps nothing. For example,
    // the 0xC00F entry keeps bytes 16 to 19, where ledTriggerBlock places its projector word.
    std::size_t ownAt = 0, ownSize = 0;
};

const Mirror kMirrors[] = {
    {0xFFF6, 0xFFF7, 16}, {0x666E, 0x666F, 40},        {0x3333, 0x3334, 20},        {0x666C, 0x666D, 24},
    {0x5561, 0x5562, 44}, {0xC00F, 0xC010, 28, 16, 4}, {0x777A, 0x777B, 36},        {0x555A, 0x555E, 48},
    {0xAAE1, 0xAAE2, 20}, {0xFFFB, 0xFFFC, 32},        {fourcc("GPIO"), 0x6678, 8},
};

// The recognition and video settings: written over the configuration form from its network part on,
// in the form's own layout (ANPR, DGPR, MPEG); the ANPR list of possible contexts stays the sensor's.
struct FormWrite {
    std::uint32_t code;
    std::size_t size;
    std::size_t ownAt = 0, ownSize = 0;
};

constexpr std::size_t kFormSettingsAt = 72;
// ANPR settings are 372 bytes from offset 72. They keep their bytes 100 to 355, which are form
// bytes 172 to 427, the possible-contexts field of anprBlock. The other two entries keep nothing.
const FormWrite kFormWrites[] = {{0x5559, 372, 100, 256}, {0x8888, 40}, {0x555B, 20}};
constexpr std::uint32_t kSetIp = 0x555D;
constexpr std::uint32_t kSetName = 0xFFFB, kGetName = 0xFFFC, kSetAnpr = 0x5559;
// Same width as the name read and as the name field at 44 in the description.
constexpr std::size_t kNameSize = 32;
constexpr std::uint32_t kSaveFocus = 0xFFF8;
// Master parameters enabling or disabling the slaves make the card class 1 or 0; the reset 3.
constexpr std::uint32_t kSetMaster = 0x666E, kResetMaster = 0x6672, kGetCardClass = 0x6673, kDescription = 0xAAF1;
// 466 is where descriptionBlock writes byte466; 44 is where it writes the name.
constexpr std::size_t kDescriptionCardClassAt = 466, kDescriptionNameAt = 44;
// Indexes into setup.camera, the 12 words of cameraBlock.
constexpr std::size_t kFocusWord = 1, kAutofocusWord = 8, kIrCutWord = 9;

// What the stream pushes beside the fixed blocks, when the sensor holds it; the second list only
// for an ANPR sensor.
const std::uint32_t kStreamedReads[] = {0x555E, 0x777B, 0x3334, 0x6677};
const std::uint32_t kStreamedAnprReads[] = {0xAAE2, 0x666D, 0x5562, 0x666F};

// Camera setters by the camera word they change.
const std::pair<std::uint32_t, std::size_t> kCameraSetters[] = {
    {0xAABA, 0}, {0xAAB9, 1}, {0xAABD, 2}, {0xAABB, 3},  {0xAABC, 4},  {0xAAC3, 6},
    {0xAAC0, 7}, {0xAABE, 8}, {0xAAD4, 9}, {0xAAC2, 10}, {0xAAD6, 11},
};

std::string configBlock(const DeviceSetup &s)
{
    switch (s.form) {
    case Form::Anpr: return anprBlock(s.anpr);
    case Form::Dgpr: return dgprBlock(s.dgpr);
    case Form::Signature: return signatureBlock(s.signature);
    case Form::Video:
    case Form::VideoExternal: return videoBlock(s.video);
    case Form::Recorder: return Block(32).text(0, 16, "recorder").u32(28, s.recorderStreamPort);
    }
    // Reached only for a Form value outside the cases. It gives an empty form, and the later size
    // checks on form then skip their work.
    return {};
}

std::string textOf(std::string_view bytes)
{
    // Text up to the first NUL, or the whole input when there is none.
    return std::string(bytes.substr(0, std::min(bytes.find('\0'), bytes.size())));
}

} // namespace

std::string ledsBlock(const std::array<std::uint32_t, 8> &words)
{
    // Eight words, 32 bytes. The LED writes read and change slots 1, 2, 3, 5, 6 and 7.
    Block b(32);
    for (std::size_t i = 0; i < words.size(); ++i)
        b.u32(4 * i, words[i]);
    return b;
}

// Everything the command port answers from. All members are guarded by m. The responder lambda
// holds a shared_ptr to this, so it stays valid for as long as that lambda is kept.
struct KgvDevice::State {
    struct Scripted {
        Answer answer;
        // Remaining uses. Only positive counts are decremented, so zero or a negative value (the
        // -1 given to unsupported codes) keeps the script forever.
        int times;
    };

    mutable std::mutex m;
    DeviceSetup setup;
    // Code to read payload, with no header. Mirrored writes replace entries here.
    std::map<std::uint32_t, std::string> reads;
    std::map<std::uint32_t, Scripted> scripts;
    // Status words handed out one per 0xAAAB read before setup.status is used again.
    std::deque<std::uint32_t> statuses;
    std::vector<std::string> plates;
    std::vector<UnicastEntry> unicast;
    std::string serialIn, serialOut;
    std::array<std::uint32_t, 2> bracketing{0, 0};
    std::size_t reboots = 0;
    std::function<void(std::uint32_t)> afterWrite;
    // Set by write() and normal(), then taken and zeroed by the responder, which reports it to
    // afterWrite. write() resets it for codes that are not writes.
    std::uint32_t written = 0; // the code of the write being answered
    std::string form;          // the configuration form a read gives
    // Every write and acknowledged setting, with kept() snapshots from before and after.
    std::vector<Write> writes;

    explicit State(DeviceSetup s) : setup(std::move(s))
    {
        // The form is built once. Later writes patch this string, not setup's form structs.
        form = configBlock(setup);
        reads[0xFFF7] = boardBlock(setup.board);
        reads[0xAAB3] = std::string(setup.mac.begin(), setup.mac.end());
        reads[0x6677] = masterAddressesBlock(setup.masterAddresses);
        reads[0xFFFC] = Block(32).text(0, 32, setup.uniqueName);
        reads[kDescription] = descriptionBlock(setup.description);
        reads[0x777B] = activationBlock(setup.activation);
        reads[0x3334] = remoteEnslaveBlock({5, 60, 1, 2}, 12);
        reads[0x666D] = speedBlock(1200, 550, 315);
        reads[0x5562] = areaBlock({10, 20, 300, 200, 0});
        reads[0x666F] = masterParametersBlock({});
        reads[0xC010] = ledTriggerBlock(1, 1, 0, 40, 200);
        reads[0xAAE2] = databaseBlock(1, 1, 500, 2);
        reads[0x555E] = ocrBlock({60, 300, 12, 50, 120, 70, 80, 9, 100, 2, 3, 8});
        reads[0x6678] = Block(8).u16(4, 1);
        // Runs after the description read exists, so byte 466 gets patched. The setup.blocks loop
        // below runs later and can replace these reads, description and card class included,
        // without that patch.
        setCardClass(setup.cardClass);
        for (const auto &[code, block] : setup.blocks)
            reads[code] = block;
        // Unsupported codes get a permanent kNotSupported reply. It sits ahead of every normal
        // answer until script() or clearScripts() removes it.
        for (std::uint32_t code : setup.notSupported)
            scripts[code] = {Answer::reply(kNotSupported), -1};
        unicast = setup.unicast;
    }

    std::optional<Reply> answer(const Packet &p);
    std::optional<Reply> scripted(const Packet &p, const Answer &a);
    Reply normal(const Packet &p);
    Reply ack(const Packet &p, int replies = 1) const;
    std::optional<Reply> write(const Packet &p);
    std::optional<Reply> special(const Packet &p);
    std::optional<std::string> kept(std::uint32_t code) const;
    std::uint32_t cameraWord() const;
    void setCardClass(std::uint32_t cardClass);
    void setName(const std::string &name);
    std::string ipConfig() const;
    void storeIpConfig(const std::string &payload);
};

std::optional<Reply> KgvDevice::State::answer(const Packet &p)
{
    std::lock_guard lock(m);
    // Keep-alives never get a reply.
    if (p.code == kKeepAlive)
        return std::nullopt;
    auto s = scripts.find(p.code);
    if (s != scripts.end()) {
        // The answer is copied before the erase, since erasing invalidates s. For example, a
        // script with times 2 answers twice, then normal answers resume.
        const Answer a = s->second.answer;
        if (s->second.times > 0 && --s->second.times == 0)
            scripts.erase(s);
        return scripted(p, a);
    }
    return normal(p);
}

std::optional<Reply> KgvDevice::State::scripted(const Packet &p, const Answer &a)
{
    switch (a.kind) {
    case Answer::Kind::Silence: return std::nullopt;
    case Answer::Kind::Drop: return Reply::closing().after(a.delay);
    // Sends a header with the scripted code and length, followed by that many zero bytes.
    case Answer::Kind::Code: return Reply::send(header(a.length, a.code) + std::string(a.length, '\0')).after(a.delay);
    case Answer::Kind::Raw: return Reply::send(a.bytes).after(a.delay);
    case Answer::Kind::Normal: break;
    }
    // A Normal script still runs the whole normal path, writes included, only delayed.
    return normal(p).after(a.delay);
}

Reply KgvDevice::State::ack(const Packet &p, int replies) const
{
    // In this mode one header echoing the request's code is sent, whatever the replies count.
    if (setup.ackWithOwnCode)
        return Reply::send(header(0, p.code));
    std::string bytes;
    // Two zero-length kAck headers for the LED writes, and one for everything else.
    for (int i = 0; i < replies; ++i)
        bytes += header(0, kAck);
    return Reply::send(bytes);
}

Reply KgvDevice::State::normal(const Packet &p)
{
    // Computed reads come first, so they win over reads entries and handle reboots.
    if (auto r = special(p))
        return *r;
    // The snapshot is taken before write() changes anything, which gives each Write its
    // before/after pair.
    const std::optional<std::string> before = kept(p.code);
    if (auto r = write(p)) {
        writes.push_back({p.code, p.payload, before, kept(p.code)});
        return *r;
    }
    auto read = reads.find(p.code);
    if (read != reads.end())
        return Reply::send(packet(p.code, read->second));
    // write() cleared written for this unknown code. It is set again so afterWrite still fires for
    // a plain acknowledgement.
    written = p.code; // a setting this sensor only acknowledges
    writes.push_back({p.code, p.payload, std::nullopt, std::nullopt});
    return ack(p);
}

// The card class as its read gives it and as the description carries it.
void KgvDevice::State::setCardClass(std::uint32_t cardClass)
{
    setup.cardClass = cardClass;
    reads[kGetCardClass] = word(cardClass);
    std::string &description = reads[kDescription];
    // A replacement description of 466 bytes or fewer is left unpatched.
    if (description.size() > kDescriptionCardClassAt)
        description[kDescriptionCardClassAt] = char(cardClass);
}

// The name as its read gives it, in the description and in the ANPR settings' first field.
void KgvDevice::State::setName(const std::string &name)
{
    reads[kGetName] = name.substr(0, kNameSize);
    std::string &description = reads[kDescription];
    // Both callers pass exactly 32 bytes, so these replaces keep the description and form at their
    // sizes. Either target is patched only when long enough.
    if (description.size() >= kDescriptionNameAt + kNameSize)
        description.replace(kDescriptionNameAt, kNameSize, name, 0, kNameSize);
    if (setup.form == Form::Anpr && form.size() >= kFormSettingsAt + kNameSize)
        form.replace(kFormSettingsAt, kNameSize, name, 0, kNameSize);
}

std::uint32_t KgvDevice::State::cameraWord() const
{
    switch (setup.form) {
    case Form::Anpr: return setup.anpr.cameraWord;
    case Form::Dgpr: return setup.dgpr.cameraWord;
    case Form::Signature: return setup.signature.cameraWord;
    // Video, VideoExternal and Recorder all report the video form's word.
    default: return setup.video.cameraWord;
    }
}

// The IP settings as the set command carries them: the form's network texts and time-out, the ports.
std::string KgvDevice::State::ipConfig() const
{
    Block b(84);
    // 84 bytes: the form's texts from 4 to 67 go to 0 to 63, and its time-out from 68 goes to 64.
    // A form under 72 bytes, such as the 32-byte recorder form, leaves these zero.
    if (form.size() >= kFormSettingsAt)
        b.raw(0, std::string_view(form).substr(4, 64)).u32(64, readU32(form, 68));
    return b.u32(68, setup.ports[0]).u32(72, setup.ports[1]).u32(76, setup.ports[2]).u32(80, setup.ports[3]);
}

void KgvDevice::State::storeIpConfig(const std::string &payload)
{
    // A payload under 84 bytes changes nothing.
    if (payload.size() < 84)
        return;
    if (form.size() >= kFormSettingsAt)
        form.replace(4, 68, payload.substr(0, 68));
    setup.ports = {readU32(payload, 68), readU32(payload, 72), readU32(payload, 76), readU32(payload, 80)};
}

// What the sensor keeps at the place the write of that code goes, in the write's form.
std::optional<std::string> KgvDevice::State::kept(std::uint32_t code) const
{
    // Lookup order matches write(): camera setters, mirrors, form writes, then single codes.
    for (const auto &[setter, index] : kCameraSetters)
        if (setter == code)
            return word(setup.camera[index]);
    for (const Mirror &mirror : kMirrors) {
        if (mirror.setCode == code) {
            const auto read = reads.find(mirror.getCode);
            // A missing read gives an empty string rather than nullopt, so the Write still records
            // a before value.
            return read != reads.end() ? read->second : std::string();
        }
    }
    for (const FormWrite &settings : kFormWrites)
        if (settings.code == code)
            return form.size() >= kFormSettingsAt ? form.substr(kFormSettingsAt, settings.size) : std::string();
    std::string list;
    switch (code) {
    case 0xC004: return word(setup.flip);
    case 0xC006: return word(setup.synchro);
    case 0xC011: return word(setup.aeSpeed);
    case 0xC00A: return word(bracketing[0]);
    case 0xC00C: return word(bracketing[1]);
    case 0xAACC: return word(setup.leds[3]) + word(setup.leds[7]);
    case 0xAACB: return word(setup.leds[1]) + word(setup.leds[2]) + word(setup.leds[5]) + word(setup.leds[6]);
    case kSaveFocus: return word(setup.focusValues[0]) + word(setup.focusValues[1]);
    case kResetMaster: return word(setup.cardClass);
    case 0x6666:
    case 0x6667: return unicastBlock(unicast);
    case 0xAADB:
    case 0xAADC:
    case 0xAADD:
        for (const std::string &plate : plates)
            list += plate + '\n';
        // All three plate writes report the list, one plate per line.
        return list;
    case 0xAAAF: return serialOut;
    case kSetIp: return ipConfig();
    default: return std::nullopt;
    }
}

// The start-up reads and the reads computed from what the sensor holds.
std::optional<Reply> KgvDevice::State::special(const Packet &p)
{
    switch (p.code) {
    case 0x112: return Reply::send(packet(p.code, versionBlock(setup.version)));
    case 0x111: return Reply::send(packet(p.code, setup.versionText));
    case 0xAAAC: {
        // configCode overrides the Form value as the reply's code. The length is the form's
        // current size.
        const std::uint32_t code = setup.configCode ? setup.configCode : std::uint32_t(setup.form);
        return Reply::send(header(std::uint32_t(form.size()), code) + form);
    }
    case 0xAAAB: {
        std::uint32_t status = setup.status;
        // Queued statuses are used first, in order. The fixed word is used once the queue is
        // empty.
        if (!statuses.empty()) {
            status = statuses.front();
            statuses.pop_front();
        }
        return Reply::send(header(0, status));
    }
    case 0x5568: {
        // Payloads under 2 bytes give 99, so they fall past the three configurations and get an
        // empty payload, as any index of 3 or more does.
        const std::size_t index = p.payload.size() >= 2 ? readU16(p.payload, 0) : 99;
        return Reply::send(packet(p.code, index < 3 ? setup.externalConfigs[index] : std::string()));
    }
    case 0xFFFA:
        return Reply::send(
            packet(p.code, networkPortsBlock(setup.ports[0], setup.ports[1], setup.ports[2], setup.ports[3])));
    case 0xAAD7: return Reply::send(packet(p.code, cameraBlock(setup.camera)));
    // The first 11 camera words, 44 bytes.
    case 0xAAB7: return Reply::send(packet(p.code, cameraBlock(setup.camera).substr(0, 44)));
    case 0xC005: return Reply::send(packet(p.code, word(setup.flip)));
    case 0xC007: return Reply::send(packet(p.code, word(setup.synchro)));
    case 0xC012: return Reply::send(packet(p.code, word(setup.aeSpeed)));
    case 0xAAB8: return Reply::send(packet(p.code, ledsBlock(setup.leds)));
    case 0xAAC4: return Reply::send(packet(p.code, word(setup.camera[1])));
    case 0xAAC6: return Reply::send(packet(p.code, word(setup.camera[3])));
    case 0xAAC7: return Reply::send(packet(p.code, word(setup.camera[4])));
    case 0xFFF9: return Reply::send(packet(p.code, word(setup.focusValues[0]) + word(setup.focusValues[1])));
    case 0xC00B: return Reply::send(packet(p.code, word(bracketing[0]) + word(bracketing[1])));
    case 0xAAE0: return Reply::send(packet(p.code, word(std::uint32_t(plates.size()))));
    case 0xAADF: {
        std::string list;
        for (const auto &plate : plates)
            list += Block(11).text(0, 11, plate).bytes();
        return Reply::send(packet(p.code, list));
    }
    case 0x666A: return Reply::send(packet(p.code, word(std::uint32_t(unicast.size()))));
    case 0x6668: return Reply::send(packet(p.code, unicastBlock(unicast)));
    case 0xAAB0: {
        // Takes up to n buffered bytes, consumes them and pads with zeros to n. For example,
        // buffer "abc" with n 5 gives "abc\0\0" and an empty buffer. No payload means n is 0.
        const std::size_t n = p.payload.size() >= 4 ? readU32(p.payload, 0) : 0;
        std::string bytes = serialIn.substr(0, n);
        serialIn.erase(0, bytes.size());
        bytes.resize(n, '\0');
        return Reply::send(packet(p.code, bytes));
    }
    case 0xAACA: {
        const char terminator = p.payload.empty() ? '\0' : p.payload[0];
        const std::size_t end = serialIn.find(terminator);
        // Up to and including the first terminator, or everything when there is none.
        const std::string bytes = serialIn.substr(0, end == std::string::npos ? serialIn.size() : end + 1);
        serialIn.erase(0, bytes.size());
        return Reply::send(packet(p.code, bytes));
    }
    case kRebooting: {
        ++reboots;
        Reply r = Reply::send(header(0, kRebooting));
        // The reboot is counted and answered with its own code, then the connection closes.
        r.close = true;
        return r;
    }
    default: return std::nullopt;
    }
}

// Commands that change what the sensor holds; each is acknowledged.
std::optional<Reply> KgvDevice::State::write(const Packet &p)
{
    // Set first so the hook sees the code; the default branch clears it again.
    written = p.code;
    for (const auto &[code, index] : kCameraSetters) {
        // A payload under 4 bytes is not stored. The code then reaches the default branch, and
        // normal() acknowledges it without snapshots.
        if (code == p.code && p.payload.size() >= 4) {
            setup.camera[index] = readU32(p.payload, 0);
            return ack(p);
        }
    }
    for (const Mirror &mirror : kMirrors) {
        if (mirror.setCode == p.code) {
            std::string stored = p.payload;
            stored.resize(mirror.size, '\0');
            // operator[] inserts an empty read if none exists. That fails the size check, so
            // nothing is kept.
            const std::string &held = reads[mirror.getCode];
            if (held.size() >= mirror.ownAt + mirror.ownSize)
                stored.replace(mirror.ownAt, mirror.ownSize, held, mirror.ownAt, mirror.ownSize);
            reads[mirror.getCode] = stored;
            // A nonzero second word gives card class 0 and zero gives 1. The default
            // masterParametersBlock, with words {11, 0}, gives 1.
            if (p.code == kSetMaster && p.payload.size() >= 8)
                setCardClass(readU32(p.payload, 4) != 0 ? 0 : 1);
            // stored is exactly 32 bytes here, so setName copies it whole.
            if (p.code == kSetName)
                setName(stored);
            return ack(p);
        }
    }
    for (const FormWrite &settings : kFormWrites) {
        if (settings.code == p.code) {
            std::string kept = p.payload.substr(0, settings.size);
            kept.resize(settings.size, '\0');
            // The form's type is not checked, only its length. An ANPR write to a 136-byte DGPR
            // form is acknowledged and dropped, while the 40-byte write fits DGPR and the 20-byte
            // one fits video.
            if (form.size() < kFormSettingsAt + settings.size)
                return ack(p);
            // The kept range is copied from the current form into the incoming bytes before the
            // replace, so it survives.
            kept.replace(settings.ownAt, settings.ownSize, form, kFormSettingsAt + settings.ownAt, settings.ownSize);
            form.replace(kFormSettingsAt, settings.size, kept);
            if (p.code == kSetAnpr)
                setName(kept.substr(0, kNameSize));
            return ack(p);
        }
    }
    // First word, or 0 for short payloads, shared by the single-value cases.
    const std::uint32_t value = p.payload.size() >= 4 ? readU32(p.payload, 0) : 0;
    switch (p.code) {
    case 0xC004: setup.flip = value; return ack(p);
    case 0xC006: setup.synchro = value; return ack(p);
    case 0xC011: setup.aeSpeed = value; return ack(p);
    case 0xC00A: bracketing[0] = value; return ack(p);
    case kResetMaster: setCardClass(3); return ack(p);
    // The focus in use becomes the one kept for the IR-cut filter's position.
    case kSaveFocus: setup.focusValues[setup.camera[kIrCutWord] != 0 ? 0 : 1] = setup.camera[kFocusWord]; return ack(p);
    case 0xC00C: bracketing[1] = value; return ack(p);
    case 0xAACC:
        // Needs both words. A shorter payload stores nothing but still gets two acknowledgements.
        if (p.payload.size() >= 8)
            setup.leds[3] = value, setup.leds[7] = readU32(p.payload, 4);
        return ack(p, 2);
    case 0xAACB:
        if (p.payload.size() >= 8) {
            // Each written word fills two LED slots.
            setup.leds[1] = setup.leds[5] = value;
            setup.leds[2] = setup.leds[6] = readU32(p.payload, 4);
        }
        return ack(p, 2);
    // Duplicates are allowed.
    case 0xAADB: plates.push_back(textOf(p.payload)); return ack(p);
    // Removes every equal plate.
    case 0xAADC: std::erase(plates, textOf(p.payload)); return ack(p);
    case 0xAADD: plates.clear(); return ack(p);
    // Same layout as unicastBlock: address in the first 16 bytes, port at 16.
    case 0x6666: unicast.push_back({textOf(p.payload.substr(0, 16)), readU16(p.payload, 16)}); return ack(p);
    case 0x6667:
        // Removes every entry with that address, whatever its port.
        std::erase_if(unicast, [&](const UnicastEntry &e) { return e.address == textOf(p.payload.substr(0, 16)); });
        return ack(p);
    case 0xAAAF: serialOut += p.payload; return ack(p);
    case kSetIp: storeIpConfig(p.payload); return ack(p);
    // Not a write. nullopt lets normal() try the stored reads.
    default: written = 0; return std::nullopt;
    }
}

KgvDevice::KgvDevice(KgvSensor &sensor, DeviceSetup setup)
    : state_(std::make_shared<State>(std::move(setup))), sensor_(sensor)
{
    // The lambda captures the shared state, not this.
    sensor_.setResponder(Port::Command, [state = state_](const Packet &p) {
        auto reply = state->answer(p);
        std::function<void(std::uint32_t)> hook;
        std::uint32_t code = 0;
        {
            std::lock_guard lock(state->m);
            hook = state->afterWrite;
            code = std::exchange(state->written, 0);
        }
        // The hook runs outside the lock, after the answer exists, so it can call back into the
        // device without deadlocking on m. Exchanging written to 0 makes it fire once per write.
        if (hook && code)
            hook(code);
        return reply;
    });
}

std::size_t KgvDevice::endAutofocus()
{
    // Clears the autofocus word and pushes a fresh camera packet on the stream.
    return changeCamera({{kAutofocusWord, 0}});
}

std::size_t KgvDevice::changeCamera(const std::vector<std::pair<std::size_t, std::uint32_t>> &changes)
{
    {
        std::lock_guard lock(state_->m);
        for (const auto &[index, value] : changes)
            state_->setup.camera.at(index) = value;
    }
    // The lock is released first because cameraPacket locks m again, and std::mutex is not
    // recursive.
    return sensor_.send(Port::Stream, cameraPacket());
}

std::string KgvDevice::cameraPacket() const
{
    std::lock_guard lock(state_->m);
    const State &s = *state_;
    return packet(0xAAD7,
                  cameraPacketBlock(s.setup.camera, s.setup.synchro, s.setup.flip, s.setup.aeSpeed, s.cameraWord()));
}

void KgvDevice::afterWrite(std::function<void(std::uint32_t)> hook)
{
    std::lock_guard lock(state_->m);
    // Replaces any earlier hook. An empty function turns the hook off.
    state_->afterWrite = std::move(hook);
}

KgvDevice::~KgvDevice()
{
    // The state itself lives on while the sensor keeps the lambda's copy of the pointer.
    sensor_.setResponder(Port::Command, nullptr);
}

void KgvDevice::script(std::uint32_t code, Answer answer, int times)
{
    std::lock_guard lock(state_->m);
    // Replaces any script for the code, including a permanent unsupported one.
    state_->scripts[code] = {answer, times};
}

void KgvDevice::clearScripts()
{
    std::lock_guard lock(state_->m);
    // Also removes the unsupported replies set up from setup.notSupported.
    state_->scripts.clear();
}

void KgvDevice::statusSequence(std::vector<std::uint32_t> words)
{
    std::lock_guard lock(state_->m);
    // Replaces what is left of any earlier sequence.
    state_->statuses.assign(words.begin(), words.end());
}

void KgvDevice::setStatus(std::uint32_t word)
{
    std::lock_guard lock(state_->m);
    // streamConfiguration reports this word and ignores the queue.
    state_->setup.status = word;
}

void KgvDevice::serialInput(std::string bytes)
{
    std::lock_guard lock(state_->m);
    state_->serialIn += bytes;
}

std::vector<std::string> KgvDevice::plates() const
{
    std::lock_guard lock(state_->m);
    return state_->plates;
}

std::vector<UnicastEntry> KgvDevice::unicast() const
{
    std::lock_guard lock(state_->m);
    return state_->unicast;
}

std::string KgvDevice::serialOutput() const
{
    std::lock_guard lock(state_->m);
    return state_->serialOut;
}

std::string KgvDevice::stored(std::uint32_t code) const
{
    std::lock_guard lock(state_->m);
    auto it = state_->reads.find(code);
    // The stored payload without a header, or empty for an unknown code. Computed reads from
    // special() are not here.
    return it == state_->reads.end() ? std::string() : it->second;
}

std::array<std::uint32_t, 12> KgvDevice::camera() const
{
    std::lock_guard lock(state_->m);
    return state_->setup.camera;
}

std::array<std::uint32_t, 8> KgvDevice::leds() const
{
    std::lock_guard lock(state_->m);
    return state_->setup.leds;
}

std::size_t KgvDevice::reboots() const
{
    std::lock_guard lock(state_->m);
    return state_->reboots;
}

std::vector<Write> KgvDevice::writes() const
{
    std::lock_guard lock(state_->m);
    return state_->writes;
}

std::string KgvDevice::streamConfiguration() const
{
    std::lock_guard lock(state_->m);
    const State &s = *state_;
    const auto held = [&](std::uint32_t code) {
        const auto read = s.reads.find(code);
        // Scripted codes are left out, so a code marked unsupported drops its block from the
        // burst.
        return read != s.reads.end() && !s.scripts.contains(code) ? packet(code, read->second) : std::string();
    };
    const std::uint32_t formCode = s.setup.configCode ? s.setup.configCode : std::uint32_t(s.setup.form);
    // Fixed order: version, form, board, description, LEDs, camera packet, fixed measures, then
    // the unicast list.
    std::string burst = packet(0x112, versionBlock(s.setup.version)) + packet(formCode, s.form) + held(0xFFF7) +
                        held(0xAAF1) + packet(0xAAB8, ledsBlock(s.setup.leds)) +
                        packet(0xAAD7, cameraPacketBlock(s.setup.camera, s.setup.synchro, s.setup.flip, s.setup.aeSpeed,
                                                         s.cameraWord())) +
                        packet(0xAAE3, measuresBlock({1, 2, 3, 4}, 31)) + packet(0x6668, unicastBlock(s.unicast));
    for (std::uint32_t code : kStreamedReads)
        burst += held(code);
    // A video sensor has no projector input.
    if (s.setup.form != Form::Video && s.setup.form != Form::VideoExternal)
        burst += held(0xC010);
    if (s.setup.form == Form::Anpr)
        for (std::uint32_t code : kStreamedAnprReads)
            burst += held(code);
    burst += packet(0xC00B, word(s.bracketing[0]) + word(s.bracketing[1]));
    burst += packet(0xFFF9, word(s.setup.focusValues[0]) + word(s.setup.focusValues[1]));
    // Ends with the status and a bare 0x5566 header.
    return burst + packet(0xAAAB, word(s.setup.status)) + packet(0x5566);
}

std::size_t KgvDevice::keepAlives() const
{
    std::size_t n = 0;
    // Counts from the sensor's packet log, so no lock on state is needed.
    for (const auto &p : sensor_.packets(Port::Command))
        n += p.code == kKeepAlive ? 1 : 0;
    return n;
}

// ---- the time port ----

struct KgvClock::State {
    mutable std::mutex m;
    std::uint32_t start;
    std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
    // Added to every reply except Silence and Drop.
    Millis delay{0};
    std::deque<TimeAnswer> answers;
    // The connection of each request that consumed a scripted answer, in order.
    std::vector<std::size_t> scriptedOn;
    std::size_t requests = 0, reboots = 0;

    std::uint32_t now() const
    {
        const auto elapsed = std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now() - origin).count();
        // Wraps modulo 2^32. For example, start 0xFFFFFF00 after 300 ms gives 44.
        return start + std::uint32_t(elapsed);
    }

    std::optional<Reply> answer(const Packet &p)
    {
        std::lock_guard lock(m);
        if (p.code == kRebooting) {
            ++reboots;
            // Reboots get their own code back but are not counted as time requests.
            return Reply::send(header(0, kRebooting));
        }
        if (p.code != kTimeCode)
            return std::nullopt;
        ++requests;
        TimeAnswer a;
        // With the queue empty, the default-constructed TimeAnswer is used.
        if (!answers.empty()) {
            a = answers.front();
            answers.pop_front();
            scriptedOn.push_back(p.connection);
        }
        // The current time is read once here, but WrongCode and WrongLength read it again for
        // their own payloads.
        const std::string reply = packet(kTimeCode, Block(4).u32(0, now()).bytes());
        switch (a.kind) {
        case Kind::Normal: return Reply::send(reply).after(a.delay + delay);
        // The reply is cut at splitAt with the scripted delay between the parts. The clock's delay
        // goes before the whole reply.
        case Kind::Split: return Reply::send(reply).split({a.splitAt}, a.delay).after(delay);
        case Kind::WrongCode: return Reply::send(packet(kTimeCode + 1, Block(4).u32(0, now()).bytes())).after(delay);
        // The right code with an 8-byte payload: time in the first word, zeros after.
        case Kind::WrongLength: return Reply::send(packet(kTimeCode, Block(8).u32(0, now()).bytes())).after(delay);
        case Kind::Silence: return std::nullopt;
        case Kind::Drop: return Reply::closing();
        }
        return std::nullopt;
    }
};

KgvClock::KgvClock(KgvSensor &sensor, std::uint32_t start) : state_(std::make_shared<State>()), sensor_(sensor)
{
    // Set before the responder is installed, so the first request already sees it.
    state_->start = start;
    sensor_.setResponder(Port::Time, [state = state_](const Packet &p) { return state->answer(p); });
}

KgvClock::~KgvClock()
{
    sensor_.setResponder(Port::Time, nullptr);
}

std::uint32_t KgvClock::now() const
{
    std::lock_guard lock(state_->m);
    return state_->now();
}

void KgvClock::setDelay(Millis delay)
{
    std::lock_guard lock(state_->m);
    state_->delay = delay;
}

void KgvClock::script(std::vector<TimeAnswer> answers)
{
    std::lock_guard lock(state_->m);
    // Replaces the remaining queue. Each later request consumes one entry.
    state_->answers.assign(answers.begin(), answers.end());
}

std::vector<std::size_t> KgvClock::scriptedConnections() const
{
    std::lock_guard lock(state_->m);
    return state_->scriptedOn;
}

std::size_t KgvClock::requests() const
{
    std::lock_guard lock(state_->m);
    return state_->requests;
}

std::size_t KgvClock::reboots() const
{
    std::lock_guard lock(state_->m);
    return state_->reboots;
}

} // namespace kgvsim
