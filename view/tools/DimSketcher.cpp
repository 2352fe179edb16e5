/*
 * Tracks linear, angular and radial dimensions from the pointer and turns each into a shape of the
 * document. ClassifyMessage names the step a mouse message stands for, Update stores the pointer's
 * point, and the layout functions derive from it the lines that DrawFeedback draws. The live text
 * is measured when the second anchor is placed (linear), on each update (angular) or when the
 * half-axis changes (radial). Finish lays out a new dimension from the same points and gives it
 * the live text through AddDimension, all inside one edit step. Begin has to come first, as it
 * clears what the previous run left.
 */
#include "view/tools/DimSketcher.h"

#include "annotation/VxAngularDim.h"
#include "annotation/VxDimStr.h"
#include "annotation/VxLineDim.h"
#include "annotation/VxRadialDim.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/DimFormat.h"
#include "shapes/DrawingContext.h"
#include "shapes/Edge.h"
#include "shapes/FixedGeometry.h"
#include "shapes/GDIGuards.h"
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
#include <cstdlib>

namespace {

constexpr char kPlusMinus[] = "\xB1";

// The cross in a ring that marks an anchor, in device pixels.
void AnchorMark(CDC* pDC, const CMapper& mapper, const LongPoint& at) {
    POINT p;
    mapper.DocToDevicePoint(&p, at);
    pDC->MoveTo(p.x - 5, p.y - 5);
    // GDI's LineTo leaves out its last pixel, so going to +6 makes the stroke run evenly from -5
    // to +5. The other stroke does the same with -6.
    pDC->LineTo(p.x + 6, p.y + 6);
    pDC->MoveTo(p.x + 5, p.y - 5);
    pDC->LineTo(p.x - 6, p.y + 6);
    // A hollow brush keeps the ring from painting over the cross; the old brush is put back before
    // the caller draws on.
    CGdiObject* old = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Ellipse(p.x - 4, p.y - 4, p.x + 5, p.y + 5);
    pDC->SelectObject(old);
}

// The outline of the live text, through a drawing context of the view.
void TextOutline(CDC* pDC, CEditingContext& edit, CVxDimStr* text) {
    // There is no text until the tool has enough points to measure, so the feedback may come here
    // with null.
    if (text == nullptr) return;
    CDrawingContext dc(pDC, &edit.GetMapper(), edit.GetDocument());
    text->DrawOutline(dc);
}

CString Loaded(UINT id) {
    CString s;
    s.LoadString(id);
    return s;
}

// A new live text holding the texts, measured in the standard.
void MeasureText(CEditingContext& edit, const DimStandard* standard, CVxDimStr& text, const DimTexts& texts) {
    CViewDimDrawing drawing(edit.GetShapeView(), standard);
    text.SetStrings(drawing.Context(), texts.value, texts.upper, texts.lower);
}

void PlaceText(CVxDimStr& text, const DimGeometry& g) {
    text.SetAngle(g.textAngle);
    text.SetAlignKind(g.textAlign);
    text.SetVertex(0, g.textAnchor);
    // The extent comes last, after the angle, the alignment and the anchor it depends on have been
    // set.
    text.UpdateExtent();
}

// What every tool does with its new dimension: the pen (width code 129 with Shift), the text
// with the current fill handed over, the default datum, the layer and the selection.
void AddDimension(CEditingContext& edit, CVxAssocDim* dim, CVxDimStr*& text, bool shift, bool addToSelection) {
    CKestraneDoc* doc = edit.GetDocument();
    PenModel pen = doc->GetAttributes().m_pen;
    if (shift) pen.width = PenModel::kWidthQuarter;
    if (text != nullptr) {
        text->SetFill(doc->GetAttributes().m_fill);
        dim->SetDimStr(text);
        // The dimension has the text now. As text refers to the tool's own pointer, clearing it
        // keeps the destructor, Cancel and the next Begin from deleting it a second time.
        text = nullptr;
    }
    dim->SetPen(pen);
    dim->UpdateExtent();
    dim->SetDatumIndex(-3);
    doc->AddShape(dim, nullptr);
    edit.SelectShape(dim, addToSelection);
}

}  // namespace

