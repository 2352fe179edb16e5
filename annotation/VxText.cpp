/*
 * Keeps a styled text in a box of four corners that may be turned, and lays it out, draws it,
 * edits it, drags it and writes it to DXF and to drawing records. The corners are stored already
 * turned by the shape's angle, so code that needs an upright box turns them back, works, and turns
 * them again. A framed text has a box of its own in which the lines wrap; an unframed one gets its
 * box from the measured text and must be measured again when fonts change. A drag works on a copy
 * of the corners in its context, and EndTrack brings the result into the shape. Fonts and colours
 * are held per character, so changes to the whole text walk through all positions.
 */
#include "annotation/VxText.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/Mapper.h"
#include "shapes/NativeRecords.h"
#include "shapes/PolygonCurves.h"
#include "shapes/ShapeDocument.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/ShapeView.h"
#include "shapes/SiblingRecords.h"

#include <afxcoll.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

IMPLEMENT_SERIAL(CVxText, CVxFillShape, 1)

namespace {

// Halves the difference, not the sum, so two large coordinates of the same sign do not overflow.
// An odd difference rounds down from either side: 0 and 3 give 1, as do 3 and 0.
LongPoint Midpoint(const LongPoint& a, const LongPoint& b) {
    return {WrapAdd(a.x, WrapSub(b.x, a.x) >> 1), WrapAdd(a.y, WrapSub(b.y, a.y) >> 1)};
}

int32_t DeviceToDoc(const CMapper& mapper, int v) {
    int32_t out = 0;
    mapper.DeviceToDocLength(&out, v);
    return out;
}

// The text block's parts after the record.
constexpr int kTextHeaderLength = 22;
// Used for the size announced in the text header as well as for the block itself, so the two
// agree.
constexpr int kRunElementLength = 20;
// WriteRecord adds one of these bits to the head flags for vertical justification 1 or 2; any
// other value sets neither.
constexpr uint16_t kHeadMiddle = 0x400;
constexpr uint16_t kHeadBottom = 0x800;

// Whole display pixels of a drawing length at the document's zoom; whole units without a
// document that knows its zoom.
int16_t ToViewPixels(const CMapperDocument* document, int32_t v) {
    if (document != nullptr) return static_cast<int16_t>(document->DocToView(v));
    // Adding just under a half makes an exact half go down: 0x18000 gives 1 and 0x18001 gives 2.
    // The sum is made in 64 bits so that a value near the int32 limit cannot overflow.
    return static_cast<int16_t>((int64_t{v} + 0x7FFF) >> 16);
}

// A stretch of characters with one style, by the index of its first character; it ends where the
// next run starts.
struct TextRun {
    int start;
    CStyledTextStyle style;
};

// A run's element of the text block: its start, then its font, size, style and colour.
void PutRunElement(DrawingFileContext& context, const TextRun& run, uint8_t* element) {
    // The font passes through a temporary text model because the conversion to a file font number,
    // size and style bits takes one. The caller hands in a zeroed element, as byte 11 is not
    // written here.
    TextModel model;
    model.font = run.style.font;
    int16_t fontNumber = 0;
    int16_t points = 0;
    uint8_t styleBits = 0;
    TextModelToFileRecord(context, model, fontNumber, points, styleBits);
    // The file holds plain red, green and blue, so a palette colour is resolved against the
    // document first.
    const COLORREF rgb = ResolvePaletteColor(context.GetDocument(), static_cast<COLORREF>(run.style.color));
    PutBigEndian32(element, static_cast<uint32_t>(run.start));
    // The height beside the size is the one the readers make of the size: a height no size
    // gives exactly (255 stored as a size comes back as 340) would otherwise change here when
    // the file is opened and saved again.
    const LONG height = -FileFontHeight(static_cast<uint16_t>(points), ScreenPixelsPerInchY());
    PutBigEndian16(element + 4, static_cast<uint16_t>(std::min<LONG>(height, 0xFFFF)));
    PutBigEndian16(element + 6, static_cast<uint16_t>(points));
    PutBigEndian16(element + 8, static_cast<uint16_t>(fontNumber));
    element[10] = styleBits;
    PutBigEndian16(element + 12, static_cast<uint16_t>(points));
    // An 8-bit channel goes into the high byte of a 16-bit one: 255 is stored as 0xFF00.
    PutBigEndian16(element + 14, static_cast<uint16_t>(GetRValue(rgb) * 256));
    PutBigEndian16(element + 16, static_cast<uint16_t>(GetGValue(rgb) * 256));
    PutBigEndian16(element + 18, static_cast<uint16_t>(GetBValue(rgb) * 256));
}


// Writes the pieces of a text as TEXT entities, line by line: the x offset along the current
// line and the position of its baseline, both in whole units.
class TextDxfPieces {
public:
    TextDxfPieces(const DxfOutput& out, const TextModel& model, const LongPoint& origin, int32_t angle, int wrap)
        : m_out(out), m_model(model), m_origin(origin), m_angle(angle), m_wrap(wrap) {}

