// CTextFontDlg: the font dialog of the Font commands (the drawing's text and the report editor's
// cells): TrueType screen fonts only, with effects, opened on the font given.
#pragma once

#include <afxdlgs.h>
#include <afxwin.h>

class CTextFontDlg : public CFontDialog {
public:
    CTextFontDlg(const LOGFONTA& font, CWnd* pParentWnd);

    // Asks for a font starting from font; true with the chosen one written there, false (font
    // untouched) when cancelled.
    static bool Choose(LOGFONTA& font, CWnd* pParentWnd);
};
