// The alignment settings, one set for the program, set by the alignment commands and palette:
// a mode (1 to a clicked object, 2 to a clicked point, 3 to the datum or grid), flags (0x01
// datum points, 0x04 left, 0x10 right, both centres; 0x02 top, 0x08 bottom, both centres) and
// a value. A one-off alignment (an alignment button) keeps the settings in force and puts them
// back when it has been done.
#pragma once

#include <cstdint>

struct AlignmentSettings {
    int32_t mode = 0;
    int32_t flags = 0;
    int32_t value = 0;
    int32_t savedMode = 0;
    int32_t savedFlags = 0;
    int32_t savedValue = 0;
    bool oneOff = false;

    static AlignmentSettings& Current();

    // Aligns once to a clicked object by the given flags.
    void BeginOneOff(int32_t oneOffMode, int32_t oneOffFlags);
    // After an alignment: the settings a one-off replaced come back.
    void EndOneOff();
};
