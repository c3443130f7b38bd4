/*
 * Keeps the tuned channel, the shown list, the channel panel and the heads-up display in step with
 * one another. A new tab, search text or catalogue leads to refilter(), which refills m_rows,
 * looks up the tuned channel's row again and may complete a start-up that was waiting for the
 * index. Start-up, a tapped row and a zap all meet in tune(), which stores the channel, tells the
 * views, starts the engine and asks for the guide. The application state has to be set before
 * appeared(), because the start-up runs once and tunes nothing without it.
 */
#include "liveplayerscreenmodel.h"

#include "appmodel.h"
#include "channelfilter.h"
#include "navigationmodel.h"
#include "playbackmotion.h"
#include "playerengine.h"
#include "playrequests.h"
#include "sessionstore.h"
#include "xtreamdetails.h"

namespace {
// A function-local static is built at the first call, so a factory can be set at any time without
// depending on the order of static initialisation.
LivePlayerScreenModel::DependencyFactory &dependencyFactory()
{
    static LivePlayerScreenModel::DependencyFactory factory;
    return factory;
}

// An empty factory tests false. The empty struct then leaves clock and engine null, and the
// constructor puts the defaults in their place.
LivePlayerScreenModel::Dependencies defaultDependencies()
{
    if (const auto &factory = dependencyFactory())
        return factory();
    return {};
}

bool isRadio(const LiveChannel &c)
{
    return ChannelFilter::matches(c, ChannelFilter::radio, QString(), {});
}
} // namespace

// Reaches only models built afterwards without explicit dependencies; a model that exists keeps
// what it was given.
void LivePlayerScreenModel::setDependencyFactory(DependencyFactory factory)
{
    dependencyFactory() = std::move(factory);
}

LivePlayerScreenModel::LivePlayerScreenModel(QObject *parent)
    : LivePlayerScreenModel(defaultDependencies(), parent)
{
}

// The clock is borrowed, so one passed in must outlive the model, while the engine is taken over.
// m_hideTask is built from m_clock, which therefore has to stay declared before it in the class.
LivePlayerScreenModel::LivePlayerScreenModel(Dependencies deps, QObject *parent)
    : QObject(parent)
    , m_clock(deps.clock ? deps.clock : &PlaybackClock::system())
    , m_engine(deps.engine ? std::move(deps.engine) : std::make_unique<PlayerEngine>())
    , m_hideTask(m_clock)
{
}

LivePlayerScreenModel::~LivePlayerScreenModel() = default;

void LivePlayerScreenModel::setAppModel(AppModel *app)
{
    if (m_app == app)
        return;
    // Cuts every connection from the old catalogue and its index, the lambda's included, as that
    // one has no slot to name. Otherwise the old catalogue would go on refiltering this screen.
    if (m_app) {
        disconnect(m_app->catalogService(), nullptr, this, nullptr);
        disconnect(m_app->catalogService()->catalogIndex(), nullptr, this, nullptr);
    }
    m_app = app;
    if (app) {
        CatalogService *catalog = app->catalogService();
        connect(catalog, &CatalogService::liveChanged, this, &LivePlayerScreenModel::refilter);
        // A large list assigned outside a load is indexed on a worker: filtered
        // again once its index is there.
        connect(catalog->catalogIndex(), &CatalogIndex::liveReady, this, &LivePlayerScreenModel::refilter);
        // Favourites decide which rows are listed only in the "fav" tab; in other tabs just the
        // marks change, so the list is not filtered again.
        connect(catalog, &CatalogService::favoritesChanged, this, [this] {
            m_rows.setFavorites(favorites());
            if (m_catId == QLatin1String("fav"))
                refilter();
            updateFavorite();
        });
    }
    m_rows.setFavorites(favorites());
    refilter();
    updateFavorite();
    emit appModelChanged();
}

const QSet<QString> &LivePlayerScreenModel::favorites() const
{
    // The function returns a reference, so the case without application state needs a set that
    // outlives the call.
    static const QSet<QString> none;
    return m_app ? m_app->catalogService()->favorites() : none;
}

std::optional<XtreamSession> LivePlayerScreenModel::session() const
{
    return m_app ? m_app->sessionService()->session() : std::nullopt;
}

void LivePlayerScreenModel::setDestination(const QVariant &destination)
{
    m_destination = destination;
    // Kept in a local: the pointer points into it.
    const Destination value = Destination::from(destination);
    // A destination of another kind resets the launch, so no channel or radio flag of an earlier
    // one remains. boot() reads the result, hence a change after the start-up has no effect on
    // tuning.
    if (const LiveLaunch *launch = value.liveLaunch())
        m_launch = *launch;
    else
        m_launch = {};
    emit destinationChanged();
}

