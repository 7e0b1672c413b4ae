// One decoded picture ready for display, as the video player emits it and the frame views draw it.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QMetaType>
#include <QString>

#include <memory>

struct PXRPToolPicture;

class VideoFrame
{
public:
    VideoFrame();
    // Every field back to its default.
    void clear();
    // The picture at its own size: the pixels when they have it, else converted from the source;
    // null when neither holds it.
    QImage fullImage() const;
    // Wraps the pixels without copying them (the image shares the bytes); null when they cannot
    // hold width x height pixels.
    QImage image() const;
    int fullWidth() const { return source ? sourceWidth : width; }
    int fullHeight() const { return source ? sourceHeight : height; }

    // 4 bytes a pixel (blue, green, red, alpha), rows top to bottom without padding; may be
    // longer than width x height x 4, the rest is ignored.
    QByteArray pixels;
    int width;
    int height;
    // The decoded picture the pixels were scaled down from, kept while someone may want it at
    // its own size (sourceWidth x sourceHeight); null when the pixels have that size.
    std::shared_ptr<PXRPToolPicture> source;
    int sourceWidth;
    int sourceHeight;
    QDateTime time; // the sensor's date of the picture; invalid when the message had none
    QString cameraId;
    float position; // 0 for the first picture of the replay buffer, 1 for the last and when live
    bool live;
    bool autoEnslaved;
    int enslaveStep;
};

Q_DECLARE_METATYPE(VideoFrame)
