// The bridge record of a PXR handle: made with its light connection and caches, released
// with both legacy connections, and still made when the address cannot form a connection.
#include <gtest/gtest.h>

#include <string>

#include "LegacyTestSupport.h"
#include "PXRLT_Internal.h"
#include "PXR_Internal.h"

namespace {

// Starts the library and a PXR handle for each test. It saves `pszServer` because tests point it
// at their own buffers, and `TearDown` puts the saved pointer back before `PXRDestroy`.
class BridgeRecord : public LumatrekTest
{
protected:
    void SetUp() override
    {
        LumatrekTest::SetUp();
        ASSERT_EQ(PXR_initLibrary(), 1);
        pxr = PXRCreate();
        ASSERT_NE(pxr, nullptr);
        psSavedServer = pxr->pszServer;
    }
    void TearDown() override
    {
        if (pxr) {
            // The bridge is released before the handle is destroyed. Release may run even when a
            // test has already released, as the first test shows it returns 1 twice.
            PXRLT_release(pxr);
            pxr->pszServer = psSavedServer;
            PXRDestroy(pxr);
        }
        PXR_releaseLibrary();
        LumatrekTest::TearDown();
    }
    PXR *pxr = nullptr;
    char *psSavedServer = nullptr;
};

TEST_F(BridgeRecord, CreatedWithLightConnectionAndReleasedClean)
{
    char aszServer[] = "127.0.0.1";
    pxr->pszServer = aszServer;
    pxr->u16Port = 1;
    pxr->u16TimePort = 1;
    // With a short address, creation opens the light connection but no command connection. The
    // request id starts at 11, and both caches start with no root.
    ASSERT_EQ(PXRLT_create(pxr), 1);
    PXRLT *psBridge = pxr->psBridge;
    ASSERT_NE(psBridge, nullptr);
    EXPECT_NE(psBridge->psLightHandle, nullptr);
    EXPECT_EQ(psBridge->psCommandHandle, nullptr);
    EXPECT_EQ(psBridge->u32RequestId, 11u);
    EXPECT_EQ(PXRMsgChild(psBridge->psCachedInfos), nullptr);
    EXPECT_EQ(PXRMsgChild(psBridge->psCachedConfig), nullptr);
    EXPECT_EQ(PXRLT_release(pxr), 1);
    EXPECT_EQ(pxr->psBridge, nullptr);
    EXPECT_EQ(PXRLT_release(pxr), 1);
}

TEST_F(BridgeRecord, TooLongAddressLeavesNoLightConnection)
{
    // A 200-character host cannot form a light connection, yet the bridge record is still made and
    // released.
    std::string server(200, 'h');
    pxr->pszServer = server.data();
    ASSERT_EQ(PXRLT_create(pxr), 1);
    ASSERT_NE(pxr->psBridge, nullptr);
    EXPECT_EQ(pxr->psBridge->psLightHandle, nullptr);
    EXPECT_EQ(PXRLT_release(pxr), 1);
    EXPECT_EQ(pxr->psBridge, nullptr);
}

} // namespace

namespace {

PXRMsg *request(const char *pcszRoot)
{
    PXRMsg *psMsg = PXRMsgCreate();
    // A null root gives an empty message, which is used to check the "empty message not supported"
    // answer.
    if (pcszRoot)
        PXRMsgSetChild(psMsg, PXRMsgElementCreate(pcszRoot));
    return psMsg;
}

std::string answerText(PXRMsg *psAnswer)
{
    PXRMsgElement *psRoot = PXRMsgChild(psAnswer);
    if (!psRoot)
        return "<no root>";
    const char *pcszStatus = PXRMsgElementAttributeValue(psRoot, "status");
    const char *pcszText = PXRMsgElementAttributeValue(psRoot, "errorText");
    // Renders an answer as "name status errorText", with missing attributes left empty. An ok
    // answer with no text therefore reads "answer ok ".
    return std::string(PXRMsgElementName(psRoot)) + " " + (pcszStatus ? pcszStatus : "") + " " +
           (pcszText ? pcszText : "");
}

class BridgeDispatch : public BridgeRecord
{
protected:
    // A bridge whose light connection is a thread-less handle that the test makes ready.
    void makeBridge(bool bReady)
    {
        // Creating with a too-long host leaves no light handle, so a thread-less handle can be
        // installed instead when `bReady` is set.
        std::string server(200, 'h');
        pxr->pszServer = server.data();
        ASSERT_EQ(PXRLT_create(pxr), 1);
        // The local string dies when this method returns, so the server pointer moves to the
        // member buffer, which lives as long as the fixture.
        pxr->pszServer = aszServer;
        pxr->u16CommandPort = 1;
        pxr->u32RequestTimeoutMs = 300;
        if (bReady) {
            pxr->psBridge->psLightHandle = create("127.0.0.1", 1);
            ASSERT_NE(pxr->psBridge->psLightHandle, nullptr);
            // The handle's state is forced to connected, so requests pass the connection check
            // without any thread or socket.
            SetConnectionState(pxr->psBridge->psLightHandle, LT_SOCKET_STREAM, LT_SOCKET_CONNECTED);
        }
    }
    std::string send(const char *pcszRoot)
    {
        PXRMsg *psRequest = request(pcszRoot);
        // The request is destroyed by the caller whatever happens. A null answer becomes "null "
        // followed by the handle's last error.
        PXRMsg *psAnswer = PXRLT_sendRequest(pxr, psRequest, 0);
        PXRMsgDestroy(psRequest);
        if (!psAnswer)
            return std::string("null ") + PXRGetLastError(pxr);
        std::string text = answerText(psAnswer);
        PXRMsgDestroy(psAnswer);
        return text;
    }
    char aszServer[16] = "127.0.0.1";
};

TEST_F(BridgeDispatch, WithoutLightConnectionEveryRequestIsNotConnected)
{
    makeBridge(false);
    // An empty message is refused before the connection is checked, so only rooted requests report
    // "Not connected".
    EXPECT_EQ(send(nullptr), "answer failed empty message not supported");
    EXPECT_EQ(send("getInfos"), "null Not connected");
    EXPECT_EQ(send("lock"), "null Not connected");
}

TEST_F(BridgeDispatch, RequestsAreCheckedAgainstTheLockAndTheTable)
{
    makeBridge(true);
    LumatrekConnectionState sState{};
    LumatrekGetState(pxr->psBridge->psLightHandle, &sState);
    // Forcing the stream socket connected gives a global state of 2.
    ASSERT_EQ(sState.u32Global, 2u);
    struct Case {
        const char *pcszRoot;
        const char *pcszAnswer;
    } const asCases[] = {
        {"reboot", "answer failed Must be locked"},
        {"SETCONFIG", "answer failed Must be locked"},
        {"resetCounters", "answer failed Must be locked"},
        {"noSuchRequest", "answer failed unknown command"},
        {"unlock", "answer ok "},
        {"Unlock", "answer ok "},
        {"lock", "answer failed Unable to connect to command port : already locked?"},
    };
    // Request names are matched without regard to case: "SETCONFIG" is found and refused for lack
    // of the lock, and "Unlock" succeeds like "unlock". Names not in the table are unknown.
    // Locking fails because nothing listens on command port 1.
    for (const Case &sCase : asCases)
        EXPECT_EQ(send(sCase.pcszRoot), sCase.pcszAnswer) << sCase.pcszRoot;
    // The failed lock leaves no command connection behind.
    EXPECT_EQ(pxr->psBridge->psCommandHandle, nullptr);
}

} // namespace

