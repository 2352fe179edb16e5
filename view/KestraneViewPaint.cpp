// Painting: the white page and the workspace around it, the dotted grid and page breaks copied
// from one-pixel-wide monochrome bitmaps built when the size or zoom changes, then the layers'
// shapes and the selection handles, all in device pixels into the view's paint buffer, which then
// goes on the window in one copy (straight into the paint context when no buffer can be had).
#include "view/KestraneView.h"
#include "view/CursorDecorations.h"
#include "view/ToolPrompts.h"
#include "view/ShapeEditCommands.h"
#include "view/tools/ShapeEditContexts.h"
#include "view/TextEditingSession.h"

#include "document/Layer.h"
#include "shapes/DrawingContext.h"
#include "shapes/VxShape.h"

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

void CKestraneView::OnPaint() {
    CPaintDC dc(this);
    // The XOR marks are taken off the window before painting and drawn again on it over the
    // new picture.
    const CCursorDecorations::Hidden hidden(*m_decorations);
    PaintClient(dc);
}

void CKestraneView::PaintClient(CDC& dc) {
    CRect client;
    GetClientRect(&client);
    CDC* buffered = m_paintBuffer.Begin(dc, client.Size());
    CDC* canvas = buffered != nullptr ? buffered : &dc;
    EraseDrawingBackground(canvas);
    OnPrepareDC(canvas, nullptr);
    OnDraw(canvas);
    EraseSwatchPlace(canvas);
    m_paintBuffer.End();
}

void CKestraneView::GetSwatchPlace(CRect& out) const {
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr) GetClientRect(&client);
    const int w = ::GetSystemMetrics(SM_CXVSCROLL);
    out = CRect(0, client.bottom - ::GetSystemMetrics(SM_CYHSCROLL), 3 * w, client.bottom);
}

void CKestraneView::EraseSwatchPlace(CDC* pDC) {
    // The place of the fill and line-style swatches at the left of the bottom strip. The
    // drawing's last row reaches into the strip, so it is painted as an empty part of the strip
    // after the drawing (the swatches, child windows, are clipped out).
    CRect place;
    GetSwatchPlace(place);
    CBrush face(::GetSysColor(COLOR_BTNFACE));
    pDC->FillRect(&place, &face);
}

void CKestraneView::EraseDrawingBackground(CDC* pDC) {
    CRect clip;
    pDC->GetClipBox(&clip);
    CRect area;
    GetDrawingArea(area);
    CRect white;
    if (white.IntersectRect(&clip, &area)) {
        const COLORREF old = pDC->SetBkColor(RGB(255, 255, 255));
        pDC->ExtTextOut(0, 0, ETO_OPAQUE, &white, nullptr, 0, nullptr);
        pDC->SetBkColor(old);
    }
    CRect field;
    GetClientField(field);
    CBrush workspace(::GetSysColor(COLOR_APPWORKSPACE));
    if (area.right < field.right) {
        CRect right(area.right + 1, field.top, field.right, field.bottom);
        CRect part;
        if (part.IntersectRect(&right, &clip)) pDC->FillRect(&part, &workspace);
    }
    if (area.bottom < field.bottom) {
        const int rightEdge = area.right < field.right ? area.right + 1 : field.right;
        CRect below(area.left, area.bottom, rightEdge, field.bottom);
        CRect part;
        if (part.IntersectRect(&below, &clip)) pDC->FillRect(&part, &workspace);
    }
}

void CKestraneView::OnDraw(CDC* pDC) {
    CKestraneDoc* drawing = GetDocument();
    if (!m_initialised || drawing == nullptr) return;
    CRect clip;
    pDC->GetClipBox(&clip);
    if (clip.IsRectEmpty()) return;
    // The clip region in force before painting, put back after the grid and at the end; no
    // region at all is put back as none.
    HRGN saved = ::CreateRectRgn(0, 0, 0, 0);
    const bool hadClip = ::GetClipRgn(pDC->m_hDC, saved) == 1;
    auto restoreClip = [&] { ::SelectClipRgn(pDC->m_hDC, hadClip ? saved : nullptr); };
    HPALETTE palette = GetDocumentPalette();
    HPALETTE oldPalette = palette != nullptr ? ::SelectPalette(pDC->m_hDC, palette, FALSE) : nullptr;
    if (palette != nullptr) ::RealizePalette(pDC->m_hDC);

    if (drawing->m_showRulers) DrawRulers(pDC, hadClip ? saved : nullptr);
    CSize size;
    GetClientSize(size);
    const int o = drawing->m_showRulers ? kRulerBand : 0;
    pDC->IntersectClipRect(o, o, o + size.cx + 1, o + size.cy + 1);
    CPoint scroll;
    GetScrollOffset(scroll);
    const CPoint oldOrigin = pDC->SetViewportOrg(-scroll.x, -scroll.y);
    if (!drawing->m_hideGridLines) DrawGrid(pDC, scroll.x, scroll.y);
    if (!drawing->m_hidePageBreaks) DrawPageBreaks(pDC, scroll.x, scroll.y);
    restoreClip();
    DrawShapes(pDC);
    DrawSelectionHandles(pDC);
    m_textEditing->Draw(pDC);
    if (oldPalette != nullptr) ::SelectPalette(pDC->m_hDC, oldPalette, FALSE);
    restoreClip();
    pDC->SetViewportOrg(oldOrigin.x, oldOrigin.y);
    ::DeleteObject(saved);
}

