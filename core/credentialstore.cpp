#include "credentialstore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QMutex>
#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <QWaitCondition>

#include <qt6keychain/keychain.h>

#include <QCoroSignal>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

Q_LOGGING_CATEGORY(lcCredentials, "zelvane.core.credentials")

namespace {

// A local keyring answers in milliseconds; this only bounds a hung one.
constexpr int kReadTimeoutMs = 5000;
// What quitting waits for writes still on their way to a keyring that answers.
constexpr int kExitWaitMs = 1000;

QString &serviceNameStorage()
{
    static QString name = QStringLiteral("Zelvane");
    return name;
}

CredentialStore *s_instance = nullptr;
bool s_shutDown = false;

struct ReadSlot {
    QMutex mutex;
    QWaitCondition ready;
    bool done = false;
    bool failed = false; // an error other than "no such item"
    std::optional<QString> value;

    void fulfil(std::optional<QString> v, bool error = false)
    {
        QMutexLocker lock(&mutex);
        value = std::move(v);
        failed = error;
        done = true;
        ready.wakeAll();
    }
};

} // namespace

// Tells one readLater() call that its read has an answer (main thread). Each
// call waits on an object of its own that lives exactly as long as the call:
// QCoro 0.8 delivers a queued signal to an awaiter that was already resumed
// (by another emission or its time-out) and destroyed, while events posted to
// an object that is gone are dropped. Sharing one signal among concurrent
// reads crashed when two answers came in before the first was handled.
class ReadAnswer : public QObject
{
    Q_OBJECT
signals:
    void ready();
};

// Lives on the keyring thread; every QtKeychain job is made and finished there.
// QtKeychain runs its jobs one at a time in start order, so a read queued after
// a write of the same account sees that write.
class KeychainWorker : public QObject
{
public:
    explicit KeychainWorker(QString service) : m_service(std::move(service)) {}

    // Called by the main thread before a write is posted, so flush() never
    // misses a write that is still in the thread's event queue.
    void addOutstanding()
    {
        QMutexLocker lock(&m_mutex);
        ++m_outstanding;
    }

    int outstanding()
    {
        QMutexLocker lock(&m_mutex);
        return m_outstanding;
    }

    bool waitIdle(int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        QMutexLocker lock(&m_mutex);
        while (m_outstanding > 0) {
            if (!m_idle.wait(&m_mutex, deadline))
                return m_outstanding == 0;
        }
        return true;
    }

    [[nodiscard]] int writeCount() const { return m_writeCount.load(); }

    // Set on the main thread, called on this one.
    void setAnswerHold(std::function<void()> hold)
    {
        QMutexLocker lock(&m_mutex);
        m_answerHold = std::move(hold);
    }

    std::function<void()> answerHold()
    {
        QMutexLocker lock(&m_mutex);
        return m_answerHold;
    }

    // Set when a read timed out; cleared as soon as the keyring finishes any
    // job. While set, reads do not wait again, so a hung keyring (or an unlock
    // prompt nobody answers) costs one time-out, not one per record.
    std::atomic<bool> stalled{false};

    // Keyring thread from here on.
    void write(const QString &account, const QString &value, quint64 generation,
               CredentialStore *owner)
    {
        if (m_running.contains(account)) {
            // Only the newest value matters; a superseded one is done.
            if (m_queued.contains(account))
                doneOne();
            m_queued.insert(account, {value, generation});
            return;
        }
        start(account, value, generation, owner);
    }

    // `answered` runs on this thread once the slot holds the answer.
    void read(const QString &account, const std::shared_ptr<ReadSlot> &slot,
              std::function<void()> answered = {})
    {
        auto *job = new QKeychain::ReadPasswordJob(m_service);
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(account);
        connect(job, &QKeychain::Job::finished, this, [this, job, slot, answered] {
            if (const auto hold = answerHold())
                hold();
            if (job->error() == QKeychain::NoError) {
                slot->fulfil(job->textData());
            } else {
                // EntryNotFound is the normal "no password"; anything else means
                // the keyring is missing, locked or refused: not available.
                const bool failed = job->error() != QKeychain::EntryNotFound;
                if (failed)
                    qCInfo(lcCredentials) << "keyring read failed, error" << job->error();
                slot->fulfil(std::nullopt, failed);
            }
            // After fulfil(): a reader that just timed out marks the stall while
            // holding the slot's lock, so this clearing always comes later.
            stalled = false;
            if (answered)
                answered();
        });
        job->start();
    }

private:
    struct Pending {
        QString value;
        quint64 generation = 0;
    };

