// The reader's cases for the geometric shapes of a drawing file (either form): each checks that
// the body holds what its class stores, then builds the shape from the stored points.
#include "document/formats/NativeRecordParts.h"

#include "document/formats/DrawingFileReader.h"
#include "document/formats/FreeImageBitmaps.h"
#include "shapes/Edge.h"
#include "shapes/FixedGeometry.h"
#include "shapes/FillModel.h"
#include "shapes/NativeRecords.h"
#include "shapes/ParallelModel.h"
#include "shapes/PenModel.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/SiblingRecords.h"
#include "shapes/StoredShapeCodes.h"
#include "shapes/VxBitmap.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxBezierShape.h"
#include "shapes/VxCircle.h"
#include "shapes/VxCubicShape.h"
#include "shapes/VxEllipse.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxMetaPolyShape.h"
#include "shapes/VxParallelLine.h"
#include "shapes/VxParallelPolygon.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"
#include "shapes/VxRndRectangle.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The stored angle of a point seen from a centre: 0 up the page, growing clockwise.
int32_t FileAngleOf(const LongPoint& p, const LongPoint& centre) {
    // A vector angle of a quarter turn comes out as 0 and one of 0 as a quarter turn. The result
    // is normalized so that it can be compared with a stored angle.
    return NormalizeAngle(WrapSub(kQuarterTurn, VectorAngle(p - centre)));
}

// A count of tagged points stored from offset at must fit the record.
bool FitsPoints(const NativeRecordView& r, uint32_t at, uint64_t count) {
    // The count is 64 bits wide, so the product cannot wrap round and let an oversized list pass.
    return at + kTaggedPointSize * count <= r.length;
}

// The tagged point i of a list stored from offset at.
LongPoint TaggedAt(const NativeRecordView& r, uint32_t at, uint32_t i) { return r.Tagged(at + kTaggedPointSize * i); }

// The closed flag, the count and the point list of the polygon family.
uint32_t ListClosed(const NativeRecordView& r) { return r.Body(true) + PointListLayout::kClosed; }
uint32_t ListCount(const NativeRecordView& r) { return r.Body(true) + PointListLayout::kCount; }
uint32_t ListPoints(const NativeRecordView& r) { return r.Body(true) + PointListLayout::kPoints; }

// Builds freehand and plain polygons, whose stored points are the vertices themselves. The caller
// has already checked that the record reaches the list, so the count can be read; a null result is
// reported as an unfit record.
std::unique_ptr<CVxShape> ReadPolygon(const NativeRecordView& r, int32_t kind) {
    const uint16_t n = r.U16(ListCount(r));
    if (n < 2 || !FitsPoints(r, ListPoints(r), n)) return nullptr;
    auto shape = std::make_unique<CVxPolygonShape>(kind, n, r.U8(ListClosed(r)) != 0);
    for (int i = 0; i < n; ++i) shape->SetVertex(i, TaggedAt(r, ListPoints(r), static_cast<uint32_t>(i)));
    return shape;
}

// The stored count is of curve segments, not vertices. The record holds the curve's 3 * m + 1
// points first and the vertices it was made from after them; only the vertices are read. With m =
// 4 they start 13 tagged points into the list.
std::unique_ptr<CVxShape> ReadSmoothedPolygon(const NativeRecordView& r, int32_t kind) {
    const bool closed = r.U8(ListClosed(r)) != 0;
    const uint32_t m = r.U16(ListCount(r));
    const uint32_t n = SmoothedVertexCount(kind, m, closed);
    const uint32_t vertices = ListPoints(r) + kTaggedPointSize * (3 * m + 1);
    // The vertices lie behind the curve's points, so a check that they fit covers both lists.
    if (n < 2 || !FitsPoints(r, vertices, n)) return nullptr;
    auto shape = std::make_unique<CVxPolygonShape>(kind, static_cast<int>(n), closed);
    for (uint32_t i = 0; i < n; ++i) shape->SetVertex(static_cast<int>(i), TaggedAt(r, vertices, i));
    return shape;
}