    // A closed piece of the run in style measured with the run's line ascent and descent.
    void Close(const CString& piece, int width, bool endsLine, int ascent, int descent,
               const CStyledTextStyle& style) {
        // The first piece puts its baseline one ascent below the top of the box. Pieces that
        // follow on the same line keep that baseline even when their own ascent differs.
        if (m_first) {
            m_line = ascent;
            m_first = false;
        } else if (m_lineEnded) {
            // The step down is the descent of the line just ended plus the ascent of the new one,
            // then stretched by the spacing. A descent of 4 and an ascent of 12 give 16, with
            // spacing 1 it is 24 and with spacing 2 it is 32.
            int step = m_lineDescent + ascent;
            if (m_model.lineSpacing == 1) step = step * 3 / 2;
            if (m_model.lineSpacing == 2) step *= 2;
            m_line += step;
            m_x = 0;
        }
        // An empty piece writes no entity, but its line end still counts below, so a blank line
        // moves the next baseline down.
        if (!piece.IsEmpty()) {
            Write(piece, width, style);
            m_x += width;
        }
        m_lineEnded = endsLine;
        m_lineDescent = descent;
    }

    int LineX() const { return m_x; }

private:
    void Write(const CString& piece, int width, const CStyledTextStyle& style) {
        int offset = 0;
        if (m_model.hJustify == 1) offset = (m_wrap - width) / 2;
        if (m_model.hJustify == 2) offset = m_wrap - width;
        // The font height may be negative, as Windows uses the sign to tell character height from
        // cell height, so only its size counts. At 96 pixels per inch a height of 16 gives 12
        // points.
        const int points = ::MulDiv(std::abs(style.font.lfHeight), 72, ScreenPixelsPerInchY());
        const LongPoint local{(m_x + offset) * 0x10000, (m_line + points) * 0x10000};
        // The position is worked out along an upright box that starts at zero, then turned and
        // moved to the box's first corner.
        const LongPoint at = RotateVector(local, m_angle) + m_origin;
        const LongPoint relative = DxfRelative(at, m_out.page);
        CFile& file = m_out.file;
        DxfWriteGroup(file, 0, "TEXT");
        DxfWriteGroup(file, 8, m_out.layer.GetString());
        DxfWriteGroup(file, 62, Colour(style));
        const double x = DxfLength(relative.x, m_out.scale);
        const double y = DxfLength(relative.y, m_out.scale);
        DxfWriteReal(file, 10, x);
        DxfWriteReal(file, 20, y);
        DxfWriteReal(file, 30, 0.0);
        DxfWriteReal(file, 40, points / m_out.scale);
        DxfWriteGroup(file, 1, piece.GetString());
        // Angles are held in 1/65536 of a degree and DXF takes degrees: 0x5A0000 is written as 90.
        if (m_angle != 0) DxfWriteReal(file, 50, m_angle / 65536.0);
        // Value 5 is the DXF fit justification, which spreads the string between the first point
        // and a second one given in groups 11 and 21.
        DxfWriteGroup(file, 72, 5);
        DxfWriteReal(file, 11, x + width / m_out.scale);
        DxfWriteReal(file, 21, y);
        DxfWriteReal(file, 31, 0.0);
    }

    int Colour(const CStyledTextStyle& style) const {
        const COLORREF rgb = ResolvePaletteColor(m_out.colours, static_cast<COLORREF>(style.color));
        const HPALETTE palette = m_out.colours != nullptr ? m_out.colours->GetPaletteHandle() : nullptr;
        int row = 0;
        if (palette != nullptr) {
            const UINT index = ::GetNearestPaletteIndex(palette, rgb);
            // Palette entries count from 0 but are passed on counting from 1, so that a row of 0
            // can mean that no colour was found.
            if (index != CLR_INVALID) DxfColorNumber(palette, static_cast<int>(index) + 1, row);
        } else {
            row = DxfColorRow(rgb);
        }
        // Rows count from 1 and the written number from 0. No match gives 0, the same as row 1.
        return row != 0 ? row - 1 : 0;
    }

    // The output and the text model are held by reference, so both must outlive this writer;
    // WriteDXF keeps it on the stack beside them.
    const DxfOutput& m_out;
    const TextModel& m_model;
    LongPoint m_origin;
    int32_t m_angle;
    int m_wrap;
    bool m_first = true;
    bool m_lineEnded = false;
    int m_line = 0;
    int m_lineDescent = 0;
    int m_x = 0;
};

void TurnAll(LongPoint corners[4], int32_t angle, const LongPoint& centre) {
    for (int i = 0; i < 4; ++i) corners[i] = RotatePoint(corners[i], angle, centre);
}

}  // namespace

// The flag decides who rules the box: when set, the corners stay as given and the text is wrapped
// to their width; when clear, RelayoutBox sizes them from the text.
CVxText::CVxText(int32_t framed) : m_framed(framed) {}

void CVxText::Serialize(CArchive& ar) {
    CVxFillShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_framed;
        for (const LongPoint& p : m_corners) ar << p.x << p.y;
        ar << m_textModel;
        m_text.Serialize(ar);
        return;
    }
    // Read into locals first so a refused form leaves this text as it was.
    int32_t framed = 0;
    ar >> framed;
    // Checked before anything of this class is changed. The flag is compared with 0 and 1 alone,
    // so another value ends the load with an archive exception.
    if (framed != 0 && framed != 1) AfxThrowArchiveException(CArchiveException::badIndex);
    LongPoint corners[4];
    for (LongPoint& p : corners) ar >> p.x >> p.y;
    TextModel model;
    ar >> model;
    // The text is read straight into the member, after the other values are safely in locals. The
    // remaining members change only once this read has come through.
    m_text.Serialize(ar);
    m_framed = framed;
    std::copy(std::begin(corners), std::end(corners), m_corners);
    m_textModel = model;
    // Comes last, when all loaded members are in place.
    CheckLoadedDatum();
}

