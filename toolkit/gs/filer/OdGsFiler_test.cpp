/*
 * Pins down the byte layout, the round trips and the error codes of the graphics-cache filer.
 * Layout tests write through one filer, compare the raw bytes with hand-built words and read them
 * back through a second filer. Damaged streams are assembled by hand and run from a table of
 * cases, each with the code it must raise. Filers made by filerOn go through the twenty-byte
 * header, while the raw readers and writers leave it out, which is why some tests seek to byte 20
 * themselves.
 */
#include "gs/filer/OdGsFiler.h"

#include "gs/filer/testing/FilerTestSupport.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRegistration.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <cmath>
#include <functional>

namespace {

// Little-endian words: section id 0, size 12, four magic letters, version 100 (0x64) and the end
// marker. The size counts its own field but neither the id nor the marker: 4 + 4 + 4 = 12.
const std::vector<OdUInt8> kHeaderBytes = {0x00, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 'T',  'G',
                                           'S',  'S',  0x64, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};

// Binding a stream for writing puts the header out at once, so twenty bytes are there before a
// section is begun.
TEST_F(FilerTest, AStreamWithOnlyTheHeaderHoldsItsTwentyBytes)
{
    OdStreamBufPtr pStream = newStream();
    OdGsFilerPtr pWriter = filerOn(pStream, true);
    ASSERT_TRUE(pWriter);
    EXPECT_EQ(bytesOf(pStream), kHeaderBytes);

    // writeEOF writes at the current position, so the stream has to stand at its end or the marker
    // would land on the header.
    pStream->seek(0, OdDb::kSeekFromEnd);
    pWriter->writeEOF();
    std::vector<OdUInt8> withEnd = kHeaderBytes;
    withEnd.insert(withEnd.end(), 4, 0xFF);
    EXPECT_EQ(bytesOf(pStream), withEnd);

    OdGsFilerPtr pReader = filerOn(pStream, false);
    ASSERT_TRUE(pReader);
    EXPECT_EQ(pReader->version(), 100u);
    // The closing word 0xFFFFFFFF comes back as -1 and is consumed, which moves the position from
    // 20 to 24.
    EXPECT_EQ(pReader->readSection(), -1);
    EXPECT_EQ(pReader->currentSection(), -1);
    EXPECT_EQ(pStream->tell(), 24u);
}

TEST_F(FilerTest, AReaderSkipsSectionsWhoseReadBitIsClear)
{
    OdStreamBufPtr pStream = newStream();
    OdGsFilerPtr pWriter = filerOn(pStream, true);
    for (OdUInt32 section : {4u, 5u, 6u}) {
        pWriter->writeSectionBegin(section);
        // The content is derived from the section id, so reading the content of the wrong section
        // shows up as a wrong number.
        pWriter->writeInt32C(OdInt32(section * 100));
        if (section == 5)
            pWriter->writeDouble(2.5);  // a longer section to skip
        pWriter->writeSectionEnd();
    }
    pWriter->writeEOF();

    pStream->rewind();
    OdGsFilerPtr pReader = filerOn(pStream, false);
    // Section 5 holds 4 + 8 = 12 content bytes and stores size 16, while its neighbours store 8.
    // Only a skip that uses the stored size lands on the start of section 6.
    pReader->setReadSection(5, false);
    std::vector<OdInt32> seen;
    for (OdInt32 section = pReader->readSection(); section != -1; section = pReader->readSection()) {
        seen.push_back(section);
        EXPECT_EQ(pReader->readInt32C(), section * 100);
        // This call also moves past the section's end marker. Without it the next readSection
        // would take that marker for the end of the stream, return -1 and stop the loop after
        // section 4.
        EXPECT_TRUE(pReader->checkEOF());
    }
    EXPECT_EQ(seen, (std::vector<OdInt32>{4, 6}));
}

TEST_F(FilerTest, NestedSectionsCountTheirWholeInnerSectionInTheOuterSize)
{
    OdStreamBufPtr pStream = newStream();
    OdGsFilerPtr pWriter = filerOn(pStream, true);
    // currentSectionSize belongs to the implementation class, so the interface pointer has to be
    // cast down to reach it.
    auto* pImpl = static_cast<OdGsFilerV100Impl*>(pWriter.get());
    pWriter->writeSectionBegin(1);
    pWriter->writeSectionBegin(2);
    EXPECT_EQ(pWriter->currentSection(), 2);
    const OdUInt8 six[6] = {1, 2, 3, 4, 5, 6};
    pWriter->writeRawData(six, 6);
    pWriter->writeSectionEnd();
    // The inner size is its own field plus the content, 4 + 6 = 10.
    EXPECT_EQ(pImpl->currentSectionSize(), 10u);
    // Closing the inner section leaves no current section, although section 1 is still open and
    // can still be closed.
    EXPECT_EQ(pWriter->currentSection(), -1);
    pWriter->writeSectionEnd();
    // The outer size of 22 is its own size field, then the inner id, inner size field, six content
    // bytes and inner marker.
    EXPECT_EQ(pImpl->currentSectionSize(), 4u + 4 + 4 + 6 + 4);
    EXPECT_EQ(odErrorCodeOf([&] { pWriter->writeSectionEnd(); }), eInvalidInput);  // nothing open

    std::vector<OdUInt8> expected = kHeaderBytes;
    for (OdUInt8 byte : wordBytes({1, 22, 2, 10}))
        expected.push_back(byte);
    expected.insert(expected.end(), six, six + 6);
    // One marker closes the inner section and one the outer. writeEOF was not called, so no third
    // one follows.
    for (OdUInt8 byte : wordBytes({0xFFFFFFFF, 0xFFFFFFFF}))
        expected.push_back(byte);
    EXPECT_EQ(bytesOf(pStream), expected);

    OdGsFilerPtr pReader = filerOn(pStream, false);
    EXPECT_EQ(pReader->readSection(), 1);
    // A nested section is reached by calling readSection again while standing in the content of
    // the outer one.
    EXPECT_EQ(pReader->readSection(), 2);
    OdUInt8 back[6] = {};
    pReader->readRawData(back, 6);
    EXPECT_EQ(std::memcmp(back, six, 6), 0);
    // The first check consumes the marker of section 2, the second that of section 1.
    EXPECT_TRUE(pReader->checkEOF());
    EXPECT_TRUE(pReader->checkEOF());
    EXPECT_EQ(pReader->readSection(), -1);  // the physical end
}

TEST_F(FilerTest, SectionMasksHaveSixtyFourBits)
{
    OdGsFilerPtr pFiler = OdRxObjectImpl<OdGsFilerV100Impl, OdGsFiler>::createObject();
    EXPECT_TRUE(pFiler->isWriteSection(63));
    EXPECT_TRUE(pFiler->isReadSection(0));
    pFiler->setWriteSections(~OdUInt64(0));
    pFiler->setReadSections(~OdUInt64(0));
    pFiler->setWriteSection(70, true);
    pFiler->setReadSection(70, true);
    // With all 64 bits set, a shift count wrapped to 70 - 64 = 6 would hit a set bit and answer
    // true, so false proves that the range is tested.
    EXPECT_FALSE(pFiler->isWriteSection(70));
    EXPECT_FALSE(pFiler->isReadSection(70));
    EXPECT_FALSE(pFiler->isReadSection(64));
    pFiler->setWriteSection(3, false);
    EXPECT_FALSE(pFiler->isWriteSection(3));
    EXPECT_TRUE(pFiler->isWriteSection(2));
    // Bit 40 lies beyond 32 bits, so this catches a mask cut to its lower half; the one has to be
    // widened before the shift for the same reason.
    pFiler->setReadSections(OdUInt64(1) << 40);
    EXPECT_TRUE(pFiler->isReadSection(40));
    EXPECT_FALSE(pFiler->isReadSection(0));
}

TEST_F(FilerTest, WithoutADatabaseHandlesAreZeroAndIdsNull)
{
    OdStreamBufPtr pStream = newStream();
    OdGsFilerPtr pWriter = filerOn(pStream, true);
    EXPECT_EQ(pWriter->getDatabase(), nullptr);
    // The address is that of a local variable and not of a stub, so following it would be an
    // error.
    pWriter->writeHandle(reinterpret_cast<OdDbStub*>(&pWriter));  // no link: never looked at
    pWriter->writeString(OdString());
    std::vector<OdUInt8> expected = kHeaderBytes;
    // Eight zero bytes for the handle and four for the length of the empty string.
    expected.insert(expected.end(), 12, 0);
    EXPECT_EQ(bytesOf(pStream), expected);

    OdGsFilerPtr pReader = rawReaderOn(pStream);
    // The raw reader has not gone through the header, so its twenty bytes are passed by hand.
    pStream->seek(20, OdDb::kSeekFromStart);
    EXPECT_EQ(pReader->readHandle(), nullptr);
    // The text is filled beforehand to show that a stored length of zero empties the target
    // instead of leaving it alone.
    OdString text(u"kept?");
    pReader->readString(text);
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(FilerTest, EveryPrimitiveTakesItsWidthAndReadsBack)
{
    OdStreamBufPtr pStream = newStream();
    OdGsFilerPtr pWriter = rawWriterOn(pStream);
    // Sums the expected widths so that the stream length can be checked against them at the end.
    std::size_t width = 0;
    // Each value is its width's bytes 0x11, 0x22, ... so that a short or shifted read shows.
    auto pattern = [](std::size_t n) {
        std::vector<OdUInt8> bytes(n);
        // The factor runs from 1 to 15 and then starts again: byte 0 is 0x11, byte 14 is 0xFF and
        // byte 15 is 0x11 once more. No byte is zero, so a missing one cannot pass for padding.
        for (std::size_t i = 0; i < n; ++i)
            bytes[i] = OdUInt8(0x11 * (i % 15 + 1));
        return bytes;
    };
// Copies the pattern into the value byte by byte, so the same macro serves integer and
// floating-point types without a conversion changing the bits.
#define WRITE_VALUE(Name, Type)                                  \
    {                                                            \
        Type value;                                              \
        std::memcpy(&value, pattern(sizeof(Type)).data(), sizeof(Type)); \
        pWriter->write##Name(value);                             \
        width += sizeof(Type);                                   \
    }
// Blocks are passed as raw bytes, with the width given by the list because there is no type to
// take it from.
#define WRITE_BLOCK(Name, Width)                  \
    {                                             \
        pWriter->write##Name(pattern(Width).data()); \
        width += Width;                           \
    }
    // The same lists drive the writing here and the reading below, so both sides keep the same
    // order, and a primitive added to a list is covered in both directions.
    ODGS_FILER_VALUE_PRIMITIVES(WRITE_VALUE)
    ODGS_FILER_BLOCK_PRIMITIVES(WRITE_BLOCK)
    EXPECT_EQ(width, 59u + 256u);  // fifteen values and six blocks
    // Equal lengths show that no header, padding or length prefix gets in between the values.
    EXPECT_EQ(pStream->length(), width);

    OdGsFilerPtr pReader = rawReaderOn(pStream);
// Compares memory and not values, so floating-point types must come back bit for bit. The trace
// names the primitive that failed.
#define READ_VALUE(Name, Type)                                                   \
    {                                                                            \
        SCOPED_TRACE(#Name);                                                     \
        const Type value = pReader->read##Name();                                \
        EXPECT_EQ(std::memcmp(&value, pattern(sizeof(Type)).data(), sizeof(Type)), 0); \
    }
#define READ_BLOCK(Name, Width)                                         \
    {                                                                   \
        SCOPED_TRACE(#Name);                                            \
        OdUInt8 block[Width];                                           \
        pReader->read##Name(block);                                     \
        EXPECT_EQ(std::memcmp(block, pattern(Width).data(), Width), 0); \
    }
    ODGS_FILER_VALUE_PRIMITIVES(READ_VALUE)
    ODGS_FILER_BLOCK_PRIMITIVES(READ_BLOCK)
#undef WRITE_VALUE
#undef WRITE_BLOCK
#undef READ_VALUE
#undef READ_BLOCK
    EXPECT_TRUE(pStream->isEof());
    // With the stream used up, even a one-byte read has to raise the error instead of returning a
    // made-up value.
    EXPECT_EQ(odErrorCodeOf([&] { pReader->readByteA(); }), eEndOfFile);
}

TEST_F(FilerTest, StringsTravelAsLengthAndUnits)
{
    OdStreamBufPtr pStream = newStream();
    OdGsFilerPtr pWriter = rawWriterOn(pStream);
    // Both characters outside ASCII fit into one UTF-16 unit each, so the text has seven units.
    const OdString wide(u"Pl\u00E4ne \u65E5");
    pWriter->writeString(wide);
    pWriter->writeAnsiString(OdAnsiString("abc"));
    pWriter->writeAnsiString(OdAnsiString());
    // The wide length counts units, not bytes: 7 is followed by 14 bytes, low byte first, so
    // U+65E5 is stored as E5 65. No terminating zero is stored, and an empty string is its zero
    // length alone.
    const std::vector<OdUInt8> expected = {7, 0, 0, 0, 'P', 0, 'l', 0, 0xE4, 0, 'n', 0, 'e', 0, ' ', 0, 0xE5, 0x65,
                                           3, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0};
    EXPECT_EQ(bytesOf(pStream), expected);

    OdGsFilerPtr pReader = rawReaderOn(pStream);
    OdString wideBack;
    // Both narrow targets start with old text, so that overwriting and emptying can be told from
    // doing nothing.
    OdAnsiString narrowBack("old");
    OdAnsiString emptyBack("old");
    pReader->readString(wideBack);
    pReader->readAnsiString(narrowBack);
    pReader->readAnsiString(emptyBack);
    EXPECT_EQ(wideBack, wide);
    EXPECT_EQ(std::string(narrowBack.c_str()), "abc");
    EXPECT_TRUE(emptyBack.isEmpty());
}

TEST_F(FilerTest, NamedObjectsAndMarkedPointers)
{
    OdGsFilerPtr pFiler = OdRxObjectImpl<OdGsFilerV100Impl, OdGsFiler>::createObject();
    OdStreamBufPtr pFirst = newStream();
    OdStreamBufPtr pSecond = newStream();
    // Setting a null object stores no entry, so a name that is present has an object behind it.
    pFiler->setNamedObject(u"none", nullptr);
    EXPECT_FALSE(pFiler->hasNamedObject(u"none"));
    pFiler->setNamedObject(u"a", pFirst);
    // One reference is the test's own and the other the filer's.
    EXPECT_EQ(pFirst->refCount(), 2);
    // Setting a name again replaces its object and gives up the reference to the earlier one,
    // which drops back to 1.
    pFiler->setNamedObject(u"a", pSecond);
    EXPECT_EQ(pFirst->refCount(), 1);
    EXPECT_EQ(pFiler->namedObject(u"a").get(), pSecond.get());
    EXPECT_FALSE(pFiler->hasNamedObject(u"A"));  // names are case-sensitive
    EXPECT_TRUE(pFiler->namedObject(u"A").isNull());
    // For a name already present, null acts as removal.
    pFiler->setNamedObject(u"a", nullptr);
    EXPECT_FALSE(pFiler->hasNamedObject(u"a"));
    pFiler->setNamedObject(u"b", pSecond);
    pFiler->clearNamedObjects();
    EXPECT_EQ(pSecond->refCount(), 1);

    // Only the addresses of these integers matter, so they are left without values.
    int values[2];
    pFiler->markPointer(&values[0]);
    // The second mark adds nothing, and the single unmark below is enough to clear it.
    pFiler->markPointer(&values[0]);
    pFiler->markPointer(&values[1]);
    pFiler->unmarkPointer(&values[0]);
    EXPECT_FALSE(pFiler->isPointerMarked(&values[0]));
    EXPECT_TRUE(pFiler->isPointerMarked(&values[1]));
    pFiler->clearMarkedPointers();
    EXPECT_FALSE(pFiler->isPointerMarked(&values[1]));
}

TEST_F(FilerTest, ANullStreamAnswersTrueAndWritesNothing)
{
    OdGsFilerPtr pFiler = OdRxObjectImpl<OdGsFilerV100Impl, OdGsFiler>::createObject();
    OdStreamBufPtr pStream = newStream();
    ASSERT_TRUE(pFiler->setStream(pStream, true));
    EXPECT_EQ(pStream->refCount(), 2);
    // Binding null counts as success: it detaches the filer and releases the old stream without
    // writing to it.
    EXPECT_TRUE(pFiler->setStream(nullptr, true));
    EXPECT_EQ(pStream->refCount(), 1);
    EXPECT_TRUE(pFiler->getStream().isNull());
    EXPECT_EQ(pStream->length(), 20u);  // the first binding's header only
    EXPECT_EQ(odErrorCodeOf([&] { pFiler->writeInt32A(1); }), eInvalidInput);  // no stream to write to
}

TEST_F(FilerTest, TheStoredVersionReplacesTheGivenOneAndAWrongHeaderGivesNoFiler)
{
    OdStreamBufPtr pStream = newStream();
    // A well-formed header that differs only in its version, 101, which shows that another version
    // number alone does not get a stream rejected.
    appendWords(pStream, {0, 12, OdGsFiler::kMagic, 101, 0xFFFFFFFF});
    pStream->rewind();
    // The caller asks for version 7, but for a reader the number found in the header wins.
    OdGsFilerPtr pReader = createFilerObject(pStream, false, nullptr, 7);
    ASSERT_TRUE(pReader);
    EXPECT_EQ(pReader->version(), 101u);

    // A writer has no stored version to follow, so the given 7 stays.
    OdGsFilerPtr pWriter = createFilerObject(newStream(), true, nullptr, 7);
    EXPECT_EQ(pWriter->version(), 7u);

    struct BadHeader {
        const char* name;
        std::vector<OdUInt8> bytes;
    };
    // The first magic differs from the right one by one in its lowest byte, and the second header
    // is right except for its section id, so each case fails for a single reason.
    const BadHeader bad[] = {
        {"wrong magic", wordBytes({0, 12, 0x53534755, 100, 0xFFFFFFFF})},
        {"first section not the header", wordBytes({1, 12, OdGsFiler::kMagic, 100, 0xFFFFFFFF})},
        {"empty stream", {}},
    };
    // Each bad header is tried through the creation helper, a direct setStream and the creator
    // extension. All three must answer with null or false and not with an exception, even for the
    // empty stream. An attempt moves the position, hence the rewinds in between.
    for (const BadHeader& c : bad) {
        SCOPED_TRACE(c.name);
        OdStreamBufPtr pBad = newStream();
        appendBytes(pBad, c.bytes);
        pBad->rewind();
        EXPECT_TRUE(createFilerObject(pBad, false, nullptr, 100).isNull());
        OdGsFilerPtr pFiler = OdRxObjectImpl<OdGsFilerV100Impl, OdGsFiler>::createObject();
        pBad->rewind();
        EXPECT_FALSE(pFiler->setStream(pBad, false));
        pBad->rewind();
        EXPECT_TRUE(OdGsFilerCreatorPEImpl::instance()->createFiler(pBad, false, nullptr).isNull());
    }
}

// A damaged stream: the bytes after a good header, and what reading them does.
struct DamagedCase {
    const char* name;
    std::vector<OdUInt8> bytes;
    // Runs on a reader that has already accepted the header and is expected to end by throwing.
    std::function<void(OdGsFiler&)> read;
    OdResult expected;
};

TEST_F(FilerTest, DamagedStreamsFailWithTheirCodes)
{
    auto section = [](OdGsFiler& f) { f.readSection(); };
    // Checks two things at once: the error code, and that a failed read leaves the caller's string
    // as it was.
    auto sectionThenString = [](OdGsFiler& f) {
        ASSERT_EQ(f.readSection(), 7);
        OdString text(u"unchanged");
        EXPECT_EQ(odErrorCodeOf([&] { f.readString(text); }), eEndOfFile);
        EXPECT_EQ(text, OdString(u"unchanged"));
        // The error was caught above to inspect the text, so it is raised again for the table
        // loop, which expects it to come out of this function.
        throw OdError(eEndOfFile);
    };
    // The stored hash length is the damaged part, so it has to be refused even though there is no
    // database to compare with.
    auto sectionThenHash = [](OdGsFiler& f) {
        ASSERT_EQ(f.readSection(), 7);
        f.checkDbHash(nullptr);
    };
    auto sectionThenEnd = [](OdGsFiler& f) {
        ASSERT_EQ(f.readSection(), 7);
        // Takes the word 1 from the content 1, 5, 4, end marker. checkEOF then meets 5 where a
        // marker has to be and raises eInvalidInput.
        f.readInt32C();
        f.checkEOF();
    };
    const std::vector<OdUInt8> marker = wordBytes({0xFFFFFFFF});
    // The section size is right: 4 for itself, 4 for the length and 10 for the content. The length
    // of 2^31 units means 2^32 bytes, which becomes 0 in 32-bit arithmetic and would seem to fit,
    // so the byte count has to be worked out more widely.
    std::vector<OdUInt8> longString = wordBytes({7, 4 + 4 + 10, 0x80000000});
    longString.insert(longString.end(), 10, 'x');
    longString.insert(longString.end(), marker.begin(), marker.end());
    // The string claims seven bytes, but after its length only two content bytes and the four of
    // the marker are left. Six is one too few even when reading on into the marker.
    std::vector<OdUInt8> ansiString = wordBytes({7, 4 + 4 + 2, 7});
    ansiString.insert(ansiString.end(), 2, 'x');
    ansiString.insert(ansiString.end(), marker.begin(), marker.end());
    // A size below 4 cannot cover its own field and is invalid input, whereas a size the stream
    // cannot satisfy is an end of file. Size 16, for example, needs 12 content bytes and a 4-byte
    // marker, but only 8 bytes follow it. A disabled section gets the same check, since skipping
    // must not run past the end either.
    const DamagedCase cases[] = {
        {"section size 0", wordBytes({7, 0, 0xFFFFFFFF}), section, eInvalidInput},
        {"section size 3", wordBytes({7, 3, 0xFFFFFFFF}), section, eInvalidInput},
        {"section size 0xFFFFFFFF", wordBytes({7, 0xFFFFFFFF, 0xFFFFFFFF}), section, eEndOfFile},
        {"section reaching past the end", wordBytes({7, 16, 1, 0xFFFFFFFF}), section, eEndOfFile},
        {"disabled section reaching past the end", wordBytes({9, 100, 0xFFFFFFFF}), section, eEndOfFile},
        {"section id cut short", {7, 0}, section, eEndOfFile},
        {"wide string of 2^31 units", longString, sectionThenString, eEndOfFile},
        {"hash of 2^31 bytes", wordBytes({7, 8, 0x80000000, 0xFFFFFFFF}), sectionThenHash, eEndOfFile},
        {"narrow string longer than the bytes left", ansiString,
         [](OdGsFiler& f) {
             ASSERT_EQ(f.readSection(), 7);
             OdAnsiString text;
             f.readAnsiString(text);
         },
         eEndOfFile},
        // After the content a section follows where the end marker belongs.
        {"content followed by no end marker", wordBytes({7, 20, 1, 5, 4, 0xFFFFFFFF, 0xFFFFFFFF}), sectionThenEnd,
         eInvalidInput},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        OdStreamBufPtr pStream = newStream();
        appendHeader(pStream);
        appendBytes(pStream, c.bytes);
        pStream->rewind();
        OdGsFilerPtr pReader = filerOn(pStream, false);
        ASSERT_TRUE(pReader);
        // Switches off section 9 alone, which sends the one case using that id down the skipping
        // path. The cases with id 7 are read normally.
        pReader->setReadSection(9, false);
        EXPECT_EQ(odErrorCodeOf([&] { c.read(*pReader); }), c.expected);
        // A refused read must not leave the position beyond the end of the stream.
        EXPECT_LE(pStream->tell(), pStream->length());
    }
}

TEST_F(FilerTest, ADoubleCutShortIsTheStreamsEndOfFile)
{
    OdStreamBufPtr pStream = newStream();
    // Four bytes are half a double, so the read starts on real data and runs out midway.
    appendWords(pStream, {0x40000000});
    pStream->rewind();
    OdGsFilerPtr pReader = rawReaderOn(pStream);
    EXPECT_EQ(odErrorCodeOf([&] { pReader->readDouble(); }), eEndOfFile);
}

TEST_F(FilerTest, ReadsInWriteModeAndWritesInReadModeAreRefused)
{
    OdStreamBufPtr pStream = newStream();
    OdGsFilerPtr pWriter = filerOn(pStream, true);
    // The null hash check and the reads with a target are listed too, so the mode has to be tested
    // before arguments or stream content matter.
    const std::function<void()> reads[] = {
        [&] { pWriter->readInt32A(); },         [&] { pWriter->readSection(); },
        [&] { pWriter->skipSection(); },        [&] { pWriter->rewindSection(); },
        [&] { pWriter->checkEOF(); },           [&] { pWriter->checkDbHash(nullptr); },
        [&] { OdString s; pWriter->readString(s); }, [&] { pWriter->readClass(); },
    };
    for (const auto& read : reads)
        EXPECT_EQ(odErrorCodeOf(read), eNotOpenForRead);

    pStream->rewind();
    OdGsFilerPtr pReader = filerOn(pStream, false);
    // Null handles and null pointers, which a writer accepts as zeros, are refused here as well.
    const std::function<void()> writes[] = {
        [&] { pReader->writeInt32A(1); },        [&] { pReader->writeSectionBegin(3); },
        [&] { pReader->writeSectionEnd(); },     [&] { pReader->writeEOF(); },
        [&] { pReader->writeDbHash(nullptr); },  [&] { pReader->writeString(u"x"); },
        [&] { pReader->writeHandle(nullptr); },  [&] { pReader->writePointer(nullptr); },
    };
    for (const auto& write : writes)
        EXPECT_EQ(odErrorCodeOf(write), eNotOpenForWrite);
    // The length is still that of the header, so no refused call put out a byte before failing.
    EXPECT_EQ(pStream->length(), 20u);
}

TEST_F(FilerTest, SkipAndRewindMoveWithinTheSection)
{
    OdStreamBufPtr pStream = newStream();
    OdGsFilerPtr pWriter = filerOn(pStream, true);
    pWriter->writeSectionBegin(3);
    pWriter->writeInt32C(33);
    pWriter->writeSectionEnd();
    pWriter->writeSectionBegin(4);
    pWriter->writeInt32C(44);
    pWriter->writeSectionEnd();
    pStream->rewind();
    OdGsFilerPtr pReader = filerOn(pStream, false);
    ASSERT_EQ(pReader->readSection(), 3);
    EXPECT_EQ(pReader->readInt32C(), 33);
    // Goes back to the first byte of the content, not to the section id, so the same number can be
    // read again.
    pReader->rewindSection();
    EXPECT_EQ(pReader->readInt32C(), 33);
    pReader->rewindSection();
    pReader->skipSection();  // from the content: past it and its marker
    // No checkEOF stands between the skip and this call, because skipSection has already consumed
    // the marker.
    ASSERT_EQ(pReader->readSection(), 4);
    EXPECT_EQ(pReader->readInt32C(), 44);
    EXPECT_TRUE(pReader->checkEOF());
    // writeEOF was not called, so this -1 comes from the physical end of the stream.
    EXPECT_EQ(pReader->readSection(), -1);
}

// A creatable class and an interface, registered by the test.
class Creatable : public OdRxObject {
    OD_RX_DECLARE_CLASS(Creatable)
};
OD_RX_DEFINE_CLASS(Creatable, OdRxObject)

TEST_F(FilerTest, ClassesTravelByNameAndOnlyCreatableOnesAreMade)
{
    // Registered by hand with a function that makes objects; readClass can create an instance only
    // for a class that has one.
    Creatable::g_pDesc = odrxRegisterClass(u"FilerTestCreatable", OdRxObject::desc(),
                                           [] { return OdRxObjectPtr(OdRxObjectImpl<Creatable>::createObject()); });
    OdStreamBufPtr pStream = newStream();
    OdGsFilerPtr pWriter = filerOn(pStream, true);
    const OdSmartPtr<Creatable> pObject = OdRxObjectImpl<Creatable>::createObject();
    pWriter->writeClass(pObject);
    pWriter->writeClass(pWriter);  // "OdGsFiler": registered without a pseudo-constructor
    // A class is stored as its name in the form of a wide string, so plain strings can stand in
    // for classes that no object here could supply.
    pWriter->writeString(u"NoSuchClass");
    pWriter->writeString(u"NotAClass");
    // Puts an ordinary object, the stream, into the dictionary under a name, so that the lookup
    // succeeds but finds no class.
    odrxClassDictionary()->putAt(u"NotAClass", pStream);

    OdGsFilerPtr pReader = rawReaderOn(pStream);
    pStream->seek(20, OdDb::kSeekFromStart);
    const OdRxObjectPtr pMade = pReader->readClass();
    ASSERT_TRUE(pMade);
    EXPECT_EQ(pMade->rxClass(), Creatable::desc());
    // Only the class travels: reading makes a new object and does not find the written one again.
    EXPECT_NE(pMade.get(), pObject.get());
    // The first null is the filer class, which cannot be created, and the second the unknown name.
    // Neither is an error, unlike the entry that is not a class.
    EXPECT_TRUE(pReader->readClass().isNull());
    EXPECT_TRUE(pReader->readClass().isNull());
    EXPECT_EQ(odErrorCodeOf([&] { pReader->readClass(); }), eNotThatKindOfClass);

    // The dictionary is shared with the other tests, so the entry and the class are taken out and
    // the static descriptor is reset.
    odrxClassDictionary()->remove(u"NotAClass");
    odrxUnregisterClass(Creatable::g_pDesc);
    Creatable::g_pDesc = nullptr;
}

TEST_F(FilerTest, AddressesAreWrittenAsNumbersInFirstUseOrder)
{
    OdStreamBufPtr pStream = newStream();
    OdGsFilerPtr pWriter = filerOn(pStream, true);
    int a = 0;
    int b = 0;
    // Numbers start at 1 and are given on first use: b gets 1, a gets 2, b is 1 again and null is
    // 0. The output therefore does not depend on where the objects lie in memory.
    for (const void* p : {static_cast<const void*>(&b), static_cast<const void*>(&a), static_cast<const void*>(&b),
                          static_cast<const void*>(nullptr)})
        pWriter->writePointer(p);
    std::vector<OdUInt8> expected = kHeaderBytes;
    for (OdUInt8 byte : wordBytes({1, 2, 1, 0}))
        expected.push_back(byte);
    EXPECT_EQ(bytesOf(pStream), expected);

    OdGsFilerPtr pReader = rawReaderOn(pStream);
    pStream->seek(20, OdDb::kSeekFromStart);
    // What comes back is the stored number in the form of a pointer. It can serve as a key but
    // must not be dereferenced.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pReader->readPointer()), 1u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pReader->readPointer()), 2u);
}

TEST_F(FilerTest, FilerClassesRegisterOnce)
{
    // The heap form reports the interface's class, so the implementation does not show up under a
    // class of its own.
    EXPECT_EQ(OdGsFilerPtr(OdRxObjectImpl<OdGsFilerV100Impl, OdGsFiler>::createObject())->rxClass(),
              OdGsFiler::desc());
    // The three classes are registered already, so a second registration has to fail with an error
    // instead of replacing the first.
    EXPECT_EQ(odErrorCodeOf([] { OdGsFiler::rxInit(); }), eExtendedError);
    EXPECT_EQ(odErrorCodeOf([] { OdGsFilerCreatorPE::rxInit(); }), eExtendedError);
    EXPECT_EQ(odErrorCodeOf([] { OdGsFilerDbHashPE::rxInit(); }), eExtendedError);
    OdGsFiler::rxUninit();
    // The first removal succeeded, so the second finds nothing to take down.
    EXPECT_EQ(odErrorCodeOf([] { OdGsFiler::rxUninit(); }), eNotInitializedYet);
    OdGsFiler::rxInit();  // for the fixture to take down
}

}  // namespace
