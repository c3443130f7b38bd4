// The typed values of the signed-in app's navigation stack: which screen each
// value opens, what the screenshot targets push, and going back.
#include "navigationmodel.h"

#include <QSignalSpy>
#include <QTest>


// Qt Test runs the private slots as tests and, where a slot has a twin ending in _data, once for
// each row that twin adds. The test bodies build their own NavigationModel, so no stack carries
// over from one row to the next.
class NavigationModelTest : public QObject
{
    Q_OBJECT

private slots:
    void screenOfEachValue_data();
    void screenOfEachValue();
    void screenshotTargets_data();
    void screenshotTargets();
    void pushAndPop();
    void catalogueKindsByRawText();
    void catalogueValueWithoutPush_data();
    void catalogueValueWithoutPush();
};

// Text values are matched exactly: "Settings" and " sports" are still pushed, but they open the
// "empty" screen instead of being dropped.
void NavigationModelTest::screenOfEachValue_data()
{
    // QFETCH looks a column up by this name and needs the same type, so a change here must be made
    // in the test body too.
    QTest::addColumn<Destination>("value");
    QTest::addColumn<QString>("screen");

    VodItem movie;
    movie.streamId = QStringLiteral("42");
    SeriesItem show;
    show.seriesId = QStringLiteral("7");
    QTest::newRow("live catalogue") << Destination(CatalogKind::live) << "catalog";
    QTest::newRow("movie catalogue") << Destination(CatalogKind::movies) << "catalog";
    QTest::newRow("live launch") << Destination(LiveLaunch{QString(), true}) << "live";
    QTest::newRow("movie") << Destination(movie) << "movie";
    QTest::newRow("series") << Destination(show) << "series";
    QTest::newRow("settings") << Destination(QStringLiteral("settings")) << "settings";
    QTest::newRow("profiles") << Destination(QStringLiteral("profiles")) << "profiles";
    QTest::newRow("sports") << Destination(QStringLiteral("sports")) << "sports";
    QTest::newRow("other case is no page") << Destination(QStringLiteral("Settings")) << "empty";
    QTest::newRow("blank around is no page") << Destination(QStringLiteral(" sports")) << "empty";
    QTest::newRow("empty text") << Destination(QString()) << "empty";
}

void NavigationModelTest::screenOfEachValue()
{
    QFETCH(Destination, value);
    QFETCH(QString, screen);

    NavigationModel nav;
    // A spy records only what is emitted after it is made, so it has to exist before the push.
    QSignalSpy pushed(&nav, &NavigationModel::pushed);
    nav.push(value);
    // The count is checked first because at(0) needs a recorded signal; a failing QCOMPARE leaves
    // the function.
    QCOMPARE(pushed.size(), 1);
    QCOMPARE(pushed.at(0).at(0).toString(), screen);
    // The screen gets the very value back.
    QCOMPARE(Destination::from(pushed.at(0).at(1)), value);
    QCOMPARE(nav.topScreen(), screen);
}

void NavigationModelTest::screenshotTargets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("screen");

    QTest::newRow("movies") << "movies" << true << "catalog";
    QTest::newRow("series") << "series" << true << "catalog";
    QTest::newRow("live is the catalogue") << "live" << true << "catalog";
    QTest::newRow("player is the live-TV screen") << "player" << true << "live";
    QTest::newRow("settings") << "settings" << true << "settings";
    // A refused target leaves the stack bare, and topScreen() is then an empty string. That
    // differs from the screen called "empty", which an unknown text gets when it is pushed.
    QTest::newRow("home opens nothing") << "home" << false << "";
    QTest::newRow("sports is no target") << "sports" << false << "";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("other case") << "Movies" << false << "";
}

void NavigationModelTest::screenshotTargets()
{
    QFETCH(QString, target);
    QFETCH(bool, opens);
    QFETCH(QString, screen);

    NavigationModel nav;
    QCOMPARE(nav.pushScreenshotTarget(target), opens);
    QCOMPARE(nav.depth(), opens ? 1 : 0);
    QCOMPARE(nav.topScreen(), screen);
    // Refused targets stop here, since constLast() below needs a stack with at least one entry.
    if (!opens)
        return;
    // Three targets share the screen name "catalog", so only the kind inside the value tells
    // "movies", "series" and "live" apart.
    const Destination top = nav.stack().constLast();
    if (target == u"movies")
        QCOMPARE(*top.catalogKind(), CatalogKind::movies);
    else if (target == u"series")
        QCOMPARE(*top.catalogKind(), CatalogKind::series);
    else if (target == u"live")
        QCOMPARE(*top.catalogKind(), CatalogKind::live);
    else if (target == u"player") {
        QVERIFY(top.liveLaunch()->channelId.isEmpty());
        QVERIFY(!top.liveLaunch()->radio);
    }
}

