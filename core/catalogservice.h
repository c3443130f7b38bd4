#pragma once

#include "models.h"
#include "recordlistmodel.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <QCoroTask>

#include <array>
#include <functional>
#include <optional>

class CatalogIndex;
class SessionService;

// The signed-in account's catalogue: the six lists with their list models, the
// favourite channels, the search indexes and the newest rows, and the load that
// fills them. Reads the account from the session service and marks it busy
// during a visible load. Main thread only; the parsing, filtering and sorting
// of a load run on worker threads. Each property notifies on every assignment,
// also of an equal value.
class CatalogService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(RecordListModel *liveCats READ liveCatsModel NOTIFY liveCatsChanged)
    Q_PROPERTY(RecordListModel *live READ liveModel NOTIFY liveChanged)
    Q_PROPERTY(RecordListModel *vodCats READ vodCatsModel NOTIFY vodCatsChanged)
    Q_PROPERTY(RecordListModel *movies READ moviesModel NOTIFY moviesChanged)
    Q_PROPERTY(RecordListModel *seriesCats READ seriesCatsModel NOTIFY seriesCatsChanged)
    Q_PROPERTY(RecordListModel *series READ seriesModel NOTIFY seriesChanged)
    // Stream ids of the favourite channels.
    Q_PROPERTY(QStringList favorites READ favoritesValue WRITE setFavoritesValue NOTIFY favoritesChanged)
    // What a visible load is doing; empty otherwise.
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusTextChanged)

public:
    explicit CatalogService(SessionService &session, QObject *parent = nullptr);
    ~CatalogService() override;

    [[nodiscard]] const QList<Category> &liveCats() const { return m_liveCats.rows(); }
    void setLiveCats(QList<Category> list);
    [[nodiscard]] const QList<LiveChannel> &live() const { return m_live.rows(); }
    void setLive(QList<LiveChannel> list);
    [[nodiscard]] const QList<Category> &vodCats() const { return m_vodCats.rows(); }
    void setVodCats(QList<Category> list);
    [[nodiscard]] const QList<VodItem> &movies() const { return m_movies.rows(); }
    void setMovies(QList<VodItem> list);
    [[nodiscard]] const QList<Category> &seriesCats() const { return m_seriesCats.rows(); }
    void setSeriesCats(QList<Category> list);
    [[nodiscard]] const QList<SeriesItem> &series() const { return m_series.rows(); }
    void setSeries(QList<SeriesItem> list);
    [[nodiscard]] const QSet<QString> &favorites() const { return m_favorites; }
    void setFavorites(QSet<QString> favorites);
    [[nodiscard]] QString statusText() const { return m_statusText; }
    void setStatusText(const QString &text);
    // The lists on show belong to no account any more (a sign-out, a change of
    // provider): a later load whose requests fail keeps none of them.
    void disownLists();

    // The list models over the six lists (the QML properties).
    [[nodiscard]] RecordListModel *liveCatsModel() { return &m_liveCats; }
    [[nodiscard]] RecordListModel *liveModel() { return &m_live; }
    [[nodiscard]] RecordListModel *vodCatsModel() { return &m_vodCats; }
    [[nodiscard]] RecordListModel *moviesModel() { return &m_movies; }
    [[nodiscard]] RecordListModel *seriesCatsModel() { return &m_seriesCats; }
    [[nodiscard]] RecordListModel *seriesModel() { return &m_series; }

    // The search and filter indexes of the three item lists; a child of this.
    [[nodiscard]] CatalogIndex *catalogIndex() const { return m_catalogIndex; }

    // Loads the six lists of the signed-in account; nothing without one. A
    // silent load neither marks the session busy nor shows a status text.
    // With the lock engaged, lists on show that were loaded without it are
    // filtered first, with the category lists held, before any answer is
    // awaited. On a reload of the account whose lists are on show, a list
    // whose request fails keeps what is on show; on a first load it is empty.
    QCoro::Task<> loadAllTask(bool silent);
    Q_INVOKABLE void loadAll(bool silent);

    // Newest first, never with adult names or categories.
    [[nodiscard]] QList<VodItem> recentMovies(int limit) const;
    // As recentMovies, without series last modified more than 30 days ago.
    [[nodiscard]] QList<SeriesItem> recentSeries(int limit) const;
    // The same, as rows of movies() and series().
    [[nodiscard]] QList<int> recentMovieRows(int limit) const;
    [[nodiscard]] QList<int> recentSeriesRows(int limit) const;

