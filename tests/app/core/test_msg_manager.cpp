// The synchronous request road against the test sensor: the wait dialog only for slow answers,
// a wait that sleeps, nested requests and the running count, every kind of answer judged, the
// log of requests and answers, and the time stamps of messages.
#include "DialogWait.h"
#include "MsgManager.h"
#include "MsgManagerNotifier.h"
#include "SensorTestSupport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <ctime>

namespace {

using fybsim::Element;
using fybsim::FybSensor;
using fybsim::Reply;

// Builds a message whose single root element carries the given attributes in order; the caller
// owns the result and destroys it with PXRMsgDestroy once done.
PXRMsg *makeRequest(const char *root, std::initializer_list<std::pair<const char *, const char *>> attributes = {})
{
    PXRMsg *msg = PXRMsgCreate();
    PXRMsgElement *element = PXRMsgElementCreate(root);
    for (const auto &[name, value] : attributes)
        PXRMsgElementSetAttribute(element, name, value);
    PXRMsgSetChild(msg, element);
    return msg;
}

// Reads one attribute of the answer's root element as text; it is only called on an answer already
// checked to be non-null.
QString attribute(PXRMsg *msg, const char *name)
{
    return QString::fromUtf8(PXRMsgElementAttributeValue(PXRMsgChild(msg), name));
}

// Every wait dialog shown while it lives: when, with what text and which parts visible.
class DialogWatcher : public QObject
{
public:
    // One record per Show event of a DialogWait. The time comes from the watcher's clock, so it
    // means something only after the test has started that clock. The QPointer turns null when the
    // dialog is deleted, which lets a test check afterwards that the dialog went away.
    struct Shown {
        qint64 atMs;
        QString message;
        bool buttonsVisible;
        bool progressVisible;
        QPointer<DialogWait> dialog;
    };

    // Filters events of every object in the application, so dialogs created inside sendRequest are
    // seen without any handle to them. The destructor removes the filter, so a watcher on the
    // stack leaves none behind.
    DialogWatcher() { qApp->installEventFilter(this); }
    ~DialogWatcher() override { qApp->removeEventFilter(this); }

    // Only records and never consumes: returning false lets every event, Show included, reach its
    // target as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<DialogWait *>(watched);
        if (dialog != nullptr && event->type() == QEvent::Show)
            shown.append({clock.elapsed(), dialog->findChild<QLabel *>("labelMessage")->text(),
                          !dialog->findChild<QDialogButtonBox *>("buttonBox")->isHidden(),
                          !dialog->findChild<QProgressBar *>("progressBar")->isHidden(), dialog});
        return false;
    }

    QElapsedTimer clock;
    QList<Shown> shown;
};

// CPU time used by the calling thread alone, in milliseconds; for example 2 s and 350000000 ns
// give 2000 + 350 = 2350. Taken before and after a wait, it tells a wait that sleeps from one that
// spins.
qint64 threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The tests reach the sensor through the static MsgManager calls, not through a handle of their
// own.
class MsgManagerTest : public MasterSensorTest
{
protected:
    // Sends a request with that root and returns the answer (the test's to destroy).
    static PXRMsg *ask(const char *root)
    {
        PXRMsg *request = makeRequest(root);
        // sendRequest blocks until the exchange ends; it returns null when there is no answer, as
        // the tests below show.
        PXRMsg *answer = MsgManager::sendRequest(request);
        PXRMsgDestroy(request);
        return answer;
    }
};

TEST_F(MsgManagerTest, QuickAnswerComesWithoutTheWaitDialog)
{
    // The reply carries a mode attribute, so the test can tell that it got this reply back.
    server.setReply("getStatus", Reply::message(Element("answer").set("status", "ok").set("mode", "run")));
    DialogWatcher watcher;
    PXRMsg *request = makeRequest("getStatus");
    PXRMsg *answer = MsgManager::sendRequest(request);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(attribute(answer, "mode"), QString("run"));
    // After sending, the request is read-only but still belongs to the caller, which destroys it
    // below.
    EXPECT_NE(PXRMsgIsReadOnly(request), 0) << "a sent request cannot change";
    // A quick answer comes before the dialog's delay, so no Show is recorded, and the running
    // count is back to zero once sendRequest returns.
    EXPECT_TRUE(watcher.shown.isEmpty());
    EXPECT_EQ(MsgManager::runningRequests(), 0);
    PXRMsgDestroy(answer);
    PXRMsgDestroy(request);
}

