// The movie and series detail screens in a window, loading their detail from a
// local Xtream server: the facts under the title keep inside the information
// column whatever length the provider's facts have.
#include "appmodel.h"
#include "kitserver.h"
#include "navigationmodel.h"
#include "preferences.h"
#include "screendriver.h"
#include "sessionstore.h"
#include "shell.h"
#include "storagesandbox.h"
#include "testrecords.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <algorithm>

#include <memory>

// Loads one detail screen at a time from a line of QML and measures the fact texts it shows
// against the column they stand in. Application, QML engine, server and session are set up once.
// Each data row then gives the server its answer, builds a window and a screen with show(), waits
// for the texts and compares their edges in scene coordinates; cleanup() takes window and screen
// down again. The app's QML modules are linked in as static plugins, which have to be imported
// here for the engine to find them.
Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_BrowsePlugin)

namespace {

// The session signs in with this pair and the served catalogue lists it as its user, so both sides
// take it from here.
const QString kUser = QStringLiteral("viewer");
const QString kPass = QStringLiteral("pw");
// The ids are also the keys of the served detail answers: an item passed to the screen with
// another id would find no entry.
const QString kMovieId = QStringLiteral("42");
const QString kSeriesId = QStringLiteral("7");

// The texts on show under `screen` that read as one of `facts`, left to right.
QList<QQuickItem *> shownFacts(QQuickItem *screen, const QStringList &facts)
{
    // Walks the item tree with a list used as a stack. The order of the visit does not matter, as
    // the result is sorted at the end.
    QList<QQuickItem *> out;
    QList<QQuickItem *> open{screen};
    while (!open.isEmpty()) {
        QQuickItem *item = open.takeLast();
        open << item->childItems();
        // The class is asked for by name because QQuickText is private to Qt Quick. The `text`
        // property keeps the whole string even when the screen shows it cut, so a shortened fact
        // is still found by its full text.
        if (item->inherits("QQuickText") && ScreenDriver::shown(item)
            && facts.contains(item->property("text").toString()))
            out << item;
    }
    // Compared in scene coordinates, since x alone is relative to each text's parent.
    std::sort(out.begin(), out.end(),
              [](QQuickItem *a, QQuickItem *b) { return a->mapToScene({}).x() < b->mapToScene({}).x(); });
    return out;
}

} // namespace

class DetailFactsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void factsStayInTheColumn_data();
    void factsStayInTheColumn();

private:
    // The screen of that kind ("movie", "series") in a window of that size.
    QQuickItem *show(const QString &kind, QSize size);

    KitServer m_xtream;
    // A child of the test object, so it is deleted after the members below are gone and outlives
    // the screen it created.
    QQmlEngine *m_engine = nullptr;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_screen;
    std::unique_ptr<ScreenDriver> m_ui;
};

void DetailFactsTest::initTestCase()
{
    StorageSandbox::enter();
    Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
    Shell::setUpApplication();
    m_engine = new QQmlEngine(this);
    Shell::setUpEngine(*m_engine);
    QVERIFY(m_xtream.start(QStringLiteral("xtream_server.py")));
    // The session is put in place directly, without a login screen, so the detail screens load
    // from the local server.
    AppModel::instance()->sessionService()->setSession(TestRecords::session(m_xtream.url(), kUser, kPass));
}

void DetailFactsTest::cleanup()
{
    // Runs after each data row, failed ones included. The screen and the driver go before the
    // window they were used with.
    m_screen.reset();
    m_ui.reset();
    m_window.reset();
}