// ---- the shown list ---------------------------------------------------------

bool LivePlayerScreenModel::channelMatches(const LiveChannel &c) const
{
    return ChannelFilter::matches(c, m_catId, m_query, favorites());
}

QList<LiveChannel> LivePlayerScreenModel::filteredChannels() const
{
    QList<LiveChannel> out;
    out.reserve(m_rows.count());
    for (int row = 0; row < m_rows.count(); ++row)
        out.append(m_rows.channelAt(row));
    return out;
}

void LivePlayerScreenModel::refilter()
{
    if (!m_app) {
        // An explicit empty list rather than an empty optional, which is how ChannelFilter::rows()
        // says that the index is still awaited.
        m_rows.setRows({}, QList<int>());
        updateCurrentRow();
        return;
    }
    const CatalogService *catalog = m_app->catalogService();
    const QList<LiveChannel> &live = catalog->live();
    const ListIndex *index = catalog->catalogIndex()->live();
    // Until the index comes, a tab that needs it lists nothing and is loading.
    m_rows.setRows(live, ChannelFilter::rows(live, index, m_catId, m_query, catalog->favorites()));
    updateCurrentRow();
    if (m_startUpEntry)
        finishStartUp();
}

void LivePlayerScreenModel::updateCurrentRow()
{
    // Looked up by stream id because positions move with the filter: a channel at row 12 of "all"
    // may be at row 0 of a search.
    const int row = m_channel ? m_rows.rowOf(m_channel->streamId) : -1;
    if (row == m_currentRow)
        return;
    m_currentRow = row;
    emit currentRowChanged();
}

void LivePlayerScreenModel::selectTab(const QString &id)
{
    if (id == m_catId)
        return;
    m_catId = id;
    emit catIdChanged();
    refilter();
}

void LivePlayerScreenModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    refilter();
}

// ---- start-up and tuning ----------------------------------------------------

void LivePlayerScreenModel::appeared()
{
    if (m_didBoot)
        return;
    m_didBoot = true;
    boot();
}

void LivePlayerScreenModel::boot()
{
    // Comes first so that the fallback below starts from the radio tab's first channel.
    if (m_launch.radio)
        selectTab(QStringLiteral("radio"));
    if (!m_app)
        return;
    const QList<LiveChannel> &live = m_app->catalogService()->live();
    if (!m_launch.channelId.isEmpty()) {
        // Searches the whole catalogue, not the shown tab. An id that is not found falls through
        // to the first channel of the tab.
        for (const LiveChannel &c : live) {
            if (c.streamId == m_launch.channelId) {
                tune(c);
                return;
            }
        }
    }
    m_startUpEntry = m_catId;
    finishStartUp();
}

// The first channel of a tab may not be known while the list's index is
// built: the start-up then ends when the index comes (refilter()).
void LivePlayerScreenModel::finishStartUp()
{
    // Needs both m_app and m_startUpEntry set; boot() and refilter() see to that before they call.
    // No optional means the index is pending, so the entry stays for the next refilter(). An empty
    // list means the tab has no channels, and the first of the whole catalogue is tuned, if there
    // is one.
    const CatalogService *catalog = m_app->catalogService();
    const QList<LiveChannel> &live = catalog->live();
    const std::optional<QList<int>> shown = ChannelFilter::rows(live, catalog->catalogIndex()->live(),
                                                                *m_startUpEntry, QString(), catalog->favorites());
    if (!shown)
        return;
    m_startUpEntry.reset();
    if (!shown->isEmpty())
        tune(live.at(shown->first()));
    else if (!live.isEmpty())
        tune(live.first());
}

void LivePlayerScreenModel::tune(const LiveChannel &channel)
{
    // A channel tuned before the start-up could end is the one kept.
    m_startUpEntry.reset();
    // Has to be worked out before m_channel is overwritten. Tuning the same channel again restarts
    // playback and the guide but does not scroll the panel.
    const bool changed = !m_channel || m_channel->streamId != channel.streamId;
    m_channel = channel;
    m_rows.setCurrentId(channel.streamId);
    emit channelChanged();
    updateFavorite();
    updateCurrentRow();

    if (const std::optional<PlayRequest> request = playRequestForChannel(session(), channel))
        m_engine->play(request->urls, QString(), true, 0, request->clearTextHost);
    loadEpg(channel);

    // Runs after updateCurrentRow(), since the reveal asks the view to scroll to currentRow.
    if (m_panel && changed)
        revealCurrentChannel();
}

