#include "credentialstore.h"
#include "preferences.h"
#include "sessionstore.h"
#include "storagesandbox.h"
#include "storedrecords.h"
#include "testrecords.h"

#include <QElapsedTimer>
#include <QTest>

// Runs against a locked keyring whose unlock prompt is shown and never answered,
// so every keyring job hangs. Reading records must stay bounded in time and
// fall back to the passwords the records carry.
class TestKeyringUnansweredPrompt : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("the keyring's unlock prompt needs a display");
        StorageSandbox::enter();
    }

    void pendingWriteStillAnswersReads()
    {
        XtreamSession session =
            TestRecords::session(QStringLiteral("http://s"), QStringLiteral("ana"), QStringLiteral("typed-pw"));
        saveJSON(session, SessionStore::Keys::session);
        // The write waits on the prompt ...
        QVERIFY(!CredentialStore::instance().flush(500));
        // ... and a read of the same record still gives what was written.
        QCOMPARE(loadJSON<XtreamSession>(SessionStore::Keys::session)->password, QStringLiteral("typed-pw"));
    }

    void hungKeyringCostsOneTimeOutNotOnePerRecord()
    {
        QByteArray list = "[";
        for (int i = 0; i < 4; ++i) {
            list += (i ? "," : "") + QStringLiteral(R"({"id":"http://s|u%1","name":"n","dns":"http://s","hostName":"h",)"
                                                     R"("username":"u%1","password":"from-record","lastOk":1})")
                                         .arg(i)
                                         .toUtf8();
        }
        Preferences::store().setValue(SessionStore::Keys::profiles, list + "]");

        QElapsedTimer timer;
        timer.start();
        const QList<SavedProfile> profiles = SessionStore::profiles();
        const qint64 elapsed = timer.elapsed();
        QCOMPARE(profiles.size(), 4);
        for (const SavedProfile &p : profiles)
            QCOMPARE(p.password, QStringLiteral("from-record"));
        // One read time-out (5 s) at most; four in a row would be 20 s.
        QVERIFY2(elapsed < 9000, qPrintable(QString::number(elapsed)));
    }

    void unknownPasswordsAreNotDeleted()
    {
        // Profiles whose passwords could not be read carry empty ones; saving
        // the list back must not delete the items that may hold them.
        QByteArray list = "[";
        for (int i = 0; i < 4; ++i) {
            list += (i ? "," : "") + QStringLiteral(R"({"id":"http://s|v%1","name":"n","dns":"http://s","hostName":"h",)"
                                                     R"("username":"v%1","password":"","lastOk":1})")
                                         .arg(i)
                                         .toUtf8();
        }
        Preferences::store().setValue(SessionStore::Keys::profiles, list + "]");
        auto &credentials = CredentialStore::instance();
        const int before = credentials.pendingWriteCount();

        XtreamSession session =
            TestRecords::session(QStringLiteral("http://s"), QStringLiteral("new"), QStringLiteral("new-pw"));
        SessionStore::upsertProfile(session, QStringLiteral("h"));
        QCOMPARE(SessionStore::profiles().size(), 5);
        QCOMPARE(credentials.pendingWriteCount() - before, 1);
    }
};

QTEST_GUILESS_MAIN(TestKeyringUnansweredPrompt)
#include "keyring_unanswered_prompt.moc"
