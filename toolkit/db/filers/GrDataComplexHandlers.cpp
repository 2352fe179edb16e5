// The proxy-graphics records with optional sections, styles, embedded entities
// and images: meshes (8), shells (9), styled texts (11, 38), lightweight
// polylines (33), images (42) and polygon sets with colours (48).
#include "db/core/OdDbDatabase.h"
#include "db/filers/GrDataHandlers.h"
#include "db/filers/OdDwgStream.h"
#include "db/filers/ViewportDrawDrawable.h"
#include "db/objects/OdDbPolyline.h"
#include "gi/context/MakeBgra32Image.h"
#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "runtime/OdCmEntityColor.h"
#include "runtime/OdError.h"
#include "runtime/OdGiCommonDraw.h"
#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdGiGeometry.h"
#include "runtime/OdGiTextStyleData.h"

#include <cstring>
#include <cstdlib>

namespace {

// The code page of the font names stored with a text style.
constexpr OdCodePageId kGrFontNameCodePage = 45;

// The arrays of the optional sections, each read into its vector; answers the
// vector's data for the section's record.
const OdUInt16* grColours(GrDataDrawer& drawer, OdUInt32 n, std::vector<OdUInt16>& out)
{
    // The count goes through checkedCount with the stored item size, here 2 bytes, before anything
    // is read. The returned pointer belongs to the caller's vector, which must neither change nor
    // go away until the section has been drawn.
    drawer.readInt16Array(drawer.checkedCount(n, 2), out);
    return out.data();
}

// 16-bit table indices turned into ids: out-of-range ones take the fallback.
OdDbStub* const* grIdsByIndex(GrDataDrawer& drawer, OdUInt32 n, bool layers, const OdDbObjectId& fallback,
                              std::vector<OdDbStub*>& out)
{
    // The indices are needed only for the lookup, so they stay local. The ids go into the caller's
    // vector, one for each index and in the same order, since the drawing call matches them to
    // edges or faces by position.
    std::vector<OdUInt16> indices;
    drawer.readInt16Array(drawer.checkedCount(n, 2), indices);
    out.resize(n);
    for (OdUInt32 i = 0; i < n; ++i)
        out[i] = layers ? grLayerIdByIndex(drawer, indices[i], fallback)
                        : grLinetypeIdByIndex(drawer, indices[i], fallback);
    return out.data();
}

const OdInt32* grMarkers(GrDataDrawer& drawer, OdUInt32 n, std::vector<OdInt32>& out)
{
    // Markers are stored as 4-byte integers and kept unchanged.
    drawer.readInt32Array(drawer.checkedCount(n, 4), out);
    return out.data();
}

const OdGeVector3d* grNormals(GrDataDrawer& drawer, OdUInt32 n, std::vector<OdGeVector3d>& out)
{
    // A normal takes 24 bytes, three doubles.
    drawer.readVectors3d(drawer.checkedCount(n, 24), out);
    return out.data();
}

// 32-bit values of which only the low byte counts.
const OdUInt8* grLowBytes(GrDataDrawer& drawer, OdUInt32 n, std::vector<OdUInt8>& out)
{
    // Reads the full 32-bit values first, then narrows them: 0x101 becomes 1 and 0x100 becomes 0,
    // so a nonzero stored value can still end as zero.
    std::vector<OdInt32> values;
    drawer.readInt32Array(drawer.checkedCount(n, 4), values);
    out.resize(n);
    for (OdUInt32 i = 0; i < n; ++i)
        out[i] = OdUInt8(values[i] & 0xFF);
    return out.data();
}

// Optional attributes for the edges of a mesh or shell. The data record points into the vectors of
// the same object, so the object must outlive the drawing call and must not be copied after
// reading. An array whose bit is clear takes no bytes from the stream and leaves its pointer as it
// was.
struct GrEdgeSection {
    std::vector<OdUInt16> colors;
    std::vector<OdDbStub*> layers;
    std::vector<OdDbStub*> linetypes;
    std::vector<OdInt32> markers;
    std::vector<OdUInt8> visibility;
    OdGiEdgeData data;
    // Tells the caller whether to hand over the record or a null pointer.
    bool present = false;

