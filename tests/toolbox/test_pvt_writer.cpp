// Recording writer: files are read back with a reader written here from the format description alone.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <map>
#include <vector>

#include "PVTFrameRecognitions.h"
#include "RecordingReader.h"
#include "PVTRecognition.h"
#include "PVTWriter.h"
#include "PXR.h"
#include "PXRQt.h"

using namespace recordingreader;

namespace {

// Offsets of the indexed records across all blocks.
std::vector<qint64> indexed(const std::vector<Rec> &records)
{
    // Each record of type 9 holds a 16-bit entry count at byte 2. The 32-bit entries start at byte
    // 6, four bytes apart. Each entry is added to the record's own offset. For example, a record
    // at offset 1000 with an entry of 40 gives 1040.
    std::vector<qint64> out;
    for (const Rec &r : records)
        if (r.type == 9)
            for (int e = 0; e < u16(r.data, 2); ++e)
                out.push_back(r.offset + u32(r.data, 6 + 4 * e));
    return out;
}

std::vector<Rec> ofType(const std::vector<Rec> &records, quint32 type)
{
    std::vector<Rec> out;
    for (const Rec &r : records)
        if (r.type == type)
            out.push_back(r);
    return out;
}

// Reads a fixed-size, NUL-padded field up to its first NUL. A field filled to its full size has no
// NUL, so the whole field is returned.
QByteArray text(const QByteArray &data, int at, int size)
{
    const QByteArray field = data.mid(at, size);
    const int end = int(field.indexOf('\0'));
    return end < 0 ? field : field.left(end);
}

// ---- messages ----

struct Msg {
    // Holds one message with a single root element. attr() returns the Msg so that attribute calls
    // can be chained.
    PXRMsg *msg = PXRMsgCreate();
    PXRMsgElement *root;
    explicit Msg(const char *name) : root(PXRMsgElementCreate(name)) { PXRMsgSetChild(msg, root); }
    ~Msg() { PXRMsgDestroy(msg); }
    Msg &attr(const char *name, const QByteArray &value)
    {
        PXRMsgElementSetAttribute(root, name, value.constData());
        return *this;
    }
};

// The "key" attribute is set only when given, so frames written without it carry none.
void video(PVTWriter &w, const char *codec, qint64 date, const QByteArray &bytes, const char *key = nullptr)
{
    Msg m("video");
    m.attr("codec", codec).attr("date", QByteArray::number(date));
    if (key)
        m.attr("key", key);
    PXRMsgElement *data = PXRMsgElementCreate("data");
    PXRMsgElementSetContentBinary(data, bytes.constData(), quint32(bytes.size()));
    PXRMsgElementAddChild(m.root, data);
    ASSERT_TRUE(w.write(m.msg));
}

// The plate attribute is left out when empty, which is how the speed in the scripted stream has no
// plate. A "jpeg" child is added only when a picture is given. Session 42 shows up at byte 114 of
// the recognition record.
void anpr(PVTWriter &w, const char *kind, qint64 date, const QByteArray &plate, const char *from = nullptr,
          const QByteArray &picture = {})
{
    Msg m("anpr");
    m.attr("date", QByteArray::number(date)).attr("session", "42");
    if (from)
        m.attr("plateFrom", from);
    PXRMsgElement *e = PXRMsgElementCreate(kind);
    if (!plate.isEmpty())
        PXRMsgElementSetAttribute(e, "plate", plate.constData());
    if (!picture.isEmpty()) {
        PXRMsgElement *jpeg = PXRMsgElementCreate("jpeg");
        PXRMsgElementSetContentBinary(jpeg, picture.constData(), quint32(picture.size()));
        PXRMsgElementAddChild(e, jpeg);
    }
    PXRMsgElementAddChild(m.root, e);
    ASSERT_TRUE(w.write(m.msg));
}

// Record times read back relative to the first dated message. So a message dated T0 + 80 is read
// with a relative time of 80.
constexpr qint64 T0 = 1700000000000;

class PVTWriterTest : public ::testing::Test
{
protected:
    PVTWriter writer{QStringLiteral("BZK"), 7, 7, 0, 2, 632};
    QBuffer buffer;
    void SetUp() override
    {
        // The buffer is opened for reading and writing before start(), and each test begins with
        // the writer already started.
        buffer.open(QIODevice::ReadWrite);
        ASSERT_TRUE(writer.start(&buffer));
    }
    std::vector<Rec> finish()
    {
        EXPECT_TRUE(writer.stop());
        // The file is parsed and checked by the format's own reader only after stop() has
        // succeeded.
        return readChecked(buffer.data());
    }
};

QByteArray plateOf8(const Rec &r, int slot)
{
    // Slot n starts at byte 4 + 324 × (n − 1), and its plate is a 32-byte field 4 bytes into the
    // slot. For slot 1 that is bytes 8 to 39; for slot 2 it starts at byte 332.
    return text(r.data, 4 + 324 * (slot - 1) + 4, 32);
}

} // namespace

