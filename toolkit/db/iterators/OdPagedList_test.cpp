/*
 * Checks how the list fills pages, how positions step over empty pages, how find walks on and what
 * a failed allocation leaves behind. Page capacity is 2 throughout, so five entries already span
 * three pages.
 */
#include "db/iterators/OdPagedList.h"

#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Makes distinct pointer values from small numbers; they are only stored and compared, so they
// need not point at anything.
void* entry(std::uintptr_t n)
{
    return reinterpret_cast<void*>(n);
}

TEST(PagedList, AppendingFillsPagesToTheirCapacity)
{
    OdPagedList list(2);
    for (std::uintptr_t n = 1; n <= 5; ++n)
        list.append(entry(n));
    EXPECT_EQ(list.count(), 5u);
    EXPECT_EQ(list.pageCount(), 3u);
    std::vector<OdUInt32> counts;
    for (const OdPagedList::Page* pPage = list.firstPage(); pPage; pPage = pPage->pNext)
        counts.push_back(pPage->nCount);
    EXPECT_EQ(counts, (std::vector<OdUInt32>{2, 2, 1}));
    EXPECT_EQ(list.lastPage()->pPrev->pPrev, list.firstPage());
    EXPECT_EQ(list.lastEntry().entry(), entry(5));
}

TEST(PagedList, PositionsStepOverEmptyPagesAndWrapBeforeTheFirst)
{
    OdPagedList list(2);
    list.append(entry(1));
    list.appendPage();
    // Storing into a page directly bypasses append, so the page's count and the list's count are
    // both set by hand.
    list.appendPage()->entries()[0] = entry(2);
    list.lastPage()->nCount = 1;
    list.addToCount(1);
    OdPagedList::Position at = list.begin();
    // The step gives index 1 on a page holding one entry, then passes the empty second page to
    // index 0 of the third.
    at.next();
    ASSERT_TRUE(at.isValid());
    EXPECT_EQ(at.entry(), entry(2));
    at.next();
    EXPECT_EQ(at, list.end());
    at.previous();
    // This second step back starts at index 0 of the third page and crosses the empty page to the
    // first entry.
    at.previous();
    EXPECT_EQ(at.entry(), entry(1));
    at.previous();
    EXPECT_EQ(at.nIndex, 0xFFFFFFFFu);
    EXPECT_FALSE(at.isValid());
    OdPagedList::Position none;
    none.next();
    none.previous();
    EXPECT_EQ(none.pPage, nullptr);
}

TEST(PagedList, FindWalksOnFromTheStartAcrossPages)
{
    OdPagedList list(2);
    for (std::uintptr_t n = 1; n <= 5; ++n)
        list.append(entry(n));
    const OdPagedList::Position four = list.find(list.begin(), entry(4));
    EXPECT_EQ(four.pPage, list.firstPage()->pNext);
    EXPECT_EQ(four.nIndex, 1u);
    // From a position beyond its page's count the walk moves to the next page.
    const OdPagedList::Position five = list.find(OdPagedList::Position{list.firstPage(), 7}, entry(5));
    EXPECT_EQ(five.pPage, list.lastPage());
    // An entry before the start, or not there at all, is walked past the last page.
    EXPECT_EQ(odErrorCodeOf([&] { list.find(four, entry(1)); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { list.find(list.begin(), entry(9)); }), eInvalidIndex);
    // A null start page throws at once, before an entry is compared.
    EXPECT_EQ(odErrorCodeOf([&] { list.find(OdPagedList::Position{}, entry(1)); }), eInvalidIndex);
}

TEST(PagedList, APageThatCannotBeAllocatedThrowsOutOfMemory)
{
    OdPagedList list(2);
    AllocFailureInjector failure(0);
    EXPECT_EQ(odErrorCodeOf([&] { list.append(entry(1)); }), eOutOfMemory);
    // The throw comes before the page is linked or the entry counted.
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(list.pageCount(), 0u);
}

}  // namespace
