#pragma once
// The update-state stack through which cached containers regenerate level by level,
// possibly on several worker threads that stop in one nesting level and resume in
// another.
//
// OdGsUpdateState: one nesting level; relative to its parent it keeps the traits its
//   drawable set, the transform and clip pushes and pops it made (owned), the extents
//   workers accumulated while it was current, the level's lock record and the
//   callbacks to run when the level is finished. States are reference counted and
//   shared by the workers of one container; the last release finishes the state (the
//   calling thread's context is moved to the parent, the callbacks run last to first)
//   and deletes it. A state holds a counted reference on its parent.
// OdGsRootState: the level of the container itself, with its world transform.
// OdGsUpdateLockRecord: a level's lock record; the abort word it points at is shared
//   by every worker of the update.
// OdGsThreadUpdateContext (OdGsThreadUpdateContext.h) and OdGsContainerUpdateRecord
//   (OdGsContainerUpdateRecord.h) are the per-worker context and the per-container
//   update record.
//
// Locks: the extents block and the children list of a state are guarded only while
// the toolkit runs two or more threads.

#include "ge/OdGeExtents3d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint3d.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/vectorizer/OdGiSubEntityTraitsData.h"
#include "gs/cache/RefCountImp.h"
#include "gs/cache/TransformClipHistory.h"
#include "runtime/OdMutex.h"

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

class OdGsContainerUpdateRecord;

// Extents gathered during an update, with a value and a flag word that travel with
// them. A new block has an empty box and both words 0.
struct OdGsUpdateExtents {
    OdGeExtents3d extents;
    OdUInt32 value = 0;
    OdUInt32 flags = 0;
    OdMutex lock;

    // Merges this block into the target (under the target's lock while two or more
    // toolkit threads run): flags OR-ed, the larger value kept, the box added when
    // valid on every axis; then empties this block.
    void mergeInto(OdGsUpdateExtents& target);
    void reset();
};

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
    // Made on first use; only the top record's lock is used.
    OdMutexPtr mutex;

    // Claims every level from this one up to the top for the id: fails when one of
    // them already belongs to another id, and then changes none. The top record's
    // lock is taken while two or more toolkit threads run.
    bool claimChain(OdUInt32 id);
};

// One nesting level of an update: what its drawable set up relative to its parent.
class OdGsUpdateState : public RefCountImp {
public:
    enum Flags : OdUInt32 {
        kOwnsFirstTraits = 0x2,
        kOwnsSecondTraits = 0x4,
        kHasPoint = 0x8,
        // Mirrored into the flag bit 0 of a context that moves to the state.
        kContextFlag = 0x10,
    };
    // Called when the state is finished, with the user data and the state.
    typedef void (*FinishCallback)(void* pUserData, OdGsUpdateState* pState);

    // A root state (no parent) has depth 0, a child its parent's depth + 1.
    OdGsUpdateState(OdGsContainerUpdateRecord* pOwner, OdGsUpdateState* pParent);
    ~OdGsUpdateState() override;

    OdGsContainerUpdateRecord* owner() const { return m_pOwner; }
    OdGsUpdateState* parent() const { return m_pParent.get(); }
    OdUInt32 depth() const { return m_depth; }
    bool isRoot() const { return m_depth == 0; }
    OdUInt32 flags() const { return m_flags; }
    void setFlags(OdUInt32 flags) { m_flags = flags; }
    OdUInt32 rootValue() const { return m_rootValue; }
    void setRootValue(OdUInt32 value) { m_rootValue = value; }
    OdGsUpdateExtents& extents() { return m_extents; }

    // The level's lock record. A child state deletes its record with itself unless it
    // is its parent's; a root state never does.
    OdGsUpdateLockRecord* lockRecord() const { return m_pLockRecord; }
    void setLockRecord(OdGsUpdateLockRecord* pRecord) { m_pLockRecord = pRecord; }

