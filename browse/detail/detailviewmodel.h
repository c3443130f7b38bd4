#pragma once

#include "appmodel.h"
#include "models.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Destination;

// What the movie and series detail screens share: the catalogue item a screen
// was opened with and the detail loaded for it, the watch-history entry of each
// appearance, the detail load (its answer dropped once the screen left or a
// newer load started) and the request of the player lying over the screen.
// Saved positions are read again on every save of the resume map and on every
// change of the account. Main thread only.
class DetailViewModel : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    // The application state (the account the detail is asked with): the screen's
    // QML passes the app's one, a test its own.
    Q_PROPERTY(AppModel *appModel READ appModel WRITE setAppModel NOTIFY appModelChanged REQUIRED)
    // The screen's `destination`: a Destination holding the catalogue item.
    Q_PROPERTY(QVariant destination READ destination WRITE setDestination NOTIFY destinationChanged)
    // The item's own name (navigation title and history entry).
    Q_PROPERTY(QString itemName READ itemName NOTIFY destinationChanged)
    // The loaded name and plot, else the catalogue item's.
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString plotText READ plotText NOTIFY textsChanged)
    // The loaded detail's facts under the title, left to right (each screen's own choice).
    Q_PROPERTY(QStringList facts READ facts NOTIFY textsChanged)
    // A detail load runs (the busy overlay shows).
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The player lies over the screen while this holds a PlayRequest.
    Q_PROPERTY(bool playerOpen READ playerOpen NOTIFY playRequestChanged)
    Q_PROPERTY(QVariant playRequest READ playRequest NOTIFY playRequestChanged)

public:
    [[nodiscard]] AppModel *appModel() const { return m_app; }
    void setAppModel(AppModel *app);
    [[nodiscard]] QVariant destination() const { return m_destination; }
    void setDestination(const QVariant &value);
    [[nodiscard]] const MediaInfo &info() const { return m_info; }
    [[nodiscard]] QString itemName() const { return m_item.name; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString plotText() const;
    [[nodiscard]] virtual QStringList facts() const = 0;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool playerOpen() const { return m_openPlay.has_value(); }
    [[nodiscard]] QVariant playRequest() const;
    [[nodiscard]] const std::optional<PlayRequest> &openPlay() const { return m_openPlay; }

    // The screen came on screen: history entry, saved positions, detail load.
    Q_INVOKABLE void appeared();
    // The screen went away: a load still running assigns nothing.
    Q_INVOKABLE void disappeared();
    // The player's close action.
    Q_INVOKABLE void closePlayer();

    // The awaitable detail load that appeared() starts.
    virtual QCoro::Task<> load() = 0;

signals:
    void appModelChanged();
    void destinationChanged();
    void textsChanged();
    void loadingChanged();
    void playRequestChanged();

protected:
    // What the catalogue item gives the screen, before and without its detail;
    // `kind` is its watch-history kind.
    struct CatalogueItem
    {
        QString kind;
        QString id;
        QString name;
        QString plot;
        QString cover;
    };

    explicit DetailViewModel(QObject *parent);

    // Takes the item out of a new destination.
    virtual CatalogueItem takeItem(const Destination &destination) = 0;
    // Reads the saved positions again, with what depends on them.
    virtual void refreshProgress() = 0;
    // The account changed: without one nothing can be played.
    virtual void accountChanged() { refreshProgress(); }

    // The signed-in account; none before sign-in and without application state.
    [[nodiscard]] const std::optional<XtreamSession> &session() const;
    // A rating as the facts show it: after "★ ".
    [[nodiscard]] static QString ratingFact(const QString &rating);
    // The loaded cover, else the catalogue item's.
    [[nodiscard]] QString cover() const;
    void setInfo(MediaInfo info);
    void setOpenPlay(std::optional<PlayRequest> request);

    // One detail load: `fetch(session, demo)` asks for the detail and
    // `apply(outcome)` takes its answer in, unless the screen left or another
    // load started meanwhile. Without an account nothing is asked.
    template <typename Fetch, typename Apply>
    QCoro::Task<> runLoad(Fetch fetch, Apply apply);

private:
    void setLoading(bool on);

    QPointer<AppModel> m_app;
    QVariant m_destination;
    CatalogueItem m_item;
    MediaInfo m_info;
    bool m_loading = true;
    std::optional<PlayRequest> m_openPlay;
    quint64 m_loadGeneration = 0;
};

template <typename Fetch, typename Apply>
QCoro::Task<> DetailViewModel::runLoad(Fetch fetch, Apply apply)
{
    const quint64 generation = ++m_loadGeneration;
    setLoading(true);
    if (!session()) {
        setLoading(false);
        co_return;
    }
    QPointer<DetailViewModel> self(this);
    auto outcome = co_await fetch(*session(), m_app->sessionService()->isDemo());
    // Gone, or left the screen while the answer was on its way.
    if (!self || generation != m_loadGeneration)
        co_return;
    apply(std::move(outcome));
    setLoading(false);
}
