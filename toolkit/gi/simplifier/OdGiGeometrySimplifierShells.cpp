// Meshes, shells and faces: the reduction of meshes and shells to the
// index-based outputs, with their per-face and per-edge data in the traits.

#include "gi/simplifier/OdGiGeometrySimplifier.h"

#include "ge/OdGeContext.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeVector3d.h"
#include "ge/tess/OdGeTess2.h"
#include "gi/context/OdGiContext.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "gi/material/OdGiMapper.h"
#include "gi/simplifier/FaceDataApplier.h"
#include "gi/simplifier/OdGiSimplifierGuards.h"
#include "runtime/OdError.h"
#include "runtime/OdGiDrawableTraits.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The global tolerance of geometry for vectors.
double shellTol()
{
    // Read on every call, so a change of the global tolerance takes effect at once.
    return OdGeContext::gTol.equalVector();
}

// A unit vector, or the vector as it is when it is too short to be made one.
OdGeVector3d shellUnitOrSame(const OdGeVector3d& v)
{
    const double length = v.length();
    // Skipping the division keeps a zero vector from turning into NaN. Callers must not rely on
    // length one.
    return length > shellTol() ? v / length : v;
}

// The same test as in shellUnitOrSame, for callers that have to act differently when a vector has
// no usable direction.
bool shellCanNormalize(const OdGeVector3d& v)
{
    return v.length() > shellTol();
}

// Throws OdError_InvalidIndex unless every loop of the face list lies within it
// and names only vertices below vertexCount; a hole needs a face before it.
void checkShellFaceList(OdInt32 faceListSize, const OdInt32* faceList, OdInt32 vertexCount)
{
    // An empty list may come with a null pointer.
    if (faceListSize < 0 || (faceListSize > 0 && !faceList))
        throw OdError_InvalidIndex();
    // The position is kept in 64 bits, so i + 1 + n cannot overflow for a large count in the list.
    OdInt64 i = 0;
    bool bFace = false;
    while (i < faceListSize) {
        const OdInt32 count = faceList[i];
        // A negative count marks a hole: {4, 0, 1, 2, 3, -3, 4, 5, 6} is a quad with a triangular
        // hole. A list cannot open with one.
        if (count < 0 && !bFace)
            throw OdError_InvalidIndex();
        bFace = true;
        // Widened before the sign is changed, as the smallest 32-bit value has no positive
        // counterpart.
        const OdInt64 n = count < 0 ? -OdInt64(count) : OdInt64(count);
        if (i + 1 + n > faceListSize)
            throw OdError_InvalidIndex();
        for (OdInt64 k = 1; k <= n; ++k) {
            if (faceList[i + k] < 0 || faceList[i + k] >= vertexCount)
                throw OdError_InvalidIndex();
        }
        // A count of 0 passes and moves on by one, so the loop ends for any input.
        i += 1 + n;
    }
}

// The number of integers of the face at i: its outer loop and the holes after it.
OdInt32 shellFaceSize(OdInt32 faceListSize, const OdInt32* faceList, OdInt32 i)
{
    // Needs a list that checkShellFaceList has passed, since nothing is checked here. For {4, 0,
    // 1, 2, 3, -3, 4, 5, 6, 3, ...} at 0, j goes from 5 to 9 and stops at the next positive count,
    // giving 9.
    OdInt32 j = i + 1 + std::abs(faceList[i]);
    while (j < faceListSize && faceList[j] < 0)
        j += 1 + -faceList[j];
    return j - i;
}

// The outer loop's normal: the products (H - F) x (G - F) summed, those against
// the running sum apart; the unit total, or the unit second sum when the total
// vanishes.
OdGeVector3d shellLoopNormal(const OdGePoint3d* pVertices, const OdInt32* loop, OdInt32 n)
{
    OdGeVector3d sum, against;
    if (n < 3)
        return sum;
    const OdGePoint3d& f = pVertices[loop[0]];
    for (OdInt32 k = 1; k + 1 < n; ++k) {
        // The later edge comes first in the product, so a loop that runs counterclockwise seen
        // from +z gets a normal along -z: for (0, 0), (1, 0), (1, 1) it is (1, 1) x (1, 0) = -1.
        const OdGeVector3d product = (pVertices[loop[k + 1]] - f).crossProduct(pVertices[loop[k]] - f);
        // The first product meets a zero sum and goes into sum, which fixes the reference
        // direction. Concave corners later give products against it.
        if (product.dotProduct(sum) < 0.0)
            against += product;
        else
            sum += product;
    }
    const OdGeVector3d total = sum + against;
    if (shellCanNormalize(total))
        return total / total.length();
    // Reached when the two sums cancel, as in a symmetric bow tie. If this sum is too short as
    // well, the vector returned is not a unit one, and callers test it for zero length.
    return shellUnitOrSame(against);
}

