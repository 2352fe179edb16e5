// The vectorizing view: culling volume, view clip boundary, scale multipliers,
// property objects and deviations.
#include "gs/view/OdGsViewImpl.h"

#include "gi/context/OdGiContext.h"
#include "gi/context/OdGsVisualStyleProperties.h"
#include "gi/traits/OdGiVisualStyle.h"
#include "gs/view/OdGsBaseVectorizeDevice.h"

#include <cmath>

namespace {

// The coordinate system of a view's field: origin at its position, axes its x and up
// vectors scaled by the effective field and its eye vector.
OdGeMatrix3d fieldSystem(const OdGePoint3d& position, const OdGeVector3d& xVector, const OdGeVector3d& upVector,
                         const OdGeVector3d& eyeVector, double width, double height)
{
    OdGeMatrix3d m;
    m.setCoordSystem(position, xVector * width, upVector * height, eyeVector);
    return m;
}

// Maps the centred unit square: x to a*x + b, y to c*y + d.
OdGeMatrix3d squareMap(double a, double b, double c, double d)
{
    // The square runs from -0.5 to 0.5, so a is the width of the target range and b its centre: a
    // = 800 and b = 400 map it to 0 through 800.
    OdGeMatrix3d m;
    m[0][0] = a;
    m[0][3] = b;
    m[1][1] = c;
    m[1][3] = d;
    return m;
}

// The largest power of two not above the value (the value itself when it is not
// positive and finite).
double powerOfTwoBelow(double value)
{
    // Written as a negated comparison so that NaN is caught here too.
    if (!(value > 0.0) || !std::isfinite(value))
        return value;
    int exponent = 0;
    std::frexp(value, &exponent);
    // frexp gives a mantissa from 0.5 up to 1, so the power wanted is one below its exponent: 0.3
    // is 0.6 * 2^-1 and gives 2^-2 = 0.25, while 8 is 0.5 * 2^4 and gives 8 itself.
    return std::ldexp(1.0, exponent - 1);
}

}  // namespace

// Chooses the volume in one of three ways: none when the device does not cull, a transformed copy
// of the overall view's volume for a parallel view inside it, or one built from this view's own
// camera. The copy needs the overall view to have its volume already; without one the view falls
// through to its own camera.
void OdGsViewImpl::setUpCulling()
{
    OdGsBaseVectorizeDevice* pDevice = baseDevice();
    if (!pDevice || !(pDevice->deviceFlags() & OdGsBaseVectorizeDevice::kCulls)) {
        setFlag(kCullingSetUp, true);
        m_pCullingVolume.release();
        return;
    }
    const OdUInt32 clientFlags = m_clientInfo.viewportFlags;
    auto* pOverall = dynamic_cast<OdGsViewImpl*>(pDevice->overallView());
    if ((clientFlags & OdGsClientViewInfo::kInsideOverallView) && !(clientFlags & OdGsClientViewInfo::kOverallView) &&
        !isPerspective() && pOverall && pOverall != this && pOverall->hasCullingVolume()) {
        OdGsCullingVolumePtr pClone = OdGsCullingVolume::cast(pOverall->cullingVolume()->clone());
        OdGePoint2d P, Q, R, S;
        pOverall->viewDeviceCorners(P, Q);
        viewDeviceCorners(R, S);
        // A view without width or height would make Vd impossible to invert.
        if (S.x - R.x == 0.0 || R.y - S.y == 0.0) {
            setFlag(kCullingSetUp, true);
            return;
        }
        const OdGeMatrix3d Fh = fieldSystem(pOverall->position(), pOverall->m_xVector, pOverall->upVector(),
                                            pOverall->m_eyeVector, pOverall->fieldWidth(), pOverall->fieldHeight());
        const OdGeMatrix3d Fv = fieldSystem(m_position, m_xVector, m_upVector, m_eyeVector, fieldWidth(), fieldHeight());
        // With overall corners P = (0, 600) and Q = (800, 0), the square's bottom edge goes to 0
        // and its top edge to 600, so y runs upward here.
        const OdGeMatrix3d Hd = squareMap(Q.x - P.x, (P.x + Q.x) / 2.0, P.y - Q.y, (P.y + Q.y) / 2.0);
        // The overall view fills a y-down device whose top edge is at 0.
        const OdGeMatrix3d Vd = squareMap(S.x - R.x, (R.x + S.x) / 2.0, R.y - S.y, P.y - (R.y + S.y) / 2.0);
        // Read from right to left: world to the overall view's square, to the device, back to this
        // view's square, and out to the world through this view's camera. The copied volume thus
        // lands where this view would see what the overall view shows at the same device spot.
        pClone->transformBy(Fv * Vd.inverse() * Hd * Fh.inverse());
        m_pCullingVolume = pClone;
        // Device y grows downward, so R.y is the lower edge and S.y the upper. With P and Q as (0,
        // 600) and (800, 0), a view from R = (100, 300) to S = (500, 100) is inside; one reaching
        // x = 900 is not and leaves the flag cleared.
        const bool bInside = R.x >= P.x && S.x <= Q.x && S.y >= 0.0 && R.y <= P.y;
        setFlag(kCullingSetUp, bInside);
        return;
    }
    if (isPerspective()) {
        // An existing volume is reused if it is of the right kind; otherwise the casts below would
        // not find the class they need.
        if (m_pCullingVolume.isNull() || !m_pCullingVolume->isPerspective())
            m_pCullingVolume = OdGsFrustumCullingVolume::createObject().get();
        const double F = focalLength();
        // The eye vector points from the target to the camera, so the camera stands F along it and
        // looks the opposite way. Half the field height over F is the tangent of half the angle:
        // height 2 at F = 1 gives 2 * atan(1), or 90 degrees.
        OdGsFrustumCullingVolume::cast(m_pCullingVolume.get())
            ->initFromVerticalFov(m_target + m_eyeVector * F, -m_eyeVector, m_upVector,
                                  2.0 * std::atan(fieldHeight() / F / 2.0), pixelAspect(), 4, F, 1e20);
    } else {
        if (m_pCullingVolume.isNull() || m_pCullingVolume->isPerspective())
            m_pCullingVolume = OdGsOrthoCullingVolume::createObject().get();
        OdGsOrthoCullingVolume::cast(m_pCullingVolume.get())
            ->init(m_position, -m_eyeVector, m_upVector, fieldWidth(), fieldHeight());
    }
    setFlag(kCullingSetUp, true);
}

