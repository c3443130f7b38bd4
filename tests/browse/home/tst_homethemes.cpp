// The app's own window in the screenshot launch mode ("home": the demo provider
// signed in, its catalogue loaded) with each of the three home layouts, at the
// window's first size and full screen. The pictures stay in build/screenshots.
#include "appharness.h"
#include "appmodel.h"
#include "navigationmodel.h"
#include "demodata.h"
#include "serverprocess.h"
#include "storagesandbox.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace {

int distinctColours(const QImage &image, const QRect &area)
{
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); y += 3) {
        for (int x = area.left(); x <= area.right(); x += 3)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

int brightPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2) {
            if (qGray(image.pixel(x, y)) > 150)
                ++count;
        }
    }
    return count;
}

// Every shown picture under the item has finished loading.
bool picturesLoaded(QQuickItem *item)
{
    if (!item->isVisible())
        return true;
    if (item->inherits("QQuickImage") && item->property("status").toInt() == 2 /* Loading */)
        return false;
    const auto children = item->childItems();
    return std::all_of(children.begin(), children.end(), picturesLoaded);
}

} // namespace

class HomeThemesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void layoutOnScreen_data();
    void layoutOnScreen();
    void headerButtonsInTheApp();
    void headerItemsStandTwoApart_data();
    void headerItemsStandTwoApart();
    void posterCaptionShadowsAreBlurred();

private:
    AppHarness m_app;
    ServerProcess m_images;
};

void HomeThemesTest::initTestCase()
{
    StorageSandbox::enter();
    QVERIFY(m_images.start(QStringLiteral("image_server.py")));
    QVERIFY(QDir().mkpath(QStringLiteral(ZLV_SHOT_DIR)));
    qputenv("ZLV_SHOT", "home");
    QVERIFY(m_app.start());
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(AppModel::instance()->catalogService()->live().size() == 4, 20000);
}

void HomeThemesTest::cleanupTestCase()
{
    m_images.stop();
}

void HomeThemesTest::layoutOnScreen_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QSize>("size"); // empty: full screen
    QTest::addColumn<QString>("layout");

    for (const char *theme : {"classic", "movie", "portal"}) {
        const QString name = QString::fromLatin1(theme);
        const QString layout = name + QStringLiteral("Layout");
        QTest::newRow(qPrintable(name + QStringLiteral(" 1600x900"))) << name << QSize(1600, 900) << layout;
        QTest::newRow(qPrintable(name + QStringLiteral(" full screen"))) << name << QSize() << layout;
    }
}

void HomeThemesTest::layoutOnScreen()
{
    QFETCH(QString, theme);
    QFETCH(QSize, size);
    QFETCH(QString, layout);

    // The demo provider as a provider of that theme would show it.
    ResellerBranding branding = demoBranding();
    branding.uiTheme = *fromRawText<UITheme>(theme);
    branding.multiProfile = theme == u"portal";
    if (theme == u"movie") {
        const QString poster = m_images.baseUrl() + QStringLiteral("/poster.png");
        branding.uiPosters = {UiPoster{poster, QStringLiteral("Night Harbour"), QStringLiteral("8.2")},
                              UiPoster{poster, QStringLiteral("Second Feature"), QString()}};
    }
    AppModel::instance()->sessionService()->setBranding(branding);

    QQuickWindow *window = m_app.window();
    // Full screen is the size of the screen (the test's X server has no window
    // manager to apply the full-screen state).
    window->showNormal();
    if (size.isEmpty()) {
        size = window->screen()->geometry().size();
        window->setGeometry(QRect(QPoint(0, 0), size));
    } else {
        window->resize(size);
    }
    QTRY_COMPARE_WITH_TIMEOUT(window->size(), size, 10000);

    QQuickItem *shown = m_app.ui().waitVisible(layout);
    QVERIFY2(shown, qPrintable(layout));
    QVERIFY(!m_app.ui().find(QStringLiteral("homePlaceholder")));
    QTRY_COMPARE(shown->size(), QSizeF(size.width(), size.height() - 32));
    if (theme == u"movie")
        QTRY_VERIFY_WITH_TIMEOUT(m_app.ui().find(QStringLiteral("posterImage"))->property("loaded").toBool(), 10000);
    // Pictures load in the background: the tiles' and the symbols' first.
    QTRY_VERIFY_WITH_TIMEOUT(picturesLoaded(shown), 10000);

    // The counts of the demo catalogue on the classic tiles, once its lists have landed.
    if (theme == u"classic") {
        QTRY_COMPARE(m_app.ui().find(QStringLiteral("tileCount"), m_app.ui().find(QStringLiteral("liveTile")))
                         ->property("text").toString(),
                     QStringLiteral("4 canales"));
        QTRY_COMPARE(m_app.ui().find(QStringLiteral("tileCount"), m_app.ui().find(QStringLiteral("seriesTile")))
                         ->property("text").toString(),
                     QStringLiteral("1 títulos"));
    }

    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT((shot = m_app.grab()).size() == size && distinctColours(shot, shot.rect()) > 40, 10000);
    const QString file = QStringLiteral("%1/home_%2_%3x%4.png")
                             .arg(QStringLiteral(ZLV_SHOT_DIR), theme)
                             .arg(size.width())
                             .arg(size.height());
    QVERIFY(shot.save(file));
    qInfo("saved %s", qPrintable(file));

    // Not blank: the header's light text at the top and a busy lower half.
    const QRect top(0, 32, size.width(), 120);
    const QRect lower(0, size.height() / 2, size.width(), size.height() / 2 - 1);
    QVERIFY2(brightPixels(shot, theme == u"portal" ? QRect(0, 32, size.width() / 3, 200) : top) > 150,
             "no header drawn");
    QVERIFY2(distinctColours(shot, lower) > 30, "lower half is empty");
}