// Whether the quad A, B, C, D is cut along A - C: B and D lie on opposite sides of
// the diagonal, and B - D crosses it between A and C.
bool shellQuadSplitsAlongAC(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, const OdGePoint3d& d,
                            const OdGeVector3d& normal)
{
    const OdGeVector3d diagonal = c - a;
    const double length = diagonal.length();
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(length > shellTol()))
        return false;
    const OdGeVector3d dir = diagonal / length;
    // A direction across the diagonal within the face's plane. It vanishes when the normal is zero
    // or runs along the diagonal, and then no split can be decided.
    const OdGeVector3d side = normal.crossProduct(dir);
    if (!shellCanNormalize(side))
        return false;
    const OdGeVector3d e = side / side.length();
    // B and D in coordinates from A: eb and ed across the diagonal, db and dd along it.
    const double eb = e.dotProduct(b - a), db = dir.dotProduct(b - a);
    const double ed = e.dotProduct(d - a), dd = dir.dotProduct(d - a);
    const double t = shellTol();
    if ((db > length + t && dd > length + t) || (db < -t && dd < -t))
        return false;
    if (!((eb > t && ed < -t) || (eb < -t && ed > t)))
        return false;
    // The signs of eb and ed differ and both exceed the tolerance, so the divisor is not zero. For
    // the unit square from (0, 0), eb = -0.707 and ed = 0.707 give s = 0.5. The crossing is 0.707
    // along a diagonal of 1.414, so the cut is allowed.
    const double s = eb / (eb - ed);
    const double crossing = db + s * (dd - db);
    return crossing >= -t && crossing <= length + t;
}

// Cuts the loops of one face (outer loop first, holes after) in the plane of the
// normal, and passes each result triangle's vertex indices to out.
template <class Out>
void tessellateShellLoops(const OdGePoint3d* pVertices, OdInt32 vertexCount, OdArray<OdGePoint2d>& planePoints,
                          const OdInt32* entry, OdInt32 entrySize, const OdGeVector3d& normal, Out&& out)
{
    // There is one slot per vertex of the whole shell, so contours can use the shell's own indices
    // and results need no mapping back. Just the slots named by this face are filled.
    planePoints.resize(OdUInt32(vertexCount));
    OdGePoint2d* pPlane = planePoints.asArrayPtr();
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
    OdGeTess2::OptimizedHolder holder(64, 8);
    OdGeTess2::Contour* pFirst = nullptr;
    OdGeTess2::Contour* pLast = nullptr;
    for (OdInt32 i = 0; i < entrySize;) {
        const OdInt32 n = std::abs(entry[i]);
        OdGeTess2::Contour* pContour = OdGeTess2::Contour::create(pPlane, vertexCount, true, &holder);
        for (OdInt32 k = 1; k <= n; ++k) {
            const OdInt32 index = entry[i + k];
            // After the turn into the plane of the normal, z is the distance from that plane and
            // is dropped.
            const OdGePoint3d p = toPlane * pVertices[index];
            pPlane[index] = OdGePoint2d(p.x, p.y);
            pContour->addVertex(index);
        }
        // The contours are chained in list order, which keeps the outer loop at the head, where
        // tessellate is called.
        if (pLast)
            pLast->next = pContour;
        else
            pFirst = pContour;
        pLast = pContour;
        i += 1 + n;
    }
    if (!pFirst)
        return;
    for (OdGeTess2::Contour* pRing = pFirst->tessellate(); pRing; pRing = pRing->next) {
        const OdGeTess2::Vertex* pHead = pRing->head;
        if (!pHead || pHead->next == pHead)
            continue;
        // A ring of two vertices becomes a triangle with its last index repeated, so out receives
        // three indices in this case too.
        if (pHead->next == pHead->prev) {
            out(pHead->index, pHead->next->index, pHead->next->index);
            continue;
        }
        // Longer rings are opened as a fan from the head: 5, 6, 7, 8 gives 5, 6, 7 and 5, 7, 8.
        for (const OdGeTess2::Vertex* v = pHead->next; v->next != pHead; v = v->next)
            out(pHead->index, v->index, v->next->index);
    }
}

