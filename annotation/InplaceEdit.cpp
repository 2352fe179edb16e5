/*
 * Edits styled text in place in a view, keeping the text, a selection with a caret, the style for
 * newly typed characters and the box the text occupies. Positions are byte offsets into the text,
 * a selection's end is exclusive, and -1 in start, end and caret together stands for no selection.
 * Commands that change the text finish in Refresh, which hides the caret, lays the text out again
 * when the box sizes itself, repaints and puts the caret back. Rectangles and points are device
 * units with m_origin included, so it is subtracted for window calls and added to mouse positions.
 * Typing, deleting, cutting and pasting take a snapshot before they touch the text, and Undo
 * switches between that snapshot and the later state.
 */
#include "annotation/InplaceEdit.h"

#include "annotation/KeyboardCharset.h"
#include "platform/input/KeyState.h"
#include "platform/mfc/GlobalBlock.h"
#include "shapes/DrawingContext.h"
#include "shapes/GDIGuards.h"
#include "shapes/Mapper.h"
#include "shapes/ShapeDocument.h"
#include "shapes/SiblingRecords.h"
#include "shapes/TrackingLoop.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwctype>

namespace {

// Drawing units added round the edit rectangle to make the text's box.
constexpr int32_t kBoxInset = 0x30000;
// Pixels added round an area that is invalidated, for the caret and italic overhangs.
constexpr int kInvalidateMargin = 3;
// Step in bytes by which the memory files behind snapshots and copied text grow.
constexpr UINT kSnapshotGrowth = 1024;
constexpr int kArchiveBuffer = 4096;

// Baseline distance for a line spacing code: 1 is one and a half, 2 is double, and other codes
// leave it single. Integer division rounds down, so a distance of 13 gives 19 for code 1 and 26
// for code 2.
int SpacedDistance(int distance, int lineSpacing) {
    if (lineSpacing == 1) return distance * 3 / 2;
    if (lineSpacing == 2) return distance * 2;
    return distance;
}

// The clipboard, open for the editor's window until the end of the scope.
class CClipboardScope {
public:
    explicit CClipboardScope(CWnd* owner)
        : m_open(::OpenClipboard(owner != nullptr ? owner->GetSafeHwnd() : nullptr) != FALSE) {}
    ~CClipboardScope() {
        // Closed only when this scope opened it; after a failed open the clipboard may belong to
        // another window.
        if (m_open) ::CloseClipboard();
    }
    // A copy would close the clipboard a second time, so copying is ruled out.
    CClipboardScope(const CClipboardScope&) = delete;
    CClipboardScope& operator=(const CClipboardScope&) = delete;
    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};

// A movable, shareable global block holding the bytes; empty when the memory is not there.
CGlobalBlock GlobalCopy(const void* bytes, size_t size) {
    // SetClipboardData expects a movable block, hence GMEM_MOVEABLE.
    return CGlobalBlock::CopyOf(bytes, size, GMEM_MOVEABLE | GMEM_DDESHARE);
}

// A measuring device context: the view's client area, or a memory context without a view.
class CMeasureDC {
public:
    explicit CMeasureDC(CWnd* view) {
        HWND window = view != nullptr ? view->GetSafeHwnd() : nullptr;
        if (window != nullptr) {
            // The window is remembered because a context from GetDC must be given back with
            // ReleaseDC, while a created one is deleted.
            m_window = window;
            m_dc.Attach(::GetDC(window));
        } else {
            m_dc.Attach(::CreateCompatibleDC(nullptr));
        }
    }
    ~CMeasureDC() {
        // Detached first, since the CDC destructor would otherwise call DeleteDC on a context that
        // may belong to the window.
        HDC dc = m_dc.Detach();
        if (dc == nullptr) return;
        if (m_window != nullptr)
            ::ReleaseDC(m_window, dc);
        else
            ::DeleteDC(dc);
    }
    CMeasureDC(const CMeasureDC&) = delete;
    CMeasureDC& operator=(const CMeasureDC&) = delete;
    CDC& Dc() { return m_dc; }

private:
    HWND m_window = nullptr;
    CDC m_dc;
};

}  // namespace

CInplaceEdit::CInplaceEdit() {
    // Clears the whole structure, padding and unused name bytes included, because styles are
    // compared with memcmp in Measure and written as raw bytes in SaveSnapshot.
    std::memset(&m_style, 0, sizeof m_style);
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof m_style.font, &m_style.font);
}

CInplaceEdit::~CInplaceEdit() = default;

UINT CInplaceEdit::GetStyledTextFormat() {
    // Registered once per process; Windows returns the same number for the same name in every
    // process, which lets two running programs exchange the format.
    static const UINT format = ::RegisterClipboardFormatA("Kestrane Styled Text");
    return format;
}

// -- Set-up and read-back -----------------------------------------------------------------

void CInplaceEdit::BeginAtPoint(int x, int y) {
    // Auto-size mode: the box has no size yet, and PlaceEditRect later grows it from the anchor
    // according to the justification.
    m_autoSize = 1;
    m_anchor = {x, y};
    m_editRect = {x, y, x, y};
}

// Fixed-frame mode: the frame stays as given, and the edit rectangle starts equal to it so that
// its width can serve as the wrapping width in Measure.
void CInplaceEdit::SetFrameRect(const RECT& frame) {
    m_autoSize = 0;
    m_frameRect = frame;
    m_editRect = frame;
}

void CInplaceEdit::SetOrigin(int x, int y) { m_origin = {x, y}; }

void CInplaceEdit::SetText(const CStyledText& text) { m_text.Copy(text); }

// Takes over the font, justification, spacing and case of a model; the colour in m_style is left
// as it was.
void CInplaceEdit::InitStyle(const TextModel& model) {
    m_style.font = model.font;
    m_hJustify = model.hJustify;
    m_vJustify = model.vJustify;
    m_lineSpacing = model.lineSpacing;
    m_case = model.textCase;
}

