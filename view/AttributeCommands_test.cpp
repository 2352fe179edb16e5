// The attribute menus' commands and what the attribute displays and check marks show.
#include "view/AttributeCommands.h"
#include "document/testing/DocumentValueEdits.h"

#include "view/KestraneView.h"

#include "annotation/VxText.h"
#include "platform/input/KeyState.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxRectangle.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/CommandState.h"
#include "ui/testing/TestCursorMenus.h"
#include "view/TextEditingSession.h"
#include "view/testing/CommandGroup.h"
#include "view/testing/ViewParts.h"
#include "ui/ShowBmpWnd.h"

#include "resources/palettes_resource.h"

#include <optional>
#include <set>

namespace {

constexpr int32_t kPoint = 0x10000;
constexpr intptr_t kEntry = 0x01000000;

// The virtual key codes that count as held. It is global because the override takes a plain
// function, and it outlives each test, so SetUp empties it.
std::set<int> g_held;
bool HeldInTest(int key) { return g_held.count(key) != 0; }

// The key override starts once the base fixture is up and ends before the base is torn down, so
// real key state never decides which menu opens during a test.
class AttributeMenuTest : public DrawingViewTest {
protected:
    void SetUp() override {
        DrawingViewTest::SetUp();
        g_held.clear();
        m_keys.emplace(HeldInTest);
    }
    void TearDown() override {
        m_keys.reset();
        DrawingViewTest::TearDown();
    }
    // SendMessage returns only after the command has been handled, so a test can check the outcome
    // on its next line.
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id, 0); }
    // Adds a 10 by 10 point rectangle with its left edge at x. Coordinates are 16.16 fixed point:
    // x = 20 runs from 20 * 65536 to 30 * 65536. The tests use 0, 20 and 40 so that the boxes
    // don't overlap.
    CVxRectangle* AddRect(int x, intptr_t fill = kEntry + 2) {
        auto* rect = new CVxRectangle;
        const LongRect box(x * kPoint, 0, (x + 10) * kPoint, 10 * kPoint);
        for (int i = 0; i < 4; ++i) rect->SetVertex(i, box.GetCorner(i));
        rect->SetFill(FillModel(kKindColor, fill));
        rect->UpdateExtent();
        Layer().AddShape(rect);
        return rect;
    }
    CVxLineShape* AddLine() {
        auto* line = new CVxLineShape;
        line->SetVertex(0, {0, 20 * kPoint});
        line->SetVertex(1, {30 * kPoint, 20 * kPoint});
        line->UpdateExtent();
        Layer().AddShape(line);
        return line;
    }
    // Reads the newest undo entry. The history must hold at least one, since an empty one would
    // give index -1.
    int LastAction() {
        const CUndoHistory& history = History();
        return history.GetActionId(history.GetCount() - 1);
    }

    CTestCursorMenus m_menus;
    std::optional<CKeyStateOverride> m_keys;
};

TEST_F(AttributeMenuTest, APenColourWithNothingSelectedSetsTheNextShapesColour) {
    // Item 0 of the menu turns the pen off, so item n stands for colour entry n - 1: item 5 gives
    // kEntry + 4.
    Command(ID_PEN_COLOR_FIRST + 5);
    EXPECT_EQ(m_doc.GetAttributes().m_pen.kind, kKindColor);
    EXPECT_EQ(m_doc.GetAttributes().m_pen.value, kEntry + 4);
    EXPECT_EQ(LastAction(), IDS_ACTION_RESELECT + 12);
    EXPECT_EQ(QueryCommand(m_view, ID_PEN_COLOR_FIRST + 5).check, 1);
    EXPECT_EQ(QueryCommand(m_view, ID_PEN_COLOR_FIRST + 6).check, 0);
}

