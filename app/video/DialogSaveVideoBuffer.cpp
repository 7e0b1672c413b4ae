// The dialog that saves the replay buffer, whole or around the replay position, into a .rec file.
#include "DialogSaveVideoBuffer.h"
#include "ui_DialogSaveVideoBuffer.h"

#include <QDir>
#include <QFileInfo>

#include "MsgManager.h"
#include "VideoPlayer.h"
#include "VideoRecorder.h"
#include "ZyAutoCursor.h"
#include "ZyDialogs.h"
#include "ZyFileWriter.h"

DialogSaveVideoBuffer::DialogSaveVideoBuffer(const Sources &sources, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogSaveVideoBuffer>()), m_sources(sources)
{
    ui->setupUi(this);
    // Kept before fillForm rewrites the caption, so each run appends the length to the plain
    // caption and not to the previous run's text.
    m_fullCaption = ui->radioFull->text();
}

DialogSaveVideoBuffer::~DialogSaveVideoBuffer() = default;

bool DialogSaveVideoBuffer::prepareRun()
{
    // A missing player is refused the same way as live playback, because fillForm and record read
    // the range and the packets from it.
    if (!m_sources.player || m_sources.player->state() == VideoPlayer::Live) {
        ZyDialogs::critical(this, tr("Error"), tr("Unable to save video buffer while in real time"), QString());
        return false;
    }
    fillForm();
    return true;
}

void DialogSaveVideoBuffer::fillForm()
{
    // The proposed name is the current local time as yyyyMMdd_hhmmss, then the sensor's address,
    // then its port, joined by underscores.
    QString file = QStringLiteral("%1_%2_%3.rec")
                       .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")), m_sources.address,
                            QString::number(m_sources.port));
    const QString folder = m_settings.lastVideoFileDir();
    if (!folder.isEmpty())
        file = folder + '/' + file;
    ui->edtFile->setText(file);
    // Fills m_first and m_last, which record reuses unchanged when the full buffer is chosen.
    m_sources.player->playbackRange(m_first, m_last);
    m_current = m_sources.player->currentTime();
    // Whole seconds between two times, clamped to 0 through one year, so a range running backwards
    // gives 0 and a long gap still fits the int the spin boxes take; from 10:00:00 to 10:02:30
    // gives 150.
    const auto seconds = [](const QDateTime &from, const QDateTime &to) {
        return int(qBound(qint64(0), from.secsTo(to), qint64(3600) * 24 * 365));
    };
    ui->radioFull->setText(tr("%1 (%2 s)").arg(m_fullCaption).arg(seconds(m_first, m_last)));
    ui->spinBefore->setMaximum(seconds(m_first, m_current));
    ui->spinAfter->setMaximum(seconds(m_current, m_last));
    // Both spins start at their maxima, so an extract defaults to everything before and after the
    // replay position.
    ui->spinBefore->setValue(ui->spinBefore->maximum());
    ui->spinAfter->setValue(ui->spinAfter->maximum());
}

void DialogSaveVideoBuffer::on_btnFile_clicked()
{
    const QString file = ZyDialogs::getSaveFileName(this, QStringLiteral("SaveVideoBuffer"), tr("Record a video"),
                                                    tr("Brondmere Rec Files (*.rec)"), QString());
    if (!file.isEmpty())
        ui->edtFile->setText(file);
}

void DialogSaveVideoBuffer::on_buttonBox_accepted()
{
    ZyAutoCursor cursor(this, Qt::WaitCursor);
    // Written whole or not at all: a file already there stays as it was when the save fails.
    if (!ZyFileWriter::write(this, ui->edtFile->text(), [this](QIODevice &device) { return record(device); },
                             {tr("Error"), tr("Unable to save file")}))
        return;
    // Remembered only after a successful write, so the next proposed name starts in the same
    // folder.
    m_settings.setLastVideoFileDir(QFileInfo(ui->edtFile->text()).absoluteDir().absolutePath());
    accept();
}

bool DialogSaveVideoBuffer::record(QIODevice &device)
{
    VideoRecorder recorder(this);
    bool failed = false;
    // recordingFailed may arrive during any onMessage; the flag is captured by reference and ends
    // the loop before the next packet.
    connect(&recorder, &VideoRecorder::recordingFailed, this, [&failed] { failed = true; });
    if (!recorder.start(&device))
        return false;
    QDateTime from = m_first, to = m_last;
    if (ui->radioExtract->isChecked()) {
        // With the replay position at 10:00:30, 20 s before and 10 s after give 10:00:10 through
        // 10:00:40; the spin maxima keep both ends inside the buffer.
        from = m_current.addSecs(-ui->spinBefore->value());
        to = m_current.addSecs(ui->spinAfter->value());
    }
    // The configuration and the information go ahead of every packet.
    recorder.onMessage(m_sources.configuration);
    recorder.onMessage(m_sources.information);
    const QList<VideoPacket> &packets = m_sources.player->playbackList();
    for (qsizetype i = 0; i < packets.size() && !failed; ++i) {
        const QDateTime date = MsgManager::getDate(packets[i].message());
        // Both ends of the range are inclusive for packets.
        if (date < from || date > to)
            continue;
        recorder.onMessage(packets[i].message());
        // Each packet's recognitions run up to the next packet's date, so the half-open windows of
        // consecutive packets never overlap; the last packet gets 40 ms.
        const QDateTime end =
            i + 1 < packets.size() ? MsgManager::getDate(packets[i + 1].message()) : date.addMSecs(40);
        if (m_sources.recognitions)
            for (PXRMsg *message : m_sources.recognitions(date, end))
                recorder.onMessage(message);
    }
    recorder.stop();
    return !failed;
}
