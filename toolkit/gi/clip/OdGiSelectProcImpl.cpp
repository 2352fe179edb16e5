// The selection processor's own operations: the area and the reactor, the
// per-drawable decisions, and the collected hits with their paths and depths.

#include "gi/clip/OdGiSelectProcImpl.h"

#include "ge/OdGeTol.h"
#include "gi/clip/OdGiViewportReactorSelected.h"
#include "gi/clip/OdGsSelectionReactor.h"
#include "gi/context/OdGsView.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/vectorizer/OdGiDummyViewport.h"
#include "runtime/OdError.h"
#include "gi/context/OdGsDevice.h"
#include "runtime/OdRxObjectImpl.h"

#include <algorithm>

namespace {

// A drawable whose flags have either bit cannot be left alone by a check.
constexpr OdUInt32 kSelectBlockOrExempt = 0x4 | 0x2;

}  // namespace

// Copies what a later report needs, because the live description may be gone by then. The parent
// is the saved element, not the source's own parent, so a saved path never leads back into the
// live chain.
OdGiSelectProcImpl::PathSaverElement::PathSaverElement(const OdGiDrawableDesc& source,
                                                       PathSaverElement* pParentElement)
{
    pParent = pParentElement;
    persistId = source.persistId;
    pDrawable = source.pDrawable;
    drawableFlags = source.drawableFlags;
    selectionFlags = source.selectionFlags;
}

// Returns 0 without a context as well as for render mode 0; callers that must tell these apart
// test the context themselves.
OdInt32 OdGiSelectProcImpl::viewRenderMode() const
{
    const OdGiConveyorContext* pContext = OdGiGeometrySimplifier::m_pDrawContext;
    const OdGsView* pView = pContext ? pContext->view() : nullptr;
    return pView ? pView->mode() : 0;
}

OdGiLocalDrawableDesc* OdGiSelectProcImpl::currentDesc() const
{
    const OdGiConveyorContext* pContext = OdGiGeometrySimplifier::m_pDrawContext;
    // The descriptions are the vectorizer's; their selection flags are ours to set.
    return pContext ? const_cast<OdGiLocalDrawableDesc*>(pContext->currentDrawableDesc()) : nullptr;
}

const OdGiViewport& OdGiSelectProcImpl::viewport() const
{
    const OdGiConveyorContext* pContext = OdGiGeometrySimplifier::m_pDrawContext;
    const OdGiViewport* pViewport = pContext ? pContext->giViewport() : nullptr;
    return pViewport ? *pViewport : OdGiDummyViewport::instance();
}

// The arguments are checked before any member changes. A point pick works as kCrossing from here
// on, and m_requestedMode keeps the mode asked for so that checkDrawable can decide about
// collecting again.
bool OdGiSelectProcImpl::set(const OdGePoint2d* points, OdInt32 count, OdInt32 mode, OdGsSelectionReactor* pReactor)
{
    if (count < 0 || (count > 0 && !points))
        throw OdError(eInvalidInput);
    m_mode = m_requestedMode = mode;
    m_selectionPoints.clear();
    m_pReactor = pReactor;
    m_boxIsArea = false;
    m_collectPaths = false;
    if (mode == kPoint) {
        m_mode = kCrossing;
        // Without a context the view is unknown, so collecting is assumed; setDrawContext turns it
        // off if the view proves to have render mode 0.
        if (!OdGiGeometrySimplifier::m_pDrawContext || viewRenderMode() != 0) {
            m_collectPaths = true;
            resetCollected();
        }
    }
    m_selectionBox = OdGeExtents2d();
    if (count == 2 && m_mode < kFence) {
        const OdGePoint2d& p0 = points[0];
        const OdGePoint2d& p1 = points[1];
        // Corners are stored in order around the rectangle: (10, 0) and (0, 5) become (10, 0),
        // (10, 5), (0, 5), (0, 0), with the box from (0, 0) to (10, 5).
        m_selectionPoints.reserve(4);
        m_selectionPoints.append(p0);
        m_selectionPoints.append(OdGePoint2d(p0.x, p1.y));
        m_selectionPoints.append(p1);
        m_selectionPoints.append(OdGePoint2d(p1.x, p0.y));
        m_selectionBox.set(OdGePoint2d(std::min(p0.x, p1.x), std::min(p0.y, p1.y)),
                           OdGePoint2d(std::max(p0.x, p1.x), std::max(p0.y, p1.y)));
        // Here the box is the area itself; for other point lists it only bounds them.
        m_boxIsArea = true;
    } else {
        m_selectionPoints.reserve(OdUInt32(count));
        for (OdInt32 i = 0; i < count; ++i) {
            m_selectionPoints.append(points[i]);
            m_selectionBox.addPoint(points[i]);
        }
    }
    m_reactorTakesPaths = true;
    if (m_pReactor) {
        try {
            // The probe gets a head pointer of its own, so it stays out of the live chain. The
            // reactor must expect this description, which names no drawable.
            OdGiLocalDrawableDesc* pHead = nullptr;
            OdGiLocalDrawableDesc probe(pHead);
            m_reactorTakesPaths = m_pReactor->selected(probe, viewport()) != OdGsSelectionReactor::kNotTakingPaths;
        } catch (...) {
            // A reactor that cannot answer the probe is taken to take paths.
            m_reactorTakesPaths = true;
        }
    }
    return m_reactorTakesPaths;
}

