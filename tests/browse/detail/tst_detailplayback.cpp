// A user's most common path in the app's own window: open a movie (and an
// episode) from the catalogue, play it on the real engine, go past five
// minutes, close, see the resume offer; start the app again and resume where
// it stopped. And the way back by keyboard: Escape leaves the player, then the
// detail screen. The provider is the local Xtream server; its stream addresses
// redirect to the media test server, which serves a ten-minute movie made by
// ffmpeg.
#include "appharness.h"
#include "detaildriver.h"
#include "enginedefaults.h"
#include "appmodel.h"
#include "credentialstore.h"
#include "navigationmodel.h"
#include "playerengine.h"
#include "preferences.h"
#include "providerfixture.h"
#include "serverprocess.h"
#include "sessionstore.h"
#include "storagesandbox.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QDir>
#include <QProcess>
#include <QTest>

using namespace DetailDriver;

namespace {

// Holds two tests in one program, and this variable tells main() which to run. Without it, the
// full test sets up a local provider and media server, signs in, tries Escape on the detail
// screens, and watches a movie and an episode past five minutes. After each of these, restart()
// writes the stored data out and runs the program again as a child, with the phase and the saved
// time in its environment. The child starts its own app, opens the same item and has to resume
// near that time. The first run waits for it, so its servers stay up meanwhile.
constexpr char restartedVariable[] = "ZLV_DETAILPLAY_RESTARTED";
// User, password and ids are spelled out again in the redirect paths of initTestCase(); a change
// here has to be made there too.
const QString kUser = QStringLiteral("bob");
const QString kPass = QStringLiteral("hunter2");
const QString kMovieId = QStringLiteral("9001");
const QString kSeriesId = QStringLiteral("77");
const QString kEpisodeId = QStringLiteral("5001");

// The stream addresses here answer with a redirect; GStreamer's HTTP source
// (libsoup 3) intermittently crashes closing a redirected stream on a seek, so
// both runs play on the mpv engine.
void useMpv()
{
    // Only the two engine choices change, and both do, so neither can lead to the other engine.
    // Each run calls this before its app starts.
    EngineDefaults defaults = engineDefaults();
    defaults.firstEngine = EngineKind::Mpv;
    defaults.secondEngine = EngineKind::Mpv;
    setEngineDefaultsForTesting(defaults);
}

bool waitRoute(AppRoute route, int timeoutMs = 20000)
{
    // qWait() keeps the event loop turning, so the sign-in that changes the route can go on. The
    // route is read once more at the end, so a change during the last wait still counts.
    QDeadlineTimer deadline(timeoutMs);
    while (AppModel::instance()->route() != route && !deadline.hasExpired())
        QTest::qWait(20);
    return AppModel::instance()->route() == route;
}

// The catalogue's movie or series once the signed-in app has loaded it.
std::optional<Destination> catalogueEntry(const QString &screen)
{
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        AppModel *app = AppModel::instance();
        if (!app->sessionService()->busy()) {
            // Anything but "movie" means the series, so the restart phase "episode" can be passed
            // as it is.
            if (screen == u"movie") {
                for (const VodItem &m : app->catalogService()->movies())
                    if (m.streamId == kMovieId)
                        return Destination(m);
            } else {
                for (const SeriesItem &s : app->catalogService()->series())
                    if (s.seriesId == kSeriesId)
                        return Destination(s);
            }
        }
        QTest::qWait(50);
    }
    return std::nullopt;
}

// Keeps what the window shows in the build's screenshot folder, to look at.
void keepPicture(const QImage &picture, const QString &name)
{
    // QImage::save() does not create folders. Its result is not checked, so a picture that cannot
    // be written does not fail the test.
    QDir().mkpath(QStringLiteral(ZLV_SHOT_DIR));
    picture.save(QStringLiteral(ZLV_SHOT_DIR "/") + name);
}

// What the resume buttons show after a stop at `seconds` (whole seconds, "m:ss").
QString clockText(double seconds)
{
    // The fraction is dropped, not rounded, and minutes do not turn into hours: 342.9 gives
    // "5:42", 3725 gives "62:05".
    const int n = int(seconds);
    return QStringLiteral("%1:%2").arg(n / 60).arg(n % 60, 2, 10, QLatin1Char('0'));
}

