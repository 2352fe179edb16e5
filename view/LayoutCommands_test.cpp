// The Layout menu and Tool Options: display flags saved with the drawing, the least drawing
// size offered, Position, the parallel-line settings of several shapes, and Scale/Units.
#include "view/KestraneView.h"
#include "document/testing/DocumentValueEdits.h"

#include "resources/dialogs_resource.h"
#include "shapes/VxParallelPolygon.h"
#include "shapes/VxRectangle.h"
#include "view/testing/DrawingViewTest.h"
#include "ui/DrawingSizeDlg.h"
#include "ui/testing/DialogAnswerer.h"
#include "view/testing/TestBoxShape.h"
#include "view/testing/CommandState.h"
#include "view/testing/CommandGroup.h"

#include <string>

namespace {

// One point in 16.16 fixed form; 72 points make the inch typed in the Position tests.
constexpr int32_t kPoint = 0x10000;

class LayoutTest : public DrawingViewTest {
protected:
    // SendMessage returns only after the handler has run, its dialog included, so a test makes its
    // DialogAnswerer before this call and can check results right after it.
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id, 0); }
    // The box starts at the drawing's origin, so right alone decides how many pages across it
    // needs.
    CTestBoxShape* AddBox(int32_t right) {
        auto* box = new CTestBoxShape(LongRect(0, 0, right, 10 * kPoint));
        box->UpdateExtent();
        Layer().AddShape(box);
        return box;
    }
    static std::string Title(HWND dlg) {
        // A title longer than 63 characters is cut; the zeroed buffer reads as an empty title if
        // nothing is copied.
        char title[64] = {};
        ::GetWindowTextA(dlg, title, sizeof title);
        return title;
    }
    // Answers Position Document with the edges typed (nullptr: left as shown), and OK.
    static DialogAnswerer TypedPosition(const char* left, const char* top) {
        // The pointers are captured, not the text, so the strings must outlive the answerer, as
        // literals do. OK is posted rather than sent, so the dialog closes after the answer has
        // returned.
        return DialogAnswerer([left, top](HWND dlg) {
            if (left != nullptr) ::SetDlgItemTextA(dlg, IDC_POS_LEFT, left);
            if (top != nullptr) ::SetDlgItemTextA(dlg, IDC_POS_TOP, top);
            ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
        });
    }
};

TEST_F(LayoutTest, HideGridLinesTwiceRestoresTheGridAndTheFlagIsSaved) {
    Command(ID_LAYOUT_HIDE_GRID);
    EXPECT_EQ(m_doc.GetDisplaySettings().m_hideGridLines, 1);
    EXPECT_EQ(QueryCommand(m_view, ID_LAYOUT_HIDE_GRID).check, 1);
    // Equality with a one-element list also proves that the toggle sent no second hint.
    EXPECT_EQ(m_doc.TakeHints(), (std::vector<LPARAM>{kHintAttributes}));
    EXPECT_GT(m_doc.modified, 0);
    const Bytes hidden = State();
    // A second drawing reads the bytes, so the flag can only have come from what was saved.
    CTestKestraneDoc reread;
    LoadBytes(hidden, [&](CArchive& ar) { reread.Serialize(ar); }, &reread);
    EXPECT_EQ(reread.GetDisplaySettings().m_hideGridLines, 1);
    Command(ID_LAYOUT_HIDE_GRID);
    EXPECT_EQ(m_doc.GetDisplaySettings().m_hideGridLines, 0);
    EXPECT_EQ(QueryCommand(m_view, ID_LAYOUT_HIDE_GRID).check, 0);
}