// Vertex normals of a mesh for smooth shading: each vertex's four cell corners,
// summed, shared across a closed seam.
std::vector<OdGeVector3d> meshVertexNormals(OdInt32 rows, OdInt32 columns, const OdGePoint3d* p)
{
    const std::size_t count = std::size_t(rows) * std::size_t(columns);
    // Slots of a vertex by its place in the cell: 0 when it is the cell's (r, c) corner, 1 for (r,
    // c + 1), 2 for (r + 1, c) and 3 for (r + 1, c + 1).
    std::vector<OdGeVector3d> corners(count * 4);
    auto at = [columns](OdInt32 r, OdInt32 c) { return std::size_t(r) * std::size_t(columns) + std::size_t(c); };
    auto corner = [&corners](std::size_t vertex, int k) -> OdGeVector3d& { return corners[vertex * 4 + k]; };
    // The mesh is closed across its columns if the first and last point coincide in every row. One
    // differing row is enough to make it open.
    bool wrapColumns = true;
    for (OdInt32 r = 0; r < rows && wrapColumns; ++r)
        wrapColumns = p[at(r, 0)].isEqualTo(p[at(r, columns - 1)]);
    bool wrapRows = true;
    for (OdInt32 c = 0; c < columns && wrapRows; ++c)
        wrapRows = p[at(0, c)].isEqualTo(p[at(rows - 1, c)]);
    const OdGeVector3d zero;
    for (OdInt32 r = 0; r + 1 < rows; ++r) {
        for (OdInt32 c = 0; c + 1 < columns; ++c) {
            const OdGePoint3d& a = p[at(r, c)];
            const OdGePoint3d& b = p[at(r, c + 1)];
            const OdGePoint3d& d = p[at(r + 1, c)];
            const OdGePoint3d& e = p[at(r + 1, c + 1)];
            // The cell may be warped, so the normals at two opposite corners are averaged. The
            // factor order of the second product keeps both on the same side.
            const OdGeVector3d n = shellUnitOrSame((b - a).crossProduct(d - a));
            const OdGeVector3d m = shellUnitOrSame((d - e).crossProduct(b - e));
            const OdGeVector3d cell = shellUnitOrSame(n + m);
            corner(at(r, c), 0) = cell;
            corner(at(r, c + 1), 1) = cell;
            corner(at(r + 1, c), 2) = cell;
            corner(at(r + 1, c + 1), 3) = cell;
            // No cell starts at the last column, so slots 0 and 2 of its vertices are free. On a
            // closed mesh they take the cell of the first column, which gives both copies of a
            // seam point the same neighbours.
            if (c == 0) {
                corner(at(r, columns - 1), 0) = wrapColumns ? cell : zero;
                corner(at(r + 1, columns - 1), 2) = wrapColumns ? cell : zero;
            }
            // The mirror case: the last cell of a row is handed to the first column, in the slots
            // for a cell that ends there.
            if (c == columns - 2) {
                corner(at(r, 0), 1) = wrapColumns ? cell : zero;
                corner(at(r + 1, 0), 3) = wrapColumns ? cell : zero;
            }
            // The same exchange between the first and last row, for meshes closed across their
            // rows.
            if (r == 0) {
                corner(at(rows - 1, c), 0) = wrapRows ? cell : zero;
                corner(at(rows - 1, c + 1), 1) = wrapRows ? cell : zero;
            }
            if (r == rows - 2) {
                corner(at(0, c), 2) = wrapRows ? cell : zero;
                corner(at(0, c + 1), 3) = wrapRows ? cell : zero;
            }
        }
    }
    // These four slots stand for the cell diagonally across both seams. The loop above does not
    // write them, so a grid corner sums three cells at most.
    corner(at(0, 0), 3) = zero;
    corner(at(rows - 1, 0), 1) = zero;
    corner(at(0, columns - 1), 2) = zero;
    corner(at(rows - 1, columns - 1), 0) = zero;
    std::vector<OdGeVector3d> normals(count);
    // Free slots are zero, so vertices on an open border average just the cells they have.
    for (std::size_t v = 0; v < count; ++v)
        normals[v] = shellUnitOrSame(corner(v, 0) + corner(v, 1) + corner(v, 2) + corner(v, 3));
    return normals;
}

}  // namespace