    void read(GrDataDrawer& drawer, OdUInt32 count, const OdDbObjectId& layerFallback,
              const OdDbObjectId& linetypeFallback)
    {
        // The arrays follow in the order of the tests below, so the tests cannot be rearranged.
        // Flags 0x41, for example, mean the colours and then the visibility values, each with
        // count entries; a wrong count would shift everything read afterwards.
        const OdInt32 flags = drawer.m_stream.readOptionalInt32();
        present = flags != 0;
        if (flags & 0x01)
            data.colors = grColours(drawer, count, colors);
        if (flags & 0x02)
            data.layerIds = grIdsByIndex(drawer, count, true, layerFallback, layers);
        if (flags & 0x04)
            data.lineTypeIds = grIdsByIndex(drawer, count, false, linetypeFallback, linetypes);
        if (flags & 0x20)
            data.selectionMarkers = grMarkers(drawer, count, markers);
        if (flags & 0x40)
            data.visibility = grLowBytes(drawer, count, visibility);
    }
};

// Only the low byte of the face flags counts.
struct GrFaceSection {
    std::vector<OdUInt16> colors;
    std::vector<OdDbStub*> layers;
    std::vector<OdInt32> markers;
    std::vector<OdGeVector3d> normals;
    std::vector<OdUInt8> visibility;
    OdGiFaceData data;
    bool present = false;

    void read(GrDataDrawer& drawer, OdUInt32 count, const OdDbObjectId& layerFallback)
    {
        // Masking comes before the presence test: flags of 0x100 alone count as no section at all.
        const OdInt32 flags = drawer.m_stream.readOptionalInt32() & 0xFF;
        present = flags != 0;
        if (flags & 0x01)
            data.colors = grColours(drawer, count, colors);
        if (flags & 0x02)
            data.layerIds = grIdsByIndex(drawer, count, true, layerFallback, layers);
        if (flags & 0x20)
            data.selectionMarkers = grMarkers(drawer, count, markers);
        // Normals are stored before visibility although their bit is the higher one; the order
        // follows the stream, not the bit values.
        if (flags & 0x80)
            data.normals = grNormals(drawer, count, normals);
        if (flags & 0x40)
            data.visibility = grLowBytes(drawer, count, visibility);
    }
};

// Normals and orientation for the vertices, with the record pointing into the vector beside it.
struct GrVertexSection {
    std::vector<OdGeVector3d> normals;
    OdGiVertexData data;
    bool present = false;