TEST_F(PVTWriterTest, ScriptedStreamReadsBackWithEveryCheck)
{
    Msg config("config");
    ASSERT_TRUE(writer.write(config.msg));
    Msg info("information");
    ASSERT_TRUE(writer.write(info.msg));
    // Fourteen JPEG frames, one every 40 ms, so at relative times 0 to 520. The MPEG and
    // recognition messages that follow are dated between these frames.
    for (int i = 0; i < 14; ++i)
        video(writer, "jpeg", T0 + 40 * i, QByteArray(100 + i, char('a' + i)));
    video(writer, "mpeg", T0 + 600, "mpegkey", "true");
    video(writer, "mpeg", T0 + 640, "mpegdelta", "0");
    anpr(writer, "new", T0 + 80, "AB123CD");
    anpr(writer, "decision", T0 + 80, "AB123CD", "master", "pic1");
    anpr(writer, "decision", T0 + 80, "XY999ZZ", "master", "pic2");
    anpr(writer, "speed", T0 + 90, "");
    anpr(writer, "end", T0 + 120, "AB123CD");
    anpr(writer, "decision", T0 + 210, "SLAVE1", "slave");
    const std::vector<Rec> recs = finish();
    ASSERT_GE(recs.size(), 3u);

    // Configuration and information are timed 0 before the version message, then the version message.
    EXPECT_EQ(recs[1].type, fourCc("PXR-"));
    // recs[1] is the first record after the file's opening record. Undated configuration lands
    // there at time 0.
    EXPECT_EQ(recs[1].relative, 0u);
    size_t version = 0;
    // The loop stops at the first version message. Testing !version works because index 0 never
    // holds it, which the assertion below requires.
    for (size_t i = 0; i < recs.size() && !version; ++i)
        if (recs[i].type == fourCc("PXR-")) {
            PXRMsg *m = pxrMsgFromByteArray(recs[i].data);
            ASSERT_TRUE(m);
            if (QByteArray(PXRMsgElementName(PXRMsgChild(m))) == "version") {
                version = i;
                PXRMsgElement *root = PXRMsgChild(m);
                EXPECT_STREQ(PXRMsgElementAttributeValue(root, "name"), "BZK v7.7.0.2 build 632");
                EXPECT_STREQ(PXRMsgElementAttributeValue(root, "BUILD"), "632");
                EXPECT_EQ(QByteArray(PXRMsgElementAttributeValue(root, "date")), QByteArray::number(T0));
            }
            PXRMsgDestroy(m);
        }
    ASSERT_GT(version, 0u);
    for (size_t i = 1; i < version; ++i)
        EXPECT_EQ(recs[i].relative, 0u);
    // The first frame follows the version message directly.
    EXPECT_EQ(recs[version + 1].type, fourCc("JPEG"));

    // JPEG key frames 1, 7 and 13 (in file order, the slave plate's copy included) and the MPEG key frame are indexed.
    const std::vector<Rec> jpegs = ofType(recs, fourCc("JPEG"));
    std::vector<qint64> expected;
    int keyJpegs = 0;
    // Because of &&, only key JPEGs advance the counter, and every sixth is expected in the index.
    // So key JPEGs 0, 6 and 12 are indexed, the copy made for the slave plate among them.
    for (const Rec &r : jpegs)
        if (r.key && keyJpegs++ % 6 == 0)
            expected.push_back(r.offset);
    EXPECT_EQ(expected.size(), 3u);
    // MPEG key frames are indexed as well; the delta frame at 640 is not.
    for (const Rec &r : ofType(recs, fourCc("MPEG")))
        if (r.key)
            expected.push_back(r.offset);
    std::vector<qint64> got = indexed(recs);
    // Both lists are sorted because only the set of offsets is checked, not the order in which the
    // index lists them.
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);

    // The first decision joins its frame; the second moves 1 ms with its own frame and picture.
    std::map<quint32, Rec> frames8;
    // Bytes 106 and 430 lie 324 bytes apart, the same place in slots 1 and 2, and hold 1 and 2.
    // The emplace fails on a repeated time, so there is at most one frame record per time.
    for (const Rec &r : ofType(recs, 8)) {
        EXPECT_EQ(r.size, 706u);
        EXPECT_EQ(u16(r.data, 0), 7);
        EXPECT_EQ(u16(r.data, 2), 3);
        EXPECT_EQ(quint8(r.data.at(106)), 1);
        EXPECT_EQ(quint8(r.data.at(430)), 2);
        EXPECT_EQ(r.data.mid(652, 6), QByteArray(6, '\0'));
        EXPECT_TRUE(frames8.emplace(r.relative, r).second) << "two frame records at " << r.relative;
    }
    // The first decision at 80 shares the frame record of the JPEG at 80. The second decision at
    // the same time is pushed to 81.
    EXPECT_EQ(plateOf8(frames8.at(80), 1), "AB123CD");
    EXPECT_EQ(plateOf8(frames8.at(81), 1), "XY999ZZ");
    bool synthesised = false;
    // The picture at 81 is written from the second decision's own picture, as a non-key frame.
    for (const Rec &r : jpegs)
        if (r.relative == 81) {
            synthesised = true;
            EXPECT_EQ(r.key, 0u);
            EXPECT_EQ(r.data, "pic2");
        }
    EXPECT_TRUE(synthesised);

    // The speed is written at its end's time; the slave plate copies the newest earlier frame.
    const std::vector<Rec> speeds = ofType(recs, 14);
    ASSERT_EQ(speeds.size(), 1u);
    EXPECT_EQ(speeds[0].relative, 120u);
    // No frame is dated 210. The slave decision gets a key frame whose data equals the newest
    // frame before it, the one at 200.
    const Rec &slave = frames8.at(210);
    EXPECT_EQ(plateOf8(slave, 1), "SLAVE1");
    EXPECT_EQ(slave.key, 1u);
    std::map<quint32, QByteArray> jpegAt;
    // The map keeps the last JPEG seen at each time.
    for (const Rec &r : jpegs)
        jpegAt[r.relative] = r.data;
    ASSERT_TRUE(jpegAt.count(210));
    EXPECT_EQ(jpegAt[210], jpegAt.at(200));
}

