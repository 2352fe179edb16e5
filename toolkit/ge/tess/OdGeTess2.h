#pragma once
// OdGeTess2: cuts a planar polygon with holes into pieces that draw as triangle fans.
//
// Input: a list of contours over one caller-owned point array (OdGePoint2d, or OdGePoint3d of
// which z is ignored); the first contour is the outer boundary, the others are holes in any
// order, linked through Contour::next. Each vertex is an index into the array and a tag, the
// caller's value for the edge that starts at it (carried, never interpreted; edges made by the
// tessellator carry 0).
//
// Output: Contour::tessellate returns the first contour of a list of pieces over the same
// array: triangles and convex polygons, or a piece left as it was where no cut was found.
// Holes are first spliced into the outer ring through pairs of coincident bridge edges run in
// opposite directions; the ring is then cut along diagonals at reflex and nearly flat vertices.
//
// Orientation: Contour::area is positive for a ring that runs clockwise with y up. After the
// hole merge the outer ring runs clockwise and the material lies right of every edge.
//
// Tolerance: relative (1e-9 unless the caller gives one above 0), scaled by the diagonal of the
// outer contour's box.
//
// Memory: every contour and vertex comes from a MemoryHolder and lives until the holder is
// destroyed; the point array must stay in place and unchanged until the result has been read.

#include "ge/OdGePoint2d.h"
#include "runtime/OdArray.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace OdGeTess2 {

class Contour;
class MemoryHolder;

// One node of a circular doubly linked ring.
struct Vertex {
    Contour* contour;   // gives access to the point array
    Vertex* next;
    Vertex* prev;
    std::int32_t index;   // of the vertex's point in the point array
    std::int32_t tag;     // the caller's value for the edge that starts here

    OdGePoint2d point() const;
    // Whether the vertex needs a diagonal and, if so, the far end q of the probe of length len
    // that looks for one: none at a convex corner (turn sine above 0.1), at a spike, or next to
    // an edge no longer than tol.
    bool probePoint(double len, double tol, OdGePoint2d& q) const;
    // Whether x lies strictly inside the angle that the vertex's two edges open towards the
    // material.
    bool inCone(const OdGePoint2d& x) const;
};

// A probe or chord that crossed the edge starting at `edge`, at parameter t along the probe.
struct EdgeHit {
    Vertex* edge;
    double t;
};
typedef OdArray<EdgeHit, OdMemoryAllocator<EdgeHit>> EdgeHitArray;

class Contour {
public:
    enum Flags : std::uint32_t {
        kPoints2d = 1,      // the points are OdGePoint2d (else OdGePoint3d)
        kClockwise = 2,     // set when area() was found positive
        kDegenerate = 4,    // area within the tolerance; while cutting: a vertex wanted a diagonal
    };
    enum TessellateFlags : int {
        kWorkOnCopy = 1,      // the input list stays unchanged
        kSkipHoleMerge = 4,   // every contour is cut by itself
    };

    MemoryHolder* holder;
    Vertex* head;        // null for an empty contour
    Contour* next;       // the next contour of the list
    const void* points;  // the caller's array, not owned
    int numPoints;       // its number of points; vertex indices must lie below it
    std::uint32_t flags;
    double tolerance;

    // A new empty contour from the holder over points[0 .. numPoints).
    static Contour* create(const void* points, int numPoints, bool points2d, MemoryHolder* holder);
    // Appends a vertex at the end of the ring. An index outside the point array throws
    // OdError_InvalidIndex, so a damaged face list cannot make the tessellator read past it.
    Vertex* addVertex(int index, int tag = 0);

    // Runs on the first contour of the list. A list holding a coordinate that is not finite
    // comes back unchanged, with nothing cut; so does an outer contour of area within the
    // tolerance (its holes still in the list).
    Contour* tessellate(int tessFlags = 0, double relTolerance = -1.0);

    // One or two vertices.
    bool hasTwoVertices() const { return head && head->next == head->prev; }
    // Three vertices, or one.
    bool isTriangle() const { return head && head->next->next == head->prev; }
    // Half the sum of y(i) x(i+1) - x(i) y(i+1): positive for a clockwise ring with y up.
    double area() const;
    // The diagonal of the box of the contour's points; 0 for an empty contour.
    double extent() const;
    OdGePoint2d pointAt(int index) const;

