// Start-up times: with KESTRANE_STARTUP_TIMES set in the environment, each Mark writes to the
// standard error how long the process has run until then, and how long since the last mark, so
// that a slow step of the start shows where it is. Without the variable a mark does nothing.
#pragma once

class CStartupTimes {
public:
    static void Mark(const char* step);
};
