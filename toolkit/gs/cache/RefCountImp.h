#pragma once
// RefCountImp: a polymorphic object whose reference count changes only atomically,
// shared by the workers of a container update. RefCountImpPtr holds one reference.

#include "runtime/OdaCommon.h"

#include <atomic>
#include <utility>

// A polymorphic object whose reference count changes only atomically. A new object
// has no reference; the release that takes the count to 0 calls onFinalRelease, which
// deletes the object.
class RefCountImp {
public:
    RefCountImp() = default;
    RefCountImp(const RefCountImp&) = delete;
    RefCountImp& operator=(const RefCountImp&) = delete;
    virtual ~RefCountImp() = default;

    void addRef() { m_nRefs.fetch_add(1, std::memory_order_relaxed); }
    void release()
    {
        if (m_nRefs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            onFinalRelease();
    }
    OdUInt32 numRefs() const { return m_nRefs.load(std::memory_order_acquire); }

protected:
    virtual void onFinalRelease() { delete this; }

private:
    std::atomic<OdUInt32> m_nRefs{0};
};

// A counted pointer to a RefCountImp object.
template <class T>
class RefCountImpPtr {
public:
    RefCountImpPtr() = default;
    RefCountImpPtr(T* p) : m_p(p)
    {
        if (m_p)
            m_p->addRef();
    }
    RefCountImpPtr(const RefCountImpPtr& other) : RefCountImpPtr(other.m_p) {}
    RefCountImpPtr(RefCountImpPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ~RefCountImpPtr() { reset(); }
    RefCountImpPtr& operator=(RefCountImpPtr other) noexcept
    {
        std::swap(m_p, other.m_p);
        return *this;
    }
    void reset()
    {
        if (T* p = std::exchange(m_p, nullptr))
            p->release();
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};
