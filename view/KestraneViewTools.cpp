// The view's tools: choosing one, the press in the drawing that runs it, and the point snapping,
// clamping and automatic scrolling its tracking loop relies on.
#include "document/Layer.h"
#include "document/Prompts.h"
#include "platform/time/Clock.h"
#include "resources/resource.h"
#include "platform/input/KeyState.h"
#include "shapes/VxShape.h"
#include "view/KestraneView.h"
#include "view/ToolPrompts.h"
#include "view/DimensionCommands.h"
#include "view/LayoutCommands.h"
#include "view/MeasureFields.h"
#include "view/Rulers.h"
#include "view/GrabberLoop.h"
#include "view/MarqueeLoop.h"

#include "view/ClipboardCommands.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxCircle.h"
#include "view/tools/ArcSketcher.h"
#include "view/tools/CircleSketcher.h"
#include "view/tools/FreehandSketcher.h"
#include "view/tools/LineSketcher.h"
#include "view/tools/ParallelSketcher.h"
#include "view/tools/PolySketcher.h"
#include "view/tools/RectSketcher.h"
#include "view/tools/RegPolySketcher.h"
#include "view/tools/TextSketcher.h"
#include "view/TextEditingSession.h"

#include "shapes/Edge.h"
#include "shapes/FixedGeometry.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <utility>

// Takes a left-button press in the view to whatever should answer it. OnLButtonDown turns the
// client point into drawing pixels, offers it to text editing, the rulers and a pending pick in
// that order, and gives what is left to a table that maps the current tool to a starter. A starter
// builds a sketcher for RunTool or calls a view handler, some of which first hit-test the active
// layer and refuse an unsuitable object. A run that does not finish brings back the arrow, so
// handlers look at m_currentTool again before restoring a prompt. Automatic scrolling, the measure
// fields and the layer pane are served here too.
DWORD CKestraneView::s_lastAutoScroll = 0;
// Set by a call that came too soon; the next scrolling call is then refused once without a look at
// the clock. Both statics belong to the class, so all views share one pace.
bool CKestraneView::s_autoScrollSkipped = false;

// With doScroll false this asks whether a step would be possible: OnScrollBy gets the same flag
// and the time of the last step stays as it was. The answer is false when the pace holds the step
// back or when OnScrollBy refuses it.
bool CKestraneView::AutoScroll(int x, int y, bool doScroll) {
    // Kept to 32 bits, as the last step was: the pace test below works across the wrap.
    const DWORD now = static_cast<DWORD>(NowMilliseconds());
    // A question clears a skip left by an earlier call, though it can set the flag again below if
    // it comes too soon itself.
    if (!doScroll) s_autoScrollSkipped = false;
    if (doScroll && s_autoScrollSkipped) {
        s_autoScrollSkipped = false;
        return false;
    }
    // The differences are unsigned, so one of them is small whichever time is the later, even
    // across the wrap: a last step at 0xFFFFFFF0 and a present time of 0x10 are 32 apart and count
    // as too soon. A difference of 50 passes.
    if (static_cast<DWORD>(now - s_lastAutoScroll) <= 49 || static_cast<DWORD>(s_lastAutoScroll - now) <= 49) {
        s_autoScrollSkipped = true;
        return false;
    }
    // Stamped before the scroll is tried, so an attempt that moves nothing starts a new pause as
    // well.
    if (doScroll) s_lastAutoScroll = now;
    CRect field;
    GetClientField(field);
    int dx = 0;
    int dy = 0;
    // The comparisons are strict: a point exactly on an edge asks for no step. A point beyond a
    // corner steps on both axes at once.
    if (x < field.left) dx = -m_hLineStep;
    if (x > field.right) dx = m_hLineStep;
    if (y < field.top) dy = -m_vLineStep;
    if (y > field.bottom) dy = m_vLineStep;
    if (!OnScrollBy(CSize(dx, dy), doScroll)) return false;
    // Paints the uncovered strip now instead of when the message queue next runs empty.
    if (doScroll) UpdateWindow();
    return true;
}

