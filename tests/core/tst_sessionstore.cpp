/*
 * Checks the SessionStore settings against a sandboxed preferences file, covering what is kept,
 * what is dropped and what unusable values read as. The simpler tests plant a value through
 * prefs() or a setter and read it back through SessionStore. The damage tests replace the whole
 * file with one that holds some unreadable entries, check that the rest reads, save once, and then
 * inspect both the new file and the ".unreadable" copy. The preferences are shared, so init()
 * clears them before each test. Passwords go through CredentialStore, and flush() has to finish
 * their writes before a test relies on them.
 */
#include "credentialstore.h"
#include "preferences.h"
#include "sessionstore.h"
#include "storagesandbox.h"
#include "storedrecords.h"
#include "testrecords.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <limits>

namespace Keys = SessionStore::Keys;

namespace {
// Infinity passes a plain lower bound such as 300 seconds and NaN fails every ordering comparison,
// so a range check alone does not catch both. JSON has no number for either.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The store that SessionStore itself uses, which lets a test plant raw values and look at the
// stored form.
Preferences::Store &prefs()
{
    return Preferences::store();
}

// Seconds since the epoch with a fraction, the unit of lastOk and of the parental unlock time.
double now()
{
    return QDateTime::currentMSecsSinceEpoch() / 1000.0;
}

// A preferences file holding `records` (JSON text) as the data under `key`,
// and `marker` as the language, to tell which file the store read.
QByteArray fileWithRecords(const QString &key, const QByteArray &records, const QString &marker)
{
    // The file wraps a value in an object that names its kind, "data" for bytes and "text" for a
    // string. The records are therefore JSON inside a JSON string.
    const QJsonObject root{{key, QJsonObject{{QStringLiteral("data"), QString::fromUtf8(records)}}},
                           {Keys::lang, QJsonObject{{QStringLiteral("text"), marker}}}};
    return QJsonDocument(root).toJson();
}

// The ids of the list under the key as the file now holds it, read as plain
// JSON by a second store (what the next start reads).
QStringList storedIds(const QString &key)
{
    // Pending changes have to reach the file before a second reader can see them.
    prefs().sync();
    QSettings reread(prefs().fileName(), Preferences::format());
    QStringList ids;
    // An element that is no record, or has no id, still yields an entry, so leftovers of damaged
    // data show up in the comparison and are not skipped.
    for (const QJsonValue &element : QJsonDocument::fromJson(reread.value(key).toByteArray()).array())
        ids.append(element.toObject().value(QLatin1String("id")).toString(QStringLiteral("(not a record)")));
    return ids;
}

QByteArray fileContent(const QString &path)
{
    QFile file(path);
    // A missing file gives a text that no expected content equals, so the failure message says
    // what happened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// 50 records, newest first, where the 4th and the 31st are replaced by the given
// texts when these are not empty; `readable` gets the ids of the others.
QByteArray fiftyRecords(const QString &form, const QByteArray &fourth, const QByteArray &thirtyFirst,
                        QStringList &readable, const QString &idForm)
{
    QByteArrayList elements;
    for (int i = 1; i <= 50; ++i) {
        // An empty replacement means that the record stays sound and is built like the others.
        const QByteArray given = i == 4 ? fourth : i == 31 ? thirtyFirst : QByteArray();
        if (!given.isEmpty()) {
            elements.append(given);
            continue;
        }
        // %1 is the number and %2 the time, which falls as the number rises: record 1 gets
        // 1765000099 and record 50 gets 1765000050, so the list is newest first.
        elements.append(form.arg(i).arg(1765000100 - i).toUtf8());
        readable.append(idForm.arg(i));
    }
    return '[' + elements.join(',') + ']';
}

// Takes the display name before the password, while TestRecords::session takes the password third.
XtreamSession session(const QString &server, const QString &user, const QString &display, const QString &pw)
{
    XtreamSession s = TestRecords::session(server, user, pw);
    s.displayName = display;
    return s;
}
}

// Qt Test pairs a slot with the function of the same name plus _data, which fills its table;
// renaming one means renaming the other.
class TestSessionStore : public QObject
{
    Q_OBJECT
private slots:
    // Has to come before the first use of prefs(), since init() empties whatever store that
    // reaches.
    void initTestCase() { StorageSandbox::enter(); }
    void init() { prefs().clear(); }

    void resumeThreshold_data();
    void resumeThreshold();
    void nonFiniteProgressChangesNothing();
    void unencodableMapIsNotStoredButAnnounced();
    void progressReadsEarlierDictionaryForm();
    void progressOfWrongShapeReadsEmpty_data();
    void progressOfWrongShapeReadsEmpty();
    void damagedPositionsCostOnlyThemselves_data();
    void damagedPositionsCostOnlyThemselves();

    void historyKeepsNewestFirstWithoutDuplicates();
    void historyDropsOldestBeyondForty();
    void damagedHistoryEntriesCostOnlyThemselves_data();
    void damagedHistoryEntriesCostOnlyThemselves();

    void favoriteToggledTwiceIsUnchanged();
    void favoritesOfWrongKindReadEmpty();
    void strayValueKeepsTheOtherFavourites_data();
    void strayValueKeepsTheOtherFavourites();

    void upsertReplacesAndMovesToFront();
    void damagedProfilesCostOnlyThemselves_data();
    void damagedProfilesCostOnlyThemselves();

    void expiryWarningsPerAccountAndDay();
    void expiryWarningsKeepTheDaysThatRead();

    void settingsFallBackToDefaults_data();
    void settingsFallBackToDefaults();
    void hostIndexNeverConvertsUnusableNumbers_data();
    void hostIndexNeverConvertsUnusableNumbers();

    void pinHash_data();
    void pinHash();
    void parentalLockStates_data();
    void parentalLockStates();
    void disabledLockAcceptsNoPin();

    void adultCategory_data();
    void adultCategory();

    void clearAllRemovesExactlyTheAccountKeys();

