/*
 * Hands out a recorded symbol's box, written to the caller even when it is invalid.
 */
#include "gi/linetype/OdGiDgSymDrawable.h"

#include "ge/OdGeExtents3d.h"

OdResult OdGiDgSymDrawable::getGeomExtents(OdGeExtents3d& extents) const
{
    extents.set(extentsMin, extentsMax);
    // The initial corners, 1e20 and -1e20, fail; a flat box passes.
    const bool valid =
        extentsMax.x >= extentsMin.x && extentsMax.y >= extentsMin.y && extentsMax.z >= extentsMin.z;
    return valid ? eOk : eNotApplicable;
}
