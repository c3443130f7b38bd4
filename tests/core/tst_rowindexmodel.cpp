/*
 * Checks that a model over a vector of source rows reports the smallest useful set of changes to
 * its views. Rows logs the removal, insertion and reset signals as short texts; showRows() sets a
 * start state, clears the log, applies the new rows and compares the log with the expected one.
 * The result itself is compared as well, so a correct log over wrong contents fails too.
 */
#include "rowindexmodel.h"

#include <QAbstractItemModelTester>
#include <QTest>

namespace {

// Shows its source rows as numbers; records what views were told.
class Rows : public RowIndexModel
{
public:
    // A removal of rows 1 to 2 is logged as "-1..2", an insertion as "+1..2"; both ends are
    // inclusive.
    Rows()
    {
        connect(this, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int first, int last) { log.append(QStringLiteral("-%1..%2").arg(first).arg(last)); });
        connect(this, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { log.append(QStringLiteral("+%1..%2").arg(first).arg(last)); });
        connect(this, &QAbstractItemModel::modelReset, this, [this] { log.append(QStringLiteral("reset")); });
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || role != Qt::DisplayRole)
            return {};
        return sourceRow(index.row());
    }
    QStringList log;
};

// Half open: `to` itself is not included.
QList<int> range(int from, int to)
{
    QList<int> out;
    for (int i = from; i < to; ++i)
        out.append(i);
    return out;
}

} // namespace

// The filtered row vector tells views only what changed.
class TestRowIndexModel : public QObject
{
    Q_OBJECT

private slots:
    void showRows_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<QStringList>("told");

        QTest::newRow("same rows") << QList<int>{1, 5, 9} << QList<int>{1, 5, 9} << QStringList{};
        // Removals go from back to front, so the positions still to come stay valid: 8 leaves
        // position 4 first, then 2 and 3 leave positions 1 to 2.
        QTest::newRow("narrowed") << QList<int>{1, 2, 3, 7, 8, 9} << QList<int>{1, 7, 9}
                                  << QStringList{"-4..4", "-1..2"};
        // Insertions go from front to back, so each position is already the final one: 12 lands at
        // 6.
        QTest::newRow("widened") << QList<int>{1, 7, 9} << QList<int>{0, 1, 2, 3, 7, 9, 12}
                                 << QStringList{"+0..0", "+2..3", "+6..6"};
        QTest::newRow("one removed") << QList<int>{4, 10, 11} << QList<int>{4, 11} << QStringList{"-1..1"};
        QTest::newRow("one back") << QList<int>{4, 11} << QList<int>{4, 10, 11} << QStringList{"+1..1"};
        QTest::newRow("swapped part") << QList<int>{1, 2, 3} << QList<int>{1, 4, 5}
                                      << QStringList{"-1..2", "+1..2"};
        QTest::newRow("from empty") << QList<int>{} << QList<int>{3, 4} << QStringList{"+0..1"};
        QTest::newRow("to empty") << QList<int>{3, 4} << QList<int>{} << QStringList{"-0..1"};
        // Without ascending order only the common head and tail are kept. 9 and 4 stay, and the
        // middle is replaced as one block.
        QTest::newRow("unordered middle") << QList<int>{9, 2, 7, 4} << QList<int>{9, 3, 4}
                                          << QStringList{"-1..2", "+1..1"};
        QTest::newRow("unordered, new head") << QList<int>{9, 2} << QList<int>{5, 9, 2} << QStringList{"+0..0"};
        // Every other row of 1000 gone: 500 runs, more than views follow cheaply.
        QList<int> even;
        for (int i = 0; i < 1000; i += 2)
            even.append(i);
        QTest::newRow("too many runs") << range(0, 1000) << even << QStringList{"reset"};
    }

    void showRows()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        QFETCH(QStringList, told);
        Rows model;
        // Qt's tester watches the signals too and fails the test if the model breaks the rules for
        // them.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.resetRows(before);
        // Drops the reset caused by the start state.
        model.log.clear();
        model.showRows(after);
        QCOMPARE(model.log, told);
        QCOMPARE(model.rows(), after);
        QCOMPARE(model.count(), after.size());
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE(model.data(model.index(i), Qt::DisplayRole).toInt(), after.at(i));
    }

    // The count goes 0, 2, 2, 1, so it changes twice; replacing 2 by 3 changes a row but not the
    // count. A position past the end gives -1.
    void countFollows()
    {
        Rows model;
        int changes = 0;
        connect(&model, &RowIndexModel::countChanged, this, [&] { ++changes; });
        model.showRows({1, 2});
        model.showRows({1, 3});
        model.resetRows({5});
        QCOMPARE(changes, 2);
        QCOMPARE(model.sourceRow(0), 5);
        QCOMPARE(model.sourceRow(1), -1);
    }
};

QTEST_GUILESS_MAIN(TestRowIndexModel)
#include "tst_rowindexmodel.moc"
