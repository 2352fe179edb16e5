/*
 * Loads raster images through whichever provider is found and registers the two classes involved.
 * loadRasterImage asks for a loader extension on itself, then on the host, and otherwise turns to
 * the raster service. odgiRasterServices gets that service from odgiFindService, which searches
 * the service dictionary before trying to load a module of the same name.
 */
#include "gi/vectorizer/OdGiRasterImageLoader.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"
#include "runtime/OdRxSystemServices.h"

OD_RX_DEFINE_CLASS(OdGiRasterImageLoaderPE, OdRxObject)
OD_RX_DEFINE_CLASS(OdGiRasterImageLoader, OdRxObject)

void OdGiRasterImageLoaderPE::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiRasterImageLoaderPE", OdRxObject::desc(), nullptr);
}

void OdGiRasterImageLoaderPE::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGiRasterImageLoader::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiRasterImageLoader", OdRxObject::desc(),
                          &odgiNodePseudoConstructor<OdGiRasterImageLoader, OdGiRasterImageLoader>);
}

void OdGiRasterImageLoader::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiRasterImageLoader> OdGiRasterImageLoader::createObject()
{
    return odgiCreateNode<OdGiRasterImageLoader>();
}

OdRxObjectPtr odgiFindService(const OdString& name)
{
    // Fetched first, so missing system services throw even when the dictionary could answer.
    OdRxSystemServices* pServices = odrxSystemServicesOrThrow();
    if (OdRxDictionaryPtr pDictionary = odrxServiceDictionary(); !pDictionary.isNull()) {
        OdRxObjectPtr pService = pDictionary->getAt(name);
        if (!pService.isNull())
            return pService;
    }
    return OdRxObjectPtr(pServices->loadModule(name, true).get());
}

namespace {

OdGiRasterImageLoaderPEPtr loaderExtensionOf(const OdRxObject* pObject)
{
    // While the extension class is not registered its desc() is null and there is no class to ask
    // for.
    if (!pObject || !OdGiRasterImageLoaderPE::desc())
        return OdGiRasterImageLoaderPEPtr();
    return OdGiRasterImageLoaderPE::query(pObject);
}

}  // namespace

void OdGiRasterImageLoader::loadRasterImage(OdGiRasterImagePtr& result, const OdString& fileName,
                                            OdRxObject* pHost, OdUInt32 argument) const
{
    OdGiRasterImageLoaderPEPtr pExtension = loaderExtensionOf(this);
    if (pExtension.isNull())
        pExtension = loaderExtensionOf(pHost);
    if (!pExtension.isNull()) {
        const auto* pImageHost = dynamic_cast<const OdGiRasterImageHost*>(pHost);
        // A host that does not implement OdGiRasterImageHost, or no host, gives the extension a
        // null object.
        OdRxObject* pObject = pImageHost ? pImageHost->rasterImageObject(argument) : nullptr;
        pExtension->loadRasterImage(result, fileName, pObject);
        return;
    }
    const OdSmartPtr<OdRxRasterServices> pRaster = odgiRasterServices();
    if (pRaster.isNull()) {
        // Clears what the caller passed in, so an old image is not taken for the new one.
        result = nullptr;
        return;
    }
    pRaster->loadRasterImage(result, fileName, 0);
}

OdSmartPtr<OdRxRasterServices> odgiRasterServices()
{
    const OdRxObjectPtr pService = odgiFindService(u"RxRasterServices");
    if (pService.isNull())
        return OdSmartPtr<OdRxRasterServices>();
    // The services class has no description until the raster module registers it.
    OdRxObjectPtr pAnswer;
    OdRxRasterServices* pRaster = nullptr;
    // With a description the service may answer with another object, held in pAnswer; without one
    // only the service object itself can qualify.
    if (OdRxRasterServices::desc()) {
        pAnswer = pService->queryExtension(OdRxRasterServices::desc());
        pRaster = static_cast<OdRxRasterServices*>(pAnswer.get());
    } else {
        pRaster = dynamic_cast<OdRxRasterServices*>(pService.get());
    }
    if (!pRaster)
        throw OdError_NotThatKindOfClass(pService->rxClass(), OdRxRasterServices::desc());
    // Takes its own reference before pAnswer and pService let go of theirs.
    return OdSmartPtr<OdRxRasterServices>(pRaster);
}