TEST_F(AttributeMenuTest, TheFirstItemOfThePenColourAndPatternMenusTurnsThePenOff) {
    for (UINT first : {UINT{ID_PEN_COLOR_FIRST}, UINT{ID_PEN_PATTERN_FIRST}}) {
        SCOPED_TRACE(first);
        // Turns the pen on again for each pass; otherwise the second pass would find it already
        // off from the first and prove nothing.
        EditAttributes(m_doc, [&](CurrentAttributes& a) { a.m_pen.kind = kKindColor; });
        Command(first);
        EXPECT_EQ(m_doc.GetAttributes().m_pen.kind, kKindNone);
    }
    // The same shift by one holds for patterns: item 3 stores value 2, here without the kEntry
    // base that colours carry.
    Command(ID_PEN_PATTERN_FIRST + 3);
    EXPECT_EQ(m_doc.GetAttributes().m_pen.kind, kKindPacked);
    EXPECT_EQ(m_doc.GetAttributes().m_pen.value, 2);
}

TEST_F(AttributeMenuTest, AltOnTheFillColourButtonOpensTheParallelFillMenu) {
    Command(ID_FILL_COLOR_POPUP);
    g_held = {VK_MENU};
    Command(ID_FILL_COLOR_POPUP);
    Command(ID_FILL_PATTERN_POPUP);
    // The list keeps the menus in the order they opened: the fill colours with no key held, then
    // the two parallel menus with Alt.
    EXPECT_EQ(m_menus.menus, (std::vector<UINT>{ID_FILL_COLOR_FIRST, ID_PARALLEL_COLOR_FIRST, ID_PARALLEL_PATTERN_FIRST}));
}

TEST_F(AttributeMenuTest, TheFillSwatchOpensTheMenuTheKeysHeldChoose) {
    // Ctrl switches from colours to patterns, while Shift chooses the pen and Alt the parallel
    // fill in place of the fill.
    const struct {
        const char* name;
        std::set<int> keys;
        UINT menu;
    } cases[] = {
        {"none", {}, ID_FILL_COLOR_FIRST},
        {"Shift", {VK_SHIFT}, ID_PEN_COLOR_FIRST},
        {"Alt", {VK_MENU}, ID_PARALLEL_COLOR_FIRST},
        {"Ctrl", {VK_CONTROL}, ID_FILL_PATTERN_FIRST},
        {"Ctrl+Shift", {VK_CONTROL, VK_SHIFT}, ID_PEN_PATTERN_FIRST},
        {"Ctrl+Alt", {VK_CONTROL, VK_MENU}, ID_PARALLEL_PATTERN_FIRST},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_held = c.keys;
        // The record grows with each menu opened, so it is emptied per case; the comparison then
        // also fails if a second menu opens.
        m_menus.menus.clear();
        Command(ID_FILL_SWATCH);
        EXPECT_EQ(m_menus.menus, std::vector<UINT>{c.menu});
    }
}

TEST_F(AttributeMenuTest, EndMarkItemsChooseTheEndsAndAClosedShapeBeeps) {
    CVxLineShape* line = AddLine();
    m_view->SelectShape(line, false);
    m_menus.chosenIndex = 4;
    Command(ID_ENDMARKS_POPUP);
    EXPECT_EQ(line->GetPen()->ends, 0x11);
    // Clears the marks so that the 0x10 below comes from the second choice alone.
    line->GetPen()->ends = 0;
    m_menus.chosenIndex = 5;
    Command(ID_ENDMARKS_POPUP);
    EXPECT_EQ(line->GetPen()->ends, 0x10);
    EXPECT_EQ(LastAction(), IDS_ACTION_RESELECT + 24);
    EXPECT_EQ(m_doc.beeps, 0);
    // Passing false replaces the selection, so the line is gone from it and the one beep belongs
    // to the rectangle.
    m_view->SelectShape(AddRect(40), false);
    Command(ID_ENDMARKS_POPUP);
    EXPECT_EQ(m_doc.beeps, 1);
}

