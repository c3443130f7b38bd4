// The two real engines behind the coordinator, playing media made by ffmpeg
// from a local test server.
#include "enginebackend.h"
#include "enginecoordinator.h"
#include "enginedefaults.h"
#include "enginetestsupport.h"
#include "medialayer.h"
#include "mediaplayer.h"
#include "serverprocess.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMediaPlayer>
#include <QJsonObject>
#include <QMutex>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTimer>
#include <QTest>
#include <QVideoSink>

#include <algorithm>
#include <cmath>

#include <gst/gst.h>

Q_DECLARE_METATYPE(EngineKind)

namespace {

// The suite runs as two processes side by side, one per engine
// (ZLV_ENGINE_ROWS=qt or mpv); without the variable one process runs all.
bool wants(EngineKind kind)
{
    const QByteArray rows = qgetenv("ZLV_ENGINE_ROWS");
    if (rows.isEmpty())
        return true;
    return rows == (kind == EngineKind::Mpv ? "mpv" : "qt");
}

#define REQUIRE_ENGINE_PROCESS(kind)                                                                                   \
    if (!wants(kind))                                                                                                  \
        QSKIP("runs in the other engine's process");

EngineOptions defaultOptions()
{
    EngineOptions o;
    o.appendHttpHeaders({{QStringLiteral("Accept"), QStringLiteral("*/*")},
                         {QStringLiteral("Connection"), QStringLiteral("keep-alive")}});
    return o;
}

// Every libav video decoder made while it lives, as GStreamer builds it.
class DecoderWatch
{
public:
    DecoderWatch()
    {
        gst_init(nullptr, nullptr);
        m_signal = g_signal_lookup("deep-element-added", GST_TYPE_BIN);
        m_hook = g_signal_add_emission_hook(m_signal, 0, &DecoderWatch::onAdded, this, nullptr);
    }
    ~DecoderWatch()
    {
        g_signal_remove_emission_hook(m_signal, m_hook);
        for (GstElement *e : std::as_const(m_decoders))
            gst_object_unref(e);
    }
    QList<int> videoDecoderThreadTypes()
    {
        QMutexLocker lock(&m_mutex);
        QList<int> out;
        for (GstElement *e : std::as_const(m_decoders)) {
            guint type = 0;
            g_object_get(e, "thread-type", &type, nullptr);
            out << int(type);
        }
        return out;
    }

private:
    static gboolean onAdded(GSignalInvocationHint *, guint count, const GValue *values, gpointer self)
    {
        auto *watch = static_cast<DecoderWatch *>(self);
        auto *e = count >= 3 ? static_cast<GstElement *>(g_value_get_object(&values[2])) : nullptr;
        GstElementFactory *f = e ? gst_element_get_factory(e) : nullptr;
        if (f && QByteArray(GST_OBJECT_NAME(f)).startsWith("avdec_h264")) {
            QMutexLocker lock(&watch->m_mutex);
            if (!watch->m_decoders.contains(e))
                watch->m_decoders << GST_ELEMENT(gst_object_ref(e));
        }
        return TRUE;
    }

    guint m_signal = 0;
    gulong m_hook = 0;
    QMutex m_mutex;
    QList<GstElement *> m_decoders;
};

EngineBackend *backendOf(PlayerCoordinator &c)
{
    return c.playerLayer() ? dynamic_cast<EngineBackend *>(c.playerLayer()->mediaPlayer()) : nullptr;
}

// The media time the window shows, read from clock.mp4's picture: a white bar
// 8 px wide whose left edge stands at 25 px per second. Negative while no
// single bar is seen.
double pictureTime(QQuickWindow &window)
{
    const QImage img = window.grabWindow();
    const int y = img.height() / 2;
    int first = -1;
    int last = -1;
    for (int x = 0; x < img.width(); ++x) {
        if (qGray(img.pixel(x, y)) > 128) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    if (first < 0 || last - first > 12)
        return -1;
    return ((first + last) / 2.0 - 3.5) / 25.0;
}

} // namespace

class TestMediaEngine : public QObject
{
    Q_OBJECT

private:
    ServerProcess m_server;
    int m_serial = 0;

    // A URL of the test server; `opts` as the server reads them. Every URL is
    // unique to its test, so the request log can be read per test.
    QUrl url(const QString &opts, const QString &file)
    {
        QString o = QStringLiteral("id=%1").arg(++m_serial);
        if (!opts.isEmpty())
            o += QLatin1Char(',') + opts;
        return QUrl(m_server.baseUrl() + QStringLiteral("/m/%1/%2").arg(o, file));
    }

