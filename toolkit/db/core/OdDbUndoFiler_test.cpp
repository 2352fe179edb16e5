/*
 * Tests the undo filer by comparing its stream byte for byte with images built by hand. The
 * helpers at the top build a record header and a test object's data, and the fixtures supply a
 * database object, with or without a snapshot already taken. The tests cover creation of the
 * filer, the record layouts with the difference switch off and on, the turning of snapshots into
 * records, and the reading back of values. The last table feeds damaged streams to the read
 * methods and expects a defined error.
 */
#include "db/core/OdDbUndoFiler.h"

#include "runtime/OdMemoryStreamImpl.h"
#include "db/core/testing/DbTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Switches difference recording on for the lifetime of the object.
class DiffUndoOn {
public:
    // The switch is process-wide, so it has to be turned off again even when a test stops early at
    // a failed ASSERT; the destructor does that.
    DiffUndoOn() { odDbIsDiffUndoEnabled = true; }
    ~DiffUndoOn() { odDbIsDiffUndoEnabled = false; }
};

std::vector<OdUInt8> streamBytes(OdStreamBuf* pStream)
{
    std::vector<OdUInt8> bytes(size_t(pStream->length()));
    // The position is saved and put back, so a test can look at the stream between two writes
    // without moving the place where the next record goes.
    const OdUInt64 pos = pStream->tell();
    pStream->rewind();
    pStream->getBytes(bytes.data(), OdUInt32(bytes.size()));
    pStream->seek(OdInt64(pos), OdDb::kSeekFromStart);
    return bytes;
}

template <class T>
void append(std::vector<OdUInt8>& bytes, const T& value)
{
    // Copies the value's memory image, so the argument's type sets the width: OdInt32(3) adds four
    // bytes, OdUInt16(3) two. Expected values are therefore cast to the exact type the filer
    // writes.
    const auto* p = reinterpret_cast<const OdUInt8*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof(T));
}

// The bytes of a record header: back link, 8-byte stub reference, has-data byte.
std::vector<OdUInt8> header(OdInt32 previous, const OdDbObjectId& id, bool hasData)
{
    // Always 4 + 8 + 1 = 13 bytes, the distance between a record without data and the one after
    // it.
    std::vector<OdUInt8> bytes;
    append(bytes, previous);
    append(bytes, reinterpret_cast<std::uintptr_t>(id.stub()));
    bytes.push_back(hasData ? 1 : 0);
    return bytes;
}

// What TestObject files through a raw filer.
std::vector<OdUInt8> testObjectData(const TestObject& object)
{
    std::vector<OdUInt8> bytes;
    append(bytes, object.m_nValue);
    // A 16-bit character count comes before the characters and no terminator follows them. With
    // the value 7, the text abc and the point (1, 2, 3), the result is 4 + 2 + 6 + 24 = 36 bytes.
    append(bytes, OdUInt16(object.m_text.getLength()));
    for (int i = 0; i < object.m_text.getLength(); ++i)
        append(bytes, object.m_text.getAt(i));
    append(bytes, object.m_point.x);
    append(bytes, object.m_point.y);
    append(bytes, object.m_point.z);
    return bytes;
}

class UndoFiler : public DbTest {
protected:
    // Members are initialized in the order of declaration, so the object has to stay above the id,
    // whose initializer adds it to the database.
    TestObjectPtr pObject = newTestObject();
    OdDbObjectId id = pDb->addNewObject(pObject);
};

TEST_F(UndoFiler, ANewFilersStreamHoldsTheInitialValueAndIsRewound)
{
    OdDbUndoFilerPtr pFiler = OdDbUndoFiler::create(pDb);
    EXPECT_EQ(host.m_nUndoStreamRequests, 1);
    EXPECT_EQ(pFiler->stream()->length(), 4u);
    // The length is 4 but the position 0: the initial value is present and the first record will
    // go over it.
    EXPECT_EQ(pFiler->stream()->tell(), 0u);
    EXPECT_EQ(pFiler->startMark(), 4);
    EXPECT_EQ(pFiler->lastRecordPosition(), -1);
    EXPECT_EQ(pFiler->filerType(), OdDb::kUndoFiler);
    int maintenance = 0;
    EXPECT_EQ(pFiler->dwgVersion(&maintenance), 31);
    EXPECT_EQ(maintenance, 105);
    EXPECT_FALSE(pFiler->hasPendingData());
    // The filer has no runtime class of its own and reports that of the base filer.
    EXPECT_EQ(pFiler->rxClass(), OdDbDwgFiler::desc());
}

