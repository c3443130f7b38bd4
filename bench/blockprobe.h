#pragma once

// The main thread's longest block, as the benchmarks that drive the app's
// window measure it, and the bounded wait they drive it with.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <functional>

// The longest time the event loop went without running a 2 ms timer.
class BlockProbe : public QObject
{
public:
    BlockProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(2);
        connect(&m_timer, &QTimer::timeout, this, [this] { note(); });
    }
    void start()
    {
        m_worst = 0;
        m_clock.start();
        m_timer.start();
    }
    void stop()
    {
        m_timer.stop();
        note();
    }
    // The longest gap, less the timer's own 2 ms: working or waiting, the main
    // thread could do nothing else.
    [[nodiscard]] double worstMs() const { return qMax(0.0, m_worst / 1e6 - 2.0); }

private:
    void note()
    {
        const qint64 gap = m_clock.nsecsElapsed();
        m_clock.restart();
        m_worst = qMax(m_worst, gap);
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_worst = 0;
};

// Runs the event loop, letting it wait for events as the app's own does, until
// the condition holds (checked every 2 ms).
inline bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    check.setInterval(2);
    QElapsedTimer clock;
    clock.start();
    bool met = false;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        met = condition();
        if (met || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    check.start();
    loop.exec();
    return met;
}