    void formatDuration_data();
    void formatDuration();
};

void TestSessionStore::resumeThreshold_data()
{
    // 300 seconds is the inclusive lower bound for keeping a position. A shorter or negative one
    // is expected to read as 0, and there is no upper bound.
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("stored");
    QTest::newRow("just-below") << 299.9 << 0.0;
    QTest::newRow("threshold") << 300.0 << 300.0;
    QTest::newRow("with-fraction") << 1234.5 << 1234.5;
    QTest::newRow("negative") << -5.0 << 0.0;
    QTest::newRow("huge") << 1e300 << 1e300;
}

void TestSessionStore::resumeThreshold()
{
    QFETCH(double, seconds);
    QFETCH(double, stored);
    // Starts from a stored 900, so the rows that expect 0 prove that an old position is removed
    // and not just left alone. The spy is created afterwards and counts only the second call.
    SessionStore::setProgress(QStringLiteral("vod"), QStringLiteral("9"), 900);
    QSignalSpy spy(SessionStoreNotifier::instance(), &SessionStoreNotifier::progressChanged);
    SessionStore::setProgress(QStringLiteral("vod"), QStringLiteral("9"), seconds);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(SessionStore::progress(QStringLiteral("vod"), QStringLiteral("9")), stored);
    // An absent position also reads as 0, so the map is checked to tell a removed entry from a
    // stored zero.
    QCOMPARE(SessionStore::loadProgressMap().contains(QStringLiteral("vod:9")), stored != 0);
}

// An unusable number is ignored without a signal. This differs from a position that is too short,
// which removes the stored one and announces it.
void TestSessionStore::nonFiniteProgressChangesNothing()
{
    SessionStore::setProgress(QStringLiteral("ep"), QStringLiteral("1"), 600);
    QSignalSpy spy(SessionStoreNotifier::instance(), &SessionStoreNotifier::progressChanged);
    SessionStore::setProgress(QStringLiteral("ep"), QStringLiteral("1"), kInf);
    SessionStore::setProgress(QStringLiteral("ep"), QStringLiteral("1"), kNaN);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(SessionStore::progress(QStringLiteral("ep"), QStringLiteral("1")), 600.0);
}

void TestSessionStore::unencodableMapIsNotStoredButAnnounced()
{
    SessionStore::setProgress(QStringLiteral("vod"), QStringLiteral("1"), 400);
    QSignalSpy spy(SessionStoreNotifier::instance(), &SessionStoreNotifier::progressChanged);
    // Infinity cannot be written as JSON, so the map is refused as a whole: vod:1 keeps 400
    // although its new value 500 was fine. The signal is still sent once.
    SessionStore::saveProgressMap({{QStringLiteral("vod:1"), 500}, {QStringLiteral("vod:2"), kInf}});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(SessionStore::loadProgressMap(), (SessionStore::ProgressMap{{QStringLiteral("vod:1"), 400}}));
}

void TestSessionStore::progressReadsEarlierDictionaryForm()
{
    // Real and integer values are both taken as seconds; the text "800" is not converted and its
    // entry is left out.
    prefs().setValue(Keys::progress, QVariantMap{{QStringLiteral("vod:1"), 301.5},
                                                 {QStringLiteral("ep:2"), qlonglong(700)},
                                                 {QStringLiteral("vod:3"), QStringLiteral("800")}});
    const SessionStore::ProgressMap expected{{QStringLiteral("vod:1"), 301.5}, {QStringLiteral("ep:2"), 700}};
    QCOMPARE(SessionStore::loadProgressMap(), expected);
    // Reading leaves the stored form alone; the next save writes JSON data.
    QCOMPARE(prefs().value(Keys::progress).typeId(), int(QMetaType::QVariantMap));
    SessionStore::setProgress(QStringLiteral("vod"), QStringLiteral("4"), 350);
    QCOMPARE(prefs().value(Keys::progress).typeId(), int(QMetaType::QByteArray));
    // The two entries that read plus the new one. The text entry is gone after the save.
    QCOMPARE(SessionStore::loadProgressMap().size(), 3);
}

void TestSessionStore::progressOfWrongShapeReadsEmpty_data()
{
    // The first three rows hold bytes and fail because of their content. The last two are of the
    // wrong kind: the text would be a valid map if it were stored as bytes.
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("truncated-json") << QVariant(QByteArray(R"({"vod:1": 40)"));
    QTest::newRow("null-member") << QVariant(QByteArray(R"({"vod:1": null})"));
    QTest::newRow("array") << QVariant(QByteArray("[400]"));
    QTest::newRow("text") << QVariant(QStringLiteral(R"({"vod:1": 400})"));
    QTest::newRow("number") << QVariant(400.0);
}

void TestSessionStore::progressOfWrongShapeReadsEmpty()
{
    QFETCH(QVariant, stored);
    prefs().setValue(Keys::progress, stored);
    QVERIFY(SessionStore::loadProgressMap().isEmpty());
    QCOMPARE(SessionStore::progress(QStringLiteral("vod"), QStringLiteral("1")), 0.0);
}

// Fifty resume positions of which some do not read, in the JSON form and in
// the earlier dictionary form: the others read, the next save keeps them, and
// the file as it was is kept aside before the damaged ones are gone.
void TestSessionStore::damagedPositionsCostOnlyThemselves_data()
{
    QTest::addColumn<bool>("dictionary");
    QTest::addColumn<QJsonObject>("damaged"); // position number -> what the file holds for it
    // The text has the right digits for position 17 but is still not a number, so it must not be
    // converted.
    QTest::newRow("a text among fifty") << false << QJsonObject{{"17", "1017"}};
    QTest::newRow("a null and an object among fifty")
        << false << QJsonObject{{"17", QJsonValue::Null}, {"33", QJsonObject{{"s", 1033}}}};
    QTest::newRow("a text among fifty, earlier dictionary form")
        << true << QJsonObject{{"17", QJsonObject{{"text", "1017"}}}};
    QTest::newRow("every position reads") << false << QJsonObject();
    QTest::newRow("every position reads, earlier dictionary form") << true << QJsonObject();
}

void TestSessionStore::damagedPositionsCostOnlyThemselves()
{
    QFETCH(bool, dictionary);
    QFETCH(QJsonObject, damaged);
    QJsonObject positions;
    SessionStore::ProgressMap readable;
    for (int n = 1; n <= 50; ++n) {
        const QString key = QStringLiteral("vod:%1").arg(n);
        // Each position has its own value above the 300 second threshold, so a mixed up entry
        // would show: number 50 reads as 1050.
        const double seconds = 1000 + n;
        if (damaged.contains(QString::number(n))) {
            positions.insert(key, damaged.value(QString::number(n)));
            continue;
        }
        // In the dictionary form each number carries its kind, "real"; in the JSON form it stands
        // bare.
        positions.insert(key, dictionary ? QJsonValue(QJsonObject{{"real", seconds}}) : QJsonValue(seconds));
        readable.insert(key, seconds);
    }
    const QJsonObject stored =
        dictionary ? QJsonObject{{"map", positions}}
                   : QJsonObject{{"data", QString::fromUtf8(QJsonDocument(positions).toJson(QJsonDocument::Compact))}};
    const QString marker = QString::fromLatin1(QTest::currentDataTag());
    const QByteArray original =
        QJsonDocument(QJsonObject{{Keys::progress, stored}, {Keys::lang, QJsonObject{{"text", marker}}}}).toJson();
    QVERIFY(StorageSandbox::replaceConfigFile(original));
    // The language holds the name of the current row. Reading it back proves that the store has
    // taken up the replaced file and is not answering from what it held before.
    QCOMPARE(prefs().value(Keys::lang).toString(), marker);

    QCOMPARE(SessionStore::loadProgressMap(), readable);
    QCOMPARE(SessionStore::progress(QStringLiteral("vod"), QStringLiteral("50")), 1050.0);

    // Saving one position rewrites the whole map, and this is the moment when the damaged entries
    // leave the file.
    SessionStore::setProgress(QStringLiteral("vod"), QStringLiteral("new"), 600);
    prefs().sync();
    QSettings reread(prefs().fileName(), Preferences::format());
    SessionStore::ProgressMap next;
    // Both starting forms end up as JSON bytes after a save, so one way of reading serves all
    // rows.
    const QJsonObject written = QJsonDocument::fromJson(reread.value(Keys::progress).toByteArray()).object();
    // A value that is not a number turns into -1, which matches no expected position.
    for (auto it = written.constBegin(); it != written.constEnd(); ++it)
        next.insert(it.key(), it.value().toDouble(-1));
    readable.insert(QStringLiteral("vod:new"), 600);
    QCOMPARE(next, readable);

    const QString copy = prefs().fileName() + QStringLiteral(".unreadable");
    // A copy is made only when something was lost. The sound rows run after damaged ones, so a
    // copy left over from an earlier row would fail them.
    QCOMPARE(QFile::exists(copy), !damaged.isEmpty());
    if (!damaged.isEmpty())
        QCOMPARE(fileContent(copy), original);
}

void TestSessionStore::historyKeepsNewestFirstWithoutDuplicates()
{
    // The id joins kind and number, so vod 1 and series 1 are different entries, while the second
    // vod 1 replaces the first and moves to the front.
    SessionStore::addHistory(QStringLiteral("vod"), QStringLiteral("1"), QStringLiteral("A"), QString());
    SessionStore::addHistory(QStringLiteral("series"), QStringLiteral("1"), QStringLiteral("S"), QStringLiteral("c"));
    const double firstAt = SessionStore::recentHistory(QStringLiteral("vod")).first().at;
    // Makes the second time strictly later, which the comparison of the two times needs.
    QTest::qWait(5);
    SessionStore::addHistory(QStringLiteral("vod"), QStringLiteral("1"), QStringLiteral("A2"), QString());

    // Reads the stored list itself because recentHistory() returns one kind only and would hide
    // the order across kinds.
    const auto all = loadJSON<QList<SessionStore::HistoryItem>>(Keys::watchHistory).value();
    QCOMPARE(all.size(), 2);
    QCOMPARE(all.first().id, QStringLiteral("vod:1"));
    QCOMPARE(all.first().title, QStringLiteral("A2"));
    QVERIFY(all.first().at > firstAt);
    QCOMPARE(all.last().id, QStringLiteral("series:1"));

    const auto series = SessionStore::recentHistory(QStringLiteral("series"));
    QCOMPARE(series.size(), 1);
    QCOMPARE(series.first().cover, QStringLiteral("c"));
    QVERIFY(SessionStore::recentHistory(QStringLiteral("ep")).isEmpty());
}

void TestSessionStore::historyDropsOldestBeyondForty()
{
    // With 41 entries added, exactly the first one is dropped, leaving 41 down to 2.
    for (int i = 1; i <= 41; ++i)
        SessionStore::addHistory(QStringLiteral("vod"), QString::number(i), QString(), QString());
    const auto items = SessionStore::recentHistory(QStringLiteral("vod"));
    QCOMPARE(items.size(), 40);
    QCOMPARE(items.first().id, QStringLiteral("vod:41"));
    QCOMPARE(items.last().id, QStringLiteral("vod:2"));
}

// A history of 50 entries (an earlier version kept more than 40) of which two
// do not read: the others read in order, the next entry keeps them, and the
// file as it was is kept aside before the two are gone from the list.
void TestSessionStore::damagedHistoryEntriesCostOnlyThemselves_data()
{
    QTest::addColumn<QByteArray>("fourth"); // as stored; empty: a sound entry
    QTest::addColumn<QByteArray>("thirtyFirst");
    QTest::addColumn<int>("reads");
    QTest::newRow("a number for a title, a text for an entry")
        << QByteArray(R"({"id":"vod:4","kind":"vod","title":7,"cover":"","at":1765000096})")
        << QByteArray(R"("vod:31")") << 48;
    // An entry without its time is as unreadable as a null: no default is filled in for the
    // missing member.
    QTest::newRow("a null entry, an entry without its time")
        << QByteArray("null") << QByteArray(R"({"id":"vod:31","kind":"vod","title":"t","cover":""})") << 48;
    QTest::newRow("every entry reads") << QByteArray() << QByteArray() << 50;
}

void TestSessionStore::damagedHistoryEntriesCostOnlyThemselves()
{
    QFETCH(QByteArray, fourth);
    QFETCH(QByteArray, thirtyFirst);
    QFETCH(int, reads);
    QStringList readable;
    // In the raw string the escape for the accented letter stays as written, so the file holds it
    // in JSON form. The title check below shows that it is decoded.
    const QByteArray records =
        fiftyRecords(QStringLiteral(R"({"id":"vod:%1","kind":"vod","title":"Pel\u00edcula %1","cover":"","at":%2})"),
                     fourth, thirtyFirst, readable, QStringLiteral("vod:%1"));
    const QString marker = QString::fromLatin1(QTest::currentDataTag());
    const QByteArray original = fileWithRecords(Keys::watchHistory, records, marker);
    QVERIFY(StorageSandbox::replaceConfigFile(original));
    QCOMPARE(prefs().value(Keys::lang).toString(), marker);

    const auto history = SessionStore::recentHistory(QStringLiteral("vod"));
    // Reading does not apply the limit of 40; all 48 or 50 entries come back until the next one is
    // added.
    QCOMPARE(history.size(), reads);
    QStringList ids;
    for (const auto &item : history)
        ids.append(item.id);
    QCOMPARE(ids, readable);
    QCOMPARE(history.first().title, QStringLiteral("Pel\u00edcula 1"));

    SessionStore::addHistory(QStringLiteral("vod"), QStringLiteral("new"), QStringLiteral("Nueva"), QString());
    // At most 40 are kept: the new entry and the 39 newest that read.
    QCOMPARE(storedIds(Keys::watchHistory), QStringList{QStringLiteral("vod:new")} + readable.mid(0, 39));

    const QString copy = prefs().fileName() + QStringLiteral(".unreadable");
    // Only unreadable entries cause a copy. In the row where all 50 read, the limit drops the 11
    // oldest and no copy may appear.
    QCOMPARE(QFile::exists(copy), reads < 50);
    if (reads < 50)
        QCOMPARE(fileContent(copy), original);
}

void TestSessionStore::favoriteToggledTwiceIsUnchanged()
{
    // The duplicate in the list collapses when it is read as a set, and toggling "7" at the end
    // removes it completely.
    prefs().setValue(Keys::favs, QStringList{QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("8")});
    const QSet<QString> before{QStringLiteral("7"), QStringLiteral("8")};
    QCOMPARE(SessionStore::favorites(), before);
    SessionStore::toggleFavorite(QStringLiteral("9"));
    QCOMPARE(SessionStore::favorites(), before + QSet<QString>{QStringLiteral("9")});
    SessionStore::toggleFavorite(QStringLiteral("9"));
    QCOMPARE(SessionStore::favorites(), before);
    SessionStore::toggleFavorite(QStringLiteral("7"));
    QCOMPARE(SessionStore::favorites(), QSet<QString>{QStringLiteral("8")});
    // Favourites stay a plain list of texts and are not turned into JSON bytes as the resume
    // positions are.
    QCOMPARE(prefs().value(Keys::favs).typeId(), int(QMetaType::QStringList));
}

void TestSessionStore::favoritesOfWrongKindReadEmpty()
{
    // QVariant would readily convert a single text to a list with one item. The store must not
    // take that for a favourite, and the next toggle replaces the value.
    prefs().setValue(Keys::favs, QStringLiteral("1"));
    QVERIFY(SessionStore::favorites().isEmpty());
    SessionStore::toggleFavorite(QStringLiteral("5"));
    QCOMPARE(SessionStore::favorites(), QSet<QString>{QStringLiteral("5")});
}

// One value that is not a text among 100 favourites, in the file as another
// program (or a damaged write) left it: the 100 stay, through the next toggle.
void TestSessionStore::strayValueKeepsTheOtherFavourites_data()
{
    // %1 is the place where the 100 ids are filled in, so the stray 7 comes last in the list.
    QTest::addColumn<QByteArray>("stray");
    QTest::newRow("number in the text list") << QByteArray(R"({"texts": [%1, 7]})");
    QTest::newRow("number in a general list") << QByteArray(R"({"list": [%1, {"real": 7}]})");
}

void TestSessionStore::strayValueKeepsTheOtherFavourites()
{
    QFETCH(QByteArray, stray);
    // In the general list the 7 carries its own kind and reads as a number that is merely no
    // favourite, so no copy of the file is expected. In the text list it does not read at all.
    const bool general = stray.contains("list");
    QStringList items;
    QSet<QString> ids;
    for (int i = 1; i <= 100; ++i) {
        // The ids run from 1001 to 1100. The "9" toggled later is not among them, which gives the
        // expected 101.
        const QString id = QString::number(1000 + i);
        ids.insert(id);
        items.append(general ? QStringLiteral(R"({"text": "%1"})").arg(id) : u'"' + id + u'"');
    }
    // Writes out what init() left pending, so that it cannot overwrite the file that is about to
    // be written by hand.
    prefs().sync();
    const QString file = prefs().fileName();
    // An earlier row may have left a copy, and its existence is checked at the end.
    QFile::remove(file + QStringLiteral(".unreadable"));
    {
        // The inner block closes the file, which flushes it, before the store is told to read it
        // again.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The key is spelled out here and has to equal Keys::favs, or nothing would be read back.
        out.write(R"({"zlv.favs": )" + QString::fromLatin1(stray).arg(items.join(u',')).toUtf8() + "}");
    }
    prefs().sync(); // the store reads the file as changed on disk

    QCOMPARE(SessionStore::favorites(), ids);
    SessionStore::toggleFavorite(QStringLiteral("9"));
    prefs().sync();
    QSettings reread(file, Preferences::format());
    QCOMPARE(reread.value(Keys::favs).toStringList().size(), 101);
    // A value that did not read at all is kept in the copy of the file.
    QCOMPARE(QFile::exists(file + QStringLiteral(".unreadable")), !general);
}

void TestSessionStore::upsertReplacesAndMovesToFront()
{
    // The id is the address and the user name joined by a bar. The third call therefore replaces
    // the first profile, with its new name, host name and password, and puts it ahead of u2.
    const QString a = QStringLiteral("http://a");
    SessionStore::upsertProfile(session(a, QStringLiteral("u1"), QString(), QStringLiteral("pw1")), QStringLiteral("Main"));
    SessionStore::upsertProfile(session(a, QStringLiteral("u2"), QStringLiteral("Dos"), QStringLiteral("pw2")), QStringLiteral("Main"));
    SessionStore::upsertProfile(session(a, QStringLiteral("u1"), QStringLiteral("Uno"), QStringLiteral("pw1b")), QStringLiteral("Backup"));

    const QList<SavedProfile> list = SessionStore::profiles();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).id, QStringLiteral("http://a|u1"));
    QCOMPARE(list.at(0).name, QStringLiteral("Uno"));
    QCOMPARE(list.at(0).hostName, QStringLiteral("Backup"));
    QCOMPARE(list.at(0).password, QStringLiteral("pw1b"));
    QCOMPARE(list.at(0).dns, a);
    // The time is taken during the call, so a minute of tolerance covers a slow run.
    QVERIFY(qAbs(list.at(0).lastOk - now()) < 60);
    QCOMPARE(list.at(1).id, QStringLiteral("http://a|u2"));
    QCOMPARE(list.at(1).password, QStringLiteral("pw2"));

    // A profile without a display name is named by its user name.
    SessionStore::upsertProfile(session(a, QStringLiteral("u3"), QString(), QString()), QString());
    QCOMPARE(SessionStore::profiles().first().name, QStringLiteral("u3"));
    // Finishes the outstanding password writes and fails the test if flush() reports that they did
    // not go through.
    QVERIFY(CredentialStore::instance().flush());
}

