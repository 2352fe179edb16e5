/*
 * Checks extended data from chain to buffer to filer and back. The fixture puts empty-bodied
 * objects into a database, gives them chains through putXData, and files them through a byte filer
 * or a recording one. Results are read back mainly with xDataOf and xData, so encoding and
 * decoding are tested together. Hand-made file images supply what dwgOut wouldn't produce from
 * such an object: an unknown application handle and a block that is too large.
 */
#include "db/core/OdDbXDataBuffer.h"
#include "db/core/testing/RecordingFiler.h"
#include "db/core/testing/ResBufChain.h"
#include "db/objects/OdDbSymbolTable.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An object that files no fields of its own, so that only its extended data is filed.
class XDataHolder : public OdDbObject {};

OdResBufPtr int16Rb(int code, OdInt16 value)
{
    OdResBufPtr p = OdResBuf::newRb(code);
    p->setInt16(value);
    return p;
}

// The group codes of a chain in order, so a test can compare its shape without its values.
std::vector<int> chainCodes(OdResBufPtr p)
{
    std::vector<int> codes;
    for (; p; p = p->next())
        codes.push_back(p->restype());
    return codes;
}

class ObjectXData : public EntityTest {
protected:
    // Result buffers can be created only while their class is registered, so it is registered for
    // the whole life of the fixture.
    ObjectXData() { OdResBuf::rxInit(); }
    ~ObjectXData() override { OdResBuf::rxUninit(); }

    // A resident object, open for write.
    OdDbObjectPtr newHolder()
    {
        OdDbObjectPtr p = OdRxObjectImpl<XDataHolder>::createObject();
        pDb->addNewObject(p);
        return p;
    }
    // One application with a fixed string and one number. The number sits in the third item, so
    // next()->next() reaches it and shows which chain was stored.
    OdResBufPtr appChain(const OdString& app, OdInt16 value)
    {
        return resBufChain({OdResBuf::newRb(1001, app), OdResBuf::newRb(1000, OdString(u"t")), int16Rb(1070, value)});
    }
    // The default version 31 is above 26, so the newer encoding is filed; pass 25 for the older
    // one.
    OdBinaryData fileOut(const OdDbObject* p, int version = 31)
    {
        OdBinaryData bytes;
        OdStaticRxObject<OdDwgByteFiler> filer;
        filer.setDatabase(pDb);
        filer.setDwgVersion(version, 0);
        filer.openWrite(&bytes);
        p->dwgOut(&filer);
        filer.close();
        return bytes;
    }
    // The assertion needs a function returning void, and a failure ends just this helper, not the
    // test that called it.
    void fileIn(OdDbObject* p, const OdBinaryData& bytes, OdDbAuditInfo* pAudit = nullptr, int version = 31)
    {
        OdStaticRxObject<OdDwgByteFiler> filer;
        filer.setDatabase(pDb);
        filer.setDwgVersion(version, 0);
        filer.setAuditInfo(pAudit);
        filer.openRead(&bytes);
        ASSERT_EQ(p->dwgIn(&filer), eOk);
    }
    // A file image of one block: size, application handle, the data bytes.
    OdBinaryData fileBlock(OdUInt64 handle, OdUInt32 size)
    {
        OdBinaryData bytes;
        OdStaticRxObject<OdDwgByteFiler> filer;
        filer.openWrite(&bytes);
        // 0x8001 goes out as a negative 16-bit number; the reader casts it back to unsigned.
        filer.writeInt16(OdInt16(size));
        filer.writeHandle(OdDbHandle(handle));
        // An item takes three bytes, so size must be a multiple of 3 or the image holds more bytes
        // than it declares: 3 gives one item, 0x8001 = 32769 gives 10923.
        for (OdUInt32 i = 0; i < size; i += 3) {
            filer.writeUInt8(70);  // 1070 = 0x0101
            filer.writeUInt8(1);
            filer.writeUInt8(1);
        }
        filer.writeInt16(0);
        filer.close();
        return bytes;
    }
};

