/*
 * Exercises the in-place text editor through its public calls and compares its text, selection,
 * undo state, layout points, clipboard contents and drawn pixels with expected values. The fixture
 * starts each test with a mapper, an unframed anchor at (10, 10), a typing font and the caret at
 * 0, but without a view. Tests of the clipboard, of dragging and of point mapping attach a hidden
 * window and set the view back to null at their end. Mouse drags run inside the editor's own
 * capture loop, so their messages have to be queued before the call that enters it.
 */
#include "annotation/InplaceEdit.h"

#include "platform/input/KeyState.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"

#include "platform/mfc/GlobalBlock.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Clearing the structure first gives the unset font fields and the bytes after the face name a
// fixed zero value, so two styles made from the same arguments are identical byte for byte. A
// negative lfHeight asks for a character height, not a cell height.
CStyledTextStyle Style(COLORREF color = RGB(0, 0, 0), LONG height = -16) {
    CStyledTextStyle s;
    std::memset(&s, 0, sizeof s);
    s.color = static_cast<int32_t>(color);
    s.font.lfHeight = height;
    s.font.lfWeight = FW_NORMAL;
    s.font.lfCharSet = ANSI_CHARSET;
    std::strcpy(s.font.lfFaceName, "Arial");
    return s;
}

// The code page is a static setting of CStyledText, shared by every text in the process. The old
// value is read before the new one is set and comes back in the destructor, so even a test left
// early by a failed ASSERT does not change later ones.
class CodePageScope {
public:
    explicit CodePageScope(UINT cp) : m_saved(CStyledText::GetCodePage()) { CStyledText::SetCodePage(cp); }
    ~CodePageScope() { CStyledText::SetCodePage(m_saved); }
    CodePageScope(const CodePageScope&) = delete;
    CodePageScope& operator=(const CodePageScope&) = delete;

private:
    UINT m_saved;
};

// A hidden window standing for the drawing view.
class CViewWindow {
public:
    // Without a border or caption the client area starts at the window's corner, and the tests
    // leave the editor's origin at (0, 0). Client coordinates in posted messages therefore equal
    // the editor's own coordinates.
    CViewWindow() { m_window.CreateEx(0, nullptr, "edit view", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr); }
    ~CViewWindow() {
        if (m_window.GetSafeHwnd() != nullptr) m_window.DestroyWindow();
    }
    CViewWindow(const CViewWindow&) = delete;
    CViewWindow& operator=(const CViewWindow&) = delete;
    CWnd* Get() { return &m_window; }
    // Queues the message and returns at once; nothing handles it until a message loop fetches it.
    // MAKELPARAM keeps 16 bits of each coordinate.
    void Post(UINT message, WPARAM w = 0, int x = 0, int y = 0) { m_window.PostMessage(message, w, MAKELPARAM(x, y)); }

private:
    CWnd m_window;
};

// The explicit length keeps a zero byte inside the text from cutting the result short.
std::string Chars(const CInplaceEdit& edit) {
    const CString s = edit.GetText().GetString();
    return std::string(s.GetString(), static_cast<size_t>(s.GetLength()));
}

class InplaceEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Emptied before and after each test, so that a leftover mouse or quit message cannot end
        // the capture loop of a later test.
        DrainThreadMessages();
        edit.SetMapper(&mapper);
        edit.BeginAtPoint(10, 10);
        TextModel model;
        model.font = Style().font;
        edit.InitStyle(model);
        // A new editor has -1 for start, end and caret; this call gives it a caret, which the
        // editing calls of the tests start from.
        edit.SetSelection(0, 0, 0);
    }
    void TearDown() override { DrainThreadMessages(); }

    // The editor holding chars in the default style, caret at 0.
    void Load(const std::string& chars, const std::vector<CStyledTextStyle>& styles = {}) {
        CStyledText text;
        // One append per byte, with the default style once styles runs out: "abcxyz" with three
        // styles leaves x, y and z in the default. The cast keeps bytes above 0x7F from being
        // sign-extended.
        for (size_t i = 0; i < chars.size(); ++i)
            text.AppendChar(static_cast<uint8_t>(chars[i]), i < styles.size() ? styles[i] : Style());
        edit.SetText(text);
        edit.SetSelection(0, 0, 0);
    }
    void Type(const std::string& chars) {
        for (char c : chars) edit.InsertChar(static_cast<uint8_t>(c));
    }
    // Returned in the order start, end, caret, the order of the expected triples in the tests.
    std::vector<int> Selection() const {
        int start = 0;
        int end = 0;
        edit.GetSelection(start, end);
        return {start, end, edit.GetCaret()};
    }
    // A clipboard that cannot be opened gives "(closed)", which no test expects, so it is not
    // mistaken for empty text. The handle stays the clipboard's property: it is locked and copied
    // before the clipboard is closed, and not freed.
    std::string ClipboardText() {
        std::string out;
        if (!::OpenClipboard(view.Get()->GetSafeHwnd())) return "(closed)";
        if (HANDLE h = ::GetClipboardData(CF_TEXT)) {
            const CGlobalLock<const char> text(h);
            // The search for the terminator stops at the block's size, since the block need not
            // contain one.
            if (text) out.assign(text.Get(), strnlen(text.Get(), text.Size()));
        }
        ::CloseClipboard();
        return out;
    }
    // Puts one block of bytes on the clipboard under the format.
    void PutOnClipboard(UINT format, const std::vector<uint8_t>& bytes) {
        // A failed ASSERT returns from this helper alone; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(::OpenClipboard(view.Get()->GetSafeHwnd()));
        ::EmptyClipboard();
        // The clipboard was emptied just before, so this is the one format put there and a later
        // Paste cannot pick up an older copy. SetClipboardData requires a movable block.
        CGlobalBlock::CopyOf(bytes.data(), bytes.size(), GMEM_MOVEABLE).SetClipboardData(format);
        ::CloseClipboard();
    }

    // Members are destroyed in reverse order, so the editor goes first, then the window and the
    // mapper it points to. Keep edit last.
    CMapper mapper;
    CViewWindow view;
    CInplaceEdit edit;
};

// -- Selection and caret ------------------------------------------------------------------------

struct SelectionCase {
    const char* name;
    int start, end, caret;
    // Expected start, end and caret.
    std::vector<int> want;
};

TEST_F(InplaceEditTest, SetSelectionClampsAndKeepsNoCaretBeforeEditing) {
    Load("abcdef");
    // The text has 6 characters. A pair of -1 means no caret, while -1 as the end alone means the
    // length, so (2, -1) gives 2 to 6. Other values are clamped into 0 to 6, and the caret lands
    // on the resulting end whatever was passed.
    const SelectionCase cases[] = {
        {"plain range", 1, 3, 3, {1, 3, 3}},
        {"end -1 is the length", 2, -1, 2, {2, 6, 2}},
        {"end past the length", 2, 99, 99, {2, 6, 6}},
        {"negative start", -4, 2, 2, {0, 2, 2}},
        {"no caret", -1, -1, 5, {-1, -1, -1}},
        {"other negative", -3, -3, 5, {0, 0, 0}},
        {"caret argument ignored", 4, 4, 1, {4, 4, 4}},
        {"past the end", 9, 9, 9, {6, 6, 6}},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        edit.SetSelection(c.start, c.end, c.caret);
        EXPECT_EQ(Selection(), c.want);
    }
}

// The caret sits at the end, 5, so three steps left take the end through 4 and 3 down to the start
// at 2. The fourth passes it: the start becomes 1 and the old start, 2, is now the end.
TEST_F(InplaceEditTest, ShiftLeftShrinksTheSelectionThenGrowsItOnTheOtherSide) {
    Load("abcdefgh");
    edit.SetSelection(2, 5, 5);
    // Shift counts as held for as long as this object lives.
    CKeyStateOverride shift{VK_SHIFT};
    edit.CaretLeft();
    EXPECT_EQ(Selection(), (std::vector<int>{2, 4, 4}));
    edit.CaretLeft();
    edit.CaretLeft();
    EXPECT_EQ(Selection(), (std::vector<int>{2, 2, 2}));
    edit.CaretLeft();
    EXPECT_EQ(Selection(), (std::vector<int>{1, 2, 1}));
}

