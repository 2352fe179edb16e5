#pragma once
// OdGiConveyorWorldGeometry: a world geometry whose primitives go on, as they are,
// into a conveyor geometry; the graphics context draws text and shapes through it
// into a node (the geometry simplifier draws its text this way), and a context
// that builds a conveyor of its own takes destination() as that conveyor's end.
// It keeps no model transforms, clip boundaries or nested drawables: asking for
// one throws OdError eNotImplementedYet. Not owned by what draws into it; use it
// as OdStaticRxObject<OdGiConveyorWorldGeometry>.

#include "runtime/OdGiGeometry.h"

class OdGiConveyorGeometry;

class OdGiConveyorWorldGeometry : public OdGiWorldGeometry {
public:
    explicit OdGiConveyorWorldGeometry(OdGiConveyorGeometry& destination) : m_destination(destination) {}

    OdGiConveyorGeometry& destination() const { return m_destination; }

    void pushModelTransform(const OdGeMatrix3d& xfm) override;
    void pushModelTransform(const OdGeVector3d& normal) override;
    void popModelTransform() override;
    void circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third) override;
    void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override;
    void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                     OdInt32 arcType) override;
    void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                     const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType) override;
    void polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* pNormal,
                  OdInt32 baseMarker) override;
    void polygon(OdInt32 count, const OdGePoint3d* points) override;
    void mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* pEdgeData,
              const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData) override;
    void shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
               const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
               const OdGiVertexData* pVertexData) override;
    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
              const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pStyle) override;
    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
              double height, double widthFactor, double obliquingAngle, const OdString& msg) override;
    void xline(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void ray(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdInt32 arcType) override;
    void draw(const OdGiDrawable* pDrawable) override;
    void pushClipBoundary(OdGiClipBoundaryData* pBoundary) override;
    void popClipBoundary() override;
    void setExtents(const OdGePoint3d* newExtents) override;

private:
    OdGiConveyorGeometry& m_destination;
};
