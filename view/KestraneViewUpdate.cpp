// The view's answers to the document's update hints: each hint gets the least work that keeps
// the window right. The sender is not compared: the view that made a change reacts as well.
#include "view/KestraneView.h"

#include "document/Layer.h"
#include "shapes/VxShape.h"

void CKestraneView::OnUpdate(CView*, LPARAM lHint, CObject* pHint) {
    CKestraneDoc* drawing = GetDocument();
    if (drawing == nullptr) return;
    switch (lHint) {
    case CKestraneDoc::kHintRefresh:
        UpdateScrollBars();
        if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
        break;
    case CKestraneDoc::kHintZoom:
        UpdateZoomText();
        [[fallthrough]];
    case CKestraneDoc::kHintDrawingSize: {
        UpdateScrollSizes();
        if (const auto* point = reinterpret_cast<const POINT*>(pHint); point != nullptr) ScrollTo(point->x, point->y);
        break;
    }
    case CKestraneDoc::kHintAttributes: {
        if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
        m_pRememberedHit = nullptr;
        const CLayer* layer = drawing->GetActiveLayer();
        if (layer != nullptr) SetGridFromIndex(layer->m_gridStep);
        break;
    }
    case CKestraneDoc::kHintActiveLayer: {
        EndTextEditing();
        m_selection.RemoveAll();
        const CLayer* layer = dynamic_cast<const CLayer*>(pHint);
        if (layer == nullptr) layer = drawing->GetActiveLayer();
        if (layer != nullptr) SetGridFromIndex(layer->m_gridStep);
        if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
        break;
    }
    case CKestraneDoc::kHintClearSelection:
        m_selection.RemoveAll();
        break;
    case CKestraneDoc::kHintShape:
        InvalidateShape(dynamic_cast<CVxShape*>(pHint), true);
        break;
    case CKestraneDoc::kHintShapeList:
        if (auto* list = dynamic_cast<CObList*>(pHint); list != nullptr) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
                InvalidateShape(dynamic_cast<CVxShape*>(list->GetNext(pos)), true);
        }
        break;
    case CKestraneDoc::kHintEndPending:
        EndTextEditing();
        break;
    default:
        break;
    }
}
