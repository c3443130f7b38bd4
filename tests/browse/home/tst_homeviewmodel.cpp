// The home screen's rules through its view-model over a real application state
// object: header, counts, posters, recent rows, the expiry warning and the
// screenshot launch's target.
#include "appmodel.h"
#include "endpoints.h"
#include "homeviewmodel.h"
#include "preferences.h"
#include "sessionstore.h"
#include "storagesandbox.h"
#include "testrecords.h"

#include <QAbstractItemModelTester>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The user name is the key under which the expiry warning is remembered. expDate is passed through
// as text, so a row can also give one that does not parse, such as "soon".
XtreamSession account(const QString &user, const QString &expDate)
{
    XtreamSession s = TestRecords::session(QStringLiteral("http://127.0.0.1:9"), user, QString());
    s.expDate = expDate;
    return s;
}

// The expiry text of a day `days` from today.
QString inDays(int days)
{
    // A negative number gives a past day: -1 is yesterday. The yyyy-MM-dd order here is the
    // session's input form; the label shown to the user is compared as dd/MM/yyyy.
    return QDate::currentDate().addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
}

// Sets no posters and no links; a test adds those it needs before handing the branding over. The
// connection code differs from the demo code, so isDemo() stays false unless a test replaces it.
ResellerBranding branding(UITheme theme = UITheme::classic)
{
    ResellerBranding b;
    b.name = QStringLiteral("Acme TV");
    b.connectionCode = QStringLiteral("ACME");
    b.uiTheme = theme;
    return b;
}

// A movie of category 1 with a poster named after its id.
VodItem movie(const QString &id, const QString &name, const QString &added)
{
    VodItem m = TestRecords::movie(id, name, QStringLiteral("1"), added);
    m.streamIcon = QStringLiteral("http://img.example/") + id + QStringLiteral(".jpg");
    return m;
}

} // namespace

// Receives the links the app hands to the desktop.
class LinkCatcher : public QObject
{
    Q_OBJECT
public:
    // Kept in the order of the calls. The object is shared by all tests, so init() empties the
    // list.
    QList<QUrl> opened;
public slots:
    // Must stay a slot taking one QUrl: QDesktopServices finds it by the name "open" given in
    // initTestCase().
    void open(const QUrl &url) { opened.append(url); }
};

// Qt Test runs initTestCase() once, then init() and cleanup() around every test function and every
// data row. Each row thus gets new models, while the link catcher and the environment last for the
// whole run.
class HomeViewModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void themeAndHeader_data();
    void themeAndHeader();
    void headerIconsOpenTheirScreens();
    void countsFollowTheLists();
    void clockUsesTheLocale_data();
    void clockUsesTheLocale();

    void posterRotation();
    void rotationNeedsTwoPosters();
    void posterIndexFollowsChangedBranding();

    void recentRowsOpenDetails();

    void expiryCheck_data();
    void expiryCheck();
    void dismissRecordsTheUser();
    void warningWaitsForBusyToEnd();
    void contactsOpenWebLinksOnly_data();
    void contactsOpenWebLinksOnly();

    void screenshotTargetClearedAndOpened_data();
    void screenshotTargetClearedAndOpened();

private:
    std::unique_ptr<HomeViewModel> makeScreen();

    // The fixture owns both models, and the screens get plain pointers to them. A test holds its
    // screen in a local variable, so the screen is gone before cleanup() frees the models.
    std::unique_ptr<AppModel> m_app;
    std::unique_ptr<NavigationModel> m_nav;
    // Registered by pointer as the URL handler, so it is a member that lives from initTestCase()
    // to cleanupTestCase().
    LinkCatcher m_links;
};

void HomeViewModelTest::initTestCase()
{
    // Comes first because init() clears the stored sessions and writes a preference before every
    // test.
    StorageSandbox::enter();
    // The two bases are set before any application model or screen exists. The expected addresses
    // in contactsOpenWebLinksOnly_data() begin with them.
    qputenv("ZLV_WHATSAPP_BASE", "https://wa.example/");
    qputenv("ZLV_TELEGRAM_BASE", "https://tg.example/");
    // From here on QDesktopServices::openUrl() calls m_links.open() for these schemes instead of
    // starting a browser. The tg scheme is caught too, so a link of that kind would show up as a
    // wrong entry in the list and not launch a program.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_links, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_links, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("tg"), &m_links, "open");
}

