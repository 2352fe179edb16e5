// The shape edit commands: attach, break, add, subtract, extend, trim, fillet, chamfer, mirror
// and the vertex-link commands, with the clicks of the pick modes some of them leave pending.
// The geometry is the edit contexts'; here the results enter the document under undo steps.
#include "view/KestraneView.h"

#include "annotation/VxDimStr.h"
#include "document/Layer.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/Edge.h"
#include "shapes/FixedGeometry.h"
#include "shapes/LinkVertex.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxLineShape.h"
#include "ui/ChamferSetupDlg.h"
#include "ui/ExtendLineDlg.h"
#include "ui/FilletSetupDlg.h"
#include "ui/MirrorSetupDlg.h"
#include "ui/TrimSetupDlg.h"
#include "view/tools/LineSketcher.h"
#include "view/tools/ShapeEditContexts.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// Runs the shape edit commands on the selection and brings the results into the drawing. A command
// either finishes at once or enters a pick mode, and then OnShapeEditPick completes it with a
// later click; the edit contexts, made once per view, carry lines and candidates between the two.
// Edits that may still fail work under a pending snapshot, which is pushed on success and dropped
// to restore the drawing otherwise. Link vertices are removed before a shape leaves the drawing.
bool IsPlainLine(const CVxShape* shape) { return shape->GetRuntimeClass() == RUNTIME_CLASS(CVxLineShape); }

// Whether x lies in the box of p and q grown by one raw unit on every side.
bool InGrownBox(const LongPoint& x, const LongPoint& p, const LongPoint& q) {
    // The margin accepts an intersection that rounding has put just outside: a side from 0 to 10
    // takes raw values from -1 to 11.
    const LongRect r = RectFromPoints(p, q);
    return x.x >= WrapSub(r.left, 1) && x.x <= WrapAdd(r.right, 1) && x.y >= WrapSub(r.top, 1) &&
           x.y <= WrapAdd(r.bottom, 1);
}

// The questions the commands ask: true when the user confirmed, the values written only then.

// Extend's target: 0 an existing line, 1 a reference line.
bool AskExtendTarget(CWnd* parent, int& option) {
    // The dialog opens at "A reference line" each time, whatever was chosen before.
    CExtendLineDlg dlg(parent);
    if (dlg.DoModal() != IDOK) return false;
    option = dlg.m_option;
    return true;
}

bool SetUpTrim(CWnd* parent, CTrimContext& context) {
    CTrimSetupDlg dlg(context, parent);
    return dlg.DoModal() == IDOK;
}

bool SetUpFillet(CWnd* parent, CKestraneDoc& drawing, CFilletContext& context) {
    CFilletSetupDlg dlg(drawing, context, parent);
    return dlg.DoModal() == IDOK;
}

bool SetUpChamfer(CWnd* parent, CKestraneDoc& drawing, CChamferContext& context) {
    CChamferSetupDlg dlg(drawing, context, parent);
    return dlg.DoModal() == IDOK;
}

// Whether Mirror makes copies.
bool AskMirrorCopy(CWnd* parent, bool& copy) {
    CMirrorSetupDlg dlg(parent);
    // Opens at the current choice, 1 for copies and 0 for none. On Cancel copy is not written, so
    // the caller's setting stays.
    dlg.m_choice = copy ? 1 : 0;
    if (dlg.DoModal() != IDOK) return false;
    copy = dlg.m_choice == 1;
    return true;
}

// The warning before every vertex link of the selection is removed.
bool ConfirmUnlinkAll(CWnd* parent) {
    CDialog dlg(IDD_MULTIPLE_UNLINK, parent);
    return dlg.DoModal() == IDOK;
}

}  // namespace

// Static, so all views share one choice and it lasts until the program ends.
bool CKestraneView::s_mirrorCopy = false;

// Defined here, where the contexts' full type is known. Deleting through a merely declared type
// would not run its destructor.
void CKestraneView::EditContextsDeleter::operator()(CShapeEditContexts* contexts) const { delete contexts; }

