/*
 * Exercises the public 3D geometry objects from outside: which implementation object each holds
 * after construction, assignment and copying, and whether calls on the public object give that
 * implementation's results. Ownership is observed through impl() addresses, dynamic casts and the
 * plane pool's counters, the last always relative to a count taken on entry because the pool is
 * shared by the process. Later tests pass planes to the matrix, point and plane-fitting code,
 * where the expected values are small enough to work out by hand. Tests leave the static planes
 * and axes unchanged, since other tests read the same objects.
 */
#include "ge/OdGeFitPlane.h"
#include "ge/OdGeImplPool.h"
#include "ge/OdGeLine3d.h"
#include "ge/OdGeLineSeg3d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePlane.h"
#include "ge/OdGePointOnCurve3d.h"
#include "ge/OdGePosition3d.h"
#include "ge/OdGeRay3d.h"
#include "ge/OdGeStaticImpl.h"
#include "ge/curves3d/OdGeLine3dImpl.h"
#include "ge/surfaces/OdGePlaneImpl.h"
#include "ge/testing/GeTestSupport.h"
#include "ge/testing/OdGeErrorRecorder.h"

#include <memory>

namespace {
// Compares all sixteen entries and names the failing one as row,column. A tolerance of 0.0 demands
// equal values, which the callers use where the result should involve no rounding.
void expectMatrixNear(const OdGeMatrix3d& expected, const OdGeMatrix3d& actual, double tolerance)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(expected[i][j], actual[i][j], tolerance) << i << "," << j;
}

// Writes three diagonal entries and leaves the rest as default construction made them, so the
// comparisons below rely on a new matrix being the identity. diagonal(-1, 1, 1) is then the mirror
// that negates x.
OdGeMatrix3d diagonal(double a, double b, double c)
{
    OdGeMatrix3d m;
    m[0][0] = a;
    m[1][1] = b;
    m[2][2] = c;
    return m;
}
}  // namespace

TEST(OdGeEntity3d, SameTypeAssignmentKeepsTheImplementation)
{
    OdGeLine3d line;
    // The address is a strict check: assignCopyOf makes its copy while the old implementation is
    // still alive, so the general path would have to end at a different address.
    const OdGeEntity3dImpl* lineImpl = line.impl();
    line = OdGeLine3d(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1));
    EXPECT_EQ(lineImpl, line.impl());
    EXPECT_EQ(OdGePoint3d(1, 2, 3), line.pointOnLine());

    OdGeLineSeg3d segment;
    const OdGeEntity3dImpl* segmentImpl = segment.impl();
    segment = OdGeLineSeg3d(OdGePoint3d(1, 1, 1), OdGePoint3d(2, 2, 2));
    EXPECT_EQ(segmentImpl, segment.impl());
    EXPECT_EQ(OdGePoint3d(2, 2, 2), segment.endPoint());

    OdGePlane plane;
    const OdGeEntity3dImpl* planeImpl = plane.impl();
    // The source holds its implementation in static storage. Only its values may pass to the
    // plane, which must keep the implementation it was built with.
    plane = OdGePlane::yzPlane;
    EXPECT_EQ(planeImpl, plane.impl());
    EXPECT_EQ(OdGeVector3d(1, 0, 0), plane.normal());
    EXPECT_TRUE(plane.isEqualTo(OdGePlane::yzPlane));
}

