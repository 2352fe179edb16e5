/*
 * Turns one proxy-graphics record at a time into calls on a world draw. The table at the end picks
 * the handler by operation code, and a handler has to read or skip its fields in record order,
 * since each read moves the one stream position. State that outlives a handler sits in the drawer:
 * the point buffer that the polyline and polygon records refill, the operation code that lets one
 * handler serve two codes, and the count of model transforms, which the push handlers raise and
 * the pop handler lowers. Table indexes become object ids through the drawer's database, which may
 * be null.
 */
#include "db/filers/GrDataHandlers.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbIndexLookups.h"
#include "ge/OdGeContext.h"
#include "ge/OdGeEllipArc3d.h"
#include "gi/conveyor/OdGiClipBoundaryData.h"
#include "gi/material/OdGiMapper.h"
#include "runtime/OdCmEntityColor.h"
#include "runtime/OdGiCommonDraw.h"
#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdGiGeometry.h"

namespace {

OdGiWorldGeometry& geometryOf(OdGiWorldDraw& draw)
{
    return draw.geometry();
}

OdGiSubEntityTraits& traitsOf(OdGiWorldDraw& draw)
{
    return draw.subEntityTraits();
}

// Fills the table places of codes that draw nothing, so that a lookup there still yields a
// callable function. It reads no fields, so the position stays just after the record's header.
void grNothing(GrDataDrawer&, OdGiWorldDraw&) {}

void grExtents(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    // The corners go on in the order read; they are neither compared nor sorted here.
    OdGePoint3d corners[2];
    corners[0] = drawer.readPoint3d();
    corners[1] = drawer.readPoint3d();
    geometryOf(draw).setExtents(corners);
}

void grCircle(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    const OdGePoint3d center = drawer.readPoint3d();
    const double radius = drawer.readDouble();
    const OdGeVector3d normal = drawer.readVector3d();
    // The tolerance is squared because the length is: a tolerance of 1e-10 would give a limit of
    // 1e-20, and no square root is needed. A normal this short defines no plane for the circle, so
    // the record draws nothing, though its fields have been read by then.
    const double tol = OdGeContext::gTol.equalVector();
    if (normal.lengthSqrd() <= tol * tol)
        return;
    geometryOf(draw).circle(center, radius, normal);
}

void grCircle3P(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    // Each field goes into its own local first. C++ leaves the order in which call arguments are
    // evaluated open, so reads placed inside the call could swap the three points.
    const OdGePoint3d first = drawer.readPoint3d();
    const OdGePoint3d second = drawer.readPoint3d();
    const OdGePoint3d third = drawer.readPoint3d();
    geometryOf(draw).circle(first, second, third);
}

void grCircularArc(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    const OdGePoint3d center = drawer.readPoint3d();
    const double radius = drawer.readDouble();
    const OdGeVector3d normal = drawer.readVector3d();
    // The start vector tells where the arc begins and the sweep how far it runs from there, so
    // this form has no end point; code 5 gives three points instead.
    const OdGeVector3d startVector = drawer.readVector3d();
    const double sweep = drawer.readDouble();
    const OdInt32 arcType = drawer.readInt32();
    geometryOf(draw).circularArc(center, radius, normal, startVector, sweep, arcType);
}

void grCircularArc3P(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    const OdGePoint3d start = drawer.readPoint3d();
    const OdGePoint3d point = drawer.readPoint3d();
    const OdGePoint3d end = drawer.readPoint3d();
    const OdInt32 arcType = drawer.readInt32();
    geometryOf(draw).circularArc(start, point, end, arcType);
}

// Codes 6 and 32: the normal follows the points only in code 32.
void grPolyline(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    // The drawer's buffer is refilled for each record, which saves an allocation per polyline. Its
    // points therefore hold only until the next record that reads points.
    std::vector<OdGePoint3d>& points = drawer.m_points;
    // 24 is the size in bytes of one point of three doubles, so a count of 10 stands for 240 bytes
    // of the record.
    drawer.readPoints3d(drawer.checkedCount(drawer.readInt32(), 24), points);
    if (drawer.m_opCode == 32) {
        const OdGeVector3d normal = drawer.readVector3d();
        geometryOf(draw).polyline(OdInt32(points.size()), points.data(), &normal, -1);
        return;
    }
    geometryOf(draw).polyline(OdInt32(points.size()), points.data(), nullptr, -1);
}

void grPolygon(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    std::vector<OdGePoint3d>& points = drawer.m_points;
    // Uses the same buffer and the same 24 bytes a point as grPolyline, but no normal can follow
    // the points.
    drawer.readPoints3d(drawer.checkedCount(drawer.readInt32(), 24), points);
    geometryOf(draw).polygon(OdInt32(points.size()), points.data());
}

// Codes 10 and 36: the text in the default style; only the string's form differs.
void grTextWithString(GrDataDrawer& drawer, OdGiWorldDraw& draw, bool wide)
{
    const OdGePoint3d position = drawer.readPoint3d();
    OdGeVector3d normal = drawer.readVector3d();
    OdGeVector3d direction = drawer.readVector3d();
    const double height = drawer.readDouble();
    const double width = drawer.readDouble();
    const double oblique = drawer.readDouble();
    // Only the chosen branch is evaluated, so exactly one string is read. It has to be read here,
    // after the three doubles, because it is the last field of the record.
    const OdString text = wide ? drawer.readWideString() : grNarrowText(drawer, drawer.readNarrowBytes());
    // The two vectors are scaled to unit length before the call, so their stored lengths have no
    // effect on the text; its size comes from height and width alone.
    normal.normalize();
    direction.normalize();
    geometryOf(draw).text(position, normal, direction, height, width, oblique, text);
}

void grText(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    grTextWithString(drawer, draw, false);
}

void grUnicodeText(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    grTextWithString(drawer, draw, true);
}

void grXline(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    const OdGePoint3d first = drawer.readPoint3d();
    const OdGePoint3d second = drawer.readPoint3d();
    geometryOf(draw).xline(first, second);
}

void grRay(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    const OdGePoint3d base = drawer.readPoint3d();
    const OdGePoint3d through = drawer.readPoint3d();
    geometryOf(draw).ray(base, through);
}

void grColor(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    // Keeps the low 16 bits of the stored 32-bit value: 7 stays 7, and -1 becomes 65535.
    traitsOf(draw).setColor(OdUInt16(drawer.readInt32()));
}

void grLayer(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    // The null id is the fallback here, so without a database, or when the lookup gives back the
    // fallback, the layer set by an earlier record stays in force.
    const OdDbObjectId id = grLayerIdByIndex(drawer, drawer.readInt32(), OdDbObjectId());
    if (!id.isNull())
        traitsOf(draw).setLayer(id);
}

void grLineType(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    // The mask drops bit 15 and everything above it, so 0x8003 looks up index 3. Unlike grLayer,
    // the result is set even when it is the null id.
    traitsOf(draw).setLineType(grLinetypeIdByIndex(drawer, drawer.readInt32() & 0x7FFF, OdDbObjectId()));
}

void grSelectionMarker(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    traitsOf(draw).setSelectionMarker(drawer.readInt32());
}

void grFillType(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    traitsOf(draw).setFillType(drawer.readInt32());
}

// The top byte is the colour method, the low 24 bits its data; each byte is
// read on its own, so a short record fails at the first byte missing.
void grTrueColor(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    OdUInt32 value = 0;
    // The bytes are put together least significant first: 5, 0, 0, 195 give 0xC3000005, whose top
    // byte is method 195 and whose low 16 bits are colour index 5.
    for (int i = 0; i < 4; ++i)
        value |= OdUInt32(drawer.readByte()) << (8 * i);
    const OdUInt8 method = OdUInt8(value >> 24);
    OdCmEntityColor color;
    switch (method) {
    case 195:
        // An indexed colour goes through setColor, as in grColor, and leaves before the
        // setTrueColor call at the end.
        traitsOf(draw).setColor(OdUInt16(value & 0xFFFF));
        return;
    case 192:
    case 193:
    case 197:
        color.setColorMethod(194);
        color.setColorMethod(method);
        break;
    case 194:
        color.setColorMethod(194);
        // The whole value is handed over, method byte included: the bytes 0x30, 0x20, 0x10, 0xC2
        // arrive as 0xC2102030.
        color.setColor(value);
        break;
    default:
        // An unknown method leaves the current colour as it was.
        return;
    }
    traitsOf(draw).setTrueColor(color);
}

void grLineWeight(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    traitsOf(draw).setLineWeight(drawer.readInt32());
}

void grLineTypeScale(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    traitsOf(draw).setLineTypeScale(drawer.readDouble());
}

void grThickness(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    traitsOf(draw).setThickness(drawer.readDouble());
}

void grPlotStyleName(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    const OdInt32 kind = drawer.readInt32();
    const OdInt32 index = drawer.readInt32();
    // Both fields are read before the database is looked at. Without a database the kind is still
    // set, together with a null id.
    const OdDbObjectId id = drawer.m_pDb ? plotStyleIdByIndex(drawer.m_pDb, index) : OdDbObjectId();
    traitsOf(draw).setPlotStyleName(kind, id);
}

void grPushClipBoundary(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    OdGiClipBoundaryData boundary;
    boundary.normal = drawer.readVector3d();
    boundary.point = drawer.readPoint3d();
    // The points are read into a vector first, as readPoints2d fills one, and then copied into the
    // boundary's own array, which is sized once before it is indexed. One 2D point takes 16 bytes,
    // two doubles.
    std::vector<OdGePoint2d> points;
    drawer.readPoints2d(drawer.checkedCount(drawer.readInt32(), 16), points);
    boundary.points.resize(OdUInt32(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        boundary.points[OdUInt32(i)] = points[i];
    // The two matrices follow each other with nothing to tell them apart but their order; swapping
    // these lines would exchange their roles without any error.
    boundary.toClipSpace = drawer.readMatrix();
    boundary.placement = drawer.readMatrix();
    // The flags are stored as 32-bit integers, and a value other than 0 counts as true. Both
    // depths are read whatever the flags say, because they are present in either case.
    boundary.clipFront = drawer.readInt32() != 0;
    boundary.clipBack = drawer.readInt32() != 0;
    boundary.frontZ = drawer.readDouble();
    boundary.backZ = drawer.readDouble();
    boundary.extraFlag = drawer.readInt32() != 0;
    geometryOf(draw).pushClipBoundary(&boundary);
}

void grPopClipBoundary(GrDataDrawer&, OdGiWorldDraw& draw)
{
    geometryOf(draw).popClipBoundary();
}

// Shared by the handlers that push a matrix. The count goes up only after the push has returned,
// so a push that throws is not counted and no later pop is let through for it.
void pushCounted(GrDataDrawer& drawer, OdGiWorldDraw& draw, const OdGeMatrix3d& matrix)
{
    geometryOf(draw).pushModelTransform(matrix);
    ++drawer.m_pushCount;
}

void grPushModelTransform(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    pushCounted(drawer, draw, drawer.readMatrix());
}

void grPushModelTransformByNormal(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    const OdGeVector3d normal = drawer.readVector3d();
    // This push takes a vector and not a matrix, so it cannot go through pushCounted and has to
    // raise the count itself. Without that, grPopModelTransform would ignore the matching pop.
    geometryOf(draw).pushModelTransform(normal);
    ++drawer.m_pushCount;
}

// A pop with nothing pushed by the stream would take the caller's transform.
void grPopModelTransform(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    // After two pushes the count is 2, so two pops are passed on and a third is dropped.
    if (drawer.m_pushCount <= 0)
        return;
    --drawer.m_pushCount;
    geometryOf(draw).popModelTransform();
}

void grMaterial(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    // The id is read straight from the stream as an object id, not looked up by a table index as
    // layers and linetypes are.
    traitsOf(draw).setMaterial(drawer.m_stream.readObjectId());
}

void grMapper(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    OdGiMapper mapper;
    // The first 8 bytes and the 4 before the matrix are passed over without being used. The skips
    // are still needed, for without them the later fields would be read from the wrong place.
    drawer.skip(8);
    mapper.projection = drawer.readInt32();
    // One stored value sets the tiling in both directions.
    mapper.uTiling = mapper.vTiling = drawer.readInt32();
    mapper.autoTransform = drawer.readInt32();
    drawer.skip(4);
    mapper.transform = drawer.readMatrix();
    traitsOf(draw).setMapper(&mapper);
}

void grPushTranslation2d(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    drawer.skip(4);
    const OdGeVector2d offset = drawer.readVector2d();
    // The record holds only x and y, so z is given as 0 and the drawing keeps its height.
    pushCounted(drawer, draw, OdGeMatrix3d::translation(OdGeVector3d(offset.x, offset.y, 0.0)));
}

void grPushScaling2d(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    drawer.skip(4);
    const OdGeVector2d scale = drawer.readVector2d();
    // A default matrix is the identity, the same one grPushIdentity pushes. Only the x and y
    // diagonal entries are replaced, so z keeps its factor of 1.
    OdGeMatrix3d matrix;
    matrix.entry[0][0] = scale.x;
    matrix.entry[1][1] = scale.y;
    pushCounted(drawer, draw, matrix);
}

void grPushIdentity(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    drawer.skip(4);
    // The identity changes no coordinates but is pushed and counted all the same, so that the pop
    // belonging to it does not take an outer transform.
    pushCounted(drawer, draw, OdGeMatrix3d());
}

void grRowOfDots(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    const OdInt32 count = drawer.readInt32();
    OdGePoint3d point = drawer.readPoint3d();
    const OdGeVector3d step = drawer.readVector3d();
    OdGiWorldGeometry& geometry = geometryOf(draw);
    // Each dot is a polyline whose two points coincide. A count of 3 from x = 0 with a step of 2
    // puts dots at 0, 2 and 4; a count of 0 or less draws none.
    for (OdInt32 i = 0; i < count; ++i) {
        const OdGePoint3d pair[2] = {point, point};
        geometry.polyline(2, pair, nullptr, -1);
        point = point + step;
        // Asked after each dot, so a long row stops soon after the user breaks off the
        // regeneration.
        if (draw.regenAbort())
            return;
    }
}

void grEllipticArc(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    const OdGePoint3d center = drawer.readPoint3d();
    const OdGeVector3d normal = drawer.readVector3d();
    const double majorRadius = drawer.readDouble();
    const double minorRadius = drawer.readDouble();
    const double startAngle = drawer.readDouble();
    const double endAngle = drawer.readDouble();
    const double rotation = drawer.readDouble();
    drawer.skip(4);
    // The record stores no major axis. It is derived: a vector perpendicular to the normal, turned
    // about the normal by the stored rotation. perpVector must therefore stay the same choice the
    // rotation was measured from.
    OdGeVector3d majorAxis = normal.perpVector();
    majorAxis.rotateBy(rotation, normal);
    // The order of the cross product matters: with the normal along z and the major axis along x
    // it gives y, so angles run counterclockwise seen from the normal's tip. Swapped operands
    // would mirror the arc.
    const OdGeVector3d minorAxis = normal.crossProduct(majorAxis);
    const OdGeEllipArc3d arc(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
    geometryOf(draw).ellipArc(arc, nullptr, 0);
}

void grPushTranslation3d(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    drawer.skip(4);
    pushCounted(drawer, draw, OdGeMatrix3d::translation(drawer.readVector3d()));
}

void grPushScaling3d(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    drawer.skip(4);
    const OdGeVector3d scale = drawer.readVector3d();
    OdGeMatrix3d matrix;
    matrix.entry[0][0] = scale.x;
    matrix.entry[1][1] = scale.y;
    matrix.entry[2][2] = scale.z;
    pushCounted(drawer, draw, matrix);
}

// One code-49 body: points, a flag byte and 3 padding bytes, the normal only
// when the flag is 0, and a 64-bit marker of which the low 32 bits count.
void grPolylineWithMarkerBody(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    // With two points and no normal a body takes 4 + 48 + 4 + 8 = 64 bytes; a normal adds 24. The
    // bodies of code 50 lie end to end, so a field misread here would shift all those after it.
    std::vector<OdGePoint3d>& points = drawer.m_points;
    drawer.readPoints3d(drawer.checkedCount(drawer.readInt32(), 24), points);
    const bool noNormal = drawer.readByte() != 0;
    drawer.skip(3);
    OdGeVector3d normal;
    if (!noNormal)
        normal = drawer.readVector3d();
    // The upper half is dropped before the value becomes signed: 0x00000001FFFFFFFF gives -1, the
    // marker grPolyline passes.
    const OdInt32 marker = OdInt32(OdUInt32(drawer.readUInt64() & 0xFFFFFFFFu));
    geometryOf(draw).polyline(OdInt32(points.size()), points.data(), noNormal ? nullptr : &normal, marker);
}

void grPolylinesWithMarkers(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    ProxyGraphicsStream& stream = drawer.m_stream;
    // Steps back over the header to read the record's size again, which gives the end of the run
    // of bodies. With a header at 100 and a size of 200, start is 100 and end 300; after the size
    // the position is 104, and the seek past the code leads to the first body at 108.
    stream.seek(-8, OdDb::kSeekFromCurrent);
    const OdUInt64 start = stream.tell();
    const OdUInt64 end = start + OdUInt32(drawer.readInt32());
    stream.seek(4, OdDb::kSeekFromCurrent);
    // The test comes after the body, so at least one polyline is read whatever the size says. An
    // abort is noticed between bodies, never inside one.
    do {
        grPolylineWithMarkerBody(drawer, draw);
    } while (stream.tell() < end && !draw.regenAbort());
}

void grTransparency(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    traitsOf(draw).setTransparency(OdUInt32(drawer.readInt32()));
}

}  // namespace

OdString grNarrowText(GrDataDrawer& drawer, std::string_view bytes)
{
    // The length is passed along because a string_view need not end in a zero. Without a database
    // the text is converted with code page 0.
    const OdCodePageId codePage = drawer.m_pDb ? drawer.m_pDb->codePage() : OdCodePageId(0);
    return OdString(bytes.data(), int(bytes.size()), codePage);
}

OdDbObjectId grLayerIdByIndex(GrDataDrawer& drawer, OdInt32 index, const OdDbObjectId& fallback)
{
    // The fallback is returned untouched only when there is no database. Otherwise the result of
    // the lookup, even if it is the fallback, goes through resolveRedirection.
    if (!drawer.m_pDb)
        return fallback;
    return layerIdByIndex(drawer.m_pDb, index, fallback).resolveRedirection();
}

OdDbObjectId grLinetypeIdByIndex(GrDataDrawer& drawer, OdInt32 index, const OdDbObjectId& fallback)
{
    // Follows the same rule as grLayerIdByIndex: no database gives the plain fallback, and a
    // looked-up id is resolved.
    if (!drawer.m_pDb)
        return fallback;
    return linetypeIdByIndex(drawer.m_pDb, index, fallback).resolveRedirection();
}

// The position in the list is the operation code, so an entry may be replaced but not inserted or
// removed without shifting the codes behind it. Too few entries would compile and leave null
// pointers at the end. The extern declaration in the header is needed too, as a const array would
// otherwise be private to this source.
const GrDataHandler grDataHandlers[kGrDataHandlerCount] = {
    grNothing,                     // 0
    grExtents,                     // 1
    grCircle,                      // 2
    grCircle3P,                    // 3
    grCircularArc,                 // 4
    grCircularArc3P,               // 5
    grPolyline,                    // 6
    grPolygon,                     // 7
    grMesh,                        // 8
    grShell,                       // 9
    grText,                        // 10
    grTextWithStyle,               // 11
    grXline,                       // 12
    grRay,                         // 13
    grColor,                       // 14
    grNothing,                     // 15
    grLayer,                       // 16
    grNothing,                     // 17
    grLineType,                    // 18
    grSelectionMarker,             // 19
    grFillType,                    // 20
    grNothing,                     // 21
    grTrueColor,                   // 22
    grLineWeight,                  // 23
    grLineTypeScale,               // 24
    grThickness,                   // 25
    grPlotStyleName,               // 26
    grPushClipBoundary,            // 27
    grPopClipBoundary,             // 28
    grPushModelTransform,          // 29
    grPushModelTransformByNormal,  // 30
    grPopModelTransform,           // 31
    grPolyline,                    // 32
    grLwpolyline,                  // 33
    grMaterial,                    // 34
    grMapper,                      // 35
    grUnicodeText,                 // 36
    grNothing,                     // 37
    grUnicodeTextWithStyle,        // 38
    grPushTranslation2d,           // 39
    grPushScaling2d,               // 40
    grPushIdentity,                // 41
    bgra32Image,                   // 42
    grRowOfDots,                   // 43
    grEllipticArc,                 // 44
    grNothing,                     // 45
    grPushTranslation3d,           // 46
    grPushScaling3d,               // 47
    grPolygonsWithColors,          // 48
    grPolylineWithMarkerBody,      // 49
    grPolylinesWithMarkers,        // 50
    grTransparency,                // 51
};