// Makes the contexts on the first call and returns the same ones afterwards, so what a command
// prepares is still there when the pick click arrives.
CShapeEditContexts& CKestraneView::GetEditContexts() {
    if (m_editContexts == nullptr) m_editContexts.reset(new CShapeEditContexts);
    return *m_editContexts;
}

bool CKestraneView::GetTrimSetups(TrimSetups& out) const {
    // The setups are made with their defaults on first use, as the commands make them.
    CShapeEditContexts& contexts = const_cast<CKestraneView*>(this)->GetEditContexts();
    out.filletRadius = contexts.fillet.m_radius;
    out.filletMode = contexts.fillet.m_mode;
    out.filletShortArc = contexts.fillet.m_shortArc;
    out.chamferDistance1 = contexts.chamfer.m_distance1;
    out.chamferDistance2 = contexts.chamfer.m_distance2;
    out.chamferMode = contexts.chamfer.m_mode;
    return true;
}

// Writes back the same six values that GetTrimSetups reads; a new setup value has to go into both.
void CKestraneView::SetTrimSetups(const TrimSetups& setups) {
    CShapeEditContexts& contexts = GetEditContexts();
    contexts.fillet.m_radius = setups.filletRadius;
    contexts.fillet.m_mode = setups.filletMode;
    contexts.fillet.m_shortArc = setups.filletShortArc;
    contexts.chamfer.m_distance1 = setups.chamferDistance1;
    contexts.chamfer.m_distance2 = setups.chamferDistance2;
    contexts.chamfer.m_mode = setups.chamferMode;
}

void CKestraneView::OnAttach() {
    EndPickMode();
    DeselectFiltered(1);
    CAttachContext& context = GetEditContexts().attach;
    // The chain kept when the command was enabled may be stale: it is made again here.
    if (!context.CanAttach(m_selection)) {
        GetDocument()->Beep();
        return;
    }
    // Pushed only after the check, so a selection that cannot be attached leaves no undo step.
    PushUndo(IDS_ACTION_ATTACH);
    CKestraneDoc* drawing = GetDocument();
    // Built while the originals still exist, because the loop below takes them out of the drawing.
    std::unique_ptr<CVxShape> attached(context.BuildShape(m_selection.GetHead(), false));
    if (attached == nullptr) return;
    while (!m_selection.IsEmpty()) {
        CVxShape* shape = m_selection.GetHead();
        // Deselecting takes the head off the list, which is what ends this loop. It also comes
        // before the removal, so the selection never holds a shape that has left the drawing.
        DeselectShape(shape);
        InvalidateShape(shape, true);
        shape->RemoveLinks(GetActiveLinkVertices());
        drawing->RemoveShape(shape);
    }
    // The joined shape gets the drawing's current fill and pen, not those of the shapes it was
    // made from.
    attached->SetFill(drawing->m_fill);
    attached->SetPen(drawing->m_pen);
    attached->UpdateExtent();
    // Released before the drawing gets the shape; otherwise the smart pointer would delete it on
    // return while the drawing still lists it.
    CVxShape* shape = attached.release();
    drawing->AddShape(shape, nullptr);
    SelectShape(shape, false);
}

void CKestraneView::OnBreak() {
    EndPickMode();
    PushUndo(IDS_ACTION_BREAK);
    DeselectFiltered(1);
    CKestraneDoc* drawing = GetDocument();
    std::vector<CVxShape*> pieces;
    // Uses up the selection from its head. The pieces are collected and selected only after the
    // loop, since selecting them here would feed them back in and break them again.
    while (!m_selection.IsEmpty()) {
        CVxShape* shape = m_selection.GetHead();
        DeselectShape(shape);
        // The partner text leaves the selection with its shape, so the loop does not meet it as a
        // shape of its own.
        if (shape->GetDimStr() != nullptr) DeselectShape(shape->GetDimStr());
        // A shape that cannot be broken stays in the drawing but ends up deselected.
        if (!shape->CanExplode() || shape->HasAreaText()) continue;
        CObList exploded(10);
        shape->Explode(exploded);
        if (exploded.IsEmpty()) continue;
        for (POSITION pos = exploded.GetHeadPosition(); pos != nullptr;)
            pieces.push_back(static_cast<CVxShape*>(exploded.GetNext(pos)));
        // The old shape is repainted first; once the pieces take its place it is not used again.
        InvalidateShape(shape, true);
        drawing->AddShapes(exploded, shape);
    }
    for (CVxShape* piece : pieces) {
        piece->UpdateMeasure(GetShapeView());
        piece->UpdateExtent();
        SelectShape(piece, true);
    }
}

