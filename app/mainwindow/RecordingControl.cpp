// Recording the master sensor's stream as the main window offers it: the proposed file name, start
// and stop, the look that follows them and the duration shown while a recording runs.
#include "RecordingControl.h"

#include "Model.h"
#include "VideoRecorder.h"
#include "ZyDialogs.h"
#include "ZyPlainText.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>

namespace {

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

RecordingControl::RecordingControl(Model *model, QWidget *dialogParent, const Look &look)
    : QObject(dialogParent), m_model(model), m_dialogParent(dialogParent), m_look(look)
{
    connect(&m_model->recorder(), &VideoRecorder::recordingFailed, this, &RecordingControl::onRecordingFailed);
}

void RecordingControl::start()
{
    VideoRecorder &recorder = m_model->recorder();
    if (recorder.isRecording())
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const QString path = ZyDialogs::getSaveFileName(m_dialogParent, QStringLiteral("recordVideo"), tr("Record a video"),
                                                    tr("Brondmere Rec Files (*.rec)"), proposedFile(now));
    if (path.isEmpty())
        return;
    QString reason;
    const bool started = recorder.start(path, &reason);
    m_settings.setLastVideoFileDir(QFileInfo(path).absolutePath());
    // The recorder has logged why; the window must not pretend to record.
    if (!started) {
        emit failed(tr("Unable to record the video stream to file %1").arg(path), reason);
        return;
    }
    m_path = path;
    showLook(true);
    ZyPlainText::show(m_look.file, tr("Recording video stream to file %1").arg(path));
    m_look.duration->setText(durationText(0));
    m_start = QDateTime::currentDateTime();
    // Either may be missing: not pushed yet, or dropped by a disconnection.
    for (PXRMsg *message : {m_model->config(), m_model->infos()})
        if (message != nullptr)
            recorder.onMessage(message);
}

void RecordingControl::stop()
{
    m_model->recorder().stop();
    showLook(false);
}

bool RecordingControl::isRecording() const
{
    return m_model->recorder().isRecording();
}

void RecordingControl::showDuration(const QDateTime &now)
{
    if (isRecording())
        m_look.duration->setText(durationText(m_start.secsTo(now)));
}

QString RecordingControl::proposedFile(const QDateTime &now) const
{
    const Sensor &sensor = m_model->masterSensor();
    const QString name =
        QStringLiteral("%1_%2_%3")
            .arg(now.toString(QStringLiteral("yyyyMMdd_hhmmss")), sensor.address(), QString::number(sensor.port()));
    const QString dir = m_settings.lastVideoFileDir();
    return dir.isEmpty() ? name : dir + QLatin1Char('/') + name;
}

QString RecordingControl::durationText(qint64 seconds)
{
    // The clock may have been set back meanwhile.
    seconds = qMax<qint64>(0, seconds);
    return twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60);
}

// The look follows at once; the box waits for the message that failed to be handed on.
void RecordingControl::onRecordingFailed(const QString &reason)
{
    showLook(false);
    const QString message = tr("The recording to file %1 has stopped").arg(m_path);
    QMetaObject::invokeMethod(
        this, [this, message, reason] { emit failed(message, reason); }, Qt::QueuedConnection);
}

void RecordingControl::showLook(bool recording)
{
    m_look.start->setEnabled(!recording);
    m_look.stop->setEnabled(recording);
    m_look.progress->setVisible(recording);
    emit recordingChanged(recording);
}
