// What new dimensions of a drawing take: the dimension standard, the formats of linear, radial
// and angular dimensions (in that order), and the formatter of lengths and angles in the
// drawing's units.
#pragma once

#include "annotation/DimUnit.h"
#include "shapes/DimFormat.h"
#include "shapes/DimStandard.h"

struct DimensionSettings {
    DimStandard m_dimStandard;
    DimFormat m_dimFormats[3];
    CDimUnit m_dimUnit;
};