// What lies over the detail screen, or lay there, when Escape is pressed.
enum class Over { Nothing, PlayerClosedByItsButton, PlayingPlayer, PlayingPlayerTabbed };

} // namespace

// Test data columns are stored as QVariant, which needs a known meta type. The macro has to stand
// at global scope, hence outside the namespace.
Q_DECLARE_METATYPE(Over)

class DetailPlaybackTest : public QObject
{
    Q_OBJECT

private slots:
    // The slots run in this order on one app. The Escape rows therefore play the movie and the
    // episode briefly before the resume tests look for offers.
    void initTestCase();
    void escapeGoesBack_data();
    void escapeGoesBack();
    void movieResumesAfterRestart();
    void episodeResumesAfterRestart();

private:
    // Escape as typed, to the window's focused item; false when the window
    // does not get the keyboard.
    [[nodiscard]] bool pressEscape();
    // Plays from the start, seeks with the slider past five minutes, closes.
    void watchPastFiveMinutes(QQuickItem *detail, QQuickItem *playButton);
    // Runs the child for "movie" or "episode" and waits for its end. An empty string means that it
    // passed, any other text says why it did not.
    [[nodiscard]] QString restart(const QString &phase, double saved);

    // Members are destroyed from the last to the first, so the app goes before the servers it
    // talks to.
    ProviderFixture m_servers;
    ServerProcess m_media;
    AppHarness m_app;
};

void DetailPlaybackTest::initTestCase()
{
    StorageSandbox::enter();
    useMpv();
    QVERIFY(m_servers.start());
    QVERIFY2(m_media.start(QStringLiteral("media_server.py"), {QStringLiteral(ZLV_PLAYER_MEDIA_DIR)}),
             qPrintable(m_media.log()));
    // The tests compare button texts word for word in English, so the language is fixed before the
    // app starts.
    Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));

    // Each item appears in its list and again under the same id in its detail answer, and its
    // category id must match one of the categories. The listed duration 00:10:20 is 620 s, but the
    // tests take the length from the engine.
    const QJsonObject catalog{
        {"get_vod_categories", QJsonArray{QJsonObject{{"category_id", "1"}, {"category_name", "Films"}}}},
        {"get_series_categories", QJsonArray{QJsonObject{{"category_id", "2"}, {"category_name", "Shows"}}}},
        {"get_vod_streams",
         QJsonArray{QJsonObject{{"stream_id", kMovieId}, {"name", "Test Pattern Movie"}, {"category_id", "1"},
                                {"container_extension", "mp4"}, {"plot", "Colour bars for ten minutes."}}}},
        {"get_series",
         QJsonArray{QJsonObject{{"series_id", kSeriesId}, {"name", "Pattern Show"}, {"category_id", "2"}}}},
        {"get_vod_info",
         QJsonObject{{kMovieId, QJsonObject{{"info", QJsonObject{{"name", "Test Pattern Movie"},
                                                                 {"releasedate", "2024-03-01"},
                                                                 {"duration", "00:10:20"},
                                                                 {"genre", "Test"}}}}}}},
        {"get_series_info",
         QJsonObject{{kSeriesId,
                      QJsonObject{{"info", QJsonObject{{"name", "Pattern Show"}, {"rating", "7"}}},
                                  {"episodes",
                                   QJsonObject{{"1", QJsonArray{QJsonObject{{"id", kEpisodeId},
                                                                            {"episode_num", 1},
                                                                            {"title", "Opening"},
                                                                            {"container_extension",
                                                                             "mp4"}}}}}}}}}},
    };
    QVERIFY(m_servers.xtream.set({{"catalog", catalog}}));
    // The provider's stream addresses lead to the media server's movie.
    const QString media = m_media.baseUrl() + QStringLiteral("/m/-/movie.mp4");
    // A path is made of prefix, kind, user, password, id and container extension, and has to match
    // what the app builds from the login and the catalogue. Movie and episode lead to the same
    // file, so one set of times fits both.
    for (const QString &path : {QStringLiteral("/m/movie/bob/hunter2/9001.mp4"),
                                QStringLiteral("/m/series/bob/hunter2/5001.mp4")})
        QVERIFY(m_servers.xtream.addRule({{"path", path}, {"redirect", media}}));

    QVERIFY(m_app.start());
    QVERIFY(waitRoute(AppRoute::login));
    AppModel *app = AppModel::instance();
    app->sessionService()->activateProvider(ProviderFixture::codeMultiProfile);
    // The login follows only when the activation has ended and the branding has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(app->sessionService()->branding().has_value() && !app->sessionService()->busy(), 15000);
    app->logIn(QStringLiteral("Home"), m_servers.serverAddress(QStringLiteral("m")), kUser, kPass);
    QVERIFY(waitRoute(AppRoute::home));
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
}

