// Test support: how far a piece of work raised the process's memory. The process's peak (its
// high-water mark of resident memory) only ever grows, so a peak an earlier test reached would
// hide the work's own; a watch sets the mark back to the memory held now when it starts, where
// the system lets it (Linux under Wine), and otherwise measures from the earlier peak, which
// can only make a bound looser, never fail a sound piece of work.
#pragma once

#include <windows.h>

class PeakMemoryWatch {
public:
    PeakMemoryWatch();
    // Bytes by which the peak rose above the memory held when the watch started.
    SIZE_T Growth() const;

private:
    SIZE_T m_start = 0;
};
