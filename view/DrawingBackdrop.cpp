// The grid's lines are dotted rows and columns copied from bitmaps, with the dots lined up on the
// zero point; the page breaks are dotted lines at every page edge.
#include "view/DrawingBackdrop.h"

#include "document/Zoom.h"
#include "document/KestraneDoc.h"
#include "view/ScrollingWindow.h"
#include "view/EditingContext.h"

namespace {

// A dot step of 9 pixels reads badly on screen; it is always drawn as 6.
int DrawnStep(int step) { return step == 9 ? 6 : step; }

bool HasGridSubdivisions(int32_t resolution) { return resolution == 72 || resolution == 86 || resolution == 28; }

// White (bits set) with a black dot every step pixels along the long side, up to and including
// the first position past the end.
void FillDotted(CDC& memory, CBitmap& bitmap, int width, int height, int step) {
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.PatBlt(0, 0, width, height, WHITENESS);
    const int length = width > height ? width : height;
    if (step > 0) {
        for (int p = 0;; p += step) {
            if (width > height)
                memory.SetPixel(p, 0, RGB(0, 0, 0));
            else
                memory.SetPixel(0, p, RGB(0, 0, 0));
            if (p >= length) break;
        }
    }
    memory.SelectObject(old);
}

// One of the one-bit bitmaps selected into a memory context for as long as its lines are
// copied: white bits take the destination's background colour, black bits its text colour.
class BitmapSource {
public:
    BitmapSource(CDC* pDC, CBitmap& bitmap) {
        if (bitmap.m_hObject != nullptr && m_memory.CreateCompatibleDC(pDC)) m_old = m_memory.SelectObject(&bitmap);
    }
    ~BitmapSource() {
        if (m_old != nullptr) m_memory.SelectObject(m_old);
    }
    BitmapSource(const BitmapSource&) = delete;
    BitmapSource& operator=(const BitmapSource&) = delete;

    void CopyTo(CDC* pDC, int x, int y, int w, int h, int sx, int sy) {
        if (m_old != nullptr) pDC->BitBlt(x, y, w, h, &m_memory, sx, sy, SRCCOPY);
    }

private:
    CDC m_memory;
    CBitmap* m_old = nullptr;
};

}  // namespace

void CDrawingBackdrop::Build() {
    BuildGrid();
    BuildPageBreaks();
}

void CDrawingBackdrop::GetGridSteps(int& u, int& s, int& t) const {
    const CKestraneDoc* drawing = m_edit.GetDocument();
    u = s = t = 0;
    if (drawing == nullptr) return;
    const int32_t res = drawing->GetUnitsSettings().m_resolution;
    u = drawing->ApplyZoom(res);
    if (res == 28) u *= 2;  // the metric grid is two centimetres
    s = u;
    if (HasGridSubdivisions(res)) {
        while (s > 8 && s % 2 == 0) s /= 2;
    }
    if (res == 86 && s == 9) s = 6;
    t = u;
    if (HasGridSubdivisions(res)) {
        if (u >= 8 * s)
            t = u / 4;
        else if (u >= 4 * s)
            t = u / 2;
    }
}

void CDrawingBackdrop::BuildGrid() {
    const int drawingWidth = m_scrolling.GetDrawingSize().cx;
    const int drawingHeight = m_scrolling.GetDrawingSize().cy;
    m_gridRow.DeleteObject();
    m_gridColumn.DeleteObject();
    m_gridSubRow.DeleteObject();
    int u, s, t;
    GetGridSteps(u, s, t);
    if (u <= 0) return;  // a grid finer than a pixel is not drawn
    const int rowWidth = drawingWidth + 2 * u + 1;
    const int columnHeight = drawingHeight + 2 * u + 1;
    if (!m_gridRow.CreateBitmap(rowWidth, 1, 1, 1, nullptr) || !m_gridSubRow.CreateBitmap(rowWidth, 1, 1, 1, nullptr) ||
        !m_gridColumn.CreateBitmap(1, columnHeight, 1, 1, nullptr)) {
        m_gridRow.DeleteObject();
        m_gridColumn.DeleteObject();
        m_gridSubRow.DeleteObject();
        return;
    }
    CDC memory;
    if (!memory.CreateCompatibleDC(nullptr)) return;
    FillDotted(memory, m_gridRow, rowWidth, 1, DrawnStep(s));
    FillDotted(memory, m_gridColumn, 1, columnHeight, DrawnStep(s));
    FillDotted(memory, m_gridSubRow, rowWidth, 1, DrawnStep(t));
}

