/*
 * Keeps a view's camera, viewports, clip region and display settings, and derives from them the
 * matrices and sizes that lead from world through eye space to device pixels. The camera, viewport
 * and lens setters ignore unchanged values, drop the cached matrices they affect and call
 * invalidate(). worldToDeviceMatrix() joins worldToEyeMatrix(), projectionMatrix() and
 * screenMatrix(), applied to a point in that order. Flag bits say which cached matrices hold, so
 * even const getters write to the view's flags and caches.
 */
#include "gs/view/TGsViewImpl.h"

#include "ge/OdGeContext.h"
#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "gs/cache/OdGsLineweightIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Tolerances of the camera and projection rules.
constexpr double kCameraTol = 1e-12;          // degenerate camera input
// So small that ordinary coordinates must be exactly equal to pass as unchanged.
constexpr double kSameValueTol = 1e-100;      // "unchanged" for camera and normalised viewport
constexpr double kMinFieldExtent = 1e-15;     // projection never divides by a smaller field
constexpr double kReferenceDiagonal = 42.0;   // millimetres: lens length to focal length
constexpr double kNoDeviceDeviation = 1e100;  // deviation of a device without extent

bool allFinite(double v)
{
    return std::isfinite(v);
}
bool allFinite(const OdGePoint2d& p)
{
    return allFinite(p.x) && allFinite(p.y);
}
bool allFinite(const OdGePoint3d& p)
{
    return allFinite(p.x) && allFinite(p.y) && allFinite(p.z);
}
bool allFinite(const OdGeVector3d& v)
{
    return allFinite(v.x) && allFinite(v.y) && allFinite(v.z);
}

// A NaN in either argument makes this false, so a setter that calls it first goes on to its own
// finite check.
bool sameWithin(const OdGePoint3d& a, const OdGePoint3d& b, double tol)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}
bool sameWithin(const OdGeVector3d& a, const OdGeVector3d& b, double tol)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}
bool sameWithin(const OdGePoint2d& a, const OdGePoint2d& b, double tol)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

// Keeps a field extent away from zero, keeping its sign (0 counts as positive).
double awayFromZero(double v)
{
    if (std::fabs(v) <= kMinFieldExtent)
        return v < 0.0 ? -kMinFieldExtent : kMinFieldExtent;
    return v;
}

// Rounds half away from zero; false when the result does not fit 32 bits.
bool roundToInt32Exact(double value, OdInt32& result)
{
    // 2.5 becomes trunc(3.0) = 3 and -2.5 becomes trunc(-3.0) = -3.
    const double r = value >= 0.0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5);
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!(r >= double(INT32_MIN) && r <= double(INT32_MAX)))
        return false;
    result = OdInt32(r);
    return true;
}

// The vertex count of a clip region given as contour counts; OdError 5 for a negative count, or
// counts or vertices missing, and OdError 9 for more vertices than an array holds.
std::uint64_t clipVertexTotal(OdInt32 numContours, const OdInt32* numVertices, bool hasVertices)
{
    if (numContours < 0 || (numContours > 0 && !numVertices))
        throwOdError(eInvalidInput);
    // Summed in 64 bits, so that large counts cannot wrap round before the limit below is tested.
    // Callers may narrow the result to 32 bits.
    std::uint64_t total = 0;
    for (OdInt32 i = 0; i < numContours; ++i) {
        if (numVertices[i] < 0)
            throwOdError(eInvalidInput);
        total += std::uint64_t(numVertices[i]);
    }
    if (total > 0 && !hasVertices)
        throwOdError(eInvalidInput);
    if (total > 0x7FFFFFFFull)
        throwOdError(eOutOfMemory);
    return total;
}

}  // namespace

TGsViewImpl::TGsViewImpl() = default;
TGsViewImpl::~TGsViewImpl() = default;

// Never fails: NaN gives 0 and a value out of range gives the nearest limit, so 3e9 becomes
// INT32_MAX.
OdInt32 TGsViewImpl::roundToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    OdInt32 result = 0;
    if (roundToInt32Exact(value, result))
        return result;
    return value > 0.0 ? INT32_MAX : INT32_MIN;
}

void TGsViewImpl::setLineweightScale(double scale)
{
    // A pixel table takes precedence over the scale, so while one is set even an equal scale must
    // go on and remove it.
    if (m_lineweightPixelTable.isEmpty() && m_lineweightScale == scale)
        return;
    m_lineweightPixelTable.clear();
    m_lineweightScale = scale;
    invalidate();
}

// A count of 0, for which the pointer may be null, leaves the table empty and puts
// lineweightToPixels() back on the scale. The contents are not compared, so each accepted call
// invalidates the view.
void TGsViewImpl::setLineweightPixelTable(OdInt32 count, const OdUInt8* pPixels)
{
    if (count < 0 || (count > 0 && !pPixels))
        throwOdError(eInvalidInput);
    m_lineweightPixelTable.clear();
    m_lineweightPixelTable.insertRange(0, pPixels, pPixels + count);
    invalidate();
}

