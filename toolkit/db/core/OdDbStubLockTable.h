#pragma once
// Per-stub locks of a database opened for multi-threaded access. A stub's lock
// lives in a bucket chosen by the stub's address; each bucket guards its list of
// lock nodes with its own lock, held only while the list changes, never while a
// stub's lock is entered. A node is made on a stub's first use and given up when
// its last user leaves; each bucket's inline node keeps its lock between users so
// that the common case of one stub per bucket allocates nothing.

#include "runtime/OdMutex.h"
#include "runtime/OdaCommon.h"

#include <memory>
#include <vector>

class OdDbStub;
class OdDbDatabase;

class OdDbStubLockTable {
public:
    explicit OdDbStubLockTable(size_t nBuckets = 61);
    ~OdDbStubLockTable();
    OdDbStubLockTable(const OdDbStubLockTable&) = delete;
    OdDbStubLockTable& operator=(const OdDbStubLockTable&) = delete;

    // The stub's lock, made when needed, with one more user.
    OdMutex* acquire(const OdDbStub* pStub);
    // One user fewer; the last one gives the node up.
    void release(const OdDbStub* pStub);

    // Locks made so far (a lock kept by an inline node counts once).
    size_t locksCreated() const { return m_nLocksCreated; }

private:
    struct Node {
        const OdDbStub* pStub = nullptr;
        OdMutex* pLock = nullptr;
        int nUsers = 0;
        Node* pNext = nullptr;
    };
    struct Bucket {
        Node* pHead = nullptr;
        Node inlineNode;
        bool bInlineInUse = false;
        bool bInlineKeepsLock = false;
        OdMutex lock;
    };
    Bucket& bucketOf(const OdDbStub* pStub);

    std::unique_ptr<Bucket[]> m_buckets;
    size_t m_nBuckets;
    size_t m_nLocksCreated = 0;
};

// Holds a stub's lock for its lifetime when the database asks for per-stub locks
// (access mode 1) and more than one thread runs; otherwise takes nothing. The
// form used by opening also takes nothing for a stub that needs no lock (0x200).
class StubLockGuard {
public:
    StubLockGuard(OdDbStub* pStub, OdDbDatabase* pDb, bool bHonourNoLock = false);
    ~StubLockGuard();
    StubLockGuard(const StubLockGuard&) = delete;
    StubLockGuard& operator=(const StubLockGuard&) = delete;

private:
    OdDbStubLockTable* m_pTable = nullptr;
    OdDbStub* m_pStub = nullptr;
    OdMutex* m_pLock = nullptr;
};
