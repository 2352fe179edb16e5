#include <afxwin.h>

#include "CCommonDialog.h"
#include "CPreviewWnd.h"
#include "CPrintInfo.h"
#include "CView.h"
#include "CWinApp.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

BEGIN_MESSAGE_MAP(CPreviewWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_KEYDOWN()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {
constexpr int kMargin = 16;

// Without a printer the page is recorded against the screen, finer than the screen shows it: at
// the largest zoom step the page is at most four times the screen's size, and a page recorded at
// the screen's resolution would show the facets of its curves and the steps of its coordinates
// there. No finer than a printer's, since the page's bitmaps grow with it.
constexpr int kMaxScreenRecordDpi = 600;

int ScreenRecordDpi(HDC hScreen, SIZE sheetMM) {
    const int screenDpi = std::max(1, ::GetDeviceCaps(hScreen, LOGPIXELSX));
    // The page fitted to the whole screen: the largest it is shown unzoomed.
    const double fitted = std::min(::GetDeviceCaps(hScreen, HORZRES) * 25.4 / sheetMM.cx,
                                   ::GetDeviceCaps(hScreen, VERTRES) * 25.4 / sheetMM.cy);
    const int dpi = std::max(screenDpi, static_cast<int>(std::ceil(fitted))) << CPreviewWnd::kMaxZoom;
    return std::min(dpi, kMaxScreenRecordDpi);
}

// The DC a page is recorded through: drawing goes into the metafile and questions to the reference
// device, except, when the page is recorded finer than the reference, those about the page: its
// resolution and its size are the sheet's at the recording resolution.
class CPageRecordDC : public CDC {
public:
    CPageRecordDC(HDC hMeta, HDC hRefDC, int dpi, SIZE sheetMM) : m_dpi(dpi), m_sheetMM(sheetMM) {
        SetOutputDC(hMeta);
        SetAttribDC(hRefDC);
        m_bPrinting = TRUE;
        m_pixels.cx = static_cast<LONG>(std::lround(sheetMM.cx * dpi / 25.4));
        m_pixels.cy = static_cast<LONG>(std::lround(sheetMM.cy * dpi / 25.4));
    }
    ~CPageRecordDC() override {
        ReleaseOutputDC();
        ReleaseAttribDC();
    }
    CPageRecordDC(const CPageRecordDC&) = delete;
    CPageRecordDC& operator=(const CPageRecordDC&) = delete;

    int GetDeviceCaps(int nIndex) const override {
        if (m_dpi <= 0) return CDC::GetDeviceCaps(nIndex);
        switch (nIndex) {
        case LOGPIXELSX:
        case LOGPIXELSY: return m_dpi;
        case HORZRES:
        case PHYSICALWIDTH: return m_pixels.cx;
        case VERTRES:
        case PHYSICALHEIGHT: return m_pixels.cy;
        case HORZSIZE: return m_sheetMM.cx;
        case VERTSIZE: return m_sheetMM.cy;
        case PHYSICALOFFSETX:
        case PHYSICALOFFSETY: return 0;
        default: return CDC::GetDeviceCaps(nIndex);
        }
    }

private:
    int m_dpi;  // 0: the reference's own
    SIZE m_sheetMM;
    SIZE m_pixels{};
};

// The metafile with its reference device stated at the resolution it was recorded at: the
// recorder writes the screen's, and a player maps the page's frame through it.
HENHMETAFILE StateRecordResolution(HENHMETAFILE hPage, int dpi) {
    const UINT size = ::GetEnhMetaFileBits(hPage, 0, nullptr);
    if (size < sizeof(ENHMETAHEADER)) return hPage;
    std::vector<BYTE> bits(size);
    if (::GetEnhMetaFileBits(hPage, size, bits.data()) != size) return hPage;
    auto* header = reinterpret_cast<ENHMETAHEADER*>(bits.data());
    header->szlDevice.cx = static_cast<LONG>(std::lround(header->szlMillimeters.cx * dpi / 25.4));
    header->szlDevice.cy = static_cast<LONG>(std::lround(header->szlMillimeters.cy * dpi / 25.4));
    HENHMETAFILE stated = ::SetEnhMetaFileBits(size, bits.data());
    if (stated == nullptr) return hPage;
    ::DeleteEnhMetaFile(hPage);
    return stated;
}

// Plays each record of a page, with bitmaps stretched by averaging whatever mode the page asks.
int CALLBACK PlayShrinkingRecord(HDC hDC, HANDLETABLE* table, const ENHMETARECORD* record, int objects, LPARAM) {
    if (record->iType == EMR_SETSTRETCHBLTMODE) {
        ::SetStretchBltMode(hDC, HALFTONE);
        return 1;
    }
    return ::PlayEnhMetaFileRecord(hDC, table, record, static_cast<UINT>(objects));
}

// The short name of a command: the second line of its string, or the text given when it has none.
CString ShortName(UINT nID, LPCSTR fallback) {
    CString text;
    text.LoadString(nID);
    const int newline = text.Find('\n');
    if (newline >= 0) return text.Mid(newline + 1);
    return text.IsEmpty() ? CString(fallback) : text;
}
}  // namespace

CPreviewWnd::CPreviewWnd(CView* pView, CPrintInfo* pInfo) : m_pView(pView), m_pInfo(pInfo) {
    m_hRefDC = pInfo->m_pPD->m_pd.hDC;
    if (m_hRefDC == nullptr) {
        m_hRefDC = ::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
        m_ownRefDC = true;
        // The screen's shape is no sheet of paper: the settings' paper is shown instead.
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr && pApp->m_hDevMode != nullptr) {
            if (const auto* mode = static_cast<const DEVMODEA*>(::GlobalLock(pApp->m_hDevMode))) {
                m_paperMM = PaperSizeMM(mode);
                ::GlobalUnlock(pApp->m_hDevMode);
            }
        }
    }
    m_nPages = pInfo->m_nNumPreviewPages == 2 ? 2 : 1;
}

