// The geometry is the edit contexts'; here the results enter the document under undo steps.
#include "view/ShapeEditCommands.h"


#include "annotation/VxDimStr.h"
#include "document/Layer.h"
#include "document/Prompts.h"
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
#include "document/KestraneDoc.h"
#include "view/DrawingWindow.h"
#include "view/ToolRunner.h"
#include "view/EditStep.h"
#include "shapes/Mapper.h"
#include "shapes/VxShape.h"
#include "view/EditingContext.h"
#include "view/SelectionMover.h"
#include "view/ToolPrompts.h"
#include "view/tools/LineSketcher.h"
#include "view/tools/ShapeEditContexts.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// The exact class is compared, so a shape of a class derived from CVxLineShape does not count.
// Extending rewrites vertices 0 and 1 directly, and its callers let a shape through only after
// this test.
bool IsPlainLine(const CVxShape* shape) { return shape->GetRuntimeClass() == RUNTIME_CLASS(CVxLineShape); }

// Whether x lies in the box of p and q grown by one raw unit on every side.
bool InGrownBox(const LongPoint& x, const LongPoint& p, const LongPoint& q) {
    // For p = (0, 0) and q = (100, 0) in raw units, x may run from -1 to 101 and y from -1 to 1.
    // Without the margin the box of a horizontal or vertical line would have no width, and an
    // intersection rounded by one unit would miss it.
    const LongRect r = RectFromPoints(p, q);
    return x.x >= WrapSub(r.left, 1) && x.x <= WrapAdd(r.right, 1) && x.y >= WrapSub(r.top, 1) &&
           x.y <= WrapAdd(r.bottom, 1);
}

// The questions the commands ask: true when the user confirmed, the values written only then.

// Extend's target: 0 an existing line, 1 a reference line.
bool AskExtendTarget(CWnd* parent, int& option) {
    // The dialog opens at "A reference line" each time, whatever was chosen before.
    CExtendLineDlg dlg(parent);
    // Cancel returns before option is written, so the caller's value survives.
    if (dlg.DoModal() != IDOK) return false;
    option = dlg.m_option;
    return true;
}

// The dialog gets the context that OnTrim itself uses, so there is nothing to copy back here. The
// same holds for the fillet and chamfer dialogs below, which also need the document.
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
    // Choice 1 stands for copying and 0 for mirroring in place. The dialog opens at the current
    // setting.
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

// Static, so the choice is shared by all command objects in the program. It starts as mirroring in
// place. Alt with Mirror changes it, and MirrorSelection reads it when the axis has been drawn.
bool CShapeEditCommands::s_mirrorCopy = false;

// Trim, Fillet, Chamfer and Mirror have no update handler here, and MFC leaves a handled command
// enabled in that case. Their handlers check the selection themselves and show a message, and with
// Alt they must open their settings whatever is selected.
BEGIN_MESSAGE_MAP(CShapeEditCommands, CCmdTarget)
    ON_COMMAND(ID_EDIT_ATTACH, &CShapeEditCommands::OnAttach)
    ON_COMMAND(ID_EDIT_BREAK, &CShapeEditCommands::OnBreak)
    ON_COMMAND(ID_EDIT_ADD, &CShapeEditCommands::OnAdd)
    ON_COMMAND(ID_EDIT_SUBTRACT, &CShapeEditCommands::OnSubtract)
    ON_COMMAND(ID_EDIT_EXTEND, &CShapeEditCommands::OnExtend)
    ON_COMMAND(ID_EDIT_TRIM, &CShapeEditCommands::OnTrim)
    ON_COMMAND(ID_EDIT_FILLET, &CShapeEditCommands::OnFillet)
    ON_COMMAND(ID_EDIT_CHAMFER, &CShapeEditCommands::OnChamfer)
    ON_COMMAND(ID_EDIT_MIRROR, &CShapeEditCommands::OnMirror)
    ON_COMMAND(ID_EDIT_LINK, &CShapeEditCommands::OnLink)
    ON_COMMAND(ID_EDIT_UNLINK, &CShapeEditCommands::OnUnlink)
    ON_COMMAND(ID_EDIT_UNLINK_ALL, &CShapeEditCommands::OnUnlinkAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_ATTACH, &CShapeEditCommands::OnUpdateAttach)
    ON_UPDATE_COMMAND_UI(ID_EDIT_BREAK, &CShapeEditCommands::OnUpdateBreak)
    ON_UPDATE_COMMAND_UI(ID_EDIT_ADD, &CShapeEditCommands::OnUpdateAdd)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SUBTRACT, &CShapeEditCommands::OnUpdateSubtract)
    ON_UPDATE_COMMAND_UI(ID_EDIT_EXTEND, &CShapeEditCommands::OnUpdateExtend)
