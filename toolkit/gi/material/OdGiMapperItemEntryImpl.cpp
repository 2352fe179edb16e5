/*
 * Turns 3D points into 2D texture coordinates for one material mapper. A caller sets the mapper,
 * optionally a model transform and an object box, and calls update to derive the input and output
 * transforms. Mapping then takes each vertex through the input product, projects it to (u, v),
 * shifts it if its face straddles the seam, and applies the output transform. mapCoords splits its
 * input into walks, mapWalk chooses the normals and runVertexPass projects. Changing the input or
 * model transform clears a bit in m_flags, so the product is rebuilt before the next mapping.
 */
#include "gi/material/OdGiMapperItemEntryImpl.h"

#include "ge/OdGeContext.h"
#include "ge/OdGeTol.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/material/OdGiMapperProjection.h"
#include "gi/material/OdGiMappingIterator.h"
#include "runtime/OdError.h"

#include <cassert>

OD_RX_DEFINE_CLASS(OdGiMapperItemEntry, OdRxObject)

void OdGiMapperItemEntry::rxInit()
{
    // The pseudo constructor registered here puts the implementation class behind the abstract
    // entry class.
    odgiRegisterNodeClass(g_pDesc, u"OdGiMapperItemEntry", OdRxObject::desc(),
                          &odgiNodePseudoConstructor<OdGiMapperItemEntryImpl, OdGiMapperItemEntry>);
}

void OdGiMapperItemEntry::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdGiMapperItemEntryPtr OdGiMapperItemEntry::createObject()
{
    return odgiCreateNode<OdGiMapperItemEntry>();
}

namespace {

// The inverse, or the identity for a singular matrix: mapping goes on.
OdGeMatrix3d mapperInverse(const OdGeMatrix3d& m)
{
    OdGeMatrix3d inverse;
    if (!m.inverse(inverse, kOdGeDivisionGuard))
        return OdGeMatrix3d::kIdentity;
    return inverse;
}

OdGeMatrix3d mapperScaling(double sx, double sy, double sz)
{
    // Only the diagonal is written, so the other entries must already be those of the identity.
    OdGeMatrix3d m;
    m.entry[0][0] = sx;
    m.entry[1][1] = sy;
    m.entry[2][2] = sz;
    return m;
}

// Applies the upper 3x3 part and leaves out the translation column, because a normal is a
// direction: under a pure translation (0, 0, 1) stays (0, 0, 1). The result is not brought back to
// unit length.
OdGeVector3d mapperLinearPart(const OdGeMatrix3d& m, const OdGeVector3d& v)
{
    return OdGeVector3d(m.entry[0][0] * v.x + m.entry[0][1] * v.y + m.entry[0][2] * v.z,
                        m.entry[1][0] * v.x + m.entry[1][1] * v.y + m.entry[1][2] * v.z,
                        m.entry[2][0] * v.x + m.entry[2][1] * v.y + m.entry[2][2] * v.z);
}

// Step 4 of a vertex: the output transform applied to (u, v, 0).
void mapperApplyOutput(const OdGeMatrix3d& output, OdGePoint2d& uv)
{
    // Multiplying a point, not a vector, lets the translation of the output transform take part;
    // the z of the result is dropped.
    const OdGePoint3d q = output * OdGePoint3d(uv.x, uv.y, 0.0);
    uv.set(q.x, q.y);
}

}  // namespace

void OdGiMapperItemEntryImpl::copyFrom(const OdRxObject* pSource)
{
    // pEntry keeps its reference until the copy is done, since pOther is a bare pointer into the
    // same object. A null source gives an empty pointer, which fails the cast below and ends in
    // the throw.
    OdRxObjectPtr pEntry = pSource ? pSource->queryExtension(OdGiMapperItemEntry::desc()) : OdRxObjectPtr();
    auto* pOther = dynamic_cast<const OdGiMapperItemEntryImpl*>(pEntry.get());
    if (!pOther)
        throw OdError(eNotApplicable);
    m_mapper = pOther->m_mapper;
    m_inputTransform = pOther->m_inputTransform;
    m_modelTransform = pOther->m_modelTransform;
    m_objectBoxTransform = pOther->m_objectBoxTransform;
    m_outputTransform = pOther->m_outputTransform;
    m_ownMapperTransform = pOther->m_ownMapperTransform;
    m_cachedInputProduct = pOther->m_cachedInputProduct;
    m_cachedCoordsTransform = pOther->m_cachedCoordsTransform;
    // The valid bits may be copied as they are because the cached matrices they vouch for were
    // copied with them.
    m_flags = pOther->m_flags;
}

