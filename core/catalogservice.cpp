#include "catalogservice.h"

#include "catalogfilter.h"
#include "channelfilter.h"
#include "localization.h"
#include "sessionservice.h"
#include "sessionstore.h"
#include "xtreamapi.h"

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

// The list answered, or none when the request failed.
template <typename T>
std::optional<QList<T>> answered(Outcome<QList<T>> &&outcome)
{
    if (!outcome)
        return std::nullopt;
    return std::move(outcome).value();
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

// The six lists, and the newest rows of the movies and series among them.
struct ShownLists
{
    QList<Category> liveCats;
    QList<LiveChannel> live;
    QList<Category> vodCats;
    QList<VodItem> movies;
    QList<Category> seriesCats;
    QList<SeriesItem> series;
    QList<int> recentMovies;
    QList<int> recentSeries;
};

// What the engaged lock lets through of lists on show; each kind's items are
// judged by the category list they were loaded with. Runs on a worker.
ShownLists lockedView(const ShownLists &shown, const QList<Category> &liveJudge, const QList<Category> &vodJudge,
                      const QList<Category> &seriesJudge)
{
    ShownLists kept;
    kept.liveCats = Catalog::withoutAdultCategories(shown.liveCats);
    kept.live = Catalog::withoutAdult(shown.live, liveJudge);
    kept.vodCats = Catalog::withoutAdultCategories(shown.vodCats);
    kept.movies = Catalog::withoutAdult(shown.movies, vodJudge);
    kept.recentMovies = Catalog::recentMovieRows(kept.movies, kept.vodCats);
    kept.seriesCats = Catalog::withoutAdultCategories(shown.seriesCats);
    kept.series = Catalog::withoutAdult(shown.series, seriesJudge);
    kept.recentSeries = Catalog::recentSeriesRows(kept.series, kept.seriesCats);
    return kept;
}

} // namespace

CatalogService::CatalogService(SessionService &session, QObject *parent)
    : QObject(parent), m_session(session), m_liveCats(this), m_live(this), m_vodCats(this), m_movies(this),
      m_seriesCats(this), m_series(this)
{
    m_unlockWatch.setSingleShot(true);
    m_unlockWatch.setTimerType(Qt::PreciseTimer);
    connect(&m_unlockWatch, &QTimer::timeout, this, &CatalogService::watchUnlockWindow);
    // Made before any list is assigned, so it sees every one.
    m_catalogIndex = new CatalogIndex(this);
}

CatalogService::~CatalogService() = default;

// ---- state ----------------------------------------------------------------

// A list set other than by a load belongs to no account, and may hold what the
// lock hides; its items go with the category list on show.
void CatalogService::setHeldCategories(Kind kind, const QList<Category> &list)
{
    m_held[kind].categories = list;
    m_held[kind].categoriesAccount.clear();
    m_listsFiltered = m_listsFiltered && list.isEmpty();
}

void CatalogService::setHeldItems(Kind kind, bool empty)
{
    m_held[kind].itemCategories = m_held[kind].categories;
    m_held[kind].itemsAccount.clear();
    m_listsFiltered = m_listsFiltered && empty;
}

void CatalogService::disownLists()
{
    for (Held &held : m_held) {
        held.categoriesAccount.clear();
        held.itemsAccount.clear();
    }
}

void CatalogService::setLiveCats(QList<Category> list)
{
    setHeldCategories(LiveKind, list);
    assignCategories(m_liveCats, std::move(list), &CatalogService::liveCatsChanged);
}

void CatalogService::setLive(QList<LiveChannel> list)
{
    setHeldItems(LiveKind, list.isEmpty());
    assignLive(std::move(list));
}

void CatalogService::assignLive(QList<LiveChannel> list)
{
    m_live.setRows(std::move(list));
    emit liveChanged();
}

void CatalogService::setVodCats(QList<Category> list)
{
    setHeldCategories(VodKind, list);
    m_vodCats.setRows(std::move(list));
    m_recentMovieRows.reset();
    emit vodCatsChanged();
}

// A load's categories keep the recent rows: they stay those of the list on show
// until the new list lands with rows of its own, so no reader sorts on this thread.
void CatalogService::assignCategories(CategoryListModel &model, QList<Category> list,
                                void (CatalogService::*changed)())
{
    model.setRows(std::move(list));
    emit(this->*changed)();
}