END_MESSAGE_MAP()

CShapeEditCommands::CShapeEditCommands(IDrawingWindow& window, IToolRunner& tools, CEditingContext& edit,
                                       CToolPrompts& prompts, CSelectionMover& mover)
    : m_window(window), m_tools(tools), m_edit(edit), m_prompts(prompts), m_mover(mover) {}

// Defined here because destroying the unique_ptr needs the complete CShapeEditContexts, which this
// source includes.
CShapeEditCommands::~CShapeEditCommands() = default;

// The end of both ways to extend, called with a pending step after the lines have changed. The
// links are updated first, since they may move further shapes, and only then is the drawing fitted
// to the result. If either fails, the step is given up, which takes back the lines too, and the
// message tells why. Callers must not use the shapes or the step afterwards.
void CShapeEditCommands::FinishExtend(CEditStep& step) {
    if (!m_mover.UpdateSelectionLinks(false)) {
        step.GiveUp();
        m_edit.ShowMessage(IDS_TIED_TO_LOCKED);
        return;
    }
    if (!m_edit.GetDocument()->FitDrawingToShapes(FALSE)) {
        step.GiveUp();
        m_edit.ShowMessage(IDS_EXTEND_OUTSIDE);
        return;
    }
    step.Commit();
    InvalidateWindow(m_window.GetHwnd(), true);
}

// Shared by fillet and chamfer. The drawing takes over the corner shape and the pieces, and they
// join the selection. It runs inside the caller's pending step, so a later GiveUp removes them
// again.
void CShapeEditCommands::AddCornerResults(CTrimContext& context, CVxShape* corner) {
    CKestraneDoc* drawing = m_edit.GetDocument();
    drawing->AddShape(corner, nullptr);
    m_edit.SelectShape(corner, true);
    for (auto [line, piece] : {std::pair{context.m_line1, context.m_result1}, std::pair{context.m_line2, context.m_result2}}) {
        // The callers invalidated the lines before the corner was made. This second call covers
        // the area they take up now.
        m_edit.InvalidateShape(line, true);
        // A result is null when the cut left no separate piece for that line.
        if (piece == nullptr) continue;
        drawing->AddShape(piece, nullptr);
        m_edit.SelectShape(piece, true);
    }
    // The context outlives the command and the shapes now belong to the drawing, so the pointers
    // are cleared. One left here could be added a second time by a later command.
    context.m_result1 = context.m_result2 = nullptr;
}

// The contexts are made at first use and then kept, so that settings and candidates last from one
// command to the next. Code that merely cleans up asks HasEditContexts first, to avoid creating
// them for nothing.
CShapeEditContexts& CShapeEditCommands::GetEditContexts() {
    if (m_editContexts == nullptr) m_editContexts = std::make_unique<CShapeEditContexts>();
    return *m_editContexts;
}

void CShapeEditCommands::OnAttach() {
    m_prompts.EndPickMode();
    m_edit.DeselectFiltered(1);
    CAttachContext& context = GetEditContexts().attach;
    // The chain kept when the command was enabled may be stale: it is made again here.
    if (!context.CanAttach(m_edit.GetSelection())) {
        CPrompts::Current().Beep(MB_OK);
        return;
    }
    CEditStep step(m_edit, IDS_ACTION_ATTACH);
    CKestraneDoc* drawing = m_edit.GetDocument();
    // The joined shape is built while its sources are still in the drawing. The unique_ptr holds
    // it until the drawing takes it over below.
    std::unique_ptr<CVxShape> attached(context.BuildShape(m_edit.GetSelection().GetHead(), false));
    if (attached == nullptr) {
        step.Commit();
        return;
    }
    // Taking the head each time is needed because deselecting changes the list being walked. A
    // shape is deselected and its area invalidated before it is removed, as neither can be done
    // once it is gone.
    while (!m_edit.GetSelection().IsEmpty()) {
        CVxShape* shape = m_edit.GetSelection().GetHead();
        m_edit.DeselectShape(shape);
        m_edit.InvalidateShape(shape, true);
        drawing->RemoveShape(shape);
    }
    // The new shape gets the drawing's current fill and pen, not those of the shapes it was joined
    // from.
    attached->SetFill(drawing->GetAttributes().m_fill);
    attached->SetPen(drawing->GetAttributes().m_pen);
    attached->UpdateExtent();
    // Ownership is released just before the drawing receives the shape, so the two never both own
    // it.
    CVxShape* shape = attached.release();
    drawing->AddShape(shape, nullptr);
    m_edit.SelectShape(shape, false);
    step.Commit();
}

