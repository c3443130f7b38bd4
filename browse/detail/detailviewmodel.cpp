/*
 * Keeps a catalogue item and the detail loaded for it, and gives a detail screen texts that prefer
 * the loaded value and fall back to the item's. The destination has to be set before appeared(),
 * which writes the history entry from the item and then starts the subclass's load. Saved-progress
 * and account changes reach the subclass through refreshProgress() and accountChanged().
 */
#include "detailviewmodel.h"

#include "navigationmodel.h"
#include "sessionstore.h"

DetailViewModel::DetailViewModel(QObject *parent)
    : QObject(parent)
{
    // Every save of the resume map, whichever item it was for.
    connect(SessionStoreNotifier::instance(), &SessionStoreNotifier::progressChanged, this,
            [this] { refreshProgress(); });
}

void DetailViewModel::setAppModel(AppModel *app)
{
    if (m_app == app)
        return;
    // Without this, the previous service would go on calling accountChanged() here after the
    // switch.
    if (m_app)
        disconnect(m_app->sessionService(), nullptr, this, nullptr);
    m_app = app;
    if (app)
        connect(app->sessionService(), &SessionService::sessionChanged, this, [this] { accountChanged(); });
    emit appModelChanged();
    accountChanged();
}

const std::optional<XtreamSession> &DetailViewModel::session() const
{
    // The function returns a reference, so the empty case needs an object that outlives the call.
    static const std::optional<XtreamSession> none;
    return m_app ? m_app->sessionService()->session() : none;
}

void DetailViewModel::setDestination(const QVariant &value)
{
    m_destination = value;
    m_item = takeItem(Destination::from(value));
    emit destinationChanged();
    emit textsChanged();
    refreshProgress();
}

QString DetailViewModel::title() const
{
    return m_info.name.isEmpty() ? m_item.name : m_info.name;
}

QString DetailViewModel::plotText() const
{
    return m_info.plot.isEmpty() ? m_item.plot : m_info.plot;
}

QString DetailViewModel::ratingFact(const QString &rating)
{
    return QStringLiteral("\u2605 ") + rating;
}

QString DetailViewModel::cover() const
{
    return m_info.cover.isEmpty() ? m_item.cover : m_info.cover;
}

QVariant DetailViewModel::playRequest() const
{
    return m_openPlay ? QVariant::fromValue(*m_openPlay) : QVariant();
}

void DetailViewModel::appeared()
{
    SessionStore::addHistory(m_item.kind, m_item.id, m_item.name, m_item.cover);
    refreshProgress();
    // The task is not awaited: a QCoro task starts at once and runs on by itself.
    load();
}

void DetailViewModel::disappeared()
{
    // A load begun as number 3 finds 4 after its wait and returns before applying its answer.
    ++m_loadGeneration;
}

void DetailViewModel::closePlayer()
{
    setOpenPlay(std::nullopt);
}

void DetailViewModel::setInfo(MediaInfo info)
{
    m_info = std::move(info);
    emit textsChanged();
}

void DetailViewModel::setOpenPlay(std::optional<PlayRequest> request)
{
    m_openPlay = std::move(request);
    emit playRequestChanged();
}

void DetailViewModel::setLoading(bool on)
{
    if (m_loading == on)
        return;
    m_loading = on;
    emit loadingChanged();
}
