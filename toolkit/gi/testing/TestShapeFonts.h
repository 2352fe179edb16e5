#pragma once
// Test support: small stroke fonts written out byte by byte. Each shape gets a one-letter
// name and its program; add() ends the program with the end byte, addRaw() stores exactly
// the bytes given (name included), so a test can leave a program unterminated at the very
// end of the array. finish() hands the bytes to the font.

#include "gi/context/ShapeFont.h"

#include <initializer_list>
#include <vector>

class ShapeFontBuilder {
public:
    explicit ShapeFontBuilder(OdUInt32 kindFlags = 0x4) : font(ShapeFont::createObject())
    {
        font->setKindFlags(kindFlags);
        font->setDecorationHeight(10.0);
        font->setReportedHeight(10.0);
    }

    ShapeFontBuilder& add(OdUInt16 code, std::initializer_list<int> program)
    {
        return add(code, std::vector<int>(program));
    }
    ShapeFontBuilder& add(OdUInt16 code, const std::vector<int>& program)
    {
        font->setShape(code, OdUInt32(bytes.size()));
        bytes.push_back('s');
        bytes.push_back(0);
        for (int b : program)
            bytes.push_back(OdUInt8(b));
        bytes.push_back(0);
        return *this;
    }
    ShapeFontBuilder& addRaw(OdUInt16 code, std::initializer_list<int> rawBytes)
    {
        font->setShape(code, OdUInt32(bytes.size()));
        for (int b : rawBytes)
            bytes.push_back(OdUInt8(b));
        return *this;
    }
    ShapeFontPtr finish()
    {
        font->setProgramBytes(bytes.data(), OdUInt32(bytes.size()));
        return font;
    }

    ShapeFontPtr font;
    std::vector<OdUInt8> bytes;
};