// The header's buttons, the refresh and a screenshot target in the running app.
void HomeThemesTest::headerButtonsInTheApp()
{
    AppModel *app = AppModel::instance();
    app->sessionService()->setBranding(demoBranding());
    NavigationModel *nav = m_app.navigation();
    QVERIFY(nav);
    QQuickItem *home = m_app.waitScreen(QStringLiteral("HomeView"));
    QVERIFY(home);
    QVERIFY(m_app.ui().waitVisible(QStringLiteral("classicLayout")));

    // Refresh: a visible reload of the catalogue, the counts as before.
    bool sawBusy = false;
    QMetaObject::Connection watch = connect(app->sessionService(), &SessionService::busyChanged, this,
                                            [&] { sawBusy = sawBusy || app->sessionService()->busy(); });
    QVERIFY(m_app.ui().click(m_app.ui().find(QStringLiteral("refreshButton"), home)));
    QTRY_VERIFY_WITH_TIMEOUT(sawBusy && !app->sessionService()->busy(), 20000);
    disconnect(watch);
    QCOMPARE(m_app.ui().find(QStringLiteral("tileCount"), m_app.ui().find(QStringLiteral("liveTile"), home))
                 ->property("text").toString(),
             QStringLiteral("4 canales"));

    QVERIFY(m_app.ui().click(m_app.ui().find(QStringLiteral("headerIcon_gearshape"), home)));
    QVERIFY(m_app.waitScreen(QStringLiteral("SettingsView")));
    nav->pop();
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));

    QVERIFY(m_app.ui().click(m_app.ui().find(QStringLiteral("headerIcon_dot.radiowaves.left.and.right"), home)));
    QQuickItem *live = m_app.waitScreen(QStringLiteral("LivePlayerScreen"));
    QVERIFY(live);
    const Destination opened = Destination::from(live->property("destination"));
    QVERIFY(opened.liveLaunch());
    QVERIFY(opened.liveLaunch()->radio);
    nav->popToRoot();
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));

    // A screenshot target left while the app runs opens once.
    app->setShotPush(QStringLiteral("series"));
    QQuickItem *catalogue = m_app.waitScreen(QStringLiteral("CatalogView"));
    QVERIFY(catalogue);
    QCOMPARE(Destination::from(catalogue->property("destination")), Destination(CatalogKind::series));
    QCOMPARE(app->shotPush().value_or(QString()), QString());
    QCOMPARE(nav->depth(), 1);
    nav->popToRoot();
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
}

void HomeThemesTest::headerItemsStandTwoApart_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("multiProfile");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("classic, one profile")
        << "classic" << false
        << QStringList{"headerLogo", "brandName", "demoChip", "headerSpacer", "clock", "refreshButton",
                       "headerIcon_dot.radiowaves.left.and.right", "headerIcon_gearshape", "headerIcon_xmark"};
    QTest::newRow("movie, several profiles")
        << "movie" << true
        << QStringList{"headerLogo", "brandName", "demoChip", "headerSpacer", "clock", "refreshButton",
                       "headerIcon_dot.radiowaves.left.and.right", "headerIcon_person.2", "headerIcon_gearshape",
                       "headerIcon_xmark"};
}

