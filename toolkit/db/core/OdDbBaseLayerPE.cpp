#include "db/core/OdDbBaseLayerPE.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbBaseLayerPE, OdRxObject)

namespace {

// Until the presentation layer gives the operation its body.
[[noreturn]] void notYetImplemented()
{
    throw OdError(eNotImplementedYet);
}

}  // namespace

OdString OdDbBaseLayerPE::name(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbBaseLayerPE::isOff(const OdRxObject*) const
{
    notYetImplemented();
}

bool OdDbBaseLayerPE::isFrozen(const OdRxObject*) const
{
    notYetImplemented();
}

void OdDbBaseLayerPE::setIsOff(OdRxObject*, bool) const
{
    notYetImplemented();
}

void OdDbBaseLayerPE::setIsFrozen(OdRxObject*, bool) const
{
    notYetImplemented();
}

bool OdDbBaseLayerPE::layerLinetypeDescription(const OdRxObject*, OdGiLinetypeDescription&) const
{
    notYetImplemented();
}

void OdDbBaseLayerPE::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdDbBaseLayerPE", OdRxObject::desc(), nullptr);
}

void OdDbBaseLayerPE::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
