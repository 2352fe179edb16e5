/*
 * Lets the user pick how many pages across and down make up the drawing, by clicking or dragging
 * on a grid of page cells, and sets the print order options. EditDocument loads the grid and the
 * options from the page setup, runs the dialog and writes everything back after OK. The grid holds
 * each choice between the pages the drawing needs and those that fit in kMaxPoints, then messages
 * the dialog, which rewrites the size texts. SetPages has to run before the grid window exists,
 * since its first layout uses the page size. Sizes are in points, 72 to the inch.
 */
#include "ui/DrawingSizeDlg.h"

#include "document/EditValue.h"
#include "document/KestraneDoc.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Pixels left free to the right of the grid and below it.
constexpr int kMargin = 10;
constexpr int kMinDragSlack = 2;

// When the minimum exceeds the maximum the minimum wins, so a drawing already past the limit keeps
// its pages; std::clamp is undefined for such bounds.
int32_t Held(int32_t v, int32_t minimum, int32_t maximum) { return std::max(minimum, std::min(v, maximum)); }

// Rounds up, for a not negative and b above zero: 1000 points on pages of 300 give 1299 / 300 = 4,
// the last page being used in part.
int32_t CeilDiv(int32_t a, int32_t b) { return (a + b - 1) / b; }

// A 16.16 edge rounded to whole points.
int32_t WholePoints(int32_t v) { return static_cast<int32_t>(std::lround(v / 65536.0)); }

}  // namespace

// -- The page grid ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDrawingSizeWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

void CDrawingSizeWnd::SetPages(SIZE pageSize, SIZE pages, SIZE minimum) {
    // At least one point, because the page size is a divisor below.
    m_pageWidth = std::max<int32_t>(1, pageSize.cx);
    m_pageHeight = std::max<int32_t>(1, pageSize.cy);
    m_across = pages.cx;
    m_down = pages.cy;
    m_minAcross = minimum.cx;
    m_minDown = minimum.cy;
    m_maxAcross = CeilDiv(kMaxPoints, m_pageWidth);
    m_maxDown = CeilDiv(kMaxPoints, m_pageHeight);
}

void CDrawingSizeWnd::Layout(int cx, int cy) {
    // A cell is at least one pixel, so that a page larger than the picture still has a column.
    m_cellWidth = std::max(1, ::MulDiv(cx - kMargin, m_pageWidth, kMaxPoints));
    // Scales so that kMaxPoints fills the window less the margin: a page a tenth of that height
    // gets 20 pixels in a window 210 high.
    m_cellHeight = std::max(1, ::MulDiv(cy - kMargin, m_pageHeight, kMaxPoints));
    m_maxAcross = CeilDiv(kMaxPoints, m_pageWidth);
    m_maxDown = CeilDiv(kMaxPoints, m_pageHeight);
}

void CDrawingSizeWnd::OnSize(UINT, int cx, int cy) { Layout(cx, cy); }

void CDrawingSizeWnd::Paint(CDC& dc, const CRect& client) const {
    dc.FillSolidRect(&client, RGB(0xC0, 0xC0, 0xC0));
    const int width = m_maxAcross * m_cellWidth;
    const int height = m_maxDown * m_cellHeight;
    dc.FillSolidRect(0, 0, width, height, RGB(0xFF, 0xFF, 0xFF));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    // Runs to the maximum inclusive, since n cells need n + 1 lines.
    for (int i = 0; i <= m_maxAcross; ++i) {
        dc.MoveTo(i * m_cellWidth, 0);
        dc.LineTo(i * m_cellWidth, height);
    }
    for (int j = 0; j <= m_maxDown; ++j) {
        dc.MoveTo(0, j * m_cellHeight);
        dc.LineTo(width, j * m_cellHeight);
    }
    // The pen must be out of the device context before its object is destroyed at the end of the
    // method.
    dc.SelectObject(old);
    const CRect chosen(0, 0, m_across * m_cellWidth, m_down * m_cellHeight);
    // Inverting instead of filling keeps the page lines visible, white on black, in the chosen
    // part.
    dc.InvertRect(&chosen);
}

void CDrawingSizeWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Paint(dc, client);
}

void CDrawingSizeWnd::ChoosePages(int x, int y) {
    // Keeps the divisions below from running before Layout has set the cell size.
    if (m_cellWidth <= 0 || m_cellHeight <= 0) return;
    // The cell under the point is included: with cells of 20 pixels, x = 45 gives 45 / 20 + 1 = 3
    // pages. A point left of the grid comes out too low and is raised to the minimum.
    const int32_t across = Held(x / m_cellWidth + 1, m_minAcross, m_maxAcross);
    const int32_t down = Held(y / m_cellHeight + 1, m_minDown, m_maxDown);
    // A drag within one cell ends here, without a repaint or a message.
    if (across == m_across && down == m_down) return;
    m_across = across;
    m_down = down;
    if (m_hWnd == nullptr) return;
    Invalidate();
    CWnd* parent = GetParent();
    // Sent after the new counts are stored, because the dialog reads them back with GetPages while
    // handling it.
    if (parent != nullptr) parent->SendMessage(WM_DRAWING_SIZE_GRID_CHANGED, static_cast<WPARAM>(GetDlgCtrlID()), 0);
}

void CDrawingSizeWnd::OnLButtonDown(UINT, CPoint point) {
    // With the capture, the moves and the release arrive even when the pointer has left the
    // window.
    SetCapture();
    ChoosePages(point.x, point.y);
    m_dragging = true;
}

void CDrawingSizeWnd::OnMouseMove(UINT, CPoint point) {
    if (!m_dragging) return;
    // A little beyond the last cell still reaches it; farther away the choice stays.
    CRect area;
    GetClientRect(&area);
    // The slack is one cell, but at least 2 pixels when cells are only one pixel wide. It widens
    // the right and bottom sides only.
    area.right += std::max<int>(m_cellWidth, kMinDragSlack);
    area.bottom += std::max<int>(m_cellHeight, kMinDragSlack);
    if (area.PtInRect(point)) ChoosePages(point.x, point.y);
}

void CDrawingSizeWnd::OnLButtonUp(UINT, CPoint) {
    if (!m_dragging) return;
    ::ReleaseCapture();
    m_dragging = false;
}

// -- The dialog -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDrawingSizeDlg, CDialog)
    ON_MESSAGE(WM_DRAWING_SIZE_GRID_CHANGED, &CDrawingSizeDlg::OnGridChanged)
END_MESSAGE_MAP()

CDrawingSizeDlg::CDrawingSizeDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CDrawingSizeDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DS_INCHES, m_inches);
    DDX_Control(pDX, IDC_DS_CENTIMETERS, m_centimeters);
    // The value is the index of the chosen button within its group, so 0 means down first.
    DDX_Radio(pDX, IDC_DS_DOWN_FIRST, m_pageOrder);
    DDX_Check(pDX, IDC_DS_LAST_PAGE_FIRST, m_printLastPageFirst);
    DDX_Check(pDX, IDC_DS_REGISTRATION_MARKS, m_printRegistrationMarks);
}

BOOL CDrawingSizeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const HINSTANCE resources = AfxGetResourceHandle();
    for (auto [id, icon] : {std::pair{IDC_DS_DOWN_FIRST, IDI_PAGES_DOWN_FIRST},
                            std::pair{IDC_DS_ACROSS_FIRST, IDI_PAGES_ACROSS_FIRST}}) {
        const HICON hIcon = ::LoadIconA(resources, MAKEINTRESOURCEA(icon));
        ::SendDlgItemMessageA(m_hWnd, id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon));
    }
    CRect place;
    // The template's placeholder gives the grid its place; its screen rectangle is turned into
    // dialog coordinates for Create.
    GetDlgItem(IDC_DS_GRID_PLACE)->GetWindowRect(&place);
    ScreenToClient(&place);
    // The cells scale with the window, so any change of size has to repaint all of it.
    const LPCSTR wndClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW));
    m_grid.Create(wndClass, nullptr, WS_CHILD | WS_VISIBLE, place, this, IDC_DS_GRID);
    // Creating the grid sends no change message, so the first texts are written here.
    UpdateSizeTexts();
    return TRUE;
}

