/*
 * Tests the library document by its bytes: libraries are stored to memory, written to files in a
 * temporary folder, some after being altered, and opened again through OnOpenDocument. The cases
 * cover the current, version-1 and old layouts, gradients, counting, deletion of the current entry
 * and refusal of damaged files. Messages the document shows are collected in the test application,
 * so a test can check their text and number.
 */
#include "symbols/SymbolLibraryDoc.h"

#include "document/testing/TestFiles.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/TestData.h"
#include "shapes/FillModel.h"
#include "shapes/GradientPack.h"
#include "shapes/OwnedBitmap.h"
#include "shapes/PackedItem.h"
#include "shapes/VxFillShape.h"
#include "shapes/VxGroupShape.h"
#include "symbols/SymLibEntry.h"
#include "symbols/testing/SymbolTesting.h"

#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <string>

namespace {

// The framework makes a new fixture for each test, so the message list and the folder start empty.
// The folder is declared after the application and is therefore destroyed before it.
class SymbolLibraryDocTest : public ::testing::Test {
protected:
    void TearDown() override { DrainThreadMessages(); }

    // A library file of the given library's archive form.
    std::string Save(CSymbolLibraryDoc& library, const char* name) {
        // Goes around the document's own saving, so the library's path and modified flag stay as
        // they were.
        const Bytes bytes = Store(library);
        const std::string path = folder.Path(name);
        WriteBytes(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }
    static Bytes Store(CSymbolLibraryDoc& library) {
        return StoreBytes([&](CArchive& ar) { library.Serialize(ar); }, &library);
    }
    // The entry array in the framework's array form.
    static void StoreEntries(CArchive& ar, CSymbolLibraryDoc& library) {
        // Writes neither a version word nor an item list, and leaves the document's version alone,
        // where Serialize would set it to the current one. That lets the tests build the older
        // layouts from it.
        ar.WriteCount(static_cast<DWORD_PTR>(library.GetCount()));
        for (int i = 0; i < library.GetCount(); ++i) ar.WriteObject(library.GetEntry(i));
    }
    static void AddRect(CSymbolLibraryDoc& library, const char* name, int x = 0) {
        // The 72 and the 4 come back as m_resolution and m_scaleIndex. Each call also makes the
        // new entry the current one.
        library.AddEntry(new CSymLibEntry(MakeSymbolRect(x, 0, 20, 10, name), 72, 4));
    }

    TestWinApp app;
    TempFolder folder;
};

TEST_F(SymbolLibraryDocTest, AnEmptyLibraryIsTenBytesAndReadsBackEmpty) {
    CSymbolLibraryDoc library;
    const Bytes bytes = Store(library);
    // Four bytes of version, two of entry count and four of item count.
    EXPECT_EQ(bytes, (Bytes{2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    CSymbolLibraryDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(Save(library, "empty.ksl").c_str()));
    EXPECT_EQ(reread.GetCount(), 0);
    EXPECT_EQ(reread.GetDocumentVersion(), 2);
    EXPECT_FALSE(reread.IsModified());
    EXPECT_TRUE(app.m_messages.empty());
}

TEST_F(SymbolLibraryDocTest, TwoSymbolsOfOneClassNameEachClassOnce) {
    CSymbolLibraryDoc library;
    AddRect(library, "Door");
    AddRect(library, "Window", 30);
    const Bytes bytes = Store(library);
    // The archive writes a class name with the first object of that class and refers back to it
    // for later ones, so a second symbol adds no second name.
    EXPECT_EQ(CountText(bytes, "CSymLibEntry"), 1);
    EXPECT_EQ(CountText(bytes, "CVxRectangle"), 1);

    CSymbolLibraryDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(Save(library, "two.ksl").c_str()));
    ASSERT_EQ(reread.GetCount(), 2);
    EXPECT_STREQ(reread.GetEntry(0)->GetName().GetString(), "Door");
    EXPECT_STREQ(reread.GetEntry(1)->GetName().GetString(), "Window");
    EXPECT_EQ(reread.GetEntry(1)->m_resolution, 72);
    EXPECT_EQ(reread.GetEntry(1)->m_scaleIndex, 4);
    // Storing the reread library gives the same bytes, so nothing that is stored was lost or
    // changed by reading.
    EXPECT_EQ(Store(reread), bytes);
}

TEST_F(SymbolLibraryDocTest, AnOldFileOfTheEntryArrayAloneOpensAndSavesAsVersionTwo) {
    CSymbolLibraryDoc library;
    AddRect(library, "Door");
    AddRect(library, "Window", 30);
    // An old program wrote its shapes in the version-1 form too.
    library.SetDocumentVersion(1);
    // Two entries make the file start 02 00 FF FF, a negative first word, so it is opened by the
    // second pass.
    const Bytes old = StoreBytes([&](CArchive& ar) { StoreEntries(ar, library); }, &library);
    library.SetDocumentVersion(2);
    const std::string path = folder.Path("old.ksl");
    WriteBytes(path, std::string(old.begin(), old.end()));

    CSymbolLibraryDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(path.c_str())) << (app.m_messages.empty() ? "" : app.m_messages[0]);
    ASSERT_EQ(reread.GetCount(), 2);
    EXPECT_STREQ(reread.GetEntry(1)->GetName().GetString(), "Window");
    EXPECT_EQ(reread.GetDocumentVersion(), 2);
    const Bytes saved = Store(reread);
    // The first four bytes are the version and the last four the item count, neither of which the
    // old file had.
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 4), (Bytes{2, 0, 0, 0}));
    EXPECT_EQ(Bytes(saved.end() - 4, saved.end()), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(saved, Store(library));
}

TEST_F(SymbolLibraryDocTest, VersionOneReadsTheEntryArrayAndStops) {
    CSymbolLibraryDoc library;
    AddRect(library, "Door");
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        ar << int32_t{1};
        StoreEntries(ar, library);
    }, &library);
    // What follows is not read: not even a damaged item count.
    bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF, 0x7F, 9});
    const std::string path = folder.Path("one.ksl");
    WriteBytes(path, std::string(bytes.begin(), bytes.end()));
    CSymbolLibraryDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(path.c_str()));
    EXPECT_EQ(reread.GetCount(), 1);
    EXPECT_EQ(reread.GetPackedItemCount(), 0);
}