void CDrawingBackdrop::BuildPageBreaks() {
    const int drawingWidth = m_scrolling.GetDrawingSize().cx;
    const int drawingHeight = m_scrolling.GetDrawingSize().cy;
    m_pageBreakRow.DeleteObject();
    m_pageBreakColumn.DeleteObject();
    if (!m_pageBreakRow.CreateBitmap(drawingWidth + 1, 1, 1, 1, nullptr) ||
        !m_pageBreakColumn.CreateBitmap(1, drawingHeight + 1, 1, 1, nullptr)) {
        m_pageBreakRow.DeleteObject();
        m_pageBreakColumn.DeleteObject();
        return;
    }
    CDC memory;
    if (!memory.CreateCompatibleDC(nullptr)) return;
    FillDotted(memory, m_pageBreakRow, drawingWidth + 1, 1, 2);
    FillDotted(memory, m_pageBreakColumn, 1, drawingHeight + 1, 2);
}

void CDrawingBackdrop::DrawGrid(CDC* pDC, int h, int v) {
    const int drawingWidth = m_scrolling.GetDrawingSize().cx;
    const int drawingHeight = m_scrolling.GetDrawingSize().cy;
    const CKestraneDoc* drawing = m_edit.GetDocument();
    int u, s, t;
    GetGridSteps(u, s, t);
    if (drawing == nullptr || u <= 0) return;
    const int o = drawing->GetDisplaySettings().m_showRulers ? CKestraneDoc::kRulerBand : 0;
    const int zx = drawing->DocToView(drawing->GetDisplaySettings().m_zeroPoint.x);
    const int zy = drawing->DocToView(drawing->GetDisplaySettings().m_zeroPoint.y);
    // Source offsets line the dots up with the zero point.
    const int sx = u - (zx % u);
    const int sy = u - (zy % u);

    int x = zx != 0 ? (zx % u) - u : 0;
    while (x + u < h) x += u;
    BitmapSource column(pDC, m_gridColumn);
    for (; x <= drawingWidth; x += u) column.CopyTo(pDC, x + o, o, 1, drawingHeight + 1, 0, sy);
    int y = zy != 0 ? (zy % u) - u : 0;
    while (y + u < v) y += u;
    BitmapSource row(pDC, m_gridRow);
    for (; y <= drawingHeight; y += u) row.CopyTo(pDC, o, y + o, drawingWidth + 1, 1, sx, 0);

    const int32_t res = drawing->GetUnitsSettings().m_resolution;
    if (res == 86) return;
    if (drawing->GetZoomState().m_zoomShift < -1 &&
        (drawing->GetZoomState().m_zoomFactor == 0.0 || drawing->GetZoomState().m_zoomFactor <= 0.25))
        return;
    // The lines between two grid lines lie t apart.
    if (t <= 0) return;
    const int d = u / t;
    if (d <= 1) return;  // no line lies between two grid lines
    const int p = u / d;
    int i = 0;
    BitmapSource subRow(pDC, m_gridSubRow);
    y = zy != 0 ? (zy % u) - u : 0;
    while (y + p < v) {
        y += p;
        ++i;
    }
    for (; y <= drawingHeight; y += p, ++i) {
        if (i % d != 0) subRow.CopyTo(pDC, o, y + o, drawingWidth + 1, 1, sx, 0);
    }
}

void CDrawingBackdrop::DrawPageBreaks(CDC* pDC, int h, int v) {
    const int drawingWidth = m_scrolling.GetDrawingSize().cx;
    const int drawingHeight = m_scrolling.GetDrawingSize().cy;
    const CKestraneDoc* drawing = m_edit.GetDocument();
    if (drawing == nullptr) return;
    CSize size;
    m_scrolling.GetClientSize(size);
    const int rightLimit = h + size.cx;
    const int bottomLimit = v + size.cy;
    const int o = drawing->GetDisplaySettings().m_showRulers ? CKestraneDoc::kRulerBand : 0;
    const CSize page = GetPageSizePixels(drawing->GetZoomState(), drawing->GetPageSetup());
    BitmapSource column(pDC, m_pageBreakColumn);
    BitmapSource row(pDC, m_pageBreakRow);
    for (int k = 0; k <= drawing->GetPageSetup().m_pageCount.cx; ++k) {
        const int x = k * page.cx;
        if (h <= x && x <= rightLimit && x <= drawingWidth)
            column.CopyTo(pDC, x + o, o, 1, drawingHeight + 1, 0, 0);
    }
    for (int k = 0; k <= drawing->GetPageSetup().m_pageCount.cy; ++k) {
        const int y = k * page.cy;
        if (v <= y && y <= bottomLimit && y <= drawingHeight)
            row.CopyTo(pDC, o, y + o, drawingWidth + 1, 1, 0, 0);
    }
}
