/*
 * Exercises the combined settings object the way a drawable uses it, asking for an interface and
 * setting values through it, and then inspects the shared record. askFor and asTraits stand in for
 * the drawable's side of the exchange; the tests check the queried bits, the sharing of the base
 * record and the completeness of a copy. Two tables drive the comparison tests, one for the
 * combined settings record and one for the environment record. In each, a row changes a fresh
 * record and states the expected result.
 */
#include "gi/traits/OdGiCombinedRenderSettingsTraitsImpl.h"

#include "gi/testing/RenderTraitsClassesFixture.h"
#include "runtime/OdError.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class CombinedRenderSettings : public RenderTraitsClassesFixture {};

// What a drawable does with the traits it is handed: ask for an interface.
template <class TInterface>
TInterface* askFor(OdGiDrawableTraits& traits)
{
    // The smart pointer is gone when the function returns; the raw pointer stays valid because the
    // traits live on the caller's stack and are not counted. The downcast is right only if the
    // query answered with the OdRxObject base of the side that was asked for, since the object has
    // two.
    OdRxObjectPtr p = traits.queryExtension(TInterface::g_pDesc);
    return static_cast<TInterface*>(p.get());
}

// Both sides bring their own OdGiDrawableTraits base, so a direct conversion would be ambiguous;
// going through the first renderer's interface picks one.
OdGiDrawableTraits& asTraits(OdGiCombinedRenderSettingsTraits& combined)
{
    return static_cast<OdGiMentalRayRenderSettingsTraits&>(combined);
}

TEST_F(CombinedRenderSettings, ARapidRTDrawableLeavesTheOtherRendererInitial)
{
    OdGiCombinedRenderSettingsTraits traits;
    auto* pRapid = askFor<OdGiRapidRTRenderSettingsTraits>(asTraits(traits));
    ASSERT_NE(pRapid, nullptr);
    pRapid->setRtProperty2(5);
    // Only the second bit: the first side was tried before, but its null answer sets nothing.
    EXPECT_EQ(traits.record().queriedInterfaces, 2u);
    EXPECT_EQ(traits.record().rtProperty2, 5);
    // The qualified call compares only the first renderer's part, here against a newly built
    // record, so the changed rtProperty2 and the queried bit do not count.
    EXPECT_FALSE(traits.record().OdGiMentalRayRenderSettingsTraitsData::isDifferent(
        OdGiMentalRayRenderSettingsTraitsData()));
}

TEST_F(CombinedRenderSettings, ThePlainInterfaceClearsWhatWasAskedBefore)
{
    {
        OdGiCombinedRenderSettingsTraits traits;
        EXPECT_NE(askFor<OdGiRenderSettingsTraits>(asTraits(traits)), nullptr);
        EXPECT_NE(askFor<OdGiMentalRayRenderSettingsTraits>(asTraits(traits)), nullptr);
        // Cleared to 0 by the first request, then 0 | 1 = 1.
        EXPECT_EQ(traits.record().queriedInterfaces, 1u);
    }
    {
        OdGiCombinedRenderSettingsTraits traits;
        EXPECT_NE(askFor<OdGiMentalRayRenderSettingsTraits>(asTraits(traits)), nullptr);
        EXPECT_NE(askFor<OdGiRenderSettingsTraits>(asTraits(traits)), nullptr);
        // The same two requests the other way round: 1 is wiped to 0, which shows that the order
        // of requests matters.
        EXPECT_EQ(traits.record().queriedInterfaces, 0u);
    }
    {
        // Both renderers asked; OdRxObject is the first renderer's.
        OdGiCombinedRenderSettingsTraits traits;
        EXPECT_NE(askFor<OdGiRapidRTRenderSettingsTraits>(asTraits(traits)), nullptr);
        EXPECT_NE(asTraits(traits).queryExtension(OdRxObject::desc()).get(), nullptr);
        // 2 from the second renderer, then 2 | 1 = 3 from the OdRxObject request.
        EXPECT_EQ(traits.record().queriedInterfaces, 3u);
        EXPECT_EQ(traits.rxClass(), OdRxObject::desc());
        EXPECT_EQ(traits.refCount(), 1);
    }
}

