/*
 * Checks the view record's compatibility rules with a table of cases, then the sharing of the
 * frozen-layer list between copies, the model's queries per view and two array helpers. A table
 * row alters one or both of two default records and states the mask, the flag and the expected
 * answer, so a new rule needs only a new row.
 */
#include "gs/cache/OdGsModelViewRecord.h"

#include "gs/cache/OdGsArrayHelpers.h"
#include "gs/testing/GsTestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// One row of the table: mine is the record asked, other the one its geometry was made for. Both
// are default-constructed before change runs, so a row shows just what differs.
struct CompatibilityCase {
    const char* name;
    std::function<void(OdGsModelViewRecord& mine, OdGsModelViewRecord& other)> change;
    OdUInt32 mask;
    bool bFrozenFlag;
    bool want;
};

// The masks are literal bit values, not the enum's names, so the rows also pin the numbering of
// the bits they use. Two rows bracket the default tolerance: a deviation difference of 1e-11 is
// accepted, while a value e difference of 1e-9 is refused.
const CompatibilityCase kCompatibility[] = {
    {"mask 0 without the flag: compatible whatever differs",
     [](OdGsModelViewRecord& m, OdGsModelViewRecord&) { m.regenKind = 3; }, 0, false, true},
    {"a larger deviation here is accepted", [](OdGsModelViewRecord& m, OdGsModelViewRecord&) { m.deviation = 2.0; },
     0x40, false, true},
    {"a smaller deviation here is not", [](OdGsModelViewRecord&, OdGsModelViewRecord& o) { o.deviation = 2.0; },
     0x40, false, false},
    {"a deviation below by the tolerance only is accepted",
     [](OdGsModelViewRecord&, OdGsModelViewRecord& o) { o.deviation = 1e-11; }, 0x40, false, true},
    {"the frozen-layer flag with mask 0x20000: identical records are incompatible",
     [](OdGsModelViewRecord&, OdGsModelViewRecord&) {}, 0x20000, true, false},
    {"the frozen-layer flag compares the lists",
     [](OdGsModelViewRecord& m, OdGsModelViewRecord&) { m.frozenLayers.push_back(testId(1)); }, 0x2, true, false},
    {"a NaN in value c makes records unequal",
     [](OdGsModelViewRecord& m, OdGsModelViewRecord& o) {
         // Both records get the same NaN, so the mismatch can come only from NaN comparing unequal
         // to itself.
         m.frontClip = o.frontClip = std::numeric_limits<double>::quiet_NaN();
     },
     0x10000, false, false},
    {"another regeneration kind", [](OdGsModelViewRecord& m, OdGsModelViewRecord&) { m.regenKind = 3; }, 0x2, false,
     false},
    {"another camera position under the kind mask",
     [](OdGsModelViewRecord& m, OdGsModelViewRecord&) { m.eyeLocation.set(0, 0, 5); }, 0x2, false, true},
    {"another camera position under its own mask",
     [](OdGsModelViewRecord& m, OdGsModelViewRecord&) { m.eyeLocation.set(0, 0, 5); }, 0x800, false, false},
    {"an up vector within the tolerance",
     [](OdGsModelViewRecord& m, OdGsModelViewRecord&) { m.upVector.set(0, 1e-12, 0); }, 0x2000, false, true},
    {"value e off by more than the tolerance", [](OdGsModelViewRecord& m, OdGsModelViewRecord&) { m.valueE = 1e-9; },
     0x40000, false, false},
    {"word h", [](OdGsModelViewRecord& m, OdGsModelViewRecord&) { m.wordH = 1; }, 0x4000000, false, false},
};

}  // namespace

TEST(OdGsModelViewRecord, Compatibility)
{
    for (const auto& c : kCompatibility) {
        // Puts the row's name into a failure message, since the rows share one EXPECT line.
        SCOPED_TRACE(c.name);
        OdGsModelViewRecord mine;
        OdGsModelViewRecord other;
        c.change(mine, other);
        EXPECT_EQ(mine.isCompatible(other, c.mask, c.bFrozenFlag), c.want);
    }
}

TEST(OdGsModelViewRecord, CopiesShareTheFrozenLayerList)
{
    OdGsModelViewRecord record;
    record.frozenLayers.push_back(testId(1));
    OdGsModelViewRecord copy = record;
    EXPECT_EQ(copy.frozenLayers.getPtr(), record.frozenLayers.getPtr());
    // Mask 0x1 leaves out the frozen-layer bit, so with the flag set the answer rests on the equal
    // ids and then on the lists.
    EXPECT_TRUE(record.isCompatible(copy, 0x1, true));
}

TEST(OdGsModelViewRecord, ModelQueriesPerView)
{
    OdSmartPtr<RecordingModel> model = OdRxObjectImpl<RecordingModel>::createObject();
    // Leaves the model with two records, 0 and 1, of which only 1 has its top bit set.
    model->setRegenerate(1, true);
    EXPECT_FALSE(model->isViewUnused(0));
    EXPECT_TRUE(model->isViewUnused(1));  // its change word is negative
    EXPECT_TRUE(model->isViewUnused(2));  // at the record count
    EXPECT_TRUE(model->isViewUnused(100));
    EXPECT_EQ(model->viewChanges(1), OdGsModelViewRecord::kRegenerate);
    // Past the last record isViewUnused answers true, but viewChanges has no word to return and
    // throws.
    EXPECT_THROW(model->viewChanges(2), OdError);
}

TEST(OdGsArrayHelpers, SortedMembershipAndSetEntries)
{
    OdArray<OdInt32, OdMemoryAllocator<OdInt32>> sorted;
    for (OdInt32 v : {-5, 0, 3, 9})
        sorted.push_back(v);
    EXPECT_TRUE(odgsSortedContains(sorted, OdInt32(3)));
    // 4 falls between two elements and 10 beyond the last, so both ways of missing are covered.
    EXPECT_FALSE(odgsSortedContains(sorted, OdInt32(4)));
    EXPECT_FALSE(odgsSortedContains(sorted, OdInt32(10)));

    int a = 1;
    int b = 2;
    OdArray<int*, OdMemoryAllocator<int*>> entries;
    // The entries stand at 0 and 3, with nulls at 1, 2 and 4. The first next() skips two nulls to
    // reach 3, and the second passes the trailing null and ends the walk.
    for (int* p : {&a, static_cast<int*>(nullptr), static_cast<int*>(nullptr), &b, static_cast<int*>(nullptr)})
        entries.push_back(p);
    OdGsSetEntryIterator<int*, OdMemoryAllocator<int*>> it(entries);
    it.next();
    EXPECT_EQ(it.index(), 3u);
    it.next();
    EXPECT_TRUE(it.done());
}
