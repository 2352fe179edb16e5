// The owner-drawn attribute menus: their items, the commands a choice sends, what tracking
// returns, and how the line-style menu draws a dash record.
#include "ui/BitmapMenu.h"
#include "ui/ColorMenu.h"
#include "ui/EndmarksMenu.h"
#include "ui/LineStyleMenu.h"
#include "ui/OwnerDrawMenu.h"
#include "ui/PatternMenu.h"
#include "ui/ToolMenu.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "shapes/DashTable.h"
#include "shapes/PackedItem.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// An owner window that, once a menu waits for input, plays keys into it and records the
// commands that reach it.
class MenuDriver : public CWnd {
public:
    // The keys for the next menu that waits for input.
    void Script(std::initializer_list<UINT> keys) {
        // Clearing m_played arms the driver again. A test that tracks several menus calls this
        // before each one, because the keys are played only once per script.
        m_keys = keys;
        m_played = false;
    }

    std::vector<UINT> commands;
    int measured = 0;
    // The screen rectangle of the last menu that waited for input.
    RECT shownMenu{};

protected:
    // A menu that waits for input sends its owner WM_ENTERIDLE with MSGF_MENU and the menu's
    // window in lParam. That is the moment to act, since the tracking call does not return to the
    // test until the menu closes. Every message still goes on to CWnd, which passes measuring and
    // drawing to the menu object.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU && !m_played) {
            // Set before the keys go out, because the idle message comes again whenever the menu
            // runs out of input, and a second round of keys would then be played.
            m_played = true;
            ::GetWindowRect(reinterpret_cast<HWND>(lParam), &shownMenu);
            // Posted rather than sent: the menu's own message loop takes its keys from the
            // thread's queue.
            for (UINT key : m_keys) ::PostMessageA(m_hWnd, WM_KEYDOWN, key, 0);
        }
        if (message == WM_MEASUREITEM) ++measured;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Records the command id from the low word and returns TRUE, so the command counts as handled
    // and is not routed further.
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }

private:
    std::vector<UINT> m_keys;
    bool m_played = false;
};

// Gives each test a live owner window to track menus from. The application object is declared
// before the owner, so it is constructed first and destroyed last.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion, because without an owner window no menu could be tracked and the
        // driver would get no messages. The cursor is then put at a fixed point, as some menus
        // open at the cursor.
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300,
                                     nullptr, nullptr));
        ::SetCursorPos(50, 50);
    }
    void TearDown() override {
        m_owner.DestroyWindow();
        // Empties the queue once the window is gone, so that messages left by one test do not
        // reach the next.
        DrainThreadMessages();
    }
    void Play(std::initializer_list<UINT> keys) { m_owner.Script(keys); }

    TestWinApp m_app;
    MenuDriver m_owner;
};

UINT ItemId(const CMenu& menu, int position) { return menu.GetMenuItemID(position); }

// Reads an item's data by position (the TRUE argument) rather than by id, since headers share one
// id. The struct starts zeroed, so a failed query reads as 0.
ULONG_PTR ItemData(CMenu& menu, int position) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA | MIIM_FTYPE | MIIM_STATE;
    menu.GetMenuItemInfo(static_cast<UINT>(position), &info, TRUE);
    return info.dwItemData;
}

UINT ItemType(CMenu& menu, int position) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    menu.GetMenuItemInfo(static_cast<UINT>(position), &info, TRUE);
    return info.fType;
}

// -- Colour menu ------------------------------------------------------------------------------