// What a press in the drawing starts with each tool: one entry per tool command, found for the
// current tool as a command's handler is found in a message map. A tool with no entry does
// nothing at a press. The entries reach the view's own parts, hence a friend of the view.
class CViewToolPresses {
public:
    // The press's key flags, the press in drawing pixels and the drawing area in client pixels,
    // which a tool run from the press is clipped to.
    struct Press {
        UINT flags;
        POINT point;
        CRect area;
    };
    static void Start(CKestraneView& view, int32_t tool, const Press& press);

private:
    using Starter = void (*)(CKestraneView& view, const Press& press);
    struct Entry {
        int32_t tool;
        Starter start;
    };
    static const Entry kEntries[];

    // A tool run from the press, built from the given arguments.
    template <class Sketcher, class... Args>
    static void Run(CKestraneView& view, const Press& press, Args&&... args) {
        // The tool lives on the stack for the length of RunTool, so nothing may keep a pointer to
        // it after the run. With an empty pack this still defines an object and not a function, so
        // tools without arguments can use it too.
        Sketcher tool(std::forward<Args>(args)...);
        view.RunTool(tool, press.point, press.area);
    }
    // The arguments are template constants, so each instantiation is a plain function of the
    // Starter type that can stand in the table: Sketch<CConstrLineSketcher, 90> builds its tool
    // with 90.
    template <class Sketcher, auto... kArgs>
    static void Sketch(CKestraneView& view, const Press& press) {
        Run<Sketcher>(view, press, kArgs...);
    }
    // The view's handlers of a press, with the drawing area and without it.
    template <void (CKestraneView::*kHandler)(const POINT&, const RECT&)>
    static void InArea(CKestraneView& view, const Press& press) {
        (view.*kHandler)(press.point, press.area);
    }
    // The handler is a template argument, which turns a member function of the view into a plain
    // Starter without a capture or a stored object.
    template <void (CKestraneView::*kHandler)(const POINT&)>
    static void At(CKestraneView& view, const Press& press) {
        (view.*kHandler)(press.point);
    }
    // The one starter that passes on the key flags of the press.
    static void Arrow(CKestraneView& view, const Press& press) {
        view.OnArrowPress(press.flags, press.point, press.area);
    }
    template <bool kTouching>
    static void Marquee(CKestraneView& view, const Press& press) {
        view.m_marquee->Track(press.point, kTouching, false);
    }
    static void Grabber(CKestraneView& view, const Press&) { view.m_grabber->Track(); }
    static void RepeatedPaste(CKestraneView& view, const Press& press) {
        // With Alt held the press leaves the tool and pastes nothing.
        if (IsKeyDown(VK_MENU))
            view.RevertToArrowTool();
        else
            view.m_clipboard->PasteClipboard(false, &press.point);
    }
    static void Marker(CKestraneView& view, const Press&) { view.OnMarkerPress(); }
    static void Dimension(CKestraneView& view, const Press& press) {
        view.m_dimensions->OnDimensionPress(press.point, press.area);
    }
    template <int kMode>
    static void RegPoly(CKestraneView& view, const Press& press) {
        // The mode is fixed by the table row, while the number of sides is read at the press, so a
        // changed setting counts from the next press on.
        Run<CRegPolySketcher>(view, press, kMode, view.m_layout->GetPolygonSides());
    }
    template <int kMode>
    static void Star(CKestraneView& view, const Press& press) {
        Run<CStarSketcher>(view, press, kMode, view.m_layout->GetStarPoints(), view.m_layout->GetStarRatio());
    }
    static void ParallelLine(CKestraneView& view, const Press& press) {
        Run<CParallelLineSketcher>(view, press, view.GetDocument()->GetAttributes().m_parallel);
    }
    template <bool kClosed>
    static void ParallelPoly(CKestraneView& view, const Press& press) {
        Run<CParallelPolySketcher>(view, press, kClosed, view.GetDocument()->GetAttributes().m_parallel);
    }
    // A press on a text opens it in its editor; elsewhere a frame is dragged for a new one.
    static void Text(CKestraneView& view, const Press& press) {
        // Asked first, because a press that opens an existing text must not start a frame as well.
        if (view.m_textEditing->OnTextToolPress(press.point)) return;
        // The callback owns the file it is given and moves it on to the editing session, so it can
        // be used once per call. It holds the view by reference, so the view must outlive the
        // tool.
        Run<CTextSketcher>(view, press, [&view](CVxShape* text, std::unique_ptr<CMemFile> before) {
            view.m_textEditing->Begin(text, std::move(before));
        });
    }
};