void OdGiMapperItemEntryImpl::setMapper(const OdGiMapper& mapper, const OdGeMatrix3d& boxTransform)
{
    setMapper(mapper);
    setBoxTransform(boxTransform);
    m_flags &= ~OdUInt32(kDefaultsDerived);
}

// Passes the mapper as its own defaults, so codes that are 0 stay 0 and the transform is kept. The
// two-argument overload sets kDefaultsDerived, so the bit has to be cleared after the call, not
// before.
void OdGiMapperItemEntryImpl::setMapper(const OdGiMapper& mapper)
{
    setMapper(mapper, mapper);
    m_flags &= ~OdUInt32(kDefaultsDerived);
}

void OdGiMapperItemEntryImpl::setMapper(const OdGiMapper& mapper, const OdGiMapper& defaults,
                                        const OdGeMatrix3d& boxTransform)
{
    setMapper(mapper, defaults);
    setBoxTransform(boxTransform);
}

// Fills codes that are 0 in the mapper from the defaults, but takes the transform from the
// defaults in any case. The mapper's own transform lives on as the inverse in the input transform
// and as a copy in m_ownMapperTransform. The object box and the output transform are left alone,
// so update must follow before the new mapper's output takes effect.
void OdGiMapperItemEntryImpl::setMapper(const OdGiMapper& mapper, const OdGiMapper& defaults)
{
    // The defaults may be the mapper itself, or this entry's own record: read
    // what is needed of them before the record changes.
    const OdGeMatrix3d defaultTransform = defaults.transform;
    const OdInt32 defaultAutoTransform = defaults.autoTransform;
    const OdInt32 defaultProjection = defaults.projection;
    const OdInt32 defaultUTiling = defaults.uTiling;
    const OdInt32 defaultVTiling = defaults.vTiling;
    m_flags |= kDefaultsDerived;
    // mapper() hands out a reference to the record, so a caller can pass the record back in; then
    // there is nothing to copy.
    if (&mapper != &m_mapper)
        m_mapper = mapper;
    if (m_mapper.autoTransform == 0)
        m_mapper.autoTransform = defaultAutoTransform;
    // Must come before the transform is replaced by the default one two steps below, or the
    // mapper's own transform would be lost.
    setInputTransform(mapperInverse(m_mapper.transform));
    m_ownMapperTransform = m_mapper.transform;
    m_mapper.transform = defaultTransform;
    m_flags &= ~OdUInt32(kCoordsTransformValid);
    if (m_mapper.projection == 0)
        m_mapper.projection = defaultProjection;
    if (m_mapper.uTiling == 0)
        m_mapper.uTiling = defaultUTiling;
    if (m_mapper.vTiling == 0)
        m_mapper.vTiling = defaultVTiling;
    // A model transform set for the previous mapper does not carry over; callers set it again
    // after setMapper.
    m_modelTransform = OdGeMatrix3d::kIdentity;
    m_flags &= ~OdUInt32(kInputProductValid);
}

void OdGiMapperItemEntryImpl::setInputTransform(const OdGeMatrix3d& transform)
{
    m_inputTransform = transform;
    m_flags &= ~OdUInt32(kInputProductValid);
}

void OdGiMapperItemEntryImpl::setModelTransform(const OdGeMatrix3d& transform)
{
    m_modelTransform = transform;
    m_flags &= ~OdUInt32(kInputProductValid);
}