TEST(OdGeEntity3d, GeneralAssignmentTakesACopy)
{
    OdGeLine3d line;
    // operator= is not virtual, so calling it through the base reference picks the general
    // assignment instead of the line's own.
    OdGeEntity3d& asEntity = line;
    const OdGeLineSeg3d segment(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    asEntity = segment;
    // The public object is still an OdGeLine3d, but type() is answered by the implementation,
    // which is now a segment.
    EXPECT_EQ(OdGe::kLineSeg3d, line.type());
    // Two owners of one implementation would both delete it, so the addresses must differ.
    EXPECT_NE(segment.impl(), line.impl());
    EXPECT_TRUE(line.isEqualTo(segment));
    // Assigning a line back to it is now the general path as well.
    line = OdGeLine3d::xAxis;
    // The types differed before this assignment, so the segment implementation could not be kept
    // and was replaced by a line.
    EXPECT_EQ(OdGe::kLine3d, line.type());
    // copy() hands ownership to the caller, and the virtual destructor lets the base pointer
    // destroy the object whole.
    std::unique_ptr<OdGeEntity3d> copy(segment.copy());
    EXPECT_TRUE(copy->isEqualTo(segment));
    EXPECT_TRUE(copy->isKindOf(OdGe::kLinearEnt3d));
}

TEST(OdGeEntity3d, ALineIsNotEqualToASegmentThroughTheSamePoints)
{
    const OdGeLine3d line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const OdGeLineSeg3d segment(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    // Equality requires the same implementation type before geometry matters, so shared points are
    // not enough. Both directions are tried because each call starts from a different
    // implementation.
    EXPECT_FALSE(line.isEqualTo(segment));
    EXPECT_FALSE(segment.isEqualTo(line));
    EXPECT_TRUE(line.isEqualTo(OdGeLine3d(line)));
}

TEST(OdGeEntity3d, ObjectsComeFromTheirClassPool)
{
    OdGeImplPool* pool = OdGeImplPoolOf<OdGePlaneImpl>::pool();
    // Planes alive elsewhere may already hold blocks, so only the change from this count means
    // anything.
    const int inUse = pool->inUseCount();
    {
        const OdGePlane a(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1));
        const OdGePlane b(a);
        // Copying a static plane gives an ordinary plane with its own pool block; with the
        // constructed plane and its copy that makes three.
        const OdGePlane c(OdGePlane::zxPlane);
        EXPECT_EQ(inUse + 3, pool->inUseCount());
    }
    // Leaving the block destroyed the three planes, and each gave its implementation back.
    EXPECT_EQ(inUse, pool->inUseCount());
}

TEST(OdGeEntity3d, StaticPlanesAndAxes)
{
    struct PlaneCase {
        const char* name;
        // A reference, because a copy would hold a pool implementation and fail the static-storage
        // check in the loop.
        const OdGePlane& plane;
        OdGeVector3d u;
        OdGeVector3d v;
        OdGeVector3d normal;
    };
    // Each row is right-handed, with u cross v giving the normal: for zx, Z cross X is Y.
    const PlaneCase planes[] = {
        {"xy", OdGePlane::xyPlane, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis},
        {"yz", OdGePlane::yzPlane, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis},
        {"zx", OdGePlane::zxPlane, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis},
    };
    for (const auto& c : planes) {
        SCOPED_TRACE(c.name);
        OdGePoint3d origin;
        OdGeVector3d u;
        OdGeVector3d v;
        c.plane.getCoordSystem(origin, u, v);
        EXPECT_EQ(OdGePoint3d::kOrigin, origin);
        EXPECT_EQ(c.u, u);
        EXPECT_EQ(c.v, v);
        EXPECT_EQ(c.normal, c.plane.normal());
        // The cast succeeds only if the implementation really is the static-storage variant, not
        // merely a plane with the same values.
        EXPECT_NE(nullptr, dynamic_cast<OdGeStaticImpl<OdGePlaneImpl>*>(c.plane.impl()));
    }
    EXPECT_EQ(OdGeVector3d::kXAxis, OdGeLine3d::xAxis.direction());
    EXPECT_EQ(OdGeVector3d::kYAxis, OdGeLine3d::yAxis.direction());
    EXPECT_EQ(OdGeVector3d::kZAxis, OdGeLine3d::zAxis.direction());
    EXPECT_NE(nullptr, dynamic_cast<OdGeStaticImpl<OdGeLine3dImpl>*>(OdGeLine3d::zAxis.impl()));
    // A default plane has the values of the xy plane.
    EXPECT_TRUE(OdGePlane().isEqualTo(OdGePlane::xyPlane));
}

TEST(OdGeEntity3d, DestroyingAStaticPlaneLeavesThePlanePoolAlone)
{
    OdGeImplPool* pool = OdGeImplPoolOf<OdGePlaneImpl>::pool();
    // Both counters are kept, because a block wrongly handed to the pool could show up in either
    // one.
    const int inUse = pool->inUseCount();
    const int free = pool->freeCount();
    // Static, so the memory outlives the object that is deleted in it below.
    static OdGeStaticImplStorage<OdGePlaneImpl> storage;
    OdGeEntity3dImpl* impl = storage.construct(OdGePlaneImpl(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis));
    // The object must sit in the storage itself, otherwise the delete below would be testing
    // ordinary heap or pool memory.
    EXPECT_EQ(storage.address(), static_cast<const void*>(impl));
    // The virtual destructor makes this resolve to the static variant's own deallocation, so no
    // block reaches the pool.
    delete impl;   // what the static plane's destructor does at exit
    EXPECT_EQ(inUse, pool->inUseCount());
    EXPECT_EQ(free, pool->freeCount());
}

TEST(OdGeEntity3d, CurvesBindTheirPointsOnCurve)
{
    // The direction has length 2 and parameters count in multiples of it: x = 3 is reached at
    // parameter 1.5.
    const OdGeLine3d a(OdGePoint3d(0, 0, 0), OdGeVector3d(2, 0, 0));
    const OdGeLine3d b(OdGePoint3d(3, 5, 1), OdGeVector3d(0, 1, 0));
    OdGePointOnCurve3d onA;
    OdGePointOnCurve3d onB;
    // The lines do not meet. Line b runs parallel to y at x = 3, z = 1, so the nearest points are
    // (3, 0, 0) and (3, 0, 1), one unit apart.
    a.getClosestPointTo(b, onA, onB);
    EXPECT_NEAR(1.5, onA.parameter(), 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(3, 0, 0), onA.point(), 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(3, 0, 1), onB.point(), 1e-12);
    OdGePointOnCurve3d onLine;
    a.getClosestPointTo(OdGePoint3d(1, 4, 4), onLine);
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 0, 0), onLine.point(), 1e-12);

    OdGePointOnCurve3d unbound;
    // A point on curve needs a curve before it can be evaluated; asking earlier raises error 255.
    EXPECT_OD_ERROR(unbound.point(), 255);
    // Once bound, the point is evaluated on b: (3, 5, 1) + 2 * (0, 1, 0) = (3, 7, 1).
    unbound.setCurve(b).setParameter(2.0);
    EXPECT_EQ(OdGePoint3d(3, 7, 1), unbound.point());
}

