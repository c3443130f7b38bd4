#pragma once

#include "detailviewmodel.h"

#include <QStringList>

// The movie detail screen: the loaded detail's texts, the resume offer (kept
// current on every save of the resume map) and the buttons' requests. Main
// thread only.
class MovieDetailViewModel : public DetailViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString posterURL READ posterURL NOTIFY textsChanged)
    Q_PROPERTY(QString backdropURL READ backdropURL NOTIFY textsChanged)
    // The saved position when it counts for resuming, else 0.
    Q_PROPERTY(double savedAt READ savedAt NOTIFY offerChanged)
    // savedAt as "m:ss" / "h:mm:ss".
    Q_PROPERTY(QString savedAtText READ savedAtText NOTIFY offerChanged)
    // The buttons: Resume (resume and start over), Play (one button) or None.
    Q_PROPERTY(Offer offer READ offer NOTIFY offerChanged)
    Q_PROPERTY(bool canStartOver READ canStartOver NOTIFY offerChanged)
    // Changes whenever the saved position does, so the button row is rebuilt.
    Q_PROPERTY(QString buttonRowKey READ buttonRowKey NOTIFY offerChanged)

public:
    enum class Offer { None, Play, Resume };
    Q_ENUM(Offer)

    explicit MovieDetailViewModel(QObject *parent = nullptr);

    [[nodiscard]] const VodItem &item() const { return m_item; }
    [[nodiscard]] QString posterURL() const { return cover(); }
    [[nodiscard]] QString backdropURL() const;
    // Year, "★ " and rating, duration, genre: those that are not empty, in that order.
    [[nodiscard]] QStringList facts() const override;
    [[nodiscard]] double savedAt() const { return m_savedAt; }
    [[nodiscard]] QString savedAtText() const;
    [[nodiscard]] Offer offer() const;
    [[nodiscard]] bool canStartOver() const { return m_startOver.has_value(); }
    [[nodiscard]] QString buttonRowKey() const;

    // The buttons: resume (or play) at the offered position, and start over at 0.
    Q_INVOKABLE void play();
    Q_INVOKABLE void playFromStart();

    QCoro::Task<> load() override;

signals:
    void offerChanged();

private:
    CatalogueItem takeItem(const Destination &destination) override;
    void refreshProgress() override;

    VodItem m_item;
    double m_savedAt = 0;
    // The buttons' requests, built whenever the offer is recomputed.
    std::optional<PlayRequest> m_resume;
    std::optional<PlayRequest> m_startOver;
};
