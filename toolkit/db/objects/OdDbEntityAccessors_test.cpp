/*
 * Checks the property accessors of arcs, circles, solids, lines, attributes and 2D polylines, and
 * the decoding of Unicode escapes in text. The entity tests create a fresh entity, write through a
 * setter and read back through the getter. A refused call is wrapped in odErrorCodeOf, which hands
 * back the code of the thrown error for comparison. Two tests also change the open mode on the
 * impl object to reach the read or write guard, and two tables of named cases drive the angle and
 * escape tests.
 */
#include "db/objects/OdDb2dPolyline.h"
#include "db/objects/OdDbArc.h"
#include "db/objects/OdDbAttribute.h"
#include "db/objects/OdDbCircle.h"
#include "db/objects/OdDbLine.h"
#include "db/objects/OdDbSolid.h"
#include "db/objects/OdUnicodeEscape.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

class EntityAccessors : public EntityTest {};

struct AngleCase {
    const char* name;
    double in;
    double want;
};
// Whole turns are added or removed until the angle lies in [0, 2 pi): 7 pi less three turns is pi.
// The tiny negative angle is the trap, since -1e-20 + 2 pi rounds to exactly 2 pi in a double,
// which is outside the half-open range; 0 is wanted instead.
const AngleCase kAngles[] = {
    {"a quarter turn back", -kPi / 2, 3 * kPi / 2},
    {"a whole turn", 2 * kPi, 0.0},
    {"a whole turn back", -2 * kPi, 0.0},
    {"two turns back", -4 * kPi, 0.0},
    {"a tiny angle back", -1e-20, 0.0},
    {"three and a half turns", 7 * kPi, kPi},
    {"inside the range", 1.0, 1.0},
};

TEST_F(EntityAccessors, ArcAnglesStayInsideOneTurn)
{
    OdDbArcPtr pArc = OdDbArc::createObject();
    for (const auto& c : kAngles) {
        SCOPED_TRACE(c.name);
        pArc->setStartAngle(c.in);
        pArc->setEndAngle(c.in);
        EXPECT_NEAR(pArc->startAngle(), c.want, 1e-12);
        EXPECT_GE(pArc->startAngle(), 0.0);
        EXPECT_LT(pArc->endAngle(), 2 * kPi);
    }
    // Infinity has no remainder by a whole turn, so it is refused and not wrapped.
    EXPECT_EQ(odErrorCodeOf([&] { pArc->setStartAngle(std::numeric_limits<double>::infinity()); }), eInvalidInput);
}

TEST_F(EntityAccessors, CirclesAndArcsShareCentreAndRadius)
{
    OdDbCirclePtr pCircle = OdDbCircle::createObject();
    pCircle->setCenter(OdGePoint3d(1, 2, 0));
    pCircle->setRadius(0.5);
    EXPECT_EQ(pCircle->center(), OdGePoint3d(1, 2, 0));
    EXPECT_EQ(pCircle->radius(), 0.5);
    EXPECT_EQ(odErrorCodeOf([&] { pCircle->setRadius(-1); }), eInvalidInput);
    pCircle->setStoredPoint(OdGePoint3d(4, 5, 6));  // the centre
    EXPECT_EQ(pCircle->center(), OdGePoint3d(4, 5, 6));

    OdDbArcPtr pArc = OdDbArc::createObject();
    pArc->setCenter(OdGePoint3d(3, 0, 0));
    pArc->setRadius(2);
    EXPECT_EQ(pArc->center(), OdGePoint3d(3, 0, 0));
    EXPECT_EQ(pArc->radius(), 2.0);

    // The setters above worked on the new circle; once its mode is for read, the same kind of call
    // has to be stopped by the write guard.
    pCircle->impl()->setOpenMode(OdDb::kNotOpen);
    pCircle->impl()->setOpenMode(OdDb::kForRead);
    EXPECT_EQ(odErrorCodeOf([&] { pCircle->setCenter(OdGePoint3d()); }), eNotOpenForWrite);
}

