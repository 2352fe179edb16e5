#include "ge/clip/SbcScanbeam.h"

#include "runtime/OdError.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The clipper's absolute tolerance for coincident edges and vanishing denominators.
constexpr double kSbcEpsilon = 2.220446049250313e-16;
constexpr std::size_t kNone = ~std::size_t(0);

// The horizontal-edge state of a polygon along the scanline: 0 none, 1 a horizontal edge at
// the bottom of the band, 2 one at its top. Columns in pairs for exists 1, 2 and 3 (above,
// below, both), within each pair the new parity 0 and 1.
constexpr int kNextHorizontalState[3][6] = {
    {1, 2, 2, 1, 0, 0},
    {0, 0, 0, 0, 2, 2},
    {0, 0, 0, 0, 1, 1},
};

// A strict order on doubles that puts NaN after every number, so that sorting stays sound on
// values that overflowed; numbers compare as usual.
bool lessNaNLast(double a, double b)
{
    return a < b || (!std::isnan(a) && std::isnan(b));
}

// The two polygons' answers joined as the operation joins them, as a truth table: bit
// (2 * clip + subject) is the joined answer. A table lookup takes no branch in the walks.
constexpr unsigned joinTable(SbcOp op)
{
    switch (op) {
    case kSbcXor:
        return 0x6;
    case kSbcUnion:
        return 0xE;
    default:
        return 0x8;
    }
}

// The boundary pass walks the scanline with one state: bit 0 the clip's parity, bit 1 the
// subject's, then the clip's horizontal-edge state times 4 and the subject's times 12 (36
// states). An edge's flags are bit 0 its clip bundle above, bit 1 its subject bundle above,
// bits 2 and 3 the same below. For each state and flags, a step gives the next state (bits
// 0-5), whether the edge belongs to a polygon here (bit 6, its sides are then the state's
// parities), whether it contributes (bit 7) and then the vertex class (bits 8-11). The steps are
// worked out once per operation, so that the walk takes no branch on them.
constexpr int kPassStates = 36;
constexpr unsigned kPassExists = 1U << 6;
constexpr unsigned kPassContributes = 1U << 7;

constexpr std::uint16_t passStep(SbcOp op, unsigned state, unsigned flags)
{
    const int ac = int(flags & 1U);
    const int as = int((flags >> 1) & 1U);
    const int bc = int((flags >> 2) & 1U);
    const int bs = int((flags >> 3) & 1U);
    const int existsClip = ac + 2 * bc;
    const int existsSubject = as + 2 * bs;
    if (!existsClip && !existsSubject)
        return std::uint16_t(state);
    int parityClip = int(state & 1U);
    int paritySubject = int((state >> 1) & 1U);
    int horizontalClip = int(state / 4 % 3);
    int horizontalSubject = int(state / 12);
    const unsigned join = joinTable(op);
    const auto joined = [join](bool clip, bool subject) { return ((join >> (2 * int(clip) + int(subject))) & 1U) != 0; };

    const bool pc = parityClip != 0;
    const bool ps = paritySubject != 0;
    const bool hc = horizontalClip != 0;
    const bool hs = horizontalSubject != 0;
    // Union asks whether the other polygon is absent where the others ask whether it is present.
    const bool other = op == kSbcUnion;
    const bool contributing = op == kSbcXor || (existsClip && (ps != other || hs)) ||
                              (existsSubject && (pc != other || hc)) || (existsClip && existsSubject && pc == ps);
    // The quadrants around the vertex: bottom right, bottom left, top right, top left.
    const bool br = joined(pc, ps);
    const bool bl = joined(pc != bool(ac), ps != bool(as));
    const bool tr = joined(pc != hc, ps != hs);
    const bool tl = joined((pc != hc) != bool(bc), (ps != hs) != bool(bs));

    parityClip ^= ac;
    paritySubject ^= as;
    if (existsClip)
        horizontalClip = kNextHorizontalState[horizontalClip][(existsClip - 1) * 2 + parityClip];
    if (existsSubject)
        horizontalSubject = kNextHorizontalState[horizontalSubject][(existsSubject - 1) * 2 + paritySubject];

    const unsigned next = unsigned(parityClip + 2 * paritySubject + 4 * horizontalClip + 12 * horizontalSubject);
    const unsigned vertexClass = unsigned(tr + 2 * tl + 4 * br + 8 * bl);
    return std::uint16_t(next | kPassExists | (contributing ? kPassContributes : 0U) | vertexClass << 8);
}