// Corners that are not finite are ignored and the old rectangle stays. The corners may be given in
// reverse order: viewRotation() reads the turn of the view from their direction.
void TGsViewImpl::setViewport(const OdGsDCRectDouble& rect)
{
    if (!allFinite(rect.m_min) || !allFinite(rect.m_max))
        return;
    if (rect.m_min.isEqualTo(m_deviceRect.m_min) && rect.m_max.isEqualTo(m_deviceRect.m_max))
        return;
    // Dropped before onViewportChanged() runs, so that a matrix asked for from there is built from
    // the new rectangle. The eye matrices do not depend on the viewport and stay.
    setFlag(kWorldToDeviceCached, false);
    m_deviceRect = rect;
    onViewportChanged();
    invalidate();
}

void TGsViewImpl::setViewport(const OdGsDCRect& rect)
{
    setViewport(OdGsDCRectDouble{OdGePoint2d(rect.m_min.x, rect.m_min.y), OdGePoint2d(rect.m_max.x, rect.m_max.y)});
}

void TGsViewImpl::setViewport(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight)
{
    if (!allFinite(lowerLeft) || !allFinite(upperRight))
        return;
    if (sameWithin(lowerLeft, m_normalizedViewport.m_min, kSameValueTol) &&
        sameWithin(upperRight, m_normalizedViewport.m_max, kSameValueTol))
        return;
    setFlag(kWorldToDeviceCached, false);
    m_normalizedViewport = OdGsDCRectDouble{lowerLeft, upperRight};
    onViewportChanged();
    invalidate();
}

void TGsViewImpl::getViewport(OdGsDCRectDouble& rect) const
{
    rect = m_deviceRect;
}

void TGsViewImpl::getViewport(OdGsDCRect& rect) const
{
    rect.m_min.x = roundToInt32(m_deviceRect.m_min.x);
    rect.m_min.y = roundToInt32(m_deviceRect.m_min.y);
    rect.m_max.x = roundToInt32(m_deviceRect.m_max.x);
    rect.m_max.y = roundToInt32(m_deviceRect.m_max.y);
}

