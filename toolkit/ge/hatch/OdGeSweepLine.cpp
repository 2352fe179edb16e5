/*
 * Sweeps a vertical line over segment records from left to right and reports each event to a
 * catcher before acting on it. A queue ordered by x, then y, starts with the records' ends and
 * gains crossings as neighbours in the status are tested against each other. The status holds the
 * records under the sweep line from bottom to top; its order is computed from a shared context,
 * the current point and phase, so changing the context changes what a lookup finds. Handlers
 * therefore set the phase before they search or insert, and repair the order when a lookup misses.
 */
#include "ge/hatch/OdGeSweepLine.h"

#include "runtime/OdError.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Event points within e of each other in both directions are one event.
class SweepPointLess {
public:
    explicit SweepPointLess(double e) : m_e(e) {}
    bool operator()(const OdGePoint2d& p, const OdGePoint2d& q) const
    {
        return q.x - p.x > m_e || (std::fabs(p.x - q.x) < m_e && q.y - p.y > m_e);
    }

private:
    double m_e;
};

// Keys are equal within the tolerance, so looking up a computed crossing also finds an event that
// differs from it by rounding.
typedef std::map<OdGePoint2d, OdGeSweepEvent, SweepPointLess> EventQueue;
typedef OdGeSweepStatus::const_iterator StatusIt;

// A crossing found while one event is handled, kept until the event is done and then turned into a
// queue entry.
struct Crossing {
    OdInt32 lower;
    OdInt32 upper;
    OdGePoint2d point;
};

bool strictlyBetween(double v, double a, double b)
{
    // A horizontal or vertical segment has no open interval in one coordinate, so there the value
    // must match exactly. For a horizontal first segment it does: y is y0 + s * 0.
    if (a == b)
        return v == a;
    return a < b ? (a < v && v < b) : (b < v && v < a);
}

// Adds the entry at p, making a new event or joining the one there.
void addEventEntry(EventQueue& queue, const OdGePoint2d& p, const OdGeSweepEntry& entry)
{
    auto found = queue.find(p);
    if (found == queue.end())
        queue.emplace(p, OdGeSweepEvent(entry));
    else
        found->second.addEntry(entry);
}

// Gives a record two entries, kind 0 at its left end and kind 1 at its right; kind 2, a crossing,
// is the one that uses the third field. Records of infinite slope get no events and so never enter
// the status.
void odgeBuildSweepEvents(EventQueue& queue, const OdArray<OdGeSweepRecord>& records)
{
    for (unsigned i = 0; i < records.size(); ++i) {
        const OdGeSweepRecord& r = records[i];
        if (std::isinf(r.slope))
            continue;
        addEventEntry(queue, OdGePoint2d(r.x0, r.y0), {0, OdInt32(i), -1});
        addEventEntry(queue, OdGePoint2d(r.x1, r.y1), {1, OdInt32(i), -1});
    }
}

// Identical segments in large numbers (more than 10 entries at one point) are cut down to one or
// two, keeping their parity, so that big bundles cost little.
void odgeThinEventBundles(EventQueue& queue, const OdArray<OdGeSweepRecord>& records, double e)
{
    for (auto& [point, event] : queue) {
        if (!event.isSet() || event.entries().size() <= 10)
            continue;
        // Records that start at this event and end at the same point within e are taken as
        // identical.
        std::map<OdGePoint2d, std::vector<OdInt32>, SweepPointLess> groups{SweepPointLess(e)};
        for (const auto& [record, kind] : event.entries()) {
            if (kind == 0)
                groups[OdGePoint2d(records[unsigned(record)].x1, records[unsigned(record)].y1)].push_back(record);
        }
        for (const auto& [end, group] : groups) {
            if (group.size() < 3)
                continue;
            // Parity decides inside and outside, so 3 or 5 records become 1 and 4 become 2. The
            // dropped ones lose their start entry alone; their end entries stay queued, and the
            // end handlers pass over a record that is not in the status.
            const std::size_t keep = group.size() % 2 ? 1 : 2;
            for (std::size_t k = keep; k < group.size(); ++k)
                event.removeRecord(group[k]);
        }
    }
}

