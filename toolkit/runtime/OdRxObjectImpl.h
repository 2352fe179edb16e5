#pragma once
// The two ways a toolkit object counts its references.
// OdRxObjectImpl<T>: a heap object with an atomic count that starts at 1 (the
// creator's reference) and deletes itself when the count reaches 0; its storage
// comes from odrxAlloc (failure throws std::bad_alloc).
// OdStaticRxObject<T>: a singleton in static storage whose counting does nothing.
// Its constructor is constexpr, so that a singleton whose class has a constant
// constructor can be constinit: complete at load, before any static constructor runs.

#include "runtime/OdAlloc.h"
#include "runtime/OdRxObject.h"

#include <atomic>
#include <utility>

template <class T, class TInterface = T>
class OdRxObjectImpl : public T {
public:
    template <class... Args>
    explicit OdRxObjectImpl(Args&&... args) : T(std::forward<Args>(args)...), m_nRefCounter(1)
    {
    }

    void addRef() override { m_nRefCounter.fetch_add(1, std::memory_order_relaxed); }
    void release() override
    {
        if (m_nRefCounter.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    OdInt32 refCount() const override { return m_nRefCounter.load(std::memory_order_acquire); }

    // A new object handed to the caller with its one reference.
    template <class... Args>
    static OdSmartPtr<TInterface> createObject(Args&&... args)
    {
        return OdSmartPtr<TInterface>(new OdRxObjectImpl<T, TInterface>(std::forward<Args>(args)...),
                                      kOdRxObjAttach);
    }

    static void* operator new(std::size_t nBytes) { return throwingNew(nBytes); }
    static void operator delete(void* p) { odrxFree(p); }
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;

private:
    std::atomic<OdInt32> m_nRefCounter;
};

template <class T>
class OdStaticRxObject : public T {
public:
    template <class... Args>
    constexpr explicit OdStaticRxObject(Args&&... args) : T(std::forward<Args>(args)...)
    {
    }

    void addRef() override {}
    void release() override {}
    OdInt32 refCount() const override { return 1; }
};
