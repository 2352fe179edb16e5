/*
 * Runs the system's file, colour, font, print and page set-up dialogs from structures kept inside
 * the objects. A constructor fills its structure, the caller may adjust it, DoModal adds the owner
 * and a centring hook and shows the dialog, and the getters read the outcome back. The structures
 * point into their own objects (m_fileBuffer, m_lf, the string members), so an object must stay in
 * place while its structure is in use. IDCANCEL stands for a failed call as well as for a
 * cancelled dialog.
 */
#include <afxwin.h>

#include "AfxWinState.h"
#include "CCommonDialog.h"
#include "CWinApp.h"
#include "afxres.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)


HWND CCommonDialog::OwnerWindow() const {
    // A dialog without a parent of its own falls back to the main window. The loop below then
    // climbs from a child window, such as a view, to the first window that is not a child, because
    // only such a window can own a dialog. With no window at all the result is null and the dialog
    // has no owner.
    CWnd* pParent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND hWnd = pParent ? pParent->m_hWnd : nullptr;
    while (hWnd != nullptr && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)) hWnd = ::GetParent(hWnd);
    return hWnd;
}

namespace {

// The system puts its dialogs at the owner's corner or the screen's; they open centred on the
// window they serve, as the program's own dialogs do. TRUE: the system sets the focus.
UINT_PTR CentreOnInit(HWND hWnd, UINT message) {
    if (message != WM_INITDIALOG) return 0;
    CWnd::FromHandle(hWnd)->CenterWindow();
    return TRUE;
}

UINT CALLBACK PageSetupHookProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
    // The value is only ever 0 or TRUE, so the narrower return type loses nothing.
    return static_cast<UINT>(CentreOnInit(hWnd, message));
}

}  // namespace

UINT_PTR CALLBACK CCommonDialog::HookProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
    return CentreOnInit(hWnd, message);
}

// --- CFileDialog --------------------------------------------------------------------------------

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL bVistaStyle)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog), m_bVistaStyle(bVistaStyle),
      m_fileBuffer(MAX_PATH, '\0') {
    m_ofn.lStructSize = sizeof(m_ofn);
    // The hook needs OFN_EXPLORER to get its news as WM_NOTIFY messages, and a dialog with a hook
    // can be resized only when OFN_ENABLESIZING asks for it.
    m_ofn.Flags = dwFlags | OFN_ENABLEHOOK | OFN_EXPLORER | OFN_ENABLESIZING;
    if (lpszDefExt != nullptr) {
        // m_ofn stores bare pointers, so the extension, like the filter below, is kept in a member
        // and the caller's string may go away.
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt.c_str();
    }
    // A longer name is cut to MAX_PATH - 1 characters and still ends in a zero.
    if (lpszFileName != nullptr) lstrcpynA(m_fileBuffer.data(), lpszFileName, MAX_PATH);
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = MAX_PATH;
    if (lpszFilter != nullptr) {
        // "Name|*.ext|Name|*.ext||" becomes the system's zero-separated list.
        m_strFilter = lpszFilter;
        for (char& c : m_strFilter) {
            if (c == '|') c = '\0';
        }
        // The list must end in two zeros. With this one and the one c_str() supplies, "Text|*.txt"
        // works even without its closing bars: it becomes "Text\0*.txt\0\0".
        m_strFilter.push_back('\0');
        m_ofn.lpstrFilter = m_strFilter.c_str();
    }
    m_ofn.lpfnHook = &CFileDialog::FileHookProc;
    // The hook is a static function; this is how it gets from the system's structure back to the
    // object.
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
}

