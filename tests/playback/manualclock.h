#pragma once

#include "networkpathmonitor.h"
#include "playbackclock.h"

#include <QCoreApplication>

#include <map>
#include <utility>

// A clock the test moves by hand. Delays fire in order of their due time as
// the clock passes it, each at exactly its due time; queued Qt events are
// processed between them so engine callbacks interleave as they would live.
class ManualClock final : public PlaybackClock
{
public:
    double now() const override { return m_now; }

    quint64 after(double seconds, std::function<void()> fn) override
    {
        const quint64 handle = ++m_next;
        m_due.emplace(std::make_pair(m_now + std::max(0.0, seconds), handle), std::move(fn));
        return handle;
    }

    void cancel(quint64 handle) override
    {
        for (auto it = m_due.begin(); it != m_due.end(); ++it) {
            if (it->first.second == handle) {
                m_due.erase(it);
                return;
            }
        }
    }

    // Moves time forward, running every delay that falls due on the way.
    void advance(double seconds)
    {
        const double end = m_now + seconds;
        QCoreApplication::processEvents();
        while (!m_due.empty() && m_due.begin()->first.first <= end + 1e-9) {
            auto node = m_due.extract(m_due.begin());
            m_now = std::max(m_now, node.key().first);
            node.mapped()();
            QCoreApplication::processEvents();
        }
        m_now = end;
        QCoreApplication::processEvents();
    }

    [[nodiscard]] int pendingCount() const { return int(m_due.size()); }

private:
    double m_now = 1000.0; // not 0: the engine must not rely on a zero epoch
    quint64 m_next = 0;
    std::map<std::pair<double, quint64>, std::function<void()>> m_due;
};

// A network path the test switches by hand.
class ManualPathMonitor final : public NetworkPathMonitor
{
    Q_OBJECT
public:
    void start() override { running = true; }
    void cancel() override { running = false; }
    void report(bool satisfied)
    {
        if (running)
            emit pathUpdated(satisfied);
    }
    bool running = false;
};