void LivePlayerScreenModel::tuneRow(int row)
{
    if (row >= 0 && row < m_rows.count())
        tune(m_rows.channelAt(row));
}

void LivePlayerScreenModel::retryChannel()
{
    if (!m_channel)
        return;
    // Builds the request afresh from the current session and leaves the guide, the row and the tab
    // as they are.
    if (const std::optional<PlayRequest> request = playRequestForChannel(session(), *m_channel))
        m_engine->play(request->urls, QString(), true, 0, request->clearTextHost);
}

// Never cancelled: an answer is applied only while its own channel is tuned,
// so a slow answer arriving after a zap is dropped.
QCoro::Task<> LivePlayerScreenModel::loadEpg(LiveChannel channel)
{
    const std::optional<XtreamSession> account = session();
    if (!account)
        co_return;
    setEpgLoading(true);
    // Emptied before the wait, so the previous channel's guide does not stand under the new one.
    setEpg({});
    // The model may be destroyed during the wait; self must be tested before any member is
    // touched.
    QPointer<LivePlayerScreenModel> self(this);
    QCoro::Task<ShortEpg> request = XtreamAPI::shortEpg(*account, channel.streamId);
    const ShortEpg answer = co_await std::move(request);
    // After a zap from A to B, A's answer finds B tuned and leaves without clearing the loading
    // flag, which by then belongs to B's request.
    if (!self || !m_channel || m_channel->streamId != channel.streamId)
        co_return;
    setEpg(answer);
    setEpgLoading(false);
}

void LivePlayerScreenModel::setEpg(const ShortEpg &epg)
{
    m_epg = epg;
    emit epgChanged();
}

void LivePlayerScreenModel::setEpgLoading(bool on)
{
    if (on == m_epgLoading)
        return;
    m_epgLoading = on;
    emit epgLoadingChanged();
}

// ---- zapping ------------------------------------------------------------------

void LivePlayerScreenModel::zap(int step)
{
    const double now = m_clock->now();
    // A nanosecond of slack: exactly 0.35 s later still counts as too soon.
    if (m_lastZap && now - *m_lastZap <= zapGuard + 1e-9)
        return;
    const int n = m_rows.count();
    if (n == 0)
        return;
    // Set only for an accepted zap. With a key repeating every 0.1 s, zaps pass at 0, 0.4 and 0.8
    // s, as refused ones do not extend the guard.
    m_lastZap = now;
    const int found = m_channel ? m_rows.rowOf(m_channel->streamId) : -1;
    // A tuned channel that is not in the list counts as row 0, so a step of 1 goes to row 1.
    const int p = std::max(found, 0);
    // The remainder of a negative number is negative in C++, hence the second round. With n = 5, p
    // = 0 and step = -1: -1 + 5 = 4, the last row; p = 4 and step = 1 gives 0.
    const int target = ((p + step) % n + n) % n;
    tune(m_rows.channelAt(target));
    showHUD();
}

// ---- panel and heads-up display --------------------------------------------

int LivePlayerScreenModel::animationMs(Transition how)
{
    switch (how) {
    case EaseInOut:
        return PlaybackMotion::liveSlide;
    case DefaultAnimation:
        return PlaybackMotion::platformDefault;
    case NoAnimation:
        break;
    }
    return PlaybackMotion::none;
}

// The transition first, then the flag: a view bound to both must know how to
// animate before the flag moves.
void LivePlayerScreenModel::setPanel(bool on, Transition how)
{
    // Returning here keeps the transition too, so it still describes the last real change.
    if (on == m_panel)
        return;
    if (how != m_panelTransition) {
        m_panelTransition = how;
        emit panelTransitionChanged();
    }
    m_panel = on;
    emit panelChanged();
    if (on)
        revealCurrentChannel();
}

void LivePlayerScreenModel::setHud(bool on, Transition how)
{
    if (on == m_hud)
        return;
    if (how != m_hudTransition) {
        m_hudTransition = how;
        emit hudTransitionChanged();
    }
    m_hud = on;
    emit hudChanged();
}

void LivePlayerScreenModel::showHUD()
{
    // Does nothing when the display is already up; the delay below is started either way.
    setHud(true, EaseInOut);
    m_hideTask.start(hudSeconds, [this] { setHud(false, DefaultAnimation); });
}