UINT_PTR CALLBACK CFileDialog::FileHookProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const OPENFILENAMEA* pOfn = reinterpret_cast<const OPENFILENAMEA*>(lParam);
        // The object is stored as a window property so that later notifications can find it. hWnd
        // is the child dialog the system creates for the hook, so its parent is the dialog the
        // user sees.
        CFileDialog* pDlg = reinterpret_cast<CFileDialog*>(pOfn->lCustData);
        ::SetPropA(hWnd, "KestraneFileDialog", pDlg);
        pDlg->m_hWndDialog = ::GetParent(hWnd);
        return 0;
    }
    if (message != WM_NOTIFY) return 0;
    CFileDialog* pDlg = static_cast<CFileDialog*>(::GetPropA(hWnd, "KestraneFileDialog"));
    if (pDlg == nullptr) return 0;
    const OFNOTIFYA* pNotify = reinterpret_cast<const OFNOTIFYA*>(lParam);
    switch (pNotify->hdr.code) {
    case CDN_INITDONE:
        // By this notification the system has finished arranging the controls, so the size used
        // for centring is final.
        CentringHookProc(hWnd, message, 0, lParam);
        pDlg->OnInitDone();
        break;
    case CDN_TYPECHANGE:
        // Copied before the call, so that an override of OnTypeChange finds the new choice in
        // m_ofn. The index counts from 1.
        pDlg->m_ofn.nFilterIndex = pNotify->lpOFN->nFilterIndex;
        pDlg->OnTypeChange();
        break;
    case CDN_FOLDERCHANGE:
        pDlg->OnFolderChange();
        break;
    case CDN_FILEOK: {
        // The name is in the caller's buffer by now; a TRUE answer keeps the dialog open.
        BOOL bKeepOpen = pDlg->OnFileNameOK();
        ::SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, bKeepOpen);
        // The dialog takes the answer from DWLP_MSGRESULT only when the hook itself returns
        // nonzero, so a refusal has to be given in both places.
        return bKeepOpen;
    }
    default:
        break;
    }
    return 0;
}

UINT_PTR CALLBACK CFileDialog::CentringHookProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE) {
        CWnd::FromHandle(::GetParent(hWnd))->CenterWindow();
    }
    return 0;
}

INT_PTR CFileDialog::DoModal() {
    m_ofn.hwndOwner = OwnerWindow();
    m_ofn.hInstance = AfxGetResourceHandle();
    // The system titles its own questions (replace this file?) with the dialog's title, and
    // without one as an error: a dialog given none shows the standard one.
    CString standardTitle;
    const bool untitled = m_ofn.lpstrTitle == nullptr;
    if (untitled && standardTitle.LoadString(m_bOpenFileDialog ? AFX_IDS_OPENFILE : AFX_IDS_SAVEFILE)) {
        m_ofn.lpstrTitle = standardTitle.GetString();
    }
    // The owner is disabled while the dialog is up. Its state is noted first, so that a window
    // which was already disabled before the call is not enabled afterwards.
    BOOL bEnableParent = m_ofn.hwndOwner != nullptr && ::IsWindowEnabled(m_ofn.hwndOwner);
    BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    // The title points into standardTitle, which ends with this function. Clearing it also makes
    // the next call count as untitled again.
    if (untitled) m_ofn.lpstrTitle = nullptr;
    if (bEnableParent) ::EnableWindow(m_ofn.hwndOwner, TRUE);
    // From here on GetPathName reads the buffer instead of asking a window that is gone.
    m_hWndDialog = nullptr;
    return ok ? IDOK : IDCANCEL;
}

void CFileDialog::SetControlText(int nID, LPCSTR lpsz) {
    // Has an effect only while the dialog is open, for instance from OnInitDone or OnTypeChange.
    if (m_hWndDialog != nullptr) ::SendMessageA(m_hWndDialog, CDM_SETCONTROLTEXT, nID, reinterpret_cast<LPARAM>(lpsz));
}

