// The selection: shapes enter and leave it one by one, by a click, by a rectangle, all at once
// or by their attributes. Selecting never changes a shape; only the lock commands change the
// locked byte. Shape classes of the later subsystems (texts, dimensions, groups) are known here
// by name, so that the selection works on whichever of them the program holds.
#include "view/KestraneView.h"

#include "annotation/VxDimStr.h"
#include "annotation/VxLineDim.h"
#include "annotation/VxRadialDim.h"
#include "document/Layer.h"
#include "resources/resource.h"
#include "shapes/PenModel.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxPolygonShape.h"
#include "ui/SelectSpecialDlg.h"

#include <algorithm>

namespace {

// Keeps the list of selected shapes and decides which shapes enter it. Clicks, rectangles and
// attribute searches look at the active layer and pass their finds to SelectShape, which brings in
// a shape's dimension string and repaints; OnSelectAll fills the list itself. The attribute search
// runs each shape through MeetsCriteria, which combines a class test driven by two tables with
// tests of pen, fill and info fields. The list holds plain pointers to shapes that the layer
// keeps, so leaving it only removes an entry. The update handlers at the end read the same list or
// the layer to enable commands.
const CRuntimeClass* ClassNamed(LPCSTR name) { return CRuntimeClass::FromName(name); }

bool IsKindOfNamed(const CObject* object, LPCSTR name) {
    // A name that no registered class bears gives null and so fails for each shape, instead of
    // being an error.
    const CRuntimeClass* cls = ClassNamed(name);
    return object != nullptr && cls != nullptr && object->IsKindOf(cls);
}

bool IsExactlyNamed(const CObject* object, LPCSTR name) {
    const CRuntimeClass* cls = ClassNamed(name);
    // Compares the class itself, so an object of a derived class does not pass.
    return object != nullptr && cls != nullptr && object->GetRuntimeClass() == cls;
}

bool IsText(const CObject* shape) { return IsKindOfNamed(shape, "CVxText"); }

// A general shape's sub-kind: the class it must be and whether only that class (not its
// subclasses) passes; closed 1 or 0 asks for a closed or an open outline, -1 for either.
struct ShapeSubKind {
    // Null where a class alone cannot decide: the row is then answered by MeetsKindField or, for
    // general sub-kind 0, by IsGeneralShape.
    LPCSTR className;
    bool exact;
    int closed;
};

// Sub-kinds 5, 6, 9, 10 and 11 also test the arc's or the polygon's kind field: see
// MeetsKindField.
const ShapeSubKind kGeneralSubKinds[] = {
    {nullptr, false, -1},                 // 0 "All": see IsGeneralShape
    {"CVxLineShape", true, -1},           // 1 "Lines"
    {"CVxRectangle", true, -1},           // 2 "Rectangles"
    {"CVxRndRectangle", true, -1},        // 3 "Rounded Rect."
    {"CVxCircle", true, -1},              // 4 "Circles"
    {nullptr, true, -1},                  // 5 "Circular Arcs"
    {nullptr, true, -1},                  // 6 "Elliptical Arcs"
    {"CVxEllipse", true, -1},             // 7 "Ovals"
    {"CVxBezierShape", true, -1},         // 8 "Bezier Curves"
    {nullptr, false, -1},                 // 9 "Spline Curves"
    {nullptr, true, -1},                  // 10 "Polygons"
    {nullptr, true, -1},                  // 11 "Polylines"
    {"CVxParallelLine", true, -1},        // 12 "Parallel Lines"
    {"CVxParallelPolygon", true, 1},      // 13 "Parallel Polygons"
    {"CVxParallelPolygon", true, 0},      // 14 "Parallel Polylines"
};

// Dimension sub-kinds 1 to 6 test the dimension's kind field: see MeetsKindField.
const ShapeSubKind kDimensionSubKinds[] = {
    {"CVxAssocDim", false, -1},  // 0 "All"
    {nullptr, true, -1}, {nullptr, true, -1}, {nullptr, true, -1}, {nullptr, true, -1},
    {nullptr, true, -1}, {nullptr, true, -1},
    {"CVxCenterDim", true, -1},   // 7 "Circle Center"
    {"CVxAngularDim", true, -1},  // 8 "Angular"
};

// Accepts subclasses of the five classes as well, unlike most rows of the table, which want the
// exact class.
bool IsGeneralShape(const CObject* shape) {
    for (LPCSTR name : {"CVxLineShape", "CVxRectangle", "CVxCircle", "CVxArcShape", "CVxPolygonShape"}) {
        if (IsKindOfNamed(shape, name)) return true;
    }
    return false;
}

// The sub-kinds that look at a kind field of the shape: -1 for the others (the tables decide).
int MeetsKindField(CVxShape* shape, bool dimension, int subKind) {
    // The result has three values: 1 and 0 are final answers, and -1 passes the question on to the
    // table. A plain false below is thus a rejection, not "undecided".
    if (dimension) {
        if (subKind >= 1 && subKind <= 4) {
            // Sub-kinds count from 1 and the kind field from 0, so sub-kind 3 asks for kind 2.
            return IsExactlyNamed(shape, "CVxLineDim") && static_cast<CVxLineDim*>(shape)->GetKind() == subKind - 1;
        }
        if (subKind == 5 || subKind == 6) {
            // One comparison serves both: 5 wants a diameter, 6 a dimension that is not one.
            return IsExactlyNamed(shape, "CVxRadialDim") &&
                   static_cast<CVxRadialDim*>(shape)->IsDiameter() == (subKind == 5);
        }
        return -1;
    }
    switch (subKind) {
    case 5:
    case 6:
        return IsExactlyNamed(shape, "CVxArcShape") &&
               (static_cast<CVxArcShape*>(shape)->GetKind() == CVxArcShape::kEllipticalArc) == (subKind == 6);
    case 9: {
        // Subclasses pass here, while sub-kinds 10 and 11 want the exact class.
        if (!IsKindOfNamed(shape, "CVxPolygonShape")) return false;
        const int32_t kind = static_cast<CVxPolygonShape*>(shape)->GetKind();
        return kind == 2 || kind == 3 || kind == 5;
    }
    case 10:
    case 11: {
        if (!IsExactlyNamed(shape, "CVxPolygonShape")) return false;
        const int32_t kind = static_cast<CVxPolygonShape*>(shape)->GetKind();
        const bool closed = shape->IsClosed() != FALSE;
        // Kind 1 is split by its outline: closed it is sub-kind 10, open it is 11. Kind 0 belongs
        // to 11 whether closed or not.
        return subKind == 10 ? kind == 1 && closed : kind == 0 || (kind == 1 && !closed);
    }
    default:
        return -1;
    }
}

// Asks the kind field first and the table row second. A sub-kind outside the table matches
// nothing.
bool MeetsSubKind(CVxShape* shape, const ShapeSubKind* table, size_t count, int subKind) {
    if (subKind < 0 || static_cast<size_t>(subKind) >= count) return false;
    // The table's address tells whether dimensions are meant, so a third table would be treated as
    // one of general shapes.
    if (const int special = MeetsKindField(shape, table == kDimensionSubKinds, subKind); special >= 0) return special != 0;
    const ShapeSubKind& row = table[subKind];
    if (row.className == nullptr) return false;
    const bool classPasses = row.exact ? IsExactlyNamed(shape, row.className) : IsKindOfNamed(shape, row.className);
    if (!classPasses) return false;
    // Reached only when the class fits. Rows 13 and 14 name the same class and differ just in this
    // test.
    return row.closed < 0 || (shape->IsClosed() != FALSE) == (row.closed == 1);
}

// A pen or fill of kind 0 (none) passes when nothing is wanted; a colour passes for the wanted
// palette entry, a pattern for the wanted pattern.
template <typename Model>
bool MeetsPaint(const Model& model, const CKestraneView::SelectCriteria::Paint& wanted) {
    switch (model.kind) {
    case 0:
        return wanted.index < 0;
    case 1:
        // A colour is stored as its palette index plus 0x1000000: index 5 matches the value
        // 0x1000005. A pattern below is compared without that offset.
        return !wanted.pattern && wanted.index >= 0 && model.value == wanted.index + 0x1000000;
    case 2:
        return wanted.pattern && wanted.index >= 0 && model.value == wanted.index;
    default:
        return false;
    }
}

}  // namespace

