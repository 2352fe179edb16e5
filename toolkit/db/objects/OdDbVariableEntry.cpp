/*
 * Keeps one text value behind the read and write guards; rxInit registers the class together with
 * its instance maker, which has to happen before createObject can succeed.
 */
#include "db/objects/OdDbVariableEntry.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbVariableEntry, OdDbObject)

OdSmartPtr<OdDbVariableEntry> OdDbVariableEntry::createObject()
{
    return odDbCreateObject<OdDbVariableEntry>();
}

OdString OdDbVariableEntry::value() const
{
    assertReadEnabled();
    return m_value;
}

void OdDbVariableEntry::setValue(const OdString& value)
{
    assertWriteEnabled();
    m_value = value;
}

void OdDbVariableEntry::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbVariableEntry", OdDbObject::desc(), &odDbNewInstance<OdDbVariableEntry>);
}

void OdDbVariableEntry::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
