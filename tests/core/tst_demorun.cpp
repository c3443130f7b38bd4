// The `make run` launcher: it serves the demo media on 127.0.0.1 for exactly as
// long as the app runs, and keeps demo addresses that the user set.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Stands in for the app: reports what it was given, fetches one demo file from
// the address it was given, and exits with status 3 (or sleeps when asked).
const char *fakeApp = R"(#!/bin/sh
echo "$$" > "$FAKE_PID_FILE"
echo "DEMO=$ZLV_DEMO_SERVER"
echo "HLS=$ZLV_HLS_SAMPLE"
python3 -c 'import sys, urllib.request; print("GOT", urllib.request.urlopen(sys.argv[1], timeout=5).read().decode())' \
  "$ZLV_DEMO_SERVER/demo/sample_live_1.mp4" 2>/dev/null || echo "GOT nothing"
[ -n "$FAKE_SLEEP" ] && sleep "$FAKE_SLEEP"
exit 3
)";

// True if something accepts a connection on the port within a second. It sends nothing and does
// not tell who is listening.
bool portAnswers(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    return socket.waitForConnected(1000);
}

} // namespace

// Runs the real launcher script with a small shell script in place of the app. The temporary
// folder holds what both need: the prepared media under cache, the app under build, and the file
// with the app's process id. Each test starts its own launcher and learns the port from what the
// app prints.
class TestDemoRun : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Starts from the system's variables, since the scripts need PATH to find their tools. The two
    // demo addresses are removed, because a value set in the caller's shell would count as the
    // user's choice and change the result.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Leads the launcher to the media folder that initTestCase fills.
        env.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("cache")));
        env.insert(QStringLiteral("FAKE_PID_FILE"), path(QStringLiteral("app.pid")));
        env.remove(QStringLiteral("ZLV_DEMO_SERVER"));
        env.remove(QStringLiteral("ZLV_HLS_SAMPLE"));
        return env;
    }

    void start(QProcess &launcher, const QProcessEnvironment &env)
    {
        launcher.setProcessEnvironment(env);
        // The app's lines and the launcher's own messages arrive in one stream, which the tests
        // search as a whole.
        launcher.setProcessChannelMode(QProcess::MergedChannels);
        launcher.start(QStringLiteral("bash"), {QStringLiteral(ZLV_SOURCE_DIR "/scripts/demo-run.sh"),
                                                path(QStringLiteral("build"))});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Prepared media (the stamp tells the launcher not to make them again).
        const QString media = path(QStringLiteral("cache/zelvane/demo-media"));
        QVERIFY(QDir().mkpath(media + QStringLiteral("/demo")));
        QFile stamp(media + QStringLiteral("/.complete-v2"));
        QVERIFY(stamp.open(QIODevice::WriteOnly));
        QFile sample(media + QStringLiteral("/demo/sample_live_1.mp4"));
        QVERIFY(sample.open(QIODevice::WriteOnly));
        sample.write("sample-bytes");
        sample.close();

        QVERIFY(QDir().mkpath(path(QStringLiteral("build"))));
        QFile app(path(QStringLiteral("build/zelvane")));
        QVERIFY(app.open(QIODevice::WriteOnly));
        app.write(fakeApp);
        // Closing writes out the buffered script before a launcher runs it.
        app.close();
        // A newly created file has no execute permission.
        QVERIFY(app.setPermissions(app.permissions() | QFile::ExeOwner));
    }

    void servesWhileTheAppRunsThenStops()
    {
        QProcess launcher;
        start(launcher, environment());
        QVERIFY(launcher.waitForFinished(30000));
        const QString out = QString::fromUtf8(launcher.readAll());
        QCOMPARE(launcher.exitCode(), 3); // the app's own status
        QVERIFY2(out.contains(QLatin1String("GOT sample-bytes")), qPrintable(out));

        const auto demo = QRegularExpression(QStringLiteral("DEMO=http://127\\.0\\.0\\.1:(\\d+)\n")).match(out);
        QVERIFY2(demo.hasMatch(), qPrintable(out));
        const int port = demo.captured(1).toInt();
        // Both addresses must name the same port, as one server serves the two.
        QVERIFY(out.contains(QStringLiteral("HLS=http://127.0.0.1:%1/hls/master.m3u8\n").arg(port)));
        // Checked once, without a retry: after a normal end the server must be gone by the time
        // the launcher has finished.
        QVERIFY(!portAnswers(port));
    }

    void keepsWhatTheUserSet_data()
    {
        QTest::addColumn<QString>("demoServer"); // empty: not set
        QTest::addColumn<QString>("hlsSample");
        // The dots are escaped because the column is used as a regular expression.
        QTest::addColumn<QString>("expected"); // what the app is given (a pattern)
        const QString local = QStringLiteral("http://127\\.0\\.0\\.1:\\d+");
        // The launcher must pass on port 9 unchanged, where the app is expected to get no file,
        // while the HLS address still comes from the local server.
        QTest::newRow("demo server set")
            << "http://127.0.0.1:9" << ""
            << "DEMO=http://127\\.0\\.0\\.1:9\nHLS=" + local + "/hls/master\\.m3u8\nGOT nothing";
        QTest::newRow("HLS sample set")
            << "" << "https://hls.example/m.m3u8"
            << "DEMO=" + local + "\nHLS=https://hls\\.example/m\\.m3u8\nGOT sample-bytes";
        QTest::newRow("both set: no local server")
            << "http://127.0.0.1:9" << "https://hls.example/m.m3u8"
            << "DEMO=http://127\\.0\\.0\\.1:9\nHLS=https://hls\\.example/m\\.m3u8\nGOT nothing";
    }

    void keepsWhatTheUserSet()
    {
        QFETCH(QString, demoServer);
        QFETCH(QString, hlsSample);
        QFETCH(QString, expected);
        QProcessEnvironment env = environment();
        // An empty column leaves the variable out, which is not the same as setting it to an empty
        // text.
        if (!demoServer.isEmpty())
            env.insert(QStringLiteral("ZLV_DEMO_SERVER"), demoServer);
        if (!hlsSample.isEmpty())
            env.insert(QStringLiteral("ZLV_HLS_SAMPLE"), hlsSample);
        QProcess launcher;
        start(launcher, env);
        QVERIFY(launcher.waitForFinished(30000));
        const QString out = QString::fromUtf8(launcher.readAll());
        QCOMPARE(launcher.exitCode(), 3);
        // With the multiline option, ^ and $ match at line borders. The three lines must be whole
        // and follow each other, but other output may stand before or after them.
        QVERIFY2(QRegularExpression(QLatin1Char('^') + expected + QLatin1Char('$'),
                                    QRegularExpression::MultilineOption)
                     .match(out)
                     .hasMatch(),
                 qPrintable(out));
    }

    // A launcher killed outright cannot clean up: the server notices on its own.
    void serverOutlivesNoKilledLauncher()
    {
        QProcessEnvironment env = environment();
        // Keeps the app running after it has printed its lines, so the launcher is still waiting
        // for it when it is killed.
        env.insert(QStringLiteral("FAKE_SLEEP"), QStringLiteral("30"));
        QProcess launcher;
        start(launcher, env);
        int port = 0;
        // The comma drops the result of the wait, which only gives output 100 ms to arrive. What
        // counts is that a complete line is there, as readLine would otherwise return a part of
        // it.
        QTRY_VERIFY_WITH_TIMEOUT((launcher.waitForReadyRead(100), launcher.canReadLine()), 15000);
        const auto match = QRegularExpression(QStringLiteral("DEMO=http://127\\.0\\.0\\.1:(\\d+)"))
                               .match(QString::fromUtf8(launcher.readLine()));
        QVERIFY(match.hasMatch());
        port = match.captured(1).toInt();
        // Without this, a server that never started would pass the check after the kill.
        QVERIFY(portAnswers(port));

        // Sends SIGKILL, which a script cannot trap, so none of its exit handling runs.
        launcher.kill();
        QVERIFY(launcher.waitForFinished(5000));
        // Asked repeatedly, because the server needs a moment to notice.
        QTRY_VERIFY_WITH_TIMEOUT(!portAnswers(port), 5000);

        QFile pidFile(path(QStringLiteral("app.pid")));
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        const qint64 appPid = pidFile.readAll().trimmed().toLongLong();
        // Unreadable text would give 0, and kill() with 0 signals the whole process group of the
        // test itself.
        QVERIFY(appPid > 0);
        ::kill(pid_t(appPid), SIGKILL); // the stand-in app, orphaned by the kill above
    }
};

QTEST_GUILESS_MAIN(TestDemoRun)
#include "tst_demorun.moc"
