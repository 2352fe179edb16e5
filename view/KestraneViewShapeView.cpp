// The drawing view as its shapes see it: what a handle drag, a link update or an area read-out
// asks of the view goes through the view's shape site to the view's own members.
#include "view/KestraneView.h"

#include "document/Layer.h"
#include "shapes/LinkVertex.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A non-negative length rounded to the nearest whole step of num / den drawing units: half a
// step is added, then the length is cut to whole steps. Large lengths divide first so that
// nothing overflows.
int64_t RoundToSteps(int64_t length, int64_t num, int64_t den) {
    const int64_t a = length + MulDiv(0x8000, static_cast<int>(num), static_cast<int>(den));
    if (a < 0x7FFFFFFF / den) return ((den * a / num) & ~int64_t{0xFFFF}) * num / den;
    return num * (((den * (a / num)) & ~int64_t{0xFFFF}) / den);
}

}  // namespace

void CKestraneView::ShowMessage(UINT id) {
    CKestraneDoc* drawing = GetDocument();
    if (drawing != nullptr) {
        drawing->ShowMessage(id, MB_OK | MB_ICONEXCLAMATION, nullptr);
        return;
    }
    AfxMessageBox(id, MB_OK | MB_ICONEXCLAMATION);
}

CLinkVertexList& CKestraneView::GetActiveLinkVertices() { return GetDocument()->GetActiveLayer()->m_links; }

bool CKestraneView::FindLinkVertex(CVxShape* shape, int vertex, CVxShape*& linked) {
    CVxShape* partner = nullptr;
    if (!GetActiveLinkVertices().FindLink(shape, vertex, &partner)) return false;
    linked = partner;
    return true;
}

bool CKestraneView::ActiveLayerContains(const CVxShape* shape) const {
    const CKestraneDoc* drawing = GetDocument();
    const CLayer* layer = drawing != nullptr ? drawing->GetActiveLayer() : nullptr;
    return layer != nullptr && layer->ContainsShape(shape) != FALSE;
}

CWnd* CKestraneView::CShapeSite::GetViewWindow() { return &m_view; }

void CKestraneView::CShapeSite::PrepareDC(CDC* pDC) { m_view.OnPrepareDC(pDC); }

const CMapper& CKestraneView::CShapeSite::GetMapper() const { return m_view.GetMapper(); }

CShapeDocument* CKestraneView::CShapeSite::GetShapeDocument() const { return m_view.GetDocument(); }

void CKestraneView::CShapeSite::GetScrollOffset(CPoint& out) const { m_view.GetScrollOffset(out); }

void CKestraneView::CShapeSite::GetClientOrigin(CPoint& out) const { m_view.GetClientOrigin(out); }

void CKestraneView::CShapeSite::GetClientSize(CSize& out) const { m_view.GetClientSize(out); }

void CKestraneView::CShapeSite::AutoScroll(const CPoint& point) {
    CPoint scroll;
    m_view.GetScrollOffset(scroll);
    m_view.AutoScroll(point.x - scroll.x, point.y - scroll.y, true);
}

// The view shows no prompt of its own yet.
void CKestraneView::CShapeSite::SetPrompt(UINT) {}

void CKestraneView::CShapeSite::SetMeasureField(int field, int kind, int32_t value) {
    m_view.SetMeasureField(field, kind, value);
}

void CKestraneView::CShapeSite::ClearMeasureFields() { m_view.ClearMeasureFields(); }

void CKestraneView::CShapeSite::ShowMessage(UINT id) { m_view.ShowMessage(id); }

void CKestraneView::CShapeSite::ShowCursorPosition(const LongPoint& point) {
    POINT device{};
    m_view.GetMapper().DocToDevicePoint(&device, point);
    CPoint scroll;
    m_view.GetScrollOffset(scroll);
    m_view.ShowCursorPosition(CPoint(device.x - scroll.x, device.y - scroll.y), true);
}

void CKestraneView::CShapeSite::ShowCrosshair(bool show) { m_view.ShowCrosshair(show, true); }

void CKestraneView::CShapeSite::ShowImageCursor(bool show) { m_view.ShowImageCursor(show); }

void CKestraneView::CShapeSite::ShowDragImage(bool show) { m_view.ShowDragImage(show); }

bool CKestraneView::CShapeSite::ClampToDrawing(LongPoint& point) const { return m_view.ClampToDrawing(point); }

bool CKestraneView::CShapeSite::IsInsideDrawing(const LongPoint& point) const {
    return m_view.IsInsideDrawing(point);
}

void CKestraneView::CShapeSite::SnapPoint(LongPoint& point, int flag) { m_view.SnapPoint(point, flag != 0); }

int32_t CKestraneView::CShapeSite::RoundToGridRatio(int32_t length, const ScaleRatio& ratio) const {
    if (ratio.first <= 0 || ratio.second <= 0) return length;
    const int64_t magnitude = RoundToSteps(std::llabs(int64_t{length}), ratio.first, ratio.second);
    const int64_t rounded = length < 0 ? -magnitude : magnitude;
    return static_cast<int32_t>(std::clamp<int64_t>(rounded, INT32_MIN, INT32_MAX));
}

void CKestraneView::CShapeSite::InvalidateShape(CVxShape* shape, bool wide) { m_view.InvalidateShape(shape, wide); }

void CKestraneView::CShapeSite::SelectShape(CVxShape* shape, bool clearFirst, bool redraw) {
    m_view.SelectShape(shape, !clearFirst);
    if (redraw && m_view.GetSafeHwnd() != nullptr) m_view.UpdateWindow();
}

void CKestraneView::CShapeSite::DeselectShape(CVxShape* shape, bool redraw) {
    m_view.DeselectShape(shape);
    if (redraw && m_view.GetSafeHwnd() != nullptr) m_view.UpdateWindow();
}

CLinkVertexList& CKestraneView::CShapeSite::GetActiveLinkVertices() { return m_view.GetActiveLinkVertices(); }

bool CKestraneView::CShapeSite::FindLinkVertex(CVxShape* shape, int key, CVxShape*& linked) {
    return m_view.FindLinkVertex(shape, key, linked);
}

bool CKestraneView::CShapeSite::ActiveLayerContains(const CVxShape* shape) const {
    return m_view.ActiveLayerContains(shape);
}