DimTexts LengthDimTexts(const CKestraneDoc& doc, const CMapper& mapper, const DimFormat& format, int32_t length,
                        int diameter) {
    DimTexts out;
    if (format.useLabel) {
        out.value = format.labelText;
        return out;
    }
    ScaleRatio scale;
    doc.GetActiveLayerScale(scale);
    // In modes 1 and 2 the tolerance texts use this ratio, so the layer's scale changes the value
    // but not the tolerances beside it.
    const ScaleRatio oneToOne;
    auto text = [&](int32_t x, const ScaleRatio& ratio, uint8_t noUnits) {
        CString s;
        doc.FormatDimLength(s, x, ratio, noUnits);
        return s;
    };
    int32_t t1 = 0;
    int32_t t2 = 0;
    mapper.UnitsToFixed(&t1, format.tolerance1);
    mapper.UnitsToFixed(&t2, format.tolerance2);
    switch (format.toleranceMode) {
    case 1:
        out.value = text(length, scale, 0);
        out.upper = CString(kPlusMinus) + text(t1, oneToOne, 1);
        break;
    case 2:
        out.value = text(length, scale, 0);
        out.upper = "+" + text(t1, oneToOne, 1);
        out.lower = "-" + text(t2, oneToOne, 1);
        break;
    case 3:
        out.upper = text(WrapAdd(length, t1), scale, 1);
        out.lower = text(WrapSub(length, t2), scale, 1);
        break;
    default:
        out.value = text(length, scale, 0);
        break;
    }
    // Mode 3 leaves the value empty and a label has already returned, so neither gets a radius or
    // diameter symbol.
    if (diameter >= 0 && !out.value.IsEmpty()) {
        if (format.radiusSymbol == 1)
            out.value = Loaded(diameter != 0 ? IDS_DIM_DIAMETER_LEADING : IDS_DIM_RADIUS_LEADING) + out.value;
        else if (format.radiusSymbol == 2)
            out.value += Loaded(diameter != 0 ? IDS_DIM_DIAMETER_TRAILING : IDS_DIM_RADIUS_TRAILING);
    }
    return out;
}

DimTexts AngleDimTexts(const CKestraneDoc& doc, const DimFormat& format, int32_t angle) {
    DimTexts out;
    if (format.useLabel) {
        out.value = format.labelText;
        return out;
    }
    // Adding a half before the cast, which cuts off the fraction, rounds a positive tolerance to
    // the nearest step: 0.1 degrees is 6553.6 and becomes 6554.
    auto degrees = [](double d) { return static_cast<int32_t>(d * 65536.0 + 0.5); };
    auto text = [&](int32_t a) {
        CString s;
        doc.FormatDimAngle(s, a);
        return s;
    };
    const int32_t t1 = degrees(format.tolerance1);
    const int32_t t2 = degrees(format.tolerance2);
    switch (format.toleranceMode) {
    case 1:
        out.value = text(angle);
        out.upper = CString(kPlusMinus) + text(t1);
        break;
    case 2:
        out.value = text(angle);
        out.upper = "+" + text(t1);
        out.lower = "-" + text(t2);
        break;
    // An angle of 30 degrees with tolerances 1 and 2 gives 31 over 28, and the value stays empty.
    case 3:
        // As the placed dimension shows them: the angle plus Tol. 1 over the angle minus Tol. 2.
        out.upper = text(WrapAdd(angle, t1));
        out.lower = text(WrapSub(angle, t2));
        break;
    default:
        out.value = text(angle);
        break;
    }
    return out;
}

// -- Linear dimension --------------------------------------------------------------------------

CLineDimSketcher::CLineDimSketcher(const DimStandard* standard, const DimFormat* format, int32_t mode, int32_t kind,
                                   const CEdge* edge, bool shift, bool alt)
    : m_mode(mode), m_kind(kind), m_shift(shift ? 1 : 0), m_alt(alt ? 1 : 0) {
    m_layout.Init(standard, format);
    m_layout.pointB = m_layout.witness1Start = m_layout.witness1End = m_layout.witness2Start =
        m_layout.witness2End = LongPoint{0, 0};
    // Only the rotated kind needs an edge; the other kinds take their direction from the kind
    // itself or, when aligned, from the two anchors.
    if (kind == CVxLineDim::kRotated && edge != nullptr) {
        m_edge.reset(edge->Clone());
        // The quarter turn sets the dimension square to the edge: an edge at 0 degrees gives an
        // angle of 90.
        m_angle = NormalizeAngle(VectorAngle(edge->GetEnd() - edge->GetStart()) + kQuarterTurn);
    }
}

// Deletes only a text that no dimension has taken, since AddDimension clears m_text when it hands
// the text over.
CLineDimSketcher::~CLineDimSketcher() { delete m_text; }

void CLineDimSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    m_secondPlaced = 0;
    delete m_text;
    m_text = nullptr;
    // In a series after the first dimension, the start of the run is already the second anchor, so
    // AddPoint is called from here and the next press finishes.
    if (m_chained != 0) {
        // A chain goes on from the last second anchor, while a baseline series keeps pointA. With
        // points at 0, 10 and 25 along x, a chain measures 10 and 15, a baseline series 10 and 25.
        if (m_mode == kChained) {
            // Both values have to be saved first: pointB is overwritten just below, and textPoint
            // in AddPoint.
            m_layout.pointA = m_layout.pointB;
            m_previousLine = m_layout.textPoint;
        }
        m_layout.pointB = *start;
        AddPoint(start);
        return;
    }
    m_layout.pointA = *start;
    m_layout.pointB = *start;
    if (m_kind == CVxLineDim::kRotated) m_site->GetSnapper().SetSnapMode(kSnapObjectsThenGrid);
}

// The tool works by presses alone. Releases and double clicks are ignored, so the release of a
// press cannot place a point or finish the dimension.
int CLineDimSketcher::ClassifyMessage() {
    switch (m_msg.message) {
    case WM_MOUSEMOVE:
        return SketchUpdate;
    case WM_LBUTTONDOWN:
        return m_secondPlaced != 0 ? SketchFinish : SketchAddPoint;
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return SketchIgnore;
    default:
        return CSketcher::ClassifyMessage();
    }
}

void CLineDimSketcher::Relayout() {
    // The layout has to run before PlaceText, which reads the text's angle, alignment and anchor
    // from it. The strings are not measured again here; AddPoint did that when the anchors became
    // fixed.
    LayoutLineDim(m_kind, m_angle, m_layout, m_edit->GetMapper());
    if (m_text != nullptr) PlaceText(*m_text, m_layout);
}

void CLineDimSketcher::Update(const LongPoint* point) {
    const LongPoint& a = m_layout.pointA;
    // Until the second anchor is placed, a move only drags pointB and shows the distance; nothing
    // is laid out yet.
    if (m_secondPlaced == 0) {
        m_layout.pointB = *point;
        const LongPoint v = *point - a;
        // The field shows the part of the distance that the kind measures. From (0, 0) to (30, 40)
        // it is 30 for horizontal, 40 for vertical and 50 for aligned.
        switch (m_kind) {
        case CVxLineDim::kHorizontal: m_site->GetMeasureFields().Set(0, 1, std::abs(v.x)); break;
        case CVxLineDim::kVertical: m_site->GetMeasureFields().Set(0, 2, std::abs(v.y)); break;
        case CVxLineDim::kAligned:
            m_angle = VectorAngle(v);
            m_site->GetMeasureFields().Set(0, 7, VectorLength(v));
            m_site->GetMeasureFields().Set(1, -1, m_angle);
            break;
        default: {
            const LongPoint r = RotatePoint(*point, m_angle, a);
            m_site->GetMeasureFields().Set(0, 8, std::abs(r.x - a.x));
            m_site->GetMeasureFields().Set(1, -1, m_angle);
            break;
        }
        }
        return;
    }
    LongPoint line = *point;
    // Shift puts the new dimension line level with the previous one of the chain. The test of
    // m_chained matters because Begin fills m_previousLine only from the second dimension on.
    if (m_mode == kChained && m_chained != 0 && IsKeyDown(VK_SHIFT)) {
        if (m_kind == CVxLineDim::kHorizontal) line.y = m_previousLine.y;
        if (m_kind == CVxLineDim::kVertical) line.x = m_previousLine.x;
    }
    m_layout.textPoint = line;
    Relayout();
    switch (m_kind) {
    case CVxLineDim::kHorizontal: m_site->GetMeasureFields().Set(1, 2, std::abs(line.y - a.y)); break;
    case CVxLineDim::kVertical: m_site->GetMeasureFields().Set(1, 1, std::abs(line.x - a.x)); break;
    case CVxLineDim::kAligned:
        m_site->GetMeasureFields().Set(0, 8, std::abs(RotatePoint(line, m_angle, a).x - a.x));
        break;
    default: break;
    }
}