struct PassSteps {
    std::uint16_t step[4][kPassStates * 16];
};

constexpr PassSteps makePassSteps()
{
    PassSteps steps{};
    for (int op = 0; op < 4; ++op) {
        for (unsigned state = 0; state < unsigned(kPassStates); ++state) {
            for (unsigned flags = 0; flags < 16; ++flags)
                steps.step[op][state * 16 + flags] = passStep(SbcOp(op), state, flags);
        }
    }
    return steps;
}

constexpr PassSteps kPassSteps = makePassSteps();

bool retained(const SbcVertexList& contour, OdInt32 i)
{
    const OdInt32 n = contour.numVertices;
    const double y = contour.vertices[i].y;
    return contour.vertices[(i - 1 + n) % n].y != y || contour.vertices[(i + 1) % n].y != y;
}

struct Box {
    double xmin, ymin, xmax, ymax;
};

}  // namespace

void sbcCheckInput(const SbcPolygon& polygon)
{
    if (polygon.numContours < 0 || (polygon.numContours > 0 && (!polygon.contours || !polygon.holes)))
        throw OdError(eInvalidInput);
    for (OdInt32 c = 0; c < polygon.numContours; ++c) {
        const SbcVertexList& contour = polygon.contours[c];
        // The lowest count has no positive counterpart to come back as.
        if (contour.numVertices == INT32_MIN || (contour.numVertices != 0 && !contour.vertices))
            throw OdError(eInvalidInput);
        const OdInt32 n = contour.numVertices < 0 ? -contour.numVertices : contour.numVertices;
        for (OdInt32 v = 0; v < n; ++v) {
            if (!std::isfinite(contour.vertices[v].x) || !std::isfinite(contour.vertices[v].y))
                throw OdError(eInvalidInput);
        }
    }
}

bool sbcFiniteVertices(const SbcVertexList* lists, OdInt32 count)
{
    for (OdInt32 l = 0; l < count; ++l) {
        for (OdInt32 v = 0; v < lists[l].numVertices; ++v) {
            if (!std::isfinite(lists[l].vertices[v].x) || !std::isfinite(lists[l].vertices[v].y))
                return false;
        }
    }
    return true;
}

bool sbcTrivialResult(SbcOp op, const SbcPolygon& subject, const SbcPolygon& clip)
{
    return (subject.numContours == 0 && (clip.numContours == 0 || op == kSbcIntersection || op == kSbcDifference)) ||
           (clip.numContours == 0 && op == kSbcIntersection);
}

void sbcRestoreCounts(SbcPolygon& polygon)
{
    for (OdInt32 c = 0; c < polygon.numContours; ++c) {
        if (polygon.contours[c].numVertices < 0)
            polygon.contours[c].numVertices = -polygon.contours[c].numVertices;
    }
}

SbcScanbeam::SbcScanbeam(SbcOp op, bool stripForm)
    : m_op(op), m_join(joinTable(op)), m_stripForm(stripForm), m_bounds("LMT insertion"), m_sbt("scanbeam tree insertion"),
      m_crossings("IT insertion"), m_sorted("ST insertion"), m_retained("edge table creation")
{
}

SbcScanbeam::~SbcScanbeam()
{
    odrxFree(m_edgeTables[0]);
    odrxFree(m_edgeTables[1]);
    odrxFree(m_skip[0]);
    odrxFree(m_skip[1]);
}

void SbcScanbeam::build(const SbcPolygon& subject, const SbcPolygon& clip)
{
    if ((m_op == kSbcIntersection || m_op == kSbcDifference) && subject.numContours > 0 && clip.numContours > 0)
        preselect(subject, clip);
    readPolygon(subject, kSbcSubjectPoly);
    readPolygon(clip, kSbcClipPoly);
    sortBounds();

    // The scanbeam heights: every retained vertex height once, ascending.
    std::sort(m_sbt.data(), m_sbt.data() + m_sbt.size());
    m_sbt.resize(std::size_t(std::unique(m_sbt.data(), m_sbt.data() + m_sbt.size()) - m_sbt.data()));
}