    void start(const QString &account, const QString &value, quint64 generation,
               CredentialStore *owner)
    {
        m_running.insert(account);
        QKeychain::Job *job = nullptr;
        if (value.isEmpty()) {
            job = new QKeychain::DeletePasswordJob(m_service);
        } else {
            auto *writeJob = new QKeychain::WritePasswordJob(m_service);
            writeJob->setTextData(value);
            job = writeJob;
        }
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(account);
        const bool wasPassword = !value.isEmpty();
        connect(job, &QKeychain::Job::finished, this, [this, job, account, generation, owner, wasPassword] {
            stalled = false;
            const auto error = job->error();
            if (error != QKeychain::NoError && error != QKeychain::EntryNotFound)
                qCInfo(lcCredentials) << "keyring write failed, password not kept, error" << error;
            m_running.remove(account);
            ++m_writeCount;
            const bool kept = error == QKeychain::NoError;
            QMetaObject::invokeMethod(owner, [owner, account, generation, wasPassword, kept] {
                owner->writeFinished(account, generation, wasPassword, kept);
            }, Qt::QueuedConnection);
            if (auto next = m_queued.find(account); next != m_queued.end()) {
                const Pending pending = *next;
                m_queued.erase(next);
                start(account, pending.value, pending.generation, owner);
            }
            doneOne();
        });
        job->start();
    }

    void doneOne()
    {
        QMutexLocker lock(&m_mutex);
        if (--m_outstanding == 0)
            m_idle.wakeAll();
    }

    const QString m_service;
    QSet<QString> m_running;
    QHash<QString, Pending> m_queued;
    std::atomic<int> m_writeCount{0};

    QMutex m_mutex;
    QWaitCondition m_idle;
    int m_outstanding = 0;
    std::function<void()> m_answerHold;
};

CredentialStore &CredentialStore::instance()
{
    Q_ASSERT(QCoreApplication::instance());
    if (!s_instance) {
        s_instance = new CredentialStore;
        // Pending writes reach the keyring before the process goes away.
        qAddPostRoutine([] {
            if (s_instance)
                s_instance->shutdown();
        });
    }
    return *s_instance;
}

void CredentialStore::setServiceName(const QString &name)
{
    Q_ASSERT(!s_instance);
    serviceNameStorage() = name;
}

QString CredentialStore::serviceName()
{
    return serviceNameStorage();
}

CredentialStore::CredentialStore()
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("zlv-keyring"));
    m_worker = new KeychainWorker(serviceName());
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

CredentialStore::~CredentialStore()
{
    shutdown();
}

void CredentialStore::shutdown()
{
    if (s_shutDown)
        return;
    s_shutDown = true;
    // A keyring that stopped answering (an unlock prompt nobody answers) would
    // only hold the exit: what it has not taken by now it will not take.
    if (!flush(m_worker->stalled ? 0 : kExitWaitMs))
        qCWarning(lcCredentials) << "keyring did not finish pending writes before exit";
    m_thread->quit();
    if (m_thread->wait(500)) {
        delete m_worker;
        delete m_thread;
    }
    // A thread that does not stop is left alone: destroying it would abort.
    m_worker = nullptr;
    m_thread = nullptr;
}

std::optional<QString> CredentialStore::read(const QString &account)
{
    if (auto it = m_desired.constFind(account); it != m_desired.constEnd()) {
        if (it->value.isEmpty())
            return std::nullopt;
        return it->value;
    }
    if (!m_worker)
        return std::nullopt;
    if (m_worker->stalled) {
        noteUnanswered(account);
        return std::nullopt;
    }

    auto slot = std::make_shared<ReadSlot>();
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, account, slot] {
        worker->read(account, slot);
    }, Qt::QueuedConnection);

    QDeadlineTimer deadline(kReadTimeoutMs);
    QMutexLocker lock(&slot->mutex);
    while (!slot->done) {
        if (!slot->ready.wait(&slot->mutex, deadline)) {
            qCWarning(lcCredentials) << "keyring did not answer a read in time";
            m_worker->stalled = true;
            noteUnanswered(account);
            return std::nullopt;
        }
    }
    noteReadOutcome(account, slot->failed);
    return slot->value;
}