BOOL CVxText::SetPenParts(const PenModel& pen, uint8_t mask) {
    // The width bit is taken out of the mask, so a pen set on a text changes its other parts but
    // not the width.
    const BOOL result = CVxFillShape::SetPenParts(pen, static_cast<uint8_t>(mask & ~PenModel::kPartWidth));
    // Drawing and export take the colour from the character styles, so a new pen colour has to be
    // written into each of them. Reading the style first keeps the font at that position.
    if ((mask & PenModel::kPartKindValue) != 0 && pen.kind == kKindColor && !m_text.IsEmpty()) {
        const int32_t color = static_cast<int32_t>(pen.value);
        for (int pos = 0; pos < m_text.GetLength(); ++pos) {
            CStyledTextStyle style;
            m_text.GetStyleAt(pos, style);
            style.color = color;
            m_text.SetStyleAt(pos, style);
        }
    }
    return result;
}

void CVxText::SetTextAttrParts(const TextModel& text, uint8_t mask, CDrawingContext* dc) {
    // The font is replaced position by position, so that characters of different colours keep
    // them.
    if ((mask & TextModel::kPartFont) != 0) {
        for (int pos = 0; pos < m_text.GetLength(); ++pos) {
            CStyledTextStyle style;
            m_text.GetStyleAt(pos, style);
            style.font = text.font;
            m_text.SetStyleAt(pos, style);
        }
    }
    // A negative case means no change is wanted. The arguments 0 and -1 cover the whole text.
    if ((mask & TextModel::kPartCase) != 0 && text.textCase >= 0 && !m_text.IsEmpty()) {
        m_text.ChangeCase(text.textCase, 0, -1);
    }
    m_textModel.SetParts(text, mask);
    // Runs after the model is updated, because measuring reads it. Without a drawing context the
    // box keeps its old size, and the caller has to fit it later.
    if (dc != nullptr && !m_framed) RelayoutBox(*dc);
}

void CVxText::GetVertex(LongPoint& out, int index) const {
    out = index >= 0 && index < 4 ? m_corners[index] : kNullPoint;
}

void CVxText::SetVertex(int index, const LongPoint& point) {
    // An index outside 0 to 3 is ignored. The extent is not renewed here, so a caller that moves
    // corners has to follow with UpdateExtent.
    if (index >= 0 && index < 4) m_corners[index] = point;
}

void CVxText::GetHandle(LongPoint& out, int index) const {
    if (index < 0 || index >= GetHandleCount()) {
        out = kNullPoint;
        return;
    }
    // Handles 0 to 3 are the corners and 4 to 7 the middles of the sides. Handle 4 lies between
    // corners 0 and 1; handle 7 lies between 3 and 0, where the remainder wraps the index round.
    out = index < 4 ? m_corners[index] : Midpoint(m_corners[index - 4], m_corners[(index - 3) % 4]);
}

void CVxText::PlaceBox(int32_t width, int32_t height) {
    // Corner 0 is the fixed point: the other three are set out upright from it, clockwise from the
    // top right, and then turned about it. It is not written here, so the reference stays valid
    // throughout.
    const LongPoint& origin = m_corners[0];
    const LongPoint right{WrapAdd(origin.x, width), origin.y};
    const LongPoint bottomRight{WrapAdd(origin.x, width), WrapAdd(origin.y, height)};
    const LongPoint bottom{origin.x, WrapAdd(origin.y, height)};
    m_corners[1] = RotatePoint(right, m_angle, origin);
    m_corners[2] = RotatePoint(bottomRight, m_angle, origin);
    m_corners[3] = RotatePoint(bottom, m_angle, origin);
    UpdateExtent();
}

void CVxText::RelayoutBox(CDrawingContext& dc) {
    const CMapper* mapper = dc.GetMapper();
    // Without a mapper, pixels cannot be turned into drawing units, so the box stays as it is.
    if (mapper == nullptr) return;
    RECT size{};
    dc.MeasureStyledText(m_text, m_textModel, size, true, 0);
    int width = size.right - size.left;
    // An empty text still gets one pixel of width besides the margin.
    if (m_text.IsEmpty()) width = 1;
    const int height = size.bottom - size.top;
    PlaceBox(WrapAdd(DeviceToDoc(*mapper, width), kBoxMargin), WrapAdd(DeviceToDoc(*mapper, height), kBoxMargin));
}

void CVxText::FitBoxAtFullSize(CDC& device) {
    // A fresh mapper works at 100%, so the fitted box does not depend on the zoom of the view.
    CMapper fullSize;
    CDrawingContext dc(&device, &fullSize);
    RelayoutBox(dc);
}

