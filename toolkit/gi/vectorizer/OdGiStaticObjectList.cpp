#include "gi/vectorizer/OdGiStaticObjectList.h"

#include "runtime/OdArrayBuffer.h"

void OdGiStaticObjectList::add(OdRxObject* pObject)
{
    if (!pObject)
        return;
    // Without a lock (none could be made) the list is used unguarded.
    m_lock.create();
    std::unique_lock<OdMutex> guard;
    if (OdMutex* pLock = m_lock.get())
        guard = std::unique_lock<OdMutex>(*pLock);
    m_objects.append(OdRxObjectPtr(pObject));
}

bool OdGiStaticObjectList::isOnSharedEmptyBuffer() const
{
    return m_objects.getPtr() == OdArrayBuffer::emptyBufferData();
}
