// mpv's track list, read from hand-built nodes in the shape libmpv hands out.
#include "mpvtracklist.h"

#include <QLocale>
#include <QTest>
#include <QVariant>

#include <mpv/client.h>

#include <deque>
#include <vector>

namespace {

// A node tree built from variants (text, whole number, flag, double, list,
// map), owning every string and list the nodes point to.
class NodeTree
{
public:
    // Converts the whole variant tree at construction. The returned root points into this object's
    // deques, so it is valid only while the tree lives.
    explicit NodeTree(const QVariant &value) : m_root(make(value)) {}
    [[nodiscard]] const mpv_node &root() const { return m_root; }

private:
    // Calls itself through list() for nested values, so a list of maps becomes an array node whose
    // entries are map nodes, each with its own storage.
    mpv_node make(const QVariant &value)
    {
        mpv_node node{};
        switch (value.typeId()) {
        case QMetaType::Bool:
            node.format = MPV_FORMAT_FLAG;
            node.u.flag = value.toBool() ? 1 : 0;
            break;
        case QMetaType::Int:
        // A plain 1 in a row arrives here and becomes a whole number, never a flag; only true or
        // false makes a flag node.
        case QMetaType::LongLong:
            node.format = MPV_FORMAT_INT64;
            node.u.int64 = value.toLongLong();
            break;
        case QMetaType::Double:
            node.format = MPV_FORMAT_DOUBLE;
            node.u.double_ = value.toDouble();
            break;
        case QMetaType::QVariantList:
            node.format = MPV_FORMAT_NODE_ARRAY;
            node.u.list = list(value.toList(), {});
            break;
        case QMetaType::QVariantMap: {
            // QVariantMap is ordered by key, so keys() and values() match index by index, as the
            // parallel arrays of a map node require.
            const QVariantMap map = value.toMap();
            node.format = MPV_FORMAT_NODE_MAP;
            node.u.list = list(map.values(), map.keys());
            break;
        }
        // Text ends up here, and so does any type not named above, in whatever form toString()
        // gives it.
        default:
            node.format = MPV_FORMAT_STRING;
            node.u.string = text(value.toString());
            break;
        }
        return node;
    }

    mpv_node_list *list(const QVariantList &values, const QStringList &keys)
    {
        // The reference must survive the recursion below, where nested lists append to m_nodes
        // too. A deque keeps references to its elements when it grows at the end; a vector would
        // not.
        auto &nodes = m_nodes.emplace_back();
        for (const QVariant &v : values)
            nodes.push_back(make(v));
        auto &names = m_keys.emplace_back();
        for (const QString &k : keys)
            names.push_back(text(k));
        // The data pointers are taken only now, after the last push_back, since growth may move a
        // vector's buffer. An array, or an empty map, gets null keys.
        return &m_lists.emplace_back(
            mpv_node_list{int(nodes.size()), nodes.data(), keys.isEmpty() ? nullptr : names.data()});
    }

    char *text(const QString &s) { return m_texts.emplace_back(s.toUtf8()).data(); }

    // These four must stay declared before m_root: members are initialised in declaration order,
    // and make() fills them while m_root is being initialised.
    std::deque<QByteArray> m_texts;
    std::deque<std::vector<mpv_node>> m_nodes;
    std::deque<std::vector<char *>> m_keys;
    std::deque<mpv_node_list> m_lists;
    mpv_node m_root;
};

using Tracks = QList<EngineTrack>;

} // namespace

// QtTest calls reads() once for each row that reads_data() adds.
class TestMpvTrackList : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the rows, so the English language names they expect do not hang on the
    // machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void reads_data();
    void reads();
};

