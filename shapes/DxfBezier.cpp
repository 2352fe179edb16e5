/*
 * Samples a cubic Bezier curve with 16.16 control points at 32 equal steps of its parameter. One
 * function writes the samples as polyline vertices up to and including the end; the other collects
 * them without the end, so that joined curves do not repeat the shared point. Both add weighted
 * offsets to the start.
 */
#include "shapes/DxfBezier.h"

#include <cmath>

void DxfWriteBezier(const DxfOutput& out, const LongPoint points[4], int dash) {
    constexpr int kSteps = 32;
    const LongPoint& start = points[0];
    DxfWriteVertex(out, DxfRelative(start, out.page), dash);
    // Integer division drops the fraction towards zero: -1.5 units becomes -1.
    const int64_t sx = start.x / 0x10000;
    const int64_t sy = start.y / 0x10000;
    int64_t ox[3];
    int64_t oy[3];
    for (int i = 0; i < 3; ++i) {
        ox[i] = (static_cast<int64_t>(points[i + 1].x) - start.x) / 0x10000;
        oy[i] = (static_cast<int64_t>(points[i + 1].y) - start.y) / 0x10000;
    }
    for (int64_t k = 1; k < kSteps; ++k) {
        const int64_t u = kSteps - k;
        const int64_t w1 = 3 * u * u * k;
        const int64_t w2 = 3 * u * k * k;
        const int64_t w3 = k * k * k;
        // The four weights add up to 32 cubed, or 1 << 15, hence the shift; the start needs no
        // term because the offsets are measured from it. At k = 16 the weights are 12288, 12288
        // and 4096, so offsets 0, 100 and 100 give 50.
        const int64_t x = sx + ((w1 * ox[0] + w2 * ox[1] + w3 * ox[2]) >> 15);
        const int64_t y = sy + ((w1 * oy[0] + w2 * oy[1] + w3 * oy[2]) >> 15);
        const LongPoint p{static_cast<int32_t>(x * 0x10000), static_cast<int32_t>(y * 0x10000)};
        DxfWriteVertex(out, DxfRelative(p, out.page), dash);
    }
    DxfWriteVertex(out, DxfRelative(points[3], out.page), dash);
}

void FlattenBezier32(const LongPoint points[4], std::vector<LongPoint>& out) {
    constexpr int kSteps = 32;
    const LongPoint& start = points[0];
    out.push_back(start);
    // The whole part of the start, rounded down so that negative coordinates keep their place.
    const int64_t sx = static_cast<int64_t>(std::floor(start.x / 65536.0));
    const int64_t sy = static_cast<int64_t>(std::floor(start.y / 65536.0));
    double dx[3];
    double dy[3];
    for (int i = 0; i < 3; ++i) {
        dx[i] = (static_cast<double>(points[i + 1].x) - start.x) / 65536.0;
        dy[i] = (static_cast<double>(points[i + 1].y) - start.y) / 65536.0;
    }
    for (int k = 1; k < kSteps; ++k) {
        const int m = kSteps - k;
        const double w1 = 3.0 * m * m * k;
        const double w2 = 3.0 * m * k * k;
        const double w3 = static_cast<double>(k) * k * k;
        // The offsets keep their fractions until the sum is complete. Truncation then goes towards
        // zero, where the shift in DxfWriteBezier rounds down: -1.5 gives -1 here and -2 there.
        const auto x = sx + static_cast<int64_t>(std::trunc((w1 * dx[0] + w2 * dx[1] + w3 * dx[2]) / 32768.0));
        const auto y = sy + static_cast<int64_t>(std::trunc((w1 * dy[0] + w2 * dy[1] + w3 * dy[2]) / 32768.0));
        out.push_back({static_cast<int32_t>(x * 0x10000), static_cast<int32_t>(y * 0x10000)});
    }
}
