#include "appmodel.h"

#include "catalogfilter.h"
#include "channelfilter.h"
#include "credentialstore.h"
#include "demodata.h"
#include "endpoints.h"
#include "texthelpers.h"
#include "localization.h"
#include "providerconfig.h"
#include "recordfields.h"
#include "sessionstore.h"
#include "storedrecords.h"
#include "streamurls.h"
#include "userfacingtext.h"
#include "xtreamapi.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QCoroFuture>

#include <algorithm>
#include <cmath>

namespace {

using namespace SessionStore;

template <typename T>
QList<T> listOrEmpty(Outcome<QList<T>> &&outcome)
{
    return outcome ? std::move(outcome).value() : QList<T>();
}

// With the lock engaged a list is filtered on a worker thread; otherwise it
// passes as it is.
QCoro::Task<QList<Category>> shownCategories(QList<Category> categories, bool filter)
{
    if (!filter)
        co_return categories;
    auto filtering = QtConcurrent::run(
        [](const QList<Category> &all) { return Catalog::withoutAdultCategories(all); }, std::move(categories));
    co_return co_await filtering;
}

template <typename T>
QCoro::Task<QList<T>> shownItems(QList<T> items, QList<Category> categoriesAsLoaded, bool filter)
{
    if (!filter)
        co_return items;
    auto filtering = QtConcurrent::run(
        [](const QList<T> &all, const QList<Category> &categories) { return Catalog::withoutAdult(all, categories); },
        std::move(items), std::move(categoriesAsLoaded));
    co_return co_await filtering;
}

} // namespace

AppModel::AppModel(QObject *parent)
    : QObject(parent), m_liveCats(this), m_live(this), m_vodCats(this), m_movies(this), m_seriesCats(this),
      m_series(this)
{
    m_unlockWatch.setSingleShot(true);
    m_unlockWatch.setTimerType(Qt::PreciseTimer);
    connect(&m_unlockWatch, &QTimer::timeout, this, &AppModel::watchUnlockWindow);
    // Made before any list is assigned, so it sees every one.
    m_catalogIndex = new CatalogIndex(this);
}

AppModel::~AppModel() = default;

AppModel *AppModel::instance()
{
    static AppModel *model = new AppModel;
    return model;
}

// ---- state ----------------------------------------------------------------

void AppModel::setRoute(AppRoute route)
{
    m_route = route;
    emit routeChanged();
}

void AppModel::setBranding(std::optional<ResellerBranding> branding)
{
    m_branding = std::move(branding);
    emit brandingChanged();
}

void AppModel::setSession(std::optional<XtreamSession> session)
{
    m_session = std::move(session);
    ++m_accountGeneration;
    emit sessionChanged();
}

void AppModel::setProfiles(QList<SavedProfile> profiles)
{
    m_profiles = std::move(profiles);
    emit profilesChanged();
}

void AppModel::setLiveCats(QList<Category> list)
{
    m_liveCats.setRows(std::move(list));
    emit liveCatsChanged();
}

void AppModel::setLive(QList<LiveChannel> list)
{
    m_live.setRows(std::move(list));
    emit liveChanged();
}

void AppModel::setVodCats(QList<Category> list)
{
    m_vodCats.setRows(std::move(list));
    m_recentMovieRows.reset();
    emit vodCatsChanged();
}

// A load's categories keep the recent rows: they stay those of the list on show
// until the new list lands with rows of its own, so no reader sorts on this thread.
void AppModel::assignCategories(CategoryListModel &model, QList<Category> list,
                                void (AppModel::*changed)())
{
    model.setRows(std::move(list));
    emit(this->*changed)();
}

void AppModel::setMovies(QList<VodItem> list)
{
    assignMovies(std::move(list), std::nullopt);
}

void AppModel::assignMovies(QList<VodItem> list, std::optional<QList<int>> recentRows)
{
    m_movies.setRows(std::move(list));
    m_recentMovieRows = std::move(recentRows);
    emit moviesChanged();
}

