// Set-up of the drawing context: pens, fills, fonts and the queries.
#include "shapes/DrawingContext.h"

#include "shapes/BitmapUtilities.h"
#include "shapes/DashTable.h"
#include "shapes/ShapeDocument.h"
#include "shapes/DrawingPreferences.h"
#include "shapes/GDIGuards.h"
#include "shapes/Mapper.h"
#include "shapes/PackedDIB.h"
#include "shapes/PackedItem.h"
#include "shapes/TextMarks.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using namespace Gdiplus;

// A device-dependent bitmap of an owned pattern bitmap (a DIB section) for the device; a
// monochrome pattern paints black and white.
HBITMAP MakeDeviceBitmap(CDC* pDC, HBITMAP source) {
    DIBSECTION section{};
    if (source == nullptr || ::GetObjectA(source, sizeof(section), &section) != sizeof(section)) return nullptr;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } info{};
    info.header = section.dsBmih;
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    const int bits = section.dsBmih.biBitCount;
    if (bits <= 8) {
        HDC memory = ::CreateCompatibleDC(pDC->m_hDC);
        HGDIOBJ old = ::SelectObject(memory, source);
        const UINT count = ::GetDIBColorTable(memory, 0, 1u << bits, info.colors);
        ::SelectObject(memory, old);
        ::DeleteDC(memory);
        info.header.biClrUsed = count;
        if (bits == 1) {
            info.colors[0] = RGBQUAD{0, 0, 0, 0};
            info.colors[1] = RGBQUAD{255, 255, 255, 0};
            info.header.biClrUsed = 2;
        }
    }
    if (section.dsBm.bmBits == nullptr) return nullptr;
    return ::CreateDIBitmap(pDC->m_hAttribDC != nullptr ? pDC->m_hAttribDC : pDC->m_hDC, &info.header, CBM_INIT,
                            section.dsBm.bmBits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
}

bool IsPrinting(const CDC* pDC) { return pDC->IsPrinting() != FALSE; }

// A printer itself, not a page recorded for the print preview.
bool PrintsOnPaper(const CDC* pDC) { return IsPrinting(pDC) && ::GetObjectType(pDC->m_hDC) == OBJ_DC; }

// True when the font selected into dc is asked bolder than its face is drawn (weight) and the
// system makes it bold itself, as it does for a face that has no bold of its own. The face's own
// weight and bold bit are read from its OS/2 table.
bool IsEmboldenedFace(HDC dc, LONG weight) {
    constexpr LONG kBoldFrom = 551;  // the weight from which the system takes a font as bold
    if (weight < kBoldFrom) return false;
    constexpr DWORD kOs2Table = 0x322F534F;  // "OS/2", as the table tag is read from memory
    BYTE head[64] = {};
    if (::GetFontData(dc, kOs2Table, 0, head, sizeof head) != sizeof head) return false;
    const int faceWeight = (head[4] << 8) | head[5];
    const int selection = (head[62] << 8) | head[63];
    constexpr int kSelectionBold = 0x20;
    return faceWeight < kBoldFrom && (selection & kSelectionBold) == 0;
}

}  // namespace

CDrawingContext::CDrawingContext(CDC* pDC, CMapper* mapper, const CShapeDocument* document,
                                 const CShapeDocument* fillDocument)
    : m_pDC(pDC),
      m_mapper(mapper),
      m_document(document),
      m_fillDocument(fillDocument != nullptr ? fillDocument : document),
      m_rasterDevice(!IsPrinting(pDC) && (::GetObjectType(pDC->m_hDC) == OBJ_MEMDC ||
                                          ::GetObjectType(pDC->m_hDC) == OBJ_DC)) {
    m_prim.SetDashTable(document != nullptr ? document->GetDashTable() : DefaultDashTable());
}

CDrawingContext::~CDrawingContext() {
    ReleaseScopeGraphics();
    ReleaseTranslucentPen();
    // Never leave one of ours selected: the device context may outlive the context.
    if (m_savedFont != nullptr) ReleaseFont();
}