void CInplaceEdit::GetCurrentStyle(TextModel& out) const {
    out.font = m_style.font;
    out.hJustify = static_cast<uint8_t>(m_hJustify);
    out.vJustify = m_vJustify;
    out.lineSpacing = static_cast<int16_t>(m_lineSpacing);
    out.textCase = m_case;
}

// Starts from the typing style and replaces its font with that of the character at the selection's
// start. With the caret at the very end there is no such character, so the typing font stands.
void CInplaceEdit::GetSelectionStyle(TextModel& out) const {
    GetCurrentStyle(out);
    const int length = m_text.GetLength();
    if (m_selStart >= 0 && m_selStart < length && (m_selStart != m_selEnd || m_caret < length)) {
        CStyledTextStyle style;
        m_text.GetStyleAt(m_selStart, style);
        out.font = style.font;
    }
}

// In auto-size mode the frame is the text's own box, which changes with the text.
void CInplaceEdit::GetFrameRect(RECT& out) const { out = m_autoSize ? m_editRect : m_frameRect; }

void CInplaceEdit::GetSelection(int& start, int& end) const {
    start = m_selStart;
    end = m_selEnd;
}

void CInplaceEdit::ClearUndo() {
    m_undo.reset();
    m_redo.reset();
    // Resetting m_typing as well ends the current typing run, so the next typed character takes a
    // fresh snapshot.
    m_undone = 0;
    m_typing = 0;
}

UINT CInplaceEdit::GetUndoStringId() const {
    // Zero means there is nothing to undo or redo; otherwise the string follows what the next call
    // of Undo would do.
    if (!m_undo) return 0;
    return m_undone ? kRedoString : kUndoString;
}

bool CInplaceEdit::CanPaste() const {
    // Neither check needs the clipboard to be open. Windows also offers CF_TEXT when only Unicode
    // text was placed there.
    return ::IsClipboardFormatAvailable(GetStyledTextFormat()) || ::IsClipboardFormatAvailable(CF_TEXT);
}

// Sets selection and caret without repainting; callers do that through Refresh or MoveSelection.
// Unequal ends form a range in which an end of -1 means the end of the text, so (0, -1) selects
// everything. Equal ends place a bare caret, -1 removes it, and lower values become 0.
void CInplaceEdit::SetSelection(int start, int end, int caret) {
    const int length = m_text.GetLength();
    if (start != end) {
        if (end == -1 || end > length) end = length;
        start = std::max(start, 0);
        // Word and line moves can carry the moving end past the other one.
        if (start > end) std::swap(start, end);
        m_selStart = start;
        m_selEnd = end;
        m_caret = std::clamp(caret, 0, length);
    } else if (start == -1) {
        m_selStart = m_selEnd = m_caret = -1;
    } else if (start < 0) {
        m_selStart = m_selEnd = m_caret = 0;
    } else {
        m_selStart = m_selEnd = m_caret = std::min(end, length);
    }
    // Keeps typing in the font of the text the caret has moved to.
    FollowSelectionFont();
}

// Copies the font at the selection's start into the typing style. At the end of the text, or with
// no selection, the previous typing font is kept; the colour is not followed.
void CInplaceEdit::FollowSelectionFont() {
    const int length = m_text.GetLength();
    if (m_selStart < 0 || m_selStart >= length) return;
    if (m_selStart == m_selEnd && m_caret >= length) return;
    CStyledTextStyle style;
    m_text.GetStyleAt(m_selStart, style);
    m_style.font = style.font;
}

// -- Layout ---------------------------------------------------------------------------------

void CInplaceEdit::Measure(CDrawingContext& dc, Layout& out) const {
    // Splits the text into lines and records each line's baseline, width and character edges. Hit
    // testing and caret placement both work from this result, so they agree with each other. The
    // edit rectangle is read for the wrapping width but not changed.
    out = Layout();
    {
        // Measured in the typing font even when there is text; this height gives an empty editor
        // its box and its caret.
        dc.SetFont(m_style.font, 0, false);
        TEXTMETRICA tm{};
        dc.GetTextMetrics(tm);
        dc.ReleaseFont();
        out.emptyHeight = tm.tmAscent + tm.tmDescent + tm.tmExternalLeading;
    }
    if (m_text.IsEmpty()) {
        // One unit wide, so that an empty auto-size box does not vanish.
        out.width = 1;
        out.height = out.emptyHeight;
        return;
    }
    const bool noWrap = m_autoSize != 0;
    const int wrapWidth = m_editRect.right - m_editRect.left;
    const int length = m_text.GetLength();
    int baseline = 0;
    int lastDescent = 0;
    int widest = 0;
    for (int pos = m_text.GetFirstRun(); pos != -1;) {
        Line line;
        line.start = pos;
        // The returned position starts the next line; -1 marks the last one and ends the loop.
        line.next = dc.MeasureTextLine(m_text, pos, line.ascent, line.descent, line.width, noWrap, wrapWidth);
        if (line.next == -1) {
            line.stop = length;
        } else {
            uint8_t c = 0;
            CStyledTextStyle style;
            m_text.GetCharAt(line.next - 1, c, style);
            // A line broken by a line-end character stops before it, so that character gets no
            // edge; a wrapped line keeps its last character.
            line.stop = c == CStyledText::kLineEnd ? line.next - 1 : line.next;
        }
        // The first baseline lies one ascent below the top, and later ones add the previous
        // descent and their own ascent, spaced out. With ascent 10 and descent 3 the baselines are
        // 10 and 23 at single spacing, 10 and 29 at code 1.
        baseline = out.lines.empty() ? line.ascent : baseline + SpacedDistance(lastDescent + line.ascent, m_lineSpacing);
        line.baseline = baseline;
        lastDescent = line.descent;
        widest = std::max(widest, line.width);
        // Character edges, measured run by run in each run's font.
        int x = 0;
        for (int p = line.start; p < line.stop;) {
            CStyledTextStyle style;
            m_text.GetStyleAt(p, style);
            dc.SetFont(style.font, 0, false);
            for (;;) {
                // A character may take more than one byte, so its bytes are gathered and measured
                // as one; otherwise an edge could fall inside it.
                const int n = m_text.NextCharPos(p) - p;
                CString bytes;
                for (int k = 0; k < n; ++k) {
                    uint8_t c = 0;
                    CStyledTextStyle s;
                    m_text.GetCharAt(p + k, c, s);
                    bytes += static_cast<char>(c);
                }
                SIZE size{};
                dc.GetTextExtent(size, bytes, n);
                x += size.cx;
                // starts and rights run in parallel: entry i holds a character's first byte and
                // its right edge, counted from the line's left.
                line.starts.push_back(p);
                line.rights.push_back(x);
                p += n;
                if (p >= line.stop) break;
                CStyledTextStyle nextStyle;
                m_text.GetStyleAt(p, nextStyle);
                // The font is selected again only where the style bytes differ. A difference in
                // colour alone also ends the run, which costs a new selection but does not alter
                // the widths.
                if (std::memcmp(&nextStyle, &style, sizeof style) != 0) break;
            }
            dc.ReleaseFont();
        }
        out.lines.push_back(std::move(line));
        pos = out.lines.back().next;
    }
    out.width = widest;
    // Line spacing is not added below the last line; two single-spaced lines with ascent 10 and
    // descent 3 give 23 + 3 = 26.
    out.height = baseline + lastDescent;
}

