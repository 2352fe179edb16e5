#pragma once
// OdGsViewportFlagArray: the flag words a cache node keeps per viewport, indexed by
// the viewport id (the view's local id in the node's model).
//
// Bits 0-30 of a word are the node's awareness flags for the viewport; bit 31 marks
// that the node's children are not up to date there. A viewport past the end has no
// word: it reads as 0xFFFFFFFF (aware of everything, children outdated), and the
// array grows only when a word is written, the new words 0xFFFFFFFF.

#include "runtime/OdArray.h"
#include "runtime/OdArrayAllocators.h"
#include "runtime/OdaCommon.h"

class OdGsViewportFlagArray {
public:
    static constexpr OdUInt32 kChildrenOutdated = 0x80000000;
    static constexpr OdUInt32 kNoWord = 0xFFFFFFFF;

    // The word without bit 31; kNoWord for a viewport past the end.
    OdUInt32 get(OdUInt32 viewportId) const
    {
        return viewportId < m_words.size() ? (m_words[viewportId] & ~kChildrenOutdated) : kNoWord;
    }
    // Clears (true) or sets (false) bit 31 of the viewport's word, growing the array
    // to reach it. OdError_InvalidIndex for 0xFFFFFFFF, whose count does not fit.
    void setChildrenUpToDate(bool bUpToDate, OdUInt32 viewportId);
    // Whether the viewport has a word with bit 31 clear.
    bool childrenUpToDate(OdUInt32 viewportId) const
    {
        return viewportId < m_words.size() && !(m_words[viewportId] & kChildrenOutdated);
    }
    // Replaces bits 0-30 of the viewport's word, growing the array as above; bit 31
    // stays as it was.
    void setAwareness(OdUInt32 viewportId, OdUInt32 flags);

    OdUInt32 size() const { return OdUInt32(m_words.size()); }
    // The whole word, bit 31 included; kNoWord past the end.
    OdUInt32 word(OdUInt32 viewportId) const { return viewportId < m_words.size() ? m_words[viewportId] : kNoWord; }

private:
    OdUInt32& wordAt(OdUInt32 viewportId);

    OdArray<OdUInt32, OdMemoryAllocator<OdUInt32>> m_words;
};
