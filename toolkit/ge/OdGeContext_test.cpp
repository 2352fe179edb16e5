/*
 * Checks the geometry library's global context and the errors raised for unsupported operations.
 * The tests run the same failing calls under the default handler, which throws, and under a
 * recorder, which returns and lets the operation go on. The handler is process-wide state, so a
 * test that replaces it has to put it back before the next one runs. The last test also needs the
 * system services to be absent when it starts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ge/OdError_GeNotImplemted.h"
#include "ge/OdGeContext.h"
#include "ge/OdGeEntityTypeName.h"
#include "ge/OdGeNotImplemented.h"
#include "ge/OdGeNotImplementedAtErrorContext.h"
#include "ge/OdGeTol.h"
#include "ge/OdGeVector3d.h"
#include "ge/testing/OdGeErrorRecorder.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxSystemServicesImpl.h"

namespace {

// Cuts each character down to a char and stops at the terminating zero, so it suits only plain
// ASCII text such as the names and messages compared here.
std::string narrow(const OdString& s)
{
    std::string out;
    for (const OdChar* p = s.c_str(); *p; ++p)
        out.push_back(char(*p));
    return out;
}

void throwCode(int code)
{
    throw OdError(static_cast<OdResult>(code));
}

}  // namespace

TEST(OdGeContext, DefaultTolerances)
{
    EXPECT_EQ(OdGeContext::gTol.equalVector(), kOdGeDefaultTol);
    EXPECT_EQ(OdGeContext::gTol.equalPoint(), kOdGeDefaultTol);
    EXPECT_EQ(OdGeContext::gZeroTolerance.equalVector(), 0.0);
    EXPECT_EQ(OdGeContext::gZeroTolerance.equalPoint(), 0.0);
}

TEST(OdGeContext, EntityTypeNames)
{
    struct Case { int id; const char* name; };
    // The ids 82 and -1 lie just outside the named range and must give the placeholder instead of
    // reading past a table end.
    const Case cases[] = {
        {0, "kEntity2d"}, {14, "kCurve2d"}, {34, "kPolyline2d"}, {61, "kBoundBlock2d"},
        {81, "kSpunSurface"}, {82, "???"}, {-1, "???"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(narrow(geEntityTypeName(c.id)), c.name);
    }
}

TEST(OdGeContext, DefaultHandlerThrowsTheCode)
{
    OdGeVector3d zero(0.0, 0.0, 0.0);
    try {
        zero.normalize();
        FAIL() << "normalising the zero vector must report";
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eInvalidInput);
    }
}

TEST(OdGeContext, ReturningHandlerLeavesTheFallback)
{
    OdGeErrorRecorder recorder;
    OdGeVector3d zero(0.0, 0.0, 0.0);
    zero.normalize();
    EXPECT_EQ(zero.x, 0.0);
    EXPECT_EQ(zero.y, 0.0);
    EXPECT_EQ(zero.z, 0.0);
    // ASSERT stops the test here if nothing was recorded, so the next line never indexes an empty
    // list.
    ASSERT_EQ(recorder.reported().size(), 1u);
    EXPECT_EQ(recorder.reported()[0], 5);
}

TEST(OdGeContext, OrthoVectorDefault)
{
    struct Case { OdGeVector3d in; OdGeVector3d want; };
    const Case cases[] = {
        {OdGeVector3d(0, 0, 5), OdGeVector3d(1, 0, 0)},   // near z: (n.z, 0, -n.x)
        {OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0)},   // elsewhere: (-n.y, n.x, 0)
    };
    for (const Case& c : cases) {
        OdGeVector3d out;
        orthoVectorDefault(c.in, out);
        EXPECT_TRUE(out.isEqualTo(c.want, 1e-15)) << out.x << " " << out.y << " " << out.z;
    }
    OdGeVector3d out;
    // The x component of the unit vector is about 0.01, below the bound 1/64 = 0.015625, so this
    // slightly tilted vector still takes the near-z branch and the result has y exactly 0.
    orthoVectorDefault(OdGeVector3d(0.01, 0, 1), out);
    EXPECT_EQ(out.y, 0.0);   // in the x-z plane
    EXPECT_NEAR(out.length(), 1.0, 1e-15);
    EXPECT_NEAR(out.dotProduct(OdGeVector3d(0.01, 0, 1)), 0.0, 1e-15);
    EXPECT_TRUE(OdGeVector3d(0, 0, 2).perpVector().isEqualTo(OdGeVector3d(1, 0, 0)));
}

TEST(OdGeNotImplemented, DefaultHandlerRaisesTheNamedError)
{
    try {
        odgeNotImplementedGuard("OdGeCurve2dImpl::reverseParam", OdGe::kPolyline2d);
        FAIL() << "the guard must raise";
    } catch (const OdError_GeNotImplemted& e) {
        EXPECT_EQ(e.code(), eNotImplementedYet);
        auto* pContext = static_cast<OdGeNotImplementedAtErrorContext*>(e.context());
        // The template still holds its %s: the text for the code is filled in only when
        // description() is called.
        EXPECT_EQ(narrow(pContext->messageTemplate()),
                  "%s method OdGeCurve2dImpl::reverseParam for Ge type kPolyline2d");
    }
}

TEST(OdGeNotImplemented, ReturningHandlerLetsTheOperationGoOn)
{
    OdGeErrorRecorder recorder;
    odgeNotImplementedGuard("OdGeEntity2dImpl::copy", OdGe::kEntity2d);
    ASSERT_EQ(recorder.reported().size(), 1u);
    // Code 3 is eNotImplementedYet. The guard returns normally here because the handler did not
    // throw.
    EXPECT_EQ(recorder.reported()[0], 3);
}

TEST(OdGeNotImplemented, OtherErrorsPassUnchanged)
{
    // The previous handler is saved because the lambda below replaces it for the whole process.
    const OdGeContext::ErrorFunc previous = OdGeContext::gErrorFunc;
    OdGeContext::gErrorFunc = [](int) { throwCode(eInvalidIndex); };
    bool caughtPlain = false;
    try {
        odgeNotImplementedGuard("OdGeCurve2dImpl::length", OdGe::kLine2d);
    } catch (const OdError_GeNotImplemted&) {
        ADD_FAILURE() << "only code 3 is replaced";
    } catch (const OdError& e) {
        caughtPlain = e.code() == eInvalidIndex;
    }
    // Restored before the final check, so later tests get the handler they expect whatever the
    // result.
    OdGeContext::gErrorFunc = previous;
    EXPECT_TRUE(caughtPlain);
}

TEST(OdGeNotImplemented, CopiesShareTheContext)
{
    OdError_GeNotImplemted error = makeGeNotImplementedError(OdString("%s method A::b for Ge type kLine2d"));
    // Copying into the base type keeps the code and the same context pointer; the context is not
    // cloned.
    OdError copy(error);
    EXPECT_EQ(copy.context(), error.context());
    EXPECT_EQ(copy.code(), eNotImplementedYet);
}

TEST(OdGeNotImplemented, DescriptionNeedsTheSystemServices)
{
    const OdError_GeNotImplemted error =
        makeGeNotImplementedError(OdString("%s method OdGeCurve2dImpl::reverseParam for Ge type kPolyline2d"));
    try {
        error.description();
        FAIL() << "no message formatter without system services";
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eNotInitializedYet);
    }

    // The services object is local to the test and has to stay alive until odrxUninitialize() has
    // run.
    OdStaticRxObject<OdRxSystemServicesImpl> services;
    odrxInitialize(&services);
    // The plain error's description is the text expected in place of %s, so the test does not
    // depend on its exact wording.
    const OdString codeText = OdError(eNotImplementedYet).description();
    const std::string described = narrow(error.description());
    // Both descriptions are fetched before this call, since formatting a message needs the
    // services.
    odrxUninitialize();
    EXPECT_EQ(described, narrow(codeText) + " method OdGeCurve2dImpl::reverseParam for Ge type kPolyline2d");
}
