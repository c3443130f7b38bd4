#include "channelfilter.h"

#include "catalogservice.h"
#include "recordlistmodel.h"

#include <QPointer>
#include <QPromise>

#include <QCoroFuture>

#include <algorithm>
#include <numeric>
#include <vector>

namespace NameSearch {

QString fold(QStringView text)
{
    // Case folding can leave a decomposed pair where the input had a precomposed
    // letter, so normalise after folding as well as before.
    QString folded = text.toString().normalized(QString::NormalizationForm_C).toCaseFolded();
    return folded.normalized(QString::NormalizationForm_C);
}

bool matches(QStringView name, QStringView search)
{
    if (search.isEmpty())
        return true;
    return fold(name).contains(fold(search));
}

} // namespace NameSearch

// ---- FoldedNames ----------------------------------------------------------

FoldedNames::FoldedNames(const QList<QString> &names)
{
    m_starts.reserve(names.size() + 1);
    qsizetype total = 0;
    for (const QString &name : names)
        total += name.size() + 1;
    m_text.reserve(total + total / 16);
    for (const QString &name : names) {
        m_starts.append(int(m_text.size()));
        m_text.append(NameSearch::fold(name));
        m_text.append(QChar(0));
    }
    m_starts.append(int(m_text.size()));
}

QStringView FoldedNames::name(int row) const
{
    if (row < 0 || row >= size())
        return {};
    return QStringView(m_text).sliced(m_starts.at(row), m_starts.at(row + 1) - m_starts.at(row) - 1);
}

bool FoldedNames::contains(int row, QStringView foldedSearch) const
{
    return foldedSearch.isEmpty() || name(row).contains(foldedSearch);
}

