/*
 * Drives the pattern dialog from scripts and checks the pixels, depth, buttons and GDI objects it
 * leaves behind. The first fixture owns a bitmap handle and passes its address to the dialog. A
 * script then clicks controls and strokes cells while the dialog is open, and the handle is
 * examined again after it closes. The second fixture adds a document, and some of its tests start
 * from the document's menu commands, answer the dialog with posted clicks and read the result from
 * the pattern table. Tests that count GDI objects first open the dialog once, because a first use
 * would otherwise spoil the count.
 */
#include "ui/EditPatternDlg.h"

#include "document/AttributeEditors.h"
#include "document/testing/TestKestraneDoc.h"
#include "document/testing/TestPrompts.h"
#include "shapes/BitmapUtilities.h"
#include "shapes/PackedDIB.h"
#include "shapes/PackedItem.h"
#include "ui/AttributeEditorDialogs.h"
#include "ui/PatternBitmap.h"
#include "ui/testing/DialogAnswerer.h"
#include "ui/testing/ScriptedDialog.h"

#include "platform/mfc/GlobalBlock.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/gtest_wine.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using PatternRows = std::vector<std::string>;
using PatternBitmap::CPixels;

// The three inks that RowsOf can name; any other colour, a blended grey for instance, reads as
// '?'.
constexpr COLORREF kRedInk = RGB(255, 0, 0);
constexpr COLORREF kBlackInk = RGB(0, 0, 0);
constexpr COLORREF kWhiteInk = RGB(255, 255, 255);

// A packed one-bit DIB block of rows ('#' bit 0, any other character bit 1) with the given
// colour table, as a drawing file may hold it.
CGlobalBlock OneBitBlock(const PatternRows& rows, RGBQUAD zero = {0, 0, 0, 0}, RGBQUAD one = {255, 255, 255, 0}) {
    const int width = static_cast<int>(rows[0].size());
    const int height = static_cast<int>(rows.size());
    // DIB rows are padded to whole 32-bit words. A 12 pixel row needs (12 + 31) / 32 = 1 word, so
    // 4 bytes, and a 33 pixel row would need 8.
    const int stride = ((width + 31) / 32) * 4;
    const size_t bytes = sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD) + static_cast<size_t>(stride) * height;
    // The loop below only sets bits and several header fields are never written, so this relies on
    // the block starting out as zeros.
    CGlobalBlock block(bytes);
    const CGlobalLock<BITMAPINFOHEADER> locked(block);
    BITMAPINFOHEADER* header = locked.Get();
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = 1;
    header->biClrUsed = 2;
    header->biSizeImage = static_cast<DWORD>(stride * height);
    // A packed DIB has its colour table directly after the header and its pixels directly after
    // the table, so both pointers follow from the header's address.
    auto* colors = reinterpret_cast<RGBQUAD*>(header + 1);
    colors[0] = zero;
    colors[1] = one;
    auto* bits = reinterpret_cast<uint8_t*>(colors + 2);
    // A positive biHeight means the bottom row is stored first, so row y goes to stored row height
    // - 1 - y. The leftmost pixel is the high bit of its byte: x = 10 sets 0x80 >> 2 = 0x20 in
    // byte 1.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] != '#')
                bits[static_cast<size_t>(height - 1 - y) * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    return block;
}

// A DIB section of the picture, as the document's commands hand one to the editor.
HBITMAP OneBitBitmap(const PatternRows& rows, RGBQUAD zero = {0, 0, 0, 0}, RGBQUAD one = {255, 255, 255, 0}) {
    // Release hands the block to the packed DIB, which is gone when this returns; the bitmap made
    // from it is the caller's to delete.
    CPackedDIB packed(OneBitBlock(rows, zero, one).Release());
    return packed.CreateBitmap();
}

// A 32-bit square of one colour.
HBITMAP DeepBitmap(int side, COLORREF color) {
    HBITMAP bitmap = PatternBitmap::Create(side, side, 32);
    CPixels(bitmap).Fill(color);
    return bitmap;
}

