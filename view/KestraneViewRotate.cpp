// Turning the selection: by any angle about each shape's centre, its datum or one point, and the
// quarter turn of the palette button. A turn the vertex links cannot follow is undone whole.
#include "view/KestraneView.h"

#include "annotation/VxAssocDim.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/FixedGeometry.h"
#include "shapes/VxBitmap.h"

bool CKestraneView::RotateSelection(int32_t angle, int16_t centreMode, const LongPoint* point) {
    CKestraneDoc* drawing = GetDocument();
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetNext(pos);
        if (shape->IsLocked()) continue;
        // A dimension stays with the shape it measures when that shape stays.
        if (shape->IsKindOf(RUNTIME_CLASS(CVxAssocDim)) && !CanMoveWithLinks(shape)) continue;
        InvalidateShape(shape, true);
        shape->Rotate(angle, centreMode, point);
        shape->UpdateLayout(m_mapper);
        shape->UpdateMeasure(GetShapeView());
        InvalidateShape(shape, true);
        drawing->SetModifiedFlag(TRUE);
    }
    return UpdateSelectionLinks(false);
}

void CKestraneView::OnRotate90() {
    EndTextEditing();
    BeginPendingUndo();
    EndPickMode();
    DeselectFiltered(1);
    bool turnable = false;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr && !turnable;)
        turnable = !m_selection.GetNext(pos)->IsKindOf(RUNTIME_CLASS(CVxBitmap));
    if (!turnable) {
        DropPendingSnapshot(true);
        ShowMessage(IDS_SELECTION_INCOMPATIBLE);
        return;
    }
    const int32_t angle = IsKeyDown(VK_SHIFT) ? -kQuarterTurn : kQuarterTurn;
    if (!RotateSelection(angle, IsKeyDown(VK_MENU) ? 1 : 0, nullptr)) {
        DropPendingSnapshot(true);
        ShowMessage(IDS_TIED_TO_LOCKED);
        return;
    }
    PushPendingUndo(IDS_ACTION_ROTATE);
    GetDocument()->SetModifiedFlag(TRUE);
}
