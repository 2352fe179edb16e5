#pragma once
// OdList: an append-only sequence of values that owns them. Elements live in blocks of
// kBlock, allocated as the list grows, so that appending costs one allocation per block
// rather than per element, and never moves an element: references stay valid until the
// list is cleared. The destructor is virtual: lists are deleted through their base.

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

template <class T>
class OdList {
    static constexpr std::size_t kBlock = 64;
    struct Block {
        alignas(T) unsigned char bytes[kBlock * sizeof(T)];
        T* at(std::size_t i) { return std::launder(reinterpret_cast<T*>(bytes) + i); }
    };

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
        for (const T& v : other)
            push_back(v);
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
        const std::size_t block = m_size / kBlock;
        if (block == m_blocks.size())
            m_blocks.push_back(std::unique_ptr<Block>(new Block));
        T* p = ::new (static_cast<void*>(m_blocks[block]->at(m_size % kBlock))) T(value);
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
        m_blocks.clear();
    }

private:
    T& element(std::size_t i) const { return *m_blocks[i / kBlock]->at(i % kBlock); }

    std::vector<std::unique_ptr<Block>> m_blocks;
    std::size_t m_size = 0;
};
