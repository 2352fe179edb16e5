/*
 * Exercises the spatial index from outside through the OdSiSpatialIndex interface and from inside
 * through a befriended fixture that reads the tree, the root's axis and the lists. A typical test
 * inserts boxes, asks for the extents to have the tree built, changes the index further, and then
 * checks the node layout, the box, the tolerance or what a recording visitor saw. The order
 * matters: insertions before the first extents, query or tolerance request are only collected,
 * while later ones go straight into the tree and can split leaves or grow the root. The expected
 * numbers follow from the limits set in newIndex and from boxes placed around known midplanes.
 */
#include "ge/OdGeTol.h"
#include "gi/si/OdSiIndexImpl.h"
#include "gi/si/OdSiVolume.h"
#include "gi/si/OverLineSeg.h"
#include "gi/si/OverallSpace.h"
#include "gi/testing/SiTestEntities.h"
#include "runtime/OdThreadsCounter.h"
#include "runtime/testing/AllocFailureInjector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <new>
#include <thread>
#include <vector>

namespace OdSi {

// An index's tree and lists (the index lets this fixture read them).
class IndexImplTest : public ::testing::Test {
public:
    // Node is private to IndexImpl, and friendship does not pass to the classes TEST_F derives
    // from this fixture. This public typedef and the static readers below are how the test bodies
    // reach the tree.
    typedef IndexImpl::Node Node;

    // The cast is unchecked, so the pointer must come from createObject and the object behind it
    // must be an IndexImpl.
    static const IndexImpl& impl(const OdSiSpatialIndexPtr& pIndex) { return static_cast<const IndexImpl&>(*pIndex); }
    // Dereferences the root without a check, so the tests call it only after a query or an extents
    // request has built the tree.
    static const Node& root(const OdSiSpatialIndexPtr& pIndex) { return *impl(pIndex).m_pRoot; }
    static int rootAxis(const OdSiSpatialIndexPtr& pIndex) { return impl(pIndex).m_rootAxis; }
    static bool isCollecting(const OdSiSpatialIndexPtr& pIndex) { return impl(pIndex).m_collecting; }
    static const std::vector<OdSiEntity*>& unbounded(const OdSiSpatialIndexPtr& pIndex)
    {
        return impl(pIndex).m_unbounded;
    }
    // Counts the entities of a whole subtree. An inner node's own list counts too, since entities
    // crossing its midplane stay there.
    static std::size_t countTree(const Node& node)
    {
        std::size_t count = node.entities.size();
        // isLeaf looks at the lower half alone; reading both halves here relies on an inner node
        // having the two of them.
        if (!node.isLeaf())
            count += countTree(*node.lower) + countTree(*node.upper);
        return count;
    }
};

}  // namespace OdSi

using OdSi::IndexImplTest;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Flags are 1 for plane projection, 2 for locking changes and 4 for locking the build. Depth and
// node size are both limited to 30, so a leaf may hold 30 entities and the 31st makes it split if
// it can.
OdSiSpatialIndexPtr newIndex(OdUInt32 flags = 0)
{
    return OdSiSpatialIndex::createObject(flags, 0, 30, 30, kOdGeDefaultTol);
}

// Besides returning the box, this is how the tests end the collecting stage: extents builds the
// tree. It expects a non-empty index; on an empty one the check fails and the box comes back as
// constructed.
OdGeExtents3d extentsOf(const OdSiSpatialIndexPtr& pIndex)
{
    OdGeExtents3d box;
    EXPECT_TRUE(pIndex->extents(box));
    return box;
}

// Small boxes kept at stable addresses.
class Entities {
public:
    SiBoxEntity& add(double x0, double y0, double z0, double x1, double y1, double z1)
    {
        return m_entities.emplace_back(OdGePoint3d(x0, y0, z0), OdGePoint3d(x1, y1, z1));
    }
    SiBoxEntity& cell(double x, double y, double z) { return add(x, y, z, x + 1, y + 1, z + 1); }

private:
    // A deque does not move its elements when it grows at the end, so the addresses the indexes
    // hold stay valid. A vector would leave them dangling on reallocation.
    std::deque<SiBoxEntity> m_entities;
};

