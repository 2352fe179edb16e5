// The drawing document's own commands, reached through its message map.
#include "document/AttributeEditors.h"
#include "document/testing/DocumentValueEdits.h"
#include "document/FactoryDefaults.h"
#include "document/SavedView.h"
#include "document/testing/TestKestraneDoc.h"
#include "resources/resource.h"
#include "shapes/BitmapUtilities.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <functional>
#include <vector>

namespace {

using Hints = std::vector<LPARAM>;

// Editors that answer as the test says and remember what they were given.
class ScriptedEditors : public CAttributeEditors {
public:
    // Registers itself on construction and puts nullptr back on destruction, so that no pointer to
    // a destroyed object stays installed.
    ScriptedEditors() { Install(this); }
    ~ScriptedEditors() override { Install(nullptr); }

    // The colour offered is recorded before the answer, so a refused request leaves a trace too.
    // On refusal the caller's colour stays as it was.
    bool ChooseColor(COLORREF& color) override {
        colorsAsked.push_back(color);
        if (!confirm) return false;
        color = chosenColor;
        return true;
    }
    // A confirmed edit leaves a 3 in byte 0 of the record. The dash style test looks for that 3 in
    // the document's dash table, which shows that the edit reached the right record.
    bool EditLineStyle(CKestraneDoc&, uint8_t* record) override {
        ++lineStyles;
        if (confirm) record[0] = 3;
        return confirm;
    }
    bool EditPattern(HBITMAP& bitmap) override {
        ++patterns;
        if (!confirm) return false;
        // The editor changes one pixel of the pattern.
        DIBSECTION section{};
        ::GetObjectA(bitmap, sizeof(section), &section);
        // XOR flips the pixel whatever it was, so one edit is certain to change the bits and the
        // pattern's hash can be expected to change with them. A second edit of the same pattern
        // flips the pixel back.
        static_cast<BYTE*>(section.dsBm.bmBits)[0] ^= 0x80;
        return true;
    }
    // Answers with gradientResult and not with confirm, because a gradient edit has three outcomes
    // in these tests: OK, cancel and apply. The stop count is taken at the call, so it shows what
    // the document had prepared before the editor opened.
    int EditGradient(CKestraneDoc&, CGradientPack& gradient, int mode) override {
        gradientModes.push_back(mode);
        gradientStops.push_back(gradient.GetStopCount());
        return gradientResult;
    }

    // The answer of the colour, line style and pattern editors; gradients follow gradientResult.
    bool confirm = true;
    COLORREF chosenColor = RGB(1, 2, 3);
    int gradientResult = IDOK;
    std::vector<COLORREF> colorsAsked;
    int lineStyles = 0;
    int patterns = 0;
    std::vector<int> gradientModes;
    std::vector<int> gradientStops;
};

// The order of the members matters: doc is built before editors and destroyed after it, so the
// scripted editors are uninstalled while the document still exists. app comes first and outlives
// both.
class DocumentCommandsTest : public ::testing::Test {
protected:
    // Filling the document is part of the preparation, so hints and marks left by it are wiped and
    // the tests count from nothing.
    void SetUp() override {
        doc.FillNewDocument(true);
        doc.hints.clear();
        doc.modified = 0;
        doc.prompts.pageSetupConfirmed = true;
    }
    // OnCmdMsg with CN_COMMAND looks the id up in the message map and returns TRUE when a handler
    // took it. An id without a handler therefore fails here, and its number is printed.
    void Command(UINT id) { EXPECT_TRUE(doc.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr)) << id; }
    std::vector<UINT> MessageIds() const {
        std::vector<UINT> ids;
        for (const auto& m : doc.messages) ids.push_back(m.id);
        return ids;
    }
    // The entry stays zeroed if the palette has none at this index.
    PALETTEENTRY Entry(UINT i) const {
        PALETTEENTRY e{};
        doc.GetPalette().GetPaletteEntries(i, 1, &e);
        return e;
    }

    TestWinApp app;
    CTestKestraneDoc doc;
    ScriptedEditors editors;
};

TEST_F(DocumentCommandsTest, WhiteAndBlackCannotBeEdited) {
    // Three ids give three refusals, and the colour editor is not opened. The next id, 33043, is
    // used below for an edit that succeeds, on palette entry 2.
    for (UINT id : {33040u, 33041u, 33042u}) Command(id);
    EXPECT_EQ(MessageIds(), (std::vector<UINT>(3, IDS_FILL_NOT_MODIFIABLE)));
    EXPECT_TRUE(editors.colorsAsked.empty());
    EXPECT_TRUE(doc.hints.empty());
    CString text;
    text.LoadString(IDS_FILL_NOT_MODIFIABLE);
    EXPECT_STREQ(text.GetString(), "You may not modify this fill.");
}