QList<int> FoldedNames::search(QStringView foldedSearch) const
{
    QList<int> rows;
    const int count = size();
    if (foldedSearch.isEmpty()) {
        rows.resize(count);
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    // One scan of the whole buffer; a hit names its row, and the scan goes on at
    // the next row, so each row is reported once. A hit that runs over the end of
    // its name (the search text holds a U+0000) is no match, and neither is any
    // later hit inside that name.
    const QStringView text(m_text);
    const qsizetype length = foldedSearch.size();
    qsizetype from = 0;
    int row = 0; // only moves forward: finding the rows of all hits is one pass
    while (true) {
        const qsizetype at = text.indexOf(foldedSearch, from);
        if (at < 0)
            break;
        while (m_starts.at(row + 1) <= at)
            ++row;
        const int end = m_starts.at(row + 1) - 1; // the name's U+0000
        if (at + length <= end)
            rows.append(row);
        ++row;
        if (row >= count)
            break;
        from = m_starts.at(row);
    }
    return rows;
}

QList<int> FoldedNames::search(QStringView foldedSearch, const QList<int> &among) const
{
    if (foldedSearch.isEmpty())
        return among;
    QList<int> rows;
    // A large share of the list: one scan of the buffer beats a search per name.
    if (among.size() > size() / 4) {
        std::vector<bool> hit(size_t(size()), false);
        for (int row : search(foldedSearch))
            hit[size_t(row)] = true;
        for (int row : among) {
            if (row >= 0 && row < size() && hit[size_t(row)])
                rows.append(row);
        }
        return rows;
    }
    for (int row : among) {
        if (contains(row, foldedSearch))
            rows.append(row);
    }
    return rows;
}

// ---- ListIndex ------------------------------------------------------------

namespace {

template <typename T>
ListIndex indexOf(const QList<T> &items)
{
    ListIndex index;
    QList<QString> names;
    names.reserve(items.size());
    for (qsizetype row = 0; row < items.size(); ++row) {
        const T &item = items.at(row);
        names.append(item.name);
        index.rowsByCategory[item.categoryId].append(int(row));
    }
    index.names = FoldedNames(names);
    return index;
}

} // namespace

ListIndex ListIndex::of(const QList<LiveChannel> &channels)
{
    ListIndex index = indexOf(channels);
    const QString word = ChannelFilter::radio;
    for (qsizetype row = 0; row < channels.size(); ++row) {
        if (channels.at(row).streamType.toString().toLower().contains(word) || index.names.contains(int(row), word))
            index.radioRows.append(int(row));
    }
    return index;
}

ListIndex ListIndex::of(const QList<VodItem> &movies)
{
    return indexOf(movies);
}

ListIndex ListIndex::of(const QList<SeriesItem> &series)
{
    return indexOf(series);
}

QList<int> ListIndex::categoryRows(const QString &categoryId) const
{
    return rowsByCategory.value(categoryId);
}

QList<int> ListIndex::searchIn(const QString *categoryId, QStringView foldedSearch) const
{
    if (!categoryId)
        return names.search(foldedSearch);
    return names.search(foldedSearch, categoryRows(*categoryId));
}

// ---- CatalogIndex ---------------------------------------------------------

CatalogIndex::CatalogIndex(CatalogService *model)
    : QObject(model)
    , m_model(model)
{
    connect(model, &CatalogService::liveChanged, this,
            [this] { start(m_live, m_model->live(), &CatalogIndex::liveReady); });
    connect(model, &CatalogService::moviesChanged, this,
            [this] { start(m_movies, m_model->movies(), &CatalogIndex::moviesReady); });
    connect(model, &CatalogService::seriesChanged, this,
            [this] { start(m_series, m_model->series(), &CatalogIndex::seriesReady); });
    start(m_live, model->live(), &CatalogIndex::liveReady);
    start(m_movies, model->movies(), &CatalogIndex::moviesReady);
    start(m_series, model->series(), &CatalogIndex::seriesReady);
}

template <typename T>
bool CatalogIndex::holds(const Slot<T> &slot, const QList<T> &rows)
{
    // Same buffer and size: the list this slot indexes (its own reference keeps
    // the buffer from being reused by another list).
    return slot.source.constData() == rows.constData() && slot.source.size() == rows.size();
}

template <typename T>
void CatalogIndex::start(Slot<T> &slot, const QList<T> &rows, void (CatalogIndex::*ready)())
{
    if (holds(slot, rows) && (slot.index || slot.pending.isValid()))
        return;
    Catalog::releaseElsewhere(std::exchange(slot.source, rows));
    const quint64 build = ++slot.build;
    if (rows.size() <= inlineRows) {
        slot.pending = {};
        slot.index = std::make_shared<const ListIndex>(ListIndex::of(rows));
        return;
    }
    slot.index.reset();
    // The continuation is attached before the build may start. Attached to a
    // finished future, Qt 6.4 runs it inside then() and touches the future
    // again afterwards: dropping it in there, as this one does, would free it
    // under Qt's feet (a hang).
    auto promise = std::make_shared<QPromise<Built>>();
    slot.pending = promise->future();
    promise->start();
    slot.pending.then(this, [this, &slot, build, ready](Built index) {
        if (slot.build != build || slot.index)
            return;
        slot.index = std::move(index);
        slot.pending = {};
        emit(this->*ready)();
    });
    // The worker reads its own reference to the list: an implicitly shared copy
    // that nobody writes to.
    QThreadPool *pool = m_pool ? m_pool : QThreadPool::globalInstance();
    pool->start([promise, rows] {
        promise->addResult(std::make_shared<const ListIndex>(ListIndex::of(rows)));
        promise->finish();
    });
}

template <typename T>
const ListIndex *CatalogIndex::current(Slot<T> &slot, const QList<T> &rows, void (CatalogIndex::*ready)())
{
    // Every list change is signalled, so this only catches a list assigned
    // before this object existed.
    if (!holds(slot, rows))
        start(slot, rows, ready);
    return slot.index.get();
}

template <typename T>
QCoro::Task<> CatalogIndex::settle(Slot<T> &slot, void (CatalogIndex::*ready)())
{
    QPointer<CatalogIndex> self(this);
    // A newer build may replace the one awaited: await until none runs.
    while (slot.pending.isValid() && !slot.index) {
        const quint64 build = slot.build;
        QFuture<Built> pending = slot.pending;
        Built index = co_await pending;
        if (!self)
            co_return;
        // The continuation may not have run yet: take the result over here.
        if (slot.build == build && !slot.index) {
            slot.index = std::move(index);
            slot.pending = {};
            emit(this->*ready)();
        }
    }
}

QCoro::Task<> CatalogIndex::settled()
{
    QPointer<CatalogIndex> self(this);
    co_await settle(m_live, &CatalogIndex::liveReady);
    if (self)
        co_await settle(m_movies, &CatalogIndex::moviesReady);
    if (self)
        co_await settle(m_series, &CatalogIndex::seriesReady);
    // A list may have been replaced meanwhile: then its newer build is awaited too.
    if (self && ((m_live.pending.isValid() && !m_live.index) || (m_movies.pending.isValid() && !m_movies.index)
                 || (m_series.pending.isValid() && !m_series.index)))
        co_await settled();
}

const ListIndex *CatalogIndex::live()
{
    return current(m_live, m_model->live(), &CatalogIndex::liveReady);
}

const ListIndex *CatalogIndex::movies()
{
    return current(m_movies, m_model->movies(), &CatalogIndex::moviesReady);
}

const ListIndex *CatalogIndex::series()
{
    return current(m_series, m_model->series(), &CatalogIndex::seriesReady);
}

// ---- ChannelFilter --------------------------------------------------------

namespace ChannelFilter {

bool matches(const LiveChannel &channel, const QString &entry, const QString &search, const QSet<QString> &favorites)
{
    if (entry == fav)
        return favorites.contains(channel.streamId);
    if (entry == radio)
        return channel.streamType.toString().toLower().contains(radio) || NameSearch::matches(channel.name.toString(), radio);
    if (entry != all && channel.categoryId != entry)
        return false;
    return NameSearch::matches(channel.name.toString(), search);
}

std::optional<QList<int>> rows(const QList<LiveChannel> &channels, const ListIndex *index, const QString &entry,
                               const QString &search, const QSet<QString> &favorites)
{
    if (entry == fav) {
        QList<int> shown;
        if (favorites.isEmpty())
            return shown;
        for (qsizetype row = 0; row < channels.size(); ++row) {
            if (favorites.contains(channels.at(row).streamId))
                shown.append(int(row));
        }
        return shown;
    }
    if (!index) {
        if (entry != all || !search.isEmpty())
            return std::nullopt;
        QList<int> shown(channels.size());
        std::iota(shown.begin(), shown.end(), 0);
        return shown;
    }
    if (entry == radio)
        return index->radioRows;
    const QString folded = NameSearch::fold(search);
    return index->searchIn(entry == all ? nullptr : &entry, folded);
}

} // namespace ChannelFilter