TEST_F(PVTWriterTest, RecognitionRecordFieldsAreWrittenInPlace)
{
    // A single decision produces one record of type 11: 148 fixed bytes followed by the 9 picture
    // bytes.
    anpr(writer, "decision", T0, "AB-123-CD", "Master", "jpegbytes");
    const std::vector<Rec> decisions = ofType(finish(), 11);
    ASSERT_EQ(decisions.size(), 1u);
    const QByteArray &d = decisions[0].data;
    // The 9-character plate fits the 16-byte field at byte 2 along with its NUL.
    ASSERT_EQ(d.size(), 148 + 9);
    EXPECT_EQ(u16(d, 0), 8);
    EXPECT_EQ(text(d, 2, 16), "AB-123-CD");
    EXPECT_EQ(u32(d, 42), 3u);
    EXPECT_EQ(u32(d, 110), 2u);
    EXPECT_EQ(u32(d, 114), 42u);
    EXPECT_EQ(quint8(d.at(118)), 1);
    EXPECT_EQ(quint8(d.at(119)), 2);
    // Bytes 120 and 124 hold the picture's size, 9, and its offset, 148, just past the fixed part.
    EXPECT_EQ(u32(d, 120), 9u);
    EXPECT_EQ(u32(d, 124), 148u);
    EXPECT_EQ(d.mid(148), "jpegbytes");
}

