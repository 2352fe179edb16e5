/*
 * Carries out the commands that duplicate, scale, move, smooth and restyle the selected shapes.
 * The handlers that need values ask a dialog first, then change the document inside a CEditStep
 * that ends in Commit or GiveUp; applying attributes is the exception and records no step. Scaling
 * and moving change the shapes first and check the links and the drawing's bounds afterwards, so a
 * failed check gives up the step. Duplication loops over its own sorted list, because the clones
 * are selected as they are made. The move dialog is handed this object, so its Apply buttons and
 * its OK both end in MoveSelection.
 */
#include "view/TransformCommands.h"


#include "document/Layer.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/LinkVertex.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxShape.h"
#include "ui/AttributeOptionsDlg.h"
#include "ui/CircleDupDlg.h"
#include "ui/ContractExpandDlg.h"
#include "ui/LinearDupDlg.h"
#include "ui/MoveObjectDlg.h"
#include "document/KestraneDoc.h"
#include "view/DrawingWindow.h"
#include "view/ToolRunner.h"
#include "view/EditStep.h"
#include "view/EditingContext.h"
#include "view/SelectionMover.h"
#include "view/ViewServices.h"
#include "view/tools/LineSketcher.h"

#include <cmath>
#include <memory>

namespace {

// The factors of Expand and Contract, kept while the program runs.
struct ScaleFactors {
    // Expand multiplies distances from the centre by these and Contract divides by them: at 1.5,
    // an edge 30 units out goes to 45 or to 20.
    double x = 1.5;
    double y = 1.5;
    bool linked = true;
};
// Both commands get a reference to the same object, so a factor typed for Expand is what Contract
// opens with.
ScaleFactors& Factors() {
    static ScaleFactors factors;
    return factors;
}

// Linear duplication: per direction the number of copies including the original, and the step
// by distance and angle (16.16 drawing units and degrees) or by an x and y offset (16.16).
struct LinearDuplication {
    // byOffset tells which pair LinearStep reads, x and y or distance and angle; the other pair
    // stays at zero. One copy means the original alone.
    struct Direction {
        int32_t copies = 1;
        bool byOffset = false;
        int32_t distance = 0;
        int32_t angle = 0;
        int32_t x = 0;
        int32_t y = 0;
    };
    bool twoDirections = false;
    Direction first;
    Direction second;
};

// Linear Duplication on the document's units; the values are written on OK.
bool AskLinearDuplication(LinearDuplication& values, CKestraneDoc& doc, CWnd* pParent) {
    CLinearDupDlg dlg(&doc, pParent);
    if (dlg.DoModal() != IDOK) return false;
    // The dialog uses the same two number fields for either kind of step, so the distribution has
    // to be known before their values can be stored under the right names.
    auto take = [](LinearDuplication::Direction& d, int copies, int distribution, const CNumberEdit& first,
                   const CNumberEdit& second) {
        d.copies = copies;
        d.byOffset = distribution == CLinearDupDlg::kByOffset;
        int a = 0, b = 0;
        first.GetFixedValue(a);
        second.GetFixedValue(b);
        if (d.byOffset) {
            d.x = a;
            d.y = b;
        } else {
            d.distance = a;
            d.angle = b;
        }
    };
    // The second direction is read below even when it is not wanted; the handler ignores it unless
    // this flag is set.
    values.twoDirections = dlg.m_directions == 1;
    take(values.first, dlg.m_firstCount, dlg.m_firstDistribution, dlg.m_firstDistance, dlg.m_firstAngle);
    take(values.second, dlg.m_secondCount, dlg.m_secondDistribution, dlg.m_secondDistance, dlg.m_secondAngle);
    return true;
}

// Circular duplication: copies of the first circle (including the original) over an angle,
// spread proportionally or by a fixed increment; the concentric rings with their radius step
// and angle shift; the centre typed (16.16) or clicked next.
struct CircularDuplication {
    int32_t copies = 1;
    bool proportional = true;
    // The whole angle to share out when proportional is set, otherwise the increment from one copy
    // to the next.
    int32_t angle = kFullTurn;
    // Chooses the point of a shape that travels round the circle: its datum when set, the centre
    // of its extent when not.
    bool byDatum = false;
    bool rotateCopies = false;
    int32_t rings = 1;
    int32_t radius = 0;
    int32_t shift = 0;
    bool nextClick = false;
    LongPoint centre{0, 0};
};

// Circular Duplication on the document's units; the values are written on OK.
bool AskCircularDuplication(CircularDuplication& values, CKestraneDoc& doc, CWnd* pParent) {
    CCircleDupDlg dlg(&doc, pParent);
    if (dlg.DoModal() != IDOK) return false;
    values.copies = dlg.m_copies;
    values.proportional = dlg.m_distribution == 0;
    dlg.m_angle.GetFixedValue(values.angle);
    values.byDatum = dlg.m_referencePoint == 1;
    values.rotateCopies = dlg.m_rotateCopies != 0;
    values.rings = dlg.m_rings;
    dlg.m_radius.GetFixedValue(values.radius);
    dlg.m_shift.GetFixedValue(values.shift);
    // The typed centre is still read when this is set; the handler then passes it to
    // PickReferencePoint, which supplies the clicked one.
    values.nextClick = dlg.m_nextClick != 0;
    dlg.m_centreX.GetFixedValue(values.centre.x);
    dlg.m_centreY.GetFixedValue(values.centre.y);
    return true;
}

// Expand or Contract on the kept factors, which keep what was typed even when cancelled.
bool AskScaleFactors(bool contract, ScaleFactors& f, CWnd* pParent) {
    CContractExpandDlg dlg(contract ? CContractExpandDlg::kContract : CContractExpandDlg::kExpand, pParent);
    dlg.m_x = f.x;
    dlg.m_y = f.y;
    dlg.m_linked = f.linked ? TRUE : FALSE;
    const bool confirmed = dlg.DoModal() == IDOK;
    f.x = dlg.m_x;
    f.y = dlg.m_y;
    f.linked = dlg.m_linked != FALSE;
    return confirmed;
}

// An integer multiple of a step, as an exact integer: rounding an exact product changes nothing.
int32_t Times(int32_t count, int32_t step) { return static_cast<int32_t>(std::floor(static_cast<double>(count) * step + 0.5)); }

LongPoint LinearStep(const LinearDuplication::Direction& d) {
    if (d.byOffset) return {d.x, d.y};
    // y grows downwards: a positive angle goes up the page.
    return {RoundHalfAway(d.distance * FixedCos(d.angle)), RoundHalfAway(d.distance * FixedSin(d.angle))};
}

// Half the width is added to the left edge because a sum of both edges could overflow: in 16.16,
// edges at 17000 and 19000 units add up to 36000, past the 32767 that fits, while their difference
// is only 2000.
LongPoint ExtentCentre(const CVxShape& shape) {
    const LongRect& e = *shape.GetExtent();
    return {e.left + (e.right - e.left) / 2, e.top + (e.bottom - e.top) / 2};
}

// Whether an unlocked selected shape can be smoothed (or unsmoothed).
bool AnyUnlockedThat(const CTypedPtrList<CObList, CVxShape*>& selection, BOOL (CVxShape::*can)() const) {
    // The test comes as a pointer to a member function, so Smooth and Unsmooth share this loop. An
    // empty selection gives false, which disables the command.
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* shape = selection.GetNext(pos);
        if (!shape->IsLocked() && (shape->*can)()) return true;
    }
    return false;
}

}  // namespace

