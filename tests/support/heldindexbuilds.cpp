#include "heldindexbuilds.h"

#include "channelfilter.h"

HeldIndexBuilds::HeldIndexBuilds(CatalogIndex *index)
    : m_index(index)
{
    m_pool.setMaxThreadCount(1);
    // The one thread waits at the gate; the builds queue behind it.
    m_pool.start([this] { m_gate.acquire(); });
    m_index->setWorkerPool(&m_pool);
}

HeldIndexBuilds::~HeldIndexBuilds()
{
    release();
    m_pool.waitForDone();
    if (m_index)
        m_index->setWorkerPool(nullptr);
}

void HeldIndexBuilds::release()
{
    if (m_released)
        return;
    m_released = true;
    m_gate.release();
}
