/*
 * Tests how account records are kept: as strict JSON in the preferences store, with their
 * passwords held apart in the keyring. The decoding tests feed raw bytes to StoredRecords::decode,
 * while the others save, load or remove through the preferences keys and then look at the raw
 * value, the keyring item or the files on disk. Keyring writes finish later than the save that
 * starts them, so a test calls settle() before it checks the keyring directly. One test starts
 * this same executable again as a child process, which main() answers by printing the stored
 * passwords.
 */
#include "credentialstore.h"
#include "preferences.h"
#include "sessionstore.h"
#include "storagesandbox.h"
#include "storedrecords.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <limits>

using SessionStore::Draft;
using SessionStore::HistoryItem;

namespace {

// Decodes to exactly sampleSession(QString()), so a change to a value here needs the same change
// there. Even the counts and dates are JSON strings, because a number in their place makes the
// record unreadable.
const QByteArray kSession =
    R"({"server":"http://tv.example:8080","username":"ana","password":"","displayName":"Ana","status":"Active",)"
    R"("expDate":"1767225599","maxConnections":"2","activeCons":"0","isTrial":"0","createdAt":"1700000000",)"
    R"("timezone":"Europe/Madrid"})";

// Several tests need this to decode: two of them dereference the result unchecked. The text
// "portal" is also searched for and replaced byte by byte to make an unknown theme, so it must
// stay in exactly this spelling.
const QByteArray kBranding =
    R"({"name":"Prov","logo":"l","splashLogo":"s","connectionCode":"777","dns":"http://d",)"
    R"("hosts":[{"name":"Main","dns":"http://a"}],)"
    R"("links":{"phone":"","email":"","website":"w","provider":"","whatsapp":"34","telegram":"t"},)"
    R"("multiProfile":true,"uiTheme":"portal","uiPosters":[{"posterImage":"p","title":"T","rating":"7"}],"info":"i"})";

// The id is the dns, a bar and the username, the same form sampleProfile() builds.
const QByteArray kProfile =
    R"({"id":"http://a|ana","name":"Ana","dns":"http://a","hostName":"Main","username":"ana","password":"","lastOk":1765000000.5})";

// kSession with one member replaced (or removed when value is undefined).
QByteArray sessionWith(const char *member, const QJsonValue &value)
{
    // The object keeps its members sorted by name, so the result differs from kSession in member
    // order as well. The rows that read therefore also show that order does not matter to
    // decoding.
    QJsonObject obj = QJsonDocument::fromJson(kSession).object();
    if (value.isUndefined())
        obj.remove(QLatin1String(member));
    else
        obj.insert(QLatin1String(member), value);
    return QJsonDocument(obj).toJson(QJsonDocument::Compact);
}

// The values are positional and follow the member order of kSession. The password is a parameter
// because a loaded session may get its password from the keyring, while a plainly decoded one has
// only what the JSON holds.
XtreamSession sampleSession(const QString &password)
{
    return XtreamSession{QStringLiteral("http://tv.example:8080"), QStringLiteral("ana"), password,
                         QStringLiteral("Ana"), QStringLiteral("Active"), QStringLiteral("1767225599"),
                         QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0"),
                         QStringLiteral("1700000000"), QStringLiteral("Europe/Madrid")};
}

SavedProfile sampleProfile(const QString &server, const QString &user, const QString &password)
{
    return SavedProfile{server + QLatin1Char('|') + user, user, server, QStringLiteral("Main"), user, password,
                        1765000000.5};
}

// Reads the raw preferences value without going through loadJSON, which would fill in the password
// from the keyring. A value that is not a JSON object comes back as an empty object.
QJsonObject storedObject(const QString &key)
{
    return QJsonDocument::fromJson(Preferences::store().value(key).toByteArray()).object();
}

// Lets pending keyring writes finish and report back.
void settle()
{
    // On failure this returns from settle() only: the failure is recorded, but the calling test
    // runs on.
    QVERIFY(CredentialStore::instance().flush());
    // No event loop runs between the statements of a test, so events queued for this thread are
    // delivered here.
    QCoreApplication::processEvents();
}

} // namespace