void CDrawingContext::ReleaseTranslucentPen() {
    if (m_translucentPen != nullptr) {
        DllExports::GdipDeletePen(m_translucentPen);
        m_translucentPen = nullptr;
    }
}

void CDrawingContext::DeletePenObjects() {
    m_gdiPen.DeleteObject();
    m_cosmeticPen.DeleteObject();
    m_penBrush.DeleteObject();
    m_penBrushPending = false;
    m_gdiPenPending = false;
}

void CDrawingContext::MakeGeometricPen(int width, const LOGBRUSH& brush) {
    const DWORD endCap = m_pen.IsRoundPen() ? PS_ENDCAP_ROUND : PS_ENDCAP_FLAT;
    m_gdiPen.CreatePen(static_cast<int>(PS_GEOMETRIC | PS_SOLID | endCap | PS_JOIN_ROUND), width, &brush);
}

void CDrawingContext::MakePendingPenBrush() {
    if (!m_penBrushPending) return;
    m_penBrushPending = false;
    m_penBrush.CreateSolidBrush(m_penColor);
}

void CDrawingContext::MakePendingPenObjects() {
    MakePendingPenBrush();
    if (!m_gdiPenPending) return;
    m_gdiPenPending = false;
    const LOGBRUSH brush{BS_SOLID, m_penColor, 0};
    MakeGeometricPen(m_pendingPenWidth, brush);
}

bool CDrawingContext::IsPenDashed() const {
    // A path or plain lines trace an outline (a fill's region, a rubber band): dashing it would
    // leave gaps in the region and paint the pen where only an outline was meant.
    return (m_pen.style & PenModel::kDashMask) != 0 && !DrawingPreferences::Current().hideLineStyles &&
           !m_inPath && !m_plainLines;
}

int CDrawingContext::GetPenPixelWidth() const { return m_mapper->PenPixelWidth(m_pen.width); }

COLORREF CDrawingContext::ResolveColor(COLORREF color) const { return ResolvePaletteColor(m_document, color); }

COLORREF CDrawingContext::DeviceColor(COLORREF color) const {
    return IsPrinting(m_pDC) ? ResolveColor(color) : color;
}

void CDrawingContext::MakePatternBitmap(CBitmap& target, HBITMAP owned) {
    target.DeleteObject();
    HBITMAP made = IsPrinting(m_pDC) ? CopyBitmapToDIBSection(owned) : MakeDeviceBitmap(m_pDC, owned);
    if (made != nullptr) target.Attach(made);
}

