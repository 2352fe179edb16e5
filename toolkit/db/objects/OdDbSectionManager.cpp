/*
 * Keeps the id of the current section and lets callers read or replace it. The id is stored as
 * given, so passing a null id clears the current section. rxInit() has to run before
 * createObject() can make an instance.
 */
#include "db/objects/OdDbSectionManager.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbSectionManager, OdDbObject)

OdDbSectionManager::OdDbSectionManager() : OdDbObject(new OdDbSectionManagerImpl) {}

OdSmartPtr<OdDbSectionManager> OdDbSectionManager::createObject()
{
    return odDbCreateObject<OdDbSectionManager>();
}

OdDbObjectId OdDbSectionManager::currentSectionId() const
{
    assertReadEnabled();
    return managerImpl()->m_currentSectionId;
}

void OdDbSectionManager::setCurrentSectionId(const OdDbObjectId& sectionId)
{
    assertWriteEnabled();
    managerImpl()->m_currentSectionId = sectionId;
}

void OdDbSectionManager::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbSectionManager", OdDbObject::desc(), &odDbNewInstance<OdDbSectionManager>);
}

void OdDbSectionManager::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