void CLineDimSketcher::AddPoint(const LongPoint* point) {
    m_secondPlaced = 1;
    m_site->GetPrompt().SetPrompt(IDS_PROMPT_ANCHOR);
    m_layout.pointB = *point;
    m_layout.textPoint = *point;
    // A run of a series arrives here straight from Begin, with no Update before it, so the aligned
    // angle has to be worked out from the anchors at this point.
    if (m_kind == CVxLineDim::kAligned) m_angle = VectorAngle(m_layout.pointB - m_layout.pointA);
    // Has to come before the text is made, because the value is the length of the laid-out
    // dimension line and not the distance between the anchors.
    LayoutLineDim(m_kind, m_angle, m_layout, m_edit->GetMapper());
    delete m_text;
    m_text = new CVxDimStr(1, nullptr);
    const int32_t length = VectorLength(m_layout.lineEnd - m_layout.lineStart);
    const DimTexts texts = LengthDimTexts(*m_edit->GetDocument(), m_edit->GetMapper(), *m_layout.format, length);
    MeasureText(*m_edit, m_layout.standard, *m_text, texts);
    // Placed only after MeasureText, so that the extent is taken with the strings already in it.
    PlaceText(*m_text, m_layout);
}

void CLineDimSketcher::DrawFeedback(CDC* pDC) {
    const CMapper& mapper = m_edit->GetMapper();
    const DimGeometry& g = m_layout;
    AnchorMark(pDC, mapper, g.pointA);
    // Before the second anchor there are no laid-out lines to draw, only the mark at the first
    // one.
    if (m_secondPlaced == 0) return;
    AnchorMark(pDC, mapper, g.pointB);
    // Pieces whose two ends coincide are left out, here and for the extension and the leader
    // below.
    if (!(g.witness1Start == g.witness1End)) DrawLine(pDC, mapper, g.witness1Start, g.witness1End);
    if (!(g.witness2Start == g.witness2End)) DrawLine(pDC, mapper, g.witness2Start, g.witness2End);
    DrawLine(pDC, mapper, g.lineStart, g.lineEnd);
    if (!(g.lineExtEnd == g.lineEnd)) DrawLine(pDC, mapper, g.lineEnd, g.lineExtEnd);
    if (!(g.leaderEnd == g.lineExtEnd)) DrawLine(pDC, mapper, g.lineExtEnd, g.leaderEnd);
    TextOutline(pDC, *m_edit, m_text);
}

bool CLineDimSketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    CEditStep step(*m_edit, IDS_ACTION_CREATION);
    CKestraneDoc* doc = m_edit->GetDocument();
    auto* dim = new CVxLineDim(*m_layout.standard, *m_layout.format, doc->GetAttributes().m_dimEndMarks[0],
                               doc->GetAttributes().m_dimEndMarks[1], m_kind, m_angle);
    dim->SetVertex(0, m_layout.pointA);
    dim->SetVertex(1, m_layout.pointB);
    dim->SetVertex(2, m_layout.textPoint);
    // Changed before Layout, so that the lines and the text are laid out with this setting.
    if (m_alt != 0) dim->GetFormat().arrowsInside = 0;
    dim->Layout(m_edit->GetMapper());
    // m_chained is still 0 for the first dimension of a series, so that one is not asked to join
    // the selection; the later ones are.
    AddDimension(*m_edit, dim, m_text, m_shift != 0, m_chained != 0);
    // Tells the next Begin to continue from the anchors, which stay in m_layout between the runs.
    if (m_mode != kSingle) m_chained = 1;
    m_site->GetPrompt().SetPrompt(IDS_PROMPT_FIRST_POINT);
    step.Commit();
    return true;
}

void CLineDimSketcher::Cancel(CDC* pDC, const LongPoint* current) {
    CSketcher::Cancel(pDC, current);
    delete m_text;
    // The tool can go on to another run, so the pointer must not keep the deleted text.
    m_text = nullptr;
    m_site->GetPrompt().SetPrompt(IDS_PROMPT_FIRST_POINT);
}

// -- Angular dimension -------------------------------------------------------------------------

CAngularDimSketcher::CAngularDimSketcher(const DimStandard* standard, const DimFormat* format,
                                         const CEdge& firstEdge, bool shift, bool alt)
    : m_edge1(firstEdge.Clone()), m_standard(standard), m_format(format), m_shift(shift ? 1 : 0),
      m_alt(alt ? 1 : 0) {}

CAngularDimSketcher::~CAngularDimSketcher() { delete m_text; }

void CAngularDimSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    // This is only the raw point of the first click; AddPoint turns it into the real arm end once
    // both edges are known.
    m_arm1 = *start;
    m_site->GetPrompt().SetPrompt(IDS_PROMPT_SECOND_LINE_EDGE);
    delete m_text;
    m_text = nullptr;
}

