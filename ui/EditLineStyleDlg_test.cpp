// Edit Dashed Line Style: rebuilding a dash record by dragging, the tick row and the sample, the
// dialog's Revert, units, OK and Cancel, and damaged records.
#include "ui/EditLineStyleDlg.h"
#include "document/testing/DocumentValueEdits.h"

#include "document/AttributeEditors.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "ui/AttributeEditorDialogs.h"
#include "ui/testing/ScriptedDialog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using DashBytes = std::vector<int>;

// A 16-byte record: the given bytes, the rest 255.
std::vector<uint8_t> MakeDashRecord(const DashBytes& bytes) {
    std::vector<uint8_t> record(16, 255);
    for (size_t i = 0; i < bytes.size() && i < 16; ++i) record[i] = static_cast<uint8_t>(bytes[i]);
    return record;
}

// The record's count and lengths up to the first 255, as a list.
DashBytes DashMeaning(const uint8_t* record) {
    // Byte 0 is copied as it stands, so a count that disagrees with the lengths shows up in a
    // comparison. The loop may run to byte 17, the last of a working record; a 16-byte record
    // passed here needs a 255 within its own bytes to end the loop.
    DashBytes out{record[0]};
    for (int i = 1; i < 18 && record[i] != 255; ++i) out.push_back(record[i]);
    return out;
}

// One drag on a pattern: press and to are positions in points, and gap picks the kind of segment
// that a drag to the right adds.
struct DashRebuildCase {
    const char* name;
    DashBytes snapshot;
    int press;
    int to;
    bool gap;
    DashBytes want;  // count and lengths; 255 follows
};

