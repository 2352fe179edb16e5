/*
 * Checks what new render settings and environment traits hold, whether settings made of several
 * parts come back as they were set, and who owns the environment's texture. Each test makes its
 * traits object with odGiNewTraits, so the classes have to be registered first: the fixture does
 * that and adds NumberedTexture as a texture class of its own. The environment tests hand over a
 * texture by raw pointer, then tell copy from original by address, number and reference count.
 */
#include "gi/traits/OdGiRenderSettingsTraitsImpl.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/testing/RenderTraitsClassesFixture.h"
#include "runtime/OdError.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {

// A texture description that remembers a number and copies it when cloned.
class NumberedTexture : public OdGiTextureSource {
public:
    // A null pointer and a texture of another kind both make the cast yield null, so they compare
    // as different instead of failing.
    bool sameTexture(const OdGiTextureSource* pOther) const override
    {
        auto* pNumbered = dynamic_cast<const NumberedTexture*>(pOther);
        return pNumbered && pNumbered->m_number == m_number;
    }
    void copyFrom(const OdRxObject* pSource) override
    {
        // The cast is to a reference, so a source of another class throws std::bad_cast rather
        // than leaving the number unchanged unnoticed.
        m_number = dynamic_cast<const NumberedTexture&>(*pSource).m_number;
    }
    OdRxClass* rxClass() const override { return s_pDesc; }
    static OdRxObjectPtr pseudoConstructor() { return OdRxObjectImpl<NumberedTexture>::createObject(); }

    int m_number = 0;
    // The slot is shared by all objects of the class and is filled by SetUp, so rxClass gives null
    // before that.
    static inline OdRxClass* s_pDesc = nullptr;
};

// A plain object, and a texture whose copy is one.
class PlainObject : public OdRxObject {};
class TextureCopiedAsPlain : public NumberedTexture {
public:
    // PlainObject does not derive from OdGiTextureSource, so whoever clones this texture gets a
    // valid object that cannot be used as a texture.
    OdRxObjectPtr clone() const override { return OdRxObjectImpl<PlainObject>::createObject(); }
};

class RenderSettingsTraits : public RenderTraitsClassesFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because it registers OdGiTextureSource, whose description is
        // read below as the parent.
        RenderTraitsClassesFixture::SetUp();
        odgiRegisterNodeClass(NumberedTexture::s_pDesc, u"NumberedTexture", OdGiTextureSource::desc(),
                              &NumberedTexture::pseudoConstructor);
    }
    void TearDown() override
    {
        // Removal runs in reverse order, so the derived class is gone before the base fixture
        // takes down its parent.
        odgiUnregisterNodeClass(NumberedTexture::s_pDesc);
        RenderTraitsClassesFixture::TearDown();
    }
};

template <class T>
void expectInitialBaseSettings(const T& traits)
{
    EXPECT_TRUE(traits.flag1());
    EXPECT_TRUE(traits.flag2());
    EXPECT_TRUE(traits.flag3());
    EXPECT_TRUE(traits.flag4());
    EXPECT_FALSE(traits.flag5());
    EXPECT_EQ(traits.value(), 1.0);
}

TEST_F(RenderSettingsTraits, ANewMentalRayObjectHoldsTheInitialSettings)
{
    auto p = odGiNewTraits<OdGiMentalRayRenderSettingsTraitsImpl>();
    expectInitialBaseSettings(*p);
    // The 7s differ from every expected result, so a getter that leaves an argument unwritten
    // fails the test.
    OdInt32 a = 7, b = 7, c = 7;
    p->getMrProperty1(a, b);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, 0);
    p->getMrProperty7(a, b, c);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 4);
    EXPECT_EQ(p->mrProperty25(), 32);
    EXPECT_EQ(p->mrProperty27(), 1048);
    float f1 = 0, f2 = 0, f3 = 0, f4 = 0;
    p->getMrProperty3(f1, f2, f3, f4);
    // Comparing bits demands exactly the float nearest to 0.1, with no rounding tolerance.
    for (float f : {f1, f2, f3, f4})
        EXPECT_EQ(std::bit_cast<std::uint32_t>(f), 0x3DCCCCCDu);
    OdInt32 i = 1;
    float f = 0;
    p->getMrProperty20(i, f);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(f, 10.0f);
    EXPECT_EQ(p->mrProperty9(), 500);
    EXPECT_EQ(p->mrProperty12(), 10000);
    EXPECT_EQ(p->mrProperty31(), 2);
    EXPECT_TRUE(p->mrProperty5());
    EXPECT_TRUE(p->mrProperty24().isEmpty());
}