void CatalogService::setMovies(QList<VodItem> list)
{
    setHeldItems(VodKind, list.isEmpty());
    assignMovies(std::move(list), std::nullopt);
}

void CatalogService::assignMovies(QList<VodItem> list, std::optional<QList<int>> recentRows)
{
    m_movies.setRows(std::move(list));
    m_recentMovieRows = std::move(recentRows);
    emit moviesChanged();
}

void CatalogService::setSeriesCats(QList<Category> list)
{
    setHeldCategories(SeriesKind, list);
    m_seriesCats.setRows(std::move(list));
    m_recentSeriesRows.reset();
    emit seriesCatsChanged();
}

void CatalogService::setSeries(QList<SeriesItem> list)
{
    setHeldItems(SeriesKind, list.isEmpty());
    assignSeries(std::move(list), std::nullopt);
}

void CatalogService::assignSeries(QList<SeriesItem> list, std::optional<QList<int>> recentRows)
{
    m_series.setRows(std::move(list));
    m_recentSeriesRows = std::move(recentRows);
    emit seriesChanged();
}

void CatalogService::setFavorites(QSet<QString> favorites)
{
    m_favorites = std::move(favorites);
    emit favoritesChanged();
}

void CatalogService::setStatusText(const QString &text)
{
    m_statusText = text;
    emit statusTextChanged();
}

QStringList CatalogService::favoritesValue() const
{
    QStringList ids(m_favorites.cbegin(), m_favorites.cend());
    ids.sort();
    return ids;
}

void CatalogService::setFavoritesValue(const QStringList &ids)
{
    setFavorites(QSet<QString>(ids.cbegin(), ids.cend()));
}

// ---- load -------------------------------------------------------------------

QString CatalogService::accountKey() const
{
    const XtreamSession &account = *m_session.session();
    const QString provider = m_session.branding() ? m_session.branding()->connectionCode : QString();
    return QStringList{provider, account.server, account.username}.join(QChar(0));
}

CatalogService::CategoryPick CatalogService::pickCategories(Kind kind, std::optional<QList<Category>> answer,
                                                            const QString &owner) const
{
    if (answer)
        return {std::move(*answer), false};
    if (m_held[kind].categoriesAccount == owner)
        return {m_held[kind].categories, true};
    return {};
}

bool CatalogService::keepsItems(Kind kind, const QString &owner) const
{
    return m_held[kind].itemsAccount == owner;
}

void CatalogService::holdCategories(Kind kind, QList<Category> asLoaded, const QString &owner)
{
    m_held[kind].categories = std::move(asLoaded);
    m_held[kind].categoriesAccount = owner;
}

void CatalogService::holdItems(Kind kind, QList<Category> judgedBy, const QString &owner)
{
    m_held[kind].itemCategories = std::move(judgedBy);
    m_held[kind].itemsAccount = owner;
}

QCoro::Task<bool> CatalogService::hideAdultShown(std::function<bool()> current)
{
    auto filtering = QtConcurrent::run(&lockedView,
                                       ShownLists{liveCats(), live(), vodCats(), movies(), seriesCats(), series(), {}, {}},
                                       m_held[LiveKind].itemCategories, m_held[VodKind].itemCategories,
                                       m_held[SeriesKind].itemCategories);
    ShownLists kept = co_await filtering;
    if (!current())
        co_return false;
    // The filter only removes entries: a list of the same length is unchanged
    // and is left alone, with its recent rows.
    if (kept.liveCats.size() != liveCats().size())
        assignCategories(m_liveCats, std::move(kept.liveCats), &CatalogService::liveCatsChanged);
    if (kept.live.size() != live().size())
        assignLive(std::move(kept.live));
    if (kept.vodCats.size() != vodCats().size())
        assignCategories(m_vodCats, std::move(kept.vodCats), &CatalogService::vodCatsChanged);
    if (kept.movies.size() != movies().size())
        assignMovies(std::move(kept.movies), std::move(kept.recentMovies));
    if (kept.seriesCats.size() != seriesCats().size())
        assignCategories(m_seriesCats, std::move(kept.seriesCats), &CatalogService::seriesCatsChanged);
    if (kept.series.size() != series().size())
        assignSeries(std::move(kept.series), std::move(kept.recentSeries));
    m_listsFiltered = true;
    co_return true;
}