// Measures outside painting, with the view's mapper or a plain one when none is set.
void CInplaceEdit::MeasureNow(Layout& out) {
    CMeasureDC measure(m_pView);
    CMapper plain;
    CDrawingContext dc(&measure.Dc(), m_pMapper != nullptr ? m_pMapper : &plain);
    Measure(dc, out);
}

// Turns measured sizes into the edit rectangle. In auto-size mode the anchor is the left edge, the
// middle or the right edge for justification 0, 1 and 2: anchor 130 and width 60 centred give 100
// to 160. A fixed frame keeps its sides, and only the bottom follows the text.
void CInplaceEdit::PlaceEditRect(const Layout& layout) {
    if (m_autoSize) {
        int left = m_anchor.x;
        if (m_hJustify == 1) left -= layout.width / 2;
        if (m_hJustify == 2) left -= layout.width;
        m_editRect = {left, m_anchor.y, left + layout.width, m_anchor.y + layout.height};
    } else {
        m_editRect = {m_frameRect.left, m_frameRect.top, m_frameRect.right, m_frameRect.top + layout.height};
    }
}

void CInplaceEdit::RecalcLayout(CDrawingContext& dc) {
    Layout layout;
    Measure(dc, layout);
    PlaceEditRect(layout);
}

// Gives the text's rectangle in drawing units: the corner is converted from the box on screen with
// the view's mapper, the size comes from a separate layout with the plain one.
void CInplaceEdit::GetDocRect(LongRect& out) {
    CPoint topLeft(m_editRect.left, m_editRect.top);
    LongPoint corner{0, 0};
    CMapper plain;
    const CMapper& mapper = m_pMapper != nullptr ? *m_pMapper : plain;
    mapper.DeviceToDocPoint(&corner, topLeft);
    // Measured at 100%, where font sizes are what the text shape stores.
    const RECT saved = m_editRect;
    Layout layout;
    {
        CMeasureDC measure(m_pView);
        CDrawingContext dc(&measure.Dc(), &plain);
        Measure(dc, layout);
    }
    m_editRect = saved;
    PlaceEditRect(layout);
    const int width = m_editRect.right - m_editRect.left;
    const int height = m_editRect.bottom - m_editRect.top;
    // PlaceEditRect was used only for its size, so the rectangle on screen is put back.
    m_editRect = saved;
    int32_t w = 0;
    int32_t h = 0;
    plain.DeviceToDocLength(&w, width);
    plain.DeviceToDocLength(&h, height);
    out = {corner.x, corner.y, corner.x + w, corner.y + h};
}

int CInplaceEdit::LineOffset(const Layout& /*layout*/, int width) const {
    const int box = m_editRect.right - m_editRect.left;
    if (m_hJustify == 1) return (box - width) / 2;
    if (m_hJustify == 2) return box - width;
    return 0;
}

// Finds the character boundary nearest a point. Points above the text fall on the first line,
// points below it give the end of the text, and points beyond a line's right edge give its stop,
// before any line-end character.
int CInplaceEdit::PosFromPoint(const Layout& layout, int x, int y) const {
    if (layout.lines.empty()) return 0;
    const Line* line = nullptr;
    for (const Line& l : layout.lines) {
        // The comparison must stay strict: at single spacing one line's bottom equals the next
        // line's top. With ascent 10 and descent 3 both are 13, and PosOnNextLine passes that top
        // to reach the lower line.
        if (y < m_editRect.top + l.baseline + l.descent) {
            line = &l;
            break;
        }
    }
    if (line == nullptr) return m_text.GetLength();
    int left = m_editRect.left + LineOffset(layout, line->width);
    for (size_t i = 0; i < line->starts.size(); ++i) {
        const int right = m_editRect.left + LineOffset(layout, line->width) + line->rights[i];
        if (x < right) {
            const int after = i + 1 < line->starts.size() ? line->starts[i + 1] : line->stop;
            // The nearer edge wins and the exact middle goes to the right: for a character from 10
            // to 20, x = 14 gives its start and x = 15 the position after it.
            return x - left < right - x ? line->starts[i] : after;
        }
        left = right;
    }
    return line->stop;
}

int CInplaceEdit::PosFromPoint(int x, int y) {
    Layout layout;
    MeasureNow(layout);
    return PosFromPoint(layout, x, y);
}

