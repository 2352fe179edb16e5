#pragma once
// OdGiVisualStyle: a visual style, 58 typed properties (0 to 57) each with a
// 32-bit operation code, and a style type that selects a preset. OdGiFaceStyle,
// OdGiEdgeStyle and OdGiDisplayStyle are narrower views over subsets of the
// same properties; the flag properties are 3, 8, 14, 25 and 27.
//
// Indexes are taken as unsigned: a negative one counts as above 57.
// operator= applies the source's preset, then copies every property with its
// operation; operator== compares type, values and operations. The edge view's
// extra value takes part in neither.

#include "gi/traits/OdGiVariant.h"
#include "runtime/OdCmColorBase.h"
#include "runtime/OdRxObject.h"

class OdGiFaceStyle : public OdRxObject {
public:
    virtual void setProperty0(OdInt32 value) = 0;
    virtual OdInt32 property0() const = 0;
    virtual void setProperty1(OdInt32 value) = 0;
    virtual OdInt32 property1() const = 0;
    virtual void setProperty2(OdInt32 value) = 0;
    virtual OdInt32 property2() const = 0;
    virtual void setProperty3(OdInt32 value) = 0;
    virtual void setPropertyFlag3(OdUInt32 flags, bool bEnable) = 0;
    virtual OdInt32 property3() const = 0;
    virtual bool propertyFlag3(OdUInt32 flags) const = 0;
    // bEnable also sets bit 1 of property 3.
    virtual void setProperty4(double value, bool bEnable) = 0;
    virtual double property4() const = 0;
    // bEnable also sets bit 2 of property 3.
    virtual void setProperty5(double value, bool bEnable) = 0;
    virtual double property5() const = 0;
    // bSetProperty2 also sets property 2 to 3.
    virtual void setProperty6(const OdCmColorBase& color, bool bSetProperty2) = 0;
    virtual const OdCmColorBase& propertyColor6() const = 0;
    virtual OdCmColorBase& propertyColor6() = 0;
};

class OdGiEdgeStyle : public OdRxObject {
public:
    virtual void setProperty7(OdInt32 value) = 0;
    virtual OdInt32 property7() const = 0;
    virtual void setProperty8(OdInt32 value) = 0;
    virtual void setPropertyFlag8(OdUInt32 flags, bool bEnable) = 0;
    virtual OdInt32 property8() const = 0;
    virtual bool propertyFlag8(OdUInt32 flags) const = 0;
    virtual void setProperty9(const OdCmColorBase& color) = 0;
    virtual const OdCmColorBase& propertyColor9() const = 0;
    virtual OdCmColorBase& propertyColor9() = 0;
    virtual void setProperty10(const OdCmColorBase& color) = 0;
    virtual const OdCmColorBase& propertyColor10() const = 0;
    virtual OdCmColorBase& propertyColor10() = 0;
    virtual void setProperty11(OdInt32 value) = 0;
    virtual OdInt32 property11() const = 0;
    virtual void setProperty12(OdInt32 value) = 0;
    virtual OdInt32 property12() const = 0;
    virtual void setProperty13(double value) = 0;
    virtual double property13() const = 0;
    virtual void setProperty14(OdInt32 value) = 0;
    virtual void setPropertyFlag14(OdUInt32 flags, bool bEnable) = 0;
    virtual OdInt32 property14() const = 0;
    virtual bool propertyFlag14(OdUInt32 flags) const = 0;
    // The boolean is not used.
    virtual void setProperty15(const OdCmColorBase& color, bool bUnused) = 0;
    virtual const OdCmColorBase& propertyColor15() const = 0;
    virtual OdCmColorBase& propertyColor15() = 0;
    // bEnable also sets, in property 14: 0x80 (16), 4 (17), 1 (18), 2 (19),
    // 0x100 (53), 0x10 (22).
    virtual void setProperty16(double value, bool bEnable) = 0;
    virtual double property16() const = 0;
    virtual void setProperty17(OdInt32 value, bool bEnable) = 0;
    virtual OdInt32 property17() const = 0;
    virtual void setProperty18(OdInt32 value, bool bEnable) = 0;
    virtual OdInt32 property18() const = 0;
    virtual void setProperty19(OdInt32 value, bool bEnable) = 0;
    virtual OdInt32 property19() const = 0;
    virtual void setProperty53(OdInt32 value, bool bEnable) = 0;
    virtual OdInt32 property53() const = 0;
    virtual void setProperty20(const OdCmColorBase& color) = 0;
    virtual const OdCmColorBase& propertyColor20() const = 0;
    virtual OdCmColorBase& propertyColor20() = 0;
    // Stored sign-extended; read back as the low 16 bits.
    virtual void setProperty21(OdInt16 value) = 0;
    virtual OdUInt16 property21() const = 0;
    virtual void setProperty22(OdInt32 value, bool bEnable) = 0;
    virtual OdInt32 property22() const = 0;
    virtual void setProperty23(OdUInt16 value) = 0;
    virtual OdUInt16 property23() const = 0;
    virtual void setProperty24(bool value) = 0;
    virtual bool property24() const = 0;
    // A value of the view's own, not one of the 58 properties.
    virtual void setExtraValue(OdUInt32 value) = 0;
    virtual OdUInt32 extraValue() const = 0;
};