void CKestraneView::ResetDuplicateOffset() {
    m_learnedOffset = 0;
    int32_t step = 1;
    // The ratio is divided as integers: 9 to 1 gives a step of 9 units, 0x90000 in 16.16. A zero
    // in either part keeps the step of 1 and avoids the division.
    if (m_gridRatio.first != 0 && m_gridRatio.second != 0) step = m_gridRatio.first / m_gridRatio.second;
    m_duplicateOffset = LongPoint(step * 0x10000, step * 0x10000);
}

// Puts a shape at the end of the list, after emptying the list unless add is set. FALSE means that
// it was already there. With noPartner the search for a duplicate is skipped along with the
// partner, so such a caller must know that the shape is not yet selected.
BOOL CKestraneView::SelectShape(CVxShape* shape, bool add, bool noPartner) {
    if (!add) {
        while (!m_selection.IsEmpty()) InvalidateShape(m_selection.RemoveHead(), true);
    } else if (!noPartner && m_selection.Find(shape) != nullptr) {
        return FALSE;
    }
    m_selection.AddTail(shape);
    InvalidateShape(shape, true);
    if (!noPartner) {
        CVxShape* partner = shape->GetDimStr();
        // The shape itself is already in the list, so a shape that names itself as partner is not
        // entered twice.
        if (partner != nullptr && m_selection.Find(partner) == nullptr) {
            m_selection.AddTail(partner);
            InvalidateShape(partner, true);
        }
    }
    ResetDuplicateOffset();
    return TRUE;
}

