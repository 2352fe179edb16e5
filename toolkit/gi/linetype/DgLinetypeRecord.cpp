/*
 * Replaces linetype records as a whole and decodes an entity's line-style modifiers into small
 * mode numbers. Assignment and reset both finish through the noexcept move, so a record is either
 * the old one or the complete new one. refresh() copies the traits' block by value, then splits
 * its flag word into width, fit and segment modes.
 */
#include "gi/linetype/DgLinetypeRecord.h"

#include "gi/vectorizer/OdGiSubEntityTraitsData.h"
#include "runtime/OdGiDrawableTraits.h"

#include <utility>

DgLinetypeRecord& DgLinetypeRecord::operator=(const DgLinetypeRecord& other)
{
    if (this != &other) {
        // Only this copy can throw, and *this is still untouched then.
        DgLinetypeRecord copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void DgLinetypeRecord::reset()
{
    *this = DgLinetypeRecord();
}

DgLinetypeModifiers::DgLinetypeModifiers(const OdGiLineStyleModifiersData& data)
    : flags(data.flags),
      dashScale(data.values[0]),
      gapScale(data.values[1]),
      startWidth(data.values[2]),
      endWidth(data.values[3]),
      shift(data.values[4])
{
}

void DgModifierState::reset()
{
    modifiers = DgLinetypeModifiers();
    widthMode = 0;
    fitKindOverride = 0;
    segmentMode = 0;
}

void DgModifierState::refresh(const OdGiSubEntityTraits* pTraits)
{
    const OdGiLineStyleModifiersData* pData = pTraits ? pTraits->lineStyleModifiers() : nullptr;
    if (pData && pData->flags != 0) {
        modifierState |= kLoaded | kActive;
        modifiers = DgLinetypeModifiers(*pData);
        const OdUInt32 width = pData->flags & DgLinetypeModifiers::kWidthMask;
        // Both mask bits count: 0x4 gives 1, 0xc gives 2, and 0x8 alone falls to 0.
        widthMode = width == DgLinetypeModifiers::kConstantWidth ? 1
                    : width == DgLinetypeModifiers::kTaperedWidth ? 2
                                                                  : 0;
        const OdUInt32 fit = pData->flags & DgLinetypeModifiers::kFitMask;
        fitKindOverride = fit == 0x10 ? 1 : fit == 0x30 ? 2 : fit == 0x50 ? 3 : 0;
        const OdUInt32 segment = pData->flags & DgLinetypeModifiers::kSegmentMask;
        segmentMode = segment == 0x100 ? 1 : segment == 0x200 ? 2 : 0;
        return;
    }
    if (modifierState & kLoaded) {
        // reset() leaves the state bits alone, so they are cleared here.
        modifierState &= OdUInt16(~(kLoaded | kActive));
        reset();
    }
}
