#include "gi/simplifier/FaceDataApplier.h"

#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/material/OdGiMapper.h"
#include "runtime/OdGiDrawableTraits.h"

#include <memory>

namespace {
bool notifiesMarkers(const OdGiConveyorContext* pContext)
{
    return pContext && (pContext->drawContextFlags() & OdGiConveyorContext::kNotifyMarkers);
}

// Leaves a destructor quietly: the traits themselves are already back.
void notifyQuietly(OdGiConveyorContext* pContext)
{
    try {
        pContext->onTraitsModified();
    }
    catch (...) {
    }
}
}  // namespace

FaceDataApplier::FaceDataApplier(const OdGiFaceData* pData, OdGiSubEntityTraits* pTraits,
                                 OdGiConveyorContext* pContext, bool bForEdges)
    : m_pData(pTraits && pContext ? pData : nullptr), m_pTraits(pTraits), m_pContext(pContext),
      m_bForEdges(bForEdges)
{
    if (!m_pData)
        return;
    const OdGiFaceData& d = *m_pData;
    m_bValues = d.colors || d.trueColors || d.layerIds || d.transparencies ||
                (!bForEdges && (d.materialIds || d.mappers));
    m_bAny = m_bValues || d.selectionMarkers || d.visibility;
    m_bNotifyMarkers = d.selectionMarkers && notifiesMarkers(pContext);
    if (d.colors || d.trueColors)
        m_savedColor = pTraits->trueColor();
    if (d.layerIds)
        m_pSavedLayer = pTraits->layer();
    if (d.transparencies)
        m_savedTransparency = pTraits->transparency();
    if (!bForEdges && d.materialIds)
        m_pSavedMaterial = pTraits->material();
    if (!bForEdges && d.mappers && pTraits->mapper())
        m_pSavedMapper = new OdGiMapper(*pTraits->mapper());
}

FaceDataApplier::~FaceDataApplier()
{
    if (m_bEnded)
        return;
    try {
        end();
    }
    catch (...) {
    }
    delete m_pSavedMapper;
}

bool FaceDataApplier::applyFace(OdInt32 i)
{
    if (!m_bAny)
        return true;
    const OdGiFaceData& d = *m_pData;
    if (d.selectionMarkers)
        m_pTraits->setSelectionMarker(d.selectionMarkers[i]);
    if (d.visibility && d.visibility[i] == 0)
        return false;
    if (!m_bValues) {
        if (m_bNotifyMarkers)
            m_pContext->onTraitsModified();
        return m_pContext->effectivelyVisible();
    }
    bool bSet = false;
    if (d.colors && (m_lastColorFace < 0 || d.colors[m_lastColorFace] != d.colors[i])) {
        m_pTraits->setColor(d.colors[i]);
        m_lastColorFace = i;
        m_lastTrueColorFace = -1;
        m_bColorChanged = bSet = true;
    }
    if (d.trueColors && (m_lastTrueColorFace < 0 || !(d.trueColors[m_lastTrueColorFace] == d.trueColors[i]))) {
        m_pTraits->setTrueColor(d.trueColors[i]);
        m_lastTrueColorFace = i;
        m_bColorChanged = bSet = true;
    }
    if (d.layerIds && (m_lastLayerFace < 0 || d.layerIds[m_lastLayerFace] != d.layerIds[i])) {
        m_pTraits->setLayer(d.layerIds[i]);
        m_lastLayerFace = i;
        m_bLayerChanged = bSet = true;
    }
    if (!m_bForEdges && d.materialIds &&
        (m_lastMaterialFace < 0 || d.materialIds[m_lastMaterialFace] != d.materialIds[i])) {
        m_pTraits->setMaterial(d.materialIds[i]);
        m_lastMaterialFace = i;
        m_bMaterialChanged = bSet = true;
    }
    if (!m_bForEdges && d.mappers) {
        m_pTraits->setMapper(&d.mappers[i]);
        m_bMapperChanged = bSet = true;
    }
    if (d.transparencies &&
        (m_lastTransparencyFace < 0 || d.transparencies[m_lastTransparencyFace] != d.transparencies[i])) {
        m_pTraits->setTransparency(d.transparencies[i]);
        m_lastTransparencyFace = i;
        m_bTransparencyChanged = bSet = true;
    }
    // The notice comes first, so that visibility is judged on the traits just set.
    if (bSet || m_bNotifyMarkers)
        m_pContext->onTraitsModified();
    return m_pContext->effectivelyVisible();
}