bool OdGsViewImpl::cullingIntersects(const OdGsCullingShape& shape) const
{
    // Without a volume everything counts as intersecting, so nothing is culled.
    return m_pCullingVolume.isNull() || m_pCullingVolume->intersects(shape);
}

OdInt32 OdGsViewImpl::cullingClassify(const OdGsCullingShape& shape) const
{
    return m_pCullingVolume.isNull() ? 2 : m_pCullingVolume->classify(shape);
}

void OdGsViewImpl::cullingTransformBy(const OdGeMatrix3d& xfm)
{
    if (m_pCullingVolume)
        m_pCullingVolume->transformBy(xfm);
}

// Stores a private copy of the record, so later changes to the caller's record fields do not reach
// the view. A null record removes the clipping, whatever boundary comes with it.
void OdGsViewImpl::setViewClipBoundary(OdGsClipBoundaryRecord* pRecord, OdGiAbstractClipBoundary* pBoundary)
{
    if (!pRecord) {
        m_pClipBoundary.reset();
        return;
    }
    auto pCopy = std::make_shared<OdGsClipBoundaryRecord>(*pRecord);
    // The boundary is cloned, so the caller keeps its own object. Without one, the copy keeps what
    // copying the record gave it.
    if (pBoundary)
        pCopy->pBoundary.reset(pBoundary->clone());
    pCopy->bDrawBoundary = false;
    m_pClipBoundary = std::move(pCopy);
}

// Both pointers belong to the view and last only until the boundary is set again or the view goes.
// Without a clip boundary both answers are null.
OdGsClipBoundaryRecord* OdGsViewImpl::viewClipBoundary(OdGiAbstractClipBoundary** ppBoundary) const
{
    if (ppBoundary)
        *ppBoundary = m_pClipBoundary ? m_pClipBoundary->pBoundary.get() : nullptr;
    return m_pClipBoundary.get();
}

void OdGsViewImpl::setAlternateScaleMultiplier(double multiplier)
{
    // Compared before the assignment, so setting the same value again does not cost a redraw.
    const bool bChanged = multiplier != m_alternateScaleMultiplier;
    m_alternateScaleMultiplier = multiplier;
    if (bChanged)
        invalidate();
}

void OdGsViewImpl::setLinetypeScaleMultiplier(double multiplier)
{
    const bool bChanged = multiplier != m_linetypeScaleMultiplier;
    m_linetypeScaleMultiplier = multiplier;
    if (bChanged)
        invalidate();
}

namespace {

OdGsPropertiesPtr propertiesOfKind(OdGsProperties* pRoot, OdInt32 kind)
{
    return pRoot ? pRoot->propertiesForType(kind) : OdGsPropertiesPtr();
}

}  // namespace

