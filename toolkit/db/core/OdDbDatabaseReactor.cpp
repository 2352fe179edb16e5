#include "db/core/OdDbDatabaseReactor.h"

#include "db/core/OdDbClassRegistration.h"
#include "runtime/OdRxObjectImpl.h"

OD_RX_DEFINE_CLASS(OdDbDatabaseReactor, OdRxObject)

void OdDbDatabaseReactor::objectAppended(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::objectUnAppended(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::objectReAppended(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::objectOpenedForModify(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::objectModified(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::objectErased(const OdDbDatabase*, const OdDbObject*, bool) {}
void OdDbDatabaseReactor::objectDeleted(const OdDbDatabase*, const OdDbObject*) {}

void OdDbDatabaseReactor::lineweightDisplayChanged(const OdDbDatabase*) {}
void OdDbDatabaseReactor::maxActiveViewportsChanged(const OdDbDatabase*) {}
void OdDbDatabaseReactor::measurementSystemChanged(const OdDbDatabase*) {}
void OdDbDatabaseReactor::modelExtentsMinChanged(const OdDbDatabase*) {}
void OdDbDatabaseReactor::modelExtentsMaxChanged(const OdDbDatabase*) {}
void OdDbDatabaseReactor::modelInsertionBaseChanged(const OdDbDatabase*) {}
void OdDbDatabaseReactor::modelLimitsCheckChanged(const OdDbDatabase*) {}
void OdDbDatabaseReactor::modelLimitsMinChanged(const OdDbDatabase*) {}
void OdDbDatabaseReactor::modelLimitsMaxChanged(const OdDbDatabase*) {}
void OdDbDatabaseReactor::paperExtentsMinChanged(const OdDbDatabase*) {}
void OdDbDatabaseReactor::paperExtentsMaxChanged(const OdDbDatabase*) {}
void OdDbDatabaseReactor::paperInsertionBaseChanged(const OdDbDatabase*) {}
void OdDbDatabaseReactor::paperLimitsCheckChanged(const OdDbDatabase*) {}
void OdDbDatabaseReactor::paperLimitsMinChanged(const OdDbDatabase*) {}
void OdDbDatabaseReactor::paperLimitsMaxChanged(const OdDbDatabase*) {}
void OdDbDatabaseReactor::paperLinetypeScalingChanged(const OdDbDatabase*) {}
void OdDbDatabaseReactor::paperUcsNameChanged(const OdDbDatabase*) {}
void OdDbDatabaseReactor::tiledModelModeChanged(const OdDbDatabase*) {}
void OdDbDatabaseReactor::stateFlag2000Changed(const OdDbDatabase*) {}
void OdDbDatabaseReactor::auxCreationOffChanged(const OdDbDatabase*) {}
void OdDbDatabaseReactor::databaseToBeDestroyed(const OdDbDatabase*) {}

void OdDbDatabaseReactor::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbDatabaseReactor", OdRxObject::desc());
}

void OdDbDatabaseReactor::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

OdDbDatabaseReactorPtr OdDbGsXrefUnloadReactor::createObject(OdDbGsXrefUnloadCallback* pCallback)
{
    return OdRxObjectImpl<OdDbGsXrefUnloadReactor, OdDbDatabaseReactor>::createObject(pCallback);
}

void OdDbGsXrefUnloadReactor::databaseToBeDestroyed(const OdDbDatabase* pDb)
{
    if (m_pCallback)
        m_pCallback->xrefDatabaseUnloading(pDb);
}
