#pragma once

#include "mediaserverlog.h"
#include "playercoordinator.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QList>
#include <QString>

#include <optional>

// Records what a coordinator reports and checks the delivery rules on the
// way: main thread only, never inside a call the test is making.
class CallbackRecorder
{
public:
    explicit CallbackRecorder(PlayerCoordinator *coordinator);

    // Marks a stretch of code as "inside a call of the application".
    struct Call
    {
        Call() { ++depth; }
        ~Call() { --depth; }
        static inline int depth = 0;
    };

    QList<PlayerState> states;
    QList<std::pair<double, double>> progress; // (current, total)
    QList<qint64> progressAtMs;
    QList<std::optional<EngineError>> finishes;
    int violations = 0; // callbacks off the main thread or re-entering

    [[nodiscard]] bool saw(PlayerState s) const { return states.contains(s); }
    [[nodiscard]] double lastCurrent() const { return progress.isEmpty() ? -1 : progress.last().first; }

private:
    QElapsedTimer m_clock;
};

// The requests whose path contains `part`.
[[nodiscard]] QJsonArray requestsFor(const QJsonArray &log, const QString &part);
