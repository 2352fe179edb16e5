// CDrawingContext: styled text and the texts of dimensions.
#include "shapes/DrawingContext.h"

#include "shapes/DimStandard.h"
#include "shapes/FixedGeometry.h"
#include "shapes/GDIGuards.h"
#include "shapes/Mapper.h"
#include "shapes/PageBlend.h"
#include "shapes/StyledText.h"
#include "shapes/TextMarks.h"

#include <algorithm>
#include <climits>
#include <cwctype>
#include <vector>

namespace {

// Three points, the inset of text in its box.
constexpr int32_t kTextInset = 0x30000;

// Bytes of the character at i of s (2 for a whole double-byte character).
int CharLength(const CString& s, int i) {
    // Read as unsigned, since a byte above 127 would be negative as a plain char.
    const auto* bytes = reinterpret_cast<const unsigned char*>(s.GetString());
    // A lead byte that ends the string, or has a zero after it, counts as one byte, so a loop
    // stepping by this result never runs past the end.
    return CStyledText::IsLeadByte(bytes[i]) && i + 1 < s.GetLength() && bytes[i + 1] != 0 ? 2 : 1;
}

// The multibyte space test, double-byte spaces included.
bool IsSpaceChar(const char* c, int length) {
    wchar_t wide[2] = {};
    // A failed conversion, or one that gives more than one wide character, counts as no space.
    if (::MultiByteToWideChar(CStyledText::GetCodePage(), 0, c, length, wide, 2) != 1) return false;
    return std::iswspace(static_cast<wint_t>(wide[0])) != 0;
}

// Values of lineSpacing other than 1 and 2 leave the distance as it is. A distance of 15 becomes
// 22 (the half is dropped) for 1 and 30 for 2.
int SpacedDistance(int distance, int lineSpacing) {
    if (lineSpacing == 1) return distance * 3 / 2;
    if (lineSpacing == 2) return distance * 2;
    return distance;
}

// Halves the difference, not the sum, because two large fixed-point coordinates can overflow when
// added. The shift rounds down, so the order of the points makes no difference: 0 and -3 give -2
// either way.
LongPoint Midpoint(const LongPoint& a, const LongPoint& b) {
    return {a.x + ((b.x - a.x) >> 1), a.y + ((b.y - a.y) >> 1)};
}

LongPoint Plus(const LongPoint& a, const LongPoint& b) {
    return {a.x + b.x, a.y + b.y};
}

// Whether a letter drawn on a level baseline from the point at, advance wide, ascent above and
// descent below its baseline, can touch no pixel of the DC's clip. Its box is grown by half its
// height on every side for slanted and overhanging glyphs.
bool LetterOutsideClip(CDC& dc, POINT at, int advance, int ascent, int descent) {
    // With ascent 12 and descent 4 the margin is 9. The extra 1 makes up for the half lost when
    // the height is odd.
    const int margin = (ascent + descent) / 2 + 1;
    RECT box{at.x - margin, at.y - ascent - margin, at.x + advance + margin, at.y + descent + margin};
    return dc.RectVisible(&box) == FALSE;
}

}  // namespace

// Measures the line that starts at pos, in device units and as if level, and returns where the
// next line starts; callers loop until they get -1. A wrapped line may end inside a run, so the
// result can be any character position, not just the start of a run.
int CDrawingContext::MeasureTextLine(const CStyledText& text, int pos, int& ascent, int& descent, int& width,
                                     bool noWrap, int wrapWidth) {
    ascent = descent = width = 0;
    if (pos < 0 || text.IsEmpty()) return -1;
    int breakPos = -1;
    int widthAtBreak = 0;
    bool consumed = false;
    bool afterSpace = false;
    for (;;) {
        const int runStart = pos;
        CString run;
        CStyledTextStyle style;
        bool lineEnd = false;
        // GetRun moves pos on, so runStart keeps the position that the indexes into run are
        // counted from.
        text.GetRun(pos, run, style, lineEnd);
        SetFont(style.font, 0, false);
        TEXTMETRICA tm{};
        GetTextMetrics(tm);
        ascent = std::max(ascent, static_cast<int>(tm.tmAscent));
        // External leading counts as descent, so it ends up in the distance to the next baseline.
        descent = std::max(descent, static_cast<int>(tm.tmDescent + tm.tmExternalLeading));
        if (noWrap) {
            SIZE size{};
            if (!run.IsEmpty()) GetTextExtent(size, run, run.GetLength());
            width += size.cx;
        } else {
            for (int i = 0; i < run.GetLength();) {
                const int n = CharLength(run, i);
                const char* c = run.GetString() + i;
                SIZE size{};
                GetTextExtent(size, c, n);
                // Tested before the character is added: with a wrap width of 100 and 95 used, a
                // character 5 wide still fits and one 6 wide wraps. Each return from here has to
                // release the font first.
                if (width + size.cx > wrapWidth) {
                    ReleaseFont();
                    // Goes back to the start of the last word, which may lie in an earlier run.
                    // The width kept for it includes the spaces before that word.
                    if (breakPos >= 0) {
                        width = widthAtBreak;
                        return breakPos;
                    }
                    // One long word without a break is split before the character that does not
                    // fit.
                    if (consumed) return runStart + i;
                    // A character wider than the line gets a line of its own.
                    width += size.cx;
                    // Taking at least one character guarantees progress; returning its own
                    // position would make the callers loop forever.
                    return runStart + i + n;
                }
                const bool space = IsSpaceChar(c, n);
                // A line may break only where a word starts after spaces, so a row of spaces stays
                // with the line before. afterSpace outlives the run, so a word that opens a new
                // run is found too.
                if (!space && afterSpace) {
                    breakPos = runStart + i;
                    widthAtBreak = width;
                }
                afterSpace = space;
                width += size.cx;
                consumed = true;
                i += n;
            }
        }
        ReleaseFont();
        if (lineEnd) return pos;
    }
}