TEST(OdGeEntity3d, CurvesForward)
{
    OdGeLineSeg3d segment(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
    EXPECT_EQ(4.0, segment.lengthOfWhole());
    // A segment's parameter runs from 0 at the start to 1 at the end. The point's foot is (1, 0,
    // 0), a quarter of the way along 4 units.
    EXPECT_EQ(0.25, segment.paramOf(OdGePoint3d(1, 3, 0)));
    // The foot on the infinite line would be (9, 0, 0); a segment stops at its end point.
    EXPECT_EQ(OdGePoint3d(4, 0, 0), segment.closestPointTo(OdGePoint3d(9, 1, 0)));
    OdGePoint3d end;
    EXPECT_TRUE(segment.hasEndPoint(end));
    EXPECT_EQ(OdGePoint3d(4, 0, 0), end);
    OdGePlane plane;
    // Many planes contain a straight segment, so the test asks only that the returned one passes
    // through a point of it.
    EXPECT_TRUE(segment.isPlanar(plane));
    EXPECT_TRUE(plane.isOn(OdGePoint3d(2, 0, 0)));
    // The calls chain because each returns the object it changed. The zero rotation leaves the
    // translated position as it was.
    segment.translateBy(OdGeVector3d(0, 1, 0)).rotateBy(0.0, OdGeVector3d::kZAxis);
    EXPECT_EQ(OdGePoint3d(0, 1, 0), segment.startPoint());
    // Mirroring in the zx plane negates y, taking the end from (4, 1, 0) to (4, -1, 0).
    segment.mirror(OdGePlane::zxPlane);
    EXPECT_EQ(OdGePoint3d(4, -1, 0), segment.endPoint());
    OdGeInterval range;
    segment.getInterval(range);
    EXPECT_TRUE(range.isBounded());
    EXPECT_GE_NOT_IMPLEMENTED(segment.project(OdGePlane::xyPlane, OdGeVector3d::kZAxis), "OdGeCurve3dImpl::project",
                              "kLineSeg3d");

    OdGeLine3d axis(OdGeLine3d::yAxis);
    OdGePoint3d crossing;
    // The second line is given by two points but is infinite, so it reaches the y axis at the
    // origin, outside the span between them.
    EXPECT_TRUE(axis.intersectWith(OdGeLine3d(OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0)), crossing));
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 0, 0), crossing, 1e-12);
    // Neither the length nor the sense of the direction counts for parallelism.
    EXPECT_TRUE(axis.isParallelTo(OdGeLine3d(OdGePoint3d(5, 5, 5), OdGeVector3d(0, -3, 0))));
}

