// Test support: the figures a bound is checked against, shown when KESTRANE_SHOW_FIGURES is set,
// so that a bound's margin can be read off any machine: a bound allows at least twice the largest
// figure measured where it was made. Each line follows the test's own "[ RUN ]" line.
#pragma once

#include <cstddef>
#include <string>

// Prints "figure: <what>: <value> <unit>" to the standard output when the variable is set.
void ShowMeasuredFigure(const std::string& what, double value, const char* unit);
// The same for a count of bytes, shown in MiB.
void ShowMeasuredBytes(const std::string& what, size_t bytes);