void CDrawingContext::SetPen(const PenModel& pen) {
    // Dash pixels still collected were drawn with the old pen: paint them with its brush
    // before that brush goes.
    m_prim.FlushDashPixels(*this);
    m_joinPending = false;
    m_plainLines = false;
    DeletePenObjects();
    ReleaseTranslucentPen();

    m_pen = pen;
    if (m_greyed) {
        // Built afresh so that a kind-3 pen's bitmap copy is released by the assignment.
        PenModel grey;
        grey.style = static_cast<uint8_t>(pen.style & ~PenModel::kDashMask);
        grey.ends = pen.ends;
        grey.width = pen.width;
        grey.opacity = pen.opacity;
        grey.kind = kKindColor;
        grey.value = kGreyedColor;
        m_pen = grey;
    }

    const int w = GetPenPixelWidth();
    const bool dashed = IsPenDashed();
    m_penGradient = -1;

    if (m_pen.kind == kKindNone) {
        m_gdiPen.CreateStockObject(NULL_PEN);
        m_penBrush.CreateStockObject(NULL_BRUSH);
        return;
    }

    auto makePen = [&](const LOGBRUSH& brush) { MakeGeometricPen(w, brush); };

    switch (m_pen.kind) {
    case kKindColor: {
        const COLORREF c = DeviceColor(static_cast<COLORREF>(m_pen.value));
        m_penColor = c;
        if (m_pen.opacity < 255) {
            const COLORREF rgb = ResolveColor(c);
            const ARGB argb = (static_cast<ARGB>(m_pen.opacity & 0xFF) << 24) |
                              (static_cast<ARGB>(GetRValue(rgb)) << 16) | (static_cast<ARGB>(GetGValue(rgb)) << 8) |
                              GetBValue(rgb);
            GpPen* translucent = nullptr;
            if (DllExports::GdipCreatePen1(argb, static_cast<REAL>(w), UnitWorld, &translucent) == Ok)
                m_translucentPen = translucent;
        }
        // One-pixel lines of an opaque pen draw with a cosmetic pen of the same colour where the
        // pixels are the same (see UsesCosmeticLines); wider strokes paint regions with a brush of
        // their own. The pen brush and the geometric pen are made when something asks for them.
        if (w == 1 && m_translucentPen == nullptr) m_cosmeticPen.CreatePen(PS_SOLID, 1, c);
        m_pendingPenWidth = w;
        m_penBrushPending = true;
        m_gdiPenPending = true;
        break;
    }
    case kKindPacked: {
        const int i = static_cast<int>(m_pen.value);
        const CPackedItem* item = m_document != nullptr ? m_document->GetPackedItem(i) : nullptr;
        if (item != nullptr && item->GetGradient() != nullptr) {
            m_penGradient = i;
            break;
        }
        m_penPattern.DeleteObject();
        if (item != nullptr) {
            if (IsPrinting(m_pDC)) {
                CPackedDIB* pattern = item->GetPattern();
                HBITMAP dib = pattern != nullptr ? pattern->CreateBitmap() : nullptr;
                if (dib != nullptr) m_penPattern.Attach(dib);
            } else {
                m_document->GetPackedItemBitmap(i, m_penPattern, m_pen.opacity);
            }
        }
        if (m_penPattern.m_hObject != nullptr) {
            m_penBrush.CreatePatternBrush(&m_penPattern);
            if (!dashed) {
                const LOGBRUSH brush{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(m_penPattern.m_hObject)};
                makePen(brush);
            }
        }
        break;
    }
    case kKindBitmap:
        MakePatternBitmap(m_penPattern, m_pen.GetBitmap());
        if (m_penPattern.m_hObject != nullptr) {
            m_penBrush.CreatePatternBrush(&m_penPattern);
            if (!dashed) {
                const LOGBRUSH brush{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(m_penPattern.m_hObject)};
                makePen(brush);
            }
        }
        break;
    default:
        break;
    }

    if (m_penGradient < 0 && !m_penBrushPending) {
        if (m_penBrush.m_hObject == nullptr) m_penBrush.CreateStockObject(BLACK_BRUSH);
        if (m_gdiPen.m_hObject == nullptr) m_gdiPen.CreateStockObject(BLACK_PEN);
    }
}

void CDrawingContext::SetFill(const FillModel& fill) {
    DeletePenObjects();
    m_gdiPen.CreateStockObject(BLACK_PEN);
    ReleaseTranslucentPen();
    m_pen = PenModel();
    m_penGradient = -1;

    m_fill = fill;
    m_fillGradient = -1;
    m_fillBrush.DeleteObject();

    if (m_greyed || m_fill.kind == kKindNone) {
        m_fillBrush.CreateStockObject(NULL_BRUSH);
        return;
    }
    switch (m_fill.kind) {
    case kKindColor:
        m_fillBrush.CreateSolidBrush(DeviceColor(static_cast<COLORREF>(m_fill.value)));
        break;
    case kKindPacked: {
        if (m_fillDocument == nullptr) break;
        const int i = static_cast<int>(m_fill.value);
        const CPackedItem* item = m_fillDocument->GetPackedItem(i);
        if (item != nullptr && item->GetPattern() == nullptr) {
            m_fillGradient = i;
            break;
        }
        m_fillPattern.DeleteObject();
        const CPackedDIB* entry = IsPrinting(m_pDC) && item != nullptr ? m_fillDocument->GetPatternEntry(i) : nullptr;
        HBITMAP dib = entry != nullptr ? entry->CreateBitmap() : nullptr;
        if (dib != nullptr)
            m_fillPattern.Attach(dib);
        else
            m_fillDocument->GetPackedItemBitmap(i, m_fillPattern, m_fill.opacity);
        if (m_fillPattern.m_hObject != nullptr) m_fillBrush.CreatePatternBrush(&m_fillPattern);
        break;
    }
    case kKindBitmap:
        MakePatternBitmap(m_fillPattern, m_fill.GetBitmap());
        if (m_fillPattern.m_hObject != nullptr) m_fillBrush.CreatePatternBrush(&m_fillPattern);
        break;
    default:
        break;
    }
    if (m_fillBrush.m_hObject == nullptr) m_fillBrush.CreateStockObject(NULL_BRUSH);
}

