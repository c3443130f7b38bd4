#include "livechannelrowsmodel.h"

#include "recordlistmodel.h"

#include <utility>

LiveChannelRowsModel::LiveChannelRowsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void LiveChannelRowsModel::setRows(const QList<LiveChannel> &source, std::optional<QList<int>> rows)
{
    // Loading goes on before the rows go and off only once they are there: a
    // view reading the count never sees an empty list that is not loading.
    const bool known = rows.has_value();
    if (!known)
        setLoading(true);
    showRows(source, std::move(rows).value_or(QList<int>()));
    if (known)
        setLoading(false);
}

void LiveChannelRowsModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void LiveChannelRowsModel::showRows(const QList<LiveChannel> &source, QList<int> rows)
{
    // Same buffer: the same list (the reference held here keeps a replaced
    // list's buffer from being reused). Equal positions into another list of
    // the same shape still show other channels.
    const bool sameSource = source.constData() == m_source.constData() && source.size() == m_source.size();
    if (sameSource && rows == m_rows)
        return;
    const bool sizeChanged = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    QList<LiveChannel> old = std::exchange(m_source, source);
    endResetModel();
    if (sizeChanged)
        emit countChanged();
    // The last reference to a replaced catalogue list frees it off this thread.
    Catalog::releaseElsewhere(std::move(old));
}

void LiveChannelRowsModel::setFavorites(const QSet<QString> &favorites)
{
    if (favorites == m_favorites)
        return;
    const QSet<QString> before = m_favorites;
    m_favorites = favorites;
    changedWhere(FavoriteRole, [&](const LiveChannel &c) {
        return before.contains(c.streamId) != m_favorites.contains(c.streamId);
    });
}

void LiveChannelRowsModel::setCurrentId(const std::optional<QString> &streamId)
{
    if (streamId == m_current)
        return;
    const std::optional<QString> before = m_current;
    m_current = streamId;
    changedWhere(CurrentRole, [&](const LiveChannel &c) {
        return (before && c.streamId == *before) || (m_current && c.streamId == *m_current);
    });
}

// One dataChanged per run of touched rows: a star toggled on one channel
// repaints one row, not the list.
void LiveChannelRowsModel::changedWhere(int role, const std::function<bool(const LiveChannel &)> &touched)
{
    int first = -1;
    for (int row = 0; row <= int(m_rows.size()); ++row) {
        const bool hit = row < int(m_rows.size()) && touched(channelAt(row));
        if (hit && first < 0)
            first = row;
        if (!hit && first >= 0) {
            emit dataChanged(index(first), index(row - 1), {role});
            first = -1;
        }
    }
}

const LiveChannel &LiveChannelRowsModel::channelAt(int row) const
{
    static const LiveChannel none;
    if (row < 0 || row >= int(m_rows.size()))
        return none;
    const int at = m_rows.at(row);
    return at >= 0 && at < int(m_source.size()) ? m_source.at(at) : none;
}

int LiveChannelRowsModel::rowOf(const QString &streamId) const
{
    for (int row = 0; row < int(m_rows.size()); ++row) {
        if (channelAt(row).streamId == streamId)
            return row;
    }
    return -1;
}

int LiveChannelRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LiveChannelRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LiveChannel &c = channelAt(index.row());
    switch (role) {
    case StreamIdRole:
        return c.streamId.toString();
    case NameRole:
    case Qt::DisplayRole:
        return c.name.toString();
    case NumRole:
        return c.num.toString();
    case StreamIconRole:
        return c.streamIcon.toString();
    case FavoriteRole:
        return m_favorites.contains(c.streamId);
    case CurrentRole:
        return m_current && c.streamId == *m_current;
    default:
        return {};
    }
}

QHash<int, QByteArray> LiveChannelRowsModel::roleNames() const
{
    return {
        {StreamIdRole, "streamId"}, {NameRole, "name"},         {NumRole, "num"},
        {StreamIconRole, "streamIcon"}, {FavoriteRole, "favorite"}, {CurrentRole, "current"},
    };
}
