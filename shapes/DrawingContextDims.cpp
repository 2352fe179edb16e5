// CDrawingContext: the lines and marks of laid-out dimensions.
#include "shapes/DrawingContext.h"

#include "shapes/DimFormat.h"
#include "shapes/DimGeometry.h"
#include "shapes/DimStandard.h"
#include "shapes/FixedGeometry.h"
#include "shapes/GDIGuards.h"
#include "shapes/Mapper.h"

namespace {

// Turns a mark into the arc-mark variant that points the other way round.
constexpr int kTurnedMarks = 0x40;

// The point at length from p, away from toward.
LongPoint Beyond(const LongPoint& p, const LongPoint& toward, int32_t length) {
    // The offset runs towards the other point and is then subtracted, which puts the result on the
    // opposite side: p (0, 0), toward (10, 0) and length 3 give v (3, 0) and the result (-3, 0).
    const int32_t angle = VectorAngle({toward.x - p.x, toward.y - p.y});
    const LongPoint v = RotateVector({length, 0}, angle);
    return {p.x - v.x, p.y - v.y};
}

}  // namespace

// Without a format no witness lines are drawn, while DrawDimLegs takes a missing format as arrows
// inside. A line whose two ends coincide counts as absent.
void CDrawingContext::DrawWitnessLines(const DimGeometry& g) {
    if (g.format == nullptr || !g.format->witnessLines) return;
    if (g.witness1Start != g.witness1End) {
        DrawLine(g.witness1Start, g.witness1End);
        // The next piece starts elsewhere, so no join may carry over to it.
        ResetJoin();
    }
    if (g.witness2Start != g.witness2End) {
        DrawLine(g.witness2Start, g.witness2End);
        ResetJoin();
    }
}

void CDrawingContext::DrawDimLegs(const DimGeometry& g, int16_t firstMark, int16_t secondMark) {
    const bool inside = g.format == nullptr || g.format->arrowsInside;
    MoveTo(g.lineStart);
    if (inside) {
        LineTo(g.lineEnd, firstMark, secondMark);
        ResetJoin();
    } else {
        // Marks outside: short legs beyond each end, and no line between them.
        int32_t leg = 0;
        // Without a standard the leg stays 0, and the outside legs have no length.
        if (g.standard != nullptr) m_mapper->UnitsToFixed(&leg, g.standard->outsideLineLength);
        if (firstMark != 0) {
            DrawLine(g.lineStart, Beyond(g.lineStart, g.lineEnd, leg), firstMark);
            ResetJoin();
        }
        MoveTo(g.lineEnd);
        // With an extension no leg is drawn here: the extension leaves lineEnd on the same side
        // and carries the second mark at its start instead.
        if (g.lineExtEnd == g.lineEnd && secondMark != 0) {
            DrawLine(g.lineEnd, Beyond(g.lineEnd, g.lineStart, leg), secondMark);
            ResetJoin();
        }
    }
    if (g.lineExtEnd != g.lineEnd) {
        MoveTo(g.lineEnd);
        LineTo(g.lineExtEnd, inside ? 0 : secondMark);
        ResetJoin();
        // The leader continues from the current position at lineExtEnd, so it is drawn only when
        // there is an extension.
        if (g.leaderEnd != g.lineExtEnd) {
            LineTo(g.leaderEnd);
            ResetJoin();
        }
    }
}

void CDrawingContext::DrawLinearDim(const DimGeometry& g, int16_t firstMark, int16_t secondMark,
                                    const CRgn* keepClear) {
    CGDIClipRegion clip(m_pDC, keepClear, RGN_DIFF);
    // A full copy, since the blade setting must last only for this dimension; an early return
    // added below would leave the blade pen set.
    const PenModel pen = m_pen;
    PenModel blade = pen;
    blade.SetBladePen();
    SetPen(blade);
    DrawWitnessLines(g);
    DrawDimLegs(g, firstMark, secondMark);
    SetPen(pen);
}

void CDrawingContext::DrawRadialDim(const DimGeometry& g, int16_t firstMark, int16_t secondMark,
                                    const CRgn* keepClear) {
    CGDIClipRegion clip(m_pDC, keepClear, RGN_DIFF);
    DrawDimLegs(g, firstMark, secondMark);
}

void CDrawingContext::DrawAngularDim(const DimGeometry& g, int16_t firstMark, int16_t secondMark,
                                     const CRgn* keepClear) {
    CGDIClipRegion clip(m_pDC, keepClear, RGN_DIFF);
    DrawWitnessLines(g);
    // The radius comes from lineStart alone: a vertex at (0, 0) and a start at (3, 4) give 5. The
    // extension reuses it, so both arcs lie on one circle.
    const int32_t r = VectorLength({g.lineStart.x - g.vertex.x, g.lineStart.y - g.vertex.y});
    const LongPoint radii{r, r};
    if (g.format == nullptr || g.format->arrowsInside) {
        DrawArc(g.vertex, radii, g.lineStart, g.lineEnd, g.arcDirection, 0, firstMark, secondMark);
    } else {
        // Unlike the straight legs, marks outside keep the same arc ends here and are only turned
        // round.
        DrawArc(g.vertex, radii, g.lineStart, g.lineEnd, g.arcDirection, 0, firstMark, secondMark, true,
                kTurnedMarks);
    }
    ResetJoin();
    if (g.lineExtEnd != g.lineEnd) {
        DrawArc(g.vertex, radii, g.lineEnd, g.lineExtEnd, g.arcDirection, 0);
        ResetJoin();
    }
}