TEST_F(InplaceEditTest, HomeAndEndWithAndWithoutShift) {
    Load("abcdefgh");
    edit.SetSelection(3, 5, 5);
    {
        CKeyStateOverride shift{VK_SHIFT};
        edit.Home();
        // Shift+Home moves the start to 0 and leaves the end at 5; the selection does not turn
        // around its old start at 3.
        EXPECT_EQ(Selection(), (std::vector<int>{0, 5, 0}));
        edit.SetSelection(3, 5, 3);
        edit.End();
        EXPECT_EQ(Selection(), (std::vector<int>{3, 8, 8}));
    }
    // Shift is no longer held outside the block above, so the caret moves and the selection
    // closes.
    edit.Home();
    EXPECT_EQ(Selection(), (std::vector<int>{0, 0, 0}));
    edit.End();
    EXPECT_EQ(Selection(), (std::vector<int>{8, 8, 8}));
}

TEST_F(InplaceEditTest, WordsStepOverSeparatorsAndADoubleClickOnAWordStartReachesBothNeighbours) {
    // Words start at 0, 4 and 7 and the length is 9. Moving back from 4 skips both spaces and then
    // "ab", giving 0; moving on from 5 skips the rest of "cd" and the space, giving 7; from the
    // last word the end, 9, is reached.
    Load("ab  cd ef");
    EXPECT_EQ(edit.PrevWordPos(9), 7);
    EXPECT_EQ(edit.PrevWordPos(7), 4);
    EXPECT_EQ(edit.PrevWordPos(4), 0);
    EXPECT_EQ(edit.NextWordPos(0), 4);
    EXPECT_EQ(edit.NextWordPos(4), 7);  // a double click at 4 selects (0, 7)
    EXPECT_EQ(edit.NextWordPos(5), 7);
    EXPECT_EQ(edit.NextWordPos(7), 9);
    CKeyStateOverride control{VK_CONTROL};
    edit.SetSelection(9, 9, 9);
    edit.CaretLeft();
    EXPECT_EQ(edit.GetCaret(), 7);
    edit.CaretRight();
    EXPECT_EQ(edit.GetCaret(), 9);
}

TEST_F(InplaceEditTest, MovingTheCaretIntoATextTakesTheNextCharactersFontButNotItsColour) {
    CStyledTextStyle big = Style(RGB(255, 0, 0), -30);
    std::strcpy(big.font.lfFaceName, "Courier New");
    Load("ab", {Style(), big});
    // Blue is the colour of neither character, so the check below can tell a kept typing colour
    // from one taken from the text.
    edit.SetCurrentColor(RGB(0, 0, 255));
    edit.SetSelection(1, 1, 1);
    EXPECT_EQ(edit.GetCurrentTextStyle().font.lfHeight, -30);
    EXPECT_STREQ(edit.GetCurrentTextStyle().font.lfFaceName, "Courier New");
    EXPECT_EQ(edit.GetCurrentTextStyle().color, static_cast<int32_t>(RGB(0, 0, 255)));
    edit.SetSelection(2, 2, 2);  // at the end the typing font stays
    EXPECT_EQ(edit.GetCurrentTextStyle().font.lfHeight, -30);
}

TEST_F(InplaceEditTest, CaretDownAndUpKeepTheColumnAcrossLines) {
    // Equal letters on both lines give equal x positions. The second line starts at 4, so column 2
    // there is position 6.
    Load("abc\nabc");
    edit.SetSelection(2, 2, 2);
    edit.CaretDown();
    EXPECT_EQ(edit.GetCaret(), 6);
    edit.CaretUp();
    EXPECT_EQ(edit.GetCaret(), 2);
    edit.SetSelection(6, 6, 6);
    edit.CaretDown();  // no line below: one character right
    EXPECT_EQ(edit.GetCaret(), 7);
}

// -- Editing and undo -----------------------------------------------------------------------------

TEST_F(InplaceEditTest, TypingReplacesTheSelectionAndBackspaceAndDeleteTakeOneCharacter) {
    Load("abcd");
    edit.SetSelection(1, 3, 3);
    // X takes the place of the selected "bc"; Y and Z are then inserted at the caret, which ends
    // at 4, before d.
    Type("XYZ");
    EXPECT_EQ(Chars(edit), "aXYZd");
    EXPECT_EQ(Selection(), (std::vector<int>{4, 4, 4}));
    edit.DeleteBack();
    edit.DeleteForward();
    EXPECT_EQ(Chars(edit), "aXY");
    edit.InsertNewLine();
    EXPECT_EQ(Chars(edit), "aXY\n");
}

