/*
 * Converts zooms between the shift and factor pair and the 16-bit file code, and applies them to
 * lengths and page sizes. A factor of 0.0 marks a pure power of two, and the encoder, the decoder
 * and the scaling functions rely on that mark. The page sizes in pixels go through the same
 * integer scaling as single lengths.
 */
#include "document/Zoom.h"

#include "shapes/FixedGeometry.h"

#include <algorithm>
#include <cmath>

double Pow2(int shift) {
    return std::ldexp(1.0, shift);
}

double ZoomScale(const ZoomState& zoom) {
    return zoom.m_zoomFactor != 0.0 ? zoom.m_zoomFactor : Pow2(zoom.m_zoomShift);
}

double RoundHalfUp(double x) {
    return std::floor(x + 0.5);
}

int16_t EncodeZoom(int shift, double factor) {
    if (factor == 0.0) return static_cast<int16_t>(shift);
    const int16_t d = static_cast<int16_t>(RoundHalfAway(std::log2(factor) * 1024.0));
    // The masked shift leaves bit 15 clear. For factor 3, d is 1623 (0x657): the fraction part
    // gives 0x4AE0 and the integer part 1, together 0x4AE1.
    uint32_t code = ((static_cast<uint32_t>(static_cast<int32_t>(d)) << 5) & 0x7FFF) | ((d >> 10) & 0x1F);
    // For a negative d this flips the fraction and sets bit 15, so a code for a factor below one
    // is negative like that of a negative shift.
    if (d < 0) code ^= 0xFFE0;
    return static_cast<int16_t>(static_cast<uint16_t>(code));
}

void DecodeZoom(int16_t code, int& shift, double& factor) {
    const uint32_t c = static_cast<uint16_t>(code);
    uint32_t fraction = (c >> 5) & 0x3FF;
    // Undoes the flip, and puts the sign back where the 16-bit sum below needs it.
    if (c & 0x8000) fraction = (fraction ^ 0x3FF) | 0x8000;
    const int16_t t = static_cast<int16_t>(static_cast<uint16_t>((c & 0x1F) * 1024 + fraction));
    const double z = std::exp2(t / 1024.0);
    uint16_t scaled = static_cast<uint16_t>(static_cast<uint32_t>(RoundHalfAway(z * 1024.0)));
    int bits = 0;
    while (scaled != 0) {
        ++bits;
        scaled >>= 1;
    }
    // 1.0 scales to 1024, which has 11 bits, so the bit count less 11 is the floor of log2: 3.0
    // gives 3072, 12 bits, shift 1.
    shift = bits - 11;
    factor = z == Pow2(shift) ? 0.0 : z;
}

int32_t ShiftLeft(int64_t v, int n) { return static_cast<int32_t>(static_cast<uint64_t>(v) << n); }

int32_t RoundToPoints(int32_t v) {
    return v >= 0 ? static_cast<int32_t>((int64_t{v} + 0x7FFF) >> 16)
                  : static_cast<int32_t>((int64_t{v} - 0x7FFF) >> 16);
}

int ApplyZoom(const ZoomState& zoom, int v) {
    if (zoom.m_zoomFactor != 0.0) return TruncateToInt32(v * zoom.m_zoomFactor);
    if (zoom.m_zoomShift > 0) return ShiftLeft(v, zoom.m_zoomShift);
    // The right shift drops the remainder: 13 at shift -2 gives 3.
    if (zoom.m_zoomShift < 0) return v >> -zoom.m_zoomShift;
    return v;
}

float ScaleByZoomShift(const ZoomState& zoom, float v) { return v * static_cast<float>(Pow2(zoom.m_zoomShift)); }

CSize GetPageSizePixels(const ZoomState& zoom, const PageSetup& page) {
    return CSize(ApplyZoom(zoom, page.m_pageSize.cx), ApplyZoom(zoom, page.m_pageSize.cy));
}

CSize GetDrawingSizePixels(const ZoomState& zoom, const PageSetup& page) {
    // The product is formed and capped in 64 bits, so the later narrowing to int cannot lose
    // anything.
    const int64_t w =
        std::min<int64_t>(int64_t{page.m_pageCount.cx} * page.m_pageSize.cx, PageSetup::kMaxDisplayPoints);
    const int64_t h =
        std::min<int64_t>(int64_t{page.m_pageCount.cy} * page.m_pageSize.cy, PageSetup::kMaxDisplayPoints);
    return CSize(ApplyZoom(zoom, static_cast<int>(w)), ApplyZoom(zoom, static_cast<int>(h)));
}