// The reverse of PosFromPoint: the top left of the caret for a position, and a size one unit wide
// and as high as the line.
void CInplaceEdit::PointFromPos(const Layout& layout, int pos, POINT& point, SIZE& size) const {
    if (pos < 0 || layout.lines.empty()) {
        point.x = m_editRect.left + LineOffset(layout, 0);
        point.y = m_editRect.top;
        size = {1, layout.emptyHeight};
        return;
    }
    const Line* line = &layout.lines.back();
    for (const Line& l : layout.lines) {
        // A position equal to the next line's start belongs to that next line, so at a wrap the
        // caret shows at the start of the lower line.
        if (l.next == -1 || pos < l.next) {
            line = &l;
            break;
        }
    }
    int x = 0;
    // Ends at the right edge of the last character that starts before pos: with starts 0, 1, 2 and
    // rights 8, 15, 24, position 2 gives 15.
    for (size_t i = 0; i < line->starts.size() && line->starts[i] < pos; ++i) x = line->rights[i];
    point.x = m_editRect.left + LineOffset(layout, line->width) + x;
    point.y = m_editRect.top + line->baseline - line->ascent;
    size = {1, line->ascent + line->descent};
}

void CInplaceEdit::PointFromPos(POINT& point, SIZE& size) {
    Layout layout;
    MeasureNow(layout);
    PointFromPos(layout, m_caret, point, size);
}

// -- Words and caret movement ---------------------------------------------------------------

bool CInplaceEdit::IsSeparator(int pos) const {
    // The character's bytes are converted together, because one byte of a pair says nothing by
    // itself. A character that does not convert to exactly one wide character counts as part of a
    // word.
    char bytes[2] = {};
    const int n = std::max(1, m_text.NextCharPos(pos) - pos);
    for (int k = 0; k < n && k < 2; ++k) {
        uint8_t c = 0;
        CStyledTextStyle style;
        m_text.GetCharAt(pos + k, c, style);
        bytes[k] = static_cast<char>(c);
    }
    wchar_t wide[2] = {};
    if (::MultiByteToWideChar(CStyledText::GetCodePage(), 0, bytes, n, wide, 2) != 1) return false;
    return std::iswspace(static_cast<wint_t>(wide[0])) != 0;
}

// Steps back over separators, then to the start of the word before them. In "ab cd", position 5
// gives 3 and position 3 gives 0.
int CInplaceEdit::PrevWordPos(int pos) const {
    if (pos <= 0 || m_text.IsEmpty()) return 0;
    pos = m_text.PrevCharPos(std::min(pos, m_text.GetLength()));
    while (pos > 0 && IsSeparator(pos)) pos = m_text.PrevCharPos(pos);
    while (pos > 0) {
        const int before = m_text.PrevCharPos(pos);
        if (IsSeparator(before)) return pos;
        pos = before;
    }
    return 0;
}

// Passes the rest of the word and the separators after it, stopping where the next word starts: in
// "ab cd", position 0 gives 3.
int CInplaceEdit::NextWordPos(int pos) const {
    const int length = m_text.GetLength();
    pos = std::max(pos, 0);
    while (pos < length && !IsSeparator(pos)) pos = m_text.NextCharPos(pos);
    while (pos < length && IsSeparator(pos)) pos = m_text.NextCharPos(pos);
    return std::min(pos, length);
}

// Changes the selection and repaints as little as it can: moving a bare caret leaves the text's
// look unchanged, while gaining, losing or changing a range needs the highlight redrawn.
void CInplaceEdit::MoveSelection(int start, int end, int caret) {
    const bool wasEmpty = m_selStart == m_selEnd;
    const int oldStart = m_selStart;
    const int oldEnd = m_selEnd;
    SetSelection(start, end, caret);
    const bool isEmpty = m_selStart == m_selEnd;
    if (wasEmpty && isEmpty) {
        Refresh(true);
    } else if (oldStart != m_selStart || oldEnd != m_selEnd || !isEmpty) {
        Refresh(false);
    }
}

// With Shift held, the end the caret stands on moves and the other stays. It may cross over: from
// 3 to 6 with the caret at 6, moving to 0 passes (3, 0), which SetSelection turns into 0 to 3 with
// the caret at 0.
void CInplaceEdit::MoveCaretLeftTo(int pos) {
    pos = std::max(pos, 0);
    if (!IsKeyDown(VK_SHIFT)) {
        MoveSelection(pos, pos, pos);
    } else if (m_caret == m_selStart) {
        MoveSelection(pos, m_selEnd, pos);
    } else {
        MoveSelection(m_selStart, pos, pos);
    }
}

void CInplaceEdit::MoveCaretRightTo(int pos) {
    pos = std::min(pos, m_text.GetLength());
    if (!IsKeyDown(VK_SHIFT)) {
        MoveSelection(pos, pos, pos);
    } else if (m_caret == m_selEnd) {
        MoveSelection(m_selStart, pos, pos);
    } else {
        MoveSelection(pos, m_selEnd, pos);
    }
}

void CInplaceEdit::CaretLeft() {
    if (m_caret <= 0) return;
    MoveCaretLeftTo(IsKeyDown(VK_CONTROL) ? PrevWordPos(m_caret) : m_text.PrevCharPos(m_caret));
}

void CInplaceEdit::CaretRight() {
    if (m_caret < 0 || m_caret >= m_text.GetLength()) return;
    MoveCaretRightTo(IsKeyDown(VK_CONTROL) ? NextWordPos(m_caret) : m_text.NextCharPos(m_caret));
}

// Walks from the caret until the line's top changes, then picks the position on that line nearest
// the caret's old x. When there is no further line it moves by one character instead.
int CInplaceEdit::PosOnNextLine(bool down) {
    Layout layout;
    MeasureNow(layout);
    POINT start{};
    SIZE size{};
    PointFromPos(layout, m_caret, start, size);
    POINT at = start;
    const int length = m_text.GetLength();
    for (int p = m_caret; (down ? p < length : p > 0) && at.y == start.y;) {
        p = down ? m_text.NextCharPos(p) : m_text.PrevCharPos(p);
        PointFromPos(layout, p, at, size);
    }
    if (at.y == start.y) return down ? m_text.NextCharPos(m_caret) : m_text.PrevCharPos(m_caret);
    return PosFromPoint(layout, start.x, at.y);
}

