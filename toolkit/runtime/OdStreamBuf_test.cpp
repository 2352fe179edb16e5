/*
 * Checks the base stream class's block copying, its byte and position helpers and its error codes
 * against three small test streams. VectorStream keeps real bytes and logs the size of each
 * transfer, CountingStream only adds up sizes so that a copy of several GiB needs no storage, and
 * BareStream overrides nothing. Each test builds its own streams through make(), drives them
 * through the base class's methods, then compares the logs, counters, bytes or thrown codes.
 */
#include "runtime/OdStreamBuf.h"

#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
// A stream over a byte vector that records the sizes of its reads and writes.
class VectorStream : public OdStreamBuf {
public:
    std::vector<OdUInt8> data;
    OdUInt64 position = 0;
    std::vector<OdUInt32> reads;
    std::vector<OdUInt32> writes;

    OdUInt64 length() override { return data.size(); }
    OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType) override
    {
        switch (seekType) {
        case OdDb::kSeekFromStart:
            position = static_cast<OdUInt64>(offset);
            break;
        case OdDb::kSeekFromCurrent:
            // A negative offset works through unsigned wrap-around: from position 20, an offset of
            // -5 gives 15.
            position += static_cast<OdUInt64>(offset);
            break;
        default:
            // An origin other than the start or the current position is refused, so a base method
            // that used one would make its test fail.
            throw OdError(eInvalidInput);
        }
        return position;
    }
    void getBytes(void* buffer, OdUInt32 numBytes) override
    {
        // The check comes before the copy and the log, so a refused read leaves position and reads
        // as they were.
        if (position + numBytes > data.size())
            throw OdError(eInvalidInput);
        std::memcpy(buffer, data.data() + position, numBytes);
        position += numBytes;
        reads.push_back(numBytes);
    }
    void putBytes(const void* buffer, OdUInt32 numBytes) override
    {
        const OdUInt8* bytes = static_cast<const OdUInt8*>(buffer);
        // Writing past the end grows the vector first; a gap left by an earlier seek is filled
        // with zeros.
        if (position + numBytes > data.size())
            data.resize(position + numBytes);
        std::memcpy(data.data() + position, bytes, numBytes);
        position += numBytes;
        writes.push_back(numBytes);
    }
};

// A stream of any length whose bytes are not stored: it only counts them.
class CountingStream : public OdStreamBuf {
public:
    OdUInt64 size = 0;
    OdUInt64 position = 0;
    OdUInt64 bytesRead = 0;
    OdUInt64 bytesWritten = 0;

    OdUInt64 length() override { return size; }
    OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType) override
    {
        // An origin other than the start counts from the current position.
        position = (seekType == OdDb::kSeekFromStart ? 0 : position) + static_cast<OdUInt64>(offset);
        return position;
    }
    // The buffer is left untouched, so this stream can check only the size of a copy, not its
    // contents.
    void getBytes(void*, OdUInt32 numBytes) override
    {
        position += numBytes;
        bytesRead += numBytes;
    }
    void putBytes(const void*, OdUInt32 numBytes) override { bytesWritten += numBytes; }
};

// A stream that provides nothing but its reference counting.
class BareStream : public OdStreamBuf { };

// Bytes step by 7 modulo 256 from 3 (3, 10, 17, ...). As 7 is odd, 256 neighbouring bytes all
// differ, so a copy that is off by a few bytes does not compare equal.
std::vector<OdUInt8> pattern(size_t n)
{
    std::vector<OdUInt8> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<OdUInt8>(i * 7 + 3);
    return v;
}

template <class Stream> OdSmartPtr<Stream> make()
{
    return OdRxObjectImpl<Stream>::createObject();
}

TEST(OdStreamBuf, CopiesInChunksOf4096)
{
    auto source = make<VectorStream>();
    auto destination = make<VectorStream>();
    source->data = pattern(10000);
    // The range 0, 0 is expected to mean the whole stream, unlike 100, 100 in a later test, which
    // copies nothing.
    source->copyDataTo(destination.get(), 0, 0);
    // 10000 bytes make two full chunks of 4096 (8192 bytes) and a rest of 1808.
    EXPECT_EQ(source->reads, (std::vector<OdUInt32> {4096, 4096, 1808}));
    EXPECT_EQ(destination->writes, (std::vector<OdUInt32> {4096, 4096, 1808}));
    EXPECT_EQ(destination->data, source->data);
    EXPECT_TRUE(source->isEof());
}

