#pragma once
// OdGeProjectedHitPairs: the outputs of an arc's intersection with a line seen along a direction
// (a count and two pairs of points, one on the arc and one on the line). Made, it sets the count
// to 0 and every point to the origin; each hit offered fills the next pair, and counts when both
// of its points lie on their curves, else that pair goes back to the origin. Refers to the
// caller's outputs; owns nothing.

#include "ge/OdGePoint3d.h"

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
