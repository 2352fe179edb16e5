// The reader's cases for the geometric shapes of a native drawing file: each checks that the
// body holds what its class stores, then builds the shape from the stored points.
#include "document/formats/NativeRecordParts.h"

#include "document/formats/DrawingFileReader.h"
#include "shapes/Edge.h"
#include "shapes/FixedGeometry.h"
#include "shapes/NativeRecords.h"
#include "shapes/SiblingRecords.h"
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

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The stored angle of a point seen from a centre: 0 up the page, growing clockwise.
int32_t FileAngleOf(const LongPoint& p, const LongPoint& centre) {
    return NormalizeAngle(WrapSub(kQuarterTurn, VectorAngle(p - centre)));
}

// A count of tagged points stored from offset at must fit the record.
bool FitsPoints(const NativeRecordView& r, uint32_t at, uint64_t count) {
    return at + 10 * count <= r.length;
}

std::unique_ptr<CVxShape> ReadPolygon(const NativeRecordView& r, int32_t kind) {
    const uint16_t n = r.U16(50);
    if (n < 2 || !FitsPoints(r, 52, n)) return nullptr;
    auto shape = std::make_unique<CVxPolygonShape>(kind, n, r.bytes[48] != 0);
    for (int i = 0; i < n; ++i) shape->SetVertex(i, r.Tagged(52 + 10 * i));
    return shape;
}

std::unique_ptr<CVxShape> ReadSmoothedPolygon(const NativeRecordView& r, int32_t kind) {
    const bool closed = r.bytes[48] != 0;
    const uint32_t m = r.U16(50);
    const uint32_t n = closed ? m : m + (kind == CVxPolygonShape::kSmoothedPolygon ? 2 : 1);
    const uint32_t vertices = 52 + 10 * (3 * m + 1);
    if (n < 2 || !FitsPoints(r, vertices, n)) return nullptr;
    auto shape = std::make_unique<CVxPolygonShape>(kind, static_cast<int>(n), closed);
    for (uint32_t i = 0; i < n; ++i) shape->SetVertex(static_cast<int>(i), r.Tagged(vertices + 10 * i));
    return shape;
}

std::unique_ptr<CVxShape> ReadBezier(const NativeRecordView& r) {
    const uint32_t n = 3 * uint32_t{r.U16(50)} + 1;
    if (n < 4 || !FitsPoints(r, 52, n)) return nullptr;
    auto shape = std::make_unique<CVxBezierShape>(static_cast<int>(n), r.bytes[48] != 0);
    for (uint32_t i = 0; i < n; ++i) shape->SetVertex(static_cast<int>(i), r.Tagged(52 + 10 * i));
    return shape;
}

// The curve passes through the first point and every segment's end; a closed one ends where it
// began.
std::unique_ptr<CVxShape> ReadCubic(const NativeRecordView& r) {
    const bool closed = r.bytes[48] != 0;
    const uint32_t m = r.U16(50);
    if (m == 0 || !FitsPoints(r, 52, 3 * m + 1)) return nullptr;
    const uint32_t n = closed ? m : m + 1;
    if (n < 2) return nullptr;
    auto shape = std::make_unique<CVxCubicShape>(static_cast<int>(n), closed);
    shape->SetVertex(0, r.Tagged(52));
    for (uint32_t i = 1; i < n; ++i) shape->SetVertex(static_cast<int>(i), r.Tagged(52 + 30 * i));
    return shape;
}

std::unique_ptr<CVxShape> ReadRectangle(const NativeRecordView& r, uint16_t type) {
    auto shape = std::make_unique<CVxRectangle>(type == CVxRectangle::kCentreRecordType ? CVxRectangle::kCentreKind
                                                                                       : CVxRectangle::kCornerKind);
    for (int i = 0; i < 4; ++i) shape->SetVertex(i, r.Tagged(48 + 10 * i));
    return shape;
}

