/*
 * Draws a view root by root and brackets each drawable with the state it needs. updateView runs
 * display, which sends an entry with a cache node through updateNode and the node's own display,
 * and an entry without one through displayEntry, where cached data is played or the drawable goes
 * to draw. doDraw filters, sections and flags a single drawable around the base draw,
 * onTraitsModified redirects the conveyor's ends between primitives, and finishDrawable undoes
 * that. The redirections rest on state flags and saved destination pointers, which have to change
 * together. Failures are caught near the drawable or node they came from, so the walk goes on.
 */
#include "gs/view/OdGsBaseVectorizer.h"

#include "gi/context/OdGiContext.h"
#include "gi/context/OdGiSectionGeometryManager.h"
#include "gs/cache/OdGsContainerNode.h"
#include "gs/cache/OdGsContainerUpdateRecord.h"
#include "gs/cache/OdGsDisplayContext.h"
#include "gs/cache/OdGsHighlightMarkerSet.h"
#include "gs/cache/OdGsModel.h"
#include "gs/cache/OdGsNode.h"
#include "gs/cache/OdGsThreadUpdateContext.h"
#include "gs/view/GsOutputScopes.h"
#include "gs/view/OdGsBaseVectorizeDevice.h"
#include "gs/view/OdGsViewImpl.h"
#include "runtime/OdGiDrawable.h"

#include <algorithm>
#include <optional>

namespace {

// Set in the transparency words sectionTransparency builds, with the alpha in the low byte.
constexpr OdUInt32 kTransparencyByValue = 0x2000000;
constexpr OdUInt32 kFilterHasParentMark = 0x1000000;
// On a top-level drawable this bit bypasses the drawable filter; on a direct parent that is
// top-level it keeps the child from being marked as nested.
constexpr OdUInt32 kDescHiddenExempt = 0x2;
constexpr OdUInt32 kDescHighlightedParent = 0x4;
// Run flags of a description during a selection pass: done, and stop requested.
constexpr OdUInt32 kRunDone = 0x1;
constexpr OdUInt32 kRunStop = 0x20;
// Draw flags added for one drawable: the extra pass; and those cleared after it.
constexpr OdUInt32 kDrawFlagExtraPass = 0x20000;
constexpr OdUInt32 kDrawFlagsPerDrawable = 0xC0000;
// Two bits, 0x100 and 0x40. Either may be on before a drawable starts, so doDraw saves and
// restores them bit by bit.
constexpr OdUInt32 kHighlightModeBits = 0x140;
// Draw flags whose geometry the view's dependencies follow.
constexpr OdUInt32 kDrawFlagSection = 0x10000;
constexpr OdUInt32 kDrawFlagInfinite = 0x200000;

}  // namespace

OdGsBaseVectorizer::OdGsBaseVectorizer() : m_pNodeExtents(OdGsExtAccum::createObject()) {}

OdGsBaseVectorizer::~OdGsBaseVectorizer()
{
    // Gives back the one reference held on the marker set.
    setHighlightMarkers(nullptr);
}

void OdGsBaseVectorizer::onDrawableComplete()
{
    if (!m_pUpdateTarget)
        return;
    // The target hears first and the stop bit is read afterwards, so a stop requested during the
    // notice takes effect in this same call.
    m_pUpdateTarget->onVectorizerNotice(OdGsUpdateTarget::kDrawableDone);
    OdGiLocalDrawableDesc* pDesc = drawableDescHead();
    if (pDesc && (pDesc->selectionFlags & kRunStop)) {
        // The request is consumed here: it leaves the description and lives on as
        // kStateChildAbort, which regenAbort reads while there is an update target.
        pDesc->selectionFlags &= ~kRunStop;
        setStateFlag(kStateChildAbort, true);
    }
}

void OdGsBaseVectorizer::setHighlightMarkers(OdGsHighlightMarkerSet* pMarkers)
{
    // The new set gains its reference before the old one loses its own. When both are the same
    // set, the reverse order could destroy it in between.
    if (pMarkers)
        pMarkers->addRef();
    if (m_pHighlightMarkers)
        m_pHighlightMarkers->release();
    m_pHighlightMarkers = pMarkers;
}

