#pragma once

#include "screendriver.h"

#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QString>
#include <QTest>

#include <memory>

class NavigationModel;

// The app's own window (Zelvane.App's MainWindow), made the way the app makes
// it, for tests that use the app as a user does. Set the environment first
// (StorageSandbox::enter(), endpoint variables, ZLV_SHOT for the screenshot
// launch mode); the window then boots like the app.
class AppHarness
{
public:
    AppHarness();
    ~AppHarness();

    // Loads the window and waits until it is exposed and its start-up flow has
    // begun (after the first frame).
    [[nodiscard]] bool start();

    [[nodiscard]] QQuickWindow *window() const { return m_window; }
    [[nodiscard]] ScreenDriver &ui() const { return *m_ui; }

    // The signed-in app's navigation stack (null unless the home route is shown).
    [[nodiscard]] QQuickItem *stack() const;
    [[nodiscard]] NavigationModel *navigation() const;
    // The screen on top of the stack (the home screen at its root).
    [[nodiscard]] QQuickItem *currentScreen() const;
    // Waits until the top screen is the one of that object name ("HomeView",
    // "CatalogView", "LivePlayerScreen", ...) and its transition has ended.
    [[nodiscard]] QQuickItem *waitScreen(const QString &objectName, int timeoutMs = 20000) const;

    // What the window shows now.
    [[nodiscard]] QImage grab() const;

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    std::unique_ptr<ScreenDriver> m_ui;
};

// The main of a test that uses AppHarness: engine defaults and the application
// set-up come first, as in the app, and the test (with its window) goes before
// the application object.
void zlvSetUpAppTest();
void zlvSetUpApplication();
template <typename TestClass>
int zlvRunAppTest(int argc, char **argv)
{
    zlvSetUpAppTest();
    QGuiApplication app(argc, argv);
    zlvSetUpApplication();
    TestClass test;
    return QTest::qExec(&test, argc, argv);
}
#define ZLV_APP_TEST_MAIN(TestClass)                                                                 \
    int main(int argc, char **argv)                                                                  \
    {                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                   \
        return zlvRunAppTest<TestClass>(argc, argv);                                                 \
    }
