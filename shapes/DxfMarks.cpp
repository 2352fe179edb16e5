// The DXF writers' shared geometry: end marks, arcs as point chains, and the line-end family.

#include "shapes/DxfWriter.h"

#include "shapes/DrawPrim.h"
#include "shapes/FixedGeometry.h"
#include "shapes/PenModel.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// In DxfArcPoints this is the smallest stride for arcs not marked exact, and the fallback for a
// stride of zero or less.
constexpr int32_t kMaxArcStep = 0x140000;  // 20 degrees

int32_t PointsToFixed(double points) {
    // 1.5 points become 98304.
    return RoundHalfAway(points * 65536.0);
}

// The 2.30 fractions of the angle helpers as 16.16 values.
int32_t FractionToFixed(int32_t v) {
    // Dropping 14 fraction bits turns 0x40000000, which is 1.0 in 2.30, into 0x10000.
    return RoundHalfAway(v / 16384.0);
}

LongPoint Offset(const LongPoint& p, double dx, double dy) {
    return {WrapAdd(p.x, PointsToFixed(dx)), WrapAdd(p.y, PointsToFixed(dy))};
}

// A pen for the outlines of marks: the shape's colour, solid, one point wide.
PenModel MarkPen(const PenModel& pen) {
    // Works on a copy, so the caller's pen keeps its dashes, width and end marks.
    PenModel mark = pen;
    mark.style = static_cast<uint8_t>(mark.style & ~PenModel::kDashMask);
    mark.width = 1;
    mark.ends = 0;
    return mark;
}

void WriteClosedPolyline(const DxfOutput& out, const PenModel& pen, const LongPoint* points, int count) {
    DxfWritePolylineHead(out, pen, 1);
    // The first point is not repeated after the last.
    for (int i = 0; i < count; ++i) DxfWriteVertex(out, DxfRelative(points[i], out.page), 0);
    DxfWriteSeqEnd(out);
}

// One mark at end, the segment arriving from other.
void WriteMark(const DxfOutput& out, const EndMarkEntry& e, const LongPoint& end, const LongPoint& other,
               const PenModel& pen) {
    // Converted to double before subtracting, so ends far apart cannot overflow 32 bits.
    double ux = (static_cast<double>(end.x) - other.x) / 65536.0;
    double uy = (static_cast<double>(end.y) - other.y) / 65536.0;
    const double length = std::hypot(ux, uy);
    // Coinciding ends have no direction; the mark is then drawn as if the segment arrived along
    // positive x.
    if (length == 0.0) {
        ux = 1.0;
        uy = 0.0;
    } else {
        ux /= length;
        uy /= length;
    }
    // The direction turned by a quarter, used to place points on either side of the segment.
    const double nx = -uy;
    const double ny = ux;
    const double L = e.length;
    const double H = e.halfWidth;
    const double I = e.indent;
    const PenModel markPen = MarkPen(pen);

    switch (e.type) {
    case EndMarkEntry::kArrow: {
        // Tip, one corner, the notch, the other corner. For a segment arriving along positive x
        // with length 10, half-width 4 and indent 3, the points lie at (0, 0), (-10, 4), (-7, 0)
        // and (-10, -4) from the end.
        const LongPoint head[4] = {end, Offset(end, -ux * L + nx * H, -uy * L + ny * H),
                                   Offset(end, -ux * (L - I), -uy * (L - I)),
                                   Offset(end, -ux * L - nx * H, -uy * L - ny * H)};
        WriteClosedPolyline(out, markPen, head, 4);
        break;
    }
    case EndMarkEntry::kLineArrow: {
        const LongPoint barb1 = Offset(end, -ux * L + nx * H, -uy * L + ny * H);
        const LongPoint barb2 = Offset(end, -ux * L - nx * H, -uy * L - ny * H);
        DxfWriteLine(out, markPen, barb1, end);
        DxfWriteLine(out, markPen, end, barb2);
        // Variant 8 joins the two barbs, closing the arrow into a triangle.
        if (e.variant == 8) DxfWriteLine(out, markPen, barb2, barb1);
        break;
    }
    case EndMarkEntry::kDot:
        DxfWriteCircle(out, end, PointsToFixed(L), markPen);
        break;
    case EndMarkEntry::kSlash:
    case EndMarkEntry::kCross: {
        // Drawing y grows downwards: a turn counter-clockwise on the page lowers the angle.
        const double angle = std::atan2(uy, ux);
        const int strokes = e.type == EndMarkEntry::kCross ? 2 : 1;
        for (int k = 0; k < strokes; ++k) {
            // The first stroke lies 45 degrees from the segment and the cross adds one at right
            // angles to it. Each runs e.length to both sides of the end, so it is twice that long.
            const double a = angle - kPi / 4.0 - k * kPi / 2.0;
            const double vx = std::cos(a) * L;
            const double vy = std::sin(a) * L;
            DxfWriteLine(out, markPen, Offset(end, -vx, -vy), Offset(end, vx, vy));
        }
        break;
    }
    default:
        break;
    }
}

// How far the line must stop short of its end to meet the mark, in 16.16. An open line arrow takes
// one and a half pen widths. For the others, length 10, set-back 0 and indent 3 give 7 points,
// which is just where WriteMark puts the arrow's notch.
int32_t SetBack(const PenModel& pen, int mark) {
    const EndMarkEntry e = GetEndMarkEntry(mark, pen.width);
    if (e.type == EndMarkEntry::kNone) return 0;
    if (e.type == EndMarkEntry::kLineArrow) return PointsToFixed(1.5 * DxfPenWidth(pen));
    return (e.length + e.setBack - e.indent) * 0x10000;
}

}  // namespace

