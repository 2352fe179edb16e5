// Saved views: their archive form alone and inside the drawing's, the order the shortcuts keep
// as the user adds them, deleting one, and damaged streams that must leave nothing behind.
#include "document/KestraneDoc.h"
#include "document/SavedView.h"
#include "document/Zoom.h"
#include "document/testing/QuietPromptsTest.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <vector>

namespace saved_view_tests {

// The caller owns the new view until it hands it to a document. The zoom comes in as a 16-bit code
// and is widened to the member's int32.
CSavedView* MakeView(const char* name, int32_t shortcut, int32_t x = 0, int32_t y = 0, int16_t zoom = 0) {
    auto* view = new CSavedView;
    view->m_name = name;
    view->m_shortcut = shortcut;
    view->m_scrollX = x;
    view->m_scrollY = y;
    view->m_zoomCode = zoom;
    return view;
}

// Gives the shortcuts in list order, so that a test can compare the whole order at once.
std::vector<int32_t> Shortcuts(const CKestraneDoc& doc) {
    std::vector<int32_t> out;
    for (int i = 0; i < doc.GetSavedViews().GetCount(); ++i) out.push_back(doc.GetSavedViews().GetAt(i)->m_shortcut);
    return out;
}

std::vector<CString> Names(const CKestraneDoc& doc) {
    std::vector<CString> out;
    for (int i = 0; i < doc.GetSavedViews().GetCount(); ++i) out.push_back(doc.GetSavedViews().GetAt(i)->m_name);
    return out;
}

Bytes Store(CKestraneDoc& doc) {
    return StoreBytes([&](CArchive& ar) { doc.Serialize(ar); }, &doc);
}

// The drawings' messages are answered unseen: these tests are of what the drawings do.
using SavedView = QuietPromptsTest;
using SavedViews = QuietPromptsTest;

TEST_F(SavedView, ArchiveFormIsNameScrollBlockZoomAndShortcut) {
    CSavedView view;
    view.m_name = "Gate";
    // Four different bytes show a wrong byte order, and the negative numbers below show a lost
    // sign.
    view.m_scrollX = 0x01020304;
    view.m_scrollY = -2;
    view.m_zoomCode = -1024;
    view.m_shortcut = 5;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { view.Serialize(ar); });
    // A short CString is archived as one length byte and then its characters, here 4 and "Gate".
    Bytes want = Cat({{4}, Text("Gate")});
    AppendInt32(want, 0x01020304);
    AppendInt32(want, -2);
    AppendInt32(want, -1024);
    AppendInt32(want, 5);
    EXPECT_EQ(bytes, want);

    CSavedView back;
    LoadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.m_name, CString("Gate"));
    EXPECT_EQ(back.m_scrollX, 0x01020304);
    EXPECT_EQ(back.m_scrollY, -2);
    EXPECT_EQ(back.m_zoomCode, -1024);
    EXPECT_EQ(back.m_shortcut, 5);
}

TEST_F(SavedView, DamagedRecordsAreRefusedAndChangeNothing) {
    CSavedView sound;
    sound.m_name = "Gate";
    sound.m_shortcut = 2;
    const Bytes good = StoreBytes([&](CArchive& ar) { sound.Serialize(ar); });
    // One length byte and four characters come before the scroll block. The shortcut follows its 8
    // bytes and the 4 of the zoom code, at 5 + 12 = 17, and ends the record at 21 bytes.
    constexpr size_t kScrollAt = 5;
    constexpr size_t kShortcutAt = kScrollAt + 12;
    Bytes shortcut9 = good;
    // Changes the low byte of a little-endian int32, so the shortcut 2 becomes 9, above
    // kLastShortcut.
    shortcut9[kShortcutAt] = 9;
    Bytes shortcutNegative = good;
    // Four 0xFF bytes read as -1, just below kNoShortcut.
    std::fill(shortcutNegative.begin() + kShortcutAt, shortcutNegative.end(), 0xFF);
    const struct {
        const char* name;
        Bytes bytes;
        int cause;
    } cases[] = {
        {"a cut scroll block", Bytes(good.begin(), good.begin() + kScrollAt + 5), CArchiveException::endOfFile},
        {"shortcut 9", shortcut9, CArchiveException::badIndex},
        {"shortcut -1", shortcutNegative, CArchiveException::badIndex},
    };
    // The cut record keeps 5 of the 8 scroll bytes, so EnsureRead fails. The other two are read to
    // their end and refused for the shortcut's value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSavedView target;
        // These values differ from the record's "Gate" and 2, so a member assigned before the
        // failure would show.
        target.m_name = "Kept";
        target.m_shortcut = 1;
        EXPECT_EQ(LoadFailure(c.bytes, [&](CArchive& ar) { target.Serialize(ar); }), c.cause);
        EXPECT_EQ(target.m_name, CString("Kept"));
        EXPECT_EQ(target.m_shortcut, 1);
    }
}

