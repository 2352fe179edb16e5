// The view's answers to the document's update hints: each hint gets the least work that keeps
// the window right. The sender is not compared: the view that made a change reacts as well.
#include "view/KestraneView.h"
#include "view/AttributeCommands.h"
#include "view/TextEditingSession.h"

#include "document/Layer.h"
#include "document/ShapeDeparture.h"
#include "shapes/VxShape.h"

void CKestraneView::OnUpdate(CView*, LPARAM lHint, CObject* pHint) {
    CKestraneDoc* drawing = GetDocument();
    if (drawing == nullptr) return;
    switch (lHint) {
    case kHintRefresh:
        UpdateScrollBars();
        if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
        break;
    case kHintZoom: UpdateZoomText(); [[fallthrough]];
    case kHintDrawingSize: UpdateScrollSizes(); break;
    case kHintAttributes:
        if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
        break;
    case kHintActiveLayer:
        m_textEditing->End();
        m_selection.RemoveAll();
        if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
        break;
    case kHintClearSelection: m_selection.RemoveAll(); break;
    case kHintShape: InvalidateShape(dynamic_cast<CVxShape*>(pHint), true); break;
    case kHintShapeList:
        if (auto* list = dynamic_cast<CObList*>(pHint); list != nullptr) {
            const CPendingRepaints::Gathering gathering(m_repaints);
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
                InvalidateShape(dynamic_cast<CVxShape*>(list->GetNext(pos)), true);
        }
        break;
    case kHintEndPending: m_textEditing->End(); break;
    case kHintShapesLeaving:
        if (auto* leaving = dynamic_cast<CShapeDeparture*>(pHint); leaving != nullptr) LetGoOfLeavingShapes(*leaving);
        break;
    case kHintBeforeRestore: BeforeReadBack(); break;
    case kHintRestored: AfterReadBack(pHint); break;
    case kHintApplyNewestFill:
        // A gradient dialog's "Apply to selected": its new fill item is the document's last.
        if (const int items = drawing->GetPackedItemCount(); items > 0)
            m_attributes->ApplyFillToSelection(
                FillModel(kKindPacked, items - 1, drawing->GetAttributes().m_fill.opacity), false);
        break;
    default:
        break;
    }
}
