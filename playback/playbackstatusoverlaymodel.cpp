#include "playbackstatusoverlaymodel.h"

#include "localization.h"

QString PlaybackStatusOverlayModel::textFor(bool failed, bool offline, bool reconnecting, int attempt, bool buffering)
{
    if (failed)
        return {}; // the screen shows its error box instead
    if (offline)
        return localized(QStringLiteral("no_connection"));
    if (reconnecting) {
        if (attempt <= 1)
            return localized(QStringLiteral("reconnecting"));
        return localizedFormat(QStringLiteral("reconnecting_attempt"), QString::number(attempt));
    }
    if (buffering)
        return localized(QStringLiteral("loading"));
    return {};
}
