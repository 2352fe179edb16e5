/*
 * Builds regular polygons and stars from one dragged line. Update snaps the line and shows its
 * length; ComputeVertices then derives a centre and a first vertex from it according to the mode,
 * and Turned rotates the rest into place. Preview and Finish both recompute the vertices, so the
 * shape matches the last outline. If a result would leave the 32-bit coordinates, the computation
 * returns false: the preview then shows only the dragged line, and Finish builds nothing.
 */
#include "view/tools/RegPolySketcher.h"

#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/FixedGeometry.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/Mapper.h"
#include "view/EditingContext.h"
#include "view/EditStep.h"
#include "view/tools/TrackingSite.h"
#include "document/KestraneDoc.h"
#include "view/MeasureFields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// A point whose coordinates may have left the 32-bit range on the way.
struct WidePoint {
    double x;
    double y;
};

// NaN fails both comparisons, so it is rejected along with values out of range.
bool Fits(double v) { return v >= INT32_MIN && v <= INT32_MAX; }

// Truncates toward zero after adding a half, as the tools' scalings do; false when it does not fit.
bool ToPoint(const WidePoint& w, LongPoint& out) {
    // The test comes before the casts because converting a double that does not fit an int32_t is
    // undefined in C++. On failure the output is left untouched.
    if (!Fits(w.x) || !Fits(w.y)) return false;
    out = {static_cast<int32_t>(w.x), static_cast<int32_t>(w.y)};
    return true;
}

LongPoint Midpoint(const LongPoint& a, const LongPoint& b) {
    // The difference is taken in 64 bits, since two far-apart points can differ by more than 32
    // bits hold. The shift rounds down: from 0 to 3 gives 1, from 0 to -3 gives -2.
    return {static_cast<int32_t>(a.x + ((int64_t{b.x} - a.x) >> 1)), static_cast<int32_t>(a.y + ((int64_t{b.y} - a.y) >> 1))};
}

// from + (to - from) / c, each offset in doubles with a half added, truncated toward zero.
WidePoint Stretched(const LongPoint& from, const LongPoint& to, double c) {
    // The callers pass a cosine below 1, so the offset grows: 100 at a cosine of 0.7071 becomes
    // 141.
    return {from.x + std::trunc((static_cast<double>(to.x) - from.x) / c + 0.5),
            from.y + std::trunc((static_cast<double>(to.y) - from.y) / c + 0.5)};
}

// from + (to - from) * k / 65536 as MulDiv does it (rounded).
WidePoint Scaled(const LongPoint& from, const LongPoint& to, int32_t k) {
    // With k below 65536 the product stays under 2^48, which a double holds exactly, so only the
    // final division is rounded.
    auto part = [k](int64_t d) { return static_cast<double>(std::llround(static_cast<double>(d) * k / 65536.0)); };
    return {from.x + part(int64_t{to.x} - from.x), from.y + part(int64_t{to.y} - from.y)};
}

// Turns every further vertex from vertex 0 by step about the centre, clockwise on the screen;
// false when one leaves the coordinates.
bool Turned(std::vector<LongPoint>& vertices, const LongPoint& centre, const LongPoint& first, int32_t step,
            bool alternate = false, const LongPoint* inner = nullptr) {
    // Callers must pass a vector that is not empty, since this write is not checked.
    vertices[0] = first;
    for (size_t i = 1; i < vertices.size(); ++i) {
        // When alternating, odd vertices are turned from the inner point and even ones from the
        // first, so inner may not be null then.
        const LongPoint& from = alternate && (i % 2) == 1 ? *inner : first;
        // Each angle is computed from the index rather than from the previous vertex, so rounding
        // does not build up around the figure.
        const double turn = -static_cast<double>(step) * static_cast<double>(i);
        const int32_t a = NormalizeAngle(static_cast<int32_t>(std::fmod(turn, static_cast<double>(kFullTurn))));
        const double radius = VectorLengthD({from.x - centre.x, from.y - centre.y});
        // Tests the whole circle through the source point, not just the turned vertex, and does so
        // before the rotation produces 32-bit coordinates.
        if (!Fits(centre.x + radius) || !Fits(centre.x - radius) || !Fits(centre.y + radius) || !Fits(centre.y - radius))
            return false;
        vertices[i] = RotatePoint(from, a, centre);
    }
    return true;
}

