/*
 * Turns drawing values into device values and back in three ways that differ mainly in how they
 * round. CMapper works on the integer bits, CDocMapper hands each conversion to its document and
 * falls back to CMapper's version when it has none, and CFactorMapper computes in double and
 * saturates through Truncate. A pen code first becomes a 16.16 width, is then zoomed where the
 * mapper calls for it, and last loses its fraction to give pixels. CDocMapper reads the
 * zoomLineWeights preference at each call, so a change takes effect at once.
 */
#include "shapes/Mapper.h"

#include "shapes/DrawingPreferences.h"
#include "shapes/PenModel.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CMapper, CObject)
IMPLEMENT_DYNAMIC(CDocMapper, CMapper)

namespace {

// (int) of a double: truncation toward zero, saturated so that no value is undefined.
int32_t Truncate(double v) {
    // A NaN fails both range comparisons below and would reach the cast, which is undefined for
    // it.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Nearest whole unit of a 16.16 value; an exact half goes toward zero, symmetrically in sign.
int RoundFixed(int32_t v) {
    // Widened to 64 bits because INT32_MIN has no positive counterpart in 32. Adding 0x7FFF, one
    // less than a half, sends exact halves down: 0x18000 becomes 0x1FFFF and gives 1, while
    // 0x18001 becomes 0x20000 and gives 2.
    const int64_t magnitude = v < 0 ? -static_cast<int64_t>(v) : v;
    const int64_t whole = (magnitude + 0x7FFF) >> 16;
    return static_cast<int>(v < 0 ? -whole : whole);
}

// Shifts as unsigned so that large values wrap instead of being undefined. Only the low 16 bits of
// v survive: 32768 comes out as INT32_MIN.
int32_t ShiftUp(int v) {
    return static_cast<int32_t>(static_cast<uint32_t>(v) << 16);
}

}  // namespace

// The half takes the sign of x, which makes the rounding symmetric; UnitsToFixed adds a positive
// half whatever the sign. For -1.5 this gives -98304 and UnitsToFixed -98303.
int32_t DoubleToFixed(double x) {
    return x >= 0 ? Truncate(x * 65536.0 + 0.5) : Truncate(x * 65536.0 - 0.5);
}

// Identity mapping.

int32_t* CMapper::ZoomFixed(int32_t* out, int32_t v) const {
    *out = v;
    return out;
}

int CMapper::ApplyZoom(int v) const {
    return v;
}

RECT* CMapper::DocToDeviceRect(RECT* out, const LongRect& r) const {
    *out = {RoundFixed(r.left), RoundFixed(r.top), RoundFixed(r.right), RoundFixed(r.bottom)};
    return out;
}

POINT* CMapper::DocToDevicePoint(POINT* out, const LongPoint& p) const {
    *out = {RoundFixed(p.x), RoundFixed(p.y)};
    return out;
}

int CMapper::DocToDeviceLength(const int32_t* v) const {
    return RoundFixed(*v);
}

LongRect* CMapper::DeviceToDocRect(LongRect* out, const RECT& r) const {
    *out = LongRect(ShiftUp(r.left), ShiftUp(r.top), ShiftUp(r.right), ShiftUp(r.bottom));
    return out;
}

LongPoint* CMapper::DeviceToDocPoint(LongPoint* out, const POINT& p) const {
    *out = LongPoint(ShiftUp(p.x), ShiftUp(p.y));
    return out;
}

int32_t* CMapper::DeviceToDocLength(int32_t* out, int v) const {
    *out = ShiftUp(v);
    return out;
}

int32_t* CMapper::UnitsToFixed(int32_t* out, double x) const {
    *out = Truncate(x * 65536.0 + 0.5);
    return out;
}

// Both calls are virtual, so CFactorMapper gets scaled pens by overriding ZoomFixed alone: code 2
// at factor 4 goes from 0x20000 to 0x80000, which is 8 pixels.
short CMapper::PenPixelWidth(uint8_t code) const {
    int32_t width = 0;
    int32_t zoomed = 0;
    PenWidth(&width, code);
    ZoomFixed(&zoomed, width);
    const short pixels = static_cast<short>(zoomed >> 16);
    // The fraction has been dropped, so 0xC000 arrives here as 0 and would leave the line without
    // any width.
    return pixels == 0 ? 1 : pixels;
}

int32_t* CMapper::PenWidth(int32_t* out, uint8_t code) const {
    switch (code) {
    // MulDiv rounds to the nearest integer: 15728.64 becomes 15729.
    case PenModel::kWidthQuarter: *out = MulDiv(24, 65536, 100); break;  // 0.24 point
    case PenModel::kWidthHalf: *out = 0x8000; break;
    case PenModel::kWidthThreeQuarter: *out = 0xC000; break;
    default: *out = static_cast<int32_t>(code & 0x1F) << 16; break;
    }
    return out;
}

float CMapper::ZoomFloat(float x) const {
    return x;
}

// Document mapping: the document's own conversions. Without a document it maps as the identity.

int32_t* CDocMapper::ZoomFixed(int32_t* out, int32_t v) const {
    // The qualified call bypasses virtual dispatch; a plain ZoomFixed here would call itself
    // without end.
    if (m_pDocument == nullptr) return CMapper::ZoomFixed(out, v);
    *out = m_pDocument->ZoomFixed(v);
    return out;
}

int CDocMapper::ApplyZoom(int v) const {
    return m_pDocument == nullptr ? v : m_pDocument->ApplyZoom(v);
}

RECT* CDocMapper::DocToDeviceRect(RECT* out, const LongRect& r) const {
    if (m_pDocument == nullptr) return CMapper::DocToDeviceRect(out, r);
    *out = m_pDocument->DocToViewRect(r);
    return out;
}

POINT* CDocMapper::DocToDevicePoint(POINT* out, const LongPoint& p) const {
    if (m_pDocument == nullptr) return CMapper::DocToDevicePoint(out, p);
    *out = m_pDocument->DocToViewPoint(p);
    return out;
}

int CDocMapper::DocToDeviceLength(const int32_t* v) const {
    return m_pDocument == nullptr ? CMapper::DocToDeviceLength(v) : m_pDocument->DocToView(*v);
}

LongRect* CDocMapper::DeviceToDocRect(LongRect* out, const RECT& r) const {
    if (m_pDocument == nullptr) return CMapper::DeviceToDocRect(out, r);
    *out = m_pDocument->ViewToDocRect(r);
    return out;
}

LongPoint* CDocMapper::DeviceToDocPoint(LongPoint* out, const POINT& p) const {
    if (m_pDocument == nullptr) return CMapper::DeviceToDocPoint(out, p);
    *out = m_pDocument->ViewToDoc(p);
    return out;
}

int32_t* CDocMapper::DeviceToDocLength(int32_t* out, int v) const {
    if (m_pDocument == nullptr) return CMapper::DeviceToDocLength(out, v);
    *out = m_pDocument->ViewToDocLength(v);
    return out;
}

int32_t* CDocMapper::UnitsToFixed(int32_t* out, double x) const {
    if (m_pDocument == nullptr) return CMapper::UnitsToFixed(out, x);
    double v = x * m_pDocument->GetResolution();
    // Metric rulers count tenths: the 16.16 value of 0.1, not 0.1 itself.
    if (!m_pDocument->IsEnglishUnits()) v = v * 6554.0 / 65536.0;
    *out = Truncate(v * 65536.0 + 0.5);
    return out;
}

short CDocMapper::PenPixelWidth(uint8_t code) const {
    int32_t width = 0;
    // Takes the unscaled width from CMapper on purpose. This class's own PenWidth already divides
    // by the zoom when the preference is off, so at four times zoom code 2 would shrink to 0x8000
    // and show as 1 pixel instead of 2.
    CMapper::PenWidth(&width, code);
    if (m_pDocument != nullptr && DrawingPreferences::Current().zoomLineWeights) width = m_pDocument->ZoomFixed(width);
    const short pixels = static_cast<short>(width >> 16);
    return pixels == 0 ? 1 : pixels;
}

int32_t* CDocMapper::PenWidth(int32_t* out, uint8_t code) const {
    CMapper::PenWidth(out, code);
    // Dividing by the zoom here cancels the multiplication when the width is later mapped to the
    // device. At four times zoom 0x20000 becomes 0x8000, which maps back to 2 pixels.
    if (m_pDocument != nullptr && !DrawingPreferences::Current().zoomLineWeights)
        *out = m_pDocument->UnzoomFixed(*out);
    return out;
}

float CDocMapper::ZoomFloat(float x) const {
    if (m_pDocument != nullptr && DrawingPreferences::Current().zoomLineWeights) return m_pDocument->ZoomFloat(x);
    return x;
}

// Factor mapping.

int32_t* CFactorMapper::ZoomFixed(int32_t* out, int32_t v) const {
    *out = Truncate(v / 65536.0 * m_factor * 65536.0 + 0.5);
    return out;
}

int CFactorMapper::ApplyZoom(int v) const {
    return Truncate(v * m_factor);
}

// Maps the two corners rather than an origin and a size, so rectangles sharing an edge in the
// drawing share it on the device too.
RECT* CFactorMapper::DocToDeviceRect(RECT* out, const LongRect& r) const {
    POINT a, b;
    DocToDevicePoint(&a, LongPoint(r.left, r.top));
    DocToDevicePoint(&b, LongPoint(r.right, r.bottom));
    *out = {a.x, a.y, b.x, b.y};
    return out;
}

POINT* CFactorMapper::DocToDevicePoint(POINT* out, const LongPoint& p) const {
    // The origin comes off before scaling, since it is held in drawing units.
    const int32_t dx = WrapSub(p.x, m_origin.x);
    const int32_t dy = WrapSub(p.y, m_origin.y);
    *out = {DocToDeviceLength(&dx), DocToDeviceLength(&dy)};
    return out;
}

int CFactorMapper::DocToDeviceLength(const int32_t* v) const {
    return Truncate(*v / 65536.0 * m_factor);
}

LongRect* CFactorMapper::DeviceToDocRect(LongRect* out, const RECT& r) const {
    LongPoint a, b;
    DeviceToDocPoint(&a, POINT{r.left, r.top});
    DeviceToDocPoint(&b, POINT{r.right, r.bottom});
    *out = LongRect(a.x, a.y, b.x, b.y);
    return out;
}

LongPoint* CFactorMapper::DeviceToDocPoint(LongPoint* out, const POINT& p) const {
    int32_t x = 0, y = 0;
    DeviceToDocLength(&x, p.x);
    DeviceToDocLength(&y, p.y);
    *out = LongPoint(WrapAdd(x, m_origin.x), WrapAdd(y, m_origin.y));
    return out;
}

// A zero factor does not trap: the floating-point quotient is infinite and saturates by the sign
// of v, and for v = 0 it is NaN, which Truncate turns into 0.
int32_t* CFactorMapper::DeviceToDocLength(int32_t* out, int v) const {
    *out = Truncate(v * 65536.0 / m_factor);
    return out;
}