// The QVERIFY macros leave only this function when they fail, so callers must ask
// QTest::currentTestFailed() before they go on.
void DetailPlaybackTest::watchPastFiveMinutes(QQuickItem *detail, QQuickItem *playButton)
{
    // Out of full screen first: showing the player takes the window back into it.
    m_app.window()->showNormal();
    // The window system changes the state in its own time, so it is polled. Only a window seen out
    // of full screen proves that the player brought it back.
    QTRY_VERIFY_WITH_TIMEOUT(!m_app.window()->windowStates().testFlag(Qt::WindowFullScreen), 5000);

    QVERIFY(m_app.ui().click(playButton));
    PlayerEngine *engine = waitPlaying(m_app, detail, 0);
    QVERIFY2(engine, "no moving video");
    QTRY_VERIFY2_WITH_TIMEOUT(m_app.window()->windowStates().testFlag(Qt::WindowFullScreen), "not full screen", 5000);

    // The video area shows the picture, not black.
    QTRY_VERIFY_WITH_TIMEOUT(litShare(m_app.grab()) > 0.3, 30000);
    // The screen's object name keeps the pictures of movie and episode from overwriting each
    // other.
    keepPicture(m_app.grab(), QStringLiteral("player-%1.png").arg(detail->objectName()));

    // A click on the slider at 340 s of 620 s, while the HUD shows.
    QQuickItem *player = m_app.ui().find(QStringLiteral("PlayerScreen"), detail);
    QQuickItem *slider = m_app.ui().find(QStringLiteral("positionSlider"), player);
    // The place of the click is divided by the duration, so the full length has to be known first.
    QTRY_VERIFY_WITH_TIMEOUT(engine->duration() > 600, 10000);
    QVERIFY(showHud(m_app, player));
    QVERIFY(ScreenDriver::shown(slider));
    // With a duration of 620 s, a left padding of 10 and an available width of 1000, x is 10 +
    // 1000 * 340 / 620, about 558. One pixel is then worth 0.62 s, well within the range accepted
    // below.
    const double left = slider->property("leftPadding").toDouble();
    const double width = slider->property("availableWidth").toDouble();
    const QPointF at = slider->mapToScene(QPointF(left + width * 340.0 / engine->duration(), slider->height() / 2));
    // Sent to the window at a computed point, because here it matters where on the slider the
    // click lands.
    QTest::mouseClick(m_app.window(), Qt::LeftButton, {}, at.toPoint());
    QTRY_VERIFY_WITH_TIMEOUT(engine->position() > 320 && engine->position() < 400, 20000);
    // Plays on from there.
    const double landed = engine->position();
    QTRY_VERIFY_WITH_TIMEOUT(engine->playing() && engine->position() > landed + 1, 15000);

    QVERIFY(closePlayer(m_app, detail));
    // Closing the player leaves the window in full screen.
    QVERIFY(m_app.window()->windowStates().testFlag(Qt::WindowFullScreen));
}

bool DetailPlaybackTest::pressEscape()
{
    // An inactive window has no item with active focus, so the key would reach no screen.
    if (!QTest::qWaitForWindowActive(m_app.window()))
        return false;
    QTest::keyClick(m_app.window(), Qt::Key_Escape);
    return true;
}