void DrawOutline(CDC* pDC, const CMapper& mapper, const std::vector<LongPoint>& vertices, const LongPoint& start,
                 const LongPoint& end) {
    POINT p;
    // An empty list means there is no valid figure, and only the dragged line below is drawn.
    if (!vertices.empty()) {
        mapper.DocToDevicePoint(&p, vertices[0]);
        pDC->MoveTo(p);
        for (size_t i = 1; i < vertices.size(); ++i) {
            mapper.DocToDevicePoint(&p, vertices[i]);
            pDC->LineTo(p);
        }
        mapper.DocToDevicePoint(&p, vertices[0]);
        pDC->LineTo(p);
    }
    mapper.DocToDevicePoint(&p, start);
    pDC->MoveTo(p);
    mapper.DocToDevicePoint(&p, end);
    pDC->LineTo(p);
}

// Builds the closed polygon, puts it in a group of its own, adds and selects the group.
void BuildGroup(CEditingContext& edit, const std::vector<LongPoint>& vertices) {
    CKestraneDoc* doc = edit.GetDocument();
    // Creation, grouping and selection share one edit step, so they form a single undoable action.
    CEditStep step(edit, IDS_ACTION_CREATION);
    auto* polygon = new CVxPolygonShape(CVxPolygonShape::kPolygon, static_cast<int>(vertices.size()), true);
    for (size_t i = 0; i < vertices.size(); ++i) polygon->SetVertex(static_cast<int>(i), vertices[i]);
    polygon->SetPen(doc->GetAttributes().m_pen);
    polygon->SetFill(doc->GetAttributes().m_fill);
    polygon->UpdateExtent();
    polygon->SetDatumIndex(-3);
    auto* group = new CVxGroupShape(polygon);
    group->UpdateExtent();
    group->SetDatumIndex(-3);
    doc->AddShape(group, nullptr);
    edit.SelectShape(group, true);
    step.Commit();
}

}  // namespace

// -- Regular polygon ----------------------------------------------------------------------------------

CRegPolySketcher::CRegPolySketcher(int mode, int sides)
    : m_nMode(mode), m_nSides(static_cast<int16_t>(sides)), m_pVertices(m_nSides >= 3 ? static_cast<size_t>(m_nSides) : 0) {}

void CRegPolySketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    // Both ends start equal, so a press without movement is recognised in Finish and builds
    // nothing.
    m_ptStart = m_ptEnd = *start;
}

void CRegPolySketcher::Update(const LongPoint* point) {
    m_ptEnd = *point;
    // Snapping comes before the length is measured, so the read-out shows the line actually used.
    m_edit->GetDocument()->GetUnitsSettings().SnapAngle(m_ptEnd, m_ptStart, IsKeyDown(VK_SHIFT));
    // In modes 1 and 3 the drag starts at the centre, so its length is shown as a radius; in the
    // others it spans the figure.
    const bool radius = m_nMode == 1 || m_nMode == 3;
    m_site->GetMeasureFields().Set(0, radius ? 4 : 3, VectorLength({m_ptEnd.x - m_ptStart.x, m_ptEnd.y - m_ptStart.y}));
}

