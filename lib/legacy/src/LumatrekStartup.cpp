/* What the command connection reads after each connection, before it serves a command: the
 * sensor's version, configuration, status, identity, camera and LED settings. */
#include "Lumatrek_Internal.h"
#include "Lumatrek_Convert.h"
#include "Lumatrek_Channel.h"
#include "Lumatrek_Stream.h"

#include <cstring>

namespace {

// Request codes for the start-up exchanges; a few more codes appear inline where they are used.
const uint32_t kVersionCode = 0x112;
const uint32_t kVersionTextCode = 0x111;
const uint32_t kGetConfigCode = 0xAAAC;
const uint32_t kExternalConfigCode = 0x5568;
const uint32_t kNetworkPortsCode = 0xFFFA;
const uint32_t kBoardCode = 0xFFF7;
const uint32_t kMacCode = 0xAAB3;
const uint32_t kCameraExCode = 0xAAD7;
const uint32_t kCameraCode = 0xAAB7;
const uint32_t kFlipCode = 0xC005;
const uint32_t kSynchroCode = 0xC007;
const uint32_t kAeSpeedCode = 0xC012;
const uint32_t kLedsCode = 0xAAB8;
const uint32_t kLedTimeCode = 0xAACB;
const uint32_t kLedPowerCode = 0xAACC;
const uint32_t kRecorderCode = 0x555C;
// Status-word bits: too cold (tested in leaveTooCold), recorder ready, and no OCR base.
const uint32_t kTooColdBit = 0x2000u;
const uint32_t kRecorderReadyBit = 0x1u;
const uint32_t kNoOcrBaseBit = 0x8u;
// Fixed wire sizes, in bytes, of blocks read here.
const uint32_t kWireCameraOld = 44;
const uint32_t kWireLeds = 32;
const uint32_t kWireNetworkPorts = 16;
const uint32_t kWireMasterAddresses = 72;
const uint32_t kWireActivation = 36;
const uint32_t kWireUniqueName = 32;
// Largest zoom below protocol 4.1; from 4.1 the camera code picks one of the two values below.
const uint32_t kDefaultMaxZoom = 16384;
const uint32_t kWideCamera = 0x20042Fu;
const uint32_t kWideMaxZoom = 28096;
const uint32_t kOtherMaxZoom = 31424;

// The configuration forms, by the code that answers CMD_GET_CONFIG.
struct ConfigForm {
    uint32_t u32Code;
    uint32_t u32Size;
    const char *pcszName;
};

// Looked up by the code in the header that answers CMD_GET_CONFIG; LT_VIDEO_CODE and 0xAAF6 share
// the video size and converter, but only 0xAAF6 is followed by the external configuration reads.
const ConfigForm kConfigForms[] = {
    {0xAAAE, LT_WIRE_ANPR_CONFIG, "ANPR"},          {0x8889, LT_WIRE_DGPR_CONFIG, "DGPR"},
    {LT_VIDEO_CODE, LT_WIRE_VIDEO_CONFIG, "VIDEO"}, {0xAAF3, LT_WIRE_SIGNATURE_CONFIG, "M"},
    {0xAAF6, LT_WIRE_VIDEO_CONFIG, "VIDEO"},        {kRecorderCode, LT_WIRE_RECORDER_CONFIG, "RECORDER"},
};

const char *name(LT_TextId eId)
{
    return LT_text(eId);
}

// Every report is attributed to the command thread; bCritical is passed through unchanged.
void report(LumatrekHandle *psHandle, int32_t i32Code, LT_TextId eText, int32_t bCritical)
{
    ReportError(psHandle, LT_text(LT_TEXT_THREAD_COMMAND), 0, i32Code, LT_text(eText), bCritical);
}

int isOptional(int32_t i32Status)
{
    return i32Status == LT_STATUS_ACK || i32Status == LT_STATUS_NOTSUPPORTED;
}

// A read whose status may be "not supported": 1 when the start-up may go on.
int readOptional(LumatrekHandle *psHandle, LT_Link *psLink, uint32_t u32Code, void *pReply, uint32_t u32Size,
                 const char *pcszName, int32_t *pi32Status)
{
    // The body size is fixed by u32Size; since "not supported" also returns 1, the caller tells
    // from *pi32Status whether the bytes hold an answer.
    const int bUsable = ExchangeCommandRead(psHandle, psLink, u32Code, nullptr, 0, pReply, u32Size,
                                            LT_timing()->u32TransferTimeoutMs, pi32Status);
    if (bUsable && isOptional(*pi32Status))
        return 1;
    // Failures are logged under the internal-config function name, whichever block was asked for.
    LT_log(psHandle, name(LT_TEXT_FN_GET_INTERNAL_CONFIG), "%s error result=%u\n", pcszName, uint32_t(*pi32Status));
    return 0;
}

// A read that must succeed; 1 when it did.
int readRequired(LumatrekHandle *psHandle, LT_Link *psLink, uint32_t u32Code, void *pReply, uint32_t u32Size,
                 LT_TextId eFunction, const char *pcszName)
{
    int32_t i32Status = 0;
    // Only a usable, acknowledged exchange counts; "not supported" fails here.
    if (ExchangeCommandRead(psHandle, psLink, u32Code, nullptr, 0, pReply, u32Size, LT_timing()->u32TransferTimeoutMs,
                            &i32Status) &&
        i32Status == LT_STATUS_ACK)
        return 1;
    LT_log(psHandle, name(eFunction), "%s error result=%u\n", pcszName, uint32_t(i32Status));
    return 0;
}

// The header {0, code} out, one header back: its code is the answer. 1 when both went.
int askCode(LT_Link *psLink, uint32_t u32Code, LumatrekMessageHeader *psReply)
{
    const uint32_t u32TimeoutMs = LT_timing()->u32TransferTimeoutMs;
    // The reply header is read only if the send succeeded.
    return SendHeader(psLink, u32Code, u32TimeoutMs) && LT_readHeader(psLink, psReply, u32TimeoutMs);
}

int convertForm(LumatrekHandle *psHandle, const ConfigForm &sForm, LumatrekConfig *psConfig, const uint8_t *pu8Wire)
{
    // Every converter except the recorder's may update the handle's largest LED current through
    // this pointer.
    uint32_t *pu32Limit = &psHandle->u32MaxLedCurrent;
    switch (sForm.u32Code) {
    case 0xAAAE: return ConvertAnprConfig(psHandle, psConfig, pu32Limit, pu8Wire, sForm.u32Size);
    case 0x8889: return ConvertDgprConfig(psHandle, psConfig, pu32Limit, pu8Wire, sForm.u32Size);
    case 0xAAF3: return ConvertSignatureConfig(psHandle, psConfig, pu32Limit, pu8Wire, sForm.u32Size);
    case kRecorderCode: return ConvertRecorderConfig(psConfig, pu8Wire, sForm.u32Size);
    // The default covers LT_VIDEO_CODE, 0xAAF6, and any other code LT_convertConfigForm passes in.
    default: return ConvertVideoConfig(sForm.u32Code, psConfig, pu32Limit, pu8Wire, sForm.u32Size);
    }
}

// One external configuration into its slot; 0 drops the connection.
int readExternalConfig(LumatrekHandle *psHandle, LT_Link *psLink, uint16_t u16Index)
{
    const uint32_t u32TimeoutMs = LT_timing()->u32TransferTimeoutMs;
    uint8_t au8Payload[4] = {};
    // The slot index fills the first two bytes of a four-byte payload; the rest stays zero.
    LT_putU16(au8Payload, 0, u16Index);
    int32_t i32Status = 0;
    uint32_t u32Length = 0;
    // Only the reply header is taken here; u32Length body bytes are still waiting on the link and
    // are read or skipped below.
    if (!ExchangeCommandReadPrefix(psHandle, psLink, kExternalConfigCode, au8Payload, sizeof(au8Payload), nullptr, 0,
                                   u32TimeoutMs, &i32Status, &u32Length)) {
        LT_log(psHandle, name(LT_TEXT_FN_GET_INTERNAL_CONFIG), "CMD_GET_EXTERNAL_CONFIG error\n");
        return 0;
    }
    // A refusal or an empty answer leaves the slot as it was and lets the start-up go on.
    if (i32Status != LT_STATUS_ACK || u32Length == 0)
        return 1;
    // The length comes from the sensor: a blob beyond any real file is refused, not allocated.
    if (u32Length > LT_MAX_EXTERNAL_CONFIG) {
        LT_log(psHandle, name(LT_TEXT_FN_GET_INTERNAL_CONFIG), "CMD_GET_EXTERNAL_CONFIG error\n");
        report(psHandle, -207, LT_TEXT_COMMAND_INVALID_ANSWER, 0);
        return 0;
    }
    // u16Index must be below LT_DATA_SLOTS; the caller's loop keeps it there.
    LT_DataBlock &sSlot = psHandle->asData[u16Index];
    // The old contents are freed and the size zeroed first, so a failure below leaves an empty
    // slot rather than a stale one.
    SA_Free(&sSlot.pu8Data);
    sSlot.u32Size = 0;
    sSlot.pu8Data = static_cast<uint8_t *>(SA_Malloc(u32Length));
    if (!sSlot.pu8Data)
        return LT_linkSkip(psLink, u32Length, u32TimeoutMs);
    if (LT_linkRead(psLink, sSlot.pu8Data, u32Length, u32TimeoutMs) != SA_OK) {
        SA_Free(&sSlot.pu8Data);
        return 0;
    }
    // The size is set, and the slot marked received, only after the whole body arrived.
    sSlot.u32Size = u32Length;
    LT_setHeld(psHandle, LT_RECEIVED_EXTERNAL);
    return 1;
}

// The configuration block the sensor chose to send; 0 drops the connection.
int readConfigForm(LumatrekHandle *psHandle, LT_Link *psLink, LumatrekConfig *psConfig, uint32_t *pu32Code)
{
    const char *pcszFunction = name(LT_TEXT_FN_GET_INTERNAL_CONFIG);
    const uint32_t u32TimeoutMs = LT_timing()->u32TransferTimeoutMs;
    if (!SendHeader(psLink, kGetConfigCode, u32TimeoutMs)) {
        LT_log(psHandle, pcszFunction, "CMD_GET_CONFIG (write) error\n");
        return 0;
    }
    LumatrekMessageHeader sReply;
    if (!LT_readHeader(psLink, &sReply, u32TimeoutMs)) {
        LT_log(psHandle, pcszFunction, "CMD_GET_CONFIG (read header) error\n");
        return 0;
    }
    // The first form whose code matches the reply header's code fixes the body size and the
    // converter.
    for (const ConfigForm &sForm : kConfigForms) {
        if (sForm.u32Code != sReply.u32Code)
            continue;
        uint8_t au8Wire[LT_WIRE_ANPR_CONFIG];
        if (LT_linkRead(psLink, au8Wire, sForm.u32Size, u32TimeoutMs) != SA_OK) {
            LT_log(psHandle, pcszFunction, "CMD_GET_CONFIG (read %s) error\n", sForm.pcszName);
            return 0;
        }
        // The converter's result is not checked; the form counts as read once its bytes arrived.
        convertForm(psHandle, sForm, psConfig, au8Wire);
        // Every other form carries the reboot count 12 bytes before its end, e.g. bytes S-12 to
        // S-9 of an S-byte block; the recorder form is not read for it.
        if (sForm.u32Code != kRecorderCode)
            psHandle->u32RebootCount = LT_getU32(au8Wire, sForm.u32Size - 12);
        *pu32Code = sForm.u32Code;
        return 1;
    }
    // A code in no form is reported as a critical unsupported device and drops the connection.
    report(psHandle, -110, LT_TEXT_UNSUPPORTED_DEVICE, 1);
    return 0;
}

int isNoAddress(const LumatrekConfig *psConfig)
{
    // Compares the configured address text with the library's no-address text.
    return strcmp(psConfig->sIp.aszAddress, LT_text(LT_TEXT_NO_ADDRESS)) == 0;
}

int readNetworkPorts(LumatrekHandle *psHandle, LT_Link *psLink, LumatrekConfig *psConfig)
{
    LumatrekIpConfig &sIp = psConfig->sIp;
    // Before protocol 3.0 nothing is asked: the default ports are used, and DHCP counts as on
    // exactly when the address is the no-address text.
    if (!LT_protocolAtLeast(psHandle, 3, 0)) {
        sIp.u32CommandPort = LT_DEFAULT_COMMAND_PORT;
        sIp.u32StreamPort = LT_DEFAULT_STREAM_PORT;
        sIp.u32TimePort = LT_DEFAULT_TIME_PORT;
        sIp.u32Dhcp = isNoAddress(psConfig);
        return 1;
    }
    uint8_t au8Wire[kWireNetworkPorts];
    if (!readRequired(psHandle, psLink, kNetworkPortsCode, au8Wire, sizeof(au8Wire), LT_TEXT_FN_GET_INTERNAL_CONFIG,
                      "CMD_GET_NETWORK_PORT_CONFIG"))
        return 0;
    // Command, stream and time ports sit at bytes 0, 4 and 8; the DHCP word at byte 12 is used
    // only from 4.3, and before that it is inferred from the address.
    sIp.u32CommandPort = LT_getU32(au8Wire, 0);
    sIp.u32StreamPort = LT_getU32(au8Wire, 4);
    sIp.u32TimePort = LT_getU32(au8Wire, 8);
    sIp.u32Dhcp = LT_protocolAtLeast(psHandle, 4, 3) ? LT_getU32(au8Wire, 12) : uint32_t(isNoAddress(psConfig));
    return 1;
}

int readBoardAndMac(LumatrekHandle *psHandle, LT_Link *psLink, const LumatrekConfig *psConfig)
{
    int32_t i32Status = 0;
    // A recorder has no board block asked of it; only its MAC address is read.
    if (psConfig->u32SensorType != LUMATREK_SENSOR_RECORDER) {
        uint8_t au8Board[LT_WIRE_BOARD];
        // "Not supported" leaves the board as it was and unmarked; only an acknowledgement
        // converts and marks it.
        if (!readOptional(psHandle, psLink, kBoardCode, au8Board, sizeof(au8Board), "CMD_GET_BOARD_CONFIG", &i32Status))
            return 0;
        if (i32Status == LT_STATUS_ACK) {
            ConvertBoardConfig(psHandle, &psHandle->sBoard, au8Board, sizeof(au8Board));
            LT_setHeld(psHandle, LT_RECEIVED_BOARD);
        }
    }
    uint8_t au8Mac[sizeof(psHandle->au8Mac)];
    // The MAC goes into a local copy and is stored only on acknowledgement, so a refusal keeps the
    // handle's earlier address.
    if (!readOptional(psHandle, psLink, kMacCode, au8Mac, sizeof(au8Mac), "CMD_GET_MACADDR", &i32Status))
        return 0;
    if (i32Status == LT_STATUS_ACK)
        memcpy(psHandle->au8Mac, au8Mac, sizeof(au8Mac));
    return 1;
}

// The identity reads that later protocol versions added, each optional.
int readIdentity(LumatrekHandle *psHandle, LT_Link *psLink, const LumatrekConfig *psConfig)
{
    int32_t i32Status = 0;
    // One buffer serves every read below, so LT_WIRE_DESCRIPTION must be at least the 72 bytes of
    // master addresses.
    uint8_t au8Wire[LT_WIRE_DESCRIPTION];
    if (LT_protocolAtLeast(psHandle, 4, 3)) {
        // The reads go out in this order on the link; a link failure or any status other than ACK
        // or "not supported" ends the start-up.
        if (!readOptional(psHandle, psLink, 0x6673, au8Wire, 4, "CMD_GET_CARD_CLASS", &i32Status))
            return 0;
        if (i32Status == LT_STATUS_ACK)
            psHandle->u32CardClass = LT_getU32(au8Wire, 0);
    }
    if (LT_protocolAtLeast(psHandle, 4, 4)) {
        if (!readOptional(psHandle, psLink, 0x6677, au8Wire, kWireMasterAddresses, "CMD_GET_MASTER_ADDRESSES_PARAMS",
                          &i32Status))
            return 0;
        if (i32Status == LT_STATUS_ACK) {
            ConvertMasterAddresses(&psHandle->sMasterAddresses, au8Wire, kWireMasterAddresses);
            LT_setHeld(psHandle, LT_RECEIVED_MASTER_ADDRESSES);
        }
    }
    if (LT_protocolAtLeast(psHandle, 4, 3)) {
        // An ANPR sensor's unique name is copied from its configuration body, already read, so no
        // request goes out.
        if (psConfig->u32SensorType == LUMATREK_SENSOR_ANPR) {
            LT_copyText(psHandle->aszUniqueName, sizeof(psHandle->aszUniqueName),
                        reinterpret_cast<const uint8_t *>(psConfig->uBody.sAnpr.aszUniqueName),
                        sizeof(psConfig->uBody.sAnpr.aszUniqueName));
        } else {
            if (!readOptional(psHandle, psLink, 0xFFFC, au8Wire, kWireUniqueName, "CMD_GET_UNIQUE_NAME", &i32Status))
                return 0;
            if (i32Status == LT_STATUS_ACK)
                LT_copyText(psHandle->aszUniqueName, sizeof(psHandle->aszUniqueName), au8Wire, kWireUniqueName);
        }
    }
    if (LT_protocolAtLeast(psHandle, 4, 4)) {
        // From 4.4 the description fills the whole shared buffer.
        if (!readOptional(psHandle, psLink, 0xAAF1, au8Wire, LT_WIRE_DESCRIPTION, "CMD_GET_DISCOVER", &i32Status))
            return 0;
        if (i32Status == LT_STATUS_ACK) {
            ConvertSensorDescription(psHandle, &psHandle->sDescription, au8Wire, LT_WIRE_DESCRIPTION);
            LT_setHeld(psHandle, LT_RECEIVED_DESCRIPTION);
        }
    }
    return 1;
}

int readActivationAndSave(LumatrekHandle *psHandle, LT_Link *psLink)
{
    int32_t i32Status = 0;
    // From 4.6 the activation block is read, optional like the identity reads.
    if (LT_protocolAtLeast(psHandle, 4, 6)) {
        uint8_t au8Wire[kWireActivation];
        if (!readOptional(psHandle, psLink, 0x777B, au8Wire, sizeof(au8Wire), "CMD_GET_ACTIVATION_CONFIG", &i32Status))
            return 0;
        if (i32Status == LT_STATUS_ACK) {
            ConvertActivationConfig(&psHandle->sActivation, au8Wire, sizeof(au8Wire));
            LT_setHeld(psHandle, LT_RECEIVED_ACTIVATION);
        }
    }
    const uint32_t u32Save = psHandle->u32SaveCameraOnDisconnect;
    // The save-on-disconnect setting is sent only from 4.5 and only when nonzero; "not supported"
    // is accepted.
    if (LT_protocolAtLeast(psHandle, 4, 5) && u32Save != 0) {
        uint8_t au8Wire[4];
        LT_putU32(au8Wire, 0, u32Save);
        if (!ExchangeCommand(psHandle, psLink, 0xC00E, au8Wire, sizeof(au8Wire), LT_timing()->u32TransferTimeoutMs,
                             &i32Status) ||
            !isOptional(i32Status)) {
            LT_log(psHandle, name(LT_TEXT_FN_GET_INTERNAL_CONFIG), "CMD_CAMERA_SAVE_ON_DISCONNECT error result=%u\n",
                   uint32_t(i32Status));
            return 0;
        }
    }
    return 1;
}

// Reports what the status word says is wrong; nothing here ends the start-up.
void checkStatusWord(LumatrekHandle *psHandle, uint32_t u32Status)
{
    const char *pcszFunction = name(LT_TEXT_FN_GET_INTERNAL_STATUS);
    // Unknown bits are reported for every sensor type, a recorder included; the hardware bits
    // below are not checked on a recorder.
    if (UnexpectedStatusBits(psHandle, u32Status)) {
        LT_log(psHandle, pcszFunction, "STATUS UNKNOWN status=0x%x\n", u32Status);
        report(psHandle, -30, LT_TEXT_UNKNOWN_STATUS, 0);
    }
    if (psHandle->sConfig.u32SensorType == LUMATREK_SENSOR_RECORDER)
        return;
    // Each error bit gets its own log line and non-critical report, so several can be reported
    // from one word.
    if (u32Status & 0x200u) {
        LT_log(psHandle, pcszFunction, "STATUS I2C error status=0x%x\n", u32Status);
        report(psHandle, -45, LT_TEXT_I2C_ERROR, 0);
    }
    if (u32Status & 0x400u) {
        LT_log(psHandle, pcszFunction, "STATUS UART error status=0x%x\n", u32Status);
        report(psHandle, -50, LT_TEXT_UART_ERROR, 0);
    }
    if (u32Status & 0x2u) {
        LT_log(psHandle, pcszFunction, "STATUS no MAC addr error status=0x%x\n", u32Status);
        report(psHandle, -55, LT_TEXT_NO_MAC, 0);
    }
    // Being too cold only sets the connection state here; leaveTooCold asks again later.
    if (TooColdBit(psHandle, u32Status))
        SetConnectionState(psHandle, LT_CONDITION_TOO_COLD, LUMATREK_STATE_TOO_COLD);
}

// What the sensor type asks after the status; 0 for a type this library cannot serve.
int checkSensorType(LumatrekHandle *psHandle, uint32_t u32Status)
{
    const char *pcszFunction = name(LT_TEXT_FN_GET_INTERNAL_STATUS);
    switch (psHandle->sConfig.u32SensorType) {
    case LUMATREK_SENSOR_VIDEO:
    // Video sensors need nothing further.
    case LUMATREK_SENSOR_VIDEO_EXTERNAL: return 1;
    case LUMATREK_SENSOR_ANPR:
    case LUMATREK_SENSOR_DGPR:
    case LUMATREK_SENSOR_SIGNATURE:
        if (u32Status & kNoOcrBaseBit) {
            LT_log(psHandle, pcszFunction, "OCR base missing\n");
            report(psHandle, -60, LT_TEXT_NO_OCR_BASE, 0);
        }
        return 1;
    // A recorder has its time sync flag cleared.
    case LUMATREK_SENSOR_RECORDER: SA_AtomicStore(&psHandle->bTimeSync, 0); return 1;
    default:
        LT_log(psHandle, pcszFunction, "unsupported config\n");
        // Any other type is a critical report and stops the start-up.
        report(psHandle, -110, LT_TEXT_UNSUPPORTED_DEVICE, 1);
        return 0;
    }
}

void setStreamPortInUse(LumatrekHandle *psHandle)
{
    LT_lock(psHandle, LT_MUTEX_PORT);
    const uint32_t u32Configured = psHandle->u32StreamPortOverride;
    // A nonzero override wins, else the default stream port; e.g. a recorder block naming port
    // 5000 gives 5000 here, provided LumatrekGetInternalConfig ran first.
    psHandle->u32StreamPortInUse = u32Configured ? u32Configured : LT_DEFAULT_STREAM_PORT;
    LT_unlock(psHandle, LT_MUTEX_PORT);
}

void setMaxZoom(LumatrekHandle *psHandle)
{
    if (!LT_protocolAtLeast(psHandle, 4, 1))
        psHandle->u32MaxZoom = kDefaultMaxZoom;
    else
        psHandle->u32MaxZoom = LT_cameraCode(psHandle) == kWideCamera ? kWideMaxZoom : kOtherMaxZoom;
}

// One of the camera's extra values: a failure ends the read unless "not supported" is allowed.
int readCameraWord(LumatrekHandle *psHandle, LT_Link *psLink, uint32_t u32Code, const char *pcszName, int bOptional,
                   uint32_t *pu32Value)
{
    uint8_t au8Wire[4];
    int32_t i32Status = 0;
    const int bUsable = ExchangeCommandRead(psHandle, psLink, u32Code, nullptr, 0, au8Wire, sizeof(au8Wire),
                                            LT_timing()->u32TransferTimeoutMs, &i32Status);
    // On acknowledgement the value is overwritten; otherwise *pu32Value keeps whatever the caller
    // put there.
    if (bUsable && i32Status == LT_STATUS_ACK) {
        *pu32Value = LT_getU32(au8Wire, 0);
        return 1;
    }
    // An optional word refused as "not supported" keeps the caller's value, which
    // readExtendedCamera seeds from the current camera settings.
    if (bUsable && bOptional && i32Status == LT_STATUS_NOTSUPPORTED)
        return 1;
    LT_log(psHandle, name(LT_TEXT_FN_GET_INTERNAL_CAMERA_CONFIG), "%s error result=%u\n", pcszName,
           uint32_t(i32Status));
    return 0;
}

void setCameraWordsKnown(LumatrekHandle *psHandle, uint32_t u32Words)
{
    LT_lock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    // Each bit marks one camera word as known apart from a full read; LT_heldShutter tests the
    // shutter's bit.
    psHandle->u32CameraWordsKnown = u32Words;
    LT_unlock(psHandle, LT_MUTEX_CAMERA_CONFIG);
}

// The camera block: -1 when the read failed, 0 when the sensor may not answer it now, 1 read.
int readCameraBlock(LumatrekHandle *psHandle, LT_Link *psLink, uint32_t u32Code, uint8_t *pu8Wire, uint32_t u32Size,
                    const char *pcszName)
{
    int32_t i32Status = 0;
    const int bUsable = ExchangeCommandRead(psHandle, psLink, u32Code, nullptr, 0, pu8Wire, u32Size,
                                            LT_timing()->u32TransferTimeoutMs, &i32Status);
    // A locked serial port or a too-cold sensor is a refusal for now, not a failure, and is not
    // logged.
    if (bUsable && (i32Status == LT_STATUS_RS232LOCKED || i32Status == LT_STATUS_TOOCOLD))
        return 0;
    if (bUsable && i32Status == LT_STATUS_ACK) {
        // A successful read clears the too-cold condition.
        SetConnectionState(psHandle, LT_CONDITION_TOO_COLD, 0);
        return 1;
    }
    LT_log(psHandle, name(LT_TEXT_FN_GET_INTERNAL_CAMERA_CONFIG), "%s error result=%u\n", pcszName,
           uint32_t(i32Status));
    return -1;
}

// Each camera read: 1 read, 0 refused for now (the block stays unknown), -1 failed.
int readExtendedCamera(LumatrekHandle *psHandle, LT_Link *psLink)
{
    uint8_t au8Wire[LT_WIRE_CAMERA];
    const int iRead = readCameraBlock(psHandle, psLink, kCameraExCode, au8Wire, sizeof(au8Wire), "CMD_GET_CAM_CONF_EX");
    if (iRead <= 0)
        return iRead;
    LT_lock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    // The snapshot seeds the extra words, so any the sensor does not send keep their present
    // values.
    const LumatrekCameraConfig sBefore = psHandle->sCamera;
    LT_unlock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    const uint32_t u32Word = psHandle->sConfig.u32CameraWord;
    // The fourth extra is the camera word's top two bits, e.g. 0xC0000000 gives 3.
    LT_CameraExtra sExtra = {sBefore.u32SynchroMode, sBefore.u32Flip, sBefore.u32AeResponseSpeed, u32Word >> 30,
                             LT_boardId(psHandle)};
    const int bFrom43 = LT_protocolAtLeast(psHandle, 4, 3);
    // Flip is asked only from 4.3, only of IR-cut cameras, and must be acknowledged.
    if (bFrom43 && LT_isIrCutCamera(psHandle) &&
        !readCameraWord(psHandle, psLink, kFlipCode, "CMD_CAMERA_GET_FLIP", 0, &sExtra.u32Flip))
        return -1;
    // Synchro mode from 4.3 and AE speed from 4.7 are asked only when a camera code is set, and
    // may be unsupported.
    if (LT_cameraCode(psHandle) != 0) {
        if (bFrom43 &&
            !readCameraWord(psHandle, psLink, kSynchroCode, "CMD_CAMERA_GET_SYNCHRO_MODE", 1, &sExtra.u32SynchroMode))
            return -1;
        if (LT_protocolAtLeast(psHandle, 4, 7) &&
            !readCameraWord(psHandle, psLink, kAeSpeedCode, "CMD_CAMERA_GET_AE_RESPONS_SPEED", 1,
                            &sExtra.u32AeResponseSpeed))
            return -1;
    }
    LT_lock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    // The block and extras are converted into the handle's camera only after every read above
    // succeeded; any failure there leaves it untouched.
    ConvertCameraConfig(psHandle, &psHandle->sCamera, au8Wire, sizeof(au8Wire), &sExtra);
    LT_unlock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    return 1;
}

int readOldCamera(LumatrekHandle *psHandle, LT_Link *psLink)
{
    uint8_t au8Wire[kWireCameraOld];
    const int iRead = readCameraBlock(psHandle, psLink, kCameraCode, au8Wire, sizeof(au8Wire), "CMD_GET_CAM_CONF");
    if (iRead <= 0)
        return iRead;
    LT_lock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    LumatrekCameraConfig &sCamera = psHandle->sCamera;
    // Words map in wire order, four bytes each: zoom at byte 0, focus at 4, and so on; slot 5,
    // byte 20, is signed and is read separately below.
    uint32_t *apu32Fields[] = {
        &sCamera.u32Zoom, &sCamera.u32Focus,       &sCamera.u32Shutter,   &sCamera.u32Iris,  &sCamera.u32Gain,
        nullptr,          &sCamera.u32InfoDisplay, &sCamera.u32Autofocus, &sCamera.u32IrCut, &sCamera.u32ManualMode};
    for (size_t i = 0; i < sizeof(apu32Fields) / sizeof(apu32Fields[0]); i++) {
        if (apu32Fields[i])
            *apu32Fields[i] = LT_getU32(au8Wire, 4 * i);
    }
    sCamera.i32ExposureCompensation = int32_t(LT_getU32(au8Wire, 20));
    // Macro mode is reset to 0 rather than read from the block.
    sCamera.u32MacroMode = 0;
    LT_unlock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    return 1;
}

// Two powers as the LED power command sends them.
int sendLedPair(LumatrekHandle *psHandle, LT_Link *psLink, uint32_t u32Code, uint32_t u32First, uint32_t u32Second,
                const char *pcszName)
{
    uint8_t au8Wire[8];
    LT_putU32(au8Wire, 0, u32First);
    LT_putU32(au8Wire, 4, u32Second);
    int32_t i32Status = 0;
    // Both replies must arrive and the status must be an acknowledgement.
    if (ExchangeCommandTwoReplies(psHandle, psLink, u32Code, au8Wire, sizeof(au8Wire), &i32Status) &&
        i32Status == LT_STATUS_ACK)
        return 1;
    LT_log(psHandle, name(LT_TEXT_FN_GET_INTERNAL_CAMERA_CONFIG), "%s error result=%u\n", pcszName,
           uint32_t(i32Status));
    return 0;
}

// Below protocol 4.0 the LEDs must follow the shutter: window and power limit from its table.
int followShutter(LumatrekHandle *psHandle, LT_Link *psLink, const uint8_t *pu8Leds, LumatrekErrorInfo *psError)
{
    // A camera that refused its read follows once its shutter is known, not a stale one.
    uint32_t u32Shutter = 0;
    // With the shutter unknown nothing is sent and the start-up goes on.
    if (!LT_heldShutter(psHandle, &u32Shutter))
        return 1;
    LT_lock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    uint32_t u32Power1 = psHandle->sCamera.u32LedPower1;
    uint32_t u32Power2 = psHandle->sCamera.u32LedPower2;
    LT_unlock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    uint32_t u32Start = 0, u32End = 0, u32Limit = 0;
    // The outputs stay 0 for an unknown setting, which the check below turns into an error.
    GetShutterTiming(psHandle, u32Shutter, &u32Start, &u32End, &u32Limit);
    if (!LT_shutterKnown(u32Shutter)) {
        LT_log(psHandle, name(LT_TEXT_FN_GET_INTERNAL_CAMERA_CONFIG), "GetShutterParams error shutter %u\n",
               u32Shutter);
        if (psError)
            LT_setError(psError, -105, LT_TEXT_INVALID_CONFIGURATION, 1);
        return 0;
    }
    // The LED block holds two windows, at bytes 4 and 8 and at 20 and 24; if either differs from
    // the shutter's window, one time command sets both.
    const int bWindowDiffers = LT_getU32(pu8Leds, 4) != u32Start || LT_getU32(pu8Leds, 8) != u32End ||
                               LT_getU32(pu8Leds, 20) != u32Start || LT_getU32(pu8Leds, 24) != u32End;
    if (bWindowDiffers && !sendLedPair(psHandle, psLink, kLedTimeCode, u32Start, u32End, "CMD_LED_SET_TIME"))
        return 0;
    // e.g. shutter 15, 1000 us, allows 2000: powers 2500 and 1500 become 2000 and 1500, are
    // stored, and the power command is sent; with nothing clipped the clipped values are stored
    // and no command goes out.
    const int bClipped = u32Power1 > u32Limit || u32Power2 > u32Limit;
    u32Power1 = u32Power1 > u32Limit ? u32Limit : u32Power1;
    u32Power2 = u32Power2 > u32Limit ? u32Limit : u32Power2;
    LT_storeLedPowers(psHandle, u32Power1, u32Power2);
    return !bClipped || sendLedPair(psHandle, psLink, kLedPowerCode, u32Power1, u32Power2, "CMD_LED_SET_POWER");
}

int readLeds(LumatrekHandle *psHandle, LT_Link *psLink, LumatrekErrorInfo *psError)
{
    // Without LEDs the powers are stored as 0 and nothing is asked.
    if (!LT_hasLeds(psHandle)) {
        LT_storeLedPowers(psHandle, 0, 0);
        return 1;
    }
    uint8_t au8Wire[kWireLeds];
    if (!readRequired(psHandle, psLink, kLedsCode, au8Wire, sizeof(au8Wire), LT_TEXT_FN_GET_INTERNAL_CAMERA_CONFIG,
                      "CMD_GET_LEDS_CONF"))
        return 0;
    LT_lock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    // Word 0 is the LED card; the powers are at bytes 12 and 28.
    psHandle->u32LedCard = LT_getU32(au8Wire, 0);
    LT_unlock(psHandle, LT_MUTEX_CAMERA_CONFIG);
    LT_storeLedPowers(psHandle, LT_getU32(au8Wire, 12), LT_getU32(au8Wire, 28));
    // From 4.0 the powers are taken as read; before it they are held within the shutter's window
    // and limit.
    return LT_protocolAtLeast(psHandle, 4, 0) || followShutter(psHandle, psLink, au8Wire, psError);
}

// While too cold: asks the status again; 1 with *pbDone when the camera is to wait.
int leaveTooCold(LumatrekHandle *psHandle, LT_Link *psLink, int *pbDone)
{
    *pbDone = 0;
    LumatrekMessageHeader sReply;
    // The status travels in the header's code, so a reply with a body is refused.
    if (!askCode(psLink, LT_CODE_STATUS, &sReply) || sReply.u32Length != 0)
        return 0;
    if (sReply.u32Code & kTooColdBit) {
        *pbDone = 1;
        return 1;
    }
    // Warm again: the condition is cleared and, for sensor types with a camera, the configuration
    // is read again.
    SetConnectionState(psHandle, LT_CONDITION_TOO_COLD, 0);
    switch (psHandle->sConfig.u32SensorType) {
    case LUMATREK_SENSOR_VIDEO:
    case LUMATREK_SENSOR_VIDEO_EXTERNAL:
    case LUMATREK_SENSOR_ANPR:
    case LUMATREK_SENSOR_DGPR:
    case LUMATREK_SENSOR_SIGNATURE:
        if (!LumatrekGetInternalConfig(psHandle, psLink, &psHandle->sConfig))
            return 0;
        *pbDone = psHandle->sConfig.u32CameraWord == 0;
        // Done here means there is no camera to read, its camera word being zero.
        return 1;
    // Other types, the recorder among them, read no camera.
    default: *pbDone = 1; return 1;
    }
}

} // namespace

