#pragma once

#include "models.h"

#include <QList>
#include <QSet>
#include <QString>

// The parental filter and the ordering of the recent lists: pure functions over
// values, safe on worker threads.
namespace Catalog {

// The ids of the categories whose names hold an adult word; a category id is
// adult when any category of the list with that id has an adult name.
[[nodiscard]] QSet<QString> adultCategoryIds(const QList<Category> &categories);

// A text holds one of the adult words once lower-cased.
[[nodiscard]] bool isAdultText(const QString &text);

// The categories whose names are not adult, in their order.
[[nodiscard]] QList<Category> withoutAdultCategories(const QList<Category> &categories);

// What the engaged lock lets through, in list order: the items whose name is
// not adult and whose category is named in the category list as loaded (before
// that list is filtered itself) and is not adult there. An item of a category
// the list does not name is judged unknown and stays hidden.
[[nodiscard]] QList<LiveChannel> withoutAdult(const QList<LiveChannel> &items, const QList<Category> &categories);
[[nodiscard]] QList<VodItem> withoutAdult(const QList<VodItem> &items, const QList<Category> &categories);
[[nodiscard]] QList<SeriesItem> withoutAdult(const QList<SeriesItem> &items, const QList<Category> &categories);

// A whole decimal number with an optional sign; anything else counts as 0.
[[nodiscard]] qint64 numericId(const QString &id);

// Rows of the recent-list candidates, newest first (recency key, then the larger
// numeric id, then list order), without adult names or categories. Sorting a
// large list takes long: run it off the main thread.
[[nodiscard]] QList<int> recentMovieRows(const QList<VodItem> &movies, const QList<Category> &categories);
[[nodiscard]] QList<int> recentSeriesRows(const QList<SeriesItem> &series, const QList<Category> &categories);

// Series last modified before the cutoff (seconds since 1970) leave the recent list.
[[nodiscard]] bool isStale(const SeriesItem &series, qint64 cutoff);

} // namespace Catalog