LRESULT CDrawingSizeDlg::OnGridChanged(WPARAM, LPARAM) {
    UpdateSizeTexts();
    return 0;
}

void CDrawingSizeDlg::UpdateSizeTexts() {
    const SIZE pages = m_grid.GetPages();
    const SIZE page = m_grid.GetPageSize();
    const int64_t kMax = CDrawingSizeWnd::kMaxPoints;
    // The last page may reach past the limit, so the size is capped at it; the product is taken in
    // 64 bits to avoid overflow.
    const double width = static_cast<double>(std::min<int64_t>(int64_t{pages.cx} * page.cx, kMax));
    const double height = static_cast<double>(std::min<int64_t>(int64_t{pages.cy} * page.cy, kMax));
    CString text;
    // Two pages of 612 points are 1224 points: 17.00 inches, or 43.18 cm.
    text.Format("%.2f x %.2f cm", width * 2.54 / 72, height * 2.54 / 72);
    m_centimeters.SetWindowText(text.GetString());
    text.Format("%.2f x %.2f inches", width / 72, height / 72);
    m_inches.SetWindowText(text.GetString());
}

SIZE CDrawingSizeDlg::MinimumPages(const CKestraneDoc& doc) {
    LongRect extent;
    doc.GetDrawingExtent(extent, TRUE);
    // An extent whose edges are reversed means there is nothing to fit, so one page is enough.
    if (extent.right < extent.left || extent.bottom < extent.top) return {1, 1};
    const int32_t pageWidth = std::max<int32_t>(1, doc.GetPageSetup().m_pageSize.cx);
    const int32_t pageHeight = std::max<int32_t>(1, doc.GetPageSetup().m_pageSize.cy);
    // Counts the page on which the extent ends: on pages 612 points wide, a right edge at 700
    // gives 700 / 612 + 1 = 2, and so does one at exactly 612.
    return {WholePoints(extent.right) / pageWidth + 1, WholePoints(extent.bottom) / pageHeight + 1};
}

// Returns false on Cancel, with the page setup untouched.
bool CDrawingSizeDlg::EditDocument(CKestraneDoc& doc, CWnd* pParent) {
    CDrawingSizeDlg dlg(pParent);
    dlg.m_grid.SetPages(doc.GetPageSetup().m_pageSize, doc.GetPageSetup().m_pageCount, MinimumPages(doc));
    dlg.m_pageOrder = doc.GetPageSetup().m_pageOrderAcross;
    dlg.m_printLastPageFirst = doc.GetPageSetup().m_printLastPageFirst;
    dlg.m_printRegistrationMarks = doc.GetPageSetup().m_printRegistrationMarks;
    if (dlg.DoModal() != IDOK) return false;
    // All four values are set in one EditValue call, so the document takes them as a single edit.
    EditValue(doc, [&](PageSetup& page) {
        page.m_pageOrderAcross = dlg.m_pageOrder;
        page.m_printLastPageFirst = dlg.m_printLastPageFirst;
        page.m_printRegistrationMarks = dlg.m_printRegistrationMarks;
        page.m_pageCount = dlg.m_grid.GetPages();
    });
    // Runs once the new page count is stored and before the views are told to update.
    doc.UpdateZoomLimit();
    doc.UpdateAllViews(nullptr, kHintDrawingSize, nullptr);
    return true;
}
