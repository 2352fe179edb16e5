/*
 * Passes an image to the converter attached to its class: load the module, query the image for the
 * extension, check its type, then call convert.
 */
#include "runtime/OdGiRasterProcessor.h"

#include "runtime/OdError.h"
#include "runtime/OdRxSystemServices.h"

OD_GI_DEFINE_SLOT(OdGiRasterProcessor, OdRxObject)

void odGiRasterProcessorCall(const OdGiRasterImage* pImage, OdGiRasterImagePtr& result, OdUInt32 flag,
                             double brightness, double contrast, double fade, OdUInt32 value1, OdUInt32 value2,
                             OdUInt32 value3, OdUInt32 value4, OdUInt32 value5, OdUInt32 value6)
{
    // Loading registers the module's extensions; the module keeps its own reference.
    odrxSystemServicesOrThrow()->loadModule(u"RasterProcessor", true);
    // Tested after the load, so missing system services are reported before a null image.
    if (!pImage)
        throw OdError(eInvalidInput);
    // Holds the extension while pProcessor, a plain pointer to the same object, is in use.
    OdRxObjectPtr pExtension = pImage->queryExtension(OdGiRasterProcessor::desc());
    OdGiRasterProcessor* pProcessor = dynamic_cast<OdGiRasterProcessor*>(pExtension.get());
    // Also catches a null extension, since dynamic_cast of null gives null.
    if (!pProcessor)
        throw OdError_NotThatKindOfClass(pImage->rxClass(), OdGiRasterProcessor::desc());
    pProcessor->convert(result, pImage, flag, brightness, contrast, fade, value1, value2, value3, value4, value5,
                        value6);
}
