/*
 * Implements the style's accessors as guarded reads and writes of the OdDbVisualStyleImpl that the
 * constructor passes to the base, so all state lives there. rxInit has to register the class
 * before createObject can make a style.
 */
#include "db/objects/OdDbVisualStyle.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbVisualStyle, OdDbObject)

OdDbVisualStyle::OdDbVisualStyle() : OdDbObject(new OdDbVisualStyleImpl) {}

OdSmartPtr<OdDbVisualStyle> OdDbVisualStyle::createObject()
{
    return odDbCreateObject<OdDbVisualStyle>();
}

OdString OdDbVisualStyle::name() const
{
    assertReadEnabled();
    return styleImpl()->m_name;
}

void OdDbVisualStyle::setName(const OdString& name)
{
    assertWriteEnabled();
    styleImpl()->m_name = name;
}

bool OdDbVisualStyle::setType(OdInt32 type)
{
    assertWriteEnabled();
    return styleImpl()->m_visualStyle.setType(type);
}

OdInt32 OdDbVisualStyle::type() const
{
    assertReadEnabled();
    return styleImpl()->m_visualStyle.type();
}

bool OdDbVisualStyle::isInternalUseOnly() const
{
    assertReadEnabled();
    return styleImpl()->m_bInternalUseOnly != 0;
}

void OdDbVisualStyle::setInternalUseOnly(bool bInternal)
{
    assertWriteEnabled();
    styleImpl()->m_bInternalUseOnly = bInternal ? 1 : 0;
}

// Returns a reference into the impl, not a copy: a later setType shows through it, and the read
// guard runs only at this call.
const OdGiVisualStyle& OdDbVisualStyle::visualStyle() const
{
    assertReadEnabled();
    return styleImpl()->m_visualStyle;
}

void OdDbVisualStyle::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbVisualStyle", OdDbObject::desc(), &odDbNewInstance<OdDbVisualStyle>);
}

void OdDbVisualStyle::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
