/*
 * Runs the polygon clipper on small shapes whose areas can be worked out by hand, on seeded random
 * shapes, and on input that is malformed, nearly degenerate or starved of memory. The usual path
 * is to build polygons from contours, clip them through clippedArea, and compare the area that
 * comes back with an expected one. Where a call must not disturb its inputs, snapshot is taken
 * before it and compared afterwards with sameSnapshot. Where a call may throw, the result starts
 * with a contour count of 7 and null arrays, so any write to the count shows. The tests share no
 * state: each builds its own polygons.
 */
#include "ge/clip/SbcClipper.h"

#include "ge/testing/SbcTestPolygons.h"
#include "runtime/OdError.h"
#include "runtime/testing/AllocFailureInjector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The failure tests loop over this list, because malformed input and failed allocations must be
// handled alike under every operation.
const SbcOp kAllOps[] = {kSbcDifference, kSbcIntersection, kSbcXor, kSbcUnion};

// A deep copy of a polygon's counts and coordinates, to show that a call left it as given.
std::vector<std::pair<OdInt32, TestContour>> snapshot(const SbcPolygon& polygon)
{
    // Keeps the signed count beside the coordinates, so a contour whose count merely changed sign
    // no longer matches. Hole flags are not recorded.
    std::vector<std::pair<OdInt32, TestContour>> copy;
    for (OdInt32 c = 0; c < polygon.numContours; ++c) {
        const SbcVertexList& contour = polygon.contours[c];
        // The sign only says whether the contour takes part; the array still holds the magnitude.
        // A count of -4 is stored as -4 together with all four vertices.
        const OdInt32 n = contour.numVertices < 0 ? -contour.numVertices : contour.numVertices;
        copy.emplace_back(contour.numVertices, TestContour(contour.vertices, contour.vertices + n));
    }
    return copy;
}

// Compares coordinates exactly, with no tolerance, since an untouched input must come back with
// the same values. A NaN would never match itself, so this suits finite coordinates only.
bool sameSnapshot(const std::vector<std::pair<OdInt32, TestContour>>& a,
                  const std::vector<std::pair<OdInt32, TestContour>>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t c = 0; c < a.size(); ++c) {
        if (a[c].first != b[c].first || a[c].second.size() != b[c].second.size())
            return false;
        for (std::size_t v = 0; v < a[c].second.size(); ++v) {
            if (a[c].second[v].x != b[c].second[v].x || a[c].second[v].y != b[c].second[v].y)
                return false;
        }
    }
    return true;
}

// Clips and returns only the area of the result. Along the way it checks that each contour has at
// least three vertices, so the tests that go through here also cover the dropping of degenerate
// contours.
double clippedArea(SbcOp op, SbcPolygon* subject, SbcPolygon* clip)
{
    PolygonHolder result;
    sbcClipPolygons(op, subject, clip, result.get());
    for (OdInt32 c = 0; c < result->numContours; ++c)
        EXPECT_GT(result->contours[c].numVertices, 2);
    return polygonArea(*result.get());
}

}  // namespace

