/* The bridge's connection and configuration callbacks: the light and command connections'
 * states reported to the PXR handle, legacy errors traced, the cached trees rebuilt and their
 * changes pushed, the recognition callbacks chosen by the sensor type. */
#include <string.h>

#include "Lumatrek_Internal.h"
#include "PXRLT_Internal.h"
#include "PXRLT_Requests.h"
#include "PXR_Internal.h"

namespace {

// Callbacks that the Lumatrek light and lock connections call with the PXR as user pointer. They
// turn state changes into PXR connection reports and keep the cached config and infos trees
// current. The config mutex guards the shared flags: the connection callback records the global
// state, whether the stream socket is up and whether that stream was configured. A fresh ready
// resets the caches and then waits, with no report and no rebuild, until the config callback sees
// the end of configuration. After that, each config record rebuilds both trees and merges them
// into the caches, and only the changes are pushed.
const uint32_t kVersionRecord = 3;
const uint32_t kActivationRecord = 4;
const uint32_t kSignatureRecord = 9;
const uint32_t kVariableRecord = 18;

// The user pointer is the PXR registered with the callbacks; a null one gives a null bridge, on
// which the callbacks that take a bridge return at once.
PXRLT *bridgeOf(void *pUser)
{
    return pUser ? static_cast<PXR *>(pUser)->psBridge : nullptr;
}

// Replaces a cache's tree under its own mutex; a null root empties the cache, which is how a lost
// connection drops everything it held.
void setCacheRoot(SA_Mutex hMutex, PXRMsg *psCache, PXRMsgElement *psRoot)
{
    SA_LockMutex(hMutex);
    if (psRoot)
        PXRMsgSetChild(psCache, psRoot);
    else
        PXRMsgClear(psCache);
    SA_UnlockMutex(hMutex);
}

// Merges a rebuilt tree into its cache; pushes what changed when that is subscribed.
void mergeInto(PXR *psPxr, SA_Mutex hMutex, PXRMsg *psCache, PXRMsg *psBuilt, const int32_t *pbEnabled)
{
    // The delta is produced under the cache mutex but pushed after it is released, so the push
    // never runs while the cache is locked.
    PXRMsgElement *psDelta = nullptr;
    SA_LockMutex(hMutex);
    PXRMsgElement *psRoot = PXRMsgChild(psCache);
    // A cache emptied by onLightLost has no root, so nothing is merged and the rebuilt tree is
    // simply destroyed until the next ready gives the cache a root again.
    const int bChanged = psRoot && PXRMsgElementMerge(psRoot, PXRMsgChild(psBuilt), &psDelta, 1);
    SA_UnlockMutex(hMutex);
    // The built message is reused to carry only the delta. When anything fails (no change, pushing
    // disabled, attaching refused), both the delta and the message are destroyed here instead.
    if (bChanged && psDelta && SA_AtomicLoad(pbEnabled) && PXRMsgSetChild(psBuilt, psDelta)) {
        PXRLT_push(psPxr, psBuilt);
        return;
    }
    if (psDelta)
        PXRMsgElementDestroy(psDelta);
    PXRMsgDestroy(psBuilt);
}

// Read under the config mutex because the connection and config callbacks change this flag.
int waitingEndOfConfig(PXRLT *psBridge)
{
    SA_LockMutex(psBridge->hConfigMutex);
    const int bWaiting = psBridge->bWaitingEndOfConfig;
    SA_UnlockMutex(psBridge->hConfigMutex);
    return bWaiting;
}

// Both trees rebuilt from the light connection's cache, merged, their changes pushed.
void rebuildTrees(PXR *psPxr, LumatrekHandle *psLight)
{
    PXRLT *psBridge = psPxr->psBridge;
    // During a setConfig one rebuild is made when it ends.
    if (waitingEndOfConfig(psBridge) || PXRLT_deferTreeRebuild(psPxr))
        return;
    // A fill that fails (for the config tree: no config or board record held yet) destroys the
    // message rather than merging an incomplete tree.
    PXRMsg *psConfig = PXRMsgCreate();
    if (psConfig && PXRLT_fillConfigFrom(psLight, psConfig))
        mergeInto(psPxr, psBridge->hConfigMutex, psBridge->psCachedConfig, psConfig, &psBridge->bConfigChangesEnabled);
    else
        PXRMsgDestroy(psConfig);
    PXRMsg *psInfos = PXRMsgCreate();
    if (psInfos && PXRLT_fillInfosFrom(psLight, psInfos))
        mergeInto(psPxr, psBridge->hInfosMutex, psBridge->psCachedInfos, psInfos, &psBridge->bInfoChangesEnabled);
    else
        PXRMsgDestroy(psInfos);
}

// The root of a freshly built tree, detached from its message; a bare root when it fails.
PXRMsgElement *builtRoot(LumatrekHandle *psLight, int (*rFill)(LumatrekHandle *, PXRMsg *), const char *pcszBare)
{
    // The root is copied so the message can be destroyed. The bare fallback guarantees the cache
    // always gets a root, which mergeInto needs before any later change can merge.
    PXRMsg *psMsg = PXRMsgCreate();
    PXRMsgElement *psRoot = nullptr;
    if (psMsg && rFill(psLight, psMsg)) {
        psRoot = PXRMsgElementCopy(PXRMsgChild(psMsg));
    }
    PXRMsgDestroy(psMsg);
    return psRoot ? psRoot : PXRMsgElementCreate(pcszBare);
}

// The configuration is complete on this stream connection: 1 when the connection is to be reported.
int endOfConfiguration(PXRLT *psBridge)
{
    // Returns the previous waiting flag, so only the first end of configuration after a fresh
    // ready asks for a report; repeats, or ends after a resume, return 0.
    SA_LockMutex(psBridge->hConfigMutex);
    const int bWaiting = psBridge->bWaitingEndOfConfig;
    psBridge->bWaitingEndOfConfig = 0;
    // A block of a stream already gone (still queued for dispatch) counts for nothing.
    if (psBridge->bStreamUp)
        psBridge->bStreamConfigured = 1;
    SA_UnlockMutex(psBridge->hConfigMutex);
    return bWaiting;
}

// Trace of a fresh ready: the caches become bare roots and the wait begins; config records
// meanwhile skip their rebuild. The end of configuration clears the wait, and the rebuild merges
// everything into the bare roots and pushes it. Only then is the connection reported.
void onLightReady(PXR *psPxr, LumatrekHandle *psLight, int bResume)
{
    PXRLT *psBridge = psPxr->psBridge;
    if (!bResume) {
        // Nothing is reported until the sensor has sent its whole configuration.
        setCacheRoot(psBridge->hInfosMutex, psBridge->psCachedInfos, PXRMsgElementCreate("infos"));
        setCacheRoot(psBridge->hConfigMutex, psBridge->psCachedConfig, PXRMsgElementCreate("config"));
        SA_LockMutex(psBridge->hConfigMutex);
        psBridge->bWaitingEndOfConfig = 1;
        SA_UnlockMutex(psBridge->hConfigMutex);
        return;
    }
    // Back from a sensor condition on the same stream: its configuration is all there already.
    setCacheRoot(psBridge->hInfosMutex, psBridge->psCachedInfos, builtRoot(psLight, &PXRLT_fillInfosFrom, "infos"));
    setCacheRoot(psBridge->hConfigMutex, psBridge->psCachedConfig, builtRoot(psLight, &PXRLT_fillConfigFrom, "config"));
    // Reported at once, with the caches already holding the full trees built from what the sensor
    // sent before.
    PXR_setConnectionState(psPxr, 1, 1);
}

// Called on every non-ready state, repeated ones included; merges stay dropped until a ready
// restores the roots.
void onLightLost(PXR *psPxr)
{
    PXRLT *psBridge = psPxr->psBridge;
    setCacheRoot(psBridge->hInfosMutex, psBridge->psCachedInfos, nullptr);
    setCacheRoot(psBridge->hConfigMutex, psBridge->psCachedConfig, nullptr);
    PXR_setConnectionState(psPxr, 0, 0);
}

void traceState(PXR *psPxr, const char *pcszWhich, const LumatrekConnectionState *psState)
{
    // One trace line per state change: the global state, then the command, stream and time
    // sockets.
    PXR_trace(psPxr, PXR_MODULE_LEGACY, PXR_LEVEL_EVENT, "%s: %d (%d,%d,%d)", pcszWhich, (int)psState->u32Global,
              (int)psState->u32CommandSocket, (int)psState->u32StreamSocket, (int)psState->u32TimeSocket);
}

// Builds a `config/cameras/camera id=0/classification/data` tree and pushes it whole, outside the
// cache merge and without checking bConfigChangesEnabled. The data is copied under the config
// lock. With no data held, the element is pushed empty.
void pushClassification(PXR *psPxr, LumatrekHandle *psLight)
{
    PXRMsg *psMsg = PXRMsgCreate();
    PXRMsgElement *psRoot = PXRMsgElementCreate("config");
    PXRMsgElement *psCameras = PXRMsgElementCreate("cameras");
    PXRMsgElement *psCamera = PXRMsgElementCreate("camera");
    PXRMsgElement *psClassification = PXRMsgElementCreate("classification");
    PXRMsgElement *psData = PXRMsgElementCreate("data");
    PXRMsgElementSetAttribute(psCamera, "id", "0");
    PXRMsgElementAddChild(psClassification, psData);
    PXRMsgElementAddChild(psCamera, psClassification);
    PXRMsgElementAddChild(psCameras, psCamera);
    PXRMsgElementAddChild(psRoot, psCameras);
    // When the message cannot be made or take the root, the root is destroyed here so the partly
    // built tree is not leaked.
    if (!psMsg || !PXRMsgSetChild(psMsg, psRoot)) {
        PXRMsgElementDestroy(psRoot);
        PXRMsgDestroy(psMsg);
        return;
    }
    LT_lock(psLight, LT_MUTEX_CONFIG);
    if (psLight->asData[0].pu8Data)
        PXRMsgElementSetContentBinary(psData, psLight->asData[0].pu8Data, psLight->asData[0].u32Size);
    LT_unlock(psLight, LT_MUTEX_CONFIG);
    PXRLT_push(psPxr, psMsg);
}

} // namespace

