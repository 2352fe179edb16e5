// CAboutDlg: the About box (template 100): the version, two figures of the active document and
// the free memory, an OK button and a button that opens the maker's web page.
#pragma once

#include "resources/about.h"

#include <afxwin.h>

class CAboutDlg : public CDialog {
public:
    enum { IDD = IDD_ABOUTBOX };

    // The figures of the active document: a drawing gives the shapes and the selectable shapes
    // of its active layer, a symbol library the shapes of all its symbols and the symbols. Other
    // windows give none, and the template's texts stay.
    struct DocumentFigures {
        enum Kind { kNone, kDrawing, kSymbolLibrary };
        Kind kind = kNone;
        int first = 0;
        int second = 0;
    };

    explicit CAboutDlg(CWnd* pParentWnd = nullptr);
    explicit CAboutDlg(const DocumentFigures& figures, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    // Opens the web page of the profile's "URL"/"Home" (string 810 by default) in the browser
    // and closes the box; a page that cannot be opened is reported (string 644).
    afx_msg void OnWebPage();

    CString m_version;
    CString m_figure1;
    CString m_figure2;
    CString m_memory;
    bool m_hasFigures = false;

protected:
    DECLARE_MESSAGE_MAP()
};