// Qt Test runs each private slot as a test and takes the rows for it from the slot of the same
// name ending in _data. The tests share one preferences store and one keyring, so what one leaves
// behind can be seen by the next unless it is cleared.
class TestStoredRecords : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test, so the store and the keyring are first used inside the
    // sandbox.
    void initTestCase() { StorageSandbox::enter(); }
    // Runs before each test and also before each data row. It clears three records only: keyring
    // items, branding and watch history stay, so a test that needs an item to be absent has to
    // remove it itself.
    void init()
    {
        for (const QString &key : {SessionStore::Keys::session, SessionStore::Keys::draft, SessionStore::Keys::profiles})
            Preferences::store().remove(key);
    }

    void sessionDecodesStrictly_data();
    void sessionDecodesStrictly();
    void brandingDecodesStrictly_data();
    void brandingDecodesStrictly();
    void listKeepsElementsThatDecode_data();
    void listKeepsElementsThatDecode();
    void recordsRoundTrip();
    void nonFiniteSecondsWriteNothing();
    void keyOfAnotherKindReadsAsNone_data();
    void keyOfAnotherKindReadsAsNone();
    void undecodableRecordStaysStored();
    void undecodableRecordIsKeptAsideWhenReplaced_data();
    void undecodableRecordIsKeptAsideWhenReplaced();

    void passwordLivesInKeyringNotInRecord();
    void passwordReadBackByAnotherProcess();
    void recordStoredWithPasswordStillReads();
    void emptyPasswordDeletesItem();
    void eachProfileHasItsOwnItem();
    void removalDeletesItems();
    void noFileHoldsAPassword();
};

void TestStoredRecords::sessionDecodesStrictly_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("reads");
    QTest::newRow("complete") << kSession << true;
    // Unknown members are skipped, which lets a record with additional members still be read.
    QTest::newRow("extra-member-ignored") << sessionWith("extra", 5) << true;
    QTest::newRow("missing-timezone") << sessionWith("timezone", QJsonValue::Undefined) << false;
    QTest::newRow("missing-server") << sessionWith("server", QJsonValue::Undefined) << false;
    QTest::newRow("null-member") << sessionWith("expDate", QJsonValue::Null) << false;
    // The number 2 is refused where the text "2" is accepted: nothing is converted between JSON
    // types.
    QTest::newRow("number-member") << sessionWith("maxConnections", 2) << false;
    QTest::newRow("flag-member") << sessionWith("isTrial", false) << false;
    // Cutting five bytes ends the text inside "Europe/Madrid", leaving an unterminated string.
    QTest::newRow("truncated") << kSession.left(kSession.size() - 5) << false;
    // A list holding one good session is not itself a session.
    QTest::newRow("array") << QByteArray("[" + kSession + "]") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("json-null") << QByteArray("null") << false;
}

void TestStoredRecords::sessionDecodesStrictly()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, reads);
    const auto session = StoredRecords::decode<XtreamSession>(json);
    QCOMPARE(session.has_value(), reads);
    // Reached only if the comparison above passed, so the optional holds a value. The row with an
    // extra member must give the same session as the complete one.
    if (reads)
        QCOMPARE(*session, sampleSession(QString()));
}

void TestStoredRecords::brandingDecodesStrictly_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("reads");
    // Replaces a top-level member whole, so a nested object such as links has to be given complete
    // or it lacks its other members.
    auto with = [](const char *member, const QJsonValue &value) {
        QJsonObject obj = QJsonDocument::fromJson(kBranding).object();
        obj.insert(QLatin1String(member), value);
        return QJsonDocument(obj).toJson(QJsonDocument::Compact);
    };
    QTest::newRow("complete") << kBranding << true;
    QTest::newRow("theme-classic") << with("uiTheme", QStringLiteral("classic")) << true;
    // Theme names are matched with their case: "portal" reads, "Portal" does not.
    QTest::newRow("theme-capitalised") << with("uiTheme", QStringLiteral("Portal")) << false;
    QTest::newRow("theme-unknown") << with("uiTheme", QStringLiteral("dark")) << false;
    QTest::newRow("multiProfile-as-text") << with("multiProfile", QStringLiteral("true")) << false;
    QTest::newRow("multiProfile-as-number") << with("multiProfile", 1) << false;
    QTest::newRow("links-missing-member") << with("links", QJsonObject{{QStringLiteral("phone"), QString()}}) << false;
    QTest::newRow("links-null") << with("links", QJsonValue::Null) << false;
    // One bad host makes the whole branding unreadable. This differs from a stored list of
    // profiles, where a bad element is dropped and the rest are kept.
    QTest::newRow("host-missing-dns") << with("hosts", QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("x")}}}) << false;
    QTest::newRow("hosts-empty") << with("hosts", QJsonArray{}) << true;
    QTest::newRow("posters-not-array") << with("uiPosters", QJsonObject{}) << false;
}

