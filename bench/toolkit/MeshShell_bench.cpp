// Times the geometry simplifier on meshes and shells: a 300 x 300 mesh faced and wired in
// render modes 0 and 3, and the wires of a closed shell of 20,000 triangles whose edges are all
// possible silhouettes, once drawn plainly and once with the silhouette pass (render mode 2).

#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/simplifier/OdGiGeometrySimplifier.h"
#include "gi/testing/TestDrawContext.h"
#include "gi/testing/TestGiContext.h"
#include "gi/testing/TestViewport.h"
#include "runtime/OdRxObjectImpl.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Counts what comes out at the end.
class CountingSink : public OdGiGeometrySimplifier {
public:
    // The totals grow over all iterations and are not reset, which is why the benchmarks divide
    // them by the iteration count.
    void polylineOut(OdInt32 n, const OdGePoint3d*) override { points += n; }
    // The comparison adds 1 for a triangle whose first index is not negative and 0 otherwise.
    void triangleOut(const OdInt32* vertices, const OdGeVector3d*) override { triangles += vertices[0] >= 0; }
    long points = 0;
    long triangles = 0;
};

// Holds the objects a draw context needs and links them by address, so a Scene must stay where it
// was built and not be copied. The context is declared last and is therefore destroyed first,
// before the objects it points to.
struct Scene {
    Scene()
    {
        context.traits().setContext(&giContext);
        context.pView = &view;
        context.pViewport = &viewport;
        viewport.direction = OdGeVector3d(0.3, 0.2, 1.0);
    }
    OdStaticRxObject<TestGiContext> giContext;
    OdStaticRxObject<TestGsView> view;
    OdStaticRxObject<TestViewport> viewport;
    TestDrawContext context;
};

// Points are stored row by row, with point (r, c) at index r * columns + c, the order in which
// meshProc is given them; heights stay within -1 to 1.
std::vector<OdGePoint3d> wavyGrid(int rows, int columns)
{
    std::vector<OdGePoint3d> points;
    points.reserve(std::size_t(rows) * std::size_t(columns));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            points.emplace_back(c, r, std::sin(c * 0.1) * std::cos(r * 0.1));
    return points;
}

// mode: the render mode; fillType 1 fills in mode 0; drawFlags 0x10 adds the wires in mode 3.
void mesh300(benchmark::State& state, OdInt32 mode, OdInt32 fillType, OdUInt32 drawFlags)
{
    Scene scene;
    scene.view.renderMode = mode;
    scene.context.traits().setFillType(fillType);
    scene.context.traits().setDrawFlags(drawFlags);
    CountingSink sink;
    sink.setDrawContext(&scene.context);
    const std::vector<OdGePoint3d> points = wavyGrid(300, 300);
    for (auto _ : state) {
        // 300 x 300 points make 299 x 299 = 89,401 cells, so 178,802 triangles if each cell is cut
        // in two.
        sink.meshProc(300, 300, points.data(), nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(sink.points);
    }
    state.counters["triangles"] = double(sink.triangles) / double(state.iterations());
    state.counters["points"] = double(sink.points) / double(state.iterations());
}

void BM_Mesh300_Mode0_Faced(benchmark::State& state) { mesh300(state, 0, 1, 0); }
void BM_Mesh300_Mode0_Wired(benchmark::State& state) { mesh300(state, 0, 2, 0); }
void BM_Mesh300_Mode3_Faced(benchmark::State& state) { mesh300(state, 3, 2, 0); }
// Differs from the run above only in flag 0x10, so the gap between their times is the cost of the
// added wires.
void BM_Mesh300_Mode3_FacedAndWired(benchmark::State& state) { mesh300(state, 3, 2, 0x10); }
BENCHMARK(BM_Mesh300_Mode0_Faced)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mesh300_Mode0_Wired)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mesh300_Mode3_Faced)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mesh300_Mode3_FacedAndWired)->Unit(benchmark::kMillisecond);

// A torus of 100 x 100 quads, each cut into two triangles: 20,000 faces, every edge shared.
struct Torus {
    // Point (i, j) lies at index i * 100 + j, with i going round the axis and j round the tube;
    // point (0, 0) is (13, 0, 0). The angles stop one step short of a full turn, so no point is
    // stored twice at the seam.
    Torus()
    {
        const int n = 100;
        const double pi = std::acos(-1.0);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                const double u = 2 * pi * i / n, v = 2 * pi * j / n;
                points.emplace_back((10 + 3 * std::cos(v)) * std::cos(u), (10 + 3 * std::cos(v)) * std::sin(u),
                                    3 * std::sin(v));
            }
        }
        // Wraps both indices so that the last row and column join the first: at(100, 5) gives 0 *
        // 100 + 5 = 5. Without this the surface would not be closed.
        auto at = [n](int i, int j) { return ((i + n) % n) * n + (j + n) % n; };
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                // Each face is its vertex count followed by its indices. The two triangles run
                // along their common diagonal in opposite directions, so their windings agree.
                faces.insert(faces.end(), {3, at(i, j), at(i + 1, j), at(i + 1, j + 1)});
                faces.insert(faces.end(), {3, at(i, j), at(i + 1, j + 1), at(i, j + 1)});
            }
        }
        // One entry for each edge of each face: 20,000 x 3 = 60,000, with every shared edge
        // counted from both its faces.
        visibility.assign(60000, 2);
        // Points into this object's own vector, so the vector must not be resized after this, and
        // a copy of the Torus would still point at the first one's data.
        edges.visibility = visibility.data();
    }
    std::vector<OdGePoint3d> points;
    std::vector<OdInt32> faces;
    std::vector<OdUInt8> visibility;
    OdGiEdgeData edges;
};

void torusWires(benchmark::State& state, bool bSilhouettes)
{
    Scene scene;
    scene.view.renderMode = 2;
    scene.giContext.bSilhouettes = bSilhouettes;
    CountingSink sink;
    sink.setDrawContext(&scene.context);
    const Torus torus;
    // The face list holds only indices, so the points must be set before the wires are generated.
    sink.setVertexData(OdInt32(torus.points.size()), torus.points.data());
    for (auto _ : state) {
        // The size passed is the length of the list, 20,000 x 4 = 80,000 integers, not the number
        // of faces.
        sink.generateShellWires(OdInt32(torus.faces.size()), torus.faces.data(), &torus.edges, nullptr);
        benchmark::DoNotOptimize(sink.points);
    }
    state.counters["points"] = double(sink.points) / double(state.iterations());
}

void BM_ClosedShell20k_Wires(benchmark::State& state) { torusWires(state, false); }
void BM_ClosedShell20k_WiresWithSilhouettes(benchmark::State& state) { torusWires(state, true); }
BENCHMARK(BM_ClosedShell20k_Wires)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosedShell20k_WiresWithSilhouettes)->Unit(benchmark::kMillisecond);

}  // namespace
