#include "appmodel.h"

#include "credentialstore.h"
#include "demodata.h"
#include "endpoints.h"
#include "localization.h"
#include "providerconfig.h"
#include "sessionstore.h"
#include "storedrecords.h"
#include "texthelpers.h"
#include "userfacingtext.h"
#include "xtreamapi.h"

#include <QCoreApplication>
#include <QPointer>

using namespace SessionStore;

AppModel::AppModel(QObject *parent)
    : QObject(parent), m_sessionService(this), m_catalogService(m_sessionService, this)
{
    connect(&m_sessionService, &SessionService::brandingChanged, this, &AppModel::brandingChanged);
    connect(&m_sessionService, &SessionService::busyChanged, this, &AppModel::busyChanged);
    connect(&m_catalogService, &CatalogService::statusTextChanged, this, &AppModel::statusTextChanged);
}

AppModel::~AppModel() = default;

AppModel *AppModel::instance()
{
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
    const bool pickProfile = m_sessionService.branding() && m_sessionService.branding()->multiProfile && !m_sessionService.profiles().isEmpty();
    setRoute(pickProfile ? AppRoute::profiles : AppRoute::login);
}

QCoro::Task<> AppModel::bootTask()
{
    QPointer<AppModel> self(this);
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
        askForPassword(session->server, session->username);
        co_return;
    }
    m_sessionService.setSession(std::move(session));
    if (!m_sessionService.session()) {
        routeWithoutSession();
        co_return;
    }
    setRoute(AppRoute::home);
    co_await m_catalogService.loadAllTask(true);
}

void AppModel::askForPassword(const QString &server, const QString &user)
{
    // The sign-in screen starts from the stored draft and the stored server
    // index; the password item of the draft is left as it is.
    Draft draft = loadRecord<Draft>(Keys::draft).value_or(Draft{});
    if (m_sessionService.branding() && !m_sessionService.branding()->connectionCode.isEmpty())
        draft.code = m_sessionService.branding()->connectionCode;
    draft.user = user;
    draft.pass.clear();
    saveRecord(draft, Keys::draft);
    if (m_sessionService.branding()) {
        const QString wanted = XtreamAPI::normalizeServer(server);
        const QList<ResellerHost> &hosts = m_sessionService.branding()->hosts;
        for (qsizetype i = 0; i < hosts.size(); ++i) {
            if (XtreamAPI::normalizeServer(hosts.at(i).dns) == wanted) {
                SessionStore::setHostIndex(int(i));
                break;
            }
        }
    }
    m_sessionService.setSession(std::nullopt);
    m_sessionService.setPasswordNotice(localized(QStringLiteral("password_not_kept")));
    setRoute(AppRoute::login);
}

void AppModel::watchPasswordWrites()
{
    if (m_watchingPasswordWrites)
        return;
    m_watchingPasswordWrites = true;
    connect(&CredentialStore::instance(), &CredentialStore::passwordKept, this, [this](bool kept) {
        const QString refused = localized(QStringLiteral("password_not_remembered"));
        if (!kept)
            m_sessionService.setPasswordNotice(refused);
        else if (m_sessionService.passwordNotice() == refused)
            m_sessionService.setPasswordNotice(QString());
    });
}

