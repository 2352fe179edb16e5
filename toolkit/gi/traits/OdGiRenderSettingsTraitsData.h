#pragma once
// The plain records of the render environment and render settings traits: the
// values that travel from a drawable to a view, stored and copied, never
// interpreted. A view re-reads its drawable when a fresh record differs from its
// copy, so the copying and comparing rules below are part of the records.
//
// The two renderers' records derive virtually from the base settings record, so
// that one record deriving from both holds a single base record.

#include "ge/OdGeTol.h"
#include "gi/material/OdGiTextureSource.h"
#include "runtime/OdCmEntityColor.h"
#include "runtime/OdString.h"

class OdGiRenderEnvironmentTraitsData {
public:
    OdGiRenderEnvironmentTraitsData();
    // Copies every value and shares the texture (the reference is replaced only
    // when it points at another object).
    OdGiRenderEnvironmentTraitsData(const OdGiRenderEnvironmentTraitsData& other);
    OdGiRenderEnvironmentTraitsData& operator=(const OdGiRenderEnvironmentTraitsData& other);

    // Equal when the flags and colour are identical, each value is within
    // kOdGeDefaultTol, and neither record has a texture: a record
    // with a texture counts as changed against any other, so that a change of
    // texture is always seen.
    bool operator==(const OdGiRenderEnvironmentTraitsData& other) const;

    bool flag1 = false;
    bool flag2 = false;
    OdCmEntityColor color;
    double value1 = 0.0;
    double value2 = 100.0;
    double value3 = 0.0;
    double value4 = 100.0;
    OdGiTextureSourcePtr environmentTexture;
};

class OdGiRenderSettingsTraitsData {
public:
    OdGiRenderSettingsTraitsData() = default;
    OdGiRenderSettingsTraitsData(const OdGiRenderSettingsTraitsData&) = default;
    OdGiRenderSettingsTraitsData& operator=(const OdGiRenderSettingsTraitsData&) = default;
    virtual ~OdGiRenderSettingsTraitsData() = default;

    // Any flag differs, or the value beyond kOdGeDefaultTol.
    bool isDifferent(const OdGiRenderSettingsTraitsData& other) const;

    bool flag1 = true;
    bool flag2 = true;
    bool flag3 = true;
    bool flag4 = true;
    bool flag5 = false;
    double value = 1.0;
};

// The 33 settings of one renderer; a setting of several parts keeps one field per
// part (suffixes a, b, c, d). The floats are single precision.
class OdGiMentalRayRenderSettingsTraitsData : public virtual OdGiRenderSettingsTraitsData {
public:
    OdGiMentalRayRenderSettingsTraitsData() = default;
    OdGiMentalRayRenderSettingsTraitsData(const OdGiMentalRayRenderSettingsTraitsData&) = default;
    // The base record, then every setting.
    OdGiMentalRayRenderSettingsTraitsData& operator=(const OdGiMentalRayRenderSettingsTraitsData& other);

    // The base record's test, then integers and flags exactly, floats exactly (a
    // NaN always differs), doubles beyond kOdGeDefaultTol, the string
    // by code units.
    bool isDifferent(const OdGiMentalRayRenderSettingsTraitsData& other) const;

    OdInt32 mrProperty1a = -1;
    OdInt32 mrProperty1b = 0;
    OdInt32 mrProperty2a = 0;
    double mrProperty2b = 1.0;
    double mrProperty2c = 1.0;
    float mrProperty3a = 0.1f;
    float mrProperty3b = 0.1f;
    float mrProperty3c = 0.1f;
    float mrProperty3d = 0.1f;
    OdInt32 mrProperty4 = 0;
    bool mrProperty5 = true;
    bool mrProperty6 = true;
    OdInt32 mrProperty7a = 2;
    OdInt32 mrProperty7b = 2;
    OdInt32 mrProperty7c = 4;
    bool mrProperty8 = false;
    OdInt32 mrProperty9 = 500;
    bool mrProperty10 = false;
    double mrProperty11 = 1.0;
    OdInt32 mrProperty12 = 10000;
    OdInt32 mrProperty13a = 5;
    OdInt32 mrProperty13b = 5;
    OdInt32 mrProperty13c = 5;
    bool mrProperty14 = false;
    OdInt32 mrProperty15 = 1000;
    bool mrProperty16a = false;
    bool mrProperty16b = false;
    bool mrProperty16c = false;
    double mrProperty17a = 1.0;
    double mrProperty17b = 1.0;
    double mrProperty18 = 1.0;
    OdInt32 mrProperty19 = 0;
    OdInt32 mrProperty20a = 0;
    float mrProperty20b = 10.0f;
    OdInt32 mrProperty21 = 0;
    OdInt32 mrProperty22 = 0;
    bool mrProperty23 = false;
    OdString mrProperty24;
    OdInt32 mrProperty25 = 32;
    OdInt32 mrProperty26 = 0;
    OdInt32 mrProperty27 = 1048;
    float mrProperty28 = 1.0f;
    OdInt32 mrProperty29 = 0;
    OdInt32 mrProperty30 = 0;
    OdInt32 mrProperty31 = 2;
    double mrProperty32 = 1.0;
    OdInt32 mrProperty33 = 0;
};

// The seven settings of the other renderer.
class OdGiRapidRTRenderSettingsTraitsData : public virtual OdGiRenderSettingsTraitsData {
public:
    OdGiRapidRTRenderSettingsTraitsData() = default;
    OdGiRapidRTRenderSettingsTraitsData(const OdGiRapidRTRenderSettingsTraitsData&) = default;
    // The base record, then the seven settings.
    OdGiRapidRTRenderSettingsTraitsData& operator=(const OdGiRapidRTRenderSettingsTraitsData& other);

    // The base record's test, then the integers and floats exactly.
    bool isDifferent(const OdGiRapidRTRenderSettingsTraitsData& other) const;

    OdInt32 rtProperty1 = 0;
    OdInt32 rtProperty2 = 1;
    OdInt32 rtProperty3 = 1;
    OdInt32 rtProperty4 = 1;
    OdInt32 rtProperty5 = 0;
    float rtProperty6 = 1.0f;
    float rtProperty7 = 1.0f;
};
