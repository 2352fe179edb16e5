// Strokes of the drawing context: segments, polylines, rectangles, rounded rectangles, arcs,
// ellipses, Bezier curves, parallel lines and paths.
#include "shapes/DrawingContext.h"

#include "shapes/ArcDirection.h"
#include "shapes/DrawingContextPixels.h"
#include "shapes/FixedGeometry.h"
#include "shapes/GDIGuards.h"
#include "shapes/Mapper.h"
#include "shapes/ParallelModel.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using namespace Gdiplus;

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

bool SamePoint(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

// The pen's alignment field replaced for the duration of a scope.
class AlignmentOverride {
public:
    AlignmentOverride(PenModel& pen, int alignment) : m_pen(pen), m_saved(pen.style) {
        m_pen.style = static_cast<uint8_t>((pen.style & ~PenModel::kAlignMask) | ((alignment & 3) << 4));
    }
    ~AlignmentOverride() { m_pen.style = m_saved; }
    AlignmentOverride(const AlignmentOverride&) = delete;
    AlignmentOverride& operator=(const AlignmentOverride&) = delete;

private:
    PenModel& m_pen;
    uint8_t m_saved;
};

// While it lives, the pen polygons of a stroke may leave their objects selected for the next ones.
class PolygonObjectsMayStay {
public:
    explicit PolygonObjectsMayStay(bool& flag) : m_flag(flag) { m_flag = true; }
    ~PolygonObjectsMayStay() { m_flag = false; }
    PolygonObjectsMayStay(const PolygonObjectsMayStay&) = delete;
    PolygonObjectsMayStay& operator=(const PolygonObjectsMayStay&) = delete;

private:
    bool& m_flag;
};

LongRect BoundsOf(const LongPoint* points, int count) {
    LongRect r = LongRect::Inverted();
    for (int i = 0; i < count; ++i) r.UnionPoint(points[i]);
    return r;
}

void Grow(LongRect& r, int32_t d) {
    r.left -= d;
    r.top -= d;
    r.right += d;
    r.bottom += d;
}

// A point on the tangent of an ellipse at p, one unit of 16.16 ahead in the direction of travel
// (drawing units; param angles grow counter-clockwise on the page).
LongPoint TangentPoint(const LongPoint& centre, const LongPoint& radii, int32_t axisAngle, const LongPoint& p,
                       bool forward, bool ahead) {
    const LongPoint unrotated = RotatePoint(p, -axisAngle, centre);
    const double a = EllipseParamAngle(radii.x, radii.y, unrotated, centre) / 65536.0 * kRadiansPerDegree;
    // d/da of (rx cos a, -ry sin a).
    double tx = -radii.x * std::sin(a);
    double ty = -radii.y * std::cos(a);
    const double length = std::hypot(tx, ty);
    if (length == 0.0) return p;
    const double sign = (forward == ahead) ? 1.0 : -1.0;
    tx = tx / length * 0x100000 * sign;
    ty = ty / length * 0x100000 * sign;
    const LongPoint t = RotateVector({RoundHalfAway(tx), RoundHalfAway(ty)}, axisAngle);
    return p + t;
}

}  // namespace

int CDrawingContext::ResolveMark(int16_t mark, bool secondEnd) const {
    if ((mark & kMarkFromPen) != 0) return secondEnd ? m_pen.LastMark() : m_pen.FirstMark();
    return mark & 0x0F;
}

bool CDrawingContext::CanStrokePath() const {
    // A translucent pen would lose its opacity in a GDI path.
    return m_pen.kind == kKindColor && m_penGradient < 0 && !IsPenDashed() && !m_inPath && !m_plainLines &&
           m_translucentPen == nullptr;
}

// The device context whose current position a wide stroke has left behind its pen position:
// its polygons do not use the position, so it is moved once, when the outermost stroking
// operation on the device ends, instead of after every segment.
thread_local HDC t_positionBehind = nullptr;

class CDrawingContext::StrokeScope {
public:
    explicit StrokeScope(CDrawingContext& context) : m_context(context) { ++m_context.m_strokeDepth; }
    ~StrokeScope() {
        if (--m_context.m_strokeDepth > 0) return;
        m_context.FlushLines();
        m_context.RestorePenPolygonObjects();
        m_context.ReleaseScopeGraphics();
        ForgetStrokePolygonPixels();
        if (t_positionBehind == m_context.m_pDC->m_hDC) {
            t_positionBehind = nullptr;
            m_context.SetPosition(m_context.m_position);
        }
    }
    StrokeScope(const StrokeScope&) = delete;
    StrokeScope& operator=(const StrokeScope&) = delete;

private:
    CDrawingContext& m_context;
};

