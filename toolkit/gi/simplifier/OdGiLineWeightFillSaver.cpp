/*
 * Takes the line weight, fill type and fill plane from the traits on construction and passes those
 * same values to restore on destruction; a caller may also call restore earlier with other values.
 * Traits and context are held as plain pointers, so both must stay alive until the destructor has
 * run.
 */
#include "gi/simplifier/OdGiLineWeightFillSaver.h"

#include "gi/conveyor/OdGiConveyorContext.h"
#include "runtime/OdGiDrawableTraits.h"

OdGiLineWeightFillSaver::OdGiLineWeightFillSaver(OdGiConveyorContext* pContext, OdGiSubEntityTraits* pTraits,
                                                 OdInt32 lineWeight, OdInt32 fillType)
    : m_lineWeight(lineWeight), m_fillType(fillType), m_pTraits(pTraits), m_pContext(pContext)
{
    if (!pTraits)
        return;
    // The pointer refers to this object's own member and stays null when the traits have no fill
    // plane, which restore takes as "no plane".
    if (pTraits->fillPlane(m_fillPlane))
        m_pFillPlane = &m_fillPlane;
    m_lineWeight = pTraits->lineWeight();
    m_fillType = pTraits->fillType();
}

OdGiLineWeightFillSaver::~OdGiLineWeightFillSaver()
{
    try {
        restore(m_lineWeight, m_fillType, m_pFillPlane);
    }
    catch (...) {
        // Already unwinding or leaving: the values themselves are back.
    }
}

void OdGiLineWeightFillSaver::restore(OdInt32 lineWeight, OdInt32 fillType, const OdGeVector3d* pFillPlane)
{
    if (!m_pTraits)
        return;
    bool bChanged = false;
    if (m_pTraits->lineWeight() != lineWeight) {
        m_pTraits->setLineWeight(lineWeight);
        bChanged = true;
    }
    if (m_pTraits->fillType() != fillType) {
        m_pTraits->setFillType(fillType);
        bChanged = true;
    }
    OdGeVector3d current;
    if (m_pTraits->fillPlane(current) != (pFillPlane != nullptr)) {
        m_pTraits->setFillPlane(pFillPlane);
        bChanged = true;
    }
    if (bChanged && m_pContext)
        m_pContext->onTraitsModified();
}
