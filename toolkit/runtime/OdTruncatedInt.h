#pragma once
// A double converted to an integer type as a cast converts it (truncated towards zero),
// for values that may lie outside the type's range or be no number at all, where a cast
// is undefined: values at or past a limit give that limit, and NaN gives 0.

#include <cmath>
#include <limits>
#include <type_traits>

template <class Int>
Int odTruncatedInt(double value)
{
    static_assert(std::is_integral_v<Int>, "an integer type");
    typedef std::numeric_limits<Int> Limits;
    if (std::isnan(value))
        return 0;
    // Both bounds are powers of two (or 0), so exact as doubles.
    const double below = double(Limits::min());
    const double above = double(Limits::max() / 2 + 1) * 2.0;
    if (value <= below)
        return Limits::min();
    if (value >= above)
        return Limits::max();
    return Int(value);
}
