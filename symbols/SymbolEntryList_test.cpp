// A library's entries in the sorted lists of its views: each line finds its own entry again, and
// the library's current entry its line.
#include "symbols/SymbolEntryList.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "symbols/testing/SymbolTesting.h"

#include "platform/testing/gtest_wine.h"

#include <string>
#include <vector>

namespace {

class SymbolEntryListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "lists", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr));
        for (const char* name : {"Gear", "Bolt", "Axle"})
            m_library.AddEntry(new CSymLibEntry(MakeSymbolRect(0, 0, 20, 10, name), 72, 4));
    }
    void TearDown() override {
        m_parent.DestroyWindow();
        DrainThreadMessages();
    }

    // Fills the list and reads back, line by line, the names of the entries the lines stand for,
    // and the line of the current entry when it is each entry in turn and when there is none.
    template <typename SymbolList>
    void Check(SymbolList& list) {
        FillEntryList(m_library, list);
        std::vector<std::string> names;
        for (int line = 0; line < list.GetCount(); ++line) {
            list.SetCurSel(line);
            const CSymLibEntry* entry = SelectedEntryOf(&m_library, list);
            names.push_back(entry != nullptr ? entry->GetName().GetString() : "(none)");
        }
        EXPECT_EQ(names, (std::vector<std::string>{"Axle", "Bolt", "Gear"}));
        const int lineOfEntry[] = {2, 1, 0};  // Gear, Bolt, Axle
        for (int i = 0; i < 3; ++i) {
            m_library.m_pCurrentEntry = m_library.GetEntry(i);
            EXPECT_EQ(LineOfCurrentEntry(m_library, list), lineOfEntry[i]);
        }
        m_library.m_pCurrentEntry = nullptr;
        EXPECT_EQ(LineOfCurrentEntry(m_library, list), -1);
        FillEntryList(m_library, list);  // again: the old lines go
        EXPECT_EQ(list.GetCount(), 3);
        EXPECT_EQ(SelectedEntryOf(&m_library, list), nullptr);
    }

    TestWinApp m_app;
    CWnd m_parent;
    CSymbolLibraryDoc m_library;
};

TEST_F(SymbolEntryListTest, ASortedListBoxsLinesStandForTheirEntries) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_SORT, CRect(0, 0, 100, 100), &m_parent, 1));
    Check(list);
}

TEST_F(SymbolEntryListTest, ASortedComboBoxsLinesStandForTheirEntries) {
    CComboBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 0, 100, 100), &m_parent, 1));
    Check(list);
}

}  // namespace