// Events closer than e in x take the abscissa of the event before them, and so do the ends of
// the records that begin or end there: slabs of rounding-noise width never reach the catcher.
void odgeSnapEventAbscissas(EventQueue& queue, OdArray<OdGeSweepRecord>& records, double e)
{
    OdGeSweepRecord* r = records.asArrayPtr();
    bool first = true;
    double previousX = 0.0;
    for (auto it = queue.begin(); it != queue.end();) {
        const double x = it->first.x;
        // The comparison is with the first event of a run, not the last one moved, so a chain
        // cannot drift. With e = 1e-7, events at 0, 0.8e-7 and 1.6e-7 become 0, 0 and 1.6e-7.
        if (first || std::fabs(x - previousX) > e) {
            first = false;
            previousX = x;
            ++it;
            continue;
        }
        const OdGeSweepEvent& event = it->second;
        // Before the sweep the queue holds only starts and ends, so two kinds suffice. The y
        // values and the slope stay as they were.
        auto snap = [&](OdInt32 record, int kind) {
            if (kind == 0)
                r[record].x0 = previousX;
            else
                r[record].x1 = previousX;
        };
        if (event.isSet()) {
            for (const auto& [record, kind] : event.entries())
                snap(record, kind);
        } else {
            snap(event.single().record, event.single().kind);
        }
        // The key moves by no more than e, so the event keeps its place in the queue; an event
        // that lands on another one joins it.
        const auto next = std::next(it);
        // Map keys are const in place; taking the node out allows the change. The iterator to the
        // next event is fetched first, since this one leaves the map.
        auto node = queue.extract(it);
        node.key().x = previousX;
        auto result = queue.insert(std::move(node));
        // A refused insert hands the node back, and its entries go over to the event that already
        // holds the place.
        if (!result.inserted) {
            const OdGeSweepEvent& moved = result.node.mapped();
            if (moved.isSet()) {
                for (const auto& [record, kind] : moved.entries())
                    result.position->second.addEntry({kind, record, -1});
            } else {
                result.position->second.addEntry(moved.single());
            }
        }
        it = next;
    }
}

// The state of one sweep. m_less and m_status point at m_context inside the same object, so a
// copied or moved pass would still look at the old one. Members are initialised in declaration
// order, which puts m_e before the queue that needs it and the context before its users.
class SweepPass {
public:
    SweepPass(OdGeSwLnEventCatcher& catcher, OdArray<OdGeSweepRecord>& records, const OdGeTol& tol);
    void run();

private:
    // Neither is below the other under the present point and phase: overlapping records, or
    // records that meet here with nearly the same slope.
    bool equal(StatusIt a, StatusIt b) const { return !m_less(*a, *b) && !m_less(*b, *a); }
    bool crossingAfter(const OdGePoint2d& p) const;
    void intersect(OdInt32 lower, OdInt32 upper, bool onlyAfter);
    // The record against the entry from and the entries equal to it further up.
    void crossBundleAbove(OdInt32 record, StatusIt from, bool onlyAfter);
    // The entry from and the entries equal to it further down against the record.
    void crossBundleBelow(StatusIt from, OdInt32 record, bool onlyAfter);
    // Each entry of the bundle from lower down against each of the bundle from upper up.
    void intersectBundles(StatusIt lower, StatusIt upper, bool onlyAfter);
    bool repair();
    StatusIt findLinear(OdInt32 record) const;
    StatusIt locate(OdInt32 record);

