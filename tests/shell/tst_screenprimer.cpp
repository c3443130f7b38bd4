// A screen made ahead by ScreenPrimer: made in the window's idle time (not at
// the call), once, with its initial properties, outside any item tree; then
// drawn once beneath its stage's content, disabled, and deleted. Its making stops
// with nothing left when the primer goes first, and a screen that cannot be made
// still ends the priming. A named screen is made once in the run whichever
// primer of its name starts first, and not at all once it was opened; another
// screen opened stops a making, which may start again later.
#include "screenprimer.h"
#include "shell.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <atomic>

Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)

namespace {

// The root of the screen made ahead: counts its instances and notes what it
// was made with and how the window met it.
class PrimedScreen : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString label MEMBER m_label)

public:
    PrimedScreen()
    {
        setFlag(ItemHasContents);
        ++made;
        ++alive;
        notMadeYet = false;
        current = this;
    }
    ~PrimedScreen() override
    {
        --alive;
        if (current == this)
            current = nullptr;
    }

    static void reset()
    {
        made = 0;
        alive = 0;
        notMadeYet = true;
        drawn = 0;
        lastLabel.clear();
        completedInTree = true;
        drawnUsable = false;
        drawnOnTop = false;
        syncs.clear();
        lastSyncOpaque = false;
        swappedOpaque = false;
    }

    // How opaque the instance on the stage is (the product of its items'
    // opacities) at each frame synchronised with it; on the render thread,
    // with the main thread held.
    static void noteSync()
    {
        if (!current || !current->window()) {
            lastSyncOpaque = false;
            return;
        }
        qreal opacity = 1;
        for (const QQuickItem *item = current; item; item = item->parentItem())
            opacity *= item->opacity();
        syncs.append(opacity);
        lastSyncOpaque = opacity == 1.0;
    }
    // A frame is out, with the instance opaque when it was synchronised.
    static void noteSwap()
    {
        if (lastSyncOpaque)
            swappedOpaque = true;
    }

    static inline std::atomic<int> made = 0;
    static inline std::atomic<int> alive = 0;
    // Until the first instance is made: what a held incubation runs for.
    static inline std::atomic<bool> notMadeYet = true;
    // Times the scene graph took it in.
    static inline std::atomic<int> drawn = 0;
    static inline QString lastLabel;
    static inline bool completedInTree = true;
    static inline std::atomic<bool> drawnUsable = false;
    static inline std::atomic<bool> drawnOnTop = false;
    static inline PrimedScreen *current = nullptr;
    static inline QList<qreal> syncs;
    static inline std::atomic<bool> lastSyncOpaque = false;
    static inline std::atomic<bool> swappedOpaque = false;

protected:
    void componentComplete() override
    {
        QQuickItem::componentComplete();
        lastLabel = m_label;
        completedInTree = parentItem() || window() || parent();
    }

    // On the render thread, with the main thread held: reading the item is safe.
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override
    {
        ++drawn;
        if (isEnabled())
            drawnUsable = true;
        // What it is drawn in on the stage (the window's content item).
        const QQuickItem *top = this;
        while (top->parentItem() && top->parentItem() != window()->contentItem())
            top = top->parentItem();
        const QList<QQuickItem *> siblings = top->parentItem() ? top->parentItem()->childItems() : QList<QQuickItem *>();
        for (const QQuickItem *other : siblings) {
            if (other != top && other->z() <= top->z())
                drawnOnTop = true;
        }
        return old;
    }

private:
    QString m_label = QStringLiteral("unset");
};

// A window whose opaque cover hides what is drawn beneath it. The screen's
// children are made one slice at a time (a Repeater nested in an asynchronous
// making is asynchronous too).
const QByteArray windowQml = R"(
import QtQuick
import Zelvane.Shell
import PrimerTest

Window {
    id: window
    property alias primer: primer
    property alias unstaged: unstagedPrimer
    property alias broken: brokenPrimer
    property alias twin: twinPrimer
    width: 320
    height: 240
    visible: true

    Rectangle {
        anchors.fill: parent
        color: "green"
    }
    // The window draws frame after frame, as while a list scrolls.
    Rectangle {
        width: 10
        height: 10
        color: "blue"
        NumberAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite }
    }
    Component {
        id: screen
        PrimedScreen {
            width: 320
            height: 240
            Repeater {
                model: 4000
                Rectangle { width: 1; height: 1; color: "red" }
            }
        }
    }
    // Made without the property it requires: the making fails.
    Component {
        id: failing
        PrimedScreen {
            required property string needed
        }
    }
    ScreenPrimer { id: primer; component: screen; stage: window.contentItem }
    ScreenPrimer { id: unstagedPrimer; component: screen }
    ScreenPrimer { id: brokenPrimer; component: failing; stage: window.contentItem }
    ScreenPrimer { id: twinPrimer; component: screen; stage: window.contentItem }
}
)";

} // namespace

class ScreenPrimerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void madeOnceAheadThenDeleted_data();
    void madeOnceAheadThenDeleted();
    void primerGoneMidwayLeavesNothing();
    void screenThatCannotBeMadeEndsPriming();
    void namedScreenMadeOnceInTheRun();
    void screenOpenedFirstIsNotMadeAhead();
    void screenOpenedMidwayStopsTheMaking();
    void otherScreenOpenedStopsTheMakingUntilLater();

private:
    [[nodiscard]] ScreenPrimer *primer(const char *name) const
    {
        return m_window ? m_window->property(name).value<ScreenPrimer *>() : nullptr;
    }

    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QPointer<QQuickWindow> m_window;
};

void ScreenPrimerTest::initTestCase()
{
    qmlRegisterType<PrimedScreen>("PrimerTest", 1, 0, "PrimedScreen");
}

void ScreenPrimerTest::init()
{
    PrimedScreen::reset();
    // The application engine gives the engine the window's incubation controller,
    // as in the app.
    m_engine = std::make_unique<QQmlApplicationEngine>();
    Shell::setUpEngine(*m_engine);
    m_engine->loadData(windowQml, QUrl(QStringLiteral("qrc:/primertest/Window.qml")));
    QVERIFY(!m_engine->rootObjects().isEmpty());
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
    QVERIFY(m_window);
    connect(m_window, &QQuickWindow::afterSynchronizing, m_window, &PrimedScreen::noteSync, Qt::DirectConnection);
    connect(m_window, &QQuickWindow::frameSwapped, m_window, &PrimedScreen::noteSwap, Qt::DirectConnection);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void ScreenPrimerTest::cleanup()
{
    m_engine.reset();
    QCoreApplication::processEvents();
}

void ScreenPrimerTest::madeOnceAheadThenDeleted_data()
{
    QTest::addColumn<QString>("primerName");
    QTest::addColumn<bool>("drawn");

    QTest::newRow("drawn beneath its stage") << "primer" << true;
    QTest::newRow("no stage: only made") << "unstaged" << false;
}

void ScreenPrimerTest::madeOnceAheadThenDeleted()
{
    QFETCH(QString, primerName);
    QFETCH(bool, drawn);

    ScreenPrimer *p = primer(qPrintable(primerName));
    QVERIFY(p);
    QSignalSpy done(p, &ScreenPrimer::doneChanged);
    bool drawnOpaqueAtEnd = false;
    connect(p, &ScreenPrimer::doneChanged, this, [&] { drawnOpaqueAtEnd = PrimedScreen::swappedOpaque; });
    p->start({{QStringLiteral("label"), QStringLiteral("given")}});
    // The call only queues the making: a click that starts it is not held up.
    QCOMPARE(PrimedScreen::made.load(), 0);
    QVERIFY(p->running());
    QVERIFY(!p->done());

    QVERIFY(done.wait(30000));
    QVERIFY(p->done());
    QVERIFY(!p->running());
    QCOMPARE(PrimedScreen::made.load(), 1);
    QCOMPARE(PrimedScreen::lastLabel, QStringLiteral("given"));
    QVERIFY2(!PrimedScreen::completedInTree, "made inside an item tree");
    QCOMPARE(PrimedScreen::drawn.load() > 0, drawn);
    // Laid out transparent first; drawn opaque (for the render thread to make
    // its pipelines) only after, and out in a frame before the end.
    if (drawn) {
        QVERIFY(PrimedScreen::syncs.size() >= 2);
        QCOMPARE(PrimedScreen::syncs.constFirst(), 0.0);
        QCOMPARE(PrimedScreen::syncs.constLast(), 1.0);
    }
    QCOMPARE(drawnOpaqueAtEnd, drawn);
    QVERIFY2(!PrimedScreen::drawnUsable, "drawn while it took input");
    QVERIFY2(!PrimedScreen::drawnOnTop, "drawn over the stage's content");
    QTRY_COMPARE(PrimedScreen::alive.load(), 0);

    // Once only.
    p->start({{QStringLiteral("label"), QStringLiteral("again")}});
    QVERIFY(!p->running());
    QCOMPARE(done.size(), 1);
    QCOMPARE(PrimedScreen::made.load(), 1);
}

void ScreenPrimerTest::primerGoneMidwayLeavesNothing()
{
    // The making goes on only when this test says: the window's idle time
    // could otherwise finish it between two looks of a test thread held up on
    // a busy machine.
    QQmlIncubationController held;
    m_engine->setIncubationController(&held);
    auto restore = qScopeGuard([this] { m_engine->setIncubationController(m_window->incubationController()); });
    QPointer<ScreenPrimer> p = primer("primer");
    p->start();
    held.incubateWhile(&PrimedScreen::notMadeYet);
    // Its root exists and its children are still being made.
    QCOMPARE(PrimedScreen::made.load(), 1);
    QVERIFY2(p->running(), "made in one go: no moment to leave in between");
    delete p.data();
    QCOMPARE(PrimedScreen::alive.load(), 0);
}

void ScreenPrimerTest::screenThatCannotBeMadeEndsPriming()
{
    ScreenPrimer *p = primer("broken");
    QSignalSpy done(p, &ScreenPrimer::doneChanged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("screen not made ahead.*needed")));
    p->start();
    // It ends for good, with nothing left: a caller waiting for the end is not
    // left waiting, nor asked to start it again.
    QVERIFY(done.wait(30000));
    QVERIFY(p->done());
    QVERIFY(!p->running());
    QCOMPARE(PrimedScreen::drawn.load(), 0);
    QTRY_COMPARE(PrimedScreen::alive.load(), 0);
    p->start();
    QVERIFY(!p->running());
    QCOMPARE(done.size(), 1);
}