TEST_F(MsgManagerTest, SlowAnswerShowsTheWaitDialogAfterTheDelayWhileTheWaitSleeps)
{
    // The held reply stays with the sensor until releaseHeld, so the test alone decides how long
    // the wait lasts.
    server.setReply("reboot", Reply::ok().heldUntilReleased());
    QStringList pushed;
    // Pushed messages arrive as void*. The slot records each root name and then destroys the
    // message.
    QObject::connect(sensor.get(), &Sensor::signalMsgReceived, sensor.get(), [&](void *message) {
        pushed << QString::fromUtf8(PXRMsgElementName(PXRMsgChild(static_cast<PXRMsg *>(message))));
        PXRMsgDestroy(static_cast<PXRMsg *>(message));
    });
    // Timers and received messages keep running during the wait.
    QTimer::singleShot(100, [&] { server.push(Element("trace")); });
    int running = -1;
    DialogWatcher watcher;
    // The answer comes once the dialog and the push were seen, and not before a second: long
    // enough for a wait that spins to show in the CPU it uses.
    const FybSensor::Mark since = server.mark();
    // Polls every 50 ms and releases only when all four conditions hold: the dialog was shown, the
    // push arrived, 1000 ms passed, and the sensor has the reboot request. A zero timeout makes
    // waitForRoot a check that does not block. The running count is read from inside the wait,
    // where it should be 1.
    QTimer releaser;
    QObject::connect(&releaser, &QTimer::timeout, [&] {
        if (watcher.shown.isEmpty() || pushed.isEmpty() || watcher.clock.elapsed() < 1000 ||
            !server.waitForRoot(since, "reboot", 0ms))
            return;
        releaser.stop();
        running = MsgManager::runningRequests();
        server.releaseHeld();
    });
    releaser.start(50);

    // The clock starts just before the request, so atMs and waited are both measured from the
    // send.
    watcher.clock.start();
    const qint64 cpuBefore = threadCpuMs();
    PXRMsg *answer = ask("reboot");
    const qint64 cpuUsed = threadCpuMs() - cpuBefore;
    const qint64 waited = watcher.clock.elapsed();

    ASSERT_NE(answer, nullptr);
    PXRMsgDestroy(answer);
    EXPECT_GE(waited, 1000);
    // Using less than 250 ms of thread CPU over a wait of at least 1000 ms means the GUI thread
    // slept instead of polling.
    EXPECT_LT(cpuUsed, 250) << "the GUI thread spent " << cpuUsed << " ms of CPU in a " << waited << " ms wait";
    ASSERT_EQ(watcher.shown.size(), 1);
    const DialogWatcher::Shown &shown = watcher.shown.first();
    // The dialog appears only after more than 250 ms of waiting, and with a progress bar but no
    // buttons.
    EXPECT_GT(shown.atMs, 250);
    EXPECT_EQ(shown.message, QString("Sending request, please wait..."));
    EXPECT_FALSE(shown.buttonsVisible);
    EXPECT_TRUE(shown.progressVisible);
    EXPECT_TRUE(shown.dialog.isNull()) << "deleted once the answer came";
    EXPECT_EQ(pushed, QStringList({"trace"}));
    EXPECT_EQ(running, 1);
}

TEST_F(MsgManagerTest, WindowClosedDuringTheWaitTakesItsWaitDialogAlong)
{
    server.setReply("reboot", Reply::ok().heldUntilReleased());
    // The window is made active so that the wait dialog takes it as its parent, which the closer
    // then checks.
    auto *window = new QWidget;
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == window; }));
    DialogWatcher watcher;
    // The window goes once the dialog shows, and the answer after it.
    const FybSensor::Mark since = server.mark();
    QTimer closer;
    // Deleting the parent window during the wait deletes its child dialog too. sendRequest must
    // still return the answer after its dialog was deleted under it.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (watcher.shown.isEmpty() || !server.waitForRoot(since, "reboot", 0ms))
            return;
        closer.stop();
        EXPECT_EQ(watcher.shown.size(), 1);
        EXPECT_EQ(watcher.shown[0].dialog->parentWidget(), window);
        delete window;
        server.releaseHeld();
    });
    closer.start(10);
    PXRMsg *answer = ask("reboot");
    EXPECT_NE(answer, nullptr);
    PXRMsgDestroy(answer);
    ASSERT_EQ(watcher.shown.size(), 1);
    EXPECT_TRUE(watcher.shown[0].dialog.isNull());
}

