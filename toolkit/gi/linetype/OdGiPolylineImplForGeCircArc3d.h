#pragma once
// OdGiPolylineImplForGeCircArc3d: one circular arc shown as a lightweight
// polyline of one arc segment, for wide arc dashes of equal start and end width.
// It reports that common width as its constant width.

#include "ge/OdGeCircArc3d.h"
#include "gi/conveyor/OdGiPolyline.h"

class OdGiPolylineImplForGeCircArc3d : public OdGiPolyline {
public:
    // The arc restricted to [fromParam, toParam].
    OdGiPolylineImplForGeCircArc3d(const OdGeCircArc3d& arc, double fromParam, double toParam, double width);

    OdUInt32 vertexCount() const override { return 2; }
    bool closed() const override { return false; }
    OdGeVector3d planeNormal() const override { return m_arc.normal(); }
    double thickness() const override { return 0.0; }
    double constantWidth() const override { return m_width; }
    bool hasWidth() const override { return false; }
    bool continuousPattern() const override { return false; }
    double elevation() const override { return 0.0; }
    SegType segmentType(OdUInt32) const override { return kArc; }
    void lineSegment3d(OdUInt32, OdGeLineSeg3d&) const override {}
    void lineSegment2d(OdUInt32, OdGeLineSeg2d&) const override {}
    void arcSegment3d(OdUInt32, OdGeCircArc3d& arc) const override { arc = m_arc; }
    void arcSegment2d(OdUInt32, OdGeCircArc2d&) const override {}
    void vertex2d(OdUInt32, OdGePoint2d& point) const override;
    double segmentBulge(OdUInt32) const override { return 0.0; }
    void segmentWidths(OdUInt32, double&, double&) const override {}
    void sourceId(OdDbStub*& id) const override { id = nullptr; }

    const OdGeCircArc3d& arc() const { return m_arc; }

private:
    OdGeCircArc3d m_arc;
    double m_fromParam;
    double m_toParam;
    double m_width;
};