TEST(PVTRecognitionTest, SpeedWithoutAttributesAndTextEdges)
{
    Msg m("anpr");
    m.attr("session", "7").attr("plateFrom", "other");
    PXRMsgElement *speed = PXRMsgElementCreate("speed");
    PXRMsgElementAddChild(m.root, speed);
    // With no date or plate and no picture, every byte is zero except the fixed values set below.
    // The last argument, 1234 = 0x04D2, lands little-endian in bytes 132 (0xD2) and 133 (0x04).
    QByteArray d = PVTRecognition::fromMessage(m.root, 1, 1234).toBytes();
    ASSERT_EQ(d.size(), 148);
    QByteArray expected(148, '\0');
    expected[0] = 8;
    expected[42] = 3;
    expected[110] = 5;
    expected[114] = 7;
    expected[118] = 1;
    expected[119] = 1;
    expected[124] = char(148);
    expected[132] = char(1234 & 0xFF);
    expected[133] = char(1234 >> 8);
    EXPECT_EQ(d, expected);

    // Setting "direction" to "Front" leaves byte 42 at 3.
    PXRMsgElementSetAttribute(speed, "direction", "Front");
    PXRMsgElementSetAttribute(speed, "plate", "ABCDEFGHIJKLMNO");
    d = PVTRecognition::fromMessage(m.root, 1, 0).toBytes();
    EXPECT_EQ(u32(d, 42), 3u);
    // Fifteen characters plus the NUL fill the 16-byte field exactly.
    EXPECT_EQ(d.mid(2, 16), QByteArray("ABCDEFGHIJKLMNO") + '\0');
    // Fifteen ASCII bytes then a two-byte character: cut before the character, never inside it.
    PXRMsgElementSetAttribute(speed, "plate", "ABCDEFGHIJKLMNO\xC3\xA9");
    d = PVTRecognition::fromMessage(m.root, 1, 0).toBytes();
    EXPECT_EQ(d.mid(2, 16), QByteArray("ABCDEFGHIJKLMNO") + '\0');
    PVTRecognition back;
    // The record is read back in full. A record cut to 118 bytes is refused.
    ASSERT_TRUE(back.fromBytes(d));
    EXPECT_EQ(back.plate, "ABCDEFGHIJKLMNO");
    EXPECT_FALSE(back.fromBytes(d.left(118)));
}

TEST_F(PVTWriterTest, RecordingWithoutMessageIsEmpty)
{
    // With no message written, stop() leaves the device empty, without even an opening record.
    EXPECT_TRUE(writer.stop());
    EXPECT_TRUE(buffer.data().isEmpty());
}

TEST_F(PVTWriterTest, UndatedMessagesAreTimedZeroWithoutVersionMessage)
{
    for (int i = 0; i < 3; ++i) {
        Msg m("information");
        ASSERT_TRUE(writer.write(m.msg));
    }
    const std::vector<Rec> recs = finish();
    // Three messages give four records. None of them is dated, so no version message is added and
    // all are timed 0.
    ASSERT_EQ(recs.size(), 4u);
    for (const Rec &r : recs)
        EXPECT_EQ(r.relative, 0u);
}

TEST_F(PVTWriterTest, MessageDatedBeforeFirstIsTimedZero)
{
    video(writer, "jpeg", T0, "first");
    // The anpr message is dated 5 seconds before the first frame. It reads back at 0 instead of a
    // time before the start.
    anpr(writer, "new", T0 - 5000, "OLD");
    const std::vector<Rec> news = ofType(finish(), 12);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].relative, 0u);
}

TEST_F(PVTWriterTest, DecisionWithoutPictureGetsNoEmptyFrame)
{
    // A decision without a picture writes no JPEG record, and its frame record is not a key frame.
    anpr(writer, "decision", T0, "NOPIC", "master");
    const std::vector<Rec> recs = finish();
    EXPECT_TRUE(ofType(recs, fourCc("JPEG")).empty());
    const std::vector<Rec> frames8 = ofType(recs, 8);
    ASSERT_EQ(frames8.size(), 1u);
    EXPECT_EQ(plateOf8(frames8[0], 1), "NOPIC");
    EXPECT_EQ(frames8[0].key, 0u);
}

