#pragma once
// The raster image loader: what drawing code asks to turn an image file into a
// raster image. The loader itself reads nothing: it hands the file to a loader
// protocol extension (OdGiRasterImageLoaderPE) found on the loader's class or on
// the host object (typically a database registers one), else to the
// "RxRasterServices" service, else answers null.
//
// The host object names what the load is for (a drawing context, a database);
// a host that implements OdGiRasterImageHost turns the caller's argument into the
// object the extension loads for, any other host gives the extension null.
//
// Both classes are registered by the graphics module's start-up: the loader's
// class makes heap loaders with one reference, the extension's class is abstract.

#include "runtime/OdGiRasterImage.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdGiRasterImageLoaderPE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiRasterImageLoaderPE)

    // Fills result with the image of the file (null when there is none); pObject is
    // what the host made of the caller's argument (may be null).
    virtual void loadRasterImage(OdGiRasterImagePtr& result, const OdString& fileName,
                                 OdRxObject* pObject) const = 0;

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdGiRasterImageLoaderPE> OdGiRasterImageLoaderPEPtr;

// Mixed into host objects that can say what a load is for.
class OdGiRasterImageHost {
public:
    virtual ~OdGiRasterImageHost() = default;
    // The object the loader extension loads for, given the caller's argument.
    virtual OdRxObject* rasterImageObject(OdUInt32 argument) const = 0;
};

class OdGiRasterImageLoader : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiRasterImageLoader)

    // result becomes the image or null. A "RxRasterServices" service of another
    // class throws OdError_NotThatKindOfClass; no extension and no service is no
    // error. Without system services (when asking for the service) OdError 255.
    virtual void loadRasterImage(OdGiRasterImagePtr& result, const OdString& fileName, OdRxObject* pHost,
                                 OdUInt32 argument) const;

    static void rxInit();
    static void rxUninit();
    // A new loader through the class (OdError 255 before rxInit).
    static OdSmartPtr<OdGiRasterImageLoader> createObject();
};
typedef OdSmartPtr<OdGiRasterImageLoader> OdGiRasterImageLoaderPtr;

// The service of that name from the service dictionary, else the module of that
// name loaded silently; null when there is neither. OdError 255 without system
// services.
OdRxObjectPtr odgiFindService(const OdString& name);

// The "RxRasterServices" service (found as odgiFindService finds it) as raster
// services; null when there is none. A service of another class throws
// OdError_NotThatKindOfClass, missing system services OdError 255.
OdSmartPtr<OdRxRasterServices> odgiRasterServices();