// Empties the selection shape by shape, replaces what can be broken up by its pieces, and selects
// the pieces at the end.
void CShapeEditCommands::OnBreak() {
    m_prompts.EndPickMode();
    CEditStep step(m_edit, IDS_ACTION_BREAK);
    m_edit.DeselectFiltered(1);
    CKestraneDoc* drawing = m_edit.GetDocument();
    std::vector<CVxShape*> pieces;
    // The loop ends when the selection is empty, so nothing may be selected inside it. A piece
    // selected here would itself be broken up in a later round.
    while (!m_edit.GetSelection().IsEmpty()) {
        CVxShape* shape = m_edit.GetSelection().GetHead();
        m_edit.DeselectShape(shape);
        // The dimension string of the shape may be selected as well. It is dropped here so that
        // the loop does not reach it as a shape of its own.
        if (shape->GetDimStr() != nullptr) m_edit.DeselectShape(shape->GetDimStr());
        // A shape that is passed over stays in the drawing but has already been deselected.
        if (!shape->CanExplode() || shape->HasAreaText()) continue;
        CObList exploded(10);
        shape->Explode(exploded);
        if (exploded.IsEmpty()) continue;
        // The pieces are noted before the list is handed to the drawing, as they are needed again
        // after the loop.
        for (POSITION pos = exploded.GetHeadPosition(); pos != nullptr;)
            pieces.push_back(static_cast<CVxShape*>(exploded.GetNext(pos)));
        m_edit.InvalidateShape(shape, true);
        drawing->AddShapes(exploded, shape);
    }
    for (CVxShape* piece : pieces) {
        // The measure is updated before the extent, so that the extent is taken from the finished
        // shape before it is selected.
        piece->UpdateMeasure(m_edit.GetShapeView());
        piece->UpdateExtent();
        m_edit.SelectShape(piece, true);
    }
    step.Commit();
}

void CShapeEditCommands::OnAdd() {
    m_prompts.EndPickMode();
    // The step is pending because the area read-outs are hidden before it is known whether
    // anything merges. Every way out must commit it or give it up, and giving it up brings the
    // read-outs back.
    CEditStep step(m_edit, IDS_ACTION_ADD, CEditStep::Keep::kPending);
    m_edit.DeselectFiltered(1);
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_edit.GetSelection().GetNext(pos);
        if (shape->HasAreaText()) shape->ShowArea(FALSE, m_edit.GetShapeView());
    }
    CKestraneDoc* drawing = m_edit.GetDocument();
    CLayer* layer = drawing->GetActiveLayer();
    CShapeList others(10);
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;)
        others.AddTail(m_edit.GetSelection().GetNext(pos));
    // The shape that comes first in the layer is the base, whatever the order of selection. With A
    // drawn before B and C, A is the base and others keeps B and C. A null position means that no
    // selected shape is in the active layer.
    const POSITION first = layer->FindFirstOf(others);
    if (first == nullptr) {
        step.GiveUp();
        return;
    }
    CVxShape* base = layer->GetShapes().GetAt(first);
    others.RemoveAt(others.Find(base));
    // The merge works on a clone, so the base in the drawing is untouched if nothing comes of it.
    std::unique_ptr<CVxShape> clone(base->Clone());
    CShapeList results(10);
    CAddContext& context = GetEditContexts().add;
    // The clone may turn up among the results while the unique_ptr still owns it. It is taken out
    // of the list below, or it would be deleted twice.
    context.AddShapes(clone.get(), others, results);
    // A result that is the clone itself means nothing merged.
    if (POSITION pos = results.Find(clone.get())) results.RemoveAt(pos);
    // Covers both a lone base and shapes that do not merge. Results left over never entered the
    // drawing, so they are deleted here before the step is given up.
    if (results.IsEmpty() || others.IsEmpty()) {
        while (!results.IsEmpty()) delete results.RemoveHead();
        step.GiveUp();
        return;
    }
    // No path from here on gives the step up, so it can be committed before the drawing changes.
    // The selection is emptied next, so that it keeps no pointer to a shape about to be removed.
    step.Commit();
    m_edit.DeselectAll();
    for (POSITION pos = others.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = others.GetNext(pos);
        // The area read-out is turned off before the shape goes, so that none is left without its
        // shape.
        shape->ShowArea(FALSE, m_edit.GetShapeView());
        m_edit.InvalidateShape(shape, true);
        drawing->RemoveShape(shape);
    }
    std::vector<CVxShape*> added;
    for (POSITION pos = results.GetHeadPosition(); pos != nullptr;) added.push_back(results.GetNext(pos));
    m_edit.InvalidateShape(base, true);
    // The base is not removed by hand: as in OnSubtract, the results take the place of the shape
    // passed along.
    drawing->AddShapes(results, base);
    for (CVxShape* shape : added) {
        shape->UpdateExtent();
        m_edit.SelectShape(shape, true);
    }
}

