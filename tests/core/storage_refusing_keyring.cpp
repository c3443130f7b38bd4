#include "appmodel.h"
#include "credentialstore.h"
#include "kitserver.h"
#include "preferences.h"
#include "sessionstore.h"
#include "storagesandbox.h"
#include "storedrecords.h"
#include "testrecords.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

// Runs where the Secret Service refuses: with a session bus address that leads
// nowhere, and with a keyring that is locked. Passwords are then simply not
// kept, never written in clear, and nothing fails or hangs; the user is told,
// and no request ever goes out with a password that was not kept.
class TestStorageRefusingKeyring : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    KitServer m_xtream;

    // A provider with two servers, both folders of the one Xtream server.
    ResellerBranding provider(bool multiProfile) const
    {
        ResellerBranding b;
        b.name = QStringLiteral("Tortuga");
        b.hosts = {ResellerHost{QStringLiteral("Main"), m_xtream.url() + QStringLiteral("/a")},
                   ResellerHost{QStringLiteral("Backup"), m_xtream.url() + QStringLiteral("/b")}};
        b.multiProfile = multiProfile;
        return b;
    }

    // Requests that carried credentials (sign-in and lists), and those with an empty password.
    std::pair<int, int> accountRequests()
    {
        int all = 0;
        int withoutPassword = 0;
        for (const QJsonValue entry : m_xtream.requestLog()) {
            const QJsonObject params = entry[QStringLiteral("params")].toObject();
            if (!params.contains(QStringLiteral("username")))
                continue;
            ++all;
            withoutPassword += params.value(QStringLiteral("password")).toString().isEmpty() ? 1 : 0;
        }
        return {all, withoutPassword};
    }

private slots:
    void initTestCase()
    {
        StorageSandbox::enter();
        Preferences::store().setValue(SessionStore::Keys::lang, QStringLiteral("en"));
        const QJsonObject catalogue{
            {"users", QJsonArray{QJsonObject{{"username", "alice"}, {"password", "secret"}}}},
            {"get_live_streams", QJsonArray{QJsonObject{{"stream_id", "1"}, {"name", "One"}}}},
        };
        QVERIFY(m_xtream.startXtream(catalogue, m_dir.path()));
        // The set-up really refuses: a written password does not come back.
        auto &credentials = CredentialStore::instance();
        credentials.write(QStringLiteral("probe"), QStringLiteral("probe-pw"));
        QVERIFY(credentials.flush());
        QCoreApplication::processEvents();
        QCOMPARE(credentials.read(QStringLiteral("probe")), std::nullopt);
    }

    void passwordsAreNotKeptAndNotInClear()
    {
        const QString secret = QStringLiteral("no-keyring-secret-42");
        XtreamSession session = TestRecords::session(QStringLiteral("http://s"), QStringLiteral("ana"), secret);
        saveJSON(session, SessionStore::Keys::session);
        saveJSON(SessionStore::Draft{QStringLiteral("777"), QStringLiteral("ana"), secret}, SessionStore::Keys::draft);
        SessionStore::upsertProfile(session, QStringLiteral("Main"));
        Preferences::sync();
        QVERIFY(CredentialStore::instance().flush());
        QCoreApplication::processEvents();

        // The records are there, without their passwords.
        const auto restored = loadJSON<XtreamSession>(SessionStore::Keys::session);
        QVERIFY(restored);
        QCOMPARE(restored->username, QStringLiteral("ana"));
        QCOMPARE(restored->password, QString());
        QCOMPARE(loadJSON<SessionStore::Draft>(SessionStore::Keys::draft)->pass, QString());
        QCOMPARE(SessionStore::profiles().size(), 1);
        QCOMPARE(SessionStore::profiles().first().password, QString());

        QDirIterator it(StorageSandbox::home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains(secret.toUtf8()), qPrintable(file.fileName()));
            files.append(QDir(StorageSandbox::home()).relativeFilePath(file.fileName()));
        }
        files.sort();
        // The preferences file only: no plain-text password store.
        QCOMPARE(files, (QStringList{QStringLiteral(".config/Zelvane/Zelvane.json")}));
    }

    void recordWithEarlierPasswordStillReads()
    {
        Preferences::store().setValue(SessionStore::Keys::draft,
                                      QByteArray(R"({"code":"1","user":"u","pass":"from-record"})"));
        QCOMPARE(loadJSON<SessionStore::Draft>(SessionStore::Keys::draft)->pass, QStringLiteral("from-record"));
    }

    // The keyring refuses the passwords of a sign-in: the sign-in goes on, and
    // the sign-in screen says the password will not be remembered.
    void signInSaysThePasswordWillNotBeRemembered()
    {
        SessionStore::clearAll();
        AppModel model;
        model.sessionService()->setBranding(provider(true));
        QCoro::waitFor(model.logInTask(QStringLiteral("Backup"), m_xtream.url() + QStringLiteral("/b"),
                                       QStringLiteral("alice"), QStringLiteral("secret")));
        QCOMPARE(model.route(), AppRoute::home);
        QCOMPARE(model.catalogService()->live().size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(model.sessionService()->passwordNotice(),
                                  QStringLiteral("The password will not be remembered: the system keyring did "
                                                 "not accept it."),
                                  10000);
        QVERIFY(CredentialStore::instance().flush());
        QCoreApplication::processEvents();
    }

    // The start after that sign-in: the stored account has no readable
    // password. No request goes out; the sign-in screen opens on the account's
    // server and user name with one line saying why.
    void nextStartAsksForThePassword()
    {
        QVERIFY(loadRecord<XtreamSession>(SessionStore::Keys::session)); // left by the sign-in above
        saveJSON(provider(true), SessionStore::Keys::branding);
        SessionStore::setHostIndex(0);
        QVERIFY(m_xtream.reset());
        AppModel model;
        QCoro::waitFor(model.bootTask());

        QCOMPARE(model.route(), AppRoute::login);
        QVERIFY(!model.sessionService()->session());
        QCOMPARE(model.sessionService()->passwordNotice(),
                 QStringLiteral("The password was not kept. Type it again to sign in."));
        QCOMPARE(accountRequests(), (std::pair<int, int>{0, 0}));
        const auto draft = loadRecord<SessionStore::Draft>(SessionStore::Keys::draft);
        QVERIFY(draft);
        QCOMPARE(draft->user, QStringLiteral("alice"));
        QCOMPARE(SessionStore::hostIndex(), 1); // "Backup"
        // The account stays stored for a start where the keyring answers again.
        QVERIFY(loadRecord<XtreamSession>(SessionStore::Keys::session));

        // A saved profile of that account: the same, instead of a switch with
        // an empty password.
        QCOMPARE(model.sessionService()->profiles().size(), 1);
        QCoro::waitFor(model.useProfileTask(model.sessionService()->profiles().constFirst()));
        QCOMPARE(model.route(), AppRoute::login);
        QVERIFY(!model.sessionService()->session());
        QCOMPARE(accountRequests(), (std::pair<int, int>{0, 0}));
    }

    void clearingWorks()
    {
        SessionStore::clearAll();
        QVERIFY(CredentialStore::instance().flush());
        QVERIFY(!loadJSON<XtreamSession>(SessionStore::Keys::session));
        QVERIFY(SessionStore::profiles().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStorageRefusingKeyring)
#include "storage_refusing_keyring.moc"