// The same for 50 saved profiles, whose passwords rest in the keyring: an
// upsert keeps the 48 that read, with their passwords.
void TestSessionStore::damagedProfilesCostOnlyThemselves_data()
{
    QTest::addColumn<QByteArray>("fourth"); // as stored; empty: a sound profile
    QTest::addColumn<QByteArray>("thirtyFirst");
    QTest::addColumn<int>("reads");
    QTest::newRow("a number for a name, a text for a profile")
        << QByteArray(R"({"id":"http://p|user4","name":7,"dns":"http://p","hostName":"Main","username":"user4",)"
                      R"("password":"","lastOk":1765000096})")
        << QByteArray(R"("http://p|user31")") << 48;
    // The time has the right digits but is a text, and one member of the wrong type makes the
    // whole profile unreadable.
    QTest::newRow("a list for a profile, a text for its time")
        << QByteArray("[]")
        << QByteArray(R"({"id":"http://p|user31","name":"n","dns":"http://p","hostName":"Main","username":"user31",)"
                      R"("password":"","lastOk":"1765000069"})")
        << 48;
    QTest::newRow("every profile reads") << QByteArray() << QByteArray() << 50;
}

void TestSessionStore::damagedProfilesCostOnlyThemselves()
{
    QFETCH(QByteArray, fourth);
    QFETCH(QByteArray, thirtyFirst);
    QFETCH(int, reads);
    auto &credentials = CredentialStore::instance();
    // None of the three belongs to a damaged profile. 30 stands right before the damaged 31 and 50
    // comes after both, so passwords assigned by position and not by id would end up in the wrong
    // place.
    const QMap<QString, QString> passwords{{QStringLiteral("http://p|user1"), QStringLiteral("pw-one")},
                                           {QStringLiteral("http://p|user30"), QStringLiteral("pw-thirty")},
                                           {QStringLiteral("http://p|user50"), QStringLiteral("pw-fifty")}};
    // The records in the file have an empty password. The real one lies in the credential store
    // under an account name made from the key and the profile id.
    for (auto it = passwords.cbegin(); it != passwords.cend(); ++it)
        credentials.write(StoredRecords::profileCredentialAccount(Keys::profiles, it.key()), it.value());
    QVERIFY(credentials.flush());

    QStringList readable;
    const QByteArray records = fiftyRecords(
        QStringLiteral(R"({"id":"http://p|user%1","name":"Perfil %1","dns":"http://p","hostName":"Main",)"
                       R"("username":"user%1","password":"","lastOk":%2})"),
        fourth, thirtyFirst, readable, QStringLiteral("http://p|user%1"));
    const QString marker = QString::fromLatin1(QTest::currentDataTag());
    const QByteArray original = fileWithRecords(Keys::profiles, records, marker);
    QVERIFY(StorageSandbox::replaceConfigFile(original));
    QCOMPARE(prefs().value(Keys::lang).toString(), marker);

    // Leaves out profiles without a password, so the result for a long list can be compared with
    // the short map above.
    const auto passwordsOf = [](const QList<SavedProfile> &list) {
        QMap<QString, QString> known;
        for (const SavedProfile &p : list) {
            if (!p.password.isEmpty())
                known.insert(p.id, p.password);
        }
        return known;
    };
    const QList<SavedProfile> before = SessionStore::profiles();
    QCOMPARE(before.size(), reads);
    QStringList ids;
    for (const SavedProfile &p : before)
        ids.append(p.id);
    QCOMPARE(ids, readable);
    QCOMPARE(passwordsOf(before), passwords);

    SessionStore::upsertProfile(session(QStringLiteral("http://p"), QStringLiteral("new"), QStringLiteral("Nuevo"),
                                        QStringLiteral("pw-new")),
                                QStringLiteral("Main"));
    // The new password has to be written before the profiles are read again.
    QVERIFY(credentials.flush());
    // Saved profiles have no limit such as the 40 of the history: 49 or 51 remain, with the new
    // one first.
    QCOMPARE(storedIds(Keys::profiles), QStringList{QStringLiteral("http://p|new")} + readable);
    QMap<QString, QString> after = passwords;
    after.insert(QStringLiteral("http://p|new"), QStringLiteral("pw-new"));
    QCOMPARE(passwordsOf(SessionStore::profiles()), after);

    const QString copy = prefs().fileName() + QStringLiteral(".unreadable");
    QCOMPARE(QFile::exists(copy), reads < 50);
    if (reads < 50)
        QCOMPARE(fileContent(copy), original);
}

void TestSessionStore::expiryWarningsPerAccountAndDay()
{
    // A blank user name counts as already warned, so a caller that asks first has no account to
    // warn about. Marking it stores nothing, and even the key stays absent.
    QVERIFY(SessionStore::wasExpiryWarnedToday(QStringLiteral("  \t\n")));
    SessionStore::markExpiryWarned(QStringLiteral("   "));
    QVERIFY(!prefs().contains(Keys::expiryWarn));

    QVERIFY(!SessionStore::wasExpiryWarnedToday(QStringLiteral("Ana")));
    // Names are trimmed and compared without regard to case, so the mark for " ANA\n" also holds
    // for "ana".
    SessionStore::markExpiryWarned(QStringLiteral(" ANA\n"));
    QVERIFY(SessionStore::wasExpiryWarnedToday(QStringLiteral("ana")));
    QVERIFY(!SessionStore::wasExpiryWarnedToday(QStringLiteral("bob")));

    // A day other than today does not count.
    prefs().setValue(Keys::expiryWarn, QVariantMap{{QStringLiteral("ana"), QStringLiteral("1999-01-01")}});
    QVERIFY(!SessionStore::wasExpiryWarnedToday(QStringLiteral("ana")));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$")).match(SessionStore::todayString()).hasMatch());
}

// A value that is not a day costs only its own account: the other accounts
// keep their days through the next mark, and the file as it was is kept aside.
void TestSessionStore::expiryWarningsKeepTheDaysThatRead()
{
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd");
    // Three cases side by side: a mark for today, a value that is no day, and a readable day long
    // past.
    const QJsonObject days{{"ana", QJsonObject{{"text", today}}},
                           {"bob", QJsonObject{{"int", "3"}}},
                           {"cy", QJsonObject{{"text", "1999-01-01"}}}};
    const QByteArray original = QJsonDocument(QJsonObject{{Keys::expiryWarn, QJsonObject{{"map", days}}},
                                                          {Keys::lang, QJsonObject{{"text", "expiry"}}}})
                                    .toJson();
    QVERIFY(StorageSandbox::replaceConfigFile(original));
    QCOMPARE(prefs().value(Keys::lang).toString(), QStringLiteral("expiry"));

    QVERIFY(SessionStore::wasExpiryWarnedToday(QStringLiteral("ana")));
    QVERIFY(!SessionStore::wasExpiryWarnedToday(QStringLiteral("bob")));
    QVERIFY(!SessionStore::wasExpiryWarnedToday(QStringLiteral("cy")));
    SessionStore::markExpiryWarned(QStringLiteral("dee"));
    // The old day of "cy" stays because it reads, although it no longer counts as a warning. Only
    // "bob" is dropped.
    QCOMPARE(prefs().value(Keys::expiryWarn).toMap(),
             (QVariantMap{{QStringLiteral("ana"), today},
                          {QStringLiteral("cy"), QStringLiteral("1999-01-01")},
                          {QStringLiteral("dee"), today}}));
    QCOMPARE(fileContent(prefs().fileName() + QStringLiteral(".unreadable")), original);
}

void TestSessionStore::settingsFallBackToDefaults_data()
{
    // An invalid QVariant stands for a key that is not set. The names have to match exactly, so
    // "Fill" and " ts" fall back to the default.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("reads");
    QTest::newRow("aspect-absent") << Keys::aspect << QVariant() << QStringLiteral("fit");
    QTest::newRow("aspect-fill") << Keys::aspect << QVariant(QStringLiteral("fill")) << QStringLiteral("fill");
    QTest::newRow("aspect-capital-Fill") << Keys::aspect << QVariant(QStringLiteral("Fill")) << QStringLiteral("fit");
    QTest::newRow("aspect-number") << Keys::aspect << QVariant(1) << QStringLiteral("fit");
    QTest::newRow("buffer-absent") << Keys::bufferProfile << QVariant() << QStringLiteral("normal");
    QTest::newRow("buffer-stable") << Keys::bufferProfile << QVariant(QStringLiteral("stable")) << QStringLiteral("stable");
    // The bytes spell a valid name, but only a text is accepted.
    QTest::newRow("buffer-data") << Keys::bufferProfile << QVariant(QByteArray("fast")) << QStringLiteral("normal");
    QTest::newRow("format-absent") << Keys::streamFormat << QVariant() << QStringLiteral("auto");
    QTest::newRow("format-hls") << Keys::streamFormat << QVariant(QStringLiteral("hls")) << QStringLiteral("hls");
    QTest::newRow("format-padded") << Keys::streamFormat << QVariant(QStringLiteral(" ts")) << QStringLiteral("auto");
    QTest::newRow("autoplay-absent") << Keys::autoplayNext << QVariant() << QStringLiteral("true");
    QTest::newRow("autoplay-off") << Keys::autoplayNext << QVariant(false) << QStringLiteral("false");
    // Neither the text "false" nor the number 0 is a boolean, so both leave autoplay at its
    // default, which is on.
    QTest::newRow("autoplay-text") << Keys::autoplayNext << QVariant(QStringLiteral("false")) << QStringLiteral("true");
    QTest::newRow("autoplay-zero") << Keys::autoplayNext << QVariant(0) << QStringLiteral("true");
}

void TestSessionStore::settingsFallBackToDefaults()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QString, reads);
    // The absent rows rely on init() having removed the key.
    if (stored.isValid())
        prefs().setValue(key, stored);
    // Each enum is compared through its stored text, which lets one text column serve four
    // settings; the last branch is for autoplay.
    QString actual;
    if (key == Keys::aspect)
        actual = rawText(SessionStore::aspect());
    else if (key == Keys::bufferProfile)
        actual = rawText(SessionStore::bufferProfile());
    else if (key == Keys::streamFormat)
        actual = rawText(SessionStore::streamFormat());
    else
        actual = SessionStore::autoplayNext() ? QStringLiteral("true") : QStringLiteral("false");
    QCOMPARE(actual, reads);
}

