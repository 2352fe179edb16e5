// What the update of cached containers asks of the graphics-system vectorizer, and
// the view operations answered through it.
#include "gs/view/OdGsBaseVectorizer.h"

#include "gi/context/OdGsProperties.h"
#include "gs/testing/GsVectorizerFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using UpdateSupportTest = GsVectorizerTest;

// Each round gives arcs and curves opposite values, so a setter that reached the wrong one of the
// two would show. The arcs value is also read back from the redirector itself.
TEST_F(UpdateSupportTest, AnalyticLinetypeSettingsReachTheLinetypeBranch)
{
    for (bool bOn : {true, false}) {
        vectorizer().setAnalyticLinetypeArcs(bOn);
        vectorizer().setAnalyticLinetypeCurves(!bOn);
        EXPECT_EQ(vectorizer().analyticLinetypeArcs(), bOn);
        EXPECT_EQ(vectorizer().linetypeRedirector().analyticArcs(), bOn);
        EXPECT_EQ(vectorizer().analyticLinetypeCurves(), !bOn);
    }
    EXPECT_EQ(view->updateWorkerCount(), 1u);
}

// Records how it is asked to display.
class RecordingProperties : public OdGsProperties {
public:
    OdInt32 propertiesType() const override { return kind; }
    // Answers with itself for its own kind alone, so displayVisualStyleObject, which looks
    // properties up by type, ends at this same recorder. The const_cast is needed because the
    // method is const and the smart pointer is not to a const object.
    OdSmartPtr<OdGsProperties> propertiesForType(OdInt32 type) const override
    {
        return type == kind ? OdSmartPtr<OdGsProperties>(const_cast<RecordingProperties*>(this))
                            : OdSmartPtr<OdGsProperties>();
    }
    void update(const OdGiDrawable*, OdGsView*, OdUInt32 flags) override { updates.push_back(flags); }
    void display(OdRxObject* pView, OdGsBackgroundCallback*, OdUInt32 flags) override
    {
        viewers.push_back(dynamic_cast<OdGsBaseVectorizer*>(pView));
        flagsSeen.push_back(flags);
    }
    OdInt32 kind = OdGsProperties::kVisualStyle;
    std::vector<OdUInt32> updates;
    std::vector<OdGsBaseVectorizer*> viewers;
    std::vector<OdUInt32> flagsSeen;
};

// The recorder sees two displays, both through the same vectorizer: the first with the caller's
// flags 2, the second with the type kVisualStyle as its flags. The one update noted comes by way
// of the view, since neither vectorizer method calls update itself.
TEST_F(UpdateSupportTest, ViewPropertiesDisplayThroughTheVectorizer)
{
    EXPECT_FALSE(vectorizer().displayViewProperties(nullptr, 2));
    OdSmartPtr<RecordingProperties> pProps = OdRxObjectImpl<RecordingProperties>::createObject();
    view->setViewProperties(pProps.get());
    EXPECT_TRUE(vectorizer().displayViewProperties(nullptr, 2));
    vectorizer().displayVisualStyleObject(nullptr);
    EXPECT_EQ(pProps->updates, (std::vector<OdUInt32>{OdGsProperties::kVisualStyle}));
    EXPECT_EQ(pProps->viewers, (std::vector<OdGsBaseVectorizer*>{&vectorizer(), &vectorizer()}));
    EXPECT_EQ(pProps->flagsSeen, (std::vector<OdUInt32>{2, OdGsProperties::kVisualStyle}));
    view->setViewProperties(nullptr);
}

