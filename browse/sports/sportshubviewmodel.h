#pragma once

#include "appmodel.h"
#include "navigationmodel.h"
#include "sportmatchlistmodel.h"
#include "sportsloading.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The sports hub: the day's matches of one sport in one country as cards, and a tap
// that opens the live channel carrying a match. Several loads may be in flight; each
// applies its answer only when the selection it started with is still the current
// one. Main thread only.
class SportsHubViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The application state (its live channels): the screen's QML passes the
    // app's one, a test its own.
    Q_PROPERTY(AppModel *appModel READ appModel WRITE setAppModel NOTIFY appModelChanged REQUIRED)
    // The stack a tapped match's live channel is pushed on.
    Q_PROPERTY(NavigationModel *navigation READ navigation WRITE setNavigation NOTIFY navigationChanged)
    // The cards, in the order the loader gave them.
    Q_PROPERTY(SportMatchListModel *matches READ matches CONSTANT)
    // A load runs: the results column shows a spinner. True from creation on.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The status line, in the current language: the load running, or the count
    // of the cards shown; empty when the centred message speaks instead.
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    // The centred text of a load that found nothing or failed, in the current language.
    Q_PROPERTY(QString message READ message NOTIFY statusChanged)
    // The last load could not read the sports service: the screen offers a retry.
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    // Id of the selected sport chip and code of the selected country chip.
    Q_PROPERTY(QString sport READ sport WRITE setSport NOTIFY sportChanged)
    Q_PROPERTY(QString country READ country WRITE setCountry NOTIFY countryChanged)
    // The message under the content; empty hides it.
    Q_PROPERTY(QString toast READ toast NOTIFY toastChanged)
    // The chips: lists of {id, label}, in chip order.
    Q_PROPERTY(QVariantList sports READ sports CONSTANT)
    Q_PROPERTY(QVariantList countries READ countries CONSTANT)

public:
    explicit SportsHubViewModel(QObject *parent = nullptr);

    [[nodiscard]] AppModel *appModel() const { return m_app; }
    void setAppModel(AppModel *app);
    [[nodiscard]] NavigationModel *navigation() const { return m_navigation; }
    void setNavigation(NavigationModel *navigation);
    [[nodiscard]] SportMatchListModel *matches() { return &m_matches; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString status() const;
    [[nodiscard]] QString message() const;
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] QString sport() const { return m_sport; }
    void setSport(const QString &sport);
    [[nodiscard]] QString country() const { return m_country; }
    void setCountry(const QString &country);
    [[nodiscard]] QString toast() const;
    [[nodiscard]] static QVariantList sports();
    [[nodiscard]] static QVariantList countries();

    // The screen appeared: a reload tied to this appearance.
    Q_INVOKABLE void appeared();
    // The screen disappeared: the reload of its appearance no longer applies.
    Q_INVOKABLE void disappeared();
    // A tap on the card of that row: opens the live channel that carries the match,
    // else shows the toast.
    Q_INVOKABLE void openMatch(int row);
    // Loads the current selection again, after a failed load.
    Q_INVOKABLE void retry();

    // The appearance's reload as an awaitable flow (tests await it).
    QCoro::Task<> appear();

    // The sports service the loads use; tests point it at a local server.
    void setService(SportsService service) { m_service = std::move(service); }
    // A reload as an awaitable flow (tests await it); `appearance` ties it to the
    // current appearance.
    QCoro::Task<> reload(bool appearance = false);

    // The status line's name of a sport id.
    [[nodiscard]] static QString shortLabel(const QString &sport);

signals:
    void appModelChanged();
    void navigationChanged();
    void loadingChanged();
    void statusChanged();
    void failedChanged();
    void sportChanged();
    void countryChanged();
    void toastChanged();

private:
    void setLoading(bool loading);
    // A translation key (shown in the current language) or a fixed text, and the
    // key of the centred message.
    void setStatus(const QString &key, const QString &text = {}, const QString &messageKey = {});
    void setFailed(bool failed);
    void setToastKey(const QString &key);

    QPointer<AppModel> m_app;
    QPointer<NavigationModel> m_navigation;
    SportMatchListModel m_matches;
    SportsService m_service = SportsService::fromSettings();
    bool m_loading = true;
    QString m_statusKey;
    QString m_statusText;
    QString m_messageKey;
    bool m_failed = false;
    QString m_sport = QStringLiteral("Soccer");
    QString m_country = QStringLiteral("RO");
    QString m_toastKey;
    // Counts appearances; a reload tied to an older one is dropped.
    quint64 m_appearance = 0;
    bool m_shown = false;
};
