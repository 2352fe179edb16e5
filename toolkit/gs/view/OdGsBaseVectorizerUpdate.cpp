// What the update of cached containers asks of the graphics-system vectorizer:
// taking up drawing at another nesting level, joining a node to the conveyor's ends,
// vectorizing one node as a worker's job, and the view's property objects and
// linetype settings reached through the vectorizer.
#include "gs/view/OdGsBaseVectorizer.h"

#include "gi/context/OdGsProperties.h"
#include "gs/cache/OdGsModel.h"
#include "gs/cache/OdGsNode.h"
#include "gs/view/GsOutputScopes.h"
#include "gs/view/OdGsViewImpl.h"

namespace {

constexpr OdInt32 kVisualStyleProperties = OdGsProperties::kVisualStyle;

}  // namespace

bool OdGsBaseVectorizer::displayViewProperties(OdGsBackgroundCallback* pCallback, OdUInt32 flags)
{
    OdGsProperties* pProperties = boundViewRef().viewProperties();
    if (!pProperties)
        return false;
    pProperties->display(static_cast<OdGiWorldDraw*>(this), pCallback, flags);
    return true;
}

// The view is given the id first, with or without properties to show. Then the object of the
// visual style type is looked up and displayed; where there is none, nothing is displayed and the
// caller is not told.
void OdGsBaseVectorizer::displayVisualStyleObject(OdDbStub* visualStyleId)
{
    OdGsViewImpl& view = boundViewRef();
    view.setVisualStyleObject(visualStyleId);
    OdGsProperties* pProperties = view.viewProperties();
    OdSmartPtr<OdGsProperties> pStyle =
        pProperties ? pProperties->propertiesForType(kVisualStyleProperties) : OdSmartPtr<OdGsProperties>();
    if (pStyle)
        pStyle->display(static_cast<OdGiWorldDraw*>(this), nullptr, kVisualStyleProperties);
}

void OdGsBaseVectorizer::copyTraits(const OdGiSubEntityTraitsData& traits, const OdGeVector3d* pFillPlane)
{
    OdGiSubEntityTraits& into = subEntityTraits();
    odgiApplyTraits(into, traits, OdGiTraitsThickness::kApplied);
    into.setFillPlane(pFillPlane);
}

void OdGsBaseVectorizer::resetTraitsToDefaults()
{
    copyTraits(OdGiSubEntityTraitsData(), nullptr);
    setAllTraitsChanged();
}

// A state without a parent takes the traits in force whatever the marks say. A child is handed
// only what its mark shows as changed and otherwise shares its parent's: marks 1 and 0 give it
// first traits of its own and the parent's second traits. Both marks are cleared at the end, so
// the next level counts changes from here.
void OdGsBaseVectorizer::giveTraitsTo(OdGsUpdateState& state)
{
    OdGeVector3d normal;
    const bool bPlane = fillPlane(normal);
    // The plane's normal travels as a point, the vector (0,0,1) as the point (0,0,1); resumeFrom
    // turns it back into a vector.
    const OdGePoint3d point = OdGePoint3d::kOrigin + normal;
    const OdGePoint3d* pPoint = bPlane ? &point : nullptr;
    if (!state.parent()) {
        state.setTraits(&effectiveTraits(), nullptr, false, pPoint);
        if (auto* pRoot = dynamic_cast<OdGsRootState*>(&state)) {
            OdGeMatrix3d xfm;
            currentModelTransform(xfm);
            pRoot->setWorldTransform(xfm);
        }
    } else {
        state.setTraits(m_traitsChangeMarks[0] ? &effectiveTraits() : nullptr, &traitsData(),
                        m_traitsChangeMarks[1] == 0, pPoint);
    }
    m_traitsChangeMarks[0] = 0;
    m_traitsChangeMarks[1] = 0;
}

