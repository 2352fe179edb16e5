/*
 * Runs the sweep over small hand-made sets of segments and checks which events it reports and in
 * what order the segments stand. The records helper builds the input, and sweep runs it with a
 * catcher that copies what it is shown at every event into a list. The tests then read that list
 * by index, so most of them first assert its length. A status in the list is the one before its
 * event, so the effect of event i shows in the status of event i + 1.
 */
#include "ge/OdGeTol.h"
#include "ge/hatch/OdGeSweepLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What the catcher saw at one event.
struct SeenEvent {
    OdGePoint2d point;
    std::vector<OdInt32> status;            // bottom to top, before the event
    std::vector<std::pair<OdInt32, int>> entries;   // record and kind
};

class RecordingCatcher : public OdGeSwLnEventCatcher {
public:
    void processEvent(const OdGePoint2d& point, const OdGeSweepStatus& status, const OdGeSweepEvent& event) override
    {
        // The status and the event come by reference and the sweep changes the status after this
        // call, so their contents are copied into plain vectors.
        SeenEvent seen{point, {}, {}};
        for (const OdGeSweepStatusEntry& entry : status)
            seen.status.push_back(entry.record);
        if (event.isSet()) {
            // The map iterates by ascending record number, so the entries of a merged event come
            // out sorted whatever order they were added in.
            for (const auto& [record, kind] : event.entries())
                seen.entries.push_back({record, kind});
        } else {
            seen.entries.push_back({event.single().record, event.single().kind});
            // A lone crossing holds two records in one entry. It is unfolded into two entries of
            // kind 2, the form a merged event has.
            if (event.single().kind == 2)
                seen.entries.push_back({event.single().second, 2});
        }
        events.push_back(seen);
    }

    std::vector<SeenEvent> events;
};

// Needs x0 < x1: the slope is a quotient by x1 - x0, and a vertical segment would get an infinite
// one, which the sweep leaves out.
OdGeSweepRecord record(double x0, double y0, double x1, double y1)
{
    return {x0, y0, x1, y1, (y1 - y0) / (x1 - x0)};
}

// The records are taken by reference because the sweep may move their abscissas, which a test can
// read back afterwards.
std::vector<SeenEvent> sweep(OdArray<OdGeSweepRecord>& records, const OdGeTol& tol = OdGeTol())
{
    RecordingCatcher catcher;
    odgeSweepRecords(catcher, records, tol);
    return catcher.events;
}

OdArray<OdGeSweepRecord> records(std::initializer_list<OdGeSweepRecord> list)
{
    OdArray<OdGeSweepRecord> array;
    for (const OdGeSweepRecord& r : list)
        array.push_back(r);
    return array;
}

// Counts events, not pairs: three segments meeting in one point add 1.
int countCrossingEvents(const std::vector<SeenEvent>& events)
{
    int n = 0;
    for (const SeenEvent& e : events) {
        bool crossing = false;
        for (const auto& entry : e.entries)
            crossing = crossing || entry.second == 2;
        n += crossing;
    }
    return n;
}

}  // namespace

TEST(OdGeSweepLine, CrossingSegmentsSwapAtOneCrossingEvent)
{
    OdArray<OdGeSweepRecord> r = records({record(0, 0, 4, 4), record(0, 4, 4, 0)});
    const std::vector<SeenEvent> events = sweep(r);
    // Two starts at x = 0, the crossing, and two ends at x = 4.
    ASSERT_EQ(5u, events.size());
    EXPECT_EQ(OdGePoint2d(2, 2), events[2].point);
    ASSERT_EQ(2u, events[2].entries.size());
    EXPECT_EQ(2, events[2].entries[0].second);
    // Record 0 rises and lies below record 1 until x = 2. The next event already sees them
    // exchanged.
    EXPECT_EQ((std::vector<OdInt32>{0, 1}), events[2].status);
    EXPECT_EQ((std::vector<OdInt32>{1, 0}), events[3].status);
    EXPECT_EQ(1, countCrossingEvents(events));
}

TEST(OdGeSweepLine, SegmentsTouchingAtAnEndDoNotCross)
{
    OdArray<OdGeSweepRecord> r = records({record(0, 0, 2, 2), record(2, 2, 4, 0)});
    const std::vector<SeenEvent> events = sweep(r);
    // The end of the first segment and the start of the second fall on (2, 2) and share one event,
    // so four ends make three events.
    EXPECT_EQ(3u, events.size());
    EXPECT_EQ(0, countCrossingEvents(events));
}

