/*
 * Ties a window to a document: it registers itself on creation, repaints on updates, passes
 * commands it does not handle to the document, and prints. Screen and paper share one drawing
 * path, OnPrepareDC followed by OnDraw. Printing goes from OnFilePrint through OnPreparePrinting,
 * which obtains the printer DC, to PrintToDC, which runs the page loop. The abort flag
 * g_bUserAbort is shared by that loop, the status box and the abort procedure, so one print job
 * can be tracked at a time. The object deletes itself after its window is destroyed.
 */
#include <afxwin.h>

#include "CCommonDialog.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CPrintInfo.h"
#include "CPreviewWnd.h"
#include "CView.h"
#include "CWinApp.h"

#include <string>

IMPLEMENT_DYNAMIC(CView, CWnd)

namespace {
// The box shown while a document prints; Cancel stops the job at the next band or page.
BOOL g_bUserAbort = FALSE;

class CPrintingDialog : public CDialog {
public:
    // Creates the box modeless, so the constructor returns while printing goes on. If creation
    // fails, m_hWnd stays null, which PrintToDC tests before it uses the box.
    explicit CPrintingDialog(CWnd* pParent) { Create(AFX_IDD_PRINTDLG, pParent); }
    void OnCancel() override {
        g_bUserAbort = TRUE;
        CDialog::OnCancel();
    }
};

// GDI calls this during the job to let waiting messages through; without it a click on Cancel
// would not be handled while pages are spooled. FALSE tells GDI to cancel the job.
BOOL CALLBACK AfxAbortProc(HDC, int) {
    MSG msg;
    // PM_NOREMOVE leaves the message in the queue because PumpMessage fetches it itself. The flag
    // is tested before each message, so Cancel ends the loop at once.
    while (!g_bUserAbort && ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!AfxGetThread() || !AfxGetThread()->PumpMessage()) return FALSE;
    }
    return !g_bUserAbort;
}
}  // namespace

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView() {
    // Without this the document would keep a pointer to a deleted view and use it at its next
    // update.
    if (m_pDocument != nullptr) m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCTA& cs) {
    if (cs.lpszClass == nullptr) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                           ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    }
    // A plain border is exchanged for the sunken client edge, so that the two are not drawn
    // together.
    if (cs.style & WS_BORDER) {
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
        cs.style &= ~WS_BORDER;
    }
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    CCreateContext* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    // The creation parameter is read as a CCreateContext, so whoever creates a view must pass one
    // or null. With null, or a context without a document, the view stays unattached.
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr) pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy() {
    CFrameWnd* pFrame = GetParentFrame();
    // The frame must forget the view while it still exists; PostNcDestroy deletes the object soon
    // after, and the frame would be left with a dangling pointer.
    if (pFrame != nullptr && pFrame->GetActiveView() == this) pFrame->SetActiveView(nullptr);
    CWnd::OnDestroy();
}

// The last call a window object gets, so views must be allocated with new and not be used after
// their window is destroyed.
void CView::PostNcDestroy() { delete this; }

void CView::OnPaint() {
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT) return nResult;
    CFrameWnd* pParentFrame = GetParentFrame();
    if (pParentFrame != nullptr) {
        CView* pView = pParentFrame->GetActiveView();
        // A click in the view that is already active changes neither the active view nor the
        // focus.
        if (pView != this) {
            pParentFrame->SetActiveView(this);
            SetFocus();
        }
    }
    return nResult;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) {
    if (m_hWnd != nullptr) Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
    if (bActivate && pActivateView == this && m_hWnd != nullptr) {
        CFrameWnd* pFrame = GetParentFrame();
        // The view takes the focus only when its frame is the active one.
        if (pFrame != nullptr && (::GetActiveWindow() == pFrame->GetTopLevelParent()->m_hWnd)) SetFocus();
    }
}