void OdGsBaseVectorizer::resumeFrom(OdGsUpdateState& state, OdGsUpdateState* pPrevious)
{
    // Tested before the flags are cleared below, or traits set under a frozen layer would stay in
    // force unnoticed.
    if (dependencyFlags() & kDepFrozenLayer)
        resetTraitsToDefaults();
    setDependencyFlags(0);
    // With a null pPrevious this is always true, while the parent and child tests below are both
    // false.
    if (&state != pPrevious) {
        setByBlockTraits(state.secondTraits());
        if (!state.secondTraits() || (state.flags() & OdGsUpdateState::kOwnsSecondTraits))
            resetTraitsToDefaults();
    }
    // A level's own traits are set again when they may differ from what is in force:
    // the traits changed since, or the move is between a level and its child that
    // set traits of its own.
    const bool bIntoChild =
        pPrevious && state.parent() == pPrevious && (state.flags() & OdGsUpdateState::kOwnsFirstTraits);
    const bool bOutOfChild =
        pPrevious && pPrevious->parent() == &state && (pPrevious->flags() & OdGsUpdateState::kOwnsFirstTraits);
    if ((m_bTraitsChanged || bIntoChild || bOutOfChild) && state.firstTraits()) {
        const OdGeVector3d plane = state.point().asVector();
        copyTraits(*state.firstTraits(), (state.flags() & OdGsUpdateState::kHasPoint) ? &plane : nullptr);
    }
    OdGiLocalDrawableDesc* pDesc = state.isRoot() ? nullptr : &state.drawableDesc();
    drawableDescHead() = pDesc;
    replaceSelectionMarker(pDesc ? pDesc->markerOnFirstNested : 0);
    m_bTraitsChanged = false;
    m_bNestedSelection = false;
}

void OdGsBaseVectorizer::spliceOutputs(OdGiConveyorNode& node)
{
    // The old splice has to go first: make_unique builds the new one before the assignment
    // destroys the old, whose undoing would then hit an output already redirected.
    m_pSplice.reset();
    m_pSplice = std::make_unique<gs_output_scopes::OutputSplice>(chainOutput(), node.input());
}

void OdGsBaseVectorizer::unspliceOutputs()
{
    m_pSplice.reset();
}

void OdGsBaseVectorizer::vectorizeNode(OdGsNode& node)
{
    OdGsViewImpl& view = boundViewRef();
    setEyeToOutputTransform(modelToView().eyeToWorldTransform());
    beginView();
    // Ends the view even when the node throws. bClip stays false until pushViewClip has returned,
    // so a failure inside it pops no boundary; a pushed one is popped before endView.
    struct ViewEnd {
        OdGsBaseVectorizer& v;
        bool bClip;
        ~ViewEnd()
        {
            if (bClip)
                v.popClipBoundary();
            v.endView();
        }
    } viewEnd{*this, false};
    viewEnd.bClip = pushViewClip();
    // The accumulator is kept from job to job and must be emptied, or the box read at the end
    // could still hold the last job's.
    if (!m_pExtentsNode)
        m_pExtentsNode = OdGsExtAccum::createObject();
    else
        m_pExtentsNode->resetExtents(gs_output_scopes::emptyBox());
    m_pExtentsNode->setDrawContext(this);
    {
        // This block closes before the box is read: saved state, output splice and model go back
        // in that order, the reverse of their making.
        ModelRestore restore(*this, view);
        enterModel(node.model());
        const OdInt32 regenKind = view.regenKind();
        m_pNodeExtents->setLineweightTracking(regenKind >= 2 && regenKind <= 4 ? static_cast<const void*>(&view)
                                                                                : nullptr);
        gs_output_scopes::OutputSplice splice(secondOutput(), m_pNodeExtents->input());
        StateSaver state(*this);
        setStateFlag(kStateCacheNode | kStateNodeDisplayed, true);
        m_pNodeExtents->setDrawContext(this);
        setResetTraitsPending(false);
        resetTraitsToDefaults();
        node.vectorizeAlone(*this, m_nodeStepWord);
    }
    OdGeExtents3d box;
    // Without a box the view's scene extents stay as they were.
    if (m_pExtentsNode->getExtents(box))
        view.setSceneExtents(box, true);
}
