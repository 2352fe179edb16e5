// The silhouette pass of a shell's wires: edges marked as silhouettes are drawn
// only where the surface turns away from the viewer (or ends).

#include "gi/simplifier/OdGiGeometrySimplifier.h"

#include "ge/OdGeContext.h"
#include "ge/OdGeVector3d.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/simplifier/FaceDataApplier.h"
#include "runtime/OdGiCommonDraw.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <vector>

// Named rather than anonymous: the work lists kept with the simplifier hold these.
namespace OdGiSilhouettes {

// Edge ends closer than this are one point.
constexpr double kSilhouetteJoinTol = 5e-05;
// Cells of the vertex grid: four tolerances wide, so that the neighbourhood of a
// point usually lies in its own cell alone.
constexpr double kSilhouetteCell = 4 * kSilhouetteJoinTol;
// The tolerance in cells.
constexpr double kSilhouetteReach = kSilhouetteJoinTol / kSilhouetteCell;
// A face whose normal is this close to square with the view direction is edge-on.
constexpr double kSilhouetteFacingTol = 1e-8;

struct SilhouetteEdge {
    OdInt32 number;
    OdInt32 from;
    OdInt32 to;
    OdInt32 face;
    OdUInt8 visibility;
};

std::int64_t silhouetteCellCoordinate(double value)
{
    const double cell = std::floor(value / kSilhouetteCell);
    // Far-off and non-finite coordinates share the outermost cells.
    if (!(cell > -4e18))
        return std::int64_t(-4e18);
    if (!(cell < 4e18))
        return std::int64_t(4e18);
    return std::int64_t(cell);
}

OdInt32 silhouetteRoot(std::vector<OdInt32>& parent, OdInt32 i)
{
    while (parent[std::size_t(i)] != i) {
        parent[std::size_t(i)] = parent[std::size_t(parent[std::size_t(i)])];
        i = parent[std::size_t(i)];
    }
    return i;
}

// The vertices of a grid of cells, chained per cell, in an open-addressed table
// of the occupied cells.
class SilhouetteVertexGrid {
public:
    // A cell is known by a 64-bit mix of its coordinates: two cells that share one
    // only share a chain, and the distance test tells their vertices apart.
    struct Slot {
        std::uint64_t key = 0;
        OdInt32 head = -1;
    };
    // Works in the given lists, which keep their capacity from call to call.
    SilhouetteVertexGrid(std::size_t count, std::vector<Slot>& slots, std::vector<OdInt32>& next)
        : m_slots(slots), m_next(next)
    {
        std::size_t size = 16;
        while (size < count * 2)
            size *= 2;
        m_slots.assign(size, Slot());
        m_next.assign(count, -1);
        m_mask = size - 1;
    }
    static std::uint64_t key(std::int64_t x, std::int64_t y, std::int64_t z)
    {
        std::uint64_t h = std::uint64_t(x) * 0x9E3779B97F4A7C15ull;
        h = (h ^ (h >> 32)) + std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full;
        h = (h ^ (h >> 32)) + std::uint64_t(z) * 0x165667B19E3779F9ull;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        return h ^ (h >> 32);
    }
    // The first vertex of the cell's chain, or -1.
    OdInt32 head(std::uint64_t key) const
    {
        for (std::size_t i = std::size_t(key) & m_mask;; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (slot.head < 0)
                return -1;
            if (slot.key == key)
                return slot.head;
        }
    }
    OdInt32 next(OdInt32 vertex) const { return m_next[std::size_t(vertex)]; }
    void add(std::uint64_t key, OdInt32 vertex)
    {
        for (std::size_t i = std::size_t(key) & m_mask;; i = (i + 1) & m_mask) {
            Slot& slot = m_slots[i];
            if (slot.head < 0) {
                slot = {key, vertex};
                return;
            }
            if (slot.key == key) {
                m_next[std::size_t(vertex)] = slot.head;
                slot.head = vertex;
                return;
            }
        }
    }

private:
    std::vector<Slot>& m_slots;
    std::vector<OdInt32>& m_next;
    std::size_t m_mask = 0;
};

struct SilhouetteMember {
    OdInt32 low;
    OdInt32 high;
    OdInt32 edge;
    bool operator<(const SilhouetteMember& other) const
    {
        return high != other.high ? high < other.high : edge < other.edge;
    }
};

}  // namespace OdGiSilhouettes