void TGsViewImpl::getViewport(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const
{
    lowerLeft = m_normalizedViewport.m_min;
    upperRight = m_normalizedViewport.m_max;
}

// Zero contours remove the region, and pointInViewport() then tests the viewport rectangle. Bad
// counts throw before anything is changed.
void TGsViewImpl::setViewportClipRegion(OdInt32 numContours, const OdInt32* numVertices,
                                        const OdGePoint2d* vertices)
{
    const std::uint64_t total = clipVertexTotal(numContours, numVertices, vertices != nullptr);
    const unsigned n = unsigned(numContours);
    const unsigned nv = unsigned(total);
    // Same region: the counts and the first vertices equal byte for byte.
    if (m_clipContourCounts.size() == n &&
        (n == 0 || std::memcmp(m_clipContourCounts.getPtr(), numVertices, n * sizeof(OdInt32)) == 0) &&
        m_clipVertices.size() >= nv &&
        (nv == 0 || std::memcmp(m_clipVertices.getPtr(), vertices, nv * sizeof(OdGePoint2d)) == 0))
        return;
    // Both arrays are filled apart from the members, so a failed allocation leaves the stored
    // region whole, and the input may point into the arrays being replaced.
    OdArray<OdInt32, OdMemoryAllocator<OdInt32>> counts;
    OdArray<OdGePoint2d, OdMemoryAllocator<OdGePoint2d>> points;
    counts.insertRange(0, numVertices, numVertices + n);
    points.insertRange(0, vertices, vertices + nv);
    m_clipContourCounts = counts;
    m_clipVertices = points;
    invalidate();
}

// The counts are checked before the first vertex is read, because their sum is what bounds the
// loop. The points are then widened to doubles and stored by the other overload.
void TGsViewImpl::setViewportClipRegion(OdInt32 numContours, const OdInt32* numVertices,
                                        const OdGsDCPoint* vertices)
{
    const std::uint64_t total = clipVertexTotal(numContours, numVertices, vertices != nullptr);
    OdArray<OdGePoint2d, OdMemoryAllocator<OdGePoint2d>> points(0, 8);
    for (std::uint64_t i = 0; i < total; ++i)
        points.append(OdGePoint2d(vertices[i].x, vertices[i].y));
    setViewportClipRegion(numContours, numVertices, points.getPtr());
}

void TGsViewImpl::viewportClipRegion(OdArray<OdInt32, OdMemoryAllocator<OdInt32>>& counts,
                                     OdArray<OdGePoint2d, OdMemoryAllocator<OdGePoint2d>>& vertices) const
{
    counts = m_clipContourCounts;
    vertices = m_clipVertices;
}

// Unlike getViewport(), which holds large values to the integer limits, this throws
// eCoordinateOutOfRange when a rounded vertex does not fit. Both outputs are then emptied, so the
// caller cannot mistake half a region for a whole one.
void TGsViewImpl::viewportClipRegion(OdArray<OdInt32, OdMemoryAllocator<OdInt32>>& counts,
                                     OdArray<OdGsDCPoint, OdMemoryAllocator<OdGsDCPoint>>& vertices) const
{
    try {
        counts = m_clipContourCounts;
        vertices.clear();
        vertices.reserve(m_clipVertices.size());
        for (const OdGePoint2d& p : m_clipVertices) {
            OdGsDCPoint q;
            if (!roundToInt32Exact(p.x, q.x) || !roundToInt32Exact(p.y, q.y))
                throwOdError(eCoordinateOutOfRange);
            vertices.append(q);
        }
    } catch (...) {
        counts.clear();
        vertices.clear();
        throw;
    }
}

void TGsViewImpl::setViewClipBoundary(OdGsClipBoundaryRecord*, OdGiAbstractClipBoundary*)
{
    throwOdError(eNotImplementedYet);
}

void TGsViewImpl::setViewportBorderProperties(OdUInt32 color, OdInt32 weight)
{
    m_borderColor = color;
    m_borderWeight = weight;
}

void TGsViewImpl::getViewportBorderProperties(OdUInt32& color, OdInt32& weight) const
{
    color = m_borderColor;
    weight = m_borderWeight;
}

// Projection 1 means perspective and any other value parallel. A camera that cannot be used, being
// not finite, without eye distance or up vector, with the two parallel, or without a field, is
// ignored in silence and the old one stays.
void TGsViewImpl::setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& upVector,
                          double fieldWidth, double fieldHeight, OdInt32 projection)
{
    const bool perspective = projection == 1;
    if (sameWithin(position, m_position, kSameValueTol) && sameWithin(target, m_target, kSameValueTol) &&
        sameWithin(upVector, m_upVector, kSameValueTol) && std::fabs(fieldWidth - m_fieldWidth) <= kSameValueTol &&
        std::fabs(fieldHeight - m_fieldHeight) <= kSameValueTol && isPerspective() == perspective)
        return;
    if (!allFinite(position) || !allFinite(target) || !allFinite(upVector) || !allFinite(fieldWidth) || !allFinite(fieldHeight))
        return;
    const OdGeVector3d eye = position - target;
    const double eyeLength = eye.length();
    const double upLength = upVector.length();
    if (eyeLength <= kCameraTol || upLength <= kCameraTol)
        return;
    // Parallel in either sense: the unit vectors' cross product vanishes.
    if ((eye / eyeLength).crossProduct(upVector / upLength).length() <= kCameraTol)
        return;
    // One of the two sizes may be 0, because fieldWidth() and fieldHeight() fill it in from the
    // other and the viewport's shape. Both being 0 leaves nothing to work from.
    if (fieldWidth < 0.0 || fieldHeight < 0.0 || (fieldWidth <= kCameraTol && fieldHeight <= kCameraTol))
        return;

    setFlag(kWorldToDeviceCached, false);
    m_position = position;
    m_target = target;
    m_upVector = upVector;
    m_eyeVector = eye;
    // Turns m_eyeVector into a unit vector and returns its old length, so it must come before the
    // cross product. Position (0,0,10), target at the origin and up (0,1,0) give distance 10, eye
    // vector (0,0,1) and x vector (1,0,0).
    m_eyeDistance = m_eyeVector.normalizeGetLength(kOdGeZeroLength);
    m_xVector = m_upVector.crossProduct(m_eyeVector);
    m_fieldWidth = fieldWidth;
    m_fieldHeight = fieldHeight;
    setFlag(kPerspective, perspective);
    // Both eye matrices are built from the target and the three axes set above, so neither may
    // survive a camera change.
    setFlag(kEyeToWorldCached | kWorldToEyeCached, false);
    invalidate();
}

void TGsViewImpl::setLensLength(double lensLength)
{
    if (m_lensLength == lensLength)
        return;
    m_lensLength = lensLength;
    // The lens enters through the projection alone, so the eye matrices remain good.
    setFlag(kWorldToDeviceCached, false);
    invalidate();
}

void TGsViewImpl::setFrontClip(double distance)
{
    if (m_frontClipDistance == distance)
        return;
    m_frontClipDistance = distance;
    invalidate();
}

void TGsViewImpl::setBackClip(double distance)
{
    if (m_backClipDistance == distance)
        return;
    m_backClipDistance = distance;
    invalidate();
}

