/*
 * Gives the traits interfaces their storage: a setter writes its arguments into the record behind
 * traitsData() and the matching getter reads them back. The settings classes are built in layers,
 * with the interface and record type joined at the bottom, the shared settings accessors above
 * them and one renderer's accessors on top. The numeric and flag setters neither check nor clamp,
 * so a record can hold values outside a sensible range. Nothing here signals a change; that shows
 * only when records are compared. The environment class has a single layer, and its texture is the
 * one setting stored as a clone.
 */
#pragma once
// The render environment and render settings traits objects. Each level of the
// settings templates adds the accessors of one interface over a base that offers
// traitsData(), the record they read and write; the two renderers' accessors
// reach the shared base record through its virtual base. Heap objects made by
// their class (rxInit); clone and copyFrom throw OdError 4.

#include "gi/traits/OdGiBackgroundTraitsImpl.h"
#include "gi/traits/OdGiRenderSettingsTraitsData.h"
#include "runtime/OdGiRenderSettingsTraits.h"

// TBase must declare these accessors as virtual functions, or override fails to compile, and must
// offer traitsData() in const and non-const form. The record it returns needs flag1 to flag5 and
// value, either as its own members or inherited from the base settings record.
template <class TBase>
class OdGiRenderSettingsTraitsImplBase : public TBase {
public:
    // The this-> is required: traitsData() comes from a base that depends on the template
    // parameter, and a bare name would not be looked up there.
    void setFlag1(bool bFlag) override { this->traitsData().flag1 = bFlag; }
    bool flag1() const override { return this->traitsData().flag1; }
    void setFlag2(bool bFlag) override { this->traitsData().flag2 = bFlag; }
    bool flag2() const override { return this->traitsData().flag2; }
    void setFlag3(bool bFlag) override { this->traitsData().flag3 = bFlag; }
    bool flag3() const override { return this->traitsData().flag3; }
    void setFlag4(bool bFlag) override { this->traitsData().flag4 = bFlag; }
    bool flag4() const override { return this->traitsData().flag4; }
    void setFlag5(bool bFlag) override { this->traitsData().flag5 = bFlag; }
    bool flag5() const override { return this->traitsData().flag5; }
    // The number is stored exactly, but isDifferent applies a tolerance, so a very small change
    // can be read back here and still not count as a difference between records.
    void setValue(double value) override { this->traitsData().value = value; }
    double value() const override { return this->traitsData().value; }
};

