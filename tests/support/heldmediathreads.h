#pragma once

#include <QFuture>
#include <QList>

#include <condition_variable>
#include <mutex>

// Holds every media thread (mediathreads.h) until released: work handed to
// them meanwhile (a player's way down, libmpv's start, the media layer's
// set-up) waits in their queue for as long as a test needs. Made and released
// on the main thread; made while a job that waits for the main thread runs,
// it waits for that job first.
class HeldMediaThreads
{
public:
    HeldMediaThreads();
    ~HeldMediaThreads();
    HeldMediaThreads(const HeldMediaThreads &) = delete;
    HeldMediaThreads &operator=(const HeldMediaThreads &) = delete;

    void release();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_holding = 0;
    bool m_released = false;
    QList<QFuture<void>> m_jobs;
};
