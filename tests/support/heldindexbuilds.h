#pragma once

#include <QPointer>
#include <QSemaphore>
#include <QThreadPool>

class CatalogIndex;

// Keeps the index builds of a catalogue's large lists from finishing: they
// queue on a pool of one thread that waits until release(), so the time
// between a list's assignment and its index is as long as a test needs.
// Destroyed before the catalogue it serves: it then lets the builds run and
// waits for them.
class HeldIndexBuilds
{
public:
    explicit HeldIndexBuilds(CatalogIndex *index);
    ~HeldIndexBuilds();
    HeldIndexBuilds(const HeldIndexBuilds &) = delete;
    HeldIndexBuilds &operator=(const HeldIndexBuilds &) = delete;

    // Lets the queued builds and any later one run.
    void release();

private:
    QPointer<CatalogIndex> m_index;
    QThreadPool m_pool;
    QSemaphore m_gate;
    bool m_released = false;
};
