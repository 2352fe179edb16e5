// The selection pass of the graphics-system vectorizer: device points to a selection
// window, the reactor's probe, cached containers selected through their spatial
// index, and everything the pass changes put back.
#include "gs/view/OdGsBaseVectorizer.h"
#include "gs/view/OdGsSelectionVisitor.h"

#include "ge/OdGeTol.h"
#include "gi/clip/OdGiSelectProc.h"
#include "gi/conveyor/OdGiPerspectivePreprocessor.h"
#include "gi/testing/RecordingSelectionReactor.h"
#include "gs/cache/OdGsContainerNode.h"
#include "gs/cache/OdGsContainerUpdateRecord.h"
#include "gs/cache/OdGsDisplayContext.h"
#include "gs/cache/OdGsEntityNode.h"
#include "gs/cache/OdGsThreadUpdateContext.h"
#include "gs/testing/GsVectorizerFixture.h"
#include "runtime/OdSiSpatialIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selection_pass_test {

// A reactor that notes, in a log it shares with the drawables, each hit it hears of;
// the probe (a description without a drawable) is answered but not noted.
class LoggingReactor : public RecordingSelectionReactor {
public:
    explicit LoggingReactor(std::vector<std::string>& log) : m_log(log) {}
    OdUInt32 selected(const OdGiPathNode& pathNode, const OdGiViewport& viewport) override
    {
        // The probe is left out of the log but still goes to the recorder below, so the recorder's
        // hits include entries with a null drawable.
        if (pathNode.transientDrawable())
            m_log.push_back("hit");
        return RecordingSelectionReactor::selected(pathNode, viewport);
    }

private:
    std::vector<std::string>& m_log;
};

// A container that keeps a spatial index of entity nodes.
class IndexedContainer : public OdGsContainerNode {
public:
    using OdGsContainerNode::OdGsContainerNode;
    // Null after the index is released, which makes the pass fall back to drawing the container's
    // own drawable.
    OdSiSpatialIndex* spatialIndex() const override { return pIndex.get(); }
    OdSiSpatialIndexPtr pIndex;
};

// A model that caches its root drawables in indexed containers.
class ContainerModel : public RecordingModel {
public:
    OdGsNode* newNode(OdGiDrawable* pDrawable) override
    {
        auto* pNode = new OdGsNodeImpl<IndexedContainer>(this, pDrawable, true);
        // Each container starts with an empty index; the tests put entity nodes into it
        // themselves, without an update of the container.
        pNode->pIndex = OdSiSpatialIndex::createObject(0, 0, 30, 30, kOdGeDefaultTol);
        addNode(pNode);
        return pNode;
    }
};

// An entity node that selects what it holds its own way.
class NestingNode : public OdGsEntityNode {
public:
    using OdGsEntityNode::OdGsEntityNode;
    bool isExcludable() const override { return true; }
    // True means the node has done its own selection and its drawable is not drawn; false leaves
    // the work to the drawable. The mode is noted either way, so the length of modes tells how
    // often the node was asked.
    bool selectContents(OdGsBaseVectorizer&, OdSiVisitor&, OdInt32 mode) override
    {
        modes.push_back(mode);
        return bSelectsItself;
    }
    bool bSelectsItself = false;
    std::vector<OdInt32> modes;
};

