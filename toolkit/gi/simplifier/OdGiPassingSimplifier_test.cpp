/*
 * Runs a table of cases, one for each primitive passed on, through a simplifier whose target is a
 * recorder. Each case sends one primitive by way of a function pointer, and the shared loop then
 * checks the number of calls, the recorded name and the leading points.
 */
#include "gi/simplifier/OdGiPassingSimplifier.h"

#include "ge/OdGeBoundBlock3d.h"
#include "gi/testing/RecordingConveyorGeometry.h"

#include <gtest/gtest.h>

namespace {

class PassingToRecorder : public OdGiPassingSimplifier {
public:
    RecordingConveyorGeometry target;

protected:
    // passTarget() is const but must give a non-const reference. The cast is sound as long as the
    // simplifier object itself is not declared const, as in the loop below.
    OdGiConveyorGeometry& passTarget() const override { return const_cast<RecordingConveyorGeometry&>(target); }
};

// Each primitive the simplifier passes on reaches the target once, as itself, with its points;
// none is reduced on the way.
TEST(OdGiPassingSimplifier, HandsEachPassedPrimitiveToItsTargetWhole)
{
    const OdGePoint3d points[2] = {OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6)};
    const OdInt32 faces[3] = {2, 0, 1};
    const OdUInt8 kinds[2] = {0, 1};
    OdUInt32 flags = 0;
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can capture nothing; all they use
        // has to come in as parameters.
        void (*send)(OdGiPassingSimplifier&, const OdGePoint3d*, const OdInt32*, const OdUInt8*, OdUInt32&);
        // How many leading recorded points are compared with the input; 0, as for
        // boundaryInfoProc, skips the comparison.
        size_t pointCount;
    };
    const Case cases[] = {
        {"rasterImageProc",
         [](OdGiPassingSimplifier& s, const OdGePoint3d* p, const OdInt32*, const OdUInt8*, OdUInt32&) {
             s.rasterImageProc(p[0], OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, nullptr, nullptr, 0, true, 50.0,
                               50.0, 0.0);
         },
         1},
        {"metafileProc",
         [](OdGiPassingSimplifier& s, const OdGePoint3d* p, const OdInt32*, const OdUInt8*, OdUInt32&) {
             s.metafileProc(p[0], OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, nullptr, true, false);
         },
         1},
        {"extentsProc",
         [](OdGiPassingSimplifier& s, const OdGePoint3d* p, const OdInt32*, const OdUInt8*, OdUInt32&) {
             s.extentsProc(p, true);
         },
         2},
        {"bezierPolyDrawProc",
         [](OdGiPassingSimplifier& s, const OdGePoint3d* p, const OdInt32* f, const OdUInt8* k, OdUInt32&) {
             s.bezierPolyDrawProc(2, p, 3, f, k, nullptr);
         },
         2},
        {"boundaryInfoProc",
         [](OdGiPassingSimplifier& s, const OdGePoint3d* p, const OdInt32*, const OdUInt8*, OdUInt32& f) {
             s.boundaryInfoProc(OdGeBoundBlock3d(p[0], p[1]), f);
         },
         0},
        {"polypointProc",
         [](OdGiPassingSimplifier& s, const OdGePoint3d* p, const OdInt32*, const OdUInt8*, OdUInt32&) {
             s.polypointProc(2, p, nullptr, nullptr, nullptr, nullptr);
         },
         2},
        {"rowOfDotsProc",
         [](OdGiPassingSimplifier& s, const OdGePoint3d* p, const OdInt32*, const OdUInt8*, OdUInt32&) {
             // Seven dots are sent, but only the start point is compared.
             s.rowOfDotsProc(7, p[0], OdGeVector3d::kXAxis);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so that the count of 1 below covers this case alone.
        PassingToRecorder simplifier;
        c.send(simplifier, points, faces, kinds, flags);
        // ASSERT rather than EXPECT: with no call recorded, last() would have nothing to refer to.
        // The size check below guards the indexing in the same way.
        ASSERT_EQ(simplifier.target.calls.size(), 1u);
        EXPECT_EQ(simplifier.target.last().name, c.name);
        ASSERT_GE(simplifier.target.last().points.size(), c.pointCount);
        for (size_t i = 0; i < c.pointCount; ++i)
            EXPECT_EQ(simplifier.target.last().points[i], points[i]);
    }
}

}  // namespace