TEST_F(InplaceEditTest, BackspaceAtTheStartChangesNothingButReplacesTheUndoSnapshot) {
    Type("a");
    edit.Home();
    // The snapshot taken by typing held the empty text. Backspace takes a new one holding "a"
    // before it finds nothing to delete.
    edit.DeleteBack();
    EXPECT_EQ(Chars(edit), "a");
    EXPECT_EQ(edit.GetUndoStringId(), CInplaceEdit::kUndoString);
    edit.Undo();  // back to the snapshot Backspace took: "a", not the empty text
    EXPECT_EQ(Chars(edit), "a");
}

TEST_F(InplaceEditTest, TypingAtTwoPlacesIsOneUndoStepAndUndoAlternates) {
    Load("xy");
    EXPECT_EQ(edit.GetUndoStringId(), 0u);
    // The snapshot is taken before this first character, and the later b joins the same run
    // although the caret moved in between. One Undo therefore removes both.
    Type("a");
    edit.End();
    Type("b");
    EXPECT_EQ(Chars(edit), "axyb");
    edit.Undo();
    EXPECT_EQ(Chars(edit), "xy");
    EXPECT_EQ(edit.GetUndoStringId(), CInplaceEdit::kRedoString);
    // A second Undo restores the state the first one left, caret included, and the menu text turns
    // back to undo.
    edit.Undo();
    EXPECT_EQ(Chars(edit), "axyb");
    EXPECT_EQ(Selection(), (std::vector<int>{4, 4, 4}));
    EXPECT_EQ(edit.GetUndoStringId(), CInplaceEdit::kUndoString);
    edit.ClearUndo();
    EXPECT_EQ(edit.GetUndoStringId(), 0u);
}

TEST_F(InplaceEditTest, CaseAndStyleCommandsActOnTheSelection) {
    Load("abcd");
    edit.SetSelection(1, 3, 3);
    edit.ChangeCase(0);
    EXPECT_EQ(Chars(edit), "aBCd");
    // The range 1 to 3 is still selected after the case change, so colour and font go to the same
    // two characters. The checks at 1 and 3 look just inside and just outside it.
    edit.SetSelectionColor(RGB(0, 128, 0));
    TextModel bold;
    bold.font = Style().font;
    bold.font.lfWeight = FW_BOLD;
    edit.SetSelectionStyle(bold);
    CStyledTextStyle s;
    edit.GetText().GetStyleAt(1, s);
    // The font change that followed has left the colour alone.
    EXPECT_EQ(s.color, static_cast<int32_t>(RGB(0, 128, 0)));
    EXPECT_EQ(s.font.lfWeight, FW_BOLD);
    edit.GetText().GetStyleAt(3, s);
    EXPECT_EQ(s.font.lfWeight, FW_NORMAL);
    TextModel got;
    edit.GetSelectionStyle(got);
    EXPECT_EQ(got.font.lfWeight, FW_BOLD);
    edit.SetSelection(0, 0, 0);
    edit.ChangeCase(0);  // no selection: the whole text
    EXPECT_EQ(Chars(edit), "ABCD");
}

// -- Layout -----------------------------------------------------------------------------------------

TEST_F(InplaceEditTest, UnframedTextIsPlacedByItsJustificationAndPointsMapToPositions) {
    Load("ab\ncdef");
    edit.SetView(view.Get());
    edit.Refresh();
    const RECT left = edit.GetEditRect();
    EXPECT_EQ(left.left, 10);
    EXPECT_EQ(left.top, 10);
    EXPECT_GT(left.bottom - left.top, 20);  // two lines
    edit.SetAlignment(2);  // the anchor moves to the right edge: the text stays
    EXPECT_EQ(edit.GetEditRect().left, left.left);
    EXPECT_EQ(edit.GetEditRect().right, left.right);
    // The caret's point maps back to its position on every line.
    for (int pos : {0, 1, 2, 3, 5, 7}) {
        SCOPED_TRACE(pos);
        edit.SetSelection(pos, pos, pos);
        POINT p{};
        SIZE size{};
        edit.PointFromPos(p, size);
        EXPECT_EQ(size.cx, 1);
        // PointFromPos gives the caret's top. Half a line height is added so that the point lies
        // well inside the line and not on the border between two.
        EXPECT_EQ(edit.PosFromPoint(p.x, p.y + size.cy / 2), pos);
    }
    EXPECT_EQ(edit.PosFromPoint(left.left - 50, left.bottom + 50), 7);  // below the text: the end
    EXPECT_EQ(edit.PosFromPoint(left.right + 50, left.top + 2), 2);     // right of line 1: its end
    edit.SetView(nullptr);
}

