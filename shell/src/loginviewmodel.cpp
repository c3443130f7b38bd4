/*
 * Carries the sign-in form's values between the screen, the stored draft and the session service.
 * Setters update a member, store the draft and then notify, while the branding, busy and error
 * getters read through to the current app model, whose signals are relayed. The load and sign-in
 * flows are coroutines that can outlive this object, so whatever touches members after an await
 * checks a guarded pointer first. A finished provider lookup resets the server choice; signing in
 * without servers performs a lookup instead.
 */
#include "loginviewmodel.h"

#include "appmodel.h"
#include "credentialstore.h"
#include "endpoints.h"
#include "localization.h"
#include "sessionstore.h"
#include "splashchoice.h"
#include "storedrecords.h"
#include "userfacingtext.h"

#include <algorithm>

namespace {

// Title without a branding, and the fallback given to userFacingText for the provider's own name.
const QString productName = QStringLiteral("Zelvane");

// How long typing must pause before the password is written to the keyring.
constexpr int kTypingPauseMs = 1000;

// A missing app model or branding gives an empty list, the same as a branding without hosts, so
// callers need just one check.
QList<ResellerHost> hostsOf(const AppModel *app)
{
    if (!app)
        return {};
    const auto branding = app->sessionService()->branding();
    return branding ? branding->hosts : QList<ResellerHost>{};
}

} // namespace

LoginViewModel::LoginViewModel(QObject *parent)
    : QObject(parent)
{
    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(kTypingPauseMs);
    connect(&m_typingPause, &QTimer::timeout, this, &LoginViewModel::keepTypedPassword);
    // The screen's initial state, read once for its whole life. The record
    // comes at once; its password when the keyring answers.
    const auto draft = loadRecord<SessionStore::Draft>(SessionStore::Keys::draft);
    if (draft) {
        m_code = draft->code;
        m_user = draft->user;
        m_pass = draft->pass;
        // Set before the read starts: the coroutine runs at once up to its first suspension and
        // clears the flag itself when the answer comes.
        m_passwordPending = true;
        readStoredPassword();
    }
    m_hostIndex = SessionStore::hostIndex();
}

// The screen goes (sign-in done, another route, the window closed): what was
// typed since the last pause is kept.
LoginViewModel::~LoginViewModel()
{
    if (m_typingPause.isActive())
        keepTypedPassword();
}

QCoro::Task<> LoginViewModel::readStoredPassword()
{
    // Taken before the await, because the coroutine's frame lives on when the screen is destroyed
    // and "this" would then dangle.
    QPointer<LoginViewModel> self(this);
    auto stored = co_await CredentialStore::instance().readLater(
        StoredRecords::credentialAccount(SessionStore::Keys::draft));
    if (!self)
        co_return;
    m_passwordPending = false;
    // An edit made while waiting wins over the stored password, even an edit that emptied the
    // field.
    if (!stored || m_passEdited || *stored == m_pass)
        co_return;
    m_pass = *stored;
    emit passChanged();
    // The password field was chosen while its password was on the way.
    if (m_startField == Field::Pass)
        chooseStartField();
}

void LoginViewModel::setAppModel(AppModel *app)
{
    if (m_app == app)
        return;
    // Without this the former model would go on triggering refreshes here. A model already
    // destroyed reads as null through the QPointer and has no connections left to cut.
    if (m_app) {
        disconnect(m_app, nullptr, this, nullptr);
        disconnect(m_app->sessionService(), nullptr, this, nullptr);
    }
    m_app = app;
    if (app) {
        connect(app->sessionService(), &SessionService::brandingChanged, this, [this] {
            // The names are replaced before the signal, so a picker that appears because
            // hasServers turned true finds its rows filled.
            refreshServers();
            emit brandingChanged();
        });
        connect(app->sessionService(), &SessionService::busyChanged, this, &LoginViewModel::busyChanged);
        connect(app->sessionService(), &SessionService::errorTextChanged, this, &LoginViewModel::errorTextChanged);
        connect(app->sessionService(), &SessionService::passwordNoticeChanged, this,
                &LoginViewModel::passwordNoticeChanged);
        // Server names may use a localized fallback, so a language change has to rebuild them.
        connect(app, &AppModel::langTickChanged, this, [this] {
            refreshServers();
            emit brandingChanged();
        });
    }
    // The getters read through m_app, so swapping the model, also for null, can change each of
    // these values at once; all of them are announced.
    refreshServers();
    emit appModelChanged();
    emit brandingChanged();
    emit busyChanged();
    emit errorTextChanged();
    emit passwordNoticeChanged();
}

