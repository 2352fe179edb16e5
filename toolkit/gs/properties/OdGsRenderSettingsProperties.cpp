/*
 * Reads render environment and render settings records out of drawables, keeps a copy of each, and
 * draws the checker that the settings can ask for. Both update methods take the same path: test
 * the flag bit, classify the held copy with staleness, drop it unless it is current, then remember
 * the drawable and read it again. staleness calls back into the bridge's needsRefresh, which
 * compares a fresh record with the copy, so even an unchanged drawable is read once per update.
 * display works from the copy alone, so update has to run before it.
 */
#include "gs/properties/OdGsRenderSettingsProperties.h"

#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "gi/context/OdGsBackgroundCallback.h"
#include "gi/context/OdGsView.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/traits/OdGiRenderSettingsTraitsImpl.h"
#include "gs/view/OdGsBaseVectorizer.h"
#include "runtime/OdError.h"
#include "runtime/OdGiCommonDraw.h"

OD_RX_DEFINE_CLASS(OdGsRenderEnvironmentProperties, OdGsProperties)
OD_RX_DEFINE_CLASS(OdGsRenderSettingsProperties, OdGsProperties)

namespace {

// The checker's cells per side.
constexpr int kCheckerCells = 8;

// The checker's colours; a cell (row i, column j) takes (i + j + 3) mod 5.
OdCmEntityColor checkerColor(int index)
{
    static const OdUInt8 kRgb[5][3] = {{0, 128, 0}, {0, 0, 128}, {0, 0, 0}, {128, 128, 128}, {128, 0, 0}};
    OdCmEntityColor color;
    color.setRGB(kRgb[index][0], kRgb[index][1], kRgb[index][2]);
    return color;
}

// The traits object is made through its registered class, so this throws while that class is not
// registered. The record is returned by value and does not depend on the traits object afterwards.
OdGiRenderEnvironmentTraitsData readEnvironment(const OdGiDrawable& drawable)
{
    OdSmartPtr<OdGiRenderEnvironmentTraitsImpl> pTraits = odgiCreateNode<OdGiRenderEnvironmentTraitsImpl>();
    drawable.applyTraits(pTraits.get());
    return pTraits->traitsData();
}

OdGiCombinedRenderSettingsTraitsData readSettings(const OdGiDrawable& drawable)
{
    OdGiCombinedRenderSettingsTraits traits;
    // The drawable asks the traits for the renderer interface it writes through.
    drawable.applyTraits(&static_cast<OdGiMentalRayRenderSettingsTraits&>(traits));
    return traits.record();
}

// Whether the held record must go: another drawable, a held drawable that no
// longer opens (then nothing is read until it opens again), or a changed record.
enum class Staleness { kCurrent, kStale, kLost };

// Shared by both bridges, which need only offer needsRefresh beside the OdGsProperties calls. The
// tests run from cheap to costly: the drawable is read only when it is the same one and still
// opens.
template <class TBridge>
Staleness staleness(const TBridge& bridge, const OdGiDrawable* pDrawable)
{
    // With nothing held there is nothing to drop; update still goes on to read, because it stops
    // only for a lost drawable or an existing copy.
    if (!bridge.hasUnderlyingDrawable())
        return Staleness::kCurrent;
    if (bridge.isDifferentDrawable(pDrawable))
        return Staleness::kStale;
    // needsRefresh also answers true for a drawable that does not open, so this test has to come
    // first. Otherwise a lost drawable would count as stale and update would read it through the
    // caller's pointer.
    if (bridge.underlyingDrawable().isNull())
        return Staleness::kLost;
    return bridge.needsRefresh() ? Staleness::kStale : Staleness::kCurrent;
}

}  // namespace

// Registers the class with a pseudo constructor, which lets odgiCreateNode make bridges by class.
// The parent's descriptor is passed here, so OdGsProperties is expected to be registered earlier.
void OdGsRenderEnvironmentProperties::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGsRenderEnvironmentProperties", OdGsProperties::g_pDesc,
                          &odgiNodePseudoConstructor<OdGsRenderEnvironmentProperties, OdGsRenderEnvironmentProperties>);
}

void OdGsRenderEnvironmentProperties::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGsRenderSettingsProperties::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGsRenderSettingsProperties", OdGsProperties::g_pDesc,
                          &odgiNodePseudoConstructor<OdGsRenderSettingsProperties, OdGsRenderSettingsProperties>);
}

void OdGsRenderSettingsProperties::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGsProperties> OdGsRenderEnvironmentProperties::propertiesForType(OdInt32 type) const
{
    if (type != kRenderEnvironment)
        return OdSmartPtr<OdGsProperties>();
    return OdSmartPtr<OdGsProperties>(const_cast<OdGsRenderEnvironmentProperties*>(this));
}

OdSmartPtr<OdGsProperties> OdGsRenderSettingsProperties::propertiesForType(OdInt32 type) const
{
    if (type != kRenderSettings)
        return OdSmartPtr<OdGsProperties>();
    return OdSmartPtr<OdGsProperties>(const_cast<OdGsRenderSettingsProperties*>(this));
}

// True whenever no comparison is possible: no copy, no drawable, or a drawable that does not open.
// Otherwise a fresh record is compared and thrown away; the copy itself is not touched.
bool OdGsRenderEnvironmentProperties::needsRefresh() const
{
    if (!m_pEnvironment || !hasUnderlyingDrawable())
        return true;
    OdGiDrawablePtr pDrawable = underlyingDrawable();
    if (pDrawable.isNull())
        return true;
    return !(readEnvironment(*pDrawable) == *m_pEnvironment);
}

