// The bridge's connection reporting and cached trees: connected at the end of the sensor's
// configuration (at once with older firmware), a too-cold status and its return on the same
// stream, a dropped stream, and the changes pushed to subscribers.
#include "BridgeFeedSupport.h"

using kgvsim::packet;

namespace {

// One firmware version, and whether the bridge reports the connection before the configuration's
// last packet has arrived.
struct FirmwareCase {
    std::array<uint16_t, 3> firmware;
    bool bConnectedBeforeEnd;
};

class BridgeFirmware : public BridgeTest, public ::testing::WithParamInterface<FirmwareCase>
{};

TEST_P(BridgeFirmware, ConnectedAtTheEndOfConfigurationOrAtOnceWithOldFirmware)
{
    kgvsim::StreamSetup setup;
    setup.version.firmware = GetParam().firmware;
    const std::string all = kgvsim::streamConfiguration(setup);
    // The configuration's tail. Everything before it is fed first by cutting end.size() bytes off
    // the full configuration.
    const std::string end = packet(21862);
    stream(true);
    EXPECT_FALSE(connected()) << "a ready stream alone reports nothing";
    // Everything but the tail is fed here. Only the old firmware case expects the connection to be
    // reported at this point.
    feed(all.substr(0, all.size() - end.size()));
    EXPECT_EQ(connected(), GetParam().bConnectedBeforeEnd);
    feed(end);
    EXPECT_TRUE(connected());
    EXPECT_EQ(valueAt(cachedRoot(bridge->psCachedInfos), "sensor@firmwareVersion"),
              std::to_string(GetParam().firmware[0]) + "." + std::to_string(GetParam().firmware[1]) + "." +
                  std::to_string(GetParam().firmware[2]));
    EXPECT_EQ(valueAt(cachedRoot(bridge->psCachedConfig), "cameras/camera/anpr@context"), "F|GB");
    // Counted before the extra version record so the expectation below can be relative. For new
    // firmware the expected count is 0, meaning the warning never appears at all.
    const size_t szWarnings = traceCount("KGV firmwares < 6.1.4");
    feed(packet(274, kgvsim::versionBlock(setup.version)));
    EXPECT_EQ(traceCount("KGV firmwares < 6.1.4"), GetParam().bConnectedBeforeEnd ? szWarnings + 1 : 0u)
        << "the warning comes with every version record of an old firmware";
}

// The boundary sits at 6.1.4: 6.1.3 connects before the end, while 6.1.4 and 7.0.0 wait for it.
INSTANTIATE_TEST_SUITE_P(Firmwares, BridgeFirmware,
                         ::testing::Values(FirmwareCase{{6, 1, 3}, true}, FirmwareCase{{6, 1, 4}, false},
                                           FirmwareCase{{7, 0, 0}, false}),
                         [](const auto &info) {
                             // Builds names such as "Firmware6_1_3", using underscores in place of
                             // dots, since gtest parameter names allow only letters, digits and
                             // underscores.
                             const auto &f = info.param.firmware;
                             return "Firmware" + std::to_string(f[0]) + "_" + std::to_string(f[1]) + "_" +
                                    std::to_string(f[2]);
                         });

TEST_F(BridgeTest, TooColdStatusDisconnectsAndItsEndReconnectsWithTheTreesOnTheSameStream)
{
    kgvsim::StreamSetup setup;
    connect(setup);
    ASSERT_TRUE(connected());
    // After status 0x2001 both cached trees are dropped. Status 0x1 then restores the connection
    // and the trees holding the values that connect fed, with no configuration fed again.
    feed(kgvsim::statusPacket(0x2001));
    EXPECT_FALSE(connected());
    EXPECT_EQ(cachedRoot(bridge->psCachedInfos), nullptr);
    EXPECT_EQ(cachedRoot(bridge->psCachedConfig), nullptr);
    feed(kgvsim::statusPacket(0x1));
    EXPECT_TRUE(connected()) << "no new end of configuration comes on this stream";
    EXPECT_EQ(valueAt(cachedRoot(bridge->psCachedInfos), "sensor@status"), "RUNNING");
    EXPECT_EQ(valueAt(cachedRoot(bridge->psCachedConfig), "network/interface@ipAddress"), "192.168.1.40");
}

TEST_F(BridgeTest, ConfigurationInBeforeTheCallbacksStillEndsTheWait)
{
    // The stream runs from the light connection's creation, ahead of the callbacks' installation.
    LumatrekCancelConfigCallback(light);
    // With the config callback cancelled, the whole configuration arrives unseen. Installing the
    // callbacks afterwards must find it already in and report the connection at once.
    connect({});
    EXPECT_FALSE(connected());
    PXRLT_installCallbacks(pxr, light);
    EXPECT_TRUE(connected());
    EXPECT_EQ(valueAt(cachedRoot(bridge->psCachedConfig), "cameras/camera/anpr@context"), "F|GB");
}

TEST_F(BridgeTest, DroppedStreamDisconnectsAndTheNextOneWaitsForItsConfiguration)
{
    kgvsim::StreamSetup setup;
    connect(setup);
    ASSERT_TRUE(connected());
    stream(false);
    EXPECT_FALSE(connected());
    EXPECT_EQ(cachedRoot(bridge->psCachedConfig), nullptr);
    // A new stream rebuilds the config cache as a bare "config" root. The connection stays
    // unreported until that stream's own configuration is fed.
    stream(true);
    EXPECT_FALSE(connected());
    EXPECT_STREQ(PXRMsgElementName(cachedRoot(bridge->psCachedConfig)), "config");
    EXPECT_EQ(PXRMsgElementChildCount(cachedRoot(bridge->psCachedConfig), nullptr), 0u) << "bare until the end";
    feed(kgvsim::streamConfiguration(setup));
    EXPECT_TRUE(connected());
}

TEST_F(BridgeTest, OtherSocketsChangingBesideAReadyStreamChangeNothing)
{
    connect({});
    ASSERT_TRUE(connected());
    // Only the time socket connects and drops here. Both the connection report and the cached
    // configuration stay as they were.
    SetConnectionState(light, LT_SOCKET_TIME, LT_SOCKET_CONNECTED);
    SetConnectionState(light, LT_SOCKET_TIME, 0);
    EXPECT_TRUE(connected());
    EXPECT_EQ(valueAt(cachedRoot(bridge->psCachedConfig), "cameras/camera/anpr@context"), "F|GB");
}

TEST_F(BridgeTest, EndMarkOfAStreamAlreadyGoneDoesNotCountForTheNext)
{
    stream(true);
    stream(false);
    // This end packet belongs to the stream already closed, so the next stream must not treat its
    // configuration as complete.
    feed(kgvsim::packet(21862)); // still queued when the stream went
    stream(true);
    EXPECT_FALSE(connected()) << "nothing of this stream's configuration came yet";
    feed(kgvsim::streamConfiguration({}));
    EXPECT_TRUE(connected());
}

TEST_F(BridgeTest, SubscribersGetTheTreesThenOnlyWhatChanged)
{
    kgvsim::StreamSetup setup;
    connect(setup);
    // Subscribing pushes both full trees, infos first and then config.
    subscribe("1", "1");
    std::vector<PXRMsg *> pushed = popAll();
    EXPECT_EQ(roots(pushed), (std::vector<std::string>{"infos", "config"}));
    destroyAll(pushed);

    feed(kgvsim::configurationForm(setup));
    pushed = popAll();
    EXPECT_TRUE(pushed.empty()) << "an unchanged configuration pushes nothing";
    destroyAll(pushed);

    // The SQUARE_PLATES token is taken out of the context into its own attribute. The push
    // therefore shows context "D" and squarePlates "1", and nothing for unchanged attributes or
    // untouched sections such as network.
    setup.anpr.context = "D|SQUARE_PLATES";
    feed(kgvsim::configurationForm(setup));
    pushed = popAll();
    ASSERT_EQ(roots(pushed), std::vector<std::string>{"config"});
    PXRMsgElement *psAnpr = elementAt(PXRMsgChild(pushed[0]), "cameras/camera/anpr");
    ASSERT_NE(psAnpr, nullptr);
    EXPECT_STREQ(PXRMsgElementAttributeValue(psAnpr, "context"), "D");
    EXPECT_STREQ(PXRMsgElementAttributeValue(psAnpr, "squarePlates"), "1");
    EXPECT_EQ(PXRMsgElementAttributeValue(psAnpr, "direction"), nullptr) << "unchanged attributes are left out";
    EXPECT_EQ(elementAt(PXRMsgChild(pushed[0]), "network"), nullptr);
    destroyAll(pushed);

    subscribe("0", "0");
    // Clears whatever the unsubscribe itself pushed, so that the check below sees only later
    // pushes.
    destroyAll(pushed = popAll());
    feed(kgvsim::statusPacket(0x2000 | 0x1));
    feed(kgvsim::statusPacket(0x1));
    setup.anpr.direction = 2;
    feed(kgvsim::configurationForm(setup));
    EXPECT_TRUE(popAll().empty()) << "nothing pushed once unsubscribed";
    // Although nothing was pushed, the cache still follows the sensor: direction 2 reads as
    // "rear".
    EXPECT_EQ(valueAt(cachedRoot(bridge->psCachedConfig), "cameras/camera/anpr@direction"), "rear");
}

TEST_F(BridgeTest, LegacyErrorsAreTracedAtTheirLevel)
{
    // A reported error with a function name traces as "function : text". The error info with null
    // function and text traces with the same "Unknown : " fallback that the answers use.
    ReportError(light, "ReceiveThread", 0, -30, "Unknown status", 0);
    LumatrekErrorInfo sError{-10, nullptr, 1, 0, nullptr};
    PXRLT_errorCallback(light, &sError, pxr);
    EXPECT_EQ(traceCount("[LTDLL]ReceiveThread : Unknown status"), 1u);
    EXPECT_EQ(traceCount("[LTDLL]Unknown : "), 1u);
}

} // namespace
