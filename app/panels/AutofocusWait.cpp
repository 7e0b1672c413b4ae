// The wait for a camera's focus detection, driven by its deadline and the configuration changes.
#include "AutofocusWait.h"

namespace {
const int kDefaultStepMs = 10;
}

AutofocusWait::AutofocusWait(QObject *parent) : QObject(parent)
{
    m_ticker.setInterval(kDefaultStepMs);
    connect(&m_ticker, &QTimer::timeout, this, &AutofocusWait::tick);
}

void AutofocusWait::startFixed(int durationMs)
{
    m_state = nullptr;
    start(durationMs);
}

void AutofocusWait::startUntilReported(int limitMs, StateReader state)
{
    m_state = std::move(state);
    start(limitMs);
    // The push reporting the detection running may have come while its start was being sent.
    m_running = m_state().value_or(false);
}

void AutofocusWait::start(int limitMs)
{
    m_running = false;
    m_limitMs = limitMs;
    m_stopwatch.start();
    m_ticker.start();
}

void AutofocusWait::tick()
{
    // One reading of the clock, so that no report lies past the end it was checked against.
    const qint64 elapsed = m_stopwatch.elapsed();
    if (elapsed >= m_limitMs)
        finish(m_state ? Outcome::TimedOut : Outcome::Ended);
    else
        emit progressed(int(elapsed));
}

void AutofocusWait::configurationChanged()
{
    if (!isWaiting())
        return;
    emit progressed(int(m_stopwatch.elapsed()));
    if (!m_state)
        return;
    const std::optional<bool> active = m_state();
    if (!active)
        finish(Outcome::CameraGone);
    else if (m_running && !*active)
        finish(Outcome::Ended);
    else
        m_running = m_running || *active;
}

void AutofocusWait::cancel()
{
    if (isWaiting())
        finish(Outcome::Cancelled);
}

void AutofocusWait::finish(Outcome outcome)
{
    m_ticker.stop();
    m_state = nullptr;
    emit finished(outcome);
}