bool CDrawingContext::UsesCosmeticLines() const {
    // A translucent pen draws through GDI+; another mix would show where a joint is painted twice.
    return m_cosmeticPen.m_hObject != nullptr && m_rasterDevice && !m_inPath && m_penGradient < 0 &&
           m_translucentPen == nullptr && m_pDC->GetROP2() == R2_COPYPEN;
}

void CDrawingContext::AddCosmeticLine(const POINT& from, const POINT& to) {
    if (m_lineRun.empty() || !SamePoint(m_lineRun.back(), from)) {
        FlushLines();
        m_lineRun.push_back(from);
    }
    m_lineRun.push_back(to);
    // The device position goes where the line would have left it.
    m_pDC->MoveTo(to.x, to.y);
    if (m_strokeDepth == 0) FlushLines();
}

void CDrawingContext::FlushLines() {
    m_prim.FlushDashPixels(*this);
    if (m_lineRun.size() < 2) {
        m_lineRun.clear();
        return;
    }
    // The geometric pen also paints the end pixel of a slanted segment. Within the run the next
    // segment's first pixel is that pixel; only the run's last drawn segment needs it, and a
    // one-pixel step to the right paints it.
    size_t last = m_lineRun.size() - 1;
    while (last > 0 && SamePoint(m_lineRun[last - 1], m_lineRun[last])) --last;
    if (last > 0 && m_lineRun[last - 1].x != m_lineRun[last].x && m_lineRun[last - 1].y != m_lineRun[last].y)
        m_lineRun.push_back({m_lineRun[last].x + 1, m_lineRun[last].y});
    CGDIObject<CPen> pen(m_pDC, m_cosmeticPen);
    const CPoint resume = m_pDC->GetCurrentPosition();
    m_pDC->MoveTo(m_lineRun.front().x, m_lineRun.front().y);
    m_pDC->PolylineTo(m_lineRun.data() + 1, static_cast<int>(m_lineRun.size()) - 1);
    m_pDC->MoveTo(resume.x, resume.y);
    m_lineRun.clear();
}

void CDrawingContext::MoveTo(const LongPoint& p) {
    // A move elsewhere starts a new figure: no joint reaches back across it.
    if (!(p == m_position)) m_joinPending = false;
    SetPosition(p);
}

void CDrawingContext::SetPosition(const LongPoint& p) {
    POINT d{};
    m_mapper->DocToDevicePoint(&d, p);
    MoveDeviceTo(d);
    m_position = p;
}

void CDrawingContext::MoveDeviceTo(const POINT& p) {
    const CPoint current = m_pDC->GetCurrentPosition();
    if (current.x == p.x && current.y == p.y) return;
    // A gap of more than rounding is a break the outline itself has.
    constexpr int kRoundingGap = 2;
    if (m_inPath && m_tracingFigure && std::abs(current.x - p.x) <= kRoundingGap &&
        std::abs(current.y - p.y) <= kRoundingGap)
        m_pDC->LineTo(p.x, p.y);
    else
        m_pDC->MoveTo(p.x, p.y);
}

void CDrawingContext::DrawMark(const LongPoint& from, const LongPoint& to, int code, int flags, bool pushOut) {
    FlushLines();
    POINT a{};
    POINT b{};
    m_mapper->DocToDevicePoint(&a, from);
    m_mapper->DocToDevicePoint(&b, to);
    const int frame = std::max<int>(1, m_mapper->PenPixelWidth(1));
    m_prim.DrawEndMark(*this, a, b, code, flags, m_pen, pushOut, frame);
}