// Contours whose boxes meet no contour of the other polygon cannot change an intersection or a
// difference: clip contours of both operations, subject contours of the intersection are left out.
void SbcScanbeam::preselect(const SbcPolygon& subject, const SbcPolygon& clip)
{
    const SbcPolygon* polygons[2] = {&clip, &subject};
    SbcArray<Box> boxes[2] = {SbcArray<Box>("Bounding box creation"), SbcArray<Box>("Bounding box creation")};
    for (int type = 0; type < 2; ++type) {
        const SbcPolygon& polygon = *polygons[type];
        boxes[type].resize(std::size_t(polygon.numContours));
        for (OdInt32 c = 0; c < polygon.numContours; ++c) {
            Box& box = boxes[type][std::size_t(c)];
            box = {DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX};
            // A contour that takes no part keeps an empty box, which overlaps nothing.
            for (OdInt32 v = 0; v < polygon.contours[c].numVertices; ++v) {
                const SbcVertex& p = polygon.contours[c].vertices[v];
                box.xmin = std::min(box.xmin, p.x);
                box.ymin = std::min(box.ymin, p.y);
                box.xmax = std::max(box.xmax, p.x);
                box.ymax = std::max(box.ymax, p.y);
            }
        }
    }
    for (int type = 0; type < 2; ++type) {
        m_skip[type] = static_cast<unsigned char*>(
            sbcAlloc(std::size_t(polygons[type]->numContours), "overlap table creation"));
        std::memset(m_skip[type], 0, std::size_t(polygons[type]->numContours));
    }
    SbcArray<unsigned char> subjectOverlaps("overlap table creation");
    subjectOverlaps.resize(std::size_t(subject.numContours));
    std::memset(subjectOverlaps.data(), 0, subjectOverlaps.size());
    for (OdInt32 c = 0; c < clip.numContours; ++c) {
        const Box& cb = boxes[kSbcClipPoly][std::size_t(c)];
        bool overlap = false;
        for (OdInt32 s = 0; s < subject.numContours; ++s) {
            const Box& sb = boxes[kSbcSubjectPoly][std::size_t(s)];
            // Touching boxes overlap.
            if (!(sb.xmax < cb.xmin || sb.xmin > cb.xmax || sb.ymax < cb.ymin || sb.ymin > cb.ymax)) {
                overlap = true;
                subjectOverlaps[std::size_t(s)] = 1;
            }
        }
        m_skip[kSbcClipPoly][c] = !overlap;
    }
    if (m_op == kSbcIntersection) {
        for (OdInt32 s = 0; s < subject.numContours; ++s)
            m_skip[kSbcSubjectPoly][s] = !subjectOverlaps[std::size_t(s)];
    }
}

bool SbcScanbeam::takesPart(int type, OdInt32 contour) const
{
    return !(m_skip[type] && m_skip[type][contour]);
}