CString CFileDialog::GetPathName() const {
    // While the dialog is open its current choice is asked for, so overrides such as OnTypeChange
    // see what the user has picked so far. If the dialog gives no path, the buffer answers.
    if (m_hWndDialog != nullptr) {
        char path[MAX_PATH] = {};
        if (::SendMessageA(m_hWndDialog, CDM_GETFILEPATH, MAX_PATH, reinterpret_cast<LPARAM>(path)) > 0) return CString(path);
    }
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const {
    // The getters below build on this one: for C:\dir\a.tar.gz the name is a.tar.gz, the extension
    // gz, the title a.tar and the folder C:\dir.
    std::string path(GetPathName().GetString());
    size_t slash = path.find_last_of("\\/");
    return CString((slash == std::string::npos ? path : path.substr(slash + 1)).c_str());
}

CString CFileDialog::GetFileExt() const {
    std::string name(GetFileName().GetString());
    size_t dot = name.rfind('.');
    // The temporary string from substr lives until the whole expression ends, so the CString is
    // complete before its characters go.
    return CString(dot == std::string::npos ? "" : name.substr(dot + 1).c_str());
}

CString CFileDialog::GetFileTitle() const {
    std::string name(GetFileName().GetString());
    size_t dot = name.rfind('.');
    return CString((dot == std::string::npos ? name : name.substr(0, dot)).c_str());
}

CString CFileDialog::GetFolderPath() const {
    std::string path(GetPathName().GetString());
    size_t slash = path.find_last_of("\\/");
    // The separator is left off, so a file directly in the root of drive C gives "C:".
    return CString(slash == std::string::npos ? "" : path.substr(0, slash).c_str());
}

POSITION CFileDialog::GetStartPosition() const {
    // A position is simply an address inside the file buffer, so it loses its meaning when the
    // buffer is filled again. An empty buffer gives null, and a loop over the names ends before it
    // starts.
    return m_ofn.lpstrFile && m_ofn.lpstrFile[0] ? reinterpret_cast<POSITION>(m_ofn.lpstrFile) : nullptr;
}

CString CFileDialog::GetNextPathName(POSITION& pos) const {
    // A multiple selection is "folder\0name\0name\0\0"; a single one is the path alone.
    const char* p = reinterpret_cast<const char*>(pos);
    const char* first = m_ofn.lpstrFile;
    std::string folder(first);
    const char* names = first + folder.size() + 1;
    // Nothing after the first string means that the first string is already a full path.
    if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT) || *names == '\0') {
        pos = nullptr;
        return CString(first);
    }
    // The first call stands on the folder and skips to the first name. For
    // "C:\d\0a.txt\0b.txt\0\0" it returns C:\d\a.txt and leaves pos on b.txt; the second call
    // returns C:\d\b.txt, meets the closing zero and sets pos to null.
    if (p == first) p = names;
    std::string name(p);
    const char* next = p + name.size() + 1;
    pos = *next ? reinterpret_cast<POSITION>(const_cast<char*>(next)) : nullptr;
    return CString((folder + "\\" + name).c_str());
}

// --- CColorDialog -------------------------------------------------------------------------------

