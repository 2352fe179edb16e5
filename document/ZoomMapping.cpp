/*
 * Converts both ways between 16.16 document values and view pixels, asking the virtual getters for
 * the zoom and the ruler band at each call. A free factor other than 0 selects floating-point
 * arithmetic; otherwise the zoom step becomes a bit shift. Points and rectangles pass coordinate
 * by coordinate through the two length conversions, with the band added after zooming and taken
 * off before unzooming, so that it is never scaled.
 */
#include "document/ZoomMapping.h"

#include "document/Zoom.h"
#include "shapes/FixedGeometry.h"

int CZoomMapping::DocToView(int32_t v) const {
    const ZoomState& zoom = GetMappedZoom();
    if (zoom.m_zoomFactor != 0.0) return TruncateToInt32(v / 65536.0 * zoom.m_zoomFactor);
    const int s = zoom.m_zoomShift;
    // The bias is just under half a pixel, so an exact half goes down: at step 0, 0x8000 gives 0
    // and 0x8001 gives 1. The 64-bit sum cannot overflow near the largest v.
    if (s >= 0) return static_cast<int>((int64_t{v} + (0x7FFF >> s)) >> (16 - s));
    return static_cast<int>(int64_t{v} >> (16 - s));
}

POINT CZoomMapping::DocToViewPoint(const LongPoint& p) const {
    const int band = GetRulerBand();
    return {DocToView(p.x) + band, DocToView(p.y) + band};
}

RECT CZoomMapping::DocToViewRect(const LongRect& r) const {
    const int band = GetRulerBand();
    return {DocToView(r.left) + band, DocToView(r.top) + band, DocToView(r.right) + band, DocToView(r.bottom) + band};
}

int32_t CZoomMapping::ViewToDocLength(int v) const {
    const ZoomState& zoom = GetMappedZoom();
    if (zoom.m_zoomFactor != 0.0) return TruncateToInt32(v / zoom.m_zoomFactor * 65536.0 + 0.5);
    // At step 1, 3 pixels become 3 << 15 = 0x18000, which is 1.5 in 16.16.
    return ShiftLeft(v, 16 - zoom.m_zoomShift);
}

LongPoint CZoomMapping::ViewToDoc(const POINT& p) const {
    const int band = GetRulerBand();
    return {ViewToDocLength(p.x - band), ViewToDocLength(p.y - band)};
}

LongRect CZoomMapping::ViewToDocRect(const RECT& r) const {
    const int band = GetRulerBand();
    return {ViewToDocLength(r.left - band), ViewToDocLength(r.top - band), ViewToDocLength(r.right - band),
            ViewToDocLength(r.bottom - band)};
}

int CZoomMapping::ApplyZoom(int v) const { return ::ApplyZoom(GetMappedZoom(), v); }

int32_t CZoomMapping::ZoomFixed(int32_t v) const {
    const ZoomState& zoom = GetMappedZoom();
    if (zoom.m_zoomFactor != 0.0) return TruncateToInt32(v / 65536.0 * zoom.m_zoomFactor * 65536.0 + 0.5);
    return ApplyZoom(v);
}

int32_t CZoomMapping::UnzoomFixed(int32_t v) const {
    const ZoomState& zoom = GetMappedZoom();
    if (zoom.m_zoomFactor != 0.0) return TruncateToInt32(v / 65536.0 / zoom.m_zoomFactor * 65536.0 + 0.5);
    if (zoom.m_zoomShift > 0) return v >> zoom.m_zoomShift;
    if (zoom.m_zoomShift < 0) return ShiftLeft(v, -zoom.m_zoomShift);
    return v;
}

float CZoomMapping::ZoomFloat(float v) const { return ::ScaleByZoomShift(GetMappedZoom(), v); }

CActualSizeMapping::CActualSizeMapping(const CZoomMapping& source)
    : m_zoom(source.GetMappedZoom()), m_rulerBand(source.GetRulerBand()), m_resolution(source.GetResolution()),
      m_english(source.IsEnglishUnits()) {
    m_zoom.m_zoomShift = 0;
    // A factor of 0 must stay 0, since that selects the shift arithmetic; 1.0 keeps the copy on
    // the factor's rounding. At step 0 the shift turns 1.75 into 2, while the factor path adds no
    // half before truncating.
    if (m_zoom.m_zoomFactor != 0.0) m_zoom.m_zoomFactor = 1.0;
}
