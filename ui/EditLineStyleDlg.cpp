/*
 * Lets the user shape a dash pattern by dragging in an enlarged picture of it, with tick marks and
 * a sample line that follow the drag. A record is a count byte, then lengths that are dashes at
 * odd and gaps at even positions, then end marks. The dialog copies the caller's record into
 * m_working, and the editor control works on that same array. Each mouse move of a drag rebuilds
 * it from a snapshot taken at the press, and only OK copies it back to the caller.
 */
#include "ui/EditLineStyleDlg.h"

#include "shapes/DashTable.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

namespace {

// 255 is the end mark, so the longest length is 254: a length of 300 is clamped to 254 and cannot
// end the pattern by accident.
constexpr int kMaxLength = 254;
// Bytes 1 to 17 of the working record may hold lengths while dragging.
constexpr int kLastWorkingIndex = CEditLineStyleWnd::kWorkingSize - 1;

// The number of lengths the working record holds (byte 0, at most what its bytes can hold).
int WorkingCount(const uint8_t* record) { return std::min<int>(record[0], kLastWorkingIndex); }

uint8_t ClampedLength(int length) { return static_cast<uint8_t>(std::clamp(length, 0, kMaxLength)); }

// The lengths the sample walks: from byte 1 up to a 255 or to the fourteenth.
DashLengths SampleLengths(const uint8_t* record) {
    DashLengths dash;
    if (record[0] == 0) return dash;
    for (int i = 1; i <= kMaxDashLengths && record[i] != kDashUnused; ++i) dash.lengths[dash.count++] = record[i];
    return dash;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CEditLineStyleWnd

BEGIN_MESSAGE_MAP(CEditLineStyleWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CEditLineStyleWnd::Rebuild(const uint8_t* snapshot, uint8_t* record, int p, int q, bool gap) {
    // Bytes past the snapshot's sixteen read as the end mark, so every walk below stops.
    const auto S = [snapshot](int k) -> int { return k < kRecordSize ? snapshot[k] : kDashUnused; };
    // p is the present position and q the one where the drag began. Moving left cuts the stretch
    // between them out, moving right inserts p - q units of dash or gap at q, and back at the
    // start the snapshot is restored. With lengths 10, 5, q = 4 and p = 6 the result is 4, 2, 6, 5
    // for a gap and 12, 5 for a dash.
    if (p == q) {
        std::memcpy(record, snapshot, kRecordSize);
        std::fill(record + kRecordSize, record + kWorkingSize, kDashUnused);
        return;
    }
    // The zeros matter: the additions to record[i] below rely on a new segment starting at 0.
    std::fill(record, record + kWorkingSize, 0);
    // The segments before the cut point min(p, q) are kept whole.
    int g = std::min(p, q);
    int i = 1;
    while (i < kRecordSize && S(i) < g) {
        record[i] = static_cast<uint8_t>(S(i));
        g -= S(i);
        ++i;
    }
    record[i] = ClampedLength(g);
    int m = std::max(0, S(i) - g);  // what is left of segment i after the cut
    int k = i;
    if (p < q) {
        // Cutting the stretch from p to q out of the pattern.
        int span = q - p;
        // With lengths 10, 5 and a cut from 4 to 12, six units go from the dash and two from the
        // gap: m = 3 is left and the result is 4, 3.
        if (span > m) {
            k = i + 1;
            span -= m;
            while (k < kRecordSize && S(k) < span) {
                span -= S(k);
                ++k;
            }
            m = std::max(0, S(k) - span);
        } else {
            m -= span;
        }
    } else {
        // Odd positions are dashes: a drag of the other kind starts a new segment.
        const bool isGap = i % 2 == 0;
        // The same kind lengthens segment i. The other kind goes to the next position and what is
        // left of the old segment follows it, so a split turns one length into three.
        if (isGap != gap) ++i;
        record[i] = ClampedLength(record[i] + (p - q));
    }
    // The rest of the snapshot follows.
    if (m == 0) ++k;
    if (S(k) != kDashUnused) {
        // Dashes have to stay at odd positions and gaps at even ones. Where k and i agree, the
        // remainder joins segment i: 4, 3, 5 cut from 2 to 8 loses its gap and becomes one dash of
        // 2 + 4 = 6.
        if (k % 2 != i % 2) ++i;
        record[i] = ClampedLength(record[i] + (m != 0 ? m : S(k)));
        while (i < kRecordSize) {
            ++k;
            if (S(k) == kDashUnused) break;
            record[i + 1] = static_cast<uint8_t>(S(k));
            ++i;
        }
    }
    // A split adds two lengths, so fourteen can grow to sixteen here until OnLButtonUp cuts the
    // count back.
    record[0] = static_cast<uint8_t>(i);
    std::fill(record + i + 1, record + kWorkingSize, kDashUnused);
}

// Nothing is copied: m_record points into the dialog's m_working, so both see each change at once.
// Null detaches the editor and makes the total 0.
void CEditLineStyleWnd::SetDialog(CEditLineStyleDlg* dialog) {
    m_dialog = dialog;
    m_record = dialog != nullptr ? dialog->m_working : nullptr;
    UpdateTotal();
}

void CEditLineStyleWnd::UpdateTotal() {
    m_total = 0;
    if (m_record == nullptr) return;
    const int n = WorkingCount(m_record);
    for (int i = 1; i <= n; ++i) {
        if (m_record[i] != kDashUnused) m_total += m_record[i];
    }
}

void CEditLineStyleWnd::Paint(CDC& dc, const CRect& client) const {
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    const int height = client.Height();
    const int mid = height / 2;
    const int width = client.Width();
    // The pattern: black, with each gap opened white inside it.
    const int barRight = std::min(kPixelsPerUnit * m_total + 1, width);
    dc.FillSolidRect(0, mid - 3, barRight, 6, RGB(0, 0, 0));
    if (m_record != nullptr) {
        const int n = WorkingCount(m_record);
        int start = 0;
        for (int i = 1; i <= n && kPixelsPerUnit * start < width; ++i) {
            const int length = m_record[i] != kDashUnused ? m_record[i] : 0;
            if (i % 2 == 0 && length > 0) {
                const int from = kPixelsPerUnit * start;
                const int to = std::min(kPixelsPerUnit * (start + length), width);
                dc.FillSolidRect(from, mid - 2, to - from, 4, RGB(255, 255, 255));
            }
            start += length;
        }
    }
    // The position marker: a line from the edge to the bar and a handle at its middle, above the
    // bar for a gap, below it for a dash.
    const int x = kPixelsPerUnit * m_position;
    const int top = m_gap != 0 ? 3 : mid + 5;
    const int bottom = m_gap != 0 ? mid - 5 : height - 3;
    dc.FillSolidRect(x, top, 1, std::max(0, bottom - top), RGB(0, 0, 0));
    const int middle = (top + bottom) / 2;
    CGdiObject* oldPen = dc.SelectStockObject(BLACK_PEN);
    CGdiObject* oldBrush = dc.SelectStockObject(m_gap != 0 ? WHITE_BRUSH : BLACK_BRUSH);
    if (m_gap != 0) {
        dc.RoundRect(x - 3, 3, x + 4, middle + 3, 8, 10);
    } else {
        dc.RoundRect(x - 3, middle - 3, x + 4, height - 3, 8, 10);
    }
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void CEditLineStyleWnd::OnLButtonDown(UINT, CPoint) {
    if (m_record == nullptr) return;
    if (m_dialog != nullptr) m_dialog->ShowDrawHint(true);
    // Each move rebuilds from this copy and not from the last result, so dragging back and forth
    // does not pile up changes.
    std::memcpy(m_snapshot, m_record, kRecordSize);
    m_pressPosition = m_position;
    m_dragging = 1;
    SetCapture();
}

void CEditLineStyleWnd::OnMouseMove(UINT, CPoint point) {
    int position = point.x / kPixelsPerUnit;
    // Without a drag the marker stays on the pattern; during one it may go past the end, so the
    // pattern can grow.
    if (m_dragging == 0) position = std::min(position, m_total);
    position = std::max(position, 1);
    if (position != m_position) {
        m_position = position;
        if (m_dragging != 0 && m_record != nullptr) {
            Rebuild(m_snapshot, m_record, m_position, m_pressPosition, m_gap != 0);
            UpdateTotal();
            if (m_dialog != nullptr) m_dialog->RepaintTicksAndSample();
        }
        Invalidate(FALSE);
    }
    if (m_dragging == 0) {
        CRect client;
        GetClientRect(&client);
        const uint8_t gap = point.y < client.Height() / 2 ? 1 : 0;
        if (gap != m_gap) {
            m_gap = gap;
            Invalidate(FALSE);
        }
        if (m_dialog != nullptr) m_dialog->ShowGapHint(m_gap != 0);
    }
    UpdateWindow();
}

void CEditLineStyleWnd::OnLButtonUp(UINT, CPoint) {
    if (m_dragging == 0) return;
    ReleaseCapture();
    m_dragging = 0;
    // Byte 15 takes the end mark after fourteen lengths, which fills the sixteen bytes that OnOK
    // copies.
    if (m_record != nullptr && m_record[0] > kMaxDashLengths) {
        m_record[0] = kMaxDashLengths;
        m_record[kMaxDashLengths + 1] = kDashUnused;
        UpdateTotal();
        Invalidate(FALSE);
        if (m_dialog != nullptr) m_dialog->RepaintTicksAndSample();
    }
    if (m_dialog != nullptr) {
        m_dialog->ShowDrawHint(false);
        m_dialog->UpdateRevert();
    }
}

void CEditLineStyleWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Paint(dc, client);
}

// Paint fills the whole client area, so erasing first would only add flicker.
BOOL CEditLineStyleWnd::OnEraseBkgnd(CDC*) { return TRUE; }

// ---------------------------------------------------------------------------------------------
// CEditLineStyleDlg

BEGIN_MESSAGE_MAP(CEditLineStyleDlg, CDialog)
    ON_BN_CLICKED(IDC_DASH_INCH, &CEditLineStyleDlg::OnUnits)
    ON_BN_CLICKED(IDC_DASH_CM, &CEditLineStyleDlg::OnUnits)
    ON_BN_CLICKED(IDC_DASH_REVERT, &CEditLineStyleDlg::OnRevert)
    ON_WM_DRAWITEM()
    ON_WM_MOUSEMOVE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CEditLineStyleDlg::CEditLineStyleDlg(uint8_t* record, CWnd* pParent) : CDialog(IDD, pParent), m_target(record) {
    // The record stays the caller's and has to outlive the dialog, as OnOK writes to it.
    // LoadWorking goes first because SetDialog sums m_working.
    LoadWorking();
    m_editor.SetDialog(this);
}

void CEditLineStyleDlg::LoadWorking() {
    std::memcpy(m_working, m_target, CEditLineStyleWnd::kRecordSize);
    std::fill(m_working + CEditLineStyleWnd::kRecordSize, m_working + CEditLineStyleWnd::kWorkingSize, kDashUnused);
    // A record the drawings read otherwise than its bytes say (a wrong count, no end mark, a
    // zero first length) is edited as they read it, so the drag works on what the user sees.
    const DashLengths dash = ReadDashRecord(m_target);
    // An empty pattern needs both a count of 0 and an end mark right after it. A record that fails
    // this test is rewritten below, and OK stores that form even if nothing was dragged.
    const bool asRead = dash.count == 0 ? m_target[0] == 0 && m_target[1] == kDashUnused : m_target[0] == dash.count;
    if (asRead) return;
    std::fill(m_working, m_working + CEditLineStyleWnd::kWorkingSize, kDashUnused);
    m_working[0] = static_cast<uint8_t>(dash.count);
    std::copy(dash.lengths, dash.lengths + dash.count, m_working + 1);
}

void CEditLineStyleDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DASH_WHITE, m_white);
    DDX_Control(pDX, IDC_DASH_DRAW, m_draw);
    DDX_Control(pDX, IDC_DASH_BLACK, m_black);
    DDX_Control(pDX, IDC_DASH_EDITOR, m_editor);
    DDX_Control(pDX, IDC_DASH_RULER, m_ruler);
    DDX_Radio(pDX, IDC_DASH_INCH, m_units);
}

BOOL CEditLineStyleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowRuler(IDB_DASH_RULER_INCH);
    return TRUE;
}