    void processEvent(const OdGePoint2d& pos, const OdGeSweepEvent& event);
    void startEntry(OdInt32 record);
    void endEntry(OdInt32 record);
    void crossingEntry(OdInt32 a, OdInt32 b);
    void entrySet(const std::map<OdInt32, int>& entries);
    void addCrossingEvents();
    bool collinear(OdInt32 a, OdInt32 b) const;
    void shareWithOverlaps(EventQueue::iterator event, OdInt32 a, OdInt32 b);

    OdGeSwLnEventCatcher& m_catcher;
    OdArray<OdGeSweepRecord>& m_records;
    OdGeSweepContext m_context;
    double m_e;
    OdGeSweepStatusLess m_less;
    EventQueue m_queue;
    OdGeSweepStatus m_status;
    std::vector<Crossing> m_crossings;
};

// The queue tells points apart ten times more finely than the status compares ordinates: a point
// tolerance of 1e-6 gives m_e = 1e-7.
SweepPass::SweepPass(OdGeSwLnEventCatcher& catcher, OdArray<OdGeSweepRecord>& records, const OdGeTol& tol)
    : m_catcher(catcher), m_records(records), m_e(tol.equalPoint() / 10.0), m_less(&m_context),
      m_queue(SweepPointLess(m_e)), m_status(&m_context)
{
    m_context.tolV = tol.equalVector();
    m_context.tolP = tol.equalPoint();
    m_crossings.reserve(2);
}

void SweepPass::run()
{
    odgeBuildSweepEvents(m_queue, m_records);
    odgeThinEventBundles(m_queue, m_records, m_e);
    odgeSnapEventAbscissas(m_queue, m_records, m_e);
    // Taken after the snapping, which writes to the array. The status order reads records through
    // this pointer, so the array must not be resized until the sweep ends.
    m_context.records = m_records.isEmpty() ? nullptr : m_records.asArrayPtr();
    // The event stays queued while it is handled. New crossings may be inserted meanwhile, which
    // leaves map iterators valid, and it is then erased by its own iterator.
    while (!m_queue.empty()) {
        auto first = m_queue.begin();
        processEvent(first->first, first->second);
        m_queue.erase(first);
    }
}

bool SweepPass::crossingAfter(const OdGePoint2d& p) const
{
    const OdGePoint2d& pos = m_context.point;
    const double tolP = m_context.tolP;
    // Ahead means further right by more than the tolerance, or on the same vertical and higher up,
    // the order in which events come off the queue. Crossings already passed are thus not queued
    // again.
    return p.x - pos.x > tolP || (std::fabs(pos.x - p.x) < tolP && p.y - pos.y > tolP);
}

// Notes a crossing for addCrossingEvents. The order of the arguments matters, because lower and
// upper become the two sides of the crossing event.
void SweepPass::intersect(OdInt32 lower, OdInt32 upper, bool onlyAfter)
{
    OdGePoint2d p;
    if (odgeSweepIntersect(m_context.records[lower], m_context.records[upper], m_context.tolV, p) &&
        (!onlyAfter || crossingAfter(p)))
        m_crossings.push_back({lower, upper, p});
}

void SweepPass::crossBundleAbove(OdInt32 record, StatusIt from, bool onlyAfter)
{
    // from may be the end of the status, in which case nothing is tested.
    for (StatusIt u = from; u != m_status.end() && (u == from || equal(u, from)); ++u)
        intersect(record, u->record, onlyAfter);
}

void SweepPass::crossBundleBelow(StatusIt from, OdInt32 record, bool onlyAfter)
{
    // There is no test for the end here: from must be a real entry, and the callers pass the one
    // before an existing position.
    for (StatusIt l = from;; --l) {
        intersect(l->record, record, onlyAfter);
        if (l == m_status.begin() || !equal(std::prev(l), from))
            break;
    }
}

void SweepPass::intersectBundles(StatusIt lower, StatusIt upper, bool onlyAfter)
{
    for (StatusIt l = lower;; --l) {
        crossBundleAbove(l->record, upper, onlyAfter);
        if (l == m_status.begin() || !equal(std::prev(l), lower))
            break;
    }
}

