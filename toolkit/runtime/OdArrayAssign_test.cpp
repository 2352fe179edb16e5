/*
 * Checks the copying assignments of the reference-counted array and the editing calls of OdVector.
 * The array cases turn on aliasing: the source may share the target's block or be a range inside
 * it, so the target and the other owner are both read back. Refused calls run through
 * odErrorCodeOf, whose result is compared with the expected code, and the container is then read
 * again to show it is unchanged.
 */
#include "runtime/OdArray.h"
#include "runtime/OdString.h"
#include "runtime/OdVector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

typedef OdArray<int, OdMemoryAllocator<int>> IntArray;

IntArray ints(std::initializer_list<int> values)
{
    IntArray a;
    for (int v : values)
        a.append(v);
    return a;
}

TEST(OdArrayAssign, AssignElementsGivesAnUnsharedCopy)
{
    const IntArray source = ints({1, 2, 3});
    IntArray a = ints({9});
    a.assignElements(source);
    EXPECT_EQ(a, source);
    a[0] = 7;
    EXPECT_EQ(source[0], 1);

    // From an array that shares the block: the result owns one.
    IntArray shared = source;
    shared.assignElements(source);
    shared[1] = 8;
    EXPECT_EQ(source[1], 2);

    IntArray empty;
    a.assignElements(empty);
    EXPECT_TRUE(a.isEmpty());
}

TEST(OdArrayAssign, AssignRangeOfItself)
{
    IntArray a = ints({1, 2, 3, 4, 5});
    // The source is elements 1 to 3 of the block being overwritten, so 2, 3, 4 must reach the
    // front without being lost.
    a.assignRange(a.getPtr() + 1, a.getPtr() + 4);
    EXPECT_EQ(a, ints({2, 3, 4}));

    OdArray<OdString> strings;
    for (const char16_t* s : {u"a", u"b", u"c"})
        strings.append(OdString(s));
    // A second owner of the block, so the assignment below may not edit it in place.
    const OdArray<OdString> other = strings;
    strings.assignRange(strings.getPtr() + 2, strings.getPtr() + 3);
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0], OdString(u"c"));
    EXPECT_EQ(other.size(), 3u);  // a sharer keeps its elements

    EXPECT_EQ(odErrorCodeOf([&] { a.assignRange(a.getPtr() + 1, a.getPtr()); }), eInvalidInput);
    EXPECT_EQ(a, ints({2, 3, 4}));
}

TEST(OdVector, InsertRemoveAndErase)
{
    OdVector<OdUInt32> v;
    v.append(1);
    v.append(3);
    v.insertAt(1, 2);
    v.insertAt(3, 4);
    ASSERT_EQ(v.size(), 4u);
    // With length 4, index 4 would still append; 5 is past that.
    EXPECT_EQ(odErrorCodeOf([&] { v.insertAt(5, 9); }), eInvalidIndex);
    v.removeAt(0);
    EXPECT_EQ(v[0], 2u);
    // Three elements are left, so 3 is a valid place to insert but not to remove.
    EXPECT_EQ(odErrorCodeOf([&] { v.removeAt(3); }), eInvalidIndex);

    // {2, 3, 4} loses its first element; the returned pointer is at the 3 that moved into its
    // place.
    OdUInt32* at = v.erase(v.begin(), v.begin() + 1);
    EXPECT_EQ(*at, 3u);
    EXPECT_EQ(v.size(), 2u);
    // first at or past the length, and last before first, are refused before anything changes.
    EXPECT_EQ(odErrorCodeOf([&] { v.erase(v.end(), v.end()); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { v.erase(v.begin() + 1, v.begin()); }), eInvalidIndex);
    EXPECT_EQ(v.size(), 2u);
    v.erase(v.begin(), v.end());
    EXPECT_TRUE(v.isEmpty());
}

}  // namespace
