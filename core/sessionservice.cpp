/*
 * Keeps the provider, the account and the saved profiles in memory, in step with SessionStore, and
 * signs accounts in. A provider code is looked up and its branding kept; signInTask then checks an
 * account with the server, unless it is the demo one, while signInWithProfileTask takes a saved
 * profile with its password and sends no login request itself. Both end in setSession and a stored
 * session, or in a message for the sign-in form. The tasks suspend at network and keyring calls,
 * so each holds a QPointer to the service and checks it before touching members again.
 */
#include "sessionservice.h"

#include "credentialstore.h"
#include "demodata.h"
#include "endpoints.h"
#include "localization.h"
#include "providerconfig.h"
#include "recordfields.h"
#include "sessionstore.h"
#include "storedrecords.h"
#include "texthelpers.h"
#include "userfacingtext.h"
#include "xtreamapi.h"

#include <QPointer>

using namespace SessionStore;

SessionService::SessionService(QObject *parent)
    : QObject(parent)
{
}

void SessionService::setBranding(std::optional<ResellerBranding> branding)
{
    m_branding = std::move(branding);
    emit brandingChanged();
}

// Signing out and setting the same account again count as changes too. The generation goes up
// before sessionChanged, so slots already read the new number.
void SessionService::setSession(std::optional<XtreamSession> session)
{
    m_session = std::move(session);
    ++m_accountGeneration;
    emit sessionChanged();
}

void SessionService::setProfiles(QList<SavedProfile> profiles)
{
    m_profiles = std::move(profiles);
    emit profilesChanged();
}

void SessionService::setBusy(bool busy)
{
    m_busy = busy;
    emit busyChanged();
}

void SessionService::setErrorText(const QString &text)
{
    m_errorText = text;
    emit errorTextChanged();
}

void SessionService::setPasswordNotice(const QString &text)
{
    m_passwordNotice = text;
    emit passwordNoticeChanged();
}

bool SessionService::isDemo() const
{
    return m_branding && Endpoints::isDemoCode(m_branding->connectionCode);
}

XtreamSession SessionService::demoSession()
{
    XtreamSession session;
    session.server = Endpoints::demoServer();
    session.username = Endpoints::demoCredential();
    session.password = Endpoints::demoCredential();
    session.displayName = Endpoints::demoCredential();
    session.status = QStringLiteral("Active");
    return session;
}

QVariant SessionService::brandingValue() const
{
    return m_branding ? QVariant(RecordFields::toVariantMap(*m_branding)) : QVariant();
}

QVariant SessionService::sessionValue() const
{
    return m_session ? QVariant(RecordFields::toVariantMap(*m_session)) : QVariant();
}

QVariantList SessionService::profilesValue() const
{
    return RecordFields::toVariant(m_profiles).toList();
}

// ---- provider and sign-in ------------------------------------------------------

QCoro::Task<> SessionService::activateProviderTask(QString code)
{
    QPointer<SessionService> self(this);
    setErrorText(QString());
    setBusy(true);
    auto found = co_await lookUpProvider(code);
    if (!self)
        co_return;
    // A lookup that succeeds without hosts is not enough: the demo code then gets the built-in
    // branding, while another code keeps what was found and shows an error. A failed lookup leaves
    // the branding untouched unless the code is the demo one.
    const bool demoCode = Endpoints::isDemoCode(code);
    if (found) {
        setBranding(found.value());
        saveJSON(found.value(), Keys::branding);
        if (found.value().hosts.isEmpty()) {
            if (demoCode)
                applyDemoBranding();
            else
                setErrorText(localized(QStringLiteral("need_reseller_hosts")));
        }
    } else if (demoCode) {
        applyDemoBranding();
    } else if (found.failure().is(AppError::Kind::loginConnect)) {
        // The service was not reached: nothing is known about the code.
        setErrorText(localized(QStringLiteral("reseller_connect_fail")));
    } else {
        setErrorText(userFacingMessage(found.failure().appError(), localized(QStringLiteral("invalid_reseller"))));
    }
    setBusy(false);
}

void SessionService::applyDemoBranding()
{
    const ResellerBranding demo = demoBranding();
    setBranding(demo);
    saveJSON(demo, Keys::branding);
    setErrorText(QString());
}

// QCoro starts the task at once and lets it run on after the returned handle is dropped, so QML
// need not wait; the outcome shows in the properties.
void SessionService::activateProvider(const QString &code)
{
    activateProviderTask(code);
}

void SessionService::signOut()
{
    removeJSON<XtreamSession>(Keys::session);
    setSession(std::nullopt);
}

// The store is cleared before the members, so slots on the signals below no longer find the old
// branding, session or profiles in it.
void SessionService::forgetProvider()
{
    SessionStore::clearAll();
    setPasswordNotice(QString());
    setBranding(std::nullopt);
    setSession(std::nullopt);
    setProfiles({});
}