void TestSessionStore::hostIndexNeverConvertsUnusableNumbers_data()
{
    // In C++ the result of converting a double to an int is undefined when the value does not fit,
    // so 1e300, infinity and NaN have to be sorted out before any conversion. They read as 0, as
    // do negative numbers and texts.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("absent") << QVariant() << 0;
    QTest::newRow("integer") << QVariant(3) << 3;
    QTest::newRow("whole-real") << QVariant(2.0) << 2;
    QTest::newRow("huge-real") << QVariant(1e300) << 0;
    QTest::newRow("infinite") << QVariant(kInf) << 0;
    QTest::newRow("nan") << QVariant(kNaN) << 0;
    QTest::newRow("beyond-int") << QVariant(qlonglong(1) << 40) << 0;
    QTest::newRow("negative") << QVariant(-1) << 0;
    QTest::newRow("text") << QVariant(QStringLiteral("2")) << 0;
}

void TestSessionStore::hostIndexNeverConvertsUnusableNumbers()
{
    QFETCH(QVariant, stored);
    QFETCH(int, index);
    if (stored.isValid())
        prefs().setValue(Keys::hostIndex, stored);
    QCOMPARE(SessionStore::hostIndex(), index);
}

void TestSessionStore::pinHash_data()
{
    // The hashes follow from starting at 5381 and, for each byte, multiplying by 33 and adding the
    // byte. For "1234" this gives 177622, 5861576, 193432059 and 6383257999. Stored PINs depend on
    // these values, so a change here would lock users out.
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("hash");
    QTest::newRow("empty") << QString() << QStringLiteral("5381");
    QTest::newRow("1234") << QStringLiteral("1234") << QStringLiteral("6383257999");
    QTest::newRow("1235") << QStringLiteral("1235") << QStringLiteral("6383258000");
    // The accented letter counts as its two UTF-8 bytes, 195 and 177, and not as one character.
    QTest::newRow("utf8-bytes") << QStringLiteral("\u00f19") << QStringLiteral("193595250");
    // Forty characters overflow 64 bits many times. The sum wraps, and the result above 2^63 shows
    // that it is printed as an unsigned number.
    QTest::newRow("wraps-64-bit") << QString(40, QLatin1Char('x')) << QStringLiteral("17569932911619400901");
}

