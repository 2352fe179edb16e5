#ifndef ODGESWEEPLINE_H
#define ODGESWEEPLINE_H

// A plane sweep over 2D line segments: a vertical line moves from left to right over the
// segments' end points and crossing points (the events); between two events the segments that
// cross the line keep one bottom-to-top order (the status). At every event the sweep reports the
// event point and the status as it stood just before the event to a catcher, then updates the
// status and finds the crossings that the update makes adjacent.
//
// Comparisons are tolerant: event points within tolP / 10 are one event; ordinates within tolP
// are one height, where slopes decide (within tolV they are equal). A tolerant order is not
// always consistent, so lookups that fail repair the status before giving up on a segment.

#include "ge/OdGePoint2d.h"
#include "ge/OdGeTol.h"
#include "runtime/OdArray.h"

#include <map>
#include <memory>
#include <set>

// One segment as the sweep sees it; x0 <= x1. Records with an infinite slope take no part.
struct OdGeSweepRecord {
    double x0;
    double y0;
    double x1;
    double y1;
    double slope;
};

// The record's ordinate at x: y0 left of the segment, y1 right of it, on the line between.
inline double odgeSweepOrdinate(const OdGeSweepRecord& record, double x)
{
    if (x > record.x1)
        return record.y1;
    if (x < record.x0)
        return record.y0;
    return record.y0 + (x - record.x0) * record.slope;
}

// What the status order reads: the records, the current event point and the phase (0 while the
// event's old segments are looked up and removed, 1 once the order right of the point applies).
struct OdGeSweepContext {
    const OdGeSweepRecord* records = nullptr;
    double tolV = 0.0;
    double tolP = 0.0;
    OdGePoint2d point;
    int phase = 0;
};

struct OdGeSweepStatusEntry {
    mutable OdInt32 record;   // exchanged in place when two records cross
};

// a below b: by ordinate at the current x, then where they meet by the slopes just left or just
// right of the meeting point. Entries below neither way are equal (a bundle).
class OdGeSweepStatusLess {
public:
    explicit OdGeSweepStatusLess(const OdGeSweepContext* context) : m_pContext(context) {}
    bool operator()(const OdGeSweepStatusEntry& a, const OdGeSweepStatusEntry& b) const;

private:
    const OdGeSweepContext* m_pContext;
};

// The status, bottom to top; equal entries stay in insertion order.
class OdGeSweepStatus : public std::multiset<OdGeSweepStatusEntry, OdGeSweepStatusLess> {
public:
    explicit OdGeSweepStatus(const OdGeSweepContext* context)
        : std::multiset<OdGeSweepStatusEntry, OdGeSweepStatusLess>(OdGeSweepStatusLess(context))
    {
    }
    // The first entry not below the record.
    const_iterator lowerBound(OdInt32 record) const { return lower_bound(OdGeSweepStatusEntry{record}); }
    // The entry holding the record, searched among the entries equal to it; end() when missing.
    const_iterator findRecord(OdInt32 record) const;
};

// One entry of an event: kind 0 start (the record's left end), 1 end (its right end), 2 crossing
// (record and second cross here); second is -1 for starts and ends.
struct OdGeSweepEntry {
    int kind;
    OdInt32 record;
    OdInt32 second;
};

// The entries at one event point: one entry, or from the second on a map from record to kind,
// one per record (the first kind a record gets stays).
class OdGeSweepEvent {
public:
    explicit OdGeSweepEvent(const OdGeSweepEntry& entry) : m_single(entry) {}
    OdGeSweepEvent(const OdGeSweepEvent& other);
    OdGeSweepEvent& operator=(const OdGeSweepEvent& other) = delete;

    bool isSet() const { return m_pSet != nullptr; }
    const OdGeSweepEntry& single() const { return m_single; }
    const std::map<OdInt32, int>& entries() const { return *m_pSet; }
    void addEntry(const OdGeSweepEntry& entry);
    void removeRecord(OdInt32 record) { m_pSet->erase(record); }

private:
    OdGeSweepEntry m_single;
    std::unique_ptr<std::map<OdInt32, int>> m_pSet;
};

// Told of every event, in event order, before the event changes the status.
class OdGeSwLnEventCatcher {
public:
    virtual ~OdGeSwLnEventCatcher() = default;
    virtual void processEvent(const OdGePoint2d& point, const OdGeSweepStatus& status, const OdGeSweepEvent& event) = 0;
};

// Runs the sweep over the records with the tolerance's vector value as tolV and its point value
// as tolP. Snapping close event abscissas together changes records' x0 and x1.
void odgeSweepRecords(OdGeSwLnEventCatcher& catcher, OdArray<OdGeSweepRecord>& records, const OdGeTol& tol);

// Whether a and b cross strictly inside both (touching ends are no crossing), and where; records
// within the angle whose sine is t are parallel.
bool odgeSweepIntersect(const OdGeSweepRecord& a, const OdGeSweepRecord& b, double t, OdGePoint2d& point);

#endif
