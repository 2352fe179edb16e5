// CInplaceEdit: the drawing view's editor of a styled text, right where the text stands in the
// drawing. It keeps the caret and the selection, turns keys, mouse actions and clipboard
// commands into changes of its own copy of the text, measures and draws through the drawing
// context with the view's mapper, and keeps a one-step undo of its own (a second Undo redoes).
//
// Coordinates are device points of the view's drawing surface: client pixels plus the scroll
// origin (SetOrigin), at the view's zoom. Unframed editing (BeginAtPoint) lets the edit rectangle
// follow the text from an anchor; framed editing (SetFrameRect) keeps a fixed frame and wraps at
// its width. The selection is [start, end); start = end = caret when it is empty, and all three
// are -1 before editing starts (no caret).
//
// The editor owns its text and its snapshots; the view window and the mapper are the caller's
// and must outlive it (or be set to null). Without a view nothing is invalidated and no caret is
// shown; measuring then uses a memory device context.
//
// Clipboard: CF_TEXT with CR LF line ends, and the styled text in its archive form under the
// format registered as "Kestrane Styled Text". Pasted private data goes through the checked
// reader of the styled text: damaged data pastes nothing.
#pragma once

#include "shapes/LongPoint.h"
#include "shapes/StyledText.h"
#include "shapes/TextModel.h"

#include "resources/resource.h"

#include <afxwin.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CDrawingContext;
class CMapper;

class CInplaceEdit : public CObject {
public:
    // Undo menu texts.
    static constexpr UINT kUndoString = IDS_UNDO;
    static constexpr UINT kRedoString = IDS_REDO;

    CInplaceEdit();
    ~CInplaceEdit() override;
    CInplaceEdit(const CInplaceEdit&) = delete;
    CInplaceEdit& operator=(const CInplaceEdit&) = delete;

    // The registered private clipboard format of styled text.
    static UINT GetStyledTextFormat();

    // -- Set-up --------------------------------------------------------------------------
    // Unframed editing: lines are justified to x and start at y.
    void BeginAtPoint(int x, int y);
    // Framed editing: the edit rectangle is the frame.
    void SetFrameRect(const RECT& frame);
    void SetOrigin(int x, int y);
    void SetText(const CStyledText& text);
    // The font becomes the typing font; justification, line spacing and case are taken.
    void InitStyle(const TextModel& model);
    void SetSelection(int start, int end, int caret);
    void ClearUndo();
    void SetView(CWnd* view) { m_pView = view; }
    void SetMapper(CMapper* mapper) { m_pMapper = mapper; }
    void SetBackColor(int32_t color) { m_backColor = color; }
    // The colour of typed and plain-pasted characters.
    void SetCurrentColor(int32_t color) { m_style.color = color; }

    // -- Read-back -----------------------------------------------------------------------
    void CopyTextTo(CStyledText& out) const { out.Copy(m_text); }
    const CStyledText& GetText() const { return m_text; }
    // The typing font, justification, line spacing and case.
    void GetCurrentStyle(TextModel& out) const;
    const CStyledTextStyle& GetCurrentTextStyle() const { return m_style; }
    // The edit rectangle in drawing units: its top-left kept, its size measured at 100%.
    void GetDocRect(LongRect& out);
    // The edit rectangle when unframed, else the frame.
    void GetFrameRect(RECT& out) const;
    const RECT& GetEditRect() const { return m_editRect; }
    void GetSelection(int& start, int& end) const;
    int GetCaret() const { return m_caret; }
    bool HasSelection() const { return m_selStart != m_selEnd; }
    bool CanPaste() const;
    // 0 without an undo snapshot, else kUndoString, or kRedoString after an undo.
    UINT GetUndoStringId() const;
    // The font of the character at the selection start (or after the caret), else the typing
    // font; with the editor's justification, line spacing and case.
    void GetSelectionStyle(TextModel& out) const;

