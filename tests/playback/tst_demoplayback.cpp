// The demo provider's own media, as `make run` makes and serves them, play in
// both engines: the sample MP4 files and the HLS sample (a master playlist over
// fragmented MP4).
#include "demodata.h"
#include "enginecoordinator.h"
#include "enginedefaults.h"
#include "enginetestsupport.h"
#include "serverprocess.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Generates media with a shell script, serves it with a second script, and plays one HLS stream
// and one movie through each engine. initTestCase runs first and puts the server's address into
// the environment before plays_data asks for its URLs, so that order matters. Each row then builds
// a fresh coordinator and judges playback by the states and positions its recorder collected.
Q_DECLARE_METATYPE(EngineKind)

class TestDemoPlayback : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed first, while the directory it serves still exists.
    ServerProcess m_server;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString media = m_dir.filePath(QStringLiteral("media"));
        QProcess make;
        // Standard error joins standard output, so the readAll() below also shows what the script
        // complained about.
        make.setProcessChannelMode(QProcess::MergedChannels);
        make.start(QStringLiteral("bash"),
                   {QStringLiteral(ZLV_SOURCE_DIR "/scripts/demo-media.sh"), media, QStringLiteral("4")});
        QVERIFY(make.waitForFinished(120000));
        QVERIFY2(make.exitCode() == 0, make.readAll().constData());
        QVERIFY2(m_server.start(QStringLiteral(ZLV_SOURCE_DIR "/scripts/demo-server.py"), {media}),
                 qPrintable(m_server.log()));
        qputenv("ZLV_DEMO_SERVER", m_server.baseUrl().toUtf8());
        qputenv("ZLV_HLS_SAMPLE", (m_server.baseUrl() + QStringLiteral("/hls/master.m3u8")).toUtf8());
    }

    void plays_data()
    {
        QTest::addColumn<EngineKind>("engine");
        QTest::addColumn<QString>("url");
        const QString hls = *demoLiveURL(QStringLiteral("demo-live-apple"));
        const QString movie = *demoMovieURL(QStringLiteral("demo-vod-1"));
        QTest::newRow("qt hls sample") << EngineKind::QtMultimedia << hls;
        QTest::newRow("qt demo movie") << EngineKind::QtMultimedia << movie;
        QTest::newRow("mpv hls sample") << EngineKind::Mpv << hls;
        QTest::newRow("mpv demo movie") << EngineKind::Mpv << movie;
    }

    void plays()
    {
        QFETCH(EngineKind, engine);
        QFETCH(QString, url);
        EngineDefaults d = engineDefaults();
        // The same kind goes in both places, so a row cannot pass by falling over to the other
        // engine.
        d.firstEngine = engine;
        d.secondEngine = engine;
        setEngineDefaultsForTesting(d);

        EngineCoordinator c;
        CallbackRecorder rec(&c);
        EngineOptions o;
        o.appendHttpHeaders({{QStringLiteral("Accept"), QStringLiteral("*/*")},
                             {QStringLiteral("Connection"), QStringLiteral("keep-alive")}});
        {
            CallbackRecorder::Call inside;
            c.makePlayerView(QUrl(url), o);
        }
        // An error ends the wait too, so a broken stream fails on the next line instead of using
        // up the 20 s.
        QTRY_VERIFY_WITH_TIMEOUT(rec.lastCurrent() > 1.0 || rec.saw(PlayerState::Error), 20000);
        QVERIFY(!rec.saw(PlayerState::Error));
        QVERIFY(rec.saw(PlayerState::ReadyToPlay));
    }
};

int main(int argc, char **argv)
{
    configureMediaEngine();
    QGuiApplication app(argc, argv);
    // On Unix, creating the application can take the locale from the environment, so this comes
    // after it; libmpv needs the "C" numeric format.
    ensureCNumericLocale();
    TestDemoPlayback test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_demoplayback.moc"