// Decides whether the loop in PrintToDC goes on. With a maximum page of 0xFFFF, page 1 gives TRUE
// and page 2 gives FALSE, so the job ends after one page unless an override sets
// m_bContinuePrinting itself; with a maximum of 3, each page gives TRUE.
void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    if (pInfo != nullptr) pInfo->m_bContinuePrinting = (pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1);
    (void)pDC;
}

BOOL CView::OnScroll(UINT, UINT, BOOL) { return FALSE; }
BOOL CView::OnScrollBy(CSize, BOOL) { return FALSE; }

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (m_pDocument != nullptr) return m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return FALSE;
}

// --- printing -----------------------------------------------------------------------------------

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    CWinApp* pApp = AfxGetApp();
    CPrintDialog* pPD = pInfo->m_pPD;
    pPD->m_pd.nMinPage = static_cast<WORD>(pInfo->GetMinPage());
    pPD->m_pd.nMaxPage = static_cast<WORD>(pInfo->GetMaxPage());
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        if (pInfo->m_bDirect && pApp != nullptr && pApp->m_pCmdInfo != nullptr &&
            !pApp->m_pCmdInfo->m_strPrinterName.IsEmpty()) {
            // The shell's print-to names the printer.
            const CCommandLineInfo* info = pApp->m_pCmdInfo;
            HDC hDC = ::CreateDCA(info->m_strDriverName.GetString(), info->m_strPrinterName.GetString(),
                                  info->m_strPortName.GetString(), nullptr);
            if (hDC == nullptr) return FALSE;
            pPD->m_pd.hDC = hDC;
            pPD->m_pd.Flags |= PD_RETURNDC;
            return TRUE;
        }
        if (pApp == nullptr || !pApp->GetPrinterDeviceDefaults(&pPD->m_pd)) {
            if (pInfo->m_bDirect) return FALSE;
            // Preview without a printer shows the pages as the screen would print them.
            return TRUE;
        }
        // The defaults supply names and settings but no DC, so one is created here; a preview may
        // go on without it.
        if (pPD->m_pd.hDC == nullptr) pPD->m_pd.hDC = pPD->CreatePrinterDC();
        return pPD->m_pd.hDC != nullptr || pInfo->m_bPreview;
    }
    if (pApp != nullptr) pApp->GetPrinterDeviceDefaults(&pPD->m_pd);
    if (pPD->DoModal() != IDOK) return FALSE;
    if (pPD->m_pd.hDC == nullptr) return FALSE;
    // The printer picked in the dialog becomes the application's current one, so later jobs start
    // from it.
    if (pApp != nullptr) pApp->SelectPrinter(pPD->m_pd.hDevNames, pPD->m_pd.hDevMode, TRUE);
    pInfo->m_nNumPreviewPages = pApp ? (pApp->m_nNumPreviewPages ? pApp->m_nNumPreviewPages : 1) : 1;
    return TRUE;
}

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CView*) { OnEndPrinting(pDC, pInfo); }