TEST_F(MenuTest, ColourMenuHasEightColumnsOfAHeaderAndTenColours) {
    // LOGPALETTE already holds one entry, so 78 more make room for 79.
    std::vector<uint8_t> block(sizeof(LOGPALETTE) + 78 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = 79;
    auto* entries = reinterpret_cast<PALETTEENTRY*>(block.data() + offsetof(LOGPALETTE, palPalEntry));
    // Gives each entry a colour of its own, so a cell tied to the wrong entry shows up. The
    // largest component is 3 * 78 = 234, which still fits a byte.
    for (int i = 0; i < 79; ++i) entries[i] = PALETTEENTRY{BYTE(i), BYTE(2 * i), BYTE(3 * i), 0};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(log));
    CColorMenu menu;
    ASSERT_TRUE(menu.Create(&palette, IDS_FILL_COLOR_TITLE, 33200));
    // Eight columns of one header and ten colours make 88 items. The 80 colour cells are index 0,
    // which stands for no colour, and one index for each of the 79 palette entries.
    ASSERT_EQ(menu.GetMenuItemCount(), 88);
    for (int c = 0; c < 8; ++c) {
        SCOPED_TRACE(c);
        // Positions run down the columns while indexes run across the rows. Column 1, row 2 is at
        // position 11 + 1 + 2 = 14 and has index 1 + 8 * 2 = 17, so its id is 33217.
        const int header = 11 * c;
        EXPECT_EQ(ItemId(menu, header), kHeaderId);
        EXPECT_TRUE(menu.GetMenuState(static_cast<UINT>(header), MF_BYPOSITION) & MF_DISABLED);
        EXPECT_EQ(ItemData(menu, header), c == 7 ? kLastHeaderData : 0u);
        EXPECT_EQ((ItemType(menu, header) & MFT_MENUBREAK) != 0, c > 0);
        for (int r = 0; r < 10; ++r) EXPECT_EQ(ItemId(menu, header + 1 + r), 33200u + c + 8 * r);
    }
    EXPECT_EQ(ItemData(menu, 1), 0u);  // "N"
    EXPECT_EQ(ItemData(menu, 2), RGB(7, 14, 21));  // index 8: entry 7
    EXPECT_EQ(ItemData(menu, 12), RGB(0, 0, 0));   // index 1: entry 0

    // The disabled header takes a key press too: the four presses go to the header, index 0, index
    // 8 and index 16.
    Play({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    TrackPopupAtCursor(menu, &m_owner);
    // The choice reaches the owner as a posted WM_COMMAND, so the queue must be drained before the
    // commands are checked.
    DrainThreadMessages();
    ASSERT_EQ(m_owner.commands.size(), 1u);
    EXPECT_EQ(m_owner.commands[0], 33200u + 16);
    EXPECT_GT(m_owner.measured, 0);
}

// Here the choice comes back as the return value and no command reaches the owner. Three presses
// pass the header and index 0 and stop at index 8. The null palette shows that the menu can be
// built without one.
TEST_F(MenuTest, ColourMenuReturnsTheIndexOrMinusOne) {
    CColorMenu menu;
    ASSERT_TRUE(menu.Create(nullptr, IDS_PEN_COLOR_TITLE, 33120));
    Play({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(menu.TrackReturnIndex(&m_owner), 8);
    EXPECT_TRUE(m_owner.commands.empty());
}

// One owner-drawn item drawn into a surface (ODA_DRAWENTIRE unless told otherwise).
DRAWITEMSTRUCT DrawStruct(DibSurface& surface, UINT id, ULONG_PTR data, const CRect& rect, UINT state = 0,
                          UINT action = ODA_DRAWENTIRE) {
    // The struct only borrows the surface's device context, so the surface must outlive it. What
    // the data means depends on the menu: a colour value for the colour menu, a record pointer for
    // the line-style menu.
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_MENU;
    dis.itemID = id;
    dis.itemAction = action;
    dis.itemState = state;
    dis.hDC = surface.Dc().m_hDC;
    dis.rcItem = rect;
    dis.itemData = data;
    return dis;
}

TEST(ColourMenuDrawing, ACellShowsItsPaletteEntryInsideAnOutline) {
    TestWinApp app;
    std::vector<uint8_t> block(sizeof(LOGPALETTE) + 15 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = 16;
    auto* entries = reinterpret_cast<PALETTEENTRY*>(block.data() + offsetof(LOGPALETTE, palPalEntry));
    // Index 0 is no colour, so entry 8 belongs to index 9, the id drawn below. The other entries
    // stay black from the zeroed block.
    entries[8] = PALETTEENTRY{200, 30, 40, 0};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(log));
    CColorMenu menu;
    ASSERT_TRUE(menu.Create(&palette, IDS_FILL_COLOR_TITLE, 33200));

    struct Case {
        const char* name;
        UINT state;
        COLORREF outline;
    };
    const Case cases[] = {
        {"plain", 0, RGB(0, 0, 0)},
        {"selected", ODS_SELECTED, RGB(255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DibSurface surface(20, 20, RGB(1, 2, 3));
        // The item runs from x = 2 to 15. Its 13-pixel cell covers 2 to 14, and growing it by one
        // puts the outline at x = 1 and x = 15. Pixel 17 lies beyond both and must keep the
        // surface's background.
        DRAWITEMSTRUCT dis = DrawStruct(surface, 33200 + 9, RGB(200, 30, 40), CRect(2, 2, 16, 18), c.state);
        menu.DrawItem(&dis);
        // The cell is 13 wide, grown by one pixel each side and shrunk by one at the top and bottom.
        EXPECT_EQ(surface.Pixel(1, 3), c.outline);
        EXPECT_EQ(surface.Pixel(15, 10), c.outline);
        EXPECT_EQ(surface.Pixel(8, 10), RGB(200, 30, 40));
        EXPECT_EQ(surface.Pixel(17, 10), RGB(1, 2, 3));
    }
}

// -- Pattern menu -----------------------------------------------------------------------------

TEST_F(MenuTest, PatternMenuLaysOutItsIndexesInEightColumns) {
    std::vector<CPackedItem> items(70);
    CPatternMenu menu;
    ASSERT_TRUE(menu.Create(items.data(), 70, IDS_FILL_PATTERN_TITLE, 42400));
    // The 70 items take indexes 1 to 70 and index 0 is the cell for no pattern, which makes 71.
    EXPECT_EQ(menu.GetIndexCount(), 71);
    ASSERT_EQ(menu.GetMenuItemCount(), 8 + 71);
    // Columns 0 to 6 hold nine indexes (nine rows), the eighth only eight.
    int header = 0;
    for (int c = 0; c < 8; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(ItemId(menu, header), kHeaderId);
        const int rows = c < 7 ? 9 : 8;
        for (int r = 0; r < rows; ++r) EXPECT_EQ(ItemId(menu, header + 1 + r), 42400u + c + 8 * r);
        header += 1 + rows;
    }
    EXPECT_EQ(ItemData(menu, 1), 0u);
    // Column 0 fills positions 0 to 9 with its header and nine cells, so the second header is at
    // 10 and index 1 at 11. The item data is the address of the caller's own item, not of a copy,
    // so the array must outlive the menu.
    EXPECT_EQ(ItemData(menu, 11), reinterpret_cast<ULONG_PTR>(&items[0]));  // index 1

    Play({VK_DOWN, VK_DOWN, VK_RETURN});
    TrackPopupAtCursor(menu, &m_owner);
    DrainThreadMessages();
    ASSERT_EQ(m_owner.commands.size(), 1u);
    EXPECT_EQ(m_owner.commands[0], 42400u);
}

// With more items than the menu can number, Create cuts the count to kMaxIndexes. An id past that
// limit could fall into the range starting at ID_DUPLICATE_PATTERN_FIRST, and a choice would then
// run another command.
TEST_F(MenuTest, PatternMenuNeverReachesTheNextCommandRange) {
    std::vector<CPackedItem> items(500);
    CPatternMenu menu;
    ASSERT_TRUE(menu.Create(items.data(), 500, IDS_PATTERNS_TITLE, ID_EDIT_PATTERN_FIRST));
    EXPECT_EQ(menu.GetIndexCount(), CPatternMenu::kMaxIndexes);
    UINT highest = 0;
    // The headers take part in this maximum too, so their shared id must not lie above the last
    // pattern's.
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) highest = std::max(highest, ItemId(menu, i));
    EXPECT_EQ(highest, static_cast<UINT>(ID_EDIT_PATTERN_FIRST + CPatternMenu::kMaxIndexes - 1));
    EXPECT_LT(highest, static_cast<UINT>(ID_DUPLICATE_PATTERN_FIRST));

    // A null array overrides the count of 12: only the eight headers and the cell for no pattern
    // remain.
    CPatternMenu none;
    ASSERT_TRUE(none.Create(nullptr, 12, IDS_PATTERNS_TITLE, 42000));
    EXPECT_EQ(none.GetMenuItemCount(), 8 + 1);
}

TEST_F(MenuTest, PatternMenuTracksFromItsEditorsBase) {
    std::vector<CPackedItem> items(3);
    CPatternMenu menu;
    ASSERT_TRUE(menu.Create(items.data(), 3, IDS_FILL_PATTERN_TITLE, 42000));
    Play({VK_ESCAPE});
    // A dismissed menu must differ from a choice of index 0, which is a valid answer meaning no
    // pattern.
    EXPECT_EQ(menu.TrackReturnIndex(&m_owner), -1);
}

// -- What the colour and pattern menus share ---------------------------------------------------

TEST(SwatchMenuDrawing, ACheckedColourTakesASecondOutlineAndAPatternsNoneDoesNot) {
    TestWinApp app;
    CColorMenu colours;
    ASSERT_TRUE(colours.Create(nullptr, IDS_FILL_COLOR_TITLE, 33200));
    std::vector<CPackedItem> items(3);
    CPatternMenu patterns;
    ASSERT_TRUE(patterns.Create(items.data(), 3, IDS_FILL_PATTERN_TITLE, 42400));
    struct Case {
        const char* name;
        CMenu* menu;
        UINT id;
        CRect item;
        bool secondOutline;
    };
    // The colour cell is 13 wide and the pattern cell 16; either way the swatch's area starts at
    // x = 2, so a second outline runs down x = 0.
    const Case cases[] = {
        {"a colour", &colours, 33200 + 9, CRect(2, 2, 16, 18), true},
        {"no colour", &colours, 33200, CRect(2, 2, 16, 18), true},
        {"no pattern", &patterns, 42400, CRect(2, 2, 19, 22), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DibSurface surface(24, 24, RGB(1, 2, 3));
        // All three cases pass item data 0, so what differs between them is the menu, the id and
        // the rectangle. Row 10 lies well inside each item, clear of the top and bottom edges.
        DRAWITEMSTRUCT dis = DrawStruct(surface, c.id, 0, c.item, ODS_CHECKED);
        c.menu->DrawItem(&dis);
        EXPECT_EQ(surface.Pixel(1, 10), RGB(255, 255, 255));  // the checked cell's own outline
        EXPECT_EQ(surface.Pixel(0, 10), c.secondOutline ? RGB(0, 0, 0) : RGB(1, 2, 3));
    }
}

TEST(SwatchMenuDrawing, ItemsAreMeasuredToTheirCells) {
    TestWinApp app;
    CColorMenu colours;
    CPatternMenu patterns;
    // The system adds the check mark's width to an owner-drawn item, so the menus must report
    // their cell width less that amount. With a 13-pixel check mark, for example, a 14-pixel
    // colour cell is reported as 1.
    const int check = ::GetSystemMetrics(SM_CXMENUCHECK);
    struct Case {
        const char* name;
        CMenu* menu;
        UINT id;
        ULONG_PTR data;
        int width, height;
    };
    // Create is not called on either menu, so the sizes have to follow from the id and the data in
    // the struct. The last header is three pixels wider than the others: 17 against 14, and 20
    // against 17.
    const Case cases[] = {
        {"a colour", &colours, 33201, 0, 14, 16},
        {"a colour header", &colours, kHeaderId, 0, 14, 14},
        {"the colours' last header", &colours, kHeaderId, kLastHeaderData, 17, 14},
        {"a pattern", &patterns, 42401, 0, 17, 20},
        {"a pattern header", &patterns, kHeaderId, 0, 17, 14},
        {"the patterns' last header", &patterns, kHeaderId, kLastHeaderData, 20, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = ODT_MENU;
        mis.itemID = c.id;
        mis.itemData = c.data;
        c.menu->MeasureItem(&mis);
        EXPECT_EQ(static_cast<int>(mis.itemWidth), c.width - check);
        EXPECT_EQ(static_cast<int>(mis.itemHeight), c.height);
    }
}

// -- Line-style menu --------------------------------------------------------------------------

TEST_F(MenuTest, LineStyleMenuWithoutTheSolidStyle) {
    // Leaving out the solid style drops record 0 but does not renumber the rest: the first item
    // keeps id 33001 and points at the table's second record. There is no header here, so a single
    // press selects it.
    CLineStyleMenu menu;
    ASSERT_TRUE(menu.Create(DefaultDashTable(), 33000, false));
    ASSERT_EQ(menu.GetMenuItemCount(), 15);
    EXPECT_EQ(ItemId(menu, 0), 33001u);
    EXPECT_EQ(ItemData(menu, 0), reinterpret_cast<ULONG_PTR>(DefaultDashTable() + kDashPatternSize));
    Play({VK_DOWN, VK_RETURN});
    TrackPopupAtCursor(menu, &m_owner);
    DrainThreadMessages();
    ASSERT_EQ(m_owner.commands.size(), 1u);
    EXPECT_EQ(m_owner.commands[0], 33001u);

    // With the solid style included there are 16 items and the ids start at the base itself.
    CLineStyleMenu all;
    ASSERT_TRUE(all.Create(DefaultDashTable(), 33000, true));
    EXPECT_EQ(all.GetMenuItemCount(), 16);
    EXPECT_EQ(ItemId(all, 0), 33000u);
}

// Draws one line-style item for a record into a surface wider than the item, and returns its
// line row ('#' the text colour, '.' anything else) from the line's start.
class LineStyleDrawing : public ::testing::Test {
protected:
    static constexpr int kItemWidth = 135;
    static constexpr int kItemHeight = 16;
    static constexpr UINT kBase = 33000;

    // Creates the menu without a table, because DrawItem takes the record from the item data. The
    // surface is larger than the item and filled with an unlikely colour, so both stray drawing
    // and unpainted parts of the item change the pixel count checked below.
    std::string DrawRecord(const uint8_t* record, UINT index = 1) {
        CLineStyleMenu menu;
        menu.Create(nullptr, kBase, true);
        DibSurface surface(kItemWidth + 20, kItemHeight + 4, RGB(1, 2, 3));
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_MENU;
        dis.itemID = kBase + index;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.hDC = surface.Dc().m_hDC;
        dis.rcItem = CRect(0, 0, kItemWidth, kItemHeight);
        dis.itemData = reinterpret_cast<ULONG_PTR>(record);
        menu.DrawItem(&dis);
        // Nothing outside the item.
        EXPECT_EQ(surface.CountPixels(RGB(1, 2, 3)), surface.Width() * surface.Height() - kItemWidth * kItemHeight);
        const COLORREF ink = ::GetSysColor(COLOR_MENUTEXT) & 0xFFFFFF;
        std::string row;
        // The line starts 20 pixels after the check mark's column, past the label, and stops 7
        // pixels short of the item's right edge. With a width of 135 the last sampled pixel is x =
        // 127.
        const int left = MenuCheckColumn() + 20;
        for (int x = left; x < kItemWidth - 7; ++x) row += surface.Pixel(x, kItemHeight / 2) == ink ? '#' : '.';
        // The first pixel past the line's end must not be ink, which catches a last dash that is
        // not cut off.
        EXPECT_EQ(surface.Pixel(kItemWidth - 7, kItemHeight / 2) == ink, false);
        return row;
    }

    TestWinApp m_app;
};

// Dash 10's label starts right after the check mark's column: a checked item's mark ends left of it.
TEST_F(LineStyleDrawing, TheCheckMarkStaysClearOfTheLabel) {
    CLineStyleMenu menu;
    menu.Create(nullptr, kBase, true);
    // The item data stays null, so no dash record is involved. Only the area left of the line's
    // start is compared below.
    auto draw = [&](DibSurface& surface, UINT state) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_MENU;
        dis.itemID = kBase + 10;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = state;
        dis.hDC = surface.Dc().m_hDC;
        dis.rcItem = CRect(0, 0, kItemWidth, kItemHeight);
        menu.DrawItem(&dis);
    };
    DibSurface plain(kItemWidth, kItemHeight);
    DibSurface checked(kItemWidth, kItemHeight);
    draw(plain, 0);
    draw(checked, ODS_CHECKED);
    const COLORREF back = ::GetSysColor(COLOR_MENU) & 0xFFFFFF;
    // Both start at values that mean nothing was found. If no label or no mark is drawn, the
    // assertions after the loop fail instead of the comparison passing by accident.
    int labelLeft = kItemWidth;
    int markRight = -1;
    for (int y = 0; y < kItemHeight; ++y) {
        for (int x = 0; x < MenuCheckColumn() + 20; ++x) {
            // The label is whatever differs from the menu's background in the plain drawing, and
            // the mark is whatever differs between the two drawings. This works without knowing
            // the shape of either.
            if (plain.Pixel(x, y) != back) labelLeft = std::min(labelLeft, x);
            if (checked.Pixel(x, y) != plain.Pixel(x, y)) markRight = std::max(markRight, x);
        }
    }
    ASSERT_GE(markRight, 0);
    ASSERT_LT(labelLeft, kItemWidth);
    EXPECT_LT(markRight, labelLeft);
}

TEST_F(LineStyleDrawing, FirstByteZeroIsSolid) {
    // The count in the first byte decides: with 0 the dash of 4 and gap of 2 that follow are
    // ignored.
    const uint8_t record[16] = {0, 4, 2, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    const std::string row = DrawRecord(record);
    EXPECT_EQ(row, std::string(row.size(), '#'));
}

TEST_F(LineStyleDrawing, DashesRepeatAndTheLastIsCutAtTheEnd) {
    // The count of 2 covers a dash of 4 and a gap of 2, and 255 fills the rest. A line of 9 pixels
    // would read ####..###, with the second dash cut short.
    const uint8_t record[16] = {2, 4, 2, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    const std::string row = DrawRecord(record);
    std::string expected;
    while (expected.size() < row.size()) expected += "####..";
    expected.resize(row.size());
    EXPECT_EQ(row, expected);
}

TEST_F(LineStyleDrawing, DamagedRecordsAtTheEndOfReadableMemoryDrawSolid) {
    // The record's last byte is the last readable byte: a read past it faults.
    SYSTEM_INFO system{};
    ::GetSystemInfo(&system);
    const SIZE_T page = system.dwPageSize;
    // Two pages are taken and the second is made inaccessible, so a read just past the record
    // stops the test at once instead of quietly returning whatever bytes lie there.
    auto* block = static_cast<uint8_t*>(::VirtualAlloc(nullptr, 2 * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(block, nullptr);
    DWORD old = 0;
    ASSERT_TRUE(::VirtualProtect(block + page, page, PAGE_NOACCESS, &old));
    // Places the record flush against the inaccessible page. With 4096-byte pages and 16-byte
    // records it starts at offset 4080.
    uint8_t* record = block + page - kDashPatternSize;

    struct Damaged {
        const char* name;
        uint8_t bytes[16];
    };
    // Each record breaks a rule a drawing loop might rely on. The one with a count of 15 fills all
    // its bytes and has no 255 to stop at, so a search for the mark would run off the record. Zero
    // lengths would keep a loop from moving along the line. All of them must fall back to a solid
    // line.
    const Damaged cases[] = {
        {"255 after the count", {3, 255, 4, 2, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
        {"0 after the count", {3, 0, 4, 2, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
        {"all zeros", {}},
        {"no end mark", {15, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"zeros after a dash", {5, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::memcpy(record, c.bytes, kDashPatternSize);
        const std::string row = DrawRecord(record);
        EXPECT_EQ(row, std::string(row.size(), '#'));
    }
    ::VirtualFree(block, 0, MEM_RELEASE);
}

// -- End-mark menu ----------------------------------------------------------------------------

TEST_F(MenuTest, EndmarksMenuHasThreeColumnsOfSixteenKindsAndAClosingColumn) {
    // The constructor alone builds this menu. Ids run across the rows, and the data packs the kind
    // into the high word and the column into the low word. Column 1, kind 2 is at position 18 with
    // id 33680 + 1 + 6 = 33687 and data 0x20001.
    CEndmarksMenu menu;
    ASSERT_EQ(menu.GetMenuItemCount(), 49);
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < 16; ++k) {
            const int position = 16 * c + k;
            EXPECT_EQ(ItemId(menu, position), 33680u + c + 3 * k);
            EXPECT_EQ(ItemData(menu, position), static_cast<ULONG_PTR>((k << 16) | c));
        }
        EXPECT_EQ((ItemType(menu, 16 * c) & MFT_MENUBREAK) != 0, c > 0);
    }
    // The closing column is a single disabled item, and its data of -1 cannot be confused with a
    // packed kind and column.
    EXPECT_EQ(ItemData(menu, 48), static_cast<ULONG_PTR>(-1));
    EXPECT_TRUE(menu.GetMenuState(48, MF_BYPOSITION) & MF_DISABLED);
}

TEST(EndmarksMenuDrawing, ASelectedMiddleItemShowsTheWholeRow) {
    TestWinApp app;
    CEndmarksMenu menu;
    const ULONG_PTR middleOfRowTwo = (2 << 16) | 1;
    DibSurface plain(80, 13, RGB(1, 2, 3));
    DRAWITEMSTRUCT dis = DrawStruct(plain, 33680 + 1 + 6, middleOfRowTwo, CRect(30, 0, 44, 13));
    menu.DrawItem(&dis);
    // The 18-pixel slice of the middle, into the item grown by two pixels on each side.
    EXPECT_EQ(plain.CountPixels(RGB(1, 2, 3), 0, 0, 28, 13), 28 * 13);
    EXPECT_EQ(plain.CountPixels(RGB(1, 2, 3), 28, 0, 46, 13), 0);
    EXPECT_EQ(plain.CountPixels(RGB(1, 2, 3), 46, 0, 80, 13), 34 * 13);

    DibSurface selected(80, 13, RGB(1, 2, 3));
    // Three slices of 18 pixels make the 54-pixel row. The middle slice starts at x = 28, so the
    // row runs from 10 to 64 and reaches over both neighbouring items.
    dis = DrawStruct(selected, 33680 + 1 + 6, middleOfRowTwo, CRect(30, 0, 44, 13), ODS_SELECTED, ODA_SELECT);
    menu.DrawItem(&dis);
    // The whole 54-pixel row from 20 pixels left of the item, in the highlight colours.
    EXPECT_EQ(selected.CountPixels(RGB(1, 2, 3), 10, 0, 64, 13), 0);
    EXPECT_EQ(selected.CountPixels(RGB(1, 2, 3), 0, 0, 10, 13), 10 * 13);
    EXPECT_GT(selected.CountPixels(::GetSysColor(COLOR_HIGHLIGHT) & 0xFFFFFF, 10, 0, 64, 13), 0);

    // A focus change alone draws nothing.
    DibSurface focus(80, 13, RGB(1, 2, 3));
    dis = DrawStruct(focus, 33680 + 1 + 6, middleOfRowTwo, CRect(30, 0, 44, 13), ODS_FOCUS, ODA_FOCUS);
    menu.DrawItem(&dis);
    EXPECT_EQ(focus.CountPixels(RGB(1, 2, 3)), 80 * 13);
}

TEST_F(MenuTest, EndmarksMenuReturnsRowThreeOfTheMiddleColumnAsTen) {
    CEndmarksMenu menu;
    // There is no header, so the first press lands on kind 0 of the left column. Right moves to
    // the middle column and three more presses reach kind 3, which gives 1 + 3 * 3 = 10.
    Play({VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(TrackPopupAtCursorReturnCmd(menu, &m_owner), 10);
    EXPECT_TRUE(m_owner.commands.empty());
}

TEST_F(MenuTest, EndmarksMenuDismissedReturnsMinusOne) {
    CEndmarksMenu menu;
    // The answer for a dismissed menu must stay apart from 0, which is the first kind in the left
    // column.
    Play({VK_ESCAPE});
    EXPECT_EQ(TrackPopupAtCursorReturnCmd(menu, &m_owner), -1);
}

// The closing column is no wider than the check-mark room the system adds: a width below zero
// once wrapped to one no menu window can have, and the menu never opened.
TEST_F(MenuTest, EndmarksMenuOpensThreeNarrowColumnsWide) {
    CEndmarksMenu menu;
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        // Measures each item by hand with its real id and data, before the menu is opened. The
        // widths are unsigned, so one below zero would appear as a huge number and fail the upper
        // limit.
        MEASUREITEMSTRUCT mis{ODT_MENU, 0, menu.GetMenuItemID(position), 0, 0, ItemData(menu, position)};
        menu.MeasureItem(&mis);
        EXPECT_LE(mis.itemWidth, 14u) << position;
        EXPECT_EQ(mis.itemHeight, 13u) << position;
    }
    Play({VK_ESCAPE});
    EXPECT_EQ(TrackPopupAtCursorReturnCmd(menu, &m_owner), -1);
    // The driver noted this rectangle when the menu waited for input, so it also shows that the
    // menu opened: otherwise the width would be 0. The upper limit leaves room for borders and the
    // system's own spacing.
    const LONG width = m_owner.shownMenu.right - m_owner.shownMenu.left;
    EXPECT_GE(width, 3 * 14);
    EXPECT_LT(width, 400);
}

// -- Bitmap and tool menus --------------------------------------------------------------------

TEST_F(MenuTest, LineWidthMenuCutsItsBitmapIntoElevenCells) {
    CBitmapMenu menu(IDB_LINE_WIDTHS, 11, 33730);
    // The strip's height divided by 11 gives cells 16 pixels high, and each cell is as wide as the
    // bitmap.
    EXPECT_EQ(menu.GetCellSize(), CSize(70, 16));
    ASSERT_EQ(menu.GetMenuItemCount(), 11);
    EXPECT_EQ(ItemId(menu, 10), 33740u);
    EXPECT_EQ(ItemData(menu, 10), 10u);
    Play({VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(menu.TrackReturnIndex(&m_owner), 1);

    // A count of 0 must give an empty menu and must not reach the division by the count.
    CBitmapMenu empty(IDB_LINE_WIDTHS, 0, 33730);
    EXPECT_EQ(empty.GetMenuItemCount(), 0);
}

TEST_F(MenuTest, ToolMenuReturnsTheChosenCellOrMinusItsBase) {
    CBitmap strip;
    // Only the strip's size matters here, so no bits are given: its width of 60 yields three
    // cells.
    ASSERT_TRUE(strip.CreateBitmap(60, 18, 1, 1, nullptr));
    CToolMenu menu(&strip);
    ASSERT_EQ(menu.GetMenuItemCount(), 3);
    EXPECT_EQ(ItemId(menu, 2), 33802u);
    Play({VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(menu.TrackAt(CPoint(120, 120), &m_owner), 1);
    Play({VK_ESCAPE});
    // A dismissed menu gives command 0, and the base is subtracted all the same, hence -33800.
    // Callers must treat any negative result as no choice, not just -1.
    EXPECT_EQ(menu.TrackAt(CPoint(120, 120), &m_owner), -33800);
}

}  // namespace