void OdGsBaseVectorizer::setUp(OdGsViewImpl& view)
{
    OdGiBaseVectorizerImpl::setUp(view);
    m_bRecordingActive = false;
    m_playKind = 0;
    m_nDrawableErrors = 0;
    m_lastErrors.clear();
}

void OdGsBaseVectorizer::beginView()
{
    // Nothing from an earlier drawing may be taken for current: with the model and layer node
    // null, the first primitive has to establish them again.
    m_pCurrentModel = nullptr;
    m_pLayerTraits = nullptr;
    m_pCurrentLayerNode = nullptr;
    m_bTraitsChanged = false;
    m_bNestedSelection = false;
    OdGiBaseVectorizerImpl::beginView();
    // Read once for the whole drawing; doDraw then tests the stored word for each drawable, and
    // zero turns filtering off.
    m_drawFilter = boundViewRef().viewportDrawableFilter();
}

void OdGsBaseVectorizer::endView()
{
    OdGiBaseVectorizerImpl::endView();
}

void OdGsBaseVectorizer::updateView()
{
    m_nDrawableErrors = 0;
    m_lastErrors.clear();
    beforeDisplay();
    display(true);
    drawViewportFrame();
}

bool OdGsBaseVectorizer::hasViewportClip() const
{
    return boundViewRef().viewClipBoundary(nullptr) != nullptr;
}

OdGsUpdateLockRecord* OdGsBaseVectorizer::updateLockRecord() const
{
    return m_pCurrentUpdateState ? m_pCurrentUpdateState->lockRecord() : nullptr;
}

bool OdGsBaseVectorizer::regenAbort() const
{
    // Any worker of an update may stop all of them; geometry that depends on the
    // model transform cannot be shared between workers, so it stops them too.
    OdGsUpdateLockRecord* pLock = updateLockRecord();
    if (pLock && pLock->pAbortWord) {
        // Adding zero reads the shared word atomically and leaves it unchanged.
        if (pLock->pAbortWord->fetch_add(0) != 0)
            return true;
        if (dependencyFlags() & kDepModelTransform) {
            pLock->pAbortWord->exchange(1);
            return true;
        }
    }
    // Tested after the shared abort word, so a worker whose vectorizer carries this flag still
    // stops with the others.
    if (hasStateFlag(kStateNeverAbort))
        return false;
    // With an update target the answer comes from the current description and the child's stop
    // request alone; the context is not asked.
    if (m_pUpdateTarget) {
        const OdGiLocalDrawableDesc* pDesc = OdGiBaseVectorizer::currentDrawableDesc();
        return (pDesc && (pDesc->selectionFlags & kRunDone)) || hasStateFlag(kStateChildAbort);
    }
    OdGiContext* pContext = giContext();
    return pContext && pContext->regenAbort();
}

void OdGsBaseVectorizer::onDrawableError(const OdError& error, OdDbStub* drawableId)
{
    // The count keeps growing while the list holds only the latest reports. After 11 failures the
    // count is 11 and the list has the 4th to the 11th.
    ++m_nDrawableErrors;
    m_lastErrors.push_back(DrawableError{error.code(), error.description(), drawableId});
    if (m_lastErrors.size() > kKeptErrors)
        m_lastErrors.pop_front();
}

void OdGsBaseVectorizer::reportCurrentException(const OdGiDrawable* pDrawable)
{
    OdDbStub* id = pDrawable ? pDrawable->id() : nullptr;
    try {
        // Rethrows the exception being handled to sort it by type, so this method may be called
        // only from inside a catch block. With no exception in flight, a bare throw ends the
        // program.
        throw;
    } catch (const OdError& error) {
        onDrawableError(error, id);
    } catch (...) {
        onDrawableError(OdError(OdString(u"Unknown error")), id);
    }
}