void CKestraneView::OnAdd() {
    EndPickMode();
    // Hiding the area texts already changes shapes before it is known whether anything merges, so
    // the snapshot must come first.
    BeginPendingUndo();
    DeselectFiltered(1);
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetNext(pos);
        if (shape->HasAreaText()) shape->ShowArea(FALSE, GetShapeView());
    }
    CKestraneDoc* drawing = GetDocument();
    CLayer* layer = drawing->GetActiveLayer();
    CShapeList others(10);
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) others.AddTail(m_selection.GetNext(pos));
    // The base is the first selected shape in the layer's own order, whatever order the user
    // selected them in.
    const POSITION first = layer->FindFirstOf(others);
    // Also the way out for an empty selection, for instance when every selected shape was locked.
    if (first == nullptr) {
        DropPendingSnapshot(true);
        return;
    }
    CVxShape* base = layer->m_shapes.GetAt(first);
    others.RemoveAt(others.Find(base));
    // The merge works on a copy, so the base stays as it is until the results replace it.
    std::unique_ptr<CVxShape> clone(base->Clone());
    CShapeList results(10);
    CAddContext& context = GetEditContexts().add;
    context.AddShapes(clone.get(), others, results);
    // A result that is the clone itself means nothing merged.
    if (POSITION pos = results.Find(clone.get())) results.RemoveAt(pos);
    // With a single shape selected, others is empty once the base is taken out, and there is
    // nothing to add to it.
    if (results.IsEmpty() || others.IsEmpty()) {
        while (!results.IsEmpty()) delete results.RemoveHead();
        DropPendingSnapshot(true);
        return;
    }
    PushPendingUndo(IDS_ACTION_ADD);
    // Comes before the removals below, so the selection does not point at shapes that are gone.
    DeselectAll();
    for (POSITION pos = others.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = others.GetNext(pos);
        shape->ShowArea(FALSE, GetShapeView());
        InvalidateShape(shape, true);
        shape->RemoveLinks(GetActiveLinkVertices());
        drawing->RemoveShape(shape);
    }
    std::vector<CVxShape*> added;
    // The pointers are copied before the list is handed to the drawing, as they are needed again
    // for selecting.
    for (POSITION pos = results.GetHeadPosition(); pos != nullptr;) added.push_back(results.GetNext(pos));
    InvalidateShape(base, true);
    drawing->AddShapes(results, base);
    for (CVxShape* shape : added) {
        shape->UpdateExtent();
        SelectShape(shape, true);
    }
}

void CKestraneView::OnSubtract() {
    EndPickMode();
    BeginPendingUndo();
    DeselectFiltered(1);
    CKestraneDoc* drawing = GetDocument();
    // The layer order, not the order of clicking, decides which shape cuts: the first one after
    // sorting.
    drawing->GetActiveLayer()->SortInLayerOrder(m_selection, FALSE);
    if (m_selection.GetCount() < 2) {
        DropPendingSnapshot(true);
        return;
    }
    // Taken off the list, so that the rest are the targets. With three shapes selected, one cuts
    // and two are cut.
    CVxShape* cutter = m_selection.RemoveHead();
    CShapeList targets(10);
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) targets.AddTail(m_selection.GetNext(pos));
    CShapeList results(10);
    GetEditContexts().sub.SubtractFrom(*cutter, targets, results);
    // Nothing was cut: no undo step is recorded and the snapshot is dropped.
    if (results.IsEmpty()) {
        DropPendingSnapshot(true);
        return;
    }
    PushPendingUndo(IDS_ACTION_SUBTRACT);
    std::vector<CVxShape*> added;
    for (POSITION pos = results.GetHeadPosition(); pos != nullptr;) added.push_back(results.GetNext(pos));
    // The results take the place of the first shape that was cut; the others that were cut go.
    CVxShape* place = targets.RemoveHead();
    // Emptied before the cut shapes go; the results and the cutter are selected again at the end.
    m_selection.RemoveAll();
    InvalidateShape(place, true);
    drawing->AddShapes(results, place);
    for (POSITION pos = targets.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = targets.GetNext(pos);
        InvalidateShape(shape, true);
        shape->RemoveLinks(GetActiveLinkVertices());
        drawing->RemoveShape(shape);
    }
    for (CVxShape* shape : added) SelectShape(shape, true);
    // The cutter is not used up: it stays in the drawing and is selected along with the results.
    SelectShape(cutter, true);
}