bool OdGsRenderSettingsProperties::needsRefresh() const
{
    if (!m_pSettings || !hasUnderlyingDrawable())
        return true;
    OdGiDrawablePtr pDrawable = underlyingDrawable();
    if (pDrawable.isNull())
        return true;
    return readSettings(*pDrawable).isDifferent(*m_pSettings);
}

void OdGsRenderEnvironmentProperties::update(const OdGiDrawable* pDrawable, OdGsView* pView, OdUInt32 flags)
{
    if (!(flags & kRenderEnvironment))
        return;
    const Staleness state = staleness(*this, pDrawable);
    if (state != Staleness::kCurrent)
        m_pEnvironment.reset();
    // A lost drawable stays remembered, so later updates find it lost again. Once its id opens,
    // the missing copy makes needsRefresh true and the record is read.
    if (state == Staleness::kLost || m_pEnvironment)
        return;
    // This also runs for a null pDrawable, which is how the bridge lets go of the drawable it held
    // before.
    setUnderlyingDrawable(pDrawable, pView ? pView->userGiContext() : nullptr);
    if (!pDrawable)
        return;
    OdGiDrawablePtr pHeld(const_cast<OdGiDrawable*>(pDrawable));
    // A drawable that throws while filling its traits leaves the initial values,
    // against which the next update compares.
    m_pEnvironment = std::make_unique<OdGiRenderEnvironmentTraitsData>();
    *m_pEnvironment = readEnvironment(*pDrawable);
}

void OdGsRenderSettingsProperties::update(const OdGiDrawable* pDrawable, OdGsView* pView, OdUInt32 flags)
{
    if (!(flags & kRenderSettings))
        return;
    const Staleness state = staleness(*this, pDrawable);
    if (state != Staleness::kCurrent)
        m_pSettings.reset();
    if (state == Staleness::kLost || m_pSettings)
        return;
    setUnderlyingDrawable(pDrawable, pView ? pView->userGiContext() : nullptr);
    if (!pDrawable)
        return;
    // Keeps a reference on the drawable while it writes its traits.
    OdGiDrawablePtr pHeld(const_cast<OdGiDrawable*>(pDrawable));
    m_pSettings = std::make_unique<OdGiCombinedRenderSettingsTraitsData>();
    *m_pSettings = readSettings(*pDrawable);
}

void OdGsRenderSettingsProperties::display(OdRxObject* pView, OdGsBackgroundCallback* pCallback, OdUInt32 flags)
{
    // These checks come before the cast, so an unsuitable pView raises an error only when there is
    // a checker to draw.
    if (!(flags & kRenderSettings) || !m_pSettings || !m_pSettings->flag5 || !pView)
        return;
    auto* pVectorizer = dynamic_cast<OdGsBaseVectorizer*>(pView);
    if (!pVectorizer)
        throw OdError(eInvalidInput);
    const OdGiViewport* pViewport = pVectorizer->viewport();
    if (!pViewport)
        return;
    OdGePoint2d lowerLeft, upperRight;
    pViewport->viewportDeviceCorners(lowerLeft, upperRight);
    // c0, c1 and c3 are the lower left, lower right and upper left corners; the fourth follows
    // from the two edges.
    OdGePoint3d c0(lowerLeft.x, lowerLeft.y, 0.0), c1(upperRight.x, lowerLeft.y, 0.0);
    OdGePoint3d c3(lowerLeft.x, upperRight.y, 0.0);
    const bool bThroughCallback =
        pCallback && (pCallback->supportedFeatures() & OdGsBackgroundCallback::kFillPolygon) != 0;
    // The callback takes world points, while the vectorizer's viewport geometry gets the device
    // corners as they are.
    if (bThroughCallback) {
        const OdGeMatrix3d& eyeToWorld = pVectorizer->modelToView().eyeToWorldTransform();
        c0.transformBy(eyeToWorld);
        c1.transformBy(eyeToWorld);
        c3.transformBy(eyeToWorld);
    }
    OdGeVector3d u = c1 - c0, w = c3 - c0;
    // normalizeGetLength turns the edge into a unit vector and returns its former length, so su
    // and sw are the cell's sides: an 800 x 600 viewport gives 100 and 75.
    const double su = u.normalizeGetLength(kOdGeZeroLength) / kCheckerCells;
    const double sw = w.normalizeGetLength(kOdGeZeroLength) / kCheckerCells;
    for (int i = 0; i < kCheckerCells; ++i) {
        for (int j = 0; j < kCheckerCells; ++j) {
            // Column j runs along u and row i along w. With 100 x 75 cells from the origin, i = 1
            // and j = 2 start at (200, 75) and end at (300, 150).
            const OdGePoint3d q0 = c0 + u * (j * su) + w * (i * sw);
            const OdGePoint3d cell[4] = {q0, q0 + u * su, q0 + u * su + w * sw, q0 + w * sw};
            const OdCmEntityColor color = checkerColor((j + i + 3) % 5);
            if (bThroughCallback) {
                pCallback->fillPolygon(4, cell, &color);
            } else {
                // The colour has to be set before the polygon, which carries none of its own.
                pVectorizer->subEntityTraits().setTrueColor(color);
                pVectorizer->viewportGeometry()->polygon(4, cell);
            }
        }
    }
}
