// Helpers shared by the toolbox tests: clean settings, answered dialogs, event waits, pixels.
#pragma once

#include "ZyModalRunner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QSettings>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// Every test starts with empty user and machine-wide settings and no dialog handler.
class ToolboxTest : public ::testing::Test
{
protected:
    void SetUp() override { clearSettings(); }
    void TearDown() override
    {
        ZyModalRunner::setHandler({});
        clearSettings();
    }

    static QSettings machineSettings()
    {
        return QSettings(QSettings::SystemScope, QCoreApplication::organizationName(),
                         QCoreApplication::applicationName());
    }

private:
    static void clearSettings()
    {
        QSettings user;
        user.setFallbacksEnabled(false);
        user.clear();
        machineSettings().clear();
    }
};

// Processes events until the condition holds or the time-out passes. Between two looks it sleeps
// a millisecond: processing events does not wait for them, and a wait that spins takes a whole
// core from the tests running beside it.
inline bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!condition())
            QThread::msleep(1);
    }
    return true;
}

// Fifteen seconds: sanitized builds on a loaded machine are slow, and a passing wait returns as
// soon as its condition holds.
inline bool waitUntil(const std::function<bool()> &condition)
{
    return waitFor(condition, 15000);
}

inline QImage render(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QColor pixelAt(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}