void SbcScanbeam::readPolygon(const SbcPolygon& polygon, int type)
{
    std::size_t total = 0;
    for (OdInt32 c = 0; c < polygon.numContours; ++c) {
        const SbcVertexList& contour = polygon.contours[c];
        if (contour.numVertices > 0 && takesPart(type, c)) {
            for (OdInt32 i = 0; i < contour.numVertices; ++i)
                total += retained(contour, i);
        }
    }
    if (total == 0)
        return;
    // Edges start on cache lines, so that the fields the walks read share one line.
    void* block = sbcAlloc(total * sizeof(SbcEdge) + alignof(SbcEdge), "edge table creation");
    m_edgeTables[type] = block;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(block);
    SbcEdge* table = reinterpret_cast<SbcEdge*>((start + alignof(SbcEdge) - 1) / alignof(SbcEdge) * alignof(SbcEdge));
    std::memset(static_cast<void*>(table), 0, total * sizeof(SbcEdge));

    const int clipSide = m_op == kSbcDifference ? 1 : 0;
    std::size_t eIndex = 0;
    for (OdInt32 c = 0; c < polygon.numContours; ++c) {
        const SbcVertexList& contour = polygon.contours[c];
        if (contour.numVertices <= 0 || !takesPart(type, c))
            continue;
        m_retained.clear();
        for (OdInt32 i = 0; i < contour.numVertices; ++i) {
            if (retained(contour, i)) {
                m_retained.push_back(contour.vertices[i]);
                m_sbt.push_back(contour.vertices[i].y);
            }
        }
        const SbcVertex* vertex = m_retained.data();
        const std::size_t m = m_retained.size();
        auto y = [&](std::size_t i) { return vertex[i].y; };
        auto next = [m](std::size_t i) { return i + 1 == m ? 0 : i + 1; };
        auto prev = [m](std::size_t i) { return i == 0 ? m - 1 : i - 1; };
        for (int pass = 0; pass < 2; ++pass) {
            const bool forward = pass == 0;
            auto step = [&](std::size_t i) { return forward ? next(i) : prev(i); };
            for (std::size_t min = 0; min < m; ++min) {
                // A flat run may lie behind a forward minimum and ahead of a reverse one.
                const bool isMinimum = forward ? (y(prev(min)) >= y(min) && y(next(min)) > y(min))
                                               : (y(prev(min)) > y(min) && y(next(min)) >= y(min));
                if (!isMinimum)
                    continue;
                std::size_t numEdges = 1;
                for (std::size_t max = step(min); y(step(max)) > y(max); max = step(max))
                    ++numEdges;
                SbcEdge* e = &table[eIndex];
                eIndex += numEdges;
                e[0].bundleState[kSbcBelow] = kSbcUnbundled;
                e[0].bundle[kSbcBelow][kSbcClipPoly] = 0;
                e[0].bundle[kSbcBelow][kSbcSubjectPoly] = 0;
                std::size_t v = min;
                for (std::size_t i = 0; i < numEdges; ++i) {
                    e[i].xBot = vertex[v].x;
                    e[i].lower = vertex[v];
                    v = step(v);
                    e[i].upper = vertex[v];
                    e[i].dxdy = (e[i].upper.x - e[i].lower.x) / (e[i].upper.y - e[i].lower.y);
                    e[i].type = std::int8_t(type);
                    e[i].output[kSbcAbove] = nullptr;
                    e[i].output[kSbcBelow] = nullptr;
                    e[i].prev = nullptr;
                    e[i].next = nullptr;
                    e[i].succ = i + 1 < numEdges ? &e[i + 1] : nullptr;
                    e[i].pred = i > 0 ? &e[i - 1] : nullptr;
                    e[i].side[kSbcClipPoly] = std::int8_t(clipSide);
                    e[i].side[kSbcSubjectPoly] = 0;
                }
                m_bounds.push_back(e);
            }
        }
    }
}

// The local minima table: bounds by ascending minimum height, within one height by the lower
// end's x and then dxdy, equal bounds in the order they were read.
void SbcScanbeam::sortBounds()
{
    std::stable_sort(m_bounds.data(), m_bounds.data() + m_bounds.size(), [](const SbcEdge* a, const SbcEdge* b) {
        if (a->lower.y != b->lower.y)
            return a->lower.y < b->lower.y;
        if (a->lower.x != b->lower.x)
            return a->lower.x < b->lower.x;
        return lessNaNLast(a->dxdy, b->dxdy);
    });
}

bool SbcScanbeam::run(SbcOutputBuilder& builder)
{
    // Parities are carried from band to band; the clip is inverted for the difference.
    unsigned parity = m_op == kSbcDifference ? 1U : 0U;
    bool sawCrossings = false;
    std::size_t nextBound = 0;
    bool handOnPending = false;
    double yt = 0.0;
    double dy = 0.0;
    for (std::size_t k = 0; k < m_sbt.size(); ++k) {
        const double yb = m_sbt[k];
        const bool more = k + 1 < m_sbt.size();
        if (more) {
            yt = m_sbt[k + 1];
            dy = yt - yb;
        }
        // The previous band hands its edges on to this one. Without new bounds to insert, that is
        // done edge by edge in the walk that bundles them.
        const bool newBounds = nextBound < m_bounds.size() && m_bounds[nextBound]->lower.y == yb;
        if (handOnPending && newBounds) {
            prepareNextBand(yb);
            handOnPending = false;
        }
        while (nextBound < m_bounds.size() && m_bounds[nextBound]->lower.y == yb)
            insertActiveEdge(m_bounds[nextBound++]);

        builder.beginScanline(yb);
        BandTop top{yt, dy, more, kNone};
        bundleAndPassBoundary(builder, yb, parity, handOnPending, top);
        handOnPending = false;
        if (sortCrossings(more))
            sawCrossings = true;
        if (more) {
            processIntersections(builder, yb);
            handOnPending = true;
        }
    }
    return sawCrossings;
}