TEST_F(AttributeMenuTest, APenColourWhileTypingColoursTheSelectedCharactersOnly) {
    auto* text = new CVxText;
    CStyledTextStyle style{};
    for (char c : std::string("abc")) text->GetText().AppendChar(static_cast<uint8_t>(c), style);
    text->UpdateExtent();
    Layer().AddShape(text);
    m_view->SelectShape(text, false);
    CViewParts::TextEditing(*m_view).Begin(text);
    // Selects only the "b", so position 0 stays as the untouched character to compare with.
    CViewParts::TextEditing(*m_view).GetEditor().SetSelection(1, 2, 2);
    // A copy, not a reference: the check below would otherwise compare the pen with itself.
    const PenModel pen = *text->GetPen();
    Command(ID_PEN_COLOR_FIRST + 3);
    CStyledTextStyle a{};
    CStyledTextStyle b{};
    CViewParts::TextEditing(*m_view).GetEditor().GetText().GetStyleAt(0, a);
    CViewParts::TextEditing(*m_view).GetEditor().GetText().GetStyleAt(1, b);
    EXPECT_NE(a.color, kEntry + 2);
    EXPECT_EQ(b.color, kEntry + 2);
    EXPECT_EQ(text->GetPen()->value, pen.value);
    EXPECT_EQ(m_doc.GetAttributes().m_pen.value, PenModel().value);
}

TEST_F(AttributeMenuTest, DifferentFillsShowTheDocumentsFillAndNoOpacity) {
    CVxRectangle* red = AddRect(0, kEntry + 2);
    CVxRectangle* blue = AddRect(20, kEntry + 4);
    m_view->SelectShape(red, false);
    m_view->SelectShape(blue, true);
    EXPECT_EQ(GroupOf<CAttributeCommands>(*m_view).GetReferenceFill(false).value, m_doc.GetAttributes().m_fill.value);
    EXPECT_EQ(GroupOf<CAttributeCommands>(*m_view).GetReferenceOpacity(0), -1);
    // The selection stays as it is; once both fills agree, the reference values must follow the
    // shapes' present state.
    blue->SetFill(FillModel(kKindColor, kEntry + 2));
    EXPECT_EQ(GroupOf<CAttributeCommands>(*m_view).GetReferenceFill(false).value, kEntry + 2);
    EXPECT_EQ(GroupOf<CAttributeCommands>(*m_view).GetReferenceOpacity(0), 255);
}

TEST_F(AttributeMenuTest, WithSeveralShapesOnlyTheBorderPositionIsChecked) {
    CVxRectangle* a = AddRect(0);
    CVxRectangle* b = AddRect(20);
    m_view->SelectShape(a, false);
    m_view->SelectShape(b, true);
    const PenModel& pen = *a->GetPen();
    const int dash = pen.style & PenModel::kDashMask;
    // The low byte is the colour entry, and the off item shifts it by one: entry 2 is found at
    // ID_PEN_COLOR_FIRST + 3.
    const UINT colourItem = ID_PEN_COLOR_FIRST + 1 + static_cast<UINT>(pen.value & 0xFF);
    // Both rectangles are made alike, so it is the number of shapes selected, not a difference
    // between pens, that leaves these items unchecked.
    EXPECT_EQ(QueryCommand(m_view, colourItem).check, 0);
    EXPECT_EQ(QueryCommand(m_view, ID_DASH_FIRST + static_cast<UINT>(dash)).check, 0);
    EXPECT_EQ(QueryCommand(m_view, ID_PEN_PATTERN_FIRST + 1).check, 0);
    EXPECT_EQ(QueryCommand(m_view, ID_PREF_LINE_INSIDE + static_cast<UINT>(pen.Alignment())).check, 1);
    // One shape selected shows its own colour.
    m_view->SelectShape(a, false);
    EXPECT_EQ(QueryCommand(m_view, colourItem).check, 1);
}

