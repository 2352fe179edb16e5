#pragma once
// OdArray: the toolkit's copy-on-write dynamic array.
//
// An array is one pointer to the first element of a reference-counted block
// (OdArrayBuffer header, then the elements). Copies share the block; the first
// write to a shared block gives the writer a block of its own. Arrays without
// storage point at the one static empty buffer. Read access never copies.
//
// The element policy says how elements are handled: OdMemoryAllocator for plain
// values, OdObjectsAllocator (the default) for elements that own something.
//
// Errors: index errors throw OdError with code eInvalidIndex (checked element
// access throws OdError_InvalidIndex); a bad range for insertion throws eInvalidInput;
// allocation failure throws eOutOfMemory. Every check is made before the array
// changes, so the array is intact after the exception.
//
// A value passed by reference may be an element of the same array: insertion and
// resizing read it as it was before the call.

#include "runtime/OdArrayAllocators.h"
#include "runtime/OdArrayBuffer.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <functional>

template <class T, class A = OdObjectsAllocator<T>>
class OdArray {
public:
    typedef unsigned int size_type;
    typedef T value_type;
    typedef T* iterator;
    typedef const T* const_iterator;
    typedef T& reference;
    typedef const T& const_reference;

    OdArray() : m_pData(emptyData()) { buffer()->addref(); }
    // An array with room for nPhysicalLength elements and the given growth step.
    explicit OdArray(size_type nPhysicalLength, int nGrowLength = -200)
        : m_pData(static_cast<T*>(OdArrayBuffer::allocate(sizeof(T), nPhysicalLength, nGrowLength)->data()))
    {
    }
    OdArray(const OdArray& source) : m_pData(source.m_pData) { buffer()->addref(); }
    ~OdArray() { release(buffer()); }

    OdArray& operator=(const OdArray& source)
    {
        source.buffer()->addref();  // first, so that self-assignment is harmless
        release(buffer());
        m_pData = source.m_pData;
        return *this;
    }

    // ---- read access (never copies) ----
    size_type size() const { return size_type(buffer()->m_nLength); }
    size_type length() const { return size(); }
    size_type logicalLength() const { return size(); }
    size_type physicalLength() const { return size_type(buffer()->m_nAllocated); }
    int growLength() const { return buffer()->m_nGrowBy; }
    bool isEmpty() const { return size() == 0; }
    bool empty() const { return isEmpty(); }

    // The first element for reading; never null (an empty array gives a pointer
    // that must not be dereferenced).
    const T* getPtr() const { return m_pData; }
    const T* data() const { return m_pData; }
    const_iterator begin() const { return m_pData; }
    const_iterator end() const { return m_pData + size(); }

    const T& getAt(size_type index) const
    {
        if (index >= size())
            throw OdError_InvalidIndex();
        return m_pData[index];
    }
    const T& at(size_type index) const { return getAt(index); }
    const T& operator[](size_type index) const { return getAt(index); }
    const T& first() const { return getAt(0); }
    const T& last() const
    {
        if (isEmpty())
            throw OdError_InvalidIndex();
        return m_pData[size() - 1];
    }

    // ---- write access (a shared block is copied first) ----
    // Null for an empty array.
    iterator begin()
    {
        if (isEmpty())
            return nullptr;
        copy_if_referenced();
        return m_pData;
    }
    iterator end()
    {
        if (isEmpty())
            return nullptr;
        copy_if_referenced();
        return m_pData + size();
    }
    T* asArrayPtr() { return begin(); }
    T* data() { return begin(); }

    T& at(size_type index)
    {
        if (index >= size())
            throw OdError_InvalidIndex();
        copy_if_referenced();
        return m_pData[index];
    }
    T& operator[](size_type index) { return at(index); }
    T& first() { return at(0); }
    T& last()
    {
        if (isEmpty())
            throw OdError_InvalidIndex();
        return at(size() - 1);
    }
    OdArray& setAt(size_type index, const T& value)
    {
        T& slot = at(index);
        if (&slot != &value)
            A::assign(slot, value);
        return *this;
    }