std::unique_ptr<CVxShape> ReadBezier(const NativeRecordView& r) {
    // The count is of segments, which share their ends: 2 segments have 7 points. A count of 0
    // gives 1 point and is refused by the test for 4.
    const uint32_t n = 3 * uint32_t{r.U16(ListCount(r))} + 1;
    if (n < 4 || !FitsPoints(r, ListPoints(r), n)) return nullptr;
    auto shape = std::make_unique<CVxBezierShape>(static_cast<int>(n), r.U8(ListClosed(r)) != 0);
    for (uint32_t i = 0; i < n; ++i) shape->SetVertex(static_cast<int>(i), TaggedAt(r, ListPoints(r), i));
    return shape;
}

// The curve passes through the first point and every segment's end; a closed one ends where it
// began.
std::unique_ptr<CVxShape> ReadCubic(const NativeRecordView& r) {
    const bool closed = r.U8(ListClosed(r)) != 0;
    const uint32_t m = r.U16(ListCount(r));
    if (m == 0 || !FitsPoints(r, ListPoints(r), 3 * m + 1)) return nullptr;
    // An open curve of 4 segments has 5 vertices. A closed one has 4, because its last point
    // repeats the first. A closed curve of one segment is left with a single vertex and is
    // refused.
    const uint32_t n = closed ? m : m + 1;
    if (n < 2) return nullptr;
    auto shape = std::make_unique<CVxCubicShape>(static_cast<int>(n), closed);
    // Every third point is a segment's end: 0, 3, 6 and so on. The two control points between them
    // are not kept.
    for (uint32_t i = 0; i < n; ++i) shape->SetVertex(static_cast<int>(i), TaggedAt(r, ListPoints(r), 3 * i));
    return shape;
}

// Both rectangle codes share one layout and differ only in the kind given to the shape. The
// corners are taken as they are stored and no angle is applied, unlike those of the rounded
// rectangle.
std::unique_ptr<CVxShape> ReadRectangle(const NativeRecordView& r, uint16_t type) {
    auto shape = std::make_unique<CVxRectangle>(type == kCentreRectangleRecord ? CVxRectangle::kCentreKind
                                                                               : CVxRectangle::kCornerKind);
    for (int i = 0; i < 4; ++i) shape->SetVertex(i, TaggedAt(r, r.Body(true) + RectangleLayout::kCorners, i));
    return shape;
}

std::unique_ptr<CVxShape> ReadRoundedRectangle(const NativeRecordView& r, int32_t angle) {
    const uint8_t code = r.U8(r.Body(true) + RndRectangleLayout::kCornerCode);
    auto shape = std::make_unique<CVxRndRectangle>(CornerKindOfCode(code));
    LongPoint corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = TaggedAt(r, r.Body(true) + RndRectangleLayout::kCorners, i);
    // The middle of the diagonal from corner 1 to corner 3. The shift rounds down where a division
    // would round towards zero: from x 10 to x 5 the difference -5 gives -3, so the centre is at
    // 7.
    const LongPoint centre =
        corners[1] + LongPoint{WrapSub(corners[3].x, corners[1].x) >> 1, WrapSub(corners[3].y, corners[1].y) >> 1};
    // The file holds the corners before the turn, so they are turned here about their centre.
    // Turned corners are rounded to whole units, so the stored ones are also handed to the shape
    // below; turning back might not give them exactly.
    for (int i = 0; i < 4; ++i) shape->SetVertex(i, RotatePoint(corners[i], angle, centre));
    shape->SetAngle(angle);
    shape->RememberStoredFrame(corners, 4);
    // The file holds the corner's full width and height and the shape wants half of each. An odd
    // value loses its half unit: 7 becomes 3.
    const LongPoint doubled = r.Point(r.Body(true) + RndRectangleLayout::kDiameters);
    shape->SetCornerRadii({doubled.x >> 1, doubled.y >> 1});
    return shape;
}