// Gives the size of the unrotated text in device units, from 0,0. Empty text still gets the height
// of one line in the model's font and a width of 1, so its box does not vanish.
void CDrawingContext::MeasureStyledText(const CStyledText& text, const TextModel& model, RECT& out, bool noWrap,
                                        int wrapWidth) {
    out = RECT{0, 0, 0, 0};
    if (text.IsEmpty()) {
        SetFont(model.font, 0, false);
        TEXTMETRICA tm{};
        GetTextMetrics(tm);
        ReleaseFont();
        out.right = 1;
        out.bottom = tm.tmAscent + tm.tmDescent + tm.tmExternalLeading;
        return;
    }
    int baseline = 0;
    int lastDescent = 0;
    int widest = 0;
    bool first = true;
    for (int pos = text.GetFirstRun(); pos != -1;) {
        int ascent = 0, descent = 0, width = 0;
        pos = MeasureTextLine(text, pos, ascent, descent, width, noWrap, wrapWidth);
        // The first baseline lies one ascent below the top and line spacing stretches only the
        // later steps. With ascent 12, descent 4 and double spacing, two lines have baselines at
        // 12 and 44 and the bottom is 48. DrawStyledText repeats this sum, so the two must change
        // together.
        baseline = first ? ascent : baseline + SpacedDistance(lastDescent + ascent, model.lineSpacing);
        first = false;
        lastDescent = descent;
        widest = std::max(widest, width);
    }
    out.right = widest;
    out.bottom = baseline + lastDescent;
}

// Starts at the last corner, so that four segments close the box.
void CDrawingContext::StrokeBox(const LongPoint corners[4]) {
    MoveTo(corners[3]);
    for (int i = 0; i < 4; ++i) LineTo(corners[i]);
}

// Runs textOut directly, or records its glyphs as a path and fills that. If no path can be begun,
// the text is still put out the ordinary way.
template <class TextOut>
void CDrawingContext::PutTextWith(const TextOut& textOut) {
    if (!m_textAsOutlines) {
        textOut();
        return;
    }
    HDC dc = m_pDC->m_hDC;
    if (!::BeginPath(dc)) {
        textOut();
        return;
    }
    textOut();
    ::EndPath(dc);
    // An emboldened glyph's outline crosses itself: only the winding rule fills it whole.
    const int mode = ::SetPolyFillMode(dc, WINDING);
    // A path is filled with the selected brush, not the text colour, hence a brush of that colour.
    // It is declared before its guard's scope, so it is deselected before it is destroyed.
    CBrush brush;
    if (brush.CreateSolidBrush(m_pDC->GetTextColor())) {
        CGDIObject<CBrush> selected(m_pDC, &brush);
        ::FillPath(dc);
    } else {
        ::AbortPath(dc);
    }
    ::SetPolyFillMode(dc, mode);
}

// Under TA_UPDATECP GDI ignores x and y and writes at the current position, which is why
// DrawTextLine can pass zeros.
void CDrawingContext::PutText(int x, int y, LPCSTR text, int length) {
    PutTextWith([&] { m_pDC->TextOut(x, y, text, length); });
}