    void read(GrDataDrawer& drawer, OdUInt32 count)
    {
        const OdInt32 flags = drawer.m_stream.readOptionalInt32();
        present = flags != 0;
        if (flags & 0x80)
            data.normals = grNormals(drawer, count, normals);
        // The orientation is a single value for the whole section, not one for each vertex.
        if (flags & 0x400)
            data.orientation = drawer.readInt32();
    }
};

OdDbObjectId grLayerZeroId(GrDataDrawer& drawer)
{
    // Without a database there is no layer to fall back on, so the id is null.
    return drawer.m_pDb ? drawer.m_pDb->getLayerZeroId() : OdDbObjectId();
}

OdDbObjectId grByLayerLinetypeId(GrDataDrawer& drawer)
{
    return drawer.m_pDb ? drawer.m_pDb->getLinetypeByLayerId() : OdDbObjectId();
}

// The size, scale, obliquing, tracking and five flags that both styled texts
// store, in that order; the code page is the drawing's.
void grReadStyleValues(GrDataDrawer& drawer, OdGiTextStyleData& style)
{
    // Each call consumes the next value of the record, so the order of these lines is the storage
    // order. The flags take four bytes each and any nonzero value counts as set.
    style.setTextSize(drawer.readDouble());
    style.setXScale(drawer.readDouble());
    style.setObliquingAngle(drawer.readDouble());
    style.setTrackingPercent(drawer.readDouble());
    style.setVertical(drawer.readInt32() != 0);
    style.setStyleFlag0x02(drawer.readInt32() != 0);
    style.setStyleFlag0x04(drawer.readInt32() != 0);
    style.setStyleFlag0x08(drawer.readInt32() != 0);
    style.setStyleFlag0x10(drawer.readInt32() != 0);
    style.setCodePage(drawer.m_pDb ? drawer.m_pDb->codePage() : OdCodePageId(0));
}

// The double-byte code pages, whose stored length may count characters where
// the bytes are twice as many.
bool grIsDoubleByteCodePage(OdCodePageId codePage)
{
    // For a page not listed here the stored length is taken as a plain byte count.
    switch (codePage) {
    case 22: case 24: case 25: case 26: case 31: case 38: case 39: case 40: case 41: case 42:
        return true;
    default:
        return false;
    }
}

// How many of the text's bytes to draw, given the stored length (-1: all).
std::size_t grTextByteCount(std::string_view bytes, OdInt32 length, OdCodePageId codePage)
{
    // Gives a number of bytes that never exceeds the size of the text, so the caller can cut with
    // it directly.
    const std::size_t s = bytes.size();
    // A negative length other than -1 has no meaning either: the whole string.
    if (length < 0 || s < std::size_t(length))
        return s;
    const std::size_t n = std::size_t(length);
    if (grIsDoubleByteCodePage(codePage)) {
        // Decoding the first n bytes shows whether double-byte characters are among them: the
        // character count then differs from n. With 8 bytes and a stored length of 4, four
        // two-byte characters decode to 2 from the first 4 bytes, and 4 x 2 = 8, so all 8 are
        // drawn. Eight plain letters decode to 4, and the cut at 4 stands.
        const OdString head(bytes.data(), int(n), codePage);
        // A paragraph code right at the cut shows that the length does count bytes and ends a line
        // there, so the text is not extended.
        const bool paragraphBreak = n + 1 < s && bytes[n] == '\\' && bytes[n + 1] == 'P';
        if (std::size_t(head.getLength()) != n && n * 2 == s && !paragraphBreak)
            return s;
    }
    return n;
}

}  // namespace

void grMesh(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    // Held in 64 bits so that the product of two 32-bit counts cannot overflow. Signs are tested
    // one by one because two negative counts would give a positive product.
    const OdInt64 rows = drawer.readInt32();
    const OdInt64 columns = drawer.readInt32();
    if (rows < 0 || columns < 0)
        throwOdError(eEndOfFile);
    const OdUInt32 vertexCount = drawer.checkedCount(rows * columns, 24);
    std::vector<OdGePoint3d> vertices;
    drawer.readPoints3d(vertexCount, vertices);

    OdUInt32 edgeCount = 0;
    OdUInt32 faceCount = 0;
    // With a zero count the formulas would go negative and turn into huge unsigned numbers, so
    // both totals stay 0. For 3 rows and 4 columns there are 2 x 4 + 3 x 3 = 17 edges and 2 x 3 =
    // 6 faces; a single row has edges but no faces.
    if (rows > 0 && columns > 0) {
        // Both below 2 x rows x columns, which fits in 32 bits.
        edgeCount = OdUInt32((rows - 1) * columns + (columns - 1) * rows);
        faceCount = OdUInt32((rows - 1) * (columns - 1));
    }
    GrEdgeSection edges;
    GrFaceSection faces;
    GrVertexSection vertexData;
    // The sections lie in the stream as edges, faces, vertices and each needs its exact count. Ids
    // that cannot be resolved fall back to layer zero and the by-layer linetype, whereas a shell
    // uses null ids.
    edges.read(drawer, edgeCount, grLayerZeroId(drawer), grByLayerLinetypeId(drawer));
    faces.read(drawer, faceCount, grLayerZeroId(drawer));
    vertexData.read(drawer, vertexCount);
    draw.geometry().mesh(OdInt32(rows), OdInt32(columns), vertices.data(), edges.present ? &edges.data : nullptr,
                         faces.present ? &faces.data : nullptr, vertexData.present ? &vertexData.data : nullptr);
}

