/*
 * Implements the tools that draw one straight line, freely, at stepped angles, off another object
 * or tangent to two circles, and those that pick a reference line or point. Most keep their
 * geometry in m_ptStart and m_ptEnd: Begin sets them, Update applies the constraints, DrawFeedback
 * shows them and Finish builds from them. The tangent tool instead gathers two circles and two
 * clicks and computes its line in Finish. New lines are added inside an edit step that is opened
 * only once the ends are known to differ; the reference tools add no shape.
 */
#include "view/tools/LineSketcher.h"
#include "document/Prompts.h"

#include "document/Layer.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/Edge.h"
#include "shapes/FixedGeometry.h"
#include "shapes/VxLineShape.h"
#include "shapes/Mapper.h"
#include "view/EditingContext.h"
#include "view/EditStep.h"
#include "view/ScrollingWindow.h"
#include "view/tools/TrackingSite.h"
#include "view/tools/MistakeCounter.h"
#include "document/KestraneDoc.h"
#include "view/ToolPrompt.h"
#include "view/MeasureFields.h"
#include "view/Snapper.h"
#include "view/tools/FeedbackDrawing.h"

#include <cmath>

namespace {

LongPoint Minus(const LongPoint& a, const LongPoint& b) { return {a.x - b.x, a.y - b.y}; }

}  // namespace

// -- Free line ---------------------------------------------------------------------------------

void CLineSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    m_ptStart = *start;
    m_ptEnd = *start;
}

int CLineSketcher::ClassifyMessage() {
    switch (m_msg.message) {
    case WM_KEYDOWN:
        // Keys other than Escape run Update again, so pressing Shift changes the line without a
        // mouse move.
        return m_msg.wParam == VK_ESCAPE ? SketchCancel : SketchUpdate;
    case WM_LBUTTONDOWN:
        // A press arrives here only after a release that was ignored, so it is the second click of
        // a click-click line.
        return SketchFinish;
    case WM_LBUTTONUP:
        // A click without a drag keeps the line going: the next click ends it.
        return m_ptEnd == m_ptStart ? SketchIgnore : SketchFinish;
    default:
        return CSketcher::ClassifyMessage();
    }
}

void CLineSketcher::ShowLineFields(int lengthKind) {
    const LongPoint v = Minus(m_ptEnd, m_ptStart);
    m_site->GetMeasureFields().Set(0, lengthKind, VectorLength(v));
    m_site->GetMeasureFields().Set(1, -1, VectorAngle(v));
}

void CLineSketcher::Update(const LongPoint* point) {
    m_ptEnd = *point;
    // The direction is settled before the length is snapped, and the fields are filled last so
    // that they show the adjusted line.
    m_edit->GetDocument()->GetUnitsSettings().SnapAngle(m_ptEnd, m_ptStart, IsKeyDown(VK_SHIFT));
    if (IsKeyDown(VK_MENU)) m_site->GetSnapper().SnapLengthToGrid(m_ptStart, m_ptEnd);
    ShowLineFields();
}

void CLineSketcher::DrawFeedback(CDC* pDC) {
    if (m_ptStart == m_ptEnd) return;
    DrawLine(pDC, m_edit->GetMapper(), m_ptStart, m_ptEnd);
}

bool CLineSketcher::BuildLine(int32_t angleStep) {
    // Returning before the edit step is opened keeps an empty line from starting one.
    if (m_ptStart == m_ptEnd) return false;
    CEditStep step(*m_edit, IDS_ACTION_CREATION);
    AddCreatedShape(new CVxLineShape(m_ptStart, m_ptEnd, angleStep), m_edit->GetDocument()->GetAttributes().m_pen,
                    nullptr);
    step.Commit();
    return true;
}

// The line is built from m_ptStart and m_ptEnd, which hold the constraints applied by Update, and
// not directly from current.
bool CLineSketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    return BuildLine(0);
}

// -- Constrained line ----------------------------------------------------------------------------

