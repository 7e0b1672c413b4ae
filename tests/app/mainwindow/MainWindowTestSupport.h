// Helpers of the main-window tests: the program's arguments as the window reads them, the open
// main window, a discovery object on a free loopback port, and the daily log file read from a mark.
#pragma once

#include "Announcer.h"
#include "AppSettings.h"
#include "CoreTestSupport.h"
#include "DialogWait.h"
#include "DiscoveryFactory.h"
#include "Model.h"
#include "OBK.h"
#include "PXR_Internal.h"
#include "PXRDiscoverTreeWidget.h"
#include "ZyAppData.h"
#include "ZyLogs.h"
#include "ZyModalRunner.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QMessageBox>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <optional>
#include <utility>

// Replaces what QCoreApplication::arguments() answers after the program's own name.
void setProgramArguments(const QStringList &arguments);

// The main window among the application's windows, or null; found while its constructor still
// runs, as when it waits for the sensor named on the command line.
inline OBK *openMainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<OBK *>(widget))
            return window;
    }
    return nullptr;
}

// The local time the window's log goes by: the system's, unless a LogClock set one.
struct LogTime {
    QMutex mutex;
    std::optional<QDateTime> set;
};

inline LogTime &logTime()
{
    static LogTime time;
    return time;
}

// Called on any thread that logs.
inline QDateTime logNow()
{
    LogTime &time = logTime();
    const QMutexLocker lock(&time.mutex);
    return time.set ? *time.set : QDateTime::currentDateTime();
}

// The daily log file of that date that the window writes in the application-data folder.
inline QString dailyLogPath(const QDate &date = logNow().date())
{
    return ZyAppData::folder() + QStringLiteral("/BZK/") + date.toString("yyyyMMdd") + QStringLiteral("_BZK7.log");
}

// While it lives the window's log goes by logNow(), whose time a test sets to see what happens at
// midnight; the system's clock comes back at its end.
class LogClock
{
public:
    LogClock() { ZyLogs::setClock(&logNow); }
    ~LogClock()
    {
        ZyLogs::setClock({});
        set(std::nullopt);
    }
    LogClock(const LogClock &) = delete;
    LogClock &operator=(const LogClock &) = delete;

    void set(std::optional<QDateTime> when)
    {
        const QMutexLocker lock(&logTime().mutex);
        logTime().set = std::move(when);
    }
};

// The sensor library's waits shortened for connections on loopback; the library's first-bytes
// and hello waits stay as they are unless the test names them.
inline void shortenConnectionTiming()
{
    PXR_resetTiming();
    PXR_Timing *timing = PXR_timing();
    timing->u32ConnectRetryMs = 50;
    timing->u32TlsRetryMs = 50;
    timing->u32ReconnectDelayMs = 100;
    timing->u32RequestPollMs = 50;
    timing->u32StopPollMs = 50;
}

// Every text of the tree's items, all columns.
inline QStringList treeTexts(QTreeWidget *tree)
{
    QStringList texts;
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it)
        for (int column = 0; column < tree->columnCount(); ++column)
            texts << (*it)->text(column);
    return texts;
}

// Processes events until the condition holds; generous, for loaded machines.
inline bool waitLong(const std::function<bool()> &condition)
{
    return waitUntil(condition, std::chrono::seconds(20));
}

// Announces again and again (the listener's socket may still be opening), refreshing the list
// rather than waiting for its tick, until it shows the address; the row, or null.
inline QTreeWidgetItem *announceUntilListed(PXRDiscoverTreeWidget *list, const std::function<void()> &announce,
                                            const QString &address)
{
    constexpr int kAddressColumn = 2;
    QTreeWidgetItem *found = nullptr;
    waitLong([&] {
        announce();
        list->refresh();
        const QList<QTreeWidgetItem *> rows = list->findItems(address, Qt::MatchExactly, kAddressColumn);
        found = rows.isEmpty() ? nullptr : rows.first();
        return found != nullptr;
    });
    return found;
}

// Lines written to the daily log after the mark was taken: the rest of the day's file it marked,
// then the files of the days after it, up to the log's date now (the window writes each line
// into the file of its own date, which changes at midnight).
class LogMark
{
public:
    LogMark() : m_date(logNow().date()), m_offset(QFile(dailyLogPath(m_date)).size()) {}

    QByteArray bytes() const
    {
        QByteArray bytes;
        for (QDate date = m_date; date <= logNow().date(); date = date.addDays(1)) {
            QFile file(dailyLogPath(date));
            if (file.open(QIODevice::ReadOnly) && file.seek(date == m_date ? m_offset : 0))
                bytes += file.readAll();
        }
        return bytes;
    }
    QStringList lines() const { return QString::fromLatin1(bytes()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }
    // Lines that contain the text, in order.
    QStringList linesWith(const QString &text) const { return lines().filter(text); }

private:
    QDate m_date;
    qint64 m_offset;
};

// Clean settings, software rendering, no arguments and a discovery object listening on a free
// loopback port, where the test announces its sensors.
class MainWindowTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        AppSettings().setNoHardwareRendering(true);
        setProgramArguments({});
        discoveryPort = fybsim::Announcer::unusedPort();
        DiscoveryFactory::setCreator([port = discoveryPort] {
            PXRDiscover *discover = PXRDiscoverCreate();
            if (discover != nullptr)
                discover->u16Port = port;
            return discover;
        });
    }
    void TearDown() override
    {
        DiscoveryFactory::setCreator({});
        setProgramArguments({});
        Model::instance()->masterSensor().disconnect();
        // The dropped handle's loss report is queued by now: handled in this case, not logged in
        // the next one of the same process.
        QCoreApplication::sendPostedEvents();
        CoreTest::TearDown();
    }

    uint16_t discoveryPort = 0;
};

// A window made by the test against a sensor that misbehaves, with the connection's delays
// shortened: a wait runs, a box is acknowledged, any other dialog is refused.
class LiveWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        shortenConnectionTiming();
        ZyModalRunner::setHandler([](QDialog *dialog) {
            if (auto *wait = qobject_cast<DialogWait *>(dialog))
                return wait->exec();
            return qobject_cast<QMessageBox *>(dialog) ? int(QMessageBox::Ok) : int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        window.reset();
        ZyModalRunner::setHandler({});
        MainWindowTest::TearDown();
        PXR_resetTiming();
    }

    std::unique_ptr<OBK> window;
};
