// The common dialogs of the system wrapped as framework dialogs: file open and save (with hook
// overrides for the file-name check and the type change), colour, font, print and page set-up.
// Each holds the system's structure in a public member (m_ofn, m_cc, m_cf, m_pd, m_psd) that the
// caller may fill before DoModal.
#pragma once

#include "CDialog.h"

#include <commdlg.h>

#include <string>
#include <vector>

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd) { m_pParentWnd = pParentWnd; }
    void OnOK() override {}
    void OnCancel() override {}

protected:
    // Attaches the object to the dialog's window when the system's hook first sees it.
    static UINT_PTR CALLBACK HookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND OwnerWindow() const;
};

class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);
    INT_PTR DoModal() override;

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;
    void SetControlText(int nID, LPCSTR lpsz);

    // The entered name may be taken: FALSE accepts it, TRUE keeps the dialog open.
    virtual BOOL OnFileNameOK() { return FALSE; }
    virtual void OnTypeChange() {}
    virtual void OnFolderChange() {}
    virtual void OnInitDone() {}

    OPENFILENAMEA m_ofn{};
    BOOL m_bOpenFileDialog;
    BOOL m_bVistaStyle;

protected:
    static UINT_PTR CALLBACK FileHookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

public:
    // The system puts a file dialog at its owner's top-left corner; once laid out it is
    // centred on the owner instead. The hook of file dialogs that need nothing else.
    static UINT_PTR CALLBACK CentringHookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    std::string m_strFilter;
    std::string m_strDefExt;
    std::vector<char> m_fileBuffer;
    char m_szFileTitle[MAX_PATH] = {};
    HWND m_hWndDialog = nullptr;  // the explorer dialog (parent of the hook's child)
};

class CColorDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr) { m_cc.rgbResult = clr; }
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLORA m_cc{};
};

class CFontDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFontDialog)
public:
    explicit CFontDialog(LPLOGFONTA lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    void GetCurrentFont(LPLOGFONTA lplf) const { *lplf = m_lf; }
    CString GetFaceName() const { return CString(m_lf.lfFaceName); }
    int GetSize() const { return m_cf.iPointSize; }
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return m_lf.lfWeight; }
    BOOL IsItalic() const { return m_lf.lfItalic; }
    BOOL IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD; }

    CHOOSEFONTA m_cf{};
    LOGFONTA m_lf{};
};

class CPrintDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override;
    INT_PTR DoModal() override;
    // The default printer's settings without showing anything.
    BOOL GetDefaults();
    HDC GetPrinterDC() const;
    HDC CreatePrinterDC();
    int GetCopies() const;
    BOOL PrintAll() const { return (m_pd.Flags & (PD_PAGENUMS | PD_SELECTION)) == 0; }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    int GetFromPage() const { return m_pd.nFromPage; }
    int GetToPage() const { return m_pd.nToPage; }
    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    LPDEVMODEA GetDevMode() const;

    PRINTDLGA m_pd{};
};

class CPageSetupDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPageSetupDialog)
public:
    explicit CPageSetupDialog(DWORD dwFlags = PSD_MARGINS | PSD_INWININIINTLMEASURE, CWnd* pParentWnd = nullptr);
    ~CPageSetupDialog() override;
    INT_PTR DoModal() override;
    CSize GetPaperSize() const { return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y); }
    void GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const;
    CString GetDeviceName() const;
    LPDEVMODEA GetDevMode() const;

    PAGESETUPDLGA m_psd{};
};