void TestStoredRecords::brandingDecodesStrictly()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, reads);
    const auto branding = StoredRecords::decode<ResellerBranding>(json);
    QCOMPARE(branding.has_value(), reads);
    // The values below belong to the unchanged sample only. Another row that reads has an empty
    // hosts list, for which first() would not be valid.
    if (reads && QByteArray(QTest::currentDataTag()) == "complete") {
        QCOMPARE(branding->uiTheme, UITheme::portal);
        QCOMPARE(branding->hosts.size(), 1);
        QCOMPARE(branding->hosts.first().dns, QStringLiteral("http://a"));
        QCOMPARE(branding->links.whatsapp, QStringLiteral("34"));
        QVERIFY(branding->multiProfile);
        QCOMPARE(branding->uiPosters.first().rating, QStringLiteral("7"));
    }
}

// -1: the list reads as none.
void TestStoredRecords::listKeepsElementsThatDecode_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("count");
    // The same profile twice counts as two: decoding does not merge equal ids.
    QTest::newRow("two-good") << QByteArray("[" + kProfile + "," + kProfile + "]") << 2;
    QTest::newRow("empty-list") << QByteArray("[]") << 0;
    QTest::newRow("malformed-after-good") << QByteArray("[" + kProfile + R"(,{"id":"x"}])") << 1;
    QTest::newRow("malformed-before-good") << QByteArray(R"([null,{"id":"x"},)" + kProfile + "]") << 1;
    // JSON has a single number type, so 17 without a fraction is as good as 17.0 for lastOk. The
    // text "17" in the next row is not, and that element is dropped.
    QTest::newRow("lastOk-integer")
        << QByteArray(R"([{"id":"i","name":"n","dns":"d","hostName":"h","username":"u","password":"","lastOk":17}])") << 1;
    QTest::newRow("lastOk-text")
        << QByteArray(R"([{"id":"i","name":"n","dns":"d","hostName":"h","username":"u","password":"","lastOk":"17"}])") << 0;
    // Dropping all the elements leaves an empty list, which is a different result from a list that
    // reads as none.
    QTest::newRow("elements-not-objects") << QByteArray(R"([1,"a",[],true])") << 0;
    QTest::newRow("object-not-list") << kProfile << -1;
    // Without the closing bracket the document does not parse, so the good profile inside it is
    // lost too.
    QTest::newRow("truncated") << QByteArray("[" + kProfile) << -1;
}

void TestStoredRecords::listKeepsElementsThatDecode()
{
    QFETCH(QByteArray, json);
    QFETCH(int, count);
    const auto list = StoredRecords::decode<QList<SavedProfile>>(json);
    QCOMPARE(list ? int(list->size()) : -1, count);
    // The count alone would not show which element survived. The good one must be kept whether the
    // bad ones stand before or after it.
    if (QByteArray(QTest::currentDataTag()).startsWith("malformed"))
        QCOMPARE(list->first().id, QStringLiteral("http://a|ana"));
    if (QByteArray(QTest::currentDataTag()) == "lastOk-integer")
        QCOMPARE(list->first().lastOk, 17.0);
}

