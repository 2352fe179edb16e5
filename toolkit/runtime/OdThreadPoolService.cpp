/*
 * Registers the thread-pool service class at run time and points a caller's smart pointer at the
 * service interface that a given object answers to.
 */
#include "runtime/OdThreadPoolService.h"

#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxRegistration.h"

OD_RX_DEFINE_CLASS(OdThreadPoolService, OdRxObject)

void OdThreadPoolService::rxInit()
{
    // Both the database and the graphics interface start it; the first one wins.
    if (!g_pDesc)
        g_pDesc = odrxRegisterClass(u"OdThreadPoolService", OdRxObject::desc(), nullptr);
}

void OdThreadPoolService::rxUninit()
{
    if (!g_pDesc)
        return;
    odrxUnregisterClass(g_pDesc);
    // Cleared so that a later rxInit registers the class anew instead of taking the old
    // description for a live one.
    g_pDesc = nullptr;
}

void odSetThreadPoolService(OdThreadPoolServicePtr& reference, const OdRxObject* pObject)
{
    reference.release();
    if (!pObject)
        return;
    OdThreadPoolServicePtr pService = OdThreadPoolService::query(pObject);
    if (!pService)
        throw OdError_NotThatKindOfClass(pObject->rxClass(), OdThreadPoolService::desc());
    reference = pService;
}