void CDrawingContext::LineTo(const LongPoint& to, int16_t firstMark, int16_t secondMark, int flags) {
    StrokeScope scope(*this);
    const LongPoint from = m_position;
    // Inside a path the line traces an outline (a fill's region), which needs no pen.
    if (m_pen.kind == kKindNone && !m_inPath) {
        SetPosition(to);
        return;
    }
    const int m1 = ResolveMark(firstMark, false);
    const int m2 = ResolveMark(secondMark, true);
    LongPoint a = from;
    LongPoint b = to;
    if (m1 != 0 || m2 != 0) {
        const int marked = (m1 != 0 ? kFirstEnd : 0) | (m2 != 0 ? kSecondEnd : 0);
        CDrawPrim::ShortenForEndMarks(*m_mapper, from, to, m1, m2, marked, m_pen.width, a, b);
    }
    if (m_pen.Alignment() != kAlignCentred && (flags & kBothEnds) != 0)
        ExtendSegmentEnds(*m_mapper, m_pen, m1 != 0, m2 != 0, flags, a, b, a, b);
    if (m_rasterDevice && m1 == 0 && m2 == 0 && !IsPenDashed() && !DrawsWithSelectedPen()) {
        // Cosmetic runs select their own pen; painted regions and GDI+ strokes use none. (A
        // metafile keeps its selections as they were recorded.) Nothing else is selected here,
        // so the segment's polygons may leave theirs selected for the next ones.
        PolygonObjectsMayStay mayStay(m_penPolygonsMayStay);
        StrokeSolidSegment(a, b);
        HDC dc = m_pDC->m_hDC;
        if (m_strokeDepth > 1 && (t_positionBehind == nullptr || t_positionBehind == dc)) {
            t_positionBehind = dc;
            m_position = to;
            return;
        }
    } else {
        // One-pixel dashes paint with the brush and solid runs draw with the cosmetic pen: the
        // geometric pen would draw nothing there, and is not made for it.
        const bool penUnused = m1 == 0 && m2 == 0 && IsPenDashed() && GetPenPixelWidth() == 1 && UsesCosmeticLines();
        // Dashes painted in the pen's colour need neither pen nor brush selected.
        const bool selectsNothing = penUnused && m_prim.PaintsDashesInPenColour(*this);
        CGDIObject<CPen> pen(m_pDC, selectsNothing ? nullptr : penUnused ? &m_cosmeticPen : &GetGdiPen());
        CGDIObject<CBrush> brush(m_pDC, selectsNothing ? nullptr : &GetPenBrush());
        if (IsPenDashed()) {
            POINT da{};
            POINT db{};
            m_mapper->DocToDevicePoint(&da, a);
            m_mapper->DocToDevicePoint(&db, b);
            m_prim.StrokeSegment(*this, da, db, false);
        } else {
            StrokeSolidSegment(a, b);
        }
        if (!m_greyed) {
            if (m1 != 0) DrawMark(from, to, m1, kFirstEnd, false);
            if (m2 != 0) DrawMark(from, to, m2, kSecondEnd, false);
        }
    }
    SetPosition(to);
}

void CDrawingContext::DrawLine(const LongPoint& from, const LongPoint& to, int16_t firstMark, int16_t secondMark,
                               int flags) {
    if (m_pen.IsRoundPen()) {
        MoveTo(from);
        LineTo(to, firstMark, secondMark, flags);
        return;
    }
    // Raised alignment: only how far the free ends reach changes.
    AlignmentOverride raised(m_pen, (m_pen.Alignment() + 1) & 3);
    MoveTo(from);
    LineTo(to, firstMark, secondMark, flags);
}

bool CDrawingContext::StrokesAsLine(int w) const {
    // A path or plain lines trace an outline whatever the pen paints with: a gradient pen left
    // from the shape before would otherwise paint stroke regions into a fill's outline.
    return m_inPath || m_plainLines || (m_penGradient < 0 && w == 1 && m_pen.kind <= kKindColor);
}

bool CDrawingContext::DrawsWithSelectedPen() const {
    const int w = GetPenPixelWidth();
    if (!StrokesAsLine(w)) return false;
    if (w == 1 && UsesCosmeticLines()) return false;
    return m_translucentPen == nullptr || m_inPath;
}

