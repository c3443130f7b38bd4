// Texts from outside (a stream's track titles, a provider's server and season
// names) in the standard controls that show them, in a real window: each name
// is shown as typed, markup and entities included, and none of them brings the
// process down.
#include "appmodel.h"
#include "kitserver.h"
#include "liveplayerscreenmodel.h"
#include "localization.h"
#include "navigationmodel.h"
#include "playerscreenrig.h"
#include "preferences.h"
#include "screendriver.h"
#include "sessionstore.h"
#include "shell.h"
#include "storagesandbox.h"
#include "testrecords.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_PlaybackPlugin)
Q_IMPORT_QML_PLUGIN(Zelvane_BrowsePlugin)

namespace {

// Every text item of the window (popups included) that holds exactly `text`.
QList<QQuickItem *> textItemsShowing(QQuickItem *root, const QString &text)
{
    // Walks the visual children depth first, root itself included. inherits() compares class
    // names, so types derived from QQuickText count too and no private Qt header is needed. Hidden
    // items are returned as well.
    QList<QQuickItem *> out;
    if (root->inherits("QQuickText") && root->property("text").toString() == text)
        out << root;
    for (QQuickItem *child : root->childItems())
        out += textItemsShowing(child, text);
    return out;
}

} // namespace

// Each case puts the hostile name into the data behind one screen, opens the control that lists it
// and ends in verifyShownAsTyped(). The engine, the rig and the server serve the whole run; the
// window, the screen and its driver are made by show() and dropped by cleanup() for each row.
class OutsideTextTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a case with the _data slot of the same name, so these wrappers run all four
    // cases over one shared table.
    void playerTrackMenus_data() { hostileNames(); }
    void playerTrackMenus();
    void liveAudioMenu_data() { hostileNames(); }
    void liveAudioMenu();
    void serverPicker_data() { hostileNames(); }
    void serverPicker();
    void seasonPicker_data() { hostileNames(); }
    void seasonPicker();

private:
    static void hostileNames();
    QQuickItem *show(const QString &type, const QString &module, const QVariantMap &properties);
    // Every text item showing `text` lays it out as plain text: as wide as a
    // plain text item in the same font. Markup read as markup is narrower.
    void verifyShownAsTyped(const QString &text);

    QQmlEngine *m_engine = nullptr;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_screen;
    std::unique_ptr<ScreenDriver> m_ui;
    std::unique_ptr<PlayerScreenRig> m_rig;
    ManualClock m_liveClock;
    // Not owned: the live player's engine takes the coordinator, and this pointer turns null when
    // the coordinator is deleted. The factory set in initTestCase() fills it anew for each live
    // screen model.
    QPointer<ScriptedCoordinator> m_liveEngine;
    KitServer m_xtream;
};

void OutsideTextTest::hostileNames()
{
    // Each name would come out shorter if it were read as rich text: "<b>Bold</b> cut" has 15
    // characters as typed, but as markup it would show only the 8 of "Bold cut".
    QTest::addColumn<QString>("name");
    QTest::newRow("image tag") << QStringLiteral("Director's cut<img src='x'>");
    QTest::newRow("bold tag") << QStringLiteral("<b>Bold</b> cut");
    QTest::newRow("link") << QStringLiteral("<a href=\"#menu\">Click here</a>");
    QTest::newRow("entities") << QStringLiteral("Tom &amp; Jerry &lt;3 &#169;");
    // 8 characters repeated 1250 times make the 10,000; read as markup, only 1250 letters would be
    // left.
    QTest::newRow("10,000 characters of markup") << QStringLiteral("<i>x</i>").repeated(1250);
}

void OutsideTextTest::initTestCase()
{
    // The sandbox comes first so that the language below is not written to the user's own
    // preferences. English is needed because seasonPicker() looks for the word "Seasons".
    StorageSandbox::enter();
    Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
    Shell::setUpApplication();
    m_engine = new QQmlEngine(this);
    Shell::setUpEngine(*m_engine);
    m_rig = std::make_unique<PlayerScreenRig>();
    // The raw pointer is saved before the move, since the unique_ptr is empty afterwards. The
    // player engine and the screen model share m_liveClock, so one advance() moves time for both.
    LivePlayerScreenModel::setDependencyFactory([this] {
        auto coordinator = std::make_unique<ScriptedCoordinator>();
        m_liveEngine = coordinator.get();
        PlayerEngine::Dependencies engineDeps;
        engineDeps.coordinator = std::move(coordinator);
        engineDeps.clock = &m_liveClock;
        engineDeps.pathMonitors = [] { return std::unique_ptr<NetworkPathMonitor>(new ManualPathMonitor); };
        LivePlayerScreenModel::Dependencies deps;
        deps.clock = &m_liveClock;
        deps.engine = std::make_unique<PlayerEngine>(std::move(engineDeps));
        return deps;
    });
    QVERIFY(m_xtream.start(QStringLiteral("xtream_server.py")));
    QVERIFY(m_xtream.set({{QStringLiteral("catalog"),
                           QJsonObject{{QStringLiteral("users"),
                                        QJsonArray{QJsonObject{{QStringLiteral("username"), QStringLiteral("u")},
                                                               {QStringLiteral("password"), QStringLiteral("p")}}}}}}}));
}

