// The tools that do their work in the press itself (marker, datum, attribute tool, handles,
// symbol placement), and the presses that start the extrude and rotate tools.
#include "view/KestraneView.h"
#include "view/SelectionMover.h"
#include "view/CursorDecorations.h"
#include "view/Snapper.h"
#include "view/ShapeEditCommands.h"

#include "view/ClipboardCommands.h"
#include "view/TransformCommands.h"
#include "view/EditStep.h"

#include "annotation/VxAssocDim.h"
#include "document/Layer.h"
#include "document/Prompts.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/Edge.h"
#include "shapes/VxCircle.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxShape.h"
#include "ui/AttributeOptionsDlg.h"
#include "view/ViewServices.h"
#include "view/tools/ExtrudeSketcher.h"
#include "view/tools/RotateSketcher.h"

#include <memory>

namespace {

// Each handler turns a press into a document position or a shape under the pointer, checks the
// keys and the target, and changes the drawing or hands over to a sketcher. Refusals come before
// an edit step is opened wherever the target can be judged beforehand. Alt has its own meaning per
// tool: it leaves the marker and datum tools, removes a handle instead of adding one, and alters
// how the attribute and rotate tools work. Shapes are invalidated around a change so that both the
// old and the new outline are repainted.
void ShowAppCursor(UINT id) {
    if (CWinApp* app = AfxGetApp()) {
        if (HCURSOR cursor = app->LoadCursor(id)) ::SetCursor(cursor);
    }
}

// The marker's pen: a colour pen of RGB value 1.
PenModel MarkerPen(uint8_t width) {
    PenModel pen;
    pen.kind = kKindColor;
    pen.value = 1;
    pen.width = width;
    return pen;
}

// Called once the vertices or members are in place, since the extent is worked out from them. The
// marker's parts and the finished group both go through it.
void FinishPart(CVxShape* part) {
    part->UpdateExtent();
    part->SetDatumIndex(CVxShape::kDatumDefault);
}

// The small cross that marks a datum, drawn inverted (drawing it again removes it).
void DrawDatumCross(CDC& dc, const POINT& p) {
    // LineTo leaves out its end pixel, so going to +5 paints up to +4 and each stroke is 9 pixels
    // long, centred on p. DrawShapes draws the same strokes, so this also removes a cross painted
    // there.
    dc.MoveTo(p.x - 4, p.y - 4);
    dc.LineTo(p.x + 5, p.y + 5);
    dc.MoveTo(p.x + 4, p.y - 4);
    dc.LineTo(p.x - 5, p.y + 5);
}

}  // namespace

// -- Marker ----------------------------------------------------------------------------------------

void CKestraneView::OnMarkerPress() {
    if (IsKeyDown(VK_MENU)) {
        RevertToArrowTool();
        return;
    }
    // Centred on the snapped position the read-out showed, not on the raw press.
    LongPoint c = m_decorations->GetLastShownPosition();
    // INT32_MIN in both coordinates means the read-out has shown no position yet; the press itself
    // is used then.
    if (c.x == INT32_MIN && c.y == INT32_MIN) m_mapper.DeviceToDocPoint(&c, m_lastClick);
    constexpr int32_t kRadius = 9 << 16;
    // Twice the radius, so each line runs 18 units either way from the centre and sticks out 9
    // beyond the circle.
    constexpr int32_t kArm = 18 << 16;
    auto* circle = new CVxCircle(CVxCircle::kCentreRadius);
    circle->SetVertex(0, c);
    circle->SetVertex(1, {c.x + kRadius, c.y});
    circle->SetPen(MarkerPen(2));
    circle->SetFill(FillModel());
    auto* across = new CVxLineShape({c.x - kArm, c.y}, {c.x + kArm, c.y}, 0);
    auto* down = new CVxLineShape({c.x, c.y - kArm}, {c.x, c.y + kArm}, 0);
    across->SetPen(MarkerPen(1));
    down->SetPen(MarkerPen(1));
    CObList parts;
    for (CVxShape* part : {static_cast<CVxShape*>(circle), static_cast<CVxShape*>(across), static_cast<CVxShape*>(down)}) {
        FinishPart(part);
        parts.AddTail(part);
    }
    // The parts are built beforehand; the step covers adding the group and selecting it.
    CEditStep step(m_editing, IDS_ACTION_CREATION);
    auto* marker = new CVxGroupShape(parts);
    FinishPart(marker);
    GetDocument()->AddShape(marker, nullptr);
    SelectShape(marker, false);
    step.Commit();
}

// -- Datum -----------------------------------------------------------------------------------------