// ---------------------------------------------------------------------------
// Meshes

void OdGiGeometrySimplifier::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList,
                                      const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                      const OdGiVertexData* pVertexData)
{
    if (rows <= 0 || columns <= 0)
        return;
    // Multiplied in 64 bits: 65536 by 65536 is 4294967296, which would wrap to 0 in 32 bits and
    // pass the test below.
    const OdInt64 count = OdInt64(rows) * columns;
    if (count > std::numeric_limits<OdInt32>::max())
        throw OdError(eInvalidInput);
    if (!vertexList)
        throw OdError(eInvalidInput);
    std::vector<OdGeVector3d> normals;
    OdGiVertexData computed;
    const OdGiVertexData* pGiven = pVertexData;
    // Vertex normals are worked out in these two render modes, and normals from the caller take
    // precedence.
    if ((m_renderMode == 4 || m_renderMode == 6) && (!pVertexData || !pVertexData->normals)) {
        normals = meshVertexNormals(rows, columns, vertexList);
        // Copied first, so the caller's other vertex data stays in effect and the two fields set
        // below replace its own.
        if (pVertexData)
            computed = *pVertexData;
        computed.normals = normals.data();
        computed.orientation = -1;
        pVertexData = &computed;
    }
    setVertexData(OdInt32(count), vertexList, pVertexData);
    // The computed normals live for this call only: afterwards the vertex data is
    // the caller's again, never a pointer to them.
    struct GivenVertexData {
        const OdGiVertexData*& field;
        const OdGiVertexData* given;
        // Runs on an exception as well. Being declared last, the guard is destroyed before
        // computed and normals, so the member does not point at dead objects.
        ~GivenVertexData() { field = given; }
    } given{m_pVertexData, pGiven};
    bool drawEdges = false;
    if (faceFillMode(drawEdges))
        generateMeshFaces(rows, columns, pFaceData);
    if (drawEdges)
        generateMeshWires(rows, columns, pEdgeData, pFaceData);
}

void OdGiGeometrySimplifier::generateMeshFaces(OdInt32 rows, OdInt32 columns, const OdGiFaceData* pFaceData)
{
    FaceDataApplier applier(pFaceData, m_pTraits, m_pDrawContext, false);
    for (OdInt32 r = 0; r + 1 < rows; ++r) {
        for (OdInt32 c = 0; c + 1 < columns; ++c) {
            if (regenAborted())
                return;
            // Cells are numbered row by row with columns - 1 to a row, while vertices have columns
            // to a row. With 3 columns, the cell at r = 1, c = 0 is face 2 and starts at vertex 3.
            const OdInt32 face = r * (columns - 1) + c;
            if (!applier.applyFace(face))
                continue;
            const OdInt32 e = r * columns + c;
            // Row order and not a loop around the cell: 3, 4, 6, 7 in the same example.
            // meshFaceOut depends on this order.
            const OdInt32 corners[4] = {e, e + 1, e + columns, e + columns + 1};
            meshFaceOut(corners, pFaceData && pFaceData->normals ? pFaceData->normals + face : nullptr);
        }
    }
    applier.end();
}

void OdGiGeometrySimplifier::meshFaceOut(const OdInt32* faceList, const OdGeVector3d* pNormal)
{
    const OdInt32 first[3] = {faceList[0], faceList[1], faceList[2]};
    triangleOut(first, pNormal);
    // Starting from the opposite corner gives both triangles the same turning sense. The corners
    // 3, 4, 6, 7 become 3, 4, 6 and 7, 6, 4, sharing the diagonal 4 - 6.
    const OdInt32 second[3] = {faceList[3], faceList[2], faceList[1]};
    triangleOut(second, pNormal);
}

