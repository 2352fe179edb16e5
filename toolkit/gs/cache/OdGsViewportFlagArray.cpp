/*
 * Keeps one flag word per viewport; both setters reach it through wordAt, which grows the array on
 * demand.
 */
#include "gs/cache/OdGsViewportFlagArray.h"

#include "runtime/OdError.h"

OdUInt32& OdGsViewportFlagArray::wordAt(OdUInt32 viewportId)
{
    // Adding 1 to this id would wrap to a size of 0.
    if (viewportId == 0xFFFFFFFF)
        throw OdError(eInvalidIndex);
    if (viewportId >= m_words.size())
        m_words.resize(viewportId + 1, kNoWord);
    return m_words[viewportId];
}

void OdGsViewportFlagArray::setChildrenUpToDate(bool bUpToDate, OdUInt32 viewportId)
{
    OdUInt32& w = wordAt(viewportId);
    w = bUpToDate ? (w & ~kChildrenOutdated) : (w | kChildrenOutdated);
}

void OdGsViewportFlagArray::setAwareness(OdUInt32 viewportId, OdUInt32 flags)
{
    OdUInt32& w = wordAt(viewportId);
    // Setting 0x3 on a new word gives 0x80000003.
    w = (w & kChildrenOutdated) | (flags & ~kChildrenOutdated);
}
