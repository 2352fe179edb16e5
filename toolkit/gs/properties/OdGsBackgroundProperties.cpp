/*
 * Keeps a private copy of the values a background drawable writes into its traits, and draws from
 * that copy until the drawable or its values change. An update compares, drops and refills three
 * things together: the record, the background object that draws it, and a nested bridge for a
 * secondary background. A display checks flag, vectorizer and visual style, then hands the record
 * to the background object. For image-based lighting that object calls back into the bridge's
 * draw, which passes the call on to the nested bridge. Nothing is drawn before an update has
 * stored a record.
 */
#include "gs/properties/OdGsBackgroundProperties.h"

#include "ge/OdGePoint2d.h"
#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "gi/context/OdGsView.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/traits/OdGiBackgroundTraitsImpl.h"
#include "gi/traits/OdGiVisualStyleDataContainer.h"
#include "gs/view/OdGsBaseVectorizer.h"
#include "runtime/OdError.h"

#include <cmath>

OD_RX_DEFINE_CLASS(OdGsBackgroundProperties, OdGsProperties)

namespace {

// The visual-style property whose bit 1 lets a view draw its background.
constexpr OdInt32 kBackgroundStyleProperty = 25;
constexpr OdUInt32 kBackgroundStyleFlag = 1;

bool near(double a, double b)
{
    // The tolerance is absolute, whatever the size of the values. A NaN on either side compares as
    // different.
    return std::fabs(a - b) <= kOdGeDefaultTol;
}

bool nearPoint(double ax, double ay, double bx, double by)
{
    // The distance counts, not each coordinate by itself: moves of 0.8 tolerances in both x and y
    // are about 1.13 tolerances apart and so make a change.
    return OdGePoint2d(ax, ay).distanceTo(OdGePoint2d(bx, by)) <= kOdGeDefaultTol;
}

bool sameColor(const OdCmEntityColor& a, const OdCmEntityColor& b)
{
    return a.color() == b.color();
}

bool sameRecord(const OdGiSolidBackgroundTraitsData& a, const OdGiSolidBackgroundTraitsData& b)
{
    return a.type == b.type && sameColor(a.color, b.color);
}

bool sameRecord(const OdGiGradientBackgroundTraitsData& a, const OdGiGradientBackgroundTraitsData& b)
{
    return a.type == b.type && sameColor(a.colorTop, b.colorTop) && sameColor(a.colorMiddle, b.colorMiddle) &&
           sameColor(a.colorBottom, b.colorBottom) && near(a.horizon, b.horizon) && near(a.height, b.height) &&
           near(a.rotation, b.rotation);
}

bool sameRecord(const OdGiImageBackgroundTraitsData& a, const OdGiImageBackgroundTraitsData& b)
{
    return a.type == b.type && a.fitToScreen == b.fitToScreen && a.maintainAspectRatio == b.maintainAspectRatio &&
           a.useTiling == b.useTiling && a.imageFileName.compare(b.imageFileName) == 0 &&
           nearPoint(a.xOffset, a.yOffset, b.xOffset, b.yOffset) && nearPoint(a.xScale, a.yScale, b.xScale, b.yScale);
}

bool sameRecord(const OdGiGroundPlaneBackgroundTraitsData& a, const OdGiGroundPlaneBackgroundTraitsData& b)
{
    return a.type == b.type && sameColor(a.color1, b.color1) && sameColor(a.color2, b.color2) &&
           sameColor(a.color3, b.color3) && sameColor(a.color4, b.color4) && sameColor(a.color5, b.color5) &&
           sameColor(a.color6, b.color6);
}

bool sameRecord(const OdGiSkyBackgroundTraitsData& a, const OdGiSkyBackgroundTraitsData& b)
{
    const OdGiSkyParameters& p = a.skyParameters;
    const OdGiSkyParameters& q = b.skyParameters;
    return a.type == b.type && p.flag1 == q.flag1 && p.flag2 == q.flag2 && sameColor(p.color1, q.color1) &&
           sameColor(p.color2, q.color2) && p.shortValue == q.shortValue && near(p.value1, q.value1) &&
           near(p.value2, q.value2) && near(p.value3, q.value3) && near(p.value4, q.value4) &&
           near(p.value5, q.value5) && near(p.value6, q.value6) && near(p.value7, q.value7) &&
           near(p.value8, q.value8) && near(p.value9, q.value9) && near(p.value10, q.value10) &&
           near(p.vector.x, q.vector.x) && near(p.vector.y, q.vector.y) && near(p.vector.z, q.vector.z);
}

bool sameRecord(const OdGiIBLBackgroundTraitsData& a, const OdGiIBLBackgroundTraitsData& b)
{
    // The secondary background is compared by its id alone. A change inside that drawable does not
    // show here, which is why backgroundChanged also asks the nested bridge.
    return a.type == b.type && a.flag == b.flag && a.displayImage == b.displayImage &&
           a.secondaryBackground == b.secondaryBackground && a.imageName.compare(b.imageName) == 0 &&
           near(a.value, b.value);
}

// The record a drawable writes into a fresh traits object of one implementation.
template <class TImpl>
auto recordOf(const OdGiDrawable& drawable)
{
    // A new traits object for each read keeps values of an earlier read out of the record. The
    // return type is a plain auto, so the caller gets a copy that outlives the traits object.
    OdSmartPtr<TImpl> pTraits = odgiCreateNode<TImpl>();
    drawable.applyTraits(pTraits.get());
    return pTraits->traitsData();
}

OdGsBaseVectorizer* drawingView(OdRxObject* pView)
{
    // Null is let through and means that there is nothing to draw on; an object that is no
    // vectorizer is an error of the caller.
    if (!pView)
        return nullptr;
    auto* pVectorizer = dynamic_cast<OdGsBaseVectorizer*>(pView);
    if (!pVectorizer)
        throw OdError(eInvalidInput);
    return pVectorizer;
}

// Whether the view's visual style lets it draw a background: always without one.
bool styleShowsBackground(const OdGsBaseVectorizer& view)
{
    OdGsView* pGsView = view.view();
    if (!pGsView)
        return true;
    OdGiVisualStyleDataContainer style;
    if (!pGsView->visualStyle(style))
        return true;
    return style.traitFlag(kBackgroundStyleProperty, kBackgroundStyleFlag);
}

}  // namespace