void CAngularDimSketcher::SetSecondEdge(const CEdge& edge) {
    // Copied because the caller's edge may live no longer than the click. This has to happen
    // before AddPoint, which reads both edges.
    m_edge2.reset(edge.Clone());
    m_site->GetMistakes().Reset();
    m_nTrackFlags &= ~TRACK_NOSNAP;
}

int CAngularDimSketcher::ClassifyMessage() {
    switch (m_msg.message) {
    case WM_MOUSEMOVE:
        // Moves mean nothing until the second edge is picked, as there is no vertex, angle or text
        // before that.
        return m_secondPicked != 0 ? SketchUpdate : SketchIgnore;
    case WM_LBUTTONDOWN: {
        if (m_secondPicked != 0) return SketchFinish;
        // The message holds screen coordinates. They are turned into client coordinates and then
        // shifted by the scroll offset, to give the point used for the hit test.
        POINT press = m_msg.pt;
        m_site->GetView().ScreenToClient(&press);
        CPoint scroll;
        m_site->GetScrolling().GetScrollOffset(scroll);
        press.x += scroll.x;
        press.y += scroll.y;
        CKestraneDoc* doc = m_edit->GetDocument();
        CVxShape* hit = doc->GetActiveLayer()->HitTest(press, m_edit->GetMapper(), TRUE, nullptr);
        // The edge from HitEdge is owned here. A press on no shape gives null and is handled like
        // a press on a curved edge.
        std::unique_ptr<CEdge> edge(hit != nullptr ? hit->HitEdge(press, m_edit->GetMapper()) : nullptr);
        if (edge != nullptr && edge->GetKind() == CEdge::kStraight) {
            // The first edge makes no angle with itself, so picking it again cancels the run.
            if (edge->IsEqual(*m_edge1)) return SketchCancel;
            SetSecondEdge(*edge);
            return SketchAddPoint;
        }
        // A miss is reported and then ignored, so the tool goes on waiting for a straight edge.
        m_site->GetMistakes().Report(IDS_CLICK_EDGE);
        return SketchIgnore;
    }
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return SketchIgnore;
    default:
        return CSketcher::ClassifyMessage();
    }
}

namespace {

// The arm point on one edge: from the foot f, moved out to the edge's ends that lie beyond both
// the vertex and it, on the side away from the vertex.
LongPoint ArmPoint(const CEdge& edge, const LongPoint& f, const LongPoint& v, uint8_t& farEnd) {
    const LongPoint e1 = edge.GetEnd();
    const LongPoint e2 = edge.GetStart();
    const LongPoint d = e1 - e2;
    // Points are compared along the axis in which the edge is longer, since on an upright edge the
    // x values would hardly differ. The 64-bit values keep abs defined for the smallest 32-bit
    // number.
    const bool alongX = std::abs(int64_t{d.x}) > std::abs(int64_t{d.y});
    auto c = [alongX](const LongPoint& p) { return alongX ? p.x : p.y; };
    // Away from the vertex: larger values when the vertex lies below the foot.
    const bool larger = c(v) < c(f);
    auto beyond = [&](const LongPoint& p, const LongPoint& q) { return larger ? c(p) > c(q) : c(p) < c(q); };
    // With the vertex at 0, the foot at 4 and ends at 2 and 10, the arm moves out to 10. With ends
    // at 1 and 3 neither lies beyond the foot, and the arm stays at 4.
    LongPoint arm = f;
    if (beyond(e1, v) && beyond(e1, f)) arm = e1;
    // Compared with the arm and not the foot, so that the farther end wins when both lie beyond
    // it: ends at 6 and 10 give 10.
    if (beyond(e2, v) && beyond(e2, arm)) {
        arm = e2;
        farEnd = 1;
    }
    return arm;
}

}  // namespace

