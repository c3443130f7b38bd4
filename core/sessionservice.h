#pragma once

#include "models.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <optional>

// The provider and the account: the branding, the signed-in session, the saved
// profiles, and what the sign-in screen shows about them (busy, the last error,
// the password notice), with the provider lookup and the sign-in requests that
// change them. Which screen follows is the application object's choice. Main
// thread only. Each property notifies on every assignment, also of an equal
// value.
class SessionService : public QObject
{
    Q_OBJECT
    // The provider's branding as a map (name, logo, splashLogo, connectionCode, dns,
    // hosts, links, multiProfile, uiTheme, uiPosters, info); undefined when none.
    Q_PROPERTY(QVariant branding READ brandingValue NOTIFY brandingChanged)
    // The signed-in account as a map without its password; undefined when none.
    Q_PROPERTY(QVariant session READ sessionValue NOTIFY sessionChanged)
    // Saved profiles as maps without their passwords.
    Q_PROPERTY(QVariantList profiles READ profilesValue NOTIFY profilesChanged)
    // A sign-in, provider lookup or visible catalogue load runs.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The last user-facing error; shown by the sign-in screen only.
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    // What the sign-in screen says under its form about the password: it was
    // not kept or could not be read (a start without one), or it will not be
    // remembered (the keyring refused it); empty otherwise.
    Q_PROPERTY(QString passwordNotice READ passwordNotice NOTIFY passwordNoticeChanged)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY brandingChanged)

public:
    explicit SessionService(QObject *parent = nullptr);

    [[nodiscard]] const std::optional<ResellerBranding> &branding() const { return m_branding; }
    void setBranding(std::optional<ResellerBranding> branding);
    [[nodiscard]] const std::optional<XtreamSession> &session() const { return m_session; }
    void setSession(std::optional<XtreamSession> session);
    [[nodiscard]] const QList<SavedProfile> &profiles() const { return m_profiles; }
    void setProfiles(QList<SavedProfile> profiles);
    [[nodiscard]] bool busy() const { return m_busy; }
    void setBusy(bool busy);
    [[nodiscard]] QString errorText() const { return m_errorText; }
    void setErrorText(const QString &text);
    [[nodiscard]] QString passwordNotice() const { return m_passwordNotice; }
    void setPasswordNotice(const QString &text);

    // The branding's code, trimmed of blanks, is the demo provider code.
    [[nodiscard]] bool isDemo() const;
    // Bumped on every assignment of `session`: work started for one account
    // drops its results once another account took its place.
    [[nodiscard]] quint64 accountGeneration() const { return m_accountGeneration; }

    // The QML values of branding, session and profiles.
    [[nodiscard]] QVariant brandingValue() const;
    [[nodiscard]] QVariant sessionValue() const;
    [[nodiscard]] QVariantList profilesValue() const;

    [[nodiscard]] static XtreamSession demoSession();

    // Looks the provider code up and keeps its branding; the demo code falls
    // back to the built-in demo provider. Busy while it runs.
    QCoro::Task<> activateProviderTask(QString code);
    Q_INVOKABLE void activateProvider(const QString &code);
    void applyDemoBranding();
    // Signs in with the account and keeps it (and its profile on a
    // multi-profile provider); true when signed in. Busy from the start; a
    // success leaves it busy for the load that follows.
    QCoro::Task<bool> signInTask(QString hostName, QString server, QString user, QString pass);
    // Signs in with a saved profile's keyring password; false when there is
    // none, after asking for it.
    QCoro::Task<bool> signInWithProfileTask(SavedProfile profile);
    // An account whose password (the keyring item `credentialAccount`) could
    // not be read: nothing is sent with an empty one; the sign-in form is
    // prepared on its server and user name, and says whether the password was
    // not kept or the keyring did not answer.
    void askForPassword(const QString &server, const QString &user, const QString &credentialAccount);
    // Forgets the signed-in account.
    void signOut();
    // Forgets the provider, its accounts and every stored setting.
    void forgetProvider();

signals:
    void brandingChanged();
    void sessionChanged();
    void profilesChanged();
    void busyChanged();
    void errorTextChanged();
    void passwordNoticeChanged();

private:
    // Hears whether the keyring keeps the passwords written from now on.
    void watchPasswordWrites();

    std::optional<ResellerBranding> m_branding;
    std::optional<XtreamSession> m_session;
    QList<SavedProfile> m_profiles;
    bool m_busy = false;
    QString m_errorText;
    QString m_passwordNotice;
    bool m_watchingPasswordWrites = false;
    quint64 m_accountGeneration = 0;
};