void CDrawingContext::StrokeSolidSegment(const LongPoint& from, const LongPoint& to) {
    POINT a{};
    POINT b{};
    m_mapper->DocToDevicePoint(&a, from);
    m_mapper->DocToDevicePoint(&b, to);
    const int w = GetPenPixelWidth();
    if (StrokesAsLine(w)) {
        if (w == 1 && UsesCosmeticLines()) {
            AddCosmeticLine(a, b);
        } else if (m_translucentPen == nullptr || m_inPath) {
            MoveDeviceTo(a);
            m_pDC->LineTo(b.x, b.y);
        } else {
            GraphicsLease graphics(*this);
            if (graphics.Get() != nullptr)
                DllExports::GdipDrawLineI(graphics.Get(), m_translucentPen, a.x, a.y, b.x, b.y);
        }
        return;
    }
    int32_t width = 0;
    m_mapper->PenWidth(&width, m_pen.width);
    LongPoint q1, q2, r1, r2;
    OffsetSegment(from, to, width, 1, q1, q2, r1, r2);
    POINT corners[4]{};
    m_mapper->DocToDevicePoint(&corners[0], q1);
    m_mapper->DocToDevicePoint(&corners[1], r1);
    m_mapper->DocToDevicePoint(&corners[2], r2);
    m_mapper->DocToDevicePoint(&corners[3], q2);
    StrokeQuad(corners, a, b);
}

void CDrawingContext::StrokeDeviceSegment(const POINT& from, const POINT& to) {
    LongPoint a{};
    LongPoint b{};
    m_mapper->DeviceToDocPoint(&a, from);
    m_mapper->DeviceToDocPoint(&b, to);
    StrokeSolidSegment(a, b);
}

void CDrawingContext::StrokeQuad(POINT corners[4], const POINT& from, const POINT& to) {
    // A degenerate end would make an empty polygon.
    if (SamePoint(corners[0], corners[1])) {
        corners[1].x -= 1;
        corners[1].y -= 1;
    }
    if (SamePoint(corners[3], corners[2])) {
        corners[2].x -= 1;
        corners[2].y -= 1;
    }
    if (!m_pen.IsRoundPen()) {
        if (m_joinPending) {
            const POINT join[4] = {m_joinFar[0], m_joinFar[1], corners[0], corners[1]};
            PaintJoinPolygon(join);
            m_joinPending = false;
        } else {
            m_figureStart[0] = corners[0];
            m_figureStart[1] = corners[1];
            m_figureStartPoint = from;
            m_figureStartSet = true;
        }
        if (!m_plainLines) {
            m_joinFar[0] = corners[2];
            m_joinFar[1] = corners[3];
            m_joinPending = true;
        }
        if (m_pen.kind != kKindNone) PaintPenPolygon(corners, 4);
        return;
    }
    m_joinPending = false;
    // The segment's rectangle plus a half disc at each end: the rectangle and two whole discs.
    const int r = std::max(1, GetPenPixelWidth() / 2);
    if (m_pen.kind == kKindNone) return;
    if (PaintRoundStrokePixels(corners, from, to, r)) return;
    CRgn region;
    if (!region.CreatePolygonRgn(corners, 4, ALTERNATE)) return;
    for (const POINT& end : {from, to}) {
        CRgn disc;
        if (disc.CreateEllipticRgn(end.x - r, end.y - r, end.x + r + 1, end.y + r + 1))
            region.CombineRgn(&region, &disc, RGN_OR);
    }
    PaintPenRegion(&region);
}

bool CDrawingContext::PaintRoundStrokePixels(const POINT corners[4], const POINT& from, const POINT& to, int r) {
    COLORREF rgb = 0;
    if (!OpaquePenColor(rgb) || m_strokeDepth == 0 || m_inPath || m_pDC->GetROP2() != R2_COPYPEN) return false;
    FlushLines();
    // The pieces of the region, each painted opaque in one colour, paint the region's pixels. A
    // piece left to GDI repaints the ones before it in the same colour.
    HDC dc = m_pDC->m_hDC;
    return FillStrokePolygon(dc, corners, 4, rgb) && FillStrokeDisc(dc, from, r, rgb) && FillStrokeDisc(dc, to, r, rgb);
}

void CDrawingContext::PaintJoinPolygon(const POINT points[4]) {
    if (m_pen.kind != kKindNone) PaintPenPolygon(points, 4);
}

void CDrawingContext::CloseJoin() {
    if (!m_joinPending || !m_figureStartSet || m_pen.IsRoundPen()) {
        m_joinPending = false;
        return;
    }
    const POINT join[4] = {m_joinFar[0], m_joinFar[1], m_figureStart[0], m_figureStart[1]};
    PaintJoinPolygon(join);
    m_joinPending = false;
}