TEST(OdGePlane, PublicOperations)
{
    // The middle point is the corner: from it, (1, 0, 0) cross (0, 1, 0) gives +z, which the
    // positive signed distance below confirms.
    const OdGePlane plane(OdGePoint3d(1, 0, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0));
    EXPECT_TRUE(plane.isCoplanarTo(OdGePlane::xyPlane));
    // Opposite normals still count as parallel.
    EXPECT_TRUE(plane.isParallelTo(OdGePlane(OdGePoint3d(0, 0, 9), OdGeVector3d(0, 0, -1))));
    EXPECT_EQ(3.0, plane.signedDistanceTo(OdGePoint3d(1, 1, 3)));
    OdGePoint3d foot;
    plane.closestPointTo(OdGePoint3d(1, 2, 3), foot);
    EXPECT_EQ(OdGePoint3d(1, 2, 0), foot);
    OdGePoint3d crossing;
    EXPECT_TRUE(plane.intersectWith(OdGeLine3d::zAxis, crossing));
    EXPECT_EQ(OdGePoint3d::kOrigin, crossing);
    OdGeLine3d common;
    EXPECT_TRUE(plane.intersectWith(OdGePlane::zxPlane, common));
    // The planes meet in the x axis, but the line's sense and base point are free, so only
    // parallelism and membership are checked.
    EXPECT_TRUE(common.direction().isParallelTo(OdGeVector3d::kXAxis));
    EXPECT_TRUE(OdGePlane::zxPlane.isOn(common.pointOnLine()));

    OdGePlane settable;
    // The normal need not have unit length; here it is 2.
    settable.set(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 2));
    EXPECT_EQ(OdGePoint3d(0, 0, 1), settable.pointOnPlane());
    settable.set(OdGePoint3d(0, 0, 2), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
    double a = 0, b = 0, c = 0, d = 0;
    settable.getCoefficients(a, b, c, d);
    // With unit normal +z, the plane z = 2 reads 0x + 0y + 1z - 2 = 0.
    EXPECT_EQ(-2.0, d);
}

TEST(OdGeMatrix3d, MirroringRecognisesTheStaticPlanesByAddress)
{
    // Zero tolerance is possible because a static plane's mirror only flips one sign, with no
    // arithmetic that could round.
    expectMatrixNear(diagonal(-1, 1, 1), OdGeMatrix3d::mirroring(OdGePlane::yzPlane), 0.0);
    expectMatrixNear(diagonal(1, -1, 1), OdGeMatrix3d::mirroring(OdGePlane::zxPlane), 0.0);
    expectMatrixNear(diagonal(1, 1, -1), OdGeMatrix3d::mirroring(OdGePlane::xyPlane), 0.0);
    // The same values at another address take the general path, with the same result.
    const OdGePlane xy;
    expectMatrixNear(diagonal(1, 1, -1), OdGeMatrix3d::mirroring(xy), 1e-15);
    // A general plane: x = 1.
    const OdGePlane shifted(OdGePoint3d(1, 0, 0), OdGeVector3d(1, 0, 0));
    OdGeMatrix3d m;
    m.setToMirroring(shifted);
    // Reflection in x = 1 takes x to 2 * 1 - x, so 3 becomes -1 while y and z stay.
    EXPECT_POINT3D_NEAR(OdGePoint3d(-1, 2, 3), m * OdGePoint3d(3, 2, 3), 1e-14);
}

