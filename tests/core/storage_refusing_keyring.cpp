#include "credentialstore.h"
#include "preferences.h"
#include "sessionstore.h"
#include "storagesandbox.h"
#include "storedrecords.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QTest>

// Runs where the Secret Service refuses: with a session bus address that leads
// nowhere, and with a keyring that is locked. Passwords are then simply not
// kept, never written in clear, and nothing fails or hangs.
class TestStorageRefusingKeyring : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        StorageSandbox::enter();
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
        XtreamSession session;
        session.server = QStringLiteral("http://s");
        session.username = QStringLiteral("ana");
        session.password = secret;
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
        int files = 0;
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains(secret.toUtf8()), qPrintable(file.fileName()));
            ++files;
        }
        QCOMPARE(files, 1); // the preferences file only: no plain-text password store
    }

    void recordWithEarlierPasswordStillReads()
    {
        Preferences::store().setValue(SessionStore::Keys::draft,
                                      QByteArray(R"({"code":"1","user":"u","pass":"from-record"})"));
        QCOMPARE(loadJSON<SessionStore::Draft>(SessionStore::Keys::draft)->pass, QStringLiteral("from-record"));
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
