// The application's three log units and the log entry points that any thread may call.
#include "AppLog.h"

#include "ZyLogsUnit.h"

#include <QReadWriteLock>

#include <atomic>

namespace {

enum Unit { AppUnit, SensorUnit, LibraryUnit, UnitCount };

// Writers of lines hold the lock for reading; the owner holds it alone while it clears the
// units, so a unit is never deleted under a line being written. Qt's lock lets a waiting owner
// in ahead of new lines, so busy logging threads cannot hold it off.
QReadWriteLock g_unitsLock;
std::atomic_bool g_unitsSet = false;
ZyLogsUnit *g_units[UnitCount] = {};

void logTo(Unit unit, int level, const QString &text)
{
    if (!g_unitsSet.load())
        return;
    QReadLocker lock(&g_unitsLock);
    if (g_units[unit] != nullptr)
        g_units[unit]->log(quint8(qBound(0, level, 255)), text);
}

ZyLogsUnit *unitOf(Unit unit)
{
    QReadLocker lock(&g_unitsLock);
    return g_units[unit];
}

void storeUnits(ZyLogsUnit *app, ZyLogsUnit *sensor, ZyLogsUnit *library)
{
    QWriteLocker lock(&g_unitsLock);
    g_units[AppUnit] = app;
    g_units[SensorUnit] = sensor;
    g_units[LibraryUnit] = library;
    g_unitsSet.store(app != nullptr || sensor != nullptr || library != nullptr);
}

} // namespace

void AppLog::logApp(int level, const QString &text)
{
    logTo(AppUnit, level, text);
}

void AppLog::logSensor(int level, const QString &text)
{
    logTo(SensorUnit, level, text);
}

void AppLog::logLibrary(int level, const QString &text)
{
    logTo(LibraryUnit, level, text);
}

ZyLogsUnit *AppLog::appUnit()
{
    return unitOf(AppUnit);
}

ZyLogsUnit *AppLog::sensorUnit()
{
    return unitOf(SensorUnit);
}

ZyLogsUnit *AppLog::libraryUnit()
{
    return unitOf(LibraryUnit);
}

void AppLog::setUnits(ZyLogsUnit *app, ZyLogsUnit *sensor, ZyLogsUnit *library)
{
    storeUnits(app, sensor, library);
}

void AppLog::clearUnits()
{
    storeUnits(nullptr, nullptr, nullptr);
}
