#pragma once
// OdRxCountedStaticModule: the object of a static module (its code is part of
// the program) that the run-time's module machinery creates, initialises and
// terminates like a loadable one. TModule gives initApp and uninitApp.
//
// Its reference count is the number of the module's users: it starts at 0, never
// goes below 0, and reaching 0 destroys nothing (the services destroy the module
// when they unload it). The object lives on the toolkit's heap.

#include "runtime/OdAlloc.h"
#include "runtime/OdString.h"

#include <atomic>
#include <cstddef>

template <class TModule>
class OdRxCountedStaticModule : public TModule {
public:
    explicit OdRxCountedStaticModule(const OdString& moduleName) : m_moduleName(moduleName) {}

    void addRef() override { m_nRefCounter.fetch_add(1, std::memory_order_relaxed); }
    void release() override
    {
        OdInt32 count = m_nRefCounter.load(std::memory_order_relaxed);
        while (count > 0 && !m_nRefCounter.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel)) {
        }
    }
    OdInt32 refCount() const override { return m_nRefCounter.load(std::memory_order_acquire); }
    OdString moduleName() const override { return m_moduleName; }

    static void* operator new(std::size_t nBytes) { return throwingNew(nBytes); }
    static void operator delete(void* p) { odrxFree(p); }

private:
    std::atomic<OdInt32> m_nRefCounter{0};
    OdString m_moduleName;
};