void LoginViewModel::setCode(const QString &value)
{
    if (m_code == value)
        return;
    m_code = value;
    saveDraft();
    emit codeChanged();
}

void LoginViewModel::setUser(const QString &value)
{
    if (m_user == value)
        return;
    m_user = value;
    saveDraft();
    emit userChanged();
}

void LoginViewModel::setPass(const QString &value)
{
    if (m_pass == value)
        return;
    m_pass = value;
    m_passEdited = true;
    notePasswordEdit();
    emit passChanged();
}

void LoginViewModel::setHostIndex(int index)
{
    if (m_hostIndex == index)
        return;
    m_hostIndex = index;
    // Without servers the new index stays in the member alone and the stored choice is left as it
    // was.
    if (hasServers())
        SessionStore::setHostIndex(index);
    emit hostIndexChanged();
}

void LoginViewModel::setShowPrivacy(bool on)
{
    if (m_showPrivacy == on)
        return;
    m_showPrivacy = on;
    emit showPrivacyChanged();
}

bool LoginViewModel::hasServers() const
{
    return !hostsOf(m_app).isEmpty();
}

QString LoginViewModel::info() const
{
    const auto branding = m_app ? m_app->sessionService()->branding() : std::nullopt;
    return branding ? branding->info : QString();
}

QString LoginViewModel::title() const
{
    const auto branding = m_app ? m_app->sessionService()->branding() : std::nullopt;
    return branding ? userFacingText(branding->name, productName) : productName;
}

QUrl LoginViewModel::logoUrl() const
{
    const auto branding = m_app ? m_app->sessionService()->branding() : std::nullopt;
    return branding ? SplashChoice::logoUrl(branding->logo, branding->splashLogo) : QUrl();
}

bool LoginViewModel::busy() const
{
    return m_app && m_app->sessionService()->busy();
}

QString LoginViewModel::errorText() const
{
    return m_app ? m_app->sessionService()->errorText() : QString();
}

QString LoginViewModel::passwordNotice() const
{
    return m_app ? m_app->sessionService()->passwordNotice() : QString();
}

LoginLayout LoginViewModel::layout(qreal width, qreal height)
{
    return LoginLayout::forArea(width, height);
}

void LoginViewModel::load()
{
    loadProvider();
}

void LoginViewModel::signIn()
{
    signInProvider();
}

QCoro::Task<> LoginViewModel::loadProvider()
{
    saveDraft();
    // Held in the coroutine's own frame, as m_app belongs to an object that may be gone after the
    // await.
    QPointer<AppModel> app = m_app;
    if (!app)
        co_return;
    QPointer<LoginViewModel> self(this);
    const QString typed = m_code;
    co_await app->sessionService()->activateProviderTask(typed);
    // The screen may have gone while the lookup ran; its state went with it.
    if (!self)
        co_return;
    // The former index pointed into the previous provider's server list.
    resetHostIndex();
    if (Endpoints::isDemoCode(m_code)) {
        const QString credential = Endpoints::demoCredential();
        // The user is set before notePasswordEdit stores the draft, so the record gets both new
        // values. Marking the password as edited keeps a late keyring answer from replacing it.
        m_user = credential;
        m_pass = credential;
        m_passEdited = true;
        notePasswordEdit();
        emit userChanged();
        emit passChanged();
    }
}

