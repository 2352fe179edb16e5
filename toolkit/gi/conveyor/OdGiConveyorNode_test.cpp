/*
 * Exercises the links between outputs and nodes, the defaults of the geometry and context
 * interfaces, and the registration and creation of node classes. The link tests mostly join entry
 * points to a small switchable node with a recorder behind it, and compare the address each source
 * holds after a step. The class tests run in a fixture, and those that change a class's
 * registration or constructor put it back, because later creations go through the same descriptor.
 * Sources are unlinked by hand, as a node does not do so when it is destroyed.
 */
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/conveyor/OdGiTranslationXformImpl.h"
#include "gi/conveyor/OdGiXformImpl.h"
#include "gi/conveyor/OdGiXform.h"
#include "gi/testing/GiNodeClassesFixture.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "gi/testing/TestDrawContext.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>

namespace {

// A node that is its own (empty) geometry while active and steps out of the chain
// while not.
class SwitchNode : public OdGiConveyorNodeImpl<SwitchNode>, public OdGiEmptyGeometry {
public:
    void setActive(bool bActive)
    {
        m_bActive = bActive;
        // The sources hold a plain address, so they must be told of the new target; the state is
        // stored first because sourcesTarget reads it.
        retargetSources(sourcesTarget());
    }
    // The conversion yields the address of the geometry base, which may differ from the node's
    // own, so tests compare links with this one.
    OdGiConveyorGeometry& geometry() { return *this; }

protected:
    OdGiConveyorGeometry& sourcesTarget() override
    {
        // The inherited version would answer the node itself in either state. Answering the
        // destination while inactive makes the sources bypass the node.
        return m_bActive ? static_cast<OdGiConveyorGeometry&>(*this) : *m_pDestGeometry;
    }

private:
    // A new node is active, so it takes what its sources send and, being an empty geometry, drops
    // it.
    bool m_bActive = true;
};
using StaticSwitchNode = OdStaticRxObject<SwitchNode>;

const OdGePoint3d kTwoPoints[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};

TEST(OdGiConveyorGeometry, EmptyGeometriesAreReadyBeforeAnyConstructor)
{
    ASSERT_NE(g_pEmptyGeometry, nullptr);
    ASSERT_NE(g_pSpatialFilterEmptyGeometry, nullptr);
    // The two must be distinct objects, since the spatial filter tells an unconnected output by
    // the address of its own one.
    EXPECT_NE(static_cast<void*>(g_pEmptyGeometry), static_cast<void*>(g_pSpatialFilterEmptyGeometry));
    OdGiEmptyGeometry& empty = odgiEmptyGeometry();
    empty.polylineProc(2, kTwoPoints, nullptr, nullptr, -1);
    EXPECT_EQ(empty.processingKindQuery(), 0u);
    EXPECT_FALSE(empty.boundedBlockProc(3, OdGePoint3d(), nullptr));
    // A nonzero start value shows that the default neither clears the word nor adds another bit.
    OdUInt32 flags = 0x21;
    empty.boundaryInfoProc(OdGeBoundBlock3d(), flags);
    EXPECT_EQ(flags, 0x21u);
}

// Records only what the interface leaves open, so the defaults show where they lead.
class DefaultsProbe : public OdGiEmptyGeometry {
public:
    using OdGiEmptyGeometry::xlineProc;
    void textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* msg,
                  OdInt32 length, bool raw, const OdGiTextStyleData* pStyle, const OdGeVector3d* pExtrusion) override
    {
        recorder.textProc(position, u, v, msg, length, raw, pStyle, pExtrusion);
    }
    void shellProc(OdInt32 n, const OdGePoint3d* pts, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                   const OdGiVertexData* pVertexData) override
    {
        recorder.shellProc(n, pts, faceListSize, faceList, pEdgeData, pFaceData, pVertexData);
    }
    // Overriding one overload hides the others of that name; the using declaration above keeps the
    // form with a direction callable on the probe.
    void xlineProc(const OdGePoint3d& a, const OdGePoint3d& b) override { recorder.xlineProc(a, b); }
    // A member and not a base class: the recorder has its own textProcEx, so deriving from it
    // would keep the default from running.
    RecordingConveyorGeometry recorder;
};