void CInplaceEdit::CaretDown() {
    if (m_caret < 0 || m_caret >= m_text.GetLength()) return;
    MoveCaretRightTo(PosOnNextLine(true));
}

void CInplaceEdit::CaretUp() {
    if (m_caret <= 0) return;
    MoveCaretLeftTo(PosOnNextLine(false));
}

// Goes to the start of the whole text, not of the line; Shift keeps the selection's end.
void CInplaceEdit::Home() {
    if (IsKeyDown(VK_SHIFT))
        MoveSelection(0, m_selEnd, 0);
    else
        MoveSelection(0, 0, 0);
}

void CInplaceEdit::End() {
    const int length = m_text.GetLength();
    if (IsKeyDown(VK_SHIFT))
        MoveSelection(m_selStart, length, length);
    else
        CaretToEnd();
}

void CInplaceEdit::CaretToEnd() {
    const int length = m_text.GetLength();
    MoveSelection(length, length, length);
}

void CInplaceEdit::SelectAll() {
    const int length = m_text.GetLength();
    SetSelection(0, length, length);
    Refresh();
}

// -- Changing the text ----------------------------------------------------------------------

void CInplaceEdit::OverwriteSelection(int count, const CharSource& charAt) {
    // Common path of replacing text: bytes are written over the selection first, surplus ones are
    // inserted, and what remains of the selection is deleted. With 2 to 5 selected, two bytes fill
    // 2 and 3 and the one at 4 is deleted; four bytes fill 2 to 4 and the last is inserted at 5.
    for (int i = 0; i < count; ++i) {
        uint8_t c = 0;
        CStyledTextStyle style;
        charAt(i, c, style);
        if (m_selStart < m_selEnd)
            m_text.SetCharAt(m_selStart, c, style);
        else
            m_text.InsertChar(m_selStart, c, style);
        ++m_selStart;
    }
    if (m_selEnd > m_selStart) m_text.Delete(m_selStart, m_selEnd - m_selStart);
    // m_selStart now lies just behind the new text, and the selection collapses to a caret there.
    m_selEnd = m_caret = m_selStart;
    Refresh();
}

// Puts bytes in place of the selection, all in the typing style; an empty string simply deletes
// it. Snapshots are the caller's task.
void CInplaceEdit::ReplaceSelection(const CString& bytes) {
    if (m_selStart == -1 && m_selEnd == -1) return;
    GetKeyboardCharset(m_style.font);
    OverwriteSelection(bytes.GetLength(), [&](int i, uint8_t& c, CStyledTextStyle& style) {
        c = static_cast<uint8_t>(bytes[i]);
        style = m_style;
    });
}

// Like ReplaceSelection, but each byte brings its own style from the given text.
void CInplaceEdit::ApplyRunStyles(const CStyledText& text) {
    if (m_selStart == -1 && m_selEnd == -1) return;
    OverwriteSelection(text.GetLength(), [&](int i, uint8_t& c, CStyledTextStyle& style) { text.GetCharAt(i, c, style); });
}

void CInplaceEdit::InsertChar(UINT c) {
    const char byte = static_cast<char>(c & 0xFF);
    InsertText(&byte, 1);
}

// A run of typing shares one snapshot, taken at its first character, so a single Undo removes the
// whole run.
void CInplaceEdit::InsertText(const char* bytes, int count) {
    if (!m_typing) {
        PushUndo();
        // Set after PushUndo, because PushUndo clears this flag through ClearUndo.
        m_typing = 1;
    }
    ReplaceSelection(CString(bytes, count));
}

void CInplaceEdit::InsertNewLine() {
    PushUndo();
    ReplaceSelection(CString(static_cast<char>(CStyledText::kLineEnd), 1));
}

void CInplaceEdit::DeleteBack() {
    // Taken before the selection is stretched over the character, so that Undo brings back the
    // bare caret.
    PushUndo();
    if (m_selStart == m_selEnd) {
        if (m_caret <= 0) return;
        // PrevCharPos moves by a whole character, so both bytes of a double-byte one are removed
        // together.
        m_selStart = m_text.PrevCharPos(m_caret);
        m_selEnd = m_caret;
    }
    ReplaceSelection(CString());
}

void CInplaceEdit::DeleteForward() {
    PushUndo();
    if (m_selStart == m_selEnd) {
        if (m_caret < 0 || m_caret >= m_text.GetLength()) return;
        m_selStart = m_caret;
        m_selEnd = m_text.NextCharPos(m_caret);
    }
    ReplaceSelection(CString());
}

// -- Undo -------------------------------------------------------------------------------------

void CInplaceEdit::SaveSnapshot(CMemFile& file) const {
    // The stream carries no tags: RestoreSnapshot must read the same values in the same order and
    // widths, so a change here needs its counterpart there.
    CArchive ar(&file, CArchive::store, kArchiveBuffer);
    ar << static_cast<int32_t>(m_editRect.left) << static_cast<int32_t>(m_editRect.top)
       << static_cast<int32_t>(m_editRect.right) << static_cast<int32_t>(m_editRect.bottom);
    ar << m_hJustify << m_case << m_vJustify << m_lineSpacing;
    ar << m_selStart << m_selEnd << m_caret;
    ar.Write(&m_style, sizeof m_style);
    // Serialize handles both directions and is therefore not const; the cast allows its use for
    // storing from a const method.
    const_cast<CStyledText&>(m_text).Serialize(ar);
    ar.Close();
}

