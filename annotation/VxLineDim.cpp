/*
 * Lays out, draws, edits and stores a dimension that measures the distance between two points
 * along x, along y or along a slanted line. The two points and the text point are the input;
 * LayoutLineDim derives the dimension line, its extension, the witness lines and the text
 * placement from them. Slanted kinds are turned level, laid out as horizontal ones and turned
 * back. The value shown is the length of the laid-out line, so a changed point needs a new layout
 * before it is measured. SetVertex and SetCoords only store points and leave the layout to a later
 * call.
 */
#include "annotation/VxLineDim.h"

#include "annotation/DimLayout.h"

#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/ShapeView.h"

#include <afxcoll.h>

#include <algorithm>

IMPLEMENT_SERIAL(CVxLineDim, CVxAssocDim, 1)

namespace {

// Title "Dimension:", one row: "Length" (a length).
constexpr int32_t kCoordFields[] = {601, 1, 603, 4, 0, 0};

// Along is the coordinate that runs with the dimension line and Across the one at right angles to
// it, which lets one layout routine serve both axes.
int32_t& Along(LongPoint& p, bool horizontal) { return horizontal ? p.x : p.y; }
int32_t& Across(LongPoint& p, bool horizontal) { return horizontal ? p.y : p.x; }

// One witness line at u from the measured point's w toward the line's w.
void LayoutWitness(int32_t pointW, int32_t textW, int32_t lineW, int32_t gap, int32_t ext, int32_t& start,
                   int32_t& end) {
    // The witness starts one gap away from the measured point and runs one extension past the
    // line. With the point at 0, the line at 50, a gap of 2 and an extension of 3 it goes from 2
    // to 53.
    if (textW < WrapSub(pointW, gap)) {
        start = WrapSub(pointW, gap);
        end = WrapSub(lineW, ext);
    } else if (WrapAdd(pointW, gap) < textW) {
        start = WrapAdd(pointW, gap);
        end = WrapAdd(lineW, ext);
    } else {
        // The line lies within the gap of the point, so the witness shrinks to zero length instead
        // of running backwards.
        start = end = textW;
    }
}

}  // namespace

// Lays out along one axis. The line takes its ends from the two points and its height from the
// text point. A true answer means that pointA and pointB, and with them the line's ends, have been
// exchanged.
bool LayoutDimAxis(bool horizontal, DimGeometry& g, const CMapper& mapper) {
    const LongPoint a = g.pointA;
    // Along and Across need a modifiable point, so b and t are copies; the layout reads these
    // while it writes to g.
    LongPoint b = g.pointB;
    LongPoint t = g.textPoint;
    const int32_t aU = horizontal ? a.x : a.y;
    const int32_t aW = horizontal ? a.y : a.x;
    const int32_t bU = Along(b, horizontal);
    const int32_t bW = Across(b, horizontal);
    const int32_t tU = Along(t, horizontal);
    const int32_t tW = Across(t, horizontal);
    Along(g.lineStart, horizontal) = aU;
    Across(g.lineStart, horizontal) = tW;
    Along(g.lineEnd, horizontal) = bU;
    Across(g.lineEnd, horizontal) = tW;
    Along(g.witness1Start, horizontal) = Along(g.witness1End, horizontal) = aU;
    Along(g.witness2Start, horizontal) = Along(g.witness2End, horizontal) = bU;
    // Without a standard the witness lines start at the points themselves and stop at the line.
    const int32_t gap = g.standard != nullptr ? StandardToFixed(mapper, g.standard->witnessGap) : 0;
    const int32_t ext = g.standard != nullptr ? StandardToFixed(mapper, g.standard->witnessExtension) : 0;
    LayoutWitness(aW, tW, tW, gap, ext, Across(g.witness1Start, horizontal), Across(g.witness1End, horizontal));
    LayoutWitness(bW, tW, tW, gap, ext, Across(g.witness2Start, horizontal), Across(g.witness2End, horizontal));
    g.lineExtEnd = g.textPoint;
    const int32_t s = aU;
    const int32_t e = bU;
    // The text lies beyond the start, so the ends are exchanged and the text always ends up beyond
    // lineEnd. With the start at 0, the end at 100 and the text at -20, the line now runs from 100
    // to 0 and its extension goes on to -20.
    if ((e < s && s < tU) || (tU < s && s < e)) {
        std::swap(g.lineStart, g.lineEnd);
        std::swap(g.pointA, g.pointB);
        return true;
    }
    // Text between the ends needs no extension. With ends 0 and 100, a text at 50 resets
    // lineExtEnd to lineEnd, while a text at 150 keeps the extension out to 150. If both ends
    // coincide, the extension to the text stays.
    if (s != e && !((s < e && e < tU) || (tU < e && e < s))) g.lineExtEnd = g.lineEnd;
    return false;
}

