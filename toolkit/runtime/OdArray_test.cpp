/*
 * Exercises the copy-on-write array with plain integers and with strings, so that both element
 * policies are covered. Most cases compare contents, capacity and block address: equal addresses
 * show that two arrays still share, different ones that a write or assignElements gave one its own
 * block. References held on the static empty buffer are measured as differences, since other
 * arrays may hold some too. Later cases make an allocation fail, ask for an impossible capacity
 * and share one block between threads.
 */
#include "runtime/OdArray.h"
#include "runtime/OdString.h"
#include "runtime/testing/AllocFailureInjector.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

typedef OdArray<int, OdMemoryAllocator<int>> IntArray;
typedef OdArray<OdString> StringArray;

OdInt32 emptyCount()
{
    return OdArrayBuffer::g_empty_array_buffer.refCount();
}

// Asks for room for just these values, so that the next insertion has to grow the block; several
// tests rely on that.
IntArray makeInts(std::initializer_list<int> values, int growBy = -200)
{
    IntArray a(unsigned(values.size()), growBy);
    for (int v : values)
        a.append(v);
    return a;
}

template <class A>
std::vector<typename A::value_type> items(const A& a)
{
    // The parameter is const, so the read-only iterators are used and looking at the elements does
    // not unshare the array.
    return std::vector<typename A::value_type>(a.begin(), a.end());
}

// Expects an OdError with the code (and nothing else) from f.
template <class F>
void expectCode(F f, OdResult code)
{
    // Only OdError is caught; any other exception leaves the function and fails the test.
    try {
        f();
        ADD_FAILURE() << "no error thrown";
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), code);
    }
}

TEST(OdArray, DefaultArraySharesTheEmptyBuffer)
{
    const OdInt32 before = emptyCount();
    {
        IntArray a;
        EXPECT_EQ(emptyCount(), before + 1);
        EXPECT_EQ(a.size(), 0u);
        EXPECT_EQ(a.physicalLength(), 0u);
        // An array without storage gives null here, not the address behind the static header.
        EXPECT_EQ(a.begin(), nullptr);
        EXPECT_EQ(a.end(), nullptr);
    }
    EXPECT_EQ(emptyCount(), before);
}

TEST(OdArray, FirstGrowthGivesTheRequestThenTriples)
{
    IntArray a;
    // A percentage of length 0 adds nothing, so the request of 5 is taken as it is.
    a.resize(5);
    EXPECT_EQ(a.physicalLength(), 5u);
    EXPECT_EQ(a.growLength(), -200);
    a.append(1);
    EXPECT_EQ(a.physicalLength(), 15u);  // 5 + 5 * 200 / 100
}

TEST(OdArray, SetGrowLengthKeepsTheStepThroughGrowth)
{
    const OdInt32 before = emptyCount();
    IntArray a;
    a.setGrowLength(-100);
    EXPECT_EQ(emptyCount(), before);   // a buffer of its own, with no room yet
    EXPECT_EQ(a.physicalLength(), 0u);
    for (int i = 0; i < 10; ++i)
        a.append(i);
    EXPECT_EQ(a.growLength(), -100);
    // The capacity goes 1, 2, 4, 8, 16, growing when the length reaches 1, 2, 4 and 8.
    EXPECT_EQ(a.physicalLength(), 16u);  // doubling from 1

    // A shared array is unshared first: the other owner keeps its step.
    IntArray b(a);
    b.setGrowLength(4);
    EXPECT_EQ(b.growLength(), 4);
    EXPECT_EQ(a.growLength(), -100);
    EXPECT_EQ(b.size(), 10u);
}

// One growth step: an array of the given length and grow-by is asked for request elements and must
// end with capacity want.
struct GrowthCase {
    const char* name;
    int growBy;
    unsigned length;
    unsigned request;
    unsigned want;
};