void TestSessionStore::pinHash()
{
    QFETCH(QString, pin);
    QFETCH(QString, hash);
    QCOMPARE(SessionStore::pinHash(pin), hash);
}

void TestSessionStore::parentalLockStates_data()
{
    // The lock is open only while a usable unlock time lies in the future. An absent or past time,
    // a text and NaN all leave it closed.
    QTest::addColumn<QVariant>("until");
    QTest::addColumn<bool>("locked");
    QTest::newRow("until-absent") << QVariant() << true;
    QTest::newRow("until-past") << QVariant(now() - 10) << true;
    QTest::newRow("until-future") << QVariant(now() + 1800) << false;
    QTest::newRow("until-integer-future") << QVariant(qlonglong(now()) + 1800) << false;
    QTest::newRow("until-text") << QVariant(QStringLiteral("99999999999")) << true;
    QTest::newRow("until-nan") << QVariant(kNaN) << true;
    // Infinity would compare as later than any moment and so unlock for good; it has to read as no
    // unlock time.
    QTest::newRow("until-infinite") << QVariant(kInf) << true;
}

void TestSessionStore::parentalLockStates()
{
    QFETCH(QVariant, until);
    QFETCH(bool, locked);
    // init() has cleared the store, so the lock starts out off.
    QVERIFY(!SessionStore::isParentalLocked());
    SessionStore::enableParental(QStringLiteral("1234"));
    QVERIFY(SessionStore::isParentalLocked());
    QVERIFY(SessionStore::checkPin(QStringLiteral("1234")));
    QVERIFY(!SessionStore::checkPin(QStringLiteral("1235")));
    // Removes any unlock time that enabling may have stored, so that the absent row really has
    // none.
    prefs().remove(Keys::parentalUntil);
    if (until.isValid())
        prefs().setValue(Keys::parentalUntil, until);
    QCOMPARE(SessionStore::isParentalLocked(), locked);
    // A flag of another kind means off.
    prefs().setValue(Keys::parental, QStringLiteral("true"));
    QVERIFY(!SessionStore::isParentalLocked());
}