// In modes 0 and 1 the end sets the middle of a side or, for mode 0 with an odd count, a corner.
// In mode 2 it is a corner or, for an odd count, a side's middle; in the default mode it is a
// corner. Parity matters because an even polygon has a side opposite each side, while an odd one
// has a corner there.
bool CRegPolySketcher::ComputeVertices() {
    if (m_pVertices.empty()) return false;
    const int n = m_nSides;
    const int32_t s = kFullTurn / n;
    const int32_t h = s >> 1;
    const SinCos turn = AngleSinCos(h);
    const double c = turn.c;
    // With an odd count the line from a side's middle to the opposite corner is divided by the
    // centre in the ratio c to 1. For a triangle c is 0.5, so k is 21845, a third of 65536. At
    // least three sides keep c at 0.5 or more, so k is never zero.
    const int32_t k = static_cast<int32_t>(c / (c + 1.0) * 65536.0 + 0.5);
    const bool even = n % 2 == 0;
    LongPoint centre;
    LongPoint first;
    switch (m_nMode) {
    case 0:
        if (even) {
            centre = Midpoint(m_ptStart, m_ptEnd);
            // The end is the middle of a side, so it is pushed out to corner distance and then
            // turned by half a step. For a square dragged 200 across, the centre is at 100 and the
            // corner 141 from it.
            if (!ToPoint(Stretched(centre, m_ptEnd, c), first)) return false;
            first = RotatePointSC(first, turn, centre);
        } else {
            // The drag starts at a side's middle and ends at the opposite corner, so the centre
            // lies the fraction k along it.
            if (!ToPoint(Scaled(m_ptStart, m_ptEnd, k), centre)) return false;
            first = m_ptEnd;
        }
        break;
    case 1:
        centre = m_ptStart;
        if (even) {
            if (!ToPoint(Stretched(m_ptStart, m_ptEnd, c), first)) return false;
            first = RotatePointSC(first, turn, centre);
        } else {
            // The corner opposite the side whose middle is the end.
            const double f = 65536.0 / k;
            // The factor is the inverse of k. For a triangle it is about 3: with the side 10 from
            // the centre, the opposite corner is 30 from the side and so 20 beyond the centre.
            const WidePoint w{m_ptEnd.x + std::round((static_cast<double>(m_ptStart.x) - m_ptEnd.x) * f),
                              m_ptEnd.y + std::round((static_cast<double>(m_ptStart.y) - m_ptEnd.y) * f)};
            if (!ToPoint(w, first)) return false;
        }
        break;
    case 2:
        if (even) {
            centre = Midpoint(m_ptStart, m_ptEnd);
            first = m_ptEnd;
        } else {
            // Here the start is the corner, so the fraction is measured from the end, where the
            // side is.
            if (!ToPoint(Scaled(m_ptEnd, m_ptStart, k), centre)) return false;
            first = m_ptStart;
        }
        break;
    default:
        centre = m_ptStart;
        first = m_ptEnd;
        break;
    }
    return Turned(m_pVertices, centre, first, s);
}

void CRegPolySketcher::DrawFeedback(CDC* pDC) {
    const bool valid = ComputeVertices();
    // A failed computation can leave the buffer partly overwritten, so this empty list is drawn in
    // its place.
    static const std::vector<LongPoint> kNone;
    DrawOutline(pDC, m_edit->GetMapper(), valid ? m_pVertices : kNone, m_ptStart, m_ptEnd);
}

bool CRegPolySketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    if (m_ptStart == m_ptEnd || !ComputeVertices()) return false;
    BuildGroup(*m_edit, m_pVertices);
    return true;
}

// -- Star -------------------------------------------------------------------------------------------

CStarSketcher::CStarSketcher(int mode, int points, int thickness)
    : m_nMode(mode), m_nPoints(static_cast<int16_t>(points)), m_nThickness(thickness),
      m_pVertices(m_nPoints >= 3 ? static_cast<size_t>(2 * m_nPoints) : 0) {}

void CStarSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    m_ptStart = m_ptEnd = *start;
}

