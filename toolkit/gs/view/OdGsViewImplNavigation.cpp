// The vectorizing view: camera moves, fitting, visibility tests and view copies.
#include "gs/view/OdGsViewImpl.h"

#include "ge/OdGeContext.h"
#include "ge/OdGeTol.h"
#include "gs/view/OdGsBaseVectorizeDevice.h"

#include <algorithm>
#include <cmath>

namespace {

// Unit vector along v, or v itself when its length does not exceed floor, which avoids dividing by
// zero. Callers may therefore get back a vector that is not of unit length.
OdGeVector3d normalizedOr(const OdGeVector3d& v, double floor)
{
    const double length = v.length();
    return length > floor ? v / length : v;
}

OdGeVector3d rotated(const OdGeVector3d& v, double angle, const OdGeVector3d& axis)
{
    OdGeVector3d r = v;
    r.rotateBy(angle, axis);
    return r;
}

bool isZero(const OdGeVector3d& v)
{
    return v.isZeroLength(OdGeContext::gTol);
}

}  // namespace

// Must follow each change to the position, target, axes or field size, because the three cached
// matrices are derived from them and would otherwise be reused stale.
void OdGsViewImpl::cameraChanged()
{
    setFlag(kEyeToWorldCached | kWorldToEyeCached | kWorldToDeviceCached, false);
    invalidate();
}

// Shifts position and target by the same vector, given along the camera's own axes, so direction
// and distance stay as they were. One non-finite component drops the whole move, since it would
// spoil the camera for good.
void OdGsViewImpl::dolly(double x, double y, double z)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        return;
    const OdGeVector3d move = m_xVector * x + m_upVector * y + m_eyeVector * z;
    m_position += move;
    m_target += move;
    cameraChanged();
}

// Turns the up and x axes together about the eye vector, which keeps them perpendicular; position
// and target do not move.
void OdGsViewImpl::roll(double angle)
{
    if (!std::isfinite(angle))
        return;
    m_upVector.rotateBy(angle, m_eyeVector);
    m_xVector.rotateBy(angle, m_eyeVector);
    cameraChanged();
}

// Shared by orbit, which swings the position about the target, and pan, which swings the target
// about the position. The turn about the x axis comes first, and the second turn uses the up
// vector it has already tilted.
void OdGsViewImpl::turnCamera(double ax, double ay, bool bMovePosition)
{
    // A NaN angle counts as no turn; an infinite one is ignored with the call.
    if (std::isinf(ax) || std::isinf(ay))
        return;
    if (std::isnan(ax))
        ax = 0.0;
    if (std::isnan(ay))
        ay = 0.0;
    if (ax == 0.0 && ay == 0.0)
        return;
    // Takes the new target-to-position vector and updates the eye vector, the distance and
    // whichever end of the camera is allowed to move.
    auto finish = [&](const OdGeVector3d& v) {
        m_eyeVector = normalizedOr(v, kOdGeZeroLength);
        m_eyeDistance = v.length();
        if (bMovePosition)
            m_position = m_target + v;
        else
            m_target = m_position - v;
        setFlag(kWorldToDeviceCached, false);
    };
    // Read afresh for each turn, so the second starts from where the first left the camera. With
    // position and target together there is no direction to turn, and the last eye vector and
    // distance stand in: (0, 0, 1) and 10 give (0, 0, 10).
    auto offset = [&] {
        OdGeVector3d v = m_position - m_target;
        if (isZero(v))
            v = m_eyeVector * m_eyeDistance;
        return v;
    };
    if (ax != 0.0) {
        const OdGeVector3d v = rotated(offset(), ax, m_xVector);
        m_upVector.rotateBy(ax, m_xVector);
        finish(v);
    }
    if (ay != 0.0) {
        const OdGeVector3d v = rotated(offset(), ay, m_upVector);
        // Rebuilt from the up and new eye vectors so that the three axes stay perpendicular.
        m_xVector = m_upVector.crossProduct(normalizedOr(v, kOdGeZeroLength));
        finish(v);
    }
    cameraChanged();
}

void OdGsViewImpl::orbit(double xAngle, double yAngle)
{
    turnCamera(xAngle, yAngle, true);
}

void OdGsViewImpl::pan(double xAngle, double yAngle)
{
    turnCamera(xAngle, yAngle, false);
}

