// A drawing's units and scale: the units code and whether metric units are hidden, the decimal
// places of lengths and angles, whether the units are English (1) or metric (0), the points per
// inch, the scale (an index of the unit system's table, or -1 for the custom ratio), and the
// angle snap in the drawing's angle unit. The document changes the units and the scale together
// (CKestraneDoc::SetScaleAndUnits).
#pragma once

#include "document/AngleSnapTable.h"
#include "shapes/FixedGeometry.h"

#include <cstdint>

struct DimStandard;

struct UnitsSettings {
    int32_t m_unitsCode = 0x4404;
    uint8_t m_hideMetricUnits = 0;
    int32_t m_linearPlaces = 0;
    int32_t m_angularPlaces = 0;
    uint8_t m_english = 1;
    int32_t m_resolution = 72;
    int32_t m_scaleIndex = 0;
    ScaleRatio m_customRatio{1, 1};
    AngleSnapTable m_angleSnap;
};

// A change of units and scale as CKestraneDoc::SetScaleAndUnits takes it.
struct ScaleUnitsSettings {
    int32_t unitsCode = 1;
    uint8_t hideMetricUnits = 0;
    int32_t angleUnits = 0;
    int32_t linearPlaces = 0;
    int32_t angularPlaces = 0;
    int32_t scaleIndex = kDefaultScaleIndex;
    const DimStandard* standard = nullptr;    // the dimension standard to take, or null for the defaults
    UINT messageId = 0;                       // shown for a layer whose scale the new units cannot express
    const ScaleRatio* customRatio = nullptr;  // used when scaleIndex is -1

    static constexpr int32_t kDefaultScaleIndex = 6;
};