TEST_F(IndexImplTest, EntitiesWithoutATrustedBoxAreReportedToEveryQuery)
{
    struct Case {
        const char* name;
        OdGePoint3d lo;
        OdGePoint3d hi;
    };
    // The limit itself is already out: a coordinate of exactly 1e10 in either direction puts the
    // entity on the separate list.
    const Case cases[] = {
        {"minimum of exactly -1e10", OdGePoint3d(0, -1e10, 0), OdGePoint3d(1, 1, 1)},
        {"maximum of exactly 1e10", OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1e10)},
        {"NaN coordinate", OdGePoint3d(0, 0, kNaN), OdGePoint3d(1, 1, 1)},
        {"NaN maximum", OdGePoint3d(0, 0, 0), OdGePoint3d(kNaN, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OdSiSpatialIndexPtr pIndex = newIndex();
        SiBoxEntity odd(c.lo, c.hi);
        SiBoxEntity noBox;
        SiBoxEntity plain(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
        pIndex->insert(&odd);
        pIndex->insert(&noBox);
        pIndex->insert(&plain);
        EXPECT_EQ(unbounded(pIndex), (std::vector<OdSiEntity*>{&odd, &noBox}));
        SiRecordingVisitor visitor;
        pIndex->query(NoSpace(), visitor);
        // NoSpace rejects everything in the tree, so only the separately listed entities arrive,
        // with false and in insertion order. The plain box must be missing.
        EXPECT_EQ(visitor.visits, (std::vector<std::pair<OdSiEntity*, bool>>{{&odd, false}, {&noBox, false}}));
        // The box comes from the plain entity alone; merging any of the odd ones would have
        // stretched it or brought in a NaN.
        EXPECT_EQ(extentsOf(pIndex).maxPoint(), OdGePoint3d(1, 1, 1));
    }
}

TEST_F(IndexImplTest, OverallSpaceVisitsTheTreeWholeAndNoSpaceOnlyTheUnbounded)
{
    Entities entities;
    OdSiSpatialIndexPtr pIndex = newIndex();
    SiBoxEntity noBox;
    pIndex->insert(&noBox);
    for (int i = 0; i < 100; ++i)
        pIndex->insert(&entities.cell(i % 10 * 10, i / 10 * 10, i % 7));

    SiRecordingVisitor all;
    pIndex->query(OverallSpace(), all);
    ASSERT_EQ(all.visits.size(), 101u);
    for (std::size_t i = 0; i < 100; ++i)
        EXPECT_TRUE(all.visits[i].second);
    // The tree is reported first, with true, and the unbounded entity after it, with false.
    EXPECT_EQ(all.visits.back(), std::make_pair(static_cast<OdSiEntity*>(&noBox), false));
    EXPECT_FALSE(root(pIndex).isLeaf());

    SiRecordingVisitor none;
    pIndex->query(NoSpace(), none);
    EXPECT_EQ(none.entities(), std::vector<OdSiEntity*>{&noBox});
}

TEST_F(IndexImplTest, AFullLeafSplitsButEntitiesAcrossItsMidplaneStay)
{
    Entities entities;
    OdSiSpatialIndexPtr pIndex = newIndex();
    // The frame fixes the box at 0 to 100, which puts the root's midplane at x = 50, and as it
    // crosses that plane it can never move down.
    SiBoxEntity& frame = entities.add(0, 0, 0, 100, 100, 100);
    pIndex->insert(&frame);
    extentsOf(pIndex);  // built: from now on entities go straight into the tree
    // With the frame these make 30 entities, exactly the limit, so the root is still a leaf.
    for (int i = 0; i < 29; ++i)
        pIndex->insert(&entities.cell(10, i, 10));
    EXPECT_TRUE(root(pIndex).isLeaf());
    pIndex->insert(&entities.cell(20, 20, 20));  // the 31st
    const Node& tree = root(pIndex);
    ASSERT_FALSE(tree.isLeaf());
    ASSERT_EQ(tree.entities.size(), 1u);
    EXPECT_EQ(tree.entities[0].pEntity, &frame);
    // The 29 cells at x = 10 and the one at x = 20 all lie below 50. The lower half thus gets
    // exactly 30 and does not split again.
    EXPECT_EQ(countTree(*tree.lower), 30u);
    EXPECT_EQ(countTree(*tree.upper), 0u);

    OdSiSpatialIndexPtr pAcross = newIndex();
    pAcross->insert(&frame);
    extentsOf(pAcross);
    // Each box spans x from 49.5 to 50.5, across the midplane. Splitting would move none of them
    // down, so the leaf stays whole and goes past its limit of 30.
    for (int i = 0; i < 60; ++i)
        pAcross->insert(&entities.add(49.5, i, 0, 50.5, i + 1, 1));
    EXPECT_TRUE(root(pAcross).isLeaf());
    EXPECT_EQ(root(pAcross).entities.size(), 61u);
}

TEST_F(IndexImplTest, ALeafAtTheDepthLimitTakesEverything)
{
    Entities entities;
    OdSiSpatialIndexPtr pIndex = newIndex();
    // Depth 0 is the root's own level, so the root may not split even with 51 entities. The limit
    // is set before the build so that it governs the build as well.
    pIndex->setMaxTreeDepth(0);
    EXPECT_EQ(pIndex->maxTreeDepth(), 0u);
    pIndex->insert(&entities.add(0, 0, 0, 100, 100, 100));
    for (int i = 0; i < 50; ++i)
        pIndex->insert(&entities.cell(i, 1, 1));
    extentsOf(pIndex);
    EXPECT_TRUE(root(pIndex).isLeaf());
    EXPECT_EQ(root(pIndex).entities.size(), 51u);
}

TEST_F(IndexImplTest, TheRootGrowsOneAxisAtATimeBackwards)
{
    Entities entities;
    OdSiSpatialIndexPtr pIndex = newIndex();
    pIndex->insert(&entities.add(0, 0, 0, 10, 10, 10));
    extentsOf(pIndex);
    pIndex->insert(&entities.add(35, 1, 1, 36, 2, 2));
    // z down, y down, x up, then again: z, y, x.
    const OdGeExtents3d grown = extentsOf(pIndex);
    // Each step doubles one axis. After the first round x reaches only 20, short of 36, so a
    // second round takes it to 40. The axes y and z are doubled along with it although the entity
    // already fitted there: 10, 20, 40.
    EXPECT_EQ(grown.minPoint(), OdGePoint3d(0, -30, -30));
    EXPECT_EQ(grown.maxPoint(), OdGePoint3d(40, 10, 10));
    // Every step puts a new root above the old one, with the axis that precedes it in the cycle.
    // Six steps are two full turns, which lead back to x.
    EXPECT_EQ(rootAxis(pIndex), 0);
    // Growth must also renew the tolerance: the largest absolute coordinate is now 40, not 10.
    EXPECT_DOUBLE_EQ(pIndex->tolerance().equalPoint(), 40e-10);
    SiRecordingVisitor visitor;
    pIndex->query(OdSi::Extent3d(OdGePoint3d(34, 0, 0), OdGePoint3d(37, 3, 3)), visitor);
    EXPECT_EQ(visitor.visits.size(), 1u);
}

TEST_F(IndexImplTest, ABoxThatIsOnePointWidensInsteadOfGrowing)
{
    Entities entities;
    OdSiSpatialIndexPtr pIndex = newIndex();
    pIndex->insert(&entities.add(1, 1, 1, 1, 1, 1));
    EXPECT_EQ(extentsOf(pIndex).maxPoint(), OdGePoint3d(1, 1, 1));
    // Doubling an extent of zero gives zero, so growing would never reach this entity. The box is
    // widened instead: the union runs from (1, 1, 1) to (4, 2, 2), its longest edge is 3, and the
    // cube ends at (4, 4, 4).
    pIndex->insert(&entities.add(3, 1, 1, 4, 2, 2));
    const OdGeExtents3d box = extentsOf(pIndex);
    EXPECT_EQ(box.minPoint(), OdGePoint3d(1, 1, 1));
    EXPECT_EQ(box.maxPoint(), OdGePoint3d(4, 4, 4));
    EXPECT_EQ(rootAxis(pIndex), 0);
}

TEST_F(IndexImplTest, RemovalCollapsesTheRootAndEmptiesTheBox)
{
    Entities entities;
    OdSiSpatialIndexPtr pIndex = newIndex();
    std::vector<SiBoxEntity*> lower;
    std::vector<SiBoxEntity*> upper;
    lower.push_back(&entities.cell(0, 0, 0));
    for (int i = 0; i < 15; ++i)
        lower.push_back(&entities.cell(10, i * 5, 20));
    for (int i = 0; i < 14; ++i)
        upper.push_back(&entities.cell(80, i * 5, 20));
    // This corner cell and the one at the origin pin the box to 0 to 100. The midplane at x = 50
    // then separates the two groups.
    upper.push_back(&entities.add(99, 99, 99, 100, 100, 100));
    for (SiBoxEntity* p : lower)
        pIndex->insert(p);
    for (SiBoxEntity* p : upper)
        pIndex->insert(p);
    SiBoxEntity outsider(OdGePoint3d(5, 5, 5), OdGePoint3d(6, 6, 6));
    EXPECT_FALSE(pIndex->remove(&outsider));  // still collecting: nothing changes
    pIndex->insert(&entities.cell(11, 90, 20));  // the 31st, while collecting
    EXPECT_EQ(extentsOf(pIndex).maxPoint(), OdGePoint3d(100, 100, 100));
    ASSERT_FALSE(root(pIndex).isLeaf());
    // With the tree built, a miss at the outsider's own box leads to a search of the whole tree,
    // which must also end in false.
    EXPECT_FALSE(pIndex->remove(&outsider));

    for (SiBoxEntity* p : upper)
        EXPECT_TRUE(pIndex->remove(p));
    const OdGeExtents3d halved = extentsOf(pIndex);
    EXPECT_EQ(halved.minPoint(), OdGePoint3d(0, 0, 0));
    EXPECT_EQ(halved.maxPoint(), OdGePoint3d(50, 100, 100));
    // With the upper half empty, the lower half becomes the root and brings its own axis, y. Only
    // x is halved, so the largest coordinate, and with it the tolerance, stays at 100.
    EXPECT_EQ(rootAxis(pIndex), 1);
    EXPECT_DOUBLE_EQ(pIndex->tolerance().equalPoint(), 100e-10);

    SiRecordingVisitor visitor;
    pIndex->query(OverallSpace(), visitor);
    for (SiBoxEntity* p : lower) {
        EXPECT_TRUE(pIndex->remove(p));
        EXPECT_FALSE(pIndex->remove(p));
    }
    // The visitor was filled before this loop removed anything: the 16 lower cells and the one at
    // (11, 90, 20).
    EXPECT_EQ(visitor.visits.size(), 17u);
    // One entity is left.
    OdGeExtents3d box;
    EXPECT_TRUE(pIndex->extents(box));
    SiRecordingVisitor last;
    pIndex->query(OverallSpace(), last);
    ASSERT_EQ(last.visits.size(), 1u);
    EXPECT_TRUE(pIndex->remove(last.visits[0].first));
    EXPECT_FALSE(pIndex->extents(box));
    // Removing the last entity empties the box but does not return the index to collecting, as
    // clear does; the next insertion goes directly into the tree.
    EXPECT_FALSE(isCollecting(pIndex));

    // The next entity makes the box again, as a cube.
    pIndex->insert(&entities.add(1, 2, 3, 3, 3, 3));
    // The entity's edges are 2, 1 and 0. The longest is laid off from the minimum (1, 2, 3) on
    // every axis.
    EXPECT_EQ(extentsOf(pIndex).maxPoint(), OdGePoint3d(3, 4, 5));
}

TEST_F(IndexImplTest, AnEntityWhoseBoxChangedIsStillRemoved)
{
    Entities entities;
    OdSiSpatialIndexPtr pIndex = newIndex();
    pIndex->insert(&entities.add(0, 0, 0, 100, 100, 100));
    std::vector<SiBoxEntity*> cells;
    for (int i = 0; i < 40; ++i)
        cells.push_back(&entities.cell(i % 2 ? 10 : 80, i * 2, 10));
    for (SiBoxEntity* p : cells)
        pIndex->insert(p);
    // The 41 entities exceed a leaf's limit, so the build splits at x = 50 and the cells at 10 and
    // 80 land in different halves. Without the split every removal would succeed at the root.
    extentsOf(pIndex);

    SiBoxEntity* pMoved = cells[0];  // placed in the upper half
    // The new box leads the removal into the lower half while the entity still sits in the upper
    // one, so only the fallback search can find it.
    pMoved->setBox(OdGePoint3d(1, 1, 1), OdGePoint3d(2, 2, 2));
    EXPECT_TRUE(pIndex->remove(pMoved));
    EXPECT_FALSE(pIndex->remove(pMoved));

    // A box that became untrusted is found in the tree all the same.
    SiBoxEntity* pLost = cells[1];
    pLost->setBox(OdGePoint3d(kNaN, 0, 0), OdGePoint3d(1, 1, 1));
    EXPECT_TRUE(pIndex->remove(pLost));
    SiRecordingVisitor visitor;
    pIndex->query(OverallSpace(), visitor);
    const std::vector<OdSiEntity*> seen = visitor.entities();
    EXPECT_EQ(seen.size(), 39u);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), pMoved), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), pLost), 0);
}

