#pragma once
// The font interfaces that text-style records load through. The toolkit declares them
// and implements none: whoever supplies fonts registers an OdDbFontServices object in the
// system registry under the name "OdDbFontServices" (odFontServicesName).
//
// TextFont: a loaded font object (a font or a big font), reference counted.
// OdDbFontServices: loads the fonts a text style names and gives the default font.

#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdGiTextStyleData;

class TextFont : public OdRxObject {
public:
    // True for a font loaded from a font file named by the style, false for a typeface.
    virtual bool isFileFont() const = 0;

    // The queries below answer for a font that knows nothing: no flags, no glyphs, no
    // lead bytes, no file name, zero metrics. Fonts override what they have.

    // The font's 16-bit flag word. The text iterator reads the bits that say which codes
    // draw the degree, plus/minus and diameter symbols and whether the font draws Unicode
    // (0x20) or code-page characters.
    virtual OdUInt16 flags() const { return 0; }
    // True when the font has a glyph for code (a Unicode character or, for a big font, a
    // double-byte code with the lead byte high).
    virtual bool hasCharacter(OdUInt16 /*code*/) const { return false; }
    // True when code lies in one of the font's lead-byte ranges (big fonts).
    virtual bool isLeadByte(OdUInt16 /*code*/) const { return false; }
    // The file the font was loaded from (big fonts name their code page by it).
    virtual OdString fileName() const { return OdString(); }
    // Where the decoration lines lie for a text height, above the baseline.
    virtual double underlinePosition(double /*textHeight*/) const { return 0.0; }
    virtual double overlinePosition(double /*textHeight*/) const { return 0.0; }
    // The font's metrics in its own units: depth below the baseline, the reference size,
    // and the height above the baseline.
    virtual double below() const { return 0.0; }
    virtual double height() const { return 0.0; }
    virtual double above() const { return 0.0; }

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