bool LayoutLineDim(int32_t kind, int32_t angle, DimGeometry& g, const CMapper& mapper) {
    bool swapped = false;
    if (kind == CVxLineDim::kHorizontal || kind == CVxLineDim::kVertical) {
        swapped = LayoutDimAxis(kind == CVxLineDim::kHorizontal, g, mapper);
    } else if (kind == CVxLineDim::kAligned || kind == CVxLineDim::kRotated) {
        // pointA is the pivot of both turns. It is copied because the layout may exchange the
        // points.
        const LongPoint o = g.pointA;
        const SinCos back = AngleSinCos(NormalizeAngle(WrapSub(0, angle)));
        g.pointB = RotatePointSC(g.pointB, back, o);
        g.textPoint = RotatePointSC(g.textPoint, back, o);
        swapped = LayoutDimAxis(true, g, mapper);
        const SinCos forth = AngleSinCos(angle);
        // One of the two points is still the pivot; the other was turned level and has to be
        // turned back. After an exchange that one is pointA. If both equal the pivot, turning
        // either changes nothing.
        LongPoint& moved = g.pointA == o ? g.pointB : g.pointA;
        moved = RotatePointSC(moved, forth, o);
        for (LongPoint* p : {&g.textPoint, &g.lineStart, &g.lineEnd, &g.lineExtEnd, &g.witness1Start,
                             &g.witness1End, &g.witness2Start, &g.witness2End}) {
            *p = RotatePointSC(*p, forth, o);
        }
    }
    const DimFormat* format = g.format;
    // Centring overwrites the text point with the middle of the line and drops the extension, so a
    // position chosen earlier is lost.
    if (format != nullptr && format->textCentered) {
        g.textPoint = MiddlePoint(g.lineStart, g.lineEnd);
        g.lineExtEnd = g.lineEnd;
    }
    g.textAnchor = g.textPoint;
    const int16_t display = format != nullptr ? format->textDisplay : int16_t{kTextHorizontal};
    if (display != kTextHorizontal) {
        // Any display other than horizontal leaves the rest of the placement to this call; the
        // alignment rules below apply to horizontal text only.
        PlaceTextAlongLine(g, display, g.textPoint);
        return swapped;
    }
    g.textAngle = 0;
    if (CentreTextInLine(g, g.textPoint)) return swapped;
    // The leader starts with zero length at the end of the extension; it stays so unless a leader
    // style applies, which never happens for the horizontal kind.
    g.leaderEnd = g.lineExtEnd;
    const int16_t leader = format != nullptr ? format->leader : int16_t{kLeaderNone};
    if (kind != CVxLineDim::kHorizontal && leader != kLeaderNone) {
        PlaceTextOnLeader(g, leader, mapper);
        return swapped;
    }
    if (kind == CVxLineDim::kVertical) {
        // The box has to continue away from the line. If the line runs from y 100 to y 0, kBelow
        // puts the box on the smaller-y side of the anchor, clear of the line. Equal ends count as
        // kBelow.
        g.textAlign = g.lineEnd.y <= g.lineStart.y ? CVxDimStr::kBelow : CVxDimStr::kAbove;
        return swapped;
    }
    // The same rule sideways: a kLeft box reaches from the anchor toward larger x, a kRight box
    // toward smaller x.
    g.textAlign = UpsideDown(VectorAngle(g.lineEnd - g.lineStart)) ? CVxDimStr::kRight : CVxDimStr::kLeft;
    return swapped;
}

// Without a standard or format the layout uses zero gaps and horizontal text; loading later points
// the geometry at this object's own members.
CVxLineDim::CVxLineDim() { m_geometry.Init(nullptr, nullptr); }

CVxLineDim::CVxLineDim(const DimStandard& standard, const DimFormat& format, uint8_t startMark, uint8_t endMark,
                       int32_t kind, int32_t angle)
    : CVxAssocDim(standard, format, startMark, endMark), m_kind(kind), m_dimAngle(angle) {
    m_geometry.Init(&m_standard, &m_format);
}

