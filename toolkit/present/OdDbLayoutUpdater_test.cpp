/*
 * Drives the updater through the database's setters and looks at the fields of two layouts, one
 * for model space and one for paper space. The fixture links each layout with its block and then
 * registers the updater, so a setter call runs the whole path from notice to field. A table of
 * cases covers the plain values and the limits checks; separate tests cover linetype scaling, the
 * coordinate-system name, unrelated notices and the opening errors.
 */
#include "present/OdDbLayoutUpdater.h"

#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbLayout.h"
#include "present/testing/PresentTestSupport.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <functional>

namespace {

// A database whose model and paper blocks each have a layout, the updater listening.
class LayoutUpdaterTest : public PresentTest {
protected:
    // The updater is registered last, when both blocks already lead to a layout; a notice for a
    // space without one would throw.
    LayoutUpdaterTest()
    {
        modelLayout = addLayout(pDb->getModelSpaceId());
        paperLayout = addLayout(pDb->getPaperSpaceId());
        pDb->addReactor(&OdDbLayoutUpdater::instance());
    }
    // The updater is a shared static instance, so it is taken off while the base fixture's
    // database still exists, leaving no registration behind.
    ~LayoutUpdaterTest() override { pDb->removeReactor(&OdDbLayoutUpdater::instance()); }

    // Links both ways: the layout gets the block's id and the block gets the layout's id. The
    // updater follows the second link.
    OdDbLayoutPtr addLayout(const OdDbObjectId& blockId)
    {
        OdDbLayoutPtr pLayout = OdDbLayout::createObject();
        pDb->addNewObject(pLayout);
        pLayout->setBlockTableRecordId(blockId);
        // The block is held by a temporary, so its write opening ends with this statement and the
        // updater can open the block for read later.
        OdDbBlockTableRecordPtr(blockId.safeOpenObject(OdDb::kForWrite))->setLayoutId(pLayout->objectId());
        return pLayout;
    }
    // The fields the updater writes, as a new layout has them.
    static void reset(OdDbLayoutImpl* pLayout)
    {
        // The starting values come from a new object rather than from constants, so the reset
        // follows whatever defaults the class has.
        const OdDbLayoutImpl fresh;
        pLayout->m_limitsMin = fresh.m_limitsMin;
        pLayout->m_limitsMax = fresh.m_limitsMax;
        pLayout->m_insertionBase = fresh.m_insertionBase;
        pLayout->m_extentsMin = fresh.m_extentsMin;
        pLayout->m_extentsMax = fresh.m_extentsMax;
        pLayout->m_layoutFlags = fresh.m_layoutFlags;
        pLayout->m_ucsNameId = fresh.m_ucsNameId;
    }
    OdDbLayoutImpl* model() const { return modelLayout->layoutImpl(); }
    OdDbLayoutImpl* paper() const { return paperLayout->layoutImpl(); }