CPreviewWnd::~CPreviewWnd() {
    if (m_hPage != nullptr) ::DeleteEnhMetaFile(m_hPage);
    if (m_hPage2 != nullptr) ::DeleteEnhMetaFile(m_hPage2);
    if (m_ownRefDC && m_hRefDC != nullptr) ::DeleteDC(m_hRefDC);
}

UINT CPreviewWnd::GetCurrentPage() const { return m_pInfo->m_nCurPage; }

int CPreviewWnd::OnCreate(LPCREATESTRUCT) {
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS,
                               CRect(1, 1, 1, 1), AFX_IDW_PREVIEW_BAR)) {
        return -1;
    }
    // Without its resource the preview still works from the keyboard.
    m_wndToolBar.LoadToolBar(AFX_IDR_PREVIEW_TOOLBAR);
    // Each button says what it does beside its picture: its command's short name.
    m_wndToolBar.ModifyStyle(0, TBSTYLE_LIST);
    const int count = static_cast<int>(m_wndToolBar.SendMessage(TB_BUTTONCOUNT));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        if (!m_wndToolBar.SendMessage(TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button))) continue;
        if ((button.fsStyle & TBSTYLE_SEP) != 0) continue;
        const CString name = ShortName(static_cast<UINT>(button.idCommand), "");
        if (name.IsEmpty()) continue;
        TBBUTTONINFOA info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_TEXT | TBIF_STYLE;
        info.fsStyle = static_cast<BYTE>(button.fsStyle | BTNS_AUTOSIZE);
        info.pszText = const_cast<LPSTR>(name.GetString());
        m_wndToolBar.SendMessage(TB_SETBUTTONINFOA, static_cast<WPARAM>(button.idCommand), reinterpret_cast<LPARAM>(&info));
    }
    m_wndToolBar.SendMessage(TB_AUTOSIZE);
    return 0;
}

