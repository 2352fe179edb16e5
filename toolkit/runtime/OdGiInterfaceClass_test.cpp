#include "runtime/OdGiBackgroundTraits.h"
#include "runtime/OdGiClassDesc.h"
#include "runtime/OdGiCommonDraw.h"
#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdGiGeometry.h"
#include "runtime/OdGiLightTraits.h"
#include "runtime/OdGiRenderSettingsTraits.h"
#include "runtime/OdGsDevice.h"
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
    OdRxClass* (*const accessors[])() = {
        &OdGiDrawableTraits::desc, &OdGiRenderEnvironmentTraits::desc, &OdGiRenderSettingsTraits::desc,
        &OdGiViewportTraits::desc, &OdGsDevice::desc, &odGiClassDescA, &odGiClassDescB, &odGiClassDescC,
        &odGiClassDescD, &odGiClassDescE, &odGiClassDescF, &odGiClassDescG, &odGiClassDescH, &odGiClassDescI,
    };
    for (auto accessor : accessors)
        EXPECT_EQ(accessor(), nullptr);

    // The interfaces that answer rxClass answer their empty slot.
    const std::vector<OdRxClass*> rxClasses = {
        OdStaticRxObject<OdGiDistantLightTraits>().rxClass(),
        OdStaticRxObject<OdGiGradientBackgroundTraits>().rxClass(),
        OdStaticRxObject<OdGiGroundPlaneBackgroundTraits>().rxClass(),
        OdStaticRxObject<OdGiIBLBackgroundTraits>().rxClass(),
        OdStaticRxObject<OdGiImageBackgroundTraits>().rxClass(),
        OdStaticRxObject<OdGiLayerTraits>().rxClass(),
        OdStaticRxObject<OdGiLinetypeTraits>().rxClass(),
        OdStaticRxObject<OdGiMaterialTraits>().rxClass(),
        OdStaticRxObject<OdGiMentalRayRenderSettingsTraits>().rxClass(),
        OdStaticRxObject<OdGiPointLightTraits>().rxClass(),
        OdStaticRxObject<OdGiRapidRTRenderSettingsTraits>().rxClass(),
        OdStaticRxObject<OdGiSkyBackgroundTraits>().rxClass(),
        OdStaticRxObject<OdGiSolidBackgroundTraits>().rxClass(),
        OdStaticRxObject<OdGiSpotLightTraits>().rxClass(),
        OdStaticRxObject<NullGiSubEntityTraits>().rxClass(),
        OdStaticRxObject<OdGiTextStyleTraits>().rxClass(),
        // The viewport's queries answer geometry values, which this folder cannot make:
        // the graphics tests check that a viewport's rxClass is this slot.
        OdGiViewport::g_pDesc,
        OdStaticRxObject<NullGiViewportDraw>().rxClass(),
        OdStaticRxObject<NullGiViewportGeometry>().rxClass(),
        OdStaticRxObject<OdGiWebLightTraits>().rxClass(),
        OdStaticRxObject<NullGiWorldDraw>().rxClass(),
        OdStaticRxObject<NullGiWorldGeometry>().rxClass(),
        OdStaticRxObject<NullGsView>().rxClass(),
    };
    for (OdRxClass* pClass : rxClasses)
        EXPECT_EQ(pClass, nullptr);
}

TEST(OdGiInterfaceClass, AnUnregisteredClassAnswersNoCast)
{
    OdStaticRxObject<NullGiWorldDraw> worldDraw;
    EXPECT_TRUE(worldDraw.queryExtension(OdRxObject::desc()).isNull());
    EXPECT_TRUE(worldDraw.queryExtension(nullptr).isNull());
    OdStaticRxObject<OdGsDevice> device;
    EXPECT_TRUE(device.queryExtension(OdRxObject::desc()).isNull());
}

// A class description that notes every extension request it gets.
class NotingClass : public OdDxfClassImpl {
public:
    OdRxObjectPtr getExtension(const OdRxClass* pProtocolClass) const override
    {
        s_asked.push_back(name().c_str() ? std::u16string(name().c_str()) : std::u16string());
        return OdDxfClassImpl::getExtension(pProtocolClass);
    }
    static std::vector<std::u16string> s_asked;
};
std::vector<std::u16string> NotingClass::s_asked;