// Steps round up, so 9 and 13 both give 16. In the last row 10 per cent of 10 gives only 11, and
// the request of 20 wins.
const GrowthCase kGrowth[] = {
    {"step 8, request 13", 8, 3, 13, 16},
    {"step 8, request 9", 8, 3, 9, 16},
    {"200 percent of 10, request 11", -200, 10, 11, 30},
    {"50 percent of 10, request 11", -50, 10, 11, 15},
    {"percentage below the request", -10, 10, 20, 20},
};

TEST(OdArray, GrowthRule)
{
    for (const GrowthCase& c : kGrowth) {
        SCOPED_TRACE(c.name);
        IntArray a(c.length, c.growBy);
        // The percentage is taken from the length, not the capacity, so the elements must exist
        // before reserve is called.
        a.resize(c.length);
        a.reserve(c.request);
        EXPECT_EQ(a.physicalLength(), c.want);
        EXPECT_EQ(a.size(), c.length);
    }
}

TEST(OdArray, InsertAtLengthAppendsAndPastItThrowsLeavingTheArray)
{
    IntArray a = makeInts({1, 2, 3});
    a.insertAt(3, 4);
    EXPECT_EQ(items(a), (std::vector<int>{1, 2, 3, 4}));
    // This copy shares the block, so an insertion that unshared before checking its index would
    // show as a changed address.
    const IntArray before = a;
    expectCode([&] { a.insertAt(5, 9); }, eInvalidIndex);
    EXPECT_EQ(items(a), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(a.getPtr(), before.getPtr());  // still shared: nothing was written
    a.insertAt(0, 0);
    a.insertAt(2, 7);
    EXPECT_EQ(items(a), (std::vector<int>{0, 1, 7, 2, 3, 4}));
}

TEST(OdArray, InsertingAnOwnElementSurvivesReallocation)
{
    IntArray full = makeInts({10, 20, 30}, -200);
    // Without a full block the insertion below would not reallocate and the test would prove
    // nothing.
    ASSERT_EQ(full.physicalLength(), full.size());
    // The argument refers into the block that growth replaces; its value 30 has to outlive that
    // block.
    full.insertAt(0, full[2]);
    EXPECT_EQ(items(full), (std::vector<int>{30, 10, 20, 30}));

    // Capacity 2 and step 2: the insertion grows the block to 4 and the resize to 6, each time
    // with an argument from the old block.
    StringArray strings(2, 2);
    strings.append(OdString(u"a"));
    strings.append(OdString(u"b"));
    strings.insertAt(0, strings[1]);
    strings.resize(5, strings[0]);
    ASSERT_EQ(strings.size(), 5u);
    EXPECT_EQ(strings[0], OdString(u"b"));
    EXPECT_EQ(strings[1], OdString(u"a"));
    EXPECT_EQ(strings[2], OdString(u"b"));
    EXPECT_EQ(strings[4], OdString(u"b"));
}

TEST(OdArray, InsertingAnOwnElementWithRoomToSpareKeepsItsValue)
{
    // Capacity 10 rules out reallocation; here the danger is the shift, which moves other values
    // into the slot the argument refers to.
    IntArray a(10, 8);
    a.append(1);
    a.append(2);
    a.append(3);
    // a[1] is 2, but after the shift that slot holds 1.
    a.insertAt(0, a[1]);
    EXPECT_EQ(items(a), (std::vector<int>{2, 1, 2, 3}));
    // a[3] is 3 and moves two places, to index 5, before the two new slots are filled.
    a.insertAt(1, 2, a[3]);
    EXPECT_EQ(items(a), (std::vector<int>{2, 3, 3, 1, 2, 3}));
}

TEST(OdArray, CopiesShareUntilOneIsWritten)
{
    IntArray a = makeInts({1, 2, 3});
    IntArray b = a;
    EXPECT_EQ(a.getPtr(), b.getPtr());
    *b.begin() = 9;
    // The non-const begin() had to unshare b before handing out a writable pointer.
    EXPECT_NE(a.getPtr(), b.getPtr());
    EXPECT_EQ(items(a), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(items(b), (std::vector<int>{9, 2, 3}));
    IntArray c = a;
    c.at(1) = 7;
    EXPECT_EQ(a[1], 2);
    const IntArray& constA = a;
    IntArray d = a;
    EXPECT_EQ(constA[0], 1);
    EXPECT_EQ(d.getPtr(), a.getPtr());  // reading never copies
}

TEST(OdArray, CheckedAccessThrowsInvalidIndex)
{
    IntArray a = makeInts({1, 2});
    EXPECT_THROW(a.at(2), OdError_InvalidIndex);
    // The largest unsigned value would pass for -1 in a signed comparison with the length.
    EXPECT_THROW(a.at(unsigned(-1)), OdError_InvalidIndex);
    EXPECT_THROW(a.removeAt(2), OdError_InvalidIndex);
    IntArray empty;
    EXPECT_THROW(empty.last(), OdError_InvalidIndex);
    expectCode([&] { a.getAt(5); }, eInvalidIndex);
}

TEST(OdArray, RemoveSubArray)
{
    IntArray a = makeInts({0, 1, 2, 3, 4});
    // Both indexes are inclusive. Refused are a last before the first, a last past the end, and a
    // first equal to the length.
    expectCode([&] { a.removeSubArray(2, 1); }, eInvalidIndex);
    expectCode([&] { a.removeSubArray(3, 5); }, eInvalidIndex);
    expectCode([&] { a.removeSubArray(5, 5); }, eInvalidIndex);
    a.removeSubArray(1, 2);
    EXPECT_EQ(items(a), (std::vector<int>{0, 3, 4}));
    const unsigned capacity = a.physicalLength();
    a.removeSubArray(0, a.size() - 1);
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.physicalLength(), capacity);
}

TEST(OdArray, EraseGivesThePositionAfterwards)
{
    IntArray a = makeInts({0, 1, 2, 3});
    // The range is half open: 1 and 2 go, and the result points at the 3 that closed the gap.
    int* p = a.erase(a.begin() + 1, a.begin() + 3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(*p, 3);
    p = a.erase(a.begin());
    EXPECT_EQ(*p, 3);
    a.clear();
    EXPECT_TRUE(a.isEmpty());
    // begin() and end() are both null on an empty array, and erase accepts that pair.
    EXPECT_EQ(a.erase(a.begin(), a.end()), nullptr);
}

TEST(OdArray, SetPhysicalLength)
{
    const OdInt32 before = emptyCount();
    IntArray a = makeInts({1, 2, 3, 4});
    // A capacity below the length cuts the array: 3 and 4 are dropped.
    a.setPhysicalLength(2);
    EXPECT_EQ(a.physicalLength(), 2u);
    EXPECT_EQ(items(a), (std::vector<int>{1, 2}));
    a.setPhysicalLength(7);
    EXPECT_EQ(a.physicalLength(), 7u);
    a.setPhysicalLength(0);
    EXPECT_TRUE(a.isEmpty());
    // Capacity 0 returns the array to the shared empty buffer, one reference more than before it
    // existed.
    EXPECT_EQ(emptyCount(), before + 1);
}

TEST(OdArray, AssignmentToItselfKeepsElements)
{
    StringArray a;
    a.append(OdString(u"x"));
    StringArray& same = a;
    // Releasing the old block before taking the new reference would destroy the only copy.
    a = same;
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0], OdString(u"x"));
}