    // Inserts value before index; index equal to the length appends.
    OdArray& insertAt(size_type index, const T& value)
    {
        const size_type len = size();
        if (index == len)
            return resize(len + 1, value);
        if (index > len)
            throw OdError(eInvalidIndex);
        if (isInside(&value)) {
            // The tail moves below, possibly over the value itself: insert a copy.
            const T copy(value);
            return insertInside(index, copy);
        }
        return insertInside(index, value);
    }
    // Inserts count copies of value before index.
    OdArray& insertAt(size_type index, size_type count, const T& value)
    {
        const size_type len = size();
        if (index > len)
            throw OdError(eInvalidIndex);
        if (count == 0)
            return *this;
        if (isInside(&value)) {
            const T copy(value);
            return insertAt(index, count, copy);
        }
        Reallocator r(true);
        r.reallocate(this, len + count);
        A::constructFill(m_pData + len, count, value);
        buffer()->m_nLength = OdInt32(len + count);
        if (index != len)
            std::rotate(m_pData + index, m_pData + len, m_pData + len + count);
        return *this;
    }
    // Inserts before the element at pos; gives the inserted element.
    iterator insert(iterator pos, const T& value)
    {
        const size_type index = indexOf(pos);
        insertAt(index, value);
        return begin() + index;
    }
    // Inserts the elements [first, last), which may lie in this array, before pos.
    void insert(iterator pos, const_iterator first, const_iterator last)
    {
        insertRange(indexOf(pos), first, last);
    }
    void insertRange(size_type index, const_iterator first, const_iterator last)
    {
        const size_type len = size();
        if (index > len || last < first)
            throw OdError(eInvalidInput);
        const size_type count = size_type(last - first);
        if (count == 0)
            return;
        // A range inside this array keeps its old block alive while the array grows.
        Reallocator r(!isInside(first));
        r.reallocate(this, len + count);
        A::copyConstruct(m_pData + len, first, count);
        buffer()->m_nLength = OdInt32(len + count);
        if (index != len)
            std::rotate(m_pData + index, m_pData + len, m_pData + len + count);
    }

    void push_back(const T& value) { insertAt(size(), value); }
    // Appends value; gives its index.
    size_type append(const T& value)
    {
        insertAt(size(), value);
        return size() - 1;
    }
    // Appends every element of other (which may be this array).
    OdArray& append(const OdArray& other)
    {
        const OdArray keep(other);  // other's block stays alive even when other is *this
        insertRange(size(), keep.begin(), keep.end());
        return *this;
    }
    // Appends one default element (zero for plain elements) and gives it.
    T& appendDefault()
    {
        resize(size() + 1);
        return m_pData[size() - 1];
    }

    OdArray& removeAt(size_type index)
    {
        const size_type len = size();
        if (index >= len)
            throw OdError_InvalidIndex();
        if (index < len - 1) {
            copy_if_referenced();
            A::move(m_pData + index, m_pData + index + 1, len - index - 1);
        }
        return resize(len - 1);
    }
    // Removes the elements start to end inclusive.
    OdArray& removeSubArray(size_type start, size_type end)
    {
        const size_type len = size();
        if (start >= len || end < start || end >= len)
            throw OdError(eInvalidIndex);
        copy_if_referenced();
        const size_type n = end - start + 1;
        A::move(m_pData + start, m_pData + end + 1, len - end - 1);
        A::destroy(m_pData + len - n, n);
        buffer()->m_nLength = OdInt32(len - n);
        return *this;
    }
    // Removes [first, last); gives the position of first in the array afterwards
    // (null when the array became empty).
    iterator erase(iterator first, iterator last)
    {
        const size_type i = indexOf(first);
        if (first != last)
            removeSubArray(i, indexOf(last) - 1);
        return isEmpty() ? nullptr : begin() + i;
    }
    iterator erase(iterator pos)
    {
        const size_type i = indexOf(pos);
        removeAt(i);
        return isEmpty() ? nullptr : begin() + i;
    }
    void clear()
    {
        if (!isEmpty())
            removeSubArray(0, size() - 1);
    }