void TestStoredRecords::recordsRoundTrip()
{
    // Dereferenced without a check, so this relies on kBranding decoding, which the "complete" row
    // of the branding test covers.
    const ResellerBranding branding = *StoredRecords::decode<ResellerBranding>(kBranding);
    saveJSON(branding, SessionStore::Keys::branding);
    QCOMPARE(loadJSON<ResellerBranding>(SessionStore::Keys::branding), branding);

    // The accented title tests the text encoding, the null cover tests how an empty text is
    // written, and the quarter second is exact in binary so that equality holds.
    const QList<HistoryItem> history{{QStringLiteral("vod:1"), QStringLiteral("vod"), QStringLiteral("T\u00edtulo"),
                                      QString(), 1765000000.25}};
    saveJSON(history, SessionStore::Keys::watchHistory);
    QCOMPARE(loadJSON<QList<HistoryItem>>(SessionStore::Keys::watchHistory), history);
    // Compact UTF-8 JSON with the property names as members.
    const QByteArray stored = Preferences::store().value(SessionStore::Keys::watchHistory).toByteArray();
    QVERIFY(!stored.contains('\n'));
    // A null string is written as an empty member and not left out, since decoding refuses a
    // record that lacks a member.
    QVERIFY(stored.contains("\"cover\":\"\""));
    QVERIFY(stored.contains("T\xc3\xadtulo"));
}

void TestStoredRecords::nonFiniteSecondsWriteNothing()
{
    // Saved and settled first, so that there is a record and a keyring password that a wrong write
    // could damage.
    const QList<SavedProfile> before{sampleProfile(QStringLiteral("http://a"), QStringLiteral("keep"), QStringLiteral("kept-pw"))};
    saveJSON(before, SessionStore::Keys::profiles);
    settle();

    SavedProfile broken = sampleProfile(QStringLiteral("http://a"), QStringLiteral("keep"), QStringLiteral("new-pw"));
    broken.lastOk = std::numeric_limits<double>::infinity();
    // JSON has no way to write infinity or NaN, so encoding gives nothing for the whole list.
    QCOMPARE(StoredRecords::encode(QList<SavedProfile>{broken}), std::nullopt);
    saveJSON(QList<SavedProfile>{broken}, SessionStore::Keys::profiles);
    settle();
    // Neither the record nor its password changed.
    QCOMPARE(loadJSON<QList<SavedProfile>>(SessionStore::Keys::profiles), before);

    HistoryItem item{QStringLiteral("vod:1"), QStringLiteral("vod"), {}, {}, std::numeric_limits<double>::quiet_NaN()};
    QCOMPARE(StoredRecords::encode(QList<HistoryItem>{item}), std::nullopt);
}

void TestStoredRecords::keyOfAnotherKindReadsAsNone_data()
{
    QTest::addColumn<QVariant>("stored");
    // The content is a valid session, but it is stored as text and not as bytes. The kind of the
    // stored value decides, before its content is looked at.
    QTest::newRow("text-holding-json") << QVariant(QString::fromUtf8(kSession));
    QTest::newRow("number") << QVariant(12.0);
    QTest::newRow("flag") << QVariant(true);
    QTest::newRow("text-list") << QVariant(QStringList{QString::fromUtf8(kSession)});
    QTest::newRow("dictionary") << QVariant(QVariantMap{{QStringLiteral("server"), QStringLiteral("x")}});
}

void TestStoredRecords::keyOfAnotherKindReadsAsNone()
{
    QFETCH(QVariant, stored);
    Preferences::store().setValue(SessionStore::Keys::session, stored);
    QCOMPARE(loadJSON<XtreamSession>(SessionStore::Keys::session), std::nullopt);
    // A save replaces a value of any kind.
    saveJSON(sampleSession(QString()), SessionStore::Keys::session);
    QCOMPARE(loadJSON<XtreamSession>(SessionStore::Keys::session), sampleSession(QString()));
}

void TestStoredRecords::undecodableRecordStaysStored()
{
    const QByteArray broken = sessionWith("status", QJsonValue::Null);
    // A failed load must leave the value untouched, so the bytes are compared with what was put
    // in.
    Preferences::store().setValue(SessionStore::Keys::session, broken);
    QCOMPARE(loadJSON<XtreamSession>(SessionStore::Keys::session), std::nullopt);
    QCOMPARE(Preferences::store().value(SessionStore::Keys::session).toByteArray(), broken);

    // Extra members read, and are gone after the next save.
    Preferences::store().setValue(SessionStore::Keys::session, sessionWith("legacy", QStringLiteral("x")));
    const auto session = loadJSON<XtreamSession>(SessionStore::Keys::session);
    QVERIFY(session);
    saveJSON(*session, SessionStore::Keys::session);
    QVERIFY(!storedObject(SessionStore::Keys::session).contains(QLatin1String("legacy")));
}