void HomeViewModelTest::cleanupTestCase()
{
    // Takes the handlers down while m_links still exists; it is destroyed together with the test
    // object.
    for (const char *scheme : {"https", "http", "tg"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void HomeViewModelTest::init()
{
    // Marks of "warned today" must not pass from one test to the next: dismissRecordsTheUser()
    // leaves one for alice, and warningWaitsForBusyToEnd() needs her unwarned.
    SessionStore::clearAll();
    // Written before the application model is built, so the model starts with a fixed language and
    // not with that of the machine.
    Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
    m_app = std::make_unique<AppModel>();
    m_nav = std::make_unique<NavigationModel>();
    m_links.opened.clear();
}

void HomeViewModelTest::cleanup()
{
    m_nav.reset();
    m_app.reset();
}

// Tests call this before or after they fill the application state, to cover both a first read and
// a later change signal. It does not report the root as shown; a test that needs the checks tied
// to that calls rootShown() itself.
std::unique_ptr<HomeViewModel> HomeViewModelTest::makeScreen()
{
    auto vm = std::make_unique<HomeViewModel>();
    vm->setAppModel(m_app.get());
    vm->setNavigation(m_nav.get());
    return vm;
}

void HomeViewModelTest::themeAndHeader_data()
{
    // The columns from hasBranding to theme are input, those from shownTheme on are expected
    // results. themeAndHeader() fetches them by name, so the names must match on both sides.
    QTest::addColumn<bool>("hasBranding");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("logo");
    QTest::addColumn<QString>("splashLogo");
    QTest::addColumn<bool>("multiProfile");
    QTest::addColumn<UITheme>("theme");
    QTest::addColumn<HomeViewModel::Theme>("shownTheme");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("shownLogo");
    QTest::addColumn<QStringList>("headerIcons");
    QTest::addColumn<QStringList>("portalIcons");

    // The order is part of the expectation, since the lists are compared whole. Several profiles
    // put person.2 in second place, before the gear.
    const QStringList three{"dot.radiowaves.left.and.right", "gearshape", "xmark"};
    const QStringList four{"dot.radiowaves.left.and.right", "person.2", "gearshape", "xmark"};
    using Theme = HomeViewModel::Theme;
    // With hasBranding false the test sets no branding at all, so the name, logo, profile and
    // theme inputs of this row are not used.
    QTest::newRow("no branding: classic, product name, built-in logo")
        << false << "" << "" << "" << false << UITheme::classic << Theme::Classic << "Zelvane" << "" << three
        << QStringList{"gearshape"};
    QTest::newRow("splash logo before logo")
        << true << "Acme TV" << "https://cdn.example/logo.png" << "https://cdn.example/splash.png" << false
        << UITheme::movie << Theme::Movie << "Acme TV" << "https://cdn.example/splash.png" << three
        << QStringList{"gearshape"};
    QTest::newRow("logo when no splash logo")
        << true << "Acme TV" << "https://cdn.example/logo.png" << "" << false << UITheme::portal << Theme::Portal
        << "Acme TV" << "https://cdn.example/logo.png" << three << QStringList{"gearshape"};
    // The expected address is empty, which is how the view-model says that the built-in logo
    // applies. The plain logo is empty as well, so there is nothing to fall back on.
    QTest::newRow("logo text that is no address: built-in logo")
        << true << "Acme TV" << "" << "acme logo" << false << UITheme::classic << Theme::Classic << "Acme TV" << ""
        << three << QStringList{"gearshape"};
    QTest::newRow("empty name: product name, several profiles")
        << true << "" << "" << "" << true << UITheme::classic << Theme::Classic << "Zelvane" << "" << four
        << QStringList{"person.2", "gearshape"};
}

void HomeViewModelTest::themeAndHeader()
{
    QFETCH(bool, hasBranding);
    QFETCH(QString, name);
    QFETCH(QString, logo);
    QFETCH(QString, splashLogo);
    QFETCH(bool, multiProfile);
    QFETCH(UITheme, theme);
    QFETCH(HomeViewModel::Theme, shownTheme);
    QFETCH(QString, shownName);
    QFETCH(QString, shownLogo);
    QFETCH(QStringList, headerIcons);
    QFETCH(QStringList, portalIcons);

    if (hasBranding) {
        // Only the connection code of the helper's branding survives the lines below; it is what
        // keeps isDemo() false in the branded rows.
        ResellerBranding b = branding(theme);
        b.name = name;
        b.logo = logo;
        b.splashLogo = splashLogo;
        b.multiProfile = multiProfile;
        m_app->sessionService()->setBranding(b);
    }
    auto vm = makeScreen();
    QCOMPARE(vm->theme(), shownTheme);
    QCOMPARE(vm->brandName(), shownName);
    QCOMPARE(vm->logoUrl().toString(), shownLogo);
    QCOMPARE(vm->headerIcons(), headerIcons);
    QCOMPARE(vm->portalIcons(), portalIcons);
    QVERIFY(!vm->isDemo());
}

void HomeViewModelTest::headerIconsOpenTheirScreens()
{
    ResellerBranding b = branding();
    b.multiProfile = true;
    m_app->sessionService()->setBranding(b);
    auto vm = makeScreen();
    // Created after the first setBranding(), so it counts only the later change to one profile.
    QSignalSpy icons(vm.get(), &HomeViewModel::brandingChanged);

    vm->activateIcon(QStringLiteral("dot.radiowaves.left.and.right"));
    vm->activateIcon(QStringLiteral("person.2"));
    vm->activateIcon(QStringLiteral("gearshape"));
    vm->openLive(false);
    vm->openCatalog(QStringLiteral("movies"));
    vm->openCatalog(QStringLiteral("series"));
    vm->openPage(QStringLiteral("sports"));
    // The whole stack is compared, so each of the seven calls must push exactly one entry, in call
    // order. The antenna icon and openLive(false) reach the same kind of destination and differ
    // only in the flag: true for the icon, false for the call.
    const QList<Destination> expected{Destination(LiveLaunch{QString(), true}),
                                      Destination(QStringLiteral("profiles")),
                                      Destination(QStringLiteral("settings")),
                                      Destination(LiveLaunch{QString(), false}),
                                      Destination(CatalogKind::movies),
                                      Destination(CatalogKind::series),
                                      Destination(QStringLiteral("sports"))};
    QCOMPARE(m_nav->stack(), expected);

    // The profiles icon goes as soon as the provider has one profile only.
    b.multiProfile = false;
    m_app->sessionService()->setBranding(b);
    // Exactly one signal: the seven navigation calls before must not have announced a branding
    // change.
    QCOMPARE(icons.size(), 1);
    QVERIFY(!vm->headerIcons().contains(QStringLiteral("person.2")));

    // The demo provider gets its chip.
    ResellerBranding demo = branding();
    // The added spaces check that the code is trimmed before it is compared with the demo code.
    demo.connectionCode = QStringLiteral(" ") + Endpoints::demoCode() + QStringLiteral(" ");
    m_app->sessionService()->setBranding(demo);
    QVERIFY(vm->isDemo());
}

void HomeViewModelTest::countsFollowTheLists()
{
    auto vm = makeScreen();
    QCOMPARE(vm->liveCount(), 0);
    QSignalSpy counts(vm.get(), &HomeViewModel::countsChanged);
    // Three channels, two movies and five series: with different sizes, a count wired to the wrong
    // list fails. The default-made entries are enough because only the length matters here.
    m_app->catalogService()->setLive(QList<LiveChannel>(3));
    m_app->catalogService()->setMovies({movie("1", "A", "100"), movie("2", "B", "200")});
    m_app->catalogService()->setSeries(QList<SeriesItem>(5));
    // One signal for each of the three lists set, and none for creating the screen, as the spy
    // came later.
    QCOMPARE(counts.size(), 3);
    QCOMPARE(vm->liveCount(), 3);
    QCOMPARE(vm->movieCount(), 2);
    QCOMPARE(vm->seriesCount(), 5);
}

void HomeViewModelTest::clockUsesTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");
    QTest::newRow("24-hour locale") << "de_DE" << "16:05";
    QTest::newRow("12-hour locale") << "en_US" << "4:05\u202FPM";
    QTest::newRow("C locale, no seconds") << "C" << "16:05";
    QTest::newRow("Spanish") << "es_ES" << "16:05";
}

void HomeViewModelTest::clockUsesTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    // The 40 seconds show that the time is cut and not rounded: 16:05:40 must read 16:05.
    const QDateTime at(QDate(2026, 3, 1), QTime(16, 5, 40));
    QString text = HomeViewModel::clockText(at, QLocale(locale));
    // Locale data differ in the space before the day period; the digits do not.
    text.replace(u' ', u'\u202F');
    QCOMPARE(text, shown);

    // The view-model shows its clock's time in the default locale.
    const QLocale before;
    // The view-model takes no locale of its own, so the default one is switched for this part and
    // put back at the end for the tests that follow.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    auto vm = makeScreen();
    vm->setClock([at] { return at; });
    QCOMPARE(vm->clockText(), QStringLiteral("16:05"));
    // 16:05:40 plus 30 seconds is 16:06:10. The new minute must be readable right after the clock
    // is replaced, without waiting for a timer.
    vm->setClock([at] { return at.addSecs(30); });
    QCOMPARE(vm->clockText(), QStringLiteral("16:06"));
    QLocale::setDefault(before);
}

void HomeViewModelTest::posterRotation()
{
    ResellerBranding b = branding(UITheme::movie);
    // The fields are image, title and rating. The second poster has no rating and the third no
    // title, so empty fields are part of the rotation.
    b.uiPosters = {UiPoster{"https://p.example/1.jpg", "One", "8.1"}, UiPoster{"https://p.example/2.jpg", "Two", ""},
                   UiPoster{"https://p.example/3.jpg", "", "7.0"}};
    m_app->sessionService()->setBranding(b);
    auto vm = makeScreen();
    QCOMPARE(vm->posterIndex(), 0);
    QCOMPARE(vm->posterTitle(), QStringLiteral("One"));
    // Three posters alone do not start the rotation; it needs setPostersShown(true) as well.
    QVERIFY(!vm->posterTimer().isActive());

    vm->setPostersShown(true);
    QVERIFY(vm->posterTimer().isActive());
    QCOMPARE(vm->posterTimer().interval(), 20000);
    QList<int> seen{vm->posterIndex()};
    // Steps by hand instead of waiting 20 seconds per poster. Four steps over three posters pass
    // the end once: 0, 1, 2, then 0 and 1 again.
    for (int i = 0; i < 4; ++i) {
        vm->advancePoster();
        seen.append(vm->posterIndex());
    }
    QCOMPARE(seen, (QList<int>{0, 1, 2, 0, 1}));
    QCOMPARE(vm->posterImage(), QStringLiteral("https://p.example/2.jpg"));
    QCOMPARE(vm->posterTitle(), QStringLiteral("Two"));
    QCOMPARE(vm->posterRating(), QString());

    // Off screen the rotation stops; back on screen it resumes from the same
    // poster after a full wait.
    vm->setPostersShown(false);
    QVERIFY(!vm->posterTimer().isActive());
    QElapsedTimer sinceShown; // a test thread held up on a busy machine looks late
    // Started before the posters are shown again, so it covers at least the time the timer has
    // been running when remainingTime() is read.
    sinceShown.start();
    vm->setPostersShown(true);
    QCOMPARE(vm->posterIndex(), 1);
    QVERIFY(vm->posterTimer().isActive());
    const qint64 left = vm->posterTimer().remainingTime();
    // A full wait is 20000 ms, and 1000 ms of slack is allowed. If 300 ms went by since the start,
    // the limit is 18700 ms and about 19700 ms should be left.
    QVERIFY2(left > 19000 - sinceShown.elapsed(), qPrintable(QString::number(left)));
}

void HomeViewModelTest::rotationNeedsTwoPosters()
{
    ResellerBranding b = branding(UITheme::movie);
    // The screen exists before the branding here, so the posters reach it through the change and
    // not through its setup.
    auto vm = makeScreen();
    m_app->sessionService()->setBranding(b);
    vm->setPostersShown(true);
    QVERIFY(!vm->hasPoster());
    QVERIFY(!vm->posterTimer().isActive());

    // Hidden first, so that the next setPostersShown(true) is a real change and decides anew
    // whether to rotate.
    vm->setPostersShown(false);
    b.uiPosters = {UiPoster{"https://p.example/1.jpg", "Only", "9"}};
    m_app->sessionService()->setBranding(b);
    vm->setPostersShown(true);
    QVERIFY(vm->hasPoster());
    // A single poster is displayed, but there is nothing to rotate to, so the timer stays off.
    QVERIFY(!vm->posterTimer().isActive());
    QCOMPARE(vm->posterTitle(), QStringLiteral("Only"));
}

void HomeViewModelTest::posterIndexFollowsChangedBranding()
{
    ResellerBranding b = branding(UITheme::movie);
    b.uiPosters = {UiPoster{"a", "A", ""}, UiPoster{"b", "B", ""}, UiPoster{"c", "C", ""}};
    m_app->sessionService()->setBranding(b);
    auto vm = makeScreen();
    vm->setPostersShown(true);
    vm->advancePoster();
    vm->advancePoster();
    QCOMPARE(vm->posterTitle(), QStringLiteral("C"));

    // Two posters left while the rotation counted three: still a valid poster.
    b.uiPosters.removeLast();
    m_app->sessionService()->setBranding(b);
    // The index is left at 2 although only posters 0 and 1 remain. The poster shown is the index
    // modulo the current count: 2 modulo 2 is 0, hence "A".
    QCOMPARE(vm->posterIndex(), 2);
    QCOMPARE(vm->posterTitle(), QStringLiteral("A"));
    vm->advancePoster();
    // The step still wraps at the three posters counted when the rotation started: 2 + 1 modulo 3
    // is 0. With the new count of two it would be 1.
    QCOMPARE(vm->posterIndex(), 0);
    QVERIFY(vm->posterIndex() >= 0);

    // Removing the branding while the posters are on screen leaves an empty list; title and image
    // lookups must then give empty values instead of indexing into it.
    m_app->sessionService()->setBranding(std::nullopt);
    QVERIFY(!vm->hasPoster());
    QCOMPARE(vm->posterTitle(), QString());
}

void HomeViewModelTest::recentRowsOpenDetails()
{
    auto vm = makeScreen();
    // Attached before any data arrives, so the testers watch the models' own change signals during
    // the updates below and report a broken one as a test failure. Declared after the screen, they
    // go before the models they watch.
    QAbstractItemModelTester movieTester(vm->recentMovies(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester seriesTester(vm->recentSeries(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(vm->recentMovies()->rowCount(), 0);

    m_app->catalogService()->setVodCats({Category{QStringLiteral("1"), QStringLiteral("Films")}});
    QList<VodItem> movies;
    // The added times run from 1001 to 1012, so a higher number is newer. The movies are handed
    // over oldest first, which means the model has to order them itself.
    for (int i = 1; i <= 12; ++i)
        movies.append(movie(QString::number(i), QStringLiteral("Movie %1").arg(i), QString::number(1000 + i)));
    m_app->catalogService()->setMovies(movies);

    // The ten newest, newest first.
    RecentRowsModel *rows = vm->recentMovies();
    // Of twelve movies, rows 0 to 9 hold numbers 12 down to 3; 1 and 2 are dropped.
    QCOMPARE(rows->rowCount(), 10);
    QCOMPARE(rows->data(rows->index(0), RecentRowsModel::TitleRole).toString(), QStringLiteral("Movie 12"));
    QCOMPARE(rows->data(rows->index(0), RecentRowsModel::KeyRole).toString(), QStringLiteral("12"));
    QCOMPARE(rows->data(rows->index(0), RecentRowsModel::ImageRole).toString(),
             QStringLiteral("http://img.example/12.jpg"));
    QCOMPARE(rows->data(rows->index(9), RecentRowsModel::TitleRole).toString(), QStringLiteral("Movie 3"));

    // Row 1 is the second newest, Movie 11. Using a row other than the first shows that the row
    // number is respected.
    vm->openRecentMovie(1);
    QCOMPARE(m_nav->depth(), 1);
    const VodItem *opened = m_nav->stack().constLast().movie();
    // movie() gives null when the destination is of another kind, so this check has to precede the
    // field comparisons.
    QVERIFY(opened);
    QCOMPARE(opened->streamId, QStringLiteral("11"));
    QCOMPARE(opened->name, QStringLiteral("Movie 11"));

    // Rows out of range open nothing.
    vm->openRecentMovie(10);
    // With ten rows, 10 is the first number past the end and -1 the one before the start. The
    // series list is still empty, so even its row 0 is out of range.
    vm->openRecentMovie(-1);
    vm->openRecentSeries(0);
    QCOMPARE(m_nav->depth(), 1);

    SeriesItem show;
    show.seriesId = QStringLiteral("s1");
    show.name = QStringLiteral("A show");
    show.cover = QStringLiteral("http://img.example/s1.jpg");
    show.categoryId = QStringLiteral("9");
    show.lastModified = QDateTime::currentSecsSinceEpoch();
    show.lastModifiedPresent = true;
    m_app->catalogService()->setSeriesCats({Category{QStringLiteral("9"), QStringLiteral("Drama")}});
    m_app->catalogService()->setSeries({show});
    QCOMPARE(vm->recentSeries()->rowCount(), 1);
    vm->openRecentSeries(0);
    QCOMPARE(m_nav->depth(), 2);
    QVERIFY(m_nav->stack().constLast().series());
    QCOMPARE(m_nav->stack().constLast().series()->seriesId, QStringLiteral("s1"));
}

void HomeViewModelTest::expiryCheck_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("expDate");
    // Empty means that nobody was warned; otherwise the test records this name before the screen
    // is made.
    QTest::addColumn<QString>("warnedUser"); // warned earlier today
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("days");

    // The warning covers 0 to 5 days left, both ends included; the rows for 6 and -1 sit just
    // outside. Rows without a warning expect 0 days, the value when nothing is shown.
    QTest::newRow("expires today") << true << inDays(0) << "" << true << 0;
    QTest::newRow("in 5 days") << true << inDays(5) << "" << true << 5;
    QTest::newRow("in 6 days") << true << inDays(6) << "" << false << 0;
    QTest::newRow("expired yesterday") << true << inDays(-1) << "" << false << 0;
    QTest::newRow("date that does not parse") << true << "soon" << "" << false << 0;
    QTest::newRow("no session") << false << inDays(2) << "" << false << 0;
    QTest::newRow("warned today") << true << inDays(2) << "alice" << false << 0;
    // Spaces and letter case do not make another user: "  ALICE " counts as alice.
    QTest::newRow("warned today, other spelling") << true << inDays(2) << "  ALICE " << false << 0;
    QTest::newRow("another user warned today") << true << inDays(2) << "bob" << true << 2;
}

void HomeViewModelTest::expiryCheck()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, expDate);
    QFETCH(QString, warnedUser);
    QFETCH(bool, shown);
    QFETCH(int, days);

    if (signedIn)
        m_app->sessionService()->setSession(account(QStringLiteral("alice"), expDate));
    if (!warnedUser.isEmpty())
        SessionStore::markExpiryWarned(warnedUser);
    auto vm = makeScreen();
    vm->rootShown();
    QCOMPARE(vm->showExpiryWarn(), shown);
    // Visibility also depends on the busy state, which this test leaves alone, so here it must
    // equal the warning itself.
    QCOMPARE(vm->expiryWarnVisible(), shown);
    QCOMPARE(vm->expiryDays(), days);
    if (shown) {
        // The label is checked only when there is a warning. An expiry of 2026-03-06 must read
        // 06/03/2026, with the day first.
        const QDate day = QDate::currentDate().addDays(days);
        QCOMPARE(vm->expiryDateLabel(), day.toString(QStringLiteral("dd/MM/yyyy")));
    }
}

void HomeViewModelTest::dismissRecordsTheUser()
{
    m_app->sessionService()->setSession(account(QStringLiteral("Alice"), inDays(3)));
    auto vm = makeScreen();
    vm->rootShown();
    QVERIFY(vm->showExpiryWarn());
    QCOMPARE(vm->expiryDays(), 3);

    vm->dismissExpiryWarning();
    QVERIFY(!vm->showExpiryWarn());
    // The session's user is "Alice" and the lookup uses "alice", so the record must not depend on
    // letter case.
    QVERIFY(SessionStore::wasExpiryWarnedToday(QStringLiteral("alice")));

    // Back on the root later the same day: not again for this user.
    auto again = makeScreen();
    // This is a new view-model, so the dismissal can only be known from the session store and not
    // from the first screen's memory.
    again->rootShown();
    QVERIFY(!again->showExpiryWarn());

    // Another account on the same machine is warned on its own.
    m_app->sessionService()->setSession(account(QStringLiteral("carol"), inDays(1)));
    // The same screen checks again each time the root is shown and takes the account signed in at
    // that moment.
    again->rootShown();
    QVERIFY(again->showExpiryWarn());
    QCOMPARE(again->expiryDays(), 1);
    QCOMPARE(again->expiryDateLabel(), QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
}

void HomeViewModelTest::warningWaitsForBusyToEnd()
{
    m_app->sessionService()->setSession(account(QStringLiteral("alice"), inDays(4)));
    // Set before the screen exists, so the first rootShown() already falls into the busy phase and
    // must put the check off.
    m_app->sessionService()->setBusy(true);
    auto vm = makeScreen();
    vm->rootShown();
    QVERIFY(!vm->showExpiryWarn());

    // The end of a busy phase runs the check.
    m_app->sessionService()->setBusy(false);
    // No second rootShown() is needed: the change of the busy state alone triggers the check that
    // was put off.
    QVERIFY(vm->showExpiryWarn());
    QVERIFY(vm->expiryWarnVisible());

    // A new busy phase hides it without dismissing it; it is back afterwards.
    m_app->sessionService()->setBusy(true);
    // The two properties part here: showExpiryWarn() keeps the decision, while expiryWarnVisible()
    // is true only when that decision stands and nothing is busy.
    QVERIFY(vm->showExpiryWarn());
    QVERIFY(!vm->expiryWarnVisible());
    // Being hidden by a busy phase must not count as a dismissal, or the user would miss the
    // warning for the rest of the day.
    QVERIFY(!SessionStore::wasExpiryWarnedToday(QStringLiteral("alice")));
    m_app->sessionService()->setBusy(false);
    QVERIFY(vm->expiryWarnVisible());
    QCOMPARE(vm->expiryDays(), 4);
}

void HomeViewModelTest::contactsOpenWebLinksOnly_data()
{
    QTest::addColumn<QString>("whatsapp");
    QTest::addColumn<QString>("telegram");
    QTest::addColumn<bool>("useTelegram");
    QTest::addColumn<QString>("opened");

    // Only the digits are kept for the address: "+34 600 11 22 33" becomes 34600112233. In the
    // next row the leading @ of the handle is dropped.
    QTest::newRow("whatsapp number") << "+34 600 11 22 33" << "" << false << "https://wa.example/34600112233";
    QTest::newRow("telegram handle") << "" << "@acme_tv" << true << "https://tg.example/acme_tv";
    // An empty expected address means that no link may be opened, since there is no digit to build
    // one from.
    QTest::newRow("whatsapp text without digits") << "call us" << "" << false << "";
    QTest::newRow("telegram text empty") << "" << "" << true << "";
}

void HomeViewModelTest::contactsOpenWebLinksOnly()
{
    QFETCH(QString, whatsapp);
    QFETCH(QString, telegram);
    QFETCH(bool, useTelegram);
    QFETCH(QString, opened);

    ResellerBranding b = branding();
    b.links.whatsapp = whatsapp;
    b.links.telegram = telegram;
    m_app->sessionService()->setBranding(b);
    // One day left puts the warning up, so the test can see that using a contact also closes it.
    m_app->sessionService()->setSession(account(QStringLiteral("dave"), inDays(1)));
    auto vm = makeScreen();
    vm->rootShown();
    QVERIFY(vm->showExpiryWarn());
    QCOMPARE(vm->whatsapp(), whatsapp);
    QCOMPARE(vm->telegram(), telegram);

    useTelegram ? vm->openTelegram() : vm->openWhatsApp();
    // Dismissed and recorded whether a link could be made or not.
    QVERIFY(!vm->showExpiryWarn());
    QVERIFY(SessionStore::wasExpiryWarnedToday(QStringLiteral("dave")));
    // Comparing the whole list also catches a link opened twice or a second one in another scheme.
    QCOMPARE(m_links.opened, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
}

void HomeViewModelTest::screenshotTargetClearedAndOpened_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QList<Destination>>("opened");

    QTest::newRow("movies") << "movies" << QList<Destination>{Destination(CatalogKind::movies)};
    // "live" and "player" are easy to confuse: the first opens the catalogue of kind live, the
    // second a LiveLaunch with no channel chosen.
    QTest::newRow("live is the channel catalogue") << "live" << QList<Destination>{Destination(CatalogKind::live)};
    QTest::newRow("player is the live-TV screen")
        << "player" << QList<Destination>{Destination(LiveLaunch{QString(), false})};
    QTest::newRow("settings") << "settings" << QList<Destination>{Destination(QStringLiteral("settings"))};
    // Nothing is opened, yet the target still has to be cleared, as the test checks for every row.
    QTest::newRow("home names no screen") << "home" << QList<Destination>{};
}

void HomeViewModelTest::screenshotTargetClearedAndOpened()
{
    QFETCH(QString, target);
    QFETCH(QList<Destination>, opened);

    auto vm = makeScreen();
    // The screen already exists, so the change of the target alone opens it; rootShown() has not
    // been called.
    m_app->setShotPush(target);
    QCOMPARE(m_nav->stack(), opened);
    // An absent target and an empty one both count as cleared. One left in place would be opened
    // again the next time the root is shown.
    QVERIFY(!m_app->shotPush().has_value() || m_app->shotPush()->isEmpty());

    // Left before the screen existed: opened when the root comes on screen.
    m_nav->popToRoot();
    // The first screen has to go before the target is set again, otherwise it would react at once
    // and clear it.
    vm.reset();
    m_app->setShotPush(target);
    vm = makeScreen();
    // Making the screen does not navigate yet; the waiting target is used only by the rootShown()
    // that follows.
    QCOMPARE(m_nav->depth(), 0);
    vm->rootShown();
    QCOMPARE(m_nav->stack(), opened);
    QVERIFY(!m_app->shotPush().has_value() || m_app->shotPush()->isEmpty());

    // An empty target stays as it is and opens nothing.
    m_nav->popToRoot();
    // The stack was emptied just before, so any destination pushed for the empty target would show
    // as a depth above 0.
    m_app->setShotPush(QString());
    vm->rootShown();
    QCOMPARE(m_nav->depth(), 0);
}

int main(int argc, char **argv)
{
    // Created before the test object and destroyed after it, because QDesktopServices and the
    // view-model's timers need a running application object.
    QGuiApplication app(argc, argv);
    HomeViewModelTest test;
    // The result is the number of failed tests, so the process ends with 0 only when all passed.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_homeviewmodel.moc"
