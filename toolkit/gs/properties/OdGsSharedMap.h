#pragma once
// OdGsSharedMap: objects the parts of the graphics system share by name while the
// graphics-system module runs. The module makes it at start and deletes it at stop;
// views and devices on several threads reach it, so every access takes its lock.

#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

#include <map>
#include <mutex>

class OdGsSharedMap {
public:
    // The object shared under name, or null.
    OdRxObjectPtr find(const OdString& name) const;
    // Shares pObject under name (replacing what was there); null removes the name.
    void set(const OdString& name, OdRxObject* pObject);

private:
    mutable std::mutex m_lock;
    std::map<OdString, OdRxObjectPtr> m_entries;
};

// The running module's shared map; null before the module starts and after it stops.
OdGsSharedMap* odgsSharedMap();
