/*
 * Runs one-shot delays on Qt timers. m_timers maps each handle to its pending timer; firing and
 * cancel() both take the entry out, so whichever comes first wins and the other finds nothing.
 * PlaybackDelay keeps one such handle, with 0 meaning none pending.
 */
#include "playbackclock.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimer>

#include <cmath>

namespace {

class SystemClock final : public PlaybackClock
{
public:
    SystemClock() { m_elapsed.start(); }

    double now() const override { return double(m_elapsed.nsecsElapsed()) / 1e9; }

    quint64 after(double seconds, std::function<void()> fn) override
    {
        // Incremented before use, so handles start at 1 and 0 stays free.
        const quint64 handle = ++m_next;
        auto *timer = new QTimer(&m_owner);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        // For example, 2.5 becomes 2500 ms; negative and non-finite values become 0, and the cap
        // of one day keeps the result within int.
        const double ms = std::isfinite(seconds) ? std::clamp(seconds * 1000.0, 0.0, 86400000.0) : 0.0;
        timer->setInterval(int(std::lround(ms)));
        QObject::connect(timer, &QTimer::timeout, &m_owner, [this, handle, fn = std::move(fn)] {
            QTimer *t = m_timers.take(handle);
            if (!t)
                return;
            // Deferred because the timer is still emitting its signal here.
            t->deleteLater();
            fn();
        });
        m_timers.insert(handle, timer);
        timer->start();
        return handle;
    }

    void cancel(quint64 handle) override
    {
        if (QTimer *t = m_timers.take(handle)) {
            t->stop();
            t->deleteLater();
        }
    }

private:
    QElapsedTimer m_elapsed;
    QObject m_owner;
    QHash<quint64, QTimer *> m_timers;
    quint64 m_next = 0;
};

} // namespace

PlaybackClock &PlaybackClock::system()
{
    static SystemClock clock;
    return clock;
}

void PlaybackDelay::start(double seconds, std::function<void()> fn)
{
    cancel();
    // The pointer stays valid while the callback is pending: the class cannot be copied and its
    // destructor cancels.
    quint64 *slot = &m_handle;
    m_handle = m_clock->after(seconds, [slot, fn = std::move(fn)] {
        // Cleared before the body runs, so the body may start the delay again.
        *slot = 0;
        fn();
    });
}

bool PlaybackDelay::cancel()
{
    if (m_handle == 0)
        return false;
    m_clock->cancel(m_handle);
    m_handle = 0;
    return true;
}
