/*
 * Replaces the list of source rows behind the model and tells attached views what changed.
 * showRows compares the old and new lists and hands them to applyRuns or replaceMiddle, which
 * touch m_rows only between matching begin and end calls; resetRows skips the comparison. Both
 * entry points note the old size first and emit countChanged last, once the views have caught up.
 */
#include "rowindexmodel.h"

#include <algorithm>
#include <utility>

void RowIndexModel::resetRows(QList<int> rows)
{
    const qsizetype before = m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (before != m_rows.size())
        emit countChanged();
}

// Equal lists signal nothing, so a caller whose records changed under the same row numbers needs
// resetRows.
void RowIndexModel::showRows(QList<int> rows)
{
    if (rows == m_rows)
        return;
    const qsizetype before = m_rows.size();
    if (std::is_sorted(m_rows.cbegin(), m_rows.cend()) && std::is_sorted(rows.cbegin(), rows.cend()))
        applyRuns(std::move(rows));
    else
        replaceMiddle(std::move(rows));
    if (before != m_rows.size())
        emit countChanged();
}

// From 5 1 2 7 to 5 3 7 the common head and tail are one row each: rows 1 to 2 are removed, then
// row 1 is inserted.
void RowIndexModel::replaceMiddle(QList<int> rows)
{
    qsizetype head = 0;
    while (head < m_rows.size() && head < rows.size() && m_rows.at(head) == rows.at(head))
        ++head;
    // Stops short of the head, or 4 4 shortened to 4 would count one row twice.
    qsizetype tail = 0;
    while (tail < m_rows.size() - head && tail < rows.size() - head
           && m_rows.at(m_rows.size() - 1 - tail) == rows.at(rows.size() - 1 - tail))
        ++tail;
    const qsizetype oldMiddle = m_rows.size() - head - tail;
    const qsizetype newMiddle = rows.size() - head - tail;
    if (oldMiddle > 0) {
        beginRemoveRows({}, int(head), int(head + oldMiddle - 1));
        m_rows.remove(head, oldMiddle);
        endRemoveRows();
    }
    if (newMiddle > 0) {
        beginInsertRows({}, int(head), int(head + newMiddle - 1));
        m_rows = std::move(rows);
        endInsertRows();
    }
}

// From 1 2 5 9 to 2 3 9 the removed runs are old positions 0 and 2, the inserted run is new
// position 1.
void RowIndexModel::applyRuns(QList<int> rows)
{
    // Merge the two ascending lists: runs of old rows missing from the new list
    // (positions in the old list) and runs of new rows missing from the old one
    // (positions in the new list).
    struct Run
    {
        int first;
        int last;
    };
    QList<Run> removed;
    QList<Run> inserted;
    const auto addTo = [](QList<Run> &runs, int at) {
        if (!runs.isEmpty() && runs.last().last == at - 1)
            runs.last().last = at;
        else
            runs.append({at, at});
    };
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < m_rows.size() || j < rows.size()) {
        if (j == rows.size() || (i < m_rows.size() && m_rows.at(i) < rows.at(j))) {
            addTo(removed, int(i++));
        } else if (i == m_rows.size() || rows.at(j) < m_rows.at(i)) {
            addTo(inserted, int(j++));
        } else {
            ++i;
            ++j;
        }
        if (removed.size() + inserted.size() > maxRuns) {
            beginResetModel();
            m_rows = std::move(rows);
            endResetModel();
            return;
        }
    }
    // Removals from the back keep the positions of the earlier runs valid;
    // insertions from the front land where the new list has them.
    for (auto run = removed.crbegin(); run != removed.crend(); ++run) {
        beginRemoveRows({}, run->first, run->last);
        m_rows.remove(run->first, run->last - run->first + 1);
        endRemoveRows();
    }
    for (const Run &run : std::as_const(inserted)) {
        beginInsertRows({}, run.first, run.last);
        // The zeros only make room; they are overwritten before endInsertRows lets views read the
        // rows.
        m_rows.insert(run.first, run.last - run.first + 1, 0);
        std::copy(rows.cbegin() + run.first, rows.cbegin() + run.last + 1, m_rows.begin() + run.first);
        endInsertRows();
    }
}