void NavigationModelTest::pushAndPop()
{
    NavigationModel nav;
    QSignalSpy popped(&nav, &NavigationModel::popped);
    nav.pop(); // nothing to go back from
    QCOMPARE(popped.size(), 0);

    // The stack grows to settings, live, series. The pop takes series off and leaves live on top
    // at depth 2.
    nav.openPage(QStringLiteral("settings"));
    nav.openLive(true);
    nav.openCatalog(QStringLiteral("series"));
    QCOMPARE(nav.depth(), 3);
    QCOMPARE(nav.stack().at(1).liveLaunch()->radio, true);
    QVERIFY(nav.stack().at(1).liveLaunch()->channelId.isEmpty());

    nav.pop();
    QCOMPARE(nav.depth(), 2);
    QCOMPARE(nav.topScreen(), QStringLiteral("live"));
    // The signal carries the number of entries removed. takeFirst() also drops the record, so the
    // later takeFirst() reads the signal of popToRoot().
    QCOMPARE(popped.takeFirst().at(0).toInt(), 1);

    // Opening the value from index 0 adds it again on top rather than going back to it: settings,
    // live, settings, depth 3.
    nav.openDestination(nav.destinationAt(0));
    QCOMPARE(nav.topScreen(), QStringLiteral("settings"));
    // A variant holding a bare string is refused even though a Destination can hold that same
    // text; the depth stays 3.
    nav.openDestination(QVariant(QStringLiteral("settings"))); // not a destination
    QCOMPARE(nav.depth(), 3);

    // The root is the state with no entries at all, reached with one signal that reports all 3
    // removed.
    nav.popToRoot();
    QCOMPARE(nav.depth(), 0);
    QCOMPARE(popped.takeFirst().at(0).toInt(), 3);
    QCOMPARE(nav.topScreen(), QString());
}

// Only the first of the three calls adds an entry: a kind in another case or an unknown one is
// ignored, not pushed as an "empty" screen.
void NavigationModelTest::catalogueKindsByRawText()
{
    NavigationModel nav;
    nav.openCatalog(QStringLiteral("movies"));
    nav.openCatalog(QStringLiteral("Movies"));
    nav.openCatalog(QStringLiteral("radio"));
    QCOMPARE(nav.depth(), 1);
    QCOMPARE(*nav.stack().constFirst().catalogKind(), CatalogKind::movies);
}

void NavigationModelTest::catalogueValueWithoutPush_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Destination>("value"); // an empty text: no value

    QTest::newRow("movies") << "movies" << Destination(CatalogKind::movies);
    QTest::newRow("series") << "series" << Destination(CatalogKind::series);
    QTest::newRow("live") << "live" << Destination(CatalogKind::live);
    QTest::newRow("other case") << "Movies" << Destination();
    QTest::newRow("radio is no catalogue") << "radio" << Destination();
    QTest::newRow("empty") << "" << Destination();
}

void NavigationModelTest::catalogueValueWithoutPush()
{
    QFETCH(QString, kind);
    QFETCH(Destination, value);

    NavigationModel nav;
    QSignalSpy pushed(&nav, &NavigationModel::pushed);
    const QVariant made = nav.catalogDestination(kind);
    // A default Destination in the row marks a kind that must yield an invalid variant; other rows
    // must convert back to the same value.
    if (value == Destination())
        QVERIFY(!made.isValid());
    else
        QCOMPARE(Destination::from(made), value);
    // Making the value must leave the model untouched: no signal and no new entry.
    QCOMPARE(pushed.size(), 0);
    QCOMPARE(nav.depth(), 0);
}

QTEST_GUILESS_MAIN(NavigationModelTest)
#include "tst_navigationmodel.moc"