// The selected shape that comes first in the layer cuts the others and is kept. With A, B and C
// drawn in that order, A is the cutter and B and C are the targets.
void CShapeEditCommands::OnSubtract() {
    m_prompts.EndPickMode();
    CEditStep step(m_edit, IDS_ACTION_SUBTRACT, CEditStep::Keep::kPending);
    m_edit.DeselectFiltered(1);
    CKestraneDoc* drawing = m_edit.GetDocument();
    // This sorts the selection itself, not a copy, so that its head is the cutter.
    drawing->GetActiveLayer()->SortInLayerOrder(m_edit.GetSelection(), FALSE);
    // At least a cutter and one target are needed. The test comes after the filtering, which may
    // have shortened the selection.
    if (m_edit.GetSelection().GetCount() < 2) {
        step.GiveUp();
        return;
    }
    // The cutter leaves the selection so that the loop below collects just the targets. It is
    // selected again at the end.
    CVxShape* cutter = m_edit.GetSelection().RemoveHead();
    CShapeList targets(10);
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;)
        targets.AddTail(m_edit.GetSelection().GetNext(pos));
    CShapeList results(10);
    GetEditContexts().sub.SubtractFrom(*cutter, targets, results);
    // An empty result list is treated as nothing cut, and the step is given up before any shape is
    // replaced.
    if (results.IsEmpty()) {
        step.GiveUp();
        return;
    }
    step.Commit();
    std::vector<CVxShape*> added;
    for (POSITION pos = results.GetHeadPosition(); pos != nullptr;) added.push_back(results.GetNext(pos));
    // The results take the place of the first shape that was cut; the others that were cut go.
    CVxShape* place = targets.RemoveHead();
    // The selection still points at the targets, so it is emptied before they are replaced or
    // removed.
    m_edit.GetSelection().RemoveAll();
    m_edit.InvalidateShape(place, true);
    drawing->AddShapes(results, place);
    for (POSITION pos = targets.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = targets.GetNext(pos);
        m_edit.InvalidateShape(shape, true);
        drawing->RemoveShape(shape);
    }
    // Selecting waits until the old shapes are gone, so the selection ends up with the results and
    // the cutter.
    for (CVxShape* shape : added) m_edit.SelectShape(shape, true);
    m_edit.SelectShape(cutter, true);
}

namespace {

// Moves the line's end nearer to x onto x unless the line already reaches it.
void ExtendLineTo(CEditingContext& edit, CVxShape* line, const LongPoint& x) {
    LongPoint p0;
    LongPoint p1;
    line->GetVertex(p0, 0);
    line->GetVertex(p1, 1);
    // A line that already reaches x is not shortened to it, so two lines that cross keep their
    // full length.
    if (InGrownBox(x, p0, p1)) return;
    edit.InvalidateShape(line, true);
    // The nearer end moves. For a line from (0, 0) to (10, 0) and x = (15, 0) the squares are 225
    // and 25, so vertex 1 moves. At equal distance vertex 0 is taken.
    line->SetVertex(VectorLengthSq(p0 - x) > VectorLengthSq(p1 - x) ? 1 : 0, x);
    line->UpdateExtent();
    // Invalidated a second time because the line now covers a larger area than before the vertex
    // moved.
    edit.InvalidateShape(line, true);
}


}  // namespace

// Extends the selected plain lines to one edge under a single undo step. If one link refuses or
// the drawing does not fit, FinishExtend takes back all of them together.
void CShapeEditCommands::ExtendSelectionTo(const CEdge& edge) {
    CEditStep step(m_edit, IDS_ACTION_EXTEND, CEditStep::Keep::kPending);
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;) {
        CVxShape* line = m_edit.GetSelection().GetNext(pos);
        // Shapes of other classes may be selected along with the lines and are passed over.
        if (!IsPlainLine(line)) continue;
        LongPoint p0;
        LongPoint p1;
        line->GetVertex(p0, 0);
        line->GetVertex(p1, 1);
        LongPoint x;
        // A line without an intersection with the edge stays as it is, and the others are still
        // extended.
        if (LineIntersection(p0, p1, edge.GetStart(), edge.GetEnd(), x)) ExtendLineTo(m_edit, line, x);
    }
    FinishExtend(step);
}