// With one side empty, union and exclusive-or must return the other side, difference must return
// the subject, and intersection must return nothing.
TEST(SbcClipper, EmptyInputsGiveTheTrivialResults)
{
    PolygonHolder unit(makePolygon({square(0, 0, 1, 1)}));
    PolygonHolder empty;
    struct Case {
        const char* name;
        SbcOp op;
        bool subjectEmpty;
        bool clipEmpty;
        double area;
        int contours;
    };
    const Case cases[] = {
        {"intersection with an empty clip", kSbcIntersection, false, true, 0.0, 0},
        {"intersection of an empty subject", kSbcIntersection, true, false, 0.0, 0},
        {"difference of an empty subject", kSbcDifference, true, false, 0.0, 0},
        {"union of an empty subject", kSbcUnion, true, false, 1.0, 1},
        {"exclusive-or of an empty subject", kSbcXor, true, false, 1.0, 1},
        {"difference by an empty clip", kSbcDifference, false, true, 1.0, 1},
        {"union of two empty polygons", kSbcUnion, true, true, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolygonHolder result;
        // The two flags replace either side by the empty polygon; the unit square stands on the
        // other, so a result that is not empty has area 1.
        EXPECT_FALSE(sbcClipPolygons(c.op, c.subjectEmpty ? empty.get() : unit.get(),
                                     c.clipEmpty ? empty.get() : unit.get(), result.get()));
        EXPECT_EQ(c.contours, result->numContours);
        EXPECT_DOUBLE_EQ(c.area, polygonArea(*result.get()));
        if (c.contours == 1) {
            EXPECT_EQ(4, result->contours[0].numVertices);
            EXPECT_EQ(0, result->holes[0]);
        } else {
            // An empty result must have null arrays as well as a zero count.
            EXPECT_EQ(nullptr, result->contours);
            EXPECT_EQ(nullptr, result->holes);
        }
    }
}

// The gap between x = 1 and x = 3 keeps the squares apart, so nothing may be merged: two contours
// of four vertices, with areas 1 + 1 = 2.
TEST(SbcClipper, UnionOfDisjointSquaresGivesTwoOuterContours)
{
    PolygonHolder a(makePolygon({square(0, 0, 1, 1)}));
    PolygonHolder b(makePolygon({square(3, 0, 4, 1)}));
    PolygonHolder result;
    sbcClipPolygons(kSbcUnion, a.get(), b.get(), result.get());
    ASSERT_EQ(2, result->numContours);
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(0, result->holes[c]);
        EXPECT_EQ(4, result->contours[c].numVertices);
    }
    EXPECT_DOUBLE_EQ(2.0, polygonArea(*result.get()));
}

TEST(SbcClipper, SquareMinusInnerSquareHasAHole)
{
    PolygonHolder outer(makePolygon({square(0, 0, 4, 4)}));
    PolygonHolder inner(makePolygon({square(1, 1, 2, 2)}));
    PolygonHolder result;
    sbcClipPolygons(kSbcDifference, outer.get(), inner.get(), result.get());
    ASSERT_EQ(2, result->numContours);
    // The order of the two contours is not assumed. The flag of each one decides whether it must
    // be the hole of area 1 or the outer square of area 16, and the sum of the flags shows that
    // there is exactly one hole, flagged with 1.
    int holes = 0;
    for (int c = 0; c < 2; ++c) {
        holes += result->holes[c];
        if (result->holes[c])
            EXPECT_DOUBLE_EQ(1.0, contourArea(result->contours[c]));
        else
            EXPECT_DOUBLE_EQ(16.0, contourArea(result->contours[c]));
    }
    EXPECT_EQ(1, holes);
}

TEST(SbcClipper, VerticesInsideAHorizontalRunGiveNoOutputVertex)
{
    // The top edge at y = 2 runs from x = 2 to x = 0 through 1.5, 1 and 0.5. Those three points
    // must vanish, leaving four of the seven vertices, all with x at 0 or 2.
    PolygonHolder subject(makePolygon({{{0, 0}, {2, 0}, {2, 2}, {1.5, 2}, {1, 2}, {0.5, 2}, {0, 2}}}));
    PolygonHolder empty;
    PolygonHolder result;
    sbcClipPolygons(kSbcUnion, subject.get(), empty.get(), result.get());
    ASSERT_EQ(1, result->numContours);
    EXPECT_EQ(4, result->contours[0].numVertices);
    for (int v = 0; v < 4; ++v)
        EXPECT_TRUE(result->contours[0].vertices[v].x == 0.0 || result->contours[0].vertices[v].x == 2.0);

    // A contour along one height contributes nothing.
    PolygonHolder flat(makePolygon({{{0, 1}, {1, 1}, {3, 1}}}));
    PolygonHolder none;
    sbcClipPolygons(kSbcUnion, flat.get(), empty.get(), none.get());
    EXPECT_EQ(0, none->numContours);
}

TEST(SbcClipper, ContoursOfOneOrTwoVerticesAreDropped)
{
    // Besides the triangle it leaves, this difference builds a contour of two vertices.
    PolygonHolder subject(makePolygon({{{1, 0}, {1, 1}, {2, 2}, {1, 2}}}));
    // The subject runs up and down the line x = 1 between y = 0 and y = 1, which encloses nothing,
    // so its area is that of the triangle (1,1), (2,2), (1,2): 0.5. The clip lies at or below y =
    // 1 and meets that triangle nowhere, so the difference keeps all of it. The clip's repeated
    // last vertex adds an edge of no length.
    PolygonHolder clip(makePolygon({{{1, 0}, {2, 0}, {0, 1}, {0, 1}}}));
    PolygonHolder result;
    sbcClipPolygons(kSbcDifference, subject.get(), clip.get(), result.get());
    ASSERT_EQ(1, result->numContours);
    EXPECT_EQ(3, result->contours[0].numVertices);
    EXPECT_DOUBLE_EQ(0.5, polygonArea(*result.get()));
}

