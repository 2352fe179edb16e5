/*
 * Checks OdDbXrecord from three sides: the packed bytes a chain turns into, the chain that comes
 * back from them, and the errors for chains or bytes that are not valid. Bytes are compared
 * through xrecordContents, and damaged or unusual data is put in directly through data(), past
 * writeChain's checks. XrecordPaths adds an owner entity for the look-ups by key path, where the
 * owner's extension dictionary is made by the test that needs it.
 */
#include "db/core/testing/ResBufChain.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbXrecord.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Widened to int so that the bytes compare with plain number lists and a failure prints numbers,
// not characters.
std::vector<int> xrecordContents(const OdBinaryData& data)
{
    return std::vector<int>(data.begin(), data.end());
}

OdResBufPtr boolRb(int code, bool value)
{
    OdResBufPtr p = OdResBuf::newRb(code);
    p->setBool(value);
    return p;
}

OdResBufPtr int32Rb(int code, OdInt32 value)
{
    OdResBufPtr p = OdResBuf::newRb(code);
    p->setInt32(value);
    return p;
}

class Xrecords : public EntityTest {
protected:
    // Registered before a test body makes its first OdResBuf and unregistered in the destructor,
    // which runs after the test's own buffers are gone.
    Xrecords() { OdResBuf::rxInit(); }
    ~Xrecords() override { OdResBuf::rxUninit(); }

    OdDbXrecordPtr newXrecord(bool older)
    {
        OdDbXrecordPtr p = OdDbXrecord::createObject();
        // Set while the xrecord is still empty, because the flag does not convert bytes that are
        // already there.
        p->setOlderLayout(older);
        return p;
    }
};

TEST_F(Xrecords, TextIsStoredWithItsLengthInEitherLayout)
{
    const OdResBufPtr pChain = OdResBuf::newRb(1, OdString(u"abc"));
    OdDbXrecordPtr pOlder = newXrecord(true);
    pOlder->writeChain(pChain.get());
    // Two bytes of code, two of length, one for the code page, then one byte per character: 8
    // bytes in all.
    EXPECT_EQ(xrecordContents(pOlder->data()),
              (std::vector<int>{1, 0, 3, 0, kOdStringNarrowCodePage, 0x61, 0x62, 0x63}));
    OdDbXrecordPtr pNewer = newXrecord(false);
    pNewer->writeChain(pChain.get());
    // The R21 form has no code page byte, and its length counts two-byte units, not bytes: 3 units
    // take 6 bytes, 10 in all.
    EXPECT_EQ(xrecordContents(pNewer->data()), (std::vector<int>{1, 0, 3, 0, 0x61, 0, 0x62, 0, 0x63, 0}));
    for (const OdDbXrecordPtr& p : {pOlder, pNewer}) {
        const OdResBufPtr pBack = p->readChain();
        ASSERT_FALSE(pBack.isNull());
        EXPECT_EQ(pBack->restype(), 1);
        EXPECT_EQ(pBack->getString(), OdString(u"abc"));
        EXPECT_TRUE(pBack->next().isNull());
    }
}

TEST_F(Xrecords, ReferencesAreStoredAsLittleEndianHandles)
{
    const OdDbObjectId id = addEntity(0x1F);
    OdResBufPtr pRef = OdResBuf::newRb(330);
    pRef->setObjectId(id);
    OdResBufPtr pAppId = OdResBuf::newRb(5006);
    pAppId->setObjectId(id);
    OdDbXrecordPtr p = newXrecord(true);
    p->writeChain(resBufChain({pRef, OdResBuf::newRb(5000), pAppId}).get());
    // 330 is 0x014A and 5006 is 0x138E, both stored low byte first, each followed by the handle
    // 0x1F in eight bytes. The 5000 item between them leaves no bytes.
    EXPECT_EQ(xrecordContents(p->data()), (std::vector<int>{0x4A, 0x01, 0x1F, 0, 0, 0, 0, 0, 0, 0,  //
                                                            0x8E, 0x13, 0x1F, 0, 0, 0, 0, 0, 0, 0}));
    const OdResBufPtr pBack = p->readChain();
    EXPECT_EQ(pBack->getObjectId(pDb), id);
    ASSERT_FALSE(pBack->next().isNull());
    EXPECT_EQ(pBack->next()->restype(), 5006);
    // The 5006 item's handle was written, as the bytes above show, yet it reads back with a null
    // id; only its code survives the round trip.
    EXPECT_TRUE(pBack->next()->getObjectId(pDb).isNull());
    EXPECT_TRUE(pBack->next()->next().isNull());
}

