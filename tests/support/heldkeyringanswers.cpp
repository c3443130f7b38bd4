/*
 * Puts a gate into the credential store's read-answer hook: the thread that runs the hook blocks
 * in pass() until release() opens the gate for good, while the test's thread polls held() to learn
 * that an answer waits there.
 */
#include "heldkeyringanswers.h"

#include "credentialstore.h"

#include <QMutex>
#include <QWaitCondition>
#include <QtCore/qtestsupport_core.h>

struct HeldKeyringAnswers::Gate {
    QMutex mutex;
    QWaitCondition opened;
    bool open = false;
    bool holding = false; // an answer waits at the gate

    // Keyring thread.
    void pass()
    {
        QMutexLocker lock(&mutex);
        holding = true;
        while (!open)
            opened.wait(&mutex);
        holding = false;
    }

    bool held()
    {
        QMutexLocker lock(&mutex);
        return holding;
    }
};

HeldKeyringAnswers::HeldKeyringAnswers()
    : m_gate(std::make_shared<Gate>())
{
    CredentialStore::instance().setReadAnswerHold([gate = m_gate] { gate->pass(); });
}

HeldKeyringAnswers::~HeldKeyringAnswers()
{
    // The gate opens before the hook is cleared, so a thread already waiting in the old hook can
    // leave.
    release();
    CredentialStore::instance().setReadAnswerHold({});
}

bool HeldKeyringAnswers::waitUntilAnswerHeld(int timeoutMs)
{
    return QTest::qWaitFor([this] { return m_gate->held(); }, timeoutMs);
}

void HeldKeyringAnswers::release()
{
    QMutexLocker lock(&m_gate->mutex);
    m_gate->open = true;
    m_gate->opened.wakeAll();
}
