// The application's three log units and the log entry points that any thread may call.
#pragma once

#include <QString>

class ZyLogsUnit;

// Lines go to the units the main window set; a line logged before they are set or after they
// are cleared is dropped.
class AppLog
{
public:
    AppLog() = delete;

    // A line into the application, sensor-traces or library-traces unit. Any thread.
    static void logApp(int level, const QString &text);
    static void logSensor(int level, const QString &text);
    static void logLibrary(int level, const QString &text);

    // The units themselves, for the views that show them (GUI thread); null while unset.
    static ZyLogsUnit *appUnit();
    static ZyLogsUnit *sensorUnit();
    static ZyLogsUnit *libraryUnit();

    static void setUnits(ZyLogsUnit *app, ZyLogsUnit *sensor, ZyLogsUnit *library);
    // Once it returns no thread is inside a unit, so their owner may delete them.
    static void clearUnits();
};