QCoro::Task<std::optional<QString>> CredentialStore::readLater(QString account)
{
    if (auto it = m_desired.constFind(account); it != m_desired.constEnd())
        co_return it->value.isEmpty() ? std::nullopt : std::optional<QString>(it->value);
    if (!m_worker)
        co_return std::nullopt;
    if (m_worker->stalled) {
        noteUnanswered(account);
        co_return std::nullopt;
    }

    auto slot = std::make_shared<ReadSlot>();
    const quint64 id = ++m_readId;
    ReadAnswer answer;
    m_waitingReads.insert(id, &answer);
    // Declared after `answer`, so it runs first: no answer finds it half gone.
    const auto unregister = qScopeGuard([this, id] { m_waitingReads.remove(id); });
    const auto answered = [this, id] {
        QMetaObject::invokeMethod(this, [this, id] {
            if (ReadAnswer *waiting = m_waitingReads.value(id))
                emit waiting->ready();
        }, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, account, slot, answered] {
        worker->read(account, slot, answered);
    }, Qt::QueuedConnection);

    bool done = false;
    {
        QMutexLocker lock(&slot->mutex);
        done = slot->done;
    }
    if (!done)
        co_await qCoro(&answer, &ReadAnswer::ready, std::chrono::milliseconds(kReadTimeoutMs));
    QMutexLocker lock(&slot->mutex);
    if (!slot->done) {
        qCWarning(lcCredentials) << "keyring did not answer a read in time";
        if (m_worker)
            m_worker->stalled = true;
        noteUnanswered(account);
        co_return std::nullopt;
    }
    noteReadOutcome(account, slot->failed);
    co_return slot->value;
}

void CredentialStore::noteReadOutcome(const QString &account, bool failed)
{
    m_unanswered.remove(account);
    if (failed)
        m_unreadable.insert(account);
    else
        m_unreadable.remove(account);
}

void CredentialStore::noteUnanswered(const QString &account)
{
    m_unreadable.insert(account);
    m_unanswered.insert(account);
}

bool CredentialStore::readUnanswered(const QString &account) const
{
    return m_unanswered.contains(account);
}

void CredentialStore::write(const QString &account, const QString &password)
{
    // A record read while the keyring failed carries an empty password that
    // stands for "unknown"; saving it back must not delete the real one.
    if (password.isEmpty() && m_unreadable.contains(account) && !m_desired.contains(account))
        return;
    post(account, password);
}

void CredentialStore::remove(const QString &account)
{
    post(account, QString());
}

void CredentialStore::post(const QString &account, const QString &password)
{
    if (!m_worker)
        return;
    // The same value is already on its way (a draft saved on every keystroke).
    if (auto it = m_desired.constFind(account); it != m_desired.constEnd() && it->value == password)
        return;
    if (!password.isEmpty()) {
        m_unreadable.remove(account);
        m_unanswered.remove(account);
    }
    const quint64 generation = ++m_generation;
    m_desired.insert(account, {password, generation});
    m_worker->addOutstanding();
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, account, password, generation, this] {
        worker->write(account, password, generation, this);
    }, Qt::QueuedConnection);
}

bool CredentialStore::flush(int timeoutMs)
{
    return m_worker ? m_worker->waitIdle(timeoutMs) : true;
}

int CredentialStore::keyringWriteCount() const
{
    return m_worker ? m_worker->writeCount() : 0;
}

int CredentialStore::pendingWriteCount() const
{
    return m_worker ? m_worker->outstanding() : 0;
}

void CredentialStore::setReadAnswerHold(std::function<void()> hold)
{
    if (m_worker)
        m_worker->setAnswerHold(std::move(hold));
}

void CredentialStore::writeFinished(const QString &account, quint64 generation, bool wasPassword, bool kept)
{
    // Newer writes of the account keep answering reads until they finish too.
    if (auto it = m_desired.find(account); it != m_desired.end() && it->generation == generation)
        m_desired.erase(it);
    if (wasPassword)
        emit passwordKept(kept);
}

#include "credentialstore.moc"
