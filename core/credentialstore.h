#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

class QThread;
class KeychainWorker;
class ReadAnswer;

// Provider passwords in the desktop's Secret Service (through QtKeychain), one
// item per record identity ("account"). Never falls back to storing in clear:
// without a Secret Service, or with a locked one, a password is simply not kept.
//
// Writes never block the caller: they go to a worker thread that talks to the
// keyring, and repeated writes of one account coalesce to the latest value.
// Until a write has finished, reads of that account answer from it, so a read
// always sees the last write. readLater() waits for the keyring without
// blocking the thread; read() blocks for one D-Bus round trip, bounded in time.
// A keyring that did not answer in time is not waited for again until it
// answers something. Main thread only.
class CredentialStore : public QObject
{
    Q_OBJECT
public:
    [[nodiscard]] static CredentialStore &instance();

    // Item service name; "Zelvane" unless changed before first use (tests give
    // each process its own, since parallel tests share one keyring).
    static void setServiceName(const QString &name);
    [[nodiscard]] static QString serviceName();

    // The stored password; nullopt when no item exists or the keyring cannot
    // be reached or does not answer in time.
    [[nodiscard]] std::optional<QString> read(const QString &account);
    // The same answer, awaited: the event loop keeps running meanwhile.
    [[nodiscard]] QCoro::Task<std::optional<QString>> readLater(QString account);
    // Replaces the item; an empty password deletes it, except when the last
    // read of the account failed: then the empty text only means "unknown"
    // and the item, which may well hold a password, is left alone.
    void write(const QString &account, const QString &password);
    // Deletes the item in any case.
    void remove(const QString &account);
    // The last read of the account got no answer in time (a keyring waiting on
    // an unlock prompt, or hung): unlike "no item", the password may be kept.
    [[nodiscard]] bool readUnanswered(const QString &account) const;

    // Waits until every write handed out so far has reached the keyring (or
    // failed). Returns false on time-out. Runs at application exit too, briefly,
    // and not at all when the keyring stopped answering.
    bool flush(int timeoutMs = 5000);

    // Tests: how many write jobs actually reached the keyring, and how many
    // writes are still waiting.
    [[nodiscard]] int keyringWriteCount() const;
    [[nodiscard]] int pendingWriteCount() const;
    // Tests: runs on the keyring thread each time the keyring has answered a
    // read, before the answer is handed over, so a test can hold answers back
    // by waiting in it. Empty, as in the app: answers go straight on.
    void setReadAnswerHold(std::function<void()> hold);

signals:
    // After each write of a password (not a deletion) has ended: false when the
    // keyring refused it or is not there, so the password is not kept.
    void passwordKept(bool kept);

private:
    friend class KeychainWorker;
    CredentialStore();
    ~CredentialStore() override;
    void writeFinished(const QString &account, quint64 generation, bool wasPassword, bool kept);
    void noteReadOutcome(const QString &account, bool failed);
    void noteUnanswered(const QString &account);
    void post(const QString &account, const QString &password);
    void shutdown();

    struct Desired {
        QString value;
        quint64 generation = 0;
    };
    QHash<QString, Desired> m_desired;
    // Accounts whose last read failed (not "no item": an error or no answer).
    QSet<QString> m_unreadable;
    // Those of them whose read got no answer at all.
    QSet<QString> m_unanswered;
    quint64 m_generation = 0;
    quint64 m_readId = 0;
    // readLater() calls still waiting, by read id; each owns its ReadAnswer.
    QHash<quint64, ReadAnswer *> m_waitingReads;
    QThread *m_thread = nullptr;
    KeychainWorker *m_worker = nullptr;
};
