// The document's angle snap: the number of directions per full circle that tools snap to, the
// angle unit (degrees, or a user-defined number of units to the circle) and the step names
// offered for it.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <cstdint>

// Angle unit codes: 0 to 2 (degrees, with minutes, with seconds) or minus the user-defined units
// to a circle, of which there are at most 30000.
inline constexpr int32_t kMinAngleUnits = -30000;
inline constexpr int32_t kMaxAngleUnits = 2;

// Whether every reader and writer can hold the angle unit code v.
inline constexpr bool IsAngleUnitsCode(int32_t v) { return v >= kMinAngleUnits && v <= kMaxAngleUnits; }

class AngleSnapTable {
public:
    AngleSnapTable() = default;
    AngleSnapTable(const AngleSnapTable& other) { *this = other; }
    AngleSnapTable& operator=(const AngleSnapTable& other);

    int16_t m_divisions = 0;  // steps per full circle, 0 = no angle snap
    int32_t m_selected = -1;  // entry of m_names in use, -1 none
    int32_t m_angleUnits = 0; // 0 or more: degrees; negative: minus the units to a circle
    CStringArray m_names;

    // The full circle in the angle unit: -m_angleUnits when negative, else 360.
    int FullCircle() const { return m_angleUnits < 0 ? -m_angleUnits : 360; }

    // Rebuilds the step names for the unit and selects the one in use.
    void Rebuild();
    // Selects entry e: below 0 turns the snap off; otherwise the divisions follow the name.
    void Select(int e);
    // Sets the divisions when they differ, clears the selection and rebuilds.
    void SetDivisions(int n);
};
