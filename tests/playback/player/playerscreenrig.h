#pragma once

// A player screen's engine on a scripted coordinator and a manual clock: every
// PlayerScreenModel made while a rig is installed gets such an engine, and its
// HUD hides on the same manual clock.
#include "manualclock.h"
#include "playerengine.h"
#include "playerscreenmodel.h"
#include "scriptedcoordinator.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class PlayerScreenRig : public QObject
{
    Q_OBJECT
    // The engine of the last model made.
    Q_PROPERTY(PlayerEngine *engine READ engine NOTIFY engineMade)
    // Where the QML cases keep pictures of the screen to look at ("" = nowhere).
    Q_PROPERTY(QString shotDir READ shotDir CONSTANT)

public:
    PlayerScreenRig()
    {
        PlayerScreenModel::setUpForTesting(&clock, [this](QObject *parent) {
            auto c = std::make_unique<ScriptedCoordinator>();
            coord = c.get();
            PlayerEngine::Dependencies deps;
            deps.coordinator = std::move(c);
            deps.clock = &clock;
            deps.pathMonitors = [] { return std::unique_ptr<NetworkPathMonitor>(std::make_unique<ManualPathMonitor>()); };
            auto *made = new PlayerEngine(std::move(deps), parent);
            m_engine = made;
            emit engineMade();
            return made;
        });
    }
    ~PlayerScreenRig() override { PlayerScreenModel::setUpForTesting(nullptr, {}); }

    [[nodiscard]] PlayerEngine *engine() const { return m_engine; }
    [[nodiscard]] static QString shotDir() { return qEnvironmentVariable("ZLV_PLAYER_SHOTS"); }
    [[nodiscard]] ScriptedLayer *layer() const { return coord ? coord->layer() : nullptr; }

    Q_INVOKABLE void advance(double seconds) { clock.advance(seconds); }
    // A movie's request as the detail screens hand it over.
    Q_INVOKABLE QVariant movieRequest(const QString &title, const QString &meta) const
    {
        PlayRequest r;
        r.id = QStringLiteral("vod-42#0");
        r.title = title;
        r.meta = meta;
        r.urls = {QStringLiteral("http://127.0.0.1:9/m.mp4")};
        r.progressKey = QStringLiteral("vod:42");
        return QVariant::fromValue(r);
    }
    // The engine plays: ready, then a progress tick at `position` of `duration`.
    Q_INVOKABLE void playAt(double position, double duration)
    {
        layer()->player.currentTimeValue = position;
        layer()->player.durationValue = duration;
        coord->emitState(PlayerState::ReadyToPlay);
        clock.advance(0);
        coord->emitProgress(position, duration);
        clock.advance(0);
    }
    // Errors until the engine gives up.
    Q_INVOKABLE bool failUntilGivenUp()
    {
        for (int i = 0; i < 12 && !m_engine->failed(); ++i) {
            coord->emitState(PlayerState::Error);
            clock.advance(0);
            if (!m_engine->failed())
                clock.advance(20);
        }
        return m_engine->failed();
    }
    Q_INVOKABLE void setTracks(int audio, int subtitles)
    {
        QList<EngineTrack> tracks;
        for (int i = 0; i < audio; ++i)
            tracks << EngineTrack{i + 1, QStringLiteral("Audio %1").arg(i + 1), {}, i == 0, TrackKind::Audio};
        for (int i = 0; i < subtitles; ++i)
            tracks << EngineTrack{10 + i, QStringLiteral("Sub %1").arg(i + 1), {}, false, TrackKind::Subtitle};
        layer()->player.trackList = tracks;
        coord->emitState(PlayerState::ReadyToPlay);
        clock.advance(0);
    }
    // What the engine asked of its layer: "play", "pause", "seek 14", ...
    Q_INVOKABLE QStringList layerCalls() const
    {
        QStringList out = layer() ? layer()->calls : QStringList();
        if (layer()) {
            for (const auto &s : layer()->seeks)
                out << QStringLiteral("seek %1").arg(s.seconds);
        }
        return out;
    }

    ManualClock clock;
    QPointer<ScriptedCoordinator> coord;

signals:
    void engineMade();

private:
    QPointer<PlayerEngine> m_engine;
};