void CConstrLineSketcher::Update(const LongPoint* point) {
    m_ptEnd = *point;
    if (!IsKeyDown(VK_SHIFT) && m_nAngleStep > 0) {
        // Angles are degrees in 16.16 fixed point; adding 0x8000 before the shift rounds to a
        // whole degree.
        const int32_t d = (VectorAngle(Minus(m_ptEnd, m_ptStart)) + 0x8000) >> 16;
        // Picks a multiple of the step near the angle. With a step of 15, 40 degrees gives 48 / 15
        // = 3, so 45; 355 gives 363 / 15 = 24, so 360, which the remainder turns into 0.
        const int32_t s = ((m_nAngleStep >> 1) + d + 1) / m_nAngleStep * m_nAngleStep % 360;
        const int32_t a = s << 16;
        // Multiples of 90 are left out because the slope has no finite value at 90 and 270
        // degrees.
        if (s % 90 != 0) {
            // The end keeps its x; its y moves onto the ray (y grows downwards).
            const double slope = FixedSin(a) / FixedCos(a);
            m_ptEnd.y = RoundHalfAway(m_ptStart.y + static_cast<double>(m_ptEnd.x - m_ptStart.x) * slope);
        }
        // This also takes in 0, 90, 180 and 270, which the ray calculation above passed over.
        if (s % 45 == 0) {
            // On an axis or a diagonal the end settles exactly there; a diagonal chosen by the
            // step must not fall back to the axis the pointer is nearer to.
            if (s % 180 == 0)
                m_ptEnd.y = m_ptStart.y;
            else if (s % 90 == 0)
                m_ptEnd.x = m_ptStart.x;
            ConstrainAngle45(m_ptEnd, m_ptStart);
        }
    }
    if (IsKeyDown(VK_MENU)) m_site->GetSnapper().SnapLengthToGrid(m_ptStart, m_ptEnd);
    ShowLineFields();
}

bool CConstrLineSketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    // The step goes into the new shape, where a free line passes 0.
    return BuildLine(m_nAngleStep);
}

// -- Lines off other objects ---------------------------------------------------------------------

void CSpecialLineSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CLineSketcher::Begin(pDC, start);
    m_site->GetPrompt().SetPrompt(IDS_PROMPT_CLICK_POINT);
    // Cancel and Finish both set the mode back to kSnapNone, so a new way out of this tool has to
    // do so too.
    m_site->GetSnapper().SetSnapMode(kSnapObjectsThenGrid);
}

int CSpecialLineSketcher::ClassifyMessage() {
    switch (m_msg.message) {
    case WM_LBUTTONDOWN:
        // From a circle, a click inside it has no tangent.
        return m_nKind == kFromCircle && m_ptStart == m_ptEnd ? SketchIgnore : SketchFinish;
    case WM_LBUTTONUP:
        return SketchIgnore;  // the release of the press that picked the object
    default:
        return CLineSketcher::ClassifyMessage();
    }
}