// The silhouette pass's work lists, kept with the simplifier so that their memory
// is taken once rather than for every shell.
struct OdGiSilhouetteScratch {
    using SilhouetteEdge = OdGiSilhouettes::SilhouetteEdge;
    using SilhouetteMember = OdGiSilhouettes::SilhouetteMember;
    using SilhouetteVertexGrid = OdGiSilhouettes::SilhouetteVertexGrid;
    std::vector<SilhouetteEdge> edges;
    std::vector<OdInt32> faceStarts;
    std::vector<std::uint8_t> used;
    std::vector<OdInt32> joined;
    std::vector<OdInt32> compact;
    std::vector<OdInt32> original;
    std::vector<SilhouetteVertexGrid::Slot> slots;
    std::vector<OdInt32> next;
    std::vector<OdInt32> bucketStart;
    std::vector<OdInt32> fill;
    std::vector<SilhouetteMember> members;
    std::vector<OdInt32> group;
    std::vector<double> facings;
    std::vector<std::uint8_t> known;
};

void odgiFreeSilhouetteScratch(OdGiSilhouetteScratch* pScratch)
{
    delete pScratch;
}

namespace OdGiSilhouettes {

// Joins every used vertex with the earlier ones within the tolerance: edges whose
// ends are equal within it then join the same two joined vertices.
void joinSilhouetteVertices(const OdGePoint3d* v, OdInt32 vertexCount, OdInt32 usedCount,
                            OdGiSilhouetteScratch& scratch)
{
    const std::vector<std::uint8_t>& used = scratch.used;
    std::vector<OdInt32>& parent = scratch.joined;
    parent.resize(static_cast<std::size_t>(vertexCount));
    for (OdInt32 i = 0; i < vertexCount; ++i)
        parent[std::size_t(i)] = i;
    SilhouetteVertexGrid grid(static_cast<std::size_t>(usedCount), scratch.slots, scratch.next);
    std::vector<OdInt32>& compact = scratch.compact;
    compact.assign(std::size_t(vertexCount), -1);
    std::vector<OdInt32>& original = scratch.original;
    original.clear();
    for (OdInt32 i = 0; i < vertexCount; ++i) {
        if (!used[std::size_t(i)])
            continue;
        const OdGePoint3d& p = v[i];
        // The cells that the tolerance around the point reaches: its own and, near a
        // side, the one beyond.
        const double coordinates[3] = {p.x, p.y, p.z};
        std::int64_t cell[3], lo[3], hi[3];
        for (int axis = 0; axis < 3; ++axis) {
            const double scaled = coordinates[axis] / kSilhouetteCell;
            cell[axis] = silhouetteCellCoordinate(coordinates[axis]);
            const double within = scaled - double(cell[axis]);
            const bool bFinite = within >= 0.0 && within <= 1.0;
            lo[axis] = cell[axis] - (bFinite && within < kSilhouetteReach ? 1 : 0);
            hi[axis] = cell[axis] + (bFinite && within > 1.0 - kSilhouetteReach ? 1 : 0);
        }
        for (std::int64_t x = lo[0]; x <= hi[0]; ++x) {
            for (std::int64_t y = lo[1]; y <= hi[1]; ++y) {
                for (std::int64_t z = lo[2]; z <= hi[2]; ++z) {
                    for (OdInt32 k = grid.head(SilhouetteVertexGrid::key(x, y, z)); k >= 0; k = grid.next(k)) {
                        const OdInt32 other = original[std::size_t(k)];
                        if (p.distanceTo(v[other]) <= kSilhouetteJoinTol) {
                            const OdInt32 a = silhouetteRoot(parent, other);
                            const OdInt32 b = silhouetteRoot(parent, i);
                            parent[std::size_t(a < b ? b : a)] = a < b ? a : b;
                        }
                    }
                }
            }
        }
        compact[std::size_t(i)] = OdInt32(original.size());
        original.push_back(i);
        grid.add(SilhouetteVertexGrid::key(cell[0], cell[1], cell[2]), compact[std::size_t(i)]);
    }
    for (OdInt32 i = 0; i < vertexCount; ++i)
        parent[std::size_t(i)] = silhouetteRoot(parent, i);
}

}  // namespace OdGiSilhouettes

