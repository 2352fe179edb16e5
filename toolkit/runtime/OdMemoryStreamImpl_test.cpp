/*
 * Exercises the paged memory stream mainly where page boundaries matter: full last pages, seeks,
 * overwrites, truncation and refused reads. The PagedStream cases run on the embedded form once
 * for each page size and express their offsets through page(), so the same boundaries are hit at
 * both sizes. Two plain tests cover the counted heap form and a failed page allocation. Many cases
 * first fill the stream, then move the position, because the current page left by one call decides
 * the path of the next.
 */
#include "runtime/OdMemoryStreamImpl.h"

#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// The embedded form with a chosen page size, as an owner embeds it.
class EmbeddedStream : public OdMemoryStreamImpl<> {
public:
    explicit EmbeddedStream(OdUInt32 nPageSize) : OdMemoryStreamImpl<>(nPageSize) {}
};

std::vector<OdUInt8> countingBytes(size_t n)
{
    // Byte i holds (i + 1) modulo 256, so the values run from 1 to 255, then 0, and repeat.
    std::vector<OdUInt8> bytes(n);
    std::iota(bytes.begin(), bytes.end(), OdUInt8(1));
    return bytes;
}

class PagedStream : public testing::TestWithParam<OdUInt32> {
protected:
    // Each test gets its own empty stream, which has no page until the first write.
    EmbeddedStream s{GetParam()};
    OdUInt32 page() const { return GetParam(); }
};

TEST_P(PagedStream, ExactlyOnePageLeavesNoCurrentPageAndTheNextByteAppends)
{
    const auto bytes = countingBytes(page());
    s.putBytes(bytes.data(), page());
    EXPECT_EQ(s.tell(), page());
    EXPECT_EQ(s.length(), page());
    EXPECT_EQ(s.pageCount(), 1u);
    // Filling the page moves on to its successor, which does not exist yet, so the current page is
    // null and the next write must append one.
    EXPECT_TRUE(s.atPageBoundaryBehindLastPage());

    s.putByte(0xAB);
    EXPECT_EQ(s.pageCount(), 2u);
    EXPECT_EQ(s.length(), page() + 1u);
    EXPECT_EQ(s.seek(page(), OdDb::kSeekFromStart), page());
    EXPECT_EQ(s.getByte(), 0xAB);  // the second page starts at pageSize
    s.rewind();
    EXPECT_EQ(s.getByte(), 1);
}

TEST_P(PagedStream, ZeroByteReadsAndWritesChangeNothing)
{
    // A null buffer is accepted here because a zero count returns before the buffer is used.
    s.putBytes(nullptr, 0);
    s.getBytes(nullptr, 0);
    EXPECT_EQ(s.length(), 0u);
    EXPECT_EQ(s.pageCount(), 0u);
}

TEST_P(PagedStream, SeeksOnAnEmptyStreamAndOutOfRange)
{
    EXPECT_EQ(s.seek(0, OdDb::kSeekFromStart), 0u);
    EXPECT_EQ(odErrorCodeOf([&] { s.seek(1, OdDb::kSeekFromStart); }), eEndOfFile);
    // The target 0 - 1 wraps to the largest unsigned value and is refused as past the end.
    EXPECT_EQ(odErrorCodeOf([&] { s.seek(-1, OdDb::kSeekFromCurrent); }), eEndOfFile);
    EXPECT_EQ(odErrorCodeOf([&] { s.seek(OdInt64(OdUInt64(1) << 63), OdDb::kSeekFromStart); }), eEndOfFile);
    // The origin is checked before the shortcut for offset 0, so even this seek throws.
    EXPECT_EQ(odErrorCodeOf([&] { s.seek(0, OdDb::FilerSeekType(3)); }), eInvalidInput);

    const auto bytes = countingBytes(page() + 10);
    s.putBytes(bytes.data(), OdUInt32(bytes.size()));
    EXPECT_EQ(s.seek(0, OdDb::kSeekFromEnd), s.length());
    EXPECT_EQ(odErrorCodeOf([&] { s.seek(1, OdDb::kSeekFromEnd); }), eEndOfFile);
    EXPECT_EQ(s.tell(), s.length());  // a refused seek moves nothing
}