// A factor above 1 magnifies. Parallel views only shrink the field, for example from 20 to 10 at
// factor 2; perspective views also move the camera. A factor of 1 still drops the cached matrices
// and invalidates.
void OdGsViewImpl::zoom(double factor)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative factors.
    if (!(factor > 0.0) || std::isinf(factor))
        return;
    setFlag(kWorldToDeviceCached, false);
    if (!isPerspective()) {
        m_fieldWidth /= factor;
        m_fieldHeight /= factor;
    } else {
        OdGeVector3d d = m_target - m_position;
        double dist = d.length();
        d = normalizedOr(d, kOdGeZeroLength);
        const double minDist = focalLength() + m_lensLength;
        // A camera closer than this minimum is first moved back along its line of sight, and the
        // choice below uses the corrected distance.
        if (minDist > dist) {
            m_position = m_target - d * minDist;
            d = (m_target - m_position).normalize(OdGeContext::gTol);
            dist = minDist;
        }
        // Here camera and target advance together and the field keeps its size. With distance 100,
        // lens length 50 and factor 3, 150 exceeds 100 and both move forward by 200.
        if (factor * m_lensLength > dist) {
            const OdGeVector3d move = d * ((factor - 1.0) * dist);
            m_target += move;
            m_position += move;
        } else {
            const double s = 1.0 / factor;
            m_fieldWidth *= s;
            m_fieldHeight *= s;
            m_position = m_target - d * (minDist * s);
        }
    }
    setFlag(kEyeToWorldCached | kWorldToEyeCached, false);
    invalidate();
}

// Common end of the fitting methods. A fit that would change neither the target nor the field
// beyond tolerance returns early, so the view is not invalidated for nothing.
void OdGsViewImpl::applyFit(const OdGeVector3d& move, double width, double height)
{
    if (isZero(move) && std::fabs(m_fieldWidth - width) <= kOdGeDefaultTol &&
        std::fabs(m_fieldHeight - height) <= kOdGeDefaultTol)
        return;
    m_position += move;
    m_target += move;
    m_fieldWidth = width;
    m_fieldHeight = height;
    cameraChanged();
}

// Fits the field to a world box without turning the camera. The corners are measured along the
// camera axes from the target, because a box aligned to the world is generally not aligned to the
// view.
void OdGsViewImpl::zoomExtents(const OdGePoint3d& minPt, const OdGePoint3d& maxPt)
{
    const OdGeVector3d X = OdGeVector3d(m_xVector).normalize(OdGeContext::gTol);
    const OdGeVector3d Y = OdGeVector3d(m_upVector).normalize(OdGeContext::gTol);
    struct Corner {
        double ex, ey, ez;
    };
    Corner corners[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose minimum or maximum per axis; i = 5 takes the maximum x and z and
        // the minimum y.
        const OdGePoint3d c((i & 1) ? maxPt.x : minPt.x, (i & 2) ? maxPt.y : minPt.y, (i & 4) ? maxPt.z : minPt.z);
        const OdGeVector3d d = c - m_target;
        corners[i] = {d.dotProduct(X), d.dotProduct(Y), d.dotProduct(m_eyeVector)};
    }
    if (!isPerspective()) {
        double loX = corners[0].ex, hiX = loX, loY = corners[0].ey, hiY = loY;
        for (const Corner& c : corners) {
            loX = std::min(loX, c.ex);
            hiX = std::max(hiX, c.ex);
            loY = std::min(loY, c.ey);
            hiY = std::max(hiY, c.ey);
        }
        const double w = hiX - loX;
        const double h = hiY - loY;
        // The centre of the projected box becomes the new target. Seen from above the origin, a
        // box from (0, 0) to (4, 2) gives a move of (2, 1) and a 4 by 2 field.
        applyFit(X * (loX + w / 2.0) + Y * (loY + h / 2.0), w, h);
        return;
    }
    const double F = focalLength();
    // Half the field over the focal length: how far the view widens to each side per unit of
    // depth.
    const double g = fieldWidth() / F / 2.0;
    const double k = fieldHeight() / F / 2.0;
    auto extreme = [&](auto measure) {
        double best = 1.7976931348623157e308;
        int at = 0;
        for (int i = 0; i < 8; ++i) {
            const double m = measure(corners[i]);
            if (m < best) {
                best = m;
                at = i;
            }
        }
        return corners[at];
    };
    // Each of these picks the corner that the matching side plane, at its fixed slope, has to
    // touch for the whole box to lie within it.
    const Corner L = extreme([&](const Corner& c) { return c.ex - c.ez * g; });
    const Corner R = extreme([&](const Corner& c) { return -c.ex - c.ez * g; });
    const Corner B = extreme([&](const Corner& c) { return c.ey - c.ez * k; });
    const Corner T = extreme([&](const Corner& c) { return -c.ey - c.ez * k; });
    // Intersects the left and right planes to find the apex. For corners at x -1 and 1, depth 0
    // and g = 0.5, u is -2, so x is 0 and the apex sits 2 in front, where the half width is
    // exactly 1.
    const double u = -((R.ez - L.ez) * g + (R.ex - L.ex)) / (2.0 * g);
    const double x = L.ex - u * g;
    const double v = -((T.ez - B.ez) * k + (T.ey - B.ey)) / (2.0 * k);
    const double y = B.ey - v * k;
    // The farther of the two apexes is taken so that the box fits in width as well as height.
    const double z = std::max(L.ez - u, B.ez - v);
    OdGePoint3d apex(x, y, z);
    apex.transformBy(eyeToWorldMatrix());
    const double t = m_eyeVector.dotProduct(apex - m_target);
    // Drops the apex onto the plane through the old target, so the target slides sideways but
    // keeps its depth.
    const OdGePoint3d newTarget = apex - m_eyeVector * t;
    // Scales both field sizes by the new distance over the focal length, which leaves the opening
    // angles unchanged.
    const double w = m_fieldWidth / F * std::fabs(t);
    const double h = m_fieldHeight / F * std::fabs(t);
    applyFit(newTarget - m_target, w, h);
}

