/*
 * Checks how a section manager turns one entity, one section and a placement transform into
 * section geometry. The stub manager replaces only the cutting step, so the handling of
 * transforms, the sorting of pieces into the record and the choice of values stay under test. The
 * stub entity logs the matrices it receives; the tests read that log and the manager's call data
 * afterwards to tell which object was cut and what happened to its pieces. The fixture gives each
 * test its own manager, section, entity and record.
 */
#include "present/OdGiSectionGeometryManagerImpl.h"

#include "db/objects/OdDbSection.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "ge/OdGeContext.h"
#include "ge/OdGeMatrix3d.h"
#include "present/OdGiSectionGeometryMapImpl.h"
#include "present/testing/SectionTestSupport.h"

#include <gtest/gtest.h>

namespace {

// An entity that records the transforms it takes and answers a chosen result
// when asked for a transformed copy.
class TransformableEntity : public OdDbEntity {
public:
    // Only logs the matrix and changes no geometry, so a test can tell exactly which transforms a
    // piece was given.
    OdResult subTransformBy(const OdGeMatrix3d& xform) override
    {
        m_transforms.push_back(xform);
        return eOk;
    }
    OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& pCopy) const override
    {
        // Counted before the refusal below, so a request that fails is counted too.
        ++m_nCopyRequests;
        if (m_copyResult != eOk)
            return m_copyResult;
        OdSmartPtr<TransformableEntity> pNew = OdRxObjectImpl<TransformableEntity>::createObject();
        pNew->m_transforms.push_back(xform);
        pCopy = pNew.get();
        return eOk;
    }
    std::vector<OdGeMatrix3d> m_transforms;
    mutable int m_nCopyRequests = 0;
    OdResult m_copyResult = eOk;
};
typedef OdSmartPtr<TransformableEntity> TransformableEntityPtr;

TransformableEntityPtr newTransformable()
{
    return OdRxObjectImpl<TransformableEntity>::createObject();
}

// Puts one new piece in each of the five groups and remembers what it cut.
class PieceMakingManager : public OdGiSectionGeometryManagerImpl {
public:
    OdResult generateEntitySection(const OdDbSection* pSection, const OdDbEntity* pEntity, Group groups[5],
                                   OdUInt8) const override
    {
        ++m_nCalls;
        m_pEntity = pEntity;
        m_vertex = OdGePoint3d();
        // Copied during the call, because the section handed in can be a temporary one; m_pSection
        // is later only compared, not followed.
        pSection->getVertex(0, m_vertex);
        m_pSection = pSection;
        for (int i = 0; i < 5; ++i) {
            // Each piece is kept here too, so a test can find it after the caller has moved,
            // dressed or dropped it.
            m_pieces[i] = newTransformable();
            groups[i].append(OdRxObjectPtr(m_pieces[i].get()));
        }
        return m_result;
    }
    mutable int m_nCalls = 0;
    mutable const OdDbEntity* m_pEntity = nullptr;
    mutable const OdDbSection* m_pSection = nullptr;
    mutable OdGePoint3d m_vertex;
    mutable TransformableEntityPtr m_pieces[5];
    OdResult m_result = eOk;
};

class SectionGeneration : public EntityTest {
protected:
    SectionGeneration()
    {
        OdArray<OdGePoint3d> points;
        points.append(OdGePoint3d(1, 0, 0));
        points.append(OdGePoint3d(1, 5, 0));
        pSection = createSectionFromPoints(points, OdGeVector3d::kZAxis);
        // Being in the database sets this section apart from the loose clone in the transient
        // test.
        pDb->addNewObject(pSection.get());
    }
    bool generate(const OdRxObject* pSectionObject, const OdGeMatrix3d& xform)
    {
        return manager.generateSectionGeometry(pSectionObject, pEntity.get(), xform, record, false);
    }

    OdStaticRxObject<PieceMakingManager> manager;
    OdDbSectionPtr pSection;
    TransformableEntityPtr pEntity = newTransformable();
    OdGiSectionGeometry record;
    const OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0));
};

}  // namespace

TEST_F(SectionGeneration, AnIdentityWithinToleranceIsNoTransform)
{
    // A tenth of the vector tolerance: not exactly the identity, but near enough that no copy may
    // be requested.
    const double nudge = OdGeContext::gTol.equalVector() / 10;
    const OdGeMatrix3d almost = OdGeMatrix3d::translation(OdGeVector3d(nudge, 0, 0));
    ASSERT_TRUE(generate(pSection.get(), almost));
    EXPECT_EQ(pEntity->m_nCopyRequests, 0);
    EXPECT_EQ(manager.m_pEntity, pEntity.get());
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(record.groups[i].size(), 1u);
        EXPECT_EQ(record.groups[i][0].get(), manager.m_pieces[i].get());
    }
    // The fourth group is filled: the values come from the settings.
    EXPECT_EQ(record.values[0], 0);
    EXPECT_EQ(record.values[1], 0);
}