// Before the first edge with a greater xBot, or an equal xBot and a greater dxdy.
void SbcScanbeam::insertActiveEdge(SbcEdge* edge)
{
    SbcEdge* prev = nullptr;
    SbcEdge* at = m_aet;
    while (at && !(edge->xBot < at->xBot || (edge->xBot == at->xBot && edge->dxdy < at->dxdy))) {
        prev = at;
        at = at->next;
    }
    edge->prev = prev;
    edge->next = at;
    if (prev)
        prev->next = edge;
    else
        m_aet = edge;
    if (at)
        at->prev = edge;
}

// Coincident edges that go on above the scanline form a bundle whose head (the rightmost) carries
// the parity of the members of each polygon; the members become tails without flags. An edge's
// flags are settled once the next flagged edge has been seen, so the boundary pass follows the
// bundling one step behind, in the same walk; an edge passed leaves the table or rises to the
// band's top at once (leaveOrRise reads only the edge and those before it).
void SbcScanbeam::bundleAndPassBoundary(SbcOutputBuilder& builder, double yb, unsigned& parity, bool handOnFirst,
                                        BandTop& top)
{
    m_crossings.clear();
    m_sorted.clear();
    // The parities go on from the band below; no horizontal edge is open at the scanline's start.
    unsigned state = parity;
    const std::uint16_t* steps = kPassSteps.step[m_op];
    SbcEdge* settledTo = nullptr;   // the boundary pass has reached this edge
    SbcEdge* e0 = nullptr;
    for (SbcEdge* e = m_aet; e; e = e->next) {
        if (handOnFirst)
            e = prepareEdge(e, yb);
        const int own = e->type;
        // Kept aside: reading the flag back would wait on the stores just made.
        const bool goesOn = e->upper.y != yb;
        e->bundle[kSbcAbove][own] = std::int8_t(goesOn);
        e->bundle[kSbcAbove][1 - own] = 0;
        e->bundleState[kSbcAbove] = kSbcUnbundled;
        if (!e0) {
            settledTo = e0 = e;
            continue;
        }
        if (!goesOn)
            continue;
        if (std::fabs(e0->xBot - e->xBot) <= kSbcEpsilon && std::fabs(e0->dxdy - e->dxdy) <= kSbcEpsilon &&
            e0->upper.y != yb) {
            e->bundle[kSbcAbove][own] ^= e0->bundle[kSbcAbove][own];
            e->bundle[kSbcAbove][1 - own] = e0->bundle[kSbcAbove][1 - own];
            e->bundleState[kSbcAbove] = kSbcBundleHead;
            e0->bundle[kSbcAbove][kSbcClipPoly] = 0;
            e0->bundle[kSbcAbove][kSbcSubjectPoly] = 0;
            e0->bundleState[kSbcAbove] = kSbcBundleTail;
        }
        while (settledTo != e) {
            SbcEdge* passed = settledTo;
            settledTo = passed->next;
            passBoundary(builder, passed, yb, steps, state);
            leaveOrRise(passed, yb, top);
        }
        e0 = e;
    }
    while (settledTo) {
        SbcEdge* passed = settledTo;
        settledTo = passed->next;
        passBoundary(builder, passed, yb, steps, state);
        leaveOrRise(passed, yb, top);
    }
    parity = state & 3U;
}

inline void SbcScanbeam::passBoundary(SbcOutputBuilder& builder, SbcEdge* e, double yb, const std::uint16_t* steps,
                                      unsigned& state)
{
    const unsigned flags = unsigned(e->bundle[kSbcAbove][kSbcClipPoly]) | unsigned(e->bundle[kSbcAbove][kSbcSubjectPoly]) << 1 |
                           unsigned(e->bundle[kSbcBelow][kSbcClipPoly]) << 2 |
                           unsigned(e->bundle[kSbcBelow][kSbcSubjectPoly]) << 3;
    const unsigned step = steps[state * 16 + flags];
    if (!(step & kPassExists))
        return;
    e->side[kSbcClipPoly] = std::int8_t(state & 1U);
    e->side[kSbcSubjectPoly] = std::int8_t((state >> 1) & 1U);
    state = step & 63U;
    if (step & kPassContributes)
        builder.boundaryVertex(e, int(step >> 8), e->xBot, yb);
}

