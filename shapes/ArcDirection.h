// Which way round an arc runs from its start to its end, as arc shapes, arc edges, angular
// dimensions and the drawing context's arc take it (an int32 in archives). Angles grow
// counter-clockwise on the page.
#pragma once

#include <cstdint>

enum ArcDirection : int32_t {
    kArcDirectionUnset = 0,    // a new arc's; taken as counter-clockwise wherever it counts
    kArcCounterClockwise = 1,  // the angle grows from start to end
    kArcClockwise = 2,         // the angle falls from start to end
};

// Clockwise becomes counter-clockwise and any other value clockwise.
constexpr int32_t ToggledArcDirection(int32_t direction) {
    return direction == kArcClockwise ? kArcCounterClockwise : kArcClockwise;
}
