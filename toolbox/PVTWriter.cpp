// The recording writer: timing, frame and recognition records, reordering and the index block chain.
#include "PVTWriter.h"

#include <QDateTime>
#include <QIODevice>

#include "PVTBytes.h"
#include "PVTFrameRecognitions.h"
#include "PVTRecognition.h"
#include "PXRPrivateToolBox.h"
#include "PXRQt.h"
#include "ZyLogs.h"

using namespace PVTBytes;

namespace {

// A block closes once it covers more than 2 GiB, which keeps its 32-bit offsets in range.
constexpr quint64 BlockLimit = quint64(1) << 31;

bool isFrame(quint32 type)
{
    return type == PVTWriter::TypeJpeg || type == PVTWriter::TypeMpeg || type == PVTWriter::TypeH264;
}

quint32 utcNow()
{
    // Seconds since the epoch in UTC, truncated to 32 bits.
    return quint32(QDateTime::currentSecsSinceEpoch());
}

QByteArray codecAttribute(PXRMsgElement *element, const char *name)
{
    const char *value = PXRMsgElementAttributeValue(element, name);
    return value ? QByteArray(value) : QByteArray();
}

// Case-insensitive; 0 means the element names no recognition record.
quint32 recognitionType(const QByteArray &name)
{
    const QByteArray lower = name.toLower();
    if (lower == "decision")
        return PVTWriter::TypeDecision;
    if (lower == "new")
        return PVTWriter::TypeNew;
    if (lower == "end")
        return PVTWriter::TypeEnd;
    return lower == "speed" ? PVTWriter::TypeSpeed : 0;
}

// The content as record data: the shared message's own bytes while the record holds a reference
// on it, else a copy, since a writable message may change or go once written.
QByteArray recordedContent(PXRMsg *message, const void *content, quint32 size, std::shared_ptr<PXRMsg> *source)
{
    const char *bytes = static_cast<const char *>(content);
    // Shared only when the message is read-only and accepts a new reference; that reference is
    // released through PXRMsgDestroy when the last record holding `source` goes.
    if (!PXRMsgIsReadOnly(message) || !PXRMsgAddRef(message))
        return QByteArray(bytes, qsizetype(size));
    source->reset(message, &PXRMsgDestroy);
    return QByteArray::fromRawData(bytes, qsizetype(size));
}

} // namespace

// Six little-endian 32-bit fields in this order; the record's data follows the header on the
// device.
QByteArray PVTRecord::header() const
{
    QByteArray out;
    out.reserve(HeaderLength);
    put<quint32>(out, time);
    put<quint32>(out, relativeTime);
    put<quint32>(out, previousDataSize);
    put<quint32>(out, quint32(data.size()));
    put<quint32>(out, type);
    put<quint32>(out, key);
    return out;
}

// Every slot of both arrays is written, used or not, so the data length is fixed and a later
// rewrite covers it exactly; next is 0 on the last block.
QByteArray PVTIndex::data(quint32 next) const
{
    QByteArray out;
    out.reserve(DataLength);
    put<quint16>(out, 1);
    put<quint16>(out, count);
    put<quint16>(out, Capacity);
    for (quint32 offset : offsets)
        put<quint32>(out, offset);
    for (quint32 time : times)
        put<quint32>(out, time);
    put<quint32>(out, next);
    return out;
}

PVTWriter::PVTWriter(const QString &productName, quint32 versionA, quint32 versionB, quint32 versionC, quint32 versionD,
                     quint32 build)
    : m_productName(productName), m_version{versionA, versionB, versionC, versionD}, m_build(build),
      m_localOffset(QDateTime::currentDateTime().offsetFromUtc())
{}

PVTWriter::~PVTWriter() = default;

void PVTWriter::log(quint8 level, const QString &text) const
{
    ZyLogs::log(level, QStringLiteral("PVTWriter : ") + text);
}