std::unique_ptr<CVxShape> ReadEllipse(const NativeRecordView& r, int32_t angle) {
    auto shape = std::make_unique<CVxEllipse>(
        r.U8(r.Body(true) + EllipseLayout::kMethod) != 0 ? CVxRectangle::kCornerKind : CVxRectangle::kCentreKind);
    const LongPoint c = r.Point(r.Body(true) + EllipseLayout::kCentre);
    const int32_t rx = r.S32(r.Body(true) + EllipseLayout::kRadii);
    const int32_t ry = r.S32(r.Body(true) + EllipseLayout::kRadii + 4);
    // The corners of the unturned frame, in order around it. A centre of (100, 50) with radii 30
    // and 20 gives (70, 30), (130, 30), (130, 70) and (70, 70) before the turn.
    const LongPoint offsets[4] = {{-rx, -ry}, {rx, -ry}, {rx, ry}, {-rx, ry}};
    for (int i = 0; i < 4; ++i) shape->SetVertex(i, RotatePoint(c + offsets[i], angle, c));
    shape->SetAngle(angle);
    // The second entry is the pair of radii, not a point on the page. Both are kept as stored
    // because the turned corners are rounded.
    const LongPoint stored[2] = {c, {rx, ry}};
    shape->RememberStoredFrame(stored, 2);
    return shape;
}

std::unique_ptr<CVxShape> ReadCircle(const NativeRecordView& r) {
    const uint8_t code = r.U8(r.Body(true) + CircleLayout::kMethod);
    // Only methods 0 to 2 are known. Others are refused before the code is turned into a form.
    if (code > 2) return nullptr;
    const int32_t form = CircleFormOfMethod(code);
    auto shape = std::make_unique<CVxCircle>(form);
    const uint32_t points = r.Body(true) + CircleLayout::kPoints;
    // In this form the centre comes from its own untagged field and the first tagged point gives
    // the radius. The other forms take their two or three vertices from the tagged list alone.
    if (form == CVxCircle::kCentreRadius) {
        shape->SetVertex(0, r.Point(r.Body(true) + CircleLayout::kCentre));
        shape->SetVertex(1, r.Tagged(points));
    } else {
        for (int i = 0; i < (form == CVxCircle::kThreePoints ? 3 : 2); ++i) shape->SetVertex(i, TaggedAt(r, points, i));
    }
    return shape;
}

// Serves both circular arc record codes. The method byte in the body, not the record's code,
// decides which kind of arc is built and the order of its vertices.
std::unique_ptr<CVxShape> ReadCircularArc(const NativeRecordView& r) {
    uint8_t code = r.U8(r.Body(true) + ArcLayout::kMethod);
    // The sibling product's files may hold other methods; they read as an arc about a centre.
    if (code != 0 && code != 2) {
        if (r.form == RecordForm::kNative) return nullptr;
        code = 0;
    }
    const uint32_t points = r.Body(true) + ArcLayout::kPoints;
    const LongPoint centre = r.Point(r.Body(true) + ArcLayout::kCentre);
    const LongPoint first = TaggedAt(r, points, 0);
    auto shape = std::make_unique<CVxArcShape>(ArcKindOfMethod(code));
    if (code == 0) {
        shape->SetVertex(0, centre);
        shape->SetVertex(1, first);
        shape->SetVertex(2, TaggedAt(r, points, 1));
    } else {
        // Stored points 0, 2 and 1 become vertices 0, 1 and 2, so the third stored point goes
        // between the other two.
        shape->SetVertex(0, first);
        shape->SetVertex(1, TaggedAt(r, points, 2));
        shape->SetVertex(2, TaggedAt(r, points, 1));
    }
    const int32_t stored = r.S32(r.Body(true) + ArcLayout::kAngles);
    const int32_t expected = FileAngleOf(first, centre);
    // Compared around the circle: a stored angle just below a whole turn is one just past 0.
    int64_t difference = (int64_t{stored} - expected) % kFullTurn;
    // Folds the difference into half a turn either way. In degrees, stored 359 against expected 1
    // differs by 358, which becomes -2. The remainder keeps the sign of the difference, so the
    // opposite case needs the second fold.
    if (difference > kHalfTurn) difference -= kFullTurn;
    if (difference <= -kHalfTurn) difference += kFullTurn;
    // The direction is worked out, not read from a field: a stored angle that agrees with the
    // first point's own, within the tolerance, means counter-clockwise, and any other means
    // clockwise.
    const bool turned = difference > kPointTolerance || difference < -kPointTolerance;
    shape->SetDirection(turned ? kArcClockwise : kArcCounterClockwise);
    return shape;
}