// Only Smooth and Unsmooth set their menu state in this map; a command added without an update
// entry has its state decided elsewhere.
BEGIN_MESSAGE_MAP(CTransformCommands, CCmdTarget)
    ON_COMMAND(ID_EDIT_DUPLICATE_LINEAR, &CTransformCommands::OnLinearDuplicate)
    ON_COMMAND(ID_EDIT_DUPLICATE_CIRCULAR, &CTransformCommands::OnCircularDuplicate)
    ON_COMMAND(ID_EDIT_EXPAND, &CTransformCommands::OnExpand)
    ON_COMMAND(ID_EDIT_CONTRACT, &CTransformCommands::OnContract)
    ON_COMMAND(ID_EDIT_MOVE, &CTransformCommands::OnMoveDialog)
    ON_COMMAND(ID_EDIT_SMOOTH, &CTransformCommands::OnSmooth)
    ON_COMMAND(ID_EDIT_UNSMOOTH, &CTransformCommands::OnUnsmooth)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SMOOTH, &CTransformCommands::OnUpdateSmooth)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNSMOOTH, &CTransformCommands::OnUpdateUnsmooth)
    ON_COMMAND(ID_EDIT_COPY_ATTRIBUTES, &CTransformCommands::OnCopyAttributes)
    ON_COMMAND(ID_EDIT_APPLY_ATTRIBUTES, &CTransformCommands::OnApplyAttributes)
    ON_COMMAND(ID_EDIT_ATTRIBUTE_OPTIONS, &CTransformCommands::OnAttributeOptions)