// Builds the matrix that takes the unit cube onto the extents: scale by the size, then move to the
// minimum. With extents (1, 2, 3) to (3, 2, 7) the sizes are 2, 0 and 4, the 0 becomes 1, and (1,
// 1, 1) lands on (3, 3, 7). Mapping sees the new box after update.
void OdGiMapperItemEntryImpl::setObjectExtents(const OdGeExtents3d& extents)
{
    const OdGePoint3d& minimum = extents.minPoint();
    const OdGeVector3d span = extents.maxPoint() - minimum;
    double size[3] = {span.x, span.y, span.z};
    for (double& s : size) {
        // A flat axis would make the box singular, and its inverse would then fall back to the
        // identity for all three axes. The test looks at both signs so that the large negative
        // size of an empty box passes through unchanged.
        if (s <= kOdGeDefaultTol && s >= -kOdGeDefaultTol)
            s = 1.0;
    }
    setObjectTransform(OdGeMatrix3d::translation(minimum.asVector()) * mapperScaling(size[0], size[1], size[2]));
}

void OdGiMapperItemEntryImpl::setObjectPoints(OdInt32 count, const OdGePoint3d* pPoints)
{
    // Starts inside out, which marks the box as empty. With a count of 0 it stays so: pPoints is
    // not read, and the box gets origin 1e20 and size -2e20 on each axis.
    OdGePoint3d minimum(1e20, 1e20, 1e20);
    OdGePoint3d maximum(-1e20, -1e20, -1e20);
    for (OdInt32 i = 0; i < count; ++i) {
        const OdGePoint3d& p = pPoints[i];
        // True for the first point, which then becomes both corners.
        if (minimum.x > maximum.x || minimum.y > maximum.y || minimum.z > maximum.z) {
            minimum = maximum = p;
            continue;
        }
        double* pMin[3] = {&minimum.x, &minimum.y, &minimum.z};
        double* pMax[3] = {&maximum.x, &maximum.y, &maximum.z};
        const double c[3] = {p.x, p.y, p.z};
        for (int axis = 0; axis < 3; ++axis) {
            // The else is enough because minimum <= maximum holds here, so a coordinate above the
            // maximum cannot also be below the minimum.
            if (c[axis] > *pMax[axis])
                *pMax[axis] = c[axis];
            else if (c[axis] < *pMin[axis])
                *pMin[axis] = c[axis];
        }
    }
    setObjectExtents(OdGeExtents3d(minimum, maximum));
}

// Derives the output transform, and for codes 2 and 4 the input transform, from the mapper and the
// object box. Codes 2 and 4 overwrite whatever setInputTransform stored; other codes leave it. For
// instance, code 2 without defaults and a box of size (2, 4, 1) at the origin takes the point (4,
// 6, 0) to (2, 1.5, 0) on input.
void OdGiMapperItemEntryImpl::update()
{
    m_outputTransform = m_mapper.transform;
    switch (m_mapper.autoTransform) {
    case 0: m_outputTransform = m_objectBoxTransform; break;
    case 2:
        if (isDefaultsDerived()) {
            // With defaults in play only the box's size counts: its axis lengths scale the
            // mapper's own transform, while the box's position and rotation are left out.
            const OdGeMatrix3d scale =
                mapperScaling(m_objectBoxTransform.getCsXAxis().length(), m_objectBoxTransform.getCsYAxis().length(),
                              m_objectBoxTransform.getCsZAxis().length());
            m_inputTransform = mapperInverse(m_ownMapperTransform * scale);
        } else {
            m_inputTransform = mapperInverse(m_objectBoxTransform);
        }
        break;
    case 4: m_inputTransform = mapperInverse(m_objectBoxTransform); break;
    default: break;
    }
    // The cases above assign m_inputTransform directly, past the setter that would clear this bit.
    m_flags &= ~OdUInt32(kInputProductValid);
    ensureInputProduct();
}

void OdGiMapperItemEntryImpl::ensureInputProduct()
{
    if (m_flags & kInputProductValid)
        return;
    // The inverse model transform acts on the point first, then the input transform. With a model
    // translation of (1, 2, 0) and an identity input, (4, 6, 0) becomes (3, 4, 0).
    m_cachedInputProduct = m_inputTransform * mapperInverse(m_modelTransform);
    m_flags |= kInputProductValid;
}

void OdGiMapperItemEntryImpl::setInputOrigin(const OdGePoint3d& origin)
{
    setInputTransform(mapperInverse(OdGeMatrix3d::translation(origin.asVector())));
}