TEST(OdArray, RangesAppendAndFind)
{
    IntArray a = makeInts({1, 2, 3});
    // The source is the array itself, and its block is full, so it is replaced while being read.
    a.append(a);
    EXPECT_EQ(items(a), (std::vector<int>{1, 2, 3, 1, 2, 3}));
    const int more[] = {8, 9};
    a.insert(a.begin() + 1, more, more + 2);
    EXPECT_EQ(items(a), (std::vector<int>{1, 8, 9, 2, 3, 1, 2, 3}));
    // The range calls report a bad position as invalid input, unlike insertAt, which reports an
    // invalid index.
    expectCode([&] { a.insertRange(99, more, more + 1); }, eInvalidInput);
    expectCode([&] { a.insertRange(0, more + 1, more); }, eInvalidInput);
    unsigned at = 0;
    // The value 2 stands at 3 and 6; starting at 4 skips the first.
    EXPECT_TRUE(a.find(2, at, 4));
    EXPECT_EQ(at, 6u);
    EXPECT_FALSE(a.find(7, at));
    // The start must be below the length, here 8.
    EXPECT_THROW(a.find(1, at, 8), OdError_InvalidIndex);
    EXPECT_EQ(a.appendDefault(), 0);
    EXPECT_EQ(a.size(), 9u);
}

