#pragma once
// OdVector: a small unshared dynamic array of plain values (no copy on write, no shared
// buffer), for lists that one owner changes in place, such as the ids of running threads.
// Copies are deep.
//
// Errors: an index or position outside the elements throws OdError_InvalidIndex before
// anything changes.

#include "runtime/OdError.h"

#include <memory>
#include <type_traits>

template <class T>
class OdVector {
    static_assert(std::is_trivially_copyable_v<T>, "OdVector holds plain values");

public:
    typedef unsigned int size_type;
    typedef T* iterator;
    typedef const T* const_iterator;

    OdVector() = default;
    OdVector(const OdVector& other) { *this = other; }
    OdVector& operator=(const OdVector& other)
    {
        if (this != &other) {
            clear();
            for (const T& v : other)
                append(v);
        }
        return *this;
    }

    size_type size() const { return m_size; }
    size_type length() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    const T* begin() const { return m_data.get(); }
    const T* end() const { return m_data.get() + m_size; }
    T* begin() { return m_data.get(); }
    T* end() { return m_data.get() + m_size; }

    const T& operator[](size_type index) const { return m_data[checked(index)]; }
    T& operator[](size_type index) { return m_data[checked(index)]; }

    size_type append(const T& value)
    {
        insertAt(m_size, value);
        return m_size - 1;
    }
    // Inserts before index; index equal to the length appends.
    OdVector& insertAt(size_type index, const T& value)
    {
        if (index > m_size)
            throw OdError_InvalidIndex();
        const T copy(value);  // value may be an element of this vector
        reserve(m_size + 1);
        for (size_type k = m_size; k > index; --k)
            m_data[k] = m_data[k - 1];
        m_data[index] = copy;
        ++m_size;
        return *this;
    }
    OdVector& removeAt(size_type index)
    {
        removeRange(checked(index), 1);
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
        removeRange(i, size_type(last - first));
        return begin() + i;
    }
    void clear() { m_size = 0; }

private:
    void reserve(size_type n)
    {
        if (n <= m_capacity)
            return;
        const size_type capacity = n < 8 ? 8 : n + n / 2;
        std::unique_ptr<T[]> data(new T[capacity]);
        for (size_type k = 0; k < m_size; ++k)
            data[k] = m_data[k];
        m_data = std::move(data);
        m_capacity = capacity;
    }
    // Moves the tail down over n elements at index (both within the elements).
    void removeRange(size_type index, size_type n)
    {
        for (size_type k = index; k + n < m_size; ++k)
            m_data[k] = m_data[k + n];
        m_size -= n;
    }
    size_type checked(size_type index) const
    {
        if (index >= m_size)
            throw OdError_InvalidIndex();
        return index;
    }

    std::unique_ptr<T[]> m_data;
    size_type m_size = 0;
    size_type m_capacity = 0;
};
