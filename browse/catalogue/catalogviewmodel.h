#pragma once

#include "appmodel.h"
#include "catalogitemlistmodel.h"
#include "models.h"
#include "navigationmodel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The catalogue screen of one kind (live channels, movies or series): the
// sidebar entries, the selected entry, the search text and the shown items, kept
// as row numbers into AppModel's lists and refiltered on every change of those.
class CatalogViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The application state whose lists are shown: the screen's QML passes the
    // app's one, a test its own.
    Q_PROPERTY(AppModel *appModel READ appModel WRITE setAppModel NOTIFY appModelChanged REQUIRED)
    // The screen's destination value; its catalogue kind decides what is shown.
    Q_PROPERTY(QVariant destination READ destination WRITE setDestination NOTIFY kindChanged)
    // Where taps on cards push the next screen.
    Q_PROPERTY(NavigationModel *navigation READ navigation WRITE setNavigation NOTIFY navigationChanged)
    // The catalogue shown.
    Q_PROPERTY(Kind kind READ screenKind NOTIFY kindChanged)
    // Translation key of the screen title and of the count word.
    Q_PROPERTY(QString titleKey READ titleKey NOTIFY kindChanged)
    Q_PROPERTY(QString countWordKey READ countWordKey NOTIFY kindChanged)
    // Id of the selected sidebar entry.
    Q_PROPERTY(QString catId READ catId WRITE setCatId NOTIFY catIdChanged)
    // The search text as typed.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(CatalogFilterListModel *filters READ filters CONSTANT)
    // The shown items: the grid and the count text both read this model.
    Q_PROPERTY(CatalogItemListModel *items READ items CONSTANT)
    // The shown items wait for the search index of a large list just assigned:
    // none are shown meanwhile, and that is no empty result.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    enum class Kind { Live, Movies, Series };
    Q_ENUM(Kind)

    explicit CatalogViewModel(QObject *parent = nullptr);

    [[nodiscard]] AppModel *appModel() const { return m_model; }
    void setAppModel(AppModel *model);
    void setKind(CatalogKind kind);

    [[nodiscard]] QVariant destination() const { return m_destination; }
    void setDestination(const QVariant &destination);
    [[nodiscard]] NavigationModel *navigation() const { return m_navigation; }
    void setNavigation(NavigationModel *navigation);
    [[nodiscard]] CatalogKind kind() const { return m_kind; }
    [[nodiscard]] Kind screenKind() const;
    [[nodiscard]] QString titleKey() const;
    [[nodiscard]] QString countWordKey() const;
    [[nodiscard]] QString catId() const { return m_catId; }
    void setCatId(const QString &id);
    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &text);
    [[nodiscard]] CatalogFilterListModel *filters() { return &m_filters; }
    [[nodiscard]] CatalogItemListModel *items() { return &m_items; }
    [[nodiscard]] bool loading() const { return m_loading; }

    // Opens the item at a grid row: the live-TV screen on a channel (never its
    // radio tab), or the movie or series detail screen.
    Q_INVOKABLE void open(int row);
    // Flips the favourite mark of the channel at a grid row and takes the stored
    // favourites over into AppModel.
    Q_INVOKABLE void toggleFavorite(int row);
    // Filters again, for a screen shown anew (the watch history may have grown).
    Q_INVOKABLE void refresh();

    // The rows of the pieces of watch-history ids ("vod:12" gives "12", "vod:a:b"
    // gives "b", "12" gives "12").
    [[nodiscard]] static QString historyPiece(const QString &historyId);

signals:
    void appModelChanged();
    void kindChanged();
    void navigationChanged();
    void catIdChanged();
    void queryChanged();
    void loadingChanged();

private:
    void connectModel();
    void rebuildFilters();
    // Source list unchanged: signal the difference; otherwise reset.
    void update(bool sourceReplaced);
    // Nullopt while the rows wait for the list's index.
    [[nodiscard]] std::optional<QList<int>> shownRows();
    template <typename T>
    [[nodiscard]] std::optional<QList<int>> itemRows(const QList<T> &items, const class ListIndex *index,
                                                     const QString &historyKind);
    void setLoading(bool loading);

    QPointer<AppModel> m_model;
    QPointer<NavigationModel> m_navigation;
    QVariant m_destination;
    CatalogKind m_kind = CatalogKind::live;
    QString m_catId;
    QString m_query;
    CatalogFilterListModel m_filters;
    CatalogItemListModel m_items;
    bool m_loading = false;
};
