// The per-layer side of the graphics-system vectorizer while an entity node is
// regenerated: the current layer's node and traits, the per-layer entries of the
// entity metafile being recorded, materials found through the model's material cache,
// and the highlighting of the node's selected sub-entities.
#include "gs/view/OdGsBaseVectorizer.h"

#include "gs/cache/OdGsEntityNode.h"
#include "gs/cache/OdGsHighlightMarkerSet.h"
#include "gs/cache/OdGsLayerNode.h"
#include "gs/cache/OdGsMaterialNode.h"
#include "gs/cache/OdGsModel.h"
#include "gs/view/OdGsBaseVectorizeDevice.h"
#include "gs/view/OdGsViewImpl.h"

// A viewport-dependent layer keeps traits per view, so the local view id picks the slot; any other
// layer is read from slot 0.
bool OdGsBaseVectorizer::isLayerOffForView(const OdGsLayerNode& node) const
{
    const OdUInt32 index = node.isViewportDependent() ? boundViewRef().localViewId(node.model()) : 0;
    return (node.traitsFor(index).flags & OdGiLayerTraitsData::kHidden) != 0;
}

// The node of the last call is reused while it belongs to the current model, matches the id and is
// still valid; otherwise the model is asked. Without a model, or without a node in it, the base
// class loads the layer.
OdDbStub* OdGsBaseVectorizer::loadLayerTraits(OdDbStub* layerId)
{
    if (!m_pCurrentModel)
        return OdGiBaseVectorizerImpl::loadLayerTraits(layerId);
    OdGsLayerNode* pNode = m_pCurrentLayerNode;
    if (!pNode || pNode->model() != m_pCurrentModel || pNode->underlyingDrawableId() != layerId || pNode->isInvalid())
        pNode = m_pCurrentModel->layerNode(layerId, *this);
    m_pCurrentLayerNode = pNode;
    if (!pNode) {
        m_pLayerTraits = nullptr;
        return OdGiBaseVectorizerImpl::loadLayerTraits(layerId);
    }
    // Updated before the traits are read, because the hidden flag decides below whether an entry
    // is reserved.
    pNode->update(*this);
    const OdGiLayerTraitsData& traits = pNode->traitsFor(boundViewRef().localViewId(m_pCurrentModel));
    m_pLayerTraits = &traits;
    // Geometry on a layer that is off goes into an entry of its own, so that the
    // layer can be turned on again without regenerating.
    if ((traits.flags & OdGiLayerTraitsData::kHidden) && !(m_options & kOptionNoLayerSplit) &&
        (!(traits.flags & OdGiLayerTraitsData::kByBlockLayer) || !byBlockTraits()))
        switchLayerEntry(pNode, false);
    return pNode->underlyingDrawableId();
}

const OdGiLayerTraitsData& OdGsBaseVectorizer::layerTraitsData() const
{
    if (m_pCurrentModel && m_pLayerTraits)
        return *m_pLayerTraits;
    return OdGiBaseVectorizerImpl::layerTraitsData();
}

void OdGsBaseVectorizer::enterModel(OdGsModel* pModel)
{
    if (pModel == m_pCurrentModel)
        return;
    // Layer nodes belong to one model: the next primitive finds its layer anew.
    m_pCurrentModel = pModel;
    m_pCurrentLayerNode = nullptr;
    m_pLayerTraits = nullptr;
    forgetLayerTraits();
}

void OdGsBaseVectorizer::setRecordingMetafile(OdGsEntityNode::Metafile* pMetafile)
{
    m_pRecordingMetafile = pMetafile;
    // Null clears the entry too, and switchLayerEntry() then does nothing.
    m_pRecordingEntry = pMetafile ? &pMetafile->firstEntry : nullptr;
}

// Layers A, A, B, A give three entries: a repeat stays where it is, but a return to A does not
// reopen the first entry. With bRecord false the entry is only reserved for the layer and gets no
// metafile.
void OdGsBaseVectorizer::switchLayerEntry(OdGsLayerNode* pLayerNode, bool bRecord)
{
    LayerEntry* pEntry = m_pRecordingEntry;
    if (!pEntry || !m_pRecordingMetafile)
        return;
    if (pEntry->pMetafile) {
        if (!pEntry->pLayerNode || pEntry->pLayerNode == pLayerNode)
            return;
        endRecording(pEntry->pMetafile.get());
        // Read only after endRecording(), whose override may set it. If set, the metafile just
        // ended is released and its entry used again; if not, it is kept and a new entry is
        // appended.
        if (m_bRecordingActive) {
            pEntry->pMetafile.release();
            pEntry->pLayerNode = nullptr;
        } else {
            pEntry = m_pRecordingMetafile->appendEntry();
        }
    } else if (pEntry->pLayerNode && isLayerOffForView(*pEntry->pLayerNode)) {
        // An entry reserved for a layer that is off has no metafile but must stay in the list.
        pEntry = m_pRecordingMetafile->appendEntry();
    }
    m_pRecordingEntry = pEntry;
    pEntry->pLayerNode = pLayerNode;
    if (!bRecord)
        return;
    createMetafile(pEntry->pMetafile);
    beginRecording(pEntry->pMetafile.get());
}

// Needs a current model. The entry is switched first, so the material notice falls into the
// recording of the new entry.
void OdGsBaseVectorizer::prepareModelGeometry(const OdGiSubEntityTraitsData& traits)
{
    switchLayerEntry(m_pCurrentLayerNode, true);
    if (traits.material) {
        if (OdGsMaterialCache* pCache = m_pCurrentModel->materialCache()) {
            pCache->setMaterial(*this, traits.material, false);
            onMaterialChanged(traits.material, pCache->currentNode());
        }
    }
}

// Markers decide only if the device leaves highlighting to the vectorizer, the set is not empty
// and the selection marker is not 0; otherwise the state bit does. The drawable is not checked
// when there is no device or the device highlights whole nodes.
bool OdGsBaseVectorizer::isHighlightedGeometry()
{
    const OdGsBaseVectorizeDevice* pDevice = boundViewRef().baseDevice();
    const OdUInt32 deviceFlags = pDevice ? pDevice->deviceFlags() : 0;
    if ((deviceFlags & OdGsBaseVectorizeDevice::kHighlightsItself) || !m_pHighlightMarkers || !m_pHighlightMarkers->hasMarkers() ||
        selectionMarker() == 0)
        return hasStateFlag(kStateHighlighted);
    return m_pHighlightMarkers->containsMarker(selectionMarker()) &&
           (!pDevice || (deviceFlags & OdGsBaseVectorizeDevice::kHighlightsWholeNode) ||
            m_pHighlightMarkers->acceptsDrawable(OdGiBaseVectorizer::currentDrawableDesc()));
}
