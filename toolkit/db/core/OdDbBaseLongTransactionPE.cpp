/*
 * Holds the class description of OdDbBaseLongTransactionPE and its default operations, which throw
 * whatever they are given.
 */
#include "db/core/OdDbBaseLongTransactionPE.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbBaseLongTransactionPE, OdRxObject)

// Each operation throws OdError code 3 until the presentation layer gives it a body.

OdDbStub* OdDbBaseLongTransactionPE::transactionId(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseLongTransactionPE::isInWorkSet(const OdRxObject*, OdDbStub*, bool) const
{
    throwOdError(eNotImplementedYet);
}

OdSmartPtr<OdRxIterator> OdDbBaseLongTransactionPE::newWorkSetIterator(const OdRxObject*, bool, bool) const
{
    // The throw comes before any iterator exists, so a caller never gets a null pointer to test
    // for from this default.
    throwOdError(eNotImplementedYet);
}

OdUInt64 OdDbBaseLongTransactionPE::ownerOf(OdDbStub*) const
{
    // Unlike the other operations, this one is asked with an id alone and no object.
    throwOdError(eNotImplementedYet);
}

OdInt32 OdDbBaseLongTransactionPE::objectOperation(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbBaseLongTransactionPE::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdDbBaseLongTransactionPE", OdRxObject::desc(), nullptr);
}

void OdDbBaseLongTransactionPE::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