    // New elements are default-constructed (zero for plain elements).
    OdArray& resize(size_type n)
    {
        const size_type len = size();
        if (n > len) {
            Reallocator r(true);
            r.reallocate(this, n);
            A::constructDefault(m_pData + len, n - len);
        } else if (n < len) {
            shrink(n);
        }
        setLength(n);
        return *this;
    }
    // New elements are copies of value, which may be an element of this array.
    OdArray& resize(size_type n, const T& value)
    {
        const size_type len = size();
        if (n > len) {
            Reallocator r(!isInside(&value));
            r.reallocate(this, n);
            A::constructFill(m_pData + len, n - len, value);
        } else if (n < len) {
            shrink(n);
        }
        setLength(n);
        return *this;
    }
    // Makes the block unshared with room for at least n elements.
    OdArray& reserve(size_type n)
    {
        if (n < size())
            n = size();
        if (n == 0 && buffer()->isEmptyBuffer())
            return *this;
        Reallocator r(true);
        r.reallocate(this, n);
        return *this;
    }
    // Sets the growth step (above 0 a step in elements, 0 or below a percentage of
    // the length). An array without storage gets a buffer of its own with no room,
    // since the shared empty buffer keeps its step.
    OdArray& setGrowLength(int nGrowLength)
    {
        if (buffer()->isEmptyBuffer()) {
            OdArrayBuffer* b = OdArrayBuffer::allocate(sizeof(T), 0, nGrowLength);
            release(buffer());
            m_pData = static_cast<T*>(b->data());
        } else {
            copy_if_referenced();
            buffer()->m_nGrowBy = nGrowLength;
        }
        return *this;
    }
    // Exactly n elements of room; elements past n are dropped; 0 returns to the
    // shared empty buffer.
    OdArray& setPhysicalLength(size_type n)
    {
        if (n == 0) {
            OdArrayBuffer::g_empty_array_buffer.addref();
            release(buffer());
            m_pData = emptyData();
        } else if (n != physicalLength()) {
            copyBuffer(n, buffer()->refCount() < 2, true);
        }
        return *this;
    }

    // Makes the array an unshared copy of source's elements, in order (source may be
    // this array or share its block).
    OdArray& assignElements(const OdArray& source)
    {
        const OdArray keep(source);
        const size_type n = keep.size();
        resize(n);
        if (n == 0)
            return *this;
        copy_if_referenced();
        for (size_type i = 0; i < n; ++i)
            A::assign(m_pData[i], keep.m_pData[i]);
        return *this;
    }
    // Replaces the elements by [first, last). A range of this array (or of a copy
    // sharing its block) keeps its elements in place: those around it are removed.
    OdArray& assignRange(const_iterator first, const_iterator last)
    {
        if (last < first)
            throw OdError(eInvalidInput);
        if (!isEmpty() && isInside(first)) {
            const size_type len = size();
            if (last > m_pData + len)
                throw OdError(eInvalidInput);
            const size_type from = size_type(first - m_pData);
            const size_type to = size_type(last - m_pData);
            if (to < len)
                removeSubArray(to, len - 1);
            if (from > 0)
                removeSubArray(0, from - 1);
            return *this;
        }
        resize(0);  // a shared block is left to its other holders, not copied
        insertRange(0, first, last);
        return *this;
    }

    // The first element equal to value at or after start.
    bool find(const T& value, size_type& foundAt, size_type start = 0) const
    {
        if (isEmpty())
            return false;
        if (start >= size())
            throw OdError_InvalidIndex();
        for (size_type i = start; i < size(); ++i) {
            if (m_pData[i] == value) {
                foundAt = i;
                return true;
            }
        }
        return false;
    }
    bool contains(const T& value, size_type start = 0) const
    {
        size_type i;
        return find(value, i, start);
    }