bool PVTWriter::start(QIODevice *device)
{
    if (m_started) {
        log(4, QStringLiteral("is already started"));
        return false;
    }
    m_device = device;
    // Records are appended from the device's current position.
    m_wholeLength = device->pos();
    m_firstDate = 0;
    m_arrival.invalidate();
    m_index.reset();
    // Set to 5 so that the first key JPEG is indexed.
    m_jpegCounter = 5;
    m_heldSpeed = PVTRecord();
    m_previousDataSize = 0;
    m_buffer.clear();
    m_error.clear();
    m_started = true;
    log(5, QStringLiteral("started"));
    return true;
}

bool PVTWriter::stop()
{
    if (!m_started) {
        log(4, QStringLiteral("is not started"));
        return false;
    }
    m_started = false;
    // Everything buffered is written in time order; a held speed whose end never came is dropped.
    for (PVTRecord &record : m_buffer)
        flush(record);
    m_buffer.clear();
    // The open block is rewritten with next 0, which ends the chain.
    if (m_index)
        rewriteIndex(0);
    m_index.reset();
    m_heldSpeed = PVTRecord();
    log(5, QStringLiteral("stopped"));
    // False if any write failed since start.
    return m_error.isEmpty();
}

bool PVTWriter::write(PXRMsg *message)
{
    if (!m_started) {
        log(4, QStringLiteral("unable to write, not started"));
        return false;
    }
    PXRMsgElement *root = message ? PXRMsgChild(message) : nullptr;
    // A message without a root records nothing and reports the current state.
    if (!root)
        return m_error.isEmpty();
    const quint32 now = utcNow();
    const quint32 relativeTime = relativeTimeOf(root);
    if (QByteArray(PXRMsgElementName(root)) == "video")
        recordVideo(message, root, relativeTime, now);
    else
        recordMessage(message, root, relativeTime, now);
    return m_error.isEmpty();
}

quint32 PVTWriter::relativeTimeOf(PXRMsgElement *root)
{
    const char *text = PXRMsgElementAttributeValue(root, "date");
    // Undated messages get 0 before any dated one, then the milliseconds elapsed since the first
    // dated message arrived.
    if (!text)
        return m_arrival.isValid() ? quint32(m_arrival.elapsed()) : 0;
    const qint64 date = QByteArray(text).toLongLong();
    // The first dated message fixes the origin and has the version record written ahead of it:
    // with a first date of 1000, a later 1500 gives 500 and an earlier 900 gives 0.
    if (m_firstDate == 0) {
        m_arrival.start();
        m_firstDate = date;
        writeVersionMessage(date);
    }
    // A sensor clock stepping back must not sort its messages after everything else.
    return date > m_firstDate ? quint32(date - m_firstDate) : 0;
}

void PVTWriter::writeVersionMessage(qint64 date)
{
    PXRMsg *message = PXRMsgCreate();
    PXRMsgElement *root = PXRMsgElementCreate("version");
    const QString name = QStringLiteral("%6 v%1.%2.%3.%4 build %5")
                             .arg(m_version[0])
                             .arg(m_version[1])
                             .arg(m_version[2])
                             .arg(m_version[3])
                             .arg(m_build)
                             .arg(m_productName);
    PXRMsgElementSetAttribute(root, "name", name.toUtf8().constData());
    PXRMsgElementSetAttribute(root, "PRODUCT_NAME", m_productName.toUtf8().constData());
    const char *keys[] = {"VERSION_A", "VERSION_B", "VERSION_C", "VERSION_D"};
    for (int i = 0; i < 4; ++i)
        PXRMsgElementSetAttributeUInt(root, keys[i], m_version[i]);
    PXRMsgElementSetAttributeUInt(root, "BUILD", m_build);
    PXRMsgElementSetAttribute(root, "date", QByteArray::number(date).constData());
    PXRMsgSetChild(message, root);
    // At relative time 0 it sorts ahead of every buffered record with a later time.
    path({utcNow(), 0, 0, TypeMessage, 1, pxrMsgToByteArray(message)});
    PXRMsgDestroy(message);
}

