// Recording the master sensor's stream as the main window offers it: the proposed file name, start
// and stop, the look that follows them and the duration shown while a recording runs.
#pragma once

#include "AppSettings.h"

#include <QDateTime>
#include <QObject>

class Model;
class QAction;
class QLabel;
class QWidget;

class RecordingControl : public QObject
{
    Q_OBJECT

public:
    // The window's widgets that show whether a recording runs; they stay the window's.
    struct Look {
        QAction *start = nullptr;
        QAction *stop = nullptr;
        QWidget *progress = nullptr;
        QLabel *file = nullptr;
        QLabel *duration = nullptr;
    };

    RecordingControl(Model *model, QWidget *dialogParent, const Look &look);

    // Asks for the file and starts; nothing happens while a recording runs or when cancelled.
    void start();
    void stop();
    bool isRecording() const;
    // Shows the time elapsed since the start; only while recording.
    void showDuration(const QDateTime &now);

    // The date and time, the sensor's address and port, in the folder last recorded into.
    QString proposedFile(const QDateTime &now) const;
    // "mm:ss"; minutes go on past 59.
    static QString durationText(qint64 seconds);

signals:
    void recordingChanged(bool recording);
    // The recording could not start, or stopped when its file could not be written; the reason
    // names the file.
    void failed(const QString &message, const QString &reason);

private:
    void showLook(bool recording);
    void onRecordingFailed(const QString &reason);

    Model *m_model;
    QWidget *m_dialogParent;
    Look m_look;
    AppSettings m_settings;
    QDateTime m_start;
    QString m_path;
};
