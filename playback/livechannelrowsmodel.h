#pragma once

#include "models.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// The channel list of the live-TV panel: positions into the catalogue's live
// list, so a filter over 50,000 channels builds one vector of ints and the
// view only reads the rows it draws. Main thread only.
class LiveChannelRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the live-TV screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The shown rows wait for the search index of a large list just assigned:
    // none are listed meanwhile, and that is no empty result (no count to show).
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    enum Role {
        StreamIdRole = Qt::UserRole + 1,
        NameRole,
        NumRole,
        StreamIconRole,
        FavoriteRole, // stream id in the favourites
        CurrentRole,  // the tuned channel
    };
    Q_ENUM(Role)

    explicit LiveChannelRowsModel(QObject *parent = nullptr);

    // The positions shown and the list they point into. The model keeps its own
    // (implicitly shared) reference to that list, so rows always show the list
    // they index; a reset unless both the list and the positions are the same.
    // Nullopt: not known until the list's index comes (`loading`).
    void setRows(const QList<LiveChannel> &source, std::optional<QList<int>> rows);
    void setFavorites(const QSet<QString> &favorites);
    void setCurrentId(const std::optional<QString> &streamId);

    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const QList<int> &rows() const { return m_rows; }
    [[nodiscard]] const LiveChannel &channelAt(int row) const;
    // The first row of that stream id, -1 when none.
    [[nodiscard]] int rowOf(const QString &streamId) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
    void loadingChanged();

private:
    void showRows(const QList<LiveChannel> &source, QList<int> rows);
    void setLoading(bool loading);
    void changedWhere(int role, const std::function<bool(const LiveChannel &)> &touched);

    QList<LiveChannel> m_source;
    QList<int> m_rows;
    QSet<QString> m_favorites;
    std::optional<QString> m_current;
    bool m_loading = false;
};
