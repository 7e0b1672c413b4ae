// The video recorder: a .rec file fed with a sensor's messages through the recording writer.
#pragma once

#include <QFile>
#include <QObject>
#include <memory>

#include "PXR.h"

class PVTWriter;

class VideoRecorder : public QObject
{
    Q_OBJECT

public:
    explicit VideoRecorder(QObject *parent = nullptr);
    ~VideoRecorder() override;

    // Opens the file without waiting (an existing one is emptied) and starts recording. False
    // while recording, or logged, with the reason naming the file, when it cannot be opened.
    bool start(const QString &fileName, QString *reason = nullptr);
    // Records into the caller's open, seekable device, which stays the caller's.
    bool start(QIODevice *device);
    // Writes out what is buffered and closes the file.
    void stop();
    bool isRecording() const;
    // Records the message, which stays the caller's.
    void onMessage(PXRMsg *message);

signals:
    // The recording could not be written and has stopped; the file ends at its last whole record.
    // The reason names the file.
    void recordingFailed(const QString &reason);

private:
    void finish(bool written);

    QFile m_file;
    QString m_fileName;
    std::unique_ptr<PVTWriter> m_writer;
};