TEST_F(UndoFiler, TheDatabaseMakesItsFilerOnDemand)
{
    OdDbDatabaseImpl* pImpl = pDb->impl();
    EXPECT_EQ(pDb->undoFiler(), nullptr);
    // With true the call creates the filer if there is none. The plain undoFiler() above returned
    // null before that, so it does not create one.
    OdDbUndoFiler* pFiler = pImpl->undoFiler(pDb, true);
    ASSERT_NE(pFiler, nullptr);
    EXPECT_EQ(pImpl->undoFiler(pDb, true), pFiler);
    EXPECT_EQ(pDb->undoFiler(), pFiler);
    EXPECT_EQ(pFiler->database(), pDb.get());

    // Turning recording off hides the existing filer from undoFiler().
    pDb->setUndoRecording(false);
    EXPECT_EQ(pDb->undoFiler(), nullptr);
    pDb->setUndoRecording(true);
    pImpl->m_nUndoSuspension = 1;
    EXPECT_EQ(pDb->undoFiler(), nullptr);
    // While undo is suspended even the creating call gives null, although the filer already
    // exists.
    EXPECT_EQ(pImpl->undoFiler(pDb, true), nullptr);
    pImpl->m_nUndoSuspension = 0;
}

TEST_F(UndoFiler, TheHostsStreamIsUsedWhenItGivesOne)
{
    host.m_pUndoStream = OdMemoryStream::createObject();
    OdDbUndoFilerPtr pFiler = OdDbUndoFiler::create(pDb);
    // The pointers must be the same: the filer writes into the host's stream itself, not into a
    // copy.
    EXPECT_EQ(pFiler->stream(), host.m_pUndoStream.get());
    host.m_pUndoStream.release();
}

TEST_F(UndoFiler, RecordsAreBackLinkedFromOffsetZero)
{
    OdDbUndoFilerPtr pFiler = OdDbUndoFiler::create(pDb);
    // Without data the record is the 13-byte header alone, so the second record starts at 13 and
    // links back to 0. The whole stream is then 13 + 13 + 36 = 62 bytes.
    pFiler->writeObjectUndo(pObject, false);
    EXPECT_EQ(pFiler->lastRecordPosition(), 0);
    pFiler->writeObjectUndo(pObject, true);
    EXPECT_EQ(pFiler->lastRecordPosition(), 13);

    std::vector<OdUInt8> want = header(-1, id, false);  // the initial -1 is overwritten
    const auto second = header(0, id, true);
    want.insert(want.end(), second.begin(), second.end());
    const auto data = testObjectData(*pObject);
    want.insert(want.end(), data.begin(), data.end());
    EXPECT_EQ(streamBytes(pFiler->stream()), want);
}

TEST_F(UndoFiler, WithTheSwitchOffAnObjectFlaggedForDifferencesGetsItsWholeData)
{
    // Both flags would matter with the switch on. With it off there is no flag byte, the data
    // follows the header directly, and no snapshot is stored.
    pObject->impl()->setFlags(OdDbObjectImpl::kDiffUndo | OdDbObjectImpl::kFullUndoOwed);
    OdDbUndoFilerPtr pFiler = OdDbUndoFiler::create(pDb);
    pFiler->writeObjectUndo(pObject, true);
    std::vector<OdUInt8> want = header(-1, id, true);
    const auto data = testObjectData(*pObject);
    want.insert(want.end(), data.begin(), data.end());
    EXPECT_EQ(streamBytes(pFiler->stream()), want);
    EXPECT_EQ(pFiler->snapshots(id), nullptr);
}

// One combination of object flags, the flag byte it must give, and whether the object still owes a
// full record after the call.
struct FlagByteCase {
    const char* name;
    OdUInt32 objectFlags;
    OdUInt8 flagByte;
    bool owedAfter;
};
// None of the cases sets kDiffUndo, so each one ends in whole data. The last case shows that
// exclusion suppresses 0x40 and also keeps the debt from being cleared.
const FlagByteCase kFlagBytes[] = {
    {"plain", 0, 0x00, false},
    {"full record owed", OdDbObjectImpl::kFullUndoOwed, 0x40, false},
    {"owed but excluded", OdDbObjectImpl::kFullUndoOwed | OdDbObjectImpl::kNoWriteLocked, 0x00, true},
};