void TGsViewImpl::setClipFlag(OdUInt32 flag, bool enable)
{
    if (hasFlag(flag) == enable)
        return;
    setFlag(flag, enable);
    invalidate();
}

// Finds the quarter turn from the direction of the device rectangle on each axis, reversed where
// the device's axis is flipped. Corners (100,0) and (0,50) without flips run backwards in x only
// and give 90. An axis without extent counts as running backwards before the flip is applied.
OdInt32 TGsViewImpl::viewRotation() const
{
    int sx = m_deviceRect.m_max.x > m_deviceRect.m_min.x ? 1 : -1;
    int sy = m_deviceRect.m_max.y > m_deviceRect.m_min.y ? 1 : -1;
    if (m_bDeviceXFlipped)
        sx = -sx;
    if (m_bDeviceYFlipped)
        sy = -sy;
    if (sx > 0)
        return sy > 0 ? 0 : 270;
    return sy > 0 ? 90 : 180;
}

// Width over height of the viewport in pixels, positive whichever way the rectangle runs. The full
// normalised viewport on 200 by 100 pixels gives 2.
double TGsViewImpl::pixelAspect() const
{
    double pw = (m_normalizedViewport.m_max.x - m_normalizedViewport.m_min.x) *
                (m_deviceRect.m_max.x - m_deviceRect.m_min.x);
    double ph = (m_normalizedViewport.m_max.y - m_normalizedViewport.m_min.y) *
                (m_deviceRect.m_max.y - m_deviceRect.m_min.y);
    // Keeps each side at half a pixel or more, so the division is defined for an empty viewport.
    // The negated test catches NaN as well.
    if (!(std::fabs(pw) > 0.5))
        pw = 0.5;
    if (!(std::fabs(ph) > 0.5))
        ph = 0.5;
    return std::fabs(pw / ph);
}

// Widens the stored field to the viewport's shape, so that what was asked for stays in sight. A 10
// by 10 field at aspect 2 becomes 20 by 10 together with fieldHeight(), or 10 by 20 when the view
// is turned by 90 or 270, as the sides then change places on the device.
double TGsViewImpl::fieldWidth() const
{
    const double aspect = pixelAspect();
    const OdInt32 rotation = viewRotation();
    if (rotation == 0 || rotation == 180)
        return std::max(m_fieldWidth, aspect * m_fieldHeight);
    return m_fieldHeight > aspect * m_fieldWidth ? m_fieldHeight / aspect : m_fieldWidth;
}

double TGsViewImpl::fieldHeight() const
{
    const double aspect = pixelAspect();
    const OdInt32 rotation = viewRotation();
    if (rotation == 0 || rotation == 180)
        return m_fieldWidth > aspect * m_fieldHeight ? m_fieldWidth / aspect : m_fieldHeight;
    return std::max(m_fieldHeight, aspect * m_fieldWidth);
}

// The fitted field measured along the device's axes instead of the view's. For a quarter turn, a
// 10 by 10 field at aspect 2 is 20 by 10 here, where fieldWidth() gives 10 and fieldHeight() 20.
void TGsViewImpl::rotatedField(double& width, double& height) const
{
    const double aspect = pixelAspect();
    const OdInt32 rotation = viewRotation();
    const bool quarter = rotation == 90 || rotation == 270;
    const double a = quarter ? m_fieldHeight : m_fieldWidth;
    const double b = quarter ? m_fieldWidth : m_fieldHeight;
    width = std::max(a, aspect * b);
    height = a > aspect * b ? a / aspect : b;
}

// Scales the diagonal of the fitted field by the lens length over 42, so a 42 mm lens gives the
// diagonal itself. A 40 by 30 field with a 50 mm lens gives 50 / 42 * 50, about 59.5.
double TGsViewImpl::focalLength() const
{
    double width = 0.0;
    double height = 0.0;
    rotatedField(width, height);
    return m_lensLength / kReferenceDiagonal * std::sqrt(width * width + height * height);
}

// Divides an eye-space point by w = 1 - z / F. With F = 10, the point (2,0,5) has w = 0.5 and
// becomes (4,0,10). False leaves the point as it was.
bool TGsViewImpl::perspectiveConversion(OdGePoint3d& point) const
{
    if (!isPerspective())
        return false;
    const double f = focalLength();
    // A point level with the eye or behind it would have w of 0 or less and has no image.
    if (!(f > point.z))
        return false;
    const double scale = std::fabs(f) > kOdGeDefaultTol ? 1.0 / f : 1.0;
    const double w = 1.0 - point.z * scale;
    point.set(point.x / w, point.y / w, point.z / w);
    return true;
}

