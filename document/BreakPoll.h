// CBreakPoll: whether the user holds Ctrl+Break to break a long drawing off, asked once per shape.
// Reading the keyboard's state is a round trip to the window server for a thread that owns a
// window, dearer than drawing a small shape; so the keys are read on the first ask, then again only
// once kShapesPerRead more shapes or kMsPerRead milliseconds have gone by, whichever comes first.
// A held break still stops a long drawing well within a blink. The clock is looked at every
// kShapesPerClock asks, so asks cost a counter step.
#pragma once

#include <cstdint>

class CBreakPoll {
public:
    static constexpr int kShapesPerRead = 256;
    static constexpr uint64_t kMsPerRead = 50;
    static constexpr int kShapesPerClock = 16;

    // True once the keys were read held; the answer is kept from then on.
    bool IsBreakHeld();

private:
    bool Read();

    bool m_broken = false;
    int m_sinceRead = 0;
    uint64_t m_due = 0;
};
