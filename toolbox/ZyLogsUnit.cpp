// One log unit: time-stamped lines to a daily file, a coloured view and the console.
#include "ZyLogsUnit.h"

#include "ZyAppData.h"
#include "ZyFileWriter.h"
#include "ZyLogs.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QPlainTextEdit>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <utility>

namespace {

const char *const kDateFormat = "yyyyMMdd";
// The level of the lines that say the file stopped: an error.
const quint8 kFileStoppedLevel = 3;

QString stamped(const QDateTime &now, quint8 level, const QString &text)
{
    return QString("%1 [%2] %3").arg(now.toString("hh:mm:ss.zzz"), QString::number(level), text);
}

QString environmentValue(const QString &name)
{
    const QString upper = name.toUpper();
    if (upper == "APPDATA")
        return ZyAppData::folder();
    return QProcessEnvironment::systemEnvironment().value(upper);
}

QString colourOf(quint8 level)
{
    if (level <= 3)
        return "#800000";
    if (level == 4)
        return "#FFA500";
    if (level == 5)
        return "#000000";
    return "#808080";
}

} // namespace

ZyLogsUnit::ZyLogsUnit(QObject *parent) : QObject(parent), m_clock([] { return QDateTime::currentDateTime(); })
{
    connect(this, &ZyLogsUnit::signalLogToTextBrowser, this, &ZyLogsUnit::onLogToTextBrowser, Qt::QueuedConnection);
}

ZyLogsUnit::~ZyLogsUnit()
{
    flush();
    ZyLogs::forget(this);
}

QString ZyLogsUnit::expandVariables(const QString &text)
{
    // Values are copied as they are, so a value holding "%...%" is never expanded again.
    QString result;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf('%', pos);
        const qsizetype close = open < 0 ? -1 : text.indexOf('%', open + 1);
        if (close < 0) {
            result += text.mid(pos);
            break;
        }
        result += text.mid(pos, open - pos);
        result += environmentValue(text.mid(open + 1, close - open - 1));
        pos = close + 1;
    }
    return result;
}

void ZyLogsUnit::log(quint8 level, const QString &text)
{
    logLines(level, QStringList(text));
}

void ZyLogsUnit::logLines(quint8 level, const QStringList &lines)
{
    if (m_forward)
        ZyLogs::logLines(level, lines);

    QMutexLocker locker(&m_lock);
    const QDateTime now = m_clock();
    for (const QString &text : lines) {
        if (level == m_lastLevel && text == m_lastText && !text.isNull()) {
            ++m_repeats;
            continue;
        }
        writeRepeats(now);
        m_lastLevel = level;
        m_lastText = text;
        emitLine(level, now, text);
    }
    writeOut(now);
}

void ZyLogsUnit::flush()
{
    QMutexLocker locker(&m_lock);
    const QDateTime now = m_clock();
    writeRepeats(now);
    writeOut(now);
}

// Called with the lock held.
void ZyLogsUnit::writeRepeats(const QDateTime &now)
{
    if (m_repeats == 0)
        return;
    const qint64 repeats = m_repeats;
    m_repeats = 0;
    emitLine(m_lastLevel, now, QString("%1 (repeated %2 more times)").arg(m_lastText).arg(repeats));
}

// Called with the lock held.
void ZyLogsUnit::emitLine(quint8 level, const QDateTime &now, const QString &text)
{
    const QString line = stamped(now, level, text);
    showLine(level, line);
    if (!m_toFile)
        return;
    if (const QString stopped = writeToFile(now, line); !stopped.isEmpty())
        showLine(kFileStoppedLevel, stamped(now, kFileStoppedLevel, stopped));
}

// Called with the lock held.
void ZyLogsUnit::showLine(quint8 level, const QString &line)
{
    if (level > m_maxLevel)
        return;
    if (m_hasView) {
        ++m_linesInFlight;
        emit signalLogToTextBrowser(level, line);
    }
    if (m_console)
        m_consoleOut += line.toUtf8() + '\n';
}

// Called with the lock held, once the lines of a call are made.
void ZyLogsUnit::writeOut(const QDateTime &now)
{
    if (const QString stopped = writeFileOut(); !stopped.isEmpty())
        showLine(kFileStoppedLevel, stamped(now, kFileStoppedLevel, stopped));
    if (m_consoleOut.isEmpty())
        return;
    std::fwrite(m_consoleOut.constData(), 1, size_t(m_consoleOut.size()), stdout);
    std::fflush(stdout);
    m_consoleOut.clear();
}

QString ZyLogsUnit::filePath(const QDate &date) const
{
    return QString("%1/%2_%3.log").arg(m_folder, date.toString(kDateFormat), m_name);
}

// Called with the lock held. Why the file stopped taking lines, once, when it just did: nothing
// more is written to it until the next day or the next set-up, so a failing file costs no more.
QString ZyLogsUnit::writeToFile(const QDateTime &now, const QString &line)
{
    if (!m_file || m_fileDate != now.date()) {
        const QString refused = openFileFor(now.date());
        if (m_daysToKeep != 0)
            QFile::remove(filePath(m_fileDate.addDays(-m_daysToKeep)));
        if (!refused.isEmpty())
            return refused;
    }
    if (!m_file->isOpen())
        return QString();
    const QByteArray bytes = line.toLatin1() + "\r\n";
    if (m_fileBytes + bytes.size() > m_dailyFileBytes) {
        const QString full =
            tr("The log file has reached %1 bytes today: further lines are dropped until the next day.")
                .arg(m_dailyFileBytes);
        m_fileOut += stamped(now, kFileStoppedLevel, full).toLatin1() + "\r\n";
        writeFileOut();
        m_file->close();
        return full;
    }
    m_fileOut += bytes;
    m_fileBytes += bytes.size();
    return QString();
}

