#include "symbols/SymbolScrollView.h"

#include "resources/symbols_resource.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/VxShape.h"
#include "symbols/SymbolLibraryDoc.h"

#include <algorithm>
#include <climits>
#include <cstdint>

IMPLEMENT_DYNCREATE(CSymbolScrollView, CScrollView)

BEGIN_MESSAGE_MAP(CSymbolScrollView, CScrollView)
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

int CSymbolScrollView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    // A click here leaves the library window the frame's view, so that its Edit commands still
    // serve the library (the preview has none of its own).
    const int result = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    CFrameWnd* pFrame = GetParentFrame();
    auto* pLibrary = dynamic_cast<CView*>(GetParent());
    if (pFrame != nullptr && pLibrary != nullptr && pFrame->GetActiveView() != pLibrary) pFrame->SetActiveView(pLibrary);
    return result;
}

namespace {

// Where the shown extent's top-left corner is put, and the margin around it, in pixels.
constexpr int kPreviewMargin = 5;

}  // namespace

void CSymbolScrollView::SetShape(CVxShape* shape) {
    m_bDisplayOnly = true;
    m_shape = shape;
    CSize total(1, 1);
    if (shape != nullptr) {
        const CMapper mapper;
        LongRect extent;
        shape->CalcExtent(extent);
        shape->AdjustExtentForPen(extent);
        // Moved by whole drawing units rather than rounded pixels, so that the corner lands on
        // (5, 5) exactly and showing the symbol again does not move it.
        int32_t margin = 0;
        mapper.DeviceToDocLength(&margin, kPreviewMargin);
        const int64_t dx = int64_t{margin} - extent.left;
        const int64_t dy = int64_t{margin} - extent.top;
        // A symbol reaching to the end of the coordinates stays where it is: moved, it would wrap
        // round to the other end, and come back from its file to be moved again.
        const auto fits = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
        const bool movable = extent.left <= extent.right && extent.top <= extent.bottom && fits(dx) && fits(dy) &&
                             fits(extent.right + dx) && fits(extent.bottom + dy);
        const LongPoint offset =
            movable ? LongPoint(static_cast<int32_t>(dx), static_cast<int32_t>(dy)) : LongPoint(0, 0);
        if (offset.x != 0 || offset.y != 0) {
            shape->Offset(offset);
            extent = LongRect(extent.left + offset.x, extent.top + offset.y, extent.right + offset.x,
                              extent.bottom + offset.y);
        }
        RECT pixels{};
        mapper.DocToDeviceRect(&pixels, extent);
        total = CSize(pixels.right - pixels.left + 2 * kPreviewMargin, pixels.bottom - pixels.top + 2 * kPreviewMargin);
    }
    if (m_hWnd != nullptr) {
        SetScrollSizes(MM_TEXT, total);
        Invalidate();
    }
}

void CSymbolScrollView::SetDisplayOnly(bool displayOnly) {
    m_bDisplayOnly = displayOnly;
    if (m_hWnd != nullptr) Invalidate();
}

void CSymbolScrollView::CenterDatum() {
    if (m_shape != nullptr) m_shape->SetDatumIndex(CVxShape::kDatumCentroid);
}

void CSymbolScrollView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(1, 1));
}

void CSymbolScrollView::DrawDatumCross(CDC& dc, POINT at) {
    const int oldRop = dc.SetROP2(R2_NOT);
    dc.MoveTo(at.x - 4, at.y - 4);
    dc.LineTo(at.x + 5, at.y + 5);
    dc.MoveTo(at.x + 4, at.y - 4);
    dc.LineTo(at.x - 5, at.y + 5);
    dc.SetROP2(oldRop);
}

void CSymbolScrollView::OnDraw(CDC* pDC) {
    if (m_shape == nullptr) return;
    CRect client;
    GetClientRect(&client);
    // The client rectangle in the scrolled coordinates the drawing uses.
    client.OffsetRect(GetScrollPosition());
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&client);
    CMapper mapper;
    auto* library = dynamic_cast<CSymbolLibraryDoc*>(GetDocument());
    {
        CDrawingContext context(pDC, &mapper, library);
        m_shape->Draw(context);
        if (!m_bDisplayOnly) m_shape->DrawHandles(context);
    }
    if (!m_bDisplayOnly) {
        LongPoint datum;
        m_shape->GetDatum(datum);
        POINT at{};
        mapper.DocToDevicePoint(&at, datum);
        DrawDatumCross(*pDC, at);
    }
    pDC->RestoreDC(saved);
}

void CSymbolScrollView::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_shape == nullptr || m_bDisplayOnly) {
        CScrollView::OnLButtonDown(nFlags, point);
        return;
    }
    const CMapper mapper;
    const CPoint scroll = GetScrollPosition();
    point.x += scroll.x;
    point.y += scroll.y;
    RECT pixels{};
    mapper.DocToDeviceRect(&pixels, *m_shape->GetExtent());
    // The extent's own right and bottom pixels take clicks too.
    ++pixels.right;
    ++pixels.bottom;
    if (point.x < pixels.left || point.x >= pixels.right || point.y < pixels.top || point.y >= pixels.bottom) return;

    const LongRect& extent = *m_shape->GetExtent();
    LongPoint at;
    mapper.DeviceToDocPoint(&at, point);
    at.x = std::clamp(at.x, extent.left, extent.right);
    at.y = std::clamp(at.y, extent.top, extent.bottom);
    LongPoint near1;
    LongPoint near2;
    mapper.DeviceToDocPoint(&near1, CPoint(point.x - 2, point.y - 2));
    mapper.DeviceToDocPoint(&near2, CPoint(point.x + 3, point.y + 3));
    LongPoint vertex;
    const int index = m_shape->FindVertexInRect(vertex, LongRect(near1.x, near1.y, near2.x, near2.y), 0);
    if (index < 0) {
        m_shape->SetDatum(at);
        Invalidate();
    } else {
        CClientDC dc(this);
        dc.SetViewportOrg(-scroll.x, -scroll.y);
        LongPoint datum;
        POINT cross{};
        m_shape->GetDatum(datum);
        mapper.DocToDevicePoint(&cross, datum);
        DrawDatumCross(dc, cross);
        m_shape->SetDatumIndex(static_cast<int16_t>(index));
        m_shape->GetDatum(datum);
        mapper.DocToDevicePoint(&cross, datum);
        // Drawn five times over: it flashes and stays.
        for (int i = 0; i < 5; ++i) {
            DrawDatumCross(dc, cross);
            ::GdiFlush();
            ::Sleep(100);
        }
    }
    if (CView* owner = dynamic_cast<CView*>(GetParent())) {
        if (CDocument* library = owner->GetDocument()) library->SetModifiedFlag();
    }
}

BOOL CSymbolScrollView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (nHitTest == HTCLIENT && !m_bDisplayOnly) {
        ::SetCursor(::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_SYM_DATUM_CURSOR)));
        return TRUE;
    }
    return CScrollView::OnSetCursor(pWnd, nHitTest, message);
}