void CEditLineStyleDlg::ShowRuler(UINT bitmapId) {
    const HBITMAP picture = ::CreateMappedBitmap(AfxGetResourceHandle(), static_cast<INT_PTR>(bitmapId), 0, nullptr, 0);
    if (picture == nullptr) return;
    // The control gets the new picture before the old one is deleted, so it is not left with a
    // dead handle. If loading fails, the old ruler stays.
    m_ruler.SetBitmap(picture);
    m_rulerBitmap.DeleteObject();
    m_rulerBitmap.Attach(picture);
}

void CEditLineStyleDlg::OnUnits() {
    UpdateData(TRUE);
    // Only the ruler picture changes with the unit; the lengths in m_working stay as they are.
    ShowRuler(m_units == 1 ? IDB_DASH_RULER_CM : IDB_DASH_RULER_INCH);
}

void CEditLineStyleDlg::OnRevert() {
    LoadWorking();
    m_editor.UpdateTotal();
    m_editor.Invalidate(FALSE);
    RepaintTicksAndSample();
    UpdateRevert();
}

void CEditLineStyleDlg::UpdateRevert() {
    if (CWnd* revert = GetDlgItem(IDC_DASH_REVERT))
        revert->EnableWindow(std::memcmp(m_working, m_target, CEditLineStyleWnd::kRecordSize) != 0);
}