// Walks one step down and one step back up. Down, the child's own first traits and marker 12 take
// over; up, the root's line weight returns and, as a root gives no drawable description, the head
// is null and the marker 0.
TEST_F(UpdateSupportTest, ResumingAtALevelTakesItsTraitsDrawableAndMarker)
{
    OdGsContainerUpdateRecord record;
    OdGsUpdateStatePtr pRoot = new OdGsUpdateState(&record, nullptr);
    OdGsUpdateStatePtr pChild = new OdGsUpdateState(&record, pRoot.get());
    OdGsUpdateState& root = *pRoot;
    OdGsUpdateState& child = *pChild;
    OdGiSubEntityTraitsData rootTraits;
    OdGiSubEntityTraitsData childTraits;
    childTraits.lineWeight = 50;
    childTraits.transparency = 0x02000080;
    root.setTraits(&rootTraits, nullptr);
    child.setTraits(&childTraits, nullptr, true);
    child.drawableDesc().markerOnFirstNested = 12;
    vectorizer().beginView();
    // A leftover flag that resumeFrom has to wipe, as it sets the whole word to 0.
    vectorizer().setDependencyFlags(0x40);

    vectorizer().resumeFrom(child, &root);
    EXPECT_FALSE(vectorizer().dependencyFlags() & 0x40);
    EXPECT_EQ(vectorizer().subEntityTraits().lineWeight(), 50);
    EXPECT_EQ(vectorizer().subEntityTraits().transparency(), 0x02000080u);
    EXPECT_EQ(vectorizer().drawableDescHead(), &child.drawableDesc());
    EXPECT_EQ(vectorizer().selectionMarker(), 12);

    // Back at the root level: the child had traits of its own, the root's come back.
    vectorizer().resumeFrom(root, &child);
    EXPECT_EQ(vectorizer().subEntityTraits().lineWeight(), rootTraits.lineWeight);
    EXPECT_EQ(vectorizer().drawableDescHead(), nullptr);
    EXPECT_EQ(vectorizer().selectionMarker(), 0);
    vectorizer().endView();
}

// The marks are set before giveTraitsTo runs; the last two fields say which traits the child must
// then own and not share.
struct LevelTraitsCase {
    const char* name;
    OdUInt8 firstMark;
    OdUInt8 secondMark;
    bool wantOwnFirst;
    bool wantOwnSecond;
};
const LevelTraitsCase kLevelTraits[] = {
    {"nothing changed: both shared with the parent", 0, 0, false, false},
    {"first changed: the traits in force copied", 1, 0, true, false},
    {"second changed: the traits record copied", 0, 1, false, true},
    {"both changed", 1, 1, true, true},
};

// The traits in force carry line weight 70 and the parent's second record 13, so a value taken
// from the wrong side is seen.
TEST_F(UpdateSupportTest, AChildLevelTakesTheVectorizersTraitsAsItsMarksSay)
{
    OdGsContainerUpdateRecord record;
    OdGiSubEntityTraitsData parentFirst;
    OdGiSubEntityTraitsData parentSecond;
    parentSecond.lineWeight = 13;
    OdGsUpdateStatePtr pRoot = new OdGsUpdateState(&record, nullptr);
    pRoot->setTraits(&parentFirst, nullptr);
    vectorizer().beginView();
    vectorizer().setLineWeight(70);
    const OdGeVector3d plane(0, 0, 1);
    vectorizer().setFillPlane(&plane);
    for (const LevelTraitsCase& c : kLevelTraits) {
        SCOPED_TRACE(c.name);
        // New states for every row, so that ownership flags of one row can't pass into the next.
        // The child has a parent and so takes the branch of giveTraitsTo that reads the marks.
        OdGsUpdateStatePtr pParent = new OdGsUpdateState(&record, pRoot.get());
        pParent->setTraits(nullptr, &parentSecond);
        OdGsUpdateStatePtr pChild = new OdGsUpdateState(&record, pParent.get());
        // Set by hand for each row, since giveTraitsTo leaves both at 0.
        vectorizer().traitsChangeMark(0) = c.firstMark;
        vectorizer().traitsChangeMark(1) = c.secondMark;

        vectorizer().giveTraitsTo(*pChild);
        EXPECT_EQ((pChild->flags() & OdGsUpdateState::kOwnsFirstTraits) != 0, c.wantOwnFirst);
        EXPECT_EQ((pChild->flags() & OdGsUpdateState::kOwnsSecondTraits) != 0, c.wantOwnSecond);
        // Sharing is checked by pointer: a copy with equal values would not do.
        if (c.wantOwnFirst)
            EXPECT_EQ(pChild->firstTraits()->lineWeight, 70);
        else
            EXPECT_EQ(pChild->firstTraits(), pParent->firstTraits());
        if (c.wantOwnSecond)
            EXPECT_EQ(pChild->secondTraits()->lineWeight, vectorizer().traitsData().lineWeight);
        else
            EXPECT_EQ(pChild->secondTraits(), pParent->secondTraits());
        EXPECT_TRUE(pChild->flags() & OdGsUpdateState::kHasPoint);
        EXPECT_EQ(pChild->point(), OdGePoint3d(0, 0, 1));
        EXPECT_EQ(vectorizer().traitsChangeMark(0), 0);
        EXPECT_EQ(vectorizer().traitsChangeMark(1), 0);
    }

    // A root level takes the traits in force and the model transform; without a fill
    // plane it has no point.
    vectorizer().setFillPlane(nullptr);
    OdGeMatrix3d shift;
    shift.setToTranslation(OdGeVector3d(5, 0, 0));
    vectorizer().pushModelTransform(shift);
    // It has to be an OdGsRootState: a plain OdGsUpdateState without a parent gets the traits but
    // no world transform.
    OdGsRootStatePtr pNewRoot = new OdGsRootState(&record);
    vectorizer().traitsChangeMark(0) = 1;
    vectorizer().giveTraitsTo(*pNewRoot);
    EXPECT_TRUE(pNewRoot->flags() & OdGsUpdateState::kOwnsFirstTraits);
    EXPECT_EQ(pNewRoot->firstTraits()->lineWeight, 70);
    EXPECT_FALSE(pNewRoot->flags() & OdGsUpdateState::kHasPoint);
    EXPECT_EQ(pNewRoot->worldTransform(), shift);
    EXPECT_EQ(vectorizer().traitsChangeMark(0), 0);
    vectorizer().popModelTransform();
    vectorizer().endView();
}