TEST_P(PagedStream, ReadingOneBytePastTheEndCopiesNothing)
{
    const auto bytes = countingBytes(page() + 5);
    s.putBytes(bytes.data(), OdUInt32(bytes.size()));
    s.seek(3, OdDb::kSeekFromStart);
    std::vector<OdUInt8> out(bytes.size(), 0xEE);
    // From position 3, size - 3 bytes are left, so this asks for one too many; the 0xEE filling
    // would reveal a partial copy.
    EXPECT_EQ(odErrorCodeOf([&] { s.getBytes(out.data(), OdUInt32(bytes.size() - 2)); }), eEndOfFile);
    EXPECT_EQ(out, std::vector<OdUInt8>(bytes.size(), 0xEE));
    EXPECT_EQ(s.tell(), 3u);

    s.getBytes(out.data(), OdUInt32(bytes.size() - 3));
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + long(bytes.size() - 3), bytes.begin() + 3));
    EXPECT_EQ(odErrorCodeOf([&] { s.getByte(); }), eEndOfFile);
}

TEST_P(PagedStream, ReadingTheLastByteOfTheLastFullPageLeavesNoCurrentPage)
{
    const auto bytes = countingBytes(2 * page());
    s.putBytes(bytes.data(), OdUInt32(bytes.size()));
    // The position is at the end with no current page, so this seek walks back from the last page.
    s.seek(-1, OdDb::kSeekFromEnd);
    EXPECT_EQ(s.getByte(), bytes.back());
    EXPECT_TRUE(s.atPageBoundaryBehindLastPage());
    EXPECT_EQ(odErrorCodeOf([&] { s.getByte(); }), eEndOfFile);
}

TEST_P(PagedStream, WritingAtTheLengthOfFullPagesAppendsWithoutOverwriting)
{
    const auto bytes = countingBytes(2 * page());
    s.putBytes(bytes.data(), OdUInt32(bytes.size()));
    // Without this rewind the position would already equal the length, and the seek would return
    // early without looking for a page.
    s.rewind();
    s.seek(0, OdDb::kSeekFromEnd);
    EXPECT_TRUE(s.atPageBoundaryBehindLastPage());
    s.putByte(0x5A);
    EXPECT_EQ(s.pageCount(), 3u);
    s.seek(-2, OdDb::kSeekFromEnd);
    EXPECT_EQ(s.getByte(), bytes.back());
    EXPECT_EQ(s.getByte(), 0x5A);
}

TEST_P(PagedStream, OverwritingInTheMiddleKeepsTheBytesBehind)
{
    const auto bytes = countingBytes(3 * page());
    s.putBytes(bytes.data(), OdUInt32(bytes.size()));
    // From page() - 1, page() + 2 bytes cover the last byte of the first page, the whole second
    // page and the first byte of the third.
    const std::vector<OdUInt8> patch(page() + 2, 0);
    s.seek(page() - 1, OdDb::kSeekFromStart);
    s.putBytes(patch.data(), OdUInt32(patch.size()));
    EXPECT_EQ(s.length(), bytes.size());
    EXPECT_EQ(s.pageCount(), 3u);
    std::vector<OdUInt8> out(bytes.size());
    s.rewind();
    s.getBytes(out.data(), OdUInt32(out.size()));
    std::vector<OdUInt8> want = bytes;
    std::fill(want.begin() + page() - 1, want.begin() + 2 * page() + 1, 0);
    EXPECT_EQ(out, want);
}