void CShapeEditCommands::OnExtend() {
    m_prompts.EndPickMode();
    // The direct way needs exactly two shapes, both unlocked plain lines. The count is tested
    // first, so the head and tail exist when they are looked at.
    const bool twoLines = m_edit.GetSelection().GetCount() == 2 && !m_edit.GetSelection().GetHead()->IsLocked() &&
                          !m_edit.GetSelection().GetTail()->IsLocked() &&
                          IsPlainLine(m_edit.GetSelection().GetHead()) && IsPlainLine(m_edit.GetSelection().GetTail());
    // Holding Alt skips the direct way and asks for a target even when two lines are selected.
    if (twoLines && !IsKeyDown(VK_MENU)) {
        CVxShape* a = m_edit.GetSelection().GetHead();
        CVxShape* b = m_edit.GetSelection().GetTail();
        LongPoint a0, a1, b0, b1, x;
        a->GetVertex(a0, 0);
        a->GetVertex(a1, 1);
        b->GetVertex(b0, 0);
        b->GetVertex(b1, 1);
        // Tested before the step is opened, so nothing has to be undone when the lines have no
        // common point.
        if (!LineIntersection(a0, a1, b0, b1, x)) {
            m_edit.ShowMessage(IDS_LINES_DO_NOT_INTERSECT);
            return;
        }
        CEditStep step(m_edit, IDS_ACTION_EXTEND, CEditStep::Keep::kPending);
        // Both lines go to the same point. For (0, 0) to (5, 0) and (10, 5) to (10, 10) that is
        // (10, 0): the first line's vertex 1 and the second line's vertex 0 move there.
        ExtendLineTo(m_edit, a, x);
        ExtendLineTo(m_edit, b, x);
        FinishExtend(step);
        return;
    }
    // The dialog works on a copy, and Cancel leaves the previous option in place. The stored
    // option is read again by OnShapeEditPick when the user presses in the drawing.
    int option = m_extendOption;
    if (!AskExtendTarget(&m_window.GetWnd(), option)) return;
    m_extendOption = option;
    m_prompts.EnterExtendPick(option);
}

void CShapeEditCommands::OnTrim() {
    m_prompts.EndPickMode();
    CTrimContext& context = GetEditContexts().trim;
    // Alt opens the settings and changes nothing in the drawing. The other corner commands follow
    // the same pattern.
    if (IsKeyDown(VK_MENU)) {
        SetUpTrim(&m_window.GetWnd(), context);
        return;
    }
    // This also fills m_line1 and m_line2, which are used below, so nothing may touch them before
    // it has succeeded.
    if (!context.SetUpFromSelection(m_edit.GetSelection(), false)) {
        m_edit.ShowMessage(IDS_TRIM_NEEDS_LINES);
        return;
    }
    CEditStep step(m_edit, IDS_ACTION_TRIM);
    CLayer* layer = m_edit.GetDocument()->GetActiveLayer();
    // The links go before the cut. A trimmed end moves, and a shape still tied to it would no
    // longer meet it.
    layer->UnlinkShape(context.m_line1);
    layer->UnlinkShape(context.m_line2);
    m_edit.InvalidateShape(context.m_line1, true);
    m_edit.InvalidateShape(context.m_line2, true);
    context.Trim();
    CKestraneDoc* drawing = m_edit.GetDocument();
    for (CVxShape* piece : {context.m_result1, context.m_result2}) {
        // Trimming may shorten a line without leaving a second piece, and the result is then null.
        if (piece == nullptr) continue;
        drawing->AddShape(piece, nullptr);
        m_edit.SelectShape(piece, true);
    }
    context.m_result1 = context.m_result2 = nullptr;
    InvalidateWindow(m_window.GetHwnd(), true);
    step.Commit();
}

