#pragma once
// The font interfaces that text-style records load through. The toolkit declares them
// and implements none: whoever supplies fonts registers an OdDbFontServices object in the
// system registry under the name "OdDbFontServices" (odFontServicesName).
//
// TextFont: a loaded font object (a font or a big font), reference counted.
// OdDbFontServices: loads the fonts a text style names and gives the default font.

#include "runtime/OdRxObject.h"

class OdDbDatabase;
class OdGiTextStyleData;

class TextFont : public OdRxObject {
public:
    // True for a font loaded from a font file named by the style, false for a typeface.
    virtual bool isFileFont() const = 0;

    OD_RX_DECLARE_CLASS(TextFont)
};
typedef OdSmartPtr<TextFont> TextFontPtr;

class OdDbFontServices : public OdRxObject {
public:
    // Fills the font objects of the style (OdGiTextStyleData::setFontObjects) from its
    // font names, as the database resolves them (pDb may be null).
    virtual void loadStyleFont(OdGiTextStyleData& style, OdDbDatabase* pDb) = 0;
    // The font a new style starts with (may be null).
    virtual TextFontPtr defaultFont() = 0;

    OD_RX_DECLARE_CLASS(OdDbFontServices)
};
typedef OdSmartPtr<OdDbFontServices> OdDbFontServicesPtr;

// The system-registry key of the font services.
extern const OdChar odFontServicesName[];