// Puts the input origin at the least x, y and z over the points, each axis on its own, so the
// corner need not be one of them: (5, 1, 0) and (2, 4, -1) give (2, 1, -1). Without points the
// input goes back to the identity.
void OdGiMapperItemEntryImpl::setInputOrigin(OdInt32 count, const OdGePoint3d* pPoints)
{
    if (count == 0 || !pPoints) {
        setInputTransform(OdGeMatrix3d::kIdentity);
        return;
    }
    OdGePoint3d least = pPoints[0];
    for (OdInt32 i = 1; i < count; ++i) {
        least.x = pPoints[i].x < least.x ? pPoints[i].x : least.x;
        least.y = pPoints[i].y < least.y ? pPoints[i].y : least.y;
        least.z = pPoints[i].z < least.z ? pPoints[i].z : least.z;
    }
    setInputTransform(mapperInverse(OdGeMatrix3d::translation(least.asVector())));
}

// Sums the cross products of the triangles fanned out from the first vertex. The walk is used up
// afterwards, so a caller that still needs it must reset it. Fewer than three vertices, or
// collinear ones, give a zero vector.
OdGeVector3d OdGiMapperItemEntryImpl::faceNormal(OdGiMappingIterator& walk)
{
    OdGeVector3d a, b;
    if (!walk.done()) {
        const OdGePoint3d p0 = *walk.point();
        if (walk.next()) {
            OdGePoint3d previous = *walk.point();
            while (walk.next()) {
                const OdGePoint3d current = *walk.point();
                // The factors are in reverse order, hence the minus signs in the returns. For
                // (0,0,0), (1,0,0), (0,1,0) w is (0, 0, -1) and the result is (0, 0, 1).
                const OdGeVector3d w = (current - p0).crossProduct(previous - p0);
                // Triangles that turn against the running sum are gathered in b. The first one
                // goes to a, since a is still zero and the dot product is 0.
                if (a.dotProduct(w) >= 0.0)
                    a += w;
                else
                    b += w;
                previous = current;
            }
        }
    }
    const double tolerance = OdGeContext::gTol.equalVector();
    const OdGeVector3d sum = a + b;
    const double sumLength = sum.length();
    if (sumLength > tolerance)
        return OdGeVector3d(-sum.x / sumLength, -sum.y / sumLength, -sum.z / sumLength);
    // Reached when the two sums cancel, as in a face folded back on itself; one side alone then
    // still gives a direction.
    const double bLength = b.length();
    if (bLength > tolerance)
        return OdGeVector3d(-b.x / bLength, -b.y / bLength, -b.z / bLength);
    return -b;
}

// Chooses the normal for the whole walk in this order: the given one, the first face normal, the
// vertex normal at the walk's first vertex, and last one computed from the points. The input
// product must be up to date before the call.
void OdGiMapperItemEntryImpl::mapWalk(OdGiMappingIterator& walk, const OdGeVector3d* pNormal,
                                      const OdGeVector3d* pFaceNormals, const OdGeVector3d* pVertexNormals)
{
    if (walk.done())
        return;
    const OdGiMapperProjection& projection = odGiMapperProjection(m_mapper.projection);
    if (!projection.needsNormals) {
        walk.setNormals(nullptr, nullptr, nullptr);
        runVertexPass(walk);
        return;
    }
    // Declared at this level because the walk may point at it until the vertex pass has ended.
    OdGeVector3d computed;
    const OdGeVector3d* pSingle = pNormal;
    if (!pSingle)
        pSingle = pFaceNormals;
    if (!pSingle && pVertexNormals)
        pSingle = pVertexNormals + walk.vertexIndex();
    if (!pSingle) {
        computed = faceNormal(walk);
        // faceNormal ran the walk to its end; without the reset the vertex pass would find nothing
        // to map.
        walk.reset();
        pSingle = &computed;
    }
    walk.setNormals(pSingle, pFaceNormals, projection.faceNormalsOnly ? nullptr : pVertexNormals);
    runVertexPass(walk);
}