void CInplaceEdit::RestoreSnapshot(CMemFile& file) {
    // Invalidates the present box before its rectangle is replaced; the restored text may cover a
    // different area.
    InvalidateArea(m_editRect);
    // Rewinding lets the same snapshot be restored again and again as Undo switches back and
    // forth.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, kArchiveBuffer);
    int32_t rect[4] = {};
    int32_t hJustify = 0;
    int16_t textCase = 0;
    uint8_t vJustify = 0;
    int32_t spacing = 0;
    int32_t sel[3] = {};
    CStyledTextStyle style{};
    ar >> rect[0] >> rect[1] >> rect[2] >> rect[3];
    ar >> hJustify >> textCase >> vJustify >> spacing;
    ar >> sel[0] >> sel[1] >> sel[2];
    ar.EnsureRead(&style, sizeof style);
    CStyledText text;
    text.Serialize(ar);
    ar.Close();
    // Members are assigned only after the whole stream has been read, so an archive exception
    // leaves the editor as it was.
    m_editRect = {rect[0], rect[1], rect[2], rect[3]};
    m_hJustify = hJustify;
    m_case = textCase;
    m_vJustify = vJustify;
    m_lineSpacing = spacing;
    m_selStart = sel[0];
    m_selEnd = sel[1];
    m_caret = sel[2];
    m_style = style;
    m_text.Copy(text);
    Refresh();
}

// Drops the previous snapshots and saves the present state; must run before the edit it is meant
// to undo.
void CInplaceEdit::PushUndo() {
    ClearUndo();
    m_undo = std::make_unique<CMemFile>(kSnapshotGrowth);
    SaveSnapshot(*m_undo);
}

// A single level that switches: the first call saves the present state for redo and restores the
// snapshot, the next restores the redo state, and so on.
void CInplaceEdit::Undo() {
    if (m_undone) {
        if (m_redo) RestoreSnapshot(*m_redo);
    } else {
        if (!m_undo) return;
        // The redo state is saved once; on later rounds the file already holds it.
        if (!m_redo) {
            m_redo = std::make_unique<CMemFile>(kSnapshotGrowth);
            SaveSnapshot(*m_redo);
        }
        RestoreSnapshot(*m_undo);
        m_typing = 0;
    }
    m_undone = !m_undone;
}

// -- Clipboard --------------------------------------------------------------------------------

bool CInplaceEdit::Copy() {
    // Places the selection on the clipboard twice, as styled text and as plain text, and returns
    // false when the clipboard cannot be opened or emptied.
    CClipboardScope clipboard(m_pView);
    if (!clipboard.IsOpen() || !::EmptyClipboard()) return false;
    CStyledText copied;
    CString plain;
    const int length = m_text.GetLength();
    for (int p = std::max(m_selStart, 0); p < m_selEnd && p < length;) {
        const int next = std::min(m_text.NextCharPos(p), length);
        for (int k = p; k < next; ++k) {
            uint8_t c = 0;
            CStyledTextStyle style;
            m_text.GetCharAt(k, c, style);
            copied.AppendChar(c, style);
            // The styled copy keeps the internal line end, while CF_TEXT uses carriage return and
            // line feed.
            if (c == CStyledText::kLineEnd)
                plain += "\r\n";
            else
                plain += static_cast<char>(c);
        }
        p = next;
    }
    CMemFile file(kSnapshotGrowth);
    {
        CArchive ar(&file, CArchive::store, kArchiveBuffer);
        copied.Serialize(ar);
        ar.Close();
    }
    // Read before Detach, which resets the file's length and hands its buffer to this method;
    // CMemFile allocates with malloc, hence the free below.
    const auto size = static_cast<size_t>(file.GetLength());
    BYTE* bytes = file.Detach();
    GlobalCopy(bytes, size).SetClipboardData(GetStyledTextFormat());
    std::free(bytes);
    // One byte more than the length, because CF_TEXT must end with a null.
    GlobalCopy(plain.GetString(), static_cast<size_t>(plain.GetLength()) + 1).SetClipboardData(CF_TEXT);
    return true;
}

void CInplaceEdit::Cut() {
    PushUndo();
    // The selection is removed only once Copy has succeeded, so a busy clipboard does not cost the
    // user the text.
    if (Copy()) ReplaceSelection(CString());
}

// Loads styled text and throws an archive exception when a font size is out of bounds. The text
// may already be filled by then, so the caller must not use it after an exception.
void CInplaceEdit::ReadPastedText(CArchive& ar, CStyledText& text) {
    text.Serialize(ar);
    // Font sizes (heights, and widths for stretched glyphs) are bounded as the drawing files bound
    // heights: a larger one is damage, and the font rasteriser would take minutes over it.
    const LONG largest = -FileFontHeight(0xFFFF, ScreenPixelsPerInchY());
    for (int i = 0; i < text.GetStyleCount(); ++i) {
        const LOGFONTA& font = text.GetStyle(i).font;
        // Font heights may be of either sign in a LOGFONT, so both directions are checked.
        for (const LONG size : {font.lfHeight, font.lfWidth}) {
            if (size < -largest || size > largest) AfxThrowArchiveException(CArchiveException::badIndex);
        }
    }
}