void CDrawingContext::PutWideText(int x, int y, const CString& text) {
    const std::vector<WCHAR> wide = WideText(text.GetString(), text.GetLength());
    PutTextWith([&] { ::TextOutW(m_pDC->m_hDC, x, y, wide.data(), static_cast<int>(wide.size())); });
}

// Draws the characters from pos up to, not including, stop. The caller must have moved the device
// to the line's start and set TA_UPDATECP, because each letter begins where the one before left
// the current position.
void CDrawingContext::DrawTextLine(const CStyledText& text, int pos, int stop, int32_t angle, int ascent,
                                   int descent, int selStart, int selEnd) {
    while (pos != -1 && pos < stop) {
        const int runStart = pos;
        CString run;
        CStyledTextStyle style;
        bool lineEnd = false;
        text.GetRun(pos, run, style, lineEnd);
        // A wrap can fall inside a run: one of 20 bytes starting at 10 with stop at 18 gives 8
        // bytes here.
        const int count = std::min(run.GetLength(), stop - runStart);
        SetFont(style.font, angle, false);
        // Letters of a level text wholly outside the clip are not rasterised (a glyph of the
        // largest size takes seconds): the current position moves on by their advance alone,
        // which is exactly the text output's own only along a level baseline. A page recorded for
        // the preview is clipped when it plays, so there every letter is drawn.
        LOGFONTA font{};
        TEXTMETRICA metrics{};
        const bool skipHidden = m_savedFont != nullptr && !CPageBlend::RecordsPage(m_pDC) &&
                                ::GetObjectA(m_font.GetSafeHandle(), sizeof(font), &font) != 0 &&
                                font.lfEscapement == 0 && m_pDC->GetTextMetrics(&metrics);
        {
            CGDITextColor color(m_pDC, DeviceColor(static_cast<COLORREF>(style.color)));
            for (int i = 0; i < count;) {
                const int n = CharLength(run, i);
                const CPoint before = m_pDC->GetCurrentPosition();
                // The widest letter of the font stands for this one: only a letter found outside
                // is measured.
                SIZE extent{};
                if (skipHidden &&
                    LetterOutsideClip(*m_pDC, before, metrics.tmMaxCharWidth, ascent, descent) &&
                    ::GetTextExtentPoint32A(m_pDC->m_hDC, run.GetString() + i, n, &extent)) {
                    m_pDC->MoveTo(before.x + extent.cx, before.y);
                } else {
                    PutText(0, 0, run.GetString() + i, n);
                }
                const int at = runStart + i;
                // The selection is half open and counted in positions of the whole text, so equal
                // ends select nothing.
                if (at >= selStart && at < selEnd) {
                    const CPoint after = m_pDC->GetCurrentPosition();
                    // Slanted text may advance to the left, so the two positions are put in order
                    // first.
                    CRect cell(std::min(before.x, after.x), before.y - ascent, std::max(before.x, after.x),
                               before.y + descent);
                    m_pDC->InvertRect(&cell);
                }
                i += n;
            }
        }
        ReleaseFont();
        if (lineEnd) break;
    }
}

// Corner 0 is the origin of the text, and the edge from it to corner 1 gives both its angle and
// its wrap width. Each line is measured first, because its baseline and justification must be
// known before its first letter is placed.
void CDrawingContext::DrawStyledText(const CStyledText& text, const LongPoint corners[4], bool noWrap,
                                     const CRgn* clip, int selStart, int selEnd) {
    if (m_greyed) {
        StrokeBox(corners);
        return;
    }
    const LongPoint top{corners[1].x - corners[0].x, corners[1].y - corners[0].y};
    const int32_t angle = VectorAngle(top);
    // The inset is taken off both ends: a box 100 points wide leaves 94 for text.
    const int32_t boxWidth = VectorLength(top) - 2 * kTextInset;
    const int wrapWidth = m_mapper->DocToDeviceLength(&boxWidth);

    CGDIClipRegion clipped(m_pDC, clip, RGN_AND);
    CGDIBackMode backMode(m_pDC, TRANSPARENT);
    // A shared baseline lines up runs of different fonts.
    CGDITextAlign align(m_pDC, TA_BASELINE | TA_UPDATECP);
    if (text.IsEmpty()) return;

    int baseline = 0;
    int lastDescent = 0;
    bool first = true;
    for (int pos = text.GetFirstRun(); pos != -1;) {
        int ascent = 0, descent = 0, width = 0;
        const int next = MeasureTextLine(text, pos, ascent, descent, width, noWrap, wrapWidth);
        baseline = first ? ascent : baseline + SpacedDistance(lastDescent + ascent, m_text.lineSpacing);
        first = false;
        lastDescent = descent;

        int x = 0;
        // With 200 available and a line of 140, centring starts at 30 and right justification at
        // 60. An unwrapped line wider than the box gets a negative start and sticks out on the
        // left.
        if (m_text.hJustify == 1) x = (wrapWidth - width) / 2;
        if (m_text.hJustify == 2) x = wrapWidth - width;
        LongPoint offset;
        m_mapper->DeviceToDocLength(&offset.x, x);
        m_mapper->DeviceToDocLength(&offset.y, baseline);
        // The offset is laid out as if level and only then turned about corner 0, so the inset
        // follows the slant of the box.
        offset = RotateVector({offset.x + kTextInset, offset.y + kTextInset}, angle);
        POINT start{};
        m_mapper->DocToDevicePoint(&start, Plus(corners[0], offset));
        m_pDC->MoveTo(start.x, start.y);

        DrawTextLine(text, pos, next == -1 ? INT_MAX : next, angle, ascent, descent, selStart, selEnd);
        pos = next;
    }
}