// Projects the vertices and applies the output transform. It reads m_cachedInputProduct without
// checking it, so callers go through ensureInputProduct first. Seam correction needs two passes,
// since the spread of u is known only after the last vertex and the shift must come before the
// output transform.
void OdGiMapperItemEntryImpl::runVertexPass(OdGiMappingIterator& walk)
{
    const OdGiMapperProjection& projection = odGiMapperProjection(m_mapper.projection);
    if (!projection.seamCorrected) {
        for (; !walk.done(); walk.next()) {
            const OdGeVector3d* pNormal = walk.normal();
            OdGeVector3d n;
            if (pNormal)
                n = mapperLinearPart(m_cachedInputProduct, *pNormal);
            OdGePoint2d& uv = *walk.coord();
            uv = projection.project(m_cachedInputProduct * *walk.point(), pNormal ? &n : nullptr);
            mapperApplyOutput(m_outputTransform, uv);
        }
        return;
    }
    // The starting values are the wrong way round for u between 0 and 1, so the first counted
    // vertex replaces them.
    double largest = 0.0;
    double smallest = 1.0;
    bool counted = false;
    for (; !walk.done(); walk.next()) {
        const OdGeVector3d* pNormal = walk.normal();
        OdGeVector3d n;
        if (pNormal)
            n = mapperLinearPart(m_cachedInputProduct, *pNormal);
        OdGePoint2d& uv = *walk.coord();
        uv = projection.project(m_cachedInputProduct * *walk.point(), pNormal ? &n : nullptr);
        // A vertex whose normal runs along the axis (a cap) has no place on the seam.
        if (counted || !pNormal || n.x > kOdGeDefaultTol || n.x < -kOdGeDefaultTol ||
            n.y > kOdGeDefaultTol || n.y < -kOdGeDefaultTol) {
            counted = true;
            largest = uv.x > largest ? uv.x : largest;
            smallest = uv.x < smallest ? uv.x : smallest;
        }
    }
    walk.reset();
    // A wide spread means the face wraps past u = 1. For u of 0.05, 0.85 and 0.95 the spread is
    // 0.9, so 0.05 becomes 1.05; for 0.3, 0.5 and 0.7 it is 0.4 and nothing moves.
    const bool bAcrossSeam = counted && largest - smallest >= 0.75;
    for (; !walk.done(); walk.next()) {
        OdGePoint2d& uv = *walk.coord();
        if (bAcrossSeam && uv.x < 0.5)
            uv.x += 1.0;
        mapperApplyOutput(m_outputTransform, uv);
    }
}

void OdGiMapperItemEntryImpl::mapCoords(OdInt32 nPoints, const OdGePoint3d* pPoints, OdGePoint2d* pCoords,
                                        OdInt32 nIndices, const OdInt32* pIndices, OdInt32 kind,
                                        const OdGeVector3d* pNormal, const OdGeVector3d* pFaceNormals,
                                        const OdGeVector3d* pVertexNormals, OdInt32)
{
    assert(!pIndices || (kind >= 0 && kind <= 2));
    ensureInputProduct();
    // Seam correction compares the u values of one walk, so shells and triangle lists get a walk
    // per face; other projections take the whole input in one walk.
    const bool bPerFace = odGiMapperProjection(m_mapper.projection).seamCorrected;
    if (!pIndices) {
        if (kind != 1 || !bPerFace) {
            OdGiMappingIteratorSimple walk(OdUInt32(nPoints), pPoints, pCoords);
            mapWalk(walk, pNormal, pFaceNormals, pVertexNormals);
            return;
        }
        const OdGeVector3d* pFaceNormal = pFaceNormals;
        // Each step takes three points, so nPoints must be a multiple of 3. The vertex normals
        // move along with the points because each of these walks counts its vertices from 0.
        for (OdInt32 first = 0; nPoints - first > 0; first += 3) {
            OdGiMappingIteratorSimple walk(3, pPoints + first, pCoords + first);
            mapWalk(walk, pNormal, pFaceNormal, pVertexNormals ? pVertexNormals + first : nullptr);
            if (pFaceNormal)
                ++pFaceNormal;
        }
        return;
    }
    if (kind == 0 && bPerFace) {
        const OdGeVector3d* pFaceNormal = pFaceNormals;
        for (OdInt32 at = 0; nIndices - at > 0;) {
            // The list holds a count, then that many indices; a negative count stands for its
            // absolute value. In {4, a, b, c, d, 3, ...} the second face starts at entry 5. A face
            // normal is used up per count, whatever its sign.
            const OdInt32 count = pIndices[at] < 0 ? -pIndices[at] : pIndices[at];
            OdGiMappingIteratorPoly walk(pPoints, pCoords, count, pIndices + at + 1);
            mapWalk(walk, pNormal, pFaceNormal, pVertexNormals);
            if (pFaceNormal)
                ++pFaceNormal;
            at += count + 1;
        }
        return;
    }
    if (kind == 0) {
        OdGiMappingIteratorShell walk(pPoints, pCoords, OdUInt32(nIndices), pIndices);
        mapWalk(walk, pNormal, pFaceNormals, pVertexNormals);
        return;
    }
    if (kind == 1 && bPerFace) {
        const OdGeVector3d* pFaceNormal = pFaceNormals;
        for (OdInt32 first = 0; nIndices - first > 0; first += 3) {
            OdGiMappingIteratorTri walk(pPoints, pCoords, 3, pIndices + first);
            mapWalk(walk, pNormal, pFaceNormal, pVertexNormals);
            if (pFaceNormal)
                ++pFaceNormal;
        }
        return;
    }
    OdGiMappingIteratorPoly walk(pPoints, pCoords, nIndices, pIndices);
    mapWalk(walk, pNormal, pFaceNormals, pVertexNormals);
}

