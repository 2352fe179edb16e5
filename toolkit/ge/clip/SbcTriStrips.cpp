/*
 * Clips one polygon against another and gives the result as triangle strips. sbcClipToStrips
 * checks the inputs, lets SbcScanbeam build its tables and run the bands, and hands it a builder
 * that receives the boundary vertices and crossings. The builder hangs each growing strip on edges
 * through output[kSbcAbove] and output[kSbcBelow], so a later event finds its strip through its
 * edge. Nodes and vertices live in pools that die with the builder, so writeTo has to copy them
 * out after the run and before that.
 */
#include "ge/clip/SbcClipper.h"

#include "ge/clip/SbcScanbeam.h"
#include "runtime/OdError.h"

#include <cstring>

namespace {

enum { kLeftChain = 0, kRightChain = 1 };

// Builds triangle strips. A strip grows two chains, left and right, whose vertices alternate in
// the output; strips are kept in the order they were started. Where the scanline passes a vertex
// the last edge that opened or carried a strip (cf) and the class it had (cft) say how the
// vertex joins the strips around it. Edges or strips that a degenerate input leaves missing are
// passed over rather than followed.
class SbcStripBuilder : public SbcOutputBuilder {
public:
    SbcStripBuilder() : m_nodes("tristrip node creation"), m_vertices("tristrip vertex creation") {}

    // Nothing to do per scanline: y comes with each event, and m_cf and m_cft carry over until a
    // boundary vertex changes them.
    void beginScanline(double) override {}
    void boundaryVertex(SbcEdge* edge, int vertexClass, double x, double y) override;
    void crossing(SbcEdge* e0, SbcEdge* e1, int vertexClass, double x, double y) override;

    // Writes the strips of more than 2 vertices into result (none when there are none).
    void writeTo(SbcTriStrips& result);

private:
    void startStrip(SbcEdge* edge, double x, double y);
    // Adds (x, y) to one chain of the edge's strip on one side.
    void add(SbcEdge* edge, int side, int chain, double x, double y);
    // The nearest edge before (or after) edge with a strip above, and its x at height y.
    static SbcEdge* previousEdge(SbcEdge* edge, double y, double& x);
    static SbcEdge* nextEdge(SbcEdge* edge, double y, double& x);
    static SbcContourNode* above(const SbcEdge* edge) { return edge ? edge->output[kSbcAbove] : nullptr; }
    // Whether x differs from the carried edge's xBot.
    bool isNew(double x) const { return !m_cf || x != m_cf->xBot; }
    // A left edge going on before this vertex: its strip is closed and a new one started on it.
    void restartCarried(double y);

