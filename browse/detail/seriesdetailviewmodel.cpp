/*
 * Shows a series as seasons and episode rows and finds the episode to resume. A successful load
 * passes through takeSeasons(), which stores the seasons, sorts their keys, selects the first and
 * fills the row model. The row model holds the selected season's episodes only, while the resume
 * search walks all loaded seasons. Saved positions are not kept in the rows but read from
 * SessionStore when a view asks, so refreshProgress() has to announce the change to the model.
 */
#include "seriesdetailviewmodel.h"

#include "navigationmodel.h"
#include "playrequests.h"
#include "sessionstore.h"
#include "wholenumber.h"
#include "xtreamdetails.h"

#include <algorithm>

namespace {

// A key that does not read as a whole number counts as 0 and so sorts before season 1.
qint64 seasonValue(const QString &key)
{
    return readWholeNumber(key).value_or(0);
}

// The loaded progress map is keyed by kind and id together: episode id 7 is found under "ep:7".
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
    // Compares by number, so "10", "2", "1" becomes "1", "2", "10"; keys of equal value keep their
    // incoming order.
    std::stable_sort(keys.begin(), keys.end(), seasonKeyLess);
    return keys;
}

// ---- episode rows ---------------------------------------------------------------

int EpisodeListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent has none.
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
        // Read from the store on each request, so a view shows a new position only after
        // refreshSaved() has told it to ask again.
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
    // An empty list has no valid first and last index to report. Naming the one role spares views
    // from reading the other texts again.
    if (!m_episodes.isEmpty())
        emit dataChanged(index(0), index(int(m_episodes.size()) - 1), {SavedTextRole});
}

// ---- the screen -----------------------------------------------------------------

SeriesDetailViewModel::SeriesDetailViewModel(QObject *parent)
    : DetailViewModel(parent)
{
}

DetailViewModel::CatalogueItem SeriesDetailViewModel::takeItem(const Destination &destination)
{
    m_item = destination.series() ? *destination.series() : SeriesItem{};
    return {QStringLiteral("series"), m_item.seriesId, m_item.name, m_item.plot, m_item.cover};
}

QStringList SeriesDetailViewModel::facts() const
{
    return rating().isEmpty() ? QStringList() : QStringList{ratingFact(rating())};
}

void SeriesDetailViewModel::accountChanged()
{
    // The loaded seasons are kept while the account is gone, so the rows can be filled again
    // without another load.
    fillEpisodes();
    refreshProgress();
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
    // Without an account no rows are shown; a season key that is not loaded gives an empty list as
    // well.
    if (!session())
        m_episodes.setEpisodes({});
    else
        m_episodes.setEpisodes(m_seasons.value(m_season));
}

QString SeriesDetailViewModel::resumeEpisodeText() const
{
    if (!m_resumeEpisode)
        return {};
    // Numbers are not padded: season 2, episode 5 reads "S2E5".
    return u'S' + m_resumeEpisode->season + u'E' + QString::number(m_resumeEpisode->episodeNum);
}

QString SeriesDetailViewModel::resumeTimeText() const
{
    if (!m_resumeEpisode)
        return {};
    return SessionStore::formatDuration(SessionStore::progress(QStringLiteral("ep"), m_resumeEpisode->id));
}

void SeriesDetailViewModel::refreshProgress()
{
    // The last started episode in season order, then list order; when it was
    // watched plays no part.
    const SessionStore::ProgressMap saved = SessionStore::loadProgressMap();
    m_resumeEpisode.reset();
    for (const QString &key : std::as_const(m_seasonKeys)) {
        for (const Episode &e : m_seasons.value(key)) {
            // No break on a match, so a later one overwrites it: with positions in S1E3 and S2E1,
            // S2E1 remains.
            if (SessionStore::isResumePosition(saved.value(progressKey(e), 0.0)))
                m_resumeEpisode = e;
        }
    }
    // Built here so that playResume() uses the same episode the resume texts name.
    m_resumeRequest =
        m_resumeEpisode ? playRequestForEpisode(session(), *m_resumeEpisode, m_item.name, false) : std::nullopt;
    emit resumeChanged();
    m_episodes.refreshSaved();
}

QCoro::Task<> SeriesDetailViewModel::load()
{
    return runLoad(
        [id = QString(m_item.seriesId)](XtreamSession account, bool demo) {
            return XtreamAPI::seriesInfo(std::move(account), id, demo);
        },
        [this](Outcome<XtreamAPI::SeriesInfo> outcome) {
            // A failed answer leaves the seasons, the selection and the rows as they were.
            if (outcome)
                takeSeasons(std::move(outcome).value());
        });
}

void SeriesDetailViewModel::takeSeasons(XtreamAPI::SeriesInfo answer)
{
    m_seasons = std::move(answer.seasons);
    m_seasonKeys = sortedSeasonKeys(m_seasons.keys());
    setInfo(std::move(answer.info));
    emit seasonsChanged();
    // Every successful load starts again at the first season.
    const QString first = m_seasonKeys.isEmpty() ? QStringLiteral("1") : m_seasonKeys.first();
    // setSeason() would return early on an unchanged key, but the rows must be refilled from the
    // new answer even then, so the fill below runs in both cases.
    if (m_season != first) {
        m_season = first;
        emit seasonChanged();
    }
    fillEpisodes();
    refreshProgress();
}

void SeriesDetailViewModel::playEpisode(int row)
{
    const QList<Episode> &list = m_episodes.episodes();
    // Rows count within the selected season; one outside the list, such as after the rows were
    // emptied, opens nothing.
    if (row < 0 || row >= list.size())
        return;
    if (auto request = playRequestForEpisode(session(), list.at(row), m_item.name, false))
        setOpenPlay(std::move(request));
}

void SeriesDetailViewModel::playResume()
{
    if (m_resumeRequest)
        setOpenPlay(m_resumeRequest);
}
