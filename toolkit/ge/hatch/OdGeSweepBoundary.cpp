/*
 * Finds the inside of a 2D loop boundary by a left-to-right sweep and has it turned into hatch
 * strokes or triangles. odgeSweepBoundary lets odgeBuildSweepTable make oriented records, then
 * hands them to odgeSweepRecords, which reports its events to a catcher that refers to the same
 * arrays. The three span functions share one bottom-to-top walk of the sweep status and differ in
 * the loops they heed. In region mode a last pass over the finished faces shows edges on segments
 * the table left out. Record, loop and segment arrays run parallel, so one index serves for them
 * all.
 */
#include "ge/hatch/OdGeSweepBoundary.h"

#include "ge/hatch/OdGeSwLnEventCatcherImpl.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int kCountsForOuter = 0x1 | 0x10;
constexpr int kExclusion = 0x8;
constexpr int kRegionSkipped = 0x20;
// Used by style 0, where either bit makes region mode skip a loop; styles 1 and 2 test 0x20 alone.
constexpr int kRegionSkippedParity = 0x20 | 0x100;
// The narrowest bucket the sweep sorts edges into: a bucket size, not a tolerance; a narrower
// spread takes one bucket.
constexpr double kNarrowestBucket = 1e-4;

// A segment's ends along the sweep (primary coordinate) and across it.
struct SweepEnds {
    double p0, s0, p1, s1;
};

// With swapAxes y becomes the sweep coordinate: (1,2)-(3,4) gives p0=2, s0=1, p1=4, s1=3. The
// segment keeps its own direction, so p1 may lie below p0.
SweepEnds sweepEnds(const OdGeLineSeg2d& segment, bool swapAxes)
{
    const OdGePoint2d a = segment.startPoint();
    const OdGePoint2d b = segment.endPoint();
    return swapAxes ? SweepEnds{a.y, a.x, b.y, b.x} : SweepEnds{a.x, a.y, b.x, b.y};
}

// Whether a segment runs along the sweep lines (left out of the sweep, kept for region edges).
bool alongSweepLines(double dp, double ds, const OdGeTol& tol)
{
    // A segment that is short both ways gives false, so a near-point marks no region edge.
    return std::fabs(dp) < tol.equalPoint() && std::fabs(ds) > tol.equalVector();
}

// The status walked bottom to top: normal crossings toggle the inside, exclusion loops cut out
// whatever lies within them.
void insideSpans(int style, const OdGeSweepStatus& status, OdArray<OdGeSweepSpan>& spans,
                 const OdArray<OdInt32>& loopOfRecord, const OdArray<OdInt32>& loopFlags, bool regionMode)
{
    spans.clear();
    // In stroke mode an odd set of crossings (an open boundary) still pairs up: the middle one is
    // passed over.
    const unsigned count = unsigned(status.size());
    const bool skipMiddle = style != 2 && !regionMode && count % 2 == 1;
    // A span is emitted at the crossing that closes it, so one still open at the top of the status
    // yields nothing.
    bool inside = false;
    OdInt32 start = -1;
    // Exclusion loops entered but not yet left; spans are emitted while this is empty, or at the
    // moment the first one opens.
    std::vector<OdInt32> openExclusions;
    unsigned position = 0;
    for (const OdGeSweepStatusEntry& entry : status) {
        const OdInt32 record = entry.record;
        const OdInt32 loop = loopOfRecord.getAt(unsigned(record));
        const OdInt32 flags = loopFlags.getAt(unsigned(loop));
        bool skipped;
        bool exclusion;
        if (style == 1) {
            skipped = !(flags & kCountsForOuter) || (regionMode && (flags & kRegionSkipped));
            exclusion = (flags & kExclusion) != 0;
        } else if (style == 2) {
            // Other combinations are passed over, among them 0x10 alone and 0x8 alone; an
            // exclusion needs 0x1 with 0x8 here, whereas style 0 cuts at a bare 0x8.
            const OdInt32 kind = flags & (kCountsForOuter | kExclusion);
            skipped = (regionMode && (flags & kRegionSkipped)) || !(kind == 0x1 || kind == 0x11 || kind == 0x9);
            exclusion = kind == 0x9;
        } else {
            skipped = regionMode && (flags & kRegionSkippedParity);
            exclusion = (flags & kExclusion) != 0;
        }
        if (!skipped && exclusion) {
            const auto open = std::find(openExclusions.begin(), openExclusions.end(), loop);
            // The second crossing of an open exclusion loop leaves it. Once no other is open, the
            // span resumes from this record: a square from 0 to 10 with an exclusion from 3 to 7
            // gives 0-3 and 7-10.
            if (open != openExclusions.end()) {
                openExclusions.erase(open);
                if (openExclusions.empty())
                    start = record;
            } else {
                openExclusions.push_back(loop);
                if (openExclusions.size() == 1 && inside)
                    spans.push_back(OdGeSweepSpan(start, record));
            }
        } else if (!skipped && !(skipMiddle && position == count / 2)) {
            if (inside && openExclusions.empty())
                spans.push_back(OdGeSweepSpan(start, record));
            // The toggle goes on inside an exclusion, though nothing is emitted there. An island
            // from 4 to 6 in that exclusion turns inside off and on again, and the start it leaves
            // at 6 is replaced by 7 when the exclusion closes.
            inside = !inside;
            start = record;
        }
        // Counts skipped loops and exclusions too, to agree with count, which is the size of the
        // whole status.
        ++position;
    }
}

}  // namespace

