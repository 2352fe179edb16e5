/*
 * Derives the angle steps offered for a unit and keeps the division count and the selected entry
 * in line with them. Rebuild turns steps into names and looks for the one matching the divisions;
 * Select goes the other way and parses the divisions out of a name, so both must agree on the
 * "1/n" form.
 */
#include "document/AngleSnapTable.h"

#include "shapes/TextMarks.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Step {
    int value = 0;      // a whole number of units, or
    int fraction = 0;   // 1/fraction of a unit when not 0
};

bool IsPowerOf(int f, int base) {
    // Without this, 0 would loop forever, as 0 % base is 0. 1 passes as a power of any base.
    if (f < 1) return false;
    while (f % base == 0) f /= base;
    return f == 1;
}

bool DigitsAreFive(int v) {
    while (v != 0 && v % 10 == 0) v /= 10;
    return v == 5;
}

}  // namespace

AngleSnapTable& AngleSnapTable::operator=(const AngleSnapTable& other) {
    if (this == &other) return *this;
    m_divisions = other.m_divisions;
    m_selected = other.m_selected;
    m_angleUnits = other.m_angleUnits;
    m_names.Copy(other.m_names);
    return *this;
}

void AngleSnapTable::Rebuild() {
    m_names.RemoveAll();
    m_selected = -1;
    const int f = FullCircle();
    const int d = m_divisions;
    Step inUse;
    if (d != 0) {
        inUse.value = f / d;
        if (inUse.value == 0 && f != 0) inUse.fraction = d / f;
    }
    // The largest divisor up to 8 sets the coarsest step: 360 gives k = 8 and 45, 100 gives k = 5
    // and 20.
    int k = 8;
    while (k >= 2 && f % k != 0) --k;
    const bool someDivides = k >= 2;
    const int s0 = someDivides ? f / k : f;

    std::vector<Step> steps;
    if (IsPowerOf(f, 2)) {
        int v = s0;
        int denominator = 1;
        while (steps.size() < 9) {
            if (v >= 1) {
                steps.push_back({v, 0});
                v /= 2;
            } else {
                denominator *= 2;
                steps.push_back({0, denominator});
            }
        }
    } else if (IsPowerOf(f, 10)) {
        int v = s0;
        int denominator = 1;
        while (steps.size() < 11) {
            if (v >= 1) {
                steps.push_back({v, 0});
                // Keeps steps round: 100 gives 20, 10, 5, then 5 * 2 / 5 = 2 and 1, and goes on
                // with 1/2, 1/4 up to 11 entries.
                v = DigitsAreFive(v) ? v * 2 / 5 : v / 2;
            } else {
                denominator *= 2;
                steps.push_back({0, denominator});
            }
        }
    } else {
        // Lists whole divisors only, downwards: 360 gives 45, 40, 36 and so on to 1. With no
        // divisor from 2 to 8, starting at f - 1 leaves out the full circle itself.
        const int start = someDivides ? s0 : f - 1;
        for (int v = start; v >= 1 && steps.size() < 20; --v) {
            if (f % v == 0) steps.push_back({v, 0});
        }
    }
    for (const Step& s : steps) {
        std::string name = s.fraction != 0 ? "1/" + std::to_string(s.fraction) : std::to_string(s.value);
        if (m_angleUnits >= 0) name += MarkText(TextMark::kDegree).GetString();
        const INT_PTR index = m_names.Add(CString(name.c_str()));
        if (d != 0 && s.value == inUse.value && s.fraction == inUse.fraction) m_selected = static_cast<int32_t>(index);
    }
}

void AngleSnapTable::Select(int e) {
    if (e == m_selected) return;
    if (e < 0) {
        m_divisions = 0;
        m_selected = -1;
        return;
    }
    if (e >= m_names.GetSize()) return;
    const char* text = m_names[e].GetString();
    double value = 0.0;
    if (text[0] == '1' && text[1] == '/') {
        const double x = std::atof(text + 2);
        value = x != 0.0 ? 1.0 / x : 0.0;
    } else {
        value = std::atof(text);  // the degree sign ends the number
    }
    if (value <= 0.0) return;
    // Rounds to the nearest count: 45 in 360 gives 8, "1/4" in 64 gives 256.
    m_divisions = static_cast<int16_t>(std::floor(FullCircle() / value + 0.5));
    m_selected = e;
}

void AngleSnapTable::SetDivisions(int n) {
    // An unchanged count skips the rebuild, so after a change of m_angleUnits alone Rebuild must
    // be called directly.
    if (n == m_divisions) return;
    m_divisions = static_cast<int16_t>(n);
    m_selected = -1;
    Rebuild();
}
