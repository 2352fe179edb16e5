/*
 * Draws a small icon into which a supplied bitmap, the swatch, shows through a mask. An update
 * message stores the swatch and a mode and invalidates the window; painting then uses the mode to
 * choose a mask and combines base icon, mask and swatch off screen. The icons are loaded with
 * system colours mapped in, so they are reloaded when those colours change, while the masks are
 * loaded once.
 */
#include "ui/AttribSettingsWnd.h"

#include "ui/RegisteredMessages.h"

namespace {
// ID 0 stands for "no bitmap" and gives null, as does a failed load; attaching null leaves the
// CBitmap empty, which Paint checks for.
HBITMAP LoadBitmapResource(UINT nId, UINT flags) {
    if (nId == 0) return nullptr;
    return static_cast<HBITMAP>(
        ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nId), IMAGE_BITMAP, 0, 0, flags));
}
}  // namespace

BEGIN_MESSAGE_MAP(CAttribSettingsWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_SYSCOLORCHANGE()
    ON_REGISTERED_MESSAGE(UM_ATTRIBSETTINGS_UPDATE, &CAttribSettingsWnd::OnAttribSettingsUpdate)
END_MESSAGE_MAP()

CAttribSettingsWnd::CAttribSettingsWnd(UINT nPlainId, UINT nBaseId, UINT nMask1Id, UINT nMask2Id)
    : m_nBaseId(nBaseId), m_nPlainId(nPlainId) {
    LoadIcons();
    // Loaded without colour mapping, because mask pixels are operands of bitwise operations and
    // must keep their exact values.
    m_mask1.Attach(LoadBitmapResource(nMask1Id, 0));
    m_mask2.Attach(LoadBitmapResource(nMask2Id, 0));
}

// Old bitmaps are deleted first since Attach needs an empty object; on the first call there is
// nothing to delete. The plain icon sets the drawing size, which stays as it was if that icon
// fails to load.
void CAttribSettingsWnd::LoadIcons() {
    m_base.DeleteObject();
    m_plain.DeleteObject();
    m_base.Attach(LoadBitmapResource(m_nBaseId, LR_LOADMAP3DCOLORS));
    m_plain.Attach(LoadBitmapResource(m_nPlainId, LR_LOADMAP3DCOLORS));
    BITMAP info{};
    if (m_plain.m_hObject != nullptr && m_plain.GetBitmap(&info) != 0) {
        m_width = info.bmWidth;
        m_height = info.bmHeight;
    }
}

// Takes ownership of the bitmap in lParam and deletes the one held before, so the sender must
// neither delete it nor send the same handle twice. A zero lParam leaves no swatch.
LRESULT CAttribSettingsWnd::OnAttribSettingsUpdate(WPARAM wParam, LPARAM lParam) {
    m_swatch.DeleteObject();
    m_swatch.Attach(reinterpret_cast<HBITMAP>(lParam));
    m_mode = static_cast<int>(wParam);
    if (m_hWnd != nullptr) Invalidate(TRUE);
    return 1;
}

void CAttribSettingsWnd::Paint(CDC* pDC) {
    // Everything is drawn off screen and copied once, so the icon never flickers.
    CDC buffer;
    CBitmap image;
    if (m_width <= 0 || m_height <= 0 || !buffer.CreateCompatibleDC(pDC) ||
        !image.CreateCompatibleBitmap(pDC, m_width, m_height)) {
        return;
    }
    CBitmap* pOldImage = buffer.SelectObject(&image);
    buffer.FillSolidRect(0, 0, m_width, m_height, ::GetSysColor(COLOR_BTNFACE));
    // Modes other than 1 and 2 select no mask and so lead to the plain icon.
    CBitmap* pMask = m_mode == 1 ? &m_mask1 : m_mode == 2 ? &m_mask2 : nullptr;
    CDC source;
    source.CreateCompatibleDC(pDC);
    if (pMask == nullptr || pMask->m_hObject == nullptr || m_swatch.m_hObject == nullptr ||
        m_base.m_hObject == nullptr) {
        // Mode 0, or nothing to let through: the plain icon.
        if (m_plain.m_hObject != nullptr) {
            CBitmap* pOld = source.SelectObject(&m_plain);
            buffer.BitBlt(0, 0, m_width, m_height, &source, 0, 0, SRCCOPY);
            source.SelectObject(pOld);
        }
    } else {
        // buffer = (base AND mask) OR (swatch AND NOT mask)
        CDC mask;
        CDC scratch;
        CBitmap scratchImage;
        mask.CreateCompatibleDC(pDC);
        scratch.CreateCompatibleDC(pDC);
        scratchImage.CreateCompatibleBitmap(pDC, m_width, m_height);
        CBitmap* pOldScratch = scratch.SelectObject(&scratchImage);
        CBitmap* pOldMask = mask.SelectObject(pMask);
        CBitmap* pOldSource = source.SelectObject(&m_base);
        // White mask pixels keep the base and black ones turn it to 0, leaving black holes where
        // the swatch will go. The copy into buffer also overwrites the button-face fill, which
        // would otherwise mix into the OR below.
        scratch.BitBlt(0, 0, m_width, m_height, &source, 0, 0, SRCCOPY);
        scratch.BitBlt(0, 0, m_width, m_height, &mask, 0, 0, SRCAND);
        buffer.BitBlt(0, 0, m_width, m_height, &scratch, 0, 0, SRCCOPY);
        source.SelectObject(&m_swatch);
        scratch.BitBlt(0, 0, m_width, m_height, &source, 0, 0, SRCCOPY);
        // Inverting the mask in place selects the opposite pixels for the swatch. The second
        // inversion restores the bitmap, which is a member and is used again by the next paint.
        mask.BitBlt(0, 0, m_width, m_height, nullptr, 0, 0, DSTINVERT);
        scratch.BitBlt(0, 0, m_width, m_height, &mask, 0, 0, SRCAND);
        mask.BitBlt(0, 0, m_width, m_height, nullptr, 0, 0, DSTINVERT);
        // Under a black-and-white mask, one of the two operands is 0 at each pixel, so OR joins
        // the halves without blending them.
        buffer.BitBlt(0, 0, m_width, m_height, &scratch, 0, 0, SRCPAINT);
        // The member bitmaps must leave their DCs, since GDI cannot delete a bitmap that is still
        // selected and the next update deletes the swatch.
        source.SelectObject(pOldSource);
        mask.SelectObject(pOldMask);
        scratch.SelectObject(pOldScratch);
    }
    pDC->BitBlt(0, 0, m_width, m_height, &buffer, 0, 0, SRCCOPY);
    buffer.SelectObject(pOldImage);
}

void CAttribSettingsWnd::OnPaint() {
    CPaintDC dc(this);
    Paint(&dc);
}

void CAttribSettingsWnd::OnSysColorChange() {
    CWnd::OnSysColorChange();
    // The mapped colours were fixed when the icons were loaded, so a repaint alone would keep the
    // old ones.
    LoadIcons();
    if (m_hWnd != nullptr) Invalidate(TRUE);
}