void OdGsBackgroundProperties::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGsBackgroundProperties", OdGsProperties::g_pDesc,
                          &odgiNodePseudoConstructor<OdGsBackgroundProperties, OdGsBackgroundProperties>);
}

void OdGsBackgroundProperties::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdGsBackgroundProperties::~OdGsBackgroundProperties()
{
    clear();
}

OdSmartPtr<OdGsProperties> OdGsBackgroundProperties::propertiesForType(OdInt32 type) const
{
    if (type != kBackground)
        return OdSmartPtr<OdGsProperties>();
    // The bridge answers with itself, not with a copy, so its constness has to be cast away for
    // the smart pointer.
    return OdSmartPtr<OdGsProperties>(const_cast<OdGsBackgroundProperties*>(this));
}

const void* OdGsBackgroundProperties::record() const
{
    // The address points into m_record and holds only until the record is replaced or cleared.
    // draw also uses it as an identity, to recognise a call that comes back from its own
    // background.
    return std::visit(
        [](const auto& data) -> const void* {
            if constexpr (std::is_same_v<std::decay_t<decltype(data)>, std::monostate>)
                return nullptr;
            else
                return &data;
        },
        m_record);
}

void OdGsBackgroundProperties::clear()
{
    // The link to the drawable and m_drawableType stay as they are. update sets the link anew
    // right after; the type keeps its old value when the new drawable is null.
    m_record = std::monostate();
    m_pBackground.release();
    m_pNested.release();
}

OdGsBackgroundProperties::Record OdGsBackgroundProperties::readRecord(const OdGiDrawable& drawable, OdInt32 kind)
{
    switch (kind) {
    case OdGsBackground::kSolid:
        return recordOf<OdGiSolidBackgroundTraitsImpl>(drawable);
    case OdGsBackground::kGradient:
        return recordOf<OdGiGradientBackgroundTraitsImpl>(drawable);
    case OdGsBackground::kImage:
        return recordOf<OdGiImageBackgroundTraitsImpl>(drawable);
    case OdGsBackground::kGroundPlane:
        return recordOf<OdGiGroundPlaneBackgroundTraitsImpl>(drawable);
    case OdGsBackground::kSky:
        return recordOf<OdGiSkyBackgroundTraitsImpl>(drawable);
    case OdGsBackground::kImageBasedLighting:
        return recordOf<OdGiIBLBackgroundTraitsImpl>(drawable);
    default:
        throw OdError(eInvalidInput);
    }
}

