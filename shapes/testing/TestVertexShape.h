// A shape that is nothing but its vertices, for exercising the base class's algorithms: a
// polyline, or a closed outline or a shape with a centre when the test says so.
#pragma once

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

    std::vector<LongPoint> m_points;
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
