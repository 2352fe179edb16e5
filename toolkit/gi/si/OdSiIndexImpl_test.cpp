#include "gi/si/OdSiIndexImpl.h"
#include "gi/si/OverLineSeg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class BoxEntity : public OdSiEntity {
public:
    BoxEntity(const OdGePoint3d& lo, const OdGePoint3d& hi) : m_box(lo, hi) {}
    BoxEntity() : m_bHasBox(false) {}
    bool extents(OdGeExtents3d& extents) const override
    {
        if (m_bHasBox)
            extents = m_box;
        return m_bHasBox;
    }

private:
    OdGeExtents3d m_box;
    bool m_bHasBox = true;
};

class Collect : public OdSiVisitor {
public:
    void visit(OdSiEntity* pEntity, bool completelyInside) override
    {
        visited.push_back(pEntity);
        EXPECT_FALSE(completelyInside);
    }
    std::vector<OdSiEntity*> visited;
};

OdSiIndexImplPtr newIndex()
{
    return OdSi::IndexImpl::createObject(0, 0, 30, 30, 1e-10);
}

TEST(OdSiIndexImpl, ExtentsAreTheCubeOfTheEntitiesOnceBuilt)
{
    OdSiIndexImplPtr pIndex = newIndex();
    OdGeExtents3d box;
    EXPECT_FALSE(pIndex->extents(box));
    BoxEntity a(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    BoxEntity b(OdGePoint3d(3, 0, 0), OdGePoint3d(4, 1, 1));
    pIndex->insert(&a);
    pIndex->insert(&b);
    ASSERT_TRUE(pIndex->extents(box));
    EXPECT_EQ(box.minPoint(), OdGePoint3d(0, 0, 0));
    EXPECT_EQ(box.maxPoint(), OdGePoint3d(4, 4, 4));
    // The working tolerance follows the box.
    EXPECT_DOUBLE_EQ(pIndex->tolerance().equalPoint(), 4e-10);
    EXPECT_DOUBLE_EQ(pIndex->tolerance().equalVector(), 1e-10);
}

TEST(OdSiIndexImpl, AFlatBoxIsWidenedAcrossItsPlane)
{
    OdSiIndexImplPtr pIndex = newIndex();
    BoxEntity a(OdGePoint3d(0, 0, 5), OdGePoint3d(2, 0, 5));
    pIndex->insert(&a);
    OdGeExtents3d box;
    ASSERT_TRUE(pIndex->extents(box));
    // Cubed to 2 x 2 x 2, nothing flat left.
    EXPECT_EQ(box.maxPoint(), OdGePoint3d(2, 2, 7));

    OdSiIndexImplPtr pPoint = newIndex();
    BoxEntity p(OdGePoint3d(1, 1, 1), OdGePoint3d(1, 1, 1));
    pPoint->insert(&p);
    ASSERT_TRUE(pPoint->extents(box));
    EXPECT_EQ(box.minPoint(), OdGePoint3d(1, 1, 1));  // a point has no length to widen by
}

TEST(OdSiIndexImpl, AQueryVisitsExactlyTheEntitiesTheShapeAccepts)
{
    OdSiIndexImplPtr pIndex = newIndex();
    BoxEntity front(OdGePoint3d(0, 0, 5), OdGePoint3d(2, 2, 6));
    BoxEntity behind(OdGePoint3d(0, 0, -6), OdGePoint3d(2, 2, -5));
    BoxEntity aside(OdGePoint3d(10, 10, 0), OdGePoint3d(12, 12, 1));
    BoxEntity noBox;
    BoxEntity huge(OdGePoint3d(-1e10, 0, 0), OdGePoint3d(1, 1, 1));
    for (BoxEntity* p : {&front, &behind, &aside, &noBox, &huge})
        pIndex->insert(p);

    OverLineSeg seg;
    seg.set(OdGePoint3d(1, 1, 0), OdGePoint3d(1.5, 1.5, 1));
    Collect collect;
    pIndex->query(seg, collect);
    EXPECT_EQ(collect.visited, (std::vector<OdSiEntity*>{&front, &noBox, &huge}));

    OverLineSegZInv inverted;
    inverted.set(OdGePoint3d(1, 1, 0), OdGePoint3d(1.5, 1.5, 1));
    Collect collectInverted;
    pIndex->query(inverted, collectInverted);
    EXPECT_EQ(collectInverted.visited, (std::vector<OdSiEntity*>{&behind, &noBox, &huge}));

    EXPECT_TRUE(pIndex->remove(&front));
    EXPECT_FALSE(pIndex->remove(&front));
    pIndex->clear();
    OdGeExtents3d box;
    EXPECT_FALSE(pIndex->extents(box));
}

// Many small boxes split the tree several levels deep, before and after the
// build; every query still reports exactly the boxes a plain scan accepts.
TEST(OdSiIndexImpl, TheTreeReportsWhatAScanOfAllBoxesAccepts)
{
    std::vector<BoxEntity> boxes;
    boxes.reserve(401);  // the index keeps pointers into it
    for (int i = 0; i < 400; ++i) {
        const double x = (i * 37) % 100;
        const double y = (i * 61) % 100;
        const double z = (i * 17) % 10;
        boxes.emplace_back(OdGePoint3d(x, y, z), OdGePoint3d(x + 1 + i % 3, y + 1, z + 0.5));
    }
    OdSiIndexImplPtr pIndex = newIndex();
    for (std::size_t i = 0; i < 300; ++i)
        pIndex->insert(&boxes[i]);
    OdGeExtents3d built;
    ASSERT_TRUE(pIndex->extents(built));
    for (std::size_t i = 300; i < boxes.size(); ++i)
        pIndex->insert(&boxes[i]);  // the tree is built again around all of them
    BoxEntity far(OdGePoint3d(500, -300, 40), OdGePoint3d(501, -299, 41));
    boxes.push_back(far);
    pIndex->insert(&boxes.back());
    OdGeExtents3d grown;
    ASSERT_TRUE(pIndex->extents(grown));
    EXPECT_EQ(grown.minPoint(), OdGePoint3d(0, -300, 0));
    EXPECT_EQ(grown.maxPoint(), OdGePoint3d(501, 201, 501));

    for (int q = 0; q < 20; ++q) {
        SCOPED_TRACE(q);
        OverLineSeg seg;
        seg.set(OdGePoint3d(q * 5.0, 100 - q * 4.0, q % 7), OdGePoint3d(q * 3.0 + 10, q * 6.0, 3));
        Collect collect;
        pIndex->query(seg, collect);
        std::vector<OdSiEntity*> want;
        for (BoxEntity& box : boxes) {
            OdGeExtents3d extents;
            box.extents(extents);
            if (seg.intersects(extents, false, pIndex->tolerance()))
                want.push_back(&box);
        }
        std::sort(collect.visited.begin(), collect.visited.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(collect.visited, want);
    }
}

TEST(OverLineSeg, NeverContainsAndTestsWithinTheTolerance)
{
    OverLineSeg seg;
    seg.set(OdGePoint3d(2, 2, 0), OdGePoint3d(0, 0, 1));
    const OdGeTol tol(1e-10, 0.5);
    const OdGeExtents3d touching(OdGePoint3d(2.4, 0, 0), OdGePoint3d(3, 1, 0.5));
    const OdGeExtents3d apart(OdGePoint3d(2.6, 0, 0), OdGePoint3d(3, 1, 0.5));
    const OdGeExtents3d below(OdGePoint3d(0, 0, -3), OdGePoint3d(1, 1, -0.6));
    EXPECT_FALSE(seg.contains(touching, false, tol));
    EXPECT_TRUE(seg.intersects(touching, false, tol));
    EXPECT_FALSE(seg.intersects(apart, false, tol));
    EXPECT_FALSE(seg.intersects(below, false, tol));
    OverLineSegZInv inverted;
    inverted.set(OdGePoint3d(2, 2, 0), OdGePoint3d(0, 0, 1));
    EXPECT_TRUE(inverted.intersects(below, false, tol));
    EXPECT_FALSE(inverted.intersects(OdGeExtents3d(OdGePoint3d(0, 0, 1.6), OdGePoint3d(1, 1, 2)), false, tol));
}

}  // namespace
