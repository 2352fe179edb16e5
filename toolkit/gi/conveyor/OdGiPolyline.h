#pragma once
// OdGiPolyline: a lightweight polyline, read through plineProc without copying its
// points (run-time class "OdGiPolyline", abstract). Its 2D forms lie in the
// polyline's plane, at its elevation along the plane normal.

#include "runtime/OdRxObject.h"

class OdGeCircArc2d;
class OdGeCircArc3d;
class OdGeLineSeg2d;
class OdGePoint2d;
class OdGeVector3d;

class OdGiPolyline : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiPolyline)

    // Kinds of segment: a line, an arc, or one that counts as its start point only
    // (other kinds are skipped by readers).
    enum SegType { kLine = 0, kArc = 1, kCoincident = 2 };

    virtual OdUInt32 vertexCount() const = 0;
    virtual bool isClosed() const = 0;
    virtual OdGeVector3d planeNormal() const = 0;
    virtual double thickness() const = 0;
    virtual double constantWidth() const = 0;
    virtual bool hasWidths() const = 0;
    virtual double elevation() const = 0;
    virtual SegType segmentKind(OdUInt32 index) const = 0;
    virtual void lineSegment2dAt(OdUInt32 index, OdGeLineSeg2d& line) const = 0;
    virtual void arcSegment2dAt(OdUInt32 index, OdGeCircArc2d& arc) const = 0;
    virtual void arcSegment3dAt(OdUInt32 index, OdGeCircArc3d& arc) const = 0;
    virtual void point2dAt(OdUInt32 index, OdGePoint2d& point) const = 0;
    virtual void widthsAt(OdUInt32 index, double& startWidth, double& endWidth) const = 0;

    // Registers the class under OdRxObject (313 when registered already); unregisters
    // it (255 when not registered).
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdGiPolyline> OdGiPolylinePtr;