    // -- Editing -------------------------------------------------------------------------
    // Typing: one undo step for a whole run of typed characters, wherever the caret goes.
    void InsertChar(UINT c);
    // A double-byte character (or any short string) typed at once.
    void InsertText(const char* bytes, int count);
    void InsertNewLine();
    void DeleteBack();
    void DeleteForward();
    // Arrows: Ctrl moves by words (left and right), Shift extends the selection.
    void CaretLeft();
    void CaretRight();
    void CaretUp();
    void CaretDown();
    void Home();
    void End();
    // The caret to the end of the text, nothing selected, whatever keys are held: where typing
    // that starts on a selected shape goes on.
    void CaretToEnd();
    // A press at the point places the caret; the drag that follows (its own capture loop)
    // selects.
    void TrackSelection(const POINT& point);
    // Selects the word at the point; the drag that follows extends by words.
    void OnDoubleClick(const POINT& point);
    void SelectAt(const POINT& point);
    void SelectAll();
    // False when the clipboard could not be opened and emptied.
    bool Copy();
    void Cut();
    void Paste();
    // Reads a pasted block's styled text into text; a font higher (or wider) than the drawing
    // files hold raises the archive exception, as damaged blocks do.
    static void ReadPastedText(CArchive& ar, CStyledText& text);
    void Undo();
    // 0 upper, 1 lower, 2 title case; the selection, or the whole text without one.
    void ChangeCase(int kind);
    void SetSelectionStyle(const TextModel& model);
    void SetCurrentStyle(const TextModel& model);
    void SetSelectionColor(int32_t color);
    // Keeps the text in place: the anchor moves to the edit rectangle's matching edge.
    void SetAlignment(int kind);
    void SetSpacing(int spacing);
    // Paints the background and the text with the selection inverted; the context's text model
    // gives justification and line spacing (the view sets it to GetCurrentStyle).
    void Draw(CDrawingContext& dc);

    // -- Layout, caret and redraw ----------------------------------------------------------
    void RecalcLayout(CDrawingContext& dc);
    // The position nearest to a point.
    int PosFromPoint(int x, int y);
    // The caret's top and its size (1 x line height).
    void PointFromPos(POINT& point, SIZE& size);
    int PrevWordPos(int pos) const;
    int NextWordPos(int pos) const;
    void MoveCaretLeftTo(int pos);
    void MoveCaretRightTo(int pos);
    // Where the caret goes on the line below (or above) at its own x; one character on from the
    // last (first) line.
    int PosOnNextLine(bool down);
    void ReplaceSelection(const CString& bytes);
    void ApplyRunStyles(const CStyledText& text);
    // Puts count characters (character i and its style from charAt) at the selection's start:
    // each over the next selected character while any is left, else inserted. The rest of the
    // selection goes and the caret closes after the last.
    using CharSource = std::function<void(int i, uint8_t& c, CStyledTextStyle& style)>;
    void OverwriteSelection(int count, const CharSource& charAt);
    // Drops both snapshots and takes a new undo snapshot of the present state.
    void PushUndo();
    void Refresh(bool caretOnly = false);
    void ShowCaret();
    void HideCaret();

private:
    struct Line {
        int start = 0;  // first character
        int stop = 0;   // after the last character (before a line end)
        int next = -1;  // where the next line starts, -1 for the last line
        int ascent = 0;
        int descent = 0;
        int width = 0;
        int baseline = 0;  // from the text's top
        std::vector<int> rights;  // right edge of each character from the line's left
        std::vector<int> starts;  // position of each character
    };
    struct Layout {
        std::vector<Line> lines;
        int width = 1;
        int height = 0;
        int emptyHeight = 0;  // one line of the typing font
    };

    void Measure(CDrawingContext& dc, Layout& out) const;
    void MeasureNow(Layout& out);
    void PlaceEditRect(const Layout& layout);
    int LineOffset(const Layout& layout, int width) const;
    int PosFromPoint(const Layout& layout, int x, int y) const;
    void PointFromPos(const Layout& layout, int pos, POINT& point, SIZE& size) const;
    bool IsSeparator(int pos) const;
    // Sets the selection and redraws the caret alone when it was and stays empty.
    void MoveSelection(int start, int end, int caret);
    void FollowSelectionFont();
    void SaveSnapshot(CMemFile& file) const;
    void RestoreSnapshot(CMemFile& file);
    void InvalidateArea(const RECT& rect);
    // The capture loop of the two drags: step gets each pointer position (drawing-surface
    // pixels) until the button is released or the capture is lost.
    template <typename Step>
    void RunCaptureLoop(Step step);

    uint8_t m_autoSize = 0;
    POINT m_origin{0, 0};
    POINT m_anchor{0, 0};
    CWnd* m_pView = nullptr;
    CMapper* m_pMapper = nullptr;
    RECT m_editRect{0, 0, 0, 0};
    RECT m_frameRect{0, 0, 0, 0};
    CStyledTextStyle m_style{};
    int32_t m_lineSpacing = 0;
    int32_t m_hJustify = 0;
    uint8_t m_vJustify = 0;
    int16_t m_case = 0;
    CStyledText m_text;
    int32_t m_selStart = -1;
    int32_t m_selEnd = -1;
    int32_t m_caret = -1;
    int32_t m_backColor = 0xFFFFFF;
    std::unique_ptr<CMemFile> m_undo;
    std::unique_ptr<CMemFile> m_redo;
    uint8_t m_undone = 0;
    uint8_t m_typing = 0;
};