void OdGiGeometrySimplifier::generateMeshWires(OdInt32 rows, OdInt32 columns, const OdGiEdgeData* pEdgeData,
                                               const OdGiFaceData* pFaceData)
{
    if (rows <= 0 || columns <= 0)
        return;
    OdGiWireLineWeightGuard lineWeight(m_pDrawContext, m_pTraits, m_renderMode);
    const OdInt32 C = columns;
    const OdInt32 R = rows;
    if (pEdgeData) {
        EdgeDataApplier applier(pEdgeData, m_pTraits, m_pDrawContext);
        // Edges along the rows are numbered first, then those along the columns, column by column.
        // A mesh of 3 by 3 has row edges 0 to 5 and column edges 6 to 11; the one from (1, 2) to
        // (2, 2) is 6 + 2 * 2 + 1 = 11.
        const OdInt32 columnEdges = R * (C - 1);
        auto edge = [&](OdInt32 number, OdInt32 from, OdInt32 to) {
            if (!applier.applyEdge(number))
                return;
            const OdInt32 ends[2] = {from, to};
            polylineOutByIndices(2, ends);
        };
        // Every cell draws the edge along its row start and the one along its column start. The
        // two loops that follow add the last column and the last row, so no edge is drawn twice.
        for (OdInt32 r = 0; r + 1 < R; ++r) {
            for (OdInt32 c = 0; c + 1 < C; ++c) {
                if (regenAborted())
                    return;
                edge(r * (C - 1) + c, r * C + c, r * C + c + 1);
                if (regenAborted())
                    return;
                edge(columnEdges + c * (R - 1) + r, r * C + c, (r + 1) * C + c);
            }
        }
        for (OdInt32 r = 0; r + 1 < R; ++r) {
            if (regenAborted())
                return;
            edge(columnEdges + (C - 1) * (R - 1) + r, r * C + C - 1, (r + 1) * C + C - 1);
        }
        for (OdInt32 c = 0; c + 1 < C; ++c) {
            if (regenAborted())
                return;
            edge((R - 1) * (C - 1) + c, (R - 1) * C + c, (R - 1) * C + c + 1);
        }
        applier.end();
        return;
    }
    // Cells can be hidden one by one here, so a visible cell draws its whole outline. An edge
    // between two visible cells is drawn twice, but one next to a hidden cell is not lost.
    if (pFaceData && pFaceData->visibility) {
        FaceDataApplier applier(pFaceData, m_pTraits, m_pDrawContext, true);
        for (OdInt32 r = 0; r + 1 < R; ++r) {
            for (OdInt32 c = 0; c + 1 < C; ++c) {
                if (regenAborted())
                    return;
                if (!applier.applyFace(r * (C - 1) + c))
                    continue;
                const OdInt32 e = r * C + c;
                // The outline has to go around the cell, so the last two corners are swapped
                // against the order used for faces.
                const OdInt32 outline[5] = {e, e + 1, e + C + 1, e + C, e};
                polylineOutByIndices(5, outline);
            }
        }
        applier.end();
        return;
    }
    if (pFaceData && pFaceData->selectionMarkers) {
        const bool bNotify = m_pDrawContext &&
                             (m_pDrawContext->drawContextFlags() & OdGiConveyorContext::kNotifyMarkers);
        for (OdInt32 r = 0; r + 1 < R; ++r) {
            for (OdInt32 c = 0; c + 1 < C; ++c) {
                if (regenAborted())
                    return;
                if (m_pTraits) {
                    m_pTraits->setSelectionMarker(pFaceData->selectionMarkers[r * (C - 1) + c]);
                    if (bNotify)
                        m_pDrawContext->onTraitsModified();
                }
                // Each cell adds the edges no earlier cell drew.
                const OdInt32 e = r * C + c;
                // With 3 columns the first cell gives 0, 1, 4, 3, 0, its full outline. The cell at
                // r = 1, c = 1 gives 5, 8, 7, since its other two edges belong to earlier cells.
                OdInt32 edges[5];
                OdInt32 n = 0;
                if (r == 0)
                    edges[n++] = e;
                edges[n++] = e + 1;
                edges[n++] = e + C + 1;
                edges[n++] = e + C;
                if (c == 0)
                    edges[n++] = e;
                polylineOutByIndices(n, edges);
            }
        }
        return;
    }
    // With nothing to set per edge or cell, a whole row goes out as one polyline. The buffer is
    // refilled for each row.
    std::vector<OdInt32> row(std::size_t(C), 0);
    for (OdInt32 r = 0; r + 1 < R; ++r) {
        for (OdInt32 c = 0; c < C; ++c) {
            if (regenAborted())
                return;
            const OdInt32 ends[2] = {r * C + c, (r + 1) * C + c};
            polylineOutByIndices(2, ends);
        }
        if (regenAborted())
            return;
        for (OdInt32 c = 0; c < C; ++c)
            row[std::size_t(c)] = r * C + c;
        polylineOutByIndices(C, row.data());
    }
    if (regenAborted())
        return;
    // The loop above stops before the last row. A mesh of a single row skips that loop and is
    // drawn here alone.
    for (OdInt32 c = 0; c < C; ++c)
        row[std::size_t(c)] = (R - 1) * C + c;
    polylineOutByIndices(C, row.data());
}

