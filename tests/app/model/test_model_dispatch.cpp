// The model's dispatch of pushed messages: kept trees and their refresh signals, video,
// recognitions, traces, and the three forms of clearing.
#include "ModelTestSupport.h"

#include "MsgManager.h"
#include "VideoFrame.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <functional>
#include <optional>
#include <utility>

namespace {

Element infosWithCameras(std::vector<Element> cameras)
{
    Element list("cameras");
    for (Element &c : cameras)
        list.add(std::move(c));
    return Element("infos").add(std::move(list));
}

// The data's content is five bytes, which is why the sample size expected below is 5.
Element video(const char *root = "video")
{
    return Element(root).set("cameraId", "0").set("date", text(nowMs())).add(Element("data").withContent("bytes"));
}

} // namespace

TEST_F(ModelTest, BurstOfPushesGivesOneSignalPerKindAfterItsLastPush)
{
    QElapsedTimer clock;
    QList<qint64> configAt, infosAt;
    QObject context;
    QObject::connect(model, &Model::signalConfigReceived, &context, [&] { configAt << clock.elapsed(); });
    QObject::connect(model, &Model::signalInfosReceived, &context, [&] { infosAt << clock.elapsed(); });
    qint64 lastConfig = -1, lastInfos = -1;
    int pushes = 0;
    // Each mark is taken before its push, which restarts the refresh timer while it runs.
    const auto config = [&] {
        lastConfig = clock.elapsed();
        push(Element("config").add(Element("anpr").set("push", text(++pushes))));
    };
    clock.start();
    config();
    // Config pushes come at 0, 100 and 200 ms and an infos push at 150 ms, so the config burst
    // spans the infos push.
    QTimer::singleShot(100, Qt::PreciseTimer, &context, config);
    QTimer::singleShot(150, Qt::PreciseTimer, &context, [&] {
        lastInfos = clock.elapsed();
        push(Element("infos").add(Element("sensor").set("productVersion", "1")));
    });
    QTimer::singleShot(200, Qt::PreciseTimer, &context, config);

    ASSERT_TRUE(waitUntil([&] { return !configAt.isEmpty() && !infosAt.isEmpty(); }));
    // Three config pushes give one refresh signal.
    ASSERT_EQ(configAt.size(), 1);
    // The refresh comes no sooner than the refresh delay after the last push of its kind; each
    // push restarts the timer.
    EXPECT_GE(configAt[0], lastConfig + Model::kRefreshDelayMs);
    EXPECT_GE(infosAt[0], lastInfos + Model::kRefreshDelayMs);
    // The kept tree holds the third push's value.
    EXPECT_EQ(keptAttribute(model->config(), {"anpr"}, "push"), "3");
}

// A state the sensor reports only between two pushes of one burst is seen by who follows each
// push, though the burst's refresh shows only the last.
TEST_F(ModelTest, EachConfigPushIsAnnouncedOnceMergedAheadOfItsBurstsRefresh)
{
    QStringList seen;
    int refreshes = 0;
    QObject context;
    QObject::connect(model, &Model::signalConfigMerged, &context,
                     [&] { seen << keptAttribute(model->config(), {"anpr"}, "state"); });
    QObject::connect(model, &Model::signalConfigReceived, &context, [&] { ++refreshes; });
    for (const char *state : {"0", "1", "0"})
        push(Element("config").add(Element("anpr").set("state", state)));
    push(Element("infos").add(Element("sensor").set("productVersion", "1")));

    // The merged signal fires at once for each push, in order, so the short-lived "1" is seen.
    EXPECT_EQ(seen, (QStringList{"0", "1", "0"}));
    ASSERT_TRUE(waitUntil([&] { return refreshes > 0; }));
    // The refresh still fires only once for the burst.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(seen.size(), 3);
}

TEST_F(ModelTest, FirstTreeIsKeptAsCopyAndLaterPushesUpdateAndAddWithoutRemoving)
{
    push(infosWithCameras({camera("0", {{"cameraModel", "A"}}), camera("1", {{"cameraModel", "B"}})}));
    PXRMsg *kept = model->infos();
    ASSERT_NE(kept, nullptr);
    // Camera 1 changes from B to C and camera 2 is new; camera 0 is absent from this push but must
    // stay.
    push(infosWithCameras({camera("1", {{"cameraModel", "C"}}), camera("2", {{"cameraModel", "D"}})}));

    // The same kept tree is updated in place, not replaced.
    EXPECT_EQ(model->infos(), kept);
    model->parseInfos();
    ASSERT_EQ(model->cameraCount(), 3);
    EXPECT_EQ(model->cameraLabel("0"), "[0] A");
    EXPECT_EQ(model->cameraLabel("1"), "[1] C");
    EXPECT_EQ(model->cameraLabel("2"), "[2] D");
}

