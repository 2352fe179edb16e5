#include "db/objects/OdDbAttribute.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbAttribute, OdDbEntity)
OD_RX_DEFINE_CLASS(OdDbSequenceEnd, OdDbEntity)

OdDbAttribute::OdDbAttribute() : OdDbEntity(new OdDbAttributeImpl) {}

OdSmartPtr<OdDbAttribute> OdDbAttribute::createObject()
{
    return odDbCreateObject<OdDbAttribute>();
}

OdUInt8 OdDbAttribute::attributeFlags() const
{
    assertReadEnabled();
    return attributeImpl()->m_flags & 0x0F;
}

void OdDbAttribute::setAttributeFlags(OdUInt8 flags)
{
    assertWriteEnabled();
    OdUInt8& stored = attributeImpl()->m_flags;
    stored = OdUInt8((stored & 0xF0) | (flags & 0x0F));
}

void OdDbAttribute::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbAttribute", OdDbEntity::desc(), &odDbNewInstance<OdDbAttribute>);
}

void OdDbAttribute::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

OdSmartPtr<OdDbSequenceEnd> OdDbSequenceEnd::createObject()
{
    return odDbCreateObject<OdDbSequenceEnd>();
}

void OdDbSequenceEnd::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbSequenceEnd", OdDbEntity::desc(), &odDbNewInstance<OdDbSequenceEnd>);
}

void OdDbSequenceEnd::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
