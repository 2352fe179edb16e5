// Layout steps the linear and radial dimensions share: where their value text stands (level in
// the dimension line's box, at the end of a leader, or along the line) and the small point
// helpers of their layouts. Points are drawing units (16.16), angles 16.16 degrees; all
// arithmetic wraps as the fixed-point geometry's does.
#pragma once

#include "shapes/DimGeometry.h"
#include "shapes/LongPoint.h"

#include <cstdint>

class CMapper;

// A length of the dimension standard, in its own units, in drawing units.
int32_t StandardToFixed(const CMapper& mapper, double units);
// Halfway from a to b (the half difference shifted, so rounded toward minus infinity).
LongPoint MiddlePoint(const LongPoint& a, const LongPoint& b);
// An angle from just over a quarter turn to three quarters, at which a text would read upside down.
bool UpsideDown(int32_t angle);

// A level text inside the dimension line's box (grown by one unit on each side) is centred on
// the line, which then has neither extension nor leader; false, with nothing changed, when it
// lies outside.
bool CentreTextInLine(DimGeometry& g, const LongPoint& text);
// A leader of the standard's length from leaderEnd, to the left for a right leader (the text
// aligned right) and to the right otherwise; the text stands at its end.
void PlaceTextOnLeader(DimGeometry& g, int16_t leader, const CMapper& mapper);
// A text along the line (display other than level), turned by half a turn where it would read
// upside down: centred on it, or moved off it above or below, turned about the text point.
void PlaceTextAlongLine(DimGeometry& g, int16_t display, const LongPoint& textPoint);
// The text placement of the dimension line an exploded dimension leaves (below the line is
// that line's "beside").
int16_t ExplodedTextPlacement(int16_t display);
