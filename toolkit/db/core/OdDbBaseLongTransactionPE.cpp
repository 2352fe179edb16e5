#include "db/core/OdDbBaseLongTransactionPE.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbBaseLongTransactionPE, OdRxObject)

namespace {

// Until the presentation layer gives the operation its body.
[[noreturn]] void notYetImplemented()
{
    throw OdError(eNotImplementedYet);
}

}  // namespace

OdDbStub* OdDbBaseLongTransactionPE::transactionId(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbBaseLongTransactionPE::isInWorkSet(const OdRxObject*, OdDbStub*, bool) const
{
    notYetImplemented();
}

OdSmartPtr<OdRxIterator> OdDbBaseLongTransactionPE::newWorkSetIterator(const OdRxObject*, bool, bool) const
{
    notYetImplemented();
}

OdUInt64 OdDbBaseLongTransactionPE::ownerOf(OdDbStub*) const
{
    notYetImplemented();
}

OdInt32 OdDbBaseLongTransactionPE::objectOperation(OdRxObject*) const
{
    notYetImplemented();
}

void OdDbBaseLongTransactionPE::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdDbBaseLongTransactionPE", OdRxObject::desc(), nullptr);
}

void OdDbBaseLongTransactionPE::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
