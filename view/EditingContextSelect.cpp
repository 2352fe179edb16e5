// The selection's changes: shapes enter and leave it one by one, by a click or by a rectangle (the
// commands that select all at once or by attributes, and lock, are the selection commands' group).
// Selecting never changes a shape. Shape classes of the later subsystems (texts, dimensions) are
// known here by name, so that the selection works on whichever of them the program holds.
#include "view/EditingContext.h"

#include "annotation/VxDimStr.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "shapes/Mapper.h"
#include "view/ShapeClassNames.h"

#include <algorithm>

// Returns FALSE, with no repaint or notification, when the shape is added while already selected.
// Otherwise the shape goes to the tail, its partner after it, and the site is told once at the
// end.
BOOL CEditingContext::SelectShape(CVxShape* shape, bool add, bool noPartner, SelectedSet* selected) {
    // With a set the lookup avoids walking the list, but the answer is right only while the set
    // mirrors the list; append and the clear below keep them in step.
    const auto isSelected = [&](CVxShape* s) {
        return selected != nullptr ? selected->count(s) != 0 : m_selection.Find(s) != nullptr;
    };
    const auto append = [&](CVxShape* s) {
        m_selection.AddTail(s);
        if (selected != nullptr) selected->insert(s);
        InvalidateShape(s, true);
    };
    if (!add) {
        DeselectAll();
        if (selected != nullptr) selected->clear();
    } else if (!noPartner && isSelected(shape)) {
        return FALSE;
    }
    append(shape);
    if (!noPartner) {
        CVxShape* partner = shape->GetDimStr();
        // The partner may have been selected on its own earlier; the check keeps it from being
        // listed twice.
        if (partner != nullptr && !isSelected(partner)) append(partner);
    }
    m_site.OnShapeSelectionChanged();
    return TRUE;
}

BOOL CEditingContext::DeselectShape(CVxShape* shape, bool withPartner) {
    const POSITION pos = m_selection.Find(shape);
    if (pos == nullptr) return FALSE;
    m_selection.RemoveAt(pos);
    InvalidateShape(shape, true);
    if (withPartner) {
        CVxShape* partner = shape->GetDimStr();
        // The shape is already off the list here, so partners that name each other end the
        // recursion: the second lookup finds nothing and returns FALSE.
        if (partner != nullptr && partner != shape) DeselectShape(partner, true);
    }
    m_site.OnShapeSelectionChanged();
    return TRUE;
}

// Does not notify the site; SelectShape does so itself after appending the new shape.
void CEditingContext::DeselectAll() {
    const auto gathering = GatherRepaints();
    while (!m_selection.IsEmpty()) InvalidateShape(m_selection.RemoveHead(), true);
}

void CEditingContext::DeselectFiltered(int flags) {
    const auto gathering = GatherRepaints();
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on before the removal, so the walk continues from a node that is still
        // in the list.
        const POSITION here = pos;
        CVxShape* shape = m_selection.GetNext(pos);
        // The bits combine: flags 3 drops a shape that is locked or a dimension text, flags 0
        // drops nothing.
        const bool drop = ((flags & 1) != 0 && shape->IsLocked()) || ((flags & 2) != 0 && shape_class_names::IsKindOfNamed(shape, "CVxDimStr"));
        if (drop) {
            m_selection.RemoveAt(here);
            InvalidateShape(shape, true);
        }
    }
}

// A miss returns FALSE and leaves the selection as it was, even when add is false. A hit returns
// TRUE even if the shape was already selected.
BOOL CEditingContext::SelectAtPoint(const LongPoint& point, bool add, CVxShape* after) {
    CKestraneDoc* drawing = GetDocument();
    CLayer* layer = drawing != nullptr ? drawing->GetActiveLayer() : nullptr;
    if (layer == nullptr) return FALSE;
    POINT device{};
    // The hit test works in device coordinates, so the drawing point is converted first.
    m_mapper.DocToDevicePoint(&device, point);
    CVxShape* hit = layer->HitTest(device, m_mapper, drawing->GetDisplaySettings().m_hideText != 0, after);
    if (hit == nullptr) return FALSE;
    SelectShape(hit, add);
    m_site.RepaintNow();
    return TRUE;
}

