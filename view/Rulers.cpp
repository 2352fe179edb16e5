/*
 * Paints the rulers along the top and left edges of the drawing window and turns presses on them
 * into a new zero point. GetTickLayout chooses spacing, label step and tick heights from the
 * resolution and zoom, and Draw paints both rulers from that one layout. OnPress stores a changed
 * zero point in the document's display settings and repaints; Draw reads it back from there, so
 * the two share no state of their own.
 */
#include "view/Rulers.h"

#include "document/KestraneDoc.h"
#include "view/DrawingWindow.h"
#include "view/ScrollingWindow.h"
#include "view/ToolRunner.h"
#include "view/EditingContext.h"
#include "view/Snapper.h"

#include "annotation/DimUnit.h"
#include "document/EditValue.h"
#include "document/Layer.h"
#include "document/Zoom.h"
#include "platform/input/KeyState.h"
#include "view/tools/OriginSketcher.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kBand = CKestraneDoc::kRulerBand;

// Entries past the given values keep what they held, so divisions must not exceed the number of
// values passed.
void SetHeights(int heights[10], std::initializer_list<int> values) {
    int i = 0;
    for (int v : values) heights[i++] = v;
}

// The precision of scale-ruler labels for the units code at the scale index.
int16_t ScaleRulerPrecision(int32_t code, int index, bool english) {
    // The first scale indexes have a precision for each units code. Further on, the precision
    // falls in steps: in an English drawing code 2 gives 2 at index 3, 1 at index 8 and 0 from
    // index 9.
    if (index < (english ? 4 : 5)) {
        switch (code) {
        case 1: return 1;
        case 3: return 3;
        case 0: return 0;
        case 0x4002: return index == 2 ? 3 : 2;
        default: return 2;
        }
    }
    if (code == 2 && index < 9) return 1;
    if (code == 3 && index < 13) return 2;
    if (code == 0x4002 && index < 16) return 1;
    return 0;
}

}  // namespace

// major is the distance in view pixels between labelled ticks, labelStep what the label grows by
// over it, divisions the number of ticks it is split into, and heights the length of each of those
// ticks, the labelled one first.
void CRulers::GetTickLayout(int& major, int32_t& labelStep, int& divisions, int heights[10]) const {
    const CKestraneDoc* drawing = m_edit.GetDocument();
    const int r = drawing->GetUnitsSettings().m_resolution;
    const double z = ZoomScale(drawing->GetZoomState());
    // Truncated to whole pixels, so at a very small zoom this can be 0. The major distance built
    // on it is then 0 too, and Draw paints no ruler.
    const int zoomed = static_cast<int>(std::trunc(r * z));
    if (drawing->GetUnitsSettings().m_english == 0) {
        divisions = 4;
        SetHeights(heights, {16, 4, 8, 4});
        const int twice = static_cast<int>(std::trunc(2 * r * z));
        if (z > 0.25) {
            major = twice;
            labelStep = 2;
        } else if (z == 0.25) {
            // At quarter zoom 8 units take 8 * r / 4 = 2 * r pixels.
            major = 2 * r;
            labelStep = 8;
        } else if (z == 0.125) {
            major = 2 * r;
            labelStep = 20;
        } else {
            major = twice * 10;
            labelStep = 20;
        }
    } else if (r == 86) {
        divisions = 2;
        SetHeights(heights, {16, 8});
        if (z > 0.25) {
            major = zoomed;
            labelStep = 1;
        } else if (z == 0.25) {
            major = r;
            labelStep = 4;
        } else if (z == 0.125) {
            major = r;
            labelStep = 10;
        } else {
            major = zoomed * 10;
            labelStep = 10;
        }
    } else if (z > 0.25) {
        major = zoomed;
        labelStep = 1;
        divisions = 8;
        SetHeights(heights, {16, 2, 4, 2, 8, 2, 4, 2});
    } else if (z == 0.25) {
        major = r;
        labelStep = 4;
        divisions = 8;
        SetHeights(heights, {16, 2, 8, 2, 8, 2, 8, 2});
    } else if (z == 0.125) {
        // Ten units at one eighth zoom: a resolution of 72 gives 90 pixels.
        major = MulDiv(r, 10, 8);
        labelStep = 10;
        divisions = 10;
        SetHeights(heights, {16, 2, 2, 2, 2, 8, 2, 2, 2, 2});
    } else {
        major = zoomed * 12;
        labelStep = 12;
        divisions = 2;
        SetHeights(heights, {16, 8});
    }
    // Scaled labels are worked out from a drawing length, so the step becomes 16.16 points: with r
    // = 72 a step of 2 turns into 144 << 16.
    if (drawing->GetDisplaySettings().m_standardRulers == 0) labelStep = labelStep * r * 65536;
}

