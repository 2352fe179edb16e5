// The saved-view list on its own: what it deletes, where a view goes by its shortcut, the
// shortcut a new view is offered, and a list taken over whole.
#include "document/SavedViewList.h"

#include "platform/testing/gtest_wine.h"

#include <vector>

namespace {

// Each test must bring this back to zero by its end, because the tests compare it with absolute
// numbers.
int g_liveViews = 0;

// A view that counts how many of its kind are alive.
class CCountedView : public CSavedView {
public:
    CCountedView(const char* name, int32_t shortcut) {
        m_name = name;
        m_shortcut = shortcut;
        ++g_liveViews;
    }
    // Reached when the list deletes through a CSavedView pointer, as the destructor is virtual
    // from CObject on.
    ~CCountedView() override { --g_liveViews; }
};

std::vector<CString> Names(const CSavedViewList& list) {
    std::vector<CString> out;
    for (INT_PTR i = 0; i < list.GetCount(); ++i) out.push_back(list.GetAt(i)->m_name);
    return out;
}

TEST(SavedViewList, DeletesWhatItHoldsWhenItGoesWhenEmptiedAndOneByOne) {
    {
        // The inner block ends the list's life before the count is checked, which puts its
        // destructor to the test.
        CSavedViewList list;
        list.Add(new CCountedView("a", 1));
        list.Add(new CCountedView("b", 0));
        list.Add(new CCountedView("c", 0));
        list.DeleteAt(1);
        EXPECT_EQ(g_liveViews, 2);
        EXPECT_EQ(Names(list), (std::vector<CString>{"a", "c"}));
    }
    EXPECT_EQ(g_liveViews, 0);
    CSavedViewList list;
    list.Add(new CCountedView("a", 1));
    list.DeleteAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(g_liveViews, 0);
    // An emptied list must still take views; this one is deleted when the list goes at the end of
    // the test.
    list.Add(new CCountedView("again", 0));
    EXPECT_EQ(Names(list), (std::vector<CString>{"again"}));
}

TEST(SavedViewList, AViewGoesBeforeTheFirstWithoutAShortcutOrWithAHigherOne) {
    const struct {
        const char* name;
        int32_t shortcut;
        std::vector<CString> want;
    } cases[] = {
        {"lowest shortcut", 1, {"new", "two", "four", "none"}},
        {"between two", 3, {"two", "new", "four", "none"}},
        {"a shortcut already taken goes after it", 2, {"two", "new", "four", "none"}},
        {"highest shortcut, before the views without one", 5, {"two", "four", "new", "none"}},
        {"without a shortcut, last", CSavedView::kNoShortcut, {"two", "four", "none", "new"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSavedViewList list;
        // Add appends without sorting, so the three are given in their final order.
        // InsertByShortcut then places only the new view: shortcut 3 passes "two", stops at "four"
        // (4 > 3) and goes in at index 1.
        list.Add(new CCountedView("two", 2));
        list.Add(new CCountedView("four", 4));
        list.Add(new CCountedView("none", 0));
        list.InsertByShortcut(new CCountedView("new", c.shortcut));
        EXPECT_EQ(Names(list), c.want);
    }
    EXPECT_EQ(g_liveViews, 0);
}

TEST(SavedViewList, TheFreeShortcutIsTheLowestNotTaken) {
    const struct {
        const char* name;
        std::vector<int32_t> taken;
        int32_t want;
    } cases[] = {
        {"none taken", {}, 1},
        {"1, 2 and 4 taken", {4, 1, 2}, 3},
        {"only views without one", {0, 0}, 1},
        {"all five taken", {5, 4, 3, 2, 1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSavedViewList list;
        // The order given does not matter: 4, 1, 2 are held as 1, 2, 4, and the search finds 1 and
        // 2 taken and returns 3.
        for (int32_t n : c.taken) list.InsertByShortcut(new CCountedView("v", n));
        EXPECT_EQ(list.FindFreeShortcut(), c.want);
    }
}

TEST(SavedViewList, ReplaceAllDeletesTheOldViewsAndTakesTheNewOnesInTheirOrder) {
    CSavedViewList list;
    list.Add(new CCountedView("old", 1));
    CSavedViewList read;
    read.Add(new CCountedView("first", 0));
    // A shortcut after a view without one is an order InsertByShortcut would not make, so a
    // ReplaceAll that sorted would fail here.
    read.Add(new CCountedView("second", 3));
    list.ReplaceAll(read);
    EXPECT_EQ(Names(list), (std::vector<CString>{"first", "second"}));
    EXPECT_EQ(read.GetCount(), 0);
    // "old" is gone and the two taken over live on. Had they stayed in the other list as well,
    // both destructors would delete them.
    EXPECT_EQ(g_liveViews, 2);
}

}  // namespace