    // Every vertex swaps its links and takes the tag of its former predecessor, so tags stay
    // with their edges; the orientation flag is toggled.
    void reverse();
    // A copy of the list from this contour on, from the same holder.
    Contour* copyList() const;

private:
    // False when the outer contour turned out degenerate (nothing merged).
    bool mergeHoles(double size, EdgeHitArray& hits);
    void decompose(double size, EdgeHitArray& hits);
    void removeCoincidentVertices(double tol);
    // Joins contour `other` into this ring through the bridge a (of this) - b (of other).
    void bridge(Vertex* a, Contour* other, Vertex* b);
    // Cuts this ring along v - w; the new contour holds the part from w to v and follows this.
    void split(Vertex* v, Vertex* w);
    // Pinches the ring where one of its vertices lies on one of its own non-adjacent edges.
    bool splitAtTouch();
    bool isFinite() const;

    // The hits of the segment from v's point to end on the edges of this contour and, with
    // `all`, of the contours after it; edges touching v's index (or w's, for a chord to w)
    // are skipped. Sorted by t, then by the edge's start index.
    bool collectHits(const Vertex* v, const OdGePoint2d& end, const Vertex* w, EdgeHitArray& hits, bool all) const;
    bool collectRayHits(const Vertex* v, const OdGePoint2d& end, EdgeHitArray& hits, bool all) const;
    bool collectChordHits(const Vertex* v, const Vertex* w, EdgeHitArray& hits, bool all) const;
    // From the edge the probe hit first, a vertex that v can be joined to without crossing an
    // edge; null when there is none.
    Vertex* findVisibleVertex(Vertex* v, EdgeHitArray& hits, bool holeMode) const;
    // 1 + the number of hits after the first on the edges of `hole`.
    static int hitParity(const EdgeHitArray& hits, const Contour* hole);
    // A new vertex linked in before v.
    Vertex* insertVertexBefore(Vertex* v, std::int32_t index, std::int32_t tag);
    // A new contour holding the ring from pieceHead, linked directly after this one.
    Contour* addPieceAfter(Vertex* pieceHead);
};

// The allocator of contours and vertices.
class MemoryHolder {
public:
    virtual Vertex* newVertex() = 0;
    virtual void freeVertex(Vertex* v) = 0;
    // The new contour's holder is this holder.
    virtual Contour* newContour() = 0;
    virtual void freeContour(Contour* c) = 0;
    virtual ~MemoryHolder() = default;
};

// Records handed out in order from blocks of a fixed size; none is given back before the pool
// goes, which frees every block. A block that cannot be allocated throws std::bad_alloc.
template <class T>
class RecordPool {
public:
    explicit RecordPool(std::size_t blockSize) : m_blockSize(blockSize ? blockSize : 1), m_used(0) { addBlock(); }

    T* take()
    {
        if (m_used == m_blockSize)
            addBlock();
        return &m_blocks.back()[m_used++];
    }

private:
    void addBlock()
    {
        m_blocks.reserve(m_blocks.size() + 1);   // so that the push below cannot lose the block
        m_blocks.push_back(std::unique_ptr<T[]>(new T[m_blockSize]()));
        m_used = 0;
    }

    std::vector<std::unique_ptr<T[]>> m_blocks;
    std::size_t m_blockSize;
    std::size_t m_used;
};

// The holder the toolkit uses: block pools of vertices (zero-filled) and of contours (empty).
// freeVertex and freeContour do nothing.
class OptimizedHolder : public MemoryHolder {
public:
    OptimizedHolder(std::size_t vertexBlockSize, std::size_t contourBlockSize);

    Vertex* newVertex() override;
    void freeVertex(Vertex*) override {}
    Contour* newContour() override;
    void freeContour(Contour*) override {}

private:
    RecordPool<Vertex> m_vertices;
    RecordPool<Contour> m_contours;
};

}  // namespace OdGeTess2
