#pragma once
// OdList: an append-only sequence of values that owns them. Elements live in blocks
// allocated as the list grows, so that appending costs one allocation per block rather than
// per element, and never moves an element: references stay valid until the list is cleared.
// The destructor is virtual: lists are deleted through their base.
//
// Blocks double (64, 64, 128, 256, ... elements), so a list of n elements takes about
// log2(n / 64) allocations and an element is found with a bit count. The MText parser
// appends one record per word or ideograph, a million for a long text: with fixed small
// blocks, filling fresh memory a page at a time cost more than the parsing itself.

#include <bit>
#include <cstddef>
#include <new>
#include <vector>

// Storage for a block of an OdList. Blocks of a few megabytes and more come from the system
// as whole pages, advised as huge pages where the system offers them, so that filling them
// takes a page fault per 2 MB rather than per 4 KB. Throws std::bad_alloc.
void* odListAllocateBlock(std::size_t bytes);
void odListFreeBlock(void* p, std::size_t bytes) noexcept;

template <class T>
class OdList {
    static_assert(alignof(T) <= alignof(std::max_align_t), "blocks are aligned for max_align_t");
    static constexpr unsigned kFirstShift = 6;  // the first two blocks hold 64 elements each
    static constexpr std::size_t kFirst = std::size_t(1) << kFirstShift;

    static unsigned blockOf(std::size_t i) { return unsigned(std::bit_width(i >> kFirstShift)); }
    static std::size_t blockStart(unsigned b) { return b == 0 ? 0 : kFirst << (b - 1); }
    static std::size_t blockCapacity(unsigned b) { return b == 0 ? kFirst : kFirst << (b - 1); }

public:
    template <class List, class Value>
    class Iterator {
    public:
        Iterator(List* pList, std::size_t index) : m_pList(pList), m_index(index) {}
        Value& operator*() const { return m_pList->element(m_index); }
        Value* operator->() const { return &m_pList->element(m_index); }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_index == other.m_index; }
        bool operator!=(const Iterator& other) const { return m_index != other.m_index; }

    private:
        List* m_pList;
        std::size_t m_index;
    };
    typedef Iterator<OdList, T> iterator;
    typedef Iterator<const OdList, const T> const_iterator;

    OdList() = default;
    OdList(const OdList& other)
    {
        try {
            for (const T& v : other)
                push_back(v);
        } catch (...) {
            clear();  // no destructor runs for a constructor that throws
            throw;
        }
    }
    OdList& operator=(const OdList& other)
    {
        if (this != &other) {
            clear();
            for (const T& v : other)
                push_back(v);
        }
        return *this;
    }
    virtual ~OdList() { clear(); }

    bool empty() const { return m_size == 0; }
    std::size_t size() const { return m_size; }
    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, m_size); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_size); }
    T& front() { return element(0); }
    T& back() { return element(m_size - 1); }
    const T& front() const { return element(0); }
    const T& back() const { return element(m_size - 1); }

    // Appends a copy of value (which may be an element of this list); gives the new element.
    T& push_back(const T& value)
    {
        const unsigned block = blockOf(m_size);
        if (block == m_blocks.size()) {
            m_blocks.reserve(block + 1);  // so that a failed push leaves no block unowned
            m_blocks.push_back(static_cast<T*>(odListAllocateBlock(blockCapacity(block) * sizeof(T))));
        }
        T* p = ::new (static_cast<void*>(m_blocks[block] + (m_size - blockStart(block)))) T(value);
        ++m_size;
        return *p;
    }
    // Destroys the elements, the last first, and frees the blocks.
    void clear()
    {
        while (m_size > 0) {
            --m_size;
            element(m_size).~T();
        }
        for (unsigned b = 0; b < m_blocks.size(); ++b)
            odListFreeBlock(m_blocks[b], blockCapacity(b) * sizeof(T));
        m_blocks.clear();
    }

private:
    T& element(std::size_t i) const
    {
        const unsigned b = blockOf(i);
        return *std::launder(m_blocks[b] + (i - blockStart(b)));
    }

    std::vector<T*> m_blocks;
    std::size_t m_size = 0;
};