void AppModel::setSeriesCats(QList<Category> list)
{
    m_seriesCats.setRows(std::move(list));
    m_recentSeriesRows.reset();
    emit seriesCatsChanged();
}

void AppModel::setSeries(QList<SeriesItem> list)
{
    assignSeries(std::move(list), std::nullopt);
}

void AppModel::assignSeries(QList<SeriesItem> list, std::optional<QList<int>> recentRows)
{
    m_series.setRows(std::move(list));
    m_recentSeriesRows = std::move(recentRows);
    emit seriesChanged();
}

void AppModel::setFavorites(QSet<QString> favorites)
{
    m_favorites = std::move(favorites);
    emit favoritesChanged();
}

void AppModel::setBusy(bool busy)
{
    m_busy = busy;
    emit busyChanged();
}

void AppModel::setStatusText(const QString &text)
{
    m_statusText = text;
    emit statusTextChanged();
}

void AppModel::setErrorText(const QString &text)
{
    m_errorText = text;
    emit errorTextChanged();
}

void AppModel::setPasswordNotice(const QString &text)
{
    m_passwordNotice = text;
    emit passwordNoticeChanged();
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

bool AppModel::isDemo() const
{
    return m_branding && Endpoints::isDemoCode(m_branding->connectionCode);
}

XtreamSession AppModel::demoSession()
{
    XtreamSession session;
    session.server = Endpoints::demoServer();
    session.username = Endpoints::demoCredential();
    session.password = Endpoints::demoCredential();
    session.displayName = Endpoints::demoCredential();
    session.status = QStringLiteral("Active");
    return session;
}

// ---- QML views of the state -------------------------------------------------

QVariant AppModel::brandingValue() const
{
    return m_branding ? QVariant(RecordFields::toVariantMap(*m_branding)) : QVariant();
}

QVariant AppModel::sessionValue() const
{
    return m_session ? QVariant(RecordFields::toVariantMap(*m_session)) : QVariant();
}

QVariantList AppModel::profilesValue() const
{
    return RecordFields::toVariant(m_profiles).toList();
}

QStringList AppModel::favoritesValue() const
{
    QStringList ids(m_favorites.cbegin(), m_favorites.cend());
    ids.sort();
    return ids;
}

void AppModel::setFavoritesValue(const QStringList &ids)
{
    setFavorites(QSet<QString>(ids.cbegin(), ids.cend()));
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
    const bool pickProfile = m_branding && m_branding->multiProfile && !m_profiles.isEmpty();
    setRoute(pickProfile ? AppRoute::profiles : AppRoute::login);
}

QCoro::Task<> AppModel::bootTask()
{
    QPointer<AppModel> self(this);
    if (const auto target = screenshotTarget(qEnvironmentVariable("ZLV_SHOT"), QCoreApplication::arguments())) {
        co_await runScreenshotMode(*target);
        co_return;
    }

    setBranding(loadJSON<ResellerBranding>(Keys::branding));
    // The session's password is asked of the keyring without blocking: an
    // unlock prompt, or a keyring that never answers, must not freeze the
    // window. The answer is awaited after the provider refresh, which runs
    // meanwhile. Profiles keep no passwords in memory; a switch reads its own.
    auto storedSession = loadJSONLater<XtreamSession>(Keys::session);
    setProfiles(loadRecord<QList<SavedProfile>>(Keys::profiles).value_or(QList<SavedProfile>()));
    setFavorites(SessionStore::favorites());

    if (m_branding && !m_branding->connectionCode.isEmpty()) {
        // The splash stays up while the provider is asked again; a failure keeps
        // the stored branding without a word.
        auto fresh = co_await lookUpProvider(m_branding->connectionCode);
        if (self && fresh) {
            setBranding(fresh.value());
            saveJSON(fresh.value(), Keys::branding);
        }
    }
    std::optional<XtreamSession> session = co_await std::move(storedSession);
    if (!self)
        co_return;

    // The demo account sends no request: its password does not matter.
    if (session && session->password.isEmpty() && !isDemo()) {
        askForPassword(session->server, session->username);
        co_return;
    }
    setSession(std::move(session));
    if (!m_session) {
        routeWithoutSession();
        co_return;
    }
    setRoute(AppRoute::home);
    co_await loadAllTask(true);
}

void AppModel::askForPassword(const QString &server, const QString &user)
{
    // The sign-in screen starts from the stored draft and the stored server
    // index; the password item of the draft is left as it is.
    Draft draft = loadRecord<Draft>(Keys::draft).value_or(Draft{});
    if (m_branding && !m_branding->connectionCode.isEmpty())
        draft.code = m_branding->connectionCode;
    draft.user = user;
    draft.pass.clear();
    saveRecord(draft, Keys::draft);
    if (m_branding) {
        const QString wanted = XtreamAPI::normalizeServer(server);
        const QList<ResellerHost> &hosts = m_branding->hosts;
        for (qsizetype i = 0; i < hosts.size(); ++i) {
            if (XtreamAPI::normalizeServer(hosts.at(i).dns) == wanted) {
                SessionStore::setHostIndex(int(i));
                break;
            }
        }
    }
    setSession(std::nullopt);
    setPasswordNotice(localized(QStringLiteral("password_not_kept")));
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
            setPasswordNotice(refused);
        else if (m_passwordNotice == refused)
            setPasswordNotice(QString());
    });
}

