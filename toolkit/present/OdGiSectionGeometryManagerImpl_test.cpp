/*
 * Tests the section geometry manager: which side of a section plane a box lies on, the state of
 * newly made sections, the current section of a space, the cutting-body flag and the maps it hands
 * out. Each test runs on a fresh fixture with its own manager. Refusals are checked beside
 * successes, often by changing one property of a section that was accepted just before.
 */
#include "present/OdGiSectionGeometryManagerImpl.h"

#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbSection.h"
#include "db/objects/OdDbSectionManager.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "ge/OdGeExtents3d.h"
#include "ge/OdGeMatrix3d.h"
#include "present/OdGiSectionGeometryMapImpl.h"
#include "present/testing/SectionTestSupport.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

OdArray<OdGePoint3d> sectionPoints(std::initializer_list<OdGePoint3d> points)
{
    OdArray<OdGePoint3d> list;
    for (const OdGePoint3d& p : points)
        list.append(p);
    return list;
}

// The plane x = 0 through the section line along y, z up: its normal is +x or -x.
OdDbSectionPtr planeSection()
{
    return createSectionFromPoints(sectionPoints({OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0)}),
                                   OdGeVector3d::kZAxis);
}

class SectionManagerTest : public EntityTest {
protected:
    // A fixture member, so its lifetime follows the test and not a reference count.
    OdStaticRxObject<OdGiSectionGeometryManagerImpl> manager;
};

}  // namespace

TEST_F(SectionManagerTest, BoxesAreClassifiedBySideOfThePlane)
{
    OdDbSectionPtr pSection = planeSection();
    const double nx = pSection->normal().x;
    // A zero x would fall into the -1 branch below and give boxes that match no side, so the test
    // stops here.
    ASSERT_NE(nx, 0.0);
    const double s = nx > 0 ? 1.0 : -1.0;  // the positive side's x sign
    struct BoxCase {
        const char* name;
        OdGePoint3d lo, hi;
        int want;
    };
    // The x ranges are mirrored by s so that one table serves both normals: the first box spans 1
    // to 3 for +x and -3 to -1 for -x, and -1 is wanted either way. The last box stays 5e-11 short
    // of the plane; the wanted 0 requires the classifier to count that gap as contact.
    const BoxCase cases[] = {
        {"positive side", OdGePoint3d(s > 0 ? 1 : -3, 0, 0), OdGePoint3d(s > 0 ? 3 : -1, 1, 1), -1},
        {"negative side", OdGePoint3d(s > 0 ? -3 : 1, 0, 0), OdGePoint3d(s > 0 ? -1 : 3, 1, 1), 1},
        {"straddling", OdGePoint3d(-1, 0, 0), OdGePoint3d(1, 1, 1), 0},
        {"touching (5e-11 off)", OdGePoint3d(s > 0 ? 5e-11 : -2, 0, 0), OdGePoint3d(s > 0 ? 2 : -5e-11, 1, 1), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager.classifyExtents(pSection.get(), OdGeExtents3d(c.lo, c.hi)), c.want);
    }
    // The box lies wholly at x 1 to 2, where a plane section gives 1 or -1, so -2 means the first
    // argument was refused: another entity, null, or the same section once its state is boundary.
    const OdGeExtents3d box(OdGePoint3d(1, 0, 0), OdGePoint3d(2, 1, 1));
    EXPECT_EQ(manager.classifyExtents(newTestEntity().get(), box), -2);
    EXPECT_EQ(manager.classifyExtents(nullptr, box), -2);
    pSection->setState(OdDbSection::kBoundary);
    EXPECT_EQ(manager.classifyExtents(pSection.get(), box), -2);
}