END_MESSAGE_MAP()

void CTransformCommands::GetSelectionInLayerOrder(CObList& out) {
    // Fills the caller's list with the selected shapes, dropping whatever it held. The list is
    // separate from the selection, so a caller can select new shapes while walking it. Without an
    // active layer the shapes stay in selection order.
    auto& selection = m_edit.GetSelection();
    out.RemoveAll();
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) out.AddTail(selection.GetNext(pos));
    if (CLayer* layer = m_edit.GetDocument()->GetActiveLayer()) layer->SortInLayerOrder(out, FALSE);
}

// -- Duplication -------------------------------------------------------------------------------

void CTransformCommands::OnLinearDuplicate() {
    LinearDuplication d;
    if (!AskLinearDuplication(d, *m_edit.GetDocument(), &m_window.GetWnd())) return;
    // Opened only after the dialog is confirmed, so Cancel leaves no step behind.
    CEditStep duplicate(m_edit, IDS_ACTION_DUPLICATE);
    CObList shapes;
    GetSelectionInLayerOrder(shapes);
    const int32_t n1 = d.first.copies;
    // With one direction the second count becomes 1, so the outer loop runs once whatever the
    // dialog held for it.
    const int32_t n2 = d.twoDirections ? d.second.copies : 1;
    // A product of 1 means the original is all there is, and the step is committed with nothing
    // added. The product is taken in 64 bits so that large counts cannot overflow it.
    if (int64_t{n1} * n2 == 1) {
        duplicate.Commit();
        return;
    }
    const LongPoint step1 = LinearStep(d.first);
    const LongPoint step2 = d.twoDirections ? LinearStep(d.second) : LongPoint{0, 0};
    CKestraneDoc* drawing = m_edit.GetDocument();
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        const auto* shape = static_cast<CVxShape*>(shapes.GetNext(pos));
        // The copies form a grid: with n1 = 3 and n2 = 2 each shape gets 5 clones, and the one at
        // i = 1, j = 2 lies two first steps plus one second step away.
        for (int32_t i = 0; i < n2; ++i) {
            for (int32_t j = 0; j < n1; ++j) {
                // This cell of the grid is the original itself.
                if (i == 0 && j == 0) continue;
                CVxShape* clone = shape->Clone();
                // Copies of a locked shape come out unlocked, so the commands here that skip
                // locked shapes can work on them.
                clone->SetLocked(FALSE);
                clone->Offset({Times(j, step1.x) + Times(i, step2.x), Times(j, step1.y) + Times(i, step2.y)});
                drawing->AddShape(clone, nullptr);
                m_edit.SelectShape(clone, true);
                m_edit.InvalidateShape(clone, true);
            }
        }
    }
    // The result is not looked at, unlike in scaling and moving, which pass FALSE and give up
    // their step when the call fails.
    drawing->FitDrawingToShapes(TRUE);
    duplicate.Commit();
}