extern "C" {

void LT_setMaxZoom(LumatrekHandle *psHandle)
{
    setMaxZoom(psHandle);
}

int LT_convertConfigForm(LumatrekHandle *psHandle, uint32_t u32Code, const uint8_t *pu8Wire, uint32_t u32Size)
{
    // convertForm does not use the form's name, so null is passed; the result goes into the
    // handle's own configuration.
    return convertForm(psHandle, ConfigForm{u32Code, u32Size, nullptr}, &psHandle->sConfig, pu8Wire);
}

int LumatrekGetInternalConfig(LumatrekHandle *psHandle, LT_Link *psLink, LumatrekConfig *psConfig)
{
    uint32_t u32Code = 0;
    if (!readConfigForm(psHandle, psLink, psConfig, &u32Code))
        return 0;
    if (u32Code == kRecorderCode) {
        // The recorder block names its stream port; the rest of its identity is read below.
        LT_lock(psHandle, LT_MUTEX_PORT);
        // Only a port in 1..65535 becomes the override; 0 or a larger value keeps the previous
        // one.
        if (psConfig->uBody.sRecorder.u32StreamPort != 0 && psConfig->uBody.sRecorder.u32StreamPort <= UINT16_MAX)
            psHandle->u32StreamPortOverride = psConfig->uBody.sRecorder.u32StreamPort;
        LT_unlock(psHandle, LT_MUTEX_PORT);
    } else {
        // Only the 0xAAF6 form is followed by one external read per data slot, in index order; the
        // first that fails ends the start-up.
        if (u32Code == 0xAAF6) {
            for (uint16_t u16Index = 0; u16Index < LT_DATA_SLOTS; u16Index++) {
                if (!readExternalConfig(psHandle, psLink, u16Index))
                    return 0;
            }
        }
        // The recorder block does not set the config-received flag; every other form does.
        LT_setHeld(psHandle, LT_RECEIVED_CONFIG);
    }
    // The remaining reads short-circuit in this order, which is also the order they use the link.
    return readNetworkPorts(psHandle, psLink, psConfig) && readBoardAndMac(psHandle, psLink, psConfig) &&
           readIdentity(psHandle, psLink, psConfig) && readActivationAndSave(psHandle, psLink);
}

int LT_readCamera(LumatrekHandle *psHandle, LT_Link *psLink)
{
    // The largest zoom follows from the version and the camera word: a refused read keeps it.
    setMaxZoom(psHandle);
    // The extended block is read from protocol 3.0, the old 44-byte block before it.
    const int iRead =
        LT_protocolAtLeast(psHandle, 3, 0) ? readExtendedCamera(psHandle, psLink) : readOldCamera(psHandle, psLink);
    // After a full read no per-word bits are needed: the whole block is known through
    // bCameraKnown.
    if (iRead > 0) {
        LT_setHeld(psHandle, LT_RECEIVED_CAMERA);
        setCameraWordsKnown(psHandle, 0);
    }
    // Refused, what an earlier read gave stays known word by word, as acknowledged words do; the
    // block is owed until a read succeeds.
    if (iRead == 0 && psHandle->bCameraKnown)
        setCameraWordsKnown(psHandle, LT_CAMERA_WORDS_ALL);
    // A failed read, -1, leaves bCameraKnown as it was; e.g. known before and refused now, every
    // word bit is set and bCameraKnown drops to 0, so LT_heldShutter still answers from the
    // earlier read.
    if (iRead >= 0)
        psHandle->bCameraKnown = iRead;
    return iRead;
}

int LumatrekGetInternalCameraConfig(LumatrekHandle *psHandle, LT_Link *psLink, int bWithLedCheck,
                                    LumatrekErrorInfo *psError)
{
    LT_lock(psHandle, LT_MUTEX_STATE);
    // The flag is read under the state mutex; the reads below run without it.
    const int bTooCold = psHandle->bTooCold;
    LT_unlock(psHandle, LT_MUTEX_STATE);
    // Still cold, or warm but without a camera, the camera's knowledge is cleared and 1 returned
    // with nothing read; otherwise the result is 1 on a refusal, and 0 only if the camera read
    // failed or, when asked, the LED read did.
    if (bTooCold) {
        int bDone = 0;
        if (!leaveTooCold(psHandle, psLink, &bDone))
            return 0;
        if (bDone) {
            // Until the camera is read once warm, nothing of it counts as known.
            psHandle->bCameraKnown = 0;
            setCameraWordsKnown(psHandle, 0);
            return 1;
        }
    }
    // A refused read leaves the block unknown, to be read again before a command uses it.
    return LT_readCamera(psHandle, psLink) >= 0 && (!bWithLedCheck || readLeds(psHandle, psLink, psError));
}

int LumatrekGetInternalStatus(LumatrekHandle *psHandle, LT_Link *psLink)
{
    uint8_t au8Version[LT_WIRE_VERSION];
    int32_t i32Status = 0;
    // Every step from here runs in a fixed order on the link, and any failed step returns 0 and
    // drops the connection.
    if (!ExchangeCommandRead(psHandle, psLink, kVersionCode, nullptr, 0, au8Version, sizeof(au8Version),
                             LT_timing()->u32TransferTimeoutMs, &i32Status) ||
        i32Status != LT_STATUS_ACK)
        return 0;
    ConvertVersionRecord(&psHandle->sVersion, au8Version, sizeof(au8Version));
    LT_setHeld(psHandle, LT_RECEIVED_VERSION);
    // What a former connection read or had acknowledged may have gone with a restart of the sensor.
    psHandle->bCameraKnown = 0;
    setCameraWordsKnown(psHandle, 0);
    if (!LumatrekGetInternalConfig(psHandle, psLink, &psHandle->sConfig))
        return 0;
    const char *pcszFunction = name(LT_TEXT_FN_GET_INTERNAL_STATUS);
    const uint32_t u32TimeoutMs = LT_timing()->u32TransferTimeoutMs;
    if (!SendHeader(psLink, LT_CODE_STATUS, u32TimeoutMs)) {
        LT_log(psHandle, pcszFunction, "CMD_STATUS (write) error\n");
        return 0;
    }
    LumatrekMessageHeader sReply;
    // The status travels in the code; a reply with bytes after it would lose the framing.
    if (!LT_readHeader(psLink, &sReply, u32TimeoutMs) || sReply.u32Length != 0) {
        LT_log(psHandle, pcszFunction, "CMD_STATUS (read) error\n");
        return 0;
    }
    const uint32_t u32Status = sReply.u32Code;
    psHandle->u32Status = u32Status;
    // Problems in the status word are reported but do not end the start-up.
    checkStatusWord(psHandle, u32Status);
    uint32_t u32Received = 0;
    char aszText[LT_VERSION_TEXT_SIZE];
    // The version text's length comes back in u32Received and the text is terminated with it
    // below.
    if (!ExchangeCommandReadUpTo(psHandle, psLink, kVersionTextCode, nullptr, 0, aszText, sizeof(aszText), u32TimeoutMs,
                                 &i32Status, &u32Received) ||
        i32Status != LT_STATUS_ACK) {
        LT_log(psHandle, pcszFunction, "CMD_GET_VERSION error result=%u\n", uint32_t(i32Status));
        return 0;
    }
    memcpy(psHandle->aszVersionText, aszText, u32Received);
    psHandle->aszVersionText[u32Received] = '\0';
    LT_setHeld(psHandle, LT_RECEIVED_VERSION_TEXT);
    // Set after the configuration, which may have given a recorder its stream port override.
    setStreamPortInUse(psHandle);
    // A recorder whose ready bit is clear is marked busy, but the start-up goes on.
    if (psHandle->sConfig.u32SensorType == LUMATREK_SENSOR_RECORDER && !(u32Status & kRecorderReadyBit))
        SetConnectionState(psHandle, LT_CONDITION_BUSY, LUMATREK_STATE_BUSY);
    if (!checkSensorType(psHandle, u32Status))
        return 0;
    // Without a camera word there is no camera to read, and the start-up is complete.
    if (psHandle->sConfig.u32CameraWord == 0)
        return 1;
    LumatrekErrorInfo sError;
    // The error record is non-critical and is handed to LumatrekError only if a read below set a
    // code.
    LT_initError(&sError, LT_text(LT_TEXT_THREAD_COMMAND), 0);
    if (LumatrekGetInternalCameraConfig(psHandle, psLink, 1, &sError))
        return 1;
    if (sError.i32Code != 0)
        LumatrekError(psHandle, &sError);
    return 0;
}

} // extern "C"
