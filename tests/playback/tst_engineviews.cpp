// The host view over a (scripted) coordinator and the status overlay's text.
#include "enginehostview.h"
#include "playbackstatusoverlaymodel.h"
#include "scriptedcoordinator.h"

#include "localization.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

class ViewCoordinator : public ScriptedCoordinator
{
public:
    QQuickItem view;
    QQuickItem *makePlayerView(const QUrl &url, const EngineOptions &options) override
    {
        ScriptedCoordinator::makePlayerView(url, options);
        return &view;
    }
};

class TestEngineViews : public QObject
{
    Q_OBJECT
private slots:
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
        QCOMPARE(updates, 3);

        // A new URL reaches the same layer; the same view stays embedded.
        const QUrl b(QStringLiteral("http://127.0.0.1:1/b.ts"));
        ScriptedLayer *layer = c.layer();
        host.setUrl(b);
        QCOMPARE(c.layer(), layer);
        QCOMPARE(layer->url(), b);
        QCOMPARE(layer->openCount, 2);

        // A new host (the view rebuilt for a reload) takes the view over.
        EngineHostView second;
        second.setCoordinator(&c);
        second.setUrl(b);
        QCOMPARE(c.view.parentItem(), &second);
        QCOMPARE(layer->openCount, 2);
    }

    void hostViewFillsItself()
    {
        ViewCoordinator c;
        EngineHostView host;
        host.setSize({640, 360});
        host.setCoordinator(&c);
        host.setUrl(QUrl(QStringLiteral("http://127.0.0.1:1/a.ts")));
        QCOMPARE(c.view.size(), QSizeF(640, 360));
        host.setSize({100, 50});
        QCOMPARE(c.view.size(), QSizeF(100, 50));
    }

    void statusText_data()
    {
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("reconnecting");
        QTest::addColumn<int>("attempt");
        QTest::addColumn<bool>("buffering");
        QTest::addColumn<QString>("expected");
        const QString attempt3 = localized(QStringLiteral("reconnecting_attempt")).replace(QStringLiteral("%@"), QStringLiteral("3"));
        QTest::newRow("failed hides everything") << true << true << true << 3 << true << QString();
        QTest::newRow("offline before reconnecting") << false << true << true << 3 << true
                                                     << localized(QStringLiteral("no_connection"));
        QTest::newRow("first attempt: plain text") << false << false << true << 1 << true
                                                   << localized(QStringLiteral("reconnecting"));
        QTest::newRow("attempt 0: plain text") << false << false << true << 0 << false
                                               << localized(QStringLiteral("reconnecting"));
        QTest::newRow("third attempt carries the count") << false << false << true << 3 << true << attempt3;
        QTest::newRow("buffering") << false << false << false << 0 << true << localized(QStringLiteral("loading"));
        QTest::newRow("nothing") << false << false << false << 5 << false << QString();
    }

    void statusText()
    {
        QFETCH(bool, failed);
        QFETCH(bool, offline);
        QFETCH(bool, reconnecting);
        QFETCH(int, attempt);
        QFETCH(bool, buffering);
        QFETCH(QString, expected);
        PlaybackStatusOverlayModel m;
        m.setProperty("failed", failed);
        m.setProperty("offline", offline);
        m.setProperty("reconnecting", reconnecting);
        m.setProperty("reconnectAttempt", attempt);
        m.setProperty("buffering", buffering);
        QCOMPARE(m.statusText(), expected);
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
        QVERIFY(states.isEmpty());
        QTRY_COMPARE(states, QList<PlayerState>{PlayerState::Preparing});

        c.emitState(PlayerState::Error);
        c.layer()->open(QUrl(QStringLiteral("http://127.0.0.1:1/b.ts")), {});
        c.emitState(PlayerState::ReadyToPlay);
        QTRY_COMPARE(states.size(), 2);
        QCOMPARE(states.last(), PlayerState::ReadyToPlay);

        c.emitState(PlayerState::BufferFinished);
        c.resetPlayer();
        QTest::qWait(50);
        QCOMPARE(states.size(), 2);
    }
};

QTEST_MAIN(TestEngineViews)
#include "tst_engineviews.moc"
