// The screens home makes ahead, in the app's own window: none of a kind that was
// already opened in this run, not even on a home entered anew; a kind never
// opened is still made ahead while home stands idle, once in the run, drawn
// unseen and gone without a trace on the stack.
#include "appharness.h"
#include "appmodel.h"
#include "navigationmodel.h"
#include "screenprimer.h"
#include "storagesandbox.h"

#include <QQuickItem>
#include <QTest>

namespace {

// The screens drawn unseen beneath the app's own: what the window's content
// item gains besides the children it started with (and the popups' overlay,
// made when first needed, and anything hidden), noted by the object name of the screen in it as it
// comes; a live screen that tuned a channel is noted as such.
class AheadWatch : public QObject
{
public:
    explicit AheadWatch(QQuickItem *content)
        : m_content(content)
        , m_own(content->childItems())
    {
        connect(content, &QQuickItem::childrenChanged, this, [this] {
            for (QQuickItem *child : m_content->childItems()) {
                // A hidden item draws nothing (the players' parking place).
                if (m_own.contains(child) || m_seen.contains(child) || !child->isVisible())
                    continue;
                if (QQuickItem *screen = named(child, 3)) {
                    m_seen.append(child);
                    const auto *vm = screen->property("screen").value<QObject *>();
                    const bool tuned = vm && vm->property("hasChannel").toBool();
                    m_drawn.append(screen->objectName() + (tuned ? QStringLiteral(" (tuned)") : QString()));
                }
            }
        });
    }

    [[nodiscard]] const QStringList &drawn() const { return m_drawn; }

private:
    // The first named item at most `depth` levels down, outside the overlay.
    static QQuickItem *named(QQuickItem *item, int depth)
    {
        if (!item->objectName().isEmpty())
            return item;
        if (depth == 0 || item->inherits("QQuickOverlay"))
            return nullptr;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *hit = named(child, depth - 1))
                return hit;
        }
        return nullptr;
    }

    QQuickItem *m_content;
    QList<QQuickItem *> m_own;
    QList<QPointer<QQuickItem>> m_seen;
    QStringList m_drawn;
};

} // namespace

class ScreensAheadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void catalogueOpenedFirstIsNotMadeAhead();
    void neverOpenedScreenIsStillMadeAhead();
    void homeEnteredAnewMakesNothingAgain();

private:
    [[nodiscard]] ScreenPrimer *primer(const QString &screen) const;

    AppHarness m_app;
    std::unique_ptr<AheadWatch> m_watch;
};

ScreenPrimer *ScreensAheadTest::primer(const QString &screen) const
{
    QQuickItem *stack = m_app.stack();
    const QList<ScreenPrimer *> primers = stack ? stack->findChildren<ScreenPrimer *>() : QList<ScreenPrimer *>();
    for (ScreenPrimer *p : primers) {
        if (p->property("screen").toString() == screen)
            return p;
    }
    return nullptr;
}

void ScreensAheadTest::initTestCase()
{
    StorageSandbox::enter();
    // The screenshot launch signs in to the demo and opens the movies catalogue
    // as home first shows: before home stood idle long enough to make one ahead.
    qputenv("ZLV_SHOT", "movies");
    QVERIFY(m_app.start());
    m_watch = std::make_unique<AheadWatch>(m_app.window()->contentItem());
    QVERIFY(m_app.waitScreen(QStringLiteral("CatalogView")));
    QTRY_VERIFY_WITH_TIMEOUT(!AppModel::instance()->sessionService()->busy(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(AppModel::instance()->catalogService()->movies().size() > 0, 20000);
    QVERIFY2(m_watch->drawn().isEmpty(), qPrintable(m_watch->drawn().join(u',')));
}

// Back home from the catalogue, with movies to show: the opening made all
// that a catalogue made ahead would, and home makes none.
void ScreensAheadTest::catalogueOpenedFirstIsNotMadeAhead()
{
    m_app.navigation()->pop();
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    QTRY_VERIFY_WITH_TIMEOUT(m_app.stack()->property("cataloguePrimed").toBool(), 20000);
    QVERIFY2(!m_watch->drawn().contains(QStringLiteral("CatalogView")), qPrintable(m_watch->drawn().join(u' ')));
    ScreenPrimer *catalogue = primer(QStringLiteral("catalog"));
    QVERIFY(catalogue);
    QVERIFY(catalogue->done());
    QVERIFY(!catalogue->property("made").toBool());
}

// The live screen, never opened, is made ahead on the same idle home, once,
// without tuning a channel, and leaves no trace on the stack or in the window.
void ScreensAheadTest::neverOpenedScreenIsStillMadeAhead()
{
    QVERIFY(AppModel::instance()->catalogService()->live().size() > 0);
    ScreenPrimer *live = primer(QStringLiteral("live"));
    QVERIFY(live);
    QTRY_VERIFY_WITH_TIMEOUT(live->done(), 20000);
    QVERIFY(live->property("made").toBool());
    QCOMPARE(m_watch->drawn(), QStringList{QStringLiteral("LivePlayerScreen")});
    QCOMPARE(m_app.navigation()->depth(), 0);
    QCOMPARE(m_app.stack()->property("depth").toInt(), 1);
    QCOMPARE(m_app.currentScreen()->objectName(), QStringLiteral("HomeView"));
    QTRY_VERIFY(!m_app.ui().find(QStringLiteral("LivePlayerScreen")));
}

// A home made anew (another route and back) has nothing left to make: the
// catalogue was opened and the live screen made ahead in this run.
void ScreensAheadTest::homeEnteredAnewMakesNothingAgain()
{
    AppModel *model = AppModel::instance();
    model->setRoute(AppRoute::profiles);
    QTRY_VERIFY(!m_app.stack());
    model->setRoute(AppRoute::home);
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    ScreenPrimer *catalogue = primer(QStringLiteral("catalog"));
    ScreenPrimer *live = primer(QStringLiteral("live"));
    QVERIFY(catalogue);
    QVERIFY(live);
    QTRY_VERIFY_WITH_TIMEOUT(m_app.stack()->property("cataloguePrimed").toBool(), 20000);
    QVERIFY(live->done());
    QVERIFY(!catalogue->property("made").toBool());
    QVERIFY(!live->property("made").toBool());
    QCOMPARE(m_watch->drawn(), QStringList{QStringLiteral("LivePlayerScreen")});
}

ZLV_APP_TEST_MAIN(ScreensAheadTest)
#include "tst_screensahead.moc"