void CTransformCommands::OnCircularDuplicate() {
    CircularDuplication c;
    if (!AskCircularDuplication(c, *m_edit.GetDocument(), &m_window.GetWnd())) return;
    LongPoint centre = c.centre;
    // The click is asked for before the step is opened, so a cancelled pick returns with the
    // document untouched.
    if (c.nextClick && !m_tools.PickReferencePoint(centre)) return;
    CEditStep duplicate(m_edit, IDS_ACTION_DUPLICATE);
    CObList shapes;
    GetSelectionInLayerOrder(shapes);
    CKestraneDoc* drawing = m_edit.GetDocument();
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        const auto* shape = static_cast<CVxShape*>(shapes.GetNext(pos));
        if (int64_t{c.rings} * c.copies == 1) continue;
        int32_t step = c.angle;
        // A whole turn, either way, ends where it began: its copies share it out evenly.
        const bool wholeTurn = c.angle == kFullTurn || c.angle == -kFullTurn;
        // Four copies over a whole turn lie 90 degrees apart, since a last copy at 360 would cover
        // the first. Four over 180 degrees lie 60 apart, at 0, 60, 120 and 180. The test for more
        // than one copy also keeps the divisor from being zero.
        if (c.proportional && c.copies > 1) step = wholeTurn ? c.angle / c.copies : c.angle / (c.copies - 1);
        for (int32_t i = 0; i < c.rings; ++i) {
            // Each ring starts turned by one more shift than the ring before it, and its copies
            // are pushed out by one more radius step: with a step of 10, three rings add 0, 10 and
            // 20.
            int32_t angle = static_cast<int32_t>(int64_t{i} * c.shift);
            const auto distance = static_cast<int32_t>(int64_t{i} * c.radius);
            // The angle advances in the loop header, so it also moves on when the original's place
            // is skipped below.
            for (int32_t j = 0; j < c.copies; ++j, angle += step) {
                // Only the first ring has the original in its first place; the later rings get a
                // clone there too.
                if (i == 0 && j == 0) continue;
                CVxShape* clone = shape->Clone();
                clone->SetLocked(FALSE);
                LongPoint p;
                if (c.byDatum)
                    clone->GetDatum(p);
                else
                    p = ExtentCentre(*clone);
                const LongPoint turned = RotatePoint(p, angle, centre);
                // The shape is shifted by the distance its reference point travels, so it keeps
                // its orientation unless the copies are to be rotated as well.
                clone->Offset({turned.x - p.x, turned.y - p.y});
                if (c.rotateCopies) {
                    // Comes after the offset because it is given the reference point's new
                    // position, not the old one.
                    clone->Rotate(angle, c.byDatum ? 1 : 2, &turned);
                    clone->UpdateLayout(m_edit.GetMapper());
                    clone->UpdateMeasure(m_edit.GetShapeView());
                }
                // A copy whose reference point lies on the centre has no direction to move in.
                const LongPoint radial{turned.x - centre.x, turned.y - centre.y};
                const int32_t length = VectorLength(radial);
                // Stretches the direction from the centre to the wanted distance: a radial of (30,
                // 40) has length 50, so a distance of 10 moves the copy by (6, 8). MulDiv keeps
                // the product in 64 bits, and the length test keeps zero from becoming its
                // divisor.
                if (distance != 0 && length != 0)
                    clone->Offset({::MulDiv(radial.x, distance, length), ::MulDiv(radial.y, distance, length)});
                drawing->AddShape(clone, nullptr);
                m_edit.SelectShape(clone, true);
                m_edit.InvalidateShape(clone, true);
            }
        }
    }
    drawing->FitDrawingToShapes(TRUE);
    duplicate.Commit();
}

// -- Expand and contract ---------------------------------------------------------------------------

void CTransformCommands::OnExpand() {
    ScaleFactors& f = Factors();
    if (!AskScaleFactors(false, f, &m_window.GetWnd())) return;
    // A zero or negative factor counts as 1, which leaves that axis unscaled. The correction goes
    // into the kept factors, so the dialog shows 1 the next time.
    if (f.x <= 0) f.x = 1.0;
    if (f.y <= 0) f.y = 1.0;
    ScaleSelection(f.x, f.y, false);
}

void CTransformCommands::OnContract() {
    ScaleFactors& f = Factors();
    if (!AskScaleFactors(true, f, &m_window.GetWnd())) return;
    // The same correction as in OnExpand, needed here also because ScaleSelection divides by the
    // factor when contracting.
    if (f.x <= 0) f.x = 1.0;
    if (f.y <= 0) f.y = 1.0;
    ScaleSelection(f.x, f.y, true);
}