// The search takes the first match, so a second row for the same command would never be reached.
// Several commands share one handler, which tells them apart by m_currentTool: a new command on
// OnLineOffObjectPress needs its own case there as well as a row here. Mode numbers need not
// follow the command order, as the arc rows 0, 2, 1 show.
const CViewToolPresses::Entry CViewToolPresses::kEntries[] = {
    {ID_TOOL_ARROW, Arrow},
    {ID_TOOL_ROTATE, At<&CKestraneView::OnRotateToolPress>},
    {ID_TOOL_MARQUEE, Marquee<false>},
    {ID_TOOL_MARQUEE_TOUCHING, Marquee<true>},
    {ID_TOOL_LINE, Sketch<CLineSketcher>},
    {ID_TOOL_LINE_90, Sketch<CConstrLineSketcher, 90>},
    {ID_TOOL_LINE_45, Sketch<CConstrLineSketcher, 45>},
    {ID_TOOL_LINE_30, Sketch<CConstrLineSketcher, 30>},
    {ID_TOOL_LINE_15, Sketch<CConstrLineSketcher, 15>},
    {ID_TOOL_LINE_5, Sketch<CConstrLineSketcher, 5>},
    {ID_TOOL_LINE_OFF_EDGE, InArea<&CKestraneView::OnLineOffObjectPress>},
    {ID_TOOL_LINE_FROM_MID, InArea<&CKestraneView::OnLineOffObjectPress>},
    {ID_TOOL_LINE_FROM_END, InArea<&CKestraneView::OnLineOffObjectPress>},
    {ID_TOOL_LINE_FROM_CENTRE, InArea<&CKestraneView::OnLineOffObjectPress>},
    {ID_TOOL_LINE_FROM_CIRCLE, InArea<&CKestraneView::OnLineOffObjectPress>},
    {ID_TOOL_LINE_TANGENT, InArea<&CKestraneView::OnLineOffObjectPress>},
    {ID_TOOL_LINE_OFF_STRAIGHT, InArea<&CKestraneView::OnLineOffObjectPress>},
    {ID_TOOL_RECT, Sketch<CRectSketcher, 1>},
    {ID_TOOL_RECT_CENTRED, Sketch<CRectSketcher, 0>},
    {ID_TOOL_REGPOLY, RegPoly<0>},
    {ID_TOOL_REGPOLY_2, RegPoly<1>},
    {ID_TOOL_REGPOLY_3, RegPoly<2>},
    {ID_TOOL_REGPOLY_4, RegPoly<3>},
    // The palette's three corner kinds come in the order 2, 1, 0.
    {ID_TOOL_RNDRECT, Sketch<CRndRectSketcher, 2>},
    {ID_TOOL_RNDRECT_2, Sketch<CRndRectSketcher, 1>},
    {ID_TOOL_RNDRECT_3, Sketch<CRndRectSketcher, 0>},
    {ID_TOOL_CIRCLE_DIAMETER, Sketch<CCircleSketcher, 0>},
    {ID_TOOL_CIRCLE_RADIUS, Sketch<CCircleSketcher, 1>},
    {ID_TOOL_CIRCLE_3POINTS, Sketch<CCircleSketcher, 2>},
    {ID_TOOL_ELLIPSE, Sketch<CEllipticSketcher, 1>},
    {ID_TOOL_ELLIPSE_CENTRED, Sketch<CEllipticSketcher, 0>},
    {ID_TOOL_CIRCLE_OFFSET, InArea<&CKestraneView::OnOffsetPress>},
    {ID_TOOL_ARC, Sketch<CArcSketcher, 0>},
    {ID_TOOL_ARC_2, Sketch<CArcSketcher, 2>},
    {ID_TOOL_ARC_3, Sketch<CArcSketcher, 1>},
    {ID_TOOL_ARC_OFFSET, InArea<&CKestraneView::OnOffsetPress>},
    {ID_TOOL_POLYGON, Sketch<CPolySketcher, true>},
    {ID_TOOL_POLYLINE, Sketch<CPolySketcher, false>},
    {ID_TOOL_FREEHAND, Sketch<CFreehandSketcher, false>},
    {ID_TOOL_FREEHAND_CLOSED, Sketch<CFreehandSketcher, true>},
    {ID_TOOL_BEZIER, Sketch<CBezierSketcher>},
    {ID_TOOL_SPLINE, Sketch<CCubicSketcher>},
    {ID_TOOL_PARALLEL_LINE, ParallelLine},
    {ID_TOOL_PARALLEL_POLYLINE, ParallelPoly<false>},
    {ID_TOOL_PARALLEL_POLYGON, ParallelPoly<true>},
    {ID_TOOL_EXTRUDE, InArea<&CKestraneView::OnExtrudePress>},
    {ID_TOOL_EXTRUDE_2, InArea<&CKestraneView::OnExtrudePress>},
    {ID_TOOL_STAR, Star<0>},
    {ID_TOOL_STAR_2, Star<1>},
    {ID_TOOL_MARKER, Marker},
    {ID_TOOL_REPEATED_PASTE, RepeatedPaste},
    {ID_TOOL_DATUM, At<&CKestraneView::OnDatumPress>},
    {ID_TOOL_TEXT, Text},
    {ID_TOOL_GRABBER, Grabber},
    {ID_TOOL_ATTRIBUTE, At<&CKestraneView::OnAttributeToolPress>},
    {ID_TOOL_ZOOM, At<&CKestraneView::OnZoomPress>},
    {ID_TOOL_DIM_HORZ, Dimension},
    {ID_TOOL_DIM_VERT, Dimension},
    {ID_TOOL_DIM_ALIGNED, Dimension},
    {ID_TOOL_DIM_PERPENDICULAR, Dimension},
    {ID_TOOL_DIM_DIAMETER, Dimension},
    {ID_TOOL_DIM_RADIUS, Dimension},
    {ID_TOOL_DIM_CENTRE, Dimension},
    {ID_TOOL_DIM_ANGULAR, Dimension},
    {ID_TOOL_HANDLES, InArea<&CKestraneView::OnHandlesPress>},
    {ID_TOOL_SYMBOL_PLACEMENT, At<&CKestraneView::OnSymbolPlacementPress>},
};

