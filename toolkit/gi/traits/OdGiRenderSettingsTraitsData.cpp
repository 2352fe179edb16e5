/*
 * Copies and compares the environment and render settings records field by field, so that a fresh
 * record can be tested against an older copy. Doubles go through one shared tolerance test, while
 * flags, integers and floats are compared exactly. The two renderer records first hand over to the
 * base settings record, then deal with their own fields. The assignments and comparisons are
 * written out by hand, so a new field must be added to both: left out, it would keep its old value
 * on assignment or change unnoticed.
 */
#include "gi/traits/OdGiRenderSettingsTraitsData.h"

#include "ge/OdGeTol.h"

namespace {

// The bounds are strict, so two values exactly the tolerance apart still count as the same. A NaN
// on either side makes both comparisons false and so gives no difference, as do two infinities of
// the same sign, whose difference is NaN.
bool odGiSettingDiffers(double a, double b)
{
    const double difference = a - b;
    return difference > kOdGeDefaultTol || difference < -kOdGeDefaultTol;
}

}  // namespace

// Only the colour needs code here; the flags and the four values start from the initialisers in
// the class, such as 0.0 for value1 and 100.0 for value2.
OdGiRenderEnvironmentTraitsData::OdGiRenderEnvironmentTraitsData()
{
    color.setRGB(128, 128, 128);
}

// A field missing from this list would silently take its class default instead of the value in
// other.
OdGiRenderEnvironmentTraitsData::OdGiRenderEnvironmentTraitsData(const OdGiRenderEnvironmentTraitsData& other)
    : flag1(other.flag1),
      flag2(other.flag2),
      color(other.color),
      value1(other.value1),
      value2(other.value2),
      value3(other.value3),
      value4(other.value4),
      environmentTexture(other.environmentTexture)
{
}

// Assigning a record to itself changes nothing: each field takes its own value and the texture
// test is false.
OdGiRenderEnvironmentTraitsData& OdGiRenderEnvironmentTraitsData::operator=(const OdGiRenderEnvironmentTraitsData& other)
{
    flag1 = other.flag1;
    flag2 = other.flag2;
    color = other.color;
    value1 = other.value1;
    value2 = other.value2;
    value3 = other.value3;
    value4 = other.value4;
    // Compares addresses, not contents: an equal texture held in another object still replaces
    // this one, and a null reference in other clears it.
    if (environmentTexture.get() != other.environmentTexture.get())
        environmentTexture = other.environmentTexture;
    return *this;
}

// With a texture the result is false even when a record is compared with itself or its own copy,
// so this is no test for finding or merging equal records.
bool OdGiRenderEnvironmentTraitsData::operator==(const OdGiRenderEnvironmentTraitsData& other) const
{
    return flag1 == other.flag1 && flag2 == other.flag2 && color.color() == other.color.color() &&
           !odGiSettingDiffers(value1, other.value1) && !odGiSettingDiffers(value2, other.value2) &&
           !odGiSettingDiffers(value3, other.value3) && !odGiSettingDiffers(value4, other.value4) &&
           environmentTexture.isNull() && other.environmentTexture.isNull();
}

// Not virtual: the renderer records hide it with their own versions, so a call through a base
// reference compares just these six fields.
bool OdGiRenderSettingsTraitsData::isDifferent(const OdGiRenderSettingsTraitsData& other) const
{
    return flag1 != other.flag1 || flag2 != other.flag2 || flag3 != other.flag3 || flag4 != other.flag4 ||
           flag5 != other.flag5 || odGiSettingDiffers(value, other.value);
}

// The defaulted copy constructor picks up new fields by itself; this list does not.
OdGiMentalRayRenderSettingsTraitsData& OdGiMentalRayRenderSettingsTraitsData::operator=(
    const OdGiMentalRayRenderSettingsTraitsData& other)
{
    // A hand-written assignment does not copy its base by itself; without this call the five flags
    // and value would stay as they were.
    OdGiRenderSettingsTraitsData::operator=(other);
    mrProperty1a = other.mrProperty1a;
    mrProperty1b = other.mrProperty1b;
    mrProperty2a = other.mrProperty2a;
    mrProperty2b = other.mrProperty2b;
    mrProperty2c = other.mrProperty2c;
    mrProperty3a = other.mrProperty3a;
    mrProperty3b = other.mrProperty3b;
    mrProperty3c = other.mrProperty3c;
    mrProperty3d = other.mrProperty3d;
    mrProperty4 = other.mrProperty4;
    mrProperty5 = other.mrProperty5;
    mrProperty6 = other.mrProperty6;
    mrProperty7a = other.mrProperty7a;
    mrProperty7b = other.mrProperty7b;
    mrProperty7c = other.mrProperty7c;
    mrProperty8 = other.mrProperty8;
    mrProperty9 = other.mrProperty9;
    mrProperty10 = other.mrProperty10;
    mrProperty11 = other.mrProperty11;
    mrProperty12 = other.mrProperty12;
    mrProperty13a = other.mrProperty13a;
    mrProperty13b = other.mrProperty13b;
    mrProperty13c = other.mrProperty13c;
    mrProperty14 = other.mrProperty14;
    mrProperty15 = other.mrProperty15;
    mrProperty16a = other.mrProperty16a;
    mrProperty16b = other.mrProperty16b;
    mrProperty16c = other.mrProperty16c;
    mrProperty17a = other.mrProperty17a;
    mrProperty17b = other.mrProperty17b;
    mrProperty18 = other.mrProperty18;
    mrProperty19 = other.mrProperty19;
    mrProperty20a = other.mrProperty20a;
    mrProperty20b = other.mrProperty20b;
    mrProperty21 = other.mrProperty21;
    mrProperty22 = other.mrProperty22;
    mrProperty23 = other.mrProperty23;
    mrProperty24 = other.mrProperty24;
    mrProperty25 = other.mrProperty25;
    mrProperty26 = other.mrProperty26;
    mrProperty27 = other.mrProperty27;
    mrProperty28 = other.mrProperty28;
    mrProperty29 = other.mrProperty29;
    mrProperty30 = other.mrProperty30;
    mrProperty31 = other.mrProperty31;
    mrProperty32 = other.mrProperty32;
    mrProperty33 = other.mrProperty33;
    return *this;
}

