/* Conversion of a decoded picture into the caller's buffer: hardware pictures are copied to
 * main memory first, and the result never reaches past the picture size the caller was given. */
#include "PXRPTool_Internal.h"

extern "C" {
#include <libavutil/hwcontext.h>
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
}

namespace {

/* libswscale's packed-pixel vector code writes whole blocks of pixels, past the end of a row
 * whose width is not a multiple of the block; the widest block seen is 16 pixels. */
constexpr int VECTOR_BLOCK_PIXELS = 16;
/* Room after each row of the padded target, and after its last one, in pixels and bytes. */
constexpr int PADDING_PIXELS = 64;
constexpr int PADDING_BYTES = 256;

bool writesExactly(int iWidth, AVPixelFormat eFormat)
{
    return iWidth % VECTOR_BLOCK_PIXELS == 0 && av_pix_fmt_count_planes(eFormat) == 1;
}

/* Lays out the decoder's padded target for the picture, growing it when needed. */
bool padded(PXRPToolDecoder *psDecoder, AVPixelFormat eFormat, int iWidth, int iHeight, uint8_t *apu8Planes[4],
            int aiLinesizes[4])
{
    if (av_image_fill_linesizes(aiLinesizes, eFormat, FFALIGN(iWidth, PADDING_PIXELS) + PADDING_PIXELS) < 0)
        return false;
    int iSize = av_image_fill_pointers(apu8Planes, eFormat, iHeight, nullptr, aiLinesizes);
    if (iSize < 0 || iSize > INT32_MAX - PADDING_BYTES)
        return false;
    iSize += PADDING_BYTES;
    if (iSize > psDecoder->iPaddedSize) {
        av_freep(&psDecoder->pu8Padded);
        psDecoder->iPaddedSize = 0;
        psDecoder->pu8Padded = static_cast<uint8_t *>(av_malloc(iSize));
        if (!psDecoder->pu8Padded)
            return false;
        psDecoder->iPaddedSize = iSize;
    }
    return av_image_fill_pointers(apu8Planes, eFormat, iHeight, psDecoder->pu8Padded, aiLinesizes) >= 0;
}

/* The JPEG formats are the plain ones at full range; the converter wants them said that way. */
AVPixelFormat plainFormat(AVPixelFormat eFormat, int *pbFullRange)
{
    switch (eFormat) {
    case AV_PIX_FMT_YUVJ420P: *pbFullRange = 1; return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: *pbFullRange = 1; return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: *pbFullRange = 1; return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: *pbFullRange = 1; return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P: *pbFullRange = 1; return AV_PIX_FMT_YUV411P;
    default: return eFormat;
    }
}

/* The context for that conversion, built only when something it was built for changed. */
SwsContext *scalerFor(PXRPToolScaler *psScaler, const AVFrame *psSource, AVPixelFormat eOutput, int iWidth, int iHeight)
{
    int bFullRange = psSource->color_range == AVCOL_RANGE_JPEG;
    AVPixelFormat eSource = plainFormat(static_cast<AVPixelFormat>(psSource->format), &bFullRange);
    if (psScaler->psContext && psScaler->iSourceWidth == psSource->width &&
        psScaler->iSourceHeight == psSource->height && psScaler->iSourceFormat == eSource &&
        psScaler->bFullRange == bFullRange && psScaler->iTargetWidth == iWidth && psScaler->iTargetHeight == iHeight &&
        psScaler->iTargetFormat == eOutput)
        return psScaler->psContext;
    PXRPToolScaler_free(psScaler);
    /* Scaled down for a view, nearest pixel as the software view always drew it and the fastest;
     * a picture at its own size as it always was. */
    bool bScaled = iWidth != psSource->width || iHeight != psSource->height;
    SwsContext *psContext = sws_getContext(psSource->width, psSource->height, eSource, iWidth, iHeight, eOutput,
                                           bScaled ? SWS_POINT : SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!psContext)
        return nullptr;
    if (bFullRange) {
        int *piInverse = nullptr;
        int *piTable = nullptr;
        int iSourceRange = 0;
        int iTargetRange = 0;
        int iBrightness = 0;
        int iContrast = 0;
        int iSaturation = 0;
        sws_getColorspaceDetails(psContext, &piInverse, &iSourceRange, &piTable, &iTargetRange, &iBrightness,
                                 &iContrast, &iSaturation);
        sws_setColorspaceDetails(psContext, piInverse, 1, piTable, iTargetRange, iBrightness, iContrast, iSaturation);
    }
    *psScaler = {psContext, psSource->width, psSource->height,     eSource, bFullRange, iWidth,
                 iHeight,   eOutput,         psScaler->iBuilds + 1};
    return psContext;
}

/* The planar formats libswscale converts to packed RGB on its fast path, at equal even sizes only. */
bool fastToRgb(const AVFrame *psSource, AVPixelFormat eOutput)
{
    int bFullRange = 0;
    AVPixelFormat eSource = plainFormat(static_cast<AVPixelFormat>(psSource->format), &bFullRange);
    const AVPixFmtDescriptor *psOutput = av_pix_fmt_desc_get(eOutput);
    return (eSource == AV_PIX_FMT_YUV420P || eSource == AV_PIX_FMT_YUV422P) && psOutput &&
           (psOutput->flags & AV_PIX_FMT_FLAG_RGB) && av_pix_fmt_count_planes(eOutput) == 1;
}

/* One 8-bit plane scaled down by taking the pixel nearest each target pixel's centre; libswscale's
 * point scaler goes through its 15-bit filter path at about the cost of a whole conversion. */
void reducePlane(const uint8_t *pu8Source, int iSourceStride, int iSourceWidth, int iSourceHeight, uint8_t *pu8Target,
                 int iTargetStride, int iWidth, int iHeight)
{
    const uint64_t u64StepX = (uint64_t(iSourceWidth) << 16) / uint64_t(iWidth);
    const uint64_t u64StepY = (uint64_t(iSourceHeight) << 16) / uint64_t(iHeight);
    uint64_t u64Y = u64StepY / 2;
    for (int y = 0; y < iHeight; y++, u64Y += u64StepY) {
        const uint8_t *pu8Row = pu8Source + size_t(u64Y >> 16) * size_t(iSourceStride);
        uint8_t *pu8Out = pu8Target + size_t(y) * size_t(iTargetStride);
        uint64_t u64X = u64StepX / 2;
        for (int x = 0; x < iWidth; x++, u64X += u64StepX)
            pu8Out[x] = pu8Row[u64X >> 16];
    }
}

/* The source scaled down to that size in its own format, in the decoder's reduced frame; null
 * when that cannot be done (the caller then scales while converting). */
const AVFrame *reduced(PXRPToolDecoder *psDecoder, const AVFrame *psSource, int iWidth, int iHeight)
{
    AVFrame *psReduced = psDecoder->psReduced;
    if (!psReduced || psReduced->width != iWidth || psReduced->height != iHeight ||
        psReduced->format != psSource->format) {
        av_frame_free(&psDecoder->psReduced);
        psReduced = av_frame_alloc();
        if (!psReduced)
            return nullptr;
        psReduced->width = iWidth;
        psReduced->height = iHeight;
        psReduced->format = psSource->format;
        if (av_frame_get_buffer(psReduced, 0) < 0) {
            av_frame_free(&psReduced);
            return nullptr;
        }
        psDecoder->psReduced = psReduced;
    }
    const AVPixFmtDescriptor *psFormat = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(psSource->format));
    for (int iPlane = 0; iPlane < 3; iPlane++) {
        int iShiftX = iPlane ? psFormat->log2_chroma_w : 0;
        int iShiftY = iPlane ? psFormat->log2_chroma_h : 0;
        reducePlane(psSource->data[iPlane], psSource->linesize[iPlane], AV_CEIL_RSHIFT(psSource->width, iShiftX),
                    AV_CEIL_RSHIFT(psSource->height, iShiftY), psReduced->data[iPlane], psReduced->linesize[iPlane],
                    AV_CEIL_RSHIFT(iWidth, iShiftX), AV_CEIL_RSHIFT(iHeight, iShiftY));
    }
    psReduced->color_range = psSource->color_range;
    return psReduced;
}

