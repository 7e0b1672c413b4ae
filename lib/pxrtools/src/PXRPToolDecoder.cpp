/* The frame decoder: opening a codec by name, decoding one compressed picture per call and
 * handing it out in the caller's buffer, and the same for a video message. */
#include "PXRPTool_Internal.h"

#include "SA_Core.h"

#include <limits.h>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

namespace {

// Thread count given to libavcodec for every codec opened here.
constexpr int DECODER_THREADS = 3;

struct CodecName {
    const char *pcszName;
    AVCodecID eId;
};

// Names PXRPTool_codecId accepts. Matching goes through PXRMsgStringEqual, so a name not in this
// table maps to AV_CODEC_ID_NONE.
constexpr CodecName CODEC_NAMES[] = {
    {"jpeg", AV_CODEC_ID_MJPEG},
    {"mpeg", AV_CODEC_ID_MPEG1VIDEO},
    {"h264", AV_CODEC_ID_H264},
};

/* FNV-1a: tells a retry with the same data from the next picture. */
uint64_t hashOf(const uint8_t *pu8Data, int iSize)
{
    // Standard 64-bit FNV-1a offset basis and prime. Each byte is XORed in, then multiplied.
    uint64_t u64Hash = 14695981039346656037ull;
    for (int i = 0; i < iSize; i++)
        u64Hash = (u64Hash ^ pu8Data[i]) * 1099511628211ull;
    return u64Hash;
}

// A call counts as a retry only when a picture is kept and both the size and the hash of the data
// match. A hash match is not a byte-for-byte comparison.
bool isKeptPicture(const PXRPToolDecoder *psDecoder, const uint8_t *pu8Data, int iSize)
{
    return psDecoder->bPending && psDecoder->iPendingSize == iSize &&
           psDecoder->u64PendingHash == hashOf(pu8Data, iSize);
}

// Records only the first request. decode reaches this either after receivePicture cleared
// bPending, or after a match on this same data, so the early return skips re-hashing identical
// data.
void keepPicture(PXRPToolDecoder *psDecoder, const uint8_t *pu8Data, int iSize)
{
    if (psDecoder->bPending)
        return;
    psDecoder->bPending = 1;
    psDecoder->iPendingSize = iSize;
    psDecoder->u64PendingHash = hashOf(pu8Data, iSize);
}

// Free callback of the packet buffer made in wrapContent. The data pointer is ignored, and the
// reference taken by PXRMsgAddRef is dropped.
void releaseOwner(void *pOwner, uint8_t *)
{
    PXRMsgDestroy(static_cast<PXRMsg *>(pOwner));
}

/* Points the packet at a message's content without copying it: the packet's buffer holds a
 * reference to the message, and the content's zeroed padding is what libavcodec reads past the
 * end. False when the message cannot be shared (writable); the packet is then left alone. */
bool wrapContent(AVPacket *psPacket, const uint8_t *pu8Data, int iSize, PXRMsg *psOwner)
{
    // The reference is taken before the buffer exists, so that releaseOwner always has one to
    // drop.
    if (!psOwner || !PXRMsgIsReadOnly(psOwner) || !PXRMsgAddRef(psOwner))
        return false;
    psPacket->buf = av_buffer_create(const_cast<uint8_t *>(pu8Data), iSize + AV_INPUT_BUFFER_PADDING_SIZE,
                                     &releaseOwner, psOwner, AV_BUFFER_FLAG_READONLY);
    if (!psPacket->buf) {
        // av_buffer_create failed, so releaseOwner will never run; the reference is dropped here
        // instead.
        PXRMsgDestroy(psOwner);
        return false;
    }
    psPacket->data = const_cast<uint8_t *>(pu8Data);
    psPacket->size = iSize;
    return true;
}

/* Submits the data and takes the one picture it gives, which replaces any kept one. Data of a
 * message (psOwner, padded) is read in place; other data is copied, with FFmpeg's input padding. */
int receivePicture(PXRPToolDecoder *psDecoder, const uint8_t *pu8Data, int iSize, PXRMsg *psOwner)
{
    // Cleared first, because psFrame is about to be overwritten; any failure below then leaves no
    // stale kept picture.
    psDecoder->bPending = 0;
    // psFrame is null when opening got a context but failed later (avcodec_open2 or frame
    // allocation), and decode checks only the context.
    if (!psDecoder->psFrame)
        return PXRPTOOL_ERR_NO_PICTURE;
    AVPacket *psPacket = psDecoder->psPacket;
    if (!wrapContent(psPacket, pu8Data, iSize, psOwner)) {
        psPacket->data = const_cast<uint8_t *>(pu8Data);
        psPacket->size = iSize;
    }
    // The send result is ignored; a rejected packet shows up as no frame from
    // avcodec_receive_frame below.
    avcodec_send_packet(psDecoder->psCodecContext, psPacket);
    // Releases the message reference, or nothing for copied data, and empties the packet for the
    // next call.
    av_packet_unref(psPacket);
    // Takes at most one frame per call. avcodec_receive_frame drops the previous picture in
    // psFrame before filling it.
    if (avcodec_receive_frame(psDecoder->psCodecContext, psDecoder->psFrame) < 0)
        return PXRPTOOL_ERR_NO_PICTURE;
    return PXRPTOOL_OK;
}

// A negative requested format means the picture's own format; for a hardware frame that is its
// main-memory format.
int outputFormatOf(const PXRPToolDecoder *psDecoder)
{
    if (psDecoder->iOutputPixelFormat >= 0)
        return psDecoder->iOutputPixelFormat;
    return PXRPToolDecoder_softwareFormat(psDecoder->psFrame);
}

void setOptional(int *piValue, int iValue)
{
    if (piValue)
        *piValue = iValue;
}

} // namespace