std::unique_ptr<CVxShape> ReadRoundedRectangle(const NativeRecordView& r, int32_t angle) {
    const uint8_t code = r.bytes[88];
    const int32_t kind = code == 3   ? CVxRndRectangle::kEllipticalCorners
                         : code == 2 ? CVxRndRectangle::kCircularCorners
                                     : CVxRndRectangle::kGrowingCorners;
    auto shape = std::make_unique<CVxRndRectangle>(kind);
    LongPoint corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = r.Tagged(48 + 10 * i);
    const LongPoint centre =
        corners[1] + LongPoint{WrapSub(corners[3].x, corners[1].x) >> 1, WrapSub(corners[3].y, corners[1].y) >> 1};
    for (int i = 0; i < 4; ++i) shape->SetVertex(i, RotatePoint(corners[i], angle, centre));
    shape->SetAngle(angle);
    shape->RememberStoredFrame(corners, 4);
    const LongPoint doubled = r.Point(92);
    shape->SetCornerRadii({doubled.x >> 1, doubled.y >> 1});
    return shape;
}

std::unique_ptr<CVxShape> ReadEllipse(const NativeRecordView& r, int32_t angle) {
    auto shape = std::make_unique<CVxEllipse>(r.bytes[48] != 0 ? CVxRectangle::kCornerKind : CVxRectangle::kCentreKind);
    const LongPoint c = r.Point(52);
    const int32_t rx = r.S32(60);
    const int32_t ry = r.S32(64);
    const LongPoint offsets[4] = {{-rx, -ry}, {rx, -ry}, {rx, ry}, {-rx, ry}};
    for (int i = 0; i < 4; ++i) shape->SetVertex(i, RotatePoint(c + offsets[i], angle, c));
    shape->SetAngle(angle);
    const LongPoint stored[2] = {c, {rx, ry}};
    shape->RememberStoredFrame(stored, 2);
    return shape;
}

std::unique_ptr<CVxShape> ReadCircle(const NativeRecordView& r) {
    const uint8_t code = r.bytes[48];
    if (code > 2) return nullptr;
    const int32_t form = code == 1 ? CVxCircle::kDiameter : code == 0 ? CVxCircle::kCentreRadius : CVxCircle::kThreePoints;
    auto shape = std::make_unique<CVxCircle>(form);
    if (form == CVxCircle::kCentreRadius) {
        shape->SetVertex(0, r.Point(52));
        shape->SetVertex(1, r.Tagged(64));
    } else {
        for (int i = 0; i < (form == CVxCircle::kThreePoints ? 3 : 2); ++i) shape->SetVertex(i, r.Tagged(64 + 10 * i));
    }
    return shape;
}

std::unique_ptr<CVxShape> ReadCircularArc(const NativeRecordView& r) {
    const uint8_t code = r.bytes[48];
    if (code != 0 && code != 2) return nullptr;
    const LongPoint centre = r.Point(52);
    const LongPoint first = r.Tagged(72);
    auto shape = std::make_unique<CVxArcShape>(code == 0 ? CVxArcShape::kCentreArc : CVxArcShape::kThreePointArc);
    if (code == 0) {
        shape->SetVertex(0, centre);
        shape->SetVertex(1, first);
        shape->SetVertex(2, r.Tagged(82));
    } else {
        shape->SetVertex(0, first);
        shape->SetVertex(1, r.Tagged(92));
        shape->SetVertex(2, r.Tagged(82));
    }
    const int32_t stored = r.S32(64);
    const int32_t expected = FileAngleOf(first, centre);
    const int64_t difference = int64_t{stored} - expected;
    shape->SetDirection(difference > kPointTolerance || difference < -kPointTolerance ? 2 : 1);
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
        return std::abs(v.x) == radii.x && std::abs(v.y) == radii.y;
    };
    if (angle == 0 || exact(turned)) return turned;
    constexpr int32_t kSteps[] = {0, 1, -1, 2, -2};
    for (int32_t dx : kSteps)
        for (int32_t dy : kSteps) {
            const LongPoint q{WrapAdd(turned.x, dx), WrapAdd(turned.y, dy)};
            if (exact(q)) return q;
        }
    return turned;
}