// The radii corner of an elliptic arc: the stored radii turned about the centre. Turned onto
// whole units, the corner can turn back a unit off the radii, and every save would change the
// arc; the nearest point within two units that turns back exactly is taken (the plain turned one
// when none does).
LongPoint StoredRadiiCorner(const LongPoint& centre, const LongPoint& radii, int32_t angle) {
    const LongPoint turned = RotatePoint(centre + radii, angle, centre);
    const int32_t back = WrapSub(0, NormalizeAngle(angle));
    auto exact = [&](const LongPoint& q) {
        const LongPoint v = RotateVector(q - centre, back);
        // Sizes are compared without their signs, so a corner in any quadrant passes if it turns
        // back onto the stored radii.
        return std::abs(v.x) == radii.x && std::abs(v.y) == radii.y;
    };
    if (angle == 0 || exact(turned)) return turned;
    // 0 comes first on each axis, so small shifts are tried early. The first point that passes is
    // taken, so changing this order can change the corner read when several would pass.
    constexpr int32_t kSteps[] = {0, 1, -1, 2, -2};
    for (int32_t dx : kSteps)
        for (int32_t dy : kSteps) {
            const LongPoint q{WrapAdd(turned.x, dx), WrapAdd(turned.y, dy)};
            if (exact(q)) return q;
        }
    return turned;
}

std::unique_ptr<CVxShape> ReadEllipticArc(const NativeRecordView& r, int32_t angle) {
    const LongPoint centre = r.Point(r.Body(true) + EllipticArcLayout::kCentre);
    auto shape = std::make_unique<CVxArcShape>(CVxArcShape::kEllipticalArc);
    const uint32_t points = r.Body(true) + EllipticArcLayout::kPoints;
    const uint32_t radii = r.Body(true) + EllipticArcLayout::kRadii;
    shape->SetVertex(0, centre);
    shape->SetVertex(1, TaggedAt(r, points, 0));
    shape->SetVertex(2, TaggedAt(r, points, 1));
    // Vertex 3 carries both radii as one corner, turned with the arc. The record's angle is used
    // only here; the centre and the two end points are taken as stored.
    shape->SetVertex(3, StoredRadiiCorner(centre, {r.S32(radii), r.S32(radii + 4)}, angle));
    shape->SetDirection(kArcCounterClockwise);
    return shape;
}

// The shortest record each code may have.
uint32_t MinimumLength(RecordForm form, uint16_t type) {
    // For types with a list this covers only the part before the points. How many points there
    // must be depends on the count, which each reader checks itself once this length makes the
    // count readable.
    const uint32_t listPoints = static_cast<uint32_t>(BodyStart(form, true) + PointListLayout::kPoints);
    switch (type) {
    case kFreehandRecord:
    case kPolygonRecord:
    case kBezierRecord:
        return listPoints;
    case kCentreRectangleRecord:
    case kCornerRectangleRecord:
        return RecordLength(form, true, RectangleLayout::kSize);
    case kRndRectangleRecord:
        return RecordLength(form, true, RndRectangleLayout::kSize);
    case kSmoothedFreehandRecord:
    case kSmoothedPolygonRecord:
    case kCubicRecord:
        // These lists hold 3 * m + 1 curve points, so even a count of 0 leaves one.
        return listPoints + kTaggedPointSize;
    case kCircleRecord:
        return RecordLength(form, true, CircleLayout::kSize);
    case kCentreArcRecord:
    case kThreePointArcRecord:
        return RecordLength(form, true, ArcLayout::kSize);
    case kEllipticalArcRecord:
        return RecordLength(form, true, EllipticArcLayout::kSize);
    case kEllipseRecord:
        return RecordLength(form, true, EllipseLayout::kSize);
    case kLineRecord:
        return RecordLength(form, false, LineLayout::kSize);
    case kGroupRecord:
        return static_cast<uint32_t>(BodyStart(form, false) + GroupLayout::kIds);
    default:
        // 0 marks a code that is not handled here, which ReadNativeGeometry uses to pass it over
        // without an error.
        return 0;
    }
}