    SbcNodePool<SbcContourNode> m_nodes;
    SbcNodePool<SbcVertexNode> m_vertices;
    // List of started strips, including those that stay too short to be written.
    SbcContourNode* m_first = nullptr;
    SbcContourNode* m_last = nullptr;
    // Edge whose strip above the next boundary vertex may join; null once classes 4, 1 or 5 have
    // closed the pair.
    SbcEdge* m_cf = nullptr;
    // Set by classes 10, 11 and 14 and tested only against 10; the other classes leave the earlier
    // value standing.
    int m_cft = 0;
};

// The first vertex goes to the left chain, because writeTo emits left first. Both chain ends of
// the left side point to it, while the right chain stays empty until add fills it. A null edge is
// accepted since crossing passes on neighbours that may not exist.
void SbcStripBuilder::startStrip(SbcEdge* edge, double x, double y)
{
    if (!edge)
        return;
    SbcContourNode* node = m_nodes.make();
    SbcVertexNode* vertex = m_vertices.make();
    *vertex = {x, y, nullptr};
    *node = {1, 0, vertex, nullptr, vertex, nullptr, nullptr, nullptr};
    if (m_last)
        m_last->next = node;
    else
        m_first = node;
    m_last = node;
    // Replaces the edge's strip above, so vertices meant for the old strip must be added before
    // this call.
    edge->output[kSbcAbove] = node;
}

// Appends in constant time through the chain's end pointer. An edge that is null or has no strip
// on that side is passed over, so callers need not test the neighbours they looked up.
void SbcStripBuilder::add(SbcEdge* edge, int side, int chain, double x, double y)
{
    SbcContourNode* strip = edge ? edge->output[side] : nullptr;
    if (!strip)
        return;
    SbcVertexNode* vertex = m_vertices.make();
    *vertex = {x, y, nullptr};
    // References to the node's own pointers: the writes below update the strip itself, whichever
    // chain was chosen.
    SbcVertexNode*& first = chain == kLeftChain ? strip->left : strip->right;
    SbcVertexNode*& last = chain == kLeftChain ? strip->leftEnd : strip->rightEnd;
    if (last)
        last->next = vertex;
    else
        first = vertex;
    last = vertex;
    ++strip->active;
}

// Skips edges without a strip above, then evaluates the found edge's line at y. With lower (2, 1),
// dxdy 0.5 and y = 3, x is 2 + 0.5 * 2 = 3. Without such an edge it returns null and x = 0, which
// add and startStrip ignore.
SbcEdge* SbcStripBuilder::previousEdge(SbcEdge* edge, double y, double& x)
{
    SbcEdge* e = edge->prev;
    while (e && !e->output[kSbcAbove])
        e = e->prev;
    x = e ? e->lower.x + e->dxdy * (y - e->lower.y) : 0.0;
    return e;
}

SbcEdge* SbcStripBuilder::nextEdge(SbcEdge* edge, double y, double& x)
{
    SbcEdge* e = edge->next;
    while (e && !e->output[kSbcAbove])
        e = e->next;
    x = e ? e->lower.x + e->dxdy * (y - e->lower.y) : 0.0;
    return e;
}

// Acts only after class 10, which let the strip below run on above. The new strip replaces that
// one above the carried edge, while output[kSbcBelow] still leads to the old one.
void SbcStripBuilder::restartCarried(double y)
{
    if (m_cft != 10 || !m_cf)
        return;
    // When the edge starts at y, class 10 has already put this point on the left chain; adding it
    // again would double it.
    if (m_cf->lower.y != y)
        add(m_cf, kSbcBelow, kLeftChain, m_cf->xBot, y);
    startStrip(m_cf, m_cf->xBot, y);
}

// Called from left to right along a scanline, so what a left edge stores in m_cf and m_cft decides
// how the edges after it join. Unlisted classes leave strips and carried state alone.
void SbcStripBuilder::boundaryVertex(SbcEdge* edge, int vertexClass, double x, double y)
{
    switch (vertexClass) {
    case 8:
        startStrip(edge, x, y);
        m_cf = edge;
        break;
    case 9:
        add(edge, kSbcBelow, kRightChain, x, y);
        edge->output[kSbcAbove] = nullptr;
        startStrip(edge, x, y);
        m_cf = edge;
        break;
    case 4:
        edge->output[kSbcAbove] = above(m_cf);
        // At a shared starting point the carried edge's strip already begins with this vertex, so
        // it is not repeated on the right.
        if (isNew(x))
            add(edge, kSbcAbove, kRightChain, x, y);
        m_cf = nullptr;
        break;
    case 2:
        add(edge, kSbcBelow, kLeftChain, x, y);
        edge->output[kSbcAbove] = nullptr;
        m_cf = edge;
        break;
    case 1:
        if (isNew(x))
            add(edge, kSbcBelow, kRightChain, x, y);
        edge->output[kSbcAbove] = nullptr;
        m_cf = nullptr;
        break;
    case 7:
        // Has to come before the next line, which reads the strip above m_cf: in the other order
        // this edge would get the old strip.
        restartCarried(y);
        edge->output[kSbcAbove] = above(m_cf);
        add(edge, kSbcAbove, kRightChain, x, y);
        break;
    case 11:
        startStrip(edge, x, y);
        m_cf = edge;
        m_cft = 11;
        break;
    case 13:
        restartCarried(y);
        add(edge, kSbcBelow, kRightChain, x, y);
        edge->output[kSbcAbove] = nullptr;
        break;
    case 14:
        add(edge, kSbcBelow, kLeftChain, x, y);
        edge->output[kSbcAbove] = nullptr;
        // Overwrites a 10, so that a following class 7 or 13 does not restart the carried edge.
        m_cft = 14;
        break;
    case 6:
        add(edge, kSbcBelow, kLeftChain, x, y);
        // Edge and carried edge now share one strip. This must be read before m_cf moves on to the
        // edge.
        edge->output[kSbcAbove] = above(m_cf);
        if (isNew(x))
            add(m_cf, kSbcAbove, kRightChain, x, y);
        m_cf = edge;
        break;
    case 10:
        // A vertex is needed only where a new edge begins; an edge running straight on keeps its
        // strip without one.
        if (edge->lower.y == y)
            add(edge, kSbcBelow, kLeftChain, x, y);
        edge->output[kSbcAbove] = edge->output[kSbcBelow];
        m_cf = edge;
        m_cft = 10;
        break;
    case 5:
        edge->output[kSbcAbove] = above(m_cf);
        // The strip runs on through y. If either side has a vertex here, both chains get a point:
        // the left one from class 10 or from the line below, the right one from this edge. If
        // neither edge starts at y, nothing is added.
        if (m_cft == 10 && m_cf) {
            if (m_cf->lower.y == y) {
                add(edge, kSbcBelow, kRightChain, x, y);
            } else if (edge->lower.y == y) {
                add(m_cf, kSbcBelow, kLeftChain, m_cf->xBot, y);
                add(edge, kSbcBelow, kRightChain, x, y);
            }
        } else {
            // The strip below ends and another one lies above, so the same point goes on the right
            // chain of both.
            add(edge, kSbcBelow, kRightChain, x, y);
            add(edge, kSbcAbove, kRightChain, x, y);
        }
        m_cf = nullptr;
        break;
    default:
        break;
    }
}

void SbcStripBuilder::crossing(SbcEdge* e0, SbcEdge* e1, int vertexClass, double x, double y)
{
    // Taken before the cases change the outputs, and used only to skip a crossing whose strips are
    // missing.
    SbcContourNode* p = e0->output[kSbcAbove];
    SbcContourNode* q = e1->output[kSbcAbove];
    SbcEdge* prev = nullptr;
    SbcEdge* next = nullptr;
    double px = 0.0;
    double nx = 0.0;
    switch (vertexClass) {
    case 8:
        startStrip(e1, x, y);
        // Both edges now bound the same new strip, e1 having started it.
        e0->output[kSbcAbove] = e1->output[kSbcAbove];
        break;
    case 9:
        if (p && q) {
            add(e0, kSbcAbove, kLeftChain, x, y);
            startStrip(e1, x, y);
            e0->output[kSbcAbove] = e1->output[kSbcAbove];
        }
        break;
    case 4:
        if (p) {
            // The neighbour has no vertex at y, so its point is interpolated, giving the left
            // chain a point level with the crossing.
            prev = previousEdge(e0, y, px);
            add(prev, kSbcAbove, kLeftChain, px, y);
            add(e0, kSbcAbove, kRightChain, x, y);
            sbcHandOver(e0, e1);
        }
        break;
    case 2:
        if (q) {
            next = nextEdge(e1, y, nx);
            add(e1, kSbcAbove, kLeftChain, x, y);
            add(next, kSbcAbove, kRightChain, nx, y);
            sbcHandOver(e1, e0);
        }
        break;
    case 1:
        if (p && q) {
            // One closing vertex is enough; clearing both edges ends the strip above.
            add(e0, kSbcAbove, kLeftChain, x, y);
            e0->output[kSbcAbove] = nullptr;
            e1->output[kSbcAbove] = nullptr;
        }
        break;
    // Splits one strip in two. With the neighbours at x = 1 and 6 and the crossing at (3, 2), (1,
    // 2) and (6, 2) close the old strip; the new ones begin (1, 2), (3, 2) and (3, 2), (6, 2).
    // Closing points go in first, because startStrip and the assignments replace the old strip.
    case 7:
        prev = previousEdge(e0, y, px);
        add(prev, kSbcAbove, kLeftChain, px, y);
        next = nextEdge(e1, y, nx);
        add(next, kSbcAbove, kRightChain, nx, y);
        startStrip(prev, px, y);
        e1->output[kSbcAbove] = above(prev);
        add(e1, kSbcAbove, kRightChain, x, y);
        startStrip(e0, x, y);
        if (next)
            next->output[kSbcAbove] = e0->output[kSbcAbove];
        add(next, kSbcAbove, kRightChain, nx, y);
        break;
    case 11:
        if (p) {
            add(e0, kSbcAbove, kLeftChain, x, y);
            next = nextEdge(e1, y, nx);
            add(next, kSbcAbove, kRightChain, nx, y);
            sbcHandOver(e0, e1);
        }
        break;
    case 13:
        if (q) {
            add(e1, kSbcAbove, kRightChain, x, y);
            prev = previousEdge(e0, y, px);
            add(prev, kSbcAbove, kLeftChain, px, y);
            sbcHandOver(e1, e0);
        }
        break;
    // The reverse of class 7: the crossing closes the strips of e0 and e1, the outer points
    // follow, and one new strip spans from the previous to the next edge.
    case 14:
        if (p && q) {
            add(e0, kSbcAbove, kRightChain, x, y);
            add(e1, kSbcAbove, kLeftChain, x, y);
            e0->output[kSbcAbove] = nullptr;
            e1->output[kSbcAbove] = nullptr;
            prev = previousEdge(e0, y, px);
            add(prev, kSbcAbove, kLeftChain, px, y);
            startStrip(prev, px, y);
            next = nextEdge(e1, y, nx);
            add(next, kSbcAbove, kRightChain, nx, y);
            if (next)
                next->output[kSbcAbove] = above(prev);
            add(next, kSbcAbove, kRightChain, nx, y);
        }
        break;
    // Ends the old strips as class 14 does, then begins two new ones as class 7 does.
    case 6:
        if (p && q) {
            add(e0, kSbcAbove, kRightChain, x, y);
            add(e1, kSbcAbove, kLeftChain, x, y);
            prev = previousEdge(e0, y, px);
            add(prev, kSbcAbove, kLeftChain, px, y);
            startStrip(prev, px, y);
            next = nextEdge(e1, y, nx);
            add(next, kSbcAbove, kRightChain, nx, y);
            e1->output[kSbcAbove] = above(prev);
            add(e1, kSbcAbove, kRightChain, x, y);
            startStrip(e0, x, y);
            if (next)
                next->output[kSbcAbove] = e0->output[kSbcAbove];
            add(next, kSbcAbove, kRightChain, nx, y);
        }
        break;
    default:
        break;
    }
}

// Counts first, then copies with the same test on the vertex count. The result stays empty until
// everything has been allocated.
void SbcStripBuilder::writeTo(SbcTriStrips& result)
{
    result = {0, nullptr};
    OdInt32 count = 0;
    for (const SbcContourNode* node = m_first; node; node = node->next)
        count += node->active > 2;
    if (count == 0)
        return;

    SbcTriStrips out = {0, nullptr};
    try {
        out.strips = static_cast<SbcVertexList*>(
            sbcAlloc(std::size_t(count) * sizeof(SbcVertexList), "tristrip list creation"));
        // sbcFreeStrips walks all numStrips entries, so the pointers not yet filled must be null
        // if a later allocation throws.
        std::memset(static_cast<void*>(out.strips), 0, std::size_t(count) * sizeof(SbcVertexList));
        out.numStrips = count;
        OdInt32 s = 0;
        for (const SbcContourNode* node = m_first; node; node = node->next) {
            if (node->active <= 2)
                continue;
            SbcVertexList& strip = out.strips[s++];
            strip.vertices =
                static_cast<SbcVertex*>(sbcAlloc(std::size_t(node->active) * sizeof(SbcVertex), "tristrip creation"));
            strip.numVertices = node->active;
            // Left and right chains alternate, left first.
            int v = 0;
            const SbcVertexNode* left = node->left;
            const SbcVertexNode* right = node->right;
            // When one chain runs out, the rest of the other follows in order: left a, b, c and
            // right d give a, d, b, c.
            while ((left || right) && v < node->active) {
                if (left) {
                    strip.vertices[v++] = {left->x, left->y};
                    left = left->next;
                }
                if (right && v < node->active) {
                    strip.vertices[v++] = {right->x, right->y};
                    right = right->next;
                }
            }
        }
    } catch (...) {
        sbcFreeStrips(&out);
        throw;
    }
    result = out;
}

}  // namespace

