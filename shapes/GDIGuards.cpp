/*
 * Puts device-context state back when a guard's scope ends. The value and object guards keep what
 * the setting or selecting call answered in m_previous and test it against that call's failure
 * value before restoring. The base destructor clears m_pDC only after the derived destructor has
 * run, so the derived code can still draw on it.
 */
#include "shapes/GDIGuards.h"

CGDI::~CGDI() { m_pDC = nullptr; }

CGDIStockObject::CGDIStockObject(CDC* pDC, int stockIndex) : CGDI(pDC) {
    HGDIOBJ stock = ::GetStockObject(stockIndex);
    if (stock != nullptr) m_previous = pDC->SelectObject(stock);
}

CGDIStockObject::~CGDIStockObject() {
    if (m_previous != nullptr) m_pDC->SelectObject(m_previous);
}

// A value of 0 is what a failed Set call answers; putting it back would do harm (mode 0 is no
// valid mode), so a failed set restores nothing.
CGDIBackMode::~CGDIBackMode() {
    if (m_previous != 0) m_pDC->SetBkMode(m_previous);
}

CGDIBackColor::~CGDIBackColor() {
    if (m_previous != CLR_INVALID) m_pDC->SetBkColor(m_previous);
}

CGDITextColor::~CGDITextColor() {
    if (m_previous != CLR_INVALID) m_pDC->SetTextColor(m_previous);
}

CGDITextAlign::~CGDITextAlign() {
    if (m_previous != GDI_ERROR) m_pDC->SetTextAlign(m_previous);
}

CGDIArcDirection::~CGDIArcDirection() {
    if (m_previous != 0) m_pDC->SetArcDirection(m_previous);
}

CGDIROP::~CGDIROP() {
    if (m_previous != 0) m_pDC->SetROP2(m_previous);
}

CGDIClipRegion::CGDIClipRegion(CDC* pDC, const CRgn* region, int mode) : CGDI(pDC) {
    if (region == nullptr || region->GetSafeHandle() == nullptr) return;
    if (!m_previous.CreateRectRgn(0, 0, 0, 0)) return;
    m_hadClip = ::GetClipRgn(pDC->m_hDC, m_previous) == 1;
    // The caller's region is copied and only the copy is moved. With a viewport origin of (10,
    // 20), a region starting at (0, 0) clips from (10, 20).
    CRgn device;
    if (!device.CreateRectRgn(0, 0, 0, 0) || device.CopyRgn(region) == ERROR) return;
    POINT origin{};
    ::GetViewportOrgEx(pDC->m_hDC, &origin);
    device.OffsetRgn(origin.x, origin.y);
    ::ExtSelectClipRgn(pDC->m_hDC, device, mode);
    m_active = true;
}

CGDIClipRegion::~CGDIClipRegion() {
    // An early return in the constructor leaves m_active false and the clip untouched. Selecting a
    // null region removes clipping, the state to return to when there was none.
    if (m_active) ::SelectClipRgn(m_pDC->m_hDC, m_hadClip ? static_cast<HRGN>(m_previous) : nullptr);
}
