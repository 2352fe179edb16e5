/*
 * Runs the system's font dialog on a caller's font and overwrites that font only after OK.
 */
#include "ui/TextFontDlg.h"

CTextFontDlg::CTextFontDlg(const LOGFONTA& font, CWnd* pParentWnd)
    : CFontDialog(const_cast<LOGFONTA*>(&font), CF_SCREENFONTS | CF_EFFECTS | CF_TTONLY | CF_INITTOLOGFONTSTRUCT,
                  nullptr, pParentWnd) {}

bool CTextFontDlg::Choose(LOGFONTA& font, CWnd* pParentWnd) {
    CTextFontDlg dlg(font, pParentWnd);
    if (dlg.DoModal() != IDOK) return false;
    dlg.GetCurrentFont(&font);
    return true;
}
