/* The other cached blocks into their records, field by field at their wire offsets, the
 * unicast discover subscriptions of a handle, and the kept-text helper. */
#include "Lumatrek_Internal.h"
#include "Lumatrek_Convert.h"

#include <cstring>

namespace {

// Length of each fixed-size text field read from the wire. Both address fields in
// ConvertMasterAddresses and the address of each unicast discover entry use it.
const uint32_t kTextSize = 16;
const uint32_t kMacSize = 6;

// Reads the 32-bit word at word index szIndex, which is byte offset 4*szIndex. For example, index
// 11 reads bytes 44 to 47.
uint32_t word(const uint8_t *pu8Wire, size_t szIndex)
{
    return LT_getU32(pu8Wire, 4 * szIndex);
}

// Returns nonzero only when both pointers are non-null and the wire holds at least u32Needed
// bytes. Longer buffers pass, and their extra bytes are ignored. Every converter calls it first
// and returns 0 without touching the record when it fails.
template <typename Record>
int usable(const Record *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize, uint32_t u32Needed)
{
    return psRecord && pu8Wire && u32WireSize >= u32Needed;
}

// Zeroes the whole record. Converters that call it leave every field they do not read at zero.
// Converters that skip it overwrite only the fields they name, so other members keep their earlier
// contents.
template <typename Record>
void clear(Record *psRecord)
{
    memset(psRecord, 0, sizeof(*psRecord));
}

} // namespace