// The inverse of perspectiveConversion: z' = F z / (F - z) comes back as z = F z' / (F + z'),
// and x' = x F / (F - z) as x = x' F / (F + z'). The viewport frame (z = 0) stays put.
bool TGsViewImpl::reversePerspectiveConversion(OdGePoint3d& point) const
{
    if (!isPerspective())
        return false;
    const double f = focalLength();
    const double denominator = f + point.z;
    // Points infinitely far away all land on z = -F, so a converted point there has no way back.
    // With F = 10, (4,0,10) has denominator 20 and returns as (2,0,5).
    if (!(std::fabs(denominator) > kOdGeDefaultTol))
        return false;
    const double s = f / denominator;
    point.set(point.x * s, point.y * s, point.z * s);
    return true;
}

// Eye space has its origin at the target, not at the camera, so z = 0 is the target plane and z
// grows towards the viewer. The matrix is built on the first call after setView() has dropped it.
OdGeMatrix3d TGsViewImpl::eyeToWorldMatrix() const
{
    if (!hasFlag(kEyeToWorldCached)) {
        m_eyeToWorldCache.setCoordSystem(m_target, m_xVector, m_upVector, m_eyeVector);
        setFlag(kEyeToWorldCached, true);
    }
    return m_eyeToWorldCache;
}

OdGeMatrix3d TGsViewImpl::worldToEyeMatrix() const
{
    if (!hasFlag(kWorldToEyeCached)) {
        OdGeMatrix3d inverse;
        if (eyeToWorldMatrix().inverse(inverse, kOdGeDivisionGuard)) {
            m_worldToEyeCache = inverse;
        } else {
            // Identity stands in for an inverse that does not exist. Once the error function
            // returns, the flag below is set for this result too, so the error is not reported
            // again until the camera changes.
            m_worldToEyeCache.setToIdentity();
            OdGeContext::gErrorFunc(eSingularMatrix);
        }
        setFlag(kWorldToEyeCached, true);
    }
    return m_worldToEyeCache;
}

// False makes projectionMatrix() and screenMatrix() scale depth like y, instead of fitting it to
// an interval.
bool TGsViewImpl::allowedDepthInterval(double&, double&) const
{
    return false;
}

// False means that no depth is known. projectionMatrix() then uses the range from 1 to 0 and sets
// kNoDepthRange.
bool TGsViewImpl::sceneDepth(double&, double&) const
{
    return false;
}

// Maps eye space to the normalised viewport. The perspective and rotation matrices are multiplied
// in from the right, so a point is turned first, then put in perspective, and last scaled and
// moved.
OdGeMatrix3d TGsViewImpl::projectionMatrix() const
{
    OdGeMatrix3d m;
    double width = 0.0;
    double height = 0.0;
    rotatedField(width, height);
    width = awayFromZero(width);
    height = awayFromZero(height);
    const OdGsDCRectDouble& nv = m_normalizedViewport;
    // A viewport from 0 to 1 over a field 20 wide gives 0.05: eye x = 10 becomes 0.5, and the
    // centre offset of 0.5 set further down takes it to the right edge, 1.
    m[0][0] = (nv.m_max.x - nv.m_min.x) / width;
    m[1][1] = (nv.m_max.y - nv.m_min.y) / height;

    const bool perspective = isPerspective();
    const double f = perspective ? focalLength() : 0.0;
    double lower = 0.0;
    double upper = 0.0;
    double nearZ = 0.0;
    double farZ = 1.0;
    if (!allowedDepthInterval(lower, upper)) {
        // Depth scaled like y.
        double y = m[1][1];
        if (m[0][0] < 0.0 && y > 0.0)
            y = -y;
        // With nearZ at 0, the division below turns this back into y: a scale of 0.1 gives farZ =
        // 10 and a depth scale of 0.1. A scale close to 0 leaves depth as it is.
        farZ = std::fabs(y) > kOdGeDefaultTol ? 1.0 / y : 1.0;
    } else {
        double front = 1.0;
        double back = 0.0;
        if (!sceneDepth(front, back)) {
            setFlag(kNoDepthRange, true);
            front = 1.0;
            back = 0.0;
        } else {
            // One unit of room at either end keeps geometry on the very limits of the scene from
            // being cut. The clip distances come afterwards and can only narrow the range; larger
            // z is nearer, hence max for the back and min for the front.
            front += 1.0;
            back -= 1.0;
            if (isBackClipped())
                back = std::max(back, m_backClipDistance);
            if (isFrontClipped())
                front = std::min(front, m_frontClipDistance);
            if (perspective) {
                // perspectiveConversion() leaves points at or beyond F unchanged, and its result
                // is not tested here, so front is first held just short of F.
                front = std::min(front, f * (1.0 - kOdGeDefaultTol));
                OdGePoint3d pf(0, 0, front);
                OdGePoint3d pb(0, 0, back);
                perspectiveConversion(pf);
                perspectiveConversion(pb);
                front = pf.z;
                back = pb.z;
                // Keep a single-precision depth buffer from collapsing.
                if (std::fabs(1.0 / (front - back)) < std::numeric_limits<float>::epsilon())
                    front = back + 838860.8;
            }
            // Brings both ends inside the allowed interval: front 4 and back -3 with limits 0 and
            // 3 become 3 and 0.
            front = std::min(front, upper);
            back = std::max(back, lower);
            front = std::max(front, lower);
            back = std::min(back, upper);
            setFlag(kNoDepthRange, false);
        }
        nearZ = front;
        farZ = back;
    }
    // Sends nearZ to 0 and farZ to 1. For 4 and -3 the scale is -1/7 and the offset 4/7, so z = 4
    // gives 0 and z = -3 gives 1.
    m[2][2] = 1.0 / (farZ - nearZ);
    m[2][3] = -nearZ / (farZ - nearZ);
    m[0][3] = (nv.m_min.x + nv.m_max.x) / 2.0;
    m[1][3] = (nv.m_min.y + nv.m_max.y) / 2.0;

    if (perspective) {
        OdGeMatrix3d p;
        // Puts w = 1 - z / F into the bottom row, the same divisor perspectiveConversion() uses.
        p[3][2] = std::fabs(f) > kOdGeDefaultTol ? -1.0 / f : -1.0;
        m.rightMultiplyBy(p);
    }
    const OdInt32 rotation = viewRotation();
    // Turns the eye's axes to match the device's, because the scales above come from
    // rotatedField(). At 90, (x, y) goes to (-y, x); the last branch is 270, the one value left.
    if (rotation != 0) {
        OdGeMatrix3d r;
        if (rotation == 90) {
            r[0][0] = 0.0;
            r[0][1] = -1.0;
            r[1][0] = 1.0;
            r[1][1] = 0.0;
        } else if (rotation == 180) {
            r[0][0] = -1.0;
            r[1][1] = -1.0;
        } else {
            r[0][0] = 0.0;
            r[0][1] = 1.0;
            r[1][0] = -1.0;
            r[1][1] = 0.0;
        }
        m.rightMultiplyBy(r);
    }
    return m;
}

