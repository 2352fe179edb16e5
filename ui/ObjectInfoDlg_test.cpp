// Edit Field Names and Edit Object Info.
#include "ui/FieldNamesDlg.h"
#include "document/testing/DocumentValueEdits.h"
#include "ui/ObjectInfoDlg.h"

#include "document/testing/TestKestraneDoc.h"
#include "shapes/testing/TestVertexShape.h"
#include "ui/testing/DialogAnswerer.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::array<std::string, 5>;

// The buffer starts zeroed, so a control that cannot be read gives an empty string. Text longer
// than 255 characters is cut to fit.
std::string ItemText(HWND dlg, int id) {
    char text[256] = {0};
    ::GetDlgItemTextA(dlg, id, text, sizeof(text));
    return text;
}

Strings InfoOf(const CVxShape& shape) {
    Strings out;
    for (int i = 0; i < 5; ++i) out[static_cast<size_t>(i)] = shape.GetInfo(i).GetString();
    return out;
}

// The strings go in before the lock flag, so the setup does not depend on how a locked shape
// treats edits. The caller owns the shape and must keep it alive during Run, which passes raw
// pointers.
std::unique_ptr<CTestVertexShape> Shape(const Strings& info, bool locked = false) {
    auto shape = std::make_unique<CTestVertexShape>(std::vector<LongPoint>{{0, 0}});
    shape->SetInfoStrings(info[0].c_str(), info[1].c_str(), info[2].c_str(), info[3].c_str(), info[4].c_str());
    shape->SetLocked(locked);
    return shape;
}

// Gives every test its own document with known field names. Run drives the real modal dialog: the
// answerer's callback acts as the user while EditSelection is blocked in DoModal.
class ObjectInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.MakeNewDrawing();
        const char* const names[] = {"Name", "Room", "Area", "Owner", "Floor"};
        // The tests that compare doc.modified with 0 or 1 rely on this setup adding nothing to
        // that count.
        EditFieldNames(doc, [&](FieldNames& a) {
            for (int i = 0; i < 5; ++i) a.m_fieldNames[i] = names[i];
        });
    }
    // Clears messages still queued on the thread, so that one test's leftovers do not reach the
    // next test's dialog.
    void TearDown() override { DrainThreadMessages(); }

    // Opens Edit Object Info on the shapes; the answer reads the dialog (labels and values),
    // types the given values (null: leave) and presses the button.
    bool Run(const std::vector<CVxShape*>& shapes, const std::array<const char*, 5>& typed, int button = IDOK) {
        CObList selection;
        for (CVxShape* s : shapes) selection.AddTail(s);
        DialogAnswerer answerer([&](HWND dlg) {
            for (int i = 0; i < 5; ++i) {
                labels[static_cast<size_t>(i)] = ItemText(dlg, IDC_INFO_LABEL_FIRST + i);
                // Read before the same field is typed into, so shown holds what the dialog opened
                // with.
                shown[static_cast<size_t>(i)] = ItemText(dlg, IDC_INFO_VALUE_FIRST + i);
                // Null and "" differ here: null leaves the field as shown, while "" empties it,
                // which clears the string when a single shape is edited.
                if (typed[static_cast<size_t>(i)] != nullptr) {
                    ::SetDlgItemTextA(dlg, IDC_INFO_VALUE_FIRST + i, typed[static_cast<size_t>(i)]);
                }
            }
            ::PostMessageA(dlg, WM_COMMAND, button, 0);
        });
        // The answerer has to exist before this call, which returns after the dialog has closed;
        // labels and shown are filled by then.
        const bool ok = CObjectInfoDlg::EditSelection(doc, selection, nullptr);
        // Without this check, a dialog that failed to appear would leave labels and shown as an
        // earlier Run in the same test had set them.
        EXPECT_EQ(answerer.m_shown, 1);
        return ok;
    }

    TestWinApp app;
    CTestKestraneDoc doc;
    Strings labels, shown;
};

TEST_F(ObjectInfoTest, OneShapeOpensFilledInAndAnEmptiedNameClearsIt) {
    auto door = Shape({"Door", "Hall", "", "Ann", "1"});
    // The first entry empties Name and the third fills the empty Area; the null entries must bring
    // Room, Owner and Floor back as they were.
    EXPECT_TRUE(Run({door.get()}, {"", nullptr, "2.1", nullptr, nullptr}));
    EXPECT_EQ(labels, (Strings{"Name:", "Room:", "Area:", "Owner:", "Floor:"}));
    EXPECT_EQ(shown, (Strings{"Door", "Hall", "", "Ann", "1"}));
    EXPECT_EQ(InfoOf(*door), (Strings{"", "Hall", "2.1", "Ann", "1"}));
    EXPECT_EQ(doc.modified, 1);
}

