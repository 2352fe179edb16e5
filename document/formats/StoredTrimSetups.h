// The first view's fillet and chamfer setup as both drawing files' headers store it: each mode as
// 2 minus the mode, the arc choice as a flag byte, lengths 16.16. One rule takes it back for every
// reader, so that what one file form opens every form saves and opens again.
#pragma once

#include "document/DrawingViewState.h"

#include <cstdint>
#include <optional>

struct StoredTrimSetups {
    int32_t filletRadius = 0;
    uint8_t filletMode = 0;  // 2 minus the mode
    uint8_t filletShortArc = 0;
    int32_t chamferDistance1 = 0;
    int32_t chamferDistance2 = 0;
    uint8_t chamferMode = 0;  // 2 minus the mode
};

// A view's setup as stored; the arc choice is stored as 1 or 0.
StoredTrimSetups StoreTrimSetups(const TrimSetups& setups);

// The stored setup back. False for one no view takes: a mode byte other than 0 to 2, a fillet
// radius of 0 or less (the Fillet Setup dialog takes none), a negative chamfer distance. A setup
// stored all zero is that of a file written without a view: out is left empty, and the views keep
// their own.
bool TakeStoredTrimSetups(const StoredTrimSetups& stored, std::optional<TrimSetups>& out);
