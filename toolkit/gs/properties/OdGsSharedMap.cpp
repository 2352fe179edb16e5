/*
 * Finds, replaces and removes named objects under one mutex; find copies the smart pointer before
 * the lock is released.
 */
#include "gs/properties/OdGsSharedMap.h"

OdRxObjectPtr OdGsSharedMap::find(const OdString& name) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto it = m_entries.find(name);
    return it == m_entries.end() ? OdRxObjectPtr() : it->second;
}

void OdGsSharedMap::set(const OdString& name, OdRxObject* pObject)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (pObject)
        m_entries[name] = pObject;
    else
        m_entries.erase(name);
}
