#include "moviedetailviewmodel.h"

#include "appmodel.h"
#include "navigationmodel.h"
#include "playrequests.h"
#include "sessionstore.h"
#include "xtreamdetails.h"

#include <QPointer>

#include <cmath>

MovieDetailViewModel::MovieDetailViewModel(QObject *parent)
    : QObject(parent)
{
    // Every save of the resume map, whichever item it was for.
    connect(SessionStoreNotifier::instance(), &SessionStoreNotifier::progressChanged, this,
            &MovieDetailViewModel::refreshSavedAt);
    // Signing in or out decides whether any button can be built.
    connect(AppModel::instance(), &AppModel::sessionChanged, this, &MovieDetailViewModel::refreshSavedAt);
}

void MovieDetailViewModel::setDestination(const QVariant &value)
{
    m_destination = value;
    const Destination destination = Destination::from(value);
    m_item = destination.movie() ? *destination.movie() : VodItem{};
    emit destinationChanged();
    emit textsChanged();
    refreshSavedAt();
}

QString MovieDetailViewModel::title() const
{
    return m_info.name.isEmpty() ? m_item.name.toString() : m_info.name;
}

QString MovieDetailViewModel::plotText() const
{
    return m_info.plot.isEmpty() ? m_item.plot.toString() : m_info.plot;
}

QString MovieDetailViewModel::posterURL() const
{
    return m_info.cover.isEmpty() ? m_item.streamIcon.toString() : m_info.cover;
}

QString MovieDetailViewModel::backdropURL() const
{
    return m_info.backdrop.isEmpty() ? posterURL() : m_info.backdrop;
}

QStringList MovieDetailViewModel::facts() const
{
    // Only the loaded detail: none of these falls back to the catalogue item.
    QStringList out;
    if (!m_info.year.isEmpty())
        out << m_info.year;
    if (!m_info.rating.isEmpty())
        out << QStringLiteral("\u2605 ") + m_info.rating;
    if (!m_info.duration.isEmpty())
        out << m_info.duration;
    if (!m_info.genre.isEmpty())
        out << m_info.genre;
    return out;
}

QString MovieDetailViewModel::savedAtText() const
{
    return SessionStore::formatDuration(m_savedAt);
}

MovieDetailViewModel::Offer MovieDetailViewModel::offer() const
{
    if (!m_resume)
        return Offer::None;
    return SessionStore::isResumePosition(m_savedAt) ? Offer::Resume : Offer::Play;
}

QString MovieDetailViewModel::buttonRowKey() const
{
    return QStringLiteral("play-") + m_item.streamId + u'-' + QString::number(qint64(std::trunc(m_savedAt)));
}

QVariant MovieDetailViewModel::playRequest() const
{
    return m_openPlay ? QVariant::fromValue(*m_openPlay) : QVariant();
}

void MovieDetailViewModel::appeared()
{
    noteOpened();
    load();
}

void MovieDetailViewModel::disappeared()
{
    ++m_loadGeneration;
}

void MovieDetailViewModel::noteOpened()
{
    SessionStore::addHistory(QStringLiteral("vod"), m_item.streamId, m_item.name, m_item.streamIcon);
    refreshSavedAt();
}

void MovieDetailViewModel::refreshSavedAt()
{
    const double p = SessionStore::progress(QStringLiteral("vod"), m_item.streamId);
    // Not-a-number fails the comparison and counts as nothing saved.
    m_savedAt = SessionStore::isResumePosition(p) ? p : 0;
    AppModel *app = AppModel::instance();
    m_resume = playRequestForMovie(app->session(), m_item, false);
    m_startOver = SessionStore::isResumePosition(m_savedAt) && m_resume ? playRequestForMovie(app->session(), m_item, true) : std::nullopt;
    emit offerChanged();
}

void MovieDetailViewModel::setLoading(bool on)
{
    if (m_loading == on)
        return;
    m_loading = on;
    emit loadingChanged();
}

QCoro::Task<> MovieDetailViewModel::load()
{
    const quint64 generation = ++m_loadGeneration;
    setLoading(true);
    AppModel *app = AppModel::instance();
    if (!app->session()) {
        setLoading(false);
        co_return;
    }
    QPointer<MovieDetailViewModel> self(this);
    auto outcome = co_await XtreamAPI::vodInfo(*app->session(), m_item.streamId, app->isDemo());
    // Gone, or left the screen while the answer was on its way.
    if (!self || generation != m_loadGeneration)
        co_return;
    if (outcome) {
        m_info = std::move(outcome).value();
        emit textsChanged();
    }
    refreshSavedAt();
    setLoading(false);
}

void MovieDetailViewModel::setOpenPlay(std::optional<PlayRequest> request)
{
    m_openPlay = std::move(request);
    emit playRequestChanged();
}

void MovieDetailViewModel::play()
{
    if (m_resume)
        setOpenPlay(m_resume);
}

void MovieDetailViewModel::playFromStart()
{
    if (m_startOver)
        setOpenPlay(m_startOver);
}

void MovieDetailViewModel::closePlayer()
{
    setOpenPlay(std::nullopt);
}
