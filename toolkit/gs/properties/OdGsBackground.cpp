/*
 * Sets up runtime class registration for the backgrounds and turns a kind index or a drawable type
 * into the matching class. Two tables in kind order tie this together: one holds the address of
 * each class descriptor, the other the drawable type of its records. A caller maps a record's
 * drawable type to a kind, then has an object of that kind made through its registered class. The
 * base class must be registered before the kinds, because each kind's rxInit hands over the base
 * descriptor as its parent.
 */
#include "gs/properties/OdGsBackground.h"

#include "gi/conveyor/OdGiNodeClass.h"

#include <iterator>

OD_RX_DEFINE_CLASS(OdGsBackground, OdRxObject)

#define OD_GS_BACKGROUND_CLASS(ClassName)                                                          \
    OD_RX_DEFINE_CLASS(ClassName, OdGsBackground)                                                  \
    void ClassName::rxInit()                                                                       \
    {                                                                                              \
        odgiRegisterNodeClass(g_pDesc, u"" #ClassName, OdGsBackground::g_pDesc,                    \
                              &odgiNodePseudoConstructor<ClassName, ClassName>);                   \
    }                                                                                              \
    void ClassName::rxUninit()                                                                     \
    {                                                                                              \
        odgiUnregisterNodeClass(g_pDesc);                                                          \
    }

OD_GS_BACKGROUND_CLASS(OdGsSolidBackgroundImpl)
OD_GS_BACKGROUND_CLASS(OdGsGradientBackgroundImpl)
OD_GS_BACKGROUND_CLASS(OdGsImageBackgroundImpl)
OD_GS_BACKGROUND_CLASS(OdGsGroundPlaneBackgroundImpl)
OD_GS_BACKGROUND_CLASS(OdGsSkyBackgroundImpl)
OD_GS_BACKGROUND_CLASS(OdGsIBLBackgroundImpl)

namespace {

// The class of each kind, in kind order.
OdRxClass* const* const kKindSlots[] = {
    &OdGsSolidBackgroundImpl::g_pDesc,       &OdGsGradientBackgroundImpl::g_pDesc,
    &OdGsImageBackgroundImpl::g_pDesc,       &OdGsGroundPlaneBackgroundImpl::g_pDesc,
    &OdGsSkyBackgroundImpl::g_pDesc,         &OdGsIBLBackgroundImpl::g_pDesc,
};
// Checks the count only. The order must be kept in step with Kind by hand, since createBackground
// uses the kind as the index.
static_assert(std::size(kKindSlots) == OdGsBackground::kKindCount);

// The drawable type of each kind's records, in kind order.
constexpr OdInt32 kDrawableTypes[] = {5, 6, 7, 8, 11, 12};
static_assert(std::size(kDrawableTypes) == OdGsBackground::kKindCount);

}  // namespace

void OdGsBackground::rxInit()
{
    // No pseudo-constructor is given because the class is abstract: kindIndex and draw are pure
    // virtual.
    odgiRegisterNodeClass(g_pDesc, u"OdGsBackground", OdRxObject::desc(), nullptr);
}

void OdGsBackground::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdInt32 OdGsBackground::kindOfDrawableType(OdInt32 drawableType)
{
    // The position found is the kind itself: drawable type 11 stands at index 4, so it gives kSky,
    // while 9 is not listed and gives -1.
    for (OdInt32 kind = 0; kind < kKindCount; ++kind) {
        if (kDrawableTypes[kind] == drawableType)
            return kind;
    }
    return -1;
}

OdGsBackgroundPtr OdGsBackground::createBackground(OdInt32 kindIndex)
{
    if (kindIndex < 0 || kindIndex >= kKindCount)
        return OdGsBackgroundPtr();
    // The slot holds the descriptor's address, so the class is read at call time and a
    // registration made after static initialisation is seen.
    const OdRxClass* pKindClass = *kKindSlots[kindIndex];
    OdRxObjectPtr pObject = odgiCreateNodeObject(pKindClass);
    if (pObject->queryExtension(pKindClass).isNull())
        throw OdError_NotThatKindOfClass(pObject->rxClass(), pKindClass);
    if (!desc())
        throw OdError(eNotInitializedYet);
    OdRxObjectPtr pBackground = pObject->queryExtension(desc());
    if (pBackground.isNull())
        throw OdError_NotThatKindOfClass(pObject->rxClass(), desc());
    // detach gives up the reference and kOdRxObjAttach takes it over without counting again. The
    // cast relies on the desc() query above having succeeded.
    return OdGsBackgroundPtr(static_cast<OdGsBackground*>(pBackground.detach()), kOdRxObjAttach);
}
