/*
 * GoogleTest cases that drive a named view record standing in the view table of a test database,
 * plus loose viewport records where no database is wanted. The fixture files the view once and
 * leaves it open for write, so each case begins with setters and then reads the result through the
 * getters. Where a getter would refuse, or would hide a stored value, the case looks at the fields
 * through viewImpl(). Refusals are compared as codes through odErrorCodeOf, and are often followed
 * by a read that shows the old value survived.
 */
#include "db/objects/OdDbAbstractViewTableRecord.h"

#include "db/objects/OdDbUCSTableRecord.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// GoogleTest builds a new fixture for each case, so UCS, view and xrecord changes made to pView in
// one case don't reach the next.
class ViewRecords : public EntityTest {
protected:
    // pView already exists here, because member initialisers run before the constructor body. The
    // record is named before it is added, and the table's smart pointer ends with the constructor
    // while pView lives on for the case.
    ViewRecords()
    {
        OdDbViewTablePtr pViews(pDb->getViewTableId().safeOpenObject(OdDb::kForWrite));
        pView->setName(u"North");
        pViews->add(pView);
    }
    // Unit vector in the XY plane, turned from X by the given degrees; acos(-1) supplies pi.
    // rotatedX(89) is about (0.0175, 0.9998, 0).
    static OdGeVector3d rotatedX(double degrees)
    {
        const double a = degrees * std::acos(-1.0) / 180;
        return OdGeVector3d(std::cos(a), std::sin(a), 0);
    }

    OdDbViewTableRecordPtr pView = OdDbViewTableRecord::createObject();
};

// All properties are written before the first is read, so a setter that spilled into another field
// would show up here.
TEST_F(ViewRecords, PropertiesReadBackAndSizesMayNotBeNegative)
{
    pView->setCenterPoint(OdGePoint2d(1, 2));
    pView->setViewDirection(OdGeVector3d(1, 0, 0));
    pView->setTarget(OdGePoint3d(3, 4, 5));
    pView->setHeight(0);
    pView->setWidth(7);
    pView->setLensLength(35);
    pView->setFrontClipDistance(1);
    pView->setBackClipDistance(2);
    pView->setViewTwist(0.5);
    // 9 lies above the top mode 6, so the read below expects 0, not 9 and not an error.
    pView->setRenderMode(9);
    pView->setElevation(3);
    // These two calls set separate bits, 0x1 and 0x10, giving 0x11 in m_viewMode. The back clip
    // bit 0x4 must stay clear, which the EXPECT_FALSE below checks.
    pView->setPerspectiveEnabled(true);
    pView->setFrontClipAtEye(true);
    pView->setExtraId(pDb->getLayerZeroId());
    EXPECT_EQ(pView->centerPoint(), OdGePoint2d(1, 2));
    EXPECT_EQ(pView->viewDirection(), OdGeVector3d(1, 0, 0));
    EXPECT_EQ(pView->target(), OdGePoint3d(3, 4, 5));
    EXPECT_EQ(pView->height(), 0.0);
    EXPECT_EQ(pView->width(), 7.0);
    EXPECT_EQ(pView->lensLength(), 35.0);
    EXPECT_EQ(pView->frontClipDistance(), 1.0);
    EXPECT_EQ(pView->backClipDistance(), 2.0);
    EXPECT_EQ(pView->viewTwist(), 0.5);
    EXPECT_EQ(pView->renderMode(), 0);
    EXPECT_EQ(pView->elevation(), 3.0);
    EXPECT_TRUE(pView->perspectiveEnabled());
    EXPECT_TRUE(pView->frontClipAtEye());
    EXPECT_FALSE(pView->backClipEnabled());
    EXPECT_EQ(pView->extraId(), pDb->getLayerZeroId());
    // NaN needs its own pass: every ordered comparison with it is false, so a plain "less than 0"
    // test would let it through.
    for (double bad : {-1.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(odErrorCodeOf([&] { pView->setHeight(bad); }), eInvalidInput);
        EXPECT_EQ(odErrorCodeOf([&] { pView->setWidth(bad); }), eInvalidInput);
    }
    EXPECT_EQ(pView->width(), 7.0);
    // The open mode is changed on the impl to reach the read-only state. The write guard then has
    // to throw before the lens length is stored, while the getter still works.
    pView->impl()->setOpenMode(OdDb::kNotOpen);
    pView->impl()->setOpenMode(OdDb::kForRead);
    EXPECT_EQ(odErrorCodeOf([&] { pView->setLensLength(1); }), eNotOpenForWrite);
    EXPECT_EQ(pView->lensLength(), 35.0);
}

TEST_F(ViewRecords, ANamedViewKeepsItsUcsOnlyWhileAssociated)
{
    OdGePoint3d origin;
    OdGeVector3d x;
    OdGeVector3d y;
    OdInt32 type = 0;
    EXPECT_EQ(odErrorCodeOf([&] { pView->getUcs(origin, x, y); }), OdResult(162));
    EXPECT_TRUE(pView->ucsName().isNull());
    // The kind is planted straight in the field while the association flag is still 0. The answer
    // must be false even so, which shows that the stored kind alone doesn't decide it for a named
    // view.
    pView->viewImpl()->m_orthoUcsType = 3;
    EXPECT_FALSE(pView->isUcsOrthographic(type, pDb));

    // Lengths 2 and 3 are accepted because only the angle between the axes matters; they come back
    // as unit vectors.
    pView->setUcs(OdGePoint3d(1, 1, 0), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 3, 0));
    EXPECT_TRUE(pView->isUcsAssociatedToView());
    pView->getUcs(origin, x, y);
    EXPECT_EQ(x, OdGeVector3d(1, 0, 0));
    EXPECT_EQ(y, OdGeVector3d(0, 1, 0));
    pView->disassociateUcsFromView();
    EXPECT_FALSE(pView->isUcsAssociatedToView());
    // Read from the field, since getUcs would throw again once the association is gone.
    EXPECT_EQ(pView->viewImpl()->m_ucsXAxis, OdGeVector3d(1, 0, 0));
}