// Takes two screen points back to eye space. A perspective view carries on to world space and lets
// zoomExtents do the fit, while a parallel view fits the rectangle directly.
void OdGsViewImpl::zoomWindow(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight)
{
    const OdGeMatrix3d projection = projectionMatrix();
    const double z = isPerspective() ? projection[2][3] : 0.0;
    const OdGeMatrix3d toEye = (screenMatrix() * projection).inverse();
    OdGePoint3d p1(lowerLeft.x, lowerLeft.y, z);
    OdGePoint3d p2(upperRight.x, upperRight.y, z);
    p1.transformBy(toEye);
    p2.transformBy(toEye);
    if (isPerspective()) {
        const OdGeMatrix3d toWorld = eyeToWorldMatrix();
        p1.transformBy(toWorld);
        p2.transformBy(toWorld);
        zoomExtents(p1, p2);
        return;
    }
    // Absolute differences and minima let the two corners come in either order, also when the
    // screen's y axis runs the other way.
    const double w = std::fabs(p2.x - p1.x);
    const double h = std::fabs(p2.y - p1.y);
    const double cx = std::min(p1.x, p2.x) + w / 2.0;
    const double cy = std::min(p1.y, p2.y) + h / 2.0;
    const OdGeVector3d X = OdGeVector3d(m_xVector).normalize(OdGeContext::gTol);
    const OdGeVector3d Y = OdGeVector3d(m_upVector).normalize(OdGeContext::gTol);
    applyFit(X * cx + Y * cy, w, h);
}

namespace {

// The frustum of a perspective view's four side planes, apex at the camera's focal point.
OdGsFrustumCullingVolumePtr sideFrustum(const OdGePoint3d& target, const OdGeVector3d& eye,
                                        const OdGeVector3d& up, double focal, double fieldHeight, double aspect)
{
    OdGsFrustumCullingVolumePtr pVolume = OdGsFrustumCullingVolume::createObject();
    // The vertical angle comes from half the field height over the focal length; a height of 20 at
    // focal length 10 gives 90 degrees.
    pVolume->initFromVerticalFov(target + eye * focal, -eye, up, 2.0 * std::atan(fieldHeight / focal / 2.0), aspect,
                                 4, focal, 1e20);
    return pVolume;
}

}  // namespace

// Depth is checked in eye space against the enabled clip planes for both projections. The sides
// are then tested in eye space for parallel views, but against a world-space frustum for
// perspective ones, hence the untransformed point there. Points on a limit count as visible.
bool OdGsViewImpl::pointInView(const OdGePoint3d& point) const
{
    const double W = fieldWidth();
    const double H = fieldHeight();
    OdGePoint3d p = point;
    p.transformBy(worldToEyeMatrix());
    if (isFrontClipped() && p.z > m_frontClipDistance + kOdGeDefaultTol)
        return false;
    if (isBackClipped() && m_backClipDistance - kOdGeDefaultTol > p.z)
        return false;
    if (isPerspective()) {
        OdGsFrustumCullingVolumePtr pVolume =
            sideFrustum(m_target, m_eyeVector, m_upVector, focalLength(), H, pixelAspect());
        return pVolume->intersects(OdGsCullingSphere(point, 0.0));
    }
    return -W / 2.0 - kOdGeDefaultTol <= p.x && p.x <= W / 2.0 + kOdGeDefaultTol && -H / 2.0 - kOdGeDefaultTol <= p.y &&
           p.y <= H / 2.0 + kOdGeDefaultTol;
}