void CViewToolPresses::Start(CKestraneView& view, int32_t tool, const Press& press) {
    const auto* entry = std::find_if(std::begin(kEntries), std::end(kEntries),
                                     [tool](const Entry& e) { return e.tool == tool; });
    if (entry != std::end(kEntries)) entry->start(view, press);
}

// The order of the tests decides who gets the press. Each early return means that someone has used
// it up or that it lies where no tool may start.
void CKestraneView::OnLButtonDown(UINT nFlags, CPoint point) {
    CPoint scroll;
    GetScrollOffset(scroll);
    // Two coordinate systems run side by side from here: a click at client x 30 with the drawing
    // scrolled by 200 is a press at 230. The rulers and the area test need the client point; text
    // editing, picks and tools need the scrolled one.
    const POINT press = {point.x + scroll.x, point.y + scroll.y};
    if (m_textEditing->Press(press)) return;
    // A press the editor does not want ends the editing session, even if it then lands on a ruler
    // or outside the drawing.
    m_textEditing->End();
    if (RulersShown() && m_rulers->OnPress(point)) return;
    CRect area;
    GetDrawingArea(area);
    if (!area.PtInRect(point)) return;  // the empty area beyond the drawing reaches no tool
    if (m_prompts->GetPickMode() != kPickModeNone) {
        OnPickPress(press);
        return;
    }
    // Recorded before the tool starts, since Start may return only after a whole drag. Presses
    // taken by the editor, the rulers or a pick leave the old value in place.
    m_lastClick = press;
    CViewToolPresses::Start(*this, m_currentTool, {nFlags, press, area});
}

