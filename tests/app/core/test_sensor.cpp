// The sensor connection object against the test sensor: flags through connections and drops,
// the lost-connection signal, refused binds, the message pump and the drop total, and TLS with
// a client certificate whose path is not Latin-1.
#include "SensorTestSupport.h"

#include <QFile>

#include <atomic>

namespace {

using fybsim::Element;
using fybsim::FybSensor;
using fybsim::Role;

// Until the handle's queue has seen this many drops; the GUI thread does not turn meanwhile.
bool waitDrops(PXR *handle, uint32_t count)
{
    // Each wake-up re-reads the count, because one new message need not bring it up to the target;
    // a wait that returns false without a message ends the loop with false.
    while (PXRGetMessageDrops(handle) < count)
        if (!PXRWaitForNewMessage(handle, 5000))
            return false;
    return true;
}

// Blocks this thread and never runs the event loop, so nothing takes messages off the queue; this
// lets several messages pile up before one processEvents call.
bool waitQueued(PXR *handle, uint32_t count)
{
    while (PXRGetQueueSize(handle) < count)
        if (!PXRWaitForNewMessage(handle, 5000))
            return false;
    return true;
}

// connectTo fills the handle, address, port and detected protocol from the test sensor. disconnect
// clears the handle and address but keeps the port. The server's open count for Role::Unknown
// falling to 0 shows that the socket was closed on the sensor side too.
TEST_F(SensorTest, ConnectsFollowsAndLeavesTheTestSensor)
{
    FybSensor server;
    EXPECT_EQ(sensor->handle(), nullptr);
    EXPECT_EQ(sensor->port(), 0);
    connectTo(server);
    EXPECT_NE(sensor->handle(), nullptr);
    EXPECT_EQ(sensor->address(), QString("127.0.0.1"));
    EXPECT_EQ(sensor->port(), server.port());
    EXPECT_EQ(sensor->detectedProtocol(), QString("FYB"));
    EXPECT_TRUE(appLog().contains("[5] Sensor connection state : 1"));

    sensor->disconnect();
    EXPECT_EQ(sensor->handle(), nullptr);
    EXPECT_TRUE(sensor->address().isEmpty());
    EXPECT_EQ(sensor->port(), server.port()) << "only the address is forgotten";
    EXPECT_FALSE(sensor->isConnected());
    EXPECT_TRUE(server.waitForOpenCount(Role::Unknown, 0, 5s));
}

TEST_F(SensorTest, EachLossOfTheConnectionIsSignalledOnceAndTheFlagsFollow)
{
    FybSensor server;
    connectTo(server);
    std::atomic_int losses = 0;
    const auto receiver = onSignal(sensor.get(), &Sensor::signalDisconnected, [&] { ++losses; });

    // The GUI thread turns between two drops: each loss is signalled.
    for (int round = 1; round <= 2; ++round) {
        // waitUntil runs GUI events until the number of signals equals the number of logged
        // losses, so each logged loss gives exactly one signal.
        dropAndWaitForReconnection(server);
        EXPECT_GE(lossesLogged(), round);
        ASSERT_TRUE(waitUntil([&] { return losses == lossesLogged(); })) << appLog().toStdString();
    }

    // Reports of a lost connection while already lost (a refused TLS attempt) change nothing.
    const int before = losses;
    // The static callback is called directly to stand in for the library. The first call reports a
    // loss while connected and is signalled; the TLS refusal that follows arrives while already
    // lost and must add no second signal.
    Sensor::onConnectionState(sensor->handle(), 0, 0, sensor.get());
    EXPECT_FALSE(sensor->isConnected());
    Sensor::onConnectionState(sensor->handle(), 0, PXR_SSL_ERROR_UNTRUSTED, sensor.get());
    Sensor::onConnectionState(sensor->handle(), 1, 0, sensor.get());
    EXPECT_TRUE(sensor->isConnected());
    // The first wait delivers the one expected signal; the extra processEvents then shows that no
    // late signal for the refused attempt was still queued.
    ASSERT_TRUE(waitUntil([&] { return losses == before + 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(losses, before + 1);
}

TEST_F(SensorTest, LossesWhileOneWaitsForTheGuiThreadAreFoldedIntoIt)
{
    FybSensor server;
    connectTo(server);
    std::atomic_int losses = 0;
    const auto receiver = onSignal(sensor.get(), &Sensor::signalDisconnected, [&] { ++losses; });
    // All 50 flaps happen before the event loop turns. The first loss queues a notification, and
    // the 49 later losses find it still waiting, so processEvents delivers 1 signal while
    // isConnected follows the last call.
    for (int flap = 0; flap < 50; ++flap) {
        Sensor::onConnectionState(sensor->handle(), 0, 0, sensor.get());
        Sensor::onConnectionState(sensor->handle(), 1, 0, sensor.get());
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(losses, 1);
    EXPECT_TRUE(sensor->isConnected()) << "the latest state";

    // Once the waiting loss is handled, the next one is signalled again.
    Sensor::onConnectionState(sensor->handle(), 0, 0, sensor.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(losses, 2);
    EXPECT_FALSE(sensor->isConnected());
}

TEST_F(SensorTest, LockIsRememberedWhenACurrentSensorDrops)
{
    FybSensor server;
    connectTo(server);
    std::atomic_int losses = 0;
    const auto receiver = onSignal(sensor.get(), &Sensor::signalDisconnected, [&] { ++losses; });
    // A lock taken while connected is current only: wasLocked stays false until a loss moves the
    // lock into it.
    sensor->setLocked(true);
    EXPECT_TRUE(sensor->isLocked());
    EXPECT_FALSE(sensor->wasLocked());

    server.dropConnections();
    ASSERT_TRUE(waitUntil([&] { return losses >= 1; }));
    EXPECT_FALSE(sensor->isLocked());
    EXPECT_TRUE(sensor->wasLocked());

    // Each connection of the pair may be lost on its own: the lock is remembered through all.
    dropAndWaitForReconnection(server);
    // A loss report for one connection after the reconnection must not clear the remembered lock.
    // Only setLocked(true) after the reconnection clears wasLocked, and disconnect clears
    // isLocked.
    Sensor::onConnectionState(sensor->handle(), 0, 0, sensor.get());
    EXPECT_TRUE(sensor->wasLocked()) << "kept until the handshake locks again";
    Sensor::onConnectionState(sensor->handle(), 1, 0, sensor.get());
    sensor->setLocked(true);
    EXPECT_FALSE(sensor->wasLocked());
    sensor->disconnect();
    EXPECT_FALSE(sensor->isLocked());
}

TEST_F(SensorTest, RefusedBindKeepsItsHandleUntilDisconnect)
{
    FybSensor server;
    connectTo(server);
    // The unknown option makes the bind fail. The existing handle stays, the address is cleared,
    // the port stays that of the test sensor, and a level [3] log line quotes the rejected option.
    EXPECT_FALSE(sensor->connect("127.0.0.1", 4321, "colour=red", false, false, false, {}, {}));
    EXPECT_NE(sensor->handle(), nullptr);
    EXPECT_TRUE(sensor->address().isEmpty());
    EXPECT_EQ(sensor->port(), server.port()) << "the port of the last accepted bind";
    EXPECT_FALSE(sensor->isConnected());
    EXPECT_TRUE(appLog().contains("[3] Cannot bind PXR : Unknown option : 'colour")) << appLog().toStdString();
    sensor->disconnect();
    EXPECT_EQ(sensor->handle(), nullptr);
}

TEST_F(SensorTest, OnePumpDeliversEveryWaitingMessageInOrder)
{
    FybSensor server;
    connectTo(server);
    QStringList received;
    // The slot owns each message it gets: it reads the root's "n" attribute and then frees the
    // message.
    QObject::connect(sensor.get(), &Sensor::signalMsgReceived, sensor.get(), [&](void *message) {
        auto *msg = static_cast<PXRMsg *>(message);
        received << QString::fromUtf8(PXRMsgElementAttributeValue(PXRMsgChild(msg), "n"));
        PXRMsgDestroy(msg);
    });

    for (const char *n : {"1", "2", "3"})
        ASSERT_EQ(server.push(Element("trace").set("n", n)), 1u);
    // The GUI thread has not turned: all three wait in the queue for one pump.
    ASSERT_TRUE(waitQueued(sensor->handle(), 3));
    // One pump must empty the whole queue in arrival order. The second pump checks that nothing is
    // delivered twice.
    QCoreApplication::processEvents();
    EXPECT_EQ(received, QStringList({"1", "2", "3"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(received.size(), 3);
    EXPECT_EQ(PXRGetQueueSize(sensor->handle()), 0u);
}

TEST_F(SensorTest, DropTotalGrowsAcrossReconnectionsAndRestartsAtTheNextConnect)
{
    FybSensor server;
    connectTo(server);
    int delivered = 0;
    QObject::connect(sensor.get(), &Sensor::signalMsgReceived, sensor.get(), [&](void *message) {
        ++delivered;
        PXRMsgDestroy(static_cast<PXRMsg *>(message));
    });
    // With a queue of 1 message, each round of 3 pushes keeps 1 message and drops 2. The sensor
    // adds the handle's count to its own total and resets the handle's count, so the total reads 2
    // after round 1 and 4 after round 2.
    PXRSetMaxQueueSize(sensor->handle(), 1);

    for (int round = 1; round <= 2; ++round) {
        const int before = delivered;
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(server.push(Element("trace")), 1u);
        ASSERT_TRUE(waitDrops(sensor->handle(), 2));
        // waitUntil runs the event loop, which is where the sensor takes over the handle's drop
        // count.
        ASSERT_TRUE(waitUntil([&] { return sensor->messageDrops() == 2 * round; }));
        EXPECT_EQ(delivered, before + 1);
        EXPECT_EQ(PXRGetMessageDrops(sensor->handle()), 0u) << "the handle's count is taken over";

        dropAndWaitForReconnection(server);
    }
    // A fresh connect starts the total again at 0, while the reconnections in the loop keep it.
    connectTo(server);
    EXPECT_EQ(sensor->messageDrops(), 0);
}

// The paths go to the library in the file-system encoding, so a name outside Latin-1 opens.
TEST_F(SensorTest, SecuredConnectionPresentsAClientCertificateFromAnyPath)
{
    const fybsim::TlsIdentity client = fybsim::TlsIdentity::selfSigned("client");
    QTemporaryDir folder;
    // Both file names are UTF-8 literals, so the library can only open them if the paths are
    // passed in the file-system encoding.
    const QString certificate = folder.filePath(QString::fromUtf8("certificat \xc3\xa9t\xc3\xa9 \xe8\xaf\x81.pem"));
    const QString key = folder.filePath(QString::fromUtf8("cl\xc3\xa9 \xe5\xaf\x86.key"));
    for (const auto &[path, pem] :
         {std::pair{certificate, client.certificatePem}, std::pair{key, client.privateKeyPem}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pem.data(), qint64(pem.size()));
    }
    FybSensor server(fybsim::TlsIdentity::selfSigned(), true);
    ASSERT_TRUE(sensor->connect("127.0.0.1", server.port(), {}, true, true, true, certificate, key));
    ASSERT_TRUE(waitUntil([&] { return sensor->isConnected(); }));
    // After this connect the test expects the handle to ignore every SSL error class.
    EXPECT_EQ(PXRGetIgnoreSSLErrors(sensor->handle()), PXR_SSL_ERROR_ALL);
    // The first certificate the server recorded must be the PEM written above, which proves that
    // the files at these paths were read.
    ASSERT_FALSE(server.clientCertificates().empty());
    EXPECT_EQ(server.clientCertificates().front(), client.certificatePem);
}

} // namespace