void CVxText::JustifiedCorners(CDrawingContext& dc, LongPoint out[4]) const {
    std::copy(std::begin(m_corners), std::end(m_corners), out);
    const int vJustify = m_textModel.vJustify;
    const CMapper* mapper = dc.GetMapper();
    // The box's own corners are the answer for an unframed text, for justification other than
    // middle or bottom, and when there is no mapper to measure with.
    if (!m_framed || (vJustify != 1 && vJustify != 2) || mapper == nullptr) return;
    const LongPoint origin = m_corners[0];
    // Turned upright first, so that height and position can be handled as plain y values; the last
    // step turns the result back about the same corner.
    TurnAll(out, WrapSub(0, m_angle), origin);
    // The margin that RelayoutBox adds to a box is taken off again, to wrap the text at the width
    // left for it.
    const int32_t boxWidth = WrapSub(WrapSub(out[1].x, out[0].x), kBoxMargin);
    RECT measured{};
    dc.MeasureStyledText(m_text, m_textModel, measured, false, mapper->DocToDeviceLength(&boxWidth));
    const int32_t h = WrapAdd(DeviceToDoc(*mapper, measured.bottom - measured.top), kBoxMargin);
    const int32_t top = out[0].y;
    const int32_t bottom = out[2].y;
    int32_t newTop = top;
    int32_t newBottom = bottom;
    if (vJustify == 1) {
        // The spare height is split evenly: a box from 0 to 100 and a text of 40 give 30 to 70. A
        // text of 140 gives -20 to 120, hanging over equally at both ends. Bottom justification
        // would put the 40 at 60 to 100.
        newTop = WrapAdd(top, WrapSub(WrapSub(bottom, top), h) >> 1);
        newBottom = WrapAdd(newTop, h);
    } else {
        newTop = WrapSub(bottom, h);
    }
    out[0].y = out[1].y = newTop;
    out[2].y = out[3].y = newBottom;
    TurnAll(out, m_angle, origin);
}

void CVxText::Draw(CDrawingContext& dc) {
    // The fill comes first so that the text lies on top of it, and it is drawn even when the pen
    // then rules the text out.
    DrawFill(dc);
    if (m_pen.kind == kKindNone) return;
    if (m_pen.kind != kKindBitmap && static_cast<int32_t>(m_pen.value) < 0) return;
    CRgn clip;
    // The text is cut off at the fill region of the full box, which matters for a justified text
    // that is taller than the box. Without a region nothing is drawn.
    if (!GetFillRgn(clip, dc)) return;
    LongPoint corners[4];
    JustifiedCorners(dc, corners);
    dc.SetPen(m_pen);
    dc.SetTextModel(m_textModel);
    dc.DrawStyledText(m_text, corners, !m_framed, &clip, -1, -1);
}

void CVxText::DrawHandles(CDrawingContext& dc) {
    CVxFillShape::DrawHandles(dc);
    if (!m_framed) return;
    // DrawOutline only moves and draws with the pen that is set, so the dotted pen has to be
    // chosen before it.
    dc.SetDottedPen();
    DrawOutline(dc);
}

void CVxText::DrawOutline(CDrawingContext& dc) {
    // Starting at the last corner closes the box with four strokes.
    dc.MoveTo(m_corners[3]);
    for (int i = 0; i < 4; ++i) dc.LineTo(m_corners[i]);
}

BOOL CVxText::HitOutline(const POINT& pt, const CMapper& mapper) {
    LongPoint test;
    mapper.DeviceToDocPoint(&test, pt);
    // Any point inside the box hits, not just one on its edge. The first three results are dropped
    // because the answer comes with the last call, so the four sides must be given in this order,
    // joined end to end.
    PointInPolygonCrossing(kCrossingStart, test, m_corners[0], m_corners[1]);
    PointInPolygonCrossing(kCrossingEdge, test, m_corners[1], m_corners[2]);
    PointInPolygonCrossing(kCrossingEdge, test, m_corners[2], m_corners[3]);
    return PointInPolygonCrossing(kCrossingLast, test, m_corners[3], m_corners[0]) ? TRUE : FALSE;
}

void CVxText::CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt,
                               const CMapper& mapper) {
    // Only a framed text offers its handles. The index and the shape are added together, so the
    // same position in both arrays belongs to one hit.
    if (!m_framed) return;
    const int hit = HitHandle(pt, mapper);
    if (hit < 0) return;
    indexes.Add(static_cast<DWORD>(hit));
    shapes.Add(this);
}

void CVxText::Scale(const ScaleRatio& ratio, double) {
    // The second part of the ratio is a divisor and must not be zero; MapRect and EndTrack check
    // this before they call.
    if (ratio.first == ratio.second) return;
    m_text.ScaleHeights(ratio, 0.0);
    auto height = static_cast<int32_t>(static_cast<double>(m_textModel.font.lfHeight) * ratio.first / ratio.second);
    // A height that shrinks below one is cut to 0, which Windows takes as a request for a default
    // size, so 1 is used: -12 at one half gives -6, but -1 gives 1.
    m_textModel.font.lfHeight = height == 0 ? 1 : height;
    CVxFillShape::Scale(ratio, 0.0);
}

