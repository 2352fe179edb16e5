#include "ge/clip/SbcClipper.h"

#include "ge/clip/SbcScanbeam.h"
#include "runtime/OdError.h"

#include <cfloat>
#include <cstring>

namespace {

// Vertices within 1e-8 of each other are one (the squared distance is compared): coarser than
// the default, as the crossings of nearly parallel edges scatter about one point.
constexpr double kSameVertexSquared = 1e-16;

// Builds the result contours. Every contour node ever made stays in one list, newest first; a
// contour absorbed into another keeps a link (owner) towards the node that now holds its
// vertices. Owner links are followed to the end and shortened on the way, so that joining many
// contours stays cheap; the node at the end is the only active one of its group, and its active
// field counts the vertices of its chain.
class SbcContourBuilder : public SbcOutputBuilder {
public:
    SbcContourBuilder() : m_nodes("polygon node creation"), m_vertices("vertex node creation") {}

    void beginScanline(double) override { m_px = -DBL_MAX; }
    void boundaryVertex(SbcEdge* edge, int vertexClass, double x, double y) override;
    void crossing(SbcEdge* e0, SbcEdge* e1, int vertexClass, double x, double y) override;

    // Writes the contours of more than 2 vertices into result (empty when there are none).
    void writeTo(SbcPolygon& result);

private:
    void startContour(SbcEdge* edge, double x, double y);
    SbcContourNode* owner(SbcContourNode* node);
    void prepend(SbcContourNode* contour, double x, double y);
    void append(SbcContourNode* contour, double x, double y);
    void joinLeft(SbcContourNode* p, SbcContourNode* q);
    void joinRight(SbcContourNode* p, SbcContourNode* q);
    // Whether x differs from the last x written on this scanline; it then becomes that x.
    bool isNew(double x)
    {
        if (x == m_px)
            return false;
        m_px = x;
        return true;
    }

