/*
 * Walks its array by an index that stops at the size, so an empty array is done at once and
 * stepping past the end changes nothing.
 */
#include "present/OdRxArrayIterator.h"

#include "runtime/OdRxObjectImpl.h"

OdRxIteratorPtr OdRxArrayIterator::createObject(const OdArray<OdRxObjectPtr>& items)
{
    OdSmartPtr<OdRxArrayIterator> pIter = OdRxObjectImpl<OdRxArrayIterator>::createObject();
    pIter->m_items = items;
    return OdRxIteratorPtr(pIter.get());
}

bool OdRxArrayIterator::done() const
{
    return m_nCurrent >= m_items.size();
}

bool OdRxArrayIterator::next()
{
    // With two elements the first call returns true, the second false.
    if (!done())
        ++m_nCurrent;
    return !done();
}

OdRxObjectPtr OdRxArrayIterator::object() const
{
    return done() ? OdRxObjectPtr() : m_items[m_nCurrent];
}

void OdRxArrayIterator::reset()
{
    m_nCurrent = 0;
}