TEST_F(SavedViews, ShortcutsLeadInRisingOrderAndOthersKeepTheirs) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    // Cleared so that the last check can only be met by the adds that follow.
    doc.SetModifiedFlag(FALSE);
    doc.AddSavedView(MakeView("three", 3));
    doc.AddSavedView(MakeView("one", 1));
    doc.AddSavedView(MakeView("none", 0));
    // The list is one, three, none at this point. Shortcut 2 stops at "three" (3 > 2) and goes in
    // at index 1.
    doc.AddSavedView(MakeView("two", 2));
    doc.AddSavedView(MakeView("none again", 0));
    EXPECT_EQ(Shortcuts(doc), (std::vector<int32_t>{1, 2, 3, 0, 0}));
    EXPECT_EQ(Names(doc), (std::vector<CString>{"one", "two", "three", "none", "none again"}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SavedViews, DeletingOneShiftsTheOthersDown) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    doc.AddSavedView(MakeView("a", 1));
    doc.AddSavedView(MakeView("b", 2));
    doc.AddSavedView(MakeView("c", 0));
    // Cleared after the adds, which set it too, so that the flag checked below comes from the
    // deletion.
    doc.SetModifiedFlag(FALSE);
    doc.DeleteSavedView(0);
    EXPECT_EQ(Names(doc), (std::vector<CString>{"b", "c"}));
    EXPECT_TRUE(doc.IsModified());
    // Emptying the document has to empty its saved views as well.
    doc.DeleteContents();
    EXPECT_EQ(doc.GetSavedViews().GetCount(), 0);
}

TEST_F(SavedViews, TravelWithTheDrawingsArchiveForm) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    source.AddSavedView(MakeView("Detail A", 2, 120, 340, EncodeZoom(1, 0.0)));
    // A scroll position of 70000 does not fit in 16 bits, so a narrowed field would come back
    // different.
    source.AddSavedView(MakeView("Overview", 0, 70000, 0, EncodeZoom(-1, 0.3)));
    const Bytes bytes = Store(source);

    CKestraneDoc target;
    target.FillNewDocument(true);
    // Loading must replace this view: if it were kept, the count below would be 3.
    target.AddSavedView(MakeView("replaced", 1));
    LoadBytes(bytes, [&](CArchive& ar) { target.Serialize(ar); }, &target);
    ASSERT_EQ(target.GetSavedViews().GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CSavedView& want = *source.GetSavedViews().GetAt(i);
        const CSavedView& got = *target.GetSavedViews().GetAt(i);
        EXPECT_EQ(got.m_name, want.m_name);
        EXPECT_EQ(got.m_shortcut, want.m_shortcut);
        EXPECT_EQ(got.m_scrollX, want.m_scrollX);
        EXPECT_EQ(got.m_scrollY, want.m_scrollY);
        EXPECT_EQ(got.m_zoomCode, want.m_zoomCode);
    }
    // Storing the loaded drawing again compares its whole archive form, not just the view members
    // checked above.
    EXPECT_EQ(Store(target), bytes);
}

// A drawing stream whose saved view is damaged is refused as a whole.
TEST_F(SavedViews, ADrawingWithADamagedViewIsRefused) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    source.AddSavedView(MakeView("Marker", 4, 1, 2, 3));
    const Bytes good = Store(source);
    // The view's record is found by its length byte and name, since its offset depends on what the
    // drawing stores before it.
    const Bytes name = Cat({{6}, Text("Marker")});
    const auto at = std::search(good.begin(), good.end(), name.begin(), name.end());
    ASSERT_NE(at, good.end());
    const size_t scrollAt = static_cast<size_t>(at - good.begin()) + name.size();
    Bytes shortcut9 = good;
    // The shortcut lies 12 bytes past the start of the scroll block, 8 for the block and 4 for the
    // zoom code. Finding the stored 4 there proves the offset before the byte is changed.
    ASSERT_EQ(shortcut9[scrollAt + 12], 4);
    shortcut9[scrollAt + 12] = 9;
    const struct {
        const char* name;
        Bytes bytes;
        int cause;
    } cases[] = {
        {"a cut scroll block", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(scrollAt) + 6),
         CArchiveException::endOfFile},
        {"shortcut 9", shortcut9, CArchiveException::badIndex},
    };
    // The cut stream ends after 6 of the 8 scroll bytes. The view's exception must come out of the
    // document's Serialize with its cause unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CKestraneDoc target;
        target.FillNewDocument(true);
        EXPECT_EQ(LoadFailure(c.bytes, [&](CArchive& ar) { target.Serialize(ar); }, &target), c.cause);
    }
}

}  // namespace saved_view_tests
