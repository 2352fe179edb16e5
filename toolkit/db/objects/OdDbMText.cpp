/*
 * Gives guarded access to the stored layout and column values of a multi-line text. The getters
 * here return the stored value without consulting a datum of an annotation scale. The setters
 * change an input of the layout, so each also empties the fragment cache, and the next layout has
 * to fill it anew.
 */
#include "db/objects/OdDbMText.h"

#include "db/core/OdDbClassRegistration.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbMText, OdDbEntity)

OdDbMText::OdDbMText() : OdDbEntity(new OdDbMTextImpl) {}

OdSmartPtr<OdDbMText> OdDbMText::createObject()
{
    return odDbCreateObject<OdDbMText>();
}

double OdDbMText::width() const
{
    assertReadEnabled();
    return mtextImpl()->m_layout.m_definedWidth;
}

double OdDbMText::definedHeight() const
{
    assertReadEnabled();
    return mtextImpl()->m_layout.m_definedHeight;
}

void OdDbMText::setAttachment(OdUInt8 attachment)
{
    assertWriteEnabled();
    // Stored without a range check, and the location stays, so the text itself shifts around it.
    mtextImpl()->m_layout.m_attachment = attachment;
    // The cached fragments sit where the old attachment put them.
    mtextImpl()->m_fragmentCache.clear();
}

OdUInt8 OdDbMText::flowDirection() const
{
    assertReadEnabled();
    return mtextImpl()->m_layout.m_drawingDirection;
}

OdInt32 OdDbMText::columnCount() const
{
    assertReadEnabled();
    return mtextImpl()->m_columns.m_columnCount;
}

OdInt32 OdDbMText::columnType() const
{
    assertReadEnabled();
    return OdInt32(mtextImpl()->m_columns.m_columnType);
}

bool OdDbMText::columnAutoHeight() const
{
    assertReadEnabled();
    return mtextImpl()->m_columns.m_autoHeight != 0;
}

void OdDbMText::setColumnAutoHeight(bool bAuto)
{
    assertWriteEnabled();
    mtextImpl()->m_columns.m_autoHeight = bAuto ? 1 : 0;
    // Fragments laid out under the other height rule no longer fit the columns.
    mtextImpl()->m_fragmentCache.clear();
}

double OdDbMText::columnHeight(OdInt32 index) const
{
    assertReadEnabled();
    const MTextDoubleArray& heights = mtextImpl()->m_columns.m_manualHeights;
    // The bound is the number of manual heights, not the column count: three columns without
    // manual heights refuse even index 0. The negative test comes first because -1 cast to
    // unsigned would become 4294967295.
    if (index < 0 || OdUInt32(index) >= heights.size())
        throw OdError_InvalidIndex();
    return heights[OdUInt32(index)];
}

void OdDbMText::setLocation(const OdGePoint3d& location)
{
    assertWriteEnabled();
    mtextImpl()->m_layout.m_location = location;
    // The cached fragments carry positions from the old location.
    mtextImpl()->m_fragmentCache.clear();
}

void OdDbMText::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbMText", OdDbEntity::desc(), &odDbNewInstance<OdDbMText>);
}

void OdDbMText::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
