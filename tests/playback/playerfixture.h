#pragma once

// The scripted player rig the engine's state-machine tests share: one
// PlayerEngine over a scripted coordinator, a manual clock and a switchable
// network path, plus the constants and helpers the cases use.
#include "manualclock.h"
#include "playerengine.h"
#include "preferences.h"
#include "scriptedcoordinator.h"
#include "sessionstore.h"
#include "storagesandbox.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

inline const QString kA = QStringLiteral("http://127.0.0.1:9/a.ts");
inline const QString kB = QStringLiteral("http://127.0.0.1:9/b.ts");
inline const QString kC = QStringLiteral("http://127.0.0.1:9/c.ts");

// One engine on a scripted coordinator, a manual clock and a path monitor the
// test switches. Engine events are delivered queued, as the real ones are.
struct Rig
{
    ManualClock clock;
    ScriptedCoordinator *coord = nullptr;
    QPointer<ManualPathMonitor> monitor;
    int monitorsMade = 0;
    std::unique_ptr<PlayerEngine> engine;

    Rig()
    {
        auto c = std::make_unique<ScriptedCoordinator>();
        coord = c.get();
        PlayerEngine::Dependencies deps;
        deps.coordinator = std::move(c);
        deps.clock = &clock;
        deps.pathMonitors = [this] {
            auto m = std::make_unique<ManualPathMonitor>();
            monitor = m.get();
            ++monitorsMade;
            return std::unique_ptr<NetworkPathMonitor>(std::move(m));
        };
        engine = std::make_unique<PlayerEngine>(std::move(deps));
    }

    ScriptedLayer *layer() const { return coord->layer(); }
    ScriptedMediaPlayer &player() const { return coord->layer()->player; }
    void settle() { clock.advance(0); }
    void state(PlayerState s)
    {
        coord->emitState(s);
        settle();
    }
    // The player reports a position (what currentTime reads) and a progress tick.
    void progress(double current, double total = 3600)
    {
        player().currentTimeValue = current;
        coord->emitProgress(current, total);
        settle();
    }
    void error()
    {
        coord->emitState(PlayerState::Error);
        settle();
    }
    void vod(const QStringList &urls, double start = 0, const QString &key = QStringLiteral("vod:42"))
    {
        engine->play(urls, key, false, start);
        settle();
    }
    void live(const QStringList &urls)
    {
        engine->play(urls, QString(), true, 0);
        settle();
    }
    // Reopens so far: opens and reloads of the layer.
    int opens() const { return layer() ? layer()->openCount : 0; }
    // Advances in small steps until the layer is opened again; the elapsed time,
    // or -1 when nothing reopened within the limit.
    double timeToReopen(double limit = 20)
    {
        const int before = opens();
        const double start = clock.now();
        while (clock.now() - start < limit) {
            clock.advance(0.05);
            if (opens() != before)
                return clock.now() - start;
        }
        return -1;
    }
};

inline void clearStore()
{
    Preferences::store().clear();
    Preferences::sync();
}
