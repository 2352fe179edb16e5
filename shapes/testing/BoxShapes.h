// Test shapes built as the tools and the readers build them. A box shape (rectangle, ellipse)
// takes the corners of the rectangle from a to b (left-top, right-bottom) as its vertices,
// turned by an angle about a; RandomGridShapes deals rectangles, ellipses and polygons on a
// coarse grid for the combining contexts, where shared vertices, collinear sides and touching
// corners are frequent.
#pragma once

#include "shapes/FixedGeometry.h"
#include "shapes/LongPoint.h"
#include "shapes/VxEllipse.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"

#include <memory>
#include <random>
#include <vector>

// The shape on the box from a to b, unturned; its angle is left as it is.
template <typename Shape>
std::unique_ptr<Shape> FramedBoxShape(std::unique_ptr<Shape> shape, LongPoint a, LongPoint b) {
    const LongRect frame = LongRect::FromPoints(a, b);
    for (int i = 0; i < 4; ++i) shape->SetVertex(i, frame.GetCorner(i));
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    return shape;
}

// The shape on the box from a to b turned by angle about a, with that angle.
template <typename Shape>
std::unique_ptr<Shape> TurnedBoxShape(std::unique_ptr<Shape> shape, LongPoint a, LongPoint b, int32_t angle) {
    const LongRect frame = LongRect::FromPoints(a, b);
    for (int i = 0; i < 4; ++i) shape->SetVertex(i, RotatePoint(frame.GetCorner(i), angle, a));
    shape->SetAngle(angle);
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    return shape;
}

// Grid points 5 units apart from 0 to 60; each shape is a rectangle or an ellipse (one in six
// each) or a closed polygon of 3 to 6 corners. The same seed deals the same shapes.
class RandomGridShapes {
public:
    explicit RandomGridShapes(std::mt19937::result_type seed) : m_random(seed) {}

    std::unique_ptr<CVxShape> Next() {
        const LongPoint a = GridPoint();
        const LongPoint b = GridPoint();
        switch (m_kind(m_random)) {
        case 0: return FramedBoxShape(std::make_unique<CVxRectangle>(0), a, b);
        case 1: return FramedBoxShape(std::make_unique<CVxEllipse>(0), a, b);
        default: {
            std::vector<LongPoint> points(static_cast<size_t>(m_corners(m_random)));
            for (LongPoint& p : points) p = GridPoint();
            auto shape = std::make_unique<CVxPolygonShape>(CVxPolygonShape::kPolygon, static_cast<int>(points.size()),
                                                           true);
            for (size_t i = 0; i < points.size(); ++i) shape->SetVertex(static_cast<int>(i), points[i]);
            shape->UpdateExtent();
            shape->SetDatumIndex(CVxShape::kDatumDefault);
            return shape;
        }
        }
    }

private:
    // The coordinates are drawn as arguments of one call, as the tests first drew them, so that a
    // seed deals the shapes it always dealt.
    LongPoint GridPoint() { return Whole(m_coordinate(m_random) * 5, m_coordinate(m_random) * 5); }
    static LongPoint Whole(int x, int y) { return {x * 0x10000, y * 0x10000}; }

    std::mt19937 m_random;
    std::uniform_int_distribution<int> m_coordinate{0, 12};
    std::uniform_int_distribution<int> m_corners{3, 6};
    std::uniform_int_distribution<int> m_kind{0, 5};
};