void PVTWriter::recordVideo(PXRMsg *message, PXRMsgElement *root, quint32 relativeTime, quint32 now)
{
    PXRMsgElement *data = PXRMsgElementFirstChild(root, "data");
    const void *content = data ? PXRMsgElementContent(data) : nullptr;
    const quint32 size = content ? PXRMsgElementContentSize(data) : 0;
    // No data child, or empty content, records nothing.
    if (size == 0)
        return;
    const QByteArray codec = codecAttribute(root, "codec").toLower();
    // JPEG unless the codec says mpeg or h264.
    PVTRecord frame{now, relativeTime, 0, TypeJpeg, 0, {}, {}};
    frame.data = recordedContent(message, content, size, &frame.source);
    if (codec == "mpeg")
        frame.type = TypeMpeg;
    else if (codec == "h264")
        frame.type = TypeH264;
    const char *key = PXRMsgElementAttributeValue(root, "key");
    // A declared jpeg frame is always a key; otherwise a key attribute of "true" or "1" decides,
    // then for H.264 the bitstream itself; a JPEG without codec or key attribute stays a non-key.
    if (frame.type == TypeJpeg && codec == "jpeg")
        frame.key = 1;
    else if (key)
        frame.key = (qstrcmp(key, "true") == 0 || qstrcmp(key, "1") == 0) ? 1 : 0;
    else if (frame.type == TypeH264)
        frame.key = PXRPToolIsH264KeyFrame(static_cast<const uint8_t *>(content), size) ? 1 : 0;
    path(std::move(frame));
    // Each frame gets an empty frame-recognitions record at the message's time, into which a later
    // decision for that time can be merged.
    path({now, relativeTime, 0, TypeFrameRecognitions, 0, PVTFrameRecognitions().toBytes()});
}

void PVTWriter::recordMessage(PXRMsg *message, PXRMsgElement *root, quint32 relativeTime, quint32 now)
{
    // Every message is recorded as it is; an anpr message whose first child is decision, new, end
    // or speed also gets a recognition record built from it.
    path({now, relativeTime, 0, TypeMessage, 1, pxrMsgToByteArray(message)});
    if (QByteArray(PXRMsgElementName(root)) != "anpr")
        return;
    PXRMsgElement *element = PXRMsgElementFirstChild(root, nullptr);
    const quint32 type = element ? recognitionType(PXRMsgElementName(element)) : 0;
    if (type == 0)
        return;
    path({now, relativeTime, 0, type, 1, PVTRecognition::fromMessage(root, 1, relativeTime).toBytes()});
}

quint32 PVTWriter::path(PVTRecord record)
{
    // A decision may merge into a buffered record, move its own time or synthesise a frame before
    // it is queued itself.
    if (record.type == TypeDecision)
        placeDecision(record);
    // One frame-recognitions record per time: a later one is dropped and the existing time
    // returned.
    if (record.type == TypeFrameRecognitions) {
        for (auto it = firstFrom(record.relativeTime); it != m_buffer.end(); ++it)
            if (it->type == TypeFrameRecognitions && it->relativeTime == record.relativeTime)
                return record.relativeTime;
    }
    if (isFrame(record.type)) {
        // Frames step past records at their time, a JPEG past JPEGs and other frames past
        // anything: with JPEGs buffered at 100 and 101, a new JPEG at 100 lands at 102.
        for (auto it = firstFrom(record.relativeTime); it != m_buffer.end(); ++it)
            if (it->relativeTime == record.relativeTime && (it->type == TypeJpeg || record.type != TypeJpeg))
                ++record.relativeTime;
    }
    // A speed waits for the next end record; a second speed replaces the first.
    if (record.type == TypeSpeed) {
        m_heldSpeed = std::move(record);
        return m_heldSpeed.relativeTime;
    }
    if (record.type == TypeEnd && !m_heldSpeed.data.isEmpty()) {
        // The held speed is queued with the end's time.
        m_heldSpeed.relativeTime = record.relativeTime;
        insert(std::move(m_heldSpeed));
        m_heldSpeed = PVTRecord();
    }
    const quint32 placed = record.relativeTime;
    insert(std::move(record));
    // The buffer holds at most Window records, oldest written first, so reordering reaches back
    // only that far.
    while (m_buffer.size() > size_t(Window)) {
        flush(m_buffer.front());
        m_buffer.pop_front();
    }
    return placed;
}

