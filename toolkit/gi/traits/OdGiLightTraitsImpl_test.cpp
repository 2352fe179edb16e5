/*
 * Checks that the light traits objects start with the right defaults, keep what is set and refuse
 * bad cone angles, and then how a cast finds its interface. The first group creates lights with
 * odGiNewTraits under the render traits fixture. The second replaces the interface descriptions
 * with NotingClass objects that log each extension request, which makes the walk up the class
 * chain visible. That log is static and shared by all those descriptions, so the fixture empties
 * it before each test.
 */
#include "gi/traits/OdGiLightTraitsImpl.h"

#include "gi/testing/RenderTraitsClassesFixture.h"
#include "runtime/OdRxClassImpl.h"
#include "runtime/OdRxObjectImpl.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace {

class LightTraits : public RenderTraitsClassesFixture {};

double lightRadians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// One pair of angles in radians; taken is both the expected return value and whether the pair must
// be stored.
struct ConeCase {
    const char* name;
    double inner;
    double outer;
    bool taken;
};
// In "negative outer" the pair is in order, -0.5 below -0.1, so only the sign can refuse it. The
// rows of 160 degrees sit exactly on the inclusive limit: converted to radians here and back to
// degrees by the check, the value must not come out above 160.
const ConeCase kConeCases[] = {
    {"inner wider than outer", 0.5, 0.4, false},
    {"inner narrower than outer", 0.4, 0.5, true},
    {"equal angles", 0.3, 0.3, true},
    {"both zero", 0.0, 0.0, true},
    {"negative inner", -0.1, 0.5, false},
    {"negative outer", -0.5, -0.1, false},
    {"outer of 160 degrees", 0.1, lightRadians(160.0), true},
    {"outer of 161 degrees", 0.1, lightRadians(161.0), false},
    {"both of 161 degrees", lightRadians(161.0), lightRadians(161.0), false},
    {"both of 160 degrees", lightRadians(160.0), lightRadians(160.0), true},
};

TEST_F(LightTraits, ConeAnglesAreTakenOnlyWhenOrderedAndNotTooWide)
{
    for (const ConeCase& c : kConeCases) {
        SCOPED_TRACE(c.name);
        auto p = odGiNewTraits<OdGiSpotLightTraitsImpl>();
        EXPECT_EQ(p->innerConeAngle(), 0.0);
        EXPECT_EQ(p->outerConeAngle(), 0.0);
        // A valid pair other than the initial zeros, so that a refused call can be seen to keep
        // the earlier angles rather than reset them.
        p->setConeAngles(0.01, 0.02);
        EXPECT_EQ(p->setConeAngles(c.inner, c.outer), c.taken);
        EXPECT_EQ(p->innerConeAngle(), c.taken ? c.inner : 0.01);
        EXPECT_EQ(p->outerConeAngle(), c.taken ? c.outer : 0.02);
    }
}

TEST_F(LightTraits, ANewWebLightHasItsOwnDefaults)
{
    auto p = odGiNewTraits<OdGiWebLightTraitsImpl>();
    EXPECT_EQ(p->intValue1(), 3);
    EXPECT_EQ(p->intValue2(), 0);
    // This default and those of vector2 and the block come from the point light's record, which
    // the web light's record extends.
    EXPECT_EQ(p->value2(), 1500.0);
    EXPECT_EQ(p->value3(), 0.0);
    EXPECT_EQ(p->vector2(), OdGeVector3d(1.0, 1.0, 1.0));
    EXPECT_TRUE(p->name().isEmpty());
    EXPECT_FALSE(p->flag3());
    const OdGiLightBlock block = p->block();
    EXPECT_EQ(block.intValue, 0);
    EXPECT_FALSE(block.flag);
    EXPECT_EQ(block.value1, 1.0);
    EXPECT_EQ(block.value2, 10.0);
    // The name comes back as a copy: a later setter does not change it.
    p->setName(OdString(u"beam.ies"));
    const OdString name = p->name();
    p->setName(OdString(u"other.ies"));
    EXPECT_EQ(name, OdString(u"beam.ies"));
}