TEST_F(MsgManagerTest, NestedRequestReturnsFirstAndTheCountTellsWhenAllAreDone)
{
    // The outer reply is held and the inner one comes at once. The zero-delay timer fires inside
    // the outer wait's event loop, so the inner request is nested in the outer one.
    server.setReply("getOuter", Reply::message(Element("outer")).heldUntilReleased());
    server.setReply("getInner", Reply::message(Element("inner")));
    int finishedSignals = 0;
    QObject::connect(MsgManagerNotifier::instance(), &MsgManagerNotifier::allRequestsFinished, sensor.get(),
                     [&] { ++finishedSignals; });
    QStringList events;
    const FybSensor::Mark since = server.mark();
    QTimer::singleShot(0, [&] {
        events << QString("inner sent while %1 ran").arg(MsgManager::runningRequests());
        // The sensor answers in order: the outer answer comes before the inner one, yet the inner
        // request returns first.
        ASSERT_TRUE(server.waitForRoot(since, "getOuter", 15s));
        // The outer answer is released before the inner request goes out. Since the sensor answers
        // in order, the outer answer arrives first, yet the outer call can return only after the
        // nested inner call unwinds.
        server.releaseHeld();
        PXRMsg *inner = ask("getInner");
        events << QString::fromUtf8(PXRMsgElementName(PXRMsgChild(inner)));
        PXRMsgDestroy(inner);
        events << QString("%1 still running").arg(MsgManager::runningRequests());
    });
    PXRMsg *outer = ask("getOuter");
    events << QString::fromUtf8(PXRMsgElementName(PXRMsgChild(outer)));
    PXRMsgDestroy(outer);

    // The order shows the nesting: the inner call returns while the outer one is still counted,
    // and the outer call returns last.
    EXPECT_EQ(events, QStringList({"inner sent while 1 ran", "inner", "1 still running", "outer"}));
    EXPECT_EQ(MsgManager::runningRequests(), 0);
    // allRequestsFinished is emitted through the event loop after the count reaches zero, so it
    // reads 0 right after the return and 1 after waiting. The extra processEvents checks that it
    // comes only once.
    EXPECT_EQ(finishedSignals, 0) << "told from the event loop, after the caller has its answer";
    ASSERT_TRUE(waitUntil([&] { return finishedSignals == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(finishedSignals, 1);
}

TEST_F(MsgManagerTest, RequestsAndAnswersAreLoggedWithSecretsMasked)
{
    server.setReply("setLock", Reply::ok());
    // The password and guid values must appear only as XXXXX in the log, while the hint stays
    // quoted in clear.
    PXRMsg *request = makeRequest("setLock", {{"password", "hunter2"}, {"hint", "pet"}, {"guid", "0a1b-2c3d"}});
    PXRMsg *answer = MsgManager::sendRequest(request);
    PXRMsgDestroy(request);
    PXRMsgDestroy(answer);
    const QString log = appLog();
    // Each stage of one request is logged with the same bracketed prefix: the send, the worker's
    // library call, its end, and the answer.
    EXPECT_TRUE(log.contains("[7] Sending request:"));
    EXPECT_TRUE(log.contains("password=XXXXX"));
    EXPECT_TRUE(log.contains("hint='pet'"));
    EXPECT_FALSE(log.contains("hunter2"));
    EXPECT_TRUE(log.contains("guid=XXXXX"));
    EXPECT_FALSE(log.contains("0a1b-2c3d"));
    EXPECT_TRUE(log.contains("[7] ThreadSendRequest::PXRSendRequest 1"));
    EXPECT_TRUE(log.contains("[7] ThreadSendRequest::PXRSendRequest finished"));
    EXPECT_TRUE(log.contains("[7] Answer:"));
    EXPECT_TRUE(log.contains("status='ok'"));
}

TEST_F(MsgManagerTest, MissingAnswerIsAnErrorWithTheLibrarysReason)
{
    BoxRecorder boxes;
    // The sensor closes the connection instead of answering, so sendRequest gives null.
    // checkAnswer then shows a critical box whose details are the library's last error for the
    // handle.
    server.setReply("reboot", Reply::close());
    PXRMsg *answer = ask("reboot");
    EXPECT_EQ(answer, nullptr);
    EXPECT_FALSE(MsgManager::checkAnswer(nullptr, "Reboot", answer));
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.boxes[0].title, QString("Reboot"));
    EXPECT_EQ(boxes.boxes[0].text, QString("Error : no answer from equipment"));
    EXPECT_EQ(boxes.boxes[0].details, QString::fromUtf8(PXRGetLastError(sensor->handle())));

    // Before the model has registered a sensor there is no answer either.
    MsgManager::setMasterSensor(nullptr);
    // With no master sensor the answer is null and there is no handle to ask, so the box details
    // are empty.
    EXPECT_EQ(ask("reboot"), nullptr);
    EXPECT_FALSE(MsgManager::checkAnswer(nullptr, "Reboot", nullptr));
    ASSERT_EQ(boxes.boxes.size(), 2);
    EXPECT_TRUE(boxes.boxes[1].details.isEmpty());
}

// A request the connection cannot carry is not sent: its box says so with its size, the
// connection stays as it is, and the next request is answered on it as usual.
TEST_F(MsgManagerTest, RequestTooLargeForTheConnectionIsRefusedWithItsSize)
{
    BoxRecorder boxes;
    // The connection count and the received list later show that the refused request caused no
    // reconnection and never reached the sensor.
    const std::size_t connections = server.connectionCount(fybsim::Role::Synchronous);
    const std::string note(70000, 'x');
    PXRMsg *request = makeRequest("setConfig", {{"note", note.c_str()}});
    uint64_t bytes = 0;
    // The size in bytes that PXRMsgConnectionSize reports is the number quoted in both the log and
    // the box.
    ASSERT_EQ(PXRMsgConnectionSize(request, &bytes), 0);
    PXRMsg *refused = MsgManager::sendRequest(request);
    PXRMsgDestroy(request);
    EXPECT_EQ(refused, nullptr);
    EXPECT_FALSE(MsgManager::checkAnswer(nullptr, "Configuration", refused));
    EXPECT_TRUE(
        appLog().contains(QStringLiteral("Request not sent: %1 bytes, too large for the connection").arg(bytes)));

    server.setReply("getStatus", Reply::message(Element("answer").set("status", "ok")));
    PXRMsg *answer = ask("getStatus");
    EXPECT_TRUE(MsgManager::checkAnswer(nullptr, "Status", answer));
    PXRMsgDestroy(answer);
    // The refusal is told once: a missing answer afterwards is no refusal.
    EXPECT_FALSE(MsgManager::checkAnswer(nullptr, "Status", nullptr));

    // There are two boxes: the specific refusal text first, then the plain no-answer text for the
    // later null.
    ASSERT_EQ(boxes.boxes.size(), 2);
    EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.boxes[0].title, QString("Configuration"));
    EXPECT_EQ(boxes.boxes[0].text,
              QString("Error : the request is too large for the connection (%1 bytes); it was not sent.")
                  .arg(quint64(bytes)));
    EXPECT_EQ(boxes.boxes[1].text, QString("Error : no answer from equipment"));
    EXPECT_EQ(server.connectionCount(fybsim::Role::Synchronous), connections);
    for (const fybsim::Received &received : server.received())
        EXPECT_NE(received.rootName(), "setConfig");
    EXPECT_TRUE(sensor->isConnected());
}

// One expected judgement by checkAnswer: the result, the box icon, and the box text and details.
struct StatusCase {
    const char *name;
    Element answer;
    bool success;
    QMessageBox::Icon icon; // NoIcon: no box
    const char *text;
    const char *details;
};

// gtest prints a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const StatusCase &c, std::ostream *out)
{
    *out << c.name;
}

class CheckAnswerTest : public MsgManagerTest, public ::testing::WithParamInterface<StatusCase>
{};

TEST_P(CheckAnswerTest, AnswerIsJudgedByItsStatus)
{
    const StatusCase &c = GetParam();
    server.setReply("setConfig", Reply::message(c.answer));
    BoxRecorder boxes;
    PXRMsg *answer = ask("setConfig");
    ASSERT_NE(answer, nullptr);
    // The return value must match the case, and a warning counts as success.
    EXPECT_EQ(MsgManager::checkAnswer(nullptr, "Set configuration", answer), c.success);
    PXRMsgDestroy(answer);
    if (c.icon == QMessageBox::NoIcon) {
        EXPECT_TRUE(boxes.boxes.isEmpty());
        return;
    }
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].icon, c.icon);
    EXPECT_EQ(boxes.boxes[0].title, QString("Set configuration"));
    EXPECT_EQ(boxes.boxes[0].text, QString(c.text));
    EXPECT_EQ(boxes.boxes[0].details, QString::fromUtf8(c.details));
}

