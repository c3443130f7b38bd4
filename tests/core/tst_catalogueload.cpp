// A whole catalogue load from a real Xtream server, against a catalogue written
// by tests/data/xtream/generate_catalogue.py in every shape panels send; the
// generator also writes the records expected, field by field.

#include "appmodel.h"
#include "channelfilter.h"
#include "kitserver.h"
#include "storagesandbox.h"
#include "testrecords.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

#include <functional>

namespace {

// Pairs a JSON key with a function that reads the matching member as a QVariant, so one comparison
// routine can serve all four record types.
template <typename R>
using Fields = QList<std::pair<const char *, std::function<QVariant(const R &)>>>;

// The stringised member name doubles as the key in expected.json. Renaming a member in the record
// type therefore needs the same change in the generator, or the key is reported as a difference.
#define ZLV_FIELD(Type, member) {#member, [](const Type &r) { return QVariant(r.member); }}

// These tables are kept by hand: a member that is not listed is not compared, so a new record
// field needs an entry here and in the generator's output.
const Fields<Category> categoryFields = {ZLV_FIELD(Category, categoryId), ZLV_FIELD(Category, categoryName)};

const Fields<LiveChannel> liveFields = {
    ZLV_FIELD(LiveChannel, streamId),   ZLV_FIELD(LiveChannel, name),       ZLV_FIELD(LiveChannel, streamIcon),
    ZLV_FIELD(LiveChannel, categoryId), ZLV_FIELD(LiveChannel, num),        ZLV_FIELD(LiveChannel, streamType),
    ZLV_FIELD(LiveChannel, directUrl),  ZLV_FIELD(LiveChannel, containerExtension),
};

const Fields<VodItem> movieFields = {
    ZLV_FIELD(VodItem, streamId),    ZLV_FIELD(VodItem, name),      ZLV_FIELD(VodItem, streamIcon),
    ZLV_FIELD(VodItem, categoryId),  ZLV_FIELD(VodItem, containerExtension), ZLV_FIELD(VodItem, plot),
    ZLV_FIELD(VodItem, rating),      ZLV_FIELD(VodItem, releasedate), ZLV_FIELD(VodItem, directUrl),
    ZLV_FIELD(VodItem, added),       ZLV_FIELD(VodItem, num),
};

// Listing lastModifiedPresent beside lastModified lets the comparison tell a missing time from one
// sent as 0.
const Fields<SeriesItem> seriesFields = {
    ZLV_FIELD(SeriesItem, seriesId), ZLV_FIELD(SeriesItem, name),   ZLV_FIELD(SeriesItem, cover),
    ZLV_FIELD(SeriesItem, categoryId), ZLV_FIELD(SeriesItem, plot), ZLV_FIELD(SeriesItem, rating),
    ZLV_FIELD(SeriesItem, added),    ZLV_FIELD(SeriesItem, num),    ZLV_FIELD(SeriesItem, lastModified),
    ZLV_FIELD(SeriesItem, lastModifiedPresent),
};

#undef ZLV_FIELD

// Every field of every record; the first difference is reported with its place.
template <typename R>
QString firstDifference(const QList<R> &records, const QJsonArray &expected, const Fields<R> &fields)
{
    // Checked first because the loop below reads both lists by the same index. It also catches
    // records that were dropped or added during the load.
    if (records.size() != expected.size())
        return QStringLiteral("%1 records, %2 expected").arg(records.size()).arg(expected.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QJsonObject want = expected.at(i).toObject();
        for (const auto &[name, read] : fields) {
            const QVariant got = read(records.at(i));
            const QJsonValue value = want.value(QLatin1String(name));
            bool same = false;
            // The type of the expected JSON value picks the comparison. Numbers are compared as
            // qint64, since JSON hands them over as doubles; the rest goes through text, where a
            // JSON null equals an empty field.
            if (value.isBool())
                same = got.toBool() == value.toBool();
            else if (value.isDouble())
                same = got.toLongLong() == qint64(value.toDouble());
            else
                same = got.toString() == value.toString();
            // A missing key reads as an undefined value whose text is empty, so it would match an
            // empty field; the contains() check turns it into a failure. The last arg() call fills
            // its three places in one pass, so a "%1" inside a record's name is not replaced.
            if (!same || !want.contains(QLatin1String(name)))
                return QStringLiteral("record %1, %2: \"%3\", expected \"%4\"")
                    .arg(i)
                    .arg(QLatin1String(name), got.toString(), value.toVariant().toString());
        }
    }
    // An empty string means no difference. Callers compare against QString(), so a failing
    // QCOMPARE prints the description of the first mismatch.
    return {};
}

} // namespace

// The generated catalogue, its server and the expected records are prepared once and shared; each
// test uses its own AppModel. The second test also starts its own server, because it needs far
// larger lists.
class TestCatalogueLoad : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed first and the server object is gone before the
    // directory with its catalogue is removed.
    KitServer m_xtream;
    QJsonObject m_expected;

