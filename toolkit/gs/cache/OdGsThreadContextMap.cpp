/*
 * Finds and changes entries by thread id. Once addThread has made the entries, the other methods
 * change at most the pointer in the calling thread's entry, so the tree itself stays fixed.
 */
#include "gs/cache/OdGsThreadContextMap.h"

#include "runtime/OdError.h"
#include "runtime/OdOs.h"

void OdGsThreadContextMap::addThread(OdUInt32 threadId)
{
    // emplace leaves an existing entry as it is, so a repeated id keeps its stored context.
    m_contexts.emplace(threadId, nullptr);
}

OdGsThreadUpdateContext* OdGsThreadContextMap::context(OdUInt32 threadId) const
{
    // A thread without an entry has no context: the end of the map is none.
    auto it = m_contexts.find(threadId);
    return it == m_contexts.end() ? nullptr : it->second;
}

OdGsThreadUpdateContext* OdGsThreadContextMap::currentContext() const
{
    return context(odOsCurrentThreadId());
}

void OdGsThreadContextMap::setCurrentContext(OdGsThreadUpdateContext* pContext)
{
    auto it = m_contexts.find(odOsCurrentThreadId());
    if (it == m_contexts.end())
        throw OdError(eInvalidInput);
    it->second = pContext;
}

void OdGsThreadContextMap::clearCurrentContext(const OdGsThreadUpdateContext* pContext)
{
    auto it = m_contexts.find(odOsCurrentThreadId());
    if (it != m_contexts.end() && it->second == pContext)
        it->second = nullptr;
}
