// Every test of the app's window runs on a session bus and keyring of its own,
// whether scripts/run-tests.sh or a developer's plain ctest started it. The
// CMake file hands this test a session bus that cannot serve it, standing in
// for a desktop's (whose keyring would ask for a new password over the test's
// window): the test's own session must take its place, with a keyring that
// keeps a password without asking anything.
#include "credentialstore.h"
#include "storagesandbox.h"

#include <QSignalSpy>
#include <QTest>

class AppSessionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { StorageSandbox::enter(); }

    void aKeyringOfItsOwnKeepsAPassword()
    {
        QVERIFY2(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS") != u"unix:path=/nonexistent",
                 "still on the session bus the runner gave");
        CredentialStore &store = CredentialStore::instance();
        QSignalSpy kept(&store, &CredentialStore::passwordKept);
        store.write(QStringLiteral("session-check"), QStringLiteral("s3cret, kept"));
        QVERIFY(kept.wait(20000));
        QCOMPARE(kept.first().first().toBool(), true);
        QVERIFY(store.flush());
        QCOMPARE(store.read(QStringLiteral("session-check")), std::optional<QString>(QStringLiteral("s3cret, kept")));
    }
};

QTEST_MAIN(AppSessionTest)
#include "tst_appsession.moc"