TEST(OdGeMatrix3d, PlaneFrames)
{
    const OdGePlane plane(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1));
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(plane);
    EXPECT_EQ(OdGePoint3d(1, 2, 3), toWorld.getCsOrigin());
    EXPECT_EQ(OdGeVector3d(0, 0, 1), toWorld.getCsZAxis());
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(plane);
    // worldToPlane expresses points in the plane's own frame, where its origin becomes (0, 0, 0).
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 0, 0), toPlane * OdGePoint3d(1, 2, 3), 1e-14);
    expectMatrixNear(OdGeMatrix3d::kIdentity, toWorld * toPlane, 1e-14);
    expectMatrixNear(OdGeMatrix3d::kIdentity, OdGeMatrix3d::planeToWorld(OdGePlane::xyPlane), 0.0);

    OdGeMatrix3d m;
    m.setToWorldToPlane(OdGePlane::yzPlane);
    // The yz plane has u along Y, v along Z and its normal along X, so (1, 2, 3) has plane
    // coordinates (2, 3, 1).
    EXPECT_POINT3D_NEAR(OdGePoint3d(2, 3, 1), m * OdGePoint3d(1, 2, 3), 1e-14);
}

TEST(OdGeMatrix3d, ProjectionOntoAPlane)
{
    // z = 1, along (1, 0, -1).
    const OdGePlane plane(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1));
    const OdGeMatrix3d m = OdGeMatrix3d::projection(plane, OdGeVector3d(1, 0, -1));
    // From z = 3 the point must fall by 2, so it moves 2 * (1, 0, -1) and lands at (2, 5, 1).
    EXPECT_POINT3D_NEAR(OdGePoint3d(2, 5, 1), m * OdGePoint3d(0, 5, 3), 1e-14);
    // A point already on the plane must not move, whatever the direction.
    EXPECT_POINT3D_NEAR(OdGePoint3d(4, 0, 1), m * OdGePoint3d(4, 0, 1), 1e-14);
    // The homogeneous entry has to be normalised to exactly 1, or the matrix would carry a hidden
    // scale.
    EXPECT_EQ(1.0, m[3][3]);
}

TEST(OdGePoint3d, PlaneOperations)
{
    const OdGePlane plane(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1));
    EXPECT_EQ(OdGePoint3d(3, 4, 1), OdGePoint3d(3, 4, 5).closestPointOnPlane(plane));
    // The direction is used as a line, not a ray: reaching z = 1 from z = 3 takes -2 times (1, 0,
    // 1), giving (1, 4, 1).
    EXPECT_EQ(OdGePoint3d(1, 4, 1), OdGePoint3d(3, 4, 3).projectOnPlane(plane, OdGeVector3d(1, 0, 1)));
    // A direction lying in the plane never reaches it, so there is no point to return.
    EXPECT_OD_ERROR(OdGePoint3d(3, 4, 3).projectOnPlane(plane, OdGeVector3d(1, 0, 0)), eParallelProjection);
    // With a recorder in place the same call returns, giving the origin as its result, and the
    // error code can be read back.
    OdGeErrorRecorder recorder;
    EXPECT_EQ(OdGePoint3d::kOrigin, OdGePoint3d(3, 4, 3).projectOnPlane(plane, OdGeVector3d(1, 0, 0)));
    EXPECT_EQ(std::vector<int>({148}), recorder.reported());
}