// With a null argument nothing is done and *strips stays as it was; an exception leaves it
// untouched too. Otherwise it is overwritten without freeing its old content, and the caller
// releases the new one with sbcFreeStrips.
void sbcClipToStrips(SbcOp op, SbcPolygon* subject, SbcPolygon* clip, SbcTriStrips* strips)
{
    if (!subject || !clip || !strips)
        return;
    sbcCheckInput(*subject);
    sbcCheckInput(*clip);

    SbcTriStrips out = {0, nullptr};
    if (!sbcTrivialResult(op, *subject, *clip)) {
        SbcScanbeam scanbeam(op, true);
        scanbeam.build(*subject, *clip);
        if (!scanbeam.hasNoMinima()) {
            SbcStripBuilder builder;
            scanbeam.run(builder);
            builder.writeTo(out);
        }
        sbcRestoreCounts(*subject);
        sbcRestoreCounts(*clip);
        if (!sbcFiniteVertices(out.strips, out.numStrips)) {
            // The plain struct has no destructor, so the strips must be released by hand before
            // throwing.
            sbcFreeStrips(&out);
            throw OdError(eInvalidInput);
        }
    }
    *strips = out;
}

// Frees each vertex array before the list that holds their pointers, then resets the fields so
// that a second call finds an empty list.
void sbcFreeStrips(SbcTriStrips* strips)
{
    if (!strips)
        return;
    if (strips->strips) {
        for (OdInt32 s = 0; s < strips->numStrips; ++s)
            odrxFree(strips->strips[s].vertices);
    }
    odrxFree(strips->strips);
    strips->strips = nullptr;
    strips->numStrips = 0;
}