void FaceDataApplier::end()
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    std::unique_ptr<OdGiMapper> pSavedMapper(m_pSavedMapper);
    m_pSavedMapper = nullptr;
    bool bRestored = false;
    if (m_bColorChanged) {
        m_pTraits->setTrueColor(m_savedColor);
        bRestored = true;
    }
    if (m_bLayerChanged) {
        m_pTraits->setLayer(m_pSavedLayer);
        bRestored = true;
    }
    if (m_bMaterialChanged) {
        m_pTraits->setMaterial(m_pSavedMaterial);
        bRestored = true;
    }
    if (m_bMapperChanged) {
        m_pTraits->setMapper(pSavedMapper.get());
        bRestored = true;
    }
    if (m_bTransparencyChanged) {
        m_pTraits->setTransparency(m_savedTransparency);
        bRestored = true;
    }
    if (bRestored)
        notifyQuietly(m_pContext);
}

EdgeDataApplier::EdgeDataApplier(const OdGiEdgeData* pData, OdGiSubEntityTraits* pTraits,
                                 OdGiConveyorContext* pContext)
    : m_pData(pTraits && pContext ? pData : nullptr), m_pTraits(pTraits), m_pContext(pContext)
{
    if (!m_pData)
        return;
    const OdGiEdgeData& d = *m_pData;
    m_bValues = d.colors || d.trueColors || d.layerIds || d.lineTypeIds;
    m_bAny = m_bValues || d.selectionMarkers || d.visibility;
    m_bNotifyMarkers = d.selectionMarkers && notifiesMarkers(pContext);
    if (d.colors || d.trueColors)
        m_savedColor = pTraits->trueColor();
    if (d.layerIds)
        m_pSavedLayer = pTraits->layer();
    if (d.lineTypeIds)
        m_pSavedLineType = pTraits->lineType();
}

EdgeDataApplier::~EdgeDataApplier()
{
    try {
        end();
    }
    catch (...) {
    }
}

bool EdgeDataApplier::applyEdge(OdInt32 i)
{
    if (!m_bAny)
        return true;
    const OdGiEdgeData& d = *m_pData;
    if (d.selectionMarkers)
        m_pTraits->setSelectionMarker(d.selectionMarkers[i]);
    if (d.visibility && d.visibility[i] == 0)
        return false;
    if (!m_bValues) {
        if (m_bNotifyMarkers)
            m_pContext->onTraitsModified();
        return m_pContext->effectivelyVisible();
    }
    bool bSet = false;
    if (d.colors && (m_lastColorEdge < 0 || d.colors[m_lastColorEdge] != d.colors[i])) {
        m_pTraits->setColor(d.colors[i]);
        m_lastColorEdge = i;
        m_lastTrueColorEdge = -1;
        m_bColorChanged = bSet = true;
    }
    if (d.trueColors && (m_lastTrueColorEdge < 0 || !(d.trueColors[m_lastTrueColorEdge] == d.trueColors[i]))) {
        m_pTraits->setTrueColor(d.trueColors[i]);
        m_lastTrueColorEdge = i;
        m_bColorChanged = bSet = true;
    }
    if (d.layerIds && (m_lastLayerEdge < 0 || d.layerIds[m_lastLayerEdge] != d.layerIds[i])) {
        m_pTraits->setLayer(d.layerIds[i]);
        m_lastLayerEdge = i;
        m_bLayerChanged = bSet = true;
    }
    if (d.lineTypeIds && (m_lastLineTypeEdge < 0 || d.lineTypeIds[m_lastLineTypeEdge] != d.lineTypeIds[i])) {
        m_pTraits->setLineType(d.lineTypeIds[i]);
        m_lastLineTypeEdge = i;
        m_bLineTypeChanged = bSet = true;
    }
    if (bSet || m_bNotifyMarkers)
        m_pContext->onTraitsModified();
    return m_pContext->effectivelyVisible();
}

void EdgeDataApplier::end()
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    bool bRestored = false;
    if (m_bColorChanged) {
        m_pTraits->setTrueColor(m_savedColor);
        bRestored = true;
    }
    if (m_bLayerChanged) {
        m_pTraits->setLayer(m_pSavedLayer);
        bRestored = true;
    }
    if (m_bLineTypeChanged) {
        m_pTraits->setLineType(m_pSavedLineType);
        bRestored = true;
    }
    if (bRestored)
        notifyQuietly(m_pContext);
}