void PVTWriter::placeDecision(PVTRecord &record)
{
    PVTRecognition recognition;
    // A decision that can't be parsed is queued unchanged.
    if (!recognition.fromBytes(record.data))
        return;
    // At the decision's time, an empty camera slot in the frame-recognitions record takes the
    // recognition and ends the work; a filled slot moves the decision one step later; with a
    // filled slot or no record there, a frame is synthesised.
    for (auto it = firstFrom(record.relativeTime); it != m_buffer.end(); ++it) {
        PVTRecord &buffered = *it;
        if (buffered.type != TypeFrameRecognitions || buffered.relativeTime != record.relativeTime)
            continue;
        PVTFrameRecognitions frame;
        frame.fromBytes(buffered.data);
        const PVTCameraResult *slot = frame.result(recognition.cameraSlot);
        if (!slot || !slot->present) {
            frame.merge(recognition);
            buffered.data = frame.toBytes();
            return;
        }
        log(7, QStringLiteral("decalage"));
        ++record.relativeTime;
        break;
    }
    synthesiseFrame(record, recognition);
}

void PVTWriter::synthesiseFrame(PVTRecord &record, const PVTRecognition &recognition)
{
    PVTRecord frame{record.time, record.relativeTime, 0, TypeJpeg, 0, {}};
    bool haveFrame = false;
    // The recognition's own picture becomes the frame; when it has none, only the recognitions
    // record is queued.
    if (recognition.plateSource != 1) {
        // A decision without its own picture gets no empty frame.
        frame.data = recognition.picture;
        haveFrame = !frame.data.isEmpty();
    } else {
        // Otherwise the newest buffered JPEG earlier than the decision is copied, data and shared
        // source alike, and retimed to the decision.
        for (auto it = m_buffer.rbegin(); it != m_buffer.rend() && !haveFrame; ++it) {
            if (it->type == TypeJpeg && it->relativeTime < record.relativeTime) {
                frame = *it;
                frame.relativeTime = record.relativeTime;
                haveFrame = true;
            }
        }
    }
    PVTFrameRecognitions recognitions;
    recognitions.merge(recognition);
    PVTRecord joined{record.time, record.relativeTime, 0, TypeFrameRecognitions, 0, recognitions.toBytes()};
    // With a frame, the joined record follows its time, its key and the time path gave it, which
    // may be later than the decision's.
    if (haveFrame) {
        joined.time = frame.time;
        joined.key = frame.key;
        joined.relativeTime = path(std::move(frame));
    }
    // Dropped by path when a frame-recognitions record already sits at that time.
    path(std::move(joined));
}

// First record whose time is not earlier than relativeTime, or end() when there is none; the
// buffer must be sorted by time.
std::list<PVTRecord>::iterator PVTWriter::firstFrom(quint32 relativeTime)
{
    // The buffer is in time order and the stream mostly comes in order: walk back from the end.
    auto it = m_buffer.end();
    while (it != m_buffer.begin() && std::prev(it)->relativeTime >= relativeTime)
        --it;
    return it;
}

void PVTWriter::insert(PVTRecord record)
{
    // Keeps the buffer sorted: a record not earlier than the last goes after it, otherwise before
    // the first record not earlier than itself.
    if (m_buffer.empty() || record.relativeTime >= m_buffer.back().relativeTime) {
        m_buffer.push_back(std::move(record));
        return;
    }
    auto it = m_buffer.begin();
    while (it->relativeTime < record.relativeTime)
        ++it;
    m_buffer.insert(it, std::move(record));
}

bool PVTWriter::flush(PVTRecord &record)
{
    // Nothing more is written once a write has failed; a block opens on demand, so an index record
    // precedes the first record of each block.
    if (!m_error.isEmpty() || (!m_index && !openIndex()))
        return false;
    // Each header carries the data size of the record written before it, the index data for a
    // block's first record.
    record.previousDataSize = m_previousDataSize;
    m_previousDataSize = quint32(record.data.size());
    // Indexed before covered grows, so the entry's offset is where this record starts within the
    // block.
    const bool full = indexRecord(record);
    // Times go to the file in local time.
    record.time += quint32(m_localOffset);
    if (!put(record.header()) || !put(record.data))
        return false;
    // The end of the last record written whole, which endAtLastWholeRecord relies on.
    m_wholeLength = m_device->pos();
    m_index->covered += quint64(PVTRecord::HeaderLength) + quint64(record.data.size());
    if (!full && m_index->covered <= BlockLimit)
        return true;
    const qint64 end = m_device->pos();
    // next is the distance from this block's start to here, where the next block's index record
    // will be: a block at 1000 closing at 5000 gives 4000.
    const bool written = rewriteIndex(quint32(end - m_index->position));
    m_index.reset();
    return written;
}