QCoro::Task<> LoginViewModel::signInProvider()
{
    // Pressed before the keyring gave the stored password: asked once more
    // (the keyring answers in turn), rather than signing in, and storing, an
    // empty one.
    if (m_passwordPending && !m_passEdited) {
        QPointer<LoginViewModel> self(this);
        auto stored = co_await CredentialStore::instance().readLater(
            StoredRecords::credentialAccount(SessionStore::Keys::draft));
        if (!self)
            co_return;
        if (stored && !m_passEdited && *stored != m_pass) {
            m_pass = *stored;
            emit passChanged();
        }
    }
    // Sign-in does not wait for the typing pause: the password is handed over here and the running
    // timer is stopped.
    saveDraftWithPassword();
    QPointer<AppModel> app = m_app;
    if (!app)
        co_return;
    const QList<ResellerHost> hosts = hostsOf(app);
    // With no server to sign in to, the press serves as a provider lookup and ends there; signing
    // in takes another press once servers are known.
    if (hosts.isEmpty()) {
        co_await loadProvider();
        co_return;
    }
    // The list is not empty here, so the upper bound is at least 0, as std::clamp requires. With
    // three hosts an index of 5 becomes 2 and -1 becomes 0.
    const auto last = int(hosts.size()) - 1;
    const ResellerHost host = hosts.at(std::clamp(m_hostIndex, 0, last));
    co_await app->logInTask(host.name, host.dns, m_user, m_pass);
}

void LoginViewModel::autoLoadProviderIfNeeded()
{
    if (!m_app)
        return;
    const auto branding = m_app->sessionService()->branding();
    // Requires a branding that is present but lists no hosts; with no branding at all nothing is
    // loaded.
    if (branding && branding->hosts.isEmpty() && !m_code.isEmpty())
        load();
}

void LoginViewModel::componentComplete()
{
    // QML calls this after the initial property values are set, so appModel is in place and
    // hasServers can be answered.
    chooseStartField();
    autoLoadProviderIfNeeded();
}

void LoginViewModel::chooseStartField()
{
    const Field field = firstEmptyField();
    if (field == m_startField)
        return;
    m_startField = field;
    emit startFieldChanged();
}

// The order follows the form: with servers known, a code "a" and an empty user give User; with
// user and password filled too, it falls back to Code.
LoginViewModel::Field LoginViewModel::firstEmptyField() const
{
    // The account fields show only once the provider has servers.
    if (m_code.isEmpty() || !hasServers())
        return Field::Code;
    if (m_user.isEmpty())
        return Field::User;
    if (m_pass.isEmpty())
        return Field::Pass;
    return Field::Code;
}

void LoginViewModel::saveDraft() const
{
    saveRecord(SessionStore::Draft{m_code, m_user, m_pass}, SessionStore::Keys::draft);
}

void LoginViewModel::saveDraftWithPassword()
{
    // A pause still running would only hand over the same password again.
    m_typingPause.stop();
    m_passwordKept = m_pass;
    saveJSON(SessionStore::Draft{m_code, m_user, m_pass}, SessionStore::Keys::draft);
}

void LoginViewModel::notePasswordEdit()
{
    saveDraft();
    // Starting a running timer restarts it: keys at 0, 600 and 1200 ms lead to one write, at 2200
    // ms.
    m_typingPause.start();
}

void LoginViewModel::keepTypedPassword()
{
    // Typing "abc" and going back to the kept "ab" within one pause causes no keyring write. Until
    // something was handed over the optional is empty and equals no password, not even an empty
    // one, so the first write goes through.
    if (m_passwordKept == m_pass) {
        m_typingPause.stop();
        return;
    }
    saveDraftWithPassword();
}

void LoginViewModel::refreshServers()
{
    const QString fallback = localized(QStringLiteral("server"));
    QStringList names;
    // One name per host in the same order, so a picker row is also the index signInProvider uses.
    for (const ResellerHost &host : hostsOf(m_app))
        names.append(userFacingText(host.name, fallback));
    // Setting the list resets the model and with it the views on it; equal names leave them
    // undisturbed.
    if (names != m_servers.stringList())
        m_servers.setStringList(names);
}

void LoginViewModel::resetHostIndex()
{
    // Written even when the member is already 0, since the stored index may differ from it.
    SessionStore::setHostIndex(0);
    if (m_hostIndex != 0) {
        m_hostIndex = 0;
        emit hostIndexChanged();
    }
}
