/*
 * Serves a list of matches to QML by role name; the list is only ever swapped whole, inside a
 * model reset, so attached views read their rows afresh.
 */
#include "sportmatchlistmodel.h"

int SportMatchListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SportMatchListModel::data(const QModelIndex &index, int role) const
{
    // An index past the last row yields an empty value, which keeps at() within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SportMatch &match = m_rows.at(index.row());
    switch (role) {
    case IdRole: return match.id;
    case HomeRole: return match.home;
    case AwayRole: return match.away;
    case LeagueRole: return match.league;
    case TimeRole: return match.time;
    case BroadcasterRole: return match.broadcaster;
    case LiveRole: return match.live;
    default: return {};
    }
}

QHash<int, QByteArray> SportMatchListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{
        {IdRole, "matchId"},   {HomeRole, "home"},           {AwayRole, "away"}, {LeagueRole, "league"},
        {TimeRole, "time"},    {BroadcasterRole, "broadcaster"}, {LiveRole, "live"},
    };
    return names;
}

void SportMatchListModel::setRows(QList<SportMatch> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}
