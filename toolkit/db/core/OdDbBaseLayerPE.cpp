/*
 * Holds the class description of OdDbBaseLayerPE and its default operations. Getters and setters
 * alike throw, so a layer is neither read nor changed here.
 */
#include "db/core/OdDbBaseLayerPE.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbBaseLayerPE, OdRxObject)

// Each operation throws OdError code 3 until the presentation layer gives it a body.

OdString OdDbBaseLayerPE::name(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseLayerPE::isOff(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseLayerPE::isFrozen(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdDbBaseLayerPE::setIsOff(OdRxObject*, bool) const
{
    // The method is const because it is the extension that stays unchanged; the layer to change
    // comes in as a non-const argument.
    throwOdError(eNotImplementedYet);
}

void OdDbBaseLayerPE::setIsFrozen(OdRxObject*, bool) const
{
    throwOdError(eNotImplementedYet);
}

bool OdDbBaseLayerPE::layerLinetypeDescription(const OdRxObject*, OdGiLinetype&) const
{
    // The linetype passed in is left untouched.
    throwOdError(eNotImplementedYet);
}

void OdDbBaseLayerPE::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdDbBaseLayerPE", OdRxObject::desc(), nullptr);
}

void OdDbBaseLayerPE::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