bool PVTWriter::openIndex()
{
    auto index = std::make_unique<PVTIndex>();
    index->position = m_device->pos();
    index->header = {utcNow() + quint32(m_localOffset), 0, m_previousDataSize, TypeIndex, 1, {}};
    index->header.data = index->data(0);
    // covered counts the block from its own index record on.
    index->covered = PVTRecord::HeaderLength + PVTIndex::DataLength;
    if (!put(index->header.header()) || !put(index->header.data))
        return false;
    m_wholeLength = m_device->pos();
    m_index = std::move(index);
    // The block's first record then points back over the index data.
    m_previousDataSize = PVTIndex::DataLength;
    return true;
}

bool PVTWriter::indexRecord(const PVTRecord &record)
{
    // Only key frames are indexed; with the counter starting at 5, the 1st, 7th and 13th key JPEGs
    // get entries, while every MPEG or H.264 key frame does.
    if (record.key != 1 || !isFrame(record.type))
        return false;
    if (record.type == TypeJpeg) {
        if (++m_jpegCounter < 6)
            return false;
        m_jpegCounter = 0;
    } else {
        log(7, QStringLiteral("index for MPEG created"));
    }
    m_index->offsets[m_index->count] = quint32(m_index->covered);
    m_index->times[m_index->count] = record.relativeTime;
    // True when the block has just filled, so flush closes it.
    return ++m_index->count == PVTIndex::Capacity;
}

// Needs an open block: seeks back to its index record, rewrites it and returns to the end, so
// appending continues where it was.
bool PVTWriter::rewriteIndex(quint32 next)
{
    if (!m_error.isEmpty())
        return false;
    const qint64 end = m_device->pos();
    m_index->header.data = m_index->data(next);
    if (!m_device->seek(m_index->position)) {
        fail(m_device->errorString());
        return false;
    }
    if (!put(m_index->header.header()) || !put(m_index->header.data))
        return false;
    if (!m_device->seek(end)) {
        fail(m_device->errorString());
        return false;
    }
    return true;
}

bool PVTWriter::put(const QByteArray &bytes)
{
    // A short write is retried, so that what stopped it (a full disk) is what the device reports.
    for (qsizetype at = 0; at < bytes.size();) {
        const qint64 written = m_device->write(bytes.constData() + at, bytes.size() - at);
        // A write of 0 or -1 bytes is a failure.
        if (written <= 0) {
            fail(m_device->errorString());
            return false;
        }
        at += written;
    }
    return true;
}

void PVTWriter::fail(const QString &why)
{
    // From here on flush and rewriteIndex refuse, and write and stop return false.
    m_error = why.isEmpty() ? QStringLiteral("the device refused the data") : why;
    log(2, QStringLiteral("unable to write the recording: ") + m_error);
    endAtLastWholeRecord();
}

// The open block forgets entries past the last whole record and ends the chain: written over its
// own place, it needs no room that a full disk no longer has.
void PVTWriter::endAtLastWholeRecord()
{
    if (!m_index)
        return;
    // Entries whose record starts at or after the end of the last whole record are dropped: with
    // the block at 0 and whole length 900, an entry at 950 goes.
    while (m_index->count > 0 && m_index->position + m_index->offsets[m_index->count - 1] >= m_wholeLength) {
        --m_index->count;
        m_index->offsets[m_index->count] = 0;
        m_index->times[m_index->count] = 0;
    }
    m_index->header.data = m_index->data(0);
    // Written directly rather than through put, so a failure here does not call fail again; its
    // result is not checked.
    if (m_device->seek(m_index->position))
        m_device->write(m_index->header.header() + m_index->header.data);
    // With no open block, stop rewrites nothing.
    m_index.reset();
}