void TestMpvTrackList::reads_data()
{
    // The column holds a QVariant so that a row can also pass something other than a list; each
    // row wraps its value to match the column type.
    QTest::addColumn<QVariant>("list");
    QTest::addColumn<Tracks>("expected");

    const auto audio = [](int id, QString name, QString language, bool enabled) {
        return EngineTrack{id, name, language, enabled, TrackKind::Audio};
    };
    const auto sub = [](int id, QString name, QString language, bool enabled) {
        return EngineTrack{id, name, language, enabled, TrackKind::Subtitle};
    };

    QTest::newRow("title first, language named, selection kept")
        << QVariant(QVariantList{
               QVariantMap{{"id", 1}, {"type", "audio"}, {"title", "Stereo"}, {"lang", "eng"}, {"codec", "aac"},
                           {"selected", true}},
               QVariantMap{{"id", 2}, {"type", "sub"}, {"title", "Forced"}, {"lang", "spa"}, {"selected", false}}})
        << Tracks{audio(1, "Stereo", "English", true), sub(2, "Forced", "Spanish", false)};
    // The name is shown as plain text: markup in a title is kept as written.
    QTest::newRow("markup in a title")
        << QVariant(QVariantList{QVariantMap{
               {"id", 3}, {"type", "sub"}, {"title", "<b>Director</b> & <i>crew</i>"}, {"lang", "fre"}}})
        << Tracks{sub(3, "<b>Director</b> & <i>crew</i>", "French", false)};
    // An empty title counts as none, so the third track is named by its code "und", which yields
    // no language name.
    QTest::newRow("no title: the language code, then the codec")
        << QVariant(QVariantList{QVariantMap{{"id", 4}, {"type", "audio"}, {"lang", "ger"}, {"codec", "ac3"}},
                                 QVariantMap{{"id", 5}, {"type", "audio"}, {"codec", "opus"}},
                                 QVariantMap{{"id", 6}, {"type", "sub"}, {"title", ""}, {"lang", "und"}}})
        << Tracks{audio(4, "ger", "German", false), audio(5, "opus", "", false), sub(6, "und", "", false)};
    // Values are not converted: the text "7" leaves the id at 0, the number 8 is passed over as a
    // title in favour of "ass", and a selected of 1 does not enable the track.
    QTest::newRow("no id, no selection, fields of another type")
        << QVariant(QVariantList{QVariantMap{{"type", "audio"}, {"codec", "mp3"}},
                                 QVariantMap{{"id", "7"}, {"type", "sub"}, {"title", 8}, {"codec", "ass"},
                                             {"selected", 1}}})
        << Tracks{audio(0, "mp3", "", false), sub(0, "ass", "", false)};
    QTest::newRow("an external subtitle file is a subtitle like the others")
        << QVariant(QVariantList{QVariantMap{{"id", 1}, {"type", "sub"}, {"title", "film.es.srt"},
                                             {"external", true}, {"external-filename", "/tmp/film.es.srt"},
                                             {"lang", "es"}, {"selected", true}}})
        << Tracks{sub(1, "film.es.srt", "Spanish", true)};
    // Five entries go in and one comes out: the video track, the map without a type, the bare text
    // and the number are all dropped.
    QTest::newRow("video, unknown kinds and non-maps left out")
        << QVariant(QVariantList{QVariantMap{{"id", 1}, {"type", "video"}, {"codec", "h264"}},
                                 QVariantMap{{"id", 9}, {"codec", "png"}}, QVariant("audio"), QVariant(3),
                                 QVariantMap{{"id", 2}, {"type", "audio"}, {"codec", "aac"}}})
        << Tracks{audio(2, "aac", "", false)};
    QTest::newRow("empty list") << QVariant(QVariantList{}) << Tracks{};
    // The map would be a valid track inside a list, but as the root it gives no tracks.
    QTest::newRow("not a list") << QVariant(QVariantMap{{"type", "audio"}, {"id", 1}}) << Tracks{};
}

void TestMpvTrackList::reads()
{
    QFETCH(QVariant, list);
    QFETCH(Tracks, expected);
    // Kept as a named local because the node passed on points into it.
    const NodeTree tree(list);
    const Tracks tracks = readMpvTrackList(tree.root());
    // QCOMPARE returns from the function on a mismatch, so the loop never indexes past the end of
    // the expected list.
    QCOMPARE(tracks.size(), expected.size());
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        QCOMPARE(tracks[i].id, expected[i].id);
        QCOMPARE(tracks[i].name, expected[i].name);
        QCOMPARE(tracks[i].languageName, expected[i].languageName);
        QCOMPARE(tracks[i].enabled, expected[i].enabled);
        QCOMPARE(tracks[i].kind, expected[i].kind);
    }
}

QTEST_GUILESS_MAIN(TestMpvTrackList)
#include "tst_mpvtracklist.moc"
