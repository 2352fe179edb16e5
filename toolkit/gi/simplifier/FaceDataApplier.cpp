/*
 * Feeds per-item values into the traits and later restores what was there before. A constructor
 * saves the values that its arrays can change, each apply call handles one item, and end puts back
 * only what was really set. An apply call runs in a fixed order: marker, visibility, values,
 * notice to the context, and last the question whether the item is drawn. The index of the last
 * item set for each kind of value is kept between calls, which saves repeated settings.
 */
#include "gi/simplifier/FaceDataApplier.h"

#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/material/OdGiMapper.h"
#include "runtime/OdGiDrawableTraits.h"

#include <memory>

OdGiDataApplierBase::OdGiDataApplierBase(OdGiSubEntityTraits* pTraits, OdGiConveyorContext* pContext)
    : m_pTraits(pTraits), m_pContext(pContext)
{
}

void OdGiDataApplierBase::begin(const Common& data, bool bOtherValues)
{
    // Copies only the array pointers, so the arrays must outlive the last apply call.
    m_common = data;
    m_bValues = bOtherValues || data.colors || data.trueColors || data.layerIds;
    m_bAny = m_bValues || data.selectionMarkers || data.visibility;
    m_bNotifyMarkers = data.selectionMarkers &&
                       (m_pContext->drawContextFlags() & OdGiConveyorContext::kNotifyMarkers);
    // One saved colour serves both kinds of colour array, since setting either one changes the
    // traits' colour.
    if (data.colors || data.trueColors)
        m_savedColor = m_pTraits->trueColor();
    if (data.layerIds)
        m_pSavedLayer = m_pTraits->layer();
}

int OdGiDataApplierBase::applyMarkerAndVisibility(OdInt32 i)
{
    // Also covers an applier built with a null pointer: begin never ran, m_bAny is still false,
    // and every item is drawn without touching the traits or the context.
    if (!m_bAny)
        return 1;
    if (m_common.selectionMarkers)
        m_pTraits->setSelectionMarker(m_common.selectionMarkers[i]);
    // A hidden item stops here, before its values are set, so the next visible item is compared
    // with the last item that was really applied.
    if (m_common.visibility && m_common.visibility[i] == 0)
        return 0;
    if (!m_bValues) {
        if (m_bNotifyMarkers)
            m_pContext->onTraitsModified();
        return m_pContext->effectivelyVisible() ? 1 : 0;
    }
    return -1;
}

bool OdGiDataApplierBase::applyColorAndLayer(OdInt32 i)
{
    const Common& d = m_common;
    bool bSet = false;
    // Compares values, not indices: for the colours 3, 3, 5 the traits are set for items 0 and 2
    // only.
    if (d.colors && (m_lastColor < 0 || d.colors[m_lastColor] != d.colors[i])) {
        m_pTraits->setColor(d.colors[i]);
        m_lastColor = i;
        // The colour just set has replaced the true colour in the traits, so the true colour must
        // be set again even if it equals the last one. True colours come second and so win where
        // both arrays exist.
        m_lastTrueColor = -1;
        m_bColorChanged = bSet = true;
    }
    if (d.trueColors && (m_lastTrueColor < 0 || !(d.trueColors[m_lastTrueColor] == d.trueColors[i]))) {
        m_pTraits->setTrueColor(d.trueColors[i]);
        m_lastTrueColor = i;
        m_bColorChanged = bSet = true;
    }
    if (d.layerIds && (m_lastLayer < 0 || d.layerIds[m_lastLayer] != d.layerIds[i])) {
        m_pTraits->setLayer(d.layerIds[i]);
        m_lastLayer = i;
        m_bLayerChanged = bSet = true;
    }
    return bSet;
}

bool OdGiDataApplierBase::finishItem(bool bSet)
{
    // The notice comes first, so that visibility is judged on the traits just set.
    if (bSet || m_bNotifyMarkers)
        m_pContext->onTraitsModified();
    return m_pContext->effectivelyVisible();
}

bool OdGiDataApplierBase::restoreColorAndLayer()
{
    bool bRestored = false;
    // Depends on what was set, not on which arrays exist, so traits that were never touched are
    // left alone and cause no notice.
    if (m_bColorChanged) {
        m_pTraits->setTrueColor(m_savedColor);
        bRestored = true;
    }
    if (m_bLayerChanged) {
        m_pTraits->setLayer(m_pSavedLayer);
        bRestored = true;
    }
    return bRestored;
}

void OdGiDataApplierBase::notifyRestored()
{
    try {
        m_pContext->onTraitsModified();
    }
    catch (...) {
        // Leaving a destructor: the traits themselves are already back.
    }
}