void CDrawingContext::DrawPolyline(const LongPoint* points, int count, bool closed, int16_t firstMark,
                                   int16_t secondMark) {
    StrokeScope scope(*this);
    if (points == nullptr || count < 1) return;
    if (count == 1) {
        MoveTo(points[0]);
        return;
    }
    if (count == 2) {
        MoveTo(points[0]);
        LineTo(points[1], firstMark, secondMark, kBothEnds);
        return;
    }
    const int m1 = closed ? 0 : ResolveMark(firstMark, false);
    m_joinPending = false;
    LongPoint start = points[0];
    if (m1 != 0) {
        LongPoint unused;
        CDrawPrim::ShortenForEndMarks(*m_mapper, points[0], points[1], m1, 0, kFirstEnd, m_pen.width, start, unused);
    }
    MoveTo(start);
    LineTo(points[1], 0, 0, closed ? 0 : kFirstEnd);
    for (int i = 2; i < count - 1; ++i) LineTo(points[i]);
    if (closed) {
        LineTo(points[count - 1]);
        LineTo(points[0]);
        // The closing joint needs the pen's objects selected only where its segments did.
        if (m_rasterDevice && !IsPenDashed() && !DrawsWithSelectedPen()) {
            PolygonObjectsMayStay mayStay(m_penPolygonsMayStay);
            CloseJoin();
            return;
        }
        CGDIObject<CPen> pen(m_pDC, GetGdiPen());
        CGDIObject<CBrush> brush(m_pDC, GetPenBrush());
        CloseJoin();
        return;
    }
    LineTo(points[count - 1], 0, secondMark, kSecondEnd);
    if (!m_greyed && m1 != 0 && m_pen.kind != kKindNone) {
        CGDIObject<CPen> pen(m_pDC, GetGdiPen());
        CGDIObject<CBrush> brush(m_pDC, GetPenBrush());
        DrawMark(points[0], points[1], m1, kFirstEnd, false);
    }
    MoveTo(points[count - 1]);
}

void CDrawingContext::DrawRect(const LongPoint& a, const LongPoint& b, int32_t angle) {
    StrokeScope scope(*this);
    LongRect r = RectFromPoints(a, RotatePoint(b, -angle, a));
    r.Normalize();
    int32_t width = 0;
    m_mapper->PenWidth(&width, m_pen.width);
    const int32_t h = (width - 1) >> 1;
    const int alignment = m_pen.Alignment();
    Grow(r, AlignmentShift(alignment, h, false));

    LongPoint corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = RotatePoint(r.GetCorner(i), angle, a);
    LongRect anchor = BoundsOf(corners, 4);
    if (alignment == kAlignCentred || alignment == kAlignOutsideFull) Grow(anchor, h);
    if (alignment == kAlignOutside) Grow(anchor, 2 * h);
    m_anchor = &anchor;

    MoveTo(corners[3]);
    for (int i = 0; i < 4; ++i) {
        if (m_plainLines) {
            LineTo(corners[i]);
            continue;
        }
        m_joinPending = false;
        AlignmentOverride side(m_pen, m_pen.IsRoundPen() ? kAlignCentred : kAlignOutside);
        LineTo(corners[i], 0, 0, kBothEnds);
    }
    m_anchor = nullptr;
}

void CDrawingContext::EndPathStroke(bool closeFigure) {
    if (closeFigure) m_pDC->CloseFigure();
    m_pDC->EndPath();
    m_inPath = false;
    CGDIObject<CPen> pen(m_pDC, GetGdiPen());
    m_pDC->StrokePath();
}

