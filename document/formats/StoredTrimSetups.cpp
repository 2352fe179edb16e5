/*
 * Converts a view's fillet and chamfer setup to its stored form and back. Storing does no range
 * check; taking back does them all, and fills the caller's optional only once every value has
 * passed.
 */
#include "document/formats/StoredTrimSetups.h"

#include "shapes/TrimContext.h"

namespace {

uint8_t StoredTrimMode(int32_t mode) {
    return static_cast<uint8_t>(2 - mode);
}

// A mode byte back, or -1 for a byte that gives no trim mode.
int32_t TrimModeOf(uint8_t stored) {
    // The byte widens without sign, so 255 gives -253 and is refused rather than read as -1.
    const int32_t mode = 2 - int32_t{stored};
    return mode >= CTrimContext::kAutomaticTrim && mode <= CTrimContext::kLeaveLine ? mode : -1;
}

// The arc flag counts too: radius 0 with the flag set is not an empty setup and goes on to be
// refused.
bool IsAllZero(const StoredTrimSetups& stored) {
    return stored.filletRadius == 0 && stored.filletMode == 0 && stored.filletShortArc == 0 &&
           stored.chamferDistance1 == 0 && stored.chamferDistance2 == 0 && stored.chamferMode == 0;
}

}  // namespace

StoredTrimSetups StoreTrimSetups(const TrimSetups& setups) {
    StoredTrimSetups stored;
    stored.filletRadius = setups.filletRadius;
    stored.filletMode = StoredTrimMode(setups.filletMode);
    stored.filletShortArc = setups.filletShortArc != 0 ? 1 : 0;
    stored.chamferDistance1 = setups.chamferDistance1;
    stored.chamferDistance2 = setups.chamferDistance2;
    stored.chamferMode = StoredTrimMode(setups.chamferMode);
    return stored;
}

bool TakeStoredTrimSetups(const StoredTrimSetups& stored, std::optional<TrimSetups>& out) {
    out.reset();
    // Must come before the range checks, which would refuse the radius of 0.
    if (IsAllZero(stored)) return true;
    TrimSetups setups;
    setups.filletRadius = stored.filletRadius;
    setups.filletMode = TrimModeOf(stored.filletMode);
    setups.filletShortArc = stored.filletShortArc != 0 ? 1 : 0;
    setups.chamferDistance1 = stored.chamferDistance1;
    setups.chamferDistance2 = stored.chamferDistance2;
    setups.chamferMode = TrimModeOf(stored.chamferMode);
    if (setups.filletMode < 0 || setups.chamferMode < 0) return false;
    if (setups.filletRadius <= 0 || setups.chamferDistance1 < 0 || setups.chamferDistance2 < 0) return false;
    out = setups;
    return true;
}