TEST_F(DocumentCommandsTest, EditingAColourKeepsItsFlags) {
    const PALETTEENTRY before = Entry(2);
    Command(33043);
    ASSERT_EQ(editors.colorsAsked.size(), 1u);
    EXPECT_EQ(editors.colorsAsked[0], RGB(0x7F, 0x7F, 0x7F));
    const PALETTEENTRY after = Entry(2);
    EXPECT_EQ(RGB(after.peRed, after.peGreen, after.peBlue), RGB(1, 2, 3));
    // The chosen RGB(1, 2, 3) says nothing about peFlags, so the command has to carry them over
    // from the old entry.
    EXPECT_EQ(after.peFlags, before.peFlags);
    EXPECT_EQ(doc.TakeHints(), Hints{kHintAttributes});
    EXPECT_EQ(doc.modified, 1);

    editors.confirm = false;
    Command(33044);
    EXPECT_TRUE(doc.hints.empty());
    // modified is a count, so staying at 1 means that the refused edit added no mark to the one
    // made above.
    EXPECT_EQ(doc.modified, 1);
}

TEST_F(DocumentCommandsTest, EditingADashStyleWorksOnItsRecord) {
    Command(ID_EDIT_LINE_STYLE_FIRST + 5);
    EXPECT_EQ(editors.lineStyles, 1);
    // The table is flat: style 5 has its record at byte 5 * kDashPatternSize.
    EXPECT_EQ(doc.GetDashTable()[5 * kDashPatternSize + 0], 3);
    EXPECT_EQ(doc.TakeHints(), Hints{kHintAttributes});
}

TEST_F(DocumentCommandsTest, TheFirstTwoFillItemsCannotBeEditedOrDuplicated) {
    for (UINT id : {42000u, 42001u, 42002u, 42200u, 42201u, 42202u}) Command(id);
    EXPECT_EQ(MessageIds(), (std::vector<UINT>(6, IDS_FILL_NOT_MODIFIABLE)));
    EXPECT_EQ(editors.patterns, 0);
}

TEST_F(DocumentCommandsTest, DuplicatingAPatternAddsItAfterTheGradients) {
    const int items = doc.GetPackedItemCount();
    ASSERT_EQ(items, kFactoryPatternCount + kFactoryGradientCount);
    // Item commands are numbered FIRST + 1 + item, so this one asks for item 5, which is also
    // pattern 5 because the patterns lead the list.
    Command(ID_DUPLICATE_PATTERN_FIRST + 1 + 5);
    EXPECT_EQ(editors.patterns, 1);
    EXPECT_EQ(doc.GetPatternCount(), kFactoryPatternCount + 1);
    ASSERT_EQ(doc.GetPackedItemCount(), items + 1);
    // Items and patterns are numbered apart. The new item sits at the end of the list, behind the
    // gradients, while its pattern takes the next pattern slot, so GetIndex gives
    // kFactoryPatternCount and not items.
    const CPackedItem& added = *doc.GetPackedItem(items);
    EXPECT_EQ(added.m_kind, CPackedItem::kPattern);
    EXPECT_EQ(added.GetIndex(doc), kFactoryPatternCount);  // pattern 71
    // The test has to delete this bitmap itself. Hashing it afresh shows that the stored hash
    // belongs to the bits as they were after the edit.
    HBITMAP copy = doc.GetPatternTable()[kFactoryPatternCount].CreateBitmap();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(doc.GetPatternHashes()[kFactoryPatternCount], HashBitmapBits(copy));
    ::DeleteObject(copy);
    // The editor flipped a pixel of the copy, so equal hashes would mean that the edit was lost.
    EXPECT_NE(doc.GetPatternHashes()[kFactoryPatternCount], doc.GetPatternHashes()[5]);
    EXPECT_EQ(doc.TakeHints(), Hints{kHintAttributes});

    // Editing the new item later changes only it.
    const int32_t original = doc.GetPatternHashes()[5];
    const int32_t duplicate = doc.GetPatternHashes()[kFactoryPatternCount];
    // The command takes the item number, items, and not the pattern number kFactoryPatternCount.
    Command(ID_EDIT_PATTERN_FIRST + 1 + items);
    EXPECT_EQ(doc.GetPatternHashes()[5], original);
    EXPECT_NE(doc.GetPatternHashes()[kFactoryPatternCount], duplicate);
}

