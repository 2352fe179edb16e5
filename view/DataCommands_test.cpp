// The Data menu's commands on a drawing view: Edit Field Names and Edit Object Info, opened by
// their commands and answered as a user would, and their enabling.
#include "view/DataCommands.h"

#include "view/KestraneView.h"

#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "ui/testing/DialogAnswerer.h"
#include "view/SelectionCommands.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/TestBoxShape.h"
#include "view/testing/CommandState.h"
#include "view/testing/CommandGroup.h"

#include <array>
#include <string>

namespace {

// Scales the boxes' coordinates: AddBox(20, ...) spans 20 * 65536 = 1310720 to 30 * 65536 =
// 1966080 across.
constexpr int32_t kDataPoint = 0x10000;
using InfoTexts = std::array<std::string, 5>;

// Gives at most 127 characters, and an empty string when the dialog has no such control, because
// the buffer starts zeroed.
std::string DataItemText(HWND dlg, int id) {
    char text[128] = {};
    ::GetDlgItemTextA(dlg, id, text, sizeof(text));
    return text;
}

class DataCommandTest : public DrawingViewTest {
protected:
    CTestBoxShape* AddBox(int x, const InfoTexts& info) {
        // Each box is 10 units wide, so boxes added at 0, 20, 40 and 60 do not overlap.
        auto* box = new CTestBoxShape(LongRect(x * kDataPoint, 0, (x + 10) * kDataPoint, 10 * kDataPoint));
        box->UpdateExtent();
        box->SetInfoStrings(info[0].c_str(), info[1].c_str(), info[2].c_str(), info[3].c_str(), info[4].c_str());
        Layer().AddShape(box);
        return box;
    }
    // Copies the texts into std::string, so the result outlives the local CStrings and compares as
    // a whole array.
    static InfoTexts InfoOf(const CVxShape& shape) {
        CString s[5];
        shape.GetInfoStrings(s[0], s[1], s[2], s[3], s[4]);
        return {s[0].GetString(), s[1].GetString(), s[2].GetString(), s[3].GetString(), s[4].GetString()};
    }
    // SendMessage returns only when the handler has finished, so the dialog has been answered by
    // the next line. The DialogAnswerer must therefore exist before the command is sent.
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id); }
    InfoTexts FieldNames() {
        InfoTexts out;
        for (int i = 0; i < 5; ++i) out[static_cast<size_t>(i)] = m_doc.GetFieldNames().m_fieldNames[i].GetString();
        return out;
    }
};