TEST_F(AttributeMenuTest, AnAppliedNewGradientBecomesTheSelectionsFill) {
    // The gradient dialog has just added its fill item, the drawing's last.
    CPackedItem added;
    added.m_kind = CPackedItem::kGradient;
    added.m_target = &m_doc.GetGradientTable()[0];
    m_doc.AddPackedItem(added);
    CVxRectangle* chosen = AddRect(0);
    CVxRectangle* other = AddRect(20);
    m_view->SelectShape(chosen, false);
    // Taken after the setup, so that the check below counts only what the hint records: exactly
    // one step.
    const int undo = History().GetCount();
    // A null sender means that no view is skipped, so the view under test gets the hint.
    m_doc.UpdateAllViews(nullptr, kHintApplyNewestFill, nullptr);
    const intptr_t newest = m_doc.GetPackedItemCount() - 1;
    EXPECT_EQ(chosen->GetFill()->kind, kKindPacked);
    EXPECT_EQ(chosen->GetFill()->value, newest);
    EXPECT_EQ(other->GetFill()->kind, kKindColor);
    ASSERT_EQ(History().GetCount(), undo + 1);
    EXPECT_EQ(LastAction(), IDS_ACTION_RESELECT + 11);  // "Fill Change"
    // With nothing selected the drawing's own fill takes it.
    m_view->DeselectAll();
    m_doc.UpdateAllViews(nullptr, kHintApplyNewestFill, nullptr);
    EXPECT_EQ(m_doc.GetAttributes().m_fill.kind, kKindPacked);
    EXPECT_EQ(m_doc.GetAttributes().m_fill.value, newest);
}

// The line-style box shows the dash as the line will be drawn: black dashes on white, so that a
// solid pen is one black line and a dashed one its dashes.
TEST_F(AttributeMenuTest, TheLineStyleBoxShowsTheDashInBlackOnWhite) {
    CShowBmpWnd box(0);
    ASSERT_TRUE(box.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 60, 18), nullptr, 0));
    // Has the command's update fill the box, then reads one pixel row of its bitmap as text, '#'
    // for black and '.' for anything else. Without a bitmap it returns an empty string, which
    // fails both comparisons.
    auto sample = [&] {
        QueryCommand(m_view, ID_LINE_STYLE_POPUP, &box);
        std::string row;
        BITMAP info{};
        if (::GetObjectA(box.GetBitmapHandle(), sizeof(info), &info) == 0) return row;
        BITMAPINFO header{};
        header.bmiHeader = {sizeof(BITMAPINFOHEADER), info.bmWidth, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<uint32_t> pixels(static_cast<size_t>(info.bmWidth));
        HDC dc = ::GetDC(nullptr);
        ::GetDIBits(dc, box.GetBitmapHandle(), 0, 1, pixels.data(), &header, DIB_RGB_COLORS);
        ::ReleaseDC(nullptr, dc);
        // The mask drops the top byte, which carries no colour in 32-bit BI_RGB pixels.
        for (uint32_t p : pixels) row += (p & 0xFFFFFF) == 0 ? '#' : '.';
        return row;
    };
    EditAttributes(m_doc, [&](CurrentAttributes& a) {
        a.m_pen.style = static_cast<uint8_t>(a.m_pen.style & ~PenModel::kDashMask);
    });
    EXPECT_EQ(sample(), std::string(32, '#'));
    const uint8_t dash[kDashPatternSize] = {2, 4, 3, 255};
    // Row 1 is written first, then chosen through the pen's dash bits. Its lengths 4 and 3 show as
    // four black and three white pixels, so 14 characters cover two rounds.
    EditDashTable(m_doc, [&](DashRows& t) { std::copy(std::begin(dash), std::end(dash), t[1]); });
    EditAttributes(m_doc, [&](CurrentAttributes& a) {
        a.m_pen.style = static_cast<uint8_t>((a.m_pen.style & ~PenModel::kDashMask) | 1);
    });
    EXPECT_EQ(sample().substr(0, 14), "####...####...");
    box.DestroyWindow();
}

TEST_F(AttributeMenuTest, LineOutsideChangesOnlyUnlockedPens) {
    CVxShape* open = AddRect(0);
    CVxShape* locked = AddRect(20);
    locked->SetLocked(TRUE);
    m_view->SelectShape(open, true);
    m_view->SelectShape(locked, true);
    // Copied before the command, so that the locked pen's whole style byte can be compared with
    // its earlier state.
    const PenModel lockedPen = *locked->GetPen();
    GroupOf<CAttributeCommands>(*m_view).OnBorderPosition(ID_PREF_LINE_OUTSIDE);
    EXPECT_EQ(open->GetPen()->Alignment(), kAlignOutside);
    EXPECT_EQ(locked->GetPen()->style, lockedPen.style);
    EXPECT_EQ(LastAction(), IDS_ACTION_RESELECT + 12);
}

}  // namespace
