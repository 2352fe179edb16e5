/*
 * Adapts three kinds of database iterator to the one interface of done, next and object. A wrapper
 * keeps no position of its own: each call is passed to the inner iterator, so moving that iterator
 * elsewhere moves the wrapper too.
 */
#include "present/OdDbIteratorWrappers.h"

#include "db/objects/OdDbEntity.h"
#include "runtime/OdRxObjectImpl.h"

namespace {

// One body for every wrapper's done: the inner iterator's answer.
template <class Inner>
bool innerDone(const OdSmartPtr<Inner>& pInner)
{
    return pInner->done();
}

}  // namespace

OdRxIteratorPtr SymbolTableIteratorWrapper::createObject(OdDbSymbolTableIterator* pInner)
{
    OdSmartPtr<SymbolTableIteratorWrapper> pWrapper = OdRxObjectImpl<SymbolTableIteratorWrapper>::createObject();
    pWrapper->m_pInner = pInner;
    return OdRxIteratorPtr(pWrapper);
}

bool SymbolTableIteratorWrapper::done() const
{
    return innerDone(m_pInner);
}

bool SymbolTableIteratorWrapper::next()
{
    // Steps forward and skips erased records, in line with object, which does not ask for erased
    // ones.
    m_pInner->step(true, true);
    return !m_pInner->done();
}

OdRxObjectPtr SymbolTableIteratorWrapper::object() const
{
    // Past the last record the answer is a null object, with no attempt to open one.
    if (m_pInner->done())
        return OdRxObjectPtr();
    return OdRxObjectPtr(m_pInner->getRecord(OdDb::kForRead, false).get());
}

OdRxIteratorPtr AttribIteratorWrapper::createObject(OdDbObjectIterator* pInner, bool bSkipErased)
{
    OdSmartPtr<AttribIteratorWrapper> pWrapper = OdRxObjectImpl<AttribIteratorWrapper>::createObject();
    pWrapper->m_pInner = pInner;
    pWrapper->m_bSkipErased = bSkipErased ? 1 : 0;
    // The restart takes the flag as well, so an erased first attribute is already skipped before
    // any call of next.
    pWrapper->m_pInner->start(true, bSkipErased);
    return OdRxIteratorPtr(pWrapper);
}

bool AttribIteratorWrapper::done() const
{
    return innerDone(m_pInner);
}

bool AttribIteratorWrapper::next()
{
    m_pInner->step(true, m_bSkipErased != 0);
    return !m_pInner->done();
}

OdRxObjectPtr AttribIteratorWrapper::object() const
{
    // The open-erased argument is the reverse of the skip flag: a flag of 1 passes false, 0 passes
    // true.
    return OdRxObjectPtr(m_pInner->entity(OdDb::kForRead, m_bSkipErased == 0).get());
}

OdRxIteratorPtr LongTransWorkSetIteratorWrapper::createObject(OdDbLongTransWorkSetIterator* pInner)
{
    OdSmartPtr<LongTransWorkSetIteratorWrapper> pWrapper =
        OdRxObjectImpl<LongTransWorkSetIteratorWrapper>::createObject();
    pWrapper->m_pInner = pInner;
    return OdRxIteratorPtr(pWrapper);
}

bool LongTransWorkSetIteratorWrapper::done() const
{
    return innerDone(m_pInner);
}

bool LongTransWorkSetIteratorWrapper::next()
{
    m_pInner->step();
    return !m_pInner->done();
}

OdRxObjectPtr LongTransWorkSetIteratorWrapper::object() const
{
    return OdRxObjectPtr(m_pInner->objectId().openObject().get());
}