OdRxClass* registerNoting(const OdChar* name, OdRxClass* pParent)
{
    auto* pClass = new OdRxObjectImpl<NotingClass>();
    pClass->init(name, pParent, nullptr, 0, 0, 0, OdString(), OdString(), 0, 0, nullptr);
    return pClass;
}

class RegisteredLights : public ::testing::Test {
protected:
    void SetUp() override
    {
        NotingClass::s_asked.clear();
        OdGiDrawableTraits::g_pDesc = registerNoting(u"OdGiDrawableTraits", OdRxObject::desc());
        OdGiLightTraits::g_pDesc = registerNoting(u"OdGiLightTraits", OdGiDrawableTraits::g_pDesc);
        OdGiStandardLightTraits::g_pDesc = registerNoting(u"OdGiStandardLightTraits", OdGiLightTraits::g_pDesc);
        OdGiPointLightTraits::g_pDesc = registerNoting(u"OdGiPointLightTraits", OdGiStandardLightTraits::g_pDesc);
        OdGiWebLightTraits::g_pDesc = registerNoting(u"OdGiWebLightTraits", OdGiPointLightTraits::g_pDesc);
    }
    void TearDown() override
    {
        for (OdRxClass** ppSlot : {&OdGiWebLightTraits::g_pDesc, &OdGiPointLightTraits::g_pDesc,
                                   &OdGiStandardLightTraits::g_pDesc, &OdGiLightTraits::g_pDesc,
                                   &OdGiDrawableTraits::g_pDesc}) {
            (*ppSlot)->release();
            *ppSlot = nullptr;
        }
    }
    OdStaticRxObject<OdGiWebLightTraits> m_webLight;
};

TEST_F(RegisteredLights, ACastWalksTheClassesUpToTheWantedOne)
{
    EXPECT_EQ(m_webLight.rxClass(), OdGiWebLightTraits::g_pDesc);
    OdRxObjectPtr p = m_webLight.queryExtension(OdGiLightTraits::g_pDesc);
    EXPECT_EQ(p.get(), &m_webLight);
    // Each class below the wanted one is asked for an extension first.
    const std::vector<std::u16string> want = {u"OdGiWebLightTraits", u"OdGiPointLightTraits",
                                              u"OdGiStandardLightTraits"};
    EXPECT_EQ(NotingClass::s_asked, want);
}

TEST_F(RegisteredLights, AnExtensionOnTheWayAnswersWithItsReference)
{
    OdRxClass* pProtocol = registerNoting(u"Protocol", OdRxObject::desc());
    OdSmartPtr<OdGiDrawableTraits> pExtension = OdRxObjectImpl<OdGiDrawableTraits>::createObject();
    OdGiPointLightTraits::g_pDesc->addExtension(pProtocol, pExtension);
    EXPECT_EQ(pExtension->refCount(), 2);
    {
        OdRxObjectPtr p = m_webLight.queryExtension(pProtocol);
        EXPECT_EQ(p.get(), pExtension.get());
        EXPECT_EQ(pExtension->refCount(), 3);
    }
    // A class no interface knows is not found: the walk ends at OdRxObject.
    OdRxClass* pUnknown = registerNoting(u"Unknown", OdRxObject::desc());
    EXPECT_TRUE(m_webLight.queryExtension(pUnknown).isNull());
    EXPECT_EQ(m_webLight.queryExtension(OdRxObject::desc()).get(), &m_webLight);
    OdGiPointLightTraits::g_pDesc->removeExtension(pProtocol);
    pUnknown->release();
    pProtocol->release();
}

TEST(OdGiInterfaceClass, DefaultColorQueryAnswersTrueColorBlack)
{
    const OdCmEntityColor color = odGiDefaultColorQuery();
    EXPECT_EQ(color.colorMethod(), OdCmEntityColor::kTrueColor);
    EXPECT_EQ(color.color(), 0xC2000000u);
}

TEST(OdGiInterfaceClass, DefaultObjectQueryAnswersNull)
{
    OdStaticRxObject<OdGiLayerTraits> traits;
    OdRxObject* pResult = &traits;
    EXPECT_EQ(odGiDefaultObjectQuery(pResult), nullptr);
    EXPECT_EQ(pResult, nullptr);
}

}  // namespace