// ---------------------------------------------------------------------------
// Shells

void OdGiGeometrySimplifier::shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                       const OdInt32* faceList, const OdGiEdgeData* pEdgeData,
                                       const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData)
{
    if (numVertices < 0 || (numVertices > 0 && !vertexList))
        throw OdError(eInvalidInput);
    // A bad face list is refused before anything of the shell is drawn.
    checkShellFaceList(faceListSize, faceList, numVertices);
    setVertexData(numVertices, vertexList, pVertexData);
    bool drawEdges = false;
    bool secondaryFill = false;
    const bool faces = faceFillMode(drawEdges, secondaryFill);
    if (secondaryFill) {
        {
            // The inner block ends the swap before the wires are drawn, so it covers the faces
            // alone.
            OdGiSecondaryColorSwap swap(m_pDrawContext, m_pTraits);
            generateShellFaces(faceListSize, faceList, pEdgeData, pFaceData);
        }
        // With a secondary fill the wires are drawn whatever drawEdges says.
        generateShellWires(faceListSize, faceList, pEdgeData, pFaceData);
        return;
    }
    if (faces)
        generateShellFaces(faceListSize, faceList, pEdgeData, pFaceData);
    if (drawEdges)
        generateShellWires(faceListSize, faceList, pEdgeData, pFaceData);
}

void OdGiGeometrySimplifier::generateShellFaces(OdInt32 faceListSize, const OdInt32* faceList, const OdGiEdgeData*,
                                                const OdGiFaceData* pFaceData)
{
    // Checked against the stored vertex count, because the indices are used on m_vertexList from
    // here on.
    checkShellFaceList(faceListSize, faceList, m_vertexCount);
    if (m_pDrawContext)
        m_pTraits = &m_pDrawContext->subEntityTraits();
    FaceDataApplier applier(pFaceData, m_pTraits, m_pDrawContext, false);
    const bool bPerFace = applier.hasData();
    // Without per-face data one question settles the whole shell: a refusal draws nothing, and
    // otherwise the traits stay as they are for all faces.
    if (!bPerFace && !applier.applyFace(0))
        return;
    OdInt32 face = 0;
    for (OdInt32 i = 0; i < faceListSize; ++face) {
        // Holes are skipped together with their face, so face counts outer loops and matches the
        // entries of the face data.
        const OdInt32 size = shellFaceSize(faceListSize, faceList, i);
        if (regenAborted())
            return;
        if (!bPerFace || applier.applyFace(face)) {
            const OdGeVector3d* pNormal = pFaceData && pFaceData->normals ? pFaceData->normals + face : nullptr;
            triangulateFace(size, faceList + i, pNormal);
        }
        i += size;
    }
    applier.end();
}

void OdGiGeometrySimplifier::triangulateFace(OdInt32 entrySize, const OdInt32* faceEntry, const OdGeVector3d* pNormal)
{
    checkShellFaceList(entrySize, faceEntry, m_vertexCount);
    if (entrySize <= 0)
        return;
    const OdInt32 n = faceEntry[0];
    const bool bHoles = entrySize > n + 1;
    // A plain triangle needs no cutting, so no normal is computed and a null one is passed on as
    // it is.
    if (n == 3 && !bHoles) {
        triangleOut(faceEntry + 1, pNormal);
        return;
    }
    const OdGeVector3d computed = shellLoopNormal(m_pVertexList, faceEntry + 1, n);
    // Two normals are kept apart: normal goes out with the triangles, while plane directs the
    // cutting.
    const OdGeVector3d normal = pNormal ? *pNormal : computed;
    OdGeVector3d plane = normal;
    // A given normal that points against the loop would show the loop mirrored in the plane. The
    // cut then uses the computed normal, and the triangles still carry the given one.
    if (pNormal && pNormal->dotProduct(computed) < 0.0)
        plane = computed;
    if (normal.isZeroLength())
        return;
    if (n == 4 && !bHoles) {
        const OdInt32* q = faceEntry + 1;
        const OdGePoint3d* v = m_pVertexList;
        // The quick way for quads whose diagonal A - C lies inside. Others, such as a quad dented
        // at B or D, go on to the tessellator.
        if (shellQuadSplitsAlongAC(v[q[0]], v[q[1]], v[q[2]], v[q[3]], plane)) {
            const OdInt32 first[3] = {q[0], q[1], q[2]};
            triangleOut(first, &normal);
            const OdInt32 second[3] = {q[0], q[2], q[3]};
            triangleOut(second, &normal);
            return;
        }
    }
    if (plane.isZeroLength())
        return;
    // The results are collected first: triangleOut may reuse planePoints.
    std::vector<OdInt32> triangles;
    tessellateShellLoops(m_pVertexList, m_vertexCount, m_planePoints, faceEntry, entrySize, plane,
                         [&triangles](OdInt32 a, OdInt32 b, OdInt32 c) { triangles.insert(triangles.end(), {a, b, c}); });
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        triangleOut(triangles.data() + t, &normal);
}