// True when the box overlaps the view, not only when it lies inside. In a turned view the
// eye-space box encloses the rotated one and is larger, so a parallel view may accept a box that
// just misses.
bool OdGsViewImpl::extentsInView(const OdGePoint3d& minPt, const OdGePoint3d& maxPt) const
{
    const double W = fieldWidth();
    const double H = fieldHeight();
    OdGeExtents3d eye(minPt, maxPt);
    eye.transformBy(worldToEyeMatrix());
    if (isFrontClipped() && eye.minPoint().z > m_frontClipDistance + kOdGeDefaultTol)
        return false;
    if (isBackClipped() && m_backClipDistance - kOdGeDefaultTol > eye.maxPoint().z)
        return false;
    if (isPerspective()) {
        OdGsFrustumCullingVolumePtr pVolume =
            sideFrustum(m_target, m_eyeVector, m_upVector, focalLength(), H, pixelAspect());
        return pVolume->intersects(OdGsCullingBBox(OdGeExtents3d(minPt, maxPt)));
    }
    return eye.maxPoint().x >= -W / 2.0 - kOdGeDefaultTol && eye.maxPoint().y >= -H / 2.0 - kOdGeDefaultTol &&
           eye.minPoint().x <= W / 2.0 + kOdGeDefaultTol && eye.minPoint().y <= H / 2.0 + kOdGeDefaultTol;
}

// Returns null without a device or when the device creates no view. The clone is not added to the
// device here; that is left to the caller.
OdGsViewPtr OdGsViewImpl::cloneView(bool bCloneParameters, bool bCloneGeometry)
{
    OdGsBaseVectorizeDevice* pDevice = baseDevice();
    if (!pDevice)
        return OdGsViewPtr();
    OdGsViewPtr pView = pDevice->createView(&m_clientInfo, false);
    if (!pView)
        return pView;
    if (bCloneParameters)
        copyViewParametersTo(pView.get());
    if (bCloneGeometry) {
        for (const RootDrawable& entry : m_rootDrawables) {
            // Entries whose drawable can't be obtained are skipped. Models are handed over as they
            // are, so both views share them.
            OdGiDrawablePtr pDrawable = drawableOf(entry);
            if (pDrawable)
                pView->add(pDrawable.get(), entry.model.get());
        }
    }
    return pView;
}

// Goes through the public setters so that any OdGsView can receive the parameters.
// CopyViewParametersCallsInOrder pins the sequence of calls, so reordering them breaks that test.
void OdGsViewImpl::copyViewParametersTo(OdGsView* pTo) const
{
    if (!pTo)
        throw OdError(eNullPtr);
    pTo->setMode(m_renderMode);
    pTo->setView(m_position, m_target, m_upVector, m_fieldWidth, m_fieldHeight, isPerspective() ? 1 : 0);
    pTo->setViewport(m_normalizedViewport.m_min, m_normalizedViewport.m_max);
    pTo->setViewport(m_deviceRect);
    // The flip flags have no setter in use here, so only another OdGsViewImpl receives them.
    if (auto* pToImpl = dynamic_cast<OdGsViewImpl*>(pTo)) {
        pToImpl->m_bDeviceXFlipped = m_bDeviceXFlipped;
        pToImpl->m_bDeviceYFlipped = m_bDeviceYFlipped;
    }
    pTo->setEnableFrontClip(isFrontClipped());
    pTo->setFrontClip(m_frontClipDistance);
    pTo->setEnableBackClip(isBackClipped());
    pTo->setBackClip(m_backClipDistance);
    pTo->setViewportClipRegion(OdInt32(m_clipContourCounts.size()), m_clipContourCounts.getPtr(),
                               m_clipVertices.getPtr());
    pTo->setLensLength(m_lensLength);
    pTo->setViewportBorderProperties(m_borderColor, m_borderWeight);
    pTo->setViewportBorderVisibility(isViewportBorderVisible());
    pTo->setDisplayOption(displayOption());
    // Clearing first makes the receiver's frozen layers equal to this view's instead of adding to
    // them.
    pTo->clearFrozenLayers();
    for (OdDbStub* layerId : m_frozenLayers)
        pTo->freezeLayer(layerId);
    // Either the table or the scale is passed on, never both.
    if (!m_lineweightPixelTable.isEmpty())
        pTo->setLineweightPixelTable(OdInt32(m_lineweightPixelTable.size()), m_lineweightPixelTable.getPtr());
    else
        pTo->setLineweightScale(m_lineweightScale);
    pTo->setAlternateScaleMultiplier(m_alternateScaleMultiplier);
    pTo->setLinetypeScaleMultiplier(m_linetypeScaleMultiplier);
    OdGiAbstractClipBoundary* pBoundary = nullptr;
    OdGsClipBoundaryRecord* pRecord = viewClipBoundary(&pBoundary);
    pTo->setViewClipBoundary(pRecord, pBoundary);
    if (isVisible())
        pTo->show();
    else
        pTo->hide();
}