struct AssignRangeCase {
    const char* name;
    unsigned from, to;  // the range [from, to) of {0, 1, 2, 3, 4}
    std::vector<int> want;
};
const AssignRangeCase kAssignOwnRange[] = {
    {"the whole array", 0, 5, {0, 1, 2, 3, 4}},
    {"a middle range", 1, 4, {1, 2, 3}},
    {"a head", 0, 2, {0, 1}},
    {"a tail", 3, 5, {3, 4}},
    {"one element", 2, 3, {2}},
    {"empty inside", 2, 2, {}},
    {"empty at the end", 5, 5, {}},
};

TEST(OdArray, AssignRangeOfTheArrayItselfGivesThatRange)
{
    for (const auto& c : kAssignOwnRange) {
        SCOPED_TRACE(c.name);
        IntArray a = makeInts({0, 1, 2, 3, 4});
        // Calling begin() through a const reference gives pointers into the block without asking
        // for write access.
        const IntArray& r = a;
        a.assignRange(r.begin() + c.from, r.begin() + c.to);
        EXPECT_EQ(items(a), c.want);

        // The same range read from a copy that shares the block: the copy keeps its elements.
        IntArray b = makeInts({0, 1, 2, 3, 4});
        const IntArray shared = b;
        b.assignRange(shared.begin() + c.from, shared.begin() + c.to);
        EXPECT_EQ(items(b), c.want);
        EXPECT_EQ(items(shared), (std::vector<int>{0, 1, 2, 3, 4}));
    }
}

TEST(OdArray, AssignRangeOfObjectsFromElsewhereAndBadRanges)
{
    StringArray a;
    a.append(OdString(u"old"));
    // Sharing the block forces the assignment to leave the old element for this copy.
    const StringArray copy = a;
    const OdString source[] = {OdString(u"p"), OdString(u"q")};
    a.assignRange(source, source + 2);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0], OdString(u"p"));
    EXPECT_EQ(a[1], OdString(u"q"));
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy[0], OdString(u"old"));
    a.assignRange(source, source);
    EXPECT_TRUE(a.isEmpty());

    IntArray ints = makeInts({1, 2, 3});
    const IntArray& r = ints;
    expectCode([&] { ints.assignRange(r.begin() + 2, r.begin() + 1); }, eInvalidInput);
    // The range starts inside the three elements but ends one past them.
    expectCode([&] { ints.assignRange(r.begin() + 1, r.begin() + 4); }, eInvalidInput);
    EXPECT_EQ(items(ints), (std::vector<int>{1, 2, 3}));
}