// Makes the fillet at once when the answer is clear, and otherwise lets the user pick one of
// several candidates.
void CShapeEditCommands::OnFillet() {
    m_prompts.EndPickMode();
    CFilletContext& context = GetEditContexts().fillet;
    if (IsKeyDown(VK_MENU)) {
        SetUpFillet(&m_window.GetWnd(), *m_edit.GetDocument(), context);
        return;
    }
    if (!context.CanFillet(m_edit.GetSelection())) {
        m_edit.ShowMessage(IDS_FILLET_NEEDS_LINES);
        return;
    }
    // The result has three meanings: 0 for no fillet, a positive number for the one candidate to
    // use, counted from 1, and a negative number when the user has to choose.
    const int found = context.MakeCandidates();
    if (found == 0) return;
    if (found > 0) {
        ApplyFillet(found);
        return;
    }
    // The candidate fillets are drawn as feedback over the drawing until the pick ends.
    m_prompts.EnterPickMode(kPickModeFillet, 0, kSnapNone, [this] {
        // Runs when the pick mode ends, whether a candidate was taken or not. The guard keeps this
        // clean-up from creating contexts that do not exist.
        if (HasEditContexts()) GetEditContexts().fillet.ClearCandidates();
        InvalidateWindow(m_window.GetHwnd(), true);
    });
    InvalidateWindow(m_window.GetHwnd(), true);
}

// The index counts from 1, as MakeCandidates returns it, so 1 takes the candidate in slot 0. The
// candidates must still exist when this is called.
void CShapeEditCommands::ApplyFillet(int index) {
    CFilletContext& context = GetEditContexts().fillet;
    CEditStep step(m_edit, IDS_ACTION_FILLET, CEditStep::Keep::kPending);
    m_edit.InvalidateShape(context.m_line1, true);
    m_edit.InvalidateShape(context.m_line2, true);
    CLayer* layer = m_edit.GetDocument()->GetActiveLayer();
    // Unlinked inside the pending step, so the links come back if the candidate is missing or the
    // result does not fit.
    layer->UnlinkShape(context.m_line1);
    layer->UnlinkShape(context.m_line2);
    CVxArcShape* arc = context.TakeCandidate(index - 1);
    if (arc == nullptr) {
        step.GiveUp();
        return;
    }
    AddCornerResults(context, arc);
    // The fit can be tested only after the arc and pieces are in the drawing. On failure GiveUp
    // removes them and restores the lines.
    if (!m_edit.GetDocument()->FitDrawingToShapes(FALSE)) {
        step.GiveUp();
        m_edit.ShowMessage(IDS_FILLET_TOO_LARGE);
        return;
    }
    step.Commit();
}

void CShapeEditCommands::OnChamfer() {
    m_prompts.EndPickMode();
    CChamferContext& context = GetEditContexts().chamfer;
    if (IsKeyDown(VK_MENU)) {
        SetUpChamfer(&m_window.GetWnd(), *m_edit.GetDocument(), context);
        return;
    }
    // With nothing selected the user picks the two lines in the drawing. OnShapeEditPick calls
    // this command again once two shapes are selected.
    if (m_edit.GetSelection().IsEmpty()) {
        m_prompts.EnterPickMode(kPickModeChamfer, 0, kSnapNone);
        return;
    }
    // Fills the context's lines, on which ApplyChamfer relies.
    if (!context.Prepare(m_edit.GetSelection())) {
        m_edit.ShowMessage(IDS_CHAMFER_NEEDS_LINES);
        return;
    }
    ApplyChamfer();
}

void CShapeEditCommands::ApplyChamfer() {
    CChamferContext& context = GetEditContexts().chamfer;
    CEditStep step(m_edit, IDS_ACTION_CHAMFER, CEditStep::Keep::kPending);
    m_edit.InvalidateShape(context.m_line1, true);
    m_edit.InvalidateShape(context.m_line2, true);
    // Owned here until AddCornerResults hands it to the drawing. When no chamfer can be made the
    // step is given up before the links are touched.
    std::unique_ptr<CVxShape> chamfer(context.MakeChamfer(m_edit.GetShapeView()));
    if (chamfer == nullptr) {
        step.GiveUp();
        return;
    }
    CLayer* layer = m_edit.GetDocument()->GetActiveLayer();
    layer->UnlinkShape(context.m_line1);
    layer->UnlinkShape(context.m_line2);
    AddCornerResults(context, chamfer.release());
    if (!m_edit.GetDocument()->FitDrawingToShapes(FALSE)) {
        step.GiveUp();
        m_edit.ShowMessage(IDS_CHAMFER_NO_INTERSECTION);
        return;
    }
    step.Commit();
}

void CShapeEditCommands::OnMirror() {
    if (IsKeyDown(VK_MENU)) {
        // The dialog edits a local copy, so Cancel keeps the present setting.
        bool copy = s_mirrorCopy;
        if (AskMirrorCopy(&m_window.GetWnd(), copy)) s_mirrorCopy = copy;
        return;
    }
    // One shape that is neither locked nor an area read-out is enough to start the pick. The
    // mirroring itself follows in MirrorSelection, once the axis is drawn.
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;) {
        const CVxShape* shape = m_edit.GetSelection().GetNext(pos);
        if (!shape->IsLocked() && !shape->IsKindOf(RUNTIME_CLASS(CVxArea))) {
            m_prompts.EnterPickMode(kPickModeMirror, 0, kSnapNone);
            return;
        }
    }
    m_edit.ShowMessage(IDS_SELECTION_INCOMPATIBLE);
}

