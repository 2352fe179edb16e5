/*
 * Stores what a drawable says about a light, in layers of templates that take an interface and a
 * record type. The shared layer sits on OdGiBackgroundTraitsImpl, a layer for each shape of light
 * sits on that, and the concrete classes at the end choose the interface and record to combine.
 * Values pass through unchanged and are handed back as copies, so changing a returned value does
 * not touch the light. The exception to plain storing is setConeAngles, which checks its pair
 * first and may refuse it.
 */
#pragma once
// The light traits objects: each derives from its interface and its plain record,
// and every accessor reads or writes the record. OdGiLightTraitsImpl holds the
// accessors every kind shares; the base implementations add a kind's own. Heap
// objects made by their class (rxInit); clone and copyFrom throw OdError 4.

#include "gi/traits/OdGiBackgroundTraitsImpl.h"
#include "gi/traits/OdGiLightTraitsData.h"
#include "runtime/OdGiLightTraits.h"

// TData must offer flag1, value1, color and settings, as OdGiLightTraitsData does. The base class
// depends on the template parameters, so traitsData() has to be reached through this->; the bare
// name would not be looked up in the base.
template <class TInterface, class TData>
class OdGiLightTraitsImpl : public OdGiBackgroundTraitsImpl<TInterface, TData> {
public:
    void setFlag1(bool bFlag) override { this->traitsData().flag1 = bFlag; }
    bool flag1() const override { return this->traitsData().flag1; }
    void setValue1(double value) override { this->traitsData().value1 = value; }
    double value1() const override { return this->traitsData().value1; }
    void setColor(const OdCmEntityColor& color) override { this->traitsData().color = color; }
    OdCmEntityColor color() const override { return this->traitsData().color; }
    void setSettings(const OdGiLightSettings& settings) override { this->traitsData().settings = settings; }
    // Replaces the caller's whole structure, including fields the caller had filled in beforehand.
    void getSettings(OdGiLightSettings& settings) const override { settings = this->traitsData().settings; }
};

// Adds two vectors, a flag and a value. Of these, vector2 starts as (1, 1, 1) and value2 as 1500
// in the distant light's record.
template <class TInterface, class TData>
class OdGiDistantLightTraitsBaseImpl : public OdGiLightTraitsImpl<TInterface, TData> {
public:
    void setVector1(const OdGeVector3d& vector) override { this->traitsData().vector1 = vector; }
    OdGeVector3d vector1() const override { return this->traitsData().vector1; }
    void setFlag2(bool bFlag) override { this->traitsData().flag2 = bFlag; }
    bool flag2() const override { return this->traitsData().flag2; }
    void setValue2(double value) override { this->traitsData().value2 = value; }
    double value2() const override { return this->traitsData().value2; }
    void setVector2(const OdGeVector3d& vector) override { this->traitsData().vector2 = vector; }
    OdGeVector3d vector2() const override { return this->traitsData().vector2; }
    // This argument and the next setter's are dropped: the record has no field for them, so a
    // caller cannot read them back.
    void setIgnoredValue1(double) override {}
    void setIgnoredValue2(double) override {}
};

// Serves both the point and the web light, so TData has to be the point light's record or one
// derived from it.
template <class TInterface, class TData>
class OdGiPointLightTraitsBaseImpl : public OdGiLightTraitsImpl<TInterface, TData> {
public:
    void setVector1(const OdGeVector3d& vector) override { this->traitsData().vector1 = vector; }
    OdGeVector3d vector1() const override { return this->traitsData().vector1; }
    // Returns a copy. To change one field of the block, fetch it, edit it and hand it back through
    // setBlock.
    OdGiLightBlock block() const override { return this->traitsData().block; }
    void setBlock(const OdGiLightBlock& block) override { this->traitsData().block = block; }
    void setValue2(double value) override { this->traitsData().value2 = value; }
    double value2() const override { return this->traitsData().value2; }
    void setVector2(const OdGeVector3d& vector) override { this->traitsData().vector2 = vector; }
    OdGeVector3d vector2() const override { return this->traitsData().vector2; }
    void setFlag2(bool bFlag) override { this->traitsData().flag2 = bFlag; }
    bool flag2() const override { return this->traitsData().flag2; }
    void setVector3(const OdGeVector3d& vector) override { this->traitsData().vector3 = vector; }
    OdGeVector3d vector3() const override { return this->traitsData().vector3; }
};

