#include "gi/si/OdSiIndexImpl.h"
#include "gi/si/OverLineSeg.h"

#include <gtest/gtest.h>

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
    // Built while empty: later insertions grow the box but keep the tolerance.
    EXPECT_DOUBLE_EQ(pIndex->tolerance().equalPoint(), 1e-10);

    // Built after the insertions: the working tolerance follows the box.
    OdSiIndexImplPtr pFresh = newIndex();
    pFresh->insert(&a);
    pFresh->insert(&b);
    EXPECT_DOUBLE_EQ(pFresh->tolerance().equalPoint(), 4e-10);
    EXPECT_DOUBLE_EQ(pFresh->tolerance().equalVector(), 1e-10);
    ASSERT_TRUE(pFresh->extents(box));
    EXPECT_EQ(box.maxPoint(), OdGePoint3d(4, 4, 4));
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