void grShell(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    std::vector<OdGePoint3d> vertices;
    // Both sizes come from the record and pass checkedCount before they are used for reading.
    const OdUInt32 vertexCount = drawer.checkedCount(drawer.readInt32(), 24);
    drawer.readPoints3d(vertexCount, vertices);
    std::vector<OdInt32> faceList;
    const OdUInt32 faceListSize = drawer.checkedCount(drawer.readInt32(), 4);
    drawer.readInt32Array(faceListSize, faceList);

    // The whole list is checked before anything of the shell is drawn.
    OdUInt64 edgeCount = 0;
    OdUInt32 faceCount = 0;
    // The list is a chain of loops, each a signed count followed by that many vertex indices. For
    // 4,0,1,2,3,-3,0,1,2 the walk finds 7 edges but only one face, because a negative count adds
    // edges to the edge total without starting a face. A count of zero advances by one entry and
    // adds nothing.
    for (OdUInt64 i = 0; i < faceListSize;) {
        // Widened before the sign is turned, since the smallest 32-bit integer has no positive
        // 32-bit counterpart.
        const OdInt64 loop = faceList[i];
        const OdUInt64 size = OdUInt64(loop < 0 ? -loop : loop);
        // The remaining entries include the count itself, so a size equal to them would already
        // reach past the end.
        if (size >= faceListSize - i)
            throwOdError(eEndOfFile);
        for (OdUInt64 k = 1; k <= size; ++k) {
            const OdInt32 index = faceList[i + k];
            // The geometry receives bare pointers, so an index outside the vertices has to be
            // stopped here.
            if (index < 0 || OdUInt32(index) >= vertexCount)
                throwOdError(eEndOfFile);
        }
        edgeCount += size;
        if (loop > 0)
            ++faceCount;
        i += size + 1;
    }

    GrEdgeSection edges;
    GrFaceSection faces;
    GrVertexSection vertexData;
    // The cast loses nothing: every edge uses one entry of the list, whose size is a 32-bit
    // number.
    edges.read(drawer, OdUInt32(edgeCount), OdDbObjectId(), OdDbObjectId());
    faces.read(drawer, faceCount, OdDbObjectId());
    vertexData.read(drawer, vertexCount);
    draw.geometry().shell(OdInt32(vertexCount), vertices.data(), OdInt32(faceListSize), faceList.data(),
                          edges.present ? &edges.data : nullptr, faces.present ? &faces.data : nullptr,
                          vertexData.present ? &vertexData.data : nullptr);
}

void grTextWithStyle(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    const OdGePoint3d position = drawer.readPoint3d();
    OdGeVector3d normal = drawer.readVector3d();
    OdGeVector3d direction = drawer.readVector3d();
    // Only a view of the bytes, used after the later fields have been read, so it relies on the
    // record's data staying in place.
    const std::string_view bytes = drawer.readNarrowBytes();
    const OdInt32 length = drawer.readInt32();
    const bool raw = drawer.readInt32() != 0;

    OdGiTextStyleData style;
    grReadStyleValues(drawer, style);
    const std::string_view fontName = drawer.readNarrowBytes();
    const std::string_view bigFontName = drawer.readNarrowBytes();
    // With both names empty the style keeps the font names it was created with. One given name is
    // enough to set both, the other then becoming empty.
    if (!fontName.empty() || !bigFontName.empty()) {
        style.setFontName(OdString(fontName.data(), int(fontName.size()), kGrFontNameCodePage));
        style.setBigFontName(OdString(bigFontName.data(), int(bigFontName.size()), kGrFontNameCodePage));
    }
    // Comes after the names are set, since the font is loaded from what the style holds at this
    // point.
    style.loadStyleFont(drawer.m_pDb);

    normal.normalize();
    direction.normalize();
    const OdCodePageId codePage = drawer.m_pDb ? drawer.m_pDb->codePage() : OdCodePageId(0);
    // The cut is made on the bytes before conversion, because the stored length refers to the
    // stored form and not to the converted characters.
    const OdString text = grNarrowText(drawer, bytes.substr(0, grTextByteCount(bytes, length, codePage)));
    draw.geometry().text(position, normal, direction, text.c_str(), text.getLength(), raw, &style);
}

