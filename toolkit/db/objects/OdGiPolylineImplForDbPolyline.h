#pragma once
// OdGiPolylineImplForDbPolyline: a lightweight polyline entity seen as the graphics
// interface's polyline, so that it can be drawn (OdDbPolyline::worldDraw). It refers
// to the entity, which must stay open for read while it is used. A segment of bulge 0
// is a line, any other an arc; a segment whose two vertices coincide counts as its
// start point only. A segment or vertex past the end throws OdError_InvalidIndex.

#include "gi/conveyor/OdGiPolyline.h"

class OdDbPolyline;

class OdGiPolylineImplForDbPolyline : public OdGiPolyline {
public:
    explicit OdGiPolylineImplForDbPolyline(const OdDbPolyline& polyline) : m_polyline(polyline) {}

    OdUInt32 vertexCount() const override;
    bool closed() const override;
    OdGeVector3d planeNormal() const override;
    double thickness() const override;
    double constantWidth() const override;
    // True when some vertex has widths of its own.
    bool hasWidth() const override;
    bool continuousPattern() const override;
    double elevation() const override;
    SegType segmentType(OdUInt32 index) const override;
    void lineSegment3d(OdUInt32 index, OdGeLineSeg3d& line) const override;
    void lineSegment2d(OdUInt32 index, OdGeLineSeg2d& line) const override;
    void arcSegment3d(OdUInt32 index, OdGeCircArc3d& arc) const override;
    void arcSegment2d(OdUInt32 index, OdGeCircArc2d& arc) const override;
    void vertex2d(OdUInt32 index, OdGePoint2d& point) const override;
    double segmentBulge(OdUInt32 index) const override;
    void segmentWidths(OdUInt32 index, double& startWidth, double& endWidth) const override;
    void sourceId(OdDbStub*& id) const override;

private:
    OdUInt32 segmentCount() const;
    // Throws OdError_InvalidIndex for a segment that does not exist.
    void checkSegment(OdUInt32 index) const;
    OdGePoint2d startOf(OdUInt32 index) const;
    OdGePoint2d endOf(OdUInt32 index) const;
    // A vertex of the plane brought into the world at the elevation.
    OdGePoint3d placed(const OdGePoint2d& point) const;

    const OdDbPolyline& m_polyline;
};
