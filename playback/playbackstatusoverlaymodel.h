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
    // Translation key of the status, empty when the overlay shows nothing; the
    // view shows it with its value (the attempt count) through Texts.
    Q_PROPERTY(QString statusKey READ statusKey NOTIFY inputsChanged)
    Q_PROPERTY(QString statusValue READ statusValue NOTIFY inputsChanged)
public:
    using QObject::QObject;

    [[nodiscard]] QString statusText() const
    {
        return textFor(m_failed, m_offline, m_reconnecting, m_reconnectAttempt, m_buffering);
    }
    [[nodiscard]] QString statusKey() const
    {
        return keyFor(m_failed, m_offline, m_reconnecting, m_reconnectAttempt, m_buffering);
    }
    [[nodiscard]] QString statusValue() const;
    // The status in the current language; empty when the overlay shows nothing.
    [[nodiscard]] static QString textFor(bool failed, bool offline, bool reconnecting, int attempt, bool buffering);
    [[nodiscard]] static QString keyFor(bool failed, bool offline, bool reconnecting, int attempt, bool buffering);

signals:
    void inputsChanged();

private:
    bool m_failed = false;
    bool m_offline = false;
    bool m_reconnecting = false;
    int m_reconnectAttempt = 0;
    bool m_buffering = false;
};