    OdDbLayoutPtr modelLayout;
    OdDbLayoutPtr paperLayout;
};

// One row of the table: a setter call and a check on both layouts. The check sees both, so a value
// written to the wrong space fails the case too.
struct ValueCase {
    const char* name;
    std::function<void(OdDbDatabase*)> change;
    // True when the value reached the layout of its space and the other stayed put.
    std::function<bool(const OdDbLayoutImpl* pModel, const OdDbLayoutImpl* pPaper)> landed;
};

// The coordinates are all non-zero and differ from each other, so a swapped or dropped coordinate
// would not compare equal.
const OdGePoint3d kPoint3(1.0, 2.0, 3.0);
const OdGePoint2d kPoint2(4.0, 5.0);

const ValueCase kValueCases[] = {
    {"model insertion base", [](OdDbDatabase* p) { p->setModelInsertionBase(kPoint3); },
     [](const OdDbLayoutImpl* m, const OdDbLayoutImpl* s) {
         // The other layout is compared with the origin, the insertion base it has after the
         // reset.
         return m->m_insertionBase == kPoint3 && s->m_insertionBase == OdGePoint3d();
     }},
    {"model extents minimum", [](OdDbDatabase* p) { p->setModelExtentsMin(kPoint3); },
     [](const OdDbLayoutImpl* m, const OdDbLayoutImpl* s) {
         // For extents and limits it is enough that the other layout does not hold the test point;
         // its default need not be known here.
         return m->m_extentsMin == kPoint3 && s->m_extentsMin != kPoint3;
     }},
    {"model extents maximum", [](OdDbDatabase* p) { p->setModelExtentsMax(kPoint3); },
     [](const OdDbLayoutImpl* m, const OdDbLayoutImpl* s) {
         return m->m_extentsMax == kPoint3 && s->m_extentsMax != kPoint3;
     }},
    {"model limits minimum", [](OdDbDatabase* p) { p->setModelLimitsMin(kPoint2); },
     [](const OdDbLayoutImpl* m, const OdDbLayoutImpl* s) {
         return m->m_limitsMin == kPoint2 && s->m_limitsMin != kPoint2;
     }},
    {"model limits maximum", [](OdDbDatabase* p) { p->setModelLimitsMax(kPoint2); },
     [](const OdDbLayoutImpl* m, const OdDbLayoutImpl* s) {
         return m->m_limitsMax == kPoint2 && s->m_limitsMax != kPoint2;
     }},
    {"model limits check", [](OdDbDatabase* p) { p->setModelLimitsCheck(true); },
     [](const OdDbLayoutImpl* m, const OdDbLayoutImpl* s) {
         // Comparing the whole flag word, not just the one bit, also shows that no other flag was
         // set.
         return m->m_layoutFlags == OdDbLayoutImpl::kLimitsCheck && s->m_layoutFlags == 0;
     }},
    {"paper insertion base", [](OdDbDatabase* p) { p->setPaperInsertionBase(kPoint3); },
     [](const OdDbLayoutImpl* m, const OdDbLayoutImpl* s) {
         return s->m_insertionBase == kPoint3 && m->m_insertionBase == OdGePoint3d();
     }},
    {"paper extents minimum", [](OdDbDatabase* p) { p->setPaperExtentsMin(kPoint3); },
     [](const OdDbLayoutImpl* m, const OdDbLayoutImpl* s) {
         return s->m_extentsMin == kPoint3 && m->m_extentsMin != kPoint3;
     }},
    {"paper extents maximum", [](OdDbDatabase* p) { p->setPaperExtentsMax(kPoint3); },
     [](const OdDbLayoutImpl* m, const OdDbLayoutImpl* s) {
         return s->m_extentsMax == kPoint3 && m->m_extentsMax != kPoint3;
     }},
    {"paper limits minimum", [](OdDbDatabase* p) { p->setPaperLimitsMin(kPoint2); },
     [](const OdDbLayoutImpl* m, const OdDbLayoutImpl* s) {
         return s->m_limitsMin == kPoint2 && m->m_limitsMin != kPoint2;
     }},
    {"paper limits maximum", [](OdDbDatabase* p) { p->setPaperLimitsMax(kPoint2); },
     [](const OdDbLayoutImpl* m, const OdDbLayoutImpl* s) {
         return s->m_limitsMax == kPoint2 && m->m_limitsMax != kPoint2;
     }},
    {"paper limits check", [](OdDbDatabase* p) { p->setPaperLimitsCheck(true); },
     [](const OdDbLayoutImpl* m, const OdDbLayoutImpl* s) {
         return s->m_layoutFlags == OdDbLayoutImpl::kLimitsCheck && m->m_layoutFlags == 0;
     }},
};

TEST_F(LayoutUpdaterTest, EachSpaceValueLandsInItsOwnLayout)
{
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(c.name);
        // Both layouts are reset before each case, or the point left by an earlier row could make
        // a later one pass, as several rows use the same value.
        reset(model());
        reset(paper());
        c.change(pDb);
        EXPECT_TRUE(c.landed(model(), paper()));
    }
}

TEST_F(LayoutUpdaterTest, PaperLinetypeScalingSetsAndClearsFlagOneOnly)
{
    // A neighbouring flag is set beforehand, so that setting and then clearing the scaling flag is
    // shown to leave it alone.
    paper()->m_layoutFlags = OdDbLayoutImpl::kLimitsCheck;
    pDb->setPaperLinetypeScaling(true);
    EXPECT_EQ(paper()->m_layoutFlags, OdDbLayoutImpl::kLimitsCheck | OdDbLayoutImpl::kPaperLinetypeScaling);
    pDb->setPaperLinetypeScaling(false);
    EXPECT_EQ(paper()->m_layoutFlags, OdDbLayoutImpl::kLimitsCheck);
    EXPECT_EQ(model()->m_layoutFlags, 0);
}

TEST_F(LayoutUpdaterTest, PaperUcsNameLandsInThePaperLayout)
{
    // An entity's id will do here, since the updater stores the id without opening the object
    // behind it.
    const OdDbObjectId ucsId = addEntity();
    pDb->setPaperUcsName(ucsId);
    EXPECT_EQ(paper()->m_ucsNameId, ucsId);
    EXPECT_TRUE(model()->m_ucsNameId.isNull());
}

// Two setters whose values have no place in the layouts; both flag words must remain zero.
TEST_F(LayoutUpdaterTest, OtherNoticesChangeNothing)
{
    pDb->setLineweightDisplay(true);
    pDb->setMaxActiveViewports(3);
    EXPECT_EQ(model()->m_layoutFlags, 0);
    EXPECT_EQ(paper()->m_layoutFlags, 0);
}

TEST_F(LayoutUpdaterTest, SpaceWithoutLayoutRaisesTheOpeningErrorWithItsId)
{
    // With a null layout id the opening fails inside the handler, and the error travels out
    // through the database's setter.
    OdDbBlockTableRecordPtr(pDb->getPaperSpaceId().safeOpenObject(OdDb::kForWrite))->setLayoutId(OdDbObjectId());
    EXPECT_EQ(odErrorCodeOf([&] { pDb->setPaperLimitsCheck(true); }), eNullObjectId);
    const OdDbObjectId blockId = pDb->getModelSpaceId();
    // The block is given its own id as layout id. That object exists and opens, but it is no
    // layout, so the failure is one of class and not of a null id.
    OdDbBlockTableRecordPtr(blockId.safeOpenObject(OdDb::kForWrite))->setLayoutId(blockId);
    EXPECT_EQ(odErrorCodeOf([&] { pDb->setModelLimitsCheck(true); }), eNotThatKindOfClass);
}

}  // namespace