TEST_F(UndoFiler, WithTheSwitchOnAFlagByteComesFirst)
{
    DiffUndoOn on;
    for (const auto& c : kFlagBytes) {
        SCOPED_TRACE(c.name);
        // The flags are assigned as a whole, not added, so nothing left by the case before can
        // affect this one. The new filer below makes each stream start at 0 with a back link of
        // -1.
        pObject->impl()->m_flags = c.objectFlags;
        OdDbUndoFilerPtr pFiler = OdDbUndoFiler::create(pDb);
        pFiler->writeObjectUndo(pObject, true);
        std::vector<OdUInt8> want = header(-1, id, true);
        want.push_back(c.flagByte);
        const auto data = testObjectData(*pObject);
        want.insert(want.end(), data.begin(), data.end());
        EXPECT_EQ(streamBytes(pFiler->stream()), want);
        EXPECT_EQ(pObject->impl()->flagsSet(OdDbObjectImpl::kFullUndoOwed), c.owedAfter);
    }
}

TEST_F(UndoFiler, DifferenceModeWritesThePassAndKeepsASnapshot)
{
    DiffUndoOn on;
    pObject->impl()->setFlags(OdDbObjectImpl::kDiffUndo | OdDbObjectImpl::kFullUndoOwed);
    pObject->impl()->m_nUndoPass = 3;
    OdDbUndoFilerPtr pFiler = OdDbUndoFiler::create(pDb);
    pFiler->writeObjectUndo(pObject, true);
    std::vector<OdUInt8> want = header(-1, id, true);
    // 0x41 is 0x40 for the owed full record together with 0x01 for difference mode. With the
    // four-byte pass the record ends at 13 + 1 + 4 = 18 bytes, without any object data.
    want.push_back(0x41);
    append(want, OdInt32(3));
    EXPECT_EQ(streamBytes(pFiler->stream()), want);

    const auto* pSnapshots = pFiler->snapshots(id);
    ASSERT_NE(pSnapshots, nullptr);
    ASSERT_EQ(pSnapshots->size(), 1u);
    EXPECT_EQ(pSnapshots->front().nPass, 3);
    OdDbUndoObjFiler* pData = pSnapshots->front().pData;
    // One item for each value the object files: integer, string and point.
    EXPECT_EQ(pData->itemCount(), 3u);
    EXPECT_TRUE(pData->isItemEqual(0, OdInt32(7)));
    EXPECT_TRUE(pData->isItemEqual(1, OdString(u"abc")));
    EXPECT_TRUE(pData->isItemEqual(2, OdGePoint3d(1, 2, 3)));

    // A snapshot pushed with the last one's pass (or an older one) changes nothing.
    pObject->m_nValue = 8;
    // The pass is still 3, so this snapshot, which holds 8, is dropped and the stored one keeps 7.
    pFiler->writeObjectDiffUndo(pObject);
    pObject->impl()->m_nUndoPass = 2;
    pFiler->writeObjectDiffUndo(pObject);
    ASSERT_EQ(pFiler->snapshots(id)->size(), 1u);
    EXPECT_TRUE(pFiler->snapshots(id)->front().pData->isItemEqual(0, OdInt32(7)));
    // A later pass is appended.
    pObject->impl()->m_nUndoPass = 4;
    pFiler->writeObjectDiffUndo(pObject);
    EXPECT_EQ(pFiler->snapshots(id)->size(), 2u);
}