// Entries out of order under the current order are taken out and inserted again.
bool SweepPass::repair()
{
    // Entries out of place are collected first and put back after the walk, because an insertion
    // into a status still out of order could go astray. Ordinates 1, 5, 3, 7 keep 1, 5 and 7, and
    // 3 is reinserted between 1 and 5.
    std::vector<OdInt32> moved;
    StatusIt kept = m_status.end();
    for (StatusIt it = m_status.begin(); it != m_status.end();) {
        if (kept != m_status.end() && m_less(*it, *kept)) {
            moved.push_back(it->record);
            it = m_status.erase(it);
        } else {
            kept = it++;
        }
    }
    for (OdInt32 record : moved)
        m_status.insert(OdGeSweepStatusEntry{record});
    return !moved.empty();
}

StatusIt SweepPass::findLinear(OdInt32 record) const
{
    // Goes by record number alone, so it works even when the order is broken.
    for (StatusIt it = m_status.begin(); it != m_status.end(); ++it) {
        if (it->record == record)
            return it;
    }
    return m_status.end();
}

// Tries the cheap ordered lookup, then the same lookup after a repair, then a full scan. A result
// of end() means the record is not in the status, as for one thinned out at its start.
StatusIt SweepPass::locate(OdInt32 record)
{
    StatusIt it = m_status.findRecord(record);
    if (it != m_status.end())
        return it;
    if (repair()) {
        it = m_status.findRecord(record);
        if (it != m_status.end())
            return it;
    }
    return findLinear(record);
}

void SweepPass::processEvent(const OdGePoint2d& pos, const OdGeSweepEvent& event)
{
    m_crossings.clear();
    m_context.point = pos;
    m_context.phase = 0;
    // Called before the status changes, so the catcher sees the records as they lay over the slab
    // left of this point. Phase 0 keeps the order that holds there.
    m_catcher.processEvent(pos, m_status, event);
    if (event.isSet()) {
        entrySet(event.entries());
    } else {
        const OdGeSweepEntry& entry = event.single();
        if (entry.kind == 0)
            startEntry(entry.record);
        else if (entry.kind == 1)
            endEntry(entry.record);
        else
            crossingEntry(entry.record, entry.second);
    }
    // Comes last, when the status has its new order and the lookups in shareWithOverlaps can rely
    // on it.
    addCrossingEvents();
}

void SweepPass::startEntry(OdInt32 record)
{
    // The new record has no extent left of the point, so it is placed by the order to the right.
    m_context.phase = 1;
    const StatusIt it = m_status.insert(OdGeSweepStatusEntry{record});
    // No position filter is needed: odgeSweepIntersect accepts only points strictly within the new
    // record's range, which lie past its start.
    crossBundleAbove(record, std::next(it), false);
    if (it != m_status.begin())
        crossBundleBelow(std::prev(it), record, false);
}

void SweepPass::endEntry(OdInt32 record)
{
    const StatusIt it = locate(record);
    if (it == m_status.end())
        return;
    // Widens from the ending record to the whole bundle of equal entries, so that the neighbours
    // tested next are the ones outside the bundle.
    StatusIt low = it;
    while (low != m_status.begin() && equal(std::prev(low), it))
        --low;
    StatusIt high = it;
    while (std::next(high) != m_status.end() && equal(std::next(high), it))
        ++high;
    // These two may become adjacent once the record is gone. If the bundle touches the bottom or
    // top of the status there is no such pair.
    if (low != m_status.begin() && std::next(high) != m_status.end())
        intersectBundles(std::prev(low), std::next(high), true);
    m_status.erase(it);
}