// The header's items, left to right, each 2 after the one before; the
// flexible space between the chip and the clock is at least 6 wide.
void HomeThemesTest::headerItemsStandTwoApart()
{
    QFETCH(QString, theme);
    QFETCH(bool, multiProfile);
    QFETCH(QStringList, items);
    ResellerBranding branding = demoBranding();
    branding.uiTheme = *fromRawText<UITheme>(theme);
    branding.multiProfile = multiProfile;
    AppModel::instance()->sessionService()->setBranding(branding);
    m_app.window()->resize(1600, 900);
    QTRY_COMPARE_WITH_TIMEOUT(m_app.window()->size(), QSize(1600, 900), 10000);
    QQuickItem *layout = m_app.ui().waitVisible(theme + QStringLiteral("Layout"));
    QVERIFY(layout);
    QQuickItem *header = m_app.ui().find(QStringLiteral("homeHeader"), layout);
    QVERIFY(header);
    QVERIFY(QQuickTest::qWaitForPolish(m_app.window(), 5000));

    QQuickItem *before = nullptr;
    for (const QString &name : items) {
        QQuickItem *item = m_app.ui().find(name, header);
        QVERIFY2(item && ScreenDriver::shown(item), qPrintable(name));
        if (before) {
            const qreal gap = item->mapToScene({0, 0}).x() - before->mapToScene({before->width(), 0}).x();
            // The layout puts items on whole pixels: a text's fractional width moves the next one.
            QVERIFY2(qAbs(gap - 2) < 0.5, qPrintable(QStringLiteral("%1 stands %2 after %3").arg(name).arg(gap).arg(before->objectName())));
        }
        before = item;
    }
    QVERIFY(m_app.ui().find(QStringLiteral("headerSpacer"), header)->width() >= 6);
    // The last icon ends at the header's right edge.
    QVERIFY(qAbs(before->mapToScene({before->width(), 0}).x() - header->mapToScene({header->width(), 0}).x()) < 0.5);
}

// The movie layout's poster caption: each text lifted by a blurred shadow
// (radius 6 under the title, 4 under the rating), which fades out over
// several rows beyond the glyphs rather than stopping at an offset copy.
void HomeThemesTest::posterCaptionShadowsAreBlurred()
{
    ResellerBranding branding = demoBranding();
    branding.uiTheme = UITheme::movie;
    const QString poster = m_images.baseUrl() + QStringLiteral("/poster.png");
    branding.uiPosters = {UiPoster{poster, QStringLiteral("Night Harbour"), QStringLiteral("8.2")},
                          UiPoster{poster, QStringLiteral("Second Feature"), QString()}};
    AppModel::instance()->sessionService()->setBranding(branding);
    QVERIFY(m_app.ui().waitVisible(QStringLiteral("movieLayout")));

    for (const auto &[name, radius] : {std::pair{"posterTitle", 6}, std::pair{"posterRating", 4}}) {
        QQuickItem *text = m_app.ui().waitVisible(QString::fromLatin1(name));
        QVERIFY2(text, name);
        QQuickItem *shadow = m_app.ui().find(QStringLiteral("shadow"), text);
        QVERIFY2(shadow, name);
        QImage image;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QSharedPointer<QQuickItemGrabResult> grab = shadow->grabToImage();
                if (!grab)
                    return false;
                QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
                if (!ready.wait(5000))
                    return false;
                image = grab->image().convertToFormat(QImage::Format_ARGB32);
                return !image.isNull();
            }(),
            15000);
        // The strongest shadow of each row, from the top of the picture down.
        QList<int> rows;
        for (int y = 0; y < image.height(); ++y) {
            int strongest = 0;
            for (int x = 0; x < image.width(); ++x) {
                // How much black lies there, over a clear or a white ground.
                const QRgb p = image.pixel(x, y);
                strongest = std::max(strongest, qAlpha(p) * (255 - qGray(p)) / 255);
            }
            rows << strongest;
        }
        const int peak = *std::max_element(rows.begin(), rows.end());
        QVERIFY2(peak > 60, name);
        // Under the glyphs the shadow thins out over many rows: from the last
        // row at nine tenths of the peak to the last row still shaded, at least
        // `radius` rows (an offset copy stops within two or three).
        const auto lastAbove = [&](int level) {
            for (qsizetype y = rows.size() - 1; y >= 0; --y) {
                if (rows.at(y) >= level)
                    return y;
            }
            return qsizetype(-1);
        };
        const qsizetype tail = lastAbove(std::max(1, peak / 50)) - lastAbove(peak * 9 / 10);
        QVERIFY2(tail >= radius, qPrintable(QStringLiteral("%1: fades over %2 rows").arg(QLatin1String(name)).arg(tail)));
        qInfo("%s: shadow fades over %d rows", name, int(tail));
    }
}

ZLV_APP_TEST_MAIN(HomeThemesTest)
#include "tst_homethemes.moc"