TEST_F(DataCommandTest, RenamedFieldShowsInEditObjectInfoAndMarksTheDrawingModified) {
    const InfoTexts before = FieldNames();
    std::string first;
    {
        // The inner block ends this answerer before the second one is made for the other dialog.
        // Its callback posts IDOK rather than sending it, so the dialog closes after the callback
        // has returned.
        DialogAnswerer answer([&](HWND dlg) {
            first = DataItemText(dlg, IDC_FIELD_NAME_FIRST);
            ::SetDlgItemTextA(dlg, IDC_FIELD_NAME_FIRST + 2, "Room");
            ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
        });
        Command(ID_DATA_EDIT_FIELD_NAMES);
        EXPECT_EQ(answer.m_shown, 1);
    }
    // The third control, at offset 2 from the first, stands for the name at index 2; the other
    // four names must come back as they were.
    InfoTexts want = before;
    want[2] = "Room";
    EXPECT_EQ(FieldNames(), want);
    EXPECT_EQ(first, before[0]);  // shown fixed, written back unchanged
    EXPECT_EQ(m_doc.modified, 1);

    // The renamed field is read back through the other dialog, where the label at the same offset
    // shows the name with a colon added.
    m_view->SelectShape(AddBox(0, {"Door", "", "", "", ""}), false);
    std::string label;
    DialogAnswerer answer([&](HWND dlg) {
        label = DataItemText(dlg, IDC_INFO_LABEL_FIRST + 2);
        ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    Command(ID_DATA_EDIT_OBJECT_INFO);
    EXPECT_EQ(label, "Room:");
}

TEST_F(DataCommandTest, CancelledFieldNamesChangeNothing) {
    const InfoTexts before = FieldNames();
    // Text is typed before the cancel, so the test would fail if the dialog wrote to the drawing
    // as the user types.
    DialogAnswerer answer([](HWND dlg) {
        ::SetDlgItemTextA(dlg, IDC_FIELD_NAME_FIRST + 1, "Owner");
        ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    Command(ID_DATA_EDIT_FIELD_NAMES);
    EXPECT_EQ(answer.m_shown, 1);
    EXPECT_EQ(FieldNames(), before);
    EXPECT_EQ(m_doc.modified, 0);
}

TEST_F(DataCommandTest, ObjectInfoOnThreeShapesSetsTheTypedFieldOnlyAndSkipsLockedOnes) {
    // The starting texts differ on purpose: the third field is empty in a and c and filled in b,
    // so both filling and replacing are covered, and the other fields would show a value copied
    // from one shape to the next.
    CTestBoxShape* a = AddBox(0, {"A", "a2", "", "a4", "a5"});
    CTestBoxShape* b = AddBox(20, {"B", "b2", "old", "", ""});
    CTestBoxShape* c = AddBox(40, {"C", "", "", "", "c5"});
    CTestBoxShape* locked = AddBox(60, {"L", "", "keep", "", ""});
    // Locked before it is selected, so it is part of the selection and the command itself has to
    // pass over it.
    locked->SetLocked(TRUE);
    for (CVxShape* s : {static_cast<CVxShape*>(a), static_cast<CVxShape*>(b), static_cast<CVxShape*>(c),
                        static_cast<CVxShape*>(locked)})
        m_view->SelectShape(s, true);
    // Taken after the boxes are set up, so the comparison at the end covers the command alone.
    const int undoSteps = History().GetCount();
    InfoTexts shown;
    DialogAnswerer answer([&](HWND dlg) {
        // The boxes are read before "Hall" is typed into the third, so shown holds what the dialog
        // opened with.
        for (int i = 0; i < 5; ++i) shown[static_cast<size_t>(i)] = DataItemText(dlg, IDC_INFO_VALUE_FIRST + i);
        ::SetDlgItemTextA(dlg, IDC_INFO_VALUE_FIRST + 2, "Hall");
        ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    Command(ID_DATA_EDIT_OBJECT_INFO);
    EXPECT_EQ(shown, InfoTexts{});  // several shapes: nothing filled in
    EXPECT_EQ(InfoOf(*a), (InfoTexts{"A", "a2", "Hall", "a4", "a5"}));
    EXPECT_EQ(InfoOf(*b), (InfoTexts{"B", "b2", "Hall", "", ""}));
    EXPECT_EQ(InfoOf(*c), (InfoTexts{"C", "", "Hall", "", "c5"}));
    EXPECT_EQ(InfoOf(*locked), (InfoTexts{"L", "", "keep", "", ""}));
    EXPECT_EQ(History().GetCount(), undoSteps);
    EXPECT_EQ(m_doc.modified, 1);
}

TEST_F(DataCommandTest, ObjectInfoOnOneShapeOpensFilledIn) {
    // The third text is empty between filled ones, so a value put in the wrong box would show.
    m_view->SelectShape(AddBox(0, {"Door", "Hall", "", "Ann", "1"}), false);
    InfoTexts shown;
    DialogAnswerer answer([&](HWND dlg) {
        for (int i = 0; i < 5; ++i) shown[static_cast<size_t>(i)] = DataItemText(dlg, IDC_INFO_VALUE_FIRST + i);
        ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    Command(ID_DATA_EDIT_OBJECT_INFO);
    EXPECT_EQ(shown, (InfoTexts{"Door", "Hall", "", "Ann", "1"}));
    EXPECT_EQ(m_doc.modified, 0);
}

TEST_F(DataCommandTest, ObjectInfoNeedsAnUnlockedShapeAndFieldNamesAreAlwaysThere) {
    // With nothing selected the shape commands are off, while the field names belong to the
    // drawing and need no selection.
    EXPECT_FALSE(QueryCommand(m_view, ID_DATA_EDIT_OBJECT_INFO).enabled);
    EXPECT_FALSE(QueryCommand(m_view, ID_EDIT_EXPAND).enabled);
    EXPECT_TRUE(QueryCommand(m_view, ID_DATA_EDIT_FIELD_NAMES).enabled);
    CTestBoxShape* box = AddBox(0, {});
    m_view->SelectShape(box, false);
    EXPECT_TRUE(QueryCommand(m_view, ID_DATA_EDIT_OBJECT_INFO).enabled);
    EXPECT_TRUE(QueryCommand(m_view, ID_EDIT_EXPAND).enabled);
    // The same box had the commands enabled just before, so their going off comes from the lock.
    GroupOf<CSelectionCommands>(*m_view).LockSelection();
    EXPECT_FALSE(QueryCommand(m_view, ID_DATA_EDIT_OBJECT_INFO).enabled);
    EXPECT_FALSE(QueryCommand(m_view, ID_EDIT_EXPAND).enabled);
    EXPECT_FALSE(QueryCommand(m_view, ID_EDIT_CONTRACT).enabled);
}

TEST_F(DataCommandTest, TheArrowAndZoomToolCommandsChooseTheirTools) {
    // Zoom is chosen first, so the arrow check proves a change of tool even if the view starts
    // with the arrow.
    Command(ID_TOOL_ZOOM);
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_ZOOM);
    Command(ID_TOOL_ARROW);
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_ARROW);
}

}  // namespace
