#pragma once

#include "models.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// State and actions of the movie detail screen: the movie it was opened with,
// its loaded detail, the resume offer (see isResumePosition, kept current on every save
// of the resume map) and the request the player lying over the screen plays.
// Main thread only.
class MovieDetailViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The screen's `destination`: a Destination holding the VodItem.
    Q_PROPERTY(QVariant destination READ destination WRITE setDestination NOTIFY destinationChanged)
    // The movie's own name (navigation title and history entry).
    Q_PROPERTY(QString itemName READ itemName NOTIFY destinationChanged)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString plotText READ plotText NOTIFY textsChanged)
    Q_PROPERTY(QString posterURL READ posterURL NOTIFY textsChanged)
    Q_PROPERTY(QString backdropURL READ backdropURL NOTIFY textsChanged)
    // Year, "★ " and rating, duration, genre: those that are not empty, in that order.
    Q_PROPERTY(QStringList facts READ facts NOTIFY textsChanged)
    // A detail load runs (the busy overlay shows).
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The saved position when it counts for resuming, else 0.
    Q_PROPERTY(double savedAt READ savedAt NOTIFY offerChanged)
    // savedAt as "m:ss" / "h:mm:ss".
    Q_PROPERTY(QString savedAtText READ savedAtText NOTIFY offerChanged)
    // The buttons: Resume (resume and start over), Play (one button) or None.
    Q_PROPERTY(Offer offer READ offer NOTIFY offerChanged)
    Q_PROPERTY(bool canStartOver READ canStartOver NOTIFY offerChanged)
    // Changes whenever the saved position does, so the button row is rebuilt.
    Q_PROPERTY(QString buttonRowKey READ buttonRowKey NOTIFY offerChanged)
    // The player lies over the screen while this holds a PlayRequest.
    Q_PROPERTY(bool playerOpen READ playerOpen NOTIFY playRequestChanged)
    Q_PROPERTY(QVariant playRequest READ playRequest NOTIFY playRequestChanged)

public:
    enum class Offer { None, Play, Resume };
    Q_ENUM(Offer)

    explicit MovieDetailViewModel(QObject *parent = nullptr);

    [[nodiscard]] QVariant destination() const { return m_destination; }
    void setDestination(const QVariant &value);
    [[nodiscard]] const VodItem &item() const { return m_item; }
    [[nodiscard]] const MediaInfo &info() const { return m_info; }
    [[nodiscard]] QString itemName() const { return m_item.name; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString plotText() const;
    [[nodiscard]] QString posterURL() const;
    [[nodiscard]] QString backdropURL() const;
    [[nodiscard]] QStringList facts() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] double savedAt() const { return m_savedAt; }
    [[nodiscard]] QString savedAtText() const;
    [[nodiscard]] Offer offer() const;
    [[nodiscard]] bool canStartOver() const { return m_startOver.has_value(); }
    [[nodiscard]] QString buttonRowKey() const;
    [[nodiscard]] bool playerOpen() const { return m_openPlay.has_value(); }
    [[nodiscard]] QVariant playRequest() const;
    [[nodiscard]] const std::optional<PlayRequest> &openPlay() const { return m_openPlay; }

    // The screen came on screen: history entry, saved position, detail load.
    Q_INVOKABLE void appeared();
    // The screen went away: a load still running assigns nothing.
    Q_INVOKABLE void disappeared();
    // The buttons: resume (or play) at the offered position, and start over at 0.
    Q_INVOKABLE void play();
    Q_INVOKABLE void playFromStart();
    // The player's close action.
    Q_INVOKABLE void closePlayer();

    // Awaitable detail load (what appeared() starts).
    QCoro::Task<> load();

signals:
    void destinationChanged();
    void textsChanged();
    void loadingChanged();
    void offerChanged();
    void playRequestChanged();

private:
    void noteOpened();
    void refreshSavedAt();
    void setLoading(bool on);
    void setOpenPlay(std::optional<PlayRequest> request);

    QVariant m_destination;
    VodItem m_item;
    MediaInfo m_info;
    bool m_loading = true;
    double m_savedAt = 0;
    // The buttons' requests, built whenever the offer is recomputed.
    std::optional<PlayRequest> m_resume;
    std::optional<PlayRequest> m_startOver;
    std::optional<PlayRequest> m_openPlay;
    quint64 m_loadGeneration = 0;
};
