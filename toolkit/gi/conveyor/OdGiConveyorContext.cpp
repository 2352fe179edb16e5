/*
 * Supplies fallback answers a derived context may keep; visibility reads the resolved traits, so a
 * derived effectiveTraits also decides what counts as hidden.
 */
#include "gi/conveyor/OdGiConveyorContext.h"

#include "gi/vectorizer/OdGiSubEntityTraitsData.h"

bool OdGiConveyorContext::effectivelyVisible() const
{
    return (effectiveTraits().flags & (OdGiSubEntityTraitsData::kHidden | OdGiSubEntityTraitsData::kHiddenSecond)) ==
           0;
}

void OdGiConveyorContext::onTextProcessing(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&) {}

OdUInt32 OdGiConveyorContext::drawContextFlags() const
{
    return 0;
}