// Null means that the QML did not load or the window never came up. In the second case m_screen
// already owns the item, so cleanup() still frees it.
QQuickItem *DetailFactsTest::show(const QString &kind, QSize size)
{
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(size);
    QQmlComponent component(m_engine);
    QVariant destination;
    if (kind == u"movie") {
        component.setData("import Zelvane.Browse\nMovieDetailView {}\n", QUrl());
        VodItem movie = TestRecords::movie(kMovieId, QStringLiteral("A movie"));
        movie.containerExtension = QStringLiteral("mp4");
        destination = QVariant::fromValue(Destination(movie));
    } else {
        component.setData("import Zelvane.Browse\nSeriesDetailView {}\n", QUrl());
        SeriesItem series;
        series.seriesId = kSeriesId;
        series.name = QStringLiteral("A series");
        destination = QVariant::fromValue(Destination(series));
    }
    // The destination is an initial property, so it is set before the screen's completion handlers
    // run.
    auto *item = qobject_cast<QQuickItem *>(
        component.createWithInitialProperties({{QStringLiteral("destination"), destination}}));
    if (!item) {
        qWarning() << component.errors();
        return nullptr;
    }
    // The screen is owned here; setParentItem() below only makes it a visual child of the window's
    // content.
    m_screen.reset(item);
    item->setParentItem(m_window->contentItem());
    // Nothing in a plain window stretches an item to its size, so it is set by hand.
    item->setSize(size);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return nullptr;
    m_ui = std::make_unique<ScreenDriver>(m_window.get());
    return item;
}

void DetailFactsTest::factsStayInTheColumn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("rating");
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QStringList>("shown");
    // Per fact: true where it has to be cut to fit.
    QTest::addColumn<QList<bool>>("cut");

    // 10,000 digits are far wider than the 1100 pixels of the window in any readable font, so the
    // row does not depend on the font.
    const QString longRating = QString(10000, u'9');
    // 1500 times 7 characters and 5 more, 10,505 in all.
    const QString longGenre = QStringLiteral("Drama, ").repeated(1500) + QStringLiteral("Crime");
    // `shown` lists the facts from left to right and `cut` has one entry for each of them, as the
    // test reads both with the same index. The year is expected from a served date of 2019-05-01.
    QTest::newRow("movie, short facts: all shown whole")
        << "movie" << QStringLiteral("7.2") << QStringLiteral("Drama")
        << QStringList{"2019", "\u2605 7.2", "01:45:00", "Drama"} << QList<bool>{false, false, false, false};
    QTest::newRow("movie, 10,000-character rating: cut, the others whole")
        << "movie" << longRating << QStringLiteral("Drama")
        << QStringList{"2019", QStringLiteral("\u2605 ") + longRating, "01:45:00", "Drama"}
        << QList<bool>{false, true, false, false};
    QTest::newRow("movie, long genre at the end: cut, the others whole")
        << "movie" << QStringLiteral("7.2") << longGenre << QStringList{"2019", "\u2605 7.2", "01:45:00", longGenre}
        << QList<bool>{false, false, false, true};
    QTest::newRow("movie, long rating and long genre: both cut")
        << "movie" << longRating << longGenre
        << QStringList{"2019", QStringLiteral("\u2605 ") + longRating, "01:45:00", longGenre}
        << QList<bool>{false, true, false, true};
    // The series shows its rating alone.
    QTest::newRow("series, short rating: shown whole")
        << "series" << QStringLiteral("7.2") << QStringLiteral("Drama") << QStringList{"\u2605 7.2"}
        << QList<bool>{false};
    QTest::newRow("series, 10,000-character rating: cut")
        << "series" << longRating << QStringLiteral("Drama") << QStringList{QStringLiteral("\u2605 ") + longRating}
        << QList<bool>{true};
    // The long genre is served too, but only the rating is looked for: its fit must not depend on
    // the genre.
    QTest::newRow("series, long rating and long genre: the rating cut")
        << "series" << longRating << longGenre << QStringList{QStringLiteral("\u2605 ") + longRating}
        << QList<bool>{true};
}