bool OdGsBackgroundProperties::backgroundChanged() const
{
    // True means "build again", so a bridge that never got a record counts as changed. The checks
    // that need no traits come first.
    if (!record() || !hasUnderlyingDrawable())
        return true;
    OdGiDrawablePtr pDrawable = underlyingDrawable();
    // A drawable that no longer opens cannot be compared: its record is dropped.
    if (pDrawable.isNull())
        return true;
    const OdInt32 kind = OdGsBackground::kindOfDrawableType(OdInt32(pDrawable->kindCode()));
    // Index 0 is std::monostate, so kind k must sit at index k + 1, for example kind 5 at index 6.
    // The alternatives of Record therefore have to stay in the order of the kinds' numbers. The
    // test also guarantees that std::get below finds the held type in the new record.
    if (kind < 0 || std::size_t(kind + 1) != m_record.index())
        return true;
    // The drawable writes its traits for every comparison: an unchanged background costs one read
    // per update, a changed one two.
    const Record now = readRecord(*pDrawable, kind);
    const bool same = std::visit(
        [&now](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            // Needed only so that the visitor compiles for every alternative; an empty record has
            // already returned above.
            if constexpr (std::is_same_v<T, std::monostate>)
                return false;
            else
                return sameRecord(held, std::get<T>(now));
        },
        m_record);
    if (!same)
        return true;
    return m_pNested && m_pNested->backgroundChanged();
}

void OdGsBackgroundProperties::update(const OdGiDrawable* pDrawable, OdGsView* pView, OdUInt32 flags)
{
    if (!(flags & kBackground))
        return;
    // A different drawable is noticed first, which spares reading the old one again.
    if (hasUnderlyingDrawable() && (isDifferentDrawable(pDrawable) || backgroundChanged()))
        clear();
    // A record still held at this point has passed the comparison and is up to date.
    if (record())
        return;
    OdGiContext* pContext = pView ? pView->userGiContext() : nullptr;
    setUnderlyingDrawable(pDrawable, pContext);
    if (!pDrawable)
        return;
    OdGiDrawablePtr pHeld(const_cast<OdGiDrawable*>(pDrawable));
    m_drawableType = OdInt32(pDrawable->kindCode());
    const OdInt32 kind = OdGsBackground::kindOfDrawableType(m_drawableType);
    if (kind < 0)
        throw OdError(eInvalidInput);
    // Both steps can throw, so their results go into locals first. After a failure the bridge has
    // no record, and the next update tries again.
    Record fresh = readRecord(*pDrawable, kind);
    OdGsBackgroundPtr pBackground = OdGsBackground::createBackground(kind);
    m_record = std::move(fresh);
    m_pBackground = pBackground;
    if (kind != OdGsBackground::kImageBasedLighting)
        return;
    // The background gets this bridge even when there is no secondary one; draw then finds no
    // nested bridge and draws nothing.
    m_pBackground->setNestedBackground(this);
    OdDbStub* secondaryId = std::get<OdGiIBLBackgroundTraitsData>(m_record).secondaryBackground;
    if (!secondaryId)
        return;
    m_pNested = odgiCreateNode<OdGsBackgroundProperties>();
    OdGiDrawablePtr pSecondary = openDrawable(secondaryId, pContext);
    // One level of nesting at most.
    if (pSecondary.isNull() || OdInt32(pSecondary->kindCode()) == 12) {
        // Type 12 is image-based lighting itself. Refusing it here also ends the recursion for a
        // background that names itself as its secondary.
        m_pNested.release();
        return;
    }
    // If the secondary is of no background type, this throws when the outer record is already
    // stored. The nested bridge then has no record, so the next update finds a change and rebuilds
    // both.
    m_pNested->update(pSecondary.get(), pView, flags);
}

void OdGsBackgroundProperties::display(OdRxObject* pView, OdGsBackgroundCallback* pCallback, OdUInt32 flags)
{
    if (!(flags & kBackground))
        return;
    OdGsBaseVectorizer* pVectorizer = drawingView(pView);
    if (!pVectorizer || !styleShowsBackground(*pVectorizer))
        return;
    if (!record() || m_pBackground.isNull())
        return;
    OdGiDrawablePtr pDrawable = underlyingDrawable();
    m_pBackground->draw(pVectorizer, pDrawable.get(), record(), pCallback);
}

void OdGsBackgroundProperties::draw(OdGsBaseVectorizer* pView, const OdGiDrawable* pDrawable, const void* pData,
                                    OdGsBackgroundCallback* pCallback)
{
    // An image-based-lighting background passes back the record it was given, so equal addresses
    // mean that its secondary is wanted. The nested bridge receives the same pointer, which is not
    // its own record, and therefore goes on to the branch below.
    if (pData && pData == record()) {
        if (m_pNested)
            m_pNested->draw(pView, pDrawable, pData, pCallback);
        return;
    }
    if (m_pBackground.isNull() || !record())
        return;
    // The drawable passed in belongs to the outer bridge; the held background has to get the one
    // its own record was read from.
    OdGiDrawablePtr pOwn = underlyingDrawable();
    m_pBackground->draw(pView, pOwn.get(), record(), pCallback);
}