void SweepPass::crossingEntry(OdInt32 a, OdInt32 b)
{
    const StatusIt ia = locate(a);
    if (ia == m_status.end())
        return;
    const StatusIt ib = locate(b);
    if (ib == m_status.end())
        return;
    // After the exchange a is the upper one and meets what lies above b, while b meets what lies
    // below a. Both tests come first, since they use the neighbours of the old places.
    if (std::next(ib) != m_status.end())
        intersect(a, std::next(ib)->record, true);
    if (ia != m_status.begin())
        intersect(std::prev(ia)->record, b, true);
    // The two entries trade records in place, without leaving the status. Phase 1 must follow at
    // once, because the new arrangement fits the order right of the point.
    ia->record = b;
    ib->record = a;
    m_context.phase = 1;
}

void SweepPass::entrySet(const std::map<OdInt32, int>& entries)
{
    bool allEnds = true;
    for (const auto& [record, kind] : entries)
        allEnds = allEnds && kind == 1;
    // The lookups below search by order, so entries left out of place are put right first.
    repair();

    // The old segments that end or cross here.
    struct Found {
        StatusIt it;
        OdInt32 record;
    };
    std::vector<Found> found;
    for (const auto& [record, kind] : entries) {
        if (kind == 0)
            continue;
        StatusIt it = m_status.findRecord(record);
        if (it == m_status.end()) {
            // An entry may already stand as it should right of the point; a second try under that
            // order finds it before the full scan is needed.
            m_context.phase = 1;
            it = m_status.findRecord(record);
            m_context.phase = 0;
        }
        if (it == m_status.end())
            it = findLinear(record);
        if (it != m_status.end())
            found.push_back({it, record});
    }
    auto isFound = [&](StatusIt it) {
        return std::any_of(found.begin(), found.end(), [&](const Found& f) { return f.it == it; });
    };

    // With only ends, the neighbours of the bundle that goes away may meet afterwards.
    StatusIt below = m_status.end();
    StatusIt above = m_status.end();
    if (allEnds && !found.empty()) {
        // Extremes under the order still valid left of the point, so this must come before the
        // erasing and the change of phase.
        StatusIt lowest = found.front().it;
        StatusIt highest = found.front().it;
        for (const Found& f : found) {
            if (m_less(*f.it, *lowest))
                lowest = f.it;
            if (m_less(*highest, *f.it))
                highest = f.it;
        }
        // Equal entries: the first and last of them in the status.
        while (lowest != m_status.begin() && isFound(std::prev(lowest)))
            --lowest;
        while (std::next(highest) != m_status.end() && isFound(std::next(highest)))
            ++highest;
        // Both neighbours lie outside the entries found, so they remain in the status when those
        // are erased below.
        if (lowest != m_status.begin())
            below = std::prev(lowest);
        above = std::next(highest);
    }
    for (const Found& f : found)
        m_status.erase(f.it);

    // Segments that start or cross here go in by the order right of the point. Crossing segments
    // that could not be found are not put back: they are no longer in the sweep.
    m_context.phase = 1;
    // The new records share the event point, so right of it the smallest slope is the lowest and
    // the greatest the highest. Only these two face older entries.
    OdInt32 lowest = -1;
    OdInt32 highest = -1;
    const OdGeSweepRecord* r = m_context.records;
    for (const auto& [record, kind] : entries) {
        if (kind == 1)
            continue;
        // The lambda takes a copy named id, as C++17 does not let a lambda capture a structured
        // binding by name.
        if (kind == 2 && std::none_of(found.begin(), found.end(), [id = record](const Found& f) { return f.record == id; }))
            continue;
        m_status.insert(OdGeSweepStatusEntry{record});
        if (lowest < 0 || r[record].slope < r[lowest].slope)
            lowest = record;
        if (highest < 0 || r[record].slope > r[highest].slope)
            highest = record;
    }
    // Nothing went in. If the event was made of ends alone, the entries below and above the gap
    // are now neighbours.
    if (lowest < 0) {
        if (allEnds && below != m_status.end() && above != m_status.end())
            intersectBundles(below, above, true);
        return;
    }
    const StatusIt low = m_status.findRecord(lowest);
    if (low != m_status.end() && low != m_status.begin())
        crossBundleBelow(std::prev(low), lowest, true);
    const StatusIt high = m_status.findRecord(highest);
    if (high != m_status.end())
        crossBundleAbove(highest, std::next(high), true);
}

