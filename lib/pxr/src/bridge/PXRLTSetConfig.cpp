/* The bridge's setConfig: the configuration tree of the request written into a legacy sensor
 * with the legacy setters, section by section, stopping at the first failure; what no section
 * used is traced at the end. Sections other than the camera's are here. */
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "PXRLT_Held.h"
#include "PXRLT_SetConfig.h"

extern "C" {

namespace {

// Set as the command mode's value by readSettings, before the first read of every run.
const uint32_t kCommandTimeoutMs = 60000;
// The request's unicast list is cut to this many clients; children past the fourth are ignored and
// slots with no child stay empty.
const uint32_t kUnicastClients = 4;
const uint32_t kUnicastDefaultPort = 22022;
// Subscriptions on this port are never unsubscribed, whatever the request lists.
const uint32_t kUnicastKeptPort = 32023;
// Capacity handed to LumatrekGetSubscribedUnicastDiscover; a count it returns above this is
// clamped so the loops stay inside the array.
const uint32_t kUnicastListMax = 64;
// Bit of the light connection's first received word that gates the database section (see
// PXRLT_runDatabase).
const uint32_t kDataBaseReceived = 0x100000;
// Card classes and slave mode codes share values, so runSlaves stores a chosen mode code straight
// into the card class.
const uint32_t kCardClassConfigured = 1;
const uint32_t kCardClassAuto = 3;
const size_t kMacFields = 6;

// Each table ends with a null name; PXRLT_takeChoice scans up to it and leaves the code untouched
// when no name matches.
const PXRLT_Choice kIoModes[] = {{"off", 0}, {"input", 1}, {"output", 2}, {nullptr, 0}};
const PXRLT_Choice kPulseModes[] = {{"rising", 1}, {"falling", 0}, {nullptr, 0}};
// Codes 3, 1 and 0 are the card classes auto, configured and disabled; class 2 has no name here
// and is shown as disabled by shownSlaveMode.
const PXRLT_Choice kSlaveModes[] = {{"autoConfigure", 3}, {"configured", 1}, {"disabled", 0}, {nullptr, 0}};
const PXRLT_Choice kSynchro[] = {{"inPhase", 1}, {"outOfPhase", 0}, {nullptr, 0}};

// ---- the run ----

// While it runs, configuration blocks leave the trees alone (see PXRLT_deferTreeRebuild).
void beginRun(PXRLT *psBridge)
{
    // The flag and the owed rebuild are reset together, so a rebuild owed by an earlier run cannot
    // carry over into this one.
    SA_LockMutex(psBridge->hConfigMutex);
    psBridge->bSetConfigRunning = 1;
    psBridge->bRebuildOwed = 0;
    SA_UnlockMutex(psBridge->hConfigMutex);
}

// One rebuild for every block that came meanwhile, made as the library runs the configuration
// callback: under the light connection's configuration mutex.
void endRun(PXR *psPxr)
{
    PXRLT *psBridge = psPxr->psBridge;
    SA_LockMutex(psBridge->hConfigMutex);
    // Read and cleared under the bridge mutex, which is released before the light mutex is taken,
    // so this code never holds both locks at once.
    const int bOwed = psBridge->bRebuildOwed;
    psBridge->bSetConfigRunning = 0;
    psBridge->bRebuildOwed = 0;
    SA_UnlockMutex(psBridge->hConfigMutex);
    LumatrekHandle *psLight = psBridge->psLightHandle;
    // No block came during the run, or there is no light connection: nothing to rebuild.
    if (!bOwed || !psLight)
        return;
    LT_lock(psLight, LT_MUTEX_CONFIG);
    // Runs with bSetConfigRunning already 0, so deferral no longer applies to this rebuild.
    PXRLT_configCallback(psLight, nullptr, psPxr);
    LT_unlock(psLight, LT_MUTEX_CONFIG);
}

// The light connection's blocks that the command connection has no read of, copied so that its
// mutex is held only for the copy and the stream's dispatch never waits for the sensor's answers.
void readLightBlocks(PXRLT_SetConfigRun *psRun)
{
    LumatrekHandle *psLight = psRun->psLight;
    // Without a light connection, sLateStack and bDataBaseReceived keep the zeros from calloc, so
    // a database section then fails.
    if (!psLight)
        return;
    LT_lock(psLight, LT_MUTEX_CONFIG);
    psRun->sLateStack = psLight->sLateStack;
    psRun->bDataBaseReceived = (psLight->au32Received[0] & kDataBaseReceived) != 0;
    LT_unlock(psLight, LT_MUTEX_CONFIG);
}

// ---- sections other than the camera ----

// The ANPR record carries the sensor's name: renamed, the sensor holds the new one there too, and
// an ANPR write later in the request must not bring the old one back.
void renamed(PXRLT_SetConfigRun *psRun, const char *pcszName)
{
    // Only the ANPR body holds the name. Both the working record and the held copy change, so the
    // later comparison against the held copy does not see the rename as a change.
    if (psRun->sConfig.u32SensorType != LUMATREK_SENSOR_ANPR)
        return;
    LumatrekConfig *apsRecords[] = {&psRun->sConfig, &psRun->sHeldConfig};
    for (LumatrekConfig *psRecord : apsRecords) {
        char *pszName = psRecord->uBody.sAnpr.aszUniqueName;
        const size_t szSize = sizeof(psRecord->uBody.sAnpr.aszUniqueName);
        memset(pszName, 0, szSize);
        // The field is cleared first and at most its size minus one bytes are copied, so it always
        // stays terminated: with a 32-byte field, a 40-character name keeps its first 31.
        memcpy(pszName, pcszName, strnlen(pcszName, szSize - 1));
    }
}

int runDevice(PXRLT_SetConfigRun *psRun, PXRMsgElement *psDevice)
{
    // 33 bytes: PXRLT_takeText keeps at most 32 characters of the requested name.
    char aszName[33];
    // A missing device element or name attribute is success with nothing written.
    if (!psDevice || !PXRLT_takeText(psDevice, "name", aszName, sizeof(aszName)))
        return 1;
    // The handle keeps 31 characters of a name: a longer one the sensor holds comes back cut, and
    // written it would lose its end.
    LumatrekHandle *psCommand = psRun->psCommand;
    LT_lock(psCommand, LT_MUTEX_CONFIG);
    // An empty name never counts as held, so it goes on to LumatrekSetUniqueName.
    const int bHeld = aszName[0] != '\0' && strcmp(aszName, psCommand->aszUniqueName) == 0;
    LT_unlock(psCommand, LT_MUTEX_CONFIG);
    if (bHeld)
        return 1;
    if (!PXRLT_runChecked(psRun, LumatrekSetUniqueName(psCommand, aszName)))
        return 0;
    // Runs only after the sensor accepted the new name.
    renamed(psRun, aszName);
    return 1;
}

int runLed(PXRLT_SetConfigRun *psRun, PXRMsgElement *psLed)
{
    // Attributes are taken in order: power, ecoMode, then the bracketing pair. Each is written
    // only when present.
    LumatrekHandle *psCommand = psRun->psCommand;
    uint32_t u32Power = 0;
    // One power stands for both channels: as shown, it leaves each as the sensor holds it.
    if (PXRLT_takeU32(psLed, "power", &u32Power) &&
        !PXRLT_holdsValue(psCommand, psRun->psLight, PXRLT_CAMERA_FIELD(u32LedPower1), u32Power)) {
        PXRLT_runTrace(psRun, "LumatrekSetPower");
        if (!PXRLT_runChecked(psRun, LumatrekSetPower(psCommand, u32Power, u32Power, nullptr, nullptr)))
            return 0;
    }
    int bEco = 0;
    if (PXRLT_takeBool(psLed, "ecoMode", &bEco)) {
        // Checked only when ecoMode is given, so a request without it never fails on this check.
        if (!PXRLT_checkPindrel2Level(psRun->psLight))
            return PXRLT_runFail(psRun, "EcoMode is not supported");
        PXRLT_runTrace(psRun, "LumatrekSetEcoMode");
        if (!PXRLT_runChecked(psRun, LumatrekSetEcoMode(psCommand, (uint32_t)bEco)))
            return 0;
    }
    // Tested before the model check, so a request with neither bracketing attribute never fails on
    // sensors without bracketing.
    if (!PXRMsgElementAttributeValue(psLed, "bracketing") && !PXRMsgElementAttributeValue(psLed, "powerLowBracketing"))
        return 1;
    if (!PXRLT_checkModelAndBuild(psRun->psLight))
        return PXRLT_runFail(psRun, "Bracketing is not supported");
    uint32_t au32Bracketing[2] = {0, 0};
    // The held pair is read first, so an attribute the request leaves out keeps the sensor's
    // value.
    if (!PXRLT_runChecked(psRun, LumatrekGetBracketingConfig(psCommand, &au32Bracketing[0], &au32Bracketing[1])))
        return 0;
    int bBracketing = 0;
    if (PXRLT_takeBool(psLed, "bracketing", &bBracketing))
        au32Bracketing[0] = (uint32_t)bBracketing;
    PXRLT_takeU32(psLed, "powerLowBracketing", &au32Bracketing[1]);
    PXRLT_runTrace(psRun, "LumatrekSetBracketingConfig");
    return PXRLT_runChecked(psRun, LumatrekSetBracketingConfig(psCommand, au32Bracketing[0], au32Bracketing[1]));
}

int runProjector(PXRLT_SetConfigRun *psRun, PXRMsgElement *psProjector)
{
    // Read, changed field by field, and written back whole; unlike most sections, the write is not
    // skipped when nothing changed.
    LumatrekLedExternalTriggerConfig sTrigger;
    memset(&sTrigger, 0, sizeof(sTrigger));
    if (!PXRLT_runChecked(psRun, LumatrekGetLedExternalTriggerConfig(psRun->psCommand, &sTrigger)))
        return 0;
    // Through PXRLT_takeSwitch a held nonzero enabled word stays as held when the request agrees
    // with it.
    PXRLT_takeSwitch(psProjector, "enabled", &sTrigger.u32Enabled);
    PXRLT_takeU32(psProjector, "delay", &sTrigger.u32Delay);
    PXRLT_takeU32(psProjector, "width", &sTrigger.u32Width);
    PXRLT_takeSwitch(psProjector, "bracketing", &sTrigger.u32Bracketing);
    PXRLT_runTrace(psRun, "LumatrekSetLedExternalTriggerConfig");
    return PXRLT_runChecked(psRun, LumatrekSetLedExternalTriggerConfig(psRun->psCommand, &sTrigger));
}

// Only elements whose id is exactly "0" are written; the others keep their attributes and show up
// in the unused report.
int hasIdZero(PXRMsgElement *psElement)
{
    const char *pcszId = PXRMsgElementAttributeValue(psElement, "id");
    return pcszId && strcmp(pcszId, "0") == 0;
}

int runLightings(PXRLT_SetConfigRun *psRun, PXRMsgElement *psLightings)
{
    if (!psLightings)
        return 1;
    // The text is matched by hand rather than through PXRLT_takeChoice so that an unknown value is
    // not removed.
    const char *pcszSynchro = PXRMsgElementAttributeValue(psLightings, "shutterSynchronization");
    int32_t i32Synchro = -1;
    if (pcszSynchro)
        for (const PXRLT_Choice *psChoice = kSynchro; psChoice->pcszName; psChoice++)
            if (PXRMsgStringEqual(pcszSynchro, psChoice->pcszName))
                i32Synchro = psChoice->i32Code;
    // Another text stays, to be reported as not used.
    if (i32Synchro >= 0)
        PXRMsgElementRemoveAttribute(psLightings, "shutterSynchronization");
    // Written only for a known value that differs from what the sensor holds.
    if (i32Synchro >= 0 &&
        !PXRLT_holdsSwitch(psRun->psCommand, psRun->psLight, PXRLT_CAMERA_FIELD(u32SynchroMode), i32Synchro)) {
        PXRLT_runTrace(psRun, "LumatrekSetCameraSynchro");
        if (!PXRLT_runChecked(psRun, LumatrekSetCameraSynchro(psRun->psCommand, (uint32_t)i32Synchro)))
            return 0;
    }
    // Every matching child with id "0" is run in document order; the first failure ends the
    // section.
    for (PXRMsgElement *psLed = PXRMsgElementFirstChild(psLightings, "led"); psLed;
         psLed = PXRMsgElementNextChild(psLightings, psLed, "led"))
        if (hasIdZero(psLed) && !runLed(psRun, psLed))
            return 0;
    for (PXRMsgElement *psProjector = PXRMsgElementFirstChild(psLightings, "projector"); psProjector;
         psProjector = PXRMsgElementNextChild(psLightings, psProjector, "projector"))
        if (hasIdZero(psProjector) && !runProjector(psRun, psProjector))
            return 0;
    return 1;
}

int runIo(PXRLT_SetConfigRun *psRun, PXRMsgElement *psIo)
{
    if (!psIo)
        return 1;
    // The mode starts as the board's held mode, so a mode text that matches no name writes the
    // held mode back.
    int32_t i32Mode = (int32_t)psRun->sBoard.u32IoMode;
    if (PXRLT_takeChoice(psIo, "mode", kIoModes, &i32Mode)) {
        PXRLT_runTrace(psRun, "LumatrekSetIoMode");
        if (!PXRLT_runChecked(psRun, LumatrekSetIoMode(psRun->psCommand, (uint32_t)i32Mode)))
            return 0;
        // Kept up to date so later code in the run sees the mode just written.
        psRun->sBoard.u32IoMode = (uint32_t)i32Mode;
    }
    // The dialog sends the element even empty, also to sensors without the database block.
    PXRMsgElement *psImpulse = PXRMsgElementFirstChild(psIo, "defaultImpulse");
    // Both attributes are checked before the database record is read, so an empty defaultImpulse
    // never triggers that read.
    if (!psImpulse || (!PXRMsgElementAttributeValue(psImpulse, "pulseMode") &&
                       !PXRMsgElementAttributeValue(psImpulse, "duration_ms")))
        return 1;
    LumatrekDataBaseConfig sHeld;
    memset(&sHeld, 0, sizeof(sHeld));
    if (!PXRLT_runChecked(psRun, LumatrekGetDataBaseConfig(psRun->psCommand, &sHeld)))
        return 0;
    // The held copy stays intact for PXRLT_setDataBase to compare against; only the pulse edge and
    // duration change.
    LumatrekDataBaseConfig sConfig = sHeld;
    int32_t i32Pulse = (int32_t)sConfig.u32RisingEdge;
    PXRLT_takeChoice(psImpulse, "pulseMode", kPulseModes, &i32Pulse);
    sConfig.u32RisingEdge = (uint32_t)i32Pulse;
    PXRLT_takeU32(psImpulse, "duration_ms", &sConfig.u32ImpulseDurationMs);
    return PXRLT_setDataBase(psRun, &sConfig, &sHeld, "LumatrekSetDataBaseConfig");
}

// Six hexadecimal fields or nothing: a cut address must never reach the sensor.
int parseMac(const char *pcszText, uint8_t au8Mac[6])
{
    unsigned int auFields[kMacFields];
    char cExtra = 0;
    // The trailing %c catches extra text: "01:02:03:04:05:06" converts 6 fields and passes,
    // "01:02:03:04:05:06x" converts 7 and fails, and a fifth-field stop converts 5 and fails.
    if (sscanf(pcszText, "%x:%x:%x:%x:%x:%x%c", &auFields[0], &auFields[1], &auFields[2], &auFields[3], &auFields[4],
               &auFields[5], &cExtra) != (int)kMacFields)
        return 0;
    for (size_t i = 0; i < kMacFields; i++) {
        // A field such as 100 (hex) cannot fit a byte; bytes before it may already be written when
        // the run fails.
        if (auFields[i] > 0xFF)
            return 0;
        au8Mac[i] = (uint8_t)auFields[i];
    }
    return 1;
}

int takeMac(PXRLT_SetConfigRun *psRun, PXRMsgElement *psElement, uint8_t au8Mac[6])
{
    // A longer text is cut to 63 characters before parsing.
    char aszMac[64];
    // A missing element or attribute is success and leaves the address as held.
    if (!psElement || !PXRLT_takeText(psElement, "macAddress", aszMac, sizeof(aszMac)))
        return 1;
    if (!parseMac(aszMac, au8Mac))
        return PXRLT_runFail(psRun, "Invalid macAddress: six hexadecimal fields expected");
    return 1;
}

// The slaves written over the record the sensor holds; the record as held is not written again.
int configureSlaves(PXRLT_SetConfigRun *psRun, PXRMsgElement *psSlaves, LumatrekMasterParameters *psParams,
                    int bHeldConfigured)
{
    // Copied before any change, so the skip test below compares against the record as read.
    const LumatrekMasterParameters sHeld = *psParams;
    // Cleared here; runSlaves sets this word to 1 only on its disabled path.
    psParams->au32Kept[1] = 0;
    PXRMsgElement *psAnpr = PXRMsgElementFirstChild(psSlaves, "slaveAnpr");
    PXRMsgElement *psContext = PXRMsgElementFirstChild(psSlaves, "slaveContext");
    if (psAnpr) {
        char aszPosition[16];
        // The side starts from the held zone's sign (positive means 1, zero or negative means -1);
        // position "left" gives -1 and any other text gives 1.
        int32_t i32Sign = psParams->i32CoveringZone > 0 ? 1 : -1;
        if (PXRLT_takeText(psAnpr, "position", aszPosition, sizeof(aszPosition)))
            i32Sign = PXRMsgStringEqual(aszPosition, "left") ? -1 : 1;
        int64_t i64Zone = psParams->i32CoveringZone;
        PXRLT_takeNumber(psAnpr, "coveringZone", &i64Zone);
        const int64_t i64Width = i64Zone < 0 ? -i64Zone : i64Zone;
        // Only the magnitude of coveringZone is used, clamped to 0x7FFFFFFF: with a held -500 and
        // coveringZone 300 without a position, the zone becomes -300; with position "right" it
        // becomes 300.
        psParams->i32CoveringZone = (int32_t)(i64Width > 0x7FFFFFFF ? 0x7FFFFFFF : i64Width) * i32Sign;
    }
    if (!takeMac(psRun, psAnpr, psParams->au8SlaveAnprMac) || !takeMac(psRun, psContext, psParams->au8SlaveContextMac))
        return 0;
    // Skipped only when the sensor already had configured slaves and not a byte of the record
    // changed.
    if (bHeldConfigured && memcmp(&sHeld, psParams, sizeof(sHeld)) == 0)
        return 1;
    PXRLT_runTrace(psRun, "LumatrekSetMasterParameters");
    return PXRLT_runChecked(psRun, LumatrekSetMasterParameters(psRun->psCommand, psParams));
}

// The mode code the trees show for a card class (0 and 2 both "disabled"), -1 for none.
int32_t shownSlaveMode(uint32_t u32CardClass)
{
    // Classes 0 and 2 map to 0, 1 to 1 and 3 to 3; anything above 3 maps to -1.
    return u32CardClass == 2 ? 0 : u32CardClass <= kCardClassAuto ? (int32_t)u32CardClass : -1;
}

// Slaves neither configured nor being configured carry no addresses, zone or side of the sensor's
// (the trees show them empty): a mode the sensor holds already leaves the section alone.
int modeAsHeld(PXRMsgElement *psSlaves, uint32_t u32CardClass)
{
    const int32_t i32Held = shownSlaveMode(u32CardClass);
    int32_t i32Mode = -1;
    const char *pcszMode = PXRMsgElementAttributeValue(psSlaves, "mode");
    for (const PXRLT_Choice *psChoice = kSlaveModes; pcszMode && psChoice->pcszName; psChoice++)
        if (PXRMsgStringEqual(pcszMode, psChoice->pcszName))
            i32Mode = psChoice->i32Code;
    // The section is left alone only for a known, unconfigured held mode (0 or 3) that the request
    // repeats exactly; configured slaves always go through runSlaves.
    if (i32Held < 0 || i32Held == (int32_t)kCardClassConfigured || i32Mode != i32Held)
        return 0;
    // The attributes are removed instead of written, so the unused report does not list
    // placeholders the trees show empty.
    PXRMsgElementRemoveAttribute(psSlaves, "mode");
    static const char *const apcszPlaceholders[] = {"macAddress", "position", "coveringZone"};
    for (PXRMsgElement *psChild = PXRMsgElementFirstChild(psSlaves, nullptr); psChild;
         psChild = PXRMsgElementNextChild(psSlaves, psChild, nullptr))
        for (const char *pcszName : apcszPlaceholders)
            PXRMsgElementRemoveAttribute(psChild, pcszName);
    return 1;
}

int runSlaves(PXRLT_SetConfigRun *psRun, PXRMsgElement *psSlaves)
{
    if (!psSlaves)
        return 1;
    LumatrekHandle *psCommand = psRun->psCommand;
    uint32_t u32CardClass = 0;
    // The card class is read fresh on every run, not taken from the handle's copy.
    if (!PXRLT_runChecked(psRun, LumatrekGetCardClass(psCommand, &u32CardClass)))
        return 0;
    if (modeAsHeld(psSlaves, u32CardClass))
        return 1;
    LumatrekMasterParameters sParams;
    memset(&sParams, 0, sizeof(sParams));
    // Slaves not configured: the record the sensor still holds is kept when it gives one.
    const int32_t i32Read = LumatrekGetMasterParameters(psCommand, &sParams);
    // A failed read fails the run only when slaves are configured; otherwise it just means there
    // is no record to keep.
    if (u32CardClass == kCardClassConfigured && !PXRLT_runChecked(psRun, i32Read))
        return 0;
    if (i32Read != 0)
        memset(&sParams, 0, sizeof(sParams));
    // Decides in configureSlaves whether an unchanged record may skip its write.
    const int bHeldConfigured = u32CardClass == kCardClassConfigured && i32Read == 0;
    int32_t i32Mode = -1;
    // PXRLT_takeChoice returns 1 for an unknown text but leaves -1, so such a mode changes
    // nothing.
    if (PXRLT_takeChoice(psSlaves, "mode", kSlaveModes, &i32Mode) && i32Mode >= 0) {
        // Reset only when switching into auto; a request for auto while already auto writes
        // nothing.
        if (i32Mode == (int32_t)kCardClassAuto && u32CardClass != kCardClassAuto) {
            PXRLT_runTrace(psRun, "LumatrekResetMasterSlaveParameters");
            if (!PXRLT_runChecked(psRun, LumatrekResetMasterSlaveParameters(psCommand)))
                return 0;
        } else if (i32Mode == 0) {
            // Disabling writes the record with this word set to 1, held fields kept when the read
            // succeeded and zeroed otherwise.
            sParams.au32Kept[1] = 1;
            PXRLT_runTrace(psRun, "LumatrekSetMasterParameters");
            if (!PXRLT_runChecked(psRun, LumatrekSetMasterParameters(psCommand, &sParams)))
                return 0;
        }
        // "configured" writes nothing here; it makes configureSlaves below run on the record.
        u32CardClass = (uint32_t)i32Mode;
    }
    // Runs for a configured class, whether it is held or just requested.
    if (u32CardClass == kCardClassConfigured && !configureSlaves(psRun, psSlaves, &sParams, bHeldConfigured))
        return 0;
    // The command connection reads the card class once: a later request of this lock starts from the
    // mode written.
    LT_lock(psCommand, LT_MUTEX_CONFIG);
    psCommand->u32CardClass = u32CardClass;
    LT_unlock(psCommand, LT_MUTEX_CONFIG);
    return 1;
}

int sameClient(const LumatrekDiscoverAddress *psFirst, const LumatrekDiscoverAddress *psSecond)
{
    // Addresses are compared only within their field, with no need for a terminator.
    return strncmp(psFirst->aszAddress, psSecond->aszAddress, sizeof(psFirst->aszAddress)) == 0 &&
           psFirst->u32Port == psSecond->u32Port;
}

int listed(const LumatrekDiscoverAddress *psList, uint32_t u32Count, const LumatrekDiscoverAddress *psClient)
{
    for (uint32_t i = 0; i < u32Count; i++)
        if (sameClient(&psList[i], psClient))
            return 1;
    return 0;
}

int runUnicast(PXRLT_SetConfigRun *psRun, PXRMsgElement *psUnicast)
{
    LumatrekDiscoverAddress asRequested[kUnicastClients];
    memset(asRequested, 0, sizeof(asRequested));
    // Children are taken in order whatever their names; each slot defaults to kUnicastDefaultPort
    // with an empty address.
    PXRMsgElement *psClient = PXRMsgElementFirstChild(psUnicast, nullptr);
    for (uint32_t i = 0; i < kUnicastClients; i++) {
        asRequested[i].u32Port = kUnicastDefaultPort;
        if (!psClient)
            continue;
        PXRLT_takeText(psClient, "address", asRequested[i].aszAddress, sizeof(asRequested[i].aszAddress));
        PXRLT_takeU32(psClient, "port", &asRequested[i].u32Port);
        psClient = PXRMsgElementNextChild(psUnicast, psClient, nullptr);
    }
    LumatrekDiscoverAddress asSubscribed[kUnicastListMax];
    uint32_t u32Count = kUnicastListMax;
    LumatrekHandle *psCommand = psRun->psCommand;
    if (!PXRLT_runChecked(psRun, LumatrekGetSubscribedUnicastDiscover(psCommand, asSubscribed, &u32Count)))
        return 0;
    if (u32Count > kUnicastListMax)
        u32Count = kUnicastListMax;
    // Unsubscribing comes first: every old entry not requested and not on kUnicastKeptPort is
    // removed.
    for (uint32_t i = 0; i < u32Count; i++) {
        const LumatrekDiscoverAddress &sOld = asSubscribed[i];
        if (sOld.u32Port == kUnicastKeptPort || listed(asRequested, kUnicastClients, &sOld))
            continue;
        // The address is printed at most 16 characters, so an unterminated field is not read past.
        PXRLT_runTrace(psRun, "LumatrekUnsubscribeUnicastDiscover %.16s:%u", sOld.aszAddress, sOld.u32Port);
        if (!PXRLT_runChecked(psRun, LumatrekUnsubscribeUnicastDiscover(psCommand, &sOld)))
            return 0;
    }
    for (const LumatrekDiscoverAddress &sNew : asRequested) {
        // Empty slots are never subscribed, and neither are clients already on the old list.
        if (!sNew.aszAddress[0] || listed(asSubscribed, u32Count, &sNew))
            continue;
        PXRLT_runTrace(psRun, "LumatrekSubscribeUnicastDiscover %s:%u", sNew.aszAddress, sNew.u32Port);
        if (!PXRLT_runChecked(psRun, LumatrekSubscribeUnicastDiscover(psCommand, &sNew)))
            return 0;
    }
    return 1;
}

// Texts compared within their fields, whatever follows their end.
int sameIp(const LumatrekIpConfig &sFirst, const LumatrekIpConfig &sSecond)
{
    // Every field LumatrekSetIPConfigV3 takes is compared, so any difference leads to one full
    // write.
    return strncmp(sFirst.aszAddress, sSecond.aszAddress, sizeof(sFirst.aszAddress)) == 0 &&
           strncmp(sFirst.aszMask, sSecond.aszMask, sizeof(sFirst.aszMask)) == 0 &&
           strncmp(sFirst.aszGateway, sSecond.aszGateway, sizeof(sFirst.aszGateway)) == 0 &&
           strncmp(sFirst.aszDns, sSecond.aszDns, sizeof(sFirst.aszDns)) == 0 &&
           sFirst.u32TimeoutMs == sSecond.u32TimeoutMs && sFirst.u32CommandPort == sSecond.u32CommandPort &&
           sFirst.u32StreamPort == sSecond.u32StreamPort && sFirst.u32TimePort == sSecond.u32TimePort &&
           sFirst.u32Dhcp == sSecond.u32Dhcp;
}

int runNetwork(PXRLT_SetConfigRun *psRun, PXRMsgElement *psNetwork)
{
    if (!psNetwork)
        return 1;
    // The unicast list is handled first and on its own, before the address settings are compared.
    PXRMsgElement *psUnicast = PXRMsgElementFirstChild(psNetwork, "unicastDiscover");
    if (psUnicast && !runUnicast(psRun, psUnicast))
        return 0;
    // Starts from the settings read at the start of the run, so attributes left out keep their
    // held values.
    LumatrekIpConfig sIp = psRun->sConfig.sIp;
    PXRMsgElement *psInterface = PXRMsgElementFirstChild(psNetwork, "interface");
    if (psInterface) {
        int bDhcp = 0;
        if (PXRLT_takeBool(psInterface, "dhcp", &bDhcp))
            sIp.u32Dhcp = (uint32_t)bDhcp;
        PXRLT_takeText(psInterface, "ipAddress", sIp.aszAddress, sizeof(sIp.aszAddress));
        PXRLT_takeText(psInterface, "ipMask", sIp.aszMask, sizeof(sIp.aszMask));
        PXRLT_takeText(psInterface, "ipGateway", sIp.aszGateway, sizeof(sIp.aszGateway));
    }
    PXRMsgElement *psDns = PXRMsgElementFirstChild(psNetwork, "dns");
    if (psDns)
        PXRLT_takeText(psDns, "dns0", sIp.aszDns, sizeof(sIp.aszDns));
    PXRMsgElement *psKgv = PXRMsgElementFirstChild(psNetwork, "kgv");
    if (psKgv) {
        PXRLT_takeU32(psKgv, "port", &sIp.u32StreamPort);
        PXRLT_takeU32(psKgv, "commandPort", &sIp.u32CommandPort);
        PXRLT_takeU32(psKgv, "timePort", &sIp.u32TimePort);
        PXRLT_takeU32(psKgv, "timeout_ms", &sIp.u32TimeoutMs);
    }
    // The sensor takes its address settings by making its connections again, the lock with them:
    // the settings it holds already are not written back.
    if (sameIp(sIp, psRun->sConfig.sIp))
        return 1;
    PXRLT_runTrace(psRun, "LumatrekSetIPConfigV3");
    // Every IP field goes in one call, both the changed and the unchanged ones.
    return PXRLT_runChecked(psRun, LumatrekSetIPConfigV3(psRun->psCommand, sIp.aszAddress, sIp.aszMask, sIp.aszGateway,
                                                         sIp.aszDns, sIp.u32TimeoutMs, sIp.u32CommandPort,
                                                         sIp.u32StreamPort, sIp.u32TimePort, sIp.u32Dhcp));
}

PXRMsgElement *firstCamera(PXRMsgElement *psConfig)
{
    PXRMsgElement *psCameras = PXRMsgElementFirstChild(psConfig, "cameras");
    // Only the first camera is run; later cameras keep their attributes and show up in the unused
    // report.
    return psCameras ? PXRMsgElementFirstChild(psCameras, "camera") : nullptr;
}

int runSections(PXRLT_SetConfigRun *psRun, PXRMsgElement *psConfig)
{
    PXRMsgElement *psCamera = firstCamera(psConfig);
    PXRMsgElement *psDatabase = PXRMsgElementFirstChild(psConfig, "database");
    // Short-circuit order: device, camera, database, lightings, io, slaves, network. The first
    // failure stops the run, and network comes last. Camera and database run only when present;
    // the other sections treat a missing element as success.
    return runDevice(psRun, PXRMsgElementFirstChild(psConfig, "device")) &&
           (!psCamera || PXRLT_runCamera(psRun, psCamera)) && (!psDatabase || PXRLT_runDatabase(psRun, psDatabase)) &&
           runLightings(psRun, PXRMsgElementFirstChild(psConfig, "lightings")) &&
           runIo(psRun, PXRMsgElementFirstChild(psConfig, "io")) &&
           runSlaves(psRun, PXRMsgElementFirstChild(psConfig, "slaves")) &&
           runNetwork(psRun, PXRMsgElementFirstChild(psConfig, "network"));
}

// The settings every section starts from; 0 with the answer set.
int readSettings(PXRLT_SetConfigRun *psRun)
{
    // The command mode is set before any read of the run.
    LumatrekSetCommandMode(psRun->psCommand, kCommandTimeoutMs);
    if (LumatrekGetConfig(psRun->psCommand, &psRun->sConfig) != 0)
        return PXRLT_runFail(psRun, "LumatrekGetConfig failed");
    if (LumatrekGetBoardConfig(psRun->psCommand, &psRun->sBoard) != 0)
        return PXRLT_runFail(psRun, "LumatrekGetBoardConfig failed");
    const char *pcszContext = psRun->sConfig.uBody.sAnpr.aszContext;
    // The field may fill its size without a terminator; strnlen bounds the copy and the terminator
    // is added after it.
    const size_t szContext = strnlen(pcszContext, sizeof(psRun->sConfig.uBody.sAnpr.aszContext));
    memcpy(psRun->aszContext, pcszContext, szContext);
    psRun->aszContext[szContext] = '\0';
    // The held copies are taken after both reads and before any section changes the working
    // record.
    memcpy(&psRun->sHeldConfig, &psRun->sConfig, sizeof(psRun->sConfig));
    memcpy(psRun->aszHeldContext, psRun->aszContext, sizeof(psRun->aszContext));
    readLightBlocks(psRun);
    return 1;
}

} // namespace

// Same layout as the local tables: a null name ends the scan.
const PXRLT_Choice g_asPxrltDirections[] = {{"both", 3}, {"rear", 2}, {"front", 1}, {nullptr, 0}};

void PXRLT_runTrace(PXRLT_SetConfigRun *psRun, const char *pcszFormat, ...)
{
    char aszText[512];
    va_list args;
    va_start(args, pcszFormat);
    // Cut to 511 characters; the result is then passed through "%s", so any percent sign left in
    // it is not read as a format again.
    vsnprintf(aszText, sizeof(aszText), pcszFormat, args);
    va_end(args);
    PXR_trace(psRun->psPxr, PXR_MODULE_LEGACY, PXR_LEVEL_DEBUG, "%s", aszText);
}

int PXRLT_runChecked(PXRLT_SetConfigRun *psRun, int32_t i32Result)
{
    // The legacy calls return 0 on success; any other value sets the error answer from the command
    // connection and returns 0, so callers can chain with &&.
    if (i32Result == 0)
        return 1;
    PXRLT_setErrorAnswerWhere(psRun->psCommand, psRun->psAnswer);
    return 0;
}

int PXRLT_runFail(PXRLT_SetConfigRun *psRun, const char *pcszText)
{
    // Always returns 0 so a caller can end with return PXRLT_runFail(...).
    PXRLT_setAnswer(psRun->psAnswer, 0, pcszText);
    return 0;
}

int PXRLT_takeNumber(PXRMsgElement *psElement, const char *pcszName, int64_t *pi64Value)
{
    // The take helpers remove what they read, so the unused report at the end lists only
    // attributes no section consumed. A missing attribute returns 0 and leaves the output as it
    // was.
    if (!PXRMsgElementAttributeValue(psElement, pcszName))
        return 0;
    *pi64Value = PXRLT_attributeNumber(psElement, pcszName);
    PXRMsgElementRemoveAttribute(psElement, pcszName);
    return 1;
}

int PXRLT_takeU32(PXRMsgElement *psElement, const char *pcszName, uint32_t *pu32Value)
{
    int64_t i64Value = 0;
    if (!PXRLT_takeNumber(psElement, pcszName, &i64Value))
        return 0;
    *pu32Value = (uint32_t)i64Value;
    return 1;
}

int PXRLT_takeBool(PXRMsgElement *psElement, const char *pcszName, int *pbValue)
{
    if (!PXRMsgElementAttributeValue(psElement, pcszName))
        return 0;
    *pbValue = PXRLT_attributeBool(psElement, pcszName);
    PXRMsgElementRemoveAttribute(psElement, pcszName);
    return 1;
}

int PXRLT_takeText(PXRMsgElement *psElement, const char *pcszName, char *pszText, size_t szSize)
{
    const char *pcszValue = PXRMsgElementAttributeValue(psElement, pcszName);
    if (!pcszValue)
        return 0;
    // Cut to szSize minus one characters and always terminated.
    snprintf(pszText, szSize, "%s", pcszValue);
    PXRMsgElementRemoveAttribute(psElement, pcszName);
    return 1;
}

int PXRLT_takeChoice(PXRMsgElement *psElement, const char *pcszName, const PXRLT_Choice *psTable, int32_t *pi32Code)
{
    const char *pcszValue = PXRMsgElementAttributeValue(psElement, pcszName);
    if (!pcszValue)
        return 0;
    for (const PXRLT_Choice *psChoice = psTable; psChoice->pcszName; psChoice++)
        if (PXRMsgStringEqual(pcszValue, psChoice->pcszName)) {
            *pi32Code = psChoice->i32Code;
            break;
        }
    // Removed, with 1 returned, even when no name matched; callers preset the code (a held value
    // or -1) to tell the cases apart.
    PXRMsgElementRemoveAttribute(psElement, pcszName);
    return 1;
}

int PXRLT_takeSwitch(PXRMsgElement *psElement, const char *pcszName, uint32_t *pu32Word)
{
    int bValue = 0;
    if (!PXRLT_takeBool(psElement, pcszName, &bValue))
        return 0;
    // Only a change of truth writes: held 5 with true stays 5, with false becomes 0; held 0 with
    // true becomes 1.
    if (bValue != (*pu32Word != 0))
        *pu32Word = (uint32_t)bValue;
    return 1;
}

int PXRLT_runDatabase(PXRLT_SetConfigRun *psRun, PXRMsgElement *psDatabase)
{
    // The section fails unless the light connection had received this block when the run started.
    if (!psRun->bDataBaseReceived)
        return PXRLT_runFail(psRun, "databaseConfig has not been received");
    LumatrekDataBaseConfig sHeld;
    memset(&sHeld, 0, sizeof(sHeld));
    if (!PXRLT_runChecked(psRun, LumatrekGetDataBaseConfig(psRun->psCommand, &sHeld)))
        return 0;
    LumatrekDataBaseConfig sConfig = sHeld;
    const uint32_t u32Held = sConfig.u32Mode;
    int bEnabled = 0;
    int bOpen = 0;
    // Taken first, so openForAll is consumed even when enabled is absent.
    const int bHasOpen = PXRLT_takeBool(psDatabase, "openForAll", &bOpen);
    // A mode without a name, shown as enabled and not open for all, keeps its code.
    if (PXRLT_takeBool(psDatabase, "enabled", &bEnabled) && (bEnabled != (u32Held != 0) || bOpen != (u32Held == 2)))
        sConfig.u32Mode = !bEnabled ? 0 : bOpen ? 2 : 1;
    else if (bHasOpen && bOpen)
        sConfig.u32Mode = 2;
    uint32_t u32Tolerance = 0;
    if (PXRLT_takeU32(psDatabase, "matchTolerance", &u32Tolerance))
        sConfig.u8MatchTolerance = (uint8_t)u32Tolerance;
    // No trace name here, so a database write is not traced.
    return PXRLT_setDataBase(psRun, &sConfig, &sHeld, nullptr);
}

int PXRLT_setDataBase(PXRLT_SetConfigRun *psRun, const LumatrekDataBaseConfig *psConfig,
                      const LumatrekDataBaseConfig *psHeld, const char *pcszTrace)
{
    // Settings held already are not written: held values the library refuses would fail a request
    // that changes nothing.
    if (psConfig->u32Mode == psHeld->u32Mode && psConfig->u32RisingEdge == psHeld->u32RisingEdge &&
        psConfig->u32ImpulseDurationMs == psHeld->u32ImpulseDurationMs &&
        psConfig->u8MatchTolerance == psHeld->u8MatchTolerance)
        return 1;
    if (pcszTrace)
        PXRLT_runTrace(psRun, "%s", pcszTrace);
    return PXRLT_runChecked(psRun, LumatrekSetDataBaseConfig(psRun->psCommand, psConfig));
}

uint32_t PXRLT_commandFocusAuto(LumatrekHandle *psCommand)
{
    LT_lock(psCommand, LT_MUTEX_CONFIG);
    // The value is read under the handle's config mutex, so a concurrent update of the activation
    // block is never seen half-written.
    const uint32_t u32Value = psCommand->sActivation.u32AutomaticFocus;
    LT_unlock(psCommand, LT_MUTEX_CONFIG);
    return u32Value;
}

void PXRLT_reportUnusedAttributes(PXR *psPxr, PXRMsgElement *psElement, const char *pcszParentPath, int *pbFirst)
{
    char aszPath[512];
    // From the root with an empty parent path, the config element's path is "/config"; each level
    // appends "/name", cut at 511 characters.
    snprintf(aszPath, sizeof(aszPath), "%s/%s", pcszParentPath, PXRMsgElementName(psElement));
    char aszList[512];
    size_t szUsed = 0;
    aszList[0] = '\0';
    const uint32_t u32Count = PXRMsgElementAttributeCount(psElement);
    for (uint32_t i = 0; i < u32Count; i++) {
        const char *pcszName = PXRMsgElementAttributeName(psElement, i);
        // id is never reported. Once the list is full, further names are dropped rather than cut.
        if (strcmp(pcszName, "id") == 0 || szUsed >= sizeof(aszList) - 1)
            continue;
        const int iWritten = snprintf(aszList + szUsed, sizeof(aszList) - szUsed, "%s ", pcszName);
        // snprintf gives the length it would have written, so szUsed can pass the buffer end; the
        // test above then stops any more appends.
        szUsed = iWritten < 0 ? szUsed : szUsed + (size_t)iWritten;
    }
    if (aszList[0]) {
        // The header is printed once for the whole tree, because pbFirst is shared across the
        // recursion.
        if (*pbFirst)
            PXR_trace(psPxr, PXR_MODULE_LEGACY, PXR_LEVEL_DEBUG, "Not used attributes from setConfig message:");
        *pbFirst = 0;
        PXR_trace(psPxr, PXR_MODULE_LEGACY, PXR_LEVEL_DEBUG, "%s : %s", aszPath, aszList);
    }
    for (PXRMsgElement *psChild = PXRMsgElementFirstChild(psElement, nullptr); psChild;
         psChild = PXRMsgElementNextChild(psElement, psChild, nullptr))
        PXRLT_reportUnusedAttributes(psPxr, psChild, aszPath, pbFirst);
}

int PXRLT_deferTreeRebuild(PXR *psPxr)
{
    // With no connection or bridge the answer is 0: nothing is deferred.
    PXRLT *psBridge = psPxr ? psPxr->psBridge : nullptr;
    if (!psBridge)
        return 0;
    SA_LockMutex(psBridge->hConfigMutex);
    const int bRunning = psBridge->bSetConfigRunning;
    // Marks one rebuild owed no matter how many blocks come; endRun makes it once.
    if (bRunning)
        psBridge->bRebuildOwed = 1;
    SA_UnlockMutex(psBridge->hConfigMutex);
    // 1 tells the caller a run is active and the rebuild waits for endRun.
    return bRunning;
}

int PXRLT_sendMessage_setConfig(PXR *psPxr, PXRMsg *psRequest, PXRMsg *psAnswer)
{
    PXR_trace(psPxr, PXR_MODULE_LEGACY, PXR_LEVEL_DEBUG, "setConfig");
    PXRMsgElement *psSource = PXRMsgElementFirstChild(PXRMsgChild(psRequest), "config");
    if (!psSource) {
        PXRLT_setAnswer(psAnswer, 0, "Invalid message");
        PXR_trace(psPxr, PXR_MODULE_LEGACY, PXR_LEVEL_DEBUG, "setConfig failed");
        return 0;
    }
    // Sections work on a copy, because the take helpers remove attributes; the request itself is
    // left as it came.
    PXRMsgElement *psConfig = PXRMsgElementCopy(psSource);
    if (!psConfig)
        return PXRLT_setAnswer(psAnswer, 0, "Out of memory");
    // calloc zeroes the run, so every field not set below starts at zero.
    PXRLT_SetConfigRun *psRun = static_cast<PXRLT_SetConfigRun *>(calloc(1, sizeof(PXRLT_SetConfigRun)));
    if (!psRun) {
        PXRMsgElementDestroy(psConfig);
        return PXRLT_setAnswer(psAnswer, 0, "Out of memory");
    }
    psRun->psPxr = psPxr;
    psRun->psCommand = psPxr->psBridge->psCommandHandle;
    psRun->psLight = psPxr->psBridge->psLightHandle;
    psRun->psAnswer = psAnswer;
    // Begun before the first read, so blocks that arrive while the sensor answers are deferred
    // too.
    beginRun(psPxr->psBridge);
    // On failure the answer was already set by the step that failed; on success the answer is set
    // below.
    const int bDone = readSettings(psRun) && runSections(psRun, psConfig);
    if (bDone) {
        int bFirst = 1;
        // Runs only after every section succeeded.
        PXRLT_reportUnusedAttributes(psPxr, psConfig, "", &bFirst);
        PXRLT_setAnswer(psAnswer, 1, nullptr);
        PXR_trace(psPxr, PXR_MODULE_LEGACY, PXR_LEVEL_DEBUG, "setConfig succesful");
    } else {
        PXR_trace(psPxr, PXR_MODULE_LEGACY, PXR_LEVEL_DEBUG, "setConfig failed");
    }
    // Ends the run on both paths, so an owed rebuild always happens.
    endRun(psPxr);
    free(psRun);
    PXRMsgElementDestroy(psConfig);
    return bDone;
}

} // extern "C"