const AVFrame *inMainMemory(PXRPToolDecoder *psDecoder)
{
    AVFrame *psFrame = psDecoder->psFrame;
    if (psDecoder->iHardwarePixelFormat < 0 || psFrame->format != psDecoder->iHardwarePixelFormat)
        return psFrame;
    if (!psDecoder->psTransferFrame && !(psDecoder->psTransferFrame = av_frame_alloc()))
        return nullptr;
    av_frame_unref(psDecoder->psTransferFrame);
    if (av_hwframe_transfer_data(psDecoder->psTransferFrame, psFrame, 0) < 0)
        return nullptr;
    return psDecoder->psTransferFrame;
}

} // namespace

void PXRPToolScaler_free(PXRPToolScaler *psScaler)
{
    sws_freeContext(psScaler->psContext);
    psScaler->psContext = nullptr;
}

void PXRPToolDecoder_freeConversion(PXRPToolDecoder *psDecoder)
{
    PXRPToolScaler_free(&psDecoder->sScaler);
    av_frame_free(&psDecoder->psReduced);
    av_freep(&psDecoder->pu8Padded);
    psDecoder->iPaddedSize = 0;
}

void PXRPToolDecoder_outputSize(const PXRPToolDecoder *psDecoder, int iWidth, int iHeight, int *piWidth, int *piHeight)
{
    *piWidth = iWidth;
    *piHeight = iHeight;
    if (psDecoder->iBoxWidth <= 0 || psDecoder->iBoxHeight <= 0 || iWidth <= 0 || iHeight <= 0)
        return;
    int iFitWidth = 0;
    int iFitHeight = 0;
    PXRPToolFitSize(double(iWidth) / iHeight, psDecoder->iBoxWidth, psDecoder->iBoxHeight, &iFitWidth, &iFitHeight);
    /* Never enlarged: the view scales up a small picture more cheaply than the converter. */
    if (iFitWidth < 1 || iFitHeight < 1 || iFitWidth > iWidth || iFitHeight > iHeight)
        return;
    *piWidth = iFitWidth;
    *piHeight = iFitHeight;
}