bool SweepPass::collinear(OdInt32 a, OdInt32 b) const
{
    const OdGeSweepRecord& ra = m_context.records[a];
    const OdGeSweepRecord& rb = m_context.records[b];
    const double tolV = m_context.tolV;
    // Compares slopes and the heights at x = 0: (0,0)-(10,10) and (2,2)-(5,5) both have slope 1
    // and height 0. The x ranges are not looked at.
    return std::fabs(ra.slope - rb.slope) <= tolV &&
           std::fabs((ra.y0 - ra.slope * ra.x0) - (rb.y0 - rb.slope * rb.x0)) <= tolV;
}

// Segments lying along a or b cross the other one at the same point: they join the event.
void SweepPass::shareWithOverlaps(EventQueue::iterator event, OdInt32 a, OdInt32 b)
{
    const StatusIt ia = m_status.findRecord(a);
    const StatusIt ib = m_status.findRecord(b);
    if (ia == m_status.end() || ib == m_status.end())
        return;
    // Filled by the intersection tests and not read; what counts is whether the pair crosses.
    OdGePoint2d p;
    std::vector<OdInt32> alongA{a};
    // Walks down from a and stops at the first record not along it, then the loop below walks up
    // from b. Records along b are tested against a and its companions, so pairs between the two
    // bundles are covered as well.
    for (StatusIt it = ia; it != m_status.begin();) {
        --it;
        if (!collinear(it->record, a))
            break;
        alongA.push_back(it->record);
        if (odgeSweepIntersect(m_context.records[it->record], m_context.records[b], m_context.tolV, p))
            event->second.addEntry({2, it->record, b});
    }
    for (StatusIt it = std::next(ib); it != m_status.end() && collinear(it->record, b); ++it) {
        for (OdInt32 other : alongA) {
            if (odgeSweepIntersect(m_context.records[it->record], m_context.records[other], m_context.tolV, p))
                event->second.addEntry({2, it->record, other});
        }
    }
}

void SweepPass::addCrossingEvents()
{
    const OdGeSweepRecord* r = m_context.records;
    for (const Crossing& c : m_crossings) {
        // Two crossings computed from different pairs may differ by rounding, and the tolerant
        // lookup lets them meet in one event.
        auto event = m_queue.find(c.point);
        if (event == m_queue.end()) {
            event = m_queue.emplace(c.point, OdGeSweepEvent({2, c.lower, c.upper})).first;
        } else {
            // Only a crossing to the right of both segments' starts may join an existing event.
            const double limit = event->first.x + m_context.tolP;
            if (limit > r[c.lower].x0 || limit > r[c.upper].x0)
                continue;
            event->second.addEntry({2, c.lower, c.upper});
        }
        shareWithOverlaps(event, c.lower, c.upper);
    }
}

}  // namespace

// Orders two records by their height at the current x and, when these agree within tolP, by slope.
// Two records with slopes 1 and -1 that meet at the event point show the effect of the phase: in
// phase 0 the rising one is below, in phase 1 the falling one. Events on one vertical are handled
// from the bottom up, so meetings below the point are already done and those above are still to
// come.
bool OdGeSweepStatusLess::operator()(const OdGeSweepStatusEntry& a, const OdGeSweepStatusEntry& b) const
{
    const OdGeSweepContext& c = *m_pContext;
    const OdGeSweepRecord& ra = c.records[a.record];
    const OdGeSweepRecord& rb = c.records[b.record];
    const double ya = odgeSweepOrdinate(ra, c.point.x);
    const double yb = odgeSweepOrdinate(rb, c.point.x);
    if (yb - ya > c.tolP)
        return true;
    if (ya - yb > c.tolP)
        return false;
    // They meet at x: above the event point the order just left of the meeting applies, below it
    // the order just right, at it the phase decides.
    bool right;
    if (ya - c.point.y > c.tolP && yb - c.point.y > c.tolP)
        right = false;
    else if (c.point.y - ya > c.tolP && c.point.y - yb > c.tolP)
        right = true;
    else
        right = c.phase == 1;
    return right ? rb.slope - ra.slope > c.tolV : ra.slope - rb.slope > c.tolV;
}