    static void useEngines(EngineKind first, EngineKind second)
    {
        EngineDefaults d = engineDefaults();
        d.firstEngine = first;
        d.secondEngine = second;
        setEngineDefaultsForTesting(d);
    }

    static void engineRows()
    {
        QTest::addColumn<EngineKind>("engine");
        if (wants(EngineKind::QtMultimedia))
            QTest::newRow("qt") << EngineKind::QtMultimedia;
        if (wants(EngineKind::Mpv))
            QTest::newRow("mpv") << EngineKind::Mpv;
    }

    static void open(EngineCoordinator &c, const QUrl &u, const EngineOptions &o = defaultOptions())
    {
        CallbackRecorder::Call inside;
        c.makePlayerView(u, o);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_server.start(QStringLiteral("media_server.py"), {QStringLiteral(ZLV_TEST_MEDIA_DIR)}),
                 qPrintable(m_server.log()));
    }

    void cleanup() { useEngines(EngineKind::QtMultimedia, EngineKind::Mpv); }

    void opensAndReportsProgress_data()
    {
        QTest::addColumn<EngineKind>("engine");
        QTest::addColumn<QString>("opts");
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("duration"); // 0 = live, no duration expected
        const std::pair<const char *, EngineKind> engines[] = {{"qt", EngineKind::QtMultimedia},
                                                               {"mpv", EngineKind::Mpv}};
        for (auto [name, kind] : engines) {
            if (!wants(kind))
                continue;
            QTest::addRow("%s mpeg-ts", name) << kind << QString() << "clip.ts" << 12.0;
            QTest::addRow("%s hls", name) << kind << QString() << "hls/index.m3u8" << 12.0;
            QTest::addRow("%s mp4", name) << kind << QString() << "clip.mp4" << 12.0;
            QTest::addRow("%s mkv", name) << kind << QString() << "tracks.mkv" << 12.0;
            QTest::addRow("%s live mpeg-ts", name) << kind << "live" << "live.ts" << 0.0;
            QTest::addRow("%s redirect", name) << kind << "redirect" << "clip.ts" << 12.0;
            QTest::addRow("%s headers a second late", name) << kind << "late=1" << "clip.mp4" << 12.0;
        }
    }