void OdGiGeometrySimplifier::generateShellWires(OdInt32 faceListSize, const OdInt32* faceList,
                                                const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData)
{
    checkShellFaceList(faceListSize, faceList, m_vertexCount);
    if (m_pDrawContext)
        m_pTraits = &m_pDrawContext->subEntityTraits();
    const OdGiContext* pGiContext = m_pDrawContext ? m_pDrawContext->giContext() : nullptr;
    // Silhouette edges are set apart just in this render mode, and only if the context asks for
    // them.
    const bool bSilhouettes = pEdgeData && pEdgeData->visibility && m_renderMode == 2 && pGiContext &&
                              pGiContext->computeSilhouettes();
    OdGiWireLineWeightGuard lineWeight(m_pDrawContext, m_pTraits, m_renderMode);
    FaceDataApplier faceApplier(pFaceData, m_pTraits, m_pDrawContext, true);
    EdgeDataApplier edgeApplier(pEdgeData, m_pTraits, m_pDrawContext);
    const bool bEdges = pEdgeData && m_pTraits;
    bool bHeldBack = false;
    // Counts through the loops of the shell, holes included, and indexes the edge data. face moves
    // once per outer loop.
    OdInt32 edge = 0;
    OdInt32 face = 0;
    for (OdInt32 i = 0; i < faceListSize; ++face) {
        if (regenAborted())
            return;
        const OdInt32 size = shellFaceSize(faceListSize, faceList, i);
        const bool bVisible = faceApplier.applyFace(face);
        for (OdInt32 j = i; j < i + size;) {
            const OdInt32 n = std::abs(faceList[j]);
            const OdInt32* loop = faceList + j + 1;
            if (!bVisible) {
                // The edges of a hidden loop of three or more are still counted, so the edges of
                // later faces keep their own data.
                edge += n < 3 ? 1 : n;
            }
            else if (bEdges) {
                // The edge number moves in the loop header, so it also advances past edges that
                // are held back or refused.
                for (OdInt32 k = 0; k < n; ++k, ++edge) {
                    if (bSilhouettes && pEdgeData->visibility[edge] == 2) {
                        bHeldBack = true;
                        continue;
                    }
                    if (!edgeApplier.applyEdge(edge))
                        continue;
                    // The remainder closes the loop: in a quad, k = 3 joins loop[3] to loop[0].
                    const OdInt32 ends[2] = {loop[k], loop[(k + 1) % n]};
                    polylineOutByIndices(2, ends);
                }
            }
            else {
                if (n == 3) {
                    const OdInt32 closed[4] = {loop[0], loop[1], loop[2], loop[0]};
                    polylineOutByIndices(4, closed);
                }
                else if (n == 4) {
                    const OdInt32 closed[5] = {loop[0], loop[1], loop[2], loop[3], loop[0]};
                    polylineOutByIndices(5, closed);
                }
                else if (n > 0) {
                    // Longer loops are sent straight from the face list without a copy, so the
                    // closing edge has to follow as a polyline of its own.
                    polylineOutByIndices(n, loop);
                    const OdInt32 closing[2] = {loop[n - 1], loop[0]};
                    polylineOutByIndices(2, closing);
                }
                edge += n;
            }
            j += 1 + n;
        }
        i += size;
    }
    // Silhouettes come after the other edges. The flag is set solely in the branch with edge data,
    // so pEdgeData is not null here, and both appliers are still open for use.
    if (bHeldBack)
        drawShellSilhouettes(faceListSize, faceList, *pEdgeData, pFaceData, faceApplier, edgeApplier);
    faceApplier.end();
    edgeApplier.end();
}

