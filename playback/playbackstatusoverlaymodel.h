#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The status text of the overlay laid over the video: no connection, then
// reconnecting, then loading; nothing once playback has given up.
class PlaybackStatusOverlayModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool failed MEMBER m_failed NOTIFY inputsChanged)
    Q_PROPERTY(bool offline MEMBER m_offline NOTIFY inputsChanged)
    Q_PROPERTY(bool reconnecting MEMBER m_reconnecting NOTIFY inputsChanged)
    Q_PROPERTY(int reconnectAttempt MEMBER m_reconnectAttempt NOTIFY inputsChanged)
    Q_PROPERTY(bool buffering MEMBER m_buffering NOTIFY inputsChanged)
    // Empty when the overlay shows nothing.
    Q_PROPERTY(QString statusText READ statusText NOTIFY inputsChanged)
public:
    using QObject::QObject;

    [[nodiscard]] QString statusText() const
    {
        return textFor(m_failed, m_offline, m_reconnecting, m_reconnectAttempt, m_buffering);
    }
    [[nodiscard]] static QString textFor(bool failed, bool offline, bool reconnecting, int attempt, bool buffering);

signals:
    void inputsChanged();

private:
    bool m_failed = false;
    bool m_offline = false;
    bool m_reconnecting = false;
    int m_reconnectAttempt = 0;
    bool m_buffering = false;
};
