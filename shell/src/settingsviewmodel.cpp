/*
 * Connects the settings screen to the app's services and to the stored preferences. Playback
 * choices and the language are read from the store once, at construction; their setters then
 * update the member, the store and the bindings together. Account, branding and catalog values are
 * instead read through m_app at each call, and the services' signals are relayed so that bindings
 * read them again. The parental actions check the typed PIN, change the store, clear the fields
 * and then reload the catalog.
 */
#include "settingsviewmodel.h"

#include "appinfo.h"
#include "contactlinks.h"
#include "localization.h"
#include "preferences.h"
#include "sessionstore.h"

#include <QDateTime>
#include <QDesktopServices>

namespace {

// How long an unlock lasts: 1800 seconds are 30 minutes.
constexpr double kUnlockSeconds = 1800;
const QString emDash = QStringLiteral("\u2014");

// The language as stored, even an unsupported code; the system's when none is.
QString storedLanguage()
{
    const QVariant stored = Preferences::store().value(SessionStore::Keys::lang);
    // A missing value, or one of another type, isn't a QString and falls through to the system's
    // language.
    if (stored.typeId() == QMetaType::QString)
        return stored.toString();
    return systemLanguage();
}

} // namespace

// The members start from the stored choices without emitting anything. The language list is then
// given the same code as m_lang, so its mark is right from the first read; an unsupported code
// leaves each row unmarked.
SettingsViewModel::SettingsViewModel(QObject *parent)
    : QObject(parent)
    , m_lang(storedLanguage())
    , m_format(SessionStore::streamFormat())
    , m_autoplay(SessionStore::autoplayNext())
    , m_buffer(SessionStore::bufferProfile())
    , m_aspect(SessionStore::aspect())
{
    m_languages.setSelected(m_lang);
}

void SettingsViewModel::setAppModel(AppModel *app)
{
    if (m_app == app)
        return;
    // The old app's services are let go first; otherwise their signals would go on refreshing this
    // object, which by then reads from another app.
    if (m_app) {
        disconnect(m_app, nullptr, this, nullptr);
        disconnect(m_app->sessionService(), nullptr, this, nullptr);
        disconnect(m_app->catalogService(), nullptr, this, nullptr);
    }
    m_app = app;
    if (app) {
        connect(app->sessionService(), &SessionService::brandingChanged, this, &SettingsViewModel::brandingUpdated);
        connect(app->sessionService(), &SessionService::sessionChanged, this, &SettingsViewModel::accountChanged);
        // The three signals share one type, so one loop connects them. A change in one list makes
        // bindings read all three counts again.
        for (auto changed :
             {&CatalogService::liveChanged, &CatalogService::moviesChanged, &CatalogService::seriesChanged})
            connect(app->catalogService(), changed, this, &SettingsViewModel::countsChanged);
    }
    // Run after m_app is set, because brandingUpdated() and the getters behind these signals read
    // it. With a null app this empties the contact rows, drops the contact tile and returns the
    // texts and counts to their placeholders.
    brandingUpdated();
    emit accountChanged();
    emit countsChanged();
    emit appModelChanged();
}

void SettingsViewModel::setNavigation(NavigationModel *navigation)
{
    if (m_navigation == navigation)
        return;
    m_navigation = navigation;
    emit navigationChanged();
}

// Both models are filled before brandingChanged goes out, so a handler finds rows that match the
// new branding. The models themselves ignore an equal list.
void SettingsViewModel::brandingUpdated()
{
    const std::optional<ResellerBranding> branding = m_app ? m_app->sessionService()->branding() : std::nullopt;
    m_tiles.setTiles(SettingsRules::tiles(branding));
    m_contacts.setRows(SettingsRules::contactRows(branding));
    emit brandingChanged();
}

// ---- frame ----------------------------------------------------------------------

SettingsViewModel::Section SettingsViewModel::section() const
{
    if (!m_section)
        return Section::None;
    // The two enums are matched by name and not by a cast, so their numbers need not agree. A
    // section added to the rules needs a case here, or it's reported as None.
    switch (*m_section) {
    case SettingsRules::Section::playlist:
        return Section::Playlist;
    case SettingsRules::Section::account:
        return Section::Account;
    case SettingsRules::Section::playback:
        return Section::Playback;
    case SettingsRules::Section::parental:
        return Section::Parental;
    case SettingsRules::Section::language:
        return Section::Language;
    case SettingsRules::Section::session:
        return Section::Session;
    case SettingsRules::Section::contact:
        return Section::Contact;
    }
    return Section::None;
}

void SettingsViewModel::openSection(const QString &name)
{
    const auto section = SettingsRules::sectionFromName(name);
    // An unknown name leaves the current panel open instead of closing it, and opening the same
    // panel again emits nothing.
    if (!section || section == m_section)
        return;
    m_section = section;
    emit sectionChanged();
}

