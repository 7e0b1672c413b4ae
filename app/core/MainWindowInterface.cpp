// The process-wide link to the main window: its log units, plate decryptor and discovery object,
// and the log entry points that any thread may call.
#include "MainWindowInterface.h"

#include "AppLog.h"

#include <atomic>

namespace {

std::atomic<MainWindowInterface *> g_window = nullptr;

} // namespace

MainWindowInterface::~MainWindowInterface()
{
    // A window that forgot to unregister must not stay reachable once it is gone.
    MainWindowInterface *self = this;
    if (g_window.load() == self)
        unregisterWindow();
}

MainWindowInterface *MainWindowInterface::instance()
{
    return g_window.load();
}

void MainWindowInterface::logApp(int level, const QString &text)
{
    AppLog::logApp(level, text);
}

void MainWindowInterface::logSensor(int level, const QString &text)
{
    AppLog::logSensor(level, text);
}

void MainWindowInterface::logLibrary(int level, const QString &text)
{
    AppLog::logLibrary(level, text);
}

ZyLogsUnit *MainWindowInterface::appLog()
{
    return AppLog::appUnit();
}

ZyLogsUnit *MainWindowInterface::sensorLog()
{
    return AppLog::sensorUnit();
}

ZyLogsUnit *MainWindowInterface::libraryLog()
{
    return AppLog::libraryUnit();
}

void MainWindowInterface::registerWindow()
{
    g_window.store(this);
}

void MainWindowInterface::setLogUnits(ZyLogsUnit *app, ZyLogsUnit *sensor, ZyLogsUnit *library)
{
    AppLog::setUnits(app, sensor, library);
}

void MainWindowInterface::unregisterWindow()
{
    MainWindowInterface *self = this;
    if (g_window.compare_exchange_strong(self, nullptr))
        AppLog::clearUnits();
}
