#include "db/core/OdDbBaseSortEntsPE.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbBaseSortEntsPE, OdRxObject)

namespace {

// Until the presentation layer gives the operation its body.
[[noreturn]] void notYetImplemented()
{
    throw OdError(eNotImplementedYet);
}

}  // namespace

OdDbStub* OdDbBaseSortEntsPE::blockId(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbBaseSortEntsPE::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdDbBaseSortEntsPE", OdRxObject::desc(), nullptr);
}

void OdDbBaseSortEntsPE::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