// A conveyor node whose input keeps what reaches it.
class SplicedNode : public OdGiConveyorNode {
public:
    SplicedNode() { m_joint.setDestGeometry(sink); }
    OdGiConveyorInput& input() override { return m_joint; }
    OdGiConveyorOutput& output() override { return m_joint; }
    RecordingConveyorGeometry sink;

private:
    OdGiConveyorConnector m_joint;
};

// One line is displayed twice. The first run ends in the node's sink and the second, after the
// splice is undone, in the fixture's own recorder, so each must count exactly one call; a splice
// left in place would give 2 and 0.
TEST_F(UpdateSupportTest, SplicedNodeTakesTheOutputUntilTheSpliceIsUndone)
{
    LineDrawablePtr drawable = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    view->add(drawable.get(), nullptr);
    OdStaticRxObject<SplicedNode> node;
    vectorizer().beginView();
    vectorizer().spliceOutputs(node);
    vectorizer().display(false);
    vectorizer().unspliceOutputs();
    vectorizer().display(false);
    vectorizer().endView();
    EXPECT_EQ(node.sink.calls.size(), 1u);
    EXPECT_EQ(countCalls("polylineProc"), 1);
}

// The selection pass's target, fed by the vectorizer's output.
class FedTarget : public OdGsUpdateTarget {
public:
    FedTarget() { m_joint.setDestGeometry(sink); }
    OdGiConveyorInput& input() override { return m_joint; }
    OdGiConveyorOutput& output() override { return m_joint; }
    void onVectorizerNotice(Notice) override {}
    RecordingConveyorGeometry sink;

private:
    OdGiConveyorConnector m_joint;
};

