/*
 * Decides which items the catalogue grid shows. The kind, the sidebar entry and the search text
 * meet in shownRows(), which gives positions in the service's list, or nothing while an index it
 * needs is not there; update() hands the result to m_items and sets the loading flag. Setters and
 * the service's signals end in update(), with true when the list behind the rows is another one
 * and false when only the choice of rows may differ. open() and toggleFavorite() go the other way,
 * from a grid row back to its record.
 */
#include "catalogviewmodel.h"

#include "appmodel.h"
#include "catalogfilter.h"
#include "channelfilter.h"
#include "navigationmodel.h"
#include "sessionstore.h"

#include <QHash>
#include <QSet>

#include <numeric>

namespace {

const QString watchedEntry = QStringLiteral("watched");
const QString addedEntry = QStringLiteral("added");
// The rows are cut to this number before the search, so a search under "added" looks only among
// them, not in the whole list.
constexpr int addedLimit = 50;

} // namespace

CatalogViewModel::CatalogViewModel(QObject *parent)
    : QObject(parent)
    , m_catId(ChannelFilter::all)
    , m_items(nullptr, CatalogKind::live)
{
}

void CatalogViewModel::setAppModel(AppModel *model)
{
    if (m_model == model)
        return;
    // The connections below have three senders: the model, its service and the service's index.
    // Each needs its own disconnect, made while m_model still names the old model, or the old
    // catalogue would go on triggering updates here.
    if (m_model) {
        disconnect(m_model, nullptr, this, nullptr);
        disconnect(m_model->catalogService(), nullptr, this, nullptr);
        disconnect(m_model->catalogService()->catalogIndex(), nullptr, this, nullptr);
    }
    m_model = model;
    m_items.setSource(model ? model->catalogService() : nullptr, m_kind);
    // Goes out before the sidebar and the rows are filled: a listener finds the grid empty at this
    // point.
    emit appModelChanged();
    if (!model)
        return;
    // Makes the slot for one kind's signal. The kind is compared when the signal comes, not when
    // it is connected; a change to a list not on show can be ignored because setKind() works out
    // all rows afresh.
    const auto listChanged = [this](CatalogKind kind, bool sourceReplaced) {
        return [this, kind, sourceReplaced] {
            if (m_kind == kind)
                update(sourceReplaced);
        };
    };
    connect(model->catalogService(), &CatalogService::liveChanged, this, listChanged(CatalogKind::live, true));
    connect(model->catalogService(), &CatalogService::moviesChanged, this, listChanged(CatalogKind::movies, true));
    connect(model->catalogService(), &CatalogService::seriesChanged, this, listChanged(CatalogKind::series, true));
    // A large list assigned outside a load is indexed on a worker: its rows
    // are filtered again once the index is there.
    CatalogIndex *index = model->catalogService()->catalogIndex();
    // The list is the same as before, only searchable now, so the row numbers keep their meaning
    // and false is passed.
    connect(index, &CatalogIndex::liveReady, this, listChanged(CatalogKind::live, false));
    connect(index, &CatalogIndex::moviesReady, this, listChanged(CatalogKind::movies, false));
    connect(index, &CatalogIndex::seriesReady, this, listChanged(CatalogKind::series, false));
    connect(model->catalogService(), &CatalogService::liveCatsChanged, this, &CatalogViewModel::rebuildFilters);
    connect(model->catalogService(), &CatalogService::vodCatsChanged, this, &CatalogViewModel::rebuildFilters);
    connect(model->catalogService(), &CatalogService::seriesCatsChanged, this, &CatalogViewModel::rebuildFilters);
    // Favourites decide the rows of one entry only. toggleFavorite() does not touch the rows
    // itself and leaves that to this connection.
    connect(model->catalogService(), &CatalogService::favoritesChanged, this, [this] {
        if (m_kind == CatalogKind::live && m_catId == ChannelFilter::fav)
            update(false);
    });
    rebuildFilters();
    update(true);
}

void CatalogViewModel::setKind(CatalogKind kind)
{
    if (kind == m_kind && m_items.kind() == kind)
        return;
    m_kind = kind;
    m_items.setSource(m_model ? m_model->catalogService() : nullptr, kind);
    rebuildFilters();
    update(true);
    // Comes last, so that a listener finds the sidebar and the rows already those of the new kind.
    emit kindChanged();
}