FaceDataApplier::FaceDataApplier(const OdGiFaceData* pData, OdGiSubEntityTraits* pTraits,
                                 OdGiConveyorContext* pContext, bool bForEdges)
    : OdGiDataApplierBase(pTraits, pContext), m_pData(pTraits && pContext ? pData : nullptr),
      m_bForEdges(bForEdges)
{
    if (!m_pData)
        return;
    const OdGiFaceData& d = *m_pData;
    // Materials and mappers do not count when drawing edges, so a face applier for edges with only
    // those arrays has no data and does nothing.
    begin({d.colors, d.trueColors, d.layerIds, d.selectionMarkers, d.visibility},
          d.transparencies || (!bForEdges && (d.materialIds || d.mappers)));
    if (d.transparencies)
        m_savedTransparency = pTraits->transparency();
    if (!bForEdges && d.materialIds)
        m_pSavedMaterial = pTraits->material();
    // Keeps a copy of the mapper that this object owns. If the traits had none, the pointer stays
    // null and end sets null again.
    if (!bForEdges && d.mappers && pTraits->mapper())
        m_pSavedMapper = new OdGiMapper(*pTraits->mapper());
}

FaceDataApplier::~FaceDataApplier()
{
    // An exception must not leave a destructor, as that would end the program.
    try {
        end();
    }
    catch (...) {
    }
    delete m_pSavedMapper;
}

bool FaceDataApplier::applyFace(OdInt32 i)
{
    const int step = applyMarkerAndVisibility(i);
    if (step >= 0)
        return step == 1;
    const OdGiFaceData& d = *m_pData;
    bool bSet = applyColorAndLayer(i);
    if (!m_bForEdges && d.materialIds &&
        (m_lastMaterial < 0 || d.materialIds[m_lastMaterial] != d.materialIds[i])) {
        m_pTraits->setMaterial(d.materialIds[i]);
        m_lastMaterial = i;
        m_bMaterialChanged = bSet = true;
    }
    if (!m_bForEdges && d.mappers) {
        // Mappers are set for every face without a comparison, so each face that gets this far
        // also sends a notice.
        m_pTraits->setMapper(&d.mappers[i]);
        m_bMapperChanged = bSet = true;
    }
    if (d.transparencies &&
        (m_lastTransparency < 0 || d.transparencies[m_lastTransparency] != d.transparencies[i])) {
        m_pTraits->setTransparency(d.transparencies[i]);
        m_lastTransparency = i;
        m_bTransparencyChanged = bSet = true;
    }
    return finishItem(bSet);
}

void FaceDataApplier::end()
{
    if (m_bEnded)
        return;
    // Set before anything is restored, so that if a setter throws, the destructor's call does not
    // start over. No face may be applied after this, because its values would not be put back.
    m_bEnded = true;
    // The local owner keeps the mapper alive until setMapper has returned and frees it even when a
    // setter throws. Clearing the member keeps the destructor from deleting it a second time.
    std::unique_ptr<OdGiMapper> pSavedMapper(m_pSavedMapper);
    m_pSavedMapper = nullptr;
    bool bRestored = restoreColorAndLayer();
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
    // One notice follows after all values are back, so the context does not see a half restored
    // state.
    if (bRestored)
        notifyRestored();
}

EdgeDataApplier::EdgeDataApplier(const OdGiEdgeData* pData, OdGiSubEntityTraits* pTraits,
                                 OdGiConveyorContext* pContext)
    : OdGiDataApplierBase(pTraits, pContext), m_pData(pTraits && pContext ? pData : nullptr)
{
    if (!m_pData)
        return;
    const OdGiEdgeData& d = *m_pData;
    // A line type is the only value that edges add to the shared ones, so it alone decides the
    // last argument.
    begin({d.colors, d.trueColors, d.layerIds, d.selectionMarkers, d.visibility}, d.lineTypeIds != nullptr);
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
    const int step = applyMarkerAndVisibility(i);
    if (step >= 0)
        return step == 1;
    const OdGiEdgeData& d = *m_pData;
    bool bSet = applyColorAndLayer(i);
    // Follows the rule for colours: -1 forces the first setting, and later edges set the line type
    // only when it differs.
    if (d.lineTypeIds && (m_lastLineType < 0 || d.lineTypeIds[m_lastLineType] != d.lineTypeIds[i])) {
        m_pTraits->setLineType(d.lineTypeIds[i]);
        m_lastLineType = i;
        m_bLineTypeChanged = bSet = true;
    }
    return finishItem(bSet);
}

void EdgeDataApplier::end()
{
    if (m_bEnded)
        return;
    // As for faces, a second call does nothing, so calling end before the destructor runs is fine.
    m_bEnded = true;
    bool bRestored = restoreColorAndLayer();
    if (m_bLineTypeChanged) {
        m_pTraits->setLineType(m_pSavedLineType);
        bRestored = true;
    }
    if (bRestored)
        notifyRestored();
}
