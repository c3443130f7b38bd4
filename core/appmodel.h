#pragma once

#include "models.h"
#include "recordlistmodel.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <QCoroTask>

#include <optional>

class CatalogIndex;

// The one application state object: which screen shows, the provider, the
// account, the saved profiles, the six catalogue lists, the favourites and the
// progress and error texts, with every flow that changes them. Lives on the main
// thread; every flow runs there and only its network and parsing work runs on
// worker threads. Each property notifies on every assignment, also of an equal
// value.
//
// QML reaches the process-wide instance() as a singleton (the shell registers
// it). The flows exist twice: as C++ coroutines (…Task) that callers can await,
// and as QML commands of the same name that start them and return at once.
class AppModel : public QObject
{
    Q_OBJECT
    // The screen that the root view shows.
    Q_PROPERTY(Route route READ routeValue WRITE setRouteValue NOTIFY routeChanged)
    // The provider's branding as a map (name, logo, splashLogo, connectionCode, dns,
    // hosts, links, multiProfile, uiTheme, uiPosters, info); undefined when none.
    Q_PROPERTY(QVariant branding READ brandingValue NOTIFY brandingChanged)
    // The signed-in account as a map without its password; undefined when none.
    Q_PROPERTY(QVariant session READ sessionValue NOTIFY sessionChanged)
    // Saved profiles as maps without their passwords.
    Q_PROPERTY(QVariantList profiles READ profilesValue NOTIFY profilesChanged)
    Q_PROPERTY(RecordListModel *liveCats READ liveCatsModel NOTIFY liveCatsChanged)
    Q_PROPERTY(RecordListModel *live READ liveModel NOTIFY liveChanged)
    Q_PROPERTY(RecordListModel *vodCats READ vodCatsModel NOTIFY vodCatsChanged)
    Q_PROPERTY(RecordListModel *movies READ moviesModel NOTIFY moviesChanged)
    Q_PROPERTY(RecordListModel *seriesCats READ seriesCatsModel NOTIFY seriesCatsChanged)
    Q_PROPERTY(RecordListModel *series READ seriesModel NOTIFY seriesChanged)
    // Stream ids of the favourite channels.
    Q_PROPERTY(QStringList favorites READ favoritesValue WRITE setFavoritesValue NOTIFY favoritesChanged)
    // A sign-in, provider lookup or visible catalogue load runs.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusTextChanged)
    // The last user-facing error; shown by the sign-in screen only.
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    // What the sign-in screen says under its form about the password: it was
    // not kept (a start without a readable one), or it will not be remembered
    // (the keyring refused it); empty otherwise.
    Q_PROPERTY(QString passwordNotice READ passwordNotice NOTIFY passwordNoticeChanged)
    // Bumped by the settings screen when the language changes.
    Q_PROPERTY(int langTick READ langTick WRITE setLangTick NOTIFY langTickChanged)
    // The screen the screenshot mode asks the home screen to open; "" when none
    // (writing "" clears it).
    Q_PROPERTY(QString shotPush READ shotPushValue WRITE setShotPushValue NOTIFY shotPushChanged)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY brandingChanged)

