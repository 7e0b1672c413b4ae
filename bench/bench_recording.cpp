/* The recording writer on a 60 s, 25 fps stream of 150 KB JPEG frames with a recognition every
 * second, into a file, against raw sequential writes of the same frame bytes; and the same
 * stream message by message beside one raw write of each message's picture, in the same run. */
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "PVTWriter.h"
#include "ZyFileWriter.h"
#include "PXR.h"
#include "PairedRun.h"

namespace {

constexpr int Frames = 60 * 25;
constexpr int FrameSize = 150 * 1024;
constexpr qint64 Start = 1700000000000;

struct Stream {
    std::vector<PXRMsg *> messages;
    QByteArray frame = QByteArray(FrameSize, 'f');
    Stream()
    {
        for (int i = 0; i < Frames; ++i) {
            const QByteArray date = QByteArray::number(Start + 40 * i);
            PXRMsg *video = PXRMsgCreate();
            PXRMsgElement *root = PXRMsgElementCreate("video");
            PXRMsgSetChild(video, root);
            PXRMsgElementSetAttribute(root, "codec", "jpeg");
            PXRMsgElementSetAttribute(root, "date", date.constData());
            PXRMsgElement *data = PXRMsgElementCreate("data");
            PXRMsgElementSetContentBinary(data, frame.constData(), FrameSize);
            PXRMsgElementAddChild(root, data);
            // Received messages are read-only, as the recorder gets them.
            PXRMsgSetReadOnly(video, 1);
            messages.push_back(video);
            if (i % 25 != 0)
                continue;
            PXRMsg *anpr = PXRMsgCreate();
            PXRMsgElement *anprRoot = PXRMsgElementCreate("anpr");
            PXRMsgSetChild(anpr, anprRoot);
            PXRMsgElementSetAttribute(anprRoot, "date", date.constData());
            PXRMsgElement *decision = PXRMsgElementCreate("decision");
            PXRMsgElementSetAttribute(decision, "plate", "AB123CD");
            PXRMsgElementAddChild(anprRoot, decision);
            PXRMsgSetReadOnly(anpr, 1);
            messages.push_back(anpr);
        }
    }
    ~Stream()
    {
        for (PXRMsg *message : messages)
            PXRMsgDestroy(message);
    }
};

const Stream &stream()
{
    static const Stream s;
    return s;
}

void BM_PVTWriter(benchmark::State &state)
{
    QTemporaryDir dir;
    PVTWriter writer(QStringLiteral("BZK"), 7, 7, 0, 2, 632);
    stream(); // built before the timing
    for (auto _ : state) {
        QFile file(dir.filePath(QStringLiteral("bench.rec")));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        writer.start(&file);
        for (PXRMsg *message : stream().messages)
            writer.write(message);
        writer.stop();
        file.close();
    }
    state.SetBytesProcessed(state.iterations() * qint64(Frames) * FrameSize);
}

void BM_RawWrites(benchmark::State &state)
{
    QTemporaryDir dir;
    stream();
    for (auto _ : state) {
        QFile file(dir.filePath(QStringLiteral("bench.raw")));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (int i = 0; i < Frames; ++i)
            file.write(stream().frame);
        file.close();
    }
    state.SetBytesProcessed(state.iterations() * qint64(Frames) * FrameSize);
}

// Each file holds the 60 s stream; the next one starts where it ends.
class Files
{
public:
    // A recording's file is opened as the program opens it (unbuffered, through the writer).
    Files(const QString &name, bool bRecording) : m_path(m_dir.filePath(name)), m_bRecording(bRecording) {}
    QFile &next(bool *pbNew)
    {
        *pbNew = m_position == 0;
        if (*pbNew) {
            m_file.close();
            if (m_bRecording)
                ZyFileWriter::open(m_file, m_path, false, nullptr);
            else {
                m_file.setFileName(m_path);
                m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            }
        }
        return m_file;
    }
    // True when the stream was written whole.
    bool advance(size_t szCount)
    {
        m_position = (m_position + 1) % szCount;
        return m_position == 0;
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_bRecording;
    QFile m_file;
    size_t m_position = 0;
};

void BM_PVTWriterBesideRawWrites(benchmark::State &state)
{
    const std::vector<PXRMsg *> &messages = stream().messages;
    PVTWriter writer(QStringLiteral("BZK"), 7, 7, 0, 2, 632);
    Files recorded(QStringLiteral("bench.rec"), true);
    Files raw(QStringLiteral("bench.raw"), false);
    size_t szNext = 0;
    size_t szNextRaw = 0;
    bench::runPaired(
        state, 1,
        [&] {
            bool bNew = false;
            QFile &file = recorded.next(&bNew);
            if (bNew)
                writer.start(&file);
            bool bOk = writer.write(messages[szNext]);
            szNext = (szNext + 1) % messages.size();
            // The recognition that follows a picture goes with it.
            if (szNext % 26 == 1)
                bOk = writer.write(messages[szNext++]) && bOk;
            if (recorded.advance(Frames))
                bOk = writer.stop() && bOk;
            return bOk;
        },
        [&] {
            bool bNew = false;
            QFile &file = raw.next(&bNew);
            // The picture of the next video message, as the writer gets it.
            PXRMsgElement *data = PXRMsgElementFirstChild(PXRMsgChild(messages[szNextRaw]), "data");
            szNextRaw = (szNextRaw + 1) % messages.size();
            if (szNextRaw % 26 == 1)
                szNextRaw++;
            bool bOk = file.write(static_cast<const char *>(PXRMsgElementContent(data)), FrameSize) == FrameSize;
            raw.advance(Frames);
            return bOk;
        });
    state.SetBytesProcessed(state.iterations() * qint64(FrameSize));
}

} // namespace

BENCHMARK(BM_PVTWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWrites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PVTWriterBesideRawWrites)->UseManualTime()->Iterations(4 * Frames)->Unit(benchmark::kMicrosecond);
