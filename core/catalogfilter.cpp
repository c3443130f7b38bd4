#include "catalogfilter.h"

#include "sessionstore.h"
#include "wholenumber.h"

#include <algorithm>
#include <vector>

namespace Catalog {

namespace {

template <typename T>
QList<T> keepClean(const QList<T> &items, const QSet<QString> &adultIds)
{
    QList<T> kept;
    kept.reserve(items.size());
    for (const T &item : items) {
        // The name first; the category only when the name passes.
        if (isAdultText(item.name) || adultIds.contains(item.categoryId))
            continue;
        kept.append(item);
    }
    return kept;
}

QList<Category> cleanCategories(const QList<Category> &categories)
{
    QList<Category> kept;
    kept.reserve(categories.size());
    for (const Category &category : categories) {
        if (!isAdultText(category.categoryName))
            kept.append(category);
    }
    return kept;
}

template <typename T, typename IdOf>
QList<T> newestFirst(QList<T> items, IdOf idOf)
{
    struct Key
    {
        qint64 recency;
        qint64 id;
        qsizetype at;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i)
        keys.push_back({items.at(i).recencyKey(), numericId(idOf(items.at(i))), i});
    std::sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        if (a.recency != b.recency)
            return a.recency > b.recency;
        if (a.id != b.id)
            return a.id > b.id;
        return a.at < b.at;
    });
    QList<T> sorted;
    sorted.reserve(items.size());
    for (const Key &key : keys)
        sorted.append(items.at(key.at));
    return sorted;
}

} // namespace

bool isAdultText(const QString &text)
{
    return SessionStore::containsAdultWord(text);
}

QSet<QString> adultCategoryIds(const QList<Category> &categories)
{
    QSet<QString> ids;
    for (const Category &category : categories) {
        if (isAdultText(category.categoryName))
            ids.insert(category.categoryId);
    }
    return ids;
}

QList<Category> withoutAdultCategories(const QList<Category> &categories)
{
    return cleanCategories(categories);
}

QList<LiveChannel> withoutAdult(const QList<LiveChannel> &items, const QList<Category> &categories)
{
    return keepClean(items, adultCategoryIds(categories));
}

QList<VodItem> withoutAdult(const QList<VodItem> &items, const QList<Category> &categories)
{
    return keepClean(items, adultCategoryIds(categories));
}

QList<SeriesItem> withoutAdult(const QList<SeriesItem> &items, const QList<Category> &categories)
{
    return keepClean(items, adultCategoryIds(categories));
}

qint64 numericId(const QString &id)
{
    return readWholeNumber(id).value_or(0);
}

QList<VodItem> recentMovieOrder(const QList<VodItem> &movies, const QList<Category> &categories)
{
    return newestFirst(keepClean(movies, adultCategoryIds(categories)),
                       [](const VodItem &movie) { return movie.streamId.toString(); });
}

QList<SeriesItem> recentSeriesOrder(const QList<SeriesItem> &series, const QList<Category> &categories)
{
    return newestFirst(keepClean(series, adultCategoryIds(categories)),
                       [](const SeriesItem &item) { return item.seriesId.toString(); });
}

bool isStale(const SeriesItem &series, qint64 cutoff)
{
    return series.lastModifiedPresent && series.lastModified > 0 && series.lastModified < cutoff;
}

} // namespace Catalog