// Scales the unlocked selected shapes as one block: it joins their extents, scales that rectangle
// about its centre and maps each shape from the old rectangle to the new. Returns false, with the
// step given up, when there is nothing to scale, the links cannot be updated or the drawing cannot
// be fitted to the result.
bool CTransformCommands::ScaleSelection(double x, double y, bool contract) {
    auto& selection = m_edit.GetSelection();
    CKestraneDoc* drawing = m_edit.GetDocument();
    CLayer* layer = drawing->GetActiveLayer();
    CEditStep scale(m_edit, contract ? IDS_ACTION_CONTRACT : IDS_ACTION_EXPAND, CEditStep::Keep::kPending);
    bool any = false;
    LongRect from;
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* shape = selection.GetNext(pos);
        // Locked shapes stay out of the joint rectangle as well, so they have no influence on the
        // centre.
        if (shape->IsLocked()) continue;
        const LongRect& e = *shape->GetExtent();
        // The first unlocked shape supplies the rectangle, which has no meaningful value until
        // then; later ones only widen it.
        from = any ? LongRect{std::min(from.left, e.left), std::min(from.top, e.top), std::max(from.right, e.right),
                              std::max(from.bottom, e.bottom)}
                   : e;
        any = true;
    }
    // No shape has been changed at this point, unlike at the other GiveUp, which comes after the
    // mapping.
    if (!any || layer == nullptr) {
        scale.GiveUp(false);
        return false;
    }
    const int32_t cx = from.left + (from.right - from.left) / 2;
    const int32_t cy = from.top + (from.bottom - from.top) / 2;
    // Moves one edge to its scaled distance from the centre. For edges at 10 and 70 the centre is
    // 40, so a factor of 1.5 expands them to -5 and 85 and contracts them to 20 and 60.
    auto place = [&](int32_t edge, int32_t c, double factor) {
        const double d = static_cast<double>(edge) - c;
        return static_cast<int32_t>(int64_t{c} + RoundHalfAway(contract ? d / factor : d * factor));
    };
    const LongRect to{place(from.left, cx, x), place(from.top, cy, y), place(from.right, cx, x),
                      place(from.bottom, cy, y)};
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on to the next shape, so the current position is kept for SetAt in
        // case the shape is replaced.
        const POSITION here = pos;
        CVxShape* shape = selection.GetNext(pos);
        if (shape->IsLocked()) continue;
        // Invalidated before and after the change, so that both the area it leaves and the area it
        // takes up are redrawn.
        m_edit.InvalidateShape(shape, true);
        CVxShape* replacement = nullptr;
        shape->MapRect(from, to, &replacement);
        // A replacement takes the shape's place in the selection, then in the layer with its
        // links; the shape is deleted (the windows that held it let go of it as it leaves).
        if (replacement != nullptr) {
            selection.SetAt(here, replacement);
            // From here on the loop must use the replacement, because the old shape is gone after
            // CommitReplacedShapes.
            shape = replacement;
        }
        layer->CommitReplacedShapes();
        shape->UpdateMeasure(m_edit.GetShapeView());
        m_edit.InvalidateShape(shape, true);
    }
    // Waits until all the shapes are mapped, so the links are worked out against final positions.
    const bool linked = m_mover.UpdateSelectionLinks(true);
    // The fit is tried only when the links could be updated, so linked alone tells the failure
    // message below which check failed.
    if (linked && drawing->FitDrawingToShapes(FALSE)) {
        scale.Commit();
        InvalidateWindow(m_window.GetHwnd(), true);
        return true;
    }
    scale.GiveUp();
    m_edit.ShowMessage(linked ? IDS_OUTSIDE_DRAWING : IDS_TIED_TO_LOCKED);
    return false;
}

// -- Move ---------------------------------------------------------------------------------------------

void CTransformCommands::OnMoveDialog() {
    // The dialog gets this object to call back: GetMoveReference gives it the corner to measure
    // from and MoveSelectionNow does the move.
    CMoveObjectDlg dlg(*this, *m_edit.GetDocument(), &m_window.GetWnd());
    // The selection's reference corner; nothing to move without an unlocked shape.
    if (!m_edit.GetSelectionOrigin(dlg.m_point)) return;
    dlg.m_mode = CMoveObjectDlg::kAbsolute;
    dlg.m_copy = 0;
    // An index outside the document's layers, such as -1, makes MoveSelection stay on the active
    // layer.
    dlg.m_layer = -1;
    // Its Apply buttons move the selection at once; only Apply && Close (OK) is left to do here.
    if (dlg.DoModal() != IDOK) return;
    // An absolute position becomes an offset from the reference corner: with the corner at (20,
    // 30), typing (50, 30) moves by (30, 0). The corner is read after the dialog closes, so it is
    // the one the dialog last held. A relative entry is the offset already.
    const LongPoint offset = dlg.m_mode == CMoveObjectDlg::kAbsolute
                                 ? LongPoint{dlg.m_typed.x - dlg.m_point.x, dlg.m_typed.y - dlg.m_point.y}
                                 : dlg.m_typed;
    MoveSelection(offset, dlg.m_copy != 0, dlg.m_layer);
}