// The pixels as rows: '#' black, '.' white, 'r' red, '?' any other colour.
PatternRows RowsOf(HBITMAP bitmap) {
    // Reads the pixels of a DIB section directly, so the rows are a snapshot that later edits do
    // not change.
    const CPixels pixels(bitmap);
    PatternRows rows;
    for (int y = 0; y < pixels.Height(); ++y) {
        std::string row;
        for (int x = 0; x < pixels.Width(); ++x) {
            const COLORREF c = pixels.Get(x, y);
            row += c == kBlackInk ? '#' : c == kWhiteInk ? '.' : c == kRedInk ? 'r' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

PatternRows RepeatRow(const std::string& row, int times) { return PatternRows(static_cast<size_t>(times), row); }

// An all-white pattern of the smallest side, on which each painted cell stands out.
const PatternRows kBlankEight = RepeatRow("........", 8);

// The dialog, run on a bitmap the test owns; the test's prompts count its beeps.
using PatternDialog = ScriptedDialog<CEditPatternDlg>;

class EditPatternTest : public ::testing::Test {
protected:
    // After OK the handle holds the dialog's former working bitmap, and after Cancel still the one
    // the test made. Either way it belongs to the test, so one delete here is enough. A test that
    // deletes it earlier must set it to null.
    void TearDown() override {
        if (bitmap != nullptr) ::DeleteObject(bitmap);
    }
    // Runs the dialog on bitmap with the script; how it closed.
    INT_PTR Run(std::function<void(PatternDialog&)> script, const CShapeDocument* doc = nullptr) {
        // The dialog gets the address of the handle, not the handle, because OK replaces what is
        // stored there. The dialog is destroyed before Run returns, so its own GDI objects are
        // gone by the time the caller counts.
        PatternDialog dlg(&bitmap, nullptr, doc);
        return dlg.Run(std::move(script));
    }
    // Plays a mouse stroke in cell coordinates: press on the first cell, drag to each further one,
    // release. There must be at least one cell, and a single one is a plain click. The three flags
    // in keys are Shift, Ctrl and Alt, in that order.
    static void Stroke(PatternDialog& dlg, std::vector<CPoint> cells, CEditPatternWnd::Keys keys = {}) {
        dlg.m_editor.PressCell(cells[0], keys);
        for (size_t i = 1; i < cells.size(); ++i) dlg.m_editor.DragToCell(cells[i], keys);
        dlg.m_editor.Release();
    }
    static void Tool(PatternDialog& dlg, int id) { dlg.Check(id); }
    // Opens and closes the dialog once, so that what the system makes on first use (and keeps)
    // is not counted against it.
    static void WarmUp() {
        // Uses a bitmap of its own, so the fixture's handle stays free for the test. The stroke
        // makes the dialog take an undo copy as well, so that path is also warm before anything is
        // counted.
        HBITMAP warm = OneBitBitmap(RepeatRow("........", 8));
        PatternDialog dlg(&warm, nullptr, nullptr);
        dlg.Run([](PatternDialog& d) { Stroke(d, {{0, 0}}); });
        ::DeleteObject(warm);
    }

    TestWinApp app;
    CTestPrompts prompts;
    // Null until a test makes a bitmap; the dialog reads and replaces it through its address.
    HBITMAP bitmap = nullptr;
};

TEST_F(EditPatternTest, ARedPencilTurnsAOneBitPatternDeepAndBlackAndWhiteTurnsItBack) {
    bitmap = OneBitBitmap(kBlankEight);
    Run([](PatternDialog& dlg) {
        EXPECT_EQ(PatternBitmap::BitCount(dlg.m_working), 1);
        // A fresh one-bit pattern has nothing to convert, undo or revert, so all three buttons
        // start disabled.
        EXPECT_FALSE(dlg.Enabled(IDC_EP_BLACK_WHITE));
        EXPECT_FALSE(dlg.Enabled(IDC_EP_UNDO));
        EXPECT_FALSE(dlg.Enabled(IDC_EP_REVERT));
        EXPECT_TRUE(dlg.Checked(IDC_EP_SIZE_8));
        EXPECT_TRUE(dlg.Checked(IDC_EP_PENCIL));
        EXPECT_TRUE(dlg.Checked(IDC_EP_SCALE));

        // Choosing red alone leaves the depth as it is; the stroke that paints it is what needs 32
        // bits.
        dlg.SetColor(kRedInk);
        Stroke(dlg, {{2, 1}, {3, 1}});
        EXPECT_EQ(PatternBitmap::BitCount(dlg.m_working), 32);
        EXPECT_FALSE(dlg.m_oneBit);
        EXPECT_TRUE(dlg.Enabled(IDC_EP_BLACK_WHITE));
        EXPECT_TRUE(dlg.Enabled(IDC_EP_UNDO));
        EXPECT_TRUE(dlg.Enabled(IDC_EP_REVERT));
        EXPECT_EQ(RowsOf(dlg.m_working)[1], "..rr....");

        dlg.Click(IDC_EP_BLACK_WHITE);
        EXPECT_EQ(PatternBitmap::BitCount(dlg.m_working), 1);
        EXPECT_FALSE(dlg.Enabled(IDC_EP_BLACK_WHITE));
        // Black and white also sets the current colour back to black. If it stayed red, the next
        // stroke would turn the pattern deep again.
        EXPECT_EQ(dlg.m_color, kBlackInk);
        PatternRows want = kBlankEight;
        want[1] = "..##....";
        EXPECT_EQ(RowsOf(dlg.m_working), want);
    });
}

TEST_F(EditPatternTest, GrowingTilesWithoutScaleAndStretchesWithIt) {
    PatternRows corner = kBlankEight;
    // Rows are indexed [y][x], so the dot is at x = 1, y = 2.
    corner[2][1] = '#';
    bitmap = OneBitBitmap(corner);
    Run([](PatternDialog& dlg) {
        dlg.Check(IDC_EP_SCALE, false);
        dlg.Check(IDC_EP_SIZE_16);
        EXPECT_EQ(dlg.m_size, 16);
        EXPECT_EQ(dlg.m_editor.m_cells, 16);
        // The grid keeps one total width at both larger sides, each cell counting one extra pixel:
        // (11 + 1) * 16 = 192 here and (5 + 1) * 32 = 192 further down.
        EXPECT_EQ(dlg.m_editor.m_cellSize, 11);
        EXPECT_EQ(PatternBitmap::BitCount(dlg.m_working), 1);
        PatternRows tiled = RepeatRow("................", 16);
        // Tiling repeats the 8 pixel pattern in both directions, so the dot at (1, 2) appears
        // again at x = 1 + 8 and y = 2 + 8.
        for (int y : {2, 10})
            for (int x : {1, 9}) tiled[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
        EXPECT_EQ(RowsOf(dlg.m_working), tiled);

        // Undo brings back the old size along with the pixels, so the same growth can be tried
        // again from 8 with Scale on.
        dlg.Click(IDC_EP_UNDO);
        EXPECT_EQ(dlg.m_size, 8);
        EXPECT_TRUE(dlg.Checked(IDC_EP_SIZE_8));
        dlg.Check(IDC_EP_SCALE, true);
        dlg.Check(IDC_EP_SIZE_16);
        EXPECT_EQ(dlg.m_size, 16);
        // Stretching leaves the pattern 32 bits deep, whereas tiling kept it at one bit. The dot's
        // exact shade is therefore not checked below, just that it is no longer white.
        EXPECT_EQ(PatternBitmap::BitCount(dlg.m_working), 32);
        EXPECT_TRUE(dlg.Enabled(IDC_EP_BLACK_WHITE));
        const PatternRows stretched = RowsOf(dlg.m_working);
        // The dot now covers the 2 x 2 pixels at twice its place, and nothing far from it.
        EXPECT_NE(stretched[4][2], '.');
        EXPECT_NE(stretched[5][3], '.');
        EXPECT_EQ(stretched[12][12], '.');
        EXPECT_EQ(stretched[0][15], '.');

        dlg.Check(IDC_EP_SIZE_32);
        EXPECT_EQ(dlg.m_editor.m_cellSize, 5);
        EXPECT_EQ((dlg.m_editor.m_cellSize + 1) * dlg.m_editor.m_cells, 192);
    });
}

TEST_F(EditPatternTest, PencilStrokesEraseFollowShiftAndCtrl) {
    PatternRows start = kBlankEight;
    start[0] = "####....";
    bitmap = OneBitBitmap(start);
    Run([](PatternDialog& dlg) {
        // Pressed on a black cell in black: the stroke erases.
        Stroke(dlg, {{0, 0}, {1, 0}, {2, 0}, {2, 1}});
        // The press decides for the whole stroke: cell (0, 0) was black, so each cell reached
        // turns white, and (2, 1), white already, stays white. Only (3, 0) was not touched.
        EXPECT_EQ(RowsOf(dlg.m_working)[0], "...#....");
        EXPECT_EQ(RowsOf(dlg.m_working)[1], "........");

        // Shift, first step to the right: only the pressed row.
        Stroke(dlg, {{1, 3}, {2, 3}, {3, 5}, {5, 7}}, {true, false, false});
        PatternRows rows = RowsOf(dlg.m_working);
        EXPECT_EQ(rows[3], ".###.#..");  // the cells the pointer went through
        EXPECT_EQ(rows[5], "........");
        EXPECT_EQ(rows[7], "........");

        // Shift, first step down: only the pressed column.
        Stroke(dlg, {{7, 0}, {7, 1}, {5, 2}}, {true, false, false});
        rows = RowsOf(dlg.m_working);
        EXPECT_EQ(rows[1], ".......#");
        EXPECT_EQ(rows[2], ".......#");

        // Ctrl paints white, whatever the current colour.
        Stroke(dlg, {{2, 3}, {3, 3}}, {false, true, false});
        EXPECT_EQ(RowsOf(dlg.m_working)[3], ".#...#..");
        // Black and white strokes fit in one bit, so none of these strokes changed the depth.
        EXPECT_EQ(PatternBitmap::BitCount(dlg.m_working), 1);
    });
}

TEST_F(EditPatternTest, MoveShiftsCyclicallyByTheDrag) {
    PatternRows start = kBlankEight;
    start[1] = "#.#.....";
    start[6] = "...##...";
    bitmap = OneBitBitmap(start);
    Run([&start](PatternDialog& dlg) {
        Tool(dlg, IDC_EP_MOVE);
        EXPECT_EQ(dlg.m_tool, IDC_EP_MOVE);
        // The shift is measured from the pressed cell and applied to the undo bitmap, not added up
        // step by step, so dragging back to the start restores the pattern.
        Stroke(dlg, {{4, 4}, {5, 4}, {4, 4}});
        EXPECT_EQ(RowsOf(dlg.m_working), start);

        Stroke(dlg, {{5, 2}, {2, 2}});  // three cells left
        const PatternRows left = RowsOf(dlg.m_working);
        // Undo returns to the start pattern, so that both drags are compared from the same state.
        // Three left equals five right because 8 - 3 = 5.
        dlg.Click(IDC_EP_UNDO);
        Stroke(dlg, {{0, 2}, {5, 2}});  // five right
        EXPECT_EQ(RowsOf(dlg.m_working), left);
        // Row 1 has black at x = 0 and 2; three to the left, modulo 8, gives 5 and 7.
        EXPECT_EQ(left[1], ".....#.#");
        EXPECT_EQ(left[6], "##......");

        dlg.Click(IDC_EP_UNDO);
        Stroke(dlg, {{0, 0}, {8, 0}});  // a whole side, dragged beyond the grid
        EXPECT_EQ(RowsOf(dlg.m_working), start);
        Stroke(dlg, {{3, 3}, {3, 2}});  // one up, wrapping row 0 to the bottom
        EXPECT_EQ(RowsOf(dlg.m_working)[0], "#.#.....");
        EXPECT_EQ(RowsOf(dlg.m_working)[5], "...##...");
    });
}

TEST_F(EditPatternTest, FloodFillTurnsDeepAndAltTakesTheCellsColour) {
    bitmap = OneBitBitmap(RepeatRow("####....", 8));
    Run([](PatternDialog& dlg) {
        Tool(dlg, IDC_EP_FLOOD_FILL);
        dlg.SetColor(kRedInk);
        // The press fills the connected white half, columns 4 to 7, and stops at the black
        // columns. The drag to (7, 7) lands on a cell that is red by then.
        Stroke(dlg, {{6, 6}, {7, 7}});
        EXPECT_EQ(PatternBitmap::BitCount(dlg.m_working), 32);
        EXPECT_EQ(RowsOf(dlg.m_working), RepeatRow("####rrrr", 8));

        // Alt over a black cell: black becomes the current colour, nothing is painted.
        Stroke(dlg, {{1, 1}}, {false, false, true});
        EXPECT_EQ(dlg.m_color, kBlackInk);
        EXPECT_EQ(dlg.m_editor.m_blendColor, kBlackInk);
        EXPECT_EQ(RowsOf(dlg.m_working), RepeatRow("####rrrr", 8));

        // With the blend tool Alt sets only the blend colour.
        Tool(dlg, IDC_EP_BLEND);
        Stroke(dlg, {{5, 5}}, {false, false, true});
        EXPECT_EQ(dlg.m_color, kBlackInk);
        EXPECT_EQ(dlg.m_editor.m_blendColor, kRedInk);

        const HINSTANCE resources = AfxGetResourceHandle();
        // LoadCursor returns the same shared handle for a resource that is already loaded, so the
        // editor's cursors can be compared by handle.
        const HCURSOR dropper = ::LoadCursorA(resources, MAKEINTRESOURCEA(IDC_LIFT_ATTRIBUTES));
        ASSERT_NE(dropper, nullptr);
        EXPECT_EQ(dlg.m_editor.ChooseCursor(true), dropper);
        EXPECT_EQ(dlg.m_editor.ChooseCursor(false), dlg.m_editor.m_blendCursor);
        EXPECT_NE(dlg.m_editor.m_blendCursor, nullptr);
        Tool(dlg, IDC_EP_FLOOD_FILL);
        EXPECT_EQ(dlg.m_editor.ChooseCursor(false), ::LoadCursorA(resources, MAKEINTRESOURCEA(IDC_EP_FLOOD_FILL_CURSOR)));
        Tool(dlg, IDC_EP_MOVE);
        const HCURSOR grabber = ::LoadCursorA(resources, MAKEINTRESOURCEA(IDC_GRABBER));
        EXPECT_EQ(dlg.m_editor.ChooseCursor(false), grabber);
        EXPECT_EQ(dlg.m_editor.ChooseCursor(true), grabber);  // no eyedropper while moving
    });
}

TEST_F(EditPatternTest, BlendAveragesTowardsTheCellsAndFollowsTheBlendColour) {
    bitmap = OneBitBitmap(kBlankEight);
    Run([](PatternDialog& dlg) {
        Tool(dlg, IDC_EP_BLEND);
        EXPECT_EQ(dlg.m_editor.m_blendColor, kBlackInk);
        Stroke(dlg, {{0, 0}, {1, 0}});
        // Taken after the stroke, because painting the first grey replaces the one-bit working
        // bitmap by a 32-bit one.
        const CPixels pixels(dlg.m_working);
        // White and black give 127; the blend colour moves to 63, so the next cell is 159.
        EXPECT_EQ(pixels.Get(0, 0), RGB(127, 127, 127));
        EXPECT_EQ(pixels.Get(1, 0), RGB(159, 159, 159));
        // After the second cell the blend colour moves halfway again: (63 + 159) / 2 = 111. The
        // order matters: the cell is averaged first, then the blend colour with the cell's new
        // value.
        EXPECT_EQ(dlg.m_editor.m_blendColor, RGB(111, 111, 111));
        // Choosing the selected blend tool again starts over from the current colour.
        Tool(dlg, IDC_EP_BLEND);
        EXPECT_EQ(dlg.m_editor.m_blendColor, kBlackInk);
    });
}

TEST_F(EditPatternTest, UndoSwapsCtrlZUndoesAndRevertGivesTheCallersPatternBack) {
    PatternRows start = kBlankEight;
    start[0][0] = '#';
    bitmap = OneBitBitmap(start);
    Run([&start](PatternDialog& dlg) {
        dlg.Click(IDC_EP_INVERT);
        const PatternRows inverted = RowsOf(dlg.m_working);
        EXPECT_EQ(inverted[0], ".#######");
        dlg.Click(IDC_EP_FLIP_HORIZONTAL);
        const PatternRows flipped = RowsOf(dlg.m_working);
        EXPECT_EQ(flipped[0], "#######.");
        dlg.Click(IDC_EP_UNDO);
        EXPECT_EQ(RowsOf(dlg.m_working), inverted);
        // Undo exchanges the working and undo bitmaps, so a second Undo brings the flip back.
        // There is one step, not a history.
        dlg.Click(IDC_EP_UNDO);
        EXPECT_EQ(RowsOf(dlg.m_working), flipped);

        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        BYTE pressed[256];
        std::memcpy(pressed, keys, sizeof(keys));
        // The high bit marks a key as held down. The message itself carries just the Z, so Ctrl
        // has to come from the thread's keyboard state, which is put back straight afterwards to
        // keep it from affecting later steps.
        pressed[VK_CONTROL] = 0x80;
        ::SetKeyboardState(pressed);
        MSG z{dlg.m_hWnd, WM_KEYDOWN, 'Z', 0, 0, {0, 0}};
        EXPECT_TRUE(dlg.PreTranslateMessage(&z));
        ::SetKeyboardState(keys);
        EXPECT_EQ(RowsOf(dlg.m_working), inverted);

        dlg.Click(IDC_EP_FLIP_VERTICAL);
        EXPECT_EQ(RowsOf(dlg.m_working)[7], ".#######");
        dlg.Click(IDC_EP_CLEAR);
        EXPECT_EQ(RowsOf(dlg.m_working), kBlankEight);
        dlg.Click(IDC_EP_FILL);
        EXPECT_EQ(RowsOf(dlg.m_working), RepeatRow("########", 8));

        // Revert copies the caller's bitmap again, which no edit has touched, and drops the undo
        // step too, so the reverted edits cannot be brought back.
        dlg.Click(IDC_EP_REVERT);
        EXPECT_EQ(RowsOf(dlg.m_working), start);
        EXPECT_EQ(dlg.m_undo, nullptr);
        EXPECT_FALSE(dlg.Enabled(IDC_EP_UNDO));
        dlg.Click(IDC_EP_UNDO);  // nothing to undo
        EXPECT_EQ(RowsOf(dlg.m_working), start);
    });
}

TEST_F(EditPatternTest, OkHandsTheWorkingBitmapOverAndCancelLeavesTheCallersBitmap) {
    WarmUp();
    // Counted before the caller's bitmap exists, hence the + 1 in the checks below.
    const DWORD objects = ProcessGdiObjectCount();
    bitmap = OneBitBitmap(kBlankEight);
    const HBITMAP given = bitmap;
    const int32_t hash = HashBitmapBits(bitmap);
    EXPECT_EQ(Run([](PatternDialog& dlg) {
                  // Each stroke takes a new undo copy, so a copy that was not freed would show up
                  // many times over in the count. The cells stay within rows 0 to 3 of the grid.
                  for (int i = 0; i < 30; ++i) Stroke(dlg, {{i % 8, i / 8}, {(i + 1) % 8, i / 8}});
                  dlg.SetColor(kRedInk);
                  Stroke(dlg, {{7, 7}});
                  // The script ends without closing the dialog, which then counts as cancelled. By
                  // now the working bitmap has changed depth and size, and the caller's bitmap
                  // must show neither.
                  dlg.Check(IDC_EP_SIZE_32);
              }),
              IDCANCEL);
    EXPECT_EQ(bitmap, given);
    EXPECT_EQ(HashBitmapBits(bitmap), hash);
    EXPECT_EQ(ProcessGdiObjectCount(), objects + 1);  // only the caller's bitmap

    HBITMAP working = nullptr;
    EXPECT_EQ(Run([&working](PatternDialog& dlg) {
                  dlg.Check(IDC_EP_SIZE_16);
                  working = dlg.m_working;
                  dlg.Click(IDOK);
              }),
              IDOK);
    // OK hands over the very handle the dialog worked on, not a copy, so the dialog must no longer
    // delete it when it goes.
    EXPECT_EQ(bitmap, working);
    EXPECT_EQ(PatternBitmap::Width(bitmap), 16);
    EXPECT_EQ(ProcessGdiObjectCount(), objects + 1);  // the given one was deleted, the edited one is ours
}

struct BadPatternCase {
    const char* name;
    std::function<HBITMAP()> make;
    // The side the pattern should open with: the longer dimension rounded up to 8, 16 or 32, and
    // 32 for anything larger. So 3 x 3 gives 8, 12 x 5 gives 16 and 17 x 1 gives 32.
    int side;
    PatternRows topLeft;  // the first rows, cut to their length
};

TEST_F(EditPatternTest, DamagedPatternsOpenSquareAndBlackOnWhite) {
    // Small patterns are tiled to fill the square: with a width of 12, column 12 repeats column 0.
    // One-bit patterns open by their bits, 0 as black and 1 as white, whatever their colour table
    // says; that is why the reversed table still gives "##......".
    const BadPatternCase cases[] = {
        {"12 x 5 one bit", [] { return OneBitBitmap({"#..........#", "#..........#", "#..........#", "#..........#", "............"}); }, 16,
         {"#..........##...", "#..........##...", "#..........##...", "#..........##...", "................",
          "#..........##..."}},
        {"64 x 64 deep", [] { return DeepBitmap(64, kRedInk); }, 32, {"rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr"}},
        {"colour table of two blacks", [] { return OneBitBitmap(RepeatRow("#.#.#.#.", 8), {0, 0, 0, 0}, {0, 0, 0, 0}); }, 8,
         {"#.#.#.#."}},
        {"colour table reversed", [] { return OneBitBitmap(RepeatRow("##......", 8), {255, 255, 255, 0}, {0, 0, 0, 0}); },
         8, {"##......"}},
        {"3 x 3", [] { return OneBitBitmap({"#..", "...", "..#"}); }, 8, {"#..#..#.", "........", "..#..#..", "#..#..#."}},
        {"17 x 1", [] { return OneBitBitmap({"#................"}); }, 32, {"#................#..............", "#................#.............."}},
    };
    WarmUp();
    for (const BadPatternCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DWORD objects = ProcessGdiObjectCount();
        bitmap = c.make();
        ASSERT_NE(bitmap, nullptr);
        const int32_t hash = HashBitmapBits(bitmap);
        PatternRows opened;
        int side = 0;
        // Starts at -1, so the check for 0 also fails if the script never ran.
        int beeps = -1;
        Run([&](PatternDialog& dlg) {
            opened = RowsOf(dlg.m_working);
            side = dlg.m_size;
            beeps = prompts.beeps;
        });
        EXPECT_EQ(side, c.side);
        EXPECT_EQ(beeps, 0);
        ASSERT_EQ(opened.size(), static_cast<size_t>(c.side));
        for (size_t i = 0; i < c.topLeft.size(); ++i) EXPECT_EQ(opened[i].substr(0, c.topLeft[i].size()), c.topLeft[i]) << i;
        EXPECT_EQ(HashBitmapBits(bitmap), hash);
        ::DeleteObject(bitmap);
        // Cleared after the delete so that TearDown does not delete the same handle again.
        bitmap = nullptr;
        EXPECT_EQ(ProcessGdiObjectCount(), objects);
    }
}

TEST_F(EditPatternTest, ATransformThatCannotBeMadeLeavesTheDestinationAsItWas) {
    bitmap = OneBitBitmap(kBlankEight);
    Run([](PatternDialog& dlg) {
        HBITMAP device = ::CreateBitmap(8, 8, 1, 1, nullptr);  // no DIB section: no pixels to read
        // Starts as a copy of the dialog's own handle, so a failed transform that wrote to it
        // would be noticed.
        HBITMAP destination = dlg.m_working;
        EXPECT_FALSE(dlg.TransformBitmap(destination, device, {CEditPatternDlg::kCopy, 0}));
        EXPECT_FALSE(dlg.TransformBitmap(destination, dlg.m_working, {CEditPatternDlg::kResize, 12}));
        EXPECT_EQ(destination, dlg.m_working);
        ::DeleteObject(device);
        // Success stores a new handle without freeing the old one. The old one is still the
        // dialog's working bitmap, so the test deletes just the new bitmap.
        EXPECT_TRUE(dlg.TransformBitmap(destination, dlg.m_working, {CEditPatternDlg::kResize, 32}));
        EXPECT_EQ(PatternBitmap::Width(destination), 32);
        ::DeleteObject(destination);
    });
}

TEST_F(EditPatternTest, NoBitmapToEditClosesAsCancelled) {
    bool scripted = false;
    // The fixture's handle is still null, so the dialog has nothing to load: it beeps once and
    // closes as cancelled.
    PatternDialog dlg(&bitmap, nullptr, nullptr);
    EXPECT_EQ(dlg.Run([&scripted](PatternDialog&) { scripted = true; }), IDCANCEL);
    EXPECT_EQ(bitmap, nullptr);
    EXPECT_EQ(prompts.beeps, 1);
}

class EditPatternDocTest : public EditPatternTest {
protected:
    void SetUp() override {
        doc.FillNewDocument(true);
        // Hints and the modified count are reset so that the tests see just what their own
        // commands cause.
        doc.hints.clear();
        doc.modified = 0;
    }
    PatternRows PatternPixels(int entry) {
        // Takes an index into the pattern table, not an item number, and makes a fresh bitmap each
        // time, so it shows what the document holds now.
        HBITMAP made = doc.GetPatternTable()[entry].CreateBitmap();
        const PatternRows rows = RowsOf(made);
        ::DeleteObject(made);
        return rows;
    }

    CTestKestraneDoc doc;
};

TEST_F(EditPatternDocTest, MergingPaintsThePatternsBlackInTheCurrentColour) {
    ASSERT_EQ(doc.GetPackedItemCount(), 79);
    const PatternRows merged = PatternPixels(2);
    bitmap = OneBitBitmap(kBlankEight);
    Run(
        [&merged](PatternDialog& dlg) {
            dlg.SetColor(kRedInk);
            // Menu index 0 is "N", so index 3 stands for item 2, whose pixels were read above. The
            // pattern's white leaves the blank cells as they are.
            dlg.MergePattern(3);
            PatternRows want = merged;
            for (auto& row : want)
                for (char& c : row) c = c == '#' ? 'r' : '.';
            EXPECT_EQ(RowsOf(dlg.m_working), want);
            EXPECT_EQ(PatternBitmap::BitCount(dlg.m_working), 32);
            EXPECT_TRUE(dlg.Enabled(IDC_EP_UNDO));

            // Revert empties the undo step, so the disabled Undo button in the loop proves that a
            // refused index did not even save one. The current colour stays red, as the check
            // after the loop relies on.
            dlg.Click(IDC_EP_REVERT);
            // Index i stands for item i - 1, so 79 is still within the list of 79 items: it is
            // item 78, the last gradient. Gradients have no pattern to merge.
            for (int index : {0, 72, 79, 200, -1}) {
                SCOPED_TRACE(index);  // "N", a gradient, past the list
                dlg.MergePattern(index);
                EXPECT_EQ(RowsOf(dlg.m_working), kBlankEight);
                EXPECT_FALSE(dlg.Enabled(IDC_EP_UNDO));
            }

            dlg.ChooseColorIndex(0);  // "N"
            EXPECT_EQ(dlg.m_color, kRedInk);
            dlg.ChooseColorIndex(2);  // palette entry 1, black
            EXPECT_EQ(dlg.m_color, kBlackInk);
            // The blend colour follows each newly chosen colour, whichever one the palette holds
            // at this place.
            dlg.ChooseColorIndex(10);
            EXPECT_EQ(dlg.m_editor.m_blendColor, dlg.m_color);
        },
        &doc);
}

// The editors of the program, installed as the application installs them, answered through the
// dialog's controls.
class InstalledPatternEditors {
public:
    // Registers a pointer to the member, so this object must outlive each command that opens an
    // editor. The destructor withdraws the pointer before the member is destroyed.
    InstalledPatternEditors() { CAttributeEditors::Install(&m_editors); }
    ~InstalledPatternEditors() { CAttributeEditors::Install(nullptr); }

private:
    CAttributeEditorDialogs m_editors;
};

// Posted, not sent, so the clicks wait in the queue and the dialog's own message loop handles them
// in order: an edit posted before IDOK is complete when the dialog closes.
void PostClick(HWND dlg, int id) { ::PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dlg, id))); }

TEST_F(EditPatternDocTest, OkStoresThePatternDuplicateAddsOneAndCancelChangesNothing) {
    WarmUp();
    InstalledPatternEditors editors;
    const int item = 5;
    const CPackedDIB* pattern = doc.GetFillTables().GetItem(item)->GetPattern();
    ASSERT_EQ(pattern, &doc.GetPatternTable()[5]);
    {
        // Has to exist before the command is run, since the command returns only after the dialog
        // has closed.
        DialogAnswerer answer([](HWND dlg) {
            PostClick(dlg, IDC_EP_FILL);
            PostClick(dlg, IDOK);
        });
        EXPECT_TRUE(doc.OnCmdMsg(ID_EDIT_PATTERN_FIRST + 1 + item, CN_COMMAND, nullptr, nullptr));
        EXPECT_EQ(answer.m_shown, 1);
    }
    EXPECT_EQ(PatternPixels(5), RepeatRow("########", 8));
    HBITMAP stored = doc.GetPatternTable()[5].CreateBitmap();
    // The table of hashes must follow the stored pattern, so it is compared with a hash worked out
    // afresh from the stored pixels.
    EXPECT_EQ(doc.GetPatternHashes()[5], HashBitmapBits(stored));
    ::DeleteObject(stored);
    EXPECT_EQ(doc.TakeHints(), std::vector<LPARAM>{kHintAttributes});
    EXPECT_EQ(doc.modified, 1);

    {
        DialogAnswerer answer([](HWND dlg) {
            PostClick(dlg, IDC_EP_INVERT);
            PostClick(dlg, IDOK);
        });
        EXPECT_TRUE(doc.OnCmdMsg(ID_DUPLICATE_PATTERN_FIRST + 1 + item, CN_COMMAND, nullptr, nullptr));
    }
    EXPECT_EQ(doc.GetPatternCount(), 72);
    ASSERT_EQ(doc.GetPackedItemCount(), 80);
    // The new pattern becomes entry 71 of the pattern table, but its item is added at the very
    // end, after the gradients. Existing items keep their numbers: item 78 is still gradient 7.
    EXPECT_EQ(doc.GetFillTables().GetItem(79)->GetPattern(), &doc.GetPatternTable()[71]);
    EXPECT_EQ(doc.GetFillTables().GetItem(78)->GetGradient(), &doc.GetGradientTable()[7]);
    // The duplicate started from the all-black pattern 5, so inverting it gives all white, while
    // pattern 5 itself stays black.
    EXPECT_EQ(PatternPixels(71), kBlankEight);
    EXPECT_EQ(PatternPixels(5), RepeatRow("########", 8));

    const int32_t hash = doc.GetPatternHashes()[5];
    const DWORD objects = ProcessGdiObjectCount();
    doc.hints.clear();
    {
        DialogAnswerer answer([](HWND dlg) {
            PostClick(dlg, IDC_EP_CLEAR);
            PostClick(dlg, IDCANCEL);
        });
        EXPECT_TRUE(doc.OnCmdMsg(ID_EDIT_PATTERN_FIRST + 1 + item, CN_COMMAND, nullptr, nullptr));
        EXPECT_TRUE(doc.OnCmdMsg(ID_DUPLICATE_PATTERN_FIRST + 1 + item, CN_COMMAND, nullptr, nullptr));
        // One answerer served both commands, so each did open the dialog and was cancelled there.
        EXPECT_EQ(answer.m_shown, 2);
    }
    EXPECT_EQ(ProcessGdiObjectCount(), objects);
    EXPECT_EQ(doc.GetPatternHashes()[5], hash);
    EXPECT_EQ(PatternPixels(5), RepeatRow("########", 8));
    EXPECT_EQ(doc.GetPatternCount(), 72);
    EXPECT_EQ(doc.GetPackedItemCount(), 80);
    EXPECT_TRUE(doc.TakeHints().empty());
}

TEST_F(EditPatternDocTest, ADamagedTwelveByFivePatternIsStoredSixteenSquare) {
    WarmUp();
    InstalledPatternEditors editors;
    // Puts the odd-sized pattern straight into the table, as a drawing could hold it, without
    // passing through the dialog.
    doc.GetPatternTable()[5].CopyFrom(OneBitBlock(RepeatRow("#...........", 5)).Get());
    const DWORD objects = ProcessGdiObjectCount();
    {
        DialogAnswerer answer([](HWND dlg) { PostClick(dlg, IDOK); });
        EXPECT_TRUE(doc.OnCmdMsg(ID_EDIT_PATTERN_FIRST + 1 + 5, CN_COMMAND, nullptr, nullptr));
    }
    // The bitmap that OK hands back has to be freed once its pixels are packed into the table, so
    // the count must not grow.
    EXPECT_EQ(ProcessGdiObjectCount(), objects);
    const PatternRows stored = PatternPixels(5);
    ASSERT_EQ(stored.size(), 16u);
    // Squaring happens on opening, so OK without an edit is enough to store it. Column 12 repeats
    // column 0, and the five equal rows repeat down to row 15.
    EXPECT_EQ(stored[0], "#...........#...");
    EXPECT_EQ(stored[5], "#...........#...");
    EXPECT_EQ(stored[15], "#...........#...");
    EXPECT_EQ(doc.GetPatternTable()[5].GetPictureSize().cx, 16);
}

}  // namespace
