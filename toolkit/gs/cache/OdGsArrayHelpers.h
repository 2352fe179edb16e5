#pragma once
// Small helpers over the toolkit's arrays that the cache nodes share: membership in
// a sorted array, and stepping to the next set entry of an array of pointers.

#include "runtime/OdArray.h"

#include <algorithm>
#include <functional>

// Whether the array, sorted ascending (std::less), holds the value.
template <class T, class A>
bool odgsSortedContains(const OdArray<T, A>& sorted, const T& value)
{
    const T* pEnd = sorted.end();
    const T* pAt = std::lower_bound(sorted.begin(), pEnd, value, std::less<T>());
    return pAt != pEnd && !std::less<T>()(value, *pAt);
}

// Walks the non-null entries of an array of pointers: next() moves one on and then
// past every null entry, stopping at the first set one or at the end.
template <class P, class A>
class OdGsSetEntryIterator {
public:
    explicit OdGsSetEntryIterator(const OdArray<P, A>& entries, unsigned index = 0)
        : m_entries(entries), m_index(index)
    {
    }
    bool done() const { return m_index >= m_entries.size(); }
    unsigned index() const { return m_index; }
    void next()
    {
        ++m_index;
        while (m_index < m_entries.size() && !m_entries[m_index])
            ++m_index;
    }

private:
    const OdArray<P, A>& m_entries;
    unsigned m_index;
};
