/*
 * Checks the contract shared by the implementation classes: which type ids an object answers to,
 * how an unsupported operation is reported, and what comes back when the error handler returns
 * instead of throwing. Default-constructed objects from the root down to the plane are run through
 * one table, then the root alone is used for the error path, and positions and points on curves
 * for their values. The tests share the global handler in OdGeContext: those that expect an error
 * need one that throws, so a test that replaces it must have the earlier one back in place when it
 * is done.
 */
#include "ge/OdGePlane.h"
#include "ge/OdGeTol.h"
#include "ge/curves3d/OdGeEntity3dImpl.h"
#include "ge/curves3d/OdGeLine3dImpl.h"
#include "ge/curves3d/OdGeLineSeg3dImpl.h"
#include "ge/curves3d/OdGePointOnCurve3dImpl.h"
#include "ge/curves3d/OdGePosition3dImpl.h"
#include "ge/spline/OdGeSplineEnt3dImpl.h"
#include "ge/surfaces/OdGePlaneImpl.h"
#include "ge/testing/GeTestSupport.h"
#include "ge/testing/OdGeErrorRecorder.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {
// One row of the type table: `kinds` holds the ids isKindOf must accept, the object's own type
// included, and an id left out must be refused.
struct KindCase {
    const char* name;
    // Owning the object makes a row move-only, so the rows are pushed one by one; a braced list
    // for the whole vector would have to copy them.
    std::unique_ptr<OdGeEntity3dImpl> entity;
    OdGe::EntityId type;
    std::vector<OdGe::EntityId> kinds;
};

// Rows list their ids from the class itself up to the root. Siblings share bases but not each
// other: line and segment both list kLinearEnt3d, and neither lists the other.
std::vector<KindCase> kindCases()
{
    std::vector<KindCase> cases;
    cases.push_back({"root", std::make_unique<OdGeEntity3dImpl>(), OdGe::kEntity3d, {OdGe::kEntity3d}});
    cases.push_back({"curve", std::make_unique<OdGeCurve3dImpl>(), OdGe::kCurve3d, {OdGe::kCurve3d, OdGe::kEntity3d}});
    cases.push_back({"linear", std::make_unique<OdGeLinearEnt3dImpl>(), OdGe::kLinearEnt3d,
                     {OdGe::kLinearEnt3d, OdGe::kCurve3d, OdGe::kEntity3d}});
    cases.push_back({"line", std::make_unique<OdGeLine3dImpl>(), OdGe::kLine3d,
                     {OdGe::kLine3d, OdGe::kLinearEnt3d, OdGe::kCurve3d, OdGe::kEntity3d}});
    cases.push_back({"segment", std::make_unique<OdGeLineSeg3dImpl>(), OdGe::kLineSeg3d,
                     {OdGe::kLineSeg3d, OdGe::kLinearEnt3d, OdGe::kCurve3d, OdGe::kEntity3d}});
    cases.push_back({"point entity", std::make_unique<OdGePointEnt3dImpl>(), OdGe::kPointEnt3d,
                     {OdGe::kPointEnt3d, OdGe::kEntity3d}});
    cases.push_back({"position", std::make_unique<OdGePosition3dImpl>(), OdGe::kPosition3d,
                     {OdGe::kPosition3d, OdGe::kPointEnt3d, OdGe::kEntity3d}});
    cases.push_back({"point on curve", std::make_unique<OdGePointOnCurve3dImpl>(), OdGe::kPointOnCurve3d,
                     {OdGe::kPointOnCurve3d, OdGe::kPointEnt3d, OdGe::kEntity3d}});
    cases.push_back({"spline", std::make_unique<OdGeSplineEnt3dImpl>(), OdGe::kSplineEnt3d,
                     {OdGe::kSplineEnt3d, OdGe::kCurve3d, OdGe::kEntity3d}});
    cases.push_back({"surface", std::make_unique<OdGeSurfaceImpl>(), OdGe::kSurface, {OdGe::kSurface, OdGe::kEntity3d}});
    cases.push_back({"planar", std::make_unique<OdGePlanarEntImpl>(), OdGe::kPlanarEnt,
                     {OdGe::kPlanarEnt, OdGe::kSurface, OdGe::kEntity3d}});
    cases.push_back({"plane", std::make_unique<OdGePlaneImpl>(), OdGe::kPlane,
                     {OdGe::kPlane, OdGe::kPlanarEnt, OdGe::kSurface, OdGe::kEntity3d}});
    return cases;
}
}  // namespace

// Both directions are checked, so an isKindOf that skips a base fails, and so does one that
// accepts a relative outside its own chain.
TEST(OdGeEntity3dImpl, TypeIdsCoverTheChainOfBases)
{
    for (const auto& c : kindCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type, c.entity->type());
        // Ids are tried from 0 through kSpunSurface; an enumerator placed after that one would go
        // untested.
        for (int id = 0; id <= OdGe::kSpunSurface; ++id) {
            const auto entityId = static_cast<OdGe::EntityId>(id);
            const bool expected = std::find(c.kinds.begin(), c.kinds.end(), entityId) != c.kinds.end();
            EXPECT_EQ(expected, c.entity->isKindOf(entityId)) << id;
        }
    }
}

