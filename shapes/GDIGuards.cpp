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
