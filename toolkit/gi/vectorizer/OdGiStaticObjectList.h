#pragma once
// OdGiStaticObjectList: objects the graphics interface keeps until the program ends.
// The program's one list is the last static of the toolkit to be built, so it is the
// first undone at exit: its lock goes, then its array, which releases the objects
// one by one. It starts empty on the shared empty array buffer (one reference); its
// lock is made by the first add.

#include "runtime/OdArray.h"
#include "runtime/OdMutex.h"
#include "runtime/OdRxObject.h"

class OdGiStaticObjectList {
public:
    OdGiStaticObjectList() = default;
    OdGiStaticObjectList(const OdGiStaticObjectList&) = delete;
    OdGiStaticObjectList& operator=(const OdGiStaticObjectList&) = delete;

    // Keeps a reference to pObject until the list goes; null is ignored.
    void add(OdRxObject* pObject);
    OdUInt32 size() const { return m_objects.length(); }
    // Whether the list still points at the shared empty array buffer.
    bool isOnSharedEmptyBuffer() const;

private:
    OdArray<OdRxObjectPtr> m_objects;
    OdMutexPtr m_lock;
    [[maybe_unused]] OdUInt8 m_flags[4] = {};
};

// The program's list, a static of the graphics interface.
OdGiStaticObjectList& odgiStaticObjectList();