QCoro::Task<> AppModel::runScreenshotMode(QString target)
{
    SessionStore::setLanguage(QStringLiteral("es"));
    applyDemoBranding();
    const QString credential = Endpoints::demoCredential();
    saveJSON(Draft{Endpoints::demoCode(), credential, credential}, Keys::draft);
    setErrorText(QString());
    setBusy(false);

    if (target == u"login") {
        setSession(std::nullopt);
        removeJSON<XtreamSession>(Keys::session);
        setRoute(AppRoute::login);
        co_return;
    }
    const XtreamSession session = demoSession();
    setSession(session);
    saveJSON(session, Keys::session);
    setRoute(AppRoute::home);
    QPointer<AppModel> self(this);
    co_await loadAllTask(true);
    if (self && target != u"home")
        setShotPush(target);
}

void AppModel::applyDemoBranding()
{
    const ResellerBranding demo = demoBranding();
    setBranding(demo);
    saveJSON(demo, Keys::branding);
    setErrorText(QString());
}

// ---- provider, sign-in and profiles -------------------------------------------

QCoro::Task<> AppModel::activateProviderTask(QString code)
{
    QPointer<AppModel> self(this);
    setErrorText(QString());
    setBusy(true);
    auto found = co_await lookUpProvider(code);
    if (!self)
        co_return;
    const bool demoCode = Endpoints::isDemoCode(code);
    if (found) {
        setBranding(found.value());
        saveJSON(found.value(), Keys::branding);
        if (found.value().hosts.isEmpty()) {
            if (demoCode)
                applyDemoBranding();
            else
                setErrorText(localized(QStringLiteral("need_reseller_hosts")));
        }
    } else if (demoCode) {
        applyDemoBranding();
    } else if (found.failure().is(AppError::Kind::loginConnect)) {
        // The service was not reached: nothing is known about the code.
        setErrorText(localized(QStringLiteral("reseller_connect_fail")));
    } else {
        setErrorText(userFacingMessage(found.failure().appError(), localized(QStringLiteral("invalid_reseller"))));
    }
    setBusy(false);
}