void CDrawingContext::SetPlainPen(bool reset) {
    if (reset) SetPen(PenModel());
    m_plainLines = true;
}

void CDrawingContext::SetDottedPen() {
    DeletePenObjects();
    m_fillBrush.DeleteObject();
    m_gdiPen.CreatePen(PS_DOT, 1, RGB(0, 0, 0));
}

void CDrawingContext::SetFont(const LOGFONTA& lf, int32_t angle, bool tolerance) {
    if (m_savedFont != nullptr) ReleaseFont();
    LOGFONTA font = lf;
    int h = m_mapper->ApplyZoom(font.lfHeight);
    h = ::MulDiv(h, 72, 96);
    if (tolerance && m_dimStandard != nullptr) h = ::MulDiv(h, m_toleranceTextScale, 100);
    if (h == 0) h = 1;
    font.lfHeight = std::clamp<LONG>(h, -kLargestFontPixels, kLargestFontPixels);
    font.lfWidth = std::clamp<LONG>(font.lfWidth, -kLargestFontPixels, kLargestFontPixels);
    if (angle != 0) {
        // Tenths of a degree, to the nearest tenth, halves toward zero; negatives by magnitude.
        const int64_t t = int64_t{angle} * 10;
        const int64_t magnitude = t < 0 ? -t : t;
        const int32_t tenths = static_cast<int32_t>((magnitude + 0x7FFF) >> 16);
        font.lfEscapement = font.lfOrientation = t < 0 ? -tenths : tenths;
    }
    m_font.DeleteObject();
    if (!m_font.CreateFontIndirect(&font)) return;
    m_savedFont = m_pDC->SelectObject(&m_font);
    if (m_savedFont == nullptr) {
        m_font.DeleteObject();
        return;
    }
    const bool larger = std::max(std::abs(font.lfHeight), std::abs(font.lfWidth)) > kLargestGlyphPixels;
    m_textAsOutlines =
        (larger && m_rasterDevice) || (PrintsOnPaper(m_pDC) && IsEmboldenedFace(m_pDC->m_hDC, font.lfWeight));
}

void CDrawingContext::ReleaseFont() {
    if (m_savedFont == nullptr) return;
    m_pDC->SelectObject(m_savedFont);
    m_font.DeleteObject();
    m_savedFont = nullptr;
    m_textAsOutlines = false;
}

void CDrawingContext::SetTextModel(const TextModel& text) {
    m_text.font = text.font;
    m_text.hJustify = text.hJustify;
    m_text.vJustify = text.vJustify;
    m_text.lineSpacing = text.lineSpacing;
    m_text.textCase = text.textCase;
}

void CDrawingContext::DrawHandle(const LongPoint& point, bool locked) {
    POINT p{};
    m_mapper->DocToDevicePoint(&p, point);
    // The halftone pattern's two colours: with both white every pixel of the square is inverted;
    // a black text colour leaves every other pixel as it is.
    CGDIBackColor back(m_pDC, RGB(255, 255, 255));
    CGDITextColor text(m_pDC, locked ? RGB(0, 0, 0) : RGB(255, 255, 255));
    CGDIObject<CBrush> brush(m_pDC, CDC::GetHalftoneBrush());
    m_pDC->PatBlt(p.x - 2, p.y - 2, 5, 5, PATINVERT);
}

bool CDrawingContext::IsRectVisible(const LongRect& rect) const {
    RECT r{};
    m_mapper->DocToDeviceRect(&r, rect);
    r.right += 1;
    r.bottom += 1;
    return m_pDC->RectVisible(&r) != FALSE;
}