TEST_F(SymbolLibraryDocTest, AGradientSymbolReopensWithItsGradientInTheTable) {
    CSymbolLibraryDoc library;
    library.AddEntry(new CSymLibEntry(MakeSymbolRect(0, 0, 20, 10, "Shaded"), 72, 4));
    const CGradientPack gradient = MakeSymbolGradient(RGB(255, 0, 0), RGB(0, 0, 255));
    const int item = AddLibraryGradient(library, gradient);
    // The fill refers to the gradient by the index of its item, not by its slot in the gradient
    // table.
    static_cast<CVxFillShape*>(library.GetEntry(0)->m_shape)->SetFill(FillModel(kKindPacked, item));
    const std::string path = Save(library, "shaded.ksl");

    CSymbolLibraryDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(path.c_str()));
    ASSERT_EQ(reread.GetFillTables().GetGradientCount(), 1);
    EXPECT_TRUE(reread.GetGradientTable()[0] == gradient);
    ASSERT_EQ(reread.GetPackedItemCount(), 1);
    // The item points at the table's own slot and does not own the gradient, which is why m_owned
    // is 0.
    EXPECT_EQ(reread.GetPackedItem(0)->GetGradient(), &reread.GetGradientTable()[0]);
    EXPECT_EQ(reread.GetPackedItem(0)->m_owned, 0);
    const FillModel* fill = reread.GetEntry(0)->m_shape->GetFill();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->kind, kKindPacked);
    EXPECT_EQ(fill->value, 0);

    // Reverting twice reads the file again into emptied tables: nothing grows.
    reread.SetPathName(path.c_str(), FALSE);
    reread.OnFileRevert();
    reread.OnFileRevert();
    EXPECT_EQ(reread.GetCount(), 1);
    EXPECT_EQ(reread.GetFillTables().GetGradientCount(), 1);
    EXPECT_EQ(reread.GetPackedItemCount(), 1);
    EXPECT_EQ(app.m_messages.size(), 2u);
    // Searching backwards from position 0 matches only at the start of the text; the time that
    // follows differs from run to run.
    EXPECT_EQ(app.m_messages[0].rfind("Revert \"shaded.ksl\" to last version saved?\n(was last saved at ", 0), 0u)
        << app.m_messages[0];
}

TEST_F(SymbolLibraryDocTest, CountsSymbolsOrTheShapesComposingThem) {
    CSymbolLibraryDoc library;
    EXPECT_EQ(library.GetEntryCount(FALSE), 0);
    EXPECT_EQ(library.GetEntryCount(TRUE), 0);
    CObList three;
    for (int i = 0; i < 3; ++i) three.AddTail(MakeSymbolRect(i * 30, 0, 20, 10));
    library.AddEntry(new CSymLibEntry(new CVxGroupShape(three), 72, 4));
    AddRect(library, "Single");
    EXPECT_EQ(library.GetEntryCount(FALSE), 2);
    // The group counts 4, itself and its three members, and the single rectangle 1.
    EXPECT_EQ(library.GetEntryCount(TRUE), 5);
}

TEST_F(SymbolLibraryDocTest, DeletingTheCurrentEntryLeavesNoCurrentEntry) {
    CSymbolLibraryDoc library;
    AddRect(library, "A");
    AddRect(library, "B");
    // The entry added last is the current one, so deleting index 1 is what has to clear the
    // pointer.
    ASSERT_EQ(library.m_pCurrentEntry, library.GetEntry(1));
    library.DeleteEntry(1);
    EXPECT_EQ(library.m_pCurrentEntry, nullptr);
    EXPECT_EQ(library.GetCount(), 1);
}