TEST_F(Xrecords, BooleansStoreOneAndReadAnyNonzeroByteAsTrue)
{
    OdDbXrecordPtr p = newXrecord(false);
    p->writeChain(resBufChain({boolRb(290, true), boolRb(291, false)}).get());
    EXPECT_EQ(xrecordContents(p->data()), (std::vector<int>{0x22, 0x01, 1, 0x23, 0x01, 0}));
    // Byte 2 is the value of the first item, after its two code bytes. 0x80 has its lowest bit
    // clear, so a reader that tested for 1 or for that bit alone would get false.
    p->data()[2] = 0x80;
    const OdResBufPtr pBack = p->readChain();
    EXPECT_TRUE(pBack->getBool());
    EXPECT_FALSE(pBack->next()->getBool());
}

TEST_F(Xrecords, EveryValueClassComesBack)
{
    OdResBufPtr pInt8 = OdResBuf::newRb(280);
    pInt8->setInt8(-3);
    OdResBufPtr pInt16 = OdResBuf::newRb(70);
    pInt16->setInt16(-300);
    OdResBufPtr pReal = OdResBuf::newRb(40);
    pReal->setDouble(2.5);
    OdResBufPtr pPoint = OdResBuf::newRb(10);
    pPoint->setPoint3d(OdGePoint3d(1, 2, 3));
    OdResBufPtr pChunk = OdResBuf::newRb(310);
    OdBinaryData bytes;
    bytes.append(7);
    pChunk->setBinaryChunk(bytes);
    OdResBufPtr pInt64 = OdResBuf::newRb(160);
    pInt64->setInt64(-5000000000LL);
    // The values are picked to show a field that is too narrow or loses its sign: -3 and -300 are
    // negative, 70000 does not fit 16 bits, and -5000000000 does not fit 32.
    const OdResBufPtr pChain = resBufChain({pInt8, pInt16, int32Rb(90, 70000), pReal, pPoint, pChunk, pInt64,
        OdResBuf::newRb(5, OdString(u"1F")), OdResBuf::newRb(8, OdString(u"layer"))});
    for (bool older : {true, false}) {
        SCOPED_TRACE(older ? "pre-R21" : "R21");
        OdDbXrecordPtr p = newXrecord(older);
        p->writeChain(pChain.get());
        OdResBufPtr r = p->readChain();
        EXPECT_EQ(r->getInt8(), -3);
        // Each check moves r on as it reads, so the checks must stay in the order of the chain.
        EXPECT_EQ((r = r->next())->getInt16(), -300);
        EXPECT_EQ((r = r->next())->getInt32(), 70000);
        EXPECT_EQ((r = r->next())->getDouble(), 2.5);
        EXPECT_EQ((r = r->next())->getPoint3d(), OdGePoint3d(1, 2, 3));
        EXPECT_EQ((r = r->next())->getBinaryChunk().size(), 1u);
        EXPECT_EQ((r = r->next())->getInt64(), -5000000000LL);
        EXPECT_EQ((r = r->next())->getString(), OdString(u"1F"));
        EXPECT_EQ((r = r->next())->getString(), OdString(u"layer"));
        EXPECT_TRUE(r->next().isNull());
    }
}

TEST_F(Xrecords, AnR21TextKeepsALastZeroUnit)
{
    OdDbXrecordPtr p = newXrecord(false);
    // Code 1, a count of 2, then the units 0x0061 and 0x0000. The length comes from the count, so
    // the zero unit is part of the text and does not end it.
    for (int b : {1, 0, 2, 0, 0x61, 0, 0, 0})
        p->data().append(OdUInt8(b));
    EXPECT_EQ(p->readChain()->getString().getLength(), 2);
}

