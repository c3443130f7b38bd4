/*
 * Serves the cards of the catalogue grid and the entries of its sidebar to their views. The grid's
 * model keeps no item data: data() maps the view's row through sourceRow() to a position in one of
 * the catalogue service's three lists and reads the record there at each call. Those positions fit
 * only the list they were worked out for, so a new source starts with no rows. The sidebar's model
 * owns its entries and swaps them as a whole.
 */
#include "catalogitemlistmodel.h"

#include "catalogservice.h"

CatalogItemListModel::CatalogItemListModel(CatalogService *model, CatalogKind kind, QObject *parent)
    : RowIndexModel(parent)
    , m_model(model)
    , m_kind(kind)
{
}

// Leaves the grid empty: the caller has to supply rows for the new list afterwards, as
// CatalogViewModel does through update().
void CatalogItemListModel::setSource(CatalogService *model, CatalogKind kind)
{
    m_model = model;
    m_kind = kind;
    resetRows({});
}

namespace {

// Null when the row lies outside the list, so a position left over from a longer list gives a
// blank cell. The pointer goes into the list itself and must not outlive the call that asked for
// it.
template <typename T>
const T *recordAt(const QList<T> &list, int row)
{
    return row >= 0 && row < list.size() ? &list.at(row) : nullptr;
}

} // namespace

QVariant CatalogItemListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !m_model)
        return {};
    // With the shown rows {4, 9}, view row 1 reads item 9 of the list.
    const int row = sourceRow(index.row());
    switch (m_kind) {
    case CatalogKind::live:
        if (const LiveChannel *c = recordAt(m_model->live(), row)) {
            switch (role) {
            case TitleRole: return c->name.toString();
            case ImageRole: return c->streamIcon.toString();
            case SubtitleRole: return c->num.toString();
            case ItemIdRole: return c->streamId.toString();
            }
        }
        break;
    case CatalogKind::movies:
        if (const VodItem *m = recordAt(m_model->movies(), row)) {
            switch (role) {
            case TitleRole: return m->name.toString();
            case ImageRole: return m->streamIcon.toString();
            case SubtitleRole: return m->rating.toString();
            case ItemIdRole: return m->streamId.toString();
            }
        }
        break;
    case CatalogKind::series:
        if (const SeriesItem *s = recordAt(m_model->series(), row)) {
            switch (role) {
            case TitleRole: return s->name.toString();
            case ImageRole: return s->cover.toString();
            case SubtitleRole: return s->rating.toString();
            case ItemIdRole: return s->seriesId.toString();
            }
        }
        break;
    }
    return {};
}

QHash<int, QByteArray> CatalogItemListModel::roleNames() const
{
    return {{TitleRole, "title"}, {ImageRole, "image"}, {SubtitleRole, "subtitle"}, {ItemIdRole, "itemId"}};
}

void CatalogFilterListModel::setEntries(QList<Entry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int CatalogFilterListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant CatalogFilterListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // checkIndex() has already held the row against rowCount(), so at() stays in range.
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case EntryIdRole: return entry.id;
    case TitleKeyRole: return entry.titleKey;
    case TitleRole: return entry.title;
    }
    return {};
}

QHash<int, QByteArray> CatalogFilterListModel::roleNames() const
{
    return {{EntryIdRole, "entryId"}, {TitleKeyRole, "titleKey"}, {TitleRole, "title"}};
}
