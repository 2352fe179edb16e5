/*
 * Paints a pen as a sample line with its width label on top, and reports clicks to the parent
 * window. SetDocument takes the document's pen and binds the mapper; SetPen may then replace the
 * pen, and either one invalidates an existing window. Paint substitutes a black pen where needed,
 * strokes the line through a drawing context with the zoom preference switched off, then draws the
 * label over its middle. The document pointer is borrowed and must stay valid until SetDocument
 * replaces it.
 */
#include "ui/LineStyleWnd.h"

#include "document/KestraneDoc.h"
#include "resources/resource.h"
#include "shapes/DrawingContext.h"
#include "shapes/DrawingPreferences.h"
#include "shapes/GDIGuards.h"

namespace {

bool DrawsNoLine(const PenModel& pen) {
    return pen.kind == kKindNone || ((pen.kind == kKindColor || pen.kind == kKindPacked) && pen.value < 0);
}

// The pen the drawing context strokes the sample with: black for colours and for pens without a
// line (a thin line then), as given for patterns, gradients and bitmaps.
PenModel SamplePen(const PenModel& pen) {
    PenModel sample = pen;
    if (DrawsNoLine(pen) || pen.kind == kKindColor || pen.kind > kKindBitmap) {
        PenModel black;
        black.kind = kKindColor;
        black.value = RGB(0, 0, 0);
        black.style = pen.style;
        // A pen of kind none with width 4 is thus sampled in black with width 1, while a red pen
        // of width 4 keeps its 4.
        black.width = DrawsNoLine(pen) || pen.kind > kKindBitmap ? 1 : pen.width;
        sample = black;
    }
    return sample;
}

// The sample's width must not follow the zoom: the preference is off while it is drawn.
class ZoomLineWeightsOff {
public:
    ZoomLineWeightsOff() : m_saved(DrawingPreferences::Current().zoomLineWeights) {
        DrawingPreferences::Current().zoomLineWeights = false;
    }
    ~ZoomLineWeightsOff() { DrawingPreferences::Current().zoomLineWeights = m_saved; }
    ZoomLineWeightsOff(const ZoomLineWeightsOff&) = delete;
    ZoomLineWeightsOff& operator=(const ZoomLineWeightsOff&) = delete;

private:
    bool m_saved;
};

}  // namespace

BEGIN_MESSAGE_MAP(CLineStyleWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CLineStyleWnd::CreateSwatch(CWnd& wnd, const RECT& rect, CWnd* pParent, UINT nID) {
    LPCSTR cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    return wnd.CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE | WS_BORDER, rect, pParent, nID);
}

void CLineStyleWnd::SetDocument(CKestraneDoc* pDocument) {
    m_pDocument = pDocument;
    if (pDocument != nullptr) m_pen = pDocument->GetAttributes().m_pen;
    m_mapper.SetDocument(pDocument);
    if (m_hWnd != nullptr) Invalidate(TRUE);
}

void CLineStyleWnd::SetPen(const PenModel& pen) {
    if (pen.width == m_pen.width && pen.kind == m_pen.kind && pen.style == m_pen.style) return;
    m_pen = pen;
    if (m_hWnd != nullptr) Invalidate(TRUE);
}

CString CLineStyleWnd::Label(const PenModel& pen) {
    CString label = DrawsNoLine(pen) ? " N" : " ";
    // With bit 7 set, bits 5 and 6 choose the fraction: 129 (0x81) gives 0 and "H", 161 (0xA1)
    // gives 1 and ".5", 193 (0xC1) gives 2 and ".75". Other codes print as they are, 2 as "2".
    if ((pen.width & 0x80) != 0) {
        static const char* const kFractions[] = {"H", ".5", ".75", ""};
        label += kFractions[(pen.width >> 5) & 3];
    } else {
        CString number;
        number.Format("%d", pen.width);
        label += number;
    }
    return label + " ";
}

void CLineStyleWnd::Paint(CDC* pDC, const CRect& client, bool enabled) {
    if (m_pDocument == nullptr || !enabled) {
        pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
        return;
    }
    CPalette* palette = CPalette::FromHandle(m_pDocument->GetPaletteHandle());
    CPalette* oldPalette = palette != nullptr ? pDC->SelectPalette(palette, FALSE) : nullptr;
    if (palette != nullptr) pDC->RealizePalette();
    {
        ZoomLineWeightsOff zoomOff;
        CDrawingContext context(pDC, &m_mapper, m_pDocument);
        context.SetPen(SamplePen(m_pen));

        // The pen and brush that plain lines and thin dashes take from the device context.
        const bool dashed = (m_pen.style & PenModel::kDashMask) != 0;
        const bool ownPaint = !DrawsNoLine(m_pen) && (m_pen.kind == kKindPacked || m_pen.kind == kKindBitmap);
        // Declared before the guards that select it, so it is destroyed after them; a GDI pen must
        // be deselected before it is deleted.
        CPen blackPen;
        CGdiObject* pen = CGdiObject::FromHandle(::GetStockObject(BLACK_PEN));
        CGdiObject* brush = CGdiObject::FromHandle(::GetStockObject(BLACK_BRUSH));
        if (ownPaint) {
            if (context.GetPenBrush().m_hObject != nullptr) brush = &context.GetPenBrush();
            if (!dashed && context.GetGdiPen().m_hObject != nullptr) pen = &context.GetGdiPen();
        } else if (m_pen.kind == kKindColor && !DrawsNoLine(m_pen)) {
            if (dashed) {
                // A null pen adds no outline to what the black brush fills.
                pen = CGdiObject::FromHandle(::GetStockObject(NULL_PEN));
            } else if (blackPen.CreatePen(PS_SOLID, m_pen.width & 0x1F, RGB(0, 0, 0))) {
                // The fractional codes 129, 161 and 193 all have 1 in their low five bits, so they
                // get a pen one unit wide.
                pen = &blackPen;
            }
        }
        CGDIObject<CGdiObject> selectedPen(pDC, pen);
        CGDIObject<CGdiObject> selectedBrush(pDC, brush);
        const int middle = (client.top + client.bottom) / 2;
        context.GetPrim().StrokeSegment(context, POINT{client.left, middle}, POINT{client.right, middle}, true);
    }
    {
        CGDIStockObject font(pDC, DEFAULT_GUI_FONT);
        CGDITextColor text(pDC, RGB(0, 0, 0));
        CGDIBackColor back(pDC, RGB(255, 255, 255));
        CGDIBackMode mode(pDC, OPAQUE);
        CRect box = client;
        // The opaque white background of the text cuts a gap into the line, which is why the label
        // comes after the stroke.
        pDC->DrawText(Label(m_pen), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // Both drawing blocks are done with the document's palette here, so the caller's context gets
    // its own back.
    if (oldPalette != nullptr) pDC->SelectPalette(oldPalette, FALSE);
}

void CLineStyleWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Paint(&dc, client, IsWindowEnabled() != FALSE);
}

void CLineStyleWnd::OnLButtonDown(UINT, CPoint) {
    // The lParam tells the parent which swatch was clicked, as the command id is the same whatever
    // control id the window has.
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(ID_LINE_STYLE_SWATCH, 0), reinterpret_cast<LPARAM>(m_hWnd));
}