BOOL CView::PrintToDC(CDC* pDC, CPrintInfo* pInfo, LPCSTR lpszDocName) {
    pDC->m_bPrinting = TRUE;
    g_bUserAbort = FALSE;
    CPrintingDialog dlgPrintStatus(AfxGetMainWnd());
    if (dlgPrintStatus.m_hWnd != nullptr) {
        dlgPrintStatus.SetDlgItemText(AFX_IDC_PRINT_DOCNAME, lpszDocName);
        dlgPrintStatus.SetDlgItemText(AFX_IDC_PRINT_PRINTERNAME, pInfo->m_pPD->GetDeviceName().GetString());
        dlgPrintStatus.ShowWindow(SW_SHOW);
        dlgPrintStatus.UpdateWindow();
    }
    ::SetAbortProc(pDC->m_hDC, &AfxAbortProc);
    OnBeginPrinting(pDC, pInfo);
    DOCINFOA docInfo{};
    docInfo.cbSize = sizeof(docInfo);
    docInfo.lpszDocName = lpszDocName;
    if (::StartDocA(pDC->m_hDC, &docInfo) <= 0) {
        // OnBeginPrinting has already run, so its counterpart must run on this path too, or what
        // an override set up there would not be released.
        OnEndPrinting(pDC, pInfo);
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
        return FALSE;
    }
    UINT nEndPage = pInfo->GetToPage();
    UINT nStartPage = pInfo->GetFromPage();
    // Both ends are forced into the document's range: with pages 1 to 5, a request for 0 to 9
    // prints 1 to 5, and one for 7 to 9 prints page 5.
    if (nEndPage < pInfo->GetMinPage()) nEndPage = pInfo->GetMinPage();
    if (nEndPage > pInfo->GetMaxPage()) nEndPage = pInfo->GetMaxPage();
    if (nStartPage < pInfo->GetMinPage()) nStartPage = pInfo->GetMinPage();
    if (nStartPage > pInfo->GetMaxPage()) nStartPage = pInfo->GetMaxPage();
    BOOL bError = FALSE;
    for (pInfo->m_nCurPage = nStartPage; pInfo->m_nCurPage <= nEndPage && !g_bUserAbort; pInfo->m_nCurPage++) {
        if (dlgPrintStatus.m_hWnd != nullptr) {
            CString page;
            page.Format(AFX_IDS_PRINTPAGENUM, pInfo->m_nCurPage);
            dlgPrintStatus.SetDlgItemText(AFX_IDC_PRINT_PAGENUM, page.GetString());
        }
        OnPrepareDC(pDC, pInfo);
        // Leaving here is a normal end: bError stays FALSE, and the pages printed so far are
        // completed by EndDoc.
        if (!pInfo->m_bContinuePrinting) break;
        // The printable area is measured in device pixels and then converted to logical units, so
        // this has to follow OnPrepareDC, which may set the mapping.
        pInfo->m_rectDraw.SetRect(0, 0, ::GetDeviceCaps(pDC->m_hAttribDC, HORZRES),
                                  ::GetDeviceCaps(pDC->m_hAttribDC, VERTRES));
        ::DPtoLP(pDC->m_hAttribDC, reinterpret_cast<LPPOINT>(&pInfo->m_rectDraw), 2);
        if (::StartPage(pDC->m_hDC) <= 0) {
            bError = TRUE;
            break;
        }
        // The page may have changed the mapping: prepare again after StartPage resets it.
        OnPrepareDC(pDC, pInfo);
        OnPrint(pDC, pInfo);
        if (::EndPage(pDC->m_hDC) <= 0) {
            bError = TRUE;
            break;
        }
    }
    if (bError || g_bUserAbort) {
        ::AbortDoc(pDC->m_hDC);
    } else {
        ::EndDoc(pDC->m_hDC);
    }
    OnEndPrinting(pDC, pInfo);
    if (dlgPrintStatus.m_hWnd != nullptr) dlgPrintStatus.DestroyWindow();
    return !bError && !g_bUserAbort;
}

void CView::OnFilePrint() {
    CPrintInfo printInfo;
    const MSG* pMsg = GetCurrentMessage();
    // The command id in the message being handled is what selects printing without the dialog.
    if (pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT) printInfo.m_bDirect = TRUE;
    if (!OnPreparePrinting(&printInfo)) return;
    HDC hDC = printInfo.m_pPD->m_pd.hDC;
    if (hDC == nullptr) return;
    CDC dcPrint;
    dcPrint.Attach(hDC);
    printInfo.m_pPD->m_pd.hDC = nullptr;  // the CDC owns it now
    std::string title = m_pDocument ? m_pDocument->GetTitle().GetString() : "";
    PrintToDC(&dcPrint, &printInfo, title.c_str());
    dcPrint.DeleteDC();
}

void CView::OnFilePrintPreview() {
    CPrintInfo* pInfo = new CPrintInfo;
    pInfo->m_bPreview = TRUE;
    if (!OnPreparePrinting(pInfo)) {
        delete pInfo;
        return;
    }
    CPreviewWnd::Run(this, pInfo);  // takes the print information
}