TEST_F(SectionManagerTest, CreatedSectionsTakeTheirStateFromHeightsAndOutline)
{
    // The last point repeats the first, which makes this outline closed.
    const OdArray<OdGePoint3d> closed = sectionPoints(
        {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 4, 0), OdGePoint3d(0, 0, 0)});
    const OdArray<OdGePoint3d> open = sectionPoints({OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0)});
    const double top = 3.0;
    struct StateCase {
        const char* name;
        const OdArray<OdGePoint3d>* pVertices;
        const double* pTop;
        OdInt32 want;
    };
    const StateCase cases[] = {
        {"closed, no heights", &closed, nullptr, OdDbSection::kBoundary},
        {"open, top height", &open, &top, OdDbSection::kVolume},
        {"open, no heights", &open, nullptr, OdDbSection::kPlane},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OdDbSectionPtr pSection =
            OdDbSection::query(manager.createSection(pDb, *c.pVertices, OdGeVector3d::kZAxis, c.pTop, nullptr).get());
        ASSERT_FALSE(pSection.isNull());
        EXPECT_EQ(pSection->state(), c.want);
        EXPECT_TRUE(pSection->isLiveSectionEnabled());
        if (c.pTop) {
            EXPECT_EQ(pSection->height1(), top);
        }
        OdDbSectionSettingsPtr pSettings = pSection->getSettings();
        ASSERT_FALSE(pSettings.isNull());
        // These settings are checked in every case, so they must not depend on the resulting
        // state.
        EXPECT_TRUE(pSettings->getSwitch1(1, 8));
        EXPECT_FALSE(pSettings->getSwitch2(1, 2));
        EXPECT_EQ(pSettings->getInteger3(1, 8), 0);
        EXPECT_EQ(pSettings->getInteger4(1, 8), 0);
    }
    // A height the section refuses leaves its own.
    const double tiny = 1e-12;
    // The 1e-12 is not taken, so height2 stays 1.0, yet passing it is enough to make the open
    // outline a volume and not a plane.
    OdDbSectionPtr pSection =
        OdDbSection::query(manager.createSection(pDb, open, OdGeVector3d::kZAxis, nullptr, &tiny).get());
    EXPECT_EQ(pSection->height2(), 1.0);
    EXPECT_EQ(pSection->state(), OdDbSection::kVolume);
    EXPECT_EQ(odErrorCodeOf([&] {
                  manager.createSection(pDb, OdArray<OdGePoint3d>(), OdGeVector3d::kZAxis, nullptr, nullptr);
              }),
              eInvalidIndex);
}

TEST_F(SectionManagerTest, TheDesignatedSectionIsTheCurrentOneOfTheSpace)
{
    OdDbStub* settingsId = nullptr;
    EXPECT_EQ(manager.designatedSection(nullptr, settingsId), nullptr);
    const OdDbObjectId spaceId = pDb->addNewObject(newTestObject().get());
    const OdDbObjectId otherSpaceId = pDb->addNewObject(newTestObject().get());
    // No section manager in the drawing yet.
    EXPECT_EQ(manager.designatedSection(spaceId, settingsId), nullptr);

    OdDbSectionPtr pSection = planeSection();
    // Stored under spaceId, which is why the lookup with otherSpaceId finds nothing although a
    // current section is set by then.
    const OdDbObjectId sectionId = pDb->addNewObject(pSection.get(), spaceId);
    OdDbSectionManagerPtr pSections = OdDbSectionManager::createObject();
    pSections->setCurrentSectionId(sectionId);
    OdDbDictionaryPtr(pDb->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite))
        ->setAt(u"ACAD_SECTION_MANAGER", pSections);

    EXPECT_EQ(manager.designatedSection(otherSpaceId, settingsId), nullptr);
    // Reset so that the non-null check below proves the next call filled it in.
    settingsId = nullptr;
    EXPECT_EQ(manager.designatedSection(spaceId, settingsId), sectionId.stub());
    EXPECT_NE(settingsId, nullptr);
    EXPECT_EQ(OdDbObjectId(settingsId), pSection->getSettingsId());

    // A zero vertical direction, then too few vertices: no section.
    pSection->sectionImpl()->m_verticalDirection = OdGeVector3d();
    EXPECT_EQ(manager.designatedSection(spaceId, settingsId), nullptr);
    // Restored first, so that the next null can only come from the vertex count.
    pSection->sectionImpl()->m_verticalDirection = OdGeVector3d::kZAxis;
    pSection->sectionImpl()->m_vertices.resize(1);
    // Lowered with the array so that both agree on one vertex.
    pSection->sectionImpl()->m_nSectionLineCount = 1;
    EXPECT_EQ(manager.designatedSection(spaceId, settingsId), nullptr);
}

TEST_F(SectionManagerTest, TheFlagIsTheSectionsCuttingBodyCaching)
{
    OdDbSectionPtr pSection = planeSection();
    EXPECT_FALSE(manager.isSectionFlagSet(pSection.get()));
    pSection->setCachesCuttingBody(true);
    EXPECT_TRUE(manager.isSectionFlagSet(pSection.get()));
    EXPECT_FALSE(manager.isSectionFlagSet(newTestEntity().get()));
}

TEST_F(SectionManagerTest, MapsGenerateThroughTheManagerThatMadeThem)
{
    OdGiSectionGeometryMapPtr pMap = manager.createSectionGeometryMap();
    ASSERT_FALSE(pMap.isNull());
    EXPECT_EQ(static_cast<OdGiSectionGeometryMapImpl*>(pMap.get())->manager(), &manager);
    EXPECT_EQ(&odgiSectionGeometryManager(), &odgiSectionGeometryManager());
}
