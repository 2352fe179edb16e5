#pragma once
// The plain records of the light traits. Every record starts with the common
// fields (flag1, value1, colour, settings and the kind code: 1 distant, 2 point,
// 3 spot, 10 web); the values are carried and, but for the spot light's cone
// angles, never interpreted.

#include "gi/traits/OdGiBackgroundTraitsData.h"

// Copied field by field.
class OdGiLightSettings {
public:
    bool flag1 = true;
    bool flag2 = true;
    bool flag3 = false;
    OdInt32 intValue1 = 0;
    OdUInt16 shortValue1 = 256;
    OdUInt16 shortValue2 = 16;
    OdInt32 intValue2 = 4;
    double value1 = 0.0;
    double value2 = 0.0;
    double value3 = 0.0;
};

class OdGiLightBlock {
public:
    OdInt32 intValue = 0;
    bool flag = false;
    double value1 = 1.0;
    double value2 = 10.0;
};

class OdGiLightTraitsData {
public:
    explicit OdGiLightTraitsData(OdInt32 kindCode) : kind(kindCode) {}

    bool flag1 = false;
    double value1 = 0.0;
    OdCmEntityColor color = odGiByColorBlack();
    OdGiLightSettings settings;
    OdInt32 kind;
};

class OdGiDistantLightTraitsData : public OdGiLightTraitsData {
public:
    OdGiDistantLightTraitsData() : OdGiLightTraitsData(1) {}

    OdGeVector3d vector1;
    bool flag2 = false;
    double value2 = 1500.0;
    OdGeVector3d vector2{1.0, 1.0, 1.0};
};

class OdGiPointLightTraitsData : public OdGiLightTraitsData {
public:
    OdGiPointLightTraitsData() : OdGiLightTraitsData(2) {}

    OdGeVector3d vector1;
    OdGiLightBlock block;
    double value2 = 1500.0;
    OdGeVector3d vector2{1.0, 1.0, 1.0};
    bool flag2 = false;
    OdGeVector3d vector3;

protected:
    explicit OdGiPointLightTraitsData(OdInt32 kindCode) : OdGiLightTraitsData(kindCode) {}
};

class OdGiSpotLightTraitsData : public OdGiLightTraitsData {
public:
    OdGiSpotLightTraitsData() : OdGiLightTraitsData(3) {}

    OdGeVector3d vector1;
    OdGeVector3d vector2;
    OdGiLightBlock block;
    // Radians.
    double innerConeAngle = 0.0;
    double outerConeAngle = 0.0;
    double value2 = 1500.0;
    OdGeVector3d vector3{1.0, 1.0, 1.0};
};

class OdGiWebLightTraitsData : public OdGiPointLightTraitsData {
public:
    OdGiWebLightTraitsData() : OdGiPointLightTraitsData(10) {}

    OdString name;
    OdGeVector3d vector4;
    double value3 = 0.0;
    OdInt32 intValue1 = 3;
    OdInt32 intValue2 = 0;
    bool flag3 = false;
};
