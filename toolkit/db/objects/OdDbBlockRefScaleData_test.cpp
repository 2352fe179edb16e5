/*
 * Checks which values blockTransform() uses when a block reference has a datum for an annotation
 * scale, and that a clone of such a datum keeps its values. The fixture adds a reference to the
 * test database and hands its context data manager an empty scale collection; the transform tests
 * put a datum into it and then map a point, so the coordinates show whose scale, position and
 * rotation were taken. The datum's scale of 2 and position of (1, 0, 0) differ from the
 * reference's, so the two cannot be confused.
 */
#include "db/objects/OdDbBlockRefScaleData.h"

#include "db/objects/OdDbBlockReference.h"
#include "db/objects/OdDbScale.h"
#include "db/objects/testing/ContextDataTestObjects.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class BlockRefScale : public EntityTest {
protected:
    BlockRefScale()
    {
        pReference = OdDbBlockReference::createObject();
        pDb->addNewObject(pReference);
        auto pNew = std::make_unique<OdContextDataCollection>(OdString(kAnnotationScalesCollection));
        // The plain pointer is read before the hand-over: addCollection gets the unique_ptr
        // itself, which may be empty afterwards.
        pScales = pNew.get();
        pReference->blockRefImpl()->m_contextData.addCollection(pNew);
    }
    OdDbBlockRefScaleDataPtr datumFor(const OdDbObjectContext* pContext, bool bDefault)
    {
        const OdDbBlockRefScaleDataPtr p = OdDbBlockRefScaleData::createObject();
        p->setContext(pContext);
        p->setIsDefault(bDefault);
        p->setScaleFactors(OdGeScale3d(2.0));
        p->setPosition(OdGePoint3d(1.0, 0.0, 0.0));
        return p;
    }
    OdGePoint3d mapped(const OdGePoint3d& point) { return pReference->blockTransform() * point; }

    OdDbBlockReferencePtr pReference;
    OdContextDataCollection* pScales = nullptr;
};

TEST_F(BlockRefScale, TheCurrentScalesDatumPlacesTheReference)
{
    pScales->addContextData(datumFor(cannoscale(pDb), false));
    // 1 * 2 + 1 = 3; the reference's own values would leave the point at 1.
    EXPECT_TRUE(mapped(OdGePoint3d(1.0, 0.0, 0.0)).isEqualTo(OdGePoint3d(3.0, 0.0, 0.0)));

    // The datum's rotation stands too: a quarter turn.
    OdDbBlockRefScaleDataPtr(currentScaleContextData(pReference))->setRotation(1.5707963267948966);
    // Scaled to (2, 0, 0), turned to (0, 2, 0), then moved by (1, 0, 0).
    EXPECT_TRUE(mapped(OdGePoint3d(1.0, 0.0, 0.0)).isEqualTo(OdGePoint3d(1.0, 2.0, 0.0)));
}

TEST_F(BlockRefScale, TheDatumsPositionLiesInThePlaneOfTheNormal)
{
    pReference->setNormal(OdGeVector3d(0.0, 0.0, -1.0));
    pScales->addContextData(datumFor(cannoscale(pDb), false));
    const OdGePoint3d origin = mapped(OdGePoint3d::kOrigin);
    const OdGePoint3d expected = OdGeMatrix3d::planeToWorld(OdGeVector3d(0.0, 0.0, -1.0)) * OdGePoint3d(1.0, 0.0, 0.0);
    EXPECT_TRUE(origin.isEqualTo(expected));
    // A plane matrix equal to the identity would pass the check above and prove nothing; this one
    // rules it out.
    EXPECT_FALSE(origin.isEqualTo(OdGePoint3d(1.0, 0.0, 0.0)));
}

TEST_F(BlockRefScale, TheDefaultDatumOrAnotherScalesLeavesTheReferencesValues)
{
    pReference->setPosition(OdGePoint3d(5.0, 0.0, 0.0));
    pScales->addContextData(datumFor(cannoscale(pDb), true));
    // The reference's own 1 + 5 = 6; the datum would have given 3.
    EXPECT_TRUE(mapped(OdGePoint3d(1.0, 0.0, 0.0)).isEqualTo(OdGePoint3d(6.0, 0.0, 0.0)));

    // The default datum has to go, so that the collection holds nothing for the current scale.
    pScales->removeAll(true);
    const OdDbAnnotationScalePtr pHalf = OdDbAnnotationScale::query(
        pDb->objectContextManager()->contextCollection(kAnnotationScalesCollection)->getContext(u"1:2").get());
    pScales->addContextData(datumFor(pHalf, false));
    EXPECT_TRUE(mapped(OdGePoint3d(1.0, 0.0, 0.0)).isEqualTo(OdGePoint3d(6.0, 0.0, 0.0)));
}

TEST_F(BlockRefScale, ADatumOfAnotherClassIsRefused)
{
    pScales->addContextData(newTestDatum(cannoscale(pDb)));
    EXPECT_EQ(odErrorCodeOf([&] { pReference->blockTransform(); }), eNotThatKindOfClass);
}

TEST_F(BlockRefScale, CopyingTakesTheScaleValues)
{
    const OdDbBlockRefScaleDataPtr pSource = datumFor(cannoscale(pDb), true);
    pSource->setRotation(0.5);
    const OdDbBlockRefScaleDataPtr pCopy = OdDbBlockRefScaleData::cast(pSource->clone().get());
    EXPECT_EQ(pCopy->scaleFactors().sx, 2.0);
    EXPECT_TRUE(pCopy->position().isEqualTo(OdGePoint3d(1.0, 0.0, 0.0)));
    EXPECT_EQ(pCopy->rotation(), 0.5);
    EXPECT_TRUE(pCopy->isDefault());
    // Compared as pointers: both data refer to one context object, which is not cloned.
    EXPECT_EQ(pCopy->context().get(), pSource->context().get());
    EXPECT_EQ(odErrorCodeOf([&] { pCopy->copyFrom(newTestEntity()); }), eNotThatKindOfClass);
}

}  // namespace