void DetailPlaybackTest::escapeGoesBack_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Over>("over");
    // The screen on top after each Escape; a detail screen shows no player.
    QTest::addColumn<QStringList>("after");

    const QString catalogue = QStringLiteral("CatalogView");
    const std::pair<QString, QString> screens[] = {{QStringLiteral("movies"), QStringLiteral("MovieDetailView")},
                                                   {QStringLiteral("series"), QStringLiteral("SeriesDetailView")}};
    for (const auto &[kind, detail] : screens) {
        // Returns the name as bytes by value. They last until the end of the statement that calls
        // newRow(), and newRow() keeps its own copy.
        const auto row = [&](const char *what) { return (kind + QStringLiteral(", ") + QLatin1String(what)).toUtf8(); };
        // The length of the last column is the number of times Escape is pressed: once for these
        // rows, twice where the player is still open. Four rows for each of the two kinds make
        // eight.
        QTest::newRow(row("as opened: leaves").constData()) << kind << Over::Nothing << QStringList{catalogue};
        QTest::newRow(row("back from the player's close button: leaves").constData())
            << kind << Over::PlayerClosedByItsButton << QStringList{catalogue};
        QTest::newRow(row("player playing over it: the player, then the screen").constData())
            << kind << Over::PlayingPlayer << QStringList{detail, catalogue};
        QTest::newRow(row("player playing over it, Tab pressed: the player, then the screen").constData())
            << kind << Over::PlayingPlayerTabbed << QStringList{detail, catalogue};
    }
}

void DetailPlaybackTest::escapeGoesBack()
{
    QFETCH(QString, kind);
    QFETCH(Over, over);
    QFETCH(QStringList, after);
    // Each row starts from the root, whatever an earlier row left on the stack.
    m_app.navigation()->popToRoot();
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    // Opened through the catalogue and not pushed directly, so that there is a catalogue under the
    // detail screen for Escape to return to.
    QQuickItem *detail = openFromCatalogue(m_app, kind, kind == u"movies" ? kMovieId : kSeriesId);
    QVERIFY(detail);

    if (over != Over::Nothing) {
        // The series has a single episode, so the row found by this name is the right one.
        QQuickItem *play = m_app.ui().find(kind == u"movies" ? QStringLiteral("playButton") : QStringLiteral("episodeRow"),
                                           detail);
        QVERIFY(m_app.ui().click(play));
        QVERIFY2(waitPlaying(m_app, detail, 0), "no moving video");
    }
    if (over == Over::PlayerClosedByItsButton)
        QVERIFY(closePlayer(m_app, detail));
    // Tab would move the keyboard to the screen's controls under the player.
    if (over == Over::PlayingPlayerTabbed)
        QTest::keyClick(m_app.window(), Qt::Key_Tab);

    for (qsizetype i = 0; i < after.size(); ++i) {
        QVERIFY(pressEscape());
        QVERIFY2(m_app.waitScreen(after.at(i), 5000),
                 qPrintable(QStringLiteral("escape %1: %2 on top, not %3")
                                .arg(i + 1)
                                .arg(m_app.currentScreen() ? m_app.currentScreen()->objectName() : QString(), after.at(i))));
        // The player lies within the detail screen, so the name of the screen on top does not tell
        // whether it is still open. After the first of two Escapes this check shows that the
        // player has closed; after the last it holds for the catalogue.
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.ui().find(QStringLiteral("PlayerScreen"), m_app.currentScreen()), 5000);
    }
}

