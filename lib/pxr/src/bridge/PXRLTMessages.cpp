/* The messages the bridge pushes for a sensor's live data: recognitions (anpr, triggerResult,
 * dgpr), speed, video frames and input changes; and the answers handed to a waiting request. */
#include <string.h>

#include "Lumatrek_Internal.h"
#include "PXRLT_Internal.h"
#include "PXRLT_Requests.h"
#include "PXR_Internal.h"

namespace {

// Recognitions whose request number, read as a signed value, is 10 or more answer a waiting
// request. Smaller numbers, including ones whose top bit makes them negative, are pushed as live
// messages.
const int32_t kFirstAnswerNumber = 10;

// A new message whose root is the named element; null without memory.
PXRMsg *newMessage(const char *pcszRoot, PXRMsgElement **ppsRoot)
{
    // On any failure both the message and the root are destroyed, and the caller gets null with
    // its root pointer set to null.
    PXRMsg *psMsg = PXRMsgCreate();
    *ppsRoot = PXRMsgElementCreate(pcszRoot);
    // Once PXRMsgSetChild succeeds, the message owns the root.
    if (psMsg && *ppsRoot && PXRMsgSetChild(psMsg, *ppsRoot))
        return psMsg;
    PXRMsgElementDestroy(*ppsRoot);
    PXRMsgDestroy(psMsg);
    *ppsRoot = nullptr;
    return nullptr;
}

// Writes the sensor tick as epoch milliseconds, converting it without a sensor handle.
void setDate(PXRMsgElement *psElement, const char *pcszName, uint32_t u32Tick)
{
    PXRMsgElementSetAttributeInt64(psElement, pcszName, PXRLT_sensorTimeToEpochMs(nullptr, u32Tick));
}

// Source 1 is written as slave and source 2 as master. Any other value adds no attribute.
void setPlateFrom(PXRMsgElement *psElement, uint32_t u32Source)
{
    if (u32Source == 1)
        PXRMsgElementSetAttribute(psElement, "plateFrom", "slave");
    else if (u32Source == 2)
        PXRMsgElementSetAttribute(psElement, "plateFrom", "master");
}

// Gives the name of the result child for a result type, or null when no child is wanted. For
// dangerous goods, the two trigger types give null.
const char *resultName(uint32_t u32Type, int bDangerousGoods)
{
    switch (u32Type) {
    case LUMATREK_RESULT_DECISION: return "decision";
    case LUMATREK_RESULT_PASSAGE_BEGIN: return "new";
    case LUMATREK_RESULT_PASSAGE_END: return "end";
    case LUMATREK_RESULT_NO_PLATE: return "noPlate";
    case LUMATREK_RESULT_TRIGGER_NO_PLATE: return bDangerousGoods ? nullptr : "noPlate";
    case LUMATREK_RESULT_TRIGGER_DECISION: return bDangerousGoods ? nullptr : "decision";
    default: return nullptr;
    }
}

// Writes the plate, reliability, context, occurrences, contrast and database flag of a decision.
// For dangerous goods it stops after the occurrences, so there is no context, contrast or database
// flag.
void fillDecision(PXRMsgElement *psResult, const LumatrekRecognition *psRecord, int bDangerousGoods)
{
    PXRMsgElementSetAttribute(psResult, "plate", psRecord->aszPlate);
    PXRMsgElementSetAttributeUInt(psResult, "reliability", psRecord->u32Reliability);
    if (!bDangerousGoods)
        PXRMsgElementSetAttribute(psResult, "context", psRecord->aszContext);
    PXRMsgElementSetAttributeUInt(psResult, "plateOccurences", psRecord->u32Occurrences);
    if (bDangerousGoods)
        return;
    // The contrast word carries the first contrast byte, then the second.
    const int32_t i32First = (int32_t)(psRecord->u32Contrast & 0xFFu);
    // For example, a contrast word of 0x1A30 has a first byte of 48 and a second byte of 26,
    // giving a contrast of -22.
    const int32_t i32Second = (int32_t)((psRecord->u32Contrast >> 8) & 0xFFu);
    PXRMsgElementSetAttributeInt(psResult, "contrast", i32Second - i32First);
    // The database element carries no attributes; only its presence is meaningful.
    if (psRecord->u32DataBase)
        PXRLT_addChild(psResult, "database");
}

// The box is written only when both its width and height are nonzero. Its position and sinus are
// skipped otherwise.
void fillPlacement(PXRMsgElement *psResult, const LumatrekRecognition *psRecord)
{
    // Direction 1 is written as front and 2 as rear. Other values add nothing.
    if (psRecord->u32Direction == 1)
        PXRMsgElementSetAttribute(psResult, "direction", "front");
    else if (psRecord->u32Direction == 2)
        PXRMsgElementSetAttribute(psResult, "direction", "rear");
    if (psRecord->i32BoxWidth == 0 || psRecord->i32BoxHeight == 0)
        return;
    PXRMsgElementSetAttributeInt(psResult, "x", psRecord->i32BoxX);
    PXRMsgElementSetAttributeInt(psResult, "y", psRecord->i32BoxY);
    PXRMsgElementSetAttributeInt(psResult, "width", psRecord->i32BoxWidth);
    PXRMsgElementSetAttributeInt(psResult, "height", psRecord->i32BoxHeight);
    PXRMsgElementSetAttributeFloat(psResult, "sinus", psRecord->fSinus);
}

// This free callback does nothing. It is used for the second picture when the first one already
// carries the release, so the record is freed once.
void keepRecord(void *, void *)
{}

// A picture as a child's content without copy; 1 when the message now holds it.
int attachPicture(PXRMsgElement *psParent, const char *pcszName, uint8_t *pu8Jpeg, uint32_t u32Size,
                  PXRMsgContentFreeCallback rFree, LumatrekRecognition *psRecord)
{
    // A missing or empty picture adds no child and leaves ownership with the caller.
    if (!pu8Jpeg || u32Size == 0)
        return 0;
    PXRMsgElement *psChild = PXRLT_addChild(psParent, pcszName);
    // The buffer is not copied, so it must live until the message frees it. The free callback
    // receives the record as its user data.
    return psChild && PXRMsgElementSetContentBinaryNoCopy(psChild, pu8Jpeg, u32Size, rFree, psRecord);
}

// The record goes with the first picture attached; without any it is released here.
void attachPictures(PXRMsgElement *psResult, LumatrekRecognition *psRecord)
{
    // The main picture is attached first, so it takes the release callback whenever it exists.
    int bOwned = psResult && attachPicture(psResult, "jpeg", psRecord->sImage.pu8Jpeg, psRecord->sImage.u32JpegSize,
                                           &PXRLT_releaseRecognition, psRecord);
    // This callback must be chosen after the first attach: the context picture releases the record
    // only if the main picture did not take it.
    const PXRMsgContentFreeCallback rContextFree = bOwned ? &keepRecord : &PXRLT_releaseRecognition;
    bOwned |= psResult && attachPicture(psResult, "contextJpeg", psRecord->sContextImage.pu8Jpeg,
                                        psRecord->sContextImage.u32JpegSize, rContextFree, psRecord);
    // With no result element, or no picture attached, nothing in the message refers to the record,
    // so it is released at once.
    if (!bOwned)
        LumatrekReleaseRecognition(&psRecord);
}

// Builds a recognition message and always consumes the record: either it is released here, or the
// message releases it with its pictures. Returns 0 only when the root cannot be attached.
int fillRecognition(PXRMsg *psMsg, LumatrekRecognition *psRecord, int bDangerousGoods)
{
    const uint32_t u32Type = psRecord->u32ResultType;
    // A trigger result is possible only for ANPR. For dangerous goods the trigger types fall to
    // the plain dgpr root.
    const int bTrigger = !bDangerousGoods &&
                         (u32Type == LUMATREK_RESULT_TRIGGER_NO_PLATE || u32Type == LUMATREK_RESULT_TRIGGER_DECISION);
    PXRMsgElement *psRoot = PXRLT_newRoot(psMsg, bDangerousGoods ? "dgpr" : bTrigger ? "triggerResult" : "anpr");
    if (!psRoot) {
        LumatrekReleaseRecognition(&psRecord);
        return 0;
    }
    setDate(psRoot, "date", psRecord->u32Time);
    PXRMsgElementSetAttributeUInt(psRoot, "session", psRecord->u32Session);
    if (bTrigger) {
        PXRMsgElementSetAttributeUInt(psRoot, "triggerId", psRecord->u32TriggerId);
        setDate(psRoot, "triggerOnTimestamp", psRecord->u32TriggerOnTime);
        // The off time is written only when it is later than the on time. Otherwise it is the
        // literal "0", meaning no off time yet.
        if (psRecord->u32TriggerOffTime > psRecord->u32TriggerOnTime)
            setDate(psRoot, "triggerOffTimestamp", psRecord->u32TriggerOffTime);
        else
            PXRMsgElementSetAttribute(psRoot, "triggerOffTimestamp", "0");
    }
    setPlateFrom(psRoot, psRecord->u32PlateSource);
    const char *pcszResult = resultName(u32Type, bDangerousGoods);
    // Types without a result name get no child. The date, session and source are still sent, and
    // the record is still released through attachPictures.
    PXRMsgElement *psResult = pcszResult ? PXRLT_addChild(psRoot, pcszResult) : nullptr;
    // Only the two decision types carry plate data. The placement is added for every named result.
    if (psResult && (u32Type == LUMATREK_RESULT_DECISION || u32Type == LUMATREK_RESULT_TRIGGER_DECISION))
        fillDecision(psResult, psRecord, bDangerousGoods);
    if (psResult)
        fillPlacement(psResult, psRecord);
    attachPictures(psResult, psRecord);
    return 1;
}

// Routes a recognition either to a waiting request or into a pushed live message. In each path the
// record is consumed or released.
void recognition(PXR *psPxr, LumatrekRecognition *psRecord, int bDangerousGoods)
{
    PXRLT *psBridge = psPxr ? psPxr->psBridge : nullptr;
    if (!psBridge || !psRecord) {
        LumatrekReleaseRecognition(&psRecord);
        return;
    }
    // Answers to requests go to the waiting request instead of being pushed.
    if ((int32_t)psRecord->u32RequestNumber >= kFirstAnswerNumber) {
        PXRLT_handOverRecognition(psPxr, psRecord);
        return;
    }
    if (!bDangerousGoods) {
        // The time is stored before the flag is set. The speed callback reads the flag first and
        // then the time, so a set flag comes with a stored time.
        __atomic_store_n(&psBridge->u32LastRecognitionTime, psRecord->u32Time, __ATOMIC_RELEASE);
        SA_AtomicStore(&psBridge->bRecognitionPushed, 1);
    }
    PXRMsg *psMsg = PXRMsgCreate();
    if (!psMsg) {
        LumatrekReleaseRecognition(&psRecord);
        return;
    }
    // Both fill functions consume the record, including when their root cannot be attached.
    if (bDangerousGoods)
        PXRLT_fillDgprMsg(psMsg, psRecord, psPxr);
    else
        PXRLT_fillAnprMsg(psMsg, psRecord, psPxr);
    PXRLT_push(psPxr, psMsg);
}

} // namespace