TEST_P(PagedStream, TruncateAfterRewindKeepsTheFirstPage)
{
    const auto bytes = countingBytes(3 * page() + 7);
    s.putBytes(bytes.data(), OdUInt32(bytes.size()));
    s.rewind();
    // The first page is current after the rewind, so it survives while the three behind it are
    // freed.
    s.truncate();
    EXPECT_EQ(s.length(), 0u);
    EXPECT_EQ(s.pageCount(), 4u);  // pages ever appended
    s.putBytes(bytes.data(), OdUInt32(page() + 1));
    EXPECT_EQ(s.pageCount(), 5u);  // the first page was kept, one more appended
}

TEST_P(PagedStream, TruncateWithoutCurrentPageDoesNothing)
{
    const auto bytes = countingBytes(page());
    s.putBytes(bytes.data(), page());
    // The full page left no current page, so truncate returns at once and the length stays.
    s.truncate();
    EXPECT_EQ(s.length(), page());
}

TEST_P(PagedStream, SeeksReachEveryOffsetFromEveryStart)
{
    const auto bytes = countingBytes(4 * page() + 3);
    s.putBytes(bytes.data(), OdUInt32(bytes.size()));
    const OdUInt64 n = bytes.size();
    const OdUInt64 offsets[] = {0, 1, page() - 1, page(), page() + 1, 2 * page(), 3 * page() + 1, n - 1};
    for (OdUInt64 from : offsets)
        for (OdUInt64 to : offsets) {
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            // The absolute seek undoes the step made by the previous getByte; the relative one
            // then starts exactly at from, and covers a zero distance when both are equal.
            s.seek(OdInt64(from), OdDb::kSeekFromStart);
            s.seek(OdInt64(to) - OdInt64(from), OdDb::kSeekFromCurrent);
            EXPECT_EQ(s.getByte(), bytes[to]);
        }
}

INSTANTIATE_TEST_SUITE_P(PageSizes, PagedStream, testing::Values(1024u, 4096u));

TEST(OdMemoryStream, HeapFormIsACountedStreamOf1024BytePages)
{
    OdStreamBufPtr p = OdMemoryStream::createObject();
    EXPECT_EQ(p->refCount(), 1);
    EXPECT_TRUE(p->fileName().isEmpty());
    EXPECT_TRUE(p->isEof());
    const auto bytes = countingBytes(1500);
    p->putBytes(bytes.data(), OdUInt32(bytes.size()));
    // The cast is needed because pageCount belongs to the memory stream; 1500 bytes take one full
    // page of 1024 and part of a second.
    EXPECT_EQ(static_cast<OdMemoryStream*>(p.get())->pageCount(), 2u);
    EXPECT_EQ(p->seek(0, OdDb::kSeekFromStart), 0u);

    // The stream base's copy goes through getBytes and putBytes.
    OdStreamBufPtr q = OdMemoryStream::createObject();
    p->copyDataTo(q, 10, 1410);
    // The end offset is exclusive: 1410 - 10 gives 1400 bytes, read across the boundary at 1024.
    EXPECT_EQ(q->length(), 1400u);
    q->rewind();
    EXPECT_EQ(q->getByte(), bytes[10]);
}

TEST(OdMemoryStream, APageThatCannotBeAllocatedThrowsOutOfMemory)
{
    EmbeddedStream s(16);
    const auto bytes = countingBytes(20);
    // Exactly one page is filled, so the next write must allocate before it can copy anything.
    s.putBytes(bytes.data(), 16);
    {
        // Lives only in this block, so allocation works again for the checks below.
        AllocFailureInjector failFirst(0);
        EXPECT_EQ(odErrorCodeOf([&] { s.putBytes(bytes.data(), 4); }), eOutOfMemory);
    }
    // The allocation fails before a page is linked or the position moves, so the 16 bytes remain
    // readable.
    EXPECT_EQ(s.length(), 16u);
    s.rewind();
    EXPECT_EQ(s.getByte(), 1);
}

}  // namespace