class OdGiDisplayStyle : public OdRxObject {
public:
    virtual void setProperty25(OdInt32 value) = 0;
    virtual void setPropertyFlag25(OdUInt32 flags, bool bEnable) = 0;
    virtual OdInt32 property25() const = 0;
    virtual bool propertyFlag25(OdUInt32 flags) const = 0;
    virtual void setProperty26(double value) = 0;
    virtual double property26() const = 0;
    virtual void setProperty27(OdInt32 value) = 0;
    virtual OdInt32 property27() const = 0;
};

class OdGiVisualStyle : public OdRxObject {
public:
    static constexpr OdInt32 kPropertyCount = 58;

    OdGiVisualStyle() = default;
    OdGiVisualStyle(const OdGiVisualStyle&) = delete;

    virtual const OdGiFaceStyle& faceStyle() const = 0;
    virtual OdGiFaceStyle& faceStyle() = 0;
    virtual const OdGiEdgeStyle& edgeStyle() const = 0;
    virtual OdGiEdgeStyle& edgeStyle() = 0;
    virtual const OdGiDisplayStyle& displayStyle() const = 0;
    virtual OdGiDisplayStyle& displayStyle() = 0;
    virtual void setFaceStyle(const OdGiFaceStyle& style) = 0;
    virtual void setEdgeStyle(const OdGiEdgeStyle& style) = 0;
    virtual void setDisplayStyle(const OdGiDisplayStyle& style) = 0;

    // Applies the type's preset and stores the type; false, with the type kept,
    // when the preset fails.
    virtual bool setType(OdInt32 type) = 0;
    virtual OdInt32 type() const = 0;

    // True when the value was stored: the index is 0 to 57 and the value has
    // the property's type.
    virtual bool setTrait(OdInt32 index, const OdString& value, OdInt32 operation) = 0;
    virtual bool setTrait(OdInt32 index, const OdCmEntityColor& value, OdInt32 operation) = 0;
    virtual bool setTrait(OdInt32 index, const OdCmColorBase& value, OdInt32 operation) = 0;
    // Components in 0 to 1 (clamped; a NaN counts as 0), stored as a true colour.
    virtual bool setTrait(OdInt32 index, double red, double green, double blue, OdInt32 operation) = 0;
    virtual bool setTrait(OdInt32 index, double value, OdInt32 operation) = 0;
    virtual bool setTrait(OdInt32 index, bool value, OdInt32 operation) = 0;
    virtual bool setTrait(OdInt32 index, OdInt32 value, OdInt32 operation) = 0;
    virtual bool setTrait(OdInt32 index, const OdGiVariant* pValue, OdInt32 operation) = 0;
    virtual bool setTraitOperation(OdInt32 index, OdInt32 operation) = 0;
    // The stored property itself (changes through it change the style); above 57
    // a new undefined variant, the operation untouched.
    virtual OdGiVariantPtr trait(OdInt32 index, OdInt32* pOperation = nullptr) const = 0;
    // -1 above 57.
    virtual OdInt32 traitOperation(OdInt32 index) const = 0;
    // Sets or clears flag bits of a flag property: false for any other
    // property, OdError 5 above 57.
    virtual bool setTraitFlag(OdInt32 index, OdUInt32 flags, bool bEnable) = 0;
    virtual bool traitFlag(OdInt32 index, OdUInt32 flags) const = 0;

    OdGiVisualStyle& operator=(const OdGiVisualStyle& other);
    bool operator==(const OdGiVisualStyle& other) const;
    bool operator!=(const OdGiVisualStyle& other) const { return !(*this == other); }
};
