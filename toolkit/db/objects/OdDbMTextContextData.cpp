/*
 * Holds the placement, sizes and column settings that a multi-line text takes at one annotation
 * scale. Getters and setters only pass values to and from the implementation object behind the
 * read or write guard; nothing is measured or checked here. copyFrom carries the whole state over
 * from another datum of this class, after the base class has copied its part.
 */
#include "db/objects/OdDbMTextContextData.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbMTextContextData, OdDbObjectContextData)

OdDbMTextContextData::OdDbMTextContextData() : OdDbObjectContextData(new OdDbMTextContextDataImpl) {}

OdSmartPtr<OdDbMTextContextData> OdDbMTextContextData::createObject()
{
    return odDbCreateObject<OdDbMTextContextData>();
}

OdGePoint3d OdDbMTextContextData::location() const
{
    assertReadEnabled();
    return mtextDataImpl()->m_location;
}

void OdDbMTextContextData::setLocation(const OdGePoint3d& location)
{
    assertWriteEnabled();
    mtextDataImpl()->m_location = location;
}

OdUInt8 OdDbMTextContextData::attachment() const
{
    assertReadEnabled();
    return mtextDataImpl()->m_attachment;
}

void OdDbMTextContextData::setAttachment(OdUInt8 attachment)
{
    assertWriteEnabled();
    // Any byte is accepted; a new datum starts with 1.
    mtextDataImpl()->m_attachment = attachment;
}

OdGeVector3d OdDbMTextContextData::direction() const
{
    assertReadEnabled();
    return mtextDataImpl()->m_direction;
}

void OdDbMTextContextData::setDirection(const OdGeVector3d& direction)
{
    assertWriteEnabled();
    // Kept as given, without being normalized, so the length of the vector is preserved. A new
    // datum starts with the x axis.
    mtextDataImpl()->m_direction = direction;
}

double OdDbMTextContextData::actualWidth() const
{
    assertReadEnabled();
    // The size last put in by setActualSize or copyFrom, 0.0 until then; reading it starts no
    // layout.
    return mtextDataImpl()->m_actualWidth;
}

double OdDbMTextContextData::actualHeight() const
{
    assertReadEnabled();
    return mtextDataImpl()->m_actualHeight;
}

void OdDbMTextContextData::setActualSize(double width, double height)
{
    // Both sizes go in under one guard, so a refused write leaves the old pair together.
    assertWriteEnabled();
    mtextDataImpl()->m_actualWidth = width;
    mtextDataImpl()->m_actualHeight = height;
}

double OdDbMTextContextData::width() const
{
    assertReadEnabled();
    return mtextDataImpl()->m_width;
}

void OdDbMTextContextData::setWidth(double width)
{
    assertWriteEnabled();
    // Changes the defined width alone: the measured sizes stay as they were until setActualSize is
    // called.
    mtextDataImpl()->m_width = width;
}

OdUInt32 OdDbMTextContextData::columnType() const
{
    assertReadEnabled();
    return mtextDataImpl()->m_columns.m_columnType;
}

bool OdDbMTextContextData::columnAutoHeight() const
{
    assertReadEnabled();
    return mtextDataImpl()->m_columns.m_autoHeight != 0;
}

OdInt32 OdDbMTextContextData::columnCount() const
{
    assertReadEnabled();
    return mtextDataImpl()->m_columns.m_columnCount;
}

OdUInt8 OdDbMTextContextData::columnFlowFlag() const
{
    assertReadEnabled();
    // The flow flag is stored beside the column settings and not inside them, so columnSettings
    // does not include it.
    return mtextDataImpl()->m_flowFlag;
}

double OdDbMTextContextData::columnGutter() const
{
    assertReadEnabled();
    return mtextDataImpl()->m_columns.m_gutter;
}

double OdDbMTextContextData::columnWidth() const
{
    assertReadEnabled();
    return mtextDataImpl()->m_columns.m_columnWidth;
}

MTextDoubleArray OdDbMTextContextData::columnHeights() const
{
    assertReadEnabled();
    // Returned by value: changed heights go back in through setColumnSettings.
    return mtextDataImpl()->m_columns.m_manualHeights;
}

MTextColumnSettings OdDbMTextContextData::columnSettings() const
{
    assertReadEnabled();
    return mtextDataImpl()->m_columns;
}

void OdDbMTextContextData::setColumnSettings(const MTextColumnSettings& settings, OdUInt8 flowFlag)
{
    assertWriteEnabled();
    // Replaces all the settings at once, so to change one of them, start from columnSettings().
    // The flow flag is overwritten as well: a caller that leaves it out resets it to 0, and one
    // that wants to keep it passes columnFlowFlag().
    mtextDataImpl()->m_columns = settings;
    mtextDataImpl()->m_flowFlag = flowFlag;
}

void OdDbMTextContextData::copyFrom(const OdRxObject* pSource)
{
    // The base part comes first and for any source, even one that the cast below turns down.
    OdDbObjectContextData::copyFrom(pSource);
    const auto* pOther = dynamic_cast<const OdDbMTextContextData*>(pSource);
    // The cast gives null for a null source or an object of another class, and then this class's
    // fields keep their values. Copying a datum onto itself ends here too.
    if (!pOther || pOther == this)
        return;
    OdDbMTextContextDataImpl* pTo = mtextDataImpl();
    const OdDbMTextContextDataImpl* pFrom = pOther->mtextDataImpl();
    // Copied field by field, so a field added to the implementation class needs its own line here
    // or copies will lose it.
    pTo->m_location = pFrom->m_location;
    pTo->m_direction = pFrom->m_direction;
    pTo->m_actualWidth = pFrom->m_actualWidth;
    pTo->m_actualHeight = pFrom->m_actualHeight;
    pTo->m_width = pFrom->m_width;
    pTo->m_columns = pFrom->m_columns;
    pTo->m_attachment = pFrom->m_attachment;
    pTo->m_flowFlag = pFrom->m_flowFlag;
}

void OdDbMTextContextData::rxInit()
{
    // The base descriptor is read here, so OdDbObjectContextData has to be registered before this
    // class.
    odDbRegisterClass(g_pDesc, u"OdDbMTextContextData", OdDbObjectContextData::desc(),
                      &odDbNewInstance<OdDbMTextContextData>);
}

void OdDbMTextContextData::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