std::unique_ptr<CVxShape> ReadEllipticArc(const NativeRecordView& r, int32_t angle) {
    const LongPoint centre = r.Point(52);
    auto shape = std::make_unique<CVxArcShape>(CVxArcShape::kEllipticalArc);
    shape->SetVertex(0, centre);
    shape->SetVertex(1, r.Tagged(76));
    shape->SetVertex(2, r.Tagged(86));
    shape->SetVertex(3, StoredRadiiCorner(centre, {r.S32(60), r.S32(64)}, angle));
    shape->SetDirection(1);
    return shape;
}

// The shortest record each code may have.
uint32_t MinimumLength(uint16_t type) {
    switch (type) {
    case 3:
    case 4:
    case 30:
        return 52;
    case 9:
    case 10:
        return 88;
    case 11:
        return 100;
    case 13:
    case 14:
    case 31:
        return 62;
    case 20:
        return 94;
    case 21:
    case 23:
        return 102;
    case 22:
        return 106;
    case 24:
        return 68;
    case CVxLineShape::kRecordType:
        return 64;
    case CVxGroupShape::kRecordType:
        return 44;
    default:
        return 0;
    }
}

// The record image of a parallel record: the writer's units undone (each is its own inverse).
std::vector<uint8_t> ParallelImage(const NativeRecordView& r, bool polygon, uint32_t points) {
    std::vector<uint8_t> image(r.bytes, r.bytes + r.length);
    uint8_t* cursor = image.data() + kNativeHeadSize;
    if (polygon) {
        SwapShorts(cursor, 5);
        SwapLongs(cursor, 1);
        SwapShorts(cursor, 1);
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
    std::memcpy(&p, image.data() + taggedAt + 2, sizeof p);
    return p;
}

std::unique_ptr<CVxShape> ReadParallelLine(const DrawingFileReader& reader, const NativeRecordView& r) {
    if (r.length < 116) return nullptr;
    const std::vector<uint8_t> image = ParallelImage(r, false, 6);
    NativeParallelRecord record;
    std::memcpy(&record, image.data() + kNativeHeadSize, sizeof record);
    ParallelModel parallel;
    if (!reader.FileRecordToParallelModel(record, parallel)) return nullptr;
    return std::make_unique<CVxParallelLine>(ImagePoint(image, 56), ImagePoint(image, 86), parallel);
}

std::unique_ptr<CVxShape> ReadParallelPolygon(const DrawingFileReader& reader, const NativeRecordView& r) {
    if (r.length < 64) return nullptr;
    // The count sits in a raw unit: it keeps the image's order.
    const uint16_t n = static_cast<uint16_t>(r.bytes[62] | (r.bytes[63] << 8));
    if (n < 2 || 64 + 30 * uint32_t{n} > r.length) return nullptr;
    const std::vector<uint8_t> image = ParallelImage(r, true, 3 * uint32_t{n});
    NativeParallelRecord record;
    std::memcpy(&record, image.data() + 48, sizeof record);
    ParallelModel parallel;
    if (!reader.FileRecordToParallelModel(record, parallel)) return nullptr;
    auto shape = std::make_unique<CVxParallelPolygon>(n, image[60] != 0, parallel);
    for (int i = 0; i < n; ++i) shape->SetVertex(i, ImagePoint(image, 64 + 10 * static_cast<size_t>(i)));
    return shape;
}

std::unique_ptr<CVxShape> ReadBitmap(const DrawingFileReader& reader, const NativeRecordView& r) {
    const uint16_t index = r.U16(96);
    if (index >= reader.m_bitmaps.size() || reader.m_file == nullptr) return nullptr;
    const BitmapListElement& element = reader.m_bitmaps[index];
    std::vector<uint8_t> block(element.length);
    reader.m_file->Seek(element.offset, CFile::begin);
    if (reader.m_file->Read(block.data(), element.length) != element.length) return nullptr;
    HBITMAP bitmap = DecodePixelBlock(block.data(), block.size(), element.colour != 0);
    if (bitmap == nullptr) return nullptr;
    // Stored top before left and bottom before right.
    const RECT source{r.U16(90), r.U16(88), r.U16(94), r.U16(92)};
    return std::make_unique<CVxBitmap>(source, LongRect::FromPoints(r.Tagged(48), r.Tagged(68)), bitmap);
}

}  // namespace