TEST_F(InplaceEditTest, FramedTextWrapsAtTheFrameAndTheDocRectKeepsTheTopLeft) {
    Load("aaaa bbbb cccc dddd");
    // The frame is 60 pixels wide, too narrow for two of these words, so each word gets its own
    // line. Words start at 0, 5, 10 and 15.
    edit.SetFrameRect({20, 30, 80, 300});
    LongRect doc;
    edit.GetDocRect(doc);
    // Drawing units carry 16 fraction bits, so pixel 20 at 100% is 20 << 16.
    EXPECT_EQ(doc.left, 20 << 16);
    EXPECT_EQ(doc.top, 30 << 16);
    EXPECT_EQ(doc.right, 80 << 16);
    RECT frame{};
    edit.GetFrameRect(frame);
    EXPECT_EQ(frame.bottom, 300);
    // Wrapped before words: the third word starts a line below the second's.
    POINT p{};
    SIZE size{};
    edit.SetSelection(10, 10, 10);
    edit.PointFromPos(p, size);
    EXPECT_EQ(p.x, 20);
    EXPECT_GE(p.y, 30 + 2 * size.cy);
    edit.SetSelection(5, 5, 5);
    edit.PointFromPos(p, size);
    EXPECT_EQ(p.x, 20);
    EXPECT_EQ(p.y, 30 + size.cy);
}

// -- Clipboard --------------------------------------------------------------------------------------

TEST_F(InplaceEditTest, CopyWritesCrLfAndPastingItBackGivesOneLineEnd) {
    edit.SetView(view.Get());
    Load("ab\ncd");
    // The range 1 to 4 covers "b", the line end and "c". The line end is one character in the text
    // but two bytes, CR LF, on the clipboard.
    edit.SetSelection(1, 4, 4);
    ASSERT_TRUE(edit.Copy());
    EXPECT_EQ(ClipboardText(), "b\r\nc");
    EXPECT_TRUE(edit.CanPaste());
    edit.SetSelection(5, 5, 5);
    edit.Paste();  // the styled copy
    EXPECT_EQ(Chars(edit), "ab\ncdb\nc");
    // Filling the clipboard anew drops the styled copy, so the next Paste has to read plain text
    // and turn CR LF back into one line end. The final 0 is the terminator.
    PutOnClipboard(CF_TEXT, {'x', '\r', '\n', 'y', 0});
    edit.Paste();
    EXPECT_EQ(Chars(edit), "ab\ncdb\ncx\ny");
    edit.SetView(nullptr);
}

TEST_F(InplaceEditTest, AStyledPasteOverwritesTheSelectionKeepingEachCharactersStyle) {
    edit.SetView(view.Get());
    const CStyledTextStyle red = Style(RGB(255, 0, 0), -20), blue = Style(RGB(0, 0, 255), -24);
    Load("abcxyz", {Style(), red, blue});
    edit.SetSelection(1, 3, 3);
    ASSERT_TRUE(edit.Copy());
    struct PasteCase {
        const char* name;
        int start, end;
        std::string chars;
        int at;  // where the pasted pair lands
    };
    // The pasted pair is "bc". Over "xyz" it replaces x and y, and z is removed; over "a" the b
    // replaces it and the c is inserted, giving "bcbcxyz".
    const PasteCase cases[] = {
        {"over a longer selection: the rest goes", 3, 6, "abcbc", 3},
        {"over a shorter selection: the rest is inserted", 0, 1, "bcbcxyz", 0},
        {"at the caret: inserted", 6, 6, "abcxyzbc", 6},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Text and styles are rebuilt for each case, while the clipboard keeps the single copy
        // made above.
        Load("abcxyz", {Style(), red, blue});
        edit.SetSelection(c.start, c.end, c.end);
        edit.Paste();
        EXPECT_EQ(Chars(edit), c.chars);
        EXPECT_EQ(Selection(), (std::vector<int>{c.at + 2, c.at + 2, c.at + 2}));
        CStyledTextStyle style;
        edit.GetText().GetStyleAt(c.at, style);
        EXPECT_EQ(style.color, red.color);
        EXPECT_EQ(style.font.lfHeight, -20);
        edit.GetText().GetStyleAt(c.at + 1, style);
        EXPECT_EQ(style.color, blue.color);
        EXPECT_EQ(style.font.lfHeight, -24);
    }
    edit.SetView(nullptr);
}

