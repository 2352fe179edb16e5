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
struct GridStepRow;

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

    // The ratio of a scale index of the system's table; -1 gives the custom ratio, an index
    // outside the table 1 : 1. ...For chooses the table by english.
    void GetScaleRatio(int scaleIndex, ScaleRatio& out) const;
    void GetScaleRatioFor(BOOL english, int scaleIndex, ScaleRatio& out) const;
    // The first table index whose ratio the custom ratio exceeds, or -1.
    int FindCustomScaleIndex() const;
    // The factor from this resolution to another (0 when they are the same).
    double GetResolutionFactor(int32_t resolution) const;
    // The grid-step row of a scale index with the first string id of its table; null for none.
    const GridStepRow* GetGridStepTable(int scaleIndex, int& firstStringId) const;
    void GetAngleSnapNames(CStringArray& names) const;
    int32_t GetAngleSnapValue() const { return m_angleSnap.m_angleUnits; }
    // Turns p about anchor to the nearest snap direction; toggle (Shift) snaps to 45 degrees
    // when there is no angle snap and turns the snap off when there is.
    void SnapAngle(LongPoint& p, const LongPoint& anchor, BOOL toggle) const;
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
