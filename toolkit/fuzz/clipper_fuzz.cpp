// The polygon clipper: a subject and a clip of a few contours each, combined under any operation
// into contours or triangle strips. Coordinates are drawn from small grid values (so that points
// coincide and edges overlap), repeats of the coordinate before, subnormals, huge values, values
// that are not finite and any double. A call either throws the toolkit's error, leaving the
// result as it was given, or gives finite vertices only; an input holding a coordinate that is
// not finite is always refused.
#include "FuzzInput.h"

#include "ge/clip/SbcClipper.h"
#include "runtime/OdError.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

namespace {

struct Contours {
    std::vector<std::vector<SbcVertex>> points;
    std::vector<SbcVertexList> lists;
    std::vector<OdInt32> holes;
    SbcPolygon polygon{};
};

double takeCoordinate(FuzzInput& in, double previous)
{
    const uint8_t b = in.take<uint8_t>();
    const double sign = (b & 1) != 0 ? -1.0 : 1.0;
    switch (b >> 5) {
    case 0:
    case 1:
    case 2:
        return in.take<int8_t>() / 4.0;
    case 3:
        return previous;
    case 4:
        return sign * std::numeric_limits<double>::denorm_min() * (1.0 + in.take<uint16_t>());
    case 5: {
        const double huge[] = {DBL_MAX, 1e308, 1e300, 4.5e15, 1e20};
        return sign * huge[in.takeBelow(5)];
    }
    case 6: {
        const double nonFinite[] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
        return sign * nonFinite[in.takeBelow(2)];
    }
    default:
        return in.take<double>();
    }
}

void takePolygon(FuzzInput& in, Contours& out, bool& allFinite)
{
    const int numContours = int(in.takeBelow(4));
    out.points.resize(size_t(numContours));
    double x = 0.0;
    double y = 0.0;
    for (std::vector<SbcVertex>& contour : out.points) {
        const int numVertices = int(in.takeBelow(10));
        for (int i = 0; i < numVertices; ++i) {
            x = takeCoordinate(in, x);
            y = takeCoordinate(in, y);
            allFinite = allFinite && std::isfinite(x) && std::isfinite(y);
            contour.push_back({x, y});
        }
    }
    for (std::vector<SbcVertex>& contour : out.points) {
        out.lists.push_back({OdInt32(contour.size()), contour.empty() ? nullptr : contour.data()});
        out.holes.push_back(in.takeBool() ? 1 : 0);
    }
    out.polygon = {OdInt32(out.lists.size()), out.holes.empty() ? nullptr : out.holes.data(),
                   out.lists.empty() ? nullptr : out.lists.data()};
}

void checkFinite(const SbcVertexList* lists, OdInt32 count)
{
    FUZZ_CHECK(count >= 0);
    FUZZ_CHECK(count == 0 || lists != nullptr);
    for (OdInt32 i = 0; i < count; ++i) {
        const OdInt32 n = lists[i].numVertices < 0 ? -lists[i].numVertices : lists[i].numVertices;
        FUZZ_CHECK(n == 0 || lists[i].vertices != nullptr);
        for (OdInt32 k = 0; k < n; ++k)
            FUZZ_CHECK(std::isfinite(lists[i].vertices[k].x) && std::isfinite(lists[i].vertices[k].y));
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const SbcOp op = SbcOp(in.takeBelow(4));
    const bool toStrips = in.takeBool();
    bool allFinite = true;
    Contours subject;
    Contours clip;
    takePolygon(in, subject, allFinite);
    takePolygon(in, clip, allFinite);
    if (toStrips) {
        SbcTriStrips strips = {0, nullptr};
        try {
            sbcClipToStrips(op, &subject.polygon, &clip.polygon, &strips);
        } catch (const OdError& error) {
            FUZZ_CHECK(error.code() == eInvalidInput || error.code() == eOutOfMemory);
            FUZZ_CHECK(strips.numStrips == 0 && strips.strips == nullptr);
            return 0;
        }
        FUZZ_CHECK(allFinite);
        checkFinite(strips.strips, strips.numStrips);
        sbcFreeStrips(&strips);
        return 0;
    }
    SbcPolygon result = {0, nullptr, nullptr};
    try {
        sbcClipPolygons(op, &subject.polygon, &clip.polygon, &result);
    } catch (const OdError& error) {
        FUZZ_CHECK(error.code() == eInvalidInput || error.code() == eOutOfMemory);
        FUZZ_CHECK(result.numContours == 0 && result.contours == nullptr);
        return 0;
    }
    FUZZ_CHECK(allFinite);
    checkFinite(result.contours, result.numContours);
    sbcFreePolygon(&result);
    return 0;
}