TEST_F(CombinedRenderSettings, BothInterfacesShareOneBaseRecord)
{
    OdGiCombinedRenderSettingsTraits traits;
    auto* pRapid = askFor<OdGiRapidRTRenderSettingsTraits>(asTraits(traits));
    auto* pMental = askFor<OdGiMentalRayRenderSettingsTraits>(asTraits(traits));
    ASSERT_NE(pRapid, nullptr);
    ASSERT_NE(pMental, nullptr);
    // Written through one interface and read through the other: with a base record for each side,
    // the second pointer would not see the change.
    pRapid->setFlag3(false);
    EXPECT_FALSE(pMental->flag3());
    pMental->setValue(4.5);
    EXPECT_EQ(pRapid->value(), 4.5);
    pMental->setMrProperty24(OdString(u"x"));
    EXPECT_EQ(traits.record().mrProperty24, OdString(u"x"));
    // Called through the second side, yet it lands in the combined class's override, which throws
    // without looking at the source.
    EXPECT_EQ(odErrorCodeOf([&] { pRapid->copyFrom(pMental); }), eNotApplicable);
}

// One change to a copied record, and whether isDifferent has to notice it.
struct SettingsDifferenceCase {
    const char* name;
    void (*change)(OdGiCombinedRenderSettingsTraitsData&);
    bool different;
};
// The rows pin the comparison rules. Doubles have a tolerance: 5e-11 passes as equal and 2e-10
// does not. Floats have none, so even the neighbouring float value counts. Strings are
// case-sensitive, and a changed queriedInterfaces is a difference although no setting changed.
const SettingsDifferenceCase kSettingsDifferences[] = {
    {"nothing", [](OdGiCombinedRenderSettingsTraitsData&) {}, false},
    {"value by 5e-11", [](OdGiCombinedRenderSettingsTraitsData& r) { r.value += 5e-11; }, false},
    {"value by 2e-10", [](OdGiCombinedRenderSettingsTraitsData& r) { r.value += 2e-10; }, true},
    {"a base flag", [](OdGiCombinedRenderSettingsTraitsData& r) { r.flag4 = false; }, true},
    {"string case", [](OdGiCombinedRenderSettingsTraitsData& r) { r.mrProperty24 = OdString(u"SHADER"); }, true},
    {"a double setting by 5e-11", [](OdGiCombinedRenderSettingsTraitsData& r) { r.mrProperty17b += 5e-11; },
     false},
    {"a double setting by 2e-10", [](OdGiCombinedRenderSettingsTraitsData& r) { r.mrProperty32 += 2e-10; }, true},
    {"a float setting by its smallest step",
     [](OdGiCombinedRenderSettingsTraitsData& r) { r.mrProperty28 = std::nextafter(r.mrProperty28, 2.0f); }, true},
    {"a float setting NaN",
     [](OdGiCombinedRenderSettingsTraitsData& r) { r.mrProperty3c = std::numeric_limits<float>::quiet_NaN(); }, true},
    {"an integer setting", [](OdGiCombinedRenderSettingsTraitsData& r) { r.mrProperty33 = 1; }, true},
    {"a second renderer's float", [](OdGiCombinedRenderSettingsTraitsData& r) { r.rtProperty7 = 1.5f; }, true},
    {"a second renderer's integer", [](OdGiCombinedRenderSettingsTraitsData& r) { r.rtProperty1 = -1; }, true},
    {"what was asked", [](OdGiCombinedRenderSettingsTraitsData& r) { r.queriedInterfaces = 2; }, true},
};

TEST_F(CombinedRenderSettings, RecordsDifferByTheSettingsRules)
{
    OdGiCombinedRenderSettingsTraitsData stored;
    // Lower case here, so that the "string case" row differs from it in nothing but case.
    stored.mrProperty24 = OdString(u"shader");
    for (const SettingsDifferenceCase& c : kSettingsDifferences) {
        SCOPED_TRACE(c.name);
        OdGiCombinedRenderSettingsTraitsData fresh;
        // Assigned rather than copy-constructed, so that the hand-written operator= is what gets
        // tested.
        fresh = stored;
        c.change(fresh);
        // Asked in both directions, because the result must not depend on which record is the
        // stored one.
        EXPECT_EQ(fresh.isDifferent(stored), c.different);
        EXPECT_EQ(stored.isDifferent(fresh), c.different);
        // A copy is never different from its source.
        OdGiCombinedRenderSettingsTraitsData copy;
        copy = fresh;
        // NaN is unequal even to itself, so in that row an exact copy still counts as different
        // and the check is left out.
        if (!std::isnan(fresh.mrProperty3c)) {
            EXPECT_FALSE(copy.isDifferent(fresh));
        }
    }
}