TEST_F(ObjectInfoTest, SeveralShapesTakeOnlyTheFieldsTypedIn) {
    auto a = Shape({"A", "a2", "a3", "a4", "a5"});
    auto b = Shape({"B", "", "", "", ""});
    auto c = Shape({"C", "c2", "c3", "c4", "c5"});
    // Three unlocked shapes make the constructor leave m_pOnlyShape null, so OnOK merges the one
    // typed field into each shape's own strings.
    EXPECT_TRUE(Run({a.get(), b.get(), c.get()}, {nullptr, nullptr, "Kitchen", nullptr, nullptr}));
    EXPECT_EQ(shown, (Strings{"", "", "", "", ""}));
    EXPECT_EQ(InfoOf(*a), (Strings{"A", "a2", "Kitchen", "a4", "a5"}));
    // The strings that were empty stay empty: nothing is taken over from the other shapes.
    EXPECT_EQ(InfoOf(*b), (Strings{"B", "", "Kitchen", "", ""}));
    EXPECT_EQ(InfoOf(*c), (Strings{"C", "c2", "Kitchen", "c4", "c5"}));
}

TEST_F(ObjectInfoTest, LockedShapesAreNeitherCountedNorChanged) {
    auto locked = Shape({"Locked", "l2", "", "", ""}, true);
    auto open = Shape({"Open", "o2", "", "", ""});
    // The locked shape stands first in the list, so the constructor has to pass over it to find
    // the one shape it edits.
    EXPECT_TRUE(Run({locked.get(), open.get()}, {nullptr, "", nullptr, nullptr, nullptr}));
    // As if the unlocked shape were alone: filled in, and an emptied field clears its string.
    EXPECT_EQ(shown, (Strings{"Open", "o2", "", "", ""}));
    EXPECT_EQ(InfoOf(*open), (Strings{"Open", "", "", "", ""}));
    EXPECT_EQ(InfoOf(*locked), (Strings{"Locked", "l2", "", "", ""}));

    auto second = Shape({"Locked too", "", "", "", ""}, true);
    // Now no shape is unlocked. OnOK goes through the loop and skips both, so all five typed
    // values are dropped although the dialog still ends with IDOK.
    EXPECT_TRUE(Run({locked.get(), second.get()}, {"New", "x", "y", "z", "w"}));
    EXPECT_EQ(InfoOf(*locked), (Strings{"Locked", "l2", "", "", ""}));
    EXPECT_EQ(InfoOf(*second), (Strings{"Locked too", "", "", "", ""}));
}

TEST_F(ObjectInfoTest, CancelChangesNothing) {
    auto door = Shape({"Door", "", "", "", ""});
    // The typed text gets no further than the dialog's control, because IDCANCEL closes the dialog
    // without running OnOK, and EditSelection returns before it marks the document.
    EXPECT_FALSE(Run({door.get()}, {"Window", nullptr, nullptr, nullptr, nullptr}, IDCANCEL));
    EXPECT_EQ(InfoOf(*door), (Strings{"Door", "", "", "", ""}));
    EXPECT_EQ(doc.modified, 0);
}

TEST_F(ObjectInfoTest, FieldNamesShowTheFirstNameFixed) {
    Strings seen;
    // Starts as true, so the check below fails unless the callback ran and found another window
    // class.
    bool firstIsEdit = true;
    DialogAnswerer answerer([&](HWND dlg) {
        for (int i = 0; i < 5; ++i) seen[static_cast<size_t>(i)] = ItemText(dlg, IDC_FIELD_NAME_FIRST + i);
        char className[16] = {};
        ::GetClassNameA(::GetDlgItem(dlg, IDC_FIELD_NAME_FIRST), className, sizeof(className));
        // An editable field has the window class "Edit"; the fixed first name has to be some other
        // kind of control.
        firstIsEdit = std::string(className) == "Edit";
        ::SetDlgItemTextA(dlg, IDC_FIELD_NAME_FIRST + 2, "Size");
        ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(CFieldNamesDlg::EditDocument(doc, nullptr));
    EXPECT_EQ(seen, (Strings{"Name", "Room", "Area", "Owner", "Floor"}));
    EXPECT_FALSE(firstIsEdit);
    // The callback typed into index 2 alone, so Area becomes Size and the other names, the fixed
    // first one included, must survive the round trip through the dialog.
    const Strings now{doc.GetFieldNames().m_fieldNames[0].GetString(), doc.GetFieldNames().m_fieldNames[1].GetString(),
                      doc.GetFieldNames().m_fieldNames[2].GetString(), doc.GetFieldNames().m_fieldNames[3].GetString(),
                      doc.GetFieldNames().m_fieldNames[4].GetString()};
    EXPECT_EQ(now, (Strings{"Name", "Room", "Size", "Owner", "Floor"}));
    EXPECT_EQ(doc.modified, 1);
}

TEST_F(ObjectInfoTest, FieldNamesCancelKeepsTheNames) {
    DialogAnswerer answerer([](HWND dlg) {
        ::SetDlgItemTextA(dlg, IDC_FIELD_NAME_FIRST + 1, "Changed");
        ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(CFieldNamesDlg::EditDocument(doc, nullptr));
    // Room is the name SetUp gave index 1; the typed "Changed" must not have reached the document.
    EXPECT_STREQ(doc.GetFieldNames().m_fieldNames[1].GetString(), "Room");
    EXPECT_EQ(doc.modified, 0);
}

}  // namespace