// Sits above the shared settings layer and touches only the renderer's own fields. A setting of
// several parts is written by one call and read back through reference parameters, in the order of
// the suffixes: value1 is part a, value2 part b and so on.
template <class TBase>
class OdGiMentalRayRenderSettingsTraitsImplBase : public TBase {
public:
    // Both parts are replaced together; to change one, read the pair first and pass the other back
    // unchanged.
    void setMrProperty1(OdInt32 value1, OdInt32 value2) override
    {
        this->traitsData().mrProperty1a = value1; this->traitsData().mrProperty1b = value2;
    }
    // The arguments should be separate variables, since the parts are written in turn. From the
    // defaults -1 and 0, passing one variable twice would leave it at 0.
    void getMrProperty1(OdInt32& value1, OdInt32& value2) const override
    {
        value1 = this->traitsData().mrProperty1a; value2 = this->traitsData().mrProperty1b;
    }
    // Mixed types: the first part is an integer and is compared exactly, the other two are doubles
    // and are compared within the tolerance. Going from 1.0 to 2.0 in value2 changes mrProperty2b
    // alone.
    void setMrProperty2(OdInt32 value1, double value2, double value3) override
    {
        this->traitsData().mrProperty2a = value1; this->traitsData().mrProperty2b = value2; this->traitsData().mrProperty2c = value3;
    }
    void getMrProperty2(OdInt32& value1, double& value2, double& value3) const override
    {
        value1 = this->traitsData().mrProperty2a; value2 = this->traitsData().mrProperty2b; value3 = this->traitsData().mrProperty2c;
    }
    // These four stay in single precision from argument to record, so they are read back bit for
    // bit, and a change in the last bit already makes the records differ.
    void setMrProperty3(float value1, float value2, float value3, float value4) override
    {
        this->traitsData().mrProperty3a = value1; this->traitsData().mrProperty3b = value2; this->traitsData().mrProperty3c = value3; this->traitsData().mrProperty3d = value4;
    }
    void getMrProperty3(float& value1, float& value2, float& value3, float& value4) const override
    {
        value1 = this->traitsData().mrProperty3a; value2 = this->traitsData().mrProperty3b; value3 = this->traitsData().mrProperty3c; value4 = this->traitsData().mrProperty3d;
    }
    void setMrProperty4(OdInt32 value) override { this->traitsData().mrProperty4 = value; }
    OdInt32 mrProperty4() const override { return this->traitsData().mrProperty4; }
    void setMrProperty5(bool value) override { this->traitsData().mrProperty5 = value; }
    bool mrProperty5() const override { return this->traitsData().mrProperty5; }
    void setMrProperty6(bool value) override { this->traitsData().mrProperty6 = value; }
    bool mrProperty6() const override { return this->traitsData().mrProperty6; }
    // Plain integers with no ordering enforced between the parts; a new record starts with 2, 2
    // and 4.
    void setMrProperty7(OdInt32 value1, OdInt32 value2, OdInt32 value3) override
    {
        this->traitsData().mrProperty7a = value1; this->traitsData().mrProperty7b = value2; this->traitsData().mrProperty7c = value3;
    }
    void getMrProperty7(OdInt32& value1, OdInt32& value2, OdInt32& value3) const override
    {
        value1 = this->traitsData().mrProperty7a; value2 = this->traitsData().mrProperty7b; value3 = this->traitsData().mrProperty7c;
    }
    void setMrProperty8(bool value) override { this->traitsData().mrProperty8 = value; }
    bool mrProperty8() const override { return this->traitsData().mrProperty8; }
    void setMrProperty9(OdInt32 value) override { this->traitsData().mrProperty9 = value; }
    OdInt32 mrProperty9() const override { return this->traitsData().mrProperty9; }
    void setMrProperty10(bool value) override { this->traitsData().mrProperty10 = value; }
    bool mrProperty10() const override { return this->traitsData().mrProperty10; }
    // A double, so isDifferent overlooks a change within the tolerance, unlike the integer and
    // flag settings around it.
    void setMrProperty11(double value) override { this->traitsData().mrProperty11 = value; }
    double mrProperty11() const override { return this->traitsData().mrProperty11; }
    void setMrProperty12(OdInt32 value) override { this->traitsData().mrProperty12 = value; }
    OdInt32 mrProperty12() const override { return this->traitsData().mrProperty12; }
    void setMrProperty13(OdInt32 value1, OdInt32 value2, OdInt32 value3) override
    {
        this->traitsData().mrProperty13a = value1; this->traitsData().mrProperty13b = value2; this->traitsData().mrProperty13c = value3;
    }
    // On a new record all three results are 5.
    void getMrProperty13(OdInt32& value1, OdInt32& value2, OdInt32& value3) const override
    {
        value1 = this->traitsData().mrProperty13a; value2 = this->traitsData().mrProperty13b; value3 = this->traitsData().mrProperty13c;
    }
    void setMrProperty14(bool value) override { this->traitsData().mrProperty14 = value; }
    bool mrProperty14() const override { return this->traitsData().mrProperty14; }
    void setMrProperty15(OdInt32 value) override { this->traitsData().mrProperty15 = value; }
    OdInt32 mrProperty15() const override { return this->traitsData().mrProperty15; }
    // Three independent flags, stored as given; setting one does not clear the others.
    void setMrProperty16(bool value1, bool value2, bool value3) override
    {
        this->traitsData().mrProperty16a = value1; this->traitsData().mrProperty16b = value2; this->traitsData().mrProperty16c = value3;
    }
    void getMrProperty16(bool& value1, bool& value2, bool& value3) const override
    {
        value1 = this->traitsData().mrProperty16a; value2 = this->traitsData().mrProperty16b; value3 = this->traitsData().mrProperty16c;
    }
    // Each part is tested against the tolerance on its own, so two small changes are not added
    // together.
    void setMrProperty17(double value1, double value2) override
    {
        this->traitsData().mrProperty17a = value1; this->traitsData().mrProperty17b = value2;
    }
    void getMrProperty17(double& value1, double& value2) const override
    {
        value1 = this->traitsData().mrProperty17a; value2 = this->traitsData().mrProperty17b;
    }
    void setMrProperty18(double value) override { this->traitsData().mrProperty18 = value; }
    double mrProperty18() const override { return this->traitsData().mrProperty18; }
    void setMrProperty19(OdInt32 value) override { this->traitsData().mrProperty19 = value; }
    OdInt32 mrProperty19() const override { return this->traitsData().mrProperty19; }
    // An integer paired with a float, both compared exactly; a new record holds 0 and 10.0f.
    void setMrProperty20(OdInt32 value1, float value2) override
    {
        this->traitsData().mrProperty20a = value1; this->traitsData().mrProperty20b = value2;
    }
    void getMrProperty20(OdInt32& value1, float& value2) const override
    {
        value1 = this->traitsData().mrProperty20a; value2 = this->traitsData().mrProperty20b;
    }
    void setMrProperty21(OdInt32 value) override { this->traitsData().mrProperty21 = value; }
    OdInt32 mrProperty21() const override { return this->traitsData().mrProperty21; }
    void setMrProperty22(OdInt32 value) override { this->traitsData().mrProperty22 = value; }
    OdInt32 mrProperty22() const override { return this->traitsData().mrProperty22; }
    void setMrProperty23(bool value) override { this->traitsData().mrProperty23 = value; }
    bool mrProperty23() const override { return this->traitsData().mrProperty23; }
    // The one text setting in the record; an empty string is stored like any other value.
    void setMrProperty24(const OdString& value) override { this->traitsData().mrProperty24 = value; }
    // Returned by value, so editing the result does not alter the record; a change has to go
    // through the setter.
    OdString mrProperty24() const override { return this->traitsData().mrProperty24; }
    void setMrProperty25(OdInt32 value) override { this->traitsData().mrProperty25 = value; }
    OdInt32 mrProperty25() const override { return this->traitsData().mrProperty25; }
    void setMrProperty26(OdInt32 value) override { this->traitsData().mrProperty26 = value; }
    OdInt32 mrProperty26() const override { return this->traitsData().mrProperty26; }
    void setMrProperty27(OdInt32 value) override { this->traitsData().mrProperty27 = value; }
    OdInt32 mrProperty27() const override { return this->traitsData().mrProperty27; }
    // Single precision: a caller's double is narrowed before it gets here, so 0.1 is stored as the
    // nearest float.
    void setMrProperty28(float value) override { this->traitsData().mrProperty28 = value; }
    float mrProperty28() const override { return this->traitsData().mrProperty28; }
    void setMrProperty29(OdInt32 value) override { this->traitsData().mrProperty29 = value; }
    OdInt32 mrProperty29() const override { return this->traitsData().mrProperty29; }
    void setMrProperty30(OdInt32 value) override { this->traitsData().mrProperty30 = value; }
    OdInt32 mrProperty30() const override { return this->traitsData().mrProperty30; }
    void setMrProperty31(OdInt32 value) override { this->traitsData().mrProperty31 = value; }
    OdInt32 mrProperty31() const override { return this->traitsData().mrProperty31; }
    void setMrProperty32(double value) override { this->traitsData().mrProperty32 = value; }
    double mrProperty32() const override { return this->traitsData().mrProperty32; }
    void setMrProperty33(OdInt32 value) override { this->traitsData().mrProperty33 = value; }
    OdInt32 mrProperty33() const override { return this->traitsData().mrProperty33; }
};