// A single record that does not decode still reads as none, and the next save
// replaces it; the preferences file as it was is kept aside first.
void TestStoredRecords::undecodableRecordIsKeptAsideWhenReplaced_data()
{
    // Each row names the preferences key, and the test picks the record type to load and save from
    // that key.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonObject>("stored"); // the value as the file holds it
    QTest::addColumn<bool>("keptAside");
    // The preferences file holds a byte value as an object with one member, "data", whose text is
    // the record's JSON. A text value uses "text" instead, as in the second row.
    const auto data = [](const QByteArray &json) {
        return QJsonObject{{QStringLiteral("data"), QString::fromUtf8(json)}};
    };
    QTest::newRow("session with a null member")
        << SessionStore::Keys::session << data(sessionWith("status", QJsonValue::Null)) << true;
    QTest::newRow("session held as a text")
        << SessionStore::Keys::session << QJsonObject{{QStringLiteral("text"), QString::fromUtf8(kSession)}} << true;
    // replace() changes the array in place, so it works on a copy of the constant.
    QTest::newRow("branding of an unknown theme")
        << SessionStore::Keys::branding << data(QByteArray(kBranding).replace("\"portal\"", "\"dark\"")) << true;
    QTest::newRow("draft without its password member")
        << SessionStore::Keys::draft << data(R"({"code":"777","user":"ana"})") << true;
    // The control row: replacing a record that reads must not produce a copy.
    QTest::newRow("session that reads") << SessionStore::Keys::session << data(kSession) << false;
}

void TestStoredRecords::undecodableRecordIsKeptAsideWhenReplaced()
{
    QFETCH(QString, key);
    QFETCH(QJsonObject, stored);
    QFETCH(bool, keptAside);
    // Kept in a variable because the copy is later compared with these exact bytes, including the
    // indentation that toJson() adds by default.
    const QByteArray original = QJsonDocument(QJsonObject{{key, stored}}).toJson();
    QVERIFY(StorageSandbox::replaceConfigFile(original));
    // Makes sure the store has picked up the replaced file. Otherwise the loads below would find
    // no value and return none for the wrong reason.
    QVERIFY(Preferences::store().contains(key));

    if (key == SessionStore::Keys::session) {
        // For the session rows, being kept aside and being readable are exact opposites, so one
        // flag serves both checks.
        QCOMPARE(loadJSON<XtreamSession>(key).has_value(), !keptAside);
        saveJSON(sampleSession(QStringLiteral("pw")), key);
    } else if (key == SessionStore::Keys::branding) {
        QCOMPARE(loadJSON<ResellerBranding>(key), std::nullopt);
        saveJSON(*StoredRecords::decode<ResellerBranding>(kBranding), key);
    } else {
        // The draft goes through loadRecord and saveRecord, while the other two kinds use the JSON
        // variants, so both pairs are covered.
        QCOMPARE(loadRecord<Draft>(key), std::nullopt);
        saveRecord(Draft{QStringLiteral("777"), QStringLiteral("ana"), QString()}, key);
    }
    Preferences::sync();
    settle();

    // The copy lies beside the preferences file under the same name with ".unreadable" added.
    QFile copy(StorageSandbox::configFile() + QStringLiteral(".unreadable"));
    QCOMPARE(copy.exists(), keptAside);
    if (keptAside) {
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), original);
    }
}

void TestStoredRecords::passwordLivesInKeyringNotInRecord()
{
    saveJSON(sampleSession(QStringLiteral("s3ss10n-pw")), SessionStore::Keys::session);
    // The spaces around the code and after the user name are deliberate: the draft must come back
    // exactly as typed, without trimming.
    saveJSON(Draft{QStringLiteral(" 777 "), QStringLiteral("ana "), QStringLiteral("dr4ft-pw")}, SessionStore::Keys::draft);

    // The member is still there, only empty. Leaving it out would make the record undecodable.
    QCOMPARE(storedObject(SessionStore::Keys::session).value(QLatin1String("password")), QJsonValue(QString()));
    QCOMPARE(storedObject(SessionStore::Keys::draft).value(QLatin1String("pass")), QJsonValue(QString()));
    // Read back before and after the keyring writes have finished.
    QCOMPARE(loadJSON<XtreamSession>(SessionStore::Keys::session)->password, QStringLiteral("s3ss10n-pw"));
    settle();
    QCOMPARE(loadJSON<XtreamSession>(SessionStore::Keys::session)->password, QStringLiteral("s3ss10n-pw"));
    QCOMPARE(loadJSON<Draft>(SessionStore::Keys::draft),
             (Draft{QStringLiteral(" 777 "), QStringLiteral("ana "), QStringLiteral("dr4ft-pw")}));
}

