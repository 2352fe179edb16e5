#pragma once
// OdGeProjectedHitPairs: the outputs of an arc's intersection with a line seen along a direction
// (a count and two pairs of points, one on the arc and one on the line). Made, it sets the count
// to 0 and every point to the origin; each hit offered fills the next pair, and counts when both
// of its points lie on their curves, else that pair goes back to the origin. Refers to the
// caller's outputs; owns nothing.

#include "ge/OdGePoint3d.h"

#include <functional>

class OdGeCurve3dImpl;
class OdGeEllipArc3dImpl;
class OdGeLinearEnt3dImpl;
class OdGeMatrix3d;
class OdGePlaneImpl;
class OdGeTol;
class OdGeVector3d;

class OdGeProjectedHitPairs {
public:
    OdGeProjectedHitPairs(int& numInt, OdGePoint3d& onArc1, OdGePoint3d& onArc2, OdGePoint3d& onLine1,
                          OdGePoint3d& onLine2)
        : m_numInt(numInt), m_onArc1(onArc1), m_onArc2(onArc2), m_onLine1(onLine1), m_onLine2(onLine2)
    {
        m_numInt = 0;
        m_onArc1 = m_onArc2 = m_onLine1 = m_onLine2 = OdGePoint3d::kOrigin;
    }

    void offer(const OdGePoint3d& onArc, const OdGePoint3d& onLine, bool bothOn)
    {
        OdGePoint3d& arcOut = m_numInt == 0 ? m_onArc1 : m_onArc2;
        OdGePoint3d& lineOut = m_numInt == 0 ? m_onLine1 : m_onLine2;
        if (bothOn) {
            arcOut = onArc;
            lineOut = onLine;
            ++m_numInt;
        } else {
            arcOut = OdGePoint3d::kOrigin;
            lineOut = OdGePoint3d::kOrigin;
        }
    }
    bool any() const { return m_numInt > 0; }

private:
    int& m_numInt;
    OdGePoint3d& m_onArc1;
    OdGePoint3d& m_onArc2;
    OdGePoint3d& m_onLine1;
    OdGePoint3d& m_onLine2;
};

// Offers to kept the hits of line with a planar arc as both are seen along projDir. fullInView
// is the arc's whole ellipse (or circle) in the view coordinates of toView; each crossing of the
// two outlines in the view plane is carried back along projDir onto arcPlane, put on the arc by
// onArc, and offered with its point on the line; a hit counts when arc.isOn and line.isOn both
// hold. False when the arc is seen edge-on, else whether any hit counted.
bool odgeOfferProjectedLineHits(OdGeProjectedHitPairs& kept, const OdGeCurve3dImpl& arc,
                                const OdGeEllipArc3dImpl& fullInView, const OdGePlaneImpl& arcPlane,
                                const OdGeLinearEnt3dImpl& line, const OdGeMatrix3d& toView,
                                const OdGeVector3d& projDir, const OdGeTol& tol,
                                const std::function<OdGePoint3d(const OdGePoint3d&)>& onArc);
