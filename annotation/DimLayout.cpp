/*
 * Fills in where a dimension's value text stands, writing alignment, angle, anchor and leader end
 * into a DimGeometry whose line ends are already set. CentreTextInLine reports false when the text
 * lies outside the line, and a caller can then go on to PlaceTextOnLeader, which lengthens the
 * leader from the leaderEnd it finds. PlaceTextAlongLine starts from lineExtEnd and the anchor
 * already stored.
 */
#include "annotation/DimLayout.h"

#include "annotation/VxDimStr.h"

#include "shapes/DimFormat.h"
#include "shapes/DimStandard.h"
#include "shapes/FixedGeometry.h"
#include "shapes/Mapper.h"

namespace {

// How far an above or below text stands off the line: 4 points.
constexpr int32_t kTextOffset = 4 * 0x10000;

}  // namespace

int32_t StandardToFixed(const CMapper& mapper, double units) {
    int32_t out = 0;
    mapper.UnitsToFixed(&out, units);
    return out;
}

LongPoint MiddlePoint(const LongPoint& a, const LongPoint& b) {
    return {WrapAdd(a.x, WrapSub(b.x, a.x) >> 1), WrapAdd(a.y, WrapSub(b.y, a.y) >> 1)};
}

bool UpsideDown(int32_t angle) { return angle >= kQuarterTurn + 1 && angle <= kThreeQuarterTurn; }

bool CentreTextInLine(DimGeometry& g, const LongPoint& text) {
    LongRect box = LongRect::FromPoints(g.lineStart, g.lineEnd);
    // The box of a horizontal line has no height, so growing it lets a text one raw unit off the
    // line still count.
    box = {WrapSub(box.left, 1), WrapSub(box.top, 1), WrapAdd(box.right, 1), WrapAdd(box.bottom, 1)};
    if (text.x < box.left || text.x > box.right || text.y < box.top || text.y > box.bottom) return false;
    g.leaderEnd = g.lineExtEnd = g.lineEnd;
    g.textAlign = CVxDimStr::kCentred;
    return true;
}

void PlaceTextOnLeader(DimGeometry& g, int16_t leader, const CMapper& mapper) {
    const int32_t length = g.standard != nullptr ? StandardToFixed(mapper, g.standard->leaderLength) : 0;
    if (leader == kLeaderRight) {
        g.textAlign = CVxDimStr::kRight;
        g.leaderEnd.x = WrapSub(g.leaderEnd.x, length);
    } else {
        g.textAlign = CVxDimStr::kLeft;
        g.leaderEnd.x = WrapAdd(g.leaderEnd.x, length);
    }
    g.textAnchor = g.leaderEnd;
}

void PlaceTextAlongLine(DimGeometry& g, int16_t display, const LongPoint& textPoint) {
    g.leaderEnd = g.lineExtEnd;
    g.textAngle = VectorAngle(g.lineEnd - g.lineStart);
    // A line at 200 degrees gives a text at 20. Exactly a quarter turn is left as it is.
    if (g.textAngle > kQuarterTurn && g.textAngle <= kThreeQuarterTurn) {
        g.textAngle = NormalizeAngle(WrapSub(g.textAngle, kHalfTurn));
    }
    switch (display) {
    case kTextAlongLine: g.textAlign = CVxDimStr::kCentred; break;
    case kTextAbove:
        g.textAlign = CVxDimStr::kBelow;
        g.textAnchor.y = WrapSub(g.textAnchor.y, kTextOffset);
        break;
    case kTextBelow:
        g.textAlign = CVxDimStr::kAbove;
        g.textAnchor.y = WrapAdd(g.textAnchor.y, kTextOffset);
        break;
    default: break;
    }
    // The offset was made straight up or down; turning the anchor last puts it square to the line.
    g.textAnchor = RotatePoint(g.textAnchor, g.textAngle, textPoint);
}

int16_t ExplodedTextPlacement(int16_t display) { return display == kTextBelow ? int16_t{2} : display; }
