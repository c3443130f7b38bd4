// The host view over a (scripted) coordinator and the status overlay's text.
#include "enginehostview.h"
#include "playbackstatusoverlaymodel.h"
#include "scriptedcoordinator.h"

#include "appmodel.h"
#include "localization.h"
#include "preferences.h"
#include "sessionstore.h"
#include "storagesandbox.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Checks three layers of the playback view without real media. Host view tests embed one fixed
// item and count how often the scripted layer opens; status tests drive the overlay model directly
// and then the QML card built over a plain map; the last test follows queued state events through
// a reopen and a reset. The tests share the stored language, which cleanup removes after each one.
Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_PlaybackPlugin)

class ViewCoordinator : public ScriptedCoordinator
{
public:
    // Held by value, so each makePlayerView call returns the same pointer and a test can tell
    // which host holds the item by its parent.
    QQuickItem view;
    QQuickItem *makePlayerView(const QUrl &url, const EngineOptions &options) override
    {
        // The base call is still needed for its effect on the scripted layer, whose URL and open
        // count the tests read; only its returned item is replaced.
        ScriptedCoordinator::makePlayerView(url, options);
        return &view;
    }
};

class TestEngineViews : public QObject
{
    Q_OBJECT
private slots:
    // Comes before any test writes a language, so those writes happen after the sandbox is
    // entered.
    void initTestCase() { StorageSandbox::enter(); }
    void cleanup() { Preferences::store().remove(SessionStore::Keys::lang); }

    void hostViewKeepsTheLayerInStep()
    {
        ViewCoordinator c;
        EngineHostView host;
        int updates = 0;
        connect(&host, &EngineHostView::updated, [&] { ++updates; });
        host.setCoordinator(&c);
        QVERIFY(!c.layer()); // no URL: nothing made

        const QUrl a(QStringLiteral("http://127.0.0.1:1/a.ts"));
        host.setUrl(a);
        QVERIFY(c.layer());
        QCOMPARE(c.layer()->url(), a);
        QCOMPARE(c.view.parentItem(), &host);
        QCOMPARE(c.layer()->openCount, 1);

        // Updates without a new URL: no reopen, the view stays where it is.
        host.refresh();
        host.refresh();
        QCOMPARE(c.layer()->openCount, 1);
        QCOMPARE(c.view.parentItem(), &host);
        // Three fits one update for setUrl and one for each refresh, which leaves none for
        // setCoordinator while there was no URL.
        QCOMPARE(updates, 3);

        // A new URL reaches the same layer; the same view stays embedded.
        const QUrl b(QStringLiteral("http://127.0.0.1:1/b.ts"));
        // Kept to compare afterwards: the URL change must reuse this layer, with its count going
        // from 1 to 2, rather than make a new one that starts counting again.
        ScriptedLayer *layer = c.layer();
        host.setUrl(b);
        QCOMPARE(c.layer(), layer);
        QCOMPARE(layer->url(), b);
        QCOMPARE(layer->openCount, 2);

        // A new host (the view rebuilt for a reload) takes the view over.
        EngineHostView second;
        second.setCoordinator(&c);
        // The layer already has this URL, so only the view's parent may change; a count of 3 would
        // mean that rebuilding the view restarts the stream.
        second.setUrl(b);
        QCOMPARE(c.view.parentItem(), &second);
        QCOMPARE(layer->openCount, 2);
    }

    void hostViewFillsItself()
    {
        ViewCoordinator c;
        EngineHostView host;
        // The size is set before there is a view, so the first check covers sizing at embedding
        // and the second covers following a later resize.
        host.setSize({640, 360});
        host.setCoordinator(&c);
        host.setUrl(QUrl(QStringLiteral("http://127.0.0.1:1/a.ts")));
        QCOMPARE(c.view.size(), QSizeF(640, 360));
        host.setSize({100, 50});
        QCOMPARE(c.view.size(), QSizeF(100, 50));
    }