void DetailFactsTest::factsStayInTheColumn()
{
    QFETCH(QString, kind);
    QFETCH(QString, rating);
    QFETCH(QString, genre);
    QFETCH(QStringList, shown);
    QFETCH(QList<bool>, cut);
    // One info object answers for both kinds, so a row only chooses which screen asks for it.
    const QJsonObject info{{"name", "A title"}, {"releasedate", "2019-05-01"}, {"rating", rating},
                           {"duration", "01:45:00"}, {"genre", genre}};
    // Set before the screen exists, as the screen asks for its detail once it is shown.
    QVERIFY(m_xtream.set(
        {{"catalog", QJsonObject{{"users", QJsonArray{QJsonObject{{"username", kUser}, {"password", kPass}}}},
                                 {"get_vod_info", QJsonObject{{kMovieId, QJsonObject{{"info", info}}}}},
                                 {"get_series_info", QJsonObject{{kSeriesId, QJsonObject{{"info", info}}}}}}}}));

    QQuickItem *screen = show(kind, QSize(1100, 760));
    QVERIFY(screen);
    QQuickItem *title = m_ui->find(QStringLiteral("titleText"), screen);
    QVERIFY(title);
    QList<QQuickItem *> facts;
    QDeadlineTimer deadline(15000);
    while ((facts = shownFacts(screen, shown)).size() < shown.size() && !deadline.hasExpired())
        QTest::qWait(20);
    // Too many is a failure as well: a fact that appears twice on the screen would be counted
    // twice.
    QCOMPARE(facts.size(), shown.size());
    // The texts are in: let the window lay them out, then read their order.
    QVERIFY(QQuickTest::qWaitForPolish(m_window.get()));
    // Before the layout several texts may share one x, and std::sort gives such ties no fixed
    // order.
    facts = shownFacts(screen, shown);

    // How wide each text is in full, measured apart from the screen.
    QQmlComponent measure(m_engine);
    // A Text without a width reports its natural width as implicitWidth. Plain text keeps the
    // served characters from being read as markup.
    measure.setData("import QtQuick\nText { textFormat: Text.PlainText }\n", QUrl());
    // The title's direct parent is taken as the column, so the title has to stay an immediate
    // child of it.
    QQuickItem *column = title->parentItem();
    const double columnRight = column->mapToScene(QPointF(column->width(), 0)).x();
    // Facts could keep inside the column and still be off screen if the column itself ran past the
    // window.
    QVERIFY2(columnRight <= m_window->width(), qPrintable(QStringLiteral("column ends at %1").arg(columnRight)));
    // Starting at 0 also demands that the first fact does not begin left of the window.
    double previousRight = 0;
    for (int i = 0; i < facts.size(); ++i) {
        QQuickItem *fact = facts.at(i);
        const QString name = QStringLiteral("fact %1").arg(i + 1);
        // The facts are sorted by position, so equal texts at each index prove the order too.
        QCOMPARE(fact->property("text").toString(), shown.at(i));
        const double left = fact->mapToScene(QPointF(0, 0)).x();
        const double right = fact->mapToScene(QPointF(fact->width(), 0)).x();
        // Half a pixel of tolerance for fractional layout widths.
        QVERIFY2(right <= columnRight + 0.5,
                 qPrintable(QStringLiteral("%1 ends at %2, past the column's edge at %3").arg(name).arg(right).arg(columnRight)));
        QVERIFY2(left >= previousRight, qPrintable(name + QStringLiteral(" overlaps the one before")));
        previousRight = right;

        // A fresh Text for each fact, given the same font, so that only the limit on the width
        // differs. create() leaves the object to its caller.
        std::unique_ptr<QObject> whole(measure.create());
        QVERIFY(whole);
        whole->setProperty("font", fact->property("font"));
        whole->setProperty("text", shown.at(i));
        const double fullWidth = whole->property("implicitWidth").toDouble();
        // What the text reports about itself must agree with its measured width: a cut fact is
        // narrower than its text, yet not squeezed to nothing.
        QCOMPARE(fact->property("truncated").toBool(), cut.at(i));
        if (cut.at(i))
            QVERIFY2(fact->width() < fullWidth && fact->width() > 0, qPrintable(name + QStringLiteral(" is not cut")));
        else
            QVERIFY2(fact->width() >= fullWidth - 0.5,
                     qPrintable(QStringLiteral("%1 is %2 wide, its text %3").arg(name).arg(fact->width()).arg(fullWidth)));
    }
}

QTEST_MAIN(DetailFactsTest)

#include "tst_detailfacts.moc"
