/*
 * Checks how an entity's transformBy and getTransformedCopy choose between a registered overrule
 * and the entity's own code. The fixture registers a recording overrule on the entity class and
 * turns overruling on; a test makes it apply by pointing m_pApplies at its entity. Call counters
 * on both sides then show who handled the call. A last test, outside the fixture, tries to create
 * a polyline whose class is not registered.
 */
#include "db/objects/OdDbPolyline.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "ge/OdGeMatrix3d.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// Moves by the translation of what it is given and counts its transforms.
class MovableEntity : public OdDbEntity {
public:
    OdResult subTransformBy(const OdGeMatrix3d& xform) override
    {
        ++m_nOwnTransforms;
        m_position.transformBy(xform);
        return eOk;
    }
    OdGePoint3d m_position;
    int m_nOwnTransforms = 0;
};

class RecordingTransformOverrule : public OdStaticRxObject<OdDbTransformOverrule> {
public:
    // While m_pApplies is null no real subject matches, so the overrule is registered but leaves
    // every entity to itself.
    bool isApplicable(const OdRxObject* pSubject) const override { return pSubject == m_pApplies; }
    OdResult transformBy(OdDbEntity* pSubject, const OdGeMatrix3d& xform) override
    {
        ++m_nCalls;
        m_lastMatrix = xform;
        // The qualified call runs the base version, which goes on to the entity, and does not
        // re-enter this override. The error code is one MovableEntity never returns, so a test can
        // tell who answered.
        return m_bPassOn ? OdDbTransformOverrule::transformBy(pSubject, xform) : eInvalidInput;
    }
    OdResult getTransformedCopy(const OdDbEntity*, const OdGeMatrix3d&, OdDbEntityPtr& pCopy) override
    {
        ++m_nCalls;
        pCopy = newTestEntity();
        return eOk;
    }
    const OdRxObject* m_pApplies = nullptr;
    bool m_bPassOn = false;
    int m_nCalls = 0;
    OdGeMatrix3d m_lastMatrix;
};

class EntityTransforms : public EntityTest {
protected:
    void SetUp() override
    {
        OdRxOverrule::addOverrule(OdDbEntity::desc(), &overrule, OdDbTransformOverrule::kListIndex);
        OdRxOverrule::setIsOverruling(true);
    }
    // Overruling is a global switch and the overrule is a member of the fixture, so both the
    // switch and the registration must be undone here, before the member is destroyed.
    void TearDown() override
    {
        OdRxOverrule::setIsOverruling(false);
        OdRxOverrule::removeOverrule(OdDbEntity::desc(), &overrule, OdDbTransformOverrule::kListIndex);
    }
    RecordingTransformOverrule overrule;
    OdSmartPtr<MovableEntity> pEntity = OdRxObjectImpl<MovableEntity>::createObject();
    const OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(3, 4, 0));
};

}  // namespace

TEST_F(EntityTransforms, AnApplicableOverruleGetsTheCallInsteadOfTheEntity)
{
    overrule.m_pApplies = pEntity.get();
    EXPECT_EQ(pEntity->transformBy(move), eInvalidInput);
    EXPECT_EQ(overrule.m_nCalls, 1);
    EXPECT_TRUE(overrule.m_lastMatrix.isEqualTo(move));
    EXPECT_EQ(pEntity->m_nOwnTransforms, 0);
    OdDbEntityPtr pCopy;
    EXPECT_EQ(pEntity->getTransformedCopy(move, pCopy), eOk);
    EXPECT_FALSE(pCopy.isNull());
    // Both overrides add to the same counter: the transform made it 1 and the copy makes it 2.
    EXPECT_EQ(overrule.m_nCalls, 2);
}

TEST_F(EntityTransforms, AnOverruleThatPassesOnReachesTheEntity)
{
    overrule.m_pApplies = pEntity.get();
    overrule.m_bPassOn = true;
    EXPECT_EQ(pEntity->transformBy(move), eOk);
    EXPECT_EQ(pEntity->m_nOwnTransforms, 1);
    // One move from the origin ends at (3, 4, 0); a transform applied twice would end at (6, 8,
    // 0).
    EXPECT_TRUE(pEntity->m_position.isEqualTo(OdGePoint3d(3, 4, 0)));
}

TEST_F(EntityTransforms, WithoutAnApplicableOverruleTheEntityTransformsItself)
{
    EXPECT_EQ(pEntity->transformBy(move), eOk);
    EXPECT_EQ(overrule.m_nCalls, 0);
    EXPECT_EQ(pEntity->m_nOwnTransforms, 1);
    // An entity kind that keeps no transform answers so.
    OdDbEntityPtr pPlain = newTestEntity();
    OdDbEntityPtr pCopy;
    EXPECT_EQ(pPlain->transformBy(move), eNotApplicable);
    EXPECT_EQ(pPlain->getTransformedCopy(move, pCopy), eNotApplicable);
    // A refused copy has to leave the caller's pointer null.
    EXPECT_TRUE(pCopy.isNull());
}

TEST(EntitySupport, ALightweightPolylineNeedsItsClassRegistered)
{
    DbTestScope scope;
    EXPECT_EQ(odErrorCodeOf([] { OdDbPolyline::createObject(); }), eNotInitializedYet);
}
