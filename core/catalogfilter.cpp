/*
 * Sifts catalogue entries by the adult words in their names and by their categories, and ranks
 * movies and series by recency. Each name test ends in isAdultText, and the set from
 * adultCategoryIds feeds both paths. The lock's view keeps an item only under a category known to
 * be clean, while the recent ranking drops an item only under a category known to be adult.
 * Rankings come back as positions in the list passed in, so they hold only for that same list.
 */
#include "catalogfilter.h"

#include "sessionstore.h"
#include "wholenumber.h"

#include <algorithm>
#include <vector>

namespace Catalog {

namespace {

// The name first; the category only when the name passes.
template <typename T>
bool isClean(const T &item, const QSet<QString> &adultIds)
{
    // An id missing from the category list passes here, whereas keepLockedView hides it.
    return !isAdultText(item.name) && !adultIds.contains(item.categoryId);
}

// The ids of the categories the lock lets through: named in the list and not
// adult under any of the names given to that id.
QSet<QString> cleanCategoryIds(const QList<Category> &categories)
{
    QSet<QString> ids;
    for (const Category &category : categories)
        ids.insert(category.categoryId);
    // An id listed once under a clean name and once under an adult one is removed whole. An empty
    // category list gives an empty set, which hides every item.
    return ids.subtract(adultCategoryIds(categories));
}

// Pass the categories unfiltered: were id 7 listed under a clean and an adult name, filtering
// first would drop the adult entry and make 7 look clean.
template <typename T>
QList<T> keepLockedView(const QList<T> &items, const QList<Category> &categories)
{
    const QSet<QString> cleanIds = cleanCategoryIds(categories);
    QList<T> kept;
    kept.reserve(items.size());
    for (const T &item : items) {
        if (!isAdultText(item.name) && cleanIds.contains(item.categoryId))
            kept.append(item);
    }
    return kept;
}

// Judges each entry by its own name alone, so a clean entry sharing its id with an adult one
// stays, though keepLockedView hides its items.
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

// Rows of the items that pass, newest first: recency key, then the larger
// numeric id, then list order.
template <typename T, typename IdOf>
QList<int> newestFirstRows(const QList<T> &items, const QSet<QString> &adultIds, IdOf idOf)
{
    // Holds the id already parsed, so that comparisons during the sort don't parse text.
    struct Key
    {
        qint64 recency;
        qint64 id;
        int at;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const T &item = items.at(i);
        if (isClean(item, adultIds))
            keys.push_back({item.recencyKey(), readWholeNumber(idOf(item).utf8()).value_or(0), int(i)});
    }
    // std::sort isn't stable, so the unique position settles ties. Recency and id pairs (50,3),
    // (50,9), (80,1), (50,9) give rows 2, 1, 3, 0.
    std::sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        if (a.recency != b.recency)
            return a.recency > b.recency;
        if (a.id != b.id)
            return a.id > b.id;
        return a.at < b.at;
    });
    QList<int> rows;
    rows.reserve(qsizetype(keys.size()));
    for (const Key &key : keys)
        rows.append(key.at);
    return rows;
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
    return keepLockedView(items, categories);
}

QList<VodItem> withoutAdult(const QList<VodItem> &items, const QList<Category> &categories)
{
    return keepLockedView(items, categories);
}

QList<SeriesItem> withoutAdult(const QList<SeriesItem> &items, const QList<Category> &categories)
{
    return keepLockedView(items, categories);
}

qint64 numericId(const QString &id)
{
    return readWholeNumber(id).value_or(0);
}

QList<int> recentMovieRows(const QList<VodItem> &movies, const QList<Category> &categories)
{
    return newestFirstRows(movies, adultCategoryIds(categories),
                           [](const VodItem &movie) -> const CompactText & { return movie.streamId; });
}

QList<int> recentSeriesRows(const QList<SeriesItem> &series, const QList<Category> &categories)
{
    return newestFirstRows(series, adultCategoryIds(categories),
                           [](const SeriesItem &item) -> const CompactText & { return item.seriesId; });
}

bool isStale(const SeriesItem &series, qint64 cutoff)
{
    // A series with no date, or one of zero or less, is never stale. With a cutoff of 1000, 999 is
    // stale and 1000 isn't.
    return series.lastModifiedPresent && series.lastModified > 0 && series.lastModified < cutoff;
}

} // namespace Catalog