// The second chain for ONE replaces its value 1 by 3 and leaves TWO at 2. The lookup by "one"
// shows that case doesn't matter and that the stored spelling comes back.
TEST_F(ObjectXData, PutXDataReplacesOneApplicationAndXDataOfGivesItBack)
{
    pDb->newRegApp(u"ONE");
    pDb->newRegApp(u"TWO");
    OdDbObjectPtr p = newHolder();
    EXPECT_TRUE(p->xDataOf(u"ONE").isNull());
    p->putXData(appChain(u"ONE", 1).get());
    p->putXData(appChain(u"TWO", 2).get());
    p->putXData(appChain(u"ONE", 3).get());

    OdResBufPtr pOne = p->xDataOf(u"one");
    EXPECT_EQ(chainCodes(pOne), (std::vector<int>{1001, 1000, 1070}));
    EXPECT_EQ(pOne->getString(), OdString(u"ONE"));
    EXPECT_EQ(pOne->next()->next()->getInt16(), 3);
    EXPECT_EQ(p->xDataOf(u"TWO")->next()->next()->getInt16(), 2);
    EXPECT_EQ(chainCodes(p->xData()), (std::vector<int>{1001, 1000, 1070, 1001, 1000, 1070}));

    // Only the name: the application's data goes.
    p->putXData(OdResBuf::newRb(1001, OdString(u"ONE")).get());
    EXPECT_TRUE(p->xDataOf(u"ONE").isNull());
    EXPECT_FALSE(p->xDataOf(u"TWO").isNull());
}

// Three refusals in turn: an application that isn't registered, a chain that doesn't begin with
// 1001, and an item that can't be encoded. After them the value is still 1.
TEST_F(ObjectXData, PutXDataRefusesWhatItCannotStoreAndKeepsTheData)
{
    pDb->newRegApp(u"ONE");
    OdDbObjectPtr p = newHolder();
    p->putXData(appChain(u"ONE", 1).get());
    EXPECT_EQ(odErrorCodeOf([&] { p->putXData(appChain(u"UNKNOWN", 1).get()); }), eUnknownApplication);
    EXPECT_EQ(odErrorCodeOf([&] { p->putXData(OdResBuf::newRb(1000, OdString(u"x")).get()); }), eInvalidInput);
    // A class-0 code after a good item: nothing of the chain is stored.
    OdResBufPtr pBad = appChain(u"ONE", 9);
    // The bad item is the fourth, behind items that encode well, so a store made item by item
    // would have changed the value to 9.
    pBad->next()->next()->setNext(OdResBuf::newRb(1006).get());
    EXPECT_EQ(odErrorCodeOf([&] { p->putXData(pBad.get()); }), eWrongValueType);
    EXPECT_EQ(p->xDataOf(u"ONE")->next()->next()->getInt16(), 1);
    EXPECT_EQ(chainCodes(p->xData()), (std::vector<int>{1001, 1000, 1070}));
}

// The two bytes are the 16-bit size 0 that ends the blocks; the holder adds no fields of its own.
TEST_F(ObjectXData, AnObjectWithoutExtendedDataFilesOneZero)
{
    OdDbObjectPtr p = newHolder();
    const OdBinaryData bytes = fileOut(p);
    EXPECT_EQ(std::vector<int>(bytes.begin(), bytes.end()), (std::vector<int>{0, 0}));
}

// The negative number shows that the sign survives filing. The last step reads the image of an
// object without data and expects the buffer to be freed, not left empty.
TEST_F(ObjectXData, FiledOutAndInThroughAFileFiler)
{
    pDb->newRegApp(u"ONE");
    OdDbObjectPtr p = newHolder();
    p->putXData(appChain(u"ONE", -5).get());
    const OdBinaryData bytes = fileOut(p);
    OdDbObjectPtr pBack = newHolder();
    fileIn(pBack, bytes);
    OdResBufPtr pOne = pBack->xDataOf(u"ONE");
    ASSERT_FALSE(pOne.isNull());
    EXPECT_EQ(pOne->next()->getString(), OdString(u"t"));
    EXPECT_EQ(pOne->next()->next()->getInt16(), -5);
    EXPECT_EQ(pBack->xDataBuffer()->m_bOlder, 0);

    // A single 0 releases what the object held.
    fileIn(pBack, fileOut(newHolder()));
    EXPECT_EQ(pBack->xDataBuffer(), nullptr);
}

