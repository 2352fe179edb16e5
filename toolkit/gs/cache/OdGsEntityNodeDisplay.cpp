// Playing an entity node's metafiles and displaying the node through a vectorizer.

#include "gi/context/OdGiContext.h"
#include "gs/cache/OdGsEntityNode.h"
#include "gs/cache/OdGsHighlightMarkerSet.h"
#include "gs/cache/OdGsLayerNode.h"
#include "gs/cache/OdGsModel.h"
#include "gs/cache/OdGsNestedMetafile.h"
#include "gs/view/OdGsBaseVectorizer.h"
#include "gs/view/OdGsViewImpl.h"
#include "runtime/OdGiDrawable.h"

namespace entity_display {

// The drawable's flags that say it has nothing to draw from a metafile.
constexpr OdUInt32 kNotFromMetafile = 0x85;
// The view asks for the selection path to be highlighted.
constexpr OdUInt32 kViewHighlightsPath = 0x1000;
// Draw flag of traits that highlight through the selection path.
constexpr OdUInt32 kDrawFlagHighlightPath = 0x4000000;
// Run flag of a description drawn for the selection path only.
constexpr OdUInt32 kRunFlagPathOnly = 0x40;

bool isNestedMetafile(const OdRxObject* pMetafile)
{
    return !OdGsNestedMetafile::query(pMetafile).isNull();
}

// Puts the vectorizer's play kind back, and sets the highlight bit again when the
// play cleared it, however the play ends.
class PlayScope {
public:
    // The old kind is read in the initializer list, before setPlayKind replaces it. The highlight
    // bit is cleared only when it is set and the marker set has markers. m_bHighlightCleared
    // remembers that, so the destructor never turns on a bit that was off before the play.
    PlayScope(OdGsBaseVectorizer& vectorizer, OdUInt32 kind)
        : m_vectorizer(vectorizer), m_savedKind(vectorizer.playKind())
    {
        vectorizer.setPlayKind(kind);
        const OdGsHighlightMarkerSet* pMarkers = vectorizer.highlightMarkers();
        m_bHighlightCleared = vectorizer.hasStateFlag(OdGiBaseVectorizerImpl::kStateHighlighted) && pMarkers &&
                              pMarkers->hasMarkers();
        if (m_bHighlightCleared)
            vectorizer.setStateFlag(OdGiBaseVectorizerImpl::kStateHighlighted, false);
    }
    ~PlayScope()
    {
        if (m_bHighlightCleared)
            m_vectorizer.setStateFlag(OdGiBaseVectorizerImpl::kStateHighlighted, true);
        m_vectorizer.setPlayKind(m_savedKind);
    }
    PlayScope(const PlayScope&) = delete;
    PlayScope& operator=(const PlayScope&) = delete;

private:
    OdGsBaseVectorizer& m_vectorizer;
    OdUInt32 m_savedKind;
    bool m_bHighlightCleared = false;
};

// Without a graphics context the answer is false, so layers that do not plot are then shown.
bool isPlotting(OdGsBaseVectorizer& vectorizer)
{
    OdGiContext* pContext = vectorizer.giContext();
    return pContext && pContext->isPlotGeneration();
}

}  // namespace entity_display

using namespace entity_display;

bool OdGsEntityNode::entryShown(const LayerEntry& entry, OdGsBaseVectorizer& vectorizer, OdUInt32 kind,
                                OdUInt32 localId) const
{
    if (entry.pMetafile.isNull())
        return false;
    if (!entry.pLayerNode)
        return true;
    const OdUInt32 flags = entry.pLayerNode->traitsFor(localId).flags;
    // The hidden bit decides alone, before the plot bit is looked at: an entry on a hidden layer
    // is shown for kind 3 even while plotting, and for no other kind.
    if (flags & OdGiLayerTraitsData::kHiddenAlways)
        return kind == 3;
    return (flags & OdGiLayerTraitsData::kPlottable) || !isPlotting(vectorizer);
}

