/*
 * Runs the application's flows as coroutines on top of the session and catalogue services, and
 * sets the route that decides the visible screen. Start-up restores stored records, refreshes the
 * provider, then ends on the sign-in, profile or home screen. Entering home sets the route first
 * and loads the catalogue afterwards, so the screen shows while lists arrive. Because the model
 * can be destroyed while a flow is suspended, a flow that touches members after an await checks a
 * QPointer first.
 */
#include "appmodel.h"

#include "endpoints.h"
#include "providerconfig.h"
#include "sessionstore.h"
#include "storedrecords.h"

#include <QCoreApplication>
#include <QPointer>

using namespace SessionStore;

AppModel::AppModel(QObject *parent)
    : QObject(parent), m_sessionService(this), m_catalogService(m_sessionService, this)
{
    // The branding, busy and status properties read straight from the services, so bindings on
    // this object update only through these relayed signals.
    connect(&m_sessionService, &SessionService::brandingChanged, this, &AppModel::brandingChanged);
    connect(&m_sessionService, &SessionService::busyChanged, this, &AppModel::busyChanged);
    connect(&m_catalogService, &CatalogService::statusTextChanged, this, &AppModel::statusTextChanged);
}

AppModel::~AppModel() = default;

AppModel *AppModel::instance()
{
    // Never deleted, so the services inside are not torn down during static destruction, when the
    // application object may already be gone.
    static AppModel *model = new AppModel;
    return model;
}

void AppModel::setRoute(AppRoute route)
{
    m_route = route;
    emit routeChanged();
}

void AppModel::setLangTick(int tick)
{
    m_langTick = tick;
    emit langTickChanged();
}

void AppModel::setShotPush(std::optional<QString> target)
{
    m_shotPush = std::move(target);
    emit shotPushChanged();
}

void AppModel::setShotPushValue(const QString &target)
{
    setShotPush(target.isEmpty() ? std::nullopt : std::optional<QString>(target));
}

// ---- start-up ---------------------------------------------------------------

std::optional<QString> AppModel::screenshotTarget(const QString &environmentValue, const QStringList &arguments)
{
    if (!environmentValue.isEmpty())
        return environmentValue;
    // With the arguments {"app", "-zlv-shot", "home"} the flag is at 1 and 2 < 3, so "home" is
    // returned. A flag in last place, or followed by an empty string, falls through to the other
    // spelling.
    for (const QString &flag : {QStringLiteral("-zlv-shot"), QStringLiteral("zlv-shot")}) {
        // Only the first occurrence of a flag counts.
        const qsizetype at = arguments.indexOf(flag);
        if (at >= 0 && at + 1 < arguments.size() && !arguments.at(at + 1).isEmpty())
            return arguments.at(at + 1);
    }
    return std::nullopt;
}

void AppModel::routeWithoutSession()
{
    const auto &branding = m_sessionService.branding();
    // Picking needs both a provider that allows several profiles and at least one saved profile;
    // otherwise sign-in is the only way on.
    const bool pickProfile = branding && branding->multiProfile && !m_sessionService.profiles().isEmpty();
    setRoute(pickProfile ? AppRoute::profiles : AppRoute::login);
}

QCoro::Task<> AppModel::bootTask()
{
    QPointer<AppModel> self(this);
    // Tested before anything stored is read, so a screenshot run never starts the keyring request
    // below.
    if (const auto target = screenshotTarget(qEnvironmentVariable("ZLV_SHOT"), QCoreApplication::arguments())) {
        co_await runScreenshotMode(*target);
        co_return;
    }

    m_sessionService.setBranding(loadJSON<ResellerBranding>(Keys::branding));
    // The session's password is asked of the keyring without blocking: an
    // unlock prompt, or a keyring that never answers, must not freeze the
    // window. The answer is awaited after the provider refresh, which runs
    // meanwhile. Profiles keep no passwords in memory; a switch reads its own.
    auto storedSession = loadJSONLater<XtreamSession>(Keys::session);
    m_sessionService.setProfiles(loadRecord<QList<SavedProfile>>(Keys::profiles).value_or(QList<SavedProfile>()));
    m_catalogService.setFavorites(SessionStore::favorites());

    if (m_sessionService.branding() && !m_sessionService.branding()->connectionCode.isEmpty()) {
        // The splash stays up while the provider is asked again; a failure keeps
        // the stored branding without a word.
        auto fresh = co_await lookUpProvider(m_sessionService.branding()->connectionCode);
        // The pointer is tested before the result, since the model may have gone during the
        // lookup. Memory and store are then updated together.
        if (self && fresh) {
            m_sessionService.setBranding(fresh.value());
            saveJSON(fresh.value(), Keys::branding);
        }
    }
    std::optional<XtreamSession> session = co_await std::move(storedSession);
    if (!self)
        co_return;

    // The demo account sends no request: its password does not matter.
    if (session && session->password.isEmpty() && !m_sessionService.isDemo()) {
        // The incomplete session is not handed to the service; only its server and user name go
        // along with the question for the password.
        m_sessionService.askForPassword(session->server, session->username,
                                        StoredRecords::credentialAccount(Keys::session));
        setRoute(AppRoute::login);
        co_return;
    }
    m_sessionService.setSession(std::move(session));
    // Asks the service, not the local variable: a moved-from optional still reports that it holds
    // a value.
    if (!m_sessionService.session()) {
        routeWithoutSession();
        co_return;
    }
    setRoute(AppRoute::home);
    co_await m_catalogService.loadAllTask(true);
}