TEST_F(ObjectXData, WritingToVersion25ConvertsToTheOlderEncodingFirst)
{
    pDb->newRegApp(u"ONE");
    OdDbObjectPtr p = newHolder();
    p->putXData(appChain(u"ONE", 7).get());
    ASSERT_EQ(p->xDataBuffer()->m_bOlder, 0);
    // Filing changes the object itself: its buffer is in the older encoding afterwards. Of the 8
    // data bytes the number item takes 3, its code and two value bytes, which leaves 5 for the
    // string.
    const OdBinaryData bytes = fileOut(p, 25);
    EXPECT_EQ(p->xDataBuffer()->m_bOlder, 1);
    // size 8: 1000 "t" (code, length, code page, t) then 1070 (code, 2 bytes)
    EXPECT_EQ(bytes[0], 8);
    OdDbObjectPtr pBack = newHolder();
    fileIn(pBack, bytes, nullptr, 25);
    EXPECT_EQ(pBack->xDataBuffer()->m_bOlder, 1);
    EXPECT_EQ(pBack->xDataOf(u"ONE")->next()->next()->getInt16(), 7);
}

// The first object is read without an audit and the second with one, so the same repair is seen as
// a host warning and then as an audit entry. The warning count stays 1 through the second reading.
TEST_F(ObjectXData, AnUnknownApplicationHandleGetsOneApplicationForTwoObjects)
{
    const OdBinaryData bytes = fileBlock(0x7AB, 3);
    OdDbObjectPtr pFirst = newHolder();
    OdDbObjectPtr pSecond = newHolder();
    fileIn(pFirst, bytes);
    EXPECT_EQ(host.m_nWarnings, 1);
    EXPECT_NE(host.m_lastWarning.find(u"host message 542"), -1);
    RecordingAuditInfo audit;
    fileIn(pSecond, bytes, &audit);
    EXPECT_EQ(host.m_nWarnings, 1);
    ASSERT_EQ(audit.m_entries.size(), 1u);
    EXPECT_EQ(audit.m_entries[0].validation, OdString(u"host message 500"));
    EXPECT_EQ(audit.m_entries[0].defaultValue, OdString(u"host message 518"));
    EXPECT_EQ(audit.numErrors(), 1);
    EXPECT_EQ(audit.numFixes(), 1);

    // The application is named after the handle 0x7AB from the image.
    const OdDbObjectId appId = findRegAppId(u"_APP7AB", pDb);
    ASSERT_FALSE(appId.isNull());
    EXPECT_EQ(pFirst->xDataOf(u"_APP7AB")->next()->getInt16(), 0x0101);
    EXPECT_EQ(pSecond->xDataOf(u"_APP7AB")->next()->getInt16(), 0x0101);
    int apps = 0;
    // Walks the whole table to prove that the second reading used the first one's application and
    // didn't add another.
    for (OdDbSymbolTableIteratorPtr it = OdDbSymbolTablePtr(pDb->getRegAppTableId().safeOpenObject())->newIterator();
         !it->done(); it->step())
        apps += OdDbSymbolTableRecordPtr(it->getRecordId().safeOpenObject())->getName().left(4) == u"_APP";
    EXPECT_EQ(apps, 1);
}

TEST_F(ObjectXData, ABlockOf0x8000BytesIsSkippedWithOneReport)
{
    pDb->newRegApp(u"ONE");
    // A known handle keeps the report on unknown applications out of the counts.
    const OdDbHandle appHandle = findRegAppId(u"ONE", pDb).getHandle();
    // The first multiple of 3 that reaches the limit, as fileBlock writes three bytes at a time.
    const OdBinaryData bytes = fileBlock(OdUInt64(appHandle), 0x8000 + 1);
    OdDbObjectPtr p = newHolder();
    fileIn(p, bytes);
    EXPECT_EQ(host.m_nWarnings, 1);
    EXPECT_EQ(host.m_lastWarningCode, eExtendedDataTooLarge);
    EXPECT_EQ(host.m_lastWarningId, p->objectId());
    // The skipped block was the only one, so the object ends with no buffer.
    EXPECT_EQ(p->xDataBuffer(), nullptr);

    RecordingAuditInfo audit;
    fileIn(p, bytes, &audit);
    ASSERT_EQ(audit.m_entries.size(), 1u);
    EXPECT_EQ(audit.m_entries[0].value, OdString(u"host message 545"));
    EXPECT_EQ(audit.m_entries[0].validation, OdString(u"host message 499"));
    EXPECT_EQ(audit.m_entries[0].defaultValue, OdString(u"host message 519"));
    EXPECT_EQ(audit.numFixes(), 1);
    EXPECT_EQ(host.m_nWarnings, 1);
}

