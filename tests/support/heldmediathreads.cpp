/*
 * Fills the media pool with one blocking job per allowed thread, returns from the constructor once
 * they all run or 30 s have passed, and ends the jobs in release().
 */
#include "heldmediathreads.h"

#include "mediathreads.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

HeldMediaThreads::HeldMediaThreads()
{
    QThreadPool *pool = MediaThreads::pool();
    for (int i = 0; i < pool->maxThreadCount(); ++i)
        m_jobs << QtConcurrent::run(pool, [this] {
            std::unique_lock lock(m_mutex);
            ++m_holding;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_released; });
        });
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::seconds(30), [this, pool] { return m_holding == pool->maxThreadCount(); });
}

HeldMediaThreads::~HeldMediaThreads()
{
    release();
}

void HeldMediaThreads::release()
{
    {
        const std::lock_guard lock(m_mutex);
        m_released = true;
    }
    // Each job takes m_mutex again to leave its wait, so joining with the lock held would never
    // end.
    m_changed.notify_all();
    for (QFuture<void> &job : m_jobs)
        job.waitForFinished();
}