void SettingsViewModel::goBack()
{
    // Goes back one level per call: from an open panel to the grid, and from the grid out of the
    // screen.
    if (m_section) {
        m_section.reset();
        emit sectionChanged();
        return;
    }
    if (m_navigation)
        m_navigation->pop();
}

bool SettingsViewModel::hasContactLinks() const
{
    return SettingsRules::hasContactLinks(m_app ? m_app->sessionService()->branding() : std::nullopt);
}

void SettingsViewModel::setShowPrivacy(bool shown)
{
    if (m_showPrivacy == shown)
        return;
    m_showPrivacy = shown;
    emit showPrivacyChanged();
}

// ---- playlist and account -------------------------------------------------------------

QString SettingsViewModel::themeKey() const
{
    return SettingsRules::themeKey(m_app ? m_app->sessionService()->branding() : std::nullopt);
}

int SettingsViewModel::liveCount() const
{
    // Without an app the count is 0, the same as for an empty list; movieCount() and seriesCount()
    // do likewise.
    return m_app ? int(m_app->catalogService()->live().size()) : 0;
}

int SettingsViewModel::movieCount() const
{
    return m_app ? int(m_app->catalogService()->movies().size()) : 0;
}

int SettingsViewModel::seriesCount() const
{
    return m_app ? int(m_app->catalogService()->series().size()) : 0;
}

void SettingsViewModel::refreshCatalog()
{
    if (m_app)
        reloadCatalog(m_app->catalogService());
}

QString SettingsViewModel::username() const
{
    // The dash stands for a missing session only; a session with an empty name shows as empty.
    // status() follows the same rule.
    return m_app && m_app->sessionService()->session() ? m_app->sessionService()->session()->displayName : emDash;
}

QString SettingsViewModel::status() const
{
    return m_app && m_app->sessionService()->session() ? m_app->sessionService()->session()->status : emDash;
}

QString SettingsViewModel::expiresText() const
{
    // Locale and time zone are left to their defaults, so the date follows the application's
    // locale and the system's zone.
    return SettingsRules::expiresText(m_app ? m_app->sessionService()->session() : std::nullopt);
}

QString SettingsViewModel::connectionsText() const
{
    return SettingsRules::connectionsText(m_app ? m_app->sessionService()->session() : std::nullopt);
}

QString SettingsViewModel::providerName() const
{
    return m_app && m_app->sessionService()->branding() ? m_app->sessionService()->branding()->name : QString();
}

QString SettingsViewModel::version()
{
    return AppInfo::version();
}

// ---- playback -------------------------------------------------------------------------

void SettingsViewModel::setFormat(const QString &raw)
{
    const auto value = fromRawText<StreamFormat>(raw);
    // A text that names no format is dropped here, so neither the member nor the store takes it.
    // setBuffer() and setAspect() take the same steps.
    if (!value || *value == m_format)
        return;
    m_format = *value;
    // Stored before the signal, so a handler finds the new value in the member and in the store
    // alike.
    SessionStore::setStreamFormat(m_format);
    emit formatChanged();
}

void SettingsViewModel::setBuffer(const QString &raw)
{
    const auto value = fromRawText<BufferProfile>(raw);
    if (!value || *value == m_buffer)
        return;
    m_buffer = *value;
    SessionStore::setBufferProfile(m_buffer);
    emit bufferChanged();
}

void SettingsViewModel::setAspect(const QString &raw)
{
    const auto value = fromRawText<VideoAspect>(raw);
    if (!value || *value == m_aspect)
        return;
    m_aspect = *value;
    SessionStore::setAspect(m_aspect);
    emit aspectChanged();
}

void SettingsViewModel::setAutoplay(bool on)
{
    if (on == m_autoplay)
        return;
    m_autoplay = on;
    SessionStore::setAutoplayNext(on);
    emit autoplayChanged();
}

// ---- parental lock --------------------------------------------------------------------

bool SettingsViewModel::parentalOn() const
{
    // Asked of the store at each call, with no member behind it. Whatever changes the lock must
    // therefore emit parentalChanged itself, or bindings keep the old answer.
    return SessionStore::isParentalEnabled();
}

void SettingsViewModel::setPin(const QString &pin)
{
    if (pin == m_pin)
        return;
    m_pin = pin;
    emit pinChanged();
}

void SettingsViewModel::setPin2(const QString &pin)
{
    if (pin == m_pin2)
        return;
    m_pin2 = pin;
    emit pin2Changed();
}

void SettingsViewModel::setPinMessageKey(const QString &key)
{
    if (key == m_pinMessageKey)
        return;
    m_pinMessageKey = key;
    emit pinMessageKeyChanged();
}

void SettingsViewModel::reloadSilently()
{
    // Enabling, unlocking and disabling the lock each end with this, so the reload starts with the
    // new lock state already stored.
    if (m_app)
        m_app->catalogService()->loadAll(true);
}