// ---------------------------------------------------------------------------
// Faces as polygons

void OdGiGeometrySimplifier::generateShellPolygons(OdInt32 faceListSize, const OdInt32* faceList,
                                                   const OdGiFaceData* pFaceData, OdInt32 maxPlainFace)
{
    checkShellFaceList(faceListSize, faceList, m_vertexCount);
    if (pFaceData) {
        const OdGiFaceData& d = *pFaceData;
        // Data without any of these fields, such as normals alone, changes no trait. Dropping it
        // here saves a notification per face.
        if (!(d.colors || d.trueColors || d.layerIds || d.selectionMarkers || d.visibility || d.materialIds ||
              d.mappers || d.transparencies))
            pFaceData = nullptr;
    }
    OdGiSubEntityTraits* pTraits = m_pTraits;
    // The block below uses both the traits and the context unchecked, so without either one the
    // face data is ignored.
    if (!pTraits || !m_pDrawContext)
        pFaceData = nullptr;
    std::vector<OdInt32> edgeNumbers;
    OdInt32 edge = 0;
    OdInt32 face = 0;
    for (OdInt32 i = 0; i < faceListSize; ++face) {
        const OdInt32 size = shellFaceSize(faceListSize, faceList, i);
        const OdInt32 n = faceList[i];
        if (pFaceData) {
            // One entry per face: the holes of a face share its data.
            const OdGiFaceData& d = *pFaceData;
            if (d.colors)
                pTraits->setColor(d.colors[face]);
            if (d.trueColors)
                pTraits->setTrueColor(d.trueColors[face]);
            if (d.layerIds)
                pTraits->setLayer(d.layerIds[face]);
            if (d.selectionMarkers)
                pTraits->setSelectionMarker(d.selectionMarkers[face]);
            // A face marked invisible is still put out; it differs by fill type 2 in place of 1.
            if (d.visibility)
                pTraits->setFillType(d.visibility[face] != 0 ? 1 : 2);
            if (d.materialIds)
                pTraits->setMaterial(d.materialIds[face]);
            if (d.mappers)
                pTraits->setMapper(d.mappers + face);
            if (d.transparencies)
                pTraits->setTransparency(d.transparencies[face]);
            // One notification after all the setters, so the context sees the traits of the face
            // complete.
            m_pDrawContext->onTraitsModified();
        }
        const bool bHoles = size > n + 1;
        // Faces above the given size or with holes are cut into triangles. The rest go out whole,
        // with their edge numbers.
        if (n > maxPlainFace || bHoles) {
            const OdGeVector3d normal = shellLoopNormal(m_pVertexList, faceList + i + 1, n);
            if (!normal.isZeroLength()) {
                std::vector<OdInt32> triangles;
                tessellateShellLoops(m_pVertexList, m_vertexCount, m_planePoints, faceList + i, size, normal,
                                     [&triangles](OdInt32 a, OdInt32 b, OdInt32 c) {
                                         triangles.insert(triangles.end(), {a, b, c});
                                     });
                // Triangles from a cut face carry -1 on all three sides, even where a side is an
                // edge of the face.
                static const OdInt32 kCutEdges[3] = {-1, -1, -1};
                for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
                    // A face list entry of its own: the count 3, then the three vertices.
                    const OdInt32 entry[4] = {3, triangles[t], triangles[t + 1], triangles[t + 2]};
                    facePolygonOut(entry, kCutEdges, &normal);
                }
            }
            // Counted even if the face had no normal and gave no output. An outer loop of 6 with a
            // hole of 4 moves the number by 10, which keeps the next face's edges right.
            for (OdInt32 j = i; j < i + size; j += 1 + std::abs(faceList[j]))
                edge += std::abs(faceList[j]);
        }
        else {
            // Edge numbers run on from face to face: two plain quads get 0 to 3 and 4 to 7.
            edgeNumbers.resize(std::size_t(n));
            for (OdInt32 k = 0; k < n; ++k)
                edgeNumbers[std::size_t(k)] = edge++;
            facePolygonOut(faceList + i, edgeNumbers.data(), nullptr);
        }
        i += size;
    }
}
