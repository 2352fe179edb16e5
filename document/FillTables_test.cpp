/*
 * Checks that merging fill items read from a block reuses the equal entries of a new drawing,
 * appends the others, and leaves the tables' counts as they were when it is refused. MakeEntry
 * turns a spec into an item that owns its pattern or gradient. The first test runs a list of
 * cases, each on a fresh drawing whose tables are filled up as the case asks, and compares the
 * exception's cause, the map and the counts. The second looks at what the appended entries hold.
 * Both tests clear their entries themselves, because the merge leaves them with the caller.
 */
#include "document/FillTables.h"

#include "document/KestraneDoc.h"
#include "platform/testing/DibTesting.h"

#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kPatterns = 71;   // a new drawing's patterns, items 0-70
constexpr int kGradients = 8;   // and gradients, items 71-78
constexpr int kItems = kPatterns + kGradients;
constexpr int kFull = CFillTables::kTableSize;

// Copies of the drawing's own entries exercise the matching, entries made from a colour exercise
// the appending, and kNothing the refusal of an unknown kind.
enum class Made { kDrawingPattern, kNewPattern, kDrawingGradient, kNewGradient, kNothing };

struct EntrySpec {
    int32_t index;  // as the block names it
    Made made;
    int which;      // the drawing's entry copied, or the new picture's colour
};

// An item as a block's reader makes it: owning a copy of what it names.
CPackedItem MakeEntry(const CKestraneDoc& drawing, const EntrySpec& spec) {
    CPackedItem item;
    // The item owns its target from here on, so the test that receives it has to call Clear on it.
    item.m_owned = 1;
    switch (spec.made) {
    case Made::kDrawingPattern:
    case Made::kNewPattern: {
        HBITMAP bitmap = spec.made == Made::kNewPattern ? MakeSolidDib(8, 8, static_cast<uint32_t>(spec.which))
                                                        : drawing.CreatePatternBitmap(spec.which);
        auto pattern = std::make_unique<CPackedDIB>();
        pattern->SetBitmap(bitmap);
        ::DeleteObject(bitmap);
        item.m_kind = CPackedItem::kPattern;
        // The unique_ptr holds the block until it is complete, then release leaves the item as its
        // one owner.
        item.m_target = pattern.release();
        break;
    }
    case Made::kDrawingGradient:
    case Made::kNewGradient: {
        auto gradient = std::make_unique<CGradientPack>();
        if (spec.made == Made::kDrawingGradient) {
            *gradient = drawing.GetGradientTable()[spec.which];
        } else {
            // Two stops run from the given colour to black at a fixed angle, so two specs with the
            // same colour make equal gradients.
            gradient->m_positions.Add(0.0);
            gradient->m_positions.Add(1.0);
            gradient->m_colors.Add(static_cast<COLORREF>(spec.which));
            gradient->m_colors.Add(0x000000);
            gradient->m_angle = 30.0;
        }
        item.m_kind = CPackedItem::kGradient;
        item.m_target = gradient.release();
        break;
    }
    case Made::kNothing:
        // Kind 7 is neither a pattern nor a gradient, and no target is set for it.
        item.m_kind = 7;
        break;
    }
    return item;
}

// Which counts are raised to the table size before the merge; kItems raises both and also fills up
// the item list.
enum class Full { kNone, kPatterns, kGradients, kItems };

struct MergeCase {
    const char* name;
    std::vector<EntrySpec> entries;
    Full full;
    int checkRaises;  // the cause the caller's check raises, or -1 for none
    int refusal;      // the archive exception's cause, or -1 for none
    std::vector<std::pair<int32_t, int>> map;  // block index -> item
    int patterns;   // the tables' counts after the merge
    int gradients;
};

// Where a case is refused by a full table or an unknown kind, an acceptable new entry stands
// before the refused one, so unchanged counts show that it was not appended on the way. In the
// third case indexes 9 and 12 become items 79 and 80, and the equal entries 200 and 201 map to the
// same two, which leaves 72 patterns and 9 gradients.
const MergeCase kMerges[] = {
    {"a pattern the drawing has takes its item", {{40, Made::kDrawingPattern, 5}}, Full::kNone, -1, -1,
     {{40, 5}}, kPatterns, kGradients},
    {"a gradient the drawing has takes its item", {{3, Made::kDrawingGradient, 2}}, Full::kNone, -1, -1,
     {{3, kPatterns + 2}}, kPatterns, kGradients},
    {"new entries are appended once, in order, however often the block names them",
     {{9, Made::kNewGradient, 0x3366CC}, {12, Made::kNewPattern, 0x00A0B0C0}, {200, Made::kNewGradient, 0x3366CC},
      {201, Made::kNewPattern, 0x00A0B0C0}, {0, Made::kDrawingPattern, 70}},
     Full::kNone, -1, -1, {{9, kItems}, {12, kItems + 1}, {200, kItems}, {201, kItems + 1}, {0, 70}},
     kPatterns + 1, kGradients + 1},
    {"a full gradient table refuses a new gradient",
     {{12, Made::kNewPattern, 0x00102030}, {9, Made::kNewGradient, 0x3366CC}}, Full::kGradients, -1,
     CArchiveException::badIndex, {}, kPatterns, kFull},
    {"a full pattern table refuses a new pattern",
     {{9, Made::kNewGradient, 0x3366CC}, {12, Made::kNewPattern, 0x00102030}}, Full::kPatterns, -1,
     CArchiveException::badIndex, {}, kFull, kGradients},
    {"what the caller's check raises leaves the tables as they were",
     {{9, Made::kNewGradient, 0x3366CC}, {12, Made::kNewPattern, 0x00102030}}, Full::kNone,
     CArchiveException::badSchema, CArchiveException::badSchema, {}, kPatterns, kGradients},
    {"a full table takes what it has already", {{12, Made::kDrawingPattern, 6}, {9, Made::kDrawingGradient, 1}},
     Full::kItems, -1, -1, {{12, 6}, {9, kPatterns + 1}}, kFull, kFull},
    {"an index beyond the table is refused", {{kFull, Made::kDrawingGradient, 1}}, Full::kNone, -1,
     CArchiveException::badIndex, {}, kPatterns, kGradients},
    {"an item of another kind is refused",
     {{9, Made::kNewGradient, 0x3366CC}, {4, Made::kNothing, 0}}, Full::kNone, -1, CArchiveException::badClass, {},
     kPatterns, kGradients},
};

