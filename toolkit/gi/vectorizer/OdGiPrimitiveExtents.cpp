/*
 * Computes the boxes of circles, circular arcs and elliptical arcs. Each public extents function
 * builds or receives a curve, takes the curve's own extents, adds the centre for an arc of type 1
 * and finally sweeps the box along the normal by the thickness. That order matters, since the
 * centre has to be swept along with the curve. Three points that give no circle skip all this and
 * return their plain box.
 */
#include "gi/vectorizer/OdGiPrimitiveExtents.h"

#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeEllipArc3d.h"
#include "ge/OdGeTol.h"

#include <cmath>
#include <numbers>

namespace {

// Arc type whose closed outline runs through the centre.
constexpr OdInt32 kArcThroughCenter = 1;

OdGeExtents3d arcBox(const OdGeCircArc3d& arc, bool withCenter, double thickness)
{
    OdGeExtents3d box;
    arc.getGeomExtents(box);
    if (withCenter)
        box.addPoint(arc.center());
    // The second normal() makes the vector of unit length, so thickness is a distance.
    odGiExtendByThickness(box, arc.normal().normal(), thickness);
    return box;
}

OdGeExtents3d pointsBox(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third)
{
    OdGeExtents3d box;
    box.addPoint(first);
    box.addPoint(second);
    box.addPoint(third);
    return box;
}

}  // namespace

void odGiExtendByThickness(OdGeExtents3d& box, const OdGeVector3d& direction, double thickness)
{
    // An empty box has no corners to sweep. A negative thickness passes the fabs test and sweeps
    // against the direction.
    if (std::fabs(thickness) > kOdGeDefaultTol && box.isValidExtents())
        box.expandBy(direction * thickness);
}

OdGeExtents3d odGiCircleExtents(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                                double thickness)
{
    OdGeCircArc3d arc;
    int status = 0;
    arc.set(first, second, third, status);
    if (status != 0)
        return pointsBox(first, second, third);
    // The arc set through three points ends at the third; the full turn makes it the whole circle.
    arc.setAngles(0.0, 2 * std::numbers::pi);
    return arcBox(arc, false, thickness);
}

OdGeExtents3d odGiCircleExtents(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                double thickness)
{
    return arcBox(OdGeCircArc3d(center, normal, radius), false, thickness);
}

OdGeExtents3d odGiArcExtents(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                             OdInt32 arcType, double thickness)
{
    OdGeCircArc3d arc;
    int status = 0;
    arc.set(start, point, end, status);
    if (status != 0)
        return pointsBox(start, point, end);
    return arcBox(arc, arcType == kArcThroughCenter, thickness);
}

OdGeExtents3d odGiArcExtents(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                             const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType, double thickness)
{
    // Clockwise about the normal is counter-clockwise about its opposite; the
    // thickness still runs along the normal given.
    const bool clockwise = sweepAngle < 0.0;
    const OdGeCircArc3d arc(center, clockwise ? -normal : normal, startVector, radius, 0.0, std::fabs(sweepAngle));
    // Zero thickness here, because arc may carry the flipped normal. With normal +Z, sweep -1.5
    // and thickness 3, the arc runs 1.5 about -Z, yet the box grows by 3 along +Z.
    OdGeExtents3d box = arcBox(arc, arcType == kArcThroughCenter, 0.0);
    odGiExtendByThickness(box, normal.normal(), thickness);
    return box;
}

OdGeExtents3d odGiEllipArcExtents(const OdGeEllipArc3d& arc, OdInt32 arcType, double thickness)
{
    OdGeExtents3d box;
    arc.getGeomExtents(box);
    if (arcType == kArcThroughCenter)
        box.addPoint(arc.center());
    odGiExtendByThickness(box, arc.normal().normal(), thickness);
    return box;
}
