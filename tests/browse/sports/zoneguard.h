#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Sets the process's local time zone (a TZ value) for one test row and restores
// the previous one when it goes.
class ZoneGuard
{
public:
    explicit ZoneGuard(const QByteArray &zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneGuard()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    ZoneGuard(const ZoneGuard &) = delete;
    ZoneGuard &operator=(const ZoneGuard &) = delete;

private:
    bool m_had;
    QByteArray m_old;
};

// Fixed-offset zones in POSIX form ("<+02>-2" is two hours east of UTC).
inline constexpr const char *kUtc = "UTC0";
inline constexpr const char *kPlusTwo = "<+02>-2";
inline constexpr const char *kMinusFive = "<-05>5";
