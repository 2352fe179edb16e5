/*
 * Turns one closed loop of 2D points into triangles by way of the scanbeam clipper.
 * sbcLoopToStrips copies the loop into a one-contour polygon and has the clipper cut it into
 * strips; sbcLoopToTriangles calls it and flattens those strips into a vertex array and a face
 * list. Filling is even-odd, so a loop may cross itself.
 */
#include "ge/clip/SbcLoopTriangulation.h"

#include "ge/clip/SbcMallocFailure.h"
#include "runtime/OdError.h"

namespace {

// Owns strips until they are handed on.
class StripsHolder {
public:
    // Takes over the arrays behind the record, so the caller must not free them as well.
    explicit StripsHolder(const SbcTriStrips& strips) : m_strips(strips) {}
    ~StripsHolder() { sbcFreeStrips(&m_strips); }
    // A copy would free the same arrays a second time.
    StripsHolder(const StripsHolder&) = delete;
    StripsHolder& operator=(const StripsHolder&) = delete;
    const SbcTriStrips& strips() const { return m_strips; }

private:
    SbcTriStrips m_strips;
};

}  // namespace

// The caller owns the returned strips and frees them with sbcFreeStrips. A null pointer is
// accepted only when n is 0.
SbcTriStrips sbcLoopToStrips(const OdGePoint2d* points, int n)
{
    if (n < 0 || (n > 0 && !points))
        throw OdError(eInvalidInput);
    SbcPolygon subject = {0, nullptr, nullptr};
    SbcPolygon clip = {0, nullptr, nullptr};
    SbcTriStrips strips = {0, nullptr};
    try {
        clip.holes = static_cast<OdInt32*>(sbcAlloc(sizeof(OdInt32), "hole flag table creation"));
        clip.contours = static_cast<SbcVertexList*>(sbcAlloc(sizeof(SbcVertexList), "contour creation"));
        // Emptied before numContours becomes 1, so if the vertex allocation throws, sbcFreePolygon
        // finds a null array and not an uninitialised pointer.
        clip.contours[0] = {0, nullptr};
        clip.numContours = 1;
        clip.holes[0] = 0;
        clip.contours[0].vertices = static_cast<SbcVertex*>(sbcAlloc(std::size_t(n) * sizeof(SbcVertex), "vertex creation"));
        clip.contours[0].numVertices = n;
        for (int i = 0; i < n; ++i)
            clip.contours[0].vertices[i] = {points[i].x, points[i].y};
        // Exclusive-or with nothing keeps exactly the loop's area.
        sbcClipToStrips(kSbcXor, &subject, &clip, &strips);
    } catch (...) {
        sbcFreePolygon(&clip);
        throw;
    }
    sbcFreePolygon(&clip);
    sbcFreePolygon(&subject);
    return strips;
}

int sbcLoopToTriangles(const OdGePoint2d* points, int n, OdArray<OdInt32>& faces, OdArray<OdGePoint3d>& vertices,
                       const OdGeMatrix3d& transform)
{
    // The holder frees the strips even if resizing an output array throws.
    const StripsHolder holder(sbcLoopToStrips(points, n));
    const SbcTriStrips& strips = holder.strips();
    unsigned numTriangles = 0;
    unsigned numVertices = 0;
    for (OdInt32 s = 0; s < strips.numStrips; ++s) {
        // Strips of 4 and 3 vertices give 2 + 1 triangles and 7 vertices. Each face takes four
        // entries, the count 3 and three indices, hence 12.
        numTriangles += unsigned(strips.strips[s].numVertices - 2);
        numVertices += unsigned(strips.strips[s].numVertices);
    }
    vertices.resize(numVertices);
    faces.resize(4 * numTriangles);
    OdGePoint3d* vertex = vertices.asArrayPtr();
    OdInt32* face = faces.asArrayPtr();
    OdInt32 base = 0;
    for (OdInt32 s = 0; s < strips.numStrips; ++s) {
        const SbcVertexList& strip = strips.strips[s];
        for (OdInt32 j = 0; j < strip.numVertices; ++j) {
            *vertex++ = transform * OdGePoint3d(strip.vertices[j].x, strip.vertices[j].y, 0.0);
            if (j < strip.numVertices - 2) {
                // Every second triangle of a strip turns the other way: swapping its first two
                // indices gives all of them one sense.
                const bool odd = (j % 2) != 0;
                *face++ = 3;
                *face++ = base + j + (odd ? 1 : 0);
                *face++ = base + j + (odd ? 0 : 1);
                *face++ = base + j + 2;
            }
        }
        // Strips share no vertices, so the next strip's indices start after this one's.
        base += strip.numVertices;
    }
    return int(numTriangles);
}