// A snapshot taken in pass 3 with the value 7; the object then holds 8.
class DiffRecord : public UndoFiler {
protected:
    DiffRecord()
    {
        pObject->impl()->setFlags(OdDbObjectImpl::kDiffUndo);
        pObject->impl()->m_nUndoPass = 3;
        // Called directly, without writeObjectUndo, so only the four bytes of the pass reach the
        // stream. The tests therefore start at offset 4 with no record header written yet, and the
        // first back link is still -1.
        pFiler->writeObjectDiffUndo(pObject);
        nRecordStart = OdInt32(pFiler->tell());
        // Changed only after the snapshot was taken; otherwise there would be no difference to
        // record.
        pObject->m_nValue = 8;
    }
    // The bytes written after the snapshot was taken.
    std::vector<OdUInt8> newBytes()
    {
        const std::vector<OdUInt8> all = streamBytes(pFiler->stream());
        return std::vector<OdUInt8>(all.begin() + nRecordStart, all.end());
    }
    // The record turning the current data back into the snapshot's: put back the
    // int32 7 at position 0, drop the current value there.
    std::vector<OdUInt8> diffRecord(OdInt32 previous)
    {
        // The record is 34 bytes long: the 13-byte header, the byte 2, the four-byte pass and 16
        // bytes of edits.
        std::vector<OdUInt8> want = header(previous, id, true);
        want.push_back(2);
        append(want, OdInt32(3));
        want.push_back(0);
        append(want, OdInt32(0));
        want.push_back(OdUInt8(OdDbUndoObjFiler::kInt32));
        append(want, OdInt32(7));
        want.push_back(2);
        append(want, OdInt32(0));
        want.push_back(4);
        return want;
    }

    // Member initializers run before the constructor's body, so the switch is on and the filer
    // exists when the snapshot is taken.
    DiffUndoOn on;
    OdDbUndoFilerPtr pFiler = OdDbUndoFiler::create(pDb);
    OdInt32 nRecordStart = 0;
};

TEST_F(DiffRecord, ADifferenceRecordRebuildsTheSnapshotAndOwesAFullRecord)
{
    pFiler->writeDiffRecord(pObject, 3, pFiler->snapshots(id)->back().pData);
    // The back link is -1 because the fixture wrote a pass but no header, which leaves the last
    // record position untouched.
    EXPECT_EQ(newBytes(), diffRecord(-1));
    EXPECT_TRUE(pObject->impl()->flagsSet(OdDbObjectImpl::kFullUndoOwed));

    // An object excluded from difference recording owes nothing.
    pObject->impl()->setFlags(OdDbObjectImpl::kFullUndoOwed, false);
    pObject->impl()->setFlags(OdDbObjectImpl::kNoWriteLocked);
    // writeDiffRecord does not remove the snapshot it is given, so the same one can be used for a
    // second record.
    pFiler->writeDiffRecord(pObject, 3, pFiler->snapshots(id)->back().pData);
    EXPECT_FALSE(pObject->impl()->flagsSet(OdDbObjectImpl::kFullUndoOwed));
}

TEST_F(DiffRecord, BeforeAWriteInTheSnapshotsPassBothRecordsAreWritten)
{
    pFiler->recordBeforeWrite(3, pObject);
    std::vector<OdUInt8> want = diffRecord(-1);
    // The difference record starts at 4 and is 34 bytes long, so the full record starts at 38 and
    // links back to 4.
    const std::vector<OdUInt8> full = header(nRecordStart, id, true);
    want.insert(want.end(), full.begin(), full.end());
    want.push_back(0x40);  // the owed full record, without difference mode
    const std::vector<OdUInt8> data = testObjectData(*pObject);
    want.insert(want.end(), data.begin(), data.end());
    EXPECT_EQ(newBytes(), want);
    EXPECT_EQ(pFiler->snapshots(id), nullptr);
    // The only snapshot was removed, so no pass is left and the object gets -1.
    EXPECT_EQ(pObject->impl()->m_nUndoPass, -1);
    // The difference flag is cleared only while the full record is written and must be set again
    // afterwards.
    EXPECT_TRUE(pObject->impl()->flagsSet(OdDbObjectImpl::kDiffUndo));
    EXPECT_FALSE(pObject->impl()->flagsSet(OdDbObjectImpl::kFullUndoOwed));
}

TEST_F(DiffRecord, BeforeAWriteInAnotherPassOnlyAnOwedRecordIsWritten)
{
    // The snapshot belongs to pass 3 and nothing is owed, so neither branch writes.
    pFiler->recordBeforeWrite(4, pObject);
    EXPECT_TRUE(newBytes().empty());

    pObject->impl()->setFlags(OdDbObjectImpl::kFullUndoOwed);
    pFiler->recordBeforeWrite(4, pObject);
    // With the debt set, the same call writes one full record. It is the first header in the
    // stream, hence -1, and the snapshot of pass 3 stays in place.
    std::vector<OdUInt8> want = header(-1, id, true);
    want.push_back(0x40);
    const std::vector<OdUInt8> data = testObjectData(*pObject);
    want.insert(want.end(), data.begin(), data.end());
    EXPECT_EQ(newBytes(), want);
    EXPECT_EQ(pFiler->snapshots(id)->size(), 1u);
}

