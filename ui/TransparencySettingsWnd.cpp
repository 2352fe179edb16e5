/*
 * Converts between opacities 0-255 and percents 0-100, and writes the percent into the target
 * field when the registered update message arrives.
 */
#include "ui/TransparencySettingsWnd.h"

#include "ui/RegisteredMessages.h"

#include <cstdio>

BEGIN_MESSAGE_MAP(CTransparencySettingsWnd, CWnd)
    ON_REGISTERED_MESSAGE(UM_ATTRIBSETTINGS_UPDATE, &CTransparencySettingsWnd::OnSettingsUpdate)
END_MESSAGE_MAP()

int CTransparencySettingsWnd::OpacityToPercent(int opacity) { return (opacity * 200 + 255) / 510; }

int CTransparencySettingsWnd::PercentToOpacity(unsigned percent) {
    // Adding half the divisor before the integer division does the rounding: 1 percent gives (255
    // + 50) / 100 = 3.
    return static_cast<int>((percent * 255 + 50) / 100);
}

LRESULT CTransparencySettingsWnd::OnSettingsUpdate(WPARAM wParam, LPARAM) {
    if (m_pTarget == nullptr || m_pTarget->m_hWnd == nullptr) return 0;
    // What the user is typing is not overwritten.
    if (::GetFocus() == m_pTarget->m_hWnd) return 0;
    const int opacity = static_cast<int>(wParam);
    char text[16] = "";
    if (opacity >= 0) std::snprintf(text, sizeof(text), "%d", OpacityToPercent(opacity));
    CString current;
    m_pTarget->GetWindowText(current);
    // Setting equal text would still make an edit control send change notifications, so it is
    // skipped.
    if (current != text) m_pTarget->SetWindowText(text);
    return 0;
}
