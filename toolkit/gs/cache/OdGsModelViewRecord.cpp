/*
 * Decides whether geometry cached for one view can be drawn in another, by comparing two view
 * records under a bit mask. isCompatible tests the masked properties in turn and stops at the
 * first mismatch, with the helpers comparing vectors and layer lists for it. The answer depends on
 * which record is asked, because the deviation test is one-sided.
 */
#include "gs/cache/OdGsModelViewRecord.h"

#include "ge/OdGeContext.h"
#include "ge/OdGeTol.h"

#include <cmath>

namespace {

// Compares component by component without normalizing, so parallel vectors of different length do
// not match. A NaN component fails its <= test and gives false.
bool vectorsMatch(const OdGeVector3d& a, const OdGeVector3d& b)
{
    const double tol = OdGeContext::gTol.equalVector();
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

// Compares the stored pointers position by position, so the same layers in another order count as
// different.
bool sameLayers(const OdGsModelViewRecord::LayerArray& a, const OdGsModelViewRecord::LayerArray& b)
{
    if (a.size() != b.size())
        return false;
    for (OdUInt32 i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

}  // namespace

bool OdGsModelViewRecord::isCompatible(const OdGsModelViewRecord& other, OdUInt32 mask,
                                       bool bCompareFrozenLayers) const
{
    // Mask 0 with the flag set must not leave here, since the layer lists still have to be
    // compared at the end.
    if (mask == 0 && !bCompareFrozenLayers)
        return true;
    if ((mask & kIds) && (ids[0] != other.ids[0] || ids[1] != other.ids[1]))
        return false;
    if ((mask & kRegenKind) && regenKind != other.regenKind)
        return false;
    if ((mask & kRenderMode) && renderMode != other.renderMode)
        return false;
    if ((mask & kMatrix) && !matrix.isEqualTo(other.matrix))
        return false;
    if ((mask & kEyeLocation) && !eyeLocation.isEqualTo(other.eyeLocation))
        return false;
    if ((mask & kEyeTarget) && !eyeTarget.isEqualTo(other.eyeTarget))
        return false;
    if ((mask & kUpVector) && !vectorsMatch(upVector, other.upVector))
        return false;
    if ((mask & kEyeDirection) && !vectorsMatch(eyeDirection, other.eyeDirection))
        return false;
    if ((mask & kViewCorners) &&
        (!viewCorners[0].isEqualTo(other.viewCorners[0]) || !viewCorners[1].isEqualTo(other.viewCorners[1])))
        return false;
    // Geometry made finer than this view needs still serves it; only coarser does not.
    if ((mask & kDeviation) && other.deviation - deviation > kOdGeDefaultTol)
        return false;
    // Exact: a NaN never matches.
    if ((mask & kClipDistances) && !(frontClip == other.frontClip && backClip == other.backClip))
        return false;
    // Written as a negated <= so that a NaN on either side counts as a mismatch; a plain > would
    // let it through.
    if ((mask & kValueE) && !(std::fabs(valueE - other.valueE) <= kOdGeDefaultTol))
        return false;
    if ((mask & kWordF) && wordF != other.wordF)
        return false;
    if ((mask & kWordG) && wordG != other.wordG)
        return false;
    if ((mask & kWordH) && wordH != other.wordH)
        return false;
    if (bCompareFrozenLayers)
        return (mask & kFrozenLayers) == 0 && sameLayers(frozenLayers, other.frozenLayers);
    return true;
}