void CPreviewWnd::OnSize(UINT, int cx, int) {
    if (m_wndToolBar.m_hWnd != nullptr) {
        CSize size = m_wndToolBar.CalcFixedLayout(TRUE, TRUE);
        m_wndToolBar.SetWindowPos(nullptr, 0, 0, cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    UpdateScrollBars();
}

RECT CPreviewWnd::GetPageArea() const {
    RECT area;
    GetClientRect(&area);
    if (m_wndToolBar.m_hWnd != nullptr && m_wndToolBar.IsWindowVisible()) {
        RECT bar;
        m_wndToolBar.GetWindowRect(&bar);
        area.top = std::min(area.bottom, area.top + (bar.bottom - bar.top));
    }
    return area;
}

SIZE CPreviewWnd::PaperSizeMM(const DEVMODEA* pDevMode) {
    if (pDevMode == nullptr) return SIZE{0, 0};
    SIZE paper{0, 0};
    if ((pDevMode->dmFields & DM_PAPERWIDTH) && (pDevMode->dmFields & DM_PAPERLENGTH) && pDevMode->dmPaperWidth > 0 &&
        pDevMode->dmPaperLength > 0) {
        paper = SIZE{pDevMode->dmPaperWidth / 10, pDevMode->dmPaperLength / 10};  // tenths of a millimetre
    } else if (pDevMode->dmFields & DM_PAPERSIZE) {
        struct Paper { short code; int width; int height; };
        static constexpr Paper kPapers[] = {
            {DMPAPER_LETTER, 216, 279}, {DMPAPER_LEGAL, 216, 356}, {DMPAPER_A3, 297, 420},
            {DMPAPER_A4, 210, 297},     {DMPAPER_A5, 148, 210},    {DMPAPER_B4, 250, 354},
            {DMPAPER_B5, 182, 257},     {DMPAPER_TABLOID, 279, 432},
        };
        for (const Paper& p : kPapers)
            if (p.code == pDevMode->dmPaperSize) paper = SIZE{p.width, p.height};
    }
    if (paper.cx <= 0 || paper.cy <= 0) return SIZE{0, 0};
    if ((pDevMode->dmFields & DM_ORIENTATION) && pDevMode->dmOrientation == DMORIENT_LANDSCAPE) std::swap(paper.cx, paper.cy);
    return paper;
}

SIZE CPreviewWnd::GetSheetMM() const {
    if (m_paperMM.cx > 0 && m_paperMM.cy > 0) return m_paperMM;
    return SIZE{::GetDeviceCaps(m_hRefDC, HORZSIZE), ::GetDeviceCaps(m_hRefDC, VERTSIZE)};
}

SIZE CPreviewWnd::GetPageSize() const {
    const SIZE sheet = GetSheetMM();
    int pageW = sheet.cx;
    int pageH = sheet.cy;
    if (pageW <= 0 || pageH <= 0) return SIZE{0, 0};
    RECT area = GetPageArea();
    int pages = m_nZoom == 0 ? m_nPages : 1;
    int availW = std::max(1, static_cast<int>(area.right - area.left) - (pages + 1) * kMargin) / pages;
    int availH = std::max(1, static_cast<int>(area.bottom - area.top) - 2 * kMargin);
    // The page keeps its proportions.
    int w = availW;
    int h = static_cast<int>(static_cast<long long>(availW) * pageH / pageW);
    if (h > availH) {
        h = availH;
        w = static_cast<int>(static_cast<long long>(availH) * pageW / pageH);
    }
    return SIZE{std::max(1, w) << m_nZoom, std::max(1, h) << m_nZoom};
}

HENHMETAFILE CPreviewWnd::RecordPage(CView* pView, CPrintInfo* pInfo, HDC hRefDC, SIZE sheetMM) {
    const bool sheet = sheetMM.cx > 0 && sheetMM.cy > 0;
    if (!sheet) sheetMM = SIZE{::GetDeviceCaps(hRefDC, HORZSIZE), ::GetDeviceCaps(hRefDC, VERTSIZE)};
    const bool screen = ::GetDeviceCaps(hRefDC, TECHNOLOGY) == DT_RASDISPLAY && sheetMM.cx > 0 && sheetMM.cy > 0;
    const int dpi = screen ? ScreenRecordDpi(hRefDC, sheetMM) : 0;
    RECT frame = {0, 0, sheetMM.cx * 100, sheetMM.cy * 100};
    HDC hMeta = ::CreateEnhMetaFileA(hRefDC, nullptr, &frame, nullptr);
    if (hMeta == nullptr) return nullptr;
    {
        CPageRecordDC dc(hMeta, hRefDC, dpi, sheetMM);
        pInfo->m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        pView->OnPrepareDC(&dc, pInfo);
        ::DPtoLP(hRefDC, reinterpret_cast<LPPOINT>(&pInfo->m_rectDraw), 2);
        if (pInfo->m_bContinuePrinting) pView->OnPrint(&dc, pInfo);
    }
    HENHMETAFILE hPage = ::CloseEnhMetaFile(hMeta);
    return hPage != nullptr && dpi > 0 ? StateRecordResolution(hPage, dpi) : hPage;
}

void CPreviewWnd::ShowPage(UINT nPage) {
    if (nPage < m_pInfo->GetMinPage() || nPage > m_pInfo->GetMaxPage()) return;
    UINT nOldPage = m_pInfo->m_nCurPage;
    m_pInfo->m_nCurPage = nPage;
    m_pInfo->m_bContinuePrinting = TRUE;
    int saved = ::SaveDC(m_hRefDC);
    HENHMETAFILE hPage = RecordPage(m_pView, m_pInfo, m_hRefDC, m_paperMM);
    ::RestoreDC(m_hRefDC, saved);
    if (!m_pInfo->m_bContinuePrinting && nPage > m_pInfo->GetMinPage() && m_hPage != nullptr) {
        // Past the last page: stay on the one shown.
        if (hPage != nullptr) ::DeleteEnhMetaFile(hPage);
        m_pInfo->m_nCurPage = nOldPage;
        UpdateToolBar();
        return;
    }
    if (m_hPage != nullptr) ::DeleteEnhMetaFile(m_hPage);
    m_hPage = hPage;
    if (m_hPage2 != nullptr) ::DeleteEnhMetaFile(m_hPage2);
    m_hPage2 = nullptr;
    if (m_nPages == 2 && nPage < m_pInfo->GetMaxPage()) {
        m_pInfo->m_nCurPage = nPage + 1;
        m_pInfo->m_bContinuePrinting = TRUE;
        saved = ::SaveDC(m_hRefDC);
        HENHMETAFILE hNext = RecordPage(m_pView, m_pInfo, m_hRefDC, m_paperMM);
        ::RestoreDC(m_hRefDC, saved);
        if (m_pInfo->m_bContinuePrinting) {
            m_hPage2 = hNext;
        } else if (hNext != nullptr) {
            ::DeleteEnhMetaFile(hNext);
        }
        m_pInfo->m_nCurPage = nPage;
    }
    UpdateToolBar();
    if (m_hWnd != nullptr) Invalidate(TRUE);
}

void CPreviewWnd::SetPagesShown(int nPages) {
    m_nPages = nPages == 2 ? 2 : 1;
    ShowPage(m_pInfo->m_nCurPage);
    UpdateScrollBars();
}

void CPreviewWnd::SetZoom(int nZoom) {
    nZoom = std::clamp(nZoom, 0, kMaxZoom);
    if (nZoom == m_nZoom) return;
    m_nZoom = nZoom;
    m_ptScroll = POINT{0, 0};
    UpdateScrollBars();
    UpdateToolBar();
    Invalidate(TRUE);
}

void CPreviewWnd::Print() {
    PostMessage(WM_CLOSE);
    if (CFrameWnd* pFrame = m_pView->GetParentFrame()) pFrame->PostMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewWnd::UpdateToolBar() {
    if (m_wndToolBar.m_hWnd == nullptr) return;
    UINT nPage = m_pInfo->m_nCurPage;
    // With two pages shown, the next page is already in view until the pair reaches the end.
    UINT nLastShown = (m_nPages == 2 && m_nZoom == 0) ? nPage + 1 : nPage;
    BOOL bNext = nLastShown < m_pInfo->GetMaxPage() && !(m_nPages == 2 && m_nZoom == 0 && m_hPage2 == nullptr);
    auto enable = [this](UINT nID, BOOL bOn) {
        m_wndToolBar.SendMessage(TB_ENABLEBUTTON, nID, MAKELPARAM(bOn ? TRUE : FALSE, 0));
    };
    enable(AFX_ID_PREVIEW_NEXT, bNext);
    enable(AFX_ID_PREVIEW_PREV, nPage > m_pInfo->GetMinPage());
    enable(AFX_ID_PREVIEW_NUMPAGE, m_nZoom == 0);
    m_wndToolBar.SendMessage(TB_CHECKBUTTON, AFX_ID_PREVIEW_NUMPAGE, MAKELPARAM(m_nPages == 2, 0));
    enable(AFX_ID_PREVIEW_ZOOMIN, m_nZoom < kMaxZoom);
    enable(AFX_ID_PREVIEW_ZOOMOUT, m_nZoom > 0);
}

void CPreviewWnd::UpdateScrollBars() {
    if (m_hWnd == nullptr) return;
    RECT area = GetPageArea();
    SIZE page = GetPageSize();
    int areaW = area.right - area.left;
    int areaH = area.bottom - area.top;
    int totalW = m_nZoom > 0 ? page.cx + 2 * kMargin : 0;
    int totalH = m_nZoom > 0 ? page.cy + 2 * kMargin : 0;
    m_ptScroll.x = std::clamp(static_cast<int>(m_ptScroll.x), 0, std::max(0, totalW - areaW));
    m_ptScroll.y = std::clamp(static_cast<int>(m_ptScroll.y), 0, std::max(0, totalH - areaH));
    SCROLLINFO info{sizeof(info), SIF_ALL | SIF_DISABLENOSCROLL, 0, std::max(0, totalW - 1),
                    static_cast<UINT>(std::max(0, areaW)), static_cast<int>(m_ptScroll.x), 0};
    ::SetScrollInfo(m_hWnd, SB_HORZ, &info, TRUE);
    ::ShowScrollBar(m_hWnd, SB_HORZ, totalW > areaW);
    info = SCROLLINFO{sizeof(info), SIF_ALL | SIF_DISABLENOSCROLL, 0, std::max(0, totalH - 1),
                      static_cast<UINT>(std::max(0, areaH)), static_cast<int>(m_ptScroll.y), 0};
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
    ::ShowScrollBar(m_hWnd, SB_VERT, totalH > areaH);
}

void CPreviewWnd::PlayPage(HDC hDC, HENHMETAFILE hPage, const RECT& rect, SIZE sheetMM) {
    // Points across the sheet, against pixels across the page shown. Below two pixels a point,
    // a line a point thick copied pixel by pixel would be one pixel here and two there.
    const double points = sheetMM.cx * 72.0 / 25.4;
    if (sheetMM.cx <= 0 || rect.right - rect.left >= 2 * points) {
        ::PlayEnhMetaFile(hDC, hPage, &rect);
        return;
    }
    const int mode = ::SetStretchBltMode(hDC, HALFTONE);
    POINT origin{};
    ::SetBrushOrgEx(hDC, 0, 0, &origin);
    ::EnumEnhMetaFile(hDC, hPage, PlayShrinkingRecord, nullptr, &rect);
    ::SetBrushOrgEx(hDC, origin.x, origin.y, nullptr);
    ::SetStretchBltMode(hDC, mode);
}

void CPreviewWnd::Scroll(int nBar, UINT nSBCode, UINT nPos) {
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    if (!::GetScrollInfo(m_hWnd, nBar, &info)) return;
    int pos = info.nPos;
    switch (nSBCode) {
    case SB_LINEUP: pos -= kMargin; break;
    case SB_LINEDOWN: pos += kMargin; break;
    case SB_PAGEUP: pos -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: pos += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = info.nTrackPos; (void)nPos; break;
    case SB_TOP: pos = info.nMin; break;
    case SB_BOTTOM: pos = info.nMax; break;
    default: return;
    }
    pos = std::clamp(pos, info.nMin, std::max(info.nMin, info.nMax - static_cast<int>(info.nPage) + 1));
    if (nBar == SB_HORZ) m_ptScroll.x = pos; else m_ptScroll.y = pos;
    ::SetScrollPos(m_hWnd, nBar, pos, TRUE);
    Invalidate(TRUE);
}

void CPreviewWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) { Scroll(SB_HORZ, nSBCode, nPos); }

void CPreviewWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) { Scroll(SB_VERT, nSBCode, nPos); }

void CPreviewWnd::OnPaint() {
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    RECT area = GetPageArea();
    ::FillRect(hDC, &area, reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1));
    SIZE page = GetPageSize();
    if (page.cx > 0 && page.cy > 0) {
        int pages = (m_nZoom == 0 && m_nPages == 2) ? 2 : 1;
        int areaW = area.right - area.left;
        int areaH = area.bottom - area.top;
        int rowW = pages * page.cx + (pages - 1) * kMargin;
        int x = area.left + std::max(kMargin, (areaW - rowW) / 2) - m_ptScroll.x;
        int y = area.top + std::max(kMargin, (areaH - static_cast<int>(page.cy)) / 2) - m_ptScroll.y;
        HENHMETAFILE shown[2] = {m_hPage, m_hPage2};
        for (int i = 0; i < pages; ++i) {
            if (i == 1 && shown[1] == nullptr) break;  // no page after the last one
            RECT rect = {x, y, x + page.cx, y + page.cy};
            ::FillRect(hDC, &rect, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
            if (shown[i] != nullptr) PlayPage(hDC, shown[i], rect, GetSheetMM());
            x += page.cx + kMargin;
        }
    }
    ::EndPaint(m_hWnd, &ps);
}

BOOL CPreviewWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case AFX_ID_PREVIEW_PRINT: Print(); return TRUE;
    case AFX_ID_PREVIEW_NEXT:
        if (m_wndToolBar.SendMessage(TB_ISBUTTONENABLED, AFX_ID_PREVIEW_NEXT) != 0) ShowPage(m_pInfo->m_nCurPage + 1);
        return TRUE;
    case AFX_ID_PREVIEW_PREV:
        if (m_pInfo->m_nCurPage > m_pInfo->GetMinPage()) ShowPage(m_pInfo->m_nCurPage - 1);
        return TRUE;
    case AFX_ID_PREVIEW_NUMPAGE:
        if (m_nZoom == 0) SetPagesShown(m_nPages == 2 ? 1 : 2);
        return TRUE;
    case AFX_ID_PREVIEW_ZOOMIN: SetZoom(m_nZoom + 1); return TRUE;
    case AFX_ID_PREVIEW_ZOOMOUT: SetZoom(m_nZoom - 1); return TRUE;
    case AFX_ID_PREVIEW_CLOSE: PostMessage(WM_CLOSE); return TRUE;
    default: return CWnd::OnCommand(wParam, lParam);
    }
}

