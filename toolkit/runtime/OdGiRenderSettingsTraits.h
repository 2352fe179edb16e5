/*
 * Declares the interfaces that carry settings from a drawable to the graphics system: a base with
 * the shared values, two renderer-specific classes derived from it, and a separate class for the
 * environment. Code that needs only the shared values can work through the base, whichever
 * renderer class is behind it. No values are held here, so what a getter answers before its setter
 * has run is up to the implementing class.
 */
#pragma once
// The traits of render settings and of the render environment: a drawable fills
// one of these through its setters and the graphics system copies the values
// out. Setters store, getters answer what was stored; nothing is validated.
// A setting of several parts is set as one and read through one reference per
// part.

#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdString.h"

// The name alone is enough for the pointers below; code that calls into a texture source needs its
// full definition.
class OdGiTextureSource;

// Five flags and a value that every renderer's settings share.
class OdGiRenderSettingsTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiRenderSettingsTraits)
    OD_GI_DECLARE_DESC()

public:
    // These functions are pure virtual, so one added here must be implemented for both derived
    // interfaces before an object of either can be created.
    virtual void setFlag1(bool bFlag) = 0;
    virtual bool flag1() const = 0;
    virtual void setFlag2(bool bFlag) = 0;
    virtual bool flag2() const = 0;
    virtual void setFlag3(bool bFlag) = 0;
    virtual bool flag3() const = 0;
    virtual void setFlag4(bool bFlag) = 0;
    virtual bool flag4() const = 0;
    virtual void setFlag5(bool bFlag) = 0;
    virtual bool flag5() const = 0;
    virtual void setValue(double value) = 0;
    virtual double value() const = 0;
};

// An object of this class also carries the flags and the value of the base. A property with one
// part has a getter named after it; one with several parts has a get function with reference
// outputs, because a single return value cannot hold them.
class OdGiMentalRayRenderSettingsTraits : public OdGiRenderSettingsTraits {
    OD_GI_DECLARE_SLOT(OdGiMentalRayRenderSettingsTraits)
    OD_GI_DECLARE_RXCLASS()

public:
    virtual void setMrProperty1(OdInt32 value1, OdInt32 value2) = 0;
    virtual void getMrProperty1(OdInt32& value1, OdInt32& value2) const = 0;
    // The parts differ in type, a whole number and then two doubles. The getter needs variables of
    // exactly these types, as a non-const reference does not bind to a converted value.
    virtual void setMrProperty2(OdInt32 value1, double value2, double value3) = 0;
    virtual void getMrProperty2(OdInt32& value1, double& value2, double& value3) const = 0;
    // Single precision: a double passed here is rounded, so 0.1 read back and widened is about
    // 0.1000000015 and no longer equals the double 0.1.
    virtual void setMrProperty3(float value1, float value2, float value3, float value4) = 0;
    virtual void getMrProperty3(float& value1, float& value2, float& value3, float& value4) const = 0;
    virtual void setMrProperty4(OdInt32 value) = 0;
    virtual OdInt32 mrProperty4() const = 0;
    virtual void setMrProperty5(bool value) = 0;
    virtual bool mrProperty5() const = 0;
    virtual void setMrProperty6(bool value) = 0;
    virtual bool mrProperty6() const = 0;
    // With three parts of one type the compiler cannot notice swapped arguments, so setter and
    // getter must keep the same order. Property 13 has the same shape and is as easily mixed up
    // with this one.
    virtual void setMrProperty7(OdInt32 value1, OdInt32 value2, OdInt32 value3) = 0;
    virtual void getMrProperty7(OdInt32& value1, OdInt32& value2, OdInt32& value3) const = 0;
    virtual void setMrProperty8(bool value) = 0;
    virtual bool mrProperty8() const = 0;
    virtual void setMrProperty9(OdInt32 value) = 0;
    virtual OdInt32 mrProperty9() const = 0;
    virtual void setMrProperty10(bool value) = 0;
    virtual bool mrProperty10() const = 0;
    virtual void setMrProperty11(double value) = 0;
    virtual double mrProperty11() const = 0;
    virtual void setMrProperty12(OdInt32 value) = 0;
    virtual OdInt32 mrProperty12() const = 0;
    virtual void setMrProperty13(OdInt32 value1, OdInt32 value2, OdInt32 value3) = 0;
    virtual void getMrProperty13(OdInt32& value1, OdInt32& value2, OdInt32& value3) const = 0;
    virtual void setMrProperty14(bool value) = 0;
    virtual bool mrProperty14() const = 0;
    virtual void setMrProperty15(OdInt32 value) = 0;
    virtual OdInt32 mrProperty15() const = 0;
    // To change one part, read all three first and pass them back together: turning on the second
    // of (true, false, true) takes a call with (true, true, true).
    virtual void setMrProperty16(bool value1, bool value2, bool value3) = 0;
    virtual void getMrProperty16(bool& value1, bool& value2, bool& value3) const = 0;
    virtual void setMrProperty17(double value1, double value2) = 0;
    virtual void getMrProperty17(double& value1, double& value2) const = 0;
    virtual void setMrProperty18(double value) = 0;
    virtual double mrProperty18() const = 0;
    virtual void setMrProperty19(OdInt32 value) = 0;
    virtual OdInt32 mrProperty19() const = 0;
    // Reversed arguments still compile, because both convert implicitly: (0.5f, 3) would arrive as
    // 0 and 3.0.
    virtual void setMrProperty20(OdInt32 value1, float value2) = 0;
    virtual void getMrProperty20(OdInt32& value1, float& value2) const = 0;
    virtual void setMrProperty21(OdInt32 value) = 0;
    virtual OdInt32 mrProperty21() const = 0;
    virtual void setMrProperty22(OdInt32 value) = 0;
    virtual OdInt32 mrProperty22() const = 0;
    virtual void setMrProperty23(bool value) = 0;
    virtual bool mrProperty23() const = 0;
    // Answered by value, so the caller's string object stays valid after the traits object is
    // gone.
    virtual void setMrProperty24(const OdString& value) = 0;
    virtual OdString mrProperty24() const = 0;
    virtual void setMrProperty25(OdInt32 value) = 0;
    virtual OdInt32 mrProperty25() const = 0;
    virtual void setMrProperty26(OdInt32 value) = 0;
    virtual OdInt32 mrProperty26() const = 0;
    virtual void setMrProperty27(OdInt32 value) = 0;
    virtual OdInt32 mrProperty27() const = 0;
    // A float, while the other single-part real properties of this class (11, 18 and 32) are
    // doubles.
    virtual void setMrProperty28(float value) = 0;
    virtual float mrProperty28() const = 0;
    virtual void setMrProperty29(OdInt32 value) = 0;
    virtual OdInt32 mrProperty29() const = 0;
    virtual void setMrProperty30(OdInt32 value) = 0;
    virtual OdInt32 mrProperty30() const = 0;
    virtual void setMrProperty31(OdInt32 value) = 0;
    virtual OdInt32 mrProperty31() const = 0;
    virtual void setMrProperty32(double value) = 0;
    virtual double mrProperty32() const = 0;
    virtual void setMrProperty33(OdInt32 value) = 0;
    virtual OdInt32 mrProperty33() const = 0;
};

