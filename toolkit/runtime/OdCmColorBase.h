#pragma once
// OdCmColorBase: the interface of a colour that can be read and changed as one
// 32-bit colour word (method in bits 24-31, see OdCmEntityColor) with an
// optional colour name and colour-book name. Database colours and the colour
// properties of visual styles implement it.

#include "runtime/OdString.h"
#include "runtime/OdaCommon.h"

class OdCmColorBase {
public:
    virtual ~OdCmColorBase() = default;
    virtual OdUInt8 colorMethod() const = 0;
    virtual void setColorMethod(OdUInt8 method) = 0;
    virtual bool isByColor() const = 0;
    virtual bool isByLayer() const = 0;
    virtual bool isByBlock() const = 0;
    virtual bool isByColorIndex() const = 0;
    virtual bool isForeground() const = 0;
    // Whether the method is 0xC7 (an index-based colour).
    virtual bool isByMethodC7() const = 0;
    virtual OdUInt32 color() const = 0;
    virtual void setColor(OdUInt32 color) = 0;
    virtual void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue) = 0;
    virtual void setRed(OdUInt8 red) = 0;
    virtual void setGreen(OdUInt8 green) = 0;
    virtual void setBlue(OdUInt8 blue) = 0;
    virtual OdUInt8 red() const = 0;
    virtual OdUInt8 green() const = 0;
    virtual OdUInt8 blue() const = 0;
    virtual OdUInt16 colorIndex() const = 0;
    virtual void setColorIndex(OdUInt16 index) = 0;
    virtual bool setNames(const OdString& colorName, const OdString& bookName = OdString()) = 0;
    virtual OdString colorName() const = 0;
    virtual OdString bookName() const = 0;
    virtual OdString description() const = 0;
};