// The run's record outlives the window: each case names its own screen.
void ScreenPrimerTest::namedScreenMadeOnceInTheRun()
{
    ScreenPrimer *p = primer("primer");
    ScreenPrimer *twin = primer("twin");
    p->setScreen(QStringLiteral("once"));
    twin->setScreen(QStringLiteral("once"));
    QSignalSpy twinDone(twin, &ScreenPrimer::doneChanged);
    p->start();
    QTRY_VERIFY_WITH_TIMEOUT(p->done(), 30000);
    QVERIFY(p->made());
    QCOMPARE(PrimedScreen::made.load(), 1);

    // The other primer of the name has nothing left to make, and makes nothing.
    QCOMPARE(twinDone.size(), 1);
    QVERIFY(twin->done());
    QVERIFY(!twin->made());
    twin->start();
    QVERIFY(!twin->running());

    // Nor does one named after the fact.
    ScreenPrimer later;
    QSignalSpy laterDone(&later, &ScreenPrimer::doneChanged);
    later.setComponent(p->component());
    later.setScreen(QStringLiteral("once"));
    QCOMPARE(laterDone.size(), 1);
    later.start();
    QVERIFY(!later.running());
    QVERIFY(!later.made());
    QCOMPARE(PrimedScreen::made.load(), 1);
}

void ScreenPrimerTest::screenOpenedFirstIsNotMadeAhead()
{
    ScreenPrimer *p = primer("primer");
    ScreenPrimer *twin = primer("twin");
    p->setScreen(QStringLiteral("opened first"));
    twin->setScreen(QStringLiteral("opened first"));
    QSignalSpy running(p, &ScreenPrimer::runningChanged);
    twin->opened();
    QVERIFY(p->done());
    QVERIFY(twin->done());
    p->start();
    twin->start();
    QVERIFY(!p->running());
    QVERIFY(!p->made());
    QVERIFY(!twin->made());
    QCOMPARE(running.size(), 0);
    QCOMPARE(PrimedScreen::made.load(), 0);

    // Unnamed, the opening ends that one primer only.
    ScreenPrimer *unnamed = primer("unstaged");
    unnamed->opened();
    QVERIFY(unnamed->done());
    unnamed->start();
    QVERIFY(!unnamed->running());
    QCOMPARE(PrimedScreen::made.load(), 0);
}

void ScreenPrimerTest::screenOpenedMidwayStopsTheMaking()
{
    ScreenPrimer *p = primer("primer");
    p->setScreen(QStringLiteral("opened midway"));
    p->start();
    QTRY_COMPARE_WITH_TIMEOUT(PrimedScreen::made.load(), 1, 30000);
    QVERIFY2(p->running(), "made in one go: no moment to open it in between");
    p->opened();
    // Nothing of it is left to take the main thread while the screen opens.
    QCOMPARE(PrimedScreen::alive.load(), 0);
    QVERIFY(!p->running());
    QVERIFY(p->done());
    QVERIFY(!p->made());
    QCOMPARE(PrimedScreen::drawn.load(), 0);
    // Nor is it made again by another primer of its name.
    ScreenPrimer *twin = primer("twin");
    twin->setScreen(QStringLiteral("opened midway"));
    QVERIFY(twin->done());
}

void ScreenPrimerTest::otherScreenOpenedStopsTheMakingUntilLater()
{
    ScreenPrimer *p = primer("primer");
    p->setScreen(QStringLiteral("stopped"));
    QSignalSpy done(p, &ScreenPrimer::doneChanged);
    p->start();
    QTRY_COMPARE_WITH_TIMEOUT(PrimedScreen::made.load(), 1, 30000);
    QVERIFY2(p->running(), "made in one go: no moment to stop it in between");
    p->stop();
    QCOMPARE(PrimedScreen::alive.load(), 0);
    QVERIFY(!p->running());
    QVERIFY(!p->done());
    QCOMPARE(done.size(), 0);

    // Still to make: a later start makes it in full.
    p->start();
    QVERIFY(done.wait(30000));
    QVERIFY(p->made());
    QCOMPARE(PrimedScreen::made.load(), 2);
    QVERIFY(PrimedScreen::drawn.load() > 0);
    QTRY_COMPARE(PrimedScreen::alive.load(), 0);
}

QTEST_MAIN(ScreenPrimerTest)
#include "tst_screenprimer.moc"