extern "C" {

int ConvertOcrSettings(LumatrekOcrSettings *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize)
{
    if (!usable(psRecord, pu8Wire, u32WireSize, LT_WIRE_OCR))
        return 0;
    psRecord->u32MaxPlateHeight = word(pu8Wire, 0);
    psRecord->u32MaxPlateWidth = word(pu8Wire, 1);
    psRecord->u32MinPlateHeight = word(pu8Wire, 2);
    psRecord->u32MinPlateWidth = word(pu8Wire, 3);
    psRecord->u32ZoomPlateWidth = word(pu8Wire, 4);
    psRecord->u32MinReliabilityForCharacters = word(pu8Wire, 5);
    psRecord->u32MinReliability = word(pu8Wire, 6);
    psRecord->u32MinCharWidthStatic = word(pu8Wire, 7);
    psRecord->u32MinPlateWidthStatic8Char = word(pu8Wire, 8);
    psRecord->u32MinRecognitionStatic = word(pu8Wire, 9);
    psRecord->u32MinRecognition = word(pu8Wire, 10);
    psRecord->u32MaxNoPlateBeforeDecision = word(pu8Wire, 11);
    return 1;
}

int ConvertMeasures(LumatrekMeasures *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize)
{
    if (!usable(psRecord, pu8Wire, u32WireSize, LT_WIRE_MEASURES))
        return 0;
    clear(psRecord);
    // Four 16-bit values at byte offsets 0, 2, 4 and 6.
    for (size_t i = 0; i < 4; i++)
        psRecord->au16Kept[i] = LT_getU16(pu8Wire, 2 * i);
    // The 16-bit value at offset 8 is reinterpreted as signed, so 0xFFF6 becomes -10.
    psRecord->i16Temperature = static_cast<int16_t>(LT_getU16(pu8Wire, 8));
    return 1;
}

int ConvertLateStackConfig(LumatrekLateStackConfig *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize)
{
    if (!usable(psRecord, pu8Wire, u32WireSize, LT_WIRE_LATE_STACK))
        return 0;
    psRecord->u32Enabled = word(pu8Wire, 0);
    // Offsets 4 and 5 are single bytes, not words, so each value ranges from 0 to 255.
    psRecord->u32Size = pu8Wire[4];
    psRecord->u32JpegCompression = pu8Wire[5];
    return 1;
}

int ConvertDataBaseConfig(LumatrekDataBaseConfig *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize)
{
    if (!usable(psRecord, pu8Wire, u32WireSize, LT_WIRE_DATABASE))
        return 0;
    clear(psRecord);
    psRecord->u32Mode = word(pu8Wire, 0);
    psRecord->u32RisingEdge = word(pu8Wire, 1);
    psRecord->u32ImpulseDurationMs = word(pu8Wire, 2);
    // Words fill offsets 0 to 11, so the tolerance is the single byte right after them.
    psRecord->u8MatchTolerance = pu8Wire[12];
    return 1;
}

int ConvertSpeedParams(LumatrekHandle *psHandle, LumatrekSpeedParams *psRecord, const uint8_t *pu8Wire,
                       uint32_t u32WireSize)
{
    if (!usable(psRecord, pu8Wire, u32WireSize, LT_WIRE_SPEED))
        return 0;
    // Height and angle are only read when LT_protocolAtLeast(psHandle, 4, 11) reports true.
    // Otherwise both are set to -1 and their wire words are ignored.
    const int bPlaced = LT_protocolAtLeast(psHandle, 4, 11);
    // Field of view is a 16-bit value at offset 0, yet the next fields read whole words at offsets
    // 4 and 8, so bytes 2 and 3 are skipped.
    psRecord->u32FieldOfViewCm = LT_getU16(pu8Wire, 0);
    psRecord->i32HeightCm = bPlaced ? static_cast<int32_t>(word(pu8Wire, 1)) : -1;
    psRecord->i32AngleTenthDegree = bPlaced ? static_cast<int32_t>(word(pu8Wire, 2)) : -1;
    return 1;
}

int ConvertKeptTypeRecord(LumatrekKeptTypeRecord *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize)
{
    if (!usable(psRecord, pu8Wire, u32WireSize, LT_WIRE_KEPT_TYPE))
        return 0;
    psRecord->i32SensorType = SensorTypeFromCode(word(pu8Wire, 0));
    // Words 1 to 6 (offsets 4 to 27) map to au32Kept[0..5], one index behind their wire word
    // index.
    for (size_t i = 0; i < 6; i++)
        psRecord->au32Kept[i] = word(pu8Wire, i + 1);
    return 1;
}

int ConvertAreaOfInterest(LumatrekAreaOfInterest *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize)
{
    if (!usable(psRecord, pu8Wire, u32WireSize, LT_WIRE_AREA))
        return 0;
    psRecord->u32X = word(pu8Wire, 0);
    psRecord->u32Y = word(pu8Wire, 1);
    psRecord->u32Width = word(pu8Wire, 2);
    psRecord->u32Height = word(pu8Wire, 3);
    psRecord->u32Excluding = word(pu8Wire, 4);
    return 1;
}

int ConvertLedRecord(LumatrekLedRecord *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize)
{
    if (!usable(psRecord, pu8Wire, u32WireSize, LT_WIRE_LED))
        return 0;
    for (size_t i = 0; i < 4; i++)
        psRecord->au32Kept[i] = word(pu8Wire, i);
    psRecord->u32Kept6 = word(pu8Wire, 4);
    psRecord->u32Kept7 = word(pu8Wire, 5);
    // The current limit is derived rather than read. For example, with Kept7=1 and Kept6=0 it is
    // 4000. With Kept7=1 and Kept6=5 it is 2000. With Kept7=0 it is 0 whatever Kept6 holds.
    if (psRecord->u32Kept7 == 0)
        psRecord->u32CurrentLimit = 0;
    else
        psRecord->u32CurrentLimit = psRecord->u32Kept6 != 0 ? 2000 : 4000;
    return 1;
}

int ConvertKeptShorts(LumatrekKeptShorts *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize)
{
    if (!usable(psRecord, pu8Wire, u32WireSize, LT_WIRE_KEPT_SHORTS))
        return 0;
    for (size_t i = 0; i < 3; i++)
        psRecord->au16Kept[i] = LT_getU16(pu8Wire, 2 * i);
    return 1;
}

int ConvertMasterAddresses(LumatrekMasterAddresses *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize)
{
    if (!usable(psRecord, pu8Wire, u32WireSize, LT_WIRE_MASTER_ADDRESSES))
        return 0;
    // The record is cleared first so that the bytes after each copied text stay zero.
    clear(psRecord);
    // The wire holds two 28-byte groups, each a 16-byte text followed by three words. The first
    // group starts at offset 0, with words at 16, 20 and 24. The second starts at 28, with words
    // at 44, 48 and 52.
    LT_copyText(psRecord->aszAddress1, sizeof(psRecord->aszAddress1), pu8Wire, kTextSize);
    LT_copyText(psRecord->aszAddress2, sizeof(psRecord->aszAddress2), pu8Wire + 28, kTextSize);
    for (size_t i = 0; i < 3; i++) {
        psRecord->au32Kept1[i] = LT_getU32(pu8Wire, 16 + 4 * i);
        psRecord->au32Kept2[i] = LT_getU32(pu8Wire, 44 + 4 * i);
    }
    return 1;
}

int ConvertKeptWords(LumatrekKeptWords *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize)
{
    if (!usable(psRecord, pu8Wire, u32WireSize, LT_WIRE_KEPT_WORDS))
        return 0;
    clear(psRecord);
    for (size_t i = 0; i < 3; i++)
        psRecord->au32Kept[i] = word(pu8Wire, i);
    return 1;
}

int ConvertActivationConfig(LumatrekActivationConfig *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize)
{
    if (!usable(psRecord, pu8Wire, u32WireSize, LT_WIRE_ACTIVATION))
        return 0;
    // Each flag byte is normalized to 0 or 1, so a wire byte of 0x02 is stored as 1.
    psRecord->u32SpeedMeasure = pu8Wire[0] != 0;
    psRecord->u32AreaOfInterest = pu8Wire[1] != 0;
    psRecord->u32DuplicateFilter = pu8Wire[2] != 0;
    psRecord->u32AutomaticFocus = pu8Wire[3] != 0;
    psRecord->u32KeptSwitch = pu8Wire[4] != 0;
    return 1;
}

int ConvertMasterParameters(LumatrekMasterParameters *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize)
{
    if (!usable(psRecord, pu8Wire, u32WireSize, LT_WIRE_MASTER_PARAMETERS))
        return 0;
    clear(psRecord);
    psRecord->au32Kept[0] = word(pu8Wire, 0);
    psRecord->au32Kept[1] = word(pu8Wire, 1);
    // Word 2 (offset 8) is stored as signed, so 0xFFFFFFFF reads as -1.
    psRecord->i32CoveringZone = static_cast<int32_t>(word(pu8Wire, 2));
    // The two MAC addresses sit back to back in bytes 12 to 17 and 18 to 23, and the single byte
    // at 24 follows them.
    memcpy(psRecord->au8SlaveAnprMac, pu8Wire + 12, kMacSize);
    memcpy(psRecord->au8SlaveContextMac, pu8Wire + 18, kMacSize);
    psRecord->u32Kept = pu8Wire[24];
    return 1;
}

int ConvertSlaveParameters(LumatrekSlaveParameters *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize)
{
    if (!usable(psRecord, pu8Wire, u32WireSize, LT_WIRE_SLAVE_PARAMETERS))
        return 0;
    for (size_t i = 0; i < 3; i++)
        psRecord->au32Kept[i] = word(pu8Wire, i);
    return 1;
}

int ConvertKeptWord(uint32_t *pu32Record, const uint8_t *pu8Wire, uint32_t u32WireSize)
{
    // The same template check works on a bare uint32_t output, since it only tests for null.
    if (!usable(pu32Record, pu8Wire, u32WireSize, LT_WIRE_KEPT_WORD))
        return 0;
    *pu32Record = word(pu8Wire, 0);
    return 1;
}

int ConvertRemoteEnslaveParams(LumatrekRemoteEnslaveParams *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize)
{
    if (!usable(psRecord, pu8Wire, u32WireSize, LT_WIRE_REMOTE_ENSLAVE))
        return 0;
    psRecord->u32ElectionWaitS = word(pu8Wire, 0);
    psRecord->u32MaxUndecidedS = word(pu8Wire, 1);
    psRecord->u32SwitchType = word(pu8Wire, 2);
    psRecord->u32PlateHysteresis = word(pu8Wire, 3);
    // After four words at offsets 0 to 15, the maximum gain is a 16-bit value at offset 16.
    psRecord->u16MaxGain = LT_getU16(pu8Wire, 16);
    return 1;
}

int ConvertSignaturePictureSize(LumatrekSignaturePictureSize *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize)
{
    if (!usable(psRecord, pu8Wire, u32WireSize, LT_WIRE_SIGNATURE_PICTURE))
        return 0;
    psRecord->u32Width = word(pu8Wire, 0);
    psRecord->u32Height = word(pu8Wire, 1);
    // Raw bytes from offset 8 fill au8Kept, with the count taken from the field's size.
    // LT_WIRE_SIGNATURE_PICTURE must therefore cover 8 plus that size.
    memcpy(psRecord->au8Kept, pu8Wire + 8, sizeof(psRecord->au8Kept));
    return 1;
}

int ConvertLedExternalTriggerConfig(LumatrekLedExternalTriggerConfig *psRecord, const uint8_t *pu8Wire,
                                    uint32_t u32WireSize)
{
    if (!usable(psRecord, pu8Wire, u32WireSize, LT_WIRE_LED_TRIGGER))
        return 0;
    // Each assignment reads its own offset, so their order does not matter. The projector flag is
    // word 4, at offset 16.
    psRecord->u32ProjectorPresent = word(pu8Wire, 4);
    psRecord->u32Enabled = word(pu8Wire, 0);
    psRecord->u32Bracketing = word(pu8Wire, 1);
    psRecord->u32Delay = word(pu8Wire, 2);
    psRecord->u32Width = word(pu8Wire, 3);
    return 1;
}

int ConvertSensorDescription(LumatrekHandle *psHandle, LumatrekSensorDescription *psRecord, const uint8_t *pu8Wire,
                             uint32_t u32WireSize)
{
    if (!usable(psRecord, pu8Wire, u32WireSize, LT_WIRE_DESCRIPTION))
        return 0;
    // The record is cleared before filling, so any text or byte field not copied below is zero.
    clear(psRecord);
    LumatrekSensorDescription &r = *psRecord;
    r.i32SensorType = SensorTypeFromCode(LT_getU32(pu8Wire, 8));
    memcpy(r.au8Mac, pu8Wire + 2, kMacSize);
    // The handle is optional. Its host string is read under the LT_MUTEX_PORT lock, and a null
    // host yields an empty address.
    if (psHandle) {
        LT_lock(psHandle, LT_MUTEX_PORT);
        const char *pcszHost = psHandle->pszHost ? psHandle->pszHost : "";
        LT_copyText(r.aszAddress, sizeof(r.aszAddress), reinterpret_cast<const uint8_t *>(pcszHost),
                    uint32_t(strlen(pcszHost)));
        LT_unlock(psHandle, LT_MUTEX_PORT);
    }
    // These three fields are set to 1 regardless of the wire contents.
    r.u32Valid = 1;
    r.u32Fixed = 1;
    r.u32Fixed2 = 1;
    // Each pass fills three arrays at once. Pass i reads offsets 12+2i, 20+4i and 364+2i, so i=2
    // reads 16, 28 and 368.
    for (size_t i = 0; i < 3; i++) {
        r.au16Version[i] = LT_getU16(pu8Wire, 12 + 2 * i);
        r.au32Words20[i] = LT_getU32(pu8Wire, 20 + 4 * i);
        r.au16Shorts364[i] = LT_getU16(pu8Wire, 364 + 2 * i);
    }
    // Offset 18 is read as a 16-bit value even though the field is 32 bits wide.
    r.u32Word18 = LT_getU16(pu8Wire, 18);
    r.u32Status = LT_getU32(pu8Wire, 84);
    LT_copyText(r.aszName, sizeof(r.aszName), pu8Wire + 44, 32);
    r.u32Word76 = LT_getU32(pu8Wire, 76);
    // The 16-bit value at offset 80 is sign-extended, so 0xFFFF gives -1.
    r.i32Word80 = static_cast<int16_t>(LT_getU16(pu8Wire, 80));
    r.u16Word82 = LT_getU16(pu8Wire, 82);
    r.u32Word88 = LT_getU32(pu8Wire, 88);
    LT_copyText(r.aszText92, sizeof(r.aszText92), pu8Wire + 92, 16);
    memcpy(r.au8Block108, pu8Wire + 108, sizeof(r.au8Block108));
    r.au32Bytes370[0] = pu8Wire[370];
    r.au32Bytes370[1] = pu8Wire[371];
    r.au32Words372[0] = LT_getU32(pu8Wire, 372);
    r.au32Words372[1] = LT_getU32(pu8Wire, 376);
    LT_copyText(r.aszText380, sizeof(r.aszText380), pu8Wire + 380, 436 - 380); // the fields at 436 follow
    r.u32Word460 = LT_getU32(pu8Wire, 460);
    // Only 16 bits are read here, at offset 464.
    r.u32Word464 = LT_getU16(pu8Wire, 464);
    r.au16Shorts450[0] = LT_getU16(pu8Wire, 450);
    r.au16Shorts450[1] = LT_getU16(pu8Wire, 452);
    r.u32Word468 = LT_getU32(pu8Wire, 468);
    r.u32Word472 = LT_getU32(pu8Wire, 472);
    memcpy(r.au8Mac436, pu8Wire + 436, kMacSize);
    memcpy(r.au8Mac446, pu8Wire + 446, kMacSize);
    r.u32Byte466 = pu8Wire[466];
    r.au32Words476[0] = LT_getU32(pu8Wire, 476);
    r.au32Words476[1] = LT_getU32(pu8Wire, 480);
    return 1;
}

int ConvertRecorderConfig(LumatrekConfig *psRecord, const uint8_t *pu8Wire, uint32_t u32WireSize)
{
    if (!usable(psRecord, pu8Wire, u32WireSize, LT_WIRE_RECORDER_CONFIG))
        return 0;
    // Clearing zeroes the whole config, including sIp. The IP settings are saved before the clear
    // and restored after it, so this call keeps them while replacing everything else.
    LumatrekIpConfig sSaved = psRecord->sIp;
    clear(psRecord);
    psRecord->sIp = sSaved;
    psRecord->u32SensorType = LUMATREK_SENSOR_RECORDER;
    LumatrekRecorderConfig &sRecorder = psRecord->uBody.sRecorder;
    memcpy(sRecorder.au8Block, pu8Wire, sizeof(sRecorder.au8Block));
    // The stream port word lies directly after the raw block, at offset sizeof(au8Block).
    // LT_WIRE_RECORDER_CONFIG must therefore be at least that offset plus 4.
    sRecorder.u32StreamPort = LT_getU32(pu8Wire, sizeof(sRecorder.au8Block));
    return 1;
}

void SaveString(char **ppszKept, const char *pcszNew)
{
    // A null destination makes the call a no-op.
    if (!ppszKept)
        return;
    // The kept string is always released first. A null pcszNew therefore only frees it, and a
    // non-null one replaces it with a fresh SU_Strdup copy.
    SA_Free(ppszKept);
    if (pcszNew)
        *ppszKept = SU_Strdup(pcszNew);
}

int LumatrekUpdateUnicastDiscoverAddresses(LumatrekHandle *psHandle, const uint8_t *pu8Wire, uint32_t u32Count,
                                           uint32_t u32WireSize, LumatrekErrorInfo *psError)
{
    // A wire pointer is only required when there are entries. The size product is computed in 64
    // bits so that a large count cannot wrap in 32 bits and pass the check. For example, 3 entries
    // need at least 3*LT_WIRE_UNICAST_ENTRY bytes.
    if (!psHandle || (u32Count > 0 && !pu8Wire) ||
        static_cast<uint64_t>(u32Count) * LT_WIRE_UNICAST_ENTRY > u32WireSize) {
        LT_setError(psError, LUMATREK_ERROR_INVALID_ARGUMENT, LT_TEXT_INVALID_ARGUMENT, 0);
        return 0;
    }
    // The existing array is reused only when the count is unchanged. Any other count frees it, so
    // a later count of 0 leaves no array.
    if (psHandle->psDiscover && psHandle->u32DiscoverCount != u32Count)
        SA_Free(&psHandle->psDiscover);
    if (!psHandle->psDiscover && u32Count > 0) {
        psHandle->psDiscover = static_cast<LumatrekDiscoverAddress *>(
            SA_Calloc(u32Count, static_cast<uint32_t>(sizeof(LumatrekDiscoverAddress))));
        // On allocation failure the count is reset to 0, so the handle never claims entries it
        // lacks.
        if (!psHandle->psDiscover) {
            psHandle->u32DiscoverCount = 0;
            LT_setError(psError, LUMATREK_ERROR_NO_MEMORY, LT_TEXT_NO_MEMORY, 1);
            return 0;
        }
    }
    psHandle->u32DiscoverCount = u32Count;
    for (uint32_t i = 0; i < u32Count; i++) {
        // Entries are fixed-size slots. Each holds a 16-byte address text at its start and a
        // 16-bit port at slot offset 16.
        const uint8_t *pu8Entry = pu8Wire + static_cast<size_t>(i) * LT_WIRE_UNICAST_ENTRY;
        LumatrekDiscoverAddress &sEntry = psHandle->psDiscover[i];
        LT_copyText(sEntry.aszAddress, sizeof(sEntry.aszAddress), pu8Entry, kTextSize);
        sEntry.u32Port = LT_getU16(pu8Entry, 16);
    }
    return 1;
}

} // extern "C"