// The numbered vectors do not match those of the point light: here vector3 is the one that starts
// as (1, 1, 1), there it is vector2. Code moved between the two kinds must not assume that equal
// names mean equal fields.
template <class TInterface, class TData>
class OdGiSpotLightTraitsBaseImpl : public OdGiLightTraitsImpl<TInterface, TData> {
public:
    void setVector1(const OdGeVector3d& vector) override { this->traitsData().vector1 = vector; }
    OdGeVector3d vector1() const override { return this->traitsData().vector1; }
    void setVector2(const OdGeVector3d& vector) override { this->traitsData().vector2 = vector; }
    OdGeVector3d vector2() const override { return this->traitsData().vector2; }
    // Defined further down, after odGiSpotLightConeAnglesValid: that call does not depend on the
    // template parameters, so the function must be declared before the template's definition.
    bool setConeAngles(double innerConeAngle, double outerConeAngle) override;
    double innerConeAngle() const override { return this->traitsData().innerConeAngle; }
    double outerConeAngle() const override { return this->traitsData().outerConeAngle; }
    OdGiLightBlock block() const override { return this->traitsData().block; }
    void setBlock(const OdGiLightBlock& block) override { this->traitsData().block = block; }
    void setValue2(double value) override { this->traitsData().value2 = value; }
    double value2() const override { return this->traitsData().value2; }
    void setVector3(const OdGeVector3d& vector) override { this->traitsData().vector3 = vector; }
    OdGeVector3d vector3() const override { return this->traitsData().vector3; }
};

// The widest cone a spot light takes, in degrees (inclusive).
constexpr double kOdGiSpotLightMaxConeDegrees = 160.0;

// Whether a spot light takes these cone angles (radians): both not negative,
// inner not above outer, neither wider than kOdGiSpotLightMaxConeDegrees. A NaN
// compares false everywhere, so it is taken; the values are only carried.
bool odGiSpotLightConeAnglesValid(double innerConeAngle, double outerConeAngle);

// Takes the two angles together because they are checked against each other. Moving from (0.1,
// 0.2) to (0.3, 0.4) one at a time would pass through inner 0.3 above outer 0.2. On refusal it
// returns false and both earlier angles stay.
template <class TInterface, class TData>
bool OdGiSpotLightTraitsBaseImpl<TInterface, TData>::setConeAngles(double innerConeAngle, double outerConeAngle)
{
    if (!odGiSpotLightConeAnglesValid(innerConeAngle, outerConeAngle))
        return false;
    // Nothing is written before the check has passed, so the record never holds half of a refused
    // pair.
    this->traitsData().innerConeAngle = innerConeAngle;
    this->traitsData().outerConeAngle = outerConeAngle;
    return true;
}

// The kind code comes from the record's constructor, 1 here, and no accessor in this class changes
// it.
class OdGiDistantLightTraitsImpl
    : public OdGiDistantLightTraitsBaseImpl<OdGiDistantLightTraits, OdGiDistantLightTraitsData> {
    OD_RX_DECLARE_CLASS(OdGiDistantLightTraitsImpl)
    static void rxInit();
    static void rxUninit();
};

class OdGiPointLightTraitsImpl
    : public OdGiPointLightTraitsBaseImpl<OdGiPointLightTraits, OdGiPointLightTraitsData> {
    OD_RX_DECLARE_CLASS(OdGiPointLightTraitsImpl)
    static void rxInit();
    static void rxUninit();
};

class OdGiSpotLightTraitsImpl
    : public OdGiSpotLightTraitsBaseImpl<OdGiSpotLightTraits, OdGiSpotLightTraitsData> {
    OD_RX_DECLARE_CLASS(OdGiSpotLightTraitsImpl)
    static void rxInit();
    static void rxUninit();
};

// Reuses the point light's accessors over a record derived from the point light's, so value2 =
// 1500 and the other point defaults apply here too, while the kind code is 10. This is not a
// template, so traitsData() needs no this->.
class OdGiWebLightTraitsImpl : public OdGiPointLightTraitsBaseImpl<OdGiWebLightTraits, OdGiWebLightTraitsData> {
    OD_RX_DECLARE_CLASS(OdGiWebLightTraitsImpl)
    static void rxInit();
    static void rxUninit();

    void setName(const OdString& name) override { traitsData().name = name; }
    OdString name() const override { return traitsData().name; }
    // Takes its vector by value, unlike the other vector setters; the signature has to match the
    // interface for override to compile.
    void setVector4(OdGeVector3d vector) override { traitsData().vector4 = vector; }
    OdGeVector3d vector4() const override { return traitsData().vector4; }
    void setValue3(double value) override { traitsData().value3 = value; }
    double value3() const override { return traitsData().value3; }
    void setIntValue1(OdInt32 value) override { traitsData().intValue1 = value; }
    OdInt32 intValue1() const override { return traitsData().intValue1; }
    void setIntValue2(OdInt32 value) override { traitsData().intValue2 = value; }
    OdInt32 intValue2() const override { return traitsData().intValue2; }
    void setFlag3(bool bFlag) override { traitsData().flag3 = bFlag; }
    bool flag3() const override { return traitsData().flag3; }
};
