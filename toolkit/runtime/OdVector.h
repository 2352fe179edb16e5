#pragma once
// OdVector: an unshared dynamic array of plain values for one owner (no copy on write,
// no header, no reference count). Its storage comes from odrxAlloc and grows by the
// arrays' rule (odArrayGrownCapacity): a positive grow-by rounds a request up to whole
// steps, zero or less grows by that percentage of the length. Copies are deep.
//
// Errors: element access and removal at or past the length throw OdError_InvalidIndex;
// insertion past the length and erasing a bad range throw OdError(eInvalidIndex);
// inserting a bad range throws OdError(eInvalidInput); a failed or overflowing
// allocation throws OdError(eOutOfMemory). Each leaves the vector as it was.

#include "runtime/OdAlloc.h"
#include "runtime/OdArrayBuffer.h"
#include "runtime/OdError.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

template <class T>
class OdVector {
    static_assert(std::is_trivially_copyable_v<T>, "OdVector holds plain values");

public:
    typedef unsigned int size_type;
    typedef T* iterator;
    typedef const T* const_iterator;

    OdVector() = default;
    explicit OdVector(size_type nPhysicalLength, int nGrowLength = -200) : m_growLength(nGrowLength)
    {
        if (nPhysicalLength)
            m_pData = allocate(nPhysicalLength);
        m_physicalLength = nPhysicalLength;
    }
    // A copy takes the source's capacity, not only its length.
    OdVector(const OdVector& other) : m_growLength(other.m_growLength)
    {
        if (other.m_physicalLength) {
            m_pData = allocate(other.m_physicalLength);
            m_physicalLength = other.m_physicalLength;
            copyElements(m_pData, other.m_pData, other.m_logicalLength);
            m_logicalLength = other.m_logicalLength;
        }
    }
    // Assignment reuses the storage when it is large enough, else takes exactly the
    // source's length (allocated before the old storage is freed, so a failure changes
    // nothing).
    OdVector& operator=(const OdVector& other)
    {
        if (this == &other)
            return *this;
        if (m_physicalLength < other.m_logicalLength) {
            T* p = allocate(other.m_logicalLength);
            odrxFree(m_pData);
            m_pData = p;
            m_physicalLength = other.m_logicalLength;
        }
        copyElements(m_pData, other.m_pData, other.m_logicalLength);
        m_logicalLength = other.m_logicalLength;
        return *this;
    }
    ~OdVector() { odrxFree(m_pData); }

    size_type size() const { return m_logicalLength; }
    size_type length() const { return m_logicalLength; }
    size_type logicalLength() const { return m_logicalLength; }
    size_type physicalLength() const { return m_physicalLength; }
    int growLength() const { return m_growLength; }
    bool isEmpty() const { return m_logicalLength == 0; }
    bool empty() const { return isEmpty(); }
    const T* begin() const { return m_pData; }
    const T* end() const { return m_pData + m_logicalLength; }
    T* begin() { return m_pData; }
    T* end() { return m_pData + m_logicalLength; }
    const T* getPtr() const { return m_pData; }

    const T& operator[](size_type index) const { return m_pData[checked(index)]; }
    T& operator[](size_type index) { return m_pData[checked(index)]; }
    const T& at(size_type index) const { return m_pData[checked(index)]; }
    T& at(size_type index) { return m_pData[checked(index)]; }

    OdVector& setGrowLength(int nGrowLength)
    {
        m_growLength = nGrowLength;
        return *this;
    }