// The order of the points here is the archive format and must be the same in the storing and the
// loading list. It is not the vertex order of GetVertex.
void CVxLineDim::Serialize(CArchive& ar) {
    CVxAssocDim::Serialize(ar);
    DimGeometry& g = m_geometry;
    if (ar.IsStoring()) {
        ar << m_kind << m_dimAngle;
        for (const LongPoint* p : {&g.pointA, &g.pointB, &g.textPoint, &g.lineStart, &g.lineEnd, &g.lineExtEnd,
                                   &g.leaderEnd, &g.witness1Start, &g.witness1End, &g.witness2Start,
                                   &g.witness2End, &g.textAnchor}) {
            ar << p->x << p->y;
        }
        ar << g.textAlign << g.textAngle;
        return;
    }
    int32_t kind = 0;
    int32_t angle = 0;
    ar >> kind >> angle;
    // Reads into a local geometry, so a short or refused archive leaves this class's fields as
    // they were. Init comes first because the assignment below also copies the pointers to the
    // standard and format.
    DimGeometry read;
    read.Init(&m_standard, &m_format);
    for (LongPoint* p : {&read.pointA, &read.pointB, &read.textPoint, &read.lineStart, &read.lineEnd,
                         &read.lineExtEnd, &read.leaderEnd, &read.witness1Start, &read.witness1End,
                         &read.witness2Start, &read.witness2End, &read.textAnchor}) {
        ar >> p->x >> p->y;
    }
    ar >> read.textAlign >> read.textAngle;
    // The text takes this alignment at the next layout: one its own reader would refuse is refused here.
    if (!CVxDimStr::IsAlignKind(read.textAlign)) AfxThrowArchiveException(CArchiveException::badIndex);
    m_kind = kind;
    m_dimAngle = angle;
    m_geometry = read;
    CheckLoadedDatum();
}

// Works from the measured points, not from the laid-out line. For points (0, 0) and (30, -40) the
// horizontal kind answers 30, the vertical 40 and the aligned 50; kRotated falls to the default
// and answers 0.
int32_t CVxLineDim::GetMeasuredLength() const {
    const LongPoint d = m_geometry.pointB - m_geometry.pointA;
    switch (m_kind) {
    case kHorizontal: return d.x < 0 ? WrapSub(0, d.x) : d.x;
    case kVertical: return d.y < 0 ? WrapSub(0, d.y) : d.y;
    case kAligned: return VectorLength(d);
    default: return 0;
    }
}

void CVxLineDim::CalcExtent(LongRect& out) const {
    CVxShape::CalcExtent(out);
    if (m_valueText == nullptr) return;
    LongRect text;
    m_valueText->CalcExtent(text);
    out.Union(text);
}

// The index order must match SetVertex. Indexes 0 and 1 are the measured points, which
// CollectHandleHit relies on; an index outside 0 to 11 gives kNullPoint here and is ignored there.
void CVxLineDim::GetVertex(LongPoint& out, int index) const {
    const DimGeometry& g = m_geometry;
    const LongPoint* points[] = {&g.pointA,     &g.pointB,     &g.textPoint,     &g.lineStart,
                                 &g.lineEnd,    &g.lineExtEnd, &g.leaderEnd,     &g.textAnchor,
                                 &g.witness1Start, &g.witness1End, &g.witness2Start, &g.witness2End};
    out = index >= 0 && index < 12 ? *points[index] : kNullPoint;
}

void CVxLineDim::SetVertex(int index, const LongPoint& point) {
    DimGeometry& g = m_geometry;
    LongPoint* points[] = {&g.pointA,     &g.pointB,     &g.textPoint,     &g.lineStart,
                           &g.lineEnd,    &g.lineExtEnd, &g.leaderEnd,     &g.textAnchor,
                           &g.witness1Start, &g.witness1End, &g.witness2Start, &g.witness2End};
    if (index >= 0 && index < 12) *points[index] = point;
}

void CVxLineDim::Draw(CDrawingContext& dc) {
    std::unique_ptr<CRgn> keepClear;
    // An unfilled text gives a region that the lines must leave open. A filled text gives null, so
    // the lines run through and the text, drawn last, covers them.
    if (m_valueText != nullptr) keepClear = m_valueText->GetClipRegion(dc);
    dc.SetPen(m_pen);
    dc.DrawLinearDim(m_geometry, m_startMark, m_endMark, keepClear.get());
    keepClear.reset();
    DrawValueText(dc);
}

void CVxLineDim::DrawOutline(CDrawingContext& dc) { dc.DrawLinearDim(m_geometry, m_startMark, m_endMark, nullptr); }

BOOL CVxLineDim::HitOutline(const POINT& pt, const CMapper& mapper) {
    const DimGeometry& g = m_geometry;
    return HitDimSegments(pt, mapper,
                          {{g.lineStart, g.lineEnd},
                           {g.lineExtEnd, g.lineEnd},
                           {g.lineExtEnd, g.leaderEnd},
                           {g.witness1Start, g.witness1End},
                           {g.witness2Start, g.witness2End}})
               ? TRUE
               : FALSE;
}