QCoro::Task<bool> SessionService::signInTask(QString hostName, QString server, QString user, QString pass)
{
    QPointer<SessionService> self(this);
    setErrorText(QString());
    // Passwords are written to the keyring from here on (the draft's first):
    // a refusal shows under the form.
    setPasswordNotice(QString());
    watchPasswordWrites();
    setBusy(true);

    const QString code = m_branding ? m_branding->connectionCode : QString();
    const QString credential = Endpoints::demoCredential();
    std::optional<Outcome<XtreamSession>> result;
    // The demo account is answered locally, with no request. The typed user name is trimmed and
    // lower-cased before the comparison; the password is compared as typed.
    if (Endpoints::isDemoCode(code) && trimBlanks(user).toLower() == credential && pass == credential)
        result.emplace(demoSession());
    else
        result.emplace(co_await XtreamAPI::login(server, user, pass));
    if (!self)
        co_return false;

    // A failed sign-in leaves the current session and the stored one as they were.
    if (!*result) {
        setErrorText(
            userFacingMessage(result->failure().appError(), localized(QStringLiteral("login_connect_fail"))));
        setBusy(false);
        co_return false;
    }
    const XtreamSession account = result->value();
    setSession(account);
    saveJSON(account, Keys::session);
    if (m_branding && m_branding->multiProfile) {
        // The entry is stored first and the whole list read back, so the property shows the order
        // and the replacement that upsertProfile made.
        SessionStore::upsertProfile(account, hostName);
        setProfiles(loadRecord<QList<SavedProfile>>(Keys::profiles).value_or(QList<SavedProfile>()));
    }
    co_return true;
}

QCoro::Task<bool> SessionService::signInWithProfileTask(SavedProfile profile)
{
    QPointer<SessionService> self(this);
    // The keyring's item wins over a password the record still carries.
    const QString credentialAccount = StoredRecords::profileCredentialAccount(Keys::profiles, profile.id);
    auto stored = co_await CredentialStore::instance().readLater(credentialAccount);
    if (!self)
        co_return false;
    if (stored)
        profile.password = *stored;
    // Reached with an empty password when neither the keyring nor the record supplied one.
    if (profile.password.isEmpty()) {
        askForPassword(profile.dns, profile.username, credentialAccount);
        co_return false;
    }
    // Connected before saveJSON, so a refusal that arrives during the write is heard.
    watchPasswordWrites();
    XtreamSession account;
    account.server = profile.dns;
    account.username = profile.username;
    account.password = profile.password;
    account.displayName = profile.name;
    setSession(account);
    saveJSON(account, Keys::session);
    co_return true;
}

void SessionService::askForPassword(const QString &server, const QString &user, const QString &credentialAccount)
{
    // The sign-in screen starts from the stored draft and the stored server
    // index; the password item of the draft is left as it is.
    Draft draft = loadRecord<Draft>(Keys::draft).value_or(Draft{});
    if (m_branding && !m_branding->connectionCode.isEmpty())
        draft.code = m_branding->connectionCode;
    draft.user = user;
    draft.pass.clear();
    saveRecord(draft, Keys::draft);
    if (m_branding) {
        // Both sides go through normalizeServer, so spellings it treats as equal still match. The
        // first matching host wins; without a match the stored index stays as it was.
        const QString wanted = XtreamAPI::normalizeServer(server);
        const QList<ResellerHost> &hosts = m_branding->hosts;
        for (qsizetype i = 0; i < hosts.size(); ++i) {
            if (XtreamAPI::normalizeServer(hosts.at(i).dns) == wanted) {
                SessionStore::setHostIndex(int(i));
                break;
            }
        }
    }
    setSession(std::nullopt);
    // A keyring that did not answer in time (an unlock prompt answered late)
    // may well hold the password: that is not "not kept".
    const bool unanswered = CredentialStore::instance().readUnanswered(credentialAccount);
    setPasswordNotice(localized(unanswered ? QStringLiteral("password_not_read") : QStringLiteral("password_not_kept")));
}

// One connection serves all later sign-ins; the flag keeps them from adding more, which would
// handle each passwordKept signal several times.
void SessionService::watchPasswordWrites()
{
    if (m_watchingPasswordWrites)
        return;
    m_watchingPasswordWrites = true;
    connect(&CredentialStore::instance(), &CredentialStore::passwordKept, this, [this](bool kept) {
        // A kept password clears only this refusal text, not another notice such as
        // password_not_read.
        const QString refused = localized(QStringLiteral("password_not_remembered"));
        if (!kept)
            setPasswordNotice(refused);
        else if (m_passwordNotice == refused)
            setPasswordNotice(QString());
    });
}