// Pictures are written as they were given once the caller has let go of its message: a read-only
// one is destroyed by its caller (its blocks then serve the next pictures), a writable one gets
// another content.
class PVTWriterPictures : public PVTWriterTest, public ::testing::WithParamInterface<bool>
{};

TEST_P(PVTWriterPictures, AreWrittenAsGivenAfterTheCallerLetsGo)
{
    // In the true case the message is read-only and the Msg destructor destroys it at the end of
    // each pass. In the false case the message's content is replaced right after write(). In both
    // cases the file must hold the original bytes.
    const bool readOnly = GetParam();
    std::vector<QByteArray> pictures;
    for (int i = 0; i < 3; ++i) {
        pictures.push_back(QByteArray(100000 + i, char('a' + i)));
        Msg m("video");
        m.attr("codec", "jpeg").attr("date", QByteArray::number(T0 + 40 * i));
        PXRMsgElement *data = PXRMsgElementCreate("data");
        PXRMsgElementSetContentBinary(data, pictures.back().constData(), quint32(pictures.back().size()));
        PXRMsgElementAddChild(m.root, data);
        PXRMsgSetReadOnly(m.msg, readOnly ? 1 : 0);
        ASSERT_TRUE(writer.write(m.msg));
        // The replacement has the same size but different bytes, so a picture taken from the
        // replaced content would fail even when only sizes matched.
        const QByteArray other(100000 + i, 'z');
        if (!readOnly)
            PXRMsgElementSetContentBinary(data, other.constData(), quint32(other.size()));
    }
    const std::vector<Rec> jpegs = ofType(finish(), fourCc("JPEG"));
    ASSERT_EQ(jpegs.size(), pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i)
        EXPECT_EQ(jpegs[i].data, pictures[i]) << "picture " << i;
}

INSTANTIATE_TEST_SUITE_P(Messages, PVTWriterPictures, ::testing::Bool());

TEST_F(PVTWriterTest, FiftyKeyFramesCloseABlockAndTheNextPointsAtTheNextOne)
{
    for (int i = 0; i < 50; ++i)
        video(writer, "mpeg", T0 + 40 * i, "key", "1");
    std::vector<Rec> recs = finish();
    // The 50th key frame closed the block: its next points at the block the following record opened.
    std::vector<Rec> blocks = ofType(recs, 9);
    ASSERT_EQ(blocks.size(), 2u);
    // Bytes 406 to 409 of the first record point at the second block. The second block's previous
    // size equals the size of the last MPEG record, the one written just before it.
    EXPECT_EQ(qint64(u32(recs[0].data, 406)), blocks[1].offset);
    EXPECT_EQ(blocks[1].previous, ofType(recs, fourCc("MPEG")).back().size);

    // The same writer is started again on an emptied buffer, which shows it can be reused after
    // stop().
    buffer.close();
    buffer.setData(QByteArray());
    buffer.open(QIODevice::ReadWrite);
    ASSERT_TRUE(writer.start(&buffer));
    for (int i = 0; i < 52; ++i)
        video(writer, "h264", T0 + 40 * i, "key", "true");
    recs = finish();
    blocks = ofType(recs, 9);
    ASSERT_EQ(blocks.size(), 2u);
    // The 52 H.264 key frames split into 50 entries in the first block and 2 in the second. The
    // first record of the file has a previous size of 0.
    EXPECT_EQ(u16(blocks[0].data, 2), 50);
    EXPECT_EQ(u16(blocks[1].data, 2), 2);
    EXPECT_EQ(recs[0].previous, 0u);
}

TEST_F(PVTWriterTest, StartStopAndWriteAreRefusedOutOfTurn)
{
    // SetUp has already started the writer, so a second start() is refused. After the first
    // stop(), another stop() and any write() are refused, and the device stays empty.
    EXPECT_FALSE(writer.start(&buffer));
    EXPECT_TRUE(writer.stop());
    EXPECT_FALSE(writer.stop());
    Msg m("information");
    EXPECT_FALSE(writer.write(m.msg));
    EXPECT_TRUE(buffer.data().isEmpty());
}