const char *const kFailed = "Error : action failed";
const char *const kWarning = "Warning : some parts of the message have failed";
const char *const kUnexpected = "Unexpected answer";

// Status is matched in any case (ok/OK, failed/Failed, WARNING), but the root must be exactly
// "answer". Warning details join each warning child's text with " in configPath" or "
// (sourceLocation)", one per line, and skip other children. An unknown or missing status names the
// root and the status in the details.
INSTANTIATE_TEST_SUITE_P(
    Statuses, CheckAnswerTest,
    ::testing::Values(
        StatusCase{"Ok", Element("answer").set("status", "ok"), true, QMessageBox::NoIcon, "", ""},
        StatusCase{"OkInCapitals", Element("answer").set("status", "OK"), true, QMessageBox::NoIcon, "", ""},
        StatusCase{"Failed", Element("answer").set("status", "failed").set("errorText", "Zoom \xc3\xa9lev\xc3\xa9"),
                   false, QMessageBox::Critical, kFailed, "Zoom \xc3\xa9lev\xc3\xa9"},
        StatusCase{"FailedWithoutText", Element("answer").set("status", "Failed"), false, QMessageBox::Critical,
                   kFailed, ""},
        StatusCase{"TwoWarnings",
                   Element("answer")
                       .set("status", "warning")
                       .add(Element("warning").set("text", "A").set("configPath", "P"))
                       .add(Element("other").set("text", "not a warning"))
                       .add(Element("warning").set("text", "B").set("sourceLocation", "L")),
                   true, QMessageBox::Warning, kWarning, "A in P\nB (L)"},
        StatusCase{"WarningWithoutWarnings", Element("answer").set("status", "WARNING"), true, QMessageBox::Warning,
                   kWarning, ""},
        StatusCase{"UnknownStatus", Element("answer").set("status", "done"), false, QMessageBox::Critical, kUnexpected,
                   "Root element \"answer\", status \"done\""},
        StatusCase{"NoStatus", Element("answer"), false, QMessageBox::Critical, kUnexpected,
                   "Root element \"answer\", no status"},
        StatusCase{"RootInOtherCase", Element("Answer").set("status", "ok"), false, QMessageBox::Critical, kUnexpected,
                   "Root element \"Answer\", status \"ok\""},
        StatusCase{"DataAnswer", Element("xsd"), false, QMessageBox::Critical, kUnexpected,
                   "Root element \"xsd\", no status"}),
    [](const ::testing::TestParamInfo<StatusCase> &info) { return std::string(info.param.name); });

