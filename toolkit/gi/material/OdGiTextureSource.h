#pragma once
// OdGiTextureSource: the base of every texture description (a texture taken from
// a file, an image or a procedure). The descriptions themselves are implemented
// outside the toolkit; the toolkit holds them by counted reference, copies them
// by clone and asks them whether two stand for the same texture. The classes are
// registered without a pseudo-constructor (abstract interfaces); whoever
// implements file textures installs one on OdGiFileTextureSource's class, which
// the texture manager creates descriptions through.

#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdGiTextureSource : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiTextureSource)
    static void rxInit();
    static void rxUninit();

    // True when this description and pOther stand for the same texture.
    virtual bool sameTexture(const OdGiTextureSource* pOther) const = 0;
};

typedef OdSmartPtr<OdGiTextureSource> OdGiTextureSourcePtr;

// A texture taken from an image.
class OdGiImageTextureSource : public OdGiTextureSource {
    OD_RX_DECLARE_CLASS(OdGiImageTextureSource)
    static void rxInit();
    static void rxUninit();
};

// An image texture named by a file.
class OdGiFileTextureSource : public OdGiImageTextureSource {
    OD_RX_DECLARE_CLASS(OdGiFileTextureSource)
    static void rxInit();
    static void rxUninit();
    // A new description naming the file, made through the class (OdError 255 while
    // it is not registered, OdError_NotThatKindOfClass when its constructor makes
    // something else).
    static OdGiTextureSourcePtr createNamed(const OdString& fileName);

    virtual void setFileName(const OdString& fileName) = 0;
    virtual OdString fileName() const = 0;
};

typedef OdSmartPtr<OdGiFileTextureSource> OdGiFileTextureSourcePtr;
