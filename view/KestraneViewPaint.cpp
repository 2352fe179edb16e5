// Painting: the white page and the workspace around it, the rulers, the backdrop's grid and page
// breaks, then the layers' shapes and the selection handles, all in device pixels into the view's
// paint buffer, which then goes on the window in one copy (straight into the paint context when no
// buffer can be had).
#include "view/KestraneView.h"
#include "view/CursorDecorations.h"
#include "view/ToolPrompts.h"
#include "view/ShapeEditCommands.h"
#include "view/tools/ShapeEditContexts.h"
#include "view/TextEditingSession.h"
#include "view/DrawingBackdrop.h"
#include "view/Rulers.h"

#include "document/Layer.h"
#include "shapes/DrawingContext.h"
#include "shapes/VxShape.h"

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

    if (drawing->GetDisplaySettings().m_showRulers) m_rulers->Draw(pDC, hadClip ? saved : nullptr);
    CSize size;
    GetClientSize(size);
    const int o = drawing->GetDisplaySettings().m_showRulers ? kRulerBand : 0;
    pDC->IntersectClipRect(o, o, o + size.cx + 1, o + size.cy + 1);
    CPoint scroll;
    GetScrollOffset(scroll);
    const CPoint oldOrigin = pDC->SetViewportOrg(-scroll.x, -scroll.y);
    if (!drawing->GetDisplaySettings().m_hideGridLines) m_backdrop->DrawGrid(pDC, scroll.x, scroll.y);
    if (!drawing->GetDisplaySettings().m_hidePageBreaks) m_backdrop->DrawPageBreaks(pDC, scroll.x, scroll.y);
    restoreClip();
    DrawShapes(pDC);
    DrawSelectionHandles(pDC);
    m_textEditing->Draw(pDC);
    if (oldPalette != nullptr) ::SelectPalette(pDC->m_hDC, oldPalette, FALSE);
    restoreClip();
    pDC->SetViewportOrg(oldOrigin.x, oldOrigin.y);
    ::DeleteObject(saved);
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
        if (layer->Draw(dc, i == drawing->GetActiveLayerIndex(), drawing->GetDisplaySettings().m_hideText != 0,
                        m_textEditing->GetText()))
            break;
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
