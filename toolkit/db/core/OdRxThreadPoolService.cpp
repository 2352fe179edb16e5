/*
 * Registers the thread-pool service class and points a caller's reference at such a service. The
 * class is registered without a creation function, because it is abstract.
 */
#include "db/core/OdRxThreadPoolService.h"

#include "db/core/OdDbClassRegistration.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdRxThreadPoolService, OdRxObject)

void OdRxThreadPoolService::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdRxThreadPoolService", OdRxObject::desc());
}

void OdRxThreadPoolService::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

void odSetThreadPoolService(OdRxThreadPoolServicePtr& reference, const OdRxObject* pObject)
{
    reference.release();
    if (!pObject)
        return;
    // The object is asked for the interface, so its own class need not be the service class.
    OdRxThreadPoolServicePtr pService = OdRxThreadPoolService::query(pObject);
    if (!pService)
        throw OdError_NotThatKindOfClass(pObject->rxClass(), OdRxThreadPoolService::desc());
    reference = pService;
}
