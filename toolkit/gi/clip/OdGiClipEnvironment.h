#pragma once
// OdGiClip::Environment: the prism of the prism intersector: a closed boundary in
// the xy plane (none, a rectangle given by two opposite corners, or a polygon of
// three or more points), an optional lower and upper z limit (absent limits are
// held as the most negative and the largest finite double) and tolerances
// relative to their size. It cuts polylines, single points and infinite lines and
// reports what survives to a reactor; it draws nothing itself except through the
// infinite-line drawing. Crossings of the boundary found by a search are kept
// sorted in crossings() (scratch state: one search at a time).
//
// A line whose xy direction is zero keeps one xy position: it lies wholly inside
// or wholly outside the boundary, so only the z limits cut it.

#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeTol.h"
#include "ge/OdGeVector2d.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdArray.h"

#include <vector>

class OdGiConveyorGeometry;

namespace OdGiClip {

class Reactor;

// Receives each crossing found by a search.
class Intersections {
public:
    virtual ~Intersections() = default;
    // ringNode: the index in the clockwise ring of the node the crossing was found at.
    virtual void addIntersection(double lineParam, double boundaryParam, int ringNode) = 0;
};

class Environment : public Intersections {
public:
    static constexpr double kNoLowerLimit = -1.7976931348623157e308;
    static constexpr double kNoUpperLimit = 1.7976931348623157e308;

    Environment() = default;
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // A boundary of exactly one point throws OdError eInvalidInput and changes nothing.
    void setup(const OdArray<OdGePoint2d>& points, double lower, double upper, double tolerance);
    // Copies the points, then as above with the global equal-vector tolerance.
    void setup(OdUInt32 count, const OdGePoint2d* points, double lower, double upper, double tolerance);

    void addIntersection(double lineParam, double boundaryParam, int ringNode) override;

    // 0 something was cut away and something kept, 1 the polyline survives whole,
    // 2 nothing survives.
    int clipPolyline(OdInt32 count, const OdGePoint3d* points, Reactor& reactor);
    // Cuts [t0, t1] of base + t direction by the z limits; false when nothing remains.
    bool clipSegmentZ(const OdGePoint3d& base, const OdGeVector3d& direction, double& t0, double& t1) const;
    // -1 nothing remains, -2 what remains needs no splitting by the boundary, else the
    // number of boundary crossings below t1 (in crossings()).
    int clipLine(const OdGePoint3d& base, const OdGeVector3d& direction, double& t0, double& t1);
    bool containsPoint(const OdGePoint3d& point);
    void crossingSearch(const OdGePoint3d& base, const OdGeVector3d& dir, double tMin, double tMax);
    // Draws the part of the infinite line (t0 the most negative double) or ray (t0 0)
    // from base along direction that lies in the prism into the destination;
    // pieceBuffer is the owner's work list.
    void drawInfiniteLine(OdGiConveyorGeometry& destination, OdArray<OdGePoint3d>& pieceBuffer,
                          const OdGePoint3d& base, const OdGeVector3d& direction, double t0);

    const OdArray<OdGePoint2d>& boundary() const { return m_boundary; }
    const std::vector<OdGePoint2d>& ringCW() const { return m_ringCW; }
    const std::vector<OdGePoint2d>& ringCCW() const { return m_ringCCW; }
    const OdGePoint2d& extMin() const { return m_extMin; }
    const OdGePoint2d& extMax() const { return m_extMax; }
    const OdGeVector2d& extSize() const { return m_extSize; }
    double lowerZ() const { return m_lowerZ; }
    double upperZ() const { return m_upperZ; }
    double relTol() const { return m_relTol; }
    double xyTol() const { return m_xyTol; }
    double zTol() const { return m_zTol; }
    const OdArray<double>& crossings() const { return m_crossings; }

private:
    bool hasLower() const { return m_lowerZ != kNoLowerLimit; }
    bool hasUpper() const { return m_upperZ != kNoUpperLimit; }
    bool isRectangle() const { return m_ringCW.size() == 4 && m_boundary.size() == 2; }
    // Cuts [t0, t1] by x >= extMin.x, x <= extMax.x, y >= extMin.y, y <= extMax.y.
    bool clipToRectangle(const OdGePoint3d& base, const OdGeVector3d& direction, double& t0, double& t1) const;
    // The crossings of the polygon by the segment's line below t1 and the state at
    // t0; a line without xy direction gets the state of its base point and none.
    bool polygonStateAt(const OdGePoint3d& base, const OdGeVector3d& direction, double t0, double t1,
                        OdUInt32& firstCrossing);

    OdArray<OdGePoint2d> m_boundary;
    OdGePoint2d m_rectCorners[2];
    double m_lowerZ = kNoLowerLimit;
    double m_upperZ = kNoUpperLimit;
    OdGePoint2d m_extMin;
    OdGePoint2d m_extMax;
    OdGeVector2d m_extSize{1.0, 1.0};
    double m_relTol = kOdGeDefaultTol;
    double m_xyTol = kOdGeDefaultTol;
    double m_zTol = 0.0;
    std::vector<OdGePoint2d> m_ringCW;
    std::vector<OdGePoint2d> m_ringCCW;
    OdArray<double> m_crossings;
};

} // namespace OdGiClip
