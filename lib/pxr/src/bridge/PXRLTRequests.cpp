/* The bridge's request handlers other than the database and setConfig: the answers awaited on
 * the stream (image, triggers, current log), the cached trees, the commands, inputs and outputs,
 * and the serial port. */
#include <stdlib.h>
#include <string.h>

#include "Lumatrek_Internal.h"
#include "PXRLT_Requests.h"
#include "PXR_Internal.h"

extern "C" {

namespace {

// This is the command code sent by resetCounters, with no payload.
const uint32_t kResetCountersCode = 0xC01D;
// Trigger commands always send this fixed payload length, zero-filled except for the forced-id
// fields.
const uint32_t kTriggerPayloadSize = 20;
// This is the largest serial transfer in either direction, and the size of the read buffer.
const uint32_t kSerialMax = 256;
// This timeout is used when a serial read request has no timeout_ms attribute.
const int64_t kDefaultSerialTimeoutMs = 500;

const char *const kTimedOut = "request timeouted";
const char *const kWaitFailed = "Unknown error (wait)";
const char *const kNoEvent = "Error : no event received";

LumatrekHandle *lightHandle(PXR *psPxr)
{
    return psPxr->psBridge->psLightHandle;
}

LumatrekHandle *commandHandle(PXR *psPxr)
{
    return psPxr->psBridge->psCommandHandle;
}

// The answer of a command: ok, or failed with the connection's last error.
int commandAnswer(PXRMsg *psAnswer, LumatrekHandle *psLegacy, int32_t i32Result)
{
    // A result of 0 means success. Any other result reports the last error of the same handle that
    // ran the command.
    return i32Result == 0 ? PXRLT_setAnswer(psAnswer, 1, nullptr) : PXRLT_setErrorAnswer(psAnswer, psLegacy);
}

const char *waitText(int iWait)
{
    // Any wait result other than timeout or empty is reported as a generic wait failure.
    switch (iWait) {
    case PXRLT_WAIT_TIMEOUT: return kTimedOut;
    case PXRLT_WAIT_EMPTY: return kNoEvent;
    default: return kWaitFailed;
    }
}

// The answer of a wait that brought nothing.
int waitAnswer(PXRMsg *psAnswer, int iWait)
{
    return PXRLT_setAnswer(psAnswer, 0, waitText(iWait));
}

// ---- image ----

struct ImageRequest {
    // Set when the request has a date attribute; it selects the dated image request.
    int bDated;
    // The requested date in epoch milliseconds, used only when bDated is set.
    int64_t i64DateMs;
};

// Sends the image request tagged with the request id, so the answer event can be matched to this
// wait.
void sendImageRequest(PXR *psPxr, uint32_t u32RequestId, void *pContext)
{
    const ImageRequest *psRequest = static_cast<const ImageRequest *>(pContext);
    LumatrekHandle *psLight = lightHandle(psPxr);
    // A dated request converts the epoch date to sensor time with the light handle.
    if (psRequest->bDated)
        LumatrekGetImageV2(psLight, PXRLT_epochMsToSensorTime(psLight, psRequest->i64DateMs), u32RequestId);
    else
        LumatrekGetImage(psLight, u32RequestId);
}

// Turns an image answer event into an image element with a date and a jpeg child. Status 0 is
// success, 2 is too early and 3 is too late.
int imageAnswer(PXR *psPxr, PXRMsg *psAnswer, const LumatrekEvent *psEvent)
{
    switch (psEvent->uData.sAnswer.i32Status) {
    case 0: break;
    case 2: return PXRLT_setAnswer(psAnswer, 0, "too early");
    case 3: return PXRLT_setAnswer(psAnswer, 0, "too late");
    default: return PXRLT_setAnswer(psAnswer, 0, "Unknown error");
    }
    const LumatrekImage &sImage = psEvent->uData.sAnswer.sImage;
    PXRMsgElement *psImage = PXRMsgElementCreate("image");
    PXRMsgElement *psJpeg = PXRMsgElementCreate("jpeg");
    // The jpeg child gets content only when the answer carries picture bytes, so it may be empty.
    int bBuilt = psImage && psJpeg &&
                 PXRMsgElementSetAttributeInt64(psImage, "date",
                                                PXRLT_sensorTimeToEpochMs(lightHandle(psPxr), sImage.u32Time)) &&
                 (!sImage.pu8Jpeg || PXRMsgElementSetContentBinary(psJpeg, sImage.pu8Jpeg, sImage.u32JpegSize));
    // Once the jpeg child is added to the image it belongs to the image, so the pointer is cleared
    // to keep it from being destroyed twice.
    if (bBuilt && PXRMsgElementAddChild(psImage, psJpeg))
        psJpeg = nullptr;
    else
        bBuilt = 0;
    if (psJpeg)
        PXRMsgElementDestroy(psJpeg);
    // Any failed step ends in an Out of memory answer after freeing whatever was not attached.
    if (bBuilt && PXRMsgSetChild(psAnswer, psImage))
        return 1;
    if (psImage)
        PXRMsgElementDestroy(psImage);
    return PXRLT_setAnswer(psAnswer, 0, "Out of memory");
}

// ---- triggers ----

struct TriggerRequest {
    // The command code, either TRGN or TRGF.
    uint32_t u32Code;
    // Bytes 0 to 3 hold the forced trigger id and byte 4 flags it as forced. The rest stays zero.
    uint8_t au8Payload[kTriggerPayloadSize];
};

// The request id is not sent; matching relies on the forced id passed to PXRLT_awaitAnswer.
void sendTrigger(PXR *psPxr, uint32_t, void *pContext)
{
    const TriggerRequest *psRequest = static_cast<const TriggerRequest *>(pContext);
    SendStreamCommandKGV(lightHandle(psPxr), psRequest->u32Code, psRequest->au8Payload, kTriggerPayloadSize);
}

// Without an event, the status is failed and the error text comes from the wait result. With an
// event, errorText is written only when the answer has one.
int fillTriggerAnswer(PXRMsgElement *psTrigger, int iWait, const LumatrekEvent *psEvent)
{
    if (!psEvent)
        return PXRMsgElementSetAttribute(psTrigger, "status", "failed") &&
               PXRMsgElementSetAttribute(psTrigger, "errorText", waitText(iWait));
    PXRLT_TriggerAnswer sAnswer;
    PXRLT_readTriggerAnswer(psEvent, &sAnswer);
    return PXRMsgElementSetAttribute(psTrigger, "status", sAnswer.aszStatus) &&
           (!sAnswer.aszError[0] || PXRMsgElementSetAttribute(psTrigger, "errorText", sAnswer.aszError)) &&
           PXRMsgElementSetAttributeUInt(psTrigger, "triggerId", sAnswer.u32TriggerId);
}

// Sends a trigger on or off command, waits for its answer and fills a triggerAnswer element. Only
// trigger on may force an id.
int trigger(PXR *psPxr, PXRMsg *psRequest, PXRMsg *psAnswer, uint32_t u32Code, int bMayForce)
{
    TriggerRequest sRequest;
    // The payload is zeroed so that an unforced trigger sends no stale bytes.
    memset(&sRequest, 0, sizeof(sRequest));
    sRequest.u32Code = u32Code;
    PXRMsgElement *psRoot = PXRMsgChild(psRequest);
    uint32_t u32Forced = 0;
    const int bForced = bMayForce && PXRMsgElementAttributeValue(psRoot, "forceTriggerId");
    if (bForced) {
        // For example, forceTriggerId="42" puts 42 into the first four bytes and sets byte 4 to 1.
        u32Forced = (uint32_t)PXRLT_attributeNumber(psRoot, "forceTriggerId");
        LT_putU32(sRequest.au8Payload, 0, u32Forced);
        sRequest.au8Payload[4] = 1;
    }
    PXRMsgElement *psTrigger = PXRMsgElementCreate("triggerAnswer");
    // The element is attached before the wait, so the answer already holds it while it is being
    // filled.
    if (!psTrigger || !PXRMsgSetChild(psAnswer, psTrigger)) {
        if (psTrigger)
            PXRMsgElementDestroy(psTrigger);
        return PXRLT_setAnswer(psAnswer, 0, "Out of memory");
    }
    void *psRecord = nullptr;
    // A forced id is passed as the match key; otherwise the answer is matched without one.
    const int iWait = PXRLT_awaitAnswer(psPxr, PXRLT_ANSWER_TRIGGER, bForced ? &u32Forced : nullptr, &sendTrigger,
                                        &sRequest, &psRecord);
    LumatrekEvent *psEvent = static_cast<LumatrekEvent *>(psRecord);
    int bFilled = fillTriggerAnswer(psTrigger, iWait, psEvent);
    // The event has been fully read into the element, so it is released before returning.
    LumatrekReleaseEvent(&psEvent);
    // A failed wait gives the generic failure answer. Timeouts and empty waits return the filled
    // element with status failed.
    if (iWait == PXRLT_WAIT_FAILED)
        return PXRLT_setAnswer(psAnswer, 0, kWaitFailed);
    return bFilled;
}

// ---- current log ----

void sendLogRequest(PXR *psPxr, uint32_t u32RequestId, void *)
{
    // Asks for the current log with the request id, so its recognition comes back as an answer of
    // at least kFirstAnswerNumber.
    LumatrekGetCurrentLogInfoV2(lightHandle(psPxr), u32RequestId, 0);
}

// ---- cached trees ----

int cachedTree(PXRMsg *psAnswer, SA_Mutex hMutex, PXRMsg *psCache, const char *pcszRoot)
{
    // The cached root is copied under its mutex, and the copy is attached to the answer after
    // unlocking.
    SA_LockMutex(hMutex);
    PXRMsgElement *psRoot = PXRMsgChild(psCache);
    // An empty cache gives an empty root with the expected name.
    PXRMsgElement *psCopy = psRoot ? PXRMsgElementCopy(psRoot) : PXRMsgElementCreate(pcszRoot);
    SA_UnlockMutex(hMutex);
    if (psCopy && PXRMsgSetChild(psAnswer, psCopy))
        return 1;
    if (psCopy)
        PXRMsgElementDestroy(psCopy);
    return PXRLT_setAnswer(psAnswer, 0, "Out of memory");
}

// ---- commands without values ----

typedef int32_t (*Command)(LumatrekHandle *psHandle);

// Wraps the reset command so that it fits the Command signature.
int32_t resetCounters(LumatrekHandle *psHandle)
{
    return LumatrekSendCommandKGV(psHandle, kResetCountersCode, nullptr, 0, nullptr, 0);
}

// Runs a command with no values on the command handle and turns its result into an answer.
int plainCommand(PXR *psPxr, PXRMsg *psAnswer, Command rCommand)
{
    LumatrekHandle *psCommand = commandHandle(psPxr);
    return commandAnswer(psAnswer, psCommand, rCommand(psCommand));
}

// ---- serial port ----

int serialData(PXRMsg *psAnswer, const uint8_t *pu8Data, uint32_t u32Size)
{
    // Builds a dataRS232 answer with a data child holding the bytes read.
    PXRMsgElement *psRoot = PXRMsgElementCreate("dataRS232");
    PXRMsgElement *psData = PXRMsgElementCreate("data");
    // A size of 0 leaves the data child without content but still succeeds.
    int bBuilt = psRoot && psData && (u32Size == 0 || PXRMsgElementSetContentBinary(psData, pu8Data, u32Size));
    // After it is added, the data child belongs to the root and is no longer destroyed here.
    if (bBuilt && PXRMsgElementAddChild(psRoot, psData))
        psData = nullptr;
    else
        bBuilt = 0;
    if (psData)
        PXRMsgElementDestroy(psData);
    if (bBuilt && PXRMsgSetChild(psAnswer, psRoot))
        return 1;
    if (psRoot)
        PXRMsgElementDestroy(psRoot);
    return PXRLT_setAnswer(psAnswer, 0, "Out of memory");
}

} // namespace

// Reads an attribute as a base-10 number. An absent attribute gives 0, non-numeric text gives 0
// and trailing text is ignored.
int64_t PXRLT_attributeNumber(PXRMsgElement *psElement, const char *pcszName)
{
    const char *pcszValue = PXRMsgElementAttributeValue(psElement, pcszName);
    return pcszValue ? strtoll(pcszValue, nullptr, 10) : 0;
}

int PXRLT_attributeBool(PXRMsgElement *psElement, const char *pcszName)
{
    return PXRMsgStrToBool(PXRMsgElementAttributeValue(psElement, pcszName));
}

// Waits for one image answer. Only camera 0 exists, so an absent id or an id of 0 is accepted.
int PXRLT_sendMessage_getImage(PXR *psPxr, PXRMsg *psRequest, PXRMsg *psAnswer)
{
    PXRMsgElement *psRoot = PXRMsgChild(psRequest);
    if (PXRMsgElementAttributeValue(psRoot, "id") && PXRLT_attributeNumber(psRoot, "id") != 0)
        return PXRLT_setAnswer(psAnswer, 0, "No camera with this ID");
    // The presence of date, not its value, decides between a dated and an undated request.
    ImageRequest sRequest = {PXRMsgElementAttributeValue(psRoot, "date") != nullptr,
                             PXRLT_attributeNumber(psRoot, "date")};
    void *psRecord = nullptr;
    const int iWait = PXRLT_awaitAnswer(psPxr, PXRLT_ANSWER_IMAGE, nullptr, &sendImageRequest, &sRequest, &psRecord);
    // Without an answer event there is nothing to release, so the wait result alone gives the
    // answer.
    if (iWait != PXRLT_WAIT_ANSWERED)
        return waitAnswer(psAnswer, iWait);
    LumatrekEvent *psEvent = static_cast<LumatrekEvent *>(psRecord);
    const int iResult = imageAnswer(psPxr, psAnswer, psEvent);
    LumatrekReleaseEvent(&psEvent);
    return iResult;
}

// Trigger on may carry a forced trigger id.
int PXRLT_sendMessage_triggerOn(PXR *psPxr, PXRMsg *psRequest, PXRMsg *psAnswer)
{
    return trigger(psPxr, psRequest, psAnswer, LT_FOURCC('T', 'R', 'G', 'N'), 1);
}

int PXRLT_sendMessage_triggerOff(PXR *psPxr, PXRMsg *psRequest, PXRMsg *psAnswer)
{
    return trigger(psPxr, psRequest, psAnswer, LT_FOURCC('T', 'R', 'G', 'F'), 0);
}

// Waits for the current log recognition and answers with it as an anpr message.
int PXRLT_sendMessage_getCurrentLog(PXR *psPxr, PXRMsg *, PXRMsg *psAnswer)
{
    void *psRecord = nullptr;
    const int iWait = PXRLT_awaitAnswer(psPxr, PXRLT_ANSWER_LOG, nullptr, &sendLogRequest, nullptr, &psRecord);
    if (iWait != PXRLT_WAIT_ANSWERED)
        return waitAnswer(psAnswer, iWait);
    // The answer holds the pictures without copy: the record is released with it.
    return PXRLT_fillAnprMsg(psAnswer, static_cast<LumatrekRecognition *>(psRecord), psPxr);
}

// Answers with a copy of the cached infos tree taken under its mutex.
int PXRLT_sendMessage_getInfos(PXR *psPxr, PXRMsg *, PXRMsg *psAnswer)
{
    PXRLT *psBridge = psPxr->psBridge;
    return cachedTree(psAnswer, psBridge->hInfosMutex, psBridge->psCachedInfos, "infos");
}

int PXRLT_sendMessage_getConfig(PXR *psPxr, PXRMsg *, PXRMsg *psAnswer)
{
    PXRLT *psBridge = psPxr->psBridge;
    return cachedTree(psAnswer, psBridge->hConfigMutex, psBridge->psCachedConfig, "config");
}

int PXRLT_sendMessage_reboot(PXR *psPxr, PXRMsg *, PXRMsg *psAnswer)
{
    // The command handle runs the command and also gives the error text.
    return plainCommand(psPxr, psAnswer, &LumatrekReboot);
}

int PXRLT_sendMessage_openBarrier(PXR *psPxr, PXRMsg *, PXRMsg *psAnswer)
{
    return plainCommand(psPxr, psAnswer, &LumatrekSetOpenBarrier);
}

int PXRLT_sendMessage_eraseDatabase(PXR *psPxr, PXRMsg *, PXRMsg *psAnswer)
{
    return plainCommand(psPxr, psAnswer, &LumatrekEraseDataBase);
}

int PXRLT_sendMessage_resetCounters(PXR *psPxr, PXRMsg *, PXRMsg *psAnswer)
{
    return plainCommand(psPxr, psAnswer, &resetCounters);
}

int PXRLT_sendMessage_unlockRS232(PXR *psPxr, PXRMsg *, PXRMsg *psAnswer)
{
    return plainCommand(psPxr, psAnswer, &LumatrekUnlockRS232);
}

int PXRLT_sendMessage_setIOState(PXR *psPxr, PXRMsg *psRequest, PXRMsg *psAnswer)
{
    LumatrekHandle *psCommand = commandHandle(psPxr);
    // The state attribute is parsed as a bool and sent as 0 or 1.
    const uint32_t u32State = (uint32_t)PXRLT_attributeBool(PXRMsgChild(psRequest), "state");
    return commandAnswer(psAnswer, psCommand, LumatrekSetOutput(psCommand, u32State));
}

// Reads the output state through the light handle, unlike the other commands, and reports any
// error from that handle.
int PXRLT_sendMessage_getIOState(PXR *psPxr, PXRMsg *, PXRMsg *psAnswer)
{
    int32_t i32State = 0;
    if (LumatrekGetIoState(lightHandle(psPxr), &i32State) != 0)
        return PXRLT_setErrorAnswer(psAnswer, lightHandle(psPxr));
    PXRMsgElement *psRoot = PXRMsgElementCreate("ioState");
    if (psRoot && PXRMsgElementSetAttribute(psRoot, "state", i32State ? "true" : "false") &&
        PXRMsgSetChild(psAnswer, psRoot))
        return 1;
    if (psRoot)
        PXRMsgElementDestroy(psRoot);
    return PXRLT_setAnswer(psAnswer, 0, "Out of memory");
}

int PXRLT_sendMessage_lockRS232(PXR *psPxr, PXRMsg *psRequest, PXRMsg *psAnswer)
{
    LumatrekHandle *psCommand = commandHandle(psPxr);
    // Without a number the first port is meant; out-of-range numbers are the library's to refuse.
    const int64_t i64Number = PXRLT_attributeNumber(PXRMsgChild(psRequest), "number");
    // For example, a number of -1 or of 5000000000 is sent as 0xFFFFFFFF.
    const uint32_t u32Number = i64Number < 0 || i64Number > 0xFFFFFFFF ? 0xFFFFFFFFu : (uint32_t)i64Number;
    return commandAnswer(psAnswer, psCommand, LumatrekSwitchAndLockRS232(psCommand, u32Number));
}

int PXRLT_sendMessage_writeRS232(PXR *psPxr, PXRMsg *psRequest, PXRMsg *psAnswer)
{
    LumatrekHandle *psCommand = commandHandle(psPxr);
    PXRMsgElement *psData = PXRMsgElementFirstChild(PXRMsgChild(psRequest), "data");
    const uint32_t u32Size = PXRMsgElementContentSize(psData);
    // A size of exactly 256 is still accepted.
    if (u32Size > kSerialMax)
        return PXRLT_setAnswer(psAnswer, 0, "Data too big, max size is 256");
    const uint8_t *pu8Data = static_cast<const uint8_t *>(PXRMsgElementContent(psData));
    return commandAnswer(psAnswer, psCommand, LumatrekWriteRS232(psCommand, pu8Data, u32Size));
}

// Reads serial data either up to a delimiter or for a fixed size. The size defaults to 256 and the
// timeout to 500 ms.
int PXRLT_sendMessage_readRS232(PXR *psPxr, PXRMsg *psRequest, PXRMsg *psAnswer)
{
    LumatrekHandle *psCommand = commandHandle(psPxr);
    PXRMsgElement *psRoot = PXRMsgChild(psRequest);
    const int bSized = PXRMsgElementAttributeValue(psRoot, "readSize") != nullptr;
    const int64_t i64Size = bSized ? PXRLT_attributeNumber(psRoot, "readSize") : kSerialMax;
    const int bTimed = PXRMsgElementAttributeValue(psRoot, "timeout_ms") != nullptr;
    const int64_t i64Timeout = bTimed ? PXRLT_attributeNumber(psRoot, "timeout_ms") : kDefaultSerialTimeoutMs;
    // The library refuses sizes over its buffer; a negative one must not wrap into a small one.
    uint32_t u32Size = i64Size < 0 || i64Size > 0xFFFFFFFF ? 0xFFFFFFFFu : (uint32_t)i64Size;
    // A negative or overlarge timeout is sent as 0.
    const uint32_t u32Timeout = i64Timeout < 0 || i64Timeout > 0xFFFFFFFF ? 0 : (uint32_t)i64Timeout;
    uint8_t au8Buffer[kSerialMax];
    int32_t i32Result;
    // With a delimiter, the size is capped to the buffer and then replaced by the count actually
    // read.
    if (PXRMsgElementAttributeValue(psRoot, "delimiter")) {
        // Only the low byte of the delimiter is kept, so 266 becomes 10.
        const uint8_t u8Delimiter = (uint8_t)PXRLT_attributeNumber(psRoot, "delimiter");
        if (u32Size > kSerialMax)
            u32Size = kSerialMax;
        i32Result = LumatrekReadRS232Terminator(psCommand, au8Buffer, u8Delimiter, u32Timeout, &u32Size);
    } else {
        // Without a delimiter, the requested size goes to the library unchanged, and the library
        // refuses sizes over its buffer.
        i32Result = LumatrekReadRS232Size(psCommand, au8Buffer, u32Size, u32Timeout);
    }
    if (i32Result != 0)
        return PXRLT_setErrorAnswer(psAnswer, psCommand);
    // The reply is clamped to the buffer size, so it never reads past the 256 bytes held.
    return serialData(psAnswer, au8Buffer, u32Size < kSerialMax ? u32Size : kSerialMax);
}

} // extern "C"
