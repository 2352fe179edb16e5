/*
 * Tests the section entity: its vertex list, states, direction, heights, cached geometry, settings
 * and open-mode checks. The fixture supplies a new section that is not yet in a database, and the
 * tests that need ownership or guards add it to one first. Refused input is checked twice, once
 * for the returned code and once for the old value still being in place. Two small helpers turn
 * point lists into arrays and back, so that whole vertex lists can be compared at once.
 */
#include "db/objects/OdDbSection.h"

#include "db/objects/testing/EntityTestFixtures.h"
#include "db/objects/testing/RecordingSectionGeometryManager.h"
#include "ge/OdGeTol.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// NaN compares false with every number, so a range check has to be written with it in mind to
// refuse it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

OdArray<OdGePoint3d> pointsOf(std::initializer_list<OdGePoint3d> points)
{
    OdArray<OdGePoint3d> list;
    for (const OdGePoint3d& p : points)
        list.append(p);
    return list;
}

OdArray<OdGePoint3d> verticesOf(const OdDbSection* pSection)
{
    OdArray<OdGePoint3d> list;
    pSection->getVertices(list);
    return list;
}

// A drawable that draws nothing and is not persistent. The cache test needs it only as something
// whose reference count can be watched.
class CachedDrawable : public OdGiDrawable {
public:
    bool isPersistent() const override { return false; }
    OdDbStub* id() const override { return nullptr; }
    void setGsNode(OdGsCache*) override {}
    OdGsCache* gsNode() const override { return nullptr; }

protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits*) const override { return 0; }
    bool drawWorldImpl(OdGiWorldDraw*) const override { return true; }
    void drawViewportImpl(OdGiViewportDraw*) const override {}
};

class Sections : public EntityTest {
protected:
    OdDbSectionPtr pSection = OdDbSection::createObject();
};

// One row of the vertex table; wantCount is looked at only when the wanted result is eOk.
struct VertexCase {
    const char* name;
    OdArray<OdGePoint3d> points;
    OdResult want;
    unsigned wantCount;
};

TEST_F(Sections, SetVerticesChecksAndReducesTheList)
{
    const VertexCase cases[] = {
        {"two points", pointsOf({{0, 0, 0}, {5, 0, 0}}), eOk, 2},
        {"straight run reduced", pointsOf({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}), eOk, 2},
        {"corner kept", pointsOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), eOk, 3},
        {"running back", pointsOf({{0, 0, 0}, {2, 0, 0}, {1, 0, 0}}), eInvalidInput, 0},
        {"first point repeated", pointsOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}), eInvalidInput, 0},
        {"inner point repeated", pointsOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 0}}), eInvalidInput, 0},
        {"one point", pointsOf({{0, 0, 0}}), eInvalidInput, 0},
        {"NaN point", pointsOf({{0, 0, 0}, {kNaN, 0, 0}}), eInvalidInput, 0},
        {"infinite point", pointsOf({{0, 0, 0}, {HUGE_VAL, 0, 0}}), eInvalidInput, 0},
    };
    for (const VertexCase& c : cases) {
        SCOPED_TRACE(c.name);
        OdDbSectionPtr p = OdDbSection::createObject();
        // A known list goes in first, so that a refused call can be shown to leave it alone and an
        // accepted one to replace it.
        ASSERT_EQ(p->setVertices(pointsOf({{9, 9, 0}, {9, 8, 0}})), eOk);
        EXPECT_EQ(p->setVertices(c.points), c.want);
        if (c.want == eOk) {
            EXPECT_EQ(unsigned(p->numVertices()), c.wantCount);
            EXPECT_EQ(verticesOf(p)[0], c.points[0]);
        } else {
            EXPECT_EQ(verticesOf(p), pointsOf({{9, 9, 0}, {9, 8, 0}}));  // unchanged
        }
    }
}

TEST_F(Sections, LongStraightListIsReducedInOnePass)
{
    OdArray<OdGePoint3d> points;
    // The points run from x = 0 to x = 99998 in one direction; only the very last one, at -1,
    // turns back, so the whole list has to be walked before it can be refused.
    for (int i = 0; i < 99999; ++i)
        points.append(OdGePoint3d(i, 0.0, 0.0));
    points.append(OdGePoint3d(-1.0, 0.0, 0.0));
    // A staircase of 100 straight runs joined by steps: each run keeps its ends.
    OdArray<OdGePoint3d> stairs;
    // Run r covers x from 1000r to 1000r + 999 at y = 10r. The step to the next run, such as (999,
    // 0) to (1000, 10), changes direction, so both ends of a run stay: 100 runs times 2 ends gives
    // the 200 vertices expected below.
    for (int run = 0; run < 100; ++run)
        for (int i = 0; i < 1000; ++i)
            stairs.append(OdGePoint3d(run * 1000.0 + i, run * 10.0, 0.0));
    ASSERT_EQ(pSection->setVertices(stairs), eOk);
    EXPECT_EQ(pSection->numVertices(), 200);
    // A last point running back along the line.
    EXPECT_EQ(pSection->setVertices(points), eInvalidInput);
    EXPECT_EQ(pSection->numVertices(), 200);
}

