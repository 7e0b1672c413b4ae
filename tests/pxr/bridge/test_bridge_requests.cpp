// The bridge's requests on the test KGV sensor: answers awaited on the stream (late, never,
// twice, misnumbered), the cached trees, the commands, inputs and outputs, the serial port and
// the plate database.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BridgeTestSupport.h"

using kgvsim::fourcc;
using kgvsim::StreamAnswer;

namespace {

// Drives the bridge's requests against the simulated KGV sensor and checks both the text answer
// the client gets and the packets that reach the sensor's stream and command ports. Each test
// calls start() first, then compares answer prefixes, using stream and command marks so that only
// the packets sent after a mark are counted. Commands that change the sensor are sent after
// lock(); without it they must fail before any packet leaves. Answers on the stream are scripted
// per packet code, so one request can be made to get a late, missing, misnumbered or doubled
// answer while the next one must still get its own.
const uint32_t kGexi = fourcc("GEXI");
const uint32_t kTriggerOn = fourcc("TRGN");
const uint32_t kTriggerOff = fourcc("TRGF");
const uint32_t kLog = kgvsim::kCurrentLogCode;

class BridgeRequests : public BridgeOnSensor
{};

TEST_F(BridgeRequests, StreamAnswersAreTakenOnlyByTheRequestThatAwaitsThem)
{
    // The 1500 passed to start() sets the scene for the late cases below, whose answers come after
    // 2000ms and are expected to time out.
    start({}, 1500);
    // One row per request: u32Code is the stream packet code the request must send, with 0 meaning
    // that nothing may go out, and script lists the scripted answers for that code. Only the first
    // answer.size() characters of the reply are compared, so answers that end in a date or an id
    // still match.
    struct Case {
        const char *pcszName;
        Node request;
        uint32_t u32Code;
        std::vector<StreamAnswer> script;
        std::string answer;
    } const asCases[] = {
        {"image", Node{"getImage", {{"id", "0"}}}, kGexi, {}, "image date="},
        {"other camera",
         Node{"getImage", {{"id", "1"}}},
         0,
         {},
         "answer status=failed errorText=No camera with this ID"},
        {"too early", Node{"getImage"}, kGexi, {StreamAnswer::image(-1)}, "answer status=failed errorText=too early"},
        {"too late", Node{"getImage"}, kGexi, {StreamAnswer::image(1)}, "answer status=failed errorText=too late"},
        {"other status",
         Node{"getImage"},
         kGexi,
         {StreamAnswer::image(7)},
         "answer status=failed errorText=Unknown error"},
        {"no answer",
         Node{"getImage"},
         kGexi,
         {StreamAnswer::never()},
         "answer status=failed errorText=request timeouted"},
        {"another number",
         Node{"getImage"},
         kGexi,
         {StreamAnswer::numbered(3)},
         "answer status=failed errorText=request timeouted"},
        {"answered twice", Node{"getImage"}, kGexi, {StreamAnswer::twice()}, "image date="},
        // The late answer is too late; the next request must still get its own picture.
        {"late",
         Node{"getImage"},
         kGexi,
         {StreamAnswer::image(1).late(2000ms)},
         "answer status=failed errorText=request timeouted"},
        {"after a late one", Node{"getImage", {{"date", "1700000000000"}}}, kGexi, {}, "image date="},
        {"forced trigger",
         Node{"triggerOn", {{"forceTriggerId", "42"}}},
         kTriggerOn,
         {},
         "triggerAnswer status=ok triggerId=42"},
        {"trigger error",
         Node{"triggerOn"},
         kTriggerOn,
         {StreamAnswer::trigger("failed", "no lane")},
         "triggerAnswer status=failed errorText=no lane triggerId="},
        {"trigger off unanswered",
         Node{"triggerOff"},
         kTriggerOff,
         {StreamAnswer::never()},
         "triggerAnswer status=failed errorText=request timeouted"},
        {"current log", Node{"getCurrentLog"}, kLog, {}, "anpr date="},
        {"current log misnumbered",
         Node{"getCurrentLog"},
         kLog,
         {StreamAnswer::numbered(-1)},
         "answer status=failed errorText=request timeouted"},
        {"current log late",
         Node{"getCurrentLog"},
         kLog,
         {StreamAnswer::normal().late(2000ms)},
         "answer status=failed errorText=request timeouted"},
        {"current log after a late one", Node{"getCurrentLog"}, kLog, {}, "anpr date="},
        {"forced trigger misnumbered",
         Node{"triggerOn", {{"forceTriggerId", "7"}}},
         kTriggerOn,
         {StreamAnswer::numbered(1)},
         "triggerAnswer status=failed errorText=request timeouted"},
    };
    // The rows run in order on one connection, so each row can be hurt by what an earlier row left
    // behind. For example, "after a late one" checks that the late picture from the row before is
    // not taken as its own answer.
    for (const Case &sCase : asCases) {
        SCOPED_TRACE(sCase.pcszName);
        // The scripted answers are queued before the request is sent, so they are in place when
        // the sensor answers that packet code.
        for (const StreamAnswer &sAnswer : sCase.script)
            stream->script(sCase.u32Code, sAnswer);
        // The stream mark and the request counter are read just before sending, so the checks
        // below see only this request's packets and its single increment.
        const size_t szMark = streamMark();
        const uint32_t u32Before = pxr->psBridge->u32RequestId;
        const std::string answer = send(sCase.request);
        EXPECT_EQ(answer.substr(0, sCase.answer.size()), sCase.answer);
        // The request for camera id 1 is refused inside the bridge, so no GEXI packet may appear
        // and the request counter is not checked.
        if (sCase.u32Code == 0) {
            EXPECT_TRUE(streamPacketsSince(szMark, kGexi).empty());
            continue;
        }
        // Every request that was sent has its own number, answered or not.
        EXPECT_EQ(pxr->psBridge->u32RequestId, u32Before + 1);
        // Exactly one packet of the case's code must go out, even when the answer never comes,
        // comes twice or carries the wrong number; a request that times out is not retried.
        const auto sent = streamPacketsSince(szMark, sCase.u32Code);
        ASSERT_EQ(sent.size(), 1u);
        // Image and log requests carry the request number in their first four payload bytes. The
        // value sent is the counter before the send, so a counter of 5 sends 5 and leaves 6
        // behind. The sensor's answer must echo that number, which is why the misnumbered answers
        // time out.
        if (sCase.u32Code == kGexi || sCase.u32Code == kLog) {
            EXPECT_EQ(kgvsim::readU32(sent[0].payload, 0), u32Before);
        }
    }
    // The event mutex is held while the received slots are read, because the bridge's receiving
    // thread writes them. Both slots must be empty once every late, doubled or misnumbered answer
    // has arrived.
    SA_LockMutex(pxr->psBridge->hEventMutex);
    EXPECT_EQ(pxr->psBridge->psReceivedEvent, nullptr) << "an answer nobody waits for is not kept";
    EXPECT_EQ(pxr->psBridge->psReceivedRecognition, nullptr);
    SA_UnlockMutex(pxr->psBridge->hEventMutex);
}

// The triggerOn payload is 20 bytes: the forced id 42 in byte 0, since the id fills the first four
// bytes low byte first, and a 1 in byte 4 flagging that an id was forced. triggerOff with no id
// sends 20 zero bytes.
TEST_F(BridgeRequests, ForcedTriggerIdTravelsInTheFirstBytesWithItsFlag)
{
    start();
    const size_t szMark = streamMark();
    EXPECT_EQ(send(Node{"triggerOn", {{"forceTriggerId", "42"}}}), "triggerAnswer status=ok triggerId=42");
    // Only the first 33 characters are compared, because the trigger id given back for triggerOff
    // is chosen by the sensor.
    EXPECT_EQ(send(Node{"triggerOff"}).substr(0, 33), "triggerAnswer status=ok triggerId");
    const auto on = streamPacketsSince(szMark, kTriggerOn);
    const auto off = streamPacketsSince(szMark, kTriggerOff);
    ASSERT_EQ(on.size(), 1u);
    ASSERT_EQ(off.size(), 1u);
    std::string expected(20, '\0');
    expected[0] = 42;
    expected[4] = 1;
    EXPECT_EQ(on[0].payload, expected);
    EXPECT_EQ(off[0].payload, std::string(20, '\0'));
}

// Returns the raw content of the first "jpeg" child of psParent. When there is no such child it
// returns the text "<no jpeg>", so the comparison fails with a readable value.
std::string jpegOf(PXRMsgElement *psParent)
{
    PXRMsgElement *psJpeg = PXRMsgElementFirstChild(psParent, "jpeg");
    return psJpeg
               ? std::string(static_cast<const char *>(PXRMsgElementContent(psJpeg)), PXRMsgElementContentSize(psJpeg))
               : "<no jpeg>";
}

TEST_F(BridgeRequests, ImageAndLogAnswersCarryThePicture)
{
    start();
    PXRMsg *psImage = request_(Node{"getImage"});
    ASSERT_NE(psImage, nullptr);
    // The image answer's jpeg must hold exactly the bytes the simulated stream serves.
    EXPECT_EQ(jpegOf(PXRMsgChild(psImage)), kgvsim::KgvStream::jpeg());
    PXRMsgDestroy(psImage);
    PXRMsg *psLog = request_(Node{"getCurrentLog"});
    ASSERT_NE(psLog, nullptr);
    // The log answer holds its picture inside a "decision" element rather than at the root.
    PXRMsgElement *psDecision = PXRMsgElementFirstChild(PXRMsgChild(psLog), "decision");
    ASSERT_NE(psDecision, nullptr) << summary(psLog);
    EXPECT_STREQ(PXRMsgElementAttributeValue(psDecision, "plate"), "LOG123");
    EXPECT_EQ(jpegOf(psDecision), kgvsim::KgvStream::jpeg());
    PXRMsgDestroy(psLog);
}

// getConfig and getInfos are answered from the bridge's cached trees without a lock. Replacing the
// cached config's child under hConfigMutex, the mutex the bridge guards that tree with, makes the
// next getConfig answer "config x=1", which shows that the answer is built from the cache and not
// asked of the sensor.
TEST_F(BridgeRequests, CachedTreesAndInputsAnswerWithoutLock)
{
    start();
    EXPECT_EQ(send(Node{"getConfig"}), "config");
    EXPECT_EQ(send(Node{"getInfos"}), "infos");
    SA_LockMutex(pxr->psBridge->hConfigMutex);
    PXRMsgSetChild(pxr->psBridge->psCachedConfig, Node{"config", {{"x", "1"}}}.build());
    SA_UnlockMutex(pxr->psBridge->hConfigMutex);
    EXPECT_EQ(send(Node{"getConfig"}), "config x=1");
    // Reading the input state also works without a lock.
    EXPECT_EQ(send(Node{"getIOState"}), "ioState state=true");
}

TEST_F(BridgeRequests, CommandsNeedTheLockAndAnswerWithTheSensorsResult)
{
    start();
    // Every request here needs the lock. Sent without one, each is refused with "Must be locked",
    // and commandCodesSince must then show that no command packet reached the sensor.
    const char *const apcszLocked[] = {"reboot",       "openBarrier", "eraseDatabase", "getDatabase",
                                       "editDatabase", "setIOState",  "resetCounters", "lockRS232",
                                       "unlockRS232",  "writeRS232",  "readRS232",     "setConfig"};
    const size_t szMark = commandMark();
    for (const char *pcszName : apcszLocked)
        EXPECT_EQ(send(Node{pcszName}), "answer status=failed errorText=Must be locked") << pcszName;
    EXPECT_TRUE(commandCodesSince(szMark).empty());

    lock();
    // Each case lists the command codes the request must produce on the command port, with an
    // empty list when the bridge refuses the request itself. The cases share one lock and run in
    // order: lockRS232 comes first so that the serial writes find the port locked, and unlockRS232
    // releases it afterwards.
    struct Case {
        Node request;
        std::string answer;
        std::vector<uint32_t> codes;
    } const asCases[] = {
        {Node{"openBarrier"}, "answer status=ok", {0x666B}},
        {Node{"setIOState", {{"state", "true"}}}, "answer status=ok", {fourcc("GPIO")}},
        {Node{"resetCounters"}, "answer status=ok", {0xC01D}},
        {Node{"lockRS232", {{"number", "1"}}}, "answer status=ok", {0xAAD8}},
        {Node{"writeRS232", {}, {Node{"data", {}, {}, std::string(256, 'w')}}}, "answer status=ok", {0xAAAF}},
        {Node{"writeRS232", {}, {Node{"data", {}, {}, std::string(257, 'w')}}},
         "answer status=failed errorText=Data too big, max size is 256",
         {}},
        {Node{"writeRS232"}, "answer status=failed errorText=LumatrekWriteRS232 : Command invalid argument", {}},
        {Node{"unlockRS232"}, "answer status=ok", {0xAAD9}},
        {Node{"lockRS232", {{"number", "9"}}},
         "answer status=failed errorText=LumatrekSwitchAndLockRS232 : Invalid argument",
         {}},
        {Node{"eraseDatabase"}, "answer status=ok", {0xAADD}},
    };
    for (const Case &sCase : asCases) {
        const size_t szAt = commandMark();
        EXPECT_EQ(send(sCase.request), sCase.answer) << sCase.request.name;
        EXPECT_EQ(commandCodesSince(szAt), sCase.codes) << sCase.request.name;
    }
    // The 257-byte write was refused before sending, so the port holds only the accepted 256
    // bytes.
    EXPECT_EQ(device->serialOutput(), std::string(256, 'w'));
    // The scripted nack applies to one reply to code 0x666B, so only this openBarrier fails, and
    // its error text names the failed sensor command.
    device->script(0x666B, kgvsim::Answer::reply(kgvsim::kNack), 1);
    EXPECT_EQ(send(Node{"openBarrier"}), "answer status=failed errorText=LumatrekSetOpenBarrier : Command nacked");
}

TEST_F(BridgeRequests, SerialReadsGiveWhatThePortHeld)
{
    start();
    lock();
    ASSERT_EQ(send(Node{"lockRS232"}), "answer status=ok");
    // The serial input is queued once, and the three reads below take it in turn: "abc\r" up to
    // delimiter 13, then two bytes "de", then what is left.
    device->serialInput("abc\rdef");
    // payload is the last command packet's bytes, each number written low byte first. Delimiter 13
    // with timeout_ms 40 gives the byte 13 followed by 0x28 = 40. readSize 2 gives 2, then 0x1F4 =
    // 500, the value sent whenever timeout_ms is absent. With no readSize the size sent is 0x100 =
    // 256, so the answer is "f" padded with 255 zero bytes.
    struct Case {
        Node request;
        std::string data;
        std::string payload;
    } const asCases[] = {
        {Node{"readRS232", {{"delimiter", "13"}, {"timeout_ms", "40"}}}, "abc\r", std::string("\r\x28\0\0\0", 5)},
        {Node{"readRS232", {{"readSize", "2"}}}, "de", std::string("\x02\0\0\0\xF4\x01\0\0", 8)},
        {Node{"readRS232"}, std::string("f") + std::string(255, '\0'), std::string("\0\x01\0\0\xF4\x01\0\0", 8)},
    };
    for (const Case &sCase : asCases) {
        const size_t szAt = commandMark();
        PXRMsg *psAnswer = request_(sCase.request);
        ASSERT_NE(psAnswer, nullptr);
        PXRMsgElement *psData = PXRMsgElementFirstChild(PXRMsgChild(psAnswer), "data");
        ASSERT_NE(psData, nullptr) << summary(psAnswer);
        EXPECT_EQ(
            std::string(static_cast<const char *>(PXRMsgElementContent(psData)), PXRMsgElementContentSize(psData)),
            sCase.data);
        PXRMsgDestroy(psAnswer);
        // Only the last command packet is checked, and it must come after the mark, so a read that
        // sent nothing fails the ASSERT_GT.
        const auto packets = sensor->packets(kgvsim::Port::Command);
        ASSERT_GT(packets.size(), szAt);
        EXPECT_EQ(packets.back().payload, sCase.payload);
    }
}

// Collects the "value" attribute of each "plate" child of the answer's root, in tree order.
std::vector<std::string> platesOf(PXRMsg *psAnswer)
{
    std::vector<std::string> plates;
    PXRMsgElement *psRoot = PXRMsgChild(psAnswer);
    for (PXRMsgElement *psPlate = PXRMsgElementFirstChild(psRoot, "plate"); psPlate;
         psPlate = PXRMsgElementNextChild(psRoot, psPlate, "plate"))
        plates.emplace_back(PXRMsgElementAttributeValue(psPlate, "value"));
    return plates;
}

TEST_F(BridgeRequests, DatabaseEditRemovesThenAddsEachPlateOnce)
{
    start();
    lock();
    // A fresh simulated sensor has no plates, so the answer is an empty database element.
    PXRMsg *psEmpty = request_(Node{"getDatabase"});
    ASSERT_NE(psEmpty, nullptr);
    EXPECT_EQ(summary(psEmpty), "database");
    EXPECT_TRUE(platesOf(psEmpty).empty());
    PXRMsgDestroy(psEmpty);

    const size_t szTraces = traceMark();
    // Values are uppercased before use: "ab12cd" and "AB12CD" become the same plate, so the second
    // add is only traced as a duplicate, and deleting "zz99", absent from the database, is traced
    // and does not fail the edit. The device ends with AB12CD and X1, each once.
    EXPECT_EQ(send(Node{"editDatabase",
                        {},
                        {Node{"addPlate", {{"value", "ab12cd"}}}, Node{"delPlate", {{"value", "zz99"}}},
                         Node{"addPlate", {{"value", "AB12CD"}}}, Node{"addPlate", {{"value", "x1"}}}}}),
              "answer status=ok");
    EXPECT_EQ(device->plates(), (std::vector<std::string>{"AB12CD", "X1"}));
    const auto traced = tracesSince(szTraces);
    EXPECT_NE(std::find(traced.begin(), traced.end(), "delPlate : 'ZZ99' is not in sensor database"), traced.end());
    EXPECT_NE(std::find(traced.begin(), traced.end(), "addPlate : 'AB12CD' already in sensor database"), traced.end());

    // Deleting uses the same uppercasing, so "x1" removes X1.
    EXPECT_EQ(send(Node{"editDatabase", {}, {Node{"delPlate", {{"value", "x1"}}}}}), "answer status=ok");
    PXRMsg *psList = request_(Node{"getDatabase"});
    ASSERT_NE(psList, nullptr);
    EXPECT_EQ(platesOf(psList), std::vector<std::string>{"AB12CD"});
    PXRMsgDestroy(psList);
}

TEST_F(BridgeRequests, DatabaseEditRefusesBadValuesBeforeTouchingTheSensor)
{
    start();
    lock();
    // Values that are missing or longer than 10 characters get this refusal.
    const std::string refused =
        "answer status=failed errorText=Invalid plate value: missing or longer than 10 characters";
    const Node asRequests[] = {
        Node{"editDatabase", {}, {Node{"addPlate", {{"value", "A1"}}}, Node{"addPlate", {{"value", "ABCDEFGHIJK"}}}}},
        Node{"editDatabase", {}, {Node{"delPlate"}}},
        Node{"editDatabase", {}, {Node{"addPlate", {{"value", std::string(300, 'q')}}}}},
    };
    // Each edit is checked as a whole before anything is sent: the first request's valid "A1" is
    // not added either, because its second plate has 11 characters. No command code may appear.
    for (const Node &sRequest : asRequests) {
        const size_t szAt = commandMark();
        EXPECT_EQ(send(sRequest), refused);
        EXPECT_TRUE(commandCodesSince(szAt).empty());
    }
    // Exactly 10 characters is still accepted.
    EXPECT_EQ(send(Node{"editDatabase", {}, {Node{"addPlate", {{"value", "ABCDEFGHIJ"}}}}}), "answer status=ok");
    // One scripted kFull reply to the add command makes the next add fail. Only the first 51
    // characters of the answer are compared, and the trace "addPlate failed" must follow.
    device->script(0xAADB, kgvsim::Answer::reply(kgvsim::kFull), 1);
    const size_t szTraces = traceMark();
    EXPECT_EQ(send(Node{"editDatabase", {}, {Node{"addPlate", {{"value", "Q1"}}}}}).substr(0, 51),
              "answer status=failed errorText=LumatrekAddToDataBas");
    const auto traced = tracesSince(szTraces);
    EXPECT_NE(std::find(traced.begin(), traced.end(), "addPlate failed"), traced.end());
}

} // namespace