TEST_F(RenderSettingsTraits, ANewRapidRTObjectHoldsTheInitialSettings)
{
    auto p = odGiNewTraits<OdGiRapidRTRenderSettingsTraitsImpl>();
    expectInitialBaseSettings(*p);
    EXPECT_EQ(p->rtProperty1(), 0);
    EXPECT_EQ(p->rtProperty2(), 1);
    EXPECT_EQ(p->rtProperty3(), 1);
    EXPECT_EQ(p->rtProperty4(), 1);
    EXPECT_EQ(p->rtProperty5(), 0);
    EXPECT_EQ(p->rtProperty6(), 1.0f);
    EXPECT_EQ(p->rtProperty7(), 1.0f);
    // The temporary smart pointer lives until the end of the full expression, so the reference
    // stays valid throughout the call.
    expectInitialBaseSettings(*odGiNewTraits<OdGiRenderSettingsTraitsImpl>());
}

TEST_F(RenderSettingsTraits, SettingsOfSeveralPartsAreSetAsOne)
{
    auto p = odGiNewTraits<OdGiMentalRayRenderSettingsTraitsImpl>();
    // The two doubles differ only in sign, so swapped parts would show; both are exact in binary,
    // which permits EXPECT_EQ.
    p->setMrProperty2(3, 0.5, -0.5);
    p->setMrProperty16(true, false, true);
    p->setMrProperty24(OdString(u"Shader"));
    p->setFlag5(true);
    p->setValue(0.25);
    OdInt32 i = 0;
    double d1 = 0, d2 = 0;
    p->getMrProperty2(i, d1, d2);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(d1, 0.5);
    EXPECT_EQ(d2, -0.5);
    // Each flag starts as the opposite of what is expected, so an unwritten one is noticed.
    bool b1 = false, b2 = true, b3 = false;
    p->getMrProperty16(b1, b2, b3);
    EXPECT_TRUE(b1);
    EXPECT_FALSE(b2);
    EXPECT_TRUE(b3);
    EXPECT_EQ(p->mrProperty24(), OdString(u"Shader"));
    // The base accessors reach the one base record.
    EXPECT_TRUE(p->traitsData().flag5);
    EXPECT_EQ(p->traitsData().value, 0.25);
}

TEST_F(RenderSettingsTraits, ANewEnvironmentIsGreyWithNoTexture)
{
    auto p = odGiNewTraits<OdGiRenderEnvironmentTraitsImpl>();
    // The whole colour word is compared, so the top byte 0xC2 must match as well as the three
    // equal channels of 0x80.
    EXPECT_EQ(p->color().color(), 0xC2808080u);
    EXPECT_FALSE(p->flag1());
    EXPECT_FALSE(p->flag2());
    EXPECT_EQ(p->value1(), 0.0);
    EXPECT_EQ(p->value2(), 100.0);
    EXPECT_EQ(p->value3(), 0.0);
    EXPECT_EQ(p->value4(), 100.0);
    EXPECT_EQ(p->environmentTexture(), nullptr);
}

TEST_F(RenderSettingsTraits, TheEnvironmentKeepsACopyOfTheTexture)
{
    OdSmartPtr<NumberedTexture> pTexture = OdRxObjectImpl<NumberedTexture>::createObject();
    pTexture->m_number = 42;
    auto p = odGiNewTraits<OdGiRenderEnvironmentTraitsImpl>();
    p->setEnvironmentTexture(pTexture.get());
    OdGiTextureSource* pHeld = p->environmentTexture();
    ASSERT_NE(pHeld, nullptr);
    EXPECT_NE(pHeld, pTexture.get());
    EXPECT_EQ(dynamic_cast<NumberedTexture&>(*pHeld).m_number, 42);
    EXPECT_TRUE(pHeld->sameTexture(pTexture.get()));
    // The caller's texture gained no reference; the copy has only the traits'.
    EXPECT_EQ(pTexture->refCount(), 1);
    EXPECT_EQ(pHeld->refCount(), 1);

    // Null releases the held copy (ASan sees a leak otherwise, a double release as a use after free).
    OdSmartPtr<OdGiTextureSource> pWatch(pHeld);
    // One reference belongs to the traits and one to pWatch; clearing the texture must bring the
    // count from 2 to 1.
    EXPECT_EQ(pWatch->refCount(), 2);
    p->setEnvironmentTexture(nullptr);
    EXPECT_EQ(p->environmentTexture(), nullptr);
    EXPECT_EQ(pWatch->refCount(), 1);
}

TEST_F(RenderSettingsTraits, ACopyThatIsNoTextureIsStoredAsNull)
{
    OdSmartPtr<NumberedTexture> pFirst = OdRxObjectImpl<NumberedTexture>::createObject();
    auto p = odGiNewTraits<OdGiRenderEnvironmentTraitsImpl>();
    // A usable texture is set first, so the null at the end proves that the earlier copy was
    // dropped, not that nothing was ever stored.
    p->setEnvironmentTexture(pFirst.get());
    ASSERT_NE(p->environmentTexture(), nullptr);
    OdSmartPtr<TextureCopiedAsPlain> pOdd = OdRxObjectImpl<TextureCopiedAsPlain>::createObject();
    EXPECT_NO_THROW(p->setEnvironmentTexture(pOdd.get()));
    EXPECT_EQ(p->environmentTexture(), nullptr);
    EXPECT_EQ(pOdd->refCount(), 1);
}

}  // namespace