// The polygons are built anew for each operation, because the run itself turns the count positive
// and a second run would then include the contour.
TEST(SbcClipper, NegativeCountTakesNoPartAndComesBackPositive)
{
    for (SbcOp op : {kSbcUnion, kSbcXor, kSbcIntersection, kSbcDifference}) {
        SCOPED_TRACE(int(op));
        PolygonHolder subject(makePolygon({square(0, 0, 2, 2), square(10, 10, 11, 11)}));
        PolygonHolder clip(makePolygon({square(1, 1, 3, 3)}));
        subject->contours[1].numVertices = -4;
        // The expected area comes from a subject that never had the second square. For the union
        // that is 4 + 4 - 1 = 7; had the square at (10,10) taken part, it would be 8. The
        // intersection would not show the difference, as that square lies clear of the clip.
        const double withoutSecond = [&] {
            PolygonHolder alone(makePolygon({square(0, 0, 2, 2)}));
            PolygonHolder other(makePolygon({square(1, 1, 3, 3)}));
            return clippedArea(op, alone.get(), other.get());
        }();
        EXPECT_DOUBLE_EQ(withoutSecond, clippedArea(op, subject.get(), clip.get()));
        EXPECT_EQ(4, subject->contours[1].numVertices);
    }
}

// Each input has one contour that overlaps the other input and one far away from it. The far ones
// can be ruled out early, but this must leave no trace in their counts.
TEST(SbcClipper, PreselectionLeavesTheInputsAsGiven)
{
    PolygonHolder subject(makePolygon({square(0, 0, 2, 2), square(10, 10, 11, 11)}));
    PolygonHolder clip(makePolygon({square(1, 1, 3, 3), square(-9, -9, -8, -8)}));
    const auto subjectBefore = snapshot(*subject.get());
    const auto clipBefore = snapshot(*clip.get());
    EXPECT_DOUBLE_EQ(1.0, clippedArea(kSbcIntersection, subject.get(), clip.get()));
    // The squares overlap in an area of 1. The difference keeps 4 - 1 of the near square and the
    // whole far square of area 1, while the clip's far square removes nothing.
    EXPECT_DOUBLE_EQ(4.0 - 1.0 + 1.0, clippedArea(kSbcDifference, subject.get(), clip.get()));
    // Compared after both calls, so a count left negative by either of them would be found here.
    EXPECT_TRUE(sameSnapshot(subjectBefore, snapshot(*subject.get())));
    EXPECT_TRUE(sameSnapshot(clipBefore, snapshot(*clip.get())));
}

TEST(SbcClipper, AnInputPassedAsTheResultIsFreedAndOverwritten)
{
    // A plain record rather than a holder: the call frees the arrays of this input and writes the
    // result into the same record, which the test then frees by hand.
    SbcPolygon subject = makePolygon({square(0, 0, 2, 2)});
    PolygonHolder clip(makePolygon({square(1, 1, 3, 3)}));
    sbcClipPolygons(kSbcIntersection, &subject, clip.get(), &subject);
    ASSERT_EQ(1, subject.numContours);
    EXPECT_DOUBLE_EQ(1.0, polygonArea(subject));
    sbcFreePolygon(&subject);

    // The same on the paths that find nothing to clip.
    SbcPolygon clipAsResult = makePolygon({square(0, 0, 1, 1)});
    // Both calls below end without contours, one because the subject is empty and the other
    // because the only contour is flat. The aliased input has to be replaced on these short paths
    // too.
    PolygonHolder empty;
    sbcClipPolygons(kSbcIntersection, empty.get(), &clipAsResult, &clipAsResult);
    EXPECT_EQ(0, clipAsResult.numContours);
    SbcPolygon flat = makePolygon({{{0, 1}, {1, 1}, {3, 1}}});
    sbcClipPolygons(kSbcUnion, &flat, empty.get(), &flat);
    EXPECT_EQ(0, flat.numContours);
}