void CKestraneView::OnDatumPress(const POINT& press) {
    if (IsKeyDown(VK_MENU) || m_selection.IsEmpty()) {
        RevertToArrowTool();
        return;
    }
    CVxShape* shape = m_selection.GetHead();
    const LongRect extent = *shape->GetExtent();
    RECT pixels{};
    m_mapper.DocToDeviceRect(&pixels, extent);
    CRect box(pixels);
    // PtInRect leaves out the right and bottom edges. One more pixel lets a press on the edge
    // itself count: a box from 10 to 20 would otherwise end at 19.
    box.right += 1;
    box.bottom += 1;
    if (!box.PtInRect(press)) return;
    LongPoint point;
    m_mapper.DeviceToDocPoint(&point, press);
    // A pixel inside the box can still convert to a position slightly past the extent, so the
    // datum is held within it.
    point.x = std::clamp(point.x, extent.left, extent.right);
    point.y = std::clamp(point.y, extent.top, extent.bottom);
    int32_t before = 0;
    int32_t after = 0;
    // The press pixel runs from its own position to the next, so 2 before and 3 after cover it and
    // two pixels on each side.
    m_mapper.DeviceToDocLength(&before, 2);
    m_mapper.DeviceToDocLength(&after, 3);
    const LongRect search{point.x - before, point.y - before, point.x + after, point.y + after};
    LongPoint vertex;
    const int index = shape->FindVertexInRect(vertex, search, 0);
    if (index < 0) {
        // With no vertex near the press, the datum goes to the free point.
        shape->SetDatum(point);
    } else if (GetSafeHwnd() != nullptr) {
        CClientDC dc(this);
        CRect area;
        GetDrawingArea(area);
        // The area is in client pixels, so the clip is set before the viewport moves by the scroll
        // offset. After that the mapper's drawing pixels land in the same place as in painting.
        dc.IntersectClipRect(&area);
        CPoint scroll;
        GetScrollOffset(scroll);
        dc.SetViewportOrg(-scroll.x, -scroll.y);
        dc.SetROP2(R2_NOT);
        LongPoint datum;
        POINT p;
        m_mapper.DocToDevicePoint(&p, shape->GetDatum(datum));
        // The old datum's cross is on the window from the last paint, and inverting it again takes
        // it off. This must come before SetDatumIndex, while GetDatum still gives the old place.
        DrawDatumCross(dc, p);
        shape->SetDatumIndex(static_cast<int16_t>(index));
        m_mapper.DocToDevicePoint(&p, shape->GetDatum(datum));
        // Four inversions: the cross blinks twice and is gone.
        for (int i = 0; i < 4; ++i) {
            // An even number of inversions leaves the pixels as they were; the repaint below then
            // draws the lasting cross.
            DrawDatumCross(dc, p);
            ::GdiFlush();
            ::Sleep(100);
        }
    } else {
        // Without a window there is nothing to blink on, and the datum is set all the same.
        shape->SetDatumIndex(static_cast<int16_t>(index));
    }
    InvalidateShape(shape, true);
}

// -- Attribute tool --------------------------------------------------------------------------------

void CKestraneView::OnAttributeToolPress(const POINT& press) {
    const bool alt = IsKeyDown(VK_MENU);
    CKestraneDoc* drawing = GetDocument();
    CLayer* layer = drawing->GetActiveLayer();
    CVxShape* hit = layer != nullptr
                        ? layer->HitTest(press, m_mapper, drawing->GetDisplaySettings().m_hideText != 0, nullptr)
                        : nullptr;
    // A press on a member of a group works on that member; when no member is hit, the group itself
    // stays the target.
    if (const auto* group = dynamic_cast<const CVxGroupShape*>(hit)) {
        if (CVxShape* member = group->HitMember(press, m_mapper, TRUE)) hit = member;
    }
    CViewServices& services = CViewServices::Current();
    if (hit == nullptr) {
        if (alt) {
            RevertToArrowTool();
            return;
        }
        // The miss cursor flashes.
        ShowAppCursor(IDC_ATTRIBUTE_MISS);
        ::Sleep(300);
        return;
    }
    // Comes before the lock test, so Alt also reaches a locked shape.
    if (alt) {
        services.OnAttributeToolClick(hit);
        return;
    }
    if (hit->IsLocked()) {
        ShowAppCursor(IDC_ATTRIBUTE_LOCKED);
        return;
    }
    // A copy for this press, handed to the options dialog when Shift is held.
    CAttributeSet set = services.GetAttributeSet();
    if (IsKeyDown(VK_SHIFT)) {
        CAttributeOptionsDlg dlg(set, GetDocument(), CAttributeOptionsDlg::kApply, this);
        if (dlg.DoModal() != IDOK) return;
    }
    // Opened after the dialog, so cancelling it leaves no step behind.
    CEditStep step(m_editing, IDS_ACTION_EYE_DROPPER);
    m_transforms->ApplyAttributeSet(hit, set);
    step.Commit();
}