TEST(OdGeFitPlane, Codes)
{
    const OdGePoint3d one[] = {{1, 2, 3}};
    const OdGePoint3d collinear[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    const OdGePoint3d triangle[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const OdGePoint3d bent[] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 4, 1}};
    // Starts far from the test points, so a failed fit that wrote to the plane would be noticed.
    OdGePlane plane(OdGePoint3d(9, 9, 9), OdGeVector3d(1, 0, 0));
    EXPECT_EQ(kOdGeFitPlaneDegenerate, geFitPlane(nullptr, 0, plane));
    // A single point is reported as coincident, while no points at all are reported as degenerate.
    EXPECT_EQ(kOdGeFitPlaneCoincident, geFitPlane(one, 1, plane));
    EXPECT_EQ(kOdGeFitPlaneDegenerate, geFitPlane(collinear, 3, plane));
    EXPECT_EQ(OdGePoint3d(9, 9, 9), plane.pointOnPlane());   // unchanged
    EXPECT_EQ(kOdGeFitPlaneOk, geFitPlane(triangle, 3, plane));
    // The triangle runs counterclockwise seen from +z, yet the fitted normal points to -z. Callers
    // depending on orientation must allow for this.
    EXPECT_EQ(OdGeVector3d(0, 0, -1), plane.normal());
    EXPECT_EQ(OdGePoint3d(0, 0.5, 0), plane.pointOnPlane());
    // The first three points lie in z = 0 and the fourth is one unit above it, so no plane holds
    // all four.
    EXPECT_EQ(kOdGeFitPlanePointOff, geFitPlane(bent, 4, plane));
    OdArray<OdGePoint3d> array;
    for (const auto& p : triangle)
        array.append(p);
    EXPECT_EQ(kOdGeFitPlaneOk, geFitPlane(array, plane));
}

TEST(OdGeFitPlane, NormalOfPoints)
{
    const OdGePoint3d square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    OdGeVector3d normal;
    EXPECT_EQ(kOdGeFitPlaneOk, geNormalOfPoints(square, 4, &normal));
    EXPECT_EQ(OdGeVector3d(0, 0, -1), normal);
    // The normal is optional; with null the caller gets only the code.
    EXPECT_EQ(kOdGeFitPlaneOk, geNormalOfPoints(square, 4, nullptr));
    // Nearly (0, 0, 1) within equalVector: given as exactly (0, 0, 1).
    const OdGePoint3d tilted[] = {{0, 0, 0}, {2, 0, 0}, {0, 1, 1e-11}};
    EXPECT_EQ(kOdGeFitPlaneOk, geNormalOfPoints(tilted, 3, &normal));
    // The components are compared exactly, since a leftover tilt of about 1e-11 would pass a
    // tolerant vector comparison.
    EXPECT_EQ(0.0, normal.x);
    EXPECT_EQ(0.0, normal.y);
    EXPECT_EQ(1.0, normal.z);
    const OdGePoint3d collinear[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    // A marker value that no fit could produce, to show that failure leaves the output alone.
    normal = OdGeVector3d(7, 7, 7);
    EXPECT_EQ(kOdGeFitPlaneDegenerate, geNormalOfPoints(collinear, 3, &normal));
    EXPECT_EQ(OdGeVector3d(7, 7, 7), normal);
}

TEST(OdGeEntity3d, CopyingAnObjectHoldingAnotherKindCopiesThatKind)
{
    OdGeLine3d line;
    OdGeEntity3d& asEntity = line;
    asEntity = OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    // The copy constructor must follow the implementation actually held. Assuming a line because
    // the public class is one would misread the segment.
    const OdGeLine3d copy(line);
    EXPECT_EQ(OdGe::kLineSeg3d, copy.type());
    EXPECT_TRUE(copy.isEqualTo(line));
}

TEST(OdGeEntity3d, RaysAndPositions)
{
    OdGeRay3d ray;
    EXPECT_EQ(OdGe::kRay3d, ray.type());
    const OdGeEntity3dImpl* impl = ray.impl();
    // The right side is a temporary copy, so its implementation dies with the statement and the
    // ray must keep its own.
    ray = OdGeRay3d(ray);
    EXPECT_EQ(impl, ray.impl());
    ray.transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3)));
    // The default ray starts at the origin, so the translation alone gives its new point.
    EXPECT_EQ(OdGePoint3d(1, 2, 3), ray.pointOnLine());

    OdGePosition3d position(OdGePoint3d(1, 2, 3));
    EXPECT_TRUE(position.isEqualTo(OdGePosition3d(OdGePoint3d(1, 2, 3))));
    position = OdGePosition3d(OdGePoint3d(4, 5, 6));
    EXPECT_FALSE(position.isEqualTo(OdGePosition3d(OdGePoint3d(1, 2, 3))));
    EXPECT_TRUE(position.isKindOf(OdGe::kPointEnt3d));
}
