#include "document/Zoom.h"

#include "shapes/FixedGeometry.h"

#include <cmath>

double Pow2(int shift) {
    return std::ldexp(1.0, shift);
}

double RoundHalfUp(double x) {
    return std::floor(x + 0.5);
}

int16_t EncodeZoom(int shift, double factor) {
    if (factor == 0.0) return static_cast<int16_t>(shift);
    const int16_t d = static_cast<int16_t>(RoundHalfAway(std::log2(factor) * 1024.0));
    uint32_t code = ((static_cast<uint32_t>(static_cast<int32_t>(d)) << 5) & 0x7FFF) | ((d >> 10) & 0x1F);
    if (d < 0) code ^= 0xFFE0;
    return static_cast<int16_t>(static_cast<uint16_t>(code));
}

void DecodeZoom(int16_t code, int& shift, double& factor) {
    const uint32_t c = static_cast<uint16_t>(code);
    uint32_t fraction = (c >> 5) & 0x3FF;
    if (c & 0x8000) fraction = (fraction ^ 0x3FF) | 0x8000;
    const int16_t t = static_cast<int16_t>(static_cast<uint16_t>((c & 0x1F) * 1024 + fraction));
    const double z = std::exp2(t / 1024.0);
    uint16_t scaled = static_cast<uint16_t>(static_cast<uint32_t>(RoundHalfAway(z * 1024.0)));
    int bits = 0;
    while (scaled != 0) {
        ++bits;
        scaled >>= 1;
    }
    shift = bits - 11;
    factor = z == Pow2(shift) ? 0.0 : z;
}