void OdGsBaseVectorizer::drawReported(const OdGiDrawable* pDrawable)
{
    try {
        draw(pDrawable);
    } catch (...) {
        reportCurrentException(pDrawable);
    }
}

bool OdGsBaseVectorizer::startDesignatedSection(const OdGiLocalDrawableDesc& desc)
{
    OdGsBaseVectorizeDevice* pDevice = boundViewRef().baseDevice();
    OdGiContext* pContext = giContext();
    // Each missing link from here on, be it device, manager, designation or section object,
    // answers false and leaves the live section as it was. The caller then knows it has nothing to
    // reset.
    if (!pDevice || !pContext)
        return false;
    OdGiSectionGeometryManagerPtr pManager = pDevice->sectionGeometryManager();
    if (!pManager)
        return false;
    OdDbStub* settingsId = nullptr;
    OdDbStub* sectionId = pManager->designatedSection(desc.persistId, settingsId);
    if (!sectionId)
        return false;
    OdGiDrawablePtr pSection = pContext->openDrawable(sectionId);
    if (pSection.isNull())
        return false;
    setLiveSection(pSection.get(), true);
    return true;
}

bool OdGsBaseVectorizer::doDraw(OdUInt32 drawableFlags, const OdGiDrawable* pDrawable)
{
    if (hasStateFlag(kStateDeviceBit12))
        recordDependency(kDepStateBit26);

    OdGiLocalDrawableDesc* pDesc = const_cast<OdGiLocalDrawableDesc*>(OdGiBaseVectorizer::currentDrawableDesc());
    OdGiContext* pContext = giContext();
    if (m_drawFilter && pDesc && pContext) {
        // The selection path: a drawable inside another is marked as nested unless
        // its top-level parent is exempt.
        OdUInt32 flags = drawableFlags;
        // The filter is asked unless the drawable is top-level, exempt and drawn outside a cache
        // node.
        bool bPasses = true;
        if (hasStateFlag(kStateNodeDisplayed)) {
            if (pDesc->pParent)
                flags |= kFilterHasParentMark;
        } else if (pDesc->pParent) {
            // Only the direct parent is examined. A child of an exempt top-level drawable stays
            // unmarked, but a grandchild is marked, because its parent has a parent of its own.
            const OdGiDrawableDesc* pTop = pDesc->pParent;
            if (!(pTop->pParent == nullptr && (pTop->drawableFlags & kDescHiddenExempt)))
                flags |= kFilterHasParentMark;
        } else {
            bPasses = (drawableFlags & kDescHiddenExempt) == 0;
        }
        // A drawable the filter takes out counts as handled. No flag or output has been changed
        // yet, so this return has nothing to undo.
        if (bPasses && pContext->applyDrawableFilter(m_drawFilter, pDrawable, flags))
            return true;
    }

    // A section designated for a top-level drawable cuts it and what it holds.
    struct LiveSectionReset {
        OdGsBaseVectorizer& v;
        bool bSet;
        ~LiveSectionReset()
        {
            if (bSet)
                v.setLiveSection(nullptr, false);
        }
    } liveSectionReset{*this, false};
    // bSet becomes true only if this call opened the section. A section that was already live is
    // therefore not cleared by the reset, which otherwise runs on each way out of doDraw.
    if (!hasStateFlag(kStateNodeDisplayed | kStateSkipRegenCheck) && (m_options & kOptionLiveSections) && pDesc &&
        !pDesc->pParent)
        liveSectionReset.bSet = startDesignatedSection(*pDesc);
    if (liveSection() && subEntityTraits().sectionable() && !hasStateFlag(kStateLiveSection)) {
        recordDependency(kDepSectionable);
        bool bAnswer = true;
        bool bTaken = false;
        {
            // The flag keeps a doDraw reached from inside drawLiveSection from sectioning again.
            // The saver's block closes before the result is tested, so a drawable that was not
            // taken over is drawn below with the flag put back.
            StateSaver state(*this);
            setStateFlag(kStateLiveSection, true);
            bTaken = drawLiveSection(pDrawable, bAnswer);
        }
        if (bTaken)
            return bAnswer;
    }

    if (hasStateFlag(kStateRecordHistory)) {
        if ((m_options & (kOptionLiveSections | kOptionNestedSelection)) && pDesc && pDesc->pParent &&
            (pDesc->pParent->drawableFlags & kDescHighlightedParent))
            m_bNestedSelection = true;
        // Once an entry is being recorded the steps kept so far are dropped and no new history is
        // started.
        if (m_pRecordingEntry)
            setRecordingHistory(false);
    }

    // Draw flags and mode flags added for this drawable only.
    OdGiSubEntityTraits& traits = subEntityTraits();
    // True only when the flag is needed and not on already, so a nested drawable does not clear a
    // flag that an outer one set.
    const bool bExtraPass = needsExtraPass() && !(traits.drawFlags() & kDrawFlagExtraPass);
    if (bExtraPass)
        traits.setDrawFlags(traits.drawFlags() | kDrawFlagExtraPass);
    const OdUInt32 savedModeFlags = drawContextFlags() & kHighlightModeBits;
    const OdGsBaseVectorizeDevice* pDevice = boundViewRef().baseDevice();
    if (m_pCurrentModel && m_pHighlightMarkers && !(pDevice && (pDevice->deviceFlags() & OdGsBaseVectorizeDevice::kHighlightsItself)))
        setFlagBits(kHighlightModeBits, true);

    // Taken after the history may have been switched off above, so finishDrawable keeps it off
    // instead of reviving it.
    const OdUInt32 savedState = stateFlags();
    bool bAnswer = true;
    try {
        bAnswer = OdGiBaseVectorizer::doDraw(drawableFlags, pDrawable);
        if ((drawableFlags & kDrawableBlock) && m_pCurrentUpdateState && m_pCurrentUpdateState->isRoot() &&
            m_pRecordingEntry) {
            // The block's own layer becomes current, and its node counts as used.
            OdGiSubEntityTraitsData traits = effectiveTraits();
            updateLayerTraits(traits);
            // The update state may have no owner, or the owner no thread context. The layer has
            // been made current all the same; its node is just not counted.
            if (OdGsThreadUpdateContext* pThread = m_pCurrentUpdateState->owner()
                                                       ? m_pCurrentUpdateState->owner()->threadContext()
                                                       : nullptr)
                pThread->addUsedLayerNode(m_pCurrentLayerNode);
        }
    } catch (...) {
        // A failed drawable answers true, as a filtered one does. Catching here also lets the
        // restoring steps below run after an error.
        bAnswer = true;
        reportCurrentException(pDrawable);
    }
    finishDrawable(savedState, !pDesc || !pDesc->pParent);
    if (bExtraPass)
        traits.setDrawFlags(traits.drawFlags() & ~kDrawFlagExtraPass);
    // Bits that were off before go off, then those that were on are set again. If only 0x40 was
    // on, this clears 0x100 and the next line sets 0x40.
    setFlagBits(kHighlightModeBits & ~savedModeFlags, false);
    setFlagBits(savedModeFlags, true);
    // Unlike the extra-pass flag, these are cleared whether or not they were on when the drawable
    // began.
    traits.setDrawFlags(traits.drawFlags() & ~kDrawFlagsPerDrawable);
    return bAnswer;
}

