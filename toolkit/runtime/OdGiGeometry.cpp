/*
 * Supplies the default behaviour of the geometry interfaces, so that a concrete geometry has to
 * write only the pure virtual calls. Optional drawing calls do nothing, while points are reduced
 * to zero-length segments and sent to the virtual polyline of the concrete geometry. A separate
 * helper sums the fan normals of a polygon into two groups by direction. Nothing here keeps state
 * between calls.
 */
#include "runtime/OdGiGeometry.h"

#include <cstring>

// The parent named here is asked next when a cast finds no answer. A world or viewport geometry
// therefore climbs through OdGiGeometry to OdRxObject, and an empty slot on the way ends the climb
// with null.
OD_GI_DEFINE_SLOT(OdGiGeometry, OdRxObject)
OD_GI_DEFINE_SLOT(OdGiWorldGeometry, OdGiGeometry)
OD_GI_DEFINE_SLOT(OdGiViewportGeometry, OdGiGeometry)

// The run-time sits below the geometry folder and sees its point and vector
// classes only by name. Both are three doubles x, y, z (24 bytes, trivially
// copyable; the geometry tests pin it), so their values are moved here as raw
// bytes: memcpy into byte storage makes the objects that polyline reads.
namespace {

struct GiXyz {
    double v[3];
};
constexpr std::size_t kGiXyzBytes = sizeof(GiXyz);
static_assert(kGiXyzBytes == 24);

// The index counts points, not bytes: index 2 reads from byte 48. Neither null nor range is
// checked, so callers must stay within their count.
GiXyz giXyzAt(const void* pObject, std::size_t index = 0)
{
    GiXyz xyz;
    std::memcpy(xyz.v, static_cast<const unsigned char*>(pObject) + index * kGiXyzBytes, kGiXyzBytes);
    return xyz;
}

// Two equal points, as the geometry's own point type.
class GiPointPair {
public:
    explicit GiPointPair(const GiXyz& xyz)
    {
        std::memcpy(m_bytes, xyz.v, kGiXyzBytes);
        std::memcpy(m_bytes + kGiXyzBytes, xyz.v, kGiXyzBytes);
    }
    // Valid only while the pair lives, so a polyline that keeps the points must copy them.
    const OdGePoint3d* points() const { return reinterpret_cast<const OdGePoint3d*>(m_bytes); }

private:
    // A plain byte array may sit at any address; the alignment lets it be read as doubles.
    alignas(double) unsigned char m_bytes[2 * kGiXyzBytes];
};

}  // namespace

void OdGiGeometry::polypoint(OdInt32 count, const OdGePoint3d* points, const OdCmEntityColor*,
                             const OdGeVector3d* pNormals, const OdInt32* pMarkers)
{
    for (OdInt32 i = 0; i < count; ++i) {
        const GiPointPair pair(giXyzAt(points, std::size_t(i)));
        const OdGeVector3d* pNormal = nullptr;
        // The vector type is incomplete here, so pNormals + i would not compile; the offset is
        // worked out in bytes and the caller's normal is passed in place.
        if (pNormals)
            pNormal = reinterpret_cast<const OdGeVector3d*>(reinterpret_cast<const unsigned char*>(pNormals) +
                                                            std::size_t(i) * kGiXyzBytes);
        polyline(2, pair.points(), pNormal, pMarkers ? pMarkers[i] : -1);
    }
}

void OdGiGeometry::pointRow(OdInt32 count, const OdGePoint3d& start, const OdGeVector3d& step)
{
    const GiXyz origin = giXyzAt(&start);
    const GiXyz delta = giXyzAt(&step);
    for (OdInt32 i = 0; i < count; ++i) {
        GiXyz p;
        // Each point is computed from the start instead of by repeated adding, so rounding errors
        // do not build up: start 1, step 0.5 and i = 3 give 2.5.
        for (int k = 0; k < 3; ++k)
            p.v[k] = origin.v[k] + double(i) * delta.v[k];
        const GiPointPair pair(p);
        polyline(2, pair.points(), nullptr, -1);
    }
}