void OdGiMapperItemEntryImpl::mapTriangle(const OdGePoint3d* pPoints, const OdGeVector3d& normal,
                                          OdGePoint2d* pCoords)
{
    ensureInputProduct();
    OdGiMappingIteratorSimple walk(3, pPoints, pCoords);
    // The normal is given, so mapWalk's choice is skipped and the vertex pass runs directly.
    walk.setNormals(&normal, nullptr, nullptr);
    runVertexPass(walk);
}

void OdGiMapperItemEntryImpl::mapTriangle(const OdGePoint3d* pPoints, OdGePoint2d* pCoords)
{
    for (int i = 0; i < 3; ++i)
        pCoords[i].set(0.0, 0.0);
    OdGiMappingIteratorSimple walk(3, pPoints, pCoords);
    mapTriangle(pPoints, faceNormal(walk), pCoords);
}

// Maps points by the mapper's transform with v flipped, apart from the projection path. The
// reference returned is to the cached member, so its content changes when the cache is rebuilt
// after a new mapper. A count of 0 just yields the matrix.
const OdGeMatrix3d& OdGiMapperItemEntryImpl::transformCoords(const OdGePoint3d* pIn, OdGePoint2d* pOut,
                                                             OdUInt32 count)
{
    if (!(m_flags & kCoordsTransformValid)) {
        const OdGeMatrix3d& t = m_mapper.transform;
        OdGeMatrix3d flip;
        // Takes y to 1 - y and leaves x and z.
        flip.setCoordSystem(OdGePoint3d(0.0, 1.0, 0.0), OdGeVector3d::kXAxis, -OdGeVector3d::kYAxis,
                            OdGeVector3d::kZAxis);
        const OdGeMatrix3d inverse = mapperInverse(t);
        const OdGePoint3d origin = t.getCsOrigin();
        // The origin is divided by the scale because the axes are applied after the shift. With
        // scale 2 and origin 4 in x, the shift is 0.5 * 4 = 2, and x = 1 gives (1 + 2) * 2 = 6,
        // the same as 1 * 2 + 4.
        const OdGeMatrix3d shift = OdGeMatrix3d::translation(OdGeVector3d(
            inverse.getCsXAxis().length() * origin.x, inverse.getCsYAxis().length() * origin.y,
            inverse.getCsZAxis().length() * origin.z));
        OdGeMatrix3d axes;
        axes.setCoordSystem(OdGePoint3d::kOrigin, t.getCsXAxis(), t.getCsYAxis(), t.getCsZAxis());
        m_cachedCoordsTransform = axes * shift * flip;
        m_flags |= kCoordsTransformValid;
    }
    for (OdUInt32 i = 0; i < count; ++i) {
        const OdGePoint3d q = m_cachedCoordsTransform * pIn[i];
        pOut[i].set(q.x, q.y);
    }
    return m_cachedCoordsTransform;
}
