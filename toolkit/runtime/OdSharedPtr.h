#pragma once
// OdSharedPtr: a pointer that shares ownership of one heap object through a separately
// allocated owner count.
//
// Construction from a non-null pointer takes ownership with a new count of 1 (a null pointer
// gets no count); copies raise the count; the last owner to let go deletes the object through
// its (virtual) destructor and frees the count. The count is a plain integer in a block of the
// toolkit heap: one object's owners must all live on one thread. Works as an OdArray element
// (object policy): copies of the array's elements count as owners.

#include "runtime/OdAlloc.h"

template <class T>
class OdSharedPtr {
public:
    OdSharedPtr() : m_pObject(nullptr), m_pRefCount(nullptr) {}

    // Takes ownership of pObject. When the count cannot be allocated the object is deleted and
    // the allocation failure passes on, so nothing leaks.
    explicit OdSharedPtr(T* pObject) : m_pObject(pObject), m_pRefCount(nullptr)
    {
        if (!pObject)
            return;
        try {
            m_pRefCount = static_cast<int*>(throwingNew(sizeof(int)));
        } catch (...) {
            delete pObject;
            throw;
        }
        *m_pRefCount = 1;
    }

    OdSharedPtr(const OdSharedPtr& other) : m_pObject(other.m_pObject), m_pRefCount(other.m_pRefCount)
    {
        if (m_pRefCount)
            ++*m_pRefCount;
    }

    ~OdSharedPtr() { release(); }

    // Nothing happens when both already hold the same object.
    OdSharedPtr& operator=(const OdSharedPtr& other)
    {
        if (m_pObject != other.m_pObject) {
            release();
            m_pObject = other.m_pObject;
            m_pRefCount = other.m_pRefCount;
            if (m_pRefCount)
                ++*m_pRefCount;
        }
        return *this;
    }

    T* get() const { return m_pObject; }
    T* operator->() const { return m_pObject; }
    T& operator*() const { return *m_pObject; }
    bool isNull() const { return m_pObject == nullptr; }
    // The number of owners; 0 for a null pointer.
    int refCount() const { return m_pRefCount ? *m_pRefCount : 0; }

private:
    void release()
    {
        if (m_pRefCount && --*m_pRefCount == 0) {
            delete m_pObject;
            odrxFree(m_pRefCount);
        }
        m_pObject = nullptr;
        m_pRefCount = nullptr;
    }

    T* m_pObject;
    int* m_pRefCount;
};