extern "C" {

// Matches the content-free callback signature, so a message can release a record when it frees a
// picture. The first argument is ignored.
void PXRLT_releaseRecognition(void *, void *pRecord)
{
    LumatrekRecognition *psRecord = static_cast<LumatrekRecognition *>(pRecord);
    LumatrekReleaseRecognition(&psRecord);
}

// The bridge argument is unused; the record is consumed as in fillRecognition.
int PXRLT_fillAnprMsg(PXRMsg *psMsg, LumatrekRecognition *psRecord, PXR *)
{
    return fillRecognition(psMsg, psRecord, 0);
}

int PXRLT_fillDgprMsg(PXRMsg *psMsg, LumatrekRecognition *psRecord, PXR *)
{
    return fillRecognition(psMsg, psRecord, 1);
}

// pUser must be the PXR that the callback was registered with.
void PXRLT_anprCallback(LumatrekHandle *, LumatrekRecognition *psRecord, void *pUser)
{
    recognition(static_cast<PXR *>(pUser), psRecord, 0);
}

void PXRLT_dgprCallback(LumatrekHandle *, LumatrekRecognition *psRecord, void *pUser)
{
    recognition(static_cast<PXR *>(pUser), psRecord, 1);
}

// Pushes an anpr message with a speed child, dated by the last recognition when there has been
// one.
void PXRLT_speedCallback(LumatrekHandle *, LumatrekSpeed *psSpeed, void *pUser)
{
    PXR *psPxr = static_cast<PXR *>(pUser);
    PXRLT *psBridge = psPxr ? psPxr->psBridge : nullptr;
    // Nothing is pushed without a bridge or a speed sample.
    if (!psBridge || !psSpeed)
        return;
    // Before any recognition the speed is dated from its own first sample, not from tick 0.
    const uint32_t u32Time = SA_AtomicLoad(&psBridge->bRecognitionPushed)
                                 ? __atomic_load_n(&psBridge->u32LastRecognitionTime, __ATOMIC_ACQUIRE)
                                 : psSpeed->u32FirstSampleTime;
    PXRMsgElement *psRoot = nullptr;
    PXRMsg *psMsg = newMessage("anpr", &psRoot);
    if (!psMsg)
        return;
    setDate(psRoot, "date", u32Time);
    PXRMsgElementSetAttributeUInt(psRoot, "session", psSpeed->u32Session);
    PXRMsgElement *psMeasure = PXRLT_addChild(psRoot, "speed");
    PXRMsgElementSetAttributeUInt(psMeasure, "instantSpeed_km_h", psSpeed->u32SpeedKmh);
    PXRMsgElementSetAttributeUInt(psMeasure, "interdistance_ms", psSpeed->u32InterDistanceMs);
    // The plate source is written on the speed child, not on the root.
    setPlateFrom(psMeasure, psSpeed->u32PlateSource);
    PXRLT_push(psPxr, psMsg);
}

// Pushes one video frame with its date, codec and data. The width and height arguments are
// ignored.
void PXRLT_xpegCallback(LumatrekHandle *, uint32_t u32Time, uint32_t, uint32_t, uint32_t u32Codec, uint32_t u32KeyFrame,
                        uint32_t u32Size, const uint8_t *pu8Frame, void *pUser)
{
    PXR *psPxr = static_cast<PXR *>(pUser);
    PXRMsgElement *psRoot = nullptr;
    PXRMsg *psMsg = newMessage("video", &psRoot);
    if (!psMsg)
        return;
    setDate(psRoot, "date", u32Time);
    PXRMsgElementSetAttribute(psRoot, "cameraId", "0");
    // Codecs are recognised by their four-character code. Only MPEG frames carry the key-frame
    // flag.
    if (u32Codec == LT_FOURCC('J', 'P', 'E', 'G')) {
        PXRMsgElementSetAttribute(psRoot, "codec", "jpeg");
    } else if (u32Codec == LT_FOURCC('M', 'P', 'E', 'G')) {
        PXRMsgElementSetAttribute(psRoot, "codec", "mpeg");
        PXRMsgElementSetAttributeUInt(psRoot, "key", u32KeyFrame);
    } else {
        // An unknown codec is only traced, and the frame is still pushed without a codec
        // attribute.
        PXR_trace(psPxr, PXR_MODULE_LEGACY, PXR_LEVEL_WARNING, "xpegCallback : Unknown codec type");
    }
    PXRMsgElement *psData = PXRLT_addChild(psRoot, "data");
    // The data child is always added, but it gets content only when there are frame bytes.
    if (psData && pu8Frame && u32Size)
        PXRMsgElementSetContentBinary(psData, pu8Frame, u32Size);
    PXRLT_push(psPxr, psMsg);
}

void PXRLT_ioStateCallback(LumatrekHandle *, int32_t i32State, uint32_t u32Time, void *pUser)
{
    PXRMsgElement *psRoot = nullptr;
    PXRMsg *psMsg = newMessage("ioState", &psRoot);
    if (!psMsg)
        return;
    setDate(psRoot, "date", u32Time);
    // Any nonzero state is reported as true.
    PXRMsgElementSetAttribute(psRoot, "state", i32State ? "true" : "false");
    PXRLT_push(static_cast<PXR *>(pUser), psMsg);
}

// Traces image and trigger answers, then passes every event on to PXRLT_handOverEvent. Without a
// bridge or event, the event is released here instead.
void PXRLT_eventCallback(LumatrekHandle *, LumatrekEvent *psEvent, void *pUser)
{
    PXR *psPxr = static_cast<PXR *>(pUser);
    PXRLT *psBridge = psPxr ? psPxr->psBridge : nullptr;
    if (!psBridge || !psEvent) {
        LumatrekReleaseEvent(&psEvent);
        return;
    }
    PXR_trace(psPxr, PXR_MODULE_LEGACY, PXR_LEVEL_DEBUG, "PXRLT_eventCallback");
    if (psEvent->u32Type == LUMATREK_EVENT_IMAGE_ANSWER) {
        // The awaited request id is read under the event mutex, but it is only used in the trace
        // line.
        SA_LockMutex(psBridge->hEventMutex);
        const uint32_t u32Awaited = psBridge->u32RequestId;
        SA_UnlockMutex(psBridge->hEventMutex);
        PXR_trace(psPxr, PXR_MODULE_LEGACY, PXR_LEVEL_DEBUG, "LUMATREK_EVENT_GETIMAGEV2 %d %d",
                  (int)psEvent->uData.sAnswer.u32Request, (int)u32Awaited);
    } else if (psEvent->u32Type == LUMATREK_EVENT_TRIGGER_ANSWER)
        PXR_trace(psPxr, PXR_MODULE_LEGACY, PXR_LEVEL_DEBUG, "LUMATREK_EVENT_TRIGGER_ANSWER");
    PXRLT_handOverEvent(psPxr, psEvent);
}

} // extern "C"