TEST_F(InplaceEditTest, CutRemovesTheSelectionAfterCopyingIt) {
    edit.SetView(view.Get());
    Load("abcd");
    edit.SetSelection(1, 3, 3);
    edit.Cut();
    EXPECT_EQ(Chars(edit), "ad");
    EXPECT_EQ(ClipboardText(), "bc");
    edit.Undo();
    EXPECT_EQ(Chars(edit), "abcd");
    edit.SetView(nullptr);
}

TEST_F(InplaceEditTest, DoubleByteCharactersAreCopiedWhole) {
    // Set before the text is built, so that loading and copying both work under the double-byte
    // code page.
    CodePageScope scope(932);
    edit.SetView(view.Get());
    Load("\x82\xa0x\n\x88\x9f");
    // Positions count bytes and the text has 6, so 5 falls between the two bytes of the last
    // character; the copy still includes both.
    edit.SetSelection(0, 5, 5);
    ASSERT_TRUE(edit.Copy());
    EXPECT_EQ(ClipboardText(), "\x82\xa0x\r\n\x88\x9f");
    edit.SetSelection(0, 1, 1);  // ends inside the first character: it still goes whole
    ASSERT_TRUE(edit.Copy());
    EXPECT_EQ(ClipboardText(), "\x82\xa0");
    edit.SetView(nullptr);
}

TEST_F(InplaceEditTest, PasteReadsNoFurtherThanTheBlockAndRefusesDamagedStyledData) {
    edit.SetView(view.Get());
    Load("ab");
    edit.SetSelection(2, 2, 2);
    PutOnClipboard(CF_TEXT, {'x', 'y', 'z'});  // no NUL inside the block
    edit.Paste();
    // Nothing past the block: Wine's clipboard may give the block's last byte to a NUL of its own.
    const std::string after = Chars(edit);
    EXPECT_TRUE(after == "abxyz" || after == "abxy") << after;

    Load("ab");
    edit.SetSelection(2, 2, 2);
    // A style table of one entry, then an index naming entry 7.
    std::vector<uint8_t> damaged = {1};
    // After the leading count of 1 this leaves room for exactly one style, with all its bytes
    // zero.
    damaged.resize(1 + sizeof(CStyledTextStyle), 0);
    damaged.insert(damaged.end(), {1, 7, 0, 1, 'q'});
    PutOnClipboard(CInplaceEdit::GetStyledTextFormat(), damaged);
    edit.Paste();
    EXPECT_EQ(Chars(edit), "ab");
    // The undo text is available although the refused block changed nothing.
    EXPECT_EQ(edit.GetUndoStringId(), CInplaceEdit::kUndoString);
    edit.SetView(nullptr);
}

// -- Capture loops ----------------------------------------------------------------------------------