// Maps the normalised viewport to device pixels. The corners are put in ascending order because a
// reversed rectangle has already been dealt with as a rotation in projectionMatrix().
OdGeMatrix3d TGsViewImpl::screenMatrix() const
{
    OdGeMatrix3d m;
    const double minX = std::min(m_deviceRect.m_min.x, m_deviceRect.m_max.x);
    const double maxX = std::max(m_deviceRect.m_min.x, m_deviceRect.m_max.x);
    const double minY = std::min(m_deviceRect.m_min.y, m_deviceRect.m_max.y);
    const double maxY = std::max(m_deviceRect.m_min.y, m_deviceRect.m_max.y);
    const double width = maxX - minX;
    const double height = maxY - minY;
    m[0][0] = m_bDeviceXFlipped ? -width : width;
    m[1][1] = m_bDeviceYFlipped ? -height : height;
    double lower = 0.0;
    double upper = 0.0;
    if (!allowedDepthInterval(lower, upper))
        m[2][2] = -height;
    // A flipped axis starts at the far edge and runs back. Over 0 to 200 pixels, 0.25 gives 50, or
    // -50 + 200 = 150 when flipped.
    m[0][3] = m_bDeviceXFlipped ? maxX : minX;
    m[1][3] = m_bDeviceYFlipped ? maxY : minY;
    return m;
}

OdGeMatrix3d TGsViewImpl::worldToDeviceMatrix() const
{
    if (!hasFlag(kWorldToDeviceCached)) {
        m_worldToDeviceCache = screenMatrix() * projectionMatrix() * worldToEyeMatrix();
        setFlag(kWorldToDeviceCached, true);
    }
    return m_worldToDeviceCache;
}

OdGeMatrix3d TGsViewImpl::eyeToScreenMatrix() const
{
    return screenMatrix() * projectionMatrix();
}

// The inverse of the eye-to-device mapping as a parallel view would have it, so it stays an affine
// matrix for perspective views too. The view's own state is changed for the calculation and put
// back before the inversion.
OdGeMatrix3d TGsViewImpl::deviceToEyeMatrix() const
{
    auto& self = const_cast<TGsViewImpl&>(*this);
    // The whole word is saved, not just kPerspective, because projectionMatrix() may also change
    // kNoDepthRange.
    const OdUInt32 savedFlags = m_viewFlags;
    const double savedWidth = m_fieldWidth;
    const double savedHeight = m_fieldHeight;
    const double width = fieldWidth();
    const double height = fieldHeight();
    setFlag(kPerspective, false);
    self.m_fieldWidth = width;
    self.m_fieldHeight = height;
    const OdGeMatrix3d toDevice = screenMatrix() * projectionMatrix();
    m_viewFlags = savedFlags;
    self.m_fieldWidth = savedWidth;
    self.m_fieldHeight = savedHeight;
    return toDevice.inverse();
}