// getDate reads the root's date attribute as milliseconds since the epoch in local time. A
// missing, empty or non-numeric value gives an invalid date.
TEST(MsgManagerDate, DateIsTheRootsMillisecondsOrInvalid)
{
    const struct {
        const char *date;  // null: no attribute
        qint64 expectedMs; // -1: invalid
    } cases[] = {{"1702994709123", 1702994709123}, {"0", 0}, {nullptr, -1}, {"", -1}, {"soon", -1}};
    for (const auto &c : cases) {
        PXRMsg *msg = makeRequest("anpr");
        if (c.date != nullptr)
            PXRMsgElementSetAttribute(PXRMsgChild(msg), "date", c.date);
        const QDateTime date = MsgManager::getDate(msg);
        if (c.expectedMs < 0) {
            EXPECT_FALSE(date.isValid()) << (c.date ? c.date : "(none)");
        } else {
            EXPECT_EQ(date.toMSecsSinceEpoch(), c.expectedMs);
            EXPECT_EQ(date.timeSpec(), Qt::LocalTime);
        }
        PXRMsgDestroy(msg);
    }
    // A message without a root and a null pointer both give an invalid date.
    PXRMsg *empty = PXRMsgCreate();
    EXPECT_FALSE(MsgManager::getDate(empty).isValid());
    EXPECT_FALSE(MsgManager::getDate(nullptr).isValid());
    PXRMsgDestroy(empty);
}

} // namespace