void LivePlayerScreenModel::tapVideo()
{
    if (m_hud) {
        setHud(false, DefaultAnimation);
        m_hideTask.cancel();
    } else {
        showHUD();
    }
}

void LivePlayerScreenModel::closePanel()
{
    setPanel(false, EaseInOut);
    m_hideTask.cancel();
    setHud(false, DefaultAnimation);
}

void LivePlayerScreenModel::openChannelPanel()
{
    m_hideTask.cancel();
    setHud(false, DefaultAnimation);
    // Done here as well because setPanel() returns early, without a reveal, when the panel is
    // already open.
    syncPanelTab();
    setPanel(true, EaseInOut);
}

void LivePlayerScreenModel::handleEscape()
{
    // One layer for each press: with both up, the first hides the display, the second closes the
    // panel, the third asks to leave. The hide task may still be running; it then finds the flag
    // already off and changes nothing.
    if (m_hud)
        setHud(false, NoAnimation);
    else if (m_panel)
        setPanel(false, NoAnimation);
    else
        emit dismissRequested();
}

void LivePlayerScreenModel::end()
{
    // Otherwise an index arriving after the screen has gone would tune a channel and start
    // playback.
    m_startUpEntry.reset();
    m_hideTask.cancel();
    m_engine->stop();
}

void LivePlayerScreenModel::syncPanelTab()
{
    if (!m_channel)
        return;
    // A search text could hide the tuned channel, so it is cleared before the tab is judged.
    setQuery(QString());
    const LiveChannel &c = *m_channel;
    if (m_catId == ChannelFilter::fav) {
        if (!favorites().contains(c.streamId))
            selectTab(QStringLiteral("all"));
    } else if (m_catId == QLatin1String("radio")) {
        if (!isRadio(c))
            selectTab(QStringLiteral("all"));
    } else if (m_catId != QLatin1String("all") && m_catId != c.categoryId) {
        // With tab "7" selected and a channel of category "12" tuned, the tab becomes "12". The
        // favourites and radio tabs fall back to "all" instead, and a tab that fits the channel is
        // kept.
        selectTab(c.categoryId.isEmpty() ? QStringLiteral("all") : c.categoryId.toString());
    }
}

void LivePlayerScreenModel::revealCurrentChannel()
{
    if (!m_channel)
        return;
    syncPanelTab();
    // Sent after the tab is settled, so that currentRow already refers to the rows the view will
    // scroll.
    emit revealRequested();
}

// ---- favourites and the display's engine buttons ---------------------------

bool LivePlayerScreenModel::isFavorite() const
{
    return m_channel && favorites().contains(m_channel->streamId);
}

void LivePlayerScreenModel::updateFavorite()
{
    // The mark depends on both the tuned channel and the favourites set, so the last value told is
    // kept and only a real change is signalled.
    const bool fav = isFavorite();
    if (fav == m_lastFavorite)
        return;
    m_lastFavorite = fav;
    emit isFavoriteChanged();
}

void LivePlayerScreenModel::toggleFavorite()
{
    if (!m_channel)
        return;
    // The store is changed first and its set then handed to the catalogue. The marks here are not
    // touched directly; they follow from the catalogue's favoritesChanged.
    SessionStore::toggleFavorite(m_channel->streamId);
    if (m_app)
        m_app->catalogService()->setFavorites(SessionStore::favorites());
    showHUD();
}

void LivePlayerScreenModel::selectAudio(const QString &trackId)
{
    m_engine->selectAudio(trackId);
    showHUD();
}

void LivePlayerScreenModel::cycleAspect()
{
    m_engine->cycleAspect();
    // Like the other display actions, it calls showHUD() so that the hide delay counts from the
    // last use.
    showHUD();
}

void LivePlayerScreenModel::restartStream()
{
    m_engine->restart();
    showHUD();
}

void LivePlayerScreenModel::toggleMute()
{
    m_engine->setMuted(!m_engine->muted());
    m_engine->applyMute();
    showHUD();
}

void LivePlayerScreenModel::leave()
{
    emit dismissRequested();
}

QVariantMap LivePlayerScreenModel::channelValue() const
{
    if (!m_channel)
        return {};
    return {
        {QStringLiteral("streamId"), m_channel->streamId.toString()},
        {QStringLiteral("name"), m_channel->name.toString()},
        {QStringLiteral("num"), m_channel->num.toString()},
        {QStringLiteral("streamIcon"), m_channel->streamIcon.toString()},
    };
}