void OdGiSelectProcImpl::get(OdArray<OdGePoint2d>& points, OdInt32& mode) const
{
    points = m_selectionPoints;
    mode = m_collectPaths ? OdInt32(kPoint) : m_mode;
}

void OdGiSelectProcImpl::setDrawContext(OdGiConveyorContext* pDrawContext)
{
    // Faces are tested by the view's render mode, so a context must have a view.
    if (pDrawContext && !pDrawContext->view())
        throw OdError(eInvalidInput);
    // Both bases receive the context. The check above throws before either is changed, so they
    // cannot end up with different ones.
    OdGiGeometrySimplifier::setDrawContext(pDrawContext);
    OdGiConveyorNodeImpl::setDrawContext(pDrawContext);
    if (!pDrawContext)
        return;
    const OdInt32 renderMode = viewRenderMode();
    if (renderMode == 0) {
        m_collectPaths = false;
        m_renderMode = 1;
    } else if (renderMode >= 2) {
        m_renderMode = 3;
    }
}

// Returns 0, no bits set, without a reactor, a context or a marked description. A set bit
// therefore proves that m_pReactor is not null, and callers rely on this.
OdUInt32 OdGiSelectProcImpl::callSelected()
{
    OdGiConveyorContext* pContext = OdGiGeometrySimplifier::m_pDrawContext;
    if (!m_pReactor || !pContext)
        return 0;
    const OdGiLocalDrawableDesc* pMarked = pContext->currentDrawableDescMarked();
    return pMarked ? m_pReactor->selected(*pMarked, viewport()) : 0;
}

void OdGiSelectProcImpl::reportHit()
{
    if (m_collectPaths)
        return;
    OdGiLocalDrawableDesc* pDesc = currentDesc();
    if (!pDesc)
        return;
    if (isWindowMode()) {
        // In a window mode a hit means geometry that is not wholly inside, so it counts against
        // the drawable. Without paths to tell apart and without the two drawable flags, one such
        // hit settles the matter and the drawable is done.
        pDesc->selectionFlags |= OdGiDrawableDesc::kSelectionHit | OdGiDrawableDesc::kSelectionNotInWindow;
        if (!m_reactorTakesPaths && !(pDesc->drawableFlags & kSelectBlockOrExempt))
            pDesc->selectionFlags |= OdGiDrawableDesc::kSelectionDone;
        return;
    }
    if (!m_pReactor)
        return;
    const OdUInt32 code = callSelected();
    if (code & OdGsSelectionReactor::kNotTakingPaths) {
        m_pReactor->selectedDesc(*pDesc);
        return;
    }
    if (code & OdGsSelectionReactor::kMarkDone)
        pDesc->selectionFlags |= OdGiDrawableDesc::kSelectionDone;
    if (code & OdGsSelectionReactor::kStopSelection)
        pDesc->selectionFlags |= OdGiDrawableDesc::kSelectionStop;
}