void OdGsBaseVectorizer::finishDrawable(OdUInt32 savedState, bool bTopLevel)
{
    // Comes before the flags are rebuilt at the end, which start from the current word, so a
    // kStateChildAbort raised here survives the drawable.
    onDrawableComplete();
    // Undo what the primitives' preparation diverted for this drawable.
    if (hasStateFlag(kStateOutputDiverted) && m_pSavedClipOutput && !hasSeparateOutputs())
        chainOutput().setDestGeometry(*m_pSavedClipOutput);
    // Dropped even when nothing was put back, so a later drawable cannot reconnect the output to a
    // destination of this one.
    m_pSavedClipOutput = nullptr;
    if (hasStateFlag(kStateOutputDetached) && m_pUpdateTarget)
        m_pUpdateTarget->input().addSourceNode(chainOutput());
    // A top-level drawable gives the section branch back even when its last primitive
    // was an infinite line: the pass whose extents it kept it from may end with it.
    if (m_pSavedSectionOutput && (bTopLevel || !(subEntityTraits().drawFlags() & kDrawFlagInfinite))) {
        secondOutput().setDestGeometry(*m_pSavedSectionOutput);
        m_pSavedSectionOutput = nullptr;
    }
    // Only the history bit is taken from savedState. The other bits keep the values they gained
    // during the drawable, apart from the two output flags, whose diversions have just been
    // undone.
    setStateFlags((stateFlags() & ~(kStateOutputDiverted | kStateOutputDetached | kStateRecordHistory)) |
                  (savedState & kStateRecordHistory));
}

