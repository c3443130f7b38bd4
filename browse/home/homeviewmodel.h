#pragma once

#include "appmodel.h"
#include "navigationmodel.h"
#include "recentrowsmodel.h"

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// The home screen's state and actions: which layout and header the provider
// gets, the counts, the posters of the movie layout and the recent rows of the
// portal layout, the account-expiry warning, the refresh and the screenshot
// launch's target. Main thread only.
class HomeViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The application state it reads and drives: the screen's QML passes the
    // app's one, a test its own.
    Q_PROPERTY(AppModel *appModel READ appModel WRITE setAppModel NOTIFY appModelChanged REQUIRED)
    // The stack the home screen is the root of; every control pushes on it.
    Q_PROPERTY(NavigationModel *navigation READ navigation WRITE setNavigation NOTIFY navigationChanged)

    // The provider's home layout.
    Q_PROPERTY(Theme theme READ theme NOTIFY brandingChanged)
    Q_PROPERTY(QString brandName READ brandName NOTIFY brandingChanged)
    // The provider's logo; empty for the built-in one.
    Q_PROPERTY(QUrl logoUrl READ logoUrl NOTIFY brandingChanged)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY brandingChanged)
    // Symbols of the header's icon buttons after the refresh button, in order.
    Q_PROPERTY(QStringList headerIcons READ headerIcons NOTIFY brandingChanged)
    // Symbols of the portal sidebar's icon buttons after the refresh button.
    Q_PROPERTY(QStringList portalIcons READ portalIcons NOTIFY brandingChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

    Q_PROPERTY(int liveCount READ liveCount NOTIFY countsChanged)
    Q_PROPERTY(int movieCount READ movieCount NOTIFY countsChanged)
    Q_PROPERTY(int seriesCount READ seriesCount NOTIFY countsChanged)

    // The time shown in the header, renewed every 30 seconds.
    Q_PROPERTY(QString clockText READ clockText NOTIFY clockTextChanged)

    // Movie layout: the poster on show and whether its layout is on screen
    // (the rotation runs only then).
    Q_PROPERTY(int posterIndex READ posterIndex NOTIFY posterChanged)
    Q_PROPERTY(bool hasPoster READ hasPoster NOTIFY posterChanged)
    Q_PROPERTY(QString posterImage READ posterImage NOTIFY posterChanged)
    Q_PROPERTY(QString posterTitle READ posterTitle NOTIFY posterChanged)
    Q_PROPERTY(QString posterRating READ posterRating NOTIFY posterChanged)
    Q_PROPERTY(bool postersShown READ postersShown WRITE setPostersShown NOTIFY postersShownChanged)

    // Portal layout: the ten newest movies and series.
    Q_PROPERTY(RecentRowsModel *recentMovies READ recentMovies CONSTANT)
    Q_PROPERTY(RecentRowsModel *recentSeries READ recentSeries CONSTANT)

    // The account-expiry warning: up, and drawn (it hides while busy).
    Q_PROPERTY(bool showExpiryWarn READ showExpiryWarn NOTIFY expiryChanged)
    Q_PROPERTY(bool expiryWarnVisible READ expiryWarnVisible NOTIFY expiryChanged)
    Q_PROPERTY(int expiryDays READ expiryDays NOTIFY expiryChanged)
    Q_PROPERTY(QString expiryDateLabel READ expiryDateLabel NOTIFY expiryChanged)
    Q_PROPERTY(QString whatsapp READ whatsapp NOTIFY brandingChanged)
    Q_PROPERTY(QString telegram READ telegram NOTIFY brandingChanged)

public:
    enum class Theme { Classic, Movie, Portal };
    Q_ENUM(Theme)

    static constexpr int clockIntervalMs = 30 * 1000;
    static constexpr int posterIntervalMs = 20 * 1000;
    static constexpr int recentLimit = 10;
    // The warning shows from this many days before expiry to the day itself.
    static constexpr qint64 expiryWarnDays = 5;

    explicit HomeViewModel(QObject *parent = nullptr);

    [[nodiscard]] AppModel *appModel() const { return m_app; }
    void setAppModel(AppModel *app);
    [[nodiscard]] NavigationModel *navigation() const { return m_navigation; }
    void setNavigation(NavigationModel *navigation);

    [[nodiscard]] Theme theme() const;
    [[nodiscard]] QString brandName() const;
    [[nodiscard]] QUrl logoUrl() const;
    [[nodiscard]] bool isDemo() const;
    [[nodiscard]] QStringList headerIcons() const;
    [[nodiscard]] QStringList portalIcons() const;
    [[nodiscard]] bool busy() const;
    [[nodiscard]] int liveCount() const;
    [[nodiscard]] int movieCount() const;
    [[nodiscard]] int seriesCount() const;
    [[nodiscard]] QString clockText() const { return m_clockText; }

    [[nodiscard]] int posterIndex() const { return m_posterIndex; }
    [[nodiscard]] bool hasPoster() const { return currentPoster().has_value(); }
    [[nodiscard]] QString posterImage() const;
    [[nodiscard]] QString posterTitle() const;
    [[nodiscard]] QString posterRating() const;
    [[nodiscard]] std::optional<UiPoster> currentPoster() const;
    [[nodiscard]] bool postersShown() const { return m_postersShown; }
    void setPostersShown(bool shown);
    // The rotation's timer, for tests that check it waits and stops.
    [[nodiscard]] const QTimer &posterTimer() const { return m_posterTimer; }

    [[nodiscard]] RecentRowsModel *recentMovies() { return &m_recentMovies; }
    [[nodiscard]] RecentRowsModel *recentSeries() { return &m_recentSeries; }

    [[nodiscard]] bool showExpiryWarn() const { return m_showExpiryWarn; }
    [[nodiscard]] bool expiryWarnVisible() const { return m_showExpiryWarn && !busy(); }
    [[nodiscard]] int expiryDays() const { return m_expiryDays; }
    [[nodiscard]] QString expiryDateLabel() const;
    [[nodiscard]] QString whatsapp() const;
    [[nodiscard]] QString telegram() const;

    // The time in the given locale: hour and minute, with the day-period marker
    // where the locale counts 12 hours.
    [[nodiscard]] static QString clockText(const QDateTime &time, const QLocale &locale = QLocale());
    // Where "now" comes from for the clock; tests pin it.
    void setClock(std::function<QDateTime()> clock);

    // The root came on screen: the screenshot target first, then the expiry check.
    Q_INVOKABLE void rootShown();
    // Opens the screen the screenshot launch left in AppModel.shotPush, clearing it.
    Q_INVOKABLE void pushScreenshotTarget();
    Q_INVOKABLE void checkAccountExpiry();
    Q_INVOKABLE void dismissExpiryWarning();
    Q_INVOKABLE void openWhatsApp();
    Q_INVOKABLE void openTelegram();

    // One of headerIcons or portalIcons was pressed.
    Q_INVOKABLE void activateIcon(const QString &symbol);
    Q_INVOKABLE void openLive(bool radio);
    // "movies" or "series".
    Q_INVOKABLE void openCatalog(const QString &kind);
    Q_INVOKABLE void openPage(const QString &page);
    Q_INVOKABLE void openRecentMovie(int row);
    Q_INVOKABLE void openRecentSeries(int row);
    // A visible catalogue reload; the button is disabled while one runs.
    Q_INVOKABLE void startRefresh();
    // Closes the focused window of the app, when there is one.
    Q_INVOKABLE static void closeWindow();

    // The next poster of the rotation (the timer's tick).
    void advancePoster();

signals:
    void appModelChanged();
    void navigationChanged();
    void brandingChanged();
    void busyChanged();
    void countsChanged();
    void clockTextChanged();
    void posterChanged();
    void postersShownChanged();
    void expiryChanged();

private:
    void refreshClock();
    void refreshRecentMovies();
    void refreshRecentSeries();
    void restartPosterRotation();
    void openContact(const QString &text, std::optional<QUrl> (*builder)(const QString &));
    void push(const Destination &destination);

    QPointer<AppModel> m_app;
    QPointer<NavigationModel> m_navigation;
    std::function<QDateTime()> m_clock;
    QTimer m_clockTimer;
    QString m_clockText;
    int m_posterIndex = 0;
    bool m_postersShown = false;
    // Number of posters when the rotation started; the tick does not read it again.
    int m_rotationCount = 0;
    QTimer m_posterTimer;
    RecentRowsModel m_recentMovies;
    RecentRowsModel m_recentSeries;
    bool m_showExpiryWarn = false;
    int m_expiryDays = 0;
};