QCoro::Task<> CatalogService::loadAllTask(bool silent)
{
    if (!m_session.session())
        co_return;
    QPointer<CatalogService> self(this);
    if (!silent) {
        m_session.setBusy(true);
        setStatusText(localized(QStringLiteral("loading")));
    }
    const bool demo = m_session.isDemo();
    // Read once: a change of the lock shows from the next load on.
    const bool locked = SessionStore::isParentalLocked();
    const XtreamSession account = *m_session.session();
    const QString owner = accountKey();
    const quint64 generation = m_session.accountGeneration();
    const quint64 load = ++m_loadGeneration;
    // Lists of an account that is no longer the signed-in one, or of a load that
    // a newer one superseded, are dropped.
    const auto current = [&self, generation, load] {
        return self && self->m_session.accountGeneration() == generation && self->m_loadGeneration == load;
    };

    // Tasks start at once, so the six requests run together; only the
    // assignments below keep their order.
    auto liveCatsTask = XtreamAPI::categories(account, QStringLiteral("get_live_categories"), demo);
    auto liveTask = XtreamAPI::liveStreams(account, demo);
    auto vodCatsTask = XtreamAPI::categories(account, QStringLiteral("get_vod_categories"), demo);
    auto moviesTask = XtreamAPI::vodStreams(account, demo);
    auto seriesCatsTask = XtreamAPI::categories(account, QStringLiteral("get_series_categories"), demo);
    auto seriesTask = XtreamAPI::seriesList(account, demo);

    if (locked && !m_listsFiltered) {
        // The lock engaged since the lists on show were loaded: they are
        // filtered now, with the category lists held, not when the answers land.
        std::function<bool()> stillCurrent = current;
        co_await hideAdultShown(std::move(stillCurrent));
    } else if (!locked) {
        // Unfiltered lists may land from here on: the end of an unlock window
        // must find them even while this load runs.
        m_listsFiltered = false;
        watchUnlockWindow();
    }

    // Each list is filtered before it is assigned, so no view ever sees an
    // unfiltered one; items are judged by the category lists as loaded. The
    // filter fails closed: an item shows only under a category the list names
    // as clean, so a category list that failed on a first load (read as empty)
    // hides its kind. On a reload, a failed list stays as it is on show (already
    // filtered when the lock is engaged) and the items of its kind are judged by
    // the category list held.
    auto liveCatsGot = answered(co_await std::move(liveCatsTask));
    const CategoryPick liveCats = current() ? pickCategories(LiveKind, std::move(liveCatsGot), owner) : CategoryPick();
    if (!liveCats.kept) {
        auto shown = co_await shownCategories(liveCats.asLoaded, locked && current());
        if (current()) {
            assignCategories(m_liveCats, std::move(shown), &CatalogService::liveCatsChanged);
            holdCategories(LiveKind, liveCats.asLoaded, owner);
        }
    }
    {
        auto got = answered(co_await std::move(liveTask));
        if (got || !(current() && keepsItems(LiveKind, owner))) {
            QList<LiveChannel> items = got ? std::move(*got) : QList<LiveChannel>();
            auto shown = co_await shownItems(std::move(items), liveCats.asLoaded, locked && current());
            if (current()) {
                assignLive(std::move(shown));
                holdItems(LiveKind, liveCats.asLoaded, owner);
            }
        }
    }
    // The home screen reads the newest rows as soon as a list lands: they are
    // sorted here, off the main thread, before the list is assigned.
    auto vodCatsGot = answered(co_await std::move(vodCatsTask));
    const CategoryPick vodCats = current() ? pickCategories(VodKind, std::move(vodCatsGot), owner) : CategoryPick();
    QList<Category> vodCatsShown = vodCats.kept ? this->vodCats() : QList<Category>();
    if (!vodCats.kept) {
        vodCatsShown = co_await shownCategories(vodCats.asLoaded, locked && current());
        if (current()) {
            assignCategories(m_vodCats, vodCatsShown, &CatalogService::vodCatsChanged);
            holdCategories(VodKind, vodCats.asLoaded, owner);
        }
    }
    {
        auto got = answered(co_await std::move(moviesTask));
        if (got || !(current() && keepsItems(VodKind, owner))) {
            QList<VodItem> items = got ? std::move(*got) : QList<VodItem>();
            auto shown = co_await shownItems(std::move(items), vodCats.asLoaded, locked && current());
            auto recent = co_await QtConcurrent::run(&Catalog::recentMovieRows, shown, vodCatsShown);
            if (current()) {
                assignMovies(std::move(shown), std::move(recent));
                holdItems(VodKind, vodCats.asLoaded, owner);
            }
        }
    }
    auto seriesCatsGot = answered(co_await std::move(seriesCatsTask));
    const CategoryPick seriesCats =
        current() ? pickCategories(SeriesKind, std::move(seriesCatsGot), owner) : CategoryPick();
    QList<Category> seriesCatsShown = seriesCats.kept ? this->seriesCats() : QList<Category>();
    if (!seriesCats.kept) {
        seriesCatsShown = co_await shownCategories(seriesCats.asLoaded, locked && current());
        if (current()) {
            assignCategories(m_seriesCats, seriesCatsShown, &CatalogService::seriesCatsChanged);
            holdCategories(SeriesKind, seriesCats.asLoaded, owner);
        }
    }
    {
        auto got = answered(co_await std::move(seriesTask));
        if (got || !(current() && keepsItems(SeriesKind, owner))) {
            QList<SeriesItem> items = got ? std::move(*got) : QList<SeriesItem>();
            auto shown = co_await shownItems(std::move(items), seriesCats.asLoaded, locked && current());
            auto recent = co_await QtConcurrent::run(&Catalog::recentSeriesRows, shown, seriesCatsShown);
            if (current()) {
                assignSeries(std::move(shown), std::move(recent));
                holdItems(SeriesKind, seriesCats.asLoaded, owner);
            }
        }
    }

    if (!self)
        co_return;
    // The search indexes of the lists, built on workers as each list landed: a
    // screen opened from now on finds them ready.
    co_await m_catalogIndex->settled();
    if (!self)
        co_return;
    // The bodies were freed on worker threads, whose heaps keep the pages unless asked.
    co_await QtConcurrent::run(&CatalogService::returnFreedMemory);
    if (!self)
        co_return;
    if (current()) {
        m_listsFiltered = locked;
        watchUnlockWindow();
    }
    m_session.setBusy(false);
    setStatusText(QString());
}