TEST_F(EntityAccessors, SolidCorners)
{
    OdDbSolidPtr pSolid = OdDbSolid::createObject();
    for (OdUInt16 i = 0; i < 4; ++i)
        pSolid->setPointAt(i, OdGePoint3d(i, 2.0 * i, 1));
    // 4 is the first index past the corners, and 0xFFFF is the largest an OdUInt16 can hold, which
    // is also what -1 turns into.
    EXPECT_EQ(odErrorCodeOf([&] { pSolid->setPointAt(4, OdGePoint3d()); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { pSolid->getPointAtWorld(0xFFFF); }), eInvalidIndex);
    EXPECT_EQ(pSolid->getPointAtWorld(3), OdGePoint3d(3, 6, 1));  // the Z axis: as stored

    pSolid->setNormal(OdGeVector3d(0, 0, -2));
    EXPECT_EQ(pSolid->normal(), OdGeVector3d(0, 0, -1));
    // A new normal leaves the stored corners alone and changes only how they are read. In the
    // plane of -Z the x axis is -X and the y axis Y, so stored (3, 6, 1) comes out as (-3, 6, -1).
    EXPECT_EQ(pSolid->getPointAtWorld(3), OdGePoint3d(-3, 6, -1));
    OdGePoint3d corners[4];
    pSolid->cornersToWorld(corners);
    EXPECT_EQ(corners[1], OdGePoint3d(-1, 2, -1));
    // A zero vector has no direction, so it cannot be scaled to unit length.
    EXPECT_EQ(odErrorCodeOf([&] { pSolid->setNormal(OdGeVector3d()); }), eInvalidInput);
}

TEST_F(EntityAccessors, LinePoints)
{
    OdDbLinePtr pLine = OdDbLine::createObject();
    pLine->setStartPoint(OdGePoint3d(1, 2, 3));
    pLine->setEndPoint(OdGePoint3d(4, 5, 6));
    EXPECT_EQ(pLine->startPoint(), OdGePoint3d(1, 2, 3));
    EXPECT_EQ(pLine->endPoint(), OdGePoint3d(4, 5, 6));
}

TEST_F(EntityAccessors, AttributeFlagsAreTheLowFourBits)
{
    OdDbAttributePtr pAttribute = OdDbAttribute::createObject();
    // The upper four bits are seeded directly in the impl, because the setter must keep them and
    // the getter must hide them. Writing 0xFF gives 0xAF; writing 0x02 then gives 0xA2, which
    // shows that the low bits are replaced and not merely added.
    static_cast<OdDbAttributeImpl*>(pAttribute->impl())->m_flags = 0xA0;
    pAttribute->setAttributeFlags(0xFF);
    EXPECT_EQ(pAttribute->attributeFlags(), 0x0F);
    EXPECT_EQ(static_cast<OdDbAttributeImpl*>(pAttribute->impl())->m_flags, 0xAF);
    pAttribute->setAttributeFlags(0x02);
    EXPECT_EQ(static_cast<OdDbAttributeImpl*>(pAttribute->impl())->m_flags, 0xA2);
}

TEST_F(EntityAccessors, DefaultStartWidthOfA2dPolyline)
{
    OdDb2dPolylinePtr pPolyline = OdDb2dPolyline::createObject();
    EXPECT_EQ(pPolyline->defaultStartWidth(), 0.0);
    pPolyline->setDefaultStartWidth(0.75);
    EXPECT_EQ(pPolyline->defaultStartWidth(), 0.75);
    pPolyline->impl()->setOpenMode(OdDb::kNotOpen);
    EXPECT_EQ(odErrorCodeOf([&] { pPolyline->defaultStartWidth(); }), eNotOpenForRead);
}

struct EscapeCase {
    const char* name;
    const OdChar* text;
    bool ok;
    OdUInt16 code;
};
const EscapeCase kEscapes[] = {
    {"lower-case digits", u"\\U+00e9", true, 0xE9},
    {"lower-case u, upper-case digits", u"\\u+FFFD rest", true, 0xFFFD},
    {"a letter that is no digit", u"\\U+00g9", false, 0},
    {"cut short", u"\\U+00", false, 0},
    {"no plus", u"\\U00e9", false, 0},
    {"no backslash", u"U+00e9", false, 0},
    {"empty", u"", false, 0},
};

TEST(UnicodeEscape, Decoding)
{
    for (const auto& c : kEscapes) {
        SCOPED_TRACE(c.name);
        // The start value differs from the 0 in the refused rows, so a decoder that clears its
        // output before failing is caught.
        OdUInt16 code = 0x1234;
        EXPECT_EQ(decodeUnicodeEscape(c.text, code), c.ok);
        EXPECT_EQ(code, c.ok ? c.code : 0x1234);  // untouched when refused
    }
    OdUInt16 code = 0;
    EXPECT_FALSE(decodeUnicodeEscape(nullptr, code));
}

}  // namespace
