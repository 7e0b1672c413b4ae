// The wait for a camera's focus detection: a fixed time for the models that never report its end,
// else until the configuration reports it over, within a limit.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class AutofocusWait : public QObject
{
    Q_OBJECT

public:
    enum class Outcome { Ended, TimedOut, Cancelled, CameraGone };
    Q_ENUM(Outcome)
    // The detection as the kept configuration shows it: running or not; nothing once the camera
    // is gone.
    using StateReader = std::function<std::optional<bool>()>;

    explicit AutofocusWait(QObject *parent = nullptr);

    // How often the progress is reported while waiting.
    void setStepInterval(int milliseconds) { m_ticker.setInterval(milliseconds); }
    void startFixed(int durationMs);
    void startUntilReported(int limitMs, StateReader state);
    bool isWaiting() const { return m_ticker.isActive(); }

public slots:
    // The reported wait reads the configuration again.
    void configurationChanged();
    void cancel();

signals:
    // Also after each configuration change, which the page may have reloaded meanwhile.
    void progressed(int elapsedMs);
    // Once per start, never from within a start.
    void finished(AutofocusWait::Outcome outcome);

private:
    void start(int limitMs);
    void tick();
    void finish(Outcome outcome);

    QTimer m_ticker;
    qint64 m_limitMs = 0;
    QElapsedTimer m_stopwatch;
    StateReader m_state;
    // The configuration kept at the start may still say it is off: the end counts only once the
    // sensor has reported it running, at the start or since.
    bool m_running = false;
};
