#pragma once
// OdVector: a small unshared dynamic array of plain values (no copy on write, no shared
// buffer), for lists that one owner changes in place, such as the ids of running threads.
//
// Errors: an index or position outside the elements throws OdError_InvalidIndex before
// anything changes.

#include "runtime/OdError.h"

#include <type_traits>
#include <vector>

template <class T>
class OdVector {
    static_assert(std::is_trivially_copyable_v<T>, "OdVector holds plain values");

public:
    typedef unsigned int size_type;
    typedef T* iterator;
    typedef const T* const_iterator;

    size_type size() const { return size_type(m_elements.size()); }
    size_type length() const { return size(); }
    bool isEmpty() const { return m_elements.empty(); }
    const T* begin() const { return m_elements.data(); }
    const T* end() const { return m_elements.data() + m_elements.size(); }
    T* begin() { return m_elements.data(); }
    T* end() { return m_elements.data() + m_elements.size(); }

    const T& operator[](size_type index) const { return m_elements[checked(index)]; }
    T& operator[](size_type index) { return m_elements[checked(index)]; }

    size_type append(const T& value)
    {
        m_elements.push_back(value);
        return size() - 1;
    }
    // Inserts before index; index equal to the length appends.
    OdVector& insertAt(size_type index, const T& value)
    {
        if (index > size())
            throw OdError_InvalidIndex();
        const T copy(value);  // value may be an element of this vector
        m_elements.insert(m_elements.begin() + index, copy);
        return *this;
    }
    OdVector& removeAt(size_type index)
    {
        m_elements.erase(m_elements.begin() + checked(index));
        return *this;
    }
    // Removes [first, last); gives the address at first afterwards. first must lie
    // before the end and last not before first.
    T* erase(T* first, T* last)
    {
        const T* b = begin();
        if (first < b || last < first || first >= end() || last > end())
            throw OdError_InvalidIndex();
        const size_type i = size_type(first - b);
        m_elements.erase(m_elements.begin() + i, m_elements.begin() + (last - b));
        return begin() + i;
    }
    void clear() { m_elements.clear(); }

private:
    size_type checked(size_type index) const
    {
        if (index >= size())
            throw OdError_InvalidIndex();
        return index;
    }

    std::vector<T> m_elements;
};