TEST_F(LayoutTest, DrawingSizeOffersTheLeastPagesThatHoldTheShapes) {
    // A click on the grid's first page asks for one page: the grid holds the least the shapes need.
    SIZE least{0, 0};
    // Captured by reference, as least is, so one answerer cancels the first dialog and confirms
    // the second.
    UINT close = IDCANCEL;
    DialogAnswerer answerer([&](HWND dlg) {
        const HWND grid = ::GetDlgItem(dlg, IDC_DS_GRID);
        ::SendMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
        ::SendMessageA(grid, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
        // Read while the dialog still exists, before the message that closes it is posted.
        least = DialogOf<CDrawingSizeDlg>(dlg)->m_grid.GetPages();
        ::PostMessageA(dlg, WM_COMMAND, close, 0);
    });
    Command(ID_LAYOUT_DRAWING_SIZE);
    EXPECT_EQ(least.cx, 1);
    EXPECT_EQ(least.cy, 1);
    // Two and a half pages wide, multiplied before it is halved to keep the integer exact: a
    // 612-point page gives 1530 points, which takes three pages across.
    AddBox(m_doc.GetPageSetup().m_pageSize.cx * 5 / 2 * kPoint);
    close = IDOK;
    Command(ID_LAYOUT_DRAWING_SIZE);
    EXPECT_EQ(least.cx, 3);
    EXPECT_EQ(least.cy, 1);
    EXPECT_EQ(m_doc.GetPageSetup().m_pageCount.cx, 3);
    // The hints were not taken after the first dialog, so a single one here also shows that
    // cancelling sent none.
    EXPECT_EQ(m_doc.TakeHints(), (std::vector<LPARAM>{kHintDrawingSize}));
}

TEST_F(LayoutTest, PositionWithAZeroOffsetRecordsTheStepAndMovesNothing) {
    // The item depends on the drawing holding a shape, not on a selection: it is enabled below
    // once a box is added, though nothing selects it.
    EXPECT_FALSE(QueryCommand(m_view, ID_LAYOUT_POSITION).enabled);
    // English units make the dialog read the typed numbers as inches.
    EditUnitsSettings(m_doc, [&](UnitsSettings& a) { a.m_english = 1; });
    CTestBoxShape* box = AddBox(10 * kPoint);
    EXPECT_TRUE(QueryCommand(m_view, ID_LAYOUT_POSITION).enabled);
    {
        // The block ends this answerer before the next is made, so one alone answers each dialog.
        DialogAnswerer asShown = TypedPosition(nullptr, nullptr);
        Command(ID_LAYOUT_POSITION);
    }
    ASSERT_EQ(History().GetCount(), 1);
    EXPECT_EQ(History().GetActionId(0), IDS_ACTION_RESELECT + 43);
    EXPECT_EQ(*box->GetExtent(), LongRect(0, 0, 10 * kPoint, 10 * kPoint));
    DialogAnswerer oneInch = TypedPosition("1", nullptr);
    Command(ID_LAYOUT_POSITION);
    // The left edge was at 0, so one inch puts it at 72 points.
    EXPECT_EQ(box->GetExtent()->left, 72 * kPoint);
}

TEST_F(LayoutTest, PositionBeyondTheDocumentIsRefusedAndNothingMoves) {
    auto* box = new CVxRectangle(1);
    const LongRect r(0, 0, 10 * kPoint, 10 * kPoint);
    for (int i = 0; i < 4; ++i) box->SetVertex(i, r.GetCorner(i));
    box->UpdateExtent();
    Layer().AddShape(box);
    EditUnitsSettings(m_doc, [&](UnitsSettings& a) { a.m_english = 1; });
    const LongRect extent = *box->GetExtent();
    // The whole drawing is compared as saved bytes, so a change to anything it saves shows, not
    // just a moved shape.
    const Bytes before = State();
    // Typed in inches: the dialog gives the first and the last as the coordinates' limits.
    struct Case {
        const char* name;
        const char* left;
        const char* top;
    };
    // A signed 16.16 coordinate ends just below 32768 points, about 455 inches. So -420 inches
    // (-30240 points) still fits and has to be refused for leaving the drawing, while -900 inches
    // (-64800 points) does not fit at all. The 28 inches put the top 2016 points down.
    const Case cases[] = {
        {"900 inches left", "-900", nullptr},
        {"far left", "-420", nullptr},
        {"off the bottom", nullptr, "28"},
        {"past the coordinates' range", "99999999", "99999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the count of one below belongs to this refusal.
        m_doc.messages.clear();
        DialogAnswerer typed = TypedPosition(c.left, c.top);
        Command(ID_LAYOUT_POSITION);
        ASSERT_EQ(m_doc.messages.size(), 1u);
        EXPECT_EQ(m_doc.messages[0].id, static_cast<UINT>(IDS_MOVE_OUTSIDE_DRAWING));
        EXPECT_EQ(History().GetCount(), 0);
        EXPECT_EQ(State(), before);
        // Read through the layer rather than through box, so the check is on the shape the drawing
        // holds now.
        EXPECT_EQ(*Layer().GetShapes().GetHead()->GetExtent(), extent);
    }
}

TEST_F(LayoutTest, ToolOptionsShowMixedWidthsAndKeepEachShapesOwn) {
    std::vector<CVxParallelPolygon*> lines;
    // Two equal widths and one that differs: a single odd one is enough to make the field mixed.
    for (int32_t width : {9, 9, 12}) {
        ParallelModel model;
        model.width = width * kPoint;
        auto* line = new CVxParallelPolygon(2, false, model);
        line->SetVertex(0, {0, 0});
        line->SetVertex(1, {50 * kPoint, 0});
        line->UpdateExtent();
        Layer().AddShape(line);
        // True keeps the earlier lines selected, so the dialog works on all three.
        m_view->SelectShape(line, true);
        lines.push_back(line);
    }
    m_view->SendMessage(WM_COMMAND, ID_TOOL_PARALLEL_LINE, 0);
    EXPECT_TRUE(QueryCommand(m_view, ID_PREF_TOOL_OPTIONS).enabled);
    std::string widthShown = "?";
    bool centreShown = false;
    {
        DialogAnswerer answerer([&](HWND dlg) {
            char width[32] = {};
            ::GetDlgItemTextA(dlg, IDC_PL_WIDTH, width, sizeof width);
            widthShown = width;  // mixed: empty
            // All three lines share the centre alignment, so it is shown checked. The answer then
            // picks the third button and leaves the empty width alone.
            centreShown = ::IsDlgButtonChecked(dlg, IDC_PL_ALIGNMENT_FIRST + 1) == BST_CHECKED;
            ::CheckRadioButton(dlg, IDC_PL_ALIGNMENT_FIRST, IDC_PL_ALIGNMENT_FIRST + 2, IDC_PL_ALIGNMENT_FIRST + 2);
            ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
        });
        Command(ID_PREF_TOOL_OPTIONS);
    }
    EXPECT_EQ(widthShown, "");
    EXPECT_TRUE(centreShown);
    // The untouched width leaves 9, 9 and 12 as they were, while the alignment, chosen in the
    // dialog, reaches every line as 2, the button's offset from the first.
    const int32_t widths[] = {9, 9, 12};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]->GetParallelAttr()->width, widths[i] * kPoint);
        EXPECT_EQ(lines[i]->GetParallelAttr()->alignment, 2);
    }
    EXPECT_EQ(History().GetActionId(History().GetCount() - 1), IDS_ACTION_RESELECT + 23);
    // The arrow tool has no options.
    Command(ID_TOOL_ARROW);
    EXPECT_FALSE(QueryCommand(m_view, ID_PREF_TOOL_OPTIONS).enabled);
}