// Moves the selected shapes, or clones of them when copy is set, by the offset and optionally to
// another layer. The shapes are changed before the checks, so a false result after that point
// comes with the step given up and a message.
bool CTransformCommands::MoveSelection(const LongPoint& offset, bool copy, int layerIndex) {
    auto& selection = m_edit.GetSelection();
    CKestraneDoc* drawing = m_edit.GetDocument();
    CLayer* active = drawing->GetActiveLayer();
    if (active == nullptr) return false;
    CLayer* target = layerIndex >= 0 && layerIndex < drawing->GetLayerCount() ? drawing->GetLayer(layerIndex) : active;
    const bool otherLayer = target != active;
    CEditStep move(m_edit, IDS_ACTION_MOVE, CEditStep::Keep::kPending);
    // Has to come before the links and the shapes are collected, since both are taken from the
    // selection as this leaves it.
    m_edit.DeselectFiltered(1);
    // A copy takes the links among the copied shapes; a move to another layer takes its links along.
    CLinkVertexList collected;
    if (copy) {
        const CSelectionLinks selected = m_mover.ReadSelectionLinks();
        for (POSITION pos = active->GetLinks().GetHeadPosition(); pos != nullptr;) {
            const CLinkVertex* entry = active->GetLinks().GetNext(pos);
            // Duplicates of the link entries are collected, since Retarget rewrites them for the
            // clones while the layer's own entries must stay with the originals.
            if (selected.IsSelected(entry->m_shape, true)) collected.AddTail(new CLinkVertex(*entry));
        }
    }
    // The loop below can deselect shapes, so it walks a separate list that this cannot disturb.
    std::vector<CVxShape*> shapes;
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) shapes.push_back(selection.GetNext(pos));
    for (CVxShape* shape : shapes) {
        CVxShape* moved = shape;
        if (copy) {
            moved = shape->Clone();
            // Done shape by shape, so the collected links refer to clones throughout only once the
            // loop has finished.
            collected.Retarget(shape, moved);
            moved->UpdateExtent();
            target->AddShape(moved);
        } else if (otherLayer && selection.Find(shape) != nullptr) {
            // Leaving the selection does not drop the shape from the move: the vector still holds
            // it for the Offset below and for MoveShapesTo after the loop.
            m_edit.DeselectShape(shape);
        }
        moved->Offset(offset);
    }
    // The shapes change layer here only in a real move to another layer; the order of the
    // conditions keeps MoveShapesTo from running otherwise. Its result is kept for a message once
    // the move has succeeded.
    const bool removedLinks = !copy && otherLayer && active->MoveShapesTo(shapes, *target);
    // Copying leaves the originals where they are, so their links need no update.
    const bool linked = copy || m_mover.UpdateSelectionLinks(true);
    if (linked && drawing->FitDrawingToShapes(FALSE)) {
        // The clones' links join the target layer only after the fit has succeeded, so a copy that
        // is given up adds none.
        if (copy) target->AddLinks(collected);
        if (removedLinks) m_edit.ShowMessage(IDS_TIED_TO_LOCKED);
        move.Commit();
        InvalidateWindow(m_window.GetHwnd(), true);
        return true;
    }
    move.GiveUp();
    m_edit.ShowMessage(linked ? IDS_MOVE_OUTSIDE_DRAWING : IDS_TIED_TO_LOCKED);
    return false;
}

bool CTransformCommands::MoveSelectionNow(const LongPoint& offset, bool copy, int layer) {
    // Each call opens and ends a step of its own, so several Apply presses do not merge into one.
    return MoveSelection(offset, copy, layer);
}

bool CTransformCommands::GetMoveReference(LongPoint& out) const { return m_edit.GetSelectionOrigin(out); }

// -- Smooth and unsmooth -----------------------------------------------------------------------------

