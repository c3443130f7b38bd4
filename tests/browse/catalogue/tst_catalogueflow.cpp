// The catalogue in the app's own window, used as a user does: the demo provider
// signed in, its catalogue loaded, search typed, an entry chosen, a card tapped.
#include "appharness.h"
#include "appmodel.h"
#include "navigationmodel.h"
#include "preferences.h"
#include "storagesandbox.h"

#include <QDeadlineTimer>
#include <QQuickItem>
#include <QTest>

// The cases share one running app, so a case depends on the state the previous one left. They
// start on the home screen because cleanup() returns there, and they count on the 4 demo movies
// and English texts that initTestCase() waits for and sets up.
class CatalogueFlowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        StorageSandbox::enter();
        // Has to be in the environment before start(), since the wait for HomeView right after it
        // relies on the app opening there.
        qputenv("ZLV_SHOT", "home");
        QVERIFY(m_app.start());
        QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
        // The sign-in has to end before the movie count means anything. Both waits are generous,
        // and the title counts further down are derived from these 4 movies.
        QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(AppModel::instance()->catalogService()->movies().size(), 4, 20000);
        // English texts, as the settings screen switches them.
        Preferences::store().setValue(QStringLiteral("zlv.lang"), QStringLiteral("en"));
        // The stored language alone changes no text already on screen; the new tick value is what
        // signals the change to the running app.
        AppModel::instance()->setLangTick(AppModel::instance()->langTick() + 1);
    }

    // Runs after each data row too. A failed wait here is reported on the case that left the app
    // stuck, not on the next one.
    void cleanup()
    {
        if (NavigationModel *nav = m_app.navigation())
            nav->popToRoot();
        QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    }

    void searchChooseAndOpenAMovie()
    {
        m_app.navigation()->openCatalog(QStringLiteral("movies"));
        QQuickItem *screen = m_app.waitScreen(QStringLiteral("CatalogView"));
        QVERIFY(screen);
        QQuickItem *count = m_app.ui().find(QStringLiteral("countText"), screen);
        QVERIFY(count);
        QTRY_COMPARE(count->property("text").toString(), QStringLiteral("4 titles"));

        // Capitals on purpose: "SHORT 3" has to find "Demo Short 3", so the count falls from 4 to
        // 1.
        QVERIFY(m_app.ui().replaceText(m_app.ui().find(QStringLiteral("searchField"), screen), QStringLiteral("SHORT 3")));
        QTRY_COMPARE(count->property("text").toString(), QStringLiteral("1 titles"));

        // The category keeps the search; "Recently watched" is empty with nothing watched.
        QVERIFY(m_app.ui().click(m_app.ui().find(QStringLiteral("filter_demo-movies"), screen)));
        QTRY_COMPARE(count->property("text").toString(), QStringLiteral("1 titles"));
        QVERIFY(m_app.ui().click(m_app.ui().find(QStringLiteral("filter_watched"), screen)));
        QTRY_COMPARE(count->property("text").toString(), QStringLiteral("0 titles"));
        QTRY_VERIFY(ScreenDriver::shown(m_app.ui().find(QStringLiteral("emptyText"), screen)));
        // Going from 0 back to 1, not to 4, shows that the search text outlived an entry with no
        // rows.
        QVERIFY(m_app.ui().click(m_app.ui().find(QStringLiteral("filter_all"), screen)));
        QTRY_COMPARE(count->property("text").toString(), QStringLiteral("1 titles"));

        QQuickItem *card = nullptr;
        // The grid creates its cards some time after the screen appears, so the lookup can give
        // null at first. The assignment sits inside the condition to be repeated on each try, and
        // && keeps shown() from getting the null.
        QTRY_VERIFY((card = m_app.ui().find(QStringLiteral("card_demo-vod-3"), screen)) && ScreenDriver::shown(card));
        QVERIFY(m_app.ui().click(card));
        QQuickItem *detail = m_app.waitScreen(QStringLiteral("MovieDetailView"));
        QVERIFY(detail);
        const Destination opened = Destination::from(detail->property("destination"));
        QVERIFY(opened.movie());
        QCOMPARE(opened.movie()->name, QStringLiteral("Demo Short 3"));

        // Back on the catalogue: the same entry and search text.
        m_app.navigation()->pop();
        // Looked up again instead of reusing the old pointer, so the checks hold whether the
        // screen was kept or built anew.
        screen = m_app.waitScreen(QStringLiteral("CatalogView"));
        QVERIFY(screen);
        QCOMPARE(m_app.ui().find(QStringLiteral("searchField"), screen)->property("text").toString(),
                 QStringLiteral("SHORT 3"));
        QCOMPARE(m_app.ui().find(QStringLiteral("countText"), screen)->property("text").toString(),
                 QStringLiteral("1 titles"));
    }

    void channelCardOpensLiveTv()
    {
        m_app.navigation()->openCatalog(QStringLiteral("live"));
        QQuickItem *screen = m_app.waitScreen(QStringLiteral("CatalogView"));
        QVERIFY(screen);
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = m_app.ui().find(QStringLiteral("card_demo-live-2"), screen)) && ScreenDriver::shown(card));
        QVERIFY(m_app.ui().click(card));
        QQuickItem *live = m_app.waitScreen(QStringLiteral("LivePlayerScreen"));
        QVERIFY(live);
        // Compares the whole destination: the tapped channel's id, and false for the radio flag.
        QCOMPARE(Destination::from(live->property("destination")),
                 Destination(LiveLaunch{QStringLiteral("demo-live-2"), false}));
    }

    // Every kind is left by its back button and by Escape, back to home.
    void leftByMouseAndEscape_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("escape");
        for (const char *kind : {"live", "movies", "series"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, back button").arg(kind))) << QString::fromLatin1(kind) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, Escape").arg(kind))) << QString::fromLatin1(kind) << true;
        }
    }
    void leftByMouseAndEscape()
    {
        QFETCH(QString, kind);
        QFETCH(bool, escape);
        m_app.navigation()->openCatalog(kind);
        QQuickItem *screen = m_app.waitScreen(QStringLiteral("CatalogView"));
        QVERIFY(screen);
        QQuickItem *back = m_app.ui().find(QStringLiteral("backButton"), screen);
        QVERIFY(back);
        QVERIFY(ScreenDriver::shown(back));
        QCOMPARE(back->property("text").toString(), QStringLiteral("Back"));
        if (escape)
            pressEscape(screen);
        else
            QVERIFY(m_app.ui().click(back));
        QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
        // Depth 0 tells a catalogue that was closed from a second home screen pushed on top of it.
        QCOMPARE(m_app.navigation()->depth(), 0);
    }

private:
    // Escape as typed: through the window to the focused search entry, which
    // leaves it to the screen. Another test's window can hold the activation;
    // then the key goes to the screen itself, as the entry would have passed it on.
    void pressEscape(QQuickItem *screen)
    {
        QQuickWindow *window = m_app.window();
        QDeadlineTimer deadline(2000);
        // Activation is a request the window system may ignore, so it is repeated every 50 ms for
        // up to 2 seconds. The focused search entry counts as the screen's own active focus if the
        // screen is a focus scope.
        while (!screen->hasActiveFocus() && !deadline.hasExpired()) {
            window->requestActivate();
            QTest::qWait(50);
        }
        if (screen->hasActiveFocus()) {
            QTest::keyClick(window, Qt::Key_Escape);
            return;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent() delivers before it returns, so events on the stack are fine here. The
        // release follows to complete the key stroke.
        QCoreApplication::sendEvent(screen, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(screen, &release);
    }

    AppHarness m_app;
};

ZLV_APP_TEST_MAIN(CatalogueFlowTest)
#include "tst_catalogueflow.moc"