BOOL CKestraneView::DeselectShape(CVxShape* shape, bool withPartner) {
    const POSITION pos = m_selection.Find(shape);
    if (pos == nullptr) return FALSE;
    // Removed before the partner is visited. If the partner points back to this shape, the inner
    // call no longer finds it and the recursion ends.
    m_selection.RemoveAt(pos);
    InvalidateShape(shape, true);
    if (withPartner) {
        CVxShape* partner = shape->GetDimStr();
        if (partner != nullptr && partner != shape) DeselectShape(partner, true);
    }
    ResetDuplicateOffset();
    return TRUE;
}

void CKestraneView::DeselectAll() {
    while (!m_selection.IsEmpty()) InvalidateShape(m_selection.RemoveHead(), true);
}

// Bit 1 of flags drops locked shapes and bit 2 drops dimension strings; 3 drops both. Partners are
// not taken along as in DeselectShape, so a dimension may stay selected without its string.
CKestraneView* CKestraneView::DeselectFiltered(int flags) {
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on, so the entry to remove is remembered first; removing it leaves pos
        // valid.
        const POSITION here = pos;
        CVxShape* shape = m_selection.GetNext(pos);
        const bool drop = ((flags & 1) != 0 && shape->IsLocked()) || ((flags & 2) != 0 && IsKindOfNamed(shape, "CVxDimStr"));
        if (drop) {
            m_selection.RemoveAt(here);
            InvalidateShape(shape, true);
        }
    }
    return this;
}

// Picks in device coordinates, as the hit test expects. A miss returns before SelectShape, so it
// leaves the selection as it was even without add.
BOOL CKestraneView::SelectAtPoint(const LongPoint& point, bool add, CVxShape* after) {
    CKestraneDoc* drawing = GetDocument();
    CLayer* layer = drawing != nullptr ? drawing->GetActiveLayer() : nullptr;
    if (layer == nullptr) return FALSE;
    POINT device{};
    m_mapper.DocToDevicePoint(&device, point);
    CVxShape* hit = layer->HitTest(device, m_mapper, drawing->m_hideText != 0, after);
    if (hit == nullptr) return FALSE;
    SelectShape(hit, add);
    if (GetSafeHwnd() != nullptr) UpdateWindow();
    return TRUE;
}

BOOL CKestraneView::SelectInRect(const LongRect& rect, bool touching, bool add) {
    CKestraneDoc* drawing = GetDocument();
    CLayer* layer = drawing != nullptr ? drawing->GetActiveLayer() : nullptr;
    if (layer == nullptr) return TRUE;
    for (POSITION pos = layer->m_shapes.GetTailPosition(); pos != nullptr;) {
        CVxShape* shape = layer->m_shapes.GetPrev(pos);
        if (drawing->m_hideText != 0 && IsText(shape)) continue;
        const LongRect& extent = *shape->GetExtent();
        // The overlap of both rectangles. If it equals the extent, the shape lies wholly inside:
        // for a rect from 0 to 10 and an extent from 4 to 12 the overlap is 4 to 10, so the shape
        // is touched but not enclosed.
        const LongRect common(std::max(rect.left, extent.left), std::max(rect.top, extent.top),
                              std::min(rect.right, extent.right), std::min(rect.bottom, extent.bottom));
        // Equal edges count as overlap, so the flat extent of a horizontal or vertical line can
        // qualify too.
        const bool overlaps = common.left <= common.right && common.top <= common.bottom;
        const bool qualifies = touching ? overlaps : overlaps && common == extent;
        if (qualifies) SelectShape(shape, add);
        add = true;
    }
    return TRUE;
}