TEST(OdStreamBuf, CopiesFromTheCurrentPositionOrARange)
{
    auto source = make<VectorStream>();
    source->data = pattern(100);
    source->seek(90, OdDb::kSeekFromStart);
    auto tail = make<VectorStream>();
    // Without a range the copy runs from the current position, 90, to the end, so 10 bytes arrive.
    source->copyDataTo(tail.get());
    EXPECT_EQ(tail->data, std::vector<OdUInt8>(source->data.begin() + 90, source->data.end()));

    auto middle = make<VectorStream>();
    // The copy above left the source at its end, so this also shows that a range seeks back to its
    // start. The end is exclusive: bytes 10 to 19 are copied and the position ends at 20.
    source->copyDataTo(middle.get(), 10, 20);
    EXPECT_EQ(middle->data, std::vector<OdUInt8>(source->data.begin() + 10, source->data.begin() + 20));
    EXPECT_EQ(source->tell(), 20u);
}

TEST(OdStreamBuf, CopiesMoreThan4GiBWithoutWrapping)
{
    auto source = make<CountingStream>();
    auto destination = make<CountingStream>();
    // The size is 5368709130; a 32-bit count would wrap it to 1073741834 and the totals below
    // would differ.
    source->size = (OdUInt64(5) << 30) + 10;
    source->copyDataTo(destination.get());
    EXPECT_EQ(source->bytesRead, source->size);
    EXPECT_EQ(destination->bytesWritten, source->size);
}

TEST(OdStreamBuf, EmptyOrBackwardRangesCopyNothing)
{
    auto source = make<VectorStream>();
    source->data = pattern(200);
    auto destination = make<VectorStream>();
    source->copyDataTo(destination.get(), 100, 100);
    // An end before the start must not turn into a huge unsigned length.
    source->copyDataTo(destination.get(), 150, 100);
    EXPECT_TRUE(source->reads.empty());
    EXPECT_TRUE(destination->writes.empty());
}

TEST(OdStreamBuf, ReadErrorsPassThrough)
{
    auto source = make<VectorStream>();
    source->data = pattern(10);
    auto destination = make<VectorStream>();
    try {
        // The source holds 10 bytes, so the first read from position 5 already fails, before a
        // block can be written.
        source->copyDataTo(destination.get(), 5, 5000);
        FAIL() << "reading past the end must fail";
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eInvalidInput);
    }
    EXPECT_TRUE(destination->writes.empty());
}

TEST(OdStreamBuf, DefaultsWorkThroughTheOverriddenOperations)
{
    auto s = make<VectorStream>();
    EXPECT_TRUE(s->isEof());  // empty stream at position 0
    EXPECT_TRUE(s->fileName().isEmpty());
    EXPECT_EQ(s->streamFlags(), 0u);
    // VectorStream has no putByte, getByte, tell, rewind or isEof of its own, so these calls run
    // the base class's versions on top of its length, seek, getBytes and putBytes.
    s->putByte(0x41);
    s->putByte(0x42);
    EXPECT_EQ(s->tell(), 2u);
    EXPECT_TRUE(s->isEof());
    s->rewind();
    EXPECT_FALSE(s->isEof());
    EXPECT_EQ(s->getByte(), 0x41);
    EXPECT_EQ(s->getByte(), 0x42);
}

TEST(OdStreamBuf, MissingOperationsThrowNotApplicable)
{
    auto s = make<BareStream>();
    // ADD_FAILURE records a failure and carries on, so one call that does not throw does not hide
    // the results of the calls after it.
    auto expectCode4 = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "expected OdError";
        } catch (const OdError& e) {
            EXPECT_EQ(e.code(), eNotApplicable);
        }
    };
    OdUInt8 byte = 0;
    expectCode4([&] { s->getByte(); });
    expectCode4([&] { s->putByte(1); });
    expectCode4([&] { s->getBytes(&byte, 1); });
    expectCode4([&] { s->putBytes(&byte, 1); });
    expectCode4([&] { s->length(); });
    expectCode4([&] { s->truncate(); });
    expectCode4([&] { s->tell(); });
    expectCode4([&] { s->rewind(); });
    expectCode4([&] { s->isEof(); });
    expectCode4([&] { s->seek(0, OdDb::kSeekFromStart); });
}

TEST(OdStreamBuf, CopyToNullIsRejected)
{
    auto source = make<VectorStream>();
    source->data = pattern(10);
    try {
        // The source has 10 bytes to give, so the null destination is the only thing wrong with
        // the call.
        source->copyDataTo(nullptr);
        FAIL();
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eInvalidInput);
    }
}
}  // namespace