void OdGsBaseVectorizer::onTraitsModified()
{
    // What follows depends on the update target. With one, geometry is withheld by detaching the
    // chain output from the target's input; without one, by pointing that output at the empty
    // geometry. Both act only when the traits call for a change, so a run of primitives with like
    // traits leaves the connections alone.
    OdGiBaseVectorizerImpl::onTraitsModified();
    const OdGiSubEntityTraitsData& traits = effectiveTraits();
    if (m_pUpdateTarget) {
        // The masked bits must equal exactly 1; any further selection bit within the mask keeps
        // the output attached.
        const bool bDetach = (traits.selectionBits & OdGiSubEntityTraitsData::kSelectionFlagsMask) == 1;
        if (bDetach != hasStateFlag(kStateOutputDetached)) {
            setStateFlag(kStateOutputDetached, bDetach);
            if (bDetach) {
                // Not every input lets go of a removed source's destination itself.
                m_pUpdateTarget->input().removeSourceNode(chainOutput());
                chainOutput().setDestGeometry(*g_pEmptyGeometry);
            } else
                m_pUpdateTarget->input().addSourceNode(chainOutput());
        }
    } else {
        const bool bSelectionOnly = (traits.selectionBits & OdGiSubEntityTraitsData::kSelectionGeomBit) != 0;
        if (bSelectionOnly != hasStateFlag(kStateOutputDiverted)) {
            // The flag follows the traits even when the outputs are separate; only the redirection
            // is left out then.
            setStateFlag(kStateOutputDiverted, bSelectionOnly);
            if (!hasSeparateOutputs()) {
                if (bSelectionOnly) {
                    // Reached only as the flag flips, so a second selection-only primitive in a
                    // row does not save the empty geometry over the real destination.
                    m_pSavedClipOutput = &chainOutput().destGeometry();
                    chainOutput().setDestGeometry(*g_pEmptyGeometry);
                } else if (m_pSavedClipOutput) {
                    chainOutput().setDestGeometry(*m_pSavedClipOutput);
                    m_pSavedClipOutput = nullptr;
                }
            }
        }
    }
    if (!m_pCurrentModel)
        return;
    prepareModelGeometry(traits);
    // Tested after prepareModelGeometry, which deals with the layer's entry, so the entry seen
    // here is the one this primitive belongs to.
    if (!m_pRecordingEntry)
        return;
    setStateFlag(kStateHighlighted, isHighlightedGeometry());
    if (traits.drawFlags & kDrawFlagSection)
        recordDependency(kDepSectionFlag);
    // While measuring, infinite lines do not reach the extents.
    if (traits.drawFlags & kDrawFlagInfinite) {
        recordDependency(kDepInfiniteLine);
        // The null test keeps the first saved destination through a run of infinite lines. Without
        // it the second line would save the empty geometry, and the real destination would be
        // lost.
        if (hasStateFlag(kStateExtentsPass) && !m_pSavedSectionOutput) {
            m_pSavedSectionOutput = &secondOutput().destGeometry();
            secondOutput().setDestGeometry(*g_pEmptyGeometry);
        }
    } else if (m_pSavedSectionOutput && hasStateFlag(kStateExtentsPass)) {
        // The first primitive that is not an infinite line reconnects the extents; if none
        // follows, finishDrawable does it.
        secondOutput().setDestGeometry(*m_pSavedSectionOutput);
        m_pSavedSectionOutput = nullptr;
    }
}