void CDrawingContext::DrawRoundRect(const LongPoint& a, const LongPoint& b, const LongPoint& radii, int32_t angle) {
    StrokeScope scope(*this);
    LongRect r = RectFromPoints(a, RotatePoint(b, -angle, a));
    r.Normalize();
    int32_t width = 0;
    m_mapper->PenWidth(&width, m_pen.width);
    const int32_t h = (width - 1) >> 1;
    const int alignment = m_pen.Alignment();
    const int32_t shift = AlignmentShift(alignment, h, false);
    Grow(r, shift);
    int32_t rx = std::abs(radii.x) + shift;
    int32_t ry = std::abs(radii.y) + shift;
    if (alignment == kAlignInside) {
        rx = std::max(0, rx);
        ry = std::max(0, ry);
    }
    // Per corner: the side's start, the side's end, the corner arc's centre.
    LongPoint p[12] = {
        {r.left + rx, r.top},     {r.right - rx, r.top},    {r.right - rx, r.top + ry},
        {r.right, r.top + ry},    {r.right, r.bottom - ry}, {r.right - rx, r.bottom - ry},
        {r.right - rx, r.bottom}, {r.left + rx, r.bottom},  {r.left + rx, r.bottom - ry},
        {r.left, r.bottom - ry},  {r.left, r.top + ry},     {r.left + rx, r.top + ry},
    };
    for (LongPoint& q : p) q = RotatePoint(q, angle, a);
    LongRect anchor = BoundsOf(p, 12);
    int32_t penDoc = 0;
    m_mapper->DeviceToDocLength(&penDoc, m_pen.width);
    Grow(anchor, 0x10000 + penDoc / 2);
    m_anchor = &anchor;

    const bool path = CanStrokePath() && BeginPath();
    const LongPoint rr{rx, ry};
    m_joinPending = false;
    {
        FigureTrace figure(*this, p[0]);
        for (int k = 0; k < 4; ++k) {
            DrawLine(p[3 * k], p[3 * k + 1]);
            if (rx != 0 && ry != 0)
                DrawArc(p[3 * k + 2], rr, p[3 * k + 1], p[(3 * k + 3) % 12], kArcClockwise, angle, 0, 0, false, 0);
        }
    }
    if (path) {
        EndPathStroke(true);
    } else {
        CGDIObject<CPen> pen(m_pDC, GetGdiPen());
        CGDIObject<CBrush> brush(m_pDC, GetPenBrush());
        CloseJoin();
    }
    m_anchor = nullptr;
}

void CDrawingContext::DrawArc(const LongPoint& centre, const LongPoint& radii, const LongPoint& start,
                              const LongPoint& end, int direction, int32_t axisAngle, int16_t firstMark,
                              int16_t secondMark, bool applyAlignment, int markFlags) {
    StrokeScope scope(*this);
    if (markFlags == 0 || m_greyed) {
        const bool path = CanStrokePath() && BeginPath();
        {
            CGDIObject<CPen> pen(m_pDC, GetGdiPen());
            CGDIObject<CBrush> brush(m_pDC, GetPenBrush());
            m_prim.StrokeArc(*this, centre, radii, start, end, axisAngle, direction, applyAlignment);
        }
        if (path) EndPathStroke(false);
    }
    m_position = end;
    if (m_greyed || m_pen.kind == kKindNone) return;
    const int m1 = ResolveMark(firstMark, false);
    const int m2 = ResolveMark(secondMark, true);
    if (m1 == 0 && m2 == 0) return;
    const bool forward = direction != kArcClockwise;
    CGDIObject<CPen> pen(m_pDC, GetGdiPen());
    CGDIObject<CBrush> brush(m_pDC, GetPenBrush());
    if (m1 != 0) DrawMark(start, TangentPoint(centre, radii, axisAngle, start, forward, true), m1, kFirstEnd | markFlags,
                          false);
    if (m2 != 0) DrawMark(TangentPoint(centre, radii, axisAngle, end, forward, false), end, m2, kSecondEnd | markFlags,
                          false);
}

void CDrawingContext::StrokeEllipse(const LongPoint& centre, const LongPoint& radii, int32_t axisAngle) {
    StrokeScope scope(*this);
    const bool path = CanStrokePath() && BeginPath();
    {
        CGDIObject<CPen> pen(m_pDC, GetGdiPen());
        CGDIObject<CBrush> brush(m_pDC, GetPenBrush());
        m_prim.StrokeEllipse(*this, centre, radii, axisAngle, true);
    }
    if (path) EndPathStroke(true);
}

void CDrawingContext::DrawBezier(const LongPoint& start, const LongPoint& c1, const LongPoint& c2,
                                 const LongPoint& end, int16_t firstMark, int16_t secondMark) {
    StrokeScope scope(*this);
    POINT d[4]{};
    m_mapper->DocToDevicePoint(&d[0], start);
    m_mapper->DocToDevicePoint(&d[1], c1);
    m_mapper->DocToDevicePoint(&d[2], c2);
    m_mapper->DocToDevicePoint(&d[3], end);
    CGDIObject<CPen> pen(m_pDC, GetGdiPen());
    CGDIObject<CBrush> brush(m_pDC, GetPenBrush());
    m_prim.StrokeBezier(*this, d);
    m_position = end;
    if (m_greyed || m_pen.kind == kKindNone) return;
    const int m1 = ResolveMark(firstMark, false);
    const int m2 = ResolveMark(secondMark, true);
    if (m1 != 0) DrawMark(start, start == c1 ? c2 : c1, m1, kFirstEnd, true);
    if (m2 != 0) DrawMark(c2 == end ? c1 : c2, end, m2, kSecondEnd, true);
}

