// The lookups of the units: scale ratios, grid-step rows and the angle snap.
#include "document/UnitsSettings.h"

#include "document/GridStepTables.h"
#include "document/ScaleTables.h"

#include <cmath>

void UnitsSettings::GetScaleRatioFor(BOOL english, int scaleIndex, ScaleRatio& out) const {
    if (scaleIndex == -1) {
        out = m_customRatio;
        return;
    }
    // The fallback overwrites out, so a caller gets a usable 1 : 1 even for an index the table
    // does not hold.
    if (!ScaleTableRatio(english != FALSE, scaleIndex, out)) out = {1, 1};
}

void UnitsSettings::GetScaleRatio(int scaleIndex, ScaleRatio& out) const {
    GetScaleRatioFor(m_english, scaleIndex, out);
}

int UnitsSettings::FindCustomScaleIndex() const {
    // A custom ratio with a zero second number counts as 1, which keeps the division defined.
    const double c = m_customRatio.second == 0 ? 1.0 : static_cast<double>(m_customRatio.first) / m_customRatio.second;
    const int count = ScaleCount(m_english);
    for (int i = 1; i <= count; ++i) {
        ScaleRatio r;
        ScaleTableRatio(m_english, i, r);
        // The comparison is strict, so a custom ratio equal to a table entry passes on to the next
        // smaller one.
        if (c > static_cast<double>(r.first) / r.second) return i;
    }
    return -1;
}

double UnitsSettings::GetResolutionFactor(int32_t resolution) const {
    if (resolution == m_resolution) return 0.0;
    return ResolutionFactorOf(resolution) / ResolutionFactorOf(m_resolution);
}

const GridStepRow* UnitsSettings::GetGridStepTable(int scaleIndex, int& firstStringId) const {
    const GridStepTable& table = GridStepTableFor(m_unitsCode);
    firstStringId = table.firstStringId;
    int k = scaleIndex;
    if (k == -1) {
        // A custom scale takes the row of the table scale just above it, else the last row.
        const int above = FindCustomScaleIndex();
        // For 1 : 3 the search stops at row 6 (1 : 4), so row 5 is used; a ratio above the first
        // entry stays on row 1.
        k = above == -1 ? static_cast<int>(table.rows.size()) - 1 : (above == 1 ? 1 : above - 1);
    }
    return FindGridStepRow(table, k);
}

void UnitsSettings::GetAngleSnapNames(CStringArray& names) const { names.Append(m_angleSnap.m_names); }

void UnitsSettings::SnapAngle(LongPoint& p, const LongPoint& anchor, BOOL toggle) const {
    int n = m_angleSnap.m_divisions;
    if (toggle) {
        if (n != 0) return;
        n = 8;
    } else if (n == 0) {
        return;
    }
    const double degrees = VectorAngle(p - anchor) / 65536.0;
    // Adding one half before the floor picks the nearest division: 31 degrees with n = 24 gives
    // 2.07, hence 2, which is 30 degrees.
    const double k = std::floor(degrees * n / 360.0 + 0.5);
    const int32_t a = RoundHalfAway(k * 360.0 / n * 65536.0);
    // These directions leave here, so the tangent below never divides by the zero cosine of a
    // quarter turn.
    if (a % 0x2D0000 == 0) {  // a multiple of 45 degrees
        if (a % kHalfTurn == 0) {
            p.y = anchor.y;
        } else if (a % kQuarterTurn == 0) {
            p.x = anchor.x;
        }
        ConstrainAngle45(p, anchor);
        return;
    }
    const double t = FixedSin(a) / FixedCos(a);
    // Here p keeps its x and only y moves, onto the line through anchor at the snapped angle.
    p.y = WrapAdd(anchor.y, TruncateToInt32(t * (static_cast<double>(p.x) - anchor.x)));
}