void odgeInsideSpansParity(const OdGeSweepStatus& status, OdArray<OdGeSweepSpan>& spans,
                           const OdArray<OdInt32>& loopOfRecord, const OdArray<OdInt32>& loopFlags, bool regionMode)
{
    insideSpans(0, status, spans, loopOfRecord, loopFlags, regionMode);
}

void odgeInsideSpansOuter(const OdGeSweepStatus& status, OdArray<OdGeSweepSpan>& spans,
                          const OdArray<OdInt32>& loopOfRecord, const OdArray<OdInt32>& loopFlags, bool regionMode)
{
    insideSpans(1, status, spans, loopOfRecord, loopFlags, regionMode);
}

void odgeInsideSpansOutermost(const OdGeSweepStatus& status, OdArray<OdGeSweepSpan>& spans,
                              const OdArray<OdInt32>& loopOfRecord, const OdArray<OdInt32>& loopFlags,
                              bool regionMode)
{
    insideSpans(2, status, spans, loopOfRecord, loopFlags, regionMode);
}

void odgeBuildSweepTable(const OdArray<OdGeLineSeg2d>& segments, OdArray<OdGeSweepRecord>& records,
                         OdArray<OdInt32>& loopOfRecord, OdArray<OdInt32>& segmentOfRecord, const OdGeTol& tol,
                         const OdArray<OdInt32>& loopOfSegment, bool swapAxes)
{
    const unsigned n = segments.size();
    // Read before the resize below, since the incoming length is the caller's request for segment
    // indices.
    const bool wantSegments = !segmentOfRecord.isEmpty();
    records.resize(n);
    loopOfRecord.resize(n);
    if (wantSegments)
        segmentOfRecord.resize(n);
    // Records are packed to the front as segments drop out, and the arrays are cut to kept at the
    // end, which keeps them parallel.
    unsigned kept = 0;
    for (unsigned i = 0; i < n; ++i) {
        SweepEnds e = sweepEnds(segments[i], swapAxes);
        // A coordinate that is not finite would break the order of the sweep's trees.
        if (!std::isfinite(e.p0) || !std::isfinite(e.s0) || !std::isfinite(e.p1) || !std::isfinite(e.s1))
            throw OdError(eInvalidInput);
        // Records run left to right; both coordinates swap together.
        if (e.p1 < e.p0)
            e = {e.p1, e.s1, e.p0, e.s0};
        if (e.p1 - e.p0 < tol.equalPoint())
            continue;
        // The infinite slope can arise only when the point tolerance is zero or less, as the width
        // test has otherwise dropped such a segment. The event builder passes these records over.
        const double slope =
            e.p1 == e.p0 ? std::numeric_limits<double>::infinity() : (e.s1 - e.s0) / (e.p1 - e.p0);
        records[kept] = {e.p0, e.s0, e.p1, e.s1, slope};
        loopOfRecord[kept] = loopOfSegment.getAt(i);
        if (wantSegments)
            segmentOfRecord[kept] = OdInt32(i);
        ++kept;
    }
    records.resize(kept);
    loopOfRecord.resize(kept);
    if (wantSegments)
        segmentOfRecord.resize(kept);
}

void odgeSweepBoundary(const OdArray<OdGeLineSeg2d>& segments, const OdArray<OdInt32>& loopOfSegment,
                       const OdArray<OdInt32>& loopFlags, const OdGeHatchStrokes& positions, int hatchStyle,
                       bool regionMode, OdArray<OdGeLineSeg2d>& strokes, const OdGeTol& tol,
                       OdArray<OdGeSweepSpan>* pairs, OdGeSweepRegion* region, bool swapAxes)
{
    strokes.clear();
    OdArray<OdGeSweepRecord> records;
    OdArray<OdInt32> loopOfRecord;
    OdArray<OdInt32> segmentOfRecord;
    // A non-empty array is how odgeBuildSweepTable is told to fill in segment indices.
    if (pairs)
        segmentOfRecord.resize(segments.size());
    if (regionMode && region) {
        region->vertices.setGrowLength(-100);
        region->faces.setGrowLength(-100);
        region->edgeVisibility.setGrowLength(-100);
    }
    odgeBuildSweepTable(segments, records, loopOfRecord, segmentOfRecord, tol, loopOfSegment, swapAxes);
    // The catcher keeps references to these local arrays. The sweep moves record ends slightly in
    // place, and the catcher reads the moved values through the same array.
    OdGeSwLnEventCatcherImpl catcher(regionMode, records, loopOfRecord, loopFlags, hatchStyle, positions, strokes,
                                     pairs, pairs ? &segmentOfRecord : nullptr, region, tol, swapAxes);
    odgeSweepRecords(catcher, records, tol);
    if (regionMode && region) {
        region->vertices.setPhysicalLength(region->vertices.size());
        region->faces.setPhysicalLength(region->faces.size());
        region->edgeVisibility.setPhysicalLength(region->edgeVisibility.size());
        // Runs last because it needs the complete face list, and takes the original segments
        // because those along the sweep lines have no record.
        odgeMarkRegionEdges(*region, segments, tol, swapAxes);
    }
}