// Shares only the base with the class above; its property numbers are a separate series.
class OdGiRapidRTRenderSettingsTraits : public OdGiRenderSettingsTraits {
    OD_GI_DECLARE_SLOT(OdGiRapidRTRenderSettingsTraits)
    OD_GI_DECLARE_RXCLASS()

public:
    // The first five properties are whole numbers: a fractional argument loses its fraction on the
    // way in, so 2.9 arrives as 2.
    virtual void setRtProperty1(OdInt32 value) = 0;
    virtual OdInt32 rtProperty1() const = 0;
    virtual void setRtProperty2(OdInt32 value) = 0;
    virtual OdInt32 rtProperty2() const = 0;
    virtual void setRtProperty3(OdInt32 value) = 0;
    virtual OdInt32 rtProperty3() const = 0;
    virtual void setRtProperty4(OdInt32 value) = 0;
    virtual OdInt32 rtProperty4() const = 0;
    virtual void setRtProperty5(OdInt32 value) = 0;
    virtual OdInt32 rtProperty5() const = 0;
    virtual void setRtProperty6(float value) = 0;
    virtual float rtProperty6() const = 0;
    virtual void setRtProperty7(float value) = 0;
    virtual float rtProperty7() const = 0;
};

// Derives from the drawable traits directly, so it cannot be passed where render settings are
// expected.
class OdGiRenderEnvironmentTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiRenderEnvironmentTraits)
    OD_GI_DECLARE_DESC()

public:
    // The flag names repeat those of OdGiRenderSettingsTraits, but these are separate functions
    // with no link to them.
    virtual void setFlag1(bool bFlag) = 0;
    virtual bool flag1() const = 0;
    virtual void setFlag2(bool bFlag) = 0;
    virtual bool flag2() const = 0;
    virtual void setColor(const OdCmEntityColor& color) = 0;
    // Returned by value: altering the answer leaves the traits unchanged until it is passed to
    // setColor.
    virtual OdCmEntityColor color() const = 0;
    // Unlike the parts of a multi-part property, these four can each be changed without sending
    // the others again.
    virtual void setValue1(double value) = 0;
    virtual double value1() const = 0;
    virtual void setValue2(double value) = 0;
    virtual double value2() const = 0;
    virtual void setValue3(double value) = 0;
    virtual double value3() const = 0;
    virtual void setValue4(double value) = 0;
    virtual double value4() const = 0;
    // Keeps a copy of the texture (its clone), never the texture given; null,
    // or a copy that is no texture description, leaves none.
    virtual void setEnvironmentTexture(const OdGiTextureSource* pTexture) = 0;
    // The held copy, no reference added.
    virtual OdGiTextureSource* environmentTexture() const = 0;
};