bool OdGiMentalRayRenderSettingsTraitsData::isDifferent(const OdGiMentalRayRenderSettingsTraitsData& other) const
{
    // The class name is needed: a bare isDifferent(other) would find this same method and call
    // itself without end.
    if (OdGiRenderSettingsTraitsData::isDifferent(other))
        return true;
    const OdGiMentalRayRenderSettingsTraitsData& a = *this;
    const OdGiMentalRayRenderSettingsTraitsData& b = other;
    // Floats get no tolerance, so 0.1f and the next float up differ. A NaN float makes a record
    // differ even from its own copy, while a NaN double does not.
    return a.mrProperty1a != b.mrProperty1a ||
           a.mrProperty1b != b.mrProperty1b ||
           a.mrProperty2a != b.mrProperty2a ||
           odGiSettingDiffers(a.mrProperty2b, b.mrProperty2b) ||
           odGiSettingDiffers(a.mrProperty2c, b.mrProperty2c) ||
           !(a.mrProperty3a == b.mrProperty3a) ||
           !(a.mrProperty3b == b.mrProperty3b) ||
           !(a.mrProperty3c == b.mrProperty3c) ||
           !(a.mrProperty3d == b.mrProperty3d) ||
           a.mrProperty4 != b.mrProperty4 ||
           a.mrProperty5 != b.mrProperty5 ||
           a.mrProperty6 != b.mrProperty6 ||
           a.mrProperty7a != b.mrProperty7a ||
           a.mrProperty7b != b.mrProperty7b ||
           a.mrProperty7c != b.mrProperty7c ||
           a.mrProperty8 != b.mrProperty8 ||
           a.mrProperty9 != b.mrProperty9 ||
           a.mrProperty10 != b.mrProperty10 ||
           odGiSettingDiffers(a.mrProperty11, b.mrProperty11) ||
           a.mrProperty12 != b.mrProperty12 ||
           a.mrProperty13a != b.mrProperty13a ||
           a.mrProperty13b != b.mrProperty13b ||
           a.mrProperty13c != b.mrProperty13c ||
           a.mrProperty14 != b.mrProperty14 ||
           a.mrProperty15 != b.mrProperty15 ||
           a.mrProperty16a != b.mrProperty16a ||
           a.mrProperty16b != b.mrProperty16b ||
           a.mrProperty16c != b.mrProperty16c ||
           odGiSettingDiffers(a.mrProperty17a, b.mrProperty17a) ||
           odGiSettingDiffers(a.mrProperty17b, b.mrProperty17b) ||
           odGiSettingDiffers(a.mrProperty18, b.mrProperty18) ||
           a.mrProperty19 != b.mrProperty19 ||
           a.mrProperty20a != b.mrProperty20a ||
           !(a.mrProperty20b == b.mrProperty20b) ||
           a.mrProperty21 != b.mrProperty21 ||
           a.mrProperty22 != b.mrProperty22 ||
           a.mrProperty23 != b.mrProperty23 ||
           a.mrProperty24 != b.mrProperty24 ||
           a.mrProperty25 != b.mrProperty25 ||
           a.mrProperty26 != b.mrProperty26 ||
           a.mrProperty27 != b.mrProperty27 ||
           !(a.mrProperty28 == b.mrProperty28) ||
           a.mrProperty29 != b.mrProperty29 ||
           a.mrProperty30 != b.mrProperty30 ||
           a.mrProperty31 != b.mrProperty31 ||
           odGiSettingDiffers(a.mrProperty32, b.mrProperty32) ||
           a.mrProperty33 != b.mrProperty33;
}

OdGiRapidRTRenderSettingsTraitsData& OdGiRapidRTRenderSettingsTraitsData::operator=(
    const OdGiRapidRTRenderSettingsTraitsData& other)
{
    OdGiRenderSettingsTraitsData::operator=(other);
    rtProperty1 = other.rtProperty1;
    rtProperty2 = other.rtProperty2;
    rtProperty3 = other.rtProperty3;
    rtProperty4 = other.rtProperty4;
    rtProperty5 = other.rtProperty5;
    rtProperty6 = other.rtProperty6;
    rtProperty7 = other.rtProperty7;
    return *this;
}

bool OdGiRapidRTRenderSettingsTraitsData::isDifferent(const OdGiRapidRTRenderSettingsTraitsData& other) const
{
    // Qualified to reach the base version, which this method hides; a difference in the shared
    // settings ends the test here.
    if (OdGiRenderSettingsTraitsData::isDifferent(other))
        return true;
    const OdGiRapidRTRenderSettingsTraitsData& a = *this;
    const OdGiRapidRTRenderSettingsTraitsData& b = other;
    // This record has no doubles of its own, so no tolerance applies to these seven fields.
    return a.rtProperty1 != b.rtProperty1 ||
           a.rtProperty2 != b.rtProperty2 ||
           a.rtProperty3 != b.rtProperty3 ||
           a.rtProperty4 != b.rtProperty4 ||
           a.rtProperty5 != b.rtProperty5 ||
           !(a.rtProperty6 == b.rtProperty6) ||
           !(a.rtProperty7 == b.rtProperty7);
}
