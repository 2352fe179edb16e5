#ifndef ODGE_H
#define ODGE_H

// Enumerations shared by the whole geometry library.
namespace OdGe {

// The type id every implementation class reports through `type`; geEntityTypeName maps an id
// to its name. The values are fixed: they are compared and stored as plain integers.
enum EntityId {
    kEntity2d, kEntity3d, kPointEnt2d, kPointEnt3d, kPosition2d, kPosition3d, kPointOnCurve2d,
    kPointOnCurve3d, kPointOnSurface, kBoundedPlane, kCircArc2d, kCircArc3d, kConic2d, kConic3d,
    kCurve2d, kCurve3d, kEllipArc2d, kEllipArc3d, kLine2d, kLine3d, kLinearEnt2d, kLinearEnt3d,
    kLineSeg2d, kLineSeg3d, kPlanarEnt, kPlane, kRay2d, kRay3d, kSurface, kSphere, kCylinder,
    kTorus, kCone, kSplineEnt2d, kPolyline2d, kAugPolyline2d, kNurbCurve2d, kDSpline2d,
    kCubicSplineCurve2d, kSplineEnt3d, kPolyline3d, kAugPolyline3d, kNurbCurve3d, kDSpline3d,
    kCubicSplineCurve3d, kTrimmedCrv2d, kCompositeCrv2d, kCompositeCrv3d, kExternalSurface,
    kNurbSurface, kTrimmedSurface, kOffsetSurface, kEnvelope2d, kCurveBoundedSurface,
    kExternalCurve3d, kExternalCurve2d, kSurfaceCurve2dTo3d, kSurfaceCurve3dTo2d,
    kExternalBoundedSurface, kCurveCurveInt2d, kCurveCurveInt3d, kBoundBlock2d, kBoundBlock3d,
    kOffsetCurve2d, kOffsetCurve3d, kPolynomCurve3d, kBezierCurve3d, kObject, kFitData3d, kHatch,
    kTrimmedCurve2d, kTrimmedCurve3d, kCurveSampleData, kEllipCone, kEllipCylinder,
    kIntervalBoundBlock, kClipBoundary2d, kExternalObject, kCurveSurfaceInt, kSurfaceSurfaceInt,
    kHelix, kSpunSurface
};

// Status written by the tests that report which argument was degenerate instead of calling
// the error handler.
enum ErrorCondition {
    kOk = 0,
    k0This = 1,   // this vector has zero length
    k0Arg1 = 2    // the first argument has zero length
};

// Result of the extents intersection tests.
enum ExtentsIntersection {
    kIntersectNot = 0,       // the written common part is empty
    kIntersectSep = 1,       // disjoint
    kIntersectOpIn = 2,      // the other extents lie inside these
    kIntersectOpOut = 3,     // these extents lie inside the other
    kIntersectCross = 4      // the extents intersect (a common part was written)
};

}  // namespace OdGe

#endif