TEST_F(Xrecords, AnEmptyXrecordReadsAsNull)
{
    OdDbXrecordPtr p = newXrecord(false);
    EXPECT_TRUE(p->readChain().isNull());
    EXPECT_TRUE(p->createIterator()->atEnd());
    // Advancing with nothing to advance over returns false and does not throw.
    EXPECT_FALSE(p->createIterator()->advance());
}

TEST_F(Xrecords, TheIteratorWalksItemByItem)
{
    OdDbXrecordPtr p = newXrecord(true);
    p->writeChain(resBufChain({int32Rb(90, 1), OdResBuf::newRb(1, OdString(u"x"))}).get());
    OdDbXrecordIteratorPtr pIter = p->createIterator();
    EXPECT_EQ(pIter->currentCode(), 90);
    EXPECT_EQ(pIter->readItem()->getInt32(), 1);
    // True means that the iterator now stands on another item. Stepping off the last one gives
    // false, and so does every further call at the end.
    EXPECT_TRUE(pIter->advance());
    EXPECT_EQ(pIter->readItem()->getString(), OdString(u"x"));
    EXPECT_FALSE(pIter->advance());
    EXPECT_TRUE(pIter->atEnd());
    EXPECT_FALSE(pIter->advance());
}

TEST_F(Xrecords, ChainsWithCodesThatCannotBeStoredLeaveTheDataAsItWas)
{
    // 65535 and -1 share the same low 16 bits, so in a two-byte code they could not be told apart;
    // both must be refused.
    for (int bad : {1006, -1, 65535}) {
        SCOPED_TRACE(bad);
        OdDbXrecordPtr p = newXrecord(true);
        p->writeChain(int32Rb(90, 5).get());
        const std::vector<int> before = xrecordContents(p->data());
        // The bad item comes last, so a writer that stored items as it met them would leave 91 and
        // 92 behind.
        const OdResBufPtr pChain = resBufChain({int32Rb(91, 1), int32Rb(92, 2), OdResBuf::newRb(bad)});
        EXPECT_EQ(odErrorCodeOf([&] { p->writeChain(pChain.get()); }), eWrongValueType);
        EXPECT_EQ(xrecordContents(p->data()), before);
    }
}

TEST_F(Xrecords, ValuesTooLongForTheirLengthFieldsAreRefused)
{
    OdResBufPtr pChunk = OdResBuf::newRb(310);
    OdBinaryData bytes;
    // One byte more than a chunk may have: 255 is the largest value of a one-byte length.
    bytes.resize(256);
    pChunk->setBinaryChunk(bytes);
    OdString longText;
    // 40000 would fit an unsigned 16-bit length but not a signed one, which ends at 32767. The
    // pre-R21 length is read as signed, as the negative-length case below shows.
    for (int i = 0; i < 40000; ++i)
        longText += u"n";
    for (const OdResBufPtr& pBad : {pChunk, OdResBuf::newRb(1, longText)}) {
        OdDbXrecordPtr p = newXrecord(true);
        p->writeChain(int32Rb(90, 5).get());
        const std::vector<int> before = xrecordContents(p->data());
        EXPECT_EQ(odErrorCodeOf([&] { p->writeChain(resBufChain({int32Rb(91, 1), pBad}).get()); }), eInvalidInput);
        EXPECT_EQ(xrecordContents(p->data()), before);
    }
}

// Bytes that do not form valid items, the layout to read them in, and the error expected from both
// reading and walking.
struct DamagedXrecord {
    const char* name;
    bool older;
    std::vector<int> bytes;
    OdResult want;
};

// 0xFFFF is a length of -1 in the pre-R21 layout, but 65535 units, or 131070 bytes, in R21. In the
// case of the cut code the first item, 90 with the value 1, is whole, so the error comes only at
// the single byte after it. A point needs three doubles, 24 bytes, and has 3.
const DamagedXrecord kDamagedXrecords[] = {
    {"code FF FF", true, {0xFF, 0xFF, 0, 0}, eWrongValueType},
    {"pre-R21 length 0x7FFF with 10 bytes left", true, {1, 0, 0xFF, 0x7F, 45, 1, 2, 3, 4, 5, 6, 7, 8, 9},
     eInvalidIndex},
    {"pre-R21 negative length", true, {1, 0, 0xFF, 0xFF, 45}, eInvalidIndex},
    {"R21 count 0xFFFF with 4 bytes left", false, {1, 0, 0xFF, 0xFF, 1, 2, 3, 4}, eInvalidIndex},
    {"code cut after one byte", false, {90, 0, 1, 0, 0, 0, 7}, eInvalidIndex},
    {"point cut short", false, {10, 0, 1, 2, 3}, eInvalidIndex},
};