void OdGsViewImpl::setBackground(OdDbStub* backgroundId)
{
    OdGsPropertiesPtr pProps = propertiesOfKind(m_pProperties.get(), OdGsProperties::kBackground);
    OdGiContext* pContext = userGiContext();
    if (!pProps)
        return;
    // A null id, or a view without a context, passes a null drawable to the update instead of
    // skipping it.
    OdGiDrawablePtr pDrawable = pContext && backgroundId ? pContext->openDrawable(backgroundId) : OdGiDrawablePtr();
    pProps->update(pDrawable.get(), this, OdGsProperties::kBackground);
}

OdDbStub* OdGsViewImpl::background() const
{
    OdGsPropertiesPtr pProps = propertiesOfKind(m_pProperties.get(), OdGsProperties::kBackground);
    return pProps ? pProps->underlyingDrawableId() : nullptr;
}

// Records only the id in the property object. setVisualStyleObject instead opens the style and
// updates the property object from it.
void OdGsViewImpl::setVisualStyle(OdDbStub* visualStyleId)
{
    OdGsPropertiesPtr pProps = propertiesOfKind(m_pProperties.get(), OdGsProperties::kVisualStyle);
    if (!pProps)
        return;
    OdGsVisualStylePropertiesPtr pStyle = OdGsVisualStyleProperties::castOrThrow(pProps.get());
    pStyle->setVisualStyleId(visualStyleId);
}

void OdGsViewImpl::setVisualStyleObject(OdDbStub* visualStyleId)
{
    OdGsPropertiesPtr pProps = propertiesOfKind(m_pProperties.get(), OdGsProperties::kVisualStyle);
    OdGiContext* pContext = userGiContext();
    if (!pProps)
        return;
    OdGiDrawablePtr pDrawable = pContext && visualStyleId ? pContext->openDrawable(visualStyleId) : OdGiDrawablePtr();
    pProps->update(pDrawable.get(), this, OdGsProperties::kVisualStyle);
}

bool OdGsViewImpl::visualStyle(OdGiVisualStyle& visualStyle) const
{
    OdGsPropertiesPtr pProps = propertiesOfKind(m_pProperties.get(), OdGsProperties::kVisualStyle);
    if (!pProps)
        return false;
    OdGsVisualStylePropertiesPtr pStyle = OdGsVisualStyleProperties::castOrThrow(pProps.get());
    // The answer is true as soon as the view has the property object; if no style is cached there,
    // the caller's argument is left unchanged.
    if (const OdGiVisualStyle* pCached = pStyle->cachedVisualStyle())
        visualStyle = *pCached;
    return true;
}

OdDbStub* OdGsViewImpl::visualStyleId() const
{
    OdGsPropertiesPtr pProps = propertiesOfKind(m_pProperties.get(), OdGsProperties::kVisualStyle);
    if (!pProps)
        return nullptr;
    return OdGsVisualStyleProperties::castOrThrow(pProps.get())->visualStyleId();
}

double OdGsViewImpl::deviation(OdInt32 kind, const OdGePoint3d& point, bool bRecompute) const
{
    // The base computation is asked for two kinds only, 0 and 1, so kinds 1 to 4 share one result,
    // as they do in computeDeviations.
    if (bRecompute)
        return TGsViewImpl::deviation(kind == 0 ? 0 : 1, point);
    return storedDeviation(kind);
}

void OdGsViewImpl::computeDeviations()
{
    // In a perspective view the deviation depends on where it is measured, so the target stands
    // for the scene; a parallel view can use any point.
    OdGePoint3d reference = OdGePoint3d::kOrigin;
    if (isPerspective())
        reference = m_target;
    // Rounding down to a power of two keeps the stored value steady over small zooms: 0.3 and 0.4
    // are both stored as 0.25.
    m_deviations[0] = powerOfTwoBelow(TGsViewImpl::deviation(0, reference));
    const double other = powerOfTwoBelow(TGsViewImpl::deviation(1, reference));
    for (int kind = 1; kind < 5; ++kind)
        m_deviations[kind] = other;
}

double OdGsViewImpl::linetypeGenerationThreshold() const
{
    OdGeVector2d density;
    pixelDensity(OdGePoint3d::kOrigin, density, false);
    const double larger = std::max(std::fabs(density.x), std::fabs(density.y));
    // The denser axis decides, which gives the smaller threshold: densities 10 and 4 give 0.3 / 10
    // = 0.03. A zero density answers 0 rather than dividing by it.
    return larger == 0.0 ? 0.0 : 0.3 / larger;
}

OdUInt32 OdGsViewImpl::viewportDrawableFilter() const
{
    OdGiContext* pContext = userGiContext();
    // Without a context there is no one to ask, and the filter is 0.
    return pContext ? pContext->filterFunctionOfViewport(m_clientInfo.viewportObjectId) : 0;
}