// Neither invalidates the view nor touches the forced marks, unlike setMode(). The old mode is
// returned so that the caller can put it back.
OdInt32 TGsViewImpl::swapRenderMode(OdInt32 mode)
{
    const OdInt32 previous = m_renderMode;
    m_renderMode = mode;
    return previous;
}

bool TGsViewImpl::setMode(OdInt32 mode)
{
    // A forced mark holds only while its own mode is set, so going to another mode drops it even
    // if the view needs no redraw.
    if (mode != 1)
        setFlag(kMode1Forced, false);
    if (mode != 2)
        setFlag(kMode2Forced, false);
    if (m_renderMode != mode) {
        m_renderMode = mode;
        invalidate();
    }
    return true;
}

// The rectangle is not used here: a change to a part marks the whole view.
void TGsViewImpl::invalidate(const OdGsDCRect&)
{
    invalidate();
}

void TGsViewImpl::invalidate()
{
    setFlag(kInvalid, true);
}

// Option 0 leaves the kDisplayOption1 bit as it finds it, which does no harm because
// displayOption() looks at kDisplayOption0 first. For the same reason option 1 has to clear that
// bit. Any other value clears both and reads back as 2.
void TGsViewImpl::setDisplayOption(OdInt32 option)
{
    if (option == 0) {
        setFlag(kDisplayOption0, true);
    } else if (option == 1) {
        setFlag(kDisplayOption0, false);
        setFlag(kDisplayOption1, true);
    } else {
        setFlag(kDisplayOption0 | kDisplayOption1, false);
    }
}

OdInt32 TGsViewImpl::displayOption() const
{
    if (hasFlag(kDisplayOption0))
        return 0;
    return hasFlag(kDisplayOption1) ? 1 : 2;
}

// Corners of the fitted field in eye space, around the target. The target is the origin there, so
// a 20 by 10 field gives (-10,-5) and (10,5).
void TGsViewImpl::viewCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const
{
    OdGePoint3d c = m_target;
    c.transformBy(worldToEyeMatrix());
    const double halfWidth = fieldWidth() / 2.0;
    const double halfHeight = fieldHeight() / 2.0;
    lowerLeft.set(c.x - halfWidth, c.y - halfHeight);
    upperRight.set(c.x + halfWidth, c.y + halfHeight);
}

void TGsViewImpl::viewDeviceCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const
{
    // The matrix has only a scale and an offset per axis, so two of its entries place each edge. A
    // viewport from 0 to 0.5 on 200 pixels covers 0 to 100, or 200 down to 100 on a flipped axis.
    const OdGeMatrix3d s = screenMatrix();
    const double x0 = s[0][0] * m_normalizedViewport.m_min.x + s[0][3];
    const double x1 = s[0][0] * m_normalizedViewport.m_max.x + s[0][3];
    const double y0 = s[1][1] * m_normalizedViewport.m_min.y + s[1][3];
    const double y1 = s[1][1] * m_normalizedViewport.m_max.y + s[1][3];
    // Lower-left is where the device's axes start: the larger value along a flipped axis.
    lowerLeft.x = m_bDeviceXFlipped ? std::max(x0, x1) : std::min(x0, x1);
    upperRight.x = m_bDeviceXFlipped ? std::min(x0, x1) : std::max(x0, x1);
    lowerLeft.y = m_bDeviceYFlipped ? std::max(y0, y1) : std::min(y0, y1);
    upperRight.y = m_bDeviceYFlipped ? std::min(y0, y1) : std::max(y0, y1);
}

void TGsViewImpl::viewDeviceRect(OdGsDCRect& rect) const
{
    OdGePoint2d a;
    OdGePoint2d b;
    viewDeviceCorners(a, b);
    // Rounds outwards so that pixels covered in part are included: 10.2 to 20.1 becomes 10 to 21.
    // The min and max undo the reversed order of flipped axes.
    rect.m_min.x = roundToInt32(std::floor(std::min(a.x, b.x)));
    rect.m_min.y = roundToInt32(std::floor(std::min(a.y, b.y)));
    rect.m_max.x = roundToInt32(std::ceil(std::max(a.x, b.x)));
    rect.m_max.y = roundToInt32(std::ceil(std::max(a.y, b.y)));
}