void CKestraneView::LockSelection() {
    PushUndo(IDS_ACTION_LOCK);
    EndTextEditing();
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetNext(pos);
        // Shapes already locked are passed over, which spares them a needless repaint.
        if (shape->IsLocked()) continue;
        shape->SetLocked(TRUE);
        InvalidateShape(shape, true);
    }
}

void CKestraneView::UnlockSelection() {
    PushUndo(IDS_ACTION_UNLOCK);
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetNext(pos);
        if (!shape->IsLocked()) continue;
        shape->SetLocked(FALSE);
        InvalidateShape(shape, true);
    }
}

void CKestraneView::OnSelectAll() {
    // While a text is being edited, the command means its characters and the shapes stay as they
    // are.
    if (IsEditingText()) {
        m_inplaceEdit.SelectAll();
        return;
    }
    PushUndo(0);
    m_selection.RemoveAll();
    CKestraneDoc* drawing = GetDocument();
    CLayer* layer = drawing != nullptr ? drawing->GetActiveLayer() : nullptr;
    if (layer == nullptr) return;
    for (POSITION pos = layer->m_shapes.GetTailPosition(); pos != nullptr;) {
        CVxShape* shape = layer->m_shapes.GetPrev(pos);
        if (drawing->m_hideText != 0 && IsText(shape)) continue;
        // Added without SelectShape: the list was just emptied and the loop meets each entry of
        // the layer once, so no search for duplicates is needed. Locked shapes are taken in as
        // well.
        m_selection.AddTail(shape);
        InvalidateShape(shape, true);
        ResetDuplicateOffset();
    }
}

void CKestraneView::OnSelectNone() {
    if (IsEditingText()) {
        const int caret = m_inplaceEdit.GetCaret();
        // Both ends go to the caret, which drops the highlighted range without moving the caret.
        m_inplaceEdit.SetSelection(caret, caret, caret);
        m_inplaceEdit.Refresh();
        return;
    }
    PushUndo(IDS_ACTION_RESELECT);
    DeselectAll();
}

namespace {

// An empty selection gives false for either value, which greys both Lock and Unlock; a mixed one
// enables both.
bool AnySelected(const CTypedPtrList<CObList, CVxShape*>& selection, bool locked) {
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        if ((selection.GetNext(pos)->IsLocked() != FALSE) == locked) return true;
    }
    return false;
}

}  // namespace

void CKestraneView::OnUpdateLock(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_currentTool != ID_TOOL_DATUM && m_pickMode == kPickModeNone && AnySelected(m_selection, false));
}

void CKestraneView::OnUpdateUnlock(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_currentTool != ID_TOOL_DATUM && m_pickMode == kPickModeNone && AnySelected(m_selection, true));
}

// Depends on the active layer having shapes, not on a selection, since the commands it serves may
// be what creates one.
void CKestraneView::OnUpdateNeedsShapes(CCmdUI* pCmdUI) {
    const CKestraneDoc* drawing = GetDocument();
    const CLayer* layer = drawing != nullptr ? drawing->GetActiveLayer() : nullptr;
    pCmdUI->Enable(m_currentTool != ID_TOOL_DATUM && layer != nullptr && !layer->m_shapes.IsEmpty());
}