QString DetailPlaybackTest::restart(const QString &phase, double saved)
{
    // The child knows only what has been written out, not what this process still holds in memory.
    // Preferences and credentials are both flushed, since it needs the session as well as the
    // progress.
    Preferences::sync();
    if (!CredentialStore::instance().flush())
        return QStringLiteral("the keyring did not take the writes");
    QProcess child;
    // Starts from this process's environment, so the child inherits the variables set so far, and
    // adds the two that tell it what to resume.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(restartedVariable), phase);
    env.insert(QStringLiteral("ZLV_DETAILPLAY_SAVED"), QString::number(saved, 'f', 3));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // No arguments are handed on: a test name given to the first run does not exist in the child's
    // class.
    child.start(QCoreApplication::applicationFilePath(), {});
    // This wait does not run the event loop, so the first app stands still while the child plays.
    if (!child.waitForFinished(120000)) {
        child.kill();
        // Lets the killed process end, so its last output can be read and the QProcess is not
        // destroyed while it runs.
        child.waitForFinished(2000);
        return QStringLiteral("the restarted app did not finish:\n") + QString::fromLocal8Bit(child.readAll());
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        // The lines that tell what failed (the whole output is too long to show).
        QStringList told;
        for (const QString &line : QString::fromLocal8Bit(child.readAll()).split(u'\n'))
            if (line.contains(QLatin1String("FAIL")) || line.contains(QLatin1String("Loc:"))
                || line.contains(QLatin1String("Actual")) || line.contains(QLatin1String("Expected")))
                told << line;
        return QStringLiteral("the restarted app failed:\n") + told.join(u'\n');
    }
    return {};
}