void TestSessionStore::disabledLockAcceptsNoPin()
{
    // While the lock is on, an empty PIN is a PIN like others and matches itself.
    SessionStore::enableParental(QString());
    QVERIFY(SessionStore::checkPin(QString()));
    SessionStore::setParentalUntil(now() + 1800);
    QVERIFY(!SessionStore::isParentalLocked());
    SessionStore::disableParental();
    QVERIFY(!SessionStore::isParentalLocked());
    QVERIFY(!SessionStore::isParentalEnabled());
    // The empty PIN was accepted a moment ago and is refused now: once the lock is off, no PIN may
    // pass, not even one that equals an empty or missing entry.
    QVERIFY(!SessionStore::checkPin(QString()));
    QVERIFY(!SessionStore::checkPin(QStringLiteral("1234")));
    QCOMPARE(prefs().value(Keys::parentalUntil).toDouble(), 0.0);
}

void TestSessionStore::adultCategory_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("adult");
    QTest::newRow("upper-case-word") << QStringLiteral("1") << true;
    QTest::newRow("accented-word") << QStringLiteral("2") << true;
    QTest::newRow("plain") << QStringLiteral("3") << false;
    // Two categories share the id 4, "Kids" first and "Noche +18" second. The search must not stop
    // at the first match, or the adult one would be missed.
    QTest::newRow("first-match-by-id-is-plain-second-adult") << QStringLiteral("4") << true;
    QTest::newRow("unknown-id") << QStringLiteral("99") << false;
}