BOOL CEditingContext::SelectInRect(const LongRect& rect, bool touching, bool add) {
    CKestraneDoc* drawing = GetDocument();
    CLayer* layer = drawing != nullptr ? drawing->GetActiveLayer() : nullptr;
    if (layer == nullptr) return TRUE;
    const auto gathering = GatherRepaints();
    SelectedSet selected;
    // Seeded with the present selection, so that SelectShape recognises shapes selected before
    // this call.
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) selected.insert(m_selection.GetNext(pos));
    // Runs from the tail of the layer's list to its head, so shapes join the selection in reverse
    // list order.
    for (POSITION pos = layer->GetShapes().GetTailPosition(); pos != nullptr;) {
        CVxShape* shape = layer->GetShapes().GetPrev(pos);
        if (drawing->GetDisplaySettings().m_hideText != 0 && shape_class_names::IsText(shape)) continue;
        const LongRect& extent = *shape->GetExtent();
        // The intersection of both rectangles; it comes out inverted when they lie apart. For a
        // rect 0,0,100,100 and an extent 50,50,120,80 it is 50,50,100,80: an overlap, but not the
        // whole extent, so the shape is taken only when touching is set.
        const LongRect common(std::max(rect.left, extent.left), std::max(rect.top, extent.top),
                              std::min(rect.right, extent.right), std::min(rect.bottom, extent.bottom));
        // Inclusive, so a shared edge counts as overlap, and a flat extent such as a horizontal
        // line can still qualify.
        const bool overlaps = common.left <= common.right && common.top <= common.bottom;
        const bool qualifies = touching ? overlaps : overlaps && common == extent;
        if (qualifies) SelectShape(shape, add, false, &selected);
        add = true;
    }
    return TRUE;
}

bool CEditingContext::GetSelectionOrigin(LongPoint& out) const {
    bool found = false;
    LongPoint point;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* shape = m_selection.GetNext(pos);
        // Locked shapes and dimension texts do not count; if nothing else is selected, the result
        // is false and out is untouched.
        if (shape->IsLocked() || shape->IsKindOf(RUNTIME_CLASS(CVxDimStr))) continue;
        LongPoint datum;
        shape->GetDatum(datum);
        if (!found || (datum.x <= point.x && datum.y <= point.y)) point = datum;
        found = true;
    }
    if (!found) return false;
    // With a datum at 120,80 and the zero point at 100,50, out becomes 20,30.
    out = point - GetDocument()->GetDisplaySettings().m_zeroPoint;
    return true;
}

// The result points into a shape or the drawing rather than to a copy, and is null when the
// fallback is needed without a drawing.
const PenModel* CEditingContext::GetCurrentPen() const {
    const CKestraneDoc* drawing = GetDocument();
    const PenModel* current = drawing != nullptr ? &drawing->GetAttributes().m_pen : nullptr;
    if (m_selection.IsEmpty()) return current;
    const PenModel* first = m_selection.GetHead()->GetPen();
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        const PenModel* pen = m_selection.GetNext(pos)->GetPen();
        // One shape without a pen is enough to fall back. Only the width is compared, so the other
        // pen properties shown are those of the last shape.
        if (first == nullptr || pen == nullptr || pen->width != first->width) return current;
    }
    return m_selection.GetTail()->GetPen();
}

// Only the last selected shape decides; the fills of the others are not compared.
const FillModel* CEditingContext::GetCurrentFill() const {
    const CKestraneDoc* drawing = GetDocument();
    const FillModel* current = drawing != nullptr ? &drawing->GetAttributes().m_fill : nullptr;
    if (m_selection.IsEmpty() || !m_selection.GetTail()->HasFill()) return current;
    return m_selection.GetTail()->GetFill();
}