COLORREF* CColorDialog::GetSavedCustomColors() {
    // One array serves all colour dialogs of the program, so custom colours mixed in one dialog
    // appear in the next. The system expects exactly 16 entries and writes to them.
    static COLORREF colors[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return colors;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd) {
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags;
    // Assigns and tests in one step. Black (0) needs no flag, because the system starts with black
    // when CC_RGBINIT is missing.
    if ((m_cc.rgbResult = clrInit) != 0) m_cc.Flags |= CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal() {
    m_cc.hwndOwner = OwnerWindow();
    // A dialog given a hook of its own centres itself there.
    if ((m_cc.Flags & CC_ENABLEHOOK) == 0) {
        // Flag and hook stay set, so a second DoModal finds them and changes nothing.
        m_cc.Flags |= CC_ENABLEHOOK;
        m_cc.lpfnHook = &CCommonDialog::HookProc;
    }
    return ::ChooseColorA(&m_cc) ? IDOK : IDCANCEL;
}

// --- CFontDialog --------------------------------------------------------------------------------

CFontDialog::CFontDialog(LPLOGFONTA lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd) {
    m_cf.lStructSize = sizeof(m_cf);
    // The system writes the chosen font straight into m_lf, where the getters read it.
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = dwFlags;
    if (lplfInitial != nullptr) {
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (pdcPrinter != nullptr) {
        // The device context is only borrowed from the caller, and must stay valid until DoModal
        // has returned.
        m_cf.hDC = pdcPrinter->m_hDC;
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

INT_PTR CFontDialog::DoModal() {
    m_cf.hwndOwner = OwnerWindow();
    if ((m_cf.Flags & CF_ENABLEHOOK) == 0) {
        m_cf.Flags |= CF_ENABLEHOOK;
        m_cf.lpfnHook = &CCommonDialog::HookProc;
    }
    return ::ChooseFontA(&m_cf) ? IDOK : IDCANCEL;
}

// --- CPrintDialog -------------------------------------------------------------------------------

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd) {
    m_pd.lStructSize = sizeof(m_pd);
    m_pd.Flags = dwFlags;
    if (bPrintSetupOnly) {
        m_pd.Flags |= PD_PRINTSETUP;
    } else {
        // Asks the system for a device context of the chosen printer, which then belongs to this
        // object. Print Setup only changes settings and requests none.
        m_pd.Flags |= PD_RETURNDC;
    }
    m_pd.nFromPage = 1;
    m_pd.nToPage = 1;
    m_pd.nMinPage = 1;
    // The largest value a WORD holds, so in practice there is no upper limit on the pages; the
    // preset range 1 to 1 lies within the bounds.
    m_pd.nMaxPage = 0xFFFF;
}

CPrintDialog::~CPrintDialog() {
    // Covers a context from the dialog as well as one from CreatePrinterDC, so callers must not
    // delete what GetPrinterDC returns.
    if (m_pd.hDC != nullptr) ::DeleteDC(m_pd.hDC);
}

INT_PTR CPrintDialog::DoModal() {
    m_pd.hwndOwner = OwnerWindow();
    // Print and Print Setup (also the one the Print dialog opens) centre on the owner; the hook
    // flags are taken off again, so that GetDefaults asks the system with the caller's flags.
    const DWORD added = ~m_pd.Flags & (PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK);
    // Only hooks the caller did not set are filled in. If PD_ENABLESETUPHOOK was already there,
    // added holds just PD_ENABLEPRINTHOOK, and the caller's set-up hook is neither replaced nor
    // switched off afterwards.
    if (added & PD_ENABLEPRINTHOOK) m_pd.lpfnPrintHook = &CCommonDialog::HookProc;
    if (added & PD_ENABLESETUPHOOK) m_pd.lpfnSetupHook = &CCommonDialog::HookProc;
    m_pd.Flags |= added;
    const BOOL ok = ::PrintDlgA(&m_pd);
    m_pd.Flags &= ~added;
    return ok ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults() {
    DWORD flags = m_pd.Flags;
    m_pd.Flags |= PD_RETURNDEFAULT;
    // PD_RETURNDEFAULT works only with both handles null; the system fills them with the default
    // printer's data, which the name getters and CreatePrinterDC can then use.
    m_pd.hDevMode = nullptr;
    m_pd.hDevNames = nullptr;
    BOOL ok = ::PrintDlgA(&m_pd);
    m_pd.Flags = flags;
    return ok;
}

HDC CPrintDialog::GetPrinterDC() const { return m_pd.hDC; }

HDC CPrintDialog::CreatePrinterDC() {
    // The handles come from DoModal or GetDefaults, so one of them has to succeed first; otherwise
    // there is no printer to name and the result is null.
    if (m_pd.hDevNames == nullptr) return nullptr;
    const DEVNAMES* names = static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames));
    if (names == nullptr) return nullptr;
    const char* base = reinterpret_cast<const char*>(names);
    const DEVMODEA* mode = m_pd.hDevMode ? static_cast<const DEVMODEA*>(::GlobalLock(m_pd.hDevMode)) : nullptr;
    // The offsets in DEVNAMES count characters from the start of the block, which is why base is a
    // char pointer. A null mode selects the driver's default settings.
    HDC hDC = ::CreateDCA(base + names->wDriverOffset, base + names->wDeviceOffset, base + names->wOutputOffset, mode);
    if (mode != nullptr) ::GlobalUnlock(m_pd.hDevMode);
    ::GlobalUnlock(m_pd.hDevNames);
    // The previous context is replaced even when the new one could not be created, so m_pd.hDC and
    // the returned value always agree.
    if (m_pd.hDC != nullptr) ::DeleteDC(m_pd.hDC);
    m_pd.hDC = hDC;
    return hDC;
}

int CPrintDialog::GetCopies() const {
    // With this flag the number of copies is taken from the DEVMODE block, or from nCopies when
    // there is none. GetDevMode leaves the block locked, so it is unlocked here once the number is
    // read.
    if (m_pd.Flags & PD_USEDEVMODECOPIES) {
        LPDEVMODEA mode = GetDevMode();
        int copies = mode ? mode->dmCopies : m_pd.nCopies;
        if (mode != nullptr) ::GlobalUnlock(m_pd.hDevMode);
        return copies;
    }
    return m_pd.nCopies;
}

namespace {
CString DevNamesField(HGLOBAL hDevNames, int field) {
    if (hDevNames == nullptr) return CString();
    const DEVNAMES* names = static_cast<const DEVNAMES*>(::GlobalLock(hDevNames));
    if (names == nullptr) return CString();
    const char* base = reinterpret_cast<const char*>(names);
    // Field 0 is the device, 1 the driver and any other value the port.
    WORD offset = field == 0 ? names->wDeviceOffset : field == 1 ? names->wDriverOffset : names->wOutputOffset;
    // The text is copied while the block is still locked; base may not be used after the unlock.
    CString value(base + offset);
    ::GlobalUnlock(hDevNames);
    return value;
}
}  // namespace

CString CPrintDialog::GetDeviceName() const { return DevNamesField(m_pd.hDevNames, 0); }
CString CPrintDialog::GetDriverName() const { return DevNamesField(m_pd.hDevNames, 1); }
CString CPrintDialog::GetPortName() const { return DevNamesField(m_pd.hDevNames, 2); }

// Returns a locked pointer: the caller must call GlobalUnlock on m_pd.hDevMode when done, as
// GetCopies does.
LPDEVMODEA CPrintDialog::GetDevMode() const {
    return m_pd.hDevMode ? static_cast<LPDEVMODEA>(::GlobalLock(m_pd.hDevMode)) : nullptr;
}

// --- CPageSetupDialog ---------------------------------------------------------------------------

CPageSetupDialog::CPageSetupDialog(DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd) {
    m_psd.lStructSize = sizeof(m_psd);
    m_psd.Flags = dwFlags;
}

CPageSetupDialog::~CPageSetupDialog() {}

INT_PTR CPageSetupDialog::DoModal() {
    m_psd.hwndOwner = OwnerWindow();
    // A hook supplied by the caller is kept and then has to do its own centring.
    if ((m_psd.Flags & PSD_ENABLEPAGESETUPHOOK) == 0) {
        m_psd.Flags |= PSD_ENABLEPAGESETUPHOOK;
        m_psd.lpfnPageSetupHook = &PageSetupHookProc;
    }
    return ::PageSetupDlgA(&m_psd) ? IDOK : IDCANCEL;
}

void CPageSetupDialog::GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const {
    // Either pointer may be null when that rectangle is not wanted. The values are passed on in
    // the unit that the flags in m_psd name, thousandths of an inch or hundredths of a millimetre.
    if (lpRectMargins != nullptr) *lpRectMargins = m_psd.rtMargin;
    if (lpRectMinMargins != nullptr) *lpRectMinMargins = m_psd.rtMinMargin;
}

CString CPageSetupDialog::GetDeviceName() const { return DevNamesField(m_psd.hDevNames, 0); }

// As with the print dialog, the block stays locked until the caller unlocks m_psd.hDevMode.
LPDEVMODEA CPageSetupDialog::GetDevMode() const {
    return m_psd.hDevMode ? static_cast<LPDEVMODEA>(::GlobalLock(m_psd.hDevMode)) : nullptr;
}