TEST_F(Xrecords, DamagedDataThrowsOrGivesItsStatus)
{
    for (const DamagedXrecord& c : kDamagedXrecords) {
        SCOPED_TRACE(c.name);
        OdDbXrecordPtr p = newXrecord(c.older);
        for (int b : c.bytes)
            p->data().append(OdUInt8(b));
        EXPECT_EQ(odErrorCodeOf([&] { p->readChain(); }), c.want);
        OdResult status = eOk;
        EXPECT_TRUE(p->readChain(&status).isNull());
        EXPECT_EQ(status, c.want);
        OdDbXrecordIteratorPtr pIter = p->createIterator();
        // Walking without reading has to find the same damage, since advance must know an item's
        // size to step over it.
        EXPECT_EQ(odErrorCodeOf([&] {
                      while (pIter->advance()) {
                      }
                  }),
                  c.want);
    }
}

class XrecordPaths : public Xrecords {
protected:
    XrecordPaths()
    {
        // Added to the database but left without an extension dictionary, so that this case can be
        // tested as well.
        pOwner = newTestEntity();
        pDb->addNewObject(pOwner);
    }
    OdArray<OdString> keys(std::initializer_list<const char16_t*> names)
    {
        OdArray<OdString> result;
        for (const char16_t* n : names)
            result.append(OdString(n));
        return result;
    }
    OdDbEntityPtr pOwner;
};

TEST_F(XrecordPaths, AnObjectWithoutExtensionDictionaryGivesNullEitherWay)
{
    EXPECT_TRUE(odXrecordAtPath(pOwner, keys({u"A", u"B"}), false, 1).isNull());
    EXPECT_TRUE(odXrecordAtPath(pOwner, keys({u"A", u"B"}), true, 1).isNull());
    // Creating stops short of the extension dictionary itself: the caller has to make that one
    // first.
    EXPECT_TRUE(pOwner->extensionDictionaryId().isNull());
}

TEST_F(XrecordPaths, AMissingDictionaryGivesNullOrIsBuilt)
{
    pOwner->createExtensionDictionary();
    EXPECT_TRUE(odXrecordAtPath(pOwner, keys({u"A", u"B", u"X"}), false, 1).isNull());
    // Builds the dictionaries A and B and then the xrecord X inside B, which gets the setting 1.
    const OdDbXrecordPtr pMade = odXrecordAtPath(pOwner, keys({u"A", u"B", u"X"}), true, 1);
    ASSERT_FALSE(pMade.isNull());
    EXPECT_EQ(pMade->pathSetting(), 1);
    const OdDbObjectId madeId = pMade->objectId();
    const OdDbXrecordPtr pFound = odXrecordAtPath(pOwner, keys({u"A", u"B", u"X"}), false, 0);
    ASSERT_FALSE(pFound.isNull());
    // The same id shows that the second look-up found the xrecord made above and did not make
    // another.
    EXPECT_EQ(pFound->objectId(), madeId);
    EXPECT_EQ(odXrecordAtKey(pOwner, u"Y", true, 1)->pathSetting(), 1);

    // Entries of another class on the way or at the end.
    EXPECT_EQ(odErrorCodeOf([&] { odXrecordAtPath(pOwner, keys({u"Y", u"X"}), false, 1); }), eNotThatKindOfClass);
    // A is a dictionary where the last key wants an xrecord. The check before it is the reverse: Y
    // is an xrecord where the path needs a dictionary.
    EXPECT_EQ(odErrorCodeOf([&] { odXrecordAtKey(pOwner, u"A", false, 1); }), eNotThatKindOfClass);
}

}  // namespace