void TestSessionStore::adultCategory()
{
    QFETCH(QString, id);
    QFETCH(bool, adult);
    const QList<Category> categories{{QStringLiteral("1"), QStringLiteral("Canales XXX HD")},
                                     {QStringLiteral("2"), QStringLiteral("Cine ER\u00d3TICO")},
                                     {QStringLiteral("3"), QStringLiteral("Deportes")},
                                     {QStringLiteral("4"), QStringLiteral("Kids")},
                                     {QStringLiteral("4"), QStringLiteral("Noche +18")}};
    QCOMPARE(SessionStore::isAdultCategory(id, categories), adult);
}

void TestSessionStore::clearAllRemovesExactlyTheAccountKeys()
{
    // Fills the account data as well as the settings that should survive. The session, the draft
    // and the profile each bring a password, so three credential entries have to go later.
    saveJSON(XtreamSession{QStringLiteral("http://s"), QStringLiteral("u"), QStringLiteral("spw")}, Keys::session);
    saveJSON(SessionStore::Draft{QStringLiteral("1"), QStringLiteral("u"), QStringLiteral("dpw")}, Keys::draft);
    SessionStore::upsertProfile(session(QStringLiteral("http://s"), QStringLiteral("u"), QString(), QStringLiteral("ppw")), {});
    saveJSON(ResellerBranding{}, Keys::branding);
    SessionStore::toggleFavorite(QStringLiteral("1"));
    SessionStore::setProgress(QStringLiteral("vod"), QStringLiteral("1"), 500);
    SessionStore::setHostIndex(2);
    SessionStore::addHistory(QStringLiteral("vod"), QStringLiteral("1"), {}, {});
    SessionStore::setBufferProfile(BufferProfile::fast);
    SessionStore::setAspect(VideoAspect::fill);
    SessionStore::enableParental(QStringLiteral("1234"));
    SessionStore::markExpiryWarned(QStringLiteral("u"));
    SessionStore::setLanguage(QStringLiteral("de"));
    SessionStore::setStreamFormat(StreamFormat::hls);
    SessionStore::setAutoplayNext(false);
    // The passwords have to be in the credential store before clearing; otherwise finding none
    // afterwards would prove nothing.
    QVERIFY(CredentialStore::instance().flush());

    QSignalSpy spy(SessionStoreNotifier::instance(), &SessionStoreNotifier::progressChanged);
    SessionStore::clearAll();
    // Clearing removes the resume positions without announcing it through progressChanged.
    QCOMPARE(spy.count(), 0);
    // What remains is the language, the stream format and the autoplay setting. Counting the keys
    // also catches a new account key that clearAll() does not know about.
    QCOMPARE(prefs().allKeys().size(), 3);
    QCOMPARE(SessionStore::language(), QStringLiteral("de"));
    QCOMPARE(SessionStore::streamFormat(), StreamFormat::hls);
    QVERIFY(!SessionStore::autoplayNext());
    QVERIFY(!SessionStore::isParentalLocked());

    // Removing passwords is finished by flush() as well, so the reads below must not come earlier.
    QVERIFY(CredentialStore::instance().flush());
    QCoreApplication::processEvents();
    auto &credentials = CredentialStore::instance();
    // nullopt means that there is no entry at all, which is stricter than an empty password.
    QCOMPARE(credentials.read(StoredRecords::credentialAccount(Keys::session)), std::nullopt);
    QCOMPARE(credentials.read(StoredRecords::credentialAccount(Keys::draft)), std::nullopt);
    QCOMPARE(credentials.read(StoredRecords::profileCredentialAccount(Keys::profiles, QStringLiteral("http://s|u"))),
             std::nullopt);
}

