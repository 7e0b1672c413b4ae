// One log unit: time-stamped lines to a daily file, a coloured view and the console.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <deque>
#include <memory>

class QFile;
class QPlainTextEdit;

class ZyLogsUnit : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    // A day's file grows to this at most; past it, one line says the rest of the day is dropped.
    static constexpr qint64 kDailyFileBytes = 100 * 1024 * 1024;

    explicit ZyLogsUnit(QObject *parent = nullptr);
    ~ZyLogsUnit() override;

    // A line the same as the one before (text and level) is only counted; the run is written
    // once, with its count, when another line comes or on flush().
    void log(quint8 level, const QString &text);
    // Lines at one level in one piece, as log() takes each: they share their stamp, and the file
    // and the console take them in one write each (a line at a time, the dump of a wide message
    // held its thread for a write and a flush per line).
    void logLines(quint8 level, const QStringList &lines);
    void flush();
    void initFile(bool toFile, const QString &folder, const QString &name, quint8 daysToKeep);
    void setLevel(quint8 level);
    void setConsole(bool console);
    void setForward(bool forward);
    void setTextBrowser(QPlainTextEdit *view);

    // Local time source of line stamps and file dates; tests put their own here.
    void setClock(Clock clock);
    // Tests bound the day's file lower than kDailyFileBytes.
    void setDailyFileBytes(qint64 bytes);

    // "%NAME%" references replaced by environment values, in one pass over the text.
    static QString expandVariables(const QString &text);

signals:
    void signalLogToTextBrowser(quint8 nLevel, const QString &line);

private slots:
    void onLogToTextBrowser(quint8 nLevel, const QString &strLog);

private:
    void emitLine(quint8 level, const QDateTime &now, const QString &text);
    void showLine(quint8 level, const QString &line);
    void writeRepeats(const QDateTime &now);
    QString filePath(const QDate &date) const;
    QString writeToFile(const QDateTime &now, const QString &line);
    QString openFileFor(const QDate &today);
    QString writeFileOut();
    void writeOut(const QDateTime &now);
    void purgeOldFiles(const QDate &today);
    void onViewDestroyed();
    void showPendingLines();

    quint8 m_maxLevel = 4;
    std::unique_ptr<QFile> m_file;
    qint64 m_fileBytes = 0;
    qint64 m_dailyFileBytes = kDailyFileBytes;
    QString m_folder = ".";
    QString m_name;
    quint8 m_daysToKeep = 10;
    bool m_toFile = false;
    bool m_console = false;
    // What the lines of the call in progress give the file and the console.
    QByteArray m_fileOut;
    QByteArray m_consoleOut;
    QMutex m_lock;
    QDate m_fileDate;
    bool m_hasView = false;
    QPointer<QPlainTextEdit> m_view;
    int m_maxViewRows = 300;
    // Lines sent to the view and not received yet.
    std::atomic_int m_linesInFlight = 0;
    // Lines received for the view and not shown yet (the view's thread only), at most a view's worth.
    std::deque<std::pair<quint8, QString>> m_viewPending;
    std::atomic_bool m_forward = false;
    Clock m_clock;
    quint8 m_lastLevel = 0;
    QString m_lastText;
    qint64 m_repeats = 0;
};