QCoro::Task<> AppModel::logInTask(QString hostName, QString server, QString user, QString pass)
{
    QPointer<AppModel> self(this);
    setErrorText(QString());
    // Passwords are written to the keyring from here on (the draft's first):
    // a refusal shows under the form.
    setPasswordNotice(QString());
    watchPasswordWrites();
    setBusy(true);

    const QString code = m_branding ? m_branding->connectionCode : QString();
    const QString credential = Endpoints::demoCredential();
    std::optional<Outcome<XtreamSession>> result;
    if (Endpoints::isDemoCode(code) && trimBlanks(user).toLower() == credential && pass == credential)
        result.emplace(demoSession());
    else
        result.emplace(co_await XtreamAPI::login(server, user, pass));
    if (!self)
        co_return;

    if (!*result) {
        setErrorText(
            userFacingMessage(result->failure().appError(), localized(QStringLiteral("login_connect_fail"))));
        setBusy(false);
        co_return;
    }
    const XtreamSession account = result->value();
    setSession(account);
    saveJSON(account, Keys::session);
    if (m_branding && m_branding->multiProfile) {
        SessionStore::upsertProfile(account, hostName);
        setProfiles(loadRecord<QList<SavedProfile>>(Keys::profiles).value_or(QList<SavedProfile>()));
    }
    setRoute(AppRoute::home);
    co_await loadAllTask(false);
    if (self)
        setBusy(false);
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
    setSession(account);
    saveJSON(account, Keys::session);
    setRoute(AppRoute::home);
    co_await loadAllTask(false);
}

void AppModel::logOut()
{
    removeJSON<XtreamSession>(Keys::session);
    setSession(std::nullopt);
    setLive({});
    setMovies({});
    setSeries({});
    routeWithoutSession();
}

void AppModel::resetProvider()
{
    SessionStore::clearAll();
    setPasswordNotice(QString());
    setBranding(std::nullopt);
    setSession(std::nullopt);
    setProfiles({});
    setLive({});
    setMovies({});
    setSeries({});
    setFavorites({});
    setRoute(AppRoute::login);
}

// ---- catalogue ----------------------------------------------------------------

QCoro::Task<> AppModel::loadAllTask(bool silent)
{
    if (!m_session)
        co_return;
    QPointer<AppModel> self(this);
    if (!silent) {
        setBusy(true);
        setStatusText(localized(QStringLiteral("loading")));
    }
    const bool demo = isDemo();
    // Read once: a change of the lock shows from the next load on.
    const bool locked = SessionStore::isParentalLocked();
    const XtreamSession account = *m_session;
    const quint64 generation = m_accountGeneration;
    const quint64 load = ++m_loadGeneration;
    // Lists of an account that is no longer the signed-in one, or of a load that
    // a newer one superseded, are dropped.
    const auto current = [&self, generation, load] {
        return self && self->m_accountGeneration == generation && self->m_loadGeneration == load;
    };

    // Tasks start at once, so the six requests run together; only the
    // assignments below keep their order.
    auto liveCatsTask = XtreamAPI::categories(account, QStringLiteral("get_live_categories"), demo);
    auto liveTask = XtreamAPI::liveStreams(account, demo);
    auto vodCatsTask = XtreamAPI::categories(account, QStringLiteral("get_vod_categories"), demo);
    auto moviesTask = XtreamAPI::vodStreams(account, demo);
    auto seriesCatsTask = XtreamAPI::categories(account, QStringLiteral("get_series_categories"), demo);
    auto seriesTask = XtreamAPI::seriesList(account, demo);

    // Each list is filtered before it is assigned, so no view ever sees an
    // unfiltered one; items are judged by the category lists as loaded. The
    // filter fails closed: an item shows only under a category the list names
    // as clean, so a category list that failed (read as empty) hides its kind.
    const QList<Category> liveCats = listOrEmpty(co_await std::move(liveCatsTask));
    {
        auto shown = co_await shownCategories(liveCats, locked && current());
        if (current())
            setLiveCats(std::move(shown));
    }
    {
        auto got = listOrEmpty(co_await std::move(liveTask));
        auto shown = co_await shownItems(std::move(got), liveCats, locked && current());
        if (current())
            setLive(std::move(shown));
    }
    // The home screen reads the newest rows as soon as a list lands: they are
    // sorted here, off the main thread, before the list is assigned.
    const QList<Category> vodCats = listOrEmpty(co_await std::move(vodCatsTask));
    const QList<Category> vodCatsShown = co_await shownCategories(vodCats, locked && current());
    if (current())
        assignCategories(m_vodCats, vodCatsShown, &AppModel::vodCatsChanged);
    {
        auto got = listOrEmpty(co_await std::move(moviesTask));
        auto shown = co_await shownItems(std::move(got), vodCats, locked && current());
        auto recent = co_await QtConcurrent::run(&Catalog::recentMovieRows, shown, vodCatsShown);
        if (current())
            assignMovies(std::move(shown), std::move(recent));
    }
    const QList<Category> seriesCats = listOrEmpty(co_await std::move(seriesCatsTask));
    const QList<Category> seriesCatsShown = co_await shownCategories(seriesCats, locked && current());
    if (current())
        assignCategories(m_seriesCats, seriesCatsShown, &AppModel::seriesCatsChanged);
    {
        auto got = listOrEmpty(co_await std::move(seriesTask));
        auto shown = co_await shownItems(std::move(got), seriesCats, locked && current());
        auto recent = co_await QtConcurrent::run(&Catalog::recentSeriesRows, shown, seriesCatsShown);
        if (current())
            assignSeries(std::move(shown), std::move(recent));
    }

    // The search indexes of the lists, built on workers as each list landed: a
    // screen opened from now on finds them ready.
    co_await m_catalogIndex->settled();
    if (!self)
        co_return;
    // The bodies were freed on worker threads, whose heaps keep the pages unless asked.
    co_await QtConcurrent::run(&AppModel::returnFreedMemory);
    if (!self)
        co_return;
    if (current()) {
        m_listsFiltered = locked;
        watchUnlockWindow();
    }
    setBusy(false);
    setStatusText(QString());
}