void odgeMarkRegionEdges(OdGeSweepRegion& region, const OdArray<OdGeLineSeg2d>& segments, const OdGeTol& tol,
                         bool swapAxes)
{
    std::vector<SweepEnds> along;
    for (const OdGeLineSeg2d& segment : segments) {
        const SweepEnds e = sweepEnds(segment, swapAxes);
        if (alongSweepLines(e.p1 - e.p0, e.s1 - e.s0, tol))
            along.push_back(e);
    }
    if (along.empty() || region.faces.isEmpty())
        return;

    // Buckets by abscissa keep the lookups short when there are many such segments.
    double xmin = along.front().p0;
    double xmax = xmin;
    for (const SweepEnds& e : along) {
        xmin = std::min({xmin, e.p0, e.p1});
        xmax = std::max({xmax, e.p0, e.p1});
    }
    // One bucket per 50 segments: 49 segments give 1, 500 give 10 and 10000 are held to 100.
    int numBuckets = std::clamp(int(along.size() / 50), 1, 100);
    double width = (xmax - xmin) / numBuckets;
    if (width < kNarrowestBucket) {
        numBuckets = 1;
        // Keeps the divisor in bucketOf above zero when the segments share a single abscissa.
        width = std::max(xmax - xmin, kNarrowestBucket);
    }
    auto bucketOf = [&](double x) {
        // Clamped at both ends because face vertices may lie outside the segments' range, and
        // because xmax itself computes to numBuckets: with ten buckets over 0 to 10, x = 10 gives
        // 10 and goes into bucket 9.
        const double b = std::floor((x - xmin) / width);
        return b < 0.0 ? 0 : (b >= numBuckets ? numBuckets - 1 : int(b));
    };
    // The buckets from that of one abscissa to that of the other.
    auto bucketRange = [&](double x0, double x1) {
        const int b0 = bucketOf(x0);
        const int b1 = bucketOf(x1);
        return std::pair<int, int>(std::min(b0, b1), std::max(b0, b1));
    };
    std::vector<std::vector<std::size_t>> buckets(static_cast<std::size_t>(numBuckets));
    for (std::size_t i = 0; i < along.size(); ++i) {
        const auto [first, last] = bucketRange(along[i].p0, along[i].p1);
        for (int b = first; b <= last; ++b)
            buckets[std::size_t(b)].push_back(i);
    }
    // A segment shows one edge at most, so two equal edges need two equal segments to be both
    // shown.
    std::vector<bool> used(along.size(), false);

    const double tolP = tol.equalPoint();
    auto near = [tolP](double a, double b) { return std::fabs(a - b) <= tolP; };
    const OdArray<OdGePoint3d>& vertices = region.vertices;
    const OdArray<OdInt32>& faces = region.faces;
    OdArray<OdUInt8>& visibility = region.edgeVisibility;
    unsigned edge = 0;
    // edge counts through the visibility bytes in step with the face list, so it advances for
    // edges that are passed over as well.
    for (unsigned f = 0; f < faces.size(); f += unsigned(faces[f]) + 1) {
        const unsigned count = unsigned(faces[f]);
        for (unsigned k = 0; k < count; ++k, ++edge) {
            if (visibility.getAt(edge) != 0)
                continue;
            const OdGePoint3d& p = vertices.getAt(unsigned(faces.getAt(f + 1 + k)));
            // The modulo closes the face: in (3, a, b, c) the edge k = 2 runs from c to a.
            const OdGePoint3d& q = vertices.getAt(unsigned(faces.getAt(f + 1 + (k + 1) % count)));
            if (!alongSweepLines(q.x - p.x, q.y - p.y, tol))
                continue;
            const auto [first, last] = bucketRange(p.x, q.x);
            bool marked = false;
            for (int b = first; b <= last && !marked; ++b) {
                for (std::size_t i : buckets[std::size_t(b)]) {
                    const SweepEnds& e = along[i];
                    // Vertex x is matched with the sweep coordinate and y with the one across.
                    // Both directions are tried, since neither segments nor face edges have a
                    // fixed one here.
                    const bool same = (near(e.p0, p.x) && near(e.s0, p.y) && near(e.p1, q.x) && near(e.s1, q.y)) ||
                                      (near(e.p0, q.x) && near(e.s0, q.y) && near(e.p1, p.x) && near(e.s1, p.y));
                    if (!used[i] && same) {
                        used[i] = true;
                        visibility[edge] = 1;
                        marked = true;
                        break;
                    }
                }
            }
        }
    }
}