TEST_F(LightTraits, EveryKindStartsWithTheSameSettings)
{
    // The pointers returned by odGiNewTraits are temporaries that last until the end of this
    // statement. By then the vector's own smart pointers hold the lights, so taking get() here is
    // fine.
    std::vector<OdSmartPtr<OdGiStandardLightTraits>> lights = {
        odGiNewTraits<OdGiDistantLightTraitsImpl>().get(), odGiNewTraits<OdGiPointLightTraitsImpl>().get(),
        odGiNewTraits<OdGiSpotLightTraitsImpl>().get(), odGiNewTraits<OdGiWebLightTraitsImpl>().get()};
    for (const auto& p : lights) {
        OdGiLightSettings s;
        // Filled with values other than the defaults, so the checks below pass only if getSettings
        // overwrites them.
        s.flag1 = false;
        s.shortValue1 = 1;
        s.value3 = 9.0;
        p->getSettings(s);
        EXPECT_TRUE(s.flag1);
        EXPECT_TRUE(s.flag2);
        EXPECT_FALSE(s.flag3);
        EXPECT_EQ(s.intValue1, 0);
        EXPECT_EQ(s.shortValue1, 256);
        EXPECT_EQ(s.shortValue2, 16);
        EXPECT_EQ(s.intValue2, 4);
        EXPECT_EQ(s.value1, 0.0);
        EXPECT_EQ(s.value2, 0.0);
        EXPECT_EQ(s.value3, 0.0);
        EXPECT_FALSE(p->flag1());
        EXPECT_EQ(p->value1(), 0.0);
        EXPECT_EQ(p->color().color(), 0xC2000000u);
        // The temporaries have let go, and the vector's reference is the only one left.
        EXPECT_EQ(p->refCount(), 1);
    }
}

// Read straight from the records. The web light is the case to watch: its record passes 10 through
// the point light's protected constructor, which must not turn it into 2.
TEST_F(LightTraits, KindCodesAreOneTwoThreeAndTen)
{
    EXPECT_EQ(odGiNewTraits<OdGiDistantLightTraitsImpl>()->traitsData().kind, 1);
    EXPECT_EQ(odGiNewTraits<OdGiPointLightTraitsImpl>()->traitsData().kind, 2);
    EXPECT_EQ(odGiNewTraits<OdGiSpotLightTraitsImpl>()->traitsData().kind, 3);
    EXPECT_EQ(odGiNewTraits<OdGiWebLightTraitsImpl>()->traitsData().kind, 10);
}

TEST_F(LightTraits, TheDistantLightIgnoresItsLastTwoOperations)
{
    auto p = odGiNewTraits<OdGiDistantLightTraitsImpl>();
    p->setVector1(OdGeVector3d(0.0, 0.0, -1.0));
    p->setValue2(12.5);
    // A copy, while after is a reference to the live record; with two references the comparison
    // would check the record against itself.
    const OdGiDistantLightTraitsData before = p->traitsData();
    p->setIgnoredValue1(3.0);
    p->setIgnoredValue2(-7.0);
    const OdGiDistantLightTraitsData& after = p->traitsData();
    EXPECT_EQ(after.vector1, before.vector1);
    EXPECT_EQ(after.flag2, before.flag2);
    EXPECT_EQ(after.value2, before.value2);
    EXPECT_EQ(after.vector2, before.vector2);
    EXPECT_EQ(after.value1, before.value1);
    EXPECT_EQ(after.kind, 1);
}

TEST_F(LightTraits, SettingsAndBlocksAreCopiedWhole)
{
    auto p = odGiNewTraits<OdGiSpotLightTraitsImpl>();
    OdGiLightSettings s;
    s.flag3 = true;
    s.intValue1 = -2;
    // The largest value an OdUInt16 holds, which would come back as -1 from a signed 16-bit field.
    s.shortValue2 = 65535;
    s.value2 = 2.5;
    p->setSettings(s);
    OdGiLightSettings got;
    p->getSettings(got);
    EXPECT_TRUE(got.flag3);
    EXPECT_EQ(got.intValue1, -2);
    EXPECT_EQ(got.shortValue2, 65535);
    EXPECT_EQ(got.value2, 2.5);
    OdGiLightBlock block;
    block.intValue = 7;
    block.flag = true;
    block.value2 = 0.5;
    p->setBlock(block);
    EXPECT_EQ(p->block().intValue, 7);
    EXPECT_TRUE(p->block().flag);
    EXPECT_EQ(p->block().value2, 0.5);
    // The block's value2 is now 0.5, but the light has a separate value2 of its own, still at its
    // default.
    EXPECT_EQ(p->value2(), 1500.0);
    EXPECT_EQ(p->vector3(), OdGeVector3d(1.0, 1.0, 1.0));
}

// A class description that notes every extension request it gets.
class NotingClass : public OdDxfClassImpl {
public:
    // Logs the name of the class being asked, not of the protocol wanted, and then does the normal
    // lookup, so the walk itself is unchanged.
    OdRxObjectPtr getExtension(const OdRxClass* pProtocolClass) const override
    {
        // Building a std::u16string from a null pointer is undefined, so a class without a name is
        // logged as an empty string.
        s_asked.push_back(name().c_str() ? std::u16string(name().c_str()) : std::u16string());
        return OdDxfClassImpl::getExtension(pProtocolClass);
    }
    // One list for all the descriptions, so that it shows the order in which different classes
    // were asked.
    static std::vector<std::u16string> s_asked;
};
std::vector<std::u16string> NotingClass::s_asked;