TEST_F(ViewRecords, AxesThatAreNotPerpendicularKeepTheUcs)
{
    pView->setUcs(OdGePoint3d(1, 1, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
    // Without a base UCS, kind 2 gives the X axis (-1, 0, 0). That differs from the (1, 0, 0)
    // passed in the failing calls, so a partly stored UCS couldn't go unnoticed.
    pView->setUcs(2, pDb);
    // One Y axis is a degree short of perpendicular (dot product about 0.0175), the other has no
    // length; X is valid both times.
    for (const OdGeVector3d& badY : {rotatedX(89), OdGeVector3d(0, 0, 0)}) {
        EXPECT_EQ(odErrorCodeOf([&] { pView->setUcs(OdGePoint3d(), OdGeVector3d(1, 0, 0), badY); }),
                  OdResult(148));
    }
    EXPECT_EQ(pView->viewImpl()->m_orthoUcsType, 2);
    EXPECT_EQ(pView->viewImpl()->m_ucsXAxis, OdGeVector3d(-1, 0, 0));
}

TEST_F(ViewRecords, OrthographicAxesWithoutABaseUcs)
{
    struct Case { OdInt32 kind; OdGeVector3d x; OdGeVector3d y; };
    // X cross Y gives the direction each kind is seen from: +Z for 1, -Z for 2, -Y for 3, +Y for
    // 4, -X for 5 and +X for 6.
    const Case kCases[] = {
        {1, {1, 0, 0}, {0, 1, 0}},  {2, {-1, 0, 0}, {0, 1, 0}}, {3, {1, 0, 0}, {0, 0, 1}},
        {4, {-1, 0, 0}, {0, 0, 1}}, {5, {0, -1, 0}, {0, 0, 1}}, {6, {0, 1, 0}, {0, 0, 1}},
    };
    // Only kind 5 gets an origin, so the loop also shows that origins are looked up per kind and
    // stay zero for the others.
    pDb->setOrthoUcsOrigin(5, false, OdGePoint3d(7, 0, 0));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        OdGePoint3d origin;
        OdGeVector3d x;
        OdGeVector3d y;
        orthoUcsAxes(pDb, c.kind, false, origin, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(origin, c.kind == 5 ? OdGePoint3d(7, 0, 0) : OdGePoint3d());
    }
    OdGePoint3d origin;
    OdGeVector3d x;
    OdGeVector3d y;
    // 0 and 7 are the nearest values outside 1 to 6. The null database is tried with a valid kind,
    // so the kind can't be the cause of that error.
    EXPECT_EQ(odErrorCodeOf([&] { orthoUcsAxes(pDb, 0, false, origin, x, y); }), eInvalidInput);
    EXPECT_EQ(odErrorCodeOf([&] { orthoUcsAxes(pDb, 7, false, origin, x, y); }), eInvalidInput);
    EXPECT_EQ(odErrorCodeOf([&] { orthoUcsAxes(nullptr, 1, false, origin, x, y); }), eNoDatabase);
    EXPECT_EQ(odErrorCodeOf([&] { pView->setUcs(7, pDb); }), eInvalidInput);
}

TEST_F(ViewRecords, OrthographicUcsOverABaseRecord)
{
    OdDbUCSTablePtr pUcsTable(pDb->getUCSTableId().safeOpenObject(OdDb::kForWrite));
    OdDbUCSTableRecordPtr pBase = OdDbUCSTableRecord::createObject();
    pBase->setName(u"Base");
    // The base is the world system turned 90 degrees about Z. Kind 1 keeps the base axes, so the
    // view's X axis must become (0, 1, 0) and its origin the (5, 5, 0) stored for that kind.
    pBase->setXAxis(OdGeVector3d(0, 1, 0));
    pBase->setYAxis(OdGeVector3d(-1, 0, 0));
    pBase->setOriginForOrthoKind(1, OdGePoint3d(5, 5, 0));
    const OdDbObjectId baseId = pUcsTable->add(pBase);
    pDb->setUcsBaseId(false, baseId);
    pView->setUcs(1, pDb);
    OdInt32 type = 0;
    EXPECT_TRUE(pView->isUcsOrthographic(type, pDb));
    EXPECT_EQ(type, 1);
    EXPECT_EQ(pView->viewImpl()->m_ucsOrigin, OdGePoint3d(5, 5, 0));
    EXPECT_EQ(pView->viewImpl()->m_ucsXAxis, OdGeVector3d(0, 1, 0));
    // The view isn't touched here. The test for orthographic goes by the database's current base,
    // so removing that base turns the answer to false.
    pDb->setUcsBaseId(false, OdDbObjectId());
    EXPECT_FALSE(pView->isUcsOrthographic(type, pDb));

    pView->setUcs(baseId);
    EXPECT_EQ(pView->ucsName(), baseId);
    // The layer id is valid but names another class of record; the refusal must come before the
    // UCS name is replaced.
    EXPECT_EQ(odErrorCodeOf([&] { pView->setUcs(pDb->getLayerZeroId()); }), eNotThatKindOfClass);
    EXPECT_EQ(pView->ucsName(), baseId);
}

TEST_F(ViewRecords, TheViewInformationXrecord)
{
    EXPECT_TRUE(pView->viewInfoReferencedId().isNull());
    const OdDbXrecordPtr pXrecord = pView->viewInfoXrecord(true);
    ASSERT_TRUE(pXrecord);
    int codes[4] = {};
    int n = 0;
    // The n < 4 bound keeps the writes inside codes.
    for (OdResBufPtr p = pXrecord->readChain(); p && n < 4; p = p->next()) {
        EXPECT_FALSE(p->getBool());
        codes[n++] = p->restype();
    }
    EXPECT_EQ(n, 4);
    EXPECT_EQ(codes[0], 290);
    EXPECT_EQ(codes[3], 294);
    // The default items hold no 330, so the id is null although the xrecord now exists.
    EXPECT_TRUE(pView->viewInfoReferencedId().isNull());
}

TEST_F(ViewRecords, TheReferencedIdComesBeforeAny293)
{
    const OdDbXrecordPtr pXrecord = pView->viewInfoXrecord(true);
    const OdDbObjectId target = pDb->getLayerZeroId();
    // Links one item per code and writes the chain over the xrecord's previous contents. Only a
    // 330 item gets a value.
    auto chain = [&](std::initializer_list<int> codes) {
        OdResBufPtr pFirst;
        OdResBufPtr pLast;
        for (int code : codes) {
            OdResBufPtr p = OdResBuf::newRb(code);
            if (code == 330)
                p->setObjectId(target);
            if (pLast)
                pLast->setNext(p.get());
            else
                pFirst = p;
            pLast = p;
        }
        pXrecord->writeChain(pFirst.get());
    };
    chain({290, 330, 293});
    EXPECT_EQ(pView->viewInfoReferencedId(), target);
    // The same 330 item is now behind the 293, where the search has already stopped.
    chain({290, 293, 330});
    EXPECT_TRUE(pView->viewInfoReferencedId().isNull());

    // Stored bytes that end inside an item, or hold a code without a layout.
    pXrecord->data().clear();
    // Codes are stored as two bytes, low byte first: 0x22, 0x01 is 0x0122, which is 290.
    pXrecord->data().append(0x22);
    pXrecord->data().append(0x01);  // 290, and no value
    EXPECT_NE(odErrorCodeOf([&] { pView->viewInfoReferencedId(); }), eOk);
    pXrecord->data().clear();
    pXrecord->data().append(0xFF);
    pXrecord->data().append(0xFF);
    EXPECT_NE(odErrorCodeOf([&] { pView->viewInfoReferencedId(); }), eOk);
}

TEST_F(ViewRecords, OwnedObjectsNeedADatabase)
{
    // Never added to a table, so it has no database to put the owned object in.
    OdDbViewportTableRecordPtr pLoose = OdDbViewportTableRecord::createObject();
    EXPECT_EQ(odErrorCodeOf([&] { pLoose->setOwnedObject(newTestObject()); }), eNoDatabase);
    TestObjectPtr pOwned = newTestObject();
    pView->setOwnedObject(pOwned);
    // The link is checked from both ends: the record holds the object's id, and the object names
    // the record as its owner.
    EXPECT_EQ(pView->ownedObjectId(), pOwned->objectId());
    EXPECT_EQ(pOwned->ownerId(), pView->objectId());
}

}  // namespace