TEST(FillTables, MergeTakesEqualEntriesAndAppendsTheRestOrRefusesBeforeAnyChange) {
    for (const MergeCase& c : kMerges) {
        SCOPED_TRACE(c.name);
        CKestraneDoc drawing;
        // The factory settings give the known 71 patterns and 8 gradients, whatever defaults are
        // stored on the machine.
        drawing.FillNewDocument(true);
        CFillTables& fills = drawing.GetFillTables();
        ASSERT_EQ(fills.GetItemCount(), kItems);
        // Raising the count is enough to make a table full; the entries behind it keep their
        // initial state.
        if (c.full == Full::kPatterns || c.full == Full::kItems) fills.SetPatternCount(kFull);
        if (c.full == Full::kGradients || c.full == Full::kItems) fills.SetGradientCount(kFull);
        // Empty items bring the list from 79 up to kFull, so a merge that succeeds here must have
        // reused what was there.
        for (int i = kItems; c.full == Full::kItems && i < kFull; ++i) fills.AddItem(CPackedItem{});
        const int items = fills.GetItemCount();

        FillEntries entries;
        for (const EntrySpec& spec : c.entries) entries.emplace_back(spec.index, MakeEntry(drawing, spec));
        CDWordArray map;
        int refusal = -1;
        int checked = 0;
        try {
            fills.Merge(entries, map, [&](const CDWordArray& made) {
                EXPECT_EQ(&made, &map);
                EXPECT_EQ(fills.GetItemCount(), items);  // nothing changed yet
                ++checked;
                // This throws out of the callback and through Merge, which must pass the cause on
                // unchanged.
                if (c.checkRaises >= 0) AfxThrowArchiveException(c.checkRaises);
            });
        } catch (CArchiveException* e) {
            refusal = e->m_cause;
            // MFC throws a pointer, which the catcher frees; the cause has to be read before that.
            e->Delete();
        }
        // Cleared after success and refusal alike, and ahead of the checks, so that a failing
        // ASSERT cannot leave the targets behind.
        for (auto& entry : entries) entry.second.Clear();

        EXPECT_EQ(refusal, c.refusal);
        // The check runs once when the merge goes through or when it raises the refusal itself. A
        // refusal by Merge comes earlier, so the count is then 0.
        EXPECT_EQ(checked, c.refusal < 0 || c.checkRaises >= 0 ? 1 : 0);
        EXPECT_EQ(fills.GetPatternCount(), c.patterns);
        EXPECT_EQ(fills.GetGradientCount(), c.gradients);
        int added = 0;
        for (const auto& [index, item] : c.map) {
            ASSERT_EQ(map.GetSize(), kFull);
            EXPECT_EQ(map[index], static_cast<DWORD>(item)) << index;
            // The highest new item gives the number appended, so repeated entries count once: with
            // 79 items before and 80 as the highest, added is 2.
            if (item >= items) added = std::max(added, item - items + 1);
        }
        EXPECT_EQ(fills.GetItemCount(), items + added);
    }
}

// Appended entries are the drawing's own: the items borrow the tables' new entries, which hold
// what the block held.
TEST(FillTables, MergedEntriesLiveInTheTables) {
    CKestraneDoc drawing;
    drawing.FillNewDocument(true);
    FillEntries entries;
    entries.emplace_back(30, MakeEntry(drawing, {30, Made::kNewPattern, 0x00A0B0C0}));
    entries.emplace_back(31, MakeEntry(drawing, {31, Made::kNewGradient, 0x3366CC}));
    CDWordArray map;
    drawing.GetFillTables().Merge(entries, map);

    const CPackedItem* pattern = drawing.GetPackedItem(static_cast<int>(map[30]));
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->m_owned, 0);
    // The place after the 71 patterns of a new drawing, so the item refers to the newly added
    // table entry.
    EXPECT_EQ(pattern->GetIndex(drawing), kPatterns);
    HBITMAP bitmap = drawing.CreatePatternBitmap(kPatterns);
    EXPECT_EQ(FirstPixel(bitmap), 0x00A0B0C0u);
    ::DeleteObject(bitmap);
    const CPackedItem* gradient = drawing.GetPackedItem(static_cast<int>(map[31]));
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->m_owned, 0);
    EXPECT_EQ(gradient->GetIndex(drawing), kGradients);
    // Compares with the entry's own gradient, so it has to come before the entries are cleared.
    EXPECT_TRUE(*gradient->GetGradient() == *entries[1].second.GetGradient());
    for (auto& entry : entries) entry.second.Clear();
}

}  // namespace