TEST_F(InplaceEditTest, DraggingSelectsFromThePressToThePointer) {
    edit.SetView(view.Get());
    Load("abcdefgh");
    edit.Refresh();
    const RECT r = edit.GetEditRect();
    const int y = (r.top + r.bottom) / 2;
    POINT at3{};
    SIZE size{};
    // PointFromPos reports the place of the caret, so the caret is put at 3 and then at 6 to learn
    // both points.
    edit.SetSelection(3, 3, 3);
    edit.PointFromPos(at3, size);
    POINT at6{};
    edit.SetSelection(6, 6, 6);
    edit.PointFromPos(at6, size);
    // Queued first because TrackSelection does not return until its loop ends. The move must
    // precede the button release, which ends the drag.
    view.Post(WM_MOUSEMOVE, MK_LBUTTON, at6.x, y);
    view.Post(WM_LBUTTONUP, 0, at6.x, y);
    edit.TrackSelection({at3.x, y});
    EXPECT_EQ(Selection(), (std::vector<int>{3, 6, 6}));
    EXPECT_EQ(::GetCapture(), nullptr);
    edit.SetView(nullptr);
}

TEST_F(InplaceEditTest, CaptureLoopsEndOnQuitAndOnALostCapture) {
    edit.SetView(view.Get());
    Load("ab cd ef");
    edit.Refresh();
    const RECT r = edit.GetEditRect();
    const int y = (r.top + r.bottom) / 2;
    ::PostQuitMessage(3);
    // The point lies on the first character, so the word "ab" is selected together with the space
    // after it, 0 to 3. The waiting quit message then ends the loop.
    edit.OnDoubleClick({r.left + 1, y});
    EXPECT_EQ(Selection(), (std::vector<int>{0, 3, 3}));
    MSG msg;
    // The loop has to post the quit again with its exit code for the outer message loop. It is
    // removed here, or it would end the next drag before the lost capture could.
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));  // posted again
    EXPECT_EQ(msg.wParam, 3u);
    view.Post(WM_CAPTURECHANGED);
    edit.TrackSelection({r.left + 1, y});
    EXPECT_EQ(::GetCapture(), nullptr);
    edit.SetView(nullptr);
}

// -- Pixels -------------------------------------------------------------------------------------------

TEST_F(InplaceEditTest, TheSelectionIsDrawnInvertedOverTheBackground) {
    // Two equal letters have cells of equal width, so the middle of the edit rectangle is the
    // border between them.
    Load("HH");
    edit.SetBackColor(RGB(255, 255, 255));
    DibSurface plain(60, 40, RGB(0, 0, 255));
    DibSurface selected(60, 40, RGB(0, 0, 255));
    TextModel model;
    edit.GetCurrentStyle(model);
    edit.SetSelection(0, 0, 0);
    // Both surfaces get the same text, layout and background; the selection of the first character
    // is the one difference.
    for (DibSurface* s : {&plain, &selected}) {
        if (s == &selected) edit.SetSelection(0, 1, 1);
        CDrawingContext dc(&s->Dc(), &mapper);
        dc.SetTextModel(model);
        // Lay the edit rectangle out for this surface before drawing.
        edit.RecalcLayout(dc);
        edit.Draw(dc);
    }
    const RECT r = edit.GetEditRect();
    ASSERT_GT(r.right, r.left);
    // The background is painted over the edit rectangle only.
    EXPECT_EQ(plain.Pixel(r.left + 1, r.top + 1), RGB(255, 255, 255));
    EXPECT_EQ(plain.Pixel(r.right + 2, r.top + 1), RGB(0, 0, 255));
    EXPECT_GT(plain.CountPixels(RGB(0, 0, 0), r.left, r.top, r.right, r.bottom), 10);
    // The first cell is inverted, the second untouched.
    const int middle = (r.left + r.right) / 2;
    // Each colour channel must be 255 minus its unselected value. Columns next to the middle are
    // left out, and a tenth of the pixels may differ.
    int inverted = 0;
    int total = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < middle - 1; ++x) {
            ++total;
            const COLORREF a = plain.Pixel(x, y);
            const COLORREF b = selected.Pixel(x, y);
            if (b == RGB(255 - GetRValue(a), 255 - GetGValue(a), 255 - GetBValue(a))) ++inverted;
        }
    EXPECT_GT(inverted, total * 9 / 10);
    int same = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = middle + 2; x < r.right; ++x) same += plain.Pixel(x, y) == selected.Pixel(x, y);
    // Every pixel counted must match. With edges at 10 and 34 the middle is 22, and the loop
    // covers columns 24 to 33, which is 34 - 22 - 2 = 10 per row.
    EXPECT_EQ(same, (r.bottom - r.top) * (r.right - middle - 2));
}

}  // namespace