void CVxText::MapRect(const LongRect& from, const LongRect& to, CVxShape**) {
    const int32_t fromWidth = WrapSub(from.right, from.left);
    const int32_t fromHeight = WrapSub(from.bottom, from.top);
    const int32_t toWidth = WrapSub(to.right, to.left);
    const int32_t toHeight = WrapSub(to.bottom, to.top);
    // A source without width or height gives no ratio, so the text is left alone.
    if (fromWidth == 0 || fromHeight == 0) return;
    // The two factors are compared as 16.16 numbers. Only an unframed text mapped by the same
    // factor both ways is scaled; all other texts keep their size and fonts and are just moved.
    if (!m_framed && ::MulDiv(0x10000, toHeight, fromHeight) == ::MulDiv(0x10000, toWidth, fromWidth)) {
        const LongPoint fromCentre = Midpoint({from.left, from.top}, {from.right, from.bottom});
        const LongPoint toCentre = Midpoint({to.left, to.top}, {to.right, to.bottom});
        // Scaling works from the origin, so the centre of the source is brought there first and
        // carried to the centre of the target afterwards.
        Offset({WrapSub(0, fromCentre.x), WrapSub(0, fromCentre.y)});
        Scale({toHeight, fromHeight}, 0.0);
        Offset(toCentre);
        return;
    }
    const LongPoint c = Midpoint(m_corners[0], m_corners[2]);
    // Only the centre is mapped: at 25 in a source from 0 to 100, it lands at 250 in a target from
    // 200 to 400.
    const LongPoint target{WrapAdd(to.left, ::MulDiv(WrapSub(c.x, from.left), toWidth, fromWidth)),
                           WrapAdd(to.top, ::MulDiv(WrapSub(c.y, from.top), toHeight, fromHeight))};
    Offset(target - c);
    if (toHeight < 0) {
        // A negative height means the target is upside down. The base flip is called directly,
        // then the corners are put in order again, since the text starts at corner 0.
        CVxShape::Flip(1, nullptr);
        NormalizeRotatedRect(m_corners, m_angle);
        UpdateExtent();
    }
}

void CVxText::Mirror(const LongPoint& a, const LongPoint& b) {
    if (a == b) return;
    LongRect bounds = LongRect::Inverted();
    // The text is not reversed but moved, so that the middle of its bounds lands at its mirror
    // image. The way to the foot on the line is doubled: from x = 10 with a vertical line at 30
    // the foot is 20 away, and the centre ends at 50. Two equal points give no line and change
    // nothing.
    for (const LongPoint& p : m_corners) bounds.UnionPoint(p);
    const LongPoint c = Midpoint({bounds.left, bounds.top}, {bounds.right, bounds.bottom});
    LongPoint f;
    if (!PerpendicularFoot(c, a, b, f)) return;
    const LongPoint d = f - c;
    Offset({WrapAdd(d.x, d.x), WrapAdd(d.y, d.y)});
}

void CVxText::Flip(uint8_t vertical, const LongPoint* axis) {
    CVxFillShape::Flip(vertical, axis);
    // The flip changes which corner comes first, so the corners are put in order for the shape's
    // angle before the extent is taken.
    NormalizeRotatedRect(m_corners, m_angle);
    UpdateExtent();
}

void CVxText::BindToDocument(const CShapeDocument& document, uint8_t convert) {
    CVxFillShape::BindToDocument(document, convert);
    // The character styles hold colours of their own, which have to be resolved against the
    // document's palette besides those of the pen and fill.
    m_text.ResolvePaletteColors(document.GetPaletteHandle());
}

void CVxText::WriteDXF(const DxfOutput& out, int) {
    if (m_text.IsEmpty()) return;
    CDC screen;
    // Widths are measured in a memory context at one pixel per unit; if none can be made, no
    // entities are written.
    if (!screen.CreateCompatibleDC(nullptr)) return;
    CMapper oneToOne;
    CDrawingContext dc(&screen, &oneToOne);
    // The length of the top side is the width of the box at any angle.
    const int wrap = (VectorLength(m_corners[1] - m_corners[0]) + kBoxMargin) >> 16;
    TextDxfPieces pieces(out, m_textModel, m_corners[0], m_angle, wrap);
    for (int pos = 0; pos >= 0 && pos < m_text.GetLength();) {
        int ascent = 0, descent = 0, lineWidth = 0;
        // Measured before GetRun, which moves pos on to the next run or makes it negative at the
        // end.
        dc.MeasureTextLine(m_text, pos, ascent, descent, lineWidth, true, 0);
        CString run;
        CStyledTextStyle style;
        bool lineEnd = false;
        m_text.GetRun(pos, run, style, lineEnd);
        dc.SetFont(style.font, 0, false);
        CString piece;
        int width = 0;
        // Characters are taken whole: a double-byte character is never cut in two.
        for (int i = 0; i < run.GetLength();) {
            // A lead byte at the very end of a run has no second byte, so it is taken as one
            // character and nothing past the run is read.
            const int size = CStyledText::IsLeadByte(static_cast<uint8_t>(run[i])) && i + 1 < run.GetLength() ? 2 : 1;
            SIZE extent{};
            dc.GetTextExtent(extent, run.GetString() + i, size);
            if (!piece.IsEmpty() && width + extent.cx + pieces.LineX() > wrap) {
                pieces.Close(piece, width, true, ascent, descent, style);
                piece.Empty();
                width = 0;
            }
            piece += CString(run.GetString() + i, size);
            width += extent.cx;
            i += size;
        }
        dc.ReleaseFont();
        // Called even when the piece is empty, so that the line end of the run is not lost.
        pieces.Close(piece, width, lineEnd, ascent, descent, style);
    }
}

