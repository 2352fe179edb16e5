/*
 * Draws and edits a gradient's stops as square markers under a colour strip, and sets a radial
 * gradient's centre by mouse in a preview. Both windows hold no gradient of their own: they change
 * the one the dialog's Current() returns and then call Changed(), which repaints them. In the
 * stops editor a press on a marker starts a drag, a recolouring or a deletion, and a press between
 * markers adds a stop. Its geometry is taken from the preview window, so the strip lies exactly
 * under the preview.
 */
#include "ui/GradientEditWnd.h"

#include "platform/time/Clock.h"
#include "shapes/GradientPack.h"
#include "ui/ChooseColorDlg.h"
#include "ui/GradientDlg.h"

#include <algorithm>
#include <cmath>

namespace {

COLORREF InverseColor(COLORREF c) { return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)); }

// No background brush is given, because both windows paint their whole client area themselves.
LPCSTR GradientWindowClass() {
    return AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr);
}

// On Cancel the colour is left as it was passed in.
bool ChooseWithColorDialog(COLORREF& color, CWnd* pParent) {
    CChooseColorDlg dlg(color, pParent);
    if (dlg.DoModal() != IDOK) return false;
    color = dlg.GetColor();
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CGradientEditWnd

BEGIN_MESSAGE_MAP(CGradientEditWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CGradientEditWnd::~CGradientEditWnd() { ReleaseBuffer(); }

BOOL CGradientEditWnd::CreateOver(CWnd* pParent, const CRect& rect, UINT id) {
    return Create(GradientWindowClass(), "", WS_CHILD | WS_VISIBLE, rect, pParent, id);
}

void CGradientEditWnd::ReleaseBuffer() {
    if (m_memDC.m_hDC != nullptr) {
        // GDI does not delete a bitmap that is still selected into a device context, so the
        // original one goes back first.
        if (m_oldBitmap != nullptr) ::SelectObject(m_memDC.m_hDC, m_oldBitmap);
        m_memDC.DeleteDC();
    }
    m_oldBitmap = nullptr;
    m_bitmap.DeleteObject();
    m_bufferSize = CSize(0, 0);
}

void CGradientEditWnd::OnDestroy() {
    ReleaseBuffer();
    CWnd::OnDestroy();
}

// Called again before each use, as the preview can move or change width. Without a dialog or
// preview window the strip has no width, which StripTooNarrow() reports.
void CGradientEditWnd::UpdateGeometry() {
    GetClientRect(&m_client);
    m_left = m_right = m_markerSize = 0;
    if (m_dialog == nullptr || m_dialog->m_preview.m_hWnd == nullptr) return;
    CRect preview;
    m_dialog->m_preview.GetWindowRect(&preview);
    ScreenToClient(&preview);
    m_left = preview.left;
    m_right = preview.right;
    m_markerSize = std::max(0, m_left);
}

// Guards the divisions by the strip's width in AddStopAt() and MoveStop().
bool CGradientEditWnd::StripTooNarrow() const { return m_right - m_left <= 0 || m_right - m_left < m_markerSize; }

CRect CGradientEditWnd::MarkerRect(int i) {
    UpdateGeometry();
    const CGradientPack& gradient = m_dialog->Current();
    // With a strip from 10 to 210 and markers 10 wide, position 0.5 gives x = 110 and a marker
    // from 105 to 115.
    const int x = m_left + static_cast<int>(std::floor((m_right - m_left) * gradient.m_positions[i]));
    const int left = x - m_markerSize / 2;
    return CRect(left, m_client.bottom - m_markerSize, left + m_markerSize, m_client.bottom);
}

// Where markers overlap, the stop with the lowest index is taken.
int CGradientEditWnd::MarkerAt(CPoint point) {
    if (m_dialog == nullptr) return -1;
    const int n = m_dialog->Current().GetStopCount();
    for (int i = 0; i < n; ++i) {
        if (MarkerRect(i).PtInRect(point)) return i;
    }
    return -1;
}

void CGradientEditWnd::PaintBuffer() {
    UpdateGeometry();
    const CSize size = m_client.Size();
    if (m_memDC.m_hDC == nullptr) {
        CClientDC windowDC(this);
        if (!m_memDC.CreateCompatibleDC(&windowDC)) return;
    }
    // The bitmap is kept between paints and made again only when the client size changes.
    if (m_bitmap.m_hObject == nullptr || size != m_bufferSize) {
        CClientDC windowDC(this);
        if (m_oldBitmap != nullptr) ::SelectObject(m_memDC.m_hDC, m_oldBitmap);
        m_oldBitmap = nullptr;
        m_bitmap.DeleteObject();
        m_bufferSize = CSize(0, 0);
        // The bitmap is at least 1 by 1, but m_bufferSize below keeps the real size, so OnPaint
        // copies nothing for an empty window.
        if (!m_bitmap.CreateCompatibleBitmap(&windowDC, std::max<int>(size.cx, 1), std::max<int>(size.cy, 1))) return;
        m_oldBitmap = ::SelectObject(m_memDC.m_hDC, m_bitmap.m_hObject);
        m_bufferSize = size;
    }
    m_memDC.FillSolidRect(&m_client, ::GetSysColor(COLOR_BTNFACE));
    if (m_dialog == nullptr) return;
    const CGradientPack& gradient = m_dialog->Current();
    const int n = gradient.GetStopCount();
    if (n == 0) return;
    // Ends half a margin above the lower edge, so the lower half of each marker stands out below
    // the strip.
    const CRect strip(m_left, m_client.top, m_right, m_client.bottom - m_left / 2);
    if (strip.right > strip.left && strip.bottom > strip.top) gradient.PaintLinearDC(m_memDC.m_hDC, strip, -90, 255);
    for (int i = 0; i < n; ++i) {
        const COLORREF color = gradient.m_colors[i] & 0xFFFFFF;
        const CRect marker = MarkerRect(i);
        // Outlined in the inverse colour so the marker stands out from its own fill.
        CBrush outline(InverseColor(color));
        m_memDC.FillSolidRect(&marker, color);
        m_memDC.FrameRect(&marker, &outline);
    }
}

void CGradientEditWnd::OnPaint() {
    CPaintDC dc(this);
    PaintBuffer();
    if (m_bufferSize.cx > 0) dc.BitBlt(0, 0, m_bufferSize.cx, m_bufferSize.cy, &m_memDC, 0, 0, SRCCOPY);
}

BOOL CGradientEditWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CGradientEditWnd::OnLButtonDown(UINT, CPoint point) {
    if (m_dialog == nullptr) return;
    const int hit = MarkerAt(point);
    if (hit < 0) {
        AddStopAt(point);
        return;
    }
    const int n = m_dialog->Current().GetStopCount();
    const int half = m_markerSize / 2;
    m_pressed = hit;
    // Half a marker is kept from the neighbour's edge, so markers can touch but not overlap: next
    // to a marker from 105 to 115 a 10-pixel marker's centre stops at 100. These limits stay fixed
    // for the whole press.
    m_minX = hit == 0 ? m_left : MarkerRect(hit - 1).right + half;
    m_maxX = hit == n - 1 ? m_right : MarkerRect(hit + 1).left - half;
    m_dragging = 0;
    SetCapture();
    m_pressTime = NowMilliseconds();
}

void CGradientEditWnd::AddStopAt(CPoint point) {
    UpdateGeometry();
    const int s = m_markerSize;
    if (StripTooNarrow()) return;
    // Only the marker band along the lower edge takes new stops.
    if (point.y < m_client.bottom - s || point.y >= m_client.bottom) return;
    CGradientPack& gradient = m_dialog->Current();
    const int n = gradient.GetStopCount();
    // Gap i lies between marker i - 1 and marker i.
    for (int i = 0; i <= n; ++i) {
        const int gapLeft = i == 0 ? m_left : MarkerRect(i - 1).right;
        const int gapRight = i == n ? m_right : MarkerRect(i).left;
        if (point.x < gapLeft || point.x >= gapRight) continue;
        if (gapRight - gapLeft < s) return;
        // The new marker is centred on the press, then shifted to fit the gap. With s = 10 and a
        // gap from 20 to 60, a press at 22 gives 17 to 27, which becomes 20 to 30 with its centre
        // at 25.
        int left = point.x - s / 2;
        int right = point.x + s / 2;
        if (left < gapLeft) {
            left = gapLeft;
            right = gapLeft + s;
        }
        if (right > gapRight) {
            right = gapRight;
            left = gapRight - s;
        }
        if (left < gapLeft) return;
        const int centre = (left + right) / 2;
        // The colour is read from the buffer, so it has to show the current stops first.
        PaintBuffer();
        const COLORREF shown = m_memDC.GetPixel(centre, m_client.Height() / 2);
        const double position = static_cast<double>(centre - m_left) / (m_right - m_left);
        // Both arrays take the stop at the same index; gap i lies before stop i, so the positions
        // stay in order.
        gradient.m_positions.InsertAt(i, position);
        gradient.m_colors.InsertAt(i, static_cast<uint32_t>(shown & 0xFFFFFF));
        m_dialog->Changed(false);
        return;
    }
}

void CGradientEditWnd::MoveStop(int x) {
    if (m_dialog == nullptr || m_pressed < 0) return;
    UpdateGeometry();
    // std::clamp needs its lower limit not above the upper one; stops set too close together can
    // break that.
    if (StripTooNarrow() || m_minX > m_maxX) return;
    CGradientPack& gradient = m_dialog->Current();
    if (m_pressed >= gradient.GetStopCount()) return;
    x = std::clamp(x, m_minX, m_maxX);
    gradient.m_positions[m_pressed] = static_cast<double>(x - m_left) / (m_right - m_left);
    m_dialog->Changed(false);
}

void CGradientEditWnd::OnMouseMove(UINT, CPoint point) {
    if (m_pressed < 0 || m_dialog == nullptr) return;
    // Decides once per press what the movement means. With three or more stops, leaving the band
    // deletes the stop, and leaving the markers sideways starts a drag; until then small movements
    // change nothing.
    if (m_dragging == 0) {
        CGradientPack& gradient = m_dialog->Current();
        const int n = gradient.GetStopCount();
        if (n < 3) {
            m_dragging = 1;
        } else if (point.y >= m_client.bottom || point.y <= m_client.bottom - m_markerSize) {
            // Pulled off the band: the stop goes.
            gradient.m_positions.RemoveAt(m_pressed);
            gradient.m_colors.RemoveAt(m_pressed);
            m_pressed = -1;
            m_dialog->Changed(false);
            ReleaseCapture();
            return;
        } else if (MarkerAt(point) < 0) {
            m_dragging = 1;
        }
    }
    if (m_dragging != 0) MoveStop(point.x);
}

void CGradientEditWnd::OnLButtonUp(UINT, CPoint point) {
    if (m_pressed < 0 || m_dialog == nullptr) return;
    const int stop = m_pressed;
    // The time since the press decides, not the distance moved: from kClickMilliseconds on, the
    // release places the stop.
    if (NowMilliseconds() - m_pressTime >= kClickMilliseconds) {
        MoveStop(point.x);
        m_dragging = 0;
        m_pressed = -1;
        ReleaseCapture();
        return;
    }
    // A click recolours the stop.
    m_dragging = 0;
    // The press ends before the modal colour dialog opens, so mouse messages during it cannot move
    // the stop.
    m_pressed = -1;
    ReleaseCapture();
    CGradientPack& gradient = m_dialog->Current();
    if (stop >= gradient.GetStopCount()) return;
    COLORREF color = gradient.m_colors[stop] & 0xFFFFFF;
    // The gradient dialog owns the colour dialog: owned by the main window, the colour dialog
    // would enable that window again on closing and bring it in front of the gradient dialog,
    // which is still modal.
    if (!ChooseWithColorDialog(color, GetParent())) return;
    m_dialog->Current().m_colors[stop] = static_cast<uint32_t>(color & 0xFFFFFF);
    m_dialog->Changed(false);
}

// ---------------------------------------------------------------------------------------------
// CGradientPreviewWnd

BEGIN_MESSAGE_MAP(CGradientPreviewWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CGradientPreviewWnd::CreateOver(CWnd* pParent, const CRect& rect, UINT id) {
    return Create(GradientWindowClass(), "", WS_CHILD | WS_VISIBLE, rect, pParent, id);
}

// The centre is stored as an offset from the middle, in parts of the window's size: x = 150 in a
// width of 200 gives 0.25. It is not limited, so a captured drag to x = 220 gives 0.6.
void CGradientPreviewWnd::SetCenter(int x, int y) {
    if (m_dialog == nullptr) return;
    CRect client;
    GetClientRect(&client);
    if (client.Width() <= 0 || client.Height() <= 0) return;
    CGradientPack& gradient = m_dialog->Current();
    gradient.m_centerX = static_cast<double>(x - (client.left + client.right) / 2) / client.Width();
    gradient.m_centerY = static_cast<double>(y - (client.top + client.bottom) / 2) / client.Height();
    m_dialog->Changed(false);
}

// Only a radial gradient starts a drag, so the move and release handlers need to test only
// m_dragging.
void CGradientPreviewWnd::OnLButtonDown(UINT, CPoint point) {
    if (m_dialog == nullptr || m_dialog->Current().m_bRadial == 0) return;
    SetCenter(point.x, point.y);
    m_dragging = 1;
    SetCapture();
}

void CGradientPreviewWnd::OnMouseMove(UINT, CPoint point) {
    if (m_dragging != 0) SetCenter(point.x, point.y);
}

void CGradientPreviewWnd::OnLButtonUp(UINT, CPoint point) {
    if (m_dragging == 0) return;
    SetCenter(point.x, point.y);
    m_dragging = 0;
    ReleaseCapture();
}

void CGradientPreviewWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_dialog == nullptr || m_dialog->Current().GetStopCount() == 0) {
        dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
        return;
    }
    // White lies under the gradient wherever PaintDC leaves pixels unpainted.
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    m_dialog->Current().PaintDC(dc.m_hDC, client, 255);
}

// OnPaint covers the whole client area, so erasing first would only add flicker.
BOOL CGradientPreviewWnd::OnEraseBkgnd(CDC*) { return TRUE; }
