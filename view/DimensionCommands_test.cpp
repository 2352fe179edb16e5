// The dimension palette's commands on the view: end marks of the selected dimensions or of new
// ones, the continuation list both ways, and the format command's choice of dialog, its single
// undo step and the parts it copies to the other dimensions of the first one's type.
#include "view/KestraneView.h"
#include "view/DimensionCommands.h"

#include "annotation/VxCenterDim.h"
#include "annotation/VxLineDim.h"
#include "resources/dim_dialogs_resource.h"
#include "ui/DimFormatDlg.h"
#include "ui/EndmarksWnd.h"
#include "ui/testing/DialogAnswerer.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/TestBoxShape.h"
#include "ui/testing/TestCursorMenus.h"
#include "view/tools/DimSketcher.h"
#include "view/testing/CommandGroup.h"

#include <afxcmn.h>

namespace view_dim_attribute_tests {

// Sends the palette's commands to a view and checks what reaches the selected dimensions, the
// document's attributes, the palette's controls and the undo history. A menu choice is set in
// m_menus.chosenIndex before the command is sent. A modal dialog is met by a DialogAnswerer, which
// also has to exist beforehand, since the command does not return until the dialog has closed.
// Coordinates are small whole numbers times kUnit.
constexpr int32_t kUnit = 0x10000;

class DimPaletteCommandsTest : public DrawingViewTest {
protected:
    // Both ends start with mark 6, so a 6 found later means that end was left alone. For y = 10
    // the vertices are (10, 10), (50, 10) and (90, 20) in units; the last is set off by 10.
    CVxLineDim* AddLinear(int32_t y) {
        DimStandard standard;
        standard.Init(0);
        DimFormat format;
        format.InitForType(0, 0);
        auto* dim = new CVxLineDim(standard, format, 6, 6, CVxLineDim::kAligned, 0);
        for (int i = 0; i < 3; ++i) dim->SetVertex(i, {(10 + 40 * i) * kUnit, (y + 10 * (i == 2)) * kUnit});
        dim->UpdateLayout(m_view->GetMapper());
        Layer().AddShape(dim);
        return dim;
    }
    // Made with format type 1 where AddLinear uses 0, and of the class that the format command
    // leaves out.
    CVxCenterDim* AddCentre() {
        DimStandard standard;
        standard.Init(0);
        DimFormat format;
        format.InitForType(1, 0);
        auto* dim = new CVxCenterDim(standard, format, {100 * kUnit, 100 * kUnit}, 20 * kUnit, 20 * kUnit);
        Layer().AddShape(dim);
        return dim;
    }
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id, 0); }

    CTestCursorMenus m_menus;
};

TEST_F(DimPaletteCommandsTest, EndMarkItemsGoToTheSelectedUnlockedDimensions) {
    CVxLineDim* free = AddLinear(10);
    CVxLineDim* locked = AddLinear(60);
    locked->SetLocked(TRUE);
    m_view->SelectShape(free, true);
    m_view->SelectShape(locked, true);
    // Cleared after the setup, so that a count above zero comes from the command.
    m_doc.modified = 0;
    m_menus.chosenIndex = 4;  // mark 1 on both ends
    Command(ID_DIM_ENDMARKS);
    EXPECT_EQ(free->GetStartMark(), 1);
    EXPECT_EQ(free->GetEndMark(), 1);
    // The locked dimension was selected too and still has the mark it was made with.
    EXPECT_EQ(locked->GetStartMark(), 6);
    EXPECT_EQ(m_doc.GetAttributes().m_dimEndMarks[0], 6);  // new dimensions keep theirs
    EXPECT_GT(m_doc.modified, 0);

    m_menus.chosenIndex = 6;  // mark 2 on the first end only
    Command(ID_DIM_ENDMARKS);
    EXPECT_EQ(free->GetStartMark(), 2);
    // The 1 is left from the first command: item 6 has part 0, which hands the second end its own
    // mark again.
    EXPECT_EQ(free->GetEndMark(), 1);
}

TEST_F(DimPaletteCommandsTest, WithoutADimensionTheEndMarksAreThoseOfNewDimensionsAndTheWindowShowsThem) {
    // A selected shape that is no dimension leaves nothing to change, which sends the command on
    // to the document's attributes.
    auto* box = new CTestBoxShape(LongRect(0, 0, 10 * kUnit, 10 * kUnit));
    Layer().AddShape(box);
    m_view->SelectShape(box, false);
    m_menus.chosenIndex = 5;  // mark 1 on the second end
    Command(ID_DIM_ENDMARKS);
    EXPECT_EQ(m_doc.GetAttributes().m_dimEndMarks[0], 6);
    EXPECT_EQ(m_doc.GetAttributes().m_dimEndMarks[1], 1);

    CEndmarksWnd marks;
    ASSERT_TRUE(marks.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 60, 20), &m_host, ID_DIM_ENDMARKS));
    CCmdUI state;
    state.m_pOther = &marks;
    state.m_nID = ID_DIM_ENDMARKS;
    // DoUpdate routes the state to the view's update handler as the idle loop would; m_pOther is
    // the window the handler sends the marks to. FALSE keeps the control from being disabled if no
    // handler answers.
    state.DoUpdate(m_view, FALSE);
    EXPECT_EQ(marks.GetFirstKind(), 6);
    EXPECT_EQ(marks.GetSecondKind(), 1);
    marks.DestroyWindow();
}

