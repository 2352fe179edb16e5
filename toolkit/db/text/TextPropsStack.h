#pragma once
// The MText parser's containers: the list of emitted fragments and the format stack. The
// stack holds full copies of TextProps on the heap (a deque), so that deep nesting costs
// memory, never the call stack; its top is the current format.

#include "db/text/TextFragment.h"
#include "runtime/OdList.h"

#include <deque>

typedef OdList<TextProps> TextPropsList;

class TextPropsStack {
public:
    bool empty() const { return m_items.empty(); }
    std::size_t size() const { return m_items.size(); }
    TextProps& top() { return m_items.back(); }
    const TextProps& top() const { return m_items.back(); }
    // Pushes a copy of props (which may be the top itself).
    void push(const TextProps& props)
    {
        const TextProps copy(props);
        m_items.push_back(copy);
    }
    void pop() { m_items.pop_back(); }

private:
    std::deque<TextProps> m_items;
};
