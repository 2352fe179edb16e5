// Edit Gradient: the two modes, the stops editor (moving, recolouring, deleting and adding stops),
// the kind, rotation and centre, the preview in the drawing's views, and refused rotations.
#include "ui/GradientDlg.h"

#include "document/AttributeEditors.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/GdiplusSession.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/gtest_wine.h"
#include "platform/time/Clock.h"
#include "resources/about.h"
#include "resources/resource.h"
#include "ui/AttributeEditorDialogs.h"
#include "ui/testing/DialogAnswerer.h"
#include "ui/testing/ScriptedDialog.h"

#include <colordlg.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// COLORREF order: red is the low byte, blue the third.
constexpr uint32_t kGradRed = 0x0000FF;
constexpr uint32_t kGradBlue = 0xFF0000;

// Positions and colours are parallel arrays, so each stop adds one entry to both. The other
// fields, such as the angle, keep their defaults.
CGradientPack GradTwoStops(uint32_t first = kGradRed, uint32_t last = kGradBlue) {
    CGradientPack g;
    g.m_positions.Add(0.0);
    g.m_colors.Add(first);
    g.m_positions.Add(1.0);
    g.m_colors.Add(last);
    return g;
}

// The colour dialog: answered at once with green; the colour it opened with and its owner are
// recorded. Other dialogs are left alone (the gradient dialog is activated again when the colour
// dialog closes).
std::vector<COLORREF> g_gradAsked;
// The owner of the last colour dialog, compared with the gradient dialog's own window to show that
// it, and not the main window, owns the colour dialog.
HWND g_gradAskedParent = nullptr;
void AnswerGreen(HWND dlg) {
    // A dialog without this control is not the colour dialog and gets no answer.
    if (::GetDlgItem(dlg, IDC_COLOR_ORIGINAL) == nullptr) return;
    // Reads one channel's edit field as an unsigned number; the three together give the colour the
    // dialog was opened with.
    const auto channel = [dlg](int id) { return static_cast<BYTE>(::GetDlgItemInt(dlg, id, nullptr, FALSE)); };
    g_gradAsked.push_back(RGB(channel(COLOR_RED), channel(COLOR_GREEN), channel(COLOR_BLUE)));
    g_gradAskedParent = ::GetWindow(dlg, GW_OWNER);
    ::SetDlgItemInt(dlg, COLOR_RED, 0, FALSE);
    ::SetDlgItemInt(dlg, COLOR_GREEN, 255, FALSE);
    ::SetDlgItemInt(dlg, COLOR_BLUE, 0, FALSE);
    ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
}

using GradDialog = ScriptedDialog<CGradientDlg>;

// Mouse messages to the stops editor or the preview, in their client pixels.
void GradMouse(CWnd& wnd, UINT message, int x, int y) {
    // The button flag is left out on release, because by then the left button is no longer down.
    wnd.SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
}
void GradMouse(CWnd& wnd, UINT message, CPoint p) { GradMouse(wnd, message, p.x, p.y); }

CRect GradClient(CWnd& wnd) {
    CRect r;
    wnd.GetClientRect(&r);
    return r;
}

// The strip's ends and the marker size as the stops editor sees them.
struct StopsStrip {
    // In the client pixels of the stops editor. The marker size equals the strip's left margin,
    // the same rule that CGradientEditWnd::UpdateGeometry follows.
    int left, right, marker, bottom;
};
// Works the strip out from the preview window's place rather than asking the editor, so the
// expected positions are found independently. It must be called again after the preview is moved
// or resized.
StopsStrip StopsStripOf(GradDialog& d) {
    CRect preview;
    d.m_preview.GetWindowRect(&preview);
    d.m_stops.ScreenToClient(&preview);
    return {preview.left, preview.right, preview.left, GradClient(d.m_stops).bottom};
}

// Compares the red, green and blue bytes one by one. A difference in the whole number would mean
// little, since one step of blue alone is 0x10000.
bool ColorNear(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) return false;
    }
    return true;
}

