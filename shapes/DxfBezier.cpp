#include "shapes/DxfBezier.h"

void DxfWriteBezier(const DxfOutput& out, const LongPoint points[4], int dash) {
    constexpr int kSteps = 32;
    const LongPoint& start = points[0];
    DxfWriteVertex(out, DxfRelative(start, out.page), dash);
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
        const int64_t x = sx + ((w1 * ox[0] + w2 * ox[1] + w3 * ox[2]) >> 15);
        const int64_t y = sy + ((w1 * oy[0] + w2 * oy[1] + w3 * oy[2]) >> 15);
        const LongPoint p{static_cast<int32_t>(x * 0x10000), static_cast<int32_t>(y * 0x10000)};
        DxfWriteVertex(out, DxfRelative(p, out.page), dash);
    }
    DxfWriteVertex(out, DxfRelative(points[3], out.page), dash);
}
