// The program's one clock: milliseconds from a fixed moment, never going back. It is the
// process's own steady clock, so reading it makes no call into the system's libraries and costs
// little enough to ask per shape drawn.
//
// While a CClockOverride lives, it answers instead; tests set the time with it. Overrides nest,
// and the one before comes back when an inner one ends. One thread only.
#pragma once

#include <cstdint>

uint64_t NowMilliseconds();

class CClockOverride {
public:
    explicit CClockOverride(uint64_t now);
    ~CClockOverride();
    CClockOverride(const CClockOverride&) = delete;
    CClockOverride& operator=(const CClockOverride&) = delete;

    uint64_t Now() const { return m_now; }
    void Set(uint64_t now) { m_now = now; }
    void Advance(uint64_t milliseconds) { m_now += milliseconds; }

private:
    uint64_t m_now;
    CClockOverride* m_previous;
};