// The record image of a parallel record: the writer's units undone (each is its own inverse).
std::vector<uint8_t> ParallelImage(const NativeRecordView& r, bool polygon, uint32_t points) {
    const uint8_t* bytes = r.At(0, r.length);
    std::vector<uint8_t> image(bytes, bytes + r.length);
    // Each swap moves the cursor past what it swapped, so the calls must follow the record's
    // layout exactly; a wrong count would shift everything after it.
    uint8_t* cursor = image.data() + HeadLayout::Size(r.form);
    if (polygon) {
        SwapShorts(cursor, FillRecordSize(r.form) / 2 + 2);
        SwapLongs(cursor, 1);
        SwapShorts(cursor, 1);
        // These two bytes are stepped over and keep the order they have in the file.
        cursor += 2;
        SwapShorts(cursor, 1);
    } else {
        SwapShorts(cursor, 2);
        SwapLongs(cursor, 1);
        SwapShorts(cursor, 2);
    }
    SwapFlaggedPoints(cursor, static_cast<int>(points));
    return image;
}

LongPoint ImagePoint(const std::vector<uint8_t>& image, size_t taggedAt) {
    LongPoint p;
    // The coordinates follow a two-byte tag and need not be aligned, so they are copied out and
    // not read through a pointer.
    std::memcpy(&p, image.data() + taggedAt + 2, sizeof p);
    return p;
}

// The parallel-line record of the record's form in an image, as settings.
bool ImageParallel(const DrawingFileReader& reader, const NativeRecordView& r, const std::vector<uint8_t>& image,
                   uint32_t at, ParallelModel& parallel) {
    if (r.form == RecordForm::kNative) {
        NativeParallelRecord record;
        std::memcpy(&record, image.data() + at, sizeof record);
        return reader.FileRecordToParallelModel(record, parallel);
    }
    ParallelFileRecord record;
    std::memcpy(&record, image.data() + at, sizeof record);
    return reader.SiblingRecordToParallelModel(record, parallel);
}

std::unique_ptr<CVxShape> ReadParallelLine(const DrawingFileReader& reader, const NativeRecordView& r) {
    const uint32_t tail = r.Body(false) + ParallelLineLayout::Tail(r.form);
    const uint32_t points = tail + ParallelLineLayout::kPoints;
    // Must come before the image is made, which swaps six points without looking at the length.
    if (r.length < tail + ParallelLineLayout::kTailSize) return nullptr;
    const std::vector<uint8_t> image = ParallelImage(r, false, 6);
    ParallelModel parallel;
    if (!ImageParallel(reader, r, image, r.Body(false) + ParallelLineLayout::kSettings, parallel)) return nullptr;
    // The six points are two groups of three. The first of each group, points 0 and 3, are the
    // ends of the line; the others are not used.
    return std::make_unique<CVxParallelLine>(ImagePoint(image, points), ImagePoint(image, points + 3 * kTaggedPointSize),
                                             parallel);
}