void CEditLineStyleDlg::ShowDrawHint(bool show) {
    if (m_draw.m_hWnd != nullptr) m_draw.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CEditLineStyleDlg::ShowGapHint(bool gap) {
    if (m_white.m_hWnd != nullptr) m_white.ShowWindow(gap ? SW_SHOW : SW_HIDE);
    if (m_black.m_hWnd != nullptr) m_black.ShowWindow(gap ? SW_HIDE : SW_SHOW);
}

void CEditLineStyleDlg::RepaintTicksAndSample() {
    for (int id : {IDC_DASH_TICKS, IDC_DASH_SAMPLE}) {
        if (CWnd* item = GetDlgItem(id)) {
            item->Invalidate(FALSE);
            // Painted at once, so that ticks and sample keep up with the drag.
            item->UpdateWindow();
        }
    }
}

void CEditLineStyleDlg::OnOK() {
    // Until this copy the caller's record is unchanged, so Cancel has nothing to undo.
    std::memcpy(m_target, m_working, CEditLineStyleWnd::kRecordSize);
    EndDialog(IDOK);
}

void CEditLineStyleDlg::DrawTicks(CDC& dc, const CRect& item, const uint8_t* record) {
    const COLORREF ink = ::GetSysColor(COLOR_BTNTEXT);
    const int n = WorkingCount(record);
    int sum = 0;
    for (int j = 1; j <= n; ++j) {
        // Each tick marks the end of a length: 4, 2, 6 puts them at 4, 6 and 12 units. The sum
        // does not shrink, so the first tick past the right edge can end the loop.
        if (record[j] != kDashUnused) sum += record[j];
        const int x = item.left + CEditLineStyleWnd::kPixelsPerUnit * sum;
        if (x >= item.right) break;
        dc.FillSolidRect(x, item.top, 1, item.Height(), ink);
    }
}

void CEditLineStyleDlg::DrawSample(CDC& dc, const CRect& item, const uint8_t* record) {
    const COLORREF ink = ::GetSysColor(COLOR_BTNTEXT);
    const int y = (item.top + item.bottom) / 2;
    for (const auto& [from, to] : DashRuns(SampleLengths(record), item.Width())) {
        dc.FillSolidRect(item.left + from, y, to - from, 1, ink);
    }
}

void CEditLineStyleDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) {
    if (nIDCtl != IDC_DASH_TICKS && nIDCtl != IDC_DASH_SAMPLE) {
        CDialog::OnDrawItem(nIDCtl, lpDIS);
        return;
    }
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect item(lpDIS->rcItem);
    // No characters are drawn; ETO_OPAQUE fills the item with the background colour. This wipes
    // the last picture, as the controls are invalidated without erasing.
    pDC->ExtTextOut(0, 0, ETO_OPAQUE, &item, "", 0, nullptr);
    if (nIDCtl == IDC_DASH_TICKS) {
        DrawTicks(*pDC, item, m_working);
    } else {
        DrawSample(*pDC, item, m_working);
    }
}

void CEditLineStyleDlg::OnMouseMove(UINT nFlags, CPoint point) {
    // The dialog gets this message when the pointer is no longer over the editor, so the dash and
    // gap hints go.
    if (m_white.m_hWnd != nullptr) m_white.ShowWindow(SW_HIDE);
    if (m_black.m_hWnd != nullptr) m_black.ShowWindow(SW_HIDE);
    CDialog::OnMouseMove(nFlags, point);
}

void CEditLineStyleDlg::OnDestroy() {
    // The static has to let go of the bitmap before it is deleted.
    if (m_ruler.m_hWnd != nullptr) m_ruler.SetBitmap(nullptr);
    m_rulerBitmap.DeleteObject();
    CDialog::OnDestroy();
}
