/*
 * Prepares all the texts of the box in the constructor, before any window exists, and copies them
 * into the controls when the dialog is initialised. The kind of the active document selects the
 * pair of figure texts.
 */
#include "ui/AboutDlg.h"
#include "document/Prompts.h"

#include "ui/AboutTexts.h"

#include <shellapi.h>

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_BN_CLICKED(IDC_ABOUT_WEBPAGE, &CAboutDlg::OnWebPage)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* pParentWnd) : CAboutDlg(DocumentFigures(), pParentWnd) {}

CAboutDlg::CAboutDlg(const DocumentFigures& figures, CWnd* pParentWnd) : CDialog(IDD, pParentWnd) {
    m_version = "Version 5.5.1";
    if (figures.kind == DocumentFigures::kDrawing) {
        m_figure1.Format(IDS_LAYER_OBJECTS, figures.first);
        m_figure2.Format(IDS_LAYER_SELECTABLE, figures.second);
        m_hasFigures = true;
    } else if (figures.kind == DocumentFigures::kSymbolLibrary) {
        m_figure1.Format(IDS_SYMBOL_OBJECTS, figures.first);
        m_figure2.Format(IDS_LIBRARY_SYMBOLS, figures.second);
        m_hasFigures = true;
    }
    // The loaded string must take an int and then a character, in that order.
    CString format;
    format.LoadString(IDS_BYTES_FREE);
    m_memory = FormatFreeMemory(format, GetAvailableMemory());
}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_ABOUT_VERSION, m_version);
    if (m_hasFigures) {
        SetDlgItemText(IDC_ABOUT_OBJECTS, m_figure1);
        SetDlgItemText(IDC_ABOUT_SELECTABLE, m_figure2);
    }
    SetDlgItemText(IDC_ABOUT_MEMORY, m_memory);
    return TRUE;
}

void CAboutDlg::OnWebPage() {
    CString home;
    home.LoadString(IDS_HOME_URL);
    const CString url = AfxGetApp()->GetProfileString("URL", "Home", home);
    // The browser is the file to open and the address its argument.
    const HINSTANCE result = ::ShellExecuteA(m_hWnd, "open", "IEXPLORE", url, nullptr, SW_SHOWNORMAL);
    // ShellExecute reports success with a value above 32. The box closes in either case.
    if (reinterpret_cast<INT_PTR>(result) <= 32) CPrompts::Current().ShowMessage(IDS_WEBPAGE_FAILED, MB_OK, nullptr);
    EndDialog(IDOK);
}