void OdGsBaseVectorizer::useDeviceStyleObject()
{
    const OdGsBaseVectorizeDevice* pDevice = boundViewRef().baseDevice();
    OdRxObject* pStyle = pDevice ? pDevice->defaultStyleObject() : nullptr;
    if (pStyle != m_pCurrentStyleObject)
        setStyleObject(pStyle);
}

bool OdGsBaseVectorizer::pushViewClip()
{
    OdGsClipBoundaryRecord* pRecord = boundViewRef().viewClipBoundary(nullptr);
    // On false nothing was pushed, and the caller must not pop.
    if (!pRecord)
        return false;
    OdGiClipBoundaryData boundary;
    boundary.normal = pRecord->normal;
    boundary.point = pRecord->point;
    for (const OdGePoint2d& p : pRecord->points)
        boundary.points.append(p);
    boundary.toClipSpace = pRecord->xToClipSpace;
    boundary.placement = pRecord->xInverseBlockRefXForm;
    boundary.frontZ = pRecord->frontClipZ;
    boundary.backZ = pRecord->backClipZ;
    boundary.clipFront = pRecord->bClippingFront;
    boundary.extraFlag = pRecord->bDrawBoundary;
    boundary.clipBack = pRecord->bClippingBack;
    // Goes through this class's own override, so the view's clip also enters the history when one
    // is being kept.
    pushClipBoundary(&boundary);
    return true;
}

void OdGsBaseVectorizer::display(bool bUpdate)
{
    OdGsViewImpl& view = boundViewRef();
    for (std::size_t i = 0; i < view.rootDrawables().size(); ++i) {
        RootDrawable& entry = view.rootDrawables()[i];
        OdGsNode* pNode = view.rootNode(entry);
        // Pops at the end of each turn, the early continue included, but only what was pushed.
        // display(false), an entry without a drawable id and a view without a clip boundary push
        // nothing.
        struct ClipPop {
            OdGsBaseVectorizer& v;
            bool bPushed;
            ~ClipPop()
            {
                if (bPushed)
                    v.popClipBoundary();
            }
        } clip{*this, bUpdate && entry.drawableId && pushViewClip()};
        if (!pNode) {
            displayEntry(entry);
            continue;
        }
        StateSaver state(*this);
        setStateFlag(kStateCacheNode | kStateNodeDisplayed, true);
        // Built before enterModel and swapRenderMode so that it saves the values they replace. The
        // scope unwinds in reverse: model and render mode first, then the state flags, then the
        // clip.
        ModelRestore restore(*this, view);
        OdGsModel* pModel = pNode->model();
        enterModel(pModel);
        if (pModel) {
            const OdInt32 mode = pModel->renderModeOverride();
            // With a view mode of 2, an override of 3 swaps the mode for this node, while an
            // override of 2 or the value 7 leaves it alone.
            if (mode != kNoRenderModeOverride && mode != view.mode())
                view.swapRenderMode(mode);
            if (pModel->styleObject() != m_pCurrentStyleObject)
                setStyleObject(pModel->styleObject());
        } else {
            useDeviceStyleObject();
        }
        // The try block covers a single node, so the next root is still drawn after a failure. If
        // updateNode throws, this node is not displayed in this walk.
        try {
            if (bUpdate)
                updateNode(*pNode);
            OdGsDisplayContext context(*this);
            pNode->display(context);
        } catch (...) {
            reportCurrentException(pNode->underlyingDrawablePtr());
        }
    }
}

