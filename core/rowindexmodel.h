#pragma once

#include <QAbstractListModel>
#include <QList>

// A list model over a vector of row numbers into a list it does not own (one of
// the catalogue service's lists): a filtered view without copies of the records.
// Subclasses read the records in data(). Main thread only.
class RowIndexModel : public QAbstractListModel
{
    Q_OBJECT
    // Number of rows shown.
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] const QList<int> &rows() const { return m_rows; }
    // The source row shown at a row of this model; -1 out of range.
    [[nodiscard]] int sourceRow(int row) const { return row >= 0 && row < m_rows.size() ? m_rows.at(row) : -1; }

    // Shows other rows of the same source list, signalling only what changed:
    // when old and new rows both ascend, the removed and inserted runs (or one
    // reset when there are too many runs for views to follow cheaply); otherwise
    // the changed middle between a common head and tail.
    void showRows(QList<int> rows);
    // The source list was replaced: every row may mean another record.
    void resetRows(QList<int> rows);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    // More changed runs than this make one reset.
    static constexpr int maxRuns = 256;

signals:
    void countChanged();

private:
    void replaceMiddle(QList<int> rows);
    void applyRuns(QList<int> rows);

    QList<int> m_rows;
};