TEST_F(IndexImplTest, ExtentsBuildTheTreeAndAnEmptyIndexHasNone)
{
    Entities entities;
    OdSiSpatialIndexPtr pIndex = newIndex();
    OdGeExtents3d box;
    EXPECT_FALSE(pIndex->extents(box));
    // Without a box there is no coordinate to scale by, and the relative tolerance is returned as
    // it is.
    EXPECT_DOUBLE_EQ(pIndex->tolerance().equalPoint(), kOdGeDefaultTol);

    OdSiSpatialIndexPtr pBuilt = newIndex();
    pBuilt->insert(&entities.add(0, 0, 0, 1, 1, 1));
    pBuilt->insert(&entities.add(3, 0, 0, 4, 1, 1));
    EXPECT_TRUE(isCollecting(pBuilt));
    ASSERT_TRUE(pBuilt->extents(box));
    EXPECT_FALSE(isCollecting(pBuilt));
    EXPECT_EQ(box.minPoint(), OdGePoint3d(0, 0, 0));
    EXPECT_EQ(box.maxPoint(), OdGePoint3d(4, 4, 4));
    EXPECT_DOUBLE_EQ(pBuilt->tolerance().equalPoint(), 4e-10);
    // Only the point tolerance is scaled by the box; the vector tolerance keeps the given value.
    EXPECT_DOUBLE_EQ(pBuilt->tolerance().equalVector(), kOdGeDefaultTol);

    // A flat collection is widened across its plane.
    OdSiSpatialIndexPtr pFlat = newIndex();
    pFlat->insert(&entities.add(0, 0, 5, 2, 0, 5));
    // The longest edge, 2, is applied to y and z too, which had no extent: y runs from 0 to 2 and
    // z from 5 to 7.
    EXPECT_EQ(extentsOf(pFlat).maxPoint(), OdGePoint3d(2, 2, 7));

    pBuilt->clear();
    EXPECT_TRUE(isCollecting(pBuilt));
    EXPECT_FALSE(pBuilt->extents(box));
}