TEST(OdGiConveyorGeometry, DefaultsLeadToThePlainOperations)
{
    DefaultsProbe probe;
    const OdGeExtents3d boxes[2];
    const OdGeVector3d extrusion(0, 0, 2);
    // The length 2 cuts three characters to "ab" in the record, which shows that the count is
    // passed on. The boxes are given but have no place in textProc.
    probe.textProcEx(OdGePoint3d(1, 2, 3), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, u"abc", 2, true, nullptr,
                     &extrusion, boxes);
    const OdGePoint3d square[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0),
                                   OdGePoint3d(0, 1, 0)};
    // One loop: the count 4 and then four vertex indexes, which makes the list size 5.
    const OdInt32 faceList[5] = {4, 0, 1, 2, 3};
    const OdUInt8 pointTypes[4] = {1, 2, 2, 2};
    const OdGiFaceData faceData;
    probe.bezierPolyDrawProc(4, square, 5, faceList, pointTypes, &faceData);
    probe.xlineProc(OdGePoint3d(1, 1, 1), OdGeVector3d());
    probe.unusedProc(1, 2, 3, 4, 5);

    const auto& calls = probe.recorder.calls;
    // Four calls leave three records, because unusedProc is final and has an empty body.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "textProc");
    EXPECT_EQ(calls[0].text, u"ab");
    EXPECT_TRUE(calls[0].flag);
    EXPECT_EQ(calls[0].extrusion, extrusion);
    EXPECT_EQ(calls[1].name, "shellProc");
    EXPECT_EQ(calls[1].points.size(), 4u);
    EXPECT_EQ(calls[1].faceList, std::vector<OdInt32>(faceList, faceList + 5));
    EXPECT_TRUE(calls[1].hasFaceData);
    EXPECT_FALSE(calls[1].hasEdgeData);
    EXPECT_FALSE(calls[1].hasVertexData);
    // A zero direction gives two equal points; the base does not check.
    EXPECT_EQ(calls[2].name, "xlineProc");
    EXPECT_EQ(calls[2].points[0], calls[2].points[1]);
}

