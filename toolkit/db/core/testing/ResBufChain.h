#pragma once
// Test support: a result-buffer chain of the given buffers, in order (null for none).

#include "db/core/OdResBuf.h"

#include <initializer_list>

inline OdResBufPtr resBufChain(std::initializer_list<OdResBufPtr> items)
{
    OdResBufPtr first;
    OdResBufPtr last;
    for (const OdResBufPtr& p : items) {
        if (last)
            last->setNext(p.get());
        else
            first = p;
        last = p;
    }
    return first;
}