void CatalogService::watchUnlockWindow()
{
    m_unlockWatch.stop();
    if (!m_session.session() || m_listsFiltered || !SessionStore::isParentalEnabled())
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

void CatalogService::returnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void CatalogService::loadAll(bool silent)
{
    loadAllTask(silent);
}

// ---- recent lists ---------------------------------------------------------------

QList<int> CatalogService::recentMovieRows(int limit) const
{
    if (limit <= 0)
        return {};
    if (!m_recentMovieRows)
        m_recentMovieRows = Catalog::recentMovieRows(movies(), vodCats());
    return m_recentMovieRows->first(std::min<qsizetype>(limit, m_recentMovieRows->size()));
}

QList<int> CatalogService::recentSeriesRows(int limit) const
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

QList<VodItem> CatalogService::recentMovies(int limit) const
{
    QList<VodItem> recent;
    for (int row : recentMovieRows(limit))
        recent.append(movies().at(row));
    return recent;
}

QList<SeriesItem> CatalogService::recentSeries(int limit) const
{
    QList<SeriesItem> recent;
    for (int row : recentSeriesRows(limit))
        recent.append(series().at(row));
    return recent;
}

// ---- catalogue refresh ------------------------------------------------------------

QCoro::Task<> reloadCatalog(CatalogService *catalog)
{
    if (QThread::currentThread() != catalog->thread()) {
        QMetaObject::invokeMethod(catalog, [catalog] { catalog->loadAll(false); }, Qt::QueuedConnection);
        co_return;
    }
    co_await catalog->loadAllTask(false);
}
