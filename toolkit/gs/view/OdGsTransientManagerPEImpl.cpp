/*
 * Gives access to a vectorizing device's transient manager through an extension object that is
 * registered on the device class.
 */
#include "gs/view/OdGsTransientManagerPEImpl.h"

#include "gs/view/OdGsBaseVectorizeDevice.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace {

OdGsBaseVectorizeDevicePtr deviceOf(OdRxObject* pObject)
{
    // Without an object or a registered device class the result is null, so the getter returns
    // null and the setter does nothing.
    if (!pObject || !OdGsBaseVectorizeDevice::desc())
        return OdGsBaseVectorizeDevicePtr();
    return OdGsBaseVectorizeDevice::query(pObject);
}

OdRxClass* deviceClassOrThrow()
{
    // Both classes must be registered before attach() and still be registered at detach(),
    // otherwise this throws.
    if (!OdGsBaseVectorizeDevice::desc() || !OdGiTransientManagerPE::desc())
        throw OdError(eNotInitializedYet);
    return OdGsBaseVectorizeDevice::desc();
}

}  // namespace

OdRxObject* OdGsTransientManagerPEImpl::transientManager(OdRxObject* pObject) const
{
    OdGsBaseVectorizeDevicePtr pDevice = deviceOf(pObject);
    return pDevice ? pDevice->transientManager() : nullptr;
}

void OdGsTransientManagerPEImpl::setTransientManager(OdRxObject* pObject, OdRxObject* pManager) const
{
    if (OdGsBaseVectorizeDevicePtr pDevice = deviceOf(pObject))
        pDevice->setTransientManager(pManager);
}

void OdGsTransientManagerPEImpl::attach()
{
    // One shared instance serves the whole device class, so the device is passed in with each
    // call.
    OdRxObjectPtr pPrevious = deviceClassOrThrow()->addExtension(OdGiTransientManagerPE::desc(), &instance());
}

void OdGsTransientManagerPEImpl::detach()
{
    OdRxObjectPtr pRemoved = deviceClassOrThrow()->removeExtension(OdGiTransientManagerPE::desc());
}
