// The base vectorizer's nested drawables: the description chain, automatic
// selection markers, block contents drawn with their block's traits, and the
// restoration of all of it however a drawable's passes end.

#include "gi/vectorizer/OdGiBaseVectorizer.h"

#include "gi/context/OdGiContext.h"
#include "runtime/OdGiDrawable.h"

namespace {

// Kind codes of drawables drawn even when their traits hide them.
bool drawnEvenWhenHidden(OdUInt32 kindCode)
{
    // Asked only by drawNested; the contents of a block get no such exception and are skipped when
    // their traits hide them.
    return kindCode == 1 || kindCode == 2 || kindCode == 3 || kindCode == 10;
}

}  // namespace

// Draws one drawable as a child of the current one. The parent's flags choose between the block
// path and the plain path, and what nested draws changed is settled here afterwards.
void OdGiBaseVectorizer::draw(const OdGiDrawable* pDrawable)
{
    // Returns before any state is touched, so a skipped drawable uses up no selection marker.
    if (!pDrawable || regenAbort() || m_pModelToView->isEverythingClipped())
        return;
    // The description pushes itself onto the chain and pops itself on the way out.
    OdGiLocalDrawableDesc desc(m_pCurrentDrawable);
    desc.persistId = pDrawable->id();
    desc.pDrawable = pDrawable;
    if (desc.pParent)
        desc.enclosing()->markerOnFirstNested = m_selectionMarker;

    const bool bAutoMarkers = (m_vectorizeFlags & kAutoSelectionMarkers) != 0;
    if (bAutoMarkers) {
        m_previousSelectionMarker = m_selectionMarker;
        ++m_selectionMarker;
    }
    // Taken after the step up, so siblings advance by one however many drawables are nested in
    // them. From 0, a drawable gets 1 and its two children 2 and 3, and the next sibling gets 2.
    const OdInt32 markerAfter = m_selectionMarker;
    const auto restore = [&] {
        m_selectionMarker = markerAfter;
        if (bAutoMarkers)
            m_vectorizeFlags |= kAutoSelectionMarkers;
        else
            m_vectorizeFlags &= ~kAutoSelectionMarkers;
    };
    OdUInt32 flags = 0;
    try {
        if (desc.pParent && (desc.pParent->drawableFlags & kDrawableBlock))
            flags = drawBlockContents(pDrawable, desc);
        else
            flags = drawNested(pDrawable, desc);
    } catch (...) {
        restore();
        throw;
    }

    if (flags & kDrawableBlock)
        m_bResetTraitsPending = true;
    // Only the outermost drawable that asks for forced by-layer traits switches them off; an inner
    // one leaves the flag on for the rest of the enclosing drawable.
    if ((flags & kDrawableAsksForcedByLayer) && (m_vectorizeFlags & kForceByLayer)) {
        bool bEnclosingAsks = false;
        for (const OdGiDrawableDesc* pOuter = desc.pParent; pOuter && !bEnclosingAsks; pOuter = pOuter->pParent)
            bEnclosingAsks = (pOuter->drawableFlags & kDrawableAsksForcedByLayer) != 0;
        if (!bEnclosingAsks)
            m_vectorizeFlags &= ~kForceByLayer;
    }
    // Nested draws have overwritten the member with their own flags by now.
    m_drawableFlags = flags;
    if ((flags & kDrawableUpFlag) && desc.pParent)
        desc.pParent->drawableFlags |= kDrawableUpFlag;
    restore();
}

OdUInt32 OdGiBaseVectorizer::drawNested(const OdGiDrawable* pDrawable, OdGiLocalDrawableDesc& desc)
{
    const OdUInt32 flags = setAttributes(pDrawable);
    // Must be set before doDraw, because drawables nested in this one read it through their parent
    // pointer to choose their path.
    desc.drawableFlags = flags;
    m_drawableFlags = flags;
    if ((flags & kDrawableAsksForcedByLayer) && giContext()->forceByLayerTraits())
        m_vectorizeFlags |= kForceByLayer;
    if (needsDrawing(flags) || drawnEvenWhenHidden(pDrawable->kindCode()))
        doDraw(flags, pDrawable);
    return flags;
}

OdUInt32 OdGiBaseVectorizer::drawBlockContents(const OdGiDrawable* pDrawable, OdGiLocalDrawableDesc& desc)
{
    // The block's traits as set so far become the contents' by-block traits; the
    // drawable's own traits, the mapper and modifier buffers and their pointers
    // are put back afterwards.
    OdGiSubEntityTraitsData byBlock = m_traits;
    const OdGiSubEntityTraitsData savedTraits = m_traits;
    const OdGiSubEntityTraitsData savedEffective = m_effectiveTraits;
    OdGiMapper mapperCopy = *m_pCurrentMapper;
    OdGiLineStyleModifiersData modifiersCopy = *m_pCurrentLineStyleModifiers;
    const OdGiSubEntityTraitsData* const pSavedByBlock = m_pByBlockTraits;
    OdGiMapper* const pSavedMapper = m_pCurrentMapper;
    OdGiLineStyleModifiersData* const pSavedModifiers = m_pCurrentLineStyleModifiers;
    const OdUInt32 savedVectorizeFlags = m_vectorizeFlags;
    // The parent is not null here: draw takes this path only after testing it.
    const OdUInt32 enclosingFlags = desc.pParent->drawableFlags;

    // Runs on both the normal and the failing way out. The three pointers refer to locals of this
    // function and must not outlive them.
    const auto restore = [&] {
        setAllTraitsChanged();
        m_pByBlockTraits = pSavedByBlock;
        m_pCurrentMapper = pSavedMapper;
        m_pCurrentLineStyleModifiers = pSavedModifiers;
        m_traits = savedTraits;
        m_effectiveTraits = savedEffective;
    };
    m_pByBlockTraits = &byBlock;
    m_pCurrentMapper = &mapperCopy;
    m_pCurrentLineStyleModifiers = &modifiersCopy;
    OdUInt32 flags = 0;
    try {
        // The outer by-block pointer is passed from its saved copy, since the member already
        // points at byBlock.
        affectTraits(pSavedByBlock, byBlock);
        flags = setAttributes(pDrawable);
        desc.drawableFlags = flags;
        m_drawableFlags = flags;
        if (needsDrawing(flags)) {
            // Stricter than the test in draw: every bit of the mask has to be set in the enclosing
            // flags.
            if ((enclosingFlags & kDrawableBlockMask) == kDrawableBlockMask) {
                m_vectorizeFlags |= kDrawingBlockContents;
                try {
                    doDraw(flags, pDrawable);
                } catch (...) {
                    m_vectorizeFlags = savedVectorizeFlags;
                    throw;
                }
                // Puts back the whole word as it was on entry, not just the one bit.
                m_vectorizeFlags = savedVectorizeFlags;
            } else {
                doDraw(flags, pDrawable);
            }
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return flags;
}