void TestSessionStore::formatDuration_data()
{
    // The leading part is not padded and the later ones have two digits: 754 is 12 times 60 plus
    // 34, so "12:34". Hours appear from 3600 on, and negative or non-finite input gives "0:00".
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0:00");
    QTest::newRow("fraction-dropped") << 59.9 << QStringLiteral("0:59");
    QTest::newRow("minutes-unpadded") << 754.0 << QStringLiteral("12:34");
    QTest::newRow("last-minute-form") << 3599.0 << QStringLiteral("59:59");
    QTest::newRow("one-hour") << 3600.0 << QStringLiteral("1:00:00");
    QTest::newRow("day-minus-one") << 86399.0 << QStringLiteral("23:59:59");
    QTest::newRow("negative") << -5.0 << QStringLiteral("0:00");
    QTest::newRow("infinite") << kInf << QStringLiteral("0:00");
    QTest::newRow("nan") << kNaN << QStringLiteral("0:00");
    // The value is capped at the largest 64-bit integer, 9223372036854775807 seconds, which is
    // 2562047788015215 hours, 30 minutes and 7 seconds.
    QTest::newRow("beyond-int64") << 1e300 << QStringLiteral("2562047788015215:30:07");
}

void TestSessionStore::formatDuration()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(SessionStore::formatDuration(seconds), text);
}

// The core application without a GUI is enough: qWait() and processEvents() need an event loop,
// but no window is opened.
QTEST_GUILESS_MAIN(TestSessionStore)
#include "tst_sessionstore.moc"
