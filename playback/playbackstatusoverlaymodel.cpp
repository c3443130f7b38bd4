/*
 * Picks one status by fixed priority and turns it into text. textFor() and statusValue() both
 * build on keyFor(), so the key, the count and the text agree for the same inputs.
 */
#include "playbackstatusoverlaymodel.h"

#include "localization.h"

namespace {
const QString attemptKey = QStringLiteral("reconnecting_attempt");
}

QString PlaybackStatusOverlayModel::keyFor(bool failed, bool offline, bool reconnecting, int attempt, bool buffering)
{
    if (failed)
        return {}; // the screen shows its error box instead
    if (offline)
        return QStringLiteral("no_connection");
    // Attempts 0 and 1 show the plain text; attempt 2 is the first to show its number.
    if (reconnecting)
        return attempt <= 1 ? QStringLiteral("reconnecting") : attemptKey;
    if (buffering)
        return QStringLiteral("loading");
    return {};
}

QString PlaybackStatusOverlayModel::statusValue() const
{
    return statusKey() == attemptKey ? QString::number(m_reconnectAttempt) : QString();
}

QString PlaybackStatusOverlayModel::textFor(bool failed, bool offline, bool reconnecting, int attempt, bool buffering)
{
    const QString key = keyFor(failed, offline, reconnecting, attempt, buffering);
    if (key.isEmpty())
        return {};
    return key == attemptKey ? localizedFormat(key, QString::number(attempt)) : localized(key);
}