AVCodecID PXRPTool_codecId(const char *pcszCodecName)
{
    for (const CodecName &sName : CODEC_NAMES)
        if (PXRMsgStringEqual(pcszCodecName, sName.pcszName))
            return sName.eId;
    return AV_CODEC_ID_NONE;
}

// Opening twice is refused; PXRPToolDecoder_close must run first.
int PXRPToolDecoder_open(PXRPToolDecoder *psDecoder, const char *pcszCodecName)
{
    if (psDecoder->psCodec)
        return PXRPTOOL_ERR_INVALID;
    // Reset before any failure, so a failed open leaves no hardware format from an earlier codec.
    psDecoder->iHardwarePixelFormat = -1;
    AVCodecID eId = PXRPTool_codecId(pcszCodecName);
    const AVCodec *psCodec = eId == AV_CODEC_ID_NONE ? nullptr : avcodec_find_decoder(eId);
    if (!psCodec)
        return PXRPTOOL_ERR_INVALID;
    // Recorded before anything can fail, so after any failure below a new open still needs close
    // first.
    psDecoder->psCodec = psCodec;
    AVCodecContext *psContext = avcodec_alloc_context3(psCodec);
    if (!psContext)
        return PXRPTOOL_ERR_NO_PICTURE;
    // Stored before avcodec_open2, so close frees the context even when opening fails.
    psDecoder->psCodecContext = psContext;
    /* Low delay gives each picture out on the call that submits it. */
    psContext->thread_count = DECODER_THREADS;
    // Plain assignment: this replaces every default flag.
    psContext->flags = AV_CODEC_FLAG_LOW_DELAY;
    /* Decoders that do not know the option ignore it. */
    av_opt_set(psContext, "tune", "zerolatency", AV_OPT_SEARCH_CHILDREN);
    // The device must be attached before avcodec_open2.
    psDecoder->iHardwarePixelFormat = PXRPToolDecoder_attachHardware(psContext, psCodec);
    if (avcodec_open2(psContext, psCodec, nullptr) < 0)
        return PXRPTOOL_ERR_OPEN;
    // Allocated only after a successful open; receivePicture relies on its presence.
    psDecoder->psFrame = av_frame_alloc();
    return psDecoder->psFrame ? PXRPTOOL_OK : PXRPTOOL_ERR_FRAME;
}

void PXRPToolDecoder_close(PXRPToolDecoder *psDecoder)
{
    // The FFmpeg free calls accept null pointers and reset them to null. The packet and the
    // conversion state survive, so the decoder can be opened again.
    avcodec_free_context(&psDecoder->psCodecContext);
    av_frame_free(&psDecoder->psFrame);
    av_frame_free(&psDecoder->psTransferFrame);
    psDecoder->psCodec = nullptr;
    psDecoder->iHardwarePixelFormat = -1;
    psDecoder->bPending = 0;
}

extern "C" {

PXRPToolDecoder *PXRPToolDecoderCreate(int iOutputPixelFormat)
{
    PXRPTool_routeFFmpegLog();
    // Zeroed, so no codec, context or frames exist yet, nothing is kept, and the box is 0 x 0.
    PXRPToolDecoder *psDecoder = static_cast<PXRPToolDecoder *>(SA_Calloc(1, sizeof(PXRPToolDecoder)));
    if (!psDecoder)
        return nullptr;
    psDecoder->iOutputPixelFormat = iOutputPixelFormat;
    psDecoder->iHardwarePixelFormat = -1;
    psDecoder->psPacket = av_packet_alloc();
    if (!psDecoder->psPacket) {
        SA_Free(&psDecoder);
        return nullptr;
    }
    return psDecoder;
}

void PXRPToolDecoderDestroy(PXRPToolDecoder *psDecoder)
{
    if (!psDecoder)
        return;
    // Conversion state is freed before close; the packet is freed last, because close keeps it.
    PXRPToolDecoder_freeConversion(psDecoder);
    PXRPToolDecoder_close(psDecoder);
    av_packet_free(&psDecoder->psPacket);
    SA_Free(&psDecoder);
}

} // extern "C"

