// A shape document for the tests of dimensions: the shapes' test document with a real unit
// formatter. Lengths, areas and angles are formatted as the drawing document formats them, in the
// units the test sets (millimetres, one decimal, whole degrees unless said otherwise); English
// units follow the units code.
#pragma once

#include "annotation/DimUnit.h"

#include "shapes/testing/TestShapeDocument.h"

class CTestDimDocument : public CTestShapeDocument {
public:
    CTestDimDocument();

    // Units code, resolution and precisions as the document's scale and units settings give them.
    void SetUnits(int16_t code, int32_t resolution, int16_t precision, int16_t anglePrecision = 0);

    bool IsEnglishUnits() const override { return (m_code & 0x4400) != 0; }
    void FormatArea(CString& out, double area) const override { units.FormatArea(out, area); }
    void FormatDimLength(CString& out, int32_t length, const ScaleRatio& ratio, uint8_t noUnits) const override;
    void FormatDimAngle(CString& out, int32_t angle) const override { units.FormatAngle(out, angle, 0); }

    CDimUnit units;

private:
    int16_t m_code = 0;
};