QCoro::Task<> AppModel::runScreenshotMode(QString target)
{
    SessionStore::setLanguage(QStringLiteral("es"));
    applyDemoBranding();
    const QString credential = Endpoints::demoCredential();
    saveJSON(Draft{Endpoints::demoCode(), credential, credential}, Keys::draft);
    m_sessionService.setErrorText(QString());
    m_sessionService.setBusy(false);

    if (target == u"login") {
        m_sessionService.setSession(std::nullopt);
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
    if (self && target != u"home")
        setShotPush(target);
}

void AppModel::applyDemoBranding()
{
    const ResellerBranding demo = demoBranding();
    m_sessionService.setBranding(demo);
    saveJSON(demo, Keys::branding);
    m_sessionService.setErrorText(QString());
}

// ---- provider, sign-in and profiles -------------------------------------------

QCoro::Task<> AppModel::activateProviderTask(QString code)
{
    QPointer<AppModel> self(this);
    m_sessionService.setErrorText(QString());
    m_sessionService.setBusy(true);
    auto found = co_await lookUpProvider(code);
    if (!self)
        co_return;
    const bool demoCode = Endpoints::isDemoCode(code);
    if (found) {
        m_sessionService.setBranding(found.value());
        saveJSON(found.value(), Keys::branding);
        if (found.value().hosts.isEmpty()) {
            if (demoCode)
                applyDemoBranding();
            else
                m_sessionService.setErrorText(localized(QStringLiteral("need_reseller_hosts")));
        }
    } else if (demoCode) {
        applyDemoBranding();
    } else if (found.failure().is(AppError::Kind::loginConnect)) {
        // The service was not reached: nothing is known about the code.
        m_sessionService.setErrorText(localized(QStringLiteral("reseller_connect_fail")));
    } else {
        m_sessionService.setErrorText(userFacingMessage(found.failure().appError(), localized(QStringLiteral("invalid_reseller"))));
    }
    m_sessionService.setBusy(false);
}

QCoro::Task<> AppModel::logInTask(QString hostName, QString server, QString user, QString pass)
{
    QPointer<AppModel> self(this);
    m_sessionService.setErrorText(QString());
    // Passwords are written to the keyring from here on (the draft's first):
    // a refusal shows under the form.
    m_sessionService.setPasswordNotice(QString());
    watchPasswordWrites();
    m_sessionService.setBusy(true);

    const QString code = m_sessionService.branding() ? m_sessionService.branding()->connectionCode : QString();
    const QString credential = Endpoints::demoCredential();
    std::optional<Outcome<XtreamSession>> result;
    if (Endpoints::isDemoCode(code) && trimBlanks(user).toLower() == credential && pass == credential)
        result.emplace(SessionService::demoSession());
    else
        result.emplace(co_await XtreamAPI::login(server, user, pass));
    if (!self)
        co_return;

    if (!*result) {
        m_sessionService.setErrorText(
            userFacingMessage(result->failure().appError(), localized(QStringLiteral("login_connect_fail"))));
        m_sessionService.setBusy(false);
        co_return;
    }
    const XtreamSession account = result->value();
    m_sessionService.setSession(account);
    saveJSON(account, Keys::session);
    if (m_sessionService.branding() && m_sessionService.branding()->multiProfile) {
        SessionStore::upsertProfile(account, hostName);
        m_sessionService.setProfiles(loadRecord<QList<SavedProfile>>(Keys::profiles).value_or(QList<SavedProfile>()));
    }
    setRoute(AppRoute::home);
    co_await m_catalogService.loadAllTask(false);
    if (self)
        m_sessionService.setBusy(false);
}

QCoro::Task<> AppModel::useProfileTask(SavedProfile profile)
{
    QPointer<AppModel> self(this);
    // The keyring's item wins over a password the record still carries.
    auto stored = co_await CredentialStore::instance().readLater(
        StoredRecords::profileCredentialAccount(Keys::profiles, profile.id));
    if (!self)
        co_return;
    if (stored)
        profile.password = *stored;
    if (profile.password.isEmpty()) {
        askForPassword(profile.dns, profile.username);
        co_return;
    }
    watchPasswordWrites();
    XtreamSession account;
    account.server = profile.dns;
    account.username = profile.username;
    account.password = profile.password;
    account.displayName = profile.name;
    m_sessionService.setSession(account);
    saveJSON(account, Keys::session);
    setRoute(AppRoute::home);
    co_await m_catalogService.loadAllTask(false);
}

void AppModel::logOut()
{
    removeJSON<XtreamSession>(Keys::session);
    m_sessionService.setSession(std::nullopt);
    m_catalogService.setLive({});
    m_catalogService.setMovies({});
    m_catalogService.setSeries({});
    routeWithoutSession();
}

void AppModel::resetProvider()
{
    SessionStore::clearAll();
    m_sessionService.setPasswordNotice(QString());
    m_sessionService.setBranding(std::nullopt);
    m_sessionService.setSession(std::nullopt);
    m_sessionService.setProfiles({});
    m_catalogService.setLive({});
    m_catalogService.setMovies({});
    m_catalogService.setSeries({});
    m_catalogService.setFavorites({});
    setRoute(AppRoute::login);
}

// ---- QML commands -------------------------------------------------------------

void AppModel::boot()
{
    bootTask();
}

void AppModel::activateProvider(const QString &code)
{
    activateProviderTask(code);
}

void AppModel::logIn(const QString &hostName, const QString &server, const QString &user, const QString &pass)
{
    logInTask(hostName, server, user, pass);
}

void AppModel::useProfile(const QString &profileId)
{
    for (const SavedProfile &profile : std::as_const(m_sessionService.profiles())) {
        if (profile.id == profileId) {
            useProfileTask(profile);
            return;
        }
    }
}

