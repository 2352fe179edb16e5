/*
 * Serves the shape code's requests on the drawing window: selection and redraw go to the editing
 * context, link changes to the active layer, snapping to the snapper and cursor feedback to the
 * decorations. Positions for scrolling and the cursor display still include the scroll offset once
 * in device units, so it is taken off before they are passed on. Grid rounding relies on lengths
 * being 16.16 fixed point.
 */
#include "view/ViewShapeSite.h"
#include "view/MeasureFields.h"
#include "view/Snapper.h"

#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "view/DrawingWindow.h"
#include "view/ScrollingWindow.h"
#include "shapes/Mapper.h"
#include "view/EditingContext.h"
#include "view/CursorDecorations.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A non-negative length rounded to the nearest whole step of num / den drawing units: half a
// step is added, then the length is cut to whole steps. Large lengths divide first so that
// nothing overflows.
int64_t RoundToSteps(int64_t length, int64_t num, int64_t den) {
    // Half a step is 0x8000 * num / den, one unit being 0x10000. With num 1, den 2 and length
    // 0x9000, a is 0xD000, den * a / num is 0x1A000, the mask leaves 0x10000 and the result is
    // 0x8000, half a unit.
    const int64_t a = length + MulDiv(0x8000, static_cast<int>(num), static_cast<int>(den));
    // Below this bound den * a fits in 31 bits, so multiplying first keeps the full precision.
    if (a < 0x7FFFFFFF / den) return ((den * a / num) & ~int64_t{0xFFFF}) * num / den;
    return num * (((den * (a / num)) & ~int64_t{0xFFFF}) / den);
}

}  // namespace

CWnd* CViewShapeSite::GetViewWindow() { return &m_window.GetWnd(); }

void CViewShapeSite::PrepareDC(CDC* pDC) { m_window.GetView().OnPrepareDC(pDC); }

const CMapper& CViewShapeSite::GetMapper() const { return m_edit.GetMapper(); }

CShapeDocument* CViewShapeSite::GetShapeDocument() const { return m_edit.GetDocument(); }

void CViewShapeSite::GetScrollOffset(CPoint& out) const { m_scrolling.GetScrollOffset(out); }

void CViewShapeSite::GetClientOrigin(CPoint& out) const { m_scrolling.GetClientOrigin(out); }

void CViewShapeSite::GetClientSize(CSize& out) const { m_scrolling.GetClientSize(out); }

void CViewShapeSite::AutoScroll(const CPoint& point) {
    CPoint scroll;
    m_scrolling.GetScrollOffset(scroll);
    // The scrolling window takes window coordinates: a point at 100 with the view scrolled by 30
    // is passed as 70.
    m_scrolling.AutoScroll(point.x - scroll.x, point.y - scroll.y, true);
}

// The view shows no prompt of its own yet.
void CViewShapeSite::SetPrompt(UINT) {}

void CViewShapeSite::SetMeasureField(int field, int kind, int32_t value) { m_measureFields.Set(field, kind, value); }

void CViewShapeSite::ClearMeasureFields() { m_measureFields.Clear(); }

void CViewShapeSite::ShowMessage(UINT id) { m_edit.ShowMessage(id); }

void CViewShapeSite::ShowCursorPosition(const LongPoint& point) {
    POINT device{};
    m_edit.GetMapper().DocToDevicePoint(&device, point);
    CPoint scroll;
    m_scrolling.GetScrollOffset(scroll);
    m_decorations.ShowCursorPosition(CPoint(device.x - scroll.x, device.y - scroll.y), true);
}

void CViewShapeSite::ShowCrosshair(bool show) { m_decorations.ShowCrosshair(show, true); }

void CViewShapeSite::ShowImageCursor(bool show) { m_decorations.ShowImageCursor(show); }

void CViewShapeSite::ShowDragImage(bool show) { m_decorations.ShowDragImage(show); }

bool CViewShapeSite::ClampToDrawing(LongPoint& point) const { return m_snapper.ClampToDrawing(point); }

bool CViewShapeSite::IsInsideDrawing(const LongPoint& point) const { return m_snapper.IsInsideDrawing(point); }

void CViewShapeSite::SnapPoint(LongPoint& point, int flag) { m_snapper.SnapPoint(point, flag != 0); }

int32_t CViewShapeSite::RoundToGridRatio(int32_t length, const ScaleRatio& ratio) const {
    // Both terms are divisors later, so zero must stop here.
    if (ratio.first <= 0 || ratio.second <= 0) return length;
    // Masking a negative number would cut away from zero, so the magnitude is rounded and the sign
    // put back: -0x9000 at 1:2 gives -0x8000. Widening first lets INT32_MIN have a magnitude.
    const int64_t magnitude = RoundToSteps(std::llabs(int64_t{length}), ratio.first, ratio.second);
    const int64_t rounded = length < 0 ? -magnitude : magnitude;
    // Rounding up can pass the range: 0x7FFFFFFF at 1:1 becomes 0x80000000 and is held at
    // 0x7FFFFFFF.
    return static_cast<int32_t>(std::clamp<int64_t>(rounded, INT32_MIN, INT32_MAX));
}

void CViewShapeSite::InvalidateShape(CVxShape* shape, bool wide) { m_edit.InvalidateShape(shape, wide); }

void CViewShapeSite::SelectShape(CVxShape* shape, bool clearFirst, bool redraw) {
    // The context's flag means keep the selection, the opposite of clearFirst.
    m_edit.SelectShape(shape, !clearFirst);
    if (redraw) m_window.RepaintNow();
}

void CViewShapeSite::DeselectShape(CVxShape* shape, bool redraw) {
    m_edit.DeselectShape(shape);
    if (redraw) m_window.RepaintNow();
}

const CLinkVertexList& CViewShapeSite::GetActiveLinkVertices() const { return m_edit.GetActiveLinkVertices(); }

void CViewShapeSite::SwapVertexLinks(const CVxShape* shape, int i, int j) {
    m_edit.GetDocument()->GetActiveLayer()->SwapVertexLinks(shape, i, j);
}

void CViewShapeSite::CommitReplacedShapes() { m_edit.GetDocument()->GetActiveLayer()->CommitReplacedShapes(); }

bool CViewShapeSite::FindLinkVertex(CVxShape* shape, int key, CVxShape*& linked) {
    return m_edit.FindLinkVertex(shape, key, linked);
}

bool CViewShapeSite::ActiveLayerContains(const CVxShape* shape) const {
    return m_edit.ActiveLayerContains(shape);
}