public:
    enum Route { Splash, Login, Profiles, Home };
    Q_ENUM(Route)

    explicit AppModel(QObject *parent = nullptr);
    ~AppModel() override;

    // The process-wide instance, made on first use; C++ keeps ownership.
    [[nodiscard]] static AppModel *instance();

    // ---- state ----
    [[nodiscard]] AppRoute route() const { return m_route; }
    void setRoute(AppRoute route);
    [[nodiscard]] const std::optional<ResellerBranding> &branding() const { return m_branding; }
    void setBranding(std::optional<ResellerBranding> branding);
    [[nodiscard]] const std::optional<XtreamSession> &session() const { return m_session; }
    void setSession(std::optional<XtreamSession> session);
    [[nodiscard]] const QList<SavedProfile> &profiles() const { return m_profiles; }
    void setProfiles(QList<SavedProfile> profiles);
    [[nodiscard]] const QList<Category> &liveCats() const { return m_liveCats.rows(); }
    void setLiveCats(QList<Category> list);
    [[nodiscard]] const QList<LiveChannel> &live() const { return m_live.rows(); }
    void setLive(QList<LiveChannel> list);
    [[nodiscard]] const QList<Category> &vodCats() const { return m_vodCats.rows(); }
    void setVodCats(QList<Category> list);
    [[nodiscard]] const QList<VodItem> &movies() const { return m_movies.rows(); }
    void setMovies(QList<VodItem> list);
    [[nodiscard]] const QList<Category> &seriesCats() const { return m_seriesCats.rows(); }
    void setSeriesCats(QList<Category> list);
    [[nodiscard]] const QList<SeriesItem> &series() const { return m_series.rows(); }
    void setSeries(QList<SeriesItem> list);
    [[nodiscard]] const QSet<QString> &favorites() const { return m_favorites; }
    void setFavorites(QSet<QString> favorites);
    [[nodiscard]] bool busy() const { return m_busy; }
    void setBusy(bool busy);
    [[nodiscard]] QString statusText() const { return m_statusText; }
    void setStatusText(const QString &text);
    [[nodiscard]] QString errorText() const { return m_errorText; }
    void setErrorText(const QString &text);
    [[nodiscard]] QString passwordNotice() const { return m_passwordNotice; }
    void setPasswordNotice(const QString &text);
    [[nodiscard]] int langTick() const { return m_langTick; }
    void setLangTick(int tick);
    [[nodiscard]] const std::optional<QString> &shotPush() const { return m_shotPush; }
    void setShotPush(std::optional<QString> target);

    // The list models over the six catalogue lists (the QML properties).
    [[nodiscard]] RecordListModel *liveCatsModel() { return &m_liveCats; }
    [[nodiscard]] RecordListModel *liveModel() { return &m_live; }
    [[nodiscard]] RecordListModel *vodCatsModel() { return &m_vodCats; }
    [[nodiscard]] RecordListModel *moviesModel() { return &m_movies; }
    [[nodiscard]] RecordListModel *seriesCatsModel() { return &m_seriesCats; }
    [[nodiscard]] RecordListModel *seriesModel() { return &m_series; }

    // The branding's code, trimmed of blanks, is the demo provider code.
    [[nodiscard]] bool isDemo() const;

    // The search and filter indexes of the three item lists; a child of this.
    [[nodiscard]] CatalogIndex *catalogIndex() const { return m_catalogIndex; }

    // ---- flows (awaitable) ----
    QCoro::Task<> bootTask();
    QCoro::Task<> runScreenshotMode(QString target);
    void applyDemoBranding();
    QCoro::Task<> activateProviderTask(QString code);
    QCoro::Task<> logInTask(QString hostName, QString server, QString user, QString pass);
    QCoro::Task<> useProfileTask(SavedProfile profile);
    QCoro::Task<> loadAllTask(bool silent);

    // ---- QML commands ----
    Q_INVOKABLE void boot();
    Q_INVOKABLE void activateProvider(const QString &code);
    Q_INVOKABLE void logIn(const QString &hostName, const QString &server, const QString &user, const QString &pass);
    // The saved profile with this id; an unknown id does nothing.
    Q_INVOKABLE void useProfile(const QString &profileId);
    Q_INVOKABLE void logOut();
    Q_INVOKABLE void resetProvider();
    Q_INVOKABLE void loadAll(bool silent);

    // ---- recent lists ----
    // Newest first, never with adult names or categories.
    [[nodiscard]] QList<VodItem> recentMovies(int limit) const;
    // As recentMovies, without series last modified more than 30 days ago.
    [[nodiscard]] QList<SeriesItem> recentSeries(int limit) const;
    // The same, as rows of movies() and series().
    [[nodiscard]] QList<int> recentMovieRows(int limit) const;
    [[nodiscard]] QList<int> recentSeriesRows(int limit) const;

    // The screenshot target named by the environment value of "ZLV_SHOT" or by the
    // launch arguments; none for a normal start.
    [[nodiscard]] static std::optional<QString> screenshotTarget(const QString &environmentValue,
                                                                 const QStringList &arguments);
    [[nodiscard]] static XtreamSession demoSession();

