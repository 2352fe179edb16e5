/*
 * Pins down what the Gi interface classes answer before any of them is registered: empty
 * description slots and refused casts. Two default query functions are checked on their own. The
 * slots are static and shared by the whole program, so a test that fills one has to empty it again
 * or the null checks here fail.
 */
#include "runtime/OdGiBackgroundTraits.h"
#include "runtime/OdGiClassDesc.h"
#include "runtime/OdGiCommonDraw.h"
#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdGiGeometry.h"
#include "runtime/OdGiLightTraits.h"
#include "runtime/OdGiRenderSettingsTraits.h"
#include "runtime/OdGiVisualStyleTraits.h"
#include "runtime/OdRxClassImpl.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRegistration.h"
#include "runtime/testing/NullGiInterfaces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(OdGiInterfaceClass, EveryAccessorIsNullWhileNothingIsRegistered)
{
    // Pointers to the accessors, not their results, so that the calls happen inside the loop;
    // static members and free functions fit one table because their signatures are the same.
    OdRxClass* (*const accessors[])() = {
        &OdGiDrawableTraits::desc, &OdGiRenderEnvironmentTraits::desc, &OdGiRenderSettingsTraits::desc,
        &OdGiViewportTraits::desc, &odGiClassDescA, &odGiClassDescB, &odGiClassDescC,
        &odGiClassDescD, &odGiClassDescE, &odGiClassDescF, &odGiClassDescG, &odGiClassDescH, &odGiClassDescI,
    };
    for (auto accessor : accessors)
        EXPECT_EQ(accessor(), nullptr);

    // The interfaces that answer rxClass answer their empty slot. The traits
    // interfaces whose accessors are abstract here are checked through their
    // implementations in the graphics tests; their slots are empty too.
    const std::vector<OdRxClass*> rxClasses = {
        OdGiDistantLightTraits::g_pDesc,
        OdGiGradientBackgroundTraits::g_pDesc,
        OdGiGroundPlaneBackgroundTraits::g_pDesc,
        OdGiIBLBackgroundTraits::g_pDesc,
        OdGiImageBackgroundTraits::g_pDesc,
        OdStaticRxObject<OdGiLayerTraits>().rxClass(),
        OdStaticRxObject<NullGiLinetypeTraits>().rxClass(),
        OdStaticRxObject<OdGiMaterialTraits>().rxClass(),
        OdGiMentalRayRenderSettingsTraits::g_pDesc,
        OdGiPointLightTraits::g_pDesc,
        OdGiRapidRTRenderSettingsTraits::g_pDesc,
        OdGiSkyBackgroundTraits::g_pDesc,
        OdGiSolidBackgroundTraits::g_pDesc,
        OdGiSpotLightTraits::g_pDesc,
        OdStaticRxObject<NullGiSubEntityTraits>().rxClass(),
        OdStaticRxObject<NullGiTextStyleTraits>().rxClass(),
        OdGiVisualStyleTraits::g_pDesc,
        // The viewport's queries answer geometry values, which this folder cannot make:
        // the graphics tests check that a viewport's rxClass is this slot.
        OdGiViewport::g_pDesc,
        OdStaticRxObject<NullGiViewportDraw>().rxClass(),
        OdStaticRxObject<NullGiViewportGeometry>().rxClass(),
        OdGiWebLightTraits::g_pDesc,
        OdStaticRxObject<NullGiWorldDraw>().rxClass(),
        OdStaticRxObject<NullGiWorldGeometry>().rxClass(),
    };
    for (OdRxClass* pClass : rxClasses)
        EXPECT_EQ(pClass, nullptr);
}

TEST(OdGiInterfaceClass, AnUnregisteredClassAnswersNoCast)
{
    OdStaticRxObject<NullGiWorldDraw> worldDraw;
    EXPECT_TRUE(worldDraw.queryExtension(OdRxObject::desc()).isNull());
    // The slots are empty here, so a cast that merely compared pointers would find null equal to
    // null and hand out the object.
    EXPECT_TRUE(worldDraw.queryExtension(nullptr).isNull());
}

TEST(OdGiInterfaceClass, DefaultColorQueryAnswersTrueColorBlack)
{
    const OdCmEntityColor color = odGiDefaultColorQuery();
    EXPECT_EQ(color.colorMethod(), OdCmEntityColor::kTrueColor);
    // Black does not mean a zero value: the packed color has a nonzero top byte, so a color left
    // at zero fails here.
    EXPECT_EQ(color.color(), 0xC2000000u);
}

TEST(OdGiInterfaceClass, DefaultObjectQueryAnswersNull)
{
    OdStaticRxObject<OdGiLayerTraits> traits;
    // Points at a real object first, so that the null found afterwards shows that the query
    // cleared it and did not just leave it alone.
    OdRxObject* pResult = &traits;
    EXPECT_EQ(odGiDefaultObjectQuery(pResult), nullptr);
    EXPECT_EQ(pResult, nullptr);
}

}  // namespace