BOOL CVxText::UpdateLinkedVertex(CShapeView& view, int vertex, CVxShape* moved, int handle) {
    // A text tied to a rectangle turns with it; other shapes leave the angle alone. The class is
    // looked up by its registered name, so its header is not needed here. The angle is set before
    // the base call deals with the vertex.
    if (moved != nullptr && moved->IsKindOf(CRuntimeClass::FromName("CVxRectangle"))) m_angle = moved->GetAngle();
    return CVxFillShape::UpdateLinkedVertex(view, vertex, moved, handle);
}

// Applies the limits at which WriteRecord throws for the native form, so a caller can ask before
// anything is written.
bool CVxText::FitsNativeRecord() const {
    if (m_text.GetLength() > 0xFFFF) return false;
    int runs = 0;
    CString chars;
    CStyledTextStyle style;
    bool lineEnd = false;
    for (int pos = 0; pos >= 0 && pos < m_text.GetLength(); ++runs) {
        // Tested while text is still left over, so exactly kMaxPending runs fit and one more does
        // not.
        if (runs == DrawingFileContext::kMaxPending) return false;
        m_text.GetRun(pos, chars, style, lineEnd);
    }
    return true;
}

int CVxText::WriteRecord(DrawingFileContext& context, RecordForm form) {
    // An empty text leaves no record, and the result 0 says so.
    if (m_text.IsEmpty()) return 0;
    std::vector<TextRun> runs;
    for (int pos = 0; pos >= 0 && pos < m_text.GetLength();) {
        TextRun run{pos, {}};
        CString chars;
        bool lineEnd = false;
        m_text.GetRun(pos, chars, run.style, lineEnd);
        runs.push_back(run);
    }
    // Refused whole rather than written cut short: the counts are 16-bit, and the native form
    // keeps one character set per run up to the writer's limit. The sibling form keeps the
    // character sets of the first runs only, as its readers expect.
    const bool tooManyRuns = runs.size() > static_cast<size_t>(DrawingFileContext::kMaxPending);
    if (m_text.GetLength() > 0xFFFF || (form == RecordForm::kNative && tooManyRuns)) {
        AfxThrowFileException(CFileException::genericException);
    }

    const int length = RecordLength(form, true, TextLayout::kSize);
    // Sized for the native form, while length says how much of it the chosen form writes.
    uint8_t record[RecordLength(RecordForm::kNative, true, TextLayout::kSize)] = {};
    StartFilledRecord(context, record, form, kTextRecord);
    const uint32_t one = 1;
    // The head is filled in memory byte order and swapped as a whole further down, so this value
    // and the flags must be in place before SwapRecordHead runs.
    std::memcpy(record + HeadLayout::kAttached, &one, sizeof one);
    const int flagsAt = HeadLayout::Flags(form);
    uint16_t flags = 0;
    std::memcpy(&flags, record + flagsAt, sizeof flags);
    if (m_textModel.vJustify == 1) flags |= kHeadMiddle;
    if (m_textModel.vJustify == 2) flags |= kHeadBottom;
    std::memcpy(record + flagsAt, &flags, sizeof flags);
    uint8_t* cursor = record;
    SwapRecordHead(cursor, form, true);
    // The body is put in file order as it stands.
    uint8_t* body = record + BodyStart(form, true);
    body[TextLayout::kFramed] = m_framed ? 1 : 0;
    // Spacings 0, 1 and 2 are stored as 0xFD, 0xFE and 0xFF; the clamp keeps any other value from
    // running out of that range.
    body[TextLayout::kLineSpacing] = static_cast<uint8_t>(0xFD + std::clamp<int>(m_textModel.lineSpacing, 0, 2));
    // Justification 2 is stored as 0xFFFF, while the others go in as they are.
    PutBigEndian16(body + TextLayout::kAlignment, m_textModel.hJustify == 2 ? 0xFFFF : m_textModel.hJustify);
    for (int i = 0; i < 4; ++i) {
        uint8_t* corner = body + TextLayout::kFrame + kTaggedPointSize * i;
        // Each point starts with two bytes that are passed over here, and y is stored before x.
        PutBigEndian32(corner + 2, static_cast<uint32_t>(m_corners[i].y));
        PutBigEndian32(corner + 6, static_cast<uint32_t>(m_corners[i].x));
    }
    // Each run as stored; a run that stores as the one before it is part of it, as reading makes it.
    struct StoredRun {
        std::array<uint8_t, kRunElementLength> element;
        BYTE charset;
    };
    std::vector<StoredRun> stored;
    for (const TextRun& run : runs) {
        StoredRun s{{}, run.style.font.lfCharSet};
        PutRunElement(context, run, s.element.data());
        const auto sameStyle = [&s](const StoredRun& before) {
            // The comparison starts at byte 4 to leave out the run's start, which always differs.
            // The character set is compared separately because the element does not hold it. Runs
            // at 0 and 5 that match in both become one run from 0.
            return before.charset == s.charset &&
                   std::equal(before.element.begin() + 4, before.element.end(), s.element.begin() + 4);
        };
        if (stored.empty() || !sameStyle(stored.back())) stored.push_back(s);
    }
    // Emptied first so that no entries of an earlier record mix in, and filled before the record
    // is written. The list follows the merged runs, so it has one character set for each element
    // of the block.
    context.ClearPending();
    for (const StoredRun& run : stored) context.AppendPending(run.charset);
    context.WriteRecord(record, static_cast<size_t>(length));
    WriteSiblingInfo(context);

    uint8_t header[kTextHeaderLength] = {};
    // An upright box is stored twice in whole pixels, as top, left, bottom and right. A turned one
    // has no such rectangle, and the sixteen bytes stay zero.
    if (m_angle == 0) {
        const CMapperDocument* document = context.GetMapperDocument();
        const int16_t box[4] = {ToViewPixels(document, m_corners[0].y), ToViewPixels(document, m_corners[0].x),
                                ToViewPixels(document, m_corners[2].y), ToViewPixels(document, m_corners[2].x)};
        for (int i = 0; i < 4; ++i) {
            PutBigEndian16(header + 2 * i, static_cast<uint16_t>(box[i]));
            PutBigEndian16(header + 8 + 2 * i, static_cast<uint16_t>(box[i]));
        }
    }
    PutBigEndian16(header + 16, static_cast<uint16_t>(m_text.GetLength()));
    // The size of the run block that follows the characters: two bytes for the count and 20 for
    // each run, so two runs give 42. It must match the block built below.
    PutBigEndian32(header + 18, static_cast<uint32_t>(kRunElementLength * stored.size() + 2));
    context.Write(header, sizeof header);

    // Works on a copy, so the shape keeps its own line ends. One byte replaces one byte, which
    // leaves the length and the run starts valid.
    CString chars = m_text.GetString();
    for (int pos = 0; pos < chars.GetLength(); ++pos) {
        if (static_cast<uint8_t>(chars[pos]) == CStyledText::kLineEnd) chars.SetAt(pos, 0x0D);
    }
    context.Write(chars.GetString(), static_cast<size_t>(chars.GetLength()));

    std::vector<uint8_t> block(2 + kRunElementLength * stored.size(), 0);
    PutBigEndian16(block.data(), static_cast<uint16_t>(stored.size()));
    uint8_t* element = block.data() + 2;
    for (const StoredRun& run : stored) {
        std::copy(run.element.begin(), run.element.end(), element);
        element += kRunElementLength;
    }
    context.Write(block.data(), block.size());
    return 1;
}

