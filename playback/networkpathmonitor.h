#pragma once

#include <QObject>

#include <functional>
#include <memory>

// Reports whether the network path is usable. The first update arrives soon
// after start(), on a later turn of the main thread; updates stop on cancel().
class NetworkPathMonitor : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start() = 0;
    virtual void cancel() = 0;

signals:
    void pathUpdated(bool satisfied);
};

using NetworkPathMonitorFactory = std::function<std::unique_ptr<NetworkPathMonitor>()>;

// The monitor backed by QNetworkInformation. When no backend can tell
// reachability, the path counts as satisfied, so playback is never held back
// by a missing backend.
class SystemNetworkPathMonitor final : public NetworkPathMonitor
{
    Q_OBJECT
public:
    using NetworkPathMonitor::NetworkPathMonitor;
    void start() override;
    void cancel() override;

    [[nodiscard]] static NetworkPathMonitorFactory factory();

private:
    bool m_running = false;
};
