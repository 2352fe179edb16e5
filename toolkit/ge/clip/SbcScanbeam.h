#ifndef SBCSCANBEAM_H
#define SBCSCANBEAM_H

// The scanbeam machinery shared by the clipper's two output forms (contours and triangle
// strips). The plane is cut into horizontal bands at every vertex height; the edges crossing a
// band are kept in the active edge table (AET), ordered by x at the band's bottom; output grows
// band by band at local minima, intermediate vertices, crossings and local maxima. An output
// form supplies the actions taken at each boundary vertex and each crossing.
//
// Index conventions: polygon 0 is the clip, 1 the subject; side 0 is above the current
// scanline, 1 below.
//
// Memory: every block comes from the toolkit heap and belongs to the objects here, so that a
// failure (OdError eOutOfMemory naming the stage) unwinds without leaks.

#include "ge/clip/SbcClipper.h"
#include "ge/clip/SbcMallocFailure.h"
#include "runtime/OdAlloc.h"

#include <cstddef>
#include <cstdint>

enum { kSbcClipPoly = 0, kSbcSubjectPoly = 1 };
enum { kSbcAbove = 0, kSbcBelow = 1 };
enum { kSbcUnbundled = 0, kSbcBundleHead = 1, kSbcBundleTail = 2 };

struct SbcVertexNode {
    double x;
    double y;
    SbcVertexNode* next;
};

// An output node. As a contour: left and right are the first and last vertex of its one chain,
// owner the node that now holds its vertices (itself while active), active the number of its
// vertices while it is live and 0 once it has been absorbed into another. As a strip: left and right
// start the two chains, leftEnd and rightEnd end them, active counts the vertices of both.
struct SbcContourNode {
    int active;
    int hole;
    SbcVertexNode* left;
    SbcVertexNode* right;
    SbcVertexNode* leftEnd;
    SbcVertexNode* rightEnd;
    SbcContourNode* next;
    SbcContourNode* owner;
};

// One edge. The fields that every walk along the active edge table reads come first, so that
// they share a cache line.
struct alignas(64) SbcEdge {
    SbcEdge* next;            // AET neighbours
    double xBot;              // x at the bottom of the current band
    double xTop;              // x at its top
    double dxdy;
    SbcVertex upper;
    std::int8_t type;         // kSbcClipPoly or kSbcSubjectPoly
    std::int8_t bundle[2][2]; // [side][polygon]: an odd number of that polygon's edges in the bundle
    std::int8_t side[2];      // [polygon]: parity just left of the edge
    std::int8_t bundleState[2];   // [side]
    SbcVertex lower;
    SbcContourNode* output[2];
    SbcEdge* prev;
    SbcEdge* pred;            // the bound's previous and next edge
    SbcEdge* succ;
};

// Throws OdError eInvalidInput for a negative contour count, a null array with a positive count
// or a coordinate that is not finite (contours that take no part included).
void sbcCheckInput(const SbcPolygon& polygon);
// Whether every vertex of the lists is finite. Finite coordinates so close together that an
// edge's slope overflows can still give vertices that are not: such a result is refused.
bool sbcFiniteVertices(const SbcVertexList* lists, OdInt32 count);
// Whether op on these inputs has an empty result without any work.
bool sbcTrivialResult(SbcOp op, const SbcPolygon& subject, const SbcPolygon& clip);
// Gives the contours marked as taking no part their counts back as positive numbers, as
// reading the polygon does.
void sbcRestoreCounts(SbcPolygon& polygon);

// A growable array of plain records on the toolkit heap.
template <class T>
class SbcArray {
public:
    explicit SbcArray(const char* stage) : m_stage(stage) {}
    ~SbcArray();
    SbcArray(const SbcArray&) = delete;
    SbcArray& operator=(const SbcArray&) = delete;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* data() { return m_pData; }
    T& operator[](std::size_t i) { return m_pData[i]; }
    const T& operator[](std::size_t i) const { return m_pData[i]; }
    void push_back(const T& value)
    {
        if (m_size == m_capacity)
            grow(m_size + 1);
        m_pData[m_size++] = value;
    }
    // Room for n records; the records past the old size are not initialised.
    void resize(std::size_t n)
    {
        if (n > m_capacity)
            grow(n);
        m_size = n;
    }
    void clear() { m_size = 0; }

private:
    void grow(std::size_t n);

    const char* m_stage;
    T* m_pData = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// Nodes of one kind made one at a time and freed all together.
template <class T>
class SbcNodePool {
public:
    explicit SbcNodePool(const char* stage) : m_stage(stage) {}
    ~SbcNodePool();
    SbcNodePool(const SbcNodePool&) = delete;
    SbcNodePool& operator=(const SbcNodePool&) = delete;

    T* make()
    {
        if (m_used == m_blockSize)
            addBlock();
        return &m_pItems[m_used++];
    }

private:
    void addBlock();

    const char* m_stage;
    void* m_pBlocks = nullptr;   // each block starts with the link to the one before
    T* m_pItems = nullptr;
    std::size_t m_used = 0;
    std::size_t m_blockSize = 0;
};

// The output above "from" passes to "to"; "from" keeps none.
inline void sbcHandOver(SbcEdge* from, SbcEdge* to)
{
    to->output[kSbcAbove] = from->output[kSbcAbove];
    from->output[kSbcAbove] = nullptr;
}

// The actions of an output form.
class SbcOutputBuilder {
public:
    virtual ~SbcOutputBuilder() = default;
    // A new scanline is about to be passed at height y.
    virtual void beginScanline(double y) = 0;
    // A contributing edge of class vertexClass at (x, y) in the boundary pass.
    virtual void boundaryVertex(SbcEdge* edge, int vertexClass, double x, double y) = 0;
    // A contributing crossing of e0 and e1 at (x, y), of class vertexClass.
    virtual void crossing(SbcEdge* e0, SbcEdge* e1, int vertexClass, double x, double y) = 0;
};

// One clipping run: the edge tables, the local minima, the scanbeam heights and the AET.
class SbcScanbeam {
public:
    // stripForm selects the strip form's walk back over a bundle when two bundles swap.
    SbcScanbeam(SbcOp op, bool stripForm);
    ~SbcScanbeam();
    SbcScanbeam(const SbcScanbeam&) = delete;
    SbcScanbeam& operator=(const SbcScanbeam&) = delete;

