/*
 * Feeds the home screen from the session and catalogue services and turns its presses into
 * destinations pushed on the navigation stack. Branding, counts and the busy state are read from
 * the services whenever a getter is called, with an empty or default answer while no app is set;
 * the signals wired in setAppModel tell the views when to read again. The clock text, the poster
 * position, the recent rows and the expiry warning are held here instead. Two timers move the
 * first two, catalogue signals rebuild the rows, and the warning is checked when the root is shown
 * and when a busy spell ends.
 */
#include "homeviewmodel.h"

#include "contactlinks.h"
#include "expiry.h"
#include "sessionstore.h"
#include "splashchoice.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QWindow>

namespace {
const QString radioSymbol = QStringLiteral("dot.radiowaves.left.and.right");
const QString profilesSymbol = QStringLiteral("person.2");
const QString settingsSymbol = QStringLiteral("gearshape");
const QString closeSymbol = QStringLiteral("xmark");
} // namespace

HomeViewModel::HomeViewModel(QObject *parent)
    : QObject(parent)
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    m_clockTimer.setInterval(clockIntervalMs);
    connect(&m_clockTimer, &QTimer::timeout, this, &HomeViewModel::refreshClock);
    m_clockTimer.start();
    // The timer first fires after a full interval, so the text is filled once here; otherwise the
    // header would start without a time.
    refreshClock();

    // Only prepared here: restartPosterRotation starts this timer once the posters are on screen
    // and there are at least two.
    m_posterTimer.setInterval(posterIntervalMs);
    connect(&m_posterTimer, &QTimer::timeout, this, &HomeViewModel::advancePoster);
}

void HomeViewModel::setAppModel(AppModel *app)
{
    if (m_app == app)
        return;
    if (m_app) {
        // The connections come from three senders, the app and its two services, so each is cut
        // separately. Passing this as receiver also drops the lambdas, which were connected with
        // it as their context. A connection left behind would let the former app keep triggering
        // updates.
        disconnect(m_app, nullptr, this, nullptr);
        disconnect(m_app->sessionService(), nullptr, this, nullptr);
        disconnect(m_app->catalogService(), nullptr, this, nullptr);
    }
    m_app = app;
    if (app) {
        // The posters are part of the branding, so their getters have to be read again as well.
        connect(app->sessionService(), &SessionService::brandingChanged, this, [this] {
            emit brandingChanged();
            emit posterChanged();
        });
        // expiryWarnVisible depends on busy(), hence expiryChanged on both edges.
        // checkAccountExpiry gives up while the session is busy, so the end of the busy spell is
        // the moment to try it again.
        connect(app->sessionService(), &SessionService::busyChanged, this, [this] {
            emit busyChanged();
            emit expiryChanged();
            if (!busy())
                checkAccountExpiry();
        });
        connect(app->sessionService(), &SessionService::sessionChanged, this, &HomeViewModel::expiryChanged);
        connect(app->catalogService(), &CatalogService::liveChanged, this, &HomeViewModel::countsChanged);
        connect(app->catalogService(), &CatalogService::moviesChanged, this, [this] {
            emit countsChanged();
            refreshRecentMovies();
        });
        connect(app->catalogService(), &CatalogService::vodCatsChanged, this, &HomeViewModel::refreshRecentMovies);
        connect(app->catalogService(), &CatalogService::seriesChanged, this, [this] {
            emit countsChanged();
            refreshRecentSeries();
        });
        connect(app->catalogService(), &CatalogService::seriesCatsChanged, this, &HomeViewModel::refreshRecentSeries);
        connect(app, &AppModel::shotPushChanged, this, &HomeViewModel::pushScreenshotTarget);
    }
    // Everything below derives from the app, so a swap renews it all. With a null app the rows
    // become empty and the getters fall back to their defaults.
    refreshRecentMovies();
    refreshRecentSeries();
    emit appModelChanged();
    emit brandingChanged();
    emit busyChanged();
    emit countsChanged();
    emit posterChanged();
    emit expiryChanged();
}

void HomeViewModel::setNavigation(NavigationModel *navigation)
{
    if (m_navigation == navigation)
        return;
    m_navigation = navigation;
    emit navigationChanged();
}

// ---- header -------------------------------------------------------------------

HomeViewModel::Theme HomeViewModel::theme() const
{
    const auto branding = m_app ? m_app->sessionService()->branding() : std::nullopt;
    // Without an app or branding the classic theme is chosen.
    switch (branding ? branding->uiTheme : UITheme::classic) {
    case UITheme::movie:
        return Theme::Movie;
    case UITheme::portal:
        return Theme::Portal;
    case UITheme::classic:
        break;
    }
    return Theme::Classic;
}

QString HomeViewModel::brandName() const
{
    const auto branding = m_app ? m_app->sessionService()->branding() : std::nullopt;
    return SplashChoice::displayName(branding ? branding->name : QString());
}

QUrl HomeViewModel::logoUrl() const
{
    const auto branding = m_app ? m_app->sessionService()->branding() : std::nullopt;
    return branding ? SplashChoice::logoUrl(branding->logo, branding->splashLogo) : QUrl();
}