signals:
    void routeChanged();
    void brandingChanged();
    void sessionChanged();
    void profilesChanged();
    void liveCatsChanged();
    void liveChanged();
    void vodCatsChanged();
    void moviesChanged();
    void seriesCatsChanged();
    void seriesChanged();
    void favoritesChanged();
    void busyChanged();
    void statusTextChanged();
    void errorTextChanged();
    void passwordNoticeChanged();
    void langTickChanged();
    void shotPushChanged();

private:
    // Hands the heap's free pages back to the system once a load has dropped its answers.
    void assignCategories(CategoryListModel &model, QList<Category> list, void (AppModel::*changed)());
    void assignMovies(QList<VodItem> list, std::optional<QList<int>> recentRows);
    void assignSeries(QList<SeriesItem> list, std::optional<QList<int>> recentRows);
    static void returnFreedMemory();
    [[nodiscard]] Route routeValue() const { return Route(int(m_route)); }
    void setRouteValue(Route route) { setRoute(AppRoute(int(route))); }
    [[nodiscard]] QVariant brandingValue() const;
    [[nodiscard]] QVariant sessionValue() const;
    [[nodiscard]] QVariantList profilesValue() const;
    [[nodiscard]] QStringList favoritesValue() const;
    void setFavoritesValue(const QStringList &ids);
    [[nodiscard]] QString shotPushValue() const { return m_shotPush.value_or(QString()); }
    void setShotPushValue(const QString &target);

    void routeWithoutSession();
    // An account whose password could not be read: nothing is sent with an
    // empty one; the sign-in screen opens on its server and user name instead.
    void askForPassword(const QString &server, const QString &user);
    // Hears whether the keyring keeps the passwords written from now on.
    void watchPasswordWrites();
    // Lists shown unfiltered under an open unlock window are filtered again, by a
    // silent reload, once that window has ended while the app runs.
    void watchUnlockWindow();

    AppRoute m_route = AppRoute::splash;
    std::optional<ResellerBranding> m_branding;
    std::optional<XtreamSession> m_session;
    QList<SavedProfile> m_profiles;
    CategoryListModel m_liveCats;
    LiveChannelListModel m_live;
    CategoryListModel m_vodCats;
    VodListModel m_movies;
    CategoryListModel m_seriesCats;
    SeriesListModel m_series;
    QSet<QString> m_favorites;
    bool m_busy = false;
    QString m_statusText;
    QString m_errorText;
    QString m_passwordNotice;
    bool m_watchingPasswordWrites = false;
    int m_langTick = 0;
    std::optional<QString> m_shotPush;
    CatalogIndex *m_catalogIndex = nullptr;

    // Bumped on every assignment of `session`: a catalogue load started for one
    // account drops its lists once another account took its place.
    quint64 m_accountGeneration = 0;
    // Bumped by every catalogue load: an older load still running assigns nothing
    // more once a newer one started.
    quint64 m_loadGeneration = 0;
    // The lists on show passed the parental filter (the lock was engaged when
    // their load started).
    bool m_listsFiltered = false;
    QTimer m_unlockWatch;

    // Sorted candidates of the recent lists, made on first use after a change of
    // the lists they read.
    // Rows of the lists, newest first; worked out by the load on a worker, or on
    // first use for lists set another way.
    mutable std::optional<QList<int>> m_recentMovieRows;
    mutable std::optional<QList<int>> m_recentSeriesRows;
};

// The catalogue refresh of the home and settings screens: a visible load.
QCoro::Task<> reloadCatalog(AppModel *model);