IToolPrompt& CKestraneView::GetPrompt() { return *m_prompts; }

// Runs the tool to its end inside this call. A false from Track brings back the arrow, so callers
// must not assume that their tool is still current afterwards.
bool CKestraneView::RunTool(CSketcher& tool, const POINT& press, const RECT& clip, int flags) {
    const bool finished = tool.Track(this, &press, &clip, flags);
    if (!finished) RevertToArrowTool();
    return finished;
}

// Unlike RunTool this leaves the current tool alone whatever the outcome, and it passes on a null
// press or clip as it is.
bool CKestraneView::TrackTool(CSketcher& tool, const POINT* press, const RECT* clip, int flags) {
    return tool.Track(this, press, clip, flags);
}

// Clips the tool to the drawing area for callers that have no rectangle of their own. The
// rectangle is a local, valid only while Track runs.
bool CKestraneView::TrackToolInDrawing(CSketcher& tool, const POINT& press, int flags) {
    CRect area;
    GetDrawingArea(area);
    return tool.Track(this, &press, &area, flags);
}

bool CKestraneView::PickReferencePoint(LongPoint& out) { return CRefPointSketcher::PickPoint(*this, out); }

namespace {

// Straight edges pass too. An arc passes when its radii are equal, so 40 by 40 is accepted and 40
// by 25 is not; other kinds fail the cast and are refused.
bool IsCircularEdge(const CEdge& edge) {
    if (edge.GetKind() == CEdge::kStraight) return true;
    const auto* arc = dynamic_cast<const CArcEdge*>(&edge);
    return arc != nullptr && arc->GetRadii().x == arc->GetRadii().y;
}

}  // namespace

