// Select Special and its Object Information: the kind lists, the controls each check box
// enables, the field names of the information dialog, and the criteria handed back on OK.
#include "ui/SelectObjectInfoDlg.h"
#include "document/testing/DocumentValueEdits.h"
#include "ui/SelectSpecialDlg.h"

#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "shapes/PenModel.h"
#include "ui/testing/DialogAnswerer.h"
#include "ui/testing/ScriptedDialog.h"

#include <iterator>
#include <string>
#include <vector>

namespace {

// Runs Select Special against a new test drawing and drives its controls with window messages. The
// fixture gives the drawing five known field names, and each test builds its own dialog on the
// shared document. The lambda handed to Run acts on the live window and copies what it sees into
// locals; the expectations then check those locals, or the dialog's criteria, once Run has
// returned.
class SelectSpecialDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The field names belong to the active drawing, so the drawing is made before they are
        // set.
        doc.MakeNewDrawing();
        const char* const names[] = {"Name", "Room", "Area", "Owner", "Floor"};
        EditFieldNames(doc, [&](FieldNames& a) {
            for (int i = 0; i < 5; ++i) a.m_fieldNames[i] = names[i];
        });
    }
    // The thread's message queue outlives the fixture, so leftovers are drained while app and doc
    // still exist.
    void TearDown() override { DrainThreadMessages(); }

    // Returns the entries in list order, so a position in the result is the index CB_SETCURSEL
    // takes. If CB_GETCOUNT fails with CB_ERR (-1), the loop does not run and the list is empty.
    static std::vector<std::string> ListOf(HWND combo) {
        std::vector<std::string> out;
        const int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // CB_GETLBTEXT is given no buffer size, so an entry may have at most 63 characters
            // plus the terminator.
            char text[64] = {};
            ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    template <class D>
    static void ChooseKind(D& d, int kind) {
        ::SendMessageA(d.Item(IDC_SS_KIND), CB_SETCURSEL, static_cast<WPARAM>(kind), 0);
        // CB_SETCURSEL does not notify the parent, so CBN_SELCHANGE is sent by hand; without it
        // the dialog would not react to the new kind. It is sent, not posted, so the handler has
        // finished when ChooseKind returns.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SS_KIND, CBN_SELCHANGE), reinterpret_cast<LPARAM>(d.Item(IDC_SS_KIND)));
    }

    // Members are destroyed in reverse order, so the application object outlasts the document.
    TestWinApp app;
    CTestKestraneDoc doc;
};

TEST_F(SelectSpecialDlgTest, TheKindChoosesTheSubKindList) {
    ScriptedDialog<CSelectSpecialDlg> dlg(doc);
    std::vector<std::string> kinds, shapes, dimensions;
    // Each start value is the opposite of what is expected, so a script that never ran fails the
    // test.
    bool shownAtStart = true, shownForShapes = false, shownForText = true;
    int firstShape = -1;
    dlg.Run([&](auto& d) {
        kinds = ListOf(d.Item(IDC_SS_KIND));
        shownAtStart = d.Shown(IDC_SS_SUB_KIND);
        ChooseKind(d, 2);
        shownForShapes = d.Shown(IDC_SS_SUB_KIND);
        shapes = ListOf(d.Item(IDC_SS_SUB_KIND));
        firstShape = static_cast<int>(::SendMessageA(d.Item(IDC_SS_SUB_KIND), CB_GETCURSEL, 0, 0));
        ChooseKind(d, 3);
        dimensions = ListOf(d.Item(IDC_SS_SUB_KIND));
        // Text comes after two kinds that have sub-kinds, so the list must be hidden again, not
        // merely left hidden as at the start.
        ChooseKind(d, 1);
        shownForText = d.Shown(IDC_SS_SUB_KIND);
    });
    EXPECT_EQ(kinds, (std::vector<std::string>{"All", "Text", "General Shape", "Dimension"}));
    EXPECT_FALSE(shownAtStart);
    EXPECT_TRUE(shownForShapes);
    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(shapes.size(), 15u);
    EXPECT_EQ(shapes[0], "All");
    EXPECT_EQ(shapes[11], "Polylines");
    EXPECT_EQ(firstShape, 0);
    ASSERT_EQ(dimensions.size(), 9u);
    EXPECT_EQ(dimensions[7], "Circle Center");
    EXPECT_FALSE(shownForText);
}

