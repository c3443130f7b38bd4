// What `make run` offers: every movie and every episode of the demo provider
// opens its detail screen and plays in the app's window, from the demo media
// made and served the way the launcher does it.
#include "appharness.h"
#include "appmodel.h"
#include "demodata.h"
#include "detaildriver.h"
#include "serverprocess.h"
#include "storagesandbox.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace DetailDriver;

class DemoDetailTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyMoviePlays();
    void everyEpisodePlays();

private:
    QList<QQuickItem *> episodeRows(QQuickItem *detail) const
    {
        QList<QQuickItem *> out;
        for (QQuickItem *child : m_app.ui().find(QStringLiteral("episodeList"), detail)->childItems())
            if (child->objectName() == u"episodeRow")
                out << child;
        return out;
    }

    QTemporaryDir m_dir;
    ServerProcess m_server;
    AppHarness m_app;
};

void DemoDetailTest::initTestCase()
{
    StorageSandbox::enter();
    QVERIFY(m_dir.isValid());
    const QString media = m_dir.filePath(QStringLiteral("media"));
    QProcess make;
    make.setProcessChannelMode(QProcess::MergedChannels);
    make.start(QStringLiteral("bash"), {QStringLiteral(ZLV_SOURCE_DIR "/scripts/demo-media.sh"), media, QStringLiteral("6")});
    QVERIFY(make.waitForFinished(120000));
    QVERIFY2(make.exitCode() == 0, make.readAll().constData());
    QVERIFY2(m_server.start(QStringLiteral(ZLV_SOURCE_DIR "/scripts/demo-server.py"), {media}), qPrintable(m_server.log()));
    qputenv("ZLV_DEMO_SERVER", m_server.baseUrl().toUtf8());
    qputenv("ZLV_HLS_SAMPLE", (m_server.baseUrl() + QStringLiteral("/hls/master.m3u8")).toUtf8());
    // The screenshot launch mode signs in to the demo provider and stays on home.
    qputenv("ZLV_SHOT", "home");
    QVERIFY(m_app.start());
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->busy() && !AppModel::instance()->movies().isEmpty(), 20000);
}

void DemoDetailTest::everyMoviePlays()
{
    const QList<VodItem> movies = AppModel::instance()->movies();
    QCOMPARE(movies.size(), 4);
    for (const VodItem &movie : movies) {
        QQuickItem *detail = openDetail(m_app, Destination(movie));
        QVERIFY2(detail, qPrintable(movie.name));
        QQuickItem *play = m_app.ui().find(QStringLiteral("playButton"), detail);
        QVERIFY2(ScreenDriver::shown(play), qPrintable(movie.name));
        QVERIFY(m_app.ui().click(play));
        QVERIFY2(waitPlaying(m_app, detail, 0), qPrintable(movie.name));
        QTRY_VERIFY_WITH_TIMEOUT(litShare(m_app.grab()) > 0.3, 30000);
        QVERIFY(closePlayer(m_app, detail));
        m_app.navigation()->pop();
        QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    }
}

void DemoDetailTest::everyEpisodePlays()
{
    const QList<SeriesItem> series = AppModel::instance()->series();
    QVERIFY(!series.isEmpty());
    int played = 0;
    for (const SeriesItem &show : series) {
        QQuickItem *detail = openDetail(m_app, Destination(show));
        QVERIFY2(detail, qPrintable(show.name));
        const int episodes = int(episodeRows(detail).size());
        for (int i = 0; i < episodes; ++i) {
            const QList<QQuickItem *> rows = episodeRows(detail);
            QVERIFY(m_app.ui().click(rows.at(i)));
            QVERIFY2(waitPlaying(m_app, detail, 0), qPrintable(rows.at(i)->property("text").toString()));
            QVERIFY(closePlayer(m_app, detail));
            ++played;
        }
        m_app.navigation()->pop();
        QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    }
    QCOMPARE(played, int(demoEpisodes().size()));
}

ZLV_APP_TEST_MAIN(DemoDetailTest)
#include "tst_demodetail.moc"
