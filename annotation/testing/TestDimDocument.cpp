/*
 * Hands the unit settings to the units member and keeps its own copy of the code, which
 * IsEnglishUnits tests against a bit mask.
 */
#include "annotation/testing/TestDimDocument.h"

CTestDimDocument::CTestDimDocument() { SetUnits(0, 28, 1); }

void CTestDimDocument::SetUnits(int16_t code, int32_t resolution, int16_t precision, int16_t anglePrecision) {
    m_code = code;
    units.SetUnits(code, 0, precision, resolution, 0, anglePrecision);
}

void CTestDimDocument::FormatDimLength(CString& out, int32_t length, const ScaleRatio& ratio, uint8_t noUnits) const {
    units.FormatUnits(out, static_cast<double>(units.LengthToUnits(ratio, length)), noUnits);
}
