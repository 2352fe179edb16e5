/*
 * Implements attributes, attribute definitions and the sequence end marker. Attributes and
 * definitions are separate classes with parallel accessors, and both keep their values in an
 * OdDbAttributeImpl, which extends the text data; only the definition exposes the prompt. Each
 * accessor passes the read or write guard before touching that data. Each class has its own
 * rxInit, which must run before its createObject can succeed, and an rxUninit that undoes it.
 */
#include "db/objects/OdDbAttribute.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbAttribute, OdDbText)
OD_RX_DEFINE_CLASS(OdDbAttributeDefinition, OdDbText)
OD_RX_DEFINE_CLASS(OdDbSequenceEnd, OdDbEntity)

OdDbAttribute::OdDbAttribute() : OdDbText(new OdDbAttributeImpl) {}
// Creates the same data type as OdDbAttribute does. The unchecked static_cast in attributeImpl
// relies on this, so a different data class here would break every accessor below.
OdDbAttributeDefinition::OdDbAttributeDefinition() : OdDbText(new OdDbAttributeImpl) {}

OdSmartPtr<OdDbAttribute> OdDbAttribute::createObject()
{
    return odDbCreateObject<OdDbAttribute>();
}

OdUInt8 OdDbAttribute::attributeFlags() const
{
    assertReadEnabled();
    // Masks off the high four bits, so callers do not see what else is held in the byte.
    return attributeImpl()->m_flags & 0x0F;
}

void OdDbAttribute::setAttributeFlags(OdUInt8 flags)
{
    assertWriteEnabled();
    OdUInt8& stored = attributeImpl()->m_flags;
    // Keeps the high half of the byte and takes the low half from the argument: stored 0xA5 with
    // flags 0x13 gives 0xA3. High bits in the argument are dropped.
    stored = OdUInt8((stored & 0xF0) | (flags & 0x0F));
}

OdString OdDbAttribute::tag() const
{
    assertReadEnabled();
    return attributeImpl()->m_tag;
}

void OdDbAttribute::setTag(const OdString& tag)
{
    assertWriteEnabled();
    attributeImpl()->m_tag = tag;
}

OdUInt16 OdDbAttribute::fieldLength() const
{
    assertReadEnabled();
    return attributeImpl()->m_nFieldLength;
}

void OdDbAttribute::setFieldLength(OdUInt16 length)
{
    assertWriteEnabled();
    attributeImpl()->m_nFieldLength = length;
}

void OdDbAttribute::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbAttribute", OdDbText::desc(), &odDbNewInstance<OdDbAttribute>);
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
    // The parent is OdDbEntity here, not OdDbText as for the other two classes, matching the
    // marker's base class.
    odDbRegisterClass(g_pDesc, u"OdDbSequenceEnd", OdDbEntity::desc(), &odDbNewInstance<OdDbSequenceEnd>);
}

void OdDbSequenceEnd::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

OdSmartPtr<OdDbAttributeDefinition> OdDbAttributeDefinition::createObject()
{
    return odDbCreateObject<OdDbAttributeDefinition>();
}

OdUInt8 OdDbAttributeDefinition::attributeFlags() const
{
    assertReadEnabled();
    return attributeImpl()->m_flags & 0x0F;
}

void OdDbAttributeDefinition::setAttributeFlags(OdUInt8 flags)
{
    assertWriteEnabled();
    OdUInt8& stored = attributeImpl()->m_flags;
    // Same merge as in OdDbAttribute: stored 0x31 with flags 0 leaves 0x30, so clearing the flags
    // does not clear the high bits.
    stored = OdUInt8((stored & 0xF0) | (flags & 0x0F));
}

OdString OdDbAttributeDefinition::tag() const
{
    assertReadEnabled();
    return attributeImpl()->m_tag;
}

void OdDbAttributeDefinition::setTag(const OdString& tag)
{
    assertWriteEnabled();
    attributeImpl()->m_tag = tag;
}

OdUInt16 OdDbAttributeDefinition::fieldLength() const
{
    assertReadEnabled();
    return attributeImpl()->m_nFieldLength;
}

void OdDbAttributeDefinition::setFieldLength(OdUInt16 length)
{
    assertWriteEnabled();
    attributeImpl()->m_nFieldLength = length;
}

OdString OdDbAttributeDefinition::prompt() const
{
    assertReadEnabled();
    return attributeImpl()->m_prompt;
}

void OdDbAttributeDefinition::setPrompt(const OdString& prompt)
{
    assertWriteEnabled();
    attributeImpl()->m_prompt = prompt;
}

void OdDbAttributeDefinition::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbAttributeDefinition", OdDbText::desc(), &odDbNewInstance<OdDbAttributeDefinition>);
}

void OdDbAttributeDefinition::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
