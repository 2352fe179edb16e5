/*
 * Turns a geometry entity type id into its enumerator's name by a bounds-checked lookup in a
 * constant table. The position in the table is the id, so a name added for a new id must stand at
 * the same place as in the enumeration.
 */
#include "ge/OdGeEntityTypeName.h"

#include "ge/OdGe.h"

namespace {

// Indexed by OdGe::EntityId.
const char* const kEntityTypeNames[] = {
    "kEntity2d", "kEntity3d", "kPointEnt2d", "kPointEnt3d", "kPosition2d", "kPosition3d", "kPointOnCurve2d",
    "kPointOnCurve3d", "kPointOnSurface", "kBoundedPlane", "kCircArc2d", "kCircArc3d", "kConic2d",
    "kConic3d", "kCurve2d", "kCurve3d", "kEllipArc2d", "kEllipArc3d", "kLine2d", "kLine3d", "kLinearEnt2d",
    "kLinearEnt3d", "kLineSeg2d", "kLineSeg3d", "kPlanarEnt", "kPlane", "kRay2d", "kRay3d", "kSurface",
    "kSphere", "kCylinder", "kTorus", "kCone", "kSplineEnt2d", "kPolyline2d", "kAugPolyline2d",
    "kNurbCurve2d", "kDSpline2d", "kCubicSplineCurve2d", "kSplineEnt3d", "kPolyline3d", "kAugPolyline3d",
    "kNurbCurve3d", "kDSpline3d", "kCubicSplineCurve3d", "kTrimmedCrv2d", "kCompositeCrv2d",
    "kCompositeCrv3d", "kExternalSurface", "kNurbSurface", "kTrimmedSurface", "kOffsetSurface",
    "kEnvelope2d", "kCurveBoundedSurface", "kExternalCurve3d", "kExternalCurve2d", "kSurfaceCurve2dTo3d",
    "kSurfaceCurve3dTo2d", "kExternalBoundedSurface", "kCurveCurveInt2d", "kCurveCurveInt3d",
    "kBoundBlock2d", "kBoundBlock3d", "kOffsetCurve2d", "kOffsetCurve3d", "kPolynomCurve3d",
    "kBezierCurve3d", "kObject", "kFitData3d", "kHatch", "kTrimmedCurve2d", "kTrimmedCurve3d",
    "kCurveSampleData", "kEllipCone", "kEllipCylinder", "kIntervalBoundBlock", "kClipBoundary2d",
    "kExternalObject", "kCurveSurfaceInt", "kSurfaceSurfaceInt", "kHelix", "kSpunSurface"
};

// Computed from the table itself, so the range check below follows whenever a name is added.
const int kEntityTypeCount = int(sizeof(kEntityTypeNames) / sizeof(kEntityTypeNames[0]));
// Stops the build when the table and the enumeration differ in length. Two names swapped would
// still pass, so order has to be checked by eye.
static_assert(kEntityTypeCount == OdGe::kSpunSurface + 1, "one name per entity type id");

}  // namespace

OdString geEntityTypeName(int typeId)
{
    if (typeId < 0 || typeId >= kEntityTypeCount)
        return OdString("???");
    return OdString(kEntityTypeNames[typeId]);
}