private slots:
    // The order matters: the generator writes both JSON files, the expected records are read from
    // one, and the server is then started on the other. If a step fails, Qt Test does not run the
    // tests that depend on it.
    void initTestCase()
    {
        StorageSandbox::enter();
        QProcess generator;
        generator.start(QStringLiteral("python3"),
                        {QStringLiteral(ZLV_TEST_DATA_DIR "/xtream/generate_catalogue.py"), m_dir.path()});
        // False both when python3 cannot be started and when the script takes longer than 60
        // seconds.
        QVERIFY(generator.waitForFinished(60000));
        // A finished process may still have crashed or reported an error, so both statuses are
        // checked and the script's error output becomes the failure message.
        QVERIFY2(generator.exitStatus() == QProcess::NormalExit && generator.exitCode() == 0,
                 generator.readAllStandardError().constData());
        QFile expected(m_dir.filePath(QStringLiteral("expected.json")));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        m_expected = QJsonDocument::fromJson(expected.readAll()).object();
        // Unreadable JSON would give empty arrays, and those would match an empty catalogue.
        // Requiring more than 1000 movies keeps the comparison from passing on nothing.
        QVERIFY(m_expected.value(QStringLiteral("movies")).toArray().size() > 1000);
        QVERIFY(m_xtream.start(QStringLiteral("xtream_server.py"),
                               {QStringLiteral("--catalog"), m_dir.filePath(QStringLiteral("catalog.json"))}));
    }

    void everyFieldOfEveryRecord()
    {
        AppModel model;
        XtreamSession session = TestRecords::session(m_xtream.url(), QStringLiteral("gen"), QStringLiteral("gen"));
        model.sessionService()->setSession(session);
        // Runs an event loop until the load task is done, so the lists read below are complete.
        QCoro::waitFor(model.catalogService()->loadAllTask(true));

        // A key missing from expected.json yields an empty array, which shows up as a difference
        // in the number of records.
        const auto list = [this](const char *key) { return m_expected.value(QLatin1String(key)).toArray(); };
        QCOMPARE(firstDifference(model.catalogService()->liveCats(), list("liveCats"), categoryFields), QString());
        QCOMPARE(firstDifference(model.catalogService()->live(), list("live"), liveFields), QString());
        QCOMPARE(firstDifference(model.catalogService()->vodCats(), list("vodCats"), categoryFields), QString());
        QCOMPARE(firstDifference(model.catalogService()->movies(), list("movies"), movieFields), QString());
        QCOMPARE(firstDifference(model.catalogService()->seriesCats(), list("seriesCats"), categoryFields), QString());
        QCOMPARE(firstDifference(model.catalogService()->series(), list("series"), seriesFields), QString());
    }

    // Lists too large to index on the spot are indexed on workers as they land,
    // and the load ends once that is done: a screen opened after it never waits
    // for an index.
    void indexesReadyWhenTheLoadEnds()
    {
        // Builds records whose id equals their row and whose category cycles through "0" to "3".
        // Expected rows and counts can then be worked out from the index alone.
        const auto items = [](const char *idKey, const QString &name, int count) {
            QJsonArray list;
            for (int i = 0; i < count; ++i)
                list.append(QJsonObject{{QLatin1String(idKey), i}, {"name", name.arg(i)}, {"category_id", QString::number(i % 4)}});
            return list;
        };
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("catalog.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The user entry must match the name and password given to the session below. The category
        // lists are empty on purpose of size alone: the streams still carry category ids.
        file.write(QJsonDocument(QJsonObject{
                                     {"users", QJsonArray{QJsonObject{{"username", "big"}, {"password", "big"}}}},
                                     {"get_live_categories", QJsonArray{}},
                                     {"get_live_streams", items("stream_id", QStringLiteral("Channel %1"), 30000)},
                                     {"get_vod_categories", QJsonArray{}},
                                     {"get_vod_streams", items("stream_id", QStringLiteral("Film %1"), 60000)},
                                     {"get_series_categories", QJsonArray{}},
                                     {"get_series", items("series_id", QStringLiteral("Show %1"), 20000)},
                                 })
                       .toJson(QJsonDocument::Compact));
        // Closing flushes the buffered data, so the server process finds the whole file when it
        // starts.
        file.close();
        KitServer server;
        QVERIFY(server.start(QStringLiteral("xtream_server.py"), {QStringLiteral("--catalog"), file.fileName()}));

        AppModel model;
        XtreamSession session = TestRecords::session(server.url(), QStringLiteral("big"), QStringLiteral("big"));
        model.sessionService()->setSession(session);
        // Looked at the moment the load's task ends, before any other event runs.
        const auto loadThenLook = [](AppModel *model) -> QCoro::Task<QList<bool>> {
            // The model is passed as a parameter because parameters are copied into the coroutine
            // frame; a capture would live in the lambda object instead.
            co_await model->catalogService()->loadAllTask(false);
            CatalogIndex *index = model->catalogService()->catalogIndex();
            // The pointers are turned into booleans here, at the moment of resumption, so an index
            // that became ready only later would still be recorded as false.
            co_return QList<bool>{index->live() != nullptr, index->movies() != nullptr, index->series() != nullptr};
        };
        QCOMPARE(QCoro::waitFor(loadThenLook(&model)), (QList<bool>{true, true, true}));
        QCOMPARE(model.catalogService()->movies().size(), 60000);
        // The lower-case query finds "Film 59999", so the search ignores case, and it returns row
        // numbers. Only the last row contains that text, hence the single result.
        QCOMPARE(model.catalogService()->catalogIndex()->movies()->names.search(u"film 59999"), QList<int>{59999});
        // Of the rows 0 to 29999, those with i % 4 equal to 2 are in category "2": 30000 / 4 =
        // 7500.
        QCOMPARE(model.catalogService()->catalogIndex()->live()->categoryRows(QStringLiteral("2")).size(), 7500);
        QCOMPARE(model.catalogService()->catalogIndex()->series()->names.search(u"show 19999"), QList<int>{19999});
    }
};

// A QCoreApplication is enough here: it supplies the event loop that the network load and
// QCoro::waitFor need, without a display.
QTEST_GUILESS_MAIN(TestCatalogueLoad)
#include "tst_catalogueload.moc"
