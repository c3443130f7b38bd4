#pragma once

#include <QtGlobal>

#include <functional>

// Time and delays for the player's recovery and saving rules. Intervals are
// measured on a monotonic clock so a changed wall clock never fires or starves
// a reconnect. Tests swap in a manual clock to step through minutes at once.
class PlaybackClock
{
public:
    virtual ~PlaybackClock() = default;

    // Seconds since an arbitrary fixed point; never goes backwards.
    [[nodiscard]] virtual double now() const = 0;
    // Runs fn once, on the main thread, after the delay unless cancelled first.
    // A delay of 0 runs on a later turn of the event loop, never inside the caller.
    virtual quint64 after(double seconds, std::function<void()> fn) = 0;
    virtual void cancel(quint64 handle) = 0;

    // The process-wide clock on the main thread's event loop.
    [[nodiscard]] static PlaybackClock &system();
};

// One pending delay of an owner; starting it again replaces the pending one,
// so a delay can never fire twice or outlive its owner.
class PlaybackDelay
{
public:
    explicit PlaybackDelay(PlaybackClock *clock) : m_clock(clock) {}
    ~PlaybackDelay() { cancel(); }
    PlaybackDelay(const PlaybackDelay &) = delete;
    PlaybackDelay &operator=(const PlaybackDelay &) = delete;

    void start(double seconds, std::function<void()> fn);
    // Returns whether a delay was pending.
    bool cancel();
    [[nodiscard]] bool pending() const { return m_handle != 0; }

private:
    PlaybackClock *m_clock;
    quint64 m_handle = 0;
};