void CAngularDimSketcher::AddPoint(const LongPoint* point) {
    m_arm2 = *point;
    LongPoint f1 = m_arm1;
    LongPoint f2 = m_arm2;
    // A click can lie slightly off its edge, so each arm starts from the foot of the perpendicular
    // on the edge's line.
    PerpendicularFoot(m_arm1, m_edge1->GetStart(), m_edge1->GetEnd(), f1);
    PerpendicularFoot(m_arm2, m_edge2->GetStart(), m_edge2->GetEnd(), f2);
    LongPoint x;
    if (LineIntersection(m_edge1->GetStart(), m_edge1->GetEnd(), m_edge2->GetStart(), m_edge2->GetEnd(), x)) {
        m_vertex = x;
        m_arm1 = ArmPoint(*m_edge1, f1, x, m_farEnd[0]);
        m_arm2 = ArmPoint(*m_edge2, f2, x, m_farEnd[1]);
    } else {
        // Parallel edges: the farther ends, measured along x, and the vertex halfway.
        auto farther = [](const CEdge& e, const LongPoint& from) {
            const int64_t ds = std::abs(int64_t{e.GetStart().x} - from.x);
            const int64_t de = std::abs(int64_t{e.GetEnd().x} - from.x);
            return ds > de ? e.GetStart() : e.GetEnd();
        };
        m_arm1 = farther(*m_edge1, *point);
        // Measured from the first arm, so the arms tend to opposite ends. Two edges from x = 0 to
        // 10 with a click at x = 2 give arms at 10 and 0 and a vertex at 5.
        m_arm2 = farther(*m_edge2, m_arm1);
        m_vertex = {m_arm1.x + ((m_arm2.x - m_arm1.x) >> 1), m_arm1.y + ((m_arm2.y - m_arm1.y) >> 1)};
    }
    m_textPoint = *point;
    m_secondPicked = 1;
    m_site->GetPrompt().SetPrompt(IDS_PROMPT_ANCHOR);
    // Nothing is deleted first, because Begin left m_text null for this run.
    m_text = new CVxDimStr(1, nullptr);
    ComputeTexts();
}

int32_t CAngularDimSketcher::MeasuredAngle() const {
    int32_t angle = std::abs(VectorAngle(m_arm2 - m_vertex) - VectorAngle(m_arm1 - m_vertex));
    // Chooses between the angle and the rest of the full turn. Directions of 350 and 10 degrees
    // differ by 340; with m_smallerAngle set the result is 20, without it 340. At exactly 180 both
    // are the same.
    if ((angle < kHalfTurn) != (m_smallerAngle != 0)) angle = kFullTurn - angle;
    return angle;
}

void CAngularDimSketcher::ComputeTexts() {
    if (m_text == nullptr) return;
    CKestraneDoc* doc = m_edit->GetDocument();
    MeasureText(*m_edit, m_standard, *m_text, AngleDimTexts(*doc, *m_format, MeasuredAngle()));
    CViewDimDrawing drawing(m_edit->GetShapeView(), m_standard);
    m_text->SetTextAttrParts(doc->GetAttributes().m_text, TextModel::kPartFont, &drawing.Context());
    // The text sits at the pointer itself, not at an anchor from the layout as in the other two
    // tools.
    m_text->SetVertex(0, m_textPoint);
    m_text->UpdateExtent();
}

void CAngularDimSketcher::Update(const LongPoint* point) {
    m_textPoint = *point;
    // Alt asks for the larger angle. It can be pressed or released between moves, so the strings
    // are made anew each time, after this flag is set.
    m_smallerAngle = IsKeyDown(VK_MENU) ? 0 : 1;
    ComputeTexts();
}

void CAngularDimSketcher::Layout(DimGeometry& g) const {
    // Fills the caller's geometry and leaves the tool unchanged, so DrawFeedback and Finish work
    // from the same points.
    g.InitAngular(m_standard, m_format);
    g.pointA = m_arm1;
    g.pointB = m_arm2;
    g.vertex = m_vertex;
    g.textPoint = m_textPoint;
    LayoutAngularDim(m_smallerAngle, g, m_edit->GetMapper());
}

void CAngularDimSketcher::DrawFeedback(CDC* pDC) {
    if (m_secondPicked == 0) return;
    const CMapper& mapper = m_edit->GetMapper();
    DimGeometry g;
    Layout(g);
    if (!(g.witness1Start == g.witness1End)) DrawLine(pDC, mapper, g.witness1Start, g.witness1End);
    if (!(g.witness2Start == g.witness2End)) DrawLine(pDC, mapper, g.witness2Start, g.witness2End);
    // The arc belongs to the circle around the vertex through the start of the dimension line, and
    // GDI wants that circle's bounding box.
    const int32_t radius = VectorLength(g.lineStart - g.vertex);
    RECT box;
    mapper.DocToDeviceRect(&box, LongRect{g.vertex.x - radius, g.vertex.y - radius, g.vertex.x + radius,
                                          g.vertex.y + radius});
    // GDI's Arc follows the direction set in the device context. With it fixed to
    // counterclockwise, a clockwise arc is drawn by swapping its two ends.
    CGDIArcDirection direction(pDC, AD_COUNTERCLOCKWISE);
    auto arc = [&](const LongPoint& from, const LongPoint& to) {
        POINT a;
        POINT b;
        mapper.DocToDevicePoint(&a, from);
        mapper.DocToDevicePoint(&b, to);
        // GDI draws the whole ellipse when both ends are the same point, so an arc too short for
        // one pixel has to be left out.
        if (a.x == b.x && a.y == b.y) return;
        if (g.arcDirection == kArcCounterClockwise)
            pDC->Arc(&box, a, b);
        else
            pDC->Arc(&box, b, a);
    };
    arc(g.lineStart, g.lineEnd);
    if (!(g.lineExtEnd == g.lineEnd)) arc(g.lineEnd, g.lineExtEnd);
    TextOutline(pDC, *m_edit, m_text);
}