// Holds what the tests share: a document that records hints, an application that records messages,
// an answerer for the colour dialog and a clock that moves only when told. The clock makes the
// length of a press exact, so the limit between a click and a hold can be tested to the
// millisecond.
class GradientDlgTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_gdiplus.Startup(); }
    void SetUp() override {
        doc.MakeNewDrawing();
        // Hints sent while the drawing is made are dropped, so a test sees only those it causes.
        doc.hints.clear();
        g_gradAsked.clear();
    }
    void TearDown() override {
        // One test installs a local object as the editors; its pointer must not outlive that test.
        CAttributeEditors::Install(nullptr);
        DrainThreadMessages();
    }

    // A press on stop i's marker, a move to `to` and the release there, `held` milliseconds later.
    void DragStop(GradDialog& d, int i, CPoint to, DWORD held) {
        // Read before the press, since the move that follows can shift the marker.
        const CPoint from = d.m_stops.MarkerRect(i).CenterPoint();
        GradMouse(d.m_stops, WM_LBUTTONDOWN, from);
        GradMouse(d.m_stops, WM_MOUSEMOVE, to);
        // The clock advances between press and release, and that time alone decides whether the
        // release counts as a click (under 500) or a hold.
        clock.Advance(held);
        GradMouse(d.m_stops, WM_LBUTTONUP, to);
    }

    static GdiplusSession s_gdiplus;
    CClockOverride clock{1000};
    TestWinApp app;
    CTestKestraneDoc doc;
    DialogAnswerer colors{AnswerGreen};
};
GdiplusSession GradientDlgTest::s_gdiplus;

// Checks that "Apply to selected" stands exactly on the place-holder, that the preview box is
// hidden, and that applying writes the working copy to the target before the dialog ends.
TEST_F(GradientDlgTest, NewModeIsTitledNewGradientAndApplyEndsWithTheApplyResult) {
    CGradientPack target = GradTwoStops();
    GradDialog dlg(&doc, &target, CGradientDlg::kNewGradient);
    std::string title, kinds[2];
    bool apply = false, preview = true;
    CRect applyPlace, holderPlace;
    const INT_PTR result = dlg.Run([&](auto& d) {
        title = d.Title();
        apply = d.Shown(IDC_GRAD_APPLY);
        preview = d.Shown(IDC_GRAD_PREVIEW_CHECK);
        d.m_apply.GetWindowRect(&applyPlace);
        d.m_modePlace.GetWindowRect(&holderPlace);
        for (int i = 0; i < 2; ++i) {
            CString text;
            d.m_type.GetLBText(i, text);
            kinds[i] = text.GetString();
        }
        // Set behind the rotation field's back. The field still shows its loaded text, so the
        // exchange on Apply keeps 45 instead of reading the old number again.
        d.Current().m_angle = 45;
        d.Click(IDC_GRAD_APPLY);
    });
    EXPECT_EQ(result, CAttributeEditors::kApplyResult);
    // Pins the number itself, so a change of the constant is noticed as well as a change of the
    // returned value.
    EXPECT_EQ(result, 41216);
    EXPECT_EQ(title, "New Gradient");
    EXPECT_TRUE(apply);
    EXPECT_FALSE(preview);
    EXPECT_EQ(applyPlace.TopLeft(), holderPlace.TopLeft());
    EXPECT_EQ(kinds[0], "Linear");
    EXPECT_EQ(kinds[1], "Radial");
    EXPECT_EQ(target.m_angle, 45);
}