// Called with the lock held. Each call's lines reach the file before it returns: the last lines
// before a crash are those that explain it. Why the file stopped taking lines, once.
QString ZyLogsUnit::writeFileOut()
{
    const QByteArray bytes = std::exchange(m_fileOut, QByteArray());
    if (bytes.isEmpty() || !m_file || !m_file->isOpen() || (m_file->write(bytes) == bytes.size() && m_file->flush()))
        return QString();
    // A write cut short tells nothing; the close writes the rest once more and keeps why it failed.
    m_file->close();
    return tr("The log file %1 could not be written (%2): nothing more is written to it today.")
        .arg(QDir::toNativeSeparators(filePath(m_fileDate)), m_file->errorString());
}

// Why the file cannot be opened, empty when it is.
QString ZyLogsUnit::openFileFor(const QDate &today)
{
    m_file = std::make_unique<QFile>();
    m_fileDate = today;
    QString reason;
    if (!ZyFileWriter::open(*m_file, filePath(today), true, &reason))
        return tr("The log file cannot be opened: %1").arg(reason);
    m_fileBytes = m_file->size();
    return QString();
}

void ZyLogsUnit::initFile(bool toFile, const QString &folder, const QString &name, quint8 daysToKeep)
{
    QMutexLocker locker(&m_lock);
    m_toFile = toFile;
    m_folder = expandVariables(folder);
    m_name = name;
    m_daysToKeep = daysToKeep;
    if (m_toFile && !QDir(m_folder).exists())
        QDir().mkpath(m_folder);
    m_file.reset();
    if (m_daysToKeep != 0)
        purgeOldFiles(m_clock().date());
}

void ZyLogsUnit::purgeOldFiles(const QDate &today)
{
    const QRegularExpression pattern(
        QRegularExpression::anchoredPattern("[0-9]{8}_" + QRegularExpression::escape(m_name) + "\\.log"));
    const QDir dir(m_folder);
    const QStringList names = dir.entryList({"*.log"}, QDir::Files, QDir::Unsorted);
    for (const QString &fileName : names) {
        if (!pattern.match(fileName).hasMatch())
            continue;
        const QDate date = QDate::fromString(fileName.left(8), kDateFormat);
        if (date.isValid() && date.daysTo(today) > m_daysToKeep)
            QFile::remove(dir.filePath(fileName));
    }
}

void ZyLogsUnit::setLevel(quint8 level)
{
    QMutexLocker locker(&m_lock);
    m_maxLevel = level;
}

void ZyLogsUnit::setConsole(bool console)
{
    QMutexLocker locker(&m_lock);
    m_console = console;
}

void ZyLogsUnit::setForward(bool forward)
{
    m_forward = forward;
}

void ZyLogsUnit::setClock(Clock clock)
{
    QMutexLocker locker(&m_lock);
    m_clock = std::move(clock);
}

void ZyLogsUnit::setDailyFileBytes(qint64 bytes)
{
    QMutexLocker locker(&m_lock);
    m_dailyFileBytes = bytes;
}

void ZyLogsUnit::setTextBrowser(QPlainTextEdit *view)
{
    QMutexLocker locker(&m_lock);
    if (m_view)
        m_view->disconnect(this);
    m_view = view;
    m_hasView = view != nullptr;
    if (!view)
        return;
    view->setMaximumBlockCount(m_maxViewRows);
    connect(view, &QObject::destroyed, this, &ZyLogsUnit::onViewDestroyed);
}

void ZyLogsUnit::onViewDestroyed()
{
    QMutexLocker locker(&m_lock);
    m_hasView = false;
}

void ZyLogsUnit::onLogToTextBrowser(quint8 nLevel, const QString &strLog)
{
    // While many more lines are on their way, they wait to be shown at once: laying the view out
    // again for every line of a large dump would hold the window for seconds.
    constexpr int kBurstLines = 16;
    m_viewPending.emplace_back(nLevel, strLog);
    if (m_viewPending.size() > std::size_t(m_maxViewRows))
        m_viewPending.pop_front();
    int left = --m_linesInFlight;
    if (left > kBurstLines)
        return;
    // A line emitted from outside was never counted.
    if (left < 0)
        m_linesInFlight.compare_exchange_strong(left, 0);
    showPendingLines();
}

void ZyLogsUnit::showPendingLines()
{
    std::deque<std::pair<quint8, QString>> lines;
    lines.swap(m_viewPending);
    if (!m_view || lines.empty())
        return;
    QScrollBar *bar = m_view->verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    QTextCursor cursor(m_view->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    for (const auto &[level, line] : lines) {
        if (!m_view->document()->isEmpty())
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        QTextCharFormat format;
        format.setForeground(QColor(colourOf(level)));
        cursor.insertText(line, format);
    }
    cursor.endEditBlock();
    if (atEnd)
        bar->setValue(bar->maximum());
}