// An edge that ends on the scanline leaves the table; any other gets its x at the top of the band
// and, when a band follows, goes into the sorted edge list that finds the band's crossings: they
// depend only on the edges before it.
inline void SbcScanbeam::leaveOrRise(SbcEdge* e, double yb, BandTop& top)
{
    if (e->upper.y == yb) {
        SbcEdge* prev = e->prev;
        SbcEdge* next = e->next;
        if (prev)
            prev->next = next;
        else
            m_aet = next;
        if (next)
            next->prev = prev;
        // A terminating bundle head hands its output to the tail before it.
        if (e->bundleState[kSbcBelow] == kSbcBundleHead && prev && prev->bundleState[kSbcBelow] == kSbcBundleTail) {
            prev->output[kSbcBelow] = e->output[kSbcBelow];
            prev->bundleState[kSbcBelow] = kSbcUnbundled;
            if (prev->prev && prev->prev->bundleState[kSbcBelow] == kSbcBundleTail)
                prev->bundleState[kSbcBelow] = kSbcBundleHead;
        }
        return;
    }
    e->xTop = e->upper.y == top.yt ? e->upper.x : e->lower.x + e->dxdy * (top.yt - e->lower.y);
    if (top.more && (e->bundleState[kSbcAbove] == kSbcBundleHead || e->bundle[kSbcAbove][kSbcClipPoly] ||
                     e->bundle[kSbcAbove][kSbcSubjectPoly])) {
        // Most edges keep their order across a band: such an edge becomes the new head without
        // the walk back.
        if (top.head == kNone || e->xTop >= m_sorted[top.head].xTop) {
            m_sorted.push_back({e, e->xBot, e->xTop, e->dxdy, top.head});
            top.head = m_sorted.size() - 1;
        } else {
            insertSortedEdge(e, top.dy, top.head);
        }
    }
}

// The intersection table: by height, crossings at one height in the order found. True when the
// band has crossings.
bool SbcScanbeam::sortCrossings(bool more)
{
    if (!more)
        return false;
    std::sort(m_crossings.data(), m_crossings.data() + m_crossings.size(), [](const Crossing& a, const Crossing& b) {
        if (lessNaNLast(a.y, b.y))
            return true;
        if (lessNaNLast(b.y, a.y))
            return false;
        return a.order < b.order;
    });
    return !m_crossings.empty();
}

// The sorted edge list is ordered by xTop from its head (rightmost) backwards: the new edge walks
// back past every edge whose xTop is greater, crossing each of them within the band.
void SbcScanbeam::insertSortedEdge(SbcEdge* e, double dy, std::size_t& head)
{
    std::size_t owner = kNone;   // the node whose link leads to the node reached; kNone: the head
    std::size_t at = head;
    while (at != kNone) {
        const SortedEdge& t = m_sorted[at];
        const double den = (t.xTop - t.xBot) - (e->xTop - e->xBot);
        if (e->xTop >= t.xTop || e->dxdy == t.dxdy || std::fabs(den) <= kSbcEpsilon)
            break;
        const double r = (e->xBot - t.xBot) / den;
        m_crossings.push_back({t.edge, e, t.xBot + r * (t.xTop - t.xBot), r * dy, m_crossings.size()});
        owner = at;
        at = t.prev;
    }
    m_sorted.push_back({e, e->xBot, e->xTop, e->dxdy, at});
    if (owner == kNone)
        head = m_sorted.size() - 1;
    else
        m_sorted[owner].prev = m_sorted.size() - 1;
}