    void opensAndReportsProgress()
    {
        QFETCH(EngineKind, engine);
        QFETCH(QString, opts);
        QFETCH(QString, file);
        QFETCH(double, duration);
        useEngines(engine, engine);
        EngineCoordinator c;
        CallbackRecorder rec(&c);
        open(c, url(opts, file));

        QTRY_VERIFY_WITH_TIMEOUT(rec.saw(PlayerState::ReadyToPlay), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(rec.lastCurrent() > 1.5, 15000);
        QVERIFY(rec.saw(PlayerState::Preparing));
        QVERIFY(rec.states.indexOf(PlayerState::Preparing) < rec.states.indexOf(PlayerState::ReadyToPlay));
        QVERIFY(rec.saw(PlayerState::BufferFinished));
        QVERIFY(!rec.saw(PlayerState::Error));
        QCOMPARE(rec.violations, 0);

        // Progress every 0.1 s while playing: the last ten span about a second.
        QTRY_VERIFY_WITH_TIMEOUT(rec.progressAtMs.size() >= 12, 5000);
        const int n = rec.progressAtMs.size();
        QVERIFY2(n >= 10, qPrintable(QString::number(n) + u' ' + QString::number(rec.lastCurrent())));
        const qint64 span = rec.progressAtMs.last() - rec.progressAtMs[n - 10];
        QVERIFY2(span >= 700 && span <= 1600, qPrintable(QString::number(span)));

        const double total = c.playerLayer()->mediaPlayer()->duration();
        if (duration > 0) {
            // MPEG-TS has no duration field: engines estimate it from the size
            // and the bit rate seen so far.
            const double tolerance = file.endsWith(u".ts") ? 0.25 : 0.08;
            QVERIFY2(std::abs(total - duration) < duration * tolerance, qPrintable(QString::number(total)));
        }
        const PlayerState state = c.playerLayer()->state();
        QVERIFY(state == PlayerState::BufferFinished || (duration == 0 && state == PlayerState::Buffering));
    }

    void seeksAndCallsCompletion_data() { engineRows(); }
    void seeksAndCallsCompletion()
    {
        QFETCH(EngineKind, engine);
        useEngines(engine, engine);
        EngineCoordinator c;
        CallbackRecorder rec(&c);
        EngineOptions o = defaultOptions();
        o.accurateSeek = true;
        open(c, url({}, QStringLiteral("clip.mp4")), o);
        QTRY_VERIFY_WITH_TIMEOUT(rec.lastCurrent() > 0.3, 10000);

        std::optional<bool> landed;
        {
            CallbackRecorder::Call inside;
            c.playerLayer()->seek(8.0, true, [&](bool ok) {
                QCOMPARE(CallbackRecorder::Call::depth, 0);
                landed = ok;
            });
            QVERIFY(!landed.has_value()); // never inside the call
        }
        QTRY_VERIFY_WITH_TIMEOUT(landed.has_value(), 10000);
        QVERIFY(*landed);
        QTRY_VERIFY_WITH_TIMEOUT(c.playerLayer()->mediaPlayer()->currentTime() >= 7.5, 5000);
        QVERIFY(c.playerLayer()->mediaPlayer()->currentTime() < 11.5);
        QTRY_VERIFY_WITH_TIMEOUT(rec.lastCurrent() >= 8.0, 5000);
    }

    void startsAtStartTimeAndPlaysToTheEnd_data() { engineRows(); }
    void startsAtStartTimeAndPlaysToTheEnd()
    {
        QFETCH(EngineKind, engine);
        useEngines(engine, engine);
        EngineCoordinator c;
        CallbackRecorder rec(&c);
        EngineOptions o = defaultOptions();
        o.startTime = 9;
        open(c, url({}, QStringLiteral("clip.mp4")), o);
        QTRY_VERIFY_WITH_TIMEOUT(rec.saw(PlayerState::PlayedToEnd) || rec.saw(PlayerState::Error), 15000);
        QVERIFY(!rec.progress.isEmpty());
        QVERIFY2(rec.progress.first().first < 1.0 || rec.progress.first().first >= 8.0,
                 "the start time is honoured");
        QVERIFY(rec.progress.last().first >= 8.5);
        QTRY_COMPARE(rec.finishes.size(), 1);
        QVERIFY(!rec.finishes.first().has_value());
        QVERIFY(!rec.saw(PlayerState::Error));
    }

    // A connection that dies mid-file is an error, never "played to the end".
    void reportsErrors_data()
    {
        QTest::addColumn<EngineKind>("engine");
        QTest::addColumn<QString>("opts");
        QTest::addColumn<QString>("file");
        const std::pair<const char *, EngineKind> engines[] = {{"qt", EngineKind::QtMultimedia},
                                                               {"mpv", EngineKind::Mpv}};
        for (auto [name, kind] : engines) {
            if (!wants(kind))
                continue;
            QTest::addRow("%s 404", name) << kind << "status=404" << "clip.ts";
            QTest::addRow("%s 403", name) << kind << "status=403" << "clip.mp4";
            QTest::addRow("%s 503 on hls", name) << kind << "status=503" << "hls/index.m3u8";
            QTest::addRow("%s dropped after 200 kB without ranges", name) << kind << "norange,drop=200000"
                                                                          << "clip.ts";
        }
    }

    void reportsErrors()
    {
        QFETCH(EngineKind, engine);
        QFETCH(QString, opts);
        QFETCH(QString, file);
        useEngines(engine, engine);
        EngineCoordinator c;
        CallbackRecorder rec(&c);
        const QUrl u = url(opts, file);
        open(c, u, EngineOptions()); // no reconnect options: the drop must show
        QTRY_VERIFY_WITH_TIMEOUT(rec.saw(PlayerState::Error) || rec.saw(PlayerState::PlayedToEnd), 20000);
        QVERIFY(!rec.saw(PlayerState::PlayedToEnd));
        QTRY_COMPARE(rec.finishes.size(), 1);
        QVERIFY(rec.finishes.first().has_value());
        QVERIFY2(!rec.finishes.first()->message.contains(u.path()), "no stream URL in the error");
        QCOMPARE(rec.violations, 0);
    }

    // The first engine fails (the server refuses its user agent); the layer
    // moves to the second without telling.
    void switchesOnceToTheSecondEngine()
    {
        REQUIRE_ENGINE_PROCESS(EngineKind::QtMultimedia);
        useEngines(EngineKind::QtMultimedia, EngineKind::Mpv);
        EngineCoordinator c;
        CallbackRecorder rec(&c);
        const QUrl u = url(QStringLiteral("deny=GStreamer"), QStringLiteral("clip.ts"));
        open(c, u);
        QTRY_VERIFY_WITH_TIMEOUT(rec.lastCurrent() > 1.0, 15000);
        QVERIFY(!rec.saw(PlayerState::Error));
        QVERIFY(rec.finishes.isEmpty());
        auto *layer = qobject_cast<EngineLayer *>(c.playerLayer());
        QVERIFY(layer->switched());
        QCOMPARE(layer->engineKind(), EngineKind::Mpv);

        const QJsonArray log = requestsFor(fetchRequestLog(m_server.baseUrl()), u.path());
        QStringList agents;
        for (const QJsonValue &r : log)
            agents << r[QStringLiteral("headers")][QStringLiteral("User-Agent")].toString();
        QVERIFY2(agents.first().contains(u"GStreamer"), qPrintable(agents.join(u'|')));
        QVERIFY2(agents.last().contains(u"libmpv"), qPrintable(agents.join(u'|')));
    }

    // Both engines fail: one error reaches the app, after both were tried.
    void reportsTheErrorOfTheSecondEngine()
    {
        REQUIRE_ENGINE_PROCESS(EngineKind::QtMultimedia);
        EngineCoordinator c;
        CallbackRecorder rec(&c);
        const QUrl u = url(QStringLiteral("status=404"), QStringLiteral("clip.ts"));
        open(c, u);
        QTRY_COMPARE_WITH_TIMEOUT(rec.finishes.size(), 1, 15000);
        QCOMPARE(rec.states.count(PlayerState::Error), 1);
        QTest::qWait(300);
        QCOMPARE(rec.finishes.size(), 1);
        const QJsonArray log = requestsFor(fetchRequestLog(m_server.baseUrl()), u.path());
        QString agents;
        for (const QJsonValue &r : log)
            agents += r[QStringLiteral("headers")][QStringLiteral("User-Agent")].toString() + u'|';
        QVERIFY2(agents.contains(u"GStreamer") && agents.contains(u"libmpv"), qPrintable(agents));
    }

    void reloadOpensTheStreamAgain_data() { engineRows(); }
    void reloadOpensTheStreamAgain()
    {
        QFETCH(EngineKind, engine);
        useEngines(engine, engine);
        EngineCoordinator c;
        CallbackRecorder rec(&c);
        const QUrl u = url(QStringLiteral("live"), QStringLiteral("live.ts"));
        open(c, u);
        QTRY_VERIFY_WITH_TIMEOUT(rec.lastCurrent() > 1.0, 15000);
        const int before = requestsFor(fetchRequestLog(m_server.baseUrl()), u.path()).size();
        PlayerLayer *layer = c.playerLayer();
        const quint64 serial = layer->openSerial();
        rec.states.clear();
        rec.progress.clear();
        {
            CallbackRecorder::Call inside;
            layer->reload(defaultOptions());
        }
        QCOMPARE(c.playerLayer(), layer);
        QVERIFY(layer->openSerial() > serial);
        QTRY_VERIFY_WITH_TIMEOUT(rec.saw(PlayerState::ReadyToPlay), 10000);
        QVERIFY(rec.states.first() == PlayerState::Initialized || rec.states.first() == PlayerState::Preparing);
        QTRY_VERIFY_WITH_TIMEOUT(rec.lastCurrent() > 0.5, 15000);
        QTRY_VERIFY(requestsFor(fetchRequestLog(m_server.baseUrl()), u.path()).size() > before);
        QCOMPARE(rec.violations, 0);
    }

    // The headers of the options reach the playlist and every segment.
    void sendsTheHttpHeaders()
    {
        REQUIRE_ENGINE_PROCESS(EngineKind::Mpv);
        useEngines(EngineKind::Mpv, EngineKind::Mpv);
        EngineCoordinator c;
        CallbackRecorder rec(&c);
        EngineOptions o = defaultOptions();
        o.appendHttpHeaders({{QStringLiteral("X-Zelvane-Test"), QStringLiteral("a, b: c")}});
        // The app's FFmpeg options; "reconnect_at_eof" must not make every
        // HLS file be fetched twice.
        o.formatOptions = {{QStringLiteral("reconnect"), 1},        {QStringLiteral("reconnect_streamed"), 1},
                           {QStringLiteral("reconnect_at_eof"), 1}, {QStringLiteral("reconnect_delay_max"), 5},
                           {QStringLiteral("timeout"), 8000000},    {QStringLiteral("rw_timeout"), 8000000}};
        const QUrl u = url({}, QStringLiteral("hls/index.m3u8"));
        open(c, u, o);
        QTRY_VERIFY_WITH_TIMEOUT(rec.lastCurrent() > 2.5, 15000);
        const QString dir = u.path().section(u'/', 0, -2);
        const QJsonArray log = requestsFor(fetchRequestLog(m_server.baseUrl()), dir);
        int segments = 0;
        QSet<QString> paths;
        for (const QJsonValue &r : log) {
            // mpv reads the playlist twice (probe, then demuxer); segments once.
            const QString p = r[QStringLiteral("path")].toString();
            QVERIFY2(!p.endsWith(u".ts") || !paths.contains(p), "a segment fetched twice");
            paths.insert(p);
            const QJsonObject h = r[QStringLiteral("headers")].toObject();
            const QString path = r[QStringLiteral("path")].toString();
            QCOMPARE(h.value(QStringLiteral("X-Zelvane-Test")).toString(), QStringLiteral("a, b: c"));
            QCOMPARE(h.value(QStringLiteral("Accept")).toString(), QStringLiteral("*/*"));
            segments += path.endsWith(u".ts");
        }
        QVERIFY(segments >= 2);
    }

    void sameUrlLeavesTheLayerAlone()
    {
        REQUIRE_ENGINE_PROCESS(EngineKind::Mpv);
        useEngines(EngineKind::Mpv, EngineKind::Mpv);
        EngineCoordinator c;
        CallbackRecorder rec(&c);
        const QUrl a = url({}, QStringLiteral("clip.ts"));
        QQuickItem *view = c.makePlayerView(a, defaultOptions());
        PlayerLayer *layer = c.playerLayer();
        const quint64 serial = layer->openSerial();
        QTRY_VERIFY_WITH_TIMEOUT(rec.lastCurrent() > 0.5, 10000);
        QCOMPARE(c.makePlayerView(a, defaultOptions()), view);
        QCOMPARE(c.playerLayer(), layer);
        QCOMPARE(layer->openSerial(), serial);

        const QUrl b = url({}, QStringLiteral("clip.mp4"));
        QCOMPARE(c.makePlayerView(b, defaultOptions()), view);
        QCOMPARE(c.playerLayer(), layer);
        QCOMPARE(layer->url(), b);
        QVERIFY(layer->openSerial() > serial);

        c.resetPlayer();
        QVERIFY(!c.playerLayer());
        const int states = rec.states.size();
        QTest::qWait(300);
        QCOMPARE(rec.states.size(), states); // callbacks dropped with the layer
    }

    void tracksCarryLanguageNames_data() { engineRows(); }
    void tracksCarryLanguageNames()
    {
        QFETCH(EngineKind, engine);
        useEngines(engine, engine);
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        EngineCoordinator c;
        CallbackRecorder rec(&c);
        open(c, url({}, QStringLiteral("tracks.mkv")));
        QTRY_VERIFY_WITH_TIMEOUT(rec.saw(PlayerState::BufferFinished), 10000);
        MediaPlayer *mp = c.playerLayer()->mediaPlayer();
        QTRY_COMPARE_WITH_TIMEOUT(mp->tracks(TrackKind::Audio).size(), 2, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(mp->tracks(TrackKind::Audio).value(0).enabled, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(mp->tracks(TrackKind::Audio).value(1).name, QStringLiteral("Second"), 5000);
        // Titles can arrive after the tracks themselves on a busy machine.
        QTRY_COMPARE_WITH_TIMEOUT(mp->tracks(TrackKind::Audio).value(0).name, QStringLiteral("Principal"), 5000);
        QList<EngineTrack> audio = mp->tracks(TrackKind::Audio);
        QCOMPARE(audio[0].name, QStringLiteral("Principal"));
        QCOMPARE(audio[1].name, QStringLiteral("Second"));
        const char *noLanguage = "Qt Multimedia 6.4 (GStreamer) loses the tracks' language codes";
        if (engine == EngineKind::QtMultimedia)
            QEXPECT_FAIL("qt", noLanguage, Continue);
        QCOMPARE(audio[0].languageName, QStringLiteral("español"));
        if (engine == EngineKind::QtMultimedia)
            QEXPECT_FAIL("qt", noLanguage, Continue);
        QCOMPARE(audio[1].languageName, QStringLiteral("inglés"));
        QVERIFY(audio[0].enabled);
        QVERIFY(!audio[1].enabled);
        const QList<EngineTrack> subs = mp->tracks(TrackKind::Subtitle);
        QCOMPARE(subs.size(), 1);
        if (engine == EngineKind::QtMultimedia)
            QEXPECT_FAIL("qt", noLanguage, Continue);
        QCOMPARE(subs[0].languageName, QStringLiteral("francés"));

        const double before = rec.lastCurrent();
        mp->select(audio[1]);
        QTRY_VERIFY_WITH_TIMEOUT(mp->tracks(TrackKind::Audio).value(1).enabled, 5000);
        QVERIFY(!mp->tracks(TrackKind::Audio)[0].enabled);

        mp->select(subs[0]);
        QTRY_VERIFY_WITH_TIMEOUT(mp->tracks(TrackKind::Subtitle)[0].enabled, 5000);
        mp->setTrackEnabled(mp->tracks(TrackKind::Subtitle)[0], false);
        QTRY_VERIFY_WITH_TIMEOUT(!mp->tracks(TrackKind::Subtitle)[0].enabled, 5000);
        // Playback goes on after the changes.
        QTRY_VERIFY2_WITH_TIMEOUT(rec.lastCurrent() > before + 1.0,
                                  qPrintable(QStringLiteral("from %1 to %2").arg(before).arg(rec.lastCurrent())), 10000);
        QVERIFY(!rec.saw(PlayerState::Error));
    }

    // A stream read to its end before the user changes the audio track (a
    // short film, the last minutes of any film): playback goes on after every
    // change. The second engine stood still for good after about one change in
    // a hundred, most often when the change came right after a picture, so
    // several players each change as soon as they have moved on from the last.
    // The file lasts 12 s: a loaded machine looks at the players less often,
    // each change lands further on, and a player at the end of the file stands
    // still by right. Near the end a player goes back to the start, inside
    // what it has read, so the stream stays read to its end. Opening six
    // players one after the other can itself take longer than the file on a
    // loaded machine, so each one waits paused until all are open.
    void audioChangesOfAFullyReadStreamKeepPlaying()
    {
        REQUIRE_ENGINE_PROCESS(EngineKind::Mpv);
        useEngines(EngineKind::Mpv, EngineKind::Mpv);
        constexpr int players = 6;
        constexpr int changes = 45;
        constexpr double step = 0.08; // seconds of media between changes
        constexpr double rewindAt = 9.0; // seconds: 3 s before the end of the file
        struct Run
        {
            std::unique_ptr<EngineCoordinator> coordinator;
            MediaPlayer *player = nullptr;
            int changes = 0;
            double at = 0;
            QElapsedTimer since;
            bool rewinding = false;
            int rewinds = 0;
            QString missedRewind;
        };
        std::vector<Run> runs(players);
        // One after the other: libmpv's search for a sound output (SDL's among
        // them) is not safe in two handles at once.
        for (Run &r : runs) {
            r.coordinator = std::make_unique<EngineCoordinator>();
            open(*r.coordinator, url({}, QStringLiteral("tracks.mkv")));
            r.player = r.coordinator->playerLayer()->mediaPlayer();
            QTRY_VERIFY_WITH_TIMEOUT(r.player->currentTime() > 0.2, 15000);
            QTRY_COMPARE_WITH_TIMEOUT(r.player->tracks(TrackKind::Audio).size(), 2, 5000);
            r.coordinator->playerLayer()->pause();
        }
        for (Run &r : runs) {
            r.coordinator->playerLayer()->play();
            r.at = r.player->currentTime();
            r.since.start();
        }
        // Looked at after every event the players handle, not on a polling
        // period: a change lands right after the position moved.
        QTimer wake;
        wake.start(100);
        for (;;) {
            bool done = true;
            for (int i = 0; i < players; ++i) {
                Run &r = runs[i];
                const bool movedOn = r.player->currentTime() > r.at + step;
                if (r.changes == changes && movedOn)
                    continue;
                done = false;
                if (movedOn && !r.rewinding && r.player->currentTime() > rewindAt) {
                    r.rewinding = true;
                    r.since.restart();
                    const double from = r.player->currentTime();
                    r.coordinator->playerLayer()->seek(0.5, true, [&r, from](bool landed) {
                        r.rewinding = false;
                        ++r.rewinds;
                        if (!landed && r.missedRewind.isEmpty())
                            r.missedRewind = QStringLiteral("the rewind from %1 s did not land (state %2)")
                                                 .arg(from)
                                                 .arg(int(r.coordinator->playerLayer()->state()));
                        r.at = r.player->currentTime();
                        r.since.restart();
                    });
                } else if (movedOn && !r.rewinding) {
                    r.at = r.player->currentTime();
                    r.player->select(r.player->tracks(TrackKind::Audio).value(++r.changes % 2));
                    r.since.restart();
                }
                QVERIFY2(r.missedRewind.isEmpty(),
                         qPrintable(QStringLiteral("player %1: %2").arg(i).arg(r.missedRewind)));
                QVERIFY2(r.since.elapsed() < 10000,
                         qPrintable(QStringLiteral("player %1 stood at %2 s for 10 s after change %3 (%4 rewinds%5)")
                                        .arg(i)
                                        .arg(r.player->currentTime())
                                        .arg(r.changes)
                                        .arg(r.rewinds)
                                        .arg(r.rewinding ? QStringLiteral(", rewinding") : QString())));
            }
            if (done)
                break;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        for (const Run &r : runs) {
            QVERIFY(r.coordinator->playerLayer()->state() != PlayerState::Error);
            QTRY_VERIFY(r.player->tracks(TrackKind::Audio).value(changes % 2).enabled);
        }
    }

    void muteVolumeAndScalingReachTheEngine_data() { engineRows(); }
    void muteVolumeAndScalingReachTheEngine()
    {
        QFETCH(EngineKind, engine);
        useEngines(engine, engine);
        EngineCoordinator c;
        c.setMuted(true); // before any layer: the new layer takes it over
        c.setScaling(VideoScaling::Stretch);
        CallbackRecorder rec(&c);
        open(c, url({}, QStringLiteral("clip.ts")));
        EngineBackend *b = backendOf(c);
        QVERIFY(b);
        QVERIFY(b->isMuted());
        c.setMuted(false);
        QVERIFY(!b->isMuted());
        c.setAspectFill(true);
        QCOMPARE(b->scaling(), VideoScaling::Fill);
        c.setScaling(VideoScaling::Stretch);
        QCOMPARE(b->scaling(), VideoScaling::Stretch);
        c.setAspectFill(false);
        QCOMPARE(b->scaling(), VideoScaling::Fit);
    }

    // A live channel's video decoder runs slice threads (a zap gets its first
    // picture without waiting for a frame per thread); other streams keep
    // FFmpeg's default (frame threads too, for throughput).
    void liveVideoDecodesWithSliceThreads_data()
    {
        QTest::addColumn<QString>("opts");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("threadType"); // gst-libav's flags: 0 auto, 2 slice
        QTest::newRow("live mpeg-ts") << "live" << "live.ts" << true << 2;
        QTest::newRow("live hls") << QString() << "hls/index.m3u8" << true << 2;
        QTest::newRow("film mp4") << QString() << "clip.mp4" << false << 0;
        QTest::newRow("film mpeg-ts") << QString() << "clip.ts" << false << 0;
    }
    void liveVideoDecodesWithSliceThreads()
    {
        if (!wants(EngineKind::QtMultimedia))
            QSKIP("first engine only");
        QFETCH(QString, opts);
        QFETCH(QString, file);
        QFETCH(bool, live);
        QFETCH(int, threadType);
        useEngines(EngineKind::QtMultimedia, EngineKind::QtMultimedia);
        DecoderWatch watch;
        EngineCoordinator c;
        CallbackRecorder rec(&c);
        EngineOptions o = defaultOptions();
        o.live = live;
        open(c, url(opts, file), o);
        QTRY_VERIFY_WITH_TIMEOUT(rec.lastCurrent() > 0.5, 15000);
        const QList<int> types = watch.videoDecoderThreadTypes();
        QCOMPARE(types.size(), 1);
        QCOMPARE(types.first(), threadType);
    }

    // The picture really reaches the screen: a frame grabbed from the window
    // shows the coloured test pattern.
    void rendersAFrame_data() { engineRows(); }
    void rendersAFrame()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X display");
        QFETCH(EngineKind, engine);
        useEngines(engine, engine);
        QQuickWindow window;
        window.resize(320, 240);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The first engine is made at once once the media layer is set up.
        MediaLayer::prepare();
        QTRY_VERIFY_WITH_TIMEOUT(MediaLayer::isReady(), 30000);
        EngineCoordinator c;
        CallbackRecorder rec(&c);
        QQuickItem *view = c.makePlayerView(url({}, QStringLiteral("clip.ts")), defaultOptions());
        QVERIFY(view);
        // Qt Multimedia swaps its GStreamer sink when the video item first
        // renders; a pipeline started before that swap can play sound with no
        // picture for good (seen on a loaded machine). So no source may reach
        // the player before it has a video sink with the window's GPU context.
        QMediaPlayer *player = engine == EngineKind::QtMultimedia ? backendOf(c)->findChild<QMediaPlayer *>() : nullptr;
        int sourcesBeforeContext = 0;
        if (player) {
            const auto withoutContext = [player] { return !player->videoSink() || !player->videoSink()->rhi(); };
            if (!player->source().isEmpty() && withoutContext())
                ++sourcesBeforeContext;
            connect(player, &QMediaPlayer::sourceChanged, this, [&, withoutContext](const QUrl &source) {
                if (!source.isEmpty() && withoutContext())
                    ++sourcesBeforeContext;
            });
        }
        view->setParentItem(window.contentItem());
        view->setSize({320, 240});
        QTRY_VERIFY_WITH_TIMEOUT(rec.lastCurrent() > 1.5, 15000);
        QCOMPARE(sourcesBeforeContext, 0);

        double brightness = 0;
        int colours = 0;
        QTRY_VERIFY2_WITH_TIMEOUT(
            [&] {
                const QImage img = window.grabWindow();
                QSet<QRgb> seen;
                qint64 sum = 0;
                int n = 0;
                for (int y = 10; y < img.height(); y += 12)
                    for (int x = 10; x < img.width(); x += 12) {
                        const QRgb p = img.pixel(x, y);
                        sum += qGray(p);
                        seen.insert(p & 0xF0F0F0);
                        ++n;
                    }
                brightness = n ? double(sum) / n : 0;
                colours = seen.size();
                return brightness > 40 && colours > 8;
            }(),
            qPrintable(QStringLiteral("brightness %1, %2 colours").arg(brightness).arg(colours)), 15000);
        QVERIFY(!rec.saw(PlayerState::Error));
    }

    // A pause holds the picture, not only the clock: while paused the frame on
    // screen stays where the position stopped, and after the resume picture
    // and position agree. Without a sound device (as here) the first engine's
    // picture could run on while its clock stood still.
    void pauseHoldsThePicture_data()
    {
        QTest::addColumn<EngineKind>("engine");
        QTest::addColumn<QString>("file");
        const std::pair<const char *, EngineKind> engines[] = {{"qt", EngineKind::QtMultimedia},
                                                               {"mpv", EngineKind::Mpv}};
        for (auto [name, kind] : engines) {
            if (!wants(kind))
                continue;
            QTest::addRow("%s mp4", name) << kind << "clock.mp4";
            QTest::addRow("%s mpeg-ts", name) << kind << "clock.ts";
            QTest::addRow("%s mkv", name) << kind << "clock.mkv";
        }
    }
    void pauseHoldsThePicture()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X display");
        QFETCH(EngineKind, engine);
        QFETCH(QString, file);
        useEngines(engine, engine);
        QQuickWindow window;
        window.resize(320, 240);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        EngineCoordinator c;
        CallbackRecorder rec(&c);
        QQuickItem *view = c.makePlayerView(url({}, file), defaultOptions());
        QVERIFY(view);
        view->setParentItem(window.contentItem());
        view->setSize({320, 240});
        PlayerLayer *layer = c.playerLayer();
        MediaPlayer *player = layer->mediaPlayer();
        QTRY_VERIFY_WITH_TIMEOUT(pictureTime(window) > 1.0, 15000);
        // An engine may count a stream's time from a little before its first
        // picture (MPEG-TS does), and a busy machine shows frames late:
        // picture and position are judged by their usual gap while playing.
        QList<double> gaps;
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(100);
            gaps << pictureTime(window) - player->currentTime();
        }
        std::sort(gaps.begin(), gaps.end());
        const double gap = gaps[2];

        layer->pause();
        QTRY_VERIFY_WITH_TIMEOUT(rec.saw(PlayerState::Paused), 5000);
        const double pausedAt = player->currentTime();
        // The frame on its way when the pause came still lands, late on a busy
        // machine; from then on the picture stands still.
        double held = pictureTime(window);
        QElapsedTimer still;
        still.start();
        QElapsedTimer watch;
        watch.start();
        while (still.elapsed() < 1500 && watch.elapsed() < 5000) {
            QTest::qWait(100);
            const double seen = pictureTime(window);
            if (std::abs(seen - held) >= 0.02) {
                held = seen;
                still.restart();
            }
        }
        QVERIFY2(still.elapsed() >= 1500,
                 qPrintable(QStringLiteral("paused at %1 s, the picture still moves (at %2 s after 5 s)")
                                .arg(pausedAt)
                                .arg(held)));
        QVERIFY2(std::abs(player->currentTime() - pausedAt) < 0.1,
                 qPrintable(QStringLiteral("paused at %1 s, the clock went on to %2 s")
                                .arg(pausedAt)
                                .arg(player->currentTime())));

        layer->play();
        QTRY_VERIFY_WITH_TIMEOUT(player->currentTime() > pausedAt + 0.6, 10000);
        const double shown = pictureTime(window);
        const double at = player->currentTime();
        QVERIFY2(std::abs(shown - at - gap) < 1.0,
                 qPrintable(QStringLiteral("resumed: at %1 s showing %2 s (%3 s apart before the pause)")
                                .arg(at)
                                .arg(shown)
                                .arg(gap)));
        QVERIFY(!rec.saw(PlayerState::Error));
    }
};

int main(int argc, char **argv)
{
    configureMediaEngine();
    QGuiApplication app(argc, argv);
    ensureCNumericLocale();
    TestMediaEngine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mediaengine.moc"