    bool operator==(const OdArray& other) const
    {
        if (size() != other.size())
            return false;
        if (m_pData == other.m_pData)
            return true;
        return std::equal(begin(), end(), other.begin());
    }
    bool operator!=(const OdArray& other) const { return !(*this == other); }

private:
    // Keeps the block that holds an inserted value alive while the array moves
    // to a new block, and decides whether the block may be grown in place.
    class Reallocator {
    public:
        explicit Reallocator(bool valueOutside) : m_bMayRealloc(valueOutside), m_pHeld(nullptr)
        {
            if (!valueOutside) {
                m_pHeld = &OdArrayBuffer::g_empty_array_buffer;
                m_pHeld->addref();
            }
        }
        ~Reallocator()
        {
            if (m_pHeld)
                OdArray::release(m_pHeld);
        }
        Reallocator(const Reallocator&) = delete;
        Reallocator& operator=(const Reallocator&) = delete;

        void reallocate(OdArray* pArray, size_type n)
        {
            OdArrayBuffer* b = pArray->buffer();
            if (b->refCount() > 1) {
                pArray->copyBuffer(n, false, false);
                return;
            }
            if (pArray->physicalLength() >= n)
                return;
            if (!m_bMayRealloc) {
                OdArray::release(m_pHeld);
                m_pHeld = b;
                b->addref();
            }
            pArray->copyBuffer(n, m_bMayRealloc, false);
        }

    private:
        bool m_bMayRealloc;
        OdArrayBuffer* m_pHeld;
    };

    static T* emptyData() { return static_cast<T*>(OdArrayBuffer::emptyBufferData()); }
    OdArrayBuffer* buffer() const { return OdArrayBuffer::fromData(m_pData); }

    static void release(OdArrayBuffer* b)
    {
        if (b->releaseRef()) {
            A::destroy(static_cast<T*>(b->data()), size_type(b->m_nLength));
            OdArrayBuffer::free(b);
        }
    }

    bool isInside(const T* p) const
    {
        std::less_equal<const T*> le;
        return le(m_pData, p) && le(p, m_pData + size());
    }
    size_type indexOf(const T* p) const { return isEmpty() || !p ? 0 : size_type(p - m_pData); }

    void copy_if_referenced()
    {
        OdArrayBuffer* b = buffer();
        if (b->refCount() > 1 && !b->isEmptyBuffer())
            copyBuffer(physicalLength(), false, false);
    }

    void setLength(size_type n)
    {
        OdArrayBuffer* b = buffer();
        if (!b->isEmptyBuffer())
            b->m_nLength = OdInt32(n);
    }

    void shrink(size_type n)
    {
        if (buffer()->refCount() > 1)
            copyBuffer(n, false, false);
        else
            A::destroy(m_pData + n, size() - n);
    }

    // Gives the array a block of its own for at least n elements (exactly n when
    // exact is set), keeping min(length, n) elements. Plain elements may be grown
    // in place when mayRealloc is set.
    void copyBuffer(size_type n, bool mayRealloc, bool exact)
    {
        OdArrayBuffer* old = buffer();
        const size_type len = size_type(old->m_nLength);
        const size_type capacity = exact ? n : old->grownCapacity(n);
        const size_type kept = std::min(len, n);
        if (A::useRealloc && mayRealloc && len != 0) {
            OdArrayBuffer* b = OdArrayBuffer::reallocate(old, sizeof(T), capacity);
            b->m_nLength = OdInt32(kept);
            m_pData = static_cast<T*>(b->data());
            return;
        }
        OdArrayBuffer* b = OdArrayBuffer::allocate(sizeof(T), capacity, old->m_nGrowBy);
        try {
            A::copyConstruct(static_cast<T*>(b->data()), m_pData, kept);
        } catch (...) {
            OdArrayBuffer::free(b);
            throw;
        }
        b->m_nLength = OdInt32(kept);
        m_pData = static_cast<T*>(b->data());
        release(old);
    }

    OdArray& insertInside(size_type index, const T& value)
    {
        const size_type len = size();
        Reallocator r(!isInside(&value));
        r.reallocate(this, len + 1);
        A::constructDefault(m_pData + len, 1);
        buffer()->m_nLength = OdInt32(len + 1);
        A::move(m_pData + index + 1, m_pData + index, len - index);
        A::assign(m_pData[index], value);
        return *this;
    }

    T* m_pData;
};