// The caller must release the description that is returned.
OdRxClass* registerNoting(const OdChar* name, OdRxClass* pParent)
{
    auto* pClass = new OdRxObjectImpl<NotingClass>();
    pClass->init(name, pParent, nullptr, 0, 0, 0, OdString(), OdString(), 0, 0, nullptr);
    return pClass;
}

// The light interfaces registered with classes that note what they are asked; the
// implementation's own class is left unregistered, so a cast starts at the interface.
class NotedLights : public ::testing::Test {
protected:
    void SetUp() override
    {
        NotingClass::s_asked.clear();
        // Parents come before children, since each call reads the g_pDesc that the line before it
        // has set.
        OdGiDrawableTraits::g_pDesc = registerNoting(u"OdGiDrawableTraits", OdRxObject::desc());
        OdGiLightTraits::g_pDesc = registerNoting(u"OdGiLightTraits", OdGiDrawableTraits::g_pDesc);
        OdGiStandardLightTraits::g_pDesc = registerNoting(u"OdGiStandardLightTraits", OdGiLightTraits::g_pDesc);
        OdGiPointLightTraits::g_pDesc = registerNoting(u"OdGiPointLightTraits", OdGiStandardLightTraits::g_pDesc);
        OdGiWebLightTraits::g_pDesc = registerNoting(u"OdGiWebLightTraits", OdGiPointLightTraits::g_pDesc);
    }
    void TearDown() override
    {
        // Released from the most derived class to the base, the reverse of SetUp, and each slot is
        // set back to null so that no later test finds a released description.
        for (OdRxClass** ppSlot : {&OdGiWebLightTraits::g_pDesc, &OdGiPointLightTraits::g_pDesc,
                                   &OdGiStandardLightTraits::g_pDesc, &OdGiLightTraits::g_pDesc,
                                   &OdGiDrawableTraits::g_pDesc}) {
            (*ppSlot)->release();
            *ppSlot = nullptr;
        }
    }
    OdStaticRxObject<OdGiWebLightTraitsImpl> m_webLight;
};

TEST_F(NotedLights, ACastWalksTheClassesUpToTheWantedOne)
{
    EXPECT_EQ(m_webLight.rxClass(), nullptr);
    OdRxObjectPtr p = m_webLight.queryExtension(OdGiLightTraits::g_pDesc);
    // The answer is the light itself, not an extension object.
    EXPECT_EQ(p.get(), static_cast<OdRxObject*>(&m_webLight));
    // Each class below the wanted one is asked for an extension first.
    const std::vector<std::u16string> want = {u"OdGiWebLightTraits", u"OdGiPointLightTraits",
                                              u"OdGiStandardLightTraits"};
    // OdGiLightTraits is not in the list: the walk ends when it reaches the wanted class, before
    // asking that class for an extension.
    EXPECT_EQ(NotingClass::s_asked, want);
}

TEST_F(NotedLights, AnExtensionOnTheWayAnswersWithItsReference)
{
    OdRxClass* pProtocol = registerNoting(u"Protocol", OdRxObject::desc());
    OdSmartPtr<OdGiVisualStyleTraitsImpl> pExtension = OdRxObjectImpl<OdGiVisualStyleTraitsImpl>::createObject();
    // Attached to the point light's interface, one step above the web light's, so the query has to
    // climb to find it.
    OdGiPointLightTraits::g_pDesc->addExtension(pProtocol, pExtension);
    // One reference is held by pExtension and one by the class.
    EXPECT_EQ(pExtension->refCount(), 2);
    {
        OdRxObjectPtr p = m_webLight.queryExtension(pProtocol);
        EXPECT_EQ(p.get(), pExtension.get());
        // The returned pointer adds a third reference, which it gives up at the end of this block.
        EXPECT_EQ(pExtension->refCount(), 3);
    }
    // A class no interface knows is not found: the walk ends at OdRxObject.
    OdRxClass* pUnknown = registerNoting(u"Unknown", OdRxObject::desc());
    EXPECT_TRUE(m_webLight.queryExtension(pUnknown).isNull());
    EXPECT_EQ(m_webLight.queryExtension(OdRxObject::desc()).get(), static_cast<OdRxObject*>(&m_webLight));
    // Removed while pProtocol is still alive, because the entry was made under that class.
    OdGiPointLightTraits::g_pDesc->removeExtension(pProtocol);
    pUnknown->release();
    pProtocol->release();
}

}  // namespace