std::unique_ptr<CVxShape> ReadParallelPolygon(const DrawingFileReader& reader, const NativeRecordView& r) {
    const uint32_t tail = r.Body(true) + ParallelPolygonLayout::Tail(r.form);
    const uint32_t points = tail + ParallelPolygonLayout::kPoints;
    // Ensures only that the fields before the points can be read. The points are checked below,
    // once the count is known.
    if (r.length < points) return nullptr;
    // In the native form the count sits in a raw unit: it keeps the image's order.
    const uint32_t count = tail + ParallelPolygonLayout::kCount;
    // The native count has its low byte first: bytes 4 and 0 mean 4.
    const uint16_t n =
        r.form == RecordForm::kNative ? static_cast<uint16_t>(r.U8(count) | (r.U8(count + 1) << 8)) : r.U16(count);
    // Three points are stored for each vertex, so 4 vertices need 12. This also keeps the swaps in
    // ParallelImage inside the record.
    if (n < 2 || points + 3 * kTaggedPointSize * uint32_t{n} > r.length) return nullptr;
    const std::vector<uint8_t> image = ParallelImage(r, true, 3 * uint32_t{n});
    ParallelModel parallel;
    if (!ImageParallel(reader, r, image, r.Body(true) + ParallelPolygonLayout::kSettings, parallel)) return nullptr;
    auto shape = std::make_unique<CVxParallelPolygon>(n, image[tail + ParallelPolygonLayout::kClosed] != 0, parallel);
    // The first n of the 3 * n points are the vertices; the rest are not used.
    for (int i = 0; i < n; ++i) shape->SetVertex(i, ImagePoint(image, points + kTaggedPointSize * static_cast<size_t>(i)));
    return shape;
}

std::unique_ptr<CVxShape> ReadBitmap(const DrawingFileReader& reader, const NativeRecordView& r) {
    const uint16_t index = r.U16(r.Body(true) + BitmapLayout::kIndex);
    // The record names its picture by position in the reader's list. The pixels are elsewhere in
    // the file, so the file must still be at hand.
    if (index >= reader.m_bitmaps.size() || reader.m_file == nullptr) return nullptr;
    const BitmapListElement& element = reader.m_bitmaps[index];
    POINT origin{};
    HBITMAP bitmap = ReadPixelBlock(*reader.m_file, element.offset, element.length, element.colour != 0,
                                    r.form == RecordForm::kSibling ? PixelBlockDepth::kAsSiblingReads
                                                                   : PixelBlockDepth::kOwn,
                                    &origin);
    if (bitmap == nullptr) return nullptr;
    // Stored top before left and bottom before right.
    const uint32_t source = r.Body(true) + BitmapLayout::kSource;
    // RECT takes left, top, right, bottom. Stored values 0, 10, 50, 90 therefore become left 10,
    // top 0, right 90, bottom 50.
    RECT rect{r.U16(source + 2), r.U16(source), r.U16(source + 6), r.U16(source + 4)};
    if (r.form == RecordForm::kSibling) {
        // The other product states the source in the picture's own coordinates, whose first pixel
        // is its bounds' top-left. A part before the picture's first pixel is none of it: the
        // source starts at that pixel, as the files hold no side below 0.
        const auto moved = [](LONG v, LONG by) { return std::max<LONG>(v - by, 0); };
        // With the origin at (10, 20), a source from (4, 20) to (60, 70) becomes one from (0, 0)
        // to (50, 50).
        rect = {moved(rect.left, origin.x), moved(rect.top, origin.y), moved(rect.right, origin.x),
                moved(rect.bottom, origin.y)};
    }
    // A picture whose rows no pixel block holds at its depth (24-bit rows count in 32 bits) would
    // open and not save: it is scaled down to the widest they hold, as Import Image scales one.
    bool scaledDown = false;
    // The source rectangle goes along with the bitmap, so it must already be in the bitmap's own
    // coordinates. The flag is required by the call and not used afterwards.
    bitmap = FittedToFileWidth(bitmap, rect, scaledDown);
    if (bitmap == nullptr) return nullptr;
    const uint32_t corners = r.Body(true) + BitmapLayout::kCorners;
    // Corners 0 and 2 are opposite each other, so they are enough for the bounds.
    return std::make_unique<CVxBitmap>(rect, LongRect::FromPoints(TaggedAt(r, corners, 0), TaggedAt(r, corners, 2)),
                                       bitmap);
}

}  // namespace

