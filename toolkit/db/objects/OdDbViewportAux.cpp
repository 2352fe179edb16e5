/*
 * Creates and registers the auxiliary viewport object, and gives it a copy operation that checks
 * both sides but moves no data.
 */
#include "db/objects/OdDbViewportAux.h"

#include "db/core/OdDbClassRegistration.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbViewportAux, OdDbObject)

OdDbViewportAux::OdDbViewportAux() = default;

OdDbViewportAuxPtr OdDbViewportAux::createObject()
{
    return odDbCreateObject<OdDbViewportAux>();
}

void OdDbViewportAux::copyFrom(const OdRxObject* pSource)
{
    // A null source is refused like one of a foreign class; derived classes pass.
    if (!pSource || !pSource->rxClass()->isDerivedFrom(desc()))
        throw OdError_NotThatKindOfClass(pSource ? pSource->rxClass() : nullptr, desc());
    // With no fields to copy, only the write check remains.
    assertWriteEnabled();
}

void OdDbViewportAux::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbViewportAux", OdDbObject::desc(), &odDbNewInstance<OdDbViewportAux>);
}

void OdDbViewportAux::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