    SbcNodePool<SbcContourNode> m_nodes;
    SbcNodePool<SbcVertexNode> m_vertices;
    SbcContourNode* m_list = nullptr;
    SbcContourNode* m_cf = nullptr;   // the contour carried along the scanline
    double m_px = -DBL_MAX;
};

void SbcContourBuilder::startContour(SbcEdge* edge, double x, double y)
{
    SbcContourNode* node = m_nodes.make();
    SbcVertexNode* vertex = m_vertices.make();
    *vertex = {x, y, nullptr};
    *node = {1, 0, vertex, vertex, nullptr, nullptr, m_list, nullptr};
    node->owner = node;
    m_list = node;
    edge->output[kSbcAbove] = node;
}

SbcContourNode* SbcContourBuilder::owner(SbcContourNode* node)
{
    while (node->owner != node) {
        node->owner = node->owner->owner;
        node = node->owner;
    }
    return node;
}

void SbcContourBuilder::prepend(SbcContourNode* contour, double x, double y)
{
    if (!contour)
        return;
    SbcContourNode* o = owner(contour);
    SbcVertexNode* vertex = m_vertices.make();
    *vertex = {x, y, o->left};
    o->left = vertex;
    ++o->active;
}

void SbcContourBuilder::append(SbcContourNode* contour, double x, double y)
{
    if (!contour)
        return;
    SbcContourNode* o = owner(contour);
    SbcVertexNode* vertex = m_vertices.make();
    *vertex = {x, y, nullptr};
    o->right->next = vertex;
    o->right = vertex;
    ++o->active;
}

// P's chain goes before Q's, and Q's contour becomes a hole.
void SbcContourBuilder::joinLeft(SbcContourNode* p, SbcContourNode* q)
{
    if (!q)
        return;
    SbcContourNode* qo = owner(q);
    qo->hole = 1;
    if (!p)
        return;
    SbcContourNode* po = owner(p);
    if (po == qo)
        return;
    po->right->next = qo->left;
    qo->left = po->left;
    qo->active += po->active;
    po->active = 0;
    po->owner = qo;
}

// P's chain goes after Q's, and Q's contour becomes an outer one.
void SbcContourBuilder::joinRight(SbcContourNode* p, SbcContourNode* q)
{
    if (!q)
        return;
    SbcContourNode* qo = owner(q);
    qo->hole = 0;
    if (!p)
        return;
    SbcContourNode* po = owner(p);
    if (po == qo)
        return;
    qo->right->next = po->left;
    qo->right = po->right;
    qo->active += po->active;
    po->active = 0;
    po->owner = qo;
}

void SbcContourBuilder::boundaryVertex(SbcEdge* edge, int vertexClass, double x, double y)
{
    SbcContourNode*& above = edge->output[kSbcAbove];
    SbcContourNode*& below = edge->output[kSbcBelow];
    switch (vertexClass) {
    case 7:   // local minima
    case 8:
        startContour(edge, x, y);
        m_px = x;
        m_cf = above;
        break;
    case 4:   // right intermediate of an outer contour
        if (isNew(x))
            append(m_cf, x, y);
        above = m_cf;
        m_cf = nullptr;
        break;
    case 2:   // left intermediate of an outer contour
        prepend(below, x, y);
        m_px = x;
        m_cf = below;
        break;
    case 1:   // maximum of an outer contour
        if (isNew(x))
            prepend(m_cf, x, y);
        joinRight(m_cf, below);
        m_cf = nullptr;
        break;
    case 11:  // left intermediate of a hole
        if (isNew(x))
            prepend(m_cf, x, y);
        above = m_cf;
        m_cf = nullptr;
        break;
    case 13:  // right intermediate of a hole
        append(below, x, y);
        m_px = x;
        m_cf = below;
        below = nullptr;
        break;
    case 14:  // maximum of a hole
        if (isNew(x))
            append(m_cf, x, y);
        joinLeft(m_cf, below);
        m_cf = nullptr;
        below = nullptr;
        break;
    case 6:   // a hole's maximum and minimum at one vertex
        if (isNew(x))
            append(m_cf, x, y);
        joinLeft(m_cf, below);
        below = nullptr;
        startContour(edge, x, y);
        m_cf = above;
        break;
    case 9:   // an outer contour's maximum and minimum at one vertex
        if (isNew(x))
            prepend(m_cf, x, y);
        joinRight(m_cf, below);
        below = nullptr;
        startContour(edge, x, y);
        m_cf = above;
        break;
    case 10:  // left edge going on
        if (edge->lower.y == y)
            prepend(below, x, y);
        above = below;
        m_px = x;
        break;
    case 5:   // right edge going on
        if (edge->lower.y == y)
            append(below, x, y);
        above = below;
        m_px = x;
        break;
    default:
        break;
    }
}

void SbcContourBuilder::crossing(SbcEdge* e0, SbcEdge* e1, int vertexClass, double x, double y)
{
    SbcContourNode* p = e0->output[kSbcAbove];
    SbcContourNode* q = e1->output[kSbcAbove];
    switch (vertexClass) {
    case 7:
    case 8:
        startContour(e0, x, y);
        e1->output[kSbcAbove] = e0->output[kSbcAbove];
        break;
    case 4:
        if (p) {
            append(p, x, y);
            sbcHandOver(e0, e1);
        }
        break;
    case 2:
        if (q) {
            prepend(q, x, y);
            sbcHandOver(e1, e0);
        }
        break;
    case 1:
        if (p && q) {
            prepend(p, x, y);
            joinRight(p, q);
            e0->output[kSbcAbove] = nullptr;
            e1->output[kSbcAbove] = nullptr;
        }
        break;
    case 11:
        if (p) {
            prepend(p, x, y);
            sbcHandOver(e0, e1);
        }
        break;
    case 13:
        if (q) {
            append(q, x, y);
            sbcHandOver(e1, e0);
        }
        break;
    case 14:
        if (p && q) {
            append(p, x, y);
            joinLeft(p, q);
            e0->output[kSbcAbove] = nullptr;
            e1->output[kSbcAbove] = nullptr;
        }
        break;
    case 6:
        if (p && q) {
            append(p, x, y);
            joinLeft(p, q);
            startContour(e0, x, y);
            e1->output[kSbcAbove] = e0->output[kSbcAbove];
        }
        break;
    case 9:
        if (p && q) {
            prepend(p, x, y);
            joinRight(p, q);
            startContour(e0, x, y);
            e1->output[kSbcAbove] = e0->output[kSbcAbove];
        }
        break;
    default:
        break;
    }
}

void SbcContourBuilder::writeTo(SbcPolygon& result)
{
    result = {0, nullptr, nullptr};
    OdInt32 count = 0;
    for (SbcContourNode* node = m_list; node; node = node->next) {
        if (node->active <= 2)
            node->active = 0;
        else
            ++count;
    }
    if (count == 0)
        return;

    // Built aside so that a failure leaves result as it was.
    SbcPolygon out = {0, nullptr, nullptr};
    try {
        out.holes = static_cast<OdInt32*>(sbcAlloc(std::size_t(count) * sizeof(OdInt32), "hole flag table creation"));
        out.contours = static_cast<SbcVertexList*>(
            sbcAlloc(std::size_t(count) * sizeof(SbcVertexList), "contour creation"));
        std::memset(static_cast<void*>(out.contours), 0, std::size_t(count) * sizeof(SbcVertexList));
        out.numContours = count;
        OdInt32 c = 0;
        for (SbcContourNode* node = m_list; node; node = node->next) {
            if (!node->active)
                continue;
            out.holes[c] = node->hole;
            SbcVertexList& contour = out.contours[c];
            contour.vertices =
                static_cast<SbcVertex*>(sbcAlloc(std::size_t(node->active) * sizeof(SbcVertex), "vertex creation"));
            contour.numVertices = node->active;
            // The chain runs from its left end; the array holds it reversed.
            int v = node->active - 1;
            for (SbcVertexNode* vertex = node->left; vertex; vertex = vertex->next, --v)
                contour.vertices[v] = {vertex->x, vertex->y};
            ++c;
        }
    } catch (...) {
        sbcFreePolygon(&out);
        throw;
    }
    result = out;
}

bool closeEnough(const SbcVertex& a, const SbcVertex& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy <= kSameVertexSquared;
}

// Whether b runs through a's vertices, from some start, forwards or backwards; b is indexed
// modulo a's count, so a closing copy of b's first vertex is never compared.
bool sbcSameContour(const SbcVertexList& a, const SbcVertexList& b, bool backwards)
{
    const OdInt32 n = a.numVertices;
    for (OdInt32 i = 0; i < n; ++i) {
        for (OdInt32 j = 0; j < n; ++j) {
            if (!closeEnough(a.vertices[i], b.vertices[j]))
                continue;
            OdInt32 k = 1;
            while (k < n && closeEnough(a.vertices[(i + k) % n],
                                        b.vertices[backwards ? (j - k + n) % n : (j + k) % n]))
                ++k;
            if (k == n)
                return true;
        }
    }
    return false;
}

bool keepsClip(SbcOp op, bool sawCrossings, const SbcPolygon& result, const SbcPolygon& clip)
{
    if (sawCrossings || op != kSbcIntersection || result.numContours != 1 || clip.numContours != 1)
        return false;
    const SbcVertexList& r = result.contours[0];
    const SbcVertexList& c = clip.contours[0];
    const bool closedTwice =
        c.numVertices > 0 && closeEnough(c.vertices[0], c.vertices[c.numVertices - 1]);
    if (!(r.numVertices == c.numVertices || (r.numVertices == c.numVertices - 1 && closedTwice)))
        return false;
    if (result.holes[0] != clip.holes[0])
        return false;
    return sbcSameContour(r, c, false) || sbcSameContour(r, c, true);
}

}  // namespace

