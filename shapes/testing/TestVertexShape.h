// A shape that is nothing but its vertices, for exercising the base class's algorithms: a
// polyline, or a closed outline or a shape with a centre when the test says so.
#pragma once

#include "shapes/ShapePoints.h"
#include "shapes/VxShape.h"

#include <vector>

class CTestVertexShape : public CVxShape {
    DECLARE_SERIAL(CTestVertexShape)

public:
    CTestVertexShape() = default;
    explicit CTestVertexShape(std::vector<LongPoint> points, bool closed = false, bool centre = false);

    void Serialize(CArchive& ar) override;
    BOOL IsClosed() const override { return m_closed; }
    BOOL HasCenter() const override { return m_centre; }
    void GetCenter(LongPoint& out) const override;
    int GetVertexCount() const override { return static_cast<int>(m_points.size()); }
    void GetVertex(LongPoint& out, int index) const override;
    void SetVertex(int index, const LongPoint& point) override;
    // Hit at a vertex: device pixels are whole drawing units here, the mapper is not consulted.
    BOOL HitOutline(const POINT& pt, const CMapper& mapper) override;

    ShapePoints m_points;
    bool m_closed = false;
    bool m_centre = false;
};

// An attached text that is shown and remembers its owner.
class CTestAttachedText : public CTestVertexShape {
    DECLARE_SERIAL(CTestAttachedText)

public:
    CTestAttachedText() = default;
    explicit CTestAttachedText(std::vector<LongPoint> points) : CTestVertexShape(std::move(points)) {}
    BOOL IsTextShown() const override { return m_shown; }
    void SetTextOwner(CVxShape* owner) override { m_owner = owner; }

    bool m_shown = true;
    CVxShape* m_owner = nullptr;
};

// A vertex shape whose handles can be dragged: its track context holds a copy of the vertices,
// Track moves the dragged one (or, for the whole shape, offsets them all), EndTrack applies the
// copy. Counts the calls the drag makes.
class CTestTrackedShape : public CTestVertexShape {
    DECLARE_SERIAL(CTestTrackedShape)

public:
    CTestTrackedShape() = default;
    explicit CTestTrackedShape(std::vector<LongPoint> points) : CTestVertexShape(std::move(points)) {}

    CTrackContext* CreateTrackContext(int handle, void* parameter, const CMapper& mapper) override;
    void Track(int x, int y, CTrackContext& context) override;
    void ShowTrackSize(CTrackContext& context) override;
    void DrawTrack(CDrawingContext& dc, CTrackContext& context) override;
    void EndTrack(CTrackContext& context) override;

    bool m_refuseDrag = false;
    int tracks = 0;
    int drawTracks = 0;
    int sizesShown = 0;
    int endTracks = 0;
    // Thrown from Track when set (the drag must clean up after it).
    bool m_throwOnTrack = false;
};