TEST_F(SymbolLibraryDocTest, DamagedFilesAreRefusedAndLeaveTheLibraryEmpty) {
    CSymbolLibraryDoc library;
    AddRect(library, "Door");
    AddRect(library, "Window", 30);
    const Bytes good = Store(library);
    Bytes unknown = good;
    const char name[] = "CVxRectangle";
    // The length of the name is taken without its closing zero, which the archive does not store.
    auto at = std::search(unknown.begin(), unknown.end(), name, name + sizeof name - 1);
    ASSERT_NE(at, unknown.end());
    // Makes the name CVxQectangle: the length stays right, so only the lookup of the class can
    // fail.
    at[3] = 'Q';
    Bytes beyond = good;
    beyond[beyond.size() - 4] = 5;  // five items, no bytes for them
    Bytes badKind(good.begin(), good.end() - 4);
    // One item of kind 7, where the format knows kinds 1 and 2.
    badKind.insert(badKind.end(), {1, 0, 0, 0, 7, 0, 0, 0});
    // 600 gradients: more than the table's 512 slots.
    Bytes many(good.begin(), good.end() - 4);
    const Bytes gradient = GradientItemBytes(MakeSymbolGradient(0, RGB(255, 255, 255)));
    // 0x0258 is 600. The gradients that follow are whole, so the count is the only thing wrong,
    // and ReadItems refuses it before reading the first of them.
    many.insert(many.end(), {0x58, 0x02, 0, 0});
    for (int i = 0; i < 600; ++i) many.insert(many.end(), gradient.begin(), gradient.end());
    // The second entry names the first entry's shape again.
    Bytes shared = StoreBytes([&](CArchive& ar) {
        ar << int32_t{2};
        ar.WriteCount(2);
        ar.WriteObject(library.GetEntry(0));
        // The archive stores the same pointer a second time as a reference to the first object.
        // ReadEntries then gets back an object that this read did not make, and refuses it.
        ar.WriteObject(library.GetEntry(0));
        ar << int32_t{0};
    }, &library);
    Bytes itemIndex = good;
    {
        // A symbol whose fill names item 3 of a list of none.
        CSymbolLibraryDoc named;
        named.AddEntry(new CSymLibEntry(MakeSymbolRect(0, 0, 20, 10, "X"), 72, 4));
        // The file itself is well formed; only CheckItemReferences, after everything is read, can
        // find that item 3 is absent.
        static_cast<CVxFillShape*>(named.GetEntry(0)->m_shape)->SetFill(FillModel(kKindPacked, 3));
        itemIndex = Store(named);
    }
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"truncated", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"unknown class", unknown},
        {"item count beyond the data", beyond},
        {"unknown item kind", badKind},
        {"600 gradients", many},
        {"a shape named twice", shared},
        {"an item the file lacks", itemIndex},
    };
    const DWORD gdiBefore = ProcessGdiObjectCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path("damaged.ksl");
        WriteBytes(path, std::string(c.bytes.begin(), c.bytes.end()));
        // Measured over two runs of five reads after the first, which makes what the process
        // keeps: a read that leaks leaves five times its loss in both runs, while the process's
        // own noise (a few hundred bytes the system allocates once, at a time of its choosing)
        // lands in one run only.
        constexpr int kReads = 5;
        size_t heapMarks[3] = {};
        for (int pass = 0; pass <= 2 * kReads; ++pass) {
            // There are eleven passes, 0 to 10. Marks fall at pass 1 (index 0) and pass 6 (index
            // 1), and the last is taken after the loop, so the two runs are passes 1 to 5 and 6 to
            // 10. The mark comes before the list is cleared, while it still holds the message of
            // the pass before.
            if (pass % kReads == 1) heapMarks[pass / kReads] = HeapBytesInUse();
            app.m_messages.clear();
            CSymbolLibraryDoc reread;
            EXPECT_FALSE(reread.OnOpenDocument(path.c_str()));
            // Exactly one message, with the same text whatever the damage was.
            EXPECT_EQ(app.m_messages, std::vector<std::string>{path + "\nFailed to open document."});
            EXPECT_EQ(reread.GetCount(), 0);
            EXPECT_EQ(reread.GetPackedItemCount(), 0);
            EXPECT_EQ(reread.GetFillTables().GetGradientCount(), 0);
            EXPECT_EQ(reread.m_pCurrentEntry, nullptr);
        }
        heapMarks[2] = HeapBytesInUse();  // holding one message, as the other two marks do
        app.m_messages.clear();
        const auto growth = [&](int run) {
            return static_cast<long long>(heapMarks[run + 1]) - static_cast<long long>(heapMarks[run]);
        };
        // The limit is 40 bytes for five reads: a loss of 8 bytes in each read reaches it in both
        // runs and fails, while noise in one run is dropped by taking the smaller.
        EXPECT_LT(std::min(growth(0), growth(1)), 8 * kReads)
            << growth(0) << " and " << growth(1) << " bytes left";
    }
    // Compared once after all the cases, so a GDI object left behind by a refused file in any of
    // them shows here.
    EXPECT_EQ(ProcessGdiObjectCount(), gdiBefore);
}

}  // namespace
