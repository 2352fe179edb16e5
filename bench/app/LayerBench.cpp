/*
 * Fills a layer with repeatable random polylines, each of which draws itself by giving the drawing
 * context its pen and then its vertices. One seeded generator supplies corners, colours and pen
 * choices in turn, so adding or moving a draw changes every shape after it.
 */
#include "LayerBench.h"

#include "shapes/DrawingContext.h"

#include <algorithm>
#include <random>
#include <vector>

IMPLEMENT_SERIAL(CBenchPolyline, CTestVertexShape, 1)

void CBenchPolyline::Draw(CDrawingContext& dc) {
    dc.SetPen(m_pen);
    dc.DrawPolyline(m_points.data(), static_cast<int>(m_points.size()), m_closed);
}

namespace {
// Vertices lie within this many points of a shape's first one: small parts of a drawing seen whole.
constexpr int kSpread = 20;
}  // namespace

// Both width and height must be above 0, since random numbers are reduced modulo them.
void FillLayer(CLayer& layer, int count, PenMix mix, int width, int height, uint32_t seed) {
    std::mt19937 rng(seed);
    auto coordinate = [&](int limit) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(limit)); };
    for (int i = 0; i < count; ++i) {
        const int n = 2 + static_cast<int>(rng() % 3);
        const int x0 = coordinate(width);
        const int y0 = coordinate(height);
        std::vector<LongPoint> points;
        for (int k = 0; k < n; ++k) {
            // The offset runs from -20 to 20 around x0, which is not itself a vertex. With x0 = 5,
            // an offset of -20 gives -15, clamped to 0.
            const int x = std::min(width - 1, std::max(0, x0 + coordinate(2 * kSpread + 1) - kSpread));
            const int y = std::min(height - 1, std::max(0, y0 + coordinate(2 * kSpread + 1) - kSpread));
            points.push_back({x << 16, y << 16});
        }
        auto* shape = new CBenchPolyline(points, n == 4 && rng() % 2 == 0);
        PenModel pen;
        pen.value = static_cast<intptr_t>(RGB(rng() % 256, rng() % 256, rng() % 256));
        PenMix kind = mix;
        if (mix == PenMix::kMixed) {
            // This extra draw makes later shapes differ from those of a solid layer with the same
            // seed.
            const uint32_t r = rng() % 10;
            kind = r < 8 ? PenMix::kSolid : r == 8 ? PenMix::kThreePoint : PenMix::kDashed;
        }
        if (kind == PenMix::kThreePoint || kind == PenMix::kThreePointRound) pen.width = 3;
        if (kind == PenMix::kThreePointRound) pen.SetRoundPen();
        if (kind == PenMix::kDashed) pen.style = static_cast<uint8_t>(pen.style | (1 + rng() % 4));
        shape->SetPen(pen);
        layer.AddShape(shape);
    }
}