void OdGsBaseVectorizer::updateNode(OdGsNode& node)
{
    OdGsViewImpl& view = boundViewRef();
    // Optional because the record is built in one of two ways yet must outlive the if: it is
    // declared ahead of the context made over it and so is destroyed after it. The cast gives null
    // for a node that is not a container.
    std::optional<OdGsContainerUpdateRecord> record;
    if (OdGsModel* pModel = node.model())
        record.emplace(dynamic_cast<OdGsContainerNode*>(&node), &view, *pModel);
    else
        record.emplace();
    OdGsThreadUpdateContext context(*this, *record);
    node.update(context);
}

void OdGsBaseVectorizer::displayEntry(RootDrawable& entry)
{
    // Tells doDraw that no cache node is behind this drawable, which opens the way to a designated
    // section and to the filter's rules for top-level drawables.
    setStateFlag(kStateNodeDisplayed, false);
    useDeviceStyleObject();
    if (entry.cachedData) {
        // A reference of its own keeps the data alive while it plays. The entry is emptied first,
        // so the data is played once even if playing throws, and the next display opens the
        // drawable instead.
        OdRxObjectPtr pData = entry.cachedData;
        entry.cachedData.release();
        playMetafile(pData.get());
        return;
    }
    OdGiDrawablePtr pDrawable;
    try {
        pDrawable = boundViewRef().drawableOf(entry);
    } catch (...) {
        // Opening failed, so there is no drawable to name and the report carries a null id.
        reportCurrentException(nullptr);
        return;
    }
    if (pDrawable)
        drawReported(pDrawable.get());
}

void OdGsBaseVectorizer::setSelectionMarker(OdInt32 marker)
{
    if (marker == selectionMarker())
        return;
    // Sent while the old marker is still in force; the base vectorizer takes the new one
    // afterwards.
    if (m_pUpdateTarget)
        m_pUpdateTarget->onVectorizerNotice(OdGsUpdateTarget::kMarkerChanged);
    OdGiBaseVectorizerImpl::setSelectionMarker(marker);
    if (m_pHighlightMarkers && m_pHighlightMarkers->hasMarkers()) {
        const bool bHighlight = m_pHighlightMarkers->containsMarker(marker);
        // Moving between two highlighted markers, or two plain ones, changes nothing for the
        // geometry, so the traits are prepared again only when the state flips.
        if (bHighlight != hasStateFlag(kStateHighlighted)) {
            setStateFlag(kStateHighlighted, bHighlight);
            onTraitsModified();
        }
    }
    if (!hasStateFlag(kStateSectionFill))
        return;
    // From 5 on the markers repeat in fours: 5, 9 and 13 take the first transparency, 6, 10 and 14
    // the second, while 7, 8, 11 and 12 take none. Markers below 5 take none either.
    int which = -1;
    if (marker >= 5 && (marker - 5) % 4 == 0)
        which = 0;
    else if (marker >= 6 && (marker - 6) % 4 == 0)
        which = 1;
    if (which < 0 || effectiveTraits().transparency == m_sectionTransparency[which])
        return;
    OdGiBaseVectorizerImpl::setTransparency(m_sectionTransparency[which]);
    onTraitsModified();
}

OdUInt32 OdGsBaseVectorizer::sectionTransparency(double percent)
{
    const double opacity = (100.0 - percent) * 0.01;
    // Written as a negation so that NaN lands here too, along with percentages above 100, and
    // gives alpha 0. Converting NaN to an integer below would be undefined.
    if (!(opacity >= 0.0))
        return kTransparencyByValue;
    if (opacity > 1.0)
        return kTransparencyByValue | 0xFFu;
    // For 50 percent the opacity is 0.5 and 127.5 is cut to 127, giving 0x200007F. A percentage of
    // -10 gives 1.1 and has already left above with alpha 255.
    return kTransparencyByValue | OdUInt32(opacity * 255.0);
}

void OdGsBaseVectorizer::setSectionTransparencies(double first, double second)
{
    m_sectionTransparency[0] = sectionTransparency(first);
    m_sectionTransparency[1] = sectionTransparency(second);
}