bool CAngularDimSketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    CEditStep step(*m_edit, IDS_ACTION_CREATION);
    DimGeometry g;
    Layout(g);
    // Pulls an arm in to the dimension arc when the arc is nearer to the vertex: an arm 100 away
    // with an arc of radius 60 ends at 60. The dimension is then laid out from the shortened arms.
    if (VectorLength(g.lineStart - m_vertex) < VectorLength(m_arm1 - m_vertex)) m_arm1 = g.lineStart;
    if (VectorLength(g.lineEnd - m_vertex) < VectorLength(m_arm2 - m_vertex)) m_arm2 = g.lineEnd;
    CKestraneDoc* doc = m_edit->GetDocument();
    auto* dim = new CVxAngularDim(*m_standard, *m_format, doc->GetAttributes().m_dimEndMarks[0],
                                  doc->GetAttributes().m_dimEndMarks[1], m_smallerAngle);
    dim->SetVertex(0, m_arm1);
    dim->SetVertex(1, m_arm2);
    dim->SetVertex(2, m_textPoint);
    dim->SetVertex(12, m_vertex);
    if (m_alt != 0) dim->GetFormat().arrowsInside = 0;
    dim->Layout(m_edit->GetMapper());
    AddDimension(*m_edit, dim, m_text, m_shift != 0, false);
    m_site->GetPrompt().SetPrompt(IDS_PROMPT_FIRST_LINE_EDGE);
    step.Commit();
    return true;
}

void CAngularDimSketcher::Cancel(CDC* pDC, const LongPoint* current) {
    CSketcher::Cancel(pDC, current);
    delete m_text;
    m_text = nullptr;
    // The prompt returns to the first edge, since the next dimension starts with a new one.
    m_site->GetPrompt().SetPrompt(IDS_PROMPT_FIRST_LINE_EDGE);
}

// -- Radius and diameter -----------------------------------------------------------------------

CRadialDimSketcher::CRadialDimSketcher(const DimStandard* standard, const DimFormat* format, CVxShape* shape,
                                       bool diameter, bool shift, bool alt)
    : m_diameter(diameter ? 1 : 0), m_shape(shape), m_standard(standard), m_format(format),
      m_shift(shift ? 1 : 0), m_alt(alt ? 1 : 0) {}

CRadialDimSketcher::~CRadialDimSketcher() { delete m_text; }

LongPoint CRadialDimSketcher::AdjustPoint(LongPoint point) {
    // Shift holds the direction in steps of 45 degrees seen from the shape's centre, not from
    // where the run started.
    if (IsKeyDown(VK_SHIFT)) {
        LongPoint centre;
        m_shape->GetCenter(centre);
        ConstrainAngle45(point, centre);
    }
    return point;
}

void CRadialDimSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    m_site->GetPrompt().SetPrompt(IDS_PROMPT_ANCHOR);
    LongPoint radii;
    m_shape->GetRadii(radii);
    // Set before Update, which leaves m_radius alone for a circle; for an ellipse this is only the
    // first guess.
    m_radius = radii.x;
    Update(start);
    delete m_text;
    m_text = new CVxDimStr(1, nullptr);
    CViewDimDrawing drawing(m_edit->GetShapeView(), m_standard);
    m_text->SetTextAttrParts(m_edit->GetDocument()->GetAttributes().m_text, TextModel::kPartFont, &drawing.Context());
    ComputeTexts();
}

void CRadialDimSketcher::ComputeTexts() {
    // Cleared first, so that DrawFeedback does not measure again until Update finds another
    // radius.
    m_textNeedsUpdate = 0;
    if (m_text == nullptr) return;
    // Only the value shown is doubled for a diameter; m_radius stays the radius that the layout
    // and the new dimension are given.
    const int32_t length = m_diameter != 0 ? WrapAdd(m_radius, m_radius) : m_radius;
    MeasureText(*m_edit, m_standard, *m_text,
                LengthDimTexts(*m_edit->GetDocument(), m_edit->GetMapper(), *m_format, length, m_diameter));
}

