/*
 * Checks the dash generator from the outside: small boundaries and pattern lines go in through
 * generate, and a recording taker keeps what comes out. The tests then compare the recorded
 * dashes, their number and the result code with values worked out by hand. Most boundaries are
 * rectangles placed so that some lines of the family fall on the extremes, where the generator
 * draws nothing; the expected counts rely on that.
 */
#include "ge/hatch/OdGeHatchDashes.h"

#include "ge/OdGeTol.h"
#include "ge/testing/HatchTestBoundary.h"
#include "runtime/OdError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

const double kPi = 3.141592653589793;
const OdGeTol kTol(1e-5, 1e-5);

struct Dash {
    OdGePoint2d start;
    OdGePoint2d end;
};

// Keeps each dash it is handed, in order of arrival. A refused dash is stored too, so a recorder
// refusing index 0 ends up with one dash, not none.
class DashRecorder : public OdGeHatchDashTaker {
public:
    explicit DashRecorder(int refuseAt = -1) : m_refuseAt(refuseAt) {}
    bool addDash(const OdGePoint2d& start, const OdGePoint2d& end) override
    {
        dashes.push_back({start, end});
        // The index of the dash just stored is compared; the default of -1 matches no index, so
        // nothing is refused.
        return int(dashes.size()) - 1 != m_refuseAt;
    }

    // The dashes on the horizontal line y (within 1e-9), as (from x, to x) with from <= to.
    std::vector<std::pair<double, double>> onHorizontal(double y) const
    {
        std::vector<std::pair<double, double>> runs;
        for (const Dash& d : dashes) {
            // A tolerance is needed because horizontal lines are rotated by a quarter turn and
            // back, which leaves rounding errors in y.
            if (std::fabs(d.start.y - y) < 1e-9 && std::fabs(d.end.y - y) < 1e-9)
                runs.push_back({std::min(d.start.x, d.end.x), std::max(d.start.x, d.end.x)});
        }
        return runs;
    }

    std::vector<Dash> dashes;

private:
    int m_refuseAt;
};

OdGeHatchLineDef patternLine(double angle, OdGePoint2d base, OdGeVector2d offset, std::vector<double> dashes = {})
{
    OdGeHatchLineDef line;
    line.angle = angle;
    line.basePoint = base;
    line.offset = offset;
    for (double d : dashes)
        line.dashes.push_back(d);
    return line;
}

OdResult generate(const TestBoundary& boundary, const std::vector<OdGeHatchLineDef>& lines, DashRecorder& recorder,
                  unsigned maxLines = 1000000, const OdGeTol& tol = kTol)
{
    OdArray<OdGeHatchLineDef> pattern;
    for (const OdGeHatchLineDef& line : lines)
        pattern.push_back(line);
    // Style 0 is passed for each test, so the style is not varied here.
    return odgeGenerateHatchDashes(pattern, boundary.segments, boundary.loops, boundary.flags, tol, 0, maxLines,
                                   recorder);
}

// Compares by position in the list, so the runs must come in the expected order as well as in the
// expected number.
bool near(const std::vector<std::pair<double, double>>& got, const std::vector<std::pair<double, double>>& want)
{
    if (got.size() != want.size())
        return false;
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (std::fabs(got[i].first - want[i].first) > 1e-9 || std::fabs(got[i].second - want[i].second) > 1e-9)
            return false;
    }
    return true;
}

typedef std::vector<std::pair<double, double>> Runs;

TestBoundary rectangle(double x0, double y0, double x1, double y1)
{
    TestBoundary boundary;
    boundary.addRectangle(x0, y0, x1, y1, 0x10);
    return boundary;
}

}  // namespace

