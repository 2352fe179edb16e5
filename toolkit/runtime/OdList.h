#pragma once
// OdList: a doubly linked list of values that owns its nodes. Appending never moves
// existing elements, so references to them stay valid until they are removed. The
// destructor is virtual: lists are deleted through their base.

#include <list>

template <class T>
class OdList {
public:
    typedef typename std::list<T>::iterator iterator;
    typedef typename std::list<T>::const_iterator const_iterator;

    OdList() = default;
    OdList(const OdList&) = default;
    OdList& operator=(const OdList&) = default;
    virtual ~OdList() = default;

    bool empty() const { return m_nodes.empty(); }
    std::size_t size() const { return m_nodes.size(); }
    iterator begin() { return m_nodes.begin(); }
    iterator end() { return m_nodes.end(); }
    const_iterator begin() const { return m_nodes.begin(); }
    const_iterator end() const { return m_nodes.end(); }
    T& front() { return m_nodes.front(); }
    T& back() { return m_nodes.back(); }
    const T& front() const { return m_nodes.front(); }
    const T& back() const { return m_nodes.back(); }

    // Appends a copy of value; gives the new element.
    T& push_back(const T& value)
    {
        m_nodes.push_back(value);
        return m_nodes.back();
    }
    void clear() { m_nodes.clear(); }

private:
    std::list<T> m_nodes;
};