// savedClip is the clip region put back after a ruler has been drawn, because each ruler narrows
// the clip to its own band.
void CRulers::Draw(CDC* pDC, HRGN savedClip) {
    CKestraneDoc* drawing = m_edit.GetDocument();
    const bool scaled = drawing->GetDisplaySettings().m_standardRulers == 0;
    CDimUnit units;
    ScaleRatio ratio{1, 1};
    if (scaled) {
        const CLayer* layer = drawing->GetActiveLayer();
        int index = layer != nullptr ? layer->GetScaleIndex() : 0;
        if (index == -1) index = drawing->GetUnitsSettings().FindCustomScaleIndex();
        int32_t code = drawing->GetUnitsSettings().m_unitsCode;
        if (code == 0x4001 && index > 9) code = 0x404;
        units.SetUnits(static_cast<int16_t>(code), 0,
                       ScaleRulerPrecision(code, index, drawing->GetUnitsSettings().m_english != 0),
                       drawing->GetUnitsSettings().m_resolution, 0, 0);
        drawing->GetActiveLayerScale(ratio);
    }
    const int zx = drawing->DocToView(drawing->GetDisplaySettings().m_zeroPoint.x);
    const int zy = drawing->DocToView(drawing->GetDisplaySettings().m_zeroPoint.y);
    int major = 0;
    int32_t q = 0;
    int n = 1;
    int heights[10] = {};
    GetTickLayout(major, q, n, heights);
    // The loops below advance by major and would not end with 0; n is a divisor.
    if (major <= 0 || n <= 0) return;
    // At least one pixel, or the tick loop would stand still when major is smaller than n.
    const int minor = std::max(major / n, 1);

    CBrush white(RGB(255, 255, 255));
    pDC->FillRect(CRect(0, 0, kBand, kBand), &white);
    CFont upright;
    CFont rotated;
    upright.CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Geneva");
    // 900 tenths of a degree: the left ruler's text runs upwards.
    rotated.CreateFont(-10, 0, 900, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Geneva");
    const CRect client = ClientRect(m_window.GetHwnd());
    const int width = client.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
    const int height = client.Height() - ::GetSystemMetrics(SM_CYHSCROLL);
    CPoint scroll;
    m_scrolling.GetScrollOffset(scroll);

    auto label = [&](int32_t v) {
        CString text;
        if (!scaled) {
            // Labels on both sides of the zero point are shown without a sign.
            text.Format("%d", std::abs(v));
        } else {
            // The unit name would repeat at every tick: the ruler shows bare numbers.
            units.FormatUnits(text, static_cast<double>(units.LengthToUnits(ratio, std::abs(v))), 1);
        }
        return text;
    };
    // One ruler: along x (horizontal) or y. The labels are written one character at a time so
    // that a long label straddles its tick.
    auto ruler = [&](bool horizontal) {
        const CRect clip = horizontal ? CRect(kBand, 0, width + 1, kBand) : CRect(0, kBand, kBand, height + 1);
        CRgn region;
        region.CreateRectRgnIndirect(&clip);
        if (pDC->SelectClipRgn(&region, RGN_AND) == NULLREGION) return;
        // Filled before the viewport origin moves, since clip is in unscrolled window coordinates.
        pDC->FillRect(&clip, &white);
        const int position = horizontal ? scroll.x : scroll.y;
        const int extent = horizontal ? width : height;
        const CPoint oldOrigin = pDC->SetViewportOrg(horizontal ? -position : 0, horizontal ? 0 : -position);
        CFont* oldFont = pDC->SelectObject(horizontal ? &upright : &rotated);
        // TextOut now ignores its own coordinates, starts at the current position and moves it
        // past the character; MoveTo therefore places the labels.
        const UINT oldAlign = pDC->SetTextAlign(TA_UPDATECP);
        int p = 0;
        int32_t v = 0;
        // Skips the major steps that lie wholly before the scroll position, counting the label
        // along. At position 500 with a major of 72, p stops at 432 and v at 6 * q.
        while (p + major < position) {
            p += major;
            v += q;
        }
        int zero = horizontal ? zx : zy;
        // Shifts the ticks so that one labelled 0 falls on the zero point, starting one major
        // early to fill the gap before it. Unscrolled, with a major of 72 and zero at 100, the
        // loop leaves 28 and v = -q; then p = -44 and v = -2 * q, so the ticks at -44, 28 and 100
        // read 2, 1 and 0 steps.
        if (zero != 0) {
            while (zero >= major) {
                zero -= major;
                v -= q;
            }
            p += zero - major;
            v -= q;
        }
        auto line = [&](int at, int h) {
            if (horizontal) {
                // LineTo leaves out its end point: height 16 covers the band up to pixel 0, height
                // 4 stops at pixel 12.
                pDC->MoveTo(at, 16);
                pDC->LineTo(at, 15 - h);
            } else {
                pDC->MoveTo(16, at);
                pDC->LineTo(15 - h, at);
            }
        };
        while (p < extent + position) {
            int i = 0;
            for (int t = p + kBand; t - kBand < p + major; t += minor) {
                line(t, heights[i]);
                // Wraps because rounding minor down can add a tick: a major of 36 in 8 parts has
                // ticks every 4 pixels, and the ninth, at 32, must not read past the n heights.
                i = (i + 1) % n;
            }
            const int at = p + kBand;
            const CString text = label(v);
            const int length = text.GetLength();
            // The characters written before the tick. On the top ruler "1234" starts 12 pixels
            // left of it with "12" and goes on with "34" 2 pixels to its right. On the left ruler
            // the start lies below the tick, as the text runs upwards.
            const int lead = length >= 4 ? 2 : 1;
            int offset = horizontal ? 2 : -1;
            if (length >= 2) offset = horizontal ? (length >= 4 ? -12 : -6) : (length >= 4 ? 14 : 7);
            if (horizontal)
                pDC->MoveTo(at + offset, 0);
            else
                pDC->MoveTo(0, at + offset);
            for (int c = 0; c < length; ++c) {
                if (c == lead && length > 1) {
                    if (horizontal)
                        pDC->MoveTo(at + 2, 0);
                    else
                        pDC->MoveTo(0, at - 1);
                }
                pDC->TextOut(0, 0, text.Mid(c, 1));
            }
            v += q;
            p += major;
        }
        pDC->SetTextAlign(oldAlign);
        // The fonts are local to Draw and must be out of the device context before they are
        // destroyed.
        pDC->SelectObject(oldFont);
        pDC->SetViewportOrg(oldOrigin.x, oldOrigin.y);
        ::SelectClipRgn(pDC->m_hDC, savedClip);
    };
    ruler(true);
    ruler(false);
    ::SelectClipRgn(pDC->m_hDC, savedClip);
    // Drawn last, with the clip restored, so that the white fills do not cover the border lines.
    pDC->MoveTo(0, 16);
    pDC->LineTo(width, 16);
    pDC->MoveTo(16, 0);
    pDC->LineTo(16, height);
}

// True means the press was used up, even if the zero point stays put; false leaves a press outside
// the rulers to the caller.
bool CRulers::OnPress(const CPoint& point) {
    CKestraneDoc* drawing = m_edit.GetDocument();
    if (drawing == nullptr || !m_scrolling.RulersShown()) return false;
    const CRect client = ClientRect(m_window.GetHwnd());
    const int width = client.Width() - ::GetSystemMetrics(SM_CXVSCROLL) - kBand;
    const int height = client.Height() - ::GetSystemMetrics(SM_CYHSCROLL) - kBand;
    CPoint scroll;
    m_scrolling.GetScrollOffset(scroll);
    LongPoint zero = drawing->GetDisplaySettings().m_zeroPoint;
    const bool ctrl = IsKeyDown(VK_CONTROL);
    const CRect corner(0, 0, 16, 16);
    if (corner.PtInRect(point)) {
        COriginSketcher tool;
        const POINT press{point.x + scroll.x, point.y + scroll.y};
        // When tracking reports failure the press still counts as handled, but nothing changes.
        if (!m_tools.TrackTool(tool, &press, nullptr, 0)) return true;
        CPoint cursor;
        ::GetCursorPos(&cursor);
        cursor = ClientFromScreen(m_window.GetHwnd(), cursor);
        // The cursor is read after tracking: ending inside the corner square resets both axes,
        // ending elsewhere takes the tool's origin.
        zero = corner.PtInRect(cursor) ? LongPoint(0, 0) : tool.GetOrigin();
    } else if (CRect(16, 0, 16 + width, 16).PtInRect(point)) {
        // With Ctrl held, a press on a ruler resets that ruler's axis alone.
        if (ctrl) {
            zero.x = 0;
        } else {
            // Only x is kept after snapping; the scroll offset merely stands in for y.
            LongPoint at = drawing->ViewToDoc(POINT{point.x + scroll.x, scroll.y});
            m_snapper.SnapToGrid(at);
            zero.x = at.x;
        }
    } else if (CRect(0, 16, 16, 16 + height).PtInRect(point)) {
        if (ctrl) {
            zero.y = 0;
        } else {
            LongPoint at = drawing->ViewToDoc(POINT{scroll.x, point.y + scroll.y});
            m_snapper.SnapToGrid(at);
            zero.y = at.y;
        }
    } else {
        return false;
    }
    // An unchanged zero point causes neither an edit of the document nor a repaint.
    if (!(zero == drawing->GetDisplaySettings().m_zeroPoint)) {
        EditValue(*drawing, [&](DisplaySettings& display) { display.m_zeroPoint = zero; });
        InvalidateWindow(m_window.GetHwnd(), true);
        m_window.RepaintNow();
    }
    return true;
}
