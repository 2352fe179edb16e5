#include "db/core/OdDbDatabasePE.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"

OD_RX_DEFINE_CLASS(OdDbDatabasePE, OdRxObject)

OdDbHostAppServices* OdDbDatabasePE::appServices(OdRxObject* pDb) const
{
    return OdDbDatabasePtr(pDb)->appServices();
}

OdString OdDbDatabasePE::databaseText(OdRxObject* pDb) const
{
    return OdDbDatabasePtr(pDb)->getFilename();
}

void OdDbDatabasePE::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbDatabasePE", OdRxObject::desc());
}

void OdDbDatabasePE::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
