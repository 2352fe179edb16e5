// Seeded layers of random polylines for the application's benchmarks.
#pragma once

#include "document/Layer.h"
#include "shapes/testing/TestVertexShape.h"

#include <cstdint>

// A polyline of 2 to 4 vertices that strokes itself with its pen.
class CBenchPolyline : public CTestVertexShape {
    DECLARE_SERIAL(CBenchPolyline)

public:
    CBenchPolyline() = default;
    using CTestVertexShape::CTestVertexShape;
    void Draw(CDrawingContext& dc) override;
};

// The repaint benchmarks' surface, in pixels (one point each at zoom 1).
constexpr int kRepaintWidth = 1600;
constexpr int kRepaintHeight = 1200;

// Pen mixes of the repaint benchmarks; the round one is the 3-point pen with round ends.
enum class PenMix { kSolid, kThreePoint, kThreePointRound, kDashed, kMixed };

// Fills the layer with count shapes inside width x height points (one point is one pixel at
// zoom 1); each shape lies within 20 points of its first vertex.
void FillLayer(CLayer& layer, int count, PenMix mix, int width, int height, uint32_t seed);
