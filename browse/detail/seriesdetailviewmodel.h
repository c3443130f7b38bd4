#pragma once

#include "detailviewmodel.h"
#include "models.h"
#include "xtreamrecords.h"

#include <QAbstractListModel>
#include <QMap>
#include <QStringList>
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

// The series detail screen: the loaded seasons, the chosen season's episodes,
// the episode that resumes and the episode requests. Main thread only.
class SeriesDetailViewModel : public DetailViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString coverURL READ coverURL NOTIFY textsChanged)
    // Season keys in season order; empty when nothing was loaded.
    Q_PROPERTY(QStringList seasonKeys READ seasonKeys NOTIFY seasonsChanged)
    Q_PROPERTY(QString season READ season WRITE setSeason NOTIFY seasonChanged)
    Q_PROPERTY(EpisodeListModel *episodes READ episodes CONSTANT)
    // The resume button: shown while hasResume; its "S1E3" part and saved time.
    Q_PROPERTY(bool hasResume READ hasResume NOTIFY resumeChanged)
    Q_PROPERTY(QString resumeEpisodeText READ resumeEpisodeText NOTIFY resumeChanged)
    Q_PROPERTY(QString resumeTimeText READ resumeTimeText NOTIFY resumeChanged)

public:
    explicit SeriesDetailViewModel(QObject *parent = nullptr);

    [[nodiscard]] const SeriesItem &item() const { return m_item; }
    [[nodiscard]] QString coverURL() const { return cover(); }
    // The loaded rating; empty when none (no fallback to the catalogue's).
    [[nodiscard]] QString rating() const { return info().rating; }
    // "★ " and the rating, when there is one: the series shows no other fact.
    [[nodiscard]] QStringList facts() const override;
    [[nodiscard]] QStringList seasonKeys() const { return m_seasonKeys; }
    [[nodiscard]] QString season() const { return m_season; }
    void setSeason(const QString &key);
    [[nodiscard]] EpisodeListModel *episodes() { return &m_episodes; }
    [[nodiscard]] std::optional<Episode> resumeEpisode() const { return m_resumeEpisode; }
    [[nodiscard]] bool hasResume() const { return m_resumeRequest.has_value(); }
    [[nodiscard]] QString resumeEpisodeText() const;
    [[nodiscard]] QString resumeTimeText() const;

    // An episode row of the listed season.
    Q_INVOKABLE void playEpisode(int row);
    Q_INVOKABLE void playResume();

    QCoro::Task<> load() override;

signals:
    void seasonsChanged();
    void seasonChanged();
    void resumeChanged();

private:
    CatalogueItem takeItem(const Destination &destination) override;
    // What shows saved positions is read again (the resume button, the row times).
    void refreshProgress() override;
    // Without an account no row and no resume button can be built.
    void accountChanged() override;
    void takeSeasons(XtreamAPI::SeriesInfo answer);
    void fillEpisodes();

    SeriesItem m_item;
    QMap<QString, QList<Episode>> m_seasons;
    QStringList m_seasonKeys;
    QString m_season = QStringLiteral("1");
    EpisodeListModel m_episodes;
    std::optional<Episode> m_resumeEpisode;
    std::optional<PlayRequest> m_resumeRequest;
};
