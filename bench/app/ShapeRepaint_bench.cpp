// Full repaints of a 1920 x 1080 drawing through CLayer::Draw into a DIB section: 100,000 seeded
// random lines, and 100,000 mixed lines, rectangles (some turned, some filled) and polygons
// (straight and smoothed, open and closed). The time per iteration is the time of one repaint.

#include "document/Layer.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"

#include "platform/testing/DibSurface.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// Shapes lie within this many points of their first point.
constexpr int kSpread = 20;

// Every shape draws on one generator, so adding, removing or reordering a draw changes the shapes
// that follow.
class ShapeMaker {
public:
    explicit ShapeMaker(uint32_t seed) : m_rng(seed) {}

    CVxShape* Line() { return Finish(new CVxLineShape(Near(Start()), Near(m_start), 0)); }

    CVxShape* Rectangle() {
        auto* rect = new CVxRectangle(static_cast<int32_t>(m_rng() % 2));
        const LongPoint a = Start();
        const LongRect frame = LongRect::FromPoints(a, Near(a));
        // About one rectangle in four gets a whole-degree angle in 16.16 fixed point: 90 becomes
        // 90 << 16, or 0x5A0000.
        const int32_t angle = m_rng() % 4 == 0 ? static_cast<int32_t>(m_rng() % 360) << 16 : 0;
        // The corners are turned about a here, after Near's clamping, so a turned rectangle can
        // reach past the drawing's edge.
        for (int i = 0; i < 4; ++i) rect->SetVertex(i, RotatePoint(frame.GetCorner(i), angle, a));
        rect->SetAngle(angle);
        if (m_rng() % 2 == 0) rect->SetFill(FillModel(kKindColor, Colour(), 255));
        return Finish(rect);
    }

    CVxShape* Polygon() {
        // Gives 3 to 6 vertices, each placed around a; a itself need not be one of them, and two
        // may coincide.
        const int n = 3 + static_cast<int>(m_rng() % 4);
        const int32_t kind = static_cast<int32_t>(m_rng() % 4);
        auto* polygon = new CVxPolygonShape(kind, n, m_rng() % 2 == 0);
        const LongPoint a = Start();
        for (int i = 0; i < n; ++i) polygon->SetVertex(i, Near(a));
        return Finish(polygon);
    }

private:
    LongPoint Start() {
        m_start = {static_cast<int32_t>(m_rng() % kWidth) << 16, static_cast<int32_t>(m_rng() % kHeight) << 16};
        return m_start;
    }
    LongPoint Near(const LongPoint& p) {
        // Gives -20 to 20. The cast comes before the subtraction because the generator's result is
        // unsigned and would wrap below zero.
        auto offset = [&] { return static_cast<int32_t>(m_rng() % (2 * kSpread + 1)) - kSpread; };
        // Works in whole points and clamps to the drawing: 5 with an offset of -20 gives -15,
        // which becomes 0.
        const int x = std::clamp((p.x >> 16) + offset(), 0, kWidth - 1);
        const int y = std::clamp((p.y >> 16) + offset(), 0, kHeight - 1);
        return {x << 16, y << 16};
    }
    intptr_t Colour() { return static_cast<intptr_t>(RGB(m_rng() % 256, m_rng() % 256, m_rng() % 256)); }
    // Runs last in each maker, once the vertices are set, because the extent is worked out from
    // the finished shape.
    CVxShape* Finish(CVxShape* shape) {
        PenModel pen;
        pen.value = Colour();
        shape->SetPen(pen);
        shape->UpdateExtent();
        shape->SetDatumIndex(CVxShape::kDatumDefault);
        return shape;
    }

    std::mt19937 m_rng;
    LongPoint m_start;
};

// The layer must already hold range(0) shapes. Surface and mapper are made once outside the timed
// loop, while the drawing context is made anew and timed with each repaint.
void Repaint(benchmark::State& state, const CLayer& layer) {
    DibSurface surface(kWidth, kHeight);
    CMapper mapper;
    for (auto _ : state) {
        CDrawingContext dc(&surface.Dc(), &mapper);
        // GDI may batch calls, so the flush after the draw keeps their cost inside the iteration
        // that made them.
        benchmark::DoNotOptimize(layer.Draw(dc, false, false, nullptr));
        ::GdiFlush();
    }
    // Counts shapes, not repaints: one iteration at 100,000 adds 100,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void lines(benchmark::State& state) {
    CLayer layer;
    ShapeMaker maker(20261212);
    for (int i = 0; i < state.range(0); ++i) layer.AddShape(maker.Line());
    Repaint(state, layer);
}

void mixedShapes(benchmark::State& state) {
    CLayer layer;
    ShapeMaker maker(20261213);
    for (int i = 0; i < state.range(0); ++i) {
        // Kinds take turns, so 100,000 shapes are 33,334 lines, 33,333 rectangles and 33,333
        // polygons.
        const int k = i % 3;
        layer.AddShape(k == 0 ? maker.Line() : k == 1 ? maker.Rectangle() : maker.Polygon());
    }
    Repaint(state, layer);
}

}  // namespace

// Wall-clock time also counts drawing work done or waited for outside the benchmark thread, which
// its CPU time would leave out.
BENCHMARK(lines)->Name("repaint/lines")->Arg(100000)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(mixedShapes)->Name("repaint/linesRectanglesPolygons")->Arg(100000)->Unit(benchmark::kSecond)->UseRealTime();