    // The description of this level's drawable, registered as the head of the chain.
    OdGiLocalDrawableDesc& drawableDesc() { return m_desc; }

    const OdGiSubEntityTraitsData* firstTraits() const { return m_pFirstTraits; }
    const OdGiSubEntityTraitsData* secondTraits() const { return m_pSecondTraits; }
    // The level's traits. With a parent: a given first block is copied (flag 2), else
    // the parent's is shared; with bInheritSecond the parent's second block is shared,
    // else a given second block is copied (flag 4) and none leaves it as it is.
    // Without a parent the first block, which must be given, is always copied and the
    // second is not touched. A given point is kept (flag 8). Copies own their blocks;
    // a failed allocation throws and leaves the state as it was.
    void setTraits(const OdGiSubEntityTraitsData* pFirst, const OdGiSubEntityTraitsData* pSecond,
                   bool bInheritSecond = false, const OdGePoint3d* pPoint = nullptr);
    const OdGePoint3d& point() const { return m_point; }
    void setPoint(const OdGePoint3d& point)
    {
        m_point = point;
        m_flags |= kHasPoint;
    }

    // The transform and clip steps recorded at this level (null when none).
    TransformClipHistory* history() const { return m_pHistory.get(); }
    void setHistory(std::unique_ptr<TransformClipHistory> pHistory) { m_pHistory = std::move(pHistory); }
    std::unique_ptr<TransformClipHistory> takeHistory() { return std::move(m_pHistory); }

    void addFinishCallback(FinishCallback callback, void* pUserData) { m_finish.emplace_back(callback, pUserData); }
    std::size_t numFinishCallbacks() const { return m_finish.size(); }

    // Objects kept alive until the state is finished (a multi-threaded update only);
    // they are then handed to the update's per-thread map.
    void addChild(RefCountImp* pChild);
    std::size_t numChildren() const;

    // The finish step, run before the state is deleted by its last release.
    void finish();

protected:
    void onFinalRelease() override;

private:
    OdUInt32 m_flags = 0;
    OdUInt32 m_depth;
    OdGsContainerUpdateRecord* m_pOwner;
    RefCountImpPtr<OdGsUpdateState> m_pParent;
    OdUInt32 m_rootValue = 0;
    OdGsUpdateExtents m_extents;
    OdGsUpdateLockRecord* m_pLockRecord = nullptr;
    OdGiLocalDrawableDesc* m_pDescHead = nullptr;
    OdGiLocalDrawableDesc m_desc;
    const OdGiSubEntityTraitsData* m_pFirstTraits = nullptr;
    const OdGiSubEntityTraitsData* m_pSecondTraits = nullptr;
    std::unique_ptr<OdGiSubEntityTraitsData> m_pOwnFirst;
    std::unique_ptr<OdGiSubEntityTraitsData> m_pOwnSecond;
    std::unique_ptr<TransformClipHistory> m_pHistory;
    OdGePoint3d m_point;
    std::vector<std::pair<FinishCallback, void*>> m_finish;
    std::vector<RefCountImpPtr<RefCountImp>> m_children;
    mutable OdMutex m_childrenLock;
};
typedef RefCountImpPtr<OdGsUpdateState> OdGsUpdateStatePtr;

// The level of the container itself.
class OdGsRootState : public OdGsUpdateState {
public:
    explicit OdGsRootState(OdGsContainerUpdateRecord* pOwner) : OdGsUpdateState(pOwner, nullptr) {}

    const OdGeMatrix3d& worldTransform() const { return m_worldTransform; }
    void setWorldTransform(const OdGeMatrix3d& xfm) { m_worldTransform = xfm; }

private:
    OdGeMatrix3d m_worldTransform;
};
typedef RefCountImpPtr<OdGsRootState> OdGsRootStatePtr;

#include "gs/cache/OdGsContainerUpdateRecord.h"
#include "gs/cache/OdGsThreadUpdateContext.h"
