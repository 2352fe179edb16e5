#pragma once
// OdCmColor: the colour a database object carries: one colour word (method in
// bits 24-31, see OdCmEntityColor) plus an optional colour name and the name of
// the colour book it comes from. OdCmColorBase is its interface.
//
// Filed form: up to version 23 the colour index (16 bits); from version 24 a
// 16-bit 0, the colour word, a flag byte (for a true colour 1: a colour name
// follows, 2: a book name follows) and the names. A colour read from a file that
// is not valid (an index outside 0 to 257, a word whose method is unknown or that
// the word operations refuse) becomes by layer, and the host is warned.

#include "runtime/OdCmColorBase.h"
#include "runtime/OdCmEntityColor.h"
#include "runtime/OdString.h"

class OdDbDwgFiler;

class OdCmColor : public OdCmColorBase {
public:
    // By layer, without names.
    OdCmColor() { m_color.setColorMethod(OdCmEntityColor::kByLayer); }
    // A zero word given the method (OdError 5 for a method outside the table).
    explicit OdCmColor(OdUInt8 method);
    OdCmColor(const OdCmColor&) = default;
    OdCmColor& operator=(const OdCmColor& other);

    OdUInt8 colorMethod() const override { return OdUInt8(m_color.color() >> 24); }
    void setColorMethod(OdUInt8 method) override { m_color.setColorMethod(method); }
    bool isByColor() const override { return colorMethod() == OdCmEntityColor::kTrueColor; }
    bool isByLayer() const override;
    bool isByBlock() const override;
    bool isByColorIndex() const override { return colorMethod() == OdCmEntityColor::kByIndex; }
    bool isForeground() const override;
    bool isByMethodC7() const override { return false; }
    OdUInt32 color() const override { return m_color.color(); }
    void setColor(OdUInt32 color) override { m_color.setColor(color); }
    void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue) override { m_color.setRGB(red, green, blue); }
    // Only for a true colour; OdError 4 otherwise.
    void setRed(OdUInt8 red) override { setByte(16, red); }
    void setGreen(OdUInt8 green) override { setByte(8, green); }
    void setBlue(OdUInt8 blue) override { setByte(0, blue); }
    // The byte of a true colour, the palette's for an index up to 255, else 0.
    OdUInt8 red() const override { return component(16); }
    OdUInt8 green() const override { return component(8); }
    OdUInt8 blue() const override { return component(0); }
    OdUInt16 colorIndex() const override { return m_color.colorIndex(); }
    void setColorIndex(OdUInt16 index) override { m_color.setColorIndex(OdInt16(index)); }
    // Stores the colour name, and the book name with a non-empty colour name. An
    // empty colour name clears the book name and answers false when a book was given.
    bool setNames(const OdString& colorName, const OdString& bookName = OdString()) override;
    OdString colorName() const override { return m_colorName; }
    OdString bookName() const override { return m_bookName; }
    // The colour name, else "BYLAYER", "BYBLOCK", "r,g,b", a palette name for
    // indices 1 to 7 or the index, "None"; empty for an unknown method.
    OdString description() const override;

    OdCmEntityColor entityColor() const;

    void dwgOutFields(OdDbDwgFiler* pFiler) const;
    void dwgInFields(OdDbDwgFiler* pFiler);

private:
    void setByte(int shift, OdUInt8 value);
    OdUInt8 component(int shift) const;
    // By layer, with a warning to the host of the filer's database naming the bad value.
    void repair(OdDbDwgFiler* pFiler, OdUInt32 badValue);

    OdCmEntityColor m_color;
    OdString m_colorName;
    OdString m_bookName;
};