namespace {

/* PXRPToolDecoderDecode, reading in place data that lies padded in a read-only message. */
int decode(PXRPToolDecoder *psDecoder, const uint8_t *pu8Data, int iSize, PXRMsg *psOwner, uint8_t *pu8Buffer,
           int *piBufferSize, int *piWidth, int *piHeight, int *piPixelFormat, int *piKeyFrame)
{
    // Decoding needs an opened context; PXRPToolDecoderDecodeMsg opens one on demand.
    if (!psDecoder || !pu8Data || iSize < 1 || !psDecoder->psCodecContext)
        return PXRPTOOL_ERR_INVALID;
    // Example: a first call with a null buffer decodes and keeps the picture. A second call with
    // the same bytes and a big enough buffer skips decoding and converts that same picture.
    if (!isKeptPicture(psDecoder, pu8Data, iSize)) {
        int iResult = receivePicture(psDecoder, pu8Data, iSize, psOwner);
        if (iResult != PXRPTOOL_OK)
            return iResult;
    }
    const AVFrame *psFrame = psDecoder->psFrame;
    int iOutputFormat = outputFormatOf(psDecoder);
    int iWidth = 0;
    int iHeight = 0;
    PXRPToolDecoder_outputSize(psDecoder, psFrame->width, psFrame->height, &iWidth, &iHeight);
    // Alignment 1 means no row padding. Example: 640 x 480 in AV_PIX_FMT_RGB24 gives 640 * 480 * 3
    // = 921600 bytes.
    int iNeeded = av_image_get_buffer_size(static_cast<AVPixelFormat>(iOutputFormat), iWidth, iHeight, 1);
    // Negative for an unusable format or size; the picture cannot be handed out, so it is not
    // kept.
    if (iNeeded < 0) {
        psDecoder->bPending = 0;
        return PXRPTOOL_ERR_NO_PICTURE;
    }
    setOptional(piWidth, iWidth);
    setOptional(piHeight, iHeight);
    setOptional(piPixelFormat, iOutputFormat);
    setOptional(piKeyFrame, psFrame->key_frame);
    // With no size pointer the result is PXRPTOOL_ERR_NO_SIZE. With a null buffer it is a size
    // query answered with PXRPTOOL_OK. With too small a buffer it is PXRPTOOL_ERR_TOO_SMALL. The
    // needed size is reported and the picture kept in the last two cases.
    if (!piBufferSize || !pu8Buffer || *piBufferSize < iNeeded) {
        keepPicture(psDecoder, pu8Data, iSize);
        if (!piBufferSize)
            return PXRPTOOL_ERR_NO_SIZE;
        *piBufferSize = iNeeded;
        return pu8Buffer ? PXRPTOOL_ERR_TOO_SMALL : PXRPTOOL_OK;
    }
    // The picture is being handed out, so a later call with the same bytes decodes them again.
    psDecoder->bPending = 0;
    return PXRPToolDecoder_convert(psDecoder, pu8Buffer, iOutputFormat);
}

} // namespace

extern "C" {

int PXRPToolDecoderDecode(PXRPToolDecoder *psDecoder, const uint8_t *pu8Data, int iSize, uint8_t *pu8Buffer,
                          int *piBufferSize, int *piWidth, int *piHeight, int *piPixelFormat, int *piKeyFrame)
{
    // No owner is passed, so the data is copied into libavcodec.
    return decode(psDecoder, pu8Data, iSize, nullptr, pu8Buffer, piBufferSize, piWidth, piHeight, piPixelFormat,
                  piKeyFrame);
}

int PXRPToolDecoderDecodeMsg(PXRPToolDecoder *psDecoder, PXRMsg *psMsg, uint8_t *pu8Buffer, int *piBufferSize,
                             int *piWidth, int *piHeight, int *piPixelFormat, int *piKeyFrame)
{
    if (!psDecoder)
        return PXRPTOOL_ERR_INVALID;
    PXRMsgElement *psRoot = PXRMsgChild(psMsg);
    const char *pcszCodec = PXRMsgElementAttributeValue(psRoot, "codec");
    AVCodecID eId = PXRPTool_codecId(pcszCodec);
    /* A stream that changes codec gets a decoder for the new one. */
    if (psDecoder->psCodecContext && eId != AV_CODEC_ID_NONE && eId != psDecoder->psCodecContext->codec_id)
        PXRPToolDecoder_close(psDecoder);
    if (!psDecoder->psCodecContext) {
        int iResult = PXRPToolDecoder_open(psDecoder, pcszCodec);
        if (iResult != PXRPTOOL_OK)
            return iResult;
    }
    PXRMsgElement *psData = PXRMsgElementFirstChild(psRoot, "data");
    uint32_t u32Size = PXRMsgElementContentSize(psData);
    // The content size is unsigned 32-bit, while decode and libavcodec take an int.
    if (u32Size > INT_MAX)
        return PXRPTOOL_ERR_INVALID;
    // In-place reading needs the content followed by at least FFmpeg's input padding. wrapContent
    // also requires the message to be read-only; otherwise the data is copied.
    PXRMsg *psOwner = PXRMsgElementContentPadding(psData) >= AV_INPUT_BUFFER_PADDING_SIZE ? psMsg : nullptr;
    return decode(psDecoder, static_cast<const uint8_t *>(PXRMsgElementContent(psData)), static_cast<int>(u32Size),
                  psOwner, pu8Buffer, piBufferSize, piWidth, piHeight, piPixelFormat, piKeyFrame);
}

} // extern "C"