// The counterpart for the other renderer, stacked on the shared settings layer in the same way.
// Each of its settings has one part, so the getters return values and need no reference
// parameters.
template <class TBase>
class OdGiRapidRTRenderSettingsTraitsImplBase : public TBase {
public:
    void setRtProperty1(OdInt32 value) override { this->traitsData().rtProperty1 = value; }
    OdInt32 rtProperty1() const override { return this->traitsData().rtProperty1; }
    void setRtProperty2(OdInt32 value) override { this->traitsData().rtProperty2 = value; }
    OdInt32 rtProperty2() const override { return this->traitsData().rtProperty2; }
    void setRtProperty3(OdInt32 value) override { this->traitsData().rtProperty3 = value; }
    OdInt32 rtProperty3() const override { return this->traitsData().rtProperty3; }
    void setRtProperty4(OdInt32 value) override { this->traitsData().rtProperty4 = value; }
    OdInt32 rtProperty4() const override { return this->traitsData().rtProperty4; }
    void setRtProperty5(OdInt32 value) override { this->traitsData().rtProperty5 = value; }
    OdInt32 rtProperty5() const override { return this->traitsData().rtProperty5; }
    // This and rtProperty7 are the only floats here; both are compared exactly, and a NaN stored
    // in either makes the record differ from its own copy.
    void setRtProperty6(float value) override { this->traitsData().rtProperty6 = value; }
    float rtProperty6() const override { return this->traitsData().rtProperty6; }
    void setRtProperty7(float value) override { this->traitsData().rtProperty7 = value; }
    float rtProperty7() const override { return this->traitsData().rtProperty7; }
};

