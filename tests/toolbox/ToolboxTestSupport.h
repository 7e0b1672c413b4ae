// Helpers shared by the toolbox tests: clean settings, answered dialogs, event waits, pixels.
#pragma once

#include "WaitUntil.h"
#include "ZyModalRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSettings>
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

inline QImage render(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QColor pixelAt(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

// What the log unit of that name wrote in the folder: each of its daily files in the order of
// their dates, so that a test that runs across midnight reads the lines of both days.
inline QByteArray dailyLogFiles(const QString &folder, const QString &name)
{
    QByteArray bytes;
    const QDir dir(folder);
    for (const QString &fileName : dir.entryList({"????????_" + name + ".log"}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(fileName));
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll();
    }
    return bytes;
}