void CatalogViewModel::setDestination(const QVariant &destination)
{
    m_destination = destination;
    // Kept in a local: the pointer points into it.
    const Destination value = Destination::from(destination);
    // A destination that is no catalogue screen gives null here and leaves the kind as it was.
    if (const CatalogKind *kind = value.catalogKind())
        setKind(*kind);
    // Sent even when the kind stays the same, since nothing else here announces the new
    // destination. When setKind() did change the kind, listeners hear it twice.
    emit kindChanged();
}

void CatalogViewModel::setNavigation(NavigationModel *navigation)
{
    if (m_navigation == navigation)
        return;
    m_navigation = navigation;
    emit navigationChanged();
}

CatalogViewModel::Kind CatalogViewModel::screenKind() const
{
    switch (m_kind) {
    case CatalogKind::movies:
        return Kind::Movies;
    case CatalogKind::series:
        return Kind::Series;
    case CatalogKind::live:
        break;
    }
    return Kind::Live;
}

QString CatalogViewModel::titleKey() const
{
    switch (m_kind) {
    case CatalogKind::live: return QStringLiteral("live_tv");
    case CatalogKind::movies: return QStringLiteral("movies");
    case CatalogKind::series: return QStringLiteral("series");
    }
    return {};
}

QString CatalogViewModel::countWordKey() const
{
    return m_kind == CatalogKind::live ? QStringLiteral("channels") : QStringLiteral("items");
}

void CatalogViewModel::setCatId(const QString &id)
{
    if (id == m_catId)
        return;
    m_catId = id;
    // The rows are in place before catIdChanged goes out.
    update(false);
    emit catIdChanged();
}

void CatalogViewModel::setQuery(const QString &text)
{
    if (text == m_query)
        return;
    // Stored even when the current entry ignores it: update() reads it again once another entry is
    // chosen.
    m_query = text;
    // "fav" and "radio" ignore the search text: nothing to do for them.
    const bool searchApplies = m_kind != CatalogKind::live
        || (m_catId != ChannelFilter::fav && m_catId != ChannelFilter::radio);
    if (searchApplies)
        update(false);
    emit queryChanged();
}

// Nothing here listens to the watch history, so the "watched" rows catch up with it only when they
// are worked out again, as by this call.
void CatalogViewModel::refresh()
{
    update(false);
}

void CatalogViewModel::rebuildFilters()
{
    QList<CatalogFilterListModel::Entry> entries{{ChannelFilter::all, QStringLiteral("all"), {}}};
    if (m_kind == CatalogKind::live) {
        entries.append({ChannelFilter::fav, QStringLiteral("favorites"), {}});
        entries.append({ChannelFilter::radio, QStringLiteral("radio"), {}});
    } else {
        entries.append({watchedEntry, QStringLiteral("recent_watched"), {}});
        entries.append({addedEntry, QStringLiteral("recent_added"), {}});
    }
    // Without a model the sidebar still has its three fixed entries.
    if (m_model) {
        const QList<Category> &categories = m_kind == CatalogKind::live ? m_model->catalogService()->liveCats()
            : m_kind == CatalogKind::movies                            ? m_model->catalogService()->vodCats()
                                                                       : m_model->catalogService()->seriesCats();
        for (const Category &category : categories)
            entries.append({category.categoryId, {}, category.categoryName});
    }
    m_filters.setEntries(std::move(entries));
}

// An empty optional and an empty list differ: the first means the rows cannot be known yet and
// shows as loading, the second means nothing matches. Both empty the grid.
void CatalogViewModel::update(bool sourceReplaced)
{
    std::optional<QList<int>> rows = shownRows();
    // Loading is on before the rows go and off only once they are there: no
    // view sees an empty list that is not loading in between.
    if (!rows)
        setLoading(true);
    // After a replaced list the same number can stand for another item, so the rows are reset even
    // if the numbers are equal.
    if (sourceReplaced)
        m_items.resetRows(rows.value_or(QList<int>()));
    else
        m_items.showRows(rows.value_or(QList<int>()));
    if (rows)
        setLoading(false);
}

void CatalogViewModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

// The last part that is not empty: "vod:123" and "vod:123:" both give "123", an id without a colon
// comes back whole, and "" or "::" gives "".
QString CatalogViewModel::historyPiece(const QString &historyId)
{
    const QStringList pieces = historyId.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.last();
}