// The settings common to both renderers and nothing more: the record is the base settings record
// itself, so the shared layer finds the flags directly.
class OdGiRenderSettingsTraitsImpl
    : public OdGiRenderSettingsTraitsImplBase<
          OdGiBackgroundTraitsImpl<OdGiRenderSettingsTraits, OdGiRenderSettingsTraitsData>> {
    // A class declared this way also has its OD_GI_TRAITS_CLASS line in the .cpp file, which names
    // the class and its interface.
    OD_RX_DECLARE_CLASS(OdGiRenderSettingsTraitsImpl)
    static void rxInit();
    static void rxUninit();
};

// Read the base list from the inside out: interface and record, then the shared accessors, then
// this renderer's. One record serves both layers, so setFlag1 and setMrProperty4 write into the
// same object.
class OdGiMentalRayRenderSettingsTraitsImpl
    : public OdGiMentalRayRenderSettingsTraitsImplBase<OdGiRenderSettingsTraitsImplBase<
          OdGiBackgroundTraitsImpl<OdGiMentalRayRenderSettingsTraits, OdGiMentalRayRenderSettingsTraitsData>>> {
    OD_RX_DECLARE_CLASS(OdGiMentalRayRenderSettingsTraitsImpl)
    static void rxInit();
    static void rxUninit();
};

// Layered like the class above, with its own interface and record. The two renderer classes share
// accessor code through the template but have no settings base class in common, as each
// instantiation is a separate type.
class OdGiRapidRTRenderSettingsTraitsImpl
    : public OdGiRapidRTRenderSettingsTraitsImplBase<OdGiRenderSettingsTraitsImplBase<
          OdGiBackgroundTraitsImpl<OdGiRapidRTRenderSettingsTraits, OdGiRapidRTRenderSettingsTraitsData>>> {
    OD_RX_DECLARE_CLASS(OdGiRapidRTRenderSettingsTraitsImpl)
    static void rxInit();
    static void rxUninit();
};

// Holds its own copy of the environment texture, never the caller's object.
class OdGiRenderEnvironmentTraitsImpl
    : public OdGiBackgroundTraitsImpl<OdGiRenderEnvironmentTraits, OdGiRenderEnvironmentTraitsData> {
    OD_RX_DECLARE_CLASS(OdGiRenderEnvironmentTraitsImpl)
    static void rxInit();
    static void rxUninit();

    // No this-> is needed in this class: it is not a template, so traitsData() is found in its
    // base directly.
    void setFlag1(bool bFlag) override { traitsData().flag1 = bFlag; }
    bool flag1() const override { return traitsData().flag1; }
    void setFlag2(bool bFlag) override { traitsData().flag2 = bFlag; }
    bool flag2() const override { return traitsData().flag2; }
    // The whole colour object is stored, while the record's comparison looks only at what its
    // color() returns.
    void setColor(const OdCmEntityColor& color) override { traitsData().color = color; }
    OdCmEntityColor color() const override { return traitsData().color; }
    // The four values are independent: none is checked against another, and a new record has 0.0,
    // 100.0, 0.0 and 100.0.
    void setValue1(double value) override { traitsData().value1 = value; }
    double value1() const override { return traitsData().value1; }
    void setValue2(double value) override { traitsData().value2 = value; }
    double value2() const override { return traitsData().value2; }
    void setValue3(double value) override { traitsData().value3 = value; }
    double value3() const override { return traitsData().value3; }
    void setValue4(double value) override { traitsData().value4 = value; }
    double value4() const override { return traitsData().value4; }
    void setEnvironmentTexture(const OdGiTextureSource* pTexture) override;
    // Hands out the record's own object as a plain pointer without adding a reference, or null
    // when no texture is set. The next call of the setter drops the record's reference, so a
    // caller that keeps the texture longer needs a reference of its own.
    OdGiTextureSource* environmentTexture() const override { return traitsData().environmentTexture.get(); }
};