void CDrawingContext::GetClipRegion(CRgn& region) const {
    RECT box{};
    m_pDC->GetClipBox(&box);
    region.DeleteObject();
    region.CreateRectRgnIndirect(&box);
    ::GetClipRgn(m_pDC->m_hDC, region);
}

bool CDrawingContext::MakeShowingPolygonRegion(CRgn& region, const LongPoint* points, int count) const {
    RECT box{};
    if (!m_rasterDevice || count < 3 || m_pDC->GetClipBox(&box) == ERROR) return false;
    // The margin keeps the cut's own edges, and the rounding of where it crosses an edge, out of view.
    constexpr int kMargin = 16;
    const double left = box.left - kMargin, top = box.top - kMargin;
    const double right = box.right + kMargin, bottom = box.bottom + kMargin;
    std::vector<std::pair<double, double>> polygon;
    bool outside = false;
    for (int i = 0; i < count; ++i) {
        POINT p{};
        m_mapper->DocToDevicePoint(&p, points[i]);
        polygon.emplace_back(p.x, p.y);
        outside = outside || p.x < left || p.x > right || p.y < top || p.y > bottom;
    }
    if (!outside) return false;
    // One side of the box at a time: what lies beyond it is replaced by its stretch of that side.
    const auto cut = [&](auto inside, auto crossing) {
        std::vector<std::pair<double, double>> kept;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const auto& a = polygon[i];
            const auto& b = polygon[(i + 1) % polygon.size()];
            if (inside(a)) kept.push_back(a);
            if (inside(a) != inside(b)) kept.push_back(crossing(a, b));
        }
        polygon.swap(kept);
    };
    const auto atX = [](double x) {
        return [x](const auto& a, const auto& b) {
            return std::make_pair(x, a.second + (b.second - a.second) * (x - a.first) / (b.first - a.first));
        };
    };
    const auto atY = [](double y) {
        return [y](const auto& a, const auto& b) {
            return std::make_pair(a.first + (b.first - a.first) * (y - a.second) / (b.second - a.second), y);
        };
    };
    cut([&](const auto& p) { return p.first >= left; }, atX(left));
    cut([&](const auto& p) { return p.first <= right; }, atX(right));
    cut([&](const auto& p) { return p.second >= top; }, atY(top));
    cut([&](const auto& p) { return p.second <= bottom; }, atY(bottom));
    std::vector<POINT> kept;
    for (const auto& p : polygon) kept.push_back({static_cast<LONG>(std::lround(p.first)), static_cast<LONG>(std::lround(p.second))});
    region.DeleteObject();
    if (kept.size() < 3) return region.CreateRectRgn(0, 0, 0, 0) != FALSE;
    return region.CreatePolygonRgn(kept.data(), static_cast<int>(kept.size()), ALTERNATE) != FALSE;
}

BOOL CDrawingContext::GetTextMetrics(TEXTMETRICA& metrics) const { return m_pDC->GetTextMetrics(&metrics); }

BOOL CDrawingContext::GetTextExtent(SIZE& size, LPCSTR text, int length) const {
    return ::GetTextExtentPoint32A(m_pDC->m_hAttribDC, text, length, &size);
}

BOOL CDrawingContext::GetWideTextExtent(SIZE& size, const CString& text) const {
    const std::vector<WCHAR> wide = WideText(text.GetString(), text.GetLength());
    return ::GetTextExtentPoint32W(m_pDC->m_hAttribDC, wide.data(), static_cast<int>(wide.size()), &size);
}

void CDrawingContext::MeasureText(LongPoint& size, const CString& text, const LOGFONTA* font, bool tolerance) {
    if (font != nullptr) SetFont(*font, 0, tolerance);
    SIZE extent{};
    GetWideTextExtent(extent, text);
    if (font != nullptr) ReleaseFont();
    m_mapper->DeviceToDocLength(&size.x, extent.cx);
    m_mapper->DeviceToDocLength(&size.y, extent.cy);
}
