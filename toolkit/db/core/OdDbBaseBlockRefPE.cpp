/*
 * Holds the class description of OdDbBaseBlockRefPE and its default operations, which throw
 * without looking at their arguments. A null object therefore gives the same error as a real block
 * reference.
 */
#include "db/core/OdDbBaseBlockRefPE.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbBaseBlockRefPE, OdRxObject)

// Each operation throws OdError code 3 until the presentation layer gives it a body.

OdDbStub* OdDbBaseBlockRefPE::blockTableRecord(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbBaseBlockRefPE::blockTransform(const OdRxObject*, OdGeMatrix3d&) const
{
    // Throws before the matrix is written, so the caller's transform keeps its earlier value.
    throwOdError(eNotImplementedYet);
}

OdSmartPtr<OdRxIterator> OdDbBaseBlockRefPE::newAttribIterator(const OdRxObject*, bool) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseBlockRefPE::isVariantKind(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdInt32 OdDbBaseBlockRefPE::objectOperation(OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseBlockRefPE::alwaysTrue(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseBlockRefPE::isExactVariantKind(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseBlockRefPE::isExactlyBlockReference(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbBaseBlockRefPE::rxInit()
{
    // The parent description is fetched at the moment of this call, so OdRxObject has to be
    // registered before this class.
    odgiRegisterNodeClass(g_pDesc, u"OdDbBaseBlockRefPE", OdRxObject::desc(), nullptr);
}

void OdDbBaseBlockRefPE::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
