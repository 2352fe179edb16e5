/*
 * Walks a work set, stopping only at entries the chosen options admit. Both start and step place
 * the position and then call skip, which moves on to the next admitted entry or the end. The flag
 * queries share currentFlags for their check.
 */
#include "db/iterators/OdDbLongTransWorkSetIterator.h"

#include "db/core/OdDbClassRegistration.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbLongTransWorkSetIterator, OdRxObject)

void OdDbLongTransWorkSetIterator::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbLongTransWorkSetIterator", OdRxObject::desc());
}

void OdDbLongTransWorkSetIterator::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

void OdDbLongTransWorkSetIteratorImpl::start(bool includeRemoved, bool includeSecondary)
{
    // The options must be set before skip, which reads them.
    m_bIncludeRemoved = includeRemoved;
    m_bIncludeSecondary = includeSecondary;
    m_current = m_pWorkSet->begin();
    skip();
}

void OdDbLongTransWorkSetIteratorImpl::step()
{
    if (done())
        return;
    ++m_current;
    skip();
}

void OdDbLongTransWorkSetIteratorImpl::skip()
{
    for (; m_current != m_pWorkSet->end(); ++m_current) {
        const OdUInt8 flags = m_current->second;
        // An entry must pass both tests: a removed secondary one needs both options. Without the
        // primary bit it counts as secondary.
        const bool bKind = (flags & OdDbLongTransactionImpl::kPrimary) || m_bIncludeSecondary;
        const bool bState = !(flags & OdDbLongTransactionImpl::kRemoved) || m_bIncludeRemoved;
        if (bKind && bState)
            return;
    }
}

OdUInt8 OdDbLongTransWorkSetIteratorImpl::currentFlags() const
{
    if (done())
        throw OdError_InvalidIndex();
    return m_current->second;
}

bool OdDbLongTransWorkSetIteratorImpl::isErased() const
{
    // Called only for its throw when done.
    currentFlags();
    return m_current->first.isErased();
}

bool OdDbLongTransWorkSetIteratorImpl::isRemoved() const
{
    return (currentFlags() & OdDbLongTransactionImpl::kRemoved) != 0;
}

bool OdDbLongTransWorkSetIteratorImpl::isPrimary() const
{
    return (currentFlags() & OdDbLongTransactionImpl::kPrimary) != 0;
}
