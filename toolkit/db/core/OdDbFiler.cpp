/*
 * Supplies what a concrete filer gets without overriding: result-buffer calls and the reserved
 * slots throw eNotApplicable, and references go on to the controller. It also registers both filer
 * classes.
 */
#include "db/core/OdDbFiler.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdResBuf.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

OD_RX_DEFINE_CLASS(OdDbFiler, OdRxObject)
OD_RX_DEFINE_CLASS(OdDbDwgFiler, OdDbFiler)

void OdDbFiler::reserved1()
{
    throw OdError(eNotApplicable);
}

void OdDbFiler::reserved2()
{
    throw OdError(eNotApplicable);
}

void OdDbFiler::reserved3()
{
    throw OdError(eNotApplicable);
}

OdResBufPtr OdDbDwgFiler::readResBuf()
{
    throw OdError(eNotApplicable);
}

void OdDbDwgFiler::writeResBuf(const OdResBuf*)
{
    throw OdError(eNotApplicable);
}

bool OdDbDwgFiler::reportReference(const OdDbObjectId& id, OdDb::ReferenceType refType)
{
    OdDbFilerController* pController = controller();
    return pController ? pController->reportReference(id, refType) : false;
}

void OdDbFiler::rxInit()
{
    // The base goes first, because the second registration passes OdDbFiler::g_pDesc as its
    // parent; rxUninit undoes them in reverse.
    odDbRegisterClass(OdDbFiler::g_pDesc, u"OdDbFiler", OdRxObject::desc());
    odDbRegisterClass(OdDbDwgFiler::g_pDesc, u"OdDbDwgFiler", OdDbFiler::g_pDesc);
}

void OdDbFiler::rxUninit()
{
    odDbUnregisterClass(OdDbDwgFiler::g_pDesc);
    odDbUnregisterClass(OdDbFiler::g_pDesc);
}
