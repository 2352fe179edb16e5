// The dash applier: a pattern of up to 16 elements whose lengths are drawn from 0, +-1e-12,
// 1e300, NaN, +-inf and small values, with embedded flags, a scale, a fit mode and one curve (a
// segment, an arc, a 3D polyline of up to 50 vertices or a composite of segments and arcs), laid
// into a taker that checks every parameter is finite and inside the curve's interval, every dash
// runs forwards, and the number of reports stays within the repetition limit.
#include "FuzzInput.h"

#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeCompositeCurve3d.h"
#include "ge/OdGeLineSeg3d.h"
#include "ge/OdGePolyline3d.h"
#include "gi/linetype/OdGiLinetypeApplierImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// About a quarter of the first bytes pick a special value and the rest take a second byte as
// eighths, from -16 to 15.875. A first byte of 11 gives special[3], 1e300; 200 followed by -8
// gives -1.0. Exhausted input gives 0.0.
double takeLength(FuzzInput& in)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double special[] = {0.0, 1e-12, -1e-12, 1e300, nan, inf, -inf, -1e300};
    const uint8_t b = in.take<uint8_t>();
    if (b < 64)
        return special[b % 8];
    return in.take<int8_t>() / 8.0;
}

double takeCoordinate(FuzzInput& in)
{
    return in.take<int8_t>() / 4.0;
}

OdGePoint3d takePoint(FuzzInput& in)
{
    // Separate statements fix the order in which the bytes are used; as constructor arguments they
    // could be evaluated in any order.
    const double x = takeCoordinate(in);
    const double y = takeCoordinate(in);
    const double z = in.takeBool() ? takeCoordinate(in) : 0.0;
    return OdGePoint3d(x, y, z);
}

// Holds every report to the curve's parameter interval and counts them for the limits checked
// after the run. Dots and dashes share one count, shapes have their own.
class CheckingTaker : public OdGiLinetypeApplier::SegTaker {
public:
    CheckingTaker(double lower, double upper) : m_lower(lower), m_upper(upper) {}

    void addDot(double param) override
    {
        checkParam(param);
        ++lines;
    }
    void addSegment(double from, double to) override
    {
        checkParam(from);
        checkParam(to);
        // Equal ends pass, so a dash of no length is accepted but a reversed one is not.
        FUZZ_CHECK(from <= to);
        ++lines;
    }
    void addShape(double param, const OdGiLinetypeDash&) override
    {
        checkParam(param);
        ++shapes;
    }

    double lines = 0.0;
    double shapes = 0.0;

private:
    void checkParam(double param) const
    {
        FUZZ_CHECK(std::isfinite(param));
        // The slack absorbs rounding where a dash is cut at an end of the curve.
        FUZZ_CHECK(param >= m_lower - 1e-9 && param <= m_upper + 1e-9);
    }
    double m_lower;
    double m_upper;
};

std::unique_ptr<OdGeCurve3d> takeCurve(FuzzInput& in)
{
    switch (in.takeBelow(4)) {
    case 0:
        return std::make_unique<OdGeLineSeg3d>(takePoint(in), takePoint(in));
    case 1: {
        // The added constants keep the radius at 0.25 or more and the sweep at 0.01 or more, even
        // when the bytes are zero. The sweep reaches 8.01, which is past a full turn.
        const double radius = std::fabs(takeCoordinate(in)) + 0.25;
        const double start = in.take<int8_t>() / 16.0;
        const double end = start + std::fabs(in.take<int8_t>() / 16.0) + 0.01;
        return std::make_unique<OdGeCircArc3d>(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1),
                                               OdGeVector3d(1, 0, 0), radius, start, end);
    }
    case 2: {
        // 2 to 50 vertices; neighbours may coincide, giving segments of no length.
        const unsigned count = 2 + in.takeBelow(49);
        OdArray<OdGePoint3d> points;
        for (unsigned i = 0; i < count; ++i)
            points.append(takePoint(in));
        return std::make_unique<OdGePolyline3d>(points);
    }
    default: {
        OdGeCurve3dPtrArray parts;
        OdGePoint3d at = takePoint(in);
        const unsigned count = 1 + in.takeBelow(4);
        for (unsigned i = 0; i < count; ++i) {
            OdGePoint3d next = takePoint(in);
            // Moves a repeated point so that no part is degenerate: (2, 0, 0) drawn twice gives a
            // segment to (3, 0, 0). The next part starts from the moved point, which keeps the
            // chain joined.
            if (next.isEqualTo(at))
                next.x += 1.0;
            parts.append(OdGeCurve3dPtr(new OdGeLineSeg3d(at, next)));
            at = next;
        }
        return std::make_unique<OdGeCompositeCurve3d>(parts);
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    OdGiLinetype linetype;
    const unsigned elements = in.takeBelow(17);
    for (unsigned i = 0; i < elements; ++i) {
        OdGiLinetypeDash dash;
        dash.length = takeLength(in);
        dash.flags = OdUInt16(in.take<uint8_t>() & 0x0f);
        dash.shapeScale = takeLength(in);
        linetype.dashes.append(dash);
    }
    if (in.takeBool()) {
        // Drawn independently of the dashes, so it may disagree with their sum.
        linetype.patternLengthValue = takeLength(in);
        linetype.flags = OdGiLinetype::kPatternLengthValid;
    }
    else {
        linetype.flags = 0;
    }
    // Either any length, including zero, negative and non-finite ones, or an ordinary scale from
    // 1.0 to just under 9.
    const double scale = in.takeBool() ? takeLength(in) : 1.0 + in.take<uint8_t>() / 32.0;
    const int fitMode = int(in.takeBelow(4));
    const std::unique_ptr<OdGeCurve3d> pCurve = takeCurve(in);

    OdStaticRxObject<OdGiLinetypeApplierImpl> applier;
    applier.setLinetype(linetype, scale);
    OdGiLinetype stored;
    // Reads back what the applier holds, because the limits below go by its dash count and not by
    // the number drawn here.
    applier.getLinetype(stored);
    OdGeInterval range;
    pCurve->getInterval(range);
    CheckingTaker taker(range.lowerBound(), range.upperBound());
    try {
        applier.apply(pCurve.get(), &taker, fitMode);
    }
    catch (const OdError&) {
        // An error is itself a finding: apply has to cope with every pattern, scale and fit mode
        // without throwing.
        FUZZ_CHECK(false);
    }
    const double count = double(stored.dashes.size());
    // With 3 stored dashes this allows fewer than 40002 dots and dashes and at most 30000 shapes.
    // With none, the first limit is 10002 and no shape may be reported.
    FUZZ_CHECK(taker.lines < 10000.0 * (count + 1.0) + 2.0);
    FUZZ_CHECK(taker.shapes <= 10000.0 * count);
    return 0;
}
