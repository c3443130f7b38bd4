/*
 * Serves catalogue records to views, one row per record and one role per field. A constant field
 * table for each record type fixes both sides: roleNames numbers its entries from firstRole, and
 * data turns a role back into an entry and calls its reader on the row's record. setRows swaps the
 * whole list inside a model reset and gives up the old one afterwards. A further record type needs
 * a field table, a FieldTable specialization and the instantiations below.
 */
#include "recordlistmodel.h"

#include <QThreadPool>

#include <utility>

namespace {

// One role per field: its name as QML reads it and how to read it from a record.
template <typename T>
struct Field
{
    // The readers are lambdas without captures, so they convert to plain function pointers.
    const char *name;
    QVariant (*read)(const T &);
};

// The role name is the member's own spelling, so renaming a member also renames the role that
// views use.
#define ZLV_TEXT(Type, member) Field<Type>{#member, [](const Type &r) { return QVariant(r.member); }}

const Field<Category> categoryFields[] = {
    ZLV_TEXT(Category, categoryId),
    ZLV_TEXT(Category, categoryName),
};

const Field<LiveChannel> liveFields[] = {
    ZLV_TEXT(LiveChannel, streamId),   ZLV_TEXT(LiveChannel, name),      ZLV_TEXT(LiveChannel, streamIcon),
    ZLV_TEXT(LiveChannel, categoryId), ZLV_TEXT(LiveChannel, num),       ZLV_TEXT(LiveChannel, streamType),
    ZLV_TEXT(LiveChannel, directUrl),  ZLV_TEXT(LiveChannel, containerExtension),
};

const Field<VodItem> vodFields[] = {
    ZLV_TEXT(VodItem, streamId), ZLV_TEXT(VodItem, name),        ZLV_TEXT(VodItem, streamIcon),
    ZLV_TEXT(VodItem, categoryId), ZLV_TEXT(VodItem, containerExtension), ZLV_TEXT(VodItem, plot),
    ZLV_TEXT(VodItem, rating),   ZLV_TEXT(VodItem, releasedate), ZLV_TEXT(VodItem, directUrl),
    ZLV_TEXT(VodItem, added),    ZLV_TEXT(VodItem, num),
};

const Field<SeriesItem> seriesFields[] = {
    ZLV_TEXT(SeriesItem, seriesId), ZLV_TEXT(SeriesItem, name),   ZLV_TEXT(SeriesItem, cover),
    ZLV_TEXT(SeriesItem, categoryId), ZLV_TEXT(SeriesItem, plot), ZLV_TEXT(SeriesItem, rating),
    ZLV_TEXT(SeriesItem, added),
    Field<SeriesItem>{"lastModified", [](const SeriesItem &r) { return QVariant(r.lastModified); }},
    Field<SeriesItem>{"lastModifiedPresent", [](const SeriesItem &r) { return QVariant(r.lastModifiedPresent); }},
    ZLV_TEXT(SeriesItem, num),
};

#undef ZLV_TEXT

// Finds the field table from the record type. The tables are bound by reference, which keeps the
// array type and so its length for std::size.
template <typename T>
struct FieldTable;
template <>
struct FieldTable<Category>
{
    static constexpr const auto &fields = categoryFields;
};
template <>
struct FieldTable<LiveChannel>
{
    static constexpr const auto &fields = liveFields;
};
template <>
struct FieldTable<VodItem>
{
    static constexpr const auto &fields = vodFields;
};
template <>
struct FieldTable<SeriesItem>
{
    static constexpr const auto &fields = seriesFields;
};

// Qt::UserRole is 256, so the first field has role 257, clear of the roles Qt defines itself.
constexpr int firstRole = Qt::UserRole + 1;

} // namespace

namespace Catalog {

template <typename T>
void releaseElsewhere(QList<T> &&list)
{
    // 2047 records are still freed right here; from 2048 on the thread pool is used.
    if (list.size() < 2048) {
        list = QList<T>();
        return;
    }
    QList<T> doomed = std::exchange(list, QList<T>());
    QThreadPool::globalInstance()->start([doomed]() mutable { doomed = QList<T>(); });
}

// The template's body is in this source file alone, so each type other files use must be
// instantiated here.
template void releaseElsewhere(QList<Category> &&);
template void releaseElsewhere(QList<LiveChannel> &&);
template void releaseElsewhere(QList<VodItem> &&);
template void releaseElsewhere(QList<SeriesItem> &&);

} // namespace Catalog

template <typename T>
void RecordRows<T>::setRows(QList<T> rows)
{
    // Taken before the swap, to compare afterwards: replacing 500 rows by 500 others resets the
    // model but does not emit countChanged.
    const qsizetype before = m_rows.size();
    beginResetModel();
    // The swap must lie between the begin and end calls, so that views drop their indexes first
    // and read the new rows after.
    QList<T> old = std::exchange(m_rows, std::move(rows));
    endResetModel();
    Catalog::releaseElsewhere(std::move(old));
    if (before != m_rows.size())
        emit countChanged();
}

template <typename T>
QVariant RecordRows<T>::data(const QModelIndex &index, int role) const
{
    // Refuses an index that is invalid, out of range or of another model, so at() below gets an
    // existing row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto &fields = FieldTable<T>::fields;
    // For example, role 258 gives entry 1, while Qt::DisplayRole (0) gives -257 and so an empty
    // value.
    const int at = role - firstRole;
    if (at < 0 || at >= int(std::size(fields)))
        return {};
    return fields[at].read(m_rows.at(index.row()));
}

template <typename T>
QHash<int, QByteArray> RecordRows<T>::roleNames() const
{
    // Built once for each record type, at the first call. It must count in the same order as
    // data() does.
    static const QHash<int, QByteArray> names = [] {
        QHash<int, QByteArray> table;
        int role = firstRole;
        for (const auto &field : FieldTable<T>::fields)
            table.insert(role++, QByteArray(field.name));
        return table;
    }();
    return names;
}

template class RecordRows<Category>;
template class RecordRows<LiveChannel>;
template class RecordRows<VodItem>;
template class RecordRows<SeriesItem>;