TEST(OdGiConveyorContext, DefaultsOfTheInterface)
{
    TestDrawContext context;
    // Names the interface's own bodies explicitly, which bypasses the overrides in
    // TestDrawContext.
    struct PlainContext : TestDrawContext {
        bool effectivelyVisible() const override { return OdGiConveyorContext::effectivelyVisible(); }
        OdUInt32 drawContextFlags() const override { return OdGiConveyorContext::drawContextFlags(); }
    } plain;
    plain.flags = 0x40;
    // The flags field was set to 0x40 just before, so an answer of 0 shows that the default does
    // not read it.
    EXPECT_EQ(plain.drawContextFlags(), 0u);
    EXPECT_TRUE(plain.effectivelyVisible());
    struct Case { OdUInt16 flags; bool visible; };
    // Bit 1 or bit 2 hides, alone or together (0x3), while 0x4 alone does not.
    for (const Case& c : {Case{0x1, false}, Case{0x2, false}, Case{0x4, true}, Case{0x3, false}}) {
        // Writes into the very traits the context hands out, so the next call sees the value. The
        // whole word is replaced, so no case carries bits over from the one before.
        const_cast<OdGiSubEntityTraitsData&>(plain.effectiveTraits()).flags = c.flags;
        EXPECT_EQ(plain.effectivelyVisible(), c.visible) << c.flags;
    }
    plain.onTextProcessing(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
    EXPECT_EQ(plain.traitsModified, 0);
}

TEST(OdGiLocalDrawableDesc, NestsAndUnnests)
{
    OdGiLocalDrawableDesc* pHead = nullptr;
    {
        // A descriptor puts itself at the head when built and gives the head back to its
        // predecessor when destroyed. They must therefore end in reverse order, which the nested
        // blocks ensure.
        OdGiLocalDrawableDesc outer(pHead);
        EXPECT_EQ(pHead, &outer);
        {
            OdGiLocalDrawableDesc inner(pHead);
            EXPECT_EQ(pHead, &inner);
            EXPECT_EQ(inner.pParent, &outer);
            EXPECT_EQ(inner.selectionFlags, 0u);
        }
        EXPECT_EQ(pHead, &outer);
    }
    EXPECT_EQ(pHead, nullptr);
}

TEST(OdGiConveyorNode, UnlinkedNodeSendsToTheEmptyGeometry)
{
    StaticSwitchNode node;
    OdGiConveyorEntryPoint entry;
    EXPECT_EQ(&entry.destGeometry(), g_pEmptyGeometry);
    EXPECT_EQ(&node.destGeometry(), g_pEmptyGeometry);
    node.input().addSourceNode(entry);
    // Although nothing follows the node, the source is linked to it and not to the empty geometry,
    // because the node is active.
    EXPECT_EQ(&entry.destGeometry(), &node.geometry());
    entry.geometry().polylineProc(2, kTwoPoints, nullptr, nullptr, -1);
    EXPECT_EQ(entry.geometry().processingKindQuery(), 0u);
    EXPECT_FALSE(entry.geometry().boundedBlockProc(1, OdGePoint3d(), nullptr));
    node.input().removeSourceNode(entry);
}

TEST(OdGiConveyorNode, ChainDeliversWhicheverOrderItIsLinkedIn)
{
    for (bool bDestinationFirst : {false, true}) {
        SCOPED_TRACE(bDestinationFirst);
        OdGiConveyorEntryPoint a;
        StaticSwitchNode b;
        RecordingConveyorGeometry c;
        // Inactive, so the target is whatever destination the node holds at that moment; this is
        // what makes the order of linking matter.
        b.setActive(false);
        if (bDestinationFirst) {
            // There is no source to relink yet, so this just stores c; addSourceNode then gives it
            // to the entry point.
            b.output().setDestGeometry(c);
            b.input().addSourceNode(a);
        } else {
            b.input().addSourceNode(a);
            // The node answers its destination, which is still the empty geometry; setting c on
            // the next line relinks the source.
            EXPECT_EQ(&a.destGeometry(), g_pEmptyGeometry);
            b.output().setDestGeometry(c);
        }
        a.geometry().polylineProc(2, kTwoPoints, nullptr, nullptr, 7);
        ASSERT_EQ(c.calls.size(), 1u);
        // The marker 7 sent in at the entry point is the second integer of the record.
        EXPECT_EQ(c.last().ints[1], 7);
        b.input().removeSourceNode(a);
    }
}

TEST(OdGiConveyorNode, ActiveStateRelinksEverySource)
{
    StaticSwitchNode node;
    RecordingConveyorGeometry dest1, dest2;
    OdGiConveyorEntryPoint e1, e2;
    node.input().addSourceNode(e1);
    node.input().addSourceNode(e2);
    node.output().setDestGeometry(dest1);
    EXPECT_EQ(&e1.destGeometry(), &node.geometry());
    node.setActive(false);
    EXPECT_EQ(&e1.destGeometry(), &dest1);
    EXPECT_EQ(&e2.destGeometry(), &dest1);
    // An inactive node relinks at once when its destination changes.
    node.output().setDestGeometry(dest2);
    EXPECT_EQ(&e1.destGeometry(), &dest2);
    EXPECT_EQ(&e2.destGeometry(), &dest2);
    node.setActive(true);
    EXPECT_EQ(&e1.destGeometry(), &node.geometry());
    EXPECT_EQ(&e2.destGeometry(), &node.geometry());
    // assignDestGeometry stores without relinking.
    node.setActive(false);
    node.assignDestGeometry(&dest1);
    EXPECT_EQ(&node.destGeometry(), &dest1);
    // The node now holds dest1 while its sources still send to dest2, and this lasts until
    // setActive or setDestGeometry relinks them.
    EXPECT_EQ(&e1.destGeometry(), &dest2);
    node.input().removeSourceNode(e1);
    node.input().removeSourceNode(e2);
}

TEST(OdGiConveyorNode, RemovingSourcesFromNodesAndConnectors)
{
    RecordingConveyorGeometry dest;
    StaticSwitchNode node;
    OdGiConveyorConnector connector;
    OdGiConveyorEntryPoint fromNode, fromConnector, twice, stranger;
    node.output().setDestGeometry(dest);
    connector.setDestGeometry(dest);
    node.input().addSourceNode(fromNode);
    connector.addSourceNode(fromConnector);
    EXPECT_EQ(&fromConnector.destGeometry(), &dest);

    node.input().removeSourceNode(fromNode);
    EXPECT_EQ(&fromNode.destGeometry(), g_pEmptyGeometry);
    connector.removeSourceNode(fromConnector);
    // A connector leaves the removed output's destination alone, whereas a node resets it to the
    // empty geometry.
    EXPECT_EQ(&fromConnector.destGeometry(), &dest);

    // Sources are not checked for duplicates, so an output added twice takes two entries and needs
    // two removals. The size goes from 2 to 1, stays 1 when an output that was never added is
    // removed, and ends at 0.
    node.input().addSourceNode(twice);
    node.input().addSourceNode(twice);
    EXPECT_EQ(node.sources().size(), 2u);
    node.input().removeSourceNode(twice);
    EXPECT_EQ(node.sources().size(), 1u);
    node.input().removeSourceNode(stranger);
    EXPECT_EQ(node.sources().size(), 1u);
    node.input().removeSourceNode(twice);

    RecordingConveyorGeometry other;
    connector.addSourceNode(stranger);
    connector.setDestGeometry(other);
    EXPECT_EQ(&stranger.destGeometry(), &other);
    connector.removeSourceNode(stranger);
}

TEST(OdGiConveyorNode, DrawContextCanBeCleared)
{
    StaticSwitchNode node;
    TestDrawContext context;
    EXPECT_EQ(node.drawContext(), nullptr);
    node.setDrawContext(&context);
    EXPECT_EQ(node.drawContext(), &context);
    // The node keeps the address without owning the context, so clearing it lets the context end
    // before the node.
    node.setDrawContext(nullptr);
    EXPECT_EQ(node.drawContext(), nullptr);
}

using OdGiNodeClasses = GiNodeClassesFixture;

OdRxObjectPtr odgiTestMakeTranslation()
{
    // Builds a node of a different class from the one whose constructor this function replaces in
    // the test of refused objects.
    return odgiNodePseudoConstructor<OdGiTranslationXformImpl, OdGiTranslationXform>();
}

TEST_F(OdGiNodeClasses, CreationThroughTheRegisteredClasses)
{
    OdGiXformPtr pXform = OdGiXform::createObject();
    ASSERT_FALSE(pXform.isNull());
    // The returned pointer holds the sole reference, so the node is freed together with it.
    EXPECT_EQ(pXform->refCount(), 1);
    // The object reports the interface's class, although the type that is built is an
    // implementation of it.
    EXPECT_EQ(pXform->rxClass(), OdGiXform::desc());
    EXPECT_TRUE(OdGiXform::desc()->isDerivedFrom(OdGiConveyorNode::desc()));
    EXPECT_FALSE(OdGiConveyorNode::cast(pXform.get()).isNull());
    OdGiTranslationXformPtr pTranslation = OdGiTranslationXform::createObject();
    EXPECT_TRUE(OdGiTranslationXform::desc()->isDerivedFrom(OdGiXformOptimizer::desc()));
    EXPECT_FALSE(OdGiXformOptimizer::cast(pTranslation.get()).isNull());
    // The translation node shares the optimizer base but is no OdGiXform; the test of refused
    // objects rests on this.
    EXPECT_TRUE(OdGiXform::cast(pTranslation.get()).isNull());
}

// Runs the call with "OdGiXform" unregistered, registering it again afterwards.
void whileXformUnregistered(const std::function<void()>& call)
{
    OdGiXform::rxUninit();
    try {
        call();
    } catch (...) {
        // Registers the class again before passing the error on, so that the caller still sees the
        // error and later cases still find the class.
        OdGiXform::rxInit();
        throw;
    }
    OdGiXform::rxInit();
}

TEST_F(OdGiNodeClasses, BadRegistrationAndCreation)
{
    struct Case { const char* name; std::function<void()> call; OdResult code; };
    // The first four cases run with the classes registered. The last two go through the helper,
    // whose own rxUninit is the first of the two in "unregistered twice".
    const Case cases[] = {
        {"registered twice", [] { OdGiXform::rxInit(); }, eExtendedError},
        {"node class twice", [] { OdGiConveyorNode::rxInit(); }, eExtendedError},
        {"abstract node", [] { OdGiConveyorNode::desc()->create(); }, eNotApplicable},
        {"abstract optimizer", [] { OdGiXformOptimizer::desc()->create(); }, eNotApplicable},
        {"unregistered twice", [] { whileXformUnregistered([] { OdGiXform::rxUninit(); }); }, eNotInitializedYet},
        {"created while unregistered", [] { whileXformUnregistered([] { OdGiXform::createObject(); }); },
         eNotInitializedYet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(odErrorCodeOf(c.call), c.code);
    }
    // Confirms that the helper put the class back after the last two cases.
    ASSERT_NE(OdGiXform::desc(), nullptr);
}

TEST_F(OdGiNodeClasses, ObjectOfAnotherClassIsRefusedAndReleased)
{
    // The constructor is replaced in the class's descriptor, so it affects each creation until the
    // original is set again below.
    OdGiXform::desc()->setConstructor(&odgiTestMakeTranslation);
    // The object is made first and its class checked afterwards, hence the need to release it on
    // refusal.
    EXPECT_THROW(OdGiXform::createObject(), OdError_NotThatKindOfClass);
    // The refused node was released: the leak checker of the sanitizer build sees none.
    OdGiXform::desc()->setConstructor(&odgiNodePseudoConstructor<OdGiXformImpl, OdGiXform>);
    // Creation succeeds once more, so the refusal came from the constructor and left the class
    // usable.
    EXPECT_FALSE(OdGiXform::createObject().isNull());
}

TEST_F(OdGiNodeClasses, AllocationFailureLeavesLinksAsTheyWere)
{
    RecordingConveyorGeometry dest;
    OdGiConveyorEntryPoint entry;
    OdGiConveyorEntryPoint linkedBefore;
    // There is no upper limit: each round lets a later allocation fail, and the loop ends with the
    // first round in which none did.
    for (long failing = 0;; ++failing) {
        SCOPED_TRACE(failing);
        // Each round starts from a known link, set before the injector exists so that this step
        // cannot be the one that fails.
        entry.setDestGeometry(dest);
        AllocFailureInjector injector(failing);
        try {
            OdGiXformPtr pXform = OdGiXform::createObject();
            pXform->setTransform(OdGeMatrix3d::rotation(0.5, OdGeVector3d::kZAxis));
            // Takes up the source array's initial room for one entry, so adding the next source
            // has to grow the array. addSourceNode appends before it sets the destination, so a
            // failure there leaves the link of that source untouched.
            pXform->input().addSourceNode(linkedBefore);
            pXform->input().addSourceNode(entry);
            pXform->input().removeSourceNode(entry);
            pXform->input().removeSourceNode(linkedBefore);
        } catch (const std::bad_alloc&) {
        } catch (const OdError& e) {
            // Lack of memory may surface as bad_alloc or as the library's own error, which must
            // then carry this code.
            EXPECT_EQ(e.code(), eOutOfMemory);
        }
        // Has to come before the address check, because a round without failure ends with the
        // entry point removed and thus set to the empty geometry.
        if (!injector.failed())
            break;
        // Nothing allocates once the entry is linked: a failure left it unlinked.
        EXPECT_EQ(&entry.destGeometry(), &dest);
    }
}

}  // namespace