void OdGiGeometrySimplifier::drawShellSilhouettes(OdInt32 faceListSize, const OdInt32* faceList,
                                                  const OdGiEdgeData& edgeData, const OdGiFaceData* pFaceData,
                                                  FaceDataApplier& faceApplier, EdgeDataApplier& edgeApplier)
{
    using namespace OdGiSilhouettes;
    if (!m_pSilhouetteScratch)
        m_pSilhouetteScratch = new OdGiSilhouetteScratch;
    OdGiSilhouetteScratch& scratch = *m_pSilhouetteScratch;
    // Every edge not plainly visible of every face not hidden, numbered as the wires number them.
    std::vector<SilhouetteEdge>& edges = scratch.edges;
    std::vector<OdInt32>& faceStarts = scratch.faceStarts;
    edges.clear();
    faceStarts.clear();
    OdInt32 number = 0;
    OdInt32 face = 0;
    for (OdInt32 i = 0; i < faceListSize; ++face) {
        faceStarts.push_back(i);
        const bool bHidden = pFaceData && pFaceData->visibility && pFaceData->visibility[face] == 0;
        OdInt32 j = i;
        do {
            const OdInt32 n = std::abs(faceList[j]);
            const OdInt32* loop = faceList + j + 1;
            if (bHidden) {
                number += n < 3 ? 1 : n;
            }
            else {
                for (OdInt32 k = 0; k < n; ++k, ++number) {
                    const OdUInt8 visibility = edgeData.visibility[number];
                    if (visibility != 1)
                        edges.push_back({number, loop[k], loop[k + 1 == n ? 0 : k + 1], face, visibility});
                }
            }
            j += 1 + n;
        } while (j < faceListSize && faceList[j] < 0);
        i = j;
    }

    // Coincident edges join the same two vertices once vertices equal within the
    // tolerance are joined: edges are bucketed by their lower joined end and, within
    // a bucket, sorted by the higher one, so that each group is a run in edge order.
    const OdGePoint3d* v = m_pVertexList;
    std::vector<std::uint8_t>& used = scratch.used;
    used.assign(std::size_t(m_vertexCount), 0);
    OdInt32 usedCount = 0;
    for (const SilhouetteEdge& edge : edges) {
        for (OdInt32 end : {edge.from, edge.to}) {
            if (!used[std::size_t(end)]) {
                used[std::size_t(end)] = 1;
                ++usedCount;
            }
        }
    }
    joinSilhouetteVertices(v, m_vertexCount, usedCount, scratch);
    const std::vector<OdInt32>& joined = scratch.joined;
    std::vector<OdInt32>& bucketStart = scratch.bucketStart;
    bucketStart.assign(std::size_t(m_vertexCount) + 1, 0);
    for (const SilhouetteEdge& edge : edges) {
        const OdInt32 a = joined[std::size_t(edge.from)], b = joined[std::size_t(edge.to)];
        ++bucketStart[std::size_t(a < b ? a : b) + 1];
    }
    for (std::size_t i = 1; i < bucketStart.size(); ++i)
        bucketStart[i] += bucketStart[i - 1];
    std::vector<SilhouetteMember>& members = scratch.members;
    members.resize(edges.size());
    {
        std::vector<OdInt32>& fill = scratch.fill;
        fill.assign(bucketStart.begin(), bucketStart.end() - 1);
        for (OdInt32 e = 0; e < OdInt32(edges.size()); ++e) {
            const SilhouetteEdge& edge = edges[std::size_t(e)];
            const OdInt32 a = joined[std::size_t(edge.from)], b = joined[std::size_t(edge.to)];
            members[std::size_t(fill[std::size_t(a < b ? a : b)]++)] = {a < b ? a : b, a < b ? b : a, e};
        }
    }
    for (std::size_t i = 0; i + 1 < bucketStart.size(); ++i) {
        SilhouetteMember* pFirst = members.data() + bucketStart[i];
        SilhouetteMember* pLast = members.data() + bucketStart[i + 1];
        if (pLast - pFirst > 16) {
            std::sort(pFirst, pLast);
            continue;
        }
        // Buckets are a vertex's few edges: an insertion sort is quickest.
        for (SilhouetteMember* p = pFirst + 1; p < pLast; ++p) {
            const SilhouetteMember m = *p;
            SilhouetteMember* q = p;
            for (; q > pFirst && m < q[-1]; --q)
                *q = q[-1];
            *q = m;
        }
    }

    // Facing of each face towards the viewer, worked out when first needed.
    const OdGiViewport* pViewport = m_pDrawContext ? m_pDrawContext->giViewport() : nullptr;
    const OdGeVector3d viewDirection = pViewport ? pViewport->viewDirection() : OdGeVector3d(0.0, 0.0, 1.0);
    std::vector<double>& facings = scratch.facings;
    std::vector<std::uint8_t>& known = scratch.known;
    facings.assign(std::size_t(face), 0.0);
    known.assign(std::size_t(face), 0);
    const double tol = OdGeContext::gTol.equalVector();
    // The sign of the facing only: the products are compared squared, so that no
    // normal needs its length.
    auto facingOf = [&](OdInt32 f) {
        if (known[std::size_t(f)])
            return facings[std::size_t(f)];
        OdGeVector3d normal;
        if (pFaceData && pFaceData->normals) {
            normal = pFaceData->normals[f];
        }
        else {
            const OdInt32* loop = faceList + faceStarts[std::size_t(f)];
            const OdInt32 n = loop[0];
            const OdGePoint3d& first = v[loop[1]];
            for (OdInt32 k = 1; k + 1 < n; ++k) {
                const OdGeVector3d product = (v[loop[k + 2]] - first).crossProduct(v[loop[k + 1]] - first);
                if (product.lengthSqrd() > tol * tol) {
                    normal = product;
                    break;
                }
            }
        }
        // Within the tolerance of a unit normal: edge-on.
        const double dot = normal.dotProduct(viewDirection);
        const bool bGiven = pFaceData && pFaceData->normals;
        const double scaleSqrd = bGiven ? 1.0 : normal.lengthSqrd();
        double facing = dot > 0.0 ? 1.0 : (dot < 0.0 ? -1.0 : 0.0);
        if (dot * dot <= kSilhouetteFacingTol * kSilhouetteFacingTol * scaleSqrd || !(dot == dot))
            facing = 0.0;
        known[std::size_t(f)] = 1;
        facings[std::size_t(f)] = facing;
        return facing;
    };
    auto differ = [](double a, double b) { return (a >= 0.0 && b <= 0.0) || (a <= 0.0 && b >= 0.0); };

    std::vector<OdInt32>& group = scratch.group;
    for (std::size_t i = 0; i < members.size();) {
        group.clear();
        std::size_t j = i;
        for (; j < members.size() && members[j].low == members[i].low && members[j].high == members[i].high; ++j)
            group.push_back(members[j].edge);
        i = j;
        std::size_t first = 0;
        while (first < group.size() && edges[std::size_t(group[first])].visibility != 2)
            ++first;
        if (first == group.size())
            continue;
        bool bSilhouette = group.size() < 2;
        for (std::size_t k = first; !bSilhouette && k + 1 < group.size(); ++k) {
            bSilhouette = differ(facingOf(edges[std::size_t(group[k])].face),
                                 facingOf(edges[std::size_t(group[k + 1])].face));
        }
        if (!bSilhouette)
            continue;
        for (std::size_t k = first; k < group.size(); ++k) {
            if (regenAborted())
                return;
            const SilhouetteEdge& edge = edges[std::size_t(group[k])];
            faceApplier.applyFace(edge.face);
            if (m_pDrawContext)
                m_pDrawContext->onTraitsModified();
            if (!edgeApplier.applyEdge(edge.number))
                continue;
            const OdInt32 ends[2] = {edge.from, edge.to};
            polylineOutByIndices(2, ends);
        }
    }
}
