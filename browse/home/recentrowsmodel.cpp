/*
 * Holds the newest movies or series as uniform rows for a list view. Both setters convert their
 * items to the same Row and hand them to replace, which resets the model only on a difference.
 * Each row carries a ready Destination, so a press needs no second lookup in the catalogue.
 */
#include "recentrowsmodel.h"

void RecentRowsModel::setMovies(const QList<VodItem> &movies)
{
    QList<Row> rows;
    rows.reserve(movies.size());
    for (const VodItem &movie : movies)
        rows.append(Row{movie.streamId, movie.name, movie.streamIcon, Destination(movie)});
    replace(std::move(rows));
}

void RecentRowsModel::setSeries(const QList<SeriesItem> &series)
{
    QList<Row> rows;
    rows.reserve(series.size());
    for (const SeriesItem &show : series)
        rows.append(Row{show.seriesId, show.name, show.cover, Destination(show)});
    replace(std::move(rows));
}

void RecentRowsModel::replace(QList<Row> rows)
{
    // The lists reload as a whole; an unchanged row set keeps the views' delegates.
    if (rows == m_rows)
        return;
    beginResetModel();
    // The swap must stay between the begin and end calls, so that views drop their old indexes
    // before they read the new rows.
    m_rows = std::move(rows);
    endResetModel();
}

Destination RecentRowsModel::destinationAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row).destination;
}

int RecentRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RecentRowsModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid, foreign and out-of-range indexes, which keeps the at() below within the
    // list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case KeyRole:
        return row.key;
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case ImageRole:
        return row.image;
    }
    return {};
}

QHash<int, QByteArray> RecentRowsModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{KeyRole, "key"}, {TitleRole, "title"}, {ImageRole, "image"}};
    return names;
}