    void statusText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("reconnecting");
        QTest::addColumn<int>("attempt");
        QTest::addColumn<bool>("buffering");
        QTest::addColumn<QString>("expected");
        // The rows pin the order of precedence: failed, offline, reconnecting, buffering. Here
        // every flag is set and the text is still empty, so failed wins.
        QTest::newRow("failed hides everything") << "es" << true << true << true << 3 << true << QString();
        QTest::newRow("offline before reconnecting") << "es" << false << true << true << 3 << true
                                                     << QStringLiteral("Sin conexión");
        // Buffering is set as well, yet the reconnecting text wins. Attempts 0 and 1 show no
        // number; statusCard covers 2, the lowest attempt that does.
        QTest::newRow("first attempt: plain text") << "es" << false << false << true << 1 << true
                                                   << QStringLiteral("Reconectando…");
        QTest::newRow("attempt 0: plain text") << "en" << false << false << true << 0 << false
                                               << QStringLiteral("Reconnecting…");
        QTest::newRow("third attempt carries the count (es)") << "es" << false << false << true << 3 << true
                                                              << QStringLiteral("Reconectando… intento 3");
        QTest::newRow("third attempt carries the count (en)") << "en" << false << false << true << 3 << true
                                                              << QStringLiteral("Reconnecting… attempt 3");
        QTest::newRow("buffering") << "en" << false << false << false << 0 << true << QStringLiteral("Loading…");
        // The attempt number is left at 5 while reconnecting is false, so a leftover count alone
        // must not produce any text.
        QTest::newRow("nothing") << "es" << false << false << false << 5 << false << QString();
    }

    void statusText()
    {
        QFETCH(QString, language);
        SessionStore::setLanguage(language);
        QFETCH(bool, failed);
        QFETCH(bool, offline);
        QFETCH(bool, reconnecting);
        QFETCH(int, attempt);
        QFETCH(bool, buffering);
        QFETCH(QString, expected);
        PlaybackStatusOverlayModel m;
        // Properties are set by name, and QObject accepts an undeclared name as a dynamic property
        // without failing, so a renamed property must be renamed here too.
        m.setProperty("failed", failed);
        m.setProperty("offline", offline);
        m.setProperty("reconnecting", reconnecting);
        m.setProperty("reconnectAttempt", attempt);
        m.setProperty("buffering", buffering);
        QCOMPARE(m.statusText(), expected);
    }

    // The card over the video: its text in the subheadline style (14 px), white.
    void statusCard()
    {
        SessionStore::setLanguage(QStringLiteral("en"));
        QQmlEngine engine;
        // The module is linked in statically, so its QML files are looked up in the resources and
        // not on disk.
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData("import Zelvane.Playback\nPlaybackStatusOverlay { width: 640; height: 360 }", QUrl());
        // A plain map takes the engine's place, so its keys must match the property names the
        // overlay reads.
        const QVariantMap engineState{{"failed", false}, {"offline", false}, {"reconnecting", true},
                                      {"reconnectAttempt", 2}, {"buffering", false}};
        // Initial properties are in place before the bindings are first evaluated. The overlay is
        // declared after the QML engine and is therefore destroyed before it.
        std::unique_ptr<QObject> overlay(component.createWithInitialProperties({{"engine", engineState}}));
        QVERIFY2(overlay, qPrintable(component.errorString()));
        // The lookup goes by objectName, so the text item in the QML must keep this one.
        auto *text = overlay->findChild<QQuickItem *>(QStringLiteral("statusText"));
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(), QStringLiteral("Reconnecting… attempt 2"));
        QCOMPARE(text->property("font").value<QFont>().pixelSize(), 14);
        QCOMPARE(text->property("font").value<QFont>().weight(), QFont::DemiBold);
        QCOMPARE(text->property("color").value<QColor>(), QColor(Qt::white));

        // A language change shows at once on the card already up.
        SessionStore::setLanguage(QStringLiteral("fr"));
        AppModel::instance()->setLangTick(AppModel::instance()->langTick() + 1);
        // No event loop runs between raising the tick and this check, so the text has to update
        // within setLangTick itself.
        QCOMPARE(text->property("text").toString(), QStringLiteral("Reconnexion… tentative 2"));
    }

    // Events of a layer that was reopened or dropped never reach the app, and
    // nothing is delivered inside the call that caused it.
    void staleEventsAreDropped()
    {
        ScriptedCoordinator c;
        QList<PlayerState> states;
        c.setStateCallback([&](PlayerLayer *, PlayerState s) { states << s; });
        c.makePlayerView(QUrl(QStringLiteral("http://127.0.0.1:1/a.ts")), {});
        c.emitState(PlayerState::Preparing);
        // Still empty straight after the emit: the event is queued and arrives only once
        // QTRY_COMPARE lets the event loop run.
        QVERIFY(states.isEmpty());
        QTRY_COMPARE(states, QList<PlayerState>{PlayerState::Preparing});

        c.emitState(PlayerState::Error);
        // The Error is still queued when the layer opens b.ts, so it belongs to the earlier
        // opening and must be dropped. The list then goes from Preparing to Preparing,
        // ReadyToPlay: two entries, where a delivered Error would add a third.
        c.layer()->open(QUrl(QStringLiteral("http://127.0.0.1:1/b.ts")), {});
        c.emitState(PlayerState::ReadyToPlay);
        QTRY_COMPARE(states.size(), 2);
        QCOMPARE(states.last(), PlayerState::ReadyToPlay);

        c.emitState(PlayerState::BufferFinished);
        // This drops the layer while BufferFinished is still queued, the second way an event can
        // go stale.
        c.resetPlayer();
        // Something that must not happen cannot be polled for, so a fixed wait gives the stale
        // event time to show up before the count is checked again.
        QTest::qWait(50);
        QCOMPARE(states.size(), 2);
    }
};

QTEST_MAIN(TestEngineViews)
#include "tst_engineviews.moc"
