#pragma once
// The receivers of what the clip environment keeps of a polyline (OdGiClip::Reactor)
// and the three kinds used: PolylineClipReactor gathers the surviving points into
// pieces and draws each as a polyline whose selection marker is the base marker
// plus the number of the segment the piece starts on (a negative base marker stays
// as it is); PolylineClipReactorMoveZ does the same at one fixed height;
// EmptyClipReactor draws nothing. The point array, destination, normal and
// extrusion are the owner's and must outlive the reactor.

#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "runtime/OdArray.h"

class OdGeVector3d;
class OdGiConveyorGeometry;

namespace OdGiClip {

class Reactor {
public:
    virtual ~Reactor() = default;
    // addPoint with z 0 and index -1.
    void addPoint2d(const OdGePoint2d& point) { addPoint(OdGePoint3d(point.x, point.y, 0.0), -1); }
    // One surviving point of input segment index.
    virtual void addPoint(const OdGePoint3d& point, int index) = 0;
    // The current piece is complete.
    virtual void endPiece() = 0;
    // Kept for layout; ignored by every reactor and never called by the environment.
    virtual void ignoredNotice(int) {}
    // A surviving isolated point.
    virtual void addSinglePoint(const OdGePoint3d& point, int index) = 0;
};

class BaseClipReactor : public Reactor {};

class PolylineClipReactor : public BaseClipReactor {
public:
    PolylineClipReactor(OdGiConveyorGeometry& destination, OdArray<OdGePoint3d>& points,
                        const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion, OdInt32 baseMarker)
        : m_destination(destination), m_points(points), m_pNormal(pNormal), m_pExtrusion(pExtrusion),
          m_baseMarker(baseMarker)
    {
    }

    void addPoint(const OdGePoint3d& point, int index) override;
    void endPiece() override;
    void addSinglePoint(const OdGePoint3d& point, int index) override;

private:
    OdGiConveyorGeometry& m_destination;
    OdArray<OdGePoint3d>& m_points;
    const OdGeVector3d* m_pNormal;
    const OdGeVector3d* m_pExtrusion;
    OdInt32 m_firstIndex = -1;
    OdInt32 m_baseMarker;
};

class PolylineClipReactorMoveZ : public PolylineClipReactor {
public:
    PolylineClipReactorMoveZ(OdGiConveyorGeometry& destination, OdArray<OdGePoint3d>& points,
                             const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion, OdInt32 baseMarker,
                             double height)
        : PolylineClipReactor(destination, points, pNormal, pExtrusion, baseMarker), m_height(height)
    {
    }

    void addPoint(const OdGePoint3d& point, int index) override
    {
        PolylineClipReactor::addPoint(OdGePoint3d(point.x, point.y, m_height), index);
    }

private:
    double m_height;
};

class EmptyClipReactor : public Reactor {
public:
    void addPoint(const OdGePoint3d&, int) override {}
    void endPiece() override {}
    void addSinglePoint(const OdGePoint3d& point, int index) override
    {
        addPoint(point, index);
        endPiece();
    }
};

} // namespace OdGiClip