void CStarSketcher::Update(const LongPoint* point) {
    m_ptEnd = *point;
    m_edit->GetDocument()->GetUnitsSettings().SnapAngle(m_ptEnd, m_ptStart, IsKeyDown(VK_SHIFT));
    m_site->GetMeasureFields().Set(0, m_nMode == 1 ? 4 : 3, VectorLength({m_ptEnd.x - m_ptStart.x, m_ptEnd.y - m_ptStart.y}));
}

bool CStarSketcher::ComputeVertices() {
    if (m_pVertices.empty()) return false;
    const int p = m_nPoints;
    // Half the angle between two tips, in degrees: 36 for five points. Tips and inner points
    // alternate at this spacing.
    const double h = 360.0 / p / 2.0;
    const int32_t halfStep = RoundHalfAway(h * 65536.0);
    const double c = std::cos(h * M_PI / 180.0);
    const bool even = p % 2 == 0;
    LongPoint centre;
    LongPoint tip;
    if (m_nMode == 0) {
        centre = Midpoint(m_ptStart, m_ptEnd);
        // With an odd count no tip lies opposite another, so only the start can be one. With an
        // even count both ends are tips.
        tip = even ? m_ptEnd : m_ptStart;
    } else {
        centre = m_ptStart;
        if (even) {
            // The end points midway between two tips, on the line joining them. Dividing by the
            // cosine reaches tip distance, and half a step turns it onto a tip.
            if (!ToPoint(Stretched(m_ptStart, m_ptEnd, c), tip)) return false;
            tip = RotatePointSC(tip, AngleSinCos(halfStep), centre);
        } else {
            // With an odd count a tip lies opposite each gap, so the end is mirrored through the
            // centre at full length: centre (50, 50) and end (60, 50) give (40, 50).
            const WidePoint w{2.0 * m_ptStart.x - m_ptEnd.x, 2.0 * m_ptStart.y - m_ptEnd.y};
            if (!ToPoint(w, tip)) return false;
        }
    }
    // At 100 percent the inner points fall on the straight lines between neighbouring tips. With
    // five points and 50 percent the factor is about 0.405 of the tip's distance.
    const double m = m_nThickness * c / 100.0;
    const WidePoint w{centre.x + std::trunc((static_cast<double>(tip.x) - centre.x) * m + 0.5),
                      centre.y + std::trunc((static_cast<double>(tip.y) - centre.y) * m + 0.5)};
    LongPoint inner;
    if (!ToPoint(w, inner)) return false;
    // The inner point still lies on the tip's own ray. Turning it by odd numbers of half steps
    // moves it between the tips.
    return Turned(m_pVertices, centre, tip, halfStep, true, &inner);
}

void CStarSketcher::DrawFeedback(CDC* pDC) {
    const bool valid = ComputeVertices();
    static const std::vector<LongPoint> kNone;
    DrawOutline(pDC, m_edit->GetMapper(), valid ? m_pVertices : kNone, m_ptStart, m_ptEnd);
}

bool CStarSketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    if (m_ptStart == m_ptEnd || !ComputeVertices()) return false;
    // A thickness past 100 percent puts the inner points beyond the tips, far from the page the
    // pointer was kept on: the drawing grows to the right and down to hold the star, and a star
    // that would reach left of or above the drawing, where it cannot grow, is not drawn.
    const bool beforeOrigin = std::any_of(m_pVertices.begin(), m_pVertices.end(),
                                          [](const LongPoint& v) { return v.x < 0 || v.y < 0; });
    // Refused before BuildGroup, so the user gets the message and the document stays unchanged. A
    // coordinate of exactly zero is accepted.
    if (beforeOrigin) {
        m_edit->ShowMessage(IDS_STAR_OUTSIDE_DRAWING);
        return false;
    }
    BuildGroup(*m_edit, m_pVertices);
    // Runs after BuildGroup, so the new star is among the shapes the drawing is fitted to.
    m_edit->GetDocument()->FitDrawingToShapes(TRUE);
    return true;
}
