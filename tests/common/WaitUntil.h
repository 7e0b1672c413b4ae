// Waiting for a condition with a time-out: a plain poll for what other threads change, and, in Qt
// tests, a wait that runs the event loop between looks.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#if defined(QT_CORE_LIB)
#include <QCoreApplication>
#include <QThread>
#endif

namespace waits {

using namespace std::chrono_literals;

// True once the condition holds, false when the time-out passes first; between two looks it runs
// the step given.
template <typename Condition, typename Step>
bool pollWith(Condition &&done, std::chrono::milliseconds timeout, Step &&betweenLooks)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        betweenLooks();
    }
    return true;
}

} // namespace waits

// Polls a condition that no callback announces. Between two looks it sleeps a millisecond: a wait
// that spins takes a whole core from the tests running beside it.
template <typename Condition>
bool pollUntil(Condition &&done, std::chrono::milliseconds timeout = std::chrono::seconds(5))
{
    return waits::pollWith(done, timeout, [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
}

// Waits on a record that announces its changes through the condition variable.
template <typename Condition>
bool waitOn(std::mutex &mutex, std::condition_variable &changed, std::chrono::milliseconds timeout, Condition &&done)
{
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, timeout, done);
}

#if defined(QT_CORE_LIB)
// Processes events until the condition holds or the time-out passes. Processing events does not
// wait for them, so a millisecond's sleep follows a look that failed. Fifteen seconds by default:
// sanitized builds on a loaded machine are slow, and a passing wait returns as soon as it holds.
template <typename Condition>
bool waitUntil(Condition &&done, std::chrono::milliseconds timeout = std::chrono::seconds(15))
{
    return waits::pollWith(done, timeout, [&done] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!done())
            QThread::msleep(1);
    });
}
#endif