TEST_F(DimPaletteCommandsTest, TheContinuationListAndTheViewFollowEachOther) {
    CComboBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 80, 80), &m_host, ID_DIM_CONTINUATION));
    for (const char* text : {"Single", "Chained", "Baseline"}) list.AddString(text);
    list.SetCurSel(2);
    // SetCurSel tells the parent nothing, so the test sends the notification itself, with the
    // list's handle in lParam where the handler looks for it.
    m_view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_DIM_CONTINUATION, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list.m_hWnd));
    EXPECT_EQ(GroupOf<CDimensionCommands>(*m_view).GetDimContinuation(), CLineDimSketcher::kBaseline);

    // Changes the mode without touching the list, which still stands at row 2; the update below
    // has to move it to row 1.
    GroupOf<CDimensionCommands>(*m_view).SetDimContinuation(CLineDimSketcher::kChained);
    CCmdUI state;
    state.m_pOther = &list;
    state.m_nID = ID_DIM_CONTINUATION;
    state.DoUpdate(m_view, FALSE);
    EXPECT_EQ(list.GetCurSel(), 1);
    list.DestroyWindow();
}

TEST_F(DimPaletteCommandsTest, WithNothingSelectedTheFormatsOfNewDimensionsOpenAtTheToolsKind) {
    const struct {
        UINT tool;
        int format;
    } cases[] = {{ID_TOOL_DIM_RADIUS, 1}, {ID_TOOL_DIM_DIAMETER, 1}, {ID_TOOL_DIM_ANGULAR, 2}, {ID_TOOL_DIM_HORZ, 0},
                 {ID_TOOL_ARROW, 0}};
    std::vector<int> shown;
    DialogAnswerer answer([&](HWND dlg) {
        // A dialog of another class adds nothing to shown, so the size check below also proves
        // that the right dialog opened. The cancel is posted, to be handled once this callback is
        // done.
        if (const CDimFormatDlg* formats = DialogOf<CDimFormatDlg>(dlg)) shown.push_back(formats->GetShownFormat());
        ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        shown.clear();
        Command(c.tool);
        Command(ID_DIM_FORMAT);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], c.format);
        // Each case starts again from the arrow tool.
        Command(ID_TOOL_ARROW);
    }
}

TEST_F(DimPaletteCommandsTest, ASelectionWithoutADimensionBeeps) {
    auto* box = new CTestBoxShape(LongRect(0, 0, 10 * kUnit, 10 * kUnit));
    Layer().AddShape(box);
    m_view->SelectShape(box, false);
    // No dialog is expected. Should one open, it is cancelled and counted, so the test fails
    // instead of hanging in a modal loop.
    DialogAnswerer answer([](HWND dlg) { ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0); });
    Command(ID_DIM_FORMAT);
    EXPECT_EQ(m_doc.beeps, 1);
    EXPECT_EQ(answer.m_shown, 0);
}

TEST_F(DimPaletteCommandsTest, AFormatChangeIsOneUndoStepAndReachesTheDimensionsOfTheSameType) {
    CVxLineDim* first = AddLinear(10);
    CVxLineDim* second = AddLinear(60);
    // Selected between the two linear dimensions, to show that the command passes over it and
    // still reaches the second.
    CVxCenterDim* centre = AddCentre();
    m_view->SelectShape(first, true);
    m_view->SelectShape(centre, true);
    m_view->SelectShape(second, true);
    const Bytes before = State();
    const int steps = History().GetIndex();
    // Setting a check box or a list row from code sends the dialog no notification, so each change
    // is followed by the WM_COMMAND a user's click would cause. OK is posted last, after both have
    // been handled.
    DialogAnswerer answer([](HWND dlg) {
        ::CheckDlgButton(dlg, IDC_DF_TEXT_FRAMED, BST_CHECKED);
        ::SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_DF_TEXT_FRAMED, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dlg, IDC_DF_TEXT_FRAMED)));
        ::SendDlgItemMessageA(dlg, IDC_DF_LEADER, CB_SETCURSEL, 2, 0);
        ::SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_DF_LEADER, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dlg, IDC_DF_LEADER)));
        ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    Command(ID_DIM_FORMAT);
    EXPECT_EQ(answer.m_shown, 1);
    // The first dimension is the one the dialog edits; the second gets the same values through the
    // copy made after OK.
    EXPECT_EQ(first->GetFormat().textFramed, 1);
    // A changed format reaches the others whole, all but its type, as the format's copy works.
    EXPECT_EQ(second->GetFormat().textFramed, 1);
    EXPECT_EQ(second->GetFormat().leader, 2);
    EXPECT_EQ(History().GetIndex(), steps + 1);
    // The index stands one past the newest step, so the step just made is at index - 1.
    EXPECT_EQ(History().GetActionId(History().GetIndex() - 1), IDS_ACTION_RESELECT + 45);
    // A single undo must bring back both dimensions, which the comparison of the whole saved state
    // shows.
    UndoSteps().Undo();
    EXPECT_EQ(State(), before);
}

TEST_F(DimPaletteCommandsTest, ACancelledFormatLeavesNoUndoStep) {
    CVxLineDim* dim = AddLinear(10);
    m_view->SelectShape(dim, false);
    const Bytes before = State();
    const int steps = History().GetCount();
    DialogAnswerer cancel([](HWND dlg) { ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0); });
    Command(ID_DIM_FORMAT);
    EXPECT_EQ(cancel.m_shown, 1);
    // The step was opened before the dialog, so an unchanged count shows that cancelling gave it
    // up.
    EXPECT_EQ(History().GetCount(), steps);
    EXPECT_EQ(State(), before);
}

}  // namespace view_dim_attribute_tests