TEST_F(DocumentCommandsTest, ACancelledPatternEditChangesNothing) {
    editors.confirm = false;
    const int32_t value = doc.GetPatternHashes()[5];
    Command(ID_EDIT_PATTERN_FIRST + 1 + 5);
    Command(ID_DUPLICATE_PATTERN_FIRST + 1 + 5);
    // Both commands got as far as the editor, so the unchanged hash and count are due to the
    // cancelled answer and not to an earlier refusal.
    EXPECT_EQ(editors.patterns, 2);
    EXPECT_EQ(doc.GetPatternHashes()[5], value);
    EXPECT_EQ(doc.GetPatternCount(), kFactoryPatternCount);
    EXPECT_TRUE(doc.hints.empty());
}

TEST_F(DocumentCommandsTest, NewGradientsAreKeptOnlyWhenConfirmedOrApplied) {
    const int items = doc.GetPackedItemCount();
    // Apply keeps the gradient just as OK does, and also sends kHintApplyNewestFill. The OK
    // further down leaves no hint.
    editors.gradientResult = CAttributeEditors::kApplyResult;
    Command(ID_NEW_GRADIENT);
    ASSERT_EQ(editors.gradientModes, std::vector<int>{0});
    EXPECT_EQ(editors.gradientStops, std::vector<int>{2});
    EXPECT_EQ(doc.GetFillTables().GetGradientCount(), kFactoryGradientCount + 1);
    ASSERT_EQ(doc.GetPackedItemCount(), items + 1);
    // The item points at the slot in the document's gradient table and has no gradient of its own.
    EXPECT_EQ(doc.GetFillTables().GetItem(items)->GetGradient(), &doc.GetGradientTable()[kFactoryGradientCount]);
    // A new gradient starts with two stops, white and then black.
    EXPECT_EQ(doc.GetGradientTable()[kFactoryGradientCount].m_colors[0], 0xFFFFFFu);
    EXPECT_EQ(doc.GetGradientTable()[kFactoryGradientCount].m_colors[1], 0u);
    EXPECT_EQ(doc.TakeHints(), Hints{kHintApplyNewestFill});

    editors.gradientResult = IDCANCEL;
    Command(ID_DUPLICATE_PATTERN_FIRST + 1 + kFactoryPatternCount);  // the first gradient item
    // The cancelled copy leaves the count and the list as the applied gradient left them.
    EXPECT_EQ(doc.GetFillTables().GetGradientCount(), kFactoryGradientCount + 1);
    EXPECT_EQ(doc.GetPackedItemCount(), items + 1);
    EXPECT_EQ(doc.GetGradientTable()[kFactoryGradientCount + 1].GetStopCount(), 0);  // the slot is cleared again

    editors.gradientResult = IDOK;
    Command(ID_DUPLICATE_PATTERN_FIRST + 1 + kFactoryPatternCount);
    EXPECT_EQ(doc.GetFillTables().GetGradientCount(), kFactoryGradientCount + 2);
    // The scripted editor does not touch the gradient, so a duplicate that is kept equals its
    // source, gradient 0.
    EXPECT_TRUE(doc.GetGradientTable()[kFactoryGradientCount + 1] == doc.GetGradientTable()[0]);
    EXPECT_TRUE(doc.hints.empty());

    Command(ID_EDIT_PATTERN_FIRST + 1 + kFactoryPatternCount);  // edits in place
    // An edit in place comes with mode 1, whereas the new gradient above came with mode 0.
    EXPECT_EQ(editors.gradientModes.back(), 1);
}

TEST_F(DocumentCommandsTest, AFullTableRefusesWithABeep) {
    // Raising the counts is enough to make the tables full; no slot is filled. They are set back
    // at the end, so that the document is not destroyed with counts that take in unfilled slots.
    doc.GetFillTables().SetGradientCount(CShapeDocument::kTableSize);
    doc.GetFillTables().SetPatternCount(CShapeDocument::kTableSize);
    const int items = doc.GetPackedItemCount();
    Command(ID_NEW_GRADIENT);
    Command(ID_DUPLICATE_PATTERN_FIRST + 1 + kFactoryPatternCount);
    Command(ID_DUPLICATE_PATTERN_FIRST + 1 + 5);
    // One beep for each of the three commands and no editor opened: the room is checked before the
    // user is asked.
    EXPECT_EQ(doc.beeps, 3);
    EXPECT_TRUE(editors.gradientModes.empty());
    EXPECT_EQ(editors.patterns, 0);
    EXPECT_EQ(doc.GetPackedItemCount(), items);
    EXPECT_TRUE(doc.hints.empty());
    doc.GetFillTables().SetGradientCount(kFactoryGradientCount);
    doc.GetFillTables().SetPatternCount(kFactoryPatternCount);
}