TEST_F(IndexImplTest, PlaneProjectionNeverSplitsAcrossZ)
{
    Entities entities;
    OdSiSpatialIndexPtr pIndex = newIndex(1);
    pIndex->insert(&entities.add(0, 0, 0, 10, 2, 100));
    const OdGeExtents3d cubed = extentsOf(pIndex);
    // Only x and y are made equal, by the longer of the two, 10. The z extent of 100 neither
    // widens them nor changes.
    EXPECT_EQ(cubed.maxPoint(), OdGePoint3d(10, 10, 100));
    // Stacked in z over one spot: in plane projection they cannot be told apart.
    for (int i = 0; i < 40; ++i)
        pIndex->insert(&entities.add(6, 6, i * 2, 6.5, 6.5, i * 2 + 1));
    pIndex->insert(&entities.add(-30, 1, 500, -29, 2, 501));
    const OdGeExtents3d grown = extentsOf(pIndex);
    // Growth alternates between y and x, each doubling downwards twice: 0 to -10 to -30. The z
    // range takes no turn and is simply merged up to 501.
    EXPECT_EQ(grown.minPoint(), OdGePoint3d(-30, -30, 0));
    EXPECT_EQ(grown.maxPoint(), OdGePoint3d(10, 10, 501));
    EXPECT_EQ(rootAxis(pIndex), 0);

    SiRecordingVisitor visitor;
    pIndex->query(OdSi::Extent3d(OdGePoint3d(5.9, 5.9, -1000), OdGePoint3d(6.1, 6.1, -900)), visitor);
    EXPECT_EQ(visitor.visits.size(), 40u);  // the whole stack, whatever its z
}

