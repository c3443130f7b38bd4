/*
 * Turns Qt's reachability into a yes or no signal for the network path. start() listens for
 * changes and also queues one first report; m_running gates both, so a report still queued when
 * cancel() runs is dropped.
 */
#include "networkpathmonitor.h"

#include <QMetaObject>
#include <QNetworkInformation>

namespace {

QNetworkInformation *information()
{
    // Loading is attempted once per process; without a backend instance() stays null.
    static const bool loaded = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)
        || QNetworkInformation::loadDefaultBackend();
    Q_UNUSED(loaded);
    QNetworkInformation *info = QNetworkInformation::instance();
    // The default backend may load without supporting reachability; it could not answer the
    // question, so it counts as no backend.
    if (info && !info->supports(QNetworkInformation::Feature::Reachability))
        return nullptr;
    return info;
}

bool satisfied(QNetworkInformation::Reachability r)
{
    // Unknown means the backend cannot tell; treat it as connected.
    return r != QNetworkInformation::Reachability::Disconnected;
}

} // namespace

void SystemNetworkPathMonitor::start()
{
    if (m_running)
        return;
    m_running = true;
    if (QNetworkInformation *info = information()) {
        connect(info, &QNetworkInformation::reachabilityChanged, this,
                [this](QNetworkInformation::Reachability r) {
                    if (m_running)
                        emit pathUpdated(satisfied(r));
                });
    }
    QMetaObject::invokeMethod(this, [this] {
        if (!m_running)
            return;
        // Read at delivery rather than in start(), so the first report carries the state of that
        // moment.
        QNetworkInformation *info = information();
        emit pathUpdated(info ? satisfied(info->reachability()) : true);
    }, Qt::QueuedConnection);
}

void SystemNetworkPathMonitor::cancel()
{
    m_running = false;
    // Uses instance() directly, so cancelling does not itself set off the loading of a backend.
    if (QNetworkInformation *info = QNetworkInformation::instance())
        disconnect(info, nullptr, this, nullptr);
}

NetworkPathMonitorFactory SystemNetworkPathMonitor::factory()
{
    return [] { return std::make_unique<SystemNetworkPathMonitor>(); };
}