// Prefers the styled format and uses plain text only when the styled one is absent; styled data
// that cannot be read is not replaced by the plain form.
void CInplaceEdit::Paste() {
    PushUndo();
    CClipboardScope clipboard(m_pView);
    if (!clipboard.IsOpen()) return;
    if (HANDLE styled = ::GetClipboardData(GetStyledTextFormat())) {
        CStyledText pasted;
        bool read = false;
        {
            // Stays locked while the archive reads, since the memory file works directly on these
            // bytes.
            const CGlobalLock<BYTE> bytes(styled);
            if (!bytes) return;
            try {
                CMemFile file(bytes.Get(), static_cast<UINT>(bytes.Size()));
                CArchive ar(&file, CArchive::load, kArchiveBuffer);
                ReadPastedText(ar, pasted);
                ar.Close();
                read = true;
            } catch (CException* e) {
                // MFC exceptions are caught by pointer and must be released with Delete.
                e->Delete();
            }
        }
        if (read) ApplyRunStyles(pasted);
        return;
    }
    HANDLE text = ::GetClipboardData(CF_TEXT);
    if (text == nullptr) return;
    CString plain;
    {
        const CGlobalLock<const uint8_t> bytes(text);
        if (!bytes) return;
        const uint8_t* chars = bytes.Get();
        const SIZE_T size = bytes.Size();
        // Stops at the null or the end of the block, whichever comes first, as a global block can
        // be larger than its string.
        for (SIZE_T i = 0; i < size && chars[i] != 0; ++i) {
            // A double-byte character is copied as a pair, so its second byte is not examined as a
            // character. Carriage returns are dropped: "a\r\nb" becomes "a\nb".
            if (CStyledText::IsLeadByte(chars[i]) && i + 1 < size && chars[i + 1] != 0) {
                plain += static_cast<char>(chars[i]);
                plain += static_cast<char>(chars[++i]);
            } else if (chars[i] != '\r') {
                plain += static_cast<char>(chars[i]);
            }
        }
    }
    ReplaceSelection(plain);
}

// -- Style commands -----------------------------------------------------------------------------

void CInplaceEdit::ChangeCase(int kind) {
    if (m_text.IsEmpty()) return;
    // The selection's end is exclusive but the call takes the last position: 2 to 5 is passed as 2
    // and 4. Without a range, 0 and -1 are passed.
    if (m_selStart >= 0 && m_selStart < m_selEnd)
        m_text.ChangeCase(kind, m_selStart, m_selEnd - 1);
    else
        m_text.ChangeCase(kind, 0, -1);
    Refresh();
}

// Changes the font of the selected characters and leaves their colours alone; a bare caret has
// nothing to change.
void CInplaceEdit::SetSelectionStyle(const TextModel& model) {
    if (m_selStart == -1 && m_selEnd == -1) return;
    for (int p = std::max(m_selStart, 0); p < m_selEnd && p < m_text.GetLength(); ++p) {
        CStyledTextStyle style;
        m_text.GetStyleAt(p, style);
        style.font = model.font;
        m_text.SetStyleAt(p, style);
    }
    Refresh();
}

void CInplaceEdit::SetSelectionColor(int32_t color) {
    if (m_selStart == -1 && m_selEnd == -1) return;
    for (int p = std::max(m_selStart, 0); p < m_selEnd && p < m_text.GetLength(); ++p) {
        CStyledTextStyle style;
        m_text.GetStyleAt(p, style);
        style.color = color;
        m_text.SetStyleAt(p, style);
    }
    Refresh();
}

// Changes the font for the next typed characters. The caret is rebuilt because, in an empty
// editor, its height comes from this font.
void CInplaceEdit::SetCurrentStyle(const TextModel& model) {
    m_style.font = model.font;
    HideCaret();
    ShowCaret();
}

// Moves the anchor to the matching edge so the auto-size box stays where it is: for 100 to 160,
// centring sets the anchor to 130, from which PlaceEditRect gets 100 again. A fixed frame does not
// use the anchor.
void CInplaceEdit::SetAlignment(int kind) {
    m_hJustify = kind;
    if (kind == 0) m_anchor.x = m_editRect.left;
    if (kind == 1) m_anchor.x = (m_editRect.left + m_editRect.right) / 2;
    if (kind == 2) m_anchor.x = m_editRect.right;
    Refresh();
}

void CInplaceEdit::SetSpacing(int spacing) {
    m_lineSpacing = spacing;
    Refresh();
}

// -- Mouse ----------------------------------------------------------------------------------------

void CInplaceEdit::SelectAt(const POINT& point) {
    // Remembered before the change: if a range was highlighted, the text must be repainted, not
    // just the caret moved.
    const bool had = m_selStart != m_selEnd;
    const int p = PosFromPoint(point.x, point.y);
    SetSelection(p, p, p);
    Refresh(!had);
}

// Follows the mouse until the button is released or the loop ends, passing each move to step in
// the coordinates of the edit rectangle. Without a window it returns at once.
template <typename Step>
void CInplaceEdit::RunCaptureLoop(Step step) {
    HWND window = m_pView != nullptr ? m_pView->GetSafeHwnd() : nullptr;
    if (window == nullptr) return;
    CTrackingLoop::Options options;
    options.endsWhenCaptureGone = true;
    CTrackingLoop loop(*m_pView, std::move(options));
    MSG msg;
    while (loop.Next(msg) && !CTrackingLoop::IsRelease(msg)) {
        // Paint messages are sent on so that the view can redraw during the drag.
        if (msg.message == WM_PAINT) {
            ::DispatchMessageA(&msg);
        } else if (msg.message == WM_MOUSEMOVE) {
            POINT client;
            if (msg.hwnd == window) {
                // Taken as signed 16-bit values, because a captured mouse left of or above the
                // window reports negative positions: 0xFFFB is -5.
                client = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
            } else {
                client = msg.pt;
                ::ScreenToClient(window, &client);
            }
            step(client.x + m_origin.x, client.y + m_origin.y);
        }
    }
}

void CInplaceEdit::TrackSelection(const POINT& point) {
    SelectAt(point);
    // The pressed position stays one end of the selection; the caret follows the mouse on either
    // side of it.
    const int anchor = m_caret;
    RunCaptureLoop([&](int x, int y) {
        const int p = PosFromPoint(x, y);
        const int start = std::min(anchor, p);
        const int end = std::max(anchor, p);
        // Small moves often land on the same position, and returning here spares a repaint.
        if (start == m_selStart && end == m_selEnd && p == m_caret) return;
        SetSelection(start, end, p);
        Refresh();
    });
}