TEST_F(IndexImplTest, APlaneProjectionIndexOverOneSpotTakesAFarEntity)
{
    Entities entities;
    OdSiSpatialIndexPtr pIndex = newIndex(1);
    pIndex->insert(&entities.add(5, 5, 0, 5, 5, 0));
    extentsOf(pIndex);
    pIndex->insert(&entities.add(5, 5, 10, 5, 5, 10));  // the box now has no extent in x and y
    pIndex->insert(&entities.add(100, 50, 3, 101, 51, 4));
    const OdGeExtents3d box = extentsOf(pIndex);
    // The box has height but no extent in x and y, so doubling cannot help and the far entity's
    // box is merged in. Unlike at the build, y is not stretched to match x: it ends at 51.
    EXPECT_EQ(box.minPoint(), OdGePoint3d(5, 5, 0));
    EXPECT_EQ(box.maxPoint(), OdGePoint3d(101, 51, 10));
    SiRecordingVisitor visitor;
    pIndex->query(OverallSpace(), visitor);
    EXPECT_EQ(visitor.visits.size(), 3u);
}

// Boxes spread over a field, inserted before and after the build, some removed:
// every query reports exactly the boxes that a scan of all of them accepts.
TEST_F(IndexImplTest, QueriesReportWhatAScanOfAllBoxesAccepts)
{
    Entities entities;
    std::vector<SiBoxEntity*> all;
    for (int i = 0; i < 600; ++i) {
        // The pattern repeats after 300 boxes: i = 1 and i = 301 both start at (37, 61, 7) with
        // width 2. The boxes inserted after the build therefore duplicate those before it, and
        // only their addresses tell them apart.
        const double x = (i * 37) % 100;
        const double y = (i * 61) % 100;
        const double z = (i * 17) % 10;
        all.push_back(&entities.add(x, y, z, x + 1 + i % 3, y + 1, z + 0.5));
    }
    for (const bool planeProjection : {false, true}) {
        SCOPED_TRACE(planeProjection);
        OdSiSpatialIndexPtr pIndex = newIndex(planeProjection ? 1 : 0);
        for (std::size_t i = 0; i < 300; ++i)
            pIndex->insert(all[i]);
        extentsOf(pIndex);
        for (std::size_t i = 300; i < all.size(); ++i)
            pIndex->insert(all[i]);
        // Lies far outside the field, so the built tree has to grow its root, up in x and down in
        // y, before the queries run.
        SiBoxEntity& far = entities.add(500, -300, 40, 501, -299, 41);
        pIndex->insert(&far);
        std::vector<SiBoxEntity*> kept(all.begin(), all.end());
        kept.push_back(&far);
        for (std::size_t i = 0; i < kept.size(); i += 7)
            EXPECT_TRUE(pIndex->remove(kept[i]));
        // The removed ones are first nulled and then erased together, so that the step of 7 keeps
        // matching the indices used above. The far box, at index 600, is not a multiple of 7 and
        // stays.
        for (std::size_t i = 0; i < kept.size(); i += 7)
            kept[i] = nullptr;
        kept.erase(std::remove(kept.begin(), kept.end(), nullptr), kept.end());

        for (int q = 0; q < 20; ++q) {
            SCOPED_TRACE(q);
            OverLineSeg seg;
            seg.set(OdGePoint3d(q * 5.0, 100 - q * 4.0, q % 7), OdGePoint3d(q * 3.0 + 10, q * 6.0, 3));
            const OdSi::Extent3d window(OdGePoint3d(q * 4.0, q * 3.0, q % 5), OdGePoint3d(q * 4.0 + 15, q * 3.0 + 20, 6));
            for (const OdSiShape* pShape : std::initializer_list<const OdSiShape*>{&seg, &window}) {
                SiRecordingVisitor visitor;
                pIndex->query(*pShape, visitor);
                std::vector<OdSiEntity*> got = visitor.entities();
                std::vector<OdSiEntity*> want;
                for (SiBoxEntity* p : kept) {
                    OdGeExtents3d extents;
                    p->extents(extents);
                    // The scan must use the index's present tolerance and projection, since the
                    // tolerance depends on the box the root has grown to.
                    if (pShape->intersects(extents, planeProjection, pIndex->tolerance()))
                        want.push_back(p);
                }
                // The visiting order depends on the tree's shape, so both lists are sorted by
                // address. Duplicates are kept, so an entity reported twice would fail the
                // comparison.
                std::sort(got.begin(), got.end());
                std::sort(want.begin(), want.end());
                EXPECT_EQ(got, want);
            }
        }
    }
}

