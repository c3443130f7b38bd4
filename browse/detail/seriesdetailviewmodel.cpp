#include "seriesdetailviewmodel.h"

#include "appmodel.h"
#include "navigationmodel.h"
#include "playrequests.h"
#include "sessionstore.h"
#include "wholenumber.h"
#include "xtreamdetails.h"

#include <QPointer>

#include <algorithm>

namespace {

qint64 seasonValue(const QString &key)
{
    return readWholeNumber(key).value_or(0);
}

QString progressKey(const Episode &episode)
{
    return QStringLiteral("ep:") + episode.id;
}

} // namespace

bool seasonKeyLess(const QString &a, const QString &b)
{
    return seasonValue(a) < seasonValue(b);
}

QStringList sortedSeasonKeys(QStringList keys)
{
    std::stable_sort(keys.begin(), keys.end(), seasonKeyLess);
    return keys;
}

// ---- episode rows ---------------------------------------------------------------

int EpisodeListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_episodes.size());
}

QVariant EpisodeListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Episode &e = m_episodes.at(index.row());
    switch (role) {
    case EpisodeIdRole:
        return e.id;
    case RowTextRole:
        return QString::number(e.episodeNum) + QStringLiteral(". ") + e.title;
    case SavedTextRole: {
        const double saved = SessionStore::progress(QStringLiteral("ep"), e.id);
        return SessionStore::isResumePosition(saved) ? SessionStore::formatDuration(saved) : QString();
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> EpisodeListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{
        {EpisodeIdRole, "episodeId"},
        {RowTextRole, "rowText"},
        {SavedTextRole, "savedText"},
    };
    return names;
}

void EpisodeListModel::setEpisodes(QList<Episode> episodes)
{
    beginResetModel();
    m_episodes = std::move(episodes);
    endResetModel();
}

void EpisodeListModel::refreshSaved()
{
    if (!m_episodes.isEmpty())
        emit dataChanged(index(0), index(int(m_episodes.size()) - 1), {SavedTextRole});
}

// ---- the screen -----------------------------------------------------------------

SeriesDetailViewModel::SeriesDetailViewModel(QObject *parent)
    : QObject(parent)
{
    connect(SessionStoreNotifier::instance(), &SessionStoreNotifier::progressChanged, this,
            &SeriesDetailViewModel::refreshProgress);
    // Without an account no row and no resume button can be built.
    connect(AppModel::instance(), &AppModel::sessionChanged, this, [this] {
        fillEpisodes();
        refreshProgress();
    });
}

void SeriesDetailViewModel::setDestination(const QVariant &value)
{
    m_destination = value;
    const Destination destination = Destination::from(value);
    m_item = destination.series() ? *destination.series() : SeriesItem{};
    emit destinationChanged();
    emit textsChanged();
    refreshProgress();
}

QString SeriesDetailViewModel::title() const
{
    return m_info.name.isEmpty() ? m_item.name.toString() : m_info.name;
}

QString SeriesDetailViewModel::plotText() const
{
    return m_info.plot.isEmpty() ? m_item.plot.toString() : m_info.plot;
}

QString SeriesDetailViewModel::coverURL() const
{
    return m_info.cover.isEmpty() ? m_item.cover.toString() : m_info.cover;
}

void SeriesDetailViewModel::setSeason(const QString &key)
{
    if (m_season == key)
        return;
    m_season = key;
    emit seasonChanged();
    fillEpisodes();
}

void SeriesDetailViewModel::fillEpisodes()
{
    if (!AppModel::instance()->session())
        m_episodes.setEpisodes({});
    else
        m_episodes.setEpisodes(m_seasons.value(m_season));
}

QString SeriesDetailViewModel::resumeEpisodeText() const
{
    if (!m_resumeEpisode)
        return {};
    return u'S' + m_resumeEpisode->season + u'E' + QString::number(m_resumeEpisode->episodeNum);
}

QString SeriesDetailViewModel::resumeTimeText() const
{
    if (!m_resumeEpisode)
        return {};
    return SessionStore::formatDuration(SessionStore::progress(QStringLiteral("ep"), m_resumeEpisode->id));
}

QVariant SeriesDetailViewModel::playRequest() const
{
    return m_openPlay ? QVariant::fromValue(*m_openPlay) : QVariant();
}

void SeriesDetailViewModel::refreshProgress()
{
    // The last started episode in season order, then list order; when it was
    // watched plays no part.
    const SessionStore::ProgressMap saved = SessionStore::loadProgressMap();
    m_resumeEpisode.reset();
    for (const QString &key : std::as_const(m_seasonKeys)) {
        for (const Episode &e : m_seasons.value(key)) {
            if (SessionStore::isResumePosition(saved.value(progressKey(e), 0.0)))
                m_resumeEpisode = e;
        }
    }
    m_resumeRequest = m_resumeEpisode
        ? playRequestForEpisode(AppModel::instance()->session(), *m_resumeEpisode, m_item.name, false)
        : std::nullopt;
    emit resumeChanged();
    m_episodes.refreshSaved();
}

void SeriesDetailViewModel::appeared()
{
    SessionStore::addHistory(QStringLiteral("series"), m_item.seriesId, m_item.name, m_item.cover);
    refreshProgress();
    load();
}

void SeriesDetailViewModel::disappeared()
{
    ++m_loadGeneration;
}

void SeriesDetailViewModel::setLoading(bool on)
{
    if (m_loading == on)
        return;
    m_loading = on;
    emit loadingChanged();
}

QCoro::Task<> SeriesDetailViewModel::load()
{
    const quint64 generation = ++m_loadGeneration;
    setLoading(true);
    AppModel *app = AppModel::instance();
    if (!app->session()) {
        setLoading(false);
        co_return;
    }
    QPointer<SeriesDetailViewModel> self(this);
    auto outcome = co_await XtreamAPI::seriesInfo(*app->session(), m_item.seriesId, app->isDemo());
    if (!self || generation != m_loadGeneration)
        co_return;
    if (!outcome) {
        setLoading(false);
        co_return;
    }
    XtreamAPI::SeriesInfo answer = std::move(outcome).value();
    m_info = answer.info;
    m_seasons = std::move(answer.seasons);
    m_seasonKeys = sortedSeasonKeys(m_seasons.keys());
    emit textsChanged();
    emit seasonsChanged();
    // Every successful load starts again at the first season.
    const QString first = m_seasonKeys.isEmpty() ? QStringLiteral("1") : m_seasonKeys.first();
    if (m_season != first) {
        m_season = first;
        emit seasonChanged();
    }
    fillEpisodes();
    refreshProgress();
    setLoading(false);
}

void SeriesDetailViewModel::setOpenPlay(std::optional<PlayRequest> request)
{
    m_openPlay = std::move(request);
    emit playRequestChanged();
}

void SeriesDetailViewModel::playEpisode(int row)
{
    const QList<Episode> &list = m_episodes.episodes();
    if (row < 0 || row >= list.size())
        return;
    if (auto request = playRequestForEpisode(AppModel::instance()->session(), list.at(row), m_item.name, false))
        setOpenPlay(std::move(request));
}

void SeriesDetailViewModel::playResume()
{
    if (m_resumeRequest)
        setOpenPlay(m_resumeRequest);
}

void SeriesDetailViewModel::closePlayer()
{
    setOpenPlay(std::nullopt);
}