bool TGsViewImpl::pointInViewport(const OdGePoint2d& point) const
{
    if (m_clipContourCounts.isEmpty()) {
        OdGePoint2d a;
        OdGePoint2d b;
        viewDeviceCorners(a, b);
        // The edges are rounded to whole pixels, and points lying on them count as inside.
        const double x0 = roundToInt32(a.x);
        const double x1 = roundToInt32(b.x);
        const double y0 = roundToInt32(a.y);
        const double y1 = roundToInt32(b.y);
        return point.x >= std::min(x0, x1) && point.x <= std::max(x0, x1) && point.y >= std::min(y0, y1) &&
               point.y <= std::max(y0, y1);
    }
    // A ray towards +x crosses each contour holding the point an odd number of times;
    // nested contours cancel in pairs.
    unsigned holding = 0;
    unsigned first = 0;
    const OdGePoint2d* v = m_clipVertices.getPtr();
    for (OdInt32 count : m_clipContourCounts) {
        const unsigned n = unsigned(count);
        // Stops before reading past the stored vertices when the counts ask for more than there
        // are.
        if (first + n > m_clipVertices.size())
            break;
        unsigned hits = 0;
        for (unsigned j = 0; j < n; ++j) {
            const OdGePoint2d& p = v[first + j];
            const OdGePoint2d& q = v[first + (j + 1) % n];
            // An edge counts only when exactly one of its ends is above the point. A vertex shared
            // by two edges is thus not counted twice as the outline passes through it, and
            // horizontal edges are skipped, so the division below never has a zero divisor.
            if ((p.y > point.y) == (q.y > point.y))
                continue;
            const double x = p.x + (point.y - p.y) * (q.x - p.x) / (q.y - p.y);
            if (x >= point.x)
                ++hits;
        }
        if (hits % 2)
            ++holding;
        first += n;
    }
    // With a square from 0 to 10 and a second one from 4 to 6 inside it, (2,5) is held by one
    // contour and is inside, while (5,5) is held by two and is outside.
    return holding % 2 == 1;
}

// Device pixels per unit of the fitted field on each device axis: 200 pixels over a width of 20
// give 10. The point matters only when perspective is asked for and the view has it.
void TGsViewImpl::pixelDensity(const OdGePoint3d& point, OdGeVector2d& density, bool perspective) const
{
    double width = 0.0;
    double height = 0.0;
    rotatedField(width, height);
    width = awayFromZero(width);
    height = awayFromZero(height);
    const OdGsDCRectDouble& nv = m_normalizedViewport;
    density.x = std::fabs((nv.m_max.x - nv.m_min.x) * (m_deviceRect.m_max.x - m_deviceRect.m_min.x) / width);
    density.y = std::fabs((m_deviceRect.m_max.y - m_deviceRect.m_min.y) / height * (nv.m_max.y - nv.m_min.y));
    if (perspective && isPerspective()) {
        OdGePoint3d eye = point;
        eye.transformBy(worldToEyeMatrix());
        // Nearer points are drawn larger. With F = 10 and eye z = 5, s is 0.5 and a density of 10
        // becomes 20.
        const double s = 1.0 - eye.z / focalLength();
        density.x = std::fabs(density.x / s);
        density.y = std::fabs(density.y / s);
    }
}

// The distance in drawing units that half a pixel covers at the point, taken on the denser axis:
// 10 pixels per unit give 0.05. A device without extent gets a huge value instead, as its density
// would be 0.
double TGsViewImpl::deviation(OdInt32 kind, const OdGePoint3d& point) const
{
    if (std::fabs(m_deviceRect.m_max.x - m_deviceRect.m_min.x) <= kOdGeDefaultTol ||
        std::fabs(m_deviceRect.m_max.y - m_deviceRect.m_min.y) <= kOdGeDefaultTol)
        return kNoDeviceDeviation;
    OdGeVector2d density;
    // Asks for the density without perspective, because the factor is applied to the result at the
    // end and would otherwise count twice.
    pixelDensity(point, density, false);
    if (kind == 0) {
        double percent = 100.0;
        if (const OdGiContext* pContext = userGiContext()) {
            // For kind 0, a percentage of 200 doubles the density and halves the deviation. Zero,
            // or a value above 20000, leaves it at 100.
            const OdUInt16 asked = pContext->circleZoomPercent(m_clientInfo.viewportObjectId);
            if (asked != 0 && asked <= 20000)
                percent = asked;
        }
        density.x *= percent / 100.0;
        density.y *= percent / 100.0;
    }
    double result = 0.5 / std::max(density.x, density.y);
    if (isPerspective()) {
        OdGePoint3d eye = point;
        eye.transformBy(worldToEyeMatrix());
        result *= std::fabs(1.0 - eye.z / focalLength());
    }
    return result;
}

OdInt32 TGsViewImpl::lineweightToPixels(OdInt32 lineweight) const
{
    // A pixel table, if set, decides alone. Otherwise the scaled weight is rounded, so 25 at a
    // scale of 0.1 gives 2.5 and then 3 pixels.
    if (!m_lineweightPixelTable.isEmpty())
        return m_lineweightPixelTable.at(odGsLineweightIndex(lineweight));
    return roundToInt32(lineweight * m_lineweightScale);
}