TEST_F(ModelTest, VideoFromTheMasterInAnyCaseIsSampledWhileTheSlaveTakesOnlyLowerCaseVideo)
{
    // The master's video is sampled whether its root is upper or lower case; 5 is the data's byte
    // count.
    push(video("VIDEO"));
    EXPECT_EQ(model->statistics().sizes(), QList<quint32>{5});

    // The player shows camera 0, which matches the cameraId the video element carries.
    model->slavePlayer().setCameraId(0);
    QSignalSpy frames(&model->slavePlayer(), &VideoPlayer::displayFrame);
    pushFromSlave(video("VIDEO"));
    EXPECT_EQ(frames.count(), 0);
    pushFromSlave(video("video"));
    EXPECT_EQ(frames.count(), 1);
    // Only the master's upper-case push added a sample.
    EXPECT_EQ(model->statistics().sizes().size(), 1) << "the slave's video is not sampled";
}

TEST_F(ModelTest, VideoWithoutDataOrDateGivesNoSample)
{
    struct Case {
        const char *what;
        Element message;
        qsizetype samples;
    };
    const Case cases[] = {
        {"data and date", video(), 1},
        {"no data", Element("video").set("date", text(nowMs())), 0},
        {"no date", Element("video").add(Element("data").withContent("x")), 0},
        {"date not a number", Element("video").set("date", "soon").add(Element("data").withContent("x")), 0},
    };
    for (const Case &c : cases) {
        // Statistics are reset before each case, so each count covers one push.
        model->resetStatistics();
        push(c.message);
        EXPECT_EQ(model->statistics().sizes().size(), c.samples) << c.what;
        EXPECT_EQ(model->statistics().dates().size(), c.samples) << c.what;
    }
}

TEST_F(ModelTest, RecognitionsReachTheGroupsAndOnlyDatedOnesAddDelays)
{
    model->requestSensorDate(); // no sensor: dates are local already
    ASSERT_TRUE(model->clockOffsetValid());
    QSignalSpy groups(&model->masterRecognitions(), &RecognitionManager::recognitionGroupChanged);

    push(Element("triggerResult").set("triggerId", "7").set("date", text(nowMs() - 500)).add(Element("decision")));
    // A triggerResult reaches the groups but leaves the average decision latency at 0.
    EXPECT_EQ(groups.count(), 1);
    EXPECT_EQ(model->averageDecisionLatency(), 0);

    push(Element("anpr").set("date", text(nowMs() - 100)).add(Element("decision").set("plate", "AB123")));
    EXPECT_EQ(groups.count(), 2);
    // An anpr decision dated 100 ms back raises the average to at least 100 ms.
    EXPECT_GE(model->averageDecisionLatency(), 100);
    EXPECT_EQ(model->averageNewLatency(), 0);
}

TEST_F(ModelTest, TraceIsLoggedAtItsSeverity)
{
    struct Case {
        Element message;
        const char *line;
    };
    const Case cases[] = {
        {Element("trace").set("severity", "3").set("text", "cam\xc3\xa9ra hot"), "[3] SensorTrace: caméra hot"},
        {Element("trace").set("text", "plain"), "[6] SensorTrace: plain"},
        {Element("trace").set("severity", "4"), "[4] SensorTrace: \r\n"},
    };
    for (const Case &c : cases) {
        push(c.message);
        EXPECT_TRUE(sensorLog().contains(QString::fromUtf8(c.line))) << c.line;
    }
}

TEST_F(ModelTest, ClearDropsTreesAndSignalsConfigurationThenInformation)
{
    push(Element("config").add(Element("anpr").set("old", "1")));
    push(Element("infos").add(Element("sensor")));
    push(video());
    // Nothing listens on the port, but the slave still gets a handle, which clear must drop.
    model->slaveSensor().connect("127.0.0.1", fybsim::Announcer::unusedPort(), {}, false, true, false, {}, {});
    QStringList order;
    QObject context;
    QObject::connect(model, &Model::signalConfigReceived, &context, [&] { order << "config"; });
    QObject::connect(model, &Model::signalInfosReceived, &context, [&] { order << "infos"; });

    model->clear();

    EXPECT_EQ(model->config(), nullptr);
    EXPECT_EQ(model->infos(), nullptr);
    // clear signals the configuration first, then the information.
    EXPECT_EQ(order, QStringList({"config", "infos"}));
    EXPECT_EQ(model->slaveSensor().handle(), nullptr);
    EXPECT_TRUE(model->statistics().sizes().isEmpty());
    push(Element("config").add(Element("anpr").set("new", "1")));
    // The next push builds a fresh tree: the attribute from before the clear is gone.
    EXPECT_EQ(keptAttribute(model->config(), {"anpr"}, "old"), "");
    EXPECT_EQ(keptAttribute(model->config(), {"anpr"}, "new"), "1");
}

