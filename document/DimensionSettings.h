// What new dimensions of a drawing take: the dimension standard, the formats of linear, radial
// and angular dimensions (in that order), and the formatter of lengths and angles in the
// drawing's units.
#pragma once

#include "annotation/DimUnit.h"
#include "document/UnitsSettings.h"
#include "shapes/DimFormat.h"
#include "shapes/DimStandard.h"

struct DimensionSettings {
    DimStandard m_dimStandard;
    DimFormat m_dimFormats[3];
    CDimUnit m_dimUnit;

    // After the drawing took new units: the standard given with them, else the defaults of their
    // system; the formatter set to them at scaleIndex (the active layer's) and resolution; the
    // three formats reset to the standard's unit kind.
    void FollowUnits(const ScaleUnitsSettings& settings, int32_t scaleIndex, int32_t resolution);
};
