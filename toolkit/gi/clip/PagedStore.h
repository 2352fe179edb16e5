#pragma once
// PagedStore: an append-only store of elements in a chain of pages of PageSize
// each. Elements never move, so references into it stay valid until clear.
// A position is a page and an index within it; reading past a page's count
// throws OdError_InvalidIndex. A page that cannot be allocated throws OdError
// eOutOfMemory and leaves the store as it was.

#include "runtime/OdError.h"

#include <new>

template <class T, unsigned PageSize>
class PagedStore {
public:
    struct Page {
        Page* pPrev = nullptr;
        Page* pNext = nullptr;
        unsigned count = 0;
        alignas(T) unsigned char storage[sizeof(T) * PageSize];

        T& at(unsigned index)
        {
            if (index >= count)
                throw OdError_InvalidIndex();
            return reinterpret_cast<T*>(storage)[index];
        }
    };

    PagedStore() = default;
    PagedStore(const PagedStore&) = delete;
    PagedStore& operator=(const PagedStore&) = delete;
    ~PagedStore() { clear(); }

    // A new default element at the end.
    T& append()
    {
        if (!m_pLast || m_pLast->count == PageSize) {
            Page* pPage = new (std::nothrow) Page;
            if (!pPage)
                throw OdError(eOutOfMemory);
            pPage->pPrev = m_pLast;
            (m_pLast ? m_pLast->pNext : m_pFirst) = pPage;
            m_pLast = pPage;
        }
        T* pElement = new (reinterpret_cast<T*>(m_pLast->storage) + m_pLast->count) T();
        ++m_pLast->count;
        ++m_size;
        return *pElement;
    }
    // Drops the last element (the store must not be empty).
    void removeLast()
    {
        Page* pPage = m_pLast;
        reinterpret_cast<T*>(pPage->storage)[--pPage->count].~T();
        --m_size;
        if (pPage->count == 0) {
            m_pLast = pPage->pPrev;
            (m_pLast ? m_pLast->pNext : m_pFirst) = nullptr;
            delete pPage;
        }
    }
    void clear()
    {
        while (m_pLast) {
            Page* pPage = m_pLast;
            m_pLast = pPage->pPrev;
            T* pElements = reinterpret_cast<T*>(pPage->storage);
            for (unsigned i = pPage->count; i-- > 0;)
                pElements[i].~T();
            delete pPage;
        }
        m_pFirst = nullptr;
        m_size = 0;
    }

    Page* firstPage() const { return m_pFirst; }
    Page* lastPage() const { return m_pLast; }
    // The last element appended; the store must not be empty.
    T& back() { return m_pLast->at(m_pLast->count - 1); }
    unsigned size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    template <class F>
    void forEach(F&& f)
    {
        for (Page* pPage = m_pFirst; pPage; pPage = pPage->pNext)
            for (unsigned i = 0; i < pPage->count; ++i)
                f(pPage->at(i));
    }

private:
    Page* m_pFirst = nullptr;
    Page* m_pLast = nullptr;
    unsigned m_size = 0;
};