// Looks outward for a drawable that this one belongs to. A description without an id is part of
// any enclosing one that has an id; a description with an id is a part only if an enclosing one
// has flag 0x4.
bool OdGiSelectProcImpl::isNestedPart(const OdGiDrawableDesc& desc) const
{
    for (const OdGiDrawableDesc* pOuter = desc.pParent; pOuter; pOuter = pOuter->pParent) {
        if (!desc.persistId && pOuter->persistId)
            return true;
        if (desc.persistId && (pOuter->drawableFlags & 0x4))
            return true;
    }
    return false;
}

void OdGiSelectProcImpl::checkDrawable(OdInt32 flags)
{
    // A negative value may carry this bit too: -1 becomes -3, which is still negative, so the
    // collected hits are reported below after the render mode has been looked at.
    if (flags & 0x2) {
        flags &= ~0x2;
        if (m_requestedMode == kPoint)
            m_collectPaths = !OdGiGeometrySimplifier::m_pDrawContext || viewRenderMode() != 0;
        if (flags == 0)
            return;
    }
    // An open record keeps this branch in use even when the lines above have just turned
    // collecting off, so that hit is still reported.
    if (m_collectPaths || m_currentHit.path) {
        if (flags < 0)
            reportCollected();
        return;
    }
    if (flags < 0)
        return;
    OdGiLocalDrawableDesc* pDesc = currentDesc();
    if (!pDesc)
        return;
    OdUInt32& selection = pDesc->selectionFlags;
    if ((selection & OdGiDrawableDesc::kSelectionDone) && (pDesc->drawableFlags & kSelectBlockOrExempt))
        return;
    bool hit = (selection & OdGiDrawableDesc::kSelectionHit) != 0;
    if (selection & OdGiDrawableDesc::kSelectionReport) {
        if (callSelected() & OdGsSelectionReactor::kNotTakingPaths)
            m_pReactor->selectedDesc(*pDesc);
        hit = true;
    }
    const auto askAndMaybeStop = [&] {
        if (callSelected() & OdGsSelectionReactor::kStopSelection)
            selection |= OdGiDrawableDesc::kSelectionStop;
    };
    const bool testedSinceCheck = (selection & OdGiDrawableDesc::kSelectionTestedSinceCheck) != 0;
    const bool notInWindow = (selection & OdGiDrawableDesc::kSelectionNotInWindow) != 0;
    // Closes one stretch of geometry: if it was tested and stayed inside the window, the reactor
    // is asked. Both flags are then cleared so that the next stretch is judged by itself.
    if (flags & 0x1) {
        if (isWindowMode() && !notInWindow && testedSinceCheck)
            askAndMaybeStop();
        selection &= ~OdUInt32(OdGiDrawableDesc::kSelectionNotInWindow | OdGiDrawableDesc::kSelectionTestedSinceCheck);
        return;
    }
    if (isWindowMode()) {
        const bool reportedByOwner = (selection & OdGiDrawableDesc::kSelectionReport) != 0;
        // A window selects a drawable by the absence of hits. That alone would also select one
        // that drew nothing, so kSelectionTested is required before the reactor is told.
        if (!(selection & OdGiDrawableDesc::kSelectionHit) && !reportedByOwner && !isNestedPart(*pDesc)) {
            if (selection & OdGiDrawableDesc::kSelectionTested) {
                const OdUInt32 code = callSelected();
                if ((code & OdGsSelectionReactor::kNotTakingPaths) && m_pReactor)
                    m_pReactor->selectedDesc(*pDesc);
                if (code & OdGsSelectionReactor::kStopSelection)
                    selection |= OdGiDrawableDesc::kSelectionStop;
            }
        } else if (!notInWindow && testedSinceCheck) {
            askAndMaybeStop();
        }
        if (selection & OdGiDrawableDesc::kSelectionTested)
            pDesc->markEnclosing(OdGiDrawableDesc::kSelectionTested);
    }
    // In a window mode this makes a failing part fail its enclosing drawables too, as their own
    // check looks for the hit flag.
    if (hit)
        pDesc->markEnclosing(OdGiDrawableDesc::kSelectionHit);
}

