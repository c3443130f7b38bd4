/*
 * Checks that CompactText gives back the text it was made from, compares by content and can serve
 * as a key in a QSet. The tables gather around seven and eight UTF-8 bytes, where storage is
 * expected to change from inline to a shared block, so the same checks run on both kinds.
 */
#include "compacttext.h"

#include <QSet>
#include <QTest>

// The texts of catalogue records: short ones live inside the word, longer ones in a
// shared block, and both must read back exactly as given.
class TestCompactText : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("utf8Bytes");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("one byte") << QStringLiteral("7") << 1;
        QTest::newRow("seven bytes") << QStringLiteral("1234567") << 7;
        QTest::newRow("eight bytes") << QStringLiteral("12345678") << 8;
        // The limit counts UTF-8 bytes, not characters: "ß" takes two, so these six letters make
        // seven bytes and one more letter makes eight.
        QTest::newRow("sharp s at the edge") << QStringLiteral("Straße") << 7;
        QTest::newRow("sharp s past it") << QStringLiteral("Straßen") << 8;
        QTest::newRow("two CJK") << QStringLiteral("星星") << 6;
        QTest::newRow("three CJK") << QStringLiteral("星星星") << 9;
        QTest::newRow("emoji pair") << QStringLiteral("🎬🎬") << 8;
        QTest::newRow("emoji inline") << QStringLiteral("a🎬b") << 6;
        QTest::newRow("long") << QStringLiteral("http://img.example.com/0001234/a.jpg") << 36;
    }

    void roundTrip()
    {
        QFETCH(QString, text);
        QFETCH(int, utf8Bytes);
        const CompactText compact(text);
        QCOMPARE(compact.toString(), text);
        QCOMPARE(int(compact.utf8().size()), utf8Bytes);
        QCOMPARE(compact.isEmpty(), text.isEmpty());
        QVERIFY(compact == text);
        QVERIFY(text == compact);
        // toStdString gives UTF-8, so this builds the same text by the second way in and expects
        // it to equal the first.
        QVERIFY(compact == CompactText::fromUtf8(text.toStdString()));

        // Copies outlive the original; a moved-from text is empty.
        auto *original = new CompactText(text);
        // The copy and the moved text must both still read correctly after the original is
        // deleted, which for a long text means that its block lives as long as one holder is left.
        CompactText copy = *original;
        CompactText moved(std::move(*original));
        delete original;
        QCOMPARE(copy.toString(), text);
        QCOMPARE(moved.toString(), text);
        // Now both share one text, and overwriting one of them must not release or change what the
        // other still reads.
        copy = moved;
        moved = CompactText();
        QCOMPARE(copy.toString(), text);
        QVERIFY(moved.isEmpty());
    }

    void differentTextsDiffer_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("inline, one byte apart") << QStringLiteral("1234567") << QStringLiteral("1234568");
        QTest::newRow("prefix") << QStringLiteral("123456") << QStringLiteral("1234567");
        // The first seven bytes are equal, so only the length and the kind of storage differ.
        QTest::newRow("inline and block") << QStringLiteral("1234567") << QStringLiteral("12345678");
        QTest::newRow("blocks") << QStringLiteral("abcdefghij") << QStringLiteral("abcdefghik");
        QTest::newRow("case") << QStringLiteral("Live") << QStringLiteral("live");
        QTest::newRow("empty") << QString() << QStringLiteral("0");
    }

    void differentTextsDiffer()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QVERIFY(!(CompactText(a) == CompactText(b)));
        // Comparing with a QString goes through a different operand type, so it is checked
        // separately, and with each text in turn on the compact side.
        QVERIFY(!(CompactText(a) == b));
        QVERIFY(!(CompactText(b) == a));
    }

    void hashFollowsEquality()
    {
        QSet<CompactText> set;
        for (const char *text : {"mp4", "mkv", "category-0001", "category-0001", "mp4", ""})
            set.insert(CompactText::fromUtf8(text));
        // Six inserts leave four entries, as "mp4" and "category-0001" come twice. The latter has
        // 13 bytes, so its two objects are built separately and must hash by content, not by the
        // address of a block.
        QCOMPARE(set.size(), 4);
        QVERIFY(set.contains(CompactText(QStringLiteral("category-0001"))));
        QVERIFY(!set.contains(CompactText(QStringLiteral("category-0002"))));
    }
};

QTEST_GUILESS_MAIN(TestCompactText)
#include "tst_compacttext.moc"