CTrackContext* CVxText::CreateTrackContext(int handle, void* parameter, const CMapper&) {
    // The caller owns the context. It starts with a copy of the corners, so the shape itself stays
    // unchanged while the drag goes on.
    auto* context = new CTextTrackContext(handle, parameter);
    std::copy(std::begin(m_corners), std::end(m_corners), context->m_corners);
    if (handle == CTrackContext::kRotation && parameter != nullptr) {
        const auto& rotation = *static_cast<const RotationParams*>(parameter);
        // For a rotation the copy is turned at once, by the given angle about the chosen centre.
        TurnAll(context->m_corners, rotation.angle, GetRotationCentre(rotation));
    }
    return context;
}

void CVxText::Track(int x, int y, CTrackContext& base) {
    auto& context = static_cast<CTextTrackContext&>(base);
    LongPoint* tracked = context.m_corners;
    const int handle = context.m_handle;
    // When the whole text is moved, x and y are a step that is added to the corners. For the other
    // handles they are the position of the pointer.
    if (handle == -1) {
        for (int i = 0; i < 4; ++i) tracked[i] = tracked[i] + LongPoint{x, y};
        return;
    }
    LongPoint point{x, y};
    if (m_angle != 0) {
        // Turned into the box's own directions, so that width and height can be changed as x and
        // y; the last step turns the corners back.
        for (int i = 0; i < 4; ++i) tracked[i] = RotateVector(tracked[i], WrapSub(0, m_angle));
        point = RotateVector(point, WrapSub(0, m_angle));
    }
    if (m_framed) {
        // For a side handle the mask picks a corner on that side: 4 gives corner 0 on the top, 5
        // gives corner 1 on the right. Only the coordinate across the side is then used, so either
        // of its corners would do.
        const LongPoint d = point - tracked[handle & 3];
        LongRect r{tracked[0].x, tracked[0].y, tracked[2].x, tracked[2].y};
        const bool left = handle == 0 || handle == 3 || handle == 7;
        const bool right = handle == 1 || handle == 2 || handle == 5;
        const bool top = handle == 0 || handle == 1 || handle == 4;
        const bool bottom = handle == 2 || handle == 3 || handle == 6;
        if (left) r.left = WrapAdd(r.left, d.x);
        if (right) r.right = WrapAdd(r.right, d.x);
        if (top) r.top = WrapAdd(r.top, d.y);
        if (bottom) r.bottom = WrapAdd(r.bottom, d.y);
        for (int i = 0; i < 4; ++i) tracked[i] = r.GetCorner(i);
    } else if (handle >= 0 && handle < 4) {
        LongPoint own[4];
        // The proportions and the fixed corner come from the shape, not from the tracked copy, so
        // rounding does not add up over many moves. Side handles do not reach this branch and
        // change nothing.
        for (int i = 0; i < 4; ++i) own[i] = RotateVector(m_corners[i], WrapSub(0, m_angle));
        const LongRect ref{own[0].x, own[0].y, own[2].x, own[2].y};
        const double w = static_cast<double>(ref.right) - ref.left;
        const double v = static_cast<double>(ref.bottom) - ref.top;
        // Flipping the second bit gives the opposite corner: 0 and 2 belong together, as do 1 and
        // 3.
        const LongPoint anchor = ref.GetCorner(handle ^ 2);
        double m = std::fabs(static_cast<double>(point.x) - anchor.x);
        double t = std::fabs(static_cast<double>(point.y) - anchor.y);
        if (w != 0 && v != 0) {
            // The side pulled further, measured against its old length, is cut back to the other
            // one. With an old size of 200 by 100 and a pull to 100 by 80, the height becomes 50.
            if (t / v > m / w) {
                t = RoundHalfAway(v / w * m);
            } else {
                m = RoundHalfAway(w / v * t);
            }
        }
        const auto mi = static_cast<int32_t>(m);
        const auto ti = static_cast<int32_t>(t);
        LongRect r;
        // The box grows from the fixed corner toward the dragged corner's own side. The distances
        // are absolute, so pulling past the fixed corner does not turn the box over.
        r.left = handle == 0 || handle == 3 ? WrapSub(anchor.x, mi) : anchor.x;
        r.right = handle == 0 || handle == 3 ? anchor.x : WrapAdd(anchor.x, mi);
        r.top = handle == 0 || handle == 1 ? WrapSub(anchor.y, ti) : anchor.y;
        r.bottom = handle == 0 || handle == 1 ? anchor.y : WrapAdd(anchor.y, ti);
        for (int i = 0; i < 4; ++i) tracked[i] = r.GetCorner(i);
    }
    if (m_angle != 0) {
        for (int i = 0; i < 4; ++i) tracked[i] = RotateVector(tracked[i], m_angle);
    }
}

