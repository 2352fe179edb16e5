#include "view/AlignmentSettings.h"

AlignmentSettings& AlignmentSettings::Current() {
    static AlignmentSettings settings;
    return settings;
}

void AlignmentSettings::BeginOneOff(int32_t oneOffMode, int32_t oneOffFlags) {
    // A one-off started over another keeps the settings from before the first.
    if (!oneOff) {
        savedMode = mode;
        savedFlags = flags;
        savedValue = value;
    }
    oneOff = true;
    mode = oneOffMode;
    flags = oneOffFlags;
    value = oneOffFlags;
}

void AlignmentSettings::EndOneOff() {
    if (!oneOff) return;
    mode = savedMode;
    flags = savedFlags;
    value = savedValue;
    oneOff = false;
}