namespace {

PXRMsg *subscription(const char *pcszInfo, const char *pcszConfig)
{
    // Builds a `setEnableStreams` message. A null argument leaves its attribute out.
    PXRMsgElement *psRoot = PXRMsgElementCreate("setEnableStreams");
    if (pcszInfo)
        PXRMsgElementSetAttribute(psRoot, "infoChanges", pcszInfo);
    if (pcszConfig)
        PXRMsgElementSetAttribute(psRoot, "configChanges", pcszConfig);
    PXRMsg *psMsg = PXRMsgCreate();
    PXRMsgSetChild(psMsg, psRoot);
    return psMsg;
}

std::vector<std::string> popAll(PXR *psPxr)
{
    std::vector<std::string> roots;
    // Collects the root name of each queued message, destroying each one, until the queue is
    // empty.
    while (PXRMsg *psMsg = PXRPopMessage(psPxr)) {
        roots.push_back(PXRMsgElementName(PXRMsgChild(psMsg)));
        PXRMsgDestroy(psMsg);
    }
    return roots;
}

TEST_F(BridgeDispatch, SubscriptionPushesACachedTreeOncePerFlagChange)
{
    makeBridge(true);
    PXRLT *psBridge = pxr->psBridge;
    struct Step {
        const char *pcszInfo;
        const char *pcszConfig;
        bool bCachesFilled;
        std::vector<std::string> pushed;
    } const asSteps[] = {
        {"true", "true", false, {}}, // nothing cached yet: nothing pushed
        {"true", "true", true, {}},  // no change
        {"false", nullptr, true, {"infos"}}, {"1", "false", true, {"infos", "config"}}, {nullptr, nullptr, true, {}},
    };
    // Caches are filled from the second step on. A push happens only when a flag's value changes
    // and its cache has a root, and an absent attribute leaves its flag unchanged. So "false" then
    // "1" for infos pushes twice, and the last step pushes nothing.
    for (const Step &sStep : asSteps) {
        if (sStep.bCachesFilled && !PXRMsgChild(psBridge->psCachedInfos)) {
            PXRMsgSetChild(psBridge->psCachedInfos, PXRMsgElementCreate("infos"));
            PXRMsgSetChild(psBridge->psCachedConfig, PXRMsgElementCreate("config"));
        }
        PXRMsg *psMsg = subscription(sStep.pcszInfo, sStep.pcszConfig);
        EXPECT_EQ(PXRLT_sendAsynchronousMessage(pxr, psMsg), 1);
        PXRMsgDestroy(psMsg);
        EXPECT_EQ(popAll(pxr), sStep.pushed);
    }
    // The flags end as set by the last attributes given: infos on from "1", config off from
    // "false".
    EXPECT_EQ(psBridge->bInfoChangesEnabled, 1);
    EXPECT_EQ(psBridge->bConfigChangesEnabled, 0);
    PXRMsg *psOther = request("trace");
    // Any root other than `setEnableStreams` is refused with 0.
    EXPECT_EQ(PXRLT_sendAsynchronousMessage(pxr, psOther), 0);
    PXRMsgDestroy(psOther);
}

TEST_F(BridgeRecord, LibraryStartInstallsTheBridge)
{
    // After `PXR_initLibrary` in `SetUp`, the legacy bridge table points at each of the four
    // `PXRLT` entry points.
    const PXR_LegacyBridge *psBridge = PXR_legacyBridge();
    ASSERT_NE(psBridge, nullptr);
    EXPECT_EQ(psBridge->rCreate, &PXRLT_create);
    EXPECT_EQ(psBridge->rRelease, &PXRLT_release);
    EXPECT_EQ(psBridge->rSendRequest, &PXRLT_sendRequest);
    EXPECT_EQ(psBridge->rSendAsynchronousMessage, &PXRLT_sendAsynchronousMessage);
}

} // namespace
