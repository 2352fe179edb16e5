#pragma once
// AddExtrusion: a conveyor node that gives every curve passing through it one fixed
// extrusion vector, the one stroke-font text is drawn with. It is a stack object of its
// caller (reference counting does nothing: use it as OdStaticRxObject<AddExtrusion>),
// never registered as a run-time class.
//
// While the vector is set the node is active: its sources send to its own geometry, which
// passes on the six curve primitives (polylines, circles, arcs and elliptic arcs) with the
// node's vector in place of theirs and drops every other primitive and notice. While it is
// null the sources send straight to the destination. The routing is chosen when a source
// or the destination is connected, so the vector is set first and then left alone.
//
// The vector is the caller's: it is not copied and must outlive the node's use.

#include "gi/conveyor/OdGiConveyorNodeImpl.h"

class OdGeVector3d;

class AddExtrusion : public OdGiConveyorNodeImpl<AddExtrusion, OdGiConveyorNode>, public OdGiEmptyGeometry {
public:
    AddExtrusion() = default;

    void setExtrusion(const OdGeVector3d* pExtrusion) { m_pExtrusion = pExtrusion; }
    const OdGeVector3d* extrusion() const { return m_pExtrusion; }
    bool isActive() const { return m_pExtrusion != nullptr; }

    using OdGiEmptyGeometry::circleProc;
    using OdGiEmptyGeometry::circularArcProc;
    using OdGiEmptyGeometry::rayProc;
    using OdGiEmptyGeometry::xlineProc;
    void polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                      const OdGeVector3d* pExtrusion, OdInt32 baseSubEntMarker) override;
    void circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                    const OdGeVector3d* pExtrusion) override;
    void circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                    const OdGeVector3d* pExtrusion) override;
    void circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                         OdInt32 arcType, const OdGeVector3d* pExtrusion) override;
    void circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                         const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                         const OdGeVector3d* pExtrusion) override;
    void ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides, OdInt32 arcType,
                      const OdGeVector3d* pExtrusion) override;

protected:
    OdGiConveyorGeometry& sourcesTarget() override
    {
        if (isActive())
            return *this;
        return *m_pDestGeometry;
    }

private:
    const OdGeVector3d* m_pExtrusion = nullptr;
};