TEST_F(CombinedRenderSettings, TheCombinedCopyTakesEverything)
{
    OdGiCombinedRenderSettingsTraits traits;
    auto* pMental = askFor<OdGiMentalRayRenderSettingsTraits>(asTraits(traits));
    auto* pRapid = askFor<OdGiRapidRTRenderSettingsTraits>(asTraits(traits));
    pMental->setFlag1(false);
    // Three values in one call; the third ends up in mrProperty13c, which is checked below.
    pMental->setMrProperty13(1, 2, 3);
    pMental->setMrProperty24(OdString(u"s"));
    pRapid->setRtProperty6(0.5f);
    OdGiCombinedRenderSettingsTraitsData stored;
    stored = traits.record();
    EXPECT_FALSE(stored.flag1);
    EXPECT_EQ(stored.mrProperty13c, 3);
    EXPECT_EQ(stored.mrProperty24, OdString(u"s"));
    EXPECT_EQ(stored.rtProperty6, 0.5f);
    // Both interfaces were asked for, 1 | 2 = 3, and the assignment carries the note along with
    // the settings.
    EXPECT_EQ(stored.queriedInterfaces, 3u);
    EXPECT_FALSE(stored.isDifferent(traits.record()));
    // Deleted through its base record, the string setting goes with it.
    OdGiRenderSettingsTraitsData* pBase = new OdGiCombinedRenderSettingsTraitsData(stored);
    // This relies on the base record having a virtual destructor; without one, deleting through
    // pBase would be undefined behaviour.
    delete pBase;
}

struct EnvironmentEqualityCase {
    const char* name;
    void (*change)(OdGiRenderEnvironmentTraitsData&);
    bool equal;
};
// The tolerance lies between 1e-11, still equal, and 2e-10, not equal. The row that subtracts
// makes sure that a negative difference counts by its size too.
const EnvironmentEqualityCase kEnvironmentEqualities[] = {
    {"nothing", [](OdGiRenderEnvironmentTraitsData&) {}, true},
    {"value2 by 1e-9", [](OdGiRenderEnvironmentTraitsData& r) { r.value2 += 1e-9; }, false},
    {"value2 by 1e-11", [](OdGiRenderEnvironmentTraitsData& r) { r.value2 += 1e-11; }, true},
    {"value4 by -2e-10", [](OdGiRenderEnvironmentTraitsData& r) { r.value4 -= 2e-10; }, false},
    {"flag2", [](OdGiRenderEnvironmentTraitsData& r) { r.flag2 = true; }, false},
    {"colour", [](OdGiRenderEnvironmentTraitsData& r) { r.color.setRGB(128, 128, 129); }, false},
};

TEST_F(CombinedRenderSettings, EnvironmentRecordsCompareWithinTheTolerance)
{
    const OdGiRenderEnvironmentTraitsData stored;
    for (const EnvironmentEqualityCase& c : kEnvironmentEqualities) {
        SCOPED_TRACE(c.name);
        OdGiRenderEnvironmentTraitsData fresh;
        c.change(fresh);
        // Both operand orders, so that a tolerance test that forgets the sign of the difference is
        // caught.
        EXPECT_EQ(fresh == stored, c.equal);
        EXPECT_EQ(stored == fresh, c.equal);
    }
}

// A texture description that matches every other.
class AnyTexture : public OdGiTextureSource {
public:
    bool sameTexture(const OdGiTextureSource*) const override { return true; }
};

TEST_F(CombinedRenderSettings, AnEnvironmentWithATextureAlwaysCountsAsChanged)
{
    OdGiRenderEnvironmentTraitsData stored;
    OdGiRenderEnvironmentTraitsData fresh;
    OdSmartPtr<AnyTexture> pTexture = OdRxObjectImpl<AnyTexture>::createObject();
    fresh.environmentTexture = pTexture.get();
    // One record has a texture and the other has none; neither order may call them equal.
    EXPECT_FALSE(fresh == stored);
    EXPECT_FALSE(stored == fresh);
    // The copy shares the texture; still counted as changed, so the view re-reads it.
    stored = fresh;
    EXPECT_EQ(stored.environmentTexture.get(), pTexture.get());
    // Three holders: pTexture, fresh and stored.
    EXPECT_EQ(pTexture->refCount(), 3);
    // Both records now hold the same texture, and its sameTexture answers true, yet they must
    // still compare unequal.
    EXPECT_FALSE(stored == fresh);
    stored = OdGiRenderEnvironmentTraitsData();
    // Assigning an empty record drops stored's reference, which leaves pTexture and fresh.
    EXPECT_EQ(pTexture->refCount(), 2);
}

}  // namespace