    // Pre-selects the contours that can take part, then reads the subject and the clip into
    // the edge tables and the local minima. The inputs are not changed.
    void build(const SbcPolygon& subject, const SbcPolygon& clip);
    // True when no bound was found (nothing to clip).
    bool hasNoMinima() const { return m_bounds.empty(); }
    // Runs every band through the builder; true when some band had crossings.
    bool run(SbcOutputBuilder& builder);

private:
    void preselect(const SbcPolygon& subject, const SbcPolygon& clip);
    bool takesPart(int type, OdInt32 contour) const;
    void readPolygon(const SbcPolygon& polygon, int type);
    void addBound(SbcEdge* first);
    void sortBounds();

    void insertActiveEdge(SbcEdge* edge);
    // handOnFirst: each edge is first handed on from the band below (prepareEdge).
    // The top of the band above the scanline, and the sorted edge list's head while it is built.
    struct BandTop {
        double yt;
        double dy;
        bool more;   // a band follows
        std::size_t head;
    };
    // parity: bit 0 the clip's, bit 1 the subject's, carried from band to band.
    void bundleAndPassBoundary(SbcOutputBuilder& builder, double yb, unsigned& parity, bool handOnFirst, BandTop& top);
    // steps: the operation's boundary steps; state: the walk's parities and horizontal states.
    void passBoundary(SbcOutputBuilder& builder, SbcEdge* edge, double yb, const std::uint16_t* steps, unsigned& state);
    void leaveOrRise(SbcEdge* edge, double yb, BandTop& top);
    bool sortCrossings(bool more);
    void insertSortedEdge(SbcEdge* edge, double dy, std::size_t& head);
    void processIntersections(SbcOutputBuilder& builder, double yb);
    void swapBundles(SbcEdge* e0, SbcEdge* e1);
    void prepareNextBand(double yt);
    // An edge ending at yt gives way to the next edge of its bound, which takes its state above
    // as its state below; any other edge moves its bottom up. Returns the edge now in its place.
    SbcEdge* prepareEdge(SbcEdge* edge, double yt);
    bool joined(bool clip, bool subject) const { return (m_join >> (2 * int(clip) + int(subject))) & 1U; }

    struct Crossing {
        SbcEdge* e0;
        SbcEdge* e1;
        double x;
        double y;        // from the bottom of the band
        std::size_t order;
    };
    // A sorted edge keeps its own copy of what the walks compare, so that they stay in one array.
    struct SortedEdge {
        SbcEdge* edge;
        double xBot;
        double xTop;
        double dxdy;
        std::size_t prev;    // index of the previous node, or kNone
    };

    SbcOp m_op;
    unsigned m_join;   // the operation's truth table on (clip, subject)
    bool m_stripForm;
    void* m_edgeTables[2] = {nullptr, nullptr};   // blocks holding the edges of each polygon
    unsigned char* m_skip[2] = {nullptr, nullptr};   // per contour, set when pre-selection left it out
    SbcArray<SbcEdge*> m_bounds;      // first edges of the bounds, in local-minimum order
    SbcArray<double> m_sbt;           // distinct vertex heights, ascending
    SbcArray<Crossing> m_crossings;   // the current band's intersection table
    SbcArray<SortedEdge> m_sorted;    // the sorted edge table while crossings are found
    SbcArray<SbcVertex> m_retained;   // the retained vertices of the contour being read
    SbcEdge* m_aet = nullptr;
};

template <class T>
SbcArray<T>::~SbcArray()
{
    odrxFree(m_pData);
}

template <class T>
void SbcArray<T>::grow(std::size_t n)
{
    std::size_t capacity = m_capacity ? m_capacity * 2 : 16;
    if (capacity < n)
        capacity = n;
    void* p = odrxRealloc(m_pData, capacity * sizeof(T), m_capacity * sizeof(T));
    if (!p)
        sbcMallocFailure(m_stage);
    m_pData = static_cast<T*>(p);
    m_capacity = capacity;
}

template <class T>
SbcNodePool<T>::~SbcNodePool()
{
    while (m_pBlocks) {
        void* previous = *static_cast<void**>(m_pBlocks);
        odrxFree(m_pBlocks);
        m_pBlocks = previous;
    }
}

template <class T>
void SbcNodePool<T>::addBlock()
{
    // Blocks double up to a few thousand nodes: small runs stay small, big ones make few calls.
    const std::size_t size = m_blockSize ? (m_blockSize < 4096 ? m_blockSize * 2 : m_blockSize) : 32;
    const std::size_t header = (sizeof(void*) + alignof(T) - 1) / alignof(T) * alignof(T);
    void* block = sbcAlloc(header + size * sizeof(T), m_stage);
    *static_cast<void**>(block) = m_pBlocks;
    m_pBlocks = block;
    m_pItems = reinterpret_cast<T*>(static_cast<unsigned char*>(block) + header);
    m_blockSize = size;
    m_used = 0;
}

#endif