void AppModel::watchUnlockWindow()
{
    m_unlockWatch.stop();
    if (!m_session || m_listsFiltered || !SessionStore::isParentalEnabled())
        return;
    if (SessionStore::isParentalLocked()) {
        loadAll(true);
        return;
    }
    // Looked at again at least once a minute: the timer's clock stands still
    // while the machine sleeps, the wall clock of the window does not.
    const double left = SessionStore::parentalUntil() - double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    const double wait = std::clamp(std::ceil(left * 1000.0) + 5.0, 0.0, 60000.0);
    m_unlockWatch.start(int(wait));
}

void AppModel::returnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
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
    for (const SavedProfile &profile : std::as_const(m_profiles)) {
        if (profile.id == profileId) {
            useProfileTask(profile);
            return;
        }
    }
}

void AppModel::loadAll(bool silent)
{
    loadAllTask(silent);
}

// ---- recent lists ---------------------------------------------------------------

QList<int> AppModel::recentMovieRows(int limit) const
{
    if (limit <= 0)
        return {};
    if (!m_recentMovieRows)
        m_recentMovieRows = Catalog::recentMovieRows(movies(), vodCats());
    return m_recentMovieRows->first(std::min<qsizetype>(limit, m_recentMovieRows->size()));
}

QList<int> AppModel::recentSeriesRows(int limit) const
{
    if (limit <= 0)
        return {};
    if (!m_recentSeriesRows)
        m_recentSeriesRows = Catalog::recentSeriesRows(series(), seriesCats());
    const qint64 cutoff = QDateTime::currentSecsSinceEpoch() - 2592000;
    const QList<SeriesItem> &all = series();
    QList<int> recent;
    for (int row : std::as_const(*m_recentSeriesRows)) {
        if (recent.size() >= limit)
            break;
        if (!Catalog::isStale(all.at(row), cutoff))
            recent.append(row);
    }
    return recent;
}

QList<VodItem> AppModel::recentMovies(int limit) const
{
    QList<VodItem> recent;
    for (int row : recentMovieRows(limit))
        recent.append(movies().at(row));
    return recent;
}

QList<SeriesItem> AppModel::recentSeries(int limit) const
{
    QList<SeriesItem> recent;
    for (int row : recentSeriesRows(limit))
        recent.append(series().at(row));
    return recent;
}

// ---- catalogue refresh ------------------------------------------------------------

QCoro::Task<> reloadCatalog(AppModel *model)
{
    if (QThread::currentThread() != model->thread()) {
        QMetaObject::invokeMethod(model, [model] { model->loadAll(false); }, Qt::QueuedConnection);
        co_return;
    }
    co_await model->loadAllTask(false);
}