TEST_F(SectionGeneration, ATransformedCopyIsSectionedAndItsPiecesMovedBack)
{
    ASSERT_TRUE(generate(pSection.get(), move));
    EXPECT_EQ(pEntity->m_nCopyRequests, 1);
    EXPECT_NE(manager.m_pEntity, pEntity.get());
    // The entity was moved by +10 in x before the cut, so its pieces need the inverse, -10, to lie
    // in the entity's own space again.
    const OdGeMatrix3d back = OdGeMatrix3d::translation(OdGeVector3d(-10, 0, 0));
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(manager.m_pieces[i]->m_transforms.size(), 1u);
        EXPECT_TRUE(manager.m_pieces[i]->m_transforms[0].isEqualTo(back));
    }
    EXPECT_TRUE(manager.m_pieces[4]->m_transforms.empty());  // the fifth is dropped
}

TEST_F(SectionGeneration, AnEntityThatCannotFollowIsCutByTheSectionMovedBack)
{
    pEntity->m_copyResult = eCannotTransform;
    ASSERT_TRUE(generate(pSection.get(), move));
    EXPECT_EQ(manager.m_pEntity, pEntity.get());
    EXPECT_NE(manager.m_pSection, pSection.get());
    // The first vertex, x = 1, moved by the inverse of +10 gives 1 - 10 = -9. The pieces then
    // already lie in the entity's space and take no transform.
    EXPECT_TRUE(manager.m_vertex.isEqualTo(OdGePoint3d(-9, 0, 0)));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(manager.m_pieces[i]->m_transforms.empty());
    // The given section is left where it was.
    OdGePoint3d first;
    pSection->getVertex(0, first);
    EXPECT_TRUE(first.isEqualTo(OdGePoint3d(1, 0, 0)));
}

TEST_F(SectionGeneration, FailuresGiveNoGeometry)
{
    pEntity->m_copyResult = eNotApplicable;
    EXPECT_FALSE(generate(pSection.get(), move));
    pEntity->m_copyResult = eOk;
    EXPECT_FALSE(generate(pSection.get(), OdGeMatrix3d::scaling(0.0)));  // singular
    EXPECT_FALSE(generate(newTestEntity().get(), OdGeMatrix3d::kIdentity));
    EXPECT_FALSE(manager.generateSectionGeometry(pSection.get(), newTestObject().get(), OdGeMatrix3d::kIdentity,
                                                 record, false));
    manager.m_result = eInvalidInput;
    EXPECT_FALSE(generate(pSection.get(), OdGeMatrix3d::kIdentity));
    // Only the last case reaches the cutting step; the four before it fail earlier.
    EXPECT_EQ(manager.m_nCalls, 1);
}

TEST_F(SectionGeneration, ASingularTransformIsRememberedAsNoGeometry)
{
    OdGiSectionGeometryMapPtr pMap = manager.createSectionGeometryMap();
    const TestPathNode node(pDb->addNewObject(newTestObject().get()));
    pEntity->m_copyResult = eCannotTransform;
    const OdGeMatrix3d flat = OdGeMatrix3d::scaling(0.0);
    EXPECT_EQ(pMap->sectionGeometry(pSection.get(), &node, pEntity.get(), flat), nullptr);
    EXPECT_EQ(pMap->sectionGeometry(pSection.get(), &node, pEntity.get(), flat), nullptr);
    // One copy request for two lookups shows that the second was answered from the map; the zero
    // below shows that nothing was cut for the singular matrix.
    EXPECT_EQ(pEntity->m_nCopyRequests, 1);
    EXPECT_EQ(manager.m_nCalls, 0);
}

TEST_F(SectionGeneration, ATransientSectionDropsTheFirstGroupAndDressesTheFourth)
{
    OdDbSectionPtr pLoose = pSection->cloneSection();
    // Colour 1 marks the entity, so a piece that took over its properties can be told from one
    // that did not.
    pEntity->setColorIndex(1);
    ASSERT_TRUE(generate(pLoose.get(), OdGeMatrix3d::kIdentity));
    EXPECT_TRUE(record.groups[0].isEmpty());
    EXPECT_EQ(record.groups[1].size(), 1u);
    EXPECT_EQ(manager.m_pieces[3]->colorIndex(), 1);
    EXPECT_NE(manager.m_pieces[2]->colorIndex(), 1);
    // Without settings the values stay 50.
    EXPECT_EQ(record.values[0], 50);
    EXPECT_EQ(record.values[1], 50);
}

TEST_F(SectionGeneration, ASectionWithoutTwoVerticesGivesInvalidInput)
{
    // The plain manager is used because the stub replaces the very step that answers
    // eInvalidInput.
    OdStaticRxObject<OdGiSectionGeometryManagerImpl> plain;
    OdDbSectionPtr pEmpty = OdDbSection::createObject();
    OdGiSectionGeometryManagerImpl::Group groups[5];
    EXPECT_EQ(plain.generateEntitySection(pEmpty.get(), pEntity.get(), groups, 1), eInvalidInput);
    EXPECT_FALSE(plain.generateSectionGeometry(pEmpty.get(), pEntity.get(), OdGeMatrix3d::kIdentity, record, false));
}
