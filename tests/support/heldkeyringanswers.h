#pragma once

#include <memory>

// Keeps the keyring's answers to reads from reaching the code that asked: the
// keyring thread waits with the first answer until release(), so the time
// between a read and its answer is as long as a test needs. The keyring is the
// real one and answers as usual; only the handing over waits. Later reads and
// writes queue behind the held answer: release before waiting on a write or a
// blocking read. Destroyed, it lets the answers go on.
class HeldKeyringAnswers
{
public:
    HeldKeyringAnswers();
    ~HeldKeyringAnswers();
    HeldKeyringAnswers(const HeldKeyringAnswers &) = delete;
    HeldKeyringAnswers &operator=(const HeldKeyringAnswers &) = delete;

    // Spins this thread's event loop until the keyring has answered a read and
    // the answer waits at the gate. False on time-out.
    [[nodiscard]] bool waitUntilAnswerHeld(int timeoutMs = 5000);
    // Lets the held answers and any later one go on.
    void release();

private:
    struct Gate;
    // Shared with the keyring thread, which may still be leaving the gate when
    // this object goes.
    std::shared_ptr<Gate> m_gate;
};
