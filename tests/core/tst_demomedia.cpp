// The demo provider's media as `make run` prepares and serves them: every demo
// address must answer from the local server, with byte ranges for seeking.
#include "demodata.h"
#include "serverprocess.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The parts of one HTTP reply that the tests look at, copied so that they outlive the reply.
// Status 0 means that no HTTP answer came. In an Answer from fetch, a missing length header reads
// as 0, not -1.
struct Answer
{
    int status = 0;
    QByteArray body;
    QByteArray contentRange;
    qint64 contentLength = -1;
};

} // namespace

// Makes the media once in a temporary folder, starts the server on it and points the demo
// addresses there, so the tests run against real files over HTTP. Members are destroyed in reverse
// order: m_server goes before m_dir removes the folder it serves.
class TestDemoMedia : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ServerProcess m_server;
    QNetworkAccessManager m_net;
    // Size on disk of demo_short_1.mp4, the yardstick for the HEAD test.
    qint64 m_shortSize = 0;
    QStringList m_madeLines; // what making the media printed

    // Sends one GET or HEAD and runs the event loop until the reply ends, for 10 seconds at most.
    // An empty range sends no Range header. There is no separate error result: after a timeout the
    // status is 0, which fails the callers' checks of it.
    Answer fetch(const QString &url, const QByteArray &range = {}, bool head = false)
    {
        QNetworkRequest request{QUrl(url)};
        if (!range.isEmpty())
            request.setRawHeader("Range", range);
        QNetworkReply *reply = head ? m_net.head(request) : m_net.get(request);
        QSignalSpy done(reply, &QNetworkReply::finished);
        // A reply that has already finished sends no further signal, and waiting for it would cost
        // the full 10 seconds.
        if (!reply->isFinished())
            done.wait(10000);
        Answer a;
        // Also filled for answers such as 404 or 416, which Qt reports as errors, so those can be
        // tested like the others.
        a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        a.body = reply->readAll();
        a.contentRange = reply->rawHeader("Content-Range");
        a.contentLength = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        reply->deleteLater();
        return a;
    }

    QString mediaPath() const { return m_dir.filePath(QStringLiteral("media")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QProcess make;
        // Merged, so that a failure message also shows what the script wrote to its error output.
        make.setProcessChannelMode(QProcess::MergedChannels);
        make.start(QStringLiteral("bash"), {QStringLiteral(ZLV_SOURCE_DIR "/scripts/demo-media.sh"), mediaPath(),
                                            QStringLiteral("1")});
        QVERIFY(make.waitForFinished(90000));
        const QString printed = QString::fromUtf8(make.readAll());
        QVERIFY2(make.exitCode() == 0, qPrintable(printed));
        // Dropping empty parts removes the piece after the final newline, so last() is the last
        // printed line.
        m_madeLines = printed.split(u'\n', Qt::SkipEmptyParts);

        QVERIFY2(m_server.start(QStringLiteral(ZLV_SOURCE_DIR "/scripts/demo-server.py"), {mediaPath()}),
                 qPrintable(m_server.log()));
        // Only possible after the start, as the base address belongs to the running server. Later
        // calls to the demo lookups then lead to it.
        qputenv("ZLV_DEMO_SERVER", m_server.baseUrl().toUtf8());
        qputenv("ZLV_HLS_SAMPLE", (m_server.baseUrl() + QStringLiteral("/hls/master.m3u8")).toUtf8());
        m_shortSize = QFileInfo(mediaPath() + QStringLiteral("/demo/demo_short_1.mp4")).size();
        // The size of a missing file is 0, so this also shows that the file exists. The range rows
        // need well over 100 bytes.
        QVERIFY(m_shortSize > 1000);
    }

    void everyDemoFileAnswersWithMp4Bytes()
    {
        QStringList urls;
        for (const LiveChannel &c : demoLiveChannels())
            if (c.streamId != QLatin1String("demo-live-apple"))
                urls << c.directUrl;
        for (const VodItem &m : demoMovies())
            urls << m.directUrl;
        for (const Episode &e : demoEpisodes())
            urls << *demoEpisodeURL(e.id);
        // Three live channels, four movies and four episodes. This guards against a list that is
        // empty, with which the loop would check nothing.
        QCOMPARE(urls.size(), 11);
        for (const QString &url : urls) {
            const Answer a = fetch(url, "bytes=0-15");
            QVERIFY2(a.status == 206, qPrintable(url));
            QCOMPARE(a.body.size(), 16);
            // An MP4 file starts with a box: four bytes of length, then four bytes of type, so the
            // type stands at offset 4.
            QCOMPARE(a.body.mid(4, 4), QByteArray("ftyp"));
        }
    }

    // Half a minute of ffmpeg the first time: the user is told what happens.
    void tellsWhatItMakesOnceOnly()
    {
        // One opening line, eight progress lines and one closing line. Hence [1/8] is at index 1
        // and [8/8] at index 8.
        QVERIFY2(m_madeLines.size() == 10, qPrintable(m_madeLines.join(u'\n')));
        QVERIFY(m_madeLines.first().startsWith(QStringLiteral("Making the demo videos with ffmpeg into ") + mediaPath()));
        QCOMPARE(m_madeLines.at(1), QStringLiteral("  [1/8] Sample Live 1"));
        QCOMPARE(m_madeLines.at(8), QStringLiteral("  [8/8] Demo Short 4 (8 minutes)"));
        QVERIFY(m_madeLines.last().startsWith(QStringLiteral("Demo videos ready (")));

        // The second run finds the folder already filled and must end well without printing a
        // word.
        QProcess again;
        again.setProcessChannelMode(QProcess::MergedChannels);
        again.start(QStringLiteral("bash"), {QStringLiteral(ZLV_SOURCE_DIR "/scripts/demo-media.sh"), mediaPath()});
        QVERIFY(again.waitForFinished(30000));
        QCOMPARE(again.exitCode(), 0);
        QCOMPARE(again.readAll(), QByteArray());
    }

    // Positions from 300 s on are kept, and the last 3 % (20 s at least) count as
    // watched: a movie and an episode of the demo must last well beyond that.
    void aMovieAndAnEpisodeLastLongEnoughToResume()
    {
        // The path of the address is also the path below the media folder, so ffprobe can read the
        // file directly. A timeout gives -1 and unreadable output 0; neither can reach the limit
        // below.
        const auto seconds = [this](const QString &url) {
            QProcess probe;
            probe.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                                    QStringLiteral("format=duration"), QStringLiteral("-of"),
                                                    QStringLiteral("csv=p=0"),
                                                    mediaPath() + QUrl(url).path()});
            return probe.waitForFinished(30000) ? probe.readAll().trimmed().toDouble() : -1.0;
        };
        // The longest one counts, since a single movie that can be resumed is enough.
        double movie = 0;
        for (const VodItem &m : demoMovies())
            movie = std::max(movie, seconds(m.directUrl));
        double episode = 0;
        for (const Episode &e : demoEpisodes())
            episode = std::max(episode, seconds(*demoEpisodeURL(e.id)));
        // With 420 s, 3 % is 12.6 s, so the minimum of 20 s applies: positions from 300 s up to
        // 400 s can be resumed.
        QVERIFY2(movie >= 420, qPrintable(QString::number(movie)));
        QVERIFY2(episode >= 420, qPrintable(QString::number(episode)));
    }

    void hlsSampleIsAMasterPlaylistOfFragmentedMp4()
    {
        const QString master = *demoLiveURL(QStringLiteral("demo-live-apple"));
        const Answer list = fetch(master);
        QCOMPARE(list.status, 200);
        QVERIFY(list.body.startsWith("#EXTM3U"));
        QVERIFY(list.body.contains("#EXT-X-STREAM-INF"));

        // In a playlist, lines that start with # are tags or comments and the others are
        // addresses. The loop keeps overwriting, so the last variant listed is the one checked.
        QByteArray variant;
        for (const QByteArray &line : list.body.split('\n'))
            if (!line.isEmpty() && !line.startsWith('#'))
                variant = line.trimmed();
        // The playlist may name its variant by a relative address, which counts from the
        // playlist's own. The same holds for init.mp4, seen from the variant.
        const QUrl variantUrl = QUrl(master).resolved(QUrl(QString::fromUtf8(variant)));
        const Answer media = fetch(variantUrl.toString());
        QCOMPARE(media.status, 200);
        QVERIFY(media.body.contains("#EXT-X-MAP:URI=\"init.mp4\""));
        QVERIFY(media.body.contains(".m4s"));
        const Answer init = fetch(variantUrl.resolved(QUrl(QStringLiteral("init.mp4"))).toString(), "bytes=0-7");
        QCOMPARE(init.body.mid(4, 4), QByteArray("ftyp"));
    }

    void ranges_data()
    {
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("first"); // -1: no body expected
        QTest::addColumn<qint64>("length");

        // The file is there already, because initTestCase runs before the data functions.
        const qint64 size = QFileInfo(QDir(m_dir.path()).filePath("media/demo/demo_short_1.mp4")).size();
        QTest::newRow("no range: whole file") << QByteArray() << 200 << qint64(0) << size;
        QTest::newRow("open end") << QByteArray("bytes=100-") << 206 << qint64(100) << size - 100;
        QTest::newRow("closed") << QByteArray("bytes=10-19") << 206 << qint64(10) << qint64(10);
        QTest::newRow("end past the file is clipped") << QByteArray("bytes=10-99999999") << 206 << qint64(10) << size - 10;
        // A suffix range counts from the end: the last 5 bytes start at size - 5.
        QTest::newRow("suffix") << QByteArray("bytes=-5") << 206 << size - 5 << qint64(5);
        // Positions count from 0, so the size itself is the first position that does not exist.
        QTest::newRow("start past the end") << ("bytes=" + QByteArray::number(size) + "-") << 416 << qint64(-1) << qint64(0);
        QTest::newRow("several ranges: whole file") << QByteArray("bytes=0-1,4-5") << 200 << qint64(0) << size;
        QTest::newRow("garbage: whole file") << QByteArray("pages=1") << 200 << qint64(0) << size;
    }

    void ranges()
    {
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(qint64, first);
        QFETCH(qint64, length);
        QFile file(mediaPath() + QStringLiteral("/demo/demo_short_1.mp4"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();

        const Answer a = fetch(*demoMovieURL(QStringLiteral("demo-vod-1")), range);
        QCOMPARE(a.status, status);
        if (first < 0) {
            QCOMPARE(a.contentRange, "bytes */" + QByteArray::number(whole.size()));
            return;
        }
        QCOMPARE(a.body, whole.mid(first, length));
        // The end position is inclusive. For bytes=10-19 the row has first 10 and length 10, and
        // 10 + 10 - 1 gives 19.
        if (status == 206)
            QCOMPARE(a.contentRange, QStringLiteral("bytes %1-%2/%3").arg(first).arg(first + length - 1).arg(whole.size()).toLatin1());
    }

    void headGivesTheLengthOnly()
    {
        const Answer a = fetch(*demoMovieURL(QStringLiteral("demo-vod-1")), {}, true);
        QCOMPARE(a.status, 200);
        // HEAD must announce the size that a GET would deliver, though no body follows.
        QCOMPARE(a.contentLength, m_shortSize);
        QVERIFY(a.body.isEmpty());
    }

    // Raw requests: a client library would tidy these paths before sending.
    void nothingOutsideTheFolder_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("dot segments") << QByteArray("/../secret.txt");
        QTest::newRow("encoded dot segments") << QByteArray("/demo/%2e%2e/%2e%2e/secret.txt");
        QTest::newRow("encoded slash") << QByteArray("/..%2fsecret.txt");
        // The folder's path is itself absolute, so the request path begins with three slashes.
        QTest::newRow("absolute path") << QByteArray("//" + m_dir.path().toUtf8() + "/secret.txt");
        QTest::newRow("a folder") << QByteArray("/demo/");
        QTest::newRow("missing file") << QByteArray("/demo/nothing.mp4");
    }

    void nothingOutsideTheFolder()
    {
        QFETCH(QByteArray, path);
        // Lies beside the media folder, one step above the served root, so the dotted paths above
        // would reach a real file. A 404 then shows a refusal and not just a missing file.
        QFile secret(m_dir.filePath(QStringLiteral("secret.txt")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("do not serve");
        secret.close();

        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(m_server.port()));
        QVERIFY(socket.waitForConnected(5000));
        // "Connection: close" makes the server end the connection after its answer, and that ends
        // the loop below.
        socket.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QByteArray answer;
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
            answer += socket.readAll();
        // Bytes that arrived together with the close are still buffered when the loop stops on the
        // changed state.
        answer += socket.readAll();
        QVERIFY2(answer.startsWith("HTTP/1.1 404"), answer.left(80).constData());
        QVERIFY(!answer.contains("do not serve"));
    }
};

QTEST_GUILESS_MAIN(TestDemoMedia)
#include "tst_demomedia.moc"