// The transform and clip history.

void OdGsBaseVectorizer::setRecordingHistory(bool bOn)
{
    // Switching on creates nothing yet: the first push or pop makes the history, so a drawable
    // that uses neither has none. Switching off discards the steps, so a caller that wants them
    // calls takeStackHistory first.
    setStateFlag(kStateRecordHistory, bOn);
    if (!bOn)
        m_pStackHistory.reset();
}

void OdGsBaseVectorizer::pushModelTransform(const OdGeMatrix3d& xfm)
{
    if (hasStateFlag(kStateRecordHistory) && !m_pStackHistory)
        m_pStackHistory = std::make_unique<TransformClipHistory>();
    // Depends on the history and not on the flag, so one handed in through setStackHistory goes on
    // growing while the flag is off.
    if (m_pStackHistory)
        m_pStackHistory->pushTransform(xfm);
    OdGiBaseVectorizerImpl::pushModelTransform(xfm);
}

void OdGsBaseVectorizer::pushModelTransform(const OdGeVector3d& normal)
{
    if (hasStateFlag(kStateRecordHistory) && !m_pStackHistory)
        m_pStackHistory = std::make_unique<TransformClipHistory>();
    // Stored as the matrix the normal stands for, so the history holds a single kind of transform
    // step.
    if (m_pStackHistory)
        m_pStackHistory->pushTransform(OdGeMatrix3d::planeToWorld(normal));
    OdGiBaseVectorizerImpl::pushModelTransform(normal);
}

void OdGsBaseVectorizer::popModelTransform()
{
    // A pop may be the first step of a drawable, undoing a push made before recording began, so it
    // creates the history as a push does.
    if (hasStateFlag(kStateRecordHistory) && !m_pStackHistory)
        m_pStackHistory = std::make_unique<TransformClipHistory>();
    if (m_pStackHistory)
        m_pStackHistory->popTransform();
    OdGiBaseVectorizerImpl::popModelTransform();
}

void OdGsBaseVectorizer::pushClipBoundary(OdGiClipBoundaryData* pBoundary, const OdGiClipBoundaryOutline* pOutline)
{
    if (hasStateFlag(kStateRecordHistory) && !m_pStackHistory)
        m_pStackHistory = std::make_unique<TransformClipHistory>();
    // A null boundary leaves no step in the history but is still passed to the base vectorizer.
    if (m_pStackHistory && pBoundary)
        m_pStackHistory->pushClip(*pBoundary, pOutline);
    OdGiBaseVectorizerImpl::pushClipBoundary(pBoundary, pOutline);
}

void OdGsBaseVectorizer::pushClipBoundary(OdGiClipBoundaryData* pBoundary)
{
    if (hasStateFlag(kStateRecordHistory) && !m_pStackHistory)
        m_pStackHistory = std::make_unique<TransformClipHistory>();
    if (m_pStackHistory && pBoundary)
        m_pStackHistory->pushClip(*pBoundary);
    OdGiBaseVectorizerImpl::pushClipBoundary(pBoundary);
}

void OdGsBaseVectorizer::popClipBoundary()
{
    if (hasStateFlag(kStateRecordHistory) && !m_pStackHistory)
        m_pStackHistory = std::make_unique<TransformClipHistory>();
    if (m_pStackHistory)
        m_pStackHistory->popClip();
    OdGiBaseVectorizerImpl::popClipBoundary();
}

void OdGsBaseVectorizer::setTraitsChanged(OdUInt32 mask, bool bChanged)
{
    // Raised whatever bChanged says; beginView lowers it.
    m_bTraitsChanged = true;
    OdGiBaseVectorizerImpl::setTraitsChanged(mask, bChanged);
}

void OdGsBaseVectorizer::setAllTraitsChanged()
{
    m_bTraitsChanged = true;
    OdGiBaseVectorizerImpl::setAllTraitsChanged();
}
