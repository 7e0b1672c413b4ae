// The video recorder: a .rec file fed with a sensor's messages through the recording writer.
#include "VideoRecorder.h"

#include "AppLog.h"
#include "AppVersion.h"
#include "PVTWriter.h"
#include "ZyFileWriter.h"

#include <QDir>

VideoRecorder::VideoRecorder(QObject *parent)
    : QObject(parent),
      m_writer(std::make_unique<PVTWriter>(AppVersion::product(), AppVersion::kNumbers[0], AppVersion::kNumbers[1],
                                           AppVersion::kNumbers[2], AppVersion::kNumbers[3], AppVersion::kBuild))
{}

VideoRecorder::~VideoRecorder()
{
    stop();
}

bool VideoRecorder::start(const QString &fileName, QString *reason)
{
    if (m_writer->isStarted())
        return m_writer->start(&m_file);
    QString why;
    if (!ZyFileWriter::open(m_file, fileName, false, &why)) {
        AppLog::logApp(3, QStringLiteral("Cannot open this file to record video : %1 (%2)").arg(fileName, why));
        if (reason != nullptr)
            *reason = why;
        return false;
    }
    // A file opened from its descriptor forgets its name.
    m_fileName = fileName;
    return m_writer->start(&m_file);
}

bool VideoRecorder::start(QIODevice *device)
{
    return m_writer->start(device);
}

void VideoRecorder::stop()
{
    if (m_writer->isStarted())
        finish(m_writer->stop());
}

bool VideoRecorder::isRecording() const
{
    return m_writer->isStarted();
}

void VideoRecorder::onMessage(PXRMsg *message)
{
    // A full disk or a removed medium: stop rather than let the operator believe it still records.
    if (!m_writer->isStarted() || m_writer->write(message))
        return;
    m_writer->stop();
    finish(false);
}

// A failed write may have left part of a record: the file ends at the last whole one.
void VideoRecorder::finish(bool written)
{
    const bool toFile = m_file.isOpen();
    const QString shown = QDir::toNativeSeparators(m_fileName);
    if (toFile && !written)
        m_file.resize(m_writer->wholeLength());
    m_file.close();
    if (written)
        return;
    const QString reason = toFile ? ZyFileWriter::tr("%1 could not be written: %2").arg(shown, m_writer->lastError())
                                  : m_writer->lastError();
    AppLog::logApp(3, QStringLiteral("Recording stopped: %1").arg(reason));
    emit recordingFailed(reason);
}
