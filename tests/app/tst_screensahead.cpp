// The screens home makes ahead, in the app's own window: none of a kind that was
// already opened in this run, not even on a home entered anew.
#include "appharness.h"
#include "appmodel.h"
#include "navigationmodel.h"
#include "screenprimer.h"
#include "storagesandbox.h"

#include <QQuickItem>
#include <QTest>

namespace {

// The screens drawn unseen beneath the app's own: the named children the
// window's content item gains besides those it started with (such as the
// popups' overlay, made when first needed), noted as they come; a live screen
// that tuned a channel is noted as such.
class AheadWatch : public QObject
{
public:
    explicit AheadWatch(QQuickItem *content)
        : m_content(content)
        , m_own(content->childItems())
    {
        connect(content, &QQuickItem::childrenChanged, this, [this] {
            for (QQuickItem *child : m_content->childItems()) {
                if (m_own.contains(child) || m_seen.contains(child) || child->objectName().isEmpty())
                    continue;
                m_seen.append(child);
                const auto *screen = child->property("screen").value<QObject *>();
                const bool tuned = screen && screen->property("hasChannel").toBool();
                m_drawn.append(child->objectName() + (tuned ? QStringLiteral(" (tuned)") : QString()));
            }
        });
    }

    [[nodiscard]] const QStringList &drawn() const { return m_drawn; }

private:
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

// A home made anew (another route and back) has nothing left to make: the
// catalogue was opened in this run.
void ScreensAheadTest::homeEnteredAnewMakesNothingAgain()
{
    AppModel *model = AppModel::instance();
    model->setRoute(AppRoute::profiles);
    QTRY_VERIFY(!m_app.stack());
    model->setRoute(AppRoute::home);
    QVERIFY(m_app.waitScreen(QStringLiteral("HomeView")));
    QTRY_VERIFY_WITH_TIMEOUT(m_app.stack()->property("cataloguePrimed").toBool(), 20000);
    QVERIFY2(m_watch->drawn().isEmpty(), qPrintable(m_watch->drawn().join(u' ')));
    ScreenPrimer *catalogue = primer(QStringLiteral("catalog"));
    QVERIFY(catalogue);
    QVERIFY(!catalogue->property("made").toBool());
}

ZLV_APP_TEST_MAIN(ScreensAheadTest)
#include "tst_screensahead.moc"
