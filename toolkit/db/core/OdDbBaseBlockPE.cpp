/*
 * Supplies the class description of OdDbBaseBlockPE and default operations that throw, so a call
 * without an implementation fails at once instead of returning an invented answer.
 */
#include "db/core/OdDbBaseBlockPE.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbBaseBlockPE, OdRxObject)

// Each operation throws OdError code 3 until the presentation layer gives it a body.

bool OdDbBaseBlockPE::blockFlag10(const OdRxObject*) const
{
    // No return follows, which is valid only because throwOdError does not come back.
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseBlockPE::isFromExternalReference(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdInt32 OdDbBaseBlockPE::blockValue(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseBlockPE::isLayout(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbBaseBlockPE::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdDbBaseBlockPE", OdRxObject::desc(), nullptr);
}

void OdDbBaseBlockPE::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