namespace {

// Moves the line's end nearer to x onto x unless the line already reaches it.
void ExtendLineTo(CKestraneView& view, CVxShape* line, const LongPoint& x) {
    LongPoint p0;
    LongPoint p1;
    line->GetVertex(p0, 0);
    line->GetVertex(p1, 1);
    // The point lies on the line or its extension, so being inside the box of the two ends means
    // that the line already reaches it.
    if (InGrownBox(x, p0, p1)) return;
    view.InvalidateShape(line, true);
    // The farther end stays. For a line from (0, 0) to (10, 0) and x at (15, 0) the squares are
    // 225 and 25, so vertex 1 moves. At equal distances vertex 0 moves.
    line->SetVertex(VectorLengthSq(p0 - x) > VectorLengthSq(p1 - x) ? 1 : 0, x);
    line->UpdateExtent();
    view.InvalidateShape(line, true);
}

// Commits the extension begun under the pending snapshot, or undoes it with the reason.
void FinishExtend(CKestraneView& view) {
    view.GetDocument()->SetModifiedFlag(TRUE);
    if (!view.UpdateSelectionLinks(false)) {
        view.DropPendingSnapshot(true);
        view.ShowMessage(IDS_TIED_TO_LOCKED);
        return;
    }
    // Checked after the links are updated, since shapes that follow a link can change as well.
    if (!view.GetDocument()->FitDrawingToShapes(FALSE)) {
        view.DropPendingSnapshot(true);
        view.ShowMessage(IDS_EXTEND_OUTSIDE);
        return;
    }
    view.PushPendingUndo(IDS_ACTION_EXTEND);
    if (view.GetSafeHwnd() != nullptr) view.Invalidate(TRUE);
}

}  // namespace

void CKestraneView::ExtendSelectionTo(const CEdge& edge) {
    BeginPendingUndo();
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* line = m_selection.GetNext(pos);
        // Other shapes may be selected too; they are passed over, not refused.
        if (!IsPlainLine(line)) continue;
        LongPoint p0;
        LongPoint p1;
        line->GetVertex(p0, 0);
        line->GetVertex(p1, 1);
        LongPoint x;
        // A line without an intersection stays as it is, while the others are still extended.
        if (LineIntersection(p0, p1, edge.GetStart(), edge.GetEnd(), x)) ExtendLineTo(*this, line, x);
    }
    FinishExtend(*this);
}

