// The application's log facade: static access to the one global log unit.
#include "ZyLogs.h"

#include "ZyLogsUnit.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

#include <utility>

namespace {

// Guards the pointer and keeps the unit alive while a call through the facade runs on it.
QMutex g_lock;
// The single unit, read and replaced only under g_lock.
ZyLogsUnit *g_unit = nullptr;
// Kept so that units made by later init calls get the same clock.
std::function<QDateTime()> g_clock;

// The lock is held for the whole call, so a destroying unit blocks in forget until the call is
// done.
template <typename Call>
void withUnit(Call call)
{
    QMutexLocker locker(&g_lock);
    if (!g_unit) {
        qDebug() << "ZyLogs ERROR : init has not been called";
        return;
    }
    call(g_unit);
}

} // namespace

// The old unit is detached under the lock but deleted outside it. Its destructor flushes and calls
// forget, which takes g_lock again, and QMutex does not allow that from the same thread.
void ZyLogs::init(QObject *parent)
{
    ZyLogsUnit *old = nullptr;
    {
        QMutexLocker locker(&g_lock);
        old = g_unit;
        g_unit = nullptr;
    }
    delete old;
    auto *unit = new ZyLogsUnit(parent);
    QMutexLocker locker(&g_lock);
    if (g_clock)
        unit->setClock(g_clock);
    g_unit = unit;
}

// An empty clock gives the current unit the system clock back. init applies only a non-empty one.
void ZyLogs::setClock(std::function<QDateTime()> clock)
{
    QMutexLocker locker(&g_lock);
    g_clock = std::move(clock);
    if (g_unit)
        g_unit->setClock(g_clock ? g_clock : [] { return QDateTime::currentDateTime(); });
}

void ZyLogs::forget(ZyLogsUnit *unit)
{
    // Only the installed unit is cleared, so destroying an older unit leaves a newer one in place.
    QMutexLocker locker(&g_lock);
    if (g_unit == unit)
        g_unit = nullptr;
}

ZyLogsUnit *ZyLogs::globalUnit()
{
    QMutexLocker locker(&g_lock);
    return g_unit;
}

void ZyLogs::log(quint8 level, const QString &text)
{
    // Before init, or after the unit is gone, lines are dropped without a message.
    QMutexLocker locker(&g_lock);
    if (g_unit)
        g_unit->log(level, text);
}

void ZyLogs::logLines(quint8 level, const QStringList &lines)
{
    QMutexLocker locker(&g_lock);
    if (g_unit)
        g_unit->logLines(level, lines);
}

void ZyLogs::setLevel(quint8 level)
{
    withUnit([&](ZyLogsUnit *unit) { unit->setLevel(level); });
}

void ZyLogs::initFile(bool toFile, const QString &folder, const QString &name, quint8 daysToKeep)
{
    withUnit([&](ZyLogsUnit *unit) { unit->initFile(toFile, folder, name, daysToKeep); });
}

void ZyLogs::setConsole(bool console)
{
    withUnit([&](ZyLogsUnit *unit) { unit->setConsole(console); });
}

void ZyLogs::setTextBrowser(QPlainTextEdit *view)
{
    withUnit([&](ZyLogsUnit *unit) { unit->setTextBrowser(view); });
}