void OdGiGeometry::getModelTransform(OdGeMatrix3d&) const {}
void OdGiGeometry::getModelTransformInverse(OdGeMatrix3d&) const {}
void OdGiGeometry::pline(const OdGiPolyline&, OdUInt32, OdUInt32) {}
void OdGiGeometry::nurbs(const OdGeNurbCurve3d&) {}
void OdGiGeometry::pushClipBoundary(OdGiClipBoundaryData* pBoundary, const OdGiClipBoundaryOutline*)
{
    // The push still happens without outline support, which keeps it paired with popClipBoundary.
    pushClipBoundary(pBoundary);
}
void OdGiGeometry::worldLine(const OdGePoint3d[2]) {}
void OdGiGeometry::image(const OdGiImageBGRA32*, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                         OdInt32)
{
}
const OdGiLocalDrawableDesc* OdGiGeometry::currentDrawableDesc()
{
    return nullptr;
}
void OdGiGeometry::polypoint(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* pNormals,
                             const OdInt32* pMarkers)
{
    // Goes through the virtual form with colours, so overriding that one serves both.
    polypoint(count, points, nullptr, pNormals, pMarkers);
}
void OdGiWorldGeometry::startAutoSelectionMarkers() {}
void OdGiViewportGeometry::eyePolyline(OdInt32, const OdGePoint3d*) {}
void OdGiViewportGeometry::eyePolygon(OdInt32, const OdGePoint3d*) {}
void OdGiViewportGeometry::outputPolyline(OdInt32, const OdGePoint3d*) {}
void OdGiViewportGeometry::outputPolygon(OdInt32, const OdGePoint3d*) {}
void OdGiViewportGeometry::viewportRasterImage(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                                               const OdGiRasterImage*, const OdGePoint2d*, OdUInt32, bool, double,
                                               double, double)
{
}
void OdGiViewportGeometry::viewportMetafile(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                                            const OdRxObject*, bool, bool)
{
}

bool OdGiViewportGeometry::rasterImage(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                                       const OdGiRasterImage*, const OdGePoint2d*, OdUInt32, bool)
{
    return false;
}

// Each c is twice its triangle's area long. The unit square (0,0,0), (1,0,0), (1,1,0), (0,1,0)
// gives (0,0,-1) twice, so positive becomes (0,0,-2) and negative stays zero.
void odFanNormalSums(OdInt32 n, const OdGePoint3d* points, OdGeVector3d& positive, OdGeVector3d& negative)
{
    GiXyz plus{{0.0, 0.0, 0.0}};
    GiXyz minus{{0.0, 0.0, 0.0}};
    // With fewer points there is no triangle, and points is not read at all.
    if (n >= 3) {
        const GiXyz p0 = giXyzAt(points);
        for (OdInt32 i = 1; i + 1 < n; ++i) {
            const GiXyz pi = giXyzAt(points, std::size_t(i));
            const GiXyz pj = giXyzAt(points, std::size_t(i) + 1);
            const double a[3] = {pi.v[0] - p0.v[0], pi.v[1] - p0.v[1], pi.v[2] - p0.v[2]};
            const double b[3] = {pj.v[0] - p0.v[0], pj.v[1] - p0.v[1], pj.v[2] - p0.v[2]};
            // c = b x a
            const double c[3] = {b[1] * a[2] - b[2] * a[1], b[2] * a[0] - b[0] * a[2], b[0] * a[1] - b[1] * a[0]};
            // The first triangle meets a zero sum, and 0 >= 0 puts it in plus, which sets the
            // reference direction. Later triangles that turn the other way, as at a concave
            // corner, go to minus.
            GiXyz& sum = (plus.v[0] * c[0] + plus.v[1] * c[1] + plus.v[2] * c[2] >= 0.0) ? plus : minus;
            for (int k = 0; k < 3; ++k)
                sum.v[k] += c[k];
        }
    }
    // Written for n < 3 too, so the caller's results are set on every path.
    std::memcpy(static_cast<void*>(&positive), plus.v, kGiXyzBytes);
    std::memcpy(static_cast<void*>(&negative), minus.v, kGiXyzBytes);
}