// Both drawables are displayed into the target, but the first sets selection flags 1 while
// drawing, so one call arrives and not two. The last check shows that the state bit for detached
// output isn't left set for what is drawn later.
TEST_F(UpdateSupportTest, GeometryOfSelectionFlagsOneSkipsTheSelectionPassForItsDrawable)
{
    LineDrawablePtr skipped = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    skipped->onDraw = [](OdGiWorldDraw* pWd) { pWd->subEntityTraits().setSelectionFlags(1); };
    LineDrawablePtr seen = line(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
    view->add(skipped.get(), nullptr);
    view->add(seen.get(), nullptr);
    OdStaticRxObject<FedTarget> target;
    vectorizer().beginView();
    vectorizer().spliceOutputs(target);
    vectorizer().setUpdateTarget(&target);
    vectorizer().display(false);
    // The vectorizer is given a bare pointer to the target, so it is taken back before the target
    // goes out of scope.
    vectorizer().setUpdateTarget(nullptr);
    vectorizer().unspliceOutputs();
    vectorizer().endView();
    EXPECT_EQ(target.sink.calls.size(), 1u);
    EXPECT_FALSE(vectorizer().hasStateFlag(OdGiBaseVectorizerImpl::kStateOutputDetached));
}

// A node that notes what the vectorizer was like while it ran its own step.
class JobNode : public RecordingNode {
public:
    using RecordingNode::RecordingNode;
    // Notes the values during the step, because vectorizeNode has put model and flags back by the
    // time it returns.
    void vectorizeAlone(OdGsBaseVectorizer& vectorizer, OdUInt32 word) override
    {
        modelSeen = vectorizer.currentModel();
        statesSeen = vectorizer.stateFlags();
        wordSeen = word;
    }
    OdGsModel* modelSeen = nullptr;
    OdUInt32 statesSeen = 0;
    // Starts at 7 so that the expected 0 proves the step ran and was passed its word.
    OdUInt32 wordSeen = 7;
};

// While the node runs, its model is current and state bits 0x4 and 0x400 are both set; afterwards
// the current model is null again and the two bits are as before.
TEST_F(UpdateSupportTest, NodeVectorizedAloneRunsInItsModelAndLeavesNothingBehind)
{
    OdSmartPtr<RecordingModel> model = OdRxObjectImpl<RecordingModel>::createObject();
    auto* pNode = new OdGsNodeImpl<JobNode>(model.get(), nullptr, false);
    model->addNode(pNode);
    JobNode& node = *pNode;
    const OdUInt32 statesBefore = vectorizer().stateFlags();
    vectorizer().vectorizeNode(node);
    EXPECT_EQ(node.modelSeen, model.get());
    EXPECT_EQ(node.statesSeen & 0x404u, 0x404u);
    EXPECT_EQ(node.wordSeen, 0u);
    EXPECT_EQ(vectorizer().currentModel(), nullptr);
    EXPECT_EQ(vectorizer().stateFlags() & 0x404u, statesBefore & 0x404u);
    OdGeExtents3d scene;
    view->sceneExtentsCopy(scene);
    // The node draws nothing, so there is no box to hand to the view and its scene extents stay
    // invalid.
    EXPECT_FALSE(scene.isValidExtents());
}

}  // namespace

namespace {

// A view whose own vectorizer fails before drawing, and counts how its passes end.
class FailingView : public OdGsBaseViewVectorizer {
public:
    void beforeDisplay() override { throw OdError(eInvalidInput); }
    // Counts and then still ends the view, so that the base's own work isn't lost.
    void endView() override
    {
        ++viewsEnded;
        OdGsBaseViewVectorizer::endView();
    }
    void releaseVectorizer(OdGsViewVectorizer* pVectorizer) override
    {
        ++released;
        OdGsBaseViewVectorizer::releaseVectorizer(pVectorizer);
    }
    // Selection of both faces: notes whether the view says it is selecting.
    void select(const OdGePoint2d*, int, OdGsSelectionReactor*, OdInt32) override
    {
        // The flag has to be read here, because it is cleared again once the selection is over.
        selectingSeen = (viewFlags() & kSelectingFlag) != 0;
    }
    static constexpr OdUInt32 kSelectingFlag = 0x2000;
    int viewsEnded = 0;
    int released = 0;
    bool selectingSeen = false;
};

// The error thrown before drawing must reach the caller of update, with endView and
// releaseVectorizer each called once on the way and the view still marked invalid. The selection
// at the end runs on the same view, after the failure.
TEST_F(UpdateSupportTest, FailingUpdateStillEndsTheViewAndGivesTheVectorizerBack)
{
    OdSmartPtr<OdGsViewImpl> pView = OdRxObjectImpl<FailingView, OdGsViewImpl>::createObject();
    auto& failing = static_cast<FailingView&>(*pView);
    pView->init(device.get());
    pView->setUserGiContext(&context);
    pView->invalidate();
    EXPECT_THROW(pView->update(), OdError);
    EXPECT_EQ(failing.viewsEnded, 1);
    EXPECT_EQ(failing.released, 1);
    EXPECT_TRUE(pView->viewFlags() & TGsViewImpl::kInvalid);

    const OdGsDCPoint corner{10, 10};
    pView->select(&corner, 1, nullptr, 0);
    EXPECT_TRUE(failing.selectingSeen);
    EXPECT_FALSE(pView->viewFlags() & FailingView::kSelectingFlag);
    pView->setUserGiContext(nullptr);
}

}  // namespace