void CTransformCommands::OnSmooth() {
    auto& selection = m_edit.GetSelection();
    CEditStep step(m_edit, IDS_ACTION_SMOOTH);
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = selection.GetNext(pos);
        // Shapes that do not qualify are passed over silently, and the step is committed even if
        // none did.
        if (shape->IsLocked() || !shape->CanSmooth()) continue;
        m_edit.InvalidateShape(shape, true);
        shape->Smooth();
        // The extent and the measure are brought up to date before the second invalidation, so
        // that it works from the smoothed outline.
        shape->UpdateExtent();
        shape->UpdateMeasure(m_edit.GetShapeView());
        m_edit.InvalidateShape(shape, true);
    }
    step.Commit();
}

void CTransformCommands::OnUnsmooth() {
    auto& selection = m_edit.GetSelection();
    CEditStep step(m_edit, IDS_ACTION_UNSMOOTH);
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = selection.GetNext(pos);
        // Mirrors OnSmooth with the opposite test, so a mixed selection changes only where there
        // is smoothing to remove.
        if (shape->IsLocked() || !shape->CanUnsmooth()) continue;
        m_edit.InvalidateShape(shape, true);
        shape->Unsmooth();
        shape->UpdateExtent();
        shape->UpdateMeasure(m_edit.GetShapeView());
        m_edit.InvalidateShape(shape, true);
    }
    step.Commit();
}

void CTransformCommands::OnUpdateSmooth(CCmdUI* pCmdUI) {
    pCmdUI->Enable(AnyUnlockedThat(m_edit.GetSelection(), &CVxShape::CanSmooth));
}

void CTransformCommands::OnUpdateUnsmooth(CCmdUI* pCmdUI) {
    pCmdUI->Enable(AnyUnlockedThat(m_edit.GetSelection(), &CVxShape::CanUnsmooth));
}

// -- The attribute set -------------------------------------------------------------------------------

void CTransformCommands::OnCopyAttributes() {
    auto& selection = m_edit.GetSelection();
    if (selection.IsEmpty()) return;
    // With several shapes selected, only the first in the list serves as the source.
    CViewServices::Current().OnAttributeToolClick(selection.GetHead());
}

void CTransformCommands::OnApplyAttributes() {
    auto& selection = m_edit.GetSelection();
    CViewServices& services = CViewServices::Current();
    // A local copy, so choices made in the dialog below hold for this one Apply and leave the kept
    // set as it was.
    CAttributeSet set = services.GetAttributeSet();
    // Holding Shift as the command runs brings up the options first; cancelling them applies
    // nothing.
    if (IsKeyDown(VK_SHIFT)) {
        CAttributeOptionsDlg dlg(set, m_edit.GetDocument(), CAttributeOptionsDlg::kApply, &m_window.GetWnd());
        if (dlg.DoModal() != IDOK) return;
    }
    m_edit.DeselectFiltered(1);
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) ApplyAttributeSet(selection.GetNext(pos), set);
}

void CTransformCommands::OnAttributeOptions() {
    CAttributeOptionsDlg dlg(CViewServices::Current().GetAttributeSet(), m_edit.GetDocument(),
                             CAttributeOptionsDlg::kOptions, &m_window.GetWnd());
    dlg.DoModal();
}

void CTransformCommands::ApplyAttributeSet(CVxShape* shape, const CAttributeSet& set) {
    // A state of zero or less means the set does not carry that attribute, and the shape keeps its
    // own.
    if (set.fillState > 0) shape->SetFill(set.fill);
    if (set.penState > 0) {
        // A new pen can change the area the shape covers, so the old area is marked before the pen
        // is set; the invalidation at the end marks the new one.
        m_edit.InvalidateShape(shape, true);
        shape->SetPen(set.pen);
    }
    // Despite its name, this field decides whether the info strings are applied.
    if (set.reserved != 0) shape->SetInfoStringArray(set.info);
    if (set.parallelFillState > 0 && shape->HasParallelAttr()) {
        // Works on a copy of the shape's whole parallel attribute and replaces only the fill, so
        // its other settings go back unchanged.
        ParallelModel parallel = *shape->GetParallelAttr();
        parallel.fill = set.parallelFill;
        shape->SetParallelAttr(parallel);
    }
    m_edit.InvalidateShape(shape, true);
    // The attribute tool's step marks the drawing as well; the menu's Apply records no step.
    m_edit.MarkModifiedWithoutStep();
}
