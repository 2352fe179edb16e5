#pragma once
// OdGiPolyline: a lightweight polyline, read through plineProc without copying its
// points (run-time class "OdGiPolyline", abstract). Its 2D forms lie in the
// polyline's plane, at its elevation along the plane normal.

#include "runtime/OdRxObject.h"

class OdDbStub;
class OdGeCircArc2d;
class OdGeCircArc3d;
class OdGeLineSeg2d;
class OdGeLineSeg3d;
class OdGePoint2d;
class OdGeVector3d;

class OdGiPolyline : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiPolyline)

    // Kinds of segment: a line, an arc, or one that counts as its start point only
    // (two kinds of it); readers skip any other kind.
    enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

    virtual OdUInt32 vertexCount() const = 0;
    virtual bool closed() const = 0;
    virtual OdGeVector3d planeNormal() const = 0;
    virtual double thickness() const = 0;
    virtual double constantWidth() const = 0;
    virtual bool hasWidth() const = 0;
    // True when a linetype pattern runs on across the vertices instead of
    // starting again at each.
    virtual bool continuousPattern() const = 0;
    virtual double elevation() const = 0;
    virtual SegType segmentType(OdUInt32 index) const = 0;
    virtual void lineSegment3d(OdUInt32 index, OdGeLineSeg3d& line) const = 0;
    virtual void lineSegment2d(OdUInt32 index, OdGeLineSeg2d& line) const = 0;
    virtual void arcSegment3d(OdUInt32 index, OdGeCircArc3d& arc) const = 0;
    virtual void arcSegment2d(OdUInt32 index, OdGeCircArc2d& arc) const = 0;
    virtual void vertex2d(OdUInt32 index, OdGePoint2d& point) const = 0;
    virtual double segmentBulge(OdUInt32 index) const = 0;
    virtual void segmentWidths(OdUInt32 index, double& startWidth, double& endWidth) const = 0;
    // The object the polyline belongs to; null when none.
    virtual void sourceId(OdDbStub*& id) const = 0;

    // Registers the class under OdRxObject (313 when registered already); unregisters
    // it (255 when not registered).
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdGiPolyline> OdGiPolylinePtr;
