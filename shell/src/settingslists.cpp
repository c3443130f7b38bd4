/*
 * Serves three flat lists to the views of the settings screen: tiles, languages and contact rows.
 * The tile and contact models hold value lists that are handed in whole and replaced under a model
 * reset. The language model takes its codes once, when it is made, and afterwards only moves the
 * selected mark, announcing just the rows it touches. In all three, data() turns a row and a role
 * into one field, and roleNames() gives QML the names for those roles.
 */
#include "settingslists.h"

#include "localization.h"

// ---- tiles --------------------------------------------------------------------

int SettingsTileListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a view asks for the children of a row; a flat list must answer 0 there.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SettingsTileListModel::data(const QModelIndex &index, int role) const
{
    // Refuses an invalid index, a row past the end or an index of another model, so at() below
    // gets a row that exists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SettingsRules::Tile &tile = m_rows.at(index.row());
    switch (role) {
    case SectionRole:
        return tile.section;
    case TitleKeyRole:
        return tile.titleKey;
    case SymbolRole:
        return tile.symbol;
    default:
        return {};
    }
}

QHash<int, QByteArray> SettingsTileListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{
        {SectionRole, "section"}, {TitleKeyRole, "titleKey"}, {SymbolRole, "symbol"}};
    return names;
}

void SettingsTileListModel::setTiles(const QList<SettingsRules::Tile> &tiles)
{
    // A reset makes views rebuild their delegates, so an equal list ends here without one.
    if (tiles == m_rows)
        return;
    beginResetModel();
    m_rows = tiles;
    endResetModel();
}

// ---- languages ------------------------------------------------------------------

SettingsLanguageListModel::SettingsLanguageListModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_codes(Localization::supportedLanguages())
{
}

int SettingsLanguageListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_codes.size());
}

QVariant SettingsLanguageListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QString &code = m_codes.at(index.row());
    switch (role) {
    case CodeRole:
        return code;
    case NameRole:
        return languageName(code);
    case SelectedRole:
        // Worked out on each read from m_selected, so no row stores a mark that could disagree
        // with it.
        return code == m_selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> SettingsLanguageListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{CodeRole, "code"}, {NameRole, "name"}, {SelectedRole, "selected"}};
    return names;
}

void SettingsLanguageListModel::setSelected(const QString &code)
{
    if (code == m_selected)
        return;
    // indexOf() gives -1 for a code outside the list. Going from the code in row 2 to an unlisted
    // one gives before = 2 and after = -1, so only row 2 is announced and no row stays marked.
    const qsizetype before = m_codes.indexOf(m_selected);
    const qsizetype after = m_codes.indexOf(code);
    // Changed ahead of the signals, because views answer dataChanged by calling data(), which
    // compares with m_selected.
    m_selected = code;
    for (const qsizetype row : {before, after}) {
        if (row >= 0)
            emit dataChanged(index(int(row)), index(int(row)), {SelectedRole});
    }
}

// ---- contact rows -----------------------------------------------------------------

int SettingsContactListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SettingsContactListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SettingsRules::ContactRow &row = m_rows.at(index.row());
    switch (role) {
    case KindRole:
        // Passed as a plain number, which QML can compare with the ContactKind values.
        return int(row.kind);
    case LabelKeyRole:
        return row.labelKey;
    case ValueRole:
        return row.value;
    default:
        return {};
    }
}

QHash<int, QByteArray> SettingsContactListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{KindRole, "kind"}, {LabelKeyRole, "labelKey"}, {ValueRole, "value"}};
    return names;
}

void SettingsContactListModel::setRows(const QList<SettingsRules::ContactRow> &rows)
{
    // Kind, label key, value and order all count in this comparison; a single changed text resets
    // the whole list.
    if (rows == m_rows)
        return;
    beginResetModel();
    m_rows = rows;
    endResetModel();
}