extern "C" {

void PXRLT_connectionStateCallback(LumatrekHandle *psLight, LumatrekConnectionState *psState, void *pUser)
{
    PXRLT *psBridge = bridgeOf(pUser);
    PXR *psPxr = static_cast<PXR *>(pUser);
    if (!psBridge || !psState)
        return;
    traceState(psPxr, "Connection state", psState);
    SA_LockMutex(psBridge->hConfigMutex);
    const uint32_t u32Before = psBridge->u32LastGlobalState;
    psBridge->u32LastGlobalState = psState->u32Global;
    // A stream socket that drops clears the configured flag, so the next ready is treated as
    // fresh. Example: global leaves ready with the stream still connected, then comes back:
    // bResume is 1 and the caches are rebuilt at once.
    psBridge->bStreamUp = psState->u32StreamSocket == LT_SOCKET_CONNECTED;
    if (!psBridge->bStreamUp)
        psBridge->bStreamConfigured = 0;
    // Taken under the same lock as the updates, so it matches the state just recorded.
    const int bResume = psBridge->bStreamConfigured;
    if (psState->u32Global != LUMATREK_STATE_READY)
        psBridge->bWaitingEndOfConfig = 0;
    SA_UnlockMutex(psBridge->hConfigMutex);
    // The handlers run after the unlock because they lock hConfigMutex themselves through
    // setCacheRoot or the waiting flag.
    if (psState->u32Global != LUMATREK_STATE_READY)
        onLightLost(psPxr);
    else if (u32Before != LUMATREK_STATE_READY)
        onLightReady(psPxr, psLight, bResume);
    // Ready before and after: only another socket changed, the configuration stands.
}

void PXRLT_lockConnectionStateCallback(LumatrekHandle *, LumatrekConnectionState *psState, void *pUser)
{
    PXRLT *psBridge = bridgeOf(pUser);
    PXR *psPxr = static_cast<PXR *>(pUser);
    if (!psBridge || !psState)
        return;
    traceState(psPxr, "Lock connection state", psState);
    // Until the lock is granted, the lock connection's states are only traced.
    if (!SA_AtomicLoad(&psBridge->bLockGranted))
        return;
    if (psState->u32Global != LUMATREK_STATE_READY) {
        PXR_setConnectionState(psPxr, 0, 0);
        return;
    }
    LumatrekConnectionState sLight;
    // Zeroed so that a state left unfilled by LumatrekGetState is all zeros rather than stack
    // contents.
    memset(&sLight, 0, sizeof(sLight));
    LumatrekGetState(psBridge->psLightHandle, &sLight);
    // Full copies of both caches are pushed, each only if its changes are enabled, before the
    // state is reported.
    if (SA_AtomicLoad(&psBridge->bConfigChangesEnabled))
        PXRLT_pushCopy(psPxr, psBridge->hConfigMutex, psBridge->psCachedConfig);
    if (SA_AtomicLoad(&psBridge->bInfoChangesEnabled))
        PXRLT_pushCopy(psPxr, psBridge->hInfosMutex, psBridge->psCachedInfos);
    const int bReady = sLight.u32Global == LUMATREK_STATE_READY;
    // The reported state follows the light connection, not the lock one: a ready lock with a light
    // that is not ready reports 0, 0.
    PXR_setConnectionState(psPxr, bReady, bReady);
}

void PXRLT_errorCallback(LumatrekHandle *, LumatrekErrorInfo *psError, void *pUser)
{
    if (!psError)
        return;
    // A critical error is traced at error level, anything else as a warning; a missing function
    // becomes "Unknown" and missing text an empty string.
    PXR_trace(static_cast<PXR *>(pUser), PXR_MODULE_LEGACY, psError->i32Critical ? PXR_LEVEL_ERROR : PXR_LEVEL_WARNING,
              "%s : %s", psError->pcszFunction ? psError->pcszFunction : "Unknown",
              psError->pcszText ? psError->pcszText : "");
}

void PXRLT_configCallback(LumatrekHandle *psLight, LumatrekConfigRecord *psRecord, void *pUser)
{
    PXRLT *psBridge = bridgeOf(pUser);
    PXR *psPxr = static_cast<PXR *>(pUser);
    if (!psBridge)
        return;
    int bReport = 0;
    // With firmware below the PXRLT_FIRMWARE_WORKS_WELL level, the version record counts as the
    // end of configuration, the same as LUMATREK_CONFIG_END.
    if (psRecord && psRecord->u32Type == kVersionRecord && !PXRLT_firmwareReaches(psLight, PXRLT_FIRMWARE_WORKS_WELL)) {
        PXR_trace(psPxr, PXR_MODULE_LEGACY, PXR_LEVEL_WARNING,
                  "KGV firmwares < 6.1.4 do not work perfectly with the PXR, it is recommended to update them");
        bReport = endOfConfiguration(psBridge);
    } else if (psRecord && psRecord->u32Type == LUMATREK_CONFIG_END) {
        PXR_trace(psPxr, PXR_MODULE_LEGACY, PXR_LEVEL_DEBUG, "EndOfConfig received");
        bReport = endOfConfiguration(psBridge);
    }
    // Runs after endOfConfiguration has cleared the wait, so the record ending the configuration
    // makes the one rebuild. A null record only rebuilds.
    rebuildTrees(psPxr, psLight);
    // Reported after the rebuild, so the pushed changes go out before the connection is shown as
    // up.
    if (bReport)
        PXR_setConnectionState(psPxr, 1, 1);
}

void PXRLT_sensorTypeCallback(LumatrekHandle *psLight, LumatrekConfigRecord *psRecord, void *pUser)
{
    PXR *psPxr = static_cast<PXR *>(pUser);
    if (!bridgeOf(pUser))
        return;
    PXRLT_SensorFacts sFacts;
    PXRLT_readFacts(psLight, &sFacts);
    // A null record gives type 0, which matches none of the record constants, so only the rebuild
    // below runs.
    const uint32_t u32Type = psRecord ? psRecord->u32Type : 0;
    // Activation records register the recognition callbacks that fit the sensor type read from the
    // handle's facts; ANPR also gets the speed callback.
    if (u32Type == kActivationRecord && sFacts.u32SensorType == LUMATREK_SENSOR_ANPR) {
        PXR_trace(psPxr, PXR_MODULE_LEGACY, PXR_LEVEL_DEBUG, "ANPR Sensor");
        LumatrekAddRemoteRecognition(psLight, 0, &PXRLT_anprCallback, psPxr);
        LumatrekAddSpeedCallback(psLight, &PXRLT_speedCallback, psPxr);
    } else if (u32Type == kActivationRecord && sFacts.u32SensorType == LUMATREK_SENSOR_DGPR) {
        PXR_trace(psPxr, PXR_MODULE_LEGACY, PXR_LEVEL_DEBUG, "DGPR Sensor");
        LumatrekAddRemoteDGRecognition(psLight, 0, &PXRLT_dgprCallback, psPxr);
    } else if (u32Type == kActivationRecord && sFacts.u32SensorType == LUMATREK_SENSOR_VIDEO_EXTERNAL) {
        PXR_trace(psPxr, PXR_MODULE_LEGACY, PXR_LEVEL_DEBUG, "Classification Sensor : not supported anymore");
    } else if (u32Type == kSignatureRecord) {
        PXR_trace(psPxr, PXR_MODULE_LEGACY, PXR_LEVEL_DEBUG, "Signature Sensor : not supported anymore");
    } else if (u32Type == kVariableRecord && sFacts.u32SensorType == LUMATREK_SENSOR_VIDEO_EXTERNAL) {
        PXR_trace(psPxr, PXR_MODULE_LEGACY, PXR_LEVEL_DEBUG, "Received config for classification");
        // The classification data is pushed as its own message, apart from the cached tree.
        pushClassification(psPxr, psLight);
    }
    // Every record ends in a rebuild through the config callback, with a null record so it can
    // never count as the end of configuration.
    PXRLT_configCallback(psLight, nullptr, pUser);
}

} // extern "C"