void CSpecialLineSketcher::Update(const LongPoint* point) {
    m_ptEnd = *point;
    switch (m_nKind) {
    case kFromPoint:
        // The start is set again on each update, since the base class's Begin put it at the click
        // and not at the fixed point.
        m_ptStart = m_ptFixed;
        break;
    case kOffEdge:
        if (m_pEdge != nullptr) m_pEdge->ProjectPoint(m_ptEnd, m_ptStart);
        break;
    case kFromCircle: {
        const double h = VectorLengthD(Minus(m_ptEnd, m_ptFixed));
        const double r = m_nRadius;
        // On or inside the circle the start collapses onto the end, which ClassifyMessage and
        // BuildLine both take to mean that there is no line.
        if (h <= r) {
            m_ptStart = m_ptEnd;
        } else {
            const int32_t toward = VectorAngle(Minus(m_ptEnd, m_ptFixed));
            // The radius to the contact is square to the tangent, so the angle at the centre has
            // cosine r / h. With r = 30 and h = 50 the tangent is 40 long and the turn is
            // atan2(40, 30), about 53.13 degrees.
            const int32_t turn = RoundHalfAway(std::atan2(std::sqrt(h * h - r * r), r) * 180.0 / M_PI * 65536.0);
            // The two tangents lie mirrored about the line from the centre to the pointer; Alt
            // picks the other one.
            const int32_t a = NormalizeAngle(IsKeyDown(VK_MENU) ? toward - turn : toward + turn);
            // The contact is the point at angle 0 on the circle, turned about the centre.
            m_ptStart = RotatePoint({m_ptFixed.x + m_nRadius, m_ptFixed.y}, a, m_ptFixed);
        }
        break;
    }
    case kParallelToEdge: {
        if (m_pEdge == nullptr) return;
        LongPoint foot;
        // Only the pointer's distance from the edge's line counts. For an edge from (0, 0) to
        // (100, 0) and the pointer at (30, 20), the foot is (30, 0), the shift (0, 20), and the
        // new line runs from (100, 20) to (0, 20).
        PerpendicularFoot(m_ptEnd, m_pEdge->GetStart(), m_pEdge->GetEnd(), foot);
        // Alt snaps the offset from the edge, not the length of the line, which stays that of the
        // edge.
        if (IsKeyDown(VK_MENU)) m_site->GetSnapper().SnapLengthToGrid(foot, m_ptEnd);
        const LongPoint shift = Minus(m_ptEnd, foot);
        m_site->GetMeasureFields().Set(0, 8, VectorLength(shift));
        m_site->GetMeasureFields().Set(1, -1, VectorAngle(shift));
        m_ptStart = m_pEdge->GetEnd() + shift;
        m_ptEnd = m_pEdge->GetStart() + shift;
        // Returning here keeps the offset in the measure fields; ShowLineFields would replace it
        // with the line's own length.
        return;
    }
    default:
        break;
    }
    // For a circle Alt already chooses the tangent, so it must not snap the length as well.
    if (m_nKind != kFromCircle && IsKeyDown(VK_MENU)) m_site->GetSnapper().SnapLengthToGrid(m_ptStart, m_ptEnd);
    ShowLineFields();
}

void CSpecialLineSketcher::Cancel(CDC* pDC, const LongPoint* current) {
    m_site->GetSnapper().SetSnapMode(kSnapNone);
    CLineSketcher::Cancel(pDC, current);
}

bool CSpecialLineSketcher::Finish(CDC* pDC, const LongPoint* current) {
    m_site->GetSnapper().SetSnapMode(kSnapNone);
    // The parallel copy needs its own ending because BuildLine uses the current pen.
    if (m_nKind != kParallelToEdge) return CLineSketcher::Finish(pDC, current);
    CSketcher::Finish(pDC, current);
    if (m_ptStart == m_ptEnd) return false;
    CEditStep step(*m_edit, IDS_ACTION_CREATION);
    auto* line = new CVxLineShape(m_ptStart, m_ptEnd, 0);
    // The copy takes the pen of the shape whose edge it copies.
    const PenModel* pen = &m_edit->GetDocument()->GetAttributes().m_pen;
    if (CLayer* layer = m_edit->GetDocument()->GetActiveLayer(); layer != nullptr && m_pEdge != nullptr) {
        // The first shape in list order that has the edge and a pen decides; if none does, the
        // current pen stays. The pen comes from the shape FindEdgeVertices returns, not from the
        // list entry.
        for (POSITION pos = layer->GetShapes().GetHeadPosition(); pos != nullptr;) {
            int first = 0;
            int second = 0;
            CVxShape* owner = layer->GetShapes().GetNext(pos)->FindEdgeVertices(*m_pEdge, first, second);
            if (owner != nullptr && owner->GetPen() != nullptr) {
                pen = owner->GetPen();
                break;
            }
        }
    }
    AddCreatedShape(line, *pen, nullptr);
    step.Commit();
    return true;
}

// -- Tangent to two circles ----------------------------------------------------------------------

void CTangentLineSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    // The place of the click is kept because it later tells which side of the circle the tangent
    // should touch.
    m_ptFirstClick = *start;
    m_site->GetPrompt().SetPrompt(IDS_PROMPT_SECOND_CIRCLE_ARC);
}

int CTangentLineSketcher::ClassifyMessage() {
    switch (m_msg.message) {
    case WM_LBUTTONDOWN: {
        // The message holds screen coordinates. They are made relative to the view and then moved
        // by the scroll offset before the hit test.
        POINT client = m_msg.pt;
        m_site->GetView().ScreenToClient(&client);
        CPoint scroll;
        m_site->GetScrolling().GetScrollOffset(scroll);
        const POINT press = {client.x + scroll.x, client.y + scroll.y};
        CKestraneDoc* doc = m_edit->GetDocument();
        CLayer* layer = doc->GetActiveLayer();
        CVxShape* hit = layer != nullptr ? layer->HitTest(press, m_edit->GetMapper(),
                                                          doc->GetDisplaySettings().m_hideText != 0, nullptr)
                                         : nullptr;
        if (hit != nullptr && hit->HasCenter()) {
            // One circle clicked twice has no tangent to itself, so the tool is cancelled rather
            // than left waiting.
            if (hit == m_pFirst) {
                CPrompts::Current().ShowMessage(IDS_NO_TANGENT, MB_OK, nullptr);
                m_site->GetMistakes().Reset();
                return SketchCancel;
            }
            LongPoint radii;
            hit->GetRadii(radii);
            // Equal radii admit circles and circular arcs; an ellipse is reported as a wrong click
            // and the tool goes on waiting.
            if (radii.x == radii.y) {
                m_pSecond = hit;
                m_site->GetMistakes().Reset();
                return SketchFinish;
            }
        }
        m_site->GetMistakes().Report(IDS_CLICK_CIRCLE_OR_ARC);
        return SketchIgnore;
    }
    // The tool has no moving end, so it waits through moves and releases for the second press.
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return SketchIgnore;
    default:
        return CSketcher::ClassifyMessage();
    }
}

void CTangentLineSketcher::Cancel(CDC* pDC, const LongPoint* current) {
    CSketcher::Cancel(pDC, current);
    m_site->GetPrompt().SetPrompt(IDS_PROMPT_FIRST_CIRCLE_ARC);
}

// Works with contact directions from the centres: it finds which side of the line of centres each
// click lies on, chooses the outer or inner tangent from that, and turns the direction into a
// point on each circle. It returns false, with the contacts unset, when no such tangent exists.
bool CTangentLineSketcher::TangentPoints(const LongPoint& c1, int32_t r1, const LongPoint& click1, const LongPoint& c2,
                                         int32_t r2, const LongPoint& click2, LongPoint& contact1,
                                         LongPoint& contact2) {
    const int32_t d = VectorLength(Minus(c1, c2));
    // Centres that coincide give no direction to measure from, and d is a divisor further down.
    if (d <= 0) return false;
    // u runs from the smaller circle's centre to the larger's.
    const int32_t u = r1 >= r2 ? VectorAngle(Minus(c1, c2)) : VectorAngle(Minus(c2, c1));
    // Measured from u, angles from a half turn upwards are one side of the line of centres and
    // smaller ones the other. Both centres use the same u, so the two results can be compared.
    auto sideOf = [u](const LongPoint& centre, const LongPoint& click) {
        return NormalizeAngle(VectorAngle(Minus(click, centre)) - u) >= kHalfTurn;
    };
    const bool side1 = sideOf(c1, click1);
    const bool side2 = sideOf(c2, click2);
    // Clicks on the same side ask for an outer tangent, clicks on opposite sides for one that
    // crosses between the circles.
    const bool outer = side1 == side2;
    const int64_t need = outer ? std::llabs(int64_t{r1} - r2) : int64_t{r1} + r2;
    // An outer tangent is missing when one circle lies wholly inside the other, an inner one when
    // the circles overlap.
    if (d < need) return false;
    const double ratio = static_cast<double>(MulDiv(static_cast<int>(need), 0x10000, d)) / 65536.0;
    const int32_t tilt = RoundHalfAway(std::asin(std::min(ratio, 1.0)) * 180.0 / M_PI * 65536.0);
    // The contact directions lie a quarter turn less the tilt from a line of centres, on the
    // clicked side: outer tangents touch both circles in one direction, inner ones in opposite ones.
    const int32_t off = kQuarterTurn - tilt;
    // The two candidates mirror each other about the line of centres, so testing the first is
    // enough: if it is on the wrong side, the second is taken.
    auto onSide = [&](int32_t base, bool side) {
        const int32_t a = NormalizeAngle(base + off);
        const int32_t b = NormalizeAngle(base - off);
        return (NormalizeAngle(a - u) >= kHalfTurn) == side ? a : b;
    };
    int32_t a1 = 0;
    int32_t a2 = 0;
    if (outer) {
        // The contacts lean toward the smaller circle.
        a1 = onSide(NormalizeAngle(u + kHalfTurn), side1);
        // One tangent is square to both radii, so on the same side both radii point the same way.
        a2 = a1;
    } else {
        // Circle 1's contact faces circle 2 across the tangent.
        a1 = onSide(VectorAngle(Minus(c2, c1)), side1);
        a2 = NormalizeAngle(a1 + kHalfTurn);
    }
    contact1 = RotatePoint({c1.x + r1, c1.y}, a1, c1);
    contact2 = RotatePoint({c2.x + r2, c2.y}, a2, c2);
    return true;
}

