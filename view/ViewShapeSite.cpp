#include "view/ViewShapeSite.h"

#include "document/Layer.h"
#include "view/KestraneView.h"

CWnd* CViewShapeSite::GetViewWindow() { return &m_view; }

void CViewShapeSite::PrepareDC(CDC* pDC) { m_view.OnPrepareDC(pDC); }

const CMapper& CViewShapeSite::GetMapper() const { return m_view.GetMapper(); }

CShapeDocument* CViewShapeSite::GetShapeDocument() const { return m_view.GetDocument(); }

void CViewShapeSite::GetScrollOffset(CPoint& out) const { m_view.GetScrollOffset(out); }

void CViewShapeSite::GetClientOrigin(CPoint& out) const { m_view.GetClientOrigin(out); }

void CViewShapeSite::GetClientSize(CSize& out) const { m_view.GetClientSize(out); }

void CViewShapeSite::AutoScroll(const CPoint& point) { m_view.AutoScroll(point.x, point.y, true); }

void CViewShapeSite::SetPrompt(UINT id) { m_view.SetPrompt(static_cast<int>(id)); }

void CViewShapeSite::SetMeasureField(int field, int kind, int32_t value) { m_view.SetMeasureField(field, kind, value); }

void CViewShapeSite::ClearMeasureFields() { m_view.ClearMeasureFields(); }

void CViewShapeSite::ShowMessage(UINT id) { AfxMessageBox(id, MB_OK); }

// The view keeps no cursor read-out, crosshair or drag image of its own yet: nothing to update.
void CViewShapeSite::ShowCursorPosition(const LongPoint&) {}

void CViewShapeSite::ShowCrosshair(bool) {}

void CViewShapeSite::ShowImageCursor(bool) {}

void CViewShapeSite::ShowDragImage(bool) {}

bool CViewShapeSite::ClampToDrawing(LongPoint& point) const { return m_view.ClampToDrawing(point); }

bool CViewShapeSite::IsInsideDrawing(const LongPoint& point) const { return m_view.IsInsideDrawing(point); }

int32_t CViewShapeSite::RoundToGridRatio(int32_t length, const ScaleRatio& ratio) const {
    CKestraneView::RoundToGridRatio(length, ratio);
    return length;
}

// Handle drags snap as the tools do, the C, E and M keys included.
void CViewShapeSite::SnapPoint(LongPoint& point, int) { m_view.SnapPoint(point, true); }

void CViewShapeSite::InvalidateShape(CVxShape* shape, bool wide) { m_view.InvalidateShape(shape, wide); }

void CViewShapeSite::SelectShape(CVxShape* shape, bool clearFirst, bool) { m_view.SelectShape(shape, !clearFirst); }

void CViewShapeSite::DeselectShape(CVxShape* shape, bool) { m_view.DeselectShape(shape); }

CLinkVertexList& CViewShapeSite::GetActiveLinkVertices() { return m_view.GetDocument()->GetActiveLayer()->m_links; }

bool CViewShapeSite::FindLinkVertex(CVxShape* shape, int key, CVxShape*& linked) {
    CVxShape* partner = nullptr;
    if (!GetActiveLinkVertices().FindLink(shape, key, &partner)) return false;
    linked = partner;
    return true;
}

bool CViewShapeSite::ActiveLayerContains(const CVxShape* shape) const {
    const CKestraneDoc* doc = m_view.GetDocument();
    const CLayer* layer = doc != nullptr ? doc->GetActiveLayer() : nullptr;
    return layer != nullptr && layer->ContainsShape(shape);
}