void CKestraneView::OnExtend() {
    EndPickMode();
    // The test asks for exactly the line class, so a shape of a class derived from it does not
    // count.
    const bool twoLines = m_selection.GetCount() == 2 && !m_selection.GetHead()->IsLocked() &&
                          !m_selection.GetTail()->IsLocked() && IsPlainLine(m_selection.GetHead()) &&
                          IsPlainLine(m_selection.GetTail());
    // Two such lines are extended to their common point without a question. Holding Alt skips this
    // and leads to the choice of a target.
    if (twoLines && !IsKeyDown(VK_MENU)) {
        CVxShape* a = m_selection.GetHead();
        CVxShape* b = m_selection.GetTail();
        LongPoint a0, a1, b0, b1, x;
        // All four ends are read before either line moves, so both are extended to the same point.
        a->GetVertex(a0, 0);
        a->GetVertex(a1, 1);
        b->GetVertex(b0, 0);
        b->GetVertex(b1, 1);
        // Tested before the snapshot is begun, so there is none to drop on this way out.
        if (!LineIntersection(a0, a1, b0, b1, x)) {
            ShowMessage(IDS_LINES_DO_NOT_INTERSECT);
            return;
        }
        BeginPendingUndo();
        ExtendLineTo(*this, a, x);
        ExtendLineTo(*this, b, x);
        FinishExtend(*this);
        return;
    }
    int option = m_extendOption;
    if (!AskExtendTarget(this, option)) return;
    // Kept in the view, because the pick click that finishes the command reads it later.
    m_extendOption = option;
    EnterPickMode(kPickModeExtend, 0, 0);
}

void CKestraneView::OnTrim() {
    EndPickMode();
    CTrimContext& context = GetEditContexts().trim;
    // With Alt the command only opens its setup and trims nothing.
    if (IsKeyDown(VK_MENU)) {
        SetUpTrim(this, context);
        return;
    }
    // Chooses the two lines used below; on failure the command ends before an undo step exists.
    if (!context.SetUpFromSelection(m_selection, false)) {
        ShowMessage(IDS_TRIM_NEEDS_LINES);
        return;
    }
    PushUndo(IDS_ACTION_TRIM);
    CLinkVertexList& links = GetActiveLinkVertices();
    context.m_line1->RemoveLinks(links);
    context.m_line2->RemoveLinks(links);
    InvalidateShape(context.m_line1, true);
    InvalidateShape(context.m_line2, true);
    context.Trim();
    CKestraneDoc* drawing = GetDocument();
    for (CVxShape* piece : {context.m_result1, context.m_result2}) {
        // No piece for a line means there is nothing new to add for it; the line itself is already
        // in the drawing.
        if (piece == nullptr) continue;
        drawing->AddShape(piece, nullptr);
        SelectShape(piece, true);
    }
    // The drawing has the pieces now, so the context must not keep pointers to them for its next
    // run.
    context.m_result1 = context.m_result2 = nullptr;
    if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
    drawing->SetModifiedFlag(TRUE);
}

namespace {

// Adds the corner shape and the pieces the context split off the two lines, all selected; a
// line that kept one piece is only repainted.
void AddCornerResults(CKestraneView& view, CTrimContext& context, CVxShape* corner) {
    CKestraneDoc* drawing = view.GetDocument();
    // The caller hands the corner over here and must hold no owner of its own any more.
    drawing->AddShape(corner, nullptr);
    view.SelectShape(corner, true);
    for (auto [line, piece] : {std::pair{context.m_line1, context.m_result1}, std::pair{context.m_line2, context.m_result2}}) {
        view.InvalidateShape(line, true);
        if (piece == nullptr) continue;
        drawing->AddShape(piece, nullptr);
        view.SelectShape(piece, true);
    }
    context.m_result1 = context.m_result2 = nullptr;
}

}  // namespace

void CKestraneView::OnFillet() {
    EndPickMode();
    CFilletContext& context = GetEditContexts().fillet;
    if (IsKeyDown(VK_MENU)) {
        SetUpFillet(this, *GetDocument(), context);
        return;
    }
    if (!context.CanFillet(m_selection)) {
        ShowMessage(IDS_FILLET_NEEDS_LINES);
        return;
    }
    // Zero means no fillet is possible, a positive number names the one to apply, and a negative
    // one leaves the choice to a click.
    const int found = context.MakeCandidates();
    if (found == 0) return;
    if (found > 0) {
        ApplyFillet(found);
        return;
    }
    EnterPickMode(kPickModeFillet, 0, 0);
    if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
}