// Without an active layer the shape is null, which each tool treats like a press on empty drawing.
// The cases share one pattern: check the object, build the sketcher, run it, then put the prompt
// back.
void CKestraneView::OnLineOffObjectPress(const POINT& press, const RECT& area) {
    CKestraneDoc* doc = GetDocument();
    CLayer* layer = doc->GetActiveLayer();
    CVxShape* shape = layer != nullptr
                          ? layer->HitTest(press, m_mapper, doc->GetDisplaySettings().m_hideText != 0, nullptr)
                          : nullptr;
    // Kept in a local because RunTool may change m_currentTool to the arrow before the comparison
    // is made.
    const int32_t tool = m_currentTool;
    // Each tool's prompt comes back for the next click when the tool is still current.
    auto afterwards = [&](int prompt) {
        if (m_currentTool == tool) m_prompts->SetPrompt(prompt);
    };
    switch (tool) {
    case ID_TOOL_LINE_OFF_EDGE:
    case ID_TOOL_LINE_OFF_STRAIGHT: {
        const bool straightOnly = tool == ID_TOOL_LINE_OFF_STRAIGHT;
        const UINT wrong = straightOnly ? IDS_CLICK_STRAIGHT_LINE_EDGES : IDS_CLICK_STRAIGHT_OR_CIRCULAR;
        if (shape == nullptr) {
            m_mistakes.Report(wrong);
            return;
        }
        // A shape with a single edge gives that edge wherever it was hit, while the straight-edge
        // tool insists on the edge under the pointer. The edge is owned here and the sketcher gets
        // a bare pointer, so it must be declared before the sketcher and outlive it.
        std::unique_ptr<CEdge> edge(!straightOnly && shape->GetEdgeCount() == 1 ? shape->GetEdge(0)
                                                                                 : shape->HitEdge(press, m_mapper));
        if (edge == nullptr) {
            m_mistakes.Report(straightOnly ? IDS_CLICK_STRAIGHT_LINE_EDGES : IDS_CLICK_EDGE);
            return;
        }
        if (straightOnly ? edge->GetKind() != CEdge::kStraight : !IsCircularEdge(*edge)) {
            m_mistakes.Report(wrong);
            return;
        }
        m_mistakes.Reset();
        CSpecialLineSketcher line(edge.get(), straightOnly ? CSpecialLineSketcher::kParallelToEdge
                                                           : CSpecialLineSketcher::kOffEdge);
        RunTool(line, press, area);
        afterwards(straightOnly ? IDS_PROMPT_LINE_EDGE : IDS_PROMPT_LINE_ARC);
        return;
    }
    case ID_TOOL_LINE_FROM_MID:
    case ID_TOOL_LINE_FROM_END: {
        const bool middle = tool == ID_TOOL_LINE_FROM_MID;
        if (shape == nullptr) {
            m_mistakes.Report(IDS_CLICK_STRAIGHT_OR_CIRCULAR);
            return;
        }
        std::unique_ptr<CEdge> edge(shape->HitEdge(press, m_mapper));
        if (edge == nullptr) {
            if (middle)
                CPrompts::Current().ShowMessage(IDS_CLICK_EDGE, MB_OK, nullptr);
            else
                m_mistakes.Report(IDS_CLICK_STRAIGHT_OR_CIRCULAR);
            return;
        }
        // Only the middle tool refuses a Bezier edge; the end tool needs nothing but the two end
        // points.
        if (middle && edge->GetKind() == CEdge::kBezier) {
            m_mistakes.Report(IDS_CLICK_STRAIGHT_OR_CIRCULAR);
            return;
        }
        LongPoint start;
        if (middle) {
            edge->GetMidpoint(start);
        } else {
            LongPoint point;
            // Edge ends are in document units, so the press must be converted before distances are
            // taken.
            m_mapper.DeviceToDocPoint(&point, press);
            const LongPoint& a = edge->GetStart();
            const LongPoint& b = edge->GetEnd();
            const double da = VectorLengthSq({a.x - point.x, a.y - point.y});
            const double db = VectorLengthSq({b.x - point.x, b.y - point.y});
            // Squared lengths are enough for a comparison. At 10 from the start and 30 from the
            // end, 100 stands against 900 and the start wins; a tie also goes to the start.
            start = db < da ? b : a;
        }
        m_mistakes.Reset();
        CSpecialLineSketcher line(start);
        RunTool(line, press, area);
        afterwards(IDS_PROMPT_LINE_ARC);
        return;
    }
    case ID_TOOL_LINE_FROM_CENTRE: {
        if (shape == nullptr) return;  // not a mistake: nothing at all
        LongPoint start;
        if (shape->HasCenter()) {
            shape->GetCenter(start);
        } else {
            const LongRect& e = *shape->GetExtent();
            // Added in 64 bits because two large 32-bit coordinates can overflow: 2,000,000,000
            // and 2,100,000,000 do. The shift rounds down, so -3 and 0 give -2.
            start = {static_cast<int32_t>((int64_t{e.left} + e.right) >> 1),
                     static_cast<int32_t>((int64_t{e.top} + e.bottom) >> 1)};
        }
        CSpecialLineSketcher line(start);
        RunTool(line, press, area);
        afterwards(IDS_PROMPT_CLICK_OBJECT);
        return;
    }
    case ID_TOOL_LINE_FROM_CIRCLE:
    case ID_TOOL_LINE_TANGENT: {
        LongPoint radii;
        if (shape != nullptr && shape->HasCenter()) shape->GetRadii(radii);
        // The null and centre tests come first, so the radii are compared only after GetRadii has
        // been called. Unequal radii are refused because a single radius, radii.x, is passed on
        // below.
        if (shape == nullptr || !shape->HasCenter() || radii.x != radii.y) {
            m_mistakes.Report(IDS_CLICK_CIRCLE_OR_ARC);
            return;
        }
        m_mistakes.Reset();
        if (tool == ID_TOOL_LINE_FROM_CIRCLE) {
            LongPoint centre;
            shape->GetCenter(centre);
            CSpecialLineSketcher line(centre, radii.x);
            RunTool(line, press, area);
            afterwards(IDS_PROMPT_CIRCLE_ARC);
        } else {
            CTangentLineSketcher line(shape);
            // The one run here with flags of its own; the others take RunTool's default.
            RunTool(line, press, area, CSketcher::TRACK_NOSCROLL | CSketcher::TRACK_NOSNAP);
            afterwards(IDS_PROMPT_CLICK_FIRST_CIRCLE_ARC);
        }
        return;
    }
    default:
        return;
    }
}

