/*
 * Keeps one process-wide record of toolkit threads and works on it through free functions that
 * fetch it from odThreadCountPtr. Reactors sit in a singly linked list that is changed and walked
 * under the record's lock, and actions go to a dispatcher, a callback or the calling thread.
 */
#include "runtime/OdThreadsCounter.h"

#include "runtime/OdError.h"
#include "runtime/OdOs.h"

OdThreadsCounterRecord::~OdThreadsCounterRecord()
{
    // Frees the list nodes and the map only; the reactors and the thread data they point at are
    // not deleted here.
    while (reactors) {
        ReactorNode* next = reactors->pNext;
        delete reactors;
        reactors = next;
    }
    delete threadMap;
}

OdThreadsCounterRecord* odThreadCountPtr()
{
    // Built on the first call; C++ guarantees that this happens once even when threads race to it.
    static OdThreadsCounterRecord record;
    return &record;
}

bool odrxAddThreadReactor(OdRxThreadReactor* pReactor)
{
    OdThreadsCounterRecord* r = odThreadCountPtr();
    OdMutexAutoLock lock(r->lock);
    // pLink addresses the link, not the node, so appending to an empty list and to a tail is the
    // same assignment.
    OdThreadsCounterRecord::ReactorNode** pLink = &r->reactors;
    for (; *pLink; pLink = &(*pLink)->pNext) {
        if ((*pLink)->pReactor == pReactor)
            return false;
    }
    *pLink = new OdThreadsCounterRecord::ReactorNode{pReactor, nullptr};
    return true;
}

bool odrxRemoveThreadReactor(OdRxThreadReactor* pReactor)
{
    OdThreadsCounterRecord* r = odThreadCountPtr();
    OdMutexAutoLock lock(r->lock);
    for (OdThreadsCounterRecord::ReactorNode** pLink = &r->reactors; *pLink; pLink = &(*pLink)->pNext) {
        if ((*pLink)->pReactor == pReactor) {
            OdThreadsCounterRecord::ReactorNode* node = *pLink;
            *pLink = node->pNext;
            delete node;
            return true;
        }
    }
    return false;
}

OdUInt32 odThreadDataForCurrentThread(void*& pThreadData)
{
    OdThreadsCounterRecord* r = odThreadCountPtr();
    if (!r->threadMap)
        throw OdError(eNoThreadData);
    const OdUInt32 id = odOsCurrentThreadId();
    const auto it = r->threadMap->find(id);
    pThreadData = it == r->threadMap->end() ? nullptr : it->second;
    return id;
}

void odrxNotifyThreadReactors()
{
    OdThreadsCounterRecord* r = odThreadCountPtr();
    if (!r->reactors)
        return;
    OdMutexAutoLock lock(r->lock);
    void* pThreadData = nullptr;
    // Throws before any reactor is called when there is no thread map.
    const OdUInt32 id = odThreadDataForCurrentThread(pThreadData);
    for (OdThreadsCounterRecord::ReactorNode* node = r->reactors; node; node = node->pNext)
        node->pReactor->onThreadStart(id, pThreadData);
}

bool odrxDispatchAction(OdThreadAction action, void* pArgument, bool runAnyway)
{
    OdThreadsCounterRecord* r = odThreadCountPtr();
    if (!runAnyway || r->threadCount.load(std::memory_order_acquire) > 1) {
        // The dispatcher takes precedence over the callback when both are set.
        if (r->actionDispatcher) {
            r->actionDispatcher->dispatch(action, pArgument);
            return true;
        }
        if (r->actionCallback) {
            r->actionCallback(action, pArgument);
            return true;
        }
        if (!runAnyway)
            return false;
    }
    // The result is false although the action has run: it tells only whether the action was handed
    // on.
    action(pArgument);
    return false;
}
