#include "db/core/OdDbBaseSortEntsPE.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbBaseSortEntsPE, OdRxObject)

// Each operation throws OdError code 3 until the presentation layer gives it a body.

OdDbStub* OdDbBaseSortEntsPE::blockId(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbBaseSortEntsPE::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdDbBaseSortEntsPE", OdRxObject::desc(), nullptr);
}

void OdDbBaseSortEntsPE::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
