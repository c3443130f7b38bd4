#pragma once

#include "appmodel.h"
#include "livechannelrowsmodel.h"
#include "models.h"
#include "playbackclock.h"
#include "playerengine.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

// The live-TV screen's state and rules: start-up from its launch, tuning with
// the short guide of the tuned channel, zapping through the shown list, the
// channel panel's tab and search, the heads-up display's auto-hide and the
// favourite mark. QML draws it and forwards what the user did. Main thread only.
class LivePlayerScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The application state (channels, favourites, the account): the screen's
    // QML passes the app's one, a test its own.
    Q_PROPERTY(AppModel *appModel READ appModel WRITE setAppModel NOTIFY appModelChanged REQUIRED)
    // The screen's `destination` (a LiveLaunch); read once, at the start-up.
    Q_PROPERTY(QVariant destination READ destination WRITE setDestination NOTIFY destinationChanged)
    // Made once with the screen; plays the tuned channel.
    Q_PROPERTY(PlayerEngine *engine READ engine CONSTANT)
    // The channels of the selected tab and search text, in catalogue order.
    Q_PROPERTY(LiveChannelRowsModel *channels READ channels CONSTANT)
    // "all", "fav", "radio" or a category id.
    Q_PROPERTY(QString catId READ catId WRITE selectTab NOTIFY catIdChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool panel READ panel NOTIFY panelChanged)
    Q_PROPERTY(bool hud READ hud NOTIFY hudChanged)
    // How the last change of `panel` / `hud` is to be animated, and for how long
    // in ms (0: at once). Each changes before the flag it animates, so a view
    // has its animation chosen when the flag arrives.
    Q_PROPERTY(Transition panelTransition READ panelTransition NOTIFY panelTransitionChanged)
    Q_PROPERTY(Transition hudTransition READ hudTransition NOTIFY hudTransitionChanged)
    Q_PROPERTY(int panelAnimationMs READ panelAnimationMs NOTIFY panelTransitionChanged)
    Q_PROPERTY(int hudAnimationMs READ hudAnimationMs NOTIFY hudTransitionChanged)
    Q_PROPERTY(bool hasChannel READ hasChannel NOTIFY channelChanged)
    // streamId, name, num, streamIcon of the tuned channel; empty map when none.
    Q_PROPERTY(QVariantMap channel READ channelValue NOTIFY channelChanged)
    // Row of the tuned channel in `channels`, -1 when it is not shown.
    Q_PROPERTY(int currentRow READ currentRow NOTIFY currentRowChanged)
    Q_PROPERTY(bool isFavorite READ isFavorite NOTIFY isFavoriteChanged)
    Q_PROPERTY(QString epgTitle READ epgTitle NOTIFY epgChanged)
    Q_PROPERTY(QString epgTime READ epgTime NOTIFY epgChanged)
    Q_PROPERTY(QString epgDescription READ epgDescription NOTIFY epgChanged)
    Q_PROPERTY(bool epgLoading READ epgLoading NOTIFY epgLoadingChanged)
    // Space the panel keeps free at its bottom while the display is requested.
    Q_PROPERTY(int hudReserve READ hudReserve CONSTANT)