// Puts value at the left edge of the box and upper and lower at the right edge, or, without a
// value, upper and lower centred on the top and bottom edges. Lower is drawn only when there is an
// upper.
void CDrawingContext::DrawDimText(const CString& value, const CString& upper, const CString& lower,
                                  const LongPoint corners[4], const LOGFONTA& font) {
    if (m_greyed) {
        StrokeBox(corners);
        return;
    }
    int32_t gap = 3 * 0x10000;
    if (m_dimStandard != nullptr) m_mapper->UnitsToFixed(&gap, m_dimStandard->textGap);
    const int32_t angle = VectorAngle({corners[1].x - corners[0].x, corners[1].y - corners[0].y});
    CGDIBackMode backMode(m_pDC, TRANSPARENT);
    CGDITextColor color(m_pDC, m_penColor);

    // The offset is along and across the text; it is turned by the text's angle before being added
    // to the reference point, which is already in drawing coordinates.
    const auto textAt = [&](const CString& s, const LongPoint& reference, const LongPoint& offset, UINT alignment) {
        CGDITextAlign align(m_pDC, alignment);
        POINT p{};
        m_mapper->DocToDevicePoint(&p, Plus(reference, RotateVector(offset, angle)));
        PutWideText(p.x, p.y, s);
    };
    // Width and height of s in the selected font, in drawing units.
    const auto measure = [&](const CString& s) {
        SIZE size{};
        GetWideTextExtent(size, s);
        LongPoint out;
        m_mapper->DeviceToDocLength(&out.x, size.cx);
        m_mapper->DeviceToDocLength(&out.y, size.cy);
        return out;
    };

    if (!value.IsEmpty()) {
        SetFont(font, angle, false);
        const int32_t h = measure(value).y;
        textAt(value, Midpoint(corners[0], corners[3]), {gap, -(h / 2)}, TA_LEFT | TA_TOP);
        ReleaseFont();
    }
    if (upper.IsEmpty()) return;
    SetFont(font, angle, true);
    // Measured only after the second SetFont, as its last argument differs from the one used for
    // the value.
    const LongPoint upperSize = measure(upper);
    const LongPoint rightMiddle = Midpoint(corners[1], corners[2]);
    if (lower.IsEmpty()) {
        textAt(upper, rightMiddle, {-gap, -(upperSize.y / 2)}, TA_RIGHT);
    } else {
        const LongPoint lowerSize = measure(lower);
        if (!value.IsEmpty()) {
            // Adds half of the scaled extra to the height: 40 at 150 percent gives 50. Upper then
            // starts 50 above the middle and lower ends 50 below it, leaving 20 between them. At
            // 100 percent they meet at the middle.
            const auto spacing = [this](int32_t h) {
                if (m_dimStandard == nullptr) return h;
                return h + (::MulDiv(h, m_dimStandard->toleranceSpaceScale, 100) - h) / 2;
            };
            textAt(upper, rightMiddle, {-gap, -spacing(upperSize.y)}, TA_RIGHT);
            textAt(lower, rightMiddle, {-gap, spacing(lowerSize.y)}, TA_RIGHT | TA_BOTTOM);
        } else {
            // Right-aligned text moved on by half its width is centred on the edge's midpoint.
            textAt(upper, Midpoint(corners[0], corners[1]), {upperSize.x / 2, kTextInset}, TA_RIGHT);
            textAt(lower, Midpoint(corners[2], corners[3]), {lowerSize.x / 2, -kTextInset}, TA_RIGHT | TA_BOTTOM);
        }
    }
    ReleaseFont();
}