TEST_F(DiffRecord, DowngradingRecordsTheSnapshotOfTheUndoPass)
{
    // Puts a second snapshot, of pass 5 with the value 8, above the one of pass 3 with the value
    // 7.
    pObject->impl()->m_nUndoPass = 5;
    pFiler->writeObjectDiffUndo(pObject);
    pObject->m_nValue = 9;
    pFiler->recordOnDowngrade(pObject);
    EXPECT_EQ(pObject->impl()->m_nUndoPass, 3);  // the pass of the snapshot left
    ASSERT_EQ(pFiler->snapshots(id)->size(), 1u);

    // Another undo pass than the last snapshot's writes nothing.
    const OdUInt64 length = pFiler->stream()->length();
    // The newest snapshot left is that of pass 3, so 4 does not match it and the call must leave
    // the stream as it is.
    pObject->impl()->m_nUndoPass = 4;
    pFiler->recordOnDowngrade(pObject);
    EXPECT_EQ(pFiler->stream()->length(), length);

    pObject->impl()->m_nUndoPass = 3;
    // The value goes back to 8 so that the record matches diffRecord, which expects the change
    // between 8 and 7.
    pObject->m_nValue = 8;
    // Both positions are taken before the call, because writing the record moves them.
    const OdInt32 nPrevious = pFiler->lastRecordPosition();
    const OdInt32 nStart = OdInt32(pFiler->tell());
    pFiler->recordOnDowngrade(pObject);
    const std::vector<OdUInt8> all = streamBytes(pFiler->stream());
    EXPECT_EQ(std::vector<OdUInt8>(all.begin() + nStart, all.end()), diffRecord(nPrevious));
    EXPECT_EQ(pFiler->snapshots(id), nullptr);
    EXPECT_EQ(pObject->impl()->m_nUndoPass, -1);
    EXPECT_EQ(pFiler->lastRecordPosition(), nStart);
}

TEST_F(UndoFiler, EveryValueReadsBackAsWritten)
{
    // Writing starts at offset 0, over the initial value, so reading from 0 gives back only what
    // is written here.
    OdDbUndoFilerPtr pFiler = OdDbUndoFiler::create(pDb);
    pFiler->writeBool(true);
    pFiler->writeInt8(-2);
    pFiler->writeUInt8(200);
    pFiler->writeInt16(-300);
    pFiler->writeInt32(-70000);
    pFiler->writeInt64(-(OdInt64(1) << 40));
    pFiler->writeIntPtr(0x1122334455667788u);
    pFiler->writeDouble(0.25);
    pFiler->writeHandle(OdDbHandle(0xABCDEF0123u));
    pFiler->writeHardPointerId(id);
    pFiler->writeString(u"zy\u00E9");
    pFiler->writePoint2d(OdGePoint2d(1, 2));
    pFiler->writeVector3d(OdGeVector3d(3, 4, 5));
    pFiler->writeScale3d(OdGeScale3d(6, 7, 8));
    const OdUInt8 raw[3] = {9, 8, 7};
    pFiler->writeBytes(raw, 3);

    // Values carry no type in the stream, so the reads have to follow the writes in the same order
    // and with the same widths.
    pFiler->seek(0, OdDb::kSeekFromStart);
    EXPECT_TRUE(pFiler->readBool());
    EXPECT_EQ(pFiler->readInt8(), -2);
    EXPECT_EQ(pFiler->readUInt8(), 200);
    EXPECT_EQ(pFiler->readInt16(), -300);
    EXPECT_EQ(pFiler->readInt32(), -70000);
    EXPECT_EQ(pFiler->readInt64(), -(OdInt64(1) << 40));
    EXPECT_EQ(pFiler->readIntPtr(), 0x1122334455667788u);
    EXPECT_EQ(pFiler->readDouble(), 0.25);
    EXPECT_EQ(OdUInt64(pFiler->readHandle()), 0xABCDEF0123u);
    EXPECT_EQ(pFiler->readHardPointerId(), id);
    EXPECT_EQ(pFiler->readString(), OdString(u"zy\u00E9"));
    EXPECT_TRUE(pFiler->readPoint2d().isEqualTo(OdGePoint2d(1, 2)));
    EXPECT_TRUE(pFiler->readVector3d().isEqualTo(OdGeVector3d(3, 4, 5)));
    const OdGeScale3d scale = pFiler->readScale3d();
    EXPECT_EQ(scale.sx, 6);
    EXPECT_EQ(scale.sz, 8);
    OdUInt8 back[3] = {};
    pFiler->readBytes(back, 3);
    EXPECT_EQ(std::memcmp(back, raw, 3), 0);
    // Everything written has been consumed, so one more byte must fail. A read that took too few
    // bytes before would leave some here and the call would succeed.
    EXPECT_EQ(odErrorCodeOf([&] { pFiler->readUInt8(); }), eEndOfFile);
}