// -- Handles ---------------------------------------------------------------------------------------

void CKestraneView::OnHandlesPress(const POINT& press, const RECT& area) {
    LongPoint point;
    m_mapper.DeviceToDocPoint(&point, press);
    // The press first has to select a shape; the rest works on the first one in the selection.
    if (!SelectAtPoint(point, false, nullptr) || m_selection.IsEmpty()) return;
    const POSITION head = m_selection.GetHeadPosition();
    CVxShape* shape = m_selection.GetAt(head);
    if (shape->IsLocked()) return;
    CKestraneDoc* drawing = GetDocument();
    CLayer* layer = drawing->GetActiveLayer();
    // The replacement takes the shape's links, area read-out, layer place and selection place.
    auto replace = [&](CVxShape* replacement) {
        // The area text moves to the replacement if that can show one, and is otherwise switched
        // off on the old shape. Either way this is done while the old shape is still in the layer.
        if (shape->HasAreaText()) {
            if (replacement->CanShowArea())
                replacement->SetDimStr(shape->DetachDimStr());
            else
                shape->ShowArea(FALSE, GetShapeView());
        }
        // The selection is changed first, while the old pointer can still be looked up in it.
        m_selection.SetAt(m_selection.Find(shape), replacement);
        layer->ReplaceShapeKeepingLinks(shape, replacement);
        // The code after a replacement goes on with shape, which must now mean the new one.
        shape = replacement;
    };

    if (IsKeyDown(VK_MENU)) {
        // This and the handle test come before the step, so a press that removes nothing opens
        // none.
        if (!shape->CanDeleteHandle()) return;
        const int h = shape->HitHandle(press, m_mapper);
        if (h < 0) return;
        CEditStep step(m_editing, IDS_ACTION_SUBTRACT_HANDLE);
        // Marks the old outline; the second call after the change marks the new one, which may lie
        // elsewhere.
        InvalidateShape(shape, true);
        CVxShape* replacement = nullptr;
        shape->DeleteHandle(h, &replacement);
        // The links still belong to the old shape here, so they are put right before replace
        // carries them over.
        layer->DeleteVertexLinks(shape, h, 1);
        if (replacement != nullptr) replace(replacement);
        shape->UpdateMeasure(GetShapeView());
        InvalidateShape(shape, true);
        step.Commit();
        return;
    }

    CVxShape* replacement = nullptr;
    // A shape that cannot take a further vertex as it is may offer a replacement that can; a null
    // replacement means the shape itself is used.
    if (!shape->CanAddHandle(&replacement)) return;
    CEditStep step(m_editing, IDS_ACTION_ADD_HANDLE);
    CVxShape* target = replacement != nullptr ? replacement : shape;
    const int index = target->AddHandle(press, m_mapper);
    if (index == -1) {
        // The shape takes no handle there: nothing changes.
        delete replacement;
        step.Commit();
        return;
    }
    // Links to vertices from the new index on move up by one: with a handle added at 2, a link to
    // vertex 2 now has to mean vertex 3.
    layer->ShiftVertexLinks(shape, index, 1);
    InvalidateShape(shape, true);
    if (replacement != nullptr) replace(replacement);
    // The handle then follows the pointer as part of the same step.
    step.Commit();
    // Shift leaves the new handle where it was added instead of dragging it.
    if (!IsKeyDown(VK_SHIFT)) shape->TrackHandle(index, press, GetShapeView(), &area);
    InvalidateShape(shape, true);
}

// -- Symbol placement --------------------------------------------------------------------------------

void CKestraneView::OnSymbolPlacementPress(const POINT& press) {
    CEditStep::DropRedoSteps(m_editing);
    // Done before the symbol is read in, so the shapes selected earlier are not part of the
    // placement.
    DeselectAll();
    // A damaged block raises its archive exception before anything is added; the message loop
    // reports it. A symbol the drawing's scale would take past what a drawing holds is refused, and
    // the user told why.
    const UINT refusal = m_clipboard->ReadShapeListData(m_placementBlock.Get(), m_placementFlag != 0, &press, false);
    // A non-zero result is the string id of the message to show; the drawing is then not refitted.
    if (refusal != 0) {
        CPrompts::Current().ShowMessage(refusal, MB_OK | MB_ICONEXCLAMATION, nullptr);
        return;
    }
    // The placed shapes may reach past the drawing's present size.
    GetDocument()->FitDrawingToShapes(TRUE);
}