void grUnicodeTextWithStyle(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    const OdGePoint3d position = drawer.readPoint3d();
    OdGeVector3d normal = drawer.readVector3d();
    OdGeVector3d direction = drawer.readVector3d();
    const OdString text = drawer.readWideString();
    // These four bytes stand where the narrow text record keeps its length; here the whole string
    // is drawn.
    drawer.skip(4);
    const bool raw = drawer.readInt32() != 0;

    OdGiTextStyleData style;
    grReadStyleValues(drawer, style);
    // Starts from the style's own descriptor so that bits not replaced below survive.
    OdUInt32 descriptor = style.typefaceDescriptor();
    const bool bold = drawer.readInt32() != 0;
    const bool italic = drawer.readInt32() != 0;
    const OdUInt32 charset = OdUInt32(drawer.readInt32()) & 0xFF;
    const OdUInt32 pitchAndFamily = OdUInt32(drawer.readInt32()) & 0xFF;
    // The bit is cleared as well as set, so the stored value wins over whatever the style had
    // before.
    descriptor = bold ? (descriptor | OdGiTextStyleData::kBold) : (descriptor & ~OdGiTextStyleData::kBold);
    descriptor = italic ? (descriptor | OdGiTextStyleData::kItalic) : (descriptor & ~OdGiTextStyleData::kItalic);
    // The low 16 bits are replaced as a whole: charset 1 with pitch and family 0x22 gives 0x0122.
    // The bold and italic bits must lie above them or this mask would erase them.
    descriptor = (descriptor & ~OdUInt32(0xFFFF)) | (charset << 8) | pitchAndFamily;
    style.setTypefaceDescriptor(descriptor);
    const OdString typeface = drawer.readWideString();
    const OdString fontFile = drawer.readWideString();
    const OdString bigFont = drawer.readWideString();
    style.setTypefaceAndFontFile(typeface, fontFile);
    style.setBigFontName(bigFont);
    // Has to follow the descriptor and the three names, which together decide the font.
    style.loadStyleFont(drawer.m_pDb);

    normal.normalize();
    direction.normalize();
    draw.geometry().text(position, normal, direction, text.c_str(), text.getLength(), raw, &style);
}

// The entity is read whole (the bit stream's code 83 when its data is short) and
// then drawn into the same context.
void grLwpolyline(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    // The size is checked against the record before the buffer is allocated from it.
    const OdUInt32 size = drawer.checkedCount(drawer.readInt32(), 1);
    OdBinaryData bytes;
    bytes.resize(size);
    drawer.m_stream.getBytes(bytes.asArrayPtr(), size);
    // Three more bytes of the record are consumed after the entity data, keeping the drawer's
    // position right for what follows.
    for (int i = 0; i < 3; ++i)
        drawer.readByte();

    OdStaticRxObject<OdDwgStream> stream;
    // The stream works on the local buffer by pointer, so the buffer is declared first and
    // outlives it.
    stream.openRead(&bytes);
    OdDbPolylinePtr pPolyline = OdDbPolyline::createObject();
    const OdResult result = pPolyline->dwgInFields(&stream);
    // Closed before the result is examined, so that a failed read closes the stream too.
    stream.close();
    if (result != eOk)
        throwOdError(result);
    pPolyline->worldDraw(&draw);
}