public:
    enum Transition { NoAnimation, DefaultAnimation, EaseInOut };
    Q_ENUM(Transition)

    static constexpr double zapGuard = 0.35; // seconds between accepted zaps
    static constexpr double hudSeconds = 4;

    // What the screen runs on; tests pass a clock they move and the app state
    // they filled.
    struct Dependencies
    {
        PlaybackClock *clock = nullptr; // null: the system clock
        std::unique_ptr<PlayerEngine> engine; // null: a new one on the real engines
    };
    // For tests that make the screen from QML: what a default-constructed model
    // gets (empty = the defaults above).
    using DependencyFactory = std::function<Dependencies()>;
    static void setDependencyFactory(DependencyFactory factory);

    explicit LivePlayerScreenModel(QObject *parent = nullptr);
    explicit LivePlayerScreenModel(Dependencies deps, QObject *parent = nullptr);
    ~LivePlayerScreenModel() override;

    [[nodiscard]] AppModel *appModel() const { return m_app; }
    void setAppModel(AppModel *app);

    [[nodiscard]] QVariant destination() const { return m_destination; }
    void setDestination(const QVariant &destination);
    void setLaunch(const LiveLaunch &launch) { m_launch = launch; }
    [[nodiscard]] const LiveLaunch &launch() const { return m_launch; }

    [[nodiscard]] PlayerEngine *engine() const { return m_engine.get(); }
    [[nodiscard]] LiveChannelRowsModel *channels() { return &m_rows; }
    [[nodiscard]] QString catId() const { return m_catId; }
    Q_INVOKABLE void selectTab(const QString &id);
    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] bool panel() const { return m_panel; }
    [[nodiscard]] bool hud() const { return m_hud; }
    [[nodiscard]] Transition panelTransition() const { return m_panelTransition; }
    [[nodiscard]] Transition hudTransition() const { return m_hudTransition; }
    [[nodiscard]] int panelAnimationMs() const { return animationMs(m_panelTransition); }
    [[nodiscard]] int hudAnimationMs() const { return animationMs(m_hudTransition); }
    [[nodiscard]] bool hasChannel() const { return m_channel.has_value(); }
    [[nodiscard]] const std::optional<LiveChannel> &channel() const { return m_channel; }
    [[nodiscard]] int currentRow() const { return m_currentRow; }
    [[nodiscard]] bool isFavorite() const;
    [[nodiscard]] const ShortEpg &epg() const { return m_epg; }
    [[nodiscard]] QString epgTitle() const { return m_epg.title; }
    [[nodiscard]] QString epgTime() const { return m_epg.time; }
    [[nodiscard]] QString epgDescription() const { return m_epg.description; }
    [[nodiscard]] bool epgLoading() const { return m_epgLoading; }
    [[nodiscard]] int hudReserve() const { return 118; }
    [[nodiscard]] bool didBoot() const { return m_didBoot; }
    [[nodiscard]] bool hideTaskPending() const { return m_hideTask.pending(); }

    // The channels of the current tab and search text (what the panel lists).
    [[nodiscard]] QList<LiveChannel> filteredChannels() const;
    [[nodiscard]] bool channelMatches(const LiveChannel &channel) const;

    // Each time the screen comes on screen: the start-up, the first time only.
    Q_INVOKABLE void appeared();
    void boot();
    void tune(const LiveChannel &channel);
    // A row of `channels` tapped in the panel.
    Q_INVOKABLE void tuneRow(int row);
    Q_INVOKABLE void retryChannel();
    Q_INVOKABLE void zap(int step);
    Q_INVOKABLE void showHUD();
    Q_INVOKABLE void tapVideo();
    Q_INVOKABLE void closePanel();
    Q_INVOKABLE void openChannelPanel();
    Q_INVOKABLE void toggleFavorite();
    Q_INVOKABLE void handleEscape();
    // Each time the screen leaves the screen.
    Q_INVOKABLE void end();

    // The heads-up display's actions.
    Q_INVOKABLE void selectAudio(const QString &trackId);
    Q_INVOKABLE void cycleAspect();
    Q_INVOKABLE void restartStream();
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void leave();

    // The panel keeps its tab consistent with the tuned channel and its list
    // scrolled to it.
    Q_INVOKABLE void syncPanelTab();
    Q_INVOKABLE void revealCurrentChannel();

signals:
    void appModelChanged();
    void destinationChanged();
    void catIdChanged();
    void queryChanged();
    void panelTransitionChanged();
    void panelChanged();
    void hudTransitionChanged();
    void hudChanged();
    void channelChanged();
    void currentRowChanged();
    void isFavoriteChanged();
    void epgChanged();
    void epgLoadingChanged();
    // The panel's list is to scroll `currentRow` to its vertical centre once
    // the current update is done.
    void revealRequested();
    // The screen closes itself (back, exit, escape with nothing up).
    void dismissRequested();

private:
    [[nodiscard]] static int animationMs(Transition how);
    void setPanel(bool on, Transition how);
    void setHud(bool on, Transition how);
    void setEpg(const ShortEpg &epg);
    void setEpgLoading(bool on);
    void refilter();
    void finishStartUp();
    void updateCurrentRow();
    void updateFavorite();
    QCoro::Task<> loadEpg(LiveChannel channel);
    // Empty without application state.
    [[nodiscard]] const QSet<QString> &favorites() const;
    [[nodiscard]] std::optional<XtreamSession> session() const;
    [[nodiscard]] QVariantMap channelValue() const;

    QPointer<AppModel> m_app;
    PlaybackClock *m_clock;
    std::unique_ptr<PlayerEngine> m_engine;
    LiveChannelRowsModel m_rows;

    QVariant m_destination;
    LiveLaunch m_launch;
    std::optional<LiveChannel> m_channel;
    QString m_catId = QStringLiteral("all");
    QString m_query;
    bool m_panel = true;
    bool m_hud = false;
    Transition m_panelTransition = NoAnimation;
    Transition m_hudTransition = NoAnimation;
    ShortEpg m_epg;
    bool m_epgLoading = false;
    // Never on a fresh screen: the guard counts from the last accepted zap only,
    // whatever the monotonic clock's origin is.
    std::optional<double> m_lastZap;
    bool m_didBoot = false;
    // The tab whose first channel the start-up tunes once the list's index is
    // there; set only while it waits for it.
    std::optional<QString> m_startUpEntry;
    int m_currentRow = -1;
    bool m_lastFavorite = false;
    PlaybackDelay m_hideTask;
};