TEST_F(ModelTest, NetworkLossDropsTreesButKeepsSlaveAndRecording)
{
    QTemporaryDir folder;
    push(Element("config"));
    model->slaveSensor().connect("127.0.0.1", fybsim::Announcer::unusedPort(), {}, false, true, false, {}, {});
    PXR *slave = model->slaveSensor().handle();
    model->recorder().start(folder.filePath("kept.rec"));
    ASSERT_TRUE(model->recorder().isRecording());
    QSignalSpy cleared(model, &Model::signalInfosReceived);

    emit model->masterSensor().signalDisconnected();

    // The clearing after the loss is awaited through the infos signal rather than checked right
    // after the emit.
    ASSERT_TRUE(waitUntil([&] { return cleared.count() == 1; }));
    EXPECT_EQ(model->config(), nullptr);
    // A loss on the master keeps the same slave handle and the running recording.
    EXPECT_EQ(model->slaveSensor().handle(), slave);
    EXPECT_TRUE(model->recorder().isRecording());
}

// A sensor's forbidden configuration goes with its trees: the next sensor's menu must not offer to
// allow what it never forbade.
TEST_F(ModelTest, AForbiddenConfigurationIsForgottenWithTheSensorsTrees)
{
    // Both ways of dropping the trees are run in turn on the same model.
    const std::pair<const char *, std::function<void()>> clearings[] = {
        {"clear", [&] { model->clear(); }},
        {"network loss", [&] { emit model->masterSensor().signalDisconnected(); }},
    };
    for (const auto &[name, clearing] : clearings) {
        SCOPED_TRACE(name);
        push(Element("infos").add(Element("sensor").set("setConfigForbidden", "true")));
        ASSERT_TRUE(waitUntil([&] { return model->infos() != nullptr; }));
        model->parseInfos();
        ASSERT_TRUE(model->configForbidden());
        clearing();
        ASSERT_TRUE(waitUntil([&] { return model->infos() == nullptr; }));
        // The forbidden flag goes with the trees, before any new infos are parsed.
        EXPECT_FALSE(model->configForbidden());
        push(Element("infos").add(Element("sensor").set("productVersion", "2.0")));
        ASSERT_TRUE(waitUntil([&] { return model->infos() != nullptr; }));
        model->parseInfos();
        // Infos without the attribute leave the flag unset.
        EXPECT_FALSE(model->configForbidden());
    }
}

// A request's caller may read the kept trees while it waits; trees pushed meanwhile are not lost.
TEST_F(ModelTest, LossDuringRequestWaitsForItsEndAndKeepsTreesPushedMeanwhile)
{
    fybsim::FybSensor server;
    // The answer is held until released, so the request is still running when the loss comes.
    server.setReply("getSomething", fybsim::Reply::ok().heldUntilReleased());
    connectSensor(model->masterSensor(), server);
    push(Element("config").add(Element("anpr").set("state", "before")));
    PXRMsg *before = model->config();
    QObject context;
    const fybsim::FybSensor::Mark since = server.mark();
    // Runs only while sendRequest lets events through: once the request has reached the sensor, it
    // reports a loss and pushes a new config.
    QTimer::singleShot(0, &context, [&] {
        ASSERT_TRUE(server.waitForRoot(since, "getSomething", 15s));
        emit model->masterSensor().signalDisconnected();
        server.push(Element("config").add(Element("anpr").set("state", "after")));
    });
    // The answer waits until the model has taken the tree pushed after the loss.
    std::optional<PXRMsg *> duringWait;
    QObject::connect(&model->masterSensor(), &Sensor::signalMsgReceived, &context, [&] {
        // The first push seen during the wait records which tree the model then holds; releasing
        // the answer afterwards ends the request.
        if (!duringWait)
            duringWait = model->config();
        server.releaseHeld();
    });

    PXRMsg *request = receivedMessage(Element("getSomething"));
    PXRMsg *answer = MsgManager::sendRequest(request);
    EXPECT_NE(answer, nullptr);
    PXRMsgDestroy(answer);
    PXRMsgDestroy(request);

    // During the request the caller still read the tree from before the loss: the clearing waited
    // for the request to end.
    EXPECT_EQ(duringWait, before);
    // The tree pushed after the loss is the one the model keeps in the end.
    ASSERT_TRUE(waitUntil([&] { return keptAttribute(model->config(), {"anpr"}, "state") == "after"; }));
}