bool CTangentLineSketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    m_site->GetPrompt().SetPrompt(IDS_PROMPT_SECOND_CIRCLE_ARC);
    if (m_pFirst == nullptr || m_pSecond == nullptr) return false;
    LongPoint c1;
    LongPoint c2;
    LongPoint radii1;
    LongPoint radii2;
    m_pFirst->GetCenter(c1);
    m_pSecond->GetCenter(c2);
    m_pFirst->GetRadii(radii1);
    m_pSecond->GetRadii(radii2);
    LongPoint a;
    LongPoint b;
    // The second circle's x radius is enough, as ClassifyMessage accepted it only with equal
    // radii. The contacts coincide where circles touch, for example radii 50 and 20 with centres
    // 30 apart, and that would give a line without length.
    if (!TangentPoints(c1, radii1.x, m_ptFirstClick, c2, radii2.x, *current, a, b) || a == b) {
        CPrompts::Current().ShowMessage(IDS_NO_TANGENT, MB_OK, nullptr);
        return false;
    }
    CEditStep step(*m_edit, IDS_ACTION_CREATION);
    AddCreatedShape(new CVxLineShape(a, b, 0), m_edit->GetDocument()->GetAttributes().m_pen, nullptr);
    step.Commit();
    return true;
}

// -- Reference line and point --------------------------------------------------------------------

void CRefLineSketcher::DrawFeedback(CDC* pDC) {
    if (m_ptStart == m_ptEnd) return;
    const CMapper& mapper = m_edit->GetMapper();
    POINT a;
    POINT b;
    mapper.DocToDevicePoint(&a, m_ptStart);
    mapper.DocToDevicePoint(&b, m_ptEnd);
    // Different drawing points can fall on one pixel when zoomed out; dx and dy would then both be
    // 0 and the scale below would divide by zero.
    if (a.x == b.x && a.y == b.y) return;
    CRect box;
    pDC->GetClipBox(&box);
    box.InflateRect(1, 1);
    // The whole line through the two points, as far as the visible box reaches.
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // The reach exceeds the box's size plus the distance from a to its corner, so the line spans
    // the box wherever a lies.
    const double reach = 2.0 * (box.Width() + box.Height() + std::abs(a.x - box.left) + std::abs(a.y - box.top));
    // The larger component is stretched to the reach. With (3, 4) and a reach of 2000 the scale is
    // 500, and the ends lie (1500, 2000) to either side of a.
    const double scale = reach / std::max(std::abs(dx), std::abs(dy));
    LongPoint p1{RoundHalfAway(a.x - dx * scale), RoundHalfAway(a.y - dy * scale)};
    LongPoint p2{RoundHalfAway(a.x + dx * scale), RoundHalfAway(a.y + dy * scale)};
    // The clipped ends replace the distant ones; when the line misses the box there is nothing to
    // draw.
    if (!ClipLineToRect(p1, p2, LongRect(box.left, box.top, box.right, box.bottom))) return;
    pDC->MoveTo(p1.x, p1.y);
    pDC->LineTo(p2.x, p2.y);
}

