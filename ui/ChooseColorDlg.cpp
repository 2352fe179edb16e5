/*
 * Runs the common colour dialog with a hook that paints one owner-drawn swatch. The constructor
 * puts the object's address in lCustData, WM_INITDIALOG stores it as a window property,
 * WM_DRAWITEM fetches it to paint, and WM_DESTROY removes it.
 */
#include "ui/ChooseColorDlg.h"

namespace {

constexpr char kObjectProperty[] = "KestraneChooseColorDlg";

}  // namespace

CChooseColorDlg::CChooseColorDlg(COLORREF initial, CWnd* pParentWnd)
    : CColorDialog(initial, CC_FULLOPEN | CC_ENABLETEMPLATE, pParentWnd), m_initial(initial) {
    m_cc.hInstance = reinterpret_cast<HWND>(AfxGetResourceHandle());
    m_cc.lpTemplateName = MAKEINTRESOURCEA(IDD_CHOOSECOLOR);
    // The hook draws the swatch; the system's dialog owns every other message.
    m_cc.Flags |= CC_ENABLEHOOK;
    m_cc.lpfnHook = &CChooseColorDlg::ColorHookProc;
    m_cc.lCustData = reinterpret_cast<LPARAM>(this);
}

bool CChooseColorDlg::DrawItem(const DRAWITEMSTRUCT& item) const {
    if (item.CtlID != IDC_COLOR_ORIGINAL) return false;
    // Opaque text output with no characters fills the rectangle in the background colour, so no
    // brush has to be made or freed.
    const COLORREF old = ::SetBkColor(item.hDC, m_initial);
    ::ExtTextOutA(item.hDC, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &item.rcItem, "", 0, nullptr);
    ::SetBkColor(item.hDC, old);
    return true;
}

UINT_PTR CALLBACK CChooseColorDlg::ColorHookProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        auto* self = reinterpret_cast<CChooseColorDlg*>(reinterpret_cast<CHOOSECOLORA*>(lParam)->lCustData);
        ::SetPropA(hDlg, kObjectProperty, self);
        return HookProc(hDlg, message, wParam, lParam);
    }
    case WM_DRAWITEM: {
        const auto* self = static_cast<const CChooseColorDlg*>(::GetPropA(hDlg, kObjectProperty));
        // A draw message that arrives before the property is set finds null and goes back to the
        // dialog as unhandled.
        return self != nullptr && self->DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
    }
    case WM_DESTROY: ::RemovePropA(hDlg, kObjectProperty); return FALSE;
    default: return FALSE;
    }
}