// Builds the shapes that need more than their own points: the reader's settings, pixels from the
// file, or other shapes. The result must be null on entry, since a null afterwards is what marks a
// record as unfit. An unhandled code returns success and leaves it null, so a caller has to look
// at both.
ReadOutcome ReadNativeCompound(const DrawingFileReader& reader, const NativeRecordView& r, const NativeRecordHead& head,
                               std::unique_ptr<CVxShape>& out) {
    switch (head.type) {
    case kParallelLineRecord:
        out = ReadParallelLine(reader, r);
        break;
    case kParallelPolygonRecord:
        out = ReadParallelPolygon(reader, r);
        break;
    case kBitmapRecord:
        if (r.length < static_cast<uint32_t>(RecordLength(r.form, true, BitmapLayout::kSize))) break;
        out = ReadBitmap(reader, r);
        // The record fits; its pixels do not.
        if (out == nullptr) return kRecordDamaged;
        break;
    case kMetaPolyRecord: {
        const uint32_t ids = r.Body(true) + MetaPolyLayout::kIds;
        // The length is tested first so that the count is read only when it is there. Each id
        // takes 4 bytes. The ids are only checked to fit; the shape starts empty.
        if (r.length >= ids && ids + 4 * uint32_t{r.U16(r.Body(true) + MetaPolyLayout::kCountAgain)} <= r.length) {
            out = std::make_unique<CVxMetaPolyShape>();
        }
        break;
    }
    default: return ReadOutcome::Read();
    }
    return out != nullptr ? ReadOutcome::Read() : kRecordUnfit;
}

// Reads field by field through the view, so the layout of the structures in memory does not matter
// beyond their offsets. Only the pen of the record's own form is filled in. Fields behind the pen
// have offsets that depend on the form, as the two pen records differ. The length is not checked
// here.
NativeRecordHead DecodeNativeHead(const NativeRecordView& r) {
    NativeRecordHead head;
    head.id = r.U32(HeadLayout::kId);
    head.type = r.U16(HeadLayout::kType);
    head.owner = r.U32(HeadLayout::kOwner);
    head.angle = r.S32(HeadLayout::kAngle);
    head.attached = r.U32(HeadLayout::kAttached);
    constexpr uint32_t pen = HeadLayout::kPen;
    if (r.form == RecordForm::kNative) {
        head.pen.width = r.U16(pen + offsetof(NativePenRecord, width));
        head.pen.alignment = r.U8(pen + offsetof(NativePenRecord, alignment));
        head.pen.kind = r.U8(pen + offsetof(NativePenRecord, kind));
        head.pen.flags = r.U16(pen + offsetof(NativePenRecord, flags));
        head.pen.index = r.U16(pen + offsetof(NativePenRecord, index));
        head.pen.opacity = r.U16(pen + offsetof(NativePenRecord, opacity));
    } else {
        head.siblingPen.width = r.U16(pen + offsetof(PenFileRecord, width));
        head.siblingPen.alignment = r.U8(pen + offsetof(PenFileRecord, alignment));
        head.siblingPen.kind = r.U8(pen + offsetof(PenFileRecord, kind));
        head.siblingPen.flags = r.U16(pen + offsetof(PenFileRecord, flags));
        head.siblingPen.value = r.U16(pen + offsetof(PenFileRecord, value));
    }
    head.datum = r.Point(HeadLayout::Datum(r.form));
    head.flags = r.U16(HeadLayout::Flags(r.form));
    head.info = r.U32(HeadLayout::Info(r.form));
    return head;
}

