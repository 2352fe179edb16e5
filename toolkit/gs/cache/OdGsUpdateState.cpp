/*
 * Keeps one nesting level of an update from set-up to tear-down. A level takes its traits as
 * copies or by pointing at its parent's blocks, so a parent's traits have to be set before its
 * children's and stay in place while they are used. Workers then merge extents and add children,
 * and claims on the lock records run along the chain of levels. The last release calls finish
 * before the destructor, so the callbacks still see a whole state.
 */
#include "gs/cache/OdGsUpdateState.h"

#include "gs/cache/OdGsThreadContextMap.h"
#include "gs/cache/OdGsThreadUpdateContext.h"
#include "runtime/OdThreadsCounter.h"

#include <algorithm>
#include <mutex>

namespace {

bool severalThreads()
{
    return odThreadCountPtr()->threadCount.load(std::memory_order_acquire) >= 2;
}

} // namespace

void OdGsUpdateExtents::mergeInto(OdGsUpdateExtents& target)
{
    {
        // Built unlocked, so with fewer than two threads the guard has nothing to release at the
        // end of the scope.
        std::unique_lock<OdMutex> guard(target.lock, std::defer_lock);
        if (severalThreads())
            guard.lock();
        target.flags |= flags;
        target.value = std::max(target.value, value);
        if (extents.isValidExtents())
            target.extents.addExt(extents);
    }
    // Only the target's lock is taken, so no other thread may be using this block during the
    // merge.
    reset();
}

void OdGsUpdateExtents::reset()
{
    extents = OdGeExtents3d();
    value = 0;
    flags = 0;
}

bool OdGsUpdateLockRecord::claimChain(OdUInt32 id)
{
    // Claims starting at different levels must meet at one mutex, so the climb goes to the record
    // they share.
    OdGsUpdateLockRecord* pTop = this;
    while (pTop->pEnclosing)
        pTop = pTop->pEnclosing;
    OdMutex* pLock = nullptr;
    if (severalThreads()) {
        pTop->mutex.create();
        pLock = pTop->mutex.get();
    }
    std::unique_lock<OdMutex> guard;
    if (pLock)
        guard = std::unique_lock<OdMutex>(*pLock);
    // The whole path is checked before anything is written. With owners 0, 0, 9 from here to the
    // top, id 4 fails at the last record and the two zeros stay.
    for (OdGsUpdateLockRecord* p = this; p; p = p->pEnclosing) {
        if (p->ownerId != 0 && p->ownerId != id)
            return false;
    }
    for (OdGsUpdateLockRecord* p = this; p; p = p->pEnclosing)
        p->ownerId = id;
    return true;
}

// Members initialise in declaration order, so m_pDescHead is already null when m_desc receives it.
OdGsUpdateState::OdGsUpdateState(OdGsContainerUpdateRecord* pOwner, OdGsUpdateState* pParent)
    : m_depth(pParent ? pParent->m_depth + 1 : 0), m_pOwner(pOwner), m_pParent(pParent), m_desc(m_pDescHead)
{
}

OdGsUpdateState::~OdGsUpdateState()
{
    // The parent can still be read here, since members are released after the destructor body.
    if (m_pParent && m_pLockRecord && m_pLockRecord != m_pParent->m_pLockRecord)
        delete m_pLockRecord;
}

void OdGsUpdateState::setTraits(const OdGiSubEntityTraitsData* pFirst, const OdGiSubEntityTraitsData* pSecond,
                                bool bInheritSecond, const OdGePoint3d* pPoint)
{
    // Copies are made before anything changes, so that a failed allocation leaves the
    // state as it was.
    auto copyOf = [](const OdGiSubEntityTraitsData& source) {
        auto pCopy = std::make_unique<OdGiSubEntityTraitsData>();
        *pCopy = source;
        pCopy->deepCopyOwned();
        return pCopy;
    };
    std::unique_ptr<OdGiSubEntityTraitsData> pNewFirst;
    std::unique_ptr<OdGiSubEntityTraitsData> pNewSecond;
    if (!m_pParent) {
        if (!pFirst)
            throw OdError(eInvalidInput);
        pNewFirst = copyOf(*pFirst);
    } else {
        if (pFirst)
            pNewFirst = copyOf(*pFirst);
        if (!bInheritSecond && pSecond)
            pNewSecond = copyOf(*pSecond);
    }

    // From here on nothing is allocated; the pointer, its owner and the flag bit change together.
    if (pNewFirst) {
        m_pOwnFirst = std::move(pNewFirst);
        m_pFirstTraits = m_pOwnFirst.get();
        m_flags |= kOwnsFirstTraits;
    } else if (m_pParent) {
        m_pOwnFirst.reset();
        m_pFirstTraits = m_pParent->m_pFirstTraits;
        m_flags &= ~OdUInt32(kOwnsFirstTraits);
    }
    if (m_pParent) {
        if (bInheritSecond) {
            m_pOwnSecond.reset();
            m_pSecondTraits = m_pParent->m_pSecondTraits;
            m_flags &= ~OdUInt32(kOwnsSecondTraits);
        } else if (pNewSecond) {
            m_pOwnSecond = std::move(pNewSecond);
            m_pSecondTraits = m_pOwnSecond.get();
            m_flags |= kOwnsSecondTraits;
        }
    }
    if (pPoint)
        setPoint(*pPoint);
}

void OdGsUpdateState::addChild(RefCountImp* pChild)
{
    std::unique_lock<OdMutex> guard(m_childrenLock, std::defer_lock);
    if (severalThreads())
        guard.lock();
    m_children.emplace_back(pChild);
}

std::size_t OdGsUpdateState::numChildren() const
{
    std::unique_lock<OdMutex> guard(m_childrenLock, std::defer_lock);
    if (severalThreads())
        guard.lock();
    return m_children.size();
}

void OdGsUpdateState::finish()
{
    // The context moves first, so callbacks run with the parent current. A context without a
    // current state is left alone.
    if (m_pParent && m_pOwner) {
        OdGsThreadUpdateContext* pContext = m_pOwner->threadContext();
        if (pContext && pContext->currentState() && pContext->currentState() != m_pParent.get())
            pContext->switchTo(m_pParent.get());
    }
    // A callback may add another; each runs once.
    while (!m_finish.empty()) {
        // Copied out and popped before the call, because a callback that adds another may
        // reallocate the vector.
        const std::pair<FinishCallback, void*> entry = m_finish.back();
        m_finish.pop_back();
        entry.first(entry.second, this);
    }
    std::vector<RefCountImpPtr<RefCountImp>> children;
    {
        std::unique_lock<OdMutex> guard(m_childrenLock, std::defer_lock);
        if (severalThreads())
            guard.lock();
        // Swapped out under the lock and handed over after it. Without a thread map the local
        // vector drops the references on return.
        children.swap(m_children);
    }
    if (!children.empty() && m_pOwner && m_pOwner->threadMap())
        m_pOwner->threadMap()->takeChildren(children);
}

void OdGsUpdateState::onFinalRelease()
{
    finish();
    delete this;
}
