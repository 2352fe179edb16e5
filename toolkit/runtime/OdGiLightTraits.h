/*
 * Declares pure interfaces, so an implementing class supplies the storage and the checks. Point,
 * spot and distant lights extend the standard light side by side, and the web light extends the
 * point light. The numbered names are scoped to their interface: point, spot and distant lights
 * each declare their own setVector1, and code holding only a standard light can reach none of
 * them.
 */
#pragma once
// The traits of lights: standard lights and the distant, point, spot and web
// lights built on them. Setters store, getters answer a copy of what was stored;
// only the spot light's cone angles are checked.

#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdString.h"

// Declarations are enough here, since these types appear only in function signatures, even where
// one is returned by value; code that calls those functions needs the full definitions.
class OdGeVector3d;
class OdGiLightSettings;
class OdGiLightBlock;

// Adds no operation, only a class slot, and serves as the common base of the light interfaces.
class OdGiLightTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiLightTraits)
};

// The accessors every light kind has.
class OdGiStandardLightTraits : public OdGiLightTraits {
    OD_GI_DECLARE_SLOT(OdGiStandardLightTraits)

public:
    virtual void setFlag1(bool bFlag) = 0;
    virtual bool flag1() const = 0;
    virtual void setValue1(double value) = 0;
    virtual double value1() const = 0;
    virtual void setColor(const OdCmEntityColor& color) = 0;
    virtual OdCmEntityColor color() const = 0;
    virtual void setSettings(const OdGiLightSettings& settings) = 0;
    virtual void getSettings(OdGiLightSettings& settings) const = 0;
};

class OdGiPointLightTraits : public OdGiStandardLightTraits {
    OD_GI_DECLARE_SLOT(OdGiPointLightTraits)
    OD_GI_DECLARE_RXCLASS()

public:
    virtual void setVector1(const OdGeVector3d& vector) = 0;
    virtual OdGeVector3d vector1() const = 0;
    virtual OdGiLightBlock block() const = 0;
    virtual void setBlock(const OdGiLightBlock& block) = 0;
    virtual void setValue2(double value) = 0;
    virtual double value2() const = 0;
    virtual void setVector2(const OdGeVector3d& vector) = 0;
    virtual OdGeVector3d vector2() const = 0;
    virtual void setFlag2(bool bFlag) = 0;
    virtual bool flag2() const = 0;
    virtual void setVector3(const OdGeVector3d& vector) = 0;
    virtual OdGeVector3d vector3() const = 0;
};

class OdGiSpotLightTraits : public OdGiStandardLightTraits {
    OD_GI_DECLARE_SLOT(OdGiSpotLightTraits)
    OD_GI_DECLARE_RXCLASS()

public:
    virtual void setVector1(const OdGeVector3d& vector) = 0;
    virtual OdGeVector3d vector1() const = 0;
    virtual void setVector2(const OdGeVector3d& vector) = 0;
    virtual OdGeVector3d vector2() const = 0;
    // Radians. False, and nothing stored, unless 0 <= inner <= outer and neither
    // is wider than 160 degrees.
    virtual bool setConeAngles(double innerConeAngle, double outerConeAngle) = 0;
    // The angles are set as a pair because each limits the other: (0.5, 1.0) is within the rule,
    // (1.0, 0.5) is not. The limit of 160 degrees is about 2.79 radians.
    virtual double innerConeAngle() const = 0;
    virtual double outerConeAngle() const = 0;
    virtual OdGiLightBlock block() const = 0;
    virtual void setBlock(const OdGiLightBlock& block) = 0;
    virtual void setValue2(double value) = 0;
    virtual double value2() const = 0;
    virtual void setVector3(const OdGeVector3d& vector) = 0;
    virtual OdGeVector3d vector3() const = 0;
};

class OdGiDistantLightTraits : public OdGiStandardLightTraits {
    OD_GI_DECLARE_SLOT(OdGiDistantLightTraits)
    OD_GI_DECLARE_RXCLASS()

public:
    virtual void setVector1(const OdGeVector3d& vector) = 0;
    virtual OdGeVector3d vector1() const = 0;
    virtual void setFlag2(bool bFlag) = 0;
    virtual bool flag2() const = 0;
    virtual void setValue2(double value) = 0;
    virtual double value2() const = 0;
    virtual void setVector2(const OdGeVector3d& vector) = 0;
    virtual OdGeVector3d vector2() const = 0;
    // Two operations a distant light takes and ignores.
    virtual void setIgnoredValue1(double value) = 0;
    // Neither ignored value has a getter, so a caller cannot read one back.
    virtual void setIgnoredValue2(double value) = 0;
};

// Also a point light, so code that tells the kinds apart by casting has to try this class before
// OdGiPointLightTraits.
class OdGiWebLightTraits : public OdGiPointLightTraits {
    OD_GI_DECLARE_SLOT(OdGiWebLightTraits)
    OD_GI_DECLARE_RXCLASS()

public:
    virtual void setName(const OdString& name) = 0;
    virtual OdString name() const = 0;
    // Takes its vector by value, unlike the setters above; an override with a const reference
    // would be a different function and leave this one pure.
    virtual void setVector4(OdGeVector3d vector) = 0;
    virtual OdGeVector3d vector4() const = 0;
    virtual void setValue3(double value) = 0;
    virtual double value3() const = 0;
    virtual void setIntValue1(OdInt32 value) = 0;
    virtual OdInt32 intValue1() const = 0;
    virtual void setIntValue2(OdInt32 value) = 0;
    virtual OdInt32 intValue2() const = 0;
    virtual void setFlag3(bool bFlag) = 0;
    virtual bool flag3() const = 0;
};
