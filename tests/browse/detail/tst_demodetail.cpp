// What `make run` offers: every movie and every episode of the demo provider
// opens its detail screen and plays in the app's window, from the demo media
// made and served the way the launcher does it; the long one is watched past
// five minutes and offers to resume.
#include "appharness.h"
#include "appmodel.h"
#include "demodata.h"
#include "detaildriver.h"
#include "serverprocess.h"
#include "sessionstore.h"
#include "storagesandbox.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace DetailDriver;

// Starts the whole app once against a demo server that serves freshly made media, then opens
// detail screens and plays what they offer. initTestCase prepares storage, media, server and
// environment before the app comes up, and the later slots share that one running app with its
// catalogue and saved progress. Qt Test runs slots in the order of their declaration, so the
// resume test runs after the same items have already been played briefly. Each test ends by
// popping back to the home screen, where the next one begins.
class DemoDetailTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyMoviePlays();
    void everyEpisodePlays();
    void longMovieAndEpisodeOfferToResume_data();
    void longMovieAndEpisodeOfferToResume();
    void seasonListInTheAppsColours();

private:
    // Plays from `start`, moves the slider to 340 s, plays on and closes the player;
    // the position saved, or -1.
    double watchPastFiveMinutes(QQuickItem *detail, QQuickItem *start, const QString &kind, const QString &id);
    // Rows come in child order, which callers take as episode order: index 3 is the fourth
    // episode. The list is used without a null check, so `detail` must be a loaded screen that
    // holds an episodeList.
    QList<QQuickItem *> episodeRows(QQuickItem *detail) const
    {
        QList<QQuickItem *> out;
        for (QQuickItem *child : m_app.ui().find(QStringLiteral("episodeList"), detail)->childItems())
            if (child->objectName() == u"episodeRow")
                out << child;
        return out;
    }

    // Declared first and so destroyed last: the media folder outlives the server that reads from
    // it, and the server outlives the app.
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
    // Puts the script's error output into the same stream, so the readAll() below can show it when
    // the exit code is not 0.
    make.setProcessChannelMode(QProcess::MergedChannels);
    make.start(QStringLiteral("bash"), {QStringLiteral(ZLV_SOURCE_DIR "/scripts/demo-media.sh"), media, QStringLiteral("6")});
    QVERIFY(make.waitForFinished(120000));
    QVERIFY2(make.exitCode() == 0, make.readAll().constData());
    QVERIFY2(m_server.start(QStringLiteral(ZLV_SOURCE_DIR "/scripts/demo-server.py"), {media}), qPrintable(m_server.log()));
    // The app runs in this process and reads its environment, so these are set after the server
    // has an address and before m_app.start().
    qputenv("ZLV_DEMO_SERVER", m_server.baseUrl().toUtf8());
    qputenv("ZLV_HLS_SAMPLE", (m_server.baseUrl() + QStringLiteral("/hls/master.m3u8")).toUtf8());
    // The screenshot launch mode signs in to the demo provider and stays on home.
    qputenv("ZLV_SHOT", "home");
    QVERIFY(m_app.start());
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    // The home screen can be up before the catalogue is there. The tests read the movie and series
    // lists without waiting, so the wait belongs here.
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy() &&
                                 !AppModel::instance()->catalogService()->movies().isEmpty(),
                             20000);
}

void DemoDetailTest::everyMoviePlays()
{
    // An own copy, so a catalogue reload during playback cannot change the list under the loop.
    const QList<VodItem> movies = AppModel::instance()->catalogService()->movies();
    QCOMPARE(movies.size(), 4);
    for (const VodItem &movie : movies) {
        QQuickItem *detail = openDetail(m_app, Destination(movie));
        QVERIFY2(detail, qPrintable(movie.name));
        QQuickItem *play = m_app.ui().find(QStringLiteral("playButton"), detail);
        QVERIFY2(ScreenDriver::shown(play), qPrintable(movie.name));
        QVERIFY(m_app.ui().click(play));
        QVERIFY2(waitPlaying(m_app, detail, 0), qPrintable(movie.name));
        // A running clock does not prove a picture. More than 30 % of the points sampled in the
        // middle of the window must be lit, and the check is repeated because the first frame may
        // come later than the first position.
        QTRY_VERIFY_WITH_TIMEOUT(litShare(m_app.grab()) > 0.3, 30000);
        QVERIFY(closePlayer(m_app, detail));
        m_app.navigation()->pop();
        QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    }
}