void CKestraneView::ApplyFillet(int index) {
    CFilletContext& context = GetEditContexts().fillet;
    // Begun before the links are removed, so that dropping the snapshot brings them back too.
    BeginPendingUndo();
    InvalidateShape(context.m_line1, true);
    InvalidateShape(context.m_line2, true);
    CLinkVertexList& links = GetActiveLinkVertices();
    context.m_line1->RemoveLinks(links);
    context.m_line2->RemoveLinks(links);
    // Numbers passed to this method start at 1, the context's slots at 0: index 1 takes slot 0.
    CVxArcShape* arc = context.TakeCandidate(index - 1);
    if (arc == nullptr) {
        DropPendingSnapshot(true);
        return;
    }
    AddCornerResults(*this, context, arc);
    // The arc has to be in the drawing before this check can take it into account. If it does not
    // fit, dropping the snapshot undoes the additions as well.
    if (!GetDocument()->FitDrawingToShapes(FALSE)) {
        DropPendingSnapshot(true);
        ShowMessage(IDS_FILLET_TOO_LARGE);
        return;
    }
    PushPendingUndo(IDS_ACTION_FILLET);
}

void CKestraneView::OnChamfer() {
    EndPickMode();
    CChamferContext& context = GetEditContexts().chamfer;
    if (IsKeyDown(VK_MENU)) {
        SetUpChamfer(this, *GetDocument(), context);
        return;
    }
    // Nothing selected is not an error here: the lines are then collected by clicks, which call
    // this command again.
    if (m_selection.IsEmpty()) {
        EnterPickMode(kPickModeChamfer, 0, 0);
        return;
    }
    if (!context.Prepare(m_selection)) {
        ShowMessage(IDS_CHAMFER_NEEDS_LINES);
        return;
    }
    ApplyChamfer();
}

void CKestraneView::ApplyChamfer() {
    CChamferContext& context = GetEditContexts().chamfer;
    BeginPendingUndo();
    InvalidateShape(context.m_line1, true);
    InvalidateShape(context.m_line2, true);
    std::unique_ptr<CVxShape> chamfer(context.MakeChamfer(GetShapeView()));
    // No chamfer could be made. The links have not been touched yet, unlike in ApplyFillet, where
    // they go first.
    if (chamfer == nullptr) {
        DropPendingSnapshot(true);
        return;
    }
    CLinkVertexList& links = GetActiveLinkVertices();
    context.m_line1->RemoveLinks(links);
    context.m_line2->RemoveLinks(links);
    // Ownership passes on with release, so the chamfer is not deleted when this method returns.
    AddCornerResults(*this, context, chamfer.release());
    if (!GetDocument()->FitDrawingToShapes(FALSE)) {
        DropPendingSnapshot(true);
        ShowMessage(IDS_CHAMFER_NO_INTERSECTION);
        return;
    }
    PushPendingUndo(IDS_ACTION_CHAMFER);
}

void CKestraneView::OnMirror() {
    if (IsKeyDown(VK_MENU)) {
        bool copy = s_mirrorCopy;
        if (AskMirrorCopy(this, copy)) s_mirrorCopy = copy;
        return;
    }
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* shape = m_selection.GetNext(pos);
        // One unlocked shape that is not an area is enough to go on; the message appears only if
        // there is none.
        if (!shape->IsLocked() && !shape->IsKindOf(RUNTIME_CLASS(CVxArea))) {
            EnterPickMode(kPickModeMirror, 0, 0);
            return;
        }
    }
    ShowMessage(IDS_SELECTION_INCOMPATIBLE);
}

// Mirrors across the line through a and b. When copying, the originals stay in place and selected,
// and the copies are not selected.
void CKestraneView::MirrorSelection(const LongPoint& a, const LongPoint& b) {
    PushUndo(IDS_ACTION_MIRROR);
    DeselectFiltered(1);
    CKestraneDoc* drawing = GetDocument();
    std::vector<CVxShape*> shapes;
    // Works from its own list, so the loop does not depend on the selection staying the same while
    // shapes are added and links updated.
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) shapes.push_back(m_selection.GetNext(pos));
    for (CVxShape* selected : shapes) {
        CVxShape* shape = selected;
        if (s_mirrorCopy) {
            shape = selected->Clone();
            drawing->AddShape(shape, nullptr);
        } else {
            // Only a shape mirrored in place leaves an old position to repaint; a copy has none.
            InvalidateShape(shape, true);
        }
        shape->Mirror(a, b);
        shape->UpdateLayout(m_mapper);
        shape->UpdateMeasure(GetShapeView());
        InvalidateShape(shape, true);
        UpdateLinksOf(shape);
    }
    drawing->SetModifiedFlag(TRUE);
}