TEST_F(Sections, BoundaryStateAddsBackCornersOnTheViewingSide)
{
    // The line is 10 long and no vertex lies off it, so the depth is 10. With the vertical on +Z
    // and the line along +X, the viewing side is +Y, which puts the corners at (10, 10) and (0,
    // 10), the one behind the last vertex first.
    ASSERT_EQ(pSection->setVertices(pointsOf({{0, 0, 0}, {10, 0, 0}})), eOk);
    pSection->setState(OdDbSection::kBoundary);
    EXPECT_EQ(pSection->numVertices(), 4);
    EXPECT_EQ(verticesOf(pSection), pointsOf({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}));
    EXPECT_EQ(pSection->viewingDirection(), OdGeVector3d(0, 1, 0));
    pSection->setState(OdDbSection::kPlane);
    // The plane state counts the section line alone; the corners count again once the volume state
    // is set.
    EXPECT_EQ(pSection->numVertices(), 2);
    pSection->setState(OdDbSection::kVolume);  // the corners are there already
    EXPECT_EQ(pSection->numVertices(), 4);

    OdDbSectionPtr pOther = OdDbSection::createObject();
    // The other viewing side puts the corners at negative y.
    pOther->setViewingSide(false);
    // The first segment lies on y = 0 and is 10 long, while the farthest vertex is only 4 away, so
    // the depth stays 10. Both corners lie 10 below that line, at the x of the last vertex (20)
    // and of the first (0).
    ASSERT_EQ(pOther->setVertices(pointsOf({{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {20, 4, 0}})), eOk);
    pOther->setState(OdDbSection::kBoundary);
    // Depth: the farthest vertex from the first segment's line, if farther than its length.
    EXPECT_EQ(verticesOf(pOther)[4], OdGePoint3d(20, -10, 0));
    EXPECT_EQ(verticesOf(pOther)[5], OdGePoint3d(0, -10, 0));
}

TEST_F(Sections, BoundaryListKeepsItsBackCornersOutOfTheSectionLine)
{
    pSection->setState(OdDbSection::kBoundary);
    EXPECT_EQ(pSection->numVertices(), 2);  // an empty section gets two corners at the origin
    // In this state the last two points of a list are its back corners. Three points would leave
    // only one for the section line, which is too few; four leave two.
    EXPECT_EQ(pSection->setVertices(pointsOf({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}})), eInvalidInput);
    ASSERT_EQ(pSection->setVertices(pointsOf({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}})), eOk);
    EXPECT_EQ(pSection->numVertices(), 4);
    pSection->setState(OdDbSection::kPlane);
    EXPECT_EQ(pSection->numVertices(), 2);
}

TEST_F(Sections, VerticalDirectionAndHeightsRefuseBadValues)
{
    ASSERT_EQ(pSection->setVertices(pointsOf({{0, 0, 0}, {10, 0, 0}})), eOk);
    // Parallel to the section line, whatever its sign or length, so no plane could be spanned. The
    // zero vector and the NaN vector are refused as well, and the default Z stays.
    EXPECT_EQ(pSection->setVerticalDirection(OdGeVector3d(-3, 0, 0)), eInvalidInput);
    EXPECT_EQ(pSection->setVerticalDirection(OdGeVector3d()), eInvalidInput);
    EXPECT_EQ(pSection->setVerticalDirection(OdGeVector3d(kNaN, 0, 1)), eInvalidInput);
    EXPECT_EQ(pSection->verticalDirection(), OdGeVector3d::kZAxis);
    // Accepted directions are stored at unit length: (0, 4, 0) reads back as (0, 1, 0).
    EXPECT_EQ(pSection->setVerticalDirection(OdGeVector3d(0, 4, 0)), eOk);
    EXPECT_EQ(pSection->verticalDirection(), OdGeVector3d(0, 1, 0));

    const double before = pSection->height1();
    // The limit itself is refused: a height must be greater than the tolerance, and 2e-10 below is
    // already enough.
    EXPECT_EQ(pSection->setHeight1(kOdGeDefaultTol), eInvalidInput);
    EXPECT_EQ(pSection->setHeight1(kNaN), eInvalidInput);
    EXPECT_EQ(pSection->setHeight2(-1.0), eInvalidInput);
    EXPECT_EQ(pSection->height1(), before);
    EXPECT_EQ(pSection->setHeight1(2e-10), eOk);
    EXPECT_EQ(pSection->height1(), 2e-10);
}

TEST_F(Sections, VertexIndexPastTheListIsRefused)
{
    ASSERT_EQ(pSection->setVertices(pointsOf({{0, 0, 0}, {10, 0, 0}})), eOk);
    // A marker value that shows whether a refused call wrote to its output argument.
    OdGePoint3d p(7, 7, 7);
    // Two vertices have the indices 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(pSection->getVertex(2, p), eInvalidInput);
    EXPECT_EQ(pSection->getVertex(-1, p), eInvalidInput);
    EXPECT_EQ(p, OdGePoint3d(7, 7, 7));
    EXPECT_EQ(pSection->getVertex(1, p), eOk);
    EXPECT_EQ(p, OdGePoint3d(10, 0, 0));
}