// With lengths 4 and 2 the pattern is 6 points long, so going from 6 to 9 adds 3 points at its
// end. Cutting from 9 back to 3 in 4, 2, 3, 1 keeps 3 points of the first dash and the last gap,
// which starts at 9. Growth stops at 254 because 255 is the end mark. A solid line has no lengths
// yet, so its new dash is the whole 5 points, not the 4 points of movement.
const DashRebuildCase kDashRebuilds[] = {
    {"a dash appended at the end", {2, 4, 2}, 6, 9, false, {3, 4, 2, 3}},
    {"the final gap lengthened", {2, 4, 2}, 6, 9, true, {2, 4, 5}},
    {"a stretch cut out", {2, 4, 2}, 5, 2, false, {2, 2, 1}},
    {"a dash lengthened inside", {2, 4, 2}, 2, 5, false, {2, 7, 2}},
    {"a gap put into a dash", {2, 4, 2}, 2, 5, true, {4, 2, 3, 2, 2}},
    {"a cut across a whole segment", {4, 4, 2, 3, 1}, 9, 3, false, {2, 3, 1}},
    {"a segment stops at 254", {2, 4, 2}, 6, 400, false, {3, 4, 2, 254}},
    {"a lengthened segment stops at 254", {2, 250, 2}, 100, 300, false, {2, 254, 2}},
    {"a dash drawn from a solid line", {0}, 1, 5, false, {1, 5}},
    {"a gap split by a dash makes sixteen", {14, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 3, 5, false,
     {16, 2, 1, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
};

TEST(EditLineStyleWnd, RebuildsTheRecordFromTheSnapshot) {
    for (const auto& c : kDashRebuilds) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> snapshot = MakeDashRecord(c.snapshot);
        uint8_t record[18];
        // Filled with something other than 255, so the checks below show that Rebuild writes all
        // 18 bytes itself.
        std::fill(record, record + 18, 0xAA);
        // Rebuild takes the current position before the press position, the reverse of the order
        // in the table.
        CEditLineStyleWnd::Rebuild(snapshot.data(), record, c.to, c.press, c.gap);
        EXPECT_EQ(DashMeaning(record), c.want);
        for (int i = static_cast<int>(c.want.size()); i < 18; ++i) EXPECT_EQ(record[i], 255) << "byte " << i;
    }
}

TEST(EditLineStyleWnd, DraggingBackToThePressRestoresTheSnapshotExactly) {
    // DashBytes after the end mark are kept as they were, even when not 255.
    const uint8_t snapshot[16] = {2, 4, 2, 255, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    uint8_t record[18];
    // The first call leaves a third segment in the record, so the second must take its result from
    // the snapshot, not from what the record holds.
    CEditLineStyleWnd::Rebuild(snapshot, record, 9, 6, false);
    CEditLineStyleWnd::Rebuild(snapshot, record, 6, 6, false);
    EXPECT_EQ(std::memcmp(record, snapshot, 16), 0);
}

TEST(EditLineStyleWnd, EveryRebuildStaysInsideTheWorkingRecord) {
    // Damaged snapshots and far drags: nothing is written past byte 17 and every loop ends.
    const std::vector<std::vector<uint8_t>> snapshots = {
        std::vector<uint8_t>(16, 0),
        std::vector<uint8_t>(16, 254),
        std::vector<uint8_t>(16, 1),
        MakeDashRecord({14, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254}),
        {0x2A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (size_t s = 0; s < snapshots.size(); ++s) {
        SCOPED_TRACE(s);
        // Fourteen lengths of 254 make 3556 points, so the largest positions lie beyond even the
        // longest well-formed pattern.
        for (int q : {1, 2, 100, 254, 255, 256, 3000, 5000}) {
            for (int p : {1, 3, 99, 255, 600, 4000, 20000}) {
                for (bool gap : {false, true}) {
                    uint8_t guarded[24];
                    std::fill(guarded, guarded + 24, 0x5A);
                    // The record occupies guarded[3] to guarded[20]; guarded[2] and guarded[21]
                    // are the guard bytes next to it, and guarded[3] is the count.
                    CEditLineStyleWnd::Rebuild(snapshots[s].data(), guarded + 3, p, q, gap);
                    EXPECT_EQ(guarded[0], 0x5A);
                    EXPECT_EQ(guarded[2], 0x5A);
                    EXPECT_EQ(guarded[21], 0x5A) << p << " " << q;
                    if (p != q) {  // the same place gives the snapshot back
                        EXPECT_LE(guarded[3], 17);
                    }
                }
            }
        }
    }
}

// One row of a painted surface: '#' black, '.' white.
std::string DashRow(const DibSurface& surface, int y, int width) {
    std::string row;
    for (int x = 0; x < width; ++x) {
        const COLORREF c = surface.Pixel(x, y);
        row += c == RGB(0, 0, 0) ? '#' : c == RGB(255, 255, 255) ? '.' : '?';
    }
    return row;
}

TEST(EditLineStyleDlg, TicksMarkTheSegmentEndsAndTheSampleRepeatsThePattern) {
    const std::vector<uint8_t> record = MakeDashRecord({2, 4, 2});
    uint8_t working[18];
    std::memcpy(working, record.data(), 16);
    working[16] = working[17] = 255;
    DibSurface surface(40, 3);
    CEditLineStyleDlg::DrawTicks(surface.Dc(), CRect(0, 0, 40, 3), working);
    // The segments end at 4 and 6 points, which at 3 pixels each gives ticks at x = 12 and x = 18.
    EXPECT_EQ(DashRow(surface, 1, 21), "............#.....#..");
    surface.Clear(RGB(255, 255, 255));
    CEditLineStyleDlg::DrawSample(surface.Dc(), CRect(0, 0, 15, 3), working);
    // Four black and two white pixels repeat; the third dash starts at 12 and is cut after three
    // pixels by the item's right edge at 15.
    EXPECT_EQ(DashRow(surface, 1, 16), "####..####..###.");
    EXPECT_EQ(DashRow(surface, 0, 16), "................");
}

TEST(EditLineStyleDlg, TicksAndSampleOfALongRecordStayInTheirItems) {
    uint8_t working[18];
    // Every length is 254, so there is no 255 to stop at and drawing has to end without an end
    // mark.
    std::fill(working, working + 18, 254);
    working[0] = 17;  // the most a drag leaves before the release
    DibSurface surface(40, 3);
    CEditLineStyleDlg::DrawTicks(surface.Dc(), CRect(0, 0, 20, 3), working);
    CEditLineStyleDlg::DrawSample(surface.Dc(), CRect(0, 0, 20, 3), working);
    EXPECT_EQ(surface.CountPixels(RGB(0, 0, 0), 20, 0, 40, 3), 0);
    EXPECT_EQ(surface.CountPixels(RGB(0, 0, 0), 0, 1, 20, 2), 20);  // one dash over the whole item
}

// Gives each dialog test a new drawing. TearDown takes the installed editors out again because a
// test may have installed a local object that must not carry over to the next test.
class EditLineStyleDlgTest : public ::testing::Test {
protected:
    void SetUp() override { doc.MakeNewDrawing(); }
    void TearDown() override {
        CAttributeEditors::Install(nullptr);
        DrainThreadMessages();
    }

    // A move to (x, y) of the editor, in units of 3 pixels across.
    static void Move(HWND editor, int x, int y, UINT message = WM_MOUSEMOVE) {
        ::SendMessageA(editor, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    }
    // A drag in the editor's lower (dash) or upper (gap) half from unit `from` to unit `to`.
    static void Drag(HWND editor, int from, int to, bool gap) {
        RECT client;
        ::GetClientRect(editor, &client);
        const int y = gap ? 2 : client.bottom - 2;
        // Move passes pixels on as they are, so the units are multiplied by 3 here. The pointer
        // arrives before the button goes down, the order a real mouse gives.
        Move(editor, 3 * from, y);
        Move(editor, 3 * from, y, WM_LBUTTONDOWN);
        Move(editor, 3 * to, y);
        Move(editor, 3 * to, y, WM_LBUTTONUP);
    }

    // Declared before the document, so the application object is built first and destroyed last.
    TestWinApp app;
    CTestKestraneDoc doc;
};

TEST_F(EditLineStyleDlgTest, DraggingEditsTheRecordAndOkWritesItBack) {
    const std::vector<uint8_t> record = MakeDashRecord({2, 4, 2});
    uint8_t target[16];
    std::memcpy(target, record.data(), 16);
    ScriptedDialog<CEditLineStyleDlg> dlg(target);
    // Each flag starts as the opposite of what is expected, so a script that never ran could not
    // pass.
    bool revertAtFirst = true, revertAfter = false, drawShown = true;
    std::string title;
    const INT_PTR result = dlg.Run([&](auto& d) {
        title = d.Title();
        revertAtFirst = d.Enabled(IDC_DASH_REVERT);
        Drag(d.Item(IDC_DASH_EDITOR), 6, 9, false);
        revertAfter = d.Enabled(IDC_DASH_REVERT);
        drawShown = d.Shown(IDC_DASH_DRAW);
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(title, "Edit Dashed Line Style");
    EXPECT_FALSE(revertAtFirst);
    EXPECT_TRUE(revertAfter);
    EXPECT_FALSE(drawShown);
    EXPECT_EQ(DashMeaning(target), (DashBytes{3, 4, 2, 3}));
}

TEST_F(EditLineStyleDlgTest, UpperHalfDragsAddGapsAndTheHintsFollowThePointer) {
    uint8_t target[16];
    std::memcpy(target, MakeDashRecord({2, 4, 2}).data(), 16);
    ScriptedDialog<CEditLineStyleDlg> dlg(target);
    bool white = false, black = true, whiteBelow = true, blackBelow = false;
    dlg.Run([&](auto& d) {
        const HWND editor = d.Item(IDC_DASH_EDITOR);
        RECT client;
        ::GetClientRect(editor, &client);
        // No press has been sent, so these moves only hover; the hint follows the half the pointer
        // is in: gap above, dash below.
        Move(editor, 3, 2);
        white = d.Shown(IDC_DASH_WHITE);
        black = d.Shown(IDC_DASH_BLACK);
        Move(editor, 3, client.bottom - 2);
        whiteBelow = d.Shown(IDC_DASH_WHITE);
        blackBelow = d.Shown(IDC_DASH_BLACK);
        // A gap drawn at the end of a pattern that already ends in a gap lengthens it, 2 + 3 = 5,
        // and adds no segment.
        Drag(editor, 6, 9, true);
        d.Click(IDOK);
    });
    EXPECT_TRUE(white);
    EXPECT_FALSE(black);
    EXPECT_FALSE(whiteBelow);
    EXPECT_TRUE(blackBelow);
    EXPECT_EQ(DashMeaning(target), (DashBytes{2, 4, 5}));
}

TEST_F(EditLineStyleDlgTest, RevertStaysOffWhileTheRecordIsUnchangedAndPutsItBack) {
    uint8_t target[16];
    std::memcpy(target, MakeDashRecord({2, 4, 2}).data(), 16);
    ScriptedDialog<CEditLineStyleDlg> dlg(target);
    bool afterRoundTrip = true, afterCut = false, afterRevert = true;
    dlg.Run([&](auto& d) {
        const HWND editor = d.Item(IDC_DASH_EDITOR);
        RECT client;
        ::GetClientRect(editor, &client);
        const int y = client.bottom - 2;
        // Pixel 15 is unit 5, inside the gap, and pixel 24 is unit 8. Coming back to 15 before the
        // release has to leave the record equal to the caller's, which the state of Revert
        // reports.
        Move(editor, 15, y);
        Move(editor, 15, y, WM_LBUTTONDOWN);
        Move(editor, 24, y);
        Move(editor, 15, y);  // back to the press
        Move(editor, 15, y, WM_LBUTTONUP);
        afterRoundTrip = d.Enabled(IDC_DASH_REVERT);
        // Cutting units 2 to 5 keeps 2 points of the dash and the last point of the gap.
        Drag(editor, 5, 2, false);
        afterCut = d.Enabled(IDC_DASH_REVERT);
        EXPECT_EQ(DashMeaning(d.m_working), (DashBytes{2, 2, 1}));
        d.Click(IDC_DASH_REVERT);
        afterRevert = d.Enabled(IDC_DASH_REVERT);
        EXPECT_EQ(DashMeaning(d.m_working), (DashBytes{2, 4, 2}));
        // The editor keeps its own total, 4 + 2, which Revert has to bring up to date together
        // with the record.
        EXPECT_EQ(d.m_editor.GetTotal(), 6);
    });
    EXPECT_FALSE(afterRoundTrip);
    EXPECT_TRUE(afterCut);
    EXPECT_FALSE(afterRevert);
}

TEST_F(EditLineStyleDlgTest, ReleasingCutsSixteenSegmentsToFourteen) {
    uint8_t target[16];
    std::memcpy(target, MakeDashRecord({14, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}).data(), 16);
    ScriptedDialog<CEditLineStyleDlg> dlg(target);
    const INT_PTR result = dlg.Run([&](auto& d) {
        const HWND editor = d.Item(IDC_DASH_EDITOR);
        RECT client;
        ::GetClientRect(editor, &client);
        const int y = client.bottom - 2;
        // Pixel 9 is unit 3, in the middle of the first gap, which covers units 2 to 4. The
        // 2-point dash drawn from there to unit 5 leaves a 1-point gap on each side, so 14
        // segments become 16.
        Move(editor, 9, y);
        Move(editor, 9, y, WM_LBUTTONDOWN);
        Move(editor, 15, y);
        EXPECT_EQ(d.m_working[0], 16);  // while the button is down
        Move(editor, 15, y, WM_LBUTTONUP);
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(target[0], 14);
    // The count and 14 lengths fill 15 bytes, which leaves just the sixteenth for the end mark;
    // with more lengths the record could not be closed.
    EXPECT_EQ(target[15], 255);
    EXPECT_EQ(DashMeaning(target), (DashBytes{14, 2, 1, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
}

// The bits of a bitmap, for comparing two pictures.
std::vector<uint8_t> RulerBits(HBITMAP bitmap) {
    BITMAP info{};
    // A null or unreadable bitmap gives an empty list, so two failures would compare equal; the
    // test therefore checks for an empty result separately.
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof(info), &info) == 0) return {};
    std::vector<uint8_t> bits(static_cast<size_t>(info.bmWidthBytes) * info.bmHeight);
    ::GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
    return bits;
}

TEST_F(EditLineStyleDlgTest, CentimetresShowTheCentimetreRuler) {
    uint8_t target[16];
    std::memcpy(target, MakeDashRecord({2, 4, 2}).data(), 16);
    const HBITMAP inch = ::CreateMappedBitmap(AfxGetResourceHandle(), IDB_DASH_RULER_INCH, 0, nullptr, 0);
    const HBITMAP cm = ::CreateMappedBitmap(AfxGetResourceHandle(), IDB_DASH_RULER_CM, 0, nullptr, 0);
    ASSERT_NE(inch, nullptr);
    ASSERT_NE(cm, nullptr);
    ScriptedDialog<CEditLineStyleDlg> dlg(target);
    std::vector<uint8_t> first, second, third;
    dlg.Run([&](auto& d) {
        auto shown = [&] {
            return RulerBits(reinterpret_cast<HBITMAP>(::SendMessageA(d.Item(IDC_DASH_RULER), STM_GETIMAGE, IMAGE_BITMAP, 0)));
        };
        first = shown();
        d.Check(IDC_DASH_INCH, false);
        d.Check(IDC_DASH_CM);
        second = shown();
        EXPECT_EQ(d.m_units, 1);
        d.Check(IDC_DASH_CM, false);
        d.Check(IDC_DASH_INCH);
        third = shown();
    });
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, RulerBits(inch));
    EXPECT_EQ(second, RulerBits(cm));
    // If the two rulers were identical, the checks above would pass even when nothing was
    // switched.
    EXPECT_NE(first, second);
    EXPECT_EQ(third, first);
    ::DeleteObject(inch);
    ::DeleteObject(cm);
}

TEST_F(EditLineStyleDlgTest, TheDocumentsCommandEditsTheDashAndCancelChangesNothing) {
    CAttributeEditorDialogs editors;
    CAttributeEditors::Install(&editors);
    EditDashTable(doc, [](DashRows& t) { std::memcpy(t[3], MakeDashRecord({2, 4, 2}).data(), 16); });
    // Cancel: the record, the hints and the modified mark stay as they were.
    {
        const DWORD gdi = ProcessGdiObjectCount();
        // The drag changes the working record before Cancel arrives, so an early write to the
        // document would be noticed. IDCANCEL is posted rather than sent, so the dialog handles it
        // after this callback has returned.
        DialogAnswerer cancel([](HWND dlg) {
            const HWND editor = ::GetDlgItem(dlg, IDC_DASH_EDITOR);
            Drag(editor, 6, 9, false);
            ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
        });
        doc.hints.clear();
        doc.OnCmdMsg(ID_EDIT_LINE_STYLE_FIRST + 3, CN_COMMAND, nullptr, nullptr);
        EXPECT_EQ(cancel.m_shown, 1);
        EXPECT_EQ(DashMeaning(doc.GetDashTable() + 3 * kDashPatternSize), (DashBytes{2, 4, 2}));
        EXPECT_TRUE(doc.hints.empty());
        EXPECT_EQ(doc.modified, 0);
        EXPECT_EQ(ProcessGdiObjectCount(), gdi);
    }
    DialogAnswerer ok([](HWND dlg) {
        Drag(::GetDlgItem(dlg, IDC_DASH_EDITOR), 6, 9, false);
        ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    doc.OnCmdMsg(ID_EDIT_LINE_STYLE_FIRST + 3, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(DashMeaning(doc.GetDashTable() + 3 * kDashPatternSize), (DashBytes{3, 4, 2, 3}));
    EXPECT_EQ(doc.TakeHints(), std::vector<LPARAM>{kHintAttributes});
    EXPECT_EQ(doc.modified, 1);
}

TEST_F(EditLineStyleDlgTest, DamagedRecordsOpenAsTheirReadableLengths) {
    struct Case {
        const char* name;
        std::vector<uint8_t> record;
        DashBytes opens;
    };
    // Byte 0 becomes the count and the other fifteen bytes stay 254, so no 255 appears anywhere in
    // the record.
    std::vector<uint8_t> noEnd(16, 254);
    noEnd[0] = 15;
    // The count is worked out again from the lengths before the end mark: 40 and 5 both open as 2
    // for the lengths 4 and 2. The two records without usable lengths or end mark open as a solid
    // line, count 0.
    const Case cases[] = {
        {"a count and zero lengths", {0x2A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0}},
        {"fifteen lengths of 254 and no end mark", noEnd, {0}},
        {"a count above fourteen", MakeDashRecord({40, 4, 2}), {2, 4, 2}},
        {"a count that disagrees", MakeDashRecord({5, 4, 2}), {2, 4, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t target[16];
        std::memcpy(target, c.record.data(), 16);
        const DWORD gdi = ProcessGdiObjectCount();
        ScriptedDialog<CEditLineStyleDlg> dlg(target);
        DashBytes opened;
        const INT_PTR result = dlg.Run([&](auto& d) {
            opened = DashMeaning(d.m_working);
            const HWND editor = d.Item(IDC_DASH_EDITOR);
            ::UpdateWindow(d.m_hWnd);
            Drag(editor, 4, 30, false);
            Drag(editor, 2, 1, true);
            ::RedrawWindow(d.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            EXPECT_LE(d.m_working[0], 14);
        });
        // The script presses neither button, which ends the dialog as a cancel; the damaged bytes
        // must still be in the target, since opening tidies only the working copy.
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(std::memcmp(target, c.record.data(), 16), 0);
        EXPECT_EQ(ProcessGdiObjectCount(), gdi);
    }
}

}  // namespace