bool sbcClipPolygons(SbcOp op, SbcPolygon* subject, SbcPolygon* clip, SbcPolygon* result)
{
    return sbcClip(op, subject, clip, result, false);
}

bool sbcClipPolygonsKeepsClip(SbcOp op, SbcPolygon* subject, SbcPolygon* clip, SbcPolygon* result)
{
    return sbcClip(op, subject, clip, result, true);
}

bool sbcClip(SbcOp op, SbcPolygon* subject, SbcPolygon* clip, SbcPolygon* result, bool testKeepsClip)
{
    if (!subject || !clip || !result)
        return false;
    sbcCheckInput(*subject);
    sbcCheckInput(*clip);

    SbcPolygon out = {0, nullptr, nullptr};
    bool sawCrossings = false;
    if (!sbcTrivialResult(op, *subject, *clip)) {
        SbcScanbeam scanbeam(op, false);
        scanbeam.build(*subject, *clip);
        if (!scanbeam.hasNoMinima()) {
            SbcContourBuilder builder;
            sawCrossings = scanbeam.run(builder);
            builder.writeTo(out);
        }
        sbcRestoreCounts(*subject);
        sbcRestoreCounts(*clip);
        if (!sbcFiniteVertices(out.contours, out.numContours)) {
            sbcFreePolygon(&out);
            throw OdError(eInvalidInput);
        }
    }
    // An input passed as the result is freed before the result is written into it.
    if (result == subject || result == clip)
        sbcFreePolygon(result);
    *result = out;
    return testKeepsClip && keepsClip(op, sawCrossings, *result, *clip);
}

void sbcFreePolygon(SbcPolygon* polygon)
{
    if (!polygon)
        return;
    if (polygon->contours) {
        for (OdInt32 c = 0; c < polygon->numContours; ++c)
            odrxFree(polygon->contours[c].vertices);
    }
    odrxFree(polygon->holes);
    odrxFree(polygon->contours);
    polygon->holes = nullptr;
    polygon->contours = nullptr;
    polygon->numContours = 0;
}
