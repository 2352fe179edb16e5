// Edits of the selection as a whole (aligning, distributing, flipping) and the queries menus and
// palettes ask of it. Every edit that can break a link to a locked shape runs under a pending
// snapshot and is undone completely, with a message, when the links cannot follow.
#include "view/KestraneView.h"

#include "annotation/VxAssocDim.h"
#include "annotation/VxDimStr.h"
#include "document/Layer.h"
#include "view/AlignmentSettings.h"

#include <cmath>

namespace {

// Moves or flips the selected shapes in place and answers questions about the selection without
// changing it. Each edit opens a pending snapshot, changes the shapes one after the other and ends
// in FinishLinkedEdit, which either turns the snapshot into an undo step or drops it. An edit that
// returned before that call would leave the snapshot pending. The queries pass over locked shapes.
constexpr int32_t kUnchanged = INT32_MIN;  // 0x80000000: this axis stays

}  // namespace

void CKestraneView::FinishLinkedEdit(int actionId) {
    // Distribute passes false here, Align and Flip pass true.
    if (UpdateSelectionLinks(actionId != IDS_ACTION_DISTRIBUTE)) {
        PushPendingUndo(actionId);
        return;
    }
    // The shapes are put back before the message appears, so the user reads it over the restored
    // drawing.
    DropPendingSnapshot(true);
    ShowMessage(IDS_TIED_TO_LOCKED);
}

void CKestraneView::AlignSelectionTo(const LongPoint* target) {
    BeginPendingUndo();
    DeselectFiltered(1);
    AlignmentSettings& settings = AlignmentSettings::Current();
    const int32_t flags = settings.flags;
    CKestraneDoc* drawing = GetDocument();
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetNext(pos);
        // Both axes start as unchanged, so an axis without a flag bit moves by 0.
        LongPoint r{kUnchanged, kUnchanged};
        if ((flags & 0x01) != 0) {
            shape->GetDatum(r);
        } else {
            const LongRect& e = *shape->GetExtent();
            // Both bits together mean the middle: left 10 and right 20 give 15. Adding half the
            // width avoids the sum of two large coordinates, which could overflow.
            switch (flags & 0x14) {
            case 0x04: r.x = e.left; break;
            case 0x10: r.x = e.right; break;
            case 0x14: r.x = e.left + (e.right - e.left) / 2; break;
            default: break;
            }
            switch (flags & 0x0A) {
            case 0x02: r.y = e.top; break;
            case 0x08: r.y = e.bottom; break;
            case 0x0A: r.y = e.top + (e.bottom - e.top) / 2; break;
            default: break;
            }
        }
        LongPoint g = r;
        if (target != nullptr)
            g = *target;
        else
            SnapToGrid(g);
        // Both sides are tested, because a target may leave an axis open and snapping may turn the
        // marker in r into another number. A left side at 10 with a target of 50 moves by 40.
        const LongPoint offset{(g.x == kUnchanged || r.x == kUnchanged) ? 0 : g.x - r.x,
                               (g.y == kUnchanged || r.y == kUnchanged) ? 0 : g.y - r.y};
        // Called before and after the move, so that the old and the new place are both repainted.
        InvalidateShape(shape, true);
        shape->Offset(offset);
        InvalidateShape(shape, true);
        drawing->SetModifiedFlag(TRUE);
    }
    FinishLinkedEdit(IDS_ACTION_ALIGN);
    settings.EndOneOff();
}