void CKestraneView::OnLink() { EnterPickMode(kPickModeLink, 0, 0); }

void CKestraneView::OnUnlink() { EnterPickMode(kPickModeUnlink, 0, 0); }

void CKestraneView::OnUnlinkAll() {
    GetDocument()->Beep();
    // Alt skips the question. Cancelling returns before the undo step, so nothing changes.
    if (!IsKeyDown(VK_MENU) && !ConfirmUnlinkAll(this)) return;
    PushUndo(0);
    EndPickMode();
    CLinkVertexList& links = GetActiveLinkVertices();
    // Only the links go; the shapes stay in the drawing and selected.
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) m_selection.GetNext(pos)->RemoveLinks(links);
}

// Completes the command whose pick mode is pending. A return without EndPickMode is deliberate
// control flow: the click hit nothing usable, and the mode stays on for another try.
void CKestraneView::OnShapeEditPick(const POINT& press) {
    CKestraneDoc* drawing = GetDocument();
    CLayer* layer = drawing->GetActiveLayer();
    switch (m_pickMode) {
    case ID_EDIT_EXTEND: {
        std::unique_ptr<CEdge> edge;
        if (m_extendOption == 1) {
            CRect area;
            GetDrawingArea(area);
            CRefLineSketcher axis;
            // The press is the start of the reference line that is now drawn. If drawing it fails
            // there is no edge, and the mode ends without an extension.
            if (axis.Track(this, &press, &area, 0)) edge = std::make_unique<CEdge>(axis.m_ptStart, axis.m_ptEnd);
            if (edge == nullptr) {
                EndPickMode();
                return;
            }
        } else {
            CVxShape* hit = layer->HitTest(press, m_mapper, FALSE, nullptr);
            if (hit == nullptr) return;
            // The edge returned by the hit test is owned here and freed on every way out.
            edge.reset(hit->HitEdge(press, m_mapper));
            if (edge == nullptr || edge->GetKind() != CEdge::kStraight) return;
        }
        ExtendSelectionTo(*edge);
        EndPickMode();
        return;
    }
    case ID_EDIT_FILLET: {
        LongPoint point;
        m_mapper.DeviceToDocPoint(&point, press);
        const int slot = GetEditContexts().fillet.HitCandidate(point);
        if (slot < 0) return;
        // The hit slot starts at 0 and ApplyFillet counts from 1, so slot 0 is passed as 1.
        ApplyFillet(slot + 1);
        EndPickMode();
        return;
    }
    case ID_EDIT_CHAMFER: {
        CVxShape* hit = layer->HitTest(press, m_mapper, drawing->m_hideText != 0, nullptr);
        // Unlike Extend, this also accepts classes derived from the line.
        if (hit == nullptr || !hit->IsKindOf(RUNTIME_CLASS(CVxLineShape))) return;
        SelectShape(hit, true);
        // The first line only joins the selection and the mode goes on; the second click brings
        // the count to 2 and starts the chamfer.
        if (m_selection.GetCount() < 2) return;
        OnChamfer();
        EndPickMode();
        return;
    }
    case ID_EDIT_MIRROR: {
        CRect area;
        GetDrawingArea(area);
        CRefLineSketcher axis;
        // An axis that was not completed mirrors nothing, but the mode ends all the same.
        if (axis.Track(this, &press, &area, 0)) MirrorSelection(axis.m_ptStart, axis.m_ptEnd);
        EndPickMode();
        return;
    }
    default:
        EndPickMode();
        return;
    }
}