void CVxText::ShowTrackSize(CTrackContext& base) {
    if (base.m_view == nullptr) return;
    const auto& context = static_cast<const CTextTrackContext&>(base);
    // Lengths along the sides, so the shown width and height are right for a turned box too.
    base.m_view->SetMeasureField(0, 1, VectorLength(context.m_corners[1] - context.m_corners[0]));
    base.m_view->SetMeasureField(1, 2, VectorLength(context.m_corners[2] - context.m_corners[1]));
}

void CVxText::DrawTrack(CDrawingContext& dc, CTrackContext& base) {
    const auto& context = static_cast<CTextTrackContext&>(base);
    dc.MoveTo(context.m_corners[3]);
    for (int i = 0; i < 4; ++i) dc.LineTo(context.m_corners[i]);
}

void CVxText::EndTrack(CTrackContext& base) {
    auto& context = static_cast<CTextTrackContext&>(base);
    const int32_t back = WrapSub(0, m_angle);
    if (context.m_handle == -1) {
        // A move leaves size and fonts alone, so the shift of corner 0 says it all.
        Offset(context.m_corners[0] - m_corners[0]);
        return;
    }
    if (m_framed) {
        // The upright box is rebuilt from two opposite corners and turned once, so the four stored
        // corners belong to one rectangle.
        const LongPoint a = RotateVector(context.m_corners[0], back);
        const LongPoint b = RotateVector(context.m_corners[2], back);
        const LongRect r = LongRect::FromPoints(a, b);
        for (int i = 0; i < 4; ++i) m_corners[i] = RotateVector(r.GetCorner(i), m_angle);
        UpdateExtent();
        return;
    }
    const LongPoint oldA = RotateVector(m_corners[0], back);
    const LongPoint oldB = RotateVector(m_corners[2], back);
    const LongPoint newA = RotateVector(context.m_corners[0], back);
    const LongPoint newB = RotateVector(context.m_corners[2], back);
    const int32_t oldWidth = std::abs(WrapSub(oldB.x, oldA.x));
    const int32_t newWidth = std::abs(WrapSub(newB.x, newA.x));
    // Track keeps the proportions, so the widths alone give the scale for fonts and box. A width
    // of zero on either side skips the scaling.
    if (oldWidth != 0 && newWidth != 0) Scale({newWidth, oldWidth}, 0.0);
    // The box is measured anew at 100%, in a device context like the view's (the screen's
    // without a view), so it fits the scaled fonts exactly.
    CDC measure;
    CWnd* window = context.m_view != nullptr ? context.m_view->GetViewWindow() : nullptr;
    if (window != nullptr && window->GetSafeHwnd() != nullptr) {
        CClientDC client(window);
        if (measure.CreateCompatibleDC(&client)) FitBoxAtFullSize(measure);
    } else if (measure.CreateCompatibleDC(nullptr)) {
        FitBoxAtFullSize(measure);
    }
    // Scaling has moved corner 0 and fitting keeps it where it is, so the shift to the dragged
    // place comes last.
    Offset(context.m_corners[0] - m_corners[0]);
}