TEST_F(LayoutTest, ToolOptionsWithTheAttributeToolOpensAttributeOptions) {
    Command(ID_TOOL_ATTRIBUTE);
    ASSERT_EQ(m_view->GetCurrentTool(), ID_TOOL_ATTRIBUTE);
    EXPECT_TRUE(QueryCommand(m_view, ID_PREF_TOOL_OPTIONS).enabled);
    std::vector<std::string> shown;
    DialogAnswerer answerer([&](HWND dlg) {
        // Titles are collected in a list, so a second dialog opening after the first would fail
        // the comparison.
        shown.push_back(Title(dlg));
        ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    Command(ID_PREF_TOOL_OPTIONS);
    EXPECT_EQ(shown, (std::vector<std::string>{"Attribute Options"}));
}

TEST_F(LayoutTest, ScaleUnitsConfirmedDropsTheRedoStepsAndCancelledRestoresTheDrawing) {
    AddBox(10 * kPoint);
    // Pushing a step and undoing it leaves one step to redo, which the assertion below confirms
    // before the dialogs run.
    UndoSteps().Push(IDS_ACTION_CREATION);
    UndoSteps().Undo();
    ASSERT_LT(History().GetIndex(), History().GetCount());
    const Bytes before = State();
    UINT close = IDCANCEL;
    DialogAnswerer answerer([&](HWND dlg) {
        if (Title(dlg) != "Document Scale & Units") return;
        // Whatever changed while the dialog was up, a cancel gives the drawing back as it was.
        if (close == IDCANCEL) EditUnitsSettings(m_doc, [](UnitsSettings& a) { a.m_linearPlaces = 3; });
        ::SendDlgItemMessageA(dlg, IDC_SU_PLACES, CB_SETCURSEL, 3, 0);
        ::PostMessageA(dlg, WM_COMMAND, close, 0);
    });
    Command(ID_LAYOUT_SCALE_UNITS);
    EXPECT_EQ(State(), before);
    // Makes sure the 3 expected below comes from the confirmed dialog and not from the edit made
    // while the first one was up.
    ASSERT_NE(m_doc.GetUnitsSettings().m_linearPlaces, 3);
    close = IDOK;
    Command(ID_LAYOUT_SCALE_UNITS);
    EXPECT_EQ(m_doc.GetUnitsSettings().m_linearPlaces, 3);
    // The index at the end of the history means nothing is left to redo.
    EXPECT_EQ(History().GetIndex(), History().GetCount());
}

}  // namespace