// Collected hits.

void OdGiSelectProcImpl::resetCollected()
{
    // Records hold plain pointers into the path tree, so they are dropped before the tree that
    // owns the elements.
    m_hits.clear();
    m_currentHit = HitRecord();
    m_pathRoot.children.clear();
}

// Walks the live and saved chains together from the innermost level out; both must end at once.
// The marker must match too, so two markers within one drawable give two records.
bool OdGiSelectProcImpl::currentHitMatchesChain() const
{
    const OdGiDrawableDesc* pLive = currentDesc();
    const OdGiDrawableDesc* pSaved = m_currentHit.path;
    for (; pLive && pSaved; pLive = pLive->pParent, pSaved = pSaved->pParent) {
        if (pLive->persistId != pSaved->persistId || pLive->pDrawable != pSaved->pDrawable)
            return false;
    }
    if (pLive || pSaved)
        return false;
    OdGiConveyorContext* pContext = OdGiGeometrySimplifier::m_pDrawContext;
    const OdGiLocalDrawableDesc* pMarked = pContext ? pContext->currentDrawableDescMarked() : nullptr;
    return (pMarked ? pMarked->selectionMarker() : -1) == m_currentHit.marker;
}

OdGiSelectProcImpl::PathSaverElement* OdGiSelectProcImpl::pathElementFor(const OdGiLocalDrawableDesc& desc,
                                                                         PathSaverElement& parentElement)
{
    for (const auto& pChild : parentElement.children) {
        if (pChild->persistId == desc.persistId && pChild->pDrawable == desc.pDrawable)
            return pChild.get();
    }
    // Children of the root get a null parent, so walks along pParent end at the outermost drawable
    // and never reach the root element.
    auto pElement =
        std::make_unique<PathSaverElement>(desc, &parentElement == &m_pathRoot ? nullptr : &parentElement);
    const OdGiViewport& vp = viewport();
    const OdGeMatrix3d modelToEye = vp.getModelToEyeTransform();
    const OdGeTol tol(kOdGeDefaultTol);
    // A transform is kept only where it differs from the world to eye transform; null stands for
    // no difference. An equal matrix of the first sibling is shared instead of copied.
    if (!modelToEye.isEqualTo(vp.getWorldToEyeTransform(), tol)) {
        const auto& siblings = parentElement.children;
        if (!siblings.empty() && siblings.front()->transform && siblings.front()->transform->isEqualTo(modelToEye, tol))
            pElement->transform = siblings.front()->transform;
        else
            pElement->transform = std::make_shared<const OdGeMatrix3d>(modelToEye);
    }
    parentElement.children.push_back(std::move(pElement));
    // The pointer stays valid as the list grows, because the vector moves the owning pointers and
    // not the elements.
    return parentElement.children.back().get();
}

void OdGiSelectProcImpl::recordDepth(const OdGePoint3d& point, bool finish, bool keepMaximum)
{
    // A record stays open while points come from the same path and marker. A change of either, or
    // finish, closes it; with finish the point itself is ignored.
    if (m_currentHit.path && (finish || !currentHitMatchesChain())) {
        m_hits.push_back(m_currentHit);
        m_currentHit = HitRecord();
    }
    if (finish)
        return;
    if (!m_currentHit.path) {
        const OdGiLocalDrawableDesc* pHead = currentDesc();
        if (!pHead)
            return;
        // The chain runs from the innermost description out; the tree from the outermost in.
        std::vector<const OdGiLocalDrawableDesc*> chain;
        for (const OdGiLocalDrawableDesc* p = pHead; p; p = p->enclosing())
            chain.push_back(p);
        PathSaverElement* pElement = &m_pathRoot;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            pElement = pathElementFor(**it, *pElement);
        m_currentHit.path = pElement;
        OdGiConveyorContext* pContext = OdGiGeometrySimplifier::m_pDrawContext;
        const OdGiLocalDrawableDesc* pMarked = pContext->currentDrawableDescMarked();
        m_currentHit.marker = pMarked ? pMarked->selectionMarker() : -1;
    }
    if (m_inFace)
        m_currentHit.flags |= kFaceHit;
    // Depths 4, 2 and 7 with keepMaximum leave a minimum of 2 and a maximum of 7.
    m_currentHit.minDepth = std::min(m_currentHit.minDepth, point.z);
    m_currentHit.flags |= kMinDepthSet;
    if (keepMaximum) {
        // The record starts at the largest double: the first maximum is taken as it is.
        m_currentHit.maxDepth =
            (m_currentHit.flags & kMaxDepthSet) ? std::max(m_currentHit.maxDepth, point.z) : point.z;
        m_currentHit.flags |= kMaxDepthSet;
    }
}