// Goes the whole way from the menu command through the real dialogs to the document: one more
// gradient in the table, one more packed item, and a last hint that asks for the newest fill to be
// applied.
TEST_F(GradientDlgTest, NewGradientFromTheDocumentAppliesToTheSelection) {
    CAttributeEditorDialogs dialogs;
    CAttributeEditors::Install(&dialogs);
    // The table's size before the command is also the index the new gradient gets.
    const int count = doc.GetFillTables().GetGradientCount();
    const INT_PTR items = doc.GetPackedItemCount();
    CGradientPack shown;
    std::string title;
    DialogAnswerer answer([&](HWND dlg) {
        char text[64] = {};
        ::GetWindowTextA(dlg, text, sizeof(text));
        title = text;
        ::PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_GRAD_APPLY, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dlg, IDC_GRAD_APPLY)));
    });
    doc.OnCmdMsg(ID_NEW_GRADIENT, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(answer.m_shown, 1);
    EXPECT_EQ(title, "New Gradient");
    // Must hold before the table is indexed with count below.
    ASSERT_EQ(doc.GetFillTables().GetGradientCount(), count + 1);
    EXPECT_EQ(doc.GetPackedItemCount(), items + 1);
    EXPECT_TRUE(doc.GetGradientTable()[count] == GradTwoStops(0xFFFFFF, 0));  // white to black
    const std::vector<LPARAM> hints = doc.TakeHints();
    // back() on an empty vector is undefined, so the test stops here if no hint was sent.
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back(), kHintApplyNewestFill);
}

TEST_F(GradientDlgTest, EditModeOffersThePreviewInsteadOfApply) {
    CGradientPack target = GradTwoStops();
    GradDialog dlg(&doc, &target, CGradientDlg::kEditGradient);
    std::string title;
    // Each flag starts as the opposite of what is expected, so the checks fail if the callback
    // never runs.
    bool apply = true, preview = false, rotation = false, note = true;
    dlg.Run([&](auto& d) {
        title = d.Title();
        apply = d.Shown(IDC_GRAD_APPLY);
        preview = d.Shown(IDC_GRAD_PREVIEW_CHECK);
        rotation = d.Shown(IDC_GRAD_ROTATION);
        note = d.Shown(IDC_GRAD_CENTRE_NOTE);
    });
    EXPECT_EQ(title, "Edit Gradient");
    EXPECT_FALSE(apply);
    EXPECT_TRUE(preview);
    EXPECT_TRUE(rotation);
    EXPECT_FALSE(note);
}