// A second process has none of this one's memory, so the passwords it prints must come from what
// was really stored and not from a value still held here.
void TestStoredRecords::passwordReadBackByAnotherProcess()
{
    saveJSON(sampleSession(QStringLiteral("other-process-pw")), SessionStore::Keys::session);
    saveJSON(QList<SavedProfile>{sampleProfile(QStringLiteral("http://a"), QStringLiteral("bo"), QStringLiteral("prof-pw"))},
             SessionStore::Keys::profiles);
    // The records must be in the file and the passwords in the keyring before the child starts, so
    // both are finished here.
    Preferences::sync();
    settle();

    QProcess child;
    // Starts this same test program; main() sees the argument and prints the passwords without
    // running any test.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print-passwords")});
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitCode(), 0);
    // The session's password comes first, then that of the first profile, each followed by a
    // newline, in the order main() writes them.
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()), QStringLiteral("other-process-pw\nprof-pw\n"));
}

void TestStoredRecords::recordStoredWithPasswordStillReads()
{
    // The earlier form: the password inside the record, no keyring item.
    CredentialStore::instance().remove(StoredRecords::credentialAccount(SessionStore::Keys::session));
    settle();
    Preferences::store().setValue(SessionStore::Keys::session, sessionWith("password", QStringLiteral("old-form")));
    QCOMPARE(loadJSON<XtreamSession>(SessionStore::Keys::session)->password, QStringLiteral("old-form"));

    // Loading and saving again is what moves the password: afterwards the record's member is empty
    // and the keyring has the item.
    saveJSON(*loadJSON<XtreamSession>(SessionStore::Keys::session), SessionStore::Keys::session);
    settle();
    QCOMPARE(storedObject(SessionStore::Keys::session).value(QLatin1String("password")), QJsonValue(QString()));
    QCOMPARE(CredentialStore::instance().read(SessionStore::Keys::session), std::optional<QString>(QStringLiteral("old-form")));
    QCOMPARE(loadJSON<XtreamSession>(SessionStore::Keys::session)->password, QStringLiteral("old-form"));
}

void TestStoredRecords::emptyPasswordDeletesItem()
{
    saveJSON(sampleSession(QStringLiteral("to-delete")), SessionStore::Keys::session);
    // Lets the first password reach the keyring, so that the second save has an existing item to
    // delete.
    settle();
    saveJSON(sampleSession(QString()), SessionStore::Keys::session);
    settle();
    // The item must be gone, not present with an empty text. Loading then gives an empty password
    // and still returns the session.
    QCOMPARE(CredentialStore::instance().read(SessionStore::Keys::session), std::nullopt);
    QCOMPARE(loadJSON<XtreamSession>(SessionStore::Keys::session)->password, QString());
}

void TestStoredRecords::eachProfileHasItsOwnItem()
{
    const SavedProfile a = sampleProfile(QStringLiteral("http://a"), QStringLiteral("u1"), QStringLiteral("pw-a"));
    const SavedProfile b = sampleProfile(QStringLiteral("http://b"), QStringLiteral("u1"), QStringLiteral("pw-b"));
    saveJSON(QList<SavedProfile>{a, b}, SessionStore::Keys::profiles);
    settle();
    QCOMPARE(loadJSON<QList<SavedProfile>>(SessionStore::Keys::profiles), (QList<SavedProfile>{a, b}));

    // A list without b leaves no password of b behind.
    saveJSON(QList<SavedProfile>{a}, SessionStore::Keys::profiles);
    settle();
    auto &credentials = CredentialStore::instance();
    QCOMPARE(credentials.read(StoredRecords::profileCredentialAccount(SessionStore::Keys::profiles, b.id)), std::nullopt);
    // The profile that stays in the list must keep its item while the dropped one's is deleted.
    QCOMPARE(credentials.read(StoredRecords::profileCredentialAccount(SessionStore::Keys::profiles, a.id)),
             std::optional<QString>(QStringLiteral("pw-a")));
}