signals:
    void liveCatsChanged();
    void liveChanged();
    void vodCatsChanged();
    void moviesChanged();
    void seriesCatsChanged();
    void seriesChanged();
    void favoritesChanged();
    void statusTextChanged();

private:
    enum Kind { LiveKind, VodKind, SeriesKind };
    // What stands behind the lists on show of one kind.
    struct Held
    {
        // The category lists as the server sent them, before the lock filtered
        // them: the one behind the categories on show, and the one the items on
        // show were judged by (older when the category list was replaced since).
        QList<Category> categories;
        QList<Category> itemCategories;
        // The account whose load assigned them; empty when set another way.
        QString categoriesAccount;
        QString itemsAccount;
    };

    // The category list a load goes on with for a kind: the answer; after a
    // failed request, when the categories on show are the same account's, the
    // one held (kept on show); else none, as on a first load.
    struct CategoryPick
    {
        QList<Category> asLoaded;
        bool kept = false;
    };

    // The signed-in account as far as its lists are concerned: provider, server, user.
    [[nodiscard]] QString accountKey() const;
    [[nodiscard]] CategoryPick pickCategories(Kind kind, std::optional<QList<Category>> answer,
                                              const QString &owner) const;
    // The items on show are that account's, so a failed request keeps them.
    [[nodiscard]] bool keepsItems(Kind kind, const QString &owner) const;
    void holdCategories(Kind kind, QList<Category> asLoaded, const QString &owner);
    void holdItems(Kind kind, QList<Category> judgedBy, const QString &owner);
    void setHeldCategories(Kind kind, const QList<Category> &list);
    void setHeldItems(Kind kind, bool empty);
    // Filters the lists on show as the engaged lock wants them, on a worker;
    // assigns nothing and gives false once `current` says the load was superseded.
    QCoro::Task<bool> hideAdultShown(std::function<bool()> current);
    void assignLive(QList<LiveChannel> list);
    void assignCategories(CategoryListModel &model, QList<Category> list, void (CatalogService::*changed)());
    void assignMovies(QList<VodItem> list, std::optional<QList<int>> recentRows);
    void assignSeries(QList<SeriesItem> list, std::optional<QList<int>> recentRows);
    // Hands the heap's free pages back to the system once a load has dropped its answers.
    static void returnFreedMemory();
    [[nodiscard]] QStringList favoritesValue() const;
    void setFavoritesValue(const QStringList &ids);
    // Lists shown unfiltered under an open unlock window are filtered again, by a
    // silent reload, once that window has ended while the app runs.
    void watchUnlockWindow();

    SessionService &m_session;
    CategoryListModel m_liveCats;
    LiveChannelListModel m_live;
    CategoryListModel m_vodCats;
    VodListModel m_movies;
    CategoryListModel m_seriesCats;
    SeriesListModel m_series;
    QSet<QString> m_favorites;
    QString m_statusText;
    CatalogIndex *m_catalogIndex = nullptr;

    // Bumped by every load: an older load still running assigns nothing more
    // once a newer one started.
    quint64 m_loadGeneration = 0;
    // The lists on show passed the parental filter: the lock was engaged when
    // their load started, they were filtered since, or nothing is on show.
    bool m_listsFiltered = true;
    std::array<Held, 3> m_held;
    QTimer m_unlockWatch;

    // Rows of the lists, newest first; worked out by the load on a worker, or on
    // first use for lists set another way.
    mutable std::optional<QList<int>> m_recentMovieRows;
    mutable std::optional<QList<int>> m_recentSeriesRows;
};

// The catalogue refresh of the home and settings screens: a visible load.
QCoro::Task<> reloadCatalog(CatalogService *catalog);