TEST_F(IndexImplTest, LockedIndexTakesInsertionsFromSeveralThreads)
{
    Entities entities;
    std::vector<SiBoxEntity*> boxes;
    for (int i = 0; i < 2000; ++i)
        boxes.push_back(&entities.cell(i % 50, i / 50, i % 3));
    OdSiSpatialIndexPtr pIndex = newIndex(2 | 4);
    OdThreadsCounterRecord& counter = *odThreadCountPtr();
    // The index locks only while the toolkit counts two or more running threads, so the count is
    // raised by hand before the threads start. The old value is put back after both have joined,
    // so that other tests are not affected.
    const OdInt32 before = counter.threadCount.exchange(3);
    // One entity is inserted and the tree built first, so that the threads change a tree and not
    // the pending list.
    pIndex->insert(boxes[0]);
    OdGeExtents3d box;
    pIndex->extents(box);
    // Started at 2 and 3 with a step of 2, the threads handle disjoint entities, and each removes
    // only what it has just inserted.
    const auto work = [&](std::size_t first) {
        for (std::size_t i = first; i < boxes.size(); i += 2) {
            pIndex->insert(boxes[i]);
            if (i % 10 == first)
                pIndex->remove(boxes[i]);
        }
    };
    std::thread a(work, 2);
    std::thread b(work, 3);
    a.join();
    b.join();
    counter.threadCount.store(before);
    SiRecordingVisitor visitor;
    pIndex->query(OverallSpace(), visitor);
    // Each thread removes one in five of its 999 insertions, at indices ending in 2 or 3: 200
    // each, 400 together. The total is 1599.
    EXPECT_EQ(visitor.visits.size(), 1u + 1998u - 400u);
}

TEST_F(IndexImplTest, AFailedAllocationLeavesNothing)
{
    AllocFailureInjector failFirst(0);
    EXPECT_THROW(OdSiSpatialIndex::createObject(0, 100, 30, 30, kOdGeDefaultTol), std::bad_alloc);
    // Confirms that the injected failure was really reached, so the exception above did not come
    // from elsewhere.
    EXPECT_TRUE(failFirst.failed());
}

}  // namespace