void CDrawingContext::PolyBezier(const LongPoint points[4]) {
    POINT d[4]{};
    for (int i = 0; i < 4; ++i) m_mapper->DocToDevicePoint(&d[i], points[i]);
    CGDIObject<CPen> pen(m_pDC, GetGdiPen());
    m_pDC->PolyBezier(d, 4);
    m_position = points[3];
}

void CDrawingContext::PolyBezierTo(const LongPoint points[3]) {
    POINT d[3]{};
    for (int i = 0; i < 3; ++i) m_mapper->DocToDevicePoint(&d[i], points[i]);
    CGDIObject<CPen> pen(m_pDC, GetGdiPen());
    m_pDC->PolyBezierTo(d, 3);
    m_position = points[2];
}

void CDrawingContext::CapLine(const LongPoint& from, const LongPoint& to) {
    MoveTo(from);
    if (m_plainLines) {
        LineTo(to);
        return;
    }
    AlignmentOverride cap(m_pen, m_pen.IsRoundPen() ? kAlignCentred : kAlignOutside);
    LineTo(to, 0, 0, kBothEnds);
}

void CDrawingContext::DrawParallelLine(const LongPoint& from, const LongPoint& to, const ParallelModel& model) {
    StrokeScope scope(*this);
    const int uncapped = ((model.endCaps & 1) == 0 ? kFirstEnd : 0) | ((model.endCaps & 2) == 0 ? kSecondEnd : 0);
    LongPoint f = from;
    LongPoint t = to;
    if (m_pen.Alignment() != kAlignCentred && uncapped != 0) ExtendSegmentEnds(*m_mapper, m_pen, false, false, uncapped, f, t, f, t);
    LongPoint a1, a2, b1, b2;
    OffsetSegment(f, t, model.width, model.alignment, a1, a2, b1, b2);
    MoveTo(a1);
    LineTo(a2, 0, 0, uncapped);
    if ((model.endCaps & 2) != 0)
        CapLine(a2, b2);
    else
        MoveTo(b2);
    // Side b runs backwards: its first end is the line's second end.
    const int reversed = ((uncapped & kSecondEnd) != 0 ? kFirstEnd : 0) | ((uncapped & kFirstEnd) != 0 ? kSecondEnd : 0);
    LineTo(b1, 0, 0, reversed);
    if ((model.endCaps & 1) != 0) CapLine(b1, a1);
}

void CDrawingContext::DrawParallelCaps(const LongPoint& from, const LongPoint& to, const ParallelModel& model,
                                       int flags) {
    StrokeScope scope(*this);
    LongPoint f = from;
    LongPoint t = to;
    if (m_pen.Alignment() != kAlignCentred) ExtendSegmentEnds(*m_mapper, m_pen, false, false, flags, f, t, f, t);
    LongPoint a1, a2, b1, b2;
    OffsetSegment(f, t, model.width, model.alignment, a1, a2, b1, b2);
    if ((model.endCaps & 1) != 0 && (flags & kFirstEnd) != 0) CapLine(b1, a1);
    if ((model.endCaps & 2) != 0 && (flags & kSecondEnd) != 0) CapLine(a2, b2);
}

BOOL CDrawingContext::BeginPath() {
    if (!m_pDC->BeginPath()) return FALSE;
    m_inPath = true;
    return TRUE;
}

BOOL CDrawingContext::EndPathToRegion(CRgn* region) {
    m_inPath = false;
    m_pDC->CloseFigure();
    const BOOL ended = m_pDC->EndPath();
    if (region != nullptr && ended) {
        region->DeleteObject();
        HRGN made = ::PathToRegion(m_pDC->m_hDC);
        if (made != nullptr) {
            region->Attach(made);
            const CPoint origin = m_pDC->GetViewportOrg();
            region->OffsetRgn(-origin.x, -origin.y);
        }
    }
    return ended;
}
