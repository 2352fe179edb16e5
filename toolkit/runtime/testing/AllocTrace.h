#pragma once
// Test support: records the blocks the toolkit's allocation entry hands out and takes
// back, in order, while the trace lives. One trace at a time; destroying it removes the
// observer.

#include "runtime/OdAlloc.h"
#include "runtime/OdAllocObserver.h"

#include <cstddef>
#include <vector>

class AllocTrace {
public:
    struct Event {
        void* pBlock;
        std::size_t nBytes;  // 0 for a block taken back
        bool bAllocated;
    };

    AllocTrace()
    {
        s_events.clear();
        odrxSetAllocObserver(&note);
    }
    ~AllocTrace() { odrxSetAllocObserver(nullptr); }
    AllocTrace(const AllocTrace&) = delete;
    AllocTrace& operator=(const AllocTrace&) = delete;

    const std::vector<Event>& events() const { return s_events; }
    // The blocks handed out, and the blocks taken back, each in order.
    std::vector<void*> allocated() const { return blocks(true); }
    std::vector<void*> freed() const { return blocks(false); }
    void clear() { s_events.clear(); }

private:
    static void note(void* pBlock, std::size_t nBytes, bool bAllocated)
    {
        s_events.push_back({pBlock, nBytes, bAllocated});
    }
    std::vector<void*> blocks(bool bAllocated) const
    {
        std::vector<void*> result;
        for (const Event& e : s_events)
            if (e.bAllocated == bAllocated)
                result.push_back(e.pBlock);
        return result;
    }

    static inline std::vector<Event> s_events;
};