void CVxLineDim::CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt,
                                  const CMapper& mapper) {
    const int hit = HitHandle(pt, mapper);
    // Only the two measured points are offered as handles to others. Both arrays grow together, so
    // equal positions in them belong to one hit.
    if (hit != 0 && hit != 1) return;
    indexes.Add(static_cast<DWORD>(hit));
    shapes.Add(this);
}

void CVxLineDim::MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement) {
    CVxAssocDim::MapRect(from, to, replacement);
    // Stretching can change the slope, so the angle is taken afresh from the mapped points and
    // must follow the base call. Points (0, 0) and (10, 10) at double width become (0, 0) and (20,
    // 10), a flatter line.
    if (m_kind >= kAligned) m_dimAngle = VectorAngle(m_geometry.pointB - m_geometry.pointA);
}

void CVxLineDim::Rotate(int32_t angle, int16_t centreKind, const LongPoint* point) {
    CVxAssocDim::Rotate(angle, centreKind, point);
    if (m_kind >= kAligned) {
        m_dimAngle = NormalizeAngle(WrapAdd(m_dimAngle, angle));
    } else {
        // Horizontal and vertical dimensions stay on their axis however their points are turned,
        // so no shape angle may remain.
        SetAngle(0);
    }
}

void CVxLineDim::Mirror(const LongPoint& a, const LongPoint& b) {
    if (m_kind >= kAligned) {
        const int32_t line = VectorAngle(b - a);
        // Reflection takes an angle to twice the line's angle minus itself: with the line at 90
        // degrees, 30 becomes 180 - 30 = 150.
        m_dimAngle = NormalizeAngle(WrapSub(WrapAdd(line, line), m_dimAngle));
    }
    CVxAssocDim::Mirror(a, b);
}

void CVxLineDim::Flip(uint8_t vertical, const LongPoint* axis) {
    CVxAssocDim::Flip(vertical, axis);
    // An angle of 30 becomes 150 for a vertical flip and 330 otherwise. These differ by a half
    // turn, so they describe the same slope in opposite directions. The layout ignores the angle
    // for the horizontal and vertical kinds.
    m_dimAngle = NormalizeAngle(WrapSub(vertical ? kHalfTurn : 0, m_dimAngle));
}

void CVxLineDim::MeasureInto(CShapeView& view, const DimGeometry& g, CVxDimStr& text) const {
    CString value, upper, lower;
    BuildLengthTexts(view, VectorLength(g.lineEnd - g.lineStart), value, upper, lower);
    // The strings come first because they determine the size of the box that is then placed.
    SetValueStrings(view, text, value, upper, lower);
    PlaceValueText(text, g);
}

void CVxLineDim::UpdateMeasure(CShapeView& view) {
    CVxAssocDim::UpdateMeasure(view);
    if (m_valueText == nullptr) return;
    MeasureInto(view, m_geometry, *m_valueText);
}

void CVxLineDim::UpdateLayout(const CMapper& mapper) {
    LayoutLineDim(m_kind, m_dimAngle, m_geometry, mapper);
    // The text must be placed before the extent is updated, since CalcExtent includes the text's
    // box.
    if (m_valueText != nullptr) PlaceValueText(*m_valueText, m_geometry);
    UpdateExtent();
}

double CVxLineDim::GetLength(const ScaleRatio& ratio) const {
    return WidthToUserUnits(ratio, VectorLength(m_geometry.lineEnd - m_geometry.lineStart));
}

const int32_t* CVxLineDim::GetCoordFields() const { return kCoordFields; }

void CVxLineDim::GetCoords(CoordRecord& record, int& index) const {
    CVxShape::GetCoords(record, index);
    record.values[0].length = VectorLength(m_geometry.lineEnd - m_geometry.lineStart);
}

// Index 0 moves pointA and any other index moves pointB, while the opposite point stays. Only the
// measured point changes; the line follows at the next layout.
void CVxLineDim::SetCoords(const CoordRecord& record, int& index) {
    // The base call gets a throwaway index, so it cannot change the caller's.
    int fixedBase = 0;
    CVxShape::SetCoords(record, fixedBase);
    DimGeometry& g = m_geometry;
    const int fixed = index == 0 ? 0 : 1;
    const int32_t a = VectorAngle(g.lineEnd - g.lineStart);
    const int32_t length = record.values[0].length;
    if (fixed == 1) {
        // Shifts the point by what the line's end lacks. For a line from x 0 to 100 and a new
        // length of 150 the shift is 50 along the line, so the point keeps its distance from the
        // line.
        g.pointB = g.pointB + (g.lineStart + RotateVector({length, 0}, a) - g.lineEnd);
    } else {
        g.pointA = g.pointA + (g.lineEnd + RotateVector({WrapSub(0, length), 0}, a) - g.lineStart);
    }
}