void SbcScanbeam::processIntersections(SbcOutputBuilder& builder, double yb)
{
    for (std::size_t i = 0; i < m_crossings.size(); ++i) {
        SbcEdge* e0 = m_crossings[i].e0;
        SbcEdge* e1 = m_crossings[i].e1;
        const bool a0c = e0->bundle[kSbcAbove][kSbcClipPoly] != 0;
        const bool a0s = e0->bundle[kSbcAbove][kSbcSubjectPoly] != 0;
        const bool a1c = e1->bundle[kSbcAbove][kSbcClipPoly] != 0;
        const bool a1s = e1->bundle[kSbcAbove][kSbcSubjectPoly] != 0;
        if ((a0c || a0s) && (a1c || a1s)) {
            const bool s0c = e0->side[kSbcClipPoly] != 0;
            const bool s0s = e0->side[kSbcSubjectPoly] != 0;
            const bool s1c = e1->side[kSbcClipPoly] != 0;
            const bool s1s = e1->side[kSbcSubjectPoly] != 0;
            const bool inClip = (a0c && !s0c) || (a1c && s1c) || (!a0c && !a1c && s0c && s1c);
            const bool inSubject = (a0s && !s0s) || (a1s && s1s) || (!a0s && !a1s && s0s && s1s);
            const bool tr = joined(inClip, inSubject);
            const bool tl = joined(inClip != a1c, inSubject != a1s);
            const bool br = joined(inClip != a0c, inSubject != a0s);
            const bool bl = joined((inClip != a1c) != a0c, (inSubject != a1s) != a0s);
            builder.crossing(e0, e1, tr + 2 * tl + 4 * br + 8 * bl, m_crossings[i].x, m_crossings[i].y + yb);
        }
        // Each edge passes the other's bundle: its parity of that polygon flips.
        if (a0c)
            e1->side[kSbcClipPoly] = !e1->side[kSbcClipPoly];
        if (a1c)
            e0->side[kSbcClipPoly] = !e0->side[kSbcClipPoly];
        if (a0s)
            e1->side[kSbcSubjectPoly] = !e1->side[kSbcSubjectPoly];
        if (a1s)
            e0->side[kSbcSubjectPoly] = !e0->side[kSbcSubjectPoly];
        swapBundles(e0, e1);
    }
}

// e0's bundle (its tails, then e0) and e1's bundle (its tails, then e1) exchange places.
void SbcScanbeam::swapBundles(SbcEdge* e0, SbcEdge* e1)
{
    // Rounding can hand over a pair that no longer stands in this order; relinking it would
    // tear the table, so such a pair keeps its places.
    SbcEdge* probe = e0->next;
    while (probe && probe != e1)
        probe = probe->next;
    if (!probe)
        return;

    SbcEdge* prev = e0->prev;
    SbcEdge* after = e1->next;
    if (after)
        after->prev = e0;
    if (e0->bundleState[kSbcAbove] == kSbcBundleHead && prev) {
        // Back over e0's tails to the edge before its bundle.
        do {
            prev = prev->prev;
        } while (prev && (m_stripForm ? !(prev->bundle[kSbcAbove][kSbcClipPoly] ||
                                          prev->bundle[kSbcAbove][kSbcSubjectPoly] ||
                                          prev->bundleState[kSbcAbove] == kSbcBundleHead)
                                      : prev->bundleState[kSbcAbove] == kSbcBundleTail));
    }
    if (!prev) {
        m_aet->prev = e1;
        e1->next = m_aet;
        m_aet = e0->next;
    } else {
        prev->next->prev = e1;
        e1->next = prev->next;
        prev->next = e0->next;
    }
    if (e0->next)
        e0->next->prev = prev;
    if (e1->next)
        e1->next->prev = e1;
    e0->next = after;
}

// Edges that end at the top of the band hand their state to the next edge of their bound.
void SbcScanbeam::prepareNextBand(double yt)
{
    SbcEdge* next;
    for (SbcEdge* e = m_aet; e; e = next) {
        next = e->next;
        prepareEdge(e, yt);
    }
}

inline SbcEdge* SbcScanbeam::prepareEdge(SbcEdge* e, double yt)
{
    SbcEdge* next = e->next;
    SbcEdge* succ = e->succ;
    SbcEdge* target = e->upper.y == yt && succ ? succ : e;
    target->output[kSbcBelow] = e->output[kSbcAbove];
    target->bundleState[kSbcBelow] = e->bundleState[kSbcAbove];
    target->bundle[kSbcBelow][kSbcClipPoly] = e->bundle[kSbcAbove][kSbcClipPoly];
    target->bundle[kSbcBelow][kSbcSubjectPoly] = e->bundle[kSbcAbove][kSbcSubjectPoly];
    if (target == succ) {
        SbcEdge* prev = e->prev;
        if (prev)
            prev->next = succ;
        else
            m_aet = succ;
        if (next)
            next->prev = succ;
        succ->prev = prev;
        succ->next = next;
    } else {
        e->xBot = e->xTop;
    }
    e->output[kSbcAbove] = nullptr;
    return target;
}
