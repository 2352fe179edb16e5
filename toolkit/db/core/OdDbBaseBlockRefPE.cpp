#include "db/core/OdDbBaseBlockRefPE.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbBaseBlockRefPE, OdRxObject)

namespace {

// Until the presentation layer gives the operation its body.
[[noreturn]] void notYetImplemented()
{
    throw OdError(eNotImplementedYet);
}

}  // namespace

OdDbStub* OdDbBaseBlockRefPE::blockTableRecord(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbBaseBlockRefPE::blockTransform(const OdRxObject*, OdGeMatrix3d&) const
{
    notYetImplemented();
}

OdSmartPtr<OdRxIterator> OdDbBaseBlockRefPE::newAttribIterator(const OdRxObject*, bool) const
{
    notYetImplemented();
}

bool OdDbBaseBlockRefPE::isVariantKind(const OdRxObject*) const
{
    notYetImplemented();
}

OdInt32 OdDbBaseBlockRefPE::objectOperation(OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbBaseBlockRefPE::alwaysTrue(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbBaseBlockRefPE::isExactVariantKind(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbBaseBlockRefPE::isExactlyBlockReference(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbBaseBlockRefPE::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdDbBaseBlockRefPE", OdRxObject::desc(), nullptr);
}

void OdDbBaseBlockRefPE::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
