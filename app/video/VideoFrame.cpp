// One decoded picture ready for display, as the video player emits it and the frame views draw it.
#include "VideoFrame.h"

#include "PXRPrivateToolBox.h"

#include <climits>

extern "C" {
#include <libavutil/pixfmt.h>
}

VideoFrame::VideoFrame()
{
    clear();
}

void VideoFrame::clear()
{
    pixels.clear();
    width = 0;
    height = 0;
    source.reset();
    sourceWidth = 0;
    sourceHeight = 0;
    time = QDateTime::fromMSecsSinceEpoch(0);
    cameraId.clear();
    position = 0;
    live = false;
    autoEnslaved = false;
    enslaveStep = -1;
}

QImage VideoFrame::image() const
{
    if (width <= 0 || height <= 0 || width > INT_MAX / 4 || qint64(width) * height * 4 > pixels.size())
        return QImage();
    // The bytes stay alive with the image: it holds its own reference to them.
    auto *held = new QByteArray(pixels);
    return QImage(
        reinterpret_cast<const uchar *>(held->constData()), width, height, width * 4, QImage::Format_RGB32,
        [](void *bytes) { delete static_cast<QByteArray *>(bytes); }, held);
}

QImage VideoFrame::fullImage() const
{
    if (!source)
        return image();
    QImage full(sourceWidth, sourceHeight, QImage::Format_RGB32);
    if (full.isNull() || full.bytesPerLine() != sourceWidth * 4 ||
        PXRPToolPictureConvert(source.get(), full.bits(), int(qMin<qint64>(full.sizeInBytes(), INT_MAX)),
                               AV_PIX_FMT_BGRA) != PXRPTOOL_OK)
        return QImage();
    return full;
}