// With the pattern 2, -1 the period is 3: on the stroke from 0 to 6 the dashes are 0 to 2 and 3 to
// 5, and the last gap ends at 6. A negative spacing is turned round by the generator and must give
// the same lines as the positive one.
TEST(OdGeHatchDashes, SolidAndDashedHorizontalLines)
{
    struct Case {
        const char* name;
        OdGeVector2d offset;
        std::vector<double> dashes;
        Runs perLine;
    };
    const Case cases[] = {
        {"solid", {0, 1}, {}, {{0, 6}}},
        {"dashes 2, gap 1", {0, 1}, {2, -1}, {{0, 2}, {3, 5}}},
        {"negative spacing", {0, -1}, {}, {{0, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DashRecorder recorder;
        EXPECT_EQ(eOk, generate(rectangle(0, 0, 6, 4), {patternLine(0.0, {0, 0}, c.offset, c.dashes)}, recorder));
        for (double y : {1.0, 2.0, 3.0})
            EXPECT_TRUE(near(recorder.onHorizontal(y), c.perLine)) << y;
        // The lines y = 0 and y = 4 lie on the boundary's extremes and are skipped, which leaves
        // the three lines y = 1, 2 and 3 counted below.
        EXPECT_TRUE(recorder.onHorizontal(0.0).empty());
        EXPECT_TRUE(recorder.onHorizontal(4.0).empty());
        EXPECT_EQ(3 * c.perLine.size(), recorder.dashes.size());
    }
}

TEST(OdGeHatchDashes, DashCutAtTheBoundary)
{
    DashRecorder recorder;
    EXPECT_EQ(eOk, generate(rectangle(0, 0, 10.5, 10), {patternLine(0.0, {0, 0}, {0, 1}, {1, -1})}, recorder));
    // The sixth dash would run from 10 to 11 and is clamped to the stroke's end at 10.5.
    EXPECT_TRUE(near(recorder.onHorizontal(5.0), {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 10.5}}));
}

// An offset along the line itself leaves no spacing across it, so the first pattern line is passed
// over; the three dashes are the solid lines of the second one.
TEST(OdGeHatchDashes, ParallelOffsetSkipsOnlyItsPatternLine)
{
    DashRecorder recorder;
    EXPECT_EQ(eOk, generate(rectangle(0, 0, 6, 4),
                            {patternLine(0.0, {0, 0}, {1, 0}), patternLine(0.0, {0, 0}, {0, 1})}, recorder));
    EXPECT_EQ(3u, recorder.dashes.size());
}

// Vertical lines (no rotation) x = 1, 2, 3 over the rectangle from y = 0 to 6, with dots 2 apart.
TEST(OdGeHatchDashes, DotsAtStrokeEndsAreDrawnOnlyInside)
{
    struct Case {
        const char* name;
        double baseY;
        std::vector<double> dashes;
        std::vector<double> dotsPerLine;
    };
    // The period is 2 and the stroke runs from 0 to 6. With the base at 0 a leading dot falls on
    // 0, 2 and 4, and the cutter stops once its position reaches 6; a dot after the gap falls on
    // 2, 4 and 6, the end included. With the base at 1 the cutter starts at 1 - 2 = -1, so the
    // dots at -1 and at 7 must be dropped.
    const Case cases[] = {
        {"dot on the start", 0.0, {0, -2}, {0, 2, 4}},
        {"dot on the end", 0.0, {-2, 0}, {2, 4, 6}},
        {"dot before the start left out", 1.0, {0, -2}, {1, 3, 5}},
        {"dot past the end left out", 1.0, {-2, 0}, {1, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DashRecorder recorder;
        EXPECT_EQ(eOk, generate(rectangle(0, 0, 4, 6), {patternLine(kPi / 2, {0, c.baseY}, {1, 0}, c.dashes)},
                                recorder));
        std::vector<double> onLine2;
        for (const Dash& d : recorder.dashes) {
            // A dot is handed over as a dash whose start and end are the same point.
            EXPECT_EQ(d.start, d.end);
            if (std::fabs(d.start.x - 2.0) < 1e-9)
                onLine2.push_back(d.start.y);
        }
        // Exact comparison works because the angle of kPi / 2 gives a rotation of zero, and the
        // positions are small whole numbers.
        EXPECT_EQ(c.dotsPerLine, onLine2);
        EXPECT_EQ(3 * c.dotsPerLine.size(), recorder.dashes.size());
    }
}

TEST(OdGeHatchDashes, ResultCodes)
{
    DashRecorder tooMany;
    // A width of 100 at spacing 1 needs 100 lines against a limit of 5. The count is checked
    // before the sweep, so no dash has been handed over.
    EXPECT_EQ(kOdGeHatchTooManyLines,
              generate(rectangle(0, 0, 100, 10), {patternLine(kPi / 2, {0, 0}, {1, 0})}, tooMany, 5));
    EXPECT_TRUE(tooMany.dashes.empty());

    DashRecorder refusing(0);
    EXPECT_EQ(kOdGeHatchStopped, generate(rectangle(0, 0, 6, 4), {patternLine(0.0, {0, 0}, {0, 1})}, refusing));
    EXPECT_EQ(1u, refusing.dashes.size());

    TestBoundary badLoop = rectangle(0, 0, 6, 4);
    // Points one segment at a loop with no entry in the flags; the error raised in the sweep must
    // come back as a code, not as an exception.
    badLoop.loops[1] = 7;
    DashRecorder none;
    EXPECT_EQ(eInvalidIndex, generate(badLoop, {patternLine(0.0, {0, 0}, {0, 1})}, none));
    EXPECT_TRUE(none.dashes.empty());
}

// Boundaries that must end with a code or with nothing, never a crash or a hang.
TEST(OdGeHatchDashes, BadBoundariesEndCleanly)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        TestBoundary boundary;
        OdGeHatchLineDef line;
        OdGeTol tol;
        OdResult want;
    };
    TestBoundary withNaN = rectangle(0, 0, 6, 4);
    withNaN.segments[1].set(OdGePoint2d(6, 0), OdGePoint2d(6, nan));
    TestBoundary withInfinity = rectangle(0, 0, 6, 4);
    withInfinity.segments[0].set(OdGePoint2d(-inf, 0), OdGePoint2d(6, 0));
    TestBoundary identical;
    for (int i = 0; i < 10000; ++i)
        identical.addSegment(0, 0, 5, 3, 0);
    identical.flags.push_back(0);
    TestBoundary vertical;
    for (int i = 0; i < 5; ++i)
        vertical.addSegment(i, 0, i, 10, 0);
    vertical.flags.push_back(0);
    const OdGeHatchLineDef horizontal = patternLine(0.0, {0, 0}, {0, 1});
    // The spacing of 1e-300 counts as no spacing, so its pattern line is skipped with eOk. A width
    // of 2e300 over 1e-9 overflows to infinity, which fails the limit test and gives the too-many
    // code. Adding 1e-300 to 1e12 gives 1e12 again, so a walk along such dashes makes no headway
    // and has to be broken off.
    const Case cases[] = {
        {"NaN coordinate", withNaN, horizontal, kTol, eInvalidInput},
        {"infinite coordinate", withInfinity, horizontal, kTol, eInvalidInput},
        {"10,000 identical segments", identical, horizontal, kTol, eOk},
        {"all segments along the lines", vertical, patternLine(kPi / 2, {0, 0}, {1, 0}), kTol, eOk},
        {"spacing of 1e-300", rectangle(0, 0, 6, 4), patternLine(0.0, {0, 0}, {0, 1e-300}), kTol, eOk},
        {"more lines than doubles count", rectangle(-1e300, 0, 1e300, 4), patternLine(kPi / 2, {0, 0}, {1e-9, 0}),
         kTol, kOdGeHatchTooManyLines},
        {"dashes of 1e-300 far from the origin", rectangle(0, 1e12, 4, 1e12 + 10),
         patternLine(kPi / 2, {0, 1e12}, {1, 0}, {1e-300}), OdGeTol(kOdGeDefaultTol, 0.0), eOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DashRecorder recorder;
        EXPECT_EQ(c.want, generate(c.boundary, {c.line}, recorder, 1000000, c.tol));
        // With a single pattern line, these errors arise before its first dash, so the recorder
        // must be empty.
        if (c.want != eOk) {
            EXPECT_TRUE(recorder.dashes.empty());
        }
    }
}

// The first stroke is the lowest position not below x. For x = 0.6, floor((0.25 - 0.6) / 0.5) is
// -1, giving 0.25 + 0.5 = 0.75; x = 0.75 is itself a position and is returned unchanged; for x =
// -1.3 the floor is 3, giving 0.25 - 1.5 = -1.25.
TEST(OdGeHatchDashes, EqualStepPositions)
{
    const OdGeEqualStepHatchStrokes positions(0.25, 0.5);
    EXPECT_DOUBLE_EQ(0.75, positions.firstStroke(0.6));
    EXPECT_DOUBLE_EQ(0.75, positions.firstStroke(0.75));
    EXPECT_DOUBLE_EQ(-1.25, positions.firstStroke(-1.3));
    EXPECT_DOUBLE_EQ(1.25, positions.nextStroke(0.75));
}
