/*
 * Keeps the entries in one array in insertion order; getAt, putAt and remove find theirs by the
 * same linear search. Putting under a known key replaces the value in place, so the entry keeps
 * its index.
 */
#include "runtime/OdRxDictionaryImpl.h"

#include "runtime/OdRxObjectImpl.h"

OdRxDictionaryPtr OdRxDictionaryImpl::createObject()
{
    return OdRxObjectImpl<OdRxDictionaryImpl, OdRxDictionary>::createObject();
}

int OdRxDictionaryImpl::indexOf(const OdString& key) const
{
    for (unsigned i = 0; i < m_items.size(); ++i) {
        if (m_items[i].key == key)
            return int(i);
    }
    return -1;
}

OdRxObjectPtr OdRxDictionaryImpl::getAt(const OdString& key) const
{
    const int i = indexOf(key);
    return i < 0 ? OdRxObjectPtr() : m_items[unsigned(i)].value;
}

OdRxObjectPtr OdRxDictionaryImpl::putAt(const OdString& key, OdRxObject* pObject, OdUInt32* pIndex)
{
    const int i = indexOf(key);
    OdRxObjectPtr old;
    unsigned index;
    if (i >= 0) {
        index = unsigned(i);
        // Takes its own reference before the slot is overwritten, so the replaced object can still
        // be handed to the caller.
        old = m_items[index].value;
        m_items[index].value = pObject;
    } else {
        index = m_items.append(Item{key, OdRxObjectPtr(pObject)});
    }
    if (pIndex)
        *pIndex = index;
    return old;
}

OdRxObjectPtr OdRxDictionaryImpl::remove(const OdString& key)
{
    const int i = indexOf(key);
    if (i < 0)
        return OdRxObjectPtr();
    // This reference keeps the object alive once its entry is gone.
    OdRxObjectPtr old = m_items[unsigned(i)].value;
    m_items.removeAt(unsigned(i));
    return old;
}
