#include "sessionservice.h"

#include "endpoints.h"
#include "recordfields.h"

SessionService::SessionService(QObject *parent)
    : QObject(parent)
{
}

void SessionService::setBranding(std::optional<ResellerBranding> branding)
{
    m_branding = std::move(branding);
    emit brandingChanged();
}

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
