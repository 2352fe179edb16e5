// CChooseColorDlg: the program's colour dialog, opened in full on its own template (270, "Pick a
// Color...") whose "Original:" swatch (control 9999) shows the colour the dialog started with.
#pragma once

#include "resources/about.h"

#include <afxdlgs.h>
#include <afxwin.h>

class CChooseColorDlg : public CColorDialog {
public:
    explicit CChooseColorDlg(COLORREF initial, CWnd* pParentWnd = nullptr);

    COLORREF m_initial;

protected:
    // Fills the "Original:" swatch with the initial colour; false for any other item, which the
    // dialog draws itself.
    bool DrawItem(const DRAWITEMSTRUCT& item) const;

private:
    static UINT_PTR CALLBACK ColorHookProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
};