bool CRefLineSketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    // The result only says whether two different points were given; the ends stay in the tool for
    // its user.
    return !(m_ptStart == m_ptEnd);
}

// Hides the cursor, since the drawn mark takes its place. ShowCursor keeps a count, so each Begin
// needs exactly one Cancel or Finish to bring the cursor back.
void CRefPointSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    m_ptPick = *start;
    ::ShowCursor(FALSE);
}

int CRefPointSketcher::ClassifyMessage() {
    switch (m_msg.message) {
    // Picking works without a held button: moves carry the mark along and a press ends it.
    case WM_MOUSEMOVE:
        return SketchUpdate;
    case WM_LBUTTONDOWN:
        return SketchFinish;
    default:
        return CSketcher::ClassifyMessage();
    }
}

// Runs a local tool through Track, starting at the top left corner of the drawing area with the
// scroll offset added. When tracking fails or is cancelled, out is left as it was.
bool CRefPointSketcher::PickPoint(ITrackingSite& site, LongPoint& out) {
    CRect area;
    site.GetScrolling().GetDrawingArea(area);
    CPoint scroll;
    site.GetScrolling().GetScrollOffset(scroll);
    const POINT corner = {area.left + scroll.x, area.top + scroll.y};
    CRefPointSketcher pick;
    if (!pick.Track(&site, &corner, &area, 0)) return false;
    out = pick.m_ptPick;
    return true;
}

void CRefPointSketcher::Update(const LongPoint* point) { m_ptPick = *point; }

void CRefPointSketcher::DrawFeedback(CDC* pDC) {
    POINT p;
    m_edit->GetMapper().DocToDevicePoint(&p, m_ptPick);
    CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
    CPen* old = pDC->SelectObject(&dotted);
    pDC->Ellipse(p.x - 19, p.y - 19, p.x + 19, p.y + 19);
    // The old pen goes back before the local one is destroyed, as a pen must not be deleted while
    // selected.
    pDC->SelectObject(old);
    const CRect box(p.x - 24, p.y - 24, p.x + 24, p.y + 24);
    const int mx = p.x;
    const int my = p.y;
    pDC->MoveTo(mx, box.top);
    pDC->LineTo(mx, box.top + 9);
    pDC->MoveTo(mx, box.bottom);
    pDC->LineTo(mx, box.bottom - 9);
    pDC->MoveTo(box.left, my);
    pDC->LineTo(box.left + 9, my);
    pDC->MoveTo(box.right, my);
    pDC->LineTo(box.right - 9, my);
    // LineTo leaves out its last pixel, so running from -4 to +5 covers -4 to +4 and keeps the
    // cross centred.
    pDC->MoveTo(p.x - 4, p.y);
    pDC->LineTo(p.x + 5, p.y);
    pDC->MoveTo(p.x, p.y - 4);
    pDC->LineTo(p.x, p.y + 5);
}

void CRefPointSketcher::Cancel(CDC* pDC, const LongPoint* current) {
    CSketcher::Cancel(pDC, current);
    ::ShowCursor(TRUE);
}

bool CRefPointSketcher::Finish(CDC* pDC, const LongPoint* current) {
    // The base class finishes first, and then the cursor hidden by Begin is shown again.
    CSketcher::Finish(pDC, current);
    ::ShowCursor(TRUE);
    return true;
}
