#pragma once

#include "models.h"

#include <QAbstractListModel>
#include <QList>

// A read-only list model over one catalogue list as it is stored: the rows are
// the records themselves (an implicitly shared QList), so views never copy them
// and no row becomes a QObject. Roles are the records' field names.
class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
    // Number of rows, for views that only need the size.
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int count() const { return rowCount(); }

signals:
    void countChanged();
};

template <typename T>
class RecordRows final : public RecordListModel
{
public:
    using RecordListModel::RecordListModel;

    [[nodiscard]] const QList<T> &rows() const { return m_rows; }

    // Replaces every row. A large old list is freed on a worker thread: releasing
    // a few hundred thousand records costs the main thread tens of milliseconds.
    void setRows(QList<T> rows);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<T> m_rows;
};

using CategoryListModel = RecordRows<Category>;
using LiveChannelListModel = RecordRows<LiveChannel>;
using VodListModel = RecordRows<VodItem>;
using SeriesListModel = RecordRows<SeriesItem>;

extern template class RecordRows<Category>;
extern template class RecordRows<LiveChannel>;
extern template class RecordRows<VodItem>;
extern template class RecordRows<SeriesItem>;

namespace Catalog {
// Hands a list to a worker thread to be freed there (the main thread only drops
// its reference). Small lists are freed at once.
template <typename T>
void releaseElsewhere(QList<T> &&list);
}
