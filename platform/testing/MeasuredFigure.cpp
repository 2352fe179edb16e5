/*
 * Prints measured figures on request, with byte counts converted to MiB first.
 */
#include "platform/testing/MeasuredFigure.h"

#include <cstdio>
#include <cstdlib>

void ShowMeasuredFigure(const std::string& what, double value, const char* unit) {
    // Read once, at the first call; any value, even an empty one, turns printing on.
    static const bool shown = std::getenv("KESTRANE_SHOW_FIGURES") != nullptr;
    if (!shown) return;
    std::printf("figure: %s: %.1f %s\n", what.c_str(), value, unit);
    std::fflush(stdout);
}

void ShowMeasuredBytes(const std::string& what, size_t bytes) {
    ShowMeasuredFigure(what, static_cast<double>(bytes) / (1 << 20), "MiB");
}
