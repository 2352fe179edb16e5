#include "ui/ShowSizePalette.h"

#include "resources/resource.h"

namespace {
// The palettes' bar style: no side of its own (the bar only floats).
constexpr UINT kBarStyle = 3;
}  // namespace

BOOL CShowSizePalette::Create(CFrameWnd* pFrame) {
    if (!CDialogBar::Create(pFrame, IDD_SHOWSIZE_PALETTE, kBarStyle, IDW_SHOWSIZE_PALETTE)) {
        return FALSE;
    }
    if (!m_field4.SubclassDlgItem(IDC_MEASURE_FIELD_4, this) || !m_field3.SubclassDlgItem(IDC_MEASURE_FIELD_3, this) ||
        !m_field2.SubclassDlgItem(IDC_MEASURE_FIELD_2, this) || !m_field1.SubclassDlgItem(IDC_MEASURE_FIELD_1, this)) {
        return FALSE;
    }
    ShowWindow(SW_HIDE);
    SetBorders(1, 1, 1, 1);
    EnableDocking(0);
    return TRUE;
}
