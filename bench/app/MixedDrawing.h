// Seeded drawings of mixed shapes for the application's benchmarks: lines, rectangles, ellipses,
// circles, arcs, polygons, curves and texts in turn, as the writer stores them.
#pragma once

#include <cstdint>
#include <random>

class CLayer;
class CVxShape;

// One drawing unit per point.
constexpr int32_t kBenchPoint = 0x10000;

// The i-th shape of a mixed drawing: kind i % 8, its corner anywhere in [0, span] points on
// both axes, 2 to 20 points wide and high.
CVxShape* MixedShape(int i, std::mt19937& random, int32_t spanPoints);

// Adds count mixed shapes to the layer, each at its head (the writer's order puts the first
// made last).
void FillMixedLayer(CLayer& layer, int count, int32_t spanPoints, uint32_t seed);