TEST(OdGeEntity3dImpl, TheRootSupportsNothing)
{
    OdGeEntity3dImpl root;
    // The first string is the method the message must name, the second the entity type of the
    // object it was called on.
    EXPECT_GE_NOT_IMPLEMENTED(root.copy(), "OdGeEntity3dImpl::copy", "kEntity3d");
    EXPECT_GE_NOT_IMPLEMENTED(root.isEqualTo(root), "OdGeEntity3dImpl::isEqualTo", "kEntity3d");
    EXPECT_GE_NOT_IMPLEMENTED(root.isOn(OdGePoint3d::kOrigin), "OdGeEntity3dImpl::isOn", "kEntity3d");
    // The rigid motions fail in transformBy.
    EXPECT_GE_NOT_IMPLEMENTED(root.translateBy(OdGeVector3d::kXAxis), "OdGeEntity3dImpl::transformBy", "kEntity3d");
    // scaleBy does its work through transformBy, so the error names transformBy even though the
    // caller asked for a scaling.
    EXPECT_GE_NOT_IMPLEMENTED(root.scaleBy(2.0), "OdGeEntity3dImpl::transformBy", "kEntity3d");
    // The message names the object's own type, not the class where the operation is written.
    OdGePosition3dImpl position(OdGePoint3d(1.0, 2.0, 3.0));
    EXPECT_GE_NOT_IMPLEMENTED(position.rotateBy(1.0, OdGeVector3d::kZAxis), "OdGeEntity3dImpl::transformBy",
                              "kPosition3d");
}

TEST(OdGeEntity3dImpl, TheMessageTemplateKeepsItsFirstPlaceholder)
{
    OdGeEntity3dImpl root;
    // Caught by hand because the wording itself is examined here.
    try {
        root.copy();
        // Reached when copy() returns instead of throwing, which would otherwise let the test pass
        // without looking at a message.
        ADD_FAILURE();
    } catch (const OdError& error) {
        // A find result of 0 means the text begins with the literal "%s method ", so the first
        // placeholder is still unfilled.
        EXPECT_EQ(0u, notImplementedText(error).find("%s method "));
    }
}

TEST(OdGeEntity3dImpl, AReturningHandlerGivesTheNeutralResult)
{
    // Has to exist before the first call below: from here on errors are noted and control returns,
    // so each operation gets as far as its neutral result.
    OdGeErrorRecorder recorder;
    OdGeEntity3dImpl root;
    EXPECT_EQ(nullptr, root.copy());
    EXPECT_FALSE(root.isEqualTo(root));
    EXPECT_FALSE(root.isOn(OdGePoint3d::kOrigin));
    // Operations that return a reference hand back the object itself, hence the comparison of
    // addresses.
    EXPECT_EQ(&root, &root.transformBy(OdGeMatrix3d::kIdentity));
    EXPECT_EQ(&root, &root.mirror(OdGePlane::xyPlane));
    // Five calls leave five codes. mirror ends in transformBy and still reports once, not once for
    // each level.
    EXPECT_EQ(std::vector<int>({3, 3, 3, 3, 3}), recorder.reported());
}

TEST(OdGeEntity3dImpl, AnotherErrorFromTheHandlerPassesUnchanged)
{
    const OdGeContext::ErrorFunc previous = OdGeContext::gErrorFunc;
    // Only code 3 is replaced by the message with method and type; a different code thrown by the
    // handler must reach the caller as it is.
    OdGeContext::gErrorFunc = [](int) { throw OdError(eInvalidInput); };
    OdGeEntity3dImpl root;
    EXPECT_OD_ERROR(root.copy(), eInvalidInput);
    // The handler is global, so without this the following tests would get eInvalidInput from
    // every reported error.
    OdGeContext::gErrorFunc = previous;
}

TEST(OdGePointEntities, PositionsAndPointsOnCurves)
{
    OdGePosition3dImpl position;
    position.set(1.0, 2.0, 3.0);
    EXPECT_EQ(OdGePoint3d(1.0, 2.0, 3.0), position.point3d());
    EXPECT_EQ(OdGePoint3d(1.0, 2.0, 3.0), OdGePoint3d(position));
    std::unique_ptr<OdGeEntity3dImpl> copy(position.copy());
    EXPECT_TRUE(copy->isEqualTo(position));
    // The z values differ by 0.1, far beyond the default tolerance.
    EXPECT_FALSE(position.isEqualTo(OdGePosition3dImpl(OdGePoint3d(1.0, 2.0, 3.1))));

    OdGePointEnt3dImpl base;
    EXPECT_GE_NOT_IMPLEMENTED(base.point3d(), "OdGePointEnt3dImpl::point3d", "kPointEnt3d");

    OdGePointOnCurve3dImpl onCurve;
    // A default-constructed point on curve reports 255 from point(), not the not-implemented code
    // 3.
    EXPECT_OD_ERROR(onCurve.point(), 255);
    {
        // The block limits the recorder's life: the checks after it again need a handler that
        // throws.
        OdGeErrorRecorder recorder;
        // Once the handler returns, the same call falls back to the origin.
        EXPECT_EQ(OdGePoint3d::kOrigin, onCurve.point());
        EXPECT_EQ(std::vector<int>({255}), recorder.reported());
    }
    EXPECT_GE_NOT_IMPLEMENTED(onCurve.deriv(1), "OdGePointOnCurve3dImpl::deriv", "kPointOnCurve3d");
    double curvature = 0.0;
    EXPECT_GE_NOT_IMPLEMENTED(onCurve.curvature(curvature), "OdGePointOnCurve3dImpl::curvature", "kPointOnCurve3d");
    EXPECT_GE_NOT_IMPLEMENTED(onCurve.translateBy(OdGeVector3d::kXAxis), "OdGeEntity3dImpl::transformBy",
                              "kPointOnCurve3d");

    OdGePointOnCurve3dImpl a;
    OdGePointOnCurve3dImpl b;
    a.setParameter(0.0);
    // The bound belongs to the equal side: parameters exactly the tolerance apart are equal, while
    // 3e-10 below is too far.
    b.setParameter(kOdGeDefaultTol);   // exactly equalPoint apart
    EXPECT_TRUE(a.isEqualTo(b));
    b.setParameter(3e-10);
    EXPECT_FALSE(a.isEqualTo(b));
}