class SelectionPassTest : public GsVectorizerTest {
protected:
    // Registers the classes before any pass can build its conveyor from them.
    SelectionPassTest()
    {
        OdGiSelectProc::rxInit();
        OdGiPerspectivePreprocessor::rxInit();
    }
    ~SelectionPassTest() override
    {
        // The view drops its drawables, and with them their cached nodes, before the classes are
        // unregistered in reverse order.
        view->eraseAll();
        OdGiPerspectivePreprocessor::rxUninit();
        OdGiSelectProc::rxUninit();
    }
    // A line that notes its drawing in the log.
    LineDrawablePtr loggedLine(const OdGePoint3d& from, const OdGePoint3d& to)
    {
        LineDrawablePtr p = line(from, to);
        // The function keeps a pointer to the fixture, so the line must not be drawn once the
        // fixture is gone.
        p->onDraw = [this](OdGiWorldDraw*) { log.push_back("draw"); };
        return p;
    }
    void select(const std::vector<OdGsDCPoint>& points, OdInt32 mode)
    {
        view->select(points.data(), int(points.size()), &reactor, mode);
    }
    // The drawables the reactor heard of, in order (the probe left out).
    std::vector<const OdGiDrawable*> hitDrawables() const
    {
        std::vector<const OdGiDrawable*> result;
        // The pointers are plain ones and are compared by identity, so a test has to keep its
        // drawables alive until it has compared them.
        for (const auto& hit : reactor.hits)
            if (hit.pDrawable)
                result.push_back(hit.pDrawable);
        return result;
    }

    // Declared ahead of the reactor, which holds a reference to it: the log is built first and
    // destroyed last.
    std::vector<std::string> log;
    LoggingReactor reactor{log};
};

// Device (40, 40) to (60, 60): the eye window from (-1, -1) to (1, 1).
const std::vector<OdGsDCPoint> kDeviceWindow = {{40, 40}, {60, 60}};
constexpr OdInt32 kCrossing = OdGiSelectProc::kCrossing;

TEST_F(SelectionPassTest, OneDevicePointSelectsAWindowOneDeviceUnitWideAndHigh)
{
    // One device unit is a tenth of a unit of the 10-unit field; device (50, 50) is the
    // eye origin and the device's y runs down.
    struct Case {
        const char* name;
        OdGePoint3d from;
        OdGePoint3d to;
        bool hit;
    };
    // Device (50, 50) to (51, 51) is the eye window from x 0 to 0.1 and from y -0.1 to 0. A line
    // at x = 0.05 crosses it, while 0.15 and -0.05 pass on either side; for y the line at -0.05
    // crosses, and 0.05 and -0.15 do not.
    const Case cases[] = {
        {"across the pixel", OdGePoint3d(0.05, -1, 0), OdGePoint3d(0.05, 1, 0), true},
        {"right of it", OdGePoint3d(0.15, -1, 0), OdGePoint3d(0.15, 1, 0), false},
        {"left of it", OdGePoint3d(-0.05, -1, 0), OdGePoint3d(-0.05, 1, 0), false},
        {"through its height", OdGePoint3d(-1, -0.05, 0), OdGePoint3d(1, -0.05, 0), true},
        {"above it", OdGePoint3d(-1, 0.05, 0), OdGePoint3d(1, 0.05, 0), false},
        {"below it", OdGePoint3d(-1, -0.15, 0), OdGePoint3d(1, -0.15, 0), false},
    };
    std::vector<LineDrawablePtr> lines;
    for (const Case& c : cases)
        lines.push_back(line(c.from, c.to));
    for (const LineDrawablePtr& p : lines)
        view->add(p.get(), nullptr);
    // All six lines are in the view for this one pass, so a window too large would show up as an
    // extra hit.
    select({{50, 50}}, kCrossing);
    const std::vector<const OdGiDrawable*> hits = hitDrawables();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(std::count(hits.begin(), hits.end(), lines[i].get()), cases[i].hit ? 1 : 0);
        // Hit or not, a line is drawn once: these root drawables have no index to rule them out,
        // so the select proc decides from their geometry.
        EXPECT_EQ(lines[i]->draws, 1);
    }
}

TEST_F(SelectionPassTest, APerspectiveViewSelectsThroughItsClippedConveyor)
{
    view->setView(OdGePoint3d(0, 0, 10), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), 10, 10, 1);
    LineDrawablePtr centre = line(OdGePoint3d(0, -1, 0), OdGePoint3d(0, 1, 0));
    LineDrawablePtr aside = line(OdGePoint3d(4, -1, 0), OdGePoint3d(4, 1, 0));
    // Behind the camera: cut away in front of it.
    LineDrawablePtr behind = line(OdGePoint3d(0, -1, 20), OdGePoint3d(0, 1, 20));
    view->add(centre.get(), nullptr);
    view->add(aside.get(), nullptr);
    view->add(behind.get(), nullptr);
    // The window reaches 0.1 to either side of the eye origin. The line behind the camera also has
    // x = 0, so its place in x alone would not keep it out; the clipper has to remove it before
    // the projection.
    select({{49, 49}, {51, 51}}, kCrossing);
    EXPECT_EQ(hitDrawables(), (std::vector<const OdGiDrawable*>{centre.get()}));
}