// Selects the word under the point with the separators after it, then extends by whole words while
// dragging. In "ab cd ef", position 4 selects 3 to 6; dragging to 1 gives 0 to 6, and back to 4
// gives 3 to 6 again.
void CInplaceEdit::OnDoubleClick(const POINT& point) {
    const int p = PosFromPoint(point.x, point.y);
    const int wordStart = PrevWordPos(p);
    const int wordEnd = NextWordPos(p);
    SetSelection(wordStart, wordEnd, wordEnd);
    Refresh();
    RunCaptureLoop([&](int x, int y) {
        const int q = PosFromPoint(x, y);
        int start = wordStart;
        int end = wordEnd;
        int caret = wordEnd;
        // The first two tests catch a mouse outside the present selection, the next two one inside
        // it but off the first word; on that word, the preset values shrink the selection back to
        // it.
        if (q < m_selStart) {
            start = PrevWordPos(q);
            caret = start;
        } else if (q > m_selEnd) {
            end = caret = NextWordPos(q);
        } else if (q < wordStart) {
            start = caret = PrevWordPos(q);
            end = m_selEnd;
        } else if (q > wordEnd) {
            start = m_selStart;
            end = caret = NextWordPos(q);
        }
        if (start == m_selStart && end == m_selEnd) return;
        SetSelection(start, end, caret);
        Refresh();
    });
}

// -- Drawing and redrawing ------------------------------------------------------------------------

void CInplaceEdit::Draw(CDrawingContext& dc) {
    // Paints the background, then the text with its selection. It also moves the edit rectangle
    // for vertically justified frames, and caret and hit testing rely on that.
    CDC* pDC = dc.GetDC();
    CMapper* mapper = dc.GetMapper();
    if (pDC == nullptr || mapper == nullptr) return;
    {
        const RECT fill = m_autoSize ? m_editRect : m_frameRect;
        CGDIBackColor back(pDC, static_cast<COLORREF>(m_backColor));
        // With ETO_OPAQUE and no characters this simply fills the rectangle with the background
        // colour.
        pDC->ExtTextOut(fill.left, fill.top, ETO_OPAQUE, &fill, "", 0, nullptr);
    }
    if (!m_autoSize && (m_vJustify == 1 || m_vJustify == 2)) {
        RecalcLayout(dc);
        const int height = m_editRect.bottom - m_editRect.top;
        const int frameHeight = m_frameRect.bottom - m_frameRect.top;
        // The text sits in the middle of the frame or at its bottom: a height of 40 in a frame
        // from 0 to 100 starts at 30 or at 60.
        const int top = m_vJustify == 1 ? m_frameRect.top + (frameHeight - height) / 2 : m_frameRect.bottom - height;
        m_editRect = {m_frameRect.left, top, m_frameRect.right, top + height};
    }
    LongRect box;
    mapper->DeviceToDocRect(&box, m_editRect);
    // Added after the conversion, as the inset is in drawing units.
    box.left -= kBoxInset;
    box.top -= kBoxInset;
    box.right += kBoxInset;
    box.bottom += kBoxInset;
    LongPoint corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = box.GetCorner(i);
    CRgn clip;
    // A fixed frame cuts off text that overflows it; an auto-size box needs no clipping.
    const bool clipped = !m_autoSize && clip.CreateRectRgnIndirect(&m_frameRect);
    dc.DrawStyledText(m_text, corners, m_autoSize != 0, clipped ? &clip : nullptr, m_selStart, m_selEnd);
}

void CInplaceEdit::InvalidateArea(const RECT& rect) {
    if (m_pView == nullptr || m_pView->GetSafeHwnd() == nullptr) return;
    CRect r(rect);
    // From the editor's coordinates to the window's client area.
    r.OffsetRect(-m_origin.x, -m_origin.y);
    r.InflateRect(kInvalidateMargin, kInvalidateMargin);
    m_pView->InvalidateRect(&r, TRUE);
}

// Brings the screen up to date after a change; with caretOnly the text is neither measured nor
// repainted.
void CInplaceEdit::Refresh(bool caretOnly) {
    if (m_pView == nullptr || m_pView->GetSafeHwnd() == nullptr) return;
    // The caret goes before any painting, since Windows draws it by inverting pixels and painting
    // under it would leave marks.
    HideCaret();
    if (!caretOnly) {
        if (m_autoSize) {
            // The old box is invalidated before the new one is worked out, so that shrinking text
            // leaves nothing behind.
            InvalidateArea(m_editRect);
            Layout layout;
            MeasureNow(layout);
            PlaceEditRect(layout);
            auto* view = dynamic_cast<CView*>(m_pView);
            auto* document = view != nullptr ? dynamic_cast<CShapeDocument*>(view->GetDocument()) : nullptr;
            if (document != nullptr && m_pMapper != nullptr) {
                LongRect r;
                m_pMapper->DeviceToDocRect(&r, m_editRect);
                document->FitDrawingToRect(r);
            }
        }
        InvalidateArea(m_autoSize ? m_editRect : m_frameRect);
        // Paints at once rather than later: Draw may move the edit rectangle, and ShowCaret below
        // needs its final place.
        m_pView->UpdateWindow();
    }
    ShowCaret();
}

// Creates the caret anew each time, because its height follows the line it stands on. A new caret
// is hidden until the system's ShowCaret is called.
void CInplaceEdit::ShowCaret() {
    if (m_pView == nullptr || m_pView->GetSafeHwnd() == nullptr || m_caret == -1) return;
    POINT point{};
    SIZE size{};
    PointFromPos(point, size);
    HWND window = m_pView->GetSafeHwnd();
    ::CreateCaret(window, nullptr, size.cx, size.cy);
    ::SetCaretPos(point.x - m_origin.x, point.y - m_origin.y);
    ::ShowCaret(window);
}

// Destroys the caret as well as hiding it; ShowCaret builds another.
void CInplaceEdit::HideCaret() {
    if (m_pView == nullptr || m_pView->GetSafeHwnd() == nullptr || m_caret == -1) return;
    ::HideCaret(m_pView->GetSafeHwnd());
    ::DestroyCaret();
}