void OutsideTextTest::init()
{
    // Runs before each data row, so every row starts with a newly built session that points at the
    // server started in initTestCase().
    XtreamSession session = TestRecords::session(m_xtream.url());
    AppModel::instance()->sessionService()->setSession(session);
}

void OutsideTextTest::cleanup()
{
    // Runs after each row, failed ones included. The driver was given the window's raw pointer and
    // the screen sits under the window's content item, so both go before the window.
    m_screen.reset();
    m_ui.reset();
    m_window.reset();
}

// Returns null when the QML does not load, its root is not an item, or the window is never
// exposed. The returned item stays owned by m_screen and lasts until cleanup().
QQuickItem *OutsideTextTest::show(const QString &type, const QString &module, const QVariantMap &properties)
{
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(1100, 760);
    QQmlComponent component(m_engine);
    component.setData(QStringLiteral("import Zelvane.Shell\nimport %1\n%2 {}\n").arg(module, type).toUtf8(), QUrl());
    // The properties are set before the item is completed, so its start-up code already sees them.
    // The cast gives null both for a QML error and for a root of another type.
    auto *item = qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties));
    if (!item) {
        qWarning() << component.errors();
        return nullptr;
    }
    m_screen.reset(item);
    // A visual parent puts the item into the scene but does not own it, so m_screen has to keep it
    // alive.
    item->setParentItem(m_window->contentItem());
    item->setSize(m_window->size());
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return nullptr;
    item->forceActiveFocus();
    m_ui = std::make_unique<ScreenDriver>(m_window.get());
    return item;
}

void OutsideTextTest::verifyShownAsTyped(const QString &text)
{
    QList<QQuickItem *> shown;
    // The assignment sits inside the condition so that each retry searches again: the items of a
    // popup may appear some time after the click.
    QTRY_VERIFY_WITH_TIMEOUT(!(shown = textItemsShowing(m_window->contentItem(), text)).isEmpty(), 10000);
    QQmlComponent component(m_engine);
    component.setData("import QtQuick\nText { textFormat: Text.PlainText }\n", QUrl());
    for (QQuickItem *item : std::as_const(shown)) {
        std::unique_ptr<QObject> reference(component.create());
        QVERIFY(reference);
        reference->setProperty("font", item->property("font"));
        reference->setProperty("text", text);
        const double plainWidth = reference->property("implicitWidth").toDouble();
        // The implicit width of a text includes its padding, and the reference text has none, so
        // the padding is taken off. Implicit width is used because eliding in a narrow control
        // does not shorten it.
        const double width = item->property("implicitWidth").toDouble()
            - item->property("leftPadding").toDouble() - item->property("rightPadding").toDouble();
        // The tolerance of under one pixel leaves room for rounding; tags read as markup would
        // take away the width of whole characters.
        QVERIFY2(qAbs(width - plainWidth) < 1.0,
                 qPrintable(QStringLiteral("%1 laid out %2 px wide, as plain text %3 px")
                                .arg(item->parent() ? item->parent()->metaObject()->className() : "?")
                                .arg(width)
                                .arg(plainWidth)));
    }
}

void OutsideTextTest::playerTrackMenus()
{
    QFETCH(QString, name);
    QQuickItem *screen = show(QStringLiteral("PlayerScreen"), QStringLiteral("Zelvane.Playback"),
                              {{QStringLiteral("request"), m_rig->movieRequest(QStringLiteral("A movie"), {})}});
    QVERIFY(screen);
    m_rig->playAt(10, 600);
    QVERIFY(m_rig->layer());
    // The name goes into an audio track and a subtitle track, so both menus opened below have to
    // show it. The list is in place before ReadyToPlay is emitted.
    m_rig->layer()->player.trackList = {EngineTrack{1, name, {}, true, TrackKind::Audio},
                                        EngineTrack{2, QStringLiteral("Plain"), {}, false, TrackKind::Audio},
                                        EngineTrack{10, name, {}, false, TrackKind::Subtitle}};
    m_rig->coord->emitState(PlayerState::ReadyToPlay);
    m_rig->clock.advance(0);

    for (const char *button : {"audioMenuButton", "subtitleMenuButton"}) {
        QQuickItem *open = m_ui->find(QLatin1String(button), screen);
        QVERIFY(open);
        QTRY_VERIFY(ScreenDriver::shown(open));
        QVERIFY(m_ui->click(open));
        verifyShownAsTyped(name);
        // A failed check inside verifyShownAsTyped() returns only from that method, so the loop
        // has to ask before it goes on.
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
    }
}