void OdGiSelectProcImpl::reportCollected()
{
    // Empties the collection on every way out, including a missing reactor and an exception thrown
    // by one.
    struct Reset {
        OdGiSelectProcImpl& proc;
        ~Reset() { proc.resetCollected(); }
    } reset{*this};

    recordDepth(OdGePoint3d(), true);
    std::vector<HitRecord>& hits = m_hits;
    for (std::size_t i = 0; i < hits.size(); ++i)
        hits[i].order = OdUInt32(i);
    // Greatest depth first; depths within the tolerance keep their order (a stable insertion).
    for (std::size_t i = 1; i < hits.size(); ++i) {
        // Comparing within a tolerance is no strict weak ordering, which std::stable_sort
        // requires; insertion does without. Minimum depths 5, 3 and 8 end as 8, 5, 3.
        HitRecord record = hits[i];
        std::size_t j = i;
        for (; j > 0 && hits[j - 1].minDepth < record.minDepth - kOdGeDefaultTol; --j)
            hits[j] = hits[j - 1];
        hits[j] = record;
    }
    // The record reaching deepest moves in front of the first face record before it.
    std::size_t deepest = hits.size();
    for (std::size_t i = 0; i < hits.size(); ++i) {
        // Only records with a maximum compete, and the first of equal maxima wins.
        if ((hits[i].flags & kMaxDepthSet) && (deepest == hits.size() || hits[i].maxDepth > hits[deepest].maxDepth))
            deepest = i;
    }
    if (deepest < hits.size()) {
        for (std::size_t i = 0; i < deepest; ++i) {
            if (hits[i].flags & kFaceHit) {
                // Rotating keeps the order of the others: face A, B, deepest C becomes C, A, B.
                // Without a face record before the deepest one, nothing moves.
                std::rotate(hits.begin() + std::ptrdiff_t(i), hits.begin() + std::ptrdiff_t(deepest),
                            hits.begin() + std::ptrdiff_t(deepest) + 1);
                break;
            }
        }
    }
    if (!m_pReactor)
        return;
    OdStaticRxObject<OdGiViewportReactorSelected> wrapper(viewport());
    const auto pathHas = [](const PathSaverElement* pLeaf, OdUInt32 bit) {
        for (const OdGiDrawableDesc* p = pLeaf; p; p = p->pParent) {
            if (p->selectionFlags & bit)
                return true;
        }
        return false;
    };
    for (const HitRecord& record : hits) {
        // Records of one path share their leaf, so a done flag set below for one marker also skips
        // the later records of that path.
        PathSaverElement* pLeaf = record.path;
        if (!pLeaf || pathHas(pLeaf, OdGiDrawableDesc::kSelectionDone))
            continue;
        // The shared leaf takes each record's marker just before the reactor sees it.
        pLeaf->marker = record.marker;
        wrapper.setTransform(pLeaf->transform);
        const OdUInt32 code = m_pReactor->selected(*pLeaf, wrapper);
        if (code & OdGsSelectionReactor::kNotTakingPaths) {
            m_pReactor->selectedDesc(*pLeaf);
            // On this branch the answer's stop bit is not read; a stop is recognised by the flag
            // on the path's descriptions.
            if (pathHas(pLeaf, OdGiDrawableDesc::kSelectionStop))
                break;
            continue;
        }
        if (code & OdGsSelectionReactor::kMarkDone)
            pLeaf->selectionFlags |= OdGiDrawableDesc::kSelectionDone;
        if (code & OdGsSelectionReactor::kStopSelection)
            break;
    }
}