void SettingsViewModel::enableParentalTapped()
{
    // Counted in characters as a user sees them: "123" is too short, while four letters with
    // combining accents pass. This comes before the comparison, so a short PIN that also differs
    // from its repeat reports pin_short.
    if (SettingsRules::visibleLength(m_pin) < 4) {
        setPinMessageKey(QStringLiteral("pin_short"));
        return;
    }
    if (!SettingsRules::samePin(m_pin, m_pin2)) {
        setPinMessageKey(QStringLiteral("pin_mismatch"));
        return;
    }
    // Stored in its composed form, so a PIN typed later in the other
    // canonical form still opens the lock.
    SessionStore::enableParental(m_pin.normalized(QString::NormalizationForm_C));
    // Fields and message are cleared only after success; the early returns above leave the typed
    // texts in place beside the message.
    setPin(QString());
    setPin2(QString());
    setPinMessageKey(QString());
    emit parentalChanged();
    reloadSilently();
}

// The gate for unlocking and disabling. On failure it sets the message itself and leaves the typed
// PIN, so callers just return.
bool SettingsViewModel::pinAccepted()
{
    const QString composed = m_pin.normalized(QString::NormalizationForm_C);
    // The composed form is what enableParentalTapped() stores. The text as typed is tried second,
    // which lets in a PIN that was stored uncomposed; for plain digits both forms are the same.
    if (SessionStore::checkPin(composed) || SessionStore::checkPin(m_pin))
        return true;
    setPinMessageKey(QStringLiteral("pin_wrong"));
    return false;
}

void SettingsViewModel::unlockParentalTapped()
{
    if (!pinAccepted())
        return;
    // The store takes a moment in Unix seconds, not a duration. At 1700000000.5 the lock stays
    // open until 1700001800.5; dividing by 1000.0 keeps the fraction.
    SessionStore::setParentalUntil(double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 + kUnlockSeconds);
    setPin(QString());
    setPinMessageKey(QString());
    emit parentalChanged();
    reloadSilently();
}

void SettingsViewModel::disableParentalTapped()
{
    if (!pinAccepted())
        return;
    SessionStore::disableParental();
    setPin(QString());
    setPinMessageKey(QString());
    emit parentalChanged();
    reloadSilently();
}

// ---- language -----------------------------------------------------------------------

void SettingsViewModel::selectLanguage(const QString &code)
{
    // Only this signal depends on a real change; the steps below run for the same code too. When
    // m_lang came from the system's language, choosing that same language is what puts it in the
    // store.
    if (code != m_lang) {
        m_lang = code;
        emit langChanged();
    }
    m_languages.setSelected(code);
    SessionStore::setLanguage(code);
    // Raised last, so that whatever reacts to it finds the new language already stored. Adding one
    // gives a different value even when the same language is chosen again.
    if (m_app)
        m_app->setLangTick(m_app->langTick() + 1);
}

// ---- session --------------------------------------------------------------------------

void SettingsViewModel::clearRecent()
{
    SessionStore::clearHistory();
}

void SettingsViewModel::clearProgress()
{
    SessionStore::clearProgress();
}

void SettingsViewModel::logOut()
{
    // The route change replaces this screen: nothing of it is touched after.
    if (AppModel *app = m_app)
        app->logOut();
}

void SettingsViewModel::resetProvider()
{
    // The last statement, as in logOut(): no member is used once the call has begun.
    if (AppModel *app = m_app)
        app->resetProvider();
}

// ---- contact -------------------------------------------------------------------------

bool SettingsViewModel::contactShown() const
{
    // Needs branding but no links, unlike hasContactLinks(), which decides about the tile.
    return m_app && m_app->sessionService()->branding();
}

bool SettingsViewModel::openLink(const std::optional<QUrl> &url)
{
    // The website, WhatsApp and Telegram links all pass here before they reach the desktop, so one
    // that is missing or isn't http or https ends with false. False also reports that the desktop
    // could not open it.
    if (!url || !SettingsRules::isOpenableLink(*url))
        return false;
    return QDesktopServices::openUrl(*url);
}

bool SettingsViewModel::openWebsite()
{
    if (!m_app || !m_app->sessionService()->branding())
        return false;
    const QString website = m_app->sessionService()->branding()->links.website;
    // Parsed strictly, as contactRows() does when it decides whether the website gets a row.
    const QUrl url(website, QUrl::StrictMode);
    return !website.isEmpty() && openLink(url);
}

bool SettingsViewModel::openWhatsApp()
{
    if (!m_app || !m_app->sessionService()->branding())
        return false;
    // The stored text is first turned into an address by whatsAppURL(), and the result still has
    // to pass the checks in openLink().
    return openLink(whatsAppURL(m_app->sessionService()->branding()->links.whatsapp));
}

bool SettingsViewModel::openTelegram()
{
    // No branding and a refused link both give false, so the caller learns only that nothing was
    // opened.
    if (!m_app || !m_app->sessionService()->branding())
        return false;
    return openLink(telegramURL(m_app->sessionService()->branding()->links.telegram));
}