int PXRPToolDecoder_convertFrame(PXRPToolDecoder *psDecoder, const AVFrame *psSource, uint8_t *pu8Buffer,
                                 int iOutputFormat, int iWidth, int iHeight)
{
    AVPixelFormat eOutput = static_cast<AVPixelFormat>(iOutputFormat);
    /* The size converted: an odd one gets one more column or row, converted but not handed out. */
    int iConvertWidth = iWidth;
    int iConvertHeight = iHeight;
    if ((iWidth != psSource->width || iHeight != psSource->height) && fastToRgb(psSource, eOutput)) {
        const AVFrame *psReduced = reduced(psDecoder, psSource, iWidth + iWidth % 2, iHeight + iHeight % 2);
        if (psReduced) {
            psSource = psReduced;
            iConvertWidth = psReduced->width;
            iConvertHeight = psReduced->height;
        }
    }
    SwsContext *psScaler = scalerFor(&psDecoder->sScaler, psSource, eOutput, iConvertWidth, iConvertHeight);
    uint8_t *apu8Target[4];
    int aiTargetLinesizes[4];
    if (!psScaler || av_image_fill_arrays(apu8Target, aiTargetLinesizes, pu8Buffer, eOutput, iWidth, iHeight, 1) < 0)
        return PXRPTOOL_ERR_NO_PICTURE;
    if (writesExactly(iWidth, eOutput) && iConvertWidth == iWidth && iConvertHeight == iHeight) {
        sws_scale(psScaler, psSource->data, psSource->linesize, 0, psSource->height, apu8Target, aiTargetLinesizes);
        return PXRPTOOL_OK;
    }
    uint8_t *apu8Padded[4];
    int aiPaddedLinesizes[4];
    if (!padded(psDecoder, eOutput, iConvertWidth, iConvertHeight, apu8Padded, aiPaddedLinesizes))
        return PXRPTOOL_ERR_NO_PICTURE;
    sws_scale(psScaler, psSource->data, psSource->linesize, 0, psSource->height, apu8Padded, aiPaddedLinesizes);
    av_image_copy(apu8Target, aiTargetLinesizes, const_cast<const uint8_t **>(apu8Padded), aiPaddedLinesizes, eOutput,
                  iWidth, iHeight);
    return PXRPTOOL_OK;
}

int PXRPToolDecoder_convert(PXRPToolDecoder *psDecoder, uint8_t *pu8Buffer, int iOutputFormat)
{
    const AVFrame *psSource = inMainMemory(psDecoder);
    if (!psSource)
        return PXRPTOOL_ERR_NO_PICTURE;
    int iWidth = 0;
    int iHeight = 0;
    PXRPToolDecoder_outputSize(psDecoder, psSource->width, psSource->height, &iWidth, &iHeight);
    return PXRPToolDecoder_convertFrame(psDecoder, psSource, pu8Buffer, iOutputFormat, iWidth, iHeight);
}

extern "C" {

void PXRPToolFitSize(double dRatio, int iBoxWidth, int iBoxHeight, int *piWidth, int *piHeight)
{
    *piWidth = 0;
    *piHeight = 0;
    if (!(dRatio > 0) || iBoxWidth <= 0 || iBoxHeight <= 0)
        return;
    if (double(iBoxWidth) / iBoxHeight > dRatio) {
        *piWidth = int(iBoxHeight * dRatio);
        *piHeight = iBoxHeight;
        return;
    }
    *piWidth = iBoxWidth;
    *piHeight = int(iBoxWidth / dRatio);
}

} // extern "C"
