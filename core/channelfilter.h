#pragma once

#include "models.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QThreadPool>

#include <QCoroTask>

#include <memory>
#include <optional>

class CatalogService;

// Name search and the channel filter shared by the catalogue and the live-TV
// screen. Results are row numbers into the catalogue's lists, ascending (list order);
// records are never copied.
//
// A name matches a search text when its folded form contains the folded search
// text. Folding is NFC then Unicode case folding: letter case is ignored,
// accents are not ("cafe" does not find "Café"), and a precomposed "é" equals
// "e" + combining acute.
namespace NameSearch {

// The folded form of a text (see above).
[[nodiscard]] QString fold(QStringView text);

// Plain test of one name, folding both texts on the spot; an empty search
// matches everything. The reference the indexed search must agree with.
[[nodiscard]] bool matches(QStringView name, QStringView search);

} // namespace NameSearch

// The folded names of one list, in its order, each folded once and stored end
// to end in one buffer so that a search is one scan. Immutable once built: safe
// to build on a worker thread and read anywhere.
class FoldedNames
{
public:
    FoldedNames() = default;
    explicit FoldedNames(const QList<QString> &names);

    [[nodiscard]] int size() const { return m_starts.isEmpty() ? 0 : int(m_starts.size()) - 1; }
    // The folded name of a row.
    [[nodiscard]] QStringView name(int row) const;
    // The row's folded name contains an already folded search text.
    [[nodiscard]] bool contains(int row, QStringView foldedSearch) const;

    // Rows whose name contains the folded search text (every row for an empty
    // one), ascending.
    [[nodiscard]] QList<int> search(QStringView foldedSearch) const;
    // The rows of `among` whose name contains the folded search text, in the
    // order of `among`.
    [[nodiscard]] QList<int> search(QStringView foldedSearch, const QList<int> &among) const;

private:
    QString m_text;       // every folded name followed by a U+0000
    QList<int> m_starts;  // start of each name in m_text, then the end
};

// What the filters of one catalogue list need, made once per list: the folded
// names, the rows of each category id and, for channels, the radio rows.
struct ListIndex
{
    FoldedNames names;
    QHash<QString, QList<int>> rowsByCategory;
    QList<int> radioRows; // channels only

    [[nodiscard]] static ListIndex of(const QList<LiveChannel> &channels);
    [[nodiscard]] static ListIndex of(const QList<VodItem> &movies);
    [[nodiscard]] static ListIndex of(const QList<SeriesItem> &series);

    // Rows of a category id, ascending; empty for an unknown id.
    [[nodiscard]] QList<int> categoryRows(const QString &categoryId) const;
    // Rows of all (categoryId empty) or of one category that match a folded search.
    [[nodiscard]] QList<int> searchIn(const QString *categoryId, QStringView foldedSearch) const;
};

// The indexes of the catalogue's three item lists, owned by the catalogue. A list of more
// than a few thousand rows is indexed on a worker thread as soon as it is
// assigned; its index is missing (null) until that build is done, then
// `…Ready` is emitted. Nothing here ever waits on the main thread: the
// catalogue load awaits the builds at its end, so after a load every index is
// there. A small list is indexed on the spot (a few milliseconds). Main thread
// only.
class CatalogIndex : public QObject
{
    Q_OBJECT
public:
    explicit CatalogIndex(CatalogService *model);

    // The index of the model's current list, or null while it is being built.
    [[nodiscard]] const ListIndex *live();
    [[nodiscard]] const ListIndex *movies();
    [[nodiscard]] const ListIndex *series();

    // Done when no build of the current lists runs any more; awaiting it never
    // blocks the main thread.
    QCoro::Task<> settled();

    // Lists up to this many rows are indexed on the spot.
    static constexpr qsizetype inlineRows = 4096;

    // The pool that builds the indexes of large lists; null: the global one.
    // Tests hand in a pool they keep busy to hold a build's result back.
    void setWorkerPool(QThreadPool *pool) { m_pool = pool; }

signals:
    void liveReady();
    void moviesReady();
    void seriesReady();

private:
    using Built = std::shared_ptr<const ListIndex>;
    template <typename T>
    struct Slot
    {
        QList<T> source; // keeps the indexed list alive, so its identity is unique
        Built index;     // the index of `source`; null while it is built
        QFuture<Built> pending;
        quint64 build = 0; // bumped by every new build: a stale result is dropped
    };
    template <typename T>
    static bool holds(const Slot<T> &slot, const QList<T> &rows);
    template <typename T>
    void start(Slot<T> &slot, const QList<T> &rows, void (CatalogIndex::*ready)());
    template <typename T>
    const ListIndex *current(Slot<T> &slot, const QList<T> &rows, void (CatalogIndex::*ready)());
    template <typename T>
    QCoro::Task<> settle(Slot<T> &slot, void (CatalogIndex::*ready)());

    CatalogService *m_model;
    QThreadPool *m_pool = nullptr;
    Slot<LiveChannel> m_live;
    Slot<VodItem> m_movies;
    Slot<SeriesItem> m_series;
};

// The channel filter entries: "all", "fav" (stream id among the favourites),
// "radio" (stream type, lower-cased, holds "radio", else the name holds "radio"
// case-blind) or a category id (equal). The search text narrows "all" and the
// categories only, never "fav" or "radio".
namespace ChannelFilter {

inline const QString all = QStringLiteral("all");
inline const QString fav = QStringLiteral("fav");
inline const QString radio = QStringLiteral("radio");

// One channel under an entry and search text, folding on the spot.
[[nodiscard]] bool matches(const LiveChannel &channel, const QString &entry, const QString &search,
                           const QSet<QString> &favorites);

// The rows of `channels` shown under an entry and search text, in list order.
// `index` is the ListIndex of exactly this list, or null while it is built:
// then "fav" and "all" without a search text are answered as ever, the rest
// is not known (nullopt) until the index comes.
[[nodiscard]] std::optional<QList<int>> rows(const QList<LiveChannel> &channels, const ListIndex *index,
                                             const QString &entry, const QString &search,
                                             const QSet<QString> &favorites);

} // namespace ChannelFilter