TEST_F(DocumentCommandsTest, PageSetupChangesTheDrawingOnlyForAnotherPageSize) {
    // The drawing already has the printer's page size here, so a confirmed page set-up sends no
    // hint and makes no mark.
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageSize = doc.GetPrinterPageSize(); });
    Command(ID_FILE_PAGE_SETUP);
    EXPECT_TRUE(doc.hints.empty());
    EXPECT_EQ(doc.modified, 0);

    // 300 by 400 is not the printer's page, so the two runs below differ by the answer alone:
    // cancelled keeps the 300, confirmed takes the printer's size.
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageSize = {300, 400}; });
    doc.prompts.pageSetupConfirmed = false;
    Command(ID_FILE_PAGE_SETUP);
    EXPECT_EQ(doc.GetPageSetup().m_pageSize.cx, 300);

    doc.prompts.pageSetupConfirmed = true;
    Command(ID_FILE_PAGE_SETUP);
    EXPECT_EQ(doc.GetPageSetup().m_pageSize.cx, doc.GetPrinterPageSize().cx);
    EXPECT_EQ(doc.GetPageSetup().m_pageSize.cy, doc.GetPrinterPageSize().cy);
    EXPECT_EQ(doc.TakeHints(), Hints{kHintDrawingSize});
    EXPECT_EQ(doc.modified, 1);
}

// What the user changes through the document's own members marks the drawing, so that closing
// it asks whether to save.
struct UserChangeCase {
    const char* name;
    // Runs on a new drawing whose modified flag has just been cleared, so the question at closing
    // can be put down to this change.
    std::function<void(CTestKestraneDoc&)> change;
};

TEST_F(DocumentCommandsTest, EveryUserChangeBringsTheSaveQuestionAtClose) {
    const UserChangeCase kChanges[] = {
        {"page set-up to another page size",
         [](CTestKestraneDoc& d) {
             EditPageSetup(d, [](PageSetup& page) { page.m_pageSize = {300, 400}; });
             d.prompts.pageSetupConfirmed = true;
             d.OnCmdMsg(ID_FILE_PAGE_SETUP, CN_COMMAND, nullptr, nullptr);
         }},
        {"a palette colour edited", [](CTestKestraneDoc& d) { d.OnCmdMsg(33043, CN_COMMAND, nullptr, nullptr); }},
        {"a report added", [](CTestKestraneDoc& d) { ASSERT_NE(d.NewReport("Doors"), nullptr); }},
        {"a saved view added",
         [](CTestKestraneDoc& d) {
             auto* view = new CSavedView;
             view->m_name = "Corner";
             d.AddSavedView(view);
         }},
        {"every saved view deleted",
         [](CTestKestraneDoc& d) {
             // There must be a view to delete, and putting it there must not mark the drawing, or
             // the deletion could not be shown to set the flag. The assertion before the deletion
             // checks that.
             CSavedViewList read;
             read.InsertByShortcut(new CSavedView);
             d.ReplaceSavedViews(read);
             ASSERT_FALSE(d.IsModified());
             d.DeleteAllSavedViews();
         }},
    };
    for (const auto& c : kChanges) {
        SCOPED_TRACE(c.name);
        CTestKestraneDoc drawing;
        drawing.FillNewDocument(true);
        drawing.SetTitle("Plan");
        // Comes after filling and titling, so that a mark made by either is cleared before the
        // change is tried.
        drawing.SetModifiedFlag(FALSE);
        c.change(drawing);
        app.m_messages.clear();
        app.m_reply = IDCANCEL;  // the question is asked; the drawing stays open
        drawing.OnFileClose();
        ASSERT_EQ(app.m_messages.size(), 1u);
        // The question has to name the drawing by its title.
        EXPECT_NE(app.m_messages[0].find("Plan"), std::string::npos);
        drawing.SetModifiedFlag(FALSE);
    }
}

TEST_F(DocumentCommandsTest, AnUnchangedDrawingClosesWithoutTheSaveQuestion) {
    CTestKestraneDoc drawing;
    drawing.FillNewDocument(true);
    drawing.SetModifiedFlag(FALSE);
    app.m_messages.clear();
    app.m_reply = IDCANCEL;
    // A CDocument deletes itself on closing while m_bAutoDelete is set, and this drawing lives on
    // the stack. The test above does without this line because its cancelled question keeps the
    // drawing open.
    drawing.m_bAutoDelete = FALSE;
    drawing.OnFileClose();
    EXPECT_TRUE(app.m_messages.empty());
}

}  // namespace