TEST(OdGeSweepLine, ThreeStartsAtOnePointAreOneEventOrderedBySlope)
{
    OdArray<OdGeSweepRecord> r = records({record(0, 0, 4, 4), record(0, 0, 4, 0), record(0, 0, 4, -4)});
    const std::vector<SeenEvent> events = sweep(r);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(3u, events[0].entries.size());
    for (const auto& entry : events[0].entries)
        EXPECT_EQ(0, entry.second);
    // The slopes are 1, 0 and -1, so just right of the common point the last record is lowest.
    EXPECT_EQ((std::vector<OdInt32>{2, 1, 0}), events[1].status);
}

TEST(OdGeSweepLine, NearlyParallelSegmentsNeverCross)
{
    OdGePoint2d p;
    // The slopes are 1e-12 and -1e-12, so the sine of the angle between the lines is about 2e-12:
    // parallel for the default tolerance, but not for 1e-13.
    const OdGeSweepRecord a = record(0, 0, 10, 1e-11);
    const OdGeSweepRecord b = record(0, 1e-11, 10, 0);
    EXPECT_FALSE(odgeSweepIntersect(a, b, kOdGeDefaultTol, p));
    EXPECT_TRUE(odgeSweepIntersect(a, b, 1e-13, p));
    OdArray<OdGeSweepRecord> r = records({a, b});
    EXPECT_EQ(0, countCrossingEvents(sweep(r, OdGeTol(kOdGeDefaultTol, 1e-13))));
}

TEST(OdGeSweepLine, LargeBundlesOfIdenticalSegmentsKeepTheirParity)
{
    for (int copies : {12, 13}) {
        SCOPED_TRACE(copies);
        OdArray<OdGeSweepRecord> r;
        for (int i = 0; i < copies; ++i)
            r.push_back(record(0, 0, 1, 1));
        const std::vector<SeenEvent> events = sweep(r);
        ASSERT_EQ(2u, events.size());
        // The status keeps fewer entries than were started, but an odd number stays odd and an
        // even one even: 13 copies leave 1, 12 leave 2.
        EXPECT_EQ(copies % 2 ? 1u : 2u, events[1].status.size());
    }
}

TEST(OdGeSweepLine, CloseEventsShareOneAbscissa)
{
    const OdGeTol tol(kOdGeDefaultTol, 1e-3);
    // The second segment starts 0.00005 right of the first one's end, within a tenth of the
    // tolerance 1e-3. The abscissas become one, but the heights 0.5 and 2 still make two events.
    OdArray<OdGeSweepRecord> r = records({record(0, 0, 1, 0.5), record(1.00005, 2, 2, 3)});
    const std::vector<SeenEvent> events = sweep(r, tol);
    ASSERT_EQ(4u, events.size());
    EXPECT_EQ(1.0, events[1].point.x);
    EXPECT_EQ(1.0, events[2].point.x);
    // The snapped abscissa is written back into the caller's record.
    EXPECT_EQ(1.0, r[1].x0);
}

TEST(OdGeSweepLine, ASegmentCrossingABundleCrossesEveryMember)
{
    // Two overlapping segments along y = x, then one crossing both at (2.5, 2.5).
    OdArray<OdGeSweepRecord> r = records({record(0, 0, 4, 4), record(0.5, 0.5, 5, 5), record(1, 4, 4, 1)});
    const std::vector<SeenEvent> events = sweep(r);
    const SeenEvent* crossing = nullptr;
    for (const SeenEvent& e : events) {
        // The crossing point is computed, so it is looked up with a tolerance rather than by
        // equality.
        if (e.point.isEqualTo(OdGePoint2d(2.5, 2.5), OdGeTol(1e-9)))
            crossing = &e;
    }
    ASSERT_NE(nullptr, crossing);
    EXPECT_EQ((std::vector<std::pair<OdInt32, int>>{{0, 2}, {1, 2}, {2, 2}}), crossing->entries);
    // Rules out a second crossing event beside the shared one, such as one for each member of the
    // bundle.
    EXPECT_EQ(1, countCrossingEvents(events));
}

TEST(OdGeSweepLine, EveryEventIsSeenOnceInOrder)
{
    OdArray<OdGeSweepRecord> r;
    // The starts run from x = 0 to 14.43 and the ends from 20 to 28.19, so all 40 segments are in
    // the status together in between. The remainders scatter the heights so that many of them
    // cross.
    for (int i = 0; i < 40; ++i)
        r.push_back(record(i * 0.37, (i * 7 % 11) * 1.3, 20 + i * 0.21, (i * 5 % 13) * 0.9));
    const std::vector<SeenEvent> events = sweep(r);
    for (std::size_t i = 1; i < events.size(); ++i)
        EXPECT_LE(events[i - 1].point.x, events[i].point.x + 1e-11) << i;
    // The right ends lie 0.21 apart, so only the last segment can remain when the last event
    // comes.
    EXPECT_TRUE(events.back().status.size() <= 1);
}