BOOL CPreviewWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    NMHDR* pHeader = reinterpret_cast<NMHDR*>(lParam);
    // Tool tips of the tool bar: the second line of the command's string, in whichever form the
    // tool tip asks.
    if (pHeader->code == TTN_GETDISPINFOA) {
        NMTTDISPINFOA* pInfo = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        m_strTip = ShortName(static_cast<UINT>(pHeader->idFrom), "");
        pInfo->lpszText = const_cast<LPSTR>(m_strTip.GetString());
        *pResult = 0;
        return TRUE;
    }
    if (pHeader->code == TTN_GETDISPINFOW) {
        NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        m_strTip = ShortName(static_cast<UINT>(pHeader->idFrom), "");
        const int n = ::MultiByteToWideChar(CP_ACP, 0, m_strTip.GetString(), -1, m_szTipW,
                                            static_cast<int>(std::size(m_szTipW)));
        m_szTipW[n > 0 ? n - 1 : 0] = L'\0';
        pInfo->lpszText = m_szTipW;
        *pResult = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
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
        if (m_pInfo->m_nCurPage > m_pInfo->GetMinPage()) ShowPage(m_pInfo->m_nCurPage - 1);
        break;
    case 'P':
        Print();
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
    // The preview stands in for the main window while it runs: the main window's caption, saying
    // that this is the preview, and its icons.
    char owner[256] = {};
    if (hOwner != nullptr) ::GetWindowTextA(hOwner, owner, sizeof owner);
    CString caption = ShortName(ID_FILE_PRINT_PREVIEW, "Print Preview");
    if (owner[0] != '\0') caption = CString(owner) + " - " + caption;
    DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_HSCROLL | WS_VSCROLL;
    // The owner is disabled before the preview exists, as for a modal dialog: an owner that
    // disables the windows it owns while it is disabled (its palettes) must not take the preview
    // with them, or the preview would take no click and no activation.
    const BOOL bEnable = hOwner != nullptr && ::IsWindowEnabled(hOwner);
    if (bEnable) ::EnableWindow(hOwner, FALSE);
    const bool created = pWnd->CreateEx(0, nullptr, caption.GetString(), dwStyle, rect.left, rect.top,
                                        rect.right - rect.left, rect.bottom - rect.top, hOwner, nullptr) != FALSE;
    if (created) {
        if (hOwner != nullptr) {
            for (WPARAM size : {WPARAM{ICON_BIG}, WPARAM{ICON_SMALL}}) {
                auto icon = reinterpret_cast<HICON>(::SendMessageA(hOwner, WM_GETICON, size, 0));
                if (icon == nullptr)
                    icon = reinterpret_cast<HICON>(::GetClassLongPtrA(hOwner, size == ICON_BIG ? GCLP_HICON : GCLP_HICONSM));
                if (icon != nullptr) pWnd->SendMessage(WM_SETICON, size, reinterpret_cast<LPARAM>(icon));
            }
        }
        pWnd->ShowPage(pInfo->GetMinPage());
        pWnd->UpdateScrollBars();
        pWnd->ShowWindow(SW_SHOW);
        pWnd->RunModalLoop();
    }
    if (bEnable) ::EnableWindow(hOwner, TRUE);
    if (created) {
        // The owner takes the activation back before the preview goes, as from a modal dialog.
        if (hOwner != nullptr && ::GetActiveWindow() == pWnd->m_hWnd) ::SetActiveWindow(hOwner);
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