/* A picture handed out by PXRPToolDecoderPicture: a reference to the decoder's frame buffers. */
struct PXRPToolPicture {
    // A clone referencing the frame's buffers; it keeps them alive after the decoder moves to
    // later pictures.
    AVFrame *psFrame;
};

extern "C" {

void PXRPToolDecoderSetOutputBox(PXRPToolDecoder *psDecoder, int iWidth, int iHeight)
{
    if (!psDecoder)
        return;
    // Stored unchecked; PXRPToolDecoder_outputSize reads it on later decodes.
    psDecoder->iBoxWidth = iWidth;
    psDecoder->iBoxHeight = iHeight;
}

PXRPToolPicture *PXRPToolDecoderPicture(PXRPToolDecoder *psDecoder)
{
    // buf[0] is empty before the first picture and after a failed avcodec_receive_frame.
    if (!psDecoder || !psDecoder->psFrame || !psDecoder->psFrame->buf[0])
        return nullptr;
    const AVFrame *psSource = psDecoder->psFrame;
    // A hardware frame is replaced by its main-memory copy. If no copy exists yet, no picture is
    // returned.
    if (psDecoder->iHardwarePixelFormat >= 0 && psSource->format == psDecoder->iHardwarePixelFormat)
        psSource = psDecoder->psTransferFrame;
    PXRPToolPicture *psPicture = static_cast<PXRPToolPicture *>(SA_Calloc(1, sizeof(PXRPToolPicture)));
    if (!psPicture)
        return nullptr;
    psPicture->psFrame = psSource ? av_frame_clone(psSource) : nullptr;
    // SA_Free sets psPicture to null, so null is returned.
    if (!psPicture->psFrame)
        SA_Free(&psPicture);
    return psPicture;
}

void PXRPToolPictureSize(const PXRPToolPicture *psPicture, int *piWidth, int *piHeight)
{
    // A null picture reports 0 x 0.
    setOptional(piWidth, psPicture ? psPicture->psFrame->width : 0);
    setOptional(piHeight, psPicture ? psPicture->psFrame->height : 0);
}

int PXRPToolPictureConvert(PXRPToolPicture *psPicture, uint8_t *pu8Buffer, int iBufferSize, int iPixelFormat)
{
    if (!psPicture || !pu8Buffer)
        return PXRPTOOL_ERR_INVALID;
    const AVFrame *psFrame = psPicture->psFrame;
    // Converted at the picture's own size, without the decoder's box, and without row padding.
    int iNeeded =
        av_image_get_buffer_size(static_cast<AVPixelFormat>(iPixelFormat), psFrame->width, psFrame->height, 1);
    if (iNeeded < 0)
        return PXRPTOOL_ERR_NO_PICTURE;
    if (iBufferSize < iNeeded)
        return PXRPTOOL_ERR_TOO_SMALL;
    /* A converter of its own: the decoder's goes on with the stream's pictures meanwhile. */
    PXRPToolDecoder sConverter = {};
    int iResult =
        PXRPToolDecoder_convertFrame(&sConverter, psFrame, pu8Buffer, iPixelFormat, psFrame->width, psFrame->height);
    // Freed after every call, so each conversion builds its context anew.
    PXRPToolDecoder_freeConversion(&sConverter);
    return iResult;
}

void PXRPToolPictureRelease(PXRPToolPicture *psPicture)
{
    if (!psPicture)
        return;
    // Drops this picture's reference to the buffers; the decoder's own frame is unaffected.
    av_frame_free(&psPicture->psFrame);
    SA_Free(&psPicture);
}

} // extern "C"
