// Set-up of the live-TV screen's QML tests: a catalogue of channels in the app
// state, the screen on a scripted engine and a clock the tests move
// (`LiveTest.advance(seconds)`), `LiveTest.launch(channelId, radio)` for the
// screen's destination, and `LiveTest.holdIndexBuilds()` to keep a large
// list's search index from coming until `LiveTest.releaseIndexBuilds()`.
#include "../manualclock.h"
#include "appmodel.h"
#include "heldindexbuilds.h"
#include "liveplayerscreenmodel.h"
#include "navigationmodel.h"
#include "playerengine.h"
#include "quicktestsetup.h"
#include "scriptedcoordinator.h"
#include "testrecords.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_PlaybackPlugin)

using TestRecords::channel;

class LiveTest : public QObject
{
    Q_OBJECT
public:
    ManualClock clock;

    Q_INVOKABLE void advance(double seconds) { clock.advance(seconds); }
    Q_INVOKABLE QVariant launch(const QString &channelId, bool radio)
    {
        return QVariant::fromValue(Destination(LiveLaunch{channelId, radio}));
    }
    // n channels "Channel <i>" with ids "c<i>", in category "big"; the one at
    // row radioAt, if any, is the radio "Jazz FM" with the id "jazz".
    Q_INVOKABLE void useManyChannels(int n, int radioAt = -1)
    {
        QList<LiveChannel> list;
        list.reserve(n);
        for (int i = 0; i < n; ++i) {
            LiveChannel c;
            c.streamId = QStringLiteral("c%1").arg(i);
            c.name = QStringLiteral("Channel %1").arg(i);
            c.num = QString::number(i + 1);
            c.categoryId = QStringLiteral("big");
            c.streamType = QStringLiteral("live");
            if (i == radioAt) {
                c.streamId = QStringLiteral("jazz");
                c.name = QStringLiteral("Jazz FM");
                c.streamType = QStringLiteral("radio_streams");
            }
            list << c;
        }
        AppModel::instance()->catalogService()->setLive(list);
    }
    // The live categories, and so the panel's tabs after the three fixed
    // ones: [categoryId, categoryName] pairs.
    Q_INVOKABLE void setCategories(const QVariantList &pairs)
    {
        QList<Category> cats;
        for (const QVariant &pair : pairs) {
            const QStringList fields = pair.toStringList();
            cats << Category{fields.value(0), fields.value(1)};
        }
        AppModel::instance()->catalogService()->setLiveCats(cats);
    }
    Q_INVOKABLE void holdIndexBuilds()
    {
        m_held = std::make_unique<HeldIndexBuilds>(AppModel::instance()->catalogService()->catalogIndex());
    }
    // Lets the held builds finish; their results arrive through the event loop.
    Q_INVOKABLE void releaseIndexBuilds() { m_held.reset(); }
    // A new live list: [streamId, name] pairs, all in category "news".
    Q_INVOKABLE void setChannels(const QVariantList &pairs)
    {
        QList<LiveChannel> list;
        for (const QVariant &pair : pairs) {
            const QStringList fields = pair.toStringList();
            LiveChannel c;
            c.streamId = fields.value(0);
            c.name = fields.value(1);
            c.num = fields.value(0);
            c.categoryId = QStringLiteral("news");
            list << c;
        }
        AppModel::instance()->catalogService()->setLive(list);
    }
    Q_INVOKABLE void useSmallCatalogue()
    {
        AppModel *app = AppModel::instance();
        app->catalogService()->setLiveCats({Category{QStringLiteral("news"), QStringLiteral("News")},
                                            Category{QStringLiteral("music"), QStringLiteral("Music")}});
        app->catalogService()->setLive(
            {channel("a", "Alpha One", "news", "live"), channel("b", "Bravo Two", "news", "live"),
             channel("c", "Charlie Three", "news", "live"), channel("e", "Echo FM", "music", "radio_streams")});
        app->catalogService()->setFavorites({});
    }

private:
    std::unique_ptr<HeldIndexBuilds> m_held;
};

class Setup : public QuickTestSetup
{
protected:
    void prepareApplication() override
    {
        AppModel::instance()->sessionService()->setSession(TestRecords::session(QStringLiteral("http://127.0.0.1:9")));
        LivePlayerScreenModel::setDependencyFactory([this] {
            PlayerEngine::Dependencies engineDeps;
            engineDeps.coordinator = std::make_unique<ScriptedCoordinator>();
            engineDeps.clock = &m_test.clock;
            engineDeps.pathMonitors = [] { return std::unique_ptr<NetworkPathMonitor>(new ManualPathMonitor); };
            LivePlayerScreenModel::Dependencies deps;
            deps.clock = &m_test.clock;
            deps.engine = std::make_unique<PlayerEngine>(std::move(engineDeps));
            return deps;
        });
    }
    void prepareEngine(QQmlEngine &) override
    {
        QJSEngine::setObjectOwnership(&m_test, QJSEngine::CppOwnership);
        qmlRegisterSingletonInstance("LiveTest", 1, 0, "LiveTest", &m_test);
    }

private:
    LiveTest m_test;
};

QUICK_TEST_MAIN_WITH_SETUP(livescreen, Setup)

#include "tst_livescreenqml.moc"