TEST_F(SelectSpecialDlgTest, EachCheckBoxEnablesItsControls) {
    ScriptedDialog<CSelectSpecialDlg> dlg(doc);
    std::vector<bool> off, fill, fillPattern, pen, lines;
    dlg.Run([&](auto& d) {
        off = {d.Enabled(IDC_SS_FILL_BY_COLOR), d.Enabled(IDC_SS_FILL_COLOR), d.Enabled(IDC_SS_PEN_COLOR),
               d.Enabled(IDC_SS_LINE_STYLE), d.Enabled(IDC_SS_LINE_WIDTH)};
        d.Check(IDC_SS_USE_FILL);
        fill = {d.Enabled(IDC_SS_FILL_BY_COLOR), d.Enabled(IDC_SS_FILL_BY_PATTERN), d.Enabled(IDC_SS_FILL_COLOR),
                d.Enabled(IDC_SS_FILL_PATTERN)};
        // The colour button is cleared explicitly, so that only one button of the pair is set once
        // the pattern button is checked.
        d.Check(IDC_SS_FILL_BY_COLOR, false);
        d.Check(IDC_SS_FILL_BY_PATTERN);
        fillPattern = {d.Enabled(IDC_SS_FILL_COLOR), d.Enabled(IDC_SS_FILL_PATTERN)};
        d.Check(IDC_SS_USE_PEN);
        // The pen still has its starting mode, colour, although the fill was switched to pattern:
        // the two modes are independent.
        pen = {d.Enabled(IDC_SS_PEN_BY_COLOR), d.Enabled(IDC_SS_PEN_COLOR), d.Enabled(IDC_SS_PEN_PATTERN)};
        d.Check(IDC_SS_USE_LINE_STYLE);
        d.Check(IDC_SS_USE_LINE_WIDTH);
        lines = {d.Enabled(IDC_SS_LINE_STYLE), d.Enabled(IDC_SS_LINE_WIDTH)};
    });
    EXPECT_EQ(off, std::vector<bool>(5, false));
    EXPECT_EQ(fill, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(fillPattern, (std::vector<bool>{false, true}));
    EXPECT_EQ(pen, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(lines, (std::vector<bool>{true, true}));
}

TEST_F(SelectSpecialDlgTest, ObjectInformationShowsTheFieldNamesAndKeepsWhatOkGives) {
    ScriptedDialog<CSelectSpecialDlg> dlg(doc);
    std::vector<std::string> labels;
    const INT_PTR result = dlg.Run([&](auto& d) {
        // The answerer must exist before the click below, because the information dialog is modal
        // and runs inside that click.
        DialogAnswerer answer([&](HWND info) {
            // Select Special itself is active again once the information dialog closes.
            if (::GetDlgItem(info, IDC_SOI_USE_FIRST) == nullptr) return;
            for (int i = 0; i < 5; ++i) {
                char text[64] = {};
                ::GetDlgItemTextA(info, IDC_SOI_LABEL_FIRST + i, text, sizeof(text));
                labels.push_back(text);
            }
            ::CheckDlgButton(info, IDC_SOI_USE_FIRST + 2, BST_CHECKED);
            ::SetDlgItemTextA(info, IDC_SOI_VALUE_FIRST + 2, "Hall");
            // Ticked with no text: the shapes whose field is empty.
            ::CheckDlgButton(info, IDC_SOI_USE_FIRST + 3, BST_CHECKED);
            ::PostMessageA(info, WM_COMMAND, IDOK, 0);
        });
        d.Click(IDC_SS_OBJECT_INFO);
        // The kind and pen are changed after the information dialog has closed, so the test also
        // shows that these changes keep its strings.
        ChooseKind(d, 2);
        ::SendMessageA(d.Item(IDC_SS_SUB_KIND), CB_SETCURSEL, 4, 0);
        d.Check(IDC_SS_USE_PEN);
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(labels, (std::vector<std::string>{"Name:", "Room:", "Area:", "Owner:", "Floor:"}));
    const SelectCriteria c = dlg.GetCriteria();
    EXPECT_EQ(c.kind, SelectCriteria::kGeneralShape);
    EXPECT_EQ(c.subKind, 4);
    EXPECT_TRUE(c.pen.use);
    EXPECT_FALSE(c.pen.pattern);
    // The script ticks only the pen's check box, so mode and index are the member defaults:
    // m_penMode 0 gives no pattern, m_penValue 1 gives index 1.
    EXPECT_EQ(c.pen.index, 1);
    EXPECT_FALSE(c.fill.use);
    EXPECT_TRUE(c.info[0].IsEmpty());
    EXPECT_STREQ(c.info[2].GetString(), "Hall");
    // Flag and string are kept apart: row 3 is in use with an empty string, while row 0 is just as
    // empty but not in use.
    EXPECT_EQ(std::vector<bool>(std::begin(c.useInfo), std::end(c.useInfo)),
              (std::vector<bool>{false, false, true, true, false}));
    EXPECT_TRUE(c.info[3].IsEmpty());
}

// The width box names each width of the width menu as the menu and the palette show it.
TEST_F(SelectSpecialDlgTest, TheWidthBoxNamesEachWidthOfTheMenu) {
    const char* const shown[] = {"Width H", "Width 0.5", "Width 0.75", "Width 1",  "Width 2", "Width 3",
                                 "Width 5", "Width 7",   "Width 9",    "Width 11", "Width 13"};
    // The loop uses one index for both arrays, so a width added to or removed from the menu must
    // stop the build until the labels match.
    static_assert(std::size(shown) == std::size(PenModel::kMenuWidthCodes));
    for (size_t i = 0; i < std::size(shown); ++i) {
        SCOPED_TRACE(shown[i]);
        // A new dialog for each width, because m_lineWidth is set before Run and the box is read
        // as it first appears.
        ScriptedDialog<CSelectSpecialDlg> dlg(doc);
        dlg.m_lineWidth = PenModel::kMenuWidthCodes[i];
        std::string text;
        dlg.Run([&](auto& d) { text = d.Text(IDC_SS_LINE_WIDTH); });
        EXPECT_EQ(text, shown[i]);
    }
}

}  // namespace
