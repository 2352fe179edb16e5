#include <afxwin.h>

#include "CCommonDialog.h"
#include "CPreviewWnd.h"
#include "CPrintInfo.h"
#include "CView.h"
#include "CWinApp.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CPreviewWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_KEYDOWN()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CPreviewWnd::CPreviewWnd(CView* pView, CPrintInfo* pInfo) : m_pView(pView), m_pInfo(pInfo) {
    m_hRefDC = pInfo->m_pPD->m_pd.hDC;
    if (m_hRefDC == nullptr) {
        m_hRefDC = ::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
        m_ownRefDC = true;
    }
}

CPreviewWnd::~CPreviewWnd() {
    if (m_hPage != nullptr) ::DeleteEnhMetaFile(m_hPage);
    if (m_ownRefDC && m_hRefDC != nullptr) ::DeleteDC(m_hRefDC);
}

HENHMETAFILE CPreviewWnd::RecordPage(CView* pView, CPrintInfo* pInfo, HDC hRefDC) {
    int widthMM = ::GetDeviceCaps(hRefDC, HORZSIZE);
    int heightMM = ::GetDeviceCaps(hRefDC, VERTSIZE);
    RECT frame = {0, 0, widthMM * 100, heightMM * 100};
    HDC hMeta = ::CreateEnhMetaFileA(hRefDC, nullptr, &frame, nullptr);
    if (hMeta == nullptr) return nullptr;
    {
        CDC dc;
        dc.SetOutputDC(hMeta);
        dc.SetAttribDC(hRefDC);
        dc.m_bPrinting = TRUE;
        pInfo->m_rectDraw.SetRect(0, 0, ::GetDeviceCaps(hRefDC, HORZRES), ::GetDeviceCaps(hRefDC, VERTRES));
        pView->OnPrepareDC(&dc, pInfo);
        ::DPtoLP(hRefDC, reinterpret_cast<LPPOINT>(&pInfo->m_rectDraw), 2);
        if (pInfo->m_bContinuePrinting) pView->OnPrint(&dc, pInfo);
        dc.ReleaseOutputDC();
        dc.ReleaseAttribDC();
    }
    return ::CloseEnhMetaFile(hMeta);
}

void CPreviewWnd::ShowPage(UINT nPage) {
    if (nPage < m_pInfo->GetMinPage() || nPage > m_pInfo->GetMaxPage()) return;
    m_pInfo->m_nCurPage = nPage;
    m_pInfo->m_bContinuePrinting = TRUE;
    int saved = ::SaveDC(m_hRefDC);
    HENHMETAFILE hPage = RecordPage(m_pView, m_pInfo, m_hRefDC);
    ::RestoreDC(m_hRefDC, saved);
    if (!m_pInfo->m_bContinuePrinting && nPage > 1) {
        // Past the last page: stay on the one shown.
        if (hPage != nullptr) ::DeleteEnhMetaFile(hPage);
        m_pInfo->m_nCurPage = nPage - 1;
        return;
    }
    if (m_hPage != nullptr) ::DeleteEnhMetaFile(m_hPage);
    m_hPage = hPage;
    Invalidate(TRUE);
}

void CPreviewWnd::OnPaint() {
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    RECT client;
    GetClientRect(&client);
    ::FillRect(hDC, &client, reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1));
    int pageW = ::GetDeviceCaps(m_hRefDC, HORZSIZE);
    int pageH = ::GetDeviceCaps(m_hRefDC, VERTSIZE);
    int margin = 16;
    int availW = std::max(1, static_cast<int>(client.right) - 2 * margin);
    int availH = std::max(1, static_cast<int>(client.bottom) - 2 * margin);
    if (pageW > 0 && pageH > 0) {
        // The page keeps its proportions.
        int w = availW;
        int h = static_cast<int>(static_cast<long long>(availW) * pageH / pageW);
        if (h > availH) {
            h = availH;
            w = static_cast<int>(static_cast<long long>(availH) * pageW / pageH);
        }
        RECT page = {(client.right - w) / 2, (client.bottom - h) / 2, (client.right - w) / 2 + w, (client.bottom - h) / 2 + h};
        ::FillRect(hDC, &page, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        if (m_hPage != nullptr) ::PlayEnhMetaFile(hDC, m_hPage, &page);
    }
    ::EndPaint(m_hWnd, &ps);
}

void CPreviewWnd::OnKeyDown(UINT nChar, UINT, UINT) {
    switch (nChar) {
    case VK_NEXT:
    case VK_RIGHT:
    case VK_DOWN:
        ShowPage(m_pInfo->m_nCurPage + 1);
        break;
    case VK_PRIOR:
    case VK_LEFT:
    case VK_UP:
        if (m_pInfo->m_nCurPage > 1) ShowPage(m_pInfo->m_nCurPage - 1);
        break;
    case 'P':
        PostMessage(WM_CLOSE);
        if (CFrameWnd* pFrame = m_pView->GetParentFrame()) pFrame->PostMessage(WM_COMMAND, ID_FILE_PRINT);
        break;
    case VK_ESCAPE:
        PostMessage(WM_CLOSE);
        break;
    default:
        break;
    }
}

void CPreviewWnd::OnClose() { EndModalLoop(IDOK); }

void CPreviewWnd::Run(CView* pView, CPrintInfo* pInfo) {
    CPreviewWnd* pWnd = new CPreviewWnd(pView, pInfo);
    CWnd* pMain = AfxGetMainWnd();
    HWND hOwner = pMain ? pMain->m_hWnd : nullptr;
    RECT rect = {0, 0, 640, 480};
    if (hOwner != nullptr) ::GetWindowRect(hOwner, &rect);
    CString title;
    title.LoadString(AFX_IDS_PREVIEW_CLOSE);
    if (pWnd->CreateEx(0, nullptr, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, rect.left, rect.top,
                       rect.right - rect.left, rect.bottom - rect.top, hOwner, nullptr)) {
        pWnd->ShowPage(pInfo->GetMinPage());
        BOOL bEnable = hOwner != nullptr && ::IsWindowEnabled(hOwner);
        if (bEnable) ::EnableWindow(hOwner, FALSE);
        pWnd->ShowWindow(SW_SHOW);
        pWnd->RunModalLoop();
        if (bEnable) ::EnableWindow(hOwner, TRUE);
        POINT pt = {0, 0};
        CDC dc;
        dc.Attach(::CreateCompatibleDC(pWnd->m_hRefDC));
        dc.m_bPrinting = TRUE;
        pView->OnEndPrintPreview(&dc, pInfo, pt, pView);
        pWnd->DestroyWindow();
    }
    delete pWnd;
    delete pInfo;
}
