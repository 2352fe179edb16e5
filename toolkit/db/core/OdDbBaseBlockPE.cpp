#include "db/core/OdDbBaseBlockPE.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbBaseBlockPE, OdRxObject)

namespace {

// Until the presentation layer gives the operation its body.
[[noreturn]] void notYetImplemented()
{
    throw OdError(eNotImplementedYet);
}

}  // namespace

bool OdDbBaseBlockPE::blockFlag10(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbBaseBlockPE::isFromExternalReference(const OdRxObject*) const
{
    notYetImplemented();
}

OdInt32 OdDbBaseBlockPE::blockValue(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbBaseBlockPE::isLayout(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbBaseBlockPE::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdDbBaseBlockPE", OdRxObject::desc(), nullptr);
}

void OdDbBaseBlockPE::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
