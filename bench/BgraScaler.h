/* The references' converter: a decoded picture to BGRA at its own size, built once for a clip. */
#pragma once

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace bench {

// The JPEG formats are named as the plain ones at full range, or the converter would warn, and a
// cached context would be rebuilt on every call.
inline SwsContext *FullRangeScaler(const AVFrame *frame)
{
    const bool jpeg = frame->format == AV_PIX_FMT_YUVJ420P || frame->format == AV_PIX_FMT_YUVJ422P;
    const AVPixelFormat format = frame->format == AV_PIX_FMT_YUVJ420P   ? AV_PIX_FMT_YUV420P
                                 : frame->format == AV_PIX_FMT_YUVJ422P ? AV_PIX_FMT_YUV422P
                                                                        : AVPixelFormat(frame->format);
    SwsContext *scaler = sws_getContext(frame->width, frame->height, format, frame->width, frame->height,
                                        AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (scaler && (jpeg || frame->color_range == AVCOL_RANGE_JPEG)) {
        const int *table = sws_getCoefficients(SWS_CS_DEFAULT);
        sws_setColorspaceDetails(scaler, table, 1, table, 1, 0, 1 << 16, 1 << 16);
    }
    return scaler;
}

} // namespace bench