void TestStoredRecords::removalDeletesItems()
{
    const SavedProfile a = sampleProfile(QStringLiteral("http://r"), QStringLiteral("u"), QStringLiteral("pw-r"));
    saveJSON(QList<SavedProfile>{a}, SessionStore::Keys::profiles);
    saveJSON(sampleSession(QStringLiteral("pw-s")), SessionStore::Keys::session);
    // Both passwords are written before the removal starts, so their absence at the end is the
    // work of removeJSON.
    settle();
    removeJSON<QList<SavedProfile>>(SessionStore::Keys::profiles);
    removeJSON<XtreamSession>(SessionStore::Keys::session);
    settle();
    QVERIFY(!Preferences::store().contains(SessionStore::Keys::session));
    QVERIFY(!Preferences::store().contains(SessionStore::Keys::profiles));
    auto &credentials = CredentialStore::instance();
    QCOMPARE(credentials.read(SessionStore::Keys::session), std::nullopt);
    QCOMPARE(credentials.read(StoredRecords::profileCredentialAccount(SessionStore::Keys::profiles, a.id)), std::nullopt);
}

void TestStoredRecords::noFileHoldsAPassword()
{
    // The suffixes -s, -d and -p added below tell the session, draft and profile passwords apart,
    // while the common start lets one search find all three.
    const QString secret = QStringLiteral("Zx9-unique-secret-7Q");
    saveJSON(sampleSession(secret + QLatin1String("-s")), SessionStore::Keys::session);
    saveJSON(Draft{QStringLiteral("777"), QStringLiteral("ana"), secret + QLatin1String("-d")}, SessionStore::Keys::draft);
    // Saves a profile through SessionStore's own function, so that path is searched for leaks as
    // well as a direct saveJSON.
    SessionStore::upsertProfile(sampleSession(secret + QLatin1String("-p")), QStringLiteral("Main"));
    Preferences::sync();
    settle();
    // Shows that the password was really kept. Without this, a save that lost it would also pass
    // the search below.
    QCOMPARE(loadJSON<XtreamSession>(SessionStore::Keys::session)->password, secret + QLatin1String("-s"));

    int files = 0;
    // Searches the whole sandbox home with its subfolders and hidden files, not just the
    // preferences file.
    QDirIterator it(StorageSandbox::home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ++files;
        // Also looks for a password that was Base64-encoded on its own. Sixteen Base64 characters
        // stand for the first 12 bytes, "Zx9-unique-s", which lie well before the suffix, so the
        // same form fits all three passwords.
        for (const QByteArray &form : {secret.toUtf8(), secret.toUtf8().toBase64().left(16)})
            QVERIFY2(!bytes.contains(form), qPrintable(file.fileName()));
    }
    // With no files the loop would check nothing and still pass.
    QVERIFY(files >= 1);
}

// Has two modes. With the single argument --print-passwords it acts as the child of
// passwordReadBackByAnotherProcess; otherwise it hands its arguments to Qt Test.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--print-passwords") == 0) {
        // initTestCase() does not run in this mode, so the sandbox has to be entered here before
        // anything is loaded.
        StorageSandbox::enter();
        const auto session = loadJSON<XtreamSession>(SessionStore::Keys::session);
        const auto profiles = loadJSON<QList<SavedProfile>>(SessionStore::Keys::profiles);
        // An unreadable session or profile list, or an empty list, ends with exit code 1, which
        // the parent's check for 0 reports. It also keeps first() below from being called on an
        // empty list.
        if (!session || !profiles || profiles->isEmpty())
            return 1;
        const QByteArray out = session->password.toUtf8() + '\n' + profiles->first().password.toUtf8() + '\n';
        fwrite(out.constData(), 1, size_t(out.size()), stdout);
        return 0;
    }
    TestStoredRecords test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storedrecords.moc"
