/*
 * Holds the scale factors, position and rotation of a block reference for one annotation scale, in
 * a data object that extends the base context data. Accessors pass the read or write guard and
 * then use the stored value directly, while copyFrom transfers all three values at once from
 * another datum of this class.
 */
#include "db/objects/OdDbBlockRefScaleData.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbBlockRefScaleData, OdDbObjectContextData)

OdDbBlockRefScaleData::OdDbBlockRefScaleData() : OdDbObjectContextData(new OdDbBlockRefScaleDataImpl) {}

OdSmartPtr<OdDbBlockRefScaleData> OdDbBlockRefScaleData::createObject()
{
    return odDbCreateObject<OdDbBlockRefScaleData>();
}

OdGeScale3d OdDbBlockRefScaleData::scaleFactors() const
{
    assertReadEnabled();
    return scaleDataImpl()->m_scaleFactors;
}

void OdDbBlockRefScaleData::setScaleFactors(const OdGeScale3d& scale)
{
    assertWriteEnabled();
    scaleDataImpl()->m_scaleFactors = scale;
}

OdGePoint3d OdDbBlockRefScaleData::position() const
{
    assertReadEnabled();
    return scaleDataImpl()->m_position;
}

void OdDbBlockRefScaleData::setPosition(const OdGePoint3d& position)
{
    assertWriteEnabled();
    scaleDataImpl()->m_position = position;
}

double OdDbBlockRefScaleData::rotation() const
{
    assertReadEnabled();
    return scaleDataImpl()->m_dRotation;
}

// The angle is stored as given, with no reduction to a single turn.
void OdDbBlockRefScaleData::setRotation(double rotation)
{
    assertWriteEnabled();
    scaleDataImpl()->m_dRotation = rotation;
}

void OdDbBlockRefScaleData::copyFrom(const OdRxObject* pSource)
{
    OdDbObjectContextData::copyFrom(pSource);
    // The cast gives null for a null source or one of another class; then only the base call above
    // has had its effect, and the three values here stay as they were.
    if (const auto* pOther = dynamic_cast<const OdDbBlockRefScaleData*>(pSource)) {
        scaleDataImpl()->m_scaleFactors = pOther->scaleDataImpl()->m_scaleFactors;
        scaleDataImpl()->m_position = pOther->scaleDataImpl()->m_position;
        scaleDataImpl()->m_dRotation = pOther->scaleDataImpl()->m_dRotation;
    }
}

void OdDbBlockRefScaleData::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbBlockRefScaleData", OdDbObjectContextData::desc(),
                      &odDbNewInstance<OdDbBlockRefScaleData>);
}

void OdDbBlockRefScaleData::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
