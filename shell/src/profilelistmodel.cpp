/*
 * Presents a list of saved profiles to QML as a flat model. setProfiles swaps the whole list
 * within a model reset, and refreshTexts announces new server names, which data works out on each
 * request rather than storing them.
 */
#include "profilelistmodel.h"

#include "localization.h"
#include "userfacingtext.h"

int ProfileListModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children; a flat model must report 0 below a valid parent.
    return parent.isValid() ? 0 : int(m_profiles.size());
}

QVariant ProfileListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SavedProfile &profile = m_profiles.at(index.row());
    switch (role) {
    case ProfileIdRole:
        return profile.id;
    case NameRole:
    case Qt::DisplayRole:
        return profile.name;
    case ServerNameRole:
        return userFacingText(profile.hostName, localized(QStringLiteral("server")));
    default:
        return {};
    }
}

QHash<int, QByteArray> ProfileListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{
        {ProfileIdRole, "profileId"},
        {NameRole, "name"},
        {ServerNameRole, "serverName"},
    };
    return names;
}

void ProfileListModel::setProfiles(const QList<SavedProfile> &profiles)
{
    beginResetModel();
    m_profiles = profiles;
    endResetModel();
}

void ProfileListModel::refreshTexts()
{
    // An empty list has no last row: the range would end at row -1.
    if (m_profiles.isEmpty())
        return;
    emit dataChanged(index(0), index(int(m_profiles.size()) - 1), {ServerNameRole});
}