// -- Extrude and rotate ------------------------------------------------------------------------------

void CKestraneView::OnExtrudePress(const POINT& press, const RECT& area) {
    CKestraneDoc* drawing = GetDocument();
    CLayer* layer = drawing->GetActiveLayer();
    CVxShape* shape = layer != nullptr
                          ? layer->HitTest(press, m_mapper, drawing->GetDisplaySettings().m_hideText != 0, nullptr)
                          : nullptr;
    // Shapes with a centre are turned away, as the tool needs a straight edge to pull from.
    if (shape == nullptr || shape->HasCenter()) {
        m_mistakes.Report(IDS_CLICK_STRAIGHT_EDGES);
        return;
    }
    // A shape with parallel lines has to be broken up before its edges can be used. The press ends
    // here whatever the answer, and the user presses again for the extrusion.
    if (shape->HasParallelAttr()) {
        if (CViewServices::Current().AskBreakUpParallel()) {
            // OnBreak is given no shape, so the one to break up is made the selection first.
            SelectShape(shape, false);
            m_shapeEdits->OnBreak();
        }
        return;
    }
    // The edge returned is the caller's to delete, and the smart pointer does so on each way out.
    std::unique_ptr<CEdge> edge(shape->HitEdge(press, m_mapper));
    if (edge == nullptr || edge->GetKind() != CEdge::kStraight) {
        m_mistakes.Report(IDS_CLICK_EDGE);
        return;
    }
    LongPoint point;
    m_mapper.DeviceToDocPoint(&point, press);
    // Ctrl keeps the raw position. The edge was already chosen from the press, so snapping moves
    // the point but does not change the edge.
    if (!IsKeyDown(VK_CONTROL)) m_snapper->SnapPoint(point, false);
    LongPoint foot;
    PerpendicularFoot(point, edge->GetStart(), edge->GetEnd(), foot);
    const double half = drawing->GetAttributes().m_parallel.width * 0.5;
    const double toStart = VectorLengthD({foot.x - edge->GetStart().x, foot.y - edge->GetStart().y});
    const double toEnd = VectorLengthD({foot.x - edge->GetEnd().x, foot.y - edge->GetEnd().y});
    // The extrusion is centred on the foot and needs half its width towards both ends. With a
    // width of 20, a foot 5 from an end is refused and one exactly 10 away is accepted.
    if (half > toStart || half > toEnd) {
        m_mistakes.Report(IDS_CLICK_EXTRUSION_INSIDE);
        return;
    }
    // A press that starts an extrusion ends the run of mistakes.
    m_mistakes.Reset();
    CExtrudeSketcher tool(drawing->GetAttributes().m_parallel, m_currentTool == ID_TOOL_EXTRUDE_2 ? 1 : 0,
                          edge->GetEnd(), edge->GetStart(), shape);
    RunTool(tool, press, area);
}

void CKestraneView::OnRotateToolPress(const POINT& press) {
    // One selected shape starts from its own angle; several have no common angle, so they start
    // from 0.
    const int32_t initial = m_selection.GetCount() == 1 ? m_selection.GetHead()->GetAngle() : 0;
    // A dimension that turns with the selection needs one centre for all: the middle of the
    // selection's extents.
    bool movingDimension = false;
    bool any = false;
    LongRect bounds;
    const CSelectionLinks links = m_mover->ReadSelectionLinks();
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetNext(pos);
        const LongRect& e = *shape->GetExtent();
        // The first extent is taken as it is, so the default rectangle does not stretch the union.
        bounds = any ? LongRect{std::min(bounds.left, e.left), std::min(bounds.top, e.top),
                                std::max(bounds.right, e.right), std::max(bounds.bottom, e.bottom)}
                     : e;
        any = true;
        if (shape->IsKindOf(RUNTIME_CLASS(CVxAssocDim)) && links.CanMoveWithLinks(shape)) movingDimension = true;
    }
    // Adding half the size to the near edge avoids summing two large coordinates. Edges at 10 and
    // 30 give 10 + 20 / 2 = 20.
    const LongPoint centre{bounds.left + (bounds.right - bounds.left) / 2, bounds.top + (bounds.bottom - bounds.top) / 2};
    // The centre is passed just when a linked dimension moves along; otherwise null tells the
    // sketcher that no common centre is set.
    CRotateSketcher tool(initial, IsKeyDown(VK_MENU) ? 0 : 1, movingDimension ? &centre : nullptr, *m_mover,
                         *m_selectionEdits);
    CRect area;
    GetDrawingArea(area);
    tool.Track(this, &press, &area, CSketcher::TRACK_NOSCROLL | CSketcher::TRACK_NOSNAP);
}
