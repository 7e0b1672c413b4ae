// The process-wide link to the main window: its log units, plate decryptor and discovery object,
// and the log entry points that any thread may call.
#pragma once

#include <QString>

class ZyLogsUnit;
struct PXRDiscover;
struct PXRPToolPlateDecryptor;

// The main window implements this interface, so these statics are its OBK::logApp and
// OBK::logSensor; tests register their own implementation.
class MainWindowInterface
{
public:
    MainWindowInterface() = default;
    MainWindowInterface(const MainWindowInterface &) = delete;
    MainWindowInterface &operator=(const MainWindowInterface &) = delete;
    virtual ~MainWindowInterface();

    // The registered window, or null before one registers and after it unregisters.
    static MainWindowInterface *instance();

    // A line into the application, sensor-traces or library-traces unit (see AppLog). Any thread.
    static void logApp(int level, const QString &text);
    static void logSensor(int level, const QString &text);
    static void logLibrary(int level, const QString &text);

    // The units themselves, for the views that show them (GUI thread); null while unset.
    static ZyLogsUnit *appLog();
    static ZyLogsUnit *sensorLog();
    static ZyLogsUnit *libraryLog();

    virtual PXRPToolPlateDecryptor *plateDecryptor() = 0;
    virtual PXRDiscover *discover() = 0;
    // Takes over a started discovery object in place of the current one, which the caller destroyed.
    virtual void setDiscover(PXRDiscover *discover) = 0;

protected:
    // The first step of the window's construction.
    void registerWindow();
    // The window's units become the log's units until it unregisters.
    void setLogUnits(ZyLogsUnit *app, ZyLogsUnit *sensor, ZyLogsUnit *library);
    // The first step of the window's destruction: once it returns no thread is inside a unit,
    // so the window may delete them.
    void unregisterWindow();
};