// The points a and b span the mirror axis. The selection is filtered first and then copied into a
// vector, so that the loop does not depend on the list while the drawing changes.
void CShapeEditCommands::MirrorSelection(const LongPoint& a, const LongPoint& b) {
    CEditStep step(m_edit, IDS_ACTION_MIRROR);
    m_edit.DeselectFiltered(1);
    CKestraneDoc* drawing = m_edit.GetDocument();
    std::vector<CVxShape*> shapes;
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;)
        shapes.push_back(m_edit.GetSelection().GetNext(pos));
    for (CVxShape* selected : shapes) {
        CVxShape* shape = selected;
        if (s_mirrorCopy) {
            // The clone is mirrored and the original stays where it was. Without copying, the
            // selected shape itself is mirrored.
            shape = selected->Clone();
            drawing->AddShape(shape, nullptr);
        } else {
            // A shape mirrored in place must be wiped from its old position, so it is invalidated
            // before and after. A copy has no old position and needs just the call after.
            m_edit.InvalidateShape(shape, true);
        }
        shape->Mirror(a, b);
        // Layout and measure depend on the new geometry, so they follow the mirroring and come
        // before the final invalidation.
        shape->UpdateLayout(m_edit.GetMapper());
        shape->UpdateMeasure(m_edit.GetShapeView());
        m_edit.InvalidateShape(shape, true);
        m_mover.UpdateLinksOf(shape);
    }
    step.Commit();
}

void CShapeEditCommands::OnLink() { m_prompts.EnterPickMode(kPickModeLink, 0, kSnapNone); }

void CShapeEditCommands::OnUnlink() { m_prompts.EnterPickMode(kPickModeUnlink, 0, kSnapNone); }

void CShapeEditCommands::OnUnlinkAll() {
    CPrompts::Current().Beep(MB_OK);
    // Alt skips the question. When the user declines, nothing has been changed yet.
    if (!IsKeyDown(VK_MENU) && !ConfirmUnlinkAll(&m_window.GetWnd())) return;
    CEditStep::DropRedoSteps(m_edit);
    m_prompts.EndPickMode();
    CLayer* layer = m_edit.GetDocument()->GetActiveLayer();
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;)
        layer->UnlinkShape(m_edit.GetSelection().GetNext(pos));
}

// Handles a press in the drawing while a pick mode is on. A press that hits nothing usable returns
// without ending the mode, so the user can try again. A finished or cancelled pick ends it.
void CShapeEditCommands::OnShapeEditPick(const POINT& press) {
    CKestraneDoc* drawing = m_edit.GetDocument();
    CLayer* layer = drawing->GetActiveLayer();
    switch (m_prompts.GetPickMode()) {
    case ID_EDIT_EXTEND: {
        std::unique_ptr<CEdge> edge;
        // Option 1 lets the user draw a reference line from this press. A cancelled drag leaves no
        // edge and ends the mode.
        if (m_extendOption == 1) {
            CRefLineSketcher axis;
            if (m_tools.TrackToolInDrawing(axis, press)) edge = std::make_unique<CEdge>(axis.m_ptStart, axis.m_ptEnd);
            if (edge == nullptr) {
                m_prompts.EndPickMode();
                return;
            }
        } else {
            CVxShape* hit = layer->HitTest(press, m_edit.GetMapper(), FALSE, nullptr);
            if (hit == nullptr) return;
            // The edge returned is owned here and freed on every way out. Curved edges are ignored
            // and the mode goes on.
            edge.reset(hit->HitEdge(press, m_edit.GetMapper()));
            if (edge == nullptr || edge->GetKind() != CEdge::kStraight) return;
        }
        ExtendSelectionTo(*edge);
        m_prompts.EndPickMode();
        return;
    }
    case ID_EDIT_FILLET: {
        LongPoint point;
        m_edit.GetMapper().DeviceToDocPoint(&point, press);
        // Slots count from 0 and a negative one means that no candidate was hit, while ApplyFillet
        // counts from 1: slot 2 is passed as 3.
        const int slot = GetEditContexts().fillet.HitCandidate(point);
        if (slot < 0) return;
        // The fillet is applied before the mode ends, because ending it clears the candidates.
        ApplyFillet(slot + 1);
        m_prompts.EndPickMode();
        return;
    }
    case ID_EDIT_CHAMFER: {
        CVxShape* hit =
            layer->HitTest(press, m_edit.GetMapper(), drawing->GetDisplaySettings().m_hideText != 0, nullptr);
        // Classes derived from CVxLineShape are accepted here, unlike in IsPlainLine. The context
        // decides later whether the pair will do.
        if (hit == nullptr || !hit->IsKindOf(RUNTIME_CLASS(CVxLineShape))) return;
        m_edit.SelectShape(hit, true);
        // The first line picked leaves the mode on, and the second one leads on to the chamfer.
        if (m_edit.GetSelection().GetCount() < 2) return;
        OnChamfer();
        m_prompts.EndPickMode();
        return;
    }
    case ID_EDIT_MIRROR: {
        CRefLineSketcher axis;
        // A cancelled axis mirrors nothing, but the mode ends either way.
        if (m_tools.TrackToolInDrawing(axis, press)) MirrorSelection(axis.m_ptStart, axis.m_ptEnd);
        m_prompts.EndPickMode();
        return;
    }
    default: m_prompts.EndPickMode(); return;
    }
}