// A shape must pass each criterion in use; the first that fails rejects it. Criteria whose use
// flag is off are not looked at.
bool CKestraneView::MeetsCriteria(CVxShape* shape, const SelectCriteria& criteria) const {
    const CKestraneDoc* drawing = GetDocument();
    if (drawing->m_hideText != 0 && IsText(shape)) return false;
    switch (criteria.kind) {
    case 0:
        break;
    case 1:
        if (!IsText(shape)) return false;
        break;
    case 2:
        // Sub-kind 0 has no class in the general table, so it goes to IsGeneralShape. The
        // dimension table names a class in its row 0 and needs no such exception.
        if (criteria.subKind == 0 ? !IsGeneralShape(shape)
                                  : !MeetsSubKind(shape, kGeneralSubKinds, std::size(kGeneralSubKinds), criteria.subKind)) {
            return false;
        }
        break;
    case 3:
        if (!MeetsSubKind(shape, kDimensionSubKinds, std::size(kDimensionSubKinds), criteria.subKind)) return false;
        break;
    default:
        return false;
    }
    const bool group = IsKindOfNamed(shape, "CVxGroupShape");
    const PenModel* pen = shape->GetPen();
    if (criteria.pen.use && (group || pen == nullptr || !MeetsPaint(*pen, criteria.pen))) return false;
    // Only the dash bits of the style are compared; its other bits may differ.
    if (criteria.useDash && (group || pen == nullptr || (pen->style & PenModel::kDashMask) != criteria.dash)) return false;
    if (criteria.useWidth && (group || pen == nullptr || pen->width != criteria.width)) return false;
    // A group has no fill of its own: a fill criterion passes it over, as the pen's do.
    const FillModel* fill = shape->GetFill();
    if (criteria.fill.use && (group || fill == nullptr || !MeetsPaint(*fill, criteria.fill))) return false;
    for (int i = 0; i < 5; ++i) {
        // Each info field in use must equal the wanted one.
        if (criteria.useInfo[i] && criteria.info[i] != shape->GetInfo(i)) return false;
    }
    return true;
}

void CKestraneView::OnSelectSpecial() {
    CSelectSpecialDlg dlg(*GetDocument(), this);
    if (dlg.DoModal() == IDOK) SelectSpecial(dlg.GetCriteria());
}

// Replaces the selection by the shapes of the active layer that meet the criteria. True means that
// something was found; otherwise the selection is left empty and the document beeps.
bool CKestraneView::SelectSpecial(const SelectCriteria& criteria) {
    PushUndo(0);
    DeselectAll();
    CKestraneDoc* drawing = GetDocument();
    CLayer* layer = drawing != nullptr ? drawing->GetActiveLayer() : nullptr;
    if (layer != nullptr) {
        for (POSITION pos = layer->m_shapes.GetHeadPosition(); pos != nullptr;) {
            CVxShape* shape = layer->m_shapes.GetNext(pos);
            // This can bring in a dimension string that does not meet the criteria itself. If the
            // loop reaches that string later, SelectShape finds it in the list and does not add it
            // again.
            if (MeetsCriteria(shape, criteria)) SelectShape(shape, true);
        }
    }
    if (!m_selection.IsEmpty()) return true;
    if (drawing != nullptr) drawing->Beep();
    return false;
}

// Gives one datum of the selection, relative to the zero point: a datum at x = 10 with the zero
// point at 4 yields 6. Locked shapes and dimension strings do not count. If none remain the result
// is false and out is not written.
bool CKestraneView::GetSelectionOrigin(LongPoint& out) const {
    bool found = false;
    LongPoint point;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* shape = m_selection.GetNext(pos);
        if (shape->IsLocked() || shape->IsKindOf(RUNTIME_CLASS(CVxDimStr))) continue;
        LongPoint datum;
        shape->GetDatum(datum);
        // A later datum takes over only when neither of its coordinates is larger. After (3, 8)
        // the datum (5, 2) is passed over, so the result is a real datum and not the corner of a
        // box around them all, and it can depend on the order of selection.
        if (!found || (datum.x <= point.x && datum.y <= point.y)) point = datum;
        found = true;
    }
    if (!found) return false;
    out = point - GetDocument()->m_zeroPoint;
    return true;
}

// One unlocked shape that can be smoothed is enough; an empty selection gives false.
bool CKestraneView::HasSelectedOfKind() const {
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* shape = m_selection.GetNext(pos);
        if (!shape->IsLocked() && shape->CanSmooth()) return true;
    }
    return false;
}

// The counterpart for undoing the smoothing, with locked shapes passed over in the same way.
bool CKestraneView::HasSelectedOfKind2() const {
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* shape = m_selection.GetNext(pos);
        if (!shape->IsLocked() && shape->CanUnsmooth()) return true;
    }
    return false;
}
