/*
 * Turns a movie's saved position into the buttons a detail screen offers and the play requests
 * behind them. refreshProgress() computes position and requests together, so offer(), the button
 * row key and the play methods read one consistent state. It runs on a new destination, on
 * appearing, on progress or account changes and after a load.
 */
#include "moviedetailviewmodel.h"

#include "navigationmodel.h"
#include "playrequests.h"
#include "sessionstore.h"
#include "xtreamdetails.h"

#include <cmath>

MovieDetailViewModel::MovieDetailViewModel(QObject *parent)
    : DetailViewModel(parent)
{
}

DetailViewModel::CatalogueItem MovieDetailViewModel::takeItem(const Destination &destination)
{
    // A destination without a movie gives an empty item, so nothing of the previous movie stays.
    m_item = destination.movie() ? *destination.movie() : VodItem{};
    return {QStringLiteral("vod"), m_item.streamId, m_item.name, m_item.plot, m_item.streamIcon};
}

QString MovieDetailViewModel::backdropURL() const
{
    return info().backdrop.isEmpty() ? posterURL() : info().backdrop;
}

QStringList MovieDetailViewModel::facts() const
{
    // Only the loaded detail: none of these falls back to the catalogue item.
    const MediaInfo &detail = info();
    QStringList out;
    if (!detail.year.isEmpty())
        out << detail.year;
    if (!detail.rating.isEmpty())
        out << ratingFact(detail.rating);
    if (!detail.duration.isEmpty())
        out << detail.duration;
    if (!detail.genre.isEmpty())
        out << detail.genre;
    return out;
}

QString MovieDetailViewModel::savedAtText() const
{
    return SessionStore::formatDuration(m_savedAt);
}

MovieDetailViewModel::Offer MovieDetailViewModel::offer() const
{
    // Without a request there is nothing to press, even if a position is saved.
    if (!m_resume)
        return Offer::None;
    return SessionStore::isResumePosition(m_savedAt) ? Offer::Resume : Offer::Play;
}

QString MovieDetailViewModel::buttonRowKey() const
{
    // Fractions are cut off: stream id 12 saved at 75.9 gives "play-12-75", and a move within the
    // same second keeps the key.
    return QStringLiteral("play-") + m_item.streamId + u'-' + QString::number(qint64(std::trunc(m_savedAt)));
}

void MovieDetailViewModel::refreshProgress()
{
    const double p = SessionStore::progress(QStringLiteral("vod"), m_item.streamId);
    // Not-a-number fails the comparison and counts as nothing saved.
    m_savedAt = SessionStore::isResumePosition(p) ? p : 0;
    m_resume = playRequestForMovie(session(), m_item, false);
    m_startOver = SessionStore::isResumePosition(m_savedAt) && m_resume ? playRequestForMovie(session(), m_item, true) : std::nullopt;
    emit offerChanged();
}

QCoro::Task<> MovieDetailViewModel::load()
{
    // The id is copied for the request; the second lambda may use a bare this because runLoad()
    // calls it only while the object still exists.
    return runLoad(
        [id = QString(m_item.streamId)](XtreamSession account, bool demo) {
            return XtreamAPI::vodInfo(std::move(account), id, demo);
        },
        [this](Outcome<MediaInfo> outcome) {
            if (outcome)
                setInfo(std::move(outcome).value());
            // Runs after a failed answer too, since the offer rests on the catalogue item and not
            // on the detail.
            refreshProgress();
        });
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