void CKestraneView::GetGridSteps(int& u, int& s, int& t) const {
    const CKestraneDoc* drawing = GetDocument();
    u = s = t = 0;
    if (drawing == nullptr) return;
    const int32_t res = drawing->m_resolution;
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

void CKestraneView::BuildGridBitmaps() {
    m_gridRow.DeleteObject();
    m_gridColumn.DeleteObject();
    m_gridSubRow.DeleteObject();
    int u, s, t;
    GetGridSteps(u, s, t);
    if (u <= 0) return;  // a grid finer than a pixel is not drawn
    const int rowWidth = m_drawingWidth + 2 * u + 1;
    const int columnHeight = m_drawingHeight + 2 * u + 1;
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

void CKestraneView::BuildPageBreakBitmaps() {
    m_pageBreakRow.DeleteObject();
    m_pageBreakColumn.DeleteObject();
    if (!m_pageBreakRow.CreateBitmap(m_drawingWidth + 1, 1, 1, 1, nullptr) ||
        !m_pageBreakColumn.CreateBitmap(1, m_drawingHeight + 1, 1, 1, nullptr)) {
        m_pageBreakRow.DeleteObject();
        m_pageBreakColumn.DeleteObject();
        return;
    }
    CDC memory;
    if (!memory.CreateCompatibleDC(nullptr)) return;
    FillDotted(memory, m_pageBreakRow, m_drawingWidth + 1, 1, 2);
    FillDotted(memory, m_pageBreakColumn, 1, m_drawingHeight + 1, 2);
}

void CKestraneView::DrawGrid(CDC* pDC, int h, int v) {
    const CKestraneDoc* drawing = GetDocument();
    int u, s, t;
    GetGridSteps(u, s, t);
    if (drawing == nullptr || u <= 0) return;
    const int o = drawing->m_showRulers ? kRulerBand : 0;
    const int zx = drawing->DocToView(drawing->m_zeroPoint.x);
    const int zy = drawing->DocToView(drawing->m_zeroPoint.y);
    // Source offsets line the dots up with the zero point.
    const int sx = u - (zx % u);
    const int sy = u - (zy % u);

    int x = zx != 0 ? (zx % u) - u : 0;
    while (x + u < h) x += u;
    BitmapSource column(pDC, m_gridColumn);
    for (; x <= m_drawingWidth; x += u) column.CopyTo(pDC, x + o, o, 1, m_drawingHeight + 1, 0, sy);
    int y = zy != 0 ? (zy % u) - u : 0;
    while (y + u < v) y += u;
    BitmapSource row(pDC, m_gridRow);
    for (; y <= m_drawingHeight; y += u) row.CopyTo(pDC, o, y + o, m_drawingWidth + 1, 1, sx, 0);

    const int32_t res = drawing->m_resolution;
    if (res == 86) return;
    if (drawing->m_zoomShift < -1 && (drawing->m_zoomFactor == 0.0 || drawing->m_zoomFactor <= 0.25)) return;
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
    for (; y <= m_drawingHeight; y += p, ++i) {
        if (i % d != 0) subRow.CopyTo(pDC, o, y + o, m_drawingWidth + 1, 1, sx, 0);
    }
}

void CKestraneView::DrawPageBreaks(CDC* pDC, int h, int v) {
    const CKestraneDoc* drawing = GetDocument();
    if (drawing == nullptr) return;
    CSize size;
    GetClientSize(size);
    const int rightLimit = h + size.cx;
    const int bottomLimit = v + size.cy;
    const int o = drawing->m_showRulers ? kRulerBand : 0;
    const CSize page = drawing->GetPageSizePixels();
    BitmapSource column(pDC, m_pageBreakColumn);
    BitmapSource row(pDC, m_pageBreakRow);
    for (int k = 0; k <= drawing->m_pageCount.cx; ++k) {
        const int x = k * page.cx;
        if (h <= x && x <= rightLimit && x <= m_drawingWidth)
            column.CopyTo(pDC, x + o, o, 1, m_drawingHeight + 1, 0, 0);
    }
    for (int k = 0; k <= drawing->m_pageCount.cy; ++k) {
        const int y = k * page.cy;
        if (v <= y && y <= bottomLimit && y <= m_drawingHeight)
            row.CopyTo(pDC, o, y + o, m_drawingWidth + 1, 1, 0, 0);
    }
}

void CKestraneView::DrawShapes(CDC* pDC) {
    CKestraneDoc* drawing = GetDocument();
    if (drawing == nullptr) return;
    CRect area;
    GetDrawingArea(area);
    // The context draws in drawing pixels (the viewport is moved by the scroll offset); the
    // drawing area is in client pixels.
    CPoint scroll;
    GetScrollOffset(scroll);
    area.OffsetRect(scroll.x, scroll.y);
    pDC->IntersectClipRect(&area);
    CDrawingContext dc(pDC, &m_mapper, GetDocument());
    // Layers from the back, so that a higher layer lies over a lower one; a greyed layer is drawn
    // in its own colours while it is the active one. A layer broken off by the user ends it all.
    for (int i = 0; i < drawing->GetLayerCount(); ++i) {
        const CLayer* layer = drawing->GetLayer(i);
        if (layer == nullptr) continue;
        if (layer->Draw(dc, i == drawing->m_activeLayer, drawing->m_hideText != 0, m_textEditing->GetText())) break;
    }
    if (m_prompts->GetPickMode() == kPickModeFillet && m_shapeEdits->HasEditContexts()) {
        m_shapeEdits->GetEditContexts().fillet.DrawCandidates(dc);
    }
    if (m_currentTool == ID_TOOL_DATUM && !m_selection.IsEmpty()) {
        LongPoint datum;
        m_selection.GetHead()->GetDatum(datum);
        POINT p;
        m_mapper.DocToDevicePoint(&p, datum);
        const int oldRop = pDC->SetROP2(R2_NOT);
        pDC->MoveTo(p.x - 4, p.y - 4);
        pDC->LineTo(p.x + 5, p.y + 5);
        pDC->MoveTo(p.x + 4, p.y - 4);
        pDC->LineTo(p.x - 5, p.y + 5);
        pDC->SetROP2(oldRop);
    }
}

void CKestraneView::DrawSelectionHandles(CDC* pDC) {
    CDrawingContext dc(pDC, &m_mapper, GetDocument());
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) m_selection.GetNext(pos)->DrawHandles(dc);
}

HPALETTE CKestraneView::GetDocumentPalette() const {
    const auto* document = GetDocument();
    return document != nullptr ? document->GetPaletteHandle() : nullptr;
}

void CKestraneView::RenderFillSwatch(const FillModel& fill, CBitmap& bitmap, int cx, int cy) {
    bitmap.DeleteObject();
    CClientDC screen(nullptr);
    if (!bitmap.CreateCompatibleBitmap(&screen, cx, cy)) return;
    CDC memory;
    if (!memory.CreateCompatibleDC(&screen)) return;
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    HPALETTE palette = GetDocumentPalette();
    HPALETTE oldPalette = nullptr;
    if (palette != nullptr) {
        oldPalette = ::SelectPalette(memory.m_hDC, palette, FALSE);
        ::RealizePalette(memory.m_hDC);
    }
    CRect all(0, 0, cx, cy);
    memory.PatBlt(0, 0, cx, cy, WHITENESS);
    switch (fill.kind) {
    case kKindColor: {
        CBrush brush(static_cast<COLORREF>(fill.value));
        memory.FillRect(&all, &brush);
        break;
    }
    case kKindPacked:
        if (const CKestraneDoc* document = GetDocument(); document != nullptr) {
            // A fill naming an item the document lacks leaves the swatch white.
            try {
                document->FillPackedItemRect(static_cast<int>(fill.value), &memory, all, fill.opacity);
            } catch (CException* e) {
                e->Delete();
            }
        }
        break;
    case kKindBitmap:
        if (HBITMAP pattern = fill.GetBitmap(); pattern != nullptr) {
            CBrush brush;
            if (brush.Attach(::CreatePatternBrush(pattern))) {
                // A one-bit pattern paints its set bits in the background colour.
                const COLORREF oldBack = memory.SetBkColor(RGB(255, 255, 255));
                memory.FillRect(&all, &brush);
                memory.SetBkColor(oldBack);
            }
        }
        break;
    default:
        break;
    }
    if (oldPalette != nullptr) ::SelectPalette(memory.m_hDC, oldPalette, FALSE);
    memory.SelectObject(oldBitmap);
}

BOOL CKestraneView::OnQueryNewPalette() {
    if (HPALETTE palette = GetDocumentPalette(); palette != nullptr) {
        CClientDC dc(this);
        HPALETTE old = ::SelectPalette(dc.m_hDC, palette, FALSE);
        const UINT changed = ::RealizePalette(dc.m_hDC);
        ::SelectPalette(dc.m_hDC, old, FALSE);
        if (changed != 0 && changed != GDI_ERROR) Invalidate(TRUE);
    }
    return static_cast<BOOL>(Default());
}
