// CTransparencySettingsWnd: keeps an opacity field of the attribute palette in step with the
// selection. The drawing view sends it "UM_ATTRIBSETTINGS_UPDATE" with an opacity 0-255 (negative:
// none); the field shows it in percent, and is left alone while the user types in it.
//
// The target field is not owned and must outlive this window.
#pragma once

#include <afxwin.h>

class CTransparencySettingsWnd : public CWnd {
public:
    explicit CTransparencySettingsWnd(CWnd* pTarget) : m_pTarget(pTarget) {}

    // The percent an opacity 0-255 shows as, rounded half up.
    static int OpacityToPercent(int opacity);
    // The opacity 0-255 a percent 0-100 stands for, rounded half up.
    static int PercentToOpacity(unsigned percent);

protected:
    afx_msg LRESULT OnSettingsUpdate(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_pTarget;
};
