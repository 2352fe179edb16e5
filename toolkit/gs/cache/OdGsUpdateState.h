#pragma once
// The update-state stack as the graphics-system vectorizer sees it while cached
// containers regenerate: the state of the current nesting level, the lock record that
// carries the abort word shared by every worker of the update, the update record of
// the container and the per-thread context with the layer nodes it used. Only the
// members the vectorizer reads or writes are here; the stack itself (switching,
// replaying, worker synchronisation) completes these classes.

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint3d.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/vectorizer/OdGiSubEntityTraitsData.h"
#include "runtime/OdMutex.h"

#include <algorithm>
#include <atomic>
#include <vector>

class OdGsLayerNode;
class OdGsContainerUpdateRecord;

// One nesting level's lock record. The abort word is shared by all the workers of
// one update: any of them stores 1 into it to stop the others.
struct OdGsUpdateLockRecord {
    // The record of the enclosing level; null at the top of a chain.
    OdGsUpdateLockRecord* pEnclosing = nullptr;
    std::atomic<OdUInt32>* pAbortWord = nullptr;
    // Who has claimed the level (0: nobody).
    OdUInt32 ownerId = 0;
    // The level's coordinate system (origin and axes) within the enclosing one.
    OdGeMatrix3d coordinateSystem;
    // Only the top record's lock is used.
    OdMutexPtr mutex;

    // Claims every level from this one up to the top for the id: fails when one of
    // them already belongs to another id, and then changes none.
    bool claimChain(OdUInt32 id)
    {
        OdGsUpdateLockRecord* pTop = this;
        while (pTop->pEnclosing)
            pTop = pTop->pEnclosing;
        pTop->mutex.create();
        OdMutex* pLock = pTop->mutex.get();
        if (pLock)
            pLock->lock();
        bool bFree = true;
        for (OdGsUpdateLockRecord* p = this; p && bFree; p = p->pEnclosing)
            bFree = p->ownerId == 0 || p->ownerId == id;
        if (bFree) {
            for (OdGsUpdateLockRecord* p = this; p; p = p->pEnclosing)
                p->ownerId = id;
        }
        if (pLock)
            pLock->unlock();
        return bFree;
    }
};

// One nesting level of an update: what its drawable set up relative to its parent.
class OdGsUpdateState {
public:
    enum Flags : OdUInt32 {
        kOwnsFirstTraits = 0x2,
        kOwnsSecondTraits = 0x4,
        kHasPoint = 0x8,
    };

    OdGsUpdateState(OdGsContainerUpdateRecord* pOwner, OdGsUpdateState* pParent)
        : m_pOwner(pOwner), m_pParent(pParent), m_depth(pParent ? pParent->m_depth + 1 : 0), m_desc(m_pDescHead)
    {
    }
    OdGsUpdateState(const OdGsUpdateState&) = delete;
    OdGsUpdateState& operator=(const OdGsUpdateState&) = delete;
    virtual ~OdGsUpdateState() = default;

    OdGsContainerUpdateRecord* owner() const { return m_pOwner; }
    OdGsUpdateState* parent() const { return m_pParent; }
    OdUInt32 depth() const { return m_depth; }
    bool isRoot() const { return m_depth == 0; }
    OdUInt32 flags() const { return m_flags; }
    void setFlags(OdUInt32 flags) { m_flags = flags; }
    OdGsUpdateLockRecord* lockRecord() const { return m_pLockRecord; }
    void setLockRecord(OdGsUpdateLockRecord* pRecord) { m_pLockRecord = pRecord; }
    // The description of this level's drawable.
    OdGiLocalDrawableDesc& drawableDesc() { return m_desc; }
    const OdGiSubEntityTraitsData* firstTraits() const { return m_pFirstTraits; }
    const OdGiSubEntityTraitsData* secondTraits() const { return m_pSecondTraits; }
    void setTraits(const OdGiSubEntityTraitsData* pFirst, const OdGiSubEntityTraitsData* pSecond)
    {
        m_pFirstTraits = pFirst;
        m_pSecondTraits = pSecond;
    }
    const OdGePoint3d& point() const { return m_point; }
    void setPoint(const OdGePoint3d& point)
    {
        m_point = point;
        m_flags |= kHasPoint;
    }

private:
    OdGsContainerUpdateRecord* m_pOwner;
    OdGsUpdateState* m_pParent;
    OdUInt32 m_depth;
    OdUInt32 m_flags = 0;
    OdGsUpdateLockRecord* m_pLockRecord = nullptr;
    OdGiLocalDrawableDesc* m_pDescHead = nullptr;
    OdGiLocalDrawableDesc m_desc;
    const OdGiSubEntityTraitsData* m_pFirstTraits = nullptr;
    const OdGiSubEntityTraitsData* m_pSecondTraits = nullptr;
    OdGePoint3d m_point;
};

// One worker's part of an update.
class OdGsThreadUpdateContext {
public:
    // Each layer node is listed once, in the order of first use.
    void addUsedLayerNode(OdGsLayerNode* pNode)
    {
        if (pNode && std::find(m_usedLayers.begin(), m_usedLayers.end(), pNode) == m_usedLayers.end())
            m_usedLayers.push_back(pNode);
    }
    const std::vector<OdGsLayerNode*>& usedLayerNodes() const { return m_usedLayers; }

private:
    std::vector<OdGsLayerNode*> m_usedLayers;
};

// The update of one container node.
class OdGsContainerUpdateRecord {
public:
    // The calling worker's context; the only one of a single-threaded update.
    OdGsThreadUpdateContext* threadContext() const { return m_pSingleContext; }
    void setSingleContext(OdGsThreadUpdateContext* pContext) { m_pSingleContext = pContext; }

private:
    OdGsThreadUpdateContext* m_pSingleContext = nullptr;
};