void DxfWriteEndMarks(const DxfOutput& out, const LongPoint& p1, const LongPoint& p2, int mark, int flags,
                      const PenModel& pen) {
    // The line is drawn over its full length and before the mark is looked up, so a pen without a
    // mark still gets it.
    if ((flags & 0x40) != 0) DxfWriteLine(out, pen, p1, p2);
    const EndMarkEntry e = GetEndMarkEntry(mark, pen.width);
    if (e.type == EndMarkEntry::kNone) return;
    if ((flags & kFirstEnd) != 0) WriteMark(out, e, p1, p2, pen);
    if ((flags & kSecondEnd) != 0) WriteMark(out, e, p2, p1, pen);
}

void DxfArcPoints(std::vector<LongPoint>& points, const LongPoint& centre, int32_t rx, int32_t ry,
                  int32_t startAngle, int32_t endAngle, int32_t rotation, const PenModel& pen, int32_t step,
                  bool exact) {
    points.clear();
    // Half the pen width in 16.16: a width of 3 gives 0x18000, or 1.5 points. Inside alignment
    // takes it off both radii, outside alignment adds it.
    const int32_t half = DxfPenWidth(pen) * 0x8000;
    const int alignment = pen.Alignment();
    double a = rx;
    double b = ry;
    if (alignment == kAlignInside) {
        a -= half;
        b -= half;
    } else if (alignment == kAlignOutside) {
        a += half;
        b += half;
    }
    // Brought above zero and up to one full turn: 350 to 10 degrees sweeps 20, and equal angles
    // mean the whole ellipse. The 64-bit type keeps the subtraction from overflowing.
    int64_t sweep = static_cast<int64_t>(endAngle) - startAngle;
    while (sweep <= 0) sweep += kFullTurn;
    while (sweep > kFullTurn) sweep -= kFullTurn;
    int64_t stride = step;
    if (!exact && stride < kMaxArcStep) stride = kMaxArcStep;
    if (stride <= 0) stride = kMaxArcStep;
    // An arc shorter than one stride is cut into fifths, even when exact: 10 degrees at a stride
    // of 20 is stepped by 2 and gives six points with the end. For tiny sweeps the fifth is 0, and
    // the next line's minimum of 1 keeps the loop below moving.
    if (sweep < stride) stride = sweep / 5;
    if (stride <= 0) stride = 1;

    const SinCos turn = AngleSinCos(rotation);
    auto at = [&](int64_t angle) {
        const double radians = static_cast<double>(angle) / 65536.0 * kPi / 180.0;
        // Angles run counter-clockwise on the page, whose y grows downwards.
        const LongPoint p{WrapAdd(centre.x, RoundHalfAway(a * std::cos(radians))),
                          WrapSub(centre.y, RoundHalfAway(b * std::sin(radians)))};
        return RotatePointSC(p, turn, centre);
    };
    const int64_t end = startAngle + sweep;
    // Stops before the end, which is added once afterwards, so the arc finishes exactly there even
    // when the stride does not divide the sweep.
    for (int64_t angle = startAngle; angle < end; angle += stride) points.push_back(at(angle));
    points.push_back(at(end));
}

// Moves each end along the segment: positive distances lengthen it, negative ones shorten it.
// Equal points give no direction and are left alone.
void DxfMoveLineEnds(LongPoint& p1, LongPoint& p2, int32_t firstOut, int32_t secondOut) {
    if (p1 == p2) return;
    const int32_t angle = VectorAngle(p2 - p1);
    // The unit vector along the segment in drawing coordinates (y downwards).
    const int32_t c = FractionToFixed(FracCos(angle));
    const int32_t s = FractionToFixed(FracSin(angle));
    // MulDiv forms the product in 64 bits and rounds, so a 16.16 distance times a 16.16 fraction
    // does not overflow on the way.
    p1 = {WrapSub(p1.x, ::MulDiv(firstOut, c, 0x10000)), WrapSub(p1.y, ::MulDiv(firstOut, s, 0x10000))};
    p2 = {WrapAdd(p2.x, ::MulDiv(secondOut, c, 0x10000)), WrapAdd(p2.y, ::MulDiv(secondOut, s, 0x10000))};
}

void DxfShortenForEndMarks(const PenModel& pen, int flags, LongPoint& p1, LongPoint& p2) {
    const int32_t first = (flags & kFirstEnd) != 0 ? SetBack(pen, pen.FirstMark()) : 0;
    const int32_t second = (flags & kSecondEnd) != 0 ? SetBack(pen, pen.LastMark()) : 0;
    // Negated, because DxfMoveLineEnds counts outwards. An end not named in flags has 0 and stays
    // put.
    DxfMoveLineEnds(p1, p2, -first, -second);
}

void DxfAlignLineEnds(const PenModel& pen, LongPoint& p1, LongPoint& p2) {
    if (pen.Alignment() == kAlignCentred) return;
    // Halves the width in whole points, so a width of 3 passes on 1 point, where DxfArcPoints uses
    // 1.5. Both ends move by the same amount.
    const int32_t d = AlignmentShift(pen.Alignment(), (DxfPenWidth(pen) >> 1) * 0x10000, true);
    DxfMoveLineEnds(p1, p2, d, d);
}
