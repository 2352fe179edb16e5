/*
 * Checks that the background traits objects start with defined values, that their accessors and
 * their plain records are two views of the same storage, and that the run-time class system knows
 * them. Each test makes its own object, so no state passes from one test to the next. Most of them
 * set a few fields to distinct values and then look at the neighbours as well, which catches an
 * accessor wired to the wrong field.
 */
#include "gi/traits/OdGiBackgroundTraitsImpl.h"

#include "gi/testing/RenderTraitsClassesFixture.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class BackgroundTraits : public RenderTraitsClassesFixture {};

// The colour method 0xC2 in the top byte over red, green and blue of zero.
constexpr OdUInt32 kByColorBlack = 0xC2000000u;

// Packs as 0xC2RRGGBB: (1, 2, 3) gives 0xC2010203, the form the expectations below are written in.
OdCmEntityColor backgroundRgb(OdUInt8 red, OdUInt8 green, OdUInt8 blue)
{
    OdCmEntityColor color;
    color.setRGB(red, green, blue);
    return color;
}

TEST_F(BackgroundTraits, ANewImageIsUnnamedUnfittedAndOfNoSize)
{
    auto p = odGiNewTraits<OdGiImageBackgroundTraitsImpl>();
    EXPECT_TRUE(p->imageFileName().isEmpty());
    EXPECT_FALSE(p->fitToScreen());
    EXPECT_FALSE(p->maintainAspectRatio());
    EXPECT_FALSE(p->useTiling());
    EXPECT_EQ(p->xOffset(), 0.0);
    EXPECT_EQ(p->yOffset(), 0.0);
    EXPECT_EQ(p->xScale(), 0.0);
    EXPECT_EQ(p->yScale(), 0.0);
    // One reference, held by p: making the object leaves no extra count behind that would keep it
    // alive.
    EXPECT_EQ(p->refCount(), 1);
}

TEST_F(BackgroundTraits, ANewGradientIsBlackWithNoBand)
{
    auto p = odGiNewTraits<OdGiGradientBackgroundTraitsImpl>();
    EXPECT_EQ(p->colorTop().color(), kByColorBlack);
    EXPECT_EQ(p->colorMiddle().color(), kByColorBlack);
    EXPECT_EQ(p->colorBottom().color(), kByColorBlack);
    EXPECT_EQ(p->horizon(), 0.0);
    EXPECT_EQ(p->height(), 0.0);
    EXPECT_EQ(p->rotation(), 0.0);
    // Each setter reaches its own field only.
    p->setColorMiddle(backgroundRgb(1, 2, 3));
    p->setHeight(0.25);
    EXPECT_EQ(p->colorTop().color(), kByColorBlack);
    EXPECT_EQ(p->colorMiddle().color(), 0xC2010203u);
    // Reads past the accessor into the record, since a getter and setter that shared some other
    // storage would pass the check before this one.
    EXPECT_EQ(p->traitsData().colorMiddle.color(), 0xC2010203u);
    EXPECT_EQ(p->horizon(), 0.0);
    EXPECT_EQ(p->height(), 0.25);
}

TEST_F(BackgroundTraits, SkyParametersComeBackFieldByField)
{
    OdGiSkyParameters given;
    given.flag1 = true;
    given.value1 = 1.5;
    given.value4 = -4.0;
    given.color1 = backgroundRgb(10, 20, 30);
    given.color2.setColorIndex(5);
    given.flag2 = true;
    given.value5 = 5.5;
    given.value8 = 8.25;
    // Above 0x7FFF, so a trip through a signed 16-bit value would come back negative and fail the
    // comparison.
    given.shortValue = 0xBEEF;
    given.vector = OdGeVector3d(1.0, -2.0, 3.0);
    given.value9 = 9.0;
    // Far below the smallest float, so narrowing to single precision anywhere on the way would
    // turn it into 0.
    given.value10 = 1e-300;
    auto p = odGiNewTraits<OdGiSkyBackgroundTraitsImpl>();
    p->setSkyParameters(given);
    OdGiSkyParameters got;
    p->getSkyParameters(got);
    EXPECT_EQ(got.flag1, true);
    EXPECT_EQ(got.value1, 1.5);
    // Never set above, so it must still be the default; a copy that slipped by one field would
    // bring in a neighbour's value.
    EXPECT_EQ(got.value2, 0.0);
    EXPECT_EQ(got.value4, -4.0);
    // 10, 20 and 30 are 0A, 14 and 1E in hexadecimal.
    EXPECT_EQ(got.color1.color(), 0xC20A141Eu);
    EXPECT_EQ(got.color2.color(), given.color2.color());
    EXPECT_EQ(got.flag2, true);
    EXPECT_EQ(got.value5, 5.5);
    EXPECT_EQ(got.value8, 8.25);
    EXPECT_EQ(got.shortValue, 0xBEEF);
    EXPECT_EQ(got.vector, OdGeVector3d(1.0, -2.0, 3.0));
    EXPECT_EQ(got.value9, 9.0);
    EXPECT_EQ(got.value10, 1e-300);
}