    size_type append(const T& value)
    {
        insertAt(m_logicalLength, value);
        return m_logicalLength - 1;
    }
    // Inserts before index; index equal to the length appends. The value may be an
    // element of this vector.
    OdVector& insertAt(size_type index, const T& value)
    {
        const size_type len = m_logicalLength;
        if (index > len)
            throwOdError(eInvalidIndex);
        const T copy(value);  // read before the storage may move
        if (m_physicalLength < len + 1)
            grow(len + 1, !isInside(&value), false);
        std::memmove(static_cast<void*>(m_pData + index + 1), m_pData + index, (len - index) * sizeof(T));
        m_pData[index] = copy;
        m_logicalLength = len + 1;
        return *this;
    }
    // Inserts n copies of value before index, written from the top down.
    OdVector& insertAt(size_type index, size_type n, const T& value)
    {
        const size_type len = m_logicalLength;
        if (index > len)
            throwOdError(eInvalidIndex);
        if (n == 0)
            return *this;
        if (std::uint64_t(len) + n > 0xFFFFFFFFull)
            throwOdError(eOutOfMemory);
        const T copy(value);
        if (m_physicalLength < len + n)
            grow(len + n, !isInside(&value), false);
        std::memmove(static_cast<void*>(m_pData + index + n), m_pData + index, (len - index) * sizeof(T));
        for (size_type k = index + n; k > index; --k)
            m_pData[k - 1] = copy;
        m_logicalLength = len + n;
        return *this;
    }
    // Inserts [first, last) before pos; the range may lie inside this vector.
    void insert(iterator pos, const_iterator first, const_iterator last)
    {
        const size_type len = m_logicalLength;
        if (pos < begin() || pos > end() || last < first || (pos && !m_pData))
            throwOdError(eInvalidInput);
        const size_type index = size_type(pos - begin());
        const std::uint64_t total = std::uint64_t(len) + std::uint64_t(last - first);
        if (total > 0xFFFFFFFFull)
            throwOdError(eOutOfMemory);
        const size_type n = size_type(last - first);
        if (n == 0)
            return;
        if (m_physicalLength < len + n) {
            // A range inside the storage is copied out before the storage moves.
            if (isInside(first)) {
                OdVector range;
                range.grow(n, true, true);
                copyElements(range.m_pData, first, n);
                range.m_logicalLength = n;
                insert(begin() + index, range.begin(), range.end());
                return;
            }
            grow(len + n, true, false);
        }
        T* p = m_pData + index;
        std::memmove(static_cast<void*>(p + n), p, (len - index) * sizeof(T));
        if (first >= m_pData && first < m_pData + len) {
            // The range was inside and may have moved up with the tail.
            const size_type from = size_type(first - m_pData);
            for (size_type k = 0; k < n; ++k) {
                const size_type src = from + k;
                p[k] = m_pData[src >= index ? src + n : src];
            }
        } else {
            copyElements(p, first, n);
        }
        m_logicalLength = len + n;
    }
    OdVector& removeAt(size_type index)
    {
        checked(index);
        removeRange(index, 1);
        return *this;
    }
    // Removes [first, last); gives the address at first afterwards. first must lie
    // before the end and last not before first.
    T* erase(T* first, T* last)
    {
        const T* b = begin();
        if (first < b || last < first || first >= end() || last > end())
            throwOdError(eInvalidIndex);
        const size_type i = size_type(first - b);
        removeRange(i, size_type(last - first));
        return begin() + i;
    }
    OdVector& resize(size_type n)
    {
        if (n > m_physicalLength)
            grow(n, true, false);
        m_logicalLength = n;
        return *this;
    }
    OdVector& resize(size_type n, const T& value)
    {
        const size_type len = m_logicalLength;
        if (n > len)
            return insertAt(len, n - len, value);
        m_logicalLength = n;
        return *this;
    }
    OdVector& reserve(size_type n)
    {
        if (n > m_physicalLength)
            grow(n, true, true);
        return *this;
    }
    // 0 frees the storage; any other capacity is taken exactly, the length cut to it.
    OdVector& setPhysicalLength(size_type n)
    {
        if (n == 0) {
            odrxFree(m_pData);
            m_pData = nullptr;
            m_physicalLength = 0;
            m_logicalLength = 0;
        } else if (n != m_physicalLength) {
            grow(n, true, true);
        }
        return *this;
    }
    void clear() { m_logicalLength = 0; }

private:
    static T* allocate(size_type n)
    {
        const std::uint64_t bytes = std::uint64_t(n) * sizeof(T);
        if (bytes > SIZE_MAX || bytes / sizeof(T) != n)
            throwOdError(eOutOfMemory);
        T* p = static_cast<T*>(odrxAlloc(static_cast<std::size_t>(bytes)));
        if (!p)
            throwOdError(eOutOfMemory);
        return p;
    }
    static void copyElements(T* to, const T* from, size_type n)
    {
        if (n)
            std::memcpy(static_cast<void*>(to), from, n * sizeof(T));
    }
    // Gives the storage room for at least n elements (exactly n when exact), keeping
    // min(length, n) elements; a failure leaves storage and length as they were.
    void grow(size_type n, bool mayRealloc, bool exact)
    {
        const size_type c = exact ? n : odArrayGrownCapacity(m_growLength, m_logicalLength, n);
        const size_type kept = m_logicalLength < n ? m_logicalLength : n;
        if (mayRealloc && m_logicalLength != 0 && m_pData) {
            const std::uint64_t bytes = std::uint64_t(c) * sizeof(T);
            if (bytes > SIZE_MAX)
                throwOdError(eOutOfMemory);
            void* p = odrxRealloc(m_pData, static_cast<std::size_t>(bytes), m_physicalLength * sizeof(T));
            if (!p)
                throwOdError(eOutOfMemory);
            m_pData = static_cast<T*>(p);
        } else {
            T* p = allocate(c);
            copyElements(p, m_pData, kept);
            odrxFree(m_pData);
            m_pData = p;
        }
        m_physicalLength = c;
        m_logicalLength = kept;
    }
    bool isInside(const T* p) const { return m_pData && p >= m_pData && p <= m_pData + m_logicalLength; }
    // Moves the tail down over n elements at index (both within the elements).
    void removeRange(size_type index, size_type n)
    {
        std::memmove(static_cast<void*>(m_pData + index), m_pData + index + n,
                     (m_logicalLength - index - n) * sizeof(T));
        m_logicalLength -= n;
    }
    size_type checked(size_type index) const
    {
        if (index >= m_logicalLength)
            throw OdError_InvalidIndex();
        return index;
    }

    T* m_pData = nullptr;
    size_type m_physicalLength = 0;
    size_type m_logicalLength = 0;
    int m_growLength = -200;
};
