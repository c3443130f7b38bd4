// The window's set-up: its limits, the one-off entry into full screen a moment
// after the first set-up, and the full-screen command.
#include "windowcontroller.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <optional>

namespace {
bool fullScreen(const QWindow &w)
{
    return w.windowStates().testFlag(Qt::WindowFullScreen);
}

// Whether the moment has come when a full-screen entry scheduled by any set-up
// asked for so far would have run. The probe is queued behind those set-ups and
// then waits as long as the entry does, so its timer fires after the entry's.
bool entryMomentPassed(WindowController &controller)
{
    auto passed = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        &controller,
        [&controller, passed] {
            QTimer::singleShot(WindowController::kEntryDelayMs, &controller, [passed] { *passed = true; });
        },
        Qt::QueuedConnection);
    return QTest::qWaitFor([&] { return *passed; }, 10000);
}
} // namespace

class WindowControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void setUpAppliesLimitsAndTitle();
    void entersFullScreenOnceAfterDelay();
    void leavingFullScreenIsNotUndone();
    void alreadyFullScreenLeavesFlagForLater();
    void entryDoesNotToggleOutOfFullScreen();
    void noWindowDoesNothing();
    void hiddenWindowWaitsUntilShown();
    void closedWindowBeforeEntryIsSafe();
    void fullScreenCommand();
};

void WindowControllerTest::setUpAppliesLimitsAndTitle()
{
    QWindow window;
    window.resize(1600, 900);
    window.show();
    WindowController controller;
    controller.setWindow(&window);
    controller.configure();
    QCOMPARE(window.title(), QStringLiteral("Zelvane"));
    QCOMPARE(window.minimumSize(), QSize(1100, 700));
    window.resize(800, 500);
    QTRY_VERIFY_WITH_TIMEOUT(window.width() >= 1100 || fullScreen(window), 2000);
}

void WindowControllerTest::entersFullScreenOnceAfterDelay()
{
    QWindow window;
    window.show();
    WindowController controller;
    QSignalSpy scheduled(&controller, &WindowController::didEnterFullscreenChanged);
    controller.setWindow(&window); // a visible window gets a set-up on the next turn
    // Looked at in the same turn, right after the set-up: a test thread held up
    // on a busy machine could otherwise look only once the delay has passed.
    std::optional<bool> fullScreenAfterSetUp;
    QMetaObject::invokeMethod(
        &controller, [&] { fullScreenAfterSetUp = fullScreen(window); }, Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(scheduled.count(), 1, 2000);
    QVERIFY(controller.didEnterFullscreen());
    QTRY_VERIFY(fullScreenAfterSetUp.has_value());
    QCOMPARE(*fullScreenAfterSetUp, false); // not at once: after the delay
    QTRY_VERIFY_WITH_TIMEOUT(fullScreen(window), 2000);

    // Further updates never schedule it again.
    controller.update();
    controller.update();
    QVERIFY(entryMomentPassed(controller));
    QCOMPARE(scheduled.count(), 1);
}

void WindowControllerTest::leavingFullScreenIsNotUndone()
{
    QWindow window;
    window.show();
    WindowController controller;
    controller.setWindow(&window);
    QTRY_VERIFY_WITH_TIMEOUT(fullScreen(window), 2000);

    window.showNormal();
    QVERIFY(!fullScreen(window));
    controller.configure();
    controller.update();
    QVERIFY(entryMomentPassed(controller));
    QVERIFY(!fullScreen(window));
}

void WindowControllerTest::alreadyFullScreenLeavesFlagForLater()
{
    QWindow window;
    window.showFullScreen();
    WindowController controller;
    controller.setWindow(&window);
    controller.configure();
    QVERIFY(!controller.didEnterFullscreen());
    QVERIFY(entryMomentPassed(controller));
    QVERIFY(fullScreen(window));

    // A later set-up that finds the window windowed schedules the entry then.
    window.showNormal();
    controller.configure();
    QVERIFY(controller.didEnterFullscreen());
    QTRY_VERIFY_WITH_TIMEOUT(fullScreen(window), 2000);
}

void WindowControllerTest::entryDoesNotToggleOutOfFullScreen()
{
    QWindow window;
    window.show();
    WindowController controller;
    controller.setWindow(&window);
    controller.configure();
    QVERIFY(controller.didEnterFullscreen());
    window.showFullScreen(); // full screen before the delayed entry runs
    QVERIFY(entryMomentPassed(controller));
    QVERIFY(fullScreen(window));
}

void WindowControllerTest::noWindowDoesNothing()
{
    WindowController controller;
    controller.configure();
    controller.update();
    QVERIFY(entryMomentPassed(controller));
    QVERIFY(!controller.didEnterFullscreen());
    WindowController::toggleFullScreen(nullptr);
}

void WindowControllerTest::hiddenWindowWaitsUntilShown()
{
    QWindow window;
    WindowController controller;
    controller.setWindow(&window);
    controller.configure();
    QVERIFY(!controller.didEnterFullscreen());
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(controller.didEnterFullscreen(), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(fullScreen(window), 2000);
}

void WindowControllerTest::closedWindowBeforeEntryIsSafe()
{
    WindowController controller;
    {
        QWindow window;
        window.show();
        controller.setWindow(&window);
        controller.configure();
        QVERIFY(controller.didEnterFullscreen());
    }
    QVERIFY(entryMomentPassed(controller));
    QCOMPARE(controller.window(), nullptr);
}

void WindowControllerTest::fullScreenCommand()
{
    QWindow window;
    window.show();
    WindowController::toggleFullScreen(&window);
    QVERIFY(fullScreen(window));
    WindowController::toggleFullScreen(&window);
    QVERIFY(!fullScreen(window));

    // The command acts on the focused window.
    window.requestActivate();
    if (QTest::qWaitForWindowActive(&window, 1000)) {
        WindowController::toggleKeyWindowFullScreen();
        QVERIFY(fullScreen(window));
    }
}

QTEST_MAIN(WindowControllerTest)
#include "tst_windowcontroller.moc"
