/*
 * Checks the text extents key and the cache built on it. The key tests compare keys made from
 * small variations of one text and style. The cache tests store recognisable extents and then ask
 * which keys are still found, which shows the eviction order, who owns the text, and which
 * thread's map answers. The cache and the thread count are process-wide, so the fixture empties
 * the one and resets the other around each of its tests. Thread tests register ids first and raise
 * the thread count afterwards, because the count decides whether the shared map or a per-thread
 * map is consulted.
 */
#include "gi/context/OdGiTextExtentsCache.h"

#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdOs.h"
#include "runtime/OdThreadsCounter.h"
#include "runtime/testing/FakeSystemServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The x value marks the entry, so a lookup shows which store it came from: cachedExtentsOf(2000)
// comes back with max.x 2000.
OdGiTextExtents cachedExtentsOf(double x)
{
    return OdGiTextExtents{OdGePoint3d(0, 0, 0), OdGePoint3d(x, 1, 0), OdGePoint3d(x, 0, 0)};
}

// A style, and texts that stay alive for the keys that refer to them.
class TextExtentsCacheTest : public ::testing::Test {
protected:
    // Drops whatever an earlier test in the same process left in the cache.
    TextExtentsCacheTest() { odgiTextExtentsCacheUninit(); }
    ~TextExtentsCacheTest() override
    {
        // This body runs before the members are destroyed, so services, style and texts still
        // exist while the cache is emptied. Without the reset to 1, a count of 2 or 3 would leak
        // into later tests.
        odThreadCountPtr()->threadCount.store(1);
        odgiTextExtentsCacheUninit();
    }

    OdGiTextExtentsKey key(int n, OdUInt32 flags = 0)
    {
        // Gives each n from 0 up its own text: 1 makes "text b", 27 makes "text bx". The strings
        // sit behind unique_ptr because the key, built with length -1, keeps a bare pointer to the
        // characters, and a growing vector would otherwise move short strings stored inline.
        texts.push_back(std::make_unique<std::u16string>(u"text " + std::u16string(1, char16_t(u'a' + n % 26)) +
                                                        std::u16string(size_t(n / 26), u'x')));
        return OdGiTextExtentsKey(style, texts.back()->c_str(), -1, flags);
    }
    bool has(const OdGiTextExtentsKey& k)
    {
        // A hit counts as a use, so calling this also changes which entry is evicted next.
        OdGiTextExtents value;
        return odgiTextExtentsCacheLookup(k, value);
    }
    void setThreadCount(int n) { odThreadCountPtr()->threadCount.store(n); }

    FakeSystemServices services;
    OdGiTextStyleData style;
    std::vector<std::unique_ptr<std::u16string>> texts;
};

TEST(OdGiTextExtentsKey, PartOfATextIsCopiedAndEqualsTheSameTextWhole)
{
    FakeSystemServices services;
    OdGiTextStyleData style;
    const OdGiTextExtentsKey whole(style, u"abc", -1, 0);
    const OdGiTextExtentsKey counted(style, u"abc", 3, 0);
    // Three units of a six-unit text have no zero after them, so this key needs a copy. The count
    // of 3 above equals the text's length and needs none.
    const OdGiTextExtentsKey part(style, u"abcdef", 3, 0);
    EXPECT_FALSE(whole.ownsText());
    EXPECT_FALSE(counted.ownsText());
    EXPECT_TRUE(part.ownsText());
    EXPECT_EQ(whole, part);
    // Equal keys must hash alike, since compare() looks at the hashes before anything else.
    EXPECT_EQ(whole.hash(), part.hash());
    const OdGiTextExtentsKey copy(part);
    EXPECT_NE(copy.text(), part.text());
    EXPECT_EQ(copy, part);
    // A count past the text's end measures the whole text and reads nothing beyond it.
    EXPECT_FALSE(OdGiTextExtentsKey(style, u"ab", 50, 0).ownsText());
}

TEST(OdGiTextExtentsKey, EveryFieldTells)
{
    FakeSystemServices services;
    OdGiTextStyleData style;
    const OdGiTextExtentsKey base(style, u"abc", -1, 0);
    EXPECT_NE(base, OdGiTextExtentsKey(style, u"abd", -1, 0));
    EXPECT_NE(base, OdGiTextExtentsKey(style, u"abc", -1, 4));
    OdGiTextStyleData bigger = style;
    bigger.setTextSize(2.5);
    EXPECT_NE(base, OdGiTextExtentsKey(bigger, u"abc", -1, 0));
    OdGiTextStyleData named = style;
    named.setBigFontName(u"big.shx");
    EXPECT_NE(base, OdGiTextExtentsKey(named, u"abc", -1, 0));
    OdGiTextStyleData flagged = style;
    flagged.setStyleFlag0x04(true);
    EXPECT_NE(base, OdGiTextExtentsKey(flagged, u"abc", -1, 0));
    // Keys order one way only.
    const OdGiTextExtentsKey other(style, u"xyz", -1, 0);
    EXPECT_EQ(base.compare(other) < 0, other.compare(base) > 0);
}

TEST_F(TextExtentsCacheTest, LeastRecentlyUsedEntryIsEvicted)
{
    std::vector<OdGiTextExtentsKey> keys;
    // One key more than the 2000 entries the shared map holds.
    for (int i = 0; i < 2001; ++i)
        keys.push_back(key(i));
    for (int i = 0; i < 2000; ++i)
        odgiTextExtentsCacheStore(keys[i], cachedExtentsOf(i));
    // Looking up the oldest protects it: the next store evicts the second oldest.
    ASSERT_TRUE(has(keys[0]));
    odgiTextExtentsCacheStore(keys[2000], cachedExtentsOf(2000));
    EXPECT_TRUE(has(keys[0]));
    EXPECT_FALSE(has(keys[1]));
    EXPECT_TRUE(has(keys[2]));
    OdGiTextExtents value;
    ASSERT_TRUE(odgiTextExtentsCacheLookup(keys[2000], value));
    EXPECT_EQ(value.max.x, 2000.0);
}

