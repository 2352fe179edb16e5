#pragma once
// OdGiTextureSource: the base of every texture description (a texture taken from
// a file, an image or a procedure). The descriptions themselves are implemented
// outside the toolkit; the toolkit holds them by counted reference, copies them
// by clone and asks them whether two stand for the same texture. The class is
// registered without a pseudo-constructor (an abstract interface).

#include "runtime/OdRxObject.h"

class OdGiTextureSource : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiTextureSource)
    static void rxInit();
    static void rxUninit();

    // True when this description and pOther stand for the same texture.
    virtual bool sameTexture(const OdGiTextureSource* pOther) const = 0;
};

typedef OdSmartPtr<OdGiTextureSource> OdGiTextureSourcePtr;