// -- Enabling ----------------------------------------------------------------------------------

void CShapeEditCommands::OnUpdateAttach(CCmdUI* pCmdUI) {
    // Besides answering, CanAttach keeps the chain it found in the context. OnAttach asks again
    // instead of relying on it.
    pCmdUI->Enable(GetEditContexts().attach.CanAttach(m_edit.GetSelection()));
}

void CShapeEditCommands::OnUpdateBreak(CCmdUI* pCmdUI) {
    bool can = false;
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr && !can;) {
        const CVxShape* shape = m_edit.GetSelection().GetNext(pos);
        // One shape that can be broken up is enough, and the loop stops there. OnBreak passes over
        // the rest.
        can = !shape->IsLocked() && shape->CanExplode() && !shape->HasAreaText();
    }
    pCmdUI->Enable(can);
}

void CShapeEditCommands::OnUpdateAdd(CCmdUI* pCmdUI) {
    CShapeList others(10);
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_edit.GetSelection().GetNext(pos);
        // Dimension strings are left out, so one selected with its shape neither counts as the
        // base nor blocks the command.
        if (!shape->IsKindOf(RUNTIME_CLASS(CVxDimStr))) others.AddTail(shape);
    }
    // The shape drawn first is the one the others are added into.
    const CLayer* layer = m_edit.GetDocument() != nullptr ? m_edit.GetDocument()->GetActiveLayer() : nullptr;
    // Null when there is no document or when none of the shapes is in the active layer. It picks
    // the same base as OnAdd, so the menu judges the same pairing.
    const POSITION first = layer != nullptr ? layer->FindFirstOf(others) : nullptr;
    if (first == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    CVxShape* base = layer->GetShapes().GetAt(first);
    others.RemoveAt(others.Find(base));
    pCmdUI->Enable(CAddContext::CanAdd(*base, others));
}

void CShapeEditCommands::OnUpdateSubtract(CCmdUI* pCmdUI) {
    const CLayer* layer = m_edit.GetDocument() != nullptr ? m_edit.GetDocument()->GetActiveLayer() : nullptr;
    CShapeList ordered(10);
    CTypedPtrList<CObList, CVxShape*>& selection = m_edit.GetSelection();
    // The order is worked out on a copy, because merely updating the menu must not reorder the
    // user's selection.
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) ordered.AddTail(selection.GetNext(pos));
    if (layer != nullptr) layer->SortInLayerOrder(ordered, FALSE);
    // The empty list is ruled out before RemoveHead, which needs an element.
    if (layer == nullptr || ordered.IsEmpty()) {
        pCmdUI->Enable(FALSE);
        return;
    }
    // The first in drawing order cuts the others.
    const CVxShape* cutter = ordered.RemoveHead();
    // With a single shape selected the list of targets is empty here. OnSubtract makes its own
    // test for two shapes.
    pCmdUI->Enable(CSubContext::CanSubtract(*cutter, ordered));
}

// One line of exactly this class enables the command, and ExtendSelectionTo passes over the other
// shapes. Whether two lines can be extended to each other at once is decided in OnExtend.
void CShapeEditCommands::OnUpdateExtend(CCmdUI* pCmdUI) {
    bool line = false;
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr && !line;)
        line = m_edit.GetSelection().GetNext(pos)->GetRuntimeClass() == RUNTIME_CLASS(CVxLineShape);
    pCmdUI->Enable(line);
}