void DetailPlaybackTest::movieResumesAfterRestart()
{
    // The Escape rows have already loaded this movie's detail. Clearing the log just before the
    // screen opens makes the count below start at zero.
    QVERIFY(m_servers.xtream.control({{"clear_log", true}}));
    QVERIFY(catalogueEntry(QStringLiteral("movie"))); // the catalogue has loaded
    QQuickItem *detail = openFromCatalogue(m_app, QStringLiteral("movies"), kMovieId);
    QVERIFY(detail);
    ScreenDriver &ui = m_app.ui();
    // One detail load per appearance.
    int loads = 0;
    // The log holds requests of other kinds too; an entry adds 1 only if its action is
    // get_vod_info. A second load for the same appearance would give 2.
    for (const QJsonValue entry : m_servers.xtream.requestLog())
        loads += entry[QStringLiteral("params")][QStringLiteral("action")].toString() == u"get_vod_info";
    QCOMPARE(loads, 1);
    QCOMPARE(ui.find(QStringLiteral("titleText"), detail)->property("text").toString(),
             QStringLiteral("Test Pattern Movie"));
    QQuickItem *play = ui.find(QStringLiteral("playButton"), detail);
    QVERIFY(ScreenDriver::shown(play));
    QCOMPARE(play->property("text").toString(), QStringLiteral("Play"));
    // The movie has been played for a few seconds by the Escape rows, so this also shows that a
    // short play leaves no offer.
    QVERIFY(!ScreenDriver::shown(ui.find(QStringLiteral("resumeButton"), detail)));

    watchPastFiveMinutes(detail, play);
    // A failure inside the helper does not end this slot by itself, and the saved time would mean
    // nothing after one.
    if (QTest::currentTestFailed())
        return;
    const double saved = SessionStore::progress(QStringLiteral("vod"), kMovieId);
    // The seek may land anywhere up to 400 s, and the film plays on until the player is closed,
    // hence the wider upper limit.
    QVERIFY2(saved > 320 && saved < 420, qPrintable(QString::number(saved)));

    // The offer after closing: resume at the saved time, or start over.
    QQuickItem *resume = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((resume = ui.find(QStringLiteral("resumeButton"), detail)) && ScreenDriver::shown(resume),
                             5000);
    // The whole label is compared, with its two spaces: 341.7 saved gives "Continue  5:41".
    QCOMPARE(resume->property("text").toString(), QStringLiteral("Continue  ") + clockText(saved));
    QQuickItem *startOver = ui.find(QStringLiteral("startOverButton"), detail);
    QVERIFY(ScreenDriver::shown(startOver));
    QCOMPARE(startOver->property("text").toString(), QStringLiteral("From start"));
    // The two buttons of the offer take the place of the plain Play button; the three are not
    // shown together.
    QVERIFY(!ScreenDriver::shown(ui.find(QStringLiteral("playButton"), detail)));
    keepPicture(m_app.grab(), QStringLiteral("movie-detail.png"));

    m_app.navigation()->popToRoot();
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    const QString failure = restart(QStringLiteral("movie"), saved);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void DetailPlaybackTest::episodeResumesAfterRestart()
{
    // Needs no separate wait for the catalogue, as openFromCatalogue() itself polls until the card
    // is shown.
    QQuickItem *detail = openFromCatalogue(m_app, QStringLiteral("series"), kSeriesId);
    QVERIFY(detail);
    ScreenDriver &ui = m_app.ui();
    QQuickItem *row = ui.find(QStringLiteral("episodeRow"), detail);
    QVERIFY(ScreenDriver::shown(row));
    // Joined from the served episode number 1 and the title "Opening".
    QCOMPARE(row->property("text").toString(), QStringLiteral("1. Opening"));
    QVERIFY(!ScreenDriver::shown(ui.find(QStringLiteral("resumeButton"), detail)));

    watchPastFiveMinutes(detail, row);
    if (QTest::currentTestFailed())
        return;
    // Progress is kept under the episode's id, not the series' id.
    const double saved = SessionStore::progress(QStringLiteral("ep"), kEpisodeId);
    QVERIFY2(saved > 320 && saved < 420, qPrintable(QString::number(saved)));

    QQuickItem *resume = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((resume = ui.find(QStringLiteral("resumeButton"), detail)) && ScreenDriver::shown(resume),
                             5000);
    // S1E1 comes from the season key "1" and the episode number 1 in the served detail. The
    // episode's own row must show the same time, which the next check reads.
    QCOMPARE(resume->property("text").toString(), QStringLiteral("Continue  S1E1  ") + clockText(saved));
    QCOMPARE(ui.find(QStringLiteral("episodeSaved"), detail)->property("text").toString(), clockText(saved));
    keepPicture(m_app.grab(), QStringLiteral("series-detail.png"));

    m_app.navigation()->popToRoot();
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    const QString failure = restart(QStringLiteral("episode"), saved);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// The same program started again in the same sandbox: resumes what the first run saved.
class RestartedAppTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        StorageSandbox::enter();
        // The engine choice lives in the memory of a process, so the child has to make it again.
        useMpv();
    }

    void resumesWhereItStopped()
    {
        // restart() sets both values; the phase also picks which item is opened below.
        const QString phase = qEnvironmentVariable(restartedVariable);
        const double saved = qEnvironmentVariable("ZLV_DETAILPLAY_SAVED").toDouble();
        AppHarness app;
        QVERIFY(app.start());
        // No login is made here: the app must reach the home screen with the session that the
        // first run stored.
        QVERIFY(waitRoute(AppRoute::home));
        QVERIFY(app.waitScreen(QStringLiteral("HomeView")));

        QVERIFY(catalogueEntry(phase)); // the catalogue has loaded
        QQuickItem *detail = phase == u"movie" ? openFromCatalogue(app, QStringLiteral("movies"), kMovieId)
                                               : openFromCatalogue(app, QStringLiteral("series"), kSeriesId);
        QVERIFY(detail);
        QQuickItem *resume = app.ui().find(QStringLiteral("resumeButton"), detail);
        QVERIFY(ScreenDriver::shown(resume));
        // Only the end is compared, as the episode's label has "S1E1" before the time and the
        // movie's has not.
        QVERIFY(resume->property("text").toString().endsWith(clockText(saved)));
        QVERIFY(app.ui().click(resume));
        // With 345 saved, the engine must play past 341. A start from the beginning could not get
        // there within the helper's 30 s, so it is told apart from a true resume.
        PlayerEngine *engine = waitPlaying(app, detail, saved - 5);
        QVERIFY(engine);
        // The upper limit rules out a jump too far ahead, and leaves room for the time that the
        // helper may spend waiting.
        QVERIFY2(engine->position() > saved - 5 && engine->position() < saved + 30,
                 qPrintable(QString::number(engine->position())));
        QTRY_VERIFY_WITH_TIMEOUT(litShare(app.grab()) > 0.3, 30000);
        QVERIFY(closePlayer(app, detail));
    }
};

int main(int argc, char **argv)
{
    // The child runs the other class, which never calls restart(), so no further processes are
    // started.
    if (qEnvironmentVariableIsSet(restartedVariable))
        return zlvRunAppTest<RestartedAppTest>(argc, argv);
    return zlvRunAppTest<DetailPlaybackTest>(argc, argv);
}

#include "tst_detailplayback.moc"