// With two stops a pull off the band cannot delete, so it has to act as an ordinary drag along x.
TEST_F(GradientDlgTest, WithTwoStopsAMarkerDraggedOffTheBandMoves) {
    CGradientPack target = GradTwoStops();
    GradDialog dlg(&doc, &target, CGradientDlg::kEditGradient);
    const INT_PTR result = dlg.Run([&](auto& d) {
        const StopsStrip s = StopsStripOf(d);
        const int x = s.left + (s.right - s.left) / 4;
        // 40 pixels below the editor is off the band, and 800 ms makes the release a hold, so no
        // colour dialog opens.
        DragStop(d, 0, CPoint(x, s.bottom + 40), 800);
        ASSERT_EQ(d.Current().GetStopCount(), 2);
        // With a strip from 10 to 210, x is 60 and the position (60 - 10) / 200 = 0.25.
        EXPECT_DOUBLE_EQ(d.Current().m_positions[0], static_cast<double>(x - s.left) / (s.right - s.left));
        EXPECT_TRUE(g_gradAsked.empty());
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The quarter point is cut to a whole pixel and can fall slightly under 0.25, hence the looser
    // bound.
    EXPECT_GT(target.m_positions[0], 0.2);
}

// The neighbour limit keeps two markers from overlapping, while the first and last stops can still
// reach exactly 0 and 1.
TEST_F(GradientDlgTest, AStopStaysOneMarkerFromItsNeighbourAndTheEndsReachTheStripEnds) {
    CGradientPack target = GradTwoStops();
    target.m_positions.InsertAt(1, 0.5);
    target.m_colors.InsertAt(1, 0x00FF00u);
    GradDialog dlg(&doc, &target, CGradientDlg::kEditGradient);
    dlg.Run([&](auto& d) {
        const StopsStrip s = StopsStripOf(d);
        // Half a marker above the lower edge is inside the band. With three stops a move off it
        // would delete the stop instead of dragging it.
        const int y = s.bottom - s.marker / 2;
        const int middle = d.m_stops.MarkerRect(1).CenterPoint().x;
        // The furthest centre that stop 0 may take: with markers 10 wide and the middle one from
        // 105 to 115, this is 100, where stop 0's marker ends at 105.
        const int limit = d.m_stops.MarkerRect(1).left - s.marker / 2;
        DragStop(d, 0, CPoint(s.right, y), 800);  // towards the middle stop, and past it
        EXPECT_DOUBLE_EQ(d.Current().m_positions[0], static_cast<double>(limit - s.left) / (s.right - s.left));
        // One pixel is allowed for, because positions are rounded down when turned back into
        // pixels.
        EXPECT_GE(middle - d.m_stops.MarkerRect(0).CenterPoint().x, s.marker - 1);
        // A negative x arrives as such through the signed halves of the message parameter, and is
        // then held at the strip's left end.
        DragStop(d, 0, CPoint(-100, y), 800);
        EXPECT_EQ(d.Current().m_positions[0], 0.0);
        DragStop(d, 2, CPoint(s.right + 100, y), 800);
        EXPECT_EQ(d.Current().m_positions[2], 1.0);
        EXPECT_EQ(d.Current().GetStopCount(), 3);
    });
}

// Tests both sides of the limit: 499 ms opens the colour dialog, 500 ms does not. The second press
// also shows that a hold without movement leaves the stop at exactly 1.
TEST_F(GradientDlgTest, AQuickClickRecoloursAStopAndALongerHoldDoesNot) {
    CGradientPack target = GradTwoStops();
    GradDialog dlg(&doc, &target, CGradientDlg::kEditGradient);
    const INT_PTR result = dlg.Run([&](auto& d) {
        const CPoint marker = d.m_stops.MarkerRect(1).CenterPoint();
        // The colour dialog runs inside the release message, so by the time this returns the
        // answer has been given and the stop recoloured.
        DragStop(d, 1, marker, 499);
        ASSERT_EQ(g_gradAsked.size(), 1u);
        EXPECT_EQ(g_gradAsked[0], kGradBlue);
        EXPECT_EQ(g_gradAskedParent, d.m_hWnd);
        EXPECT_EQ(d.Current().m_colors[1], 0x00FF00u);
        // The press has to be over before the colour dialog opens, or later mouse moves would drag
        // the stop.
        EXPECT_EQ(d.m_stops.GetPressedStop(), -1);
        DragStop(d, 1, marker, 500);
        EXPECT_EQ(g_gradAsked.size(), 1u);
        EXPECT_EQ(d.Current().m_positions[1], 1.0);
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(target.m_colors[1], 0x00FF00u);
    EXPECT_EQ(target.m_colors[0], kGradRed);
}

// The deletion happens on the move itself, with no release needed, and must also end the press and
// give the mouse capture back.
TEST_F(GradientDlgTest, WithThreeStopsAStopPulledOffTheBandIsDeleted) {
    CGradientPack target = GradTwoStops();
    target.m_positions.InsertAt(1, 0.5);
    target.m_colors.InsertAt(1, 0x00FF00u);
    GradDialog dlg(&doc, &target, CGradientDlg::kEditGradient);
    dlg.Run([&](auto& d) {
        const CPoint marker = d.m_stops.MarkerRect(1).CenterPoint();
        GradMouse(d.m_stops, WM_LBUTTONDOWN, marker);
        // Five pixels below the editor's lower edge is already off the band.
        GradMouse(d.m_stops, WM_MOUSEMOVE, marker.x, StopsStripOf(d).bottom + 5);
        EXPECT_EQ(d.m_stops.GetPressedStop(), -1);
        EXPECT_EQ(::GetCapture(), nullptr);
        ASSERT_EQ(d.Current().GetStopCount(), 2);
        // The last stop has moved down from index 2 to 1, so blue here shows that the colour array
        // lost the same entry as the positions.
        EXPECT_EQ(d.Current().m_colors[1], kGradBlue);
        // Down to two stops, nothing more is deleted.
        GradMouse(d.m_stops, WM_LBUTTONDOWN, d.m_stops.MarkerRect(1).CenterPoint());
        GradMouse(d.m_stops, WM_MOUSEMOVE, marker.x, StopsStripOf(d).bottom + 5);
        // Long enough to be a hold; a shorter press would open the colour dialog.
        clock.Advance(600);
        GradMouse(d.m_stops, WM_LBUTTONUP, marker.x, StopsStripOf(d).bottom + 5);
        EXPECT_EQ(d.Current().GetStopCount(), 2);
    });
}

// A press between the markers adds a stop whose colour is read from the painted strip, so the
// gradient looks much the same afterwards.
TEST_F(GradientDlgTest, ANewStopTakesTheColourTheStripShowsThere) {
    CGradientPack target = GradTwoStops();
    GradDialog dlg(&doc, &target, CGradientDlg::kEditGradient);
    dlg.Run([&](auto& d) {
        const StopsStrip s = StopsStripOf(d);
        const int x = (s.left + s.right) / 2;
        // Two pixels above the lower edge lies in the marker band, where a press may add a stop;
        // the middle is far from both end markers.
        GradMouse(d.m_stops, WM_LBUTTONDOWN, x, s.bottom - 2);
        GradMouse(d.m_stops, WM_LBUTTONUP, x, s.bottom - 2);
        ASSERT_EQ(d.Current().GetStopCount(), 3);
        const double at = d.Current().m_positions[1];
        // The exact place depends on whole pixels, so the blend below is worked out from the
        // position that was really stored.
        EXPECT_NEAR(at, 0.5, 0.05);
        // Red to blue: the strip there is the blend of the two at that place.
        const uint32_t blend = static_cast<uint32_t>(0xFF * (1 - at) + 0.5) | (static_cast<uint32_t>(0xFF * at + 0.5) << 16);
        // Halfway the blend is 0x800080: 0xFF * 0.5 + 0.5 gives 128 for both red and blue. The
        // tolerance of 10 per channel leaves room for how the strip is drawn.
        EXPECT_TRUE(ColorNear(d.Current().m_colors[1], blend, 10)) << std::hex << d.Current().m_colors[1];
        EXPECT_TRUE(g_gradAsked.empty());
    });
}

// A new marker must fit whole between its neighbours; if it cannot, the press does nothing rather
// than pushing them apart.
TEST_F(GradientDlgTest, AGapNarrowerThanAMarkerTakesNoStop) {
    CGradientPack target = GradTwoStops();
    GradDialog dlg(&doc, &target, CGradientDlg::kEditGradient);
    dlg.Run([&](auto& d) {
        const StopsStrip s = StopsStripOf(d);
        // A second stop a marker and a half from the first leaves half a marker between them.
        d.Current().m_positions.InsertAt(1, 1.5 * s.marker / (s.right - s.left));
        d.Current().m_colors.InsertAt(1, 0x00FF00u);
        // Measured from the real markers, and the two asserts then make sure that the gap is
        // narrower than a marker but still wide enough to press in.
        const int gapLeft = d.m_stops.MarkerRect(0).right;
        const int gapRight = d.m_stops.MarkerRect(1).left;
        ASSERT_LT(gapRight - gapLeft, s.marker);
        ASSERT_GT(gapRight - gapLeft, 0);
        GradMouse(d.m_stops, WM_LBUTTONDOWN, (gapLeft + gapRight) / 2, s.bottom - 2);
        GradMouse(d.m_stops, WM_LBUTTONUP, (gapLeft + gapRight) / 2, s.bottom - 2);
        // The count is three because the test put the middle stop in itself; a fourth would be the
        // refused one.
        EXPECT_EQ(d.Current().GetStopCount(), 3);
        // Above the band nothing is added either.
        GradMouse(d.m_stops, WM_LBUTTONDOWN, (s.left + s.right) / 2, 2);
        EXPECT_EQ(d.Current().GetStopCount(), 3);
    });
}

// Positions are found by dividing by the strip's width, so width 0 must never reach the division,
// and width 3 leaves no room for a marker.
TEST_F(GradientDlgTest, AStripNarrowerThanAMarkerTakesAndMovesNoStop) {
    CGradientPack target = GradTwoStops();
    GradDialog dlg(&doc, &target, CGradientDlg::kEditGradient);
    dlg.Run([&](auto& d) {
        for (int width : {0, 3}) {
            SCOPED_TRACE(width);
            CRect place;
            d.m_preview.GetWindowRect(&place);
            d.ScreenToClient(&place);
            // Only the width changes. The left margin stays, and with it the marker size, so the
            // strip becomes narrower than a marker.
            d.m_preview.MoveWindow(place.left, place.top, width, place.Height());
            const StopsStrip s = StopsStripOf(d);
            ASSERT_LT(s.right - s.left, s.marker);
            // With so short a strip the markers lie over its left end, so this press takes hold of
            // a stop; the move and the late release must then leave its position alone.
            GradMouse(d.m_stops, WM_LBUTTONDOWN, s.left + 1, s.bottom - 2);
            GradMouse(d.m_stops, WM_MOUSEMOVE, s.left + 40, s.bottom - 2);
            clock.Advance(600);
            GradMouse(d.m_stops, WM_LBUTTONUP, s.left + 40, s.bottom - 2);
            EXPECT_EQ(d.Current().GetStopCount(), 2);
            EXPECT_EQ(d.Current().m_positions[0], 0.0);
            EXPECT_EQ(d.Current().m_positions[1], 1.0);
            GradMouse(d.m_stops, WM_LBUTTONDOWN, s.left + s.marker + 20, s.bottom - 2);  // no marker there
            EXPECT_EQ(d.Current().GetStopCount(), 2);
            ::RedrawWindow(d.m_stops.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
    });
}

TEST_F(GradientDlgTest, RadialShowsTheCentreNoteAndTakesTheCentreFromThePreview) {
    CGradientPack target = GradTwoStops();
    GradDialog dlg(&doc, &target, CGradientDlg::kEditGradient);
    bool rotation = true, note = false;
    dlg.Run([&](auto& d) {
        // A click in a linear preview leaves the centre alone.
        GradMouse(d.m_preview, WM_LBUTTONDOWN, 1, 1);
        GradMouse(d.m_preview, WM_LBUTTONUP, 1, 1);
        // Still the default 0: a linear gradient ignores clicks in the preview.
        EXPECT_EQ(d.Current().m_centerX, 0.0);
        d.m_type.SetCurSel(1);
        // SetCurSel sends no CBN_SELCHANGE, so the test sends the notification a user's choice
        // would cause.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GRAD_TYPE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(d.m_type.m_hWnd));
        rotation = d.Shown(IDC_GRAD_ROTATION) || d.Shown(IDC_GRAD_ROTATION_LABEL);
        note = d.Shown(IDC_GRAD_CENTRE_NOTE);
        const CRect client = GradClient(d.m_preview);
        GradMouse(d.m_preview, WM_LBUTTONDOWN, 0, 0);
        GradMouse(d.m_preview, WM_MOUSEMOVE, client.right / 4, client.bottom / 2);
        // This x is one past the last pixel, which the captured mouse can still report; the
        // release sets the centre once more, so the earlier positions do not count.
        GradMouse(d.m_preview, WM_LBUTTONUP, client.right, client.bottom / 2);
        // The middle is a whole pixel: for a width of 201 it is 100, and the expected value is 101
        // / 201, not 0.5.
        EXPECT_DOUBLE_EQ(d.Current().m_centerX, static_cast<double>(client.right - client.right / 2) / client.right);
        EXPECT_DOUBLE_EQ(d.Current().m_centerY, 0.0);
        d.Click(IDOK);
    });
    EXPECT_FALSE(rotation);
    EXPECT_TRUE(note);
    EXPECT_EQ(target.m_bRadial, 1);
    EXPECT_GT(target.m_centerX, 0.45);
}

// Makes the five kinds of edit in each of four rounds with the preview on, then cancels. Each edit
// must send at least one hint, and the gradient in the drawing must come back exactly as it was.
TEST_F(GradientDlgTest, WithThePreviewOnEveryChangeReachesTheViewsAndCancelPutsItBack) {
    CGradientPack& target = doc.GetGradientTable()[0];
    target = GradTwoStops();
    // This and the centre below have no short decimal form, so they survive only if Cancel
    // restores a copy and not a value read back from text.
    target.m_angle = 0.1 + 0.2;
    target.m_centerY = -1.0 / 3;
    const CGradientPack before = target;
    // Counted before the dialog exists and again at the end, so brushes, bitmaps or device
    // contexts left behind show up.
    const DWORD gdi = ProcessGdiObjectCount();
    GradDialog dlg(&doc, &target, CGradientDlg::kEditGradient);
    std::vector<size_t> hintsAfter;
    const INT_PTR result = dlg.Run([&](auto& d) {
        // Opening the dialog repaints its own windows but sends nothing to the views while the
        // preview is off.
        EXPECT_TRUE(doc.hints.empty());
        d.Check(IDC_GRAD_PREVIEW_CHECK);
        EXPECT_TRUE(d.IsPreviewOn());
        const StopsStrip s = StopsStripOf(d);
        const CRect preview = GradClient(d.m_preview);
        for (int round = 0; round < 4; ++round) {
            doc.hints.clear();
            // The text alternates between rounds, so the field really changes each time.
            d.Type(IDC_GRAD_ROTATION, round % 2 == 0 ? "30" : "-75.5");
            hintsAfter.push_back(doc.hints.size());
            d.m_type.SetCurSel(1);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GRAD_TYPE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(d.m_type.m_hWnd));
            hintsAfter.push_back(doc.hints.size());
            GradMouse(d.m_preview, WM_LBUTTONDOWN, preview.right / 3, preview.bottom / 5);
            GradMouse(d.m_preview, WM_LBUTTONUP, preview.right / 3, preview.bottom / 5);
            hintsAfter.push_back(doc.hints.size());
            // Shifted by 7 pixels a round, so the presses do not all land on the same spot.
            GradMouse(d.m_stops, WM_LBUTTONDOWN, s.left + (s.right - s.left) / 3 + round * 7, s.bottom - 2);
            GradMouse(d.m_stops, WM_LBUTTONUP, s.left + (s.right - s.left) / 3 + round * 7, s.bottom - 2);
            hintsAfter.push_back(doc.hints.size());
            DragStop(d, 1, CPoint(s.left + (s.right - s.left) / 2, s.bottom - 2), 700);
            hintsAfter.push_back(doc.hints.size());
        }
        EXPECT_FALSE(target == before);  // the drawing shows the edited gradient
        for (const auto& h : doc.hints) EXPECT_EQ(h.hint, kHintAttributes);
        doc.hints.clear();
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // Five sizes are recorded per round. The hints are cleared before the first edit, so that one
    // only has to be above 0; each later one has to exceed the size before it.
    for (size_t i = 0; i < hintsAfter.size(); ++i) EXPECT_GT(hintsAfter[i], i % 5 == 0 ? 0u : hintsAfter[i - 1]) << i;
    EXPECT_TRUE(target == before);
    // Cancel tells the views exactly once, after the gradient has been put back.
    EXPECT_EQ(doc.TakeHints(), std::vector<LPARAM>{kHintAttributes});
    EXPECT_EQ(ProcessGdiObjectCount(), gdi);
}

// The rotation typed under the preview has to survive unchecking it, and the one typed afterwards,
// into the working copy, has to reach the target on OK.
TEST_F(GradientDlgTest, OkKeepsTheChangesMadeWhileAndAfterPreviewing) {
    CGradientPack& target = doc.GetGradientTable()[1];
    GradDialog dlg(&doc, &target, CGradientDlg::kEditGradient);
    const INT_PTR result = dlg.Run([&](auto& d) {
        d.Check(IDC_GRAD_PREVIEW_CHECK);
        d.Type(IDC_GRAD_ROTATION, "30");
        d.Check(IDC_GRAD_PREVIEW_CHECK, false);  // the target goes back; the edit stays
        EXPECT_EQ(d.Current().m_angle, 30);
        d.Type(IDC_GRAD_ROTATION, "12.25");
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(target.m_angle, 12.25);
}

// While typing, the working angle follows the number at the start of the text ("1.2.3" counts as
// 1.2), but neither OK nor Apply may then accept it.
TEST_F(GradientDlgTest, RotationsOutsideTheRangeOrNotNumbersAreRefused) {
    struct Case {
        const char* text;
        double whileTyped;
        const char* message;
    };
    const char* const kRange = "Enter a number between -10000 and 10000.";
    const Case cases[] = {{"abc", 0, "Enter a number."},
                          {"10001", 10001, kRange},
                          {"-10000.5", -10000.5, kRange},
                          {"12abc", 12, "Enter a number."},
                          {"1.2.3", 1.2, "Enter a number."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        app.m_messages.clear();
        doc.messages.clear();
        CGradientPack target = GradTwoStops();
        target.m_angle = 15;
        const CGradientPack before = target;
        const DWORD gdi = ProcessGdiObjectCount();
        GradDialog dlg(&doc, &target, CGradientDlg::kNewGradient);
        bool openAfterOk = false, openAfterApply = false;
        // No case expects -1, so a callback that did not run is noticed.
        double typed = -1;
        const INT_PTR result = dlg.Run([&](auto& d) {
            d.Type(IDC_GRAD_ROTATION, c.text);
            typed = d.Current().m_angle;
            d.Click(IDOK);
            // A refusal has to leave the dialog open, so the user can correct the text.
            openAfterOk = d.StillOpen();
            d.Click(IDC_GRAD_APPLY);
            openAfterApply = d.StillOpen();
        });
        // Both ways of accepting were refused, so the dialog is still open after the callback and
        // ends as cancelled.
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(typed, c.whileTyped);
        EXPECT_TRUE(openAfterOk);
        EXPECT_TRUE(openAfterApply);
        // Refusals arrive by two routes: a text that is no angle through the document's prompts, a
        // number out of range through the application's message box. Joining the lists checks both
        // in one go.
        std::vector<std::string> shown = doc.prompts.Texts();
        shown.insert(shown.end(), app.m_messages.begin(), app.m_messages.end());
        // One message for OK and one for Apply.
        EXPECT_EQ(shown, (std::vector<std::string>(2, c.message)));
        // The preview was never on, so the typed angle stayed in the working copy and the target
        // keeps 15.
        EXPECT_TRUE(target == before);
        EXPECT_EQ(ProcessGdiObjectCount(), gdi);
    }
}

TEST_F(GradientDlgTest, AnUntouchedRotationKeepsItsExactValue) {
    CGradientPack target = GradTwoStops();
    target.m_angle = 0.1 + 0.2;  // not exactly 0.3, and more digits than the field shows
    GradDialog dlg(&doc, &target, CGradientDlg::kEditGradient);
    // OK without touching the field still runs the full exchange, which has to recognise the text
    // as the one it loaded.
    const INT_PTR result = dlg.Run([](auto& d) { d.Click(IDOK); });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(target.m_angle, 0.1 + 0.2);
}

}  // namespace