bool ReadRecordPen(const DrawingFileReader& reader, const NativeRecordView& r, const NativeRecordHead& head,
                   PenModel& pen) {
    const bool read = r.form == RecordForm::kNative ? reader.FileRecordToPenModel(head.pen, pen)
                                                    : reader.SiblingRecordToPenModel(head.siblingPen, pen);
    // These two style bits are cleared on every pen that is read, so a shape does not get them
    // from its pen record. A pen that could not be read is left as the conversion left it.
    if (read) pen.style = static_cast<uint8_t>(pen.style & ~(PenModel::kConstantThickness | PenModel::kButtEnds));
    return read;
}

// The two forms store different fill records, each with its own conversion. False means that the
// fill could not be converted.
bool ReadRecordFill(const DrawingFileReader& reader, const NativeRecordView& r, FillModel& fill) {
    return r.form == RecordForm::kNative ? reader.FileRecordToFillModel(r.Fill(), fill)
                                         : reader.SiblingRecordToFillModel(r.SiblingFill(), fill);
}

// Builds the shapes that need nothing but their record. As in ReadNativeCompound, the result must
// be null on entry, and a code not handled here returns success with it still null.
ReadOutcome ReadNativeGeometry(const NativeRecordView& r, const NativeRecordHead& head,
                               std::unique_ptr<CVxShape>& out) {
    const uint32_t minimum = MinimumLength(r.form, head.type);
    if (minimum == 0) return ReadOutcome::Read();
    // The readers below fetch their fixed fields without a check of their own, so this test has to
    // come first.
    if (r.length < minimum) return kRecordUnfit;
    switch (head.type) {
    case kFreehandRecord:
        out = ReadPolygon(r, CVxPolygonShape::kFreehand);
        break;
    case kPolygonRecord:
        out = ReadPolygon(r, CVxPolygonShape::kPolygon);
        break;
    case kCentreRectangleRecord:
    case kCornerRectangleRecord:
        out = ReadRectangle(r, head.type);
        break;
    case kRndRectangleRecord:
        // The angle is passed on only for the shapes whose frame or radii are stored unturned:
        // this one, the ellipse and the elliptic arc.
        out = ReadRoundedRectangle(r, head.angle);
        break;
    case kSmoothedFreehandRecord:
        out = ReadSmoothedPolygon(r, CVxPolygonShape::kSmoothedFreehand);
        break;
    case kSmoothedPolygonRecord:
        out = ReadSmoothedPolygon(r, CVxPolygonShape::kSmoothedPolygon);
        break;
    case kCircleRecord:
        out = ReadCircle(r);
        break;
    case kCentreArcRecord:
    case kThreePointArcRecord:
        out = ReadCircularArc(r);
        break;
    case kEllipticalArcRecord:
        out = ReadEllipticArc(r, head.angle);
        break;
    case kEllipseRecord:
        out = ReadEllipse(r, head.angle);
        break;
    case kBezierRecord:
        out = ReadBezier(r);
        break;
    case kCubicRecord:
        out = ReadCubic(r);
        break;
    case kLineRecord: {
        const uint32_t points = r.Body(false) + LineLayout::kPoints;
        // The step is a signed 16-bit value, so a stored 0xFFFF is -1.
        out = std::make_unique<CVxLineShape>(TaggedAt(r, points, 0), TaggedAt(r, points, 1),
                                             static_cast<int16_t>(r.U16(r.Body(false) + LineLayout::kStep)));
        break;
    }
    case kGroupRecord:
        // The members name their group; the group's own list of them is only checked to fit.
        if (r.Body(false) + GroupLayout::kIds + 4 * uint32_t{r.U16(r.Body(false) + GroupLayout::kCount)} <= r.length) {
            out = std::make_unique<CVxGroupShape>();
        }
        break;
    default:
        break;
    }
    // A reader that refused its record left nothing here, whatever its reason, and that becomes
    // the one answer "unfit".
    return out != nullptr ? ReadOutcome::Read() : kRecordUnfit;
}