void CRadialDimSketcher::Update(const LongPoint* point) {
    m_textPoint = *point;
    LongPoint radii;
    m_shape->GetRadii(radii);
    // On a circle the radius is the same in every direction, so the text may stay where the
    // pointer is.
    if (radii.x == radii.y) return;
    // An ellipse: the half-axis nearest to the pointer, in the ellipse's own rotation.
    LongPoint centre;
    m_shape->GetCenter(centre);
    const int32_t rotation = m_shape->GetAngle();
    // Turning the pointer back by the shape's rotation makes the half-axes parallel to x and y, so
    // plain angle ranges can tell them apart.
    LongPoint p = RotatePoint(*point, -rotation, centre);
    const int32_t a = NormalizeAngle(VectorAngle(p - centre));
    // The bounds are 45, 135, 225 and 315 degrees in 16.16. A pointer at 100 degrees takes the
    // vertical half-axis; one at exactly 45 still takes the horizontal one.
    const bool vertical = (a > 0x2D0000 && a <= 0x870000) || (a > 0xE10000 && a <= 0x13B0000);
    const int32_t radius = vertical ? radii.y : radii.x;
    // The value changes only when the other half-axis is chosen, so the text is marked here and
    // measured at the next drawing.
    if (radius != m_radius) m_textNeedsUpdate = 1;
    m_radius = radius;
    // Moves the point onto the chosen axis, still in the unrotated position; the line below turns
    // it back into the drawing.
    if (vertical)
        p.x = centre.x;
    else
        p.y = centre.y;
    m_textPoint = RotatePoint(p, rotation, centre);
}

int CRadialDimSketcher::ClassifyMessage() {
    switch (m_msg.message) {
    // The centre and radius come from the shape, so one press is enough to place the text and
    // finish.
    case WM_LBUTTONDOWN:
        return SketchFinish;
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return SketchIgnore;
    default:
        return CSketcher::ClassifyMessage();
    }
}

void CRadialDimSketcher::DrawFeedback(CDC* pDC) {
    const CMapper& mapper = m_edit->GetMapper();
    DimGeometry g;
    g.Init(m_standard, m_format);
    m_shape->GetCenter(g.pointA);
    g.textPoint = m_textPoint;
    g.radius = m_radius;
    LayoutRadialDim(m_diameter, g, mapper);
    // Renewed before PlaceText, which takes the text's extent from the current strings.
    if (m_textNeedsUpdate != 0) ComputeTexts();
    DrawLine(pDC, mapper, g.lineStart, g.lineEnd);
    if (!(g.lineExtEnd == g.lineEnd)) DrawLine(pDC, mapper, g.lineEnd, g.lineExtEnd);
    if (!(g.leaderEnd == g.lineExtEnd)) DrawLine(pDC, mapper, g.lineExtEnd, g.leaderEnd);
    if (m_text == nullptr) return;
    PlaceText(*m_text, g);
    TextOutline(pDC, *m_edit, m_text);
}

bool CRadialDimSketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    CEditStep step(*m_edit, IDS_ACTION_CREATION);
    CKestraneDoc* doc = m_edit->GetDocument();
    LongPoint centre;
    m_shape->GetCenter(centre);
    auto* dim = new CVxRadialDim(*m_standard, *m_format, doc->GetAttributes().m_dimEndMarks[0],
                                 doc->GetAttributes().m_dimEndMarks[1], m_diameter, centre, m_radius, m_textPoint);
    // As in the other tools, this has to be set before Layout reads the format.
    if (m_alt != 0) dim->GetFormat().arrowsInside = 0;
    dim->Layout(m_edit->GetMapper());
    AddDimension(*m_edit, dim, m_text, m_shift != 0, false);
    m_site->GetPrompt().SetPrompt(IDS_PROMPT_CIRCLE_ARC);
    step.Commit();
    return true;
}

void CRadialDimSketcher::Cancel(CDC* pDC, const LongPoint* current) {
    CSketcher::Cancel(pDC, current);
    delete m_text;
    // Cleared so that the destructor or a later Begin does not delete the text again.
    m_text = nullptr;
    m_site->GetPrompt().SetPrompt(IDS_PROMPT_CIRCLE_ARC);
}