TEST_F(Sections, CacheIsInvalidatedByChangesAndDroppedByLiveSection)
{
    ASSERT_EQ(pSection->setVertices(pointsOf({{0, 0, 0}, {10, 0, 0}})), eOk);
    OdGiDrawablePtr pDrawable = OdRxObjectImpl<CachedDrawable>::createObject();
    SectionGeometryCacheNodePtr pOld = OdRxObjectImpl<SectionGeometryCacheNode>::createObject();
    SectionGeometryCacheNodePtr pNew = OdRxObjectImpl<SectionGeometryCacheNode>::createObject();
    pOld->setGeometry(pDrawable, 1.0, 2.0);
    pNew->setGeometry(pDrawable, 3.0, 4.0);
    // One reference is held by the test's own pointer and one by each of the two nodes.
    EXPECT_EQ(pDrawable->refCount(), 3);
    pNew->setGeometry(pDrawable, 5.0, 6.0);  // the same drawable: no second reference
    EXPECT_EQ(pDrawable->refCount(), 3);
    pSection->pushCachedGeometry(pOld);
    pSection->pushCachedGeometry(pNew);

    // A change of height empties both nodes, which gives back their two references and resets
    // their values, but it does not take the nodes off the stack.
    ASSERT_EQ(pSection->setHeight2(3.0), eOk);
    EXPECT_EQ(pDrawable->refCount(), 1);
    EXPECT_EQ(pNew->firstValue(), 0.0);
    EXPECT_EQ(pSection->popCachedGeometry(), pNew);  // the nodes stay, newest first
    // Put back so that the live section has both nodes to drop.
    pSection->pushCachedGeometry(pNew);

    pSection->enableLiveSection(true);
    EXPECT_TRUE(pSection->isLiveSectionEnabled());
    EXPECT_TRUE(pSection->popCachedGeometry().isNull());
    // Only the test's own pointer is left, so the section has let go of the node itself and not
    // just of its geometry.
    EXPECT_EQ(pNew->refCount(), 1);
}

TEST_F(Sections, SettingsAreMadeOnceInTheDatabase)
{
    EXPECT_TRUE(pSection->getSettingsId().isNull());  // not resident
    const OdDbObjectId sectionId = pDb->addNewObject(pSection);
    // The first query on a resident section makes the settings object, owned by the section; the
    // second one must return the same id and not make another.
    const OdDbObjectId settingsId = pSection->getSettingsId();
    ASSERT_FALSE(settingsId.isNull());
    EXPECT_EQ(pSection->getSettingsId(), settingsId);
    EXPECT_EQ(settingsId.safeOpenObject()->ownerId(), sectionId);
    EXPECT_EQ(pSection->getSettings()->objectId(), settingsId);

    OdDbSectionSettingsPtr pAttached = OdDbSectionSettings::createObject();
    pSection->setSettings(pAttached);
    EXPECT_EQ(pSection->getSettings(), pAttached);
}

TEST_F(Sections, ManagerMakesAVolumeSectionWithItsSettings)
{
    OdStaticRxObject<RecordingSectionGeometryManager> manager;
    const double top = 5.0;
    // Only the first of the two optional heights is passed, and it arrives as height1.
    OdDbSectionPtr pMade = OdDbSection::cast(
        manager.createSection(pDb, pointsOf({{0, 0, 0}, {4, 0, 0}}), OdGeVector3d::kZAxis, &top, nullptr));
    EXPECT_EQ(pMade->state(), OdDbSection::kVolume);
    EXPECT_EQ(pMade->height1(), 5.0);
    EXPECT_TRUE(pMade->isLiveSectionEnabled());
    // A fresh record answers false here, so true means that the manager wrote this switch.
    EXPECT_TRUE(pMade->getSettings()->getSwitch1(1, 8));
    EXPECT_EQ(odErrorCodeOf([&] {
                  manager.createSection(pDb, OdArray<OdGePoint3d>(), OdGeVector3d::kZAxis, nullptr, nullptr);
              }),
              eInvalidIndex);
}

TEST_F(Sections, AccessorsCheckTheOpenMode)
{
    pDb->addNewObject(pSection);
    // The section is now open for read only, so calls that change it fail on the write guard with
    // code 62 before their arguments matter.
    pSection->downgradeOpen();
    EXPECT_EQ(odErrorCodeOf([&] { pSection->setVertices(pointsOf({{0, 0, 0}, {1, 0, 0}})); }), 62);
    EXPECT_EQ(odErrorCodeOf([&] { pSection->setState(2); }), 62);
    EXPECT_EQ(odErrorCodeOf([&] { OdDbSection::cast(OdDbSectionSettings::createObject().get()); }),
              eNotThatKindOfClass);
}

}  // namespace
