/*
 * Checks how a result buffer's group code decides which values it takes and gives, and which error
 * a mismatch raises. Most cases create a buffer with newRb, set a value and read it back through
 * the same or another getter. The fixture keeps the buffer class registered meanwhile, and the
 * last test does without it to show that creation then fails.
 */
#include "db/core/OdResBuf.h"

#include "db/core/testing/DbTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class ResBuf : public DbTest {
protected:
    ResBuf() { OdResBuf::rxInit(); }
    ~ResBuf() override { OdResBuf::rxUninit(); }
};

// The classes do not follow simple code ranges: 220 is a double (7) while 221 is a point (9), so
// boundary codes are listed one by one.
TEST(GroupCodeTypeClass, ClassesOfCodes)
{
    const struct {
        int code, typeClass;
    } cases[] = {{-5, 0}, {-4, 2}, {-2, 15}, {-1, 14}, {0, 2}, {5, 12}, {8, 1}, {10, 9}, {40, 7}, {50, 8},
                 {70, 5}, {80, 0}, {90, 6}, {105, 12}, {160, 18}, {220, 7}, {221, 9}, {280, 4}, {290, 3},
                 {310, 10}, {330, 14}, {340, 15}, {350, 16}, {360, 17}, {390, 13}, {480, 0}, {1000, 2},
                 {1003, 11}, {1004, 10}, {1005, 12}, {1010, 9}, {1040, 7}, {1070, 5}, {1071, 6}, {1072, 0},
                 {5006, 15}, {5011, 0}, {5020, 2}, {5021, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(groupCodeTypeClass(c.code), c.typeClass) << c.code;
}

TEST_F(ResBuf, AShortAnswersAsShortLongAndBool)
{
    OdResBufPtr p = OdResBuf::newRb(70);
    p->setInt16(-3);
    EXPECT_EQ(p->getInt16(), -3);
    EXPECT_EQ(p->getInt32(), -3);
    EXPECT_EQ(p->getInt64(), -3);
    EXPECT_TRUE(p->getBool());
    // The refusal is checked twice, first for its error code and then for its exception type,
    // since callers may depend on either.
    EXPECT_EQ(odErrorCodeOf([&] { p->setInt32(5); }), eInvalidVariantType);
    EXPECT_THROW(p->setInt32(5), OdError_InvalidResBuf);
    EXPECT_EQ(p->getInt16(), -3);  // unchanged after a refusal
    EXPECT_EQ(odErrorCodeOf([&] { p->getPoint3d(); }), eWrongValueType);
}

TEST_F(ResBuf, APointRefusesText)
{
    OdResBufPtr p = OdResBuf::newRb(10);
    EXPECT_EQ(odErrorCodeOf([&] { p->getString(); }), eInvalidVariantType);
    p->setPoint3d(OdGePoint3d(1, 2, 3));
    EXPECT_TRUE(p->getPoint3d().isEqualTo(OdGePoint3d(1, 2, 3)));
    // Asking a point for a chunk gives a different error from asking it for text above.
    EXPECT_EQ(odErrorCodeOf([&] { p->getBinaryChunk(); }), eWrongValueType);
}

TEST_F(ResBuf, ChangingTheCodeKeepsOrRestartsTheValue)
{
    OdResBufPtr p = OdResBuf::newRb(1, u"text");
    // Codes 1 and 2 are both of type class 2, so the text stays. Code 70 is a 16-bit class and
    // starts at 0, and going back to 1 does not bring the old text back.
    p->setRestype(2);
    EXPECT_EQ(p->getString(), OdString(u"text"));
    p->setRestype(70);
    EXPECT_EQ(p->getInt16(), 0);
    p->setRestype(1);
    EXPECT_TRUE(p->getString().isEmpty());
}

TEST_F(ResBuf, HandlesAndIds)
{
    OdResBufPtr p = OdResBuf::newRb(5, u"1A");
    // The text is read as hexadecimal: "1A" is 26.
    EXPECT_EQ(OdUInt64(p->getHandle()), 0x1Au);
    EXPECT_EQ(odErrorCodeOf([&] { p->getObjectId(nullptr); }), eNoDatabase);
    const OdDbObjectId id = pDb->objectIdForHandle(OdDbHandle(0x1A), true);
    EXPECT_EQ(p->getObjectId(pDb), id);

    OdResBufPtr pRef = OdResBuf::newRb(330);
    pRef->setObjectId(id);
    EXPECT_EQ(OdUInt64(pRef->getHandle()), 0x1Au);
    OdResBufPtr pId = OdResBuf::newRb(-1);
    pId->setObjectId(id);
    // An id stored under -1 comes back without a database, unlike the handle text of code 5 above.
    EXPECT_EQ(pId->getObjectId(nullptr), id);
    OdResBufPtr pText = OdResBuf::newRb(1005);
    pText->setHandle(OdDbHandle(0xBEEF));
    EXPECT_EQ(pText->getString(), OdString(u"BEEF"));
}

TEST_F(ResBuf, ColoursDoublesBinaryAndChains)
{
    OdResBufPtr pColor = OdResBuf::newRb(5011);
    EXPECT_TRUE(pColor->getColor().isByLayer());
    OdCmColor red;
    red.setColorIndex(1);
    pColor->setColor(red);
    EXPECT_EQ(pColor->getColor().colorIndex(), 1);
    EXPECT_EQ(odErrorCodeOf([&] { OdResBuf::newRb(62)->getColor(); }), eInvalidVariantType);

    OdResBufPtr pDouble = OdResBuf::newRb(40);
    pDouble->setDouble(2.5);
    EXPECT_EQ(pDouble->getDouble(), 2.5);
    pColor->setNext(pDouble);
    EXPECT_EQ(pColor->next().get(), pDouble.get());

    OdResBufPtr pBinary = OdResBuf::newRb(310);
    OdBinaryData bytes;
    bytes.append(7);
    pBinary->setBinaryChunk(bytes);
    EXPECT_EQ(pBinary->getBinaryChunk().size(), 1u);
}

TEST(OdResBufClass, CreatingNeedsTheRegisteredClass)
{
    // The scope registers the object, database and filer classes but not OdResBuf, which is what
    // makes the creation fail.
    DbTestScope scope;
    EXPECT_EQ(odErrorCodeOf([] { OdResBuf::createObject(); }), eNotInitializedYet);
}

}  // namespace