TEST_F(ObjectXData, AFileCutShortLeavesTheDataAsItWas)
{
    pDb->newRegApp(u"ONE");
    OdDbObjectPtr p = newHolder();
    p->putXData(appChain(u"ONE", 4).get());
    OdBinaryData bytes = fileOut(p);
    // Takes away the two bytes of the end mark and the last data byte, so reading fails inside the
    // block, before the new buffer replaces the old.
    bytes.resize(bytes.size() - 3);
    OdStaticRxObject<OdDwgByteFiler> filer;
    filer.setDatabase(pDb);
    filer.openRead(&bytes);
    EXPECT_EQ(odErrorCodeOf([&] { p->dwgIn(&filer); }), eDwgObjectImproperlyRead);
    EXPECT_EQ(p->xDataOf(u"ONE")->next()->next()->getInt16(), 4);
}

// Application items go out as 5006 with an id and come back as 1001 with a name, with -1 as the
// last item filed.
TEST_F(ObjectXData, ResultBufferFilersCarryApplicationIdsAndEndWithMinusOne)
{
    pDb->newRegApp(u"ONE");
    pDb->newRegApp(u"TWO");
    OdDbObjectPtr p = newHolder();
    p->putXData(appChain(u"ONE", 1).get());
    p->putXData(appChain(u"TWO", 2).get());
    OdStaticRxObject<RecordingFiler> out(OdDb::kResBufFiler);
    p->dwgOut(&out);
    std::vector<int> codes;
    for (const OdResBufPtr& rb : out.m_resBufs)
        codes.push_back(rb->restype());
    EXPECT_EQ(codes, (std::vector<int>{5006, 1000, 1070, 5006, 1000, 1070, -1}));
    EXPECT_EQ(out.m_resBufs[0]->getObjectId(pDb), findRegAppId(u"ONE", pDb));

    OdDbObjectPtr pBack = newHolder();
    // This value must be gone after reading: the filed data replaces it with 2.
    pBack->putXData(appChain(u"TWO", 99).get());
    OdStaticRxObject<RecordingFiler> in(OdDb::kResBufFiler);
    in.m_resBufs = out.m_resBufs;
    ASSERT_EQ(pBack->dwgIn(&in), eOk);
    EXPECT_EQ(chainCodes(pBack->xData()), (std::vector<int>{1001, 1000, 1070, 1001, 1000, 1070}));
    EXPECT_EQ(pBack->xDataOf(u"TWO")->next()->next()->getInt16(), 2);

    // A fields-only filer gets nothing from the extended data, not even the end mark.
    OdStaticRxObject<RecordingFiler> fieldsOnly(OdDb::kFieldsOnlyFiler);
    p->dwgOut(&fieldsOnly);
    EXPECT_TRUE(fieldsOnly.m_resBufs.empty());
}

// Two references are expected in buffer order, the application and then the layer, both as hard
// pointers. Layer "0" was given by name and is reported by id.
TEST_F(ObjectXData, AReferenceFilerHearsTheApplicationsAndLayers)
{
    pDb->newRegApp(u"ONE");
    OdDbObjectPtr p = newHolder();
    p->putXData(resBufChain({OdResBuf::newRb(1001, OdString(u"ONE")), OdResBuf::newRb(1003, OdString(u"0"))}).get());
    OdStaticRxObject<RecordingFiler> refs(OdDb::kReferenceFiler);
    p->dwgOut(&refs);
    ASSERT_EQ(refs.m_references.size(), 2u);
    EXPECT_EQ(refs.m_references[0].first, findRegAppId(u"ONE", pDb));
    EXPECT_EQ(refs.m_references[1].first, pDb->getLayerZeroId());
    EXPECT_EQ(refs.m_references[1].second, OdDb::kHardPointerRef);
}

}  // namespace