void OutsideTextTest::liveAudioMenu()
{
    QFETCH(QString, name);
    LiveChannel channel;
    channel.streamId = QStringLiteral("a");
    channel.name = QStringLiteral("Alpha One");
    channel.num = QStringLiteral("1");
    channel.categoryId = QStringLiteral("news");
    channel.streamType = QStringLiteral("live");
    AppModel::instance()->catalogService()->setLiveCats({Category{QStringLiteral("news"), QStringLiteral("News")}});
    AppModel::instance()->catalogService()->setLive({channel});
    QQuickItem *screen = show(QStringLiteral("LivePlayerScreen"), QStringLiteral("Zelvane.Playback"),
                              {{QStringLiteral("destination"), QVariant::fromValue(Destination(LiveLaunch{}))}});
    QVERIFY(screen);
    m_liveClock.advance(1);
    QVERIFY(m_liveEngine && m_liveEngine->layer());
    m_liveEngine->layer()->player.trackList = {EngineTrack{1, name, {}, true, TrackKind::Audio},
                                               EngineTrack{2, QStringLiteral("Plain"), {}, false, TrackKind::Audio}};
    m_liveEngine->emitState(PlayerState::ReadyToPlay);
    m_liveClock.advance(0);

    // The channel panel comes first; without it, the display shows its buttons.
    auto *model = screen->property("screen").value<QObject *>();
    QVERIFY(model);
    // Called by name through the meta-object, so a renamed method fails here at run time and not
    // when compiling.
    QVERIFY(QMetaObject::invokeMethod(model, "closePanel"));
    QVERIFY(QMetaObject::invokeMethod(model, "showHUD"));
    QQuickItem *open = m_ui->find(QStringLiteral("hudAudioMenu"), screen);
    QVERIFY(open);
    QTRY_VERIFY(ScreenDriver::shown(open));
    QVERIFY(m_ui->click(open));
    verifyShownAsTyped(name);
}

void OutsideTextTest::serverPicker()
{
    QFETCH(QString, name);
    ResellerBranding branding;
    branding.name = QStringLiteral("Acme TV");
    branding.hosts = {ResellerHost{name, m_xtream.url()}, ResellerHost{QStringLiteral("Plain"), m_xtream.url()}};
    AppModel::instance()->sessionService()->setBranding(branding);
    // LoginView comes from Zelvane.Shell, which show() imports for every screen, so QtQuick merely
    // fills the place of the second module.
    QQuickItem *screen = show(QStringLiteral("LoginView"), QStringLiteral("QtQuick"), {});
    QVERIFY(screen);
    QQuickItem *picker = m_ui->find(QStringLiteral("serverPicker"), screen);
    QVERIFY(picker);
    QTRY_VERIFY(ScreenDriver::shown(picker));
    QVERIFY(m_ui->click(picker));
    verifyShownAsTyped(name);
    AppModel::instance()->sessionService()->setBranding(std::nullopt);
}

void OutsideTextTest::seasonPicker()
{
    QFETCH(QString, name);
    const QJsonObject episode{{QStringLiteral("id"), QStringLiteral("101")},
                              {QStringLiteral("episode_num"), 1},
                              {QStringLiteral("title"), QStringLiteral("Pilot")},
                              {QStringLiteral("container_extension"), QStringLiteral("mp4")}};
    // The hostile name is the key of a season here, not a title. Both seasons hold the same
    // episode, so only their keys differ.
    const QJsonObject answer{{QStringLiteral("info"), QJsonObject{{QStringLiteral("name"), QStringLiteral("A series")}}},
                             {QStringLiteral("episodes"),
                              QJsonObject{{name, QJsonArray{episode}}, {QStringLiteral("1"), QJsonArray{episode}}}}};
    QVERIFY(m_xtream.set({{QStringLiteral("catalog"),
                           QJsonObject{{QStringLiteral("get_series_info"),
                                        QJsonObject{{QStringLiteral("7"), answer}}}}}}));
    SeriesItem series;
    series.seriesId = QStringLiteral("7");
    series.name = QStringLiteral("A series");
    QQuickItem *screen = show(QStringLiteral("SeriesDetailView"), QStringLiteral("Zelvane.Browse"),
                              {{QStringLiteral("destination"), QVariant::fromValue(Destination(series))}});
    QVERIFY(screen);
    QQuickItem *picker = m_ui->find(QStringLiteral("seasonPicker"), screen);
    QVERIFY(picker);
    QTRY_VERIFY_WITH_TIMEOUT(ScreenDriver::shown(picker), 15000);
    QVERIFY(m_ui->click(picker));
    // The control puts its own word before the key, and the search wants the exact text: for the
    // bold row that is "Seasons <b>Bold</b> cut".
    verifyShownAsTyped(QStringLiteral("Seasons ") + name);
}

QTEST_MAIN(OutsideTextTest)

#include "tst_outsidetext.moc"