TEST_F(UndoFiler, AStringEndsAtItsFirstZeroCharacter)
{
    OdDbUndoFilerPtr pFiler = OdDbUndoFiler::create(pDb);
    // Builds the string by hand: a count of 3, then the characters a, zero and b. The result stops
    // at the zero, but the reader must still move past b to find 0x5A.
    pFiler->writeInt16(3);
    const OdChar text[3] = {u'a', 0, u'b'};
    pFiler->writeBytes(text, sizeof text);
    pFiler->writeUInt8(0x5A);
    pFiler->seek(0, OdDb::kSeekFromStart);
    EXPECT_EQ(pFiler->readString(), OdString(u"a"));
    EXPECT_EQ(pFiler->readUInt8(), 0x5A);  // the whole count was consumed
}

// Bad undo streams: each is cut short inside a value, or sought out of range, and
// must fail with the stream's error without reading past its end.
struct BadStreamCase {
    const char* name;
    std::vector<OdUInt8> bytes;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*read)(OdDbDwgFiler*);
    OdResult want;
};

// The sizes fall short on purpose: a count of 3 needs six bytes and gets three, the count 0xFFFF
// claims 65535 characters where one is present, and a point needs 24 bytes and gets 20.
const BadStreamCase kBadStreams[] = {
    {"cut inside a string count", {0x02}, [](OdDbDwgFiler* f) { f->readString(); }, eEndOfFile},
    {"cut inside a string", {0x03, 0x00, 'a', 0, 'b'}, [](OdDbDwgFiler* f) { f->readString(); }, eEndOfFile},
    {"a string count far past the end", {0xFF, 0xFF, 'a', 0}, [](OdDbDwgFiler* f) { f->readString(); }, eEndOfFile},
    {"cut inside an int64", {1, 2, 3, 4, 5, 6, 7}, [](OdDbDwgFiler* f) { f->readInt64(); }, eEndOfFile},
    {"cut inside a double", {0, 0, 0, 0}, [](OdDbDwgFiler* f) { f->readDouble(); }, eEndOfFile},
    {"cut inside a point", std::vector<OdUInt8>(20), [](OdDbDwgFiler* f) { f->readPoint3d(); }, eEndOfFile},
    {"seek to -1", {1, 2}, [](OdDbDwgFiler* f) { f->seek(-1, OdDb::kSeekFromStart); }, eEndOfFile},
    {"seek to 2^63", {1, 2},
     [](OdDbDwgFiler* f) { f->seek(OdInt64(OdUInt64(1) << 63), OdDb::kSeekFromStart); }, eInvalidInput},
    {"seek past the end", {1, 2}, [](OdDbDwgFiler* f) { f->seek(3, OdDb::kSeekFromStart); }, eEndOfFile},
    {"seek from an unknown origin", {1, 2}, [](OdDbDwgFiler* f) { f->seek(0, OdDb::FilerSeekType(7)); },
     eInvalidInput},
};

TEST_F(UndoFiler, BadStreamsFailWithTheStreamsError)
{
    for (const auto& c : kBadStreams) {
        SCOPED_TRACE(c.name);
        OdDbUndoFilerPtr pFiler = OdDbUndoFiler::create(pDb);
        // Drops the initial four-byte value. If it stayed, a two-byte case would still have a
        // stream of length 4, and the seek to 3 would succeed.
        pFiler->stream()->truncate();
        pFiler->writeBytes(c.bytes.data(), OdUInt32(c.bytes.size()));
        pFiler->seek(0, OdDb::kSeekFromStart);
        EXPECT_EQ(odErrorCodeOf([&] { c.read(pFiler); }), c.want);
        // After the failure the position must still lie within the bytes of the case.
        EXPECT_LE(pFiler->tell(), c.bytes.size());
    }
}

}  // namespace