bool OdGsEntityNode::playLayerEntries(OdGsBaseVectorizer& vectorizer, const Metafile& metafile, OdUInt32 kind,
                                      OdGsNestedMetafilePlayer* pPlayer)
{
    OdGsModel* pModel = model();
    OdGsViewImpl* pView = vectorizer.boundView();
    const OdUInt32 localId = pModel && pView ? pView->localViewId(pModel) : 0;
    bool bPlayed = false;
    for (const LayerEntry* p = &metafile.firstEntry; p; p = p->pNext) {
        // The abort is asked for before each entry. Entries already played still count, so the
        // result can be true for a play that was cut short.
        if (vectorizer.regenAbort())
            break;
        if (p->pMetafile.isNull())
            continue;
        const bool bNested = isNestedMetafile(p->pMetafile.get());
        if (kind == 2 && !bNested)
            continue;
        if (p->pLayerNode) {
            const OdUInt32 flags = p->pLayerNode->traitsFor(localId).flags;
            // A hidden layer is not tested for plotting. Its device metafile plays for kind 3 or
            // when the player wants hidden layers, while a nested metafile always goes on to the
            // player, which decides itself.
            if (!(flags & OdGiLayerTraitsData::kHiddenAlways)) {
                if (!(flags & OdGiLayerTraitsData::kPlottable) && isPlotting(vectorizer))
                    continue;
            } else if (kind != 3 && !bNested && !(pPlayer && pPlayer->playsHiddenLayers())) {
                continue;
            }
        }
        if (bNested) {
            if (pPlayer && pPlayer->playNested(*this, p->pMetafile.get()))
                bPlayed = true;
            continue;
        }
        // The scope covers one device metafile, so the kind and the highlight bit are back in
        // place before the next entry, and a nested metafile is handed to the player without
        // either being changed.
        PlayScope scope(vectorizer, kind);
        vectorizer.playMetafile(p->pMetafile.get());
        bPlayed = true;
    }
    return bPlayed;
}

void OdGsEntityNode::display(OdGsBaseVectorizer& vectorizer)
{
    if (hasFlag(kRegenerating)) {
        setFlag(kDrawAgain, true);
        return;
    }
    OdGsViewImpl* pView = vectorizer.boundView();
    if (!pView)
        return;
    OdSmartPtr<OdGiDrawable> pDrawable = underlyingDrawable();
    if (pDrawable.isNull())
        return;
    // The geometry cached for the view serves unless the node is to be regenerated whatever it
    // holds: such a node draws its drawable afresh.
    MetafilePtr pMetafile;
    if (!hasFlag(kForceRegeneration))
        pMetafile = getMetafile(*pView, nullptr, true);
    const bool bIncomplete = !pMetafile.isNull() && (pMetafile->awareFlags & kIncomplete) != 0;
    // A vectorizer whose device records metafiles answers hasSeparateOutputs.
    const bool bPlays = vectorizer.hasSeparateOutputs();
    if (bPlays && !pMetafile.isNull() && !bIncomplete) {
        OdGiLocalDrawableDesc desc(vectorizer.drawableDescHead());
        desc.pDrawable = pDrawable.get();
        desc.persistId = pDrawable->id();
        bool bPlayed = false;
        const OdUInt32 drawableFlags = vectorizer.setAttributes(pDrawable.get());
        // All three bits must be set to keep the metafile from being played: flags of 0x81 give
        // 0x81 under the mask, which is not 0x85, so the entries still play.
        if ((drawableFlags & kNotFromMetafile) != kNotFromMetafile) {
            if ((pView->viewFlags() & kViewHighlightsPath) &&
                (vectorizer.effectiveTraits().drawFlags & kDrawFlagHighlightPath)) {
                // In this branch no entry is played; the path-only flag is up just for the
                // completion call. bPlayed stays false, so the node ends up marked kDrawAgain.
                desc.selectionFlags |= kRunFlagPathOnly;
                vectorizer.onDrawableComplete();
                desc.selectionFlags &= ~kRunFlagPathOnly;
            } else {
                bPlayed = playLayerEntries(vectorizer, *pMetafile, 1, nullptr);
                if (bPlayed)
                    vectorizer.onDrawableComplete();
            }
        }
        setFlag(kDrawAgain, !bPlayed);
        return;
    }
    // Only an incomplete metafile gets here. When none of its entries passes the layer test, the
    // node is marked and nothing is drawn; one shown entry is enough to have the drawable drawn in
    // full below.
    if (bPlays && !pMetafile.isNull()) {
        const OdUInt32 localId = pView->localViewId(model());
        bool bAnyShown = false;
        for (const LayerEntry* p = &pMetafile->firstEntry; p && !bAnyShown; p = p->pNext)
            bAnyShown = entryShown(*p, vectorizer, 1, localId);
        if (!bAnyShown) {
            setFlag(kDrawAgain, true);
            return;
        }
    }
    // Cleared before the draw, so a mark that the draw itself puts on the node is not lost.
    setFlag(kDrawAgain, false);
    vectorizer.draw(pDrawable.get());
}