TEST(OdArray, AssignElementsGivesAnUnsharedCopy)
{
    StringArray source;
    source.append(OdString(u"a"));
    source.append(OdString(u"b"));

    StringArray target;
    target.append(OdString(u"x"));
    const StringArray targetsCopy = target;
    target.assignElements(source);
    ASSERT_EQ(target.size(), 2u);
    // Unlike plain assignment, assignElements copies the elements and does not share the block.
    EXPECT_NE(target.getPtr(), source.getPtr());
    EXPECT_EQ(target[1], OdString(u"b"));
    ASSERT_EQ(targetsCopy.size(), 1u);
    EXPECT_EQ(targetsCopy[0], OdString(u"x"));

    // From itself, and from a copy sharing its block: the elements stay, the block becomes its own.
    StringArray self = source;
    // self shares its block with source, so assigning it to itself is not a no-op: it must come
    // out with a block of its own.
    self.assignElements(self);
    EXPECT_NE(self.getPtr(), source.getPtr());
    ASSERT_EQ(self.size(), 2u);
    EXPECT_EQ(self[0], OdString(u"a"));
    // Emptying source afterwards proves that self no longer depends on the common block.
    source.assignElements(StringArray());
    EXPECT_TRUE(source.isEmpty());
    EXPECT_EQ(self[1], OdString(u"b"));

    IntArray longer = makeInts({1, 2, 3, 4});
    IntArray shorter = makeInts({7});
    longer.assignElements(shorter);
    EXPECT_EQ(items(longer), (std::vector<int>{7}));
    shorter.assignElements(makeInts({5, 6, 7, 8, 9}));
    EXPECT_EQ(items(shorter), (std::vector<int>{5, 6, 7, 8, 9}));
}

TEST(OdArray, ObjectElementsAreDestroyedWithTheLastHolder)
{
    OdString text(u"shared text");
    {
        StringArray a;
        a.append(text);
        a.append(text);
        StringArray b = a;
        b.removeAt(0);
        EXPECT_EQ(a.size(), 2u);
        EXPECT_EQ(b.size(), 1u);
        // a is the sole holder by now, as b unshared when it removed an element; one string is
        // destroyed here and the others at the end of the scope.
        a.resize(1);
    }
    EXPECT_EQ(text, OdString(u"shared text"));
}

TEST(OdArray, FailedGrowthKeepsBlockAndLength)
{
    // Both ways of growing are tried: a block with one owner may be reallocated, a shared one has
    // to be copied to a new block.
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared block" : "own block");
        IntArray a = makeInts({1, 2, 3});
        IntArray other = a;
        if (!shared)
            other.clear();
        const int* block = a.getPtr();
        {
            // The next allocation fails. The inner scope ends the injection before the checks
            // below, which allocate vectors, and failed() confirms that the failure really
            // happened.
            AllocFailureInjector failNext(0);
            expectCode([&] { a.insertAt(3, 4); }, eOutOfMemory);
            EXPECT_TRUE(failNext.failed());
        }
        EXPECT_EQ(a.getPtr(), block);
        EXPECT_EQ(items(a), (std::vector<int>{1, 2, 3}));
    }
}

TEST(OdArray, CapacityThatDoesNotFitThirtyTwoBitsIsOutOfMemory)
{
    OdArray<char, OdMemoryAllocator<char>> bytes;
    // The request is above INT32_MAX, so the growth rule passes it on as it is and the block size
    // check refuses it.
    expectCode([&] { bytes.reserve(0xFFFFFFF0u); }, eOutOfMemory);
    EXPECT_TRUE(bytes.isEmpty());
}

}  // namespace

namespace {

// Copies of one array made and changed on several threads: each writer gets its
// own block and the shared one is freed exactly once.
TEST(OdArray, SharedBuffersAcrossThreads)
{
    StringArray shared;
    for (int i = 0; i < 16; ++i)
        shared.append(OdString(u"item"));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Capturing by value gives each thread its own array object on the common block; only the
        // counter and the elements are shared.
        threads.emplace_back([shared]() mutable {
            for (int i = 0; i < 200; ++i) {
                StringArray copy = shared;
                // Odd rounds write and so unshare the copy; even rounds only take and drop
                // references.
                if (i % 2)
                    copy.setAt(0, OdString(u"changed"));
                StringArray again(copy);
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(shared[0], OdString(u"item"));
    EXPECT_EQ(shared.size(), 16u);
}

}  // namespace