bool HomeViewModel::isDemo() const
{
    return m_app && m_app->sessionService()->isDemo();
}

QStringList HomeViewModel::headerIcons() const
{
    // The order is the display order: radio, profiles when the branding has multiProfile,
    // settings, close. That makes four icons with profiles and three without.
    QStringList icons{radioSymbol};
    icons += portalIcons();
    icons.append(closeSymbol);
    return icons;
}

QStringList HomeViewModel::portalIcons() const
{
    const auto branding = m_app ? m_app->sessionService()->branding() : std::nullopt;
    if (branding && branding->multiProfile)
        return {profilesSymbol, settingsSymbol};
    return {settingsSymbol};
}

bool HomeViewModel::busy() const
{
    return m_app && m_app->sessionService()->busy();
}

int HomeViewModel::liveCount() const
{
    return m_app ? int(m_app->catalogService()->live().size()) : 0;
}

int HomeViewModel::movieCount() const
{
    return m_app ? int(m_app->catalogService()->movies().size()) : 0;
}

int HomeViewModel::seriesCount() const
{
    return m_app ? int(m_app->catalogService()->series().size()) : 0;
}

QString HomeViewModel::clockText(const QDateTime &time, const QLocale &locale)
{
    // Some locales' short format carries seconds ("HH:mm:ss" in C): hour and
    // minute only, with the locale's own order, separators and day period.
    static const QRegularExpression seconds(QStringLiteral("[^hHmaApP\\s]?s+"));
    // "h:mm:ss AP" becomes "h:mm AP": the pattern takes the run of s together with one separator
    // before it, but never a space or an hour, minute or day-period letter. A space left at either
    // end is trimmed afterwards.
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(seconds);
    return locale.toString(time.time(), format.trimmed());
}

void HomeViewModel::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
    refreshClock();
}

void HomeViewModel::refreshClock()
{
    const QString text = clockText(m_clock());
    // The timer ticks twice a minute while the text shows whole minutes, so a tick that changes
    // nothing visible stays silent.
    if (text == m_clockText)
        return;
    m_clockText = text;
    emit clockTextChanged();
}

// ---- movie layout posters -------------------------------------------------------

std::optional<UiPoster> HomeViewModel::currentPoster() const
{
    // An empty list has to return before the modulo below, which would otherwise divide by zero.
    // With index 4 and a list that now holds 3 posters, poster 1 is shown.
    const auto branding = m_app ? m_app->sessionService()->branding() : std::nullopt;
    if (!branding || branding->uiPosters.isEmpty())
        return std::nullopt;
    // The list may have changed since the rotation counted it.
    return branding->uiPosters.at(m_posterIndex % branding->uiPosters.size());
}

QString HomeViewModel::posterImage() const
{
    const auto poster = currentPoster();
    return poster ? poster->posterImage : QString();
}

QString HomeViewModel::posterTitle() const
{
    const auto poster = currentPoster();
    return poster ? poster->title : QString();
}

QString HomeViewModel::posterRating() const
{
    const auto poster = currentPoster();
    return poster ? poster->rating : QString();
}

void HomeViewModel::setPostersShown(bool shown)
{
    if (m_postersShown == shown)
        return;
    m_postersShown = shown;
    restartPosterRotation();
    emit postersShownChanged();
}

void HomeViewModel::restartPosterRotation()
{
    // Each appearance starts anew: a full wait before the next poster.
    m_posterTimer.stop();
    if (!m_postersShown)
        return;
    const auto branding = m_app ? m_app->sessionService()->branding() : std::nullopt;
    // The count is taken once per start and used by each tick until the next start. m_posterIndex
    // is not reset, so a returning layout continues with the poster it last showed.
    m_rotationCount = branding ? int(branding->uiPosters.size()) : 0;
    // With a single poster there is nothing to rotate to, so the timer stays stopped.
    if (m_rotationCount < 2)
        return;
    m_posterTimer.start();
}

void HomeViewModel::advancePoster()
{
    // This method is public and the count starts at 0, so a call before any rotation must not
    // reach the modulo.
    if (m_rotationCount < 1)
        return;
    // Wraps around: with three posters the index goes 0, 1, 2, 0.
    m_posterIndex = (m_posterIndex + 1) % m_rotationCount;
    emit posterChanged();
}

// ---- portal rows ----------------------------------------------------------------

void HomeViewModel::refreshRecentMovies()
{
    m_recentMovies.setMovies(m_app ? m_app->catalogService()->recentMovies(recentLimit) : QList<VodItem>());
}

void HomeViewModel::refreshRecentSeries()
{
    m_recentSeries.setSeries(m_app ? m_app->catalogService()->recentSeries(recentLimit) : QList<SeriesItem>());
}

// ---- navigation -----------------------------------------------------------------

void HomeViewModel::push(const Destination &destination)
{
    // Without a navigation model the destination is dropped.
    if (m_navigation)
        m_navigation->push(destination);
}