TEST_F(SelectionPassTest, AReactorThatTakesPathsOrThrowsFromTheProbeGivesThePassItsModeBits)
{
    struct Case {
        const char* name;
        bool bThrow;
        OdUInt32 answer;
        OdUInt32 wantBits;
    };
    // An exception from the probe counts like the answer 0: the reactor is taken to want paths,
    // both bits of 0x140 are set and the pass goes on.
    const Case cases[] = {
        {"does not take paths", false, OdGsSelectionReactor::kNotTakingPaths, 0},
        {"takes paths", false, 0, 0x140},
        {"throws", true, 0, 0x140},
    };
    // Away from the window: the reactor hears only the probes (the pass's and the
    // select proc's).
    LineDrawablePtr far = line(OdGePoint3d(4, 4, 0), OdGePoint3d(4.5, 4, 0));
    OdUInt32 seen = 0;
    // The bits are read while the line is being drawn, since the pass takes them back when it
    // ends.
    far->onDraw = [&](OdGiWorldDraw*) { seen = vectorizer().drawContextFlags() & 0x140; };
    view->add(far.get(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reactor.bThrow = c.bThrow;
        reactor.answers = {c.answer};
        reactor.hits.clear();
        // No value masked with 0x140 can equal this one, so a pass that never drew the line would
        // fail the check.
        seen = 0xFFFFFFFF;
        select(kDeviceWindow, kCrossing);
        EXPECT_EQ(seen, c.wantBits);
        EXPECT_EQ(vectorizer().drawContextFlags() & 0x140, 0u);
        EXPECT_TRUE(hitDrawables().empty());
    }
}

TEST_F(SelectionPassTest, CollectedHitsReachTheReactorOnlyWhenThePassEnds)
{
    LineDrawablePtr first = loggedLine(OdGePoint3d(-0.5, -0.5, 0), OdGePoint3d(0.5, 0.5, 0));
    LineDrawablePtr second = loggedLine(OdGePoint3d(-0.5, 0.5, 0), OdGePoint3d(0.5, -0.5, 0));
    view->add(first.get(), nullptr);
    view->add(second.get(), nullptr);
    struct Case {
        const char* name;
        OdInt32 mode;
        OdInt32 renderMode;
        std::vector<std::string> want;
    };
    // Both lines cross the window and both passes find the same hits; just the moment of reporting
    // differs. The crossing tells of a hit before the next drawable is drawn, the collected pick
    // after the last one.
    const Case cases[] = {
        {"a crossing reports at once", kCrossing, 0, {"draw", "hit", "draw", "hit"}},
        {"a point pick in a shaded view collects", OdGiSelectProc::kPoint, 2, {"draw", "draw", "hit", "hit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setMode(c.renderMode);
        log.clear();
        select(kDeviceWindow, c.mode);
        EXPECT_EQ(log, c.want);
    }
}

TEST_F(SelectionPassTest, AReactorThatStopsEndsThePassAfterTheDrawable)
{
    LineDrawablePtr first = line(OdGePoint3d(-0.5, 0, 0), OdGePoint3d(0.5, 0, 0));
    LineDrawablePtr second = line(OdGePoint3d(0, -0.5, 0), OdGePoint3d(0, 0.5, 0));
    view->add(first.get(), nullptr);
    view->add(second.get(), nullptr);
    // The pass's probe and the select proc's, then the first hit.
    reactor.answers = {0, 0, OdGsSelectionReactor::kStopSelection};
    select(kDeviceWindow, kCrossing);
    EXPECT_EQ(first->draws, 1);
    // The second line crosses the window as well and would have been a hit, so its zero draws show
    // that the pass ended early.
    EXPECT_EQ(second->draws, 0);
    // The abort must not outlast the pass, or the next display would be cut short.
    EXPECT_FALSE(vectorizer().hasStateFlag(OdGiBaseVectorizerImpl::kStateChildAbort));
}

TEST_F(SelectionPassTest, APassLeavesTheVectorizerAsItFoundItAndTheViewSelectingOnlyMeanwhile)
{
    LineDrawablePtr drawable = line(OdGePoint3d(-0.5, 0, 0), OdGePoint3d(0.5, 0, 0));
    OdUInt32 viewFlagsSeen = 0;
    OdGeMatrix3d outputSeen;
    // The flags and the transform are noted from inside a draw, the one point where this test can
    // see the vectorizer while the pass runs.
    drawable->onDraw = [&](OdGiWorldDraw*) {
        viewFlagsSeen = view->viewFlags();
        outputSeen = vectorizer().eyeToOutputTransform();
    };
    view->add(drawable.get(), nullptr);
    vectorizer().beginView();
    const OdGeMatrix3d output = vectorizer().eyeToOutputTransform();
    // The flag is set before the state is noted, so a pass that merely cleared the flags at its
    // end, instead of restoring them, would be caught.
    vectorizer().setStateFlag(OdGiBaseVectorizerImpl::kStateCacheNode, true);
    const OdUInt32 state = vectorizer().stateFlags();
    const OdUInt32 modeFlags = vectorizer().drawContextFlags();
    vectorizer().endView();

    select(kDeviceWindow, kCrossing);
    EXPECT_TRUE(viewFlagsSeen & TGsViewImpl::kSelecting);
    // During the pass geometry stays in eye coordinates, the same as those of the selection
    // window, so the output transform is the identity.
    EXPECT_TRUE(outputSeen.isEqualTo(OdGeMatrix3d()));
    EXPECT_FALSE(view->viewFlags() & TGsViewImpl::kSelecting);
    EXPECT_EQ(hitDrawables(), (std::vector<const OdGiDrawable*>{drawable.get()}));
    EXPECT_EQ(countCalls("polylineProc"), 0);  // the device heard nothing of the pass
    // State flags, mode flags and transform are compared with what was noted before the pass,
    // after its own view has been closed.
    EXPECT_EQ(vectorizer().stateFlags(), state);
    EXPECT_EQ(vectorizer().drawContextFlags(), modeFlags);
    EXPECT_TRUE(vectorizer().eyeToOutputTransform().isEqualTo(output));

    // The output is the device's again, and no selection target hears of drawables.
    vectorizer().beginView();
    vectorizer().display(false);
    vectorizer().endView();
    EXPECT_EQ(countCalls("polylineProc"), 1);
    // Still the one hit from the selection: the later display has drawn the line without telling
    // the reactor.
    EXPECT_EQ(hitDrawables().size(), 1u);
}

TEST_F(SelectionPassTest, BadPointsAreRefusedBeforeThePassStarts)
{
    const OdUInt32 state = vectorizer().stateFlags();
    try {
        // The call goes to the vectorizer directly with plane points, not through the view, so it
        // is the vectorizer's own check that answers.
        static_cast<OdGsBaseVectorizer&>(vectorizer()).select(nullptr, 2, &reactor, kCrossing);
        FAIL() << "null points accepted";
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eInvalidInput);
    }
    const OdGePoint2d point(1, 1);
    EXPECT_THROW(static_cast<OdGsBaseVectorizer&>(vectorizer()).select(&point, -1, &reactor, kCrossing), OdError);
    // Even a probe would have left an entry here, so the empty list shows that the points are
    // checked before the reactor is asked anything.
    EXPECT_TRUE(reactor.hits.empty());
    EXPECT_EQ(vectorizer().stateFlags(), state);
}

// A root drawable cached in a container whose index holds entity nodes of lines.
class ContainerSelectionTest : public SelectionPassTest {
protected:
    // Adding the drawable together with the model makes the container node through newNode, and
    // the node is then fetched from the view. The cast gives null if the view has cached nothing
    // or some other kind of node.
    ContainerSelectionTest()
    {
        model->addViewRef(view.get(), nullptr);
        view->add(container.get(), model.get());
        pContainer = dynamic_cast<IndexedContainer*>(view->rootNode(view->rootDrawables()[0]));
    }
    ~ContainerSelectionTest() override
    {
        // The model's nodes let go of the drawables while these still live.
        view->eraseAll();
        model->releaseViewRef(view.get(), nullptr);
    }
    // An entity node of the drawable in the container's index: bounded by the box of
    // what it cached, or unbounded without a box.
    template <class Node = OdGsEntityNode>
    Node* addEntity(OdGiDrawable* pDrawable, const OdGeExtents3d* pBox)
    {
        // The node is made on the heap and handed to the model's list; the pointer returned here
        // is for looking at it and does not own it.
        auto* pNode = new OdGsNodeImpl<Node>(model.get(), pDrawable, true);
        model->addNode(pNode);
        pNode->setFlag(OdGsEntityNode::kForceRegeneration, true);
        if (pBox) {
            OdGsEntityNode::MetafilePtr pMetafile = OdGsEntityNode::Metafile::createObject();
            pMetafile->extents = *pBox;
            pNode->setSingleMetafile(pMetafile.get(), 0);
        }
        // Inserted last, when the metafile has already given the node its box, because the index
        // places an entity by its extents.
        pContainer->pIndex->insert(pNode);
        return pNode;
    }
    static OdGeExtents3d boxOf(const LineDrawable& drawable)
    {
        OdGeExtents3d box;
        for (const OdGePoint3d& p : drawable.points)
            box.addPoint(p);
        return box;
    }

    // This line runs through the window, so if the container were drawn in place of its contents
    // there would be a hit to show it.
    LineDrawablePtr container = line(OdGePoint3d(-8, -8, 0), OdGePoint3d(8, 8, 0));
    LineDrawablePtr nearLine = loggedLine(OdGePoint3d(-0.5, -0.5, 0), OdGePoint3d(0.5, 0.5, 0));
    LineDrawablePtr farLine = loggedLine(OdGePoint3d(3, 3, 0), OdGePoint3d(4, 4, 0));
    LineDrawablePtr unboundedLine = loggedLine(OdGePoint3d(0, -0.5, 0), OdGePoint3d(0, 0.5, 0));
    OdSmartPtr<ContainerModel> model = OdRxObjectImpl<ContainerModel>::createObject();
    IndexedContainer* pContainer = nullptr;
};

TEST_F(ContainerSelectionTest, OnlyWhatTheIndexFindsInTheWindowIsDrawnAsPartOfTheContainer)
{
    ASSERT_NE(pContainer, nullptr);
    const OdGeExtents3d nearBox = boxOf(*nearLine);
    const OdGeExtents3d farBox = boxOf(*farLine);
    addEntity(nearLine.get(), &nearBox);
    addEntity(farLine.get(), &farBox);
    OdUInt32 stateSeen = 0;
    // This replaces the function that loggedLine had set, so the near line writes nothing to the
    // log in this test.
    nearLine->onDraw = [&](OdGiWorldDraw*) { stateSeen = vectorizer().stateFlags(); };

    select(kDeviceWindow, kCrossing);
    // The container's own drawable stays undrawn because its index answers for it. The far line is
    // not drawn either, unlike a root drawable outside the window, which is drawn and then found
    // to miss.
    EXPECT_EQ(container->draws, 0);
    EXPECT_EQ(nearLine->draws, 1);
    EXPECT_EQ(farLine->draws, 0);
    // Both bits of 0x420 are on while a line from the container is being drawn, and they are off
    // again once the pass is over.
    EXPECT_EQ((stateSeen & 0x420), 0x420u);
    ASSERT_EQ(hitDrawables(), (std::vector<const OdGiDrawable*>{nearLine.get()}));
    // The path runs through the container's description.
    EXPECT_EQ(reactor.hits.back().pathLength, 2);
    EXPECT_FALSE(vectorizer().hasStateFlag(0x420));
}

TEST_F(ContainerSelectionTest, AFrontClipBehindTheBackClipVisitsOnlyUnboundedEntities)
{
    const OdGeExtents3d nearBox = boxOf(*nearLine);
    addEntity(nearLine.get(), &nearBox);
    addEntity(unboundedLine.get(), nullptr);
    view->setEnableFrontClip(true);
    // Front at -2 and back at 2 leave no depth between them. The near line has a box and drops
    // out; the unbounded one has none to test and is still visited, so its draw is counted here
    // rather than a hit.
    view->setFrontClip(-2);
    view->setEnableBackClip(true);
    view->setBackClip(2);
    select(kDeviceWindow, kCrossing);
    EXPECT_EQ(nearLine->draws, 0);
    EXPECT_EQ(unboundedLine->draws, 1);
}

TEST_F(ContainerSelectionTest, AContainerWithoutAnIndexIsDrawnWhole)
{
    // Without an index nothing can be chosen from the contents, so the container's line is drawn
    // and, as it passes through the origin, is hit.
    pContainer->pIndex.release();
    select(kDeviceWindow, kCrossing);
    EXPECT_EQ(container->draws, 1);
    EXPECT_EQ(hitDrawables(), (std::vector<const OdGiDrawable*>{container.get()}));
}

TEST_F(ContainerSelectionTest, TheVisitorSkipsUnselectableNodesAndAsksNestingNodesFirst)
{
    struct Case {
        const char* name;
        OdUInt32 flags;
        bool nesting;
        bool selectsItself;
        int wantDraws;
        std::size_t wantAsked;
    };
    // Flag 0x20 alone keeps a node out of the selection, and 0x40 added to it lets the node back
    // in. A nesting node is asked once in both cases, and its answer decides whether its drawable
    // is drawn as well.
    const Case cases[] = {
        {"out of selection", 0x20, false, false, 0, 0},
        {"taken back in", 0x60, false, false, 1, 0},
        {"nesting, selects itself", 0, true, true, 0, 1},
        {"nesting, leaves it to its drawable", 0, true, false, 1, 1},
    };
    // The visitor is used here outside a pass, so the test opens the view itself before the
    // visitor draws through the vectorizer.
    vectorizer().beginView();
    // The mode 16 is just passed along: the nesting node has to receive this same number.
    OdSiSelectVisitor visitor(vectorizer(), &reactor, 16);
    EXPECT_FALSE(visitor.playsMetafiles());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineDrawablePtr drawable = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
        OdGsEntityNode* pNode = nullptr;
        NestingNode* pNesting = nullptr;
        if (c.nesting) {
            pNesting = addEntity<NestingNode>(drawable.get(), nullptr);
            pNesting->bSelectsItself = c.selectsItself;
            pNode = pNesting;
        } else {
            pNode = addEntity(drawable.get(), nullptr);
        }
        pNode->setFlag(c.flags, true);
        visitor.visit(pNode, true);
        EXPECT_EQ(drawable->draws, c.wantDraws);
        if (pNesting) {
            EXPECT_EQ(pNesting->modes.size(), c.wantAsked);
            EXPECT_EQ(pNesting->modes.front(), 16);
        }
        // The line belongs to this turn of the loop, so its node leaves the index and lets go of
        // it before the line goes away.
        pContainer->pIndex->remove(pNode);
        pNode->detach();
    }
    // A node whose drawable is gone is passed over.
    NestingNode* pOrphan = addEntity<NestingNode>(nullptr, nullptr);
    visitor.visit(pOrphan, false);
    // The drawable is looked for before the node is asked, so selectContents was not called at
    // all.
    EXPECT_TRUE(pOrphan->modes.empty());
    vectorizer().endView();
}

TEST_F(ContainerSelectionTest, AnEntityNodeIsBoundedByWhatItCached)
{
    LineDrawablePtr drawable = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    // This node lives on the stack and is not put into the model's list, unlike the nodes the
    // helpers make.
    OdGsNodeImpl<OdGsEntityNode> node(model.get(), drawable.get(), false);
    OdGeExtents3d box;
    // Nothing is cached yet, so there is no box to report and the node counts as unbounded.
    EXPECT_FALSE(node.extents(box));
    OdGsEntityNode::MetafilePtr a = OdGsEntityNode::Metafile::createObject();
    OdGsEntityNode::MetafilePtr empty = OdGsEntityNode::Metafile::createObject();
    a->extents = OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
    node.setSingleMetafile(a.get(), 0);
    ASSERT_TRUE(node.extents(box));
    EXPECT_EQ(box.maxPoint(), OdGePoint3d(1, 1, 0));

    OdGsEntityNode::MetafilePtr b = OdGsEntityNode::Metafile::createObject();
    b->extents = OdGeExtents3d(OdGePoint3d(-2, 0, 0), OdGePoint3d(0, 0, 3));
    node.convertToArray();  // a single metafile for every kind leaves an empty array
    node.setMetafile(0, a.get());
    // A metafile with empty extents adds nothing to the box and does not stop the others from
    // being counted.
    node.setMetafile(1, empty.get());
    node.setMetafile(2, b.get());
    OdGeExtents3d all;
    ASSERT_TRUE(node.extents(all));
    // The box is the union of both metafiles: x from -2 and z up to 3 come from the second, x and
    // y up to 1 from the first.
    EXPECT_EQ(all.minPoint(), OdGePoint3d(-2, 0, 0));
    EXPECT_EQ(all.maxPoint(), OdGePoint3d(1, 1, 3));
    node.clearStore();
}

// An entity node whose regeneration caches the box of its line.
class LineNode : public OdGsEntityNode {
public:
    using OdGsEntityNode::OdGsEntityNode;
    using OdGsEntityNode::update;
    // Stands in for the real regeneration: it caches a box without geometry. The cast below holds
    // for line drawables alone, so this node must not be given another kind. An override by itself
    // would hide the base's other update overloads, which is why they are brought in by the using
    // line above.
    void update(OdGsBaseVectorizer&) override
    {
        ++updates;
        OdSmartPtr<OdGiDrawable> pDrawable = underlyingDrawable();
        OdGeExtents3d box;
        for (const OdGePoint3d& p : static_cast<const LineDrawable&>(*pDrawable).points)
            box.addPoint(p);
        MetafilePtr pMetafile = Metafile::createObject();
        pMetafile->extents = box;
        setSingleMetafile(pMetafile.get(), 0);
        // Marks the node as up to date; while the flag stays off, the container's update passes it
        // over and the counter stands still.
        setFlag(kInvalid, false);
    }
    int updates = 0;
};

// A container whose children are the entity nodes of its model; it notes the update
// record and the display walks it is given.
class UpdatedContainer : public OdGsContainerNode {
public:
    using OdGsContainerNode::OdGsContainerNode;
    // The children are whatever nodes the model keeps in its entity list, so adding a node to the
    // model is enough to make it a child.
    OdGsNode* firstChild() const override { return model()->firstNode(kEntityList); }
    void update(OdGsThreadUpdateContext& context) override
    {
        // The record's node is noted before the base does its work, so it shows what the update
        // was given.
        recordNodes.push_back(context.record().containerNode());
        OdGsContainerNode::update(context);
    }
    void display(OdGsDisplayContext& context) override
    {
        ++displayWalks;
        OdGsContainerNode::display(context);
    }
    std::vector<OdGsContainerNode*> recordNodes;
    int displayWalks = 0;
};

// A model that caches its root drawables in updated containers.
class UpdatingModel : public RecordingModel {
public:
    OdGsNode* newNode(OdGiDrawable* pDrawable) override
    {
        auto* pNode = new OdGsNodeImpl<UpdatedContainer>(this, pDrawable, true);
        addNode(pNode);
        return pNode;
    }
};

// A root drawable cached in a container that indexes its children as it updates them.
class UpdatedContainerTest : public SelectionPassTest {
protected:
    // The model gets its reference to the view first; adding the drawable then makes the container
    // node that the tests look at.
    UpdatedContainerTest()
    {
        model->addViewRef(view.get(), nullptr);
        view->add(container.get(), model.get());
        pContainer = dynamic_cast<UpdatedContainer*>(view->rootNode(view->rootDrawables()[0]));
    }
    ~UpdatedContainerTest() override
    {
        view->eraseAll();
        model->releaseViewRef(view.get(), nullptr);
    }
    LineNode* addChild(OdGiDrawable* pDrawable)
    {
        // The child is not put into an index here: the container's update is to do that, and the
        // tests depend on it.
        auto* pNode = new OdGsNodeImpl<LineNode>(model.get(), pDrawable, true);
        model->addNode(pNode);
        return pNode;
    }

    LineDrawablePtr container = line(OdGePoint3d(-8, -8, 0), OdGePoint3d(8, 8, 0));
    LineDrawablePtr nearLine = loggedLine(OdGePoint3d(-0.5, -0.5, 0), OdGePoint3d(0.5, 0.5, 0));
    LineDrawablePtr farLine = loggedLine(OdGePoint3d(3, 3, 0), OdGePoint3d(4, 4, 0));
    OdSmartPtr<UpdatingModel> model = OdRxObjectImpl<UpdatingModel>::createObject();
    UpdatedContainer* pContainer = nullptr;
};

TEST_F(UpdatedContainerTest, AnUpdateFillsTheIndexThatASelectionThenQueries)
{
    ASSERT_NE(pContainer, nullptr);
    LineNode* pNear = addChild(nearLine.get());
    LineNode* pFar = addChild(farLine.get());
    // Before the first update the container has no index, so a selection now would draw the
    // container whole.
    EXPECT_EQ(pContainer->spatialIndex(), nullptr);

    view->invalidate();
    view->update();
    // The update ran in a record made for the container; the display walk showed
    // every child.
    ASSERT_FALSE(pContainer->recordNodes.empty());
    // The pointer is compared with the container itself to show that the record was made for it.
    EXPECT_EQ(pContainer->recordNodes.front(), pContainer);
    EXPECT_EQ(pNear->updates, 1);
    EXPECT_EQ(pFar->updates, 1);
    EXPECT_EQ(pContainer->displayWalks, 1);
    EXPECT_EQ(nearLine->draws, 1);
    EXPECT_EQ(farLine->draws, 1);
    // The children were shown in place of the container's own drawable.
    EXPECT_EQ(container->draws, 0);
    ASSERT_NE(pContainer->spatialIndex(), nullptr);

    select(kDeviceWindow, kCrossing);
    EXPECT_EQ(container->draws, 0);
    // The near line has one draw from the update and one from the selection. The far line keeps
    // its single draw, because the freshly filled index leaves it out of the window.
    EXPECT_EQ(nearLine->draws, 2);
    EXPECT_EQ(farLine->draws, 1);
    EXPECT_EQ(hitDrawables(), (std::vector<const OdGiDrawable*>{nearLine.get()}));

    // The far line moves into the window: the next update moves it in the index.
    farLine->points = {OdGePoint3d(0.2, -0.2, 0), OdGePoint3d(0.3, 0.3, 0)};
    // Changing the points does not touch the box the node has cached, so the node has to be told
    // that it is out of date before the view updates.
    pFar->invalidate(nullptr, nullptr, 0);
    view->invalidate();
    view->update();
    // The near node was still valid, so the second update regenerated the far one alone.
    EXPECT_EQ(pNear->updates, 1);
    EXPECT_EQ(pFar->updates, 2);
    reactor.hits.clear();
    select(kDeviceWindow, kCrossing);
    // The far line was drawn by two updates and by this selection, which makes 3. The near line
    // has one more, from the first selection, which makes 4. If the index still held the far
    // line's old box, its count would have stopped at 2.
    EXPECT_EQ(farLine->draws, 3);
    EXPECT_EQ(nearLine->draws, 4);
}

}  // namespace selection_pass_test
