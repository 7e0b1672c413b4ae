// Recognitions of six 150 kB pictures pushed by the test sensor, received by a connection
// handle and taken from its queue, beside a raw TCP loopback read of the same bytes by a
// thread of its own, in the same run.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "FybSensor.h"
#include "PXR.h"
#include "PairedRun.h"

namespace {

// Pictures pushed in each timed round, and also the count of messages the raw side writes in the
// same round.
const int kMessages = 4;
const size_t kPictureSize = 150000;

std::string recognitionBytes()
{
    fybsim::Element decision("decision");
    decision.set("plate", "AB123CD").set("reliability", "97");
    std::string picture(kPictureSize, '\0');
    // Fills the picture with a pattern that changes with position rather than one repeated byte.
    for (size_t i = 0; i < picture.size(); i++)
        picture[i] = char(i * 131 + (i >> 9));
    // Adds six images, plateImage and context in turn, for cameras 0, 0, 1, 1, 2, 2 (i / 2), each
    // carrying the full picture.
    for (int i = 0; i < 6; i++)
        decision.add(fybsim::Element(i % 2 ? "context" : "plateImage")
                         .set("camera", std::to_string(i / 2))
                         .withContent(picture));
    return fybsim::wireOf(fybsim::Element("anpr").set("date", "1700000000000").add(decision));
}

// Takes the count of recognitions from the handle's queue; false after 10 s.
bool popRecognitions(PXR *psPxr, int iCount)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls the queue, sleeping up to 100 ms between empty pops, until enough recognitions arrive
    // or the 10 s deadline passes.
    while (iCount > 0 && std::chrono::steady_clock::now() < deadline) {
        PXRMsg *psMsg = PXRPopMessage(psPxr);
        if (!psMsg) {
            PXRWaitForNewMessage(psPxr, 100);
            continue;
        }
        // Only messages whose root is named anpr lower the count; any other message is destroyed
        // without counting.
        iCount -= PXRMsgStringEqual(PXRMsgElementName(PXRMsgChild(psMsg)), "anpr");
        PXRMsgDestroy(psMsg);
    }
    return iCount <= 0;
}

// A TCP loopback connection whose far end a thread reads into one kept buffer, message by
// message.
class RawLoopback
{
public:
    // The buffer holds exactly one message, and the reader counts one message per full buffer, so
    // transfer must write messages of exactly szMessage bytes.
    explicit RawLoopback(size_t szMessage) : m_buffer(szMessage, '\0')
    {
        int iListener = socket(AF_INET, SOCK_STREAM, 0);
        // Zero-initialising the address leaves the port at 0, so bind takes a free port and
        // getsockname reads it back into sAddress for connect.
        sockaddr_in sAddress = {};
        sAddress.sin_family = AF_INET;
        sAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t szAddress = sizeof(sAddress);
        if (bind(iListener, reinterpret_cast<sockaddr *>(&sAddress), sizeof(sAddress)) == 0 &&
            listen(iListener, 1) == 0 &&
            getsockname(iListener, reinterpret_cast<sockaddr *>(&sAddress), &szAddress) == 0) {
            m_iWriter = socket(AF_INET, SOCK_STREAM, 0);
            if (connect(m_iWriter, reinterpret_cast<sockaddr *>(&sAddress), sizeof(sAddress)) == 0)
                m_iReader = accept(iListener, nullptr, nullptr);
        }
        // The listener is needed only for the single accept; if any step failed, m_iReader stays
        // -1, no thread starts and connected() reports false.
        close(iListener);
        if (m_iReader >= 0)
            m_reader = std::thread([this] { readMessages(); });
    }
    ~RawLoopback()
    {
        // Shutting down the write side makes the reader's read return 0, which ends readMessages;
        // this must happen before join, or join would wait forever.
        if (m_iWriter >= 0)
            shutdown(m_iWriter, SHUT_WR);
        if (m_reader.joinable())
            m_reader.join();
        if (m_iWriter >= 0)
            close(m_iWriter);
        if (m_iReader >= 0)
            close(m_iReader);
    }
    bool connected() const { return m_iReader >= 0; }

    // Writes the bytes count times and waits until the reader has them all.
    bool transfer(const std::string &bytes, int iCount)
    {
        int iTarget = 0;
        {
            // The target is taken from the messages already read, so the wait counts only the
            // messages this call writes.
            std::lock_guard lock(m_mutex);
            iTarget = m_iRead + iCount;
        }
        for (int i = 0; i < iCount; i++) {
            // Repeats partial writes until the whole message is sent; a zero or negative return
            // fails the transfer at once.
            for (size_t szDone = 0; szDone < bytes.size();) {
                ssize_t iWritten = write(m_iWriter, bytes.data() + szDone, bytes.size() - szDone);
                if (iWritten <= 0)
                    return false;
                szDone += size_t(iWritten);
            }
        }
        std::unique_lock lock(m_mutex);
        // The predicate is checked under the lock, so a notification sent before the wait begins
        // is not lost; false after 10 s.
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_iRead >= iTarget; });
    }

private:
    void readMessages()
    {
        for (;;) {
            // Accumulates partial reads until the buffer is full; end of stream or an error ends
            // the thread, and a partly read message is never counted.
            for (size_t szDone = 0; szDone < m_buffer.size();) {
                ssize_t iRead = read(m_iReader, m_buffer.data() + szDone, m_buffer.size() - szDone);
                if (iRead <= 0)
                    return;
                szDone += size_t(iRead);
            }
            std::lock_guard lock(m_mutex);
            // Counts a finished message under the mutex and wakes transfer, whose predicate
            // compares m_iRead with its target.
            m_iRead++;
            m_changed.notify_all();
        }
    }

    std::string m_buffer;
    int m_iWriter = -1;
    int m_iReader = -1;
    std::thread m_reader;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Count of complete messages read, guarded by m_mutex.
    int m_iRead = 0;
};

void BM_PushBesideRawLoopback(benchmark::State &state)
{
    PXR_initLibrary();
    const std::string bytes = recognitionBytes();
    {
        fybsim::FybSensor sensor;
        RawLoopback raw(bytes.size());
        PXR *psPxr = PXRCreate();
        // Taken before binding, so waitForRoot only accepts a setEnableStreams sent after this
        // point.
        const fybsim::FybSensor::Mark since = sensor.mark();
        if (!raw.connected() || !psPxr || !PXRBind(psPxr, "127.0.0.1", sensor.port(), nullptr) ||
            !PXRWaitForConnection(psPxr, 10000) ||
            !sensor.waitForRoot(since, "setEnableStreams", std::chrono::seconds(5), 0, fybsim::Role::Asynchronous)) {
            state.SkipWithError("not connected");
        } else {
            bench::runPaired(
                state, kMessages,
                [&] {
                    for (int i = 0; i < kMessages; i++)
                        sensor.push(bytes, {}, fybsim::Role::Asynchronous);
                    return popRecognitions(psPxr, kMessages);
                },
                [&] { return raw.transfer(bytes, kMessages); });
            // Counts the bytes pushed, for example 10 iterations × 4 messages × bytes.size().
            state.SetBytesProcessed(int64_t(state.iterations()) * kMessages * int64_t(bytes.size()));
        }
        PXRDestroy(psPxr);
    }
    PXR_releaseLibrary();
}
BENCHMARK(BM_PushBesideRawLoopback)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
