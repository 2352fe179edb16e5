/*
 * Sends primitives through a connector into a selector and checks which drawable descriptions
 * reach the recording reactor. A test links the connector with link(), opens a description on the
 * shared context, and draws through geometry(); the selector then reports that description and
 * sets its done flag. Since the flag lives in the description, the tests control repeated reports
 * by opening, nesting or keeping descriptions.
 */
#include "gi/clip/OdGiSelector.h"

#include "ge/OdGeBoundBlock3d.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/testing/GiNodeClassesFixture.h"
#include "gi/testing/RecordingSelectionReactor.h"
#include "gi/testing/TestDrawContext.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// Stand-ins for drawables: the selector only passes them on.
const OdGiDrawable* const kOuter = reinterpret_cast<const OdGiDrawable*>(0x1000);
const OdGiDrawable* const kInner = reinterpret_cast<const OdGiDrawable*>(0x2000);

class OdGiSelectorTest : public GiNodeClassesFixture {
protected:
    void SetUp() override
    {
        GiNodeClassesFixture::SetUp();
        OdGiSelector::rxInit();
        m_pSelector = OdGiSelector::createObject();
        m_pSelector->setDrawContext(&m_context);
        m_pSelector->setReactor(&m_reactor);
    }
    // The selector is released before its class is unregistered, and the base fixture's classes go
    // last.
    void TearDown() override
    {
        m_pSelector.release();
        OdGiSelector::rxUninit();
        GiNodeClassesFixture::TearDown();
    }
    OdGiConveyorGeometry& geometry() { return m_entry.destGeometry(); }
    // Kept out of SetUp() so that a test can change the reactor before any source is linked.
    void link() { m_pSelector->input().addSourceNode(m_entry); }

    TestDrawContext m_context;
    RecordingSelectionReactor m_reactor;
    OdGiSelectorPtr m_pSelector;
    OdGiConveyorConnector m_entry;
};

TEST_F(OdGiSelectorTest, EachDrawableIsReportedOnce)
{
    link();
    OdGiLocalDrawableDesc outer(m_context.pDrawableDescs);
    outer.pDrawable = kOuter;
    geometry().circleProc(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d::kZAxis, nullptr);
    // The same description is still current and already marked, so this second circle adds no
    // report.
    geometry().circleProc(OdGePoint3d(5, 0, 0), 1.0, OdGeVector3d::kZAxis, nullptr);
    ASSERT_EQ(m_reactor.descs.size(), 1u);
    EXPECT_EQ(m_reactor.descs[0], kOuter);
    // Compared as a whole: the selector sets the done bit and no other.
    EXPECT_EQ(outer.selectionFlags, OdUInt32(OdGiDrawableDesc::kSelectionDone));
    EXPECT_TRUE(m_reactor.hits.empty());
}

TEST_F(OdGiSelectorTest, ANestedDrawableIsReportedApartFromItsContainer)
{
    link();
    OdGiLocalDrawableDesc outer(m_context.pDrawableDescs);
    outer.pDrawable = kOuter;
    {
        OdGiLocalDrawableDesc inner(m_context.pDrawableDescs);
        inner.pDrawable = kInner;
        const OdGePoint3d line[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
        geometry().polylineProc(2, line, nullptr, nullptr, -1);
    }
    ASSERT_EQ(m_reactor.descs.size(), 1u);
    EXPECT_EQ(m_reactor.descs[0], kInner);
    // Marking the inner description leaves the outer one clear, which is what lets the container
    // report itself below.
    EXPECT_EQ(outer.selectionFlags, 0u);
    // The container's own primitive reports the container.
    geometry().xlineProc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
    // The infinite line was given by point and direction; it arrives through the two-point form
    // that the selector overrides.
    ASSERT_EQ(m_reactor.descs.size(), 2u);
    EXPECT_EQ(m_reactor.descs[1], kOuter);
}

TEST_F(OdGiSelectorTest, InfiniteLinesReportAndExtentsDoNot)
{
    link();
    OdGiLocalDrawableDesc desc(m_context.pDrawableDescs);
    desc.pDrawable = kOuter;
    const OdGePoint3d box[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)};
    geometry().extentsProc(box, false);
    OdUInt32 flags = 0;
    geometry().boundaryInfoProc(OdGeBoundBlock3d(), flags);
    // Neither call above is a primitive, so the description is still unreported when the ray
    // comes.
    EXPECT_TRUE(m_reactor.descs.empty());
    EXPECT_EQ(geometry().processingKindQuery(), 0u);
    EXPECT_FALSE(geometry().boundedBlockProc(0, OdGePoint3d(), nullptr));
    geometry().rayProc(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    EXPECT_EQ(m_reactor.descs.size(), 1u);
}

TEST_F(OdGiSelectorTest, WithoutAReactorNothingIsReportedOrMarked)
{
    m_pSelector->setReactor(nullptr);
    link();
    OdGiLocalDrawableDesc desc(m_context.pDrawableDescs);
    desc.pDrawable = kOuter;
    const OdGePoint3d points[1] = {OdGePoint3d(1, 1, 0)};
    // Null arrays are accepted here, and the missing reactor makes the call do nothing instead of
    // failing.
    EXPECT_EQ(odErrorCodeOf([&] { geometry().polypointProc(1, points, nullptr, nullptr, nullptr, nullptr); }), eOk);
    EXPECT_EQ(desc.selectionFlags, 0u);
    // The same description stays open. Had the first primitive marked it, the row of dots would
    // now go unreported.
    m_pSelector->setReactor(&m_reactor);
    geometry().rowOfDotsProc(2, OdGePoint3d(), OdGeVector3d(1, 0, 0));
    EXPECT_EQ(m_reactor.descs.size(), 1u);
}

TEST_F(OdGiSelectorTest, TheClassIsRegisteredOnce)
{
    // The refused second registration leaves the first in force, so a single rxUninit() is enough
    // below.
    EXPECT_EQ(odErrorCodeOf([] { OdGiSelector::rxInit(); }), eExtendedError);
    OdGiSelector::rxUninit();
    EXPECT_EQ(odErrorCodeOf([] { OdGiSelector::rxUninit(); }), eNotInitializedYet);
    EXPECT_EQ(odErrorCodeOf([] { OdGiSelector::createObject(); }), eNotInitializedYet);
    // Registered again because TearDown() unregisters the class once more.
    OdGiSelector::rxInit();
}

}  // namespace
