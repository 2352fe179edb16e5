/*
 * Runs the section geometry generator against a box modeler that logs its calls as lines of text,
 * so the tests can check which modeler steps ran, in what order and over which depth range. The
 * fixture sets up a square boundary section for each test, and its helper leaves the resulting
 * pieces in shared groups. The log grows from call to call, so a test interested only in a second
 * entity clears it in between. The last two tests do without the fixture because they need other
 * modeler services.
 */
#include "present/OdGiSectionGeometryGenerator.h"

#include "db/objects/OdDbSection.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "present/OdGiSectionGeometryManagerImpl.h"
#include "present/testing/BoxModeler.h"
#include "runtime/OdThreadsCounter.h"

#include <gtest/gtest.h>

namespace {

OdGeExtents3d boxOf(double x0, double y0, double z0, double x1, double y1, double z1)
{
    return OdGeExtents3d(OdGePoint3d(x0, y0, z0), OdGePoint3d(x1, y1, z1));
}

// The search is pinned to position 0, so "extrude" counts "extrude [0 0 -10 : 4 4 10]" but not a
// line that has the word further on.
size_t countOf(const std::string& prefix)
{
    const auto& log = boxModelerLog();
    return size_t(std::count_if(log.begin(), log.end(),
                                [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

// A square boundary section around (0..4, 0..4) with z up, cutting body kept.
class SectionGenerator : public EntityTest {
protected:
    // The four corners do not repeat the first one; the boundary state makes the outline closed.
    // The vertices are checked with EXPECT because ASSERT returns from the function, which a
    // constructor does not allow.
    SectionGenerator()
    {
        OdArray<OdGePoint3d> points;
        for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 4, 0),
                                     OdGePoint3d(0, 4, 0)})
            points.append(p);
        pSection = OdDbSection::createObject();
        pSection->setState(OdDbSection::kBoundary);
        EXPECT_EQ(pSection->setVertices(points), eOk);
        pSection->setCachesCuttingBody(true);
    }
    OdResult generate(const OdDbEntity* pEntity)
    {
        for (auto& group : groups)
            group.clear();
        return generator.generateEntitySection(pSection.get(), pEntity, groups);
    }
    // The kept cutting body's depth range, by building the next one around it.
    OdGeExtents3d keptCutter()
    {
        OdModelerGeometryPtr pCutter = generator.cuttingBodyFor(pSection.get(), nullptr);
        OdGeExtents3d box;
        if (!pCutter.isNull())
            pCutter->getExtents(box);
        return box;
    }

    // The order of these members matters: the generator holds a reference to the manager, so the
    // manager comes first. Destruction runs backwards, so the groups and the section are released
    // while the modeler services still exist.
    BoxModelerServices modeler;
    OdStaticRxObject<OdGiSectionGeometryManagerImpl> manager;
    OdGiSectionGeometryGenerator generator{manager};
    OdDbSectionPtr pSection;
    OdModelerPieces groups[5];
};

}  // namespace

TEST_F(SectionGenerator, ABoundaryCutsTheBodyAndCompletesTheGroupsInOrder)
{
    auto pEntity = newBoxBodyEntity(boxOf(1, 1, -1, 6, 2, 1));
    ASSERT_EQ(generate(pEntity.get()), eOk);
    // First build: the depth range [-1, 1] grown ten times around its middle.
    const std::vector<std::string> want = {"regions 4", "extrude [0 0 -10 : 4 4 10]", "combine 1 entity with cutter",
                                           "faces cutter", "combine 1 entity with face", "complete cutter"};
    EXPECT_EQ(boxModelerLog(), want);
    ASSERT_EQ(groups[0].size(), 1u);
    // The entity runs from x = 1 to 6 and the outline ends at x = 4, so only x is clipped; y and z
    // lie inside the cutting body and keep their values.
    EXPECT_EQ(boxText(static_cast<BoxPiece*>(groups[0][0].get())->m_box), "[1 1 -1 : 4 2 1]");
    EXPECT_TRUE(groups[1].isEmpty());
    EXPECT_EQ(groups[3].size(), 1u);
    EXPECT_TRUE(groups[4].isEmpty());
}

TEST_F(SectionGenerator, AnEntityStrictlyInsideTheKeptRangeReusesTheCuttingBody)
{
    auto pFirst = newBoxBodyEntity(boxOf(1, 1, -1, 2, 2, 1));
    ASSERT_EQ(generate(pFirst.get()), eOk);
    boxModelerLog().clear();
    // The first entity left a body for [-10, 10], and [-5, 5] lies strictly inside it, so neither
    // a region nor an extrusion may be logged again.
    auto pInside = newBoxBodyEntity(boxOf(1, 1, -5, 2, 2, 5));
    ASSERT_EQ(generate(pInside.get()), eOk);
    EXPECT_EQ(countOf("regions"), 0u);
    EXPECT_EQ(countOf("extrude"), 0u);
}

TEST_F(SectionGenerator, AnEntityReachingTheRangesEndGrowsItAroundTheMiddle)
{
    // Kept range [0, 10] (an entity from 4.5 to 5.5), then an entity over [-1, 5].
    auto pFirst = newBoxBodyEntity(boxOf(1, 1, 4.5, 2, 2, 5.5));
    ASSERT_EQ(generate(pFirst.get()), eOk);
    boxModelerLog().clear();
    auto pDeeper = newBoxBodyEntity(boxOf(1, 1, -1, 2, 2, 5));
    ASSERT_EQ(generate(pDeeper.get()), eOk);
    ASSERT_EQ(countOf("extrude"), 1u);
    // The new range covers the kept one and the entity: [0, 10] with [-1, 5] gives [-1, 10], of
    // length 11 around 4.5. Ten times that is 110, hence 4.5 - 55 = -50.5 and 4.5 + 55 = 59.5.
    // Entry 0 of the log is the region step.
    EXPECT_EQ(boxModelerLog()[1], "extrude [0 0 -50.5 : 4 4 59.5]");
}

TEST_F(SectionGenerator, AnEntityWithoutDepthGetsARangeOfLengthTen)
{
    pSection->setCachesCuttingBody(false);
    auto pFlat = newBoxBodyEntity(boxOf(1, 1, 3, 2, 2, 3));
    ASSERT_EQ(generate(pFlat.get()), eOk);
    // Ten times a depth of 0 would still be 0, so a length of 10 is laid around z = 3, giving -2
    // to 8.
    EXPECT_EQ(boxModelerLog()[1], "extrude [0 0 -2 : 4 4 8]");
    EXPECT_TRUE(pSection->cuttingBodyHolder().isNull());
}

TEST_F(SectionGenerator, AVolumeIsCutByItsHeights)
{
    pSection->setState(OdDbSection::kVolume);
    pSection->setHeight1(2.0);
    pSection->setHeight2(3.0);
    pSection->setCachesCuttingBody(false);
    auto pEntity = newBoxBodyEntity(boxOf(1, 1, 0, 2, 2, 1));
    ASSERT_EQ(generate(pEntity.get()), eOk);
    // Height 1 goes up from the outline and height 2 down, giving -3 to 2. Had the entity's depth
    // [0, 1] been used, the range would be [-4.5, 5.5].
    EXPECT_EQ(boxModelerLog()[1], "extrude [0 0 -3 : 4 4 2]");
}

TEST_F(SectionGenerator, InvalidInputGivesFive)
{
    OdDbSectionPtr pEmpty = OdDbSection::createObject();
    auto pEntity = newBoxBodyEntity(boxOf(1, 1, 0, 2, 2, 1));
    // Called directly because the helper would pass the fixture's section, which has vertices. The
    // empty log at the end shows that the three cases are turned down before a modeler step is
    // logged.
    EXPECT_EQ(generator.generateEntitySection(pEmpty.get(), pEntity.get(), groups), eInvalidInput);
    EXPECT_EQ(generate(newTestEntity().get()), eInvalidInput);  // no body
    auto pNoExtents = newBoxBodyEntity(OdGeExtents3d());
    EXPECT_EQ(generate(pNoExtents.get()), eInvalidInput);
    EXPECT_TRUE(boxModelerLog().empty());
}

TEST_F(SectionGenerator, ASectionAsTheEntityIsDoneWithNothingGenerated)
{
    OdDbSectionPtr pOther = OdDbSection::createObject();
    EXPECT_EQ(generate(pOther.get()), eOk);
    for (const auto& group : groups)
        EXPECT_TRUE(group.isEmpty());
    EXPECT_TRUE(boxModelerLog().empty());
}

TEST_F(SectionGenerator, WithTwoThreadsTheBuildersGoThroughTheModelerTools)
{
    pSection->setCachesCuttingBody(false);
    auto pEntity = newBoxBodyEntity(boxOf(1, 1, 0, 2, 2, 1));
    odThreadCountPtr()->threadCount.store(2);
    const OdResult result = generate(pEntity.get());
    // The counter is shared by the whole process, so it is set back before the result is checked;
    // a count left at 2 would send later tests through the tools as well.
    odThreadCountPtr()->threadCount.store(1);
    EXPECT_EQ(result, eOk);
    EXPECT_EQ(boxModelerLog()[0], "tools run");
}

TEST(SectionGeneratorServices, WithoutToolsTwoThreadsBuildNoCuttingBody)
{
    DbTestScope scope;
    odDbInitObjectClasses();
    {
        // The creator is available here but the tools are not, so with two threads no cutting body
        // comes about and the generator answers with invalid input. The inner block destroys these
        // objects before the classes are unregistered.
        BoxModelerServices modeler(true, false);
        OdStaticRxObject<OdGiSectionGeometryManagerImpl> manager;
        OdGiSectionGeometryGenerator generator(manager);
        OdArray<OdGePoint3d> points;
        for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 4, 0),
                                     OdGePoint3d(0, 4, 0)})
            points.append(p);
        OdDbSectionPtr pSection = OdDbSection::createObject();
        pSection->setState(OdDbSection::kBoundary);
        pSection->setVertices(points);
        auto pEntity = newBoxBodyEntity(boxOf(1, 1, 0, 2, 2, 1));
        OdModelerPieces groups[5];
        odThreadCountPtr()->threadCount.store(2);
        const OdResult result = generator.generateEntitySection(pSection.get(), pEntity.get(), groups);
        odThreadCountPtr()->threadCount.store(1);
        EXPECT_EQ(result, eInvalidInput);
        EXPECT_TRUE(boxModelerLog().empty());
    }
    odDbUninitObjectClasses();
}

TEST(SectionGeneratorServices, WithoutTheCreatorRegionsCannotBeMade)
{
    DbTestScope scope;
    odDbInitObjectClasses();
    {
        BoxModelerServices modeler(false, false);
        OdModelerPieces curves;
        OdSmartPtr<OdDbLine> pLine = OdDbLine::createObject();
        curves.append(OdRxObjectPtr(pLine.get()));
        OdArray<OdModelerGeometryPtr> regions;
        EXPECT_EQ(OdGiSectionGeometryGenerator::regionsFromCurves(curves, regions), static_cast<OdResult>(10));
        // An empty curve list succeeds even without the creator, since there is nothing to ask it
        // for.
        EXPECT_EQ(OdGiSectionGeometryGenerator::regionsFromCurves(OdModelerPieces(), regions), eOk);
        EXPECT_TRUE(regions.isEmpty());
    }
    odDbUninitObjectClasses();
}