namespace {
// A device that accepts a fixed number of bytes, then refuses, as a full disk does.
class FullDevice : public QBuffer
{
public:
    explicit FullDevice(qint64 room) : m_room(room) {}

protected:
    qint64 writeData(const char *data, qint64 size) override
    {
        // A write that would end past m_room fails entirely and sets the error string, so no part
        // of it reaches the buffer.
        if (pos() + size > m_room) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        return QBuffer::writeData(data, size);
    }

private:
    qint64 m_room;
};
} // namespace

TEST(PVTWriterFailureTest, DeviceFailingPartWayIsReported)
{
    PVTWriter writer(QStringLiteral("BZK"), 7, 7, 0, 2, 632);
    FullDevice device(2000);
    device.open(QIODevice::ReadWrite);
    ASSERT_TRUE(writer.start(&device));
    bool refused = false;
    // Each picture is 100 bytes against 2000 bytes of room. The loop stops at the first refused
    // write, and the 2000-pass bound keeps it finite if no write is ever refused.
    for (int i = 0; i < 2000 && !refused; ++i) {
        Msg m("video");
        m.attr("codec", "jpeg").attr("date", QByteArray::number(T0 + 40 * i));
        PXRMsgElement *data = PXRMsgElementCreate("data");
        const QByteArray bytes(100, 'x');
        PXRMsgElementSetContentBinary(data, bytes.constData(), quint32(bytes.size()));
        PXRMsgElementAddChild(m.root, data);
        refused = !writer.write(m.msg);
    }
    EXPECT_TRUE(refused);
    // Once a write has failed, stop() reports failure as well, and lastError() carries the
    // device's own error string.
    EXPECT_FALSE(writer.stop());
    EXPECT_TRUE(writer.lastError().contains(QStringLiteral("No space")));
}

TEST_F(PVTWriterTest, HeldSpeedIsWrittenOnlyAtItsEndAndTheLastOneWins)
{
    // Of the two speeds before "end", only the later one is written, at the end's time, 30. The
    // speed after "end" is never written.
    anpr(writer, "new", T0, "AB");
    anpr(writer, "speed", T0 + 10, "FIRST");
    anpr(writer, "speed", T0 + 20, "SECOND");
    anpr(writer, "end", T0 + 30, "AB");
    anpr(writer, "speed", T0 + 40, "NEVER");
    const std::vector<Rec> speeds = ofType(finish(), 14);
    ASSERT_EQ(speeds.size(), 1u);
    EXPECT_EQ(speeds[0].relative, 30u);
    EXPECT_EQ(text(speeds[0].data, 2, 16), "SECOND");
}

TEST_F(PVTWriterTest, H264FrameMovesOffAnyRecordAndLateDecisionIsWrittenOutOfOrder)
{
    // The dated information record sits at 40. The H.264 frame dated 40 is moved to 41, off that
    // record.
    video(writer, "jpeg", T0, "first");
    Msg info("information");
    info.attr("date", QByteArray::number(T0 + 40));
    ASSERT_TRUE(writer.write(info.msg));
    video(writer, "h264", T0 + 40, "h264", "1");
    // Push the frame at 40 out of the reorder window, then decide on it.
    for (int i = 2; i < 1100; ++i)
        video(writer, "jpeg", T0 + 40 * i, "j");
    anpr(writer, "decision", T0 + 40, "LATE", "master", "latepic");
    const std::vector<Rec> recs = finish();
    const std::vector<Rec> h264 = ofType(recs, fourCc("H264"));
    ASSERT_EQ(h264.size(), 1u);
    EXPECT_EQ(h264[0].relative, 41u);
    size_t lateAt = 0;
    for (size_t i = 0; i < recs.size(); ++i)
        if (recs[i].type == fourCc("JPEG") && recs[i].data == "latepic")
            lateAt = i;
    ASSERT_GT(lateAt, 0u);
    EXPECT_EQ(recs[lateAt].relative, 40u);
    quint32 latestBefore = 0;
    for (size_t i = 0; i < lateAt; ++i)
        latestBefore = std::max(latestBefore, recs[i].relative);
    // The late picture keeps its time of 40 while records timed above 4000 were already written
    // before it.
    EXPECT_GT(latestBefore, 40u * 100); // after records already written with later times
}
