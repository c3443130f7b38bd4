#pragma once

#include "appmodel.h"
#include "loginlayout.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringListModel>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

// State and actions of the sign-in screen. One instance lives exactly as long
// as the screen: the fields start from the stored draft and "zlv.hostIndex"
// when it is made (the password as soon as the keyring answers), and every
// change of a field stores the draft again, so the fields survive a relaunch.
// The record is stored at once; the password goes to the keyring when typing
// pauses, when the screen goes and at sign-in, never on every key: a locked
// keyring asks to be unlocked at each write. The provider lookup and the
// sign-in are AppModel's flows; this object only feeds them and applies what
// follows a lookup. Main thread only.
class LoginViewModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    // The application state it reads and drives: the screen's QML passes the
    // app's one, a test its own.
    Q_PROPERTY(AppModel *appModel READ appModel WRITE setAppModel NOTIFY appModelChanged REQUIRED)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(QString user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(QString pass READ pass WRITE setPass NOTIFY passChanged)
    // The picker's choice; stored while the picker is shown (the provider has servers).
    Q_PROPERTY(int hostIndex READ hostIndex WRITE setHostIndex NOTIFY hostIndexChanged)
    Q_PROPERTY(bool showPrivacy READ showPrivacy WRITE setShowPrivacy NOTIFY showPrivacyChanged)

    // The server names for the picker (technical names read as the "server" text).
    Q_PROPERTY(QAbstractItemModel *servers READ servers CONSTANT)
    Q_PROPERTY(bool hasServers READ hasServers NOTIFY brandingChanged)
    // The provider's information text as sent; empty without a branding.
    Q_PROPERTY(QString info READ info NOTIFY brandingChanged)
    // The provider name for the left column.
    Q_PROPERTY(QString title READ title NOTIFY brandingChanged)
    // The provider's logo address; empty means the built-in logo.
    Q_PROPERTY(QUrl logoUrl READ logoUrl NOTIFY brandingChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    // The line under the form about keeping the password (AppModel's).
    Q_PROPERTY(QString passwordNotice READ passwordNotice NOTIFY passwordNoticeChanged)
    // The field that has the keyboard when the screen shows: the first empty
    // one of those shown, or the code field when none is. Chosen when the
    // screen is complete; it changes only when the keyring then gives the
    // stored password of a draft whose password field was chosen.
    Q_PROPERTY(Field startField READ startField NOTIFY startFieldChanged)

public:
    enum class Field { Code, User, Pass };
    Q_ENUM(Field)

    explicit LoginViewModel(QObject *parent = nullptr);
    ~LoginViewModel() override;

    [[nodiscard]] AppModel *appModel() const { return m_app; }
    void setAppModel(AppModel *app);

    [[nodiscard]] QString code() const { return m_code; }
    void setCode(const QString &value);
    [[nodiscard]] QString user() const { return m_user; }
    void setUser(const QString &value);
    [[nodiscard]] QString pass() const { return m_pass; }
    void setPass(const QString &value);
    [[nodiscard]] int hostIndex() const { return m_hostIndex; }
    void setHostIndex(int index);
    [[nodiscard]] bool showPrivacy() const { return m_showPrivacy; }
    void setShowPrivacy(bool on);

    [[nodiscard]] QStringListModel *servers() { return &m_servers; }
    [[nodiscard]] bool hasServers() const;
    [[nodiscard]] QString info() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QUrl logoUrl() const;
    [[nodiscard]] bool busy() const;
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] QString passwordNotice() const;
    [[nodiscard]] Field startField() const { return m_startField; }

    // Sizes of the screen for the area it is given.
    Q_INVOKABLE [[nodiscard]] static LoginLayout layout(qreal width, qreal height);

    // The buttons: each starts its flow; pressing again starts another.
    Q_INVOKABLE void load();
    Q_INVOKABLE void signIn();

    // The flows themselves, awaitable (tests await them).
    QCoro::Task<> loadProvider();
    QCoro::Task<> signInProvider();
    // Runs when the screen is shown: a stored branding without servers and a
    // typed code start a Load by themselves.
    void autoLoadProviderIfNeeded();
    // The draft record, without the password (on every change of a field).
    void saveDraft() const;
    // The draft with its password, which goes to the keyring.
    void saveDraftWithPassword();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void appModelChanged();
    void codeChanged();
    void userChanged();
    void passChanged();
    void hostIndexChanged();
    void showPrivacyChanged();
    void brandingChanged();
    void busyChanged();
    void errorTextChanged();
    void passwordNoticeChanged();
    void startFieldChanged();

private:
    void refreshServers();
    void resetHostIndex();
    [[nodiscard]] Field firstEmptyField() const;
    void chooseStartField();
    QCoro::Task<> readStoredPassword();
    // Stores the record now and the password once typing pauses.
    void notePasswordEdit();
    // The typed password to the keyring, unless it is the one handed over last.
    void keepTypedPassword();

    QPointer<AppModel> m_app;
    QString m_code;
    QString m_user;
    QString m_pass;
    int m_hostIndex = 0;
    bool m_showPrivacy = false;
    Field m_startField = Field::Code;
    // The password field changed since the screen was made: a late answer of
    // the keyring must not overwrite what the user typed.
    bool m_passEdited = false;
    // The keyring has not answered for the stored password yet.
    bool m_passwordPending = false;
    // The password this screen last handed to the keyring.
    std::optional<QString> m_passwordKept;
    // Runs while typing goes on; the password is written when it ends.
    QTimer m_typingPause;
    QStringListModel m_servers;
};
