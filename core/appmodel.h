#pragma once

#include "catalogservice.h"
#include "models.h"
#include "sessionservice.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QCoroTask>

#include <optional>

// The application object: it owns the services (the provider and account, the
// catalogue) and exposes them as read-only properties, and it decides which
// screen shows. The flows that move between screens (start-up, sign-in, a
// profile switch, sign-out) live here: each drives the services, then routes. Main thread only.
// Each property notifies on every assignment, also of an equal value.
//
// QML reaches the process-wide instance() as a singleton (the shell registers
// it) and hands it to each screen's view-model as its `appModel`; tests hand
// their own. The flows exist twice: as C++ coroutines (…Task) that callers can await,
// and as QML commands of the same name that start them and return at once.
class AppModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SessionService *sessionService READ sessionService CONSTANT)
    Q_PROPERTY(CatalogService *catalogService READ catalogService CONSTANT)
    // The screen that the root view shows.
    Q_PROPERTY(Route route READ routeValue WRITE setRouteValue NOTIFY routeChanged)
    // Bumped by the settings screen when the language changes.
    Q_PROPERTY(int langTick READ langTick WRITE setLangTick NOTIFY langTickChanged)
    // The screen the screenshot mode asks the home screen to open; "" when none
    // (writing "" clears it).
    Q_PROPERTY(QString shotPush READ shotPushValue WRITE setShotPushValue NOTIFY shotPushChanged)
    // The window and the settings screen read these three of the services here.
    Q_PROPERTY(QVariant branding READ brandingValue NOTIFY brandingChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusTextChanged)

public:
    enum Route { Splash, Login, Profiles, Home };
    Q_ENUM(Route)

    explicit AppModel(QObject *parent = nullptr);
    ~AppModel() override;

    // The process-wide instance, made on first use; C++ keeps ownership.
    [[nodiscard]] static AppModel *instance();

    [[nodiscard]] SessionService *sessionService() { return &m_sessionService; }
    [[nodiscard]] const SessionService *sessionService() const { return &m_sessionService; }
    [[nodiscard]] CatalogService *catalogService() { return &m_catalogService; }
    [[nodiscard]] const CatalogService *catalogService() const { return &m_catalogService; }

    [[nodiscard]] AppRoute route() const { return m_route; }
    void setRoute(AppRoute route);
    [[nodiscard]] int langTick() const { return m_langTick; }
    void setLangTick(int tick);
    [[nodiscard]] const std::optional<QString> &shotPush() const { return m_shotPush; }
    void setShotPush(std::optional<QString> target);

    // ---- flows (awaitable) ----
    QCoro::Task<> bootTask();
    QCoro::Task<> runScreenshotMode(QString target);
    QCoro::Task<> logInTask(QString hostName, QString server, QString user, QString pass);
    QCoro::Task<> useProfileTask(SavedProfile profile);

    // ---- QML commands ----
    Q_INVOKABLE void boot();
    Q_INVOKABLE void logIn(const QString &hostName, const QString &server, const QString &user, const QString &pass);
    // The saved profile with this id; an unknown id does nothing.
    Q_INVOKABLE void useProfile(const QString &profileId);
    Q_INVOKABLE void logOut();
    Q_INVOKABLE void resetProvider();

    // The screenshot target named by the environment value of "ZLV_SHOT" or by the
    // launch arguments; none for a normal start.
    [[nodiscard]] static std::optional<QString> screenshotTarget(const QString &environmentValue,
                                                                 const QStringList &arguments);

signals:
    void routeChanged();
    void langTickChanged();
    void shotPushChanged();
    void brandingChanged();
    void busyChanged();
    void statusTextChanged();

private:
    [[nodiscard]] Route routeValue() const { return Route(int(m_route)); }
    void setRouteValue(Route route) { setRoute(AppRoute(int(route))); }
    [[nodiscard]] QString shotPushValue() const { return m_shotPush.value_or(QString()); }
    void setShotPushValue(const QString &target);
    [[nodiscard]] QVariant brandingValue() const { return m_sessionService.brandingValue(); }
    [[nodiscard]] bool busy() const { return m_sessionService.busy(); }
    [[nodiscard]] QString statusText() const { return m_catalogService.statusText(); }

    void routeWithoutSession();

    // Declared before the catalogue, which reads it, so it is destroyed after it.
    SessionService m_sessionService;
    CatalogService m_catalogService;
    AppRoute m_route = AppRoute::splash;
    int m_langTick = 0;
    std::optional<QString> m_shotPush;
};