// Spreads the reference points evenly between the two outermost ones and lines them up on the
// middle of the other axis. Places are given out in selection order, not by position: the shape
// selected first goes to the left or top end.
void CKestraneView::DistributeSelection(bool byDatum, bool vertical) {
    ShowDragImage(false);
    ShowCrosshair(false, true);
    BeginPendingUndo();
    std::vector<CVxShape*> eligible;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetNext(pos);
        if (shape->IsLocked() || shape->IsKindOf(RUNTIME_CLASS(CVxDimStr))) continue;
        CVxShape* linked = nullptr;
        // A dimension with a link is left out here and stays selected; one without a link is
        // spread like other shapes.
        if (shape->IsKindOf(RUNTIME_CLASS(CVxAssocDim)) && FindLinkVertex(shape, -1, linked)) continue;
        eligible.push_back(shape);
    }
    auto reference = [&](CVxShape* shape) {
        LongPoint p;
        if (byDatum) return shape->GetDatum(p);
        const LongRect& e = *shape->GetExtent();
        return LongPoint(e.left + (e.right - e.left) / 2, e.top + (e.bottom - e.top) / 2);
    };
    // Fewer than two shapes have no line to spread along: they stay where they are.
    if (eligible.size() >= 2) {
        // The box starts inside out, so the first point sets all four sides.
        LongRect r(INT32_MAX, INT32_MAX, INT32_MIN + 1, INT32_MIN + 1);
        for (CVxShape* shape : eligible) {
            const LongPoint p = reference(shape);
            r = {std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
        }
        // The number of gaps, not of shapes: five shapes from 0 to 100 stand 25 apart. With one
        // shape it would be 0 and the division below would fail.
        const auto c = static_cast<double>(eligible.size() - 1);
        const int32_t midX = r.left + (r.right - r.left) / 2;
        const int32_t midY = r.top + (r.bottom - r.top) / 2;
        const LongPoint start = vertical ? LongPoint(midX, r.top) : LongPoint(r.left, midY);
        const LongPoint end = vertical ? LongPoint(midX, r.bottom) : LongPoint(r.right, midY);
        const double sx = (static_cast<double>(end.x) - start.x) / c;
        const double sy = (static_cast<double>(end.y) - start.y) / c;
        for (size_t i = 0; i < eligible.size(); ++i) {
            CVxShape* shape = eligible[i];
            const LongPoint p = reference(shape);
            // Each place is worked out from the start, so rounding does not add up. Four shapes
            // from 0 to 100 put the second at 33 and the third at 66.
            const LongPoint move(static_cast<int32_t>(std::trunc(i * sx)) + start.x - p.x,
                                 static_cast<int32_t>(std::trunc(i * sy)) + start.y - p.y);
            InvalidateShape(shape, true);
            shape->Offset(move);
            InvalidateShape(shape, true);
        }
        GetDocument()->SetModifiedFlag(TRUE);
    }
    // Needed even when nothing moved, since the snapshot opened above has to be closed.
    FinishLinkedEdit(IDS_ACTION_DISTRIBUTE);
    // Paints at once, while the crosshair and the drag image are still hidden.
    if (GetSafeHwnd() != nullptr) UpdateWindow();
    ShowCrosshair(true, true);
    ShowDragImage(true);
}

void CKestraneView::FlipSelection(int kind) {
    BeginPendingUndo();
    DeselectFiltered(1);
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetNext(pos);
        shape->Flip(static_cast<uint8_t>(kind), nullptr);
        shape->UpdateLayout(m_mapper);
        shape->UpdateMeasure(GetShapeView());
        shape->UpdateExtent();
        InvalidateShape(shape, true);
    }
    GetDocument()->SetModifiedFlag(TRUE);
    FinishLinkedEdit(IDS_ACTION_FLIP);
}

// Gives the chosen datum point relative to the document's zero point. When no shape qualifies it
// returns false and leaves out as it was.
bool CKestraneView::GetSelectionOrigin(LongPoint& out) const {
    bool found = false;
    LongPoint point;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* shape = m_selection.GetNext(pos);
        if (shape->IsLocked() || shape->IsKindOf(RUNTIME_CLASS(CVxDimStr))) continue;
        LongPoint datum;
        shape->GetDatum(datum);
        // A later datum wins only if it is no larger on both axes. After (0, 10), a datum at (5,
        // 0) changes nothing, so the result can depend on the selection order.
        if (!found || (datum.x <= point.x && datum.y <= point.y)) point = datum;
        found = true;
    }
    if (!found) return false;
    out = point - GetDocument()->m_zeroPoint;
    return true;
}

// True as soon as one unlocked shape can be smoothed; the others need not qualify.
bool CKestraneView::HasSelectedOfKind() const {
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* shape = m_selection.GetNext(pos);
        if (!shape->IsLocked() && shape->CanSmooth()) return true;
    }
    return false;
}

// The counterpart for taking smoothing away. A mixed selection can answer yes to both questions.
bool CKestraneView::HasSelectedOfKind2() const {
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* shape = m_selection.GetNext(pos);
        if (!shape->IsLocked() && shape->CanUnsmooth()) return true;
    }
    return false;
}