TEST_F(TextExtentsCacheTest, KeysDifferingInTextAreDifferentEntries)
{
    const OdGiTextExtentsKey a(style, u"abc", -1, 0);
    const OdGiTextExtentsKey b(style, u"abd", -1, 0);
    odgiTextExtentsCacheStore(a, cachedExtentsOf(1));
    EXPECT_TRUE(has(a));
    EXPECT_FALSE(has(b));
    odgiTextExtentsCacheStore(b, cachedExtentsOf(2));
    OdGiTextExtents value;
    ASSERT_TRUE(odgiTextExtentsCacheLookup(a, value));
    EXPECT_EQ(value.max.x, 1.0);
}

TEST_F(TextExtentsCacheTest, StoredKeyOwnsItsText)
{
    // The caller's text sits in its own allocation and is freed right after the store.
    std::unique_ptr<OdChar[]> text(new OdChar[4]{u'a', u'b', u'c', 0});
    // With length -1 the temporary key refers to the caller's buffer. The cache has to copy the
    // text here, or the lookups below would compare against freed memory.
    odgiTextExtentsCacheStore(OdGiTextExtentsKey(style, text.get(), -1, 0), cachedExtentsOf(3));
    text.reset();
    EXPECT_TRUE(has(OdGiTextExtentsKey(style, u"abc", -1, 0)));
    EXPECT_TRUE(has(OdGiTextExtentsKey(style, u"abcdef", 3, 0)));
}

TEST_F(TextExtentsCacheTest, FirstRegisteredThreadInheritsTheSharedMap)
{
    const OdGiTextExtentsKey k = key(1);
    odgiTextExtentsCacheStore(k, cachedExtentsOf(1));
    // Flipping the top bit gives a second id that cannot equal the caller's. The caller's id
    // stands first, so it is the one that inherits the shared map.
    const OdUInt32 ids[2] = {odOsCurrentThreadId(), odOsCurrentThreadId() ^ 0x80000000u};
    odgiTextExtentsCacheAttachThreads(2, ids);
    setThreadCount(2);
    EXPECT_TRUE(has(k));
    // Registering again changes nothing.
    odgiTextExtentsCacheAttachThreads(1, ids);
    EXPECT_TRUE(has(k));
}

TEST_F(TextExtentsCacheTest, NewThreadTakesTheMapOfAnEndedOne)
{
    const OdUInt32 self = odOsCurrentThreadId();
    odgiTextExtentsCacheAttachThreads(1, &self);
    setThreadCount(2);
    const OdGiTextExtentsKey k = key(7);
    odgiTextExtentsCacheStore(k, cachedExtentsOf(7));
    odgiTextExtentsCacheDetachThreads(1, &self);
    // Unknown ids are ignored.
    const OdUInt32 unknown = self + 1;
    odgiTextExtentsCacheDetachThreads(1, &unknown);
    bool found = false;
    // The worker registers itself after the main thread's id was detached, so it takes over the
    // map in which key 7 was stored. The join comes before found is read, so the two threads do
    // not race on it.
    std::thread worker([&] {
        const OdUInt32 id = odOsCurrentThreadId();
        odgiTextExtentsCacheAttachThreads(1, &id);
        found = has(k);
        odgiTextExtentsCacheDetachThreads(1, &id);
    });
    worker.join();
    EXPECT_TRUE(found);
}

TEST_F(TextExtentsCacheTest, UnregisteredThreadUsesTheFallbackMap)
{
    // Registers an id other than the caller's, so the stores below come from a thread without a
    // map of its own.
    const OdUInt32 other = odOsCurrentThreadId() ^ 0x40000000u;
    odgiTextExtentsCacheAttachThreads(1, &other);
    setThreadCount(3);
    std::vector<OdGiTextExtentsKey> keys;
    // 1001 stores push out exactly the first key, which shows that the fallback map holds 1000
    // entries.
    for (int i = 0; i < 1001; ++i) {
        keys.push_back(key(i));
        odgiTextExtentsCacheStore(keys.back(), cachedExtentsOf(i));
    }
    EXPECT_FALSE(has(keys[0]));
    EXPECT_TRUE(has(keys[1]));
    EXPECT_TRUE(has(keys[1000]));
    // The registered thread's map (the shared one) saw none of it.
    setThreadCount(1);
    EXPECT_FALSE(has(keys[1000]));
}

// Does without the fixture, so that the test itself makes each init and uninit call.
TEST(OdGiTextExtentsCache, UninitialisingTwiceOrBeforeAnyUseDoesNothing)
{
    odgiTextExtentsCacheUninit();
    odgiTextExtentsCacheUninit();
    odgiTextExtentsCacheInit();
    odgiTextExtentsCacheInit();
    FakeSystemServices services;
    OdGiTextStyleData style;
    const OdGiTextExtentsKey k(style, u"abc", -1, 0);
    odgiTextExtentsCacheStore(k, cachedExtentsOf(1));
    odgiTextExtentsCacheUninit();
    odgiTextExtentsCacheUninit();
    // The next use starts an empty cache.
    OdGiTextExtents value;
    EXPECT_FALSE(odgiTextExtentsCacheLookup(k, value));
    // The lookup above started a new cache, which is removed here while the services still exist.
    odgiTextExtentsCacheUninit();
}

}  // namespace