// Serves both offset tools: the circle command is handled first, and whatever else is current is
// treated as the arc command.
void CKestraneView::OnOffsetPress(const POINT& press, const RECT& area) {
    CKestraneDoc* doc = GetDocument();
    CLayer* layer = doc->GetActiveLayer();
    CVxShape* shape = layer != nullptr
                          ? layer->HitTest(press, m_mapper, doc->GetDisplaySettings().m_hideText != 0, nullptr)
                          : nullptr;
    const int32_t tool = m_currentTool;
    if (tool == ID_TOOL_CIRCLE_OFFSET) {
        // The cast of a null pointer is null, so a missing layer, an empty place and a shape of
        // another class all end in the same report.
        auto* circle = dynamic_cast<CVxCircle*>(shape);
        if (circle == nullptr) {
            m_mistakes.Report(IDS_CLICK_CIRCLE);
            return;
        }
        m_mistakes.Reset();
        COffsetCircleSketcher offset(circle);
        RunTool(offset, press, area);
        if (m_currentTool == tool) m_prompts->SetPrompt(IDS_PROMPT_CLICK_CIRCLE);
        return;
    }
    auto* arc = dynamic_cast<CVxArcShape*>(shape);
    if (arc == nullptr || arc->GetKind() == CVxArcShape::kEllipticalArc) {
        m_mistakes.Report(IDS_CLICK_CIRCULAR_ARC);
        return;
    }
    m_mistakes.Reset();
    COffsetArcSketcher offset(arc);
    RunTool(offset, press, area);
    if (m_currentTool == tool) m_prompts->SetPrompt(IDS_PROMPT_CLICK_ARC);
}

void CKestraneView::OnUpdateMeasureFields(CCmdUI* pCmdUI) {
    const int index = static_cast<int>(pCmdUI->m_nID) - IDC_MEASURE_FIELD_1;
    if (index < 0 || index >= CMeasureFields::kCount) return;
    const bool measuring = m_measureFields->IsMeasuring();
    // While measuring, all fields show the measured texts. Otherwise only the first two have
    // something to show, and the rest are blanked so that no old value stays behind.
    if (measuring || m_selection.IsEmpty() || index > 1) {
        pCmdUI->SetText(measuring ? m_measureFields->Get(index) : CString());
        return;
    }
    // Between drags the fields show the size of the selection's bounds.
    LongRect bounds = *m_selection.GetHead()->GetExtent();
    // The bounds begin with the first shape's extent, since an empty rectangle at zero would
    // stretch them to the origin. Extents of 10 to 40 and 30 to 90 join to 10 to 90, a width of
    // 80.
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        const LongRect& e = *m_selection.GetNext(pos)->GetExtent();
        bounds = LongRect(std::min(bounds.left, e.left), std::min(bounds.top, e.top), std::max(bounds.right, e.right),
                          std::max(bounds.bottom, e.bottom));
    }
    pCmdUI->SetText(index == 0 ? m_measureFields->Text(1, bounds.right - bounds.left)
                               : m_measureFields->Text(2, bounds.bottom - bounds.top));
}

void CKestraneView::OnUpdateLayerIndicator(CCmdUI* pCmdUI) {
    const CLayer* layer = GetDocument() != nullptr ? GetDocument()->GetActiveLayer() : nullptr;
    pCmdUI->Enable(layer != nullptr);
    // The pane is disabled by now but keeps its last text.
    if (layer == nullptr) return;
    CString text;
    // The name goes through variable arguments, so a plain character pointer is passed and not the
    // string object.
    text.Format(IDS_LAYER_PANE, layer->GetName().GetString());
    pCmdUI->SetText(text);
}