TEST_F(BackgroundTraits, ANewSkyAndImageBasedLightingHaveDefinedValues)
{
    OdGiSkyParameters sky;
    // The temporary object lives until the end of this statement, and sky is a full copy that
    // outlasts it.
    odGiNewTraits<OdGiSkyBackgroundTraitsImpl>()->getSkyParameters(sky);
    EXPECT_FALSE(sky.flag1);
    EXPECT_FALSE(sky.flag2);
    EXPECT_EQ(sky.value1, 0.0);
    EXPECT_EQ(sky.value10, 0.0);
    EXPECT_EQ(sky.shortValue, 0);
    EXPECT_EQ(sky.color1.color(), kByColorBlack);
    EXPECT_EQ(sky.color2.color(), kByColorBlack);
    EXPECT_EQ(sky.vector, OdGeVector3d());
    auto pIbl = odGiNewTraits<OdGiIBLBackgroundTraitsImpl>();
    EXPECT_FALSE(pIbl->flag());
    EXPECT_EQ(pIbl->value(), 0.0);
    EXPECT_FALSE(pIbl->displayImage());
    EXPECT_EQ(pIbl->secondaryBackground(), nullptr);
    EXPECT_TRUE(pIbl->imageName().isEmpty());
}

TEST_F(BackgroundTraits, TheFileNameReferenceShowsALaterSetter)
{
    auto p = odGiNewTraits<OdGiImageBackgroundTraitsImpl>();
    p->setImageFileName(OdString(u"first.png"));
    // Bound before the second setter runs: a getter that returned a stored copy would still read
    // first.png below.
    const OdString& name = p->imageFileName();
    p->setImageFileName(OdString(u"second.png"));
    EXPECT_EQ(name, OdString(u"second.png"));
    auto pIbl = odGiNewTraits<OdGiIBLBackgroundTraitsImpl>();
    const OdString& imageName = pIbl->imageName();
    pIbl->setImageName(OdString(u"light.hdr"));
    EXPECT_EQ(imageName, OdString(u"light.hdr"));
}

// The numbers are not consecutive, going from 8 to 11, so they are spelled out one by one.
TEST_F(BackgroundTraits, EveryRecordCarriesItsDrawableType)
{
    EXPECT_EQ(odGiNewTraits<OdGiSolidBackgroundTraitsImpl>()->traitsData().type, 5);
    EXPECT_EQ(odGiNewTraits<OdGiGradientBackgroundTraitsImpl>()->traitsData().type, 6);
    EXPECT_EQ(odGiNewTraits<OdGiImageBackgroundTraitsImpl>()->traitsData().type, 7);
    EXPECT_EQ(odGiNewTraits<OdGiGroundPlaneBackgroundTraitsImpl>()->traitsData().type, 8);
    EXPECT_EQ(odGiNewTraits<OdGiSkyBackgroundTraitsImpl>()->traitsData().type, 11);
    EXPECT_EQ(odGiNewTraits<OdGiIBLBackgroundTraitsImpl>()->traitsData().type, 12);
}

TEST_F(BackgroundTraits, GroundPlaneColoursAreSixSeparateFields)
{
    auto p = odGiNewTraits<OdGiGroundPlaneBackgroundTraitsImpl>();
    p->setColor1(backgroundRgb(1, 0, 0));
    // Sets the first and the last colour, so that the four between them show any spill from either
    // side.
    p->setColor6(backgroundRgb(6, 0, 0));
    EXPECT_EQ(p->color1().color(), 0xC2010000u);
    // The getters return by value; the braced list holds those copies for the length of the loop.
    for (const OdCmEntityColor& c : {p->color2(), p->color3(), p->color4(), p->color5()})
        EXPECT_EQ(c.color(), kByColorBlack);
    EXPECT_EQ(p->color6().color(), 0xC2060000u);
}

TEST_F(BackgroundTraits, AnObjectAnswersForItsInterfaceAndItsClass)
{
    auto p = odGiNewTraits<OdGiSolidBackgroundTraitsImpl>();
    EXPECT_EQ(p->rxClass(), OdGiSolidBackgroundTraitsImpl::desc());
    EXPECT_EQ(p->rxClass()->name(), OdString(u"OdGiSolidBackgroundTraitsImpl"));
    // The object answers with itself, both for its direct interface and, on the next line, for the
    // drawable traits base.
    EXPECT_EQ(p->queryExtension(OdGiSolidBackgroundTraits::g_pDesc).get(), p.get());
    EXPECT_EQ(p->queryExtension(OdGiDrawableTraits::g_pDesc).get(), p.get());
    // A sibling interface of the same family must give null, not a wrongly typed pointer.
    EXPECT_TRUE(p->queryExtension(OdGiGradientBackgroundTraits::g_pDesc).isNull());
    // The pointers returned by the queries were temporaries and have released their references, so
    // the count is back to one.
    EXPECT_EQ(p->refCount(), 1);
}

}  // namespace