void DemoDetailTest::everyEpisodePlays()
{
    const QList<SeriesItem> series = AppModel::instance()->catalogService()->series();
    QVERIFY(!series.isEmpty());
    int played = 0;
    for (const SeriesItem &show : series) {
        QQuickItem *detail = openDetail(m_app, Destination(show));
        QVERIFY2(detail, qPrintable(show.name));
        // The number is taken once, but the rows are looked up again for each episode, since the
        // list may have rebuilt them while the player was open.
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
    // Catches an episode that has no row at all: the loop above plays only what the screen shows,
    // so a missing one would otherwise pass unnoticed.
    QCOMPARE(played, int(demoEpisodes().size()));
}

namespace {

// The time of a resume button ("m:ss").
QString clockText(double seconds)
{
    // Cuts off the fraction and pads the seconds: 341.7 gives n = 341, then 5 and 41, so "5:41";
    // 305 gives "5:05".
    const int n = int(seconds);
    return QStringLiteral("%1:%2").arg(n / 60).arg(n % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// Returns -1 instead of using QVERIFY, which returns without a value and so cannot stand in a
// function that returns a double. The caller's range check turns -1 into a failure.
double DemoDetailTest::watchPastFiveMinutes(QQuickItem *detail, QQuickItem *start, const QString &kind,
                                            const QString &id)
{
    if (!m_app.ui().click(start))
        return -1;
    PlayerEngine *engine = waitPlaying(m_app, detail, 0);
    if (!engine)
        return -1;
    QQuickItem *player = m_app.ui().find(QStringLiteral("PlayerScreen"), detail);
    QQuickItem *slider = m_app.ui().find(QStringLiteral("positionSlider"), player);
    // Playback can start before the length is known, and the slider position below is divided by
    // it.
    QDeadlineTimer known(20000);
    while (!(engine->duration() > 0) && !known.hasExpired())
        QTest::qWait(50);
    // Eight minutes: a position past five is kept, with room before the closing credits.
    if (engine->duration() < 470 || !showHud(m_app, player) || !ScreenDriver::shown(slider)) {
        qWarning("duration %.1f s", engine->duration());
        return -1;
    }
    // Turns 340 s into a place on the slider. With a left padding of 6, an available width of 480
    // and a duration of 480 s, x is 6 + 480 * 340 / 480 = 346 in the slider's own coordinates,
    // which are then mapped to the scene.
    const double left = slider->property("leftPadding").toDouble();
    const double width = slider->property("availableWidth").toDouble();
    const QPointF at = slider->mapToScene(QPointF(left + width * 340.0 / engine->duration(), slider->height() / 2));
    QTest::mouseClick(m_app.window(), Qt::LeftButton, {}, at.toPoint());
    QDeadlineTimer moved(30000);
    // The range allows for whole-pixel clicks and inexact seeks, yet cannot be mistaken for the
    // old position near the start.
    while (!(engine->position() > 320 && engine->position() < 400) && !moved.hasExpired())
        QTest::qWait(50);
    // Read even if the wait ran out; the check after the next loop then rejects it. Both loops
    // share the one 30 s deadline.
    const double landed = engine->position();
    while (!(engine->playing() && engine->position() > landed + 1) && !moved.hasExpired())
        QTest::qWait(50);
    if (!(landed > 320 && engine->position() > landed + 1) || !closePlayer(m_app, detail))
        return -1;
    return SessionStore::progress(kind, id);
}

void DemoDetailTest::longMovieAndEpisodeOfferToResume_data()
{
    QTest::addColumn<bool>("movie");
    QTest::newRow("Demo Short 4") << true;
    QTest::newRow("Demo Episode 4") << false;
}

// The two rows differ in the item, in the control that starts it and in the kind, "vod" or "ep",
// under which its progress is stored.
void DemoDetailTest::longMovieAndEpisodeOfferToResume()
{
    QFETCH(bool, movie);
    AppModel *app = AppModel::instance();
    QQuickItem *detail = nullptr;
    QQuickItem *start = nullptr;
    if (movie) {
        QCOMPARE(app->catalogService()->movies().size(), 4);
        // Ties the index to the item: the fourth movie must be the one whose progress is read
        // below by its id.
        QCOMPARE(app->catalogService()->movies().at(3).streamId, QStringLiteral("demo-vod-4"));
        detail = openDetail(m_app, Destination(app->catalogService()->movies().at(3)));
        QVERIFY(detail);
        start = m_app.ui().find(QStringLiteral("playButton"), detail);
    } else {
        detail = openDetail(m_app, Destination(app->catalogService()->series().constFirst()));
        QVERIFY(detail);
        const QList<QQuickItem *> rows = episodeRows(detail);
        QCOMPARE(rows.size(), 4);
        start = rows.at(3);
    }
    // Without this, the button found after the stop would prove nothing. The earlier slots have
    // played this item for a few seconds, so it also shows that a short play makes no offer.
    QVERIFY(!ScreenDriver::shown(m_app.ui().find(QStringLiteral("resumeButton"), detail)));
    const double saved = watchPastFiveMinutes(detail, start, movie ? QStringLiteral("vod") : QStringLiteral("ep"),
                                              movie ? QStringLiteral("demo-vod-4") : QStringLiteral("demo-ep-4"));
    QVERIFY2(saved > 320 && saved < 420, qPrintable(QString::number(saved)));

    QQuickItem *resume = nullptr;
    // The lookup is part of the repeated condition, so `resume` is found anew on each try and
    // points to the visible button afterwards.
    QTRY_VERIFY_WITH_TIMEOUT((resume = m_app.ui().find(QStringLiteral("resumeButton"), detail))
                                 && ScreenDriver::shown(resume),
                             5000);
    QVERIFY2(resume->property("text").toString().endsWith(clockText(saved)), qPrintable(resume->property("text").toString()));
    QVERIFY(m_app.ui().click(resume));
    // Five seconds of slack for a seek that lands early: with 345 saved, waitPlaying() is
    // satisfied past 341.
    QVERIFY(waitPlaying(m_app, detail, saved - 5));
    QVERIFY(closePlayer(m_app, detail));
    m_app.navigation()->pop();
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
}

// The season picker's list is a standard popup: it shows the app's dark
// colours, not the style's white default.
void DemoDetailTest::seasonListInTheAppsColours()
{
    const QList<SeriesItem> series = AppModel::instance()->catalogService()->series();
    QVERIFY(!series.isEmpty());
    QQuickItem *detail = openDetail(m_app, Destination(series.first()));
    QVERIFY(detail);
    QQuickItem *picker = m_app.ui().waitVisible(QStringLiteral("seasonPicker"));
    QVERIFY(picker);
    QVERIFY(m_app.ui().click(picker));
    auto *popup = picker->property("popup").value<QObject *>();
    QVERIFY(popup);
    // A popup reports `opened` only after its opening transition, so the pixels are not judged
    // halfway through a fade.
    QTRY_VERIFY(popup->property("opened").toBool());
    auto *list = popup->property("background").value<QQuickItem *>();
    QVERIFY(list);
    // Two units off each side keep the border out of the count.
    const QRectF area = list->mapRectToScene(QRectF(0, 0, list->width(), list->height())).adjusted(2, 2, -2, -2);
    QVERIFY(area.width() > 20 && area.height() > 10);
    // Most of the list is its dark ground, and its entry reads in light text
    // (the highlighted one included).
    int dark = 0, light = 0, all = 0;
    // Resets its counts because it is called repeatedly. Greys from 60 to 170 count as neither
    // dark nor light. An area of 196 by 36 has 7056 pixels and needs at least 4234 dark and 21
    // light ones. Scene coordinates serve as pixel coordinates, so the grab must have one pixel
    // per scene unit.
    auto look = [&] {
        const QImage shot = m_app.grab();
        dark = light = all = 0;
        for (int y = int(area.top()); y < int(area.bottom()); ++y) {
            for (int x = int(area.left()); x < int(area.right()); ++x) {
                const int grey = qGray(shot.pixel(x, y));
                ++all;
                dark += grey < 60 ? 1 : 0;
                light += grey > 170 ? 1 : 0;
            }
        }
        return dark > all * 6 / 10 && light > 20;
    };
    QTRY_VERIFY2(look(), qPrintable(QStringLiteral("%1 dark, %2 light of %3").arg(dark).arg(light).arg(all)));
    m_app.grab().save(QStringLiteral(ZLV_SHOT_DIR "/season-list.png"));
    QMetaObject::invokeMethod(popup, "close");
    // The popup stays visible through its closing transition; the screen that holds the picker is
    // popped only after that.
    QTRY_VERIFY(!popup->property("visible").toBool());
    m_app.navigation()->pop();
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
}

ZLV_APP_TEST_MAIN(DemoDetailTest)
#include "tst_demodetail.moc"