void bgra32Image(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    // As for meshes, 64-bit values keep the product exact, and the separate sign tests catch two
    // negative sizes whose product would look valid.
    const OdInt64 width = drawer.readInt32();
    const OdInt64 height = drawer.readInt32();
    if (width < 0 || height < 0)
        throwOdError(eEndOfFile);
    const OdUInt32 pixelCount = drawer.checkedCount(width * height, 4);
    std::vector<OdInt32> pixels;
    drawer.readInt32Array(pixelCount, pixels);
    const OdGePoint3d origin = drawer.readPoint3d();
    OdGeVector3d u = drawer.readVector3d();
    OdGeVector3d v = drawer.readVector3d();
    // Read even when the image turns out to be empty, so that the record is consumed up to its
    // last field before the return below.
    const OdInt32 option = drawer.readInt32();
    // An image without pixels has no pixel vectors either.
    if (!pixelCount)
        return;
    // The stored vectors span the whole image and the drawable takes the step of one pixel: a
    // width vector 200 long over 100 pixels becomes 2. Neither divisor can be zero here, because a
    // zero size gives a pixel count of zero.
    u = u / double(width);
    v = v / double(height);

    OdGiImageBGRA32 description;
    // The description borrows the pixel memory, and the drawable lives on the stack; both last
    // until the drawing call below has returned.
    description.pixels = reinterpret_cast<OdUInt8*>(pixels.data());
    description.width = OdUInt32(width);
    description.height = OdUInt32(height);
    const OdGiRasterImagePtr pImage = makeBgra32Image(&description, option);
    OdStaticRxObject<ViewportDrawDrawable> drawable(origin, u, v, pImage);
    draw.geometry().draw(&drawable);
}

void grPolygonsWithColors(GrDataDrawer& drawer, OdGiWorldDraw& draw)
{
    // Each polygon takes at least a skipped value, a discarded point and a count.
    const OdUInt32 polygonCount = drawer.checkedCount(drawer.readInt32(), 4 + 24 + 4);
    // Multiplied in 64 bits so that a large polygon count cannot wrap around.
    drawer.skip(4 * OdUInt64(polygonCount));
    std::vector<OdGePoint3d> points;
    // These points only have to be taken from the stream; the vector is filled again with the real
    // vertices further down.
    drawer.readPoints3d(polygonCount, points);
    std::vector<OdInt32> counts;
    drawer.readInt32Array(polygonCount, counts);
    OdInt64 pointCount = 0;
    for (OdInt32 count : counts) {
        // A negative count would move the start of later polygons backwards, even if the total
        // looked right.
        if (count < 0)
            throwOdError(eEndOfFile);
        pointCount += count;
        // Tested after each addition, which keeps the 64-bit sum far from overflow.
        if (pointCount > 0x7FFFFFFF)
            throwOdError(eEndOfFile);
    }
    drawer.readPoints3d(drawer.checkedCount(pointCount, 24), points);

    std::vector<OdInt32> optional[4];
    bool given[4] = {};
    for (int k = 0; k < 4; ++k) {
        // The sense is inverted: a set low bit means that the array is absent and nothing follows,
        // a clear one that polygonCount values follow.
        if (drawer.readInt32() & 1)
            continue;
        drawer.readInt32Array(polygonCount, optional[k]);
        given[k] = true;
    }

    OdGiSubEntityTraits& traits = draw.subEntityTraits();
    // The fill type in force when the record is drawn picks the array: the first for filled
    // polygons, the third for the others. The fourth gives transparencies and applies only when
    // not filled. A null pointer leaves that trait untouched.
    const bool filled = traits.fillType() == 2;
    const std::vector<OdInt32>* pColors = filled ? (given[0] ? &optional[0] : nullptr) : (given[2] ? &optional[2] : nullptr);
    const std::vector<OdInt32>* pTransparencies = (!filled && given[3]) ? &optional[3] : nullptr;
    std::size_t first = 0;
    for (OdUInt32 i = 0; i < polygonCount; ++i) {
        // Traits go in ahead of the polygon because they apply to geometry drawn after them.
        if (pColors) {
            OdCmEntityColor color;
            color.setColorMethod(194);
            color.setColor(OdUInt32((*pColors)[i]));
            traits.setTrueColor(color);
        }
        if (pTransparencies)
            traits.setTransparency(OdUInt32((*pTransparencies)[i]));
        // The vertices of all polygons lie one after another. With counts 3 and 4 the first
        // polygon starts at point 0 and the second at point 3, and the earlier checks on the
        // counts keep this offset within the points read.
        draw.geometry().polygon(counts[i], points.data() + first);
        first += std::size_t(counts[i]);
    }
}