void HomeViewModel::activateIcon(const QString &symbol)
{
    // Compares with the same constants that headerIcons and portalIcons hand out, so a new icon
    // needs both an entry there and a branch here. An unknown symbol does nothing.
    if (symbol == radioSymbol)
        openLive(true);
    else if (symbol == profilesSymbol)
        openPage(QStringLiteral("profiles"));
    else if (symbol == settingsSymbol)
        openPage(QStringLiteral("settings"));
    else if (symbol == closeSymbol)
        closeWindow();
}

void HomeViewModel::openLive(bool radio)
{
    push(Destination(LiveLaunch{QString(), radio}));
}

void HomeViewModel::openCatalog(const QString &kind)
{
    // A text that matches no CatalogKind yields no value, and nothing is pushed.
    if (const auto value = fromRawText<CatalogKind>(kind))
        push(Destination(*value));
}

void HomeViewModel::openPage(const QString &page)
{
    push(Destination(page));
}

void HomeViewModel::openRecentMovie(int row)
{
    // A row outside the list, such as one from a view that is behind a reset, gives a default
    // Destination without a movie, and the press is ignored.
    const Destination d = m_recentMovies.destinationAt(row);
    if (d.movie())
        push(d);
}

void HomeViewModel::openRecentSeries(int row)
{
    const Destination d = m_recentSeries.destinationAt(row);
    if (d.series())
        push(d);
}

void HomeViewModel::startRefresh()
{
    // Checked here too and not only by the disabled button, so a second call during a busy spell
    // starts no further reload.
    if (!m_app || busy())
        return;
    reloadCatalog(m_app->catalogService());
}

void HomeViewModel::closeWindow()
{
    // focusWindow is null when no window of the app has the focus.
    if (QWindow *window = QGuiApplication::focusWindow())
        window->close();
}

void HomeViewModel::rootShown()
{
    pushScreenshotTarget();
    checkAccountExpiry();
}

void HomeViewModel::pushScreenshotTarget()
{
    if (!m_app)
        return;
    const QString target = m_app->shotPush().value_or(QString());
    if (target.isEmpty())
        return;
    // The target is copied out and cleared before it is used. This method is also connected to
    // shotPushChanged, so a call caused by the clearing finds no target and returns, and one
    // launch opens one screen.
    m_app->setShotPush(std::nullopt);
    if (m_navigation)
        m_navigation->pushScreenshotTarget(target);
}

// ---- account expiry -------------------------------------------------------------

QString HomeViewModel::expiryDateLabel() const
{
    const auto session = m_app ? m_app->sessionService()->session() : std::nullopt;
    return expiryDateText(session ? session->expDate : QString());
}

QString HomeViewModel::whatsapp() const
{
    const auto branding = m_app ? m_app->sessionService()->branding() : std::nullopt;
    return branding ? branding->links.whatsapp : QString();
}

QString HomeViewModel::telegram() const
{
    const auto branding = m_app ? m_app->sessionService()->branding() : std::nullopt;
    return branding ? branding->links.telegram : QString();
}

void HomeViewModel::checkAccountExpiry()
{
    // A warning already up is left as it is, so its day count does not change under the user.
    if (m_showExpiryWarn || !m_app || m_app->sessionService()->busy())
        return;
    const auto session = m_app->sessionService()->session();
    if (!session)
        return;
    const auto days = daysUntilExpiry(session->expDate);
    // Warns from 0 to expiryWarnDays days inclusive: 5 and 0 pass, 6 and -1 do not. A date that
    // gives no day count never warns.
    if (!days || *days < 0 || *days > expiryWarnDays)
        return;
    // The mark is kept per username, so another account can still warn on the same day.
    if (SessionStore::wasExpiryWarnedToday(session->username))
        return;
    // Both fields are set before the signal, since the views read them as soon as it arrives.
    m_expiryDays = int(*days);
    m_showExpiryWarn = true;
    emit expiryChanged();
}

void HomeViewModel::dismissExpiryWarning()
{
    const auto session = m_app ? m_app->sessionService()->session() : std::nullopt;
    // Marked even when no warning is up, because openContact comes through here in every case. The
    // mark keeps checkAccountExpiry from raising the warning again today.
    if (session)
        SessionStore::markExpiryWarned(session->username);
    if (!m_showExpiryWarn)
        return;
    m_showExpiryWarn = false;
    emit expiryChanged();
}

void HomeViewModel::openWhatsApp()
{
    // openContact gets the function that builds the link, so both services share the dismissal and
    // the scheme check.
    openContact(whatsapp(), &whatsAppURL);
}

void HomeViewModel::openTelegram()
{
    openContact(telegram(), &telegramURL);
}

void HomeViewModel::openContact(const QString &text, std::optional<QUrl> (*builder)(const QString &))
{
    // Runs before the link is examined: pressing a contact closes the warning even if its text
    // yields no usable link.
    dismissExpiryWarning();
    const auto link = builder(text);
    // Only web links leave the app; a provider text never starts another scheme's handler.
    if (!link || !link->isValid())
        return;
    const QString scheme = link->scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return;
    QDesktopServices::openUrl(*link);
}