OdGeSweepStatus::const_iterator OdGeSweepStatus::findRecord(OdInt32 record) const
{
    // Overlapping records compare equal, so the search begins at the first entry of the bundle and
    // goes through it for the number itself. If the order is stale the record can be missed
    // although it is present.
    const OdGeSweepStatusEntry key{record};
    for (const_iterator it = lowerBound(record); it != end() && !key_comp()(key, *it); ++it) {
        if (it->record == record)
            return it;
    }
    return end();
}

// The set is owned through a unique_ptr, so a copy needs a map of its own.
OdGeSweepEvent::OdGeSweepEvent(const OdGeSweepEvent& other)
    : m_single(other.m_single),
      m_pSet(other.m_pSet ? std::make_unique<std::map<OdInt32, int>>(*other.m_pSet) : nullptr)
{
}

void OdGeSweepEvent::addEntry(const OdGeSweepEntry& entry)
{
    // The second entry turns a single event into a set, into which the first is carried over with
    // both of its records if it is a crossing. m_single keeps its old value, so readers must check
    // isSet first.
    if (!m_pSet) {
        m_pSet = std::make_unique<std::map<OdInt32, int>>();
        m_pSet->emplace(m_single.record, m_single.kind);
        if (m_single.kind == 2)
            m_pSet->emplace(m_single.second, 2);
    }
    // emplace leaves a record already present with its first kind: a start of record 4 joined by a
    // crossing of 4 and 7 gives 4 as a start and 7 as a crossing.
    m_pSet->emplace(entry.record, entry.kind);
    if (entry.kind == 2)
        m_pSet->emplace(entry.second, 2);
}

// Works on the caller's records and may move their x0 and x1 slightly, so indices stay valid but
// the abscissas may differ from those passed in.
void odgeSweepRecords(OdGeSwLnEventCatcher& catcher, OdArray<OdGeSweepRecord>& records, const OdGeTol& tol)
{
    SweepPass(catcher, records, tol).run();
}

bool odgeSweepIntersect(const OdGeSweepRecord& a, const OdGeSweepRecord& b, double t, OdGePoint2d& point)
{
    const double dax = a.x1 - a.x0;
    const double day = a.y1 - a.y0;
    const double dbx = b.x1 - b.x0;
    const double dby = b.y1 - b.y0;
    const double f = day * dbx - dby * dax;
    // The quotient is the squared sine of the angle between the segments, compared with t squared,
    // so near-parallel pairs count as not crossing. Testing for zero first keeps a segment without
    // length from causing a division by zero.
    if (f == 0.0 || f * f / (dbx * dbx + dby * dby) / (dax * dax + day * day) <= t * t)
        return false;
    // The position along a as a fraction. For (0,0)-(10,10) and (0,10)-(10,0), f = 100 + 100 = 200
    // and s = 100 / 200 = 0.5, which gives the point (5, 5).
    const double s = ((b.y0 - a.y0) * dbx - (b.x0 - a.x0) * dby) / f;
    const OdGePoint2d p(a.x0 + s * dax, a.y0 + s * day);
    // Contact at an end point is no crossing, as the ends have events of their own. The output
    // point is written only on success.
    if (!strictlyBetween(p.x, a.x0, a.x1) || !strictlyBetween(p.y, a.y0, a.y1) ||
        !strictlyBetween(p.x, b.x0, b.x1) || !strictlyBetween(p.y, b.y0, b.y1))
        return false;
    point = p;
    return true;
}