// A null in each of the three positions in turn. The result must still be empty after the first
// two calls, which shows that they wrote no contours.
TEST(SbcClipper, NullArgumentsDoNothing)
{
    PolygonHolder a(makePolygon({square(0, 0, 1, 1)}));
    PolygonHolder result;
    EXPECT_FALSE(sbcClipPolygons(kSbcUnion, nullptr, a.get(), result.get()));
    EXPECT_FALSE(sbcClipPolygons(kSbcUnion, a.get(), nullptr, result.get()));
    EXPECT_FALSE(sbcClipPolygonsKeepsClip(kSbcIntersection, a.get(), a.get(), nullptr));
    EXPECT_EQ(0, result->numContours);
    sbcFreePolygon(nullptr);
}

TEST(SbcClipper, KeepsClipOnlyForAnIntersectionInsideTheSubject)
{
    struct Case {
        const char* name;
        SbcOp op;
        TestContour clip;
        bool keeps;
    };
    // The first two clips are the unit square from (1,1) to (2,2), the second of them with its
    // first point repeated at the end, which must not spoil the match. The third crosses the
    // subject's side at x = 4. The last two use the inner square again, so only the operation
    // makes them false.
    const Case cases[] = {
        {"clip strictly inside", kSbcIntersection, square(1, 1, 2, 2), true},
        {"clip reversed and closed twice", kSbcIntersection, {{1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}}, true},
        {"clip crossing the boundary", kSbcIntersection, square(3, 1, 5, 2), false},
        {"union", kSbcUnion, square(1, 1, 2, 2), false},
        {"difference", kSbcDifference, square(1, 1, 2, 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolygonHolder subject(makePolygon({square(0, 0, 4, 4)}));
        PolygonHolder clip(makePolygon({c.clip}));
        PolygonHolder result;
        EXPECT_EQ(c.keeps, sbcClipPolygonsKeepsClip(c.op, subject.get(), clip.get(), result.get()));
        if (c.keeps) {
            // The report does not replace the result: the clip's area of 1 must still be written
            // out.
            EXPECT_DOUBLE_EQ(1.0, polygonArea(*result.get()));
        }
        // The plain entry never reports it.
        PolygonHolder again;
        EXPECT_FALSE(sbcClipPolygons(c.op, subject.get(), clip.get(), again.get()));
    }
}

// Area identities over seeded random polygons of every shape the clipper meets in general
// position (several edges crossing at one point are beyond the scanbeam method's exactness), and
// agreement with areas worked out without the clipper.
TEST(SbcClipper, AreasOfRandomPolygonsAgree)
{
    // A shape's make is called twice, first with an empty list and then with the contours of the
    // first polygon, so that the second polygon can be built from the first.
    struct Shape {
        const char* name;
        std::vector<TestContour> (*make)(RandomContours&, const std::vector<TestContour>& first);
    };
    const Shape shapes[] = {
        {"convex", [](RandomContours& r, const std::vector<TestContour>&) {
             return std::vector<TestContour>{r.radial(12, 5, 5, 4, 4)};
         }},
        {"concave", [](RandomContours& r, const std::vector<TestContour>&) {
             return std::vector<TestContour>{r.radial(20, 5, 5, 1, 5)};
         }},
        {"self-crossing", [](RandomContours& r, const std::vector<TestContour>&) {
             return std::vector<TestContour>{r.scattered(15, 10), r.scattered(6, 10)};
         }},
        {"with a hole", [](RandomContours& r, const std::vector<TestContour>&) {
             return std::vector<TestContour>{r.radial(16, 5, 5, 3.5, 5), r.radial(9, 5, 5, 1, 2.5)};
         }},
        {"sharing edges with the first", [](RandomContours& r, const std::vector<TestContour>& first) {
             // Every third vertex moved: the edges between the others coincide with the first's.
             TestContour contour = first.empty() ? r.radial(15, 5, 5, 2, 5) : first[0];
             if (!first.empty()) {
                 // With 15 vertices, numbers 0, 3, 6, 9 and 12 move. The edges 1-2, 4-5, 7-8,
                 // 10-11 and 13-14 stay, so five edges coincide exactly with edges of the first
                 // polygon.
                 for (std::size_t i = 0; i < contour.size(); i += 3)
                     contour[i] = {r.unit() * 10, r.unit() * 10};
             }
             return std::vector<TestContour>{contour};
         }},
        {"overlapping rectangles", [](RandomContours& r, const std::vector<TestContour>&) {
             // The cast to int gives whole x coordinates, and the heights are fixed between 0 and
             // 3. Sides of different rectangles therefore often fall on the same line, within one
             // polygon and between the two.
             const double x = double(int(r.unit() * 4));
             return std::vector<TestContour>{square(x, 0, x + 3, 3), square(2, 1, 5, 2),
                                             square(double(int(r.unit() * 4)), 1, 5, 3)};
         }},
    };
    for (const Shape& shape : shapes) {
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(std::string(shape.name) + " seed " + std::to_string(seed));
            // One generator feeds both polygons, so the order of the next two calls is part of
            // what a seed means. The trace names the shape and the seed, which is enough to repeat
            // a failure.
            RandomContours random(seed);
            const std::vector<TestContour> contoursA = shape.make(random, {});
            const std::vector<TestContour> contoursB = shape.make(random, contoursA);
            PolygonHolder a(makePolygon(contoursA));
            PolygonHolder b(makePolygon(contoursB));
            PolygonHolder none;
            // Union with nothing measures a polygon under the even-odd rule, which matters for
            // shapes that cross themselves: a doubly covered part does not count.
            const double areaA = clippedArea(kSbcUnion, a.get(), none.get());
            const double areaB = clippedArea(kSbcUnion, b.get(), none.get());
            const double both = clippedArea(kSbcIntersection, a.get(), b.get());
            const double either = clippedArea(kSbcUnion, a.get(), b.get());
            const double aOnly = clippedArea(kSbcDifference, a.get(), b.get());
            const double once = clippedArea(kSbcXor, a.get(), b.get());
            // The tolerance grows with the areas, and the added 1 keeps it above zero when both
            // are tiny.
            const double tol = 1e-9 * (areaA + areaB + 1.0);
            // The overlap is counted once in each area, so it is taken off once. Areas 4 and 4
            // with an overlap of 1 give a union of 7, a difference of 3 and an exclusive-or of 6.
            EXPECT_NEAR(either, areaA + areaB - both, tol);
            EXPECT_NEAR(aOnly, areaA - both, tol);
            EXPECT_NEAR(once, either - both, tol);
            // The identities alone would also hold if each area came back as zero. These two lines
            // tie the results to areas worked out from the raw contours.
            EXPECT_NEAR(both, referenceArea(kSbcIntersection, contoursA, contoursB), tol);
            EXPECT_NEAR(once, referenceArea(kSbcXor, contoursA, contoursB), tol);

            // The strips must cover the same area as the contours of the same intersection.
            StripsHolder strips;
            sbcClipToStrips(kSbcIntersection, a.get(), b.get(), strips.get());
            EXPECT_NEAR(both, stripsArea(*strips.get()), tol);
        }
    }
}

TEST(SbcClipper, MalformedInputIsRefusedOrGivesNothing)
{
    struct Case {
        const char* name;
        void (*spoil)(SbcPolygon&);
    };
    // Each entry spoils one thing in a polygon of two squares. The lowest count is a case of its
    // own because its magnitude does not fit in an OdInt32, so it cannot be made positive like
    // other negative counts.
    const Case refused[] = {
        {"negative contour count", [](SbcPolygon& p) { p.numContours = -1; }},
        {"null contours", [](SbcPolygon& p) { p.contours = nullptr; }},
        {"null hole flags", [](SbcPolygon& p) { p.holes = nullptr; }},
        {"null vertices", [](SbcPolygon& p) { p.contours[1].vertices = nullptr; }},
        {"lowest count", [](SbcPolygon& p) { p.contours[1].numVertices = INT32_MIN; }},
        {"NaN", [](SbcPolygon& p) { p.contours[0].vertices[2].y = std::numeric_limits<double>::quiet_NaN(); }},
        {"infinity", [](SbcPolygon& p) { p.contours[1].vertices[0].x = -std::numeric_limits<double>::infinity(); }},
    };
    for (const Case& c : refused) {
        for (SbcOp op : kAllOps) {
            SCOPED_TRACE(std::string(c.name) + " op " + std::to_string(int(op)));
            SbcPolygon bad = makePolygon({square(0, 0, 2, 2), square(1, 1, 3, 3)});
            // Keep what the spoiling moves aside, to free it afterwards.
            const SbcPolygon keep = bad;
            // The copy in keep shares the contour array with bad, so a vertex pointer nulled
            // inside that array is lost to both. The two contour records are therefore copied by
            // value as well.
            const SbcVertexList contours[2] = {bad.contours[0], bad.contours[1]};
            c.spoil(bad);
            PolygonHolder good(makePolygon({square(0, 0, 1, 1)}));
            SbcPolygon result = {7, nullptr, nullptr};
            // The bad polygon is passed once as the clip and once as the subject, since both
            // inputs have to be checked.
            for (int asSubject = 0; asSubject < 2; ++asSubject) {
                try {
                    if (asSubject)
                        sbcClipPolygons(op, &bad, good.get(), &result);
                    else
                        sbcClipPolygons(op, good.get(), &bad, &result);
                    ADD_FAILURE() << "accepted";
                } catch (const OdError& error) {
                    EXPECT_EQ(eInvalidInput, error.code());
                }
                // Still 7: the refusal came before anything was written to the result.
                EXPECT_EQ(7, result.numContours);
                StripsHolder strips;
                EXPECT_THROW(sbcClipToStrips(op, &bad, good.get(), strips.get()), OdError);
            }
            // Freed through the saved pointers, because bad may have lost its own or hold a
            // spoiled count.
            odrxFree(contours[0].vertices);
            odrxFree(contours[1].vertices);
            odrxFree(keep.holes);
            odrxFree(keep.contours);
        }
    }

    // 200,000 vertices along one line enclose nothing.
    for (double slope : {0.0, 0.5}) {
        // Slope 0 puts all the vertices at one height; with slope 0.5 the closing edge runs back
        // over all the others. Multiples of 0.5 are exact in a double, so the points lie on the
        // line without rounding.
        TestContour line;
        for (int i = 0; i < 200000; ++i)
            line.push_back({double(i), slope * i});
        PolygonHolder onLine(makePolygon({line}));
        PolygonHolder unit(makePolygon({square(0, 0, 1, 1)}));
        PolygonHolder result;
        sbcClipPolygons(kSbcIntersection, onLine.get(), unit.get(), result.get());
        EXPECT_EQ(0, result->numContours);
    }
}

// Rising heights make one long run of distinct scanbeams and local minima: the run must take
// neither quadratic time nor stack depth in their number.
TEST(SbcClipper, LongRisingZigzagIsClipped)
{
    // Only a positive count and area are asserted. What the test guards is that a run of this size
    // finishes: recursion as deep as the number of minima could exhaust the stack, and quadratic
    // work would take on the order of 200,000 squared steps.
    const int n = 200000;
    PolygonHolder subject(makePolygon({risingZigzag(n)}));
    PolygonHolder clip(makePolygon({square(-1, -1, 2, n + 2)}));
    PolygonHolder result;
    sbcClipPolygons(kSbcIntersection, subject.get(), clip.get(), result.get());
    EXPECT_GT(result->numContours, 0);
    EXPECT_GT(polygonArea(*result.get()), 0.0);
}

TEST(SbcClipper, MemoryFailureAtEveryStepLeavesEverythingAsGiven)
{
    // Created once, outside the loop over operations, so each operation gets different polygons,
    // yet the same ones on each run of the test.
    RandomContours random(7);
    for (SbcOp op : kAllOps) {
        SCOPED_TRACE(int(op));
        PolygonHolder subject(makePolygon({random.scattered(12, 10), random.radial(8, 5, 5, 1, 2)}, {1}));
        PolygonHolder clip(makePolygon({random.radial(10, 4, 4, 2, 5), square(40, 40, 41, 41)}));
        // With a negative count among the inputs, the snapshots also show that a failed call gives
        // the sign back as it was, unlike a completed one, which returns the count positive.
        subject->contours[1].numVertices = -subject->contours[1].numVertices;
        const auto subjectBefore = snapshot(*subject.get());
        const auto clipBefore = snapshot(*clip.get());
        bool finished = false;
        int failures = 0;
        // The request number rises until a call completes without a failure, so the failure moves
        // through the allocations one after another. The limit ends the loop if no call ever
        // completes, and the check on finished then fails.
        for (long request = 0; !finished && request < 10000; ++request) {
            SbcPolygon result = {7, nullptr, nullptr};
            AllocFailureInjector injector(request);
            try {
                sbcClipPolygons(op, subject.get(), clip.get(), &result);
                // A call that completes although an allocation failed would have swallowed the
                // failure.
                EXPECT_FALSE(injector.failed()) << request;
                finished = true;
                sbcFreePolygon(&result);
                subject->contours[1].numVertices = -subject->contours[1].numVertices;
            } catch (const OdError& error) {
                ++failures;
                EXPECT_EQ(eOutOfMemory, error.code());
                const OdString text = error.description();
                // A position of 0 means that the text starts with this prefix; the stage named
                // after it is left open.
                EXPECT_EQ(0, std::u16string(text.c_str()).find(u"sbc malloc failure: ")) << request;
                EXPECT_EQ(7, result.numContours);
                EXPECT_TRUE(sameSnapshot(subjectBefore, snapshot(*subject.get())));
                EXPECT_TRUE(sameSnapshot(clipBefore, snapshot(*clip.get())));
            }
        }
        EXPECT_TRUE(finished);
        // Guards the test itself: had the first call completed at once, none of the checks in the
        // handler would have run.
        EXPECT_GT(failures, 3);
    }
}

// Finite contours with subnormal coordinates: an edge whose height is subnormal has a slope that
// overflows, which gave vertices of -inf and NaN. Every vertex that comes back is finite, or the
// input is refused with the clipper's error, the result left as it was.
TEST(SbcClipper, SubnormalCoordinatesGiveFiniteVerticesOrAreRefused)
{
    // All three magnitudes are below the smallest normal double, about 2.2e-308. The edge from (0,
    // t) to (-1, 0) is 1 wide and about 8.8e-316 high, so width over height is about 1.1e315,
    // beyond the largest double of about 1.8e308.
    const double t = -8.7990166655702629e-316;
    const double u = -5.5846298422879707e-309;
    const double w = 4.5948105063235929e-322;
    const std::vector<TestContour> cases[] = {
        {{{0, t}, {-1, 0}, {0, -1}, {-0.484375, 0}, {0, t}, {0, t}}},
        {{{4, 0}, {13, 4}, {-15, -1}, {-1, -1}}, {{-1, u}, {-3, w}, {-1, u}}},
    };
    for (const std::vector<TestContour>& contours : cases) {
        for (SbcOp op : kAllOps) {
            SCOPED_TRACE(int(op));
            PolygonHolder subject(makePolygon(contours));
            PolygonHolder empty;
            const auto before = snapshot(*subject.get());
            SbcPolygon result = {7, nullptr, nullptr};
            // Either outcome passes: a result with finite vertices throughout, or eInvalidInput
            // with the count still at 7. What may not come back is a result holding an infinity or
            // a NaN.
            try {
                sbcClipPolygons(op, subject.get(), empty.get(), &result);
                for (OdInt32 c = 0; c < result.numContours; ++c) {
                    for (OdInt32 v = 0; v < result.contours[c].numVertices; ++v) {
                        EXPECT_TRUE(std::isfinite(result.contours[c].vertices[v].x));
                        EXPECT_TRUE(std::isfinite(result.contours[c].vertices[v].y));
                    }
                }
                sbcFreePolygon(&result);
            } catch (const OdError& error) {
                EXPECT_EQ(eInvalidInput, error.code());
                EXPECT_EQ(7, result.numContours);
            }
            StripsHolder strips;
            try {
                sbcClipToStrips(op, subject.get(), empty.get(), strips.get());
                for (OdInt32 s = 0; s < strips->numStrips; ++s) {
                    for (OdInt32 v = 0; v < strips->strips[s].numVertices; ++v) {
                        EXPECT_TRUE(std::isfinite(strips->strips[s].vertices[v].x));
                        EXPECT_TRUE(std::isfinite(strips->strips[s].vertices[v].y));
                    }
                }
            } catch (const OdError& error) {
                EXPECT_EQ(eInvalidInput, error.code());
                // The strips started empty, so a refusal must leave them empty.
                EXPECT_EQ(0, strips->numStrips);
            }
            // Checked after both calls and whichever way they ended, since a refusal must not
            // alter the subject either.
            EXPECT_TRUE(sameSnapshot(before, snapshot(*subject.get())));
        }
    }
}
