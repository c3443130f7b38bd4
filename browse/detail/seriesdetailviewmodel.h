#pragma once

#include "models.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// True when season key a's whole-number value is below b's; a key that is not
// entirely a decimal whole number (sign allowed, 64-bit range) counts as 0.
[[nodiscard]] bool seasonKeyLess(const QString &a, const QString &b);
// The keys in that order; keys of equal value keep their given order.
[[nodiscard]] QStringList sortedSeasonKeys(QStringList keys);

// The episode rows of the chosen season, in the order of the load's answer.
class EpisodeListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { EpisodeIdRole = Qt::UserRole + 1, RowTextRole, SavedTextRole };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setEpisodes(QList<Episode> episodes);
    // The saved positions changed: every row's time is read again.
    void refreshSaved();
    [[nodiscard]] const QList<Episode> &episodes() const { return m_episodes; }

private:
    QList<Episode> m_episodes;
};

// State and actions of the series detail screen: the series it was opened with,
// its loaded detail and seasons, the chosen season, the episode that resumes,
// and the request the player lying over the screen plays. Main thread only.
class SeriesDetailViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The screen's `destination`: a Destination holding the SeriesItem.
    Q_PROPERTY(QVariant destination READ destination WRITE setDestination NOTIFY destinationChanged)
    Q_PROPERTY(QString itemName READ itemName NOTIFY destinationChanged)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString plotText READ plotText NOTIFY textsChanged)
    Q_PROPERTY(QString coverURL READ coverURL NOTIFY textsChanged)
    // The loaded rating; empty when none (no fallback to the catalogue's).
    Q_PROPERTY(QString rating READ rating NOTIFY textsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // Season keys in season order; empty when nothing was loaded.
    Q_PROPERTY(QStringList seasonKeys READ seasonKeys NOTIFY seasonsChanged)
    Q_PROPERTY(QString season READ season WRITE setSeason NOTIFY seasonChanged)
    Q_PROPERTY(EpisodeListModel *episodes READ episodes CONSTANT)
    // The resume button: shown while hasResume; its "S1E3" part and saved time.
    Q_PROPERTY(bool hasResume READ hasResume NOTIFY resumeChanged)
    Q_PROPERTY(QString resumeEpisodeText READ resumeEpisodeText NOTIFY resumeChanged)
    Q_PROPERTY(QString resumeTimeText READ resumeTimeText NOTIFY resumeChanged)
    Q_PROPERTY(bool playerOpen READ playerOpen NOTIFY playRequestChanged)
    Q_PROPERTY(QVariant playRequest READ playRequest NOTIFY playRequestChanged)

public:
    explicit SeriesDetailViewModel(QObject *parent = nullptr);

    [[nodiscard]] QVariant destination() const { return m_destination; }
    void setDestination(const QVariant &value);
    [[nodiscard]] const SeriesItem &item() const { return m_item; }
    [[nodiscard]] QString itemName() const { return m_item.name; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString plotText() const;
    [[nodiscard]] QString coverURL() const;
    [[nodiscard]] QString rating() const { return m_info.rating; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QStringList seasonKeys() const { return m_seasonKeys; }
    [[nodiscard]] QString season() const { return m_season; }
    void setSeason(const QString &key);
    [[nodiscard]] EpisodeListModel *episodes() { return &m_episodes; }
    [[nodiscard]] std::optional<Episode> resumeEpisode() const { return m_resumeEpisode; }
    [[nodiscard]] bool hasResume() const { return m_resumeRequest.has_value(); }
    [[nodiscard]] QString resumeEpisodeText() const;
    [[nodiscard]] QString resumeTimeText() const;
    [[nodiscard]] bool playerOpen() const { return m_openPlay.has_value(); }
    [[nodiscard]] QVariant playRequest() const;
    [[nodiscard]] const std::optional<PlayRequest> &openPlay() const { return m_openPlay; }

    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared();
    // An episode row of the listed season.
    Q_INVOKABLE void playEpisode(int row);
    Q_INVOKABLE void playResume();
    Q_INVOKABLE void closePlayer();

    QCoro::Task<> load();

signals:
    void destinationChanged();
    void textsChanged();
    void loadingChanged();
    void seasonsChanged();
    void seasonChanged();
    void resumeChanged();
    void playRequestChanged();

private:
    // What shows saved positions is read again (the resume button, the row times).
    void refreshProgress();
    void fillEpisodes();
    void setLoading(bool on);
    void setOpenPlay(std::optional<PlayRequest> request);

    QVariant m_destination;
    SeriesItem m_item;
    MediaInfo m_info;
    QMap<QString, QList<Episode>> m_seasons;
    QStringList m_seasonKeys;
    QString m_season = QStringLiteral("1");
    bool m_loading = true;
    EpisodeListModel m_episodes;
    std::optional<Episode> m_resumeEpisode;
    std::optional<PlayRequest> m_resumeRequest;
    std::optional<PlayRequest> m_openPlay;
    quint64 m_loadGeneration = 0;
};