NativeCaseResult ReadNativeCompound(const DrawingFileReader& reader, const NativeRecordView& r,
                                    const NativeRecordHead& head, std::unique_ptr<CVxShape>& out) {
    switch (head.type) {
    case CVxParallelLine::kRecordType:
        out = ReadParallelLine(reader, r);
        break;
    case CVxParallelPolygon::kRecordType:
        out = ReadParallelPolygon(reader, r);
        break;
    case CVxBitmap::kRecordType:
        if (r.length >= 98) out = ReadBitmap(reader, r);
        break;
    case CVxMetaPolyShape::kRecordType:
        if (r.length >= 64 && 64 + 4 * uint32_t{r.U16(62)} <= r.length) out = std::make_unique<CVxMetaPolyShape>();
        break;
    default:
        return NativeCaseResult::kRead;
    }
    return out != nullptr ? NativeCaseResult::kRead : NativeCaseResult::kRefused;
}

NativeRecordHead DecodeNativeHead(const NativeRecordView& r) {
    NativeRecordHead head;
    head.id = r.U32(0);
    head.type = r.U16(4);
    head.owner = r.U32(6);
    head.angle = r.S32(10);
    head.attached = r.U32(14);
    head.pen.width = r.U16(18);
    head.pen.alignment = r.bytes[20];
    head.pen.kind = r.bytes[21];
    head.pen.flags = r.U16(22);
    head.pen.index = r.U16(24);
    head.pen.opacity = r.U16(26);
    head.datum = r.Point(28);
    head.flags = r.U16(36);
    head.info = r.U32(38);
    return head;
}

NativeCaseResult ReadNativeGeometry(const NativeRecordView& r, const NativeRecordHead& head,
                                    std::unique_ptr<CVxShape>& out) {
    const uint32_t minimum = MinimumLength(head.type);
    if (minimum == 0) return NativeCaseResult::kRead;
    if (r.length < minimum) return NativeCaseResult::kRefused;
    switch (head.type) {
    case 3:
        out = ReadPolygon(r, CVxPolygonShape::kFreehand);
        break;
    case 4:
        out = ReadPolygon(r, CVxPolygonShape::kPolygon);
        break;
    case 9:
    case 10:
        out = ReadRectangle(r, head.type);
        break;
    case 11:
        out = ReadRoundedRectangle(r, head.angle);
        break;
    case 13:
        out = ReadSmoothedPolygon(r, CVxPolygonShape::kSmoothedFreehand);
        break;
    case 14:
        out = ReadSmoothedPolygon(r, CVxPolygonShape::kSmoothedPolygon);
        break;
    case 20:
        out = ReadCircle(r);
        break;
    case 21:
    case 23:
        out = ReadCircularArc(r);
        break;
    case 22:
        out = ReadEllipticArc(r, head.angle);
        break;
    case 24:
        out = ReadEllipse(r, head.angle);
        break;
    case 30:
        out = ReadBezier(r);
        break;
    case 31:
        out = ReadCubic(r);
        break;
    case CVxLineShape::kRecordType:
        out = std::make_unique<CVxLineShape>(r.Tagged(44), r.Tagged(54), static_cast<int16_t>(r.U16(42)));
        break;
    case CVxGroupShape::kRecordType:
        // The members name their group; the group's own list of them is only checked to fit.
        if (44 + 4 * uint32_t{r.U16(42)} <= r.length) out = std::make_unique<CVxGroupShape>();
        break;
    default:
        break;
    }
    return out != nullptr ? NativeCaseResult::kRead : NativeCaseResult::kRefused;
}
