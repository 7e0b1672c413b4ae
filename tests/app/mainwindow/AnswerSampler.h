// How the window answers while a test runs: the delay of a zero-timer posted every period on the
// GUI thread, and the process's resident memory.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <vector>

// GCC names AddressSanitizer with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define BZK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BZK_ADDRESS_SANITIZER 1
#endif
#endif

inline qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// Every period, a zero-timer is posted and the time until it fires is kept: it runs in
// whichever event loop the window is in, nested dialogs included. The longest gap between two
// periods also counts the time the thread was held before the period could fire.
class AnswerSampler : public QObject
{
public:
    explicit AnswerSampler(int periodMs)
    {
        m_clock.start();
        QObject::connect(&m_period, &QTimer::timeout, this, [this] {
            const qint64 posted = m_clock.elapsed();
            m_longestGap = std::max(m_longestGap, posted - m_lastPeriod);
            m_lastPeriod = posted;
            QTimer::singleShot(0, this, [this, posted] { m_delays.push_back(m_clock.elapsed() - posted); });
        });
        m_period.setTimerType(Qt::PreciseTimer);
        m_period.start(periodMs);
    }
    void stop() { m_period.stop(); }
    const std::vector<qint64> &delays() const { return m_delays; }
    // The longest time between two periods, the period itself included.
    qint64 longestGap() const { return m_longestGap; }

private:
    QElapsedTimer m_clock;
    QTimer m_period;
    std::vector<qint64> m_delays;
    qint64 m_lastPeriod = 0;
    qint64 m_longestGap = 0;
};