std::optional<QList<int>> CatalogViewModel::shownRows()
{
    // This is the empty optional, not an empty list, so having no catalogue counts as loading.
    if (!m_model)
        return {};
    const CatalogService *catalog = m_model->catalogService();
    CatalogIndex *index = catalog->catalogIndex();
    switch (m_kind) {
    case CatalogKind::live:
        // The search text goes in as typed here, while itemRows() folds it itself.
        return ChannelFilter::rows(catalog->live(), index->live(), m_catId, m_query, catalog->favorites());
    case CatalogKind::movies:
        return itemRows(m_model->catalogService()->movies(), index->movies(), QStringLiteral("vod"));
    case CatalogKind::series:
        return itemRows(m_model->catalogService()->series(), index->series(), QStringLiteral("series"));
    }
    return QList<int>();
}

// The two special entries are tested before the index, because their rows come from the history or
// the catalogue load and need it only for a search. What remains is "all" or a category. Returning
// no value makes update() show loading until the index's ready signal brings a new try.
template <typename T>
std::optional<QList<int>> CatalogViewModel::itemRows(const QList<T> &items, const ListIndex *index,
                                                     const QString &historyKind)
{
    // The tests below look at the folded text, so a query that folds to nothing counts as no
    // search.
    const QString folded = NameSearch::fold(m_query);
    // Without its index yet (a large list just assigned outside a load), rows
    // that need no name or category search are shown; the rest wait for it.
    const auto searched = [index, &folded](QList<int> rows) -> std::optional<QList<int>> {
        if (index)
            return index->names.search(folded, rows);
        if (folded.isEmpty())
            return rows;
        return std::nullopt;
    };
    if (m_catId == watchedEntry) {
        // A set lets one pass over the items do, however long the history is. The rows follow the
        // order of the list, not of watching: ids {7, 3} against items 3, 5, 7 give rows 0 and 2.
        QSet<QString> ids;
        for (const SessionStore::HistoryItem &entry : SessionStore::recentHistory(historyKind)) {
            const QString piece = historyPiece(entry.id);
            // An empty piece in the set would match items whose own id is empty.
            if (!piece.isEmpty())
                ids.insert(piece);
        }
        QList<int> rows;
        if (!ids.isEmpty()) {
            for (qsizetype row = 0; row < items.size(); ++row) {
                if (ids.contains(items.at(row).id()))
                    rows.append(int(row));
            }
        }
        return searched(rows);
    }
    if (m_catId == addedEntry) {
        // Worked out by the catalogue load, off the main thread.
        return searched(m_kind == CatalogKind::movies ? m_model->catalogService()->recentMovieRows(addedLimit)
                                                      : m_model->catalogService()->recentSeriesRows(addedLimit));
    }
    if (!index) {
        // Only "all" without a search can be answered without an index: every row belongs, so
        // three items give 0, 1, 2.
        if (m_catId != ChannelFilter::all || !folded.isEmpty())
            return std::nullopt;
        QList<int> rows(items.size());
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    // A null category means no limit by category.
    return index->searchIn(m_catId == ChannelFilter::all ? nullptr : &m_catId, folded);
}

// The row is the view's, so it is mapped back first; a negative result means there is no such row.
// The size checks below cover a list that has become shorter since the rows were worked out. A
// channel is passed on by its stream id, a film or series as the whole record.
void CatalogViewModel::open(int row)
{
    const int source = m_items.sourceRow(row);
    if (source < 0 || !m_model || !m_navigation)
        return;
    switch (m_kind) {
    case CatalogKind::live:
        if (source < m_model->catalogService()->live().size())
            m_navigation->push(Destination(LiveLaunch{m_model->catalogService()->live().at(source).streamId, false}));
        break;
    case CatalogKind::movies:
        if (source < m_model->catalogService()->movies().size())
            m_navigation->push(Destination(m_model->catalogService()->movies().at(source)));
        break;
    case CatalogKind::series:
        if (source < m_model->catalogService()->series().size())
            m_navigation->push(Destination(m_model->catalogService()->series().at(source)));
        break;
    }
}

void CatalogViewModel::toggleFavorite(int row)
{
    const int source = m_items.sourceRow(row);
    if (m_kind != CatalogKind::live || source < 0 || !m_model || source >= m_model->catalogService()->live().size())
        return;
    // The store is changed first and then read back, so the service gets the list as stored. Under
    // "fav" this can shift the rows, so the caller should not use the same row number again
    // afterwards.
    SessionStore::toggleFavorite(m_model->catalogService()->live().at(source).streamId);
    m_model->catalogService()->setFavorites(SessionStore::favorites());
}
