/*
 * Hands out one mutex per stub in use and lets StubLockGuard hold it for a scope. The guard calls
 * acquire, locks, and later unlocks and calls release. The user count goes up before the mutex is
 * entered, so a mutex that a thread holds or waits for cannot be deleted by another user leaving.
 */
#include "db/core/OdDbStubLockTable.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbStub.h"
#include "runtime/OdThreadsCounter.h"

#include <cstdint>

// Zero buckets become one, because bucketOf takes a remainder by this number.
OdDbStubLockTable::OdDbStubLockTable(size_t nBuckets)
    : m_buckets(new Bucket[nBuckets ? nBuckets : 1]), m_nBuckets(nBuckets ? nBuckets : 1)
{
}

OdDbStubLockTable::~OdDbStubLockTable()
{
    for (size_t i = 0; i < m_nBuckets; ++i) {
        Bucket& bucket = m_buckets[i];
        for (Node* pNode = bucket.pHead; pNode;) {
            Node* pNext = pNode->pNext;
            if (pNode != &bucket.inlineNode) {
                delete pNode->pLock;
                delete pNode;
            }
            pNode = pNext;
        }
        // The inline node is part of the bucket and keeps its lock while unlisted, so its lock is
        // freed here whether or not the loop met it.
        delete bucket.inlineNode.pLock;
    }
}

OdDbStubLockTable::Bucket& OdDbStubLockTable::bucketOf(const OdDbStub* pStub)
{
    // Dividing by 16 drops low address bits that aligned stubs tend to share. With 61 buckets,
    // addresses 0x1000 and 0x1010 give 256 and 257, hence buckets 12 and 13.
    return m_buckets[reinterpret_cast<std::uintptr_t>(pStub) / 16 % m_nBuckets];
}

OdMutex* OdDbStubLockTable::acquire(const OdDbStub* pStub)
{
    Bucket& bucket = bucketOf(pStub);
    OdMutexAutoLock lock(bucket.lock);
    Node* pNode = bucket.pHead;
    while (pNode && pNode->pStub != pStub)
        pNode = pNode->pNext;
    if (!pNode) {
        if (!bucket.bInlineInUse) {
            pNode = &bucket.inlineNode;
            bucket.bInlineInUse = true;
        } else {
            pNode = new Node;
        }
        pNode->pStub = pStub;
        pNode->nUsers = 0;
        pNode->pNext = bucket.pHead;
        bucket.pHead = pNode;
    }
    // Null for a new heap node and on the inline node's first use; later users of the inline node
    // find its lock ready.
    if (!pNode->pLock) {
        pNode->pLock = new OdMutex;
        ++m_nLocksCreated;
        if (pNode == &bucket.inlineNode)
            bucket.bInlineKeepsLock = true;
    }
    ++pNode->nUsers;
    return pNode->pLock;
}

void OdDbStubLockTable::release(const OdDbStub* pStub)
{
    Bucket& bucket = bucketOf(pStub);
    OdMutexAutoLock lock(bucket.lock);
    Node** ppLink = &bucket.pHead;
    while (*ppLink && (*ppLink)->pStub != pStub)
        ppLink = &(*ppLink)->pNext;
    Node* pNode = *ppLink;
    // A stub without a node is ignored, and a node with users left stays listed.
    if (!pNode || --pNode->nUsers > 0)
        return;
    *ppLink = pNode->pNext;
    pNode->pNext = nullptr;
    pNode->pStub = nullptr;
    if (pNode == &bucket.inlineNode) {
        bucket.bInlineInUse = false;  // keeps its lock for the next user
    } else {
        delete pNode->pLock;
        delete pNode;
    }
}

StubLockGuard::StubLockGuard(OdDbStub* pStub, OdDbDatabase* pDb, bool bHonourNoLock)
{
    // Decided once, here. The destructor goes by m_pLock alone, so a change in the thread count
    // during the guard's life cannot unbalance the lock.
    if (odThreadCountPtr()->threadCount.load() <= 1 || !pDb || pDb->impl()->accessMode() != 1 || !pStub)
        return;
    if (bHonourNoLock && pStub->flagsSet(OdDbStub::kNoLock))
        return;
    m_pTable = &pDb->impl()->stubLockTable();
    m_pStub = pStub;
    m_pLock = m_pTable->acquire(pStub);
    m_pLock->lock();
}

StubLockGuard::~StubLockGuard()
{
    if (!m_pLock)
        return;
    // Unlocked first, since release may delete the mutex.
    m_pLock->unlock();
    m_pTable->release(m_pStub);
}