QCoro::Task<> AppModel::runScreenshotMode(QString target)
{
    SessionStore::setLanguage(QStringLiteral("es"));
    m_sessionService.applyDemoBranding();
    const QString credential = Endpoints::demoCredential();
    // The demo state is written to the same stored records a normal start reads, so it outlasts
    // this run.
    saveJSON(Draft{Endpoints::demoCode(), credential, credential}, Keys::draft);
    m_sessionService.setErrorText(QString());
    m_sessionService.setBusy(false);

    if (target == u"login") {
        m_sessionService.setSession(std::nullopt);
        // The stored copy goes too, or a later normal start would restore that session.
        removeJSON<XtreamSession>(Keys::session);
        setRoute(AppRoute::login);
        co_return;
    }
    const XtreamSession session = SessionService::demoSession();
    m_sessionService.setSession(session);
    saveJSON(session, Keys::session);
    setRoute(AppRoute::home);
    QPointer<AppModel> self(this);
    co_await m_catalogService.loadAllTask(true);
    // Home is already the route, so only another target is pushed, and only after the catalogue
    // load has ended.
    if (self && target != u"home")
        setShotPush(target);
}

// ---- provider, sign-in and profiles -------------------------------------------

QCoro::Task<> AppModel::logInTask(QString hostName, QString server, QString user, QString pass)
{
    QPointer<AppModel> self(this);
    // The await is evaluated first, so the pointer test sees whether the model survived the
    // sign-in. A refused sign-in leaves the route alone.
    if (!co_await m_sessionService.signInTask(hostName, server, user, pass) || !self)
        co_return;
    setRoute(AppRoute::home);
    co_await m_catalogService.loadAllTask(false);
    if (self)
        m_sessionService.setBusy(false);
}

QCoro::Task<> AppModel::useProfileTask(SavedProfile profile)
{
    QPointer<AppModel> self(this);
    const bool signedIn = co_await m_sessionService.signInWithProfileTask(std::move(profile));
    if (!self)
        co_return;
    if (!signedIn) {
        // No password to send: the sign-in screen asks for it.
        setRoute(AppRoute::login);
        co_return;
    }
    setRoute(AppRoute::home);
    co_await m_catalogService.loadAllTask(false);
}

void AppModel::logOut()
{
    m_sessionService.signOut();
    m_catalogService.setLive({});
    m_catalogService.setMovies({});
    m_catalogService.setSeries({});
    m_catalogService.disownLists();
    // Comes after the sign-out because the choice of screen reads the branding and profiles that
    // remain.
    routeWithoutSession();
}

void AppModel::resetProvider()
{
    m_sessionService.forgetProvider();
    m_catalogService.setLive({});
    m_catalogService.setMovies({});
    m_catalogService.setSeries({});
    m_catalogService.disownLists();
    // Favourites are emptied here but not on a plain sign-out. The route is also fixed to sign-in,
    // without considering the profile picker.
    m_catalogService.setFavorites({});
    setRoute(AppRoute::login);
}

// ---- QML commands -------------------------------------------------------------

void AppModel::boot()
{
    bootTask();
}

void AppModel::logIn(const QString &hostName, const QString &server, const QString &user, const QString &pass)
{
    // The returned task is dropped and the coroutine runs on by itself. It takes its strings by
    // value, so they outlive the caller's references.
    logInTask(hostName, server, user, pass);
}

void AppModel::useProfile(const QString &profileId)
{
    for (const SavedProfile &profile : std::as_const(m_sessionService.profiles())) {
        if (profile.id == profileId) {
            // The profile is copied into the task, which runs up to its first suspension before
            // returning here. Leaving the loop at once avoids iterating a list the task may have
            // changed.
            useProfileTask(profile);
            return;
        }
    }
}

