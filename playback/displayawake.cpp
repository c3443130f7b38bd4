#include "displayawake.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");

// The process-wide slot. A request in flight counts as held, so a second
// begin() does not ask twice; an end() meanwhile marks it for release.
struct Slot
{
    bool held = false;
    bool asking = false;
    bool releaseOnArrival = false;
    uint cookie = 0;
};

Slot &slot()
{
    static Slot s;
    return s;
}

void unInhibit(uint cookie)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage msg = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
    msg << cookie;
    bus.asyncCall(msg);
}

} // namespace

void DisplayAwake::begin(const QString &reason)
{
    Slot &s = slot();
    if (s.held)
        return;
    if (s.asking) {
        // Ended and begun again while the first request is in flight: keep it.
        s.held = true;
        s.releaseOnArrival = false;
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    s.held = true;
    s.asking = true;
    s.releaseOnArrival = false;
    QDBusMessage msg = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
    msg << QCoreApplication::applicationName() << reason;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(msg));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        Slot &s = slot();
        s.asking = false;
        QDBusPendingReply<uint> reply = *w;
        const bool ok = !reply.isError();
        if (s.releaseOnArrival) {
            s.releaseOnArrival = false;
            if (ok)
                unInhibit(reply.value());
            return;
        }
        if (!ok) {
            // No screensaver service: nothing is held, and nothing will be retried
            // until the next begin().
            s.held = false;
            return;
        }
        s.cookie = reply.value();
    });
}

void DisplayAwake::end()
{
    Slot &s = slot();
    if (!s.held)
        return;
    s.held = false;
    if (s.asking) {
        s.releaseOnArrival = true;
        return;
    }
    unInhibit(s.cookie);
    s.cookie = 0;
}

bool DisplayAwake::held()
{
    return slot().held;
}
